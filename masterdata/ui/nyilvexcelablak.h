#pragma once
// The registers' "Excelbe ment": the save dialog on the kept folder, the export of the listed
// rows and the offer to open the file. The dialog and the opening are hooks the tests replace.
#include <QString>
#include <functional>

#include "masterdata/nyilvexcel.h"

class QWidget;
class TNyilvantartasAblak;

struct TExcelFajlKerdes {
    QString Mappa;
    QString JavasoltNev;
    bool FelulirasKerdes = true;
};

// The chosen full file name; empty when cancelled.
using ExcelFajlValaszto = std::function<QString(QWidget* szulo, const TExcelFajlKerdes& k)>;
// Opens the written file; false when the desktop could not.
using ExcelFajlMegnyito = std::function<bool(const QString& fajl)>;
ExcelFajlValaszto SetExcelFajlValaszto(ExcelFajlValaszto v);
ExcelFajlMegnyito SetExcelFajlMegnyito(ExcelFajlMegnyito m);
// The installed chooser and opener, for registers with an export of their own.
QString ExcelFajlValasztas(QWidget* szulo, const TExcelFajlKerdes& k);
bool ExcelFajlMegnyitas(const QString& fajl);

// ExcelExport of a register: nothing without rows or without the right; the notes version
// reads the list again with the notes first and drops them afterwards.
void ExcelExport(TNyilvantartasAblak& nyilv, TExcelNyilvantartas fajta, const QString& jog, bool megjegyzesekIs);
