#pragma once
// The user dialog: a new account, an account of the users window, or the logged-in user's own
// password ("Jelszó megváltoztatása"). Who may change which field is the logic's rule
// (FelhasznaloSzerkesztes); on his own account a user types the current password first.
#include <QString>

#include "core/ui/ablakkeret.h"
#include "shell/felhasznalologika.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;

class TFelhasznalokModForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TFelhasznalokModForm(QWidget* parent = nullptr);

    // Set before showing: the account to edit, 0 for a new one.
    int ModositandoId = 0;
    // Read after OK: the account saved.
    int MentettId = 0;

    QLineEdit* DBLoginname = nullptr;
    QLineEdit* DBFullname = nullptr;
    QLineEdit* JelenlegiPassword = nullptr;
    QLineEdit* DBPassword = nullptr;
    QLineEdit* IsmetPassword = nullptr;
    QCheckBox* CBJelszoMod = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    // Closes the dialog right after it was shown (the account has vanished).
    QTimer* AzonnaliBezaras = nullptr;

    // "&Mentés" (F10).
    void MentesActExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

private:
    void FormShow();
    QWidget* Mezo(FelhasznaloMezo m) const;

    TFelhasznaloAdat m_betoltott;
    QLabel* m_jelenlegiCimke = nullptr;
};
