#pragma once
// A small company for the settlement tests: forint and euro, a bank and a cash payment method
// (ids 1 and 2), one supplier (id 7, "Szállító Kft."), and invoices of both kinds.
#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/testdb.h"

namespace kiegyenlitesteszt {

inline void Vegrehajt(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
}

class Ceg : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Vegrehajt(db, QStringLiteral("insert into devizanem (megnevezes) values ('Ft'), ('EUR')"));
        Vegrehajt(db, QStringLiteral("insert into fizmod (id, megnevezes, kp) values (1, 'Átutalás', 'F'), "
                                     "(2, 'Készpénz', 'T')"));
        Vegrehajt(db, QStringLiteral("insert into ugyfel (id, szlanev) values (7, 'Szállító Kft.')"));
    }

    // An invoice of the kind ("K" outgoing to "Vevő Bt.", "B" incoming from the supplier) with
    // its gross and payable amounts, paid in cash when kp; numbers "A2024/00001", "SZ-1" ...
    int Szamla(const QString& tipus, const char* brutto, const char* fizetendo, const QString& deviza = "Ft",
               bool kp = false, const QDate& kelt = QDate(2024, 6, 3))
    {
        ++m_sorszam;
        const int fizmod = kp ? 2 : 1;
        const QVariant b = Decimal::FromString(QString::fromLatin1(brutto)).ToVariant();
        const QVariant f = Decimal::FromString(QString::fromLatin1(fizetendo)).ToVariant();
        if (tipus == u"K")
            return BeszurasAzonositoval(
                db,
                QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                               "ugyfelid, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, "
                               "esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, fizetendo, brutto) "
                               "values (?, 2024, ?, 'Kiállító', '', 5, 'Vevő Bt.', '', ?, '', ?, ?, ?, '2222', 1, 0, "
                               "?, ?, ?)"),
                {QStringLiteral("A2024/%1").arg(m_sorszam, 5, 10, QLatin1Char('0')), m_sorszam, fizmod, kelt, kelt,
                 kelt, deviza, f, b});
        return BeszurasAzonositoval(
            db,
            QStringLiteral("insert into bejovozododo (zododoszam, ugyfelid, fizmodkod, kelt, teljesites, esedekesseg, "
                           "tizedesbeallitasok, devizanem, fizetendo, brutto) "
                           "values (?, 7, ?, ?, ?, ?, '2222', ?, ?, ?)"),
            {QStringLiteral("SZ-%1").arg(m_sorszam), fizmod, kelt, kelt, kelt, deviza, f, b});
    }

    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;

private:
    int m_sorszam = 0;
};

} // namespace kiegyenlitesteszt
