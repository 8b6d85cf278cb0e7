/*
 * Supplies the common part of the invoice windows: the model and footer of the line grid, the
 * builders of the header boxes, and the handlers behind them. A user's action goes through
 * Muvelet, which lets one run at a time and reports database errors. The handler typically reads
 * the controls back into Szamla(), applies a rule to that state, stores the header in the
 * session's tables and shows the result again. Changes of lines reload the model from the session
 * and recompute the footer. While m_kitoltes is set, the change signals and focus exits caused by
 * filling the controls are ignored.
 */
#include "invoice/ui/szamlaablak.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ablakmemoriaszoveg.h"
#include "core/arfolyammegad.h"
#include "core/bizonylatrutinok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/arfolyammegadform.h"
#include "core/ui/cimmodositas.h"
#include "core/ui/datummezo.h"
#include "core/uzenet.h"
#include "invoice/szamlafej.h"
#include "invoice/ui/bizonylatkiallittetel.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/ui/torzsmod.h"
#include "masterdata/ui/torzsnyilvantartas.h"

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------------------------
// The lines' model

TSzamlaTetelModell::TSzamlaTetelModell(const TSzamlaAllapot& a, QObject* parent) : QAbstractTableModel(parent), m_a(a)
{}

// The reset makes attached views ask for the column count and captions again; they also drop their
// current index.
void TSzamlaTetelModell::SetOszlopok(const QList<TTetelOszlop>& oszlopok)
{
    beginResetModel();
    m_oszlopok = oszlopok;
    endResetModel();
}

// An unknown field gives -1. TetelRacsBeallitas then skips the move of a column, and the footer's
// comparisons cannot match, as its index starts at 0.
int TSzamlaTetelModell::OszlopIndex(const QString& mezo) const
{
    for (int i = 0; i < m_oszlopok.size(); ++i) {
        if (m_oszlopok[i].Mezo.compare(mezo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The reset drops the view's current row. A caller that wants to keep the position takes the id
// first and restores it with Pozicionalas, as TeteladatokFrissitese does.
void TSzamlaTetelModell::Betoltes(const QList<TTetelRacsSor>& sorok)
{
    beginResetModel();
    m_sorok = sorok;
    endResetModel();
}

// Decimals and currency are part of the text of nearly every numeric cell, so the whole model is
// reset instead of announcing single columns.
void TSzamlaTetelModell::SetTizedesek(int mennyiseg, int egysegar, int osszeg, const QString& deviza)
{
    beginResetModel();
    m_mennyTizedes = mennyiseg;
    m_arTizedes = egysegar;
    m_osszegTizedes = osszeg;
    m_deviza = deviza;
    endResetModel();
}

int TSzamlaTetelModell::SorIdbol(int id) const
{
    for (int i = 0; i < m_sorok.size(); ++i) {
        if (m_sorok[i].Tetel.Id == id)
            return i;
    }
    return -1;
}

// Without a usable current row the first line counts as the current one, so the actions on lines
// have a target straight after a reload. An empty list gives 0.
int TSzamlaTetelModell::AktualisId(const QModelIndex& aktualis) const
{
    if (m_sorok.isEmpty())
        return 0;
    if (!aktualis.isValid() || aktualis.row() >= TetelSzam())
        return m_sorok.first().Tetel.Id;
    return m_sorok[aktualis.row()].Tetel.Id;
}

// An id that is no longer in the list, such as that of a line just deleted, falls back to the
// first row. With an empty list the view is left alone.
void TSzamlaTetelModell::Pozicionalas(QTableView* racs, int id) const
{
    int sor = SorIdbol(id);
    if (sor < 0 && rowCount() > 0)
        sor = 0;
    if (sor >= 0)
        racs->setCurrentIndex(index(sor, 0));
}

// Announces only the two colour roles, so the view repaints while its current row and scroll
// position stay, which a reset would lose. An empty model has no last index to name, hence the
// check.
void TSzamlaTetelModell::Ujrafestes()
{
    if (!m_sorok.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

// A valid parent means a cell, and cells of a flat table have no children. columnCount follows the
// same rule.
int TSzamlaTetelModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sorok.size());
}

int TSzamlaTetelModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_oszlopok.size());
}

// The column is recognised by its field name in upper case and not by its position, so the set and
// order of columns may differ between windows. A field not handled here shows an empty cell.
QVariant TSzamlaTetelModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_sorok.size() || index.column() >= m_oszlopok.size())
        return {};
    const TBizonylatTetel& t = m_sorok[index.row()].Tetel;
    const QString mezo = m_oszlopok[index.column()].Mezo.toUpper();
    // A field outside these four counts as a number and is aligned to the right; that includes the
    // VAT rate, which is shown as ready text.
    const bool szam = mezo != u"TERMEKNEV" && mezo != u"MEE" && mezo != u"VTSZ" && mezo != u"TERMEKKOD";
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (szam ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        // The colour is worked out anew at each painting. For Alap and Kijelolt nothing is
        // returned, so the view keeps its own normal and selection colours.
        const TTetelSorSzin szin = TetelSorSzine(m_a, t.Id, false);
        if (szin.Mod == TetelSorSzinezes::Alap || szin.Mod == TetelSorSzinezes::Kijelolt)
            return {};
        return SzinbolQColor(role == Qt::BackgroundRole ? szin.Hatter : szin.Betu);
    }
    if (role != Qt::DisplayRole)
        return {};
    // The blank belongs to the suffix, so an invoice without a currency gets no trailing space.
    // Only prices and amounts carry it, not the quantity.
    const QString penz = m_deviza.isEmpty() ? QString() : u' ' + m_deviza;
    if (mezo == u"TERMEKNEV")
        return t.TermekNev;
    if (mezo == u"MENNYISEG")
        return SzamFormazas(m_mennyTizedes, t.Mennyiseg);
    if (mezo == u"MEE")
        return t.Mee;
    // The discount has two decimals whatever SetTizedesek was given.
    if (mezo == u"KEDVEZMENY")
        return SzamFormazas(2, t.Kedvezmeny) + u'%';
    if (mezo == u"EGYSEGARNETTO")
        return SzamFormazas(m_arTizedes, t.EgysegarNetto) + penz;
    if (mezo == u"EGYSEGARBRUTTO")
        return SzamFormazas(m_arTizedes, t.EgysegarBrutto) + penz;
    if (mezo == u"AFAKULCS")
        return m_sorok[index.row()].AfaKulcs;
    if (mezo == u"NETTO")
        return SzamFormazas(m_osszegTizedes, t.Netto) + penz;
    if (mezo == u"AFA")
        return SzamFormazas(m_osszegTizedes, t.Afa) + penz;
    if (mezo == u"BRUTTO")
        return SzamFormazas(m_osszegTizedes, t.Brutto) + penz;
    if (mezo == u"VTSZ")
        return t.Vtsz;
    if (mezo == u"TERMEKKOD")
        return t.TermekKod;
    return {};
}

QVariant TSzamlaTetelModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_oszlopok.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_oszlopok[section].Felirat;
    // Lets code that holds only the view find out which field a section shows, independent of its
    // caption and of where the user moved it.
    if (role == MezoNevSzerep)
        return m_oszlopok[section].Mezo;
    return {};
}

// ---------------------------------------------------------------------------------------------
// Footer

TRacsLablec::TRacsLablec(QTableView* racs, const TSzamlaTetelModell* modell, QWidget* parent)
    : QWidget(parent), m_racs(racs), m_modell(modell)
{
    setFixedHeight(fontMetrics().height() + 8);
    // The footer is a separate widget drawn from the header's geometry, so it has to repaint
    // itself whenever a column is resized, moved or scrolled.
    connect(racs->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(racs->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(racs->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

// Totals that were not calculated leave the footer as it was, rather than blanking it.
void TRacsLablec::Osszesites(const TSzamlaOsszesen& o)
{
    if (!o.Szamolt)
        return;
    Torles();
    // The pointers refer into o and are used up before the function returns.
    const std::pair<const char*, const QString*> szovegek[] = {
        {"TERMEKNEV", &o.NevLablec}, {"MENNYISEG", &o.MennyisegLablec},
        {"MEE", &o.MeeLablec},       {"NETTO", &o.NettoLablec},
        {"AFA", &o.AfaLablec},       {"BRUTTO", &o.BruttoLablec},
    };
    for (const auto& [mezo, szoveg] : szovegek)
        SetSzoveg(QString::fromLatin1(mezo), *szoveg);
}

// Stored in upper case because paintEvent looks the text up by the upper-case field name; another
// spelling would never be found.
void TRacsLablec::SetSzoveg(const QString& mezo, const QString& szoveg)
{
    m_szovegek.insert(mezo.toUpper(), szoveg);
    update();
}

void TRacsLablec::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().buttonText().color());
    const QHeaderView* fej = m_racs->horizontalHeader();
    // The grid's viewport and the footer need not start at the same x, so the difference of their
    // global positions converts one to the other. With the viewport at 102 and the footer at 100
    // the offset is 2.
    const int eltolas = m_racs->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    for (int i = 0; i < m_modell->Oszlopok().size(); ++i) {
        const QString szoveg = m_szovegek.value(m_modell->Oszlopok()[i].Mezo.toUpper());
        if (szoveg.isEmpty() || fej->isSectionHidden(i))
            continue;
        // Position and size are asked for by logical index, so a text follows its column when the
        // user moves it. With offset 2, a section at 50 that is 80 wide gives a rectangle starting
        // at 55 and 74 wide.
        const QRect r(eltolas + fej->sectionViewportPosition(i) + 3, 0, fej->sectionSize(i) - 6, height());
        const bool bal = i == m_modell->OszlopIndex(QStringLiteral("TERMEKNEV"))
                         || i == m_modell->OszlopIndex(QStringLiteral("MEE"));
        // The count under the name column may run past its right edge.
        p.drawText(bal ? r.adjusted(0, 0, 400, 0) : r, Qt::AlignVCenter | (bal ? Qt::AlignLeft : Qt::AlignRight),
                   szoveg);
    }
}

// ---------------------------------------------------------------------------------------------
// The grid's columns, the header rules' dialogs, the actions

void TetelRacsBeallitas(QTableView* racs, TSzamlaTetelModell* modell, const QList<TTetelOszlop>& oszlopok,
                        const QString& kulcs)
{
    // The columns must be in the model before the view can hide or size them.
    modell->SetOszlopok(oszlopok);
    // A column is never narrower than its caption.
    const QFontMetrics fm(racs->horizontalHeader()->font());
    for (int i = 0; i < oszlopok.size(); ++i) {
        racs->setColumnHidden(i, !oszlopok[i].Lathato);
        racs->setColumnWidth(
            i, qMax(GridOszlopPixel(racs, oszlopok[i].Szelesseg), fm.horizontalAdvance(oszlopok[i].Felirat) + 16));
    }
    // An empty text means that no layout is stored under this key, and the else branch then
    // chooses the width of the name column.
    const QString tarolt = GridOszlopokBetoltese(racs, kulcs);
    if (!tarolt.isEmpty()) {
        // A column shown since the layout was stored goes beside its neighbour, not to the end.
        QSet<QString> nevezett;
        // Columns named in the stored layout keep the place it gives them; only the others are
        // candidates for a move.
        for (const GridOszlopErtek& o : GridParameterErtelmezese(tarolt))
            nevezett.insert(o.mezo.toUpper());
        QHeaderView* fej = racs->horizontalHeader();
        for (int i = 0; i < oszlopok.size(); ++i) {
            const QString hely = TetelOszlopHelye(oszlopok[i].Mezo);
            const int szomszed = modell->OszlopIndex(hely);
            // Hidden columns are not moved, nor are those whose neighbour is missing from this
            // window's set.
            if (!oszlopok[i].Lathato || nevezett.contains(oszlopok[i].Mezo.toUpper()) || szomszed < 0)
                continue;
            const int cel = fej->visualIndex(szomszed) + 1;
            const int most = fej->visualIndex(i);
            // moveSection takes the final position, and lifting a section out from the left of the
            // target shifts the neighbour down by one. With the neighbour at 2 the target is 3: a
            // section coming from 5 goes to 3, while one coming from 0 goes to 2, since the
            // neighbour has slid to 1.
            fej->moveSection(most, most < cel ? cel - 1 : cel);
        }
    } else {
        // Without a stored layout the name column gives way to the others, down to 15 characters.
        int tobbi = 0;
        // Starts at 1 because column 0 is the one that gets the remaining width.
        for (int i = 1; i < oszlopok.size(); ++i) {
            if (!racs->isColumnHidden(i))
                tobbi += racs->columnWidth(i);
        }
        const int hely = racs->viewport()->width() - tobbi - 2;
        // A viewport of 900 pixels with 600 taken by the others leaves 298, which is used if it
        // lies between the widths of 15 and 100 characters. When the lower bound applies, the
        // columns together are wider than the view and it scrolls.
        racs->setColumnWidth(0, qBound(GridOszlopPixel(racs, 15), hely, GridOszlopPixel(racs, 100)));
    }
}

// The returned callback holds a by reference and the currency box by pointer, so both must outlive
// it. In exchange it sees the previous currency and the rate rule as they are when the question
// comes up, not when the callback was made.
TSzamlaFejAblakok SzamlaFejAblakok(QWidget* ablak, QSqlDatabase db, const TSzamlaAllapot& a, const QComboBox* devizanem)
{
    TSzamlaFejAblakok ablakok;
    ablakok.ArfolyamMegadas = [ablak, db, &a, devizanem](const ArfolyamKerdes& k) {
        // The question names the new currency, except a forint one.
        QString uj = k.irany == ArfolyamKerdes::Irany::Kereszt ? k.Deviza2 : k.Deviza1;
        // For a change into forint the text of the box is used if it is a forint currency itself;
        // otherwise the name of the main currency stands in.
        if (k.irany == ArfolyamKerdes::Irany::DevizabolForintba)
            uj = IsForintDeviza(devizanem->currentText()) ? devizanem->currentText() : Main().FoDevizaNev;
        return ::ArfolyamMegadas(db, a.ElozoDevizanem, uj, a.ArfolyamSzabaly, ::ArfolyamDatum(a), ablak,
                                 UjArfolyamRogzitese);
    };
    return ablakok;
}

// Runs munka unless another action of the same window is still under way. A call that arrives
// meanwhile, for instance through the event loop of a dialog the action opened, is dropped and not
// queued. Database errors end the action with a message and go no further.
void AblakMuvelet(const QWidget* ablak, bool& fut, const std::function<void()>& munka)
{
    // A flag, not setEnabled(false): the dialogs an action opens are children of the window
    // and would be disabled with it.
    if (fut || !ablak->isEnabled())
        return;
    fut = true;
    try {
        munka();
    } catch (const AdatbazisHiba& e) {
        // Cleared before the message, so the window does not count as busy while the message is
        // open.
        fut = false;
        HibaUzenet(e.Szoveg());
        return;
    }
    fut = false;
}

QLabel* JobbraIgazitottFelirat(const QString& szoveg, QWidget* szulo)
{
    auto* l = new QLabel(szoveg, szulo);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QToolButton* TorlesGomb(QWidget* szulo, const QString& nev)
{
    auto* b = new QToolButton(szulo);
    b->setObjectName(nev);
    b->setText(u"×"_s);
    b->setToolTip(u"Kiválasztás törlése"_s);
    b->setAutoRaise(true);
    return b;
}

// ---------------------------------------------------------------------------------------------
// The window over the session

TSzamlaAblak::TSzamlaAblak(QWidget* parent, const TMunkamenetTablak& tablak, const QString& racsKulcs, bool ugyfelMod)
    : TAlapAblak(parent), m_db(DataModule1().MainConnection()), m_tablak(tablak), m_racsKulcs(racsKulcs),
      m_ugyfelMod(ugyfelMod)
{
    SetAtmeretezheto(true);
    // Megnyitas starts this timer when nothing could be opened. Closing from the event loop a
    // moment later lets the call that is still opening the window return first.
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] {
        AzonnaliBezaras->stop();
        // With this set, done() does not move the focus to the cancel button, so no exit handlers
        // are set off for an invoice that was never opened.
        Szamla().AzonnaliBezarasKert = true;
        done(QDialog::Rejected);
    });
}

TSzamlaAblak::~TSzamlaAblak()
{
    // Only a window that made the session drops it: a refused second window leaves the
    // open one's alone.
    if (m_munkamenet) {
        // Gets here only if the window goes without a successful done(), which clears
        // m_munkamenet. The exception has to be caught, since one leaving a destructor ends the
        // program.
        try {
            SzamlaMunkamenetTorlese(m_db, m_tablak);
        } catch (const AdatbazisHiba&) {
            // the connection is gone: so are its temporary tables
        }
    }
}

// Creates the box and returns it for the caller to place in its own layout; tomor only tightens
// margins and spacing. The profile menu made here stays empty until NyitasKozos fills it.
QGroupBox* TSzamlaAblak::KiallitoCsoportEpites(QWidget* szulo, bool tomor)
{
    KiallitoGroup = new QGroupBox(u"Kiállító"_s, szulo);
    KiallitoGroup->setObjectName(u"KiallitoGroup"_s);
    auto* v = new QVBoxLayout(KiallitoGroup);
    if (tomor) {
        v->setContentsMargins(6, 4, 6, 6);
        v->setSpacing(3);
    }
    DBKiallitonev = new QLineEdit(KiallitoGroup);
    DBKiallitonev->setObjectName(u"DBKiallitonev"_s);
    DBKiallitonev->setMaxLength(100);
    DBKiallitoadatok = new QPlainTextEdit(KiallitoGroup);
    DBKiallitoadatok->setObjectName(u"DBKiallitoadatok"_s);
    DBKiallitoadatok->setReadOnly(true);
    DBKiallitoadatok->setToolTip(u"Kattintson ide a szállítói profil megváltoztatásához!"_s);
    // Mouse presses on a QPlainTextEdit arrive at its viewport, so a filter on the edit alone
    // would not see the click that opens the profile menu.
    DBKiallitoadatok->viewport()->installEventFilter(this);
    DBKiallitoadatok->viewport()->setCursor(Qt::PointingHandCursor);
    DBKiallitoadatok->setFixedHeight(DBKiallitoadatok->fontMetrics().lineSpacing() * 6 + 10);
    SzallitoProfilMenu = new QMenu(this);
    SzallitoProfilMenu->setObjectName(u"SzallitoProfilMenu"_s);
    v->addWidget(DBKiallitonev);
    v->addWidget(DBKiallitoadatok);
    return KiallitoGroup;
}

QGroupBox* TSzamlaAblak::VevoCsoportEpites(QWidget* szulo, bool tomor)
{
    VevoGroup = new QGroupBox(u"Vevő"_s, szulo);
    VevoGroup->setObjectName(u"VevoGroup"_s);
    auto* v = new QVBoxLayout(VevoGroup);
    if (tomor) {
        v->setContentsMargins(6, 4, 6, 6);
        v->setSpacing(3);
    }
    DBUgyfelnev = new QLineEdit(VevoGroup);
    DBUgyfelnev->setObjectName(u"DBUgyfelnev"_s);
    DBUgyfelnev->setMaxLength(100);
    DBUgyfelnev->installEventFilter(this);
    DBUgyfeladatok = new QPlainTextEdit(VevoGroup);
    DBUgyfeladatok->setObjectName(u"DBUgyfeladatok"_s);
    DBUgyfeladatok->setReadOnly(true);
    // Both filters are needed: keys arrive at the edit itself, double clicks at its viewport, and
    // eventFilter opens the address editor for either.
    DBUgyfeladatok->installEventFilter(this);
    DBUgyfeladatok->viewport()->installEventFilter(this);
    DBUgyfeladatok->setFixedHeight(DBUgyfeladatok->fontMetrics().lineSpacing() * 4 + 10);

    // Button and shortcut share one action, so a click and a key take the same path through
    // Muvelet. The action is added to the window because a shortcut works only for an action
    // attached to a widget. munka is copied into the connection, as the argument is gone by the
    // time it fires. akcio refers to the member that receives the action.
    auto gomb = [&](const QString& nev, const QString& felirat, Qt::Key kulcs, QAction*& akcio,
                    const std::function<void()>& munka) {
        auto* g = new QPushButton(felirat, VevoGroup);
        g->setObjectName(nev);
        akcio = new QAction(felirat, this);
        akcio->setObjectName(nev + u"Act"_s);
        akcio->setShortcut(QKeySequence(kulcs));
        akcio->setShortcutContext(Qt::WindowShortcut);
        addAction(akcio);
        connect(akcio, &QAction::triggered, this, [this, munka] { Muvelet(munka); });
        connect(g, &QPushButton::clicked, akcio, &QAction::trigger);
        return g;
    };
    UjPartnerBtn = gomb(u"UjPartnerBtn"_s, u"Új vevő felvitele [F2]"_s, Qt::Key_F2, ActUjPartner,
                        [this] { PartnerSzerkMeghivas(0); });
    PartnerTallozBtn = gomb(u"PartnerTallozBtn"_s, u"Keresés [F3]"_s, Qt::Key_F3, ActPartnerTalloz,
                            [this] { UgyfelTallozas(QString()); });
    PartnerAdatlapBtn = gomb(u"PartnerAdatlapBtn"_s, u"Adatlap [F6]"_s, Qt::Key_F6, ActPartnerAdatlap, [this] {
        // Read back first, so the check and the id below go by what the window shows now, not by
        // the last stored state.
        FejVisszairas();
        if (PartnerAdatlapNyithato(Szamla()))
            PartnerSzerkMeghivas(Szamla().Fej.UgyfelId);
    });
    auto* gombok = new QHBoxLayout;
    if (tomor)
        gombok->setSpacing(4);
    gombok->addWidget(UjPartnerBtn);
    gombok->addWidget(PartnerTallozBtn);
    gombok->addWidget(PartnerAdatlapBtn);
    v->addWidget(DBUgyfelnev);
    v->addWidget(DBUgyfeladatok);
    v->addLayout(gombok);
    return VevoGroup;
}

QGroupBox* TSzamlaAblak::PenznemCsoportEpites(QWidget* szulo, const QString& felirat, bool tomor)
{
    GBPenznem = new QGroupBox(felirat, szulo);
    GBPenznem->setObjectName(u"GBPenznem"_s);
    auto* g = new QGridLayout(GBPenznem);
    if (tomor) {
        g->setContentsMargins(6, 4, 6, 6);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(3);
    }
    DBDevizanem = new QComboBox(GBPenznem);
    DBDevizanem->setObjectName(u"DBDevizanem"_s);
    EditArfolyam = new QLineEdit(GBPenznem);
    EditArfolyam->setObjectName(u"EditArfolyam"_s);
    EditArfolyam->setAlignment(Qt::AlignRight);
    EditArfolyam->setMaxLength(14);
    // Replaces the edit's own cut and paste menu with the customContextMenuRequested signal, which
    // shows the rate rules below.
    EditArfolyam->setContextMenuPolicy(Qt::CustomContextMenu);
    EditArfolyam->installEventFilter(this);
    UjArfolyamBtn = new QToolButton(GBPenznem);
    UjArfolyamBtn->setObjectName(u"UjArfolyamBtn"_s);
    UjArfolyamBtn->setText(u"+"_s);
    UjArfolyamBtn->setToolTip(u"Árfolyam rögzítése"_s);

    PopupArfolyam = new QMenu(this);
    PopupArfolyam->setObjectName(u"PopupArfolyam"_s);
    for (const auto& [szoveg, szabaly] : ::ArfolyamSzabalyMenuElemek()) {
        QAction* a = PopupArfolyam->addAction(szoveg);
        // The rule is kept in the action, where the handler of the context menu compares it with
        // the invoice's rule to set the tick.
        a->setData(szabaly);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, sz = szabaly] { Muvelet([this, sz] { ArfolyamSzabalyValasztas(sz); }); });
    }
    connect(EditArfolyam, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The ticks are set afresh at each opening, because the rule may have changed since and a
        // click toggles the tick of a checkable action by itself.
        for (QAction* a : PopupArfolyam->actions())
            a->setChecked(a->data().toString() == Szamla().ArfolyamSzabaly);
        PopupArfolyam->popup(EditArfolyam->mapToGlobal(p));
    });

    g->addWidget(JobbraIgazitottFelirat(u"Pénznem:"_s, GBPenznem), 0, 0);
    g->addWidget(DBDevizanem, 0, 1, 1, 2);
    g->addWidget(JobbraIgazitottFelirat(u"Árfolyam:"_s, GBPenznem), 1, 0);
    g->addWidget(EditArfolyam, 1, 1);
    g->addWidget(UjArfolyamBtn, 1, 2);

    // Filling the box emits this signal too, and without the check merely showing an invoice would
    // start a currency change. A refill made inside a running action is also stopped by Muvelet.
    connect(DBDevizanem, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_kitoltes)
            Muvelet([this] { DevizaValtas(); });
    });
    connect(UjArfolyamBtn, &QToolButton::clicked, this,
            [this] { Muvelet([this] { UjArfolyamBtnClick(ArfolyamErtek()); }); });
    return GBPenznem;
}

QHBoxLayout* TSzamlaAblak::FizmodDatumSorEpites(QWidget* w)
{
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    DBFizmodkod = new QComboBox(w);
    DBFizmodkod->setObjectName(u"DBFizmodkod"_s);
    DBFizmodkod->setMinimumContentsLength(14);
    // eventFilter notes the date when one of these boxes gets the focus and runs DatumKilepes when
    // it loses it.
    const auto datum = [&](const QString& nev) {
        QDateEdit* d = DatumMezo(w, nev);
        d->installEventFilter(this);
        return d;
    };
    DBKelt = datum(u"DBKelt"_s);
    DBTeljesites = datum(u"DBTeljesites"_s);
    DBEsedekesseg = datum(u"DBEsedekesseg"_s);
    h->addWidget(JobbraIgazitottFelirat(u"Fizetési mód:"_s, w));
    h->addWidget(DBFizmodkod);
    h->addSpacing(8);
    h->addWidget(JobbraIgazitottFelirat(u"Számla kelte:"_s, w));
    h->addWidget(DBKelt);
    h->addSpacing(8);
    h->addWidget(JobbraIgazitottFelirat(u"Teljesítés:"_s, w));
    h->addWidget(DBTeljesites);
    h->addSpacing(8);
    h->addWidget(JobbraIgazitottFelirat(u"Fizetési határidő:"_s, w));
    h->addWidget(DBEsedekesseg);
    h->addStretch(1);
    connect(DBFizmodkod, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_kitoltes)
            Muvelet([this] { FizmodValtas(); });
    });
    return h;
}

void TSzamlaAblak::CsoportEpites(QWidget* szulo, int hossz)
{
    DBCsoport1 = new QComboBox(szulo);
    DBCsoport1->setObjectName(u"DBCsoport1"_s);
    DBCsoport1->setMinimumContentsLength(hossz);
    Csoport1ClearBtn = TorlesGomb(szulo, u"Csoport1ClearBtn"_s);
    connect(Csoport1ClearBtn, &QToolButton::clicked, this, [this] {
        // The state is updated at once. The empty box also reads back as 0 in FejKozosVisszairas,
        // so the two agree.
        Szamla().Fej.Csoport1 = 0;
        DBCsoport1->setCurrentIndex(-1);
    });
}

QLayout* TSzamlaAblak::RacsEpites()
{
    wwDBGrid1 = new QTableView(Tartalom());
    wwDBGrid1->setObjectName(u"wwDBGrid1"_s);
    TetelModell = new TSzamlaTetelModell(Szamla(), this);
    wwDBGrid1->setModel(TetelModell);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setSectionsMovable(true);
    GridBetutipusBeallitas(wwDBGrid1);
    wwDBGrid1->installEventFilter(this);
    connect(wwDBGrid1, &QTableView::doubleClicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, Szamla(), AktualisTetelId())); }); });
    // Has to follow setModel, which gives the view a new selection model; giving the grid another
    // model later would leave this connection behind. The row is checked against the model before
    // its line is read. The colours are repainted only if TetelSorValtas reports that the change
    // of row matters.
    connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& uj) {
        if (uj.isValid() && uj.row() < TetelModell->TetelSzam()
            && TetelSorValtas(Szamla(), TetelModell->Tetel(uj.row()).Id))
            TetelModell->Ujrafestes();
    });
    Lablec = new TRacsLablec(wwDBGrid1, TetelModell, Tartalom());
    Lablec->setObjectName(u"Lablec"_s);
    auto* racs = new QVBoxLayout;
    racs->setSpacing(0);
    racs->addWidget(wwDBGrid1, 1);
    racs->addWidget(Lablec);
    // Saves the layout at each move or resize by the user. Changes made before the window is shown
    // or while it is being filled must not get through, or they would overwrite the stored layout.
    // Both signals have the same signature, so one loop can connect them.
    for (auto jel : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(wwDBGrid1->horizontalHeader(), jel, this, [this] {
            if (m_megjelenitve && !m_kitoltes)
                GridOszlopokMentese(wwDBGrid1, m_racsKulcs);
        });
    return racs;
}

// New, modify and copy differ only in the TTetelHivas they build and then share TetelMeghivas.
// Modify uses the same call as a double click or Enter in the grid.
void TSzamlaAblak::TetelGombokEpites()
{
    UjTetelBtn = GombHozzaadasa(u"Új tétel"_s, QKeySequence(Qt::Key_Insert), u"Uj"_s, GombOldal::Bal);
    UjTetelBtn->setObjectName(u"UjTetelBtn"_s);
    ModositasBtn = GombHozzaadasa(u"Módosítás"_s, QKeySequence(Qt::ALT | Qt::Key_D), u"Modosit"_s, GombOldal::Bal);
    ModositasBtn->setObjectName(u"ModositasBtn"_s);
    MasolasBtn = GombHozzaadasa(u"Másolás"_s, QKeySequence(Qt::CTRL | Qt::Key_Insert), u"Masolas"_s, GombOldal::Bal);
    MasolasBtn->setObjectName(u"MasolasBtn"_s);
    TorlesBtn = GombHozzaadasa(u"Törlés"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"Torles"_s, GombOldal::Bal);
    TorlesBtn->setObjectName(u"TorlesBtn"_s);
    connect(UjTetelBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasUj(Szamla())); }); });
    connect(ModositasBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, Szamla(), AktualisTetelId())); }); });
    connect(MasolasBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasMasolas(Szamla(), AktualisTetelId())); }); });
    connect(TorlesBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { ActTorlesExecute(); }); });
}

// Must be the last building step. Setting m_felepitve switches eventFilter on, and from then on it
// dereferences the boxes and the grid made by the other builders.
void TSzamlaAblak::TetelFormEpites()
{
    TetelForm = new TBizonylatKiallitTetelForm(m_db, this);
    TetelForm->setObjectName(u"BizonylatKiallitTetelForm"_s);
    m_felepitve = true;
}

// FormShow runs once, at the first show made by the program. Spontaneous events, such as the
// window system restoring a minimised window, are left out. The flag is set before the call, so
// another show event during FormShow cannot start it again.
void TSzamlaAblak::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!e->spontaneous() && !m_megjelenitve) {
        m_megjelenitve = true;
        FormShow();
    }
}

// Runs the opening with m_kitoltes set, so filling the controls starts no currency or payment
// changes. A false result and a database error end the same way: the timer closes the window,
// after the message in the case of an error.
bool TSzamlaAblak::Megnyitas(const std::function<bool()>& megnyitas)
{
    AzonnaliBezaras->stop();
    m_kitoltes = true;
    bool nyitva = false;
    try {
        nyitva = megnyitas();
    } catch (const AdatbazisHiba& e) {
        m_kitoltes = false;
        HibaUzenet(e.Szoveg());
    }
    m_kitoltes = false;
    if (!nyitva)
        AzonnaliBezaras->start();
    return nyitva;
}

// Setup common to the windows, done at each opening. The widgets in kattintasraFokusz are controls
// that keyboard navigation should pass by.
void TSzamlaAblak::NyitasKozos(const QString& felirat, bool enterNavigacio, bool ugyfelnevCsakOlvashato,
                               std::initializer_list<QWidget*> kattintasraFokusz, const TSzallitoiProfilMenu& profilok)
{
    setWindowTitle(felirat);
    AblakFejFelirat->setText(felirat);
    // Enter navigation: Enter moves on, so it cannot also be the modify key.
    ModositasBtn->SetBillentyu(enterNavigacio ? QKeySequence(Qt::Key_Enter) : QKeySequence(Qt::ALT | Qt::Key_D));
    // ClickFocus leaves a widget out of the tab order but still lets the mouse reach it.
    for (QWidget* w : kattintasraFokusz)
        w->setFocusPolicy(enterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
    // A default button reacts to Enter anywhere in a dialog, so with Enter navigation on it would
    // save the invoice instead of moving to the next field.
    MentesBtn->setDefault(!enterNavigacio);
    DBUgyfelnev->setReadOnly(ugyfelnevCsakOlvashato);
    DBKelt->setMaximumDate(QDate::currentDate());
    // clear() also deletes the actions the menu owns, and their connections with them, so a second
    // opening does not double the profiles.
    SzallitoProfilMenu->clear();
    for (const auto& [szoveg, id] : profilok.Elemek) {
        QAction* a = SzallitoProfilMenu->addAction(szoveg);
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { Muvelet([this, id] { SzallitoiProfilValasztas(id); }); });
    }
}

// An id that is not in the list gives index -1, an empty box, which reads back as 0. Both clearing
// and filling emit currentIndexChanged, which is why the handlers of these boxes have their
// guards.
void TSzamlaAblak::ListaToltes(QComboBox* combo, const QList<TListaElem>& elemek, int id)
{
    combo->clear();
    for (const TListaElem& e : elemek)
        combo->addItem(e.Megnevezes, e.Id);
    combo->setCurrentIndex(combo->findData(id));
}

void TSzamlaAblak::FejKozosMegjelenites(const TSzamlaListak& l)
{
    const TSzamlaFej& f = Szamla().Fej;
    ListaToltes(DBFizmodkod, l.Fizmodok, f.FizmodKod);
    ListaToltes(DBCsoport1, l.Csoportok, f.Csoport1);
    ListaToltes(DBDevizanem, l.Devizanemek, 0);
    // The invoice holds its currency by name, not by id, so the choice ListaToltes made is
    // replaced by a search for the text, which ignores case.
    DBDevizanem->setCurrentIndex(DBDevizanem->findText(f.Devizanem, Qt::MatchFixedString));
    DBKiallitonev->setText(f.KiallitoNev);
    DBKiallitoadatok->setPlainText(f.KiallitoAdatok);
    DBUgyfelnev->setText(f.UgyfelNev);
    DBUgyfeladatok->setPlainText(f.UgyfelAdatok);
    // Has to come before the other two dates, because a missing performance or due date takes its
    // value from this box. A missing issue date becomes today.
    DBKelt->setDate(f.Kelt.isValid() ? f.Kelt : QDate::currentDate());
    DBTeljesites->setDate(f.Teljesites.isValid() ? f.Teljesites : DBKelt->date());
    DBEsedekesseg->setDate(f.Esedekesseg.isValid() ? f.Esedekesseg : DBKelt->date());
    ArfolyamMezoAllapot();
    const TizedesBeallitasok t = TizedesBeallitasBontas(f.TizedesBeallitasok);
    // The decimals of prices and amounts come from the invoice's own settings, those of the
    // quantity from the program's.
    TetelModell->SetTizedesek(Main().MennyisegTizedes, t.Egysegar, t.Reszosszeg, f.Devizanem);
}

void TSzamlaAblak::FejKozosVisszairas(TSzamlaFej& f)
{
    // A box without a choice reads as 0, the value that also means no group.
    const auto comboId = [](const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); };
    f.KiallitoNev = DBKiallitonev->text().left(100);
    // The comparison matters: an untouched name keeps its partner id, while writing it back
    // unconditionally would cut the invoice off from the register.
    if (!DBUgyfelnev->isReadOnly() && DBUgyfelnev->text() != f.UgyfelNev) {
        // A name typed by hand is no partner of the register.
        f.UgyfelNev = DBUgyfelnev->text().left(100);
        f.UgyfelId = 0;
    }
    f.FizmodKod = comboId(DBFizmodkod);
    f.Csoport1 = comboId(DBCsoport1);
    f.Kelt = DBKelt->date();
    f.Teljesites = DBTeljesites->date();
    f.Esedekesseg = DBEsedekesseg->date();
    // The rate is kept beside the header in the session state, so it goes there and not into f.
    Szamla().Arfolyam = ArfolyamErtek();
}

void TSzamlaAblak::SzamlaFejTarolas()
{
    SzamlaFejMentese(m_db, Szamla().Fej, m_tablak);
}

// The common course of a header rule. The controls are read first, so the rule sees unsaved edits.
// A rule that returns false stops the storing and the redrawing, but what was read back stays in
// the state.
void TSzamlaAblak::FejSzabaly(const std::function<bool()>& szabaly)
{
    FejVisszairas();
    if (!szabaly())
        return;
    SzamlaFejTarolas();
    FejMegjelenites();
}

TSzamlaFejAblakok TSzamlaAblak::FejAblakok()
{
    return SzamlaFejAblakok(this, m_db, Szamla(), DBDevizanem);
}

int TSzamlaAblak::AktualisTetelId() const
{
    return TetelModell->AktualisId(wwDBGrid1->currentIndex());
}

void TSzamlaAblak::AktualisTetelBeallitas(int id)
{
    TetelModell->Pozicionalas(wwDBGrid1, id);
}

void TSzamlaAblak::TeteladatokFrissitese()
{
    // Taken before the reload, since the reset in Betoltes drops the current row. If the line no
    // longer exists, the first row becomes current.
    const int id = AktualisTetelId();
    TetelModell->Betoltes(TetelRacsSorok(m_db, m_tablak.Tetel));
    AktualisTetelBeallitas(id);
}

void TSzamlaAblak::CalcOsszesen()
{
    // Without the :: the name would find this method, which takes no arguments, instead of the
    // function that adds up the lines.
    Lablec->Osszesites(::CalcOsszesen(m_db, Szamla()));
}

bool TSzamlaAblak::TetelSzerkesztes(const TTetelHivas& hivas)
{
    return TetelForm->TetelMeghivas(SzamlaTetelSzerkesztesAdatok(m_db, Szamla(), hivas));
}

int TSzamlaAblak::SzerkesztettTetelId() const
{
    return TetelForm->MentettTetelId();
}

// Without a value in hivas there is nothing to open. The header is read back before the editor
// opens, because its data is assembled from Szamla(). If the editor returns false, grid and totals
// stay as they are.
void TSzamlaAblak::TetelMeghivas(const std::optional<TTetelHivas>& hivas)
{
    if (!hivas)
        return;
    FejVisszairas();
    if (TetelSzerkesztes(*hivas)) {
        TeteladatokFrissitese();
        // The reload has gone back to the line that was current before. A new or copied line has
        // another id and is selected here.
        if (const int id = SzerkesztettTetelId(); id > 0)
            AktualisTetelBeallitas(id);
        CalcOsszesen();
    }
}

void TSzamlaAblak::ActTorlesExecute()
{
    if (TetelModell->rowCount() == 0)
        return;
    // The model still holds the old rows at this point, so the id is that of the line the user
    // sees as current. After the reload it is not found any more and the first row takes over.
    if (TetelTorlesMuvelet(m_db, Szamla(), AktualisTetelId())) {
        TeteladatokFrissitese();
        CalcOsszesen();
    }
}

void TSzamlaAblak::UgyfelTallozas(const QString& keresoSzoveg)
{
    FejVisszairas();
    TSzamlaAllapot& a = Szamla();
    // The typed name is passed on only when the invoice has no partner from the register;
    // otherwise the id already identifies the customer.
    const int id = PartnerValasztas(this, a.Fej.UgyfelId, keresoSzoveg,
                                    a.Fej.UgyfelId != 0 ? QString() : DBUgyfelnev->text());
    if (id <= 0)
        return;
    // May ask for an exchange rate through the callbacks of FejAblakok. Its result is kept for
    // UgyfelValasztasUtan, which runs only when the header is stored and everything is shown
    // again.
    const bool arfolyamra = ::UgyfelValasztas(m_db, a, id, FejAblakok());
    SzamlaFejTarolas();
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
    UgyfelValasztasUtan(arfolyamra);
}

void TSzamlaAblak::PartnerSzerkMeghivas(int partnerId)
{
    // A partnerId of 0 means a new partner, which needs another right than opening an existing
    // one.
    if (!JogosultsagEllenorzes(partnerId == 0 ? u"PARTNER_UJ"_s : u"PARTNER_MEGTEKINT"_s))
        return;
    // Only one partner editor may be open in the program; if there is one, the user is told so and
    // nothing in the invoice changes.
    if (TPartnerszerkForm* nyitott = PartnerszerkForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return;
    }
    FejVisszairas();
    TPartnerszerkForm szerk(this);
    szerk.HivoForm = objectName();
    szerk.ModositandoId = partnerId;
    szerk.MasolandoId = 0;
    if (szerk.exec() != QDialog::Accepted || szerk.MentettId <= 0)
        return;
    // Reached only after an accepted editor with a valid id, so a cancelled one leaves the
    // customer data of the invoice alone.
    UgyfelAdatokBeallitasa(m_db, Szamla(), szerk.MentettId, true, m_ugyfelMod);
    SzamlaFejTarolas();
    FejMegjelenites();
    CalcOsszesen();
}

void TSzamlaAblak::UgyfelCimSzerkesztes()
{
    FejSzabaly([&] { return ::UgyfelCimSzerkesztes(m_db, Szamla(), CimModositasAblak(m_db)); });
}

void TSzamlaAblak::SzallitoiProfilValasztas(int profilId)
{
    FejSzabaly([&] { return ::SzallitoiProfilValasztas(m_db, Szamla(), profilId); });
}

// Called when the user picks another currency, so the box already shows the new one while the
// state still holds the old. Header, lines and totals are all shown again after a change that went
// through.
void TSzamlaAblak::DevizaValtas()
{
    FejVisszairas();
    if (!DevizanemValtozas(m_db, Szamla(), DBDevizanem->currentText(), FejAblakok())) {
        // The prompt was cancelled: the box goes back to the invoice's currency.
        FejMegjelenites();
        // Resetting the box has emitted its change signal again. That does no harm, because this
        // method runs inside Muvelet, which drops the nested call.
        return;
    }
    SzamlaFejTarolas();
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TSzamlaAblak::ArfolyamSzabalyValasztas(const QString& szabaly)
{
    FejVisszairas();
    ::ArfolyamSzabalyValasztas(m_db, Szamla(), szabaly);
    ArfolyamMezoAllapot();
}

// javaslat is the rate offered in the prompt: the current value of the box when the button is
// used, the freshly typed one when called from EditArfolyamExit. A prompt that returns no value
// leaves the rate unchanged.
void TSzamlaAblak::UjArfolyamBtnClick(const Decimal& javaslat)
{
    FejVisszairas();
    TSzamlaAllapot& a = Szamla();
    if (!ArfolyamRogzitesEllenorzes(a, QDate::currentDate()))
        return;
    if (const std::optional<Decimal> ertek = UjArfolyamRogzitese(a.Fej.Devizanem, ::ArfolyamDatum(a), javaslat, this)) {
        a.Arfolyam = *ertek;
        ArfolyamMezoAllapot();
    }
}

void TSzamlaAblak::EditArfolyamExit()
{
    const Decimal ertek = ArfolyamErtek();
    // Writes the value back with four decimals, so the user sees the rate as it was understood.
    // Text that is no number shows up as zero.
    ArfolyamKiiras(ertek);
    Szamla().Arfolyam = ertek;
    // A rate typed over an empty box is offered for the rate table, once.
    if (GepeltArfolyamRogzitendo(Szamla(), m_belepesiArfolyam, QDate::currentDate()))
        Muvelet([this, ertek] { UjArfolyamBtnClick(ertek); });
}

void TSzamlaAblak::DatumKilepes(QDateEdit* mezo)
{
    // If no entry was recorded for the box, its present date stands in, which the rules see as no
    // change.
    const QDate belepesi = m_belepesiDatum.value(mezo, mezo->date());
    // Moved on at once, so another exit without a new focus event compares with this date and not
    // with an older one.
    m_belepesiDatum.insert(mezo, mezo->date());
    Muvelet([this, mezo, belepesi] {
        FejSzabaly([&] {
            if (mezo == DBKelt)
                KeltKilepes(m_db, Szamla(), belepesi);
            else if (mezo == DBTeljesites)
                TeljesitesKilepes(m_db, Szamla(), belepesi);
            else
                EsedekessegKilepes(m_db, Szamla());
            // The date rules have no refusal, so the header is stored and shown again after each
            // exit, even if the date is the same.
            return true;
        });
    });
}

void TSzamlaAblak::ArfolyamKiiras(const Decimal& ertek)
{
    EditArfolyam->setText(SzamFormazas(4, ertek));
}

// Empty or unreadable text counts as a zero rate.
Decimal TSzamlaAblak::ArfolyamErtek() const
{
    return ArfolyamSzovegbol(EditArfolyam->text()).value_or(Decimal());
}

void TSzamlaAblak::Muvelet(const std::function<void()>& munka)
{
    AblakMuvelet(this, m_muveletFut, munka);
}

// Gathers the mouse, key and focus handling of the watched controls. Returning true swallows the
// event; focus events are only observed and passed on, because the controls need them for their
// own work.
bool TSzamlaAblak::eventFilter(QObject* o, QEvent* e)
{
    if (!m_felepitve)
        return TAlapAblak::eventFilter(o, e);
    // True only for a key that produces a printable character. Tab, Enter, the arrows and control
    // combinations fail the test and keep their usual meaning.
    const auto gepeles = [e] {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString szoveg = static_cast<QKeyEvent*>(e)->text();
        return !szoveg.isEmpty() && szoveg.at(0).isPrint();
    };
    if (o == DBKiallitoadatok->viewport() && e->type() == QEvent::MouseButtonPress) {
        if (isEnabled() && !m_muveletFut)
            SzallitoProfilMenu->popup(QCursor::pos());
        // Swallowed even while an action runs; in that case the click simply does nothing.
        return true;
    }
    if (o == EditArfolyam) {
        // EditArfolyamExit later compares with this value to tell whether a rate was typed into an
        // empty box.
        if (e->type() == QEvent::FocusIn)
            m_belepesiArfolyam = ArfolyamErtek();
        // A box that is disabled while it has the focus loses it as well. That and a refill are
        // not the user leaving the field, so the exit rule is skipped.
        if (e->type() == QEvent::FocusOut && !m_kitoltes && EditArfolyam->isEnabled())
            EditArfolyamExit();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == u"-"_s)
            return true; // no negative rate
    }
    for (QDateEdit* mezo : {DBKelt, DBTeljesites, DBEsedekesseg}) {
        if (o != mezo)
            continue;
        if (e->type() == QEvent::FocusIn)
            m_belepesiDatum.insert(mezo, mezo->date());
        if (e->type() == QEvent::FocusOut && !m_kitoltes && !mezo->isReadOnly())
            DatumKilepes(mezo);
    }
    // Only for the read-only name: in an editable one a double click has to go on selecting a
    // word.
    if (o == DBUgyfelnev && e->type() == QEvent::MouseButtonDblClick && DBUgyfelnev->isReadOnly()
        && DBUgyfelnev->isEnabled()) {
        Muvelet([this] { UgyfelTallozas(QString()); });
        return true;
    }
    if (DBUgyfeladatok->isEnabled()
        && ((o == DBUgyfeladatok->viewport() && e->type() == QEvent::MouseButtonDblClick)
            || (o == DBUgyfeladatok && gepeles()))) {
        Muvelet([this] { UgyfelCimSzerkesztes(); });
        return true;
    }
    if (o == DBUgyfelnev && DBUgyfelnev->isReadOnly() && gepeles()) {
        // Typing into the read-only name starts the search with what was typed.
        const QString szoveg = static_cast<QKeyEvent*>(e)->text();
        Muvelet([this, szoveg] { UgyfelTallozas(szoveg); });
        return true;
    }
    if (o == wwDBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // Swallowed afterwards, because Enter would otherwise reach the dialog and could press
            // its default button. The focus returns to the grid so that the arrow keys go on
            // working there.
            Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, Szamla(), AktualisTetelId())); });
            wwDBGrid1->setFocus();
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

// The order counts here. Moving the focus to the cancel button takes it from the edited field,
// whose exit rule runs at once and updates the state. Only then is the user asked, and only after
// consent are the session's tables dropped and the window closed.
void TSzamlaAblak::done(int eredmeny)
{
    // Pending exit handlers run before the question.
    if (eredmeny == QDialog::Rejected && !Szamla().AzonnaliBezarasKert && MegseBtn->isVisible())
        MegseBtn->setFocus();
    // A refusal leaves the window open with its session intact, so nothing may be dropped before
    // this point.
    if (!SzamlaAblakBezarhato(Szamla(), BezarasKerdes(eredmeny)))
        return;
    if (m_munkamenet) {
        try {
            SzamlaMunkamenetTorlese(m_db, m_tablak);
        } catch (const AdatbazisHiba& e) {
            // A failure to drop the tables is reported but does not keep the window open.
            HibaUzenet(e.Szoveg());
        }
        // Tells the destructor that the session is already dealt with, so it does not drop the
        // tables a second time.
        m_munkamenet = false;
    }
    TAlapAblak::done(eredmeny);
}
