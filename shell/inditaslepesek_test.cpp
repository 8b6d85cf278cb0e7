/*
 * Tests the login and company steps against a system database prepared by the fixture, with the
 * SQL of each test creating the situation. Results are checked in two places: the returned step,
 * and the global Main(), which the steps read and write. Where a window would answer, the test
 * sets Main().AktualisCegId itself and then calls the function that takes the answer.
 */
#include "shell/inditaslepesek.h"

#include <gtest/gtest.h>

#include "shell/bejelentkezeslogika.h"
#include "tests/common/bejelentkezes_tesztseged.h"

namespace {

using Belepes = FelhasznaloBelepesLepes::Kovetkezo;
using Valasztas = CegValasztasLepes::Kovetkezo;

class InditasLepesek : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so users, companies and bans are set
    // up anew. The environment brings one active user without a password: Rendszergazda, with id
    // 1.
    teszt::RendszerKornyezet k;
};

TEST_F(InditasLepesek, SingleUserWithoutPasswordLogsInSilently)
{
    // A login name ending in -DELETED- does not count as active, so Rendszergazda remains the only
    // candidate and is logged in without a window.
    k.Felhasznalo(QStringLiteral("kovacs-DELETED-"), QString(), QStringLiteral("Kovács"));
    const FelhasznaloBelepesLepes l = FelhasznaloBelepes();
    ASSERT_EQ(l.kovetkezo, Belepes::Belepett);
    EXPECT_TRUE(l.Uzenet.Szoveg.isEmpty());
    EXPECT_EQ(Main().AktualisFelhasznaloId, 1);
    EXPECT_EQ(Main().FelhasznaloLoginNev, QStringLiteral("Rendszergazda"));
    EXPECT_EQ(Main().FelhasznaloTeljesNev, QStringLiteral("Rendszergazda"));
}

TEST_F(InditasLepesek, OtherwiseTheLoginWindowDecides)
{
    // One user, with a password.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set PASSWORD = 'titok'"));
    FelhasznaloBelepesLepes l = FelhasznaloBelepes();
    EXPECT_EQ(l.kovetkezo, Belepes::AblakKell);
    EXPECT_EQ(l.BelepesTipus, QStringLiteral("FELHASZNALOK"));
    // Nobody is logged in before the window has answered.
    EXPECT_EQ(Main().AktualisFelhasznaloId, 0);
    // Two users without passwords.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set PASSWORD = ''"));
    // Both users now have empty passwords; it is their number, two, that rules out the silent
    // login.
    k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács"));
    l = FelhasznaloBelepes();
    EXPECT_EQ(l.kovetkezo, Belepes::AblakKell);
    EXPECT_EQ(l.BelepesTipus, QStringLiteral("FELHASZNALOK"));
    EXPECT_TRUE(l.Uzenet.Szoveg.isEmpty());
}

TEST_F(InditasLepesek, NoActiveUserEndsTheStart)
{
    // Marking the only user as deleted leaves the list of active users empty, which gives a
    // warning and not a server error.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set LOGINNAME = 'Rendszergazda-DELETED-'"));
    const FelhasznaloBelepesLepes l = FelhasznaloBelepes();
    EXPECT_EQ(l.kovetkezo, Belepes::Vege);
    EXPECT_EQ(l.Uzenet.Szoveg, QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!"));
    EXPECT_FALSE(l.Uzenet.Hiba);
}

TEST_F(InditasLepesek, CompanyChoiceByTheNumberOfAllowedCompanies)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Anna"));
    Main().AktualisFelhasznaloId = kovacs;
    // A leftover company id that the step must replace.
    Main().AktualisCegId = 99;
    const int alfa = k.Ceg(QStringLiteral("Alfa"));
    const int beta = k.Ceg(QStringLiteral("Béta"));
    // Access is open unless a ban is stored: with Béta banned for this user, only Alfa is left.
    k.Tilt(beta, kovacs, QStringLiteral("CEG_BELEPES"));

    // One allowed company: entered without the window; the links stay hidden.
    CegValasztasLepes l = CegValasztas();
    ASSERT_EQ(l.kovetkezo, Valasztas::Kivalasztva);
    EXPECT_EQ(Main().AktualisCegId, alfa);
    EXPECT_FALSE(l.CegValasztasLink);
    EXPECT_FALSE(l.CegKarbantartasLink);

    // Two: the window in company mode, and the link; its answer decides.
    k.Vegrehajt(QStringLiteral("delete from JOGOSULTSAGOK"));
    // Deleting the rights lifts the ban, so both companies are allowed.
    l = CegValasztas();
    ASSERT_EQ(l.kovetkezo, Valasztas::AblakKell);
    EXPECT_EQ(l.BelepesTipus, QStringLiteral("CEGEK"));
    EXPECT_TRUE(l.CegValasztasLink);
    // Alfa had been selected by the call before; the step cleared it.
    EXPECT_EQ(Main().AktualisCegId, 0);
    EXPECT_FALSE(CegValasztasAblakUtan(true)); // OK without a company chosen
    // Stands in for the window, which stores the chosen company here before it closes with OK.
    Main().AktualisCegId = beta;
    EXPECT_TRUE(CegValasztasAblakUtan(true));
    EXPECT_FALSE(CegValasztasAblakUtan(false));

    // None for an ordinary user, whatever his full name says.
    Main().FelhasznaloTeljesNev = QStringLiteral("Rendszergazda");
    k.Tilt(alfa, kovacs, QStringLiteral("CEG_BELEPES"));
    k.Tilt(beta, kovacs, QStringLiteral("CEG_BELEPES"));
    l = CegValasztas();
    EXPECT_EQ(l.kovetkezo, Valasztas::Vege);
    EXPECT_EQ(l.Uzenet.Szoveg, QStringLiteral("Nincs jogosultsága belépni a programba!"));
    EXPECT_FALSE(l.Uzenet.Hiba);
}

TEST_F(InditasLepesek, TheAdministratorCreatesTheFirstCompany)
{
    // No company has been created in this test, so the list is empty, and id 1 turns the refusal
    // into the request for a first company.
    Main().AktualisFelhasznaloId = 1;
    Main().FelhasznaloTeljesNev = QStringLiteral("Rendszergazda");
    const CegValasztasLepes l = CegValasztas();
    ASSERT_EQ(l.kovetkezo, Valasztas::ElsoCegKell);
    EXPECT_TRUE(l.CegKarbantartasLink);
    EXPECT_EQ(l.Statusz, QStringLiteral("Első cég létrehozása"));
    EXPECT_FALSE(ElsoCegUtan(0)); // cancelled
    EXPECT_EQ(Main().AktualisCegId, 0);
    // A positive id is stored as the current company; the 0 before it changed nothing.
    EXPECT_TRUE(ElsoCegUtan(42));
    EXPECT_EQ(Main().AktualisCegId, 42);
}

TEST_F(InditasLepesek, AnUnreadableUserTableEndsTheStartWithTheServersError)
{
    // Renaming the table makes the query for active users throw. The step must catch this and pass
    // the text on with Hiba set, instead of letting the exception reach the caller.
    k.Vegrehajt(QStringLiteral("alter table FELHASZNALOK rename to FELHASZNALOK_REGI"));
    const FelhasznaloBelepesLepes l = FelhasznaloBelepes();
    EXPECT_EQ(l.kovetkezo, Belepes::Vege);
    EXPECT_TRUE(l.Uzenet.Hiba);
    EXPECT_FALSE(l.Uzenet.Szoveg.isEmpty());
}

} // namespace
