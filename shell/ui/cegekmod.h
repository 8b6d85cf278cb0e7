#pragma once
// The company record dialog: "Új cég rögzítése" stores a new company, builds its database and
// may take chosen groups of data over from another company; "Cég módosítása" changes a
// company's name.
#include <QList>
#include <QString>
#include <vector>

#include "core/datamodule.h"

#include "core/ui/ablakkeret.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTimer;
struct CegAtvetel;

class TCegekModForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TCegekModForm(QWidget* parent = nullptr);
    ~TCegekModForm() override;

    // Set before showing: the company to change, 0 for a new company.
    int ModositandoId = 0;
    // Read after closing: the company saved, 0 when nothing was saved.
    int MentettId = 0;

    QLineEdit* DBCegekCegnev = nullptr;
    // Shown for a new company when other companies exist.
    QGroupBox* GBAdatatvet = nullptr;
    QCheckBox* CBAtvet = nullptr;
    // The companies by name; the item data is the company's ID.
    QComboBox* ForrasCegCombo = nullptr;
    // One per group of data, named CBTabla... as in CegAtveteliCsoportok().
    QList<QCheckBox*> AtveteliJelolok;
    TAlakosGomb* OKBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    // Closes the dialog right after it was shown (the company to change has vanished).
    QTimer* AzonnaliBezaras = nullptr;

    // "&Mentés" (F10).
    void MentesActExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

public slots:
    void done(int eredmeny) override;

private:
    void FormShow();
    bool Ervenyesites();
    void CBAtvetClick();
    CegAtvetel Atvetel() const;
    // Builds the new company's database, taking the chosen data over; false when the company
    // could not be made (its row is taken back).
    bool UjCegAdatbazisa(const CegRekord& uj);

    std::vector<CegRekord> m_forrasCegek;

    int m_betoltottBuildNo = 0;
};
