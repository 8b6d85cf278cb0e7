#pragma once
// The incoming invoices of a period from the online invoice service: the digests become header
// rows of a temporary table, each invoice fetched in full becomes line rows of another one, for
// the import window to record. Nothing here writes a permanent table.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "nav/navkuldes.h"

// The two temporary tables of the company connection and the queries that publish them.
inline const QString kBejovoFejTabla = QStringLiteral("#tempnavbejszamlafejimport");
inline const QString kBejovoTetelTabla = QStringLiteral("#tempnavbejszamlatetelimport");
// NAVZododoFejImportQ and NAVZododoTetelImportQ.
QString NAVZododoFejImportSql();
QString NAVZododoTetelImportSql();

// An unpacked invoice larger than this is refused: the data comes from outside.
inline constexpr qsizetype kBejovoKitomoritesKorlat = 32 * 1024 * 1024;

// BejovoZododoImport: the digests of the issue-date range (and the delivery-date range, a null
// date meaning no bound) into the header table, matched with partners, the invoices recorded
// already removed. True when an invoice is left; false after a warning otherwise. Header rows
// also carry NAVZODODOSZAM, the number as the service knows it, for the fetch.
bool BejovoZododoImport(NavKliens& kliens, const QDate& keltTol, const QDate& keltIg, const QDate& teljesitesTol,
                        const QDate& teljesitesIg);

// BejovoszamlaFeldolgozas for the header row fejId: the invoice data (Base64 already decoded),
// its originalRequestVersion and compressedContentIndicator into the line table. False after
// a warning when the invoice cannot be taken; the line table is then empty.
bool BejovoszamlaFeldolgozas(QSqlDatabase db, int fejId, const QByteArray& invoiceData, const QString& verzio,
                             const QString& tomoritett, int mennyisegTizedes);

// queryInvoiceData of the header row fejId (marker "BEJSZLAIMP"): its reply is processed as
// above and gives "1" when the invoice became line rows, else nothing.
NavHivas BejovoQueryInvoiceDataHivas(QSqlDatabase db, int fejId, int mennyisegTizedes);
// The import window's fetch of one header row through the service; true when its lines are
// in the line table.
bool BejovoZododoLetoltes(NavKliens& kliens, int fejId, int mennyisegTizedes);

// gunzip with the size limit; nullopt-like: false when the data is no gzip, is cut or too big.
bool GzipKitomorites(const QByteArray& be, QByteArray& ki, qsizetype korlat = kBejovoKitomoritesKorlat);
