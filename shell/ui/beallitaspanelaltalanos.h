#pragma once
// The general panel of the settings window: quantity decimals, partner and product defaults,
// gross-based pricing, code columns, duplicate bans, unit-price names and multipliers.
#include <functional>

#include "shell/ui/beallitaspanel.h"

class QDoubleSpinBox;
class QLineEdit;

class TAltBeallPanel : public TBeallitasPanel {
    Q_OBJECT
public:
    explicit TAltBeallPanel(QWidget* parent = nullptr);

    // Throws AdatbazisHiba when a read fails.
    void Betoltes();
    bool Mentes();

    // The product register with a preset filter of the duplicates; tests replace it.
    std::function<void(QWidget* hivo, const QString& preset)> TermekNyilvantartas;

    QLineEdit* EditMennyiTizedes = nullptr;
    QLineEdit* alapmee = nullptr;
    QDoubleSpinBox* EditArszorzo2 = nullptr;
    QDoubleSpinBox* EditArszorzo3 = nullptr;
};
