#pragma once
// The invoice number: the pad offered for the profile, currency or payment method, the pad
// chosen by hand, the number the chosen pad gives the invoice, and the issue date checked
// against the pad's issued invoices.
#include <QSqlDatabase>
#include <QString>

#include "core/bizonylatszam.h"
#include "invoice/szamlaallapot.h"

// A parked draft's number: this and 7 random characters (the column holds 13).
inline const QString FelretettSzamElotag = QStringLiteral("FELRE-");
inline constexpr int FelretettKodHossz = 7;

// The width of the number column (ZODODO.ZODODOSZAM).
inline constexpr int SzamlaszamHossz = 13;

// True when the number fits its column; otherwise the refusal is shown (before anything is
// written, so a full pad never reaches the server as a failed statement).
bool SzamlaszamElfer(const QString& zododoSzam);

// The number box and its caption are hidden for a draft number.
bool ZododoszamLathato(const QString& zododoSzam);

// The invoice pads of the menu; puts the window on the default pad (else the first) unless a
// pad of the list is chosen already, and tells whether the pad link is shown (two pads or
// more). Throws AdatbazisHiba.
TBizonylattombMenu SzamlaTombMenuBetoltese(QSqlDatabase db, TSzamlaAllapot& a);

// The pad the menu ticks when it pops up: with an inherited prefix the pad of that prefix (in
// any case; for an empty prefix the first pad when its prefix is empty), else the chosen pad;
// 0 none. Throws AdatbazisHiba.
int TombMenuPipalt(QSqlDatabase db, const TSzamlaAllapot& a);

// A pad chosen in the menu: the inherited prefix is dropped and the number derived again.
// False when the pad is gone (nothing changes). Throws AdatbazisHiba.
bool BizonylattombMenuValasztas(QSqlDatabase db, TSzamlaAllapot& a, int tombId);

// Offers the pad that the supplier profile, the currency or the payment method asks for (in
// that order) and sets the number. While an invoice with an inherited prefix is loading the
// prefix stays; an offer after loading drops it. Throws AdatbazisHiba.
void BizonylatTombFelajanlasMeghivasa(QSqlDatabase db, TSzamlaAllapot& a);

// The provisional number of the chosen pad (or the inherited prefix) for the year of the issue
// date into the header; for a draft the draft number, serial 0, and the prefix-and-year part in
// HIVATKOZASISZAM. Throws AdatbazisHiba.
void ZododoszamBeallitas(QSqlDatabase db, TSzamlaAllapot& a, bool felretett);

// The prefix and opening serial the number is derived from.
struct TSzamlaTomb {
    int Id = 0; // the pad's row; 0 for an inherited prefix without a pad
    QString Elotag;
    int NyitoSorszam = 1;
};
TSzamlaTomb SzamlaTombAdatai(QSqlDatabase db, const TSzamlaAllapot& a);

// The final number inside the caller's saving transaction, under a lock that holds until
// that transaction ends (the pad's row; an inherited prefix without a pad locks its prefix and
// year). Hiba when the pad is gone, the number no longer fits, or the issue date is earlier
// than the latest issued invoice of the prefix and year. Throws AdatbazisHiba.
TBizonylatszam SzamlaszamKiadas(QSqlDatabase db, const TSzamlaAllapot& a);
// The refusal of an issue date before the pad's latest ("AB2024/", its latest issue date).
QString KeltKorabbiUzenet(const QString& elotagEv, const QDate& utolso);

// "AB2024/": the number up to and including its first "/" (the whole text without one).
QString ElotagEvResz(const QString& zododoSzam);
