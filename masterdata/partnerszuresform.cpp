/*
 * Builds the window in which partners are narrowed down by text, code range, discount range,
 * ticked groups and two combos, and hands the choices out as one TPartnerSzuroAdatok. Text fields
 * and combos are read straight from the controls, while the ticks live twice: in the list widgets
 * and in three TSzuresCsopArray members. OK copies widget ticks into the arrays, and each fresh
 * show copies the arrays back to the widgets, so ticks changed and then cancelled are dropped. The
 * two sides are matched by position, so an array and its list must keep the same order. The group
 * lists are loaded at show time, not in the constructor.
 */
#include "masterdata/partnerszuresform.h"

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
#include "core/ui/sugo.h"
#include "core/uzenet.h"

namespace {

// Set by the constructor, so with two dialogs alive it points to the one built last.
TPartnerSzuresForm* g_peldany = nullptr;

// Captions of the text criteria in PartnerSzoveg order.
constexpr const char16_t* kFeliratok[] = {
    u"Név:",           u"Ország:",      u"Irányítószám:", u"Város:",      u"Cím:",
    u"Címzett neve:",  u"Ország:",      u"Irányítószám:", u"Város:",      u"Cím:",
    u"Kapcsolattartó:", u"Telefonszám:", u"Fax:",          u"E-mail:",     u"Weboldal:",
    u"Adószám:",       u"EU adószám:",  u"Bankszámlaszám:", u"Megjegyzés:", u"Számla megjegyzés:",
};
// Guards the count alone: a new PartnerSzoveg value without a caption stops the build, but swapped
// captions still compile.
static_assert(std::size(kFeliratok) == static_cast<std::size_t>(PartnerSzoveg::Darab));

// The combo index itself is stored as the criterion's Mod, so the order of these texts carries
// meaning: 0 begins with, 1 exact, 2 contains.
QStringList HaromModu()
{
    return {QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")};
}

// Here index 1 means "contains", whereas in HaromModu it means "exact". A Mod value can therefore
// be read only together with the criterion's KetValasztasos flag.
QStringList KetModu()
{
    return {QStringLiteral("kezdődik:"), QStringLiteral("tartalmazza:")};
}

// Takes the selection off but keeps the entries, so the array still matches the rows of its list
// and needs no new query.
void Kijeloletlen(TSzuresCsopArray& tomb)
{
    for (TSzuresCsopRecord& r : tomb)
        r.Kijelolt = false;
}

QList<bool> Pipak(const TSzuresCsopArray& tomb, const TSzuroCsekkLista* lista)
{
    // Starting from the widget's own states hands over a list with one entry for each row.
    QList<bool> allapotok = lista->Allapotok();
    CsoportListaAllapotBeallitas(tomb, allapotok);
    return allapotok;
}

// Text for a number field after editing. With two decimals, the unit "%" and a maximum of 100, a
// typed "150" is cut to 100 and shown as "100,00 %". Nothing numeric gives an empty field, meaning
// no bound.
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
    // Both buttons take a copy of the states, change it and write it back. They touch the widget
    // alone; the dialog's arrays follow on OK.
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

void TSzuroCsekkLista::Feltoltes(const QStringList& feliratok)
{
    Lista->clear();
    for (const QString& f : feliratok) {
        auto* elem = new QListWidgetItem(f, Lista);
        elem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the flag above is not
        // enough without this.
        elem->setCheckState(Qt::Unchecked);
        // Room for the accents of capitals ("(Üres)").
        elem->setSizeHint(QSize(0, Lista->fontMetrics().height() + 4));
    }
}

// Serves as the "not loaded yet" test in ListakFeltoltese; a query that gave no rows is therefore
// repeated at the next show.
bool TSzuroCsekkLista::Ures() const
{
    return Lista->count() == 0;
}

// Entry i belongs to row i; callers pair it with the filter array by that position.
QList<bool> TSzuroCsekkLista::Allapotok() const
{
    QList<bool> ki;
    ki.reserve(Lista->count());
    for (int i = 0; i < Lista->count(); ++i)
        ki << (Lista->item(i)->checkState() == Qt::Checked);
    return ki;
}

void TSzuroCsekkLista::SetAllapotok(const QList<bool>& allapotok)
{
    // The shorter side sets the limit: surplus states are ignored and rows without a state keep
    // their tick.
    for (int i = 0; i < Lista->count() && i < allapotok.size(); ++i)
        Lista->item(i)->setCheckState(allapotok.at(i) ? Qt::Checked : Qt::Unchecked);
}

void SzuroSzamMezoBeallitas(QLineEdit* mezo, int tizedes, const QString& egyseg, std::optional<Decimal> min,
                            std::optional<Decimal> max)
{
    // An optional minus, up to 18 digits or blanks together, then an optional comma or point with
    // up to 12 decimals. Blanks count toward the 18, so "1 200" uses five. Every part may be
    // missing because QLineEdit holds back editingFinished while its text is not acceptable, and
    // an emptied field must pass too.
    QString minta = QStringLiteral("^\\s*-?[\\d\\s]{0,18}([.,]\\d{0,12})?\\s*");
    // The formatted text with its unit has to match as well, or leaving the field a second time
    // would not fire editingFinished. The unit is escaped so that a character such as "." stands
    // for itself.
    if (!egyseg.isEmpty())
        minta += QStringLiteral("(") + QRegularExpression::escape(egyseg) + QStringLiteral(")?\\s*");
    minta += QLatin1Char('$');
    // setValidator does not delete the previous validator, which would otherwise stay as a child
    // of the edit after each new call. On the first call this deletes a null pointer, which does
    // nothing.
    delete mezo->validator();
    // With Unicode properties on, \s also matches a no-break space, which plain matching would
    // refuse as a thousands separator.
    mezo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(minta, QRegularExpression::UseUnicodePropertiesOption), mezo));
    mezo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The format lives on the edit, so a later call (other decimals, other currency) only
    // changes it and the edit keeps one connection.
    mezo->setProperty("szuroTizedes", tizedes);
    mezo->setProperty("szuroEgyseg", egyseg);
    // An empty string stands for "no bound" and is turned back into nullopt when the lambda reads
    // it.
    mezo->setProperty("szuroMin", min ? min->ToString() : QString());
    mezo->setProperty("szuroMax", max ? max->ToString() : QString());
    // Reads the properties at the time it runs, so the connection made by the first call also
    // follows the settings of later ones.
    auto formazas = [mezo] {
        const QString mn = mezo->property("szuroMin").toString();
        const QString mx = mezo->property("szuroMax").toString();
        mezo->setText(SzamMezoSzoveg(mezo->text(), mezo->property("szuroTizedes").toInt(),
                                     mezo->property("szuroEgyseg").toString(),
                                     mn.isEmpty() ? std::nullopt : Decimal::Parse(mn),
                                     mx.isEmpty() ? std::nullopt : Decimal::Parse(mx)));
    };
    // A lambda cannot be connected with Qt::UniqueConnection, so this flag on the edit prevents a
    // second connection.
    if (!mezo->property("szuroFormazva").toBool()) {
        mezo->setProperty("szuroFormazva", true);
        QObject::connect(mezo, &QLineEdit::editingFinished, mezo, formazas);
    }
    // Text put in by code does not emit editingFinished, so what the field already holds is
    // formatted here.
    formazas();
}

QString SzuroBeallitas(const QString& kulcs, const QString& alapertek)
{
    // Catches AdatbazisHiba alone; another exception type passes on to the caller.
    try {
        return GetBeallitas(kulcs, alapertek);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return alapertek;
    }
}

void SzuroKodMezoBeallitas(QLineEdit* mezo)
{
    // The length limit also cuts text given by setText, which the validator does not hold back.
    mezo->setMaxLength(6);
    mezo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,6}$")), mezo));
    mezo->setContextMenuPolicy(Qt::NoContextMenu);
    mezo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TPartnerSzuresForm::TPartnerSzuresForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("PartnerSzuresForm"));
    Fejlec(QStringLiteral("Partnernyilvántartás szűrése"), QStringLiteral("BigSzures"));
    g_peldany = this;

    const auto kriteriumok = PartnerSzovegKriteriumok();
    // Adds one criterion as a row of label, mode and edit. An empty QGridLayout already reports
    // one row, so the first criterion lands in row 1 and row 0 stays empty.
    auto mezoSor = [&](QGridLayout* g, PartnerSzoveg s) {
        const int i = static_cast<int>(s);
        const TSzovegKriteriumLeiras& k = kriteriumok[i];
        const int sor = g->rowCount();
        // The mode first: Tab and Enter follow the row from left to right.
        auto* c = new QComboBox(Tartalom());
        c->setObjectName(QString::fromLatin1(k.Nev) + QStringLiteral("szurmod"));
        c->addItems(k.KetValasztasos ? KetModu() : HaromModu());
        auto* e = new QLineEdit(Tartalom());
        e->setObjectName(QString::fromLatin1(k.Nev));
        e->setMaxLength(k.MaxHossz);
        e->setMinimumWidth(180);
        auto* l = new QLabel(QString::fromUtf16(kFeliratok[i]), Tartalom());
        l->setBuddy(e);
        g->addWidget(l, sor, 0);
        g->addWidget(c, sor, 1);
        g->addWidget(e, sor, 2);
        // Stored by enum value, not by place on screen, so boxes can be rearranged freely. Each
        // PartnerSzoveg value must still appear in one of the csoport calls below: SzuresTorlese
        // and SzuroAdatok go through the whole array and would meet a null pointer for one left
        // out.
        SzovegMezok[i] = e;
        SzurmodCombok[i] = c;
    };
    // Returns the grid along with the box, so that the caller can append rows of another kind, as
    // the identifiers box does with its two ranges.
    auto csoport = [&](const QString& cim, std::initializer_list<PartnerSzoveg> mezok) {
        auto* doboz = new QGroupBox(cim, Tartalom());
        auto* g = new QGridLayout(doboz);
        g->setContentsMargins(6, 4, 6, 6);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
        g->setColumnStretch(2, 1);
        for (PartnerSzoveg s : mezok)
            mezoSor(g, s);
        return std::pair{doboz, g};
    };
    // Creates both edits and stores them through the reference parameters, so the members are null
    // until this has run. The pair shares one cell across the mode and edit columns.
    auto tartomany = [&](QGridLayout* g, const QString& felirat, QLineEdit*& tol, QLineEdit*& ig,
                         const QString& tolNev, const QString& igNev) {
        const int sor = g->rowCount();
        tol = new QLineEdit(Tartalom());
        tol->setObjectName(tolNev);
        ig = new QLineEdit(Tartalom());
        ig->setObjectName(igNev);
        auto* l = new QLabel(felirat, Tartalom());
        l->setBuddy(tol);
        auto* sav = new QHBoxLayout;
        sav->addWidget(tol, 1);
        sav->setSpacing(4);
        sav->addWidget(new QLabel(QStringLiteral("-"), Tartalom()));
        sav->addWidget(ig, 1);
        g->addWidget(l, sor, 0);
        g->addLayout(sav, sor, 1, 1, 2);
    };

    using S = PartnerSzoveg;
    auto [szamlazasi, g1] =
        csoport(QStringLiteral("Számlázási cím"), {S::Nev, S::Orszag, S::Irsz, S::Varos, S::Cim});
    auto [postazasi, g2] =
        csoport(QStringLiteral("Postázási cím"), {S::Posnev, S::Posorszag, S::Posirsz, S::Posvaros, S::Poscim});
    auto [eleres, g3] =
        csoport(QStringLiteral("Elérhetőségek"), {S::Kapcsolattarto, S::Telefonszam, S::Fax, S::Email, S::Web});
    auto [azonositok, g4] = csoport(QStringLiteral("Azonosítók"), {S::Adoszam, S::Euadoszam, S::Bankszamlaszam});
    tartomany(g4, QStringLiteral("Ügyfélkód:"), kodtol, kodig, QStringLiteral("kodtol"), QStringLiteral("kodig"));
    tartomany(g4, QStringLiteral("Kedvezmény:"), kedvtol, kedvig, QStringLiteral("kedvtol"), QStringLiteral("kedvig"));
    auto [megjegyzesek, g5] = csoport(QStringLiteral("Megjegyzések"), {S::Megjegyzes, S::Megjegyzesszla});
    (void)g5;
    // Boxes above each other share their label width, so their fields line up.
    auto igazitas = [](QGridLayout* a, QGridLayout* b) {
        int w = 0;
        // The widest label of the two grids becomes the minimum for both. Row 0 holds no item,
        // hence the null check.
        for (QGridLayout* g : {a, b})
            for (int i = 0; i < g->rowCount(); ++i)
                if (QLayoutItem* it = g->itemAtPosition(i, 0))
                    w = std::max(w, it->sizeHint().width());
        a->setColumnMinimumWidth(0, w);
        b->setColumnMinimumWidth(0, w);
    };
    // The pairs follow the placing in racs below: g1 stands above g3 in the left column, g2 above
    // g4 in the right one.
    igazitas(g1, g3);
    igazitas(g2, g4);
    // One width for every mode combo, so that the edits line up across the boxes.
    int modSzelesseg = 0;
    for (QComboBox* c : SzurmodCombok)
        modSzelesseg = std::max(modSzelesseg, c->sizeHint().width());
    for (QComboBox* c : SzurmodCombok)
        c->setFixedWidth(modSzelesseg);
    SzuroKodMezoBeallitas(kodtol);
    SzuroKodMezoBeallitas(kodig);
    // The lower bound is negative, so negative discounts can be searched for too.
    SzuroSzamMezoBeallitas(kedvtol, 2, QStringLiteral("%"), Decimal(-10000), Decimal(100));
    SzuroSzamMezoBeallitas(kedvig, 2, QStringLiteral("%"), Decimal(-10000), Decimal(100));

    PartnerCsop1CLB =
        new TSzuroCsekkLista(QStringLiteral("Partnercsoport"), QStringLiteral("PartnerCsop1CLB"), Tartalom());
    FizmodCLB = new TSzuroCsekkLista(QStringLiteral("Fizetési mód"), QStringLiteral("FizmodCLB"), Tartalom());
    ArkategoriaCLB =
        new TSzuroCsekkLista(QStringLiteral("Árkategória"), QStringLiteral("ArkategoriaCLB"), Tartalom());

    StatuszCombo = new QComboBox(Tartalom());
    StatuszCombo->setObjectName(QStringLiteral("StatuszCombo"));
    // SzuresTorlese selects by PartnerStatuszMind and PartnerZododozasiModMind, so the order of
    // these choices must agree with those constants.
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

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
    SzuresKiGomb = GombHozzaadasa(QStringLiteral("Szűrés KI"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
                                  QStringLiteral("SzuresKi"), GombOldal::Bal);
    // Clearing empties the arrays but leaves the visible ticks, so the second call has to follow
    // to bring the lists in line. The arrays change at once, without waiting for OK.
    connect(SzuresKiGomb, &QPushButton::clicked, this, [this] {
        SzuresTorlese();
        PipakBeallitasa();
    });

    // Needs every control above to exist already; it gives the combos and modes their starting
    // values.
    SzuresTorlese();
}

TPartnerSzuresForm::~TPartnerSzuresForm()
{
    // A dialog built later may have taken over the pointer; destroying the older one must not
    // clear it.
    if (g_peldany == this)
        g_peldany = nullptr;
}

TPartnerSzuresForm* PartnerSzuresForm()
{
    return g_peldany;
}

void TPartnerSzuresForm::SzuresTorlese()
{
    // The default mode of each text criterion comes from PartnerSzuresTorlese, so it is not
    // repeated here.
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
    // The list widgets keep their ticks until PipakBeallitasa runs, from the "Szűrés KI" button or
    // at the next show.
    Kijeloletlen(PartnerCsop1Szures);
    Kijeloletlen(FizmodSzures);
    Kijeloletlen(ArkategoriaSzures);
    StatuszCombo->setCurrentIndex(PartnerStatuszMind);
    ComboZododozasiMod->setCurrentIndex(PartnerZododozasiModMind);
}

TPartnerSzuroAdatok TPartnerSzuresForm::SzuroAdatok() const
{
    TPartnerSzuroAdatok a;
    // The mode is the bare combo index, and the range fields below are passed on as shown, unit
    // included, for example "12,50 %".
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

// mod is an index into that row's own mode combo. The ticks and the other criteria stay as they
// were.
void TPartnerSzuresForm::SetNevSzures(const QString& szoveg, int mod)
{
    SzovegMezok[static_cast<int>(PartnerSzoveg::Nev)]->setText(szoveg);
    SzurmodCombok[static_cast<int>(PartnerSzoveg::Nev)]->setCurrentIndex(mod);
}

void TPartnerSzuresForm::showEvent(QShowEvent* e)
{
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Handling them would put the ticks back to the last stored state in the middle of
    // editing.
    if (!e->spontaneous()) {
        // The default has no "MIXED-" in it, so after a read error the invoice type row stays
        // hidden. Hiding does not reset the combo; SzuroAdatok still reports its index.
        const bool vegyes = SzuroBeallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER"))
                                .contains(QLatin1String("MIXED-"));
        ComboZododozasiMod->setVisible(vegyes);
        LabelZododozasiMod->setVisible(vegyes);
        // Loading comes first because Feltoltes leaves new rows unticked; the stored selection can
        // be put on them only afterwards.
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
    // The captions are taken from the array just filled, which keeps row i of the list and entry i
    // of the array the same group.
    if (PartnerCsop1CLB->Ures()) {
        CsoportListaFeltoltes(db, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"),
                              QString(), true, PartnerCsop1Szures, QStringLiteral("MEGNEVEZES"), QStringLiteral("ID"));
        PartnerCsop1CLB->Feltoltes(CsoportListaMasolas(PartnerCsop1Szures));
    }
    if (FizmodCLB->Ures()) {
        CsoportListaFeltoltes(db, QStringLiteral("FIZMOD"), QStringLiteral("torolt is null"), QString(), true,
                              FizmodSzures, QStringLiteral("MEGNEVEZES"), QStringLiteral("ID"));
        FizmodCLB->Feltoltes(CsoportListaMasolas(FizmodSzures));
    }
    if (ArkategoriaCLB->Ures()) {
        // On a database error the array is emptied as well, so entries read before the failure do
        // not show up as a partial list. The list stays empty, and the next show tries again.
        try {
            ArkategoriaListaFeltoltes(db, ArkategoriaSzures);
        } catch (const AdatbazisHiba& h) {
            ArkategoriaSzures.clear();
            HibaUzenet(h.Szoveg());
        }
        ArkategoriaCLB->Feltoltes(CsoportListaMasolas(ArkategoriaSzures));
    }
}

// Overwrites the visible ticks with the stored selection, which is how changes left by a cancelled
// dialog disappear at the next show.
void TPartnerSzuresForm::PipakBeallitasa()
{
    PartnerCsop1CLB->SetAllapotok(Pipak(PartnerCsop1Szures, PartnerCsop1CLB));
    FizmodCLB->SetAllapotok(Pipak(FizmodSzures, FizmodCLB));
    ArkategoriaCLB->SetAllapotok(Pipak(ArkategoriaSzures, ArkategoriaCLB));
}

void TPartnerSzuresForm::RendbenKattintas()
{
    // The ticks must be in the arrays before accept() ends the dialog, since SzuroAdatok reads the
    // arrays and not the lists.
    CsoportListaAllapotBeolvasas(PartnerCsop1Szures, PartnerCsop1CLB->Allapotok());
    CsoportListaAllapotBeolvasas(FizmodSzures, FizmodCLB->Allapotok());
    CsoportListaAllapotBeolvasas(ArkategoriaSzures, ArkategoriaCLB->Allapotok());
    accept();
}

void TPartnerSzuresForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("altalanos_kezeles.htm#szűrés"));
}
