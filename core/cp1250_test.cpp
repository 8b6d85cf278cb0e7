#include "core/cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

namespace {

// The system's own converter as the reference; an empty text for a byte that it refuses.
QString RendszerKonverzio(unsigned char bajt)
{
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QStringLiteral("<nincs iconv>");
    char be[1] = {static_cast<char>(bajt)};
    char ki[8] = {};
    char* bep = be;
    char* kip = ki;
    size_t beHossz = 1;
    size_t kiHossz = sizeof ki;
    const size_t r = iconv(cd, &bep, &beHossz, &kip, &kiHossz);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return {};
    return QString::fromUtf8(ki, kip - ki);
}

TEST(Cp1250, MindenBajtAzIconvSzerint)
{
    for (int b = 0; b < 256; ++b) {
        const QString vart = RendszerKonverzio(static_cast<unsigned char>(b));
        ASSERT_NE(vart, QStringLiteral("<nincs iconv>"));
        const QChar kapott = Cp1250Karakter(static_cast<unsigned char>(b));
        if (vart.isEmpty())
            EXPECT_EQ(kapott.unicode(), 0xFFFD) << "bájt " << b;
        else
            EXPECT_EQ(QString(kapott), vart) << "bájt " << b;
    }
}

TEST(Cp1250, MagyarEkezetekOdaVissza)
{
    const QString szoveg = QStringLiteral("Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP ’Tartozás’");
    const QByteArray bajtok = Cp1250Kodolas(szoveg);
    EXPECT_EQ(bajtok.size(), szoveg.size());
    // ő and ű are where Latin-1 has õ and û: the tell-tale of the right code page.
    EXPECT_EQ(static_cast<unsigned char>(bajtok.at(szoveg.indexOf(u'ő'))), 0xF5);
    EXPECT_EQ(static_cast<unsigned char>(bajtok.at(szoveg.indexOf(u'ű'))), 0xFB);
    EXPECT_EQ(static_cast<unsigned char>(bajtok.at(szoveg.indexOf(u'’'))), 0x92);
    EXPECT_EQ(Cp1250Dekodolas(bajtok), szoveg);
}

TEST(Cp1250, HianyzoKarakterHelyettesitve)
{
    unsigned char b = 0;
    EXPECT_FALSE(Cp1250Bajt(QChar(0x20AC + 1), b));
    EXPECT_TRUE(Cp1250Bajt(QChar(0x20AC), b));
    EXPECT_EQ(b, 0x80);
    EXPECT_EQ(Cp1250Kodolas(QStringLiteral("a€ñb"), '?'), QByteArray("a\x80?b"));
}

} // namespace
