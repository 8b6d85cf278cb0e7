/*
 * Checks that loading the colours fills a login state completely: fixed colours are set anew,
 * stored user colours are read, and a missing or unreadable value falls back to its default. The
 * fixture empties the settings section around its tests, so a stored value can come only from the
 * test body. The plain test at the end needs no settings and checks the table of user colours
 * itself.
 */
#include "core/szinek.h"

#include <QSettings>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"

namespace {

// Every test starts and ends with no stored colour at all.
class SzinekTeszt : public ::testing::Test {
protected:
    void SetUp() override { Torles(); }
    void TearDown() override { Torles(); }
    static void Torles()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
        s.remove(QStringLiteral("Színek"));
        s.sync();
    }
};

TEST_F(SzinekTeszt, HianyzoErtekAlapertek)
{
    MainAllapot m;
    // Starts from wrong values, so the checks pass only if loading really writes the defaults over
    // them.
    m.SzinZododoStorno = 1;
    m.SzinAktualisSor = 2;
    SzinekBetoltese(m);
    const MainAllapot alap;
    for (const FelhasznaloiSzin& sz : FelhasznaloiSzinek())
        EXPECT_EQ(m.*(sz.mezo), alap.*(sz.mezo)) << QString::fromUtf16(sz.nev).toStdString();
    // 8421631 is $8080FF (blue 128, green 128, red 255); the loop alone would not notice a changed
    // default.
    EXPECT_EQ(m.SzinZododoStorno, 8421631u);
    EXPECT_EQ(m.SzinAktualisSor, 16777215u);
}

TEST_F(SzinekTeszt, TaroltTizesSzoveg)
{
    SetRegFuggo(true, QStringLiteral("Színek"), QStringLiteral("Számla storno"), QStringLiteral("255"));
    SetRegFuggo(true, QStringLiteral("Színek"), QStringLiteral("Házipénztár zárás"), QStringLiteral(" 65280 "));
    // Zero is a valid stored colour, black, and must not pass for a missing value.
    SetRegFuggo(true, QStringLiteral("Színek"), QStringLiteral("Lista nyomtatás brush"), QStringLiteral("0"));
    MainAllapot m;
    SzinekBetoltese(m);
    EXPECT_EQ(m.SzinZododoStorno, 255u);
    EXPECT_EQ(m.SzinHazipenztarZaras, 65280u);
    EXPECT_EQ(m.SzinListaNyomtatas, 0u);
    // Values not written keep their defaults.
    EXPECT_EQ(m.SzinGridTorolt, 8421631u);
}

TEST_F(SzinekTeszt, OlvashatatlanErtekAlapertek)
{
    // 77 marks the default; 16777216 is $FFFFFF + 1, the first number too large.
    const std::pair<const char*, TColor> esetek[] = {
        {"", 77}, {"abc", 77}, {"12.5", 77}, {"-2147483643", 77}, {"16777216", 77}, {"16777215", 16777215}, {"$FF", 77},
    };
    for (const auto& [szoveg, vart] : esetek)
        EXPECT_EQ(SzinErtekOlvasasa(QString::fromUtf8(szoveg), 77), vart) << szoveg;

    SetRegFuggo(true, QStringLiteral("Színek"), QStringLiteral("Aktuális sor"), QStringLiteral("piros"));
    MainAllapot m;
    SzinekBetoltese(m);
    EXPECT_EQ(m.SzinAktualisSor, 16777215u);
}

TEST_F(SzinekTeszt, FixSzinekVisszaallnak)
{
    MainAllapot m;
    m.SzinAblakHatter = 1;
    m.SzinFejlecVonal = 2;
    m.SzinUzenetPanel = 3;
    SzinekBetoltese(m);
    EXPECT_EQ(m.SzinAblakHatter, 0xFCEBE4u);
    EXPECT_EQ(m.SzinFejlecVonal, 0x0080FFu);
    EXPECT_EQ(m.SzinUzenetPanel, 0x2E2D2Du);
}

TEST(FelhasznaloiSzinekTabla, NevekEsMezokEgyszer)
{
    const auto tabla = FelhasznaloiSzinek();
    EXPECT_EQ(tabla.size(), 14u);
    // Starting j at i + 1 compares each pair once: 14 entries give 91 pairs.
    for (size_t i = 0; i < tabla.size(); ++i) {
        for (size_t j = i + 1; j < tabla.size(); ++j) {
            EXPECT_NE(QString::fromUtf16(tabla[i].nev), QString::fromUtf16(tabla[j].nev));
            EXPECT_NE(tabla[i].mezo, tabla[j].mezo);
        }
    }
}

} // namespace
