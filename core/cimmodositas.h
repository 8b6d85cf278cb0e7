#pragma once
// The rules of the address editor dialog: the checks of its OK, and the update of the partner
// row with the buyer's address and tax numbers.
#include <QSqlDatabase>
#include <QString>

#include "core/cimbontas.h"

// The field a refusal belongs to (the dialog focuses it).
enum class TCimMezo { Nincs, Orszag, Irsz, Varos, Utca, Adoszam, EgyebLent };

struct TCimEllenorzes {
    TCimMezo Mezo = TCimMezo::Nincs; // Nincs: the address may be taken
    QString Uzenet;
};

// Line breaks of the six one-line fields become blanks and the fields are trimmed (in place);
// then the checks of the party's kind ("K" issuer, "V" buyer) in order. maganszemelyKerdes
// tells whether the dialog offers the private-person box, maganszemely whether it is ticked.
TCimEllenorzes CimModositasEllenorzes(const QString& tipus, TCimAdatok& cim, bool maganszemelyKerdes,
                                      bool maganszemely);

// The number of lines a memo text prints (a final line break starts no line).
int MemoSorokSzama(const QString& szoveg);

// The partner row's version as the dialog opens: -1 when the partner is gone. Throws
// AdatbazisHiba.
int PartnerCimVerzio(QSqlDatabase db, int ugyfelId);

// Writes the billing address and tax numbers into the partner row when its BUILDNO is still
// the one read when the dialog opened (the version check is the UPDATE's own condition), so a
// change made meanwhile on another workstation is never overwritten. True when written; else
// warns and writes nothing.
bool PartnerCimAdatokSzinkronizalasa(QSqlDatabase db, int ugyfelId, int verzio, const TCimAdatok& cim);
