/*
 * Shows the NAV event log of one document, with its state and what is to be done about it, and
 * runs the operations offered in the "Egyéb" menu. `GenerateQuery` loads everything into
 * `m_adatok`, and the labels, grid rows, note, row colours, menu items and operations all work
 * from that one copy. The menu operations run through `Vegrehajtas`, which reloads the window
 * afterwards. The first showing does the first load, so `ZododoId` and the caller's fields must be
 * set before it. Methods that share their name with a free function call that one with a leading
 * `::`.
 */
#include "nav/ui/navonlineszamlalog.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/folyamatban.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "nav/navkliens.h"

using namespace Qt::StringLiterals;

namespace {

// The role under which the cells of a row carry the log entry's ID, apart from the text they
// display.
constexpr int kIdSzerep = Qt::UserRole;
// White as the colour of the current row means that it gets no highlight of its own.
constexpr TColor kFeher = 0xFFFFFF;
// The key under which the column layout is both saved and loaded. Changing it would leave the
// layouts saved so far unused.
const QString kRacsKulcs = u"NAV eseménynapló"_s;
const QString kNemSzerkesztheto = u"A tartalom nem szerkeszthető!"_s;

struct Oszlop {
    const char16_t* felirat;
    const char16_t* mezo;
    int szelesseg; // characters
};
// The order here is also the order in which `GenerateQuery` builds the cells of a row, so the two
// must change together.
constexpr Oszlop kOszlopok[] = {
    {u"Azonosító", u"ID", 10}, {u"Időpont", u"LOGDATUM", 18}, {u"Esemény", u"CALCSTATUS", 30}};

QPlainTextEdit* Memo(QWidget* szulo, const char* nev)
{
    auto* m = new QPlainTextEdit(szulo);
    m->setObjectName(QString::fromLatin1(nev));
    m->setReadOnly(true);
    m->setToolTip(kNemSzerkesztheto);
    return m;
}

QLabel* Felirat(QWidget* szulo, const QString& szoveg)
{
    auto* l = new QLabel(szoveg, szulo);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

// Builds the widgets and connections only; the document's data come with the first `showEvent`.
TNAVOnlineszamlaLogForm::TNAVOnlineszamlaLogForm(QWidget* parent) : TAlapAblak(parent)
{
    Horgok = NavLogAlapHorgok();
    setObjectName(u"NAVOnlineszamlaLogForm"_s);
    SetAtmeretezheto(true);
    // The 800 is meant for 96 dpi and grows with the screen: at 120 dpi it becomes 800 * 120 / 96
    // = 1000 pixels.
    setMinimumWidth(800 * logicalDpiX() / 96);
    resize(800 * logicalDpiX() / 96, 560);
    Fejlec(u"NAV bekötés eseménynapló"_s, u"BigZododo"_s);
    // Read once here, and every later reload uses the same value.
    Portal = NavTelepitesiAdatokOlvasasa().elesPortal;

    QWidget* t = Tartalom();
    auto* fo = new QVBoxLayout(t);
    fo->setContentsMargins(0, 0, 0, 0);
    auto* racs = new QGridLayout;
    LabelZododoszam = new QLabel(t);
    LabelZododoszam->setObjectName(u"LabelZododoszam"_s);
    LabelUgyfelnev = new QLabel(t);
    LabelUgyfelnev->setObjectName(u"LabelUgyfelnev"_s);
    LabelNAVAllapot = new QLabel(t);
    LabelNAVAllapot->setObjectName(u"LabelNAVAllapot"_s);
    for (QLabel* l : {LabelZododoszam, LabelUgyfelnev, LabelNAVAllapot}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    TeendoMemo = Memo(t, "TeendoMemo");
    // Room for five lines plus 12 pixels, following the font: with a line spacing of 16 that makes
    // 92 pixels.
    TeendoMemo->setFixedHeight(TeendoMemo->fontMetrics().lineSpacing() * 5 + 12);
    racs->addWidget(Felirat(t, u"Számlaszám:"_s), 0, 0);
    racs->addWidget(LabelZododoszam, 0, 1);
    racs->addWidget(Felirat(t, u"Partner neve:"_s), 1, 0);
    racs->addWidget(LabelUgyfelnev, 1, 1);
    racs->addWidget(Felirat(t, u"NAV állapot:"_s), 2, 0);
    racs->addWidget(LabelNAVAllapot, 2, 1);
    racs->addWidget(Felirat(t, u"Teendő:"_s), 3, 0);
    racs->addWidget(TeendoMemo, 3, 1);
    racs->setColumnStretch(1, 1);
    fo->addLayout(racs);

    fo->addWidget(Felirat(t, u"Eddig történt események:"_s));
    wwDBGrid1 = new QTableView(t);
    wwDBGrid1->setObjectName(u"wwDBGrid1"_s);
    // The grid is the parent, so the model is freed along with it.
    m_modell = new QStandardItemModel(0, int(std::size(kOszlopok)), wwDBGrid1);
    for (int i = 0; i < int(std::size(kOszlopok)); ++i) {
        m_modell->setHeaderData(i, Qt::Horizontal, QString::fromUtf16(kOszlopok[i].felirat));
        // Kept under a separate role, so the field name sits beside the visible caption without
        // replacing it.
        m_modell->setHeaderData(i, Qt::Horizontal, QString::fromUtf16(kOszlopok[i].mezo), MezoNevSzerep);
    }
    wwDBGrid1->setModel(m_modell);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setSectionsMovable(true);
    wwDBGrid1->horizontalHeader()->setStretchLastSection(true);
    GridTobbesKijelolesTiltas(wwDBGrid1);
    GridBetutipusBeallitas(wwDBGrid1);
    for (int i = 0; i < int(std::size(kOszlopok)); ++i)
        wwDBGrid1->setColumnWidth(i, GridOszlopPixel(wwDBGrid1, kOszlopok[i].szelesseg));
    // Home and End are caught in `eventFilter`.
    wwDBGrid1->installEventFilter(this);
    fo->addWidget(wwDBGrid1, 1);
    fo->addWidget(Felirat(t, u"Megjegyzés az eseményhez:"_s));
    DBMegjegyzes = Memo(t, "DBMegjegyzes");
    DBMegjegyzes->setFixedHeight(DBMegjegyzes->fontMetrics().lineSpacing() * 4 + 12);
    fo->addWidget(DBMegjegyzes);

    EgyebMenu = new QMenu(this);
    EgyebMenu->setObjectName(u"EgyebMenu"_s);
    // Creates an item, names it and connects it to its handler in one step, so each menu item
    // below differs only in these three values.
    auto menu = [this](const QString& felirat, const char* nev, void (TNAVOnlineszamlaLogForm::*kezelo)()) {
        QAction* a = EgyebMenu->addAction(felirat);
        a->setObjectName(QString::fromLatin1(nev));
        connect(a, &QAction::triggered, this, kezelo);
        return a;
    };
    MenuUjrakuldes = menu(NavLogMenuFelirat::Ujrakuldes, "MenuUjrakuldes",
                          &TNAVOnlineszamlaLogForm::MenuUjrakuldesClick);
    MenuNAVAllapotLeker = menu(NavLogMenuFelirat::NAVAllapotLeker, "MenuNAVAllapotLeker",
                               &TNAVOnlineszamlaLogForm::MenuNAVAllapotLekerClick);
    MenuKeziAdatszolg = menu(NavLogMenuFelirat::KeziAdatszolg, "MenuKeziAdatszolg",
                             &TNAVOnlineszamlaLogForm::MenuKeziAdatszolgClick);
    MenuErvKelte = menu(NavLogMenuFelirat::ErvKelte, "MenuErvKelte", &TNAVOnlineszamlaLogForm::MenuErvKelteClick);
    MenuErvZododoszam = menu(NavLogMenuFelirat::ErvZododoszam, "MenuErvZododoszam",
                             &TNAVOnlineszamlaLogForm::MenuErvZododoszamClick);
    MenuErvAdattartalom = menu(NavLogMenuFelirat::ErvAdattartalom, "MenuErvAdattartalom",
                               &TNAVOnlineszamlaLogForm::MenuErvAdattartalomClick);
    MenuErvHash = menu(NavLogMenuFelirat::ErvHash, "MenuErvHash", &TNAVOnlineszamlaLogForm::MenuErvHashClick);
    MenuEszamlaAtminosites = menu(NavLogMenuFelirat::EszamlaAtminosites, "MenuEszamlaAtminosites",
                                  &TNAVOnlineszamlaLogForm::MenuEszamlaAtminositesClick);
    // The menu is recomputed whenever it pops up: another workstation may have moved on.
    connect(EgyebMenu, &QMenu::aboutToShow, this, [this] { ElerhetoMenukBeallitasa(); });

    ElozoBtn = GombHozzaadasa(u"&Előző"_s, QKeySequence(Qt::ALT | Qt::Key_E), u"Elozo"_s, GombOldal::Bal);
    ElozoBtn->setObjectName(u"ElozoBtn"_s);
    KovetkezoBtn = GombHozzaadasa(u"&Következő"_s, QKeySequence(Qt::ALT | Qt::Key_K), u"Kovetkezo"_s, GombOldal::Bal);
    KovetkezoBtn->setObjectName(u"KovetkezoBtn"_s);
    EgyebBtn = GombHozzaadasa(u"Egyéb"_s, QKeySequence(Qt::Key_F12), u"beallitasok"_s, GombOldal::Bal);
    EgyebBtn->setObjectName(u"EgyebBtn"_s);
    EgyebAct = new QAction(u"Egyéb"_s, this);
    EgyebAct->setObjectName(u"EgyebAct"_s);
    connect(EgyebAct, &QAction::triggered, this, [this] { EgyebActExecute(); });
    // The click goes through the action and not straight to the handler. A disabled action does
    // not fire, so disabling it also stops the button.
    connect(EgyebBtn, &QPushButton::clicked, EgyebAct, &QAction::trigger);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { ElozoBtnClick(); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { KovetkezoBtnClick(); });
    BezarasBtn = MegseGombHozzaadasa(u"Bezárás"_s, u"Kilep"_s);

    // Has to follow `setModel`, which gives the grid a new selection model; a connection made
    // earlier would stay on the old one.
    connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SorValtas(); });
    const auto mentes = [this] { GridOszlopokMentese(wwDBGrid1, kRacsKulcs); };
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, mentes);
    // Widths also change while the window is being built and loaded. Saving only once `m_betoltve`
    // is set keeps those changes from overwriting the user's layout.
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this, mentes] {
        if (m_betoltve)
            mentes();
    });
}

TNAVOnlineszamlaLogForm::~TNAVOnlineszamlaLogForm() = default;

// Compares without regard to case. The answer decides whether the previous and next buttons are
// shown and whether stepping works at all.
bool TNAVOnlineszamlaLogForm::RegisztraciosHivo() const
{
    return HivoForm.toUpper() == u"ZODODONYILVFORM";
}

// Loads on the first showing only; if the window is hidden and shown again, its content and
// `Valtozott` stay as they were.
void TNAVOnlineszamlaLogForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (m_betoltve)
        return;
    Valtozott = false;
    ElozoBtn->setVisible(RegisztraciosHivo());
    KovetkezoBtn->setVisible(RegisztraciosHivo());
    AblakUjratoltes();
    // Set after the load, so column changes made during it are not saved.
    m_betoltve = true;
    wwDBGrid1->setFocus();
}

void TNAVOnlineszamlaLogForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"navonlineszamlalog.htm"_s);
}

// The data must be loaded first, because the menu is worked out from them. The load leaves the
// first row current and this moves on to the last: with three events, to index 2. With one event
// the right row is already current, and with none there is nothing to select.
void TNAVOnlineszamlaLogForm::AblakUjratoltes()
{
    GenerateQuery();
    ElerhetoMenukBeallitasa();
    if (m_modell->rowCount() > 1)
        wwDBGrid1->setCurrentIndex(m_modell->index(m_modell->rowCount() - 1, 0));
}

void TNAVOnlineszamlaLogForm::GenerateQuery()
{
    Homokora h;
    try {
        m_adatok = ::GenerateQuery(DataModule1().MainConnection(), ZododoId, Horgok, Portal);
    } catch (const AdatbazisHiba& hiba) {
        // After a database error the window shows empty data that still carry the requested ID, so
        // the previous document's events do not stay on screen under the new one.
        m_adatok = TNavLogAdatok{};
        m_adatok.ZododoId = ZododoId;
        HibaUzenet(hiba.Szoveg());
    }
    LabelZododoszam->setText(m_adatok.Zododoszam);
    LabelUgyfelnev->setText(m_adatok.Ugyfelnev);
    LabelNAVAllapot->setText(m_adatok.AllapotFelirat);
    TeendoMemo->setPlainText(m_adatok.Teendo);

    m_modell->removeRows(0, m_modell->rowCount());
    for (const TNavLogSor& s : m_adatok.Sorok) {
        QList<QStandardItem*> sor{new QStandardItem(QString::number(s.Id)),
                                  new QStandardItem(s.LogDatum.toString(u"yyyy.MM.dd. HH:mm:ss"_s)),
                                  new QStandardItem(s.CalcStatus)};
        // `SorValtas` reads the ID back from the first column.
        for (QStandardItem* c : sor)
            c->setData(s.Id, kIdSzerep);
        m_modell->appendRow(sor);
    }
    // Loading the layout resizes columns, which would be saved at once. The flag is off meanwhile
    // and then gets its former value back, which during the first showing is still false.
    const bool betoltve = m_betoltve;
    m_betoltve = false;
    GridOszlopokBetoltese(wwDBGrid1, kRacsKulcs);
    m_betoltve = betoltve;
    // An empty log has no row to select, so no signal arrives. The direct call below then clears
    // the note and the current ID.
    if (m_modell->rowCount() > 0)
        wwDBGrid1->setCurrentIndex(m_modell->index(0, 0));
    // Opening the log runs the row change once.
    SorValtas();
}

// Repaints all rows and not just the new one, since the row left behind must get its status colour
// back. It pairs row r of the model with entry r of `m_adatok.Sorok`, so sorting or filtering the
// grid would mix up notes and colours.
void TNAVOnlineszamlaLogForm::SorValtas()
{
    const QModelIndex aktualis = wwDBGrid1->currentIndex();
    const int aktualisSor = aktualis.row();
    // Without a current row the ID becomes 0. The row number is then -1, which the range check
    // below turns into an empty note.
    m_aktualisSorId = aktualis.isValid() ? m_modell->item(aktualisSor, 0)->data(kIdSzerep).toInt() : 0;
    DBMegjegyzes->setPlainText(aktualisSor >= 0 && aktualisSor < m_adatok.Sorok.size()
                                   ? m_adatok.Sorok.at(aktualisSor).Megjegyzes
                                   : QString());
    const MainAllapot& m = Main();
    const bool sorSzin = m.SzinAktualisSor != kFeher;
    for (int r = 0; r < m_modell->rowCount(); ++r) {
        // Left invalid, these two remove an earlier colour from the cell, and the grid's default
        // returns.
        QVariant hatter;
        QVariant betu;
        // The highlight of the current row wins over its status colour. If the highlight is set to
        // white, the current row keeps its status colour instead.
        if (sorSzin && r == aktualisSor) {
            hatter = SzinbolQColor(m.SzinAktualisSor);
            betu = QColor(Qt::black);
        } else {
            switch (NavLogSorSzine(m_adatok.Sorok.at(r).Status)) {
            case NavLogSorSzin::Sikertelen:
                hatter = SzinbolQColor(m.SzinStatuszSikertelen);
                betu = QColor(Qt::black);
                break;
            case NavLogSorSzin::Sikeres:
                hatter = SzinbolQColor(m.SzinStatuszSikeres);
                betu = QColor(Qt::black);
                break;
            case NavLogSorSzin::Alap: break;
            }
        }
        for (int c = 0; c < m_modell->columnCount(); ++c) {
            m_modell->item(r, c)->setData(hatter, Qt::BackgroundRole);
            m_modell->item(r, c)->setData(betu, Qt::ForegroundRole);
        }
    }
}

// Copies the result of the free function to the menu items. It runs after each load and again when
// the menu is about to open.
void TNAVOnlineszamlaLogForm::ElerhetoMenukBeallitasa()
{
    const TNavLogMenuk m = ::ElerhetoMenukBeallitasa(m_adatok);
    MenuUjrakuldes->setVisible(m.Ujrakuldes);
    // The caption is set along with the visibility because it too comes from the computed result.
    MenuUjrakuldes->setText(m.UjrakuldesFelirat);
    MenuNAVAllapotLeker->setVisible(m.NAVAllapotLeker);
    MenuKeziAdatszolg->setVisible(m.KeziAdatszolg);
    MenuErvKelte->setVisible(m.ErvKelte);
    MenuErvZododoszam->setVisible(m.ErvZododoszam);
    MenuErvAdattartalom->setVisible(m.ErvAdattartalom);
    MenuErvHash->setVisible(m.ErvHash);
    MenuEszamlaAtminosites->setVisible(m.EszamlaAtminosites);
    // The button and the action get the same state, so the menu cannot be reached through one
    // while the other is off.
    EgyebBtn->setVisible(m.Egyeb());
    EgyebBtn->setEnabled(m.Egyeb());
    EgyebAct->setVisible(m.Egyeb());
    EgyebAct->setEnabled(m.Egyeb());
}

void TNAVOnlineszamlaLogForm::EgyebActExecute()
{
    // The window itself is disabled while `PrevNextCommon` looks for a neighbour, and the menu
    // must not open then.
    if (!EgyebAct->isEnabled() || !isEnabled())
        return;
    // `popup` returns at once; the chosen item arrives later through its own `triggered`
    // connection.
    EgyebMenu->popup(QCursor::pos());
}

// The common frame of the menu operations: it supplies the connection, the hooks and the progress
// display, runs the operation and reloads. The operation has finished when this returns, so its
// lambda may refer to the caller's locals.
void TNAVOnlineszamlaLogForm::Vegrehajtas(const std::function<bool(const TNavLogKornyezet&)>& muvelet)
{
    if (!isEnabled())
        return;
    TNavLogKornyezet k;
    k.db = DataModule1().MainConnection();
    k.horgok = Horgok;
    // The first message opens the progress display and later ones only change its text, so an
    // operation that reports nothing shows none.
    k.folyamat = [this](const QString& uzenet) {
        if (m_munka)
            m_munka->Uzenet(uzenet);
        else
            m_munka = std::make_unique<FolyamatbanMunka>(this, uzenet);
    };
    const bool valtozott = muvelet(k);
    // Taken down before the reload, which may bring up an error message of its own.
    m_munka.reset();
    // Only ever raised here: if one operation changes something and the next does not, `Valtozott`
    // stays true.
    if (valtozott)
        Valtozott = true;
    AblakUjratoltes();
}

void TNAVOnlineszamlaLogForm::MenuUjrakuldesClick()
{
    Vegrehajtas([this](const TNavLogKornyezet& k) { return NavLogUjrakuldes(k, m_adatok); });
}

void TNAVOnlineszamlaLogForm::MenuNAVAllapotLekerClick()
{
    Vegrehajtas([this](const TNavLogKornyezet& k) { return NavLogAllapotLekerdezes(k, m_adatok); });
}

void TNAVOnlineszamlaLogForm::MenuKeziAdatszolgClick()
{
    Vegrehajtas([this](const TNavLogKornyezet& k) { return CsakNAVStatusAllitas(k, m_adatok); });
}

// Shared by the four invalidation items, which differ only in the menu item and in the code given
// as `ok`. The caption is copied before the operation starts, and the operation receives it
// together with the code.
void TNAVOnlineszamlaLogForm::Ervenytelenites(QAction* menu, const QString& ok)
{
    const QString felirat = menu->text();
    Vegrehajtas([this, &ok, &felirat](const TNavLogKornyezet& k) {
        return Adatszolgaltataservenytelenitese(k, m_adatok, ok, felirat);
    });
}

void TNAVOnlineszamlaLogForm::MenuErvKelteClick()
{
    Ervenytelenites(MenuErvKelte, u"INVOICE_ISSUE_DATE"_s);
}

void TNAVOnlineszamlaLogForm::MenuErvZododoszamClick()
{
    Ervenytelenites(MenuErvZododoszam, u"INVOICE_NUMBER"_s);
}

void TNAVOnlineszamlaLogForm::MenuErvAdattartalomClick()
{
    Ervenytelenites(MenuErvAdattartalom, u"DATA"_s);
}

void TNAVOnlineszamlaLogForm::MenuErvHashClick()
{
    Ervenytelenites(MenuErvHash, u"ELECTRONIC_HASH_VALUE"_s);
}

void TNAVOnlineszamlaLogForm::MenuEszamlaAtminositesClick()
{
    Vegrehajtas([this](const TNavLogKornyezet& k) { return NavLogEszamlaAtminosites(k, m_adatok); });
}

// Steps to the neighbouring document in the caller's list. An unchanged ID means there is nowhere
// to go, and the window is then left as it is, without a reload.
void TNAVOnlineszamlaLogForm::PrevNextCommon(bool elore)
{
    if (!RegisztraciosHivo() || !isEnabled())
        return;
    // Keeps a second step or a menu operation from starting during the search, as their handlers
    // return at once while the window is disabled.
    setEnabled(false);
    const int id = ::PrevNextCommon(ZododokQ, ZododokQAktualis, ZododoId, elore);
    setEnabled(true);
    if (id != ZododoId) {
        ZododoId = id;
        AblakUjratoltes();
    }
}

void TNAVOnlineszamlaLogForm::ElozoBtnClick()
{
    PrevNextCommon(false);
}

void TNAVOnlineszamlaLogForm::KovetkezoBtnClick()
{
    PrevNextCommon(true);
}

// In a table Home and End normally move within the row; here they jump to the first and last
// event. Returning true keeps the grid from handling the key as well, while in an empty grid the
// key passes through.
bool TNAVOnlineszamlaLogForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == wwDBGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Home || k == Qt::Key_End) && m_modell->rowCount() > 0) {
            wwDBGrid1->setCurrentIndex(m_modell->index(k == Qt::Key_Home ? 0 : m_modell->rowCount() - 1, 0));
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}
