// Timing of the save road on 50-line invoices against the floor of one INSERT ... SELECT of the
// same header and lines. It only reports (it runs when ZODODO_MERES is set, through
// scripts/benchmark.sh); the test run skips it.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "invoice/szamlamentes.h"
#include "invoice/szamlaszamozas.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Both counts multiply into the row total checked at the end, so that check follows a change here;
// the printed labels carry their 50 as fixed text.
constexpr int kSorok = 50;
constexpr int kSzamlak = 50;

TEST(SzamlaMentesMeres, FiftyLineInvoicesThroughTheSaveRoad)
{
    // The check stands before the environment is constructed, so a skipped run does none of the
    // database work below.
    if (qEnvironmentVariableIsEmpty("ZODODO_MERES"))
        GTEST_SKIP() << "timing only: scripts/benchmark.sh";
    teszt::UzenetFigyelo uzenetek;
    teszt::TorzsKornyezet env;
    QSqlDatabase db = env.ceg;
    env.Sql(QStringLiteral("insert into bizonylattomb (tipus, elotag, alapertelmezett) values ('S', 'AB', 'T')"));
    // With id 0 there is no header to find, so false is the expected answer and the three tables
    // are left empty for the rows added below.
    ASSERT_FALSE(SzamlaMunkamenetLetrehozasa(db, 0));
    LekerdezesFuttatas(db, QStringLiteral("insert into tempszamlacimbontas (fejid, fejtipus, kprofilid) "
                                          "values (0, 'S', 0)"));
    // Line i is i pieces at 1000 net with 27 % tax: for i = 2 that is 2000 net, 540 tax and 2540
    // gross.
    for (int i = 1; i <= kSorok; ++i) {
        TBizonylatTetel t;
        t.TermekNev = QStringLiteral("Termék %1").arg(i);
        t.Mee = QStringLiteral("db");
        t.Mennyiseg = Decimal(i);
        t.EgysegarNetto = Decimal(1000);
        t.Netto = Decimal(1000 * i);
        t.Afa = Decimal(270 * i);
        t.Brutto = Decimal(1270 * i);
        t.AfaKod = 1;
        TetelBeszurasa(db, TempSzamlaTetel, t);
    }
    TSzamlaAllapot a;
    TSzamlaFej& f = a.Fej;
    f.KiallitoNev = QStringLiteral("Teszt Kft.");
    f.KiallitoAdatok = QStringLiteral("Budapest");
    f.UgyfelNev = QStringLiteral("Vevő Bt.");
    f.UgyfelAdatok = QStringLiteral("Pécs");
    f.FizmodKod = 2;
    f.Kelt = f.Teljesites = f.Esedekesseg = QDate::currentDate();
    f.TizedesBeallitasok = QStringLiteral("2200");
    f.Devizanem = QStringLiteral("Ft");
    f.NavStatus = 1;
    a.Arfolyam = Decimal(1);
    a.BizonylattombId = env.Sql(QStringLiteral("select id from bizonylattomb")).toInt();
    TSzamlaMentesHorgok h;
    // Prepared once and outside the timed loop, so its cost is not part of the reported save time.
    ASSERT_TRUE(AdatmentesElokeszitese(db, a, false, h));

    QElapsedTimer ora;
    qint64 ido = 0;
    for (int i = 0; i < kSzamlak; ++i) {
        // The window holds the pad's provisional number while the invoice is edited; the save
        // starts from it.
        ZododoszamBeallitas(db, a, false);
        // Started after the number is set, so only VeglegesMentes is measured; the elapsed times
        // are added up invoice by invoice.
        ora.start();
        ASSERT_GT(VeglegesMentes(db, a, false, h), 0);
        ido += ora.nsecsElapsed();
    }
    // Nanoseconds to milliseconds, then per invoice: a sum of 500,000,000 ns over 50 invoices
    // gives 10 ms.
    const double ut = ido / 1e6 / kSzamlak;

    // The floor: the header and the lines copied by one statement each, in one transaction.
    QString fejOszlopok;
    QString tetelOszlopok;
    {
        // The column lists come from the catalogue, so they follow the schema. The id is left out
        // on purpose: each copied row then gets a new one.
        QSqlQuery q = LekerdezesFuttatas(
            db, QStringLiteral("select c.relname, string_agg(a.attname, ',' order by a.attnum) from pg_attribute a "
                               "join pg_class c on c.oid = a.attrelid where c.oid in ('zododo'::regclass, "
                               "'zododotetel'::regclass) and a.attnum > 0 and not a.attisdropped and a.attname <> 'id' "
                               "group by c.relname"));
        while (q.next())
            (q.value(0).toString() == u"zododo" ? fejOszlopok : tetelOszlopok) = q.value(1).toString();
    }
    // Only the select list gets the placeholder; the insert list keeps the column name. The
    // replacement works on a copy because replace changes its string in place.
    const QString fejValasztas = QString(fejOszlopok).replace(QStringLiteral("zododoszam,"), QStringLiteral("?,"));
    ora.restart();
    for (int i = 0; i < kSzamlak; ++i) {
        AdatbazisTranzakcio tr(db);
        // Each copy binds a number of its own, FL0 to FL49, in place of the one in the session
        // header.
        LekerdezesFuttatas(
            db, QStringLiteral("insert into zododo (%1) select %2 from tempszamla").arg(fejOszlopok, fejValasztas),
            {QStringLiteral("FL%1").arg(i)});
        LekerdezesFuttatas(db, QStringLiteral("insert into zododotetel (%1) select %1 from tempszamlatetel order by id")
                                   .arg(tetelOszlopok));
        tr.commit();
    }
    const double padlo = ora.nsecsElapsed() / 1e6 / kSzamlak;

    std::printf("  %-52s %9.2f ms\n", "save road, one 50-line invoice", ut);
    std::printf("  %-52s %9.2f ms\n", "floor: INSERT ... SELECT of header and 50 lines", padlo);
    std::printf("  %-52s %9.2f x (goal: within 3 x)\n", "ratio", ut / padlo);
    std::fflush(stdout);
    // 50 invoices of 50 lines from each of the two loops make 5000 rows. A lower count would mean
    // that one side did less work and the ratio compares unlike things.
    EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from zododotetel")).toInt(), 2 * kSorok * kSzamlak);
}

} // namespace
