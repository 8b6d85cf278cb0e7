#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/common/szabadport.h"

#include "core/helyiszerver.h"

namespace {

QString TesztMappa()
{
    const QString t = qEnvironmentVariable("ZODODO_TEST_TMP");
    return t.isEmpty() ? QDir::tempPath() : t;
}

TEST(HelyiSzerver, CreatesStartsAndReusesItsOwnCluster)
{
    QTemporaryDir szulo(TesztMappa() + QStringLiteral("/helyi-XXXXXX"));
    ASSERT_TRUE(szulo.isValid());
    QFile::setPermissions(szulo.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::ExeOther);
    HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), teszt::SzabadPort(),
                                                                 QStringLiteral("sa"), QString());
    b.adatMappa = szulo.path() + QStringLiteral("/pg-TESZT");

    QStringList lepesek;
    QString hiba;
    ASSERT_EQ(SQLSzolgaltatasInditas(b, [&](const QString& s) { lepesek << s; }, &hiba), 1) << hiba.toStdString();
    EXPECT_TRUE(lepesek.contains(QStringLiteral("Helyi adatbázis-szerver létrehozása")));
    EXPECT_TRUE(lepesek.contains(QStringLiteral("SQL példány indítása")));
    // No password was given: one was made and the cluster takes it.
    ASSERT_GE(b.jelszo.size(), 20);

    {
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
        db.setPassword(QStringLiteral("rossz"));
        db.close();
        EXPECT_FALSE(db.open()) << "a wrong password must be refused";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("helyi"));

    // A running cluster is left as it is.
    lepesek.clear();
    EXPECT_EQ(SQLSzolgaltatasInditas(b, [&](const QString& s) { lepesek << s; }), 1);
    EXPECT_FALSE(lepesek.contains(QStringLiteral("SQL példány indítása")));

    // A stopped one is started again with its data.
    ASSERT_TRUE(HelyiSzerverLeallitasa(b));
    EXPECT_EQ(SQLSzolgaltatasInditas(b, {}), 1);
    EXPECT_TRUE(HelyiSzerverLeallitasa(b));
}

TEST(HelyiSzerver, MissingServerProgramsGiveMinusOne)
{
    HelyiSzerverBeallitasok b;
    b.binMappa = QStringLiteral("/nincs/ilyen/mappa");
    b.adatMappa = QDir::tempPath() + QStringLiteral("/nincs-ilyen-klaszter");
    b.port = teszt::SzabadPort();
    b.felhasznalo = QStringLiteral("sa");
    QString hiba;
    EXPECT_EQ(SQLSzolgaltatasInditas(b, {}, &hiba), -1);
    EXPECT_FALSE(hiba.isEmpty());
}

} // namespace
