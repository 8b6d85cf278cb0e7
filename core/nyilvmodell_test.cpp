/*
 * Checks a register list model against a live PostgreSQL temporary table, and the ordering
 * routines on small in-memory lists. The fixture gives its tests one connection and one model; a
 * test builds the table inside an opening, then reads ids or texts back row by row. Expected
 * orders come partly from the server's own ORDER BY and partly from lists written out by hand, so
 * one check does not lean on the other. The model must be opened before it is read, and the table
 * must stay on the same connection, since a temporary table belongs to its session.
 */
#include "core/nyilvmodell.h"

#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/nyilvmegnyitas.h"
#include "core/nyilvrendezes.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/testdb.h"

namespace {

// The helper routines get the name with the leading #, while the SQL texts here write tempproba
// without it; both spellings have to change together.
const QString kTabla = QStringLiteral("#tempproba");

// Rows with NULLs, equal values, exact numbers that a double cannot tell apart, dates and
// integers; ids out of order.
const QString kValogatott = QStringLiteral(
    "create temp table tempproba as select * from (values "
    "(17, 'Péter'::varchar(100), 2::numeric(18,6), 12345678901234.004::numeric(20,6), "
    "  date '2024-01-05', 10, null::char(1)),"
    "(3, 'Alma', null, 12345678901234.005, null, 2, 'T'),"
    "(12, 'Ödön', -1.25, null, date '2023-12-31', null, null),"
    "(9, 'Azonos', 2, 12345678901234.004, date '2024-01-05', 10, 'T'),"
    "(5, 'Azonos', 0.000001, 12345678901234.006, date '2024-01-04', -3, null),"
    "(8, 'Csiga', null, -5, date '1999-12-31', 10, null),"
    "(1, 'Cukor', 10, 9, null, null, 'T'),"
    "(14, 'Bél', 9.999999, 12345678901234.005, date '2024-01-05', 0, null),"
    "(2, 'Álmos', -1.25, 0, date '2030-06-30', 2, null),"
    "(11, 'Dió', 0, null, date '2024-01-05', 100, null),"
    "(20, 'Oszkár', 100, 1e-6, date '2000-01-01', -3, null),"
    "(6, null, 2, 12345678901234.004, date '2024-01-05', 10, null),"
    "(15, 'alma', 1, 1, date '2001-01-01', 1, null),"
    "(4, 'ALMA', 1, 1, date '2001-01-01', 1, null),"
    "(18, 'Alma fa', 1, 1, null, 1, null),"
    "(13, 'Alma-fa', 1, 1, null, 1, null),"
    "(19, 'Gyula', 3, 3, null, 3, null),"
    "(16, 'Gulyás', 3, 3, null, 3, null),"
    "(10, 'Zsolt', 3, 3, null, 3, null),"
    "(21, 'Zoltán', 3, 3, null, 3, null),"
    "(22, 'Ürge', 3, 3, null, 3, null),"
    "(23, 'Uborka', 3, 3, null, 3, null),"
    "(24, 'Éva', 3, 3, null, 3, null),"
    "(25, 'Evelin', 3, 3, null, 3, null),"
    "(26, 'Dzsungel', 3, 3, null, 3, null),"
    "(27, 'Dzéta', 3, 3, null, 3, null),"
    "(28, '', 3, 3, null, 3, null),"
    "(29, '123', 3, 3, null, 3, null)"
    ") v(id, szlanev, kedvezmeny, osszeg, datum, darab, torolt)");

// DATUM and DARAB are in the test table but have no column here, so the tests can show that such
// fields are still read and ordered. CALC is the reverse case: a column with no field in the
// table. The position matters too, as a header check expects OSSZEG at index 3.
QList<TNyilvOszlop> Oszlopok()
{
    using F = TNyilvOszlop::Fajta;
    return {
        {QStringLiteral("ID"), QStringLiteral("Kód"), 6, F::Szam},
        {QStringLiteral("SZLANEV"), QStringLiteral("Név"), 40},
        {QStringLiteral("KEDVEZMENY"), QStringLiteral("Kedvezmény"), 10, F::Szazalek},
        {QStringLiteral("OSSZEG"), QStringLiteral("Összeg"), 20, F::Penz},
        {QStringLiteral("CALC"), QStringLiteral("Számított"), 10, F::Szamitott},
        {QStringLiteral("TOROLT"), QStringLiteral("Törölt"), 0},
    };
}

// A register of the test's own temporary table, opened by the engine's routine.
class NyilvModellTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        m.SetOszlopok(Oszlopok());
        m.PenzNev = QStringLiteral("Ft");
        // The text depends on the row position and not on the id, so row 3 gives "s3" whichever
        // record stands there after a re-order.
        m.SzamitottErtek = [](int sor, const QString&) { return QStringLiteral("s%1").arg(sor); };
    }

    // Runs on the fixture's connection, because a temporary table is visible to the session that
    // made it and to no other. The tests also use it to change the table behind an open model.
    void Sql(const QString& sql)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, sql);
    }

    // Opens the model over the temporary table that the statement builds.
    TNyilvMegnyitasEredmeny Megnyitas(const QString& epito, const QString& mezo = QStringLiteral("SZLANEV"),
                                      bool csokkeno = false)
    {
        ++epitesek;
        return NyilvMegnyitas(
            db, m,
            [&](QStringList& leiras) {
                // A test may open more than once on the same connection, and creating the table
                // again would fail while the earlier one exists.
                TempTablaTorles(db, kTabla);
                Sql(epito);
                leiras << QStringLiteral("a próba,");
                return true;
            },
            [] { return TempTablaForras(kTabla); }, mezo, csokkeno);
    }

    // The ids in the model's current order, which makes the list comparable with SzerverSorrend
    // and with orders written by hand.
    QList<int> Azonositok() const
    {
        QList<int> l;
        for (int r = 0; r < m.rowCount(); ++r)
            l << m.Ertek(r, QStringLiteral("ID")).toInt();
        return l;
    }
    // A NULL becomes an empty string here, so this list cannot tell a NULL from an empty text.
    QStringList Oszlop(const QString& mezo) const
    {
        QStringList l;
        for (int r = 0; r < m.rowCount(); ++r)
            l << m.Ertek(r, mezo).toString();
        return l;
    }
    // The ids as the server orders them.
    QList<int> SzerverSorrend(const QString& mezo, bool csokkeno)
    {
        // The direction applies to the field alone; the closing id stays ascending both ways,
        // which is the tie rule the model is held to. The filter id>0 matches the opening, which
        // does not list id 0. NULLs take PostgreSQL's default place: last ascending, first
        // descending.
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select id from tempproba where id>0 order by %1 %2, id")
                                  .arg(mezo, csokkeno ? QStringLiteral("desc") : QStringLiteral("asc")));
        QList<int> l;
        while (q.next())
            l << q.value(0).toInt();
        return l;
    }

    // Members are destroyed in reverse order of declaration, so the model and the connection
    // handle go before the object that supplied the connection.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    TNyilvModell m;
    int epitesek = 0;
};

// The builder asks the server for its isolation level while it runs, which shows the transaction
// is already open at that point. The table gets six rows, ids 0 to 5, of which five are expected
// in the list.
TEST_F(NyilvModellTeszt, TheOpeningBuildsAndReadsInOneRepeatableReadSnapshot)
{
    QString elkulonites;
    bool forrasEpitesUtan = false;
    const TNyilvMegnyitasEredmeny e = NyilvMegnyitas(
        db, m,
        [&](QStringList& leiras) {
            QSqlQuery q = PontosLekerdezes(db);
            LekerdezesFuttatas(q, QStringLiteral("show transaction_isolation"));
            elkulonites = q.next() ? q.value(0).toString() : QString();
            Sql(QStringLiteral("create temp table tempproba as select g as id, 'Név ' || g as szlanev, null::char(1) "
                               "as torolt from generate_series(0, 5) g"));
            leiras << QStringLiteral("a név,");
            return true;
        },
        [&] {
            // The isolation text is filled in by the builder, so finding it set here proves that
            // the source is asked for after the build.
            forrasEpitesUtan = !elkulonites.isEmpty();
            return TempTablaForras(kTabla);
        },
        QStringLiteral("SZLANEV"), true);
    EXPECT_EQ(elkulonites, QStringLiteral("repeatable read"));
    EXPECT_TRUE(forrasEpitesUtan);
    EXPECT_TRUE(e.Szurt);
    EXPECT_EQ(e.Leiras, QStringList{QStringLiteral("a név,")});
    ASSERT_TRUE(m.Nyitott());
    // Id 0 is not listed; descending by name.
    EXPECT_EQ(Azonositok(), (QList<int>{5, 4, 3, 2, 1}));
    // The transaction is over: the connection works on its own again.
    EXPECT_TRUE(db.transaction());
    // Ends the transaction that the check above began just to see whether one could be started.
    db.rollback();
}

// The model is opened successfully first, so the test shows that a failure closes a model that
// already had rows, not merely that an empty one stays empty.
TEST_F(NyilvModellTeszt, AFailedOpeningLeavesTheModelClosedAndNothingBuilt)
{
    Megnyitas(kValogatott);
    ASSERT_EQ(m.rowCount(), 28);
    EXPECT_THROW(NyilvMegnyitas(
                     db, m,
                     [&](QStringList&) {
                         // The good table is dropped and replaced before the faulty select runs,
                         // so the rollback has both a drop and a create to undo.
                         TempTablaTorles(db, kTabla);
                         Sql(QStringLiteral("create temp table tempproba as select 1 as id"));
                         Sql(QStringLiteral("select nincsilyen from tempproba"));
                         return false;
                     },
                     [] { return TempTablaForras(kTabla); }, QString(), false),
                 AdatbazisHiba);
    EXPECT_FALSE(m.Nyitott());
    EXPECT_EQ(m.rowCount(), 0);
    // The transaction rolled back: the first table is there again, the second never was.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select count(*) from tempproba"));
    ASSERT_TRUE(q.next());
    // 28 rows means the first table came back; the replacement made in the failed build had a
    // single row.
    EXPECT_EQ(q.value(0).toInt(), 28);
    // A select without an ID field is refused.
    EXPECT_THROW(NyilvMegnyitas(
                     db, m, [](QStringList&) { return false; },
                     [] {
                         return TNyilvForras{QStringLiteral("select 1 as x"), QStringLiteral("select 1 as x"), {}};
                     },
                     QString(), false),
                 AdatbazisHiba);
    EXPECT_FALSE(m.Nyitott());
}

TEST_F(NyilvModellTeszt, TextsOrderInTheHungarianAlphabet)
{
    Megnyitas(QStringLiteral("create temp table tempproba as select * from (values (1, 'Csiga'), (2, 'Bél'), "
                             "(3, 'Ödön'), (4, 'Alma'), (5, 'Cukor'), (6, 'Álmos'), (7, 'Oszkár'), (8, 'Péter'), "
                             "(9, 'Dió'), (10, 'Azonos'), (11, 'Azonos')) v(id, szlanev)"));
    // a/á one letter (the rest decides), "cs" a letter of its own after "c", "ö" after "o".
    const QStringList novekvo{QStringLiteral("Alma"),   QStringLiteral("Álmos"), QStringLiteral("Azonos"),
                              QStringLiteral("Azonos"), QStringLiteral("Bél"),   QStringLiteral("Cukor"),
                              QStringLiteral("Csiga"),  QStringLiteral("Dió"),   QStringLiteral("Oszkár"),
                              QStringLiteral("Ödön"),   QStringLiteral("Péter")};
    EXPECT_EQ(Oszlop(QStringLiteral("SZLANEV")), novekvo);
    m.Rendezes(QStringLiteral("SZLANEV"), true);
    // Reversing the text list is enough although "Azonos" occurs twice, because the two entries
    // look the same; their ids are checked separately below.
    QStringList csokkeno = novekvo;
    std::reverse(csokkeno.begin(), csokkeno.end());
    EXPECT_EQ(Oszlop(QStringLiteral("SZLANEV")), csokkeno);
    // Equal names keep the id order in both directions.
    for (const bool irany : {false, true}) {
        m.Rendezes(QStringLiteral("SZLANEV"), irany);
        QList<int> azonosak;
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.Ertek(r, QStringLiteral("SZLANEV")).toString() == u"Azonos")
                azonosak << m.Ertek(r, QStringLiteral("ID")).toInt();
        }
        // A plain reversal of the rows would give 11, 10 when descending; the ids must stay 10, 11
        // both ways.
        EXPECT_EQ(azonosak, (QList<int>{10, 11})) << irany;
    }
}

// Seven fields in two directions make fourteen comparisons with the server. The table mixes NULLs,
// an empty name, digits, accents, letter case and repeated values, so ties and odd places occur in
// the orders compared.
TEST_F(NyilvModellTeszt, EveryKindOfFieldOrdersAsTheServerDoes)
{
    Megnyitas(kValogatott);
    ASSERT_EQ(m.rowCount(), 28);
    for (const char* mezo : {"SZLANEV", "KEDVEZMENY", "OSSZEG", "DATUM", "DARAB", "TOROLT", "ID"}) {
        for (const bool csokkeno : {false, true}) {
            m.Rendezes(QString::fromLatin1(mezo), csokkeno);
            EXPECT_EQ(Azonositok(), SzerverSorrend(QString::fromLatin1(mezo), csokkeno))
                << mezo << (csokkeno ? " DESC" : " ASC");
        }
    }
    // The opening's own order is the server's too.
    Megnyitas(kValogatott, QStringLiteral("OSSZEG"), true);
    EXPECT_EQ(Azonositok(), SzerverSorrend(QStringLiteral("OSSZEG"), true));
}

// The expected ids are written out, so these checks hold the order to fixed values and not to
// whatever the server answers.
TEST_F(NyilvModellTeszt, ExactNumbersNullsAndTiesOrderByValueThenId)
{
    Megnyitas(kValogatott);
    // 12345678901234.004 / .005 / .006 are one double; NULL last ascending, ties by id.
    m.Rendezes(QStringLiteral("OSSZEG"), false);
    QList<int> ids = Azonositok();
    EXPECT_EQ(ids.mid(0, 3), (QList<int>{8, 2, 20}));
    // From the end backwards: 11 and 12 are NULL, 5 has .006, 3 and 14 share .005, and 6, 9 and 17
    // share .004.
    EXPECT_EQ(ids.mid(ids.size() - 8), (QList<int>{6, 9, 17, 3, 14, 5, 11, 12}));
    m.Rendezes(QStringLiteral("OSSZEG"), true);
    ids = Azonositok();
    // The groups turn round but the ids inside each do not: NULLs 11, 12, then 5, then 3, 14, then
    // 6, 9, 17.
    EXPECT_EQ(ids.mid(0, 8), (QList<int>{11, 12, 5, 3, 14, 6, 9, 17}));
    m.Rendezes(QStringLiteral("DATUM"), false);
    ids = Azonositok();
    // Ids 4 and 15 share 2001-01-01, so the lower id comes first although 15 stands earlier in the
    // table.
    EXPECT_EQ(ids.mid(0, 4), (QList<int>{8, 20, 4, 15}));
    // Eleven rows carry a date up to 2024-01-05, five of them that very day, so index 11 holds id
    // 2 with 2030-06-30.
    EXPECT_EQ(ids.mid(11, 3), (QList<int>{2, 1, 3})); // the latest date, then the NULLs by id
    // An unknown field orders by id.
    m.Rendezes(QStringLiteral("NINCSILYEN"), false);
    ids = Azonositok();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

// The grid reads the rows it shows a block at a time; a long walk through the list reads
// each block once, and the store starting anew past its limit loses no value.
TEST_F(NyilvModellTeszt, RowsAreReadABlockAtATime)
{
    // A multiple of 7, so each remainder of g % 7 has exactly 3000 rows. The number in the name is
    // padded to five digits, which makes name order equal id order: row r holds id r + 1.
    constexpr int kSorok = 21000;
    Megnyitas(QStringLiteral("create temp table tempproba as select g as id, 'Partner ' || lpad(g::text, 5, '0') as "
                             "szlanev, (g % 7)::numeric as kedvezmeny from generate_series(1, %1) g")
                  .arg(kSorok));
    ASSERT_EQ(m.rowCount(), kSorok);
    const auto nev = [](int i) { return QStringLiteral("Partner %1").arg(i, 5, 10, QLatin1Char('0')); };
    // The reads are counted as a difference from here, so whatever the opening itself read does
    // not matter.
    const int kezdet = m.SorOlvasasok();
    EXPECT_EQ(m.Ertek(12345, QStringLiteral("SZLANEV")).toString(), nev(12346));
    EXPECT_EQ(m.SorOlvasasok(), kezdet + 1);
    // The neighbours came with it; the id is at hand without any read.
    EXPECT_EQ(m.Ertek(12300, QStringLiteral("SZLANEV")).toString(), nev(12301));
    EXPECT_EQ(m.data(m.index(12390, m.OszlopIndex(QStringLiteral("SZLANEV")))).toString(), nev(12391));
    // The last row is far from the block just read, so an id that needed a read would show in the
    // counter below.
    EXPECT_GT(m.Ertek(20999, QStringLiteral("ID")).toInt(), 0);
    EXPECT_EQ(m.SorOlvasasok(), kezdet + 1);

    // Wrong rows are gathered and the first ten printed, instead of up to 21000 separate failures.
    QStringList hibak;
    for (int r = 0; r < kSorok; ++r) {
        if (m.Ertek(r, QStringLiteral("SZLANEV")).toString() != nev(r + 1))
            hibak << QString::number(r);
    }
    EXPECT_TRUE(hibak.isEmpty()) << hibak.mid(0, 10).join(u',').toStdString();
    // The limit is 210 reads for 21000 rows, so a read has to bring more than 100 rows on average.
    EXPECT_LT(m.SorOlvasasok() - kezdet, kSorok / 100);

    // Another order: every row shows its own fields.
    m.Rendezes(QStringLiteral("KEDVEZMENY"), true);
    // Rows 2999 and 3000 stand on either side of the step from remainder 6 to remainder 5; 0 and
    // 20999 are the two ends.
    for (int r : {0, 1, 2999, 3000, 20999}) {
        // Skips the eight characters of "Partner " and reads the id from the rest. The view points
        // into a temporary string that lives until the end of this statement, so the view itself
        // must not be kept.
        const int i = QStringView(m.Ertek(r, QStringLiteral("SZLANEV")).toString()).mid(8).toInt();
        EXPECT_EQ(m.Ertek(r, QStringLiteral("KEDVEZMENY")).toString().toDouble(), i % 7) << r;
    }
    EXPECT_EQ(m.Ertek(0, QStringLiteral("SZLANEV")).toString(), nev(6));
}

// A row gone after the opening keeps its place with its id only; a failed re-order throws
// and keeps the order.
TEST_F(NyilvModellTeszt, RowsGoneKeepTheirIdAndAFailedReorderKeepsTheOrder)
{
    Megnyitas(kValogatott);
    const int sor = m.SorAzonositobol(14);
    ASSERT_GE(sor, 0);
    // No name was asked of the model before this delete, so the NULL expected below cannot hide
    // behind a value read earlier by the test.
    Sql(QStringLiteral("delete from tempproba where id = 14"));
    EXPECT_EQ(m.Ertek(sor, QStringLiteral("ID")).toInt(), 14);
    EXPECT_TRUE(m.Ertek(sor, QStringLiteral("SZLANEV")).isNull());
    EXPECT_EQ(m.rowCount(), 28);
    const QList<int> elotte = Azonositok();
    // With the table gone, the values needed for the new order cannot be fetched, which forces the
    // re-order to fail. The ids can still be compared afterwards, as they need no read.
    TempTablaTorles(db, kTabla);
    EXPECT_THROW(m.Rendezes(QStringLiteral("KEDVEZMENY"), false), AdatbazisHiba);
    EXPECT_EQ(Azonositok(), elotte);
}

// Shown text and raw value are checked apart: the first is rounded and carries its unit, the
// second keeps the exact digits. A NULL amount shows as empty text, without "Ft".
TEST_F(NyilvModellTeszt, FieldsAreShownByTheirKind)
{
    Megnyitas(kValogatott, QStringLiteral("ID"));
    struct Eset {
        int id;
        const char* mezo;
        const char16_t* mutatott;
    };
    const Eset esetek[] = {
        // A double would carry 12345678901234.005 as ...234.0039 and show ",00".
        {3, "OSSZEG", u"12 345 678 901 234,01 Ft"},
        {8, "OSSZEG", u"-5,00 Ft"},
        {12, "OSSZEG", u""},
        {12, "KEDVEZMENY", u"-1,25%"},
        {5, "KEDVEZMENY", u"0,00%"},
        {14, "ID", u"14"},
        {14, "SZLANEV", u"Bél"},
    };
    for (const Eset& e : esetek) {
        const int sor = m.SorAzonositobol(e.id);
        EXPECT_EQ(m.MegjelenitettErtek(sor, QString::fromLatin1(e.mezo)), QString::fromUtf16(e.mutatott))
            << e.id << " " << e.mezo;
    }
    const int sor = m.SorAzonositobol(3);
    EXPECT_EQ(m.Ertek(sor, QStringLiteral("OSSZEG")).toString(), QStringLiteral("12345678901234.005"));
    // The list is ordered by id, so id 3 stands in row 2 and the calculated text is "s2".
    EXPECT_EQ(m.MegjelenitettErtek(sor, QStringLiteral("CALC")), QStringLiteral("s%1").arg(sor));
    // Fields of the select without a column are read too; the header shows the titles.
    EXPECT_EQ(m.Ertek(sor, QStringLiteral("DARAB")).toInt(), 2);
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Összeg"));
    // With no decimals the .005 is rounded away, and with an empty currency name nothing follows
    // the number.
    m.PenzTizedes = 0;
    m.PenzNev.clear();
    EXPECT_EQ(m.MegjelenitettErtek(sor, QStringLiteral("OSSZEG")), QStringLiteral("12 345 678 901 234"));
}

// The search is compared with a plain walk from the first row, run in both directions because the
// first match changes with the order: several names begin with "alma" in some letter case.
TEST_F(NyilvModellTeszt, SearchFindsTheFirstPrefixMatchInTheCurrentOrder)
{
    Megnyitas(kValogatott);
    // The first row in the current order whose name starts so, letter case aside.
    const auto elso = [this](const QString& szoveg) {
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.Ertek(r, QStringLiteral("SZLANEV")).toString().toLower().startsWith(szoveg.toLower()))
                return r;
        }
        return -1;
    };
    for (const bool csokkeno : {false, true}) {
        m.Rendezes(QStringLiteral("SZLANEV"), csokkeno);
        // "ALMA F" fits "Alma fa" but not "Alma-fa", and "éV" fits "Éva" but not "Evelin": letter
        // case is ignored, while accents and punctuation count.
        for (const char16_t* szoveg : {u"alma", u"ALMA F", u"éV", u"dz", u"123"}) {
            const QString s = QString::fromUtf16(szoveg);
            EXPECT_EQ(m.ElotagKereses(QStringLiteral("SZLANEV"), s), elso(s)) << csokkeno << " " << s.toStdString();
            // Without this, a text found by neither side would pass, since both would give -1.
            EXPECT_GE(elso(s), 0);
        }
        EXPECT_EQ(m.ElotagKereses(QStringLiteral("SZLANEV"), QStringLiteral("x")), -1);
    }
    m.Rendezes(QStringLiteral("SZLANEV"), false);
    EXPECT_EQ(m.Ertek(m.ElotagKereses(QStringLiteral("SZLANEV"), QStringLiteral("éV")), QStringLiteral("ID")).toInt(),
              24);
    // Other kinds search their shown text; a calculated column its calculated text.
    struct Eset {
        const char* mezo;
        const char16_t* szoveg;
        int id;
    };
    // The texts are prefixes of what the cell shows, with decimal comma and unit: "-5,0" finds the
    // amount shown as "-5,00 Ft".
    const Eset esetek[] = {
        {"OSSZEG", u"-5,0", 8},
        {"KEDVEZMENY", u"100,00%", 20},
        {"ID", u"29", 29},
    };
    for (const Eset& e : esetek) {
        const int sor = m.ElotagKereses(QString::fromLatin1(e.mezo), QString::fromUtf16(e.szoveg));
        ASSERT_GE(sor, 0) << e.mezo;
        EXPECT_EQ(m.Ertek(sor, QStringLiteral("ID")).toInt(), e.id) << e.mezo;
    }
    // The 28 rows give "s0" to "s27", so row 3 is the one match.
    EXPECT_EQ(m.ElotagKereses(QStringLiteral("CALC"), QStringLiteral("s3")), 3);
}

// Id 9 is both current and flagged, so the test shows that the two states do not exclude each
// other. The flag is 'T' in TOROLT, set for ids 1, 3 and 9 and NULL elsewhere.
TEST_F(NyilvModellTeszt, TheRowKindsFollowTheCurrentIdAndTheHiddenFlag)
{
    Megnyitas(kValogatott);
    m.SetAktualisSorId(9);
    for (int r = 0; r < m.rowCount(); ++r) {
        const int id = m.Ertek(r, QStringLiteral("ID")).toInt();
        EXPECT_EQ(m.AktualisSor(r), id == 9) << id;
        EXPECT_EQ(m.RejtettSor(r), id == 3 || id == 9 || id == 1) << id;
    }
    // The current row follows its id into another order.
    m.Rendezes(QStringLiteral("ID"), true);
    EXPECT_TRUE(m.AktualisSor(m.SorAzonositobol(9)));
    // Id 0 is not listed by an opening, so setting it leaves no row current.
    m.SetAktualisSorId(0);
    EXPECT_FALSE(m.AktualisSor(m.SorAzonositobol(9)));
}

// Needs no database: the routines work on parallel lists, where index e of the values, the NULL
// flags and the ids means the same row. Five rows stay under the 4096 limit, so the sorting runs
// on the calling thread.
TEST(NyilvRendezes, RanksAndOrdersByKind)
{
    const std::vector<QString> szovegek{QStringLiteral("cukor"), QStringLiteral("Csiga"), QString(),
                                        QStringLiteral("cukor"), QStringLiteral("Ábel")};
    // A NULL text arrives as an empty QString, so this flag is what tells it from a real empty
    // text.
    const std::vector<char> nullok{0, 0, 1, 0, 0};
    const std::vector<int> rangok = AbcRangok(szovegek, nullok);
    // "Ábel" gets 0, both "cukor" 1 and "Csiga" 2, because "cs" follows "c". The NULL in row 2
    // also has 0, so a rank means nothing without its flag.
    EXPECT_EQ(rangok, (std::vector<int>{1, 2, 0, 1, 0}));
    // The ids fall as the row index grows, so a tie settled by id gives a different result from
    // one settled by row: the "cukor" rows 0 and 3 have ids 5 and 2 and come out as 3, 0.
    const std::vector<int> idk{5, 4, 3, 2, 1};
    EXPECT_EQ(RangSorrend(rangok, nullok, idk, false), (std::vector<int>{4, 3, 0, 1, 2}));
    EXPECT_EQ(RangSorrend(rangok, nullok, idk, true), (std::vector<int>{2, 1, 3, 0, 4}));
    const std::vector<QVariant> szamok{QStringLiteral("2.5"), QVariant(), QStringLiteral("NaN"), QStringLiteral("-1"),
                                       QStringLiteral("2.5")};
    // Row 3 holds -1, rows 4 and 0 hold 2.5 with ids 1 and 5, then come NaN, which does not parse
    // and sorts above the numbers, and the NULL.
    EXPECT_EQ(ErtekSorrend(szamok, NyilvKulcsFajta::Szam, idk, false), (std::vector<int>{3, 4, 0, 2, 1}));
    EXPECT_EQ(ErtekSorrend(szamok, NyilvKulcsFajta::Szam, idk, true), (std::vector<int>{1, 2, 4, 0, 3}));
    // A date counts as whole-number kind because its key is its Julian day.
    EXPECT_EQ(NyilvKulcsFajtaja(QMetaType(QMetaType::QDate)), NyilvKulcsFajta::Egesz);
    EXPECT_EQ(NyilvKulcsFajtaja(QMetaType(QMetaType::Double)), NyilvKulcsFajta::Szam);
    // The kind is taken from the type alone, so exact numbers that arrive as text would be called
    // text; the caller has to pass Szam for them, as the calls above do.
    EXPECT_EQ(NyilvKulcsFajtaja(QMetaType(QMetaType::QString)), NyilvKulcsFajta::Szoveg);
}

} // namespace
