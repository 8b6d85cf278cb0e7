/*
 * Tests the id list parser, the reset and the condition builder of the product filter. The first
 * two are called directly, while the builder's SQL is also executed on a test database that the
 * fixture fills with a small set of products. A table of cases switches on one filter each, runs
 * the query and compares the product names it returns. The last test compares the readable lines
 * and their order without running the SQL. The filter state lives in the fixture's members, so
 * Torles has to run before each case.
 */
#include "masterdata/termekszures.h"

#include <functional>
#include <map>

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"

namespace {

// Holds 22 products: seven with distinguishing fields and fifteen plain ones. The expected results
// of the cases depend on this data, so a changed or added product can alter several of them.
class TermekSzures : public ::testing::Test {
public: // the case table's setters reach the fixture
    // The order matters: the group and the VAT rates must be known before the products that refer
    // to them, the products before the photo row that needs an id, and the group before the
    // check-lists are loaded from the tables.
    void SetUp() override
    {
        csoport = k.Sql(QStringLiteral(
                            "insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Gyümölcs', 'T') returning ID"))
                      .toInt();
        // Two different rates are needed, because Meggy is given afa2 and the other products afa1;
        // with a single rate the VAT case could not tell them apart.
        afa1 = k.Sql(QStringLiteral("select min(ID) from AFAKULCS")).toInt();
        afa2 = k.Sql(QStringLiteral("select max(ID) from AFAKULCS")).toInt();
        ASSERT_NE(afa1, afa2);
        // Name and code differ from the next product's only in case, which makes the two a
        // duplicate pair for both special lists.
        Uj(QStringLiteral("Alma"), {{"termekkod", QStringLiteral("A1")}, {"nettoar", 100}, {"bruttoar", 127}});
        Uj(QStringLiteral("alma"), {{"termekkod", QStringLiteral("a1")}, {"nettoar", 200}, {"bruttoar", 254}});
        // The prices sit on either side of the tested limit of 300: the net price of 300 is just
        // inside it, the gross price of 381 outside. This is also the one product with a second
        // price other than 0.
        Uj(QStringLiteral("Körte"),
           {{"termekkod", QStringLiteral("K1")}, {"nettoar", 300}, {"bruttoar", 381}, {"nettoar2", 280}});
        // This product and the next share an empty code, so they would show up as duplicates if
        // empty codes were counted.
        Uj(QStringLiteral("Szilva"), {{"termekkod", QStringLiteral("")}});
        Uj(QStringLiteral("Barack"), {{"termekkod", QStringLiteral("")}});
        // The only hidden product and the only one without discount, so both status cases and both
        // discount cases turn on it.
        Uj(QStringLiteral("Dinnye"), {{"nincskedvezmeny", QStringLiteral("T")}, {"torolt", QStringLiteral("T")}});
        Uj(QStringLiteral("Meggy"), {{"csoport1", csoport},
                                     {"mee", QStringLiteral("kg")},
                                     {"vtsz", QStringLiteral("0808")},
                                     {"megjegyzes", QStringLiteral("Savanyú fajta")},
                                     {"megjegyzesszla", QStringLiteral("Hűtve tárolandó")},
                                     {"afakod", afa2}});
        // The number is padded to two digits, giving "Termék 01" to "Termék 15". These rows have
        // no code column set and keep the default unit, prices and rate.
        for (int i = 1; i <= 15; ++i)
            Uj(QStringLiteral("Termék %1").arg(i, 2, 10, QLatin1Char('0')), {});
        // The picture itself is null, since the photo filter asks only whether a row exists for
        // the product.
        k.Sql(QStringLiteral("insert into FENYKEPEK (TERMEKID, KEP1) values (?, null)"),
              {ids[QStringLiteral("Körte")]});

        ASSERT_TRUE(CsoportListaFeltoltes(k.ceg, QStringLiteral("CSOPORTOK"),
                                          QStringLiteral("tipus='T' and torolt is null"), QString(), true, csoportok,
                                          QStringLiteral("MEGNEVEZES"), QStringLiteral("ID")));
        ASSERT_TRUE(CsoportListaFeltoltes(k.ceg, QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"),
                                          QStringLiteral("kulcs desc, hosszunev"), false, afak,
                                          QStringLiteral("HOSSZUNEV"), QStringLiteral("ID")));
        kornyezet.ArNevek = {QStringLiteral("Lista ár"), QStringLiteral("Nagyker"), QStringLiteral("Akció")};
    }

    // Inserts a product from defaults overlaid with the given columns and remembers its id under
    // the name. The map key is case-sensitive, so "Alma" and "alma" keep separate ids, but a
    // repeated name would overwrite the earlier id.
    void Uj(const QString& nev, const std::map<QString, QVariant>& mezok)
    {
        std::map<QString, QVariant> m{{"megnevezes", nev}, {"mee", QStringLiteral("db")},
                                      {"nettoar", 0},      {"nettoar2", 0},
                                      {"nettoar3", 0},     {"bruttoar", 0},
                                      {"bruttoar2", 0},    {"bruttoar3", 0},
                                      {"afakod", afa1}};
        // Replaces a default or adds a further column: for Meggy "mee" changes from "db" to "kg",
        // while "vtsz" is new.
        for (const auto& [o, v] : mezok)
            m[o] = v;
        QStringList oszlopok, jelek;
        QVariantList ertekek;
        // Names, placeholders and values are collected in one pass over the map, so the nth value
        // belongs to the nth column.
        for (const auto& [o, v] : m) {
            oszlopok << o;
            jelek << QStringLiteral("?");
            ertekek << v;
        }
        ids[nev] = k.Sql(QStringLiteral("insert into TERMEK (%1) values (%2) returning ID")
                             .arg(oszlopok.join(u','), jelek.join(u',')),
                         ertekek)
                       .toInt();
    }

    // Runs the current filter state on the database and returns the matching names in id order.
    // The lists are local, so no condition carries over from an earlier call.
    QStringList Nevek()
    {
        QStringList feltetelek, leiras;
        TermekSzuresFeltetelek(a, csoportok, afak, elore, kornyezet, feltetelek, leiras);
        QSqlQuery q(k.ceg);
        // The predicate t.id>0 gives the fragments something to follow, as they begin with AND;
        // with no filter active the query is still valid.
        const QString sql = QStringLiteral("select t.megnevezes from termek t where t.id>0 \n") + feltetelek.join(u'\n')
                            + QStringLiteral("\norder by t.id");
        // A failed statement is recorded together with its SQL and leaves the result empty, so a
        // case that expects no rows cannot pass on broken SQL.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList ki;
        while (q.next())
            ki << q.value(0).toString();
        return ki;
    }

    // TermekSzuresTorlese resets only the line criteria, so the ticks of both check-lists, the
    // special lists and the gross switch are cleared here. The price names and the stored products
    // stay.
    void Torles()
    {
        TermekSzuresTorlese(a);
        for (auto* t : {&csoportok, &afak})
            for (TSzuresCsopRecord& r : *t)
                r.Kijelolt = false;
        elore = TTermekElore{};
        kornyezet.Brutto = false;
    }

    teszt::TorzsKornyezet k;
    TTermekSzuroAdatok a;
    TSzuresCsopArray csoportok, afak;
    TTermekElore elore;
    TTermekSzuresKornyezet kornyezet;
    std::map<QString, int> ids;
    int csoport = 0, afa1 = 0, afa2 = 0;
};

TEST(TermekIdListaAzonositok, CsakEgeszSzamok)
{
    // The cases cover a list cut at the first bar, blanks and a leading zero (" 4 , 05 ," gives
    // "4,5"), a number too large for int, a fraction, and "-0", which comes back as "0".
    const struct {
        const char* be;
        const char* ki;
    } esetek[] = {
        {"1,x;drop,3|Címke", "1,3"},       {" 4 , 05 ,|Tétel", "4,5"}, {"1|2,3", "1"},        {"|Címke", ""}, {"", ""},
        {"1);drop table termek;--|x", ""}, {"99999999999,7", "7"},     {"2.5,-0,8|x", "0,8"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(TermekIdListaAzonositok(QString::fromUtf8(e.be)), QString::fromUtf8(e.ki)) << e.be;
}

TEST(TermekSzuresTorlese, AlapallapotKitoltveMarad)
{
    TTermekSzuroAdatok a;
    // The fields are set to values other than their defaults, so that a field left out of the
    // reset would be noticed.
    a.Megnevezes = QStringLiteral("x");
    a.Earig3 = QStringLiteral("5");
    a.MegnevezesSzurmod = 2;
    a.MegjegyzesSzurmod = 0;
    a.Fenykep = 0;
    a.Statusz = 1;
    a.NincsKedvezmeny = 0;
    a.Kitoltve = true;
    TermekSzuresTorlese(a);
    EXPECT_TRUE(a.Megnevezes.isEmpty());
    EXPECT_TRUE(a.Earig3.isEmpty());
    EXPECT_EQ(a.MegnevezesSzurmod, 0);
    EXPECT_EQ(a.MegjegyzesSzurmod, 1);
    EXPECT_EQ(a.MegjegyzesszlaSzurmod, 1);
    EXPECT_EQ(a.Fenykep, TermekValasztasMind);
    EXPECT_EQ(a.Statusz, TermekValasztasMind);
    EXPECT_EQ(a.NincsKedvezmeny, TermekValasztasMind);
    EXPECT_TRUE(a.Kitoltve);

    // A cleared state must add no condition and no line, even with Kitoltve still true.
    QStringList f, l;
    EXPECT_FALSE(TermekSzuresFeltetelek(a, {}, {}, {}, {}, f, l));
    EXPECT_TRUE(f.isEmpty());
    EXPECT_TRUE(l.isEmpty());
}

TEST_F(TermekSzures, FeltetelekASzerveren)
{
    Torles();
    const QStringList mind = Nevek();
    // The negative cases are derived from this full list, so a wrong count stops the test before
    // they can mislead.
    ASSERT_EQ(mind.size(), 22);
    // Builds the expectation for filters that exclude a few products: the full list without the
    // given names, still in id order. The comparison is case-sensitive.
    auto mindBol = [&](std::initializer_list<const char*> ki) {
        QStringList l = mind;
        for (const char* n : ki)
            l.removeAll(QString::fromUtf8(n));
        return l;
    };
    struct Eset {
        const char* nev;
        // The setter receives the fixture as an argument, so the table can be built first and each
        // change applied only after its own reset.
        std::function<void(TermekSzures&)> beallit;
        QStringList vart; // {"-"}: no row
    };
    // A bound that is not a number is expected to filter nothing, hence the full list for "x" as
    // the serial number. In the group list the first entry is expected to be the fixture's group
    // and the last one "(Üres)", which selects products without a group.
    const Eset esetek[] = {
        {"azonosítólista szeméttel",
         [](TermekSzures& f) {
             // The ids are taken from the inserted rows. The junk piece between them must vanish
             // and leave the two real ids working.
             f.elore.TermekIdLista = QString::number(f.ids[QStringLiteral("Alma")]) + QStringLiteral(",x;drop,")
                                     + QString::number(f.ids[QStringLiteral("Körte")]) + QStringLiteral("|Címke");
         },
         {QStringLiteral("Alma"), QStringLiteral("Körte")}},
        {"azonosítólista érvényes szám nélkül",
         [](TermekSzures& f) { f.elore.TermekIdLista = QStringLiteral("x;drop|Címke"); },
         {QStringLiteral("-")}},
        {"többször szereplő megnevezés, kisbetű-nagybetű mindegy",
         [](TermekSzures& f) { f.elore.DuplaMegnevezes = true; },
         {QStringLiteral("Alma"), QStringLiteral("alma")}},
        {"többször szereplő termékkód, üres kód nem számít",
         [](TermekSzures& f) { f.elore.DuplaTermekkod = true; },
         {QStringLiteral("Alma"), QStringLiteral("alma")}},
        {"megnevezés kezdődik",
         [](TermekSzures& f) { f.a.Megnevezes = QStringLiteral("ALM"); },
         {QStringLiteral("Alma"), QStringLiteral("alma")}},
        {"termékkód pontosan",
         [](TermekSzures& f) {
             // Mode 1 asks for the whole code, and the lower-case "k1" must still find "K1".
             f.a.Termekkod = QStringLiteral("k1");
             f.a.TermekkodSzurmod = 1;
         },
         {QStringLiteral("Körte")}},
        {"mennyiségi egység", [](TermekSzures& f) { f.a.Mee = QStringLiteral("KG"); }, {QStringLiteral("Meggy")}},
        {"vtsz", [](TermekSzures& f) { f.a.Vtsz = QStringLiteral("08"); }, {QStringLiteral("Meggy")}},
        {"megjegyzés tartalmazza",
         [](TermekSzures& f) { f.a.Megjegyzes = QStringLiteral("fajta"); },
         {QStringLiteral("Meggy")}},
        {"számla megjegyzés kezdődik",
         [](TermekSzures& f) {
             // Mode 0 means "begins with" and has to be set, because the note fields start in mode
             // 1, "contains".
             f.a.Megjegyzesszla = QStringLiteral("hűtve");
             f.a.MegjegyzesszlaSzurmod = 0;
         },
         {QStringLiteral("Meggy")}},
        {"nettó ár",
         [](TermekSzures& f) {
             // Net prices of 200 and 300 match, which shows that the upper bound is inclusive, and
             // "300,00 Ft" shows that decimals and the currency sign are accepted as typed.
             f.a.Eartol = QStringLiteral("150");
             f.a.Earig = QStringLiteral("300,00 Ft");
         },
         {QStringLiteral("alma"), QStringLiteral("Körte")}},
        {"bruttó ár",
         [](TermekSzures& f) {
             // The same range on gross prices keeps only 254; 127 lies below it and 381 above.
             f.kornyezet.Brutto = true;
             f.a.Eartol = QStringLiteral("150");
             f.a.Earig = QStringLiteral("300");
         },
         {QStringLiteral("alma")}},
        {"második ár", [](TermekSzures& f) { f.a.Eartol2 = QStringLiteral("1"); }, {QStringLiteral("Körte")}},
        {"sorszám nem szám határral", [](TermekSzures& f) { f.a.Kodtol = QStringLiteral("x"); }, mind},
        {"kedvezmény kikapcsolva", [](TermekSzures& f) { f.a.NincsKedvezmeny = 0; }, {QStringLiteral("Dinnye")}},
        {"kedvezmény engedélyezve", [](TermekSzures& f) { f.a.NincsKedvezmeny = 1; }, mindBol({"Dinnye"})},
        {"fényképes", [](TermekSzures& f) { f.a.Fenykep = 0; }, {QStringLiteral("Körte")}},
        {"fénykép nélküli", [](TermekSzures& f) { f.a.Fenykep = 1; }, mindBol({"Körte"})},
        {"csoport", [](TermekSzures& f) { f.csoportok.first().Kijelolt = true; }, {QStringLiteral("Meggy")}},
        {"(Üres) csoport", [](TermekSzures& f) { f.csoportok.last().Kijelolt = true; }, mindBol({"Meggy"})},
        {"áfakulcs",
         [](TermekSzures& f) {
             // Ticks the entry by its stored id text, so the case does not depend on where the
             // rate stands in the list.
             for (TSzuresCsopRecord& r : f.afak)
                 r.Kijelolt = r.Ertek == QString::number(f.afa2);
         },
         {QStringLiteral("Meggy")}},
        {"csak aktív", [](TermekSzures& f) { f.a.Statusz = 0; }, mindBol({"Dinnye"})},
        {"csak rejtett", [](TermekSzures& f) { f.a.Statusz = 1; }, {QStringLiteral("Dinnye")}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        Torles();
        e.beallit(*this);
        // The "-" marker stands for an expected empty result and is turned into an empty list
        // before the comparison.
        QStringList vart = e.vart;
        if (vart == QStringList{QStringLiteral("-")})
            vart.clear();
        EXPECT_EQ(Nevek(), vart);
    }
}

TEST_F(TermekSzures, LeirasSorrendje)
{
    Torles();
    // The ids need not exist, as this test only inspects the generated texts and never runs the
    // query.
    elore.TermekIdLista = QStringLiteral("3,4|Partner Kft.");
    elore.DuplaTermekkod = true;
    kornyezet.Brutto = true;
    a.Kodig = QStringLiteral("10");
    a.Megnevezes = QStringLiteral("alma");
    a.Megjegyzes = QStringLiteral("jó");
    a.Megjegyzesszla = QStringLiteral("szla");
    a.Eartol = QStringLiteral("150");
    a.Earig = QStringLiteral("300");
    // Only the upper bound of the third price is given, so its line reads "kisebb egyenlő, mint
    // 50"; the second price stays empty and must produce no line.
    a.Earig3 = QStringLiteral("50");
    a.NincsKedvezmeny = 1;
    a.Fenykep = 0;
    csoportok.last().Kijelolt = true;
    a.Statusz = 0;

    QStringList feltetelek, leiras;
    ASSERT_TRUE(TermekSzuresFeltetelek(a, csoportok, afak, elore, kornyezet, feltetelek, leiras));
    // Closes the description: the last line was appended with a comma and is expected below with a
    // full stop.
    SzuresLeirasLezarasa(leiras);
    // The whole list is compared, so order counts too: special lists first, the invoice note
    // before the plain note, and the status at the end.
    EXPECT_EQ(leiras, (QStringList{
                          QStringLiteral("Partner Kft. törzsben szereplő termékei,"),
                          QStringLiteral("többször szereplő termékkódok,"),
                          QStringLiteral("sorszám kisebb egyenlő, mint 10,"),
                          QStringLiteral("a megnevezés \"alma\" részlettel kezdődik,"),
                          QStringLiteral("a számla megjegyzés \"szla\" részletet tartalmazza,"),
                          QStringLiteral("a megjegyzés \"jó\" részletet tartalmazza,"),
                          QStringLiteral("a bruttó egységár (Lista ár) 150 - 300,"),
                          QStringLiteral("a bruttó egységár (Akció) kisebb egyenlő, mint 50,"),
                          QStringLiteral("kedvezmény engedélyezve,"),
                          QStringLiteral("fényképes termékek,"),
                          QStringLiteral("a csoport besorolás \"(Üres)\","),
                          QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése."),
                      }));
    EXPECT_EQ(feltetelek.first(), QStringLiteral(" AND t.id in (3,4) "));
    EXPECT_TRUE(feltetelek.contains(QStringLiteral(" AND t.bruttoar>=150")));
    EXPECT_TRUE(feltetelek.contains(QStringLiteral(" AND t.bruttoar3<=50")));

    // Net prices and a missing price name.
    kornyezet.Brutto = false;
    // Without names the description must fall back to the numbered label, "1. egységár" for the
    // first price.
    kornyezet.ArNevek.clear();
    // The builder appends to what it is given, so both lists are emptied before the second call.
    feltetelek.clear();
    leiras.clear();
    TermekSzuresFeltetelek(a, csoportok, afak, elore, kornyezet, feltetelek, leiras);
    EXPECT_TRUE(leiras.contains(QStringLiteral("a nettó egységár (1. egységár) 150 - 300,")));
    EXPECT_TRUE(feltetelek.contains(QStringLiteral(" AND t.nettoar3<=50")));
}

} // namespace
