/*
 * Exercises the shared database helpers against a real PostgreSQL test database, and checks their
 * answers as well as the rows, versions and catalogue entries they leave behind. RekordTeszt
 * creates the company tables before its tests; the line-order and VAT fixtures derive from it and
 * add their own rows once its SetUp has run. Rows go in through Vegrehajt, Ugyfel or
 * BeszurasAzonositoval, and Szam and Szovegek read them back with plain SQL, so a write is judged
 * by what is stored and not just by the helper's answer. Where a helper may show a message, an
 * UzenetFigyelo created before the call records it.
 */
#include <QBuffer>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/rekordlekerdezes_tesztseged.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Returns void because ASSERT_NO_THROW can only be used in a void function. A failing statement is
// reported with its SQL text, but it ends just this helper: the calling test goes on with its next
// line.
void Vegrehajt(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
}

// First column of the first row as a number, -1 when the query gives no row. The -1 keeps "no such
// row" apart from a stored or counted 0. A NULL reads as 0. A failing query throws out of here
// into the test.
int Szam(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    return q.next() ? q.value(0).toInt() : -1;
}

// First column of all rows, in the order the query gives them. Callers that compare the order need
// an "order by" in their SQL.
QStringList Szovegek(QSqlDatabase db, const QString& sql)
{
    QStringList r;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql);
    while (q.next())
        r << q.value(0).toString();
    return r;
}

class RekordTeszt : public ::testing::Test {
protected:
    // The connection has to be in place before the tables can be created on it. When this
    // assertion fails, GoogleTest skips the test body, so no test runs on a half-built schema.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }

    // Inserts a partner and answers its ID. With the tax number left out the column ends up NULL,
    // which the count of euadoszam in RekordokSzama relies on.
    int Ugyfel(const QString& nev, const QString& euAdoszam = {})
    {
        return BeszurasAzonositoval(db, QStringLiteral("insert into ugyfel (szlanev, euadoszam) values (?, ?)"),
                                    {nev, euAdoszam});
    }

    // Declared before db on purpose of order: members are destroyed in reverse, so the connection
    // handle goes before the object it was taken from.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

// A database without the company tables: any query would fail there.
class UresAdatbazisTeszt : public ::testing::Test {
protected:
    // Opens the connection and stops there. A call that throws AdatbazisHiba in these tests has
    // reached the server; a call that answers normally did so without a query.
    void SetUp() override { db = adatbazis.kapcsolat(); }
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

// A plain name here starts with a letter and goes on with ASCII letters, digits or underscores.
// The refused samples each break this in one way: empty, leading digit, statement separator,
// schema dot, accented letter, blank, SQL comment.
TEST(SqlNev, CsakEgyszeruNevMehetAzSzovegbe)
{
    EXPECT_NO_THROW(SqlNevEllenorzes(QStringLiteral("ZODODO")));
    EXPECT_NO_THROW(SqlNevEllenorzes(QStringLiteral("temp_tetel2")));
    for (const char* rossz : {"", "1abc", "ugyfel; drop table x", "a.b", "név", "a b", "x--"})
        EXPECT_THROW(SqlNevEllenorzes(QString::fromUtf8(rossz)), AdatbazisHiba) << rossz;
}

// The two calls belong together. The second proves that a query on this database throws, so the
// quiet false of the first, for value 0, means no query was sent.
TEST_F(UresAdatbazisTeszt, NullaErtekreNincsLekerdezes)
{
    EXPECT_FALSE(RekordLetezik(db, 0, QStringLiteral("ugyfel"), QStringLiteral("id")));
    EXPECT_THROW(RekordLetezik(db, 1, QStringLiteral("ugyfel"), QStringLiteral("id")), AdatbazisHiba);
}

// Both conditions of the shortcut are needed: "1137" has four characters and begins with 1, so it
// is answered at once. "113" is too short and "2000" begins with 2; both go to the table, which
// does not exist here, and throw.
TEST_F(UresAdatbazisTeszt, BudapestiIranyitoszamLekerdezesNelkul)
{
    EXPECT_EQ(GetVarosIranyitoszambol(db, QStringLiteral("1137")), QStringLiteral("Budapest"));
    EXPECT_THROW(GetVarosIranyitoszambol(db, QStringLiteral("113")), AdatbazisHiba);
    EXPECT_THROW(GetVarosIranyitoszambol(db, QStringLiteral("2000")), AdatbazisHiba);
}

// Table and column names work in either case, and the column need not be the key: 7 is found in
// csoport1. The last call carries SQL in the table name and must throw instead of running it.
TEST_F(RekordTeszt, RekordLetezik)
{
    const int id = Ugyfel(QStringLiteral("Kovács és Társa Kft."));
    Vegrehajt(db, QStringLiteral("insert into termek (megnevezes, mee, nettoar, nettoar2, nettoar3, bruttoar, "
                                 "bruttoar2, bruttoar3, csoport1) values ('Csavar', 'db', 1, 1, 1, 1, 1, 1, 7)"));
    EXPECT_TRUE(RekordLetezik(db, id, QStringLiteral("ugyfel"), QStringLiteral("id")));
    EXPECT_FALSE(RekordLetezik(db, id + 1, QStringLiteral("UGYFEL"), QStringLiteral("ID")));
    EXPECT_TRUE(RekordLetezik(db, 7, QStringLiteral("termek"), QStringLiteral("csoport1")));
    EXPECT_THROW(RekordLetezik(db, 7, QStringLiteral("termek where 1=1 --"), QStringLiteral("csoport1")),
                 AdatbazisHiba);
}

TEST_F(RekordTeszt, RekordLetezikUnio)
{
    // The only row the test writes is in penzmozgasok, the fifth name of the first list, so a hit
    // shows that the search goes on past the tables without a match.
    Vegrehajt(db, QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, datum, bizonylatszam, "
                                 "jogcim, ugyfelnev, ugyfelid) values ('P', 1, 'EUR', '2024-01-02', 'X', 'kp. bevét', "
                                 "'O''Brien', 42)"));
    const QString lista = QStringLiteral("arajanlat,arfolyam,bejovozododo,dijbekero,penzmozgasok,zododo");
    EXPECT_TRUE(RekordLetezikUnio(db, lista, QStringLiteral("devizanem"), true, QStringLiteral("EUR")));
    EXPECT_TRUE(RekordLetezikUnio(db, lista, QStringLiteral("devizanem"), true, QStringLiteral("eur")));
    EXPECT_FALSE(RekordLetezikUnio(db, lista, QStringLiteral("devizanem"), true, QStringLiteral("USD")));
    // The SQL literal 'O''Brien' above is stored as O'Brien. As a bound value the apostrophe needs
    // no doubling, and the quote-laden text in the next call is compared as plain text and matches
    // nothing.
    EXPECT_TRUE(RekordLetezikUnio(db, QStringLiteral("penzmozgasok"), QStringLiteral("ugyfelnev"), true,
                                  QStringLiteral("O'Brien")));
    EXPECT_FALSE(RekordLetezikUnio(db, QStringLiteral("penzmozgasok"), QStringLiteral("ugyfelnev"), true,
                                   QStringLiteral("O' or '1'='1")));
    // This list has a blank after each comma, unlike the first one; the names must be trimmed
    // before they are checked, or the blank would make them invalid.
    const QString partnerek = QStringLiteral("arajanlat, bejovozododo, dijbekero, penzmozgasok, zododo");
    EXPECT_TRUE(RekordLetezikUnio(db, partnerek, QStringLiteral("ugyfelid"), false, QStringLiteral("42")));
    EXPECT_FALSE(RekordLetezikUnio(db, partnerek, QStringLiteral("ugyfelid"), false, QStringLiteral("43")));
    // Without idezett the value has to be a number. Text that merely starts with one is refused as
    // a whole, not cut down to 42.
    EXPECT_THROW(RekordLetezikUnio(db, partnerek, QStringLiteral("ugyfelid"), false, QStringLiteral("42 or 1=1")),
                 AdatbazisHiba);
    // An empty list leaves no table to search, so the answer is false and not an error.
    EXPECT_FALSE(RekordLetezikUnio(db, QString(), QStringLiteral("ugyfelid"), false, QStringLiteral("42")));
}

TEST_F(RekordTeszt, RekordokSzama)
{
    Ugyfel(QStringLiteral("A"));
    Ugyfel(QStringLiteral("B"));
    Ugyfel(QStringLiteral("C"));
    // A condition of blanks alone counts as none, so all three partners are counted.
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("ugyfel"), QStringLiteral("  ")), 3);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("ugyfel"), QStringLiteral("szlanev <> 'B'")), 2);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("ugyfel"), QStringLiteral("szlanev = ?"),
                            {QStringLiteral("C")}),
              1);
    // count(mezo) skips NULLs. Three partners exist, but none has a tax number, so the answer is
    // 0; callers who want the number of rows must name a column that is never NULL, such as id.
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("euadoszam"), QStringLiteral("ugyfel"), QString()), 0);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("logo"), QString()), 0);
}

// ---------------------------------------------------------------------------------------------
// Row versions

TEST_F(RekordTeszt, GetBuildNo)
{
    // A freshly inserted row starts at BUILDNO 0, the version the save tests below pass as the
    // loaded one.
    const int id = Ugyfel(QStringLiteral("A"));
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("ugyfel")), 0);
    Vegrehajt(db, QStringLiteral("update ugyfel set buildno = 5"));
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("UGYFEL")), 5);
    Vegrehajt(db, QStringLiteral("delete from ugyfel"));
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("ugyfel")), -1);

    // For this table the id plays no part: 0 is passed both times, and the answer changes from -1
    // to 124 once the setting is stored.
    EXPECT_EQ(GetBuildNo(db, 0, QStringLiteral("BEALLITASOK")), -1);
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("BUILD"), QStringLiteral("124")));
    EXPECT_EQ(GetBuildNo(db, 0, QStringLiteral("beallitasok")), 124);
}

// The stored version goes 0, 1, 1, 2: the first save raises it, the refused one leaves it, and the
// call with an empty SET list raises it again. An editor that saves twice must therefore carry on
// with the raised number, as the third call does with 1.
TEST_F(RekordTeszt, VerzioEllenorzottModositas)
{
    const int id = Ugyfel(QStringLiteral("Régi név"));
    EXPECT_EQ(VerzioEllenorzottModositas(db, QStringLiteral("ugyfel"), id, 0, QStringLiteral("szlanev = ?"),
                                         {QStringLiteral("Új név")}),
              VerzioEredmeny::Mentve);
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("ugyfel")), 1);
    // A second editor that loaded version 0 is refused and writes nothing.
    EXPECT_EQ(VerzioEllenorzottModositas(db, QStringLiteral("ugyfel"), id, 0, QStringLiteral("szlanev = ?"),
                                         {QStringLiteral("Másik név")}),
              VerzioEredmeny::Modositva);
    // The name is read back as well, since an answer of Modositva would be worthless if the
    // refused value had been written all the same.
    EXPECT_EQ(Szovegek(db, QStringLiteral("select szlanev from ugyfel")), QStringList{QStringLiteral("Új név")});
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("ugyfel")), 1);
    // Only the version: claims the row.
    EXPECT_EQ(VerzioEllenorzottModositas(db, QStringLiteral("ugyfel"), id, 1), VerzioEredmeny::Mentve);
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("ugyfel")), 2);
    // A missing row and a stale version both make the UPDATE touch no row. This call, with an ID
    // that was never inserted, makes sure the two are told apart.
    EXPECT_EQ(VerzioEllenorzottModositas(db, QStringLiteral("ugyfel"), id + 1, 0), VerzioEredmeny::Torolve);
}

// The first save moves the version from 0 to 1, so repeating it with 0 is a conflict even though
// the same editor sends it. The success shows no message; the two failures show one each, in the
// order of the calls.
TEST_F(RekordTeszt, VerzioEllenorzottMentesUzenetei)
{
    const int id = Ugyfel(QStringLiteral("A"));
    const QString torolt = QStringLiteral(
        "Ezt a partnert egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
    const QString modositott = QStringLiteral("A partner adatait egy másik felhasználó módosította!");
    teszt::UzenetFigyelo figyelo;
    EXPECT_TRUE(VerzioEllenorzottMentes(db, QStringLiteral("ugyfel"), id, 0, QStringLiteral("telefon = ?"),
                                        {QStringLiteral("1")}, torolt, modositott));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_FALSE(VerzioEllenorzottMentes(db, QStringLiteral("ugyfel"), id, 0, QStringLiteral("telefon = ?"),
                                         {QStringLiteral("2")}, torolt, modositott));
    EXPECT_FALSE(VerzioEllenorzottMentes(db, QStringLiteral("ugyfel"), id + 9, 0, QString(), {}, torolt, modositott));
    // Has to be an ASSERT: with fewer messages the indexed reads below would run past the end of
    // the list.
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, modositott);
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, torolt);
    EXPECT_EQ(figyelo.uzenetek[1].cim, QStringLiteral("Figyelmeztetés"));
}

// Relies on PostgreSQL's row locks. The first UPDATE locks the row until its commit, and the
// second waits on it. At the default isolation level the waiting UPDATE then tests its condition
// again on the committed row: BUILDNO is now 1, "BUILDNO = 0" no longer holds, and nothing is
// written.
TEST_F(RekordTeszt, KetGepUgyanazonVerzion_PontosanEgyNyer)
{
    const int id = Ugyfel(QStringLiteral("Közös"));
    // Both loaded version 0. The first saves in an open transaction; the second's update waits
    // for it and then finds the version moved on.
    ASSERT_TRUE(db.transaction());
    ASSERT_EQ(VerzioEllenorzottModositas(db, QStringLiteral("ugyfel"), id, 0, QStringLiteral("szlanev = ?"),
                                         {QStringLiteral("egyik")}),
              VerzioEredmeny::Mentve);
    // The second save works on its own connection m and takes id by value. It cannot finish while
    // the transaction above is open, so masik.get() must come after the commit; before it, the
    // test would wait for itself.
    auto masik = tesztseged::MasikMunkaallomas(
        adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"), [id](QSqlDatabase m) {
            return VerzioEllenorzottModositas(m, QStringLiteral("ugyfel"), id, 0, QStringLiteral("szlanev = ?"),
                                              {QStringLiteral("másik")});
        });
    // A third connection watches for the blocked UPDATE. The commit follows only once the wait has
    // been looked for; without this step the second save might start after the commit, and the
    // test would pass without the two ever overlapping.
    QSqlDatabase figyelo = adatbazis.ujKapcsolat(QStringLiteral("figyelo"));
    EXPECT_TRUE(tesztseged::ZarraVarakozik(figyelo));
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(masik.get(), VerzioEredmeny::Modositva);
    EXPECT_EQ(Szovegek(db, QStringLiteral("select szlanev from ugyfel")), QStringList{QStringLiteral("egyik")});
    EXPECT_EQ(GetBuildNo(db, id, QStringLiteral("ugyfel")), 1);
}

// ---------------------------------------------------------------------------------------------
// Identities

TEST_F(RekordTeszt, AzonositokBeszuraskor)
{
    // Two inserts in a row get neighbouring numbers in a fresh table, which lets the checks below
    // work with b + 1.
    const int a = Ugyfel(QStringLiteral("A"));
    const int b = Ugyfel(QStringLiteral("B"));
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(UtolsoAzonosito(db, QStringLiteral("ugyfel")), b);
    EXPECT_EQ(UtolsoAzonosito(db, QString()), 0);
    // An insert elsewhere does not change the partner identity's answer.
    Vegrehajt(db, QStringLiteral("insert into logo (logokep) values ('\\x00')"));
    EXPECT_EQ(UtolsoAzonosito(db, QStringLiteral("ugyfel")), b);
    // Another connection's inserts are its own.
    QSqlDatabase masik = adatbazis.ujKapcsolat(QStringLiteral("masik"));
    // The number sequence is shared, so the other connection gets b + 1, but the last generated ID
    // is kept per session: this connection still answers b.
    EXPECT_EQ(BeszurasAzonositoval(masik, QStringLiteral("insert into ugyfel (szlanev) values ('C')")), b + 1);
    EXPECT_EQ(UtolsoAzonosito(db, QStringLiteral("ugyfel")), b);
    // A refused insert throws instead of answering some ID. It stands last because a failed insert
    // can still use up a number and would upset the b + 1 check above.
    EXPECT_THROW(BeszurasAzonositoval(db, QStringLiteral("insert into ugyfel (szlanev) values (null)")), AdatbazisHiba);
}

// ---------------------------------------------------------------------------------------------
// Temporary tables and line order

TEST(TempTabla, NevLekepezes)
{
    // The leading "#" is dropped and blanks around the name are trimmed; a name that comes without
    // "#" is accepted too.
    EXPECT_EQ(TempTablaNev(QStringLiteral("#tempzododotetel")), QStringLiteral("tempzododotetel"));
    EXPECT_EQ(TempTablaNev(QStringLiteral(" tempugyfelek ")), QStringLiteral("tempugyfelek"));
}

// While both tables exist, the bare name means the temporary one, because PostgreSQL searches the
// temporary schema first.
TEST_F(RekordTeszt, TempTablaTorles)
{
    Vegrehajt(db, QStringLiteral("create table tempminta (id integer)"));
    Vegrehajt(db, QStringLiteral("create temp table tempminta (id integer)"));
    // Only the temporary table gets a row, which tells the two apart later. After the drop the
    // bare name must count 0: a 1 would mean the temporary table is still there, and an error
    // would mean both are gone.
    Vegrehajt(db, QStringLiteral("insert into pg_temp.tempminta values (1)"));
    TempTablaTorles(db, QStringLiteral("#tempminta"));
    // The ordinary table of the same name stays; the temporary one is gone.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from tempminta")), 0);
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from pg_class where relname = 'tempminta' "
                                      "and relpersistence = 't'")),
              0);
    // Dropping again finds nothing and must stay quiet, so callers may clear a table without
    // knowing whether it was ever created. A blank name is ignored, while a name with SQL in it
    // throws.
    EXPECT_NO_THROW(TempTablaTorles(db, QStringLiteral("#tempminta")));
    EXPECT_NO_THROW(TempTablaTorles(db, QStringLiteral("  ")));
    EXPECT_THROW(TempTablaTorles(db, QStringLiteral("#x; drop table ugyfel")), AdatbazisHiba);
}

// Gives the line-moving tests a temporary table of five lines. Its id is an identity column, so
// lines that are inserted again without an id receive new, higher ones, which is what a move
// depends on.
class TetelSorTeszt : public RekordTeszt {
protected:
    void SetUp() override
    {
        // Must come first: it sets db, which the statements below use.
        RekordTeszt::SetUp();
        Vegrehajt(db, QStringLiteral("create temp table tempzododotetel (id integer generated by default as identity "
                                     "primary key, megnevezes varchar(50), mennyiseg numeric(18,6))"));
        // The lines are inserted one by one so that idk holds their IDs in line order. The
        // quantity 1.5 is the same in all of them and serves later to show that a move carries the
        // other columns along.
        for (const char* nev : {"egy", "kettő", "három", "négy", "öt"})
            idk << BeszurasAzonositoval(db,
                                        QStringLiteral("insert into tempzododotetel (megnevezes, mennyiseg) "
                                                       "values (?, 1.5)"),
                                        {QString::fromUtf8(nev)});
    }

    // The order of the lines is nothing but the order of their IDs, so this is the list as an
    // editor would show it.
    QStringList Sorrend() { return Szovegek(db, QStringLiteral("select megnevezes from tempzododotetel order by id")); }
    // The line's present ID, -1 when no line has the name. Needed after a move, since the IDs in
    // idk may then be out of date.
    int IdOf(const char* nev)
    {
        return Szam(db, QStringLiteral("select id from tempzododotetel where megnevezes = ?"),
                    {QString::fromUtf8(nev)});
    }
    // Builds the expected order from UTF-8 literals, so that the accented names compare equal to
    // what the database returns.
    static QStringList L(std::initializer_list<const char*> l)
    {
        QStringList r;
        for (const char* s : l)
            r << QString::fromUtf8(s);
        return r;
    }

    // IDs as first inserted; the index is the place counted from 0, so idk[2] is "három".
    QList<int> idk;
};

TEST_F(TetelSorTeszt, HarmadikFelfele)
{
    const int uj = TetelSorMozgatas(db, idk[2], QStringLiteral("FEL"), QStringLiteral("#tempzododotetel"));
    EXPECT_EQ(Sorrend(), L({"egy", "három", "kettő", "négy", "öt"}));
    EXPECT_EQ(uj, IdOf("három"));
    EXPECT_EQ(IdOf("egy"), idk[0]);
    // From the pair onward every line has a new, higher id.
    for (const char* nev : {"három", "kettő", "négy", "öt"})
        EXPECT_GT(IdOf(nev), idk[4]) << nev;
    // All five lines still have their quantity, so the rewriting lost neither a row nor a column
    // value.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from tempzododotetel where mennyiseg = 1.5")), 5);
    // The helper table is gone.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from pg_class where relname = 'tempbizonylatsorrend'")), 0);
}

// Moving the second line down swaps the same pair as moving the third up and gives the same order.
// The answer differs: it follows the moved line, here "kettő". The table name is passed without
// "#".
TEST_F(TetelSorTeszt, MasodikLefele)
{
    const int uj = TetelSorMozgatas(db, idk[1], QStringLiteral("LE"), QStringLiteral("tempzododotetel"));
    EXPECT_EQ(Sorrend(), L({"egy", "három", "kettő", "négy", "öt"}));
    EXPECT_EQ(uj, IdOf("kettő"));
}

// No neighbour in the direction asked for, or no such line (999): the answer is 0.
TEST_F(TetelSorTeszt, SzeleinNemMozdul)
{
    EXPECT_EQ(TetelSorMozgatas(db, idk[0], QStringLiteral("FEL"), QStringLiteral("#tempzododotetel")), 0);
    EXPECT_EQ(TetelSorMozgatas(db, idk[4], QStringLiteral("LE"), QStringLiteral("#tempzododotetel")), 0);
    EXPECT_EQ(TetelSorMozgatas(db, 999, QStringLiteral("LE"), QStringLiteral("#tempzododotetel")), 0);
    EXPECT_EQ(Sorrend(), L({"egy", "kettő", "három", "négy", "öt"}));
    // The order alone would not reveal a needless rewrite. The unchanged ID of the last line shows
    // that nothing was written again.
    EXPECT_EQ(IdOf("öt"), idk[4]);
}

// The direction is read trimmed and in any case; anything but "LE" moves up. No move ever
// reaches past either end of the list.
TEST_F(TetelSorTeszt, IranyokEsVegek)
{
    // One case: the line's place counted from 0 in the order at that moment, the direction text,
    // and whether a move is expected.
    struct Eset {
        int sor;
        const char* irany;
        bool mozdul;
    } esetek[] = {
        {4, "le", false}, {4, " LE ", false}, {0, "", false}, {0, "fel", false}, {4, "x", true}, {3, " le ", true},
    };
    // The cases share one table and build on each other. The first four change nothing, "x" moves
    // "öt" from place 4 to 3, and " le " at place 3 moves it back to 4. Adding or reordering cases
    // shifts what a place refers to.
    for (const Eset& e : esetek) {
        const QStringList elotte = Sorrend();
        // Looked up anew for each case by the name at that place, because a move gives lines new
        // IDs and idk would point to rows that are gone.
        const int id = IdOf(elotte.at(e.sor).toUtf8().constData());
        const int uj = TetelSorMozgatas(db, id, QString::fromUtf8(e.irany), QStringLiteral("#tempzododotetel"));
        EXPECT_EQ(uj != 0, e.mozdul) << e.sor << " '" << e.irany << "'";
        EXPECT_EQ(Sorrend().size(), 5);
        if (!e.mozdul) {
            EXPECT_EQ(Sorrend(), elotte) << e.sor << " '" << e.irany << "'";
        }
    }
}

// With a single line left there is no pair to swap, whichever way it is asked to go.
TEST_F(TetelSorTeszt, EgySorNemMozdul)
{
    Vegrehajt(db, QStringLiteral("delete from tempzododotetel where id <> ?"), {idk[0]});
    EXPECT_EQ(TetelSorMozgatas(db, idk[0], QStringLiteral("LE"), QStringLiteral("#tempzododotetel")), 0);
}

TEST_F(TetelSorTeszt, HibanalVisszaall)
{
    // A line table whose id takes no new value: the re-insert fails and the move is undone.
    Vegrehajt(db, QStringLiteral("create temp table tempkezi (id integer primary key, megnevezes varchar(50))"));
    // The id column here has a primary key but no default, so these rows name their IDs
    // themselves; a row inserted again without an id has none and is refused.
    Vegrehajt(db, QStringLiteral("insert into tempkezi values (1, 'a'), (2, 'b'), (3, 'c')"));
    // The failure is reported as 0 and does not throw, so a caller cannot tell it from a move that
    // had nowhere to go.
    EXPECT_EQ(TetelSorMozgatas(db, 2, QStringLiteral("FEL"), QStringLiteral("#tempkezi")), 0);
    // Name and ID are joined so that one comparison covers both: "a1", "b2", "c3" means neither
    // the order nor any ID changed.
    EXPECT_EQ(Szovegek(db, QStringLiteral("select megnevezes || id from tempkezi order by id")), L({"a1", "b2", "c3"}));
    EXPECT_EQ(TetelSorMozgatas(db, 1, QStringLiteral("LE"), QStringLiteral("#nincsilyen")), 0);
    // The connection is usable afterwards.
    EXPECT_EQ(TetelSorMozgatas(db, idk[3], QStringLiteral("FEL"), QStringLiteral("#tempzododotetel")) > 0, true);
}

// ---------------------------------------------------------------------------------------------
// Lookup lists

struct SzuresEset {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* nev;
    // The list's base query; cases come with and without a "where" of their own, since the filter
    // has to be joined on differently.
    const char* alap;
    // Keep condition with its placeholders; when it is blank no filter is added at all.
    const char* feltetel;
    const char* sajat;
    const char* forras;
    // Takes effect only when szerkesztettId is not positive.
    int forrasId;
    int szerkesztettId;
    const char* rendezes;
    // The whole expected SQL, down to the blank at its end.
    const char* vart;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// SzuresEset. Failures then show the case name instead of the bytes of the struct.
void PrintTo(const SzuresEset& e, std::ostream* os)
{
    *os << e.nev;
}

class CsoportSzuresTeszt : public ::testing::TestWithParam<SzuresEset> {};

// Compares text only and needs no database. The match is exact, so a change in spacing or brackets
// fails here even if the SQL means the same.
TEST_P(CsoportSzuresTeszt, SqlSzoveg)
{
    const SzuresEset& e = GetParam();
    EXPECT_EQ(CsoportSzuresSQL(QString::fromUtf8(e.alap), QString::fromUtf8(e.feltetel), QString::fromUtf8(e.sajat),
                               QString::fromUtf8(e.forras), e.forrasId, e.szerkesztettId,
                               QString::fromUtf8(e.rendezes)),
              QString::fromUtf8(e.vart));
}

// With both ids 0 nothing is kept, and "torolt is null" stands alone. With 3 and 17 the edited id
// 17 wins; with 5 and 0 the source id 5 is used. A condition on csoport1 is dropped when the
// source table differs from the own one (arajanlat against ZODODO), while the fizmodkod condition
// survives such a change. Tables are compared without regard to case, so zododo counts as ZODODO
// and is written as given.
INSTANTIATE_TEST_SUITE_P(
    Esetek, CsoportSzuresTeszt,
    ::testing::Values(
        SzuresEset{"mindketIdNulla", "select * from csoportok",
                   "id in (select csoport1 from [paramforrastipus] "
                   "where id=[paramid])",
                   "ZODODO", "", 0, 0, "order by megnevezes",
                   "select * from csoportok where torolt is null order by megnevezes "},
        SzuresEset{"vanWhereAnd", "select * from csoportok where tipus='K'", "x", "ZODODO", "", 0, 0, "",
                   "select * from csoportok where tipus='K' and torolt is null "},
        SzuresEset{"szerkesztettId", "select * from csoportok where tipus='K'",
                   "id in (select csoport1 from [paramforrastipus] where id=[paramid])", "ZODODO", "", 3, 17,
                   "order by megnevezes",
                   "select * from csoportok where tipus='K' and ( (torolt is null) or (id in (select csoport1 from "
                   "ZODODO where id=17)) ) order by megnevezes "},
        SzuresEset{"forrasIdForrasTablaval", "select * from fizmod",
                   "id in (select fizmodkod from "
                   "[paramforrastipus] where id=[paramid])",
                   "ZODODO", "ARAJANLAT", 5, 0, "",
                   "select * from fizmod where ( (torolt is null) or (id in (select fizmodkod from ARAJANLAT "
                   "where id=5)) ) "},
        SzuresEset{"idegenCsoport", "select * from csoportok where tipus='K'",
                   "id in (select csoport1 from [paramforrastipus] where id=[paramid])", "ZODODO", "arajanlat", 5, 0,
                   "", "select * from csoportok where tipus='K' and torolt is null "},
        SzuresEset{"ugyanazNagybetuvel", "select * from csoportok where tipus='K'",
                   "id in (select csoport1 from [paramforrastipus] where id=[paramid])", "ZODODO", "zododo", 5, 0, "",
                   "select * from csoportok where tipus='K' and ( (torolt is null) or (id in (select csoport1 "
                   "from zododo where id=5)) ) "},
        SzuresEset{"uresFeltetel", "select * from fizmod", "  ", "ZODODO", "", 5, 5, "order by 1",
                   "select * from fizmod order by 1 "}),
    [](const ::testing::TestParamInfo<SzuresEset>& i) { return std::string(i.param.nev); });

// Months count from 1, as in QDate: March is 3.
TEST(RekordDatum, EvEsHonap)
{
    EXPECT_EQ(GetEvSzam(QDate(2024, 3, 5)), 2024);
    EXPECT_EQ(GetHonap(QDate(2024, 3, 5)), 3);
}

// ---------------------------------------------------------------------------------------------
// Postcodes, groups, payment methods

TEST_F(RekordTeszt, IranyitoszamokEsVarosok)
{
    // The row for 1137 is a decoy: the answer must still be "Budapest", which shows the table is
    // not consulted. Of the two cities of 2000, "Pomáz" comes first by name although it was
    // inserted second. The three-character 113 is looked up like any other code.
    Vegrehajt(db, QStringLiteral("insert into irsz (irsz, varos) values ('2000', 'Szentendre'), "
                                 "('2000', 'Pomáz'), ('113', 'Próba'), ('1137', 'Nem Budapest')"));
    EXPECT_EQ(GetVarosIranyitoszambol(db, QStringLiteral("1137")), QStringLiteral("Budapest"));
    EXPECT_EQ(GetVarosIranyitoszambol(db, QStringLiteral("2000")), QStringLiteral("Pomáz"));
    EXPECT_EQ(GetVarosIranyitoszambol(db, QStringLiteral("113")), QStringLiteral("Próba"));
    EXPECT_EQ(GetVarosIranyitoszambol(db, QStringLiteral("9999")), QString());
    EXPECT_EQ(GetIranyitoszamVarosbol(db, QStringLiteral("szentendre")), QStringLiteral("2000"));
    EXPECT_EQ(GetIranyitoszamVarosbol(db, QStringLiteral("Sehol")), QString());
}

TEST_F(RekordTeszt, CsoportKeresVagyLetrehoz)
{
    teszt::UzenetFigyelo figyelo;
    // A blank name creates nothing even though creating is allowed; the count below confirms it.
    EXPECT_EQ(CsoportKeresVagyLetrehoz(db, QStringLiteral("   "), QStringLiteral("P"), true), 0);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("csoportok"), QString()), 0);

    EXPECT_EQ(CsoportKeresVagyLetrehoz(db, QStringLiteral("Viszonteladók"), QStringLiteral("P"), false), 0);
    // The call before this one had letrehoz off and must have left no row. This one creates the
    // group, and the upper-case spelling, accented letter included, then finds the same ID instead
    // of adding a second group.
    const int id = CsoportKeresVagyLetrehoz(db, QStringLiteral("Viszonteladók"), QStringLiteral("P"), true);
    EXPECT_GT(id, 0);
    EXPECT_EQ(CsoportKeresVagyLetrehoz(db, QStringLiteral("VISZONTELADÓK"), QStringLiteral("P"), true), id);
    // Groups of another kind are apart.
    const int termek = CsoportKeresVagyLetrehoz(db, QStringLiteral("Viszonteladók"), QStringLiteral("T"), true);
    EXPECT_NE(termek, id);
    EXPECT_GT(termek, 0);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("csoportok"), QStringLiteral("tipus = 'P'")), 1);
    // A name that does not fit: not created.
    EXPECT_EQ(CsoportKeresVagyLetrehoz(db, QString(31, u'x'), QStringLiteral("P"), true), 0);
    // A failed creation is told only by the answer 0. No message appears, so it is up to the
    // caller to inform the user.
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// A found method is returned whether or not creating is allowed, as the lower-case "átutalás" with
// false shows. The closing count of 1 confirms that neither the blank name, the lookup of
// "Készpénz" nor the 21-character name left a row.
TEST_F(RekordTeszt, FizmodKeresVagyLetrehoz)
{
    EXPECT_EQ(FizmodKeresVagyLetrehoz(db, QString(), true), 0);
    const int id = FizmodKeresVagyLetrehoz(db, QStringLiteral("Átutalás"), true);
    EXPECT_GT(id, 0);
    EXPECT_EQ(FizmodKeresVagyLetrehoz(db, QStringLiteral("átutalás"), false), id);
    // Szam would give -1 if the row were missing, so the 0 really is the stored value.
    EXPECT_EQ(Szam(db, QStringLiteral("select esedekesseg from fizmod where id = ?"), {id}), 0);
    EXPECT_EQ(FizmodKeresVagyLetrehoz(db, QStringLiteral("Készpénz"), false), 0);
    EXPECT_EQ(FizmodKeresVagyLetrehoz(db, QString(21, u'x'), true), 0);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("fizmod"), QString()), 1);
}

// ---------------------------------------------------------------------------------------------
// VAT rates

class AfakulcsTeszt : public RekordTeszt {
protected:
    void SetUp() override
    {
        RekordTeszt::SetUp();
        // The rows are picked for the lookup's branches: 18 is logically deleted, 27 is the
        // default, two rates share 0 %, and 0.5 lies below 1, where a value is taken as a
        // fraction.
        Vegrehajt(db,
                  QStringLiteral("insert into afakulcs (rovidnev, hosszunev, kulcs, alapertelmezett, torolt) values "
                                 "('5', '5%', 5, null, null), ('18', '18%', 18, null, 'T'), "
                                 "('27', '27%', 27, 'T', null), ('AAM', 'Alanyi adómentes', 0, null, null), "
                                 "('TAM', 'Tárgyi adómentes', 0, null, null), ('0.5', 'Fél', 0.5, null, null)"));
        otos = Szam(db, QStringLiteral("select id from afakulcs where rovidnev = '5'"));
        huszonhet = Szam(db, QStringLiteral("select id from afakulcs where rovidnev = '27'"));
    }
    // IDs read back after the insert, so the tests do not depend on which numbers the identity
    // column gave.
    int otos = 0;
    int huszonhet = 0;
};

// Values below 1 are read as fractions: 0.27 times 100 is 27, and 0.5 becomes 50, so the stored
// 0.5 % rate cannot be found by value. The text "0,5" with a comma does not equal its short name
// "0.5" either. "0" fits both AAM and TAM, so the value decides nothing, and no rate is named "0".
TEST_F(AfakulcsTeszt, ErtekSzerint)
{
    // Comma and point both work as decimal sign, and blanks around the number are ignored.
    for (const char* s : {"27", "27,0", "27.0", "0.27", "0,27", " 27 "}) {
        const TAfakulcsAdat a = AfakulcsKeresese(db, QString::fromUtf8(s), false);
        EXPECT_EQ(a.Id, huszonhet) << s;
        EXPECT_EQ(a.Kulcs, Decimal(27)) << s;
        EXPECT_EQ(a.RovidNev, QStringLiteral("27")) << s;
        EXPECT_EQ(a.HosszuNev, QStringLiteral("27%")) << s;
        EXPECT_TRUE(a.Alapertelmezett) << s;
    }
    // A deleted rate is found too.
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("18"), false).RovidNev, QStringLiteral("18"));
    // 0.5 is read as 50 %: there is none, and the names do not match either.
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("0,5"), false).Id, 0);
    // Two rates of 0 %: the value is not enough, the names decide.
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("0"), false).Id, 0);
}

// Text that is no number is compared with the short and the long name, without regard to case. A
// NULL in alapertelmezett reads as false, and a blank search gives an empty record with Id 0.
TEST_F(AfakulcsTeszt, NevSzerint)
{
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("aam"), false).HosszuNev, QStringLiteral("Alanyi adómentes"));
    const TAfakulcsAdat t = AfakulcsKeresese(db, QStringLiteral("Tárgyi adómentes"), false);
    EXPECT_EQ(t.RovidNev, QStringLiteral("TAM"));
    EXPECT_EQ(t.Kulcs, Decimal());
    EXPECT_FALSE(t.Alapertelmezett);
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("x' or '1'='1"), false).Id, 0);
    const TAfakulcsAdat ures = AfakulcsKeresese(db, QStringLiteral("  "), false);
    EXPECT_EQ(ures.Id, 0);
    EXPECT_TRUE(ures.RovidNev.isEmpty());
}

TEST_F(AfakulcsTeszt, AzonositoSzerint)
{
    EXPECT_EQ(AfakulcsKeresese(db, QString::number(otos), true).Kulcs, Decimal(5));
    // By id, "0" means the default rate, not a rate of 0 %; the same text searched by value finds
    // nothing.
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("0"), true).Id, huszonhet);
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("9999"), true).Id, 0);
    // Text that is not a number gives Id 0 here, whereas RekordLetezikUnio throws for it.
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("1 or 1=1"), true).Id, 0);
    // Without a default rate "0" gives the first.
    Vegrehajt(db, QStringLiteral("update afakulcs set alapertelmezett = null"));
    EXPECT_EQ(AfakulcsKeresese(db, QStringLiteral("0"), true).Id,
              Szam(db, QStringLiteral("select min(id) from afakulcs")));
}

// ---------------------------------------------------------------------------------------------
// Logo, partners, photos

TEST_F(RekordTeszt, VanLogo)
{
    Vegrehajt(db, QStringLiteral("insert into logo (logokep) values ('\\x01'), ('\\x02')"));
    EXPECT_EQ(VanLogo(db), 0);
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("LOGO megadva"), QStringLiteral("1")));
    EXPECT_EQ(VanLogo(db), Szam(db, QStringLiteral("select max(id) from logo")));
    Vegrehajt(db, QStringLiteral("delete from logo"));
    EXPECT_EQ(VanLogo(db), 0);
}

TEST_F(RekordTeszt, PartnerEUAdoszam)
{
    const int id = Ugyfel(QStringLiteral("A"), QStringLiteral("  HU12345678  "));
    EXPECT_EQ(GetPartnerEUAdoszam(db, id), QStringLiteral("HU12345678"));
    EXPECT_EQ(GetPartnerEUAdoszam(db, 0), QString());
    EXPECT_EQ(GetPartnerEUAdoszam(db, id + 1), QString());
    // Here the partner exists but its tax number is NULL, which reads as empty, just like a
    // missing partner.
    const int nincs = BeszurasAzonositoval(db, QStringLiteral("insert into ugyfel (szlanev) values ('B')"));
    EXPECT_EQ(GetPartnerEUAdoszam(db, nincs), QString());
}

TEST_F(RekordTeszt, TermekFenykep)
{
    QImage kep(8, 6, QImage::Format_RGB32);
    kep.fill(Qt::red);
    QByteArray jpeg;
    // The buffer writes straight into jpeg, so the array holds the encoded picture once save
    // returns and can be bound below.
    QBuffer puffer(&jpeg);
    ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(kep.save(&puffer, "JPG"));
    // Product 1 has a good picture, 2 has bytes that are no JPEG, 3 has a row with a NULL photo,
    // and 4, used below, has no row at all.
    Vegrehajt(db, QStringLiteral("insert into fenykepek (termekid, kep1) values (1, ?), (2, ?), (3, null)"),
              {jpeg, QByteArray("nem kép")});

    QImage betoltott;
    // Stands in for the picture control: it keeps the decoded image in betoltott and answers
    // whether decoding worked. Only the size is compared afterwards, since JPEG does not preserve
    // pixel values exactly.
    const auto betolto = [&](const QByteArray& b) { return betoltott.loadFromData(b, "JPG"); };
    teszt::UzenetFigyelo figyelo;
    EXPECT_TRUE(TermekFenykepBetoltese(db, 1, betolto));
    EXPECT_EQ(betoltott.size(), QSize(8, 6));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // Having no photo is a normal state, not an error: a NULL photo, a missing row and id 0 all
    // answer false without a message.
    EXPECT_FALSE(TermekFenykepBetoltese(db, 3, betolto));
    EXPECT_FALSE(TermekFenykepBetoltese(db, 4, betolto));
    EXPECT_FALSE(TermekFenykepBetoltese(db, 0, betolto));
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // Here a photo is stored but the callback rejects it, so the user is told.
    EXPECT_FALSE(TermekFenykepBetoltese(db, 2, betolto));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Hiba a kép betöltése közben!"));
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));

    // Dropping the table makes the read itself fail, which must give the second message and false
    // instead of an exception. It has to stay at the end, as no photo can be read after it.
    Vegrehajt(db, QStringLiteral("drop table fenykepek"));
    EXPECT_FALSE(TermekFenykepBetoltese(db, 1, betolto));
    EXPECT_EQ(figyelo.uzenetek.size(), 2u);
}

} // namespace
