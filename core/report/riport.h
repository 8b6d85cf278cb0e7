#pragma once
// The definition of a printed report: page set-up, printer choices, bands and their elements.
// Every position and size is in millimetres; a band's elements are placed from the band's
// top-left corner, which stands on the left margin. Fonts are in points, pen widths too.
#include <QColor>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class RiportAdatforras;
struct OldalModell;

// A failure of printing or exporting, with the text to show the user.
class RiportHiba : public std::runtime_error {
public:
    explicit RiportHiba(const QString& szoveg);
    QString Szoveg() const { return m_szoveg; }

private:
    QString m_szoveg;
};

// The text of a value as the report prints it.
using RiportFormazo = std::function<QString(const QVariant& ertek)>;
// A value computed from the current row of the data (the row is -1 when there is none).
using RiportSzamitas = std::function<QVariant(const RiportAdatforras* adat, int sor)>;

enum class PapirMeret { A4, A5, Letter, Egyedi };
enum class DuplexMod { Nincs, Vizszintes, Fuggoleges };

struct Margok {
    double Felso = 8;
    double Also = 8;
    double Bal = 7;
    double Jobb = 7;
};

struct OldalBeallitas {
    PapirMeret Papir = PapirMeret::A4;
    QSizeF EgyediMeret{210, 297}; // portrait width and height of a custom paper
    bool Fekvo = false;           // landscape
    Margok Margo;

    // The paper's width and height as it lies (landscape swaps them).
    QSizeF Meret() const;
};

struct NyomtatoBeallitasok {
    QString NyomtatoNev = QStringLiteral("Default"); // "Default": the system's default printer
    QString Talca = QStringLiteral("Default");       // paper source
    DuplexMod Duplex = DuplexMod::Nincs;
    bool Szetvalogatas = true; // collation
    int Peldanyszam = 1;
};

struct RiportBetu {
    QString Csalad = QStringLiteral("Arial");
    double Meret = 10; // points
    bool Felkover = false;
    bool Dolt = false;
    bool Alahuzott = false;
};

enum class ElemTipus {
    Szoveg,   // static text
    Mezo,     // value of the current data row (or of a computation)
    Rendszer, // page number, page count, print date
    Osszeg,   // sum of a field over the rows printed so far in the band's scope
    Vonal,
    Keret, // box with border and fill
    Kep,
    RichText, // HTML (or plain text) laid out by QTextDocument
};

enum class RendszerErtek {
    OldalSzam,       // "1"
    OldalakSzama,    // "3"
    OldalLeiras,     // "Oldal: 1/3"
    NyomtatasDatuma, // "2024.05.06."
    NyomtatasIdeje,  // "2024.05.06. 14:30"
};

enum class VonalPozicio { Felso, Also, Bal, Jobb };
enum class TollStilus { Folytonos, Szaggatott, Pontozott, Atlatszo };
enum class VonalFajta { Egyszeres, Dupla };
enum class KepIgazitas { Eredeti, Illesztes, Nyujtas }; // original size, fit keeping aspect, stretch

struct Elem {
    ElemTipus Tipus = ElemTipus::Szoveg;
    QString Nev;
    QRectF Hely; // mm within the band
    bool Lathato = true;

    // Texts
    QString Szoveg;                                 // static text; the HTML or plain text of a rich text
    QString Mezo;                                   // field name (case-insensitive)
    std::shared_ptr<const RiportAdatforras> Forras; // own source: its first row is read
    RiportSzamitas Szamitas;                        // a computed value instead of a field
    RiportFormazo Formazo;                          // the printed text of the value
    RendszerErtek Rendszer = RendszerErtek::OldalSzam;
    RiportBetu Betu;
    QColor Szin = Qt::black;
    Qt::Alignment Igazitas = Qt::AlignLeft | Qt::AlignTop;
    bool Tordeles = false;          // word-wrap
    bool Nyujthato = false;         // grows with its wrapped text
    QString EltolasElemhez;         // moves down as far as the named element of the band grows
    bool SavhozNyujt = false;       // keeps its distance to the bottom of a growing band
    bool Futo = false;              // sum: running total, never reset
    bool SimaSzoveg = false;        // rich text: Szoveg is plain text, not HTML
    bool BetuEgeszSzovegre = false; // rich text: Betu is applied to the whole text

    // Lines and boxes
    VonalPozicio Pozicio = VonalPozicio::Felso;
    TollStilus Toll = TollStilus::Folytonos;
    VonalFajta Fajta = VonalFajta::Egyszeres;
    double TollVastagsag = 0.75; // points
    QColor TollSzin = Qt::black;
    QColor Kitoltes; // box fill; invalid: none

    // Images
    QImage Kep;
    KepIgazitas KepMod = KepIgazitas::Illesztes;

    // Small setters for building definitions in a row of calls.
    Elem& Font(const QString& csalad, double meret, bool felkover = false, bool dolt = false);
    Elem& Igazit(Qt::Alignment a);
    Elem& Tordel(bool nyujthato = true);
    Elem& Formaz(RiportFormazo f);
    Elem& Neve(const QString& nev);
    Elem& Tolla(TollStilus t, double vastagsag = 0.75, VonalFajta fajta = VonalFajta::Egyszeres);
};

// Where a band is about to be laid out: its data row, the page it lands on and what stands
// there already. A band's preparation reads it to adjust a copy of the band.
struct SavHelyzet {
    int Sor = -1;                // the data row; -1 when there is none
    int Oldal = 1;               // 1-based
    bool ElsoAzOldalon = true;   // no band of this one stands on the page yet
    int OsszesitoKezdoOldal = 0; // the page on which the summary began; 0 while it has not
};

enum class SavTipus {
    Cim, // once, at the top of the first page (under the page header)
    OldalFejlec,
    CsoportFejlec,
    Reszletek, // once per data row
    CsoportLablec,
    Osszesito,   // once, after the last row
    OldalLablec, // at the bottom of every page
};

struct Sav {
    SavTipus Tipus = SavTipus::Reszletek;
    int Csoport = -1; // group bands: index into Riport::Csoportok
    double Magassag = 5;
    bool Nyujthato = false;    // grows with its growing elements
    bool EgybenTartas = false; // never split over two pages
    bool Lathato = true;
    bool ElsoOldalon = true;  // page header and footer on the first page too
    std::vector<Elem> Elemek; // painted in this order: a filled box before its text
    // Adjusts a copy of the band for the row and page it lands on (elements, height), before
    // it is laid out; called again when the band moves on to a new page.
    std::function<void(Sav& sav, const SavHelyzet& helyzet)> Elokeszites;

    Elem& Szoveg(const QRectF& hely, const QString& szoveg);
    Elem& Mezo(const QRectF& hely, const QString& mezo, RiportFormazo formazo = {});
    Elem& Szamitott(const QRectF& hely, RiportSzamitas szamitas, RiportFormazo formazo = {});
    Elem& Rendszer(const QRectF& hely, RendszerErtek ertek);
    Elem& Osszeg(const QRectF& hely, const QString& mezo, RiportFormazo formazo = {});
    Elem& Vonal(const QRectF& hely, VonalPozicio pozicio = VonalPozicio::Felso);
    Elem& Keret(const QRectF& hely, QColor kitoltes = QColor());
    Elem& Kep(const QRectF& hely, const QImage& kep, KepIgazitas mod = KepIgazitas::Illesztes);
    Elem& RichText(const QRectF& hely, const QString& html);
};

// A group: a new group starts where the break value changes between two rows.
struct Csoport {
    QString TorespontMezo;                                                   // break on this field's value
    std::function<QString(const RiportAdatforras& adat, int sor)> Torespont; // or on this
    bool UjOldal = false;                                                    // each group starts on a new page

    QString Kulcs(const RiportAdatforras& adat, int sor) const;
};

struct Riport {
    QString DokumentumNev;
    OldalBeallitas Oldal;
    NyomtatoBeallitasok Nyomtato;
    QString EszkozTipus = QStringLiteral("Screen"); // "Screen", "Printer", "PDFFile"
    QMap<QString, QVariant> Parameterek;
    std::vector<Csoport> Csoportok;
    std::vector<Sav> Savok;
    std::shared_ptr<const RiportAdatforras> Adat; // rows of the detail band
    // Finishes the laid-out pages: what depends on a row's place on its page.
    std::function<void(OldalModell& modell)> Utomunka;

    Sav& SavHozzaadas(SavTipus tipus, double magassag, int csoport = -1);
    int CsoportHozzaadas(Csoport csoport);
    // The first element of that name (case-insensitive) in any band; null when none.
    Elem* ElemKeres(const QString& nev);
};

// The default text of a value: exact decimals with ",", dates as "2024.05.06.".
QString RiportErtekSzoveg(const QVariant& ertek);
// Money and quantities in the program's number format with the given decimals ("-1 234,50").
RiportFormazo SzamFormazo(int tizedes);
