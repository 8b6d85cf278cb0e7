/*
 * Lists the pads of one document kind in a grid and runs the new, modify, delete and refresh
 * operations on the current row. The first show loads the rows, because BizonylatTipus is set
 * between construction and showing. Each operation works from the ID stored in the cells, and
 * afterwards Frissites reloads the list and looks for that ID again, since reloading replaces the
 * model's rows. m_betoltve separates the user's column resizing from the resizing done while
 * loading, so that just the former is saved.
 */
#include "shell/ui/bizonylattomb.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "shell/bizonylattomblogika.h"
#include "shell/ui/bizonylattombszerk.h"

namespace {

// Every cell of a row carries the pad's ID under this role; AktualisId and Frissites read it from
// column 0.
constexpr int kIdSzerep = Qt::UserRole;
// White as the current-row colour means no colouring at all, see AktualisSorSzinezese.
constexpr TColor kFeher = 0xFFFFFF;
// Both pad kinds use this key, so the invoice and the delivery-note list share one saved column
// layout.
const QString kRacsKulcs = QStringLiteral("Bizonylattömbök");

struct Oszlop {
    const char16_t* felirat;
    const char16_t* mezo;
    int szelesseg; // characters
};
// The order must match the items built in GenerateQuery, because a cell finds its column by
// position alone.
constexpr Oszlop kOszlopok[] = {
    {u"Előtag", u"ELOTAG", 2}, {u"Kezdő sorszám", u"NYITOSORSZAM", 10}, {u"Megjegyzés", u"MEGJEGYZES", 50}};

} // namespace

TBizonylattombForm::TBizonylattombForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("BizonylattombForm"));
    SetAtmeretezheto(true);
    // The widths are given for 96 dpi and scaled: at 144 dpi the minimum becomes 477 * 144 / 96 =
    // 715 pixels. The height is not scaled.
    setMinimumSize(477 * logicalDpiX() / 96, 480);
    // Wide enough for the title with its count until the user sizes it.
    resize(640 * logicalDpiX() / 96, 480);
    // BizonylatTipus still has its default here, so this title is provisional; GenerateQuery sets
    // the final one with the count.
    Fejlec(BizonylattombListaCim(BizonylatTipus), QStringLiteral("BigCegek"));

    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    m_racs = new QTableView(Tartalom());
    m_racs->setObjectName(QStringLiteral("Racs"));
    m_modell = new QStandardItemModel(0, int(std::size(kOszlopok)), m_racs);
    for (int i = 0; i < int(std::size(kOszlopok)); ++i) {
        m_modell->setHeaderData(i, Qt::Horizontal, QString::fromUtf16(kOszlopok[i].felirat));
        m_modell->setHeaderData(i, Qt::Horizontal, QString::fromUtf16(kOszlopok[i].mezo), MezoNevSzerep);
    }
    m_racs->setModel(m_modell);
    m_racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_racs->verticalHeader()->hide();
    m_racs->horizontalHeader()->setSectionsMovable(true);
    m_racs->horizontalHeader()->setStretchLastSection(true);
    GridTobbesKijelolesTiltas(m_racs);
    GridBetutipusBeallitas(m_racs);
    // Never narrower than the column's caption.
    for (int i = 0; i < int(std::size(kOszlopok)); ++i)
        m_racs->setColumnWidth(i, std::max(GridOszlopPixel(m_racs, kOszlopok[i].szelesseg),
                                           m_racs->horizontalHeader()->fontMetrics().horizontalAdvance(
                                               QString::fromUtf16(kOszlopok[i].felirat))
                                               + 16));
    // The filter sees the grid's keys before QTableView does, which eventFilter needs to give
    // Enter, Home and End their own meaning.
    m_racs->installEventFilter(this);
    l->addWidget(m_racs);

    m_helyiMenu = new QMenu(this);
    QAction* fej = m_helyiMenu->addAction(QStringLiteral("Számlatömbhöz kapcsolódó műveletek:"));
    m_helyiMenu->setDefaultAction(fej);
    // The first menu entry serves as a heading: being the default action sets it off, and being
    // disabled keeps it from being chosen.
    fej->setEnabled(false);
    m_helyiMenu->addAction(QStringLiteral("Módosítás"), this, [this] { ModositActExecute(); });
    m_helyiMenu->addAction(QStringLiteral("Törlés"), this, [this] { ToroltActExecute(); });
    m_racs->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport and not from the grid, whose origin lies above the header.
    connect(m_racs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_helyiMenu->popup(m_racs->viewport()->mapToGlobal(p)); });

    auto gomb = [this](const QString& felirat, const QKeySequence& k, const QString& kep, const char* nev,
                       GombOldal oldal, void (TBizonylattombForm::*muvelet)()) {
        TAlakosGomb* g = GombHozzaadasa(felirat, k, kep, oldal);
        g->setObjectName(QString::fromLatin1(nev));
        connect(g, &QPushButton::clicked, this, muvelet);
    };
    gomb(QStringLiteral("Új tömb"), QKeySequence(Qt::Key_Insert), QStringLiteral("Uj"), "UjGomb", GombOldal::Bal,
         &TBizonylattombForm::UjActionExecute);
    gomb(QStringLiteral("Módosítás"), QKeySequence(Qt::Key_Enter), QStringLiteral("Modosit"), "ModositGomb",
         GombOldal::Bal, &TBizonylattombForm::ModositActExecute);
    gomb(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Torles"), "TorlesGomb",
         GombOldal::Bal, &TBizonylattombForm::ToroltActExecute);
    gomb(QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), QStringLiteral("Frissit"), "FrissitesGomb",
         GombOldal::Bal, &TBizonylattombForm::FrissitActExecute);
    MegseGombHozzaadasa(QStringLiteral("Bezárás"), QStringLiteral("Kilep"));

    connect(m_racs, &QAbstractItemView::doubleClicked, this, [this] { ModositActExecute(); });
    // The selection model is created by setModel, so this connection has to come after it and
    // would be lost if another model were set.
    connect(m_racs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { AktualisSorSzinezese(); });
    const auto mentes = [this] { GridOszlopokMentese(m_racs, kRacsKulcs); };
    connect(m_racs->horizontalHeader(), &QHeaderView::sectionMoved, this, mentes);
    connect(m_racs->horizontalHeader(), &QHeaderView::sectionResized, this, [this, mentes] {
        // Width changes made during construction and loading also raise this signal; the flag
        // keeps them from overwriting the saved layout.
        if (m_betoltve)
            mentes();
    });
    SzerkesztoFuttatas = [](TBizonylattombSzerkForm& szerk) { return szerk.exec(); };
}

void TBizonylattombForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!m_betoltve) {
        GenerateQuery();
        // Set after the query, so the resizing of the first load is not saved. Later shows keep
        // the rows already loaded.
        m_betoltve = true;
    }
}

void TBizonylattombForm::GenerateQuery()
{
    Homokora h;
    const QList<TBizonylattombAdat> tombok = BizonylattombLista(DataModule1().MainConnection(), BizonylatTipus);
    m_modell->removeRows(0, m_modell->rowCount());
    for (const TBizonylattombAdat& a : tombok) {
        QList<QStandardItem*> sor{new QStandardItem(a.Elotag), new QStandardItem(QString::number(a.NyitoSorszam)),
                                  new QStandardItem(a.Megjegyzes)};
        for (QStandardItem* c : sor) {
            c->setData(a.Id, kIdSzerep);
            if (a.Alapertelmezett) {
                QFont f = m_racs->font();
                f.setBold(true);
                c->setFont(f);
            }
        }
        m_modell->appendRow(sor);
    }
    const bool betoltve = m_betoltve;
    // Restoring the saved widths must not count as a user change. The earlier value is put back
    // instead of true, because during the first load showEvent has not set the flag yet.
    m_betoltve = false;
    GridOszlopokBetoltese(m_racs, kRacsKulcs);
    m_betoltve = betoltve;
    Fejlec(BizonylattombListaCim(BizonylatTipus) + QStringLiteral(" (%1 db)").arg(m_modell->rowCount()),
           FejlecKepNev());
    // Removing the old rows also drops the current index, so the first row becomes current until
    // Frissites finds its pad again.
    if (m_modell->rowCount() > 0 && !m_racs->currentIndex().isValid())
        m_racs->setCurrentIndex(m_modell->index(0, 0));
    AktualisSorSzinezese();
}

// Goes through the whole grid each time, so the previously coloured row is reset without being
// remembered. An empty QVariant removes the role and the view's own colours return; with no
// current row the index is -1 and nothing is painted.
void TBizonylattombForm::AktualisSorSzinezese()
{
    const TColor szin = Main().SzinAktualisSor;
    const int aktualis = m_racs->currentIndex().row();
    for (int r = 0; r < m_modell->rowCount(); ++r) {
        const bool festett = r == aktualis && szin != kFeher;
        for (int c = 0; c < m_modell->columnCount(); ++c) {
            QStandardItem* i = m_modell->item(r, c);
            i->setData(festett ? QVariant(SzinbolQColor(szin)) : QVariant(), Qt::BackgroundRole);
            i->setData(festett ? QVariant(QColor(Qt::black)) : QVariant(), Qt::ForegroundRole);
        }
    }
}

int TBizonylattombForm::AktualisId() const
{
    const QModelIndex i = m_racs->currentIndex();
    return i.isValid() ? m_modell->item(i.row(), 0)->data(kIdSzerep).toInt() : 0;
}

void TBizonylattombForm::Frissites(int id)
{
    // The ID and the column have to be read before GenerateQuery, which throws the current index
    // away. A pad that has disappeared matches no row, and the first row stays current.
    if (id == 0)
        id = AktualisId();
    const int oszlop = std::max(m_racs->currentIndex().column(), 0);
    GenerateQuery();
    for (int r = 0; r < m_modell->rowCount(); ++r) {
        if (m_modell->item(r, 0)->data(kIdSzerep).toInt() == id) {
            m_racs->setCurrentIndex(m_modell->index(r, oszlop));
            break;
        }
    }
    AktualisSorSzinezese();
}

void TBizonylattombForm::SzerkMeghivas(int id)
{
    TBizonylattombSzerkForm szerk(this);
    szerk.BizonylatTipus = BizonylatTipus;
    szerk.ModositandoId = id;
    m_racs->setEnabled(false);
    const int eredmeny = SzerkesztoFuttatas(szerk);
    // The grid is enabled again before setFocus below, as a disabled widget cannot take the focus.
    // After a cancelled editor the list is not reloaded.
    m_racs->setEnabled(true);
    // MentettId, not id, is passed on, because id is 0 for a new pad and the list should stop on
    // the row just saved.
    if (eredmeny == QDialog::Accepted)
        Frissites(szerk.MentettId);
    m_racs->setFocus();
}

void TBizonylattombForm::UjActionExecute()
{
    SzerkMeghivas(0);
}

void TBizonylattombForm::ModositActExecute()
{
    SzerkMeghivas(AktualisId());
}

void TBizonylattombForm::ToroltActExecute()
{
    const int id = AktualisId();
    if (id == 0)
        return;
    QSqlDatabase db = DataModule1().MainConnection();
    // The check comes before the question and has three outcomes: nothing to do, a refusal with
    // its text, or a question to put to the user. The first two end with a refresh, since the list
    // may be out of date.
    const TBizonylattombTorlesVizsgalat v = BizonylattombTorlesVizsgalat(db, id);
    switch (v.Eredmeny) {
    case TBizonylattombTorlesVizsgalat::Fajta::Nincs: Frissites(); return;
    case TBizonylattombTorlesVizsgalat::Fajta::Uzenet:
        FigyelmeztetoUzenet(v.Szoveg);
        Frissites();
        return;
    case TBizonylattombTorlesVizsgalat::Fajta::Kerdes: break;
    }
    if (!IgenNemKerdes(v.Cim, v.Szoveg, AlapValasz::Nem))
        return;
    bool torolve = false;
    try {
        torolve = BizonylattombTorlese(db, id);
    } catch (const AdatbazisHiba&) {}
    if (!torolve)
        FigyelmeztetoUzenet(BizonylattombTorlesHibaUzenet);
    Frissites();
}

void TBizonylattombForm::FrissitActExecute()
{
    Frissites(AktualisId());
}

bool TBizonylattombForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_racs && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            ModositActExecute();
            return true;
        }
        if (m_modell->rowCount() > 0 && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End)) {
            // Home and End move between the first and last row and keep the column, where
            // QTableView would move within the row. In an empty list the keys go on to the base
            // class.
            const int r = k->key() == Qt::Key_Home ? 0 : m_modell->rowCount() - 1;
            m_racs->setCurrentIndex(m_modell->index(r, std::max(m_racs->currentIndex().column(), 0)));
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

void TBizonylattombForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("bizonylattomb.htm"));
}
