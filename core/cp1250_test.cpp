#include "core/cp1250.h"

#include <gtest/gtest.h>

#include "tests/common/iconvreferencia.h"

namespace {

// The system's own converter as the reference; an empty text for a byte that it refuses.
QString RendszerKonverzio(unsigned char bajt)
{
    const QByteArray u = teszt::IconvCp1250Utf8(bajt);
    return u == teszt::kNincsIconv ? QStringLiteral("<nincs iconv>") : QString::fromUtf8(u);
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
