/*
 * Connects tests to the PostgreSQL server named in the environment and gives a test a database of
 * its own. Kapcsolat() opens or reuses a named Qt connection; TesztAdatbazis creates and drops its
 * database through one to "postgres". Errors when connecting or creating are recorded as test
 * failures and execution goes on.
 */
#include "tests/common/testdb.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/sqljelszo.h"

namespace teszt {

namespace {
// ASSERT_FALSE needs a void function, hence the out parameter. It leaves just this function, so
// Szerver() still returns what was read.
void Szukseges(SzerverAdatok& sz)
{
    sz.host = qEnvironmentVariable("ZODODO_TEST_PGHOST");
    sz.port = qEnvironmentVariable("ZODODO_TEST_PGPORT").toInt();
    sz.felhasznalo = qEnvironmentVariable("ZODODO_TEST_PGUSER");
    sz.jelszo = qEnvironmentVariable("ZODODO_TEST_PGPASSWORD");
    ASSERT_FALSE(sz.host.isEmpty() || sz.port == 0)
        << "A teszt adatbázis-szerver címe hiányzik (ZODODO_TEST_PGHOST/PORT): scripts/test.sh indítja.";
}
} // namespace

SzerverAdatok Szerver()
{
    SzerverAdatok sz;
    Szukseges(sz);
    return sz;
}

void TelepitesiBeallitasokTesztSzerverre()
{
    const SzerverAdatok sz = Szerver();
    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), sz.host + QStringLiteral("\\TESZT"));
    SetRegFuggo(false, QString(), QStringLiteral("SQLUSER"), sz.felhasznalo);
    SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(sz.port));
    SQLJelszoMentese(sz.host, sz.port, sz.felhasznalo, sz.jelszo);
}

QSqlDatabase Kapcsolat(const QString& kapcsolatNev, const QString& adatbazis)
{
    const SzerverAdatok sz = Szerver();
    // Adding an existing name again would replace the connection under its users; false keeps
    // database() from opening it with the old settings.
    QSqlDatabase db = QSqlDatabase::contains(kapcsolatNev)
                          ? QSqlDatabase::database(kapcsolatNev, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kapcsolatNev);
    db.setHostName(sz.host);
    db.setPort(sz.port);
    db.setUserName(sz.felhasznalo);
    db.setPassword(sz.jelszo);
    db.setDatabaseName(adatbazis);
    db.setConnectOptions(KapcsolatAlapOpciok);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // An open connection stays on its current database, so a name must not be reused for another
    // one.
    if (!db.isOpen() && !db.open())
        ADD_FAILURE() << "Nem sikerült kapcsolódni: " << db.lastError().text().toStdString();
    return db;
}

TesztAdatbazis::TesztAdatbazis(const QString& elotag)
{
    // Process id and random number keep parallel runs and successive tests apart.
    m_nev = QStringLiteral("%1_%2_%3")
                .arg(elotag)
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::system()->bounded(1u << 30));
    QSqlDatabase pg = Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
    QSqlQuery q(pg);
    // A locale and encoding differing from template1 require template0.
    if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'hu-HU' "
                               "LOCALE 'C.UTF-8' TEMPLATE template0")
                    .arg(m_nev)))
        ADD_FAILURE() << "CREATE DATABASE: " << q.lastError().text().toStdString();
}

TesztAdatbazis::~TesztAdatbazis()
{
    for (const QString& k : std::as_const(m_kapcsolatok)) {
        {
            // The inner scope destroys this handle before removeDatabase(), which expects the
            // connection to be unused.
            QSqlDatabase db = QSqlDatabase::database(k, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(k);
    }
    QSqlDatabase pg = Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
    QSqlQuery q(pg);
    // FORCE ends sessions still connected, such as those opened through Kapcsolat() directly.
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_nev));
}

QSqlDatabase TesztAdatbazis::kapcsolat()
{
    return ujKapcsolat(QStringLiteral("fo"));
}

QSqlDatabase TesztAdatbazis::ujKapcsolat(const QString& nevUtotag)
{
    // The database name as prefix keeps two objects' connections apart; the same suffix returns
    // the same connection.
    const QString k = m_nev + QLatin1Char('_') + nevUtotag;
    if (!m_kapcsolatok.contains(k))
        m_kapcsolatok << k;
    return Kapcsolat(k, m_nev);
}

} // namespace teszt
