/*
 * Checks the filter builders in two ways. The first tests need no database and compare whole
 * fragments and description lines, so even a changed blank fails them. The fixture tests create
 * small tables, run the built conditions behind a base query and compare the IDs that come back.
 * Where an error is expected, a UzenetFigyelo is set up before the failing call so that the test
 * can look at the message raised.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/szuresfeltetel.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The two lists the builders append to. They start empty, so a refused criterion can be checked by
// finding them still empty.
struct Eredmeny {
    QStringList feltetelek;
    QStringList leiras;
};

// Lets a test write entries as nested braces, in the order value, caption, tick.
TSzuresCsopArray Tomb(std::initializer_list<TSzuresCsopRecord> l)
{
    return TSzuresCsopArray(l);
}

// ---- number and date ranges ----

struct TolIgEset {
    // Plain character literals, turned into QString with fromUtf8 where they are used, because the
    // captions contain accented letters.
    const char* tol;
    const char* ig;
    bool vart;
    QStringList feltetelek;
    const char* leiras; // "" when nothing is added
};

TEST(SzuresFeltetelTeszt, TolIgTablazat)
{
    // Covers both bounds, each bound alone, blanks only, decimal comma and point, and text that is
    // not a number. In the "1,5" row SQL gets 1.5 while the description keeps the comma as typed.
    const TolIgEset esetek[] = {
        {"5", "10", true, {" AND u.id>=5", " AND u.id<=10"}, "ügyfélkód 5 - 10,"},
        {"", "10", true, {" AND u.id<=10"}, "ügyfélkód kisebb egyenlő, mint 10,"},
        {"5", "", true, {" AND u.id>=5"}, "ügyfélkód nagyobb egyenlő, mint 5,"},
        {"  ", "", false, {}, ""},
        {"1,5", "2.25", true, {" AND u.id>=1.5", " AND u.id<=2.25"}, "ügyfélkód 1,5 - 2.25,"},
        // Anything that is not a number must never reach SQL, not even the good bound.
        {"5", "10; drop table x", false, {}, ""},
        {"abc", "", false, {}, ""},
    };
    for (const TolIgEset& e : esetek) {
        // Names the table row in the failure output; without it a failing check would point only
        // to the shared loop.
        SCOPED_TRACE(std::string(e.tol) + " / " + e.ig);
        Eredmeny r;
        EXPECT_EQ(SzuresTolIgFeltetel(r.feltetelek, r.leiras, QString::fromUtf8(e.tol), QStringLiteral("ügyfélkód"),
                                      QStringLiteral("u.id"), QString::fromUtf8(e.ig)),
                  e.vart);
        EXPECT_EQ(r.feltetelek, e.feltetelek);
        // An empty expected text means that no line may be added at all, which differs from adding
        // an empty line.
        if (*e.leiras)
            EXPECT_EQ(r.leiras, QStringList{QString::fromUtf8(e.leiras)});
        else
            EXPECT_TRUE(r.leiras.isEmpty());
    }
}

TEST(SzuresFeltetelTeszt, LeirasLezarasa)
{
    // Two lines, to show that only the last one is closed and the comma of the first stays.
    QStringList l{QStringLiteral("a,"), QStringLiteral("ügyfélkód 5 - 10,")};
    SzuresLeirasLezarasa(l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("a,"), QStringLiteral("ügyfélkód 5 - 10.")}));
    // The exact match writes a blank before its comma, and that blank stays in front of the dot.
    QStringList pontos{QStringLiteral("a név: \"Kovács\" ,")};
    SzuresLeirasLezarasa(pontos);
    EXPECT_EQ(pontos.last(), QStringLiteral("a név: \"Kovács\" ."));
    // The date brings its own dot, so only the comma goes; a plain replacement would give two
    // dots.
    QStringList pontra{QStringLiteral("kelt 2024.03.05.,")};
    SzuresLeirasLezarasa(pontra);
    EXPECT_EQ(pontra.last(), QStringLiteral("kelt 2024.03.05."));
    // An empty list has no last item to touch, so the call must return without doing anything.
    QStringList ures;
    SzuresLeirasLezarasa(ures);
    EXPECT_TRUE(ures.isEmpty());
}

TEST(SzuresFeltetelTeszt, DatumTablazat)
{
    // Month and day below ten in the first date show that zeros are padded both in SQL
    // ('2024-03-05') and in the description (2024.03.05.).
    const QDate a(2024, 3, 5), b(2024, 12, 31);
    // An empty QDate() stands for a bound that is not given; the other bound must then be written
    // alone, with its own wording.
    struct Eset {
        QDate tol, ig;
        QStringList feltetelek;
        QString leiras;
    } esetek[] = {
        {a, b, {" AND s.kelt>='2024-03-05'", " AND s.kelt<='2024-12-31'"}, "kelt 2024.03.05. - 2024.12.31.,"},
        {a, QDate(), {" AND s.kelt>='2024-03-05'"}, "kelt 2024.03.05. dátumtól,"},
        {QDate(), b, {" AND s.kelt<='2024-12-31'"}, "kelt 2024.12.31. dátumig,"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras.toStdString());
        Eredmeny r;
        EXPECT_TRUE(
            SzuresDatumFeltetel(r.feltetelek, r.leiras, QStringLiteral("s.kelt"), QStringLiteral("kelt"), e.tol, e.ig));
        EXPECT_EQ(r.feltetelek, e.feltetelek);
        EXPECT_EQ(r.leiras, QStringList{e.leiras});
    }
    // With neither date given the criterion does not exist: false, and both lists untouched.
    Eredmeny r;
    EXPECT_FALSE(SzuresDatumFeltetel(r.feltetelek, r.leiras, QStringLiteral("s.kelt"), QStringLiteral("kelt"), QDate(),
                                     QDate()));
    EXPECT_TRUE(r.feltetelek.isEmpty());
    EXPECT_TRUE(r.leiras.isEmpty());
}

// ---- text matches ----

TEST(SzuresFeltetelTeszt, SzovegModokTablazat)
{
    // One value per rule of escaping. "50%" becomes '%50\%%', where the outer signs are wildcards
    // and the inner one is literal; "a_b" does the same for the underscore. An apostrophe is
    // doubled, so "x' or '1'='1" stays a single string literal. The descriptions show the values
    // unescaped.
    struct Eset {
        int mod;
        QString ertek;
        QString feltetel;
        QString leiras;
    } esetek[] = {
        {0, "Kov", " AND u.szlanev ilike 'Kov%'", "a név \"Kov\" részlettel kezdődik,"},
        {1, "Kovács", " AND lower(u.szlanev) = lower('Kovács')", "a név: \"Kovács\" ,"},
        {2, "50%", " AND u.szlanev ilike '%50\\%%'", "a név \"50%\" részletet tartalmazza,"},
        {2, "a_b", " AND u.szlanev ilike '%a\\_b%'", "a név \"a_b\" részletet tartalmazza,"},
        {0, "O'Brien", " AND u.szlanev ilike 'O''Brien%'", "a név \"O'Brien\" részlettel kezdődik,"},
        {1, "x' or '1'='1", " AND lower(u.szlanev) = lower('x'' or ''1''=''1')", "a név: \"x' or '1'='1\" ,"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.ertek.toStdString());
        Eredmeny r;
        EXPECT_TRUE(SzuresSzovegFeltetel(r.feltetelek, r.leiras, e.ertek, QStringLiteral("a név"),
                                         QStringLiteral("u.szlanev"), e.mod));
        EXPECT_EQ(r.feltetelek, QStringList{e.feltetel});
        EXPECT_EQ(r.leiras, QStringList{e.leiras});
    }
}

TEST(SzuresFeltetelTeszt, SzovegUresEsIsmeretlenMod)
{
    // One result serves all three calls, as none of them may add anything.
    Eredmeny r;
    EXPECT_FALSE(SzuresSzovegFeltetel(r.feltetelek, r.leiras, QString(), QStringLiteral("a név"),
                                      QStringLiteral("u.szlanev"), 0));
    EXPECT_FALSE(SzuresSzovegFeltetel2(r.feltetelek, r.leiras, QString(), QStringLiteral("a név"),
                                       QStringLiteral("u.szlanev"), 1));
    // Mode 7 is unknown: it returns true and yet adds nothing, so a true result alone does not
    // prove that a condition was written.
    EXPECT_TRUE(SzuresSzovegFeltetel(r.feltetelek, r.leiras, QStringLiteral("x"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 7));
    EXPECT_TRUE(r.feltetelek.isEmpty());
    EXPECT_TRUE(r.leiras.isEmpty());
}

TEST(SzuresFeltetelTeszt, Szoveg2MegegyezikAzElsoEsHarmadikModdal)
{
    // Pairs the modes with the same meaning: 0 with 0 for "starts with", 1 with 2 for "contains".
    // Both builders must then give identical fragments and descriptions.
    for (const auto& [mod2, mod] : {std::pair{0, 0}, std::pair{1, 2}}) {
        Eredmeny a, b;
        EXPECT_TRUE(SzuresSzovegFeltetel2(a.feltetelek, a.leiras, QStringLiteral("jegy"), QStringLiteral("megjegyzés"),
                                          QStringLiteral("m.megj"), mod2));
        EXPECT_TRUE(SzuresSzovegFeltetel(b.feltetelek, b.leiras, QStringLiteral("jegy"), QStringLiteral("megjegyzés"),
                                         QStringLiteral("m.megj"), mod));
        EXPECT_EQ(a.feltetelek, b.feltetelek);
        EXPECT_EQ(a.leiras, b.leiras);
    }
}

// ---- check-list groups ----

TEST(SzuresFeltetelTeszt, CsoportNincsKijelolesNemSzur)
{
    // An empty array and an array without ticks must behave alike: no condition, no description
    // line, false.
    Eredmeny r;
    EXPECT_FALSE(CsoportSzuresFeltetel(r.feltetelek, r.leiras, TSzuresCsopArray(), QStringLiteral("csoport"),
                                       QStringLiteral("u.csop")));
    EXPECT_FALSE(CsoportSzuresFeltetel(r.feltetelek, r.leiras, Tomb({{"1", "A", false}, {"0", "(Üres)", false}}),
                                       QStringLiteral("csoport"), QStringLiteral("u.csop")));
    EXPECT_TRUE(r.feltetelek.isEmpty());
    EXPECT_TRUE(r.leiras.isEmpty());
    EXPECT_TRUE(CsoportListaNincsKijelolve(TSzuresCsopArray()));
}

TEST(SzuresFeltetelTeszt, CsoportSorokNullEsUres)
{
    Eredmeny r;
    // The expected items follow from these entries: NULL turns into "is NULL", the unticked KATA
    // is missing, the apostrophe of O'NEIL is doubled, and "(Üres)" is compared as the ordinary
    // value '0'. Only the last condition has no OR behind it.
    const TSzuresCsopArray t = Tomb({{"NULL", "RENDSZERGAZDA", true},
                                     {"KATA", "Kiss Kata", false},
                                     {"O'NEIL", "O'Neil", true},
                                     {"0", "(Üres)", true}});
    EXPECT_TRUE(
        CsoportSzuresFeltetel(r.feltetelek, r.leiras, t, QStringLiteral("felhasználó"), QStringLiteral("s.felh")));
    EXPECT_EQ(r.feltetelek, (QStringList{" AND (", "s.felh is NULL OR", "s.felh = 'O''NEIL' OR", "s.felh = '0'", ")"}));
    EXPECT_EQ(r.leiras, QStringList{QStringLiteral("felhasználó \"RENDSZERGAZDA\", \"O'Neil\", \"(Üres)\",")});
}

// Exactly one tick gives its caption; two ticks, no tick and an empty array all give an empty
// string.
TEST(SzuresFeltetelTeszt, EgyetlenKijeloltElem)
{
    EXPECT_EQ(EgyetlenKijeloltElem(Tomb({{"1", "A", false}, {"2", "B", true}})), QStringLiteral("B"));
    EXPECT_TRUE(EgyetlenKijeloltElem(Tomb({{"1", "A", true}, {"2", "B", true}})).isEmpty());
    EXPECT_TRUE(EgyetlenKijeloltElem(Tomb({{"1", "A", false}})).isEmpty());
    EXPECT_TRUE(EgyetlenKijeloltElem(TSzuresCsopArray()).isEmpty());
}

TEST(SzuresFeltetelTeszt, AllapotokOdaVissza)
{
    TSzuresCsopArray t = Tomb({{"1", "A", false}, {"2", "B", true}, {"3", "C", false}});
    EXPECT_EQ(CsoportListaMasolas(t), (QStringList{"A", "B", "C"}));

    // The list is sized beforehand, because CsoportListaAllapotBeallitas keeps the length it finds
    // and would write nothing into an empty one.
    QList<bool> lista(3, false);
    CsoportListaAllapotBeallitas(t, lista);
    EXPECT_EQ(lista, (QList<bool>{false, true, false}));
    // Inverting turns {false, true, false} into {true, false, true}; reading that back must untick
    // the middle entry as well as tick the outer two.
    CsoportListaKijelolesForditas(lista);
    EXPECT_EQ(lista, (QList<bool>{true, false, true}));
    CsoportListaAllapotBeolvasas(t, lista);
    EXPECT_TRUE(t[0].Kijelolt);
    EXPECT_FALSE(t[1].Kijelolt);
    EXPECT_TRUE(t[2].Kijelolt);
    // Changes the list of states only. The array still holds the ticks read before, and those are
    // what the check two lines below sees.
    CsoportListaMindenKijelol(lista);
    EXPECT_EQ(lista, (QList<bool>{true, true, true}));
    EXPECT_FALSE(CsoportListaNincsKijelolve(t));

    // A shorter list than the array leaves the rest unticked instead of reading past the end.
    QList<bool> rovid{true};
    // The third entry was ticked until now, so this shows that entries beyond the list are cleared
    // and do not keep their old tick.
    CsoportListaAllapotBeolvasas(t, rovid);
    EXPECT_TRUE(t[0].Kijelolt);
    EXPECT_FALSE(t[1].Kijelolt);
    EXPECT_FALSE(t[2].Kijelolt);
}

TEST(SzuresFeltetelTeszt, AllapotAtvetelCsakHozzaad)
{
    // The source and the target hold their entries in different orders, so a match by position
    // would tick the wrong one. Value 1 gets ticked, the unticked 2 changes nothing, 9 has no
    // partner and is ignored, and 3 keeps the tick it had.
    const TSzuresCsopArray forras = Tomb({{"1", "A", true}, {"2", "B", false}, {"9", "X", true}});
    TSzuresCsopArray cel = Tomb({{"2", "B", false}, {"1", "A", false}, {"3", "C", true}});
    CsoportListaAllapotAtvetel(forras, cel);
    EXPECT_FALSE(cel[0].Kijelolt);
    EXPECT_TRUE(cel[1].Kijelolt);
    EXPECT_TRUE(cel[2].Kijelolt);
}

// ---- on the server ----

class SzuresAdatbazisTeszt : public ::testing::Test {
protected:
    // Runs before each test on a fresh fixture object. The connection has to be fetched first,
    // since Futtat works on db.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        Futtat("create table szt_ugyfel (id integer primary key, nev varchar(50), csop integer, "
               "felh varchar(30), kelt date, osszeg numeric(18,2))");
        // The rows are chosen to tell right from almost right. "500 Bt" would be found beside "50%
        // Kft" if the percent sign worked as a wildcard; two rows have no felh, for the
        // administrator's entry; one has csop 0, for the empty entry.
        Futtat("insert into szt_ugyfel values "
               "(1, 'Kovács Béla', 1, 'KATA', '2024-01-10', 100.50),"
               "(2, 'kovácsné', 2, null, '2024-02-15', 200),"
               "(3, '50% Kft', 0, 'JOZSI', '2024-03-20', 300),"
               "(4, '500 Bt', 3, 'KATA', '2024-04-25', 400),"
               "(5, 'O''Brien', 1, null, '2024-05-30', 500)");
        Futtat("create table szt_csoport (id integer, megnevezes varchar(30))");
        Futtat("insert into szt_csoport values (1, 'Belföldi'), (2, 'Külföldi'), (3, 'Állami')");
        Futtat("create table felhasznalok (loginname varchar(30), fullname varchar(60))");
        // The administrator is stored in lower case to test the case-blind comparison, and one
        // login carries the deletion mark that must keep it off the list.
        Futtat("insert into felhasznalok values ('KATA', 'Kiss Kata'), ('rendszergazda', 'Rendszergazda'),"
               "('JOZSI', 'Nagy József'), ('ROBI-DELETED-1', 'Törölt Róbert')");
    }

    // ASSERT_TRUE leaves only this helper and not the test that called it, so a failed statement
    // is reported but the caller goes on.
    void Futtat(const char* sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }

    // Runs the fragments as a register query would. The base condition u.id>0 gives the first AND
    // something to follow, and the alias u must match the column names handed to the builders.
    // Sorting by ID makes the result comparable with a fixed list.
    QList<int> Azonositok(const QStringList& feltetelek)
    {
        QSqlQuery q(db);
        // Joined with line breaks, which also separate the items of an OR group from each other.
        const QString sql = QStringLiteral("select u.id from szt_ugyfel u where u.id>0")
                            + feltetelek.join(QLatin1Char('\n')) + QStringLiteral(" order by u.id");
        // A non-fatal check, because ASSERT cannot be used in a function that returns a value. The
        // SQL is printed to make a syntax error readable.
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        QList<int> ki;
        while (q.next())
            ki << q.value(0).toInt();
        return ki;
    }

    // Declared before db, so it is destroyed after it: the connection handle is gone by the time
    // the test database is taken down.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(SzuresAdatbazisTeszt, FeltetelekPontosanAVartSorokatValasztjak)
{
    // Each case is a function that builds its criteria and the IDs that must remain. Running them
    // on the server shows what the text comparisons cannot: that the SQL is accepted and selects
    // these rows.
    struct Eset {
        const char* nev;
        std::function<void(QStringList&, QStringList&)> epit;
        QList<int> vart;
    } esetek[] = {
        {"range",
         [](QStringList& f, QStringList& l) { SzuresTolIgFeltetel(f, l, "2", "kód", "u.id", "4"); },
         {2, 3, 4}},
        {"amount",
         [](QStringList& f, QStringList& l) { SzuresTolIgFeltetel(f, l, "100,5", "összeg", "u.osszeg", ""); },
         {1, 2, 3, 4, 5}},
        {"date",
         [](QStringList& f, QStringList& l) {
             // Both bounds fall exactly on stored dates, rows 2 and 4, so the result also proves
             // that the ends are inclusive.
             SzuresDatumFeltetel(f, l, "u.kelt", "kelt", QDate(2024, 2, 15), QDate(2024, 4, 25));
         },
         {2, 3, 4}},
        {"starts, any case",
         [](QStringList& f, QStringList& l) { SzuresSzovegFeltetel(f, l, "KOVÁCS", "név", "u.nev", 0); },
         {1, 2}},
        {"exact, any case",
         [](QStringList& f, QStringList& l) { SzuresSzovegFeltetel(f, l, "KOVÁCSNÉ", "név", "u.nev", 1); },
         {2}},
        {"percent is literal",
         [](QStringList& f, QStringList& l) { SzuresSzovegFeltetel(f, l, "50%", "név", "u.nev", 2); },
         {3}},
        {"apostrophe",
         [](QStringList& f, QStringList& l) { SzuresSzovegFeltetel(f, l, "o'b", "név", "u.nev", 0); },
         {5}},
        {"group with the administrator",
         [](QStringList& f, QStringList& l) {
             // Only the entry with the value "NULL" is ticked, so the rows without a user are
             // expected, 2 and 5.
             CsoportSzuresFeltetel(f, l, Tomb({{"NULL", "RENDSZERGAZDA", true}, {"KATA", "Kata", false}}), "felh",
                                   "u.felh");
         },
         {2, 5}},
        {"group empty entry",
         [](QStringList& f, QStringList& l) {
             // An ordinary value and the empty entry together: csop 2 is row 2, csop 0 is row 3.
             CsoportSzuresFeltetel(f, l, Tomb({{"2", "Külföldi", true}, {"0", "(Üres)", true}}), "csoport", "u.csop");
         },
         {2, 3}},
        {"combined",
         [](QStringList& f, QStringList& l) {
             // Two criteria in one query. Rows 1, 4 and 5 belong to the ticked groups, but row 5
             // lies above the bound of 4 and must drop out.
             SzuresTolIgFeltetel(f, l, "", "kód", "u.id", "4");
             CsoportSzuresFeltetel(f, l, Tomb({{"1", "Belföldi", true}, {"3", "Állami", true}}), "csoport", "u.csop");
         },
         {1, 4}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        QStringList f, l;
        e.epit(f, l);
        // Without this a builder that silently added nothing could go unnoticed in a case that
        // expects every row, such as "amount".
        EXPECT_FALSE(f.isEmpty());
        EXPECT_EQ(Azonositok(f), e.vart);
    }
}

TEST_F(SzuresAdatbazisTeszt, CsoportListaFeltoltes)
{
    TSzuresCsopArray t;
    // No sort order is given, so the captions decide it: "Állami" comes first although its ID is
    // 3. The "(Üres)" entry follows the rows and is not sorted among them.
    ASSERT_TRUE(CsoportListaFeltoltes(db, "szt_csoport", "id<>2", "", true, t, "megnevezes", "id"));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Ertek, "3");
    EXPECT_EQ(t[0].Felirat, "Állami");
    EXPECT_EQ(t[1].Felirat, "Belföldi");
    EXPECT_EQ(t[2].Ertek, "0");
    EXPECT_EQ(t[2].Felirat, "(Üres)");
    EXPECT_TRUE(CsoportListaNincsKijelolve(t));

    // The two column names differ only in case and count as one column, so value and caption are
    // equal. The array still holds the previous entries; a size of 3 shows that they were replaced
    // and not added to.
    ASSERT_TRUE(CsoportListaFeltoltes(db, "szt_csoport", "", "id desc", false, t, "MEGNEVEZES", "megnevezes"));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Ertek, "Állami");
    EXPECT_EQ(t[0].Felirat, "Állami");

    teszt::UzenetFigyelo figyelo;
    // The empty entry is asked for here too, yet the array must end up empty: after a failed read
    // not even "(Üres)" may appear.
    EXPECT_FALSE(CsoportListaFeltoltes(db, "nincs_ilyen_tabla", "", "", true, t, "nev", "id"));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(figyelo.uzenetek.size(), 1u);
}

TEST_F(SzuresAdatbazisTeszt, FelhasznaloListaFeltoltes)
{
    TSzuresCsopArray t;
    // User 5 is not the administrator, so the captions are plain full names. The order follows the
    // login names, and the deleted user is missing.
    ASSERT_TRUE(FelhasznaloListaFeltoltes(db, 5, t));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Ertek, "JOZSI");
    EXPECT_EQ(t[0].Felirat, "Nagy József");
    EXPECT_EQ(t[1].Ertek, "KATA");
    EXPECT_EQ(t[2].Ertek, "NULL");
    // The caption keeps the spelling stored in the table, although the comparison ignored case.
    EXPECT_EQ(t[2].Felirat, "rendszergazda");

    // User 1 sees the login with the full name in brackets, except on the administrator's own
    // entry, which stays a bare login.
    ASSERT_TRUE(FelhasznaloListaFeltoltes(db, 1, t));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[1].Felirat, "KATA (Kiss Kata)");
    EXPECT_EQ(t[2].Felirat, "rendszergazda");

    // Removing the table forces a read error while t still holds three entries, so the check for
    // an empty array means something.
    Futtat("drop table felhasznalok");
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(FelhasznaloListaFeltoltes(db, 1, t));
    EXPECT_TRUE(t.isEmpty());
}

// Rich-text notes: the match is on the text the user sees, never on the RTF markup.
TEST_F(SzuresAdatbazisTeszt, AzonositoListaARichTextLathatoSzovegeben)
{
    Futtat("create table szt_megj (id integer, megjegyzes text)");
    // Row 1 writes its accented letters both as code page bytes and as a Unicode escape, with bold
    // text in between. Rows 2 and 7 are plain text, 7 with leading blanks, row 3 has no value, and
    // row 4 carries a hidden generator group. Together they show whether the match sees the
    // readable text only.
    Futtat("insert into szt_megj values "
           "(1, '{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
           "  \\''c1rv\\''edzt\\u369?r\\''f5 t\\''fck\\''f6r\\par\\b f\\''far\\''f3g\\''e9p\\b0\\par}'),"
           "(2, 'alma körte'),"
           "(3, null),"
           "(4, '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Msftedit;}\\pard Kovács Béla\\par}'),"
           "(7, '  körte')");
    // mod 0 is "starts with" and 1 is "contains"; the last two rows use an empty value and an
    // unsupported mode, which must be refused without adding anything.
    struct Eset {
        const char* ertek;
        int mod;
        bool vart;
        const char* feltetel; // "" when nothing is added
        const char* leiras;
    } esetek[] = {
        {"árvíz", 0, true, " AND u.id in (0,1)", "megjegyzés \"árvíz\" részlettel kezdődik,"},
        {"TŰRŐ TÜK", 1, true, " AND u.id in (0,1)", "megjegyzés \"TŰRŐ TÜK\" részletet tartalmazza,"},
        {"fúrógép", 1, true, " AND u.id in (0,1)", "megjegyzés \"fúrógép\" részletet tartalmazza,"},
        {"körte", 1, true, " AND u.id in (0,2,7)", "megjegyzés \"körte\" részletet tartalmazza,"},
        // Blanks before the text do not count; the value itself is not trimmed.
        {"körte", 0, true, " AND u.id in (0,7)", "megjegyzés \"körte\" részlettel kezdődik,"},
        {"kovács", 0, true, " AND u.id in (0,4)", "megjegyzés \"kovács\" részlettel kezdődik,"},
        // Font tables and hidden groups are no text: nothing matches, and the list is never empty.
        {"arial", 1, true, " AND u.id in (0)", "megjegyzés \"arial\" részletet tartalmazza,"},
        {"msftedit", 1, true, " AND u.id in (0)", "megjegyzés \"msftedit\" részletet tartalmazza,"},
        {"rtf", 1, true, " AND u.id in (0)", "megjegyzés \"rtf\" részletet tartalmazza,"},
        {"", 0, false, "", ""},
        {"alma", 2, false, "", ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.ertek) + " / " + std::to_string(e.mod));
        QStringList f, l;
        EXPECT_EQ(SzuresAzonositoListaFeltetel(db, f, l, QString::fromUtf8(e.ertek), QStringLiteral("megjegyzés"),
                                               QStringLiteral("u.megjegyzes"), QStringLiteral("szt_megj"), e.mod),
                  e.vart);
        // The empty text marks the refused cases, where neither list may have grown.
        if (*e.feltetel) {
            EXPECT_EQ(f, QStringList{QString::fromUtf8(e.feltetel)});
            EXPECT_EQ(l, QStringList{QString::fromUtf8(e.leiras)});
        } else {
            EXPECT_TRUE(f.isEmpty());
            EXPECT_TRUE(l.isEmpty());
        }
    }

    // The condition stands in a register query as the others do.
    QStringList f, l;
    // The IDs come from szt_megj but are applied to the customers under the alias u. "ALMA" finds
    // note 2 whatever its case, so customer 2 is expected; the 0 in the list matches no customer.
    ASSERT_TRUE(SzuresAzonositoListaFeltetel(db, f, l, QStringLiteral("ALMA"), QStringLiteral("megjegyzés"),
                                             QStringLiteral("u.megjegyzes"), QStringLiteral("szt_megj"), 1));
    EXPECT_EQ(Azonositok(f), QList<int>{2});
}

TEST_F(SzuresAdatbazisTeszt, AzonositoListaOlvasasiHibanalSemmitSemAdHozza)
{
    teszt::UzenetFigyelo figyelo;
    // Both lists already hold an earlier criterion, so the test can see that a failure neither
    // adds to them nor clears them.
    QStringList f{QStringLiteral(" AND u.id>=1")}, l{QStringLiteral("kód nagyobb egyenlő, mint 1,")};
    EXPECT_FALSE(SzuresAzonositoListaFeltetel(db, f, l, QStringLiteral("x"), QStringLiteral("megjegyzés"),
                                              QStringLiteral("u.megjegyzes"), QStringLiteral("nincs_ilyen_tabla"), 1));
    EXPECT_EQ(f, QStringList{QStringLiteral(" AND u.id>=1")});
    EXPECT_EQ(l.size(), 1);
    // Fatal on purpose: the lines below read the first message, which must exist.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Hibaüzenet"));
    // The message opens with a fixed sentence, followed by details that must name the table that
    // could not be read.
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(QStringLiteral("Hiba történt az adatbázis-művelet közben!\n\n")))
        << figyelo.uzenetek[0].szoveg.toStdString();
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.contains(QStringLiteral("nincs_ilyen_tabla")));
}

TEST(SzuresArkategoriaTeszt, BeallitasNevekAlapertekkel)
{
    // Needs the company tables instead of the fixture's, so it brings its own test database.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    // Only the second name is set. Categories 1 and 3 must therefore fall back to "1. egységár"
    // and "3. egységár", which have a blank after the dot where the setting's key has none.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("2.egységár név"), QStringLiteral("Viszonteladói")));
    TSzuresCsopArray t;
    ArkategoriaListaFeltoltes(db, t);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Ertek, "1");
    EXPECT_EQ(t[0].Felirat, "1. egységár");
    EXPECT_EQ(t[1].Felirat, "Viszonteladói");
    EXPECT_EQ(t[2].Ertek, "3");
    EXPECT_EQ(t[2].Felirat, "3. egységár");
}

} // namespace
