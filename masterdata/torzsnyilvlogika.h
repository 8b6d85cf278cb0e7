#pragma once
// What the partner and product registers do to the database, apart from the windows: the
// temporary tables of the listed rows, the ordered select over them, which price categories
// are in use, and delete, hide and restore with the reference checks. Every routine throws
// AdatbazisHiba on a database error unless it says otherwise.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "core/nyilvforras.h"
#include "masterdata/partnerszures.h"
#include "masterdata/termekszures.h"

inline const QString PartnerTempTabla = QStringLiteral("#tempugyfelek");
inline const QString TermekTempTabla = QStringLiteral("#temptermekek");

// Tables whose UGYFELID refers to a partner, and whose TERMEKID refers to a product.
QStringList PartnerHivatkozoTablak();
QStringList TermekHivatkozoTablak();

// (Re)creates #tempugyfelek / #temptermekek on the connection: the ids of the rows that pass
// the conditions (program text with the filter values already quoted by the condition
// builders). megjegyzesekIs is not needed for the ids; the list select decides the notes.
void PartnerTempTablaKeszites(QSqlDatabase db, bool megjegyzesekIs, const QStringList& feltetelek);
void TermekTempTablaKeszites(QSqlDatabase db, bool megjegyzesekIs, const QStringList& feltetelek);

// The grid's rows of the partners/products (the register's columns; the two note columns only
// when megjegyzesekIs, NULL otherwise). The opening list of an unfiltered register repeats
// the temporary table's conditions (read in the snapshot that built the table, it finds the
// same rows); a filtered one, and every later list, joins the table. No order: the
// register's model orders them.
TNyilvForras PartnerListaForras(bool megjegyzesekIs, const QStringList& feltetelek, bool szurt);
TNyilvForras TermekListaForras(bool megjegyzesekIs, const QStringList& feltetelek, bool szurt);

// "select * from <temp> where id>0 order by <mezo> <irany>, id"; the field must be a plain
// name and the direction "ASC" or "DESC" (anything else throws AdatbazisHiba).
QString NyilvRendezettSelect(const QString& tempTabla, const QString& mezo, const QString& irany);

// Price categories 2 and 3 count as used when their maximum or minimum net price is not 0.
struct TArkategoriaHasznalat {
    bool Ar2 = false;
    bool Ar3 = false;
};
TArkategoriaHasznalat ArkategoriakHasznalata(QSqlDatabase db);

enum class TorlesEredmeny {
    Torolve, // the row is gone
    Rejtve,  // a document refers to it: it was hidden (TOROLT = 'T') instead
};

// Deletes the partner, or hides it when any document refers to it; one transaction.
TorlesEredmeny PartnerTorlese(QSqlDatabase db, int id);
// Deletes the product and its photo, or hides it when any document line refers to it; one
// transaction (the photo stays with a hidden product).
TorlesEredmeny TermekTorlese(QSqlDatabase db, int id);

// Every row of the temporary table: the unreferenced ones are deleted in one transaction (the
// products' orphaned photos with them); after that commit, the rest are hidden in another.
void PartnerTomegesTorles(QSqlDatabase db);
void TermekTomegesTorles(QSqlDatabase db);

// TOROLT := NULL for one row, or for every row of the temporary table. BUILDNO is left alone.
void PartnerRejtettAllapotVisszavonasa(QSqlDatabase db, int id);
void TermekRejtettAllapotVisszavonasa(QSqlDatabase db, int id);
void PartnerTomegesVisszaallitas(QSqlDatabase db);
void TermekTomegesVisszaallitas(QSqlDatabase db);

// The product grid's column order after opening: the field order of the grid given the saved
// layout text, the visible fields and the used price categories. A field found in the saved
// layout keeps the user's place; a visible field not in it is moved after its anchor (TERMEKKOD
// and VTSZ right after MEGNEVEZES, code first; NETTOAR2/BRUTTOAR2 after BRUTTOAR; NETTOAR3/
// BRUTTOAR3 after BRUTTOAR2 when category 2 is used, else after BRUTTOAR).
struct TTermekOszlopBeallitas {
    bool Termekkod = false; // "Termékkód rögzítése" = "1"
    bool Vtsz = false;      // "VTSZ rögzítése" = "1"
    TArkategoriaHasznalat Arak;
};
QStringList TermekOszlopSorrend(const QStringList& mezok, const QString& mentettElrendezes,
                                const TTermekOszlopBeallitas& b);
// Whether the product grid shows the field at all under the settings.
bool TermekOszlopLathato(const QString& mezo, const TTermekOszlopBeallitas& b);

// Where the photo quick view goes: top right when more than 20 rows are on screen and the
// current screen row lies below 60 % of them, else bottom right.
bool GyorsnezetFelul(int lathatoSorok, int aktualisKepernyoSor);

// A register's rebuild: whether its filter filters, and where its model reads the list.
struct TTorzsNyilvLista {
    bool Szurt = false;
    TNyilvForras Forras;
};
// The partner register's temporary table from the filter (conditions and readable lines by
// PartnerSzuresFeltetelek) and its list select.
TTorzsNyilvLista PartnerNyilvEpites(QSqlDatabase db, const TPartnerSzuroAdatok& szuro, bool vegyesZododozas,
                                    bool megjegyzesekIs, QStringList& leiras);
// The same for the product register (TermekSzuresFeltetelek), with the price categories in use.
struct TTermekNyilvLista : TTorzsNyilvLista {
    TArkategoriaHasznalat Arak;
};
TTermekNyilvLista TermekNyilvEpites(QSqlDatabase db, const TTermekSzuroAdatok& szuro, const TSzuresCsopArray& csoportok,
                                    const TSzuresCsopArray& afakulcsok, const TTermekElore& elore,
                                    const TTermekSzuresKornyezet& kornyezet, bool megjegyzesekIs, QStringList& leiras);
