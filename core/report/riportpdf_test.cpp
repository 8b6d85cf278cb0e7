/*
 * Writes small reports to PDF in a temporary folder and judges the result from outside, by running
 * poppler's command-line tools on the file and checking their output. A test builds a report, has
 * it laid out with a given print time, then writes it directly or through the silent or
 * interactive save. Other tests look at rendered page images, file naming and the stored options.
 * The code tested changes application-wide state (the last PDF file, the PDF options, stored
 * settings), so the fixture copies or clears that state before a test and puts it back afterwards.
 * The poppler tools must be on the PATH.
 */
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/fajlrutinok.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/riportteszt.h"
#include "tests/common/uzenetfigyelo.h"

using namespace riportteszt;

namespace {

// Runs a poppler tool on the file and returns its output.
QString Poppler(const QString& program, const QStringList& argumentumok)
{
    // A tool that cannot be started also ends up in the failure branch, since waitForFinished then
    // returns false. The failure is recorded without stopping the test: the caller goes on with an
    // empty string, so its own checks may fail too.
    QProcess p;
    p.start(program, argumentumok);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The last argument "-" sends the text to standard output instead of a file. The requested UTF-8
// has to match the decoding in Poppler(), or the accented comparisons would break. With -layout,
// the cells of a table row stay on one line.
QString PdfSzoveg(const QString& fajl)
{
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                 QStringLiteral("UTF-8"), fajl, QStringLiteral("-")});
}

// Googletest makes a new fixture object per test, so each test has its own folder, which
// QTemporaryDir removes with its content at the end.
class RiportPdfTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        BetutipusHelyettesitesek();
        BeallitasokTorlese();
        ASSERT_TRUE(m_dir.isValid());
        // Both are globals the tests overwrite through the save and option-loading calls; TearDown
        // writes these copies back.
        m_regiPdf = ExtraOptions1();
        m_regiUtolso = Main().UtolsoPDFFajl;
    }
    void TearDown() override
    {
        ExtraOptions1() = m_regiPdf;
        Main().UtolsoPDFFajl = m_regiUtolso;
        BeallitasokTorlese();
    }
    // Brings the settings to "nothing stored", which the tests of default behaviour rely on. It
    // runs before and after each test; a test that writes another key has to add it here, or the
    // value leaks into later tests.
    static void BeallitasokTorlese()
    {
        for (const char* n : {"PDF path", "PDF quality", "PDF AutoEmbedFonts"})
            BeallitasTorles(U("Beállítások"), QString::fromUtf8(n));
        BeallitasTorles(QStringLiteral("E-mail"), QStringLiteral("Force temp path"));
    }
    // Builds the path without creating anything, so a name with a subfolder, such as
    // "nincs/x.pdf", points into a folder that does not exist.
    QString Fajl(const QString& nev) const { return m_dir.filePath(nev); }

    QTemporaryDir m_dir;
    PdfBeallitasok m_regiPdf;
    QString m_regiUtolso;
};

// A short letter-like document: accented title, a table of three rows, a wrapped paragraph.
Riport PdfProba()
{
    const QString font = QStringLiteral("Times New Roman");
    Riport r;
    r.DokumentumNev = U("Árvíztűrő tükörfúrógép 2024.03.15.");
    // The report keeps a shared pointer to this table, so the data outlives the function that
    // builds it.
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("cikk"), QStringLiteral("ar")});
    adat->SorHozzaadas({U("Árvíztűrő tükörfúrógép"), QStringLiteral("45990.5")});
    adat->SorHozzaadas({U("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"), QStringLiteral("-1200")});
    adat->SorHozzaadas({U("őű ŐŰ äöü"), QStringLiteral("0.25")});
    r.Adat = adat;
    Sav& c = r.SavHozzaadas(SavTipus::Cim, 30);
    c.Szoveg(QRectF(0, 0, 196, 10), U("Árvíztűrő tükörfúrógép")).Font(font, 18, true);
    c.Szoveg(QRectF(0, 12, 120, 14), U("Ez a bekezdés elég hosszú ahhoz, hogy a keskeny hasábban több sorba törjön, "
                                       "és a sorok sorrendje a PDF-ben is megmaradjon."))
        .Font(font, 10)
        .Tordel();
    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, 6);
    d.Mezo(QRectF(0, 0, 100, 5), QStringLiteral("cikk")).Font(font, 10);
    d.Mezo(QRectF(100, 0, 40, 5), QStringLiteral("ar"), SzamFormazo(2)).Font(font, 10).Igazit(Qt::AlignRight);
    // The sum over the three rows is 45990.5 - 1200 + 0.25 = 44790.75, shown with the same
    // two-decimal formatter as the column above it.
    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 8);
    o.Vonal(QRectF(0, 0, 140, 1));
    o.Szoveg(QRectF(0, 1, 100, 5), U("Összesen:")).Font(font, 10, true);
    o.Osszeg(QRectF(100, 1, 40, 5), QStringLiteral("ar"), SzamFormazo(2)).Font(font, 10, true);
    return r;
}

TEST_F(RiportPdfTeszt, PdfTextMatchesExpectedWithAccents)
{
    const QString fajl = Fajl(QStringLiteral("proba.pdf"));
    // The layout gets TesztIdo() instead of the current time, so the text can be compared with a
    // stored expected file.
    PdfIras(RiportElrendezes(PdfProba(), TesztIdo()), fajl, PdfBeallitasok{});
    const QString szoveg = PdfSzoveg(fajl);
    EXPECT_TRUE(szoveg.contains(U("Árvíztűrő tükörfúrógép"))) << szoveg.toStdString();
    VarhatoSzovegEllenorzes(QStringLiteral("pdfszoveg.txt"), szoveg);

    // The fonts travel in the file; the paper is A4 (595 x 842 points).
    const QString fontok = Poppler(QStringLiteral("pdffonts"), {fajl});
    // pdffonts prints a heading and a row of dashes before the fonts; mid(2) drops them. The
    // assertion below matters because the loop would pass without checking anything on an empty
    // list.
    const QStringList sorok = fontok.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(sorok.isEmpty()) << fontok.toStdString();
    for (const QString& s : sorok)
        EXPECT_TRUE(s.contains(QStringLiteral(" yes "))) << s.toStdString();
    const QString info = Poppler(QStringLiteral("pdfinfo"), {fajl});
    // A4 is 210 x 297 mm; at 72 points per 25.4 mm that gives 595.3 x 841.9, rounded to 595 x 842.
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(U("Árvíztűrő tükörfúrógép 2024.03.15."))) << info.toStdString();
}

TEST_F(RiportPdfTeszt, InvoicePdfKeepsItsPagesAndRichTextFollowsTheQuality)
{
    // One model is written twice with different options, so a difference between the two files
    // comes from the options and not from the layout.
    const OldalModell m = RiportElrendezes(BizonylatRiport(), TesztIdo());
    PdfBeallitasok piszkozat;
    piszkozat.Felbontas = 150;
    piszkozat.RichTextKepkent = false;
    const QString szovegkent = Fajl(QStringLiteral("szovegkent.pdf"));
    PdfIras(m, szovegkent, piszkozat);
    const QString sz = PdfSzoveg(szovegkent);
    EXPECT_TRUE(sz.contains(U("Fizetendő:"))) << sz.toStdString();
    EXPECT_TRUE(sz.contains(U("231 305 Ft")));
    EXPECT_TRUE(sz.contains(U("Megjegyzés:")));

    // At the usual quality the rich text is a picture: its words are not in the text layer.
    const QString kepkent = Fajl(QStringLiteral("kepkent.pdf"));
    PdfIras(m, kepkent, PdfBeallitasok{});
    const QString k = PdfSzoveg(kepkent);
    EXPECT_TRUE(k.contains(U("Fizetendő:")));
    EXPECT_FALSE(k.contains(U("Megjegyzés:")));
    // The list starts with two heading lines, so four line ends mean at least two images.
    EXPECT_TRUE(Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), kepkent}).count(u'\n') >= 4);
    // With the variable set, the PDF is kept for viewing by eye. QFile::copy does not overwrite,
    // so an earlier copy in that folder stays as it is.
    if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
        QFile::copy(kepkent, QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(QStringLiteral("bizonylat.pdf")));
}

TEST_F(RiportPdfTeszt, PdfIntoAFolderThatCannotHoldItFails)
{
    const OldalModell m = RiportElrendezes(PdfProba(), TesztIdo());
    // Three targets that cannot be written: a file in a missing folder, a path that is itself a
    // folder, and an empty name. At this level failure is an exception; the save functions further
    // down return false instead.
    EXPECT_THROW(PdfIras(m, Fajl(QStringLiteral("nincs/ilyen/mappa.pdf")), PdfBeallitasok{}), RiportHiba);
    EXPECT_THROW(PdfIras(m, m_dir.path(), PdfBeallitasok{}), RiportHiba);
    EXPECT_THROW(PdfIras(m, QString(), PdfBeallitasok{}), RiportHiba);
}

TEST_F(RiportPdfTeszt, PageImagesHaveThePaperSizeAndStayInsideTheMargins)
{
    Riport r = BizonylatRiport();
    r.Oldal.Fekvo = true;
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    const QImage kep = OldalKep(m, 0, 96);
    // Landscape swaps the sides, so the width comes from 297 mm: 297 / 25.4 * 96 = 1122.5, rounded
    // to 1123 pixels, and the height from 210 mm is 794.
    EXPECT_EQ(kep.size(), QSize(qRound(297 / 25.4 * 96), qRound(210 / 25.4 * 96)));
    // The page argument counts from 0, unlike the 1-based page number in the model; an index past
    // the last page gives a null image.
    EXPECT_TRUE(OldalKep(m, 5, 96).isNull());
    EXPECT_EQ(OldalKepek(m, 50).size(), static_cast<qsizetype>(m.Oldalak.size()));
    // Ink only within the margins.
    const int bal = qRound(7 / 25.4 * 96) - 1;
    const int fent = qRound(8 / 25.4 * 96) - 1;
    int tinta = 0;
    for (int y = 0; y < kep.height(); ++y) {
        for (int x = 0; x < kep.width(); ++x) {
            // Anything other than opaque pure white counts as ink, including faint grey edge
            // pixels.
            if (kep.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            ++tinta;
            EXPECT_GE(x, bal);
            EXPECT_GE(y, fent);
            // Stops at the first stray pixel, already reported above; otherwise a shifted page
            // would produce a failure for thousands of pixels.
            if (x < bal || y < fent)
                return;
        }
    }
    // A blank page would pass the margin check, so a minimum amount of ink is required too.
    EXPECT_GT(tinta, 1000);
    PngMentes(kep, QStringLiteral("bizonylat-fekvo.png"));
}

TEST_F(RiportPdfTeszt, PdfFileNameRule)
{
    struct Eset {
        const char* nev;
        const char* fajl;
    };
    // Characters not allowed in Windows file names become underscores, while dots and tabs are
    // dropped: "2024.03.15." turns into "20240315". Spaces and accents stay, and the extension is
    // added last.
    const Eset esetek[] = {
        {"Számla SZ-2024/0042", "Számla SZ-2024_0042.pdf"},
        {"Szállítólevél 2024.03.15.", "Szállítólevél 20240315.pdf"},
        {"a:b*c?d\"e<f>g|h\\i", "a_b_c_d_e_f_g_h_i.pdf"},
        {"v1.2.3", "v123.pdf"},
        {"Tab\tnév", "Tabnév.pdf"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(PDFFajlNev(U(e.nev)), U(e.fajl)) << e.nev;
}

TEST_F(RiportPdfTeszt, SilentPdfGoesIntoTheFolderWithOrWithoutSeparator)
{
    teszt::UzenetFigyelo figyelo;
    Riport r = PdfProba();
    r.DokumentumNev = U("Díjbekérő 2024.05.06.");
    for (const QString& mappa : {m_dir.path(), m_dir.path() + u'/'}) {
        const QString varhato = m_dir.filePath(U("Díjbekérő 20240506.pdf"));
        // Both rounds expect the same path, so the first round's file has to go, or it would
        // satisfy the size check even if the second wrote nothing.
        FajlTorles(varhato);
        ASSERT_TRUE(ReportPDFKeszites(r, true, mappa)) << mappa.toStdString();
        EXPECT_EQ(Main().UtolsoPDFFajl, varhato);
        EXPECT_TRUE(QFileInfo(varhato).size() > 1000);
        // After the call the report's device type has to read "Screen"; the failing and
        // interactive saves are held to the same rule.
        EXPECT_EQ(r.EszkozTipus, QStringLiteral("Screen"));
    }
    // Nothing beside the folder.
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + U("Díjbekérő 20240506.pdf")));
    // The check above looks for the name that plain concatenation without a separator would give:
    // a file next to the folder, its name starting with the folder's.
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(RiportPdfTeszt, SilentPdfReplacesAnExistingFile)
{
    teszt::UzenetFigyelo figyelo;
    Riport r = PdfProba();
    r.DokumentumNev = QStringLiteral("csere");
    const QString fajl = m_dir.filePath(QStringLiteral("csere.pdf"));
    {
        // The inner scope closes the file before the report is written, so the old content is on
        // disk and no open handle is in the way.
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("regi tartalom");
    }
    ASSERT_TRUE(ReportPDFKeszites(r, false, m_dir.path()));
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF starts with "%PDF-", so these five bytes show that the old text was replaced and not
    // appended to.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(RiportPdfTeszt, SilentPdfFolderFallsBackToForceTempPathThenTheTempFolder)
{
    Riport r = PdfProba();
    r.DokumentumNev = QStringLiteral("tartalek");
    const QString kenyszer = m_dir.filePath(QStringLiteral("kenyszer"));
    ASSERT_TRUE(QDir().mkpath(kenyszer));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Force temp path"), kenyszer);
    // A folder of blanks counts as none given, so the stored path is used. It has no trailing
    // separator; one is added before the file name.
    ASSERT_TRUE(ReportPDFKeszites(r, true, QStringLiteral("  ")));
    EXPECT_EQ(Main().UtolsoPDFFajl, kenyszer + QStringLiteral("/tartalek.pdf"));

    BeallitasTorles(QStringLiteral("E-mail"), QStringLiteral("Force temp path"));
    // This file lands in the shared temp folder, so the process id keeps parallel runs apart.
    // Being outside the test's own folder, it also has to be deleted by hand below.
    r.DokumentumNev = QStringLiteral("tartalek-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(ReportPDFKeszites(r, true, QString()));
    EXPECT_EQ(Main().UtolsoPDFFajl, GetTempUtvonal() + r.DokumentumNev + QStringLiteral(".pdf"));
    FajlTorles(Main().UtolsoPDFFajl);
}

TEST_F(RiportPdfTeszt, SilentPdfFailureEmptiesTheLastFileAndWarnsUnlessSilent)
{
    Riport r = PdfProba();
    r.DokumentumNev = QStringLiteral("hiba");
    // The folder is deliberately not created, which makes the write fail.
    const QString mappa = m_dir.filePath(QStringLiteral("nincs"));
    {
        teszt::UzenetFigyelo figyelo;
        // Starts from a non-empty value, so the emptiness checked afterwards is the work of the
        // failed call.
        Main().UtolsoPDFFajl = QStringLiteral("regi.pdf");
        EXPECT_FALSE(ReportPDFKeszites(r, true, mappa));
        EXPECT_TRUE(Main().UtolsoPDFFajl.isEmpty());
        EXPECT_TRUE(figyelo.uzenetek.empty());
    }
    // The same failure without the silent flag: still false, but now one warning that ends with
    // the full path of the target.
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(ReportPDFKeszites(r, false, mappa));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              U("A PDF fájl elkészítése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, "
                "vagy nincs jogosultsága a mentéshez!\r\n")
                  + mappa + QStringLiteral("/hiba.pdf"));
    EXPECT_EQ(r.EszkozTipus, QStringLiteral("Screen"));
}

TEST_F(RiportPdfTeszt, InteractivePdfProposesTheNameRemembersTheFolderAndOffersToOpen)
{
    const QString mappa = m_dir.filePath(QStringLiteral("mentesek"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    SetRegFuggo(true, U("Beállítások"), QStringLiteral("PDF path"), mappa + u'/');
    Riport r = PdfProba();
    QString kapottMappa, kapottNev;
    const QString cel = m_dir.filePath(QStringLiteral("masik/valasztott.pdf"));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("masik"))));
    QList<QUrl> megnyitva;
    // With true the watcher answers the question with yes, so the opener is called; with false it
    // answers no.
    teszt::UzenetFigyelo figyelo(true);
    // Two callbacks stand in for the user interface: the first receives the proposed folder and
    // name and returns the chosen path, the second receives the address to open.
    const bool ok = ReportPDFMentes(
        r, U("Szállítólevél 2024.03.15."),
        [&](const QString& m, const QString& n) {
            kapottMappa = m;
            kapottNev = n;
            return cel;
        },
        [&](const QUrl& u) {
            megnyitva << u;
            return true;
        });
    ASSERT_TRUE(ok);
    EXPECT_EQ(kapottMappa, mappa + u'/');
    EXPECT_EQ(kapottNev, U("Szállítólevél 20240315.pdf"));
    EXPECT_TRUE(PdfSzoveg(cel).contains(U("Árvíztűrő tükörfúrógép")));
    // The folder remembered is that of the chosen file, not the proposed one, and it is stored
    // with a trailing slash.
    EXPECT_EQ(GetRegFuggo(true, U("Beállítások"), QStringLiteral("PDF path"), QString()),
              m_dir.filePath(QStringLiteral("masik/")));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Kérdés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Szeretné most megnyitni a PDF dokumentumot?"));
    EXPECT_EQ(megnyitva, QList<QUrl>{QUrl::fromLocalFile(cel)});
    EXPECT_EQ(r.EszkozTipus, QStringLiteral("Screen"));
}

TEST_F(RiportPdfTeszt, InteractivePdfCancelNoAnswerAndFailures)
{
    Riport r = PdfProba();
    int nyitas = 0;
    // One counter shared by the first three blocks, which have to leave it at 0: the opener may
    // not run after a cancel, a "no" or a failed write.
    const FajlMegnyito szamlalo = [&](const QUrl&) {
        ++nyitas;
        return true;
    };
    {
        // Cancelled: nothing written, nothing asked, the folder not remembered.
        teszt::UzenetFigyelo figyelo;
        // An empty path from the chooser means the user cancelled. The result is false, as with a
        // failed write, but without a message.
        EXPECT_FALSE(ReportPDFMentes(
            r, QStringLiteral("x"), [](const QString&, const QString&) { return QString(); }, szamlalo));
        EXPECT_TRUE(figyelo.uzenetek.empty());
        EXPECT_TRUE(GetRegFuggo(true, U("Beállítások"), QStringLiteral("PDF path"), QString()).isEmpty());
    }
    {
        // A stored folder that is gone proposes the home folder.
        SetRegFuggo(true, U("Beállítások"), QStringLiteral("PDF path"), QStringLiteral("C:\\"));
        QString kapott;
        teszt::UzenetFigyelo figyelo(false);
        const QString cel = Fajl(QStringLiteral("nem-nyitja.pdf"));
        EXPECT_TRUE(ReportPDFMentes(
            r, QStringLiteral("x"),
            [&](const QString& m, const QString&) {
                kapott = m;
                return cel;
            },
            szamlalo));
        EXPECT_EQ(kapott, QDir::homePath() + u'/');
        EXPECT_EQ(nyitas, 0); // the user said no
        EXPECT_TRUE(QFileInfo::exists(cel));
    }
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_FALSE(ReportPDFMentes(
            r, QStringLiteral("x"), [&](const QString&, const QString&) { return Fajl(QStringLiteral("nincs/x.pdf")); },
            szamlalo));
        // Exactly one message: the warning. The question about opening must not follow a failed
        // save.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  U("A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, "
                    "vagy nincs jogosultsága a mentéshez!"));
        EXPECT_EQ(nyitas, 0);
    }
    {
        // The viewer cannot be started: the error reaches the user.
        teszt::UzenetFigyelo figyelo(true);
        // The result is still true, because the PDF was saved; it does not depend on whether the
        // viewer starts.
        EXPECT_TRUE(ReportPDFMentes(
            r, QStringLiteral("x"), [&](const QString&, const QString&) { return Fajl(QStringLiteral("y.pdf")); },
            [](const QUrl&) { return false; }));
        // The question comes first, then the error, hence index 1 below.
        ASSERT_EQ(figyelo.uzenetek.size(), 2u);
        EXPECT_EQ(figyelo.uzenetek[1].tipus, UzenetTipus::Hiba);
        EXPECT_FALSE(figyelo.uzenetek[1].szoveg.isEmpty());
    }
}

TEST_F(RiportPdfTeszt, PdfOptionsFromTheSettings)
{
    struct Eset {
        const char* beagyazas;
        const char* minoseg;
        bool be;
        int dpi;
        bool kep;
    };
    // Nothing stored gives embedding, 108 dpi and rich text as a picture. "draft" in either case
    // means 150 dpi and rich text as text, while a number is taken as the resolution. A quality
    // that is not a number falls back to 108. For embedding, "0" and "2" both switch it off.
    const Eset esetek[] = {
        {"", "", true, 108, true},        {"1", "300", true, 300, true},      {"0", "DRAFT", false, 150, false},
        {"1", "draft", true, 150, false}, {"1", "nem szam", true, 108, true}, {"2", "72", false, 72, true},
    };
    for (const Eset& e : esetek) {
        // An empty text stands for nothing stored.
        for (const auto& [nev, ertek] :
             {std::pair{"PDF AutoEmbedFonts", e.beagyazas}, std::pair{"PDF quality", e.minoseg}}) {
            // Tests the first character, which is the terminating zero for an empty text. Deleting
            // the key in that case keeps a row independent of the values an earlier one stored.
            if (*ertek)
                SetRegFuggo(true, U("Beállítások"), QString::fromLatin1(nev), QString::fromLatin1(ertek));
            else
                BeallitasTorles(U("Beállítások"), QString::fromLatin1(nev));
        }
        const PdfBeallitasok b = PDFBeallitasokBetoltese();
        EXPECT_EQ(b.BetuBeagyazas, e.be) << e.minoseg;
        EXPECT_EQ(b.Felbontas, e.dpi) << e.minoseg;
        EXPECT_EQ(b.RichTextKepkent, e.kep) << e.minoseg;
        // Loading also updates the application-wide options besides returning them, which is why
        // the fixture restores them.
        EXPECT_EQ(ExtraOptions1().Felbontas, e.dpi);
    }
}

} // namespace
