#pragma once
// Secrets that the program keeps (mail password, keys of outside services) are stored
// encrypted with AES-256-GCM under a key of this installation. The key lives in the
// installation settings, never in a database, so a copied database gives nothing away.
#include <QByteArray>
#include <QString>
#include <optional>

// The stored form begins with this prefix: "AESGCM1:" + base64(nonce | ciphertext | tag).
inline constexpr char kTitokElotag[] = "AESGCM1:";

// True when the text is in the stored form (by its prefix; whether it decrypts is not checked).
bool IsTitkositottForma(const QString& tarolt);

// Encrypts the secret under the installation key, creating the key at random when there is
// none yet. Nothing when the key cannot be created or kept (settings not writable) or when the
// encryption itself fails.
std::optional<QString> TitokTitkositas(const QString& titok);

// The secret of a stored form; nothing when the text is not in the stored form, is damaged,
// was made under another key, or there is no key.
std::optional<QString> TitokVisszafejtes(const QString& tarolt);

// The same pair under a key given by the caller (32 bytes); the installation-key forms above
// use these.
std::optional<QString> TitokTitkositasKulccsal(const QString& titok, const QByteArray& kulcs);
std::optional<QString> TitokVisszafejtesKulccsal(const QString& tarolt, const QByteArray& kulcs);

// The name of the installation value that holds the key (base64 of 32 bytes).
QString TitokKulcsBeallitasNev();
