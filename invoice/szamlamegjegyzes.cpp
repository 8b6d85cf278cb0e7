#include "invoice/szamlamegjegyzes.h"

// First cut: the loading and the header rules call these while the notes come.

bool TobbtetelGongyolese(QSqlDatabase, TSzamlaAllapot&)
{
    return false;
}

void SzarmaztatasMegjelenitese(QSqlDatabase, TSzamlaAllapot&)
{}
