/*
 * Exercises the data module against a real PostgreSQL server, settings in the installation store
 * and files in temporary folders. Pure functions such as the script splitter and the error texts
 * are checked with tables of cases; routines that need a server get a test database that is
 * created in the test or its fixture. Tests that change Main() hold a copy which puts the old
 * state back, and installation values are written before the call that reads them. Messages meant
 * for the user are collected by a watcher and compared word for word. The connection tests log in
 * as a role created for the test and dropped in TearDown, so what they see comes from Kapcsolodas
 * and not from the test tools.
 */
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/szuresfeltetel.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Decodes a narrow literal as UTF-8. The case tables hold plain char pointers, and accented
// Hungarian text reaches the comparison unchanged only through this conversion.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Builds a script as the list of lines the splitter expects: one entry for a line, in the given
// order, without line ends. The CR LF seen in the expected batches is therefore added by
// ScriptKotegek itself.
QStringList Sorok(std::initializer_list<const char*> sorok)
{
    QStringList r;
    for (const char* s : sorok)
        r << U(s);
    return r;
}

// Runs one preparing statement. The function has to return void because ASSERT_TRUE leaves it with
// a plain return; that return ends only this helper, so the caller goes on with its next line even
// though the failure is recorded.
void Vegrehajt(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Row count of a table, -1 when it does not exist.
int Sorszam(QSqlDatabase db, const QString& tabla)
{
    // The table name is pasted into the statement unquoted, so it must be a fixed name from the
    // test. A failed query gives -1 for whatever reason, while an existing empty table gives 0;
    // the script tests depend on that difference.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from ") + tabla) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Keeps the login state and the installation values that a test changes.
class MainMento {
public:
    // Copies the state by value when constructed and writes it back at the end of the scope, also
    // when an ASSERT leaves the test early. It must therefore stand before the first change to
    // Main().
    MainMento() : m_regi(Main()) {}
    ~MainMento() { Main() = m_regi; }

private:
    MainAllapot m_regi;
};

// Removes the key from the machine-wide INI store instead of setting it to an empty text, so a
// test can tell a missing value from a present one and leaves nothing behind for the tests after
// it.
void TelepitesiErtekTorlese(const QString& nev)
{
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
    s.remove(nev);
    // Writes the removal to the file at once, so the next reader of the setting already finds the
    // key gone.
    s.sync();
}

// ---------------------------------------------------------------------------------------------

TEST(AdatforrasFeloldasa, HostFromTheServerPartPortFromTheInstallation)
{
    MainMento mento;
    // A fixed machine name makes the result independent of the computer that runs the test.
    Main().AktualisGepNev = QStringLiteral("GEP01");
    // 55555 differs from the default 54320, so finding it in the result proves that the stored
    // value was read.
    SetRegFuggo(false, QString(), QStringLiteral("PG port"), QStringLiteral("55555"));

    struct Eset {
        const char* adatforras;
        const char* host;
    };
    // The server is the trimmed text before the first backslash: "szerver.ceg.hu\A\B" gives
    // "szerver.ceg.hu". The whole name is compared with this computer's, not its beginning, so
    // GEP011 stays a separate host beside GEP01. An address is passed through as it stands.
    const Eset esetek[] = {
        {"GEP01\\ZODODO", "127.0.0.1"},
        {"gep01\\ZODODO", "127.0.0.1"},
        {".\\ZODODO", "127.0.0.1"},
        {"(local)\\ZODODO", "127.0.0.1"},
        {"(LOCAL)\\ZODODO", "127.0.0.1"},
        {"localhost\\ZODODO", "127.0.0.1"},
        {"LOCALHOST", "127.0.0.1"},
        {"\\ZODODO", "127.0.0.1"},
        {"", "127.0.0.1"},
        {"SZERVER\\ZODODO", "SZERVER"},
        {" SZERVER \\ZODODO", "SZERVER"},
        {"SZERVER", "SZERVER"},
        {"GEP011\\ZODODO", "GEP011"},
        {"192.168.1.10\\ZODODO", "192.168.1.10"},
        {"127.0.0.1\\ZODODO", "127.0.0.1"},
        {"szerver.ceg.hu\\A\\B", "szerver.ceg.hu"},
    };
    for (const auto& e : esetek) {
        const PgCim cim = AdatforrasFeloldasa(U(e.adatforras));
        EXPECT_EQ(cim.host, U(e.host)) << e.adatforras;
        EXPECT_EQ(cim.port, 55555) << e.adatforras;
    }
}

TEST(AdatforrasFeloldasa, PortDefaultsWhenMissingOrNotANumber)
{
    MainMento mento;
    struct Eset {
        const char* ertek;
        int port;
    };
    // A null pointer stands for no stored value at all. 0 and 70000 are numbers but lie outside
    // the port range 1 to 65535, so they fall back to 54320 just as "abc" does; " 5433 " is
    // accepted after trimming.
    const Eset esetek[] = {{nullptr, 54320}, {"abc", 54320}, {"0", 54320}, {"70000", 54320}, {" 5433 ", 5433}};
    for (const auto& e : esetek) {
        // The null entry cannot go through U and SetRegFuggo, which would store a value; removing
        // the key is what produces the missing case, whatever an earlier test left there.
        if (e.ertek)
            SetRegFuggo(false, QString(), QStringLiteral("PG port"), U(e.ertek));
        else
            TelepitesiErtekTorlese(QStringLiteral("PG port"));
        EXPECT_EQ(AdatforrasFeloldasa(QStringLiteral("SZERVER\\ZODODO")).port, e.port) << (e.ertek ? e.ertek : "-");
    }
    // The last case leaves " 5433 " in the store; without this removal later tests would read that
    // port.
    TelepitesiErtekTorlese(QStringLiteral("PG port"));
}

// ---------------------------------------------------------------------------------------------

TEST(ScriptKotegek, SplitsAtGoLinesOnly)
{
    struct Eset {
        const char* nev;
        QStringList sorok;
        QStringList kotegek;
    };
    const Eset esetek[] = {
        {"plain", Sorok({"select 1", "GO", "select 2", "select 3", "GO"}),
         Sorok({"select 1\r\n", "select 2\r\nselect 3\r\n"})},
        {"GO with blanks and tabs", Sorok({"select 1", "  GO  ", "select 2", "\tGO"}),
         Sorok({"select 1\r\n", "select 2\r\n"})},
        {"lower-case go is text", Sorok({"select 1", "go", "Go", "select 2", "GO"}),
         Sorok({"select 1\r\ngo\r\nGo\r\nselect 2\r\n"})},
        {"GO inside a line is text", Sorok({"select 'GO'", "GO GO", "GO"}), Sorok({"select 'GO'\r\nGO GO\r\n"})},
        {"text after the last GO is dropped", Sorok({"select 1", "GO", "select 2"}), Sorok({"select 1\r\n"})},
        {"no GO at all", Sorok({"select 1", "select 2"}), QStringList()},
        {"blank batches are left out", Sorok({"GO", "", "  ", "GO", "select 1", "GO", "GO"}), Sorok({"select 1\r\n"})},
        {"empty script", QStringList(), QStringList()},
        {"batches of comments only are left out",
         Sorok({"-- fejléc", ";", "GO", "/* a /* b */ c */", "GO", "/* nyitva", "GO", "-- x", "select 1 -- y", "GO"}),
         Sorok({"/* nyitva\r\n", "-- x\r\nselect 1 -- y\r\n"})},
        {"a comment does not hide what follows it",
         Sorok({"/* a */ select 1", "GO", "-- a", "/* b */", "select 2", "GO"}),
         Sorok({"/* a */ select 1\r\n", "-- a\r\n/* b */\r\nselect 2\r\n"})},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(ScriptKotegek(e.sorok), e.kotegek) << e.nev;
}

TEST(SQLScriptFuttatas, RunsBatchesAndRollsBackOnlyInATransaction)
{
    struct Eset {
        const char* nev;
        QStringList sorok;
        bool tranzakcioban;
        bool eredmeny;
        int sorokA; // rows of table a afterwards, -1: no table
    };
    // The row count tells how far a script got. With lower-case "go" the three lines form one
    // batch with a syntax error, so not even the table exists (-1). Without the last GO the table
    // is made but the insert is not run (0). Where the third batch fails outside a transaction,
    // the row with 1 stays and the one with 2 is not reached (1); inside a transaction the table
    // goes too (-1).
    const Eset esetek[] = {
        {"GO with blanks", Sorok({"create table a (x int)", "  GO ", "insert into a values (1)", "\tGO"}), true, true,
         1},
        {"lower-case go is not a separator", Sorok({"create table a (x int)", "go", "insert into a values (1)", "GO"}),
         false, false, -1},
        {"missing last GO leaves the last batch unrun",
         Sorok({"create table a (x int)", "GO", "insert into a values (1)"}), false, true, 0},
        {"several statements in one batch",
         Sorok({"create table a (x int);", "insert into a values (1);", "insert into a values (2);", "GO"}), true, true,
         2},
        {"failing batch in a transaction rolls everything back",
         Sorok({"create table a (x int)", "GO", "insert into a values (1)", "GO", "insert into nincs values (1)", "GO",
                "insert into a values (2)", "GO"}),
         true, false, -1},
        {"failing batch outside a transaction keeps the earlier batches",
         Sorok({"create table a (x int)", "GO", "insert into a values (1)", "GO", "insert into nincs values (1)", "GO",
                "insert into a values (2)", "GO"}),
         false, false, 1},
        {"empty script", QStringList(), true, true, -1},
        {"comment-only batch", Sorok({"-- fejléc", "GO", "create table a (x int)", "GO"}), true, true, 0},
        {"unterminated comment fails", Sorok({"create table a (x int)", "GO", "/* nyitva", "GO"}), true, false, -1},
    };
    for (const auto& e : esetek) {
        // The database belongs to one pass of the loop, so the create of table a cannot collide
        // with the table of the previous case.
        teszt::TesztAdatbazis adb;
        QSqlDatabase db = adb.kapcsolat();
        EXPECT_EQ(SQLScriptFuttatas(db, e.sorok, e.tranzakcioban), e.eredmeny) << e.nev;
        EXPECT_EQ(Sorszam(db, QStringLiteral("a")), e.sorokA) << e.nev;
        // No transaction is left open: what the connection does next is seen by others at once.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("create table b (y int)"))) << e.nev;
        // The second connection sees table b only if its creation was committed at once. Had the
        // script left a transaction open, the count here would be -1; had it left a failed one,
        // PostgreSQL would already have refused the create above.
        EXPECT_EQ(Sorszam(adb.ujKapcsolat(QStringLiteral("masik")), QStringLiteral("b")), 0) << e.nev;
    }
}

TEST(SQLScriptFuttatas, ClosedConnectionFails)
{
    teszt::TesztAdatbazis adb;
    QSqlDatabase db = adb.kapcsolat();
    // On a closed connection neither a transaction can be started nor a batch run, so both modes
    // have to report failure through the return value.
    db.close();
    EXPECT_FALSE(SQLScriptFuttatas(db, Sorok({"select 1", "GO"}), true));
    EXPECT_FALSE(SQLScriptFuttatas(db, Sorok({"select 1", "GO"}), false));
}

// ---------------------------------------------------------------------------------------------

class TablaMezo : public ::testing::Test {
protected:
    // Runs before each test of the fixture on a new fixture object, so a test may drop or alter
    // columns without affecting the others. A fatal failure in here keeps the test body from
    // running.
    void SetUp() override
    {
        db = adb.kapcsolat();
        ASSERT_TRUE(db.isOpen());
        // The columns cover the kinds that MezoHossz tells apart: bounded and unbounded text,
        // numeric, the three integer sizes, floating point and binary. The upper-case names are
        // unquoted, so the server stores them in lower case, and the lookups must fold the names
        // they are given.
        Vegrehajt(db,
                  QStringLiteral("create table CEGEK (ID integer generated by default as identity primary key, "
                                 "CEGNEV varchar(26), ADATBAZIS varchar(100), OSSZEG numeric(19,4), "
                                 "ARFOLYAM numeric(18,6), DB smallint, NAGY bigint, SZOVEG text, "
                                 "LEBEGO double precision, KEP bytea, DATUM timestamp, BUILDNO integer default 0)"));
        // The view carries just two of the columns. It separates the routines: TablaLetezik must
        // not accept it as a table, while MezoLetezik and MezoHossz do look into it, and OSSZEG
        // must be missing there although the base table has it.
        Vegrehajt(db, QStringLiteral("create view CEGNEVEK as select ID, CEGNEV from CEGEK"));
    }

    // Declared before db on purpose of order: members are destroyed in reverse, so the handle is
    // let go before the test database that provided it.
    teszt::TesztAdatbazis adb;
    QSqlDatabase db;
};

TEST_F(TablaMezo, TablaLetezik)
{
    EXPECT_TRUE(TablaLetezik(db, QStringLiteral("CEGEK")));
    EXPECT_TRUE(TablaLetezik(db, QStringLiteral("cegek")));
    EXPECT_TRUE(TablaLetezik(db, QStringLiteral("Cegek")));
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("NINCS")));
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("CEGNEVEK"))) << "a view is no table";
    // A name is data, never SQL.
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("CEGEK') or ('1'='1")));
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("x'; drop table CEGEK; --")));
    // Asked again after the name that carries a drop statement: the table is still there, so the
    // text was compared as a name and not run.
    EXPECT_TRUE(TablaLetezik(db, QStringLiteral("CEGEK")));
}

TEST_F(TablaMezo, TablaLetezikBlankNameAsksNothing)
{
    db.close(); // any question to the server would now fail
    // A false result here can come only from the check of the name itself, because the next test
    // shows that a real name on a closed connection throws.
    EXPECT_FALSE(TablaLetezik(db, QString()));
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("   ")));
}

TEST_F(TablaMezo, TablaLetezikLetsAQueryErrorThrough)
{
    db.close();
    // An unanswered question must not look like "no such table", or a caller could go on to create
    // a table that exists. MezoLetezik differs in this: it turns an error into false.
    EXPECT_THROW(TablaLetezik(db, QStringLiteral("CEGEK")), AdatbazisHiba);
}

TEST_F(TablaMezo, MezoLetezik)
{
    struct Eset {
        const char* tabla;
        const char* mezo;
        bool van;
    };
    // Table and column names match in any case, and views count as well. A missing table, a
    // missing column and a blank name all end in the same false, so the result does not tell which
    // of them was wrong.
    const Eset esetek[] = {
        {"CEGEK", "CEGNEV", true},
        {"cegek", "cegnev", true},
        {"CEGEK", "CegNev", true},
        {"CEGEK", "ID", true},
        {"CEGNEVEK", "CEGNEV", true},
        {"CEGNEVEK", "OSSZEG", false},
        {"CEGEK", "NINCS", false},
        {"NINCS", "CEGNEV", false},
        {"", "CEGNEV", false},
        {"CEGEK", "", false},
        {"CEGEK", "CEGNEV' or 'a'='a", false},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(MezoLetezik(db, U(e.tabla), U(e.mezo)), e.van) << e.tabla << "." << e.mezo;

    // A dropped column is gone.
    Vegrehajt(db, QStringLiteral("alter table CEGEK drop column ADATBAZIS"));
    EXPECT_FALSE(MezoLetezik(db, QStringLiteral("CEGEK"), QStringLiteral("ADATBAZIS")));

    db.close();
    // The column exists, yet the answer is false because the query could not run. Callers
    // therefore cannot read false as proof that the column is missing.
    EXPECT_FALSE(MezoLetezik(db, QStringLiteral("CEGEK"), QStringLiteral("CEGNEV")));
}

TEST_F(TablaMezo, MezoHossz)
{
    struct Eset {
        const char* tabla;
        const char* mezo;
        int hossz;
    };
    // For numeric columns the length is the precision without regard to the scale: numeric(19,4)
    // gives 19. Integers count the digits of their largest value: smallint 5 (32767), integer 10
    // (2147483647), bigint 19. Double precision gives its 15 reliable digits. Text and bytea have
    // no limit and give 2147483647, so a caller can use the number as an upper bound without a
    // special case.
    const Eset esetek[] = {
        {"CEGEK", "CEGNEV", 26},
        {"cegek", "cegnev", 26},
        {"CEGEK", "ADATBAZIS", 100},
        {"CEGEK", "OSSZEG", 19},
        {"CEGEK", "ARFOLYAM", 18},
        {"CEGEK", "ID", 10},
        {"CEGEK", "DB", 5},
        {"CEGEK", "NAGY", 19},
        {"CEGEK", "LEBEGO", 15},
        {"CEGEK", "SZOVEG", 2147483647},
        {"CEGEK", "KEP", 2147483647},
        {"CEGNEVEK", "CEGNEV", 26},
        {"CEGEK", "NINCS", 0},
        {"NINCS", "CEGNEV", 0},
        {"", "", 0},
        {"CEGEK", "CEGNEV' or 'a'='a", 0},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(MezoHossz(db, U(e.tabla), U(e.mezo)), e.hossz) << e.tabla << "." << e.mezo;

    // Widening a column shows at once.
    Vegrehajt(db, QStringLiteral("alter table CEGEK alter column ADATBAZIS type varchar(200)"));
    // The loop above already asked for this column and got 100, so 200 shows that the length is
    // read from the server again and not remembered.
    EXPECT_EQ(MezoHossz(db, QStringLiteral("CEGEK"), QStringLiteral("ADATBAZIS")), 200);

    db.close();
    // -1 keeps a failed query apart from 0, which means that the table or the column does not
    // exist.
    EXPECT_EQ(MezoHossz(db, QStringLiteral("CEGEK"), QStringLiteral("CEGNEV")), -1);
}

TEST_F(TablaMezo, TablaLetrehozas)
{
    // The watcher must exist before the call whose messages it collects. It lives through both
    // halves of the test, so the single message counted at the end belongs to the failing script.
    teszt::UzenetFigyelo figyelo;
    EXPECT_TRUE(TablaLetrehozas(
        db, QStringLiteral("UJTABLA"),
        Sorok({"create table UJTABLA (ID int)", "GO", "create index IX_UJTABLA on UJTABLA (ID)", "GO"})));
    EXPECT_TRUE(TablaLetezik(db, QStringLiteral("UJTABLA")));
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // The second batch fails: nothing of the script stays, and the user is told.
    EXPECT_FALSE(
        TablaLetrehozas(db, QStringLiteral("MASIK"),
                        Sorok({"create table MASIK (ID int)", "GO", "create index IX_X on NINCS (ID)", "GO"})));
    // The first batch had created MASIK successfully before the index failed; its absence proves
    // that the script ran in one transaction and was rolled back.
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("MASIK")));
    // A fatal check, because the lines below index the first message and would read past the end
    // of an empty list.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Nem sikerült a MASIK tábla létrehozása!"));
}

TEST_F(TablaMezo, GetCegnevById)
{
    // Explicit ids are possible because the identity column is "generated by default". The doubled
    // quote in O''Brien is stored as one character, which the lookup must return unchanged.
    Vegrehajt(db, U("insert into CEGEK (ID, CEGNEV) values (1, 'Kovács és Társa Kft.'), (2, 'O''Brien Bt.'), "
                    "(3, null)"));
    EXPECT_EQ(GetCegnevById(db, 1), U("Kovács és Társa Kft."));
    EXPECT_EQ(GetCegnevById(db, 2), U("O'Brien Bt."));
    // A row whose name is null and a row that does not exist give the same empty text, so the
    // result cannot be used to test whether a company exists. Qt compares null and empty strings
    // as equal.
    EXPECT_EQ(GetCegnevById(db, 3), QString());
    EXPECT_EQ(GetCegnevById(db, 99), QString());

    // A query error reaches the caller.
    Vegrehajt(db, QStringLiteral("drop table CEGEK cascade"));
    EXPECT_THROW(GetCegnevById(db, 1), AdatbazisHiba);
    db.close();
    EXPECT_THROW(GetCegnevById(db, 1), AdatbazisHiba);
}

TEST(GetFelhasznaloTeljesNev, FullNameOrTheLoginName)
{
    teszt::TesztAdatbazis adb;
    QSqlDatabase db = adb.kapcsolat();
    Vegrehajt(db, QStringLiteral("create table FELHASZNALOK (ID integer primary key, LOGINNAME varchar(50), "
                                 "FULLNAME varchar(100))"));
    Vegrehajt(db, U("insert into FELHASZNALOK values (1, 'Rendszergazda', 'Rendszergazda'), "
                    "(2, 'kovacs', 'Kovács Éva'), (3, 'o''hara', 'O''Hara Péter'), (4, 'Árpád', 'Nagy Árpád')"));
    struct Eset {
        const char* login;
        const char* nev;
    };
    // The comparison ignores case for accented letters as well: ÁRPÁD finds Árpád, but arpad
    // without accents finds nobody and comes back as it was given. Quotes in the login name are
    // data: o'hara finds its row, and a name that looks like a condition matches none.
    const Eset esetek[] = {
        {"kovacs", "Kovács Éva"},
        {"KOVACS", "Kovács Éva"},
        {"o'hara", "O'Hara Péter"},
        {"ÁRPÁD", "Nagy Árpád"},
        {"arpad", "arpad"}, // accents stay significant
        {"senki", "senki"},
        {"' or '1'='1", "' or '1'='1"},
        {"", ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(GetFelhasznaloTeljesNev(db, U(e.login)), U(e.nev)) << e.login;

    db.close();
    // The row exists, but the query fails on the closed connection and the login name is returned.
    // Unlike GetCegnevById, this routine does not throw, so the name can be shown even without a
    // server.
    EXPECT_EQ(GetFelhasznaloTeljesNev(db, QStringLiteral("kovacs")), QStringLiteral("kovacs"));
}

TEST(GetFelhasznaloTeljesNev, MissingTableGivesTheLoginName)
{
    teszt::TesztAdatbazis adb;
    // The new database has no FELHASZNALOK table, so the query fails on an open connection; the
    // caller gets the same fallback as for an unknown user.
    EXPECT_EQ(GetFelhasznaloTeljesNev(adb.kapcsolat(), QStringLiteral("kovacs")), QStringLiteral("kovacs"));
}

// ---------------------------------------------------------------------------------------------

TEST(FajlMeret, SizeOrZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fajl = dir.filePath(QStringLiteral("a b.grm"));
    {
        // The inner block closes the file, which flushes the five buffered bytes to disk; measured
        // while still open, the size could come out smaller.
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    EXPECT_EQ(FajlMeret(fajl), 5);
    EXPECT_EQ(FajlMeret(QString()), 0);
    EXPECT_EQ(FajlMeret(QStringLiteral("   ")), 0);
    EXPECT_EQ(FajlMeret(dir.filePath(QStringLiteral("nincs"))), 0);

    const QString ures = dir.filePath(QStringLiteral("ures"));
    {
        QFile f(ures);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An existing empty file gives 0 like a missing one, so 0 must not be taken to mean that the
    // file is absent.
    EXPECT_EQ(FajlMeret(ures), 0);
}

TEST(FajlMeret, FilesLargerThanFourGigabytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fajl = dir.filePath(QStringLiteral("nagy.grm"));
    // 5 * 2^30 + 7 = 5368709127 bytes. Cut to 32 bits this would become 1073741831, so a narrower
    // type anywhere on the way shows up as a wrong number. The cast has to come before the shift,
    // as a plain int would overflow.
    const qint64 meret = (qint64(5) << 30) + 7;
    {
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(meret)); // sparse: takes no real space
    }
    EXPECT_EQ(FajlMeret(fajl), meret);
}

// ---------------------------------------------------------------------------------------------

const char* const kWeb = "www.pelda.hu";

// The closing sentence with the web address; nothing without an address.
QString Zaro(bool web)
{
    // Begins with its own blank line, so it can be appended straight after the last reason, and
    // the text without it ends cleanly there.
    return web ? U("\r\n\r\nTovábbi információk a Súgóban, illetve a www.pelda.hu oldalon olvashatók!") : QString();
}

// The expected text for a server on another machine, written out in full so that a change of
// wording in the program fails the test. The data source is repeated exactly as it was given, with
// its instance part.
QString Tavoli(const QString& ds, bool web = true)
{
    return U("Nem sikerült a kapcsolódás a kiszolgálóhoz (") + ds
           + U(")!\r\n\r\nLehetséges okok:\r\n"
               "- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását\r\n"
               "- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során\r\n"
               "- a kiszolgáló gép nincs bekapcsolva\r\n"
               "- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL adatbázis-szerver nincs elindítva "
               "vagy nincs feltelepítve\r\n"
               "- a megadott SQL jelszó nem megfelelő")
           + Zaro(web);
}

// The expected text for a server on this computer when an old SQL password is stored. It has no
// web parameter because it closes with the advice to call support and never carries the sentence
// with the address, even when one is passed in.
QString HelyiRegiJelszo(const QString& ds)
{
    return U("Nem sikerült a kapcsolódás a kiszolgálóhoz (") + ds
           + U(")!\r\n\r\nLehetséges okok:\r\n"
               "- az Ön gépe éppen Windows frissítést telepít és újraindítást igényel\r\n"
               "- a megadott SQL jelszó nem megfelelő\r\n\r\n"
               "Lehetséges megoldások:\r\n"
               "- Kattintson a program ikonjára jobb egér gombbal, majd válassza a Futtatás rendszergazdaként "
               "üzemmódot és nyomja meg az Igen gombot!\r\n"
               "- Indítsa többször újra a számítógépet, illetve telepítse az összes Windows frissítést!\r\n\r\n"
               "Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok tárolásához szükséges "
               "PostgreSQL adatbázis-szerver alkalmazás megsérült, hívja ügyfélszolgálatunkat a díjmentes "
               "helyreállításhoz!");
}

// The expected text for a server on this computer without a stored old password. It names the
// local firewall and the database server, not the network and the other machine as Tavoli does.
QString Helyi(const QString& ds, bool web = true)
{
    return U("Nem sikerült a kapcsolódás a kiszolgálóhoz (") + ds
           + U(")!\r\n\r\nLehetséges okok:\r\n"
               "- az adatok tárolásához szükséges PostgreSQL adatbázis-szerver nincs elindítva vagy nincs "
               "feltelepítve\r\n"
               "- a Windows (vagy egyéb) tűzfal blokkolja a program indítását\r\n"
               "- a megadott SQL jelszó nem megfelelő")
           + Zaro(web);
}

enum class Valtozat { Tavoli, HelyiRegiJelszo, Helyi };

// Turns the variant of a case into its expected text, with the web sentence where that variant has
// one. A new enum value needs its branch here, or the comparison would run against an empty text.
QString Vart(Valtozat v, const QString& ds)
{
    switch (v) {
    case Valtozat::Tavoli: return Tavoli(ds);
    case Valtozat::HelyiRegiJelszo: return HelyiRegiJelszo(ds);
    case Valtozat::Helyi: return Helyi(ds);
    }
    return {};
}

TEST(KiszolgaloKapcsolodasHibaSzoveg, RemoteLocalAndOldPasswordVariants)
{
    struct Eset {
        const char* adatforras;
        const char* gep;
        const char* oldSqlPass;
        Valtozat v;
    };
    // The data source is decided first, the old password second: for another machine a stored "1"
    // changes nothing. For this computer the value is tested for being blank, not for its number,
    // so "0" selects the old password text just like "1", while three blanks do not.
    const Eset esetek[] = {
        {"SZERVER\\ZODODO", "GEP01", "", Valtozat::Tavoli},
        {"SZERVER\\ZODODO", "GEP01", "1", Valtozat::Tavoli},
        {"GEP01\\ZODODO", "GEP01", "", Valtozat::Helyi},
        {"gep01\\ZODODO", "GEP01", "", Valtozat::Helyi},
        {"GEP01\\ZODODO", "GEP01", "   ", Valtozat::Helyi},
        {"GEP01\\ZODODO", "GEP01", "0", Valtozat::HelyiRegiJelszo},
        {"GEP01\\ZODODO", "GEP01", "1", Valtozat::HelyiRegiJelszo},
        // This machine in another form still counts as another machine.
        {"127.0.0.1\\ZODODO", "GEP01", "", Valtozat::Tavoli},
        {"192.168.1.20\\ZODODO", "GEP01", "1", Valtozat::Tavoli},
        {"(local)\\ZODODO", "GEP01", "", Valtozat::Tavoli},
        {".\\ZODODO", "GEP01", "", Valtozat::Tavoli},
        {"GEP01\\ZODODO", "", "", Valtozat::Tavoli},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(KiszolgaloKapcsolodasHibaSzoveg(U(e.adatforras), U(e.gep), U(e.oldSqlPass), U(kWeb)),
                  Vart(e.v, U(e.adatforras)))
            << e.adatforras << " / " << e.gep << " / '" << e.oldSqlPass << "'";
}

TEST(KiszolgaloKapcsolodasHibaSzoveg, WithoutAWebAddressTheSentenceNamingItIsLeftOut)
{
    // An address made of blanks counts as none, as it would leave a sentence pointing nowhere.
    for (const char* web : {"", "   "}) {
        EXPECT_EQ(KiszolgaloKapcsolodasHibaSzoveg(U("SZERVER\\ZODODO"), U("GEP01"), QString(), U(web)),
                  Tavoli(U("SZERVER\\ZODODO"), false));
        EXPECT_EQ(KiszolgaloKapcsolodasHibaSzoveg(U("GEP01\\ZODODO"), U("GEP01"), QString(), U(web)),
                  Helyi(U("GEP01\\ZODODO"), false));
        // Looks for a fragment that occurs only in the closing sentence, so a half-removed
        // sentence would be noticed as well.
        EXPECT_FALSE(KiszolgaloKapcsolodasHibaSzoveg(U("SZERVER\\ZODODO"), U("GEP01"), QString(), U(web))
                         .contains(U("illetve a")));
    }
}

TEST(BejelentkezesElutasitva, OnlyARefusedPasswordAsksForAnother)
{
    struct Eset {
        const char* szoveg;
        bool elutasitva;
    };
    // The two refusals have different origins: the first is the server's answer to a wrong
    // password, the second comes from the client library when the server wants a password and none
    // was given. The other texts must stay false, or the user would be asked for passwords while
    // the real cause is the network, the server's access rules, a missing database or encryption.
    const Eset esetek[] = {
        {"connection to server at \"192.168.1.20\", port 28000 failed: FATAL:  password authentication failed for "
         "user \"sa\"",
         true},
        {"fe_sendauth: no password supplied", true},
        // The server is away or refuses the machine: another password would not help.
        {"connection to server at \"192.168.1.20\", port 28000 failed: Connection refused", false},
        {"FATAL:  no pg_hba.conf entry for host \"192.168.1.30\", user \"sa\", database \"postgres\", no "
         "encryption",
         false},
        {"FATAL:  database \"zm_gralvinto_rendszer\" does not exist", false},
        {"server does not support SSL, but SSL was required", false},
        {"", false},
    };
    // The driver text and the error type are the same in all cases; only the database text varies,
    // so the decision has to rest on that.
    for (const Eset& e : esetek)
        EXPECT_EQ(BejelentkezesElutasitva(
                      QSqlError(QStringLiteral("Unable to connect"), U(e.szoveg), QSqlError::ConnectionError)),
                  e.elutasitva)
            << e.szoveg;
}

TEST(KiszolgaloKapcsolodasHibaUzenet, ShowsTheTextWithTheInstallationValues)
{
    MainMento mento;
    Main().AktualisGepNev = QStringLiteral("GEP01");
    SetRegFuggo(false, QString(), QStringLiteral("Weboldal"), U(kWeb));
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("1"));
    teszt::UzenetFigyelo figyelo;
    KiszolgaloKapcsolodasHibaUzenet(QStringLiteral("GEP01\\ZODODO"));
    // Clearing the value between the two calls shows that the settings are read anew for each
    // message: the first text is the old password variant, the second the plain local one.
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QString());
    KiszolgaloKapcsolodasHibaUzenet(QStringLiteral("GEP01\\ZODODO"));
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, HelyiRegiJelszo(QStringLiteral("GEP01\\ZODODO")));
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, Helyi(QStringLiteral("GEP01\\ZODODO")));
    TelepitesiErtekTorlese(QStringLiteral("Weboldal"));
    TelepitesiErtekTorlese(QStringLiteral("OLDSQLPASS"));
}

// ---------------------------------------------------------------------------------------------

// A login role of its own whose name and password hold the characters that a connection
// string would choke on.
class KapcsolodasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AdatforrasFeloldasa takes the port from this value, so it has to be set before the first
        // Kapcsolodas; it leads the connections to the test cluster.
        SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(teszt::Szerver().port));
        // Differs from the host in adatforras, so that source counts as another machine in the
        // messages, while a source starting with TESZTGEP counts as this one.
        Main().AktualisGepNev = QStringLiteral("TESZTGEP");
        SetRegFuggo(false, QString(), QStringLiteral("Weboldal"), U(kWeb));
        // Roles belong to the whole cluster and not to one database, so the process id and a
        // random number keep simultaneous test runs from creating the same name. The blank, the
        // semicolon and the equals sign are there to upset a connection string put together
        // carelessly.
        szerep = QStringLiteral("zt szerep;%1=%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::system()->bounded(1u << 30));
        jelszo = U("jel;szó= 'x'\\y z");
        QSqlDatabase pg = teszt::Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
        // Inside the SQL literal a quote is written twice, so 'x' becomes ''x''; the backslash
        // stays single because standard strings treat it as a plain character. The member jelszo
        // keeps the unchanged password, which is what the login uses.
        QString literal = jelszo;
        literal.replace(u'\'', QStringLiteral("''"));
        Vegrehajt(pg, QStringLiteral("create role \"%1\" login password '%2'").arg(szerep, literal));
        adatforras = teszt::Szerver().host + QStringLiteral("\\TESZT");
    }

    void TearDown() override
    {
        // Named connections live in QtSql's global registry and outlast the fixture, so they are
        // closed here for the next test. The list includes the extra names that single tests use.
        // The false argument fetches the handle without opening it again.
        for (const QString& nev : {MainConnectionNev, RendszerConnectionNev, SzerverConnectionNev,
                                   QStringLiteral("MentesConnection"), QStringLiteral("szerverconnection")}) {
            if (QSqlDatabase::contains(nev))
                QSqlDatabase::database(nev, false).close();
        }
        QSqlDatabase pg = teszt::Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
        QSqlQuery q(pg);
        q.exec(QStringLiteral("drop role if exists \"%1\"").arg(szerep));
        TelepitesiErtekTorlese(QStringLiteral("PG port"));
        TelepitesiErtekTorlese(QStringLiteral("Weboldal"));
        TelepitesiErtekTorlese(QStringLiteral("OLDSQLPASS"));
    }

    // Returns the first column of the first row as text. A failed query and one without rows both
    // give "<hiba>", which cannot be confused with an expected value, so the comparison in the
    // test fails visibly.
    QString Lekerdez(const QString& kapcsolatNev, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(kapcsolatNev, false));
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<hiba>");
        return q.value(0).toString();
    }

    // As a member it is constructed before SetUp changes Main() and destroyed after TearDown, so
    // the saved state is the one from before the test.
    MainMento mento;
    QString szerep;
    QString jelszo;
    QString adatforras;
};

TEST_F(KapcsolodasTeszt, ConnectsWithAPasswordFullOfSpecialCharacters)
{
    teszt::TesztAdatbazis adb;
    teszt::UzenetFigyelo figyelo;
    ASSERT_TRUE(Kapcsolodas(MainConnectionNev, jelszo, szerep, false, adatforras, adb.nev()));
    QSqlDatabase db = DataModule1().MainConnection();
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.driverName(), QStringLiteral("QPSQL"));
    EXPECT_EQ(Lekerdez(MainConnectionNev, QStringLiteral("select current_database()")), adb.nev());
    // The role name comes back complete, so its semicolon and equals sign were not taken for
    // separators between connection settings.
    EXPECT_EQ(Lekerdez(MainConnectionNev, QStringLiteral("select current_user")), szerep);
    EXPECT_EQ(Lekerdez(MainConnectionNev, QStringLiteral("select current_setting('application_name')")),
              QStringLiteral("TESZTGEP"));
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(KapcsolodasTeszt, ApplicationNameKeepsOnlyHarmlessCharacters)
{
    teszt::TesztAdatbazis adb;
    // Of "GÉP 1;host=x.y-z_2" the accented letter, the blank, the semicolon and the equals sign
    // are dropped, which leaves "GP1hostx.y-z_2". Kept, the semicolon would end the option in Qt's
    // list and "host=" would start a new one; the check of the database below confirms that the
    // target did not change.
    Main().AktualisGepNev = U("GÉP 1;host=x.y-z_2");
    ASSERT_TRUE(Kapcsolodas(QStringLiteral("MentesConnection"), jelszo, szerep, false,
                            teszt::Szerver().host + QStringLiteral("\\TESZT"), adb.nev()));
    EXPECT_EQ(
        Lekerdez(QStringLiteral("MentesConnection"), QStringLiteral("select current_setting('application_name')")),
        QStringLiteral("GP1hostx.y-z_2"));
    EXPECT_EQ(Lekerdez(QStringLiteral("MentesConnection"), QStringLiteral("select current_database()")), adb.nev());
}

TEST_F(KapcsolodasTeszt, ThisMachineByNameReachesTheLoopbackCluster)
{
    teszt::TesztAdatbazis adb;
    EXPECT_TRUE(
        Kapcsolodas(RendszerConnectionNev, jelszo, szerep, false, QStringLiteral("tesztgep\\TESZT"), adb.nev()));
    EXPECT_TRUE(DataModule1().RendszerConnection().isOpen());
}

TEST_F(KapcsolodasTeszt, MasterIsTheMaintenanceDatabaseAndTheSeparatorIsLearnt)
{
    // The comma is a value the server would not give, so a dot afterwards proves that the question
    // was really asked.
    Main().SzerverTizedesJel = QStringLiteral(",");
    ASSERT_TRUE(Kapcsolodas(SzerverConnectionNev, jelszo, szerep, false, adatforras, QStringLiteral("master")));
    EXPECT_EQ(Lekerdez(SzerverConnectionNev, QStringLiteral("select current_database()")), QStringLiteral("postgres"));
    EXPECT_EQ(Main().SzerverTizedesJel, QStringLiteral("."));

    // Only the server connection asks.
    teszt::TesztAdatbazis adb;
    Main().SzerverTizedesJel = QStringLiteral(",");
    ASSERT_TRUE(Kapcsolodas(MainConnectionNev, jelszo, szerep, false, adatforras, adb.nev()));
    // The comma survives a successful login on the main connection, so the stored separator
    // depends on a server connection having been made.
    EXPECT_EQ(Main().SzerverTizedesJel, QStringLiteral(","));
}

TEST_F(KapcsolodasTeszt, WrongPasswordGivesTheMessageOfTheConnection)
{
    teszt::TesztAdatbazis adb;
    struct Eset {
        QString kapcsolat;
        QString adatforras;
        QString adatbazis;
        QString uzenet;
    };
    const QString helyiDs = QStringLiteral("TESZTGEP\\TESZT");
    // The connection name chooses the text. The system connection has its own wording, the server
    // connection gets the long explanation, in which the data source decides between remote and
    // local, and other names get the message with the database name. The name is compared in any
    // case, as "szerverconnection" shows.
    const Eset esetek[] = {
        {MainConnectionNev, adatforras, adb.nev(),
         U("Nem sikerült a kapcsolódás az adatbázishoz (") + adb.nev() + U(")!")},
        {QStringLiteral("MentesConnection"), adatforras, adb.nev(),
         U("Nem sikerült a kapcsolódás az adatbázishoz (") + adb.nev() + U(")!")},
        {RendszerConnectionNev, adatforras, QStringLiteral("zm_gralvinto_rendszer"),
         U("Nem sikerült a kapcsolódás a rendszeradatbázishoz (zm_gralvinto_rendszer)!")},
        // The server named by its address counts as another machine.
        {SzerverConnectionNev, adatforras, QStringLiteral("master"), Tavoli(adatforras)},
        {QStringLiteral("szerverconnection"), adatforras, QStringLiteral("master"), Tavoli(adatforras)},
        {SzerverConnectionNev, helyiDs, QStringLiteral("master"), Helyi(helyiDs)},
    };
    for (const auto& e : esetek) {
        // A new watcher for each case, so that the count of one refers to a single call.
        teszt::UzenetFigyelo figyelo;
        EXPECT_FALSE(Kapcsolodas(e.kapcsolat, QStringLiteral("rossz"), szerep, false, e.adatforras, e.adatbazis))
            << e.kapcsolat.toStdString();
        ASSERT_EQ(figyelo.uzenetek.size(), 1u) << e.kapcsolat.toStdString();
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, e.uzenet) << e.kapcsolat.toStdString();
    }
}

TEST_F(KapcsolodasTeszt, SilentFailureShowsNothingAndLeavesTheConnectionClosed)
{
    teszt::TesztAdatbazis adb;
    // The connection is opened successfully first, so the failing call below has something to
    // close. If it stayed open, the program would go on working under the earlier login after a
    // refused one.
    ASSERT_TRUE(Kapcsolodas(MainConnectionNev, jelszo, szerep, false, adatforras, adb.nev()));
    ASSERT_TRUE(DataModule1().MainConnection().isOpen());

    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(Kapcsolodas(MainConnectionNev, QStringLiteral("rossz"), szerep, true, adatforras, adb.nev()));
    EXPECT_FALSE(DataModule1().MainConnection().isOpen());
    EXPECT_FALSE(
        Kapcsolodas(SzerverConnectionNev, QStringLiteral("rossz"), szerep, true, adatforras, QStringLiteral("master")));
    // Here the login is right and the database is missing: being silent must hold for this cause
    // too, not just for a refused password.
    EXPECT_FALSE(Kapcsolodas(MainConnectionNev, jelszo, szerep, true, adatforras, QStringLiteral("nincs_ilyen_db")));
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(KapcsolodasTeszt, SharedQueriesRunOnTheirConnectionsWithExactNumbers)
{
    teszt::TesztAdatbazis ceg;
    teszt::TesztAdatbazis rendszer;
    ASSERT_TRUE(Kapcsolodas(MainConnectionNev, jelszo, szerep, false, adatforras, ceg.nev()));
    ASSERT_TRUE(Kapcsolodas(RendszerConnectionNev, jelszo, szerep, false, adatforras, rendszer.nev()));
    TDataModule1& dm = DataModule1();
    struct Eset {
        const char* nev;
        QSqlQuery q;
        QString adatbazis;
    };
    // The array is not const because exec and next change the query objects. The two databases
    // have different names, so current_database() shows on which connection a shared query runs.
    Eset esetek[] = {
        {"CommonQuery", dm.CommonQuery(), ceg.nev()},
        {"SegedQuery", dm.SegedQuery(), ceg.nev()},
        {"ArfolyamLetoltQ", dm.ArfolyamLetoltQ(), ceg.nev()},
        {"HintQuery", dm.HintQuery(), ceg.nev()},
        {"CommonRendszerQuery", dm.CommonRendszerQuery(), rendszer.nev()},
    };
    for (auto& e : esetek) {
        ASSERT_TRUE(e.q.exec(QStringLiteral("select current_database(), cast(0.1 as numeric(19,4)) + 0.2, "
                                            "cast(123456789012345.123456 as numeric(21,6))")))
            << e.nev;
        ASSERT_TRUE(e.q.next()) << e.nev;
        EXPECT_EQ(e.q.value(0).toString(), e.adatbazis) << e.nev;
        // Exact text, not a binary double.
        EXPECT_EQ(e.q.value(1).toString(), QStringLiteral("0.3000")) << e.nev;
        // The number has 21 digits, more than a double can hold, so the last decimals survive only
        // if the driver hands numbers over as text.
        EXPECT_EQ(e.q.value(2).toString(), QStringLiteral("123456789012345.123456")) << e.nev;
    }
}

// Literal SQL texts are quoted for standard strings (backslashes are plain characters). A
// server, role or database that turns them off must not turn a quoted filter text into SQL.
TEST_F(KapcsolodasTeszt, StandardStringsAreOnWhateverTheRoleAndDatabaseSay)
{
    teszt::TesztAdatbazis adb;
    QSqlDatabase admin = adb.kapcsolat();
    Vegrehajt(admin, QStringLiteral("create table szt_nev (id integer, nev varchar(40))"));
    Vegrehajt(admin, QStringLiteral("insert into szt_nev values (1, 'Kovács'), (2, 'Nagy'), (3, 'O''Brien')"));
    Vegrehajt(admin, QStringLiteral("grant select on szt_nev to \"%1\"").arg(szerep));
    // Both levels are switched off because a role's setting overrides the database's. Such
    // defaults take effect when a session starts, so they have to be in place before the
    // connections below are opened.
    Vegrehajt(admin, QStringLiteral("alter database \"%1\" set standard_conforming_strings = off").arg(adb.nev()));
    Vegrehajt(admin, QStringLiteral("alter role \"%1\" set standard_conforming_strings = off").arg(szerep));

    // Quoting doubles the apostrophe, giving \'' in the literal. With standard strings that is a
    // backslash and one apostrophe. With the setting off, \' is already the apostrophe and the
    // next one ends the literal, so the rest would be read as a condition.
    const QString tamadas = QStringLiteral("\\') or 1=1 --");
    QStringList feltetelek, leiras;
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, tamadas, QStringLiteral("név"), QStringLiteral("u.nev"), 1));
    const QString sql = QStringLiteral("select count(*) from szt_nev u where u.id>0") + feltetelek.join(u'\n');

    // Without the program's options the setting is off, and the quoted text breaks out.
    {
        // A control connection made with the bare driver. It shows that the settings above really
        // reach a new session; without it the test could pass although nothing had been switched
        // off.
        QSqlDatabase nyers = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("szt_nyers"));
        nyers.setHostName(teszt::Szerver().host);
        nyers.setPort(teszt::Szerver().port);
        nyers.setUserName(szerep);
        nyers.setPassword(jelszo);
        nyers.setDatabaseName(adb.nev());
        ASSERT_TRUE(nyers.open()) << nyers.lastError().text().toStdString();
        QSqlQuery q(nyers);
        ASSERT_TRUE(q.exec(QStringLiteral("show standard_conforming_strings")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("off"));
        ASSERT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString();
        // All three rows are counted because the condition has become true for each; through
        // Kapcsolodas the same statement gives 0, as no name equals the text.
        EXPECT_EQ(q.value(0).toInt(), 3) << "the control connection should show the fault";
        nyers.close();
    }
    // Has to come after the block: QtSql wants no handle or query of the connection alive when it
    // is removed, and both are gone once the block ends.
    QSqlDatabase::removeDatabase(QStringLiteral("szt_nyers"));

    ASSERT_TRUE(Kapcsolodas(MainConnectionNev, jelszo, szerep, false, adatforras, adb.nev()));
    EXPECT_EQ(Lekerdez(MainConnectionNev, QStringLiteral("show standard_conforming_strings")), QStringLiteral("on"));
    EXPECT_EQ(Lekerdez(MainConnectionNev, sql), QStringLiteral("0"));
    // The exact match still finds what it should.
    QStringList f2, l2;
    // The name differs in case and contains an apostrophe, yet finds O'Brien alone. This shows
    // that the 0 above comes from correct quoting and not from a condition that matches nothing.
    ASSERT_TRUE(
        SzuresSzovegFeltetel(f2, l2, QStringLiteral("o'brien"), QStringLiteral("név"), QStringLiteral("u.nev"), 1));
    EXPECT_EQ(
        Lekerdez(MainConnectionNev, QStringLiteral("select count(*) from szt_nev u where u.id>0") + f2.join(u'\n')),
        QStringLiteral("1"));

    // The test connections too.
    QSqlQuery t(adb.ujKapcsolat(QStringLiteral("masik")));
    ASSERT_TRUE(t.exec(QStringLiteral("show standard_conforming_strings")) && t.next());
    EXPECT_EQ(t.value(0).toString(), QStringLiteral("on"));
}

// A register's list select over a big table has a cost above the server's JIT threshold:
// compiling it took longer than running it. The program's connections run without JIT whatever
// the database says; the test connections too.
TEST_F(KapcsolodasTeszt, NoJitWhateverTheDatabaseSays)
{
    teszt::TesztAdatbazis adb;
    // Must precede the logins, because a database default applies to new sessions only. For the
    // same reason the last check opens a further connection instead of using the one that ran this
    // statement.
    Vegrehajt(adb.kapcsolat(), QStringLiteral("alter database \"%1\" set jit = on").arg(adb.nev()));
    ASSERT_TRUE(Kapcsolodas(MainConnectionNev, jelszo, szerep, false, adatforras, adb.nev()));
    EXPECT_EQ(Lekerdez(MainConnectionNev, QStringLiteral("show jit")), QStringLiteral("off"));
    QSqlQuery t(adb.ujKapcsolat(QStringLiteral("masik")));
    ASSERT_TRUE(t.exec(QStringLiteral("show jit")) && t.next());
    EXPECT_EQ(t.value(0).toString(), QStringLiteral("off"));
}

TEST(SzerverTizedesJelMegallapitasa, FailedQuestionKeepsTheDot)
{
    MainMento mento;
    teszt::TesztAdatbazis adb;
    QSqlDatabase db = adb.kapcsolat();
    Main().SzerverTizedesJel = QStringLiteral(",");
    SzerverTizedesJelMegallapitasa(db);
    EXPECT_EQ(Main().SzerverTizedesJel, QStringLiteral("."));
    // Set to the comma again because the first call left a dot; without this the second check
    // would pass even if a failed question changed nothing.
    Main().SzerverTizedesJel = QStringLiteral(",");
    db.close();
    SzerverTizedesJelMegallapitasa(db);
    EXPECT_EQ(Main().SzerverTizedesJel, QStringLiteral("."));
}

TEST(TDataModule1, ConnectionsAreNamedAndUseTheServerDriver)
{
    TDataModule1& dm = DataModule1();
    // Repeated calls return the same object, so the module is shared by its callers.
    EXPECT_EQ(&dm, &DataModule1());
    const std::pair<QSqlDatabase, QString> kapcsolatok[] = {
        {dm.MainConnection(), QStringLiteral("MainConnection")},
        {dm.RendszerConnection(), QStringLiteral("RendszerConnection")},
        {dm.SzerverConnection(), QStringLiteral("SzerverConnection")},
    };
    for (const auto& [db, nev] : kapcsolatok) {
        EXPECT_EQ(db.connectionName(), nev);
        EXPECT_EQ(db.driverName(), QStringLiteral("QPSQL"));
        // Valid means that the driver could be loaded; it says nothing about being connected, so
        // the test needs no login.
        EXPECT_TRUE(db.isValid()) << nev.toStdString();
        EXPECT_EQ(db.numericalPrecisionPolicy(), QSql::HighPrecision);
    }
    // The queries take the precision policy over from their connection when they are created, so
    // borrowers get exact numbers without setting anything themselves.
    EXPECT_EQ(dm.CommonQuery().numericalPrecisionPolicy(), QSql::HighPrecision);
    EXPECT_EQ(dm.CommonRendszerQuery().numericalPrecisionPolicy(), QSql::HighPrecision);
}

} // namespace
