#pragma once
// Painting the page model: onto any painter (its device's resolution decides the scale), into
// preview images, into a PDF file, and onto a printer through a print-job sink.
#include <QImage>
#include <QList>
#include <QPageLayout>

#include "core/report/riportoldal.h"

class QPagedPaintDevice;
class QPainter;

struct FestesiBeallitas {
    bool RichTextKepkent = false; // rich texts as pictures of this resolution
    int KepFelbontas = 150;
};

// Paints the page with the paper's top-left corner at the painter's origin.
void OldalFestes(QPainter& p, const RiportOldal& oldal, const FestesiBeallitas& b = {});

// The page as a white picture at the resolution (96 dpi is the paper's size on a usual screen).
QImage OldalKep(const OldalModell& modell, int oldalIndex, int dpi);
QList<QImage> OldalKepek(const OldalModell& modell, int dpi);

// Paints every page of the model onto the device, a new page before each but the first.
void OldalakFestese(QPainter& p, QPagedPaintDevice& eszkoz, const OldalModell& modell, const FestesiBeallitas& b);

// The paper of the page set-up, without margins (the layout places everything itself).
QPageLayout RiportPapir(const OldalBeallitas& oldal);

// The PDF export options (font embedding, resolution, rich text as picture).
struct PdfBeallitasok {
    bool BetuBeagyazas = true; // Qt's writer embeds the fonts in any case
    int Felbontas = 108;       // pixels per inch
    bool RichTextKepkent = true;
};

// Writes the pages into the PDF file, replacing it only when the whole file is written.
// Throws RiportHiba when the file cannot be written.
void PdfIras(const OldalModell& modell, const QString& fajlNev, const PdfBeallitasok& b);

// Where a print job goes: the printer, or a recorder in tests. Throws RiportHiba on failure.
class NyomtatasiCel {
public:
    virtual ~NyomtatasiCel() = default;
    virtual void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& beallitasok) = 0;
};
