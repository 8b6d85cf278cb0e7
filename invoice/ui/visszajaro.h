#pragma once
// "Visszajáró számítása": after a cash invoice was saved the cashier types the amount
// received and sees the change due.
#include <QString>
#include <optional>

#include "core/decimal.h"
#include "core/ui/ablakkeret.h"
#include "invoice/visszajaro.h"

class QLabel;
class QLineEdit;

class TVisszajaroForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TVisszajaroForm(QWidget* parent = nullptr);

    // Set by the opener before showing the window.
    QString Devizanem;
    int TizedesVeg = 0;
    Decimal FizetendoOsszeg;

    QLabel* FizetendoFelirat = nullptr;
    QLineEdit* Fizetendo = nullptr;
    QLabel* AtvettFelirat = nullptr;
    QLineEdit* Atvett = nullptr;
    QLabel* VisszajaroFelirat = nullptr;
    QLineEdit* Visszajaro = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void AtvettChange();

    std::optional<TVisszajaroSzamitas> m_szamitas;
};

// Shows the calculator for the saved invoice's payable, modally; its result does not matter.
void VisszajaroMegjelenitese(const QString& devizanem, const Decimal& fizetendo, int tizedesVeg,
                             QWidget* szulo = nullptr);
