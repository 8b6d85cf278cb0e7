#pragma once
// The system's converter (iconv) as an outside reference for code page 1250 in the tests.
#include <QByteArray>
#include <iconv.h>

namespace teszt {

inline const QByteArray kNincsIconv("<nincs iconv>");

// The UTF-8 form of one code page 1250 byte as iconv gives it; empty when iconv refuses the
// byte, kNincsIconv when the system has no such converter.
inline QByteArray IconvCp1250Utf8(unsigned char bajt)
{
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return kNincsIconv;
    char be[1] = {static_cast<char>(bajt)};
    char ki[8] = {};
    char* bep = be;
    char* kip = ki;
    size_t beHossz = 1;
    size_t kiHossz = sizeof ki;
    const size_t r = iconv(cd, &bep, &beHossz, &kip, &kiHossz);
    iconv_close(cd);
    return r == static_cast<size_t>(-1) ? QByteArray() : QByteArray(ki, kip - ki);
}

} // namespace teszt
