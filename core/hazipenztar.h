#pragma once
// The petty cash of each currency: the vouchers (PENZMOZGASOK rows with PVAGYB 'P') of one
// currency in one calendar year carry the serials 1, 2, 3 ... without gaps, in the order of
// their dates. These routines give the next serial, renumber after a save or a delete, and
// read the balance, the closing date and the daily maximum.
//
// Serials are taken and shifted inside the saving transaction: the first of these routines
// called in it takes the currency's petty-cash lock, which the server holds until the
// transaction ends, so a second workstation waits and then sees the first one's vouchers.
// Call them in that transaction; a failure then leaves the old numbering whole.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"

// HPZARAS of the currency: movements on or before it are closed. Null when not set (or no
// such currency). Throws AdatbazisHiba.
QDate GetPenztarZarasDatum(QSqlDatabase db, const QString& deviza);
// HPMAXNAPIZARO of the currency (0: no limit or no such currency). Throws AdatbazisHiba.
Decimal GetPenztarMaxNapiZaro(QSqlDatabase db, const QString& deviza);

// The opening balance of the currency's petty cash (0 when no such currency).
Decimal GetPenztarNyitoEgyenleg(QSqlDatabase db, const QString& deviza);
// The balance at the end of the day: the opening balance plus receipts minus payments of every
// voucher up to and including that day; a null date takes every voucher. Throws AdatbazisHiba.
Decimal GetPenztarEgyenleg(QSqlDatabase db, const QString& deviza, const QDate& datum);

// Takes the currency's petty-cash lock for the rest of the running transaction (waiting while
// another transaction holds it). Throws AdatbazisHiba.
void PenztarZarolas(QSqlDatabase db, const QString& deviza);

// The serial that a new voucher at that date gets: after every voucher of that day, before
// the later ones; 1 for the first of a year. Takes the lock. Throws AdatbazisHiba.
int PenztarKovetkezoSorszam(QSqlDatabase db, const QString& deviza, const QDate& datum);

// Renumbers the other vouchers after the voucher (id) was saved with ujSorszam at ujDatum.
// modositas false: a new voucher, the later ones move up. modositas true: a changed voucher
// that was at regiSorszam on regiDatum; nothing moves when the day did not change. Takes the
// lock; false on any failure.
bool PenztarAtszamozas(QSqlDatabase db, bool modositas, const QString& deviza, int id, const QDate& regiDatum,
                       const QDate& ujDatum, int regiSorszam, int ujSorszam);

// The insertion shift alone: the vouchers of that year from the serial on, except the new one
// (id), move up by one. Takes the lock. Throws AdatbazisHiba.
void PenztarBeszurasEltolas(QSqlDatabase db, const QString& deviza, int id, const QDate& datum, int sorszam);

// Closes the gap a deleted voucher (its serial and date) left. Takes the lock; false on any
// failure.
bool PenztarAtszamozasTorleskor(QSqlDatabase db, const QString& deviza, int sorszam, const QDate& datum);

// The voucher as the petty-cash windows show it: the year, "-" and the serial in six digits.
QString PenztarBizonylatFormazas(int ev, int sorszam);
