/*
 * Runs a register window: a sortable, searchable grid over one list model, with a table of
 * operations that feeds the shortcuts, buttons and menus. The operations are added first, then
 * Felepites builds the controls from them. Showing the window calls GenerateQuery, which makes the
 * temporary list, opens the model and lays out the columns; done drops the temporary table again.
 * Sorting and refreshing find their way back to a row by its ID and to a column by its field name.
 * Operations go through MuveletFuttatas, which checks the rights and catches the errors.
 */
#include "masterdata/ui/nyilvantartas.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <optional>

#include "core/datamodule.h"
#include "core/kapcsolatfigyelo.h"
#include "core/nyilvmegnyitas.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szuresfeltetel.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/homokora.h"
#include "core/ui/keptar.h"
#include "core/uzenet.h"
#include "masterdata/torzsnyilvlogika.h"

namespace {

constexpr int kKeresoHossz = 50;
constexpr int kKeresesKesleltetes = 250; // ms between the last keystroke and the search
constexpr TColor kFeher = 0xFFFFFF;
const QString kBeallitasSzakasz = QStringLiteral("Beállítások");


// Field names and sort directions are compared without regard to case, so "desc" matches "DESC".
bool Egyezik(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The engine's model as the grid paints it: the current row and the hidden rows in the colours
// of the scheme, the field roles of the column memory.
class TNyilvRacsModell : public TNyilvModell {
public:
    using TNyilvModell::TNyilvModell;

    // Computes the two colour roles alone; the others are left to the engine's model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return TNyilvModell::data(index, role);
        if (!index.isValid() || index.column() >= Oszlopok().size())
            return {};
        const MainAllapot& m = Main();
        std::optional<TColor> hatter;
        // The current row outranks a hidden one. White as its colour means no marking, and then a
        // current row that is also hidden still shows the hidden colour.
        if (m.SzinAktualisSor != kFeher && AktualisSor(index.row()))
            hatter = m.SzinAktualisSor;
        else if (RejtettSor(index.row()))
            hatter = m.SzinGridTorolt;
        // An empty value lets the view paint the cell in its own colours.
        if (!hatter)
            return {};
        // Background and text colour are given together, so a coloured row has black text whatever
        // the palette says.
        return role == Qt::BackgroundRole ? QVariant(SzinbolQColor(*hatter)) : QVariant(QColor(Qt::black));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // section is the logical column, so the field name stays with its column even after the
        // user has moved it.
        if (orientation == Qt::Horizontal && section >= 0 && section < Oszlopok().size()) {
            if (role == MezoNevSzerep)
                return Oszlopok().at(section).Mezo;
            if (role == SzamitottMezoSzerep)
                return Oszlopok().at(section).Tipus == TNyilvOszlop::Fajta::Szamitott;
        }
        return TNyilvModell::headerData(section, orientation, role);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Window

bool KeresoKarakter(QChar c)
{
    // Upper-casing first brings "a" to "A", inside the range from "!" to "`", and "é" to "É" in
    // the list below. The space lies before "!", so it does not start a search.
    const QChar f = c.toUpper();
    if (f >= u'!' && f <= u'`')
        return true;
    return QStringView(u"{|}ÁÉÍÓÖŐÚÜŰ").contains(f);
}

// muveletek and akciok run in parallel: the same index means the same operation, which
// PickerModBeallitas and MenuPont rely on. The buttons are found by the operation's name, and
// operations without a button are missing there.
struct TNyilvantartasAblak::Belso {
    QList<TNyilvMuvelet> muveletek;
    QList<QAction*> akciok;
    QHash<QString, TAlakosGomb*> gombok;
    QMenu* rendezesMenu = nullptr;
    QMenu* egyebMenu = nullptr;
    QMenu* helyiMenu = nullptr;
    QTimer* keresesIdozito = nullptr;
    QWidget* keresoPanel = nullptr;
    QLabel* sorrendCimke = nullptr;
    QString fejlecKep;
    QString aktualisMezo; // the current column's field, kept while the list is empty
    // Set while the program itself moves and resizes columns, so those changes are not stored as
    // the user's.
    bool elrendezesFolyik = false;
    // True between entering and leaving the search box; it makes a repeated KeresoBelepes or
    // KeresoKilepes do nothing.
    bool keresoBent = false;
};

TNyilvantartasAblak::TNyilvantartasAblak(QWidget* parent) : TAlapAblak(parent), d(new Belso)
{
    // Model, grid and search box exist from here on, before Felepites, which configures them and
    // puts them in their places.
    m_modell = new TNyilvRacsModell(this);
    m_racs = new QTableView(Tartalom());
    m_kereso = new QLineEdit(Tartalom());
    // A reopened connection is a new session: the temporary list went with the old one.
    connect(&KapcsolatFigyelo(), &TKapcsolatFigyelo::Helyreallt, this, &TNyilvantartasAblak::KapcsolatHelyreallt);
}

void TNyilvantartasAblak::KapcsolatHelyreallt()
{
    // A hidden window needs no refresh, since its next showing builds the list anew.
    if (!isVisible())
        return;
    int id = 0;
    try {
        id = AktualisId();
    } catch (const AdatbazisHiba&) {
        // The row was not read yet: the list starts at its top.
    }
    // Frissites goes back to this row; 0 leaves the list on its first row.
    VisszaallitandoId = id;
    Frissites();
}

TNyilvantartasAblak::~TNyilvantartasAblak()
{
    delete d;
}

QString TNyilvantartasAblak::AlapKeresesTipp()
{
    return QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)");
}

QString TNyilvantartasAblak::RendszergazdaUzenet()
{
    return QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\r\n"
                          "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!");
}

// Has to run before Felepites, which makes the buttons from this table. Each operation is appended
// to both lists, so their indexes stay equal.
void TNyilvantartasAblak::MuveletekHozzaadasa(const QList<TNyilvMuvelet>& muveletek)
{
    for (const TNyilvMuvelet& m : muveletek) {
        auto* a = new QAction(m.Felirat, this);
        a->setObjectName(m.Nev);
        a->setShortcut(m.Billentyu);
        a->setShortcutContext(Qt::WindowShortcut);
        // An operation without a handler stays in view but disabled.
        a->setEnabled(static_cast<bool>(m.Vegrehajtas));
        // The name is captured, not the loop's reference, which would no longer be valid when the
        // action fires.
        const QString nev = m.Nev;
        connect(a, &QAction::triggered, this, [this, nev] { MuveletFuttatas(nev); });
        addAction(a);
        d->muveletek.append(m);
        d->akciok.append(a);
    }
}

void TNyilvantartasAblak::Felepites(const QString& cim, const QString& fejlecKep)
{
    d->fejlecKep = fejlecKep;
    Fejlec(cim, fejlecKep);
    SetAtmeretezheto(true);

    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(4);

    d->keresoPanel = new QWidget(Tartalom());
    d->keresoPanel->setObjectName(QStringLiteral("KeresoPanel"));
    auto* kp = new QGridLayout(d->keresoPanel);
    kp->setContentsMargins(0, 0, 0, 0);
    kp->setHorizontalSpacing(6);
    kp->setVerticalSpacing(2);
    auto* keresesKep = new QLabel(d->keresoPanel);
    keresesKep->setObjectName(QStringLiteral("KeresesKep"));
    keresesKep->setPixmap(Kep(QStringLiteral("SMKereses")));
    auto* keresesCimke = new QLabel(QStringLiteral("Keresés:"), d->keresoPanel);
    // The box was created under the content area and moves into the panel here, so the tab order
    // and the focus treat it as part of the panel.
    m_kereso->setParent(d->keresoPanel);
    m_kereso->setObjectName(QStringLiteral("KeresoMezo"));
    m_kereso->setMaxLength(kKeresoHossz);
    m_kereso->setMinimumWidth(260);
    keresesCimke->setBuddy(m_kereso);
    KeresesTipp = new QLabel(AlapKeresesTipp(), d->keresoPanel);
    KeresesTipp->setObjectName(QStringLiteral("KeresesTipp"));
    szurtlistajelzo = new QLabel(QStringLiteral("( Szűrt lista! )"), d->keresoPanel);
    szurtlistajelzo->setObjectName(QStringLiteral("szurtlistajelzo"));
    QFont vastag = szurtlistajelzo->font();
    vastag.setBold(true);
    szurtlistajelzo->setFont(vastag);
    szurtlistajelzo->hide();
    SzuresKikapcsolasLink = new QLabel(QStringLiteral("<a href=\"#\">Szűrés kikapcsolása</a>"), d->keresoPanel);
    SzuresKikapcsolasLink->setObjectName(QStringLiteral("SzuresKikapcsolasLink"));
    SzuresKikapcsolasLink->setTextFormat(Qt::RichText);
    SzuresKikapcsolasLink->hide();
    d->sorrendCimke = new QLabel(QStringLiteral("Sorrend:"), d->keresoPanel);
    d->sorrendCimke->setObjectName(QStringLiteral("SorrendCimke"));
    RendezesFelirat = new QLabel(d->keresoPanel);
    RendezesFelirat->setObjectName(QStringLiteral("RendezesFelirat"));
    RendezesFelirat->setTextFormat(Qt::RichText);
    // Row 0: the box, the filter indicator and its link; row 1: the hint under the box and
    // the order caption.
    auto* szures = new QHBoxLayout;
    szures->setSpacing(8);
    szures->addWidget(szurtlistajelzo);
    szures->addWidget(SzuresKikapcsolasLink);
    auto* sorrend = new QHBoxLayout;
    sorrend->setSpacing(5); // the caption stands 5 pixels after "Sorrend:"
    sorrend->addWidget(d->sorrendCimke);
    sorrend->addWidget(RendezesFelirat);
    kp->addWidget(keresesKep, 0, 0);
    kp->addWidget(keresesCimke, 0, 1);
    kp->addWidget(m_kereso, 0, 2);
    kp->addLayout(szures, 0, 4, Qt::AlignRight);
    kp->addWidget(KeresesTipp, 1, 2, 1, 2);
    kp->addLayout(sorrend, 1, 4, Qt::AlignRight);
    // The empty column 3 takes the spare width, which keeps the search on the left and the filter
    // and order captions on the right.
    kp->setColumnStretch(3, 1);
    fo->addWidget(d->keresoPanel);

    m_racs->setParent(Tartalom());
    m_racs->setObjectName(QStringLiteral("Racs"));
    m_racs->setModel(m_modell);
    m_racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_racs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view must not sort by itself: a header click goes to FejlecKattintas, which keeps the
    // order, the caption and the current row together.
    m_racs->setSortingEnabled(false);
    m_racs->setWordWrap(false);
    // Tab leaves the grid instead of stepping from cell to cell.
    m_racs->setTabKeyNavigation(false);
    m_racs->verticalHeader()->hide();
    m_racs->horizontalHeader()->setSectionsMovable(true);
    m_racs->horizontalHeader()->setSectionsClickable(true);
    m_racs->horizontalHeader()->setHighlightSections(false);
    m_racs->horizontalHeader()->setStretchLastSection(false);
    m_racs->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the keys before the table does, which is how Enter, Home, End and typed
    // characters get their own meaning here.
    m_racs->installEventFilter(this);
    GridBetutipusBeallitas(m_racs);
    fo->addWidget(m_racs, 1);
    setTabOrder(m_kereso, m_racs);

    d->rendezesMenu = new QMenu(this);
    d->rendezesMenu->setObjectName(QStringLiteral("RendezesMenu"));
    d->egyebMenu = new QMenu(this);
    d->egyebMenu->setObjectName(QStringLiteral("EgyebMenu"));
    d->helyiMenu = new QMenu(this);
    d->helyiMenu->setObjectName(QStringLiteral("HelyiMenu"));

    d->keresesIdozito = new QTimer(this);
    // Each start begins the wait again, so four letters typed 100 ms apart cause one search, 250
    // ms after the last.
    d->keresesIdozito->setSingleShot(true);
    d->keresesIdozito->setInterval(kKeresesKesleltetes);
    connect(d->keresesIdozito, &QTimer::timeout, this, [this] { Kereses(true); });
    // textEdited comes from the user's typing and not from setText, so code that fills the box has
    // to start the timer or the search itself.
    connect(m_kereso, &QLineEdit::textEdited, this, [this] { d->keresesIdozito->start(); });
    m_kereso->installEventFilter(this);

    QHeaderView* fej = m_racs->horizontalHeader();
    connect(fej, &QHeaderView::sectionClicked, this, [this](int c) { FejlecKattintas(c); });
    // Stores the columns after the user's changes. It is skipped while OszlopElrendezes works and
    // while the model is closed, when the header does not show a layout worth keeping.
    auto mentes = [this] {
        if (!d->elrendezesFolyik && m_modell->Nyitott())
            GridOszlopokMentese(m_racs, GridParameterKulcs());
    };
    connect(fej, &QHeaderView::sectionMoved, this, mentes);
    connect(fej, &QHeaderView::sectionResized, this, mentes);
    connect(m_racs, &QTableView::doubleClicked, this, [this] { EnterAGridben(); });
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the old one would stay silent.
    connect(m_racs->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { AktualisSorValtozott(); });
    connect(m_racs, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A right click first moves to the row under the pointer, so the chosen operation acts on
        // that row. The menu is filled again each time, as the visibility of its items can change.
        const QModelIndex i = m_racs->indexAt(p);
        if (i.isValid())
            SorraAllas(i.row());
        MenuFeltoltes(d->helyiMenu, false);
        d->helyiMenu->popup(m_racs->viewport()->mapToGlobal(p));
    });
    connect(RendezesFelirat, &QLabel::linkActivated, this, [this] {
        RendezesMenuFeltoltes(
            d->rendezesMenu, m_racs, RendezettMezo,
            [this](QAction* a) {
                // The direction is read from the caption of the menu item, so the text
                // "(csökkenő)" there and here must stay the same.
                Rendezes(a->data().toString(), a->text().contains(QStringLiteral("(csökkenő)"))
                                                   ? QStringLiteral("DESC")
                                                   : QStringLiteral("ASC"));
            },
            RendezesIrany);
        MenuFelugrasztasa(d->rendezesMenu);
    });
    connect(SzuresKikapcsolasLink, &QLabel::linkActivated, this, [this] { SzuresKikapcsolasa(); });

    // Buttons: the table's left ones, then its right ones, Kiválasztás and Bezárás.
    for (bool jobbra : {false, true}) {
        // The whole table is walked twice, first for the left buttons and then for the right ones;
        // within a side the order of the table is kept.
        for (int i = 0; i < d->muveletek.size(); ++i) {
            const TNyilvMuvelet& m = d->muveletek.at(i);
            if (m.Gomb.isEmpty() || m.GombJobbra != jobbra)
                continue;
            TAlakosGomb* g = GombHozzaadasa(m.Gomb, m.Billentyu, m.GombKep, jobbra ? GombOldal::Jobb : GombOldal::Bal);
            g->setObjectName(m.Nev + QStringLiteral("Gomb"));
            g->setEnabled(static_cast<bool>(m.Vegrehajtas));
            // A button that takes no focus leaves it where it was when clicked, in the grid or in
            // the search box.
            g->setFocusPolicy(Qt::NoFocus);
            const QString nev = m.Nev;
            connect(g, &QPushButton::clicked, this, [this, nev] { MuveletFuttatas(nev); });
            d->gombok.insert(m.Nev, g);
        }
    }
    KivalasztasGomb = GombHozzaadasa(QStringLiteral("Kiválasztás"), QKeySequence(Qt::Key_Enter),
                                     QStringLiteral("Rendben"));
    KivalasztasGomb->setObjectName(QStringLiteral("KivalasztasGomb"));
    KivalasztasGomb->setFocusPolicy(Qt::NoFocus);
    connect(KivalasztasGomb, &QPushButton::clicked, this, [this] { Kivalasztas(); });
    BezarasGomb = MegseGombHozzaadasa(QStringLiteral("Bezárás"), QStringLiteral("Kilep"));
    BezarasGomb->setFocusPolicy(Qt::NoFocus);
    PickerModBeallitas();
}

// In a picker Enter means selecting, so the modifying operations move to Alt+D. Otherwise their
// action has no shortcut and just the button carries Enter, since Enter in the grid reaches the
// operation through eventFilter.
void TNyilvantartasAblak::PickerModBeallitas()
{
    KivalasztasGomb->setVisible(Picker());
    for (int i = 0; i < d->muveletek.size(); ++i) {
        if (!d->muveletek.at(i).Modosito)
            continue;
        const QKeySequence k = Picker() ? QKeySequence(Qt::ALT | Qt::Key_D) : QKeySequence();
        d->akciok.at(i)->setShortcut(k);
        if (TAlakosGomb* g = d->gombok.value(d->muveletek.at(i).Nev))
            g->SetBillentyu(Picker() ? k : QKeySequence(Qt::Key_Enter));
    }
}

void TNyilvantartasAblak::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    const MainAllapot& m = Main();
    // The labels are null until Felepites has run, hence the tests here and below.
    for (QLabel* l : {SzuresKikapcsolasLink, RendezesFelirat}) {
        if (!l)
            continue;
        QPalette p = l->palette();
        p.setColor(QPalette::Link, SzinbolQColor(m.SzinLink));
        l->setPalette(p);
    }
    if (szurtlistajelzo) {
        QPalette p = szurtlistajelzo->palette();
        p.setColor(QPalette::WindowText, QColor(Qt::red));
        szurtlistajelzo->setPalette(p);
    }
    if (m_racs)
        GridBetutipusBeallitas(m_racs);
}

QSqlDatabase TNyilvantartasAblak::Kapcsolat() const
{
    return DataModule1().MainConnection();
}

TNyilvForras TNyilvantartasAblak::ListaForras() const
{
    return TempTablaForras(TempTabla());
}

// Called at the end of OszlopElrendezes, while storing is still suspended, so what an override
// changes is not saved as the user's layout.
void TNyilvantartasAblak::OszlopokIgazitasa(const QString&)
{}

// Runs in showEvent before an empty RendezettMezo falls back to NevMezo, so an override can choose
// the first sort field.
void TNyilvantartasAblak::MegnyitasElott()
{}

QString TNyilvantartasAblak::KezdoOszlop() const
{
    return RendezettMezo;
}

void TNyilvantartasAblak::SzuresKikapcsolasa()
{}

// Called as the last step of GenerateQuery, also after a failed opening, so an override has to
// cope with an empty list.
void TNyilvantartasAblak::ListaFrissult()
{}

// Restores the default order, visibility and widths and then applies the stored layout over them,
// so columns without stored data get their defaults.
void TNyilvantartasAblak::OszlopElrendezes()
{
    d->elrendezesFolyik = true;
    QHeaderView* fej = m_racs->horizontalHeader();
    const QList<TNyilvOszlop>& oszlopok = m_modell->Oszlopok();
    for (int c = 0; c < oszlopok.size() && c < fej->count(); ++c) {
        // Columns are placed from left to right. A move to position c shifts just the ones from c
        // on, so those already placed stay: from B, A, C the first step moves A to the front.
        fej->moveSection(fej->visualIndex(c), c);
        m_racs->setColumnHidden(c, oszlopok.at(c).Szelesseg <= 0);
        // A narrow column still shows its whole title until the user narrows it.
        if (oszlopok.at(c).Szelesseg > 0)
            fej->resizeSection(c, qMax(GridOszlopPixel(m_racs, oszlopok.at(c).Szelesseg),
                                       fej->fontMetrics().horizontalAdvance(oszlopok.at(c).Cim) + 12));
    }
    const QString mentett = GridOszlopokBetoltese(m_racs, GridParameterKulcs());
    OszlopokIgazitasa(mentett);
    d->elrendezesFolyik = false;
}

// Opens the list from scratch. The filter signs are cleared at the start and set again at the end,
// so they do not show an earlier filter while the new query runs.
void TNyilvantartasAblak::GenerateQuery()
{
    Homokora homokora;
    szurtlistajelzo->hide();
    SzuresKikapcsolasLink->hide();
    szurtlistajelzo->setToolTip(QString());
    SzuresLeiras.clear();

    QStringList leiras;
    bool szurt = false;
    try {
        const TNyilvMegnyitasEredmeny e = NyilvMegnyitas(
            Kapcsolat(), *m_modell, [this](QStringList& l) { return TempTablaKeszites(l); },
            [this] { return ListaForras(); }, RendezettMezo, Egyezik(RendezesIrany, QStringLiteral("DESC")));
        szurt = e.Szurt;
        leiras = e.Leiras;
        OszlopElrendezes();
    } catch (const AdatbazisHiba& e) {
        // After an error the model is closed and the method carries on with no rows, so caption,
        // count and filter signs match the empty grid.
        m_modell->Lezaras();
        HibaUzenet(e.Szoveg());
    }
    if (VanSor())
        SorraAllas(0);
    // Called directly as well, because an empty list or an unchanged current cell brings no
    // currentChanged signal.
    AktualisSorValtozott();
    RendezettsegfeliratFrissites();
    Fejlec(FejlecSzoveg(m_modell->rowCount()), d->fejlecKep);

    // The description is finished first, so the stored list and the tooltip hold the same lines.
    SzuresLeirasLezarasa(leiras);
    SzuresLeiras = leiras;
    szurtlistajelzo->setToolTip(QStringLiteral("Szűrőfeltételek:\n") + leiras.join(u'\n'));
    szurtlistajelzo->setVisible(szurt);
    SzuresKikapcsolasLink->setVisible(szurt);
    ListaFrissult();
}

// The column is read before GenerateQuery, which puts the grid on a new list and its first row. If
// the row to restore is gone, the grid stays on the first one.
void TNyilvantartasAblak::Frissites()
{
    const QString oszlop = AktualisOszlopMezo();
    GenerateQuery();
    if (VisszaallitandoId > 0)
        Pozicionalas(VisszaallitandoId);
    if (!oszlop.isEmpty())
        SetAktualisOszlop(oszlop);
}

// Sorts by a real field; unknown and computed columns are ignored. With a closed model it just
// notes the field and direction for the next opening.
void TNyilvantartasAblak::Rendezes(const QString& mezo, const QString& irany)
{
    const int c = m_modell->OszlopIndex(mezo);
    if (c < 0 || m_modell->Oszlopok().at(c).Tipus == TNyilvOszlop::Fajta::Szamitott)
        return;
    // Row and column are noted before the sorting, as the row numbers mean something else after
    // it.
    const int id = AktualisId();
    const QString oszlop = AktualisOszlopMezo();
    const QString mezoNev = m_modell->Oszlopok().at(c).Mezo;
    // Whatever is not DESC counts as ascending.
    const QString uj = Egyezik(irany, QStringLiteral("DESC")) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (m_modell->Nyitott()) {
        Homokora homokora;
        try {
            m_modell->Rendezes(mezoNev, uj == u"DESC");
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            return;
        }
    }
    // Changed only after the model has sorted, so a failed sort leaves the caption and the next
    // search in step with the rows on screen.
    RendezettMezo = mezoNev;
    RendezesIrany = uj;
    if (m_modell->Nyitott()) {
        if (!Pozicionalas(id) && VanSor())
            SorraAllas(0);
        SetAktualisOszlop(oszlop);
        AktualisSorValtozott();
    }
    RendezettsegfeliratFrissites();
}

void TNyilvantartasAblak::FejlecKattintas(int oszlop)
{
    if (oszlop < 0 || oszlop >= m_modell->Oszlopok().size())
        return;
    const TNyilvOszlop& o = m_modell->Oszlopok().at(oszlop);
    if (o.Tipus == TNyilvOszlop::Fajta::Szamitott)
        return;
    QString irany = QStringLiteral("ASC");
    // A click on the sorted column turns its direction round; a click on another one starts
    // ascending.
    if (Egyezik(o.Mezo, RendezettMezo))
        irany = Egyezik(RendezesIrany, QStringLiteral("ASC")) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    Rendezes(o.Mezo, irany);
}

void TNyilvantartasAblak::RendezettsegfeliratFrissites()
{
    const int c = m_modell->OszlopIndex(RendezettMezo);
    // A sort field that is not among the columns is shown by its field name.
    const QString cim = c >= 0 ? m_modell->Oszlopok().at(c).Cim : RendezettMezo;
    const QString szoveg = cim + QStringLiteral(" szerint ")
                           + (Egyezik(RendezesIrany, QStringLiteral("DESC")) ? QStringLiteral("csökkenő")
                                                                             : QStringLiteral("növekvő"));
    // The caption is rich text, so a title with "&" or "<" has to be escaped; the accessible name
    // gets it plain.
    RendezesFelirat->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(szoveg.toHtmlEscaped()));
    RendezesFelirat->setAccessibleName(szoveg);
}

// Gives 0 for an empty list. Without a current cell row() is -1, which qMax turns into 0, the
// first row.
int TNyilvantartasAblak::AktualisId() const
{
    if (!VanSor())
        return 0;
    const int sor = qMax(0, m_racs->currentIndex().row());
    return m_modell->Ertek(sor, QStringLiteral("ID")).toInt();
}

QVariant TNyilvantartasAblak::AktualisErtek(const QString& mezo) const
{
    if (!VanSor())
        return {};
    return m_modell->Ertek(qMax(0, m_racs->currentIndex().row()), mezo);
}

bool TNyilvantartasAblak::VanSor() const
{
    return m_modell->rowCount() > 0;
}

void TNyilvantartasAblak::SorraAllas(int sor)
{
    const int n = m_modell->rowCount();
    if (n <= 0)
        return;
    // Rows out of range go to the nearest end: with 3 rows, 7 becomes 2 and -1 becomes 0.
    sor = qBound(0, sor, n - 1);
    int c = m_modell->OszlopIndex(AktualisOszlopMezo());
    // The column is kept, because it decides which field a search uses. If it is hidden or
    // unknown, the leftmost visible one in the user's order is taken.
    if (c < 0 || m_racs->isColumnHidden(c)) {
        const QHeaderView* fej = m_racs->horizontalHeader();
        c = 0;
        for (int v = 0; v < fej->count(); ++v) {
            if (!fej->isSectionHidden(fej->logicalIndex(v))) {
                c = fej->logicalIndex(v);
                break;
            }
        }
    }
    const QModelIndex i = m_modell->index(sor, c);
    m_racs->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_racs->scrollTo(i);
}

bool TNyilvantartasAblak::Pozicionalas(int id)
{
    const int sor = m_modell->SorAzonositobol(id);
    if (sor < 0)
        return false;
    SorraAllas(sor);
    return true;
}

// A database error is shown and then reported to the caller like a prefix that was not found; the
// current row stays in both cases.
bool TNyilvantartasAblak::PozicionalasElotagra(const QString& mezo, const QString& szoveg)
{
    int sor = -1;
    try {
        sor = m_modell->ElotagKereses(mezo, szoveg);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
    if (sor < 0)
        return false;
    SorraAllas(sor);
    return true;
}

int TNyilvantartasAblak::Leptetes(int irany)
{
    if (!VanSor())
        return 0;
    // The sign alone counts, so 5 steps one row just as 1 does. At the last row the step stays
    // there and returns the same ID.
    SorraAllas(qMax(0, m_racs->currentIndex().row()) + (irany < 0 ? -1 : irany > 0 ? 1 : 0));
    return AktualisId();
}

// The search runs on the sorted field; KeresoBelepes sorts by the current column first, so that
// the two agree.
QString TNyilvantartasAblak::KeresettMezo() const
{
    return RendezettMezo;
}

QString TNyilvantartasAblak::AktualisOszlopMezo() const
{
    const QModelIndex i = m_racs->currentIndex();
    if (i.isValid() && i.column() < m_modell->Oszlopok().size())
        return m_modell->Oszlopok().at(i.column()).Mezo;
    // An empty list has no current cell, so the last known field is given.
    return d->aktualisMezo;
}

void TNyilvantartasAblak::SetAktualisOszlop(const QString& mezo)
{
    const int c = m_modell->OszlopIndex(mezo);
    if (c < 0)
        return;
    // Noted before the test for rows, so the choice also survives an empty list.
    d->aktualisMezo = m_modell->Oszlopok().at(c).Mezo;
    if (!VanSor())
        return;
    const QModelIndex i = m_modell->index(qMax(0, m_racs->currentIndex().row()), c);
    m_racs->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_racs->scrollTo(i);
}

void TNyilvantartasAblak::AktualisSorValtozott()
{
    const QModelIndex i = m_racs->currentIndex();
    if (i.isValid() && i.column() < m_modell->Oszlopok().size())
        d->aktualisMezo = m_modell->Oszlopok().at(i.column()).Mezo;
    // The model paints the current row, so it has to be told about each change.
    m_modell->SetAktualisSorId(AktualisId());
}

QAction* TNyilvantartasAblak::Muvelet(const QString& nev) const
{
    for (QAction* a : d->akciok) {
        if (a->objectName() == nev)
            return a;
    }
    return nullptr;
}

TAlakosGomb* TNyilvantartasAblak::MuveletGomb(const QString& nev) const
{
    return d->gombok.value(nev);
}

QMenu* TNyilvantartasAblak::EgyebMenu() const
{
    return d->egyebMenu;
}

QMenu* TNyilvantartasAblak::HelyiMenu() const
{
    return d->helyiMenu;
}

// The common way to run an operation: a missing handler or a missing row ends it silently, then
// the rights are checked in order, and the first refusal stops it.
void TNyilvantartasAblak::MuveletFuttatas(const QString& nev)
{
    for (const TNyilvMuvelet& m : std::as_const(d->muveletek)) {
        if (m.Nev != nev)
            continue;
        if (!m.Vegrehajtas)
            return;
        if (m.SorKell && !VanSor())
            return;
        // The checks are inside the try too, so a database error while testing a right is shown as
        // well.
        try {
            for (const QString& jog : m.Jogok) {
                if (!JogosultsagEllenorzes(jog))
                    return;
            }
            // Operations marked Rendszergazda run for the user with ID 1 alone.
            if (m.Rendszergazda && Main().AktualisFelhasznaloId != 1) {
                FigyelmeztetoUzenet(RendszergazdaUzenet());
                return;
            }
            // A copy: the handler may rebuild the window's tables.
            const std::function<void()> vegrehajtas = m.Vegrehajtas;
            vegrehajtas();
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
        } catch (const std::exception& e) {
            // Nothing may leave an event handler; the user hears of it.
            HibaUzenet(QString::fromUtf8(e.what()));
        }
        return;
    }
}

void TNyilvantartasAblak::MenuFelugrasztasa(QMenu* menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

void TNyilvantartasAblak::EgyebMenuMegjelenitese()
{
    MenuFeltoltes(d->egyebMenu, true);
    MenuFelugrasztasa(d->egyebMenu);
}

void TNyilvantartasAblak::MenuFeltoltes(QMenu* menu, bool egyeb)
{
    menu->clear();
    const QString fejlec = egyeb ? QStringLiteral("Egyéb funkciók:") : HelyiMenuFejlec;
    if (!fejlec.isEmpty()) {
        // The heading is a disabled item in bold, so it cannot be chosen.
        QAction* f = menu->addAction(fejlec);
        f->setEnabled(false);
        QFont betu = f->font();
        betu.setBold(true);
        f->setFont(betu);
        menu->addSeparator();
    }
    const QList<TNyilvMenuElem>& elrendezes = egyeb ? EgyebElrendezes : HelyiElrendezes;
    // A given arrangement replaces the automatic list below, which follows the order of the
    // operations table.
    if (!elrendezes.isEmpty()) {
        MenuElrendezes(menu, elrendezes);
        return;
    }
    // A submenu is made when the first visible operation names it; later ones with the same name
    // join it, even if other items stand between them.
    QHash<QString, QMenu*> almenuk;
    for (int i = 0; i < d->muveletek.size(); ++i) {
        const TNyilvMuvelet& m = d->muveletek.at(i);
        const QString felirat = egyeb ? m.Egyeb : m.Helyi;
        // An empty caption for this menu keeps the operation out of it.
        if (felirat.isEmpty() || (m.Lathato && !m.Lathato()))
            continue;
        const QString al = egyeb ? m.EgyebAlmenu : m.HelyiAlmenu;
        QMenu* cel = menu;
        if (!al.isEmpty()) {
            cel = almenuk.value(al);
            if (!cel) {
                cel = menu->addMenu(al);
                almenuk.insert(al, cel);
            }
        }
        MenuPont(cel, i, felirat);
    }
}

QAction* TNyilvantartasAblak::MenuPont(QMenu* menu, int index, const QString& felirat)
{
    const TNyilvMuvelet& m = d->muveletek.at(index);
    const QKeySequence k = d->akciok.at(index)->shortcut();
    // The shortcut is added as text after a tab, which the menu shows in its own column. Setting
    // it on this second action would make the key ambiguous with the window's own action.
    QAction* a = menu->addAction(k.isEmpty() ? felirat : felirat + u'\t' + k.toString(QKeySequence::NativeText));
    a->setObjectName(m.Nev);
    a->setEnabled(d->akciok.at(index)->isEnabled());
    const QString nev = m.Nev;
    connect(a, &QAction::triggered, this, [this, nev] { MuveletFuttatas(nev); });
    return a;
}

// Builds the menu from the given tree, calling itself for submenus. An item without an operation
// is a separator if it has no caption, and is skipped if it has one.
void TNyilvantartasAblak::MenuElrendezes(QMenu* menu, const QList<TNyilvMenuElem>& elemek)
{
    for (const TNyilvMenuElem& e : elemek) {
        if (e.Lathato && !e.Lathato())
            continue;
        if (!e.Almenu.isEmpty()) {
            QMenu* al = menu->addMenu(e.Felirat);
            al->setObjectName(e.Felirat);
            MenuElrendezes(al, e.Almenu);
            continue;
        }
        if (e.Muvelet.isEmpty()) {
            if (e.Felirat.isEmpty())
                menu->addSeparator();
            continue;
        }
        for (int i = 0; i < d->muveletek.size(); ++i) {
            const TNyilvMuvelet& m = d->muveletek.at(i);
            if (m.Nev != e.Muvelet)
                continue;
            // The caption comes from the Cimke function if there is one, then from the item, and
            // at last from the operation. An operation that is hidden itself stays out even if the
            // item is visible.
            if (!m.Lathato || m.Lathato())
                MenuPont(menu, i, e.Cimke ? e.Cimke() : e.Felirat.isEmpty() ? m.Felirat : e.Felirat);
            break;
        }
    }
}

void TNyilvantartasAblak::Kivalasztas()
{
    if (Picker() && VanSor())
        accept();
}

// Enter and a double click select in a picker; elsewhere they run the first modifying operation of
// the table.
void TNyilvantartasAblak::EnterAGridben()
{
    if (Picker()) {
        Kivalasztas();
        return;
    }
    for (const TNyilvMuvelet& m : std::as_const(d->muveletek)) {
        if (!m.Modosito)
            continue;
        // The disabled grid takes no further Enter or double click while the operation runs.
        // Disabling also loses the focus, so it is given back afterwards.
        m_racs->setEnabled(false);
        MuveletFuttatas(m.Nev);
        m_racs->setEnabled(true);
        m_racs->setFocus();
        return;
    }
}

// Starts a search with the character typed in the grid.
void TNyilvantartasAblak::KeresoInditas(const QString& karakter)
{
    m_kereso->clear();
    m_kereso->setFocus();
    // setFocus may already have come here through the event filter; the flag makes this second
    // call harmless, and it covers the case when no focus event arrived.
    KeresoBelepes();
    if (m_kereso->isReadOnly())
        return;
    // The text goes in after the entry, and since setText does not raise textEdited, the timer is
    // started by hand.
    m_kereso->setText(karakter);
    m_kereso->setCursorPosition(m_kereso->text().size());
    d->keresesIdozito->start();
}

void TNyilvantartasAblak::KeresoBelepes()
{
    if (d->keresoBent)
        return;
    d->keresoBent = true;
    KivalasztasGomb->setDefault(false);
    const QString mezo = AktualisOszlopMezo();
    const int c = m_modell->OszlopIndex(mezo);
    if (c < 0)
        return;
    // A copy, so the column's data stays valid through the sorting below.
    const TNyilvOszlop o = m_modell->Oszlopok().at(c);
    // A computed column cannot be searched: the box is locked and the hint says so until the box
    // is left.
    if (o.Tipus == TNyilvOszlop::Fajta::Szamitott) {
        m_kereso->setReadOnly(true);
        m_kereso->clear();
        KeresesTipp->setText(
            QStringLiteral("(FIGYELEM! A(z) %1 oszlopban a keresés funkció nem használható!)").arg(o.Cim));
        return;
    }
    m_kereso->setReadOnly(false);
    // A column already sorted keeps its direction, even a descending one; another column is sorted
    // ascending.
    if (!Egyezik(o.Mezo, RendezettMezo))
        Rendezes(o.Mezo, QStringLiteral("ASC"));
    KeresesTipp->setText(QStringLiteral("(Keresés %1 szerint.)").arg(o.Cim));
}

void TNyilvantartasAblak::KeresoKilepes()
{
    if (!d->keresoBent)
        return;
    // Cleared before the searches, so a focus event that they cause does not come in here again.
    d->keresoBent = false;
    // A search still waiting for the timer is done at once, so a quick Enter after typing does not
    // lose the last letters.
    if (d->keresesIdozito->isActive())
        KeresesMost();
    // When the quick filter works on the name field, the list has already been narrowed by the
    // text and needs no further positioning.
    const bool villam = VillamSzures && Egyezik(KeresettMezo(), NevMezo());
    if (!m_kereso->text().isEmpty() && !villam)
        Kereses(false);
    // Emptying the box by code raises no textEdited, so it starts no search and the quick filter
    // stays as it is.
    m_kereso->clear();
    m_kereso->setReadOnly(false);
    KeresesTipp->setText(AlapKeresesTipp());
    KivalasztasGomb->setDefault(Picker());
}

void TNyilvantartasAblak::KeresesMost()
{
    d->keresesIdozito->stop();
    Kereses(true);
}

// Moves to the first row with the prefix and, with villamIs, also refreshes the quick filter on
// the name field. An empty box skips the positioning but still passes its text to the filter.
void TNyilvantartasAblak::Kereses(bool villamIs)
{
    const QString szoveg = m_kereso->text();
    const QString mezo = KeresettMezo();
    if (!szoveg.isEmpty())
        PozicionalasElotagra(mezo, szoveg);
    if (villamIs && VillamSzures && Egyezik(mezo, NevMezo())) {
        // A leading star is cut off and selects mode 2: "*kft" passes "kft" with 2, while "alma"
        // passes "alma" with 0.
        if (szoveg.startsWith(u'*'))
            VillamSzuresBeallitas(szoveg.mid(1), 2);
        else
            VillamSzuresBeallitas(szoveg, 0);
        // Without this Frissites would look for an earlier row instead of staying at the top of
        // the narrowed list.
        VisszaallitandoId = 0;
        Frissites();
    }
}

void TNyilvantartasAblak::showEvent(QShowEvent* e)
{
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; the list and the user's place in it must survive that.
    if (e->spontaneous()) {
        TAlapAblak::showEvent(e);
        return;
    }
    TAlapAblak::showEvent(e);
    // The width follows the screen's resolution: 1024 at 96 dpi, 1280 at 120 dpi. The height stays
    // 600.
    setMinimumSize(static_cast<int>(std::lround(logicalDpiX() / 96.0 * 1024)), 600);
    PickerModBeallitas();
    KivalasztasGomb->setDefault(Picker());
    KeresesTipp->setText(AlapKeresesTipp());
    VillamSzures = GetRegFuggo(true, kBeallitasSzakasz, QStringLiteral("Villámszűrés"), QStringLiteral("0"))
                   == QStringLiteral("1");
    RendezesIrany = QStringLiteral("ASC");
    VisszaallitandoId = 0;
    MegjegyzesekIs = false;
    MegnyitasElott();
    if (RendezettMezo.isEmpty())
        RendezettMezo = NevMezo();
    // Set before the opening, so that GenerateQuery's move to the first row already uses this
    // column.
    d->aktualisMezo = KezdoOszlop();
    GenerateQuery();
    // A positive ID chooses the row, 0 with a name searches for the name, and a negative ID leaves
    // the first row current.
    if (ElsoKijeloltId > 0)
        Pozicionalas(ElsoKijeloltId);
    else if (ElsoKijeloltId == 0 && !KeresettNev.trimmed().isEmpty())
        PozicionalasElotagra(NevMezo(), KeresettNev);
    m_racs->setFocus();
    SetAktualisOszlop(KezdoOszlop());
    // A text handed to a picker acts as if it had been typed, but it is searched at once and not
    // after the delay.
    if (Picker() && !KeresoSzoveg.isEmpty()) {
        m_kereso->setFocus();
        KeresoBelepes();
        if (!m_kereso->isReadOnly()) {
            m_kereso->setText(KeresoSzoveg);
            m_kereso->setCursorPosition(m_kereso->text().size());
            KeresesMost();
        }
    }
}

void TNyilvantartasAblak::done(int eredmeny)
{
    // A search firing after this point would look for a list that is being dropped. The timer is
    // null if Felepites has not run.
    if (d->keresesIdozito)
        d->keresesIdozito->stop();
    // The caller of a picker reads the picked row after the close, when its source may be gone.
    if (Picker() && VanSor())
        m_modell->SorBetoltese(qMax(0, m_racs->currentIndex().row()));
    try {
        TempTablaTorles(Kapcsolat(), TempTabla());
    } catch (const AdatbazisHiba&) {
        // The table goes with the session anyway; closing must not fail on it.
    }
    // A picker keeps its model open, since its caller still reads the row loaded above.
    if (!Picker())
        m_modell->Lezaras();
    TAlapAblak::done(eredmeny);
}

bool TNyilvantartasAblak::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_racs && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad flag is dropped, so Enter on the numeric pad works like Return.
        const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
        if (mod == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            EnterAGridben();
            return true;
        }
        if (mod == Qt::NoModifier && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End)) {
            // Home and End go to the first and last row, where the table itself would move between
            // columns. For an empty list the row is -1, and SorraAllas returns without moving.
            SorraAllas(k->key() == Qt::Key_Home ? 0 : m_modell->rowCount() - 1);
            return true;
        }
        const QString t = k->text();
        // Ctrl+Alt together is AltGr, which types "@", "{" and the like on Hungarian keyboards.
        const bool altGr = (mod & Qt::ControlModifier) && (mod & Qt::AltModifier);
        const bool parancs = (mod & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !altGr;
        if (t.size() == 1 && !parancs && KeresoKarakter(t.at(0))) {
            KeresoInditas(t);
            return true;
        }
    } else if (o == m_kereso) {
        if (e->type() == QEvent::FocusIn) {
            KeresoBelepes();
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason ok = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another window or opening a popup menu does not end the search, so the
            // typed text is still there on return.
            if (ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason)
                KeresoKilepes();
        } else if (e->type() == QEvent::KeyPress) {
            const int kulcs = static_cast<QKeyEvent*>(e)->key();
            if (kulcs == Qt::Key_Return || kulcs == Qt::Key_Enter || kulcs == Qt::Key_Escape) {
                // Leaves the search before moving the focus, so the FocusOut that follows finds
                // nothing to do. The key is swallowed, so Escape ends the search without closing
                // the window.
                KeresoKilepes();
                m_racs->setFocus();
                return true;
            }
        }
    }
    return TAlapAblak::eventFilter(o, e);
}
