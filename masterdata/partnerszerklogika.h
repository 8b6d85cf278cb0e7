#pragma once
// The rules of the partner editor apart from its window: one UGYFEL row as values, its load
// and its save under the row version, cleaning and checking the fields, the postcode and city
// assistance of the two addresses, the capitalised name prefill, the discount text and the
// web address the "Web" button may open.
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <QList>
#include <optional>

#include "core/decimal.h"

// ---------------------------------------------------------------------------------------------
// The partner row

// One address block: billing (SZLA...) or postal (POS...).
struct TPartnerCim {
    QString Nev;
    QString Orszag;
    QString Irsz;
    QString Varos;
    QString Cim;
    bool operator==(const TPartnerCim&) const = default;
};

// Every column of UGYFEL.
struct TPartnerAdat {
    int Id = 0;
    TPartnerCim Szla;
    TPartnerCim Pos;
    QString Kapcsolattarto;
    QString Telefon;
    QString Fax;
    QString Email;
    QString Bankzododoszam;
    QString Web;
    QString Adoszam;
    QString Euadoszam;
    int Csoport1 = 0;
    int Fizmodkod = 0;
    Decimal Kedvezmeny;    // percent; negative: surcharge
    int Arkategid = 1;     // 1..3
    QString Zododozasimod; // "P", "E" or empty (NULL)
    QString Megjegyzes;
    QString MegjegyzesSzla;
    bool Torolt = false;
    int BuildNo = 0;
};

// The row of the partner; none when it is gone (or for id 0). Throws AdatbazisHiba.
std::optional<TPartnerAdat> PartnerBetoltese(QSqlDatabase db, int id);

// The fields a copy takes over from its source: everything but the id, the hidden state and
// the version. Without the invoicing-mode combo the mode is not copied.
TPartnerAdat PartnerMasolata(const TPartnerAdat& forras, bool zododozasiModIs);

enum class PartnerMentesEredmeny { Mentve, Torolve, Modositva };
inline const QString PartnerToroltUzenet = QStringLiteral(
    "Az ügyfél adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString PartnerModositottUzenet = QStringLiteral(
    "Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString PartnerMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

// Inserts the partner (Id 0) in one statement, or writes it back in one statement when its
// BUILDNO is still the loaded one. zododozasiModIs: the invoicing mode is written (the combo
// is shown); otherwise a change leaves the stored mode alone. The hidden state is never
// written. On success Id and BuildNo hold the stored row's. Throws AdatbazisHiba when the
// statement fails.
PartnerMentesEredmeny PartnerMentese(QSqlDatabase db, TPartnerAdat& adatok, bool zododozasiModIs);

// ---------------------------------------------------------------------------------------------
// Cleaning and checking

// Line breaks become blanks, then the text is trimmed.
QString PartnerMezoTisztitasa(const QString& szoveg);
// Cleans the tax numbers, both addresses and the contact fields in place; the notes stay as
// typed.
void PartnerMezokTisztitasa(TPartnerAdat& adatok);


// The field a check points the user to before its message or question.
enum class PartnerHibaHely { Nev, Adoszam, EuAdoszam, Kedvezmeny };

// The questions of the checks; a Yes lets the check pass on the next run.
enum class PartnerKerdes { AdoszamNelkul, AdoszamDuplikacio, EuAdoszamDuplikacio };

// What a run of the checks found: the row may be saved (Ervenyes), or a message stops it
// (Uzenet), or a Yes/No question waits for its answer (Kerdes; No stops the save, Yes runs
// the checks again with the answer added). Hely is the field of the message or question.
struct TPartnerEllenorzes {
    enum class Fajta { Ervenyes, Uzenet, Kerdes };
    Fajta Eredmeny = Fajta::Ervenyes;
    PartnerHibaHely Hely = PartnerHibaHely::Nev;
    QString Szoveg;
    PartnerKerdes Kerdes = PartnerKerdes::AdoszamNelkul;
    bool Ervenyes() const { return Eredmeny == Fajta::Ervenyes; }
};

// Cleans the fields and runs the checks in order: name given; for a company (private person
// box clear) no "-" tax number, a new company without tax numbers only after Yes, duplicate
// tax and EU tax numbers only after Yes; a discount of at most 100. A question answered Yes
// (in igenek) passes. Answers the first message or unanswered question. Throws AdatbazisHiba
// when the duplicate look-up fails.
TPartnerEllenorzes PartnerAdatokEllenorzese(QSqlDatabase db, TPartnerAdat& adatok, bool maganszemely, int modositandoId,
                                            const QList<PartnerKerdes>& igenek = {});

// Texts of the checks.
inline const QString PartnerNevHianyzikUzenet = QStringLiteral("Kérem, adja meg a partner nevét!");
inline const QString CegKotojelesAdoszamUzenet = QStringLiteral(
    "Cég esetén adja meg az adószámot vagy hagyja üresen az adószám mezőt!\n"
    "Magánszemély esetén jelölje be a név mellett, hogy a partner magánszemély!");
inline const QString AdoszamNelkuliCegKerdes = QStringLiteral(
    "Biztos benne, hogy gazdasági tevékenységet nem folytató (adószámmal nem rendelkező) "
    "szervezetet kíván rögzíteni?\n"
    "(Magánszemély esetén jelölje be a név mellett, hogy a partner magánszemély!)");
inline const QString TulNagyKedvezmenyUzenet = QStringLiteral(
    "100%-nál nagyobb kedvezmény nem adható a partner részére!");
QString AdoszamDuplikacioKerdes(const QString& adoszam);
QString EuAdoszamDuplikacioKerdes(const QString& euAdoszam);

// ---------------------------------------------------------------------------------------------
// Address assistance

// Leaving a postcode: when it is given, differs from its value at entry and the country means
// Hungary, the city becomes the postcode's city when one is known; true when it did.
bool IrszElhagyasa(QSqlDatabase db, TPartnerCim& cim, const QString& irszBelepeskor);
// Leaving a city: with a city and no postcode the postcode becomes the city's first one.
void VarosElhagyasa(QSqlDatabase db, TPartnerCim& cim);
// New partner: the empty postal postcode and city take the billing ones.
void PostaiIrszVarosKitoltese(const TPartnerCim& szla, TPartnerCim& pos);
// "Számlázási cím átvétele": the billing address as the postal one.
void SzamlazasiCimAtvetele(const TPartnerCim& szla, TPartnerCim& pos);

// ---------------------------------------------------------------------------------------------
// Small texts

// Trimmed, the first letter and every letter after a blank upper-cased, the rest unchanged.
QString SzavakNagyKezdobetuvel(const QString& szoveg);

// The discount as shown: two decimals, "," and "%" ("12,50%").
QString KedvezmenySzoveg(const Decimal& kedvezmeny);
// The discount to type over: exact, "," and no trailing zeros ("12,5").
QString KedvezmenySzerkesztoSzoveg(const Decimal& kedvezmeny);
// A typed discount ("12,5", "-10", "12.50%"); empty text is 0. None when it is no number.
std::optional<Decimal> KedvezmenySzovegbol(const QString& szoveg);

// The address the "Web" button opens: http and https only, "http://" put before an address
// without a scheme; none for an empty text, another scheme or an address without a host.
std::optional<QUrl> PartnerWebCim(const QString& web);
