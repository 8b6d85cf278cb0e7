/*
 * Checks the recovery against a real server: a private cluster is stopped and restarted under the
 * two open connections, and the messages, callbacks and signals that follow are compared with the
 * expected ones. The fixture opens both connections before each test and fills the environment
 * with callbacks that count their calls. A message watcher in each fixture test collects the
 * boxes, so their order and number can be checked. Tests differ in whether the server comes back,
 * whether the reload works and whether the error is a connection loss at all.
 */
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "tests/common/sajatklaszter.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

#include "core/datamodule.h"
#include "core/hibakezelo.h"
#include "core/kapcsolatfigyelo.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// The expected warning is written out in full instead of being built from the program's own
// function, so a changed word or line break makes the tests fail.
QString MegszakadtSzoveg(const QString& adatforras, bool tavoli)
{
    return U("FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (") + adatforras
           + U(")!\r\n\r\nLeggyakoribb okok:\r\n"
               "- a számítógép készenléti állapotból indult el\r\n"
               "- egy hálózati kapcsolat le lett tiltva vagy megszakadt\r\n"
               "- megváltoztak a hálózati kapcsolatra vonatkozó beállítások\r\n")
           + (tavoli ? U("- a kiszolgáló gép nem elérhető\r\n"
                         "- a kiszolgáló gépen adatbázis visszatöltés történik\r\n")
                     : QString())
           + U("\r\nA program most megkísérli a kapcsolat helyreállítását!");
}

TEST(KapcsolatMegszakadtSzoveg, TheServerSideCausesOnlyWhenTheServerIsAnotherMachine)
{
    struct Eset {
        const char* adatforras;
        const char* gep;
        bool tavoli;
    };
    // The part before the backslash is what counts: gep01 equals GEP01 whatever the case, while an
    // address or an unknown (empty) own name is taken as another machine.
    const Eset esetek[] = {
        {"SZERVER\\ZODODO", "GEP01", true},      {"GEP01\\ZODODO", "GEP01", false}, {"gep01\\ZODODO", "GEP01", false},
        {"192.168.1.20\\ZODODO", "GEP01", true}, {"GEP01\\ZODODO", "", true},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(KapcsolatMegszakadtSzoveg(U(e.adatforras), U(e.gep)), MegszakadtSzoveg(U(e.adatforras), e.tavoli))
            << e.adatforras << " / " << e.gep;
}

// One company and one system database on a cluster of the test's own, which the tests stop and
// start under the data module's two connections.
class Helyreallitas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One cluster serves the whole suite; the tests only stop and start it.
        s_klaszter = std::make_unique<teszt::SajatKlaszter>();
        QString hiba;
        ASSERT_TRUE(s_klaszter->Inditas(&hiba)) << hiba.toStdString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"),
                                                    QStringLiteral("helyreallitas_elokeszites"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(s_klaszter->beallitasok.port);
        db.setUserName(QStringLiteral("sa"));
        db.setPassword(s_klaszter->beallitasok.jelszo);
        // A database has to exist to connect to before ceg can be created, so the first login goes
        // to postgres and the second, after the close, to ceg.
        db.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(db.open());
        LekerdezesFuttatas(db, QStringLiteral("create database ceg"));
        db.close();
        db.setDatabaseName(QStringLiteral("ceg"));
        ASSERT_TRUE(db.open());
        LekerdezesFuttatas(db, QStringLiteral("create table BEALLITASOK (CIM varchar(100), ERTEK text)"));
        LekerdezesFuttatas(db, QStringLiteral("insert into BEALLITASOK values ('Mennyiség tizedes', '3')"));
        db.close();
        // Qt wants no live handle on a connection that is being removed, so this one is released
        // first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("helyreallitas_elokeszites"));
    }
    static void TearDownTestSuite() { s_klaszter.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_klaszter);
        // The tests overwrite the global state; TearDown puts this copy back.
        m_regiMain = Main();
        KapcsolatFigyelo().Alaphelyzet();
        QString hiba;
        // The test before may have left the server stopped, as the one where it stays away does.
        ASSERT_TRUE(s_klaszter->Inditas(&hiba)) << hiba.toStdString();
        // Neither Kapcsolodas nor the data source text is given a port, so the cluster's own port
        // goes in through the setting.
        SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(s_klaszter->beallitasok.port));
        Main().AktualisGepNev = QStringLiteral("GEP01");
        // The host differs from GEP01, so the warnings expected below include the two server-side
        // causes.
        Main().Adatforras = QStringLiteral("127.0.0.1\\TESZT");
        ASSERT_TRUE(Kapcsolodas(RendszerConnectionNev, s_klaszter->beallitasok.jelszo, QStringLiteral("sa"), true,
                                Main().Adatforras, QStringLiteral("postgres")));
        ASSERT_TRUE(Kapcsolodas(MainConnectionNev, s_klaszter->beallitasok.jelszo, QStringLiteral("sa"), true,
                                Main().Adatforras, QStringLiteral("ceg")));
        // A real query on the company connection: it succeeds only if the reopened connection
        // reaches ceg again and not some other database.
        k.Ujratoltes = [this] {
            ++ujratoltesek;
            QSqlQuery q = LekerdezesFuttatas(DataModule1().MainConnection(),
                                             QStringLiteral("select ERTEK from BEALLITASOK where CIM = ?"),
                                             {U("Mennyiség tizedes")});
            return q.next() && q.value(0).toString() == u"3";
        };
        k.Leallitas = [this] { ++leallitasok; };
        // Records the order of the switches, so a missing or doubled one shows up as a different
        // list.
        k.Homokora = [this](bool be) { homokora << (be ? QStringLiteral("be") : QStringLiteral("ki")); };
        // m_kornyezet is the context object: the connection ends with the fixture, and the lambda
        // never runs on a destroyed test.
        QObject::connect(&KapcsolatFigyelo(), &TKapcsolatFigyelo::Helyreallt, &m_kornyezet, [this] { ++helyreallt; });
    }

    void TearDown() override
    {
        DataModule1().MainConnection().close();
        DataModule1().RendszerConnection().close();
        // Clears what a failed recovery left in the shared watcher; a remaining shutdown mark
        // would block the recovery in the next test.
        KapcsolatFigyelo().Alaphelyzet();
        Main() = m_regiMain;
    }

    // The next statement of a window after the server went away.
    static bool Lekerdezes(const QSqlDatabase& db)
    {
        // LekerdezesProbalas reports a failure by its result, so the tests can expect false here
        // without catching anything.
        QSqlQuery q = PontosLekerdezes(db);
        return LekerdezesProbalas(q, QStringLiteral("select count(*) from pg_class"));
    }

    // elso is the index of the warning; exactly the warning and the two success messages must
    // stand from there to the end of the list.
    void SikeresHelyreallitasEllenorzese(const std::vector<teszt::Uzenet>& uzenetek, size_t elso)
    {
        // A failed ASSERT leaves only this helper, but it protects the indexing below from a list
        // that is too short.
        ASSERT_EQ(uzenetek.size(), elso + 3);
        EXPECT_EQ(uzenetek[elso].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(uzenetek[elso].cim, U("Figyelmeztetés"));
        EXPECT_EQ(uzenetek[elso].szoveg, MegszakadtSzoveg(QStringLiteral("127.0.0.1\\TESZT"), true));
        EXPECT_EQ(uzenetek[elso + 1].tipus, UzenetTipus::Informacio);
        EXPECT_EQ(uzenetek[elso + 1].cim, U("Információ"));
        EXPECT_EQ(uzenetek[elso + 1].szoveg, U("A hálózati kapcsolat helyreállítása sikeresen befejeződött!"));
        EXPECT_EQ(uzenetek[elso + 2].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(uzenetek[elso + 2].cim, U("Figyelmeztetés"));
        EXPECT_EQ(uzenetek[elso + 2].szoveg, U("A munka folytatásához kérem, feltétlen zárja be a program minden "
                                               "ablakát és lépjen vissza a program főképernyőjére!"));
        EXPECT_EQ(ujratoltesek, 1);
        EXPECT_EQ(leallitasok, 0);
        EXPECT_EQ(helyreallt, 1);
        EXPECT_EQ(homokora, (QStringList{QStringLiteral("be"), QStringLiteral("ki")}));
        // Both connections are queried before the watcher is asked, so a loss met by these
        // statements would show up in the last check.
        EXPECT_TRUE(Lekerdezes(DataModule1().MainConnection()));
        EXPECT_TRUE(Lekerdezes(DataModule1().RendszerConnection()));
        EXPECT_FALSE(KapcsolatFigyelo().Esedekes());
    }

    static std::unique_ptr<teszt::SajatKlaszter> s_klaszter;
    teszt::TesztBeallitasok m_beallitasok;
    MainAllapot m_regiMain;
    // Receiver for the signal connections, which Qt drops when it is destroyed.
    QObject m_kornyezet;
    HibakezeloKornyezet k;
    int ujratoltesek = 0;
    int leallitasok = 0;
    int helyreallt = 0;
    QStringList homokora;
};

std::unique_ptr<teszt::SajatKlaszter> Helyreallitas::s_klaszter;

TEST_F(Helyreallitas, AServerRestartedUnderTheProgramIsReconnectedAndReloaded)
{
    teszt::UzenetFigyelo figyelo;
    // The restart ends the server's sessions while both connections of the program still count as
    // open.
    ASSERT_TRUE(s_klaszter->Leallitas());
    ASSERT_TRUE(s_klaszter->Inditas());

    // The program was idle: its next statement meets the loss.
    EXPECT_FALSE(Lekerdezes(DataModule1().MainConnection()));
    ASSERT_TRUE(KapcsolatFigyelo().Esedekes());
    // True means that the recovery ran and succeeded, not merely that one was due.
    EXPECT_TRUE(EsedekesHelyreallitas(k));
    SikeresHelyreallitasEllenorzese(figyelo.uzenetek, 0);
    // Nothing is due any more.
    EXPECT_FALSE(EsedekesHelyreallitas(k));
    EXPECT_EQ(figyelo.uzenetek.size(), 3u);
}

TEST_F(Helyreallitas, AnUnhandledLostConnectionErrorIsRecoveredWithoutAnErrorBox)
{
    teszt::UzenetFigyelo figyelo;
    ASSERT_TRUE(s_klaszter->Leallitas());
    ASSERT_TRUE(s_klaszter->Inditas());
    // An event handler that lets the error through, as the application delivers it.
    const bool kezbesitve = VedettKezbesites(
        [] {
            // This time the loss is met on the system connection, and LekerdezesFuttatas throws
            // instead of returning false.
            LekerdezesFuttatas(DataModule1().RendszerConnection(), QStringLiteral("select 1"));
            return true;
        },
        [this](const std::exception& e) { ApplicationEvents1Exception(e, k); });
    // The delivery still counts as stopped by an error, although the handler recovered the
    // connection.
    EXPECT_FALSE(kezbesitve);
    EXPECT_TRUE(figyelo.Tipusu(UzenetTipus::Hiba).empty());
    SikeresHelyreallitasEllenorzese(figyelo.uzenetek, 0);
}

TEST_F(Helyreallitas, WhenTheServerStaysAwayTheProgramEndsInOrder)
{
    teszt::UzenetFigyelo figyelo;
    ASSERT_TRUE(s_klaszter->Leallitas());

    // As the running program meets it: the window shows its own box, the recovery follows
    // on the event loop and ends it.
    QEventLoop hurok;
    // Replaces the fixture's callback: exit code 1 is the orderly end that the test waits for. It
    // refers to the local loop, so it is valid only within this test.
    k.Leallitas = [&] {
        ++leallitasok;
        hurok.exit(1);
    };
    // Queued, so the recovery starts after the failing statement has returned to the loop and the
    // window's own box has been shown. A direct call would run it inside that statement and change
    // the order of the messages.
    QObject::connect(
        &KapcsolatFigyelo(), &TKapcsolatFigyelo::Megszakadt, &m_kornyezet, [this] { EsedekesHelyreallitas(k); },
        Qt::QueuedConnection);
    // Runs once the loop has started, since the loss must be met during event delivery.
    QTimer::singleShot(0, [] {
        try {
            LekerdezesFuttatas(DataModule1().MainConnection(), QStringLiteral("select 1"));
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
        }
    });
    // Bounds the wait: a recovery that never ends the program gives exit code 2 after a minute
    // instead of hanging the test.
    QTimer::singleShot(60000, [&] { hurok.exit(2); });
    EXPECT_EQ(hurok.exec(), 1);

    // The window's error box, the warning and the failure message, in this order.
    ASSERT_EQ(figyelo.uzenetek.size(), 3u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
    EXPECT_FALSE(figyelo.uzenetek[0].szoveg.trimmed().isEmpty());
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, MegszakadtSzoveg(QStringLiteral("127.0.0.1\\TESZT"), true));
    EXPECT_EQ(figyelo.uzenetek[2].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[2].cim, U("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[2].szoveg, U("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"));
    EXPECT_TRUE(figyelo.Tipusu(UzenetTipus::Informacio).empty());
    EXPECT_EQ(leallitasok, 1);
    // Helyreallt is sent only after a successful recovery, but the hourglass goes off after a
    // failed one as well.
    EXPECT_EQ(helyreallt, 0);
    EXPECT_EQ(homokora, (QStringList{QStringLiteral("be"), QStringLiteral("ki")}));

    // While the program ends, later failures start no second recovery.
    EXPECT_FALSE(Lekerdezes(DataModule1().MainConnection()));
    // Refused because of the shutdown mark, although the statement above has just failed; the
    // count stays at three.
    EXPECT_FALSE(EsedekesHelyreallitas(k));
    EXPECT_EQ(figyelo.uzenetek.size(), 3u);
}

TEST_F(Helyreallitas, OtherErrorsAreShownInTheErrorBoxAndTouchNoConnection)
{
    teszt::UzenetFigyelo figyelo;
    try {
        // The server itself answers with a syntax error, SQLSTATE 42601, so the connection is
        // alive and must not be treated as lost.
        LekerdezesFuttatas(DataModule1().MainConnection(), QStringLiteral("selec 1"));
        ADD_FAILURE() << "a syntax error ran";
    } catch (const AdatbazisHiba& e) {
        ApplicationEvents1Exception(e, k);
        const QString vart = e.Szoveg() + U("\rOLE error code: 42601");
        EXPECT_EQ(AdatbazisHibaKezeloSzoveg(e), vart);
    }
    // An error that is not from the database is shown with its bare text, without a code line.
    ApplicationEvents1Exception(std::runtime_error("Valami elromlott."), k);
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Hibaüzenet"));
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(U("Hiba történt az adatbázis-művelet közben!")));
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.endsWith(U("\rOLE error code: 42601")));
    EXPECT_EQ(figyelo.uzenetek[1].tipus, UzenetTipus::Hiba);
    EXPECT_EQ(figyelo.uzenetek[1].cim, U("Hibaüzenet"));
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, U("Valami elromlott."));
    // No reload, a connection that still answers and no pending loss together show that no
    // recovery began.
    EXPECT_EQ(ujratoltesek, 0);
    EXPECT_TRUE(Lekerdezes(DataModule1().MainConnection()));
    EXPECT_FALSE(KapcsolatFigyelo().Esedekes());
}

TEST_F(Helyreallitas, AFailedReloadEndsTheProgramToo)
{
    teszt::UzenetFigyelo figyelo;
    ASSERT_TRUE(s_klaszter->Leallitas());
    ASSERT_TRUE(s_klaszter->Inditas());
    // The reconnect works here and only the reload throws; the recovery catches it and treats it
    // like a reload that returned false.
    k.Ujratoltes = [this] {
        ++ujratoltesek;
        throw AdatbazisHiba(QStringLiteral("A fő devizanem nem található!"));
        // Never reached, but it gives the lambda the bool result that Ujratoltes requires.
        return true;
    };
    EXPECT_FALSE(Lekerdezes(DataModule1().MainConnection()));
    EXPECT_FALSE(EsedekesHelyreallitas(k));
    // Only the warning and the failure message: the reload's own error text gets no box.
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, U("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"));
    EXPECT_EQ(ujratoltesek, 1);
    EXPECT_EQ(leallitasok, 1);
}

} // namespace
