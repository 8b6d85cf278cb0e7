/*
 * Sets up a private system database and a default Main() for a test, and puts both back when the
 * object dies. The constructor builds the system tables and opens the same database under the data
 * module's connection name, so rows inserted through db are seen by the code under test. Helpers
 * then add users, companies and denied functions, or create real company databases. Names of the
 * latter gather in one list, which the destructor works through.
 */
#pragma once
// Test ground of the login, company choice and company entry: a system database of its own
// behind the data module's system connection, a clean login state, and the company databases
// that a test makes, dropped at the end.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rendszersema.h"
#include "tests/common/testdb.h"

namespace teszt {

// Main() and the named connections belong to the whole process, so two live instances would work
// on the same state.
class RendszerKornyezet {
public:
    RendszerKornyezet()
    {
        m_mentett = Main();
        Main() = MainAllapot();
        db = m_adb.kapcsolat();
        EXPECT_TRUE(RendszerTablakEllenorzese(db, {}));
        EXPECT_TRUE(JelszoMezoBovitese(db));
        Kapcsolat(RendszerConnectionNev, m_adb.nev());
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó felhasználó"),
                    QStringLiteral("Rendszergazda"));
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó cég"), QStringLiteral("0"));
    }
    ~RendszerKornyezet()
    {
        // Both data module connections close before the drops, since the main one may still point
        // at a company database in the list.
        DataModule1().RendszerConnection().close();
        DataModule1().MainConnection().close();
        // PostgreSQL cannot drop the database a session is connected to, so the drops run from the
        // postgres database. FORCE ends sessions still open there, and IF EXISTS covers names that
        // were handed out but never created.
        QSqlDatabase pg = Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
        for (const QString& n : std::as_const(m_cegAdatbazisok))
            QSqlQuery(pg).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n));
        Main() = m_mentett;
        // db is declared before m_adb and would outlive it, so its handle is let go here, ahead of
        // the member destructors.
        db = QSqlDatabase();
    }
    RendszerKornyezet(const RendszerKornyezet&) = delete;
    RendszerKornyezet& operator=(const RendszerKornyezet&) = delete;

    int Felhasznalo(const QString& login, const QString& taroltJelszo, const QString& teljesNev)
    {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values (?, ?, ?) returning ID"));
        q.addBindValue(login);
        // A null QString would be bound as SQL NULL; this stores an empty string instead.
        q.addBindValue(taroltJelszo.isNull() ? QStringLiteral("") : taroltJelszo);
        q.addBindValue(teljesNev);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }

    int Ceg(const QString& nev, const QString& adatbazis = {})
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?) returning ID"));
        q.addBindValue(nev);
        // Without a database name one is derived from the company name: "Minta Bt" gives
        // "minta_bt_db". Only the row is written; no database is created or listed for dropping.
        q.addBindValue(adatbazis.isEmpty() ? nev.toLower().replace(u' ', u'_') + QStringLiteral("_db") : adatbazis);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }

    void Tilt(int cegId, int felhasznaloId, const QString& kod)
    {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("insert into JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) values (?, ?, ?)"));
        q.addBindValue(cegId);
        q.addBindValue(felhasznaloId);
        q.addBindValue(kod);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    void Vegrehajt(const QString& sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // The login state pointed at the test server, as start-up leaves it, and a program folder with
    // a small postcode file.
    void SzerverBeallitasa()
    {
        TelepitesiBeallitasokTesztSzerverre();
        const SzerverAdatok sz = Szerver();
        MainAllapot& m = Main();
        m.Adatforras = sz.host + QStringLiteral("\\TESZT");
        m.SQLFelhasznalo = sz.felhasznalo;
        m.SQLJelszo = sz.jelszo;
        m.ProgramUtvonal = m_mappa.path();
        m.ProgramVerzio = QStringLiteral(ZODODO_VERSION);
        // Opened without the Text flag, so the CRLF line ends reach the disk unchanged on every
        // platform.
        QFile f(QDir(m_mappa.path()).filePath(QStringLiteral("irsz.dat")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1011|Budapest\r\n8000|Szekesfehervar\r\n");
    }

    // A company database name of this test; dropped at the end.
    QString CegAdatbazisNev()
    {
        // The process id and a random number below 2^30 keep test processes running side by side
        // from choosing the same name.
        const QString n = QStringLiteral("zt_ceg_%1_%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QRandomGenerator::system()->bounded(1u << 30));
        Torlendo(n);
        return n;
    }
    void Torlendo(const QString& adatbazis) { m_cegAdatbazisok << adatbazis; }

    // A company database of this test with every table of the company schema; its name.
    QString CegAdatbazisTablakkal()
    {
        const QString n = CegAdatbazisNev();
        QSqlDatabase pg = Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
        // template0 keeps local additions to template1 out of the new database.
        EXPECT_TRUE(QSqlQuery(pg).exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0").arg(n)));
        {
            // The inner block ends the life of ceg before removeDatabase, which Qt requires: no
            // handle may still refer to a connection being removed.
            QSqlDatabase ceg = Kapcsolat(QStringLiteral("teszt_cegtablak"), n);
            EXPECT_TRUE(CegesTablakLetrehozasa(ceg));
            ceg.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("teszt_cegtablak"));
        return n;
    }

    QSqlDatabase db;

private:
    MainAllapot m_mentett;
    TesztAdatbazis m_adb{QStringLiteral("zt_rendszer")};
    QTemporaryDir m_mappa;
    QStringList m_cegAdatbazisok;
};

} // namespace teszt
