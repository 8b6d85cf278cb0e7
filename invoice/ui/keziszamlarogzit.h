#pragma once
// "Kézi (számlatömbös) számla rögzítése": an invoice written on a paper pad, recorded, copied or
// modified. A near twin of the invoice window on the same base (szamlaablak.h): the header
// rules, line grid and line editor on the window's own edit session, with a typed number and
// its own loading and save.
#include "invoice/kezizododo.h"
#include "invoice/ui/szamlaablak.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;

class TKeziszamlaRogzitForm : public TSzamlaAblak {
    Q_OBJECT
public:
    explicit TKeziszamlaRogzitForm(QWidget* parent = nullptr);
    ~TKeziszamlaRogzitForm() override;

    // Set by the opener before exec().
    int ModositandoId = 0;
    int ForrasId = 0;
    // The invoice stored by the last save; 0 before.
    int MentettId() const { return m_k.a.MentettId; }
    TKeziSzamla& Allapot() { return m_k; }
    const TKeziNyitasEredmeny& Nyitas() const { return m_nyitas; }

    void FormShow() override;

    QLineEdit* DBZododoszam = nullptr;
    QPlainTextEdit* DBFelsoMemo = nullptr;
    QAction* ActFelsoMemoFocus = nullptr;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TSzamlaAllapot& Szamla() override { return m_k.a; }
    void FejMegjelenites() override;
    void FejVisszairas() override;
    void ArfolyamMezoAllapot() override;
    void FizmodValtas() override;
    bool TetelSzerkesztes(const TTetelHivas& hivas) override;
    void UgyfelValasztasUtan(bool arfolyamra) override;
    bool BezarasKerdes(int eredmeny) const override;

private:
    void Epites();
    QWidget* FejEpites();
    QWidget* AdatsorEpites();
    void RacsBeallitas();

    void NyitasMegjelenites();
    void ActMentesExecute();
    void Fokusz(const TKeziEllenorzes& e);

    TKeziSzamla m_k;
    TKeziNyitasEredmeny m_nyitas;
};

// Opens the window modally for a new (both ids 0), copied (forrasId) or modified
// (modositandoId) hand-written invoice after the opener's rights; the stored id, 0 when none.
int KeziZododoRogzites(QWidget* hivo, int modositandoId, int forrasId);
