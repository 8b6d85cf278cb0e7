#pragma once
// "Számla stílus beállítása": the look of the company's printed documents.
#include <QColor>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "shell/beallitaspanellogika.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TBeallitasPanel;

class TStilusBeallForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TStilusBeallForm(QWidget* parent = nullptr);

    // The colour dialog set to the box's colour; an invalid colour is a cancel. Tests
    // replace it.
    std::function<QColor(const QColor& szin)> SzinValasztas;
    void SzinDobozKattintas(QPushButton* doboz);
    QColor Szin(const QPushButton* doboz) const;

    QComboBox* BetutipusBiz = nullptr;
    QPushButton* CO_bizonylatsatir = nullptr;
    QPushButton* CO_fizetvepecset = nullptr;
    TBeallitasPanel* Panel = nullptr;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;

private:
    void SzinBeallitasa(QPushButton* doboz, const QColor& szin);
};
