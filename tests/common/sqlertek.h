#pragma once
// Reading single values and columns in tests, as text that an expectation compares: "<NULL>"
// for NULL, "<nincs>" for no row, "<hiba: ...>" with the server's words for a failed query.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace teszt {

inline QString SqlHibaSzoveg(const QSqlQuery& q)
{
    return QStringLiteral("<hiba: ") + q.lastError().text() + u'>';
}

inline QString Ertek(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return SqlHibaSzoveg(q);
    if (!q.next())
        return QStringLiteral("<nincs>");
    return q.value(0).isNull() ? QStringLiteral("<NULL>") : q.value(0).toString();
}

inline int Szam(QSqlDatabase db, const QString& sql)
{
    return Ertek(db, sql).toInt();
}

inline QStringList Oszlop(QSqlDatabase db, const QString& sql)
{
    QStringList l;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {SqlHibaSzoveg(q)};
    while (q.next())
        l << (q.value(0).isNull() ? QStringLiteral("<NULL>") : q.value(0).toString());
    return l;
}

} // namespace teszt
