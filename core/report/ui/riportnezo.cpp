/*
 * Shows one page of a report at a time on a grey desk, at a fixed percentage or at a zoom fitted
 * to the view. Beside the model, the state is the page index, the zoom mode and the percentage:
 * Felbontas turns them into a whole dpi, OldalMeret into pixels, and OldalHelye places the page
 * from that size and the scroll bars. GorgetoBeallitas sets the scroll ranges from the same size,
 * so whatever changes the model, page or zoom has to run it and then ask for a repaint. Page
 * changes go through SetAktualisOldal; the wheel scrolls here or leaves as a zoom request.
 */
#include "core/report/ui/riportnezo.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/report/riportfestes.h"

namespace {

constexpr int kSzegely = 12;       // desk around the page, pixels
constexpr int kGorgetesLepes = 20; // one wheel notch without Ctrl
const QColor kAsztal(0x80, 0x80, 0x80);

} // namespace

TRiportNezo::TRiportNezo(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ppViewer1"));
    // The preview window takes the keys first: paging and zoom keys reach it, not the view.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kGorgetesLepes);
    horizontalScrollBar()->setSingleStep(kGorgetesLepes);
}

void TRiportNezo::SetModell(OldalModell modell)
{
    m_modell = std::move(modell);
    // The kept index is pulled into the new model: index 4 with a three-page model becomes 2.
    // Without pages the upper bound is held at 0, so the index becomes 0.
    m_oldal = std::clamp(m_oldal, 0, std::max(0, OldalakSzama() - 1));
    GorgetoBeallitas();
    viewport()->update();
    emit OldalValtozott(AktualisOldal());
}

void TRiportNezo::Uritas()
{
    // Reset first, so that a model set later starts at its first page.
    m_oldal = 0;
    SetModell(OldalModell{});
}

void TRiportNezo::SetAktualisOldal(int oldal)
{
    if (OldalakSzama() == 0)
        return;
    // Requests past either end stop at the first or last page: ElozoOldal on page 1 asks for 0,
    // gets index 0 and returns below without a signal.
    const int uj = std::clamp(oldal, 1, OldalakSzama()) - 1;
    if (uj == m_oldal)
        return;
    m_oldal = uj;
    verticalScrollBar()->setValue(0);
    GorgetoBeallitas();
    viewport()->update();
    emit OldalValtozott(AktualisOldal());
}

void TRiportNezo::ElsoOldal()
{
    SetAktualisOldal(1);
}

void TRiportNezo::ElozoOldal()
{
    SetAktualisOldal(AktualisOldal() - 1);
}

void TRiportNezo::KovOldal()
{
    SetAktualisOldal(AktualisOldal() + 1);
}

void TRiportNezo::UtolsoOldal()
{
    SetAktualisOldal(OldalakSzama());
}

void TRiportNezo::SetZoom(ZoomMod mod)
{
    m_zoom = mod;
    if (mod == ZoomMod::Szazalek100)
        m_szazalek = 100;
    GorgetoBeallitas();
    viewport()->update();
}

void TRiportNezo::SetZoomSzazalek(int szazalek)
{
    m_szazalek = std::max(1, szazalek);
    SetZoom(ZoomMod::Szazalek);
}

namespace {

QSizeF OldalMm(const OldalModell& m, int index)
{
    if (index >= 0 && index < static_cast<int>(m.Oldalak.size()))
        return m.Oldalak[index].Meret;
    return m.Oldal.Meret();
}

} // namespace

int TRiportNezo::Felbontas() const
{
    const int kepernyo = std::max(1, logicalDpiX());
    const QSizeF mm = OldalMm(m_modell, m_oldal);
    // A page without width or height cannot be fitted and falls through to the percentage.
    if ((m_zoom == ZoomMod::EgeszOldal || m_zoom == ZoomMod::OldalSzelesseg) && mm.width() > 0 && mm.height() > 0) {
        // The page width leaves room for the vertical scroll bar that the taller page needs.
        // Measured on the whole area, so that scroll bars coming and going do not change it.
        const QRect ter = contentsRect();
        const int szel = ter.width() - 2 * kSzegely
                         - (m_zoom == ZoomMod::OldalSzelesseg ? verticalScrollBar()->sizeHint().width() : 0);
        const int mag = ter.height() - 2 * kSzegely;
        // Pixels over inches: a page 210 mm wide is about 8.27 inches, so 800 free pixels give
        // 96.8 dpi, rounded down to 96 to stay inside the space.
        double dpi = szel / (mm.width() / 25.4);
        if (m_zoom == ZoomMod::EgeszOldal)
            dpi = std::min(dpi, mag / (mm.height() / 25.4));
        return std::max(1, static_cast<int>(std::floor(dpi)));
    }
    // On a 96 dpi screen 150 % gives 144 dpi.
    return std::max(1, static_cast<int>(std::lround(kepernyo * m_szazalek / 100.0)));
}

int TRiportNezo::ZoomSzazalek() const
{
    if (m_zoom == ZoomMod::Szazalek || m_zoom == ZoomMod::Szazalek100)
        return m_szazalek;
    return std::max(1, static_cast<int>(std::lround(Felbontas() * 100.0 / std::max(1, logicalDpiX()))));
}

QSize TRiportNezo::OldalMeret() const
{
    const QSizeF mm = OldalMm(m_modell, m_oldal);
    const double px = Felbontas() / 25.4;
    return QSize(std::max(1, static_cast<int>(std::lround(mm.width() * px))),
                 std::max(1, static_cast<int>(std::lround(mm.height() * px))));
}

QRect TRiportNezo::OldalHelye() const
{
    const QSize meret = OldalMeret();
    const QSize nezet = viewport()->size();
    // Centred while it is smaller than the view, else moved by the scroll bars.
    const int x = meret.width() + 2 * kSzegely <= nezet.width() ? (nezet.width() - meret.width()) / 2
                                                                : kSzegely - horizontalScrollBar()->value();
    const int y = meret.height() + 2 * kSzegely <= nezet.height() ? (nezet.height() - meret.height()) / 2
                                                                  : kSzegely - verticalScrollBar()->value();
    return QRect(QPoint(x, y), meret);
}

void TRiportNezo::GorgetoBeallitas()
{
    const QSize meret = OldalMeret() + QSize(2 * kSzegely, 2 * kSzegely);
    const QSize nezet = viewport()->size();
    // The range is what sticks out of the view, desk included: a page 794 pixels wide takes 818
    // with both margins and scrolls from 0 to 218 in a 600 pixel view.
    horizontalScrollBar()->setRange(0, std::max(0, meret.width() - nezet.width()));
    horizontalScrollBar()->setPageStep(nezet.width());
    verticalScrollBar()->setRange(0, std::max(0, meret.height() - nezet.height()));
    verticalScrollBar()->setPageStep(nezet.height());
}

QImage TRiportNezo::LatottOldal() const
{
    if (OldalakSzama() == 0)
        return {};
    return OldalKep(m_modell, m_oldal, Felbontas());
}

void TRiportNezo::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    p.fillRect(e->rect(), kAsztal);
    if (OldalakSzama() == 0)
        return;
    const QRect oldal = OldalHelye();
    p.fillRect(oldal.translated(3, 3), QColor(0x50, 0x50, 0x50));
    // Only the part of the page in view is painted: a page at 500 % would be a picture of
    // some hundred megabytes.
    const QRect lathato = oldal.intersected(e->rect());
    if (lathato.isEmpty())
        return;
    const int dpi = Felbontas();
    QImage kep(lathato.size(), QImage::Format_RGB32);
    kep.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    kep.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    kep.fill(Qt::white);
    {
        // The inner scope ends this painter before kep is drawn on the viewport.
        QPainter k(&kep);
        k.setRenderHint(QPainter::Antialiasing);
        k.setRenderHint(QPainter::TextAntialiasing);
        k.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture begins at the visible part's corner, so a page whose top lies 300 pixels
        // above it is painted from -300.
        k.translate(oldal.topLeft() - lathato.topLeft());
        FestesiBeallitas b;
        b.KepFelbontas = dpi;
        OldalFestes(k, m_modell.Oldalak[m_oldal], b);
    }
    p.drawImage(lathato.topLeft(), kep);
}

void TRiportNezo::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    GorgetoBeallitas();
}

void TRiportNezo::wheelEvent(QWheelEvent* e)
{
    Kerek(e);
}

void TRiportNezo::Kerek(QWheelEvent* e)
{
    const int lepes = e->angleDelta().y();
    // A purely sideways turn is left to the parent widget.
    if (lepes == 0) {
        e->ignore();
        return;
    }
    e->accept();
    if (e->modifiers() & Qt::ControlModifier) {
        emit ZoomKeres(lepes > 0 ? 1 : -1);
        return;
    }
    QScrollBar* s = verticalScrollBar();
    s->setValue(s->value() + (lepes > 0 ? -kGorgetesLepes : kGorgetesLepes));
}

void TRiportNezo::scrollContentsBy(int, int)
{
    // OldalHelye reads the scroll bars at each paint, so a repaint takes the place of shifting the
    // contents.
    viewport()->update();
}
