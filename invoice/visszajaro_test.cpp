/*
 * Checks the calculation, the formatting and the warning over a table of currencies, passing the
 * forint decimals directly so that the global setting plays no part.
 */
#include <gtest/gtest.h>

#include "invoice/visszajaro.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Takes the amount as text with a decimal point, so a value such as 100.57 never passes through
// floating point.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

TEST(Visszajaro, ChangeDueInTheCurrencysDecimals)
{
    struct Eset {
        const char* deviza;
        int tizedesVeg;
        const char* fizetendo;
        const char* atvett;
        const char* fizetendoSzoveg;
        const char* visszajaroSzoveg;
        bool rendben;
    };
    // For EUR, 120,5 - 100,57 = 19,93: one decimal typed, two shown. The empty input counts as 0,
    // so the whole payable is missing and OK is refused.
    const Eset esetek[] = {
        {"Ft", 0, "1000", "1000", "1 000 Ft", "0 Ft", true},
        {"Ft", 2, "1000", "5 000", "1 000 Ft", "4 000 Ft", true}, // forint keeps the forint decimals
        {"HUF", 0, "1000", "900", "1 000 HUF", "-100 HUF", false},
        {"EUR", 2, "100.57", "120,5", "100,57 EUR", "19,93 EUR", true},
        {"EUR", 2, "100.57", "", "100,57 EUR", "-100,57 EUR", false},
        {"USD", 3, "12345.678", "20000", "12 345,678 USD", "7 654,322 USD", true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.deviza + std::string(" ") + e.atvett);
        TVisszajaroSzamitas v(QString::fromLatin1(e.deviza), e.tizedesVeg, P(e.fizetendo), 0);
        v.AtvettBeallitas(QString::fromUtf8(e.atvett));
        EXPECT_EQ(v.Szoveg(v.Fizetendo), QString::fromUtf8(e.fizetendoSzoveg));
        EXPECT_EQ(v.Szoveg(v.Visszajaro()), QString::fromUtf8(e.visszajaroSzoveg));
        // Created for each row just before Rendben(), so it holds the messages of that one call.
        teszt::UzenetFigyelo f;
        EXPECT_EQ(v.Rendben(), e.rendben);
        if (e.rendben) {
            EXPECT_TRUE(f.uzenetek.empty());
        } else {
            ASSERT_EQ(f.uzenetek.size(), 1u);
            EXPECT_EQ(f.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
            EXPECT_EQ(f.uzenetek[0].szoveg,
                      QStringLiteral("Figyelem! Az átvett pénz összege kisebb, mint a fizetendő végösszeg!"));
        }
    }
}

} // namespace
