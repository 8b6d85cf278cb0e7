#pragma once
// Test ground of the partner and product windows: a system database behind the system
// connection (rights), a company database with the full schema and its seed rows behind the
// company connection, and the login state of the administrator in that company. Rows are
// added with the small helpers below.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/testdb.h"

namespace teszt {

class TorzsKornyezet {
public:
    TorzsKornyezet()
    {
        rendszer.SzerverBeallitasa();
        CegId = rendszer.Ceg(QStringLiteral("Teszt Kft."), m_ceg.nev());
        ceg = Kapcsolat(MainConnectionNev, m_ceg.nev());
        EXPECT_TRUE(CegesTablakLetrehozasa(ceg));
        EXPECT_TRUE(AfakulcsokFeltoltese(ceg));
        EXPECT_TRUE(FizetesiModokFeltoltese(ceg));
        EXPECT_TRUE(FoDevizaFeltoltese(ceg));
        MainAllapot& m = Main();
        m.AktualisCegId = CegId;
        m.AktualisFelhasznaloId = 1;
        m.FelhasznaloLoginNev = QStringLiteral("RENDSZERGAZDA");
        m.FoDevizaNev = QStringLiteral("Ft");
        m.FoDevizaTizedesEar = 2;
        m.EnterNavigacio = false;
    }
    ~TorzsKornyezet() { DataModule1().MainConnection().close(); }
    TorzsKornyezet(const TorzsKornyezet&) = delete;
    TorzsKornyezet& operator=(const TorzsKornyezet&) = delete;

    // Logs in as a new ordinary user barred from the given functions in this company.
    int KorlatozottFelhasznalo(const QStringList& tiltottKodok)
    {
        const int id = rendszer.Felhasznalo(QStringLiteral("KATA"), QString(), QStringLiteral("Kiss Kata"));
        for (const QString& kod : tiltottKodok)
            rendszer.Tilt(CegId, id, kod);
        Main().AktualisFelhasznaloId = id;
        Main().FelhasznaloLoginNev = QStringLiteral("KATA");
        return id;
    }

    void Beallitas(const QString& kulcs, const QString& ertek) { EXPECT_TRUE(SetBeallitas(ceg, kulcs, ertek)); }

    // Runs a statement with bound values on the company database; answers the first column of
    // the first row (the id of an INSERT ... RETURNING ID), or an invalid value.
    QVariant Sql(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q(ceg);
        q.prepare(sql);
        for (const QVariant& v : ertekek)
            q.addBindValue(v);
        if (!q.exec()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }

    int Partner(const QString& nev, const QString& adoszam = {}, const QString& varos = {})
    {
        return Sql(QStringLiteral("insert into UGYFEL (SZLANEV, ADOSZAM, SZLAVAROS) values (?, ?, ?) returning ID"),
                   {nev, adoszam.isNull() ? QVariant() : QVariant(adoszam),
                    varos.isNull() ? QVariant() : QVariant(varos)})
            .toInt();
    }

    // A product at net price 1 with the default VAT rate's id given by the caller (0: the first rate).
    int Termek(const QString& nev, const QString& nettoar = QStringLiteral("0"), int afakod = 0)
    {
        if (afakod == 0)
            afakod = Sql(QStringLiteral("select min(ID) from AFAKULCS")).toInt();
        return Sql(QStringLiteral("insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, "
                                  "BRUTTOAR2, BRUTTOAR3, AFAKOD) values (?, 'db', ?, 0, 0, ?, 0, 0, ?) returning ID"),
                   {nev, nettoar, nettoar, afakod})
            .toInt();
    }

    int CegId = 0;
    RendszerKornyezet rendszer;
    QSqlDatabase ceg;

private:
    TesztAdatbazis m_ceg{QStringLiteral("zt_torzs")};
};

} // namespace teszt
