/*
 * Tests the version reader on the test program's own file and on small files made up byte by byte.
 * Blokk builds a block from key and value pairs, Fajl writes bytes to a new file in a temporary
 * folder, and each test passes the resulting path to setFileName and looks at the two lists. The
 * folder belongs to the fixture and goes away with it after each test.
 */
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/verzio.h"

namespace {

// A version block as a program file carries it, among other bytes.
QByteArray Blokk(const std::vector<std::pair<const char*, const char*>>& ertekek)
{
    // Stops at the marker's closing zero byte, so the first key follows the marker directly.
    QByteArray b(VerzioBlokkJelolo);
    for (const auto& [kulcs, ertek] : ertekek)
        b += QByteArray(kulcs) + '\x1F' + QByteArray(ertek) + '\x1E';
    return b + '\x04';
}

class VerzioTeszt : public ::testing::Test {
protected:
    QString Fajl(const QByteArray& tartalom)
    {
        // The counter gives every call its own name, so a test can hold several files at once.
        const QString nev = mappa.filePath(QStringLiteral("f%1.bin").arg(++szamlalo));
        QFile f(nev);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the name. The data reaches the disk when f is destroyed at the end.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tartalom);
        return nev;
    }

    QTemporaryDir mappa;
    int szamlalo = 0;
};

TEST_F(VerzioTeszt, SajatProgramFajl)
{
    TGetVersionInfoFromFile v;
    // Reads the running executable, so this also proves that the linker kept the block.
    v.setFileName(QCoreApplication::applicationFilePath());
    EXPECT_EQ(v.fileName(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(v.VersionCategories(), VerzioKulcsok());
    EXPECT_EQ(v.GetVersionString(QStringLiteral("FileVersion")), QStringLiteral(ZODODO_VERSION));
    EXPECT_EQ(v.GetVersionString(QStringLiteral("fileversion")), QStringLiteral(ZODODO_VERSION));
    EXPECT_EQ(v.GetVersionString(QStringLiteral("CompanyName")), QStringLiteral("ZELMORAVIT"));
    EXPECT_EQ(ProgramFajlVerzio(), QStringLiteral(ZODODO_VERSION));
    EXPECT_EQ(ProgramBuildSzam(), ZODODO_BUILD_NUMBER);
    // The number taken from the file and the one from memory must agree with the build's own
    // constant.
    EXPECT_EQ(GetBuildSzam(v.GetVersionString(QStringLiteral("FileVersion"))), ZODODO_BUILD_NUMBER);
}

TEST_F(VerzioTeszt, VerzioBlokkNelkul)
{
    TGetVersionInfoFromFile v;
    // The space after the marker is no letter, so parsing fails at the first byte. The file
    // exists, so its name is kept while both lists stay empty.
    const QString nev = Fajl(QByteArray("csak szöveg, ") + VerzioBlokkJelolo + QByteArray(" de blokk nélkül"));
    v.setFileName(nev);
    EXPECT_EQ(v.fileName(), nev);
    EXPECT_TRUE(v.VersionStrings().isEmpty());
    EXPECT_TRUE(v.VersionCategories().isEmpty());
    for (const QString& k : VerzioKulcsok())
        EXPECT_TRUE(v.GetVersionString(k).isEmpty());
    // A file of zero bytes is refused before any mapping is tried.
    v.setFileName(Fajl(QByteArray()));
    EXPECT_TRUE(v.VersionStrings().isEmpty());
}

TEST_F(VerzioTeszt, HianyzoKulcsnalMegall)
{
    TGetVersionInfoFromFile v;
    // "\x7f" stands apart from "ELF" because E is a hex digit. The explicit length of 6 keeps the
    // two zero bytes that a plain C string would lose.
    v.setFileName(Fajl(QByteArray("\x7f"
                                  "ELF\0\0",
                                  6)
                       + Blokk({{"CompanyName", "Cég"},
                                {"FileDescription", "Leírás"},
                                {"FileVersion", "3.8.8.124"},
                                {"LegalCopyright", "(c)"},
                                {"ProductName", "Termék"}})
                       + QByteArray("\0\0tail", 6)));
    // InternalName is missing, so reading ends there; LegalCopyright and ProductName are in the
    // block but are not reported.
    EXPECT_EQ(v.VersionCategories(), (QStringList{QStringLiteral("CompanyName"), QStringLiteral("FileDescription"),
                                                  QStringLiteral("FileVersion")}));
    EXPECT_EQ(v.VersionStrings(),
              (QStringList{QStringLiteral("Cég"), QStringLiteral("Leírás"), QStringLiteral("3.8.8.124")}));
    EXPECT_TRUE(v.GetVersionString(QStringLiteral("ProductName")).isEmpty());
}

TEST_F(VerzioTeszt, UresErtekKimarad_SorrendAKulcsoke)
{
    TGetVersionInfoFromFile v;
    // ProductVersion comes first in the file yet last in the result. "fileversion" is reported
    // under the spelling of VerzioKulcsok, and the empty CompanyName is left out without ending
    // the reading, so seven of the eight keys remain.
    v.setFileName(Fajl(Blokk({{"ProductVersion", "2"},
                              {"fileversion", "1.0.0.5"},
                              {"CompanyName", ""},
                              {"FileDescription", "Leírás"},
                              {"InternalName", "x"},
                              {"LegalCopyright", "c"},
                              {"OriginalFilename", "x"},
                              {"ProductName", "p"}})));
    EXPECT_EQ(v.VersionCategories(), (QStringList{QStringLiteral("FileDescription"), QStringLiteral("FileVersion"),
                                                  QStringLiteral("InternalName"), QStringLiteral("LegalCopyright"),
                                                  QStringLiteral("OriginalFilename"), QStringLiteral("ProductName"),
                                                  QStringLiteral("ProductVersion")}));
    EXPECT_EQ(v.GetVersionString(QStringLiteral("FILEVERSION")), QStringLiteral("1.0.0.5"));
    EXPECT_TRUE(v.GetVersionString(QStringLiteral("CompanyName")).isEmpty());
}

TEST_F(VerzioTeszt, HibasBlokkotAtlep)
{
    // A marker followed by no well-formed block is passed over; the next block counts.
    TGetVersionInfoFromFile v;
    // The bytes after the first marker fail at the zero byte behind "Company"; the length of 12
    // keeps that byte in the data.
    v.setFileName(
        Fajl(QByteArray(VerzioBlokkJelolo) + QByteArray("Company\0Name", 12) + Blokk({{"CompanyName", "Jó"}})));
    EXPECT_EQ(v.VersionStrings(), QStringList{QStringLiteral("Jó")});
}

TEST_F(VerzioTeszt, NemLetezoFajlTorliANevetEsAListakat)
{
    TGetVersionInfoFromFile v;
    v.setFileName(QCoreApplication::applicationFilePath());
    // Without strings here, the empty lists below would not show that the second call cleared
    // anything.
    ASSERT_FALSE(v.VersionStrings().isEmpty());
    v.setFileName(mappa.filePath(QStringLiteral("nincs.exe")));
    EXPECT_TRUE(v.fileName().isEmpty());
    EXPECT_TRUE(v.VersionStrings().isEmpty());
    EXPECT_TRUE(v.VersionCategories().isEmpty());
    v.setFileName(mappa.path()); // a folder is no file
    EXPECT_TRUE(v.fileName().isEmpty());
}

} // namespace
