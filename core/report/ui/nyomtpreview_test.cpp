/*
 * Drives the preview window through whole showings and checks what the user sees, what is stored
 * in the settings and which print jobs come out. A showing blocks in its own event loop, so the
 * fixture queues the steps of a test before it opens the window, and they run while it is open.
 * Jobs go to a recorder, and the printer list is replaced so that the result does not depend on
 * the machine. The stored settings are cleared around each test, because zoom, window size, duplex
 * rule and PDF folder would otherwise carry over from one test to the next.
 */
#include "core/report/ui/nyomtpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/ablakmemoriaszoveg.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/nyomtatasrogzito.h"
#include "core/report/riportteszt.h"
#include "core/report/ui/nyomtbeall.h"
#include "core/report/ui/riportnezo.h"
#include "core/ui/sugo.h"
#include "tests/common/billentyu.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

using namespace riportteszt;

namespace {

// A list of numbered rows: 36 rows of 20 mm make three A4 pages with the default margins.
Riport SorosRiport(int sorok = 36, bool fekvo = false)
{
    Riport r;
    r.DokumentumNev = U("Próba lista 2024.05.06");
    r.Oldal.Fekvo = fekvo;
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("SOR")});
    // The row number starts at 1 and is part of the text, so a row can be recognised on the page
    // images.
    for (int i = 1; i <= sorok; ++i)
        adat->SorHozzaadas({U("%1. sor: Árvíztűrő tükörfúrógép").arg(i)});
    r.Adat = adat;
    // The usable width is taken after Fekvo is set, so that it can follow the orientation. The row
    // line spans it, and the footer field starts at szel - 40 and is 40 wide, so it ends exactly
    // at szel.
    const double szel = r.Oldal.Meret().width() - 14;
    Sav& fej = r.SavHozzaadas(SavTipus::OldalFejlec, 10);
    fej.Szoveg(QRectF(0, 0, 120, 7), U("Próba lista")).Font(QStringLiteral("Arial"), 14, true);
    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, 20);
    d.Mezo(QRectF(0, 2, 150, 6), QStringLiteral("SOR")).Font(QStringLiteral("Arial"), 11);
    // The box covers 19 to 20 mm of a 20 mm band, so the line closes the row at its lower edge.
    d.Vonal(QRectF(0, 19, szel, 1), VonalPozicio::Also);
    Sav& l = r.SavHozzaadas(SavTipus::OldalLablec, 8);
    l.Rendszer(QRectF(szel - 40, 2, 40, 5), RendszerErtek::OldalLeiras).Igazit(Qt::AlignRight);
    return r;
}

// The settings that Torles deletes. A setting that a test writes, or that the preview stores on
// its own, has to be listed here, or its value reaches the tests that follow.
const char* const kBeallitasNevek[] = {
    "PreviewForm Zoomsetting (ALLO)",
    "PreviewForm Zoomsetting (FEKVO)",
    "PreviewForm ZoomPercentage (ALLO)",
    "PreviewForm ZoomPercentage (FEKVO)",
    "Duplex",
    "PDF path",
};

// One preview serves all showings of a test, so a test can also check what is reset between two
// showings and what is kept. The steps run inside lambdas: a failed ASSERT there leaves only the
// lambda, after which Megjelenit still closes the window and the test goes on.
class PreviewTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing here as well as in TearDown covers values left by a run that was broken off.
        Torles();
        // The two hooks are global, so their values are kept before they are replaced and put back
        // in TearDown.
        m_nyomtatok = TelepitettNyomtatok;
        m_talcak = NyomtatoTalcai;
        // With no installed printer and a single "Default" tray, the settings dialog offers the
        // same choices on every machine.
        TelepitettNyomtatok = [] { return QStringList(); };
        NyomtatoTalcai = [](const QString&) { return QStringList{QStringLiteral("Default")}; };
        p.SetNyomtatasiCel(&rogzito);
    }
    void TearDown() override
    {
        TelepitettNyomtatok = m_nyomtatok;
        NyomtatoTalcai = m_talcak;
        Torles();
    }
    static void Torles()
    {
        for (const char* n : kBeallitasNevek)
            BeallitasTorles(U("Beállítások"), U(n));
        // The window size is kept in another section than the rest. If it stayed, the check that
        // the first showing is maximised would depend on the tests run before.
        BeallitasTorles(kAblakMeretSzakasz, QStringLiteral("PreviewForm"));
    }
    static void Beir(const char* nev, const char* ertek) { SetRegFuggo(true, U("Beállítások"), U(nev), U(ertek)); }
    // A missing setting reads as "<nincs>", which tells it apart from one stored as an empty text.
    static QString Ertek(const char* nev) { return GetRegFuggo(true, U("Beállítások"), U(nev), U("<nincs>")); }

    // Shows the report, runs the steps once the preview is on show and closes it with Cancel
    // when the steps left it open; the dialog result.
    int Megjelenit(Riport& r, int mod, const std::function<void()>& lepesek)
    {
        // The timer must be set before Megjelenites, which returns only when the window closes.
        // The zero delay lets the steps run as soon as the event loop turns.
        QTimer::singleShot(0, &p, [this, lepesek] {
            lepesek();
            // A window already closed by the steps must not be rejected again, as that could
            // overwrite the Accepted result they produced.
            if (p.isVisible())
                p.reject();
        });
        return p.Megjelenites(r, mod);
    }

    // Opens the settings dialog from the preview and runs the steps in it (they close it).
    void Beallitasok(const std::function<void(TNyomtBeallForm&)>& lepesek)
    {
        // Shows that the steps really ran. Without it a dialog that never opened would pass
        // unnoticed, since the checks are all inside the lambda.
        bool volt = false;
        // Queued before the click for the same reason as in Megjelenit: the click does not return
        // until the settings dialog is closed.
        QTimer::singleShot(0, &p, [&] {
            auto* d = qobject_cast<TNyomtBeallForm*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            volt = true;
            lepesek(*d);
            // Steps that only look at the dialog may leave it open; it is then cancelled, so the
            // click below can return.
            if (d->isVisible())
                d->reject();
        });
        p.BeallitasokBtn->click();
        EXPECT_TRUE(volt);
    }

    static void ReszOldalak(TNyomtBeallForm& d, const QString& tol, const QString& ig)
    {
        // A click, unlike setChecked, also sends the clicked signal, as a user's press does.
        d.RBResz->click();
        d.EditOldaltol->SetSzoveg(tol);
        d.EditOldalig->SetSzoveg(ig);
    }

    TPreviewForm p;
    NyomtatasRogzito rogzito;

private:
    std::function<QStringList()> m_nyomtatok;
    std::function<QStringList(const QString&)> m_talcak;
};

} // namespace

TEST_F(PreviewTeszt, ButtonsCaptionsAndKeys)
{
    Riport r = SorosRiport();
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        EXPECT_EQ(p.windowTitle(), U("Nyomtatási előkép"));
        // Caption, key and button belong together in one row. The ampersand in a caption marks the
        // Alt letter, so "&Beállítások" goes with Alt+B.
        const struct {
            TAlakosGomb* gomb;
            const char* felirat;
            QKeySequence billentyu;
        } gombok[] = {
            {p.ElsoOldalBtn, "Első oldal", QKeySequence(Qt::Key_Home)},
            {p.EloreLapozBtn, "Előre lapoz", QKeySequence(Qt::Key_PageUp)},
            {p.HatraLapozBtn, "Hátra lapoz", QKeySequence(Qt::Key_PageDown)},
            {p.UtolsoOldalBtn, "Utolsó oldal", QKeySequence(Qt::Key_End)},
            {p.IgazitHBtn, "Igazít &hossz.", QKeySequence(Qt::ALT | Qt::Key_H)},
            {p.IgazitSzBtn, "Igazít &szél.", QKeySequence(Qt::ALT | Qt::Key_S)},
            {p.NagyitBtn, "Nagyítás", QKeySequence(Qt::Key_Plus)},
            {p.KicsinyitBtn, "Kicsinyítés", QKeySequence(Qt::Key_Minus)},
            {p.BeallitasokBtn, "&Beállítások", QKeySequence(Qt::ALT | Qt::Key_B)},
            {p.PDFExportBtn, "&PDF készítés", QKeySequence(Qt::ALT | Qt::Key_P)},
            {p.NyomtatasBtn, "Nyomtatás", QKeySequence(Qt::Key_F9)},
            {p.MegseBtn, "Bezárás", QKeySequence(Qt::Key_Escape)},
        };
        for (const auto& g : gombok) {
            EXPECT_EQ(g.gomb->text(), U(g.felirat));
            EXPECT_EQ(g.gomb->Billentyu(), g.billentyu) << g.felirat;
            EXPECT_TRUE(g.gomb->isVisible()) << g.felirat;
        }
        EXPECT_EQ(p.BeallitasokBtn->BillentyuFelirat(), U("[ Alt+B ]"));
        EXPECT_EQ(p.PDFExportBtn->BillentyuFelirat(), U("[ Alt+P ]"));
        EXPECT_EQ(p.NyomtatasBtn->BillentyuFelirat(), U("[ F9 ]"));
        // Enter in a dialog presses its default button, so Enter prints from the start.
        EXPECT_TRUE(p.NyomtatasBtn->isDefault());
        EXPECT_EQ(p.focusWidget(), p.NyomtatasBtn);
        // The window is maximised the first time; its size is kept from then on.
        EXPECT_TRUE(p.isMaximized());
        // The width may be larger than 1024, while the minimum height has to be exactly 500.
        EXPECT_GE(p.minimumWidth(), 1024);
        EXPECT_EQ(p.minimumHeight(), 500);
    });
    // Read only after the showing has ended. The default is an empty text, so a size that was
    // never stored fails the check too.
    EXPECT_EQ(GetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("PreviewForm"), QString()), U("MAX"));
}

TEST_F(PreviewTeszt, PagingByButtonsAndKeys)
{
    Riport r = SorosRiport();
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        ASSERT_EQ(p.OldalakSzama(), 3);
        EXPECT_EQ(p.AktualisOldal(), 1);
        // The steps build on each other: each starts on the page where the one before stopped, so
        // a row cannot be moved without changing the expected pages. "Előre lapoz" goes towards
        // the first page (3 to 2) and "Hátra lapoz" towards the last (1 to 2). At either end the
        // page stays as it is.
        const struct {
            std::function<void()> lepes;
            int oldal;
            const char* nev;
        } lepesek[] = {
            {[&] { p.HatraLapozBtn->click(); }, 2, "Hátra lapoz"},
            {[&] { p.UtolsoOldalBtn->click(); }, 3, "Utolsó oldal"},
            {[&] { p.HatraLapozBtn->click(); }, 3, "Hátra lapoz on the last page"},
            {[&] { p.EloreLapozBtn->click(); }, 2, "Előre lapoz"},
            {[&] { p.ElsoOldalBtn->click(); }, 1, "Első oldal"},
            {[&] { p.EloreLapozBtn->click(); }, 1, "Előre lapoz on the first page"},
            {[&] { teszt::Billentyu(p.NyomtatasBtn, Qt::Key_End); }, 3, "End"},
            {[&] { teszt::Billentyu(p.NyomtatasBtn, Qt::Key_PageUp); }, 2, "PgUp"},
            {[&] { teszt::Billentyu(p.NyomtatasBtn, Qt::Key_Home); }, 1, "Home"},
            {[&] { teszt::Billentyu(p.NyomtatasBtn, Qt::Key_PageDown); }, 2, "PgDn"},
        };
        for (const auto& l : lepesek) {
            l.lepes();
            EXPECT_EQ(p.AktualisOldal(), l.oldal) << l.nev;
        }
        // The page on show is the page of the model.
        EXPECT_EQ(p.ppViewer1->LatottOldal().size(), OldalKep(p.ppViewer1->Modell(), 1, 96).size());
    });
    // Paging alone must not send anything to the printer.
    EXPECT_TRUE(rogzito.feladatok.empty());
}

TEST_F(PreviewTeszt, ZoomButtonsKeysAndWheel)
{
    Riport r = SorosRiport();
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        TRiportNezo* v = p.ppViewer1;
        // With the zoom settings cleared, the view starts at 100 percent.
        EXPECT_EQ(v->Zoom(), ZoomMod::Szazalek100);
        EXPECT_EQ(v->ZoomSzazalek(), 100);
        // One step is 10 percentage points, so 100 becomes 110, and the view changes from the
        // fixed 100 percent mode to the free percentage mode.
        p.NagyitBtn->click();
        EXPECT_EQ(v->Zoom(), ZoomMod::Szazalek);
        EXPECT_EQ(v->ZoomSzazalek(), 110);
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_Plus, U("+"), Qt::KeypadModifier);
        EXPECT_EQ(v->ZoomSzazalek(), 120);
        // The plus of the main keyboard is no zoom key.
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_Plus, U("+"));
        EXPECT_EQ(v->ZoomSzazalek(), 120);
        // The keypad minus and the button share the same step: 120, then 110, then 100.
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_Minus, U("-"), Qt::KeypadModifier);
        p.KicsinyitBtn->click();
        EXPECT_EQ(v->ZoomSzazalek(), 100);

        // Sends one wheel notch to the viewport, the part of a scroll area that gets the wheel. Qt
        // counts 120 units for a usual notch; a positive irany turns the wheel up, a negative one
        // down.
        const auto kerek = [&](int irany, Qt::KeyboardModifiers mod) {
            const QPointF hely(v->viewport()->width() / 2.0, v->viewport()->height() / 2.0);
            QWheelEvent e(hely, v->viewport()->mapToGlobal(hely), QPoint(), QPoint(0, 120 * irany), Qt::NoButton, mod,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(v->viewport(), &e);
        };
        kerek(1, Qt::ControlModifier);
        EXPECT_EQ(v->ZoomSzazalek(), 110);
        // From 110 two notches down give 100 and then 90.
        kerek(-1, Qt::ControlModifier);
        kerek(-1, Qt::ControlModifier);
        EXPECT_EQ(v->ZoomSzazalek(), 90);
        // Without Ctrl the wheel scrolls the page by 20.
        p.NagyitBtn->click();
        // With the click before it this makes three steps, 90 to 120 percent, so that the page is
        // higher than the view and can be scrolled.
        p.NagyitBtn->click();
        p.NagyitBtn->click();
        QScrollBar* s = v->verticalScrollBar();
        // The scroll bar clamps its value to its maximum, so with less room the 40 expected below
        // could not be reached.
        ASSERT_GT(s->maximum(), 40);
        s->setValue(0);
        // Two notches down from 0 give 40, and one notch up gives 20.
        kerek(-1, Qt::NoModifier);
        kerek(-1, Qt::NoModifier);
        EXPECT_EQ(s->value(), 40);
        kerek(1, Qt::NoModifier);
        EXPECT_EQ(s->value(), 20);
        // Over the buttons as well (where the window gets the wheel).
        QWheelEvent gombon(QPointF(5, 5), p.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&p, &gombon);
        // The same notch sent to the window itself scrolls the page from 20 to 40, and without
        // Ctrl the zoom stays at 120.
        EXPECT_EQ(s->value(), 40);
        EXPECT_EQ(v->ZoomSzazalek(), 120);

        // The limit is tested before the step and the result is not cut back: 495 may still grow
        // to 505, but from 505 a further click changes nothing.
        v->SetZoomSzazalek(495);
        p.NagyitBtn->click();
        EXPECT_EQ(v->ZoomSzazalek(), 505);
        p.NagyitBtn->click();
        EXPECT_EQ(v->ZoomSzazalek(), 505);
        // The lower end is 10 percent, where zooming out has no effect.
        v->SetZoomSzazalek(10);
        p.KicsinyitBtn->click();
        EXPECT_EQ(v->ZoomSzazalek(), 10);

        // Whole page and page width fit the page to the view.
        p.IgazitHBtn->click();
        EXPECT_EQ(v->Zoom(), ZoomMod::EgeszOldal);
        const QImage egesz = v->LatottOldal();
        EXPECT_LE(egesz.height(), v->contentsRect().height());
        // A page that fits as a whole leaves nothing to scroll.
        EXPECT_EQ(v->verticalScrollBar()->maximum(), 0);
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_S, U("s"), Qt::AltModifier);
        EXPECT_EQ(v->Zoom(), ZoomMod::OldalSzelesseg);
        EXPECT_LE(v->LatottOldal().width(), v->contentsRect().width());
        // The width must also fill more than eight tenths of the view, otherwise a page shrunk far
        // too small would pass.
        EXPECT_GT(v->LatottOldal().width(), v->contentsRect().width() * 8 / 10);
        // Zooming in from a fitted page goes on from the zoom it had.
        const int szel = v->ZoomSzazalek();
        p.NagyitBtn->click();
        EXPECT_EQ(v->ZoomSzazalek(), szel + 10);
        // Ends on the whole page mode, which is the one the closing preview has to store.
        p.IgazitHBtn->click();
    });
    EXPECT_EQ(Ertek("PreviewForm Zoomsetting (ALLO)"), U("zsWholePage"));
    // A fitted mode stores no percentage, and the percentages passed through during the showing
    // leave no trace either.
    EXPECT_EQ(Ertek("PreviewForm ZoomPercentage (ALLO)"), U("<nincs>"));
}

TEST_F(PreviewTeszt, LandscapeKeepsItsOwnZoom)
{
    Riport fekvo = SorosRiport(10, true);
    Riport allo = SorosRiport(10, false);
    // Only the portrait setting is given, so the landscape report below has to start from the
    // default 100 percent rather than from page width.
    Beir("PreviewForm Zoomsetting (ALLO)", "zsPageWidth");
    Megjelenit(fekvo, TPreviewForm::ModDokumentum, [&] {
        EXPECT_EQ(p.ppViewer1->Zoom(), ZoomMod::Szazalek100);
        // Changed directly on the viewer; the value is expected in the landscape settings once the
        // preview has closed.
        p.ppViewer1->SetZoomSzazalek(130);
    });
    EXPECT_EQ(Ertek("PreviewForm Zoomsetting (FEKVO)"), U("zsPercentage"));
    EXPECT_EQ(Ertek("PreviewForm ZoomPercentage (FEKVO)"), U("130"));
    Megjelenit(allo, TPreviewForm::ModDokumentum, [&] { EXPECT_EQ(p.ppViewer1->Zoom(), ZoomMod::OldalSzelesseg); });
    Megjelenit(fekvo, TPreviewForm::ModDokumentum, [&] {
        EXPECT_EQ(p.ppViewer1->Zoom(), ZoomMod::Szazalek);
        EXPECT_EQ(p.ppViewer1->ZoomSzazalek(), 130);
    });
    // Two landscape showings and one portrait showing later, the portrait setting is still the one
    // written at the start.
    EXPECT_EQ(Ertek("PreviewForm Zoomsetting (ALLO)"), U("zsPageWidth"));
}

TEST_F(PreviewTeszt, ModesButtonsAndResults)
{
    // One row describes a mode: which buttons it shows, how they are labelled and what F9 leads
    // to. Modes 2 and 12 are accepted without a job, because there the button only confirms. In
    // mode 1 F9 does nothing, so the window is still open after the steps and Megjelenit cancels
    // it.
    struct Eset {
        int mod;
        bool beallitasok; // settings and PDF buttons shown
        bool nyomtatas;   // print button shown
        const char* nyomtatasFelirat;
        const char* pdfFelirat;
        int eredmeny; // after the print button (or F9)
        size_t feladatok;
    } esetek[] = {
        {0, true, true, "Nyomtatás", "&PDF készítés", QDialog::Accepted, 1},
        {1, false, false, "Nyomtatás", "&PDF készítés", QDialog::Rejected, 0},
        {2, false, true, "Nyomtatás", "&PDF készítés", QDialog::Accepted, 0},
        {3, true, true, "Nyomtatás", "&PDF készítés", QDialog::Accepted, 1},
        {10, true, true, "Nyomtatás", "&PDF letöltés", QDialog::Accepted, 1},
        {12, false, true, "Rendben", "&PDF készítés", QDialog::Accepted, 0},
    };
    for (const Eset& e : esetek) {
        // The recorder collects over all showings, so it is emptied to count only the jobs of this
        // mode.
        rogzito.feladatok.clear();
        Riport r = SorosRiport();
        const int eredmeny = Megjelenit(r, e.mod, [&] {
            EXPECT_EQ(p.BeallitasokBtn->isVisible(), e.beallitasok) << e.mod;
            EXPECT_EQ(p.PDFExportBtn->isVisible(), e.beallitasok) << e.mod;
            EXPECT_EQ(p.NyomtatasBtn->isVisible(), e.nyomtatas) << e.mod;
            EXPECT_EQ(p.NyomtatasBtn->text(), U(e.nyomtatasFelirat)) << e.mod;
            // The same window goes through all modes in turn, so this also checks that "&PDF
            // letöltés" of mode 10 is changed back for mode 12.
            EXPECT_EQ(p.PDFExportBtn->text(), U(e.pdfFelirat)) << e.mod;
            EXPECT_EQ(p.NyomtatasBtn->KepNev(), e.mod == 12 ? U("Rendben") : U("Nyomtatas")) << e.mod;
            // The key is sent to the Close button on purpose: F9 has to work wherever the focus
            // is, and in mode 1 the Print button is hidden.
            teszt::Billentyu(p.MegseBtn, Qt::Key_F9);
        });
        EXPECT_EQ(eredmeny, e.eredmeny) << e.mod;
        EXPECT_EQ(rogzito.feladatok.size(), e.feladatok) << e.mod;
        // Stays false in mode 10 too, since printing an e-invoice is not a request for its PDF.
        EXPECT_FALSE(p.PDFLetoltesKell) << e.mod;
    }
}

TEST_F(PreviewTeszt, EscClosesWithCancel)
{
    Riport r = SorosRiport();
    for (int mod : {0, 1, 2, 10, 12}) {
        const int eredmeny = Megjelenit(r, mod, [&] {
            // Mode 1 hides the Print button, so the key goes to the Close button there.
            teszt::Billentyu(p.NyomtatasBtn->isVisible() ? p.NyomtatasBtn : p.MegseBtn, Qt::Key_Escape);
            // Checked inside the steps, because Megjelenit would close a window left open with the
            // same Rejected result and so hide an Esc that did nothing.
            EXPECT_FALSE(p.isVisible()) << mod;
        });
        EXPECT_EQ(eredmeny, QDialog::Rejected) << mod;
    }
    EXPECT_TRUE(rogzito.feladatok.empty());
}

TEST_F(PreviewTeszt, EInvoicePdfButtonAsksForTheDownload)
{
    Riport r = SorosRiport();
    int eredmeny = Megjelenit(r, TPreviewForm::ModEszamla, [&] { p.PDFExportBtn->click(); });
    EXPECT_EQ(eredmeny, QDialog::Accepted);
    EXPECT_TRUE(p.PDFLetoltesKell);
    // In this mode the PDF button only reports the wish to the caller; nothing is printed.
    EXPECT_TRUE(rogzito.feladatok.empty());

    // The flag is cleared at the next showing; printing then leaves it false.
    eredmeny = Megjelenit(r, TPreviewForm::ModEszamla, [&] {
        EXPECT_FALSE(p.PDFLetoltesKell);
        p.NyomtatasBtn->click();
    });
    EXPECT_EQ(eredmeny, QDialog::Accepted);
    EXPECT_FALSE(p.PDFLetoltesKell);
    EXPECT_EQ(rogzito.feladatok.size(), 1u);

    // The program's preview answers the callers of ElokepMegjelenites.
    SetPreviewForm(&p);
    bool letoltes = false;
    // The timer is set by hand, since Megjelenit calls the window directly and would bypass
    // ElokepMegjelenites.
    QTimer::singleShot(0, &p, [&] { p.PDFExportBtn->click(); });
    EXPECT_EQ(ElokepMegjelenites(r, TPreviewForm::ModEszamla, &letoltes), QDialog::Accepted);
    EXPECT_TRUE(letoltes);
    QTimer::singleShot(0, &p, [&] { p.MegseBtn->click(); });
    EXPECT_EQ(ElokepMegjelenites(r, TPreviewForm::ModEszamla, &letoltes), QDialog::Rejected);
    // The variable was still true from the call before, so this shows that a cancelled showing
    // writes false into it.
    EXPECT_FALSE(letoltes);
    // The window belongs to this test and is destroyed with it, so the global pointer must not go
    // on pointing to it.
    SetPreviewForm(nullptr);
}

TEST_F(PreviewTeszt, PdfExportThroughTheChooser)
{
    teszt::UzenetFigyelo figyelo(false); // "open it now?" answered No
    const QString mappa = teszt::KimenetMappa() + QStringLiteral("/elokep_pdf/");
    // Removes the output of earlier runs, so the file opened below can only come from this one.
    QDir(mappa).removeRecursively();
    QDir().mkpath(mappa);
    Beir("PDF path", mappa.toUtf8().constData());
    QString javasolt;
    QString javasoltMappa;
    // Stands in for the save dialog: it notes the folder and name offered and accepts them. The
    // folder already ends in a slash, so the name is simply appended.
    p.SetPdfValaszto([&](const QString& m, const QString& nev) {
        javasoltMappa = m;
        javasolt = nev;
        return mappa + nev;
    });
    // The question was answered with No, so a call of the opener is a failure.
    p.SetFajlMegnyito([](const QUrl&) {
        ADD_FAILURE() << "the file was opened";
        return true;
    });
    Riport r = SorosRiport();
    const int eredmeny = Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_P, U("p"), Qt::AltModifier);
        EXPECT_TRUE(p.isVisible()); // the preview stays open after a PDF
    });
    // Saving a PDF does not end the showing in this mode; the result comes from the closing by
    // Megjelenit.
    EXPECT_EQ(eredmeny, QDialog::Rejected);
    EXPECT_EQ(javasoltMappa, mappa);
    // The dots of the document name are dropped before the extension is added: "2024.05.06"
    // becomes "20240506".
    EXPECT_EQ(javasolt, U("Próba lista 20240506.pdf"));
    QFile f(mappa + javasolt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The leading PDF signature shows that a real document was written and not just an empty file.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Szeretné most megnyitni a PDF dokumentumot?"));
    EXPECT_TRUE(rogzito.feladatok.empty());
}

TEST_F(PreviewTeszt, CopiesAndDuplexGiveTheJobs)
{
    // The report asks for three duplex copies in both rows. Setting "2" splits them into three
    // jobs of one copy each, while "1" sends a single job with a copy count of 3.
    struct Eset {
        const char* duplex;
        size_t feladatok;
        int peldany;
    } esetek[] = {{"2", 3, 1}, {"1", 1, 3}};
    for (const Eset& e : esetek) {
        Beir("Duplex", e.duplex);
        rogzito.feladatok.clear();
        Riport r = SorosRiport();
        r.Nyomtato.Peldanyszam = 3;
        r.Nyomtato.Duplex = DuplexMod::Vizszintes;
        EXPECT_EQ(Megjelenit(r, TPreviewForm::ModDokumentum, [&] { p.NyomtatasBtn->click(); }), QDialog::Accepted);
        ASSERT_EQ(rogzito.feladatok.size(), e.feladatok) << e.duplex;
        for (const NyomtatasRogzito::Feladat& f : rogzito.feladatok) {
            EXPECT_EQ(f.beallitasok.Peldanyszam, e.peldany) << e.duplex;
            EXPECT_EQ(f.oldalak, (std::vector<int>{1, 2, 3})) << e.duplex;
            EXPECT_EQ(f.dokumentumNev, U("Próba lista 2024.05.06"));
        }
        // The split jobs carry a copy count of 1, but the count on the caller's report must stay
        // 3.
        EXPECT_EQ(r.Nyomtato.Peldanyszam, 3);
    }
}

TEST_F(PreviewTeszt, PageSelectionPrintsOnlyThosePages)
{
    Beir("Duplex", "2");
    Riport r = SorosRiport();
    r.Nyomtato.Duplex = DuplexMod::Vizszintes;
    const int eredmeny = Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        Beallitasok([&](TNyomtBeallForm& d) {
            EXPECT_TRUE(d.RBOsszes->isChecked());
            ReszOldalak(d, U("2"), U("3"));
            d.EditPeldanyszam->SetSzoveg(U("3"));
            d.RendbenGomb()->click();
        });
        // The dialog's choices end up in two places: the page selection on the preview, the copy
        // count on the report.
        EXPECT_EQ(p.NyomtatandoOldalak, U("2-3"));
        EXPECT_EQ(r.Nyomtato.Peldanyszam, 3);
        p.NyomtatasBtn->click();
    });
    EXPECT_EQ(eredmeny, QDialog::Accepted);
    // Every copy of the per-copy print has the chosen pages.
    ASSERT_EQ(rogzito.feladatok.size(), 3u);
    for (const NyomtatasRogzito::Feladat& f : rogzito.feladatok)
        EXPECT_EQ(f.oldalak, (std::vector<int>{2, 3}));
    // The next showing starts with all pages again.
    rogzito.feladatok.clear();
    // The dialog wrote 3 into the report, and that outlasts the showing, unlike the page
    // selection. Without setting it back the print below would give three jobs again.
    r.Nyomtato.Peldanyszam = 1;
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        EXPECT_TRUE(p.NyomtatandoOldalak.isEmpty());
        p.NyomtatasBtn->click();
    });
    ASSERT_EQ(rogzito.feladatok.size(), 1u);
    EXPECT_EQ(rogzito.feladatok[0].oldalak, (std::vector<int>{1, 2, 3}));
}

TEST_F(PreviewTeszt, CurrentPageThenARangeOnASecondVisit)
{
    Riport r = SorosRiport();
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        // Moves to page 3 first, so that "current page" cannot be mistaken for the first page.
        p.UtolsoOldalBtn->click();
        Beallitasok([&](TNyomtBeallForm& d) {
            d.RBAktualis->click();
            d.RendbenGomb()->click();
        });
        EXPECT_EQ(p.NyomtatandoOldalak, U("3"));
        Beallitasok([&](TNyomtBeallForm& d) {
            EXPECT_TRUE(d.RBAktualis->isChecked());
            // The end of the range lies beyond the three pages. It is kept as typed, and only the
            // print leaves out the missing page: "2-4" gives pages 2 and 3.
            ReszOldalak(d, U("2"), U("4"));
            d.RendbenGomb()->click();
        });
        EXPECT_EQ(p.NyomtatandoOldalak, U("2-4"));
        // Cancel changes nothing.
        Beallitasok([&](TNyomtBeallForm& d) {
            EXPECT_TRUE(d.RBResz->isChecked());
            EXPECT_EQ(d.EditOldaltol->Szoveg(), U("2"));
            EXPECT_EQ(d.EditOldalig->Szoveg(), U("4"));
            // The other choice is made and then cancelled, so the selection must still be "2-4"
            // afterwards.
            d.RBOsszes->click();
            d.MegseGomb()->click();
        });
        EXPECT_EQ(p.NyomtatandoOldalak, U("2-4"));
        p.NyomtatasBtn->click();
    });
    ASSERT_EQ(rogzito.feladatok.size(), 1u);
    EXPECT_EQ(rogzito.feladatok[0].oldalak, (std::vector<int>{2, 3}));
}

TEST_F(PreviewTeszt, SettingsLandOnTheReportAndNewMarginsLayItOutAgain)
{
    Riport r = SorosRiport();
    // With 8 mm margins a 297 mm page less 10 mm header and 8 mm footer leaves 263 mm, which is 13
    // rows of 20 mm, so 36 rows take three pages.
    r.Oldal.Margo.Felso = 8;
    r.Oldal.Margo.Also = 8;
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        ASSERT_EQ(p.OldalakSzama(), 3);
        Beallitasok([&](TNyomtBeallForm& d) {
            EXPECT_EQ(d.NyomtatoCombo->currentText(), U("Alapértelmezett"));
            EXPECT_EQ(d.FelsoMargo->Szoveg(), U("8"));
            EXPECT_TRUE(d.FelsoMargo->isEnabled());
            d.ComboDuplex->setCurrentText(U("Engedélyezve"));
            d.FelsoMargo->SetSzoveg(U("40"));
            d.RendbenGomb()->click();
        });
        EXPECT_EQ(r.Oldal.Margo.Felso, 40);
        EXPECT_EQ(r.Nyomtato.Duplex, DuplexMod::Vizszintes);
        // The dialog shows "Alapértelmezett", but the report gets the name "Default".
        EXPECT_EQ(r.Nyomtato.NyomtatoNev, U("Default"));
        // A top margin of 40 mm leaves 231 mm, or 11 rows, so the 36 rows now need a fourth page.
        // The count changes while the preview is still open.
        EXPECT_EQ(p.OldalakSzama(), 4);
        p.NyomtatasBtn->click();
    });
    ASSERT_EQ(rogzito.feladatok.size(), 1u);
    // The job has to use the new layout as well, not the three pages made at the start.
    EXPECT_EQ(rogzito.feladatok[0].oldalak.size(), 4u);
    EXPECT_EQ(rogzito.feladatok[0].beallitasok.Duplex, DuplexMod::Vizszintes);
}

TEST_F(PreviewTeszt, EnvelopesLockTheMargins)
{
    Riport r = SorosRiport();
    Megjelenit(r, TPreviewForm::ModBoritek, [&] {
        // The steps only look at the fields; the helper cancels the dialog afterwards.
        Beallitasok([&](TNyomtBeallForm& d) {
            EXPECT_FALSE(d.FelsoMargo->isEnabled());
            EXPECT_FALSE(d.Alsomargo->isEnabled());
            EXPECT_TRUE(d.EditPeldanyszam->isEnabled());
        });
    });
}

TEST_F(PreviewTeszt, AFailedPrintCanBeTriedAgain)
{
    teszt::UzenetFigyelo figyelo;
    // Makes the first job, index 0, fail; the second attempt below must go through.
    rogzito.hibasFeladat = 0;
    Riport r = SorosRiport();
    const int eredmeny = Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        p.NyomtatasBtn->click();
        EXPECT_TRUE(p.isVisible());
        // Button and action are both checked, as the action is disabled while a print runs and has
        // to come back after a failure, or F9 would stay dead.
        EXPECT_TRUE(p.NyomtatasBtn->isEnabled());
        EXPECT_TRUE(p.NyomtatasAct->isEnabled());
        // ASSERT rather than EXPECT, because the next lines read the first message and would index
        // an empty list.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("A nyomtatás nem sikerült: a nyomtató nem válaszol!"));
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_F9);
    });
    EXPECT_EQ(eredmeny, QDialog::Accepted);
    EXPECT_EQ(rogzito.feladatok.size(), 1u);
}

TEST_F(PreviewTeszt, OnTheSystemsPrintersAMissingPrinterIsReported)
{
    teszt::UzenetFigyelo figyelo;
    // Without a recorder the print takes the way to the system's printers. The printer name set
    // below is one that should exist nowhere, so nothing reaches paper.
    p.SetNyomtatasiCel(nullptr);
    Riport r = SorosRiport();
    r.Nyomtato.NyomtatoNev = U("Nincs ilyen nyomtató 4711");
    const int eredmeny = Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        p.NyomtatasBtn->click();
        EXPECT_TRUE(p.isVisible());
        EXPECT_TRUE(p.NyomtatasBtn->isEnabled());
    });
    // The failed print neither closes nor accepts the preview; the result comes from the closing
    // by Megjelenit.
    EXPECT_EQ(eredmeny, QDialog::Rejected);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              U("A nyomtatás nem sikerült: a(z) \"Nincs ilyen nyomtató 4711\" nyomtató nem érhető el!"));
    // The failed attempt must not leave the report set to a print device.
    EXPECT_EQ(r.EszkozTipus, QStringLiteral("Screen"));
}

TEST_F(PreviewTeszt, HelpPage)
{
    teszt::UzenetFigyelo figyelo;
    // The program folder is global state; it is kept here and put back at the end, like the help
    // opener.
    const QString programUtvonal = Main().ProgramUtvonal;
    Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
    QStringList oldalak;
    // Notes only the file name of the page and reports success, so no browser is started.
    const SugoMegnyito regi = SetSugoMegnyito([&](const QUrl& u) {
        oldalak << u.fileName();
        return true;
    });
    Riport r = SorosRiport();
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        teszt::Billentyu(p.NyomtatasBtn, Qt::Key_F1);
        // F1 inside the settings dialog must open the dialog's own page, not that of the preview
        // behind it.
        Beallitasok([&](TNyomtBeallForm& d) { teszt::Billentyu(d.NyomtatoCombo, Qt::Key_F1); });
    });
    SetSugoMegnyito(regi);
    Main().ProgramUtvonal = programUtvonal;
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.Szovegek().join(u'|').toStdString(); // the pages exist
    // The order counts too: first the page of the preview, then that of its settings.
    EXPECT_EQ(oldalak, (QStringList{U("nyomtatasielokep.htm"), U("nyomtatasielokep_beallitasok.htm")}));
}

TEST_F(PreviewTeszt, Screenshots)
{
    Riport r = BizonylatRiport();
    Megjelenit(r, TPreviewForm::ModDokumentum, [&] {
        // The first showing is maximised, so the window is set to normal before it gets a fixed
        // size for the picture.
        p.showNormal();
        p.resize(1100, 820);
        // Lets the new size take effect before the page is fitted, since the fit is worked out
        // from the size of the view.
        QApplication::processEvents();
        p.IgazitSzBtn->click();
        QApplication::processEvents();
        EXPECT_TRUE(p.grab().save(teszt::KimenetFajl(U("nyomtpreview.png"))));
        p.IgazitHBtn->click();
        QApplication::processEvents();
        EXPECT_TRUE(p.grab().save(teszt::KimenetFajl(U("nyomtpreview_egesz_oldal.png"))));
        Beallitasok([&](TNyomtBeallForm& d) {
            d.RBResz->click();
            d.EditOldaltol->SetSzoveg(U("1"));
            d.EditOldalig->SetSzoveg(U("2"));
            // The fields and the layout have to settle before the widths are compared and the
            // picture is taken.
            QApplication::processEvents();
            // Nothing of the header is cut, over the preview too.
            EXPECT_GE(d.SugoGomb->width(), d.SugoGomb->sizeHint().width());
            EXPECT_TRUE(d.grab().save(teszt::KimenetFajl(U("nyomtbeall.png"))));
        });
    });
}
