#pragma once
// Filter criteria of the registers: each builder writes the SQL condition and the readable
// description line in one pass, so the two can never disagree. Beside them the state of the
// check-list filters, kept apart from any widget: a check-list is its captions and a list of
// check states, item i belonging to entry i of its array.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

// One entry of a check-list filter. Ertek is what SQL compares ("0" for the empty entry,
// "NULL" for no value).
struct TSzuresCsopRecord {
    QString Ertek;
    QString Felirat;
    bool Kijelolt = false;
};
using TSzuresCsopArray = QVector<TSzuresCsopRecord>;

// The caption of the empty entry; its value "0".
inline const QString SzuresUresFelirat = QStringLiteral("(Üres)");

// Every added condition begins with " AND "; every description line ends with ",".
// Each builder returns true when it added something.

// Number range: blank bounds are not given; a bound that is not a number refuses the whole
// criterion (nothing added, false). Numbers reach SQL with ".".
bool SzuresTolIgFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& tol, const QString& felirat,
                         const QString& oszlop, const QString& ig);

// Date range: a null date is not given.
bool SzuresDatumFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& oszlop, const QString& felirat,
                         const QDate& tol, const QDate& ig);

// Text match, case-insensitive: mode 0 starts with, 1 exactly, 2 contains. Any other mode
// adds nothing and still gives true.
bool SzuresSzovegFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& ertek, const QString& felirat,
                          const QString& oszlop, int mod);

// The two-choice form of note fields: mode 0 starts with, 1 contains.
bool SzuresSzovegFeltetel2(QStringList& feltetelek, QStringList& leiras, const QString& ertek, const QString& felirat,
                           const QString& oszlop, int mod);

// A text match inside a rich-text column, which SQL cannot search: reads "select ID,<column>
// from <tabla> where <column> is not null order by ID", turns each value into the text the
// user sees, trims and upper-cases it, and keeps the IDs where the upper-cased value stands
// at the start (mode 0) or anywhere (mode 1). Adds " AND <alias>.id in (0,<id>,...)" (0 keeps
// the list from being empty) and the description of "starts with" or "contains".
// aliasOszlop is "<alias>.<column>"; tabla and both names are the program's own. False,
// adding nothing, for an empty value, another mode, or when reading fails (the error shown).
bool SzuresAzonositoListaFeltetel(QSqlDatabase db, QStringList& feltetelek, QStringList& leiras, const QString& ertek,
                                  const QString& felirat, const QString& aliasOszlop, const QString& tabla, int mod);

// The ticked entries as an OR group over several lines; nothing when none is ticked.
bool CsoportSzuresFeltetel(QStringList& feltetelek, QStringList& leiras, const TSzuresCsopArray& tomb,
                           const QString& felirat, const QString& oszlop);

// Turns the trailing "," of the last line into ".".
void SzuresLeirasLezarasa(QStringList& leiras);

// Fills the array from "select <ertek>,<felirat> from <tabla> [where ...] order by ...", all
// entries unticked, with "(Üres)" (value "0") at the end when uressel. tabla, feltetel,
// rendezes and the column names are the program's own SQL text, never user input. On a read
// error the array is left empty, the error is shown and the result is false.
bool CsoportListaFeltoltes(QSqlDatabase db, const QString& tabla, const QString& feltetel, const QString& rendezes,
                           bool uressel, TSzuresCsopArray& tomb, const QString& feliratOszlop,
                           const QString& ertekOszlop);

// The users of the system database, deleted ones left out. The administrator's login name
// ("RENDSZERGAZDA") gets the value "NULL". The logged-in administrator (user id 1) sees
// "<login> (<full name>)" as captions. Same failure handling as CsoportListaFeltoltes.
bool FelhasznaloListaFeltoltes(QSqlDatabase rendszerDb, int aktualisFelhasznaloId, TSzuresCsopArray& tomb);

// The three price categories with the names of the company settings. Throws AdatbazisHiba
// when the settings cannot be read.
void ArkategoriaListaFeltoltes(QSqlDatabase cegDb, TSzuresCsopArray& tomb);

// The captions of the array, to refill a check-list with.
QStringList CsoportListaMasolas(const TSzuresCsopArray& tomb);

// Check states of the items into the entries (items beyond the array are ignored).
void CsoportListaAllapotBeolvasas(TSzuresCsopArray& tomb, const QList<bool>& allapotok);
// Check states for the items from the entries; the list keeps its length.
void CsoportListaAllapotBeallitas(const TSzuresCsopArray& tomb, QList<bool>& allapotok);
// Ticks each target entry whose value a ticked source entry has; other ticks stay.
void CsoportListaAllapotAtvetel(const TSzuresCsopArray& forras, TSzuresCsopArray& cel);
// True when no entry is ticked (an empty array too): the group does not filter.
bool CsoportListaNincsKijelolve(const TSzuresCsopArray& tomb);
void CsoportListaMindenKijelol(QList<bool>& allapotok);
void CsoportListaKijelolesForditas(QList<bool>& allapotok);
// The caption of the only ticked entry; empty for none or more than one.
QString EgyetlenKijeloltElem(const TSzuresCsopArray& tomb);
