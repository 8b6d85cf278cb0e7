#pragma once
// The invoice number: the pad offered for the profile, currency or payment method, and the
// number the chosen pad gives the invoice.
#include <QSqlDatabase>

#include "invoice/szamlaallapot.h"

// Offers the pad that the supplier profile, the currency or the payment method asks for (in
// that order) and sets the number.
void BizonylatTombFelajanlasMeghivasa(QSqlDatabase db, TSzamlaAllapot& a);

// The provisional number of the chosen pad into the header (a draft number when parking).
void ZododoszamBeallitas(QSqlDatabase db, TSzamlaAllapot& a, bool felretett);
