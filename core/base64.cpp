#include "core/base64.h"

namespace {

// The value of an alphabet character; -1 for any other byte.
int Ertek(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QString Base64Kodol(const QByteArray& bajtok)
{
    return QString::fromLatin1(bajtok.toBase64());
}

QByteArray Base64Dekodol(const QByteArray& szoveg)
{
    QByteArray ki;
    ki.reserve(szoveg.size() * 3 / 4 + 3);
    quint32 gyujto = 0;
    int fuggo = 0;
    for (const char ch : szoveg) {
        const int v = Ertek(static_cast<unsigned char>(ch));
        if (v < 0)
            continue;
        gyujto = (gyujto << 6) | static_cast<quint32>(v);
        if (++fuggo == 4) {
            ki.append(static_cast<char>((gyujto >> 16) & 0xFF));
            ki.append(static_cast<char>((gyujto >> 8) & 0xFF));
            ki.append(static_cast<char>(gyujto & 0xFF));
            gyujto = 0;
            fuggo = 0;
        }
    }
    if (fuggo == 3) {
        ki.append(static_cast<char>((gyujto >> 10) & 0xFF));
        ki.append(static_cast<char>((gyujto >> 2) & 0xFF));
    } else if (fuggo == 2) {
        ki.append(static_cast<char>((gyujto >> 4) & 0xFF));
    }
    return ki;
}

QByteArray Base64Dekodol(const QString& szoveg)
{
    QByteArray bajtok;
    bajtok.reserve(szoveg.size());
    // A character above the byte range is outside the alphabet: skipped like any other.
    for (const QChar c : szoveg)
        bajtok.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0');
    return Base64Dekodol(bajtok);
}
