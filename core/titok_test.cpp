/*
 * Checks that secrets survive encryption and decryption, and that the installation key behind them
 * is created, kept, protected and never replaced. The tests work on the installation settings
 * themselves: the fixture saves the key, clears it and puts it back afterwards, so the first
 * TitokTitkositas in a test creates a new one. That key is shared state, and several tests change
 * it, the stored text or the settings file's permissions between calls.
 */
#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/titok.h"

namespace {

// Decodes as UTF-8, so the accented letters and the emoji in the literals arrive intact.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Each test starts without an installation key and puts the old value back.
class Titok : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old key must be read before the next line clears it, or TearDown would have nothing
        // to restore.
        m_regi = Kulcs();
        SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QString());
    }
    void TearDown() override { SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), m_regi); }

    static QString Kulcs() { return GetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QString()); }

private:
    QString m_regi;
};

TEST_F(Titok, KeyIsCreatedOnFirstUseAndKept)
{
    // The prefix is right, so the call gets as far as looking for the key and stops there.
    EXPECT_FALSE(TitokVisszafejtes(QStringLiteral("AESGCM1:AAAA")).has_value());
    // Reading alone never makes a key.
    EXPECT_EQ(Kulcs(), QString());

    const auto elso = TitokTitkositas(U("egy"));
    ASSERT_TRUE(elso.has_value());
    const QString kulcs = Kulcs();
    const QByteArray nyers = QByteArray::fromBase64(kulcs.toLatin1());
    EXPECT_EQ(nyers.size(), 32);

    const auto masodik = TitokTitkositas(U("ketto"));
    ASSERT_TRUE(masodik.has_value());
    // The second encryption must reuse the key; a new one would make the first secret unreadable.
    EXPECT_EQ(Kulcs(), kulcs);
    EXPECT_EQ(TitokVisszafejtes(*elso), U("egy"));
    EXPECT_EQ(TitokVisszafejtes(*masodik), U("ketto"));
}

TEST_F(Titok, RoundTripWithFreshNonces)
{
    // The empty secret gives the shortest valid form, 12 bytes of nonce and 16 of tag; the emoji
    // needs a surrogate pair in QString.
    const QString titkok[] = {QString(), U("a"), U("Árvíztűrő tükörfúrógép 😀"), QString(5000, u'x'),
                              U("sor1\nsor2\t\"'\\")};
    for (const QString& t : titkok) {
        const auto a = TitokTitkositas(t);
        const auto b = TitokTitkositas(t);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(IsTitkositottForma(*a));
        // The difference comes from the random nonce drawn for each call.
        EXPECT_NE(*a, *b) << "the same secret must not give the same stored text";
        EXPECT_EQ(TitokVisszafejtes(*a), t);
        EXPECT_EQ(TitokVisszafejtes(*b), t);
    }
}

TEST_F(Titok, ChangedOrForeignTextDoesNotDecrypt)
{
    const auto t = TitokTitkositas(U("bankkulcs"));
    ASSERT_TRUE(t);
    // Skips the 8 characters of "AESGCM1:". The 9-byte secret gives 12 + 9 + 16 = 37 bytes.
    const QByteArray nyers = QByteArray::fromBase64(t->mid(8).toLatin1());
    // Every single flipped bit (nonce, ciphertext or tag) is caught.
    for (qsizetype i = 0; i < nyers.size(); ++i) {
        QByteArray r = nyers;
        // Flips the lowest bit of one byte per round: indexes 0-11 are the nonce, 12-20 the
        // ciphertext, 21-36 the tag.
        r[i] = static_cast<char>(r[i] ^ 0x01);
        EXPECT_FALSE(TitokVisszafejtes(QStringLiteral("AESGCM1:") + QString::fromLatin1(r.toBase64())).has_value())
            << i;
    }
    // Each text fails before any decryption: the prefix is missing or different, or what follows
    // is empty, not base64 or too short. The first 30 characters leave 22 of base64, that is 16
    // bytes, under the required 28.
    const QString rossz[] = {QString(),
                             U("bankkulcs"),
                             U("AESGCM1:"),
                             U("AESGCM1:%%%%"),
                             t->left(30),
                             U("aesgcm1:") + t->mid(8),
                             U("AESGCM2:") + t->mid(8)};
    for (const QString& r : rossz)
        EXPECT_FALSE(TitokVisszafejtes(r).has_value()) << r.toStdString();

    QByteArray masikKulcs(32, '\x5a');
    EXPECT_FALSE(TitokVisszafejtesKulccsal(*t, masikKulcs).has_value());
    const auto sajat = TitokTitkositasKulccsal(U("x"), masikKulcs);
    ASSERT_TRUE(sajat);
    EXPECT_EQ(TitokVisszafejtesKulccsal(*sajat, masikKulcs), U("x"));
    // Well formed but made under masikKulcs, so only the tag check with the installation key can
    // refuse it.
    EXPECT_FALSE(TitokVisszafejtes(*sajat).has_value());
    EXPECT_FALSE(TitokTitkositasKulccsal(U("x"), QByteArray(16, 'k')).has_value());
}

TEST_F(Titok, DamagedKeyIsNeitherUsedNorReplaced)
{
    const auto t = TitokTitkositas(U("titok"));
    ASSERT_TRUE(t);
    // The two values fail at different checks: the first is not base64, the second decodes to 16
    // bytes instead of 32.
    for (const QString& rossz : {U("nem base64 !"), QString::fromLatin1(QByteArray(16, 'k').toBase64())}) {
        SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), rossz);
        EXPECT_FALSE(TitokTitkositas(U("titok")).has_value()) << rossz.toStdString();
        EXPECT_FALSE(TitokVisszafejtes(*t).has_value());
        // The damaged value stays as it was; a new key in its place would end every chance of
        // reading t again.
        EXPECT_EQ(Kulcs(), rossz);
    }
}

// The installation settings hold the key: their file is the owner's alone, both when the key
// creates it and when an older file was readable by everyone.
TEST_F(Titok, KeyFileIsReadableOnlyByItsOwner)
{
    const QFileDevice::Permissions masoknak = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther
                                              | QFileDevice::ExeOther;
    const QString fajl = RegFajlNev(false);
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray regiTartalom = f.readAll();
    f.close();
    ASSERT_TRUE(QFile::remove(fajl));

    // With the file gone and no key set, this call creates the file with owner-only rights before
    // the key is written into it.
    const auto t = TitokTitkositas(U("egy"));
    ASSERT_TRUE(t);
    ASSERT_TRUE(QFile::exists(fajl));
    EXPECT_EQ(QFile::permissions(fajl) & masoknak, QFileDevice::Permissions()) << "created readable by others";
    EXPECT_TRUE(QFile::permissions(fajl) & QFileDevice::ReadOwner);

    // An existing looser file is tightened when the key is next used, and still works.
    ASSERT_TRUE(QFile::setPermissions(fajl, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    // Decryption alone is enough: reading a stored key also tightens the file.
    EXPECT_EQ(TitokVisszafejtes(*t), U("egy"));
    EXPECT_EQ(QFile::permissions(fajl) & masoknak, QFileDevice::Permissions());

    // The same check by way of encryption, this time with a write right for others.
    ASSERT_TRUE(QFile::setPermissions(fajl, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther));
    EXPECT_TRUE(TitokTitkositas(U("ketto")).has_value());
    EXPECT_EQ(QFile::permissions(fajl) & masoknak, QFileDevice::Permissions());

    // The other installation values of this process come back (the key is reset by TearDown).
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // f closes at the end of the test body, so the old content is on disk before TearDown sets the
    // key.
    f.write(regiTartalom);
}

} // namespace
