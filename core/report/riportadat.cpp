/*
 * Answers for a value by row number and field name, either from rows copied into memory or
 * straight from a query model. Both ways look up the lower-cased name in an index built
 * beforehand, and give an invalid QVariant when the row or the name is not found.
 */
#include "core/report/riportadat.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

TablaAdatforras::TablaAdatforras(const QStringList& mezok)
{
    MezokBeallitasa(mezok);
}

// Rows already stored are not rearranged; their values are read by position under the new names.
void TablaAdatforras::MezokBeallitasa(const QStringList& mezok)
{
    m_mezok = mezok;
    m_index.clear();
    for (int i = 0; i < mezok.size(); ++i) {
        // The first of two equal names wins, as a query's record finds it.
        const QString kulcs = mezok.at(i).toLower();
        if (!m_index.contains(kulcs))
            m_index.insert(kulcs, i);
    }
}

// A short row is filled up with invalid values. Surplus values are kept, but no field name leads
// to them.
void TablaAdatforras::SorHozzaadas(const QVariantList& ertekek)
{
    QVariantList sor = ertekek;
    while (sor.size() < m_mezok.size())
        sor.append(QVariant());
    m_sorok.append(sor);
}

QVariant TablaAdatforras::Ertek(int sor, const QString& mezo) const
{
    if (sor < 0 || sor >= m_sorok.size())
        return {};
    const auto it = m_index.constFind(mezo.toLower());
    if (it == m_index.constEnd())
        return {};
    return m_sorok.at(sor).value(it.value());
}

SqlQueryAdatforras::SqlQueryAdatforras(QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList mezok;
    for (int i = 0; i < rec.count(); ++i)
        mezok << rec.fieldName(i);
    MezokBeallitasa(mezok);
    // A query that has been stepped already is read from its start when it can go back.
    if (query.at() != QSql::BeforeFirstRow && !query.isForwardOnly())
        query.seek(QSql::BeforeFirstRow);
    // The rows are copied, so later reads do not depend on the query, which is left past its last
    // row.
    while (query.next()) {
        QVariantList sor;
        sor.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            sor << query.value(i);
        SorHozzaadas(sor);
    }
}

SqlModelAdatforras::SqlModelAdatforras(QSqlQueryModel& model) : m_model(model)
{
    // The row count covers only fetched rows, and one call may bring in just a part of them, hence
    // the loop.
    while (m_model.canFetchMore())
        m_model.fetchMore();
    const QSqlRecord rec = m_model.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString kulcs = rec.fieldName(i).toLower();
        if (!m_index.contains(kulcs))
            m_index.insert(kulcs, i);
    }
}

int SqlModelAdatforras::SorokSzama() const
{
    return m_model.rowCount();
}

QVariant SqlModelAdatforras::Ertek(int sor, const QString& mezo) const
{
    if (sor < 0 || sor >= m_model.rowCount())
        return {};
    const auto it = m_index.constFind(mezo.toLower());
    if (it == m_index.constEnd())
        return {};
    // Read from the model at each call, not from a copy.
    return m_model.record(sor).value(it.value());
}
