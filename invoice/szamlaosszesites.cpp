#include "invoice/szamlaosszesites.h"

// First cut: the loading and the header rules call these while the totals come.

TSzamlaOsszesen CalcOsszesen(QSqlDatabase, TSzamlaAllapot& a)
{
    return {a.Fej.Netto, a.Fej.Afa, a.Fej.Brutto, a.Fej.Fizetendo, {}, {}};
}

void TablaTetelSorrendAllitas(QSqlDatabase, TetelRendezes, bool)
{}
