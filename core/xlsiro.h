#pragma once
// A small .xls (BIFF8) writer: one workbook with one sheet of text, number, blank and sum
// cells, each cell with a style (bold, number format, horizontal alignment, solid fill), and
// the column widths. Texts are written as unicode strings, so Hungarian letters survive. The
// file is an OLE2 compound file holding the "Workbook" stream.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <utility>
#include <vector>

enum class XlsIgazitas { Altalanos, Balra, Kozepre, Jobbra };

struct TXlsStilus {
    bool Felkover = false;
    QString Formatum = {}; // Excel number format; empty: General
    XlsIgazitas Igazitas = XlsIgazitas::Altalanos;
    int Kitoltes = -1; // solid fill 0xRRGGBB; -1: none
    friend bool operator==(const TXlsStilus&, const TXlsStilus&) = default;
};

class TXlsMunkafuzet {
public:
    explicit TXlsMunkafuzet(const QString& lapNev);

    // Cells by zero-based row and column (at most 65536 rows and 256 columns; beyond them
    // the cell is refused with false).
    bool Szoveg(int sor, int oszlop, const QString& szoveg, const TXlsStilus& stilus = {});
    bool Szam(int sor, int oszlop, double ertek, const TXlsStilus& stilus = {});
    // A date as Excel's day number (the 1900 date system); the style gives its display format.
    bool Datum(int sor, int oszlop, QDate datum, const TXlsStilus& stilus);
    // An empty cell that still shows its style (the fill of a hidden row).
    bool Ures(int sor, int oszlop, const TXlsStilus& stilus);
    // SUM of the column's rows elsoSor..utolsoSor; its value, counted from the number cells
    // of that range, is stored with the formula for readers that do not calculate.
    bool Osszeg(int sor, int oszlop, int elsoSor, int utolsoSor, const TXlsStilus& stilus = {});

    // The style of the column's empty cells and its width in characters.
    void OszlopStilus(int oszlop, const TXlsStilus& stilus);
    void OszlopSzelesseg(int oszlop, double karakter);
    // Sets every used column's width to its longest shown text.
    void SzelessegIllesztes();

    // Excel's day number of a date (1900 system, with its phantom 29 February 1900).
    static double DatumSorszam(QDate datum);

    // The Workbook stream, and the whole file.
    QByteArray MunkafuzetFolyam() const;
    QByteArray Fajl() const;
    // Writes the file; false when it cannot be written whole.
    bool Mentes(const QString& fajlNev) const;

private:
    enum class Fajta { Szoveg, Szam, Ures, Osszeg };
    struct Cella {
        Fajta Tipus = Fajta::Ures;
        QString Szoveg;
        double Szam = 0;
        int Stilus = 0; // index into m_stilusok
        int ElsoSor = 0, UtolsoSor = 0;
    };
    struct Oszlop {
        int Stilus = -1;
        double Szelesseg = -1;
    };
    bool Cellaba(int sor, int oszlop, Cella c, const TXlsStilus& stilus);
    int StilusIndex(const TXlsStilus& s);
    double OsszegErtek(const Cella& c, int oszlop) const;

    QString m_lapNev;
    std::map<std::pair<int, int>, Cella> m_cellak; // (row, column), in BIFF's order
    std::map<int, Oszlop> m_oszlopok;
    QList<TXlsStilus> m_stilusok;
};
