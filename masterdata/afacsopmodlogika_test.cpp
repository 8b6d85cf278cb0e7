/*
 * Runs the group VAT change on a test database with the company tables and compares products
 * before and after it. The fixture stores the rates and three products; Sor reads a product back
 * as one comparable row and Atallitas builds the settings. The tests go from a plain move through
 * the filtered list and the price limit to a forced failure, and a message watcher checks what the
 * user would be told.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "masterdata/afacsopmodlogika.h"
#include "masterdata/torzsnyilvlogika.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Rates 27 % (1), 18 % (2), 5 % (3) and a logically deleted 10 % (4). Products 1 and 2 at 27 %,
// product 3 at 5 %.
class AfacsopmodTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The 10 % rate is present but marked 'T', so the check has to look at the mark and not
        // just at whether the id exists.
        Futtat(QStringLiteral("insert into afakulcs (id, rovidnev, hosszunev, kulcs, torolt) values "
                              "(1, '27', '27%', 27, null), (2, '18', '18%', 18, null), (3, '5', '5%', 5, null), "
                              "(4, '10', '10%', 10, 'T')"));
        Termek(1, 1, "1000", "1270");
        Termek(2, 1, "2000", "2540");
        // Has a rate that no test moves, so any change to it would mean that the selection by the
        // old rate went wrong.
        Termek(3, 3, "1000", "1050");
    }

    // Prints the statement when it throws. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void Futtat(const QString& sql, const QVariantList& ertekek = {})
    {
        ASSERT_NO_THROW(LekerdezesFuttatas(db, sql, ertekek)) << sql.toStdString();
    }
    // The same pair goes into the first two categories and zeros into the third. buildno starts at
    // 5, so one successful move makes it 6.
    void Termek(int id, int afakod, const char* netto, const char* brutto)
    {
        Futtat(
            QStringLiteral("insert into termek (id, megnevezes, mee, afakod, nettoar, bruttoar, nettoar2, bruttoar2, "
                           "nettoar3, bruttoar3, buildno) values (?, ?, 'db', ?, ?, ?, ?, ?, 0, 0, 5)"),
            {id, QStringLiteral("T%1").arg(id), afakod, P(netto).ToVariant(), P(brutto).ToVariant(),
             P(netto).ToVariant(), P(brutto).ToVariant()});
    }
    // AFAKOD, the first two price pairs, BUILDNO.
    std::vector<Decimal> Sor(int id)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(
            q, QStringLiteral("select afakod, nettoar, bruttoar, nettoar2, bruttoar2, buildno from termek where id=?"),
            {id});
        // Ids, prices and buildno all become Decimal, so whole rows compare with one ==. An
        // unknown id gives an empty vector.
        std::vector<Decimal> v;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                v.push_back(Decimal::FromVariant(q.value(i)));
        return v;
    }
    // Tizedes keeps its default of 2, which the expected 1076.27 depends on, and the move is not
    // limited to the filtered list.
    TAfacsopmodBeallitas Atallitas(int regi, int uj, bool bruttoMarad)
    {
        TAfacsopmodBeallitas b;
        b.RegiAfakod = regi;
        b.UjAfakod = uj;
        b.BruttoMarad = bruttoMarad;
        return b;
    }

    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(AfacsopmodTeszt, KeepsTheNetOrTheGrossPricesAndLeavesOtherRatesAlone)
{
    struct Eset {
        bool bruttoMarad;
        std::vector<Decimal> termek1;
    };
    // The leading 2 is the id of the new rate and the closing 6 the raised buildno. With the gross
    // kept at 1270 the net goes up, because the lower rate takes less out of the same price.
    const Eset esetek[] = {
        {false, {2, P("1000"), P("1180"), P("1000"), P("1180"), 6}},
        {true, {2, P("1076.27"), P("1270"), P("1076.27"), P("1270"), 6}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.bruttoMarad);
        // Puts product 1 back completely, buildno included, so each case starts from the same row
        // whatever ran before.
        Futtat(QStringLiteral("update termek set afakod=1, nettoar=1000, bruttoar=1270, nettoar2=1000, "
                              "bruttoar2=1270, buildno=5 where id=1"));
        const std::vector<Decimal> regi3 = Sor(3);
        teszt::UzenetFigyelo figyelo;
        const TAfacsopmodEredmeny r = AfakulcsCsoportosModositasa(db, Atallitas(1, 2, e.bruttoMarad));
        EXPECT_TRUE(r.Sikeres);
        EXPECT_EQ(Sor(1), e.termek1);
        EXPECT_EQ(Sor(3), regi3);
        EXPECT_EQ(figyelo.Szovegek(),
                  QStringList{QStringLiteral("Az ÁFA kulcs csoportos módosítása sikeresen befejeződött!")});
        // An ASSERT, because front() must not be reached on an empty list.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek.front().cim, QStringLiteral("Információ"));
        // Back to 27 % for the next case.
        Futtat(QStringLiteral("update termek set afakod=1 where id=2"));
    }
}

TEST_F(AfacsopmodTeszt, TheFilteredListLimitsTheMove)
{
    // Plays the register's list on the same connection, as a temporary table is visible only
    // there. Product 2 alone meets both conditions: 1 has the old rate but is not listed, 3 is
    // listed but has another rate.
    LekerdezesFuttatas(db, QStringLiteral("create temp table ") + TempTablaNev(TermekTempTabla)
                               + QStringLiteral(" as select id from termek where id in (2, 3)"));
    const std::vector<Decimal> regi1 = Sor(1);
    TAfacsopmodBeallitas b = Atallitas(1, 2, false);
    b.CsakSzurtLista = true;
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(AfakulcsCsoportosModositasa(db, b).Modositott, 1);
    EXPECT_EQ(Sor(1), regi1);
    EXPECT_EQ(Sor(2).front(), Decimal(2));
    EXPECT_EQ(Sor(3).front(), Decimal(3));
}

TEST_F(AfacsopmodTeszt, AProductOverThePriceLimitIsReportedAndKeepsItsRate)
{
    // With the net kept, the new gross would be 90 000 000 000 + 18 % = 106 200 000 000, and the
    // limit check refuses the pair.
    Termek(5, 1, "90000000000", "99000000000");
    const std::vector<Decimal> regi5 = Sor(5);
    teszt::UzenetFigyelo figyelo;
    const TAfacsopmodEredmeny r = AfakulcsCsoportosModositasa(db, Atallitas(1, 2, false));
    // A skipped product is no failure: the others are moved and committed, and the result is still
    // a success.
    EXPECT_TRUE(r.Sikeres);
    EXPECT_EQ(r.Kihagyottak, QList<int>{5});
    EXPECT_EQ(Sor(5), regi5);
    EXPECT_EQ(Sor(1).front(), Decimal(2));
    // The order counts as well: the skipped product is reported first, the success message closes
    // the run.
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{QStringLiteral("Az egyik tétel (sorszám: 5) áfakulcsának átállítása nem lehetséges, mert "
                                          "az egységár meghaladná a megengedett értéket!"),
                           QStringLiteral("Az ÁFA kulcs csoportos módosítása sikeresen befejeződött!")}));
}

TEST_F(AfacsopmodTeszt, AFailureInTheMiddleRollsEveryProductBack)
{
    // Products are updated in id order, so product 1 is already written when the trigger raises
    // the exception at product 2. Returning new lets the other updates through; a null from a
    // before trigger would silently skip them.
    Futtat(QStringLiteral("create function zt_hiba() returns trigger language plpgsql as $$ begin "
                          "if new.id = 2 then raise exception 'teszt'; end if; return new; end $$"));
    Futtat(QStringLiteral("create trigger zt_hiba before update on termek for each row execute function zt_hiba()"));
    const std::vector<Decimal> regi1 = Sor(1);
    teszt::UzenetFigyelo figyelo;
    const TAfacsopmodEredmeny r = AfakulcsCsoportosModositasa(db, Atallitas(1, 2, false));
    EXPECT_FALSE(r.Sikeres);
    // Product 1 was updated before the failure, so its old row can be back only through the
    // rollback.
    EXPECT_EQ(Sor(1), regi1);
    // The database error reaches the user as this single warning, with no success message after
    // it.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek.front().szoveg,
              QStringLiteral("Hiba történt az ÁFA kulcs csoportos módosítása során! A módosítás félbeszakítva!"));
    EXPECT_EQ(figyelo.uzenetek.front().cim, QStringLiteral("Figyelmeztetés"));
}

TEST_F(AfacsopmodTeszt, ChecksBothRatesBeforeAnythingRuns)
{
    const QString nincs = QStringLiteral("Kérem, adja meg az ÁFA kulcsot!");
    struct Eset {
        int regi, uj;
        AfacsopmodHibaHely hely;
        QString uzenet;
    };
    // An id of 0 is an empty choice. Missing and deleted rates share one text, so only the place
    // tells which field is meant; for two equal rates it is the new one.
    const Eset esetek[] = {
        {0, 2, AfacsopmodHibaHely::Regi, nincs},
        {1, 0, AfacsopmodHibaHely::Uj, nincs},
        {4, 2, AfacsopmodHibaHely::Regi, nincs}, // logically deleted
        {1, 4, AfacsopmodHibaHely::Uj, nincs},
        {1, 1, AfacsopmodHibaHely::Uj,
         QStringLiteral("A két ÁFA kulcs nem lehet azonos! Kérem, adjon meg egy másik ÁFA kulcsot!")},
        {1, 2, AfacsopmodHibaHely::Nincs, QString()},
    };
    // The check only reads, so the cases can share one database without resetting it.
    for (const Eset& e : esetek) {
        const TAfacsopmodEllenorzes r = AfacsopmodEllenorzes(db, e.regi, e.uj);
        EXPECT_EQ(r.Hely, e.hely) << e.regi << "->" << e.uj;
        EXPECT_EQ(r.Uzenet, e.uzenet) << e.regi << "->" << e.uj;
    }
}

} // namespace
