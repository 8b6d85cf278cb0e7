/*
 * Runs the login and company steps against a test system database, with the windows replaced by
 * callbacks that record how they were called. The tests shape users, companies and denied rights
 * in the database, call a step, then check its return value, Main() and the recorders. The
 * recorders belong to the fixture and keep collecting within one test, so a test that calls a step
 * several times clears them or allows for the earlier entries.
 */
#include "shell/ui/inditaslepesek.h"

#include <gtest/gtest.h>

#include "core/jelszo.h"
#include "shell/ui/bejelentkezes.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The start-up steps with the windows replaced by recorders.
class InditasLepesek : public ::testing::Test {
protected:
    // The parameters fix what the fake windows answer: ablakOk is the login window's result,
    // elsoCeg the id from the first-company dialog, where 0 means cancelled. The callbacks capture
    // this, so the struct must not outlive the fixture.
    InditasAblakok Ablakok(bool ablakOk = true, int elsoCeg = 0)
    {
        InditasAblakok a;
        a.Statusz = [this](const QString& s) { statuszok << s; };
        a.Bejelentkezes = [this, ablakOk](const QString& tipus) {
            ablakok << tipus;
            // Stands in for the real window's choice: the step takes the company from Main() and
            // not from the callback, so the fake has to write it there.
            if (ablakOk && tipus == BelepesTipusCegek)
                Main().AktualisCegId = valasztott;
            return ablakOk;
        };
        a.ElsoCegLetrehozasa = [this, elsoCeg] {
            ++elsoCegAblak;
            return elsoCeg;
        };
        a.CegKarbantartasLink = [this](bool l) { cegKarb = l; };
        a.CegValasztasLink = [this](bool l) { cegValasztas = l; };
        return a;
    }
    QStringList Uzenetek() const
    {
        QStringList l;
        for (const auto& u : figyelo.uzenetek)
            l << u.szoveg;
        return l;
    }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
    QStringList statuszok;
    QStringList ablakok;
    int elsoCegAblak = 0;
    int valasztott = 0;
    bool cegKarb = false;
    // Starts as true, so finding it false later proves that the step really hid the link.
    bool cegValasztas = true;
};

TEST_F(InditasLepesek, SingleUserWithoutPasswordLogsInSilently)
{
    // The name ending in -DELETED- keeps this user out of the active ones, so user 1 is still the
    // single candidate and no window is needed.
    k.Felhasznalo(QStringLiteral("kovacs-DELETED-"), QString(), QStringLiteral("Kovács"));
    ASSERT_TRUE(FelhasznaloBelepes(Ablakok()));
    EXPECT_TRUE(ablakok.isEmpty());
    EXPECT_EQ(Main().AktualisFelhasznaloId, 1);
    EXPECT_EQ(Main().FelhasznaloLoginNev, QStringLiteral("Rendszergazda"));
    EXPECT_EQ(Main().FelhasznaloTeljesNev, QStringLiteral("Rendszergazda"));
}

TEST_F(InditasLepesek, OtherwiseTheLoginWindowDecides)
{
    // One user, with a password.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set PASSWORD = 'titok'"));
    EXPECT_TRUE(FelhasznaloBelepes(Ablakok(true)));
    EXPECT_EQ(ablakok, QStringList{QStringLiteral("FELHASZNALOK")});
    EXPECT_FALSE(FelhasznaloBelepes(Ablakok(false)));
    // Two users without passwords.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set PASSWORD = ''"));
    k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács"));
    // The two calls above each recorded a window, so the list is emptied before the next
    // expectation of exactly one.
    ablakok.clear();
    EXPECT_TRUE(FelhasznaloBelepes(Ablakok(true)));
    EXPECT_EQ(ablakok, QStringList{QStringLiteral("FELHASZNALOK")});
    EXPECT_TRUE(Uzenetek().isEmpty());
}

TEST_F(InditasLepesek, NoActiveUserEndsTheStart)
{
    // Marking the single user as deleted leaves no active user at all.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set LOGINNAME = 'Rendszergazda-DELETED-'"));
    EXPECT_FALSE(FelhasznaloBelepes(Ablakok()));
    EXPECT_TRUE(ablakok.isEmpty());
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!")});
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
}

TEST_F(InditasLepesek, CompanyChoiceByTheNumberOfAllowedCompanies)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Anna"));
    Main().AktualisFelhasznaloId = kovacs;
    // A stale id that belongs to neither company created here; the step has to replace it.
    Main().AktualisCegId = 99;
    const int alfa = k.Ceg(QStringLiteral("Alfa"));
    const int beta = k.Ceg(QStringLiteral("Béta"));
    // With Béta denied, only Alfa remains, which is the direct-entry case.
    k.Tilt(beta, kovacs, QStringLiteral("CEG_BELEPES"));

    // One allowed company: entered without the window; the choice link stays hidden.
    ASSERT_TRUE(CegValasztas(Ablakok()));
    EXPECT_EQ(Main().AktualisCegId, alfa);
    EXPECT_TRUE(ablakok.isEmpty());
    EXPECT_FALSE(cegValasztas);
    EXPECT_FALSE(cegKarb);

    // Two: the window in company mode, and the link.
    k.Vegrehajt(QStringLiteral("delete from JOGOSULTSAGOK"));
    valasztott = beta;
    ASSERT_TRUE(CegValasztas(Ablakok()));
    EXPECT_EQ(ablakok, QStringList{QStringLiteral("CEGEK")});
    EXPECT_EQ(Main().AktualisCegId, beta);
    EXPECT_TRUE(cegValasztas);
    // The previous call left beta in Main(), so the 0 below shows that the step clears the company
    // before the window opens.
    EXPECT_FALSE(CegValasztas(Ablakok(false)));
    EXPECT_EQ(Main().AktualisCegId, 0);

    // None for an ordinary user, whatever his full name says.
    Main().FelhasznaloTeljesNev = QStringLiteral("Rendszergazda");
    k.Tilt(alfa, kovacs, QStringLiteral("CEG_BELEPES"));
    k.Tilt(beta, kovacs, QStringLiteral("CEG_BELEPES"));
    ablakok.clear();
    EXPECT_FALSE(CegValasztas(Ablakok()));
    EXPECT_TRUE(ablakok.isEmpty());
    EXPECT_EQ(elsoCegAblak, 0);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Nincs jogosultsága belépni a programba!")});
}

TEST_F(InditasLepesek, TheAdministratorCreatesTheFirstCompany)
{
    Main().AktualisFelhasznaloId = 1;
    Main().FelhasznaloTeljesNev = QStringLiteral("Rendszergazda");
    EXPECT_FALSE(CegValasztas(Ablakok(true, 0))); // cancelled
    EXPECT_EQ(elsoCegAblak, 1);
    EXPECT_TRUE(cegKarb);
    EXPECT_EQ(statuszok, QStringList{QStringLiteral("Első cég létrehozása")});

    // The dialog now returns 42, which must become the current company. The status text is checked
    // before this call, because it would add a second entry.
    EXPECT_TRUE(CegValasztas(Ablakok(true, 42)));
    EXPECT_EQ(Main().AktualisCegId, 42);
    EXPECT_TRUE(Uzenetek().isEmpty());
}

} // namespace
