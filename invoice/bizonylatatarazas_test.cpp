/*
 * Checks the re-pricing of document lines on three levels: the arithmetic of AtarazottTetel on
 * lines in memory, the limit and its messages, and whole runs of AtarazasFunc on a real invoice
 * session. The fixture stores three lines that behave differently under a discount and keeps their
 * ids in idk, so tests reach them by position through Betolt. Runs go through Futtat, which takes
 * the gross or net mode from the company setting. Expected amounts are exact decimals, as the
 * order of the rounding steps is part of what is checked.
 */
#include "invoice/bizonylatatarazas.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "invoice/szamlamunkamenet.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Amounts are written as text, so no binary floating-point value gets into the exact comparisons.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Builds a line in memory without setting its net, VAT and gross amounts, so the expected ones
// must come from the call under test.
TBizonylatTetel Sor(const char* mennyiseg, const char* origNetto, const char* origBrutto)
{
    TBizonylatTetel t;
    t.TermekNev = QStringLiteral("Áru");
    t.Mee = QStringLiteral("db");
    t.Mennyiseg = P(mennyiseg);
    t.OrigEgysegarNetto = P(origNetto);
    t.OrigEgysegarBrutto = P(origBrutto);
    // Prices left by an earlier discount: the new one starts from the undiscounted prices.
    t.Kedvezmeny = P("50");
    t.EgysegarNetto = t.OrigEgysegarNetto * P("0.5");
    t.EgysegarBrutto = t.OrigEgysegarBrutto * P("0.5");
    return t;
}

TEST(AtarazottTetel, LinesFollowFromTheirUndiscountedPrices)
{
    struct Eset {
        const char* leiras;
        bool brutto;
        int ear, resz;
        const char *mennyiseg, *origNetto, *origBrutto, *kedvezmeny, *kulcs;
        const char *egysegarNetto, *egysegarBrutto, *netto, *afa, *osszeg;
    };
    // In the first case 1000 / 1.27 gives a net of 787, 27 % of it is 212, and the gross becomes
    // 999 although the unit price stays 1000. With quantity 4, 1270 * 0.95 = 1206.5 rounds to
    // 1207, the gross is 4828, the net 3801.57 and the net unit price 950.3925. With quantity -2
    // the amounts turn negative, but dividing by the quantity makes the unit price positive again.
    const Eset esetek[] = {
        {"gross mode, no amount decimals, 0 %", true, 2, 0, "1", "787.40", "1000", "0", "27", "787", "1000", "787",
         "212", "999"},
        {"net mode, 10 %", false, 2, 2, "3", "10.00", "12.70", "10", "27", "9", "11.43", "27", "7.29", "34.29"},
        {"net mode, surcharge", false, 2, 2, "2", "10", "12.70", "-10", "27", "11", "13.97", "22", "5.94", "27.94"},
        {"net mode, negative quantity", false, 2, 2, "-2", "10", "12.70", "10", "27", "9", "11.43", "-18", "-4.86",
         "-22.86"},
        {"unit price rounded to its decimals", false, 2, 2, "1", "9.99", "12.69", "33", "27", "6.69", "8.50", "6.69",
         "1.81", "8.50"},
        {"gross mode, two decimals", true, 2, 2, "1", "1000", "1270", "10", "27", "900", "1143", "900", "243", "1143"},
        {"gross mode, quantity 4", true, 0, 2, "4", "0", "1270", "5", "27", "950.3925", "1207", "3801.57", "1026.43",
         "4828"},
        {"no VAT", false, 2, 2, "2", "10", "10", "0", "0", "10", "10", "20", "0", "20"},
    };
    for (const Eset& e : esetek) {
        const TBizonylatTetel regi = Sor(e.mennyiseg, e.origNetto, e.origBrutto);
        const TBizonylatTetel t = AtarazottTetel(regi, P(e.kedvezmeny), P(e.kulcs), e.ear, e.resz, e.brutto);
        EXPECT_EQ(t.Kedvezmeny, P(e.kedvezmeny)) << e.leiras;
        EXPECT_EQ(t.EgysegarNetto, P(e.egysegarNetto)) << e.leiras;
        EXPECT_EQ(t.EgysegarBrutto, P(e.egysegarBrutto)) << e.leiras;
        EXPECT_EQ(t.Netto, P(e.netto)) << e.leiras;
        EXPECT_EQ(t.Afa, P(e.afa)) << e.leiras;
        EXPECT_EQ(t.Brutto, P(e.osszeg)) << e.leiras;
        // The undiscounted prices never change.
        EXPECT_EQ(t.OrigEgysegarNetto, regi.OrigEgysegarNetto) << e.leiras;
        EXPECT_EQ(t.OrigEgysegarBrutto, regi.OrigEgysegarBrutto) << e.leiras;
    }
    // A quantity of 0 has to throw, and not return a line with amounts of 0, because the caller
    // relies on the exception to roll back the run.
    EXPECT_THROW(AtarazottTetel(Sor("0", "10", "12.70"), P("10"), P("27"), 2, 2, false), std::domain_error);
}

TEST(BizonylatAtarazasSzovegek, TheChecksAndTheirMessages)
{
    // The limit itself is allowed: 100.01 is refused while 100 passes, and so do 0 and surcharges
    // down to -10000.
    EXPECT_EQ(BizonylatAtarazasEllenorzes(P("150")), QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!"));
    EXPECT_EQ(BizonylatAtarazasEllenorzes(P("100.01")), QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!"));
    for (const char* jo : {"100", "0", "-10", "-10000"})
        EXPECT_EQ(BizonylatAtarazasEllenorzes(P(jo)), QString()) << jo;
    EXPECT_EQ(BizonylatAtarazasTiltottUzenet(2),
              QStringLiteral("A bizonylat 2 olyan sort tartalmazott, ahol a kedvezményt nem lehetett alkalmazni, mivel "
                             "az letiltásra került a tétel adatlapján!"));
}

// A document of three lines on the invoice session: a 27 % product, a product that takes no
// discount, and a freely typed line without a VAT rate row.
class BizonylatAtarazasTeszt : public ::testing::Test {
protected:
    // The session is created first because the lines are inserted into its table; the VAT rate and
    // the products come next, as the lines refer to their ids.
    void SetUp() override
    {
        db = env.ceg;
        SzamlaMunkamenetLetrehozasa(db, 0);
        kulcs27 = env.Sql(QStringLiteral("insert into afakulcs (rovidnev, hosszunev, kulcs) values ('X27', "
                                         "'teszt 27', 27) returning id"))
                      .toInt();
        const int termek = env.Termek(QStringLiteral("Csavar"), QStringLiteral("10"), kulcs27);
        const int tiltott = env.Termek(QStringLiteral("Akciós csavar"), QStringLiteral("10"), kulcs27);
        env.Sql(QStringLiteral("update termek set nincskedvezmeny = 'T' where id = ?"), {tiltott});
        // Position 0 is the ordinary product, 1 the barred one and 2 the typed line, whose product
        // id 0 and VAT id 9999 are meant to match no row. Tests index idk in this order.
        idk << Tetel(termek, kulcs27, "3", "10", "12.70", "5") << Tetel(tiltott, kulcs27, "2", "10", "12.70", "5")
            << Tetel(0, 9999, "1", "100", "100", "5");
    }
    // Inserts a line and returns its id. The unit prices are stored undiscounted even when a
    // discount is given, and net, VAT and gross are not set, so a run has to compute them.
    int Tetel(int termekId, int afakod, const char* mennyiseg, const char* origNetto, const char* origBrutto,
              const char* kedvezmeny)
    {
        TBizonylatTetel t;
        t.TermekId = termekId;
        t.TermekNev = QStringLiteral("Tétel %1").arg(termekId);
        t.Mee = QStringLiteral("db");
        t.AfaKod = afakod;
        t.Mennyiseg = P(mennyiseg);
        t.OrigEgysegarNetto = P(origNetto);
        t.OrigEgysegarBrutto = P(origBrutto);
        t.Kedvezmeny = P(kedvezmeny);
        t.EgysegarNetto = t.OrigEgysegarNetto;
        t.EgysegarBrutto = t.OrigEgysegarBrutto;
        return TetelBeszurasa(db, TempSzamlaTetel, t);
    }
    // Takes a position in idk, not a line id. The result is dereferenced unchecked, so the line
    // must still exist.
    TBizonylatTetel Betolt(int i) { return *TetelBetoltese(db, TempSzamlaTetel, idk[i]); }
    // Price and amount decimals stay at their default of 2. With no gross setting stored, the run
    // works in net mode.
    TBizonylatAtarazasEredmeny Futtat(const char* kedvezmeny)
    {
        TBizonylatAtarazas b;
        b.Kedvezmeny = P(kedvezmeny);
        b.Brutto = BizonylatAtarazasBruttoMod(db);
        return AtarazasFunc(db, TempSzamlaTetel, b);
    }

    teszt::TorzsKornyezet env;
    QSqlDatabase db;
    int kulcs27 = 0;
    QList<int> idk;
};

TEST_F(BizonylatAtarazasTeszt, TheDialogStartsWithTheOneSharedDiscount)
{
    EXPECT_EQ(BizonylatAtarazasKezdoKedvezmeny(db, TempSzamlaTetel), P("5"));
    // One differing line is enough: the discounts 5, 10 and 5 have no common value, so the dialog
    // starts at 0.
    LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set kedvezmeny = 10 where id = ?"), {idk[1]});
    EXPECT_EQ(BizonylatAtarazasKezdoKedvezmeny(db, TempSzamlaTetel), Decimal());
}

TEST_F(BizonylatAtarazasTeszt, ADiscountSkipsNoDiscountProductsAndCountsThem)
{
    const TBizonylatAtarazasEredmeny e = Futtat("10");
    EXPECT_TRUE(e.Sikeres);
    EXPECT_EQ(e.TiltottSorok, 1);

    const TBizonylatTetel elso = Betolt(0);
    // 10 * 0.9 = 9 per piece, 27 for three, 7.29 VAT at 27 % and 34.29 gross; a third of that is
    // the gross unit price of 11.43.
    EXPECT_EQ(elso.Kedvezmeny, P("10"));
    EXPECT_EQ(elso.EgysegarNetto, P("9"));
    EXPECT_EQ(elso.Netto, P("27"));
    EXPECT_EQ(elso.Afa, P("7.29"));
    EXPECT_EQ(elso.Brutto, P("34.29"));
    EXPECT_EQ(elso.EgysegarBrutto, P("11.43"));

    const TBizonylatTetel tiltott = Betolt(1);
    // The barred line loses the 5 % it had before and is computed at full price: 2 * 10 = 20 net
    // and 5.40 VAT.
    EXPECT_EQ(tiltott.Kedvezmeny, Decimal());
    EXPECT_EQ(tiltott.EgysegarNetto, P("10"));
    EXPECT_EQ(tiltott.Netto, P("20"));
    EXPECT_EQ(tiltott.Afa, P("5.40"));

    // A rate that is not in the table counts as 0 %.
    const TBizonylatTetel szabad = Betolt(2);
    EXPECT_EQ(szabad.Netto, P("90"));
    EXPECT_EQ(szabad.Afa, Decimal());
    EXPECT_EQ(szabad.Brutto, P("90"));
}

TEST_F(BizonylatAtarazasTeszt, ASurchargeReachesEveryLineAndZeroRestoresTheUndiscountedPrices)
{
    TBizonylatAtarazasEredmeny e = Futtat("-10");
    EXPECT_TRUE(e.Sikeres);
    // A surcharge is not held back from the barred product, so nothing is counted and its price
    // rises from 10 to 11.
    EXPECT_EQ(e.TiltottSorok, 0);
    EXPECT_EQ(Betolt(1).Kedvezmeny, P("-10"));
    EXPECT_EQ(Betolt(1).EgysegarNetto, P("11"));

    // Runs straight after the surcharge. Each run starts from the undiscounted prices, so 0 brings
    // them back exactly and nothing of the earlier 10 % remains.
    e = Futtat("0");
    EXPECT_TRUE(e.Sikeres);
    for (int i = 0; i < 3; ++i) {
        const TBizonylatTetel t = Betolt(i);
        EXPECT_EQ(t.Kedvezmeny, Decimal()) << i;
        EXPECT_EQ(t.EgysegarNetto, t.OrigEgysegarNetto) << i;
    }
    EXPECT_EQ(Betolt(0).Netto, P("30"));
    // Derived from the amounts: 30 net and 8.10 VAT make 38.10, divided by 3.
    EXPECT_EQ(Betolt(0).EgysegarBrutto, P("12.70"));
}

TEST_F(BizonylatAtarazasTeszt, GrossModeComesFromTheCompanySetting)
{
    env.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set mennyiseg = 1, origegysegarbrutto = 1000"));
    TBizonylatAtarazas b;
    // No amount decimals leads to the branch that computes the gross again from the rounded net.
    // The discount keeps its default of 0, so the 1 difference below comes from rounding alone.
    b.TizedesResz = 0;
    b.Brutto = BizonylatAtarazasBruttoMod(db);
    EXPECT_TRUE(b.Brutto);
    ASSERT_TRUE(AtarazasFunc(db, TempSzamlaTetel, b).Sikeres);
    const TBizonylatTetel t = Betolt(0);
    // 1000 / 1.27 rounds to 787, 27 % of that to 212, together 999. The unit price keeps 1000, so
    // it differs from the line's gross even at quantity 1.
    EXPECT_EQ(t.Brutto, P("999"));
    EXPECT_EQ(t.Netto, P("787"));
    EXPECT_EQ(t.Afa, P("212"));
    EXPECT_EQ(t.EgysegarBrutto, P("1000"));
}

// The throw from one line must undo the whole run, including lines that were written before it.
TEST_F(BizonylatAtarazasTeszt, AFailingLineLeavesEveryLineAsItWas)
{
    // The middle line of quantity 0 cannot get a unit price.
    LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set mennyiseg = 0 where id = ?"), {idk[1]});
    // Whole lines are compared, so a change in any compared field would show, not just one in the
    // prices.
    const QList<TBizonylatTetel> elotte = TetelekBetoltese(db, TempSzamlaTetel);
    const TBizonylatAtarazasEredmeny e = Futtat("20");
    EXPECT_FALSE(e.Sikeres);
    EXPECT_EQ(TetelekBetoltese(db, TempSzamlaTetel), elotte);
    // The document still takes a discount afterwards, once the line is mended.
    LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set mennyiseg = 1 where id = ?"), {idk[1]});
    // Shows that the failed run left no open transaction or lock behind that would stop the next
    // one.
    EXPECT_TRUE(Futtat("20").Sikeres);
    EXPECT_EQ(Betolt(2).Netto, P("80"));
}

TEST_F(BizonylatAtarazasTeszt, OnlyTheDocumentLineTablesAreTouched)
{
    // An unknown table name makes AtarazasFunc report failure, since it catches the exception,
    // whereas the reader of the starting discount lets AdatbazisHiba through to its caller.
    EXPECT_FALSE(AtarazasFunc(db, QStringLiteral("zododotetel"), {}).Sikeres);
    EXPECT_THROW(BizonylatAtarazasKezdoKedvezmeny(db, QStringLiteral("tempszamlatetel; drop table termek")),
                 AdatbazisHiba);
}

TEST_F(BizonylatAtarazasTeszt, TheOpenerNeedsTheRightAndLines)
{
    {
        // The inner block ends this watcher before the second one is created, so each counts its
        // own messages.
        teszt::UzenetFigyelo figyelo;
        EXPECT_TRUE(BizonylatAtarazasIndithato(db, TempSzamlaTetel));
        EXPECT_TRUE(figyelo.uzenetek.empty());
        LekerdezesFuttatas(db, QStringLiteral("delete from tempszamlatetel"));
        EXPECT_FALSE(BizonylatAtarazasIndithato(db, TempSzamlaTetel));
        // Exactly one message: the opener was silent while there were lines and spoke once when
        // they were gone.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!"));
    }
    // Puts a line back, so the refusal below can come only from the missing right and not from an
    // empty document.
    Tetel(0, kulcs27, "1", "1", "1", "0");
    // The list names the rights that are denied to the new user, not those granted.
    env.KorlatozottFelhasznalo({QStringLiteral("KEDVEZMENYMODOSITAS")});
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(BizonylatAtarazasIndithato(db, TempSzamlaTetel));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
}

} // namespace
