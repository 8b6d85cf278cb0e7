#pragma once
// Settlement of invoices: an invoice's settled amount and settlement date follow from its
// money movements (PENZMOZGASOK rows with ZODODOTIPUS and ZODODOID), and an invoice whose
// payment method settles at once gets its cash or bank movement when it is saved.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"

// Recomputes KIEGYENLITVE (the signed sum of the invoice's movements: receipts minus payments
// for outgoing invoices, kind "K", in ZODODO; payments minus receipts for incoming ones, any
// other kind, in BEJOVOZODODO) and KIEGYENLITES (the date of the last movement, or the issue
// date when there is none, once the sum equals FIZETENDO; NULL otherwise) of one invoice, or
// of every invoice of the kind for id 0. With sajatTranzakcio the work is one transaction of
// its own; otherwise it runs in the caller's. False on any failure (its own transaction is
// then rolled back; the caller rolls back its own).
bool KiegyenlitesFrissites(QSqlDatabase db, const QString& tipus, int zododoId, bool sajatTranzakcio);

// The movement that settles an invoice at once.
struct AutomatikusKiegyenlitesAdat {
    QString PVagyB;        // "P" petty cash, "B" bank
    QString Devizanem;     // currency name
    QString Bizonylatszam; // the invoice number
    int ZododoId = 0;      // the invoice's ID
    QString ZododoTipus;   // "K" outgoing, "B" incoming invoice
    int Melleklet = 0;     // attachments
    QString UgyfelNev;
    int UgyfelId = 0;
    QString Szoveg; // text
    QString Jogcim; // title; blank: "kp. bevét" / "kp. kivét" for petty cash
    QDate Datum;
    Decimal BizonylatOsszeg; // the document amount (gross total)
    Decimal Osszeg;          // the amount moved (payable)
};

// Books the movement and answers its new ID; 0 when none was made: the amount is 0, the petty
// cash is closed on that date (after the message "A számla automatikus készpénzes kiegyenlítése
// nem lehetséges, mert a házipénztár <date>-ig már le van zárva!", title "Figyelmeztetés"), or
// the insert failed. A petty-cash movement gets the next serial at its date and the later
// vouchers of the year move up. Run it in the invoice's saving transaction and roll that back
// on 0; a failed renumbering throws AdatbazisHiba.
int AutomatikusKeszpenzesKiegyenlites(QSqlDatabase db, const AutomatikusKiegyenlitesAdat& adat);
