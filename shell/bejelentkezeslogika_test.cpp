#include "shell/bejelentkezeslogika.h"

#include <gtest/gtest.h>

#include "core/jelszo.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class BejelentkezesLogika : public ::testing::Test {
protected:
    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST_F(BejelentkezesLogika, ActiveUsersLeaveOutTheRetired)
{
    k.Felhasznalo(QStringLiteral("regi-DELETED-1"), QString(), QStringLiteral("Régi"));
    k.Felhasznalo(QStringLiteral("masik-deleted-2"), QString(), QStringLiteral("Másik"));
    QList<FelhasznaloAdat> a = AktivFelhasznalok(k.db);
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].Id, 1);
    EXPECT_EQ(a[0].LoginNev, QStringLiteral("Rendszergazda"));
    // The administrator alone, without a password: logged in without the window.
    const auto csendes = CsendesBelepoFelhasznalo(a);
    ASSERT_TRUE(csendes.has_value());
    EXPECT_EQ(csendes->Id, 1);

    // A single user with a password gets the window.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set PASSWORD = 'titok' where ID = 1"));
    EXPECT_FALSE(CsendesBelepoFelhasznalo(AktivFelhasznalok(k.db)).has_value());
    // So do two users without passwords.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set PASSWORD = '' where ID = 1"));
    k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Anna"));
    a = AktivFelhasznalok(k.db);
    EXPECT_EQ(a.size(), 2);
    EXPECT_FALSE(CsendesBelepoFelhasznalo(a).has_value());

    // Only retired users: nobody may log in.
    k.Vegrehajt(QStringLiteral("update FELHASZNALOK set LOGINNAME = LOGINNAME || '-DELETED-' || ID"));
    EXPECT_TRUE(AktivFelhasznalok(k.db).isEmpty());
    EXPECT_FALSE(CsendesBelepoFelhasznalo({}).has_value());
}

TEST_F(BejelentkezesLogika, PasswordChecks)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("Kovacs"), JelszoTaroltFormaja(QStringLiteral("alma"), 1000),
                                     QStringLiteral("Kovács Anna"));
    const int nagy = k.Felhasznalo(QStringLiteral("nagy"), QStringLiteral("Korte"), QStringLiteral("Nagy Béla"));
    k.Felhasznalo(QStringLiteral("toth-DELETED-"), QString(), QStringLiteral("Tóth"));
    const int obrien = k.Felhasznalo(QStringLiteral("O'Brien"),
                                     JelszoTaroltFormaja(QStringLiteral("x' OR '1'='1"), 1000),
                                     QStringLiteral("Pat O'Brien"));

    struct Eset {
        const char* login;
        const char* jelszo;
        int id; // 0: refused
    };
    const Eset esetek[] = {
        {"Kovacs", "alma", kovacs},
        {"KOVACS", "alma", kovacs}, // the name in any letter case
        {"Kovacs", "Alma", 0},      // a hashed password is exact
        {"Kovacs", "", 0},          // a user with a password is refused with an empty field
        {"Rendszergazda", "", 1},   // no password: the empty field logs in
        {"rendszergazda", "x", 0},
        {"toth-DELETED-", "", 0},
        {"toth", "", 0},
        {"ismeretlen", "", 0},
        {"O'Brien", "x' OR '1'='1", obrien}, // apostrophes are data
        {"' OR '1'='1", "' OR '1'='1", 0},
        {"%", "", 0},
    };
    for (const Eset& e : esetek) {
        const auto f = Bejelentkezes(k.db, QString::fromUtf8(e.login), QString::fromUtf8(e.jelszo));
        const int id = f ? f->Id : 0;
        EXPECT_EQ(id, e.id) << e.login << " / " << e.jelszo;
    }

    // The row decides the login fields, not the typed text.
    const auto f = Bejelentkezes(k.db, QStringLiteral("kovacs"), QStringLiteral("alma"));
    ASSERT_TRUE(f.has_value());
    MainAllapot m;
    BejelentkezettFelhasznaloBeallitasa(m, *f);
    EXPECT_EQ(m.AktualisFelhasznaloId, kovacs);
    EXPECT_EQ(m.FelhasznaloLoginNev, QStringLiteral("Kovacs"));
    EXPECT_EQ(m.FelhasznaloTeljesNev, QStringLiteral("Kovács Anna"));

    // An older plain password: without regard to case, once; then the hash stands in its place.
    EXPECT_EQ(Bejelentkezes(k.db, QStringLiteral("nagy"), QStringLiteral("korte"))->Id, nagy);
    const auto uj = FelhasznaloLoginNevAlapjan(k.db, QStringLiteral("NAGY"));
    ASSERT_TRUE(uj.has_value());
    EXPECT_TRUE(IsJelszoHash(uj->Jelszo));
    EXPECT_TRUE(Bejelentkezes(k.db, QStringLiteral("nagy"), QStringLiteral("korte")).has_value());
    EXPECT_FALSE(Bejelentkezes(k.db, QStringLiteral("nagy"), QStringLiteral("Korte")).has_value());
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(BejelentkezesLogika, CompaniesTheUserMayEnter)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Anna"));
    const int zeta = k.Ceg(QStringLiteral("Zéta Kft."));
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    const int eta = k.Ceg(QStringLiteral("Éta Zrt."));
    k.Tilt(zeta, kovacs, QStringLiteral("CEG_BELEPES"));
    k.Tilt(alfa, kovacs, QStringLiteral("ZODODO_UJ"));      // another right does not bar the entry
    k.Tilt(eta, kovacs + 1, QStringLiteral("CEG_BELEPES")); // another user's prohibition
    k.Tilt(0, kovacs, QStringLiteral("CEG_BELEPES"));       // company 0 names no company

    auto nevek = [](const QList<CegAdat>& l) {
        QStringList r;
        for (const CegAdat& c : l)
            r << c.Cegnev;
        return r;
    };
    // Hungarian order: É after E, before Z.
    EXPECT_EQ(nevek(BelepheroCegek(k.db, kovacs)),
              (QStringList{QStringLiteral("Alfa Bt."), QStringLiteral("Éta Zrt.")}));
    EXPECT_EQ(nevek(BelepheroCegek(k.db, kovacs + 1)),
              (QStringList{QStringLiteral("Alfa Bt."), QStringLiteral("Zéta Kft.")}));
    // The administrator is never barred.
    k.Tilt(zeta, 1, QStringLiteral("CEG_BELEPES"));
    EXPECT_EQ(BelepheroCegek(k.db, 1).size(), 3);

    // OK on the choice: a company must be chosen, and it must still be allowed.
    EXPECT_FALSE(CegValasztasEllenorzes(k.db, 0, kovacs));
    EXPECT_TRUE(CegValasztasEllenorzes(k.db, alfa, kovacs));
    EXPECT_FALSE(CegValasztasEllenorzes(k.db, zeta, kovacs));
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Kérem, válasszon ki egy céget!"));
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
    EXPECT_EQ(figyelo.uzenetek[1].cim, QStringLiteral("Figyelmeztetés"));
}

TEST_F(BejelentkezesLogika, RememberedChoices)
{
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó cég"), QStringLiteral(" 12 "));
    EXPECT_EQ(LegutolsoCeg(), 12);
    LegutolsoCegMentese(3);
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó cég"), {}),
              QStringLiteral("3"));
    LegutolsoFelhasznaloMentese(QStringLiteral("KOVACS"));
    EXPECT_EQ(LegutolsoFelhasznalo(), QStringLiteral("KOVACS"));
}

} // namespace
