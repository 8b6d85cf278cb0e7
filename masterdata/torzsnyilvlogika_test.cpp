/*
 * Runs the register routines against a live PostgreSQL connection and compares the outcome with
 * rows inserted by hand. Each database test fills tables through the fixture, builds the temporary
 * id table with the condition builders' output or with no conditions, and then reads it back,
 * sorts it, or lets a mass action work on it. The temporary table belongs to the session, so a
 * build and the statements that use it must run on the same connection. The column order, column
 * visibility and quick view tests at the end are plain functions of their arguments and need no
 * database.
 */
#include "masterdata/torzsnyilvlogika.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "core/rekordlekerdezes.h"
#include "core/szuresfeltetel.h"
#include "tests/common/torzs_tesztseged.h"

namespace {

// The register's rows of the temporary table's ids, as a table to select from.
QString Partnerek(bool megjegyzesekIs = false)
{
    // Takes the bare Select, which carries no conditions, and joins it to the temporary table
    // here, so the table alone decides which rows come back. Selecting s.* keeps the second id of
    // the join out of the result; otherwise the column count would be off and "id" ambiguous. The
    // closing alias x lets a caller append a where clause. PartnerTempTablaKeszites must have run
    // first.
    return QStringLiteral("(select s.* from (") + PartnerListaForras(megjegyzesekIs, {}, false).Select
           + QStringLiteral(") s join tempugyfelek lt on lt.id = s.id) x");
}
QString Termekek(bool megjegyzesekIs = false)
{
    // Same shape as Partnerek, and it needs temptermekek to exist. With megjegyzesekIs false the
    // note columns are still present but NULL, so the column count does not depend on the flag.
    return QStringLiteral("(select s.* from (") + TermekListaForras(megjegyzesekIs, {}, false).Select
           + QStringLiteral(") s join temptermekek lt on lt.id = s.id) x");
}

// Runs a select on the company database and answers a column (the first by default) of every row.
QStringList Oszlop(QSqlDatabase db, const QString& sql, const QString& mezo = {})
{
    // Rows come back in the order the query gives them, so a caller that compares lists must sort
    // in the SQL or expect a single row.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql);
    QStringList eredmeny;
    while (q.next()) {
        // Reading by name is needed for the ordered selects: they use "select *", where the first
        // column is the id and not the field under test.
        const QVariant v = mezo.isEmpty() ? q.value(0) : q.value(mezo);
        // NULL gets a visible mark because toString would turn it into an empty string, and a
        // comparison could not tell the two apart.
        eredmeny << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
    }
    return eredmeny;
}

// Fixture for the tests that need the database. Its helpers create partners and products that are
// referred to from different tables, and answer the questions a delete test asks: does the row
// still exist, is it hidden, is its photo there, did BUILDNO move.
class TorzsNyilv : public ::testing::Test {
protected:
    // Also serves "insert ... returning ID", where the answer is the new key. QVariant::toInt
    // turns NULL into 0, so an expected 0 does not tell a zero from a NULL.
    int Szam(const QString& sql, const QVariantList& ertekek = {}) { return k.Sql(sql, ertekek).toInt(); }

    // A partner referred to by one incoming invoice, and one by a petty-cash movement.
    int BejovoSzamlasPartner(const QString& nev)
    {
        // The UGYFELID of this row is what makes PartnerTorlese hide the partner instead of
        // deleting it; BEJOVOZODODO is one of the tables in PartnerHivatkozoTablak.
        const int id = k.Partner(nev);
        k.Sql(
            QStringLiteral("insert into BEJOVOZODODO (ZODODOSZAM, UGYFELID, FIZMODKOD, KELT, TELJESITES, ESEDEKESSEG, "
                           "TIZEDESBEALLITASOK, DEVIZANEM) values ('B-1', ?, 1, now(), now(), now(), '2222', 'HUF')"),
            {id});
        return id;
    }
    int PenzmozgasosPartner(const QString& nev)
    {
        // Refers to the partner through another table than BejovoSzamlasPartner does, so the tests
        // cover more than one entry of the list of referring tables. The number 1 and 'P-1' are
        // fixed and repeat when a test calls this twice.
        const int id = k.Partner(nev);
        k.Sql(QStringLiteral("insert into PENZMOZGASOK (PVAGYB, SORSZAM, DEVIZANEM, DATUM, BIZONYLATSZAM, JOGCIM, "
                             "UGYFELID, UGYFELNEV) values ('P', 1, 'HUF', now(), 'P-1', 'Egyéb', ?, ?)"),
              {id, nev});
        return id;
    }
    // A product on an invoice line, with a photo.
    int SzamlazottTermek(const QString& nev)
    {
        // The line stands without an invoice header inserted here: the reference check looks at
        // TERMEKID in the line table and at nothing else. The photo is added so that a test can
        // see it survive the hiding.
        const int id = k.Termek(nev);
        k.Sql(QStringLiteral("insert into ZODODOTETEL (FEJID, TERMEKID, TERMEKNEV, MEE, MENNYISEG, AFAKOD) "
                             "values (1, ?, ?, 'db', 1, 1)"),
              {id, nev});
        Fenykep(id);
        return id;
    }
    void Fenykep(int termekId)
    {
        // The tests look at whether a row exists for the TERMEKID, not at the picture. The
        // explicit length fixes the array at four bytes whatever their values.
        k.Sql(QStringLiteral("insert into FENYKEPEK (TERMEKID, KEP1) values (?, ?)"),
              {termekId, QByteArray("\xFF\xD8\xFF\xD9", 4)});
    }
    bool Van(const QString& tabla, int id)
    {
        // A hidden row still counts as present, so this tells a delete from a hide; Torolt tells a
        // hidden row from a visible one.
        return Szam(QStringLiteral("select count(*) from %1 where ID = ?").arg(tabla), {id}) == 1;
    }
    bool VanFenykep(int termekId)
    {
        // Exactly one photo is expected, so two rows for the same product would answer false as
        // well.
        return Szam(QStringLiteral("select count(*) from FENYKEPEK where TERMEKID = ?"), {termekId}) == 1;
    }
    QString Torolt(const QString& tabla, int id)
    {
        // NULL, the state of a visible or restored row, comes back as a null QString, which the
        // tests compare with QString(). Qt treats a null and an empty string as equal in that
        // comparison.
        const QVariant v = k.Sql(QStringLiteral("select TOROLT from %1 where ID = ?").arg(tabla), {id});
        return v.isNull() ? QString() : v.toString();
    }
    int BuildNo(const QString& tabla, int id)
    {
        // Hiding and restoring must leave this number alone. The tests first set it to a value
        // such as 4 or 9, so that both a raise and a reset to zero would show.
        return Szam(QStringLiteral("select BUILDNO from %1 where ID = ?").arg(tabla), {id});
    }

    // Holds the connection, k.ceg, and the insert helpers. googletest makes a new fixture object
    // for each test. The tests count whole tables, 301 partners for instance, so they depend on
    // starting without partners or products left by another one.
    teszt::TorzsKornyezet k;
};

// ---------------------------------------------------------------------------------------------
// Temporary tables

TEST_F(TorzsNyilv, PartnerTempTablaOszlopaiEsFeltetelei)
{
    // The group gives the join to csoportok something to find; its name must come back as ucsop1.
    const int csop = Szam(
        QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Nagyker', 'P') returning ID"));
    const int fizmod = Szam(QStringLiteral("select min(ID) from FIZMOD where ID > 0"));
    const QString fizmodNev = k.Sql(QStringLiteral("select MEGNEVEZES from FIZMOD where ID = ?"), {fizmod}).toString();
    // Even numbers get the group and odd ones 0, so Partner 002 has a group name. The padding to
    // three digits matters for the later filter: "partner 1" then matches 100 to 199, which is 100
    // rows, while unpadded names would also match 1 and 10 to 19 and give 111.
    k.Sql(QStringLiteral(
              "insert into UGYFEL (SZLANEV, CSOPORT1, FIZMODKOD, MEGJEGYZES, MEGJEGYZESSZLA, BANKZODODOSZAM, "
              "ZODODOZASIMOD) select 'Partner ' || lpad(g::text, 3, '0'), case when g % 2 = 0 then ? else 0 end, "
              "?, 'jegyzet ' || g, 'szla ' || g, '1177-' || g, 'E' from generate_series(1, 300) g"),
          {csop, fizmod});
    // A partner made without a group, to show that the left join keeps such a row and yields NULL
    // for the group name. It is inserted last, and its id later serves as the upper bound of the
    // id filter.
    const int masik = k.Partner(QStringLiteral("Kovács Kft."));

    PartnerTempTablaKeszites(k.ceg, false, {});
    // The 301 rows are the 300 generated ones and masik. In the catalog check that follows, attnum
    // > 0 leaves out PostgreSQL's system columns, so a count of 1 means the id column stands
    // alone.
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from tempugyfelek")), 301);
    // The temporary table holds the ids only; the rows come through the list select.
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from pg_attribute where attrelid = 'pg_temp.tempugyfelek'::regclass "
                                  "and attnum > 0 and not attisdropped")),
              1);
    // An equal count shows that the two left joins neither drop a partner without a match nor
    // multiply one that has several.
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from ") + Partnerek()), 301);
    {
        QSqlQuery q = PontosLekerdezes(k.ceg);
        LekerdezesFuttatas(q, QStringLiteral("select * from ") + Partnerek()
                                  + QStringLiteral(" where szlanev = 'Partner 002'"));
        // Stops the test here if the row is missing, since the checks below would otherwise read
        // values from a query that stands on no record.
        ASSERT_TRUE(q.next());
        const QSqlRecord r = q.record();
        // The names prove that no column is lost, and the count after the loop that none is added.
        // A new column in PartnerListaForras therefore needs both a name here and a higher count.
        for (const char* mezo : {"id",
                                 "szlanev",
                                 "szlaorszag",
                                 "szlairsz",
                                 "szlavaros",
                                 "szlacim",
                                 "posnev",
                                 "posorszag",
                                 "posirsz",
                                 "posvaros",
                                 "poscim",
                                 "kapcsolattarto",
                                 "telefon",
                                 "fax",
                                 "bankzododoszam",
                                 "email",
                                 "web",
                                 "adoszam",
                                 "euadoszam",
                                 "kedvezmeny",
                                 "torolt",
                                 "fizmodkod",
                                 "arkategid",
                                 "zododozasimod",
                                 "megjegyzes",
                                 "megjegyzesszla",
                                 "ucsop1",
                                 "fizetesimod"})
            EXPECT_GE(r.indexOf(QString::fromLatin1(mezo)), 0) << mezo;
        EXPECT_EQ(r.count(), 28);
        EXPECT_EQ(q.value(QStringLiteral("ucsop1")).toString(), QStringLiteral("Nagyker"));
        EXPECT_EQ(q.value(QStringLiteral("fizetesimod")).toString(), fizmodNev);
        EXPECT_EQ(q.value(QStringLiteral("bankzododoszam")).toString(), QStringLiteral("1177-2"));
        EXPECT_EQ(q.value(QStringLiteral("zododozasimod")).toString(), QStringLiteral("E"));
        // The stored row does have notes, 'jegyzet 2' and 'szla 2'. They read as NULL because the
        // select was built without notes and puts typed NULLs in their place.
        EXPECT_TRUE(q.value(QStringLiteral("megjegyzes")).isNull());
        EXPECT_TRUE(q.value(QStringLiteral("megjegyzesszla")).isNull());
    }
    EXPECT_EQ(Oszlop(k.ceg, QStringLiteral("select ucsop1 from %1 where id = %2").arg(Partnerek()).arg(masik)),
              QStringList{QStringLiteral("<NULL>")});

    // Again, with the notes and a condition from the filter builders (rebuilt over the old table).
    QStringList feltetelek, leiras;
    // The builders append to feltetelek and leiras. ASSERT is used because a builder that added no
    // condition would leave the list unfiltered, and the counts below would fail without showing
    // why.
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("partner 1"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 0));
    // An open lower end and masik as the upper end: the range is there to prove that two
    // conditions combine, and it removes none of the rows the name filter finds.
    ASSERT_TRUE(SzuresTolIgFeltetel(feltetelek, leiras, QString(), QStringLiteral("ügyfélkód"), QStringLiteral("u.id"),
                                    QString::number(masik)));
    // The table from the first build still exists on the connection. The routine drops it before
    // creating it again; without that step the create would fail on the name.
    PartnerTempTablaKeszites(k.ceg, true, feltetelek);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from tempugyfelek")), 100); // Partner 100..199
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from ") + Partnerek(true)), 100);
    // In SQL, joining a NULL with || makes the whole expression NULL, so this single comparison
    // proves that both note fields were carried.
    EXPECT_EQ(Oszlop(k.ceg, QStringLiteral("select megjegyzes || '/' || megjegyzesszla from ") + Partnerek(true)
                                + QStringLiteral(" where szlanev = 'Partner 150'")),
              QStringList{QStringLiteral("jegyzet 150/szla 150")});
}

// The product side of the same checks: a table of ids only, the exact set of list columns, the
// joined names, and notes that appear on request.
TEST_F(TorzsNyilv, TermekTempTablaOszlopai)
{
    const int csop = Szam(
        QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Italok', 'T') returning ID"));
    const int afa = Szam(QStringLiteral("select min(ID) from AFAKULCS"));
    const QString rovid = k.Sql(QStringLiteral("select ROVIDNEV from AFAKULCS where ID = ?"), {afa}).toString();
    // Each row is recognisable by its number: BUILDNO is g, the first ten have the group, and the
    // gross price is g * 127.635. Row 7 must therefore give 7 * 127.635 = 893.445.
    k.Sql(QStringLiteral(
              "insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, BRUTTOAR3, "
              "AFAKOD, CSOPORT1, MEGJEGYZES, BUILDNO) select 'Termék ' || g, 'db', g * 100.5, 0, 0, "
              "g * 127.635, 0, 0, ?, case when g <= 10 then ? else 0 end, 'megj ' || g, g "
              "from generate_series(1, 300) g"),
          {afa, csop});

    TermekTempTablaKeszites(k.ceg, false, {});
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from temptermekek")), 300);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from pg_attribute where attrelid = 'pg_temp.temptermekek'::regclass "
                                  "and attnum > 0 and not attisdropped")),
              1);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from ") + Termekek() + QStringLiteral(" where tcsop1 = 'Italok'")),
              10);
    QSqlQuery q = PontosLekerdezes(k.ceg);
    LekerdezesFuttatas(q, QStringLiteral("select * from ") + Termekek()
                              + QStringLiteral(" where megnevezes = 'Termék 7'"));
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    for (const char* mezo :
         {"id", "megnevezes", "termekkod", "mee", "vtsz", "nettoar", "bruttoar", "nettoar2", "bruttoar2", "nettoar3",
          "bruttoar3", "torolt", "afakod", "buildno", "megjegyzes", "megjegyzesszla", "tcsop1", "afakulcs"})
        EXPECT_GE(r.indexOf(QString::fromLatin1(mezo)), 0) << mezo;
    EXPECT_EQ(r.count(), 18);
    EXPECT_EQ(q.value(QStringLiteral("afakulcs")).toString(), rovid);
    EXPECT_EQ(q.value(QStringLiteral("buildno")).toInt(), 7);
    // Compared as a decimal text, so the third decimal must survive exactly; a comparison of
    // doubles could hide a small error or report a false one.
    EXPECT_EQ(Decimal::FromVariant(q.value(QStringLiteral("bruttoar"))).ToString(), QStringLiteral("893.445"));
    EXPECT_TRUE(q.value(QStringLiteral("megjegyzes")).isNull());

    QStringList feltetelek, leiras;
    // With the last argument 1 the name has to match as a whole, case ignored: "TERMÉK 2" finds
    // Termék 2 alone, not 20 to 29 as the 0 used elsewhere would.
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("TERMÉK 2"), QStringLiteral("a megnevezés"),
                                     QStringLiteral("t.megnevezes"), 1));
    TermekTempTablaKeszites(k.ceg, true, feltetelek);
    EXPECT_EQ(Oszlop(k.ceg, QStringLiteral("select megjegyzes from ") + Termekek(true)),
              QStringList{QStringLiteral("megj 2")});
}

// The list of the register finds the temporary table's rows in both forms: unfiltered by the
// same conditions, filtered by the join; the rows by id need no table at all.
TEST_F(TorzsNyilv, ListaForrasaATempTablaSoraitAdja)
{
    // A case without an else gives NULL, so 20 of the 60 partners are hidden and 40 are visible.
    // The status condition thus has rows both to keep and to drop.
    k.Sql(
        QStringLiteral("insert into UGYFEL (SZLANEV, TOROLT) select 'Partner ' || g, case when g % 3 = 0 then 'T' end "
                       "from generate_series(1, 60) g"));
    const int afa = Szam(QStringLiteral("select min(ID) from AFAKULCS"));
    k.Sql(QStringLiteral(
              "insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, BRUTTOAR3, "
              "AFAKOD, TOROLT) select 'Termék ' || g, 'db', g, 0, 0, g, 0, 0, ?, "
              "case when g % 4 = 0 then 'T' end from generate_series(1, 40) g"),
          {afa});
    // The list selects carry no order of their own, so the ids are sorted here before two lists
    // are compared.
    const auto idk = [&](const QString& select) {
        return Oszlop(k.ceg, QStringLiteral("select id from (") + select + QStringLiteral(") x order by id"));
    };

    // Conditions are appended after "where u.id>0", which is why this text has to begin with AND.
    QStringList csakStatusz{QStringLiteral(" AND u.torolt is null ")};
    QStringList nevvel = csakStatusz, leiras;
    ASSERT_TRUE(SzuresSzovegFeltetel(nevvel, leiras, QStringLiteral("partner 1"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 0));
    // Three strengths of filter: none, the status alone, and status with a name. The last keeps
    // Partner 1 and 10 to 19 without the hidden 12, 15 and 18, which leaves 8 rows.
    for (const QStringList& f : {QStringList(), csakStatusz, nevvel}) {
        PartnerTempTablaKeszites(k.ceg, false, f);
        const QStringList tempben = idk(QStringLiteral("select id from tempugyfelek"));
        // Without this, two empty lists would compare equal and prove nothing.
        EXPECT_FALSE(tempben.isEmpty());
        // The flag chooses the form of the select and not the rows, so both values are tried on
        // the same conditions. With false, Lista repeats the conditions and KesobbiLista joins the
        // table; with true, Lista is the join and KesobbiLista is empty, hence the check before it
        // is run.
        for (bool szurt : {false, true}) {
            const TNyilvForras forras = PartnerListaForras(false, f, szurt);
            EXPECT_EQ(idk(forras.Lista), tempben) << f.join(u' ').toStdString() << szurt;
            if (!forras.KesobbiLista.isEmpty()) {
                EXPECT_EQ(idk(forras.KesobbiLista), tempben) << f.join(u' ').toStdString();
            }
        }
    }
    // Later the table decides: a partner hidden since the opening stays listed.
    PartnerTempTablaKeszites(k.ceg, false, csakStatusz);
    const QStringList nyitaskor = idk(QStringLiteral("select id from tempugyfelek"));
    // Partner 1 was visible when the table was built, as 1 is not divisible by 3. Repeating the
    // status condition would now lose it, while the join still finds its id in the table.
    k.Sql(QStringLiteral("update UGYFEL set TOROLT = 'T' where SZLANEV = 'Partner 1'"));
    EXPECT_EQ(idk(PartnerListaForras(false, csakStatusz, false).KesobbiLista), nyitaskor);
    const TNyilvForras p = PartnerListaForras(false, nevvel, true);
    EXPECT_FALSE(p.Select.contains(QStringLiteral("tempugyfelek")));
    // With the table dropped, Select has to run by itself. It answers all 60 partners, hidden ones
    // included, although it was asked for with conditions: those belong to Lista and not to
    // Select.
    TempTablaTorles(k.ceg, PartnerTempTabla);
    EXPECT_EQ(idk(p.Select).size(), 60);

    QStringList termekFeltetel{QStringLiteral(" AND t.torolt is null ")};
    ASSERT_TRUE(SzuresSzovegFeltetel(termekFeltetel, leiras, QStringLiteral("termék 2"), QStringLiteral("a megnevezés"),
                                     QStringLiteral("t.megnevezes"), 0));
    TermekTempTablaKeszites(k.ceg, false, termekFeltetel);
    const QStringList termekek = idk(QStringLiteral("select id from temptermekek"));
    EXPECT_EQ(termekek.size(), 8); // Termék 2 and 20..29, but for the hidden 20, 24 and 28
    // The table was built with megjegyzesekIs false and is read with true. This works because the
    // flag changes the columns of the list and not the ids in the table.
    for (bool szurt : {false, true})
        EXPECT_EQ(idk(TermekListaForras(true, termekFeltetel, szurt).Lista), termekek) << szurt;
}

// A hostile value reaches the table only as quoted text.
TEST_F(TorzsNyilv, IdezoJelesFeltetelNemValtoztatjaAzSqlt)
{
    k.Partner(QStringLiteral("O'Brien Ltd."));
    k.Partner(QStringLiteral("Más Kft."));
    QStringList feltetelek, leiras;
    // The apostrophe has to be quoted by the condition builder. Left as it is, it would end the
    // SQL literal early and the create statement would fail.
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("o'b"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 0));
    PartnerTempTablaKeszites(k.ceg, false, feltetelek);
    EXPECT_EQ(Oszlop(k.ceg, QStringLiteral("select szlanev from ") + Partnerek()),
              QStringList{QStringLiteral("O'Brien Ltd.")});

    feltetelek.clear();
    // Spliced in unquoted, this value would turn the condition into one that is true for both
    // partners. As plain text it matches no name, so the expected count is 0 and not 2.
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("x' or '1'='1"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 2));
    PartnerTempTablaKeszites(k.ceg, false, feltetelek);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from tempugyfelek")), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from UGYFEL")), 2);
}

// ---------------------------------------------------------------------------------------------
// Ordered select

TEST_F(TorzsNyilv, RendezettSelectSzovege)
{
    // The direction is raised to upper case, while the field name is kept as given. Sorting by ID
    // still gets the id appended, which repeats the key without changing the order.
    EXPECT_EQ(NyilvRendezettSelect(PartnerTempTabla, QStringLiteral("SZLANEV"), QStringLiteral("ASC")),
              QStringLiteral("select * from tempugyfelek where id>0 order by SZLANEV ASC, id"));
    EXPECT_EQ(NyilvRendezettSelect(TermekTempTabla, QStringLiteral("TERMEKKOD"), QStringLiteral("desc")),
              QStringLiteral("select * from temptermekek where id>0 order by TERMEKKOD DESC, id"));
    EXPECT_EQ(NyilvRendezettSelect(PartnerTempTabla, QStringLiteral("ID"), QStringLiteral("DESC")),
              QStringLiteral("select * from tempugyfelek where id>0 order by ID DESC, id"));

    struct Rossz {
        const char* mezo;
        const char* irany;
    };
    // Field and direction become part of the SQL text, as neither can be bound as a parameter, so
    // anything but a plain name and ASC or DESC must throw. The cases include an empty name, a
    // leading digit and a name with an alias before it.
    for (const Rossz& r :
         {Rossz{"SZLANEV; drop table UGYFEL", "ASC"}, Rossz{"SZLANEV", "ASC; drop table UGYFEL"}, Rossz{"", "ASC"},
          Rossz{"SZLANEV", ""}, Rossz{"1ID", "ASC"}, Rossz{"SZLANEV", "NULLS FIRST"}, Rossz{"u.szlanev", "ASC"}}) {
        EXPECT_THROW(NyilvRendezettSelect(PartnerTempTabla, QString::fromUtf8(r.mezo), QString::fromUtf8(r.irany)),
                     AdatbazisHiba)
            << r.mezo << " " << r.irany;
    }
}

TEST_F(TorzsNyilv, RendezesMagyarAbcSzerintEsAzonosNevekAzonositoSzerint)
{
    // The insertion order is deliberately not alphabetical; otherwise a result in id order could
    // pass for a sorted one.
    const QStringList nevek{QStringLiteral("Csiga"),  QStringLiteral("Bél"),   QStringLiteral("Ödön"),
                            QStringLiteral("Alma"),   QStringLiteral("Cukor"), QStringLiteral("Álmos"),
                            QStringLiteral("Oszkár"), QStringLiteral("Péter"), QStringLiteral("Dió")};
    for (const QString& n : nevek)
        k.Partner(n);
    const int elso = k.Partner(QStringLiteral("Azonos"));
    const int masodik = k.Partner(QStringLiteral("Azonos"));
    PartnerTempTablaKeszites(k.ceg, false, {});
    // The server's order over the rows of the register, for comparison with the expected one.
    {
        // The register's temporary table has no name column to sort by, so the full rows are
        // copied into a second temporary table. NyilvRendezettSelect can then be run on it as on
        // any other.
        QSqlQuery q = PontosLekerdezes(k.ceg);
        LekerdezesFuttatas(q, QStringLiteral("create temp table tempteljes as select * from ") + Partnerek());
    }
    const QString teljes = QStringLiteral("#tempteljes");

    // hu-HU: a/á are one letter (the rest decides), "cs" is a letter of its own after "c", "ö" after "o".
    const QStringList novekvo{QStringLiteral("Alma"),   QStringLiteral("Álmos"), QStringLiteral("Azonos"),
                              QStringLiteral("Azonos"), QStringLiteral("Bél"),   QStringLiteral("Cukor"),
                              QStringLiteral("Csiga"),  QStringLiteral("Dió"),   QStringLiteral("Oszkár"),
                              QStringLiteral("Ödön"),   QStringLiteral("Péter")};
    EXPECT_EQ(Oszlop(k.ceg, NyilvRendezettSelect(teljes, QStringLiteral("SZLANEV"), QStringLiteral("ASC")),
                     QStringLiteral("szlanev"))
                  .join(u',')
                  .toStdString(),
              novekvo.join(u',').toStdString());
    QStringList csokkeno = novekvo;
    // A plain reversal is enough for the expected names: the two rows called Azonos swap places
    // unseen. Their order by id is checked separately below.
    std::reverse(csokkeno.begin(), csokkeno.end());
    EXPECT_EQ(Oszlop(k.ceg, NyilvRendezettSelect(teljes, QStringLiteral("SZLANEV"), QStringLiteral("DESC")),
                     QStringLiteral("szlanev"))
                  .join(u',')
                  .toStdString(),
              csokkeno.join(u',').toStdString());

    // The tiebreak keeps equal names in id order in both directions.
    QSqlQuery q = PontosLekerdezes(k.ceg);
    // The appended id has no direction, so it sorts ascending even beside a descending name. The
    // expected pair is therefore the same in both rounds.
    for (const QString& irany : {QStringLiteral("ASC"), QStringLiteral("DESC")}) {
        LekerdezesFuttatas(q, NyilvRendezettSelect(teljes, QStringLiteral("SZLANEV"), irany));
        QList<int> azonosak;
        while (q.next())
            if (q.value(QStringLiteral("szlanev")).toString() == u"Azonos")
                azonosak << q.value(QStringLiteral("id")).toInt();
        EXPECT_EQ(azonosak, (QList<int>{elso, masodik})) << irany.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Price categories

TEST_F(TorzsNyilv, ArkategoriakHasznalata)
{
    // Over an empty table bool_or gives NULL, and the coalesce in the query turns that into false.
    TArkategoriaHasznalat h = ArkategoriakHasznalata(k.ceg);
    EXPECT_FALSE(h.Ar2); // no products at all
    EXPECT_FALSE(h.Ar3);

    // The first net price is not 0 in these rows, and it must not make category 2 or 3 count as
    // used.
    k.Sql(QStringLiteral(
        "insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, BRUTTOAR3) "
        "select 'T' || g, 'db', g, 0, 0, g, 0, 0 from generate_series(1, 200) g"));
    h = ArkategoriakHasznalata(k.ceg);
    EXPECT_FALSE(h.Ar2);
    EXPECT_FALSE(h.Ar3);

    const int t = k.Termek(QStringLiteral("Akciós"));
    // A tiny negative price counts as used: the query asks whether the value differs from 0, not
    // whether it is above 0. One such row among 201 is enough.
    k.Sql(QStringLiteral("update TERMEK set NETTOAR3 = -0.0001 where ID = ?"), {t});
    h = ArkategoriakHasznalata(k.ceg);
    EXPECT_FALSE(h.Ar2);
    EXPECT_TRUE(h.Ar3);

    k.Sql(QStringLiteral("update TERMEK set NETTOAR2 = 12.5 where ID = ?"), {t});
    h = ArkategoriakHasznalata(k.ceg);
    EXPECT_TRUE(h.Ar2);
    EXPECT_TRUE(h.Ar3);
}

// ---------------------------------------------------------------------------------------------
// Delete, hide, restore

// Every referring table exists with the column the check reads, so a missing name cannot pass
// for "not referenced".
TEST_F(TorzsNyilv, HivatkozoTablakLeteznek)
{
    struct Eset {
        QStringList tablak;
        const char* mezo;
    };
    // The lists hold upper case names, while PostgreSQL folds unquoted names to lower case, so
    // both sides are lowered before they are compared.
    for (const Eset& e : {Eset{PartnerHivatkozoTablak(), "ugyfelid"}, Eset{TermekHivatkozoTablak(), "termekid"}}) {
        for (const QString& t : e.tablak)
            EXPECT_EQ(
                Szam(QStringLiteral("select count(*) from information_schema.columns where table_schema = "
                                    "current_schema() and lower(table_name) = lower(?) and lower(column_name) = ?"),
                     {t, QString::fromLatin1(e.mezo)}),
                1)
                << t.toStdString();
    }
    // The fixed sizes catch a table taken out of a list, which the loop above cannot notice.
    // Adding a referring table means raising the number here.
    EXPECT_EQ(PartnerHivatkozoTablak().size(), 7);
    EXPECT_EQ(TermekHivatkozoTablak().size(), 6);
}

TEST_F(TorzsNyilv, PartnerTorleseVagyRejtese)
{
    const int bejovo = BejovoSzamlasPartner(QStringLiteral("Beszállító Kft."));
    const int penz = PenzmozgasosPartner(QStringLiteral("Pénztáros Bt."));
    const int szabad = k.Partner(QStringLiteral("Szabad Kft."));
    // Sets every partner to 4 before the deletes, so the later checks can show that neither hiding
    // nor restoring raises the number.
    k.Sql(QStringLiteral("update UGYFEL set BUILDNO = 4"));

    EXPECT_EQ(PartnerTorlese(k.ceg, bejovo), TorlesEredmeny::Rejtve);
    EXPECT_EQ(PartnerTorlese(k.ceg, penz), TorlesEredmeny::Rejtve);
    EXPECT_EQ(PartnerTorlese(k.ceg, szabad), TorlesEredmeny::Torolve);

    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), bejovo), QStringLiteral("T"));
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), penz), QStringLiteral("T"));
    EXPECT_FALSE(Van(QStringLiteral("UGYFEL"), szabad));
    EXPECT_EQ(BuildNo(QStringLiteral("UGYFEL"), bejovo), 4);
    ASSERT_TRUE(k.ceg.transaction()); // no transaction was left open
    k.ceg.rollback();

    // Restores one of the two hidden partners; the other has to stay hidden, which shows that the
    // update goes by id.
    PartnerRejtettAllapotVisszavonasa(k.ceg, penz);
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), penz), QString());
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), bejovo), QStringLiteral("T"));
    EXPECT_EQ(BuildNo(QStringLiteral("UGYFEL"), penz), 4);
}

// Covers both outcomes for a product with a photo: hidden, the photo stays for a later restore;
// deleted, the photo goes in the same transaction.
TEST_F(TorzsNyilv, TermekTorleseVagyRejteseFenykeppel)
{
    const int szamlazott = SzamlazottTermek(QStringLiteral("Kávé"));
    const int szabad = k.Termek(QStringLiteral("Tea"));
    Fenykep(szabad);
    // A third product that is not deleted. Its photo would vanish too if the photo delete were not
    // limited to the id.
    const int masik = k.Termek(QStringLiteral("Kakaó"));
    Fenykep(masik);
    k.Sql(QStringLiteral("update TERMEK set BUILDNO = 9"));

    EXPECT_EQ(TermekTorlese(k.ceg, szamlazott), TorlesEredmeny::Rejtve);
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), szamlazott), QStringLiteral("T"));
    EXPECT_TRUE(VanFenykep(szamlazott));
    EXPECT_EQ(BuildNo(QStringLiteral("TERMEK"), szamlazott), 9);

    EXPECT_EQ(TermekTorlese(k.ceg, szabad), TorlesEredmeny::Torolve);
    EXPECT_FALSE(Van(QStringLiteral("TERMEK"), szabad));
    EXPECT_FALSE(VanFenykep(szabad));
    EXPECT_TRUE(VanFenykep(masik)); // only the deleted product's photo goes

    TermekRejtettAllapotVisszavonasa(k.ceg, szamlazott);
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), szamlazott), QString());
    EXPECT_EQ(BuildNo(QStringLiteral("TERMEK"), szamlazott), 9);
}

TEST_F(TorzsNyilv, PartnerTomegesTorlesEsVisszaallitas)
{
    k.Sql(QStringLiteral(
        "insert into UGYFEL (SZLANEV, BUILDNO) select 'Törlendő ' || g, 3 from generate_series(1, 250) g"));
    const int bejovo = BejovoSzamlasPartner(QStringLiteral("Törlendő beszállító"));
    const int penz = PenzmozgasosPartner(QStringLiteral("Törlendő pénztáros"));
    const int kivul = k.Partner(QStringLiteral("Marad Kft."));
    const int kivulHivatkozott = PenzmozgasosPartner(QStringLiteral("Marad Bt."));
    // Run after the helpers, which do not set BUILDNO themselves, so that the referred partners
    // start from 3 as well.
    k.Sql(QStringLiteral("update UGYFEL set BUILDNO = 3"));

    QStringList feltetelek, leiras;
    // The filter finds the 250 generated names and the two referred partners, 252 in all. The two
    // called Marad stay outside, one free and one referred to, so both the delete and the hide can
    // be seen to keep to the list.
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("törlendő"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 0));
    PartnerTempTablaKeszites(k.ceg, false, feltetelek);
    ASSERT_EQ(Szam(QStringLiteral("select count(*) from tempugyfelek")), 252);

    PartnerTomegesTorles(k.ceg);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from UGYFEL where SZLANEV like 'Törlendő %'")), 2);
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), bejovo), QStringLiteral("T"));
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), penz), QStringLiteral("T"));
    EXPECT_EQ(BuildNo(QStringLiteral("UGYFEL"), bejovo), 3);
    // Rows outside the list are not touched.
    EXPECT_TRUE(Van(QStringLiteral("UGYFEL"), kivul));
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), kivul), QString());
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), kivulHivatkozott), QString());

    // Restore over a list of all partners with the hidden ones among them.
    k.Sql(QStringLiteral("update UGYFEL set TOROLT = 'T' where ID = ?"), {kivul});
    // The new filter replaces the old list, and the last argument 2 lets the word match inside a
    // name. Only bejovo gets into the table, so penz and kivul must stay hidden after the restore.
    feltetelek.clear();
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("beszállító"), QStringLiteral("a név"),
                                     QStringLiteral("u.szlanev"), 2));
    PartnerTempTablaKeszites(k.ceg, false, feltetelek);
    PartnerTomegesVisszaallitas(k.ceg);
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), bejovo), QString());
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), penz), QStringLiteral("T"));
    EXPECT_EQ(Torolt(QStringLiteral("UGYFEL"), kivul), QStringLiteral("T"));
    EXPECT_EQ(BuildNo(QStringLiteral("UGYFEL"), bejovo), 3);
}

TEST_F(TorzsNyilv, TermekTomegesTorlesArvaFenykepekkel)
{
    k.Sql(QStringLiteral(
        "insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, BRUTTOAR3, "
        "BUILDNO) select 'Lista ' || g, 'db', 1, 0, 0, 1, 0, 0, 2 from generate_series(1, 300) g"));
    // The pattern covers 1, 10 to 19 and 100 to 199, so 111 of the 300 products have a photo and
    // the rest have none.
    k.Sql(QStringLiteral(
        "insert into FENYKEPEK (TERMEKID, KEP1) select ID, null from TERMEK where MEGNEVEZES like 'Lista 1%'"));
    const int szamlazott = SzamlazottTermek(QStringLiteral("Lista számlázott"));
    const int kivul = k.Termek(QStringLiteral("Más termék"));
    Fenykep(kivul);
    k.Sql(QStringLiteral("update TERMEK set BUILDNO = 2"));

    QStringList feltetelek, leiras;
    ASSERT_TRUE(SzuresSzovegFeltetel(feltetelek, leiras, QStringLiteral("lista"), QStringLiteral("a megnevezés"),
                                     QStringLiteral("t.megnevezes"), 0));
    TermekTempTablaKeszites(k.ceg, false, feltetelek);
    // The 300 generated products and the invoiced one, whose name also begins with Lista.
    ASSERT_EQ(Szam(QStringLiteral("select count(*) from temptermekek")), 301);

    TermekTomegesTorles(k.ceg);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from TERMEK where MEGNEVEZES like 'Lista%'")), 1);
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), szamlazott), QStringLiteral("T"));
    EXPECT_EQ(BuildNo(QStringLiteral("TERMEK"), szamlazott), 2);
    EXPECT_TRUE(VanFenykep(szamlazott));
    EXPECT_TRUE(VanFenykep(kivul));
    // Of 113 photos, the 111 of deleted products go. Those of the hidden product and of the one
    // outside the list remain, because the mass action removes photos whose product no longer
    // exists.
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from FENYKEPEK")), 2);
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), kivul), QString());

    // Uses the same temporary table without a rebuild. It still holds the ids of the deleted
    // products, but they match no row, so the update reaches just the hidden one.
    TermekTomegesVisszaallitas(k.ceg);
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), szamlazott), QString());
    EXPECT_EQ(BuildNo(QStringLiteral("TERMEK"), szamlazott), 2);
}

// A failing photo delete takes the product delete back with it, single and mass alike; the
// mass hiding does not run after a failed delete.
TEST_F(TorzsNyilv, TermekTorlesHibajaVisszagorget)
{
    const int szabad = k.Termek(QStringLiteral("Tea"));
    Fenykep(szabad);
    const int szamlazott = SzamlazottTermek(QStringLiteral("Kávé"));
    QSqlQuery ddl = PontosLekerdezes(k.ceg);
    // The trigger makes any delete on FENYKEPEK fail. Being a statement trigger, it fires even
    // when no photo matches, so the error does not depend on the data.
    LekerdezesFuttatas(ddl, QStringLiteral("create function fenykep_vedelem() returns trigger language plpgsql as "
                                           "$$ begin raise exception 'tiltva'; end $$"));
    LekerdezesFuttatas(ddl, QStringLiteral("create trigger fenykep_vedelem before delete on FENYKEPEK for each "
                                           "statement execute function fenykep_vedelem()"));

    // The product row is deleted first and the photo second, so the error comes after a successful
    // delete. The product is still there because the transaction ended without a commit.
    EXPECT_THROW(TermekTorlese(k.ceg, szabad), AdatbazisHiba);
    EXPECT_TRUE(Van(QStringLiteral("TERMEK"), szabad));

    // An empty condition list puts both products into the table, the free one to be deleted and
    // the invoiced one to be hidden.
    TermekTempTablaKeszites(k.ceg, false, {});
    EXPECT_THROW(TermekTomegesTorles(k.ceg), AdatbazisHiba);
    EXPECT_TRUE(Van(QStringLiteral("TERMEK"), szabad));
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), szabad), QString());
    // The invoiced product would have been hidden in the second transaction, which is not reached
    // once the first one throws.
    EXPECT_EQ(Torolt(QStringLiteral("TERMEK"), szamlazott), QString());
}

// Without the list there is nothing to work on: an error, and no row is lost.
TEST_F(TorzsNyilv, TomegesMuveletListaNelkulHibaEsNemTorol)
{
    k.Partner(QStringLiteral("Egy"));
    k.Termek(QStringLiteral("Kettő"));
    // No build has run on this connection, so the statement names a table that does not exist and
    // PostgreSQL rejects it before touching a row.
    EXPECT_THROW(PartnerTomegesTorles(k.ceg), AdatbazisHiba);
    EXPECT_THROW(TermekTomegesTorles(k.ceg), AdatbazisHiba);
    EXPECT_THROW(PartnerTomegesVisszaallitas(k.ceg), AdatbazisHiba);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from UGYFEL")), 1);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from TERMEK")), 1);
    // The connection is usable again: the failed transaction was rolled back.
    PartnerTempTablaKeszites(k.ceg, false, {});
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from tempugyfelek")), 1);
}

// ---------------------------------------------------------------------------------------------
// Product columns

const QStringList AlapMezok{QStringLiteral("ID"),       QStringLiteral("MEGNEVEZES"), QStringLiteral("NETTOAR"),
                            QStringLiteral("BRUTTOAR"), QStringLiteral("NETTOAR2"),   QStringLiteral("BRUTTOAR2"),
                            QStringLiteral("NETTOAR3"), QStringLiteral("BRUTTOAR3"),  QStringLiteral("AFAKULCS"),
                            QStringLiteral("MEE"),      QStringLiteral("TCSOP1"),     QStringLiteral("TERMEKKOD"),
                            QStringLiteral("VTSZ")};

// Feeds the function with saved layouts and settings and compares the complete order, hidden
// fields included: the function places them too, and visibility is decided elsewhere.
TEST(TermekOszlopok, Sorrend)
{
    struct Eset {
        const char* nev;
        bool kod, vtsz, ar2, ar3;
        // Entries of the form name&number, each closed by a bar. The order uses the names alone;
        // an empty text stands for no saved layout.
        const char* mentett;
        const char* vart; // space-separated
    };
    // The case with REGIMEZO shows the rule of places. ID goes to 0, the unknown field uses up
    // place 1 without moving anything, and MEGNEVEZES goes to 2, so NETTOAR slides into place 1.
    // TERMEKKOD is not in the saved text and is switched on, so it then follows MEGNEVEZES.
    const Eset esetek[] = {
        {"alap, semmi extra", false, false, false, false, "",
         "ID MEGNEVEZES NETTOAR BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 AFAKULCS MEE TCSOP1 TERMEKKOD VTSZ"},
        {"friss elrendezés, kód és vtsz", true, true, false, false, "",
         "ID MEGNEVEZES TERMEKKOD VTSZ NETTOAR BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 AFAKULCS MEE TCSOP1"},
        {"csak vtsz", false, true, false, false, "",
         "ID MEGNEVEZES VTSZ NETTOAR BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 AFAKULCS MEE TCSOP1 TERMEKKOD"},
        {"3. ár 2. nélkül a bruttó után", false, false, false, true, "",
         "ID MEGNEVEZES NETTOAR BRUTTOAR NETTOAR3 BRUTTOAR3 NETTOAR2 BRUTTOAR2 AFAKULCS MEE TCSOP1 TERMEKKOD VTSZ"},
        {"mindkét árkategória", false, false, true, true, "",
         "ID MEGNEVEZES NETTOAR BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 AFAKULCS MEE TCSOP1 TERMEKKOD VTSZ"},
        {"a felhasználó helyén marad a kód", true, false, false, false,
         "ID&6|MEGNEVEZES&75|NETTOAR&16|BRUTTOAR&16|AFAKULCS&5|MEE&5|TCSOP1&30|TERMEKKOD&13|",
         "ID MEGNEVEZES NETTOAR BRUTTOAR AFAKULCS MEE TCSOP1 TERMEKKOD NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 VTSZ"},
        {"mentett elrendezés, új vtsz a név után", true, true, false, false,
         "ID&6|MEGNEVEZES&75|NETTOAR&16|BRUTTOAR&16|AFAKULCS&5|MEE&5|TCSOP1&30|TERMEKKOD&13|",
         "ID MEGNEVEZES VTSZ NETTOAR BRUTTOAR AFAKULCS MEE TCSOP1 TERMEKKOD NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3"},
        {"mentett elrendezés, újonnan használt 2. ár", false, false, true, false,
         "MEGNEVEZES&75|ID&6|BRUTTOAR&16|NETTOAR&16|MEE&5|AFAKULCS&5|TCSOP1&30|",
         "MEGNEVEZES ID BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR MEE AFAKULCS TCSOP1 NETTOAR3 BRUTTOAR3 TERMEKKOD VTSZ"},
        {"mentett 2. ár, új 3. ár a 2. bruttó után", false, false, true, true,
         "ID&6|MEGNEVEZES&75|BRUTTOAR2&13|NETTOAR2&13|NETTOAR&16|BRUTTOAR&16|AFAKULCS&5|MEE&5|TCSOP1&30|",
         "ID MEGNEVEZES BRUTTOAR2 NETTOAR3 BRUTTOAR3 NETTOAR2 NETTOAR BRUTTOAR AFAKULCS MEE TCSOP1 TERMEKKOD VTSZ"},
        {"eltűnt mező is megtartja a helyét", true, false, false, false, "ID&6|REGIMEZO&10|MEGNEVEZES&75|",
         "ID NETTOAR MEGNEVEZES TERMEKKOD BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 AFAKULCS MEE TCSOP1 VTSZ"},
        {"kisbetűs mentett mezőnév", true, false, false, false, "id&6|termekkod&13|megnevezes&75|",
         "ID TERMEKKOD MEGNEVEZES NETTOAR BRUTTOAR NETTOAR2 BRUTTOAR2 NETTOAR3 BRUTTOAR3 AFAKULCS MEE TCSOP1 VTSZ"},
    };
    for (const Eset& e : esetek) {
        // The names in the Eset flags map to the settings here; a case that leaves a price
        // category false expects its columns not to be moved by the rule for new fields.
        TTermekOszlopBeallitas b;
        b.Termekkod = e.kod;
        b.Vtsz = e.vtsz;
        b.Arak.Ar2 = e.ar2;
        b.Arak.Ar3 = e.ar3;
        EXPECT_EQ(TermekOszlopSorrend(AlapMezok, QString::fromUtf8(e.mentett), b).join(u' '), QString::fromUtf8(e.vart))
            << e.nev;
    }
}

TEST(TermekOszlopok, Lathatosag)
{
    // The default settings have everything switched off, so this is the smallest set of columns
    // the grid can show.
    TTermekOszlopBeallitas ki;
    TTermekOszlopBeallitas be;
    be.Termekkod = be.Vtsz = be.Arak.Ar2 = be.Arak.Ar3 = true;
    for (const QString& m :
         {QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), QStringLiteral("NETTOAR"), QStringLiteral("BRUTTOAR"),
          QStringLiteral("AFAKULCS"), QStringLiteral("MEE"), QStringLiteral("TCSOP1")}) {
        EXPECT_TRUE(TermekOszlopLathato(m, ki)) << m.toStdString();
        EXPECT_TRUE(TermekOszlopLathato(m, be)) << m.toStdString();
    }
    for (const QString& m : {QStringLiteral("TERMEKKOD"), QStringLiteral("VTSZ"), QStringLiteral("NETTOAR2"),
                             QStringLiteral("BRUTTOAR2"), QStringLiteral("NETTOAR3"), QStringLiteral("BRUTTOAR3")}) {
        EXPECT_FALSE(TermekOszlopLathato(m, ki)) << m.toStdString();
        EXPECT_TRUE(TermekOszlopLathato(m, be)) << m.toStdString();
    }
    // Category 3 can be in use without category 2, so the two flags must not lean on each other.
    // The lower case name checks that case does not matter.
    TTermekOszlopBeallitas csak3;
    csak3.Arak.Ar3 = true;
    EXPECT_FALSE(TermekOszlopLathato(QStringLiteral("BRUTTOAR2"), csak3));
    EXPECT_TRUE(TermekOszlopLathato(QStringLiteral("bruttoar3"), csak3));
    // These fields are part of the product select but not of the grid: they stay hidden even with
    // every setting on, because a name the function does not list answers false.
    for (const QString& m : {QStringLiteral("TOROLT"), QStringLiteral("AFAKOD"), QStringLiteral("BUILDNO"),
                             QStringLiteral("MEGJEGYZES"), QStringLiteral("MEGJEGYZESSZLA")})
        EXPECT_FALSE(TermekOszlopLathato(m, be)) << m.toStdString();
}

TEST(Gyorsnezet, Elhelyezes)
{
    struct Eset {
        int sorok, sor;
        bool felul;
    };
    // Pairs on both sides of each limit. With 21 rows, row 12 gives 60 against 63 and stays below,
    // row 13 gives 65 and goes to the top. With 20 rows even the last row stays at the bottom,
    // since more than 20 are required. With 25 rows, row 15 gives 75 against 75, and equality is
    // not enough.
    for (const Eset& e : {Eset{20, 19, false}, Eset{20, 20, false}, Eset{21, 12, false}, Eset{21, 13, true},
                          Eset{21, 21, true}, Eset{25, 15, false} /* 0.6 exactly */, Eset{25, 16, true},
                          Eset{30, 18, false}, Eset{30, 19, true}, Eset{0, 0, false}, Eset{40, 0, false}})
        EXPECT_EQ(GyorsnezetFelul(e.sorok, e.sor), e.felul) << e.sorok << "/" << e.sor;
}

} // namespace
