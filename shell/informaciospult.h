#pragma once
// The counters of the main window's information panel: what needs attention in the current
// company. Each routine asks the company database once and throws AdatbazisHiba when the
// query fails. "ma" is today's date of the caller's clock.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QUrl>

// Outgoing invoices due before today and not paid: parked drafts, cancelling invoices and
// invoices that a cancelling invoice refers to are left out, and so are overpaid ones.
int LejartKintlevosegekSzama(QSqlDatabase db, const QDate& ma);

// Pro forma requests without a status whose due date is before today.
int LejartDijbekerokSzama(QSqlDatabase db, const QDate& ma);

// Quotes without a status whose due date is before today.
int LejartArajanlatokSzama(QSqlDatabase db, const QDate& ma);

// Unpaid incoming invoices due within three days from today, or overdue.
int EsedekesBejovoZododokSzama(QSqlDatabase db, const QDate& ma);

// The petty-cash warnings, one line per currency in name order: a balance below zero, or a
// balance above the currency's daily maximum closing amount when that maximum is set (> 0).
QStringList HazipenztarFigyelmeztetesek(QSqlDatabase db);

// Invoices whose reporting to the tax authority is not finished (status 1 to 999).
int NavFigyelmeztetesekSzama(QSqlDatabase db);

// True when the company reports its invoices online (BEALLITASOK "NAVONLINE-USER" not empty).
bool NavOnlineFiokVan(QSqlDatabase db);

// The maker's page about slow or unavailable tax-authority services, under the maker's web
// address (an installation value; "https://" is assumed when it names no scheme). Invalid when
// the web address is empty.
QUrl UzemszunetOldalCim(const QString& weboldal);
