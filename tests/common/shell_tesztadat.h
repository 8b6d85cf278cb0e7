#pragma once
// The rows the shell's window tests need, written and read here so that the window tests hold
// no SQL of their own. Failures are test failures.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/rekordlekerdezes.h"

namespace teszt {

// Runs a statement with bound values; the first column of the first row, if any.
inline QVariant ShellSql(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    try {
        LekerdezesFuttatas(q, sql, ertekek);
    } catch (const AdatbazisHiba& e) {
        ADD_FAILURE() << sql.toStdString() << ": " << e.Szoveg().toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// System database

inline int FelhasznaloRogzitese(QSqlDatabase rendszer, const QString& login, const QString& taroltJelszo,
                                const QString& teljesNev)
{
    return ShellSql(
               rendszer,
               QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?) returning id"),
               {login, taroltJelszo, teljesNev})
        .toInt();
}

// Bars the user from entering any company.
inline void CegBelepesTiltasaMindenhol(QSqlDatabase rendszer, int felhasznaloId)
{
    ShellSql(rendszer,
             QStringLiteral("insert into jogosultsagok (felhasznaloid, cegid, letiltottfunkcio) "
                            "select ?, id, 'CEG_BELEPES' from cegek"),
             {felhasznaloId});
}

inline int CegekSzama(QSqlDatabase rendszer)
{
    return ShellSql(rendszer, QStringLiteral("select count(*) from cegek")).toInt();
}

// Another workstation saved every company meanwhile.
inline void CegekMasholModositva(QSqlDatabase rendszer)
{
    ShellSql(rendszer, QStringLiteral("update cegek set buildno = buildno + 1"));
}

// Another workstation deleted every company meanwhile.
inline void CegekMasholTorolve(QSqlDatabase rendszer)
{
    ShellSql(rendszer, QStringLiteral("delete from cegek"));
}

// Company database

inline QString FoDevizanemNeve(QSqlDatabase ceg)
{
    return ShellSql(ceg, QStringLiteral("select megnevezes from devizanem where id = 1")).toString();
}

// An invoice of 100 HUF, issued, fulfilled and due on the day.
inline void SzamlaRogzitese(QSqlDatabase ceg, const QString& szam, const QDate& esedekes, const QVariant& navstatus)
{
    ShellSql(ceg,
             QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                            "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                            "brutto, navstatus, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) "
                            "values (?, 2024, 1, 'K', '', 'V', '', 1, 'Kp', ?, ?, ?, 100, ?, '00200', 1, 0, 'HUF')"),
             {szam, esedekes, esedekes, esedekes, navstatus});
}

// A currency with its petty-cash daily maximum (0: none).
inline void DevizanemRogzitese(QSqlDatabase ceg, int id, const QString& nev, int hpMaxNapiZaro = 0)
{
    ShellSql(ceg, QStringLiteral("insert into devizanem (id, megnevezes, hpmaxnapizaro) values (?, ?, ?)"),
             {id, nev, hpMaxNapiZaro});
}

// A petty-cash movement of the currency.
inline void PenzmozgasRogzitese(QSqlDatabase ceg, const QString& deviza, int bevetel, int kiadas,
                                const QDateTime& datum)
{
    ShellSql(
        ceg,
        QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, kiadas, datum, bizonylatszam, "
                       "jogcim, ugyfelnev) values ('P', 1, ?, ?, ?, ?, '', 'x', '')"),
        {deviza, bevetel, kiadas, datum});
}

// A table that a query of the window needs is gone.
inline void TablaEldobasa(QSqlDatabase ceg, const QString& tabla)
{
    SqlNevEllenorzes(tabla);
    ShellSql(ceg, QStringLiteral("drop table ") + tabla);
}

// The partner is hidden (deleted with its documents kept).
inline void PartnerRejtese(QSqlDatabase ceg, int id)
{
    ShellSql(ceg, QStringLiteral("update ugyfel set torolt = 'T' where id = ?"), {id});
}

} // namespace teszt
