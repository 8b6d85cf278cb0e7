/*
 * Builds and runs the editor window of one number pad. The caller sets BizonylatTipus and, to edit
 * an existing pad, ModositandoId before showing it; the first show loads the offer modes and the
 * pad into m_adat and the fields. From then on the combo decides whether the tickable offer list
 * or the default box is visible. OK copies the fields into m_adat and has them checked, and only a
 * passed check leads to the save, which leaves the id in MentettId and closes the window.
 */
#include "shell/ui/bizonylattombszerk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "core/bizonylatszam.h"
#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

namespace {

constexpr int kIdSzerep = Qt::UserRole;
constexpr int kAjanlasKesleltetes = 250; // ms

QLabel* Megjegyzes(const QString& szoveg, QWidget* szulo)
{
    auto* l = new QLabel(szoveg, szulo);
    l->setEnabled(false);
    return l;
}

} // namespace

TBizonylattombSzerkForm::TBizonylattombSzerkForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("BizonylattombSzerkForm"));
    Fejlec(QStringLiteral("Új számlatömb rögzítése"), QStringLiteral("BigCegek"));
    QWidget* t = Tartalom();
    auto* fo = new QVBoxLayout(t);
    auto* g = new QGridLayout;
    fo->addLayout(g);

    Elotag = new QLineEdit(t);
    Elotag->setObjectName(QStringLiteral("Elotag"));
    Elotag->setMaxLength(2);
    Elotag->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,2}")), Elotag));
    NyitoSorszam = new QLineEdit(t);
    NyitoSorszam->setObjectName(QStringLiteral("NyitoSorszam"));
    NyitoSorszam->setMaxLength(4);
    // The pattern accepts empty text, which matters further down: QLineEdit emits editingFinished
    // only for input its validator accepts, so a blank field still reaches the handler that turns
    // it into 1.
    NyitoSorszam->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), NyitoSorszam));
    Megjegyzes = new QLineEdit(t);
    Megjegyzes->setObjectName(QStringLiteral("Megjegyzes"));
    Megjegyzes->setMaxLength(50);
    for (QLineEdit* e : {Elotag, NyitoSorszam})
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);

    g->addWidget(new QLabel(QStringLiteral("Bizonylatszám előtag:"), t), 0, 0);
    g->addWidget(Elotag, 0, 1);
    // The leading :: is needed: inside the class the name Megjegyzes means the line edit, which
    // hides the helper function.
    g->addWidget(::Megjegyzes(QStringLiteral("(max. 2 karakter)"), t), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Bizonylatszám kezdő sorszáma:"), t), 1, 0);
    g->addWidget(NyitoSorszam, 1, 1);
    g->addWidget(::Megjegyzes(QStringLiteral("(állítható 1-9999-ig)"), t), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Megjegyzés:"), t), 2, 0);
    g->addWidget(Megjegyzes, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Automatikus felajánlás:"), t), 3, 0);
    FelajanlCombo = new QComboBox(t);
    FelajanlCombo->setObjectName(QStringLiteral("FelajanlCombo"));
    g->addWidget(FelajanlCombo, 3, 1, 1, 2);
    g->setColumnStretch(2, 1);

    Alapertelmezett = new QCheckBox(QStringLiteral("Alapértelmezett felajánlásnak kijelöl"), t);
    Alapertelmezett->setObjectName(QStringLiteral("Alapertelmezett"));
    fo->addWidget(Alapertelmezett);

    AjanlasCsoport = new QGroupBox(t);
    AjanlasCsoport->setObjectName(QStringLiteral("AjanlasCsoport"));
    auto* cs = new QGridLayout(AjanlasCsoport);
    AjanlasLista = new QListWidget(AjanlasCsoport);
    AjanlasLista->setObjectName(QStringLiteral("AjanlasLista"));
    cs->addWidget(AjanlasLista, 0, 0, 1, 3);
    auto* mind = new QPushButton(QStringLiteral("Mind kijelöl"), AjanlasCsoport);
    mind->setObjectName(QStringLiteral("MindGomb"));
    auto* inverz = new QPushButton(QStringLiteral("Inverz"), AjanlasCsoport);
    inverz->setObjectName(QStringLiteral("InverzGomb"));
    inverz->setToolTip(QStringLiteral("Fordított kijelölés"));
    cs->addWidget(mind, 1, 0);
    cs->addWidget(inverz, 1, 1);
    cs->setColumnStretch(2, 1);
    fo->addWidget(AjanlasCsoport);
    AjanlasCsoport->hide();
    fo->addStretch();

    RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseGombHozzaadasa(QStringLiteral("Mégse"));

    // A choice of the user shows its list after a short pause (the combo's list closes first).
    m_ajanlasIdozito = new QTimer(this);
    // Single shot, so one choice loads the list once. A further choice restarts the wait, so a
    // quick walk through the combo queries only for the last entry.
    m_ajanlasIdozito->setSingleShot(true);
    m_ajanlasIdozito->setInterval(kAjanlasKesleltetes);
    connect(m_ajanlasIdozito, &QTimer::timeout, this, [this] { AjanlasMegjelenitese(); });
    connect(FelajanlCombo, &QComboBox::currentIndexChanged, this, [this] { FelajanlComboChange(); });
    connect(mind, &QPushButton::clicked, this, [this] { Mind1Click(); });
    connect(inverz, &QPushButton::clicked, this, [this] { Inverz1Click(); });
    connect(NyitoSorszam, &QLineEdit::editingFinished, this, [this] {
        // Empty or 0 becomes 1 when the field is left.
        const std::optional<int> n = NyitoSorszamSzovegbol(NyitoSorszam->text());
        if (n && *n == 1)
            NyitoSorszam->setText(QStringLiteral("1"));
    });
}

// A show event comes again when the window is shown again or restored. m_mutatva lets only the
// first one run FormShow; a second run would overwrite what the user has typed.
void TBizonylattombSzerkForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!m_mutatva) {
        m_mutatva = true;
        FormShow();
    }
}

void TBizonylattombSzerkForm::FormShow()
{
    QSqlDatabase db = DataModule1().MainConnection();
    const bool szamla = BizonylatTipus == SzamlaTombTipus;
    // While this is set, FelajanlComboChange returns at once. Without it clear, addItem and
    // setCurrentIndex would set off the offer handling before m_adat is loaded. Every way out of
    // the filling must lower it, the early return included.
    m_epites = true;
    m_modok = FelajanlasModok(db, BizonylatTipus);
    FelajanlCombo->clear();
    // Combo entries and m_modok keep the same order, so a combo index also finds its mode in
    // AjanlasMegjelenitese.
    for (const TFelajanlasMod& m : std::as_const(m_modok))
        FelajanlCombo->addItem(m.Felirat, m.Kod);
    FelajanlCombo->setCurrentIndex(0);
    AjanlasCsoport->hide();
    Alapertelmezett->show();

    if (ModositandoId != 0) {
        const QString cim = szamla ? QStringLiteral("Számlatömb módosítása")
                                   : QStringLiteral("Szállítólevéltömb módosítása");
        Fejlec(cim, FejlecKepNev());
        const std::optional<TBizonylattombAdat> a = BizonylattombBetoltese(db, ModositandoId);
        if (!a) {
            m_epites = false;
            FigyelmeztetoUzenet(QStringLiteral("Ezt a bizonylattömböt egy másik felhasználó törölte a rendszerből!"));
            // Closing waits for the event loop, as this runs inside showEvent, while the window is
            // still opening.
            QTimer::singleShot(0, this, [this] { reject(); });
            return;
        }
        m_adat = *a;
        // Kept apart from m_adat.Elotag, which EllenorzesOK overwrites with the typed text: the
        // check is given both, the prefix as loaded and as entered.
        m_betoltottElotag = a->Elotag;
        const int i = FelajanlCombo->findData(a->FelajanlasTipus);
        // An empty stored code, or one that is not among the modes, selects entry 0, the one
        // without a list.
        FelajanlCombo->setCurrentIndex(a->FelajanlasTipus.isEmpty() || i < 0 ? 0 : i);
        Alapertelmezett->setChecked(a->Alapertelmezett);
    } else {
        Fejlec(szamla ? QStringLiteral("Új számlatömb rögzítése") : QStringLiteral("Új szállítólevéltömb rögzítése"),
               FejlecKepNev());
        m_adat = TBizonylattombAdat();
        m_adat.Tipus = BizonylatTipus;
        m_betoltottElotag.clear();
    }
    Elotag->setText(m_adat.Elotag);
    NyitoSorszam->setText(QString::number(m_adat.NyitoSorszam));
    Megjegyzes->setText(m_adat.Megjegyzes);
    m_epites = false;
    // The stored offer list, once; a later change of the combo starts with none ticked.
    if (FelajanlCombo->currentIndex() > 0)
        AjanlasTorzsBetoltese(true);
    // With m_megjelenites set the change handler shows the list directly and without loading it.
    // The ticks just loaded from FelajanlasIdk survive; the normal path would wait 250 ms and then
    // reload with no stored ids.
    m_megjelenites = true;
    FelajanlComboChange();
    m_megjelenites = false;
    Elotag->setFocus();
}

QString TBizonylattombSzerkForm::ValasztottKod() const
{
    return FelajanlCombo->currentData().toString();
}

void TBizonylattombSzerkForm::FelajanlComboChange()
{
    if (m_epites)
        return;
    // A wait started by an earlier choice must not bring up a list after the user has gone back to
    // entry 0.
    m_ajanlasIdozito->stop();
    if (FelajanlCombo->currentIndex() <= 0) {
        AjanlasLista->clear();
        AjanlasCsoport->hide();
        Alapertelmezett->show();
        MagassagIgazitas();
    } else if (m_megjelenites) {
        AjanlasMegjelenitese();
    } else {
        m_ajanlasIdozito->start();
    }
}

void TBizonylattombSzerkForm::AjanlasMegjelenitese()
{
    const int i = FelajanlCombo->currentIndex();
    if (i <= 0)
        return;
    if (!m_megjelenites)
        AjanlasTorzsBetoltese(false);
    AjanlasCsoport->setTitle(m_modok.value(i).Csoport);
    AjanlasCsoport->show();
    Alapertelmezett->hide();
    MagassagIgazitas();
}

void TBizonylattombSzerkForm::MagassagIgazitas()
{
    // At once, not at the next layout pass: the window ends under the default box or the group.
    layout()->invalidate();
    layout()->activate();
}

bool TBizonylattombSzerkForm::AjanlasFuggoben() const
{
    return m_ajanlasIdozito->isActive();
}

// Refills the list for the combo's current mode. With taroltIdk the ids stored in m_adat decide
// the ticks; otherwise an empty id list is passed on. m_adat itself is not changed.
void TBizonylattombSzerkForm::AjanlasTorzsBetoltese(bool taroltIdk)
{
    const QString idk = taroltIdk ? m_adat.FelajanlasIdk : QString();
    AjanlasLista->clear();
    for (const TAjanlasElem& e : ::AjanlasTorzsBetoltese(DataModule1().MainConnection(), ValasztottKod(), idk)) {
        auto* sor = new QListWidgetItem(e.Nev, AjanlasLista);
        sor->setData(kIdSzerep, e.Id);
        sor->setFlags(sor->flags() | Qt::ItemIsUserCheckable);
        sor->setCheckState(e.Kijelolt ? Qt::Checked : Qt::Unchecked);
    }
}

void TBizonylattombSzerkForm::Mind1Click()
{
    for (int i = 0; i < AjanlasLista->count(); ++i)
        AjanlasLista->item(i)->setCheckState(Qt::Checked);
}

void TBizonylattombSzerkForm::Inverz1Click()
{
    for (int i = 0; i < AjanlasLista->count(); ++i) {
        QListWidgetItem* s = AjanlasLista->item(i);
        s->setCheckState(s->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

QList<TAjanlasElem> TBizonylattombSzerkForm::Lista() const
{
    QList<TAjanlasElem> l;
    // isHidden tells whether the group itself was hidden, not whether it is on screen, so the list
    // still counts while the window is not shown. A hidden group gives an empty list.
    if (AjanlasCsoport->isHidden())
        return l;
    for (int i = 0; i < AjanlasLista->count(); ++i) {
        const QListWidgetItem* s = AjanlasLista->item(i);
        l.append({s->data(kIdSzerep).toInt(), s->text(), s->checkState() == Qt::Checked});
    }
    return l;
}

bool TBizonylattombSzerkForm::EllenorzesOK()
{
    m_adat.Elotag = Elotag->text();
    m_adat.Megjegyzes = Megjegyzes->text();
    m_adat.FelajanlasTipus = ValasztottKod();
    m_adat.Alapertelmezett = Alapertelmezett->isChecked();
    bool igen = false;
    // The first round passes igen as false. If the check answers with a question and the user says
    // yes, igen becomes true and the same data is checked again with the answer known. No is the
    // default answer and ends with false.
    for (;;) {
        const TBizonylattombEllenorzes e = BizonylattombEllenorzes(
            DataModule1().MainConnection(), m_adat, NyitoSorszam->text(), m_betoltottElotag, Lista(), igen);
        // m_adat is written back before the result is looked at, so these two fields follow it
        // even when the check fails. The serial goes in as text and is written back only when
        // valid, so a bad entry stays as typed.
        Elotag->setText(m_adat.Elotag);
        Megjegyzes->setText(m_adat.Megjegyzes);
        if (e.Ervenyes()) {
            NyitoSorszam->setText(QString::number(m_adat.NyitoSorszam));
            return true;
        }
        if (e.Eredmeny == TBizonylattombEllenorzes::Fajta::Kerdes) {
            if (!IgenNemKerdes(QStringLiteral("Figyelmeztetés"), e.Szovegek.value(0), AlapValasz::Nem))
                return false;
            igen = true;
            continue;
        }
        QWidget* hely = e.Hely == BizonylattombHibaHely::Elotag         ? static_cast<QWidget*>(Elotag)
                        : e.Hely == BizonylattombHibaHely::NyitoSorszam ? static_cast<QWidget*>(NyitoSorszam)
                                                                        : static_cast<QWidget*>(AjanlasLista);
        for (const QString& s : e.Szovegek) {
            hely->setFocus();
            FigyelmeztetoUzenet(s);
        }
        return false;
    }
}

bool TBizonylattombSzerkForm::Adatmentes()
{
    // The save works on a copy. After a database error, a deleted pad or a changed one, m_adat and
    // MentettId keep their values and the window stays open; success takes over the copy with its
    // id.
    TBizonylattombAdat a = m_adat;
    BizonylattombMentesEredmeny eredmeny;
    try {
        eredmeny = BizonylattombMentese(DataModule1().MainConnection(), a, Lista());
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(BizonylattombMentesHibaUzenet);
        return false;
    }
    if (eredmeny == BizonylattombMentesEredmeny::Torolve) {
        FigyelmeztetoUzenet(BizonylattombToroltMenteskor);
        return false;
    }
    if (eredmeny == BizonylattombMentesEredmeny::Modositva) {
        FigyelmeztetoUzenet(BizonylattombModositottMenteskor);
        return false;
    }
    m_adat = a;
    MentettId = a.Id;
    return true;
}

void TBizonylattombSzerkForm::RendbenKattintas()
{
    // Moving the focus to the button makes the serial field finish its editing, so its handler has
    // run before the check reads the text.
    if (RendbenGomb())
        RendbenGomb()->setFocus();
    // The order matters: Adatmentes saves the m_adat that EllenorzesOK has just filled.
    if (EllenorzesOK() && Adatmentes())
        accept();
}

void TBizonylattombSzerkForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("bizonylattomb_rogzites.htm"));
}
