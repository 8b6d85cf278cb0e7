/*
 * Exercises the checks made around issuing a document: whether an invoice may be cancelled or
 * modified, the monthly cash limit, the warning about open debts, repeated tax numbers and
 * products barred from discounts. The fixture creates the company tables, sets the home currency
 * and turns on two settings switches; a test then inserts rows with Beszur or Futtat and calls the
 * check on the same connection. Return values are compared directly, while warnings are collected
 * by an UzenetFigyelo that has to exist before the call. The currency in Main() is put back after
 * each test, but the switches are simply written again before the next one.
 */
#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/bizonylatellenorzes.h"
#include "core/cegessema.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

// The invoice rows below name only the fields that matter to each case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Takes amounts as text so that values such as 250.01 or 400.5 are not written as binary doubles
// in the tests.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}
const QString kSzekcio = QStringLiteral("Beállítások");

// GoogleTest constructs a new fixture object for each TEST_F, so SetUp creates the tables and base
// rows every time and no case may count on rows of another.
class BizonylatEllenorzesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The debt warning is expected in these precisions: 6 000 Ft without decimals, 100,00 EUR
        // with two.
        Futtat(QStringLiteral("insert into devizanem (megnevezes, tizedesveg) values ('Ft', 0), ('EUR', 2)"));
        // Only method 1 carries the cash flag 'T'. Method 2 has null there, which keeps invoice K3
        // out of the cash limit sum.
        Futtat(QStringLiteral(
            "insert into fizmod (id, megnevezes, kp) values (1, 'Készpénz', 'T'), (2, 'Átutalás', null)"));
        // Main() is shared by the whole process, so the old currency is saved before it is
        // overwritten and TearDown can restore it for tests outside this fixture.
        regiDeviza = Main().FoDevizaNev;
        regiVeg = Main().FoDevizaTizedesVeg;
        Main().FoDevizaNev = QStringLiteral("Ft");
        Main().FoDevizaTizedesVeg = 0;
        // Both switches are turned on before every test because KeszpenzLimitKikapcsolva and
        // VevoKintlevosegCsendben each leave one of them at 0.
        SetRegFuggo(true, kSzekcio, QStringLiteral("Készpénzfizetés limit figyelése"), QStringLiteral("1"));
        SetRegFuggo(true, kSzekcio, QStringLiteral("Vevo kintlevoseg ellenorzese"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        Main().FoDevizaNev = regiDeviza;
        Main().FoDevizaTizedesVeg = regiVeg;
    }

    // Runs one statement with bound values. A database exception becomes a fatal failure showing
    // the SQL, but ASSERT_NO_THROW returns only from this helper, so the calling test goes on with
    // its next line.
    void Futtat(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = PontosLekerdezes(db);
        ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
    }

    // One invoice row with defaults for a plain case: partner 1, cash, 15 March 2024, home
    // currency at rate 1, unsettled. Designated initializers must follow the order of declaration,
    // so moving a field here breaks the calls that name it.
    struct Szamla {
        QString szam;
        QString jelzo;      // "", "S", "H"
        QString hivatkozas; // the number referred to
        int ugyfel = 1;
        int fizmod = 1;
        QDateTime kelt = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        Decimal fizetendo = 0;
        Decimal kiegyenlitve = 0;
        // Decides only whether a settlement date is stored; the paid amount is set separately in
        // kiegyenlitve.
        bool kiegyenlitett = false;
        // 'F' marks a parked draft, which the checks below are expected to pass over.
        QString tipus = QStringLiteral("G");
        QString deviza = QStringLiteral("Ft");
        Decimal arfolyam = 1;
    };
    // Inserts the row through 14 placeholders, whose values must stay in the order of the question
    // marks. Kelt is bound twice, as issue and performance date, and the due date is fixed at 1
    // April 2024, which the debt warning test expects in its text. An empty reference or mark and
    // a missing settlement date are bound as typed nulls, so the columns hold NULL and not an
    // empty string.
    void Beszur(const Szamla& s)
    {
        Futtat(QStringLiteral(
                   "insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                   "ugyfelid, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                   "kiegyenlites, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, arfolyam, fizetendo, "
                   "kiegyenlitve, hivatkozasiszam, hivatkozasjelzo, tipusinfo) "
                   "values (?, 2024, 1, 'K', '', ?, 'V', '', ?, '', ?, ?, ?, ?, '2220', 1, 0, ?, ?, ?, ?, ?, ?, ?)"),
               {s.szam, s.ugyfel, s.fizmod, s.kelt, s.kelt, QDate(2024, 4, 1),
                s.kiegyenlitett ? QVariant(QDate(2024, 4, 2)) : QVariant(QMetaType(QMetaType::QDate)), s.deviza,
                s.arfolyam.ToVariant(), s.fizetendo.ToVariant(), s.kiegyenlitve.ToVariant(),
                s.hivatkozas.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.hivatkozas),
                s.jelzo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.jelzo), s.tipus});
    }

    // Declared before db, so the connection handle is destroyed first and the database object
    // after it.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    QString regiDeviza;
    int regiVeg = 0;
};

// ---- cancel / modify ------------------------------------------------------------------------

TEST_F(BizonylatEllenorzesTeszt, StornoModositasSzabalyok)
{
    // The rows form chains through hivatkozas. S2 cancels A2 for good, whereas S3 cancels the
    // modifier H3 and so makes A3 free again; H4 has no cancelling row and therefore blocks A4.
    Beszur({.szam = QStringLiteral("A1")}); // ordinary, untouched
    Beszur({.szam = QStringLiteral("A2")}); // cancelled once
    Beszur({.szam = QStringLiteral("S2"), .jelzo = QStringLiteral("S"), .hivatkozas = QStringLiteral("A2")});
    Beszur({.szam = QStringLiteral("A3")}); // modified, modifier cancelled
    Beszur({.szam = QStringLiteral("H3"), .jelzo = QStringLiteral("H"), .hivatkozas = QStringLiteral("A3")});
    Beszur({.szam = QStringLiteral("S3"), .jelzo = QStringLiteral("S"), .hivatkozas = QStringLiteral("H3")});
    Beszur({.szam = QStringLiteral("A4")}); // modifier stands
    Beszur({.szam = QStringLiteral("H4"), .jelzo = QStringLiteral("H"), .hivatkozas = QStringLiteral("A4")});
    Beszur({.szam = QStringLiteral("A5")}); // only a parked draft refers
    Beszur({.szam = QStringLiteral("P5"),
            .jelzo = QStringLiteral("S"),
            .hivatkozas = QStringLiteral("A5"),
            .tipus = QStringLiteral("F")});

    // A false vart with a null uzenet means a silent refusal, as for the draft P5 and the unknown
    // number NINCS. The other refusals must give exactly the text listed.
    struct Eset {
        const char* szam;
        char muvelet;
        bool vart;
        const char* uzenet; // nullptr: no message
    } esetek[] = {
        {"A1", 'S', true, nullptr},
        {"A1", 'H', true, nullptr},
        {"A2", 'S', false, "Már érvénytelenített számlát nem lehet ismét érvényteleníteni!"},
        {"A2", 'H', false, "Már érvénytelenített számlát nem lehet módosítani (helyesbíteni)!"},
        {"S2", 'S', false, "Érvénytelenítő számlát nem lehet érvényteleníteni!"},
        {"S2", 'H', false, "Érvénytelenítő számlát nem lehet módosítani (helyesbíteni)!"},
        {"A3", 'H', true, nullptr},
        {"A3", 'S', true, nullptr},
        {"H4", 'S', true, nullptr},
        {"H4", 'H', false, "Módosító (helyesbítő) számlát nem lehet módosítani (helyesbíteni)!"},
        {"A4", 'H', false,
         "Ezt a számlát nem lehet módosítani (helyesbíteni), ameddig a számlát érintő helyesbítő számlát (H4) nem "
         "érvényteleníti!"},
        {"A4", 'S', false,
         "Ezt a számlát nem lehet érvényteleníteni, ameddig a számlát érintő helyesbítő számlát (H4) nem "
         "érvényteleníti!"},
        {"A5", 'S', true, nullptr},
        {"P5", 'S', false, nullptr}, // a parked draft is not found
        {"NINCS", 'S', false, nullptr},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.szam) + " " + e.muvelet);
        // A new watcher for each case, created before the call, so the count below covers this
        // case alone.
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(StornoModositasEllenorzes(db, QString::fromLatin1(e.szam), QLatin1Char(e.muvelet)), e.vart);
        if (e.uzenet) {
            // Fatal on purpose: without exactly one message, indexing element 0 below could read
            // past the end.
            ASSERT_EQ(figyelo.uzenetek.size(), 1u);
            // The expected texts contain letters such as ő that Latin-1 lacks, so they are read as
            // UTF-8, unlike the plain ASCII invoice numbers.
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, QString::fromUtf8(e.uzenet));
            EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
        } else {
            EXPECT_TRUE(figyelo.uzenetek.empty());
        }
    }
}

// ---- cash limit -----------------------------------------------------------------------------

TEST_F(BizonylatEllenorzesTeszt, KeszpenzLimitHatarai)
{
    // Uses up 1 400 000 of partner 1's March allowance. The limit is 1 500 000, so the cases for
    // this partner have exactly 100 000 left.
    Beszur({.szam = QStringLiteral("K1"), .fizetendo = P("1400000")});
    // Neither counts: the previous month, a transfer, a parked draft, another partner.
    Beszur(
        {.szam = QStringLiteral("K2"), .kelt = QDateTime(QDate(2024, 2, 29), QTime(23, 59)), .fizetendo = P("900000")});
    // This row and its neighbours are large enough to show a mistake: one extra 900 000 in the sum
    // would make the first case 2 400 000 and turn its expected true into false.
    Beszur({.szam = QStringLiteral("K3"), .fizmod = 2, .fizetendo = P("900000")});
    Beszur({.szam = QStringLiteral("K4"), .fizetendo = P("900000"), .tipus = QStringLiteral("F")});
    Beszur({.szam = QStringLiteral("K5"), .ugyfel = 2, .fizetendo = P("900000")});
    // The last day of the month counts, even in the afternoon.
    Beszur({.szam = QStringLiteral("K6"),
            .ugyfel = 3,
            .kelt = QDateTime(QDate(2024, 3, 31), QTime(15, 0)),
            .fizetendo = P("1000000")});

    // Earlier than K1 of 15 March and K6 of 31 March, yet both count: the sum covers the whole
    // calendar month of the date, not only the days before it.
    const QDate kelt(2024, 3, 10);
    // Netto and afa are added, converted with arfolyam and cash-rounded before the comparison. For
    // example 78743 + 21260 = 100 003 becomes 100 005, and with K1 that is 1 500 005, over the
    // limit; 250 EUR at 400 gives 100 000 and just fits. The limit also applies when vevo is
    // empty, but not to a private person, a buyer with an EU number or a date before 2013.
    struct Eset {
        const char* nev;
        std::optional<VevoAdoszamok> vevo;
        int ugyfel;
        const char* netto;
        const char* afa;
        const char* deviza;
        const char* arfolyam;
        QDate kelt;
        bool vart;
    } esetek[] = {
        {"pontosan a limit", std::nullopt, 1, "78740", "21260", "Ft", "1", kelt, true},
        {"felkerekitve felette", std::nullopt, 1, "78743", "21260", "Ft", "1", kelt, false},
        // 100 002 is cash-rounded down to 100 000, 100 003 up to 100 005
        {"kerekites a limitig", std::nullopt, 1, "78742", "21260", "Ft", "1", kelt, true},
        {"mas deviza arfolyammal", std::nullopt, 1, "250", "0", "EUR", "400", kelt, true},
        {"mas deviza felette", std::nullopt, 1, "250.01", "0", "EUR", "400", kelt, false},
        {"maganszemely", VevoAdoszamok{QStringLiteral(" - "), {}}, 1, "5000000", "0", "Ft", "1", kelt, true},
        {"EU vevo", VevoAdoszamok{QStringLiteral("12345678-2-42"), QStringLiteral("HU12345678")}, 1, "5000000", "0",
         "Ft", "1", kelt, true},
        {"belfoldi ceg", VevoAdoszamok{QStringLiteral("12345678-2-42"), QStringLiteral(" ")}, 1, "100003", "0", "Ft",
         "1", kelt, false},
        {"2013 elott", std::nullopt, 1, "5000000", "0", "Ft", "1", QDate(2012, 12, 31), true},
        {"2013 elso napja", std::nullopt, 0, "1500003", "0", "Ft", "1", QDate(2013, 1, 1), false},
        {"nincs partner", std::nullopt, 0, "1500000", "0", "Ft", "1", kelt, true},
        {"honap utolso napja szamit", std::nullopt, 3, "500003", "0", "Ft", "1", kelt, false},
        {"elozo honap nem szamit", std::nullopt, 3, "1500000", "0", "Ft", "1", QDate(2024, 4, 1), true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        EXPECT_EQ(KeszpenzLimitEllenorzes(db, e.vevo, e.ugyfel, 2, P(e.arfolyam), QString::fromLatin1(e.deviza),
                                          P(e.netto), P(e.afa), e.kelt),
                  e.vart);
    }
}

// With the switch at 0 even 9 000 000 in one invoice passes, although it is six times the limit.
TEST_F(BizonylatEllenorzesTeszt, KeszpenzLimitKikapcsolva)
{
    SetRegFuggo(true, kSzekcio, QStringLiteral("Készpénzfizetés limit figyelése"), QStringLiteral("0"));
    EXPECT_TRUE(
        KeszpenzLimitEllenorzes(db, std::nullopt, 1, 0, 1, QStringLiteral("Ft"), P("9000000"), 0, QDate(2024, 3, 1)));
}

// ---- open items -----------------------------------------------------------------------------

TEST_F(BizonylatEllenorzesTeszt, VevoKintlevosegFigyelmeztetes)
{
    // Leaves 10 000 - 4 000 = 6 000 open. It is inserted before B1 but expected after it, so the
    // warning must not list invoices in the order of insertion.
    Beszur({.szam = QStringLiteral("B2"), .fizetendo = P("10000"), .kiegyenlitve = P("4000")});
    Beszur(
        {.szam = QStringLiteral("B1"), .fizetendo = P("100"), .deviza = QStringLiteral("EUR"), .arfolyam = P("400.5")});
    // Settled, so it must not appear; B4 is a draft and B5 belongs to another partner, and they
    // are left out as well.
    Beszur({.szam = QStringLiteral("B3"), .fizetendo = P("7000"), .kiegyenlitve = P("7000"), .kiegyenlitett = true});
    Beszur({.szam = QStringLiteral("B4"), .fizetendo = P("7000"), .tipus = QStringLiteral("F")});
    Beszur({.szam = QStringLiteral("B5"), .ugyfel = 2, .fizetendo = P("7000")});
    // Three requests of 2 500 each, of which only 11 may count: 12 is the one passed to the check
    // as the request to leave out, and 13 has the status K.
    for (int id : {11, 12, 13}) {
        Futtat(
            QStringLiteral("insert into dijbekero (id, kiallitonev, kiallitoadatok, ugyfelid, ugyfelnev, ugyfeladatok, "
                           "fizmodkod, fizmodnyomt, kelt, esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, "
                           "devizanem, fizetendo, statusz) values (?, '', '', 1, '', '', 1, '', '2024-03-01', "
                           "'2024-03-09', '2220', 1, 0, 'Ft', 2500, ?)"),
            {id, id == 13 ? QVariant(QStringLiteral("K")) : QVariant(QMetaType(QMetaType::QString))});
    }

    teszt::UzenetFigyelo figyelo;
    VevoKintlevosegEllenorzes(db, 1, 12);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    // 6 000 + 100 × 400.5 + 2 500
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Figyelem! Az ügyfélnek 48 550 Ft kintlévősége van!\r"
                                                         "\rSzámlák kintlévősége:"
                                                         "\rB1: 100,00 EUR\t(fizetési határidő: 2024.04.01.)"
                                                         "\rB2: 6 000 Ft\t(fizetési határidő: 2024.04.01.)"
                                                         "\r"
                                                         "\rRendezetlen díjbekérők sorszáma:"
                                                         "\r11: 2 500 Ft\t(fizetési határidő: 2024.03.09.)"));
}

// Silence has two causes here, nothing owed and the check switched off, and they are tested apart.
TEST_F(BizonylatEllenorzesTeszt, VevoKintlevosegCsendben)
{
    // Partner 1 owes 10 000, so the last call below can stay quiet only because of the switch.
    Beszur({.szam = QStringLiteral("C1"), .fizetendo = P("10000")});
    {
        // Lives in its own block so that it is gone before the second watcher is created.
        teszt::UzenetFigyelo figyelo;
        VevoKintlevosegEllenorzes(db, 2, 0); // owes nothing
        VevoKintlevosegEllenorzes(db, 0, 0);
        EXPECT_TRUE(figyelo.uzenetek.empty());
    }
    SetRegFuggo(true, kSzekcio, QStringLiteral("Vevo kintlevoseg ellenorzese"), QStringLiteral("0"));
    teszt::UzenetFigyelo figyelo;
    VevoKintlevosegEllenorzes(db, 1, 0);
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// ---- tax numbers and discounts --------------------------------------------------------------

TEST_F(BizonylatEllenorzesTeszt, AdoszamDuplikacio)
{
    // Covers the forms a number may be stored in: plain, a bare hyphen, null, lower case and with
    // blanks around it. Partners 3 and 4 hold the same digits, one as EU number and one as tax
    // number.
    Futtat(QStringLiteral("insert into ugyfel (id, szlanev, adoszam, euadoszam) values "
                          "(1, 'A', '12345678-2-42', 'HU12345678'), (2, 'B', '-', null), "
                          "(3, 'C', null, 'hu87654321'), (4, 'D', ' 87654321-1-13 ', null)"));
    // The result is a code, not a partner: 0 for no match, 1 when the tax number is taken, 2 when
    // only the EU number is. Kihagyott is the partner being edited, whose own row is skipped; 5
    // matches no row, so nothing is skipped.
    struct Eset {
        const char* nev;
        const char* ado;
        const char* eu;
        int kihagyott;
        int vart;
    } esetek[] = {
        {"adoszam foglalt", "12345678-2-42", "", 5, 1},
        {"euadoszam foglalt", " ", "HU12345678", 5, 2},
        {"mindketto, az adoszam elol", "12345678-2-42", "HU12345678", 0, 1},
        {"csak az eu egyezik", "99999999-2-42", "HU12345678", 0, 2},
        {"sajat maga", "12345678-2-42", "HU12345678", 1, 0},
        {"maganszemely jel", "-", "", 0, 0},
        {"csak kotojelek", "--", "-", 0, 0},
        {"nincs ilyen", "11111111-1-11", "", 0, 0},
        // Letters and blanks around the number do not make another number.
        {"kisbetus eu", "", "HU87654321", 0, 2},
        {"szokozok", "87654321-1-13", "", 0, 1},
        // The EU number of an earlier partner must not hide a later partner's tax number.
        {"adoszam egy kesobbi partnernel", "87654321-1-13", "hu12345678", 0, 1},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        EXPECT_EQ(AdoszamDuplikacioEllenorzes(db, QString::fromLatin1(e.ado), QString::fromLatin1(e.eu), e.kihagyott),
                  e.vart);
    }
}

TEST_F(BizonylatEllenorzesTeszt, NincsKedvezmeny)
{
    // Only product 1 is barred from discounts; null on product 2 means a discount is allowed.
    Futtat(QStringLiteral("insert into termek (id, megnevezes, mee, nettoar, nettoar2, nettoar3, bruttoar, bruttoar2, "
                          "bruttoar3, nincskedvezmeny) values (1, 'Tiltott', 'db', 0, 0, 0, 0, 0, 0, 'T'), "
                          "(2, 'Szabad', 'db', 0, 0, 0, 0, 0, 0, null)"));
    // A temporary table belongs to its connection, so the check can see it only because it gets
    // the same db.
    Futtat(QStringLiteral("create temp table tmpkedv (id integer, termekid integer, kedvezmeny numeric(12,6))"));
    // Row 1 has a permitted product, row 2 a negative and row 3 a zero discount, so row 4 is the
    // first offender and its id is expected, not that of row 5.
    Futtat(QStringLiteral("insert into tmpkedv values (1, 2, 50), (2, 1, -10), (3, 1, 0), (4, 1, 5), (5, 1, 7)"));
    EXPECT_EQ(NincsKedvezmenyEllenorzes(db, 0, QStringLiteral("tmpkedv")), 4);
    // Without a table name the product itself is asked about: its id comes back when it is barred,
    // and 0 when it is not or does not exist.
    EXPECT_EQ(NincsKedvezmenyEllenorzes(db, 1, {}), 1);
    EXPECT_EQ(NincsKedvezmenyEllenorzes(db, 2, {}), 0);
    EXPECT_EQ(NincsKedvezmenyEllenorzes(db, 9, {}), 0);
    Futtat(QStringLiteral("delete from tmpkedv where id in (4, 5)"));
    EXPECT_EQ(NincsKedvezmenyEllenorzes(db, 0, QStringLiteral("tmpkedv")), 0);
    // A table that does not exist answers 0 and must not throw.
    EXPECT_EQ(NincsKedvezmenyEllenorzes(db, 0, QStringLiteral("nincsilyentabla")), 0);
}

} // namespace
