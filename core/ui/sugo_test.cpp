/*
 * Checks the help at three levels: opening topics from temporary folders, the content of the built
 * pages, and the page names written in the program's sources. The fixture swaps the opener for a
 * recorder and puts back both the opener and the program folder afterwards, since these are
 * global. The built pages are looked up through ZODODO_PROGRAM_DIR or a default folder, while the
 * source scan cannot run without ZODODO_SOURCE_DIR.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <vector>

#include "core/fajlrutinok.h"
#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Records the addresses instead of starting a browser, and sets the program folder.
class Sugo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder captures this, so it must be replaced before the fixture is destroyed,
        // which TearDown does. It reads megnyitasSikeres at each call, so a test can switch the
        // outcome between two openings.
        m_regiMegnyito = SetSugoMegnyito([this](const QUrl& url) {
            megnyitott.push_back(url);
            return megnyitasSikeres;
        });
        m_regiUtvonal = Main().ProgramUtvonal;
    }
    void TearDown() override
    {
        SetSugoMegnyito(m_regiMegnyito);
        Main().ProgramUtvonal = m_regiUtvonal;
    }

    std::vector<QUrl> megnyitott;
    bool megnyitasSikeres = true;

private:
    SugoMegnyito m_regiMegnyito;
    QString m_regiUtvonal;
};

TEST_F(Sugo, OpensThePageWithItsAnchor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sugo")));
    // Empty files are enough, because opening a topic only checks that the page exists as a file.
    for (const char* lap : {"index.htm", "altalanos_kezeles.htm"}) {
        QFile f(dir.filePath(QStringLiteral("sugo/") + U(lap)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Main().ProgramUtvonal = dir.path();
    teszt::UzenetFigyelo figyelo;

    // The anchor has to be split off before the file is looked up: the path ends in
    // altalanos_kezeles.htm and "szűrés" travels as the fragment. The empty topic leads to
    // index.htm.
    SugoTemaMegnyitasa(U("altalanos_kezeles.htm#szűrés"));
    SugoTemaMegnyitasa(QString());
    ASSERT_EQ(megnyitott.size(), 2u);
    EXPECT_EQ(megnyitott[0].toLocalFile(), dir.filePath(QStringLiteral("sugo/altalanos_kezeles.htm")));
    EXPECT_EQ(megnyitott[0].fragment(), U("szűrés"));
    EXPECT_EQ(megnyitott[1].toLocalFile(), dir.filePath(QStringLiteral("sugo/index.htm")));
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(Sugo, MissingPageOrFailedOpeningIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sugo")));
    {
        QFile f(dir.filePath(QStringLiteral("sugo/index.htm")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Main().ProgramUtvonal = dir.path();

    struct Eset {
        const char* tema;
        bool sikeres;
        // How often the opener may be reached: 0 for a missing page, because the file check stops
        // first, and 1 when the page exists and the opener itself reports failure.
        size_t megnyitasok;
        const char* uzenet;
    };
    const Eset esetek[] = {
        {"nincs_ilyen.htm", true, 0, "A megadott fájl nem található!"},
        {"", false, 1, "Ehhez a fájlhoz nincs alkalmazás társítva!"},
    };
    for (const auto& e : esetek) {
        megnyitott.clear();
        megnyitasSikeres = e.sikeres;
        // A new watcher for each row, so that the count of exactly one message belongs to that row
        // alone.
        teszt::UzenetFigyelo figyelo;
        SugoTemaMegnyitasa(U(e.tema));
        EXPECT_EQ(megnyitott.size(), e.megnyitasok) << e.tema;
        ASSERT_EQ(figyelo.uzenetek.size(), 1u) << e.tema;
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, U(e.uzenet));
    }

    // Now the whole program folder is missing, and the warning must speak of the path instead of
    // the file.
    Main().ProgramUtvonal = dir.filePath(QStringLiteral("nincs"));
    teszt::UzenetFigyelo figyelo;
    SugoTemaMegnyitasa(QStringLiteral("index.htm"));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("A megadott útvonal nem található!"));
}

// The pages that the build copies into the program folder: well-formed, UTF-8, titled, and
// holding the anchors that the windows ask for.
TEST_F(Sugo, PagesOfTheProgramFolder)
{
    // The build puts the programs in bin/ beside the tests/ folder of this program.
    QString program = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
    // The variable takes precedence. Without it, a test program in /x/tests looks for the pages in
    // /x/bin.
    if (program.isEmpty())
        program = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath();
    ASSERT_TRUE(QFileInfo(program + QStringLiteral("/sugo")).isDir()) << program.toStdString();
    Main().ProgramUtvonal = program;

    struct Eset {
        const char* tema;
        const char* cim;
    };
    const Eset esetek[] = {
        {"", "Lendvor Súgó"},
        {"megjegyzesszerkesztes.htm", "Megjegyzés szerkesztése"},
        {"arfolyammegad.htm", "Árfolyam megadása"},
        {"altalanos_kezeles.htm#szűrés", "A program általános kezelése"},
        {"partner_etikett.htm", "Partner etikett nyomtatása"},
    };
    teszt::UzenetFigyelo figyelo;
    for (const auto& e : esetek) {
        megnyitott.clear();
        SugoTemaMegnyitasa(U(e.tema));
        ASSERT_EQ(megnyitott.size(), 1u) << e.tema;
        const QUrl url = megnyitott[0];

        QFile f(url.toLocalFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << url.toLocalFile().toStdString();
        const QByteArray tartalom = f.readAll();
        // The declaration is compared byte for byte, including the space before the slash.
        EXPECT_TRUE(tartalom.contains("<meta charset=\"utf-8\" />")) << e.tema;

        QXmlStreamReader xml(tartalom);
        QString cim;
        QStringList azonositok;
        QStringList hivatkozasok;
        // A page that is not well-formed also ends this loop, since atEnd() turns true on an
        // error; hasError() below tells the two endings apart.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // readElementText() moves on to the closing tag of the title, so the name seen by the
            // link check below is still "title".
            if (xml.name() == u"title")
                cim = xml.readElementText();
            else if (xml.attributes().hasAttribute(QStringLiteral("id")))
                azonositok << xml.attributes().value(QStringLiteral("id")).toString();
            // Kept out of the chain above so that a link which also has an id is counted both as
            // an anchor and as a link.
            if (xml.name() == u"a")
                hivatkozasok << xml.attributes().value(QStringLiteral("href")).toString();
        }
        EXPECT_FALSE(xml.hasError()) << e.tema << ": " << xml.errorString().toStdString();
        EXPECT_EQ(cim, U(e.cim));
        if (!url.fragment().isEmpty()) {
            EXPECT_TRUE(azonositok.contains(url.fragment())) << e.tema;
        }

        // Links inside the help lead to pages that exist.
        for (const QString& h : hivatkozasok) {
            // A link is resolved like a topic, so for "page.htm#anchor" only the file is checked
            // here, not the anchor.
            const QUrl cel = SugoOldalUrl(program, h);
            EXPECT_TRUE(QFile::exists(cel.toLocalFile())) << e.tema << " -> " << h.toStdString();
        }
    }
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// Every page that a window of the program names is one of the help pages: a renamed page would
// leave F1 on "not found".
TEST(SugoOldalak, EveryPageTheSourcesNameExists)
{
    const QString gyoker = qEnvironmentVariable("ZODODO_SOURCE_DIR");
    ASSERT_FALSE(gyoker.isEmpty());
    const QDir sugo(gyoker + QStringLiteral("/help"));
    // Matches a quoted page name of lower-case letters, digits and underscores with an optional
    // anchor. Group 1 leaves the anchor out: "altalanos_kezeles.htm#szűrés" gives
    // altalanos_kezeles.htm.
    const QRegularExpression lap(QStringLiteral("\"([a-z0-9_]+\\.htm)(#[^\"]*)?\""));
    // Collected only for the two checks at the end. If the scan met no sources, the loop would
    // test nothing and pass.
    QStringList nevek;
    QDirIterator it(gyoker, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fajl = it.next();
        // Tests are left out because they may name missing pages on purpose, as nincs_ilyen.htm
        // above. "/build" has no closing slash, so folders such as build-debug are skipped too.
        if (fajl.endsWith(QStringLiteral("_test.cpp")) || fajl.contains(QStringLiteral("/build"))
            || fajl.contains(QStringLiteral("/tests/")))
            continue;
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fajl.toStdString();
        const QString t = QString::fromUtf8(f.readAll());
        for (auto m = lap.globalMatch(t); m.hasNext();) {
            const QString nev = m.next().captured(1);
            nevek << nev;
            EXPECT_TRUE(sugo.exists(nev)) << nev.toStdString() << " in " << fajl.toStdString();
        }
    }
    // The scan itself must see the windows' pages.
    EXPECT_TRUE(nevek.contains(QStringLiteral("cegek_rogzites.htm")));
    EXPECT_TRUE(nevek.contains(QStringLiteral("beallitasok_cimadatok.htm")));
}

} // namespace
