/*
 * Shows a laid-out report in a modal window, from which the user pages, zooms, prints, makes a PDF
 * or changes the printer settings. Megjelenites stores the report and the mode and runs the
 * dialog; showEvent then sets the buttons for that mode, lays out the report and loads the saved
 * zoom, and done saves the zoom on closing. The report is borrowed and held only while the dialog
 * runs. The settings dialog writes into that same report, and its page selection is kept in
 * NyomtatandoOldalak for the next print.
 */
#include "core/report/ui/nyomtpreview.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "core/ablakmemoriaszoveg.h"
#include "core/regbeallitas.h"
#include "core/report/nyomtbeallitas.h"
#include "core/report/riportoldal.h"
#include "core/report/ui/nyomtatocel.h"
#include "core/report/ui/nyomtbeall.h"
#include "core/report/ui/riportnezo.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"

// The shared preview may be null; ElokepMegjelenites then makes one of its own.
TPreviewForm* PreviewForm()
{
    return TEgyPeldany<TPreviewForm>::Peldany();
}

void SetPreviewForm(TPreviewForm* f)
{
    TEgyPeldany<TPreviewForm>::Beallitas(f);
}

int ElokepMegjelenites(Riport& riport, int mod, bool* pdfLetoltesKell)
{
    TPreviewForm* p = PreviewForm();
    // Owns the temporary preview until the function returns, so its PDF flag can still be read
    // after the dialog has closed.
    std::unique_ptr<TPreviewForm> sajat;
    if (!p) {
        sajat = std::make_unique<TPreviewForm>();
        p = sajat.get();
    }
    const int eredmeny = p->Megjelenites(riport, mod);
    // showEvent clears the flag at each opening, so after a run it tells whether this run asked
    // for the PDF download. Callers that do not need it pass null.
    if (pdfLetoltesKell)
        *pdfLetoltesKell = p->PDFLetoltesKell;
    return eredmeny;
}

TPreviewForm::TPreviewForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    Fejlec(QStringLiteral("Nyomtatási előkép"), QStringLiteral("BigElokep"));
    SetAtmeretezheto(true);
    resize(1024, 740);

    ppViewer1 = new TRiportNezo(Tartalom());
    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ppViewer1);
    Tartalom()->setContentsMargins(0, 0, 0, 0);

    // Creates a button, names it and connects its click. The action is an auto parameter because
    // each lambda passed in has its own type.
    const auto gomb = [this](const QString& nev, const QString& felirat, const QKeySequence& kulcs, const QString& kep,
                             GombOldal oldal, auto muvelet) {
        TAlakosGomb* g = GombHozzaadasa(felirat, kulcs, kep, oldal);
        g->setObjectName(nev);
        connect(g, &QPushButton::clicked, this, muvelet);
        return g;
    };
    const GombOldal bal = GombOldal::Bal;
    const GombOldal jobb = GombOldal::Jobb;
    ElsoOldalBtn = gomb(QStringLiteral("ElsoOldalBtn"), QStringLiteral("Első oldal"), QKeySequence(Qt::Key_Home),
                        QStringLiteral("ElsoOldal"), bal, [this] { ppViewer1->ElsoOldal(); });
    // Page Up and "Előre lapoz" go to the previous page, Page Down and "Hátra lapoz" to the next
    // one.
    EloreLapozBtn = gomb(QStringLiteral("EloreLapozBtn"), QStringLiteral("Előre lapoz"), QKeySequence(Qt::Key_PageUp),
                         QStringLiteral("ElozoOldal"), bal, [this] { ppViewer1->ElozoOldal(); });
    HatraLapozBtn = gomb(QStringLiteral("HatraLapozBtn"), QStringLiteral("Hátra lapoz"), QKeySequence(Qt::Key_PageDown),
                         QStringLiteral("KovetkezoOldal"), bal, [this] { ppViewer1->KovOldal(); });
    UtolsoOldalBtn = gomb(QStringLiteral("UtolsoOldalBtn"), QStringLiteral("Utolsó oldal"), QKeySequence(Qt::Key_End),
                          QStringLiteral("UtolsoOldal"), bal, [this] { ppViewer1->UtolsoOldal(); });
    IgazitHBtn = gomb(QStringLiteral("IgazitHBtn"), QStringLiteral("Igazít &hossz."), QKeySequence(Qt::ALT | Qt::Key_H),
                      QStringLiteral("igazithossz"), bal, [this] { ppViewer1->SetZoom(ZoomMod::EgeszOldal); });
    IgazitSzBtn = gomb(QStringLiteral("IgazitSzBtn"), QStringLiteral("Igazít &szél."),
                       QKeySequence(Qt::ALT | Qt::Key_S), QStringLiteral("igazitszel"), bal,
                       [this] { ppViewer1->SetZoom(ZoomMod::OldalSzelesseg); });
    NagyitBtn = gomb(QStringLiteral("NagyitBtn"), QStringLiteral("Nagyítás"), QKeySequence(Qt::Key_Plus),
                     QStringLiteral("nagyit"), bal, [this] { NagyitBtnClick(); });
    KicsinyitBtn = gomb(QStringLiteral("KicsinyitBtn"), QStringLiteral("Kicsinyítés"), QKeySequence(Qt::Key_Minus),
                        QStringLiteral("kicsinyit"), bal, [this] { KicsinyitBtnClick(); });
    BeallitasokBtn = gomb(QStringLiteral("BeallitasokBtn"), QStringLiteral("&Beállítások"),
                          QKeySequence(Qt::ALT | Qt::Key_B), QStringLiteral("beallitasok"), jobb,
                          [this] { BeallitasokBtnClick(); });
    PDFExportBtn = gomb(QStringLiteral("PDFExportBtn"), QStringLiteral("&PDF készítés"),
                        QKeySequence(Qt::ALT | Qt::Key_P), QStringLiteral("pdf"), jobb,
                        [this] { PDFExportBtnClick(); });
    // The action holds the state of printing, and the button follows it: a click triggers the
    // action only while it is enabled.
    NyomtatasAct = new QAction(QStringLiteral("Nyomtatás"), this);
    NyomtatasAct->setObjectName(QStringLiteral("NyomtatasAct"));
    connect(NyomtatasAct, &QAction::triggered, this, &TPreviewForm::NyomtatasActExecute);
    NyomtatasBtn = gomb(QStringLiteral("NyomtatasBtn"), QStringLiteral("Nyomtatás"), QKeySequence(Qt::Key_F9),
                        QStringLiteral("Nyomtatas"), jobb, [this] {
                            if (NyomtatasAct->isEnabled())
                                NyomtatasAct->trigger();
                        });
    // Disabling the action at the start of a print thereby greys the button too, without separate
    // code in NyomtatasActExecute.
    connect(NyomtatasAct, &QAction::changed, this, [this] { NyomtatasBtn->setEnabled(NyomtatasAct->isEnabled()); });
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Bezárás"));

    connect(ppViewer1, &TRiportNezo::ZoomKeres, this, [this](int irany) {
        if (irany > 0)
            NagyitBtnClick();
        else
            KicsinyitBtnClick();
    });
}

TPreviewForm::~TPreviewForm() = default;

int TPreviewForm::Megjelenites(Riport& riport, int mod)
{
    // Modal: a second report cannot come while one is on show.
    if (isVisible())
        return QDialog::Rejected;
    // Both must be set before exec, because showEvent reads them. The caller's report has to stay
    // alive until exec returns.
    m_riport = &riport;
    ElokepMod = mod;
    const int eredmeny = exec();
    // The pointer is dropped once the dialog closes, so nothing here can reach a report that its
    // owner may have destroyed.
    m_riport = nullptr;
    return eredmeny;
}

int TPreviewForm::OldalakSzama() const
{
    return ppViewer1->OldalakSzama();
}

int TPreviewForm::AktualisOldal() const
{
    return ppViewer1->AktualisOldal();
}

bool TPreviewForm::Fekvo() const
{
    // Without a report the orientation comes from the model in the viewer. Zoom is loaded and
    // saved by this value, so portrait and landscape keep separate settings.
    return m_riport ? m_riport->Oldal.Fekvo : ppViewer1->Modell().Oldal.Fekvo;
}

// Every property is set in both directions, since the same form may be shown again in another
// mode.
void TPreviewForm::GombokModSzerint()
{
    const int m = ElokepMod;
    const bool beallitasok = m == ModDokumentum || m == ModBoritek || m == ModEszamla;
    BeallitasokBtn->setVisible(beallitasok);
    PDFExportBtn->setVisible(beallitasok);
    PDFExportBtn->setText(m == ModEszamla ? QStringLiteral("&PDF letöltés") : QStringLiteral("&PDF készítés"));
    const bool nyomtatas = m != ModSzerkesztes;
    NyomtatasBtn->setVisible(nyomtatas);
    // Also turns printing back on after an earlier successful print, which closes the preview with
    // the action still disabled.
    NyomtatasAct->setEnabled(nyomtatas);
    NyomtatasBtn->setEnabled(nyomtatas);
    if (m == ModEszamlaMegerosites) {
        NyomtatasBtn->setText(QStringLiteral("Rendben"));
        NyomtatasBtn->SetKepNev(QStringLiteral("Rendben"));
    } else {
        NyomtatasBtn->setText(QStringLiteral("Nyomtatás"));
        NyomtatasBtn->SetKepNev(QStringLiteral("Nyomtatas"));
    }
    NyomtatasBtn->KepFrissites();
    // The width only grows: a longer caption gets its room, and a shorter one does not shrink the
    // button.
    NyomtatasBtn->setFixedWidth(std::max(NyomtatasBtn->width(), NyomtatasBtn->sizeHint().width()));
    NyomtatasBtn->setDefault(nyomtatas);
}

void TPreviewForm::ZoomBetoltese()
{
    const ZoomBeallitas z = ZoomBeallitasBetoltese(Fekvo());
    // With nothing saved for this orientation, the viewer keeps the zoom it has.
    if (!z.Mod)
        return;
    if (*z.Mod == ZoomMod::Szazalek)
        ppViewer1->SetZoomSzazalek(z.Szazalek);
    else
        ppViewer1->SetZoom(*z.Mod);
}

void TPreviewForm::ZoomMentese()
{
    ZoomBeallitasMentese(Fekvo(), ppViewer1->Zoom(), ppViewer1->ZoomSzazalek());
}

void TPreviewForm::Ujrageneralas()
{
    if (m_riport)
        ppViewer1->SetModell(RiportElrendezes(*m_riport));
    else
        ppViewer1->Uritas();
}

void TPreviewForm::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not lay out the report again or reset the page, the zoom and the
    // selection.
    if (!e->spontaneous()) {
        PDFLetoltesKell = false;
        // The first time the preview opens maximised.
        if (GetRegFuggo(true, kAblakMeretSzakasz, AblakNeve(this), QString()).isEmpty())
            SetRegFuggo(true, kAblakMeretSzakasz, AblakNeve(this), AblakMeretSzovege(true, 0, 0));
        // The minimum width scales with the screen: 1024 at 96 dpi, 1280 at 120 dpi. The height
        // stays 500.
        setMinimumSize(static_cast<int>(std::lround(1024.0 * logicalDpiX() / 96.0)), 500);
    }
    TAlapAblak::showEvent(e);
    if (e->spontaneous())
        return;
    GombokModSzerint();
    ppViewer1->Uritas();
    // The layout comes before the first page and the zoom are set, so both apply to the new model.
    Ujrageneralas();
    ppViewer1->ElsoOldal();
    ZoomBetoltese();
    // Each opening starts with all pages; a selection made for an earlier report is not carried
    // over.
    ReportEsemenyekBekotese(QString());
    (NyomtatasBtn->isVisibleTo(this) ? NyomtatasBtn : MegseBtn)->setFocus();
}

void TPreviewForm::keyPressEvent(QKeyEvent* e)
{
    // Only the numeric keypad's plus and minus zoom; the others are typed characters.
    if (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus) {
        // Only keypad keys carry this modifier. A plus or minus from the main keyboard goes
        // straight to QDialog, past the handler of TAlapAblak.
        if (e->modifiers() & Qt::KeypadModifier) {
            e->accept();
            if (e->key() == Qt::Key_Plus)
                NagyitBtnClick();
            else
                KicsinyitBtnClick();
            return;
        }
        QDialog::keyPressEvent(e);
        return;
    }
    TAlapAblak::keyPressEvent(e);
}

void TPreviewForm::wheelEvent(QWheelEvent* e)
{
    // Over the buttons too the wheel pages the view.
    ppViewer1->Kerek(e);
}

// Accepting and rejecting both end here, while exec is still running, so the report is still set
// and the zoom is saved under its orientation.
void TPreviewForm::done(int eredmeny)
{
    if (isVisible())
        ZoomMentese();
    TAlapAblak::done(eredmeny);
}

void TPreviewForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("nyomtatasielokep.htm"));
}

void TPreviewForm::NagyitBtnClick()
{
    // The next step is counted from the viewer's current percentage and set as a percentage, which
    // replaces a fit to page or width.
    ppViewer1->SetZoomSzazalek(ZoomNagyitas(ppViewer1->ZoomSzazalek()));
}

void TPreviewForm::KicsinyitBtnClick()
{
    ppViewer1->SetZoomSzazalek(ZoomKicsinyites(ppViewer1->ZoomSzazalek()));
}

void TPreviewForm::ReportEsemenyekBekotese(const QString& oldalak)
{
    // The selection is applied to every job of the preview's prints (OldalValasztoCel), so it
    // holds for each copy of a per-copy print and after a new layout alike.
    NyomtatandoOldalak = oldalak;
}

void TPreviewForm::NyomtatasActExecute()
{
    if (!NyomtatasAct->isEnabled() || !isEnabled())
        return;
    NyomtatasAct->setEnabled(false); // no second print while this one runs
    // The confirmation modes print nothing here: accepting is the whole answer, and the caller
    // acts on the result.
    if (ElokepMod == ModPapirMegerosites || ElokepMod == ModEszamlaMegerosites || !m_riport) {
        accept();
        return;
    }
    PrinterNyomtatasiCel rendszer;
    // Wraps the target so that the page selection applies to what is printed. The cast gives both
    // branches one type, and the printer target is declared first so that it outlives the wrapper.
    OldalValasztoCel cel(m_cel ? *m_cel : static_cast<NyomtatasiCel&>(rendszer), NyomtatandoOldalak);
    // The whole window is disabled during the print, so neither the settings nor closing buttons
    // can be clicked while the report is in use.
    setEnabled(false);
    const bool ok = NyomtatasNyomtatora(*m_riport, cel);
    setEnabled(true);
    if (ok) {
        accept();
        return;
    }
    // The failure has been shown; the user may try again (another printer, say).
    NyomtatasAct->setEnabled(true);
}

void TPreviewForm::PDFExportBtnClick()
{
    if (!m_riport || !PDFExportBtn->isVisibleTo(this))
        return;
    if (ElokepMod == ModEszamla) {
        // No file is written in this mode. The preview closes as accepted, and the flag tells the
        // caller that the download was chosen rather than the print.
        PDFLetoltesKell = true;
        accept();
        return;
    }
    PdfMentesValaszto valaszto = m_pdfValaszto;
    if (!valaszto) {
        valaszto = [this](const QString& mappa, const QString& fajlNev) {
            // Folder and file name are joined as they are, so the folder must arrive with its
            // closing separator. Cancelling returns an empty name.
            return QFileDialog::getSaveFileName(this, QStringLiteral("PDF mentése"), mappa + fajlNev,
                                                QStringLiteral("PDF dokumentum (*.pdf)"));
        };
    }
    ReportPDFMentes(*m_riport, m_riport->DokumentumNev, valaszto, m_megnyito);
}

void TPreviewForm::BeallitasokBtnClick()
{
    if (!m_riport || !BeallitasokBtn->isVisibleTo(this))
        return;
    // The dialog edits its own fields, so cancelling leaves both the report and the page selection
    // as they were.
    TNyomtBeallForm d(NyomtBeallMezokRiportbol(*m_riport, NyomtatandoOldalak), this);
    d.SetMargoZarolt(ElokepMod == ModBoritek);
    if (d.exec() != QDialog::Accepted)
        return;
    QString oldalak;
    // The current page is read before any new layout, while its number still means the page the
    // user sees. The call writes the settings into the report, fills the page selection and
    // returns whether the margins require a new layout.
    const bool margok = NyomtBeallAlkalmazasa(*m_riport, d.Mezok(), AktualisOldal(), oldalak);
    ReportEsemenyekBekotese(oldalak);
    if (margok)
        Ujrageneralas(); // the page count may change
}
