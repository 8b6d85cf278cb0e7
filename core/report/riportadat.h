#pragma once
// The rows a report prints: a small provider interface and its sources (rows built in code,
// a query, a query model). Field names are matched case-insensitively, because PostgreSQL
// hands them over in lower case.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;
class QSqlQueryModel;

class RiportAdatforras {
public:
    virtual ~RiportAdatforras() = default;
    virtual int SorokSzama() const = 0;
    // The field's value in the row; an invalid QVariant for an unknown field or row.
    virtual QVariant Ertek(int sor, const QString& mezo) const = 0;
};

// Rows held in memory: the query sources copy into it, tests and computed lists fill it.
class TablaAdatforras : public RiportAdatforras {
public:
    explicit TablaAdatforras(const QStringList& mezok = {});

    void SorHozzaadas(const QVariantList& ertekek);
    const QStringList& Mezok() const { return m_mezok; }

    int SorokSzama() const override { return static_cast<int>(m_sorok.size()); }
    QVariant Ertek(int sor, const QString& mezo) const override;

protected:
    void MezokBeallitasa(const QStringList& mezok);

private:
    QStringList m_mezok;
    QHash<QString, int> m_index; // lower-case name -> column
    QVector<QVariantList> m_sorok;
};

// Every row of an executed query, read once (a forward-only query cannot go back). Numbers
// come exact when the query's precision policy is QSql::HighPrecision.
class SqlQueryAdatforras : public TablaAdatforras {
public:
    explicit SqlQueryAdatforras(QSqlQuery& query);
};

// The rows of a query model as it stands; the model is fetched to its end first. The model
// must outlive the source.
class SqlModelAdatforras : public RiportAdatforras {
public:
    explicit SqlModelAdatforras(QSqlQueryModel& model);

    int SorokSzama() const override;
    QVariant Ertek(int sor, const QString& mezo) const override;

private:
    QSqlQueryModel& m_model;
    QHash<QString, int> m_index;
};
