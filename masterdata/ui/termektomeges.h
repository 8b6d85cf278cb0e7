#pragma once
// The frame of the product register's bulk windows (re-pricing, VAT-rate change): the scope
// choice "Módosítás hatásköre:", the run under the progress window, and no closing meanwhile.
#include <QSqlDatabase>
#include <functional>

#include "core/ui/ablakkeret.h"

class FolyamatbanMunka;
class QGroupBox;
class QRadioButton;

class TTermekTomegesAblak : public TAlapAblak {
    Q_OBJECT
public:
    // szurtLista: the register shows its filtered-list mark, so the scope starts on its list.
    TTermekTomegesAblak(QSqlDatabase db, bool szurtLista, QWidget* parent = nullptr);

    // Whether a run is in progress (the window cannot be closed then).
    bool Fut() const { return m_fut; }

    QRadioButton* RB1 = nullptr; // "Összes tétel"
    QRadioButton* RB2 = nullptr; // "Csak a jelenleg beszűrt listában"

public slots:
    void done(int eredmeny) override;

protected:
    // The scope box with RB1 and RB2.
    QGroupBox* HataskorKeszites();
    // On showing: RB2 for a filtered register, else RB1.
    void HataskorBeallitas();
    // Runs the work under the progress window with the window disabled.
    void Futtatas(const std::function<void(FolyamatbanMunka&)>& munka);

    QSqlDatabase m_db;

private:
    bool m_szurtLista = false;
    bool m_fut = false;
};
