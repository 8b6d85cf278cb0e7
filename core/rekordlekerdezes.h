#pragma once
// Short questions to the company database that every window asks: does a value occur, how
// many rows match, a row's version, the identity of an insert, temporary tables, moving a
// line of an editor's line table, lookup lists that hide deleted master rows, and finding
// (or creating) postcodes, cities, groups, payment methods and VAT rates by name.
//
// Table and column names are the program's own constants; they are checked to be plain
// names before they reach SQL. Every value goes to the server as a bound parameter.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/datamodule.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"

// ---------------------------------------------------------------------------------------------
// Existence, counts, versions, identities

// True when some row of the table holds the value in the column; false for 0 without asking.
bool RekordLetezik(QSqlDatabase db, int ertek, const QString& tabla, const QString& mezo);

// True when any table of the comma-separated list holds the value in the column. With
// idezett the value is text and compared without regard to case; without it, a number (a
// value that is no number throws AdatbazisHiba).
bool RekordLetezikUnio(QSqlDatabase db, const QString& tablaLista, const QString& mezo, bool idezett,
                       const QString& ertek);

// count(mezo) of the table, of the rows that match the condition when it is not blank. The
// condition is the program's own SQL text; its "?" placeholders take the values in order.
int RekordokSzama(QSqlDatabase db, const QString& mezo, const QString& tabla, const QString& feltetel,
                  const QVariantList& ertekek = {});

// The row's BUILDNO, or -1 when the row is gone. For BEALLITASOK the stored schema build (the
// "Build" setting), -1 when it is missing.
int GetBuildNo(QSqlDatabase db, int id, const QString& tabla);

// The outcome of a save that checks the row version.
enum class VerzioEredmeny {
    Mentve,    // the row was written and its BUILDNO raised by one
    Torolve,   // the row is gone (another user deleted it)
    Modositva, // the row's BUILDNO moved on (another user changed it)
};

// One atomic UPDATE: "update <tabla> set <beallitasok>, BUILDNO = BUILDNO + 1 where ID = ? and
// BUILDNO = ?". beallitasok is the program's own SET list with "?" placeholders for ertekek
// (empty: only the version is raised, claiming the row for the rest of the transaction).
// Exactly one row must be touched; otherwise nothing was written and the answer says why.
// Throws AdatbazisHiba when the statement fails.
VerzioEredmeny VerzioEllenorzottModositas(QSqlDatabase db, const QString& tabla, int id, int betoltottBuildNo,
                                          const QString& beallitasok = {}, const QVariantList& ertekek = {});

// The same, showing the editor's own message (title "Figyelmeztetés") when the row is gone or
// changed; true when saved.
bool VerzioEllenorzottMentes(QSqlDatabase db, const QString& tabla, int id, int betoltottBuildNo,
                             const QString& beallitasok, const QVariantList& ertekek, const QString& toroltUzenet,
                             const QString& modositottUzenet);

// Runs the INSERT (program text, "?" placeholders) and answers the ID the row got, read back
// with RETURNING, so no other insert (or trigger) can mix in. Throws AdatbazisHiba.
int BeszurasAzonositoval(QSqlDatabase db, const QString& insertSql, const QVariantList& ertekek = {});

// The ID last generated for the table's identity on this connection in this session; 0 for a
// blank name. Throws AdatbazisHiba when none was generated yet.
int UtolsoAzonosito(QSqlDatabase db, const QString& tabla);

// ---------------------------------------------------------------------------------------------
// Temporary tables and line order

// The name of a temporary table on this server: "#tempszamlatetel" is "tempszamlatetel".
QString TempTablaNev(const QString& nev);

// Drops the connection's temporary table of that name when it exists; a blank name does
// nothing. Only temporary tables are touched, never an ordinary table of the same name.
void TempTablaTorles(QSqlDatabase db, const QString& nev);

// Moves a line of a temporary line table one place "FEL" (up) or "LE" (down) in ID order:
// the pair swaps, and every line from the pair onward is written again with new, higher IDs.
// Answers the moved line's new ID; 0 when nothing moved (first line up, last line down, an
// unknown line, fewer than two lines) or the move failed, the table then being unchanged.
int TetelSorMozgatas(QSqlDatabase db, int tetelId, const QString& irany, const QString& tempTabla);

// ---------------------------------------------------------------------------------------------
// Lookup lists of master rows

// The SQL of a lookup list that hides logically deleted rows, except the one the edited
// record still points to. In the keep condition "[paramforrastipus]" stands for the source
// table (the own table when the source is blank) and "[paramid]" for the edited id (the
// source id when the edited id is not positive).
QString CsoportSzuresSQL(const QString& alapSql, const QString& megtartasFeltetel, const QString& sajatTabla,
                         const QString& forrasTabla, int forrasId, int szerkesztettId, const QString& rendezes);

// ---------------------------------------------------------------------------------------------
// Dates

int GetEvSzam(const QDate& datum);
int GetHonap(const QDate& datum);

// ---------------------------------------------------------------------------------------------
// Postcodes, groups, payment methods, VAT rates, logo, partners, product photos

// "Budapest" for a four-character postcode beginning with "1" (without asking); else the first
// city of the postcode in IRSZ in name order; empty when there is none.
QString GetVarosIranyitoszambol(QSqlDatabase db, const QString& irsz);
// The postcode of the first IRSZ row of the city (compared without regard to case); empty
// when there is none.
QString GetIranyitoszamVarosbol(QSqlDatabase db, const QString& varos);

// CSOPORTOK.ID of the group of that type with that name (name compared without regard to
// case). When there is none and letrehoz is set, the group is created. 0 for a blank name,
// when not found and not created, or when creating fails.
int CsoportKeresVagyLetrehoz(QSqlDatabase db, const QString& nev, const QString& tipus, bool letrehoz);
// The same for FIZMOD by name; a created method is due at once (ESEDEKESSEG 0).
int FizmodKeresVagyLetrehoz(QSqlDatabase db, const QString& nev, bool letrehoz);

struct TAfakulcsAdat {
    int Id = 0; // 0: not found
    QString RovidNev;
    QString HosszuNev;
    bool Alapertelmezett = false;
    Decimal Kulcs; // percent
};

// A VAT rate by id (idAlapjan; "0" asks for the default rate, else the first), or by value
// ("27", "27,0", "0.27" all mean 27 %, when exactly one rate has it) or by short or long
// name. Logically deleted rates are found too. Id 0 in the answer: nothing found.
TAfakulcsAdat AfakulcsKeresese(QSqlDatabase db, const QString& szoveg, bool idAlapjan);

// ID of the newest LOGO row when the company setting "LOGO megadva" is "1", else 0.
int VanLogo(QSqlDatabase db);

// The partner's EU tax number, trimmed; empty for id 0 or a missing row.
QString GetPartnerEUAdoszam(QSqlDatabase db, int ugyfelId);

// Reads the product's photo (FENYKEPEK.KEP1) and hands its bytes to the picture control
// through kepBetoltes, which answers whether the JPEG could be shown. True when a photo was
// loaded. A failed read or a picture that does not load shows "Hiba a kép betöltése közben!"
// (title "Figyelmeztetés") and answers false.
bool TermekFenykepBetoltese(QSqlDatabase db, int termekId,
                            const std::function<bool(const QByteArray& jpeg)>& kepBetoltes);
