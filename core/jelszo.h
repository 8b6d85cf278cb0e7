#pragma once
// User passwords in FELHASZNALOK.PASSWORD. An empty value means that the user has no password.
// A password set by this program is kept as a salted PBKDF2-HMAC-SHA256 hash:
//   "PBKDF2-SHA256$<iterations>$<base64 salt>$<base64 digest>"
// (about 90 characters of the column's 200). Any other non-empty value is a plain password of an
// older version: it is accepted once more, compared without regard to case, and replaced by the
// hash at that login.
#include <QSqlDatabase>
#include <QString>

inline const QString JelszoHashElotag = QStringLiteral("PBKDF2-SHA256$");
// The cost of a new hash; the stored text carries its own count, so it may grow later.
inline constexpr int JelszoIteraciok = 600000;

// The stored form of a password: empty for an empty password (no password), else a hash with a
// fresh random salt. For a non-empty password an empty result means that the hash could not be
// made (no random source); the caller must not store anything then.
QString JelszoTaroltFormaja(const QString& jelszo);
QString JelszoTaroltFormaja(const QString& jelszo, int iteraciok);

// True when the stored value is in the hashed form (by its marker).
bool IsJelszoHash(const QString& tarolt);

enum class JelszoEgyezes {
    Nem,       // the typed password does not match
    Igen,      // matches the hash, or both are empty
    RegiForma, // matches an older plain value: replace it by the hash
};

// Compares a typed password with the stored value, without touching the database. A damaged
// hash matches nothing.
JelszoEgyezes JelszoOsszevetes(const QString& tarolt, const QString& beirt);

// The login's check of the user's password. A match with an older plain value replaces it by the
// hash of the typed password at once (only while the row still holds that value; its BUILDNO is
// raised). Throws AdatbazisHiba when that replacement fails.
bool JelszoEllenorzes(QSqlDatabase rendszer, int felhasznaloId, const QString& tarolt, const QString& beirt);
