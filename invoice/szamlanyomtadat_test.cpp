/*
 * Tests the print data in two ways. NyomtAdatTeszt writes invoices into a company test database
 * and reads them back through SzamlaNyomtAdatokBetoltese, which covers the queries, settings and
 * derived fields. The plain TEST cases skip the database and pass structures built by KeziAdatok
 * to the text functions. Most cases are tables of inputs and expected texts run in a loop. Main()
 * is shared by the whole process, so a test that depends on one of its values sets it first. The
 * last test goes on from stored rows to laid-out pages.
 */
#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/riportbetu.h"
#include "core/report/riportoldal.h"
#include "core/report/riportteszt.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/szamlanyomtadat.h"
#include "invoice/szamlanyomtriport.h"
#include "tests/common/szamlanyomt_tesztadat.h"
#include "tests/common/szamla_tesztadat.h"

using namespace Qt::StringLiterals;

namespace {

// Amounts are written as text and parsed, so that 0.005 or 392.5 is an exact decimal and not a
// rounded binary number.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromUtf8(s));
}

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// One invoice line: unit, quantity, net, VAT, gross, rate's short name, exemption case (0: none).
struct Tetel {
    const char* nev;
    const char* mee;
    // The numbers stay text up to the insert, so the database receives exactly the digits written
    // in the test.
    const char* mennyiseg;
    const char* netto;
    const char* afa;
    const char* brutto;
    const char* afa_rovid;
    // Tetelek stores 0 as NULL, so these rows also exercise the coalesce in AfaBontas.
    int navcase = 0;
};

// A company database with its seed rates, payment methods, languages and captions; invoices
// are written straight into ZODODO, ZODODOTETEL and CIMBONTAS.
class NyomtAdatTeszt : public ::testing::Test {
protected:
    // The captions are loaded here because GetSpecForditas has nothing else to read from. EXPECT
    // is used since a gtest ASSERT returns from its function, which a constructor does not allow.
    NyomtAdatTeszt()
    {
        db = k.ceg;
        EXPECT_TRUE(NyelvekFeltoltese(db));
        EXPECT_TRUE(ForditasFeltoltese(db));
        // The schema upgrade adds the copies of a payment method.
        LekerdezesFuttatas(db, u"alter table fizmod add szlapeldany integer null"_s);
    }

    // Finds a rate's key by its short name, so the tests do not depend on the ids that the seed
    // hands out.
    int AfaKod(const char* rovid) { return teszt::AfaKodRovidnevbol(k, U(rovid)); }

    // A stored invoice: "AB2024/00001" to " Vevő Bt. ", bank transfer, forint, decimals "2222".
    int Szamla(const QVariantHash& mezok = {})
    {
        // These are the defaults of an ordinary invoice; a test passes just the columns that
        // matter to it. The spaces around the partner's name are there for the trimming in the
        // document name. No copy count is set, so such an invoice counts as not printed yet.
        return teszt::SzamlaFejBeszuras(k,
                                        {{u"zododoszam"_s, u"AB2024/00001"_s},
                                         {u"ugyfelnev"_s, u" Vevő Bt. "_s},
                                         {u"fizmodkod"_s, 2},
                                         {u"tizedesbeallitasok"_s, u"2222"_s},
                                         {u"nyelvelso"_s, 1},
                                         {u"nyelvmasod"_s, 1},
                                         {u"devizanem"_s, u"Ft"_s},
                                         {u"zododoev"_s, 2024},
                                         {u"zododosorszam"_s, 1},
                                         {u"kiallitonev"_s, u"Teszt Kft."_s},
                                         {u"kiallitoadatok"_s, u"Budapest"_s},
                                         {u"ugyfeladatok"_s, u"Pécs"_s},
                                         {u"fizmodnyomt"_s, u"átutalás"_s},
                                         {u"kelt"_s, u"2024-06-10"_s},
                                         {u"teljesites"_s, u"2024-06-10"_s},
                                         {u"esedekesseg"_s, u"2024-06-10"_s}},
                                        mezok);
    }

    // The table name is a parameter so that the same helper can fill the stored lines and the
    // session's temporary ones. Rows are inserted in list order, which the tests of entry order
    // rely on.
    void Tetelek(const QString& tabla, int fejId, const std::vector<Tetel>& tetelek)
    {
        for (const Tetel& t : tetelek)
            k.Sql(u"insert into "_s + tabla
                      + u" (fejid, termeknev, mee, mennyiseg, netto, afa, brutto, afakod, navcaseid) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {fejId, U(t.nev), U(t.mee), U(t.mennyiseg), U(t.netto), U(t.afa), U(t.brutto), AfaKod(t.afa_rovid),
                   t.navcase > 0 ? QVariant(t.navcase) : QVariant(QMetaType::fromType<int>())});
    }

    // Writes the row kind 'S', the same letter that the loader looks for. Without this call an
    // invoice has no split address, and that is a case of its own in the currency test.
    void Cimbontas(const QString& tabla, int fejId, const QString& kiallOrszag, const QString& vevoOrszag)
    {
        k.Sql(u"insert into "_s + tabla
                  + u" (fejid, fejtipus, kprofilid, kiall_orszag, vevo_orszag) values (?, 'S', 0, ?, ?)"_s,
              {fejId, kiallOrszag, vevoOrszag});
    }

    TSzamlaNyomtAdatok Betoltes(int id, bool minta = false)
    {
        return SzamlaNyomtAdatokBetoltese(db, SzamlaNyomtTabla::Tarolt, id, minta);
    }

    teszt::TorzsKornyezet k;
    QSqlDatabase db;
};

// The names are matched without regard to case, and t must follow each accepted name. The refused
// list holds the session name without its "#", a text that merely starts with a valid name, and
// the empty string.
TEST(SzamlaNyomtTabla, OnlyTheTwoFixedNames)
{
    SzamlaNyomtTabla t = SzamlaNyomtTabla::Tarolt;
    EXPECT_TRUE(SzamlaNyomtTablaErtelmezes(u"#tempszamla"_s, t));
    EXPECT_EQ(t, SzamlaNyomtTabla::Munkamenet);
    EXPECT_TRUE(SzamlaNyomtTablaErtelmezes(u"ZODODO"_s, t));
    EXPECT_EQ(t, SzamlaNyomtTabla::Tarolt);
    // t is passed in again on each round, but just the return value is checked, since a refused
    // name leaves t as it was.
    for (const QString& rossz : {u"tempszamla"_s, u"zododo; drop table zododo"_s, u"szamla"_s, QString()})
        EXPECT_FALSE(SzamlaNyomtTablaErtelmezes(rossz, t)) << rossz.toStdString();
}

// The names are chosen so that entry order differs from alphabetical order: "Második" is entered
// first and must come first. A sort by name would swap the two rows.
TEST_F(NyomtAdatTeszt, ReadsHeaderLinesInEntryOrderWithTheRateShortName)
{
    const int id = Szamla({{u"brutto"_s, u"1270.5"_s}});
    Tetelek(u"zododotetel"_s, id,
            {{"Második", "db", "1", "100", "27", "127", "27%"}, {"Első", "kg", "2", "10", "0.5", "10.5", "5%"}});
    // A line of a second invoice in the same table; if the filter on fejid were lost, the line
    // count below would be 3 instead of 2.
    Tetelek(u"zododotetel"_s, Szamla({{u"zododoszam"_s, u"AB2024/00002"_s}}),
            {{"Másik számla", "db", "1", "1", "0", "1", "TAM"}});

    const TSzamlaNyomtAdatok a = Betoltes(id);
    ASSERT_TRUE(a.Talalt);
    // The column is asked for in capitals while the header holds lower-case names, so the lookup
    // has to ignore case.
    EXPECT_EQ(Decimal::FromVariant(FejErtek(a, u"BRUTTO"_s)), P("1270.5"));
    ASSERT_EQ(a.Tetelek->SorokSzama(), 2);
    EXPECT_EQ(a.Tetelek->Ertek(0, u"termeknev"_s).toString(), U("Második"));
    EXPECT_EQ(a.Tetelek->Ertek(0, u"AFABETUKOD"_s).toString(), U("27%"));
    EXPECT_EQ(a.Tetelek->Ertek(1, u"afabetukod"_s).toString(), U("5%"));
    // Numbers arrive exact.
    EXPECT_EQ(a.Tetelek->Ertek(1, u"afa"_s).toString(), u"0.5000"_s);
    EXPECT_EQ(a.Tizedes.Mennyiseg, 2);

    // An id with no header row must end in Talalt false, not in an exception.
    const TSzamlaNyomtAdatok nincs = Betoltes(id + 100);
    EXPECT_FALSE(nincs.Talalt);
}

// Language 1 is Hungarian and 2 is English. The order of the pair matters: 2/1 prints the English
// caption first, 1/2 the Hungarian one. Ketnyelvu must be true just when there are two different
// languages.
TEST_F(NyomtAdatTeszt, CaptionsInOneOrTwoLanguages)
{
    struct Eset {
        int elso, masod;
        bool ketnyelvu;
        const char* ures;  // empty column: joined on a bilingual invoice
        const char* masik; // "NYELVMASOD"
    };
    const Eset esetek[] = {
        {1, 1, false, "Számlaszám", "Számlaszám"},
        {2, 1, true, "Invoice number / Számlaszám", "Számlaszám"},
        {1, 2, true, "Számlaszám / Invoice number", "Invoice number"},
        // The same language twice is one language.
        {2, 2, false, "Invoice number", "Invoice number"},
        // No second language chosen.
        {1, 0, false, "Számlaszám", ""},
    };
    for (const Eset& e : esetek) {
        // The invoice number is built from the two language ids, so each case gets a different
        // one: 2/1 becomes "AB2024/21".
        const TSzamlaNyomtAdatok a = Betoltes(Szamla({{u"zododoszam"_s, u"AB2024/%1%2"_s.arg(e.elso).arg(e.masod)},
                                                      {u"nyelvelso"_s, e.elso},
                                                      {u"nyelvmasod"_s, e.masod}}));
        SCOPED_TRACE(testing::Message() << e.elso << "/" << e.masod);
        EXPECT_EQ(a.Ketnyelvu, e.ketnyelvu);
        EXPECT_EQ(GetSpecForditas(a, 1), U(e.ures));
        EXPECT_EQ(GetSpecForditas(a, 1, u"NYELVMASOD"_s), U(e.masik));
        // Asking for the first language by name must give its caption alone, even on a bilingual
        // invoice, where an empty selector would join the two.
        EXPECT_EQ(GetSpecForditas(a, 24, u"NYELVELSO"_s), e.elso == 1 ? U("SZÁMLA") : U("INVOICE"));
        // A tag without a row is empty in every language.
        EXPECT_EQ(GetSpecForditas(a, 9999), QString());
    }
}

// One English caption is deleted. The joined text must then be the Hungarian part alone, without a
// " / " left hanging, while tag 22, which still has both rows, is joined as usual.
TEST_F(NyomtAdatTeszt, CaptionWithoutSecondLanguageRowIsNotJoined)
{
    k.Sql(u"delete from forditas where nyelvid = 2 and tag = 20"_s);
    const TSzamlaNyomtAdatok a = Betoltes(Szamla({{u"nyelvmasod"_s, 2}}));
    EXPECT_EQ(GetSpecForditas(a, 20), U("Fizetendő végösszeg"));
    EXPECT_EQ(GetSpecForditas(a, 22), U("Összesen / Total"));
}

// The colon goes behind the whole joined caption, not behind each language.
TEST(SzamlaNyomtFelirat, ColonAppendedUnlessPresent)
{
    EXPECT_EQ(KettospontosFelirat(U("Számlaszám")), U("Számlaszám:"));
    EXPECT_EQ(KettospontosFelirat(U("Számlaszám / Invoice number")), U("Számlaszám / Invoice number:"));
    EXPECT_EQ(KettospontosFelirat(U("Oldal:")), U("Oldal:"));
}

// Payment method 1 gets three copies of its own and method 2 has none, so the cases can tell the
// method's value from the setting. TaroltPeldanyszam must give back the stored number whichever
// rule picked the copies.
TEST_F(NyomtAdatTeszt, CopiesOfTheFirstPrint)
{
    k.Sql(u"update fizmod set szlapeldany = 3 where id = 1"_s);
    struct Eset {
        const char* leiras;
        int peldanyszam; // PELDANYSZAM stored
        int fizmod;
        const char* eszamla;
        bool minta;
        const char* beallitas; // "Számla példányszáma", nullptr: none
        int vart;
    };
    // The order of the rules shows in the values. Method 1 would give 3, yet a stored count, an
    // e-invoice file or a sample each brings it down to 1. Method 2 falls back to the setting, 2
    // by default and 4 when stored.
    const Eset esetek[] = {
        {"printed before", 2, 1, "", false, nullptr, 1},      {"payment method's copies", 0, 1, "", false, nullptr, 3},
        {"setting's default", 0, 2, "", false, nullptr, 2},   {"setting", 0, 2, "", false, "4", 4},
        {"e-invoice", 0, 1, "szamla.pdf", false, nullptr, 1}, {"sample", 0, 1, "", true, nullptr, 1},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        // The setting lives on from one case to the next in the same database, so a case without
        // it has to delete the row; otherwise the value of an earlier case would stay in force.
        if (e.beallitas)
            k.Beallitas(U("Számla példányszáma"), U(e.beallitas));
        else
            k.Sql(u"delete from beallitasok where cim = 'Számla példányszáma'"_s);
        const int id = Szamla({{u"zododoszam"_s, u"AB2024/P%1"_s.arg(++n)},
                               {u"peldanyszam"_s, e.peldanyszam},
                               {u"fizmodkod"_s, e.fizmod},
                               {u"ezododofile"_s, U(e.eszamla)}});
        const TSzamlaNyomtAdatok a = Betoltes(id, e.minta);
        EXPECT_EQ(a.Peldanyszam, e.vart);
        EXPECT_EQ(a.TaroltPeldanyszam, e.peldanyszam);
    }
}

// Calls ZododoPeldanyszam directly for the ways a method can fail to give a number: a stored 0 and
// an id without a row both lead to the setting's default, 2. An e-invoice gives 1 although method
// 3 asks for 5.
TEST_F(NyomtAdatTeszt, CopiesByPaymentMethod)
{
    k.Sql(u"update fizmod set szlapeldany = 5 where id = 3"_s);
    k.Sql(u"update fizmod set szlapeldany = 0 where id = 4"_s);
    EXPECT_EQ(ZododoPeldanyszam(db, u"3"_s, false), 5);
    EXPECT_EQ(ZododoPeldanyszam(db, u"3"_s, true), 1);
    EXPECT_EQ(ZododoPeldanyszam(db, u"4"_s, false), 2);
    EXPECT_EQ(ZododoPeldanyszam(db, u"999"_s, false), 2);
    // With the method at 0 and the setting at 0 as well, the lower limit of one copy takes over.
    k.Beallitas(U("Számla példányszáma"), u"0"_s);
    EXPECT_EQ(ZododoPeldanyszam(db, u"4"_s, false), 1);
}

// The partner is stored with spaces around the name and must appear without them. A file name made
// of blanks does not make an e-invoice, while a word such as "ELECTRONIC" does, since just the
// trimmed text being non-empty counts.
TEST_F(NyomtAdatTeszt, DocumentNameAndFlags)
{
    const int id = Szamla({{u"ezododofile"_s, u"  "_s}});
    TSzamlaNyomtAdatok a = Betoltes(id);
    EXPECT_EQ(a.DokumentumNev, U("Számla (AB2024/00001) - Vevő Bt."));
    EXPECT_FALSE(a.Eszamla);
    EXPECT_FALSE(a.Minta);
    // The same stored row read as a sample: the invoice number disappears from the document name
    // and the prefix takes its place.
    a = Betoltes(id, true);
    EXPECT_EQ(a.DokumentumNev, U("Minta - Vevő Bt."));
    EXPECT_TRUE(a.Minta);
    EXPECT_TRUE(Betoltes(Szamla({{u"zododoszam"_s, u"E1"_s}, {u"ezododofile"_s, u"ELECTRONIC"_s}})).Eszamla);
}

// NincsHufAfa is true just when both conditions hold, no training company and an empty user
// setting. The three cases change one of them at a time.
TEST_F(NyomtAdatTeszt, NoHufVatLineWithoutOnlineUserOutsideTraining)
{
    const int id = Szamla();
    struct Eset {
        bool oktatasi;
        const char* navUser;
        bool vart;
    };
    const Eset esetek[] = {{false, "", true}, {false, "felhasznalo", false}, {true, "", false}};
    for (const Eset& e : esetek) {
        // The login state and the setting are both read during loading, so they have to be set
        // before Betoltes is called; the invoice itself stays the same throughout.
        Main().OktatasiCeg = e.oktatasi;
        k.Beallitas(u"NAVONLINE-USER"_s, U(e.navUser));
        EXPECT_EQ(Betoltes(id).NincsHufAfa, e.vart) << e.oktatasi << " " << e.navUser;
    }
}

// The sum needs the setting, more than one line and a single unit. One case meets all three
// conditions, and each of the others breaks one of them.
TEST_F(NyomtAdatTeszt, QuantitySumOnlyForOneUnitAndMoreLines)
{
    struct Eset {
        const char* leiras;
        bool beallitas;
        std::vector<Tetel> tetelek;
        bool van;
        const char* osszeg;
        const char* mee;
    };
    // In the first case 1.5 and 1234 add up to 1235.5, shown as "1 235,50" because the invoice's
    // decimals are "2222". The cases without a sum must leave both texts empty, not just the flag
    // false.
    const std::vector<Eset> esetek = {
        {"one unit",
         true,
         {{"A", "db", "1.5", "1", "0", "1", "TAM"}, {"B", "db", "1234", "1", "0", "1", "TAM"}},
         true,
         "1 235,50",
         "db"},
        {"two units",
         true,
         {{"A", "db", "1", "1", "0", "1", "TAM"}, {"B", "kg", "2", "1", "0", "1", "TAM"}},
         false,
         "",
         ""},
        {"one line", true, {{"A", "db", "3", "1", "0", "1", "TAM"}}, false, "", ""},
        {"setting off",
         false,
         {{"A", "db", "1", "1", "0", "1", "TAM"}, {"B", "db", "2", "1", "0", "1", "TAM"}},
         false,
         "",
         ""},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        k.Beallitas(u"Mennyisegek osszegzese"_s, e.beallitas ? u"1"_s : u"0"_s);
        const int id = Szamla({{u"zododoszam"_s, u"AB2024/M%1"_s.arg(++n)}});
        Tetelek(u"zododotetel"_s, id, e.tetelek);
        const TSzamlaNyomtAdatok a = Betoltes(id);
        EXPECT_EQ(a.VanMennyisegOsszeg, e.van);
        EXPECT_EQ(a.MennyisegOsszeg, U(e.osszeg));
        EXPECT_EQ(a.MennyisegOsszegMee, U(e.mee));
    }
}

// Two 27% lines must merge into one row: 100.10 + 200.05 = 300.15 net, 27.03 + 54.01 = 81.04 VAT
// and 127.13 + 254.06 = 381.19 gross. The two "TAM" lines stay apart because one has exemption
// case 2 and the other none.
TEST_F(NyomtAdatTeszt, BreakdownOneRowPerRateAndCaseInShortNameOrder)
{
    const int id = Szamla();
    Tetelek(u"zododotetel"_s, id,
            {{"A", "db", "1", "100.10", "27.03", "127.13", "27%"},
             {"B", "db", "1", "50", "0", "50", "TAM", 2},
             {"C", "db", "1", "200.05", "54.01", "254.06", "27%"},
             {"D", "db", "1", "-10", "-0.5", "-10.5", "5%"},
             {"E", "db", "1", "7", "0", "7", "TAM"},
             {"F", "db", "1", "30", "0", "30", "FAD", 13}});
    // A line of another invoice with a rate that the tested one does not use; if it leaked in,
    // there would be a sixth row.
    Tetelek(u"zododotetel"_s, Szamla({{u"zododoszam"_s, u"AB2024/X"_s}}), {{"X", "db", "1", "9", "0", "9", "EUA", 3}});

    const std::vector<TAfaBontasSor> b = AfaBontas(db, SzamlaNyomtTabla::Tarolt, id);
    struct Vart {
        const char* rovid;
        const char* hosszu;
        int navcase;
        const char* kulcs;
        const char* netto;
        const char* afa;
        const char* brutto;
    };
    // The order is that of text, so "27%" stands before "5%". Within "TAM" the row without a case
    // comes first, as its NULL counts as 0. The negative 5% line keeps its sign in all three sums.
    const Vart vart[] = {
        {"27%", "27%-os ÁFA", 0, "27", "300.15", "81.04", "381.19"},
        {"5%", "5%-os ÁFA", 0, "5", "-10", "-0.5", "-10.5"},
        {"FAD", "Fordított ÁFA", 13, "0", "30", "0", "30"},
        {"TAM", "Tárgyi adómentes", 0, "0", "7", "0", "7"},
        {"TAM", "Tárgyi adómentes", 2, "0", "50", "0", "50"},
    };
    // ASSERT stops the test on a wrong row count, since the loop below indexes both lists with the
    // same number.
    ASSERT_EQ(b.size(), std::size(vart));
    for (size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].RovidNev, U(vart[i].rovid));
        EXPECT_EQ(b[i].HosszuNev, U(vart[i].hosszu));
        EXPECT_EQ(b[i].AfaKod, AfaKod(vart[i].rovid));
        EXPECT_EQ(b[i].NavCaseId, vart[i].navcase);
        EXPECT_EQ(b[i].Kulcs, P(vart[i].kulcs));
        EXPECT_EQ(b[i].Netto, P(vart[i].netto));
        EXPECT_EQ(b[i].Afa, P(vart[i].afa));
        EXPECT_EQ(b[i].Brutto, P(vart[i].brutto));
    }
    // The print holds the same rows.
    EXPECT_EQ(Betoltes(id).Bontas.size(), b.size());
}

// The lines carry no exemption case, so the answer can come from the rate's short name alone.
TEST_F(NyomtAdatTeszt, ReverseChargeByTheRateShortName)
{
    struct Eset {
        const char* rovid;
        bool vart;
    };
    const Eset esetek[] = {{"FAD", true}, {"27%", false}, {"TAM", false}, {"ÁKK", false}};
    int n = 0;
    for (const Eset& e : esetek) {
        const int id = Szamla({{u"zododoszam"_s, u"AB2024/F%1"_s.arg(++n)}});
        // The first line is always a taxed one, which makes sure that a single "FAD" row among
        // others is enough for true.
        Tetelek(u"zododotetel"_s, id,
                {{"A", "db", "1", "10", "2.7", "12.7", "27%"}, {"B", "db", "1", "5", "0", "5", e.rovid}});
        EXPECT_EQ(Betoltes(id).ForditottAdozas, e.vart) << e.rovid;
    }
}

// HazaiSzoveg and DevizaSzoveg are checked together because the second is taken from the first on
// a forint invoice. A euro invoice keeps "EUR" as its own text while the home text still turns to
// "HUF" for the Austrian buyer.
TEST_F(NyomtAdatTeszt, CurrencyTextsFromTheSplitAddress)
{
    struct Eset {
        const char* leiras;
        const char* deviza;
        const char* kiall; // nullptr: no split-address row
        const char* vevo;
        const char* intelligens;
        const char* hazai;
        const char* devizaSzoveg;
    };
    // The stored currency name is not what gets printed: "HUF" becomes "Ft" between Hungarian
    // parties, and "Ft" becomes "HUF" for a foreign buyer. Without a split address, or with the
    // setting off, the main currency name stays.
    const Eset esetek[] = {
        {"both Hungarian", "HUF", "Magyarország", "HU", "1", "Ft", "Ft"},
        {"foreign buyer", "Ft", "Magyarország", "Ausztria", "1", "HUF", "HUF"},
        {"euro invoice", "EUR", "Magyarország", "Ausztria", "1", "HUF", "EUR"},
        {"no row", "Ft", nullptr, nullptr, "1", "Ft", "Ft"},
        {"setting off", "Ft", "Magyarország", "Ausztria", "0", "Ft", "Ft"},
    };
    // The main currency name is the starting value for the home text, so it is fixed here before
    // the first invoice is loaded.
    Main().FoDevizaNev = u"Ft"_s;
    int n = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        k.Beallitas(U("Intelligens HUF formátum"), U(e.intelligens));
        const int id = Szamla({{u"zododoszam"_s, u"AB2024/D%1"_s.arg(++n)}, {u"devizanem"_s, U(e.deviza)}});
        if (e.kiall)
            Cimbontas(u"cimbontas"_s, id, U(e.kiall), U(e.vevo));
        // A split-address row of another document kind with the same id does not count.
        k.Sql(u"insert into cimbontas (fejid, fejtipus, kprofilid, vevo_orszag) values (?, 'Z', 0, 'Ausztria')"_s,
              {id});
        const TSzamlaNyomtAdatok a = Betoltes(id);
        EXPECT_EQ(a.HazaiSzoveg, U(e.hazai));
        EXPECT_EQ(a.DevizaSzoveg, U(e.devizaSzoveg));
    }
}

// The picture is saved as PNG into memory and stored as bytes, the same form that QImage::fromData
// reads back. Its size shows that it was decoded.
TEST_F(NyomtAdatTeszt, LogoPictureOfTheInvoice)
{
    QImage kep(200, 100, QImage::Format_RGB32);
    kep.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(kep.save(&buf, "PNG"));
    const int logo = k.Sql(u"insert into logo (logokep) values (?) returning id"_s, {png}).toInt();

    const TSzamlaNyomtAdatok a = Betoltes(Szamla({{u"logoid"_s, logo}}));
    EXPECT_EQ(a.Logo.size(), QSize(200, 100));
    // Two ways to have no logo: id 0, where no query runs, and an id with no row behind it. Both
    // must give a null image and no error.
    EXPECT_TRUE(Betoltes(Szamla({{u"zododoszam"_s, u"N"_s}, {u"logoid"_s, 0}})).Logo.isNull());
    EXPECT_TRUE(Betoltes(Szamla({{u"zododoszam"_s, u"G"_s}, {u"logoid"_s, logo + 1}})).Logo.isNull());
}

// The user is registered in the system database, not in the company's, because the full name is
// looked up there. The login "kata" must find "KATA", so case does not matter.
TEST_F(NyomtAdatTeszt, PreparedByTheUsersFullName)
{
    k.rendszer.Felhasznalo(u"KATA"_s, QString(), u"Kiss Kata"_s);
    struct Eset {
        const char* beallitas;
        const char* login;
        int masod;
        const char* vart;
    };
    // A login without a registered user is printed as it stands. With an empty login, or with the
    // setting off, there is no text at all, not even the caption. A second language joins the
    // caption but leaves the name single.
    const Eset esetek[] = {
        {"1", "kata", 1, "Készítette: Kiss Kata"},
        {"1", "JANI", 1, "Készítette: JANI"},
        {"1", "KATA", 2, "Készítette / Prepared by: Kiss Kata"},
        {"1", "", 1, ""},
        {"0", "KATA", 1, ""},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        k.Beallitas(U("Keszito nyomtatása a bizonylaton"), U(e.beallitas));
        const int id = Szamla({{u"zododoszam"_s, u"AB2024/K%1"_s.arg(++n)},
                               {u"felhasznalonev"_s, U(e.login)},
                               {u"nyelvmasod"_s, e.masod}});
        EXPECT_EQ(Betoltes(id).KeszitoSzoveg, U(e.vart)) << e.beallitas << " " << e.login;
    }
}

// First the settings are read with none of them stored by this test, then with each listed one
// changed. The stored values differ from the defaults, so a setting read under a wrong key would
// keep its default and fail.
TEST_F(NyomtAdatTeszt, PrintSettingsWithTheirDefaults)
{
    TSzamlaNyomtBeallitasok b = SzamlaNyomtBeallitasokBetoltese(db);
    EXPECT_FALSE(b.FejlecMindenOldalon);
    EXPECT_TRUE(b.TetelnevVastag);
    EXPECT_TRUE(b.MegjegyzesDolt);
    EXPECT_TRUE(b.Racsozas);
    EXPECT_EQ(b.Keret, 0);
    EXPECT_EQ(b.ArMegjelenites, u"1"_s);
    EXPECT_EQ(b.HufVegosszeg, u"0"_s);
    EXPECT_TRUE(b.Sorszamozas);
    EXPECT_FALSE(b.Termekkod);
    EXPECT_FALSE(b.Vtsz);
    EXPECT_FALSE(b.Keszito);
    EXPECT_EQ(b.FizetvePecsetSzin, QColor(0, 128, 0));
    EXPECT_TRUE(b.FooterJogszabaly);
    EXPECT_EQ(b.Ecset, QColor(0xD3, 0xDB, 0xF8));
    EXPECT_EQ(b.Alairas1, QString());
    EXPECT_FALSE(b.MennyisegOsszegzes);

    // The keys must match those in SzamlaNyomtBeallitasokBetoltese to the letter, and some of them
    // are spelled without accents.
    const std::pair<const char*, const char*> ertekek[] = {
        {"Fejléc minden oldalon", "1"},
        {"Tételnév vastag kiemelés", "0"},
        {"Tétel megjegyzés italic", "0"},
        {"Bizonylat rácsozás", "0"},
        {"Keret megjelenitese", "1"},
        {"Számlán eredeti egységár feltüntetése", "2"},
        {"Devizás számlán végösszeg forintban is", "Árfolyam csak ÁFA-son"},
        {"Bizonylat sorok sorszamozasa", "0"},
        {"Termékkód nyomtatása a számlán", "1"},
        {"VTSZ nyomtatása a számlán", "1"},
        {"Keszito nyomtatása a bizonylaton", "1"},
        {"Fizetve pecsét color", "255"},
        {"Számla footer jogszabály megjelenítése", "0"},
        {"Bizonylat nyomtatás brush", "16711680"},
        {"Számla aláírás1", "Kiállító"},
        {"Számla aláírás2", "Átvevő"},
        {"Mennyisegek osszegzese", "1"},
    };
    for (const auto& [kulcs, ertek] : ertekek)
        k.Beallitas(U(kulcs), U(ertek));
    // The same variable is filled again by a second call, which shows that new values take effect
    // on the next read.
    b = SzamlaNyomtBeallitasokBetoltese(db);
    EXPECT_TRUE(b.FejlecMindenOldalon);
    EXPECT_FALSE(b.TetelnevVastag);
    EXPECT_FALSE(b.MegjegyzesDolt);
    EXPECT_FALSE(b.Racsozas);
    EXPECT_EQ(b.Keret, 1);
    EXPECT_EQ(b.ArMegjelenites, u"2"_s);
    EXPECT_EQ(b.HufVegosszeg, U("Árfolyam csak ÁFA-son"));
    EXPECT_FALSE(b.Sorszamozas);
    EXPECT_TRUE(b.Termekkod);
    EXPECT_TRUE(b.Vtsz);
    EXPECT_TRUE(b.Keszito);
    // 255 is 0x0000FF, and the lowest byte is red, so the result is pure red. An RGB reading would
    // give blue.
    EXPECT_EQ(b.FizetvePecsetSzin, QColor(255, 0, 0));
    EXPECT_FALSE(b.FooterJogszabaly);
    // 16711680 is 0xFF0000 and gives pure blue for the same reason.
    EXPECT_EQ(b.Ecset, QColor(0, 0, 255));
    EXPECT_EQ(b.Alairas1, U("Kiállító"));
    EXPECT_EQ(b.Alairas2, U("Átvevő"));
    EXPECT_TRUE(b.MennyisegOsszegzes);
}

// Numbers are written in decimal with blue in the highest byte: 32768 is 0x008000, so green 128.
// Zero is a valid colour, black, and must not be taken for a missing value.
TEST(SzamlaNyomtSzin, WindowsColourNumbers)
{
    const QColor alap(1, 2, 3);
    EXPECT_EQ(WindowsSzin(u"32768"_s, alap), QColor(0, 128, 0));
    EXPECT_EQ(WindowsSzin(u"16309203"_s, alap), QColor(0xD3, 0xDB, 0xF8));
    EXPECT_EQ(WindowsSzin(u"0"_s, alap), QColor(0, 0, 0));
    EXPECT_EQ(WindowsSzin(u"16777215"_s, alap), QColor(255, 255, 255));
    // 16777215 above is the largest colour; one more is already refused. A negative number, a word
    // and an empty text fall back to the given colour too.
    for (const QString& rossz : {u""_s, u"zöld"_s, u"-16777201"_s, u"16777216"_s})
        EXPECT_EQ(WindowsSzin(rossz, alap), alap) << rossz.toStdString();
}

// The stored invoice and its session copy are made to differ in partner, amounts and address, so
// each value read shows which table it came from.
TEST_F(NyomtAdatTeszt, EditSessionIsReadFromItsTemporaryTables)
{
    Main().FoDevizaNev = u"Ft"_s;
    const int tarolt = Szamla({{u"peldanyszam"_s, 2}, {u"nyelvmasod"_s, 2}});
    Tetelek(u"zododotetel"_s, tarolt, {{"Tárolt", "db", "1", "100", "27", "127", "27%"}});
    Cimbontas(u"cimbontas"_s, tarolt, U("Magyarország"), U("Magyarország"));

    // The session is created from the stored rows, so it has to come after the invoice, its line
    // and its address are written; the updates below then change the copies.
    ASSERT_TRUE(SzamlaMunkamenetLetrehozasa(db, tarolt));
    k.Sql(u"update tempszamla set ugyfelnev = 'Szerkesztett Kft.'"_s);
    // This runs before the new line is added, so it changes just the copied line: 200 net, 54 VAT
    // and 254 gross.
    k.Sql(u"update tempszamlatetel set netto = 200, afa = 54, brutto = 254"_s);
    k.Sql(u"update tempszamlacimbontas set vevo_orszag = 'Ausztria'"_s);
    // A line added in the window carries no header key yet.
    Tetelek(u"tempszamlatetel"_s, 0, {{"Új", "db", "1", "10", "0", "10", "TAM"}});

    // The id is the header's, but the session's lines are read without a filter. Otherwise the new
    // line, whose fejid is 0, would be missing from both the list and the breakdown.
    const TSzamlaNyomtAdatok a = SzamlaNyomtAdatokBetoltese(db, SzamlaNyomtTabla::Munkamenet, tarolt, false);
    ASSERT_TRUE(a.Talalt);
    EXPECT_EQ(a.DokumentumNev, U("Számla (AB2024/00001) - Szerkesztett Kft."));
    ASSERT_EQ(a.Tetelek->SorokSzama(), 2);
    EXPECT_EQ(a.Tetelek->Ertek(1, u"termeknev"_s).toString(), U("Új"));
    // The second row is the new "TAM" line. The 27% rate sorts first, so index 0 holds the edited
    // net amount.
    ASSERT_EQ(a.Bontas.size(), 2u);
    EXPECT_EQ(a.Bontas[0].Netto, P("200"));
    // The edited buyer country turns the home text to "HUF" in the session, while the stored
    // invoice still gives "Ft" below.
    EXPECT_EQ(a.HazaiSzoveg, u"HUF"_s);
    EXPECT_TRUE(a.Ketnyelvu);
    EXPECT_EQ(GetSpecForditas(a, 3), U("Vevő adatai / Customer"));
    // The stored invoice is untouched.
    EXPECT_EQ(Betoltes(tarolt).HazaiSzoveg, u"Ft"_s);
    EXPECT_EQ(Betoltes(tarolt).Bontas[0].Netto, P("100"));
}

// The session is opened before any count is stored, so both tables start without one and each
// write can be seen on its own.
TEST_F(NyomtAdatTeszt, CopiesAreStoredInTheInvoiceTable)
{
    const int id = Szamla();
    const int masik = Szamla({{u"zododoszam"_s, u"AB2024/00002"_s}});
    ASSERT_TRUE(SzamlaMunkamenetLetrehozasa(db, id));

    // Writing through the session must leave the stored table alone; its count still reads as 0.
    PeldanyszamMentes(db, SzamlaNyomtTabla::Munkamenet, id, 3);
    EXPECT_EQ(k.Sql(u"select peldanyszam from tempszamla where id = ?"_s, {id}).toInt(), 3);
    EXPECT_EQ(k.Sql(u"select peldanyszam from zododo where id = ?"_s, {id}).toInt(), 0);

    PeldanyszamMentes(db, SzamlaNyomtTabla::Tarolt, id, 2);
    EXPECT_EQ(k.Sql(u"select peldanyszam from zododo where id = ?"_s, {id}).toInt(), 2);
    // The second invoice shows that the update is limited to one id and does not run over the
    // whole table.
    EXPECT_EQ(k.Sql(u"select peldanyszam from zododo where id = ?"_s, {masik}).toInt(), 0);
    // The stored count is now 2, so the next load counts as a reprint and asks for a single copy.
    EXPECT_EQ(Betoltes(id).Peldanyszam, 1);
}

// --- Band texts, on invoices filled by hand with the shipped captions.

struct Fej {
    // The defaults describe a Hungarian forint invoice with zero amounts, so a test names just the
    // fields it needs, as in {.fizetendo = "127000"}. Designated initializers must follow the
    // order of these fields.
    const char* deviza = "Ft";
    const char* afa = "0";
    const char* brutto = "0";
    const char* fizetendo = "0";
    const char* arfolyam = "1";
    int elso = 1, masod = 1;
    const char* hivatkozasjelzo = "";
    const char* hivatkozasiszam = "";
};

TSzamlaNyomtAdatok KeziAdatok(const Fej& f, const char* hazai = "Ft")
{
    // Repeats by hand the derivations of the loader that the text functions rely on: the bilingual
    // flag, the decimals, the currency texts and the captions. The settings keep the defaults of
    // their structure, so HufVegosszeg is "0" unless a test changes it.
    TSzamlaNyomtAdatok a;
    a.Talalt = true;
    // One row is enough, because FejErtek reads row 0. The columns are the ones that the text
    // functions ask for, and the values in SorHozzaadas must keep the same order.
    auto t = std::make_shared<TablaAdatforras>(QStringList{u"devizanem"_s, u"afa"_s, u"brutto"_s, u"fizetendo"_s,
                                                           u"arfolyam"_s, u"hivatkozasjelzo"_s, u"hivatkozasiszam"_s});
    t->SorHozzaadas({U(f.deviza), U(f.afa), U(f.brutto), U(f.fizetendo), U(f.arfolyam), U(f.hivatkozasjelzo),
                     U(f.hivatkozasiszam)});
    a.Fej = t;
    a.NyelvElso = f.elso;
    a.NyelvMasod = f.masod;
    a.Ketnyelvu = f.elso != f.masod;
    a.Tizedes = TizedesBeallitasBontas(u"2222"_s);
    a.HazaiSzoveg = U(hazai);
    // The same rule as in the loader: "Ft" and "HUF" both give way to the home text, so a test
    // picks the printed forint name through the hazai argument.
    a.DevizaSzoveg = IsForintDeviza(U(f.deviza)) ? a.HazaiSzoveg : U(f.deviza);
    // The captions come from the shipped table in memory, which lets these tests run without a
    // database.
    for (const ForditasSor& s : ForditasTabla()) {
        if (s.NyelvId == f.elso || s.NyelvId == f.masod)
            a.Feliratok[s.NyelvId].insert(s.Tag, s.Megnevezes);
    }
    return a;
}

// The cell is for discounts and stays empty for a surcharge, while the label covers both. Without
// Hungarian words the sign tells them apart, and it is the opposite of the stored one: a discount
// of 12.5 shows as "-12,50%".
TEST(SzamlaNyomtSzoveg, DiscountCellAndLabel)
{
    struct Eset {
        const char* kedvezmeny;
        const char* cella;
        const char* magyar;
        const char* mas;
    };
    // 0.005 lies halfway at two decimals and is rounded up to 0,01, so even this tiny discount is
    // printed as one.
    const Eset esetek[] = {
        {"12.5", "12,50%", "12,50% kedv.", "-12,50%"},
        {"-10", "", "10,00% felár", "+10,00%"},
        {"0.005", "0,01%", "0,01% kedv.", "-0,01%"},
        {"100", "100,00%", "100,00% kedv.", "-100,00%"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.kedvezmeny);
        EXPECT_EQ(KedvezmenyCellaSzoveg(P(e.kedvezmeny)), U(e.cella));
        EXPECT_EQ(KedvezmenyFeliratSzoveg(P(e.kedvezmeny), true), U(e.magyar));
        EXPECT_EQ(KedvezmenyFeliratSzoveg(P(e.kedvezmeny), false), U(e.mas));
    }
}

// The same f is changed step by step: first 1/2, which is bilingual, then 2/2, which is one
// language but not Hungarian. Each fails a different half of the condition.
TEST(SzamlaNyomtSzoveg, HungarianOneLanguage)
{
    EXPECT_TRUE(MagyarEgynyelvu(KeziAdatok({})));
    Fej f;
    f.masod = 2;
    EXPECT_FALSE(MagyarEgynyelvu(KeziAdatok(f)));
    f.elso = 2;
    EXPECT_FALSE(MagyarEgynyelvu(KeziAdatok(f)));
}

// The rows below carry no exemption case, so their captions come from the rate's names.
TEST(SzamlaNyomtSzoveg, VatRowCaptionsByRateName)
{
    struct Eset {
        const char* rovid;
        const char* hosszu;
        int elso, masod;
        const char* vart;
    };
    // "TAM" and "EUA" are recognised by "mentes" in their long names, "ÁKK" with or without its
    // accent and "FAD" by the short name. The Hungarian part repeats the long name, and other
    // languages use the caption of the tag, as the German half of the 2/3 case shows.
    const Eset esetek[] = {
        {"TAM", "Tárgyi adómentes", 1, 1, "(Tárgyi adómentes)"},
        {"27%", "27%-os ÁFA", 1, 1, "(27%-os ÁFA)"},
        {"EUA", "EU adómentes", 1, 1, "(EU adómentes)"},
        {"ÁKK", "Áfakörön kívüli", 1, 1, "(Áfakörön kívüli)"},
        {"AKK", "Körön kívül", 1, 1, "(Körön kívül)"},
        {"FAD", "Fordított ÁFA", 1, 1, "(Fordított ÁFA)"},
        {"FAD", "Fordított ÁFA", 2, 1, "(Reverse charge / Fordított ÁFA)"},
        {"FAD", "Fordított ÁFA", 1, 2, "(Fordított ÁFA / Reverse charge)"},
        {"TAM", "Tárgyi adómentes", 2, 2, "(Exempt from VAT)"},
        {"ÁKK", "Áfakörön kívüli", 2, 3, "(Outside the scope of VAT / Nicht steuerbar)"},
        // A plain rate is named only on a Hungarian-only invoice.
        {"27%", "27%-os ÁFA", 2, 1, ""},
        {"27%", "27%-os ÁFA", 1, 2, ""},
        {"27%", "27%-os ÁFA", 2, 2, ""},
    };
    for (const Eset& e : esetek) {
        Fej f;
        f.elso = e.elso;
        f.masod = e.masod;
        const TSzamlaNyomtAdatok a = KeziAdatok(f);
        TAfaBontasSor sor;
        sor.RovidNev = U(e.rovid);
        sor.HosszuNev = U(e.hosszu);
        EXPECT_EQ(AfaSorFelirat(a, sor), U(e.vart)) << e.rovid << " " << e.elso << "/" << e.masod;
    }
}

// The text is payable minus gross, so rounding down gives a negative amount: 1000 - 1002 = -2.
// Equal amounts give an empty text, not a zero.
TEST(SzamlaNyomtSzoveg, RoundingRowWithLineDecimals)
{
    struct Eset {
        const char* brutto;
        const char* fizetendo;
        const char* tizedes;
        const char* vart;
    };
    // The decimals follow the third digit of the setting: "0020" and "2220" both print two, "0000"
    // prints none. For the negative pair, -1000 - (-1002) = 2, so the sign turns positive.
    const Eset esetek[] = {
        {"1002", "1000", "2222", "-2,00"},  {"1002", "1005", "0000", "3"},         {"1000", "1000", "2222", ""},
        {"-1002", "-1000", "2220", "2,00"}, {"12346.5", "12345", "0020", "-1,50"},
    };
    for (const Eset& e : esetek) {
        Fej f;
        f.brutto = e.brutto;
        f.fizetendo = e.fizetendo;
        TSzamlaNyomtAdatok a = KeziAdatok(f);
        a.Tizedes = TizedesBeallitasBontas(U(e.tizedes));
        EXPECT_EQ(KerekitesSzoveg(a), U(e.vart)) << e.brutto << " " << e.fizetendo;
    }
}

// Decimals depend on the currency: a forint text takes ForintTizedes and drops the .4 of 127000.4,
// while a euro amount keeps the invoice's two decimals, 323.565 becoming 323,57.
TEST(SzamlaNyomtSzoveg, PayableCaption)
{
    // ForintTizedes belongs to the login state that the whole process shares, so the expected
    // texts hold just with this value set.
    Main().ForintTizedes = 0;
    struct Eset {
        Fej fej;
        const char* hazai;
        const char* vart;
    };
    const Eset esetek[] = {
        {{.fizetendo = "127000"}, "Ft", "Fizetendő végösszeg: 127 000 Ft"},
        {{.fizetendo = "127000.4"}, "HUF", "Fizetendő végösszeg: 127 000 HUF"},
        {{.deviza = "EUR", .fizetendo = "323.565"}, "Ft", "Fizetendő végösszeg: 323,57 EUR"},
        {{.deviza = "EUR", .fizetendo = "-1234.5", .elso = 2, .masod = 1},
         "Ft",
         "Total invoice value / Fizetendő végösszeg: -1 234,50 EUR"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(FizetendoSzoveg(KeziAdatok(e.fej, e.hazai)), U(e.vart));
}

// The VAT content and the rate line share one condition, so in each case both are filled or both
// are empty. The HUF total is an addition to the first line and does not affect the second.
TEST(SzamlaNyomtSzoveg, HufVatContentAndExchangeRate)
{
    struct Eset {
        const char* leiras;
        Fej fej;
        const char* hufVegosszeg;
        bool nincsHufAfa;
        const char* tartalom;
        const char* arfolyam;
    };
    // The amounts are chosen to land near round numbers: 68.7898 × 392.5 = 26999.9965 and 323.5669
    // × 392.5 = 127000.00825, which print as 27 000 and 127 000 without decimals.
    const Fej eur{
        .deviza = "EUR", .afa = "68.7898", .brutto = "323.5669", .fizetendo = "323.5669", .arfolyam = "392.5"};
    // Each variant is a copy of the euro invoice with one thing changed, so a differing text can
    // be traced to that change.
    Fej nullaAfa = eur;
    nullaAfa.afa = "0";
    Fej ketnyelvu = eur;
    ketnyelvu.masod = 2;
    Fej forint = eur;
    forint.deviza = "HUF";
    forint.arfolyam = "1";
    Fej nullaArfolyam = eur;
    nullaArfolyam.arfolyam = "0";
    // Zero VAT hides both lines just under the setting "Árfolyam csak ÁFA-son"; under "0" the same
    // invoice prints "0 Ft". A forint currency, a rate of 0 or NincsHufAfa hides both lines.
    const Eset esetek[] = {
        {"rate and VAT", eur, "0", false, "ÁFA tartalom 27 000 Ft.", "( 1 EUR=392,5000 Ft )"},
        {"HUF total too", eur, "1", false, "ÁFA tartalom 27 000 Ft, Összesen 127 000 Ft.", "( 1 EUR=392,5000 Ft )"},
        {"only with VAT, has VAT", eur, "Árfolyam csak ÁFA-son", false, "ÁFA tartalom 27 000 Ft.",
         "( 1 EUR=392,5000 Ft )"},
        {"only with VAT, none", nullaAfa, "Árfolyam csak ÁFA-son", false, "", ""},
        {"no VAT, always", nullaAfa, "0", false, "ÁFA tartalom 0 Ft.", "( 1 EUR=392,5000 Ft )"},
        {"bilingual", ketnyelvu, "1", false, "ÁFA tartalom / VAT content 27 000 Ft, Összesen / Total 127 000 Ft.",
         "( 1 EUR=392,5000 Ft )"},
        {"no HUF VAT line", eur, "1", true, "", ""},
        {"forint invoice", forint, "1", false, "", ""},
        {"no rate", nullaArfolyam, "0", false, "", ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        TSzamlaNyomtAdatok a = KeziAdatok(e.fej);
        a.Beallitas.HufVegosszeg = U(e.hufVegosszeg);
        a.NincsHufAfa = e.nincsHufAfa;
        EXPECT_EQ(AfaTartalomSzoveg(a), U(e.tartalom));
        EXPECT_EQ(ArfolyamSzoveg(a), U(e.arfolyam));
    }
    // The home-currency text follows the split address.
    TSzamlaNyomtAdatok a = KeziAdatok(eur, "HUF");
    EXPECT_EQ(AfaTartalomSzoveg(a), U("ÁFA tartalom 27 000 HUF."));
    EXPECT_EQ(ArfolyamSzoveg(a), U("( 1 EUR=392,5000 HUF )"));
}

// The words exist in Hungarian only, so a second language or a foreign first one gives an empty
// text. The forint invoice says "forint" even when its home text is "HUF"; other currencies are
// named by their text.
TEST(SzamlaNyomtSzoveg, AmountInWords)
{
    struct Eset {
        Fej fej;
        const char* hazai;
        const char* vart;
    };
    const Eset esetek[] = {
        {{.fizetendo = "127000"}, "Ft", "(egyszázhuszonhétezer forint)"},
        {{.fizetendo = "1000"}, "HUF", "(egyezer forint)"},
        {{.deviza = "EUR", .fizetendo = "264"}, "Ft", "(kettőszázhatvannégy EUR)"},
        {{.fizetendo = "127000", .masod = 2}, "Ft", ""},
        {{.fizetendo = "127000", .elso = 2, .masod = 2}, "Ft", ""},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(BetuvelSzoveg(KeziAdatok(e.fej, e.hazai)), U(e.vart)) << e.vart;
}

// "H" selects the modifying captions and "S" the cancelling ones, and an empty mark gives neither
// text. On a bilingual invoice both captions are joined, but the reference number follows once,
// after the second language.
TEST(SzamlaNyomtSzoveg, SubtitleAndReference)
{
    struct Eset {
        Fej fej;
        const char* alcim;
        const char* hivatkozas;
    };
    const Eset esetek[] = {
        {{.hivatkozasjelzo = "H", .hivatkozasiszam = "AB2024/00007"}, "MÓDOSÍTÓ", "Módosított számla: AB2024/00007"},
        {{.hivatkozasjelzo = "S", .hivatkozasiszam = "AB2024/00008"},
         "ÉRVÉNYTELENÍTŐ",
         "Érvénytelenített számla: AB2024/00008"},
        {{.masod = 2, .hivatkozasjelzo = "H", .hivatkozasiszam = "AB2024/00007"},
         "MÓDOSÍTÓ / AMENDED INVOICE",
         "Módosított számla / Amended invoice: AB2024/00007"},
        {{}, "", ""},
    };
    for (const Eset& e : esetek) {
        const TSzamlaNyomtAdatok a = KeziAdatok(e.fej);
        EXPECT_EQ(AlcimSzoveg(a), U(e.alcim));
        EXPECT_EQ(HivatkozasSzoveg(a), U(e.hivatkozas));
    }
}

// The setting "2223" makes the total's digit differ from the rest, so the 3 shows that
// FizetendoTizedes reads the last one. The forint invoice ignores it and takes ForintTizedes, with
// "HUF" as its text.
TEST(SzamlaNyomtSzoveg, PayableDecimalsFollowTheCurrencyText)
{
    Main().ForintTizedes = 0;
    TSzamlaNyomtAdatok a = KeziAdatok({.deviza = "EUR"});
    a.Tizedes = TizedesBeallitasBontas(u"2223"_s);
    EXPECT_EQ(FizetendoTizedes(a), 3);
    a = KeziAdatok({.deviza = "Ft"}, "HUF");
    a.Tizedes = TizedesBeallitasBontas(u"2223"_s);
    EXPECT_EQ(FizetendoTizedes(a), 0);
}

// Needs the exemption case table of nav/afaesetek.cpp: enable once that table is filled.
TEST(SzamlaNyomtSzoveg, VatRowCaptionsByExemptionCase)
{
    struct Eset {
        const char* rovid;
        const char* hosszu;
        int navcase;
        int elso, masod;
        const char* vart;
    };
    // With a case the Hungarian words come from the case table: 13 gives "Belföldi fordított
    // adózás" and not the rate's "Fordított ÁFA". Other languages still use the caption of the
    // tag. In the last row case 13 overrides a rate named "27%", which alone would give no caption
    // here.
    const Eset esetek[] = {
        {"TAM", "Tárgyi adómentes", 2, 1, 1, "(Tárgyi adómentes)"},
        {"FAD", "Fordított ÁFA", 13, 1, 1, "(Belföldi fordított adózás)"},
        {"FAD", "Fordított ÁFA", 13, 2, 1, "(Reverse charge / Belföldi fordított adózás)"},
        {"ÁKK", "Áfakörön kívüli", 7, 2, 2, "(Outside the scope of VAT)"},
        {"TAM", "Tárgyi adómentes", 2, 2, 2, "(Exempt from VAT)"},
        // The case decides, not the rate's names.
        {"27%", "27%-os ÁFA", 13, 2, 2, "(Reverse charge)"},
    };
    for (const Eset& e : esetek) {
        Fej f;
        f.elso = e.elso;
        f.masod = e.masod;
        TAfaBontasSor sor;
        sor.RovidNev = U(e.rovid);
        sor.HosszuNev = U(e.hosszu);
        sor.NavCaseId = e.navcase;
        EXPECT_EQ(AfaSorFelirat(KeziAdatok(f), sor), U(e.vart)) << e.navcase << " " << e.elso << "/" << e.masod;
    }
}

// Needs the exemption case table of nav/afaesetek.cpp: enable once that table is filled.
TEST_F(NyomtAdatTeszt, ReverseChargeByTheExemptionCaseCode)
{
    struct Eset {
        int navcase;
        bool vart;
    };
    // 13, 9 and 10 are cases whose code holds "FAD"; 7 and 2 are others and must leave the flag
    // false.
    const Eset esetek[] = {{13, true}, {9, true}, {10, true}, {7, false}, {2, false}};
    int n = 0;
    for (const Eset& e : esetek) {
        const int id = Szamla({{u"zododoszam"_s, u"AB2024/C%1"_s.arg(++n)}});
        Tetelek(u"zododotetel"_s, id, {{"A", "db", "1", "5", "0", "5", "TAM", e.navcase}});
        EXPECT_EQ(Betoltes(id).ForditottAdozas, e.vart) << e.navcase;
    }
}

} // namespace

namespace {

// From the stored rows to the printed pages: a bilingual euro invoice with a taxed and an
// exempt line, read by the print data and laid out by the print, against its expected text.
TEST_F(NyomtAdatTeszt, StoredBilingualEuroInvoicePrintsFromTheDatabase)
{
    BetutipusHelyettesitesek();
    // A non-empty user keeps NincsHufAfa false. Together with the rate of 392.5 this lets the HUF
    // lines appear: 54 × 392.5 = 21195.
    k.Beallitas(u"NAVONLINE-USER"_s, u"techuser"_s);
    const int id = Szamla({{u"zododoszam"_s, u"EU2024/00007"_s},
                           {u"ugyfelnev"_s, u"Alpenblick GmbH"_s},
                           {u"nyelvelso"_s, 2},
                           {u"nyelvmasod"_s, 1},
                           {u"devizanem"_s, u"EUR"_s},
                           {u"arfolyam"_s, u"392.5"_s},
                           {u"netto"_s, u"300"_s},
                           {u"afa"_s, u"54"_s},
                           {u"brutto"_s, u"354"_s},
                           {u"fizetendo"_s, u"354"_s}});
    k.Sql(u"update zododo set ugyfeladatok = ?, kiallitoadatok = ? where id = ?"_s,
          {U("A-6020 Innsbruck, Maria-Theresien-Straße 18."), U("1117 Budapest, Irinyi József utca 4-20."), id});
    Tetelek(u"zododotetel"_s, id,
            {{"Tanácsadás (óradíj)", "óra", "4", "200", "54", "254", "27%"},
             {"Tankönyv", "db", "2", "100", "0", "100", "TAM", 2}});
    // The Tetelek helper leaves the unit prices empty, so they are derived here: 200 / 4 and 100 /
    // 2 are both 50. This has to run before Betoltes reads the lines.
    LekerdezesFuttatas(db,
                       u"update zododotetel set egysegarnetto = netto / mennyiseg, origegysegarnetto = netto / "
                       "mennyiseg where fejid = ?"_s,
                       {id});
    // The Austrian buyer makes this a sale abroad for the choice between "Ft" and "HUF", so the
    // address must also be stored before loading.
    Cimbontas(u"cimbontas"_s, id, U("Magyarország"), U("Ausztria"));
    const TSzamlaNyomtAdatok a = Betoltes(id);
    ASSERT_TRUE(a.Talalt);
    SzamlaNyomtKornyezet kornyezet;
    kornyezet.ProgramVerzio = u"1.0.0"_s;
    // The report is built from the loaded data alone. It is then laid out, turned into text and
    // compared with a stored file, so a change in captions, amounts or layout shows up as a
    // difference there.
    const Riport r = SzamlaNyomtRiport(a, SzamlaNyomtSzovegekAdatbol(a), kornyezet);
    riportteszt::VarhatoSzovegEllenorzes(u"adatbazis_eur_ketnyelvu.txt"_s, OldalModellSzoveg(RiportElrendezes(r)),
                                         teszt::SzamlaNyomtMappa());
}

} // namespace
