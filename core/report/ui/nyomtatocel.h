#pragma once
// Printing on the system's printers (CUPS on Linux): the print-job sink behind the print
// windows' Print button.
#include "core/report/riportfestes.h"
#include "core/report/riportnyomtatas.h"

// Printer "Default" (or empty) is the default printer. Throws RiportHiba when the printer
// is missing or refuses the job.
class PrinterNyomtatasiCel : public NyomtatasiCel {
public:
    void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& beallitasok) override;
};

// ReportPeldanyszam on the system's printers.
bool ReportPeldanyszam(Riport& riport);
