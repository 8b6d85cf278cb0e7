#pragma once
// The first worksheet of an .xls workbook, read once through FreeXL and addressed by cell names
// such as "A12" (column letters "A" to "IV", rows from 1).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

#include "core/decimal.h"

// A workbook that cannot be opened or read at all.
class XlsHiba : public std::runtime_error {
public:
    explicit XlsHiba(const QString& szoveg) : std::runtime_error(szoveg.toStdString()), m_szoveg(szoveg) {}
    QString szoveg() const { return m_szoveg; }

private:
    QString m_szoveg;
};

// One cell's value as the workbook stores it.
struct TXlsCella {
    enum class Fajta { Ures, Egesz, Valos, Szoveg, Datum, DatumIdo, Ido };
    Fajta Tipus = Fajta::Ures;
    QString Ertek;         // integers and reals in "." notation, texts as written, dates ISO
    QString Formatum = {}; // the number format ("0.00%" ...); empty when the file does not tell
};

class TXlsMunkalap {
public:
    // Reads the first worksheet. Throws XlsHiba.
    static TXlsMunkalap Megnyitas(const QString& fajlnev);

    TXlsCella Cella(const QString& cim) const;
    // Whether the cell holds a number that shows as a percentage (0.1 shown as 10%).
    bool SzazalekSzam(const QString& cim) const;

    // The value as text, line breaks as blanks, trimmed; none for an empty cell.
    std::optional<QString> Szoveg(const QString& cim) const;
    // The value as text as it stands (line breaks kept, not trimmed); none for an empty cell.
    std::optional<QString> NyersSzoveg(const QString& cim) const;
    // A number cell, or a text cell that reads as a number ("12,5", "1 000"); none otherwise.
    std::optional<Decimal> Szam(const QString& cim) const;
    // A whole number (also written as text or as a real without fraction); none otherwise.
    std::optional<long long> Egesz(const QString& cim) const;

    int Sorok() const { return m_sorok; }
    int Oszlopok() const { return m_oszlopok; }

private:
    QHash<QString, TXlsCella> m_cellak;
    int m_sorok = 0;
    int m_oszlopok = 0;
};

// "A".."Z", "AA".."IV": the 256 column letters of a worksheet in order.
QStringList XlsOszlopBetuk();
// The 0-based column of letters such as "AB"; -1 when they name no column.
int XlsOszlopIndex(const QString& betuk);

// The step-1 check of an import's file name: the warning to show, or empty when the file can be
// read.
QString XlsFajlEllenorzes(const QString& fajlnev);
inline const QString XlsNincsFajlUzenet = QStringLiteral(
    "Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!");
