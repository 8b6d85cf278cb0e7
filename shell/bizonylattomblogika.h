#pragma once
// The rules of the pad list and the pad editor apart from their windows: the pads of a kind,
// the delete rules, one pad's row with its load, checks and save, and the master rows a pad
// may be offered for.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// One BIZONYLATTOMB row.
struct TBizonylattombAdat {
    int Id = 0;
    QString Tipus; // "S" invoices, "Z" delivery notes
    QString Elotag;
    int NyitoSorszam = 1;
    QString FelajanlasTipus; // "F", "D", "P"; empty: no automatic offer
    QString FelajanlasIdk;   // ",3,7,"
    QString Megjegyzes;
    bool Alapertelmezett = false;
    int BuildNo = 0;
};

// "Számlatömbök kezelése" or "Szállítólevéltömbök kezelése".
QString BizonylattombListaCim(const QString& tipus);

// The pads of the kind in prefix order (the one without prefix first). Throws AdatbazisHiba.
QList<TBizonylattombAdat> BizonylattombLista(QSqlDatabase db, const QString& tipus);

// The pad's row; none when it is gone (or for id 0). Throws AdatbazisHiba.
std::optional<TBizonylattombAdat> BizonylattombBetoltese(QSqlDatabase db, int id);

// ---------------------------------------------------------------------------------------------
// Delete

// What the list does on "Törlés": refuse with a message, or ask the question.
struct TBizonylattombTorlesVizsgalat {
    enum class Fajta { Nincs, Uzenet, Kerdes };
    Fajta Eredmeny = Fajta::Nincs;
    QString Cim;
    QString Szoveg;
};
TBizonylattombTorlesVizsgalat BizonylattombTorlesVizsgalat(QSqlDatabase db, int id);

// Deletes the pad unless it became the default or the last of its kind meanwhile; true when
// deleted. Documents numbered from it are not touched. Throws AdatbazisHiba.
bool BizonylattombTorlese(QSqlDatabase db, int id);

inline const QString BizonylattombTorlesHibaUzenet = QStringLiteral(
    "A bizonylattömb törlése nem sikerült! Próbálja újra!");

// ---------------------------------------------------------------------------------------------
// The editor

// An entry of the offer combo: its code ("" off, "F", "D", "P"), caption, and the caption of
// its master-row group.
struct TFelajanlasMod {
    QString Kod;
    QString Felirat;
    QString Csoport;
};
// "Kikapcsolva"; payment methods only for invoice pads; currencies; supplier profiles only
// when there is one. Throws AdatbazisHiba.
QList<TFelajanlasMod> FelajanlasModok(QSqlDatabase db, const QString& tipus);

// A master row of the offer list.
struct TAjanlasElem {
    int Id = 0;
    QString Nev;
    bool Kijelolt = false;
};
// The payment methods, currencies or supplier profiles by name; ticked those in the stored
// list. Hidden payment methods only when the stored list holds them. Throws AdatbazisHiba.
QList<TAjanlasElem> AjanlasTorzsBetoltese(QSqlDatabase db, const QString& kod, const QString& taroltIdk);

// The start serial as typed: empty or 0 is 1; none for a text that is no number from 1 to 9999.
std::optional<int> NyitoSorszamSzovegbol(const QString& szoveg);
inline const QString NyitoSorszamHibaUzenet = QStringLiteral(
    "A bizonylatszám kezdő sorszáma csak 1 és 9999 közötti egész szám lehet!");

// The field a check points to.
enum class BizonylattombHibaHely { Elotag, NyitoSorszam, Lista };

// The outcome of the checks: savable, messages (each shown, in order), or the question about
// the changed prefix waiting for its answer.
struct TBizonylattombEllenorzes {
    enum class Fajta { Ervenyes, Uzenet, Kerdes };
    Fajta Eredmeny = Fajta::Ervenyes;
    BizonylattombHibaHely Hely = BizonylattombHibaHely::Elotag;
    QStringList Szovegek;
    bool Ervenyes() const { return Eredmeny == Fajta::Ervenyes; }
};

inline const QString ElotagValtozasKerdes = QStringLiteral(
    "Ön megváltoztatta a bizonylattömb előtagját!\n"
    "Új előtag esetén a megadott kezdősorszámtól indul majd a sorszámozás, már korábban használt előtag esetén "
    "pedig folytatódik.\n"
    "Biztosan szeretné elmenteni ezt a beállítást?");

// Trims the prefix and note of the row and checks it: the start serial (nyitoSzoveg as typed),
// a changed prefix only after Yes (elotagValtozasIgen), no other pad of the kind with the
// prefix, a ticked entry when an offer is chosen, the ticked entries still existing and
// offered by no other pad. Throws AdatbazisHiba.
TBizonylattombEllenorzes BizonylattombEllenorzes(QSqlDatabase db, TBizonylattombAdat& adat, const QString& nyitoSzoveg,
                                                 const QString& betoltottElotag, const QList<TAjanlasElem>& lista,
                                                 bool elotagValtozasIgen);

enum class BizonylattombMentesEredmeny { Mentve, Torolve, Modositva };
inline const QString BizonylattombToroltMenteskor = QStringLiteral(
    "Ezt a bizonylattömböt egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString BizonylattombModositottMenteskor = QStringLiteral(
    "A bizonylattömb adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString BizonylattombMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

// Saves the row in one transaction: the offer from the ticked entries (an offered pad is no
// default), the row inserted or written back under its BUILDNO, and the default mark taken
// from the kind's other pads. On success Id and BuildNo are the stored row's. Throws
// AdatbazisHiba (nothing saved).
BizonylattombMentesEredmeny BizonylattombMentese(QSqlDatabase db, TBizonylattombAdat& adat,
                                                 const QList<TAjanlasElem>& lista);
