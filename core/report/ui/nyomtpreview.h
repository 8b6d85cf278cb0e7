#pragma once
// The shared print preview "Nyomtatási előkép". Every report of the program is shown here
// before printing: paged, zoomed, printed with the per-copy duplex rule, saved as PDF, and its
// printer, copies, pages and margins changed for that one print. One instance lives for the
// whole run (PreviewForm()).
//
// A caller hands over its report and a mode and reads the dialog result:
//     const int eredmeny = PreviewForm()->Megjelenites(riport, 10);
//     if (eredmeny == QDialog::Accepted && PreviewForm()->PDFLetoltesKell) ...
// or ElokepMegjelenites(riport, mod, &pdfLetoltes), which also works without the instance.
#include <QString>
#include <memory>

#include "core/report/riport.h"
#include "core/report/riportfestes.h"
#include "core/report/riportnyomtatas.h"
#include "core/ui/ablakkeret.h"

class QAction;
class TRiportNezo;

class TPreviewForm : public TAlapAblak {
    Q_OBJECT
public:
    // The modes (ElokepMod).
    static constexpr int ModDokumentum = 0;          // documents and lists: prints, settings, PDF
    static constexpr int ModSzerkesztes = 1;         // a document being edited: no printing at all
    static constexpr int ModPapirMegerosites = 2;    // a paper invoice before saving: "Nyomtatás" confirms
    static constexpr int ModBoritek = 3;             // envelopes and labels: margins locked
    static constexpr int ModEszamla = 10;            // a stored e-invoice: "&PDF letöltés" asks for its PDF
    static constexpr int ModEszamlaMegerosites = 12; // an e-invoice before saving: "Rendben" confirms

    explicit TPreviewForm(QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // Shows the report modally in the mode. The result is QDialog::Accepted after a print, a
    // confirmation (modes 2 and 12) or a PDF download request (mode 10; PDFLetoltesKell is
    // then set), QDialog::Rejected after "Bezárás" or Esc. Printing and the PDF use this
    // report: its copy count, printer choices and document name; the settings dialog changes
    // them (and the margins) on it for this print. The report must live during the call.
    int Megjelenites(Riport& riport, int mod);

    // The mode of the showing (see above).
    int ElokepMod = ModDokumentum;
    // Set when the PDF button was pressed in mode 10; cleared at each showing.
    bool PDFLetoltesKell = false;
    // The page selection of the next print: empty all pages, "3" one page, "2-4" a range.
    // Set by the settings dialog; cleared at each showing.
    QString NyomtatandoOldalak;

    // Where print jobs go; nullptr (the default) prints on the system's printers. Tests
    // record the jobs. The sink must outlive its use.
    void SetNyomtatasiCel(NyomtatasiCel* cel) { m_cel = cel; }
    // The PDF save dialog and the opener of the saved file; empty: the system's.
    void SetPdfValaszto(PdfMentesValaszto valaszto) { m_pdfValaszto = std::move(valaszto); }
    void SetFajlMegnyito(FajlMegnyito megnyito) { m_megnyito = std::move(megnyito); }

    // The page model on show and the page shown (1-based).
    int OldalakSzama() const;
    int AktualisOldal() const;
    // The report of the showing; nullptr outside Megjelenites.
    Riport* AktualisRiport() const { return m_riport; }

    // The page selection of the next prints (an empty text: all pages).
    void ReportEsemenyekBekotese(const QString& oldalak);

    TRiportNezo* ppViewer1 = nullptr;

    TAlakosGomb* ElsoOldalBtn = nullptr;
    TAlakosGomb* EloreLapozBtn = nullptr;
    TAlakosGomb* HatraLapozBtn = nullptr;
    TAlakosGomb* UtolsoOldalBtn = nullptr;
    TAlakosGomb* IgazitHBtn = nullptr;
    TAlakosGomb* IgazitSzBtn = nullptr;
    TAlakosGomb* NagyitBtn = nullptr;
    TAlakosGomb* KicsinyitBtn = nullptr;
    TAlakosGomb* BeallitasokBtn = nullptr;
    TAlakosGomb* PDFExportBtn = nullptr;
    TAlakosGomb* NyomtatasBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    // The Print button's action (F9); disabled while a print runs.
    QAction* NyomtatasAct = nullptr;

    void NagyitBtnClick();
    void KicsinyitBtnClick();
    void NyomtatasActExecute();
    void PDFExportBtnClick();
    void BeallitasokBtnClick();

protected:
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void done(int eredmeny) override;

private:
    void GombokModSzerint();
    void ZoomBetoltese();
    void ZoomMentese();
    void Ujrageneralas();
    bool Fekvo() const;

    Riport* m_riport = nullptr;
    NyomtatasiCel* m_cel = nullptr;
    PdfMentesValaszto m_pdfValaszto;
    FajlMegnyito m_megnyito;
};

// The program's one preview window (created by the program block, after the main window).
TPreviewForm* PreviewForm();
void SetPreviewForm(TPreviewForm* f);

// Shows the report in the program's preview, or in a preview of its own when none is open;
// the dialog result as Megjelenites gives it, and in pdfLetoltesKell (when given) the PDF
// download request of mode 10.
int ElokepMegjelenites(Riport& riport, int mod, bool* pdfLetoltesKell = nullptr);
