#pragma once
// Merging identical lines, the upper note that names the source documents, and the note
// templates of the invoice window.
#include <QSqlDatabase>

#include "invoice/szamlaallapot.h"

// Merges identical lines of the session; all or nothing. True when lines were merged.
bool TobbtetelGongyolese(QSqlDatabase db, TSzamlaAllapot& a);

// Writes the note naming the source documents into the upper note.
void SzarmaztatasMegjelenitese(QSqlDatabase db, TSzamlaAllapot& a);
