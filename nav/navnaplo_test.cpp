/*
 * Checks the texts of the status codes, the checkbox list of the same codes, the log rows and the
 * conditional status change. The first two tests call the functions directly; the other two run on
 * a fixture that creates the tables and inserts one ZODODO row with status 200 and BUILDNO 7. That
 * row's ID goes into the log rows and selects the row whose status is rewritten, so the numbers
 * expected there follow from the inserted values.
 */
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "nav/navnaplo.h"
#include "tests/common/testdb.h"

using namespace Qt::StringLiterals;

TEST(NavStatuszFeliratok, KodokEsCimkek)
{
    struct Eset {
        int kod;
        const char* felirat;
    };
    // The last three rows are codes without a text: 0, 999 and -1 must give an empty string.
    const Eset esetek[] = {
        {1, "Beküldés alatt"},
        {200, "Vizsgálatra beküldve"},
        {300, "Vizsgálat előtt"},
        {350, "Vizsgálat folyamatban"},
        {1000, "Sikeres"},
        {1005, "Sikeres (üzenettel)"},
        {1010, "Sikeresnek jelölve"},
        {90, "Érvénytelenítés jelölés"},
        {210, "Érvénytelenítés beküldve"},
        {360, "Érvénytelenítésre vár"},
        {1020, "Beküldés érvénytelenítve"},
        {510, "Sikertelen érvénytelenítés"},
        {60, "Hiba: Kapcsolat"},
        {40, "Hiba: XML készítés"},
        {80, "Hiba: Sikertelen beküldés"},
        {500, "Hiba: Sikertelen feldolgozás"},
        {0, ""},
        {999, ""},
        {-1, ""},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(GetNAVStatusAllapot(e.kod).toStdString(), e.felirat) << e.kod;
}

TEST(NavStatuszFeliratok, SzuroElemek)
{
    // "NULL" leads the list; the 16 codes after it stand in the same order as in the table of the
    // previous test.
    const char* const ertekek[] = {"NULL", "1",   "200",  "300", "350", "1000", "1005", "1010", "90",
                                   "210",  "360", "1020", "510", "60",  "40",   "80",   "500"};
    // Starts with a foreign, ticked element: the size of 17 below shows that filling replaces the
    // list instead of appending to it.
    TSzuresCsopArray lista{{u"x"_s, u"régi"_s, true}};
    NAVSTATUSCheckboxFeltoltes(lista, false);
    ASSERT_EQ(lista.size(), 17);
    EXPECT_EQ(lista[0].Felirat, u"(Üres / Nem érintett)"_s);
    EXPECT_EQ(lista[16].Felirat, u"Hiba: Sikertelen feldolgozás"_s);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(lista[i].Ertek.toStdString(), ertekek[i]);
        EXPECT_FALSE(lista[i].Kijelolt) << i;
    }
    // The preset ticks the unfinished codes only.
    NAVSTATUSCheckboxFeltoltes(lista, true);
    ASSERT_EQ(lista.size(), 17);
    QStringList jelolt;
    for (const TSzuresCsopRecord& r : lista)
        if (r.Kijelolt)
            jelolt << r.Ertek;
    // 12 of the 17 are ticked, in list order; "NULL", 1000, 1005, 1010 and 1020 stay unticked.
    EXPECT_EQ(jelolt, (QStringList{u"1"_s, u"200"_s, u"300"_s, u"350"_s, u"90"_s, u"210"_s, u"360"_s, u"510"_s, u"60"_s,
                                   u"40"_s, u"80"_s, u"500"_s}));
}

class NavNaploTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        // A failed ASSERT in SetUp also keeps the test body from running, so no test works on
        // missing tables.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        QSqlQuery q = LekerdezesFuttatas(
            db, u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
                "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, "
                "NYELVMASOD, DEVIZANEM, NAVSTATUS, BUILDNO) values ('N-1', 2024, 1, 'K', 'K', 'U', 'U', 1, 'kp', "
                "'2024-01-02', '2024-01-02', '2024-01-10', '0000', 1, 2, 'Ft', 200, 7) returning ID"_s);
        ASSERT_TRUE(q.next());
        id = q.value(0).toInt();
    }
    // Declared before db, so the handle is destroyed before the object it was taken from.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    int id = 0;
};

TEST_F(NavNaploTeszt, SorokAszerverOrajaval)
{
    NAVLOGBejegyzes(db, 0, {}, id, u"TRYSEND"_s, {});
    NAVLOGBejegyzes(db, 1, u"4YMZ8DPN5TJ9MXAA"_s, id, u"SENT"_s, u"Tranzakció azonosító: 4YMZ8DPN5TJ9MXAA"_s);
    NAVLOGBejegyzes(db, 0, u"MANAGEINVOICE"_s, id, u"ERROR"_s, u"it's <hiba> & 'más'"_s);
    // The age of both time stamps is computed inside the query, so the clock of the client plays
    // no part; up to 60 seconds of difference is accepted. The order by ID returns the rows as
    // they were written.
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select TRINDEX, TRANSACTIONID, ZODODOID, STATUS, MEGJEGYZES, "
            "abs(extract(epoch from LOGDATUM - localtimestamp)) < 60, "
            "abs(extract(epoch from LOGDATUMUTC - now() at time zone 'utc')) < 60 from NAVLOG order by ID"_s);
    // An invalid QVariant stands for a NULL column.
    struct Vart {
        QVariant trIndex;
        QVariant tranzakcio;
        QString statusz;
        QVariant megjegyzes;
    };
    const Vart vart[] = {
        {{}, {}, u"TRYSEND"_s, {}},
        {1, u"4YMZ8DPN5TJ9MXAA"_s, u"SENT"_s, u"Tranzakció azonosító: 4YMZ8DPN5TJ9MXAA"_s},
        {{}, u"MANAGEINVOICE"_s, u"ERROR"_s, u"it's <hiba> & 'más'"_s},
    };
    for (const Vart& v : vart) {
        ASSERT_TRUE(q.next());
        // toInt() gives 0 for NULL as well, so isNull() is checked separately: index 0 must be
        // stored as NULL, index 1 as 1.
        EXPECT_EQ(q.value(0).isNull(), !v.trIndex.isValid());
        EXPECT_EQ(q.value(0).toInt(), v.trIndex.toInt());
        EXPECT_EQ(q.value(1).isNull(), !v.tranzakcio.isValid());
        EXPECT_EQ(q.value(1).toString(), v.tranzakcio.toString());
        EXPECT_EQ(q.value(2).toInt(), id);
        EXPECT_EQ(q.value(3).toString(), v.statusz);
        EXPECT_EQ(q.value(4).isNull(), !v.megjegyzes.isValid());
        EXPECT_EQ(q.value(4).toString(), v.megjegyzes.toString());
        EXPECT_TRUE(q.value(5).toBool());
        EXPECT_TRUE(q.value(6).toBool());
    }
}

// The status changes only from the status and BUILDNO it was read with.
TEST_F(NavNaploTeszt, StatuszAtirasFeltetellel)
{
    // Reads the row anew at each call; the pair of -1 marks a missing row and cannot pass for a
    // real result.
    const auto allapot = [this] {
        QSqlQuery q = LekerdezesFuttatas(db, u"select NAVSTATUS, BUILDNO from ZODODO where ID = ?"_s, {id});
        return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{-1, -1};
    };
    // First a wrong status (300 for 200), then a wrong BUILDNO (6 for 7): both are refused and the
    // row stays at 200 and 7.
    EXPECT_FALSE(NavStatuszAtiras(db, id, 300, 7, 1000));
    EXPECT_FALSE(NavStatuszAtiras(db, id, 200, 6, 1000));
    EXPECT_EQ(allapot(), std::pair(200, 7));
    // Both values match, so the status becomes 300 and BUILDNO steps from 7 to 8, which makes the
    // old reading stale.
    EXPECT_TRUE(NavStatuszAtiras(db, id, 200, 7, 300));
    EXPECT_EQ(allapot(), std::pair(300, 8));
    // A second workstation with the same reading changes nothing.
    EXPECT_FALSE(NavStatuszAtiras(db, id, 200, 7, 300));
    EXPECT_EQ(allapot(), std::pair(300, 8));
}
