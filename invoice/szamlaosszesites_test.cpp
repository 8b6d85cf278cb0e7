/*
 * Tests the totals, line order, line actions, row colours, grid columns and editor parameters of
 * an invoice edit session against a database. The fixture creates the company tables and an empty
 * session whose lines sit in tempszamlatetel, while the state object a holds the header. A test
 * inserts lines, calls the invoice function in question, then reads the table back or looks at the
 * header buffer that the call updated. The settings behind Main() outlive a single test, so the
 * fixture saves them first and puts them back at the end.
 */
#include "invoice/szamlaosszesites.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Parses amounts from text, so that a value such as 10.40 is compared as a decimal and does not
// pass through binary floating point.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// These ids must match the fizmod rows that SetUp inserts: row 1 has kp = 'T', which makes it the
// cash method, and row 2 has null there.
constexpr int Keszpenz = 1;
constexpr int Atutalas = 2;

// An empty edit session over a company database with three currencies (HUF and a two-decimal
// currency "XTS" without total decimals, EUR with two) and a cash and a transfer payment method.
class OsszesitesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy is taken before the first change. TearDown runs even when an assertion in SetUp
        // fails, and it would otherwise write back a default object.
        m_mentett = Main();
        Main().MennyisegTizedes = 2;
        Main().ForintTizedes = 0;
        // White means that the current row gets no colour of its own; the row colour test relies
        // on this value.
        Main().SzinAktualisSor = 0xFFFFFF;
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The last number is the count of decimals in the totals. With 0 the sums of HUF and XTS
        // round to whole units, with 2 a EUR sum such as 79.19 keeps its cents.
        Futtat(QStringLiteral("insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg) values "
                              "('HUF', 2, 0, 0), ('XTS', 2, 2, 0), ('EUR', 2, 2, 2)"));
        Futtat(QStringLiteral("insert into fizmod (id, megnevezes, kp) values (1, 'Készpénz', 'T'), "
                              "(2, 'Átutalás', null)"));
        SzamlaMunkamenetLetrehozasa(db, 0);
        // With a transfer the payable amount equals the gross, so tests that are not about cash
        // rounding are not affected by it.
        a.Fej.Devizanem = QStringLiteral("HUF");
        a.Fej.FizmodKod = Atutalas;
    }
    void TearDown() override { Main() = m_mentett; }

    // A failed assertion here returns only from this helper, not from the calling test, so the
    // test goes on. The SQL text is added to the failure message to show which statement it was.
    void Futtat(const QString& sql, const QVariantList& ertekek = {})
    {
        ASSERT_NO_THROW(LekerdezesFuttatas(db, sql, ertekek)) << sql.toStdString();
    }
    // Inserts one line and returns its new id. The net and VAT are the amounts of the whole line:
    // the quantity is stored beside them and multiplies nothing. The gross is derived here, so a
    // test cannot insert a line whose parts disagree.
    int Tetel(const char* nev, const char* netto, const char* afa = "0", const char* mee = "db",
              const char* mennyiseg = "1", int fejId = 0)
    {
        TBizonylatTetel t;
        t.FejId = fejId;
        t.TermekNev = QString::fromUtf8(nev);
        t.Mee = QString::fromUtf8(mee);
        t.Mennyiseg = P(mennyiseg);
        t.Netto = P(netto);
        t.Afa = P(afa);
        t.Brutto = t.Netto + t.Afa;
        // The VAT rate with this id is inserted only by the grid row test; the other tests add no
        // rate row for it.
        t.AfaKod = 1;
        return TetelBeszurasa(db, TempSzamlaTetel, t);
    }
    // Tells whether a rebuild left its helper table behind. to_regclass gives null for a table
    // that does not exist, where a plain select would raise an error and break the transaction.
    bool SorrendTablaMaradt()
    {
        QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select to_regclass('pg_temp.tempszamlatetelsorrend')"));
        return q.next() && !q.value(0).isNull();
    }
    // Ids in loading order, which the tests take as the order of the lines.
    QList<int> Idk()
    {
        QList<int> l;
        for (const TBizonylatTetel& t : TetelekBetoltese(db, TempSzamlaTetel))
            l << t.Id;
        return l;
    }
    // Names survive a rebuild while ids do not, so the order after a rebuild is checked by name.
    QStringList Nevek()
    {
        QStringList l;
        for (const TBizonylatTetel& t : TetelekBetoltese(db, TempSzamlaTetel))
            l << t.TermekNev;
        return l;
    }

    // Declared before db, so it is constructed first and destroyed last: the connection handle is
    // gone before the database object that supplied it.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    // Most calls take this state and some write to it: the totals go to its Fej, and a moved line
    // becomes its AktualisSorId.
    TSzamlaAllapot a;
    MainAllapot m_mentett;
};

// Lines are summed unrounded and only the sums are rounded: 10.40 + 10.40 = 20.80 gives 21, while
// rounding each line first would give 20. The gross is then added up from the rounded net and VAT,
// and the payable amount is derived from the gross.
TEST_F(OsszesitesTeszt, TotalsAreRoundedAfterSummingAndThePayableFollowsCurrencyAndPayment)
{
    struct Eset {
        const char* leiras;
        const char* deviza;
        int fizmod;
        std::vector<std::pair<const char*, const char*>> tetelek; // net, VAT
        const char* netto;
        const char* afa;
        const char* brutto;
        const char* fizetendo;
    };
    // Cash in forint rounds to the nearest multiple of five: 1002 goes down to 1000, 1003 up to
    // 1005, 1008 up to 1010. Negative amounts mirror this, so -1003 becomes -1005. Transfers and
    // cash in EUR pay the gross unchanged.
    const Eset esetek[] = {
        {"two lines of 10.40, no total decimals",
         "XTS",
         Atutalas,
         {{"10.40", "0"}, {"10.40", "0"}},
         "21",
         "0",
         "21",
         "21"},
        // Rounded parts: 20.6 -> 21 and 0.6 -> 1 give 22, the unrounded 21.2 would give 21.
        {"gross from the rounded parts",
         "XTS",
         Atutalas,
         {{"10.30", "0.30"}, {"10.30", "0.30"}},
         "21",
         "1",
         "22",
         "22"},
        {"cash 1002", "HUF", Keszpenz, {{"1002", "0"}}, "1002", "0", "1002", "1000"},
        {"cash 1003", "HUF", Keszpenz, {{"1000", "3"}}, "1000", "3", "1003", "1005"},
        {"cash 1008", "HUF", Keszpenz, {{"1008", "0"}}, "1008", "0", "1008", "1010"},
        {"cash -1003", "HUF", Keszpenz, {{"-1003", "0"}}, "-1003", "0", "-1003", "-1005"},
        {"transfer 1002", "HUF", Atutalas, {{"1002", "0"}}, "1002", "0", "1002", "1002"},
        {"transfer 1003", "HUF", Atutalas, {{"1003", "0"}}, "1003", "0", "1003", "1003"},
        {"transfer 1008", "HUF", Atutalas, {{"1008", "0"}}, "1008", "0", "1008", "1008"},
        {"forint in any case", "huf", Keszpenz, {{"1003", "0"}}, "1003", "0", "1003", "1005"},
        {"EUR in cash pays the gross", "EUR", Keszpenz, {{"79.19", "21.38"}}, "79.19", "21.38", "100.57", "100.57"},
        {"no lines", "HUF", Keszpenz, {}, "0", "0", "0", "0"},
    };
    for (const Eset& e : esetek) {
        // The cases share one session, so lines left from the previous case would be added to the
        // next sum.
        Futtat(QStringLiteral("delete from tempszamlatetel"));
        for (const auto& [netto, afa] : e.tetelek)
            Tetel("Áru", netto, afa);
        a.Fej.Devizanem = QString::fromLatin1(e.deviza);
        a.Fej.FizmodKod = e.fizmod;
        // The call returns the totals and also writes them to a.Fej, hence the two sets of checks
        // below.
        const TSzamlaOsszesen o = CalcOsszesen(db, a);
        EXPECT_TRUE(o.Szamolt) << e.leiras;
        EXPECT_EQ(o.Netto, P(e.netto)) << e.leiras;
        EXPECT_EQ(o.Afa, P(e.afa)) << e.leiras;
        EXPECT_EQ(o.Brutto, P(e.brutto)) << e.leiras;
        EXPECT_EQ(o.Fizetendo, P(e.fizetendo)) << e.leiras;
        // The header buffer that the save writes carries the same amounts.
        EXPECT_EQ(a.Fej.Netto, o.Netto) << e.leiras;
        EXPECT_EQ(a.Fej.Afa, o.Afa) << e.leiras;
        EXPECT_EQ(a.Fej.Brutto, o.Brutto) << e.leiras;
        EXPECT_EQ(a.Fej.Fizetendo, o.Fizetendo) << e.leiras;
    }
}

TEST_F(OsszesitesTeszt, TheFooterShowsQuantityAndUnitOnlyForOneUnit)
{
    // Without lines the name and quantity footers are empty, but the money footer still shows a
    // zero with its currency.
    const TSzamlaOsszesen ures = CalcOsszesen(db, a);
    EXPECT_EQ(ures.NevLablec, QString());
    EXPECT_EQ(ures.MennyisegLablec, QString());
    EXPECT_EQ(ures.NettoLablec, QStringLiteral("0 HUF"));

    // The net is 1000.4 + 500 = 1500.4, rounded to 1500; with the VAT of 405 the gross is 1905.
    // The quantity 1501.5 is shown with the two decimals set in MennyisegTizedes.
    Tetel("Csavar", "1000.4", "270", "db", "1500.5");
    // "DB " differs from "db" in case and in a trailing space, and must still count as the same
    // unit.
    Tetel("Anyacsavar", "500", "135", "DB ", "1");
    TSzamlaOsszesen o = CalcOsszesen(db, a);
    EXPECT_EQ(o.TetelSzam, 2);
    EXPECT_EQ(o.NevLablec, QStringLiteral("Összesen 2 tétel"));
    EXPECT_EQ(o.Mennyiseg, P("1501.5"));
    EXPECT_EQ(o.MennyisegLablec, QStringLiteral("1 501,50"));
    // Either spelling of the unit may be shown, so case is ignored here.
    EXPECT_EQ(o.MeeLablec.toLower(), QStringLiteral("db"));
    EXPECT_EQ(o.NettoLablec, QStringLiteral("1 500 HUF"));
    EXPECT_EQ(o.AfaLablec, QStringLiteral("405 HUF"));
    EXPECT_EQ(o.BruttoLablec, QStringLiteral("1 905 HUF"));

    // Pieces and hours cannot be added, so a second unit empties the quantity and unit footers.
    // The money goes on: 9500.4 rounds to 9500, and with the VAT of 2565 the gross is 12065.
    Tetel("Szerelés", "8000", "2160", "óra", "2");
    o = CalcOsszesen(db, a);
    EXPECT_EQ(o.NevLablec, QStringLiteral("Összesen 3 tétel"));
    EXPECT_EQ(o.MennyisegLablec, QString());
    EXPECT_EQ(o.MeeLablec, QString());
    EXPECT_EQ(o.Mee, QString());
    EXPECT_EQ(o.BruttoLablec, QStringLiteral("12 065 HUF"));
}

// With OsszesitesTiltva set, CalcOsszesen hands back the header's amounts and changes nothing, and
// Szamolt is false to tell this from a real calculation.
TEST_F(OsszesitesTeszt, WhileLoadingTheHeaderTotalsStayAsTheyAre)
{
    Tetel("Áru", "500", "135");
    // The line's 500 differs from the header's 1000 on purpose: a calculation that ran in spite of
    // the flag would show up.
    a.Fej.Netto = P("1000");
    a.Fej.Fizetendo = P("1270");
    a.OsszesitesTiltva = true;
    const TSzamlaOsszesen o = CalcOsszesen(db, a);
    EXPECT_FALSE(o.Szamolt);
    EXPECT_EQ(o.Netto, P("1000"));
    EXPECT_EQ(a.Fej.Netto, P("1000"));
    EXPECT_EQ(a.Fej.Fizetendo, P("1270"));
    // The same call sums the lines again once the flag is cleared.
    a.OsszesitesTiltva = false;
    EXPECT_EQ(CalcOsszesen(db, a).Netto, P("500"));
}

// The lines of documents 8 and 7 are inserted alternately. Sorting by document and then by line id
// brings both lines of 7 to the front and keeps the insertion order within each document.
TEST_F(OsszesitesTeszt, RebuildingByDocumentAndLineOrderGivesNewIdsAndNoHeader)
{
    Tetel("B2", "1", "0", "db", "1", 8);
    Tetel("A1", "1", "0", "db", "1", 7);
    Tetel("B3", "1", "0", "db", "0", 8);
    Tetel("A2", "1", "0", "db", "1", 7);
    const QList<int> elotte = Idk();
    // The last argument says whether lines with zero quantity are dropped; false keeps them, so B3
    // must still be there.
    TablaTetelSorrendAllitas(db, TetelRendezes::FejIdId, false);
    EXPECT_EQ(Nevek(), (QStringList{u"A1"_s, u"A2"_s, u"B2"_s, u"B3"_s}));
    const auto tetelek = TetelekBetoltese(db, TempSzamlaTetel);
    for (const TBizonylatTetel& t : tetelek) {
        EXPECT_EQ(t.FejId, 0);
        // The last old id is the highest one, so a greater id proves that the row was inserted
        // anew and not updated in place.
        EXPECT_GT(t.Id, elotte.back());
    }
    EXPECT_EQ(tetelek[3].Mennyiseg, Decimal());
    EXPECT_FALSE(SorrendTablaMaradt());
}

// Case does not decide the order: "ablak" precedes "Alma" because b comes before l. Only a
// quantity of exactly zero is dropped, so the line with -1 stays.
TEST_F(OsszesitesTeszt, RebuildingByNameSortsHungarianAndDropsZeroQuantities)
{
    Tetel("Csiga", "1");
    Tetel("Cukor", "2");
    Tetel("Üres sor", "0", "0", "db", "0");
    Tetel("ablak", "3");
    Tetel("Alma", "4", "0", "db", "-1");
    TablaTetelSorrendAllitas(db, TetelRendezes::TermekNev, true);
    // "cs" is a letter of its own after "c".
    EXPECT_EQ(Nevek(), (QStringList{u"ablak"_s, u"Alma"_s, u"Cukor"_s, u"Csiga"_s}));

    // A second rebuild works on what the first one left: the dropped line does not return, even
    // though zero quantities are now kept.
    TablaTetelSorrendAllitas(db, TetelRendezes::TermekNev, false);
    EXPECT_EQ(Nevek().size(), 4);
}

TEST_F(OsszesitesTeszt, AFailedRebuildLeavesTheLinesAsTheyWere)
{
    // The document ids must not be 0, because the check constraint added below is also applied to
    // the rows already in the table.
    Tetel("Második", "1", "0", "db", "1", 3);
    Tetel("Első", "2", "0", "db", "0", 4);
    const auto elotte = TetelekBetoltese(db, TempSzamlaTetel);
    // Rows written back with FEJID 0 are refused, after the old rows were deleted.
    Futtat(QStringLiteral("alter table tempszamlatetel add constraint nincsnulla check (fejid <> 0)"));
    EXPECT_THROW(TablaTetelSorrendAllitas(db, TetelRendezes::TermekNev, true), AdatbazisHiba);
    // Whole lines are compared, ids included, so this passes only if the deletion was undone;
    // inserting the same lines again would give other ids.
    EXPECT_EQ(TetelekBetoltese(db, TempSzamlaTetel), elotte);
    EXPECT_FALSE(SorrendTablaMaradt());

    // Inside the caller's unit of work the rebuild goes back with it.
    Futtat(QStringLiteral("alter table tempszamlatetel drop constraint nincsnulla"));
    {
        // The guard leaves its block without a commit, so the rebuild made inside it must be
        // undone. The order is visible within the transaction and gone after it.
        AdatbazisTranzakcio tr(db);
        TablaTetelSorrendAllitasTranzakcioban(db, TetelRendezes::TermekNev, true);
        EXPECT_EQ(Nevek(), QStringList{u"Második"_s});
    }
    EXPECT_EQ(TetelekBetoltese(db, TempSzamlaTetel), elotte);
}

// A move returns the line's new id, or 0 when nothing was moved. Callers must go on with the
// returned id, since the old one no longer belongs to the line.
TEST_F(OsszesitesTeszt, MovingALineGivesItANewIdAtItsNewPlace)
{
    const int elso = Tetel("Első", "100");
    const int masodik = Tetel("Második", "200");
    const int harmadik = Tetel("Harmadik", "300");

    // The first line cannot go up, the last cannot go down and id 999 does not exist. All three
    // return 0 and leave the ids as they were.
    EXPECT_EQ(BizonylatTetelSorrendAllitas(db, a, elso, TetelIrany::Fel), 0);
    EXPECT_EQ(BizonylatTetelSorrendAllitas(db, a, harmadik, TetelIrany::Le), 0);
    EXPECT_EQ(BizonylatTetelSorrendAllitas(db, a, 999, TetelIrany::Fel), 0);
    EXPECT_EQ(Idk(), (QList<int>{elso, masodik, harmadik}));

    const int uj = BizonylatTetelSorrendAllitas(db, a, masodik, TetelIrany::Fel);
    EXPECT_GT(uj, harmadik);
    EXPECT_EQ(Nevek(), (QStringList{u"Második"_s, u"Első"_s, u"Harmadik"_s}));
    EXPECT_EQ(Idk().front(), uj);
    // The current row follows the moved line to its new id, and the totals are calculated again:
    // 100 + 200 + 300 = 600.
    EXPECT_EQ(a.AktualisSorId, uj);
    EXPECT_EQ(a.Fej.Netto, P("600"));

    // Ids are read again here because the move before gave out new ones. The second entry is now
    // "Első", which goes to the end.
    const QList<int> elotte = Idk();
    const int le = BizonylatTetelSorrendAllitas(db, a, elotte[1], TetelIrany::Le);
    EXPECT_GT(le, elotte.back());
    EXPECT_EQ(Nevek(), (QStringList{u"Második"_s, u"Harmadik"_s, u"Első"_s}));
    EXPECT_EQ(Idk().back(), le);

    // A single line has nowhere to go.
    Futtat(QStringLiteral("delete from tempszamlatetel where termeknev <> 'Első'"));
    EXPECT_EQ(BizonylatTetelSorrendAllitas(db, a, le, TetelIrany::Fel), 0);
}

// By position alone the second line could move up. In the cancelling and modifying modes with a
// history line present, the call returns 0 and keeps both ids.
TEST_F(OsszesitesTeszt, InvoicesWithHistoryLinesDoNotReorder)
{
    const int elso = Tetel("Első", "-100");
    const int masodik = Tetel("Második", "100");
    a.UtolsoElozmenyTetelId = elso;
    for (KiallitasMod m : {KiallitasMod::Storno, KiallitasMod::Modosito}) {
        a.Nyitas.Mod = m;
        EXPECT_EQ(BizonylatTetelSorrendAllitas(db, a, masodik, TetelIrany::Fel), 0);
        EXPECT_EQ(Idk(), (QList<int>{elso, masodik}));
    }
}

// The functions that open the editor must agree with the flags of TetelMuveletek: where a flag is
// false, the matching call gives no value.
TEST_F(OsszesitesTeszt, TheLineActionsOfEachMode)
{
    struct Eset {
        KiallitasMod mod;
        TTetelMuveletek vart;
    };
    // The flags are filled by position, so a field added or moved in TTetelMuveletek changes the
    // meaning of these rows.
    const Eset esetek[] = {
        {KiallitasMod::Uj, {true, true, true, true, true, true, true}},
        {KiallitasMod::Beszamitas, {true, true, true, true, true, true, true}},
        {KiallitasMod::Modosito, {true, true, true, true, false, false, false}},
        {KiallitasMod::Storno, {false, false, false, false, false, false, false}},
    };
    // Copy and modify need an existing line; with one in the table, a missing value can only come
    // from the mode.
    const int id = Tetel("Áru", "100");
    for (const Eset& e : esetek) {
        a.Nyitas.Mod = e.mod;
        EXPECT_EQ(TetelMuveletek(a), e.vart) << int(e.mod);
        EXPECT_EQ(TetelHivasUj(a).has_value(), e.vart.UjTetel) << int(e.mod);
        EXPECT_EQ(TetelHivasMasolas(a, id).has_value(), e.vart.Masolas) << int(e.mod);
        EXPECT_EQ(TetelHivasModositas(db, a, id).has_value(), e.vart.Modositas) << int(e.mod);
    }
}

// The three values of TTetelHivas are: open for a new line, id of the line to copy, id of the line
// to modify. An id of 0 means none.
TEST_F(OsszesitesTeszt, NewCopyAndModifyOpenTheEditorAsTheyShould)
{
    // Collects the messages raised during the test, so that the last check can prove that a
    // missing line is refused silently.
    teszt::UzenetFigyelo figyelo;
    // With no lines "Módosítás" starts a new line.
    EXPECT_EQ(TetelHivasModositas(db, a, 0), (TTetelHivas{true, 0, 0}));
    const int id = Tetel("Áru", "100");
    EXPECT_EQ(TetelHivasUj(a), (TTetelHivas{true, 0, 0}));
    EXPECT_EQ(TetelHivasMasolas(a, id), (TTetelHivas{true, id, 0}));
    EXPECT_FALSE(TetelHivasMasolas(a, 0));
    EXPECT_EQ(TetelHivasModositas(db, a, id), (TTetelHivas{false, 0, id}));
    // No line has this id, so there is nothing to open. Unlike a locked line, this gives no
    // warning.
    EXPECT_FALSE(TetelHivasModositas(db, a, id + 1));
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// A modifying invoice: the negated line of the base invoice, then its positive copy.
TEST_F(OsszesitesTeszt, HistoryLinesRefuseModifyAndDeleteTheCopiesBehaveAsUsual)
{
    const int negalt = Tetel("Régi áru", "-1000", "-270", "db", "-1");
    const int masolat = Tetel("Régi áru", "1000", "270");
    a.Nyitas.Mod = KiallitasMod::Modosito;
    // Lines are locked up to and including this id. The negated line has exactly this id and is
    // locked, the copy inserted after it has a higher one and is free, and 0 stands for no line.
    a.UtolsoElozmenyTetelId = negalt;
    a.ElozmenyTetelSzam = 1;
    EXPECT_TRUE(TetelZarolt(a, negalt));
    EXPECT_FALSE(TetelZarolt(a, masolat));
    EXPECT_FALSE(TetelZarolt(a, 0));

    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_FALSE(TetelHivasModositas(db, a, negalt));
        EXPECT_FALSE(TetelTorlesMuvelet(db, a, negalt));
        // Each refusal gives one warning, and deletion does not reach its question. The assertion
        // also guards the indexing below.
        ASSERT_EQ(figyelo.uzenetek.size(), 2u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Számla előzmények miatt ez a tétel nem módosítható!"));
        EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("Számla előzmények miatt ez a tétel nem törölhető!"));
    }
    EXPECT_EQ(Idk(), (QList<int>{negalt, masolat}));

    EXPECT_EQ(TetelHivasModositas(db, a, masolat), (TTetelHivas{false, 0, masolat}));
    // This one answers yes to the question, so the copy is really deleted.
    teszt::UzenetFigyelo igen(true);
    EXPECT_TRUE(TetelTorlesMuvelet(db, a, masolat));
    EXPECT_EQ(Idk(), (QList<int>{negalt}));
    // Deleting recalculates the totals, which leaves the negated line alone.
    EXPECT_EQ(a.Fej.Netto, P("-1000"));
}

TEST_F(OsszesitesTeszt, DeletingAsksFirstAndNoKeepsTheLine)
{
    const int id = Tetel("Fúrógép", "100");
    Tetel("Fúrószár", "20");
    {
        // Answers no; the line must stay and the call must return false.
        teszt::UzenetFigyelo nem(false);
        EXPECT_FALSE(TetelTorlesMuvelet(db, a, id));
        ASSERT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(nem.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Törlés (Fúrógép)"));
        EXPECT_EQ(nem.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?"));
        // No is the default answer, so confirming by accident does not delete.
        EXPECT_EQ(nem.uzenetek[0].alap, AlapValasz::Nem);
    }
    EXPECT_EQ(Idk().size(), 2);
    teszt::UzenetFigyelo igen(true);
    EXPECT_TRUE(TetelTorlesMuvelet(db, a, id));
    EXPECT_EQ(Nevek(), QStringList{u"Fúrószár"_s});
    EXPECT_EQ(a.Fej.Netto, P("20"));
    // A line that is gone is not asked about.
    EXPECT_FALSE(TetelTorlesMuvelet(db, a, id));
    EXPECT_EQ(igen.uzenetek.size(), 1u);
}

// Selection comes first, then the current row's colour, then the grey of locked lines; a row that
// fits none keeps the default. Row 5 is both current and locked, so it shows each step of this
// order.
TEST_F(OsszesitesTeszt, RowColoursByPriority)
{
    a.UtolsoElozmenyTetelId = 10;
    a.AktualisSorId = 5;
    constexpr TColor sarga = 0x80FFFF;
    struct Eset {
        TColor aktualisSzin;
        int sor;
        bool kijelolt;
        TTetelSorSzin vart;
    };
    // In the third case white switches the current row's colour off, and row 5 falls through to
    // grey. Row 7 is locked because it is not above 10; row 11 is past the limit, and 0 is no line
    // at all.
    const Eset esetek[] = {
        {sarga, 5, true, {TetelSorSzinezes::Kijelolt, 0, 0}},
        {sarga, 5, false, {TetelSorSzinezes::AktualisSor, sarga, 0x000000}},
        {0xFFFFFF, 5, false, {TetelSorSzinezes::Zarolt, 0xC0C0C0, 0x000000}},
        {sarga, 7, false, {TetelSorSzinezes::Zarolt, 0xC0C0C0, 0x000000}},
        {sarga, 11, false, {}},
        {sarga, 0, false, {}},
    };
    for (const Eset& e : esetek) {
        Main().SzinAktualisSor = e.aktualisSzin;
        EXPECT_EQ(TetelSorSzine(a, e.sor, e.kijelolt), e.vart) << e.sor;
    }
    Main().SzinAktualisSor = sarga;
    // With a colour set, changing the row returns true and stores the new id; with white it
    // returns false.
    EXPECT_TRUE(TetelSorValtas(a, 11));
    EXPECT_EQ(a.AktualisSorId, 11);
    Main().SzinAktualisSor = 0xFFFFFF;
    EXPECT_FALSE(TetelSorValtas(a, 12));
}

TEST_F(OsszesitesTeszt, GridRowsCarryTheVatRateShortName)
{
    Futtat(QStringLiteral("insert into afakulcs (id, rovidnev, hosszunev, kulcs) values (1, '27', '27 %', 27)"));
    const int elso = Tetel("Első", "100");
    const int masodik = Tetel("Második", "100");
    // No rate has id 77. The line must still be listed, with an empty rate name, and not disappear
    // from the grid.
    Futtat(QStringLiteral("update tempszamlatetel set afakod = 77 where id = ?"), {masodik});
    const QList<TTetelRacsSor> sorok = TetelRacsSorok(db);
    ASSERT_EQ(sorok.size(), 2);
    EXPECT_EQ(sorok[0].Tetel.Id, elso);
    EXPECT_EQ(sorok[0].AfaKulcs, QStringLiteral("27"));
    EXPECT_EQ(sorok[1].Tetel.Id, masodik);
    EXPECT_EQ(sorok[1].AfaKulcs, QString());
}

TEST_F(OsszesitesTeszt, GridColumnsFollowTheCompanySettings)
{
    // Loads the columns at each call, so the second use sees the settings changed in between.
    // Field names are put in upper case to make the comparison independent of their spelling.
    const auto lathatok = [&] {
        QStringList l;
        for (const TTetelOszlop& o : TetelRacsOszlopok(db)) {
            if (o.Lathato)
                l << o.Mezo.toUpper() + u'|' + o.Felirat;
        }
        return l;
    };
    EXPECT_EQ(lathatok(), (QStringList{u"TERMEKNEV|Szolgáltatás/cikk megnevezés"_s, u"MENNYISEG|Mennyiség"_s,
                                       u"MEE|Mee."_s, u"KEDVEZMENY|Kedv."_s, u"EGYSEGARNETTO|Egységár"_s,
                                       u"AFAKULCS|ÁFA%"_s, u"NETTO|Nettó"_s, u"AFA|ÁFA"_s, u"BRUTTO|Bruttó"_s}));
    // The gross price setting swaps the net unit price column for the gross one, while the other
    // two settings each add a column.
    for (const char* kulcs : {"Bruttóár használat", "VTSZ rögzítése", "Termékkód rögzítése"})
        ASSERT_TRUE(SetBeallitas(db, QString::fromUtf8(kulcs), QStringLiteral("1")));
    const QStringList l = lathatok();
    EXPECT_TRUE(l.contains(u"EGYSEGARBRUTTO|Br. egységár"_s));
    EXPECT_FALSE(l.contains(u"EGYSEGARNETTO|Egységár"_s));
    EXPECT_TRUE(l.contains(u"VTSZ|Vtsz/Szj/Teszor"_s));
    EXPECT_TRUE(l.contains(u"TERMEKKOD|Termékkód"_s));
    // Hidden columns are checked as well: Utan names the column after which each of these is
    // placed.
    for (const TTetelOszlop& o : TetelRacsOszlopok(db)) {
        if (o.Mezo.startsWith(u"EGYSEGAR")) {
            EXPECT_EQ(o.Utan, QStringLiteral("KEDVEZMENY"));
        } else if (o.Mezo == u"VTSZ" || o.Mezo == u"TERMEKKOD") {
            EXPECT_EQ(o.Utan, QStringLiteral("TERMEKNEV"));
        }
    }
}

TEST_F(OsszesitesTeszt, TheLineEditorGetsTheHeadersCurrencyBuyerRateAndTheEUTaxNumbersOfTheSplitAddress)
{
    a.Fej.Devizanem = QStringLiteral("EUR");
    // The header's own decimals win over the currency row, where EUR has 2 and 2. The second digit
    // gives the unit price 4 decimals and the third gives the line amounts 3.
    a.Fej.TizedesBeallitasok = QStringLiteral("2432");
    a.Fej.UgyfelId = 17;
    a.Arfolyam = P("401.25");
    const int id = Tetel("Alma", "10");
    struct Eset {
        const char* nev;
        TTetelHivas hivas;
        bool uj;
        int masolando;
        int modositando;
        const char* kiallito; // KIALL_EUADOSZAM; nullptr: no split-address row
        const char* vevo;
        const char* vartKiallito;
        const char* vartVevo;
    };
    // The cases show that tax numbers are trimmed, that a modify call drops the id to copy, and
    // that a missing address row gives empty texts.
    const Eset esetek[] = {
        {"new line", {true, 0, 0}, true, 0, 0, "HU12345678", " ATU1234567 ", "HU12345678", "ATU1234567"},
        {"copy", {true, id, 0}, true, id, 0, "", "", "", ""},
        {"modify, the copy's id not passed on", {false, id, id}, false, 0, id, "HU12345678", "", "HU12345678", ""},
        {"no split address", {true, 0, 0}, true, 0, 0, nullptr, nullptr, "", ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Removes the previous case's row; a case with nullptr then inserts none and runs without
        // one.
        Futtat(QStringLiteral("delete from tempszamlacimbontas"));
        if (e.kiallito)
            Futtat(QStringLiteral("insert into tempszamlacimbontas (fejid, fejtipus, kprofilid, kiall_euadoszam, "
                                  "vevo_euadoszam) values (0, 'S', 0, ?, ?)"),
                   {QString::fromLatin1(e.kiallito), QString::fromLatin1(e.vevo)});
        const TTetelSzerkesztesAdatok d = SzamlaTetelSzerkesztesAdatok(db, a, e.hivas);
        EXPECT_EQ(d.UjTetel, e.uj);
        EXPECT_EQ(d.MasolandoTetelId, e.masolando);
        EXPECT_EQ(d.ModositandoTetelId, e.modositando);
        EXPECT_EQ(d.TizedesEar, 4);
        EXPECT_EQ(d.TizedesResz, 3);
        EXPECT_EQ(d.Devizanem, QStringLiteral("EUR"));
        EXPECT_EQ(d.TempTablaNev, QStringLiteral("#tempszamlatetel"));
        EXPECT_EQ(d.UgyfelId, 17);
        EXPECT_EQ(d.Arfolyam, P("401.25"));
        EXPECT_EQ(d.KiallitoEUAdoszam, QString::fromLatin1(e.vartKiallito));
        EXPECT_EQ(d.VevoEUAdoszam, QString::fromLatin1(e.vartVevo));
    }
}

} // namespace
