#pragma once
// The rules of the product editor apart from its window: the net/gross price pairs and the
// price multipliers, the price limit, cleaning and checking the fields, the save of one
// TERMEK row under its version, the photo store, and the rules a chosen photo must meet.
#include <QByteArray>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"

// ---------------------------------------------------------------------------------------------
// Prices

// One price category: the net and the gross unit price.
struct TArPar {
    Decimal Netto;
    Decimal Brutto;
    bool operator==(const TArPar&) const = default;
};

// Net entered: net rounded to the decimals, VAT = round(net × rate / 100), gross = net + VAT.
TArPar ArParNettobol(int tizedes, const Decimal& netto, const Decimal& kulcs);
// Gross entered: gross rounded to the decimals, net by NettoArBruttobol.
TArPar ArParBruttobol(int tizedes, const Decimal& brutto, const Decimal& kulcs);
// The pair again at another rate, from the side that is entered in the mode.
TArPar ArParUjraszamitasa(bool bruttoMod, int tizedes, const TArPar& par, const Decimal& kulcs);

// The multiplier in percent from its company setting ("Árszorzó2", "Árszorzó3"), which holds the
// percentage times 100 as a whole number: "11000" is 110 %. Anything else is 0.
Decimal ArszorzoSzazalek(const QString& beallitas);
// Price 2 or 3 from price 1 by the multiplier: the entered side is round(price 1 × p / 100),
// the other side follows. No answer for a multiplier of 0 or less: that price stays.
std::optional<TArPar> SzorzottArPar(bool bruttoMod, int tizedes, const TArPar& ar1, const Decimal& szorzo,
                                    const Decimal& kulcs);

// Prices must stay below 100,000,000,000 in absolute value (that value itself is refused).
bool ArKorlatEllenorzes(const Decimal& ar);
inline const QString ArTulNagyUzenet = QStringLiteral("A megadott szám túl nagy!");

// A price typed with "," or "." as the decimal separator, blanks (thousands) allowed; an
// empty text is 0. No answer for text that is no number.
std::optional<Decimal> ArSzovegbol(const QString& szoveg);

// ---------------------------------------------------------------------------------------------
// The product row

struct TTermekAdatok {
    int Id = 0;
    QString Megnevezes;
    QString Termekkod;
    QString Mee;
    QString Vtsz;
    QString Megjegyzes;
    QString MegjegyzesSzla;
    TArPar Ar[3];
    int Afakod = 0;
    int Csoport1 = 0;
    bool Torolt = false;
    bool NincsKedvezmeny = false;
    int BuildNo = 0;
};

// The row of the product; none when it is gone. Throws AdatbazisHiba.
std::optional<TTermekAdatok> TermekBetoltese(QSqlDatabase db, int id);

// Line breaks become blanks, then the text is trimmed.
QString TermekMezoTisztitasa(const QString& szoveg);

// Whether another product (hidden ones included) has the name / the code, compared without
// regard to case. Throws AdatbazisHiba.
bool TermekNevFoglalt(QSqlDatabase db, const QString& nev, int sajatId);
bool TermekkodFoglalt(QSqlDatabase db, const QString& kod, int sajatId);

// The field that a failed check points the user to.
enum class TermekHibaHely { Nincs, Megnevezes, Ar, Mee, Afakod, Termekkod };

struct TTermekEllenorzes {
    TermekHibaHely Hely = TermekHibaHely::Nincs;
    int ArSorszam = -1; // Hely == Ar: 0..5 = net 1, gross 1, net 2, gross 2, net 3, gross 3
    QString Uzenet;
    bool Ervenyes() const { return Hely == TermekHibaHely::Nincs; }
};

struct TTermekTiltasok {
    bool AzonosNev = false; // "Azonos terméknév tiltás" = "1"
    bool AzonosKod = false; // "Azonos termékkód tiltás" = "1"
};

// Cleans the name, unit, code and VTSZ in place, then checks in order: name given, the six
// prices within the limit, name unique (when banned), unit given, VAT rate chosen, code unique
// (when banned). Answers the first failure. Throws AdatbazisHiba.
TTermekEllenorzes TermekAdatokEllenorzese(QSqlDatabase db, TTermekAdatok& adatok, const TTermekTiltasok& tiltasok);

enum class TermekMentesEredmeny { Mentve, Torolve, Modositva };
inline const QString TermekToroltUzenet = QStringLiteral(
    "A tétel adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString TermekModositottUzenet = QStringLiteral(
    "A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString TermekMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

// Inserts the product (Id 0) or writes it back when its BUILDNO is still the loaded one. On
// success Id and BuildNo hold the stored row's. Throws AdatbazisHiba when the statement fails.
TermekMentesEredmeny TermekMentese(QSqlDatabase db, TTermekAdatok& adatok);

// ---------------------------------------------------------------------------------------------
// Photo

enum class KepMuvelet { Nincs = 0, Torles = 1, Csere = 2 };

// The stored photo of the product: none, deleted (Torles), or replaced by the JPEG (Csere) in
// one transaction, so a failed store keeps the old photo. False when it failed.
bool KepMentese(QSqlDatabase db, int termekId, KepMuvelet muvelet, const QByteArray& jpeg);
inline const QString KepMentesHibaUzenet = QStringLiteral("A kép elmentése nem sikerült!");

inline constexpr int KepMaxSzelesseg = 1024;
inline constexpr int KepMaxMagassag = 768;
inline constexpr qint64 KepMaxBajt = 204800;

enum class KepElfogadas { Elfogadva, TulNagyMeret, TulNagyFajl, BetoltesHiba };
// A picture of that size and JPEG byte count may be a product photo.
KepElfogadas KepElfogadasa(QSize meret, qint64 jpegBajt);
// The message of a refusal; empty when accepted.
QString KepElfogadasUzenet(KepElfogadas e);

// Reads a chosen JPEG file: its bytes (stored as they are) and its decoded size. BetoltesHiba
// for a file that cannot be read or is no JPEG.
struct TKepFajl {
    KepElfogadas Eredmeny = KepElfogadas::BetoltesHiba;
    QByteArray Jpeg;
    QSize Meret;
};
TKepFajl KepFajlBetoltese(const QString& utvonal);

// The folder part of a chosen file, kept as the next start folder.
QString KepUtvonalMappa(const QString& fajl);
