#include <QSqlDriver>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "tests/common/testdb.h"

#include "core/kapcsolatfigyelo.h"
#include "core/lekerdezes.h"

namespace {

// The watcher as a fresh program has it, also after the test.
class KapcsolatFigyeloTeszt : public ::testing::Test {
protected:
    void SetUp() override { KapcsolatFigyelo().Alaphelyzet(); }
    void TearDown() override { KapcsolatFigyelo().Alaphelyzet(); }
};

TEST_F(KapcsolatFigyeloTeszt, ServerCodesOfABrokenLinkCountOrdinaryErrorsDoNot)
{
    struct Eset {
        const char* kod;
        bool megszakadt;
    };
    const Eset esetek[] = {
        {"08006", true},                                     // connection failure
        {"08003", true},                                     // connection does not exist
        {"08000", true},  {"57P01", true},                   // administrator shut the server down
        {"57P02", true},  {"57P03", true}, {"42601", false}, // syntax error
        {"23505", false},                                    // unique violation
        {"57014", false},                                    // statement cancelled
        {"40001", false},                                    // serialization failure
        {"", false},      {"08", false},
    };
    for (const Eset& e : esetek) {
        const QSqlError hiba(QStringLiteral("x"), QStringLiteral("y"), QSqlError::StatementError,
                             QString::fromLatin1(e.kod));
        EXPECT_EQ(KapcsolatMegszakadasHiba(hiba, nullptr), e.megszakadt) << e.kod;
    }
}

TEST_F(KapcsolatFigyeloTeszt, AFailedStatementOnALiveConnectionIsNoLoss)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    QSqlQuery q = PontosLekerdezes(db);
    ASSERT_TRUE(LekerdezesProbalas(q, QStringLiteral("create table t (id integer primary key)")));
    ASSERT_TRUE(LekerdezesProbalas(q, QStringLiteral("insert into t values (1)")));
    int jelzesek = 0;
    QObject kornyezet;
    QObject::connect(&KapcsolatFigyelo(), &TKapcsolatFigyelo::Megszakadt, &kornyezet, [&] { ++jelzesek; });

    const char* hibas[] = {"selec 1", "insert into t values (1)", "select * from nincs_ilyen_tabla", "select 1/0"};
    for (const char* sql : hibas) {
        EXPECT_FALSE(LekerdezesProbalas(q, QString::fromLatin1(sql))) << sql;
        EXPECT_FALSE(KapcsolatMegszakadasHiba(q.lastError(), q.driver())) << sql;
        EXPECT_FALSE(KapcsolatElveszett(q.driver())) << sql;
    }
    EXPECT_THROW(AdatbazisTranzakcio{QSqlDatabase()}, AdatbazisHiba);
    EXPECT_FALSE(KapcsolatFigyelo().Esedekes());
    EXPECT_EQ(jelzesek, 0);
    // A connection closed on purpose is not a lost one.
    db.close();
    EXPECT_FALSE(LekerdezesProbalas(q, QStringLiteral("select 1")));
    EXPECT_FALSE(KapcsolatElveszett(db.driver()));
    EXPECT_FALSE(KapcsolatFigyelo().Esedekes());
}

TEST_F(KapcsolatFigyeloTeszt, AConnectionTheServerEndedIsReportedOnceFromTheGroundFloor)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    QSqlDatabase masik = adatbazis.ujKapcsolat(QStringLiteral("gyilkos"));
    int jelzesek = 0;
    QObject kornyezet;
    QObject::connect(&KapcsolatFigyelo(), &TKapcsolatFigyelo::Megszakadt, &kornyezet, [&] { ++jelzesek; });

    QSqlQuery pid = LekerdezesFuttatas(db, QStringLiteral("select pg_backend_pid()"));
    ASSERT_TRUE(pid.next());
    QSqlQuery vege = LekerdezesFuttatas(masik, QStringLiteral("select pg_terminate_backend(?, 5000)"),
                                        {pid.value(0).toInt()});
    ASSERT_TRUE(vege.next() && vege.value(0).toBool());

    // The next statement meets the loss, whichever routine runs it.
    try {
        LekerdezesFuttatas(db, QStringLiteral("select 1"));
        ADD_FAILURE() << "the statement ran on a connection the server ended";
    } catch (const AdatbazisHiba& h) {
        EXPECT_TRUE(KapcsolatMegszakadasHiba(h.hiba(), db.driver())) << h.Szoveg().toStdString();
        EXPECT_FALSE(h.Szoveg().trimmed().isEmpty());
    }
    EXPECT_TRUE(KapcsolatFigyelo().Esedekes());
    // Further failures (the driver has closed the dead connection by now) before the recovery announce nothing more.
    QSqlQuery q = PontosLekerdezes(db);
    EXPECT_FALSE(LekerdezesProbalas(q, QStringLiteral("select 2")));
    EXPECT_THROW(AdatbazisTranzakcio{db}, AdatbazisHiba);
    EXPECT_EQ(jelzesek, 1);
    EXPECT_TRUE(KapcsolatFigyelo().HelyreallitasEsedekes());
    EXPECT_FALSE(KapcsolatFigyelo().HelyreallitasEsedekes());

    // The other connection of the same server lives on.
    EXPECT_FALSE(KapcsolatElveszett(masik.driver()));
}

} // namespace
