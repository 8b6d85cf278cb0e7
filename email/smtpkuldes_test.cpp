#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "email/smtpkuldes.h"
#include "tests/common/smtphelyettes.h"
#include "tests/common/szabadport.h"

namespace {

using teszt::SmtpCsend;
using teszt::SmtpHelyettes;
using teszt::SmtpHelyettesBeallitas;
using teszt::SmtpMod;
using teszt::SmtpTanusitvany;

const QString kRovidHiba = QStringLiteral(
    "Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a levélfiók beállításait!");

// The host of the accounts: the tests' server certificate names it.
const QString kGep = QStringLiteral("localhost");

TEmailKapcsolat Kapcsolat(int hitelesites, bool ssl, int tlsMod, int port)
{
    TEmailKapcsolat k;
    k.Levelezo = EmailLevelezoNev();
    k.Kiszolgalo = kGep;
    k.Felhasznalo = QStringLiteral("iroda@pelda.hu");
    k.Jelszo = QStringLiteral("Jó jelszó 1");
    k.Port = port;
    k.Hitelesites = hitelesites;
    k.SSL = ssl;
    k.TlsMod = tlsMod;
    k.KoszontoNev = QStringLiteral("IRODAGEP");
    k.IdokorlatMs = 5000;
    k.FeladoCim = QStringLiteral("iroda@pelda.hu");
    k.FeladoNev = QStringLiteral("Iroda");
    k.Szervezet = QStringLiteral("Teszt Kft.");
    return k;
}

TEmailUzenet Uzenet()
{
    TEmailUzenet u;
    u.Cimzettek = QStringList{QStringLiteral("vevo@pelda.hu")};
    u.Targy = QStringLiteral("Számla");
    u.SimaSzoveg = QStringLiteral("Tisztelt Vevő!\r\n");
    u.HtmlSzoveg = QStringLiteral("<html><body>Tisztelt Vevő!</body></html>");
    return u;
}

TEST(EmailUtvalasztas, OnlyOAuthGoesToTheOutsideMailer)
{
    struct Eset {
        int hitelesites;
        bool ssl;
        int tlsMod;
        TEmailUt ut;
    };
    const Eset esetek[] = {
        {2, false, 0, TEmailUt::Levelkuldo},  {2, false, 1, TEmailUt::Levelkuldo},
        {2, true, 0, TEmailUt::Levelkuldo},   {2, true, 1, TEmailUt::Levelkuldo},
        {1, true, 1, TEmailUt::SajatKliens},  {1, true, 0, TEmailUt::SajatKliens},
        {1, false, 0, TEmailUt::SajatKliens}, {1, false, 1, TEmailUt::SajatKliens},
        {0, false, 0, TEmailUt::SajatKliens}, {0, false, 1, TEmailUt::SajatKliens},
        {0, true, 0, TEmailUt::SajatKliens},  {0, true, 1, TEmailUt::SajatKliens},
    };
    for (const Eset& e : esetek) {
        for (int port : {25, 465, 587})
            EXPECT_EQ(EmailUtvalasztas(Kapcsolat(e.hitelesites, e.ssl, e.tlsMod, port)), e.ut)
                << e.hitelesites << ' ' << e.ssl << ' ' << e.tlsMod << ' ' << port;
    }
}

// authentication × SSL × TLS mode × port × what the server offers → sent or not, inside TLS
// or not, logged in or not. The server would take a login in the clear unless told otherwise,
// so a client that sent its password without TLS would show.
struct UtEset {
    const char* nev;
    int hitelesites;
    bool ssl;
    int tlsMod;
    int port;
    SmtpMod szerver;
    bool authCsakTlsben;
    bool elkuldve;
    bool tls;
};

class SmtpUtak : public ::testing::TestWithParam<UtEset> {};

TEST_P(SmtpUtak, SecuringAndLogin)
{
    const UtEset& e = GetParam();
    SmtpHelyettesBeallitas b;
    b.mod = e.szerver;
    b.authCsakTlsben = e.authCsakTlsben;
    SmtpHelyettes smtp(b);
    ASSERT_NE(smtp.port(), 0);
    const TEmailKapcsolat k = Kapcsolat(e.hitelesites, e.ssl, e.tlsMod, e.port);

    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), smtp.Bekotes(kGep, e.port));

    EXPECT_EQ(r.Sikeres, e.elkuldve) << r.Reszletek.toStdString();
    const QList<teszt::SmtpLevel> levelek = smtp.Levelek();
    // No command ever carried the password outside TLS.
    for (const teszt::SmtpAuth& a : smtp.AuthParancsok()) {
        EXPECT_TRUE(a.tls) << a.mechanizmus.toStdString();
        EXPECT_EQ(a.mechanizmus, QStringLiteral("LOGIN"));
    }
    if (!e.elkuldve) {
        EXPECT_EQ(r.Uzenet, kRovidHiba);
        EXPECT_FALSE(r.Reszletek.isEmpty());
        EXPECT_TRUE(levelek.isEmpty());
        EXPECT_TRUE(smtp.AuthParancsok().isEmpty());
        return;
    }
    EXPECT_TRUE(r.Uzenet.isEmpty());
    ASSERT_EQ(levelek.size(), 1);
    const teszt::SmtpLevel& l = levelek.first();
    EXPECT_EQ(l.tls, e.tls);
    if (l.tls) {
        EXPECT_TRUE(l.tlsVerzio == u"TLSv1.2" || l.tlsVerzio == u"TLSv1.3") << l.tlsVerzio.toStdString();
    }
    EXPECT_EQ(smtp.StartTlsSzam(), e.tls && e.szerver == SmtpMod::StartTls ? 1 : 0);
    if (e.hitelesites == 1) {
        EXPECT_EQ(l.login, QStringLiteral("iroda@pelda.hu"));
        ASSERT_EQ(smtp.Bejelentkezesek().size(), 1);
        EXPECT_TRUE(smtp.Bejelentkezesek().first().siker);
    } else {
        EXPECT_TRUE(l.login.isEmpty());
        EXPECT_TRUE(smtp.AuthParancsok().isEmpty());
    }
    EXPECT_EQ(l.cimzettek, QStringList{QStringLiteral("vevo@pelda.hu")});
}

INSTANTIATE_TEST_SUITE_P(Tablazat, SmtpUtak,
                         ::testing::Values(
                             // Implicit TLS on another port with SSL, in both TLS modes.
                             UtEset{"NormalSslTls10Port465", 1, true, 0, 465, SmtpMod::Tls, false, true, true},
                             UtEset{"NormalSslTls12Port465", 1, true, 1, 465, SmtpMod::Tls, false, true, true},
                             UtEset{"NincsSslTls12Port465", 0, true, 1, 465, SmtpMod::Tls, false, true, true},
                             // 587: plain first, STARTTLS when offered.
                             UtEset{"Normal587StartTls", 1, false, 0, 587, SmtpMod::StartTls, false, true, true},
                             UtEset{"Normal587StartTlsAuthCsakTlsben", 1, false, 0, 587, SmtpMod::StartTls, true, true,
                                    true},
                             UtEset{"NormalSsl587StartTls", 1, true, 1, 587, SmtpMod::StartTls, true, true, true},
                             UtEset{"Nincs587StartTls", 0, false, 0, 587, SmtpMod::StartTls, false, true, true},
                             UtEset{"Nincs587Sima", 0, false, 0, 587, SmtpMod::Sima, false, true, false},
                             // SSL on 587 needs STARTTLS; a login never goes in the clear.
                             UtEset{"NincsSsl587Sima", 0, true, 1, 587, SmtpMod::Sima, false, false, false},
                             UtEset{"NormalSsl587Sima", 1, true, 0, 587, SmtpMod::Sima, false, false, false},
                             UtEset{"Normal587Sima", 1, false, 0, 587, SmtpMod::Sima, false, false, false},
                             // Another port without SSL: plain, unless a login needs STARTTLS.
                             UtEset{"Nincs25Sima", 0, false, 0, 25, SmtpMod::Sima, false, true, false},
                             UtEset{"Nincs25StartTls", 0, false, 1, 25, SmtpMod::StartTls, false, true, false},
                             UtEset{"Normal25StartTls", 1, false, 0, 25, SmtpMod::StartTls, false, true, true},
                             UtEset{"Normal25Sima", 1, false, 1, 25, SmtpMod::Sima, false, false, false}),
                         [](const ::testing::TestParamInfo<UtEset>& i) { return std::string(i.param.nev); });

TEST(SmtpVedelem, TheRuleOfPortSslAndLogin)
{
    struct Eset {
        int hitelesites;
        bool ssl;
        int port;
        TSmtpVedelem vedelem;
    };
    const Eset esetek[] = {
        {0, false, 587, TSmtpVedelem::StartTlsHaVan},
        {0, true, 587, TSmtpVedelem::StartTlsKell},
        {1, false, 587, TSmtpVedelem::StartTlsKell},
        {1, true, 587, TSmtpVedelem::StartTlsKell},
        {0, true, 465, TSmtpVedelem::Tls},
        {1, true, 25, TSmtpVedelem::Tls},
        {0, false, 25, TSmtpVedelem::Nincs},
        {1, false, 25, TSmtpVedelem::StartTlsKell},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(SmtpVedelem(Kapcsolat(e.hitelesites, e.ssl, 0, e.port)), e.vedelem)
            << e.hitelesites << ' ' << e.ssl << ' ' << e.port;
}

} // namespace
