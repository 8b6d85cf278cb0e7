/*
 * Checks the SQL conditions and readable lines built from an invoice filter record by running them
 * against a small fixed set of invoices. The fixture fills a fresh test database, a reset criteria
 * record and hand-made check-lists. One table of cases then changes copies of these and states the
 * expected lines and invoice numbers. The same table is run twice, once through the two condition
 * builders and once through the invoice picker's temporary table, so the register and the picker
 * must agree. Conditions that exclude cancelled or modified invoices need the number tables built
 * first; the picker's path does this itself, the direct path does not.
 */
#include "register/zododoszures.h"

#include <functional>

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/csekklistapipa.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;
using teszt::Pipa;

namespace {

// Passed as the reference day instead of the default current date, so the payment states do not
// drift. Against it A-4, due on 1 June, is overdue, while A-2, due on 20 June, is outstanding but
// still in time.
const QDate kMa(2024, 6, 15);

// Nine invoices and a draft: ordinary, cancelled and its cancelling invoice, modified and its
// modifying invoice, a cancelling invoice without reference number, a hand-written one, one of
// an unknown kind; two currencies and a third, groups, NAV and settlement states around kMa.
class ZododoSzuresTeszt : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so whatever a test changes in the tables, the
    // record or the lists is gone by the next one. The partners go in before the invoices because
    // Szamla selects from UGYFEL.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The names carry the characters the pattern cases search for: an apostrophe in 502
        // (doubled here for SQL) and a real star in 503. Only 501 is in partner group 7.
        Sql(u"insert into UGYFEL (ID, SZLANEV, CSOPORT1) values (501, 'Alma Kft.', 7), (502, 'O''Brien Bt.', 0), "
            "(503, 'Alma*Bolt', 0)"_s);
        Sql(u"insert into TERMEK (ID, MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, BRUTTOAR3, "
            "CSOPORT1) values (601, 'Kék festék', 'db', 0, 0, 0, 0, 0, 0, 9)"_s);
        //        number  serial partner    curr   kind ref-mark ref    gross  paid   settled       due
        Szamla(u"A-1"_s, 1, 501, u"Ft"_s, u"G"_s, {}, {}, u"1270"_s, u"1270"_s, u"2024-06-05"_s, u"2024-06-10"_s,
               u"KATA"_s, 3, 1000, u"{\\rtf1\\ansi S\\'fcrg\\'f5s sz\\'e1ll\\'edt\\'e1s\\par}"_s, 1, u"T"_s, {},
               u"SZ-7"_s);
        // Becomes a cancelled invoice only through A-3, which refers to its number; nothing in its
        // own row says so.
        Szamla(u"A-2"_s, 2, 502, u"EUR"_s, u"G"_s, {}, {}, u"100"_s, u"0"_s, {}, u"2024-06-20"_s, u"KATA"_s, 0, 1000,
               {}, 0, {}, {}, {});
        // A payable amount of -100 with nothing paid gives an outstanding amount of -100, so this
        // unsettled invoice falls under overpaid, not outstanding.
        Szamla(u"A-3"_s, 3, 502, u"EUR"_s, u"G"_s, u"S"_s, u"A-2"_s, u"-100"_s, u"0"_s, {}, u"2024-06-20"_s, u"KATA"_s,
               0, {}, {}, 0, {}, {}, {});
        // The one invoice with an electronic file, so it alone separates the electronic from the
        // paper machine invoices. It is also the one overdue item: unpaid, due two weeks before
        // kMa.
        Szamla(u"A-4"_s, 4, 503, u"Ft"_s, u"G"_s, {}, {}, u"1000"_s, u"0"_s, {}, u"2024-06-01"_s, u"RENDSZERGAZDA"_s, 0,
               500, {}, 0, {}, u"ELECTRONIC"_s, {});
        // Modifies A-4, which makes A-4 the modified one. With 2000 paid against 1000 and no
        // settlement date it is overpaid, although its due date is still ahead.
        Szamla(u"A-5"_s, 5, 503, u"Ft"_s, u"G"_s, u"H"_s, u"A-4"_s, u"1000"_s, u"2000"_s, {}, u"2024-06-30"_s, {}, 0,
               {}, {}, 0, {}, {}, {});
        // Settled on the due date itself, which counts as in time. The missing reference would put
        // a NULL among the cancelled numbers, and "not in" over a NULL selects no row at all. USD
        // is left out of the currency check-list on purpose of the case that ticks every entry.
        Szamla(u"A-6"_s, 6, 501, u"USD"_s, u"G"_s, u"S"_s, {}, u"-50"_s, u"0"_s, u"2024-06-02"_s, u"2024-06-02"_s,
               u"KATA"_s, 0, 1000, {}, 0, {}, {}, {});
        // Settled on 12 June against a due date of 10 June, the only late settlement in the set.
        Szamla(u"K-1"_s, 1, 501, u"Ft"_s, u"K"_s, {}, {}, u"500"_s, u"500"_s, u"2024-06-12"_s, u"2024-06-10"_s,
               u"KATA"_s, 0, {}, {}, 0, {}, {}, {});
        // Neither machine-made nor hand-written: it shows up when all kinds are allowed but must
        // stay out of "all machine-made".
        Szamla(u"X-1"_s, 1, 501, u"Ft"_s, u"E"_s, {}, {}, u"10"_s, u"10"_s, u"2024-06-01"_s, u"2024-06-10"_s, u"KATA"_s,
               0, {}, {}, 0, {}, {}, {});
        // The draft. It belongs to partner 501 like A-1, so a condition list that lost its fixed
        // first line would show F-1 in many cases.
        Szamla(u"F-1"_s, 1, 501, u"Ft"_s, u"F"_s, {}, {}, u"10"_s, u"0"_s, {}, u"2024-06-01"_s, u"KATA"_s, 0, {}, {}, 0,
               {}, {}, {});
        // Lines: A-1 a product of group 9 at 100 net / 127 gross, 12.5 pieces with a note holding
        // "%"; A-4 a free line.
        Sql(u"insert into ZODODOTETEL (FEJID, TERMEKID, TERMEKNEV, MEE, MENNYISEG, EGYSEGARNETTO, EGYSEGARBRUTTO, "
            "NETTO, AFA, BRUTTO, AFAKOD, MEGJEGYZES, KEDVEZMENY) select ID, 601, 'Kék festék', 'db', 12.5, 100, 127, "
            "1250, 20, 1270, 2, '100% gyapjú', 5 from ZODODO where ZODODOSZAM='A-1'"_s);
        // The net unit price of 127 equals the gross unit price of A-1, so one bound picks a
        // different invoice depending on the price basis. The note is a trap for the search "0%
        // gy": with "%" as a wildcard "1000 gyapjú" would match as well, taken literally only the
        // note of A-1 does.
        Sql(u"insert into ZODODOTETEL (FEJID, TERMEKID, TERMEKNEV, MEE, MENNYISEG, EGYSEGARNETTO, EGYSEGARBRUTTO, "
            "NETTO, AFA, BRUTTO, AFAKOD, MEGJEGYZES) select ID, 0, 'Kékítő', 'kg', 1, 127, 161, 127, 34, 161, 3, "
            "'1000 gyapjú' from ZODODO where ZODODOSZAM='A-4'"_s);

        // Written by hand instead of loaded from the database, so that the cases can rely on the
        // exact entries, their order and their labels, which appear in the readable lines.
        listak.DevizanemSzures = {{u"Ft"_s, u"Ft"_s}, {u"EUR"_s, u"EUR"_s}};
        listak.NavStatusSzures = {{u"NULL"_s, u"(Üres / Nem érintett)"_s},
                                  {u"500"_s, u"Hiba: Sikertelen feldolgozás"_s},
                                  {u"1000"_s, u"Sikeres"_s}};
        listak.Zododocsop1Szures = {{u"3"_s, u"Export"_s}, {u"0"_s, u"(Üres)"_s}};
        listak.Partnercsop1Szures = {{u"7"_s, u"Nagyker"_s}};
        listak.FelhasznaloSzures = {{u"KATA"_s, u"KATA"_s}, {u"NULL"_s, u"RENDSZERGAZDA"_s}};
        listak.AfakulcsSzures = {{u"2"_s, u"27%"_s}, {u"3"_s, u"18%"_s}};
        listak.Termekcsop1Szures = {{u"9"_s, u"Festék"_s}};
        // Comes last so that the price basis is read from the prepared database and the entries
        // just listed start unticked.
        ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    }

    void Sql(const QString& sql) { LekerdezesFuttatas(db, sql); }

    // Inserts one invoice by selecting its partner, so the name is copied from UGYFEL; an unknown
    // partner id would insert no row. The issue date is June 2024 with the serial number as the
    // day (serial 5 gives 5 June), which is what the issue date case counts on. Net, gross and
    // payable all take the one gross amount, so a test that needs them to differ must update the
    // row afterwards.
    void Szamla(const QString& szam, int sorszam, int ugyfel, const QString& deviza, const QString& tipus,
                const QString& jelzo, const QString& hivatkozas, const QString& brutto, const QString& kiegyenlitve,
                const QString& kiegyenlites, const QString& esedekesseg, const QString& felhasznalo, int csoport,
                const QVariant& navstatus, const QString& felsoMegj, int peldany, const QString& kikuldve,
                const QString& eszamla, const QString& szallito)
    {
        // Turns an empty text into a database NULL. The filters tell an empty column by NULL, and
        // an empty date text could not be cast to a timestamp.
        auto nulla = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // The values are bound by position: their order must follow the question marks of the
        // select, and the partner id comes last because it belongs to the where part.
        LekerdezesFuttatas(
            db,
            u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELID, "
            "UGYFELNEV, UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, KIEGYENLITES, NETTO, "
            "BRUTTO, FIZETENDO, KIEGYENLITVE, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM, TIPUSINFO, "
            "HIVATKOZASJELZO, HIVATKOZASISZAM, FELHASZNALONEV, CSOPORT1, NAVSTATUS, FELSOMEGJEGYZES, PELDANYSZAM, "
            "KIKULDVE, EZODODOFILE, SZALLITOKESZULT) select ?, 2024, ?, 'K', 'K', u.ID, u.SZLANEV, 'x', 1, "
            "'készpénz', ?::timestamp, ?::timestamp, ?::timestamp, ?::timestamp, ?::numeric, ?::numeric, "
            "?::numeric, ?::numeric, '2222', 1, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? from UGYFEL u where u.ID = ?"_s,
            {szam,
             sorszam,
             u"2024-06-%1"_s.arg(sorszam, 2, 10, QLatin1Char('0')),
             u"2024-06-01"_s,
             esedekesseg,
             nulla(kiegyenlites),
             brutto,
             brutto,
             brutto,
             kiegyenlitve,
             deviza,
             tipus,
             nulla(jelzo),
             nulla(hivatkozas),
             nulla(felhasznalo),
             csoport,
             navstatus.isValid() ? navstatus : QVariant(QMetaType::fromType<int>()),
             nulla(felsoMegj),
             peldany,
             nulla(kikuldve),
             nulla(eszamla),
             nulla(szallito),
             ugyfel});
    }

    // The invoice numbers the conditions choose, in number order, with the line conditions in
    // an "id in" subquery as the register builds it.
    QStringList Valasztott(const QStringList& fej, const QStringList& tetel)
    {
        // The "1=1" lets each condition begin with AND, whether or not it is the first. The left
        // join keeps the alias u available for the partner-group condition without dropping
        // invoices that have no partner row.
        QString sql = u"select sz.ZODODOSZAM from ZODODO sz left join UGYFEL u on u.ID = sz.UGYFELID where 1=1 "_s
                      + fej.join(u'\n');
        // Added only when there are line conditions: even an empty subquery would drop the
        // invoices without lines, and only A-1 and A-4 have any. As a subquery it lists an invoice
        // once however many lines match, and one and the same line has to meet all the conditions.
        if (!tetel.isEmpty())
            sql += u"\n AND sz.id in (select szt.fejid from ZODODOTETEL szt left join TERMEK t on t.ID = "
                   "szt.TERMEKID where 1=1 "_s
                   + tetel.join(u'\n') + u')';
        // The expected lists are compared in order, so the result needs a fixed one.
        sql += u" order by sz.ZODODOSZAM"_s;
        QSqlQuery q = LekerdezesFuttatas(db, sql);
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Declared before db, which is a handle to its connection: members are destroyed in reverse
    // order, so the handle goes first.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    TZododoSzuroAdatok adatok;
    TZododoSzuroListak listak;
};

// What an unfiltered list shows: the eight invoices without the draft F-1, in the order Valasztott
// returns them.
const QStringList kMindListazhato{u"A-1"_s, u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s};

// Spoils a criterion and a tick first, so that the reset has something to undo, then checks that
// the reset record gives just the fixed draft condition, no readable line and a false result from
// both builders.
TEST_F(ZododoSzuresTeszt, AlaphelyzetEgyetlenRogzitettSor)
{
    adatok.Normal = false;
    listak.DevizanemSzures[0].Kijelolt = true;
    ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    EXPECT_TRUE(adatok.Normal);
    // The modes are checked as plain numbers, and a number depends on its field: 1 is an exact
    // match for the invoice number, product code and unit, but "contains" for the notes, while 0
    // is "begins with" for both kinds.
    EXPECT_EQ(adatok.ZododoszamSzurmod, 1);
    EXPECT_EQ(adatok.UgyfelnevSzurmod, 0);
    EXPECT_EQ(adatok.FelsomegjegyzesSzurmod, 1);
    EXPECT_EQ(adatok.TermekkodSzurmod, 1);
    EXPECT_EQ(adatok.VtszSzurmod, 0);
    EXPECT_EQ(adatok.MeeSzurmod, 1);
    EXPECT_EQ(adatok.Statusz, 2);
    EXPECT_EQ(adatok.ZododoTipus, 4);
    EXPECT_EQ(adatok.Egysegarfelirat, u"Nettó egységár:"_s);
    EXPECT_EQ(listak.DevizanemSzures.size(), 2) << "the entries stay";
    EXPECT_FALSE(listak.DevizanemSzures[0].Kijelolt);

    QStringList f, l, tf, tl;
    EXPECT_FALSE(ZododoSzuresFeltetelek(db, f, l, adatok, listak, kMa));
    EXPECT_EQ(f, QStringList{u"AND (sz.tipusinfo<>'F') "_s});
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(ZododoTetelSzuresFeltetelek(tf, tl, adatok, listak.AfakulcsSzures, listak.Termekcsop1Szures));
    EXPECT_TRUE(tf.isEmpty());
    EXPECT_EQ(Valasztott(f, {}), kMindListazhato) << "the draft is never listed";
}

TEST_F(ZododoSzuresTeszt, BruttoarHasznalatAzEgysegarat)
{
    // The setting is read during the reset, so it has to be stored before the call. SetUp has
    // already reset the record once with the default, net.
    ASSERT_TRUE(SetBeallitas(db, u"Bruttóár használat"_s, u"1"_s));
    ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    EXPECT_EQ(adatok.Egysegarfelirat, u"Bruttó egységár:"_s);
}

// One filter case: beallitas changes a reset record and its lists, the other members hold what
// must come out. The name is shown as the trace when a check fails.
struct Eset {
    const char* nev;
    std::function<void(TZododoSzuroAdatok&, TZododoSzuroListak&)> beallitas;
    QStringList leiras; // header lines, then line lines
    QStringList szamlak;
};

// Criteria over the fixture: the readable lines and the invoices chosen at kMa.
std::vector<Eset> FeltetelEsetek()
{
    using A = TZododoSzuroAdatok;
    using L = TZododoSzuroListak;
    // A case states its whole outcome, so a changed wording, a changed order of lines or a new
    // invoice in the fixture touches many entries. Both users of the table take their copies from
    // the reset state, so a case sets only what differs from it.
    return {
        {"partner mode 3 with id filters by the id only",
         [](A& a, L&) {
             // The name belongs to partner 501 and the id to 502. That A-2 and A-3 come out, with
             // no line about the name, shows that the id alone decides.
             a.UgyfelnevSzurmod = 3;
             a.UgyfelId = 502;
             a.Ugyfelnev = u"Alma Kft."_s;
         },
         {u"partner kódja: 502,"_s},
         {u"A-2"_s, u"A-3"_s}},
        {"partner mode 3 without id compares the name for equality",
         [](A& a, L&) {
             // The id stays 0 here, so the mode falls back to the name: equal as a whole, but
             // without regard to case.
             a.UgyfelnevSzurmod = 3;
             a.Ugyfelnev = u"alma kft."_s;
         },
         {u"a partner neve: \"alma kft.\" ,"_s},
         {u"A-1"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"id by the opener adds the name condition too",
         [](A& a, L&) {
             // The name mode stays "begins with", so both conditions are added and joined by AND.
             // Partner 501 is "Alma Kft.", which does not begin with "O'", hence the empty result.
             a.UgyfelIdSzerint = true;
             a.UgyfelId = 501;
             a.Ugyfelnev = u"O'"_s;
         },
         {u"partner kódja: 501,"_s, u"a partner neve \"O'\" részlettel kezdődik,"_s},
         {}},
        {"an apostrophe is searched for literally",
         [](A& a, L&) {
             // Mode 2 is "contains" for names; the text sits inside "O'Brien Bt.". An unescaped
             // apostrophe would end the SQL literal early.
             a.UgyfelnevSzurmod = 2;
             a.Ugyfelnev = u"'Br"_s;
         },
         {u"a partner neve \"'Br\" részletet tartalmazza,"_s},
         {u"A-2"_s, u"A-3"_s}},
        {"* stands for any run",
         [](A& a, L&) { a.Ugyfelnev = u"Al*Kft"_s; },
         {u"a partner neve \"Al*Kft\" részlettel kezdődik,"_s},
         {u"A-1"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"** is a star",
         [](A& a, L&) {
             // The doubled star stands for one real star, so the pattern is "a*b" and is found,
             // ignoring case, in "Alma*Bolt". The readable line keeps the text as typed.
             a.UgyfelnevSzurmod = 2;
             a.Ugyfelnev = u"a**b"_s;
         },
         {u"a partner neve \"a**b\" részletet tartalmazza,"_s},
         {u"A-4"_s, u"A-5"_s}},
        {"? stands for one character",
         [](A& a, L&) { a.Ugyfelnev = u"Alm? K"_s; },
         {u"a partner neve \"Alm? K\" részlettel kezdődik,"_s},
         {u"A-1"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"invoice number exact, serial range",
         [](A& a, L&) {
             // The serial line comes before the number line in the description, whatever order the
             // fields are set in. The range alone would give A-2 to A-5; the exact number, matched
             // without regard to case, narrows it to A-4.
             a.Zododosorszamtol = u"2"_s;
             a.Zododosorszamig = u"5"_s;
             a.Zododoszam = u"a-4"_s;
         },
         {u"a számla sorszáma 2 - 5,"_s, u"a számlaszám: \"a-4\" ,"_s},
         {u"A-4"_s}},
        {"gross range with negative bounds",
         [](A& a, L&) {
             // Both ends belong to the range: A-3 is exactly -100 and A-6 exactly -50. A decimal
             // comma is accepted, and the description repeats "-50,0" as typed.
             a.Bruttoartol = u"-100"_s;
             a.Bruttoarig = u"-50,0"_s;
         },
         {u"a számla bruttó végösszeg -100 - -50,0,"_s},
         {u"A-3"_s, u"A-6"_s}},
        {"outstanding amount from",
         [](A& a, L&) { a.Kintlevosegtol = u"100"_s; },
         {u"a számla kintlévősége nagyobb egyenlő, mint 100,"_s},
         {u"A-2"_s, u"A-4"_s}},
        {"issue date from",
         [](A& a, L&) { a.Kelttol = QDate(2024, 6, 5); },
         {u"a számla kelte 2024.06.05. dátumtól,"_s},
         {u"A-5"_s, u"A-6"_s}},
        {"settlement date up to",
         [](A& a, L&) { a.Kiegyenlitesig = QDate(2024, 6, 2); },
         {u"a kiegyenlítés dátuma 2024.06.02. dátumig,"_s},
         {u"A-6"_s, u"X-1"_s}},
        {"rich-text top note, case-insensitive",
         [](A& a, L&) { a.Felsomegjegyzes = u"SZÁLLÍT"_s; },
         {u"a számla felső megjegyzése \"SZÁLLÍT\" részletet tartalmazza,"_s},
         {u"A-1"_s}},
        {"a note that matches nothing empties the list",
         [](A& a, L&) {
             // For notes mode 0 is "begins with". A search that succeeds with no hit must still
             // restrict the list to nothing; dropping the condition would show every invoice.
             a.AlsomegjegyzesSzurmod = 0;
             a.Alsomegjegyzes = u"nincs ilyen"_s;
         },
         {u"a számla alsó megjegyzése \"nincs ilyen\" részlettel kezdődik,"_s},
         {}},
        {"every currency ticked still restricts",
         [](A&, L& l) {
             // All the entries ticked is not the same as none ticked: the USD invoice A-6 has no
             // entry in the list, so it disappears.
             Pipa(l.DevizanemSzures, {u"Ft"_s, u"EUR"_s});
         },
         {u"a számla pénzneme \"Ft\", \"EUR\","_s},
         {u"A-1"_s, u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"K-1"_s, u"X-1"_s}},
        {"NULL entry matches the empty column",
         [](A&, L& l) {
             // An SQL "in" never matches NULL, so the "NULL" entry needs its own test beside the
             // 500 of A-4. The other four invoices found have no status at all.
             Pipa(l.NavStatusSzures, {u"NULL"_s, u"500"_s});
         },
         {u"a NAV állapot \"(Üres / Nem érintett)\", \"Hiba: Sikertelen feldolgozás\","_s},
         {u"A-3"_s, u"A-4"_s, u"A-5"_s, u"K-1"_s, u"X-1"_s}},
        {"(Üres) invoice group",
         [](A&, L& l) { Pipa(l.Zododocsop1Szures, {u"0"_s}); },
         {u"a számlacsoport \"(Üres)\","_s},
         {u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"partner group and user lists",
         [](A&, L& l) {
             // Different lists are joined by AND, while entries inside one list are alternatives.
             // All invoices of partner 501 belong to KATA, so the user list removes nothing
             // further here.
             Pipa(l.Partnercsop1Szures, {u"7"_s});
             Pipa(l.FelhasznaloSzures, {u"KATA"_s});
         },
         {u"a partnercsoport \"Nagyker\","_s, u"a felhasználó neve \"KATA\","_s},
         {u"A-1"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"paper machine invoices",
         [](A& a, L&) { a.ZododoTipus = 0; },
         {u"csak papír alapú gépi számlák,"_s},
         {u"A-1"_s, u"A-2"_s, u"A-3"_s, u"A-5"_s, u"A-6"_s}},
        {"electronic machine invoices",
         [](A& a, L&) { a.ZododoTipus = 1; },
         {u"csak elektronikus gépi számlák,"_s},
         {u"A-4"_s}},
        {"machine invoices: not the unknown kind",
         [](A& a, L&) { a.ZododoTipus = 2; },
         {u"csak gépi számlák,"_s},
         {u"A-1"_s, u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s}},
        {"hand-written pads",
         [](A& a, L&) { a.ZododoTipus = 3; },
         {u"csak kézi (számlatömbös) számlák,"_s},
         {u"K-1"_s}},
        {"not the ordinary ones",
         [](A& a, L&) { a.Normal = false; },
         {u"számla jellege szerint: érvénytelenítő, érvénytelenített, módosító, módosított,"_s},
         {u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s}},
        {"not the cancelling ones",
         [](A& a, L&) { a.Storno = false; },
         {u"számla jellege szerint: normál, érvénytelenített, módosító, módosított,"_s},
         {u"A-1"_s, u"A-2"_s, u"A-4"_s, u"A-5"_s, u"K-1"_s, u"X-1"_s}},
        {"not the cancelled ones, despite a cancelling invoice without reference",
         [](A& a, L&) { a.Stornozott = false; },
         {u"számla jellege szerint: normál, érvénytelenítő, módosító, módosított,"_s},
         {u"A-1"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"neither modifying nor modified",
         [](A& a, L&) {
             // Unticking both takes out A-5 by its own mark and A-4 because A-5 refers to it. The
             // second half reads the table of modified numbers.
             a.Helyesbito = false;
             a.Helyesbitett = false;
         },
         {u"számla jellege szerint: normál, érvénytelenítő, érvénytelenített,"_s},
         {u"A-1"_s, u"A-2"_s, u"A-3"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"only overdue",
         [](A& a, L&) { a.Kiegyenlitett = a.Keskiegyenlitett = a.Kintlevoseg = a.Tulfizetes = false; },
         {u"kiegyenlítés szerint: lejárt kintlévőség,"_s},
         {u"A-4"_s}},
        {"settled both ways",
         [](A& a, L&) { a.Kintlevoseg = a.LejartKintlevoseg = a.Tulfizetes = false; },
         {u"kiegyenlítés szerint: kiegyenlített,"_s},
         {u"A-1"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"settled late, outstanding in time, overpaid",
         [](A& a, L&) { a.Kiegyenlitett = a.LejartKintlevoseg = false; },
         {u"kiegyenlítés szerint: késedelmesen kiegyenlített, határidőn belüli kintlévőség, túlfizetés,"_s},
         {u"A-2"_s, u"A-3"_s, u"A-5"_s, u"K-1"_s}},
        {"settled in time, all outstanding",
         [](A& a, L&) { a.Keskiegyenlitett = a.Tulfizetes = false; },
         {u"kiegyenlítés szerint: határidőn belül kiegyenlített, kintlévőség,"_s},
         {u"A-1"_s, u"A-2"_s, u"A-4"_s, u"A-6"_s, u"X-1"_s}},
        {"printed, sent",
         [](A& a, L&) {
             // For these three-way fields 0 selects the "yes" side, 1 the "no" side and 2 switches
             // the condition off, which is why 0 is not the neutral value.
             a.Statusz = 0;
             a.Kikuldve = 0;
         },
         {u"csak a már nyomtatott számlák,"_s, u"e-mailben kiküldve,"_s},
         {u"A-1"_s}},
        {"never printed, not sent",
         [](A& a, L&) {
             // The sent mark is NULL in these rows, so "not sent" has to accept an empty column.
             a.Statusz = 1;
             a.Kikuldve = 1;
         },
         {u"csak a még nem nyomtatott számlák,"_s, u"még nincs e-mailben kiküldve,"_s},
         {u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"delivery note made from it, by its beginning",
         [](A& a, L&) {
             // The typed beginning is compared without regard to case: "sz-" finds the "SZ-7"
             // stored on A-1. Each of the two criteria adds its own readable line.
             a.ZododobolSzallito = 0;
             a.Celbizonylatszam = u"sz-"_s;
         },
         {u"a számlából szállítólevél készült,"_s,
          u"a számlából készült szállítólevél bizonylatszáma \"sz-\" részlettel kezdődik,"_s},
         {u"A-1"_s}},
        {"no delivery note made from it",
         [](A& a, L&) { a.ZododobolSzallito = 1; },
         {u"a számlából nem készült szállítólevél,"_s},
         {u"A-2"_s, u"A-3"_s, u"A-4"_s, u"A-5"_s, u"A-6"_s, u"K-1"_s, u"X-1"_s}},
        {"line name from the register, unit price gross",
         [](A& a, L&) {
             // In mode 3 with an id the product is found by that id, so no name has to be given.
             a.TermeknevSzurmod = 3;
             a.TermekId = 601;
             // The label itself selects the compared column. With the gross label the bound 127
             // finds A-1 (127 gross); the case after this keeps the net label and finds A-4 (127
             // net), because A-1 is only 100 net.
             a.Egysegarfelirat = u"Bruttó egységár:"_s;
             a.Egysegartol = u"127"_s;
         },
         {u"a szolgáltatás/cikk belső sorszáma: 601,"_s,
          u"a számlatétel bruttó eladási egységára nagyobb egyenlő, mint 127,"_s},
         {u"A-1"_s}},
        {"unit price net moves the range",
         [](A& a, L&) { a.Egysegartol = u"127"_s; },
         {u"a számlatétel nettó eladási egységára nagyobb egyenlő, mint 127,"_s},
         {u"A-4"_s}},
        {"line texts and ranges",
         [](A& a, L&) {
             // The name alone would match the lines of both A-1 and A-4; the unit "db" then rules
             // out A-4, whose unit is "kg". The quantity 12,5 and the discount 5 sit exactly on
             // the bounds and still match.
             a.Termeknev = u"kék"_s;
             a.Mee = u"DB"_s;
             a.Mennyisegtol = u"12,5"_s;
             a.Kedvezmenyig = u"5"_s;
         },
         {u"a számlatétel neve \"kék\" részlettel kezdődik,"_s, u"a számlatétel mennyiségi egysége: \"DB\" ,"_s,
          u"a számlatételnél megadott mennyiség nagyobb egyenlő, mint 12,5,"_s,
          u"a számlatételre adott kedvezmény %-ban kisebb egyenlő, mint 5,"_s},
         {u"A-1"_s}},
        {"% in a line note is literal",
         [](A& a, L&) { a.Tetelmegjegyzes = u"0% gy"_s; },
         {u"a számlatétel megjegyzése \"0% gy\" részletet tartalmazza,"_s},
         {u"A-1"_s}},
        {"VAT rate and product group lists",
         [](A&, L& l) {
             // Both lines pass the VAT list, but the line of A-4 has product id 0 and so no
             // product group, which leaves A-1.
             Pipa(l.AfakulcsSzures, {u"2"_s, u"3"_s});
             Pipa(l.Termekcsop1Szures, {u"9"_s});
         },
         {u"a számlatétel ÁFA kulcsa \"27%\", \"18%\","_s, u"a szolgáltatás/cikk csoportja \"Festék\","_s},
         {u"A-1"_s}},
    };
}

TEST_F(ZododoSzuresTeszt, FeltetelekEsLeirasok)
{
    // The builders only mention the number tables in their conditions and do not create them, so
    // both must exist before the first case that unticks cancelled or modified invoices. Once is
    // enough, since no case changes the invoices.
    ZododoSzuresTempTablaStorno(db);
    ZododoSzuresTempTablaHelyesbites(db);
    for (const Eset& e : FeltetelEsetek()) {
        SCOPED_TRACE(e.nev);
        // Working on copies keeps the ticks and criteria of one case out of the next.
        TZododoSzuroAdatok a = adatok;
        TZododoSzuroListak l = listak;
        e.beallitas(a, l);
        QStringList f, le, tf, tle;
        const bool fejSzurt = ZododoSzuresFeltetelek(db, f, le, a, l, kMa);
        const bool tetelSzurt = ZododoTetelSzuresFeltetelek(tf, tle, a, l.AfakulcsSzures, l.Termekcsop1Szures);
        EXPECT_EQ(le + tle, e.leiras);
        // Ties the result to the readable lines: a criterion that restricts the list without
        // describing itself, or the reverse, fails here.
        EXPECT_EQ(fejSzurt, !le.isEmpty());
        EXPECT_EQ(tetelSzurt, !tle.isEmpty());
        EXPECT_EQ(Valasztott(f, tf), e.szamlak);
    }
}

TEST_F(ZododoSzuresTeszt, KiegyenlitesAFizetendohozMer)
{
    // A cash invoice rounded up: gross 1003, payable 1005, 1004 paid, not yet due.
    Szamla(u"A-7"_s, 7, 501, u"Ft"_s, u"G"_s, {}, {}, u"1003"_s, u"1004"_s, {}, u"2024-06-30"_s, u"KATA"_s, 0, {}, {},
           0, {}, {}, {});
    // Szamla gives all amounts the same value, so the rounding is put in afterwards. Against the
    // payable 1005 the invoice still lacks 1; measured against the gross 1003 it would look
    // overpaid by 1.
    Sql(u"update ZODODO set FIZETENDO = 1005 where ZODODOSZAM = 'A-7'"_s);
    // Returns the invoices with only the two given payment states switched on, the other three
    // being off.
    auto csak = [this](bool kint, bool tul) {
        TZododoSzuroAdatok a = adatok;
        a.Kiegyenlitett = a.Keskiegyenlitett = a.LejartKintlevoseg = false;
        a.Kintlevoseg = kint;
        a.Tulfizetes = tul;
        QStringList f, l;
        ZododoSzuresFeltetelek(db, f, l, a, listak, kMa);
        return Valasztott(f, {});
    };
    EXPECT_EQ(csak(true, false), (QStringList{u"A-2"_s, u"A-7"_s}));
    EXPECT_EQ(csak(false, true), (QStringList{u"A-3"_s, u"A-5"_s}));
}

TEST_F(ZododoSzuresTeszt, LezartLeiras)
{
    adatok.Zododoszam = u"A-1"_s;
    adatok.Helyesbito = false;
    QStringList f, l;
    ASSERT_TRUE(ZododoSzuresFeltetelek(db, f, l, adatok, listak, kMa));
    // Closing changes the last line alone: its comma becomes a full stop, while the earlier lines
    // keep theirs.
    SzuresLeirasLezarasa(l);
    EXPECT_EQ(l, (QStringList{u"a számlaszám: \"A-1\" ,"_s,
                              u"számla jellege szerint: normál, érvénytelenítő, érvénytelenített, módosított."_s}));
}

TEST_F(ZododoSzuresTeszt, SzallitolevelAlapjanKeszult)
{
    Sql(u"insert into SZALLITOLEVEL (BIZONYLATSZAM, EV, SORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
        "UGYFELADATOK, KELT, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM, ZODODOKESZULT) values "
        "('SZ-1', 2024, 1, 'K', 'K', 'U', 'U', '2024-06-01', '2222', 1, 2, 'Ft', 'A-2'), "
        "('SZ-2', 2024, 2, 'K', 'K', 'U', 'U', '2024-06-01', '2222', 1, 2, 'Ft', null)"_s);
    // The link is stored on the delivery note, where SZ-1 names A-2 as the invoice made from it.
    // SZ-2 exists but led to no invoice, so searching for it finds nothing. "SZ_1" checks that the
    // underscore is literal: as an SQL wildcard it would match SZ-1 and bring back A-2.
    struct {
        int mod;
        QString forras;
        QStringList leiras;
        QStringList szamlak;
    } const esetek[] = {
        {0, {}, {u"a számla szállítólevél alapján készült,"_s}, {u"A-2"_s}},
        {0, u"sz-1"_s, {u"a számla szállítólevél alapján készült: sz-1,"_s}, {u"A-2"_s}},
        {0, u"SZ_1"_s, {u"a számla szállítólevél alapján készült: SZ_1,"_s}, {}},
        {0, u"SZ-2"_s, {u"a számla szállítólevél alapján készült: SZ-2,"_s}, {}},
        {1,
         {},
         {u"a számla nem szállítólevél alapján készült,"_s},
         [] {
             QStringList l = kMindListazhato;
             l.removeAll(u"A-2"_s);
             return l;
         }()},
    };
    for (const auto& e : esetek) {
        // These cases have no name, so the source number and the mode identify a failing one.
        SCOPED_TRACE(e.forras.toStdString() + std::to_string(e.mod));
        TZododoSzuroAdatok a = adatok;
        a.SzallitobolZododo = e.mod;
        a.Forrasbizonylatszam = e.forras;
        QStringList f, l;
        EXPECT_TRUE(ZododoSzuresFeltetelek(db, f, l, a, listak, kMa));
        EXPECT_EQ(l, e.leiras);
        EXPECT_EQ(Valasztott(f, {}), e.szamlak);
    }
}

TEST_F(ZododoSzuresTeszt, AtmenetiTablakNemTartalmaznakNullt)
{
    ZododoSzuresTempTablaStorno(db);
    ZododoSzuresTempTablaHelyesbites(db);
    // string_agg skips NULL values, so without the coalesce a NULL row left by A-6 would go
    // unnoticed. A-2 is there because of A-3.
    QSqlQuery q = LekerdezesFuttatas(db, u"select string_agg(coalesce(hivatkozasiszam, '<NULL>'), ',') from "_s
                                             + TempStornozottTabla);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"A-2"_s);
    q = LekerdezesFuttatas(db, u"select string_agg(hivatkozasiszam, ',') from "_s + TempHelyesbitettTabla);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"A-4"_s);
    // A rebuild sees the rows saved since.
    Sql(u"update ZODODO set HIVATKOZASISZAM = 'A-1' where ZODODOSZAM = 'A-6'"_s);
    // The tables are snapshots: a changed reference shows up only after a rebuild. The second call
    // must also cope with the table already existing.
    ZododoSzuresTempTablaStorno(db);
    q = LekerdezesFuttatas(db, u"select string_agg(hivatkozasiszam, ',' order by hivatkozasiszam) from "_s
                                   + TempStornozottTabla);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"A-1,A-2"_s);
}

TEST_F(ZododoSzuresTeszt, StornozottAtmenetiTablaNelkulHibas)
{
    // Building the condition succeeds even though the table is absent; it is the query using it
    // that fails. A caller therefore has to prepare the table before running the conditions, not
    // before building them.
    adatok.Stornozott = false;
    QStringList f, l;
    ZododoSzuresFeltetelek(db, f, l, adatok, listak, kMa);
    QSqlQuery q = PontosLekerdezes(db);
    EXPECT_FALSE(LekerdezesProbalas(q, u"select sz.ID from ZODODO sz where 1=1 "_s + f.join(u'\n')));
}

} // namespace

namespace {

// Reads back the invoice numbers from the temporary table the picker has just filled, in the same
// order as the expected lists.
QStringList TallozLista(QSqlDatabase db)
{
    QSqlQuery q = LekerdezesFuttatas(db, u"select zododoszam from "_s + TempTablaNev(TallozTempTabla)
                                             + u" order by zododoszam"_s);
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// The invoice picker lists what the register's conditions choose: the same table of cases,
// through the picker's own temporary table, with the number tables prepared by the conditions.
TEST_F(ZododoSzuresTeszt, TallozAzEgyezoFeltetelekkel)
{
    for (const Eset& e : FeltetelEsetek()) {
        SCOPED_TRACE(e.nev);
        TZododoSzuroAdatok a = adatok;
        TZododoSzuroListak l = listak;
        e.beallitas(a, l);
        // No number table is prepared in this test: the cases without cancelled or modified
        // invoices succeed only because this call creates the tables they need.
        const TZododoSzuresFeltetelek f = ZododoTallozFeltetelek(db, a, l, kMa);
        QStringList leiras;
        // True means that the record filters, not that anything was found: it also holds for the
        // cases with an empty result. The table has to be replaced on each call, or the invoices
        // of earlier cases would pile up.
        EXPECT_TRUE(ZododoTallozTempTabla(db, f, leiras));
        EXPECT_EQ(TallozLista(db), e.szamlak);
        ASSERT_FALSE(leiras.isEmpty());
        EXPECT_TRUE(leiras.last().endsWith(u'.')) << qPrintable(leiras.last());
    }
    QStringList leiras;
    // The fixed draft condition does not count as filtering, yet it still applies: the picker then
    // offers all invoices but F-1.
    EXPECT_FALSE(ZododoTallozTempTabla(db, ZododoTallozFeltetelek(db, adatok, listak, kMa), leiras))
        << "the reset record does not filter";
    EXPECT_EQ(TallozLista(db), kMindListazhato);
}

TEST_F(ZododoSzuresTeszt, BeszamitasElobeallitasa)
{
    Sql(u"insert into DEVIZANEM (MEGNEVEZES) values ('EUR')"_s);
    TBeszamitasElobeallitas e;
    e.UgyfelId = 502;
    e.UgyfelnevSzurmod = 3;
    e.Ugyfelnev = u"O'Brien Bt."_s;
    e.Kelttol = QDate(2024, 6, 1);
    e.Devizanem = u"EUR"_s;
    // A leftover from an earlier filter, to show that the preset starts from a reset record and
    // does not merely add to the old one.
    adatok.Normal = false;
    ZododoBeszamitasSzuro(db, e, adatok, listak);
    EXPECT_TRUE(adatok.Normal) << "the reset record";
    EXPECT_EQ(adatok.UgyfelId, 502);
    EXPECT_EQ(adatok.UgyfelnevSzurmod, 3);
    EXPECT_EQ(adatok.Bruttoartol, u"1"_s);
    QStringList kijelolt;
    for (const TSzuresCsopRecord& r : listak.DevizanemSzures)
        if (r.Kijelolt)
            kijelolt << r.Ertek;
    EXPECT_EQ(kijelolt, QStringList{u"EUR"_s});
    QStringList leiras;
    ZododoTallozTempTabla(db, ZododoTallozFeltetelek(db, adatok, listak, kMa), leiras);
    // Partner 502 has two EUR invoices, A-2 at 100 and its cancelling A-3 at -100. The lower gross
    // bound of 1 is what keeps A-3 out.
    EXPECT_EQ(TallozLista(db), QStringList{u"A-2"_s}) << "the partner's positive invoices in its currency";
}

// Ticks follow the values into refilled lists: a vanished entry drops its tick, a new one
// arrives unticked, "(Üres)" keeps its tick.
TEST_F(ZododoSzuresTeszt, ListakFeltolteseEsPipakAtvetele)
{
    // The company connection has no user table: that list's failure is shown and it stays empty.
    teszt::UzenetFigyelo figyelo;
    Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (41, 'Export', 'K'), (42, 'Belföld', 'K'), "
        "(43, 'Régi', 'K'), (44, 'Nagyker', 'P')"_s);
    TZododoSzuroListak regi;
    // The same connection serves as company and system database, which is what makes the user list
    // fail while the others are filled.
    ZododoSzuroListakFeltoltese(db, db, 1, regi);
    QStringList ertekek;
    for (const TSzuresCsopRecord& r : regi.Zododocsop1Szures)
        ertekek << r.Ertek + u'=' + r.Felirat;
    // Sorted by name with the empty entry at the end. Group 44 is missing because it is a partner
    // group, not an invoice group.
    EXPECT_EQ(ertekek, (QStringList{u"42=Belföld"_s, u"41=Export"_s, u"43=Régi"_s, u"0=(Üres)"_s}));
    EXPECT_EQ(regi.NavStatusSzures.value(0).Ertek, u"NULL"_s);
    EXPECT_EQ(regi.NavStatusSzures.value(0).Felirat, u"(Üres / Nem érintett)"_s);
    EXPECT_EQ(regi.NavStatusSzures.size(), 17);
    // Ticks everything but 42, so one entry of each fate exists: 43 will vanish, 41 and the empty
    // entry will stay ticked, and 42 will stay unticked.
    for (TSzuresCsopRecord& r : regi.Zododocsop1Szures)
        r.Kijelolt = r.Ertek != u"42"_s;

    // Deletion here is a mark on the row; the refill must skip marked groups for the tick of 43 to
    // disappear.
    Sql(u"update CSOPORTOK set TOROLT = 'T' where ID = 43"_s);
    Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (45, 'Aaa új', 'K')"_s);
    TZododoSzuroListak uj;
    ZododoSzuroListakFeltoltese(db, db, 1, uj);
    // The refilled list decides which entries exist and in what order, the old one only passes on
    // its ticks. Matching is by value, so the new group arriving at the front does not shift a
    // tick onto the wrong entry.
    ZododoSzuroListakAtvetele(regi, uj);
    QStringList pipak;
    for (const TSzuresCsopRecord& r : uj.Zododocsop1Szures)
        pipak << r.Felirat + (r.Kijelolt ? u"+"_s : u"-"_s);
    EXPECT_EQ(pipak, (QStringList{u"Aaa új-"_s, u"Belföld-"_s, u"Export+"_s, u"(Üres)+"_s}));
    EXPECT_TRUE(uj.FelhasznaloSzures.isEmpty());
}

} // namespace
