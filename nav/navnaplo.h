#pragma once
// The reporting state of an invoice: the codes of ZODODO.NAVSTATUS with their labels, the rows
// of the NAVLOG journal and the guarded change of the status.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/szuresfeltetel.h"

// One row of the journal of the invoice (trIndex 0 and empty texts are NULL), on the server's
// clock, in the caller's transaction. Throws AdatbazisHiba.
void NAVLOGBejegyzes(QSqlDatabase db, int trIndex, const QString& transactionId, int zododoId, const QString& status,
                     const QString& megjegyzes);

// The TRINDEX of an 'ERROR' row whose call got no answer or whose service failed itself
// (unreachable, maintenance, 5xx). Only these rows tell of an outage: a refused request
// (a mistyped password, a bad invoice) was answered.
inline constexpr int kNavSzolgaltatasHibaIndex = -1;

// NAVSTATUS := uj with BUILDNO + 1, only while the row still has the status elvart and the
// BUILDNO read with it: another workstation's change in between leaves the row alone. True when
// the row was changed.
bool NavStatuszAtiras(QSqlDatabase db, int zododoId, int elvart, int buildNo, int uj);

// The label of a NAVSTATUS code; empty for any other value.
QString GetNAVStatusAllapot(int kod);

// The 17 entries of the status filter: the empty status ("NULL") and the codes in the order of
// the check list, as text values. With csakBeallitas the unfinished codes (1 to 999) are ticked.
void NAVSTATUSCheckboxFeltoltes(TSzuresCsopArray& elemek, bool csakBeallitas);
