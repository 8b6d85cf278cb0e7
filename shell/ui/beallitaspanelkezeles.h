#pragma once
// The handling panel of the settings window: Enter, offers, window behaviours and the backup
// of this computer and user, and the company's wheel-routing permission.
#include <functional>

#include "shell/ui/beallitaspanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class TKezelesPanel : public TBeallitasPanel {
    Q_OBJECT
public:
    explicit TKezelesPanel(QWidget* parent = nullptr);

    // Throws AdatbazisHiba when a read fails.
    void Betoltes();
    bool Mentes();

    // The backup folder: the information, then the file dialog in the current folder;
    // the dialog answers the chosen file name (empty: cancel). Tests replace it.
    std::function<QString(const QString& mappa)> MappaValasztas;
    void EditAutMentesHelyeClick();
    void ComboAutMentesChange();

    QRadioButton* CBENTERKELL = nullptr;
    QRadioButton* CBENTERNEMKELL = nullptr;
    QCheckBox* CBMouseWheelRouting = nullptr;
    QComboBox* ComboAutMentes = nullptr;
    QComboBox* ComboAutMentesFajlok = nullptr;
    QComboBox* MentesFigyelemCombo = nullptr;
    QLineEdit* EditAutMentesHelye = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
