#pragma once
// The totals of the invoice's lines and the order of its lines.
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"
#include "invoice/szamlaallapot.h"

struct TSzamlaOsszesen {
    Decimal Netto;
    Decimal Afa;
    Decimal Brutto;
    Decimal Fizetendo;
    Decimal Mennyiseg; // only when every line has the same unit
    QString Mee;       // that unit; empty for mixed units
};

// The totals of the session's lines, written into the header buffer; nothing (the header's
// totals as they are) while a.OsszesitesTiltva. Throws AdatbazisHiba.
TSzamlaOsszesen CalcOsszesen(QSqlDatabase db, TSzamlaAllapot& a);

// The fixed orders the lines can be rebuilt in.
enum class TetelRendezes {
    FejIdId,  // source document, then its line order
    TermekNev // by name
};

// Rebuilds the session's line table in that order (new ids); with nullasTorles lines of
// quantity 0 are dropped. All or nothing. Throws AdatbazisHiba.
void TablaTetelSorrendAllitas(QSqlDatabase db, TetelRendezes rendezes, bool nullasTorles);
