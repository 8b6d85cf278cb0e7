/*
 * Runs ProxySettings against stored settings: each test writes raw values, calls it and compares
 * the fields it filled. The fixture clears the companions' store before and after each test, so a
 * value that a test does not write is really missing. A table covers server, port and Basic flag;
 * the later tests cover the password, which a read may rewrite, and the separation from another
 * program's settings.
 */
#include <QSettings>
#include <gtest/gtest.h>

#include "companions/common/proxybeallitas.h"
#include "core/titok.h"

namespace {

const QString kSzakasz = QStringLiteral("Proxy");

// Each case starts from empty companion settings.
class ProxyBeallitas : public ::testing::Test {
protected:
    void SetUp() override { Torles(); }
    void TearDown() override { Torles(); }
    static void Torles()
    {
        // Opened by organisation alone, so clear() empties all of its settings, not only the
        // section "Proxy"; sync() writes that out before the next read.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("XMLKULDO"));
        s.clear();
        s.sync();
    }
    static void Ertek(const char* nev, const QString& ertek)
    {
        tars::SetRegFuggo(true, kSzakasz, QString::fromUtf8(nev), ertek);
    }
};

TEST_F(ProxyBeallitas, ErtekekEsAlapertekek)
{
    // A null szerver, port or basic leaves that setting unwritten, which is a different case from
    // an empty text. vartFelhasznalo tells whether the set-up got past the port check, since the
    // user name is stored for every row.
    struct Eset {
        const char* szerver;
        const char* port;
        const char* basic;
        bool van;
        const char* kiszolgalo;
        int vartPort;
        bool vartBasic;
        bool vartFelhasznalo;
    };
    const Eset esetek[] = {
        {nullptr, "8080", "1", false, "", 0, false, false},
        {"", "8080", "1", false, "", 0, false, false},
        {"   ", "8080", "1", false, "", 0, false, false},
        {" proxy.ceg.hu ", "8080", "1", true, "proxy.ceg.hu", 8080, true, true},
        {"proxy", nullptr, nullptr, true, "proxy", 0, false, true},
        // Only "1" sends the credentials.
        {"proxy", "3128", "true", true, "proxy", 3128, false, true},
        {"proxy", "3128", "0", true, "proxy", 3128, false, true},
        // A port that is not a number ends the set-up there: no credentials either.
        {"proxy", "nyolcvan", "1", true, "proxy", 0, false, false},
        {"proxy", "70000", "1", true, "proxy", 0, false, false},
    };
    for (const auto& e : esetek) {
        // SetUp ran once for the whole table; without this, a null entry would find the value of
        // the row before.
        Torles();
        if (e.szerver)
            Ertek("Proxy Server", QString::fromUtf8(e.szerver));
        if (e.port)
            Ertek("Proxy Port", QString::fromUtf8(e.port));
        if (e.basic)
            Ertek("Basic Auth", QString::fromUtf8(e.basic));
        Ertek("Proxy Username", QStringLiteral("bela"));
        const auto p = tars::ProxySettings();
        ASSERT_EQ(p.has_value(), e.van) << (e.szerver ? e.szerver : "(nincs)");
        // Rows without a usable server end here, as there is nothing to compare.
        if (!p)
            continue;
        EXPECT_EQ(p->kiszolgalo, QString::fromUtf8(e.kiszolgalo));
        EXPECT_EQ(p->port, e.vartPort) << e.port;
        EXPECT_EQ(p->basicAuth, e.vartBasic) << e.basic;
        EXPECT_EQ(p->felhasznalo, e.vartFelhasznalo ? QStringLiteral("bela") : QString()) << e.port;
    }
}

TEST_F(ProxyBeallitas, TitkositottJelszo)
{
    // A letter outside ASCII and a colon show that the text survives encryption and decryption
    // unchanged.
    const auto titkos = TitokTitkositas(QStringLiteral("jelszó:1"));
    ASSERT_TRUE(titkos);
    Ertek("Proxy Server", QStringLiteral("proxy"));
    Ertek("Proxy Password", *titkos);
    Ertek("Basic Auth", QStringLiteral("1"));
    const auto p = tars::ProxySettings();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->jelszo, QStringLiteral("jelszó:1"));
    EXPECT_TRUE(p->basicAuth);
}

TEST_F(ProxyBeallitas, NyiltJelszoTitkositottaValik)
{
    Ertek("Proxy Server", QStringLiteral("proxy"));
    Ertek("Proxy Password", QStringLiteral("nyilt"));
    Ertek("Basic Auth", QStringLiteral("1"));
    auto p = tars::ProxySettings();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->jelszo, QStringLiteral("nyilt"));
    // Reads the raw setting, past ProxySettings, to see that the call above replaced the plain
    // text.
    const QString tarolt = tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Password"), QString());
    EXPECT_TRUE(IsTitkositottForma(tarolt)) << tarolt.toStdString();
    // And the next run reads it back from the encrypted form.
    p = tars::ProxySettings();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->jelszo, QStringLiteral("nyilt"));
}

TEST_F(ProxyBeallitas, SerultJelszoMegallitjaABeallitast)
{
    Ertek("Proxy Server", QStringLiteral("proxy"));
    Ertek("Proxy Username", QStringLiteral("bela"));
    // Must be taken for the encrypted form and then fail to decrypt; taken for plain text, it
    // would come back as the password.
    Ertek("Proxy Password", QStringLiteral("AESGCM1:AAAA"));
    Ertek("Basic Auth", QStringLiteral("1"));
    const auto p = tars::ProxySettings();
    ASSERT_TRUE(p);
    // The user name is read before the password and so is kept; the Basic flag comes after it, so
    // the stored "1" has no effect.
    EXPECT_EQ(p->felhasznalo, QStringLiteral("bela"));
    EXPECT_TRUE(p->jelszo.isEmpty());
    EXPECT_FALSE(p->basicAuth);
}

TEST_F(ProxyBeallitas, SajatTarAZododoBeallitasaitolKulon)
{
    // Written with the trailing backslash and read back without it: both spellings must reach one
    // section.
    tars::SetRegFuggo(true, QStringLiteral("Proxy\\"), QStringLiteral("Proxy Server"), QStringLiteral("p1"));
    EXPECT_EQ(tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Server"), QString()), QStringLiteral("p1"));
    // The per-user value must not show through in the installation's settings, so the default
    // comes back.
    EXPECT_EQ(tars::GetRegFuggo(false, kSzakasz, QStringLiteral("Proxy Server"), QStringLiteral("x")),
              QStringLiteral("x"));
    QSettings zododo(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"),
                     QStringLiteral("Zododo"));
    EXPECT_FALSE(zododo.contains(QStringLiteral("Proxy/Proxy Server")));
}

} // namespace
