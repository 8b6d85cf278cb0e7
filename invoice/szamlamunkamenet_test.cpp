/*
 * Checks the invoice session against a real company schema, along with the parsing of id lists and
 * source kinds it depends on. The fixture stores one invoice and the lines of a delivery note,
 * plus neighbouring rows that must stay out of a session. The tests open a session from these,
 * change it through the header and line functions, and read it back from the temporary tables.
 * Every fixture test creates its own session first, since the loading functions need its tables.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/testdb.h"

namespace {

// Takes the number as text, so a value such as 401.1234 does not pass through binary floating
// point on its way to Decimal.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

TEST(IdLista, ParsesOnlyPositiveWholeNumbers)
{
    struct Eset {
        const char* szoveg;
        std::optional<QList<int>> vart;
    };
    // The accepted forms differ in brackets and spaces only. Among the refused ones, "(12,)" has
    // an empty last part, "(0)" is digits but not positive, and "(9999999999)" is longer than the
    // nine digits allowed.
    const Eset esetek[] = {
        {"(12,15)", QList<int>{12, 15}},
        {" ( 7 , 8 ,9 ) ", QList<int>{7, 8, 9}},
        {"12", QList<int>{12}},
        {"", QList<int>{}},
        {"()", QList<int>{}},
        {"(12,15) or 1=1", std::nullopt},
        {"(12;15)", std::nullopt},
        {"(0)", std::nullopt},
        {"(-3)", std::nullopt},
        {"(12,)", std::nullopt},
        {"(1e3)", std::nullopt},
        {"(9999999999)", std::nullopt},
    };
    // The streamed text names the failing case, as all of them share this one line.
    for (const Eset& e : esetek)
        EXPECT_EQ(IdListaErtelmezes(QString::fromLatin1(e.szoveg)), e.vart) << e.szoveg;
    EXPECT_EQ(IdListaSzoveg({12, 15}), QStringLiteral("(12,15)"));
}

TEST(ForrasTipus, OnlyTheFourSourceTables)
{
    // The empty kind counts as valid, and the lower-case name shows that case does not matter.
    for (const char* t : {"", "SZALLITOLEVEL", "dijbekero", "ARAJANLAT", "TELJIGAZOLAS"})
        EXPECT_TRUE(ForrasTipusErvenyes(QString::fromLatin1(t))) << t;
    // ZODODO and UGYFEL are not source kinds, and the last two begin with a valid name but go on
    // after it.
    for (const char* t : {"ZODODO", "UGYFEL", "szallitolevel;drop table zododo", "SZALLITOLEVELTETEL"})
        EXPECT_FALSE(ForrasTipusErvenyes(QString::fromLatin1(t))) << t;
}

// A stored invoice 40 with lines 100 and 101, its split address, and a delivery note 7 with
// lines 5 and 6.
class MunkamenetTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Futtat(QStringLiteral(
            "insert into zododo (id, zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelid, "
            "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, netto, afa, brutto, "
            "fizetendo, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, arfolyam, navstatus, hivatkozasjelzo) "
            "values (40, 'AB2024/00017', 2024, 17, 'Teszt Kft.', 'Budapest', 3, 'Vevő Bt.', 'Pécs', 1, 'Átutalás', "
            "'2024-03-01', '2024-03-02', '2024-03-09', 1000, 270, 1270, 1270, '2222', 1, 2, 'HUF', 1, 2, null)"));
        for (int id : {100, 101})
            Futtat(QStringLiteral("insert into zododotetel (id, fejid, termeknev, mee, mennyiseg, netto, afa, brutto, "
                                  "afakod, navcaseid) values (?, 40, ?, 'db', 1.5, 500, 135, 635, 1, ?)"),
                   {id, QStringLiteral("Tétel %1").arg(id), id == 101 ? QVariant(4) : QVariant()});
        // A line of another invoice, 41, which the fejid condition has to leave out.
        Futtat(QStringLiteral("insert into zododotetel (id, fejid, termeknev, mee, mennyiseg, afakod) "
                              "values (200, 41, 'Másik számla', 'db', 1, 1)"));
        // Both rows have fejid 40 and differ in fejtipus; only the 'S' row belongs to the invoice.
        Futtat(QStringLiteral(
            "insert into cimbontas (fejid, fejtipus, kprofilid, vevo_varos) values (40, 'S', 2, 'Pécs'), "
            "(40, 'Z', 0, 'Más')"));
        // Lines alone are enough here, because a source session does not read the header of the
        // delivery note.
        for (int id : {5, 6})
            Futtat(QStringLiteral("insert into szallitoleveltetel (id, fejid, termeknev, mee, mennyiseg, afakod, "
                                  "kedvezmeny) values (?, 7, ?, 'kg', 2, 1, 10)"),
                   {id, QStringLiteral("Szállított %1").arg(id)});
    }
    // A failing ASSERT returns only from this helper, not from its caller, so the remaining
    // statements still run; the SQL text in the message shows which one failed.
    void Futtat(const QString& sql, const QVariantList& ertekek = {})
    {
        ASSERT_NO_THROW(LekerdezesFuttatas(db, sql, ertekek)) << sql.toStdString();
    }

    // Declared before db, so it is destroyed after it: the connection handle is released before
    // the database object goes.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(MunkamenetTeszt, AStoredInvoiceIsCopiedWithItsIdsAndNewLinesFollowThem)
{
    ASSERT_TRUE(SzamlaMunkamenetLetrehozasa(db, 40));
    const auto fej = SzamlaFejBetoltese(db);
    ASSERT_TRUE(fej);
    EXPECT_EQ(fej->Id, 40);
    EXPECT_EQ(fej->ZododoSzam, QStringLiteral("AB2024/00017"));
    EXPECT_EQ(fej->UgyfelNev, QStringLiteral("Vevő Bt."));
    EXPECT_EQ(fej->Kelt, QDate(2024, 3, 1));
    EXPECT_EQ(fej->Esedekesseg, QDate(2024, 3, 9));
    // The fixture gives no kiegyenlites, so this reads a NULL date back as an invalid QDate.
    EXPECT_FALSE(fej->Kiegyenlites.isValid());
    EXPECT_EQ(fej->Brutto, P("1270"));
    EXPECT_EQ(fej->NavStatus, 2);
    EXPECT_EQ(fej->NyelvMasod, 2);
    // A NULL text comes back as an empty one, not as a separate state.
    EXPECT_TRUE(fej->HivatkozasJelzo.isEmpty());

    const auto tetelek = TetelekBetoltese(db, TempSzamlaTetel);
    ASSERT_EQ(tetelek.size(), 2);
    EXPECT_EQ(tetelek[0].Id, 100);
    EXPECT_EQ(tetelek[1].Id, 101);
    EXPECT_EQ(tetelek[0].Mennyiseg, P("1.5"));
    // NULL has to stay an unset value here; reading it as 0 would make it look like a case id.
    EXPECT_FALSE(tetelek[0].NavCaseId);
    EXPECT_EQ(tetelek[1].NavCaseId, 4);

    // The copy still carries Id 100, so the insert must take its id from the identity instead.
    // That was set to continue after 101, the highest copied id.
    TBizonylatTetel uj = tetelek[0];
    uj.TermekNev = QStringLiteral("Új");
    const int ujId = TetelBeszurasa(db, TempSzamlaTetel, uj);
    EXPECT_GT(ujId, 101);
    // One row and not two: the 'Z' address with the same fejid was left behind.
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("fejid"), QStringLiteral("tempszamlacimbontas"), {}), 1);

    // The stored rows stay as they were.
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("zododotetel"), QStringLiteral("fejid=40")), 2);
}

TEST_F(MunkamenetTeszt, AVanishedInvoiceGivesAnEmptySession)
{
    // The tables exist even though the invoice was not found, which is why the two loads below
    // answer empty instead of throwing.
    EXPECT_FALSE(SzamlaMunkamenetLetrehozasa(db, 999));
    EXPECT_FALSE(SzamlaFejBetoltese(db));
    EXPECT_TRUE(TetelekBetoltese(db, TempSzamlaTetel).isEmpty());
}

TEST_F(MunkamenetTeszt, TheHeaderIsWrittenAsTheSessionsOneRow)
{
    ASSERT_FALSE(SzamlaMunkamenetLetrehozasa(db, 0));
    // Fields not set below keep their defaults, so the full comparison after loading also covers
    // empty texts stored as NULL and the unset dates and status.
    TSzamlaFej fej;
    fej.ZododoSzam = QStringLiteral("FELRE-ABC1234");
    fej.KiallitoNev = QStringLiteral("Teszt Kft.");
    fej.UgyfelNev = QStringLiteral("Árvíztűrő Kft.");
    fej.FizmodNyomt = QStringLiteral("Készpénz");
    fej.Kelt = fej.Teljesites = fej.Esedekesseg = QDate(2026, 12, 19);
    fej.TizedesBeallitasok = QStringLiteral("2002");
    fej.Devizanem = QStringLiteral("EUR");
    fej.Arfolyam = P("401.1234");
    fej.Netto = P("10.40");
    // Id is 0, so this adds the row and writes the new id back into fej; the comparison below
    // includes that id.
    SzamlaFejMentese(db, fej);
    ASSERT_GT(fej.Id, 0);
    auto vissza = SzamlaFejBetoltese(db);
    ASSERT_TRUE(vissza);
    EXPECT_EQ(*vissza, fej);

    fej.UgyfelNev = QStringLiteral("Másik");
    fej.NavStatus = 1;
    // The id is now known, so this save takes the update path. NavStatus goes from unset to 1, and
    // the row count below shows that no second header appeared.
    SzamlaFejMentese(db, fej);
    vissza = SzamlaFejBetoltese(db);
    EXPECT_EQ(*vissza, fej);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("tempszamla"), {}), 1);
}

TEST_F(MunkamenetTeszt, ASourceSessionTakesTheLinesOfTheListedDocumentsOnly)
{
    // Document 8 has no lines and adds nothing, without an error; the two lines found both belong
    // to 7.
    ForrasMunkamenetLetrehozasa(db, ForrasSzallitolevel, {7, 8});
    const auto tetelek = TetelekBetoltese(db, TempSzamlaTetel);
    ASSERT_EQ(tetelek.size(), 2);
    EXPECT_EQ(tetelek[0].TermekNev, QStringLiteral("Szállított 5"));
    EXPECT_EQ(tetelek[1].Kedvezmeny, P("10"));
    EXPECT_FALSE(SzamlaFejBetoltese(db));
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("fejid"), QStringLiteral("tempszamlacimbontas"), {}), 0);
    // ZODODO is an existing table with a line table of its own, yet it is refused because it is
    // not a source kind.
    EXPECT_THROW(ForrasMunkamenetLetrehozasa(db, QStringLiteral("ZODODO"), {40}), AdatbazisHiba);
}

TEST_F(MunkamenetTeszt, LineEditsAndTheTableList)
{
    ASSERT_TRUE(SzamlaMunkamenetLetrehozasa(db, 40));
    auto t = *TetelBetoltese(db, TempSzamlaTetel, 100);
    // Four decimals and a null text must both survive the write, since the line read back is
    // compared as a whole.
    t.Netto = P("123.4567");
    t.Megjegyzes = QString();
    EXPECT_TRUE(TetelModositasa(db, TempSzamlaTetel, t));
    EXPECT_EQ(*TetelBetoltese(db, TempSzamlaTetel, 100), t);
    EXPECT_TRUE(TetelTorlese(db, TempSzamlaTetel, 100));
    // Deleting the same line again finds no row and answers false rather than throwing.
    EXPECT_FALSE(TetelTorlese(db, TempSzamlaTetel, 100));
    EXPECT_FALSE(TetelBetoltese(db, TempSzamlaTetel, 100));
    // A stored table's name is refused, so the line functions cannot be pointed at the stored
    // lines by mistake.
    EXPECT_THROW(TetelekBetoltese(db, QStringLiteral("zododotetel")), AdatbazisHiba);
    EXPECT_EQ(TetelTablaSqlNev(TempSzallitolevelTetel), QStringLiteral("tempszallitoleveltetel"));

    SzamlaMunkamenetTorlese(db);
    // After the drop the load throws, unlike the empty answer a session without lines gives.
    EXPECT_THROW(TetelekBetoltese(db, TempSzamlaTetel), AdatbazisHiba);
}

} // namespace
