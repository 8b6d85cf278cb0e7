/*
 * Builds the mass repricing window, turns its widgets into one settings value and runs the
 * repricing with it. Each time the window is shown it loads the remembered choices, then lets the
 * change handlers bring labels, limits and optional boxes into line with them. Pressing OK goes
 * through a fixed order: check, question, saving the choices, the run under the progress window,
 * and the closing message. A refusal, a "no" or a failed run leaves the window open; a finished
 * run passes on to the base class handler.
 */
#include "masterdata/ui/atarazas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szamrutinok.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

namespace {

// Loading and saving share these texts, accents included. Changing one loses the choice users
// already have stored under it.
const QString kSzakasz = QStringLiteral("Beállítások");
const QString kArkategoriaKulcs = QStringLiteral("Átárazás árkategória itemindex");
const QString kIranyKulcs = QStringLiteral("Átárazás iránya itemindex");
const QString kModKulcs = QStringLiteral("Átárazás módja itemindex");
const QString kArszorzoKulcs = QStringLiteral("Átárazás árszorzókkal");
const QString kNegativKulcs = QStringLiteral("Átárazásnál negatív egységárak");

// The remembered item index; one outside the list selects the first item.
void IndexBeallitas(QComboBox* c, const QString& kulcs, const QString& alap)
{
    bool ok = false;
    // A stored text that is not a number leaves ok false and also selects the first item. The
    // default stands in for a missing key, not for a bad value: a stored 7 in a two-item list
    // gives 0 even where the default is "1".
    const int i = GetRegFuggo(true, kSzakasz, kulcs, alap).toInt(&ok);
    c->setCurrentIndex(ok && i >= 0 && i < c->count() ? i : 0);
}

} // namespace

TAtarazasForm::TAtarazasForm(QSqlDatabase db, bool szurtLista, QWidget* parent)
    : TTermekTomegesAblak(db, szurtLista, parent)
{
    setObjectName(QStringLiteral("AtarazasForm"));
    Fejlec(QStringLiteral("Tömeges átárazás"), QStringLiteral("BigAtarazas"));

    auto* fo = new QVBoxLayout(Tartalom());
    fo->addWidget(HataskorKeszites());

    auto* f = new QFormLayout;
    fo->addLayout(f);
    auto combo = [this](const char* nev, const QStringList& elemek) {
        auto* c = new QComboBox(Tartalom());
        c->setObjectName(QString::fromLatin1(nev));
        c->addItems(elemek);
        return c;
    };
    // The order of the items is part of the logic: the code below reads index 1 as raise, percent
    // and gross. The first three indexes are also stored between sessions, so a reordered list
    // would give old stored numbers a new meaning.
    ArCombo = combo("ArCombo", AtarazasArkategoriak());
    IranyCombo = combo("IranyCombo", {QStringLiteral("Árcsökkentés"), QStringLiteral("Áremelés")});
    ModCombo = combo("ModCombo", {QStringLiteral("Összegben kifejezett"), QStringLiteral("Százalékban kifejezett")});
    NettoBruttoCombo = combo("NettoBruttoCombo", {QStringLiteral("Nettó"), QStringLiteral("Bruttó")});
    f->addRow(QStringLiteral("Árkategória:"), ArCombo);
    f->addRow(QStringLiteral("Átárazás iránya:"), IranyCombo);
    f->addRow(QStringLiteral("Átárazás módja:"), ModCombo);
    f->addRow(QStringLiteral("Ár típusa:"), NettoBruttoCombo);

    LabelAr = new QLabel(QStringLiteral("Árváltozás:"), Tartalom());
    LabelAr->setObjectName(QStringLiteral("LabelAr"));
    auto* ertekSor = new QHBoxLayout;
    EditErtek = new QLineEdit(Tartalom());
    EditErtek->setObjectName(QStringLiteral("EditErtek"));
    EditErtek->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits with one decimal separator: a "-" is refused by the check, not by the keyboard.
    EditErtek->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 \u00a0]*([,.][0-9]*)?")), this));
    ErtekEgyseg = new QLabel(Tartalom());
    ErtekEgyseg->setObjectName(QStringLiteral("ErtekEgyseg"));
    ertekSor->addWidget(EditErtek, 1);
    ertekSor->addWidget(ErtekEgyseg);
    f->addRow(LabelAr, ertekSor);

    RBArszorzosCalc = new QCheckBox(QStringLiteral("Többi árkategória automatikus újraszámolása"), Tartalom());
    RBArszorzosCalc->setObjectName(QStringLiteral("RBArszorzosCalc"));
    CBNegativArMehet = new QCheckBox(QStringLiteral("Negatív egységárak engedélyezése"), Tartalom());
    CBNegativArMehet->setObjectName(QStringLiteral("CBNegativArMehet"));
    fo->addWidget(RBArszorzosCalc);
    fo->addWidget(CBNegativArMehet);
    fo->addStretch();

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();

    // Connected only after the lists are filled. Adding the first item to an empty combo already
    // changes its index, and the handlers would then reach labels and boxes that do not exist yet.
    connect(ArCombo, &QComboBox::currentIndexChanged, this, [this] { ArComboChange(); });
    connect(IranyCombo, &QComboBox::currentIndexChanged, this, [this] {
        IranyComboChange();
        CBNegativArOnOff();
    });
    connect(ModCombo, &QComboBox::currentIndexChanged, this, [this] {
        ModComboChange();
        CBNegativArOnOff();
    });
}

void TAtarazasForm::showEvent(QShowEvent* e)
{
    {
        // The three combos are set in silence, since a handler run halfway would work from a mix
        // of old and new choices. The blockers end with this block, and the handlers are called by
        // hand below, because an index that did not change would send no signal anyway.
        const QSignalBlocker b1(ArCombo), b2(IranyCombo), b3(ModCombo);
        IndexBeallitas(ArCombo, kArkategoriaKulcs, QStringLiteral("0"));
        IndexBeallitas(IranyCombo, kIranyKulcs, QStringLiteral("1"));
        IndexBeallitas(ModCombo, kModKulcs, QStringLiteral("1"));
    }
    // Net or gross follows a setting in the database, not the remembered choices; any value other
    // than "0" selects gross.
    NettoBruttoCombo->setCurrentIndex(
        GetBeallitasKapcsolattal(m_db, QStringLiteral("Bruttóár használat"), QStringLiteral("0")) != u"0" ? 1 : 0);
    ArComboChange();
    IranyComboChange();
    ModComboChange();
    CBNegativArOnOff();
    // Both boxes get their stored state even while hidden, so it is there if a later choice brings
    // them into view.
    RBArszorzosCalc->setChecked(GetRegFuggo(true, kSzakasz, kArszorzoKulcs, QStringLiteral("0")) == u"1");
    CBNegativArMehet->setChecked(GetRegFuggo(true, kSzakasz, kNegativKulcs, QStringLiteral("0")) == u"1");
    HataskorBeallitas();
    TAlapAblak::showEvent(e);
    ArCombo->setFocus();
}

void TAtarazasForm::ArComboChange()
{
    // The box belongs to the first price category; choosing the second, or all categories at once,
    // hides it.
    RBArszorzosCalc->setVisible(ArszorzoDobozLathato(ArCombo->currentIndex()));
}

void TAtarazasForm::IranyComboChange()
{
    LabelAr->setText(IranyCombo->currentText() + QLatin1Char(':'));
}

void TAtarazasForm::ModComboChange()
{
    // Changing the mode also throws away the typed figure and puts a formatted zero in its place,
    // so that an amount such as 1500 is not carried over as a percentage. Percentages get two
    // decimals and five characters, enough for "99,99"; amounts get eight characters and the
    // decimals of the home currency.
    const bool szazalek = ModCombo->currentIndex() == 1;
    const int tizedes = szazalek ? 2 : Main().FoDevizaTizedesEar;
    EditErtek->setMaxLength(szazalek ? 5 : 8);
    EditErtek->setText(SzamFormazasEgyszeru(tizedes, Decimal()));
    ErtekEgyseg->setText(szazalek ? QStringLiteral("%") : Main().FoDevizaNev);
}

void TAtarazasForm::CBNegativArOnOff()
{
    // Lowering by an amount shows the box; switching that to a percentage hides it.
    CBNegativArMehet->setVisible(NegativDobozLathato(IranyCombo->currentIndex() == 1, ModCombo->currentIndex() == 1));
}

// Takes a snapshot that the run can use without touching the widgets again. Text that cannot be
// read as a price becomes zero, which the check before the run refuses.
TAtarazasBeallitas TAtarazasForm::Beallitas() const
{
    TAtarazasBeallitas b;
    b.CsakSzurtLista = RB2->isChecked();
    b.Arkategoria = ArCombo->currentIndex();
    b.Emeles = IranyCombo->currentIndex() == 1;
    b.Szazalekos = ModCombo->currentIndex() == 1;
    b.Brutto = NettoBruttoCombo->currentIndex() == 1;
    b.Ertek = ArSzovegbol(EditErtek->text()).value_or(Decimal());
    // A tick in a box the current choices hide must not count. The visibility rule is asked again
    // instead of isVisible(), which would also be false whenever the window itself is not shown.
    b.Arszorzokkal = ArszorzoDobozLathato(b.Arkategoria) && RBArszorzosCalc->isChecked();
    b.NegativMehet = NegativDobozLathato(b.Emeles, b.Szazalekos) && CBNegativArMehet->isChecked();
    b.Tizedes = Main().FoDevizaTizedesEar;
    return b;
}

// Stores the raw ticks, hidden boxes included, unlike Beallitas, which masks them. The net or
// gross choice is left out because showEvent takes it from the database setting.
void TAtarazasForm::RegistryMentes()
{
    SetRegFuggo(true, kSzakasz, kArkategoriaKulcs, QString::number(ArCombo->currentIndex()));
    SetRegFuggo(true, kSzakasz, kIranyKulcs, QString::number(IranyCombo->currentIndex()));
    SetRegFuggo(true, kSzakasz, kModKulcs, QString::number(ModCombo->currentIndex()));
    SetRegFuggo(true, kSzakasz, kArszorzoKulcs,
                RBArszorzosCalc->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SetRegFuggo(true, kSzakasz, kNegativKulcs,
                CBNegativArMehet->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TAtarazasForm::RendbenKattintas()
{
    const TAtarazasBeallitas b = Beallitas();
    const QString hiba = AtarazasEllenorzes(b);
    if (!hiba.isEmpty()) {
        FigyelmeztetoUzenet(hiba);
        EditErtek->setFocus();
        EditErtek->selectAll();
        return;
    }
    if (!IgenNemKerdes(QStringLiteral("Kérdés"), AtarazasKerdes))
        return;
    // Saved once the question is answered with yes and before the run starts, so the choices are
    // remembered even if the run fails.
    RegistryMentes();
    TAtarazasEredmeny eredmeny;
    bool sikeres = false;
    try {
        // The run object lives inside the lambda and is gone before any closing message appears.
        // Lepes is called until it returns false, and only then does Befejezes deliver the result;
        // an exception skips that, leaving eredmeny unfilled and sikeres false.
        Futtatas([&](FolyamatbanMunka& munka) {
            TTermekAtarazas futas(m_db, b);
            munka.Uzenet(AtarazasFolyamatUzenet(futas.Darab()));
            munka.Sav(futas.Darab());
            int i = 0;
            while (futas.Lepes())
                munka.Lepes(++i);
            eredmeny = futas.Befejezes();
        });
        sikeres = true;
    } catch (const std::exception&) {
        sikeres = false;
    }
    if (!sikeres) {
        FigyelmeztetoUzenet(AtarazasHibaUzenet);
        return;
    }
    // Skipped products do not make the run a failure: the message becomes a warning, but the
    // window still finishes as accepted.
    if (eredmeny.Kihagyottak.isEmpty())
        InformacioUzenet(AtarazasZaroUzenet(eredmeny));
    else
        FigyelmeztetoUzenet(AtarazasZaroUzenet(eredmeny));
    TAlapAblak::RendbenKattintas();
}

void TAtarazasForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termek_atarazas.htm"));
}
