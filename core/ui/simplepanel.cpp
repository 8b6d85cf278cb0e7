/*
 * Asks for the choices made when a document is closed: print, e-mail and one extra option. The
 * caller sets PanelTipus and the input fields before showing the dialog, since showEvent builds
 * m_panel from them and fills the controls. Clicks then show or hide the extra box, and OK stores
 * the choices before the dialog closes.
 */
#include "core/ui/simplepanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/ablakmemoria.h"
#include "core/ui/sugo.h"

TSimplePanelForm::TSimplePanelForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("SimplePanelForm"));
    auto* fo = new QVBoxLayout(Tartalom());
    BizonylatZarPanelWidget = new QWidget(Tartalom());
    BizonylatZarPanelWidget->setObjectName(BizonylatZarPanel);
    fo->addWidget(BizonylatZarPanelWidget);
    auto* l = new QVBoxLayout(BizonylatZarPanelWidget);
    Label1 = new QLabel(BizonylatZarPanelWidget);
    QFont vastag = Label1->font();
    vastag.setBold(true);
    Label1->setFont(vastag);
    Label2 = new QLabel(BizonylatZarPanelWidget);
    CBNyomtatasKell = new QCheckBox(BizonylatZarPanelWidget);
    CBEmailKell = new QCheckBox(BizonylatZarPanelWidget);
    CBKieg1 = new QCheckBox(BizonylatZarPanelWidget);
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addSpacing(6);
    l->addWidget(CBNyomtatasKell);
    l->addWidget(CBEmailKell);
    l->addWidget(CBKieg1);
    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
    // clicked comes from the user and not from setChecked, so filling the boxes in showEvent does
    // not trigger this; it calls SetCBKieg1Visible itself once all values are in.
    connect(CBNyomtatasKell, &QCheckBox::clicked, this, &TSimplePanelForm::SetCBKieg1Visible);
    connect(CBEmailKell, &QCheckBox::clicked, this, &TSimplePanelForm::SetCBKieg1Visible);
}

void TSimplePanelForm::showEvent(QShowEvent* e)
{
    if (SugoGomb)
        SugoGomb->hide();
    BizonylatZarPanelWidget->setVisible(PanelTipus == BizonylatZarPanel);
    CBKieg1->hide();
    CBKieg1->setToolTip(QString());
    if (PanelTipus == BizonylatZarPanel) {
        m_panel = BizonylatZarasPanelOsszeallitasa(HivoForm, Parameterek, Jog, Beallitas);
        Fejlec(m_panel.Cim, m_panel.FejlecKep);
        Label1->setText(m_panel.Label1);
        Label2->setText(m_panel.Label2);
        CBNyomtatasKell->setText(m_panel.NyomtatasFelirat);
        CBNyomtatasKell->setVisible(m_panel.NyomtatasLathato);
        CBNyomtatasKell->setChecked(m_panel.NyomtatasBepipalva);
        CBEmailKell->setText(m_panel.EmailFelirat);
        CBEmailKell->setChecked(m_panel.EmailBepipalva);
        CBKieg1->setText(m_panel.Kieg1Felirat);
        CBKieg1->setToolTip(m_panel.Kieg1Tipp);
        CBKieg1->setChecked(m_panel.Kieg1Bepipalva);
        SetCBKieg1Visible();
    }
    // The size depends on the texts and on which boxes are visible, so it is fitted after these
    // are set and before the window is centred.
    adjustSize();
    TAlapAblak::showEvent(e);
    AblakKozepre(this, parentWidget());
    if (RendbenGomb())
        RendbenGomb()->setFocus();
}

void TSimplePanelForm::SetCBKieg1Visible()
{
    // isVisibleTo asks whether the box would show along with the form, whether or not the form is
    // on screen. A ticked but hidden print box thus counts as not ticked.
    CBKieg1->setVisible(Kieg1Lathato(m_panel, CBNyomtatasKell->isVisibleTo(this) && CBNyomtatasKell->isChecked(),
                                     CBEmailKell->isChecked()));
}

// Three answers: empty when the option was not offered, otherwise "1" or "0". It still works after
// the dialog has closed, because it does not depend on the form being visible.
QString TSimplePanelForm::Kieg1Ertek() const
{
    if (!CBKieg1->isVisibleTo(this))
        return QString();
    return CBKieg1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void TSimplePanelForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QString());
}

void TSimplePanelForm::RendbenKattintas()
{
    if (RendbenGomb())
        RendbenGomb()->setFocus();
    // The extra option is not passed on here; Kieg1Ertek reports it.
    if (PanelTipus == BizonylatZarPanel)
        BizonylatZarasValasztasMentese(m_panel, CBNyomtatasKell->isChecked(), CBEmailKell->isChecked());
    TAlapAblak::RendbenKattintas();
}
