#pragma once
// The login and company choice window "Bejelentkezés": user name and password, or the list of the
// companies the user may enter. The result goes straight into the login state; the window
// closes with OK only then.
#include <QString>

#include "core/ui/ablakkeret.h"
#include "shell/bejelentkezeslogika.h" // BelepesTipusFelhasznalok, BelepesTipusCegek

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

class TBejelentkezesForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBejelentkezesForm(QWidget* parent = nullptr);

    // "FELHASZNALOK": login; any other value: company choice. Set before showing.
    QString BelepesTipus;

    bool BelepesMod() const { return BelepesTipus == BelepesTipusFelhasznalok; }
    // The ID of the company selected in the list; 0 when none.
    int KivalasztottCegId() const;

    QWidget* JelszoPanel = nullptr;
    QLineEdit* EditLogin = nullptr;
    QLineEdit* EditPassword = nullptr;
    QWidget* CegvalPanel = nullptr;
    QListWidget* CegekLista = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;

    // OK (F10).
    void RendbenActExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

private:
    void FormShow();
    void CegekBetoltese();
};
