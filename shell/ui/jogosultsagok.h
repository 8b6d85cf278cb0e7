#pragma once
// The rights window "Jogosultságok": the functions of one user company by company, a box per
// right code of core/jogosultsagkodok.h (ticked: allowed). Only the unticked boxes are stored.
// Another user's rights in a company can be copied into the boxes before saving.
#include <QHash>
#include <QString>

#include "core/ui/ablakkeret.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class QTimer;

class TJogosultsagokForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TJogosultsagokForm(QWidget* parent = nullptr);

    // Set before showing: the user whose rights are edited, and his full name for the title.
    int FelhasznaloId = 0;
    QString FelhasznaloNev;

    QComboBox* CegCombo = nullptr;
    QComboBox* ForrasFelhasznaloCombo = nullptr;
    QComboBox* ForrasCegCombo = nullptr;
    QGroupBox* CegCsoport = nullptr;
    QGroupBox* AtvetelCsoport = nullptr;
    QTabWidget* Lapok = nullptr;
    TAlakosGomb* AtvetelGomb = nullptr;
    TAlakosGomb* TeljesJogGomb = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    QTimer* AzonnaliBezaras = nullptr;

    // The box of a right code; nullptr for a code without a box.
    QCheckBox* Doboz(const QString& kod) const;
    // The company whose rights the boxes show (0 before the first).
    int SzerkesztettCegId() const { return m_cegId; }
    bool Valtozott() const { return m_valtozott; }

    // "&Mentés" without closing; true when stored.
    bool Mentes();
    void TeljesJog();
    void Atvetel();

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

private:
    void FormShow();
    void CegValtozas();
    void Betoltes(int cegId, int felhasznaloId);
    static int ValasztottId(const QComboBox* c);

    QHash<QString, QCheckBox*> m_dobozok;
    int m_cegId = 0;
    bool m_valtozott = false;
};
