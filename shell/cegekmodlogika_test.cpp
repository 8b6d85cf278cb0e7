/*
 * Checks the takeover of one company's data by another on two real databases, through the public
 * functions and the rows they leave behind. Before each test the fixture builds a seeded source
 * and an unseeded target on two named connections, then fills the source with rows that refer to
 * each other. A test runs a copy, reads the target back as text with Sorok and compares it with
 * literal rows. Warnings are caught by the message observer, so a test can demand silence or the
 * exact texts in their order.
 */
#include "shell/cegekmodlogika.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::ShellSql;

// The rows of a query as text, one line a row, fields joined by "|".
QStringList Sorok(QSqlDatabase db, const QString& sql)
{
    // A NULL field and an empty text both come out as an empty string here, so a test that cares
    // about NULL has to count it in SQL.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql);
    QStringList l;
    while (q.next()) {
        QStringList m;
        for (int i = 0; i < q.record().count(); ++i)
            m << q.value(i).toString();
        l << m.join(u'|');
    }
    return l;
}

// Owns both connections for the length of one test. The handles in forras and cel are only
// references to connections registered by name, which is why they have to be let go before the
// names can be removed.
class CegAdatAtvetel : public ::testing::Test {
protected:
    // The IDs have gaps on purpose: payment methods 1, 2 and 5 would become 1, 2 and 3 if a copy
    // renumbered them, and partner 7, which refers to method 5 and group 3, would then point at
    // nothing.
    void SetUp() override
    {
        // The server settings have to be in place before Adatbazis is called, as both databases
        // are created on that server.
        k.SzerverBeallitasa();
        Main().AktualisFelhasznaloId = 1;
        forras = Adatbazis(QStringLiteral("atvetel_forras"), true);
        // Built without seed rows, so whatever a test later finds in the code tables of the target
        // came from the copy.
        cel = Adatbazis(QStringLiteral("atvetel_cel"), false);

        // The source company: payment methods 1, 2 and 5, partners and products that refer to
        // them, groups of every kind, settings with a tax authority account, a logo.
        for (const char* sql : {
                 "delete from fizmod",
                 "insert into fizmod (id, megnevezes, esedekesseg) values (1, 'Készpénz', 0), (2, 'Átutalás', 8), "
                 "(5, 'Utánvét', 3)",
                 "delete from csoportok",
                 "insert into csoportok (id, megnevezes, tipus) values (3, 'Viszonteladók', 'P'), "
                 "(4, 'Szerszámok', 'T'), (6, 'Belföldi', 'K'), (8, 'Zárolt', 'Z'), (9, 'Import', 'I')",
                 "delete from ugyfel",
                 "insert into ugyfel (id, szlanev, fizmodkod, csoport1, kedvezmeny, buildno) "
                 "values (7, 'Kovács és Tsa Kft.', 5, 3, 12.345678, 4)",
                 "update devizanem set hpzaras = '2024-01-31 10:00'",
                 "insert into beallitasok (cim, ertek) values ('NAVONLINE-USER', 'techuser1'), "
                 "('NAVONLINE-SIGNKEY', 'titkos-alairo-kulcs'), ('Navonline-Jelszo', 'titok'), "
                 "('CEG_NEV', 'Forrás Kft.') on conflict (cim) do update set ertek = excluded.ertek",
                 "insert into logo (id, logokep) values (12, '\\x00ff10'::bytea)",
             })
            ShellSql(forras, QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Qt keeps a connection in use while any QSqlDatabase copy of it lives, so the members are
        // replaced by empty handles before removeDatabase runs.
        forras = cel = QSqlDatabase();
        for (const QString& n : {QStringLiteral("atvetel_forras"), QStringLiteral("atvetel_cel")}) {
            // The false keeps this lookup from opening a connection that is not open. The handle
            // is a temporary that is gone by the next line.
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
    }
    QSqlDatabase Adatbazis(const QString& kapcsolat, bool feltoltes)
    {
        const QString nev = k.CegAdatbazisNev();
        // A failure is recorded but does not stop the test here: the ASSERT macros return without
        // a value, which a function with a result cannot do.
        EXPECT_TRUE(CegAdatbazisLetrehozasa(kapcsolat, nev, feltoltes, {}));
        return QSqlDatabase::database(kapcsolat, false);
    }
    static CegAtvetel Minden()
    {
        // Sets the flags through the group table rather than by name, so a new group joins the
        // full choice as soon as it has an entry there.
        CegAtvetel a;
        for (const CegAtveteliCsoport& c : CegAtveteliCsoportok())
            a.*c.Jelzo = true;
        return a;
    }

    // Declared first and therefore destroyed last, after the observer and the two database
    // handles.
    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
    QSqlDatabase forras;
    QSqlDatabase cel;
};

TEST_F(CegAdatAtvetel, GroupsAndTheirCaptions)
{
    const char* vart[][2] = {
        {"CBTablaDEVIZANEM", "Pénznemek"},           {"CBTablaARFOLYAM", "Árfolyamok"},
        {"CBTablaAFAKULCS", "ÁFA kulcsok"},          {"CBTablaFIZMOD", "Fizetési módok"},
        {"CBTablaCSOPORTOKP", "Partnercsoportok"},   {"CBTablaCSOPORTOKT", "Termékcsoportok"},
        {"CBTablaCSOPORTOKB", "Bizonylatcsoportok"}, {"CBTablaIRSZ", "Irányítószámok"},
        {"CBTablaMEGJEGYSABLON", "Sablonszövegek"},  {"CBTablaSZALLITOIPROFIL", "Szállítói profilok"},
        {"CBTablaUGYFEL", "Partnernyilvántartás"},   {"CBTablaTERMEK", "Szolgáltatás- és cikktörzs"},
        {"CBTablaBEALLITASOK", "Beállítások"},
    };
    const auto csoportok = CegAtveteliCsoportok();
    // Has to stop the test on a mismatch, because the loop below indexes vart by the size of the
    // other list.
    ASSERT_EQ(csoportok.size(), std::size(vart));
    for (size_t i = 0; i < csoportok.size(); ++i) {
        EXPECT_STREQ(csoportok[i].Nev, vart[i][0]);
        EXPECT_EQ(QString::fromUtf16(csoportok[i].Felirat), QString::fromUtf8(vart[i][1]));
    }
}

TEST_F(CegAdatAtvetel, GroupsThatNeedOthers)
{
    struct Eset {
        std::vector<bool CegAtvetel::*> ki; // left out of a full choice
        const char* uzenet;                 // nullptr: the choice will do
    };
    // Some choices break several rules at once, and the expected text fixes which one is told.
    // Without Fizmod in a full choice both the partners and the settings lack a group, and the
    // partner message wins; with Ugyfel and Termek left out as well, the settings message appears.
    const Eset esetek[] = {
        {{}, nullptr},
        {{&CegAtvetel::Fizmod},
         "A partnernyilvántartás átvétele csak a fizetési módok és a partnercsoportok "
         "átvételével együtt lehetséges!"},
        {{&CegAtvetel::CsoportokP},
         "A partnernyilvántartás átvétele csak a fizetési módok és a partnercsoportok "
         "átvételével együtt lehetséges!"},
        {{&CegAtvetel::Ugyfel, &CegAtvetel::CsoportokT},
         "A szolgáltatás- és cikktörzs átvétele csak az ÁFA kulcsok, "
         "termékcsoportok, pénznemek és beállítások átvételével "
         "együtt lehetséges!"},
        {{&CegAtvetel::Ugyfel, &CegAtvetel::Afakulcs},
         "A szolgáltatás- és cikktörzs átvétele csak az ÁFA kulcsok, "
         "termékcsoportok, pénznemek és beállítások átvételével "
         "együtt lehetséges!"},
        {{&CegAtvetel::Termek, &CegAtvetel::Beallitasok, &CegAtvetel::Devizanem},
         "Az árfolyamok átvétele csak a pénznemek átvételével együtt lehetséges!"},
        {{&CegAtvetel::Termek, &CegAtvetel::Szallitoiprofil},
         "A beállítások átvétele csak a fizetési módok, a "
         "pénznemek és a szállítói profilok átvételével együtt "
         "lehetséges!"},
        {{&CegAtvetel::Termek, &CegAtvetel::Ugyfel, &CegAtvetel::Fizmod},
         "A beállítások átvétele csak a fizetési "
         "módok, a pénznemek és a szállítói "
         "profilok átvételével együtt lehetséges!"},
        // Only the groups themselves: nothing depends on them.
        {{&CegAtvetel::Ugyfel, &CegAtvetel::Termek, &CegAtvetel::Beallitasok, &CegAtvetel::Arfolyam,
          &CegAtvetel::Devizanem, &CegAtvetel::Fizmod},
         nullptr},
    };
    for (const Eset& e : esetek) {
        CegAtvetel a = Minden();
        for (bool CegAtvetel::*m : e.ki)
            a.*m = false;
        // QString compares null and empty as equal, so an acceptable choice may give either.
        EXPECT_EQ(CegAtvetelFuggosegHiba(a), e.uzenet ? QString::fromUtf8(e.uzenet) : QString())
            << (e.uzenet ? e.uzenet : "");
    }
}

TEST_F(CegAdatAtvetel, CopyKeepsIdsAndDropsTheTaxAuthoritySecrets)
{
    const QStringList atvett = CegAdatokAtvetele(forras, cel, Minden(), {});
    EXPECT_TRUE(figyelo.Szovegek().isEmpty()) << figyelo.Szovegek().join(u'\n').toStdString();
    EXPECT_TRUE(atvett.contains(QStringLiteral("UGYFEL")));
    EXPECT_TRUE(atvett.contains(QStringLiteral("LOGO")));

    EXPECT_EQ(
        Sorok(cel, QStringLiteral("select id, megnevezes, esedekesseg from fizmod order by id")),
        (QStringList{QStringLiteral("1|Készpénz|0"), QStringLiteral("2|Átutalás|8"), QStringLiteral("5|Utánvét|3")}));
    // The partner still points at its payment method and group; its version starts again.
    EXPECT_EQ(Sorok(cel, QStringLiteral("select id, szlanev, fizmodkod, csoport1, kedvezmeny, buildno from ugyfel")),
              QStringList{QStringLiteral("7|Kovács és Tsa Kft.|5|3|12.345678|0")});
    // With every flag set all five kinds arrive, including K, Z and I, which have no flag of their
    // own letter.
    EXPECT_EQ(Sorok(cel, QStringLiteral("select id, tipus from csoportok order by id")),
              (QStringList{QStringLiteral("3|P"), QStringLiteral("4|T"), QStringLiteral("6|K"), QStringLiteral("8|Z"),
                           QStringLiteral("9|I")}));
    EXPECT_EQ(Sorok(cel, QStringLiteral("select id, encode(logokep, 'hex') from logo")),
              QStringList{QStringLiteral("12|00ff10")});
    // The source has hpzaras filled in on its currencies, and the copy must not bring it along. A
    // count of 0 would also hold for an empty table, so the next check compares the number of
    // rows.
    EXPECT_EQ(Sorok(cel, QStringLiteral("select count(*) from devizanem where hpzaras is not null")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Sorok(cel, QStringLiteral("select count(*) from devizanem")),
              Sorok(forras, QStringLiteral("select count(*) from devizanem")));

    // The settings come over without the build and the tax authority account.
    EXPECT_EQ(Sorok(cel, QStringLiteral("select ertek from beallitasok where cim = 'CEG_NEV'")),
              QStringList{QStringLiteral("Forrás Kft.")});
    // Compared in lower case because one of the source keys is written "Navonline-Jelszo"; a
    // filter that knew only the capital form would let that one through.
    EXPECT_EQ(Sorok(cel, QStringLiteral("select cim from beallitasok where lower(cim) like 'navonline%' or "
                                        "lower(cim) = 'build'")),
              QStringList{});
    // The source must keep its account. LIKE is case sensitive in PostgreSQL, so this counts the
    // USER and SIGNKEY rows and not the mixed-case one.
    EXPECT_EQ(Sorok(forras, QStringLiteral("select count(*) from beallitasok where cim like 'NAVONLINE-%'")),
              QStringList{QStringLiteral("2")});

    // New rows go on after the copied ids.
    EXPECT_EQ(ShellSql(cel, QStringLiteral("insert into fizmod (megnevezes) values ('Bankkártya') returning id")),
              QVariant(6));
    // The highest copied partner ID is 7, so the next is 8. A sequence still at its start would
    // give out low numbers and later run into copied rows.
    EXPECT_EQ(ShellSql(cel, QStringLiteral("insert into ugyfel (szlanev) values ('Új') returning id")), QVariant(8));
}

TEST_F(CegAdatAtvetel, OnlyTheChosenGroupKinds)
{
    // Only the product groups are chosen. Row 3 (P) and row 6 (K) stay behind, although the full
    // copy brings both, so each of them hangs on a flag that is off here.
    CegAtvetel a;
    a.CsoportokT = true;
    CegAdatokAtvetele(forras, cel, a, {});
    EXPECT_TRUE(figyelo.Szovegek().isEmpty()) << figyelo.Szovegek().join(u'\n').toStdString();
    // Without the document groups the kinds that no box names stay.
    EXPECT_EQ(Sorok(cel, QStringLiteral("select id, tipus from csoportok order by id")),
              (QStringList{QStringLiteral("4|T"), QStringLiteral("8|Z"), QStringLiteral("9|I")}));
    EXPECT_EQ(Sorok(cel, QStringLiteral("select count(*) from ugyfel")), QStringList{QStringLiteral("0")});
}

// The source's due days are 0, 8 and 3, and the constraint refuses the 8. A row accepted before it
// must not survive, or the target would hold half a table.
TEST_F(CegAdatAtvetel, AFailedTableIsLeftEmptyAndItsDependantsSkipped)
{
    // A target that refuses one of the source's payment methods.
    ShellSql(cel, QStringLiteral("alter table fizmod add constraint rovid check (esedekesseg < 5)"));
    CegAtvetel a;
    a.Fizmod = true;
    a.CsoportokP = true;
    a.Ugyfel = true;
    const QStringList atvett = CegAdatokAtvetele(forras, cel, a, {});
    // One message only: the partners are skipped without a warning of their own.
    EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("A(z) Fizetési módok átvétele során hiba lépett fel!")});
    EXPECT_EQ(Sorok(cel, QStringLiteral("select count(*) from fizmod")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(atvett.contains(QStringLiteral("UGYFEL")));
    EXPECT_EQ(Sorok(cel, QStringLiteral("select count(*) from ugyfel")), QStringList{QStringLiteral("0")});
    // The groups do not depend on payment methods, so the failure must not end the whole run.
    EXPECT_TRUE(atvett.contains(QStringLiteral("CSOPORTOK")));
}

TEST_F(CegAdatAtvetel, TablesOfAnotherStructureAreNotCopied)
{
    // The extra column exists only in the target, so a difference on that side alone is enough for
    // a refusal.
    ShellSql(cel, QStringLiteral("alter table afakulcs add column ujmezo integer"));
    EXPECT_FALSE(
        CopySQLTable(forras, cel, QStringLiteral("ID"), QStringLiteral("AFAKULCS"), QStringLiteral("ÁFA kulcsok"), {}));
    ShellSql(forras, QStringLiteral("drop table irsz"));
    EXPECT_FALSE(CopySQLTable(forras, cel, QString(), QStringLiteral("IRSZ"), QStringLiteral("Irányítószámok"), {}));
    // Both calls return false, and only the texts tell a differing structure from a table that
    // cannot be opened.
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{QStringLiteral("Az átvenni kívánt AFAKULCS tábla adatstruktúrája elavult vagy nem "
                                          "megfelelő, ezért annak tartalma nem vehető át!"),
                           QStringLiteral("Az átvenni kívánt IRSZ tábla megnyitása nem sikerült!")}));
}

} // namespace
