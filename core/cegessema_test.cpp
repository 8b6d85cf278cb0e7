/*
 * Checks the schema that the table-building routines leave in PostgreSQL: its additional indexes,
 * the rows that its keys and column widths accept or refuse, the defaults of a minimal invoice,
 * and the messages shown when building fails. The fixture's tests start from a finished schema.
 * The failure tests instead open their own connection, spoil it and only then call the routine.
 * Results come from PostgreSQL's catalogue, from the outcome of plain inserts and from the message
 * recorder.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <vector>

#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/scripttar.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Turns text into a type that GoogleTest prints readably when a comparison fails.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Runs a preparing statement that has to succeed. A failure is recorded with the statement and the
// database's error text, but it leaves only this function; the calling test goes on.
void Vegrehajt(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << S(sql) << ": " << S(q.lastError().text());
}

// Every index of the schema: "table index definition" per line, sorted.
QStringList Indexek(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Sorting by the combined text gives a fixed order, so two snapshots can be compared directly.
    EXPECT_TRUE(q.exec(QStringLiteral("select tablename || ' ' || indexdef from pg_indexes "
                                      "where schemaname = 'public' order by 1")));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// A company database built once by the routine under test.
class CegesSema : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // Starting without messages means that a later check of the recorder speaks only about the
        // calls made in the test itself.
        ASSERT_TRUE(figyelo.uzenetek.empty());
    }

    teszt::TesztAdatbazis adatbazis;
    // Destroyed before adatbazis, as members go in reverse order of declaration, so the handle
    // does not outlive its source.
    QSqlDatabase db;
    teszt::UzenetFigyelo figyelo;
};

TEST_F(CegesSema, TheAdditionalIndexesArePlainIndexesOnTheirColumns)
{
    struct Eset {
        const char* index;
        const char* tabla;
        const char* oszlopok;
    };
    const Eset esetek[] = {
        {"IX_ARAJANLATTETEL_FEJID", "ARAJANLATTETEL", "fejid"},
        {"IX_BEJOVOZODODOTETEL_FEJID", "BEJOVOZODODOTETEL", "fejid"},
        {"IX_CSOPORTOK_TIPUS", "CSOPORTOK", "tipus"},
        {"IX_IRSZ_IRSZ", "IRSZ", "irsz"},
        {"IX_CSATOLMANYOK_FEJTIPUS_FEJID", "CSATOLMANYOK", "fejtipus, fejid"},
        {"IX_DIJBEKEROTETEL_FEJID", "DIJBEKEROTETEL", "fejid"},
        {"IX_NAVLOG_TRANSACTIONID", "NAVLOG", "transactionid"},
        {"IX_PENZMOZGASOK_ZODODOTIPUS_ES_ZODODOID", "PENZMOZGASOK", "zododotipus, zododoid"},
        {"IX_PENZMOZGASOK_DEVIZANEM_DATUM_SORSZAM", "PENZMOZGASOK", "devizanem, datum, sorszam"},
        {"IX_SZALLITOLEVELTETEL_FEJID", "SZALLITOLEVELTETEL", "fejid"},
        {"IX_ZODODOTETEL_FEJID", "ZODODOTETEL", "fejid"},
        {"IX_ZODODOTETEL_TERMEKID", "ZODODOTETEL", "termekid"},
        {"IX_ZODODO_UGYFELID", "ZODODO", "ugyfelid"},
        {"IX_ZODODO_DEVIZANEM", "ZODODO", "devizanem"},
        {"IX_ZODODO_KELT_TIPUSINFO", "ZODODO", "kelt, tipusinfo"},
        {"IX_ZODODO_TELJESITES", "ZODODO", "teljesites"},
    };
    for (const Eset& e : esetek) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select tablename, indexdef from pg_indexes where schemaname = 'public' "
                                 "and indexname = ?"));
        // PostgreSQL folds unquoted names to lower case, and the catalogue holds them that way, so
        // the upper-case names of the table must be lowered before the lookup.
        q.addBindValue(QString::fromLatin1(e.index).toLower());
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next()) << e.index << " hiányzik";
        EXPECT_EQ(S(q.value(0).toString()), S(QString::fromLatin1(e.tabla).toLower())) << e.index;
        // Compares the full definition that PostgreSQL rebuilds, for example "CREATE INDEX
        // ix_irsz_irsz ON public.irsz USING btree (irsz)". A unique index, a partial one or
        // another column order would give a different text and fail.
        EXPECT_EQ(S(q.value(1).toString()),
                  S(QStringLiteral("CREATE INDEX %1 ON public.%2 USING btree (%3)")
                        .arg(QString::fromLatin1(e.index).toLower(), QString::fromLatin1(e.tabla).toLower(),
                             QString::fromLatin1(e.oszlopok))));
    }
}

TEST_F(CegesSema, RunningAgainChangesNothing)
{
    const QStringList elotte = Indexek(db);
    // The index script runs alone first, then again as the last step of the full routine, so it
    // has to cope with existing indexes twice.
    EXPECT_TRUE(IndexekLetrehozasa(db));
    EXPECT_TRUE(CegesTablakLetrehozasa(db));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(S(Indexek(db).join(u'\n')), S(elotte.join(u'\n')));
}

// Statements that must pass, then one that the schema must refuse or accept.
struct Korlat {
    const char* eset;
    // These rows must go in without error, so that a refusal afterwards can be put down to
    // utasitas. Empty when the statement is judged by itself.
    std::vector<const char*> elozmeny;
    const char* utasitas;
    // The expected outcome of utasitas: true when the insert must succeed, false when the schema
    // must refuse it.
    bool elfogadva;
};

// The compiler joins adjacent string literals, so the argument must itself be a literal; it ends
// up between the SQL quotes as written. All other values are fixed, which leaves the number as the
// only difference between two rows.
#define ZODODO_SOR(szam)                                                                                               \
    "insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "                \
    "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, "             \
    "NYELVMASOD, DEVIZANEM) values ('" szam "', 2024, 1, 'K', 'K', 'U', 'U', 1, 'készpénz', '2024-01-02', "          \
    "'2024-01-02', '2024-01-10', '0000', 1, 2, 'Ft')"
#define SZALLITO_SOR(szam)                                                                                             \
    "insert into SZALLITOLEVEL (BIZONYLATSZAM, EV, SORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "                  \
    "UGYFELADATOK, KELT, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM) values ('" szam "', 2024, 1, "          \
    "'K', 'K', 'U', 'U', '2024-01-02', '0000', 1, 2, 'Ft')"
#define BEJOVO_SOR(szam)                                                                                               \
    "insert into BEJOVOZODODO (ZODODOSZAM, FIZMODKOD, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, "             \
    "DEVIZANEM) values ('" szam "', 1, '2024-01-02', '2024-01-02', '2024-01-10', '0000', 'Ft')"
// Varies the document number only, to try the width of that column.
#define PENZ_SOR(szam)                                                                                                 \
    "insert into PENZMOZGASOK (PVAGYB, SORSZAM, DEVIZANEM, DATUM, BIZONYLATSZAM, JOGCIM, UGYFELNEV) "                  \
    "values ('P', 1, 'Ft', '2024-01-02', '" szam "', 'kp. bevét', 'U')"
// Here the argument is an explicit id that goes into the statement without SQL quotes, so it is
// passed as the literal "7" and read by the database as a number.
#define ARAJANLAT_SOR(id)                                                                                              \
    "insert into ARAJANLAT (ID, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, UGYFELADATOK, KELT, ESEDEKESSEG, "             \
    "TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM) values (" id ", 'K', 'K', 'U', 'U', '2024-01-02', "         \
    "'2024-01-10', '0000', 1, 2, 'Ft')"
#define DIJBEKERO_SOR(id)                                                                                              \
    "insert into DIJBEKERO (ID, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, "        \
    "KELT, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM) values (" id ", 'K', 'K', 'U', "         \
    "'U', 1, 'átutalás', '2024-01-02', '2024-01-10', '0000', 1, 2, 'Ft')"
#define TELJIG_SOR(id)                                                                                                 \
    "insert into TELJIGAZOLAS (ID, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, UGYFELADATOK, KELT, "                       \
    "TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM) values (" id ", 'K', 'K', 'U', 'U', '2024-01-02', "         \
    "'0000', 1, 2, 'Ft')"

// Width cases come in pairs around the limit: "SL2024/000001" has 2+4+1+6 = 13 characters and
// fits, "SLA2024/000001" has 14 and does not. Key cases insert a first row and then a rival. They
// show that names differing only in case collide while those differing in accents do not, that
// incoming invoice numbers may repeat, and that two number blocks of one type without a prefix
// count as duplicates.
const Korlat kKorlatok[] = {
    {"13 jegyű számlaszám", {}, ZODODO_SOR("SL2024/000001"), true},
    {"14 jegyű számlaszám", {}, ZODODO_SOR("SLA2024/000001"), false},
    {"ugyanaz a számlaszám", {ZODODO_SOR("2024/00001")}, ZODODO_SOR("2024/00001"), false},
    {"számlaszám más betűmérettel", {ZODODO_SOR("A2024/00001")}, ZODODO_SOR("a2024/00001"), false},
    {"13 jegyű szállítólevélszám", {}, SZALLITO_SOR("SL2024/000001"), true},
    {"14 jegyű szállítólevélszám", {}, SZALLITO_SOR("SLA2024/000001"), false},
    {"ugyanaz a szállítólevélszám", {SZALLITO_SOR("SL2024/00001")}, SZALLITO_SOR("SL2024/00001"), false},
    {"26 jegyű bejövő számlaszám", {}, BEJOVO_SOR("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), true},
    {"27 jegyű bejövő számlaszám", {}, BEJOVO_SOR("ABCDEFGHIJKLMNOPQRSTUVWXYZ1"), false},
    {"bejövő számlaszám kétszer", {BEJOVO_SOR("123")}, BEJOVO_SOR("123"), true},
    {"26 jegyű bizonylatszám", {}, PENZ_SOR("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), true},
    {"27 jegyű bizonylatszám", {}, PENZ_SOR("ABCDEFGHIJKLMNOPQRSTUVWXYZ1"), false},
    {"árajánlat azonos számmal", {ARAJANLAT_SOR("7")}, ARAJANLAT_SOR("7"), false},
    {"díjbekérő azonos számmal", {DIJBEKERO_SOR("7")}, DIJBEKERO_SOR("7"), false},
    {"teljesítésigazolás azonos számmal", {TELJIG_SOR("7")}, TELJIG_SOR("7"), false},
    {"két azonos nevű csoport",
     {"insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Viszonteladók', 'P')"},
     "insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Viszonteladók', 'P')",
     true},
    {"áfakulcs rövid neve más betűmérettel",
     {"insert into AFAKULCS (ROVIDNEV, HOSSZUNEV, KULCS) values ('AAM', 'Alanyi mentes', 0)"},
     "insert into AFAKULCS (ROVIDNEV, HOSSZUNEV, KULCS) values ('aam', 'Más név', 0)",
     false},
    {"áfakulcs hosszú neve más betűmérettel",
     {"insert into AFAKULCS (ROVIDNEV, HOSSZUNEV, KULCS) values ('27', 'Általános', 27)"},
     "insert into AFAKULCS (ROVIDNEV, HOSSZUNEV, KULCS) values ('X', 'ÁLTALÁNOS', 27)",
     false},
    {"fizetési mód más betűmérettel",
     {"insert into FIZMOD (MEGNEVEZES) values ('készpénz')"},
     "insert into FIZMOD (MEGNEVEZES) values ('KÉSZPÉNZ')",
     false},
    {"fizetési mód csak ékezetben más",
     {"insert into FIZMOD (MEGNEVEZES) values ('átutalás')"},
     "insert into FIZMOD (MEGNEVEZES) values ('atutalas')",
     true},
    {"devizanem más betűmérettel",
     {"insert into DEVIZANEM (MEGNEVEZES) values ('EUR')"},
     "insert into DEVIZANEM (MEGNEVEZES) values ('eur')",
     false},
    {"4 betűs devizanem", {}, "insert into DEVIZANEM (MEGNEVEZES) values ('EURO')", false},
    {"szállítói profil kétszer",
     {"insert into SZALLITOIPROFIL (MEGNEVEZES) values ('Telephely')"},
     "insert into SZALLITOIPROFIL (MEGNEVEZES) values ('telephely')",
     false},
    {"e-mail sablon kétszer",
     {"insert into EMAILSABLON (MEGNEVEZES, SZOVEG) values ('Számla', 'x')"},
     "insert into EMAILSABLON (MEGNEVEZES, SZOVEG) values ('SZÁMLA', 'y')",
     false},
    {"4 jegyű irányítószám", {}, "insert into IRSZ (IRSZ, VAROS) values ('1011', 'Budapest')", true},
    {"5 jegyű irányítószám", {}, "insert into IRSZ (IRSZ, VAROS) values ('10111', 'Budapest')", false},
    {"árfolyam ugyanarra a napra",
     {"insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('EUR', '2024-01-02', 390.12345678)"},
     "insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('eur', '2024-01-02', 391)",
     false},
    {"árfolyam a következő napra",
     {"insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('EUR', '2024-01-02', 390.12345678)"},
     "insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('EUR', '2024-01-03', 391)",
     true},
    {"címbontás kétszer egy bizonylatra",
     {"insert into CIMBONTAS (FEJID, FEJTIPUS) values (5, 'S')"},
     "insert into CIMBONTAS (FEJID, FEJTIPUS) values (5, 'S')",
     false},
    {"címbontás másik bizonylatfajtára",
     {"insert into CIMBONTAS (FEJID, FEJTIPUS) values (5, 'S')"},
     "insert into CIMBONTAS (FEJID, FEJTIPUS) values (5, 'A')",
     true},
    {"két előtag nélküli számlatömb",
     {"insert into BIZONYLATTOMB (TIPUS) values ('S')"},
     "insert into BIZONYLATTOMB (TIPUS) values ('S')",
     false},
    {"előtag nélküli számla- és szállítólevéltömb",
     {"insert into BIZONYLATTOMB (TIPUS) values ('S')"},
     "insert into BIZONYLATTOMB (TIPUS) values ('Z')",
     true},
    {"számlatömb előtagja más betűmérettel",
     {"insert into BIZONYLATTOMB (TIPUS, ELOTAG) values ('S', 'A')"},
     "insert into BIZONYLATTOMB (TIPUS, ELOTAG) values ('S', 'a')",
     false},
    {"felirat kétszer egy nyelven",
     {"insert into FORDITAS (NYELVID, MEGNEVEZES, TAG) values (2, 'Invoice', 1)"},
     "insert into FORDITAS (NYELVID, MEGNEVEZES, TAG) values (2, 'Bill', 1)",
     false},
    {"törzsadat-fordítás kétszer",
     {"insert into FORDITASTORZS (NYELVID, MEGNEVEZES, TIPUS, FORRASID) values (2, 'cash', 'F', 1)"},
     "insert into FORDITASTORZS (NYELVID, MEGNEVEZES, TIPUS, FORRASID) values (2, 'in cash', 'F', 1)",
     false},
    {"kézi ID azonosítós táblába", {}, "insert into LOGO (ID, LOGOKEP) values (40, '\\x00')", true},
};

TEST_F(CegesSema, KeysAndWidthsRefuseWhatTheStoredFormatRefuses)
{
    for (const Korlat& k : kKorlatok) {
        // Each case gets a transaction of its own, so its rows cannot disturb later ones. After a
        // refused statement PostgreSQL also rejects everything else in that transaction until it
        // is rolled back.
        ASSERT_TRUE(db.transaction());
        for (const char* elozmeny : k.elozmeny)
            Vegrehajt(db, QString::fromUtf8(elozmeny));
        QSqlQuery q(db);
        // exec() returning false means refused. EXPECT keeps the loop going, so one run reports
        // every case that deviates, with its label and the database's error text.
        EXPECT_EQ(q.exec(QString::fromUtf8(k.utasitas)), k.elfogadva) << k.eset << ": " << S(q.lastError().text());
        // Needed after accepted and refused cases alike: it removes the rows of the case and frees
        // the connection for the next transaction.
        ASSERT_TRUE(db.rollback());
    }
}

TEST_F(CegesSema, DefaultsFillAMinimalInvoice)
{
    Vegrehajt(db, QString::fromUtf8(ZODODO_SOR("2024/00001")));
    QSqlQuery q(db);
    // The casts to text keep the scale of the numeric columns visible, so the test also fixes
    // eight decimals for the rate and four for the net amount.
    ASSERT_TRUE(q.exec(QStringLiteral("select ID, TIPUSINFO, ARFOLYAM::text, NETTO::text, BUILDNO, KIEGYENLITES "
                                      "from ZODODO")));
    ASSERT_TRUE(q.next());
    // Relies on a new id counter. Counters do not go back on a rollback, so this would fail on a
    // database that had already tried other invoices.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(S(q.value(1).toString()), "G");
    EXPECT_EQ(S(q.value(2).toString()), "1.00000000");
    EXPECT_EQ(S(q.value(3).toString()), "0.0000");
    EXPECT_EQ(q.value(4).toInt(), 0);
    // No default here: the column stays null until something sets it.
    EXPECT_TRUE(q.value(5).isNull());
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST(CegesTablakLetrehozasa, AConnectionThatCannotCreateTablesStopsAtTheFirstTable)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    // Applies to the transactions that follow in this session. Queries still work, so the check
    // for an existing table passes normally and the failure comes from the create statement.
    Vegrehajt(db, QStringLiteral("set default_transaction_read_only = on"));
    teszt::UzenetFigyelo figyelo;

    EXPECT_FALSE(CegesTablakLetrehozasa(db));
    // One message only: the routine returns at the first table instead of reporting each following
    // one.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    // Names the first table in the store's order, which shows that nothing before it was tried.
    EXPECT_EQ(S(figyelo.uzenetek[0].szoveg), "Nem sikerült a BEALLITASOK tábla létrehozása!");
}

TEST(CegesTablakLetrehozasa, AnIndexThatCannotBeCreatedIsReported)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    // An invoice table of an older build, without TIPUSINFO: IX_ZODODO_KELT_TIPUSINFO cannot be made.
    Vegrehajt(db, QStringLiteral("create table ZODODO (ID integer primary key, UGYFELID integer, "
                                 "DEVIZANEM varchar(3), KELT timestamp)"));
    teszt::UzenetFigyelo figyelo;

    // The existing table is skipped because only its name is looked up. The missing ones are
    // created around it, and the failure comes from the index script at the end.
    EXPECT_FALSE(CegesTablakLetrehozasa(db));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(S(figyelo.uzenetek[0].szoveg), "Az indexállományok létrehozása nem sikerült!");
    // The tables were made all the same.
    for (const QString& t : TScriptForm::TablaNevek())
        EXPECT_TRUE(TablaLetezik(db, t)) << S(t);
}

TEST(CegesTablakLetrehozasa, ALostConnectionIsReported)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    // Copies of a QSqlDatabase share one connection, so closing it through this handle closes it
    // for the routine as well.
    db.close();
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(CegesTablakLetrehozasa(db));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    // The kind tells the paths apart: a database error caught as an exception is shown as Hiba,
    // while a table or index that could not be made is shown as Figyelmeztetes. The text is left
    // out of the comparison.
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
}

} // namespace
