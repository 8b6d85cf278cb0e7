#pragma once
// The company's account at the tax authority's online invoice service: the technical user's
// login, password and two keys with the two switches of the online tax-number functions, as
// the account window loads, checks, tests and stores them.
#include <QSqlDatabase>
#include <QString>

#include "nav/navkuldes.h"

// The four fields of the account window, in the order they are checked.
enum class NavFiokMezo { TechUser, TechPass, XMLAlairokulcs, XMLCserekulcs };

inline constexpr int kNavTechUserMaxHossz = 15;
inline constexpr int kNavAlairoKulcsHossz = 32;
inline constexpr int kNavCsereKulcsHossz = 16;

inline const QString kNavTesztSikertelenUzenet = QStringLiteral(
    "A tesztkapcsolat nem sikerült! Az adatok begépelésénél ügyeljen a kis- és nagybetűk helyes megadására!");
inline const QString kNavCsereKulcsRosszUzenet = QStringLiteral(
    "A megadott XML cserekulcs nem megfelelő! Az adatok begépelésénél ügyeljen a kis- és nagybetűk helyes "
    "megadására!");
inline const QString kNavBekotesSikeresUzenet = QStringLiteral("A NAV bekötés sikeresen befejeződött!");

struct NavFiokAdatok {
    QString techUser;
    // As typed, never trimmed: the service hashes it so. Empty while a stored password is kept.
    QString jelszo;
    QString alairoKulcs;
    QString csereKulcs;
    bool vevoTaxOnline = true;
    bool vevoCimOnline = true;
    // SHA-512 of the stored password (the password itself is not kept); empty when none.
    QString taroltJelszoHash;
};

// The label that the field's messages begin with ("A technikai felhasználó neve" ...).
QString NavFiokMezoFelirat(NavFiokMezo mezo);

// MezoEllenorzes: the message when the field's value is refused, else empty. The login and
// the keys are trimmed first (the trimmed value is written back into `ertek`); the password
// stays as typed and only must not be blank. A blank password passes while a stored one is
// kept (`vanTaroltJelszo`).
QString MezoEllenorzes(NavFiokMezo mezo, QString& ertek, bool vanTaroltJelszo = false);

// The stored account (login from its Base64 form, secrets decrypted; one that does not decrypt
// comes back empty); the switches default to on. Throws AdatbazisHiba.
NavFiokAdatok NavFiokBetoltes(QSqlDatabase db);

// The test token exchange with the typed data, or the stored password's hash when none was
// typed: 0 no answer or a refusal, 1 a wrong exchange key, 2 success.
int NavFiokTeszt(NavKliens& kliens, const QString& adoszam, const NavFiokAdatok& a);

// The message that a failed test shows after the exchange's own; empty for success.
QString NavFiokTesztUzenet(int eredmeny);

// Stores the account, the switches ("1"/"0") and the tax number "CEG_ADOSZAM" in one
// transaction; a password left blank keeps the stored one. False when anything could not be
// stored (nothing is then changed).
bool NavFiokMentes(QSqlDatabase db, const NavFiokAdatok& a, const QString& adoszam);
