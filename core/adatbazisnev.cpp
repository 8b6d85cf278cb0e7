/*
 * Builds names for new company databases and answers questions about databases on the server. A
 * name is a fixed prefix plus the usable characters of the company name, numbered until the CEGEK
 * table has no such entry. The other functions query PostgreSQL's own catalogs and settings.
 * Database errors raised there are caught and turned into an empty text or the cautious yes or no
 * answer.
 */
#include "core/adatbazisnev.h"

#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>

#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"

namespace {

// Limits only the part taken from the company name; the prefix and a number come on top of it.
constexpr int kNevReszHossz = 15;
// How long the server may take to end one session.
constexpr int kBontasVarakozasMs = 5000;

bool AsciiBetuVagySzam(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The first value of the answer as text; empty when the question fails or has no row.
QString ElsoErtek(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    try {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, sql, ertekek);
        return q.next() ? q.value(0).toString() : QString();
    } catch (const AdatbazisHiba&) {
        return {};
    }
}

} // namespace

// Other characters are dropped, not replaced: "Kék Ég 24 Bt" becomes "Kkg24Bt". If nothing is
// left, the part is "DB" with a random number from 0 to 99998.
QString AdatbazisNevResz(const QString& cegnev)
{
    QString resz;
    for (const QChar c : cegnev) {
        if (resz.size() >= kNevReszHossz)
            break;
        if (AsciiBetuVagySzam(c))
            resz.append(c);
    }
    if (resz.isEmpty())
        resz = QStringLiteral("DB") + QString::number(QRandomGenerator::global()->bounded(99999));
    return resz;
}

QString UjAdatbazisNevKepzes(QSqlDatabase rendszer, const QString& cegnev)
{
    const QString alap = AdatbazisNevElotag + AdatbazisNevResz(cegnev);
    QString nev = alap;
    // The number is added to the base and not to the last attempt, so the names run base, base2,
    // base3. Case is ignored in the comparison, so names differing only in case count as taken.
    for (int n = 2; RekordokSzama(rendszer, QStringLiteral("ID"), QStringLiteral("CEGEK"),
                                  QStringLiteral("lower(ADATBAZIS) = lower(?)"), {nev})
                    > 0;
         ++n)
        nev = alap + QString::number(n);
    return nev;
}

QString UjAdatbazisNevKepzes(const QString& cegnev)
{
    return UjAdatbazisNevKepzes(DataModule1().RendszerConnection(), cegnev);
}

QString SQLAdatUtvonal(QSqlDatabase szerver)
{
    return ElsoErtek(szerver, QStringLiteral("show data_directory"));
}

// The version is that of the whole server. The row in pg_database only decides whether there is an
// answer, so an unknown database gives an empty text.
QString GetDBSQLVersion(QSqlDatabase szerver, const QString& adatbazisNev)
{
    return ElsoErtek(szerver,
                     QStringLiteral("select current_setting('server_version') from pg_database where datname = ?"),
                     {adatbazisNev});
}

bool AdatFajlHasznalatban(QSqlDatabase szerver, const QString& fajlUtvonal)
{
    // The file name without its folder and last extension is taken as the database name:
    // "ceg.regi.dat" is looked up as "ceg.regi".
    const QString nev = QFileInfo(fajlUtvonal).completeBaseName();
    try {
        QSqlQuery q = PontosLekerdezes(szerver);
        LekerdezesFuttatas(q, QStringLiteral("select 1 from pg_database where datname = ?"), {nev});
        return q.next();
    } catch (const AdatbazisHiba&) {
        return true; // better to keep a file than to delete one in use
    }
}

bool AdatbazisKapcsolatokBontasa(QSqlDatabase szerver, const QString& adatbazisNev)
{
    try {
        // The process numbers are collected first and the query is closed before any session is
        // ended. The own session is left out, since ending it would cut the connection these
        // queries run on.
        QList<int> folyamatok;
        {
            QSqlQuery q = PontosLekerdezes(szerver);
            LekerdezesFuttatas(q,
                               QStringLiteral("select pid from pg_stat_activity where datname = ? "
                                              "and pid <> pg_backend_pid()"),
                               {adatbazisNev});
            while (q.next())
                folyamatok << q.value(0).toInt();
        }
        for (const int pid : std::as_const(folyamatok)) {
            QSqlQuery q = PontosLekerdezes(szerver);
            // The casts give the placeholders the argument types of the function. With a time
            // limit it waits for the session to end, up to 5000 ms for each one.
            LekerdezesFuttatas(q, QStringLiteral("select pg_terminate_backend(cast(? as integer), cast(? as bigint))"),
                               {pid, qlonglong(kBontasVarakozasMs)});
            if (q.next() && q.value(0).toBool())
                continue;
            // False: the session ended by itself meanwhile, or did not end in time.
            QSqlQuery m = PontosLekerdezes(szerver);
            LekerdezesFuttatas(m, QStringLiteral("select 1 from pg_stat_activity where pid = ?"), {pid});
            // Still listed means that the session did not end. The function stops here and leaves
            // the remaining sessions alone.
            if (m.next())
                return false;
        }
        // Also reached when there was no session to end. The answer covers the sessions listed at
        // the start, not ones opened since.
        return true;
    } catch (const AdatbazisHiba&) {
        return false;
    }
}
