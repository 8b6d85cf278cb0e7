#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/navtitok.h"
#include "core/titok.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// A company database and installation settings of its own, so each test starts without a key.
class NavTitokTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }
    QString Tarolt(const QString& kulcs) { return GetBeallitasKapcsolattal(db, kulcs, QStringLiteral("<nincs>")); }
    void Tarol(const QString& kulcs, const QString& ertek) { ASSERT_TRUE(SetBeallitas(db, kulcs, ertek)); }

    teszt::TesztBeallitasok beallitasok;
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    teszt::UzenetFigyelo uzenetek;
};

TEST_F(NavTitokTeszt, RegiBase64ErtekEgyszerOlvasvaTitkositvaTarolodik)
{
    struct Eset {
        QString kulcs;
        const char* base64;
        QString ertek;
    };
    const Eset esetek[] = {
        // The 32-character signing key and the 16-character exchange key as earlier versions
        // stored them: the Base64 text of the value.
        {kNavAlairoKulcs,
         "YWIxMmNkMzRlZjU2Z2g3OGlqOTBrbDEybW4zNG9wNTY=", QStringLiteral("ab12cd34ef56gh78ij90kl12mn34op56")},
        {kNavCsereKulcs, "MTIzNDU2Nzg5MEFCQ0RFRg==", QStringLiteral("1234567890ABCDEF")},
        // Code page 1250 bytes: "Kulcsá" with á = 0xE1.
        {kNavCsereKulcs, "S3VsY3Ph", QStringLiteral("Kulcsá")},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.base64);
        Tarol(e.kulcs, QString::fromLatin1(e.base64));
        EXPECT_EQ(NavTitokOlvasas(db, e.kulcs), e.ertek);
        const QString uj = Tarolt(e.kulcs);
        EXPECT_TRUE(uj.startsWith(QStringLiteral("AESGCM1:"))) << uj.toStdString();
        EXPECT_FALSE(uj.contains(QString::fromLatin1(e.base64)));
        EXPECT_EQ(TitokVisszafejtes(uj), e.ertek);
        // The second read decrypts and writes nothing.
        EXPECT_EQ(NavTitokOlvasas(db, e.kulcs), e.ertek);
        EXPECT_EQ(Tarolt(e.kulcs), uj);
    }
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

TEST_F(NavTitokTeszt, RegiJelszoHelyettAHashTarolodik)
{
    const QString hash = QStringLiteral(
        "7BD631F498A1522EA05DF239FE0CC6347B04B44F8B89334833EA03FF575494C6D4EF6EEE1A225B0AC"
        "5A0B5D4A9E90DC536476B9FDE00677520A9353A5ECC4BB4");
    EXPECT_EQ(NavJelszoHash(QStringLiteral("titok123")), hash);
    // "titok123" as Base64.
    Tarol(kNavJelszoKulcs, QStringLiteral("dGl0b2sxMjM="));
    EXPECT_EQ(NavJelszoHashOlvasas(db), hash);
    const QString uj = Tarolt(kNavJelszoKulcs);
    EXPECT_EQ(TitokVisszafejtes(uj), hash);
    EXPECT_EQ(NavJelszoHashOlvasas(db), hash);
    EXPECT_EQ(Tarolt(kNavJelszoKulcs), uj);
}

TEST_F(NavTitokTeszt, TitkositottUresEsIdegenKulcsuErtek)
{
    ASSERT_TRUE(NavTitokMentes(db, kNavAlairoKulcs, QStringLiteral("alairokulcs")));
    EXPECT_TRUE(IsTitkositottForma(Tarolt(kNavAlairoKulcs)));
    EXPECT_EQ(NavTitokOlvasas(db, kNavAlairoKulcs), QStringLiteral("alairokulcs"));

    // Nothing stored, or stored empty: an empty secret, and nothing is written.
    EXPECT_EQ(NavTitokOlvasas(db, kNavCsereKulcs), QString());
    EXPECT_EQ(Tarolt(kNavCsereKulcs), QStringLiteral("<nincs>"));
    ASSERT_TRUE(NavTitokMentes(db, kNavCsereKulcs, QString()));
    EXPECT_EQ(Tarolt(kNavCsereKulcs), QString());
    EXPECT_EQ(NavTitokOlvasas(db, kNavCsereKulcs), QString());

    // Made under another installation's key: not readable here, and never overwritten (the
    // other installation still reads it).
    const QByteArray masikKulcs(32, '\x5a');
    const QString idegen = *TitokTitkositasKulccsal(QStringLiteral("masik"), masikKulcs);
    Tarol(kNavCsereKulcs, idegen);
    EXPECT_EQ(NavTitokOlvasas(db, kNavCsereKulcs), std::nullopt);
    EXPECT_EQ(Tarolt(kNavCsereKulcs), idegen);
    EXPECT_EQ(TitokVisszafejtesKulccsal(Tarolt(kNavCsereKulcs), masikKulcs), QStringLiteral("masik"));
}

} // namespace
