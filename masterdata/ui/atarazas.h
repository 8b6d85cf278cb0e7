#pragma once
// "Tömeges átárazás": raises or lowers the unit prices of every product or of the product
// register's list, under the progress window, all in one transaction (atarazaslogika).
#include <QSqlDatabase>

#include "masterdata/atarazaslogika.h"
#include "masterdata/ui/termektomeges.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TAtarazasForm : public TTermekTomegesAblak {
    Q_OBJECT
public:
    TAtarazasForm(QSqlDatabase db, bool szurtLista, QWidget* parent = nullptr);

    // The choices as the window holds them.
    TAtarazasBeallitas Beallitas() const;

    QComboBox* ArCombo = nullptr;
    QComboBox* IranyCombo = nullptr;
    QComboBox* ModCombo = nullptr;
    QComboBox* NettoBruttoCombo = nullptr;
    QLabel* LabelAr = nullptr;
    QLineEdit* EditErtek = nullptr;
    QLabel* ErtekEgyseg = nullptr; // "%" or the home currency
    QCheckBox* RBArszorzosCalc = nullptr;
    QCheckBox* CBNegativArMehet = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void ArComboChange();
    void IranyComboChange();
    void ModComboChange();
    void CBNegativArOnOff();
    void RegistryMentes();
};
