#pragma once
// The invoice picker's logic: the list of earlier invoices by the conditions of the invoice
// filter, its totals, and the checks of the preview and of the choice against the invoice
// being issued.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "core/decimal.h"
#include "core/szamrutinok.h"

inline const QString TallozTempTabla = QStringLiteral("#tempszamlatalloz");

// The conditions of the invoice filter record and its check lists, as the invoice register's
// service builds them (ZododoSzuresFeltetelek and ZododoTetelSzuresFeltetelek): SQL text that
// begins with " AND " with "?" for every value, over the invoice "sz" (and the partner "u" when
// the partner-group list filters), and over the invoice line "szt" (and the product "t" when the
// product-group list filters).
struct TZododoSzuresFeltetelek {
    QString Feltetel;
    QVariantList Ertekek;
    bool PartnerCsoport = false;
    QString TetelFeltetel;
    QVariantList TetelErtekek;
    bool TermekCsoport = false;
    QStringList Leiras; // the readable lines, each ending with ","
    // Prepares the tables of cancelled and modified invoice numbers that the conditions name;
    // empty: none needed.
    std::function<void(QSqlDatabase)> Elokeszites;
};
// The seam to the invoice register's filter service: the conditions of the picker's current
// filter. Empty: no filter.
using TZododoSzuresForras = std::function<TZododoSzuresFeltetelek()>;

// Builds the picker's temporary table of the invoices the conditions select (a parked draft
// never: it is not an invoice yet), inside the caller's transaction. Adds the readable lines;
// true when anything filters. Throws AdatbazisHiba.
bool ZododoTallozTempTabla(QSqlDatabase db, const TZododoSzuresFeltetelek& f, QStringList& leiras);

// The footer sums: only when the list holds exactly one currency.
struct TTallozOsszesen {
    Decimal Netto, Afa, Brutto, Kintlevoseg;
    QString Devizanem;
};
std::optional<TTallozOsszesen> TallozOsszesites(QSqlDatabase db);
// Decimals of the amount columns: the home currency's total decimals in a company of one
// currency, else 2.
int TallozOsszTizedes(QSqlDatabase db);

// The status text of an invoice row ("Megjegyzés"), the first that applies: not printed, an
// e-invoice not sent, cancelling, modifying, overpaid, overdue, paid late, paid in time (empty),
// outstanding; days counted between the dates and today.
QString ZododoAllapotSzoveg(bool eszamla, bool kikuldve, int peldanyszam, const Decimal& kintlevoseg,
                            const QDate& kiegyenlites, const QDate& esedekesseg, const QString& hivatkozasiSzam,
                            const QString& hivatkozasJelzo, const QDate& ma = QDate::currentDate());

// A row of the list as the checks read it.
struct TTallozSor {
    int Id = 0;
    QString ZododoSzam;
    QString TipusInfo;
    int UgyfelId = 0;
    QString UgyfelNev;
    QString Devizanem;
    QString TizedesBeallitasok;
    QString EzododoFile;
    QString FelhasznaloNev;
};

// The invoice being issued, as the opener gives it.
struct TTallozCel {
    int UgyfelId = 0;
    QString UgyfelNev;
    QString Devizanem;
    TizedesBeallitasok Tizedes;
};

inline const QString TallozUresListaUzenet = QStringLiteral(
    "Válasszon ki egy számlát (használja a Szűrés gombot a kereséshez)!");
inline const QString TallozKeziSzamlaUzenet = QStringLiteral(
    "A kézi számla jelenleg nem nyitható meg, mert a számlarögzítő ablak a háttérben használatban van!");

// The choice's checks in their order (no row: the empty-list warning; another partner: a
// question; another currency or fewer decimals now: refused). True when the window may close
// with OK.
bool TallozKivalasztasEllenorzes(const TTallozCel& cel, const std::optional<TTallozSor>& sor);

// The preview of a row: the print mode (10 for an e-invoice, else 0) of an issued invoice that
// the user may view (the right ZODODO_ELOKEP, and the own-document view right for another
// user's invoice); none for the rest (a hand-written one with its warning).
std::optional<int> TallozElokepMod(const TTallozSor& sor);
