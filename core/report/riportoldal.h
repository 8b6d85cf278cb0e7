#pragma once
// The page model: a report laid out on pages, with every element at its final place (mm from
// the paper's top-left corner) and every text resolved into its printed lines. Printing, PDF
// and preview paint this model; tests compare its text dump with expected files.
#include <QDateTime>
#include <QFont>
#include <QStringList>
#include <vector>

#include "core/report/riport.h"

struct OldalElem {
    ElemTipus Tipus = ElemTipus::Szoveg;
    QString Nev;
    QRectF Hely; // mm on the page

    // Texts: the lines as printed, each one line high, from SzovegY below the top of Hely.
    QStringList Sorok;
    double SorMagassag = 0; // mm
    double Emelkedes = 0;   // ascent, mm
    double SzovegY = 0;     // vertical alignment offset, mm
    RiportBetu Betu;
    QColor Szin = Qt::black;
    Qt::Alignment Igazitas = Qt::AlignLeft | Qt::AlignTop;

    // Lines and boxes
    VonalPozicio Pozicio = VonalPozicio::Felso;
    TollStilus Toll = TollStilus::Folytonos;
    VonalFajta Fajta = VonalFajta::Egyszeres;
    double TollVastagsag = 0.75;
    QColor TollSzin = Qt::black;
    QColor Kitoltes;

    QImage Kep;
    KepIgazitas KepMod = KepIgazitas::Illesztes;

    // Rich text: the HTML or plain text, laid out again at painting.
    QString RichSzoveg;
    bool SimaSzoveg = false;
    bool BetuEgeszSzovegre = false;

    // System values that need the page count are finished after the last page.
    bool OldalszamFuggo = false;
    RendszerErtek Rendszer = RendszerErtek::OldalSzam;
    RiportFormazo Formazo;
};

struct RiportOldal {
    int Szam = 0; // 1-based
    QSizeF Meret; // mm
    std::vector<OldalElem> Elemek;
};

struct OldalModell {
    QString DokumentumNev;
    OldalBeallitas Oldal;
    std::vector<RiportOldal> Oldalak;
};

// Lays the report out on pages: page header and footer on each page, the title on the first,
// group headers and footers at the breaks, the detail band per row, the summary at the end.
// Bands that do not fit go to the next page; a growing band without keep-together is split
// between its text lines. The print date is the given moment.
OldalModell RiportElrendezes(const Riport& riport, const QDateTime& nyomtatasIdeje);
OldalModell RiportElrendezes(const Riport& riport);

// One line per element: page, kind, position and size in mm, text (line breaks as "\n").
// Kinds: T text, L line, B box, I image, R rich text.
QString OldalModellSzoveg(const OldalModell& modell);

// The text of a system value on the given page.
QString RendszerErtekSzoveg(RendszerErtek ertek, int oldal, int oldalakSzama, const QDateTime& ido);

// The height the layout gives an element of static text or rich text: a growing one as high
// as its wrapped text, any other its own height. Lets a definition stack its elements itself.
double ElemMagassag(const Elem& e);
// The height of one printed line of the font, mm.
double SorMagassag(const RiportBetu& betu);
// The width of one line of text in the font, mm.
double SzovegSzelesseg(const RiportBetu& betu, const QString& szoveg);

// Text measuring shared by the layout and the painters: a font at a fixed fine resolution, so
// the layout does not depend on the screen.
QFont RiportQFont(const RiportBetu& betu);

class QTextDocument;
// Fills a document with a rich-text element's content: HTML or plain text, the element's font
// as the default (or over the whole text), no document margin.
void RichTextDokumentum(QTextDocument& doc, const QString& szoveg, bool sima, const RiportBetu& betu,
                        bool betuEgeszSzovegre);

// A stored note (RTF, or plain text) as a growing rich text of the band at (x, y), szel wide,
// its height that of its text.
Elem& TaroltJegyzet(Sav& s, const QString& nev, double x, double y, double szel, const QString& tarolt,
                    const RiportBetu& b);
