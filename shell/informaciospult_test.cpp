/*
 * Tests the information panel's counters on a company database that has its tables but no invoices
 * or movements, with every date counted from one fixed day. Each test inserts rows on both sides
 * of a condition and compares the total, so one wrongly included or omitted row changes the
 * number. Invoices go in through a shared helper whose defaults describe a plain unpaid invoice;
 * the other tables are filled by SQL in the tests. The last test checks the web address and needs
 * no database.
 */
#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/decimal.h"
#include "core/rekordlekerdezes.h"
#include "shell/informaciospult.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// A fixed day keeps the expected counts independent of the clock.
const QDate kMa(2024, 5, 15);

// A company database with its tables and nothing else.
class InformaciosPult : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = tdb.kapcsolat();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // connection or tables.
        ASSERT_TRUE(db.isOpen());
        teszt::UzenetFigyelo figyelo;
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }

    // Turns an exception into a test failure that shows the SQL. ASSERT_NO_THROW leaves only this
    // helper, so the calling test goes on after a failure.
    void Vegrehajt(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = PontosLekerdezes(db);
        ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
    }

    // The rows below fill the fields by position, so their order must not change and a new field
    // belongs at the end. A row such as {"SZ2024/1", 1} is an unpaid invoice of 1000 that was due
    // one day before kMa.
    struct Szamla {
        const char* szam;
        int esedekesAnnyiNapja; // days before kMa; negative: due later
        bool kiegyenlitett = false;
        // The amounts are text so that they reach Decimal without passing through a floating-point
        // number.
        const char* kiegyenlitve = "0";
        const char* brutto = "1000";
        const char* tipusinfo = "G";
        // A null pointer here and in the next field is stored as SQL NULL, which the query under
        // test treats differently from a text.
        const char* hivatkozasjelzo = nullptr;
        const char* hivatkozasiszam = nullptr;
        int navstatus = 0; // 0: NULL
    };

    void UjSzamla(const Szamla& s)
    {
        // Being static, the counter runs on from one call to the next and gives each inserted
        // invoice its own serial number.
        static int sorszam = 0;
        // The sign is turned: 30 gives 15 April 2024, and -5 gives 20 May 2024.
        const QDateTime esedekes(kMa.addDays(-s.esedekesAnnyiNapja), QTime(0, 0));
        // The twelve values must follow the order of the question marks. Missing ones are bound as
        // typed null variants, so the columns receive NULL and not 0 or an empty text.
        Vegrehajt(
            QStringLiteral(
                "insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelnev, "
                "ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, kiegyenlites, brutto, "
                "kiegyenlitve, tipusinfo, hivatkozasjelzo, hivatkozasiszam, navstatus, tizedesbeallitasok, "
                "nyelvelso, nyelvmasod, devizanem) "
                "values (?, 2024, ?, 'Kiállító', '', 'Vevő', '', 1, 'Átutalás', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "'00200', 1, 0, 'HUF')"),
            {QString::fromUtf8(s.szam), ++sorszam, esedekes, esedekes, esedekes,
             s.kiegyenlitett ? QVariant(esedekes) : QVariant(QMetaType(QMetaType::QDateTime)),
             Decimal::FromString(QString::fromUtf8(s.brutto)).ToVariant(),
             Decimal::FromString(QString::fromUtf8(s.kiegyenlitve)).ToVariant(), QString::fromUtf8(s.tipusinfo),
             s.hivatkozasjelzo ? QVariant(QString::fromUtf8(s.hivatkozasjelzo))
                               : QVariant(QMetaType(QMetaType::QString)),
             s.hivatkozasiszam ? QVariant(QString::fromUtf8(s.hivatkozasiszam))
                               : QVariant(QMetaType(QMetaType::QString)),
             s.navstatus ? QVariant(s.navstatus) : QVariant(QMetaType(QMetaType::Int))});
    }

    // Declared before db because members are destroyed in reverse order: the connection handle
    // goes first, then the test database that gave it.
    teszt::TesztAdatbazis tdb;
    QSqlDatabase db;
};

TEST_F(InformaciosPult, OverdueReceivablesLeaveOutDraftsCancelledAndPaidInvoices)
{
    // Each row differs from a counted invoice in the one respect its comment names. /8 and /10
    // look like ordinary overdue invoices by themselves; only the rows /9 and /11 that refer to
    // them take them out. The last row is dropped by the amounts: nothing paid, 0, is more than
    // -500.
    const Szamla szamlak[] = {
        {"SZ2024/1", 1},                                             // overdue since yesterday: counts
        {"SZ2024/2", 30, false, "400"},                              // partly paid: counts
        {"SZ2024/3", 0},                                             // due today: not yet overdue
        {"SZ2024/4", -5},                                            // due later
        {"SZ2024/5", 10, true, "1000"},                              // paid
        {"SZ2024/6", 10, false, "1200"},                             // overpaid
        {"SZ2024/7", 10, false, "0", "1000", "F"},                   // parked draft
        {"SZ2024/8", 10},                                            // cancelled by /9
        {"SZ2024/9", 10, false, "0", "-1000", "G", "S", "SZ2024/8"}, // the cancelling invoice
        {"SZ2024/10", 10},                                           // cancelled, reference in other case
        {"SZ2024/11", 10, false, "0", "-1000", "G", "S", "sz2024/10"},
        // A cancelling invoice without a reference: it must not zero the count.
        {"SZ2024/12", 10, false, "0", "-1000", "G", "S", nullptr},
        {"SZ2024/13", 3, false, "0", "1000", "G", "H", nullptr}, // corrective invoice, unpaid: counts
        {"SZ2024/14", 3, false, "0", "-500", "G"},               // a credit (negative) invoice is no receivable
    };
    for (const Szamla& s : szamlak)
        UjSzamla(s);
    // The three are /1, /2 and /13.
    EXPECT_EQ(LejartKintlevosegekSzama(db, kMa), 3);
    // A day later the invoice due today is overdue too.
    EXPECT_EQ(LejartKintlevosegekSzama(db, kMa.addDays(1)), 4);
}

TEST_F(InformaciosPult, ExpiredProFormasAndQuotesAreThoseWithoutStatus)
{
    struct Eset {
        int id;
        // Counted backwards from kMa as in Szamla, so -2 means due in two days.
        int esedekesAnnyiNapja;
        const char* statusz;
    };
    const Eset esetek[] = {
        {1, 1, nullptr},  // expired
        {2, 20, nullptr}, // expired
        {3, 0, nullptr},  // due today
        {4, 5, "E"},      // accepted
        {5, 5, "U"},      // rejected
        {6, -2, nullptr}, // due later
    };
    for (const Eset& e : esetek) {
        // The time of day matters for row 3: due today at 10:30 must not count as before today.
        const QDateTime esedekes(kMa.addDays(-e.esedekesAnnyiNapja), QTime(10, 30));
        const QVariant statusz = e.statusz ? QVariant(QString::fromUtf8(e.statusz))
                                           : QVariant(QMetaType(QMetaType::QString));
        // The same cases go into both tables, with the same ids, due dates and statuses.
        Vegrehajt(QStringLiteral("insert into dijbekero (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, "
                                 "fizmodkod, fizmodnyomt, kelt, esedekesseg, statusz, tizedesbeallitasok, nyelvelso, "
                                 "nyelvmasod, devizanem) values (?, 'K', '', 'V', '', 1, 'Kp', ?, ?, ?, '00200', 1, 0, "
                                 "'HUF')"),
                  {e.id, esedekes, esedekes, statusz});
        Vegrehajt(QStringLiteral("insert into arajanlat (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, "
                                 "kelt, esedekesseg, statusz, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) "
                                 "values (?, 'K', '', 'V', '', ?, ?, ?, '00200', 1, 0, 'HUF')"),
                  {e.id, esedekes, esedekes, statusz});
    }
    // Makes the two expected counts differ, so a routine that reads the other one's table would be
    // noticed.
    Vegrehajt(QStringLiteral("delete from arajanlat where id = 2"));
    EXPECT_EQ(LejartDijbekerokSzama(db, kMa), 2);
    EXPECT_EQ(LejartArajanlatokSzama(db, kMa), 1);
}

TEST_F(InformaciosPult, IncomingInvoicesDueWithinThreeDaysOrOverdue)
{
    struct Eset {
        // Here a positive number means days ahead, the opposite of esedekesAnnyiNapja.
        int esedekesNapMulva;
        bool kiegyenlitett;
    };
    // The rows with 3 and 4 days mark the two sides of the bound, 18 and 19 May. The paid row has
    // the same date as the first one, so only the payment keeps it out.
    const Eset esetek[] = {
        {-10, false}, // overdue: counts
        {0, false},   // today: counts
        {3, false},   // in three days: counts
        {4, false},   // in four days: not yet
        {-10, true},  // paid
    };
    int n = 0;
    for (const Eset& e : esetek) {
        const QDateTime esedekes(kMa.addDays(e.esedekesNapMulva), QTime(0, 0));
        Vegrehajt(
            QStringLiteral("insert into bejovozododo (zododoszam, fizmodkod, kelt, teljesites, esedekesseg, "
                           "kiegyenlites, tizedesbeallitasok, devizanem) values (?, 1, ?, ?, ?, ?, '00200', 'HUF')"),
            {QStringLiteral("B-%1").arg(++n), esedekes, esedekes, esedekes,
             e.kiegyenlitett ? QVariant(esedekes) : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    // Counted are the unpaid invoices due on 5, 15 and 18 May.
    EXPECT_EQ(EsedekesBejovoZododokSzama(db, kMa), 3);
}

TEST_F(InformaciosPult, PettyCashWarningsPerCurrency)
{
    struct Deviza {
        int id;
        const char* nev;
        const char* nyito;
        const char* maxNapi;
    };
    // The sums start from the opening balance in the third column; the movements below supply the
    // rest. A maximum of 0 means that no limit is set.
    const Deviza devizak[] = {
        {1, "HUF", "1000", "5000"}, // 1000 + 3000 - 500 = 3500: within the limit
        {2, "EUR", "0", "0"},       // 100 - 300 = -200: negative
        {3, "USD", "50", "100"},    // 50 + 50.0001 = 100.0001: above the limit by a fraction
        {4, "CHF", "0", "100"},     // exactly at the limit
        {5, "GBP", "0", "0"},       // large balance, no limit
        {6, "CZK", "-10", "0"},     // no movement at all: not listed
    };
    for (const Deviza& d : devizak)
        Vegrehajt(QStringLiteral(
                      "insert into devizanem (id, megnevezes, hpnyitoegyenleg, hpmaxnapizaro) values (?, ?, ?, ?)"),
                  {d.id, QString::fromUtf8(d.nev), Decimal::FromString(QString::fromUtf8(d.nyito)).ToVariant(),
                   Decimal::FromString(QString::fromUtf8(d.maxNapi)).ToVariant()});
    struct Mozgas {
        const char* pvagyb;
        const char* deviza;
        const char* bevetel;
        const char* kiadas;
    };
    // The bank row is large on purpose: if it were counted, HUF would fall from 3500 to -86500 and
    // give a warning. If "eur" were not matched to EUR, that balance would be 100 and its warning
    // would be lost.
    const Mozgas mozgasok[] = {
        {"P", "HUF", "3000", "0"},    {"P", "HUF", "0", "500"},
        {"B", "HUF", "0", "90000"},                             // a bank item is no petty cash
        {"P", "EUR", "100", "0"},     {"P", "eur", "0", "300"}, // the currency in another letter case
        {"P", "USD", "50.0001", "0"}, {"P", "CHF", "100", "0"},
        {"P", "GBP", "999999", "0"},
    };
    int sorszam = 0;
    for (const Mozgas& m : mozgasok)
        Vegrehajt(QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, kiadas, datum, "
                                 "bizonylatszam, jogcim, ugyfelnev) values (?, ?, ?, ?, ?, ?, '', 'x', '')"),
                  {QString::fromUtf8(m.pvagyb), ++sorszam, QString::fromUtf8(m.deviza),
                   Decimal::FromString(QString::fromUtf8(m.bevetel)).ToVariant(),
                   Decimal::FromString(QString::fromUtf8(m.kiadas)).ToVariant(), QDateTime(kMa, QTime(9, 0))});

    // The whole list is compared, so the name order counts too, and an extra line for HUF, CHF,
    // GBP or CZK would fail the test. CZK shows that a negative opening balance alone gives no
    // line.
    EXPECT_EQ(HazipenztarFigyelmeztetesek(db),
              QStringList({QStringLiteral("EUR pénztár egyenlege jelenleg mínuszban!"),
                           QStringLiteral("USD pénztár egyenlege meghaladja a napi maximum záró összeget!")}));
}

TEST_F(InformaciosPult, NavWarningsCountUnfinishedReportsOnly)
{
    // Both ends of the range are covered: 1 and 999 count, while 1000 does not. The helper stores
    // 0 as NULL.
    const int allapotok[] = {0 /* NULL */, 1, 200, 999, 1000, 1500, 300};
    int n = 0;
    for (int allapot : allapotok) {
        Szamla s{nullptr, -5};
        // Szamla keeps only a pointer, so the byte array must live until UjSzamla has returned; a
        // temporary would leave the pointer dangling.
        const QByteArray szam = QByteArray("NAV/") + QByteArray::number(++n);
        s.szam = szam.constData();
        s.navstatus = allapot;
        UjSzamla(s);
    }
    // Counted are 1, 200, 999 and 300.
    EXPECT_EQ(NavFigyelmeztetesekSzama(db), 4);
}

TEST_F(InformaciosPult, OnlineAccountFromTheCompanySetting)
{
    // Three states are told apart: never stored, stored but empty, and filled. Only the last one
    // means an account.
    EXPECT_FALSE(NavOnlineFiokVan(db));
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("NAVONLINE-USER"), QString()));
    EXPECT_FALSE(NavOnlineFiokVan(db));
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser1")));
    EXPECT_TRUE(NavOnlineFiokVan(db));
}

TEST_F(InformaciosPult, AFailingQueryThrows)
{
    // The routine must let the error out; a returned 0 would look as if nothing had expired.
    Vegrehajt(QStringLiteral("drop table dijbekero"));
    EXPECT_THROW(LejartDijbekerokSzama(db, kMa), AdatbazisHiba);
}

TEST(UzemszunetOldal, AddressUnderTheMakersWebSite)
{
    struct Eset {
        const char* weboldal;
        const char* cim;
    };
    // The first row gets https because it names no scheme, while the second keeps its http, loses
    // the surrounding spaces and does not get a doubled slash. In the third the page goes below
    // the existing path.
    const Eset esetek[] = {
        {"www.pelda.hu", "https://www.pelda.hu/gyik.php?valaszid=115"},
        {" http://pelda.hu/ ", "http://pelda.hu/gyik.php?valaszid=115"},
        {"https://pelda.hu/tamogatas", "https://pelda.hu/tamogatas/gyik.php?valaszid=115"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(UzemszunetOldalCim(QString::fromUtf8(e.weboldal)).toString(), QString::fromUtf8(e.cim)) << e.weboldal;
    // Spaces alone count as an empty address, so the result is an invalid URL and not one made of
    // the page name only.
    EXPECT_FALSE(UzemszunetOldalCim(QStringLiteral("  ")).isValid());
}

} // namespace
