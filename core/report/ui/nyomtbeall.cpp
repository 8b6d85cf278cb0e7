/*
 * Implements the print settings window and the digit-only stepper field it uses. The form's
 * constructor builds and connects the widgets, then Betoltes fills them from the stored
 * NyomtBeallMezok; Mezok reads them back. Values stay text throughout, so a field may be empty or
 * out of range until it is corrected on leaving or judged by NyomtBeallJovahagyasa when OK is
 * pressed. A margin change by the user resets the page choice to all pages, while filling the
 * fields from code does not.
 */
#include "core/report/ui/nyomtbeall.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>

#include "core/report/ui/nyomtatocel.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

TLeptetoMezo::TLeptetoMezo(int jegyek, int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), m_min(minimum), m_max(maximum)
{
    lineEdit()->setMaxLength(jegyek);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetrics fm(font());
    // Room for one digit more than the field takes, and for at least three: two digits reserve
    // three zeros, four digits reserve five.
    setMinimumWidth(fm.horizontalAdvance(QString(std::max(jegyek, 2) + 1, u'0')) + 36);
    // textEdited comes only from the user's typing. SetSzoveg therefore raises no Valtozas, and
    // stepBy has to emit it itself.
    connect(lineEdit(), &QLineEdit::textEdited, this, &TLeptetoMezo::Valtozas);
}

QString TLeptetoMezo::Szoveg() const
{
    return lineEdit()->text();
}

void TLeptetoMezo::SetSzoveg(const QString& szoveg)
{
    lineEdit()->setText(szoveg);
}

void TLeptetoMezo::stepBy(int lepes)
{
    bool ok = false;
    const int most = Szoveg().toInt(&ok);
    // From an empty field a step up starts one below the minimum, so with a minimum of 1 it gives
    // 1, and a step of ten gives 10. A step down lands on the minimum. A typed 60 with a maximum
    // of 50 goes to 50 in either direction.
    const int uj = std::clamp((ok ? most : m_min - (lepes > 0 ? 1 : 0)) + lepes, m_min, m_max);
    // At a limit nothing changes, so no Valtozas is sent; for a margin that would needlessly reset
    // the page choice.
    if (ok && uj == most)
        return;
    SetSzoveg(QString::number(uj));
    lineEdit()->selectAll();
    emit Valtozas();
}

// Only characters and length are checked here. An empty text or a number outside the limits is
// accepted while typing, as the editingFinished handlers deal with it.
QValidator::State TLeptetoMezo::validate(QString& szoveg, int&) const
{
    for (const QChar c : szoveg) {
        // isDigit also accepts digits of other scripts, hence the ASCII limit.
        if (!c.isDigit() || c.unicode() > 0x7f)
            return QValidator::Invalid;
    }
    return szoveg.size() <= lineEdit()->maxLength() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TLeptetoMezo::stepEnabled() const
{
    if (!isEnabled() || isReadOnly())
        return StepNone;
    bool ok = false;
    const int most = Szoveg().toInt(&ok);
    // An empty field can be stepped both ways, since stepBy then picks a starting value.
    if (!ok)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    if (most < m_max)
        e |= StepUpEnabled;
    if (most > m_min)
        e |= StepDownEnabled;
    return e;
}

namespace {

// These texts are both the items of the duplex list and what Mezok compares with, so the two
// places have to share them.
const QString kLetiltva = QStringLiteral("Letiltva");
const QString kEngedelyezve = QStringLiteral("Engedélyezve");

QStringList Nyomtatok()
{
    // A list function set in TelepitettNyomtatok takes precedence over the system's printers;
    // Talcak does the same with NyomtatoTalcai.
    return TelepitettNyomtatok ? TelepitettNyomtatok() : RendszerNyomtatok();
}

QStringList Talcak(const QString& nyomtato)
{
    const QString rendszerNev = NyomtatoNevForditas(nyomtato);
    return NyomtatoTalcai ? NyomtatoTalcai(rendszerNev) : RendszerTalcak(rendszerNev);
}

void Kivalasztas(QComboBox* c, const QString& szoveg)
{
    // findText gives -1 for a text not in the list, and the first item is chosen then.
    c->setCurrentIndex(std::max(0, c->findText(szoveg)));
}

} // namespace

TNyomtBeallForm::TNyomtBeallForm(const NyomtBeallMezok& mezok, QWidget* parent) : TAlapAblak(parent), m_mezok(mezok)
{
    setObjectName(QStringLiteral("NyomtBeallForm"));
    Fejlec(QStringLiteral("Nyomtató beállítások"), QStringLiteral("BigNyomtat"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    int sor = 0;
    // Puts a label and its field into the next row of the grid; sor is captured by reference and
    // moves on with each call. With a third widget the two share a row with a stretch at its end,
    // so the field does not fill the column.
    const auto felirat = [&](const QString& szoveg, QWidget* mezo, QWidget* utana = nullptr) {
        auto* l = new QLabel(szoveg, Tartalom());
        l->setBuddy(mezo);
        g->addWidget(l, sor, 0);
        if (utana) {
            auto* h = new QHBoxLayout;
            h->addWidget(mezo);
            h->addWidget(utana);
            h->addStretch(1);
            g->addLayout(h, sor, 1);
        } else {
            g->addWidget(mezo, sor, 1);
        }
        ++sor;
    };

    NyomtatoCombo = new QComboBox(Tartalom());
    NyomtatoCombo->setObjectName(QStringLiteral("NyomtatoCombo"));
    NyomtatoCombo->setMinimumWidth(300);
    felirat(QStringLiteral("Nyomtató:"), NyomtatoCombo);
    TalcaCombo = new QComboBox(Tartalom());
    TalcaCombo->setObjectName(QStringLiteral("TalcaCombo"));
    felirat(QStringLiteral("Tálca:"), TalcaCombo);
    ComboDuplex = new QComboBox(Tartalom());
    ComboDuplex->setObjectName(QStringLiteral("ComboDuplex"));
    ComboDuplex->addItems({kLetiltva, kEngedelyezve});
    felirat(QStringLiteral("Duplex (kétoldalas) nyomtatás:"), ComboDuplex);
    EditPeldanyszam = new TLeptetoMezo(3, 1, 999, Tartalom());
    EditPeldanyszam->setObjectName(QStringLiteral("EditPeldanyszam"));
    // The empty widget is there only to get the row with the stretch.
    felirat(QStringLiteral("Példányszám:"), EditPeldanyszam, new QWidget(Tartalom()));
    FelsoMargo = new TLeptetoMezo(2, 1, 50, Tartalom());
    FelsoMargo->setObjectName(QStringLiteral("FelsoMargo"));
    felirat(QStringLiteral("Felső margó:"), FelsoMargo, new QLabel(QStringLiteral("mm"), Tartalom()));
    Alsomargo = new TLeptetoMezo(2, 1, 50, Tartalom());
    Alsomargo->setObjectName(QStringLiteral("Alsomargo"));
    felirat(QStringLiteral("Alsó margó:"), Alsomargo, new QLabel(QStringLiteral("mm"), Tartalom()));

    auto* oldalak = new QGroupBox(QStringLiteral("Nyomtatandó oldalak:"), Tartalom());
    auto* ol = new QGridLayout(oldalak);
    RBOsszes = new QRadioButton(QStringLiteral("Összes oldal"), oldalak);
    RBOsszes->setObjectName(QStringLiteral("RBOsszes"));
    RBAktualis = new QRadioButton(QStringLiteral("Aktuális oldal"), oldalak);
    RBAktualis->setObjectName(QStringLiteral("RBAktualis"));
    RBResz = new QRadioButton(QStringLiteral("Rész:"), oldalak);
    RBResz->setObjectName(QStringLiteral("RBResz"));
    auto* csoport = new QButtonGroup(this);
    for (QRadioButton* rb : {RBOsszes, RBAktualis, RBResz}) {
        csoport->addButton(rb);
        // clicked is not sent by setChecked, so code that switches a button calls RBOsszesClick
        // itself.
        connect(rb, &QRadioButton::clicked, this, &TNyomtBeallForm::RBOsszesClick);
    }
    EditOldaltol = new TLeptetoMezo(4, 0, 9999, oldalak);
    EditOldaltol->setObjectName(QStringLiteral("EditOldaltol"));
    EditOldalig = new TLeptetoMezo(4, 0, 9999, oldalak);
    EditOldalig->setObjectName(QStringLiteral("EditOldalig"));
    ol->addWidget(RBOsszes, 0, 0, 1, 5);
    ol->addWidget(RBAktualis, 1, 0, 1, 5);
    ol->addWidget(RBResz, 2, 0);
    ol->addWidget(EditOldaltol, 2, 1);
    ol->addWidget(new QLabel(QStringLiteral("oldaltól"), oldalak), 2, 2);
    ol->addWidget(EditOldalig, 2, 3);
    ol->addWidget(new QLabel(QStringLiteral("oldalig"), oldalak), 2, 4);
    ol->setColumnStretch(5, 1);
    g->addWidget(oldalak, sor, 0, 1, 2);

    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(g);

    // activated comes only from the user's choice. The tray chosen so far is kept if the new
    // printer has one of that name, otherwise the first is taken.
    connect(NyomtatoCombo, &QComboBox::activated, this, [this] { TalcakBetoltese(TalcaCombo->currentText()); });
    connect(EditPeldanyszam, &QAbstractSpinBox::editingFinished, this,
            [this] { EditPeldanyszam->SetSzoveg(PeldanyszamJavitas(EditPeldanyszam->Szoveg())); });
    for (TLeptetoMezo* m : {FelsoMargo, Alsomargo}) {
        connect(m, &QAbstractSpinBox::editingFinished, this, [m] { m->SetSzoveg(MargoJavitas(m->Szoveg())); });
        connect(m, &TLeptetoMezo::Valtozas, this, &TNyomtBeallForm::MargoValtozas);
    }
    for (TLeptetoMezo* m : {EditOldaltol, EditOldalig})
        connect(m, &QAbstractSpinBox::editingFinished, this, [m] { m->SetSzoveg(OldalszamJavitas(m->Szoveg())); });

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
    // Has to come after the widgets are built, since it writes into them.
    Betoltes();
}

void TNyomtBeallForm::Betoltes()
{
    NyomtatoCombo->clear();
    NyomtatoCombo->addItems(NyomtatoLista(Nyomtatok()));
    Kivalasztas(NyomtatoCombo, m_mezok.Nyomtato);
    // Must follow the choice of the printer, because the tray list is asked for the printer now
    // shown in NyomtatoCombo.
    TalcakBetoltese(m_mezok.Talca);
    ComboDuplex->setCurrentText(m_mezok.Duplex ? kEngedelyezve : kLetiltva);
    EditPeldanyszam->SetSzoveg(m_mezok.Peldanyszam);
    FelsoMargo->SetSzoveg(m_mezok.FelsoMargo);
    Alsomargo->SetSzoveg(m_mezok.AlsoMargo);

    // Lifts the ban that MargoValtozas puts on these two choices.
    RBAktualis->setEnabled(true);
    RBResz->setEnabled(true);
    // The page fields stay empty unless a range was stored.
    EditOldaltol->SetSzoveg(QString());
    EditOldalig->SetSzoveg(QString());
    switch (m_mezok.Oldalak.Valasztas) {
    case OldalValasztas::Osszes: RBOsszes->setChecked(true); break;
    case OldalValasztas::Aktualis: RBAktualis->setChecked(true); break;
    case OldalValasztas::Resz:
        RBResz->setChecked(true);
        EditOldaltol->SetSzoveg(m_mezok.Oldalak.Tol);
        EditOldalig->SetSzoveg(m_mezok.Oldalak.Ig);
        break;
    }
    RBOsszesClick();
}

void TNyomtBeallForm::TalcakBetoltese(const QString& kivalasztott)
{
    TalcaCombo->clear();
    TalcaCombo->addItems(TalcaLista(Talcak(NyomtatoCombo->currentText())));
    Kivalasztas(TalcaCombo, kivalasztott);
}

void TNyomtBeallForm::SetMargoZarolt(bool zarolt)
{
    FelsoMargo->setEnabled(!zarolt);
    Alsomargo->setEnabled(!zarolt);
}

NyomtBeallMezok TNyomtBeallForm::Mezok() const
{
    NyomtBeallMezok m;
    m.Nyomtato = NyomtatoCombo->currentText();
    m.Talca = TalcaCombo->currentText();
    m.Duplex = ComboDuplex->currentText() == kEngedelyezve;
    m.Peldanyszam = EditPeldanyszam->Szoveg();
    m.FelsoMargo = FelsoMargo->Szoveg();
    m.AlsoMargo = Alsomargo->Szoveg();
    // Neither of the two other buttons checked means all pages. The range texts below are passed
    // on whichever choice is made.
    m.Oldalak.Valasztas = RBResz->isChecked()       ? OldalValasztas::Resz
                          : RBAktualis->isChecked() ? OldalValasztas::Aktualis
                                                    : OldalValasztas::Osszes;
    m.Oldalak.Tol = EditOldaltol->Szoveg();
    m.Oldalak.Ig = EditOldalig->Szoveg();
    return m;
}

void TNyomtBeallForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; the focus should then stay where the user left it.
    if (!e->spontaneous()) {
        // Opened over the preview, the help button would keep its width from before its icon.
        SugoGomb->setMinimumWidth(SugoGomb->sizeHint().width());
        NyomtatoCombo->setFocus();
    }
}

void TNyomtBeallForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("nyomtatasielokep_beallitasok.htm"));
}

void TNyomtBeallForm::RBOsszesClick()
{
    const bool resz = RBResz->isChecked();
    EditOldaltol->setEnabled(resz);
    EditOldalig->setEnabled(resz);
}

void TNyomtBeallForm::MargoValtozas()
{
    // New margins move the page breaks: page numbers of this layout no longer hold.
    RBOsszes->setChecked(true);
    RBAktualis->setEnabled(false);
    RBResz->setEnabled(false);
    RBOsszesClick();
}

// The window closes only when the approval finds no error and its question, if there is one, is
// answered with yes; otherwise it stays open with the fields as they are.
void TNyomtBeallForm::RendbenKattintas()
{
    const NyomtBeallJovahagyas j = NyomtBeallJovahagyasa(Mezok());
    // The approved page numbers go back into the fields before a message appears, so the user sees
    // what was judged and a later Mezok returns the same values.
    EditOldaltol->SetSzoveg(j.Mezok.Oldalak.Tol);
    EditOldalig->SetSzoveg(j.Mezok.Oldalak.Ig);
    // The approval may turn the choice into all pages; the button then follows, and the range
    // fields are disabled with it.
    if (j.Mezok.Oldalak.Valasztas == OldalValasztas::Osszes && !RBOsszes->isChecked()) {
        RBOsszes->setChecked(true);
        RBOsszesClick();
    }
    if (!j.Hiba.isEmpty()) {
        FigyelmeztetoUzenet(j.Hiba);
        (j.HibasMezo == NyomtBeallJovahagyas::Mezo::Oldalig ? EditOldalig : EditOldaltol)->setFocus();
        return;
    }
    if (!j.Kerdes.isEmpty() && !IgenNemKerdes(QStringLiteral("Figyelmeztetés"), j.Kerdes))
        return;
    accept();
}
