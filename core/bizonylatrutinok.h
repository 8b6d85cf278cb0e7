#pragma once
// Routines that the windows of every document kind share: the issuer block, the check of the
// company's own address, the supplier profiles offered, the partner's last document, the
// document type letter, the status text and colour of invoice rows, the pad prefix of a
// number and the footer line of prints.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "core/cimbontas.h"
#include "core/decimal.h"
#include "core/mainallapot.h"

// The issuer text of a document in its languages, lines separated by CR LF, from the company
// settings (profilId 0) or from the supplier profile. With a row (cimsor not null) the split
// issuer address is written into it too; when that row is missing or cannot be written the
// text is empty. An empty text warns "A cím adatok betöltése nem sikerült!". Throws
// AdatbazisHiba when a read fails.
QString KiallitoAdatokFeltoltese(QSqlDatabase db, int nyelv1, int nyelv2, const QString& bankszamla,
                                 const QString& swift, const QString& bankNev, int profilId,
                                 const TCimbontasSor* cimsor);

// The issuer text of the given split address (a supplier profile's values not yet saved, or
// the stored ones), with the tax-number captions in the languages and the country after the
// city when orszagKiirasa. Throws AdatbazisHiba when a caption cannot be read.
QString KiallitoSzovegFormazasa(QSqlDatabase db, int nyelv1, int nyelv2, const TCimAdatok& cim, bool orszagKiirasa);
// Whether a supplier profile prints its country: set and not the default country.
bool ProfilOrszagKiirasa(QSqlDatabase db, const QString& orszag);

// True when the company's billing address and tax number are set; otherwise warns and
// answers false.
bool CegCimEllenorzes(QSqlDatabase db);

struct TSzallitoiProfilMenu {
    // (caption, tag) in menu order; the first item is the company's own data (tag 0).
    QList<std::pair<QString, int>> Elemek;
    // The warning about profiles without a postcode; empty when every profile has one.
    QString Figyelmeztetes;
};
// The items of the supplier-profile menu of an issuing window. Throws AdatbazisHiba.
TSzallitoiProfilMenu SzallitoiProfilMenu(QSqlDatabase db);

// The partner's documents, newest first: for "BEJOVOZODODO" its currency and payment method,
// for a comma-separated list of other document tables KELT, ID, the languages and the
// currency. A failed read answers an inactive query.
QSqlQuery PartnerUtolsoBizonylatAdatai(QSqlDatabase db, const QString& tablaLista, int ugyfelId);

// The FEJTIPUS letter of a document table (exact upper-case name); empty for any other.
QString BizonylatTipusBetu(const QString& tablaNev);

struct TZododoAllapot {
    bool EZododo = false;
    bool Kikuldve = false;
    int NyomtatottPeldany = 0;
    Decimal Kintlevoseg;
    QDate Kiegyenlites; // null: not settled
    QDate Esedekesseg;
    QString HivatkozasiSzam;
    QString HivatkozasJelzo; // "S", "H" or empty
    int NavStatusz = 0;
};

// The status text of an invoice row of the invoice registers on the given day.
QString ZododoAllapotSzoveg(const TZododoAllapot& a, const QDate& ma);
// The background colour of that row (the font is always black).
TColor ZododoSorSzinezes(const TZododoAllapot& a, const QDate& ma, const MainAllapot& m);

// The pad prefix of a number "<prefix><year>/<serial>"; empty without "/".
QString UtvonalVegeLevagas(const QString& bizonylatszam);

// The program line at the foot of printed documents.
QString BizonylatLablecSzoveg(const QString& programVerzio, const QString& webcim);

QString KisadozoFelirat(bool kisadozo);

// The online taxpayer check covers every issue date.
bool MindigIgaz(const QDate& datum);
