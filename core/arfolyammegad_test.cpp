/*
 * Tests the rate prompt from stored rates to factor, then the factor, the text parsing and the
 * date rule separately. Only the fixture-based test uses a database; it builds a question for each
 * table row and feeds the proposed rates straight back into ArfolyamSzorzo, as if the user had
 * accepted them unchanged. The other tests call functions that work on their arguments alone.
 */
#include "core/arfolyammegad.h"

#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"

namespace {

// Gives each test a database holding three EUR rates and one USD rate. The gaps between the dates
// matter: no EUR rate exists for March 8 or 11, and USD has none on March 5, so the exact-day and
// "ELOTTI" lookups give different results.
class ArfolyamMegadas : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = m_adatbazis.kapcsolat();
        // A fatal failure here leaves SetUp before the inserts, and GoogleTest then skips the test
        // body.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The rows are deliberately not in date order, so a lookup that relied on insertion order
        // would show up. The EUR rate of March 12 is later than every date asked for and must
        // never be proposed.
        for (const auto& [deviza, datum, ertek] :
             {std::tuple{"EUR", "2026-03-10 00:00", "400"}, std::tuple{"USD", "2026-03-10 00:00", "360"},
              std::tuple{"EUR", "2026-03-05 00:00", "390.5"}, std::tuple{"EUR", "2026-03-12 00:00", "410"}})
            LekerdezesFuttatas(db, QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values (?, ?, ?)"),
                               {QString::fromLatin1(deviza),
                                QDateTime::fromString(QString::fromLatin1(datum), QStringLiteral("yyyy-MM-dd HH:mm")),
                                QString::fromLatin1(ertek)});
    }
    // Declared before db, so the handle in db is destroyed first and m_adatbazis after it.
    teszt::TesztAdatbazis m_adatbazis;
    QSqlDatabase db;
};

TEST_F(ArfolyamMegadas, FactorsFromTheStoredRates)
{
    // Cannot collide with a real factor, since ArfolyamSzorzo accepts only rates above 0.
    const Decimal nincs(-1);
    // The HUF/eur row shows that the lookup ignores case while the captions keep the currencies as
    // they were passed in. The EUR/USD row of March 5 has one rate and lacks the other, which is
    // enough to give no factor.
    const struct {
        const char* regi;
        const char* uj;
        const char* szabaly;
        QDate datum;
        const char* felirat1;
        const char* felirat2;
        Decimal ertek1;
        Decimal ertek2;
        Decimal szorzo; // nincs: OK gives no factor
    } esetek[] = {
        {"Ft", "EUR", "", QDate(2026, 3, 10), "1 EUR mennyi Ft?", "", Decimal(400), Decimal(),
         *Decimal::Parse(u"0.0025")},
        {"HUF", "eur", "KELT", QDate(2026, 3, 10), "1 eur mennyi HUF?", "", Decimal(400), Decimal(),
         *Decimal::Parse(u"0.0025")},
        {"EUR", "Ft", "", QDate(2026, 3, 10), "1 EUR mennyi Ft?", "", Decimal(400), Decimal(), Decimal(400)},
        {"EUR", "USD", "", QDate(2026, 3, 10), "1 EUR mennyi Ft?", "1 USD mennyi Ft?", Decimal(400), Decimal(360),
         Decimal(400) / Decimal(360)},
        // No rate on the day itself: the edit shows 0 and OK gives no factor.
        {"Ft", "EUR", "KELT", QDate(2026, 3, 8), "1 EUR mennyi Ft?", "", Decimal(), Decimal(), nincs},
        {"EUR", "USD", "", QDate(2026, 3, 5), "1 EUR mennyi Ft?", "1 USD mennyi Ft?", *Decimal::Parse(u"390.5"),
         Decimal(), nincs},
        // "ELOTTI": the last rate on or before the day.
        {"Ft", "EUR", "TELJ_ELOTTI", QDate(2026, 3, 8), "1 EUR mennyi Ft?", "", *Decimal::Parse(u"390.5"), Decimal(),
         Decimal(1) / *Decimal::Parse(u"390.5")},
        {"Ft", "EUR", "ELOTTI", QDate(2026, 3, 11), "1 EUR mennyi Ft?", "", Decimal(400), Decimal(),
         *Decimal::Parse(u"0.0025")},
        {"Ft", "EUR", "ELOTTI", QDate(2026, 3, 1), "1 EUR mennyi Ft?", "", Decimal(), Decimal(), nincs},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::string(e.regi) + "->" + e.uj + " " + e.szabaly + " " + e.datum.toString().toStdString());
        const ArfolyamKerdes k = ArfolyamKerdesOsszeallitasa(db, QString::fromUtf8(e.regi), QString::fromUtf8(e.uj),
                                                             QString::fromUtf8(e.szabaly), e.datum,
                                                             QStringLiteral("Ft"));
        EXPECT_EQ(k.Felirat1, QString::fromUtf8(e.felirat1));
        EXPECT_EQ(k.Felirat2, QString::fromUtf8(e.felirat2));
        // Ties the second caption to the cross-rate direction: one must not appear without the
        // other.
        EXPECT_EQ(k.KetArfolyam(), !k.Felirat2.isEmpty());
        EXPECT_EQ(k.Ertek1, e.ertek1);
        EXPECT_EQ(k.Ertek2, e.ertek2);
        const std::optional<ArfolyamEredmeny> r = ArfolyamSzorzo(k, k.Ertek1, k.Ertek2);
        if (e.szorzo == nincs) {
            EXPECT_FALSE(r.has_value());
        } else {
            // Stops the test before r is dereferenced empty on the next line.
            ASSERT_TRUE(r.has_value());
            // Compared exactly. Factors that may not end in a few decimals, such as 400 / 360, are
            // therefore written in the table as the same division the code performs.
            EXPECT_EQ(r->Szorzo, e.szorzo);
        }
    }
}

TEST(ArfolyamSzorzo, NeedsEveryRateItUsesAboveZero)
{
    ArfolyamKerdes k;
    k.irany = ArfolyamKerdes::Irany::Kereszt;
    // A zero second rate would be the divisor.
    EXPECT_FALSE(ArfolyamSzorzo(k, Decimal(400), Decimal()).has_value());
    // A zero first rate would make the factor 0 and wipe out every amount converted with it.
    EXPECT_FALSE(ArfolyamSzorzo(k, Decimal(), Decimal(360)).has_value());
    const auto r = ArfolyamSzorzo(k, Decimal(400), Decimal(360));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->DevizaArfolyam, Decimal(360)); // the new currency's rate stays on the document
    k.irany = ArfolyamKerdes::Irany::DevizabolForintba;
    // With a single-rate direction the second rate is ignored, so its 0 does not block the answer.
    EXPECT_EQ(ArfolyamSzorzo(k, Decimal(400), Decimal())->Szorzo, Decimal(400));
    EXPECT_FALSE(ArfolyamSzorzo(k, Decimal(-400), Decimal()).has_value());
}

TEST(ArfolyamSzovegbol, TakesNonNegativeRatesWithFourDecimals)
{
    // Covers both sides of the limits: 999999 passes and 1000000 does not, four decimals pass and
    // five do not. Exponent notation is refused because the pattern allows only digits and one
    // separator.
    const struct {
        const char* szoveg;
        const char* ertek; // nullptr: refused
    } esetek[] = {
        {"400", "400"},       {"1 234,5678", "1234.5678"},
        {"999999", "999999"}, {"0", "0"},
        {"12.5", "12.5"},     {"7,", "7"},
        {"-5", nullptr},      {"1000000", nullptr},
        {"1,23456", nullptr}, {"abc", nullptr},
        {"", nullptr},        {"1e3", nullptr},
    };
    for (const auto& e : esetek) {
        // Two optionals are compared below, so a refused text fails the check against a parsed
        // value without being dereferenced.
        const std::optional<Decimal> d = ArfolyamSzovegbol(QString::fromUtf8(e.szoveg));
        if (!e.ertek)
            EXPECT_FALSE(d.has_value()) << e.szoveg;
        else
            EXPECT_EQ(d, Decimal::Parse(QString::fromUtf8(e.ertek))) << e.szoveg;
    }
}

TEST(UjArfolyamRogzitheto, NotForTheFuture)
{
    const QDate ma(2026, 3, 10);
    // Today itself is allowed; the first refused day is tomorrow.
    EXPECT_TRUE(UjArfolyamRogzitheto(ma, ma));
    EXPECT_TRUE(UjArfolyamRogzitheto(ma.addDays(-30), ma));
    EXPECT_FALSE(UjArfolyamRogzitheto(ma.addDays(1), ma));
    // Pins the message character by character, so rewording it means changing this line too.
    EXPECT_EQ(JovobeliArfolyamUzenet, QStringLiteral("Az árfolyamtörzsben jővőbeli dátumra nem rögzíthető árfolyam!"));
}

} // namespace
