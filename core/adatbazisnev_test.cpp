/*
 * Checks how new company database names are formed and what the server lookups answer, against a
 * real PostgreSQL server. The pure name tests need no database; the CegekTabla fixture fills a
 * CEGEK table of its own to make names collide. The server tests compare each lookup with what the
 * server itself reports through Ertek, and the last one cuts a live session and checks that only
 * the named database is affected.
 */
#include "core/adatbazisnev.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/rendszersema.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// First column of the first row as text. A failed or empty query gives a marker text instead of an
// empty string, so it cannot pass for an empty value.
QString Ertek(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<hiba>");
    return q.value(0).toString();
}

// ASSERT_TRUE needs a void function and leaves only this helper on failure, not the calling test.
void Vegrehajt(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

TEST(AdatbazisNev, NevReszACegnevbol)
{
    struct Eset {
        const char16_t* Cegnev;
        const char16_t* Vart;
    };
    // In the first case á, the blanks and é fall out but the s of "és" stays, hence the double s
    // in "KovcssTrsaKft".
    const Eset esetek[] = {
        {u"Kovács és Társa Kft.", u"KovcssTrsaKft"},
        {u"Kovács & Társa \"Kft\"", u"KovcsTrsaKft"},
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", u"ABCDEFGHIJKLMNO"}, // 40 letters
        {u"  1. Építő Bt. 2024  ", u"1ptBt2024"},
        {u"Ő-Ű Kft", u"Kft"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(AdatbazisNevResz(QString::fromUtf16(e.Cegnev)), QString::fromUtf16(e.Vart))
            << QString::fromUtf16(e.Cegnev).toStdString();
}

TEST(AdatbazisNev, HasznalhatatlanNevVeletlenSzam)
{
    const QRegularExpression minta(QStringLiteral("^DB(\\d{1,5})$"));
    // No ASCII letter or digit in the first two, and nothing at all in the third, so each must
    // fall back to the random name.
    const QStringList nevek{QStringLiteral("ÁÉÍÓÖŐ úüű"), QStringLiteral(".,-/ ÁÉÍ"), QString()};
    for (const QString& nev : nevek) {
        const QString resz = AdatbazisNevResz(nev);
        const auto talalat = minta.match(resz);
        ASSERT_TRUE(talalat.hasMatch()) << resz.toStdString();
        EXPECT_LE(talalat.captured(1).toInt(), 99998);
    }
}

// The name search reads CEGEK through db. Members go in reverse order of declaration, so the db
// handle is released before m_adatbazis.
class CegekTabla : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = m_adatbazis.kapcsolat();
        ASSERT_TRUE(RendszerTablakEllenorzese(db, {}));
    }
    void Ceg(const QString& cegnev, const QString& adatbazis)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into cegek (cegnev, adatbazis) values (?, ?)"));
        q.addBindValue(cegnev);
        q.addBindValue(adatbazis);
        ASSERT_TRUE(q.exec());
    }

    teszt::UzenetFigyelo m_figyelo;
    teszt::TesztAdatbazis m_adatbazis;
    QSqlDatabase db;
};

TEST_F(CegekTabla, FoglaltNevekUtanSorszam)
{
    const QString ceg = QStringLiteral("Kovács és Társa Kft.");
    const QString elso = UjAdatbazisNevKepzes(db, ceg);
    EXPECT_EQ(elso, QStringLiteral("zm_gralvinto_KovcssTrsaKft"));
    // The stored name differs in case only: it is taken all the same.
    Ceg(ceg, elso.toUpper());
    const QString masodik = UjAdatbazisNevKepzes(db, QStringLiteral("Kovács és Társa Kft"));
    EXPECT_EQ(masodik, QStringLiteral("zm_gralvinto_KovcssTrsaKft2"));
    Ceg(QStringLiteral("Kovács és Társa Kft"), masodik);
    // Comma and exclamation mark vanish, so this third spelling gives the same name part; the
    // plain name and the one with 2 are taken, which leaves 3.
    EXPECT_EQ(UjAdatbazisNevKepzes(db, QStringLiteral("Kovács, és Társa Kft!")),
              QStringLiteral("zm_gralvinto_KovcssTrsaKft3"));
    EXPECT_EQ(UjAdatbazisNevKepzes(db, QStringLiteral("Más Kft.")), QStringLiteral("zm_gralvinto_MsKft"));
    EXPECT_TRUE(m_figyelo.uzenetek.empty());
}

TEST(AdatbazisNev, SzerverAdatai)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase szerver = teszt::Kapcsolat(QStringLiteral("helperi_szerver"), QStringLiteral("postgres"));

    const QString mappa = SQLAdatUtvonal(szerver);
    EXPECT_FALSE(mappa.isEmpty());
    EXPECT_EQ(mappa, Ertek(szerver, QStringLiteral("show data_directory")));

    EXPECT_EQ(GetDBSQLVersion(szerver, adatbazis.nev()), Ertek(szerver, QStringLiteral("show server_version")));
    EXPECT_EQ(GetDBSQLVersion(szerver, adatbazis.nev() + QStringLiteral("_nincs")), QString());

    // Only the base name counts: the folder and ".mdf" are cut off, and one extra letter in the
    // next check makes it an unknown database.
    EXPECT_TRUE(AdatFajlHasznalatban(szerver, mappa + u'/' + adatbazis.nev() + QStringLiteral(".mdf")));
    EXPECT_FALSE(AdatFajlHasznalatban(szerver, mappa + u'/' + adatbazis.nev() + QStringLiteral("x.mdf")));

    // A closed connection answers nothing: no folder, and a file counts as in use.
    QSqlDatabase zart = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("helperi_zart"));
    EXPECT_EQ(SQLAdatUtvonal(zart), QString());
    EXPECT_TRUE(AdatFajlHasznalatban(zart, QStringLiteral("/x/y.mdf")));
    // The handle must be emptied first, as removeDatabase expects no QSqlDatabase object to be
    // still using the connection.
    zart = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("helperi_zart"));
}

TEST(AdatbazisNev, KapcsolatokBontasa)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase masik = adatbazis.ujKapcsolat(QStringLiteral("masik"));
    // Asked before the cut, since the session can no longer tell its own pid afterwards.
    const QString pid = Ertek(masik, QStringLiteral("select pg_backend_pid()"));
    ASSERT_NE(pid, QStringLiteral("<hiba>"));

    QSqlDatabase szerver = teszt::Kapcsolat(QStringLiteral("helperi_szerver"), QStringLiteral("postgres"));
    // A name that only looks like an SQL fragment is just a name.
    EXPECT_TRUE(AdatbazisKapcsolatokBontasa(szerver, QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(Ertek(szerver, QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)),
              QStringLiteral("1"));

    EXPECT_TRUE(AdatbazisKapcsolatokBontasa(szerver, adatbazis.nev()));
    // Counted at once, without a retry: the function may return only when the session has gone.
    EXPECT_EQ(Ertek(szerver, QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)),
              QStringLiteral("0"));
    QSqlQuery q(masik);
    EXPECT_FALSE(q.exec(QStringLiteral("select 1")));
    // The calling session itself stays.
    EXPECT_EQ(Ertek(szerver, QStringLiteral("select 1")), QStringLiteral("1"));
    Vegrehajt(szerver, QStringLiteral("select 1"));
}

} // namespace
