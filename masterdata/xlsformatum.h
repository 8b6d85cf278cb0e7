#pragma once
// The number formats of the first worksheet's cells of an .xls workbook. FreeXL gives a cell's
// value but not how it shows, so this reads the compound file's Workbook stream itself: the
// FORMAT and XF records of the workbook and the cell records of the first worksheet. A file
// that is damaged anywhere simply gives no format for the cells it cannot reach.
#include <QByteArray>
#include <QHash>
#include <QString>

class TXlsFormatumok {
public:
    // Never throws: an unreadable file knows no format.
    static TXlsFormatumok Fajlbol(const QString& fajlnev);
    static TXlsFormatumok Adatbol(const QByteArray& fajl);

    // The number format of the cell at the zero-based row and column ("General", "0.00%" ...);
    // empty when none is known.
    QString Formatum(int sor, int oszlop) const;
    bool Ures() const { return m_cellak.isEmpty(); }

private:
    QHash<quint32, QString> m_cellak; // row << 8 | column
};

// The text of a built-in number format id; empty for an id that has none of its own.
QString XlsBeepitettFormatum(int id);

// Whether the format shows its number as a percentage: a "%" outside quoted text and escapes,
// which multiplies the shown number by 100.
bool XlsSzazalekFormatum(const QString& formatum);
