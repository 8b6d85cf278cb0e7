/*
 * Shows the payable, takes the amount received and refreshes the change while the cashier types.
 * The window does no arithmetic: showEvent builds a TVisszajaroSzamitas from the public fields,
 * AtvettChange passes it the typed text and writes back the result, and OK asks it whether the
 * amount is enough. The fields must therefore be set before the window is shown, as
 * VisszajaroMegjelenitese does.
 */
#include "invoice/ui/visszajaro.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/szamrutinok.h"
#include "core/ui/sugo.h"

namespace {

constexpr int kMezoHossz = 14;

QLineEdit* OsszegMezo(QWidget* szulo, bool csakOlvashato)
{
    auto* e = new QLineEdit(szulo);
    e->setMaxLength(kMezoHossz);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(csakOlvashato);
    // Neither Tab nor a click stops at a read-only field, so the keyboard stays with the amount
    // received.
    if (csakOlvashato)
        e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(kMezoHossz + 4, u'0')));
    return e;
}

} // namespace

TVisszajaroForm::TVisszajaroForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("VisszajaroForm"));
    Fejlec(QStringLiteral("Visszajáró számítása"), QStringLiteral("BigAtarazas"));
    auto* g = new QFormLayout(Tartalom());
    FizetendoFelirat = new QLabel(QStringLiteral("Fizetendő végösszeg:"), Tartalom());
    Fizetendo = OsszegMezo(Tartalom(), true);
    AtvettFelirat = new QLabel(QStringLiteral("Átvett összeg:"), Tartalom());
    Atvett = OsszegMezo(Tartalom(), false);
    // Digits, blanks between the thousands and a decimal part: no sign gets in.
    Atvett->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 \u00a0]{0,14}([,.][0-9]{0,6})?")), this));
    VisszajaroFelirat = new QLabel(QStringLiteral("Visszajáró:"), Tartalom());
    Visszajaro = OsszegMezo(Tartalom(), true);
    g->addRow(FizetendoFelirat, Fizetendo);
    g->addRow(AtvettFelirat, Atvett);
    g->addRow(VisszajaroFelirat, Visszajaro);
    RendbenGombHozzaadasa();
    MegseGombHozzaadasa(QStringLiteral("Bezárás"));
    connect(Atvett, &QLineEdit::textChanged, this, &TVisszajaroForm::AtvettChange);
}

void TVisszajaroForm::showEvent(QShowEvent* e)
{
    // Built anew at each showing from the current fields. It has to exist before the text is set
    // below, because textChanged leads to AtvettChange.
    m_szamitas.emplace(Devizanem, TizedesVeg, FizetendoOsszeg);
    Fizetendo->setText(m_szamitas->Szoveg(FizetendoOsszeg));
    Atvett->setText(SzamFormazas(m_szamitas->Tizedes, Decimal()));
    // Needed besides the signal: Qt sends no textChanged when the text stays the same, for example
    // a "0" left from an earlier showing.
    AtvettChange();
    TAlapAblak::showEvent(e);
    // The long title would squeeze the help button's caption (its picture comes with the colours).
    SugoGomb->setMinimumWidth(SugoGomb->sizeHint().width());
    Atvett->setFocus();
    // Selected, so the first digit typed replaces the 0.
    Atvett->selectAll();
}

void TVisszajaroForm::AtvettChange()
{
    if (!m_szamitas)
        return;
    m_szamitas->AtvettBeallitas(Atvett->text());
    Visszajaro->setText(m_szamitas->Szoveg(m_szamitas->Visszajaro()));
}

void TVisszajaroForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("visszajaro.htm"));
}

void TVisszajaroForm::RendbenKattintas()
{
    AtvettChange();
    // Rendben() shows the warning itself. The base handler, which closes the window, is reached
    // only when the amount is enough.
    if (!m_szamitas || !m_szamitas->Rendben()) {
        Atvett->setFocus();
        Atvett->selectAll();
        return;
    }
    TAlapAblak::RendbenKattintas();
}

void VisszajaroMegjelenitese(const QString& devizanem, const Decimal& fizetendo, int tizedesVeg, QWidget* szulo)
{
    TVisszajaroForm f(szulo);
    f.Devizanem = devizanem;
    f.TizedesVeg = tizedesVeg;
    f.FizetendoOsszeg = fizetendo;
    f.exec();
}
