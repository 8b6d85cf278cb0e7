#pragma once
// "Félretett számla piszkozatok áttekintése": the register of parked invoice drafts on the
// register engine: sample preview, sample PDF by e-mail, deletion, and the choice of a draft to
// continue in the invoice window.
#include <functional>

#include "invoice/felretettszamla.h"
#include "masterdata/ui/nyilvantartas.h"

inline const QString FelretettZododoCim = QStringLiteral("Félretett számla piszkozatok áttekintése");

class TFelretettZododonyilvForm : public TNyilvantartasAblak {
    Q_OBJECT
public:
    explicit TFelretettZododonyilvForm(QWidget* parent = nullptr);
    ~TFelretettZododonyilvForm() override;

    // The draft chosen to continue; 0 when none (also after Cancel).
    int KivalasztottId = 0;

    // The invoice print (id, device, mode, table); the program's own by default.
    std::function<bool(int id, const QString& eszkoz, int mod, const QString& tabla)> Nyomtatas;
    // The e-mail window of the main window; empty: "E-mail" is disabled.
    std::function<void(const TFelretettEmail&)> EmailKuldes;

    void ElokepActExecute();
    void EmailkuldActExecute();
    void TorolActExecute();
    void FrissitActExecute();
    void MintaElonezetProc(bool email);

public slots:
    // "Kiválasztás": the own-document rights first.
    void accept() override;

protected:
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    TNyilvForras ListaForras() const override;
    void OszlopokIgazitasa(const QString& mentettElrendezes) override;
    QString FejlecSzoveg(int sorokSzama) const override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    QString KezdoOszlop() const override;
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;

private:
    bool m_tobbDeviza = false;
};

// The open parked-drafts window, or nullptr.
TFelretettZododonyilvForm* FelretettZododonyilvForm();

// "Félretett számla folytatása" of the invoice register: the right to issue or park, the
// window once, then until an invoice is saved or the list is left: the list, the recheck of
// the chosen draft, the invoice window on it. The runs of the list and of the invoice window
// are replaceable (tests); the saved invoice's id, 0 when none.
int FelretettZododoFolytatasa(QWidget* hivo, const std::function<bool(TFelretettZododonyilvForm&)>& lista = {},
                              const std::function<int(int draftId)>& kiallitas = {});
