#include <gtest/gtest.h>

#include "shell/kepernyoellenorzes.h"

namespace {

TEST(KepernyoEllenorzes, ResolutionAndScaling)
{
    struct Eset { int w, h, dpi; bool felb, dpiKapcs; bool varFelb, varDpi; };
    const Eset esetek[] = {
        {1024, 600, 96, true, true, false, false},
        {1023, 768, 96, true, true, true, false},
        {1280, 599, 96, true, true, true, false},
        {1023, 768, 96, false, true, false, false},
        {1280, 750, 120, true, true, false, true},   // 1280 is not greater than 1024*120/96
        {1281, 751, 120, true, true, false, false},
        {1281, 750, 120, true, true, false, true},   // 750 is not greater than 600*120/96
        {1280, 750, 120, true, false, false, false},
        {800, 500, 144, true, true, true, true},
    };
    for (const auto& e : esetek) {
        const auto f = KepernyoEllenorzes(e.w, e.h, e.dpi, e.felb, e.dpiKapcs);
        EXPECT_EQ(f.felbontas, e.varFelb) << e.w << "x" << e.h << "@" << e.dpi;
        EXPECT_EQ(f.dpi, e.varDpi) << e.w << "x" << e.h << "@" << e.dpi;
    }
}

TEST(KepernyoEllenorzes, DateFormat)
{
    EXPECT_FALSE(DatumFormatumEltero(QStringLiteral("yyyy.MM.dd.")));
    EXPECT_FALSE(DatumFormatumEltero(QStringLiteral("yy-MM-dd")));
    EXPECT_TRUE(DatumFormatumEltero(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(DatumFormatumEltero(QStringLiteral("M/d/yy")));
    EXPECT_EQ(DatumFormatumTisztitasa(QStringLiteral("yyyy. MM. dd.")), QStringLiteral("yyyy.MM.dd."));
    EXPECT_TRUE(DatumFormatumKerdes(QStringLiteral("d/M/yy")).startsWith(
        QStringLiteral("A Windows jelenlegi dátumformátuma (d/M/yy) eltér")));
}

} // namespace
