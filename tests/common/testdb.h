#pragma once
// The PostgreSQL cluster of the test run: its address comes from the environment that
// scripts/test.sh sets. A test that needs it and does not find it fails.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace teszt {

struct SzerverAdatok {
    QString host;
    int port = 0;
    QString felhasznalo;
    QString jelszo;
};

// Fails the current test (fatal) when the cluster's address is missing.
SzerverAdatok Szerver();

// Points the installation settings at the test cluster: data source, SQL user, port, and
// the SQL password in the password file, as the program itself would find them.
void TelepitesiBeallitasokTesztSzerverre();

// A fresh database of its own for one test, dropped at the end of the test.
class TesztAdatbazis {
public:
    explicit TesztAdatbazis(const QString& elotag = QStringLiteral("zt"));
    ~TesztAdatbazis();
    TesztAdatbazis(const TesztAdatbazis&) = delete;
    TesztAdatbazis& operator=(const TesztAdatbazis&) = delete;

    QString nev() const { return m_nev; }
    // A connection to the database under a connection name of its own.
    QSqlDatabase kapcsolat();
    // A second, independent connection (for races between workstations).
    QSqlDatabase ujKapcsolat(const QString& nevUtotag);

private:
    QString m_nev;
    QStringList m_kapcsolatok;
};

// Opens a connection to any database of the test cluster under the given connection name.
QSqlDatabase Kapcsolat(const QString& kapcsolatNev, const QString& adatbazis);

} // namespace teszt
