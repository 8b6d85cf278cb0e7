#pragma once
// Standard Base64 (RFC 4648: A-Z, a-z, 0-9, "+", "/", "=" padding) for binary data exchanged as
// text: document files sent to outside services and the Base64 fields of the tax authority's
// API. A codec only: secrets are never kept in this form (core/titok.h).
#include <QByteArray>
#include <QString>

// Four characters for every three bytes; a final single byte gives two characters and "==",
// a final pair three characters and "=". No line breaks.
QString Base64Kodol(const QByteArray& bajtok);

// Reads the alphabet characters and skips every other one (blanks, line breaks, "=", bytes
// above 127 ...). Four characters give three bytes; at the end three pending characters give
// two bytes, two give one, a single one nothing.
QByteArray Base64Dekodol(const QByteArray& szoveg);
// The same for text; characters outside the alphabet are skipped as above.
QByteArray Base64Dekodol(const QString& szoveg);
