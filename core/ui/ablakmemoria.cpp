/*
 * Keeps windows and grids as the user left them and gives grids, shaped buttons and the sort menu
 * their look and contents. Sizes and column layouts go through GetRegFuggo and SetRegFuggo under
 * the name of the window or the key of the grid, while positions live in one text inside Main().
 * AblakNeve supplies the window key for both saving and loading, and GridMezoNev does the same for
 * columns. Restore the size before calling AblakElhelyezes, which reads the maximised state that
 * the size may have set.
 */
#include "core/ui/ablakmemoria.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QWidget>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/ui/ablakkeret.h"

namespace {

// Clearing these flags makes a window normal, while flags outside the mask, such as the active
// one, survive.
constexpr Qt::WindowStates kNemNormal = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
// Room for the cell's padding beside the characters of a column.
constexpr int kOszlopMargo = 4;
constexpr int kRendezesMaxElem = 255;

// Finds the main window through AblakNeve, so a class name works as well as an object name. The
// window being centred is passed as `kiveve`, or the main window could be centred over itself.
QWidget* LathatoFoAblak(const QWidget* kiveve)
{
    const QList<QWidget*> ablakok = QApplication::topLevelWidgets();
    for (QWidget* w : ablakok) {
        if (w != kiveve && w->isVisible() && AblakNeve(w) == QStringLiteral("MainForm"))
            return w;
    }
    return nullptr;
}

// A fixed size counts as the designed one; otherwise the size the layout gave.
QSize TervezettMeret(const QWidget* w)
{
    const int sz = w->minimumWidth() == w->maximumWidth() ? w->maximumWidth() : w->width();
    const int m = w->minimumHeight() == w->maximumHeight() ? w->maximumHeight() : w->height();
    return {sz, m};
}

} // namespace

QString AblakNeve(const QWidget* ablak)
{
    if (!ablak)
        return {};
    if (!ablak->objectName().isEmpty())
        return ablak->objectName();
    QString nev = QString::fromLatin1(ablak->metaObject()->className());
    const qsizetype ns = nev.lastIndexOf(QStringLiteral("::"));
    if (ns >= 0)
        nev = nev.mid(ns + 2);
    // The T goes only when a capital follows: TAlapAblak gives AlapAblak, while a name like Tabla
    // stays whole. The size check comes first because at(1) needs a second character.
    if (nev.size() > 1 && nev.at(0) == u'T' && nev.at(1).isUpper())
        nev.remove(0, 1);
    return nev;
}

void AblakMeretBetoltese(QWidget* ablak)
{
    if (!ablak)
        return;
    // The name also selects the default text, so a window with nothing stored can still get a
    // size, as MainForm does.
    const QString nev = AblakNeve(ablak);
    const AblakMeretErtek e = AblakMeretErtelmezese(
        GetRegFuggo(true, kAblakMeretSzakasz, nev, AblakMeretAlapertek(nev)));
    switch (e.allapot) {
    case AblakMeretErtek::Allapot::Nincs: return;
    case AblakMeretErtek::Allapot::Maximalt:
        // Minimised and full screen are cleared first, so they don't remain beside the maximised
        // flag.
        ablak->setWindowState((ablak->windowState() & ~kNemNormal) | Qt::WindowMaximized);
        return;
    case AblakMeretErtek::Allapot::Normal:
        ablak->setWindowState(ablak->windowState() & ~kNemNormal);
        // A dimension that couldn't be read keeps its present value: "szelesx333" changes the
        // height to 333 and leaves the width alone.
        ablak->resize(e.szelesseg.value_or(ablak->width()), e.magassag.value_or(ablak->height()));
        return;
    }
}

void AblakMeretMentese(QWidget* ablak)
{
    if (!ablak)
        return;
    QSize meret = ablak->size();
    // For a minimised window the normal geometry holds the size it will return to. If that is not
    // valid, the current size is stored.
    if (ablak->isMinimized() && ablak->normalGeometry().isValid())
        meret = ablak->normalGeometry().size();
    SetRegFuggo(true, kAblakMeretSzakasz, AblakNeve(ablak),
                AblakMeretSzovege(ablak->isMaximized(), meret.width(), meret.height()));
    AblakPozicioMegjegyzese(ablak);
}

void AblakPozicioMegjegyzese(QWidget* ablak)
{
    if (!ablak)
        return;
    MainAllapot& m = Main();
    // The updated text replaces the old one in the login state. x() and y() give the corner of the
    // frame, which is also what move() expects when the position is restored.
    m.AblakPoziciok = AblakPozicioBeirasa(m.AblakPoziciok, AblakNeve(ablak), ablak->x(), ablak->y());
}

void AblakPozicioBetoltese(QWidget* ablak)
{
    if (!ablak)
        return;
    const std::optional<QPoint> hely = AblakPozicioKeresese(Main().AblakPoziciok, AblakNeve(ablak));
    // Without an entry even the window state stays untouched.
    if (!hely)
        return;
    ablak->setWindowState(ablak->windowState() & ~kNemNormal);
    ablak->move(*hely);
}

// Call it after AblakMeretBetoltese: a window that has just been maximised must be recognised here
// before its position is looked up.
void AblakElhelyezes(QWidget* ablak)
{
    if (!ablak)
        return;
    // A maximised window fills its own monitor under every window manager; nothing to move.
    if (ablak->isMaximized())
        return;
    AblakPozicioBetoltese(ablak);
}

void AblakKozepre(QWidget* ablak, QWidget* felett)
{
    if (!ablak)
        return;
    QRect masik;
    if (felett) {
        masik = felett->frameGeometry();
    } else if (QWidget* fo = LathatoFoAblak(ablak)) {
        masik = fo->frameGeometry();
    } else {
        QScreen* kepernyo = ablak->screen() ? ablak->screen() : QGuiApplication::primaryScreen();
        // With neither a window nor a screen to centre on, the window stays where it is.
        if (!kepernyo)
            return;
        masik = kepernyo->availableGeometry();
    }
    // move() places the frame's corner, so the frame's size is centred, not that of the inner
    // area.
    const QSize sajat = ablak->frameGeometry().size();
    ablak->move(KozepreIgazitottKezdet(masik.left(), masik.width(), sajat.width()),
                KozepreIgazitottKezdet(masik.top(), masik.height(), sajat.height()));
}

// Saving, loading and the sort menu name columns through this method, so a change in the order of
// its sources would stop stored layouts from matching.
QString GridMezoNev(const QAbstractItemModel* modell, int oszlop)
{
    if (!modell)
        return {};
    const QVariant nev = modell->headerData(oszlop, Qt::Horizontal, MezoNevSzerep);
    if (nev.isValid() && !nev.toString().isEmpty())
        return nev.toString();
    if (const auto* q = qobject_cast<const QSqlQueryModel*>(modell)) {
        const QSqlRecord r = q->record();
        if (oszlop >= 0 && oszlop < r.count())
            return r.fieldName(oszlop);
    }
    return modell->headerData(oszlop, Qt::Horizontal, Qt::DisplayRole).toString();
}

int GridOszlopPixel(const QTableView* racs, int karakter)
{
    const int egy = qMax(1, racs->fontMetrics().horizontalAdvance(u'0'));
    // With a digit 7 pixels wide, 12 characters give 12 * 7 + 4 = 88 pixels. The width depends on
    // the grid's current font, so set the font before loading the columns.
    return qMax(1, karakter) * egy + kOszlopMargo;
}

int GridOszlopKarakter(const QTableView* racs, int pixel)
{
    const int egy = qMax(1, racs->fontMetrics().horizontalAdvance(u'0'));
    // Half a digit is added to round to the nearest character. With 7-pixel digits, 88 pixels give
    // (84 + 3) / 7 = 12, and 92 give (88 + 3) / 7 = 13. The result is at least 1.
    return qMax(1, (pixel - kOszlopMargo + egy / 2) / egy);
}

void GridOszlopokMentese(QTableView* racs, const QString& kulcs)
{
    if (!racs || !racs->model() || kulcs.isEmpty())
        return;
    const QHeaderView* fej = racs->horizontalHeader();
    QList<GridOszlopErtek> oszlopok;
    // Walks display places, not model columns, because the order of the entries is the only record
    // of the column order.
    for (int v = 0; v < fej->count(); ++v) {
        const int logikai = fej->logicalIndex(v);
        if (fej->isSectionHidden(logikai))
            continue;
        oszlopok.append({GridMezoNev(racs->model(), logikai), GridOszlopKarakter(racs, fej->sectionSize(logikai))});
    }
    SetRegFuggo(true, kGridParameterSzakasz, kulcs, GridParameterSzovege(oszlopok));
}

QString GridOszlopokBetoltese(QTableView* racs, const QString& kulcs)
{
    if (!racs || kulcs.isEmpty())
        return {};
    const QString tarolt = GetRegFuggo(true, kGridParameterSzakasz, kulcs, QString());
    const QAbstractItemModel* modell = racs->model();
    // Without a model nothing can be applied, but the caller still gets the stored text.
    if (tarolt.isEmpty() || !modell)
        return tarolt;
    QHeaderView* fej = racs->horizontalHeader();
    const QList<GridOszlopErtek> lista = GridParameterErtelmezese(tarolt);
    for (int k = 0; k < lista.size(); ++k) {
        const GridOszlopErtek& o = lista.at(k);
        if (o.mezo.isEmpty())
            continue;
        int logikai = -1;
        for (int c = 0; c < modell->columnCount(); ++c) {
            // Case is ignored, so a stored "a" finds column A. With duplicate names the first
            // column wins.
            if (GridMezoNev(modell, c).compare(o.mezo, Qt::CaseInsensitive) == 0) {
                logikai = c;
                break;
            }
        }
        if (logikai < 0)
            continue; // the place stays counted, so the later fields keep theirs
        // Earlier moves shift the other columns, so the current place is looked up anew. The
        // target is capped at the last place, since the stored list may be longer than the grid.
        fej->moveSection(fej->visualIndex(logikai), qMin(k, fej->count() - 1));
        // An entry with an unreadable width still moves its column but leaves the width as it was.
        if (o.szelesseg)
            fej->resizeSection(logikai, GridOszlopPixel(racs, *o.szelesseg));
    }
    return tarolt;
}

void GridBetutipusBeallitas(QTableView* racs)
{
    if (!racs)
        return;
    // A size of zero or below counts as not set and becomes 8.
    const int meret = Main().TablazatBetuMeret > 0 ? Main().TablazatBetuMeret : 8;
    const GridBetuBeallitas b = GridBetuBeallitasMerethez(meret);

    QFont racsBetu(b.racsCsalad);
    racsBetu.setPointSize(b.racsMeret);
    racs->setFont(racsBetu);

    QFont fejBetu(b.fejlecCsalad);
    fejBetu.setPointSize(b.fejlecMeret);
    fejBetu.setBold(false);
    racs->horizontalHeader()->setFont(fejBetu);

    // The font's own line plus a little padding is the 100 percent row.
    const int termeszetes = QFontMetrics(racsBetu).height() + 4;
    // Adding 50 rounds the percentage to the nearest pixel: a natural height of 18 at 120 percent
    // gives 2210 / 100 = 22.
    const int sor = (termeszetes * b.sorSzazalek + 50) / 100;
    QHeaderView* sorok = racs->verticalHeader();
    // The minimum is lowered before the row height is set, so it can't stand above that height. It
    // is never raised.
    sorok->setMinimumSectionSize(qMin(sorok->minimumSectionSize(), sor));
    sorok->setDefaultSectionSize(sor);
}

void GridTobbesKijelolesTiltas(QTableView* racs)
{
    if (racs)
        racs->setSelectionMode(QAbstractItemView::SingleSelection);
}

void GombokSzinezese(QWidget* ablak)
{
    if (!ablak)
        return;
    const MainAllapot& m = Main();
    // The search reaches nested children too, so buttons inside panels are coloured as well.
    const QList<TAlakosGomb*> gombok = ablak->findChildren<TAlakosGomb*>();
    for (TAlakosGomb* g : gombok) {
        g->SetSzin(SzinbolQColor(m.SzinGomb));
        g->SetArnyekSzin(SzinbolQColor(m.SzinGomb));
        const QSize meret = TervezettMeret(g);
        // Height 70 marks the buttons that get the flat look and the focus frame; others keep just
        // the two colours set above.
        if (meret.height() != 70)
            continue;
        g->SetLapos(true);
        g->setFocusPolicy(Qt::StrongFocus);
        g->SetFokuszKeret(true);
        if (meret.width() == 75) {
            g->SetSzovegEltolas(QPoint(0, 2));
            // Replaces the face colour set earlier, while the shadow keeps SzinGomb.
            g->SetSzin(SzinbolQColor(m.SzinGombPanel));
        } else if (meret.width() == 178) {
            g->SetSzovegEltolas(QPoint(5, 0));
        }
    }
}

void RendezesMenuFeltoltes(QMenu* menu, QTableView* racs, const QString& aktualisMezo,
                           const std::function<void(QAction*)>& kattintas, const QString& irany)
{
    if (!menu)
        return;
    // Clearing comes before the grid check, so a missing grid or model leaves an empty menu, not
    // stale items.
    menu->clear();
    if (!racs || !racs->model())
        return;
    const QAbstractItemModel* modell = racs->model();
    const QString novekvo = QStringLiteral("ASC");
    const QString csokkeno = QStringLiteral("DESC");
    int db = 0;
    for (int c = 0; c < modell->columnCount() && db < kRendezesMaxElem; ++c) {
        if (racs->isColumnHidden(c) || modell->headerData(c, Qt::Horizontal, SzamitottMezoSzerep).toBool())
            continue;
        const QString mezo = GridMezoNev(modell, c);
        const QString felirat = modell->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const bool aktualis = mezo.compare(aktualisMezo, Qt::CaseInsensitive) == 0;
        for (const QString& ir : {novekvo, csokkeno}) {
            // The limit is odd and fields add two items, so it can fall between the two: the 128th
            // field gets only its ascending item.
            if (db >= kRendezesMaxElem)
                break;
            const bool fel = ir == novekvo;
            QAction* a = menu->addAction(felirat
                                         + (fel ? QStringLiteral(" (növekvő)") : QStringLiteral(" (csökkenő)")));
            a->setData(mezo);
            a->setToolTip(mezo);
            a->setStatusTip(mezo);
            a->setProperty("irany", ir);
            a->setCheckable(true);
            // The tick needs both the field and the direction to match, without regard to case.
            a->setChecked(aktualis && irany.compare(ir, Qt::CaseInsensitive) == 0);
            // The callback is copied into the lambda because the parameter may be gone when the
            // item is clicked. An empty callback gets no connection.
            if (kattintas)
                QObject::connect(a, &QAction::triggered, menu, [kattintas, a] { kattintas(a); });
            ++db;
        }
    }
}

QPoint BeallitasAblakKozeppont(const QWidget* ablak)
{
    if (!ablak)
        return {};
    // x() is the frame's left edge while width() leaves the frame out. BeallitasAblakPozicio uses
    // the same mix, so the difference cancels out.
    return {FelMeret(ablak->width()) + ablak->x(), FelMeret(ablak->height()) + ablak->y()};
}

void BeallitasAblakPozicio(QWidget* ablak, int x, int y)
{
    if (!ablak)
        return;
    // Takes the size the window has now, so call it after the resize. A centre of 501 with a width
    // of 601 gives a half of 301 and a left edge of 200.
    ablak->move(x - FelMeret(ablak->width()), y - FelMeret(ablak->height()));
}
