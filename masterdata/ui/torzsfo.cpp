/*
 * Shows the code tables as a tree beside a grid with the rows of the chosen table. A change of
 * tree node sets m_kat and the starting order; ListaEpites then lays out the columns and reads the
 * rows into m_sorok, and Kitoltes draws them. New, modify and delete need m_kat, so they first go
 * through ValasztasPanelen, then check the user's right, and rebuild the list after a change. The
 * id kept in the cells, not the row number, carries the current record across sorting, refreshing
 * and saving.
 */
#include "masterdata/ui/torzsfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/arfolyamletoltes.h"
#include "core/datamodule.h"
#include "core/decimal.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szamrutinok.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/torzsmod.h"

namespace {

const QString kCsoportValasztas = QStringLiteral(
    "Kérem, válassza ki a kívánt csoportosítást a bal oldali felsorolásból!");
const QString kSablonValasztas = QStringLiteral(
    "Kérem, válassza ki a megjegyzés sablon típusát a bal oldali felsorolásból!");
// The company's id is appended to this name, so the choice is kept per company; for id 3 it ends
// in CEG3.
const QString kAutoArfolyam = QStringLiteral("Automatikus arfolyam frissites CEG");

// The list's cell text of a column.
QString CellaSzoveg(const TTorzsKategoria& k, const QString& mezo, const QVariant& v)
{
    // A null gives an empty cell, so a missing due term does not read as a bare " nap".
    if (v.isNull())
        return {};
    if (k.Kulcs == u"Arfolyam" && mezo == u"DATUM")
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    // A rate has four decimals, so 350 reads 350,0000; a percentage below has two, so 7 reads
    // 7,00%.
    if (mezo == u"ERTEK")
        return SzamFormazas(4, Decimal::FromVariant(v));
    if (mezo == u"KULCS")
        return SzamFormazas(2, Decimal::FromVariant(v)) + QStringLiteral("%");
    if (mezo == u"ESEDEKESSEG")
        return v.toString() + QStringLiteral(" nap");
    return v.toString();
}

} // namespace

TTorzsfoForm::TTorzsfoForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("TorzsfoForm"));
    Fejlec(QStringLiteral("Törzsadatok karbantartása"), QStringLiteral("Torzsadatok"));
    SetAtmeretezheto(true);
    // The width is meant for 96 dpi and grows with the screen: at 144 dpi 760 becomes 1140 pixels.
    setMinimumWidth(760 * logicalDpiX() / 96);

    Fa = new QTreeWidget(Tartalom());
    Fa->setObjectName(QStringLiteral("fcTreeView1"));
    Fa->setHeaderHidden(true);
    Fa->setMaximumWidth(230);
    QTreeWidgetItem* szulo = nullptr;
    for (const TTorzsKategoria& k : TorzsKategoriak()) {
        // A category without a parent is a top-level node itself. Resetting szulo makes the next
        // child start a new parent node.
        if (k.Szulo.isEmpty()) {
            Fa->addTopLevelItem(new QTreeWidgetItem(QStringList{k.Felirat}));
            szulo = nullptr;
            continue;
        }
        // Children share a node only while they follow one another in the table. If a parent's
        // categories were split by another entry, the parent would appear twice in the tree.
        if (!szulo || szulo->text(0) != k.Szulo) {
            szulo = new QTreeWidgetItem(QStringList{k.Szulo});
            Fa->addTopLevelItem(szulo);
        }
        szulo->addChild(new QTreeWidgetItem(QStringList{k.Felirat}));
    }
    // FaValtozas uses the grid, the panel and the search field created further down, so no node
    // may become current before the constructor has made them.
    connect(Fa, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* e) { FaValtozas(e); });

    FejFelirat = new QLabel(Tartalom());
    FejFelirat->setObjectName(QStringLiteral("FejFelirat"));
    QFont f = FejFelirat->font();
    f.setBold(true);
    FejFelirat->setFont(f);

    Racs = new QTableWidget(Tartalom());
    Racs->setObjectName(QStringLiteral("wwDBGrid1"));
    Racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current cell in the highlight colours, the rest of its row in the current-row colour.
    Racs->setSelectionBehavior(QAbstractItemView::SelectItems);
    Racs->setSelectionMode(QAbstractItemView::SingleSelection);
    Racs->verticalHeader()->hide();
    Racs->horizontalHeader()->setSectionsMovable(true);
    GridBetutipusBeallitas(Racs);
    connect(Racs->horizontalHeader(), &QHeaderView::sectionClicked, this, &TTorzsfoForm::Rendezes);
    connect(Racs, &QTableWidget::cellDoubleClicked, this, [this] { ModositActExecute(); });
    // SorSzinezes compares with the grid's current row, which has already moved here: the old row
    // loses the highlight and the new one gets it. A row of -1 is ignored.
    connect(Racs, &QTableWidget::currentCellChanged, this, [this](int sor, int, int elozo, int) {
        SorSzinezes(elozo);
        SorSzinezes(sor);
    });
    // Moving or resizing a column stores the layout at once. ListaEpites moves and resizes columns
    // too; without the m_elrendezes test its designed widths would overwrite what the user stored.
    const auto elrendezesMentese = [this] {
        if (!m_elrendezes && m_kat)
            GridOszlopokMentese(Racs, GridParameterKulcs());
    };
    connect(Racs->horizontalHeader(), &QHeaderView::sectionMoved, this, elrendezesMentese);
    connect(Racs->horizontalHeader(), &QHeaderView::sectionResized, this, elrendezesMentese);
    HelyiMenu = new QMenu(this);
    HelyiMenu->setObjectName(QStringLiteral("HelyiMenu"));
    Racs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Racs, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The row under the mouse becomes current first, because the menu's commands act on the
        // current row. A click below the last row leaves the current row as it was.
        const QModelIndex i = Racs->indexAt(p);
        if (i.isValid())
            Racs->setCurrentCell(i.row(), i.column());
        HelyiMenuFeltoltes();
        HelyiMenu->popup(Racs->viewport()->mapToGlobal(p));
    });

    ValasztasFelirat = new QLabel(Tartalom());
    ValasztasFelirat->setObjectName(QStringLiteral("ValasztasFelirat"));
    ValasztasFelirat->setAlignment(Qt::AlignCenter);
    ValasztasFelirat->setWordWrap(true);
    m_jobb = new QStackedWidget(Tartalom());
    m_jobb->addWidget(Racs);
    m_jobb->addWidget(ValasztasFelirat);

    ArfolyamPanel = new QGroupBox(QStringLiteral("Árfolyamok frissítése"), Tartalom());
    ArfolyamPanel->setObjectName(QStringLiteral("ArfolyamPanel"));
    auto* al = new QHBoxLayout(ArfolyamPanel);
    al->addWidget(new QLabel(QStringLiteral("Tárgyév:"), ArfolyamPanel));
    EvCombo = new QComboBox(ArfolyamPanel);
    // The choice is this year and the two before it, so in 2026 it offers 2026, 2025 and 2024.
    const int ev = QDate::currentDate().year();
    EvCombo->addItems({QString::number(ev), QString::number(ev - 1), QString::number(ev - 2)});
    al->addWidget(EvCombo);
    auto* letoltes = new QPushButton(QStringLiteral("MNB árfolyamok letöltése internetről"), ArfolyamPanel);
    letoltes->setObjectName(QStringLiteral("ArfolyamFrissBtn"));
    connect(letoltes, &QPushButton::clicked, this, &TTorzsfoForm::ArfolyamFrissBtnClick);
    al->addWidget(letoltes);
    CBArfolyamFriss = new QCheckBox(
        QStringLiteral("A program indulásakor mindig automatikusan töltse le az árfolyamokat"), ArfolyamPanel);
    CBArfolyamFriss->setObjectName(QStringLiteral("CBArfolyamFriss"));
    // Only the user's click is stored: clicked is not emitted by the setChecked() in FaValtozas,
    // so showing the rates writes no setting.
    connect(CBArfolyamFriss, &QCheckBox::clicked, this, [](bool be) {
        SetRegFuggo(true, QStringLiteral("ArfolyamImport"), kAutoArfolyam + QString::number(Main().AktualisCegId),
                    be ? QStringLiteral("1") : QStringLiteral("0"));
    });
    al->addWidget(CBArfolyamFriss);
    ArfolyamPanel->hide();

    KeresesFelirat = new QLabel(Tartalom());
    KeresesFelirat->setObjectName(QStringLiteral("KeresesFelirat"));
    KeresoMezo = new QLineEdit(Tartalom());
    KeresoMezo->setObjectName(QStringLiteral("KeresoMezo"));
    KeresoMezo->setMaxLength(50);
    KeresoMezo->installEventFilter(this);
    // textEdited fires for typing in the field but not for setText() or clear(). That is why
    // eventFilter calls Kereses itself after passing on a key from the grid.
    connect(KeresoMezo, &QLineEdit::textEdited, this, &TTorzsfoForm::Kereses);
    Racs->installEventFilter(this);
    KeresesFeliratFrissites();
    auto* kereses = new QHBoxLayout;
    kereses->addWidget(KeresoMezo);
    kereses->addWidget(KeresesFelirat, 1);
    auto* jobb = new QVBoxLayout;
    jobb->addWidget(FejFelirat);
    jobb->addWidget(m_jobb, 1);
    jobb->addWidget(ArfolyamPanel);
    jobb->addLayout(kereses);
    auto* l = new QHBoxLayout(Tartalom());
    l->addWidget(Fa);
    l->addLayout(jobb, 1);

    UjBtn = GombHozzaadasa(QStringLiteral("Új tétel"), QKeySequence(Qt::Key_Insert), QStringLiteral("Uj"),
                           GombOldal::Bal);
    ModositBtn = GombHozzaadasa(QStringLiteral("Módosítás"), QKeySequence(Qt::Key_Return), QStringLiteral("Modositas"),
                                GombOldal::Bal);
    TorlesBtn = GombHozzaadasa(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                               QStringLiteral("Torles"), GombOldal::Bal);
    FrissitBtn = GombHozzaadasa(QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), QStringLiteral("Frissites"),
                                GombOldal::Bal);
    MegseGombHozzaadasa(QStringLiteral("Bezárás"), QStringLiteral("Kilepes"));
    connect(UjBtn, &QPushButton::clicked, this, &TTorzsfoForm::UjActExecute);
    connect(ModositBtn, &QPushButton::clicked, this, &TTorzsfoForm::ModositActExecute);
    connect(TorlesBtn, &QPushButton::clicked, this, &TTorzsfoForm::TorlesActExecute);
    connect(FrissitBtn, &QPushButton::clicked, this, &TTorzsfoForm::FrissitActExecute);
    resize(900, 560);
    Fa->setFocus();
}

// Making the node current fires currentItemChanged, so FaValtozas has loaded the list by the time
// this returns. An unknown caption changes nothing, and neither does the node that is already
// current.
void TTorzsfoForm::KategoriaValasztas(const QString& felirat)
{
    const QList<QTreeWidgetItem*> talalat = Fa->findItems(felirat, Qt::MatchExactly | Qt::MatchRecursive);
    if (!talalat.isEmpty())
        Fa->setCurrentItem(talalat.first());
}

// Guards the commands: with no category it warns and returns true, and the caller must stop. After
// false, m_kat can be dereferenced.
bool TTorzsfoForm::ValasztasPanelen() const
{
    if (m_kat)
        return false;
    // The label is empty until a parent node has been visited; until then the general wording is
    // used.
    FigyelmeztetoUzenet(ValasztasFelirat->text().isEmpty() ? kCsoportValasztas : ValasztasFelirat->text());
    return true;
}

// Hiding the rate panel comes first, so it disappears on leaving the rates whichever node follows,
// even when there is no current node.
void TTorzsfoForm::FaValtozas(QTreeWidgetItem* elem)
{
    ArfolyamPanel->hide();
    if (!elem)
        return;
    const QString felirat = elem->text(0);
    m_kat = TorzsKategoria(felirat);
    // A parent node's caption names no category. The grid gives way to a prompt, which
    // ValasztasPanelen repeats as its warning, and the node opens to show its children.
    if (!m_kat) {
        ValasztasFelirat->setText(felirat == CsoportositasokFelirat ? kCsoportValasztas : kSablonValasztas);
        m_jobb->setCurrentWidget(ValasztasFelirat);
        elem->setExpanded(true);
    } else {
        // Each category starts in its own default order. This has to precede ListaEpites, which
        // passes both values to the query.
        m_rendezoMezo = m_kat->RendezoMezo;
        m_csokkeno = m_kat->Csokkeno;
        m_jobb->setCurrentWidget(Racs);
        if (m_kat->Kulcs == u"Arfolyam") {
            ArfolyamPanel->show();
            CBArfolyamFriss->setChecked(AutomatikusArfolyamFrissitesBekapcsolva(Main().AktualisCegId));
        }
        ListaEpites(0);
    }
    KeresoMezo->clear();
    KeresesFeliratFrissites();
    FejFelirat->setText(windowTitle() + QStringLiteral(" (") + felirat + u')');
}

// Each category has its own key, so a column moved in one list leaves the others alone. With no
// category the key is empty and nothing is stored under it.
QString TTorzsfoForm::GridParameterKulcs() const
{
    return m_kat ? QStringLiteral("Torzsadatok_") + m_kat->Kulcs + u'Q' : QString();
}

// Rebuilds columns and rows from the database, then puts the current row on the given id. An id of
// 0, or one no longer listed, ends on the first row.
void TTorzsfoForm::ListaEpites(int poziciona)
{
    if (!m_kat)
        return;
    m_elrendezes = true;
    Racs->clear();
    Racs->setColumnCount(int(m_kat->Oszlopok.size()));
    // Going upwards, each step fixes one more column at its place: from the visual order 1, 0, 2
    // moving column 0 to the front already gives 0, 1, 2.
    QHeaderView* fej = Racs->horizontalHeader();
    // Back to the designed order before the stored one is applied.
    for (int i = 0; i < Racs->columnCount(); ++i)
        fej->moveSection(fej->visualIndex(i), i);
    for (int i = 0; i < m_kat->Oszlopok.size(); ++i) {
        auto* cim = new QTableWidgetItem(m_kat->Oszlopok[i].Felirat);
        cim->setData(MezoNevSzerep, m_kat->Oszlopok[i].Mezo);
        Racs->setHorizontalHeaderItem(i, cim);
        Racs->setColumnWidth(i, GridOszlopPixel(Racs, m_kat->Oszlopok[i].Szelesseg));
    }
    fej->setStretchLastSection(true);
    // The stored layout goes over the designed order and widths, so it must come after them and
    // before saving is allowed again.
    GridOszlopokBetoltese(Racs, GridParameterKulcs());
    m_elrendezes = false;
    // Emptied before the query, so a failed one leaves an empty grid instead of the former
    // category's rows under the new columns.
    m_sorok.clear();
    try {
        // m_fajtak is handed over to be filled along with the rows; Rendezes needs it later to
        // sort them without a query.
        m_sorok = TorzsLista(DataModule1().MainConnection(), *m_kat, m_rendezoMezo, m_csokkeno, &m_fajtak);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    // Read anew at each rebuild, so a changed default shows after a refresh. The 0 of the other
    // categories makes Kitoltes go by the record's own mark.
    m_gepiAlap = m_kat->Kulcs == u"Szallitoiprofil" ? GepiAlapProfil(Main().AktualisCegId) : 0;
    Kitoltes(poziciona);
}

void TTorzsfoForm::Kitoltes(int poziciona)
{
    // Without this each step of the filling could fire currentCellChanged and recolour half-filled
    // rows. With the signal silent, the rows are coloured in the loop at the end.
    const QSignalBlocker csend(Racs);
    Racs->clearContents();
    Racs->setRowCount(int(m_sorok.size()));
    for (int s = 0; s < m_sorok.size(); ++s) {
        const TTorzsListaSor& sor = m_sorok[s];
        // This computer's own default profile, when it has one, instead of the central mark.
        const bool vastag = m_gepiAlap > 0 ? sor.Id == m_gepiAlap : sor.Alapertelmezett;
        for (int o = 0; o < m_kat->Oszlopok.size(); ++o) {
            // value() yields a null for a column the row has no value for, which CellaSzoveg turns
            // into an empty cell.
            auto* c = new QTableWidgetItem(CellaSzoveg(*m_kat, m_kat->Oszlopok[o].Mezo, sor.Ertekek.value(o)));
            // AktualisId and Pozicionalas find the record by this id, which they read from column
            // 0.
            c->setData(Qt::UserRole, sor.Id);
            if (vastag) {
                QFont f = Racs->font();
                f.setBold(true);
                c->setFont(f);
            }
            Racs->setItem(s, o, c);
        }
    }
    Pozicionalas(poziciona);
    for (int s = 0; s < Racs->rowCount(); ++s)
        SorSzinezes(s);
}

void TTorzsfoForm::SorSzinezes(int sor)
{
    if (sor < 0 || sor >= m_sorok.size())
        return;
    const MainAllapot& m = Main();
    constexpr TColor kFeher = 0xFFFFFF;
    std::optional<TColor> hatter;
    // White as the current-row colour means no highlight; a hidden row then keeps its own colour
    // even while current. With another colour the current row wins over the hidden one.
    if (sor == Racs->currentRow() && m.SzinAktualisSor != kFeher)
        hatter = m.SzinAktualisSor;
    else if (m_sorok[sor].Rejtett)
        hatter = m.SzinGridTorolt;
    for (int o = 0; o < Racs->columnCount(); ++o) {
        QTableWidgetItem* c = Racs->item(sor, o);
        // Cells are missing between the clear() in ListaEpites and the refill.
        if (!c)
            continue;
        // Black text is forced only on a coloured row. The empty brushes hand the cell back to the
        // grid's own colours.
        c->setBackground(hatter ? QBrush(SzinbolQColor(*hatter)) : QBrush());
        c->setForeground(hatter ? QBrush(Qt::black) : QBrush());
    }
}

void TTorzsfoForm::HelyiMenuFeltoltes()
{
    // clear() deletes the former actions, so a lookup by object name finds those of this filling
    // and not older ones.
    HelyiMenu->clear();
    QAction* fejlec = HelyiMenu->addAction(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    QFont f = fejlec->font();
    f.setBold(true);
    fejlec->setFont(f);
    fejlec->setEnabled(false);
    HelyiMenu->addSeparator();
    QAction* modositas = HelyiMenu->addAction(QStringLiteral("Módosítás"));
    modositas->setObjectName(QStringLiteral("Modositas"));
    connect(modositas, &QAction::triggered, this, &TTorzsfoForm::ModositActExecute);
    QAction* torles = HelyiMenu->addAction(QStringLiteral("Törlés"));
    torles->setObjectName(QStringLiteral("Torles"));
    connect(torles, &QAction::triggered, this, &TTorzsfoForm::TorlesActExecute);
}

// The 0 returned without a current row is also what RekordAblak takes as a new record, so callers
// check for an empty list first.
int TTorzsfoForm::AktualisId() const
{
    const int sor = Racs->currentRow();
    if (sor < 0 || !Racs->item(sor, 0))
        return 0;
    return Racs->item(sor, 0)->data(Qt::UserRole).toInt();
}

void TTorzsfoForm::Pozicionalas(int id)
{
    int cel = Racs->rowCount() > 0 ? 0 : -1;
    for (int s = 0; s < Racs->rowCount(); ++s) {
        if (Racs->item(s, 0)->data(Qt::UserRole).toInt() == id)
            cel = s;
    }
    if (cel < 0)
        return;
    // The old row is noted before the move and both are coloured by hand, because Kitoltes calls
    // this with the grid's signals blocked.
    const int elozo = Racs->currentRow();
    // The current column is kept, so a refresh does not throw the user back to the first one;
    // without a current cell the -1 becomes 0.
    Racs->setCurrentCell(cel, std::max(0, Racs->currentColumn()));
    SorSzinezes(elozo);
    SorSzinezes(cel);
}

void TTorzsfoForm::Rendezes(int oszlop)
{
    if (!m_kat || oszlop < 0 || oszlop >= m_kat->Oszlopok.size())
        return;
    const QString mezo = m_kat->Oszlopok[oszlop].Mezo;
    // A second click on the same column reverses the order, while another column starts ascending.
    m_csokkeno = mezo == m_rendezoMezo ? !m_csokkeno : false;
    m_rendezoMezo = mezo;
    // The listed rows only; the next refresh asks the server in this order.
    TorzsListaRendezes(m_sorok, *m_kat, m_fajtak, m_rendezoMezo, m_csokkeno);
    // The grid still holds the old order when AktualisId() reads it, so the same record stays
    // current after the redraw.
    Kitoltes(AktualisId());
    KeresesFeliratFrissites();
}

void TTorzsfoForm::KeresesFeliratFrissites()
{
    QString felirat;
    for (const TTorzsOszlop& o : m_kat ? m_kat->Oszlopok : QList<TTorzsOszlop>()) {
        if (o.Mezo == m_rendezoMezo)
            felirat = o.Felirat;
    }
    KeresesFelirat->setText(felirat.isEmpty()
                                ? QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)")
                                : QStringLiteral("(Keresés ") + felirat + QStringLiteral(" szerint.)"));
}

void TTorzsfoForm::Kereses(const QString& szoveg)
{
    if (!m_kat || szoveg.isEmpty())
        return;
    // Falls back on the first column when the ordering field is not among the shown ones.
    int oszlop = 0;
    for (int i = 0; i < m_kat->Oszlopok.size(); ++i) {
        if (m_kat->Oszlopok[i].Mezo == m_rendezoMezo)
            oszlop = i;
    }
    for (int s = 0; s < Racs->rowCount(); ++s) {
        // The match is on the displayed text, from its start and regardless of case; the first hit
        // in list order wins. With no hit the current row stays.
        if (Racs->item(s, oszlop)->text().startsWith(szoveg, Qt::CaseInsensitive)) {
            Racs->setCurrentCell(s, oszlop);
            return;
        }
    }
}

bool TTorzsfoForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TAlapAblak::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Home and End go to the first and last row, where the table view by itself would move within
    // the row. Going through Pozicionalas keeps the column.
    if (o == Racs && k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End)) {
        if (Racs->rowCount() > 0)
            Pozicionalas(
                Racs->item(k->key() == Qt::Key_Home ? 0 : Racs->rowCount() - 1, 0)->data(Qt::UserRole).toInt());
        return true;
    }
    if (o == Racs && !k->text().isEmpty() && k->text().front().isPrint() && k->modifiers() == Qt::NoModifier) {
        KeresoMezo->setFocus();
        // The first key typed on the grid would be lost when the focus moves, so it is added to
        // the field here.
        KeresoMezo->setText(KeresoMezo->text() + k->text());
        Kereses(KeresoMezo->text());
        return true;
    }
    // Enter and Esc leave the search field; Esc does not close the window from there.
    if (o == KeresoMezo && (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Clearing starts no search, so the row found stays current when the focus returns to the
        // grid.
        KeresoMezo->clear();
        Racs->setFocus();
        return true;
    }
    return TAlapAblak::eventFilter(o, e);
}

void TTorzsfoForm::RekordAblak(int id)
{
    TTorzsModForm ablak(this);
    ablak.TorzsNev = m_kat->Kulcs;
    ablak.TorzsFelirat = m_kat->Felirat;
    ablak.ModositandoId = id;
    if (RekordAblakElokeszites)
        RekordAblakElokeszites(ablak);
    // The table's name, the caption and the id go in before FormShow(). When it returns false no
    // window opens and the list stays as it is.
    if (!ablak.FormShow())
        return;
    Racs->setEnabled(false);
    const int eredmeny = ablak.exec();
    Racs->setEnabled(true);
    // A new record gets its id only on saving, hence MentettId rather than the id passed in.
    if (eredmeny == QDialog::Accepted)
        ListaEpites(ablak.MentettId);
}

void TTorzsfoForm::UjActExecute()
{
    if (ValasztasPanelen() || !JogosultsagEllenorzes(m_kat->Tabla() + QStringLiteral("_UJ")))
        return;
    RekordAblak(0);
}

void TTorzsfoForm::ModositActExecute()
{
    if (ValasztasPanelen())
        return;
    // On an empty list Modify and a pressed Enter turn into New, which checks its own right
    // instead of the one for modifying.
    if (Racs->rowCount() == 0) {
        UjActExecute();
        return;
    }
    if (JogosultsagEllenorzes(m_kat->Tabla() + QStringLiteral("_MODOSIT")))
        RekordAblak(AktualisId());
}

void TTorzsfoForm::TorlesActExecute()
{
    if (ValasztasPanelen() || Racs->rowCount() == 0
        || !JogosultsagEllenorzes(m_kat->Tabla() + QStringLiteral("_TOROL")))
        return;
    const int id = AktualisId();
    const TorzsTorlesEredmeny e = TorzsTetelTorlese(DataModule1().MainConnection(), *m_kat, id);
    // A hidden record is still listed and stays current; a deleted one is gone, so Pozicionalas
    // takes the first row. With other results the list is left alone.
    if (e == TorzsTorlesEredmeny::Torolve || e == TorzsTorlesEredmeny::Rejtve)
        ListaEpites(id);
}

void TTorzsfoForm::FrissitActExecute()
{
    if (!ValasztasPanelen())
        ListaEpites(AktualisId());
}

void TTorzsfoForm::ArfolyamFrissBtnClick()
{
    if (!JogosultsagEllenorzes(QStringLiteral("ARFOLYAM_UJ")))
        return;
    try {
        // A single currency is refused too, as the message speaks of no foreign one; rates need at
        // least two.
        if (DevizakSzama(DataModule1().MainConnection()) <= 1) {
            FigyelmeztetoUzenet(QStringLiteral("A Pénznemek törzsben egyetlen külföldi valutanem sem található, így az "
                                               "árfolyamok frissítése nem lehetséges!"));
            return;
        }
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return;
    }
    if (EvCombo->currentText().isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("Kérem, válassza ki a tárgyévet!"));
        return;
    }
    if (MNBArfolyamLetoltes(EvCombo->currentText().toInt(), false)) {
        InformacioUzenet(QStringLiteral("Az árfolyamok frissítése sikeresen befejeződött!"));
        FrissitActExecute();
    }
}

void TTorzsfoForm::SugoMegnyitasa()
{
    // The panel is visible only for the rates, so it tells which help topic belongs to the shown
    // list.
    SugoTemaMegnyitasa(ArfolyamPanel->isVisible() ? QStringLiteral("torzsadat_arfolyam.htm")
                                                  : QStringLiteral("torzsadatok.htm"));
}

void TorzsadatokMegnyitasa(QWidget* parent)
{
    TTorzsfoForm ablak(parent);
    ablak.exec();
}
