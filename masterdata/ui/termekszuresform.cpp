/*
 * Builds and runs a dialog that gathers filter criteria for products: texts with match modes,
 * number and price ranges, two tick lists and three combos. Vezerlokbe writes a criteria record
 * into the controls and SzuroAdatok reads one out, and this pair carries clearing, saving and
 * restoring. Ticks live apart, in TermekCsop1Szures and AfakulcsSzures: showing the dialog draws
 * the list widgets from these arrays, and confirming reads the widgets back into them. While the
 * dialog is open, the arrays can therefore lag behind the screen.
 */
#include "masterdata/ui/termekszuresform.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "masterdata/torzslistak.h"
#include "masterdata/ui/partnerszuresform.h"

namespace {


// For i = 1 the key is "1.egységár név", without a space after the dot, while the second argument
// "1. egységár" has one. The key must match the stored setting to the letter.
QString ArNevBeallitas(int i)
{
    const QString n = QString::number(i);
    return SzuroBeallitas(n + QStringLiteral(".egységár név"), n + QStringLiteral(". egységár"));
}

} // namespace

TTermekSzuresForm::TTermekSzuresForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("TermekSzuresForm"));
    Fejlec(QStringLiteral("Szolgáltatás- és cikktörzs szűrése"), QStringLiteral("BigSzures"));
    // Paired with Kijelentkezes in the destructor; in between, TermekSzuresForm() can hand out
    // this dialog.
    TEgyPeldany<TTermekSzuresForm>::Beallitas(this);

    // Collects the mode combo of each text row as szovegSor builds it, for the common alignment
    // further down.
    QList<QComboBox*> modok;
    auto doboz = [this](const QString& cim) { return SzuroDoboz(cim, Tartalom()); };
    auto szovegSor = [&](QGridLayout* g, const QString& felirat, const QString& nev, int hossz, bool ketModu,
                         QLineEdit*& e, QComboBox*& c) {
        SzuroSzovegSor(g, Tartalom(), felirat, nev, hossz, ketModu, 200, e, c);
        modok << c;
    };
    // The label comes from the caller because the price labels are kept as members and get new
    // captions later.
    auto tartomany = [this](QGridLayout* g, QLabel* l, const QString& tolNev, const QString& igNev, QLineEdit*& tol,
                            QLineEdit*& ig) { SzuroTartomanySor(g, Tartalom(), l, tolNev, igNev, tol, ig); };

    auto [alap, ga] = doboz(QStringLiteral("Alapadatok"));
    szovegSor(ga, QStringLiteral("Megnevezés:"), QStringLiteral("megnevezes"), 100, false, megnevezes,
              megnevezesszurmod);
    szovegSor(ga, QStringLiteral("Termékkód:"), QStringLiteral("termekkod"), 20, false, termekkod, termekkodszurmod);
    szovegSor(ga, QStringLiteral("Mennyiségi egység:"), QStringLiteral("mee"), 5, false, mee, meeszurmod);
    szovegSor(ga, QStringLiteral("Vtsz/Szj/Teszor:"), QStringLiteral("vtsz"), 15, false, vtsz, vtszszurmod);
    tartomany(ga, new QLabel(QStringLiteral("Sorszám:"), Tartalom()), QStringLiteral("kodtol"), QStringLiteral("kodig"),
              kodtol, kodig);
    SzuroKodMezoBeallitas(kodtol);
    SzuroKodMezoBeallitas(kodig);

    auto [arak, gp] = doboz(QStringLiteral("Egységárak"));
    // More than a heading: Kornyezet reads the net or gross choice back from this text.
    EarJelzo = new QLabel(Tartalom());
    EarJelzo->setObjectName(QStringLiteral("EarJelzo"));
    QFont vastag = EarJelzo->font();
    vastag.setBold(true);
    EarJelzo->setFont(vastag);
    gp->addWidget(EarJelzo, 0, 0, 1, 3);
    LabelEar1 = new QLabel(Tartalom());
    LabelEar1->setObjectName(QStringLiteral("LabelEar1"));
    LabelEar2 = new QLabel(Tartalom());
    LabelEar2->setObjectName(QStringLiteral("LabelEar2"));
    LabelEar3 = new QLabel(Tartalom());
    LabelEar3->setObjectName(QStringLiteral("LabelEar3"));
    tartomany(gp, LabelEar1, QStringLiteral("eartol"), QStringLiteral("earig"), eartol, earig);
    tartomany(gp, LabelEar2, QStringLiteral("eartol2"), QStringLiteral("earig2"), eartol2, earig2);
    tartomany(gp, LabelEar3, QStringLiteral("eartol3"), QStringLiteral("earig3"), eartol3, earig3);
    gp->setColumnStretch(1, 1);
    // rowCount() is the index just past the last used row, so the stretch goes to an empty row and
    // the price rows stay together at the top.
    gp->setRowStretch(gp->rowCount(), 1);
    for (QLineEdit* e : {eartol, earig, eartol2, earig2, eartol3, earig3})
        e->setMinimumWidth(110);

    auto [jegyzetek, gm] = doboz(QStringLiteral("Megjegyzések"));
    szovegSor(gm, QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), 255, true, megjegyzes,
              megjegyzesszurmod);
    szovegSor(gm, QStringLiteral("Számla megjegyzés:"), QStringLiteral("megjegyzesszla"), 255, true, megjegyzesszla,
              megjegyzesszlaszurmod);

    // Has to follow the last szovegSor call, or the rows added later would be missing from modok.
    SzuroModCombokIgazitasa(modok);
    // These two boxes stand under each other in the left column of the grid, so their captions are
    // aligned together.
    SzuroFeliratokIgazitasa({ga, gm});

    // Both lists start empty; ListakFeltoltese fills them on show, which keeps the constructor
    // free of database reads.
    TermekCsop1CLB = new TSzuroCsekkLista(QStringLiteral("Csoport besorolás"), QStringLiteral("TermekCsop1CLB"),
                                          Tartalom());
    AfakulcsCLB = new TSzuroCsekkLista(QStringLiteral("ÁFA kulcsok"), QStringLiteral("AfakulcsCLB"), Tartalom());

    // The order of the items matters: criteria records hold the bare index, so reordering a list
    // would change the meaning of a kept state.
    auto combo = [this](const QString& nev, const QStringList& elemek) {
        auto* c = new QComboBox(Tartalom());
        c->setObjectName(nev);
        c->addItems(elemek);
        return c;
    };
    NincsKedvezmenyCombo = combo(QStringLiteral("NincsKedvezmenyCombo"), TermekNincsKedvezmenyValasztasok());
    FenykepCombo = combo(QStringLiteral("FenykepCombo"), TermekFenykepValasztasok());
    StatuszCombo = combo(QStringLiteral("StatuszCombo"), TermekStatuszValasztasok());
    auto* combok = new QGridLayout;
    const std::pair<const char16_t*, QComboBox*> sorok[] = {
        {u"Kedvezmény:", NincsKedvezmenyCombo}, {u"Fénykép:", FenykepCombo}, {u"Státusz:", StatuszCombo}};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf16(sorok[i].first), Tartalom());
        l->setBuddy(sorok[i].second);
        combok->addWidget(l, i, 0);
        combok->addWidget(sorok[i].second, i, 1);
    }
    // Column 2 holds nothing and takes up the spare width, so the combos are not stretched across
    // the window.
    combok->setColumnStretch(2, 1);

    auto* racs = new QGridLayout;
    racs->setHorizontalSpacing(8);
    racs->setVerticalSpacing(6);
    racs->addWidget(alap, 0, 0);
    racs->addWidget(arak, 0, 1);
    racs->addWidget(jegyzetek, 1, 0, 1, 2);
    racs->setColumnStretch(0, 3);
    racs->setColumnStretch(1, 2);
    auto* listak = new QHBoxLayout;
    listak->setSpacing(8);
    listak->addWidget(TermekCsop1CLB);
    listak->addWidget(AfakulcsCLB);

    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addLayout(racs);
    l->addLayout(listak);
    l->addLayout(combok);

    // Both steps are needed: SzuresTorlese clears the ticks in the arrays only, and
    // PipakBeallitasa carries that to the list widgets. Without the second, the old ticks would
    // stay on screen and RendbenKattintas would read them back.
    SzuresKiGomb = SzuroGombokHozzaadasa(this, [this] {
        SzuresTorlese();
        PipakBeallitasa();
    });

    // Captions before any database read; SzuresTorlese and the show take them from the settings.
    LabelEar1->setText(QStringLiteral("1. egységár:"));
    LabelEar2->setText(QStringLiteral("2. egységár:"));
    LabelEar3->setText(QStringLiteral("3. egységár:"));
    EarJelzo->setText(QStringLiteral("Nettó egységárak:"));
    StatuszCombo->setCurrentIndex(TermekValasztasMind);
    FenykepCombo->setCurrentIndex(TermekValasztasMind);
    NincsKedvezmenyCombo->setCurrentIndex(TermekValasztasMind);
    // A starting state only: the next Vezerlokbe call, from clearing or restoring, overwrites
    // these modes with those of its record.
    megjegyzesszurmod->setCurrentIndex(1);
    megjegyzesszlaszurmod->setCurrentIndex(1);
}

TTermekSzuresForm::~TTermekSzuresForm()
{
    // Without this, TermekSzuresForm() could go on returning a destroyed dialog.
    TEgyPeldany<TTermekSzuresForm>::Kijelentkezes(this);
}

TTermekSzuresForm* TermekSzuresForm()
{
    return TEgyPeldany<TTermekSzuresForm>::Peldany();
}

void TTermekSzuresForm::ArFeliratok()
{
    // The colon is part of the contract with Kornyezet, which cuts exactly one character off the
    // end to get the name back.
    LabelEar1->setText(ArNevBeallitas(1) + QLatin1Char(':'));
    LabelEar2->setText(ArNevBeallitas(2) + QLatin1Char(':'));
    LabelEar3->setText(ArNevBeallitas(3) + QLatin1Char(':'));
    // Any value other than "0" selects gross prices, even an empty one.
    EarJelzo->setText(SzuroBeallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("0")) != QLatin1String("0")
                          ? QStringLiteral("Bruttó egységárak:")
                          : QStringLiteral("Nettó egységárak:"));
}

void TTermekSzuresForm::ArMezokFormazasa()
{
    const MainAllapot& m = Main();
    for (QLineEdit* e : {eartol, earig, eartol2, earig2, eartol3, earig3})
        SzuroSzamMezoBeallitas(e, m.FoDevizaTizedesEar, m.FoDevizaNev);
}

// Leaves the list widgets as they are, so a caller clearing a visible dialog must call
// PipakBeallitasa afterwards; a hidden one catches up on its next show.
void TTermekSzuresForm::SzuresTorlese()
{
    ArFeliratok();
    TTermekSzuroAdatok a;
    TermekSzuresTorlese(a);
    Vezerlokbe(a);
    SzuroKijelolesTorlese(TermekCsop1Szures);
    SzuroKijelolesTorlese(AfakulcsSzures);
    // The presets have no control of their own, so Vezerlokbe cannot reset them and they are
    // cleared by hand.
    DuplaMegnevezes = false;
    DuplaTermekkod = false;
    TermekIdLista.clear();
}

// Takes the texts exactly as typed, with no conversion or check here. A criterion added to the
// record must be handled both here and in Vezerlokbe, or it is lost between saving and restoring.
TTermekSzuroAdatok TTermekSzuresForm::SzuroAdatok() const
{
    TTermekSzuroAdatok a;
    a.Megnevezes = megnevezes->text();
    a.Termekkod = termekkod->text();
    a.Vtsz = vtsz->text();
    a.Mee = mee->text();
    a.Megjegyzes = megjegyzes->text();
    a.Megjegyzesszla = megjegyzesszla->text();
    a.Kodtol = kodtol->text();
    a.Kodig = kodig->text();
    a.Eartol = eartol->text();
    a.Eartol2 = eartol2->text();
    a.Eartol3 = eartol3->text();
    a.Earig = earig->text();
    a.Earig2 = earig2->text();
    a.Earig3 = earig3->text();
    // A combo without a selection reports -1, which the cast alone would turn into 255; the max
    // makes it 0.
    auto index = [](const QComboBox* c) { return static_cast<quint8>(std::max(0, c->currentIndex())); };
    a.MegnevezesSzurmod = index(megnevezesszurmod);
    a.TermekkodSzurmod = index(termekkodszurmod);
    a.VtszSzurmod = index(vtszszurmod);
    a.MeeSzurmod = index(meeszurmod);
    a.MegjegyzesSzurmod = index(megjegyzesszurmod);
    a.MegjegyzesszlaSzurmod = index(megjegyzesszlaszurmod);
    a.NincsKedvezmeny = index(NincsKedvezmenyCombo);
    a.Statusz = index(StatuszCombo);
    a.Fenykep = index(FenykepCombo);
    return a;
}

TTermekElore TTermekSzuresForm::Elore() const
{
    // The values are matched by position, and the two flags share a type, so swapping them would
    // compile unnoticed.
    return {TermekIdLista, DuplaMegnevezes, DuplaTermekkod};
}

TTermekSzuresKornyezet TTermekSzuresForm::Kornyezet() const
{
    TTermekSzuresKornyezet k;
    // Works on the displayed text: "Bruttó egységárak:" becomes "BRUTTÓ EGYSÉGÁRAK:" and matches,
    // "Nettó egységárak:" does not. Rewording the heading in ArFeliratok would change this result.
    k.Brutto = EarJelzo->text().toUpper().contains(QStringLiteral("BRUTTÓ"));
    // Drops the closing colon, so "2. egységár:" gives "2. egységár". An empty caption is cut by
    // 0, since chopped() must not be asked for more characters than there are.
    for (const QLabel* l : {LabelEar1, LabelEar2, LabelEar3})
        k.ArNevek << l->text().chopped(l->text().isEmpty() ? 0 : 1);
    return k;
}

void TTermekSzuresForm::SetStatusz(int index)
{
    StatuszCombo->setCurrentIndex(index);
}

// Other criteria stay in force; a caller that wants the name alone has to clear the filter first.
void TTermekSzuresForm::SetMegnevezesSzures(const QString& szoveg, int mod)
{
    megnevezes->setText(szoveg);
    megnevezesszurmod->setCurrentIndex(mod);
}

// Ticks are taken from the arrays, not from the widgets, so changes made on screen are included
// only after RendbenKattintas. The presets are not part of the kept state.
void TTermekSzuresForm::TermekSzuroAdatokElmentese(TTermekSzuroAdatok& adatok, TSzuresCsopArray& csoportok,
                                                   TSzuresCsopArray& afakulcsok)
{
    adatok = SzuroAdatok();
    adatok.Kitoltve = true;
    csoportok = TermekCsop1Szures;
    afakulcsok = AfakulcsSzures;
}

void TTermekSzuresForm::TermekSzuroAdatokBetoltese(const TTermekSzuroAdatok& adatok, const TSzuresCsopArray& csoportok,
                                                   const TSzuresCsopArray& afakulcsok)
{
    if (!adatok.Kitoltve)
        return;
    Vezerlokbe(adatok);
    TermekCsop1Szures = csoportok;
    AfakulcsSzures = afakulcsok;
    // Rebuilt on show from the kept entries.
    TermekCsop1CLB->Feltoltes({});
    // Emptying is what triggers the rebuild, because ListakFeltoltese skips a list that already
    // has rows.
    AfakulcsCLB->Feltoltes({});
}

// Ignores Kitoltve, which lets SzuresTorlese pass in a record that was never saved; checking it is
// left to TermekSzuroAdatokBetoltese.
void TTermekSzuresForm::Vezerlokbe(const TTermekSzuroAdatok& adatok)
{
    megnevezes->setText(adatok.Megnevezes);
    termekkod->setText(adatok.Termekkod);
    vtsz->setText(adatok.Vtsz);
    mee->setText(adatok.Mee);
    megjegyzes->setText(adatok.Megjegyzes);
    megjegyzesszla->setText(adatok.Megjegyzesszla);
    kodtol->setText(adatok.Kodtol);
    kodig->setText(adatok.Kodig);
    eartol->setText(adatok.Eartol);
    eartol2->setText(adatok.Eartol2);
    eartol3->setText(adatok.Eartol3);
    earig->setText(adatok.Earig);
    earig2->setText(adatok.Earig2);
    earig3->setText(adatok.Earig3);
    megnevezesszurmod->setCurrentIndex(adatok.MegnevezesSzurmod);
    termekkodszurmod->setCurrentIndex(adatok.TermekkodSzurmod);
    vtszszurmod->setCurrentIndex(adatok.VtszSzurmod);
    meeszurmod->setCurrentIndex(adatok.MeeSzurmod);
    megjegyzesszurmod->setCurrentIndex(adatok.MegjegyzesSzurmod);
    megjegyzesszlaszurmod->setCurrentIndex(adatok.MegjegyzesszlaSzurmod);
    NincsKedvezmenyCombo->setCurrentIndex(adatok.NincsKedvezmeny);
    StatuszCombo->setCurrentIndex(adatok.Statusz);
    FenykepCombo->setCurrentIndex(adatok.Fenykep);
}

void TTermekSzuresForm::showEvent(QShowEvent* e)
{
    // Spontaneous shows come from the window system, for instance on restoring a minimised window.
    // Refreshing then would redraw the ticks from the arrays and lose those not yet confirmed.
    if (!e->spontaneous()) {
        ArFeliratok();
        // The rows must exist before PipakBeallitasa can tick them.
        ListakFeltoltese();
        PipakBeallitasa();
        // Only the exact value "TERMEKKOD" puts the cursor in the product code; anything else
        // leads to the name field.
        const bool kodra = GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Termék felajánlás mező"),
                                       QStringLiteral("MEGNEVEZES"))
                           == QLatin1String("TERMEKKOD");
        (kodra ? termekkod : megnevezes)->setFocus();
        // Repeated on each such show, so the price fields follow the current decimals and currency
        // name in Main().
        ArMezokFormazasa();
    }
    TAlapAblak::showEvent(e);
}

// A list with ticks comes from its kept entries, so that a restored state finds the very
// entries it ticked even when groups were added since; an unticked one is read afresh.
void TTermekSzuresForm::ListakFeltoltese()
{
    QSqlDatabase db = DataModule1().MainConnection();
    // A list that already has rows is left alone, so reopening the dialog does not query the
    // database for it again.
    if (TermekCsop1CLB->Ures()) {
        if (CsoportListaNincsKijelolve(TermekCsop1Szures))
            TermekCsoportSzuroLista(db, TermekCsop1Szures);
        // Supplies the rows only; the ticks follow from PipakBeallitasa in showEvent.
        TermekCsop1CLB->Feltoltes(CsoportListaMasolas(TermekCsop1Szures));
    }
    if (AfakulcsCLB->Ures()) {
        if (CsoportListaNincsKijelolve(AfakulcsSzures))
            AfakulcsSzuroLista(db, AfakulcsSzures);
        AfakulcsCLB->Feltoltes(CsoportListaMasolas(AfakulcsSzures));
    }
}

void TTermekSzuresForm::PipakBeallitasa()
{
    TermekCsop1CLB->PipakBeallitasa(TermekCsop1Szures);
    AfakulcsCLB->PipakBeallitasa(AfakulcsSzures);
}

// The one place where ticks travel from the widgets to the arrays. After a cancel the arrays keep
// their earlier ticks, and the next show draws those again. Texts and combos need no such step,
// since SzuroAdatok reads them directly.
void TTermekSzuresForm::RendbenKattintas()
{
    TermekCsop1CLB->PipakBeolvasasa(TermekCsop1Szures);
    AfakulcsCLB->PipakBeolvasasa(AfakulcsSzures);
    // Comes last, so that whoever is waiting for the dialog's result finds the arrays up to date.
    accept();
}

void TTermekSzuresForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("altalanos_kezeles.htm#szűrés"));
}
