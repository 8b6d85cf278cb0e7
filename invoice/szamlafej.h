#pragma once
// The header rules of the invoice window: the buyer from the partner register and its data
// text, the issuer data and supplier profiles, the dates and due-date rules, the payment
// method, the currency with the conversion of the lines and the rate offer.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/arfolyammegad.h"
#include "invoice/szamlaallapot.h"

// The dialogs the header rules open; the window library provides them.
struct TSzamlaFejAblakok {
    // The exchange-rate prompt; none when the user cancelled it.
    std::function<std::optional<ArfolyamEredmeny>(const ArfolyamKerdes&)> ArfolyamMegadas;
};

// Takes the partner's data into the header (and the split address): name, data text, and
// with the flags its payment method and invoicing mode. Throws AdatbazisHiba.
void UgyfelAdatokBeallitasa(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, bool fizmodBeallitas, bool modBeallitas);

// Puts the issuer data of the supplier profile (0: the company's own data) into the header.
void SzallitoiprofilBeallitasa(QSqlDatabase db, TSzamlaAllapot& a, int profilId);

// The due date (and the performance date) from the issue date by the date rule.
void ZododoEsedekessegBeallitas(QSqlDatabase db, TSzamlaAllapot& a);

// The currency box changed to ujDevizanem (also at loading, with the header's own currency):
// decimals, rate offer, conversion of the lines, pad offer. False when the user cancelled the
// rate prompt: then nothing changed.
bool DevizanemValtozas(QSqlDatabase db, TSzamlaAllapot& a, const QString& ujDevizanem,
                       const TSzamlaFejAblakok& ablakok);
