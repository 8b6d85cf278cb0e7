#pragma once
// Hungarian tax numbers: the check digit of the base number, the form of a Hungarian tax
// number and the validity check with its messages. The taxpayer query of the online service
// is a hook that the caller passes; without it only format and check digit decide.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/decimal.h"

// What the validity check found; the texts are filled only by a successful online query.
struct TNAVAdoszambolCim {
    bool Ervenyes = true;
    QString AfaKod;
    QString MegyeKod;
    QString Nev;
    QString Orszag;
    QString Irsz;
    QString Varos;
    QString Cim;
    // The message of an invalid (or unchecked) number; shown unless the check was silent.
    QString Uzenet;
};

// True when the check digit of the base number is right: the digits are kept, of 11 the
// first 8 are taken; anything but 8 digits is false.
bool AdoszamCDVEllenorzes(const QString& adoszam);

// True when the text holds no "/" or "\", no letter, and 8 or 11 digits (blanks, "-" and
// other signs do not count). With a country that is given and is not Hungary the check digit
// must be right too.
bool IsMagyarAdoszam(const QString& adoszam, const QString& orszag);

// The taxpayer query for the 8-digit base number (silent: the service's own warnings are
// suppressed). It answers the service's code: "1" valid (the record's texts filled), "0" not
// valid, "-1" unknown, empty when the service could not be reached; nothing when it was not
// asked at all (an outage, no account data).
using AdoszamOnlineLekerdezes
    = std::function<std::optional<QString>(const QString& alapszam, bool csendes, TNAVAdoszambolCim& cim)>;

// The validity check of a Hungarian tax number. "-" signs are removed; with huElotag a
// 10-character text beginning with "HU" is taken as its 8 digits. Wrong form or check digit
// is invalid; a valid number is then asked online when the hook is given. Messages are
// warning boxes titled "Figyelmeztetés", quoting the number as given, unless csendes.
TNAVAdoszambolCim ValosAdoszamEllenorzes(const QString& adoszam, bool csendes, bool huElotag,
                                         const AdoszamOnlineLekerdezes& online = {});

// Message texts of the check.
QString AdoszamFormatumUzenet(const QString& adoszam);
QString AdoszamNemValodiUzenet(const QString& adoszam);
QString AdoszamNemLetezikUzenet(const QString& adoszam);
QString AdoszamNemErvenyesUzenet(const QString& adoszam);
inline const QString AdoszamSzolgaltatasNemElerhetoUzenet = QStringLiteral(
    "A NAV online adószám ellenőrző szolgáltatás jelenleg nem elérhető!");

// 4 for a member of a VAT group (the 9th of 11 characters, "-" not counted, is "4"), 5 for a
// group's own number, 0 otherwise.
int CsoportosAdoszam(const QString& adoszam);

// The value after "label:" in a text (any case; "," counts as a blank), cut at the first
// blank. With normalizalas a blank or "-" after a two-letter prefix goes ("HU 12345676"),
// "12345676-241" keeps its base and every other "-" goes (a lone "-" stays). Empty when the
// label is empty or not found.
QString GetAdoszamFromString(const QString& szoveg, const QString& cimke, bool normalizalas);

// The labels of the tax number and of the EU tax number in the ten print languages.
const QStringList& AdoszamCimkek();
const QStringList& EUAdoszamCimkek();

// The tax numbers of a party ('K' issuer, 'V' customer) from its address box, or, with
// mezokbolKell, the numbers already held in separate fields cleaned. A Hungarian EU number
// gives the tax number and a "HU"-prefixed tax number the EU number; a customer's "-" (a
// private person) stays. An issuer without a number and without supplier profiles gets the
// digits of the company's "CEG_ADOSZAM" (read on db).
void AdoszamDetektFromBox(QSqlDatabase db, QChar tipus, const QString& doboz, QString& adoszam, QString& euAdoszam,
                          bool mezokbolKell, const QString& orszag);

// The first number of a VAT group member ("12345676-4-41") standing alone in a line of the
// box, as 11 digits; empty when there is none.
QString CsopAdoszamDetektFromBox(const QString& doboz);

// "-", ",", "/", "(" and ")" as blanks, trimmed.
QString CorrectVarosresz(const QString& varosresz);

// Same address when equal after upper-casing, "UTCA" as "U." and dropping blanks and . , / -.
bool CompareAddressIsSame(const QString& cim1, const QString& cim2);

// True when the rate (forints per unit) is outside the plausible range of the currency; the
// bounds are plausible and a currency without a range never is implausible.
bool ExtremArfolyamDetected(const QString& devizanem, const Decimal& arfolyam);

// Fills a partner's blank name, or its blank billing address, from the taxpayer data of its
// Hungarian tax number. eredmeny: empty when no check ran (not Hungarian, nothing to fill, no
// online account, or the check is switched off without kenyszeritett), "0" when it ran without
// a valid answer, "1" when valid; an 8-digit number then becomes its full form. An error of
// the check shows its warning and leaves the fields as they were.
void AdoszambolCimkitoltes(QSqlDatabase db, QString& eredmeny, QString& adoszam, bool kenyszeritett, QString& cim,
                           QString& varos, QString& irsz, QString& orszag, QString& nev,
                           const AdoszamOnlineLekerdezes& online);
inline const QString AdoszamOnlineHibaUzenet = QStringLiteral("Az online adószám ellenőrzése nem sikerült!");
