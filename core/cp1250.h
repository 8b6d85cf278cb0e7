#pragma once
// Code page 1250 (Central European), the code page of older data files (postcode list, backup
// information files) and of the stored rich-text notes. The Qt converters of this Qt version do
// not know it, so the program carries its own table.
#include <QByteArray>
#include <QString>

// The character of one byte; bytes that the code page leaves undefined (0x81, 0x83, 0x88, 0x90,
// 0x98) give U+FFFD.
QChar Cp1250Karakter(unsigned char bajt);

// Bytes in code page 1250 as text.
QString Cp1250Dekodolas(const QByteArray& bajtok);

// The byte of a character in code page 1250; false when the code page has no such character.
bool Cp1250Bajt(QChar karakter, unsigned char& bajt);

// Text in code page 1250; a character that the code page lacks becomes the replacement byte.
QByteArray Cp1250Kodolas(const QString& szoveg, char helyettesito = '?');
