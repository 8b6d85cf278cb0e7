/*
 * Tests the arithmetic of invoice lines and the line editor that uses it. The first tests feed
 * tables of typed boxes straight into the calculation functions and compare exact decimals. The
 * fixture tests drive one editor on a company database: Elokeszites prepares the form, the test
 * changes Tetel or Osszegek as a user would, Ujraszamitas brings the amounts up to date, and
 * Adatmentes checks and stores the line, which is then read back from the table. Messages are
 * collected by an observer, so a refusal is checked by its text as well as by its result.
 */
#include "invoice/bizonylatkiallittetel.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Amounts are written as strings so that a value such as 12.70 reaches Decimal digit by digit,
// without passing through a binary floating-point number. That is what lets the tests compare with
// plain equality. The exponent form is used too, as in 1e20.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// ---------------------------------------------------------------------------------------------
// Line arithmetic

// The boxes as the user filled them: quantity, unit price, discount.
TTetelOsszegek Bemenet(const char* q, const char* o, const char* k)
{
    // Only the three input boxes are filled. Net, VAT, gross and the discounted unit price keep
    // their defaults until a calculation sets them.
    TTetelOsszegek b;
    b.Mennyiseg = D(q);
    b.Egysegar = D(o);
    b.Kedvezmeny = D(k);
    return b;
}

// The stored line of 3 x 10.00 net at a 10% discount and 27% VAT.
void PeldaSorArai(const TBizonylatTetel& t)
{
    // Shared by the calculation test and by the test that saves and reloads a line, so both must
    // give the same columns. The discount turns 10 into 9 and 12.70 into 11.43; then 3 x 9 = 27,
    // its 27% is 7.29, and the sum is 34.29.
    EXPECT_EQ(t.Mennyiseg, D("3"));
    EXPECT_EQ(t.Kedvezmeny, D("10"));
    EXPECT_EQ(t.OrigEgysegarNetto, D("10"));
    EXPECT_EQ(t.EgysegarNetto, D("9"));
    EXPECT_EQ(t.OrigEgysegarBrutto, D("12.70"));
    EXPECT_EQ(t.EgysegarBrutto, D("11.43"));
    EXPECT_EQ(t.Netto, D("27"));
    EXPECT_EQ(t.Afa, D("7.29"));
    EXPECT_EQ(t.Brutto, D("34.29"));
}

// A freely typed line of one piece.
TBizonylatTetel EgyDarab(const QString& nev, int afakod)
{
    // TermekId and the prices are left at their defaults. A caller that needs a product reference
    // or a discount sets it before inserting the line.
    TBizonylatTetel t;
    t.TermekNev = nev;
    t.Mee = QStringLiteral("db");
    t.Mennyiseg = D("1");
    t.AfaKod = afakod;
    return t;
}

// One row of the calculation table. The amounts are kept as text and converted with D inside the
// loop, and nev is printed on failure to tell which row broke.
struct SzamitasEset {
    const char* nev;
    bool brutto;
    const char* kulcs;
    // ear is the number of decimals of the unit price and resz that of the amounts. They are
    // separate because a price may be finer than the amounts: 0.3333 with four decimals, times 3,
    // is 0.9999, which becomes 1.00 at two.
    int ear, resz;
    // Selects the hand-written rule for gross entry: the typed gross stands and the VAT becomes
    // the difference between gross and net.
    bool kezi;
    const char *q, *o, *k;            // quantity, unit price, discount
    const char *p, *netto, *afa, *br; // expected
};

// In gross entry the net is derived first, the VAT is computed from the rounded net, and the gross
// is added up again, so it can differ from the typed price. With whole amounts 1000 / 1.27 gives
// 787, its VAT is 212, and the gross ends at 999. Hand-written, the gross stays 1000 and the VAT
// takes the remainder, 213.
TEST(TetelSzamitas, FromTheUnitPrice)
{
    // The discount is a percentage and a negative one is a surcharge: 10 at -10 becomes 11. The
    // discounted price is rounded before it is multiplied, so 10 at 33.333% counts as 6.67 and not
    // as 6.6667. A negative quantity carries its sign through to the net, VAT and gross, while the
    // unit price stays positive.
    const SzamitasEset esetek[] = {
        {"gross 1000 at 27%, whole amounts", true, "27", 0, 0, false, "1", "1000", "0", "1000", "787", "212", "999"},
        {"the same hand-written keeps the gross", true, "27", 0, 0, true, "1", "1000", "0", "1000", "787", "213",
         "1000"},
        {"net 3 x 10.00, 10% discount", false, "27", 2, 2, false, "3", "10", "10", "9", "27", "7.29", "34.29"},
        {"net 2 x 10.00, 10% surcharge", false, "27", 2, 2, false, "2", "10", "-10", "11", "22", "5.94", "27.94"},
        {"gross 3 x 12.70, 10% discount", true, "27", 2, 2, false, "3", "12.70", "10", "11.43", "27", "7.29", "34.29"},
        {"net, whole amounts", false, "27", 0, 0, false, "1", "787", "0", "787", "787", "212", "999"},
        {"credit line, negative quantity", false, "27", 2, 2, false, "-2", "10", "0", "10", "-20", "-5.40", "-25.40"},
        {"gross at 5%", true, "5", 2, 2, false, "1", "105", "0", "105", "100", "5", "105"},
        {"discount of 100", false, "27", 2, 2, false, "4", "250", "100", "0", "0", "0", "0"},
        {"unit price rounded to its decimals", false, "27", 2, 2, false, "1", "10", "33.333", "6.67", "6.67", "1.80",
         "8.47"},
        {"four unit-price decimals, two amount decimals", false, "18", 4, 2, false, "3", "0.3333", "0", "0.3333", "1",
         "0.18", "1.18"},
        {"tax-exempt", true, "0", 2, 2, false, "2.5", "100", "0", "100", "250", "0", "250"},
    };
    for (const SzamitasEset& e : esetek) {
        TTetelOsszegek o = Bemenet(e.q, e.o, e.k);
        // The braces fill the calculation settings by position: gross entry, VAT rate, unit-price
        // decimals, amount decimals, hand-written. Swapping the two decimal counts would still
        // compile, and only the row with 4 and 2 would show it.
        ASSERT_TRUE(TetelUjraszamitas(o, {e.brutto, D(e.kulcs), e.ear, e.resz, e.kezi})) << e.nev;
        EXPECT_EQ(o.KedvezmenyesEgysegar, D(e.p)) << e.nev;
        EXPECT_EQ(o.Netto, D(e.netto)) << e.nev;
        EXPECT_EQ(o.Afa, D(e.afa)) << e.nev;
        EXPECT_EQ(o.Brutto, D(e.br)) << e.nev;
        // The typed unit price is input only; the discounted price goes to its own field, so a
        // second calculation does not apply the discount twice.
        EXPECT_EQ(o.Egysegar, D(e.o)) << e.nev;
    }
}

// The reverse direction: the amount of the entry mode is divided by the quantity, the discount is
// undone, and the line is then calculated forward from the rounded price. Gross 34.29 for 3 pieces
// is 11.43 each, and 11.43 / 0.9 gives 12.70. A typed 1000 for 3 becomes 333.33 each, so the
// stored gross is 999.99 and not the typed amount.
TEST(TetelSzamitas, BackFromTheTypedAmount)
{
    struct Eset {
        const char* nev;
        bool brutto;
        const char *q, *k, *osszeg; // the typed amount of the entry mode
        const char *o, *netto, *br;
    };
    const Eset esetek[] = {
        {"gross 34.29 for 3, 10% discount", true, "3", "10", "34.29", "12.70", "27", "34.29"},
        {"net 27.00 for 3, 10% discount", false, "3", "10", "27", "10", "27", "34.29"},
        {"the typed amount gives way to the rounded price", true, "3", "0", "1000", "333.33", "787.39", "999.99"},
        {"surcharge", false, "2", "-10", "22", "10", "22", "27.94"},
        {"credit line", false, "-2", "0", "-20", "10", "-20", "-25.40"},
    };
    for (const Eset& e : esetek) {
        // The unit price of 1 is only a starting value that differs from every expected price, so
        // a call that left it alone would fail the check below.
        TTetelOsszegek o = Bemenet(e.q, "1", e.k);
        (e.brutto ? o.Brutto : o.Netto) = D(e.osszeg);
        ASSERT_TRUE(EgysegarVisszaszamitas(o, {e.brutto, D("27"), 2, 2, false})) << e.nev;
        EXPECT_EQ(o.Egysegar, D(e.o)) << e.nev;
        EXPECT_EQ(o.Netto, D(e.netto)) << e.nev;
        EXPECT_EQ(o.Brutto, D(e.br)) << e.nev;
    }

    // A discount of 100 or a zero quantity divide by nothing: the typed amount becomes 0.
    const std::pair<const char*, const char*> semmik[] = {{"2", "100"}, {"0", "0"}};
    // At a 100% discount the divisor 1 - 100/100 is zero, and at quantity 0 the division by the
    // quantity has no result. The call still succeeds and leaves the unit price of 50 as it was,
    // so it is there again once the discount or quantity is corrected.
    for (const auto& [q, k] : semmik) {
        TTetelOsszegek o = Bemenet(q, "50", k);
        o.Brutto = D("500");
        ASSERT_TRUE(EgysegarVisszaszamitas(o, {true, D("27"), 2, 2, false})) << k;
        EXPECT_EQ(o.Brutto, Decimal()) << k;
        EXPECT_EQ(o.Netto, Decimal()) << k;
        EXPECT_EQ(o.Egysegar, D("50")) << k;
    }
}

// A result outside the range of Decimal is reported by the return value and not by an exception.
// The boxes go back to a default line, whose quantity is 1 and not 0, so no half-calculated
// amounts remain beside the inputs that caused the overflow.
TEST(TetelSzamitas, AnOverflowResetsTheLine)
{
    TTetelOsszegek o = Bemenet("10000000000000", "100000000000000", "5");
    EXPECT_FALSE(TetelUjraszamitas(o, {false, D("27"), 2, 2, false}));
    EXPECT_EQ(o, TTetelOsszegek());
    EXPECT_EQ(o.Mennyiseg, D("1"));
}

// A stored line carries both net and gross unit prices, whichever was typed. The price of the
// entry mode is copied, and the discounted price of the other mode comes from the rounded line
// amount divided by the quantity. The settings passed here must be the ones the amounts were
// calculated with.
TEST(TetelSzamitas, StoredPricesOfTheOtherMode)
{
    TTetelOsszegek netto = Bemenet("3", "10", "10");
    ASSERT_TRUE(TetelUjraszamitas(netto, {false, D("27"), 2, 2, false}));
    TBizonylatTetel t;
    TetelArakKitoltese(t, netto, {false, D("27"), 2, 2, false});
    PeldaSorArai(t);

    TTetelOsszegek brutto = Bemenet("3", "12.70", "10");
    ASSERT_TRUE(TetelUjraszamitas(brutto, {true, D("27"), 2, 2, false}));
    // The same t is filled a second time on purpose: both price pairs have to be overwritten, with
    // nothing left from the net entry.
    TetelArakKitoltese(t, brutto, {true, D("27"), 2, 2, false});
    EXPECT_EQ(t.OrigEgysegarBrutto, D("12.70"));
    EXPECT_EQ(t.EgysegarBrutto, D("11.43"));
    EXPECT_EQ(t.OrigEgysegarNetto, D("10"));
    EXPECT_EQ(t.EgysegarNetto, D("9")); // 27.00 / 3, not rounded to the unit-price decimals

    // The unit price of the other mode is not rounded: 10 / 3 keeps its digits.
    TTetelOsszegek harmad = Bemenet("3", "4.23", "0");
    // Gross 3 x 4.23 = 12.69 gives a net of 9.99, and 9.99 / 3 happens to be exactly 3.33. This
    // quantity alone could not tell a rounded price from an unrounded one.
    ASSERT_TRUE(TetelUjraszamitas(harmad, {true, D("27"), 2, 2, false}));
    TetelArakKitoltese(t, harmad, {true, D("27"), 2, 2, false});
    EXPECT_EQ(t.Netto, D("9.99"));
    EXPECT_EQ(t.EgysegarNetto, D("3.33"));
    // With 11 pieces the gross is 46.53 and the net 36.64. Divided by 11 that is 3.3309..., which
    // does not end at two decimals, so the inequality below proves that the quotient is stored
    // unrounded.
    harmad.Mennyiseg = D("11");
    ASSERT_TRUE(TetelUjraszamitas(harmad, {true, D("27"), 2, 2, false}));
    TetelArakKitoltese(t, harmad, {true, D("27"), 2, 2, false});
    EXPECT_EQ(t.EgysegarNetto, t.Netto / D("11"));
    EXPECT_NE(t.EgysegarNetto, t.EgysegarNetto.Kerekit(2));
}

TEST(TetelSzamitas, DiscountLabelCurrencyAndVatPlausibility)
{
    // The label takes its price from KedvezmenyesEgysegar and uses the discount only for its sign:
    // positive gives the discount wording, negative the surcharge wording, and zero an empty text.
    // No calculation is needed first.
    TTetelOsszegek o;
    o.KedvezmenyesEgysegar = D("1234.5");
    o.Kedvezmeny = D("10");
    EXPECT_EQ(KedvezmenyesFelirat(o, 2, QStringLiteral("Ft")), QStringLiteral("(Kedvezményes egységár: 1 234,50 Ft)"));
    o.Kedvezmeny = D("-10");
    EXPECT_EQ(KedvezmenyesFelirat(o, 2, QStringLiteral("EUR")), QStringLiteral("(Feláras egységár: 1 234,50 EUR)"));
    o.Kedvezmeny = Decimal();
    EXPECT_TRUE(KedvezmenyesFelirat(o, 2, QStringLiteral("Ft")).isEmpty());

    const QString ft = QStringLiteral("Ft");
    // The price is divided by the exchange rate and rounded to the given decimals: 1000 / 401.1234
    // = 2.4930..., so 2.49. When the document is in the base currency, or the rate is zero, the
    // price comes back unchanged, which also avoids a division by zero.
    EXPECT_EQ(Valutasitas(D("1000"), QStringLiteral("EUR"), ft, D("400"), 2), D("2.50"));
    EXPECT_EQ(Valutasitas(D("1000"), QStringLiteral("EUR"), ft, D("401.1234"), 2), D("2.49"));
    EXPECT_EQ(Valutasitas(D("1000"), QStringLiteral("EUR"), ft, D("300"), 4), D("3.3333"));
    EXPECT_EQ(Valutasitas(D("1000"), ft, ft, D("400"), 2), D("1000"));
    EXPECT_EQ(Valutasitas(D("1000"), QStringLiteral("EUR"), ft, Decimal(), 2), D("1000"));

    struct Eset {
        const char *kulcs, *netto, *afa;
        bool jo;
    };
    // For 27% of 1000 the exact VAT is 270: 264 and 276 pass, 263 and 277 do not, so a difference
    // of 6 is tolerated and one of 7 is not. The same holds for a negative net, where -263 fails.
    // A net of 99.99 accepts even 50, yet 100 with no VAT is refused. At a rate of 0 the limit is
    // far tighter: 0.009 passes and 0.01 fails, also for small nets.
    const Eset esetek[] = {
        {"27", "1000", "263", false},  {"27", "1000", "277", false},   {"27", "1000", "266", true},
        {"27", "1000", "264", true},   {"27", "1000", "276", true},    {"27", "99.99", "50", true},
        {"27", "-1000", "-270", true}, {"27", "-1000", "-263", false}, {"27", "100", "0", false},
        {"0", "1000", "0", true},      {"0", "1000", "0.01", false},   {"0", "1000", "0.009", true},
        {"0", "50", "1", false},       {"5", "1000", "50", true},      {"5", "1000", "57", false},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(AfaErtekElfogadhato(D(e.kulcs), D(e.netto), D(e.afa)), e.jo)
            << e.kulcs << " " << e.netto << " " << e.afa;
}

// ---------------------------------------------------------------------------------------------
// The editor on a company database

class TetelSzerkesztoTeszt : public ::testing::Test {
protected:
    // The session has to exist before any test body runs, because the editor reads and writes its
    // temporary line table. An exception here is a fatal failure, and the test body is then
    // skipped.
    void SetUp() override
    {
        ASSERT_NO_THROW(SzamlaMunkamenetLetrehozasa(env.ceg, 0));
        // The base currency and the document currency are the same, with a rate of 1, so prices
        // are not converted unless a test changes the document's currency and rate.
        Main().FoDevizaNev = QStringLiteral("Ft");
        sz.Adatok.Devizanem = QStringLiteral("Ft");
        sz.Adatok.Arfolyam = Decimal(1);
    }
    // Looks the id up by the short name without filtering on TOROLT, so it also finds a code that
    // a test has marked as deleted.
    int Afa(const char* rovid)
    {
        return env.Sql(QStringLiteral("select ID from AFAKULCS where ROVIDNEV = ?"), {QString::fromUtf8(rovid)})
            .toInt();
    }
    // A product with its three net and gross prices.
    int Termek(const QString& nev, const char* a1, const char* a2, const char* a3, const char* afa = "27%")
    {
        // The three gross prices are 1.27 times the net ones whatever rate is passed in afa, for
        // example 80 and 101.60. A test that reads gross prices should therefore keep the default
        // 27%.
        const int id = env.Termek(nev, QStringLiteral("0"), Afa(afa));
        env.Sql(QStringLiteral("update TERMEK set NETTOAR = ?, BRUTTOAR = ?, NETTOAR2 = ?, BRUTTOAR2 = ?, "
                               "NETTOAR3 = ?, BRUTTOAR3 = ? where ID = ?"),
                {QString::fromLatin1(a1), (D(a1) * D("1.27")).ToString(), QString::fromLatin1(a2),
                 (D(a2) * D("1.27")).ToString(), QString::fromLatin1(a3), (D(a3) * D("1.27")).ToString(), id});
        return id;
    }
    // arkategoria is the stored category number, which starts at 1, while the editor's
    // ArkategIndex starts at 0. Category 2 is therefore expected as index 1.
    int Partner(const char* kedvezmeny, int arkategoria)
    {
        const int id = env.Partner(QStringLiteral("Vevő Bt."));
        env.Sql(QStringLiteral("update UGYFEL set KEDVEZMENY = ?, ARKATEGID = ? where ID = ?"),
                {QString::fromLatin1(kedvezmeny), arkategoria, id});
        return id;
    }
    TBizonylatTetel UtolsoSor()
    {
        // An empty table is recorded as a failure and a default line is returned, so the caller
        // goes on to its own checks instead of reading the last element of an empty list.
        const auto l = TetelekBetoltese(env.ceg, TempSzamlaTetel);
        EXPECT_FALSE(l.isEmpty());
        return l.isEmpty() ? TBizonylatTetel() : l.last();
    }

    // The declaration order matters: members are destroyed in reverse, so the editor goes before
    // the environment whose database it was given, and the message observer is in place before the
    // editor is built.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;
    TBizonylatTetelSzerkeszto sz{env.ceg};
};

// Elokeszites is called repeatedly on the same editor. Each call has to take the discount and the
// category from the current partner again, or values of the previous partner would leak into the
// next line.
TEST_F(TetelSzerkesztoTeszt, AnEmptyNewLineTakesThePartnersDiscountCategoryAndTheDefaults)
{
    // The setting must be stored before Elokeszites, which takes the default unit from it while
    // filling the new line.
    env.Beallitas(QStringLiteral("Alapértelmezett mee"), QStringLiteral("óra"));
    sz.Adatok.UgyfelId = Partner("5", 2);
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Felirat, QStringLiteral("Új tétel rögzítése"));
    EXPECT_EQ(sz.Osszegek.Kedvezmeny, D("5"));
    EXPECT_EQ(sz.Osszegek.Mennyiseg, D("1"));
    EXPECT_EQ(sz.ArkategIndex, 1);
    EXPECT_EQ(sz.Tetel.Mee, QStringLiteral("óra"));
    EXPECT_EQ(sz.Tetel.AfaKod, Afa("27%")); // the default rate
    EXPECT_EQ(sz.Tetel.TermekId, 0);
    EXPECT_FALSE(sz.BruttoMod);

    // A category the combo has not falls back to the first; no partner: no discount.
    sz.Adatok.UgyfelId = Partner("0", 7);
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.ArkategIndex, 0);
    sz.Adatok.UgyfelId = 0;
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Osszegek.Kedvezmeny, Decimal());
    EXPECT_EQ(sz.ArkategIndex, 0);
}

// EarTipusValtozas records a choice of the user, and that outranks the setting from then on: the
// setting still says gross, yet the next line opens in net entry.
TEST_F(TetelSzerkesztoTeszt, TheEntryModeIsChosenOnceForTheDocument)
{
    env.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_TRUE(sz.BruttoMod);
    sz.EarTipusValtozas(false);
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_FALSE(sz.BruttoMod); // the user's choice stays for the next line

    // Without the choice the setting or the hand-written window decide at every showing.
    TBizonylatTetelSzerkeszto kezi(env.ceg);
    env.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("0"));
    // With the choice switched off, the hand-written mode alone leads to gross entry. The setting
    // was put to 0 just before, so it cannot be the cause.
    kezi.Adatok.EarTipusValaszthato = false;
    kezi.Adatok.KeziZododoMod = true;
    // The hand-written lines live in their own temporary table, created here as a copy of the
    // session's invoice line table so that the columns match.
    ASSERT_NO_THROW(LekerdezesFuttatas(env.ceg, QStringLiteral("create temp table tempkeziszamlatetel as select * "
                                                               "from tempszamlatetel")));
    kezi.Adatok.TempTablaNev = TempKeziSzamlaTetel;
    ASSERT_TRUE(kezi.Elokeszites());
    EXPECT_TRUE(kezi.BruttoMod);
}

TEST_F(TetelSzerkesztoTeszt, AProductsPriceFollowsTheCategoryTheModeAndTheRate)
{
    const int t = Termek(QStringLiteral("Csavar"), "100", "90", "80");
    env.Sql(QStringLiteral("update TERMEK set TERMEKKOD = 'CS-1', VTSZ = '7318', MEE = 'kg', "
                           "MEGJEGYZESSZLA = 'Horganyzott' where ID = ?"),
            {t});
    sz.Adatok.UgyfelId = Partner("0", 2);
    ASSERT_TRUE(sz.Elokeszites());
    // A quantity typed before the product is chosen does not survive: loading a product puts it
    // back to 1, as checked below.
    sz.Osszegek.Mennyiseg = D("4");
    ASSERT_EQ(sz.TermekAdatokBeallitasa(t, false), TBizonylatTetelSzerkeszto::TermekEredmeny::Betoltve);
    EXPECT_EQ(sz.Tetel.TermekId, t);
    EXPECT_EQ(sz.Tetel.TermekNev, QStringLiteral("Csavar"));
    EXPECT_EQ(sz.Tetel.TermekKod, QStringLiteral("CS-1"));
    EXPECT_EQ(sz.Tetel.Vtsz, QStringLiteral("7318"));
    EXPECT_EQ(sz.Tetel.Mee, QStringLiteral("kg"));
    EXPECT_EQ(sz.Tetel.Megjegyzes, QStringLiteral("Horganyzott"));
    EXPECT_EQ(sz.Osszegek.Mennyiseg, D("1"));
    // The partner's category 2 selects the second net price, 90, and at 27% the gross is 114.30.
    // Loading the product calculates the line by itself; no separate Ujraszamitas is needed.
    EXPECT_EQ(sz.Osszegek.Egysegar, D("90")); // the partner's second category
    EXPECT_EQ(sz.Osszegek.Brutto, D("114.30"));

    sz.ArkategoriaValtozas(2);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("80"));
    EXPECT_EQ(sz.Osszegek.Netto, D("80"));
    sz.ArkategoriaValtozas(0);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("100"));

    // Gross entry takes the gross price of the category; a foreign document converts it.
    sz.BruttoMod = true;
    sz.ArkategoriaValtozas(2);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("101.60"));
    // From here the document is in EUR at a rate of 400. The product's prices stay in the base
    // currency, so its new first net price of 1000 appears as 2.50.
    sz.Adatok.Devizanem = QStringLiteral("EUR");
    sz.Adatok.Arfolyam = D("400");
    sz.BruttoMod = false;
    env.Sql(QStringLiteral("update TERMEK set NETTOAR = 1000 where ID = ?"), {t});
    ASSERT_EQ(sz.TermekAdatokBeallitasa(t, false), TBizonylatTetelSzerkeszto::TermekEredmeny::Betoltve);
    // Loading a product keeps the category chosen on the form and does not return to the partner's
    // category, which would be index 1.
    EXPECT_EQ(sz.ArkategIndex, 2);
    sz.ArkategoriaValtozas(0);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("2.50"));

    // A freely typed line has no category prices.
    sz.Tetel.TermekId = 0;
    sz.ArkategoriaValtozas(1);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("2.50"));
    EXPECT_EQ(sz.TermekAdatokBeallitasa(0, false), TBizonylatTetelSzerkeszto::TermekEredmeny::Semmi);
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// With the second argument true the product is searched by the code typed in the line, and the id
// argument of 0 is not used. The match ignores case: cs-1 finds CS-1.
TEST_F(TetelSzerkesztoTeszt, AProductIsFoundByItsCode)
{
    const int t = Termek(QStringLiteral("Csavar"), "100", "0", "0");
    const int torolt = Termek(QStringLiteral("Régi csavar"), "50", "0", "0");
    env.Sql(QStringLiteral("update TERMEK set TERMEKKOD = 'CS-1' where ID = ?"), {t});
    // The doubled quote is SQL notation for the code X'1. This product is marked as deleted, so
    // the search must not offer it, and the quote in the typed code must reach the query as data.
    env.Sql(QStringLiteral("update TERMEK set TERMEKKOD = 'X''1', TOROLT = 'T' where ID = ?"), {torolt});
    ASSERT_TRUE(sz.Elokeszites());
    sz.Tetel.TermekKod = QStringLiteral("cs-1");
    EXPECT_EQ(sz.TermekAdatokBeallitasa(0, true), TBizonylatTetelSzerkeszto::TermekEredmeny::Betoltve);
    EXPECT_EQ(sz.Tetel.TermekId, t);

    sz.Tetel.TermekKod = QStringLiteral("X'1");
    EXPECT_EQ(sz.TermekAdatokBeallitasa(0, true), TBizonylatTetelSzerkeszto::TermekEredmeny::NemTalalt);
    EXPECT_EQ(sz.Tetel.TermekId, t); // the line keeps its data
    EXPECT_EQ(sz.Tetel.TermekNev, QStringLiteral("Csavar"));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Ilyen termékkód nem található a szolgáltatás- és cikk törzsben!"));
    EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
}

// The product's NINCSKEDVEZMENY flag acts twice: loading the product drops a positive partner
// discount, and Ellenorzesok refuses one typed afterwards. A negative value is a surcharge and
// passes both, so 100 becomes 110 at -10.
TEST_F(TetelSzerkesztoTeszt, NoDiscountProductsTakeASurchargeButNoDiscount)
{
    const int t = Termek(QStringLiteral("Akciós termék"), "100", "0", "0");
    env.Sql(QStringLiteral("update TERMEK set NINCSKEDVEZMENY = 'T' where ID = ?"), {t});
    sz.Adatok.UgyfelId = Partner("10", 1);
    ASSERT_TRUE(sz.Elokeszites());
    sz.TermekAdatokBeallitasa(t, false);
    EXPECT_EQ(sz.Osszegek.Kedvezmeny, Decimal());
    EXPECT_EQ(sz.Osszegek.Netto, D("100"));

    sz.Adatok.UgyfelId = Partner("-10", 1);
    ASSERT_TRUE(sz.Elokeszites());
    sz.TermekAdatokBeallitasa(t, false);
    EXPECT_EQ(sz.Osszegek.Kedvezmeny, D("-10"));
    EXPECT_EQ(sz.Osszegek.Netto, D("110"));
    EXPECT_EQ(sz.Ellenorzesok(), TetelMezo::Nincs);

    sz.Osszegek.Kedvezmeny = D("5");
    sz.Ujraszamitas();
    EXPECT_EQ(sz.Ellenorzesok(), TetelMezo::Kedvezmeny);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Ennél a tételnél nem adható meg kedvezmény!"));

    // A freely typed line may get a discount even while another line's product forbids it.
    TBizonylatTetel sor = EgyDarab(QStringLiteral("Akciós termék"), Afa("27%"));
    sor.TermekId = t;
    sor.Kedvezmeny = D("5");
    TetelBeszurasa(env.ceg, TempSzamlaTetel, sor);
    ASSERT_TRUE(sz.Elokeszites());
    sz.Tetel.TermekNev = QStringLiteral("Szabad sor");
    sz.Osszegek.Egysegar = D("10");
    sz.Osszegek.Kedvezmeny = D("5");
    sz.Ujraszamitas();
    EXPECT_EQ(sz.Ellenorzesok(), TetelMezo::Nincs);
}

// AfaLezaras stores the code selected at that moment, so AfakodValtozas has to come first. While
// the lock holds, the stored code wins over both the default rate and the product's own code: 100
// at 18% is 118. Unlocked, the same product brings its 5% and the gross is 105.
TEST_F(TetelSzerkesztoTeszt, TheLockedVatCodeServesEveryNewLine)
{
    const int t = Termek(QStringLiteral("Könyv"), "100", "0", "0", "5%");
    ASSERT_TRUE(sz.Elokeszites());
    sz.AfakodValtozas(Afa("18%"));
    sz.AfaLezaras(true);
    EXPECT_EQ(sz.RogzitettAfakod, Afa("18%"));
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Tetel.AfaKod, Afa("18%"));
    sz.TermekAdatokBeallitasa(t, false);
    EXPECT_EQ(sz.Tetel.AfaKod, Afa("18%")); // the product's code is ignored
    EXPECT_EQ(sz.Osszegek.Brutto, D("118"));

    sz.AfaLezaras(false);
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Tetel.AfaKod, Afa("27%"));
    sz.TermekAdatokBeallitasa(t, false);
    EXPECT_EQ(sz.Tetel.AfaKod, Afa("5%"));
    EXPECT_EQ(sz.Osszegek.Brutto, D("105"));
}

TEST_F(TetelSzerkesztoTeszt, ADeletedVatCodeStaysListedForItsProductAndLine)
{
    const int t = Termek(QStringLiteral("Régi kulcsos"), "100", "0", "0", "18%");
    env.Sql(QStringLiteral("update AFAKULCS set TOROLT = 'T' where ROVIDNEV = '18%'"));
    ASSERT_TRUE(sz.Elokeszites());
    // Captures the editor by reference and so searches the list as it is at each call; the list
    // changes when a product or a line is loaded.
    const auto vanBenne = [&](int id) {
        return std::any_of(sz.AfaLista.begin(), sz.AfaLista.end(), [id](const TTetelAfaSor& s) { return s.Id == id; });
    };
    EXPECT_FALSE(vanBenne(Afa("18%")));
    sz.TermekAdatokBeallitasa(t, false);
    // The deleted code is added to the list only because this product uses it. Without the entry
    // Kulcs could not give 18 for the selected code, and the check before saving would refuse a
    // code that is not listed.
    EXPECT_TRUE(vanBenne(Afa("18%")));
    EXPECT_EQ(sz.Tetel.AfaKod, Afa("18%"));
    EXPECT_EQ(sz.Kulcs(), D("18"));
    sz.Osszegek.Egysegar = D("100");
    sz.Ujraszamitas();
    ASSERT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Bezaras);

    // Changing that line lists the code again, copying it too.
    sz.Adatok.UjTetel = false;
    // MentettId is the id of the line just stored. The same id serves twice: first as the line to
    // change, then, with UjTetel true again, as the line to copy.
    sz.Adatok.ModositandoTetelId = sz.MentettId;
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_TRUE(vanBenne(Afa("18%")));
    EXPECT_EQ(sz.Kulcs(), D("18"));
    sz.Adatok.UjTetel = true;
    sz.Adatok.MasolandoTetelId = sz.MentettId;
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_TRUE(vanBenne(Afa("18%")));
}

// The lock needs an issuer number with more than the country prefix and a buyer number from
// another country. HU12345678 with a DE number locks; two HU numbers, an empty number or a bare HU
// do not. When it locks, the line gets the EUA code and net entry, although the setting asks for
// gross.
TEST_F(TetelSzerkesztoTeszt, EuTaxExemptDetectionLocksOnlyAnEmptyNewLine)
{
    env.Beallitas(QStringLiteral("EU adomentes eszleles"), QStringLiteral("1"));
    env.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    struct Eset {
        const char *kiallito, *vevo;
        bool lezar;
    };
    const Eset esetek[] = {
        {"HU12345678", "DE123456789", true}, {"HU12345678", "HU87654321", false}, {"HU12345678", "", false},
        {"", "DE123456789", false},          {"HU", "DE123456789", false},
    };
    for (const Eset& e : esetek) {
        // Every row gets a fresh editor, because the entry mode and the locked VAT code live on in
        // an editor from one line to the next and would affect the following row.
        TBizonylatTetelSzerkeszto s(env.ceg);
        s.Adatok.KiallitoEUAdoszam = QString::fromLatin1(e.kiallito);
        s.Adatok.VevoEUAdoszam = QString::fromLatin1(e.vevo);
        ASSERT_TRUE(s.Elokeszites());
        EXPECT_EQ(s.AfaLezarva, e.lezar) << e.vevo;
        EXPECT_EQ(s.AfafixLathato, e.lezar) << e.vevo;
        EXPECT_EQ(s.Tetel.AfaKod, e.lezar ? Afa("EUA") : Afa("27%")) << e.vevo;
        EXPECT_EQ(s.BruttoMod, !e.lezar) << e.vevo; // switched to net entry
    }

    // A copied line keeps its own code.
    const int id = TetelBeszurasa(env.ceg, TempSzamlaTetel, EgyDarab(QStringLiteral("Belföldi"), Afa("5%")));
    TBizonylatTetelSzerkeszto s(env.ceg);
    s.Adatok.KiallitoEUAdoszam = QStringLiteral("HU12345678");
    s.Adatok.VevoEUAdoszam = QStringLiteral("DE123456789");
    s.Adatok.MasolandoTetelId = id;
    ASSERT_TRUE(s.Elokeszites());
    EXPECT_FALSE(s.AfaLezarva);
    EXPECT_EQ(s.Tetel.AfaKod, Afa("5%"));
    // A changed line too.
    s.Adatok.UjTetel = false;
    s.Adatok.ModositandoTetelId = id;
    ASSERT_TRUE(s.Elokeszites());
    EXPECT_FALSE(s.AfaLezarva);

    // Switched off, or an EU rate that is not 0, locks nothing.
    env.Beallitas(QStringLiteral("EU adomentes eszleles"), QStringLiteral("0"));
    TBizonylatTetelSzerkeszto ki(env.ceg);
    ki.Adatok.KiallitoEUAdoszam = QStringLiteral("HU12345678");
    ki.Adatok.VevoEUAdoszam = QStringLiteral("DE123456789");
    ASSERT_TRUE(ki.Elokeszites());
    EXPECT_FALSE(ki.AfaLezarva);
    env.Beallitas(QStringLiteral("EU adomentes eszleles"), QStringLiteral("1"));
    env.Sql(QStringLiteral("update AFAKULCS set KULCS = 1 where ROVIDNEV = 'EUA'"));
    TBizonylatTetelSzerkeszto nemNulla(env.ceg);
    // Copies the document data with both tax numbers, so the only difference from the locking case
    // above is the EUA rate, now 1 instead of 0.
    nemNulla.Adatok = ki.Adatok;
    ASSERT_TRUE(nemNulla.Elokeszites());
    EXPECT_FALSE(nemNulla.AfaLezarva);
}

// Every row starts from a valid line of 1 x 1000 and spoils one thing, so the field returned and
// the single message belong to that check. A new check needs its row here, with the field that
// should receive the focus.
TEST_F(TetelSzerkesztoTeszt, EachCheckRefusesWithItsMessage)
{
    struct Eset {
        const char* nev;
        // Changes the prepared line in place. The rows that do not recalculate leave the other
        // amounts as they were: the VAT of 263, for instance, stands against a net of 1000, where
        // 270 would be exact.
        std::function<void(TBizonylatTetelSzerkeszto&)> rontas;
        TetelMezo mezo;
        QString uzenet;
    };
    const Eset esetek[] = {
        {"blank name", [](auto& s) { s.Tetel.TermekNev = QStringLiteral(" \r\n "); }, TetelMezo::Megnevezes,
         QStringLiteral("Kérem, adja meg a tétel megnevezését (pl. szolgáltatás/cikk neve)!")},
        {"zero quantity", [](auto& s) { s.Osszegek.Mennyiseg = Decimal(); }, TetelMezo::Mennyiseg,
         QStringLiteral("Kérem, adja meg a mennyiséget!")},
        {"unit price too big",
         [](auto& s) {
             s.Osszegek.Egysegar = D("-100000000000");
             s.Ujraszamitas();
         },
         TetelMezo::Egysegar, QStringLiteral("A megadott egységár túl nagy!")},
        {"gross too big",
         [](auto& s) {
             // This price is just under the size refused in the previous row, so the unit price
             // passes; doubled and with VAT added, the gross is about 254 billion, and the limit
             // on the total applies.
             s.Osszegek.Egysegar = D("99999999999");
             s.Osszegek.Mennyiseg = D("2");
             s.Ujraszamitas();
         },
         TetelMezo::Osszeg, QStringLiteral("A bruttó végösszeg túl nagy!")},
        {"blank unit", [](auto& s) { s.Tetel.Mee = QStringLiteral("\r\n"); }, TetelMezo::Mee,
         QStringLiteral("Kérem, adja meg a mennyiségi egységet (pl. db, kg, óra, stb.)!")},
        {"no VAT code", [](auto& s) { s.Tetel.AfaKod = 0; }, TetelMezo::Afakod,
         QStringLiteral("Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!")},
        {"a VAT code not listed", [](auto& s) { s.Tetel.AfaKod = 99999; }, TetelMezo::Afakod,
         QStringLiteral("Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!")},
        {"implausible VAT", [](auto& s) { s.Osszegek.Afa = D("263"); }, TetelMezo::Afakod,
         QStringLiteral("A kiválasztott ÁFA kulcs nem felel meg a megadott ÁFA értéknek!")},
        {"discount above 100", [](auto& s) { s.Osszegek.Kedvezmeny = D("100.01"); }, TetelMezo::Kedvezmeny,
         QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!")},
    };
    for (const Eset& e : esetek) {
        ASSERT_TRUE(sz.Elokeszites());
        sz.Tetel.TermekNev = QStringLiteral("Tanácsadás");
        sz.Osszegek.Egysegar = D("1000");
        ASSERT_TRUE(sz.Ujraszamitas());
        e.rontas(sz);
        // Cleared after the spoiling step, so that only messages from Ellenorzesok are counted.
        uzenetek.uzenetek.clear();
        EXPECT_EQ(sz.Ellenorzesok(), e.mezo) << e.nev;
        ASSERT_EQ(uzenetek.uzenetek.size(), 1u) << e.nev;
        EXPECT_EQ(uzenetek.uzenetek[0].szoveg, e.uzenet) << e.nev;
        EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Figyelmeztetés")) << e.nev;
        EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes) << e.nev;
        // Saving runs the same checks again and must stop there; after the loop the table is still
        // empty, which shows that no refused line was written.
        EXPECT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Elutasitva) << e.nev;
    }
    EXPECT_TRUE(TetelekBetoltese(env.ceg, TempSzamlaTetel).isEmpty());

    // Names and codes are cleaned before the save.
    ASSERT_TRUE(sz.Elokeszites());
    // Ellenorzesok changes the line as well as checking it: a line break becomes a single space
    // and the ends are trimmed. Code that reads the name or the product code for saving must do so
    // after the check.
    sz.Tetel.TermekNev = QStringLiteral("  Két\r\nsoros ");
    sz.Tetel.TermekKod = QStringLiteral(" K\n1 ");
    sz.Osszegek.Egysegar = D("1000");
    sz.Ujraszamitas();
    EXPECT_EQ(sz.Ellenorzesok(), TetelMezo::Nincs);
    EXPECT_EQ(sz.Tetel.TermekNev, QStringLiteral("Két soros"));
    EXPECT_EQ(sz.Tetel.TermekKod, QStringLiteral("K 1"));
}

TEST_F(TetelSzerkesztoTeszt, AZeroPriceOnAnInvoiceIsAsked)
{
    ASSERT_TRUE(sz.Elokeszites());
    sz.Tetel.TermekNev = QStringLiteral("Ajándék");
    {
        // This inner observer answers no and collects the messages while it is in scope. After the
        // block the fixture's observer answers again, and its yes lets the same unchanged line be
        // saved.
        teszt::UzenetFigyelo nem(false);
        EXPECT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Elutasitva);
        ASSERT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(nem.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(nem.uzenetek[0].szoveg, QStringLiteral("Biztosan 0-ás összeget kíván megadni?"));
    }
    EXPECT_TRUE(TetelekBetoltese(env.ceg, TempSzamlaTetel).isEmpty());
    EXPECT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Bezaras);
    EXPECT_EQ(TetelekBetoltese(env.ceg, TempSzamlaTetel).size(), 1);

    // Other documents do not ask.
    ASSERT_NO_THROW(LekerdezesFuttatas(env.ceg, QStringLiteral("create temp table temparajanlattetel as select * "
                                                               "from zododotetel where false")));
    TBizonylatTetelSzerkeszto arajanlat(env.ceg);
    arajanlat.Adatok.TempTablaNev = TempArajanlatTetel;
    ASSERT_TRUE(arajanlat.Elokeszites());
    arajanlat.Tetel.TermekNev = QStringLiteral("Ajándék");
    uzenetek.uzenetek.clear();
    EXPECT_EQ(arajanlat.Ellenorzesok(), TetelMezo::Nincs);
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// Follows one line through its whole life: new, saved, copied, changed and deleted. The steps
// build on each other, as elso is the id of the first saved line and the row counts depend on the
// earlier saves.
TEST_F(TetelSzerkesztoTeszt, SavedLinesCopiesAndChanges)
{
    ASSERT_TRUE(sz.Elokeszites());
    sz.Tetel.TermekNev = QStringLiteral("Tanácsadás");
    sz.Tetel.Megjegyzes = QStringLiteral("Március");
    // Replaces the whole set of amounts, so the discount and the quantity filled in by Elokeszites
    // are overwritten too. Ujraszamitas must follow before the label or the save can use the
    // results.
    sz.Osszegek = Bemenet("3", "10", "10");
    sz.ArkategIndex = 2; // a free line is stored in the first category
    ASSERT_TRUE(sz.Ujraszamitas());
    EXPECT_EQ(sz.KedvezmenyesSzoveg(), QStringLiteral("(Kedvezményes egységár: 9,00 Ft)"));
    ASSERT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Bezaras);
    TBizonylatTetel t = UtolsoSor();
    EXPECT_EQ(t.Id, sz.MentettId);
    EXPECT_EQ(t.FejId, 0);
    EXPECT_EQ(t.TermekNev, QStringLiteral("Tanácsadás"));
    PeldaSorArai(t);
    EXPECT_EQ(t.AfaKod, Afa("27%"));
    EXPECT_EQ(t.ArkategId, 1);
    EXPECT_EQ(t.Mee, QStringLiteral("db"));

    // A copy in gross entry shows the gross prices of the copied line.
    const int elso = t.Id;
    // Both unit prices were stored with the line, so opening it in the other mode only picks the
    // other pair: 12.70 and 11.43 instead of 10 and 9. Saving the copy makes a new row and leaves
    // the source as it was.
    sz.BruttoMod = true;
    sz.Adatok.MasolandoTetelId = elso;
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Tetel.TermekNev, QStringLiteral("Tanácsadás"));
    EXPECT_EQ(sz.Tetel.Megjegyzes, QStringLiteral("Március"));
    EXPECT_EQ(sz.Osszegek.Egysegar, D("12.70"));
    EXPECT_EQ(sz.Osszegek.KedvezmenyesEgysegar, D("11.43"));
    EXPECT_EQ(sz.Osszegek.Brutto, D("34.29"));
    ASSERT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Bezaras);
    EXPECT_NE(sz.MentettId, elso);
    EXPECT_EQ(UtolsoSor().Brutto, D("34.29"));
    EXPECT_EQ(UtolsoSor().OrigEgysegarNetto, D("10"));

    // A vanished copy source gives an empty new line.
    sz.Adatok.MasolandoTetelId = 9999;
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Adatok.MasolandoTetelId, 0);
    EXPECT_TRUE(sz.Tetel.TermekNev.isEmpty());

    // A change keeps the line's id and its other columns.
    LekerdezesFuttatas(env.ceg, QStringLiteral("update tempszamlatetel set navcaseid = 4 where id = ?"), {elso});
    sz.BruttoMod = false;
    sz.Adatok.UjTetel = false;
    sz.Adatok.ModositandoTetelId = elso;
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_EQ(sz.Felirat, QStringLiteral("Tétel módosítása"));
    EXPECT_EQ(sz.Osszegek.Egysegar, D("10"));
    sz.Osszegek.Mennyiseg = D("5");
    ASSERT_TRUE(sz.Ujraszamitas());
    ASSERT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Bezaras);
    const auto m = TetelBetoltese(env.ceg, TempSzamlaTetel, elso);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Netto, D("45"));
    EXPECT_EQ(m->NavCaseId, 4);
    EXPECT_EQ(TetelekBetoltese(env.ceg, TempSzamlaTetel).size(), 2);

    // A changed line that vanished meanwhile is not saved, and the user is told.
    LekerdezesFuttatas(env.ceg, QStringLiteral("delete from tempszamlatetel where id = ?"), {elso});
    uzenetek.uzenetek.clear();
    EXPECT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Hiba);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"));
    EXPECT_FALSE(sz.Elokeszites());
}

TEST_F(TetelSzerkesztoTeszt, ContinuousEntrySavesEachLineAndStartsAFreshOne)
{
    // The message after each saved line depends on this setting, so it is switched on before the
    // first save; otherwise the count of one message below would not be justified.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Folyamatos rögzítés közben üzenet"),
                QStringLiteral("1"));
    const int t = Termek(QStringLiteral("Csavar"), "100", "90", "80");
    sz.Adatok.FolyamatosRogzites = true;
    ASSERT_TRUE(sz.Elokeszites());
    // The category is chosen before the product, so the product is loaded at its second price, 90.
    // Index 1 on the form is stored as category 2.
    sz.ArkategoriaValtozas(1);
    sz.TermekAdatokBeallitasa(t, false);
    ASSERT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Folytatas);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Informacio);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Információ"));
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("A tétel adatai mentve lettek, rögzítheti a következőt!"));
    // After Folytatas the form is already empty: Adatmentes prepares the next line itself. The
    // second line is therefore typed below without another call to Elokeszites.
    EXPECT_TRUE(sz.Tetel.TermekNev.isEmpty());
    EXPECT_EQ(sz.Osszegek.Egysegar, Decimal());
    EXPECT_EQ(UtolsoSor().ArkategId, 2);
    EXPECT_EQ(UtolsoSor().EgysegarNetto, D("90"));

    sz.Tetel.TermekNev = QStringLiteral("Második");
    sz.Osszegek.Egysegar = D("5");
    sz.Ujraszamitas();
    ASSERT_EQ(sz.Adatmentes(), TBizonylatTetelSzerkeszto::MentesEredmeny::Folytatas);
    EXPECT_EQ(TetelekBetoltese(env.ceg, TempSzamlaTetel).size(), 2);
}

// The rights are evaluated in Elokeszites, so a change of user shows only after the next call.
// They close the price and discount boxes without any message. Lines of hand-written invoices stay
// editable for the same restricted user.
TEST_F(TetelSzerkesztoTeszt, PricesAndDiscountsFollowTheRights)
{
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_TRUE(sz.EgysegarModosithato);
    EXPECT_TRUE(sz.KedvezmenyModosithato);
    env.KorlatozottFelhasznalo({QStringLiteral("ARMODOSITAS"), QStringLiteral("KEDVEZMENYMODOSITAS")});
    ASSERT_TRUE(sz.Elokeszites());
    EXPECT_FALSE(sz.EgysegarModosithato);
    EXPECT_FALSE(sz.KedvezmenyModosithato);
    EXPECT_TRUE(uzenetek.uzenetek.empty()); // the checks are silent

    ASSERT_NO_THROW(LekerdezesFuttatas(env.ceg, QStringLiteral("create temp table tempkeziszamlatetel as select * "
                                                               "from tempszamlatetel")));
    TBizonylatTetelSzerkeszto kezi(env.ceg);
    kezi.Adatok.TempTablaNev = TempKeziSzamlaTetel;
    ASSERT_TRUE(kezi.Elokeszites());
    EXPECT_TRUE(kezi.EgysegarModosithato);
    EXPECT_TRUE(kezi.KedvezmenyModosithato);

    // Only the six line tables.
    TBizonylatTetelSzerkeszto idegen(env.ceg);
    // The table name is checked against the permitted line tables before use. A real table outside
    // that group raises AdatbazisHiba even though it exists in the database.
    idegen.Adatok.TempTablaNev = QStringLiteral("zododotetel");
    EXPECT_THROW(idegen.Elokeszites(), AdatbazisHiba);
}

// A change of mode keeps the amount of the mode switched to and derives the unit price from it:
// gross 34.29 for 3 pieces at 10% gives 12.70, and switching back, net 27 gives 10. The amounts
// themselves do not move.
TEST_F(TetelSzerkesztoTeszt, SwitchingTheModeKeepsTheAmountOfTheNewMode)
{
    ASSERT_TRUE(sz.Elokeszites());
    sz.Tetel.TermekNev = QStringLiteral("Munka");
    sz.Osszegek = Bemenet("3", "10", "10");
    ASSERT_TRUE(sz.Ujraszamitas());
    sz.EarTipusValtozas(true);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("12.70"));
    EXPECT_EQ(sz.Osszegek.Brutto, D("34.29"));
    EXPECT_EQ(sz.Osszegek.Netto, D("27"));
    sz.EarTipusValtozas(false);
    EXPECT_EQ(sz.Osszegek.Egysegar, D("10"));

    // A new VAT code keeps the typed amount of the mode and re-derives the price.
    sz.AfakodValtozas(Afa("5%"));
    EXPECT_EQ(sz.Osszegek.Netto, D("27"));
    EXPECT_EQ(sz.Osszegek.Brutto, D("28.35"));

    // The product of the two numbers does not fit into Decimal. The editor turns the failed
    // calculation into a message and leaves the reset line in the boxes, with quantity 1 and
    // amounts of 0.
    sz.Osszegek.Egysegar = D("1e20");
    sz.Osszegek.Mennyiseg = D("1e10");
    uzenetek.uzenetek.clear();
    EXPECT_FALSE(sz.Ujraszamitas());
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Túl nagy számokat adott meg!"));
    EXPECT_EQ(sz.Osszegek.Mennyiseg, D("1"));
    EXPECT_EQ(sz.Osszegek.Brutto, Decimal());
}

} // namespace
