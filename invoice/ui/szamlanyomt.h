#pragma once
// The printed invoice: one call prints, previews or writes the PDF of one invoice.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/report/riport.h"
#include "invoice/szamlanyomtadat.h"
#include "invoice/szamlanyomtriport.h"

class NyomtatasiCel;

// What the preview answers: closed with OK, and whether its PDF button asked for the
// e-invoice's PDF (mode 10).
struct SzamlaElokepEredmeny {
    bool Ok = false;
    bool PdfLetoltes = false;
};

// Shows the report in the shared preview in the mode; its Print button prints on the sink
// (warning when no printer is installed).
SzamlaElokepEredmeny SzamlaElokep(Riport& riport, int mod, NyomtatasiCel& cel);

// The message of a print whose copy count could not be recorded.
QString PeldanyszamRogzitesHibaUzenet();

// id: the invoice; eszkoz: "Screen", "Printer", "PDFFile" or "PDFFile-CashBook"; mod: 0
// print, 1 preview while editing, 2 / 12 confirmation before the save (paper / e-invoice),
// 10 stored e-invoice, 100 sample print of a parked draft; tabla: "zododo" or "#tempszamla";
// mappa: the folder of "PDFFile" (empty: the default folder). The path of a written PDF is in
// Main().UtolsoPDFFajl.
class TZododoNyomtForm {
public:
    bool Nyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa = {});

    // The company connection (the edit session's temporary tables live on it).
    QSqlDatabase Db;
    // Where "Printer" and the preview's Print button send the pages; null: the system's printers.
    NyomtatasiCel* Cel = nullptr;
    // Seams for tests: the reading of the print data, the recording of the copies and the
    // preview.
    std::function<TSzamlaNyomtAdatok(QSqlDatabase db, SzamlaNyomtTabla tabla, int id, bool minta)> Betoltes
        = SzamlaNyomtAdatokBetoltese;
    std::function<void(QSqlDatabase db, SzamlaNyomtTabla tabla, int id, int peldanyszam)> PeldanyszamIras
        = PeldanyszamMentes;
    std::function<SzamlaElokepEredmeny(Riport& riport, int mod, NyomtatasiCel& cel)> Elokep = SzamlaElokep;
    // The texts of the bands (the data must outlive them).
    std::function<SzamlaNyomtSzovegek(const TSzamlaNyomtAdatok& a)> Szovegek = SzamlaNyomtSzovegekAdatbol;
    // The e-invoice PDF download after the preview of mode 10.
    std::function<bool(QSqlDatabase db, int id)> EszamlaLetoltes;

    // The report of the last call, as it was sent (tests look at it).
    Riport UtolsoRiport;
};

// The same through a container that lives for the call.
bool SzamlaNyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa = {});

// Invoices printed in this run whose copy count could not be recorded: they count as printed
// (one copy from now on) and the recording is tried again at their next print.
void RogzitetlenPeldanyszamokTorlese();
