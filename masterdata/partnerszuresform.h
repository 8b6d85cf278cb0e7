#pragma once
// The partner register's filter dialog, and the two small pieces the product filter dialog
// shares with it: the ticked list with its two buttons and the number range edits.
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/decimal.h"
#include "core/ui/ablakkeret.h"
#include "masterdata/partnerszures.h"

class QComboBox;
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
