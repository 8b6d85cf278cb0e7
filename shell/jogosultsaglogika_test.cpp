#include "shell/jogosultsaglogika.h"

#include <gtest/gtest.h>

#include "core/jogosultsag.h"
#include "shell/bejelentkezeslogika.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class JogosultsagLogika : public ::testing::Test {
protected:
    int Sorok(int ceg, int felhasznalo)
    {
        return teszt::ShellSql(
                   k.db, QStringLiteral("select count(*) from jogosultsagok where cegid = ? and felhasznaloid = ?"),
                   {ceg, felhasznalo})
            .toInt();
    }
    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST_F(JogosultsagLogika, SavesTheBarredCodesPerCompany)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    const int beta = k.Ceg(QStringLiteral("Béta Kft."));
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Éva"));
    k.Tilt(0, kovacs, QStringLiteral("JELSZO_MODOSITAS"));
    k.Tilt(beta, kovacs, QStringLiteral("TIG_UJ"));

    // Codes in any letter case, twice, and codes that no box has: each stored once, the unknown not.
    JogosultsagokMentese(k.db, alfa, kovacs,
                         {QStringLiteral("zododo_uj"), QStringLiteral("ZODODO_UJ"), QStringLiteral("CEG_BELEPES"),
                          QStringLiteral("JELSZO_MODOSITAS"), QStringLiteral("X'); drop table cegek; --")});
    EXPECT_EQ(LetiltottKodok(k.db, alfa, kovacs),
              (QSet<QString>{QStringLiteral("ZODODO_UJ"), QStringLiteral("CEG_BELEPES")}));
    // The other company and the own-password row are untouched.
    EXPECT_EQ(LetiltottKodok(k.db, beta, kovacs), QSet<QString>{QStringLiteral("TIG_UJ")});
    EXPECT_EQ(Sorok(0, kovacs), 1);
    EXPECT_TRUE(JogosultsagEllenorzesCegFelhasznalo(k.db, QStringLiteral("ZODODO_UJ"), beta, kovacs, true));
    EXPECT_FALSE(JogosultsagEllenorzesCegFelhasznalo(k.db, QStringLiteral("ZODODO_UJ"), alfa, kovacs, true));

    // Barred from entering Alfa: the company choice of the next login leaves it out.
    const QList<CegAdat> cegek = BelepheroCegek(k.db, kovacs);
    ASSERT_EQ(cegek.size(), 1);
    EXPECT_EQ(cegek[0].Id, beta);

    // Every box ticked: no rows for that company.
    JogosultsagokMentese(k.db, alfa, kovacs, {});
    EXPECT_EQ(Sorok(alfa, kovacs), 0);
    EXPECT_EQ(Sorok(beta, kovacs), 1);

    // Without a company nothing is touched: company 0 keeps the own-password row.
    EXPECT_THROW(JogosultsagokMentese(k.db, 0, kovacs, {}), AdatbazisHiba);
    EXPECT_EQ(Sorok(0, kovacs), 1);

    // Nothing is ever stored for the administrator.
    JogosultsagokMentese(k.db, alfa, 1, {QStringLiteral("CEG_BELEPES")});
    EXPECT_EQ(Sorok(alfa, 1), 0);
}

TEST_F(JogosultsagLogika, ListsOfTheWindow)
{
    k.Ceg(QStringLiteral("Béta Kft."));
    k.Ceg(QStringLiteral("Alfa Bt."));
    k.Felhasznalo(QStringLiteral("nagy"), QString(), QStringLiteral("Nagy Béla"));
    k.Felhasznalo(QStringLiteral("regi-DELETED-"), QString(), QStringLiteral("Aaron Régi"));
    k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Éva"));
    auto nevek = [](const QList<TJogListaElem>& l) {
        QStringList n;
        for (const TJogListaElem& e : l)
            n << e.Nev;
        return n;
    };
    EXPECT_EQ(nevek(JogosultsagCegek(k.db)), (QStringList{QStringLiteral("Alfa Bt."), QStringLiteral("Béta Kft.")}));
    // Neither the administrator nor the retired, by full name.
    EXPECT_EQ(nevek(JogosultsagForrasFelhasznalok(k.db)),
              (QStringList{QStringLiteral("Kovács Éva"), QStringLiteral("Nagy Béla")}));
}

TEST_F(JogosultsagLogika, AFailedSaveChangesNothing)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Éva"));
    k.Tilt(alfa, kovacs, QStringLiteral("TIG_UJ"));
    // A code column too narrow for the second code makes its insert fail after the delete.
    k.Vegrehajt(QStringLiteral("alter table jogosultsagok add constraint rovid check (length(letiltottfunkcio) < 10)"));
    EXPECT_THROW(
        JogosultsagokMentese(k.db, alfa, kovacs, {QStringLiteral("TIG_UJ"), QStringLiteral("PARTNER_ETIKETT")}),
        AdatbazisHiba);
    EXPECT_EQ(LetiltottKodok(k.db, alfa, kovacs), QSet<QString>{QStringLiteral("TIG_UJ")});
}

} // namespace
