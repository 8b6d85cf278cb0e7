#pragma once
// "Boríték címzése": one addressed envelope shown in the preview, or a batch of envelopes for
// the invoices of a list printed straight to the printer.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "register/boritek.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

// A row of the opener's list in a batch.
struct TBoritekSor {
    int Id = 0;
    int UgyfelId = 0;
    QString Ugyfelnev;
};

class TBoritekForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBoritekForm(QSqlDatabase db, QWidget* parent = nullptr);

    bool KotegeltNyomtatas = false;
    QList<TBoritekSor> Lista; // batch only

    QPlainTextEdit* Memo1 = nullptr;
    QRadioButton* RBFeladoNincs = nullptr;
    QRadioButton* RBFeladoSzoveg = nullptr;
    QRadioButton* RBFeladoLogo = nullptr;
    QRadioButton* RBFeladoLogoSzoveg = nullptr;
    QCheckBox* CBOrszag = nullptr;
    QList<QToolButton*> MeretGombok;
    QGroupBox* CimzettCsoport = nullptr;

    // The preview of one envelope and the print of a batch envelope (tests replace them).
    std::function<void(Riport&)> Elokep;
    std::function<void(Riport&)> Nyomtatas;

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

private:
    TBoritekBeallitas Valasztas() const;
    void FeladoValtozott();
    void Koteg(const Riport& minta);

    QSqlDatabase m_db;
    QButtonGroup* m_meretek = nullptr;
    bool m_betoltve = false;
};
