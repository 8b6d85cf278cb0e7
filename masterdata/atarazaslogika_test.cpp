/*
 * Tests the bulk re-pricing against a real test database, and its checks and messages without one.
 * The fixture creates the company tables and three products chosen so that one can be re-priced,
 * one reaches the price limit on larger increases and one is skipped for its missing VAT rate. The
 * parameterized test runs a table of settings over them and compares prices, BUILDNO and the
 * skipped list. Separate tests cover the filtered list, the rollback after a failure and a change
 * made by another connection.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "masterdata/atarazaslogika.h"
#include "masterdata/torzsnyilvlogika.h"
#include "tests/common/testdb.h"

namespace {

// Parses prices from text, so that values such as 1000.004 are not first rounded to a binary
// double.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

using Arak = std::vector<Decimal>; // three net/gross pairs, then BUILDNO

// Product 1 at 27 %, product 2 near the price limit at 27 %, product 3 without a VAT rate row.
class AtarazasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Futtat(QStringLiteral("insert into afakulcs (id, rovidnev, hosszunev, kulcs) values (1, '27', '27%', 27)"));
        // The third decimal of 1000.004 shows whether category 1 was touched: re-pricing by 0
        // turns it into 1000, while an untouched category keeps it.
        Termek(1, 1, {"1000.004", "1270", "2000", "2540", "3000", "3810"});
        // An increase of 10 % takes this product over the limit, while decreases and an increase
        // of 0.005 keep it within.
        Termek(2, 1, {"78000000000", "99060000000", "78000000000", "99060000000", "78000000000", "99060000000"});
        // No afakulcs row has the id 99, so the join finds no rate for this product and each run
        // skips it.
        Termek(3, 99, {"10", "12.7", "10", "12.7", "10", "12.7"});
    }

    void Futtat(const QString& sql, const QVariantList& ertekek = {})
    {
        ASSERT_NO_THROW(LekerdezesFuttatas(db, sql, ertekek)) << sql.toStdString();
    }
    void Termek(int id, int afakod, std::array<const char*, 6> ar)
    {
        // v starts with the id and the VAT code. The insert below puts the name between them,
        // which is why it takes the id separately and appends v from index 1.
        QVariantList v{id, afakod};
        for (const char* a : ar)
            v << P(a).ToVariant();
        Futtat(
            QStringLiteral("insert into termek (id, megnevezes, mee, afakod, nettoar, bruttoar, nettoar2, bruttoar2, "
                           "nettoar3, bruttoar3, buildno) values (?, ?, 'db', ?, ?, ?, ?, ?, ?, ?, 5)"),
            QVariantList{id, QStringLiteral("T%1").arg(id)} + v.mid(1));
    }
    Arak Termekarak(int id)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select nettoar, bruttoar, nettoar2, bruttoar2, nettoar3, bruttoar3, buildno "
                                          "from termek where id=?"),
                           {id});
        // An unknown id leaves the vector empty, so a comparison with expected prices fails
        // instead of reading stale values.
        Arak v;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                v.push_back(Decimal::FromVariant(q.value(i)));
        return v;
    }
    TAtarazasEredmeny Futtatas(const TAtarazasBeallitas& b)
    {
        TTermekAtarazas futas(db, b);
        // Darab counts the products loaded, including those skipped later: all three, or the two
        // that the filtered test puts on its list.
        EXPECT_EQ(futas.Darab(), b.CsakSzurtLista ? 2 : 3);
        return futas.Befejezes();
    }

    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

// One row of the table below. The rows are filled by position, so a new field must be added to
// each of them in the same place.
struct AtarazasEset {
    const char* nev;
    int kategoria;
    bool emeles, szazalekos, brutto;
    const char* ertek;
    bool szorzokkal, negativMehet;
    int tizedes;
    std::array<const char*, 6> termek1;
    bool termek2Kihagyva; // over the price limit
};

// The expected prices belong to product 1. In AllCategoriesOnGross 1270 becomes 1397 and the net
// follows as 1397 / 1.27 = 1100. In the whole-number case 2540 less 10 % is 2286, with a net of
// 1800, and the other two categories keep their decimals.
const AtarazasEset kEsetek[] = {
    {"TenPercentOnNetOfCategory1",
     0,
     true,
     true,
     false,
     "10",
     false,
     false,
     2,
     {"1100", "1397", "2000", "2540", "3000", "3810"},
     true},
    {"AmountDecreaseBelowZeroGivesZero",
     0,
     false,
     false,
     false,
     "1500",
     false,
     false,
     2,
     {"0", "0", "2000", "2540", "3000", "3810"},
     false},
    {"AmountDecreaseWithNegativesAllowed",
     0,
     false,
     false,
     false,
     "1500",
     false,
     true,
     2,
     {"-500", "-635", "2000", "2540", "3000", "3810"},
     false},
    {"HundredPercentDecreaseGivesZero",
     0,
     false,
     true,
     false,
     "100",
     false,
     false,
     2,
     {"0", "0", "2000", "2540", "3000", "3810"},
     false},
    // Value 0: category 1 is only rounded, category 2 is 110 % of it, category 3 (multiplier 0) stays.
    {"MultipliersFromCategory1",
     0,
     true,
     true,
     false,
     "0",
     true,
     false,
     2,
     {"1000", "1270", "1100", "1397", "3000", "3810"},
     true},
    // The multipliers never apply to all categories at once.
    {"AllCategoriesOnGross",
     OsszesArkategoria,
     true,
     true,
     true,
     "10",
     true,
     false,
     2,
     {"1100", "1397", "2200", "2794", "3300", "4191"},
     true},
    {"PercentDecreaseOnGrossOfCategory2WholeNumbers",
     1,
     false,
     true,
     true,
     "10",
     false,
     false,
     0,
     {"1000.004", "1270", "1800", "2286", "3000", "3810"},
     false},
    // Half a cent rounds away from zero.
    {"AmountIncreaseRoundsHalfAwayFromZero",
     2,
     true,
     false,
     false,
     "0.005",
     false,
     false,
     2,
     {"1000.004", "1270", "2000", "2540", "3000.01", "3810.01"},
     false},
};

class AtarazasModok : public AtarazasTeszt, public ::testing::WithParamInterface<AtarazasEset> {};

TEST_P(AtarazasModok, RepricesTheProductsAndReportsTheSkippedOnes)
{
    const AtarazasEset& e = GetParam();
    // The stored 11000 stands for 110 %, which turns 1000 into 1100. The 0 for category 3 means
    // that its prices stay.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Árszorzó2"), QStringLiteral("11000")));
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Árszorzó3"), QStringLiteral("0")));
    TAtarazasBeallitas b;
    b.Arkategoria = e.kategoria;
    b.Emeles = e.emeles;
    b.Szazalekos = e.szazalekos;
    b.Brutto = e.brutto;
    b.Ertek = P(e.ertek);
    b.Arszorzokkal = e.szorzokkal;
    b.NegativMehet = e.negativMehet;
    b.Tizedes = e.tizedes;
    // Each case must first pass the entry check, including value 0, which is accepted for category
    // 1 with the multipliers.
    ASSERT_EQ(AtarazasEllenorzes(b), QString());
    // Read before the run, so that a skipped product can be compared with its earlier state,
    // BUILDNO included.
    const Arak regi2 = Termekarak(2);
    const Arak regi3 = Termekarak(3);

    const TAtarazasEredmeny r = Futtatas(b);

    Arak vart1;
    for (const char* a : e.termek1)
        vart1.push_back(P(a));
    // SetUp inserts BUILDNO 5, and one successful update raises it by exactly one.
    vart1.push_back(6);
    EXPECT_EQ(Termekarak(1), vart1);
    QList<TAtarazasKihagyott> vartKihagyott;
    if (e.termek2Kihagyva) {
        EXPECT_EQ(Termekarak(2), regi2);
        vartKihagyott << TAtarazasKihagyott{2, TAtarazasKihagyott::Ok::ArKorlat};
    } else {
        EXPECT_EQ(Termekarak(2).back(), Decimal(6));
    }
    // Products run in id order, so product 3 comes after product 2 in the skipped list; the
    // comparison below depends on that order.
    vartKihagyott << TAtarazasKihagyott{3, TAtarazasKihagyott::Ok::NincsAfakulcs};
    EXPECT_EQ(Termekarak(3), regi3);
    EXPECT_EQ(r.Kihagyottak, vartKihagyott);
    EXPECT_EQ(r.Atarazott, e.termek2Kihagyva ? 1 : 2);
    // Product 3 is skipped in every case, so the plain success text must not appear.
    EXPECT_NE(AtarazasZaroUzenet(r), QStringLiteral("A tömeges átárazás sikeresen befejeződött!"));
}

// The case names become part of the test names, which in GoogleTest must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Esetek, AtarazasModok, ::testing::ValuesIn(kEsetek),
                         [](const ::testing::TestParamInfo<AtarazasEset>& i) { return std::string(i.param.nev); });

TEST_F(AtarazasTeszt, TheFilteredListLimitsTheRun)
{
    // Created on db, the connection the run uses, because another session would not see the temp
    // table. Product 1 is re-priced, product 3 is skipped and product 2 is never loaded.
    LekerdezesFuttatas(db, QStringLiteral("create temp table ") + TempTablaNev(TermekTempTabla)
                               + QStringLiteral(" as select id from termek where id in (1, 3)"));
    TAtarazasBeallitas b;
    b.CsakSzurtLista = true;
    b.Ertek = 10;
    const Arak regi2 = Termekarak(2);
    const TAtarazasEredmeny r = Futtatas(b);
    EXPECT_EQ(Termekarak(1).at(0), Decimal(1100));
    EXPECT_EQ(Termekarak(2), regi2);
    EXPECT_EQ(r.Kihagyottak, (QList<TAtarazasKihagyott>{{3, TAtarazasKihagyott::Ok::NincsAfakulcs}}));
}

TEST_F(AtarazasTeszt, AFailureInTheMiddleRollsEveryProductBack)
{
    // The trigger lets the update of product 1 pass and raises an error at product 2, so the
    // failure comes when one product is already written.
    Futtat(QStringLiteral("create function zt_hiba() returns trigger language plpgsql as $$ begin "
                          "if new.id = 2 then raise exception 'teszt'; end if; return new; end $$"));
    Futtat(QStringLiteral("create trigger zt_hiba before update on termek for each row execute function zt_hiba()"));
    const Arak regi1 = Termekarak(1);
    TAtarazasBeallitas b;
    // A decrease keeps product 2 within the price limit. With an increase it would be skipped
    // before its update, and the trigger would never fire.
    b.Emeles = false;
    b.Ertek = 10;
    {
        // The inner block destroys the run before the prices are read again; its uncommitted
        // transaction ends there and takes the update of product 1 with it.
        TTermekAtarazas futas(db, b);
        EXPECT_TRUE(futas.Lepes());
        EXPECT_THROW(futas.Lepes(), AdatbazisHiba);
    }
    EXPECT_EQ(Termekarak(1), regi1);
}

TEST_F(AtarazasTeszt, AProductChangedMeanwhileFailsTheRun)
{
    TAtarazasBeallitas b;
    b.Ertek = 10;
    QSqlDatabase masik = adatbazis.ujKapcsolat(QStringLiteral("masik"));
    const Arak regi1 = Termekarak(1);
    {
        TTermekAtarazas futas(db, b);
        // The run has already read BUILDNO 5, and its plain select does not block this update. The
        // second connection makes it 6, so the run's own update with buildno=5 finds no row.
        LekerdezesFuttatas(masik, QStringLiteral("update termek set buildno=buildno+1 where id=1"));
        EXPECT_THROW(futas.Befejezes(), AdatbazisHiba);
    }
    Arak vart = regi1;
    // Only the other connection's increment remains; the prices are the old ones.
    vart.back() = 6;
    EXPECT_EQ(Termekarak(1), vart);
}

TEST(AtarazasEllenorzes, RefusesTheValuesThePartRefuses)
{
    struct Eset {
        int kategoria;
        bool emeles, szazalekos, szorzokkal;
        const char* ertek;
        const char* uzenet;
    };
    // Value 0 is accepted only for category 1 with the multipliers, not for category 2 or for all
    // categories. The limit of 100 applies to a decrease by percent alone, so 100.01 passes as an
    // increase or as an amount.
    const Eset esetek[] = {
        {0, true, true, false, "0", "Kérem, adjon meg értéket!"},
        {1, true, true, true, "0", "Kérem, adjon meg értéket!"},
        {OsszesArkategoria, true, false, true, "0", "Kérem, adjon meg értéket!"},
        {0, true, true, true, "0", ""},
        {0, true, false, false, "-1", "A megadott értéknek 0-nál nagyobbnak kell lennie!"},
        {0, false, true, false, "100.01", "A százalékos kedvezmény nem lehet 100%-nál nagyobb!"},
        {0, false, true, false, "100", ""},
        {0, true, true, false, "100.01", ""},
        {0, false, false, false, "100.01", ""},
    };
    for (const Eset& e : esetek) {
        TAtarazasBeallitas b;
        b.Arkategoria = e.kategoria;
        b.Emeles = e.emeles;
        b.Szazalekos = e.szazalekos;
        b.Arszorzokkal = e.szorzokkal;
        b.Ertek = P(e.ertek);
        EXPECT_EQ(AtarazasEllenorzes(b), QString::fromUtf8(e.uzenet)) << e.ertek;
    }
}

TEST(AtarazasUzenetek, SaysCompletedOnlyWithoutSkippedProducts)
{
    EXPECT_EQ(AtarazasZaroUzenet({}), QStringLiteral("A tömeges átárazás sikeresen befejeződött!"));
    EXPECT_EQ(AtarazasFolyamatUzenet(12), QStringLiteral("12 db termék átárazása folyamatban"));
    TAtarazasEredmeny e;
    e.Kihagyottak = {{7, TAtarazasKihagyott::Ok::ArKorlat}, {9, TAtarazasKihagyott::Ok::NincsAfakulcs}};
    EXPECT_EQ(AtarazasZaroUzenet(e), QStringLiteral("A tömeges átárazás befejeződött, de 2 termék ára nem változott:\r"
                                                    "sorszám: 7 (az egységár meghaladná a megengedett értéket)\r"
                                                    "sorszám: 9 (nincs ÁFA kulcsa)"));
    // Adds 20 to the two above. Of the 22 skipped products 20 are named, which leaves 2 for the
    // closing line.
    for (int i = 0; i < 20; ++i)
        e.Kihagyottak << TAtarazasKihagyott{100 + i};
    EXPECT_TRUE(AtarazasZaroUzenet(e).endsWith(QStringLiteral("\r... és további 2 termék")));
}

TEST(AtarazasDobozok, TheBoxesAreOfferedWhereThePartShowsThem)
{
    EXPECT_TRUE(ArszorzoDobozLathato(0));
    EXPECT_FALSE(ArszorzoDobozLathato(1));
    // The all-categories choice counts as neither category 1 nor a case for the multipliers.
    EXPECT_FALSE(ArszorzoDobozLathato(OsszesArkategoria));
    EXPECT_TRUE(NegativDobozLathato(false, false));
    EXPECT_FALSE(NegativDobozLathato(false, true));
    EXPECT_FALSE(NegativDobozLathato(true, false));
}

} // namespace
