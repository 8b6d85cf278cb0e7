/*
 * Tests the image store from outside: names, sizes, search order and the empty results. kNevek is
 * the shared list that the first test and the missing-file test walk. Most tests build a
 * TKepTarForm of their own, while the last one uses the program's single store. The theme-folder
 * setting and QIcon's theme belong to the whole process, so the tests that change them set them
 * back for those that run later.
 */
#include "core/ui/keptar.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"

namespace {

// The pictures the windows ask for by name.
const char* const kNevek[] = {
    "Ikon",
    "smweb",
    "BigPartnerEtikett",
    "safe",
    "BigSafe",
    "BigAtarazas",
    "BigZododotomb",
    "BigArajanlat",
    "BigSzallitolevel",
    "UjBizonylat",
    "BoritekLA4",
    "BoritekLC5",
    "BoritekLC6",
    "BoritekLC65",
    "BigProforma",
    "BigMenuBlue",
    "BigArajanlatBlue",
    "BigProformaBlue",
    "BigXlskep",
    "Partnerek",
    "Termekek",
    "Rendben",
    "nagyit",
    "kicsinyit",
    "Sablonok",
    "Megse",
    "Modosit",
    "Szures",
    "Torles",
    "Uj",
    "SzuresKi",
    "Masolas",
    "Xlskep",
    "Elozo",
    "Kovetkezo",
    "Frissit",
    "MenuKep",
    "ElsoOldal",
    "ElozoOldal",
    "KovetkezoOldal",
    "UtolsoOldal",
    "igazitszel",
    "igazithossz",
    "TorzsKarb",
    "Kilep",
    "blueelokep",
    "orangeelokep",
    "GreenKovetkezo",
    "Nyomtatas",
    "BlueNyomtatas",
    "pdf",
    "beallitasok",
    "Bluebeallitasok",
    "GreenNyomtatas",
    "GreenGrayRendben",
    "Allapot",
    "cegmentes",
    "cegtoltes",
    "Felretesz",
    "GrafikonMent",
    "GrafikonNezet",
    "Email",
    "bejelentkezes",
    "Kiegyenlit",
    "bizonylatleker",
    "Jogosultsagok",
    "TeljesJog",
    "ForgalmiKimut",
    "BigCimAdatokBlue",
    "BigAltBeallBlue",
    "BigCimAdatok",
    "BigAltBeall",
    "SMKereses",
    "ComboClear",
    "SMPartnernyilv",
    "SMtermekek",
    "SMEmail",
    "smhelp16",
    "sminfo",
    "smnaptar",
    "SMlock",
    "SMUnlock",
    "smGrafAlMenu",
    "SMletoltes",
    "SmZaszlo",
    "smuj",
    "SMAlairas",
    "FontFelkover",
    "FontDolt",
    "FontAlahuzott",
    "FontAthuzott",
    "IgazitasBalra",
    "IgazitasKozepre",
    "IgazitasJobbra",
    "FontSzin",
    "VagolapKivag",
    "VagolapMasolas",
    "VagolapPaste",
    "BigSzotar",
    "BigKilep",
    "BigPartnerek",
    "BigSzures",
    "BigNyomtat",
    "BigElokep",
    "BigTermekek",
    "BigBeallitasok",
    "BigXlsImport",
    "BigKezeles",
    "BigSzinek",
    "BigCegek",
    "BigBejelentkezes",
    "BigJogosultsagok",
    "BigUj",
    "BigModosit",
    "BigTorzsKarb",
    "BigForgalmiKimut",
    "BigBoritekcimzes",
    "BigAtAfazas",
    "BigVisszajaro",
    "BigKiegyenlit",
    "BigBizonylatLeker",
    "BigEmail",
    "BigSablonok",
    "BigFeladas",
    "BigGrafikon",
    "BigZododoSetBlue",
    "BigZododo",
    "BigZododoSet",
    "nincskepjpg",
    "BigKpMozgas",
    "Bejovoszamla",
    "MainImageClose",
    "Homokora",
    "Rendben20",
    "Megse20",
    "BigIgazolas",
};

// The two size checks and the contains() check work together: 136 different names in the store,
// each listed one found among them, so a name on one side alone shows up as long as kNevek has no
// repeats. Adding a picture means extending kNevek and raising all three 136 figures.
TEST(KepTar, MindenNevesKepMegvan)
{
    TKepTarForm tar;
    EXPECT_EQ(std::size(kNevek), 136u);
    QStringList nevek;
    for (const char* n : kNevek)
        nevek.append(QString::fromLatin1(n));
    QStringList tartalom = tar.KepNevek();
    EXPECT_EQ(tartalom.size(), 136);
    // Shrinks the list in place, so the second size check fails if the store gave the same name
    // twice.
    tartalom.removeDuplicates();
    EXPECT_EQ(tartalom.size(), 136);

    for (const QString& nev : nevek) {
        // Adds the picture's name to every failure message of this round; without it a failure in
        // the loop would not tell which picture it was.
        SCOPED_TRACE(nev.toStdString());
        EXPECT_TRUE(tartalom.contains(nev));
        const QPixmap kep = tar.Kep(nev);
        // ASSERT leaves the whole test at the first empty picture, so names after it go unchecked
        // in that run.
        ASSERT_FALSE(kep.isNull());
        const int meret = tar.KepMeret(nev);
        // The pixmap must be square and exactly as large as KepMeret says, whatever size the
        // source file had.
        EXPECT_EQ(kep.size(), QSize(meret, meret));
        if (nev.startsWith(QStringLiteral("Big"))) {
            EXPECT_GE(meret, 32);
        }
        // Case is ignored because the small icons are spelled three ways: "smweb", "SMKereses" and
        // "SmZaszlo" all have to be 16 pixels.
        if (nev.startsWith(QStringLiteral("sm"), Qt::CaseInsensitive)) {
            EXPECT_EQ(meret, 16);
        }
        EXPECT_FALSE(tar.Ikon(nev).isNull());
    }
}

// An unknown name is an ordinary case, not an error: the picture and the icon are null and the
// size is 0.
TEST(KepTar, IsmeretlenNevUres)
{
    TKepTarForm tar;
    EXPECT_TRUE(tar.Kep(QStringLiteral("NincsIlyenKep")).isNull());
    EXPECT_TRUE(tar.Ikon(QStringLiteral("NincsIlyenKep")).isNull());
    EXPECT_EQ(tar.KepMeret(QStringLiteral("NincsIlyenKep")), 0);
    // Names are exact: the store's names are those of the windows.
    EXPECT_TRUE(tar.Kep(QStringLiteral("rendben")).isNull());
}

TEST(KepTar, BeallitottMappaElsobb)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("16x16/actions")));
    QImage piros(16, 16, QImage::Format_ARGB32);
    piros.fill(Qt::red);
    // The solid red picture takes the place of the theme's edit-find at 16 pixels, the file that
    // "SMKereses" is expected to load, so its colour tells which folder won.
    ASSERT_TRUE(piros.save(dir.path() + QStringLiteral("/16x16/actions/edit-find.png")));

    // The setting holds two folders and stands only while the store is constructed, so the
    // constructor has to read it. It is reset before the first expectation, and a failing check
    // cannot leave it behind for other tests.
    SetRegFuggo(false, QString(), QStringLiteral("KepTarUtvonal"), QStringLiteral("/nincs/ilyen;") + dir.path());
    TKepTarForm tar;
    SetRegFuggo(false, QString(), QStringLiteral("KepTarUtvonal"), QString());

    EXPECT_EQ(tar.KeresesiUtvonalak().value(0), QStringLiteral("/nincs/ilyen"));
    EXPECT_EQ(tar.KeresesiUtvonalak().value(1), dir.path());
    EXPECT_TRUE(tar.KeresesiUtvonalak().contains(QStringLiteral("/usr/share/icons/Tango")));
    const QImage kep = tar.Kep(QStringLiteral("SMKereses")).toImage();
    ASSERT_FALSE(kep.isNull());
    EXPECT_EQ(kep.pixelColor(8, 8), QColor(Qt::red));
    // Pictures the folder lacks come from the installed theme.
    EXPECT_FALSE(tar.Kep(QStringLiteral("Uj")).isNull());
}

TEST(KepTar, HianyzoFajlUresKep)
{
    QTemporaryDir ures;
    ASSERT_TRUE(ures.isValid());
    // No desktop theme either, so nothing stands in for the missing files.
    const QString regiTema = QIcon::themeName();
    // These three values are global to QIcon. Once they are changed, the test uses EXPECT alone,
    // because an ASSERT would return early and skip the restoring lines at the end.
    const QStringList regiUtak = QIcon::themeSearchPaths();
    const QString regiTartalek = QIcon::fallbackThemeName();
    QIcon::setThemeSearchPaths({ures.path()});
    QIcon::setThemeName(QStringLiteral("zododo-nincs"));
    QIcon::setFallbackThemeName(QStringLiteral("zododo-nincs"));

    TKepTarForm tar({ures.path(), QStringLiteral("/nincs/ilyen")});
    for (const char* n : kNevek) {
        const QString nev = QString::fromLatin1(n);
        EXPECT_TRUE(tar.Kep(nev).isNull()) << n;
        EXPECT_TRUE(tar.Ikon(nev).isNull()) << n;
    }

    QIcon::setThemeSearchPaths(regiUtak);
    QIcon::setThemeName(regiTema);
    QIcon::setFallbackThemeName(regiTartalek);
}

// The first call returns the existing store or makes it; every later call, KepTarFormLetrehozasa
// included, must hand back that same object and not a second one.
TEST(KepTar, ProgramTaraEgyPeldany)
{
    TKepTarForm* a = KepTarForm();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(KepTarForm(), a);
    EXPECT_EQ(KepTarFormLetrehozasa(nullptr), a);
    EXPECT_FALSE(Kep(QStringLiteral("Homokora")).isNull());
    EXPECT_FALSE(Ikon(QStringLiteral("Rendben")).isNull());
}

} // namespace
