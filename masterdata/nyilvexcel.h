#pragma once
// The registers' export to an .xls sheet: the listed rows in their current order, one column
// per exported field, the titles bold in the first row, hidden rows filled with the hidden-row
// colour (core/xlsiro.h writes the file).
#include <QList>
#include <QString>

#include "core/nyilvmodell.h"
#include "core/xlsiro.h"

enum class TExcelNyilvantartas { Partner, Termek };

// A column of the grid, in the grid's order, and whether the grid shows it.
struct TExcelRacsOszlop {
    int Oszlop = 0; // column of the model
    bool Lathato = true;
};

struct TExcelExportAdatok {
    TExcelNyilvantartas Nyilvantartas = TExcelNyilvantartas::Partner;
    bool MegjegyzesekIs = false;
    QList<TExcelRacsOszlop> Oszlopok; // empty: the model's columns, shown when they have a width
    quint32 ToroltSzin = 0;           // the hidden-row colour as a TColor (0x00BBGGRR)
};

// The model's columns that go into the sheet, in the grid's order: the shown ones, TOROLT,
// the notes with MegjegyzesekIs, and the partners' postal fields (POS...).
QList<int> ExcelExportOszlopok(const TNyilvModell& m, const TExcelExportAdatok& a);
// The price columns' number format: the display format with the currency's name, at its
// first place, as "[$name]".
QString ExcelPenzFormatum(int tizedes, const QString& penzNev);
// The workbook of the listed rows. Throws AdatbazisHiba when a row cannot be read.
TXlsMunkafuzet ExcelMunkafuzet(const TNyilvModell& m, const TExcelExportAdatok& a);
// Builds and saves the workbook; a failure is told with the register's warning. True when
// the file was written.
bool XLSKeszit(const TNyilvModell& m, const TExcelExportAdatok& a, const QString& fajlNev);
// The folder kept for the next export: the chosen file's folder with its closing separator.
QString XlsMappa(const QString& fajlNev);
// The kept folder ("XLS path"), and the message texts.
QString XlsMappaBeallitas();
void SetXlsMappaBeallitas(const QString& mappa);
QString XlsMentesHibaUzenet();
QString XlsKeszitesHibaUzenet();
QString XlsMegnyitasKerdes();
