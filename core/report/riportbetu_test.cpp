/*
 * Checks font substitution against the fonts installed on the machine, and the reading of name and
 * size from RTF. The fixture registers the substitutes before each test, since Qt can draw with
 * them only after that. The font tests therefore depend on the packages with the substitute
 * families being present, while the RTF table test works on strings alone.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "core/report/riportteszt.h"

using namespace riportteszt;

namespace {

// A family name without the foundry that Qt adds when two foundries offer it ("P052 [UKWN]").
QString Csalad(QString nev)
{
    const qsizetype p = nev.indexOf(QStringLiteral(" ["));
    if (p > 0)
        nev.truncate(p);
    return nev;
}

class RiportBetuTeszt : public ::testing::Test {
protected:
    void SetUp() override { BetutipusHelyettesitesek(); }
};

TEST_F(RiportBetuTeszt, EveryNamedWindowsFontPrintsInAnInstalledSubstitute)
{
    QStringList telepitett;
    for (const QString& f : QFontDatabase::families())
        telepitett << Csalad(f);
    for (const char* n : {"Arial", "Arial Narrow", "Book Antiqua", "Calibri", "Garamond", "Helvetica Narrow",
                          "Palatino Linotype", "Times New Roman", "Trebuchet MS", "Tahoma"}) {
        // Three answers have to agree for each name: the look-up finds an installed family, that
        // family is in the name's own list of candidates, and Qt resolves the name to the same
        // one.
        const QString nev = QString::fromLatin1(n);
        const QString csalad = NyomtatasiCsalad(nev);
        EXPECT_TRUE(telepitett.contains(csalad)) << n << " -> " << csalad.toStdString();
        EXPECT_TRUE(BetutipusHelyettesitoi(nev).contains(csalad)) << n;
        // What Qt really draws with is that family, not a fallback of the system.
        EXPECT_EQ(Csalad(QFontInfo(QFont(nev)).family()).toStdString(), csalad.toStdString()) << n;
        EXPECT_TRUE(BetutipusTelepitve(nev)) << n;
    }
    // The metric-compatible ones of the packages that the program installs.
    const struct {
        const char* nev;
        const char* csalad;
    } biztos[] = {
        {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Calibri", "Carlito"},       {"Palatino Linotype", "P052"},
        {"Book Antiqua", "P052"},
    };
    // The loop above accepts any installed candidate. These five must give the first substitute in
    // their list, so a missing package shows up here.
    for (const auto& b : biztos)
        EXPECT_EQ(NyomtatasiCsalad(QString::fromLatin1(b.nev)), QString::fromLatin1(b.csalad)) << b.nev;
}

TEST_F(RiportBetuTeszt, InstalledFamiliesStandForThemselvesAndUnknownOnesAreMissing)
{
    EXPECT_EQ(NyomtatasiCsalad(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(BetutipusTelepitve(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(BetutipusTelepitve(U("Nincs Ilyen Betűtípus")));
    EXPECT_TRUE(NyomtatasiCsalad(U("Nincs Ilyen Betűtípus")).isEmpty());
    EXPECT_FALSE(BetutipusTelepitve(QString()));
    EXPECT_TRUE(BetutipusTelepitve(QStringLiteral("arial"))); // family names are caseless
}

TEST_F(RiportBetuTeszt, FontListHoldsTheInstalledOnesInOrder)
{
    // All nine names are expected, so each of them needs itself or a substitute installed; with
    // one missing the list would be shorter by that name.
    EXPECT_EQ(BetutipusListaFeltoltes(),
              QStringList({"Arial", "Arial Narrow", "Book Antiqua", "Calibri", "Garamond", "Helvetica Narrow",
                           "Palatino Linotype", "Times New Roman", "Trebuchet MS"}));
}

TEST_F(RiportBetuTeszt, RtfFontTableGivesNameAndSize)
{
    struct Eset {
        const char* rtf;
        const char* nev;
        int meret;
    };
    // The cases go from no RTF at all through odd sizes to broken tables. In the Calibri case the
    // second font's \fswiss lies before \fs24 and must be skipped. \fs17 gives 8.5 and \fs21 gives
    // 10.5 points, both rounded up. The \fs28 without a font table is ignored, while \fs32 after a
    // blank font name still counts.
    const Eset esetek[] = {
        {"", "Sajat", 10},
        {"   ", "Sajat", 10},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}\\viewkind4\\uc1\\pard\\lang1038\\f0\\fs20 "
         "Sz\\'f6veg\\par}",
         "Arial", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}\\f0\\fs17 x}", "Times New Roman", 9},
        {"{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fswiss\\fcharset238 Arial;}}\\f0\\fs24 x}", "Calibri",
         12},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 Tahoma;}}\\fs22\\b vastag}", "Tahoma", 11},
        {"{\\rtf1\\ansi sima szoveg \\fs28 x}", "Sajat", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 ;}}\\fs32 x}", "Sajat", 16},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}\\fs x}", "Arial", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}\\fs0 x}", "Arial", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}} nincs meret}", "Arial", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238Arial}}}", "Sajat", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial}}}", "Sajat", 10},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}\\fs21}", "Arial", 11},
    };
    for (const Eset& e : esetek) {
        const RtfBetutipus b = RichEditBetutipusBeallitas(QStringLiteral("Sajat"), QString::fromLatin1(e.rtf));
        EXPECT_EQ(b.Nev, QString::fromLatin1(e.nev)) << e.rtf;
        EXPECT_EQ(b.Meret, e.meret) << e.rtf;
    }
}

TEST_F(RiportBetuTeszt, RtfFontIsGivenToTheWholeText)
{
    QTextDocument doc;
    // Two paragraphs with mixed formats: one run has its own family and 20 points, the others have
    // none, so the call has to overwrite as well as fill in.
    doc.setHtml(
        QStringLiteral("<p><span style=\"font-family:'Carlito'; font-size:20pt\">egy</span> ketto</p><p>harom</p>"));
    RichEditBetutipusBeallitas(doc, QStringLiteral("Liberation Sans"),
                               QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset238 Liberation Serif;}}\\f0\\fs18 x}"));
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
        // Each run of equal format in each paragraph is checked; 9 is half of \fs18.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
            EXPECT_EQ(f.fontPointSize(), 9);
        }
    }
}

} // namespace
