/*
 * Runs the invoice filter dialog: four tabs of widgets that mirror one filter record and eight
 * checklists. ZododoSzuresAblakMegnyitasa loads the caller's record into a fresh window, runs it
 * modally and copies the widgets back after an accepted close; on cancel the caller's data stays
 * as it was. The tab builders create the widgets and must run before signals are connected or a
 * record is loaded. The picked partner and product ids are cleared by edits to the name or mode
 * beside them, so code that sets these together writes the id last. ZododoBeszamitasSzures wraps
 * the same dialog in callbacks that share one state.
 */
#include "register/ui/zododoszuresform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/ui/datummezo.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "invoice/ui/szamlatalloz.h"
#include "masterdata/partnerszures.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/torzsnyilvantartas.h"

using namespace Qt::StringLiterals;

namespace {

// Passed to the eight date fields of the first tab, so both ends of a range are built with the
// same first date.
const QDate kElsoDatum(1900, 1, 1);

// Turns an existing edit into a serial number field and hands the same pointer back. The validator
// is a child of the edit and is deleted with it.
QLineEdit* SorszamMezo(QLineEdit* e)
{
    // The length is set besides the pattern because setText bypasses the validator: a number
    // loaded from a record is still cut to 7 characters, though its characters are not checked.
    e->setMaxLength(7);
    // Digits only, typed or pasted.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,7}"_s), e));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// The number of an amount edit for the record: empty for none or zero (no bound), else the
// exact value in its plain form.
QString SzamErtek(const QLineEdit* e)
{
    // The early return keeps an empty field out of the parser, so "no bound" is never mistaken for
    // text that failed to parse.
    const QString szam = SzuroSzamSzoveg(e->text());
    if (szam.isEmpty())
        return QString();
    // Parsing uses a decimal point while the field and the record use a comma: "12,5" is parsed as
    // "12.5" and turned back at the end. The replacement works on a copy because szam is still
    // needed if parsing fails.
    const std::optional<Decimal> d = Decimal::Parse(QString(szam).replace(u',', u'.'));
    // Text that does not parse is kept in the record as it stands rather than turned into "no
    // bound".
    if (!d)
        return szam;
    // A range of "0,00" to "100" is therefore stored with an empty lower bound, and the field
    // comes back blank on the next load.
    if (d->IsZero())
        return QString();
    return d->ToString().replace(u'.', u',');
}

// Writes an amount from code as if the user had typed it and left the field. setText does not emit
// editingFinished, so the signal is sent by hand for whatever reacts to it.
void SetSzam(QLineEdit* e, const QString& ertek)
{
    e->setText(ertek);
    emit e->editingFinished();
}

// Builds a fixed-choice combo. The record stores the index of the chosen item, so inserting or
// reordering items changes the meaning of saved values as well as of the index tests in this
// class.
QComboBox* Combo(QWidget* szulo, const QString& nev, const QStringList& elemek)
{
    auto* c = new QComboBox(szulo);
    c->setObjectName(nev);
    c->addItems(elemek);
    return c;
}

QCheckBox* Doboz(QWidget* szulo, const QString& nev, const QString& felirat)
{
    auto* c = new QCheckBox(felirat, szulo);
    c->setObjectName(nev);
    return c;
}

// Shown under the amount rows of both the first and the second tab.
const QString kOsszegMegjegyzes = u"Az összegek a számla eredeti devizanemében értendők!"_s;

} // namespace

// The order matters: the tabs assign the widget members, the connections below need those
// pointers, and the closing load of an empty record needs both.
TZododoSzuresForm::TZododoSzuresForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(u"ZododoSzuresForm"_s);
    Fejlec(ZododoSzuresCim, u"BigSzures"_s);
    // Registers the window so that ZododoSzuresForm() can find it while it is open; the destructor
    // signs it out again.
    TEgyPeldany<TZododoSzuresForm>::Beallitas(this);

    // The pickers are held in members and called through TorzsKereses, which does nothing for an
    // empty one and takes a result of zero or less as "nothing chosen".
    PartnerValaszto = [](QWidget* hivo, int id, const QString& nev) { return PartnerValasztas(hivo, id, {}, nev); };
    TermekValaszto = [](QWidget* hivo, int id, const QString& nev) {
        return TermekValasztas(hivo, id, {}, nev, QString());
    };

    DatumMenu = new QMenu(this);
    DatumMenu->setObjectName(u"DatumMenu"_s);
    // One menu serves four date rows. DatumMenuTag is read when an item is chosen, so it holds the
    // row whose button opened the menu last.
    IdoszakMenuFeltoltes(DatumMenu, true, [this](const QString& kod) { IdoszakBeallitas(kod, DatumMenuTag); });

    PageControl1 = new QTabWidget(Tartalom());
    PageControl1->setObjectName(u"PageControl1"_s);
    // The tab order is fixed by code elsewhere: F3 searches partners on index 0 and products on
    // index 1, and showEvent returns to index 0.
    PageControl1->addTab(SzamlaLap(), u"&Számla szerint [ Alt+S ]"_s);
    PageControl1->addTab(TetelLap(), u"Számla&tétel szerint [ Alt+T ]"_s);
    PageControl1->addTab(CsoportLap(), u"&Csoportosítás szerint [ Alt+C ]"_s);
    PageControl1->addTab(EgyebLap(), u"&Egyéb feltételek [ Alt+E ]"_s);
    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PageControl1);

    SzuroGombokHozzaadasa(this, [this] { SzuresKiActExecute(); });
    auto* f3 = new QAction(this);
    // The action has no menu or button, so it must be added to the window for its shortcut to work
    // at all. On the third and fourth tabs F3 does nothing.
    f3->setShortcut(Qt::Key_F3);
    f3->setShortcutContext(Qt::WindowShortcut);
    addAction(f3);
    connect(f3, &QAction::triggered, this, [this] {
        if (PageControl1->currentIndex() == 0)
            PartnerKeresesActExecute();
        else if (PageControl1->currentIndex() == 1)
            TermekKeresesActExecute();
    });

    // Type and delivery note combos only adjust other widgets; the handlers read the current
    // indexes themselves, so the signal's argument is dropped.
    connect(ZododoTipusCombo, &QComboBox::currentIndexChanged, this, [this] { TipusValtozas(); });
    connect(ComboZododobolSzallito, &QComboBox::currentIndexChanged, this, [this] { SzallitoValtozas(); });
    connect(ComboSzallitobolZododo, &QComboBox::currentIndexChanged, this, [this] { SzallitoValtozas(); });
    // A typed name or a changed mode no longer names the picked record.
    connect(ugyfelnev, &QLineEdit::textChanged, this, [this] { SzuroPartnerId = 0; });
    connect(ugyfelnevszurmod, &QComboBox::currentIndexChanged, this, [this] { SzuroPartnerId = 0; });
    connect(termeknev, &QLineEdit::textChanged, this, [this] { SzuroTermekId = 0; });
    connect(termeknevszurmod, &QComboBox::currentIndexChanged, this, [this] { SzuroTermekId = 0; });
    // Brings the dependent widgets into line with an empty record, so the form is consistent even
    // before a caller loads its own data.
    Betoltes(TZododoSzuroAdatok{});
}

// Counterpart of the registration in the constructor; without it the "already open" test would
// still find a window that is gone.
TZododoSzuresForm::~TZododoSzuresForm()
{
    TEgyPeldany<TZododoSzuresForm>::Kijelentkezes(this);
}

// Gives the open filter window, or null when there is none; ZododoSzuresAblakMegnyitasa relies on
// this to refuse a second one.
TZododoSzuresForm* ZododoSzuresForm()
{
    return TEgyPeldany<TZododoSzuresForm>::Peldany();
}

// Builds the first tab. The row helpers take the member pointers by reference and fill them, so a
// member may be used only after the call that creates it. The page has no parent until addTab
// takes it over.
QWidget* TZododoSzuresForm::SzamlaLap()
{
    auto* lap = new QWidget;
    lap->setObjectName(u"TabSheet1"_s);
    auto [szoveg, g] = SzuroDoboz(u"Számla adatai"_s, lap);
    SzuroSzovegSor(g, lap, u"Számlaszám:"_s, u"szamlaszam"_s, 15, false, 180, szamlaszam, szamlaszamszurmod);
    auto* sorszamFelirat = new QLabel(u"Számla sorszám:"_s, lap);
    SzuroTartomanySor(g, lap, sorszamFelirat, u"szamlasorszamtol"_s, u"szamlasorszamig"_s, szamlasorszamtol,
                      szamlasorszamig);
    SorszamMezo(szamlasorszamtol);
    SorszamMezo(szamlasorszamig);
    SzuroSzovegSor(g, lap, u"Partner neve:"_s, u"ugyfelnev"_s, 100, false, 180, ugyfelnev, ugyfelnevszurmod);
    // Appended after the helper's own modes. Its position has to equal ZododoSzurmod::Torzsbol,
    // because TorzsKereses selects it by that index.
    ugyfelnevszurmod->addItem(u"törzsből:"_s);
    auto* partnerGomb = new QToolButton(lap);
    partnerGomb->setObjectName(u"PartnerTallozBtn"_s);
    partnerGomb->setText(u"Keresés [F3]"_s);
    // with Enter navigation the tab order skips the search buttons (F3 reaches them)
    partnerGomb->setFocusPolicy(Main().EnterNavigacio ? Qt::NoFocus : Qt::TabFocus);
    connect(partnerGomb, &QToolButton::clicked, this, [this] { PartnerKeresesActExecute(); });
    // rowCount() - 1 is the row the helper has just added, so the button must be placed before the
    // next row is created.
    g->addWidget(partnerGomb, g->rowCount() - 1, 3);
    SzuroSzovegSor(g, lap, u"Számla felső megjegyzés:"_s, u"felsomegjegyzes"_s, 255, true, 180, felsomegjegyzes,
                   felsomegjegyzesszurmod);
    SzuroSzovegSor(g, lap, u"Számla alsó megjegyzés:"_s, u"alsomegjegyzes"_s, 255, true, 180, alsomegjegyzes,
                   alsomegjegyzesszurmod);
    SzuroModCombokIgazitasa({szamlaszamszurmod, ugyfelnevszurmod, felsomegjegyzesszurmod, alsomegjegyzesszurmod});

    auto [datumok, gd] = SzuroDoboz(u"Dátumok"_s, lap);
    // Adds one date range row with its period button. The widget pointers are references to
    // members, and the names get the endings "tol" and "ig", so "kelt" gives "kelttol" and
    // "keltig".
    auto datumSor = [&](const QString& felirat, const QString& nev, QDateEdit*& tol, QDateEdit*& ig, int tag) {
        // Taken once before anything is added, because the first addWidget raises rowCount and the
        // remaining cells would slip into the next row.
        const int sor = gd->rowCount();
        tol = UresithetoDatumMezo(lap, nev + u"tol"_s, kElsoDatum);
        ig = UresithetoDatumMezo(lap, nev + u"ig"_s, kElsoDatum);
        auto* f = new QLabel(felirat, lap);
        f->setBuddy(tol);
        auto* gomb = new QToolButton(lap);
        gomb->setObjectName(u"IdoszakGomb"_s + QString::number(tag));
        gomb->setText(u"..."_s);
        gomb->setToolTip(u"Gyakran használt időszakok"_s);
        // The tag is captured by value since the handler outlives this function. It must be stored
        // before the menu opens, as the menu handler knows the row only through DatumMenuTag.
        connect(gomb, &QToolButton::clicked, this, [this, tag] {
            DatumMenuTag = tag;
            DatumMenu->popup(QCursor::pos());
        });
        gd->addWidget(f, sor, 0);
        gd->addWidget(tol, sor, 1);
        gd->addWidget(new QLabel(u"-"_s, lap), sor, 2);
        gd->addWidget(ig, sor, 3);
        gd->addWidget(gomb, sor, 4);
    };
    // The last numbers are the tags that IdoszakBeallitas turns into a pair of fields, so both
    // lists must keep the same order: 1 is the issue date, 4 the settlement date.
    datumSor(u"Számla kelte:"_s, u"kelt"_s, kelttol, keltig, 1);
    datumSor(u"Teljesítés dátuma:"_s, u"teljesites"_s, teljesitestol, teljesitesig, 2);
    datumSor(u"Fizetési határidő:"_s, u"esedekesseg"_s, esedekessegtol, esedekessegig, 3);
    datumSor(u"Kiegyenlítés dátuma:"_s, u"kiegyenlites"_s, kiegyenlitestol, kiegyenlitesig, 4);

    auto [osszegek, go] = SzuroDoboz(u"Összegek"_s, lap);
    // Adds an amount range: at most 14 characters, two decimals, no unit. The loop reads tol and
    // ig after the row helper has set them.
    auto osszegSor = [&](const QString& felirat, const QString& nev, QLineEdit*& tol, QLineEdit*& ig) {
        SzuroTartomanySor(go, lap, new QLabel(felirat, lap), nev + u"tol"_s, nev + u"ig"_s, tol, ig);
        for (QLineEdit* e : {tol, ig}) {
            e->setMaxLength(14);
            SzuroSzamMezoBeallitas(e, 2, QString());
        }
    };
    osszegSor(u"Nettó végösszeg:"_s, u"nettoar"_s, nettoartol, nettoarig);
    osszegSor(u"ÁFA értéke:"_s, u"afa"_s, afatol, afaig);
    osszegSor(u"Bruttó végösszeg:"_s, u"bruttoar"_s, bruttoartol, bruttoarig);
    osszegSor(u"Kintlévőség értéke:"_s, u"kintlevoseg"_s, kintlevosegtol, kintlevosegig);
    go->addWidget(new QLabel(kOsszegMegjegyzes, lap), go->rowCount(), 0, 1, 3);

    auto [jelleg, gj] = SzuroDoboz(u"Számla jellege szerint"_s, lap);
    CBNormal = Doboz(lap, u"CBNormal"_s, u"Normál"_s);
    CBStorno = Doboz(lap, u"CBStorno"_s, u"Érvénytelenítő"_s);
    CBHelyesbito = Doboz(lap, u"CBHelyesbito"_s, u"Módosító"_s);
    CBStornozott = Doboz(lap, u"CBStornozott"_s, u"Érvénytelenített"_s);
    CBHelyesbitett = Doboz(lap, u"CBHelyesbitett"_s, u"Módosított"_s);
    int s = 0;
    for (QCheckBox* c : {CBNormal, CBStorno, CBHelyesbito, CBStornozott, CBHelyesbitett})
        gj->addWidget(c, s++, 0);
    // The positions carry meaning: index 3, the manual invoices, is what TipusValtozas looks for.
    ZododoTipusCombo = Combo(lap, u"ZododoTipusCombo"_s,
                             {u"Gépi papír számlák"_s, u"Gépi elektronikus számlák"_s, u"Gépi számlák (összes)"_s,
                              u"Kézi (számlatömbös) számlák"_s, u"Minden számla"_s});
    // The loop above has left s at 5 after five check boxes in rows 0 to 4, so the combo takes row
    // 5.
    gj->addWidget(ZododoTipusCombo, s, 0);

    auto [kiegy, gk] = SzuroDoboz(u"Kiegyenlítés szerint"_s, lap);
    CBKiegyenlitett = Doboz(lap, u"CBKiegyenlitett"_s, u"Kiegyenlített"_s);
    CBKeskiegyenlitett = Doboz(lap, u"CBKeskiegyenlitett"_s, u"Késedelmesen kiegyenlített"_s);
    CBKintlevoseg = Doboz(lap, u"CBKintlevoseg"_s, u"Kintlévőség"_s);
    CBLejartKintlevoseg = Doboz(lap, u"CBLejartKintlevoseg"_s, u"Lejárt kintlévőség"_s);
    CBTulfizetes = Doboz(lap, u"CBTulfizetes"_s, u"Túlfizetés"_s);
    s = 0;
    for (QCheckBox* c : {CBKiegyenlitett, CBKeskiegyenlitett, CBKintlevoseg, CBLejartKintlevoseg, CBTulfizetes})
        gk->addWidget(c, s++, 0);

    auto [nyomt, gn] = SzuroDoboz(u"Nyomtatási állapot szerint"_s, lap);
    // Index 2, "every invoice", is the neutral choice here and in the next combo; TipusValtozas
    // sets both to it for manual invoices.
    StatuszCombo = Combo(lap, u"StatuszCombo"_s,
                         {u"Nyomtatott számlák"_s, u"Nem nyomtatott számlák"_s, u"Minden számla"_s});
    gn->addWidget(StatuszCombo, 0, 0);
    auto [email, ge] = SzuroDoboz(u"E-mailben küldés szerint"_s, lap);
    KikuldveCombo = Combo(lap, u"KikuldveCombo"_s,
                          {u"E-mailben kiküldve"_s, u"Nincs e-mailben kiküldve"_s, u"Minden számla"_s});
    ge->addWidget(KikuldveCombo, 0, 0);

    // A checklist's slot must match the position of its list in ZododoSzuroListaSor, since loading
    // and saving pair them by index. This tab fills slots 0 to 2, the second tab 5, the third 3,
    // 4, 6 and 7.
    Csekklistak[0] = new TSzuroCsekkLista(u"Pénznem"_s, u"DevizanemCLB"_s, lap);
    Csekklistak[1] = new TSzuroCsekkLista(u"Fizetési mód"_s, u"FizmodCLB"_s, lap);
    Csekklistak[2] = new TSzuroCsekkLista(u"NAV állapot"_s, u"NAVSTATUSCLB"_s, lap);
    // A second pointer to the same widget, so showEvent can hide it without knowing its slot.
    NavStatusDoboz = Csekklistak[2];

    auto* racs = new QGridLayout(lap);
    racs->addWidget(szoveg, 0, 0, 1, 2);
    racs->addWidget(datumok, 1, 0);
    racs->addWidget(osszegek, 1, 1);
    auto* also = new QHBoxLayout;
    auto* allapotok = new QVBoxLayout;
    allapotok->addWidget(nyomt);
    allapotok->addWidget(email);
    also->addWidget(jelleg);
    also->addWidget(kiegy);
    also->addLayout(allapotok);
    // Just the first three slots belong here; the rest are created by tabs that are built later.
    for (int i = 0; i < 3; ++i)
        also->addWidget(Csekklistak[i]);
    racs->addLayout(also, 2, 0, 1, 2);
    return lap;
}

// Builds the invoice item tab the same way as the first one: text rows, then numeric ranges, then
// one checklist.
QWidget* TZododoSzuresForm::TetelLap()
{
    auto* lap = new QWidget;
    lap->setObjectName(u"TabSheet2"_s);
    auto [szoveg, g] = SzuroDoboz(u"Számlatétel adatai"_s, lap);
    SzuroSzovegSor(g, lap, u"Szolgáltatás/cikk neve:"_s, u"termeknev"_s, 100, false, 180, termeknev, termeknevszurmod);
    // As with the partner name, this item's index has to match ZododoSzurmod::Torzsbol.
    termeknevszurmod->addItem(u"törzsből:"_s);
    auto* termekGomb = new QToolButton(lap);
    termekGomb->setObjectName(u"TermekTallozBtn"_s);
    termekGomb->setText(u"Keresés [F3]"_s);
    // with Enter navigation the tab order skips the search buttons (F3 reaches them)
    termekGomb->setFocusPolicy(Main().EnterNavigacio ? Qt::NoFocus : Qt::TabFocus);
    connect(termekGomb, &QToolButton::clicked, this, [this] { TermekKeresesActExecute(); });
    g->addWidget(termekGomb, g->rowCount() - 1, 3);
    SzuroSzovegSor(g, lap, u"Termékkód:"_s, u"termekkod"_s, 20, false, 180, termekkod, termekkodszurmod);
    SzuroSzovegSor(g, lap, u"Vtsz/Szj/Teszor:"_s, u"vtsz"_s, 15, false, 180, vtsz, vtszszurmod);
    SzuroSzovegSor(g, lap, u"Mennyiségi egység:"_s, u"Mee"_s, 15, false, 180, Mee, meeszurmod);
    // Set after the helper has run, so the combo carries this lower-case name although its edit is
    // called "Mee".
    meeszurmod->setObjectName(u"meeszurmod"_s);
    SzuroSzovegSor(g, lap, u"Megjegyzés:"_s, u"tetelmegjegyzes"_s, 255, true, 180, tetelmegjegyzes,
                   tetelmegjegyzesszurmod);
    SzuroModCombokIgazitasa({termeknevszurmod, termekkodszurmod, vtszszurmod, meeszurmod, tetelmegjegyzesszurmod});

    auto [szamok, gs] = SzuroDoboz(u"Mennyiségek és összegek"_s, lap);
    // The configured number of quantity decimals is read once, while the tab is built; the other
    // numeric rows use two.
    const int menny = Main().MennyisegTizedes;
    // Takes a ready label instead of a text because the unit price label is kept in a member and
    // reworded later. Decimals, unit and length vary by row; the discount, for example, is a
    // percentage of at most 9 characters.
    auto szamSor = [&](QLabel* felirat, const QString& nev, QLineEdit*& tol, QLineEdit*& ig, int tizedes,
                       const QString& egyseg, int hossz) {
        SzuroTartomanySor(gs, lap, felirat, nev + u"tol"_s, nev + u"ig"_s, tol, ig);
        for (QLineEdit* e : {tol, ig}) {
            e->setMaxLength(hossz);
            SzuroSzamMezoBeallitas(e, tizedes, egyseg);
        }
    };
    szamSor(new QLabel(u"Mennyiség:"_s, lap), u"mennyiseg"_s, mennyisegtol, mennyisegig, menny, QString(), 14);
    // Starts with the net wording; Betoltes replaces it with the text stored in the record.
    egysegarfelirat = new QLabel(EgysegarFeliratNetto, lap);
    egysegarfelirat->setObjectName(u"egysegarfelirat"_s);
    szamSor(egysegarfelirat, u"egysegar"_s, egysegartol, egysegarig, 2, QString(), 14);
    szamSor(new QLabel(u"Kedvezmény:"_s, lap), u"kedvezmeny"_s, kedvezmenytol, kedvezmenyig, 2, u"%"_s, 9);
    szamSor(new QLabel(u"Nettó összeg:"_s, lap), u"tetelnetto"_s, tetelnettotol, tetelnettoig, 2, QString(), 14);
    szamSor(new QLabel(u"ÁFA értéke:"_s, lap), u"tetelafa"_s, tetelafatol, tetelafaig, 2, QString(), 14);
    szamSor(new QLabel(u"Bruttó összeg:"_s, lap), u"tetelbrutto"_s, tetelbruttotol, tetelbruttoig, 2, QString(), 14);
    gs->addWidget(new QLabel(kOsszegMegjegyzes, lap), gs->rowCount(), 0, 1, 3);

    Csekklistak[5] = new TSzuroCsekkLista(u"ÁFA kulcsok"_s, u"AfakulcsCLB"_s, lap);
    auto* l = new QGridLayout(lap);
    l->addWidget(szoveg, 0, 0);
    l->addWidget(szamok, 1, 0);
    l->addWidget(Csekklistak[5], 0, 1, 2, 1, Qt::AlignTop);
    // Row 2 is empty and takes the spare height, which keeps the boxes at the top.
    l->setRowStretch(2, 1);
    return lap;
}

QWidget* TZododoSzuresForm::CsoportLap()
{
    auto* lap = new QWidget;
    // Object names do not follow tab positions: this page is the third tab, and "TabSheet3" is the
    // fourth.
    lap->setObjectName(u"TabSheet4"_s);
    // Slot 5 is left out here because the VAT rate list on the item tab holds it.
    Csekklistak[3] = new TSzuroCsekkLista(u"Számlacsoport"_s, u"Zododocsop1CLB"_s, lap);
    Csekklistak[4] = new TSzuroCsekkLista(u"Partnercsoport"_s, u"Partnercsop1CLB"_s, lap);
    Csekklistak[6] = new TSzuroCsekkLista(u"Szolgáltatás/cikk csoport"_s, u"Termekcsop1CLB"_s, lap);
    Csekklistak[7] = new TSzuroCsekkLista(u"Felhasználó"_s, u"FelhasznalokCLB"_s, lap);
    auto* l = new QGridLayout(lap);
    l->addWidget(Csekklistak[3], 0, 0);
    l->addWidget(Csekklistak[4], 0, 1);
    l->addWidget(Csekklistak[6], 1, 0);
    l->addWidget(Csekklistak[7], 1, 1);
    l->setRowStretch(2, 1);
    return lap;
}

QWidget* TZododoSzuresForm::EgyebLap()
{
    auto* lap = new QWidget;
    lap->setObjectName(u"TabSheet3"_s);
    auto [doboz, g] = SzuroDoboz(u"Szállítólevelek"_s, lap);
    // "Igen" must stay first: SzallitoValtozas shows the document number field for index 0.
    const QStringList inm{u"Igen"_s, u"Nem"_s, u"Mindegy"_s};
    // Builds a yes/no/either combo with its document number field on one row. The field's label is
    // handed back too, because it has to be hidden together with the field.
    auto sor = [&](const QString& felirat, const QString& comboNev, QComboBox*& combo, const QString& mezoNev,
                   QLineEdit*& mezo, QLabel*& mezoFelirat) {
        const int r = g->rowCount();
        combo = Combo(lap, comboNev, inm);
        auto* f = new QLabel(felirat, lap);
        f->setBuddy(combo);
        mezo = new QLineEdit(lap);
        mezo->setObjectName(mezoNev);
        mezo->setMaxLength(13);
        mezoFelirat = new QLabel(u"Szállítólevél bizonylatszáma:"_s, lap);
        mezoFelirat->setBuddy(mezo);
        g->addWidget(f, r, 0);
        g->addWidget(combo, r, 1);
        g->addWidget(mezoFelirat, r, 2);
        g->addWidget(mezo, r, 3);
    };
    sor(u"Számlából szállítólevél készült:"_s, u"ComboZododobolSzallito"_s, ComboZododobolSzallito,
        u"celbizonylatszam"_s, celbizonylatszam, celbizonylatszamFelirat);
    sor(u"Szállítólevél alapján készült:"_s, u"ComboSzallitobolZododo"_s, ComboSzallitobolZododo,
        u"forrasbizonylatszam"_s, forrasbizonylatszam, forrasbizonylatszamFelirat);
    auto* l = new QVBoxLayout(lap);
    l->addWidget(doboz);
    l->addStretch(1);
    return lap;
}

// Saving reads dates through this and loading writes them through SetDatum, so the mapping between
// a date field and a QDate stays in one matching pair.
QDate TZododoSzuresForm::Datum(const QDateEdit* d) const
{
    return DatumMezoErtek(d);
}

void TZododoSzuresForm::SetDatum(QDateEdit* d, const QDate& datum)
{
    SetDatumMezoErtek(d, datum);
}

// Manual invoices cannot be narrowed by kind, print state or e-mail state: the five boxes are
// ticked, both combos go to "every invoice", and all seven are locked. Switching to another type
// unlocks them but does not bring back the earlier choices.
void TZododoSzuresForm::TipusValtozas()
{
    const bool kezi = ZododoTipusCombo->currentIndex() == 3;
    for (QCheckBox* c : {CBNormal, CBStorno, CBHelyesbito, CBStornozott, CBHelyesbitett}) {
        if (kezi)
            c->setChecked(true);
        c->setEnabled(!kezi);
    }
    for (QComboBox* c : {StatuszCombo, KikuldveCombo}) {
        if (kezi)
            c->setCurrentIndex(2);
        c->setEnabled(!kezi);
    }
}

// Shows a document number field only while its combo says "Igen". Hiding does not clear the text,
// and SzuresAdatokElmentese still stores it.
void TZododoSzuresForm::SzallitoValtozas()
{
    const bool cel = ComboZododobolSzallito->currentIndex() == 0;
    celbizonylatszam->setVisible(cel);
    celbizonylatszamFelirat->setVisible(cel);
    const bool forras = ComboSzallitobolZododo->currentIndex() == 0;
    forrasbizonylatszam->setVisible(forras);
    forrasbizonylatszamFelirat->setVisible(forras);
}

// Pairs each of the twenty numeric edits with its record member. Loading and saving both walk this
// table, so a new amount field needs one row here. The invoice serial numbers are missing because
// they are copied as plain text, without decimal handling.
std::vector<std::pair<QLineEdit*, QString TZododoSzuroAdatok::*>> TZododoSzuresForm::SzamMezok() const
{
    using A = TZododoSzuroAdatok;
    return {{nettoartol, &A::Nettoartol},
            {nettoarig, &A::Nettoarig},
            {afatol, &A::Afatol},
            {afaig, &A::Afaig},
            {bruttoartol, &A::Bruttoartol},
            {bruttoarig, &A::Bruttoarig},
            {kintlevosegtol, &A::Kintlevosegtol},
            {kintlevosegig, &A::Kintlevosegig},
            {mennyisegtol, &A::Mennyisegtol},
            {mennyisegig, &A::Mennyisegig},
            {egysegartol, &A::Egysegartol},
            {egysegarig, &A::Egysegarig},
            {kedvezmenytol, &A::Kedvezmenytol},
            {kedvezmenyig, &A::Kedvezmenyig},
            {tetelnettotol, &A::Tetelnettotol},
            {tetelnettoig, &A::Tetelnettoig},
            {tetelafatol, &A::Tetelafatol},
            {tetelafaig, &A::Tetelafaig},
            {tetelbruttotol, &A::Tetelbruttotol},
            {tetelbruttoig, &A::Tetelbruttoig}};
}

// Writes a record into the widgets. The signals connected in the constructor fire along the way,
// so the order of the assignments is part of the logic.
void TZododoSzuresForm::Betoltes(const TZododoSzuroAdatok& a)
{
    szamlaszam->setText(a.Zododoszam);
    szamlaszamszurmod->setCurrentIndex(a.ZododoszamSzurmod);
    szamlasorszamtol->setText(a.Zododosorszamtol);
    szamlasorszamig->setText(a.Zododosorszamig);
    ugyfelnev->setText(a.Ugyfelnev);
    ugyfelnevszurmod->setCurrentIndex(a.UgyfelnevSzurmod);
    felsomegjegyzes->setText(a.Felsomegjegyzes);
    felsomegjegyzesszurmod->setCurrentIndex(a.FelsomegjegyzesSzurmod);
    alsomegjegyzes->setText(a.Alsomegjegyzes);
    alsomegjegyzesszurmod->setCurrentIndex(a.AlsomegjegyzesSzurmod);
    SetDatum(kelttol, a.Kelttol);
    SetDatum(keltig, a.Keltig);
    SetDatum(teljesitestol, a.Teljesitestol);
    SetDatum(teljesitesig, a.Teljesitesig);
    SetDatum(esedekessegtol, a.Esedekessegtol);
    SetDatum(esedekessegig, a.Esedekessegig);
    SetDatum(kiegyenlitestol, a.Kiegyenlitestol);
    SetDatum(kiegyenlitesig, a.Kiegyenlitesig);
    // Goes through SetSzam rather than a bare setText, so the reactions to a finished edit run for
    // loaded amounts too.
    for (const auto& [mezo, tag] : SzamMezok())
        SetSzam(mezo, a.*tag);
    CBNormal->setChecked(a.Normal);
    CBStorno->setChecked(a.Storno);
    CBStornozott->setChecked(a.Stornozott);
    CBHelyesbito->setChecked(a.Helyesbito);
    CBHelyesbitett->setChecked(a.Helyesbitett);
    CBKiegyenlitett->setChecked(a.Kiegyenlitett);
    CBKeskiegyenlitett->setChecked(a.Keskiegyenlitett);
    CBKintlevoseg->setChecked(a.Kintlevoseg);
    CBLejartKintlevoseg->setChecked(a.LejartKintlevoseg);
    CBTulfizetes->setChecked(a.Tulfizetes);
    StatuszCombo->setCurrentIndex(a.Statusz);
    KikuldveCombo->setCurrentIndex(a.Kikuldve);
    // Comes after the kind boxes and the two state combos, so that a change to manual invoices can
    // override what was just loaded into them.
    ZododoTipusCombo->setCurrentIndex(a.ZododoTipus);
    termeknev->setText(a.Termeknev);
    termeknevszurmod->setCurrentIndex(a.TermeknevSzurmod);
    termekkod->setText(a.Termekkod);
    termekkodszurmod->setCurrentIndex(a.TermekkodSzurmod);
    vtsz->setText(a.Vtsz);
    vtszszurmod->setCurrentIndex(a.VtszSzurmod);
    Mee->setText(a.Mee);
    meeszurmod->setCurrentIndex(a.MeeSzurmod);
    tetelmegjegyzes->setText(a.Tetelmegjegyzes);
    tetelmegjegyzesszurmod->setCurrentIndex(a.TetelmegjegyzesSzurmod);
    // The label's wording is part of the record: it is shown here and read back from the label on
    // saving.
    egysegarfelirat->setText(a.Egysegarfelirat);
    ComboZododobolSzallito->setCurrentIndex(a.ZododobolSzallito);
    celbizonylatszam->setText(a.Celbizonylatszam);
    ComboSzallitobolZododo->setCurrentIndex(a.SzallitobolZododo);
    forrasbizonylatszam->setText(a.Forrasbizonylatszam);
    // The ids last: the names written above clear them.
    SzuroPartnerId = a.UgyfelId;
    SzuroTermekId = a.TermekId;
    // Called directly because setCurrentIndex is silent when the index does not change. If the
    // form already stands at type 3 and a record of type 3 with Normal off is loaded, no signal
    // comes, and only this call ticks the box again.
    TipusValtozas();
    // Needed for the same reason: an unchanged combo index would not refresh the visibility of the
    // fields.
    SzallitoValtozas();
}

// Rebuilds the lists from the databases for the current user, merges the caller's lists into them,
// fills the checklists, and then loads the record into the other widgets.
void TZododoSzuresForm::SzuresAdatokBetoltese(TZododoSzuroAdatok adatok, const TZododoSzuroListak& listak)
{
    Listak = TZododoSzuroListak{};
    ZododoSzuroListakFeltoltese(DataModule1().MainConnection(), DataModule1().RendszerConnection(),
                                Main().AktualisFelhasznaloId, Listak);
    ZododoSzuroListakAtvetele(listak, Listak);
    // The entries point into Listak, in the slot order of Csekklistak.
    const auto sor = ZododoSzuroListaSor(Listak);
    for (std::size_t i = 0; i < sor.size(); ++i) {
        // The checklist gets a copy of the items first; the ticks are set in a second step, as
        // they need the items to be there.
        Csekklistak[i]->Feltoltes(CsoportListaMasolas(*sor[i]));
        Csekklistak[i]->PipakBeallitasa(*sor[i]);
    }
    Betoltes(adatok);
}

// The reverse of loading: reads the widgets into the caller's record and lists. It checks nothing,
// since RendbenKattintas has done that before the window could be accepted.
void TZododoSzuresForm::SzuresAdatokElmentese(TZododoSzuroAdatok& a, TZododoSzuroListak& listak)
{
    const auto sor = ZododoSzuroListaSor(Listak);
    // The ticks are first written into the form's own lists; the copy to the caller has to follow
    // this loop or it would carry the old ticks.
    for (std::size_t i = 0; i < sor.size(); ++i)
        Csekklistak[i]->PipakBeolvasasa(*sor[i]);
    listak = Listak;
    a.Zododoszam = szamlaszam->text();
    a.ZododoszamSzurmod = szamlaszamszurmod->currentIndex();
    a.Zododosorszamtol = szamlasorszamtol->text();
    a.Zododosorszamig = szamlasorszamig->text();
    a.Ugyfelnev = ugyfelnev->text();
    a.UgyfelnevSzurmod = ugyfelnevszurmod->currentIndex();
    a.Felsomegjegyzes = felsomegjegyzes->text();
    a.FelsomegjegyzesSzurmod = felsomegjegyzesszurmod->currentIndex();
    a.Alsomegjegyzes = alsomegjegyzes->text();
    a.AlsomegjegyzesSzurmod = alsomegjegyzesszurmod->currentIndex();
    a.Kelttol = Datum(kelttol);
    a.Keltig = Datum(keltig);
    a.Teljesitestol = Datum(teljesitestol);
    a.Teljesitesig = Datum(teljesitesig);
    a.Esedekessegtol = Datum(esedekessegtol);
    a.Esedekessegig = Datum(esedekessegig);
    a.Kiegyenlitestol = Datum(kiegyenlitestol);
    a.Kiegyenlitesig = Datum(kiegyenlitesig);
    // A blank amount and a zero are stored alike, as empty text.
    for (const auto& [mezo, tag] : SzamMezok())
        a.*tag = SzamErtek(mezo);
    a.Normal = CBNormal->isChecked();
    a.Storno = CBStorno->isChecked();
    a.Stornozott = CBStornozott->isChecked();
    a.Helyesbito = CBHelyesbito->isChecked();
    a.Helyesbitett = CBHelyesbitett->isChecked();
    a.Kiegyenlitett = CBKiegyenlitett->isChecked();
    a.Keskiegyenlitett = CBKeskiegyenlitett->isChecked();
    a.Kintlevoseg = CBKintlevoseg->isChecked();
    a.LejartKintlevoseg = CBLejartKintlevoseg->isChecked();
    a.Tulfizetes = CBTulfizetes->isChecked();
    a.Statusz = StatuszCombo->currentIndex();
    a.Kikuldve = KikuldveCombo->currentIndex();
    a.ZododoTipus = ZododoTipusCombo->currentIndex();
    a.Termeknev = termeknev->text();
    a.TermeknevSzurmod = termeknevszurmod->currentIndex();
    a.Termekkod = termekkod->text();
    a.TermekkodSzurmod = termekkodszurmod->currentIndex();
    a.Vtsz = vtsz->text();
    a.VtszSzurmod = vtszszurmod->currentIndex();
    a.Mee = Mee->text();
    a.MeeSzurmod = meeszurmod->currentIndex();
    a.Tetelmegjegyzes = tetelmegjegyzes->text();
    a.TetelmegjegyzesSzurmod = tetelmegjegyzesszurmod->currentIndex();
    a.Egysegarfelirat = egysegarfelirat->text();
    a.ZododobolSzallito = ComboZododobolSzallito->currentIndex();
    a.Celbizonylatszam = celbizonylatszam->text();
    a.SzallitobolZododo = ComboSzallitobolZododo->currentIndex();
    a.Forrasbizonylatszam = forrasbizonylatszam->text();
    // A nonzero id means that neither the name nor the mode has changed since the record was
    // picked or loaded; otherwise the name filter stands on its own.
    a.UgyfelId = SzuroPartnerId;
    a.TermekId = SzuroTermekId;
}

// Loads default conditions into the open form. After a database error the message is shown and the
// form is still reloaded, with whatever the record holds by then.
void TZododoSzuresForm::SzuresKiActExecute()
{
    TZododoSzuroAdatok a;
    try {
        ZododoSzuroAdatokAlaphelyzet(DataModule1().MainConnection(), a, Listak);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    SzuresAdatokBetoltese(a, Listak);
}

// The false flag makes the name lookup read partners; TermekKeresesActExecute passes true for
// products.
void TZododoSzuresForm::PartnerKeresesActExecute()
{
    TorzsKereses(PartnerValaszto, false, SzuroPartnerId, ugyfelnev, ugyfelnevszurmod);
}

void TZododoSzuresForm::TermekKeresesActExecute()
{
    TorzsKereses(TermekValaszto, true, SzuroTermekId, termeknev, termeknevszurmod);
}

// Lets the user pick a record, then writes its name, mode and id into the filter. szuroId refers
// to the same member that the change handlers reset.
void TZododoSzuresForm::TorzsKereses(const std::function<int(QWidget*, int, const QString&)>& valaszto, bool termek,
                                     int& szuroId, QLineEdit* nev, QComboBox* szurmod)
{
    if (!valaszto)
        return;
    // With a record already picked, the picker starts from its id and gets an empty name;
    // otherwise it gets id 0 and the typed text to start from.
    const int id = valaszto(this, szuroId, szuroId == 0 ? nev->text() : QString());
    if (id <= 0)
        return;
    try {
        // The name is read from the database before the edit is touched, so after an error the
        // filter is still as it was.
        nev->setText(ZododoSzuroTorzsNev(DataModule1().MainConnection(), termek, id));
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return;
    }
    // Both this and the setText above can reset szuroId through their signals. For a picked id of
    // 42 the member may drop to 0 twice before the next line stores 42, so that line has to stay
    // last.
    szurmod->setCurrentIndex(ZododoSzurmod::Torzsbol);
    szuroId = id;
}

// Fills both ends of one date range from a period code. Tag 2, for example, selects element 1, the
// completion date pair.
void TZododoSzuresForm::IdoszakBeallitas(const QString& elemNev, int tag)
{
    const std::pair<QDateEdit*, QDateEdit*> parok[] = {{kelttol, keltig},
                                                       {teljesitestol, teljesitesig},
                                                       {esedekessegtol, esedekessegig},
                                                       {kiegyenlitestol, kiegyenlitesig}};
    // Tags outside 1 to 4 are ignored, which keeps the index below within 0 to 3.
    if (tag < 1 || tag > 4)
        return;
    // The code after the item name's prefix, or the bare code.
    DatumMezoIdoszak(parok[tag - 1].first, parok[tag - 1].second, elemNev);
}

// Accepts the dialog only if at least one box is ticked in both the kind and the settlement group;
// otherwise it warns and the window stays open with its contents. With manual invoices the first
// test passes, because TipusValtozas has ticked all five kinds.
void TZododoSzuresForm::RendbenKattintas()
{
    if (!CBNormal->isChecked() && !CBStorno->isChecked() && !CBStornozott->isChecked() && !CBHelyesbito->isChecked()
        && !CBHelyesbitett->isChecked()) {
        FigyelmeztetoUzenet(u"Kérem, határozza meg a számla jellegét legalább 1 szempont szerint!"_s);
        return;
    }
    if (!CBKiegyenlitett->isChecked() && !CBKeskiegyenlitett->isChecked() && !CBKintlevoseg->isChecked()
        && !CBLejartKintlevoseg->isChecked() && !CBTulfizetes->isChecked()) {
        FigyelmeztetoUzenet(u"Kérem, határozza meg a kiegyenlítés jellegét legalább 1 szempont szerint!"_s);
        return;
    }
    accept();
}

void TZododoSzuresForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"altalanos_kezeles.htm#szűrés"_s);
}

// Prepares the window when the program shows it. Spontaneous events come from the window system,
// such as restoring a minimised window, and must not move the user to another tab or field.
void TZododoSzuresForm::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) {
        // The NAV status list appears only if a user is set for that service; a setting of blanks
        // counts as none.
        NavStatusDoboz->setVisible(!SzuroBeallitas(u"NAVONLINE-USER"_s, QString()).trimmed().isEmpty());
        // Must come before the focus is set, as the four possible target fields are on the first
        // tab.
        PageControl1->setCurrentIndex(0);
        // Without a stored setting the partner name gets the focus; a value that matches none of
        // the three names below leads to the start of the issue date.
        const QString mezo = GetRegFuggo(true, u"Beállítások"_s, u"Számla szűrés felajánlás mező"_s, u"UGYFELNEV"_s);
        // The casts give the branches a common type, since line edits and date edits are unrelated
        // pointer types here.
        QWidget* fokusz = mezo == u"ZODODOSZAM"_s   ? static_cast<QWidget*>(szamlaszam)
                          : mezo == u"TELJESITES"_s ? static_cast<QWidget*>(teljesitestol)
                          : mezo == u"UGYFELNEV"_s  ? static_cast<QWidget*>(ugyfelnev)
                                                    : static_cast<QWidget*>(kelttol);
        fokusz->setFocus();
    }
    TAlapAblak::showEvent(e);
}

// Returns a reference to the function that runs the window, so it can be replaced by assignment,
// and the replacement stays in force for later calls. The default blocks in exec().
std::function<bool(TZododoSzuresForm&)>& ZododoSzuresFuttatas()
{
    static std::function<bool(TZododoSzuresForm&)> f = [](TZododoSzuresForm& w) {
        return w.exec() == QDialog::Accepted;
    };
    return f;
}

// Returns true only after an accepted window, and then adatok and listak hold the new filter. If a
// filter window is already open it warns and returns false.
bool ZododoSzuresAblakMegnyitasa(QWidget* hivo, TZododoSzuroAdatok& adatok, TZododoSzuroListak& listak)
{
    // Has to be tested before w is created, because the constructor registers the new window as
    // the open one.
    if (TZododoSzuresForm* nyitott = ZododoSzuresForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return false;
    }
    TZododoSzuresForm w(hivo);
    w.setWindowTitle(ZododoSzuresCim);
    w.SzuresAdatokBetoltese(adatok, listak);
    if (!ZododoSzuresFuttatas()(w))
        return false;
    w.SzuresAdatokElmentese(adatok, listak);
    return true;
}

// Bundles a filter for offsetting as three callbacks: one gives the conditions, one restores the
// defaults, one opens the dialog. They work on the same state, so what the dialog changes is seen
// by the next request for conditions.
TBeszamitasSzures ZododoBeszamitasSzures(const TBeszamitasElobeallitas& e)
{
    struct Allapot {
        TZododoSzuroAdatok Adatok;
        TZododoSzuroListak Listak;
    };
    // Each callback holds its own shared pointer, so the state lives until the last of them is
    // gone, well after this function has returned.
    auto a = std::make_shared<Allapot>();
    // The presets in e are used up here and not captured, so the caller need not keep e alive.
    ZododoBeszamitasSzuro(DataModule1().MainConnection(), e, a->Adatok, a->Listak);
    TBeszamitasSzures sz;
    // The connection is asked for at each call instead of being stored with the state.
    sz.Feltetelek = [a] { return ZododoTallozFeltetelek(DataModule1().MainConnection(), a->Adatok, a->Listak); };
    sz.Alaphelyzet = [a] { ZododoSzuroAdatokAlaphelyzet(DataModule1().MainConnection(), a->Adatok, a->Listak); };
    sz.Ablak = [a](QWidget* szulo) { return ZododoSzuresAblakMegnyitasa(szulo, a->Adatok, a->Listak); };
    return sz;
}
