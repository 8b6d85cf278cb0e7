#pragma once
// Checks that the issuing windows and the invoice register run before they let the user go
// on: may an invoice be cancelled or modified, is the partner over the monthly cash limit,
// what does the partner still owe. Parked drafts (TIPUSINFO 'F') never count.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "core/decimal.h"

// 'S' cancels, 'H' modifies.
// True when the invoice may get that action; otherwise the reason is shown (title
// "Figyelmeztetés"). An unknown number answers false without a message. Throws AdatbazisHiba
// when a read fails.
bool StornoModositasEllenorzes(QSqlDatabase db, const QString& zododoSzam, QChar muvelet);

// The buyer's tax numbers of the document's split address (VEVO_ADOSZAM, VEVO_EUADOSZAM).
struct VevoAdoszamok {
    QString Adoszam;
    QString EuAdoszam;
};

// Cash payments to one partner are limited to 1 500 000 forints gross a month. True when the
// document (net + VAT, each rounded to the total decimals; cash-rounded in the home currency,
// times the rate otherwise) and the partner's cash invoices of the issue date's month stay
// within the limit, or when the check does not concern the document (before 2013, switched
// off, a private person or an EU buyer). Throws AdatbazisHiba when the read fails.
bool KeszpenzLimitEllenorzes(QSqlDatabase db, const std::optional<VevoAdoszamok>& vevo, int ugyfelId, int vegTizedes,
                             const Decimal& arfolyam, const QString& deviza, const Decimal& netto, const Decimal& afa,
                             const QDate& kelt);

// The limit itself, in forints.
Decimal KeszpenzLimit();

// Shows one warning with the partner's unsettled invoices and open pro forma requests (the
// request kihagyottDijbekeroId left out, 0 = none) when the setting "Vevo kintlevoseg
// ellenorzese" is "1". Throws AdatbazisHiba when a read fails.
void VevoKintlevosegEllenorzes(QSqlDatabase db, int ugyfelId, int kihagyottDijbekeroId);

// The warning text alone; empty when the partner owes nothing.
QString VevoKintlevosegSzoveg(QSqlDatabase db, int ugyfelId, int kihagyottDijbekeroId);

// 0 when no other partner (kihagyottId left out, 0 = none) has the tax number or the EU tax
// number; 1 when the tax number is taken, 2 when the EU tax number is. Numbers are compared
// trimmed and without regard to letter case; one that is only hyphens counts as not given. A
// failed read answers 0.
int AdoszamDuplikacioEllenorzes(QSqlDatabase db, const QString& adoszam, const QString& euAdoszam, int kihagyottId);

// For a product id: the id when the product allows no discount, else 0. For 0 (or less): the
// first line of the line table that gives a discount on such a product, else 0. A surcharge
// (negative discount) is allowed. A failed read answers 0.
int NincsKedvezmenyEllenorzes(QSqlDatabase db, int termekId, const QString& tempTabla);
