#pragma once
// "Számla kiválasztása": the invoice picker the offset of an earlier invoice opens, a compact
// invoice register on the register engine, with the totals of its one currency under the grid;
// the choice is checked against the invoice being issued.
#include <functional>
#include <optional>

#include "invoice/szamlatalloz.h"
#include "masterdata/ui/nyilvantartas.h"

class QLabel;

inline const QString ZododoTallozCim = QStringLiteral("Számla kiválasztása");

class TZododoTallozForm : public TNyilvantartasAblak {
    Q_OBJECT
public:
    explicit TZododoTallozForm(QWidget* parent = nullptr);
    ~TZododoTallozForm() override;

    // The seams to the invoice filter of the invoice register (its filter record and check
    // lists live with the opener): the current conditions, their reset ("Szűrés kikapcsolása")
    // and the filter dialog (true on OK). Empty conditions list every invoice; without a dialog
    // "Szűrés" is disabled.
    TZododoSzuresForras SzuresFeltetelek;
    std::function<void()> SzuroAdatokAlaphelyzet;
    std::function<bool(QWidget*)> SzuresAblak;

    // The invoice being issued.
    int UgyfelId = 0;
    QString UgyfelNev;
    QString Devizanem;
    int TizedesMennyiseg = 0;
    int TizedesEar = 0;
    int TizedesResz = 0;
    int TizedesVeg = 0;

    // The invoice print (id, device, mode, table); the program's own by default.
    std::function<bool(int id, const QString& eszkoz, int mod, const QString& tabla)> Nyomtatas;

    // The chosen invoice after OK (ZododokQid, ZododokQszamlaszam).
    int ZododokQid() const;
    QString ZododokQszamlaszam() const;
    // The current row as the checks read it; none on an empty list.
    std::optional<TTallozSor> AktualisSor() const;

    QLabel* OsszesenFelirat = nullptr;

    void SzuresActExecute();
    void ElokepActExecute();
    void FrissitActExecute();

public slots:
    // The choice: its checks run first; the window closes only when they pass.
    void accept() override;

protected:
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    QString FejlecSzoveg(int sorokSzama) const override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    QString KezdoOszlop() const override;
    void SzuresKikapcsolasa() override;
    void ListaFrissult() override;
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;
};

// The open picker, or nullptr.
TZododoTallozForm* ZododoTallozForm();

// The seam of the offset to the invoice filter: from the offset's preset, the picker's filter
// (the reset record with the preset applied and the currency list of the invoice's currency),
// its reset and its dialog. The program connects it to the invoice register's filter service;
// empty, the picker lists every invoice and the choice's checks guard the partner and currency.
struct TBeszamitasSzures {
    TZododoSzuresForras Feltetelek;
    std::function<void()> Alaphelyzet;
    std::function<bool(QWidget*)> Ablak;
};
struct TBeszamitasElobeallitas;
std::function<TBeszamitasSzures(const TBeszamitasElobeallitas&)>& BeszamitasSzuresHorog();

// The offset action of the invoice window: the rights and the buyer, the picker preset for the
// invoice, and the taking over of the chosen invoice. True when the session changed.
struct TSzamlaAllapot;
bool BeszamitasActExecute(QWidget* hivo, TSzamlaAllapot& a);
// The picker's run inside the offset, replaceable in tests: shows it modally; true on OK.
std::function<bool(TZododoTallozForm&)>& TallozFuttatas();
