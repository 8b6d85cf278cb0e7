#pragma once
// The partner register's filter dialog, and the parts the product filter dialog shares with
// it: the ticked list with its two buttons, the criteria rows and boxes, the number and code
// range edits, the buttons of the band.
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "core/decimal.h"
#include "core/ui/ablakkeret.h"
#include "masterdata/partnerszures.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// A check-list filter: a ticked list in a group box with "Mind kijelöl" and "Inverz".
class TSzuroCsekkLista : public QGroupBox {
public:
    TSzuroCsekkLista(const QString& cim, const QString& listaNev, QWidget* parent = nullptr);

    // New items, all unticked.
    void Feltoltes(const QStringList& feliratok);
    bool Ures() const;
    QList<bool> Allapotok() const;
    void SetAllapotok(const QList<bool>& allapotok);
    // The ticks of the array's chosen entries.
    void PipakBeallitasa(const TSzuresCsopArray& tomb);
    // The ticks into the array's chosen flags.
    void PipakBeolvasasa(TSzuresCsopArray& tomb) const;

    QListWidget* Lista = nullptr;
    QPushButton* MindGomb = nullptr;
    QPushButton* InverzGomb = nullptr;
};

// A number edit of a filter range: accepts a number as typed ("12,5", "-3"), and on leaving
// shows it with the decimals and the unit after a blank ("12,50 %", "1 200,00 Ft"); a value
// outside min..max is brought to the nearer bound.
void SzuroSzamMezoBeallitas(QLineEdit* mezo, int tizedes, const QString& egyseg,
                            std::optional<Decimal> min = std::nullopt, std::optional<Decimal> max = std::nullopt);
// A code range edit: digits only, at most six, no copy-paste menu.
void SzuroKodMezoBeallitas(QLineEdit* mezo);

// Every entry of the array unchosen.
void SzuroKijelolesTorlese(TSzuresCsopArray& tomb);

// A group box of criteria with its grid.
std::pair<QGroupBox*, QGridLayout*> SzuroDoboz(const QString& cim, QWidget* szulo);
// A text criterion's row: caption, mode combo (named nev + "szurmod"; two or three modes) and
// the edit. The combo comes first, so Tab and Enter follow the row from left to right.
void SzuroSzovegSor(QGridLayout* g, QWidget* szulo, const QString& felirat, const QString& nev, int hossz, bool ketModu,
                    int minSzelesseg, QLineEdit*& mezo, QComboBox*& mod);
// A from-to row: the caption, the two edits with "-" between them.
void SzuroTartomanySor(QGridLayout* g, QWidget* szulo, QLabel* felirat, const QString& tolNev, const QString& igNev,
                       QLineEdit*& tol, QLineEdit*& ig);
// One width for every mode combo, so that the edits line up across the boxes.
void SzuroModCombokIgazitasa(const QList<QComboBox*>& combok);
// Boxes above each other share their caption width, so their fields line up.
void SzuroFeliratokIgazitasa(std::initializer_list<QGridLayout*> racsok);
// OK, Cancel and "Szűrés KI" (Shift+F4, which runs szuresKi) in the button band.
TAlakosGomb* SzuroGombokHozzaadasa(TAlapAblak* ablak, std::function<void()> szuresKi);

// A company setting for a filter dialog: a read error is shown and the default answered, so
// that the dialog still opens.
QString SzuroBeallitas(const QString& kulcs, const QString& alapertek);

class TPartnerSzuresForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TPartnerSzuresForm(QWidget* parent = nullptr);
    ~TPartnerSzuresForm() override;

    // Every criterion emptied, every tick removed, the combos on "every partner".
    void SzuresTorlese();
    // The criteria of the controls with the three arrays as the last OK left them.
    TPartnerSzuroAdatok SzuroAdatok() const;
    void SetStatusz(int index);
    // The register's quick filter: the name criterion with its mode.
    void SetNevSzures(const QString& szoveg, int mod);

    std::array<QLineEdit*, static_cast<int>(PartnerSzoveg::Darab)> SzovegMezok{};
    std::array<QComboBox*, static_cast<int>(PartnerSzoveg::Darab)> SzurmodCombok{};
    QLineEdit* kodtol = nullptr;
    QLineEdit* kodig = nullptr;
    QLineEdit* kedvtol = nullptr;
    QLineEdit* kedvig = nullptr;
    TSzuroCsekkLista* PartnerCsop1CLB = nullptr;
    TSzuroCsekkLista* FizmodCLB = nullptr;
    TSzuroCsekkLista* ArkategoriaCLB = nullptr;
    QComboBox* StatuszCombo = nullptr;
    QComboBox* ComboZododozasiMod = nullptr;
    QLabel* LabelZododozasiMod = nullptr;
    TAlakosGomb* SzuresKiGomb = nullptr;

    TSzuresCsopArray PartnerCsop1Szures;
    TSzuresCsopArray FizmodSzures;
    TSzuresCsopArray ArkategoriaSzures;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void ListakFeltoltese();
    void PipakBeallitasa();
};

// The live filter dialog of the partner register, or nullptr.
TPartnerSzuresForm* PartnerSzuresForm();
