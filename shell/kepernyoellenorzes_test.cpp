/*
 * Checks the display rules on both sides of their limits, the date format test and its clean-up,
 * and the exact wording of the three messages. The functions depend on their arguments alone, so
 * no fixture is used.
 */
#include <gtest/gtest.h>

#include "shell/kepernyoellenorzes.h"

namespace {

TEST(KepernyoEllenorzes, ResolutionAndScaling)
{
    // One screen with its two switches, followed by the two flags expected from it.
    struct Eset {
        int w, h, dpi;
        bool felb, dpiKapcs;
        bool varFelb, varDpi;
    };
    // Several rows differ from another in one input only, so a failure points at one condition:
    // 1023x768 with felb on and off, or 1280x750 at 120 dpi with dpiKapcs on and off. The last row
    // would need more than 1536x900 at 144 dpi and misses both minimums, which shows that the two
    // warnings don't exclude each other.
    const Eset esetek[] = {
        {1024, 600, 96, true, true, false, false},
        {1023, 768, 96, true, true, true, false},
        {1280, 599, 96, true, true, true, false},
        {1023, 768, 96, false, true, false, false},
        {1280, 750, 120, true, true, false, true}, // 1280 is not greater than 1024*120/96
        {1281, 751, 120, true, true, false, false},
        {1281, 750, 120, true, true, false, true}, // 750 is not greater than 600*120/96
        {1280, 750, 120, true, false, false, false},
        {800, 500, 144, true, true, true, true},
    };
    for (const auto& e : esetek) {
        const auto f = KepernyoEllenorzes(e.w, e.h, e.dpi, e.felb, e.dpiKapcs);
        // The size and dpi are printed because failures of all rows come from the same source
        // line.
        EXPECT_EQ(f.felbontas, e.varFelb) << e.w << "x" << e.h << "@" << e.dpi;
        EXPECT_EQ(f.dpi, e.varDpi) << e.w << "x" << e.h << "@" << e.dpi;
    }
}

TEST(KepernyoEllenorzes, DateFormat)
{
    EXPECT_FALSE(DatumFormatumEltero(QStringLiteral("yyyy.MM.dd.")));
    EXPECT_FALSE(DatumFormatumEltero(QStringLiteral("yy-MM-dd")));
    EXPECT_TRUE(DatumFormatumEltero(QStringLiteral("dd/MM/yyyy")));
    // A year at the end doesn't count, even though the format contains YY.
    EXPECT_TRUE(DatumFormatumEltero(QStringLiteral("M/d/yy")));
    EXPECT_EQ(DatumFormatumTisztitasa(QStringLiteral("yyyy. MM. dd.")), QStringLiteral("yyyy.MM.dd."));
    // The format goes between the brackets unchanged; the rest of the text is fixed.
    EXPECT_EQ(
        DatumFormatumKerdes(QStringLiteral("d/M/yy")),
        QStringLiteral("Az operációs rendszer jelenlegi dátumformátuma (d/M/yy) eltér a magyar dátumformátumtól "
                       "(yyyy.MM.dd.)!\rMódosítsa az operációs rendszer területi beállítását, amennyiben szeretné, "
                       "hogy a dátumok megjelenítése év-hó-nap szerint történjen!\r\rSzeretné, hogy ez az üzenet a "
                       "program következő indulásakor is megjelenjen?"));
}

TEST(KepernyoEllenorzes, WarningTextsNameTheOperatingSystem)
{
    EXPECT_EQ(
        FelbontasFigyelmeztetoSzoveg(),
        QStringLiteral("FIGYELEM!\rÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\r"
                       "A program futtatásához legalább 1024x600 képernyőfelbontás szükséges!"));
    EXPECT_EQ(
        DpiFigyelmeztetoSzoveg(),
        QStringLiteral("FIGYELEM!\r\rÖn az operációs rendszert jelenleg nem az alapbeállítás szerinti betűmérettel "
                       "használja, ezért egyes ablakok nem fognak kiférni a képernyőre, illetve egyéb megjelenítési "
                       "hibákat tapasztalhat!\r\rA megjelenítési hibák elhárításához állítsa vissza az operációs "
                       "rendszert a normál (100%-os vagy 96 DPI-s) betűméretre, majd indítsa újra számítógépét!"));
}

} // namespace
