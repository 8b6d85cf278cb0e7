/*
 * Builds the partner filter dialog and the reusable pieces it is made of: check lists, text rows,
 * range rows, number fields and label alignment. The text, range and combo criteria live in their
 * widgets, while the group choices live in three arrays of records that the check lists merely
 * display. Opening the dialog fills the lists and copies the marks from the arrays to the ticks;
 * pressing OK copies the ticks back before the dialog closes. SzuroAdatok then gathers widgets and
 * arrays into one value for the caller. Clearing resets both sides, arrays first and ticks second.
 */
#include "masterdata/ui/partnerszuresform.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/szamrutinok.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/torzslistak.h"

namespace {


// Captions of the text criteria in PartnerSzoveg order.
constexpr const char16_t* kFeliratok[] = {
    u"Név:",
    u"Ország:",
    u"Irányítószám:",
    u"Város:",
    u"Cím:",
    u"Címzett neve:",
    u"Ország:",
    u"Irányítószám:",
    u"Város:",
    u"Cím:",
    u"Kapcsolattartó:",
    u"Telefonszám:",
    u"Fax:",
    u"E-mail:",
    u"Weboldal:",
    u"Adószám:",
    u"EU adószám:",
    u"Bankszámlaszám:",
    u"Megjegyzés:",
    u"Számla megjegyzés:",
};
// Captions are looked up by the numeric value of PartnerSzoveg, so a criterion added to the enum
// without a caption stops the build instead of reading past the table. The check covers the count,
// not the order.
static_assert(std::size(kFeliratok) == static_cast<std::size_t>(PartnerSzoveg::Darab));

QStringList HaromModu()
{
    return {QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")};
}

// The position in the combo is what gets stored as the mode, and it depends on which list was
// used: index 1 is "tartalmazza:" here but "pontosan:" in HaromModu. A mode number therefore has
// no meaning without knowing the kind of its row.
QStringList KetModu()
{
    return {QStringLiteral("kezdődik:"), QStringLiteral("tartalmazza:")};
}

// Turns what the user typed into the display form: number text extracted, limited to min and max,
// formatted, unit appended. With 2 decimals, unit "%" and max 100, an input of 150 parses, exceeds
// the maximum, becomes 100, is formatted with 2 decimals and gets a space and "%". An empty result
// stays empty, so a blank field never turns into zero.
QString SzamMezoSzoveg(const QString& szoveg, int tizedes, const QString& egyseg, const std::optional<Decimal>& min,
                       const std::optional<Decimal>& max)
{
    const QString szam = SzuroSzamSzoveg(szoveg);
    if (szam.isEmpty())
        return QString();
    // Text that cannot be parsed goes back unchanged, so the user can correct it instead of losing
    // it.
    std::optional<Decimal> d = Decimal::Parse(szam);
    if (!d)
        return szoveg;
    if (min && *d < *min)
        d = *min;
    if (max && *d > *max)
        d = *max;
    QString ki = SzamFormazas(tizedes, *d);
    if (!egyseg.isEmpty())
        ki += QLatin1Char(' ') + egyseg;
    return ki;
}

} // namespace

// The two buttons read the ticks into a list, transform that list and write it back. They change
// the display alone; a group array learns of it when PipakBeolvasasa runs.
TSzuroCsekkLista::TSzuroCsekkLista(const QString& cim, const QString& listaNev, QWidget* parent)
    : QGroupBox(cim, parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 6);
    l->setSpacing(4);
    Lista = new QListWidget(this);
    Lista->setObjectName(listaNev);
    Lista->setMinimumHeight(90);
    Lista->setMaximumHeight(130);
    l->addWidget(Lista, 1);
    auto* gombok = new QHBoxLayout;
    MindGomb = new QPushButton(QStringLiteral("Mind kijelöl"), this);
    InverzGomb = new QPushButton(QStringLiteral("Inverz"), this);
    gombok->addWidget(MindGomb);
    gombok->addWidget(InverzGomb);
    l->addLayout(gombok);
    QObject::connect(MindGomb, &QPushButton::clicked, this, [this] {
        QList<bool> a = Allapotok();
        CsoportListaMindenKijelol(a);
        SetAllapotok(a);
    });
    QObject::connect(InverzGomb, &QPushButton::clicked, this, [this] {
        QList<bool> a = Allapotok();
        CsoportListaKijelolesForditas(a);
        SetAllapotok(a);
    });
}

// Replaces all rows and leaves them unticked, so the caller has to follow with PipakBeallitasa to
// show the stored marks. Constructing an item with Lista as parent appends it and hands over
// ownership, and clear() deletes the earlier items.
void TSzuroCsekkLista::Feltoltes(const QStringList& feliratok)
{
    Lista->clear();
    for (const QString& f : feliratok) {
        auto* elem = new QListWidgetItem(f, Lista);
        elem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        elem->setCheckState(Qt::Unchecked);
        // Room for the accents of capitals ("(Üres)").
        elem->setSizeHint(QSize(0, Lista->fontMetrics().height() + 4));
    }
}

bool TSzuroCsekkLista::Ures() const
{
    return Lista->count() == 0;
}

QList<bool> TSzuroCsekkLista::Allapotok() const
{
    QList<bool> ki;
    ki.reserve(Lista->count());
    for (int i = 0; i < Lista->count(); ++i)
        ki << (Lista->item(i)->checkState() == Qt::Checked);
    return ki;
}

// Stops at the shorter of the two lengths: with 5 rows and 3 states, the last 2 rows keep their
// ticks.
void TSzuroCsekkLista::SetAllapotok(const QList<bool>& allapotok)
{
    for (int i = 0; i < Lista->count() && i < allapotok.size(); ++i)
        Lista->item(i)->setCheckState(allapotok.at(i) ? Qt::Checked : Qt::Unchecked);
}

void TSzuroCsekkLista::PipakBeallitasa(const TSzuresCsopArray& tomb)
{
    // Starting from the present ticks gives the helper a list that already has one entry per row.
    QList<bool> allapotok = Allapotok();
    CsoportListaAllapotBeallitas(tomb, allapotok);
    SetAllapotok(allapotok);
}

void TSzuroCsekkLista::PipakBeolvasasa(TSzuresCsopArray& tomb) const
{
    CsoportListaAllapotBeolvasas(tomb, Allapotok());
}

// Clears the marks in the records and leaves the widgets alone. Ticks on screen follow after
// PipakBeallitasa.
void SzuroKijelolesTorlese(TSzuresCsopArray& tomb)
{
    for (TSzuresCsopRecord& r : tomb)
        r.Kijelolt = false;
}

std::pair<QGroupBox*, QGridLayout*> SzuroDoboz(const QString& cim, QWidget* szulo)
{
    auto* d = new QGroupBox(cim, szulo);
    auto* g = new QGridLayout(d);
    g->setContentsMargins(6, 4, 6, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    return {d, g};
}

// Appends one row of label, mode combo and edit, and returns the two input widgets through the
// reference parameters so the caller can store them. The combo's object name is the field name
// plus "szurmod".
void SzuroSzovegSor(QGridLayout* g, QWidget* szulo, const QString& felirat, const QString& nev, int hossz, bool ketModu,
                    int minSzelesseg, QLineEdit*& mezo, QComboBox*& mod)
{
    // A new QGridLayout already reports one row, so the first criterion lands in row 1 and row 0
    // stays empty without taking up height.
    const int sor = g->rowCount();
    mod = new QComboBox(szulo);
    mod->setObjectName(nev + QStringLiteral("szurmod"));
    mod->addItems(ketModu ? KetModu() : HaromModu());
    mezo = new QLineEdit(szulo);
    mezo->setObjectName(nev);
    mezo->setMaxLength(hossz);
    mezo->setMinimumWidth(minSzelesseg);
    auto* l = new QLabel(felirat, szulo);
    l->setBuddy(mezo);
    g->addWidget(l, sor, 0);
    g->addWidget(mod, sor, 1);
    g->addWidget(mezo, sor, 2);
    g->setColumnStretch(2, 1);
}

void SzuroTartomanySor(QGridLayout* g, QWidget* szulo, QLabel* felirat, const QString& tolNev, const QString& igNev,
                       QLineEdit*& tol, QLineEdit*& ig)
{
    const int sor = g->rowCount();
    tol = new QLineEdit(szulo);
    tol->setObjectName(tolNev);
    ig = new QLineEdit(szulo);
    ig->setObjectName(igNev);
    felirat->setBuddy(tol);
    auto* sav = new QHBoxLayout;
    sav->setSpacing(4);
    sav->addWidget(tol, 1);
    sav->addWidget(new QLabel(QStringLiteral("-"), szulo));
    sav->addWidget(ig, 1);
    g->addWidget(felirat, sor, 0);
    // The two edits share one cell spanning columns 1 and 2, which lines them up with the combo
    // and edit of the text rows above.
    g->addLayout(sav, sor, 1, 1, 2);
}

void SzuroModCombokIgazitasa(const QList<QComboBox*>& combok)
{
    int szelesseg = 0;
    for (QComboBox* c : combok)
        szelesseg = std::max(szelesseg, c->sizeHint().width());
    for (QComboBox* c : combok)
        c->setFixedWidth(szelesseg);
}

// Gives the label column of several grids the same minimum width, so boxes stacked above each
// other line up. Label widths of 60 and 95 in two grids yield 95 for both. Positions without an
// item in column 0, such as the unused first row, are skipped by the null test.
void SzuroFeliratokIgazitasa(std::initializer_list<QGridLayout*> racsok)
{
    int w = 0;
    for (QGridLayout* g : racsok)
        for (int i = 0; i < g->rowCount(); ++i)
            if (QLayoutItem* it = g->itemAtPosition(i, 0))
                w = std::max(w, it->sizeHint().width());
    for (QGridLayout* g : racsok)
        g->setColumnMinimumWidth(0, w);
}

TAlakosGomb* SzuroGombokHozzaadasa(TAlapAblak* ablak, std::function<void()> szuresKi)
{
    ablak->RendbenGombHozzaadasa();
    ablak->MegseGombHozzaadasa();
    TAlakosGomb* gomb = ablak->GombHozzaadasa(QStringLiteral("Szűrés KI"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
                                              QStringLiteral("SzuresKi"), TAlapAblak::GombOldal::Bal);
    // The window is the context object of the connection, so the callback is dropped when the
    // window is destroyed and may capture it.
    QObject::connect(gomb, &QPushButton::clicked, ablak, std::move(szuresKi));
    return gomb;
}

// Can be called repeatedly on the same edit. The format and limits are kept as dynamic properties
// that the handler reads at the moment it runs, so a later call takes effect through the existing
// connection. An empty string in the limit properties means no limit.
void SzuroSzamMezoBeallitas(QLineEdit* mezo, int tizedes, const QString& egyseg, std::optional<Decimal> min,
                            std::optional<Decimal> max)
{
    // Every part is optional, so an empty field is accepted. "1 250,5 %" passes as grouped digits,
    // a decimal part, a space and the unit. The unit must be allowed because the formatted text
    // contains it, and QLineEdit does not emit editingFinished while the validator rejects the
    // content.
    QString minta = QStringLiteral("^\\s*-?[\\d\\s]{0,18}([.,]\\d{0,12})?\\s*");
    if (!egyseg.isEmpty())
        minta += QStringLiteral("(") + QRegularExpression::escape(egyseg) + QStringLiteral(")?\\s*");
    minta += QLatin1Char('$');
    // setValidator does not delete the previous validator, which would otherwise stay with the
    // edit as a child after each repeated call.
    delete mezo->validator();
    // With Unicode properties on, \s also matches non-breaking spaces, which may appear as digit
    // group separators.
    mezo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(minta, QRegularExpression::UseUnicodePropertiesOption), mezo));
    mezo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The format lives on the edit, so a later call (other decimals, other currency) only
    // changes it and the edit keeps one connection.
    mezo->setProperty("szuroTizedes", tizedes);
    mezo->setProperty("szuroEgyseg", egyseg);
    mezo->setProperty("szuroMin", min ? min->ToString() : QString());
    mezo->setProperty("szuroMax", max ? max->ToString() : QString());
    auto formazas = [mezo] {
        const QString mn = mezo->property("szuroMin").toString();
        const QString mx = mezo->property("szuroMax").toString();
        mezo->setText(SzamMezoSzoveg(
            mezo->text(), mezo->property("szuroTizedes").toInt(), mezo->property("szuroEgyseg").toString(),
            mn.isEmpty() ? std::nullopt : Decimal::Parse(mn), mx.isEmpty() ? std::nullopt : Decimal::Parse(mx)));
    };
    if (!mezo->property("szuroFormazva").toBool()) {
        mezo->setProperty("szuroFormazva", true);
        QObject::connect(mezo, &QLineEdit::editingFinished, mezo, formazas);
    }
    // Text already in the field takes on the new format at once. The setText inside does not emit
    // editingFinished, so the handler does not call itself.
    formazas();
}

// A database error is shown to the user and the default is returned, so a dialog can still open
// when its setting cannot be read.
QString SzuroBeallitas(const QString& kulcs, const QString& alapertek)
{
    try {
        return GetBeallitas(kulcs, alapertek);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return alapertek;
    }
}

// Accepts zero to six digits, with no sign, space or separator; an empty field is valid.
void SzuroKodMezoBeallitas(QLineEdit* mezo)
{
    mezo->setMaxLength(6);
    mezo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,6}$")), mezo));
    mezo->setContextMenuPolicy(Qt::NoContextMenu);
    mezo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TPartnerSzuresForm::TPartnerSzuresForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("PartnerSzuresForm"));
    Fejlec(QStringLiteral("Partnernyilvántartás szűrése"), QStringLiteral("BigSzures"));
    TEgyPeldany<TPartnerSzuresForm>::Beallitas(this);

    // The lambda stores each widget pair at the enum value of its criterion. The five groups below
    // must together cover the whole enum, because SzuresTorlese and SzuroAdatok walk the full
    // arrays and dereference each pointer.
    const auto kriteriumok = PartnerSzovegKriteriumok();
    auto csoport = [&](const QString& cim, std::initializer_list<PartnerSzoveg> mezok) {
        auto [doboz, g] = SzuroDoboz(cim, Tartalom());
        g->setColumnStretch(2, 1);
        for (PartnerSzoveg s : mezok) {
            const int i = static_cast<int>(s);
            const TSzovegKriteriumLeiras& k = kriteriumok[i];
            SzuroSzovegSor(g, Tartalom(), QString::fromUtf16(kFeliratok[i]), QString::fromLatin1(k.Nev), k.MaxHossz,
                           k.KetValasztasos, 180, SzovegMezok[i], SzurmodCombok[i]);
        }
        return std::pair{doboz, g};
    };
    auto tartomany = [&](QGridLayout* g, const QString& felirat, QLineEdit*& tol, QLineEdit*& ig, const QString& tolNev,
                         const QString& igNev) {
        SzuroTartomanySor(g, Tartalom(), new QLabel(felirat, Tartalom()), tolNev, igNev, tol, ig);
    };

    using S = PartnerSzoveg;
    auto [szamlazasi, g1] = csoport(QStringLiteral("Számlázási cím"), {S::Nev, S::Orszag, S::Irsz, S::Varos, S::Cim});
    auto [postazasi, g2] = csoport(QStringLiteral("Postázási cím"),
                                   {S::Posnev, S::Posorszag, S::Posirsz, S::Posvaros, S::Poscim});
    auto [eleres, g3] = csoport(QStringLiteral("Elérhetőségek"),
                                {S::Kapcsolattarto, S::Telefonszam, S::Fax, S::Email, S::Web});
    auto [azonositok, g4] = csoport(QStringLiteral("Azonosítók"), {S::Adoszam, S::Euadoszam, S::Bankszamlaszam});
    tartomany(g4, QStringLiteral("Ügyfélkód:"), kodtol, kodig, QStringLiteral("kodtol"), QStringLiteral("kodig"));
    tartomany(g4, QStringLiteral("Kedvezmény:"), kedvtol, kedvig, QStringLiteral("kedvtol"), QStringLiteral("kedvig"));
    auto [megjegyzesek, g5] = csoport(QStringLiteral("Megjegyzések"), {S::Megjegyzes, S::Megjegyzesszla});
    (void)g5;
    // Paired by screen column: g1 and g3 stand on the left, g2 and g4 on the right.
    SzuroFeliratokIgazitasa({g1, g3});
    SzuroFeliratokIgazitasa({g2, g4});
    // Has to come after the last csoport call, when all the mode combos exist.
    SzuroModCombokIgazitasa(QList<QComboBox*>(SzurmodCombok.begin(), SzurmodCombok.end()));
    SzuroKodMezoBeallitas(kodtol);
    SzuroKodMezoBeallitas(kodig);
    // Discounts are held between -10000 and 100, so 150 becomes 100 when editing finishes. Both
    // ends of the range use the same limits.
    SzuroSzamMezoBeallitas(kedvtol, 2, QStringLiteral("%"), Decimal(-10000), Decimal(100));
    SzuroSzamMezoBeallitas(kedvig, 2, QStringLiteral("%"), Decimal(-10000), Decimal(100));

    PartnerCsop1CLB = new TSzuroCsekkLista(QStringLiteral("Partnercsoport"), QStringLiteral("PartnerCsop1CLB"),
                                           Tartalom());
    FizmodCLB = new TSzuroCsekkLista(QStringLiteral("Fizetési mód"), QStringLiteral("FizmodCLB"), Tartalom());
    ArkategoriaCLB = new TSzuroCsekkLista(QStringLiteral("Árkategória"), QStringLiteral("ArkategoriaCLB"), Tartalom());

    StatuszCombo = new QComboBox(Tartalom());
    StatuszCombo->setObjectName(QStringLiteral("StatuszCombo"));
    StatuszCombo->addItems(PartnerStatuszValasztasok());
    ComboZododozasiMod = new QComboBox(Tartalom());
    ComboZododozasiMod->setObjectName(QStringLiteral("ComboZododozasiMod"));
    ComboZododozasiMod->addItems(PartnerZododozasiModValasztasok());
    LabelZododozasiMod = new QLabel(QStringLiteral("Számla típus:"), Tartalom());
    LabelZododozasiMod->setBuddy(ComboZododozasiMod);
    auto* statuszFelirat = new QLabel(QStringLiteral("Státusz:"), Tartalom());
    statuszFelirat->setBuddy(StatuszCombo);

    auto* racs = new QGridLayout;
    racs->setHorizontalSpacing(8);
    racs->setVerticalSpacing(6);
    racs->addWidget(szamlazasi, 0, 0);
    racs->addWidget(postazasi, 0, 1);
    racs->addWidget(eleres, 1, 0);
    racs->addWidget(azonositok, 1, 1);
    racs->addWidget(megjegyzesek, 2, 0, 1, 2);

    auto* listak = new QHBoxLayout;
    listak->setSpacing(8);
    listak->addWidget(PartnerCsop1CLB);
    listak->addWidget(FizmodCLB);
    listak->addWidget(ArkategoriaCLB);

    auto* combok = new QGridLayout;
    combok->addWidget(statuszFelirat, 0, 0);
    combok->addWidget(StatuszCombo, 0, 1);
    combok->addWidget(LabelZododozasiMod, 1, 0);
    combok->addWidget(ComboZododozasiMod, 1, 1);
    combok->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addLayout(racs);
    l->addLayout(listak);
    l->addLayout(combok);

    // SzuresTorlese clears the marks in the arrays and PipakBeallitasa then shows them; in the
    // reverse order the old ticks would stay on screen.
    SzuresKiGomb = SzuroGombokHozzaadasa(this, [this] {
        SzuresTorlese();
        PipakBeallitasa();
    });

    // Needs all the widgets created above. The check lists have no rows yet, so there are no ticks
    // to refresh.
    SzuresTorlese();
}

TPartnerSzuresForm::~TPartnerSzuresForm()
{
    TEgyPeldany<TPartnerSzuresForm>::Kijelentkezes(this);
}

// Returns the instance that the constructor registered and the destructor signs off.
TPartnerSzuresForm* PartnerSzuresForm()
{
    return TEgyPeldany<TPartnerSzuresForm>::Peldany();
}

// Default modes are taken from PartnerSzuresTorlese rather than assumed to be index 0. The visible
// ticks are not touched here.
void TPartnerSzuresForm::SzuresTorlese()
{
    TPartnerSzuroAdatok a;
    PartnerSzuresTorlese(a);
    for (std::size_t i = 0; i < SzovegMezok.size(); ++i) {
        SzovegMezok[i]->clear();
        SzurmodCombok[i]->setCurrentIndex(a.Szoveg[i].Mod);
    }
    kodtol->clear();
    kodig->clear();
    kedvtol->clear();
    kedvig->clear();
    SzuroKijelolesTorlese(PartnerCsop1Szures);
    SzuroKijelolesTorlese(FizmodSzures);
    SzuroKijelolesTorlese(ArkategoriaSzures);
    StatuszCombo->setCurrentIndex(PartnerStatuszMind);
    ComboZododozasiMod->setCurrentIndex(PartnerZododozasiModMind);
}

// Text, range and combo values are read live, but the group marks come from the arrays, which take
// over the ticks in RendbenKattintas. Ticks not yet confirmed with OK are therefore missing from
// the result. The discount texts are passed on as displayed, unit included.
TPartnerSzuroAdatok TPartnerSzuresForm::SzuroAdatok() const
{
    TPartnerSzuroAdatok a;
    for (std::size_t i = 0; i < SzovegMezok.size(); ++i)
        a.Szoveg[i] = {SzovegMezok[i]->text(), SzurmodCombok[i]->currentIndex()};
    a.Kodtol = kodtol->text();
    a.Kodig = kodig->text();
    a.Kedvtol = kedvtol->text();
    a.Kedvig = kedvig->text();
    a.PartnerCsop1Szures = PartnerCsop1Szures;
    a.FizmodSzures = FizmodSzures;
    a.ArkategoriaSzures = ArkategoriaSzures;
    a.Statusz = StatuszCombo->currentIndex();
    a.ZododozasiMod = ComboZododozasiMod->currentIndex();
    return a;
}

void TPartnerSzuresForm::SetStatusz(int index)
{
    StatuszCombo->setCurrentIndex(index);
}

void TPartnerSzuresForm::SetNevSzures(const QString& szoveg, int mod)
{
    SzovegMezok[static_cast<int>(PartnerSzoveg::Nev)]->setText(szoveg);
    SzurmodCombok[static_cast<int>(PartnerSzoveg::Nev)]->setCurrentIndex(mod);
}

void TPartnerSzuresForm::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps unconfirmed ticks from being overwritten by the arrays and
    // leaves the focus where it was. On a normal opening the ticks return to the last accepted
    // state.
    if (!e->spontaneous()) {
        // The setting is read again at each opening, so the invoice type row follows a changed
        // value. The row shows if the text contains "MIXED-"; the default "PAPER" hides it.
        const bool vegyes = SzuroBeallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER"))
                                .contains(QLatin1String("MIXED-"));
        ComboZododozasiMod->setVisible(vegyes);
        LabelZododozasiMod->setVisible(vegyes);
        ListakFeltoltese();
        PipakBeallitasa();
        SzovegMezok[static_cast<int>(PartnerSzoveg::Nev)]->setFocus();
    }
    TAlapAblak::showEvent(e);
}

// The lists are read once per dialog: the register keeps the dialog, so the choices stay
// stable while it is open.
void TPartnerSzuresForm::ListakFeltoltese()
{
    QSqlDatabase db = DataModule1().MainConnection();
    if (PartnerCsop1CLB->Ures()) {
        PartnerCsoportSzuroLista(db, PartnerCsop1Szures);
        PartnerCsop1CLB->Feltoltes(CsoportListaMasolas(PartnerCsop1Szures));
    }
    if (FizmodCLB->Ures()) {
        FizmodSzuroLista(db, FizmodSzures);
        FizmodCLB->Feltoltes(CsoportListaMasolas(FizmodSzures));
    }
    if (ArkategoriaCLB->Ures()) {
        try {
            ArkategoriaListaFeltoltes(db, ArkategoriaSzures);
        } catch (const AdatbazisHiba& h) {
            // Drops records loaded before the error, so the list is not built from a partial
            // result. The dialog remains usable with its other criteria.
            ArkategoriaSzures.clear();
            HibaUzenet(h.Szoveg());
        }
        ArkategoriaCLB->Feltoltes(CsoportListaMasolas(ArkategoriaSzures));
    }
}

void TPartnerSzuresForm::PipakBeallitasa()
{
    PartnerCsop1CLB->PipakBeallitasa(PartnerCsop1Szures);
    FizmodCLB->PipakBeallitasa(FizmodSzures);
    ArkategoriaCLB->PipakBeallitasa(ArkategoriaSzures);
}

// The ticks must reach the arrays before accept() closes the dialog, because SzuroAdatok takes the
// group marks from there.
void TPartnerSzuresForm::RendbenKattintas()
{
    PartnerCsop1CLB->PipakBeolvasasa(PartnerCsop1Szures);
    FizmodCLB->PipakBeolvasasa(FizmodSzures);
    ArkategoriaCLB->PipakBeolvasasa(ArkategoriaSzures);
    accept();
}

void TPartnerSzuresForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("altalanos_kezeles.htm#szűrés"));
}
