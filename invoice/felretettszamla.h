#pragma once
// The register of parked invoice drafts: its list, the deletion of a draft, the checks of its
// sample print and e-mail, of choosing a draft to continue and of reopening the chosen one.
#include <QSqlDatabase>
#include <QString>

#include "core/nyilvforras.h"

inline const QString FelretettTorlesKerdes = QStringLiteral(
    "Biztos benne, hogy törölni szeretné ezt a számla piszkozatot?");
inline const QString FelretettTorlesHibaUzenet = QStringLiteral(
    "A számla piszkozat törlése nem sikerült! Próbálja újra!");
inline const QString FelretettNincsPartnerUzenet = QStringLiteral(
    "Ez a funkció jelenleg nem elérhető, mert a bizonylathoz még nem rendelt partnert!");
inline const QString FelretettNincsTetelUzenet = QStringLiteral(
    "Ez a funkció jelenleg nem elérhető, mert a bizonylathoz még nem rendelt tételeket!");
inline const QString FelretettTorolveUzenet = QStringLiteral(
    "A kiválasztott számla piszkozatot egy másik felhasználó időközben törölte vagy módosította!");

// What the e-mail window gets for a draft's sample PDF.
struct TFelretettEmail {
    int UgyfelId = 0;
    QString UgyfelNev;
    QString FizmodNyomt;
    QString Esedekesseg;
    QString Osszeg;     // the payable with its currency
    QString Csatolmany; // the sample PDF; empty: none
    QString Targy = QStringLiteral("Számla piszkozat");
    QString FunkcioNev = QStringLiteral("Számla piszkozat küldése");
};

// The drafts with their home-currency amounts rounded to homeDecimals on the server.
TNyilvForras FelretettZododoForras(int foDevizaTizedes);

// Deletes the draft (only a row that is still a draft) with its lines and split address in one
// transaction. False after "A számla piszkozat törlése nem sikerült! Próbálja újra!".
bool FelretettZododoTorles(QSqlDatabase db, int id);

// The delete action on the draft of the creator: the own-document delete right, the question,
// the deletion. True when the draft was deleted.
bool FelretettTorles(QSqlDatabase db, int id, const QString& keszito);

// Whether the sample print or e-mail of the draft may run: the right ZODODO_ELOKEP, the
// own-document view right, a partner name and at least one line (each refusal with its
// message).
bool FelretettMintaEllenorzes(QSqlDatabase db, int id, const QString& keszito, const QString& ugyfelnev);

// Whether the draft may be chosen to continue: viewing and editing another user's draft each
// need their own-document right.
bool FelretettKivalasztasEllenorzes(const QString& keszito);

// Whether the chosen draft may be reopened: it still exists (else the warning that another
// user deleted or changed it) and its stored decimals still fit its currency's.
bool FelretettFolytatasEllenorzes(QSqlDatabase db, int id);
