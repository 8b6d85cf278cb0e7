#pragma once
// "Árfolyam megadása": asked when a document's currency changes. It proposes the stored rates
// for the document's rate date, lets the user correct them or record a new rate, and answers
// the factor old -> new. Cancel answers nothing: the caller changes no amount.
#include <QDate>
#include <QSqlDatabase>
#include <functional>
#include <optional>

#include "core/arfolyammegad.h"
#include "core/ui/ablakkeret.h"

class QLabel;
class QLineEdit;
class QToolButton;

// Records a new rate of the currency for the day, starting from the value typed in; the rate
// saved, or nothing when the user gave up. The master-data record dialog fills it.
using UjArfolyamRogzito
    = std::function<std::optional<Decimal>(const QString& deviza, const QDate& datum, const Decimal& ertek, QWidget*)>;

class TArfolyammegadForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TArfolyammegadForm(QSqlDatabase db, QWidget* parent = nullptr);

    QString RegiDevizanem;
    QString UjDevizanem;
    QString ArfolyamSzabaly;
    QDate ArfolyamDatum;

    // The answer after OK; nothing before it and after Cancel.
    std::optional<ArfolyamEredmeny> Arfolyam() const { return m_eredmeny; }

    // Without a recorder the "Árfolyam rögzítése" buttons stay disabled.
    UjArfolyamRogzito ArfolyamRogzito;
    // The right "ARFOLYAM_UJ", asked with its message; tests replace it.
    std::function<bool()> UjArfolyamJog;
    std::function<QDate()> Ma;

    QLabel* LabelArfolyam1 = nullptr;
    QLineEdit* EditArfolyam1 = nullptr;
    QToolButton* UjArfolyamBtn1 = nullptr;
    QLabel* LabelArfolyam2 = nullptr;
    QLineEdit* EditArfolyam2 = nullptr;
    QToolButton* UjArfolyamBtn2 = nullptr;
    QLabel* Szoveg = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void ArfolyamRogzitesMeghivasa(QLineEdit* edit, const QString& deviza);
    static Decimal Ertek(const QLineEdit* edit);
    static void Kiiras(QLineEdit* edit, const Decimal& ertek);

    QSqlDatabase m_db;
    ArfolyamKerdes m_kerdes;
    std::optional<ArfolyamEredmeny> m_eredmeny;
};

// Asks for the factor of a currency change; nothing when the user cancelled.
std::optional<ArfolyamEredmeny> ArfolyamMegadas(QSqlDatabase db, const QString& regiDeviza, const QString& ujDeviza,
                                                const QString& szabaly, const QDate& datum, QWidget* szulo,
                                                const UjArfolyamRogzito& rogzito = {});

// The message when OK is pressed without a rate above 0.
inline const QString NullaArfolyamUzenet = QStringLiteral("Kérem, adjon meg 0-nál nagyobb árfolyamot!");
