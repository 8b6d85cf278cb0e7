#pragma once
// The rows that a company database starts with: VAT rates, payment methods with their foreign
// names, the home currency, the print languages and their captions, e-mail and note templates,
// postcodes. The schema check decides when each set is written; every routine here writes one
// set in one transaction and shows the set's own message when it fails.
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The print languages: ids 1 (Hungarian) to 10.
inline constexpr int NyelvekSzama = 10;

// One line of the caption table: language id, caption, caption number.
struct ForditasSor {
    int NyelvId = 0;
    QString Megnevezes;
    int Tag = 0;
};

// The captions that the program ships, every language with the same caption numbers. Throws
// std::runtime_error when the stored table is damaged (a line that is not "id|caption|tag").
QList<ForditasSor> ForditasTabla();

// The eight VAT rates, 27 % the default. "Az ÁFA kulcsok feltöltése nem sikerült!"
bool AfakulcsokFeltoltese(QSqlDatabase db);

// The payment methods 1-4 and their names in the languages 2-10. "A fizetési módok feltöltése
// nem sikerült!"
bool FizetesiModokFeltoltese(QSqlDatabase db);

// The home currency "Ft" as id 1. "A pénznemek feltöltése nem sikerült!"
bool FoDevizaFeltoltese(QSqlDatabase db);

// Empties NYELVEK and writes the ten languages, both in one transaction. "Az elérhető nyelvek
// frissítése nem sikerült!" when the emptying fails, "A nyelvek feltöltése nem sikerült!" when
// the rows do not go in.
bool NyelvekFeltoltese(QSqlDatabase db);

// Empties FORDITAS. "A nyelvi fordítás állomány frissítése nem sikerült!"
bool ForditasUritese(QSqlDatabase db);

// Writes the caption table into FORDITAS. "A nyelvi fordítás feltöltése nem sikerült!"
bool ForditasFeltoltese(QSqlDatabase db);

// The nine e-mail templates (ids 1-9) and, after deleting every "Emailsablon ..." setting, the
// template choice of each sending function. "Az e-mail sablonok feltöltése nem sikerült!"
bool EmailSablonokFeltoltese(QSqlDatabase db);

// Adds one of the nine templates (by its number 1-9) under a new id and makes it the choice of
// its sending function, in one transaction. Shows a message naming the template on failure.
bool EmailSablonHozzaadasa(QSqlDatabase db, int sablonSorszam);

// The four empty note templates and the four letter templates. "A megjegyzés sablonok
// feltöltése nem sikerült!"
bool MegjegyzesSablonokFeltoltese(QSqlDatabase db);

// Adds the letter template of the kind: 'F' demand letter, 'E' balance statement, '1' payment
// reminder, 'I' performance certificate. Shows a message naming the template on failure.
bool MegjegyzesSablonHozzaadasa(QSqlDatabase db, QChar tipus);

// Empties IRSZ. "Az irányítószámok frissítése jelenleg nem lehetséges! Próbálja újra!"
bool IranyitoszamokUritese(QSqlDatabase db);

// Loads the postcode file of the program folder into IRSZ in one transaction. The file is in
// code page 1250, one "postcode|settlement" per line; a line without "|" is a settlement with an
// empty postcode; empty lines are skipped. A file that cannot be opened shows "Az
// irányítószámokat tartalmazó fájl (<name>) megnyitása nem sikerült!", a value too long for its
// column shows the line; both, and a failed insert, give false with nothing written.
bool IranyitoszamokBetoltese(QSqlDatabase db, const QString& programUtvonal, const QString& fajlNev);
