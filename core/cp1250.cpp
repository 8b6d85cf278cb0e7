/*
 * Converts text to and from code page 1250, one byte for each UTF-16 unit. Decoding reads the
 * upper half from a table by index, and encoding uses a hash built from the same table, so the two
 * directions cannot drift apart. The string functions only repeat the single-character ones.
 */
#include "core/cp1250.h"

#include <QHash>

namespace {

// Stands for a byte without a character. It is kept out of the reverse table, so U+FFFD in a text
// cannot be encoded.
constexpr char16_t kNincs = 0xFFFD;

// The characters of the bytes 0x80-0xFF; below 0x80 the code page is ASCII.
constexpr char16_t kFelso[128] = {
    // 0x80
    0x20AC,
    kNincs,
    0x201A,
    kNincs,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    kNincs,
    0x2030,
    0x0160,
    0x2039,
    0x015A,
    0x0164,
    0x017D,
    0x0179,
    // 0x90
    kNincs,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    kNincs,
    0x2122,
    0x0161,
    0x203A,
    0x015B,
    0x0165,
    0x017E,
    0x017A,
    // 0xA0
    0x00A0,
    0x02C7,
    0x02D8,
    0x0141,
    0x00A4,
    0x0104,
    0x00A6,
    0x00A7,
    0x00A8,
    0x00A9,
    0x015E,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x017B,
    // 0xB0
    0x00B0,
    0x00B1,
    0x02DB,
    0x0142,
    0x00B4,
    0x00B5,
    0x00B6,
    0x00B7,
    0x00B8,
    0x0105,
    0x015F,
    0x00BB,
    0x013D,
    0x02DD,
    0x013E,
    0x017C,
    // 0xC0
    0x0154,
    0x00C1,
    0x00C2,
    0x0102,
    0x00C4,
    0x0139,
    0x0106,
    0x00C7,
    0x010C,
    0x00C9,
    0x0118,
    0x00CB,
    0x011A,
    0x00CD,
    0x00CE,
    0x010E,
    // 0xD0
    0x0110,
    0x0143,
    0x0147,
    0x00D3,
    0x00D4,
    0x0150,
    0x00D6,
    0x00D7,
    0x0158,
    0x016E,
    0x00DA,
    0x0170,
    0x00DC,
    0x00DD,
    0x0162,
    0x00DF,
    // 0xE0
    0x0155,
    0x00E1,
    0x00E2,
    0x0103,
    0x00E4,
    0x013A,
    0x0107,
    0x00E7,
    0x010D,
    0x00E9,
    0x0119,
    0x00EB,
    0x011B,
    0x00ED,
    0x00EE,
    0x010F,
    // 0xF0
    0x0111,
    0x0144,
    0x0148,
    0x00F3,
    0x00F4,
    0x0151,
    0x00F6,
    0x00F7,
    0x0159,
    0x016F,
    0x00FA,
    0x0171,
    0x00FC,
    0x00FD,
    0x0163,
    0x02D9,
};

const QHash<char16_t, unsigned char>& Visszafele()
{
    // Filled on the first call and only read afterwards; C++ guarantees that this initialisation
    // runs once even with several threads.
    static const QHash<char16_t, unsigned char> tabla = [] {
        QHash<char16_t, unsigned char> t;
        for (int i = 0; i < 128; ++i) {
            // Without this test U+FFFD would be encoded as 0x98, the last undefined byte inserted.
            if (kFelso[i] != kNincs)
                t.insert(kFelso[i], static_cast<unsigned char>(0x80 + i));
        }
        return t;
    }();
    return tabla;
}

} // namespace

QChar Cp1250Karakter(unsigned char bajt)
{
    // Example: 0xF5 - 0x80 = 0x75, entry 117, which is 0x0151, the letter ő.
    return bajt < 0x80 ? QChar(char16_t(bajt)) : QChar(kFelso[bajt - 0x80]);
}

QString Cp1250Dekodolas(const QByteArray& bajtok)
{
    QString szoveg;
    szoveg.reserve(bajtok.size());
    for (const char c : bajtok)
        szoveg.append(Cp1250Karakter(static_cast<unsigned char>(c)));
    return szoveg;
}

// On false the output byte keeps its earlier value.
bool Cp1250Bajt(QChar karakter, unsigned char& bajt)
{
    const char16_t u = karakter.unicode();
    // The reverse table holds only the upper half, so ASCII has to be answered here.
    if (u < 0x80) {
        bajt = static_cast<unsigned char>(u);
        return true;
    }
    const auto it = Visszafele().constFind(u);
    if (it == Visszafele().constEnd())
        return false;
    bajt = it.value();
    return true;
}

QByteArray Cp1250Kodolas(const QString& szoveg, char helyettesito)
{
    QByteArray bajtok;
    bajtok.reserve(szoveg.size());
    // A character outside the basic plane is two surrogates, neither in the table, so it becomes
    // two replacement bytes. The result is always as long as the QString.
    for (const QChar c : szoveg) {
        unsigned char b = 0;
        bajtok.append(Cp1250Bajt(c, b) ? static_cast<char>(b) : helyettesito);
    }
    return bajtok;
}
