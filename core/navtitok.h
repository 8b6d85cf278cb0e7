#pragma once
// The secrets of the company's online-invoice account in BEALLITASOK: the signing key
// "NAVONLINE-XMLALAIRO", the exchange key "NAVONLINE-XMLCSERE" and the password
// "NAVONLINE-PASSWORD", the last kept only as the SHA-512 hash that the API asks for. They are
// stored encrypted (core/titok.h); earlier versions stored the Base64 text of the value, which
// is read once and stored again encrypted.
#include <QSqlDatabase>
#include <QString>
#include <optional>

inline const QString kNavJelszoKulcs = QStringLiteral("NAVONLINE-PASSWORD");
inline const QString kNavAlairoKulcs = QStringLiteral("NAVONLINE-XMLALAIRO");
inline const QString kNavCsereKulcs = QStringLiteral("NAVONLINE-XMLCSERE");

// The secret stored under the key: empty when none is stored. An older Base64 value (code page
// 1250 bytes) is stored again encrypted on the way. Nothing when the stored form does not
// decrypt (damaged, or made under another installation key); it is then left as it is. Throws
// AdatbazisHiba when the read fails.
std::optional<QString> NavTitokOlvasas(QSqlDatabase db, const QString& kulcs);

// The SHA-512 hash of the account password, 128 upper-case hexadecimal digits: what the API
// sends. An older Base64 value holds the password itself: it is replaced by its hash, encrypted.
std::optional<QString> NavJelszoHashOlvasas(QSqlDatabase db);

// The password's hash as the API writes it.
QString NavJelszoHash(const QString& jelszo);

// Stores the secret encrypted (an empty one as empty); false when it cannot be encrypted (the
// installation key cannot be kept) or the row cannot be written.
bool NavTitokMentes(QSqlDatabase db, const QString& kulcs, const QString& titok);
