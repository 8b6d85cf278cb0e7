#include "invoice/szamlaszamozas.h"

// First cut: the loading and the header rules call these while the numbering comes.

void BizonylatTombFelajanlasMeghivasa(QSqlDatabase, TSzamlaAllapot&)
{}

void ZododoszamBeallitas(QSqlDatabase, TSzamlaAllapot&, bool)
{}
