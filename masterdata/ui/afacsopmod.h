#pragma once
// "ÁFA kulcs csoportos módosítása": moves every product of one VAT rate, or those of the
// product register's list, to another rate, keeping the net or the gross prices, in one
// transaction (afacsopmodlogika).
#include <QSqlDatabase>

#include "masterdata/afacsopmodlogika.h"
#include "masterdata/ui/termektomeges.h"

class QComboBox;

class TAfacsopmodForm : public TTermekTomegesAblak {
    Q_OBJECT
public:
    TAfacsopmodForm(QSqlDatabase db, bool szurtLista, QWidget* parent = nullptr);

    // The choices as the window holds them (rate id 0: none chosen).
    TAfacsopmodBeallitas Beallitas() const;

    QComboBox* Afakulcsrol = nullptr;
    QComboBox* Afakulcsra = nullptr;
    QComboBox* BruttoModeCombo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void ListakMegnyitasa();
};
