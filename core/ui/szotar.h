#pragma once
// "Megnevezés idegen nyelven": the foreign names of one master-data item, one edit per
// foreign language. The dialog edits only the array the opener passes in; loading and
// storing the names is the opener's (TorzsForditasokBetoltese / TorzsForditasokMentese).
#include <QSqlDatabase>

#include "core/forditas.h"
#include "core/ui/ablakkeret.h"

class QLabel;
class QLineEdit;
class QToolButton;

class TSzotarForm : public TAlapAblak {
    Q_OBJECT
public:
    static constexpr int SorokSzama = NyelvekMaxId - 1;

    explicit TSzotarForm(QWidget* parent = nullptr);

    // Set by the opener before showing: the longest name the edits take, the names per
    // language id (read back after OK) and the Hungarian name in LabelForrasNyelv.
    int MaxHossz = 20;
    TTorzsForditasok Forditasok;
    // The company connection the languages are read from.
    QSqlDatabase Kapcsolat;

    QLabel* LabelForrasNyelv = nullptr;
    QLabel* LabelNyelv[SorokSzama] = {};
    QLineEdit* EditNyelv[SorokSzama] = {};
    QToolButton* SB[SorokSzama] = {};

    // Fills the rows from NYELVEK and the array; runs when the dialog is shown.
    void FormShow();
    // Language id of a row's edit (0: the row carries no language).
    int SorNyelv(int sor) const { return m_nyelvek[sor]; }

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;

private:
    int m_nyelvek[SorokSzama] = {};
};

// Opens the dialog modally on the item's names; true (and the names changed) on OK.
bool SzotarSzerkesztes(QWidget* szulo, QSqlDatabase db, const QString& magyarNev, int maxHossz,
                       TTorzsForditasok& forditasok);
