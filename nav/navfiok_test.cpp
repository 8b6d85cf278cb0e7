#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/navtitok.h"
#include "nav/navfiok.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

TEST(NavFiokMezoEllenorzes, HosszokEsUresMezok)
{
    struct Eset {
        NavFiokMezo mezo;
        QString ertek;
        bool taroltJelszo;
        QString uzenet;
        QString utana; // the value written back
    };
    // Values of exactly the required length; the rows take one character off or add one to test
    // both sides of the limit.
    const QString n32(32, u'k');
    const QString n16(16, u'c');
    // The login is tried at 5, 6, 15 and 16 characters, just outside and just inside its limits of
    // 6 and 15. Refused rows also give the value expected afterwards: a login of three blanks
    // comes back empty, while a password of two blanks keeps them.
    const Eset esetek[] = {
        {NavFiokMezo::TechUser, u"abcde"_s, false,
         u"A technikai felhasználó neve hossza nem megfelelő (min. 6, max. 15 karakter hosszú lehet)!"_s, u"abcde"_s},
        {NavFiokMezo::TechUser, u"abcdef"_s, false, QString(), u"abcdef"_s},
        {NavFiokMezo::TechUser, u"abcdefghijklmno"_s, false, QString(), u"abcdefghijklmno"_s},
        {NavFiokMezo::TechUser, u"abcdefghijklmnop"_s, false,
         u"A technikai felhasználó neve hossza nem megfelelő (min. 6, max. 15 karakter hosszú lehet)!"_s,
         u"abcdefghijklmnop"_s},
        // Blanks around the value go before the length check, and stay gone.
        {NavFiokMezo::TechUser, u"  abcdef  "_s, false, QString(), u"abcdef"_s},
        {NavFiokMezo::TechUser, u"   "_s, false, u"A technikai felhasználó neve nem lehet üres!"_s, QString()},
        {NavFiokMezo::TechPass, QString(), false, u"A technikai felhasználó jelszava nem lehet üres!"_s, QString()},
        {NavFiokMezo::TechPass, u"  "_s, true, u"A technikai felhasználó jelszava nem lehet üres!"_s, u"  "_s},
        // The password is taken as typed.
        {NavFiokMezo::TechPass, u" Jelszó1 "_s, false, QString(), u" Jelszó1 "_s},
        // Left empty while one is stored: the stored one stays.
        {NavFiokMezo::TechPass, QString(), true, QString(), QString()},
        {NavFiokMezo::XMLAlairokulcs, n32.left(31), false,
         u"Az XML aláírókulcs hossza nem megfelelő, pontosan 32 karaktert adjon meg!"_s, n32.left(31)},
        {NavFiokMezo::XMLAlairokulcs, u" "_s + n32 + u" "_s, false, QString(), n32},
        {NavFiokMezo::XMLAlairokulcs, QString(), false, u"Az XML aláírókulcs nem lehet üres!"_s, QString()},
        {NavFiokMezo::XMLCserekulcs, n16.left(15), false,
         u"Az XML cserekulcs hossza nem megfelelő, pontosan 16 karaktert adjon meg!"_s, n16.left(15)},
        {NavFiokMezo::XMLCserekulcs, n16 + u"c"_s, false,
         u"Az XML cserekulcs hossza nem megfelelő, pontosan 16 karaktert adjon meg!"_s, n16 + u"c"_s},
        {NavFiokMezo::XMLCserekulcs, n16, false, QString(), n16},
        {NavFiokMezo::XMLCserekulcs, QString(), false, u"Az XML cserekulcs nem lehet üres!"_s, QString()},
    };
    for (const auto& e : esetek) {
        // MezoEllenorzes writes into its argument, so it gets a copy and the row keeps the typed
        // value for the failure message.
        QString ertek = e.ertek;
        EXPECT_EQ(MezoEllenorzes(e.mezo, ertek, e.taroltJelszo), e.uzenet) << e.ertek.toStdString();
        EXPECT_EQ(ertek, e.utana) << e.ertek.toStdString();
    }
}

TEST(NavFiokTesztUzenet, EredmenySzerint)
{
    // The texts are spelled out here instead of using the constants, so a change to a constant's
    // wording shows up as a failure.
    EXPECT_EQ(NavFiokTesztUzenet(0), u"A tesztkapcsolat nem sikerült! Az adatok begépelésénél ügyeljen a kis- és "
                                     "nagybetűk helyes megadására!"_s);
    EXPECT_EQ(NavFiokTesztUzenet(1), u"A megadott XML cserekulcs nem megfelelő! Az adatok begépelésénél ügyeljen a "
                                     "kis- és nagybetűk helyes megadására!"_s);
    EXPECT_EQ(NavFiokTesztUzenet(2), QString());
}

class NavFiokTarolas : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its tables.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }
    // The marker default tells a setting that is not there from one stored as an empty text.
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(db, kulcs, u"<nincs>"_s); }

    // Members are destroyed in reverse order: the db handle goes first, then the test database it
    // came from, then the settings. Keep db last.
    teszt::TesztBeallitasok beallitasok;
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

// Nothing has been stored, so the values come from the defaults: empty texts, and both switches
// on.
TEST_F(NavFiokTarolas, UresCegAlapertekei)
{
    const NavFiokAdatok a = NavFiokBetoltes(db);
    EXPECT_EQ(a.techUser, QString());
    EXPECT_EQ(a.taroltJelszoHash, QString());
    EXPECT_EQ(a.alairoKulcs, QString());
    EXPECT_EQ(a.csereKulcs, QString());
    EXPECT_TRUE(a.vevoTaxOnline);
    EXPECT_TRUE(a.vevoCimOnline);
}

TEST_F(NavFiokTarolas, MentesEsVisszaolvasas)
{
    NavFiokAdatok a;
    a.techUser = u"tesztuser01"_s;
    // The outer blanks show whether the password is trimmed anywhere; the accent and the markup
    // characters show whether it is altered on the way.
    a.jelszo = u" Jel&szó<1 "_s;
    a.alairoKulcs = u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s;
    a.csereKulcs = u"1234567890ABCDEF"_s;
    a.vevoTaxOnline = false;
    a.vevoCimOnline = false;
    // The tax number has outer blanks because NavFiokMentes trims it itself; the stored value is
    // checked without them below.
    ASSERT_TRUE(NavFiokMentes(db, a, u" 12345676-2-06 "_s));

    // The login in its Base64 form, the secrets never in the clear, the switches as "0".
    EXPECT_EQ(Ertek(u"NAVONLINE-USER"_s), u"dGVzenR1c2VyMDE="_s);
    for (const QString& k : {u"NAVONLINE-PASSWORD"_s, u"NAVONLINE-XMLALAIRO"_s, u"NAVONLINE-XMLCSERE"_s}) {
        EXPECT_FALSE(Ertek(k).isEmpty()) << k.toStdString();
        EXPECT_FALSE(Ertek(k).contains(u"szó"_s)) << k.toStdString();
        EXPECT_FALSE(Ertek(k).contains(u"1234567890ABCDEF"_s)) << k.toStdString();
    }
    EXPECT_EQ(Ertek(u"NAVONLINE-VEVOTAXCHECKINV"_s), u"0"_s);
    EXPECT_EQ(Ertek(u"NAVONLINE-VEVOCIMCHECKINV"_s), u"0"_s);
    EXPECT_EQ(Ertek(u"CEG_ADOSZAM"_s), u"12345676-2-06"_s);

    const NavFiokAdatok b = NavFiokBetoltes(db);
    EXPECT_EQ(b.techUser, a.techUser);
    // SHA-512 of the password with its blanks.
    EXPECT_EQ(b.taroltJelszoHash, NavJelszoHash(u" Jel&szó<1 "_s));
    // The counter-check: had the password been trimmed before hashing, this hash would have been
    // stored.
    EXPECT_NE(b.taroltJelszoHash, NavJelszoHash(u"Jel&szó<1"_s));
    // Loading never fills jelszo, since only the hash is kept. This is what lets a loaded struct
    // be saved again unchanged.
    EXPECT_EQ(b.jelszo, QString());
    EXPECT_EQ(b.alairoKulcs, a.alairoKulcs);
    EXPECT_EQ(b.csereKulcs, a.csereKulcs);
    EXPECT_FALSE(b.vevoTaxOnline);
    EXPECT_FALSE(b.vevoCimOnline);

    // Saved again without a typed password: the stored one stays; the switches back on.
    NavFiokAdatok c = b;
    c.vevoTaxOnline = true;
    c.vevoCimOnline = true;
    // The copy has an empty jelszo and the loaded hash, so the save takes the branch that writes
    // the same hash again.
    ASSERT_TRUE(NavFiokMentes(db, c, u"12345676-2-06"_s));
    const NavFiokAdatok d = NavFiokBetoltes(db);
    EXPECT_EQ(d.taroltJelszoHash, NavJelszoHash(u" Jel&szó<1 "_s));
    EXPECT_TRUE(d.vevoTaxOnline);
    EXPECT_TRUE(d.vevoCimOnline);
    EXPECT_EQ(Ertek(u"NAVONLINE-VEVOTAXCHECKINV"_s), u"1"_s);
}

// Earlier versions kept the secrets as Base64 text of the value.
TEST_F(NavFiokTarolas, RegiBase64Ertekek)
{
    ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01")));
    ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-PASSWORD"_s, Base64Kodol("jelszo")));
    ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-XMLCSERE"_s, Base64Kodol("1234567890ABCDEF")));
    const NavFiokAdatok a = NavFiokBetoltes(db);
    EXPECT_EQ(a.techUser, u"tesztuser01"_s);
    // The stored value here is the password itself, not its hash, yet loading must still give the
    // hash, so that the rest of the code handles one form only.
    EXPECT_EQ(a.taroltJelszoHash, NavJelszoHash(u"jelszo"_s));
    EXPECT_EQ(a.csereKulcs, u"1234567890ABCDEF"_s);
}

// The test uses the typed password, or the stored hash when none was typed.
TEST_F(NavFiokTarolas, TesztJelszoVagyTaroltHash)
{
    struct Eset {
        QString jelszo;
        QString vartHash;
    };
    // The stored hash is that of "regi" in both rows. The first shows that a typed password wins
    // over it, the second that it is used when nothing was typed.
    const Eset esetek[] = {
        {u" uj jelszo"_s, NavJelszoHash(u" uj jelszo"_s)},
        {QString(), NavJelszoHash(u"regi"_s)},
    };
    teszt::UzenetFigyelo uzenetek;
    QTemporaryDir mappa;
    ASSERT_TRUE(QDir(mappa.path()).mkpath(u"SSL"_s));
    for (const auto& e : esetek) {
        NavKliens kliens = NavKliensLetrehozas(db);
        kliens.programUtvonal = mappa.path();
        int hivasok = 0;
        // Replaces the start of the companion program: the call is counted and a default result
        // returned, so no process runs and no network is needed.
        kliens.futtato = [&](const QString&, const QString&, const QList<TarsParameter>&, const QByteArray&, int) {
            ++hivasok;
            return TarsProgramEredmeny{};
        };
        NavFiokAdatok a;
        a.techUser = u"tesztuser01"_s;
        a.jelszo = e.jelszo;
        a.taroltJelszoHash = NavJelszoHash(u"regi"_s);
        a.alairoKulcs = QString(32, u'k');
        a.csereKulcs = QString(16, u'c');
        // The companion did not start: no answer.
        EXPECT_EQ(NavFiokTeszt(kliens, u"12345676-2-06"_s, a), 0);
        // A result of 0 could also come from giving up early; the count proves that the exchange
        // got as far as the runner.
        EXPECT_EQ(hivasok, 1);
        // The credentials stay in the client's kapcsolat after the call, so the test can read
        // there which hash was chosen.
        EXPECT_EQ(kliens.kapcsolat.jelszoHash, e.vartHash);
        EXPECT_EQ(kliens.kapcsolat.techUser, u"tesztuser01"_s);
        EXPECT_EQ(kliens.kapcsolat.cegAdoszam, u"12345676-2-06"_s);
    }
}

// Against the stand-in of the service: the typed password, the stored hash, and the failures.
TEST_F(NavFiokTarolas, TesztASzolgaltatassal)
{
    teszt::NavHelyettes nav;
    ASSERT_TRUE(nav.fut());
    teszt::UzenetFigyelo uzenetek;
    NavKliens kliens = nav.Kliens(db);
    // A reference into nav, which is declared first and therefore outlives it.
    const auto& f = nav.felhasznalo();
    struct Eset {
        const char* nev;
        QString jelszo;
        QString tarolt;
        QString csere;
        int vart;
    };
    // In "rossz jelszo" the stored hash is right but the typed password wrong, and 0 is expected:
    // a refused password must not fall back to the stored one. The wrong exchange key has the
    // proper 16 characters, so only its value is at fault and the result is 1.
    const Eset esetek[] = {
        {"jo", f.jelszo, QString(), f.csereKulcs, 2},
        {"tarolt jelszo", QString(), NavJelszoHash(f.jelszo), f.csereKulcs, 2},
        {"rossz jelszo", u"rossz"_s, NavJelszoHash(f.jelszo), f.csereKulcs, 0},
        {"rossz tarolt jelszo", QString(), NavJelszoHash(u"rossz"_s), f.csereKulcs, 0},
        {"rossz cserekulcs", f.jelszo, QString(), u"FEDCBA0987654321"_s, 1},
    };
    // One client serves the five rows, so each call has to replace the credentials of the one
    // before. Otherwise the last row would still carry the wrong hash of the fourth and give 0
    // instead of 1.
    for (const auto& e : esetek) {
        NavFiokAdatok a;
        a.techUser = f.login;
        a.jelszo = e.jelszo;
        a.taroltJelszoHash = e.tarolt;
        a.alairoKulcs = f.alairoKulcs;
        a.csereKulcs = e.csere;
        EXPECT_EQ(NavFiokTeszt(kliens, f.adoszam, a), e.vart) << e.nev;
    }
    // Only the wrong passwords were refused, each for the user's credentials.
    const QStringList ervenytelen = QString::fromStdString(nav.ErvenytelenKeresek()).split(u'\n', Qt::SkipEmptyParts);
    // Two of the five rows have a wrong password. The row with the wrong exchange key adds no
    // line, because its request was accepted and the failure came only when the answer was used.
    EXPECT_EQ(ervenytelen.size(), 2) << ervenytelen.join(u'|').toStdString();
    for (const QString& sor : ervenytelen)
        EXPECT_TRUE(sor.endsWith(u": felhasználó"_s)) << sor.toStdString();
}

} // namespace
