#pragma once
// For the tests of this folder: a second workstation on a thread of its own, and waiting until
// it waits for a lock. Header only; nothing of the program includes it.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <future>

#include "tests/common/testdb.h"

namespace tesztseged {

// Runs munka on a connection of its own to the database in another thread (a connection
// belongs to the thread that opened it). The future gives munka's answer or its exception.
template <class Munka> auto MasikMunkaallomas(const QString& adatbazis, const QString& kapcsolatNev, Munka munka)
{
    return std::async(std::launch::async, [adatbazis, kapcsolatNev, munka]() {
        struct Bontas {
            QString nev;
            ~Bontas() { QSqlDatabase::removeDatabase(nev); }
        } bontas{kapcsolatNev};
        QSqlDatabase db = teszt::Kapcsolat(kapcsolatNev, adatbazis);
        struct Zaras {
            QSqlDatabase& db;
            ~Zaras() { db.close(); }
        } zaras{db};
        return munka(db);
    });
}

// True once a session of the database waits for a lock that another holds; false after 10 s.
inline bool ZarraVarakozik(QSqlDatabase figyelo)
{
    QElapsedTimer ora;
    ora.start();
    while (ora.elapsed() < 10000) {
        QSqlQuery q(figyelo);
        if (q.exec(QStringLiteral("select count(*) from pg_locks l join pg_stat_activity a on a.pid = l.pid "
                                  "where not l.granted and a.datname = current_database()"))
            && q.next() && q.value(0).toInt() > 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace tesztseged
