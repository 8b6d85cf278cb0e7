#pragma once
// "Kiegyenlítés kezelése": the settlements of one invoice (outgoing "K" or incoming "B"), its
// payable and settled sums and what is still open; new, change and delete through the
// settlement editor.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <functional>
#include <optional>

#include "core/ui/ablakkeret.h"
#include "register/kiegyenlites.h"

class QLabel;
class QTableWidget;
class TKiegyenlitszerkForm;

class TKiegyenlitForm : public TAlapAblak {
    Q_OBJECT
public:
    TKiegyenlitForm(QSqlDatabase db, const QString& zododoTipus, int zododoId, QWidget* parent = nullptr);

    // Set when a settlement was added, changed or deleted: the opener refreshes its list.
    bool Valtozott() const { return m_valtozott; }
    int Tizedes() const { return m_tizedes; }
    const std::optional<KiegyenlitesFej>& Fej() const { return m_fej; }
    int AktualisId() const; // 0 without rows

    // Whether the current user holds the right; silent asks without a message. Replaceable
    // for tests.
    std::function<bool(const QString& kod, bool csendes)> Jogosultsag;
    // Shows the editor modally and answers its result (exec() unless replaced).
    std::function<int(TKiegyenlitszerkForm& szerk)> SzerkesztoFuttatas;
    // Today for the editor.
    QDate Ma = QDate::currentDate();

    void GenerateQuery();
    void Frissites();
    void UjAction();
    void ModositAction();
    void TorolAction();

    QLabel* SzamlaszamLabel = nullptr;
    QLabel* PartnerLabel = nullptr;
    QLabel* FizetendoLabel = nullptr;
    QLabel* KifizetveLabel = nullptr;
    QLabel* EgyenlegFelirat = nullptr;
    QLabel* EgyenlegLabel = nullptr;
    QTableWidget* Racs = nullptr;
    TAlakosGomb* UjGomb = nullptr;
    TAlakosGomb* ModositGomb = nullptr;
    TAlakosGomb* TorolGomb = nullptr;
    TAlakosGomb* FrissitGomb = nullptr;
    TAlakosGomb* ExcelGomb = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void KiegyenlitszerkFormMeghivasa(int id);

    QSqlDatabase m_db;
    QString m_tipus;
    int m_zododoId = 0;
    std::optional<KiegyenlitesFej> m_fej;
    QList<KiegyenlitesSor> m_sorok;
    int m_tizedes = 0;
    int m_pozicioId = 0;
    bool m_valtozott = false;
    bool m_elsoMegjelenes = true;
};

// Opens the settlements of the invoice (kind "K" or "B") modally over the parent; true when a
// settlement was added, changed or deleted. The caller checks KIEGY_BELEPES first and opens
// nothing over an empty list.
bool KiegyenlitesekMegnyitasa(QSqlDatabase db, const QString& zododoTipus, int zododoId, QWidget* parent = nullptr);
