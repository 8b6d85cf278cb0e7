// Timing of the partner and product registers on 100,000 rows each. It only reports (it runs
// when ZODODO_MERES is set, through scripts/benchmark.sh); the test run skips it.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/meresido.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// This count is used both as the upper bound of generate_series and in the row count checks, so
// changing it rescales the filling and the expectations together.
constexpr int kSorok = 100000;

using teszt::MeresIdo;

// The flush puts each figure out as soon as it is measured, even when stdout is a pipe and would
// otherwise be buffered until the end.
void Kiiras(const char* mit, double ms)
{
    std::printf("  %-52s %9.1f ms\n", mit, ms);
    std::fflush(stdout);
}

class TorzsMeres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, so no table is filled. A
        // variable that is set but empty counts as unset here.
        if (qEnvironmentVariableIsEmpty("ZODODO_MERES"))
            GTEST_SKIP() << "timing only: scripts/benchmark.sh";
        // Both settings are written before a register window exists, so each run measures the
        // windows under the same configuration.
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("0"));
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Kép gyorsnézet terméktörzs"),
                    QStringLiteral("0"));
    }

    teszt::UzenetFigyelo uzenetek;
};

TEST_F(TorzsMeres, PartnerRegisterOn100000Partners)
{
    teszt::TorzsKornyezet env;
    // Row i = 1 becomes "Szabó" plus eight hex digits and " Kft.", in Győr with postcode 1001,
    // because SQL arrays count from 1. Every 20th row is marked 'T', which makes 5,000 of the
    // 100,000.
    const double toltes = MeresIdo([&] {
        env.Sql(QStringLiteral(
                    "insert into UGYFEL (SZLANEV, SZLAORSZAG, SZLAIRSZ, SZLAVAROS, SZLACIM, ADOSZAM, EMAIL, TOROLT) "
                    "select (array['Kovács','Szabó','Tóth','Nagy','Horváth','Varga','Kiss','Molnár'])[1 + i % 8] "
                    "  || ' ' || substr(md5(i::text), 1, 8) || ' Kft.', 'Magyarország', (1000 + i % 9000)::text, "
                    "  (array['Budapest','Győr','Pécs','Szeged','Eger'])[1 + i % 5], 'Fő utca ' || i, "
                    "  lpad((i % 99999999)::text, 8, '0') || '-2-41', 'info' || i || '@pelda.hu', "
                    "  case when i % 20 = 0 then 'T' end "
                    "from generate_series(1, ?) i"),
                {kSorok});
    });
    std::printf("\nPartner register, %d partners\n", kSorok);
    Kiiras("filling the table", toltes);

    TPartnerSzuresForm szures;
    szures.SzuresTorlese();
    szures.SetStatusz(0);
    {
        // The pointer is declared outside the lambda so the window outlives the measurement, while
        // its construction is still timed. The block then destroys it before the second window is
        // built.
        std::unique_ptr<TPartnernyilvForm> elso;
        Kiiras("opening (window, temporary table, list)", MeresIdo([&] {
                   elso = std::make_unique<TPartnernyilvForm>(&szures);
                   elso->show();
               }));
        // The limit is 90,000, which leaves room for the 5,000 rows marked 'T' to be left out of
        // the list.
        EXPECT_GT(elso->Modell()->rowCount(), kSorok * 9 / 10);
        elso->close();
    }
    TPartnernyilvForm w(&szures);
    // The constructor has already run on the line above, so this figure covers show() alone.
    Kiiras("opening again", MeresIdo([&] { w.show(); }));
    Kiiras("scrolling to the end of the list", MeresIdo([&] {
               w.Racs()->setFocus();
               w.Racs()->scrollToBottom();
               // repaint() draws at once instead of queuing an update, so the drawing falls inside
               // the measured time.
               w.Racs()->viewport()->repaint();
           }));

    w.Racs()->setFocus();
    w.SetAktualisOszlop(QStringLiteral("SZLANEV"));
    // The name continues with hex digits of an md5 sum, so "f" is a possible next character and a
    // match exists among the "Tóth" rows. No generated name begins with "Zzz", which forces the
    // failing case below.
    Kiiras("incremental search \"Tóth f\" in the name column",
           MeresIdo([&] { EXPECT_TRUE(w.PozicionalasElotagra(QStringLiteral("SZLANEV"), QStringLiteral("Tóth f"))); }));
    Kiiras("incremental search with no match (whole list)",
           MeresIdo([&] { EXPECT_FALSE(w.PozicionalasElotagra(QStringLiteral("SZLANEV"), QStringLiteral("Zzz"))); }));
    Kiiras("ordering by city, descending",
           MeresIdo([&] { w.Rendezes(QStringLiteral("SZLAVAROS"), QStringLiteral("DESC")); }));
    // The letters "ab" can occur in the hex part of the names, so the filtered list is not empty.
    // The filter object is shared with the window, and Frissites() makes the change take effect.
    szures.SetNevSzures(QStringLiteral("ab"), 2);
    Kiiras("filter: name contains \"ab\"", MeresIdo([&] { w.Frissites(); }));
    EXPECT_GT(w.Modell()->rowCount(), 0);
    szures.SzuresTorlese();
    Kiiras("filter off (every partner)", MeresIdo([&] { w.Frissites(); }));
    // The exact count includes the rows marked 'T', so clearing the filter must also lift any
    // limit on status.
    EXPECT_EQ(w.Modell()->rowCount(), kSorok);
    w.close();
}

TEST_F(TorzsMeres, ProductRegisterOn100000Products)
{
    teszt::TorzsKornyezet env;
    // The products need an existing VAT row for AFAKOD; the lowest ID is as good as another and is
    // bound to the first placeholder of the insert.
    const int afa = env.Sql(QStringLiteral("select min(ID) from AFAKULCS")).toInt();
    // Row i = 1 becomes "Alátét" with net price 1.5 and gross price round(1.905, 2) = 1.91. Every
    // 25th row is marked 'T', so 4,000 rows are marked and 96,000 are not.
    const double toltes = MeresIdo([&] {
        env.Sql(QStringLiteral(
                    "insert into TERMEK (MEGNEVEZES, TERMEKKOD, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, "
                    "  BRUTTOAR3, AFAKOD, TOROLT) "
                    "select (array['Csavar','Alátét','Festék','Kábel','Izzó','Ragasztó'])[1 + i % 6] || ' ' "
                    "  || substr(md5(i::text), 1, 10), 'K' || i, 'db', (i % 5000) + 0.5, 0, 0, "
                    "  round(((i % 5000) + 0.5) * 1.27, 2), 0, 0, ?, case when i % 25 = 0 then 'T' end "
                    "from generate_series(1, ?) i"),
                {afa, kSorok});
    });
    std::printf("\nProduct register, %d products\n", kSorok);
    Kiiras("filling the table", toltes);

    TTermekSzuresForm szures;
    szures.SzuresTorlese();
    szures.SetStatusz(0);
    {
        std::unique_ptr<TTermeknyilvForm> elso;
        Kiiras("opening (window, temporary table, list)", MeresIdo([&] {
                   elso = std::make_unique<TTermeknyilvForm>(&szures);
                   elso->show();
               }));
        EXPECT_GT(elso->Modell()->rowCount(), kSorok * 9 / 10);
        elso->close();
    }
    TTermeknyilvForm w(&szures);
    Kiiras("opening again", MeresIdo([&] { w.show(); }));
    Kiiras("scrolling to the end of the list", MeresIdo([&] {
               w.Racs()->scrollToBottom();
               w.Racs()->viewport()->repaint();
           }));

    w.SetAktualisOszlop(QStringLiteral("MEGNEVEZES"));
    Kiiras("incremental search \"Kábel 9\" in the name column", MeresIdo([&] {
               EXPECT_TRUE(w.PozicionalasElotagra(QStringLiteral("MEGNEVEZES"), QStringLiteral("Kábel 9")));
           }));
    Kiiras("ordering by net price, descending",
           MeresIdo([&] { w.Rendezes(QStringLiteral("NETTOAR"), QStringLiteral("DESC")); }));
    // The stored names begin with a capital "Festék", so the check for a non-empty list also needs
    // the filter to ignore case.
    szures.SetMegnevezesSzures(QStringLiteral("festék"), 0);
    Kiiras("filter: name starts with \"festék\"", MeresIdo([&] { w.Frissites(); }));
    EXPECT_GT(w.Modell()->rowCount(), 0);
    szures.SzuresTorlese();
    Kiiras("filter off (every product)", MeresIdo([&] { w.Frissites(); }));
    EXPECT_EQ(w.Modell()->rowCount(), kSorok);
    w.close();
}

} // namespace
