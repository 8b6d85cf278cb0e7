#include "invoice/szamlafej.h"

// First cut: the loading and the window build on these while the header rules come.

void UgyfelAdatokBeallitasa(QSqlDatabase, TSzamlaAllapot&, int, bool, bool)
{}

void SzallitoiprofilBeallitasa(QSqlDatabase, TSzamlaAllapot& a, int profilId)
{
    a.SzallitoiProfilId = profilId;
}

void ZododoEsedekessegBeallitas(QSqlDatabase, TSzamlaAllapot&)
{}

bool DevizanemValtozas(QSqlDatabase, TSzamlaAllapot& a, const QString& ujDevizanem, const TSzamlaFejAblakok&)
{
    a.ElozoDevizanem = a.Fej.Devizanem;
    a.Fej.Devizanem = ujDevizanem;
    return true;
}
