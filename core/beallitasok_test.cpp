/*
 * Runs the settings functions and the document decimals check against a real test database. Each
 * test gets its own fixture object, whose SetUp creates the company tables; the decimals tests add
 * three currencies on top. Rows are mostly written and counted with direct SQL through Vegrehajt
 * and Szam, so what the functions stored is checked apart from what they read back. Where a
 * warning is expected, an UzenetFigyelo placed before the call collects it, and the test compares
 * its title and text.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/rekordlekerdezes_tesztseged.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Has to return void, because the ASSERT macros leave the function with a plain return. A failure
// therefore ends only this helper: the test is marked failed but goes on with its next line.
void Vegrehajt(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
}

// First column of the first row as a number. The -1 for an empty result keeps "no row" apart from
// a count of 0; a NULL value gives 0.
int Szam(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    return q.next() ? q.value(0).toInt() : -1;
}

// GoogleTest constructs this fixture anew for every TEST_F, so the members are not carried over
// from one test to the next.
class BeallitasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }

    // Declared before db on purpose: members are destroyed in reverse order, so the handle in db
    // is gone before the object that gave it.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(BeallitasTeszt, HianyzoKulcsAzAlapertek_NullErtekUres)
{
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("Számla példányszáma"), QStringLiteral("2")),
              QStringLiteral("2"));
    Vegrehajt(db, QStringLiteral("insert into beallitasok (cim, ertek) values ('Üres', null)"));
    // The default is a non-empty "x" so that falling back to it would show: the row exists, and
    // its NULL must win over the default.
    const QString ures = GetBeallitasKapcsolattal(db, QStringLiteral("Üres"), QStringLiteral("x"));
    EXPECT_TRUE(ures.isEmpty());
}

TEST_F(BeallitasTeszt, KisNagybetuMindegy_EgySorMarad)
{
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Build"), QStringLiteral("23")));
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("BUILD"), QStringLiteral("-1")), QStringLiteral("23"));
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("BUILD"), QStringLiteral("24")));
    // Two saves under "Build" and "BUILD" must have met in one row; lower() makes the count see
    // both spellings if a second row was added.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok where lower(cim) = 'build'")), 1);
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("build"), QString()), QStringLiteral("24"));
    // The first spelling stays the stored name.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select cim from beallitasok"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Build"));
    // Accents are significant.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Kezdő sorszám"), QStringLiteral("1")));
    // Plain "o" in place of "ő" and "ó" misses the row and gets the default, while the upper-case
    // name below finds it. Case folding therefore has to cover the accented letters too, not just
    // A to Z.
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("Kezdo sorszam"), QStringLiteral("nincs")),
              QStringLiteral("nincs"));
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("KEZDŐ SORSZÁM"), QStringLiteral("nincs")),
              QStringLiteral("1"));
}

TEST_F(BeallitasTeszt, AposztrofosKulcsEsErtek)
{
    // Pasted into SQL text, this name would close the literal and add a condition that is true for
    // every row. Reading it back unchanged, with one row in the table, shows that name and value
    // travel as data.
    const QString kulcs = QStringLiteral("O'Brien' or '1'='1");
    ASSERT_TRUE(SetBeallitas(db, kulcs, QStringLiteral("it's")));
    EXPECT_EQ(GetBeallitasKapcsolattal(db, kulcs, QString()), QStringLiteral("it's"));
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok")), 1);
}

TEST_F(BeallitasTeszt, HosszuKulcsEsErtekAzOszlopHosszaraVagva)
{
    // Both texts are over the limits, 60 against 50 and 300 against 255. The value is made of "é",
    // which takes two bytes in UTF-8, so a cut counted in bytes would keep fewer than the expected
    // 255 characters.
    const QString kulcs = QString(60, u'k');
    const QString ertek = QString(300, u'é');
    ASSERT_TRUE(SetBeallitas(db, kulcs, ertek));
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select cim, ertek from beallitasok"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kulcs.left(50));
    EXPECT_EQ(q.value(1).toString(), ertek.left(255));
    // The long name finds what it saved.
    EXPECT_EQ(GetBeallitasKapcsolattal(db, kulcs, QString()), ertek.left(255));
    // The 60-character name and its first 50 characters reach the same row, so reading must cut
    // the name just as saving does. It follows that names differing only after the 50th character
    // share one setting.
    EXPECT_EQ(GetBeallitasKapcsolattal(db, kulcs.left(50), QString()), ertek.left(255));
}

TEST_F(BeallitasTeszt, UresErtekNemNull)
{
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Megjegyzés"), QString()));
    // A null QString has to be stored as empty text. In SQL, ertek = '' is not true for NULL, so a
    // stored NULL would give 0 here.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok where ertek = ''")), 1);
}

TEST_F(BeallitasTeszt, SikertelenMentesUzenettel)
{
    // Without the table both directions fail, and they report it differently: saving warns and
    // returns false, reading throws.
    Vegrehajt(db, QStringLiteral("drop table beallitasok"));
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(SetBeallitas(db, QStringLiteral("Számla példányszáma"), QStringLiteral("3")));
    // ASSERT rather than EXPECT, because the lines below index the first message and must not run
    // on an empty list.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("A beállítást (Számla példányszáma) nem sikerült elmenteni!"));
    // A failing read is not hidden.
    EXPECT_THROW(GetBeallitasKapcsolattal(db, QStringLiteral("x"), QString()), AdatbazisHiba);
}

TEST_F(BeallitasTeszt, KetGepUgyanazonUjKulcsa)
{
    // The first workstation's new row is not committed yet when the second one saves the same
    // name: the second waits, then updates that row instead of failing or adding another.
    ASSERT_TRUE(db.transaction());
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Új kulcs"), QStringLiteral("egyik")));
    // Saves the same name in parallel on a connection of its own. The result is collected later
    // through masik.
    auto masik = tesztseged::MasikMunkaallomas(
        adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"),
        [](QSqlDatabase m) { return SetBeallitas(m, QStringLiteral("Új kulcs"), QStringLiteral("másik")); });
    // A third connection does the watching: db is inside its open transaction and the other
    // workstation's connection is busy with its save.
    QSqlDatabase figyelo = adatbazis.ujKapcsolat(QStringLiteral("figyelo"));
    // Has to be checked before the commit, which releases the lock. Without this step the test
    // could pass even if the two saves had simply run one after the other.
    EXPECT_TRUE(tesztseged::ZarraVarakozik(figyelo));
    ASSERT_TRUE(db.commit());
    // Only after the commit: the other save waits for this transaction, so asking for its result
    // earlier would block both sides for good.
    EXPECT_TRUE(masik.get());
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok")), 1);
    // "másik" wins because the waiting save is the last to write; the lookup again uses another
    // letter case.
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("új KULCS"), QString()), QStringLiteral("másik"));
}

TEST_F(BeallitasTeszt, FoKapcsolatonIs)
{
    {
        // The overloads without a connection argument need an open connection under this name. The
        // block drops the local handle at once, while Qt keeps the connection registered by its
        // name.
        QSqlDatabase fo = teszt::Kapcsolat(MainConnectionNev, adatbazis.nev());
        ASSERT_TRUE(fo.isOpen());
    }
    EXPECT_TRUE(SetBeallitas(QStringLiteral("Mennyiség tizedes"), QStringLiteral("3")));
    EXPECT_EQ(GetBeallitas(QStringLiteral("mennyiség TIZEDES"), QStringLiteral("2")), QStringLiteral("3"));
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("Mennyiség tizedes"), QString()), QStringLiteral("3"));
    // The false argument fetches the connection without opening it, which database() would
    // otherwise do if it were closed.
    QSqlDatabase::database(MainConnectionNev, false).close();
}

// ---------------------------------------------------------------------------------------------
// Document decimals

class TizedesTeszt : public BeallitasTeszt {
protected:
    // The base SetUp comes first because it creates the devizanem table that the insert fills.
    void SetUp() override
    {
        BeallitasTeszt::SetUp();
        // The three decimals of USD all differ (4, 3, 2), so a mix-up of the unit price, line
        // amount and total columns changes a result.
        Vegrehajt(db, QStringLiteral("insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg) "
                                     "values ('Ft', 0, 0, 0), ('EUR', 2, 2, 2), ('USD', 4, 3, 2)"));
    }
};

TEST_F(TizedesTeszt, BizonylatTizedesBeallitasa)
{
    Vegrehajt(
        db, QStringLiteral("insert into bejovozododo (zododoszam, fizmodkod, kelt, teljesites, esedekesseg, "
                           "tizedesbeallitasok, devizanem) values ('B-1', 1, '2024-01-02', '2024-01-02', '2024-01-10', "
                           "'2422', 'EUR')"));
    // The insert above made the only row of the table, so no condition is needed; id + 1 below is
    // then certain to be missing.
    const int id = Szam(db, QStringLiteral("select id from bejovozododo"));
    EXPECT_EQ(GetBizonylatTizedesBeallitas(db, id, QStringLiteral("BEJOVOZODODO")), QStringLiteral("2422"));
    EXPECT_TRUE(GetBizonylatTizedesBeallitas(db, id + 1, QStringLiteral("bejovozododo")).isEmpty());
    // A table name cannot be bound as a parameter and becomes part of the SQL text, so anything
    // beyond a plain name must end in an exception.
    EXPECT_THROW(GetBizonylatTizedesBeallitas(db, id, QStringLiteral("bejovozododo where 1=1;")), AdatbazisHiba);
}

// One case of the decimals check: the input, the expected answer and the expected message lines.
struct TizedesEset {
    const char* nev;
    // One digit each, in the order quantity, unit price, line amount, total: "2432" means 2, 4, 3
    // and 2 decimals.
    const char* beallitas;
    const char* deviza;
    bool csakMennyiseg;
    int mennyisegTizedes;
    bool vart;
    const char* lista; // the differences shown after the heading, empty when it passes
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TizedesEset. Without it a failing case would be printed as raw bytes.
void PrintTo(const TizedesEset& e, std::ostream* os)
{
    *os << e.nev;
}

// WithParamInterface and not TestWithParam, since the latter would bring in ::testing::Test a
// second time beside the fixture.
class TizedesEllenorzesTeszt : public TizedesTeszt, public ::testing::WithParamInterface<TizedesEset> {};

TEST_P(TizedesEllenorzesTeszt, CsakCsokkenesTilt)
{
    const TizedesEset& e = GetParam();
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(BizonylatTizedesEllenorzes(db, QString::fromUtf8(e.beallitas), QString::fromUtf8(e.deviza),
                                         e.csakMennyiseg, e.mennyisegTizedes),
              e.vart);
    const QString lista = QString::fromUtf8(e.lista);
    if (e.vart) {
        EXPECT_TRUE(figyelo.uzenetek.empty());
        return;
    }
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    // A refused case with an empty list stands for a frozen text of fewer than four digits ("2" or
    // "222"): there is nothing to compare, so a different message is expected.
    if (lista.isEmpty()) {
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("A funkció nem indítható, mert a bizonylathoz tartozó tizedesbeállítások nem állnak "
                                 "rendelkezésre! Ellenőrizze, hogy a bizonylat nem lett-e törölve!"));
    } else {
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("Ez a funkció ennél a bizonylatnál jelenleg nem indítható, mert a tizedesbeállítások "
                                 "a bizonylat létrehozása óta meg lettek változtatva!\r")
                      + lista);
    }
}

// For "2532" with USD the unit price 5 exceeds the current 4, while 3 and 2 match, so one line is
// expected. "2444" passes with EUR only because csakMennyiseg leaves the three currency digits
// out. "2999" passes because XYZ has no row in devizanem, and the quantity 2 equals 2. The message
// repeats the currency as the caller wrote it, hence "eur" in the last case.
INSTANTIATE_TEST_SUITE_P(Esetek, TizedesEllenorzesTeszt,
                         ::testing::Values(TizedesEset{"tobbTizedesAtmegy", "2222", "EUR", false, 3, true, ""},
                                           TizedesEset{"egyenloAtmegy", "2222", "EUR", false, 2, true, ""},
                                           TizedesEset{"mennyisegCsokkent", "2222", "EUR", false, 1, false,
                                                       "A mennyiség tizedes száma jelenleg: 1, a bizonylaton: 2.\r"},
                                           TizedesEset{"devizaEgyenloAtmegy", "2432", "USD", false, 2, true, ""},
                                           TizedesEset{"egysegarCsokkent", "2532", "USD", false, 2, false,
                                                       "USD egységár tizedes száma jelenleg: 4, a bizonylaton: 5.\r"},
                                           TizedesEset{"mindenCsokkent", "3333", "EUR", false, 2, false,
                                                       "A mennyiség tizedes száma jelenleg: 2, a bizonylaton: 3.\r"
                                                       "EUR egységár tizedes száma jelenleg: 2, a bizonylaton: 3.\r"
                                                       "EUR részösszeg tizedes száma jelenleg: 2, a bizonylaton: 3.\r"
                                                       "EUR végösszeg tizedes száma jelenleg: 2, a bizonylaton: 3.\r"},
                                           TizedesEset{"csakMennyisegAtmegy", "2444", "EUR", true, 2, true, ""},
                                           TizedesEset{"ismeretlenDeviza", "2999", "XYZ", false, 2, true, ""},
                                           TizedesEset{"egyKarakter", "2", "EUR", false, 2, false, ""},
                                           TizedesEset{"haromKarakter", "222", "EUR", false, 2, false, ""},
                                           TizedesEset{"kisbetusDeviza", "2223", "eur", false, 2, false,
                                                       "eur végösszeg tizedes száma jelenleg: 2, a bizonylaton: 3.\r"}),
                         [](const ::testing::TestParamInfo<TizedesEset>& i) { return std::string(i.param.nev); });

TEST_F(TizedesTeszt, DevizaTizedesMezo)
{
    const int usd = Szam(db, QStringLiteral("select id from devizanem where megnevezes = 'USD'"));
    EXPECT_EQ(GetDevizaTizedesMezo(db, usd, QString(), QStringLiteral("tizedesear")), 4);
    EXPECT_EQ(GetDevizaTizedesMezo(db, 0, QStringLiteral("USD"), QStringLiteral("tizedesresz")), 3);
    EXPECT_EQ(GetDevizaTizedesMezo(db, 0, QStringLiteral("usd"), QStringLiteral("TIZEDESVEG")), 2);
    EXPECT_EQ(GetDevizaTizedesMezo(db, 0, QStringLiteral("GBP"), QStringLiteral("tizedesear")), 0);
    // A positive id decides alone: 999 does not exist, and the valid name beside it is not tried,
    // otherwise this would give 4.
    EXPECT_EQ(GetDevizaTizedesMezo(db, 999, QStringLiteral("USD"), QStringLiteral("tizedesear")), 0);
    EXPECT_EQ(GetDevizaTizedesMezo(db, usd, QString(), QStringLiteral("megnevezes")), 0);
    EXPECT_EQ(GetMaxTizedes(db), 4);
    Vegrehajt(db, QStringLiteral("delete from devizanem"));
    EXPECT_EQ(GetMaxTizedes(db), 0);
    Vegrehajt(db, QStringLiteral("drop table devizanem"));
    // With the table gone the two functions part ways: the field lookup answers 0, the maximum
    // throws.
    EXPECT_EQ(GetDevizaTizedesMezo(db, 0, QStringLiteral("USD"), QStringLiteral("tizedesear")), 0);
    EXPECT_THROW(GetMaxTizedes(db), AdatbazisHiba);
}

} // namespace
