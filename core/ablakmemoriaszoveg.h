#pragma once
// The stored texts of the window and grid memory, kept apart from the windows so that they
// can be read and written without a screen: window sizes ("915x720", "MAX"), the remembered
// positions of this run ("name=left,top|..."), the grid columns ("FIELD&width|...") and the
// spreadsheet column names.
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

// Per-user section of the window sizes and of the grid columns.
inline const QString kAblakMeretSzakasz = QStringLiteral("AblakMeret");
inline const QString kGridParameterSzakasz = QStringLiteral("GridParameter");

// A stored window size as read back.
struct AblakMeretErtek {
    enum class Allapot {
        Nincs,    // nothing stored: the window keeps its designed size
        Maximalt, // "MAX"
        Normal,   // "<w>x<h>": normal state; each readable number is applied
    };
    Allapot allapot = Allapot::Nincs;
    std::optional<int> szelesseg;
    std::optional<int> magassag;
};

// Reads a stored size. A number that is not a positive integer is left out, so the window
// keeps that dimension.
AblakMeretErtek AblakMeretErtelmezese(const QString& ertek);
// The text stored for a window: "MAX" when maximised, else "<width>x<height>".
QString AblakMeretSzovege(bool maximalt, int szelesseg, int magassag);
// The size a window has when nothing is stored: "915x720" for the main window, else none.
QString AblakMeretAlapertek(const QString& ablakNev);

// The remembered positions with the window's entry stored anew at the front; its old entry,
// when there was one, is taken out.
QString AblakPozicioBeirasa(const QString& poziciok, const QString& ablakNev, int bal, int felso);
// The remembered left and top of a window; nothing when it has no entry or the entry does
// not read as two integers.
std::optional<QPoint> AblakPozicioKeresese(const QString& poziciok, const QString& ablakNev);

// Centre arithmetic of the window placement: the start of a window of `sajatMeret` centred
// over a span starting at `masikKezdet` that is `masikMeret` long (half away from zero).
int KozepreIgazitottKezdet(int masikKezdet, int masikMeret, int sajatMeret);
// Half of a length, rounded half away from zero (the centre of the settings window).
int FelMeret(int meret);

// One column of a grid as stored: its field and its width in characters.
struct GridOszlopErtek {
    QString mezo;
    std::optional<int> szelesseg; // nothing when the stored width does not read
};

// The stored text of a grid's visible columns in display order: "ID&6|SZLANEV&40|".
QString GridParameterSzovege(const QList<GridOszlopErtek>& oszlopok);
// The entries of a stored text in order; every entry counts, also one whose field is gone.
QList<GridOszlopErtek> GridParameterErtelmezese(const QString& szoveg);

// Fonts and row height of the grids for a font size (the user's table font size).
struct GridBetuBeallitas {
    QString racsCsalad; // cells
    int racsMeret = 8;
    QString fejlecCsalad; // titles, never bold
    int fejlecMeret = 9;
    int sorSzazalek = 100; // row height in percent of the font's natural row
};
GridBetuBeallitas GridBetuBeallitasMerethez(int betuMeret);

// The next spreadsheet column name: "" → "A", "A" → "B", "Z" → "AA", "AZ" → "BA". Names are
// at most two letters, so "ZZ" and anything that is not one or two letters give "".
QString ExcelOszlopKovetkezo(const QString& oszlop);
// The spreadsheet's horizontal alignment constant: 2 centre (-4108), 1 right (-4152), any
// other left (-4131).
int ExcelIgazitas(int tipus);
