#pragma once
// Hungarian tax numbers: the check digit of the base number, the form of a Hungarian tax
// number and the validity check with its messages. The taxpayer query of the online service
// is a hook that the caller passes; without it only format and check digit decide.
#include <QString>
#include <functional>
#include <optional>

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
