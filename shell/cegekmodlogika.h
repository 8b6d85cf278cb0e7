#pragma once
// The rules of the company record dialog, without widgets: the name checks, saving a new company
// or a new name, and creating a new company's database with its schema.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "core/adatbazisletrehozas.h" // StatuszKiiro
#include "core/datamodule.h"          // CegRekord
#include "core/rekordlekerdezes.h"    // VerzioEredmeny

inline const QString CegnevHianyzikUzenet = QStringLiteral("Kérem, adja meg a cég nevét!");
inline const QString CegnevFoglaltUzenet = QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!");
inline const QString CegTorolveUzenet = QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!");
inline const QString CegMentesTorolveUzenet = QStringLiteral(
    "Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString CegMentesModositvaUzenet = QStringLiteral(
    "A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString CegMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

inline const QString CegAdatbazisHibaUzenet = QStringLiteral(
    "A cég adatbázisának létrehozása nem sikerült, ezért a cég nem került rögzítésre!");

// The connection on which a new company's database is built, and the one to the company
// whose data it takes over.
inline const QString CegLetrehozConnectionNev = QStringLiteral("CegLetrehozConnection");
inline const QString ForrasConnectionNev = QStringLiteral("ForrasConnection");

// The groups of data a new company may take over from another company.
struct CegAtvetel {
    bool Devizanem = false;
    bool Arfolyam = false;
    bool Afakulcs = false;
    bool Fizmod = false;
    bool CsoportokP = false;
    bool CsoportokT = false;
    bool CsoportokB = false;
    bool Irsz = false;
    bool Megjegysablon = false;
    bool Szallitoiprofil = false;
    bool Ugyfel = false;
    bool Termek = false;
    bool Beallitasok = false;
};

// One group: the name of its check box, its caption and its flag.
struct CegAtveteliCsoport {
    const char* Nev;
    const char16_t* Felirat;
    bool CegAtvetel::*Jelzo;
};
// The groups in the order of their check boxes.
std::span<const CegAtveteliCsoport> CegAtveteliCsoportok();

// The message of a choice of groups that leaves out a group another one needs; empty when the
// choice will do.
QString CegAtvetelFuggosegHiba(const CegAtvetel& a);

// The companies a new company may take its data from, ordered by name.
std::vector<CegRekord> AdatforrasCegek(QSqlDatabase rendszer);

// Copies every row of the table from the source database into the emptied table of the new
// one, keeping the key column's values (the table's identity then goes on after them); the
// other identity columns get new values, BUILDNO 0. The table is emptied again when a row
// fails. Shows its own warnings; false on failure.
bool CopySQLTable(QSqlDatabase forras, QSqlDatabase cel, const QString& kulcs, const QString& tabla,
                  const QString& felirat, const StatuszKiiro& kiiro);

// Copies the chosen groups in their order, each only when what it needs came over. The copy
// of the settings leaves out the build row and the tax authority account (its secrets stay
// with their company). Shows its own warnings; the tables copied.
QStringList CegAdatokAtvetele(QSqlDatabase forras, QSqlDatabase cel, const CegAtvetel& a, const StatuszKiiro& kiiro);

// The message of a name that cannot be saved (empty, or another company's name in any letter
// case); empty when the name will do. The name is taken trimmed. Throws AdatbazisHiba.
QString CegnevHiba(QSqlDatabase rendszer, int modositandoId, const QString& cegnev);

// Stores a new company with a database name of its own; its ID. Throws AdatbazisHiba (also when
// another workstation took the name or the database name at the same moment).
CegRekord UjCegRogzitese(QSqlDatabase rendszer, const QString& cegnev);

// Renames the company when nobody changed or deleted it since it was read (buildNo). Throws
// AdatbazisHiba.
VerzioEredmeny CegAtnevezese(QSqlDatabase rendszer, int id, int buildNo, const QString& cegnev);

// Creates (or reaches) the company's database on the named connection and brings its schema to
// this program's build; feltoltes gives the empty code tables their seed rows. Shows its own
// messages; false on failure.
bool CegAdatbazisLetrehozasa(const QString& kapcsolatNev, const QString& adatbazis, bool feltoltes,
                             const StatuszKiiro& kiiro);

// Takes back a new company whose database could not be made: its row goes, and its database
// too when it was not on the server before (letezettElotte). The named connection is closed.
void UjCegVisszavonasa(QSqlDatabase rendszer, const CegRekord& ceg, bool letezettElotte, const QString& kapcsolatNev);

// Whether the server holds a database of that name; true also when it cannot be asked, so that
// a database of unknown origin is never dropped.
bool AdatbazisLetezikASzerveren(const QString& adatbazis);
