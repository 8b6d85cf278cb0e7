#pragma once
// The check that brings a company database up to this program's schema at every company entry
// and once when a company is created: missing tables, columns of older builds, one-off data
// fixes gated by the build the database was last upgraded to, the seed rows, the indexes, and
// finally the build itself (the "Build" setting).
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/adatbazisletrehozas.h" // StatuszKiiro

// The schema build that this program writes into a company database. It is the program's
// build number; the one-off fixes are gated by the builds that brought them, all of them
// older than this schema.
inline constexpr int CegesSemaBuild = ZODODO_BUILD_NUMBER;
static_assert(CegesSemaBuild >= 124, "the schema holds every change up to build 124");

// What the check needs from the running program.
struct CegesEllenorzesKornyezet {
    QSqlDatabase Rendszer;  // the system database: login names for FELHASZNALONEV
    QString ProgramUtvonal; // the program folder, where irsz.dat is
    QString ProgramVerzio;  // named in the message about a newer database
    int ProgramBuild = CegesSemaBuild;
    std::function<void()> FrissitesKereses; // the update check, run after refusing a newer database
};

// The environment of this program: the login state and the data module's system connection.
CegesEllenorzesKornyezet AktualisCegesEllenorzesKornyezet(const std::function<void()>& frissitesKereses = {});

// Runs the whole check on the connection, which is connected to the company database; each
// step's text goes to kiiro. feltoltes (set at every company entry, and at creation when no
// data are copied from another company) lets the empty code tables get their seed rows. True
// when every step that can stop the check succeeded; the "Build" row is then the program's
// build. A database of a newer build is refused untouched, and the update check runs. A
// stopping step shows its message and leaves the build row as it was, so the next entry runs
// the upgrade again.
bool CegesAdatbazisEllenorzes(QSqlDatabase db, const StatuszKiiro& kiiro, bool feltoltes,
                              const CegesEllenorzesKornyezet& kornyezet);
bool CegesAdatbazisEllenorzes(QSqlDatabase db, const StatuszKiiro& kiiro, bool feltoltes,
                              const std::function<void()>& frissitesKereses = {});

// Gives a document table the column FELHASZNALONEV, carrying the login names over from the
// older user id column (the administrator's documents keep NULL) and dropping that column, in
// one transaction. True when the column is there. On failure shows "A <table> tábla frissítése
// (FELHASZNALONEV mező hozzáadása) nem sikerült!" with nothing changed.
bool FelhasznaloNevMezoPotlas(QSqlDatabase db, QSqlDatabase rendszer, const QString& tabla, const StatuszKiiro& kiiro);

// Fills the empty BIZONYLATTOMB: the two default pads, or for a database of an older build the
// pads that its per-currency prefixes make (the parked drafts getting their prefix and year as
// reference), all in one transaction. On failure shows "A bizonylattömbök feltöltése nem
// sikerült!" with nothing changed.
bool BizonylattombokFeltoltese(QSqlDatabase db);
