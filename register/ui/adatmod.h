#pragma once
// "Csoport besorolás módosítása": the invoice group of one issued invoice, changed without
// opening the invoice.
#include <QSqlDatabase>

#include "core/ui/ablakkeret.h"

class QComboBox;
class QToolButton;

class TAdatmodForm : public TAlapAblak {
    Q_OBJECT
public:
    TAdatmodForm(QSqlDatabase db, int zododoId, QWidget* parent = nullptr);

    const int ZododoId;
    QComboBox* DBCsoport1 = nullptr;
    QToolButton* Csoport1ClearBtn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    QSqlDatabase m_db;
    bool m_betoltve = false;
};
