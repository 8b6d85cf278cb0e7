/*
 * Runs the editor and filter lists against a database reached through the fixture's k and compares
 * them with rows inserted by each test. The csoportok table is emptied before every test, so group
 * lists can be compared whole. The fizmod and afakulcs tables are not emptied here, so their
 * checks look for particular rows, the order or the last entry.
 */
#include "masterdata/torzslistak.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"

namespace {

// Keeps the list order, so one comparison of the result checks both content and sorting.
QStringList Nevek(const QList<TValasztoElem>& l)
{
    QStringList n;
    for (const TValasztoElem& e : l)
        n << e.Megnevezes;
    return n;
}

class TorzsListak : public ::testing::Test {
protected:
    void SetUp() override { k.Sql(QStringLiteral("delete from csoportok")); }
    // Returns the new row's id. A false flag is stored as null, which is what the "torolt is null"
    // filters look for.
    int Csoport(const char* nev, const char* tipus, bool alap = false, bool torolt = false)
    {
        return k
            .Sql(QStringLiteral("insert into csoportok (megnevezes, tipus, alapertelmezett, torolt) "
                                "values (?, ?, ?, ?) returning id"),
                 {QString::fromUtf8(nev), QString::fromLatin1(tipus), alap ? QVariant(QStringLiteral("T")) : QVariant(),
                  torolt ? QVariant(QStringLiteral("T")) : QVariant()})
            .toInt();
    }

    teszt::TorzsKornyezet k;
};

// The rows in use by name; a deleted one only for the row being changed or copied that holds it.
TEST_F(TorzsListak, GroupsAndPaymentMethodsKeepTheRowsOwnDeletedEntry)
{
    // Inserted before Alma, so a list in insertion order would fail the comparison by name.
    const int zold = Csoport("Zöld", "P", true);
    Csoport("Alma", "P");
    const int regi = Csoport("Régi", "P", false, true);
    Csoport("Termékek", "T");
    const int fizmod = k.Sql(QStringLiteral("insert into fizmod (megnevezes, torolt) values ('Megszűnt', 'T') "
                                            "returning id"))
                           .toInt();
    const int partner = k.Partner(QStringLiteral("Régi Kft."));
    // Ties the partner to both deleted rows; without this link neither would appear in the changed
    // and copied cases.
    k.Sql(QStringLiteral("update ugyfel set csoport1 = ?, fizmodkod = ? where id = ?"), {regi, fizmod, partner});
    QSqlDatabase db = k.ceg;

    struct Eset {
        const char* nev;
        int masolando;
        int modositando;
        QStringList csoportok;
        bool megszunt;
    };
    // The same partner is passed once as changed and once as copied, and both must give the same
    // lists.
    const Eset esetek[] = {
        {"new", 0, 0, {QStringLiteral("Alma"), QStringLiteral("Zöld")}, false},
        {"changed", 0, partner, {QStringLiteral("Alma"), QStringLiteral("Régi"), QStringLiteral("Zöld")}, true},
        {"copied", partner, 0, {QStringLiteral("Alma"), QStringLiteral("Régi"), QStringLiteral("Zöld")}, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const QList<TValasztoElem> csoportok = PartnerCsoportValasztek(db, e.masolando, e.modositando);
        EXPECT_EQ(Nevek(csoportok), e.csoportok);
        // Zöld alone was stored with 'T', so every other group, having null there, must read as
        // not default.
        for (const TValasztoElem& c : csoportok)
            EXPECT_EQ(c.Alapertelmezett, c.Id == zold) << c.Megnevezes.toStdString();
        EXPECT_EQ(Nevek(FizmodValasztek(db, e.masolando, e.modositando)).contains(QStringLiteral("Megszűnt")),
                  e.megszunt);
    }
    // The P groups must not show up here, although they are in the same table.
    EXPECT_EQ(Nevek(TermekCsoportValasztek(db, 0, 0)), QStringList{QStringLiteral("Termékek")});
}

TEST_F(TorzsListak, VatRatesByRateDescendingWithTheirExactRate)
{
    // The rate has a fraction, so reading it as a whole number would fail the check against 12.5
    // below.
    k.Sql(QStringLiteral(
        "insert into afakulcs (rovidnev, hosszunev, kulcs, torolt) values ('X', 'Régi kulcs', 12.5, 'T')"));
    const int regi = k.Sql(QStringLiteral("select id from afakulcs where rovidnev = 'X'")).toInt();
    const int termek = k.Termek(QStringLiteral("Régi termék"), QStringLiteral("100"), regi);
    QSqlDatabase db = k.ceg;
    // With 0 the deleted rate must be missing; with the product that holds it, it must be listed.
    for (const int modositando : {0, termek}) {
        SCOPED_TRACE(modositando);
        const QList<TValasztoElem> l = AfakulcsValasztek(db, 0, modositando);
        // An empty list would pass the order check below without comparing anything.
        ASSERT_FALSE(l.isEmpty());
        // Neighbours may be equal, since several rates can share a percentage: 27, 27, 5 passes,
        // 5, 27 fails.
        for (qsizetype i = 1; i < l.size(); ++i)
            EXPECT_FALSE(l.at(i - 1).Kulcs < l.at(i).Kulcs) << l.at(i).Megnevezes.toStdString();
        const auto it = std::find_if(l.begin(), l.end(), [regi](const TValasztoElem& e) { return e.Id == regi; });
        EXPECT_EQ(it != l.end(), modositando != 0);
        if (it != l.end()) {
            EXPECT_EQ(it->Megnevezes, QStringLiteral("Régi kulcs"));
            EXPECT_EQ(it->Kulcs, Decimal::FromString(QStringLiteral("12.5")));
        }
    }
}

TEST_F(TorzsListak, FilterListsHoldTheLiveRowsAndTheEmptyEntry)
{
    Csoport("Élő", "P");
    Csoport("Törölt", "P", false, true);
    Csoport("Cikkek", "T");
    k.Sql(QStringLiteral("insert into fizmod (megnevezes) values ('Próba mód')"));
    k.Sql(QStringLiteral("insert into fizmod (megnevezes, torolt) values ('Törölt mód', 'T')"));
    QSqlDatabase db = k.ceg;
    const auto feliratok = [](const TSzuresCsopArray& t) {
        QStringList l;
        for (const TSzuresCsopRecord& r : t)
            l << r.Felirat;
        return l;
    };
    // One array serves all four calls, so the exact comparisons also require each call to replace
    // the earlier content: Élő must be gone once the product groups are loaded.
    TSzuresCsopArray t;
    ASSERT_TRUE(PartnerCsoportSzuroLista(db, t));
    EXPECT_EQ(feliratok(t), (QStringList{QStringLiteral("Élő"), QStringLiteral("(Üres)")}));
    ASSERT_TRUE(TermekCsoportSzuroLista(db, t));
    EXPECT_EQ(feliratok(t), (QStringList{QStringLiteral("Cikkek"), QStringLiteral("(Üres)")}));
    ASSERT_TRUE(FizmodSzuroLista(db, t));
    // Other payment methods may be present, so just the closing entry and the two inserted names
    // are checked.
    EXPECT_EQ(feliratok(t).last(), QStringLiteral("(Üres)"));
    EXPECT_TRUE(feliratok(t).contains(QStringLiteral("Próba mód")));
    EXPECT_FALSE(feliratok(t).contains(QStringLiteral("Törölt mód")));
    ASSERT_TRUE(AfakulcsSzuroLista(db, t));
    EXPECT_FALSE(feliratok(t).contains(QStringLiteral("(Üres)")));
    // Needed because the absence check above would also pass on an empty list.
    EXPECT_FALSE(t.isEmpty());
}

} // namespace
