/*
 * Edits the layout of a label sheet and prints partner addresses on it. The constructor builds the
 * fields with a few small helpers, showEvent fills them from the stored EtikettBeallitas, and
 * RendbenKattintas reads them back, saves them and passes an EtikettRiport to the Elokep hook. The
 * caller sets Adat, AktualisSor and TablazatAlapjan before OK is pressed; after OK the form closes
 * only if the preview reports success.
 */
#include "masterdata/ui/partneretikettform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/listanyomtform.h"

namespace {

QSpinBox* Szam(int tol, int ig, QWidget* szulo)
{
    auto* s = new QSpinBox(szulo);
    s->setRange(tol, ig);
    return s;
}

QDoubleSpinBox* Meret(double tol, double ig, QWidget* szulo)
{
    auto* s = new QDoubleSpinBox(szulo);
    s->setRange(tol, ig);
    s->setDecimals(1);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

// A group of labelled fields, two to a row.
QGridLayout* MezoCsoport(const QString& cim, QWidget* szulo, QVBoxLayout* l)
{
    auto* g = new QGroupBox(cim, szulo);
    auto* r = new QGridLayout(g);
    l->addWidget(g);
    return r;
}

// A label and its field take two grid columns: oszlop 0 uses 0 and 1, oszlop 1 uses 2 and 3. The
// label has no parent until the layout adopts it.
void Mezo(QGridLayout* r, int sor, int oszlop, const QString& felirat, QWidget* w)
{
    auto* f = new QLabel(felirat);
    f->setBuddy(w);
    r->addWidget(f, sor, oszlop * 2);
    r->addWidget(w, sor, oszlop * 2 + 1);
}

} // namespace

TPartnerEtikettForm::TPartnerEtikettForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("PartnerEtikettForm"));
    Fejlec(QStringLiteral("Partner etikett nyomtatása"), QStringLiteral("BigNyomtatas"));
    Elokep = RiportElokepben;
    auto* l = new QVBoxLayout(Tartalom());

    QGridLayout* lap = MezoCsoport(QStringLiteral("Lap mérete és margói:"), Tartalom(), l);
    // The range also cuts what showEvent loads: a stored width below 30 or above 999 appears as
    // the nearest limit.
    lapszelesseg = Meret(30, 999, Tartalom());
    laphosszusag = Meret(20, 999, Tartalom());
    lapmargofelso = Szam(0, 50, Tartalom());
    lapmargoalso = Szam(0, 50, Tartalom());
    lapmargobal = Szam(0, 50, Tartalom());
    lapmargojobb = Szam(0, 50, Tartalom());
    Mezo(lap, 0, 0, QStringLiteral("Szélesség:"), lapszelesseg);
    Mezo(lap, 0, 1, QStringLiteral("Hosszúság:"), laphosszusag);
    Mezo(lap, 1, 0, QStringLiteral("Felső margó:"), lapmargofelso);
    Mezo(lap, 1, 1, QStringLiteral("Alsó margó:"), lapmargoalso);
    Mezo(lap, 2, 0, QStringLiteral("Bal margó:"), lapmargobal);
    Mezo(lap, 2, 1, QStringLiteral("Jobb margó:"), lapmargojobb);

    QGridLayout* etikett = MezoCsoport(QStringLiteral("Etikettek:"), Tartalom(), l);
    oszlopok = Szam(1, 9, Tartalom());
    sorok = Szam(1, 50, Tartalom());
    etikettmargofelso = Szam(0, 10, Tartalom());
    etikettmargoalso = Szam(0, 10, Tartalom());
    etikettmargobal = Szam(0, 10, Tartalom());
    etikettmargojobb = Szam(0, 10, Tartalom());
    Mezo(etikett, 0, 0, QStringLiteral("Oszlopok száma:"), oszlopok);
    Mezo(etikett, 0, 1, QStringLiteral("Sorok száma:"), sorok);
    Mezo(etikett, 1, 0, QStringLiteral("Felső margó:"), etikettmargofelso);
    Mezo(etikett, 1, 1, QStringLiteral("Alsó margó:"), etikettmargoalso);
    Mezo(etikett, 2, 0, QStringLiteral("Bal margó:"), etikettmargobal);
    Mezo(etikett, 2, 1, QStringLiteral("Jobb margó:"), etikettmargojobb);

    QGridLayout* elso = MezoCsoport(QStringLiteral("Első nyomtatandó etikett helye:"), Tartalom(), l);
    // Starting limits only; the connections below replace them when the counts change. setMaximum
    // also pulls the value down: with first column 4, lowering oszlopok to 2 makes it 2.
    elsopozoszlop = Szam(1, 3, Tartalom());
    elsopozsor = Szam(1, 8, Tartalom());
    Mezo(elso, 0, 0, QStringLiteral("Oszlop:"), elsopozoszlop);
    Mezo(elso, 0, 1, QStringLiteral("Sor:"), elsopozsor);
    // The first position stays on the sheet.
    connect(oszlopok, &QSpinBox::valueChanged, elsopozoszlop, &QSpinBox::setMaximum);
    connect(sorok, &QSpinBox::valueChanged, elsopozsor, &QSpinBox::setMaximum);

    QGridLayout* betu = MezoCsoport(QStringLiteral("Betűtípus:"), Tartalom(), l);
    BetutipusCombo = new QFontComboBox(Tartalom());
    BetutipusCombo->setFontFilters(QFontComboBox::ScalableFonts);
    // A choice from the list only: an edit line would take Enter for itself, from the Enter
    // navigation and from the default button alike.
    BetutipusCombo->setEditable(false);
    BetumeretCombo = new QComboBox(Tartalom());
    // Entry i stands for size i + 7, so size 10 is entry 3. showEvent and RendbenKattintas convert
    // with the same 7, and a change of the first size must reach all three places.
    for (int m = 7; m <= 14; ++m)
        BetumeretCombo->addItem(QString::number(m));
    Mezo(betu, 0, 0, QStringLiteral("Betűtípus:"), BetutipusCombo);
    Mezo(betu, 0, 1, QStringLiteral("Méret:"), BetumeretCombo);
    CBnagybetus = new QCheckBox(QStringLiteral("Kiírás nyomtatott nagy betűvel"), Tartalom());
    betu->addWidget(CBnagybetus, 1, 0, 1, 4);

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
}

// Loads the stored values at each showing, so edits left behind by a cancel do not return when the
// same form is shown again.
void TPartnerEtikettForm::showEvent(QShowEvent* e)
{
    const EtikettBeallitas b = EtikettBeallitas::Betoltes();
    lapszelesseg->setValue(b.LapSzelesseg);
    laphosszusag->setValue(b.LapHosszusag);
    // The margin fields hold whole millimetres: a stored 4.6 appears as 5, and OK then reads 5.
    lapmargofelso->setValue(qRound(b.LapMargoFelso));
    lapmargoalso->setValue(qRound(b.LapMargoAlso));
    lapmargobal->setValue(qRound(b.LapMargoBal));
    lapmargojobb->setValue(qRound(b.LapMargoJobb));
    oszlopok->setValue(b.Oszlopok);
    sorok->setValue(b.Sorok);
    // The maxima are set directly because valueChanged is silent when the value stays the same: a
    // stored count of 1 equals the field's starting value and would leave the limit at 3. They
    // must also come before the first position below, which would otherwise be cut to the old
    // limit.
    elsopozoszlop->setMaximum(b.Oszlopok);
    elsopozsor->setMaximum(b.Sorok);
    etikettmargofelso->setValue(qRound(b.MargoFelso));
    etikettmargoalso->setValue(qRound(b.MargoAlso));
    etikettmargobal->setValue(qRound(b.MargoBal));
    etikettmargojobb->setValue(qRound(b.MargoJobb));
    elsopozoszlop->setValue(b.ElsoOszlop);
    elsopozsor->setValue(b.ElsoSor);
    BetutipusCombo->setCurrentFont(QFont(b.Betutipus));
    BetumeretCombo->setCurrentIndex(b.Betumeret - 7);
    CBnagybetus->setChecked(b.NagyBetus);
    TAlapAblak::showEvent(e);
    // The form is narrower than title and help link together: the link keeps its whole text
    // (its size is known once the frame has set its picture).
    SugoGomb->setMinimumWidth(SugoGomb->sizeHint().width());
    elsopozoszlop->setFocus();
}

void TPartnerEtikettForm::RendbenKattintas()
{
    EtikettBeallitas b;
    b.LapSzelesseg = lapszelesseg->value();
    b.LapHosszusag = laphosszusag->value();
    b.LapMargoFelso = lapmargofelso->value();
    b.LapMargoAlso = lapmargoalso->value();
    b.LapMargoBal = lapmargobal->value();
    b.LapMargoJobb = lapmargojobb->value();
    b.Oszlopok = oszlopok->value();
    b.Sorok = sorok->value();
    b.MargoFelso = etikettmargofelso->value();
    b.MargoAlso = etikettmargoalso->value();
    b.MargoBal = etikettmargobal->value();
    b.MargoJobb = etikettmargojobb->value();
    b.ElsoOszlop = elsopozoszlop->value();
    b.ElsoSor = elsopozsor->value();
    b.Betutipus = BetutipusCombo->currentFont().family();
    b.Betumeret = BetumeretCombo->currentIndex() + 7;
    b.NagyBetus = CBnagybetus->isChecked();
    // Adjusts the margins before they are saved and printed, so both use the same numbers. The top
    // and bottom fields are then refreshed to show the result in whole millimetres.
    b.MargoIgazitas();
    lapmargofelso->setValue(qRound(b.LapMargoFelso));
    lapmargoalso->setValue(qRound(b.LapMargoAlso));
    // Saved ahead of the preview: a refused preview or a database error leaves the form open with
    // the settings already kept.
    b.Mentes();

    try {
        const QString orszag = GetBeallitas(QStringLiteral("Alapértelmezett ország"), QStringLiteral("Magyarország"));
        const TablaAdatforras ures;
        // This sorok is the row source and hides the spin box of the same name. Without Adat the
        // empty table stands in; it is a named object, so the reference stays valid for the whole
        // block.
        const RiportAdatforras& sorok = Adat ? *Adat : static_cast<const RiportAdatforras&>(ures);
        // Either the whole source is printed, or SorAdatforras narrows it to AktualisSor, which
        // must then be a row of Adat.
        Riport r = TablazatAlapjan ? EtikettRiport(b, sorok, orszag)
                                   : EtikettRiport(b, SorAdatforras(sorok, AktualisSor), orszag);
        // The labels go to the printer and tray kept under the envelope keys, with Default as the
        // fallback.
        const QString beallitasok = QStringLiteral("Beállítások");
        r.Nyomtato.NyomtatoNev = GetRegFuggo(true, beallitasok, QStringLiteral("Boríték nyomtató"),
                                             QStringLiteral("Default"));
        r.Nyomtato.Talca = GetRegFuggo(true, beallitasok, QStringLiteral("Boríték Tálca"), QStringLiteral("Default"));
        // An empty hook counts as a preview without success, so the form stays open.
        if (Elokep && Elokep(r, 3))
            accept();
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
}

void TPartnerEtikettForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partner_etikett.htm"));
}
