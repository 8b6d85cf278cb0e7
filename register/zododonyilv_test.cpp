/*
 * Checks the invoice register's list on a test database: the tests build the temporary list from
 * one fixed set of thirteen invoices and compare its rows, texts, colours, totals and .xls sheet
 * with fixed values. SetUp creates the tables, inserts kSzamlak and resets the filter; a test then
 * changes adatok or listak, calls Epites and reads the result. Epites has to run first on the same
 * connection, because rows and totals come from what it last built there. A change in kSzamlak
 * shifts the expected counts and sums of several tests.
 */
#include "register/zododonyilv.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "tests/common/testdb.h"
#include "tests/common/xlsvisszaolvasas.h"

using namespace Qt::StringLiterals;

namespace {

// Stands in for today in the build and in the state texts, so the day counts don't depend on when
// the tests run: A-06, due on 2024-06-10, is 5 days overdue.
const QDate kMa(2024, 6, 15);

// Amounts and dates are kept as text and cast in SQL, so 390.5 or 10.10 reaches a numeric column
// without passing through a double.
struct SzamlaSor {
    const char16_t* szam;
    const char16_t* deviza;
    const char16_t* arfolyam;
    const char16_t* netto;
    const char16_t* brutto;
    // What has been paid so far. The outstanding amount is what remains of the gross: 12.83 - 2.83
    // = 10 for E-01, while A-05 with 200 paid of 127 is overpaid.
    const char16_t* kiegyenlitve;
    const char16_t* esedekesseg;
    const char16_t* kiegyenlites; // empty: unsettled
    // 0 means not printed yet, as for A-01.
    int peldany;
    // A file name makes the row an e-invoice: A-02 matches A-01 except for this, yet it is
    // expected to read as not sent instead of not printed.
    const char16_t* eszamla;
    const char16_t* kikuldve;
    // S marks a cancelling and H a correcting invoice; hivatkozas then holds the number it refers
    // to.
    const char16_t* jelzo;
    const char16_t* hivatkozas;
    const char16_t* tipus;
    int navstatus; // 0: none
};

// One invoice per state of the list, two currencies.
const SzamlaSor kSzamlak[] = {
    // number  curr    rate     net      gross    paid     due           settled       pr e-file  sent ref  refno tp nav
    {u"A-01", u"Ft", u"1", u"1000", u"1270", u"0", u"2024-06-30", u"", 0, u"", u"", u"", u"", u"G", 0},
    {u"A-02", u"Ft", u"1", u"1000", u"1270", u"0", u"2024-06-30", u"", 0, u"e.xml", u"", u"", u"", u"G", 0},
    {u"A-03", u"Ft", u"1", u"-1000", u"-1270", u"0", u"2024-06-30", u"", 1, u"", u"", u"S", u"A-01", u"G", 0},
    {u"A-04", u"Ft", u"1", u"500", u"635", u"0", u"2024-06-30", u"", 1, u"", u"", u"H", u"A-01", u"G", 0},
    {u"A-05", u"Ft", u"1", u"100", u"127", u"200", u"2024-06-30", u"", 1, u"", u"", u"", u"", u"G", 0},
    {u"A-06", u"Ft", u"1", u"100", u"127", u"0", u"2024-06-10", u"", 1, u"", u"", u"", u"", u"G", 0},
    {u"A-07", u"Ft", u"1", u"100", u"127", u"127", u"2024-06-10", u"2024-06-11", 1, u"", u"", u"", u"", u"G", 0},
    {u"A-08", u"Ft", u"1", u"100", u"127", u"127", u"2024-06-10", u"2024-06-10", 1, u"e.xml", u"T", u"", u"", u"G", 0},
    {u"A-09", u"Ft", u"1", u"100", u"127", u"0", u"2024-06-16", u"", 1, u"", u"", u"", u"", u"K", 0},
    {u"A-10", u"Ft", u"1", u"100", u"127", u"0", u"2024-06-15", u"", 1, u"", u"", u"", u"", u"G", 0},
    {u"A-11", u"Ft", u"1", u"100", u"127", u"127", u"2024-06-10", u"2024-06-10", 1, u"", u"", u"", u"", u"G", 500},
    {u"E-01", u"EUR", u"390.5", u"10.10", u"12.83", u"2.83", u"2024-06-30", u"", 1, u"", u"", u"", u"", u"G", 0},
    {u"E-02", u"EUR", u"391.25", u"20", u"25.40", u"0", u"2024-06-30", u"", 1, u"", u"", u"", u"", u"G", 0},
};

class ZododonyilvTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The ids 1 and 4 are the payment method and group that Beszuras writes into every
        // invoice; the looked-up names depend on these two rows.
        LekerdezesFuttatas(db, u"insert into FIZMOD (ID, MEGNEVEZES) values (1, 'Átutalás')"_s);
        LekerdezesFuttatas(db, u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (4, 'Export', 'S')"_s);
        for (const SzamlaSor& s : kSzamlak)
            Beszuras(db, s);
        // Tests select currencies by position: 0 is Ft, 1 is EUR. The reset that follows leaves
        // both unselected, which means no currency filter.
        listak.DevizanemSzures = {{u"Ft"_s, u"Ft"_s}, {u"EUR"_s, u"EUR"_s}};
        ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    }

    static void Beszuras(QSqlDatabase db, const SzamlaSor& s)
    {
        // Turns an empty text into SQL NULL: an empty string can't be cast to a timestamp, and the
        // conditions on the reference mark and the sent flag treat null as a case of its own.
        const auto n = [](const char16_t* x) {
            const QString t = QString::fromUtf16(x);
            return t.isEmpty() ? QVariant() : QVariant(t);
        };
        // Values are bound by position. Net is given twice and gross three times, because the VAT
        // is computed as gross less net (1270 - 1000 = 270 for A-01) and the payable amount equals
        // the gross.
        LekerdezesFuttatas(
            db,
            u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
            "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, KIEGYENLITES, NETTO, AFA, BRUTTO, "
            "FIZETENDO, KIEGYENLITVE, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM, ARFOLYAM, PELDANYSZAM, "
            "EZODODOFILE, KIKULDVE, HIVATKOZASJELZO, HIVATKOZASISZAM, TIPUSINFO, NAVSTATUS, CSOPORT1) values (?, "
            "2024, 1, 'K', 'K', 'Vevő Kft.', 'x', 1, 'átutalás', '2024-06-01', '2024-06-01', ?::timestamp, "
            "?::timestamp, ?::numeric, ?::numeric - ?::numeric, ?::numeric, ?::numeric, ?::numeric, '2222', 1, 2, ?, "
            "?::numeric, ?, ?, ?, ?, ?, ?, ?, 4)"_s,
            {QString::fromUtf16(s.szam), QString::fromUtf16(s.esedekesseg), n(s.kiegyenlites),
             QString::fromUtf16(s.netto), QString::fromUtf16(s.brutto), QString::fromUtf16(s.netto),
             QString::fromUtf16(s.brutto), QString::fromUtf16(s.brutto), QString::fromUtf16(s.kiegyenlitve),
             QString::fromUtf16(s.deviza), QString::fromUtf16(s.arfolyam), s.peldany, n(s.eszamla), n(s.kikuldve),
             n(s.jelzo), n(s.hivatkozas), QString::fromUtf16(s.tipus),
             s.navstatus ? QVariant(s.navstatus) : QVariant(QMetaType::fromType<int>())});
    }

    bool Epites(QSqlDatabase c)
    {
        // The build adds to the descriptions, so those of an earlier build are dropped first.
        leiras.clear();
        return ZododonyilvTempTablaKeszites(c, adatok, listak, 2, leiras, kMa);
    }

    // Invoice number → row of the list as the register reads it.
    std::map<QString, QSqlRecord> Lista(QSqlDatabase c)
    {
        // Keyed by invoice number, which is unique in kSzamlak, so the checks don't depend on the
        // row order.
        std::map<QString, QSqlRecord> m;
        QSqlQuery q = LekerdezesFuttatas(c, u"select * from tempszamlak order by id"_s);
        while (q.next())
            m[q.value(u"zododoszam"_s).toString()] = q.record();
        return m;
    }

    // Declared before db, so it is destroyed after the connection handle.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    TZododoSzuroAdatok adatok;
    TZododoSzuroListak listak;
    QStringList leiras;
};

// Captures the record by value, so the reader stays usable after the caller's record is gone.
TZododoMezoOlvaso Olvaso(const QSqlRecord& r)
{
    return [r](const QString& mezo) { return r.value(mezo.toLower()); };
}

// With nothing selected the build has to report an unfiltered list that holds all the invoices.
// The eleven Ft rows then cover the states, and E-01 the names and the rounding.
TEST_F(ZododonyilvTeszt, AllapotSzovegSzinEsTipusSoronkent)
{
    ASSERT_FALSE(Epites(db));
    const std::map<QString, QSqlRecord> l = Lista(db);
    ASSERT_EQ(l.size(), std::size(kSzamlak));
    // The expected colours come from the same object that the colouring gets, so the test doesn't
    // depend on the actual shades.
    const MainAllapot m;
    struct Eset {
        const char16_t* szam;
        const char16_t* szoveg;
        TColor szin;
        const char16_t* tipus;
    };
    // The texts follow from the row and kMa: A-07 was due on the 10th and settled on the 11th, 1
    // day late; A-08 was settled on its due date, so its text is empty. A-03 and A-04 name the
    // invoice they refer to, while A-01 keeps showing its own state. For A-11 the NAV status 500
    // changes the colour but not the text.
    const Eset esetek[] = {
        {u"A-01", u"Még nincs kinyomtatva!", m.SzinZododoNincsNyomtatva, u"Papír"},
        {u"A-02", u"E-számla még nincs kiküldve!", m.SzinZododoNincsNyomtatva, u"E-számla"},
        {u"A-03", u"Érvénytelenített számla: A-01", m.SzinZododoStorno, u"Papír"},
        {u"A-04", u"Módosított számla: A-01", m.SzinZododoHelyesbito, u"Papír"},
        {u"A-05", u"Túlfizetés", m.SzinZododoKintlevoseg, u"Papír"},
        {u"A-06", u"Lejárt kintlévőség (5 nap)", m.SzinZododoLejartKintlevoseg, u"Papír"},
        {u"A-07", u"Késedelmesen kiegyenlített (1 nap)", m.SzinZododoKesedelmesFizeto, u"Papír"},
        {u"A-08", u"", m.SzinZododoNormal, u"E-számla"},
        {u"A-09", u"Kintlévőség (határidő még 1 nap)", m.SzinZododoKintlevoseg, u"Kézi számla"},
        {u"A-10", u"Kintlévőség (ma határidős)", m.SzinZododoKintlevoseg, u"Papír"},
        {u"A-11", u"", m.SzinStatuszSikertelen, u"Papír"},
    };
    for (const Eset& e : esetek) {
        const QString szam = QString::fromUtf16(e.szam);
        ASSERT_TRUE(l.contains(szam)) << szam.toStdString();
        const TZododoAllapot a = ZododonyilvSorAllapot(Olvaso(l.at(szam)));
        EXPECT_EQ(ZododoAllapotSzoveg(a, kMa), QString::fromUtf16(e.szoveg)) << szam.toStdString();
        EXPECT_EQ(ZododoSorSzinezes(a, kMa, m), e.szin) << szam.toStdString();
        EXPECT_EQ(ZododonyilvTipusSzoveg(Olvaso(l.at(szam))), QString::fromUtf16(e.tipus)) << szam.toStdString();
    }
    // the looked-up names and the amounts rounded to the home currency
    const QSqlRecord& e1 = l.at(u"E-01"_s);
    EXPECT_EQ(e1.value(u"fizetesimod"_s).toString(), u"Átutalás"_s);
    EXPECT_EQ(e1.value(u"csoport1nev"_s).toString(), u"Export"_s);
    // 10.10 * 390.5 = 3944.05.
    EXPECT_EQ(Decimal::FromVariant(e1.value(u"nettobase"_s)), Decimal::FromString(u"3944.05"));
    EXPECT_EQ(Decimal::FromVariant(e1.value(u"kintlevoseg"_s)), Decimal::FromString(u"10"));
    EXPECT_EQ(e1.value(u"kelt"_s).toDate(), QDate(2024, 6, 1));
}

// The looked-up names come with the invoice; one whose payment method or group is missing stays
// in the list with empty names, the partner group's join included.
TEST_F(ZododonyilvTeszt, NevekHianyzoFizmoddalEsCsoporttalIsListan)
{
    LekerdezesFuttatas(db, u"insert into UGYFEL (ID, SZLANEV, CSOPORT1) values (50, 'Csoportos Kft.', 7)"_s);
    LekerdezesFuttatas(db, u"update ZODODO set UGYFELID = 50 where ZODODOSZAM in ('A-05', 'A-06')"_s);
    // A-06 gets both a partner in group 7 and codes with no row behind them, so it tests the
    // missing names together with the partner join; A-05 is the counterpart with valid codes.
    LekerdezesFuttatas(db, u"update ZODODO set FIZMODKOD = 99, CSOPORT1 = 0 where ZODODOSZAM in ('A-06', 'A-07')"_s);
    struct Eset {
        bool partnercsoport;
        size_t sorok;
    };
    // Without a selected partner group all rows must stay; with group 7 selected only the two
    // invoices of partner 50 do.
    for (const Eset& e : {Eset{false, std::size(kSzamlak)}, Eset{true, 2}}) {
        SCOPED_TRACE(e.partnercsoport);
        listak.Partnercsop1Szures = {{u"7"_s, u"Nagyker"_s, e.partnercsoport}};
        EXPECT_EQ(Epites(db), e.partnercsoport);
        const std::map<QString, QSqlRecord> l = Lista(db);
        ASSERT_EQ(l.size(), e.sorok);
        EXPECT_EQ(l.at(u"A-05"_s).value(u"fizetesimod"_s).toString(), u"Átutalás"_s);
        EXPECT_EQ(l.at(u"A-05"_s).value(u"csoport1nev"_s).toString(), u"Export"_s);
        EXPECT_TRUE(l.at(u"A-06"_s).value(u"fizetesimod"_s).isNull());
        EXPECT_TRUE(l.at(u"A-06"_s).value(u"csoport1nev"_s).isNull());
    }
}

TEST_F(ZododonyilvTeszt, OsszesitesEgyEsKetDevizaval)
{
    const QString fo = u"Ft"_s;
    // both currencies: own-currency footers empty, base totals over all
    Epites(db);
    TZododonyilvOsszesen o = ZododonyilvOsszesites(db);
    EXPECT_TRUE(o.Devizanem.isEmpty());
    EXPECT_EQ(o.NettoBase, Decimal::FromString(u"13969.05")); // 2200 + 3944.05 + 7825
    for (const char* mezo : {"NETTO", "AFA", "BRUTTO", "KINTLEVOSEG", "ARFOLYAM"})
        EXPECT_EQ(ZododonyilvLablec(o, QString::fromLatin1(mezo), 2, 2, fo), QString()) << mezo;
    EXPECT_EQ(ZododonyilvLablec(o, u"NETTOBASE"_s, 2, 2, fo), u"13 969,05 Ft"_s);
    // The places affect only the shown text: the same 13969.05 appears without decimals here.
    EXPECT_EQ(ZododonyilvLablec(o, u"NETTOBASE"_s, 2, 0, fo), u"13 969 Ft"_s);

    // one currency
    listak.DevizanemSzures[1].Kijelolt = true;
    EXPECT_TRUE(Epites(db));
    o = ZododonyilvOsszesites(db);
    EXPECT_EQ(o.Devizanem, u"EUR"_s);
    // The two EUR rows add up to 10.10 + 20 = 30.10 net, 12.83 + 25.40 = 38.23 gross and 10 +
    // 25.40 = 35.40 outstanding.
    EXPECT_EQ(ZododonyilvLablec(o, u"NETTO"_s, 2, 0, fo), u"30,10 EUR"_s);
    EXPECT_EQ(ZododonyilvLablec(o, u"BRUTTO"_s, 2, 0, fo), u"38,23 EUR"_s);
    EXPECT_EQ(ZododonyilvLablec(o, u"KINTLEVOSEG"_s, 2, 0, fo), u"35,40 EUR"_s);
    EXPECT_EQ(ZododonyilvLablec(o, u"NETTOBASE"_s, 2, 2, fo), u"11 769,05 Ft"_s);
    // 11769.05 / 30.10
    EXPECT_EQ(ZododonyilvLablec(o, u"ARFOLYAM"_s, 2, 2, fo), u"390,9983"_s);
    EXPECT_EQ(ZododonyilvLablec(o, u"UGYFELNEV"_s, 2, 2, fo), QString());

    // an empty list
    listak.DevizanemSzures = {{u"USD"_s, u"USD"_s, true}};
    // No invoice is in USD, so the list is empty: no currency is reported, but a base footer still
    // has to show zero.
    Epites(db);
    o = ZododonyilvOsszesites(db);
    EXPECT_TRUE(o.Devizanem.isEmpty());
    EXPECT_EQ(ZododonyilvLablec(o, u"BRUTTOBASE"_s, 2, 2, fo), u"0,00 Ft"_s);
}

// Both connections use the same table name, yet each must keep its own list: rebuilding on the
// second one leaves the 11 Ft rows of the first untouched.
TEST_F(ZododonyilvTeszt, KetKapcsolatSajatListajaMaradEsUjraepitesCserel)
{
    QSqlDatabase masik = adatbazis.ujKapcsolat(u"masik"_s);
    listak.DevizanemSzures[0].Kijelolt = true; // this one lists Ft
    Epites(db);
    listak.DevizanemSzures[0].Kijelolt = false;
    listak.DevizanemSzures[1].Kijelolt = true; // the other EUR
    Epites(masik);
    EXPECT_EQ(Lista(db).size(), 11u);
    EXPECT_EQ(Lista(masik).size(), 2u);
    EXPECT_EQ(ZododonyilvOsszesites(db).Devizanem, u"Ft"_s);
    EXPECT_EQ(ZododonyilvOsszesites(masik).Devizanem, u"EUR"_s);
    // a rebuild replaces the table with the new filter
    ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    EXPECT_FALSE(Epites(masik));
    EXPECT_EQ(Lista(masik).size(), std::size(kSzamlak));
    EXPECT_EQ(Lista(db).size(), 11u);
}

// Storno off drops A-03, which is marked S; Stornozott off drops A-01, because A-03 refers to it.
// A-04 refers to A-01 too, but as a correction, so it stays.
TEST_F(ZododonyilvTeszt, SzuresLeirasEsSzurtJelzes)
{
    adatok.Storno = false;
    adatok.Stornozott = false;
    EXPECT_TRUE(Epites(db));
    EXPECT_FALSE(leiras.isEmpty());
    const std::map<QString, QSqlRecord> l = Lista(db);
    EXPECT_FALSE(l.contains(u"A-01"_s)); // cancelled
    EXPECT_FALSE(l.contains(u"A-03"_s)); // cancelling
    EXPECT_TRUE(l.contains(u"A-04"_s));
}

TEST_F(ZododonyilvTeszt, XlsVisszaolvasvaFeliratokSzamokDatumokOsszegsor)
{
    struct Eset {
        bool egyDeviza;
    };
    for (const Eset e : {Eset{true}, Eset{false}}) {
        SCOPED_TRACE(e.egyDeviza);
        ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
        listak.DevizanemSzures[1].Kijelolt = e.egyDeviza;
        Epites(db);
        // Descending order puts E-02 first with and without the currency filter, so the checks on
        // the first data row hold for both.
        QSqlQuery q = LekerdezesFuttatas(db, u"select * from tempszamlak order by zododoszam desc"_s);
        std::vector<QSqlRecord> sorok;
        while (q.next())
            sorok.push_back(q.record());
        TZododoXlsAdatok a;
        a.Oszlopok = {{u"ZODODOSZAM"_s, u"Számlaszám"_s},
                      {u"KELT"_s, u"Kelt"_s},
                      {u"NETTO"_s, u"Nettó"_s, XlsIgazitas::Jobbra},
                      {u"ARFOLYAM"_s, u"Árfolyam (Ft)"_s, XlsIgazitas::Jobbra},
                      {u"NETTOBASE"_s, u"Nettó (Ft)"_s, XlsIgazitas::Jobbra}};
        a.Sorok = static_cast<int>(sorok.size());
        // Refers to sorok instead of copying it, so sorok must stay alive and unchanged until
        // ZododonyilvXls returns.
        a.Ertek = [&sorok](int sor, const QString& mezo) {
            return sorok.at(static_cast<size_t>(sor)).value(mezo.toLower());
        };
        a.Osszesen = ZododonyilvOsszesites(db);
        a.OsszTizedes = 2;
        // The list was built with 2 places but the sheet shows base amounts with 0. Only the cell
        // format may follow this: the total is still expected to be 11769.05.
        a.FoTizedes = 0;
        QTemporaryDir dir;
        const QString fajl = dir.filePath(u"Számlák listája.xls"_s);
        const TXlsMunkafuzet f = ZododonyilvXls(a);
        ASSERT_TRUE(f.Mentes(fajl));
        const teszt::XlsFuzet x = teszt::FreeXLOlvasas(fajl);
        ASSERT_EQ(x.Hiba, FREEXL_OK);
        EXPECT_EQ(x.LapNev, u"Munka1"_s);
        const unsigned n = static_cast<unsigned>(sorok.size());
        EXPECT_EQ(x.Sorok, n + 2);
        EXPECT_EQ(x.Cella(0, 0).Ertek.toString(), u"Számlaszám"_s);
        EXPECT_EQ(x.Cella(0, 3).Ertek.toString(), u"Árfolyam (Ft)"_s);
        EXPECT_EQ(x.Cella(1, 0).Ertek.toString(), u"E-02"_s);
        EXPECT_EQ(x.Cella(1, 1).Tipus, FREEXL_CELL_DATE);
        EXPECT_EQ(x.Cella(1, 1).Ertek.toString(), u"2024-06-01"_s);
        EXPECT_EQ(x.Cella(1, 2).Ertek.toDouble(), 20.0);
        EXPECT_EQ(x.Cella(1, 3).Ertek.toDouble(), 391.25);

        const teszt::XlsRekordok r = teszt::RekordOlvasas(f.MunkafuzetFolyam());
        EXPECT_TRUE(r.Cella(0, 0).Felkover);
        EXPECT_EQ(r.Cella(1, 1).Formatum, u"yyyy.mm.dd."_s);
        EXPECT_EQ(r.Cella(1, 2).Formatum, u"#,###0.00"_s);
        EXPECT_EQ(r.Cella(1, 4).Formatum, u"#,###0"_s);
        EXPECT_EQ(r.Cella(1, 3).Formatum, u"#,###0.0000"_s);
        // the total row
        const int t = static_cast<int>(n) + 1;
        EXPECT_TRUE(r.Cella(t, 4).Felkover);
        // Type 0x0006 is expected where the cell holds a SUM, 0x0201 where a mixed-currency list
        // leaves the total empty.
        EXPECT_EQ(r.Cella(t, 4).Rekord, 0x0006);
        if (e.egyDeviza) {
            EXPECT_EQ(r.Cella(t, 2).Rekord, 0x0006);
            EXPECT_DOUBLE_EQ(r.Cella(t, 2).Ertek, 30.1);
            // The rate column gets the average instead of a sum: 11769.05 / 30.1 = 390.9983 to
            // four places.
            EXPECT_DOUBLE_EQ(x.Cella(static_cast<unsigned>(t), 3).Ertek.toDouble(), 390.9983);
            EXPECT_DOUBLE_EQ(r.Cella(t, 4).Ertek, 11769.05);
        } else {
            EXPECT_EQ(r.Cella(t, 2).Rekord, 0x0201);
            EXPECT_EQ(r.Cella(t, 3).Rekord, 0x0201);
            EXPECT_DOUBLE_EQ(r.Cella(t, 4).Ertek, 13969.05);
        }
    }
}

} // namespace
