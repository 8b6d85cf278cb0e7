// The outputs of the invoice print: preview, printer, PDF files, the copy count and when
// PELDANYSZAM is written. The print data is filled by hand; the company is a real one.
#include "invoice/ui/szamlanyomt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/riportfestes.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/ui/nyomtpreview.h"
#include "masterdata/ui/listanyomtform.h"
#include "tests/common/szamlanyomt_tesztadat.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using riportteszt::U;

namespace {

const QString kNincsNyomtato = U("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!");
const QString kPeldanyszamHiba = U("A számla kinyomtatva, de a példányszám rögzítése nem sikerült!");

// Records the jobs sent to the printer; fails them when asked.
class RogzitoCel : public NyomtatasiCel {
public:
    void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& b) override
    {
        if (Hibas)
            throw RiportHiba(QStringLiteral("A nyomtató nem válaszol."));
        Peldanyok.push_back(b.Peldanyszam);
        Oldalak = static_cast<int>(modell.Oldalak.size());
    }
    bool Hibas = false;
    std::vector<int> Peldanyok;
    int Oldalak = 0;
};

class SzamlaNyomtatasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        RogzitetlenPeldanyszamokTorlese();
        m_regiVizsgalat = NyomtatoVizsgalat;
        NyomtatoVizsgalat = [this] { return m_vanNyomtato; };
        riportteszt::BeallitasTorles(U("Beállítások"), QStringLiteral("Duplex"));
        ASSERT_TRUE(m_dir.isValid());
        m_adat.tetelek = teszt::AlapTetelek();
        m_adat.afaSorok["27%"] = U("(27%-os ÁFA)");
        m_adat.a.Peldanyszam = 2;
        m_adat.Kesz();
        f.Db = env.ceg;
        f.Cel = &cel;
        f.Betoltes = [this](QSqlDatabase, SzamlaNyomtTabla t, int id, bool minta) {
            ++betoltesek;
            TSzamlaNyomtAdatok a = m_adat.a;
            a.Tabla = t;
            a.Id = id;
            a.Minta = minta;
            if (minta) {
                a.Peldanyszam = 1;
                a.DokumentumNev = U("Minta - Gödöllői Nyomda Kft.");
            }
            return a;
        };
        f.PeldanyszamIras = [this](QSqlDatabase, SzamlaNyomtTabla t, int id, int db) {
            if (irasHibas)
                throw AdatbazisHiba(QStringLiteral("a kapcsolat megszakadt"));
            irasok.push_back({t, id, db});
        };
        f.Elokep = [this](Riport& r, int mod, NyomtatasiCel&) {
            elokepModok.push_back(mod);
            elokepPeldany = r.Nyomtato.Peldanyszam;
            return elokepValasz;
        };
        f.Szovegek = [this](const TSzamlaNyomtAdatok&) { return m_adat.sz; };
        f.EszamlaLetoltes = [this](QSqlDatabase, int id) {
            letoltesek.push_back(id);
            return true;
        };
    }
    void TearDown() override
    {
        NyomtatoVizsgalat = m_regiVizsgalat;
        RogzitetlenPeldanyszamokTorlese();
        Main().UtolsoPDFFajl.clear();
    }

    struct Iras {
        SzamlaNyomtTabla tabla;
        int id, peldany;
    };

    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;
    QTemporaryDir m_dir;
    teszt::TesztSzamla m_adat;
    bool m_vanNyomtato = true;
    std::function<bool()> m_regiVizsgalat;
    RogzitoCel cel;
    TZododoNyomtForm f;
    int betoltesek = 0;
    bool irasHibas = false;
    std::vector<Iras> irasok;
    std::vector<int> elokepModok;
    int elokepPeldany = 0;
    SzamlaElokepEredmeny elokepValasz;
    std::vector<int> letoltesek;
};

// A PDF is made without any printer; only paper needs one.
TEST_F(SzamlaNyomtatasTeszt, WithoutAPrinterOnlyThePrinterIsRefused)
{
    m_vanNyomtato = false;
    EXPECT_FALSE(f.Nyomtatas(42, QStringLiteral("Printer"), 0, QStringLiteral("zododo")));
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{kNincsNyomtato});
    EXPECT_EQ(betoltesek, 0);
    EXPECT_TRUE(cel.Peldanyok.empty());

    uzenetek.uzenetek.clear();
    ASSERT_TRUE(f.Nyomtatas(42, QStringLiteral("PDFFile"), 0, QStringLiteral("zododo"), m_dir.path()));
    const QFileInfo pdf(Main().UtolsoPDFFajl);
    EXPECT_TRUE(pdf.exists());
    EXPECT_EQ(pdf.absolutePath(), QDir(m_dir.path()).absolutePath());
    EXPECT_EQ(pdf.fileName(), PDFFajlNev(U("Számla (AB2024/00042) - Gödöllői Nyomda Kft.")));
    EXPECT_EQ(f.UtolsoRiport.EszkozTipus, QStringLiteral("PDFFile"));

    // The preview too opens without a printer.
    elokepValasz.Ok = false;
    EXPECT_FALSE(f.Nyomtatas(42, QStringLiteral("Screen"), 1, QStringLiteral("#tempszamla")));
    EXPECT_EQ(elokepModok, std::vector<int>{1});
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_TRUE(irasok.empty());
    EXPECT_TRUE(cel.Peldanyok.empty());
}

// The Cashbook PDF goes silently into the temporary folder, in the PDF device.
TEST_F(SzamlaNyomtatasTeszt, CashBookPdfGoesToTheDefaultFolder)
{
    m_vanNyomtato = false;
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
    s.setValue(QStringLiteral("E-mail/Force temp path"), m_dir.path());
    s.sync();
    const bool ok = f.Nyomtatas(42, QStringLiteral("PDFFile-CashBook"), 0, QStringLiteral("zododo"),
                                QStringLiteral("/nincs"));
    riportteszt::BeallitasTorles(QStringLiteral("E-mail"), QStringLiteral("Force temp path"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(QFileInfo(Main().UtolsoPDFFajl).absolutePath(), QDir(m_dir.path()).absolutePath());
    EXPECT_EQ(f.UtolsoRiport.EszkozTipus, QStringLiteral("PDFFile"));
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// The copies of a print and whether PELDANYSZAM is written, by device, mode and what was
// printed before.
TEST_F(SzamlaNyomtatasTeszt, CopiesAndTheirRecording)
{
    const struct {
        const char* eset;
        const char* eszkoz;
        int mod;
        int tarolt; // PELDANYSZAM as read
        bool elokepOk;
        bool eredmeny;
        int peldany; // copies of the print
        int irt;     // copies written; 0: nothing written
        int elokepMod;
    } esetek[] = {
        {"first print", "Printer", 0, 0, false, true, 2, 2, -1},
        {"reprint", "Printer", 0, 2, false, true, 1, 0, -1},
        {"sample on the printer", "Printer", 100, 0, false, true, 1, 0, -1},
        {"preview printed", "Screen", 0, 0, true, true, 2, 2, 0},
        {"preview while editing printed", "Screen", 1, 0, true, true, 2, 2, 1},
        {"preview of a reprint", "Screen", 0, 2, true, true, 1, 0, 0},
        {"preview closed", "Screen", 0, 0, false, false, 2, 0, 0},
        {"confirmation of paper", "Screen", 2, 0, true, true, 2, 0, 2},
        {"confirmation of an e-invoice", "Screen", 12, 0, true, true, 2, 0, 12},
        {"sample preview", "Screen", 100, 0, true, true, 1, 0, 0},
        {"PDF", "PDFFile", 0, 0, false, true, 2, 0, -1},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.eset);
        irasok.clear();
        elokepModok.clear();
        cel.Peldanyok.clear();
        m_adat.a.TaroltPeldanyszam = e.tarolt;
        elokepValasz.Ok = e.elokepOk;
        const QString eszkoz = QString::fromLatin1(e.eszkoz);
        EXPECT_EQ(f.Nyomtatas(42, eszkoz, e.mod, QStringLiteral("zododo"), m_dir.path()), e.eredmeny);
        EXPECT_EQ(f.UtolsoRiport.Nyomtato.Peldanyszam, e.peldany);
        if (eszkoz == QStringLiteral("Printer")) {
            EXPECT_EQ(cel.Peldanyok, std::vector<int>{e.peldany});
        } else {
            EXPECT_TRUE(cel.Peldanyok.empty());
        }
        if (e.elokepMod >= 0) {
            EXPECT_EQ(elokepModok, std::vector<int>{e.elokepMod});
            EXPECT_EQ(elokepPeldany, e.peldany);
        }
        if (e.irt > 0) {
            ASSERT_EQ(irasok.size(), 1u);
            EXPECT_EQ(irasok[0].peldany, e.irt);
            EXPECT_EQ(irasok[0].id, 42);
            EXPECT_EQ(irasok[0].tabla, SzamlaNyomtTabla::Tarolt);
        } else {
            EXPECT_TRUE(irasok.empty());
        }
    }
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u'|').toStdString();
}

// A sample is titled "MINTA", without the number, under the sample's document name.
TEST_F(SzamlaNyomtatasTeszt, SampleShowsNoNumber)
{
    ASSERT_TRUE(f.Nyomtatas(42, QStringLiteral("Printer"), 100, QStringLiteral("zododo")));
    EXPECT_EQ(f.UtolsoRiport.DokumentumNev, U("Minta - Gödöllői Nyomda Kft."));
    const Elem* cim = f.UtolsoRiport.ElemKeres(QStringLiteral("ppBizonylatCim"));
    ASSERT_NE(cim, nullptr);
    EXPECT_EQ(cim->Szoveg, U("MINTA"));
    EXPECT_FALSE(f.UtolsoRiport.ElemKeres(QStringLiteral("ppDBZododoszam"))->Lathato);
}

// A print whose recording failed is told as that, counts as printed: the next print makes one
// copy and records the first print's copies again.
TEST_F(SzamlaNyomtatasTeszt, PrintedButNotRecordedIsNotPrintedInFullAgain)
{
    irasHibas = true;
    EXPECT_TRUE(f.Nyomtatas(42, QStringLiteral("Printer"), 0, QStringLiteral("zododo")));
    EXPECT_EQ(cel.Peldanyok, std::vector<int>{2});
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{kPeldanyszamHiba});

    irasHibas = false;
    uzenetek.uzenetek.clear();
    EXPECT_TRUE(f.Nyomtatas(42, QStringLiteral("Printer"), 0, QStringLiteral("zododo")));
    EXPECT_EQ(cel.Peldanyok, (std::vector<int>{2, 1}));
    ASSERT_EQ(irasok.size(), 1u);
    EXPECT_EQ(irasok[0].peldany, 2);
    EXPECT_TRUE(uzenetek.uzenetek.empty());

    // Another invoice is not concerned.
    EXPECT_TRUE(f.Nyomtatas(43, QStringLiteral("Printer"), 0, QStringLiteral("zododo")));
    EXPECT_EQ(cel.Peldanyok.back(), 2);
}

// A print that fails writes nothing and gives false.
TEST_F(SzamlaNyomtatasTeszt, FailedPrintRecordsNothing)
{
    cel.Hibas = true;
    EXPECT_FALSE(f.Nyomtatas(42, QStringLiteral("Printer"), 0, QStringLiteral("zododo")));
    EXPECT_TRUE(irasok.empty());
    EXPECT_FALSE(uzenetek.uzenetek.empty());
}

// Mode 10: the preview's PDF button downloads the e-invoice's PDF and PELDANYSZAM stays.
TEST_F(SzamlaNyomtatasTeszt, StoredEInvoicePreviewDownloadsItsPdf)
{
    m_adat.fej["ezododofile"] = QStringLiteral("szamla_42.pdf");
    m_adat.a.Peldanyszam = 1;
    m_adat.Kesz();
    elokepValasz = {true, true};
    EXPECT_TRUE(f.Nyomtatas(42, QStringLiteral("Screen"), 10, QStringLiteral("zododo")));
    EXPECT_EQ(letoltesek, std::vector<int>{42});
    EXPECT_TRUE(irasok.empty());
    // Closed with OK otherwise it is a print of one copy.
    elokepValasz = {true, false};
    EXPECT_TRUE(f.Nyomtatas(42, QStringLiteral("Screen"), 10, QStringLiteral("zododo")));
    EXPECT_EQ(letoltesek.size(), 1u);
    ASSERT_EQ(irasok.size(), 1u);
    EXPECT_EQ(irasok[0].peldany, 1);
}

// Any table name but the two is refused before anything is read.
TEST_F(SzamlaNyomtatasTeszt, UnknownTableIsRefused)
{
    EXPECT_FALSE(f.Nyomtatas(42, QStringLiteral("Screen"), 0, QStringLiteral("zododo; drop table zododo")));
    EXPECT_EQ(betoltesek, 0);
}

// The shared preview shows the invoice's pages; its Print button warns without a printer and
// keeps the preview open; Esc closes it with false. Its first page, bilingual, is left as a
// picture to look at.
TEST_F(SzamlaNyomtatasTeszt, PreviewWindowShowsThePagesAndPrintNeedsAPrinter)
{
    m_vanNyomtato = false;
    m_adat.a.NyelvMasod = 2;
    m_adat.Kesz();
    f.Elokep = SzamlaElokep;
    TPreviewForm elokep;
    SetPreviewForm(&elokep);
    bool lefutott = false;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget());
        if (!p) {
            ADD_FAILURE() << "no preview";
            return;
        }
        EXPECT_EQ(p->OldalakSzama(), 1);
        EXPECT_EQ(p->AktualisRiport()->DokumentumNev, U("Számla (AB2024/00042) - Gödöllői Nyomda Kft."));
        p->resize(900, 1000);
        riportteszt::PngMentes(p->grab().toImage(), QStringLiteral("szamla_elokep.png"));
        p->NyomtatasBtn->click();
        EXPECT_TRUE(p->isVisible());
        lefutott = true;
        p->reject();
    });
    EXPECT_FALSE(f.Nyomtatas(42, QStringLiteral("Screen"), 0, QStringLiteral("zododo")));
    SetPreviewForm(nullptr);
    EXPECT_TRUE(lefutott);
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{kNincsNyomtato});
    EXPECT_TRUE(irasok.empty());
}

} // namespace
