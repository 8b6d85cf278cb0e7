/*
 * Checks the error texts, the statement routines and the transaction class, mostly against a real
 * test database. The first test needs no server, as it builds its errors by hand. The others take
 * a connection from TesztAdatbazis, and the TranzakcioTeszt cases start with an empty table szt_t,
 * whose row count shows whether work was kept or rolled back. Copies of a QSqlDatabase share one
 * connection, so statements run on db fall inside the transaction opened from it.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "tests/common/testdb.h"

namespace {

// What a window shows of a database error: the program's own sentence first, the server's
// words below it; never an empty box, never the driver's English alone.
TEST(AdatbazisHibaTeszt, ShownTextHasTheProgramsSentenceAndTheServersDetail)
{
    // Each row pairs an error with the full text expected from it; nev only labels a failed check.
    struct Eset {
        const char* nev;
        AdatbazisHiba hiba;
        const char* szoveg;
    } esetek[] = {
        {"server error",
         AdatbazisHiba(QSqlError(QStringLiteral("relation \"x\" does not exist"),
                                 QStringLiteral("QPSQL: Unable to create query"), QSqlError::StatementError,
                                 QStringLiteral("42P01"))),
         "Hiba történt az adatbázis-művelet közben!\n\nQPSQL: Unable to create query relation \"x\" does not exist"},
        {"server error without words", AdatbazisHiba(QSqlError()), "Hiba történt az adatbázis-művelet közben!"},
        {"own refusal", AdatbazisHiba(QStringLiteral("Érvénytelen SQL név: \"a b\"")), "Érvénytelen SQL név: \"a b\""},
        {"own empty refusal", AdatbazisHiba(QString()), "Hiba történt az adatbázis-művelet közben!"},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(e.hiba.Szoveg(), QString::fromUtf8(e.szoveg)) << e.nev;
        // what() carries the same text as UTF-8, so the accented letters must survive the way
        // through std::string.
        EXPECT_EQ(QString::fromStdString(e.hiba.what()), QString::fromUtf8(e.szoveg)) << e.nev;
    }
    // The server's error itself stays for whoever decides by it.
    EXPECT_EQ(esetek[0].hiba.hiba().nativeErrorCode(), QStringLiteral("42P01"));
}

TEST(AdatbazisHibaTeszt, AFailedStatementOnTheServerIsToldInHungarianWithTheDetail)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    try {
        // The bound value sends this text through prepare; the LekerdezesProbalas call further
        // down has no values and goes straight to exec.
        LekerdezesFuttatas(db, QStringLiteral("select * from nincs_ilyen_tabla where id = ?"), {1});
        FAIL() << "no exception";
    } catch (const AdatbazisHiba& h) {
        EXPECT_TRUE(h.Szoveg().startsWith(QStringLiteral("Hiba történt az adatbázis-művelet közben!\n\n")))
            << h.Szoveg().toStdString();
        EXPECT_TRUE(h.Szoveg().contains(QStringLiteral("nincs_ilyen_tabla"))) << h.Szoveg().toStdString();
        EXPECT_EQ(h.hiba().nativeErrorCode(), QStringLiteral("42P01"));
    }
    QSqlQuery q = PontosLekerdezes(db);
    EXPECT_FALSE(LekerdezesProbalas(q, QStringLiteral("select * from nincs_ilyen_tabla")));
    EXPECT_TRUE(q.lastError().isValid());
    // The overload on a connection answers a query before its first row, with exact numbers.
    QSqlQuery r = LekerdezesFuttatas(db, QStringLiteral("select cast(? as numeric(19,4)) + 0.1"),
                                     {QStringLiteral("0.2")});
    ASSERT_TRUE(r.next());
    // The cast gives 0.2000, and adding 0.1 keeps the four decimals; a double would have lost the
    // closing zeros.
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("0.3000"));
}

class TranzakcioTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        LekerdezesFuttatas(db, QStringLiteral("create table szt_t (id integer primary key)"));
    }
    int Szam()
    {
        QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select count(*) from szt_t"));
        // The -1 cannot be mistaken for a real count, so a missing row fails the comparison.
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared before db, so it is destroyed after it: the handle is released first.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(TranzakcioTeszt, RollsBackUnlessCommittedInBothModes)
{
    for (TranzakcioHibakezeles mod : {TranzakcioHibakezeles::Kivetel, TranzakcioHibakezeles::Csendes}) {
        {
            AdatbazisTranzakcio tr(db, mod);
            EXPECT_TRUE(tr.aktiv());
            LekerdezesFuttatas(db, QStringLiteral("insert into szt_t values (1)"));
        }
        // The block above ended without a commit, so the destructor has already undone the insert.
        EXPECT_EQ(Szam(), 0);
        {
            AdatbazisTranzakcio tr(db, mod);
            LekerdezesFuttatas(db, QStringLiteral("insert into szt_t values (1)"));
            EXPECT_TRUE(tr.commit());
            EXPECT_FALSE(tr.aktiv());
            // A second commit has nothing to do and throws nothing.
            EXPECT_FALSE(tr.commit());
        }
        EXPECT_EQ(Szam(), 1);
        // Empties the table for the next mode, which inserts the same key 1 again.
        LekerdezesFuttatas(db, QStringLiteral("delete from szt_t"));
    }
    // An exception on the way out rolls back too.
    try {
        AdatbazisTranzakcio tr(db);
        LekerdezesFuttatas(db, QStringLiteral("insert into szt_t values (1)"));
        // The repeated primary key throws here, so commit is not reached; tr is destroyed during
        // unwinding, before the handler runs.
        LekerdezesFuttatas(db, QStringLiteral("insert into szt_t values (1)"));
        tr.commit();
    } catch (const AdatbazisHiba&) {}
    EXPECT_EQ(Szam(), 0);
}

TEST_F(TranzakcioTeszt, ARefusedCommitThrowsOrAnswersFalse)
{
    // A deferred check fails only at the commit.
    LekerdezesFuttatas(db, QStringLiteral("alter table szt_t add column p integer, "
                                          "add constraint szt_u unique (p) deferrable initially deferred"));
    for (TranzakcioHibakezeles mod : {TranzakcioHibakezeles::Kivetel, TranzakcioHibakezeles::Csendes}) {
        AdatbazisTranzakcio tr(db, mod);
        // Both rows have p = 5, which the deferred constraint lets through here; the commit then
        // fails with 23505, unique violation.
        LekerdezesFuttatas(db, QStringLiteral("insert into szt_t values (1, 5), (2, 5)"));
        if (mod == TranzakcioHibakezeles::Kivetel) {
            EXPECT_THROW(tr.commit(), AdatbazisHiba);
        } else {
            EXPECT_FALSE(tr.commit());
            EXPECT_EQ(tr.hiba().nativeErrorCode(), QStringLiteral("23505"));
        }
        EXPECT_FALSE(tr.aktiv());
        // Counted while tr still exists, so the zero proves that commit itself rolled back, not
        // the destructor.
        EXPECT_EQ(Szam(), 0);
    }
}

TEST_F(TranzakcioTeszt, ABeginOnAClosedConnectionThrowsOrAnswersFalse)
{
    db.close();
    // The default mode throws, so no object comes into being; the quiet one below exists but is
    // inactive.
    EXPECT_THROW(AdatbazisTranzakcio tr(db), AdatbazisHiba);
    AdatbazisTranzakcio csendes(db, TranzakcioHibakezeles::Csendes);
    EXPECT_FALSE(csendes.aktiv());
    // Holds even if the driver gives no reason, because the constructor then fills in an error of
    // its own.
    EXPECT_TRUE(csendes.hiba().isValid());
    EXPECT_FALSE(csendes.commit());
}

} // namespace
