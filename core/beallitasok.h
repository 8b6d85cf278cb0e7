#pragma once
// Company settings: rows of BEALLITASOK in the company database, a name and a text value.
// The caller always gives the default, so the table holds only what somebody saved. Names
// are compared without regard to case. Beside them the checks of the decimals that every
// document froze when it was made.
#include <QSqlDatabase>
#include <QString>

// The widths of the columns: a longer name or value is cut to them.
inline constexpr int BeallitasKulcsHossz = 50;
inline constexpr int BeallitasErtekHossz = 255;

// The stored value of the setting on the company connection; the default when there is no
// row (a row holding NULL gives the empty text). Throws AdatbazisHiba when the read fails.
QString GetBeallitas(const QString& kulcs, const QString& alapertek);
// The same on the given connection.
QString GetBeallitasKapcsolattal(QSqlDatabase db, const QString& kulcs, const QString& alapertek);

// Stores the value, keeping one row per name; true when stored. A failure shows
// "A beállítást (<name>) nem sikerült elmenteni!" (title "Figyelmeztetés") and gives false.
bool SetBeallitas(const QString& kulcs, const QString& ertek);
bool SetBeallitas(QSqlDatabase db, const QString& kulcs, const QString& ertek);

// TIZEDESBEALLITASOK of the document header (a table of the program's own naming); empty when
// the row is missing. Throws AdatbazisHiba when the read fails.
QString GetBizonylatTizedesBeallitas(QSqlDatabase db, int id, const QString& tabla);

// True when a function may run on an old document: none of the current decimals is fewer than
// the document was made with (quantity decimals, and unless csakMennyiseg the unit price, line
// amount and total decimals of its currency). Otherwise warns with the list of the differences.
bool BizonylatTizedesEllenorzes(QSqlDatabase db, const QString& beallitas, const QString& deviza, bool csakMennyiseg,
                                int mennyisegTizedes);
// The same with the quantity decimals of the login state.
bool BizonylatTizedesEllenorzes(QSqlDatabase db, const QString& beallitas, const QString& deviza, bool csakMennyiseg);

// A decimals column of the currency ("tizedesear", "tizedesresz" or "tizedesveg"), by id when
// it is positive, else by name; 0 when not found or on any failure.
int GetDevizaTizedesMezo(QSqlDatabase db, int devizaId, const QString& deviza, const QString& mezo);

// The largest unit-price decimals of all currencies; 0 when there is none.
int GetMaxTizedes(QSqlDatabase db);
