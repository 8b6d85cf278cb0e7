/*
 * Takes a real cluster through its whole life (created, started, found running, stopped, started
 * again) and then checks the cases in which the program must not start or use one. The result code
 * of SQLSzolgaltatasInditas is the main thing examined; the reported steps and the files on disk
 * show whether anything was created or started on the way. The test with a foreign server needs
 * ZODODO_TEST_PGPORT to name the port of a cluster that is already running.
 */
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/common/szabadport.h"

#include "core/helyiszerver.h"

namespace {

// The folder named by the variable must exist, because QTemporaryDir does not create missing
// parents.
QString TesztMappa()
{
    const QString t = qEnvironmentVariable("ZODODO_TEST_TMP");
    return t.isEmpty() ? QDir::tempPath() : t;
}

TEST(HelyiSzerver, CreatesStartsAndReusesItsOwnCluster)
{
    QTemporaryDir szulo(TesztMappa() + QStringLiteral("/helyi-XXXXXX"));
    ASSERT_TRUE(szulo.isValid());
    // QTemporaryDir makes its folder for the owner alone. 0755 lets other accounts pass through,
    // which a server running under another account needs to reach its data.
    QFile::setPermissions(szulo.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::ExeOther);
    HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), teszt::SzabadPort(),
                                                                 QStringLiteral("sa"), QString());
    // Replaces the default data folder, so an installed cluster is not touched. The folder does
    // not exist yet, which makes the first start create the cluster.
    b.adatMappa = szulo.path() + QStringLiteral("/pg-TESZT");

    QStringList lepesek;
    QString hiba;
    // The call changes b: it comes back with the generated password, which the login below and the
    // later starts use.
    ASSERT_EQ(SQLSzolgaltatasInditas(
                  b, [&](const QString& s) { lepesek << s; }, &hiba),
              1)
        << hiba.toStdString();
    EXPECT_TRUE(lepesek.contains(QStringLiteral("Helyi adatbázis-szerver létrehozása")));
    EXPECT_TRUE(lepesek.contains(QStringLiteral("SQL példány indítása")));
    // No password was given: one was made and the cluster takes it.
    ASSERT_GE(b.jelszo.size(), 20);

    {
        // The block ends the life of db and q before removeDatabase, which must not run while they
        // exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("helyi"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(b.port);
        db.setUserName(QStringLiteral("sa"));
        db.setPassword(b.jelszo);
        db.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("show listen_addresses")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("127.0.0.1"));
        // The counter-check: a cluster that trusted the loopback would accept any password, and
        // the successful login above would prove nothing. The new value counts only at the next
        // open.
        db.setPassword(QStringLiteral("rossz"));
        db.close();
        EXPECT_FALSE(db.open()) << "a wrong password must be refused";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("helyi"));

    // A running cluster is left as it is.
    lepesek.clear();
    // The result is 1 again, so only the missing start step tells that nothing was started.
    EXPECT_EQ(SQLSzolgaltatasInditas(b, [&](const QString& s) { lepesek << s; }), 1);
    EXPECT_FALSE(lepesek.contains(QStringLiteral("SQL példány indítása")));

    // A second installation whose folder holds no cluster finds this one on its port: it is
    // told so, and nothing is created in its folder.
    {
        // Port and login stay the same and only the folder differs, so the folder alone must
        // decide.
        HelyiSzerverBeallitasok masik = b;
        masik.adatMappa = szulo.path() + QStringLiteral("/pg-MASIK");
        QString idegen;
        EXPECT_EQ(SQLSzolgaltatasInditas(masik, {}, &idegen), HelyiSzerverIdegen);
        EXPECT_TRUE(idegen.contains(QString::number(b.port))) << idegen.toStdString();
        EXPECT_TRUE(idegen.contains(masik.adatMappa)) << idegen.toStdString();
        // initdb writes PG_VERSION into each data folder it makes, so its absence shows that no
        // cluster was created.
        EXPECT_FALSE(QFileInfo::exists(masik.adatMappa + QStringLiteral("/PG_VERSION")));
        EXPECT_TRUE(SajatKlaszterFut(b));
        EXPECT_FALSE(SajatKlaszterFut(masik));
    }

    // A stopped one is started again with its data.
    ASSERT_TRUE(HelyiSzerverLeallitasa(b));
    EXPECT_EQ(SQLSzolgaltatasInditas(b, {}), 1);
    // Stopped before szulo goes out of scope, which deletes the data folder.
    EXPECT_TRUE(HelyiSzerverLeallitasa(b));
}

TEST(HelyiSzerver, AnotherServerOnTheConfiguredPortIsNeverTakenForTheProgramsOwn)
{
    // The test run's own cluster stands for another user's server.
    const int port = qEnvironmentVariableIntValue("ZODODO_TEST_PGPORT");
    // The variable reads as 0 when it is unset or not a number.
    ASSERT_GT(port, 0) << "the test run's cluster is missing";
    QTemporaryDir szulo(TesztMappa() + QStringLiteral("/idegen-XXXXXX"));
    ASSERT_TRUE(szulo.isValid());
    HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), port, QStringLiteral("sa"),
                                                                 QString());
    b.adatMappa = szulo.path() + QStringLiteral("/pg-TESZT");
    QStringList lepesek;
    QString hiba;
    EXPECT_EQ(SQLSzolgaltatasInditas(
                  b, [&](const QString& s) { lepesek << s; }, &hiba),
              HelyiSzerverIdegen);
    EXPECT_EQ(hiba,
              QStringLiteral("A(z) %1 porton egy másik adatbázis-szerver fut, nem a program saját adatbázis-szervere "
                             "(adatmappa: %2), ezért a program nem kapcsolódik hozzá.\r\rÁllítsa le a porton futó "
                             "másik szervert, vagy adjon meg a programnak egy szabad portot a „PG port” telepítési "
                             "beállításban!")
                  .arg(port)
                  .arg(b.adatMappa));
    EXPECT_FALSE(lepesek.contains(QStringLiteral("Helyi adatbázis-szerver létrehozása")));
    // Not even the empty folder may be made: the port is judged before anything is created.
    EXPECT_FALSE(QFileInfo::exists(b.adatMappa));

    // A postmaster.pid of a crashed cluster (its process gone) does not make the port its own.
    ASSERT_TRUE(QDir().mkpath(b.adatMappa));
    QFile pid(b.adatMappa + QStringLiteral("/postmaster.pid"));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly));
    // The first line is the process number, the second the data folder, the fourth the port.
    // Folder and port fit, but 999999999 is above the highest process number Linux gives out
    // (4194304), so only the dead process can make the answer false.
    pid.write(QStringLiteral("999999999\n%1\n0\n%2\n").arg(b.adatMappa).arg(port).toUtf8());
    pid.close();
    EXPECT_FALSE(SajatKlaszterFut(b));
    EXPECT_EQ(SQLSzolgaltatasInditas(b, {}), HelyiSzerverIdegen);
}

TEST(HelyiSzerver, MissingServerProgramsGiveMinusOne)
{
    HelyiSzerverBeallitasok b;
    b.binMappa = QStringLiteral("/nincs/ilyen/mappa");
    b.adatMappa = QDir::tempPath() + QStringLiteral("/nincs-ilyen-klaszter");
    // On a free port nothing answers, so the result cannot be HelyiSzerverIdegen and must come
    // from the missing programs.
    b.port = teszt::SzabadPort();
    b.felhasznalo = QStringLiteral("sa");
    QString hiba;
    EXPECT_EQ(SQLSzolgaltatasInditas(b, {}, &hiba), -1);
    EXPECT_FALSE(hiba.isEmpty());
}

} // namespace
