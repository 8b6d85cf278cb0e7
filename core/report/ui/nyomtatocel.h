#pragma once
// Printing on the system's printers (CUPS on Linux): the print-job sink behind the print
// windows' Print button.
#include <QStringList>

#include "core/report/riportfestes.h"
#include "core/report/riportnyomtatas.h"

// Printer "Default" (or empty) is the default printer. Throws RiportHiba when the printer
// is missing or refuses the job.
class PrinterNyomtatasiCel : public NyomtatasiCel {
public:
    void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& beallitasok) override;
};

// The installed printers' names.
QStringList RendszerNyomtatok();
// The trays ("Default" first) of a printer ("Default": the default printer) by the names the
// printer sink understands.
QStringList RendszerTalcak(const QString& nyomtato);

// ReportPeldanyszam on the system's printers.
bool ReportPeldanyszam(Riport& riport);
