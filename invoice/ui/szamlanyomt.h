#pragma once
// The printed invoice: one call prints, previews or writes the PDF of one invoice.
#include <QString>

// id: the invoice; eszkoz: "Screen", "Printer", "PDFFile" or "PDFFile-CashBook"; mod: 0
// print, 1 preview while editing, 2 / 12 confirmation before the save (paper / e-invoice),
// 10 stored e-invoice, 100 sample print of a parked draft; tabla: "zododo" or "#tempszamla";
// mappa: the folder of "PDFFile" (empty: the default folder). The path of a written PDF is in
// Main().UtolsoPDFFajl.
class TZododoNyomtForm {
public:
    bool Nyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa = {});
};

// The same through a container that lives for the call.
bool SzamlaNyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa = {});
