#pragma once
// The company maintenance window's logic: its list of the system database's companies and
// the deletion of a company with its database.
#include <QSqlDatabase>
#include <QString>

#include "core/nyilvforras.h"

inline const QString CegAktualisNemTorolhetoUzenet = QStringLiteral(
    "Ez a cég nem törölhető, mert jelenleg is használatban van!");
inline const QString CegTorlesKerdes = QStringLiteral("FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!\n"
                                                      "Biztos benne, hogy véglegesen törölni szeretné ezt a céget?");
inline const QString CegAdatbazisTorlesHibaUzenet = QStringLiteral(
    "A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\n"
    "(Ennek lehetséges oka, hogy az adatbázis épp használatban van!)");
inline const QString CegSorTorlesHibaUzenet = QStringLiteral(
    "Hiba történt a céges bejegyzések eltávolítása közben! A cég törlése nem sikerült!");

// The list of the companies: every field of CEGEK, the last backup as the grid shows it.
TNyilvForras CegekForras();

// The outcome of a company deletion.
enum class CegTorlesEredmeny {
    Torolve,               // rows and database are gone
    AktualisCeg,           // the program's current company: refused, nothing changed
    AdatbazisHasznalatban, // the database could not be dropped (in use): nothing changed
    SorHiba,               // the rows could not be deleted: nothing changed
};

// The warning that tells the outcome; empty for Torolve.
QString CegTorlesUzenet(CegTorlesEredmeny e);

// Deletes the company's CEGEK row and its users' barred functions, and drops its database
// from the server (when it exists) on the server connection. The rows are deleted in a
// transaction of the system connection that commits only after the drop succeeded, so a
// failed drop leaves everything as it was. A company gone meanwhile counts as deleted.
CegTorlesEredmeny CegTorlese(QSqlDatabase rendszer, QSqlDatabase szerver, int cegId, int aktualisCegId);

// The data module's server connection, opened with the login state's data source when it is
// closed; a failure (told unless csendes) leaves it closed.
QSqlDatabase NyitottSzerverKapcsolat(bool csendes = false);

// Drops the database from the server when it exists. False when the drop failed (a database
// in use by another session cannot be dropped) or the server could not be asked.
bool AdatbazisEldobasa(QSqlDatabase szerver, const QString& adatbazis);
