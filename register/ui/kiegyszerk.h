#pragma once
// "Kiegyenlítés szerkesztése": records a new settlement of one invoice or changes one; the
// load, checks and save are the logic's (register/kiegyenlites.h).
#include <QDate>
#include <QSqlDatabase>

#include "core/ui/ablakkeret.h"
#include "register/kiegyenlites.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TArMezo;

class TKiegyenlitszerkForm : public TAlapAblak {
    Q_OBJECT
public:
    // alap: ModositandoId (0 = new), ZododoTipus, ZododoId, Tizedes, Devizanem.
    TKiegyenlitszerkForm(QSqlDatabase db, const KiegyenlitesSzerkAdat& alap, QWidget* parent = nullptr);

    // The id of the row the last successful save wrote; 0 before.
    int MentettId() const { return m_mentettId; }
    // Today as the checks see it.
    void SetMa(const QDate& ma) { m_ma = ma; }

    // The settlement as the fields hold it.
    KiegyenlitesSzerkAdat Adatok() const;

    QLabel* CimLabel = nullptr;
    QDateEdit* DBEditDatum = nullptr;
    TArMezo* EditOsszeg = nullptr;
    QLineEdit* DBEditMegjegyzes = nullptr;
    QCheckBox* CBHazipenztar = nullptr;
    QLabel* KerekitesLabel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void Adatokbetoltese();
    void KerekitesLabelFrissites();

    QSqlDatabase m_db;
    KiegyenlitesSzerkAdat m_adat;
    QDate m_ma = QDate::currentDate();
    int m_mentettId = 0;
    bool m_betoltve = false;
};
