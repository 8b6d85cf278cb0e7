/*
 * Tests report data sources: one filled row by row in memory, one over an SQL query and one over a
 * query model. The SQL tests share a fixture that fills table TETEL with four rows, and a helper
 * that lays out a small list over a given source, so query and model must print the same text. The
 * amounts are chosen so that a sum carried in floating point would lose its last decimals.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <gtest/gtest.h>

#include "core/report/riportteszt.h"
#include "tests/common/testdb.h"

using namespace riportteszt;

namespace {

TEST(RiportAdat, TableSourceFindsFieldsInAnyCase)
{
    // Two columns differ only in case. The look-up for NEV must give the first, "Ének", not the
    // third column, which is null because the row has two values for three columns.
    TablaAdatforras t({QStringLiteral("Nev"), QStringLiteral("OSSZEG"), QStringLiteral("nev")});
    t.SorHozzaadas({U("Ének"), 12});
    t.SorHozzaadas({U("Íj")});
    EXPECT_EQ(t.SorokSzama(), 2);
    EXPECT_EQ(t.Ertek(0, QStringLiteral("NEV")).toString(), U("Ének"));
    EXPECT_EQ(t.Ertek(0, QStringLiteral("osszeg")).toInt(), 12);
    // A short row is filled with nulls; unknown fields and rows give nothing.
    EXPECT_TRUE(t.Ertek(1, QStringLiteral("osszeg")).isNull());
    EXPECT_FALSE(t.Ertek(0, QStringLiteral("nincs")).isValid());
    EXPECT_FALSE(t.Ertek(2, QStringLiteral("nev")).isValid());
    EXPECT_FALSE(t.Ertek(-1, QStringLiteral("nev")).isValid());
}

class RiportSqlAdat : public ::testing::Test {
protected:
    void SetUp() override
    {
        BetutipusHelyettesitesek();
        m_db = m_tdb.kapcsolat();
        ASSERT_TRUE(m_db.isOpen());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table TETEL (ID integer, MEGNEVEZES varchar(100), "
                                          "NETTO numeric(19,4), KELT timestamp)")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.prepare(QStringLiteral("insert into TETEL values (?, ?, ?, ?)")));
        // The amounts add up to 1000000000001234.4999: the first two make 1000000000000000, the
        // third takes off 0.0001 and the last adds 1234.5. That needs 20 digits, more than the 15
        // to 17 of a double.
        const struct {
            int id;
            const char* nev;
            const char* netto;
        } sorok[] = {
            {1, "Őszibarack", "999999999999999.9999"},
            {2, "Ürömi bor", "0.0001"},
            {3, "Szilva", "-0.0001"},
            {4, "Körte", "1234.5"},
        };
        for (const auto& s : sorok) {
            q.bindValue(0, s.id);
            q.bindValue(1, U(s.nev));
            // The amount is bound as text so that it is not rounded to a double on its way to the
            // database.
            q.bindValue(2, QString::fromLatin1(s.netto));
            q.bindValue(3, QDateTime(QDate(2024, 3, s.id), QTime(10, 0)));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }

    // A list over the source with the sum of the net amounts at four decimals.
    static QString Osszeg(std::shared_ptr<const RiportAdatforras> adat)
    {
        Riport r;
        r.Adat = std::move(adat);
        Sav& d = r.SavHozzaadas(SavTipus::Reszletek, 5);
        d.Mezo(QRectF(0, 0, 60, 4), QStringLiteral("MEGNEVEZES"));
        d.Mezo(QRectF(60, 0, 40, 4), QStringLiteral("kelt"));
        r.SavHozzaadas(SavTipus::Osszesito, 5).Osszeg(QRectF(0, 0, 100, 4), QStringLiteral("Netto"), SzamFormazo(4));
        QStringList t;
        const OldalModell m = RiportElrendezes(r, TesztIdo());
        for (const OldalElem& e : m.Oldalak[0].Elemek)
            t << e.Sorok.join(u' ');
        return t.join(u'|');
    }

    teszt::TesztAdatbazis m_tdb;
    QSqlDatabase m_db;
};

const char* const kVart = "Őszibarack|2024.03.01. 10:00|Ürömi bor|2024.03.02. 10:00|Szilva|2024.03.03. 10:00|"
                          "Körte|2024.03.04. 10:00|1 000 000 000 001 234,4999";

TEST_F(RiportSqlAdat, QueryRowsPrintWithExactSums)
{
    QSqlQuery q(m_db);
    // Must be set before exec: the policy does not reach a result that is already active.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A forward-only result cannot step back, so the source has to get the row count and the
    // values in one pass.
    q.setForwardOnly(true);
    ASSERT_TRUE(q.exec(QStringLiteral("select * from TETEL order by ID"))) << q.lastError().text().toStdString();
    auto adat = std::make_shared<SqlQueryAdatforras>(q);
    EXPECT_EQ(adat->SorokSzama(), 4);
    EXPECT_EQ(adat->Ertek(0, QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(Osszeg(adat).toStdString(), kVart);
}

TEST_F(RiportSqlAdat, AQuerySteppedAlreadyIsReadFromItsStart)
{
    QSqlQuery q(m_db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(QStringLiteral("select * from TETEL order by ID")));
    // Leaves the query on its second record; a source that read on from there would lose rows 1
    // and 2 from the text and the sum.
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Osszeg(std::make_shared<SqlQueryAdatforras>(q)).toStdString(), kVart);
}

TEST_F(RiportSqlAdat, ModelRowsPrintWithExactSums)
{
    QSqlQuery q(m_db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(QStringLiteral("select * from TETEL order by ID")));
    QSqlQueryModel model;
    model.setQuery(std::move(q));
    ASSERT_FALSE(model.lastError().isValid()) << model.lastError().text().toStdString();
    auto adat = std::make_shared<SqlModelAdatforras>(model);
    EXPECT_EQ(adat->SorokSzama(), 4);
    EXPECT_FALSE(adat->Ertek(4, QStringLiteral("id")).isValid());
    EXPECT_FALSE(adat->Ertek(0, QStringLiteral("nincs")).isValid());
    EXPECT_EQ(Osszeg(adat).toStdString(), kVart);
}

} // namespace
