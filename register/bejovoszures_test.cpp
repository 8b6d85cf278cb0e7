/*
 * Checks the incoming-invoice filter against a real test database. The fixture creates the tables,
 * inserts six invoices with a few lines and attachments, and builds small check-lists by hand.
 * Table-driven tests then change a copy of the cleared criteria, run both builders, and compare
 * the readable lines, the SQL text and the invoices that a query with those conditions returns.
 * Further tests cover clearing the filter, the unit-price caption, and loading the check-lists
 * from their tables.
 */
#include "register/bejovoszures.h"

#include <functional>

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "tests/common/csekklistapipa.h"
#include "tests/common/testdb.h"

using namespace Qt::StringLiterals;
using teszt::Pipa;

namespace {

// A fixed day keeps the payment states stable: B-3, due on 1 June, is overdue, while B-2, due on
// 20 June, is not.
const QDate kMa(2024, 6, 15);

// The parse result is dereferenced without a test, so the text must be a valid decimal with a
// point, such as "787.4".
Decimal D(const char* s)
{
    return *Decimal::Parse(QString::fromLatin1(s));
}

// Six incoming invoices at kMa: settled in time (B-1), outstanding and not yet due (B-2),
// overdue (B-3), overpaid (B-4), a credit settled late (B-5), a cash invoice rounded up and
// paid between its gross and its payable (B-6); three partners, three currencies, groups,
// lines of a product and a free line, attachments of incoming and of outgoing invoices.
class BejovoSzuresTeszt : public ::testing::Test {
protected:
    // Tables come first, then the rows, then the lists, and the cleared criteria last, since
    // clearing reads a setting from the database and unticks the lists.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The names carry characters that matter to the text search: an apostrophe in 502 and a
        // star in 503. Only partner 501 belongs to a group; 0 stands for no group.
        Sql(u"insert into UGYFEL (ID, SZLANEV, CSOPORT1) values (501, 'Alma Kft.', 7), (502, 'O''Brien Bt.', 0), "
            "(503, 'Alma*Bolt', 0)"_s);
        Sql(u"insert into TERMEK (ID, MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, BRUTTOAR3, "
            "CSOPORT1) values (601, 'Kék festék', 'db', 0, 0, 0, 0, 0, 0, 9)"_s);
        //     id number  partner curr  pay kelt settled        due           net      VAT      gross    payable
        //     paid     group note
        Szamla(1, u"B-1"_s, 501, u"Ft"_s, 1, 1, u"2024-06-05"_s, u"2024-06-10"_s, u"1000"_s, u"270"_s, u"1270"_s,
               u"1270"_s, u"1270"_s, 3, u"Szállítás 100% előre"_s);
        // The empty settlement date is stored as NULL, which makes the invoice unsettled. A debt
        // of 100 remains.
        Szamla(2, u"B-2"_s, 502, u"EUR"_s, 2, 2, {}, u"2024-06-20"_s, u"80"_s, u"20"_s, u"100"_s, u"100"_s, u"0"_s, 0,
               {});
        Szamla(3, u"B-3"_s, 503, u"Ft"_s, 1, 3, {}, u"2024-06-01"_s, u"787.4"_s, u"212.6"_s, u"1000"_s, u"1000"_s,
               u"0"_s, 0, u"Szállítás utólag"_s);
        // Paid 2000 against 1000 payable with no settlement date: this is what counts as overpaid,
        // not as settled.
        Szamla(4, u"B-4"_s, 503, u"Ft"_s, 1, 4, {}, u"2024-06-30"_s, u"787.4"_s, u"212.6"_s, u"1000"_s, u"1000"_s,
               u"2000"_s, 0, {});
        // Settled on 12 June but due on the 10th, hence late. The negative amounts show that
        // ranges work below zero.
        Szamla(5, u"B-5"_s, 501, u"USD"_s, 1, 5, u"2024-06-12"_s, u"2024-06-10"_s, u"-40"_s, u"-10"_s, u"-50"_s,
               u"-50"_s, u"-50"_s, 0, {});
        // Paid 1004 lies above the gross 1003 and below the payable 1005. Measured against the
        // gross it would be overpaid; measured against the payable it still owes 1.
        Szamla(6, u"B-6"_s, 502, u"Ft"_s, 1, 6, {}, u"2024-06-30"_s, u"800"_s, u"203"_s, u"1003"_s, u"1005"_s,
               u"1004"_s, 0, {});
        //    invoice product name            code    vtsz    unit qty    net unit gross unit VAT rate note
        Tetel(1, 601, u"Kék festék"_s, u"KF-1"_s, u"3208"_s, u"db"_s, u"12.5"_s, u"100"_s, u"127"_s, 2,
              u"100% gyapjú"_s);
        // Shares product 601 with B-1's line but not the start of its name, which tells a filter
        // by id from a filter by name.
        Tetel(2, 601, u"Festék maradék"_s, {}, {}, u"db"_s, u"2"_s, u"50"_s, u"63.5"_s, 3, {});
        // Product id 0 has no row in TERMEK, so the left join yields NULL for the group. The note
        // "1000 gyapjú" would match "0% gy" if the percent sign were taken as a wildcard.
        Tetel(3, 0, u"Kékítő"_s, {}, u"2811"_s, u"kg"_s, u"1"_s, u"127"_s, u"161"_s, 3, u"1000 gyapjú"_s);
        // The outgoing invoice 2 has an attachment too: it is not the incoming B-2's.
        Sql(u"insert into CSATOLMANYOK (FEJTIPUS, FEJID, FILEPATH) values ('B', 1, 'C:\\Szamlak\\b1_scan.pdf'), "
            "('K', 2, 'C:\\Szamlak\\b2.pdf'), ('B', 4, 'D:\\archiv\\b4scan.pdf')"_s);

        // USD is left out on purpose for the tests, and O'X is a currency that no invoice has; its
        // apostrophe tests the quoting of list values.
        listak.DevizanemSzures = {{u"Ft"_s, u"Ft"_s}, {u"EUR"_s, u"EUR"_s}, {u"O'X"_s, u"O'X"_s}};
        listak.FizmodSzures = {{u"1"_s, u"Készpénz"_s}, {u"2"_s, u"Átutalás"_s}};
        listak.Bejszamlacsop1Szures = {{u"3"_s, u"Beszerzés"_s}, {u"0"_s, u"(Üres)"_s}};
        listak.Partnercsop1Szures = {{u"7"_s, u"Nagyker"_s}, {u"0"_s, u"(Üres)"_s}};
        listak.AfakulcsSzures = {{u"2"_s, u"27%"_s}, {u"3"_s, u"18%"_s}};
        // The NULL entry is for lines without a product, and differs from "0", a product that is
        // in no group.
        listak.Termekcsop1Szures = {{u"9"_s, u"Festék"_s}, {u"0"_s, u"(Üres)"_s}, {u"NULL"_s, u"(nincs termék)"_s}};
        // Has to run after the lists are assigned, because it also walks through their entries.
        BejovoZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    }

    void Sql(const QString& sql) { LekerdezesFuttatas(db, sql); }

    // One day number gives both dates: nap 4 means issued on 2024-06-04 and performed on
    // 2024-05-24. It must stay between 1 and 11, as nap + 20 has to be a day of May.
    void Szamla(int id, const QString& szam, int ugyfel, const QString& deviza, int fizmod, int nap,
                const QString& kiegyenlites, const QString& esedekesseg, const QString& netto, const QString& afa,
                const QString& brutto, const QString& fizetendo, const QString& kiegyenlitve, int csoport,
                const QString& megjegyzes)
    {
        // Turns an empty text into NULL; an empty string could not be cast to a timestamp, and an
        // unsettled invoice must have no settlement date.
        auto nulla = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        LekerdezesFuttatas(db,
                           u"insert into BEJOVOZODODO (ID, ZODODOSZAM, UGYFELID, FIZMODKOD, KELT, TELJESITES, "
                           "ESEDEKESSEG, KIEGYENLITES, NETTO, AFA, BRUTTO, FIZETENDO, KIEGYENLITVE, MEGJEGYZES, "
                           "TIZEDESBEALLITASOK, DEVIZANEM, CSOPORT1) values (?, ?, ?, ?, ?::timestamp, ?::timestamp, "
                           "?::timestamp, ?::timestamp, ?::numeric, ?::numeric, ?::numeric, ?::numeric, ?::numeric, "
                           "?, '2222', ?, ?)"_s,
                           {id, szam, ugyfel, fizmod, u"2024-06-%1"_s.arg(nap, 2, 10, QLatin1Char('0')),
                            u"2024-05-%1"_s.arg(nap + 20), esedekesseg, nulla(kiegyenlites), netto, afa, brutto,
                            fizetendo, kiegyenlitve, nulla(megjegyzes), deviza, csoport});
    }

    // The totals of the line are computed by the server from the quantity and the two unit prices.
    // B-1's line, 12.5 at 100 net and 127 gross, gets net 1250, VAT 337.5 and gross 1587.5. They
    // are not meant to add up to the header amounts.
    void Tetel(int fej, int termek, const QString& nev, const QString& kod, const QString& vtsz, const QString& mee,
               const QString& mennyiseg, const QString& netto, const QString& brutto, int afakod,
               const QString& megjegyzes)
    {
        auto nulla = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // The placeholders are positional, so the quantity and prices are bound again for each
        // formula: net times quantity, then gross minus net times quantity, then gross times
        // quantity. Changing a formula means changing this list in the same order.
        LekerdezesFuttatas(db,
                           u"insert into BEJOVOZODODOTETEL (FEJID, TERMEKID, TERMEKNEV, TERMEKKOD, VTSZ, MEE, "
                           "MENNYISEG, EGYSEGARNETTO, EGYSEGARBRUTTO, NETTO, AFA, BRUTTO, AFAKOD, MEGJEGYZES) values "
                           "(?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?::numeric, ?::numeric * ?::numeric, "
                           "(?::numeric - ?::numeric) * ?::numeric, ?::numeric * ?::numeric, ?, ?)"_s,
                           {fej, termek, nev, nulla(kod), nulla(vtsz), mee, mennyiseg, netto, brutto, netto, mennyiseg,
                            brutto, netto, mennyiseg, brutto, mennyiseg, afakod, nulla(megjegyzes)});
    }

    // The invoice numbers the conditions choose, in number order, with the line conditions in
    // an "id in" subquery as the register builds it.
    QStringList Valasztott(const QStringList& fej, const QStringList& tetel)
    {
        // The "1=1" lets every piece begin with AND, the first one included, and keeps the query
        // valid when there are no pieces at all.
        QString sql = u"select b.ZODODOSZAM from BEJOVOZODODO b left join UGYFEL u on u.ID = b.UGYFELID where 1=1 "_s
                      + fej.join(u'\n');
        // The subquery is added only when there are line conditions. An empty one would still drop
        // B-4, B-5 and B-6, which have no lines.
        if (!tetel.isEmpty())
            sql += u"\n AND b.id in (select bt.fejid from BEJOVOZODODOTETEL bt left join TERMEK t on t.ID = "
                   "bt.TERMEKID where 1=1 "_s
                   + tetel.join(u'\n') + u')';
        // The fixed order lets the result be compared directly with the expected lists.
        sql += u" order by b.ZODODOSZAM"_s;
        QSqlQuery q = LekerdezesFuttatas(db, sql);
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Declared before db, so it is destroyed after it and the connection handle does not outlive
    // its owner.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    // The cleared state from SetUp; the table-driven tests work on copies of it.
    TBejovoZododoSzuroAdatok adatok;
    TBejovoZododoSzuroListak listak;
};

// What an unrestricted query returns, in the order of Valasztott.
const QStringList kMind{u"B-1"_s, u"B-2"_s, u"B-3"_s, u"B-4"_s, u"B-5"_s, u"B-6"_s};

TEST_F(BejovoSzuresTeszt, TorlesUtanNincsFeltetel)
{
    // Puts values of every sort out of their cleared state first: texts, modes, an id, a bound, a
    // flag and ticks. Otherwise the checks below would pass even if clearing did nothing.
    adatok.Zododoszam = u"B-1"_s;
    adatok.ZododoszamSzurmod = 2;
    adatok.SzuroPartnerId = 501;
    adatok.TermekIdSzerint = true;
    adatok.Nettoartol = 5;
    adatok.Kiegyenlitett = false;
    adatok.MegjegyzesSzurmod = 0;
    adatok.Filepath = u"x"_s;
    // One tick in a header list and one in a line list, since clearing has to reach both kinds.
    listak.FizmodSzures[1].Kijelolt = true;
    listak.Termekcsop1Szures[0].Kijelolt = true;
    BejovoZododoSzuroAdatokAlaphelyzet(db, adatok, listak);

    // The modes of the cleared dialog: number, partner, product name and VTSZ "kezdődik:",
    // product code and unit "pontosan:", both comments "tartalmazza:", the file reference
    // "kezdődik:".
    EXPECT_EQ(adatok.ZododoszamSzurmod, 0);
    EXPECT_EQ(adatok.UgyfelnevSzurmod, 0);
    EXPECT_EQ(adatok.TermeknevSzurmod, 0);
    EXPECT_EQ(adatok.VtszSzurmod, 0);
    EXPECT_EQ(adatok.TermekkodSzurmod, 1);
    EXPECT_EQ(adatok.MeeSzurmod, 1);
    EXPECT_EQ(adatok.MegjegyzesSzurmod, 1);
    EXPECT_EQ(adatok.TetelmegjegyzesSzurmod, 1);
    EXPECT_EQ(adatok.FilepathSzurmod, 0);
    EXPECT_EQ(adatok.SzuroPartnerId, 0);
    EXPECT_EQ(adatok.SzuroTermekId, 0);
    EXPECT_FALSE(adatok.TermekIdSzerint);
    EXPECT_TRUE(adatok.Kiegyenlitett && adatok.Keskiegyenlitett && adatok.Kintlevoseg && adatok.LejartKintlevoseg
                && adatok.Tulfizetes);
    // No setting has been stored, so the default applies.
    EXPECT_EQ(adatok.Egysegarfelirat, u"Nettó egységár:"_s);
    EXPECT_EQ(listak.FizmodSzures.size(), 2) << "the entries stay";
    for (TSzuresCsopArray* t : BejovoZododoSzuroListaSor(listak))
        EXPECT_TRUE(CsoportListaNincsKijelolve(*t));

    // Separate lists for header and lines, so that an unwanted piece can be traced to its builder.
    QStringList f, l, tf, tl;
    EXPECT_FALSE(BejovoZododoSzuresFeltetelek(f, l, adatok, listak, kMa));
    EXPECT_FALSE(BejovoZododoTetelSzuresFeltetelek(tf, tl, adatok, listak));
    EXPECT_TRUE(f.isEmpty());
    EXPECT_TRUE(l.isEmpty());
    EXPECT_TRUE(tf.isEmpty());
    EXPECT_TRUE(tl.isEmpty());
    // Also proves that the query itself loses no invoice, not even those without lines.
    EXPECT_EQ(Valasztott(f, tf), kMind);
}

TEST_F(BejovoSzuresTeszt, BruttoarHasznalatAzEgysegarFeliratot)
{
    // Must be stored before the call below, as the caption is read once, at clearing. SetUp has
    // already set the net caption, so this shows a later clearing picks up the change.
    ASSERT_TRUE(SetBeallitas(db, u"Bruttóár használat"_s, u"1"_s));
    BejovoZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    EXPECT_EQ(adatok.Egysegarfelirat, u"Bruttó egységár:"_s);
}

struct Eset {
    const char* nev;
    // Receives copies of the cleared criteria and lists, and sets only what the case is about.
    std::function<void(TBejovoZododoSzuroAdatok&, TBejovoZododoSzuroListak&)> beallitas;
    QStringList leiras; // header lines, then line lines
    QStringList szamlak;
};

// Criteria over the fixture: the readable lines and the incoming invoices chosen at kMa.
std::vector<Eset> FeltetelEsetek()
{
    using A = TBejovoZododoSzuroAdatok;
    using L = TBejovoZododoSzuroListak;
    // The expected readable lines follow the order in which the builders append, not the order of
    // the assignments. Modes are given as plain numbers: for names and codes 0 is starts with, 1
    // exact, 2 contains and 3 from the register; for comments and file references 0 is starts with
    // and 1 contains.
    return {
        {"partner mode 3 with id filters by the id only",
         [](A& a, L&) {
             a.UgyfelnevSzurmod = 3;
             a.SzuroPartnerId = 502;
             // A name that belongs to another partner, so the result would be empty if it were
             // added beside the id.
             a.Ugyfelnev = u"Alma Kft."_s;
         },
         {u"partner kódja: 502,"_s},
         {u"B-2"_s, u"B-6"_s}},
        {"partner mode 3 without id compares the name for equality",
         [](A& a, L&) {
             a.UgyfelnevSzurmod = 3;
             // The lower case is intended: equality ignores case.
             a.Ugyfelnev = u"alma kft."_s;
         },
         {u"a partner neve: \"alma kft.\" ,"_s},
         {u"B-1"_s, u"B-5"_s}},
        {"an id left in another mode gives way to the name",
         [](A& a, L&) {
             // The mode stays "starts with", so the leftover id must have no effect, although it
             // would select B-2 and B-6.
             a.SzuroPartnerId = 502;
             a.Ugyfelnev = u"Alma"_s;
         },
         {u"a partner neve \"Alma\" részlettel kezdődik,"_s},
         {u"B-1"_s, u"B-3"_s, u"B-4"_s, u"B-5"_s}},
        {"an apostrophe is searched for literally",
         [](A& a, L&) {
             // The apostrophe has to be escaped in the SQL text, or it would end the string
             // literal early.
             a.UgyfelnevSzurmod = 2;
             a.Ugyfelnev = u"'Br"_s;
         },
         {u"a partner neve \"'Br\" részletet tartalmazza,"_s},
         {u"B-2"_s, u"B-6"_s}},
        {"* stands for any run",
         [](A& a, L&) { a.Ugyfelnev = u"Al*Kft"_s; },
         {u"a partner neve \"Al*Kft\" részlettel kezdődik,"_s},
         {u"B-1"_s, u"B-5"_s}},
        {"** is a star",
         [](A& a, L&) {
             a.UgyfelnevSzurmod = 2;
             // The doubled star means one literal star, so this finds "a*B" in "Alma*Bolt"; read
             // as a wildcard it would match more names.
             a.Ugyfelnev = u"a**b"_s;
         },
         {u"a partner neve \"a**b\" részletet tartalmazza,"_s},
         {u"B-3"_s, u"B-4"_s}},
        {"? stands for one character",
         [](A& a, L&) { a.Ugyfelnev = u"Alm? K"_s; },
         {u"a partner neve \"Alm? K\" részlettel kezdődik,"_s},
         {u"B-1"_s, u"B-5"_s}},
        {"serial range on the record id, number exact",
         [](A& a, L&) {
             // Both ends are included: ids 2, 3 and 4.
             a.Sorszamtol = 2;
             a.Sorszamig = 4;
         },
         {u"a bejövő számla sorszáma 2 - 4,"_s},
         {u"B-2"_s, u"B-3"_s, u"B-4"_s}},
        {"number exact",
         [](A& a, L&) {
             a.Zododoszam = u"b-4"_s;
             a.ZododoszamSzurmod = 1;
         },
         {u"a bizonylatszám: \"b-4\" ,"_s},
         {u"B-4"_s}},
        {"issue date from, due dates between",
         [](A& a, L&) {
             // Issued from 3 June leaves B-3 to B-6, and the due range then removes B-3. B-5, due
             // on the 10th, and B-4 and B-6, due on the 30th, show that both ends are included.
             a.Kelttol = QDate(2024, 6, 3);
             a.Esedekessegtol = QDate(2024, 6, 10);
             a.Esedekessegig = QDate(2024, 6, 30);
         },
         {u"a számla kelte 2024.06.03. dátumtól,"_s, u"a fizetési határidő 2024.06.10. - 2024.06.30.,"_s},
         {u"B-4"_s, u"B-5"_s, u"B-6"_s}},
        {"performance date up to, settlement date up to",
         [](A& a, L&) {
             // Performance up to 24 May keeps B-1 to B-4. The settlement bound then drops B-2, B-3
             // and B-4, as a comparison with NULL never holds.
             a.Teljesitesig = QDate(2024, 5, 24);
             a.Kiegyenlitesig = QDate(2024, 6, 5);
         },
         {u"a teljesítés dátuma 2024.05.24. dátumig,"_s, u"a kiegyenlítés dátuma 2024.06.05. dátumig,"_s},
         {u"B-1"_s}},
        {"net range as the Part words it",
         [](A& a, L&) {
             // B-3 and B-4 sit exactly on the lower bound and B-1 on the upper one; B-6 with 800
             // is between them.
             a.Nettoartol = D("787.4");
             a.Nettoarig = 1000;
         },
         {u"a száma nettó végösszeg 787,4 - 1000,"_s},
         {u"B-1"_s, u"B-3"_s, u"B-4"_s, u"B-6"_s}},
        {"a bound is exact to the last decimal",
         [](A& a, L&) { a.Nettoartol = D("787.400000000001"); },
         {u"a száma nettó végösszeg nagyobb egyenlő, mint 787,400000000001,"_s},
         {u"B-1"_s, u"B-6"_s}},
        {"VAT up to, gross with negative bounds",
         [](A& a, L&) {
             // VAT up to 20 keeps B-2 with 20 and B-5 with -10; the gross range then leaves B-5
             // with -50. Negative bounds are real ones, as only 0 means open.
             a.Afaig = 20;
             a.Bruttoartol = -50;
             a.Bruttoarig = D("-49.99");
         },
         {u"a számla ÁFA értéke kisebb egyenlő, mint 20,"_s, u"a számla bruttó végösszeg -50 - -49,99,"_s},
         {u"B-5"_s}},
        {"debt from",
         [](A& a, L&) { a.Tartozastol = 1; },
         {u"a tartozás összege nagyobb egyenlő, mint 1,"_s},
         {u"B-2"_s, u"B-3"_s, u"B-6"_s}},
        {"comment contains, % literal",
         [](A& a, L&) { a.Megjegyzes = u"0% el"_s; },
         {u"a számlához fűzött megjegyzés \"0% el\" részletet tartalmazza,"_s},
         {u"B-1"_s}},
        {"comment starts with",
         [](A& a, L&) {
             // Both notes start with "Szállítás", so the match must ignore case to find them.
             a.MegjegyzesSzurmod = 0;
             a.Megjegyzes = u"szál"_s;
         },
         {u"a számlához fűzött megjegyzés \"szál\" részlettel kezdődik,"_s},
         {u"B-1"_s, u"B-3"_s}},
        {"every currency listed still restricts, an apostrophe in a value is quoted",
         [](A&, L& l) {
             // Ticking everything is not the same as ticking nothing: B-5 is in USD, which the
             // list does not offer, so it falls out.
             Pipa(l.DevizanemSzures, {u"Ft"_s, u"EUR"_s, u"O'X"_s});
         },
         {u"a számla pénzneme \"Ft\", \"EUR\", \"O'X\","_s},
         {u"B-1"_s, u"B-2"_s, u"B-3"_s, u"B-4"_s, u"B-6"_s}},
        {"payment method",
         [](A&, L& l) { Pipa(l.FizmodSzures, {u"2"_s}); },
         {u"a fizetési mód \"Átutalás\","_s},
         {u"B-2"_s}},
        {"(Üres) incoming-invoice group, partner group",
         [](A&, L& l) {
             // No invoice group keeps B-2 to B-6, and partner group 7 keeps B-1 and B-5; lists are
             // combined with AND, which leaves B-5.
             Pipa(l.Bejszamlacsop1Szures, {u"0"_s});
             Pipa(l.Partnercsop1Szures, {u"7"_s});
         },
         {u"a számlacsoport \"(Üres)\","_s, u"a partnercsoport \"Nagyker\","_s},
         {u"B-5"_s}},
        {"only overdue",
         [](A& a, L&) { a.Kiegyenlitett = a.Keskiegyenlitett = a.Kintlevoseg = a.Tulfizetes = false; },
         {u"kiegyenlítés szerint: lejárt tartozás,"_s},
         {u"B-3"_s}},
        {"all debts, compared with the payable",
         [](A& a, L&) { a.Kiegyenlitett = a.Keskiegyenlitett = a.Tulfizetes = false; },
         {u"kiegyenlítés szerint: tartozás,"_s},
         {u"B-2"_s, u"B-3"_s, u"B-6"_s}},
        {"settled both ways",
         [](A& a, L&) { a.Kintlevoseg = a.LejartKintlevoseg = a.Tulfizetes = false; },
         {u"kiegyenlítés szerint: kiegyenlített,"_s},
         {u"B-1"_s, u"B-5"_s}},
        {"settled late, debt in time, overpaid",
         [](A& a, L&) { a.Kiegyenlitett = a.LejartKintlevoseg = false; },
         {u"kiegyenlítés szerint: késedelmesen kiegyenlített, határidőn belüli tartozás, túlfizetés,"_s},
         {u"B-2"_s, u"B-4"_s, u"B-5"_s, u"B-6"_s}},
        {"settled in time, overpaid",
         [](A& a, L&) { a.Keskiegyenlitett = a.Kintlevoseg = a.LejartKintlevoseg = false; },
         {u"kiegyenlítés szerint: határidőn belül kiegyenlített, túlfizetés,"_s},
         {u"B-1"_s, u"B-4"_s}},
        {"no payment state admitted lists nothing",
         [](A& a, L&) {
             // The opposite of the cleared state: all states on adds no condition, all states off
             // adds one that no invoice meets.
             a.Kiegyenlitett = a.Keskiegyenlitett = a.Kintlevoseg = a.LejartKintlevoseg = a.Tulfizetes = false;
         },
         {u"kiegyenlítés szerint: egyik sem,"_s},
         {}},
        {"attachment path starts with, backslashes literal, not an outgoing invoice's",
         [](A& a, L&) { a.Filepath = u"C:\\Szamlak\\b"_s; },
         {u"a fájlhivatkozás \"C:\\Szamlak\\b\" részlettel kezdődik,"_s},
         {u"B-1"_s}},
        {"attachment path contains, _ literal",
         [](A& a, L&) {
             // Taken as a one-character wildcard, the underscore would also match "b4scan.pdf" and
             // bring in B-4.
             a.FilepathSzurmod = 1;
             a.Filepath = u"_scan"_s;
         },
         {u"a fájlhivatkozás \"_scan\" részletet tartalmazza,"_s},
         {u"B-1"_s}},
        {"attachment path of blanks adds nothing", [](A& a, L&) { a.Filepath = u"   "_s; }, {}, kMind},
        {"line product from the register",
         [](A& a, L&) {
             // B-2's line is called "Festék maradék", so its presence proves that the name is left
             // out once the id is used.
             a.TermeknevSzurmod = 3;
             a.SzuroTermekId = 601;
             a.Termeknev = u"Kék festék"_s;
         },
         {u"a szolgáltatás/cikk belső sorszáma: 601,"_s},
         {u"B-1"_s, u"B-2"_s}},
        {"line name mode 3 without id compares for equality",
         [](A& a, L&) {
             // With no id picked, the mode falls back to equality without regard to case, as it
             // does for the partner.
             a.TermeknevSzurmod = 3;
             a.Termeknev = u"kékítő"_s;
         },
         {u"a tétel neve: \"kékítő\" ,"_s},
         {u"B-3"_s}},
        {"id by the opener adds the name condition too",
         [](A& a, L&) {
             // The name mode is still "starts with". The id alone would give B-1 and B-2, the name
             // alone B-1 and B-3; together only B-1 remains.
             a.TermekIdSzerint = true;
             a.SzuroTermekId = 601;
             a.Termeknev = u"Kék"_s;
         },
         {u"a szolgáltatás/cikk belső sorszáma: 601,"_s, u"a tétel neve \"Kék\" részlettel kezdődik,"_s},
         {u"B-1"_s}},
        {"line code, VTSZ, unit",
         [](A& a, L&) {
             // Code and unit are compared as a whole, ignoring case, while "32" needs only to
             // start the stored "3208".
             a.Termekkod = u"kf-1"_s;
             a.Vtsz = u"32"_s;
             a.Mee = u"DB"_s;
         },
         {u"a tétel termékkódja: \"kf-1\" ,"_s, u"a Vtsz/Szj/Teszor \"32\" részlettel kezdődik,"_s,
          u"a tétel mennyiségi egysége: \"DB\" ,"_s},
         {u"B-1"_s}},
        {"quantity from",
         [](A& a, L&) { a.Mennyisegtol = D("12.5"); },
         {u"a tételnél megadott mennyiség nagyobb egyenlő, mint 12,5,"_s},
         {u"B-1"_s}},
        {"unit price net by the caption",
         [](A& a, L&) { a.Egysegartol = 127; },
         {u"a tétel nettó eladási egységára nagyobb egyenlő, mint 127,"_s},
         {u"B-3"_s}},
        {"unit price gross by the caption",
         [](A& a, L&) {
             // The gross unit prices are 127, 63.5 and 161, so B-1 joins B-3. By the net prices
             // 100, 50 and 127 only B-3 would qualify.
             a.Egysegarfelirat = u"Bruttó egységár:"_s;
             a.Egysegartol = 127;
         },
         {u"a tétel bruttó eladási egységára nagyobb egyenlő, mint 127,"_s},
         {u"B-1"_s, u"B-3"_s}},
        {"line net, VAT and gross",
         [](A& a, L&) {
             // The line totals are 100, 27 and 127 for B-2, and 127, 34 and 161 for B-3, so each
             // bound is met exactly by one of them. B-1's net 1250 is over the limit.
             a.Tetelnettoig = 127;
             a.Tetelafatol = 27;
             a.Tetelbruttotol = 127;
             a.Tetelbruttoig = 161;
         },
         {u"a tétel nettó összege kisebb egyenlő, mint 127,"_s, u"a tétel ÁFA értéke nagyobb egyenlő, mint 27,"_s,
          u"a tétel bruttó összege 127 - 161,"_s},
         {u"B-2"_s, u"B-3"_s}},
        {"line comment, % literal",
         [](A& a, L&) { a.Tetelmegjegyzes = u"0% gy"_s; },
         {u"a tételhez fűzött megjegyzés \"0% gy\" részletet tartalmazza,"_s},
         {u"B-1"_s}},
        {"VAT rate and product group on the same line",
         [](A&, L& l) {
             // B-1 has the product group but another rate, and B-3 the rate but no product. Both
             // conditions apply to a single line row, so B-2 alone passes.
             Pipa(l.AfakulcsSzures, {u"3"_s});
             Pipa(l.Termekcsop1Szures, {u"9"_s});
         },
         {u"a tétel ÁFA kulcsa \"18%\","_s, u"a szolgáltatás/cikk csoportja \"Festék\","_s},
         {u"B-2"_s}},
        {"NULL entry matches a free line, not (Üres)",
         [](A&, L& l) { Pipa(l.Termekcsop1Szures, {u"NULL"_s}); },
         {u"a szolgáltatás/cikk csoportja \"(nincs termék)\","_s},
         {u"B-3"_s}},
        {"header and line conditions together",
         [](A& a, L& l) {
             // The currency keeps B-1, B-3, B-4 and B-6; the unit "kg" occurs only on B-3's line.
             // The readable lines list the header part first.
             Pipa(l.DevizanemSzures, {u"Ft"_s});
             a.Mee = u"kg"_s;
         },
         {u"a számla pénzneme \"Ft\","_s, u"a tétel mennyiségi egysége: \"kg\" ,"_s},
         {u"B-3"_s}},
    };
}

TEST_F(BejovoSzuresTeszt, FeltetelekEsLeirasok)
{
    for (const Eset& e : FeltetelEsetek()) {
        SCOPED_TRACE(e.nev);
        // Fresh copies for each case, so that no criterion or tick carries over to the next one.
        TBejovoZododoSzuroAdatok a = adatok;
        TBejovoZododoSzuroListak l = listak;
        e.beallitas(a, l);
        QStringList f, le, tf, tle;
        const bool fejSzurt = BejovoZododoSzuresFeltetelek(f, le, a, l, kMa);
        const bool tetelSzurt = BejovoZododoTetelSzuresFeltetelek(tf, tle, a, l);
        // Header lines and line lines are joined in this order to match the single expected list
        // of the case.
        EXPECT_EQ(le + tle, e.leiras);
        // The return value has to agree with the readable lines, so a caller can rely on it to
        // tell whether the filter restricts anything.
        EXPECT_EQ(fejSzurt, !le.isEmpty());
        EXPECT_EQ(tetelSzurt, !tle.isEmpty());
        // Running the conditions checks their meaning, which the comparison of the readable lines
        // can't do.
        EXPECT_EQ(Valasztott(f, tf), e.szamlak);
    }
}

// The lines of the incoming invoices' own pieces, as the caller places them after its where.
TEST_F(BejovoSzuresTeszt, SqlSorok)
{
    // Here the pieces are compared as text, spaces included, so a change in the wording of the SQL
    // shows up even when it would select the same invoices.
    struct {
        const char* nev;
        std::function<void(TBejovoZododoSzuroAdatok&)> beallitas;
        QStringList fej;
        QStringList tetel;
    } const esetek[] = {
        {"partner by id",
         [](TBejovoZododoSzuroAdatok& a) {
             a.UgyfelnevSzurmod = 3;
             a.SzuroPartnerId = 502;
         },
         {u"AND (b.ugyfelid=502) "_s},
         {}},
        {"serial range",
         [](TBejovoZododoSzuroAdatok& a) {
             // A range closed at both ends gives two pieces, one for each bound, with plain
             // unquoted numbers.
             a.Sorszamtol = 2;
             a.Sorszamig = 4;
         },
         {u" AND b.id>=2"_s, u" AND b.id<=4"_s},
         {}},
        {"debt range and net with decimals",
         [](TBejovoZododoSzuroAdatok& a) {
             // The bounds pass through a decimal comma and must arrive with a point again. The net
             // piece comes first although it is set second, because the builder fixes the order.
             a.Tartozasig = D("-0.5");
             a.Nettoartol = D("1234.56");
         },
         {u" AND b.netto>=1234.56"_s, u" AND (b.fizetendo-b.kiegyenlitve)<=-0.5"_s},
         {}},
        {"only overdue",
         [](TBejovoZododoSzuroAdatok& a) {
             // The comparison with the due date is strict, so an invoice due on the day itself is
             // not overdue yet.
             a.Kiegyenlitett = a.Keskiegyenlitett = a.Kintlevoseg = a.Tulfizetes = false;
         },
         {u" AND ( (b.kiegyenlites is null and b.kiegyenlitve<=b.fizetendo and b.esedekesseg<'2024-06-15')) "_s},
         {}},
        {"settled in time and overpaid",
         [](TBejovoZododoSzuroAdatok& a) { a.Keskiegyenlitett = a.Kintlevoseg = a.LejartKintlevoseg = false; },
         {u" AND ( (b.kiegyenlites is not null and b.kiegyenlites<=b.esedekesseg) OR (b.kiegyenlites is null and "
          "b.kiegyenlitve>b.fizetendo)) "_s},
         {}},
        {"attachment",
         [](TBejovoZododoSzuroAdatok& a) { a.Filepath = u"C:\\x_"_s; },
         {u"AND (b.id in (select cs.fejid from csatolmanyok cs where cs.fejtipus='B' "_s,
          u" AND cs.filepath ilike 'C:\\\\x\\_%'"_s, u")) "_s},
         {}},
        {"product by id",
         [](TBejovoZododoSzuroAdatok& a) {
             // The id is expected among the line pieces, and the header list must stay empty.
             a.TermeknevSzurmod = 3;
             a.SzuroTermekId = 601;
         },
         {},
         {u"AND (bt.termekid=601) "_s}},
        {"unit price gross",
         [](TBejovoZododoSzuroAdatok& a) {
             // The caption chooses the gross column, and the open lower end leaves a single piece.
             a.Egysegarfelirat = u"Bruttó egységár:"_s;
             a.Egysegarig = D("99.9");
         },
         {},
         {u" AND bt.egysegarbrutto<=99.9"_s}},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Only the criteria are copied; the shared lists are passed unticked and the builders take
        // them as const.
        TBejovoZododoSzuroAdatok a = adatok;
        e.beallitas(a);
        QStringList f, l, tf, tl;
        BejovoZododoSzuresFeltetelek(f, l, a, listak, kMa);
        BejovoZododoTetelSzuresFeltetelek(tf, tl, a, listak);
        // Compares the number and order of the pieces too, since the attachment subquery makes
        // sense only as a sequence.
        EXPECT_EQ(f, e.fej);
        EXPECT_EQ(tf, e.tetel);
        // The rows don't matter here: the call shows that the joined text is valid SQL for the
        // database.
        EXPECT_NO_THROW(Valasztott(f, tf)) << "the server takes the lines";
    }
}

TEST_F(BejovoSzuresTeszt, CsekklistakCsakUresenToltodnek)
{
    // Types B, P and T belong to the three group lists under test. Group 43 is marked deleted and
    // 44 has another type, so neither may appear.
    Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS, TOROLT) values (41, 'Beszerzés', 'B', null), "
        "(42, 'Anyag', 'B', null), (43, 'Régi', 'B', 'T'), (44, 'Export', 'K', null), (45, 'Nagyker', 'P', null), "
        "(46, 'Festék', 'T', null)"_s);
    // One live and one deleted row; the same pattern is used for the VAT rates below.
    Sql(u"insert into FIZMOD (ID, MEGNEVEZES, TOROLT) values (11, 'Átutalás', null), (12, 'Csekk', 'T')"_s);
    Sql(u"insert into AFAKULCS (ID, ROVIDNEV, HOSSZUNEV, KULCS, TOROLT) values (21, 'A', '27%', 27, null), "
        "(22, 'B', '5%', 5, null), (23, 'C', '18%', 18, 'T')"_s);
    Sql(u"insert into DEVIZANEM (MEGNEVEZES) values ('EUR')"_s);

    // Flattens an entry into a text such as "41=Beszerzés+", where the plus marks a tick, so that
    // value, caption, order and tick can be compared at once.
    auto felirat = [](const TSzuresCsopArray& t) {
        QStringList l;
        for (const TSzuresCsopRecord& r : t)
            l << r.Ertek + u'=' + r.Felirat + (r.Kijelolt ? u"+"_s : QString());
        return l;
    };
    // A local, empty set of lists: the fixture's own lists are already filled and would not be
    // loaded.
    TBejovoZododoSzuroListak l;
    BejovoZododoSzuroListakFeltoltese(db, l);
    EXPECT_TRUE(felirat(l.DevizanemSzures).contains(u"EUR=EUR"_s));
    EXPECT_TRUE(felirat(l.FizmodSzures).contains(u"11=Átutalás"_s));
    EXPECT_FALSE(felirat(l.FizmodSzures).contains(u"12=Csekk"_s));
    EXPECT_FALSE(felirat(l.FizmodSzures).contains(u"0=(Üres)"_s)) << "payment methods have no empty entry";
    // "Anyag" comes before "Beszerzés" despite its higher id, so the groups are ordered by name,
    // with the empty entry at the end.
    EXPECT_EQ(felirat(l.Bejszamlacsop1Szures), (QStringList{u"42=Anyag"_s, u"41=Beszerzés"_s, u"0=(Üres)"_s}));
    EXPECT_EQ(felirat(l.Partnercsop1Szures), (QStringList{u"45=Nagyker"_s, u"0=(Üres)"_s}));
    EXPECT_EQ(felirat(l.Termekcsop1Szures), (QStringList{u"46=Festék"_s, u"0=(Üres)"_s}));
    const QStringList afa = felirat(l.AfakulcsSzures);
    EXPECT_LT(afa.indexOf(u"21=27%"_s), afa.indexOf(u"22=5%"_s)) << "higher rates first";
    EXPECT_FALSE(afa.contains(u"23=18%"_s));

    // A list once filled keeps its entries and ticks; an emptied one is filled again.
    l.Bejszamlacsop1Szures[1].Kijelolt = true;
    // One new group for a list that stays filled and one for a list about to be cleared. Without a
    // TOROLT value they are NULL there, which counts as live.
    Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (47, 'Új', 'B'), (48, 'Új partner', 'P')"_s);
    // Clearing is the way to ask for a reload of a single list.
    l.Partnercsop1Szures.clear();
    BejovoZododoSzuroListakFeltoltese(db, l);
    // Group 47 is missing and the tick is still there: the filled list was not touched.
    EXPECT_EQ(felirat(l.Bejszamlacsop1Szures), (QStringList{u"42=Anyag"_s, u"41=Beszerzés+"_s, u"0=(Üres)"_s}));
    // The emptied list was read again, so it now includes group 48.
    EXPECT_EQ(felirat(l.Partnercsop1Szures), (QStringList{u"45=Nagyker"_s, u"48=Új partner"_s, u"0=(Üres)"_s}));
}

} // namespace
