#pragma once
// The small closing dialog a document window shows before finalising a new document: may it
// be finalised, and shall it be printed and e-mailed right afterwards.
#include <QString>

#include "core/bizonylatzaras.h"
#include "core/ui/ablakkeret.h"

class QCheckBox;
class QLabel;

class TSimplePanelForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TSimplePanelForm(QWidget* parent = nullptr);

    // Set by the caller before showing the window.
    QString PanelTipus;
    QString HivoForm;
    QString Parameterek;
    // Tests replace the silent right check and the company settings.
    CsendesJog Jog;
    CegBeallitas Beallitas;

    // After OK: the hide option of the print, "1" or "0"; empty when it was not offered.
    QString Kieg1Ertek() const;

    QWidget* BizonylatZarPanelWidget = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* CBNyomtatasKell = nullptr;
    QCheckBox* CBEmailKell = nullptr;
    QCheckBox* CBKieg1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void SetCBKieg1Visible();

    BizonylatZarasPanel m_panel;
};
