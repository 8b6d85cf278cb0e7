/*
 * Tests the deletion of a company and the company list against a real server. The connection pg,
 * opened on the postgres database, creates company databases and looks them up, and k.db counts
 * the rows that are left. The deletion itself runs over the data module's own system and server
 * connections. What may be deleted depends on Main().AktualisCegId, which the tests set before
 * they call Torles.
 */
#include "shell/cegeklogika.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/adatbazisletrehozas.h"
#include "core/mainallapot.h"
#include "core/nyilvmegnyitas.h"
#include "core/nyilvmodell.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/shell_tesztadat.h"

namespace {

// The fixture opens named connections that Qt keeps in a global registry, so TearDown has to close
// and remove them or the next test would meet them again.
class CegekLogika : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.SzerverBeallitasa();
        Main().AktualisFelhasznaloId = 1;
        pg = teszt::Kapcsolat(QStringLiteral("cegeklogika_pg"), QStringLiteral("postgres"));
    }
    void TearDown() override
    {
        // Only the test with a second workstation opens this connection; in the others it is still
        // invalid.
        if (masik.isValid())
            masik.close();
        // Qt wants no live handle to a connection when it is removed, so the member is emptied
        // first; the same goes for pg below.
        masik = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cegeklogika_masik"));
        pg.close();
        pg = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cegeklogika_pg"));
        // NyitottSzerverKapcsolat opened it in the data module, which outlives the test.
        DataModule1().SzerverConnection().close();
    }
    // A company with a database of its own on the server.
    int CegAdatbazissal(const QString& nev, QString& adatbazis)
    {
        adatbazis = k.CegAdatbazisNev();
        // Really creates the database; k.Ceg afterwards merely records its name in the company's
        // row.
        teszt::ShellSql(pg, AdatbazisLetrehozoUtasitas(adatbazis));
        return k.Ceg(nev, adatbazis);
    }
    bool AdatbazisVan(const QString& adatbazis)
    {
        // The server's catalogue is asked, so the answer does not depend on whether the database
        // accepts a connection.
        return teszt::ShellSql(pg, QStringLiteral("select count(*) from pg_database where datname = ?"), {adatbazis})
                   .toInt()
               > 0;
    }
    int Sorok(const QString& sql, const QVariantList& ertekek = {})
    {
        // Meant for queries with a single number, such as a count.
        return teszt::ShellSql(k.db, sql, ertekek).toInt();
    }
    CegTorlesEredmeny Torles(int id)
    {
        // The current company is read at the moment of the call, so a test can change it between
        // two deletions.
        return CegTorlese(DataModule1().RendszerConnection(), NyitottSzerverKapcsolat(), id, Main().AktualisCegId);
    }

    teszt::RendszerKornyezet k;
    QSqlDatabase pg;
    QSqlDatabase masik;
};

TEST_F(CegekLogika, MessagesOfTheDeletion)
{
    // An empty text means there is nothing to tell the user.
    EXPECT_EQ(CegTorlesUzenet(CegTorlesEredmeny::Torolve), QString());
    EXPECT_EQ(CegTorlesUzenet(CegTorlesEredmeny::AktualisCeg),
              QStringLiteral("Ez a cég nem törölhető, mert jelenleg is használatban van!"));
    EXPECT_EQ(CegTorlesUzenet(CegTorlesEredmeny::AdatbazisHasznalatban),
              QStringLiteral("A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\n(Ennek lehetséges "
                             "oka, hogy az adatbázis épp használatban van!)"));
    EXPECT_EQ(CegTorlesUzenet(CegTorlesEredmeny::SorHiba),
              QStringLiteral("Hiba történt a céges bejegyzések eltávolítása közben! A cég törlése nem sikerült!"));
    EXPECT_EQ(CegTorlesKerdes, QStringLiteral("FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!\nBiztos "
                                              "benne, hogy véglegesen törölni szeretné ezt a céget?"));
}

TEST_F(CegekLogika, DeletionTakesRowsRightsAndDatabase)
{
    QString adatbazis;
    const int alfa = CegAdatbazissal(QStringLiteral("Alfa Bt."), adatbazis);
    const int beta = k.Ceg(QStringLiteral("Béta Kft."));
    // Two bars for the company to be deleted and one for the other, so a delete without the
    // company filter would show in the counts.
    k.Tilt(alfa, 2, QStringLiteral("CEG_BELEPES"));
    k.Tilt(alfa, 3, QStringLiteral("ZODODO_UJ"));
    k.Tilt(beta, 2, QStringLiteral("CEG_BELEPES"));
    // Alfa must not be the current company, or the deletion would be refused at once.
    Main().AktualisCegId = beta;

    EXPECT_EQ(Torles(alfa), CegTorlesEredmeny::Torolve);
    EXPECT_FALSE(AdatbazisVan(adatbazis));
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from cegek where id = ?"), {alfa}), 0);
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from jogosultsagok where cegid = ?"), {alfa}), 0);
    // The other company keeps its row and its users' barred functions.
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from cegek where id = ?"), {beta}), 1);
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from jogosultsagok where cegid = ?"), {beta}), 1);
    // Deleted meanwhile by another workstation: nothing left to do.
    EXPECT_EQ(Torles(alfa), CegTorlesEredmeny::Torolve);
}

TEST_F(CegekLogika, DeletionWithoutDatabaseDeletesTheRows)
{
    // The name is recorded but no such database is created: the drop then counts as done and the
    // rows still go.
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."), k.CegAdatbazisNev());
    k.Tilt(alfa, 2, QStringLiteral("CEG_BELEPES"));
    EXPECT_EQ(Torles(alfa), CegTorlesEredmeny::Torolve);
    EXPECT_EQ(teszt::CegekSzama(k.db), 0);
    // Counted over the whole table, as this test has no other company.
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from jogosultsagok")), 0);
}

TEST_F(CegekLogika, RefusedDeletionChangesNothing)
{
    QString adatbazis;
    const int alfa = CegAdatbazissal(QStringLiteral("Alfa Bt."), adatbazis);
    k.Tilt(alfa, 2, QStringLiteral("CEG_BELEPES"));

    // The current company of the program.
    Main().AktualisCegId = alfa;
    // Refused by comparing the ids, before a statement runs on either connection.
    EXPECT_EQ(Torles(alfa), CegTorlesEredmeny::AktualisCeg);
    EXPECT_TRUE(AdatbazisVan(adatbazis));

    // Another workstation works in the company: the server refuses the drop.
    Main().AktualisCegId = 0;
    // An open session is enough: PostgreSQL does not drop a database that somebody is connected
    // to.
    masik = teszt::Kapcsolat(QStringLiteral("cegeklogika_masik"), adatbazis);
    ASSERT_TRUE(masik.isOpen());
    EXPECT_EQ(Torles(alfa), CegTorlesEredmeny::AdatbazisHasznalatban);
    EXPECT_TRUE(AdatbazisVan(adatbazis));
    // The rows had already been deleted inside the transaction when the drop failed; finding them
    // here proves the rollback.
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from cegek where id = ?"), {alfa}), 1);
    EXPECT_EQ(Sorok(QStringLiteral("select count(*) from jogosultsagok where cegid = ?"), {alfa}), 1);
    // The system connection is left without an open transaction.
    EXPECT_EQ(teszt::ShellSql(DataModule1().RendszerConnection(), QStringLiteral("select 1")).toInt(), 1);

    // Once the other workstation left, the same deletion goes through.
    masik.close();
    EXPECT_EQ(Torles(alfa), CegTorlesEredmeny::Torolve);
    EXPECT_FALSE(AdatbazisVan(adatbazis));
}

TEST_F(CegekLogika, ListShowsTheLastBackupAsTheGridDoes)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    k.Ceg(QStringLiteral("Béta Kft."));
    k.Vegrehajt(QStringLiteral("update cegek set utolsomentes = '2024-03-05 14:07:09' where cegnev = 'Alfa Bt.'"));
    TNyilvModell m;
    // Opened as the window's list is, sorted by UTOLSOMENTES in descending order.
    NyilvMegnyitas(
        DataModule1().RendszerConnection(), m, [](QStringList&) { return false; }, [] { return CegekForras(); },
        QStringLiteral("UTOLSOMENTES"), true);
    ASSERT_EQ(m.rowCount(), 2);
    // Descending: the company never backed up comes first, as NULLs do.
    EXPECT_EQ(m.Ertek(0, QStringLiteral("CEGNEV")).toString(), QStringLiteral("Béta Kft."));
    EXPECT_EQ(m.Ertek(1, QStringLiteral("ID")).toInt(), alfa);
    // The parts run from year to second with fixed widths, so sorting this text gives the order of
    // the dates.
    EXPECT_EQ(m.Ertek(1, QStringLiteral("UTOLSOMENTES")).toString(), QStringLiteral("2024.03.05. 14:07:09"));
    // Without a given database name the helper derives one: "Alfa Bt." becomes alfa_bt._db.
    EXPECT_EQ(m.Ertek(1, QStringLiteral("ADATBAZIS")).toString(), QStringLiteral("alfa_bt._db"));
}

} // namespace
