#include <QByteArray>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/base64.h"

namespace {

QByteArray MindenBajt()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b;
}

const char kMindenBajtBase64[]
    = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUV"
      "JTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpa"
      "anqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+f"
      "r7/P3+/w==";

struct Eset {
    QByteArray bajtok;
    const char* base64;
};

// The examples of the routine's description and every padding length on bytes that use the
// edges of the alphabet.
const Eset kEsetek[] = {
    {QByteArray(), ""},
    {QByteArray("abc"), "YWJj"},
    {QByteArray("ab"), "YWI="},
    {QByteArray("a"), "YQ=="},
    {QByteArray("\xff", 1), "/w=="},
    {QByteArray("\xff\x00", 2), "/wA="},
    {QByteArray("\xff\x00\x80", 3), "/wCA"},
    {QByteArray("\xff\x00\x80\x7f", 4), "/wCAfw=="},
    {QByteArray("\xff\x00\x80\x7f\x3e", 5), "/wCAfz4="},
    // Code page 1250 text is its bytes: "Kovács" with á = 0xE1.
    {QByteArray("Kov\xe1"
                "cs"),
     "S2924WNz"},
};

TEST(Base64, KodolasEsDekodolasAPeldakon)
{
    for (const Eset& e : kEsetek) {
        const QString vart = QString::fromLatin1(e.base64);
        EXPECT_EQ(Base64Kodol(e.bajtok), vart) << e.base64;
        EXPECT_EQ(Base64Kodol(e.bajtok).size(), 4 * ((e.bajtok.size() + 2) / 3)) << e.base64;
        EXPECT_EQ(Base64Dekodol(vart), e.bajtok) << e.base64;
    }
}

TEST(Base64, MindenBajtertek)
{
    EXPECT_EQ(Base64Kodol(MindenBajt()), QString::fromLatin1(kMindenBajtBase64));
    EXPECT_EQ(Base64Dekodol(QByteArray(kMindenBajtBase64)), MindenBajt());
    QByteArray forditva = MindenBajt();
    std::reverse(forditva.begin(), forditva.end());
    EXPECT_EQ(Base64Dekodol(Base64Kodol(forditva)), forditva);
    EXPECT_FALSE(Base64Kodol(MindenBajt()).contains(u'\n'));
}

TEST(Base64, DekodolasKihagyjaAzIdegenKaraktereket)
{
    struct Dekod {
        QByteArray szoveg;
        QByteArray vart;
    };
    const Dekod esetek[] = {
        {"YW\r\nJj", "abc"},
        {" Y W J j ", "abc"},
        {"YWI=", "ab"},
        {"YWI", "ab"},
        {"YQ", "a"},
        // A single pending character gives nothing.
        {"YWJjY", "abc"},
        {"Y", ""},
        {"", ""},
        // "=" is skipped wherever it stands, and so are bytes above 127.
        {"Y=W=J=j", "abc"},
        {"YW\xe1\xff\x80Jj", "abc"},
        {"-_.!*YWJj", "abc"},
    };
    for (const Dekod& e : esetek)
        EXPECT_EQ(Base64Dekodol(e.szoveg), e.vart) << e.szoveg.toStdString();
    // Text characters beyond the byte range are skipped as well.
    EXPECT_EQ(Base64Dekodol(QStringLiteral("YW\u0151\u20acJj")), QByteArray("abc"));
}

} // namespace
