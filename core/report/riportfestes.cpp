/*
 * Draws a laid-out page model, whose positions are in millimetres, onto a Qt painter in device
 * pixels. OldalFestes takes the scale from the painter's device and hands the page's elements in
 * list order to the painting helper for their kind, so later ones cover earlier ones. The other
 * entry points only prepare a device: OldalKep an image, PdfIras a PDF writer that OldalakFestese
 * pages through. The device's resolution must therefore be set before painting starts, because the
 * millimetre scale, the pen widths and the text metrics depend on it.
 */
#include "core/report/riportfestes.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// Two factors, because a device may report different horizontal and vertical resolutions.
struct Leptek {
    double x; // device pixels per mm
    double y;
};

// An inch is 25.4 mm, so a device of 108 dpi gives about 4.25 pixels per mm.
Leptek Lepteke(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    return {d->logicalDpiX() / 25.4, d->logicalDpiY() / 25.4};
}

QRectF Eszkozre(const QRectF& mm, Leptek k)
{
    return QRectF(mm.left() * k.x, mm.top() * k.y, mm.width() * k.x, mm.height() * k.y);
}

// A point is 1/72 inch, so the factors reduce to pont / 72 * dpi: 2 points at 108 dpi are 3
// pixels. The vertical scale serves for both directions.
double PontPixel(double pont, Leptek k)
{
    return pont / 72.0 * 25.4 * k.y;
}

Qt::PenStyle QtToll(TollStilus t)
{
    switch (t) {
    case TollStilus::Folytonos: return Qt::SolidLine;
    case TollStilus::Szaggatott: return Qt::DashLine;
    case TollStilus::Pontozott: return Qt::DotLine;
    case TollStilus::Atlatszo: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPen Toll(const OldalElem& e, Leptek k)
{
    // At least one pixel wide, so thin rules don't fade at low resolution: 0.25 point at 108 dpi
    // would be 0.375 pixel and becomes 1.
    QPen pen(e.TollSzin, std::max(PontPixel(e.TollVastagsag, k), 1.0), QtToll(e.Toll));
    // Flat caps end the stroke exactly at the rectangle's edge; the default square cap would stick
    // out by half a pen width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Draws lines that are already broken in Sorok; nothing is wrapped or clipped here, so a line that
// is too wide runs out of its rectangle.
void SzovegFestes(QPainter& p, const OldalElem& e, Leptek k)
{
    if (e.Sorok.isEmpty())
        return;
    const QFont font = RiportQFont(e.Betu);
    p.setFont(font);
    p.setPen(e.Szin);
    // Measured for the target device, so that right and centre alignment match the width the text
    // really takes there.
    const QFontMetricsF fm(font, p.device());
    const QRectF hely = Eszkozre(e.Hely, k);
    for (int i = 0; i < e.Sorok.size(); ++i) {
        const QString& sor = e.Sorok.at(i);
        // An empty line draws nothing but keeps its place, since the baseline is computed from i.
        if (sor.isEmpty())
            continue;
        // The sum is in mm and scaled once: top 10, SzovegY 4, line height 5 and no Emelkedes put
        // the third line (i = 2) at 24 mm. A positive Emelkedes moves the text down.
        const double alapvonal = (e.Hely.top() + e.SzovegY + i * e.SorMagassag + e.Emelkedes) * k.y;
        double x = hely.left();
        if (e.Igazitas & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double szel = fm.horizontalAdvance(sor);
            // For a 40 pixel text in a 100 pixel box, right alignment starts at 60 and centring at
            // 30. Right wins if both flags are set, and other alignments stay at the left edge.
            x = (e.Igazitas & Qt::AlignRight) ? hely.right() - szel : hely.left() + (hely.width() - szel) / 2;
        }
        p.drawText(QPointF(x, alapvonal), sor);
    }
}

void VonalFestes(QPainter& p, const OldalElem& e, Leptek k)
{
    if (e.Toll == TollStilus::Atlatszo)
        return;
    const QRectF r = Eszkozre(e.Hely, k);
    const QPen pen = Toll(e, k);
    const double w = pen.widthF();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A double rule: a second line inside the rectangle, one pen width apart.
    const int vonalak = e.Fajta == VonalFajta::Dupla ? 2 : 1;
    for (int i = 0; i < vonalak; ++i) {
        // Distance of the stroke's centre from the edge, which keeps the stroke inside. With w = 3
        // the centres are at 1.5 and 7.5, so the strokes cover 0-3 and 6-9 with a gap of 3.
        const double d = w / 2 + i * 2 * w;
        switch (e.Pozicio) {
        case VonalPozicio::Felso: p.drawLine(QPointF(r.left(), r.top() + d), QPointF(r.right(), r.top() + d)); break;
        case VonalPozicio::Also:
            p.drawLine(QPointF(r.left(), r.bottom() - d), QPointF(r.right(), r.bottom() - d));
            break;
        case VonalPozicio::Bal: p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d, r.bottom())); break;
        case VonalPozicio::Jobb: p.drawLine(QPointF(r.right() - d, r.top()), QPointF(r.right() - d, r.bottom())); break;
        }
    }
}

void KeretFestes(QPainter& p, const OldalElem& e, Leptek k)
{
    const QRectF r = Eszkozre(e.Hely, k);
    // The fill goes first and covers the whole rectangle, so the outline lies on top of it. A
    // transparent pen still leaves the fill.
    if (e.Kitoltes.isValid() && e.Kitoltes.alpha() > 0)
        p.fillRect(r, e.Kitoltes);
    if (e.Toll == TollStilus::Atlatszo)
        return;
    const QPen pen = Toll(e, k);
    const double w = pen.widthF();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path is moved in by half the width to keep the outline
    // within the element.
    p.drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
}

void KepFestes(QPainter& p, const OldalElem& e, Leptek k)
{
    if (e.Kep.isNull())
        return;
    const QRectF r = Eszkozre(e.Hely, k);
    QRectF cel = r;
    if (e.KepMod == KepIgazitas::Eredeti) {
        // The picture's own size from its resolution (96 dpi when it has none).
        const double dpmX = e.Kep.dotsPerMeterX() > 0 ? e.Kep.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = e.Kep.dotsPerMeterY() > 0 ? e.Kep.dotsPerMeterY() : 96 / 0.0254;
        // Pixels / dots per metre * 1000 is the size in mm: 96 pixels at 96 dpi give 25.4 mm on
        // any device. The clip below cuts off what exceeds the element.
        cel = QRectF(r.topLeft(), QSizeF(e.Kep.width() / dpmX * 1000 * k.x, e.Kep.height() / dpmY * 1000 * k.y));
        p.save();
        p.setClipRect(r);
        p.drawImage(cel, e.Kep);
        p.restore();
        return;
    }
    // Fits the whole picture in and centres it: 200x100 in a 100x100 box becomes 100x50, 25 below
    // the top. A mode handled by neither branch stretches it to the rectangle.
    if (e.KepMod == KepIgazitas::Illesztes) {
        QSizeF s = QSizeF(e.Kep.size()).scaled(r.size(), Qt::KeepAspectRatio);
        cel = QRectF(QPointF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2), s);
    }
    p.drawImage(cel, e.Kep);
}

// Either renders the text into a transparent image and draws that, or lays it out directly on the
// painter's device. Both cut off what doesn't fit the element.
void RichTextFestes(QPainter& p, const OldalElem& e, Leptek k, const FestesiBeallitas& b)
{
    const QRectF r = Eszkozre(e.Hely, k);
    QTextDocument doc;
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, e.Szin);
    if (b.RichTextKepkent) {
        const double kepPerMm = b.KepFelbontas / 25.4;
        // At least one pixel each way, as an image of size 0 would be null and could not be
        // painted on.
        QImage kep(std::max(1, qRound(e.Hely.width() * kepPerMm)), std::max(1, qRound(e.Hely.height() * kepPerMm)),
                   QImage::Format_ARGB32_Premultiplied);
        kep.setDotsPerMeterX(qRound(b.KepFelbontas / 0.0254));
        kep.setDotsPerMeterY(qRound(b.KepFelbontas / 0.0254));
        kep.fill(Qt::transparent);
        // Set before the document is filled and given its width, so that fonts are measured at the
        // image's resolution, not the screen's.
        doc.documentLayout()->setPaintDevice(&kep);
        RichTextDokumentum(doc, e.RichSzoveg, e.SimaSzoveg, e.Betu, e.BetuEgeszSzovegre);
        doc.setTextWidth(kep.width());
        {
            // The block ends this painter before the finished image is drawn onto the page.
            QPainter kp(&kep);
            kp.setRenderHint(QPainter::Antialiasing);
            kp.setRenderHint(QPainter::TextAntialiasing);
            ctx.clip = QRectF(0, 0, kep.width(), kep.height());
            doc.documentLayout()->draw(&kp, ctx);
        }
        p.drawImage(r, kep);
        return;
    }
    doc.documentLayout()->setPaintDevice(p.device());
    RichTextDokumentum(doc, e.RichSzoveg, e.SimaSzoveg, e.Betu, e.BetuEgeszSzovegre);
    doc.setTextWidth(r.width());
    p.save();
    // The document draws from its own origin, so the origin moves to the element's corner and the
    // clip is given in those shifted coordinates.
    p.translate(r.topLeft());
    ctx.clip = QRectF(0, 0, r.width(), r.height());
    p.setClipRect(ctx.clip);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

QPageSize::PageSizeId PapirAzonosito(PapirMeret m)
{
    switch (m) {
    case PapirMeret::A4: return QPageSize::A4;
    case PapirMeret::A5: return QPageSize::A5;
    case PapirMeret::Letter: return QPageSize::Letter;
    // Only a marker: RiportPapir builds the real size from EgyediMeret.
    case PapirMeret::Egyedi: return QPageSize::Custom;
    }
    return QPageSize::A4;
}

} // namespace

void OldalakFestese(QPainter& p, QPagedPaintDevice& eszkoz, const OldalModell& modell, const FestesiBeallitas& b)
{
    for (size_t i = 0; i < modell.Oldalak.size(); ++i) {
        if (i > 0)
            eszkoz.newPage();
        OldalFestes(p, modell.Oldalak[i], b);
    }
}

void OldalFestes(QPainter& p, const RiportOldal& oldal, const FestesiBeallitas& b)
{
    const Leptek k = Lepteke(p);
    // Restored at the end, so the hints, pens and fonts set for one page don't leak to the caller
    // or the next page.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const OldalElem& e : oldal.Elemek) {
        switch (e.Tipus) {
        case ElemTipus::Szoveg:
        case ElemTipus::Mezo:
        case ElemTipus::Rendszer:
        case ElemTipus::Osszeg: SzovegFestes(p, e, k); break;
        case ElemTipus::Vonal: VonalFestes(p, e, k); break;
        case ElemTipus::Keret: KeretFestes(p, e, k); break;
        case ElemTipus::Kep: KepFestes(p, e, k); break;
        case ElemTipus::RichText: RichTextFestes(p, e, k, b); break;
        }
    }
    p.restore();
}

QImage OldalKep(const OldalModell& modell, int oldalIndex, int dpi)
{
    // A bad index or resolution gives a null image, so callers must test for it.
    if (oldalIndex < 0 || oldalIndex >= static_cast<int>(modell.Oldalak.size()) || dpi <= 0)
        return {};
    const RiportOldal& o = modell.Oldalak[oldalIndex];
    const double pxPerMm = dpi / 25.4;
    // A4 at 96 dpi becomes 794 x 1123 pixels.
    QImage kep(std::max(1, qRound(o.Meret.width() * pxPerMm)), std::max(1, qRound(o.Meret.height() * pxPerMm)),
               QImage::Format_RGB32);
    // OldalFestes reads its scale from these values, so they must be set before painting or the
    // content would not match the image's size.
    kep.setDotsPerMeterX(qRound(dpi / 0.0254));
    kep.setDotsPerMeterY(qRound(dpi / 0.0254));
    kep.fill(Qt::white);
    QPainter p(&kep);
    FestesiBeallitas b;
    b.KepFelbontas = dpi;
    OldalFestes(p, o, b);
    return kep;
}

QList<QImage> OldalKepek(const OldalModell& modell, int dpi)
{
    QList<QImage> kepek;
    for (int i = 0; i < static_cast<int>(modell.Oldalak.size()); ++i)
        kepek << OldalKep(modell, i, dpi);
    return kepek;
}

QPageLayout RiportPapir(const OldalBeallitas& oldal)
{
    const QPageSize::PageSizeId id = PapirAzonosito(oldal.Papir);
    const QPageSize meret = id == QPageSize::Custom
                                ? QPageSize(oldal.EgyediMeret, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                                : QPageSize(id);
    return QPageLayout(meret, oldal.Fekvo ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void PdfIras(const OldalModell& modell, const QString& fajlNev, const PdfBeallitasok& b)
{
    const QString hiba = QStringLiteral("A PDF fájl nem írható: %1").arg(fajlNev);
    if (fajlNev.isEmpty() || QFileInfo(fajlNev).isDir())
        throw RiportHiba(hiba);
    // Writes to a temporary file that takes the target's place at commit(), so a failure before
    // that leaves an existing file untouched.
    QSaveFile fajl(fajlNev);
    if (!fajl.open(QIODevice::WriteOnly))
        throw RiportHiba(hiba);
    {
        // Qt's PDF writer embeds the subsets of the fonts it uses, so the text stays searchable.
        QPdfWriter iro(&fajl);
        // Resolution and page layout must be set before begin(), which starts the first page with
        // them.
        iro.setResolution(b.Felbontas > 0 ? b.Felbontas : 108);
        iro.setTitle(modell.DokumentumNev);
        iro.setCreator(QStringLiteral("Zododo"));
        iro.setPageLayout(RiportPapir(modell.Oldal));
        QPainter p;
        if (!p.begin(&iro)) {
            fajl.cancelWriting();
            throw RiportHiba(hiba);
        }
        FestesiBeallitas fb;
        fb.RichTextKepkent = b.RichTextKepkent;
        fb.KepFelbontas = iro.resolution();
        OldalakFestese(p, iro, modell, fb);
        // end() finishes the document, so late write errors show up here. The block then destroys
        // the writer before the file is committed.
        if (!p.end()) {
            fajl.cancelWriting();
            throw RiportHiba(hiba);
        }
    }
    if (!fajl.commit())
        throw RiportHiba(hiba);
}
