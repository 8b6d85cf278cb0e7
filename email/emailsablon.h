#pragma once
// The stored e-mail templates of the company (EMAILSABLON): a row as values, loading it (or
// the copy a new template starts from), the checks before a save, the save under the row
// version and the deletion together with the function bindings that name the template.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The macro words of the template editor's menu with their captions, in menu order.
struct TEmailMakro {
    QString Felirat;
    QString Szo;
};
const QList<TEmailMakro>& EmailMakrok();

struct TEmailSablon {
    int Id = 0; // 0: not stored yet
    QString Megnevezes;
    QString Targy;
    QString Szoveg; // RTF
    int BuildNo = 0;
};

inline const QString EmailSablonToroltUzenet = QStringLiteral(
    "Ezt a sablont egy másik felhasználó törölte a rendszerből!");
inline const QString EmailSablonMentesToroltUzenet = QStringLiteral(
    "Ezt a sablont egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString EmailSablonModositottUzenet = QStringLiteral(
    "A sablon adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString EmailSablonNevFoglaltUzenet = QStringLiteral(
    "Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!");
inline const QString EmailSablonMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

// The row; none when it is gone (or for id 0). Throws AdatbazisHiba.
std::optional<TEmailSablon> EmailSablonBetoltes(QSqlDatabase db, int id);

// A new template: name, subject and body of the copied one while it exists, else empty.
// Throws AdatbazisHiba.
TEmailSablon UjEmailSablon(QSqlDatabase db, int masolandoId);

// The field a finding points to.
enum class EmailSablonMezo { Nincs, Megnevezes, Szoveg };
struct TEmailSablonHiba {
    EmailSablonMezo Mezo = EmailSablonMezo::Nincs;
    QString Uzenet; // empty: the template may be saved
};

// Name given, body not empty (its plain text, trimmed), the name used by no other template
// (compared without regard to case). Throws AdatbazisHiba.
TEmailSablonHiba EmailSablonEllenorzes(QSqlDatabase db, const TEmailSablon& sablon, const QString& simaSzoveg);

enum class EmailSablonMentesEredmeny { Mentve, Torolve, Modositva, NevFoglalt };

// Inserts the template (Id 0) or writes it back in one statement while its BUILDNO is still the
// loaded one, raising it by one. A name taken meanwhile by another template is refused by the
// server's unique index. On success Id and BuildNo hold the stored row's. Throws AdatbazisHiba
// for any other failure.
EmailSablonMentesEredmeny EmailSablonMentes(QSqlDatabase db, TEmailSablon& sablon);

// The message of a refused save (title "Figyelmeztetés"); empty for a saved one.
QString EmailSablonMentesUzenet(EmailSablonMentesEredmeny eredmeny);

// Deletes the template and the binding of the function to it ("Emailsablon " + function name
// in BEALLITASOK, when it names this template) in one transaction. False when it failed
// (nothing is deleted then).
bool EmailSablonTorles(QSqlDatabase db, int id, const QString& funkcioNev);
