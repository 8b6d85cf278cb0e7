/*
 * Runs the seeding routines against a PostgreSQL database whose tables were built just before,
 * reads the rows back as text and compares them with literal expectations. The fixture supplies
 * the connection and a recorder of shown messages, so a test can check both what was stored and
 * what the user was told. Several tests run a routine a second time, or on bad input, to show that
 * a refused run leaves the earlier contents as they were. The postcode tests add a temporary
 * folder for small input files, and the last one compares the shipped file with an independent
 * conversion.
 */
#include "core/cegesseed.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <iconv.h>

#include "core/cegessema.h"
#include "core/cp1250.h"
#include "core/szovegrutinok.h"
#include "tests/common/sqlertek.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Helpers

using teszt::Ertek;
using teszt::Oszlop;
using teszt::Szam;

// Common ground of the database tests: empty company tables and a message recorder. GoogleTest
// constructs a new object for each test, so rows and messages do not carry over between tests
// through these members.
class CegesTablak : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = m_adatbazis.kapcsolat();
        // A fatal failure in SetUp keeps the test body from running, so no test reports follow-up
        // errors about tables that were not created.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }

    // Reduces the recorded messages to their texts, in the order in which they were recorded. The
    // recorder keeps collecting until it is cleared, so comparing the whole list also proves that
    // no earlier step of the test showed anything.
    QStringList Uzenetek() const
    {
        QStringList l;
        for (const teszt::Uzenet& u : m_figyelo.uzenetek)
            l << u.szoveg;
        return l;
    }

    teszt::UzenetFigyelo m_figyelo;
    teszt::TesztAdatbazis m_adatbazis;
    // Declared after m_adatbazis, so it is destroyed first: the handle is gone before the object
    // that handed it out.
    QSqlDatabase db;
};

// ---------------------------------------------------------------------------------------------
// Code tables

TEST_F(CegesTablak, AfakulcsokEsUjrafuttatas)
{
    ASSERT_TRUE(AfakulcsokFeltoltese(db));
    // Each row becomes one string, so a single list comparison covers values, order and row count.
    // The coalesce calls are needed because in PostgreSQL a null operand makes the whole || chain
    // null. The cast to numeric(5,0) drops the decimals, so the rate prints as "27".
    EXPECT_EQ(Oszlop(db, QStringLiteral("select rovidnev || '|' || hosszunev || '|' || coalesce(alapertelmezett, '-') "
                                        "|| '|' || kulcs::numeric(5,0) || '|' || coalesce(navcaseid::text, '-') "
                                        "from afakulcs order by id")),
              (QStringList{QStringLiteral("27%|27%-os ÁFA|T|27|-"), QStringLiteral("18%|18%-os ÁFA|-|18|-"),
                           QStringLiteral("5%|5%-os ÁFA|-|5|-"), QStringLiteral("EUA|EU adómentes|-|0|3"),
                           QStringLiteral("TAM|Tárgyi adómentes|-|0|2"), QStringLiteral("AAM|Alanyi adómentes|-|0|1"),
                           QStringLiteral("ÁKK|Áfakörön kívüli|-|0|7"), QStringLiteral("FAD|Fordított ÁFA|-|0|13")}));
    EXPECT_TRUE(m_figyelo.uzenetek.empty());

    // The names are unique: a second run is refused whole and says so.
    EXPECT_FALSE(AfakulcsokFeltoltese(db));
    // Exactly one text is expected, which belongs to the second run, since the list was still
    // empty after the first.
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Az ÁFA kulcsok feltöltése nem sikerült!")});
    // Still 8 rows: the refused run neither added some of its rows nor removed the earlier ones.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from afakulcs")), 8);
}

TEST_F(CegesTablak, FizetesiModokForditasokkal)
{
    // A foreign name left behind by a removed method must not block the seed.
    QSqlQuery q(db);
    // Language 2, type 'F' and source 3 are the very key under which the seed stores the English
    // name of method 3. That key is unique, so the seed has to clear the old row before it can
    // insert its own; the check for "cash on delivery" below proves that the new name won.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into forditastorzs (nyelvid, megnevezes, tipus, forrasid) "
                                      "values (2, 'old', 'F', 3)")));
    ASSERT_TRUE(FizetesiModokFeltoltese(db));
    // The last field joins three flags, with "-" standing for null: "T--" for id 3 means that only
    // kp is set, "-TT" for id 4 that only kp is not.
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select id || '|' || megnevezes || '|' || coalesce(alapertelmezett, '-') || '|' "
                                  "|| esedekesseg || '|' || coalesce(kp, '-') || coalesce(autokiegy, '-') "
                                  "|| coalesce(fizetvepecset, '-') from fizmod order by id")),
        (QStringList{QStringLiteral("1|készpénz|-|0|TTT"), QStringLiteral("2|átutalás|T|8|---"),
                     QStringLiteral("3|utánvét|-|0|T--"), QStringLiteral("4|bankkártya|-|0|-TT")}));
    // Four methods times the nine languages 2 to 10 make 36. A count of 37 would mean that the
    // leftover row survived beside the new ones.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from forditastorzs where tipus = 'F'")), 36);
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditastorzs where forrasid = 3 and nyelvid = 4")),
              QStringLiteral("paiement á la livr."));
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditastorzs where forrasid = 3 and nyelvid = 2")),
              QStringLiteral("cash on delivery"));
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditastorzs where forrasid = 1 and nyelvid = 10")),
              QStringLiteral("gotówka"));
    // A method added later does not collide with the explicit ids.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into fizmod (megnevezes) values ('csekk') returning id")));
    ASSERT_TRUE(q.next());
    // The seed writes ids 1 to 4 itself, so it must also move the id counter on. A counter left at
    // its start would hand out 1 here, and the insert would fail on the primary key.
    EXPECT_EQ(q.value(0).toInt(), 5);
}

TEST_F(CegesTablak, FoDevizaAzEgyesAzonosito)
{
    ASSERT_TRUE(FoDevizaFeltoltese(db));
    // "000" is three separate settings joined, each of them 0. The query needs no ordering because
    // the comparison allows one row only.
    EXPECT_EQ(Oszlop(db, QStringLiteral("select id || '|' || megnevezes || '|' || tizedesear || tizedesresz || "
                                        "tizedesveg || '|' || alapertelmezett || '|' || hpmaxnapizaro::numeric(5,0) "
                                        "|| '|' || cimletek from devizanem")),
              QStringList{QStringLiteral("1|Ft|000|T|0|20000,10000,5000,2000,1000,500,200,100,50,20,10,5")});
}

TEST_F(CegesTablak, NyelvekTizSora)
{
    QSqlQuery q(db);
    // Id 11 lies outside the ten seeded ids. A seed that only overwrote or added its own rows
    // would leave it in place, so its absence from the list below shows that the table was emptied
    // first.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into nyelvek (id, megnevezes) values (11, 'Régi')")));
    ASSERT_TRUE(NyelvekFeltoltese(db));
    // A null sorrend turns into an empty string, so a name without a number after it shows that
    // the seed left the order column unset.
    EXPECT_EQ(Oszlop(db, QStringLiteral("select id || ' ' || megnevezes || coalesce(sorrend::text, '') from nyelvek "
                                        "order by id")),
              (QStringList{QStringLiteral("1 Magyar"), QStringLiteral("2 Angol"), QStringLiteral("3 Német"),
                           QStringLiteral("4 Francia"), QStringLiteral("5 Olasz"), QStringLiteral("6 Spanyol"),
                           QStringLiteral("7 Román"), QStringLiteral("8 Szlovák"), QStringLiteral("9 Horvát"),
                           QStringLiteral("10 Lengyel")}));
}

// ---------------------------------------------------------------------------------------------
// Captions

TEST(ForditasTabla, MindenNyelvUgyanazokkalACimkekkel)
{
    // Works on the list in memory only, so this test needs neither the fixture nor a database.
    const QList<ForditasSor> sorok = ForditasTabla();
    // Ten languages with 107 captions each make 1070.
    ASSERT_EQ(sorok.size(), 1070);
    QMap<int, QSet<int>> nyelvCimkei;
    // Keyed by the pair of language and caption number, so that the samples below can be looked up
    // directly.
    QMap<QPair<int, int>, QString> szoveg;
    for (const ForditasSor& s : sorok) {
        // EXPECT rather than ASSERT lets the loop go on, so one run names every faulty line by
        // language and number.
        EXPECT_FALSE(s.Megnevezes.trimmed().isEmpty()) << s.NyelvId << "/" << s.Tag;
        EXPECT_LE(s.Megnevezes.size(), 255);
        // Has to come before the insert, because a set swallows a duplicate silently. On the first
        // line of a language, operator[] creates the empty set that is searched here.
        EXPECT_FALSE(nyelvCimkei[s.NyelvId].contains(s.Tag)) << "kétszer: " << s.NyelvId << "/" << s.Tag;
        nyelvCimkei[s.NyelvId].insert(s.Tag);
        szoveg[{s.NyelvId, s.Tag}] = s.Megnevezes;
    }
    // QMap returns its keys in ascending order, so the order of the lines in the table does not
    // matter. The check is fatal because operator[] in the loop below would quietly create an
    // empty set for a missing language.
    ASSERT_EQ(nyelvCimkei.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int nyelv = 1; nyelv <= 10; ++nyelv) {
        EXPECT_EQ(nyelvCimkei[nyelv].size(), 107);
        // Equal sizes alone are not enough: a language that lacks one number and has a wrong one
        // instead would still count 107. Comparing with the Hungarian set finds that case.
        EXPECT_EQ(nyelvCimkei[nyelv], nyelvCimkei[1]) << "nyelv " << nyelv;
    }

    struct Vart {
        int Nyelv;
        int Tag;
        const char16_t* Szoveg;
    };
    // Samples rather than the full table: several captions for languages 1 and 2, and caption 24
    // for each of the others, which would show languages that were swapped or letters that were
    // damaged, as in "FACTURĂ" or "RAČUN".
    const Vart vartak[] = {
        {1, 1, u"Számlaszám"},
        {1, 10, u"Vtsz/Szj/Tesz."},
        {1, 21, u"A fordított adózás szabályai szerint az ÁFA-t a vevő fizeti meg!"},
        {1, 166, u"LOT azonosító"},
        {1, 200, u"DÍJBEKÉRŐ (PRO FORMA)"},
        {1, 453, u"Teljesítési igazolás alapján"},
        {2, 10, u"NACE code"},
        {2, 20, u"Total invoice value"},
        {2, 21, u"In accordance with the rules of reverse charge, VAT is paid by the customer!"},
        {2, 24, u"INVOICE"},
        {2, 25, u"AMENDED INVOICE"},
        {2, 26, u"REVERSE INVOICE"},
        {2, 31, u"This software version fully complies with Hungarian laws in force at the time of its release."},
        {2, 34, u"Tax number"},
        {2, 35, u"EU tax number"},
        {2, 70, u"ELECTRONIC INVOICE"},
        {2, 100, u"PRICE OFFER"},
        {2, 153, u"Invoice reference number"},
        {2, 200, u"PRO FORMA"},
        {2, 450, u"CERTIFICATE OF COMPLETION"},
        {3, 24, u"RECHNUNG"},
        {4, 24, u"FACTURE"},
        {5, 24, u"FATTURA"},
        {6, 24, u"FACTURA"},
        {7, 24, u"FACTURĂ"},
        {8, 24, u"FAKTÚRA"},
        {9, 24, u"RAČUN"},
        {10, 24, u"FAKTURA"},
    };
    // value() gives an empty string for a pair that is not in the map, so a missing caption shows
    // up as a mismatch with its language and number.
    for (const Vart& v : vartak)
        EXPECT_EQ(szoveg.value({v.Nyelv, v.Tag}), QString::fromUtf16(v.Szoveg)) << v.Nyelv << "/" << v.Tag;
}

TEST_F(CegesTablak, ForditasFeltolteseEsUritese)
{
    ASSERT_TRUE(ForditasFeltoltese(db));
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from forditas")), 1070);
    // An apostrophe in a caption is stored as it stands.
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditas where nyelvid = 4 and tag = 21")),
              QStringLiteral("Conformément aux règles de l'autoliquidation, la TVA est acquittée par le client !"));
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditas where nyelvid = 1 and tag = 166")),
              QStringLiteral("LOT azonosító"));

    // Filling a full table is refused as a whole.
    EXPECT_FALSE(ForditasFeltoltese(db));
    // The first filling showed nothing, so the one text comes from the second. It fails because a
    // caption number may occur only once per language.
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A nyelvi fordítás feltöltése nem sikerült!")});
    // Not one row of the refused run may stay, and the captions already there must survive it.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from forditas")), 1070);

    ASSERT_TRUE(ForditasUritese(db));
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from forditas")), 0);
}

// ---------------------------------------------------------------------------------------------
// Templates

TEST_F(CegesTablak, EmailSablonokEsValasztasuk)
{
    QSqlQuery q(db);
    // Two settings that probe the limits of the clean-up. The first starts with the prefix
    // "Emailsablon " in capitals and has to be deleted, so the match must ignore case. The second
    // continues with "ok" where the prefix has its space, so it has to stay.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into beallitasok (cim, ertek) values ('EMAILSABLON Régi küldése', '77'), "
                                      "('Emailsablonok száma', 'marad')")));
    ASSERT_TRUE(EmailSablonokFeltoltese(db));
    EXPECT_TRUE(m_figyelo.uzenetek.empty());
    // Name and subject are the same except for id 3, whose subject carries the addition "(Pro
    // Forma)".
    EXPECT_EQ(Oszlop(db, QStringLiteral("select id || '|' || megnevezes || '|' || targy from emailsablon order by id")),
              (QStringList{QStringLiteral("1|Számla|Számla"), QStringLiteral("2|Árajánlat|Árajánlat"),
                           QStringLiteral("3|Díjbekérő|Díjbekérő (Pro Forma)"),
                           QStringLiteral("4|Szállítólevél|Szállítólevél"),
                           QStringLiteral("5|Fizetési felszólítás|Fizetési felszólítás"),
                           QStringLiteral("6|Egyenlegközlő|Egyenlegközlő"),
                           QStringLiteral("7|Fizetési emlékeztető|Fizetési emlékeztető"),
                           QStringLiteral("8|Elektronikus számla|Elektronikus számla"),
                           QStringLiteral("9|Teljesítési igazolás|Teljesítési igazolás")}));
    EXPECT_EQ(
        Ertek(db, QStringLiteral("select szoveg from emailsablon where id = 1")),
        QStringLiteral("Tisztelt Partnerünk!\r\n\r\nMellékelten küldjük a számlát, melyet mindenképpen nyomtasson ki "
                       "és adja le könyvelője részére. A számla aláírás és pecsét nélkül is hiteles!\r\n\r\n"
                       "Üdvözlettel,"));
    EXPECT_EQ(Ertek(db, QStringLiteral("select szoveg from emailsablon where id = 9")),
              QStringLiteral("Tisztelt Partnerünk!\r\n\r\nMellékelten küldjük az általunk elvégzett feladatokat "
                             "részletező teljesítési igazolás dokumentum előkészítését.\r\n\r\nKérjük, hogy a "
                             "dokumentumot nyomtassák ki két példányban és cégszerű aláírással hitelesítsék azt, majd "
                             "mindkét aláírt példányt postai úton jutassák vissza részünkre.\r\n\r\nÜdvözlettel,"));
    // The values are text, so they sort by character: the single digits 1 to 9 come in order and
    // "marad" follows them. A value "10" would land between "1" and "2", so this ordering only
    // suits the state before the new template is added.
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select cim || '=' || ertek from beallitasok order by ertek, cim")),
        (QStringList{QStringLiteral("Emailsablon Számla küldése=1"), QStringLiteral("Emailsablon Árajánlat küldése=2"),
                     QStringLiteral("Emailsablon Díjbekérő küldése=3"),
                     QStringLiteral("Emailsablon Szállítólevél küldése=4"),
                     QStringLiteral("Emailsablon Fizetési felszólítás küldése=5"),
                     QStringLiteral("Emailsablon Egyenlegközlő küldése=6"),
                     QStringLiteral("Emailsablon Fizetési emlékeztető küldése=7"),
                     QStringLiteral("Emailsablon Elektronikus számla küldése=8"),
                     QStringLiteral("Emailsablon Teljesítési igazolás küldése=9"),
                     QStringLiteral("Emailsablonok száma=marad")}));

    // One template added again under a new id becomes its function's choice.
    ASSERT_TRUE(q.exec(QStringLiteral("delete from emailsablon where id = 8")));
    // The old template had to be deleted first because template names are unique. The argument 8
    // is the number of the template in the program's own set, not the id of a row.
    ASSERT_TRUE(EmailSablonHozzaadasa(db, 8));
    // The freed id 8 is not used again. The counter stands after the nine explicit ids, so the new
    // row gets 10, and the setting must follow it there.
    EXPECT_EQ(Ertek(db, QStringLiteral("select id from emailsablon where megnevezes = 'Elektronikus számla'")),
              QStringLiteral("10"));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select ertek from beallitasok where cim = 'Emailsablon Elektronikus számla "
                                        "küldése'")),
              QStringList{QStringLiteral("10")});

    // A second copy of a template is refused whole: the choice stays.
    EXPECT_FALSE(EmailSablonHozzaadasa(db, 8));
    // The message names the template, not its number, and it is the only one recorded in the whole
    // test.
    EXPECT_EQ(Uzenetek(),
              QStringList{QStringLiteral("A(z) \"Elektronikus számla\" e-mail sablon feltöltése nem sikerült!")});
    // The setting is written in the same transaction as the template, so the failed insert must
    // leave it pointing at row 10.
    EXPECT_EQ(Ertek(db, QStringLiteral("select ertek from beallitasok where cim = 'Emailsablon Elektronikus számla "
                                       "küldése'")),
              QStringLiteral("10"));
}

TEST_F(CegesTablak, MegjegyzesSablonokRtfben)
{
    ASSERT_TRUE(MegjegyzesSablonokFeltoltese(db));
    // The two joined truth values tell whether the upper and the lower text are null. "truetrue"
    // marks the four empty note templates, which hold null and not an empty string; "falsefalse"
    // marks the letters, which have both parts.
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select megnevezes || '|' || tipus || '|' || alapertelmezett || '|' || "
                                  "(felsosablon is null)::text || (alsosablon is null)::text "
                                  "from megjegysablon order by id")),
        (QStringList{QStringLiteral("Üres sablon|S|T|truetrue"), QStringLiteral("Üres sablon|Z|T|truetrue"),
                     QStringLiteral("Üres sablon|Á|T|truetrue"), QStringLiteral("Üres sablon|D|T|truetrue"),
                     QStringLiteral("Első felszólítás|F|T|falsefalse"), QStringLiteral("Alap sablon|E|T|falsefalse"),
                     QStringLiteral("Alap sablon|1|T|falsefalse"), QStringLiteral("Alap sablon|I|T|falsefalse")}));

    const QString felso = Ertek(db, QStringLiteral("select felsosablon from megjegysablon where tipus = 'F'"));
    // Code page 1250, Trebuchet MS (Central European set) at 10 points, Hungarian.
    EXPECT_TRUE(felso.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250"))) << felso.toStdString();
    EXPECT_TRUE(felso.contains(QStringLiteral("\\fcharset238 Trebuchet MS;")));
    EXPECT_TRUE(felso.contains(QStringLiteral("\\lang1038")));
    // RTF gives font sizes in half points, so 20 stands for 10 points.
    EXPECT_TRUE(felso.contains(QStringLiteral("\\fs20")));
    EXPECT_TRUE(felso.contains(QStringLiteral("\\b Tisztelt C\\'edm!\\b0")));
    EXPECT_TRUE(felso.contains(QStringLiteral("\\b fizet\\'e9si hat\\'e1rideje lej\\'e1rt\\b0")));
    // The escape holds the code page 1250 byte in hexadecimal: "ü" is byte FC, so "belül" is
    // stored as bel\'fcl.
    EXPECT_TRUE(felso.contains(QStringLiteral("\\b 8 napon bel\\'fcl\\b0")));
    // The text is plain ASCII: every other letter is a code page 1250 escape.
    for (const QChar c : felso)
        ASSERT_LT(c.unicode(), 0x80);
    // Compares the wording apart from the formatting. The paragraph marks come out as "\n", and
    // the escapes as Hungarian letters.
    EXPECT_EQ(RtfSimaSzoveg(felso),
              QStringLiteral("Tisztelt Cím!\n\nEzúton tájékoztatjuk, hogy cégünk felé az alábbi tartozása áll fenn, "
                             "melynek fizetési határideje lejárt! Kérnénk, hogy a ’Tartozás’ rovatban olvasható "
                             "összeget 8 napon belül rendezni szíveskedjen.\n\nBizonylat információk:\n"));

    // Demand letter and payment reminder share this closing text, so one constant serves both
    // comparisons; only their upper parts differ.
    const QString also = QStringLiteral("Amennyiben időközben a fenti összeg kiegyenlítésre került, úgy kérjük, "
                                        "levelünket tekintse tárgytalannak.\n\nSzíves együttműködését megköszönve,\n"
                                        "Tisztelettel,\n");
    EXPECT_EQ(RtfSimaSzoveg(Ertek(db, QStringLiteral("select alsosablon from megjegysablon where tipus = 'F'"))), also);
    EXPECT_EQ(RtfSimaSzoveg(Ertek(db, QStringLiteral("select alsosablon from megjegysablon where tipus = '1'"))), also);
    EXPECT_EQ(RtfSimaSzoveg(Ertek(db, QStringLiteral("select felsosablon from megjegysablon where tipus = '1'"))),
              QStringLiteral("Tisztelt Cím!\n\nEzúton hívjuk fel szíves figyelmét, hogy cégünk felé az alábbi "
                             "tartozása áll fenn, melyet kérünk kiegyenlíteni.\n\nBizonylat információk:\n"));
    EXPECT_EQ(RtfSimaSzoveg(Ertek(db, QStringLiteral("select felsosablon from megjegysablon where tipus = 'E'"))),
              QStringLiteral("Tisztelt Cím!\n\nEzúton tájékoztatjuk, hogy nyilvántartásunk szerint cégünk felé az "
                             "alábbi tartozása áll fenn!\n\nBizonylat információk:\n"));

    const QString igazolas = Ertek(db, QStringLiteral("select felsosablon from megjegysablon where tipus = 'I'"));
    EXPECT_TRUE(igazolas.contains(QStringLiteral("\\fcharset238 Palatino Linotype;")));
    // The raw ending is checked as well: bold is switched off, then two paragraph marks follow,
    // the second in font 1. They give the two line ends in the plain text expected below.
    EXPECT_TRUE(igazolas.contains(QStringLiteral("\\b0 \\par\r\n\\f1\\par\r\n}")));
    EXPECT_EQ(RtfSimaSzoveg(igazolas), QStringLiteral("Elvégzett feladatok / átadott termékek részletezése:\n\n"));
    EXPECT_TRUE(RtfSimaSzoveg(Ertek(db, QStringLiteral("select alsosablon from megjegysablon where tipus = 'I'")))
                    .startsWith(QStringLiteral("A felek a dokumentum aláírásával elismerik, hogy a Szolgáltató")));
}

TEST_F(CegesTablak, LevelSablonHozzaadasa)
{
    // Starts from an empty template table, so the single additions must work without the full seed
    // having run. The list below then holds these two rows alone, in the order of the calls.
    ASSERT_TRUE(MegjegyzesSablonHozzaadasa(db, u'E'));
    ASSERT_TRUE(MegjegyzesSablonHozzaadasa(db, u'I'));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select tipus || ' ' || megnevezes from megjegysablon order by id")),
              (QStringList{QStringLiteral("E Alap sablon"), QStringLiteral("I Alap sablon")}));
    EXPECT_TRUE(m_figyelo.uzenetek.empty());
}

// ---------------------------------------------------------------------------------------------
// Postcodes

class Iranyitoszamok : public CegesTablak {
protected:
    // Writes the lines as code page 1250 bytes ending in CR LF. WriteOnly truncates, so a second
    // call in a test replaces the file. The function returns void because ASSERT macros require
    // it; a failure leaves only this helper, not the calling test. The local QFile closes on
    // return, so the bytes are on disk before the loader opens the file.
    void Fajl(const QStringList& sorok)
    {
        QFile f(QDir(m_mappa.path()).filePath(QStringLiteral("irsz.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& s : sorok)
            f.write(Cp1250Kodolas(s) + "\r\n");
    }
    bool Betoltes() { return IranyitoszamokBetoltese(db, m_mappa.path(), QStringLiteral("irsz.dat")); }
    QStringList Sorok()
    {
        // The brackets make empty parts and stray blanks visible. Since null would swallow the
        // whole string, "[|Zalaszentlőrinc]" also proves that a missing postcode is stored as an
        // empty string. Ordering by id gives the order of the lines in the file.
        return Oszlop(db, QStringLiteral("select '[' || irsz || '|' || varos || ']' from irsz order by id"));
    }

    QTemporaryDir m_mappa;
};

TEST_F(Iranyitoszamok, KisFajl)
{
    // Seven lines, six rows. The line without a bar becomes a settlement with an empty postcode,
    // "8000|Székesfehérvár|x" is split at the first bar only, the apostrophe must arrive
    // unchanged, and the empty line leaves no row and does not stop the loading.
    Fajl({QStringLiteral("1011|Budapest"), QStringLiteral("9985|Felsőszölnök"), QStringLiteral("Zalaszentlőrinc"),
          QStringLiteral("8000|Székesfehérvár|x"), QStringLiteral("3300|Eger'falva"), QString(),
          QStringLiteral("7100|Szekszárd")});
    ASSERT_TRUE(Betoltes());
    EXPECT_TRUE(m_figyelo.uzenetek.empty());
    EXPECT_EQ(Sorok(), (QStringList{QStringLiteral("[1011|Budapest]"), QStringLiteral("[9985|Felsőszölnök]"),
                                    QStringLiteral("[|Zalaszentlőrinc]"), QStringLiteral("[8000|Székesfehérvár|x]"),
                                    QStringLiteral("[3300|Eger'falva]"), QStringLiteral("[7100|Szekszárd]")}));

    ASSERT_TRUE(IranyitoszamokUritese(db));
    EXPECT_EQ(Sorok(), QStringList());
}

TEST_F(Iranyitoszamok, TulHosszuErtekAzEgeszetVisszautasitja)
{
    struct Eset {
        QStringList Sorok;
        QString Uzenet;
    };
    // The first case puts a good line before the bad one, so it shows that lines are counted from
    // 1 and that the good row does not stay behind. In the second, 51 letters exceed the limit of
    // 50.
    const Eset esetek[] = {
        {{QStringLiteral("1011|Budapest"), QStringLiteral("12345|Hosszúfalu")},
         QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) 2. sorában az irányítószám (12345) hosszabb 4 "
                        "karakternél!")},
        {{QStringLiteral("1011|") + QString(51, u'ő')},
         QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) 1. sorában a település neve (")
             + QString(51, u'ő') + QStringLiteral(") hosszabb 50 karakternél!")},
    };
    for (const Eset& e : esetek) {
        // The recorder still holds the text of the previous case, which would otherwise appear in
        // the comparison.
        m_figyelo.uzenetek.clear();
        Fajl(e.Sorok);
        EXPECT_FALSE(Betoltes());
        EXPECT_EQ(Uzenetek(), QStringList{e.Uzenet});
        EXPECT_EQ(Sorok(), QStringList());
    }
    // Exactly at the widths it goes in.
    m_figyelo.uzenetek.clear();
    // The limit counts characters, not bytes: 50 times "ű" takes 100 bytes in UTF-8 and must still
    // fit.
    Fajl({QStringLiteral("1234|") + QString(50, u'ű')});
    EXPECT_TRUE(Betoltes());
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from irsz")), 1);
}

TEST_F(Iranyitoszamok, HianyzoFajl)
{
    // No file was written into the temporary folder, so opening it has to fail.
    EXPECT_FALSE(Betoltes());
    EXPECT_EQ(Uzenetek(),
              QStringList{QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) megnyitása nem sikerült!")});
}

// The shipped file, checked line by line against the system's own code-page converter.
TEST_F(Iranyitoszamok, SzallitottFajl)
{
    // With the variable unset this yields plain "/data", and the fatal check of the open call
    // below ends the test.
    const QString forras = qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/data");
    QFile f(forras + QStringLiteral("/irsz.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QByteArray bajtok = f.readAll();

    iconv_t cd = iconv_open("UTF-8", "CP1250");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // A code page 1250 byte becomes at most three bytes in UTF-8, so three times the input length
    // is enough for the result.
    QByteArray utf8(bajtok.size() * 3, '\0');
    char* be = bajtok.data();
    char* ki = utf8.data();
    size_t beHossz = bajtok.size();
    size_t kiHossz = utf8.size();
    // iconv moves both pointers forward and lowers both lengths as it works. It returns -1 on a
    // byte that it cannot convert or when the output is full.
    ASSERT_NE(iconv(cd, &be, &beHossz, &ki, &kiHossz), static_cast<size_t>(-1));
    iconv_close(cd);
    // ki now points just past the last byte written, so its distance from the start is the true
    // length; the rest of the buffer is still zero bytes.
    utf8.truncate(ki - utf8.data());
    QStringList vart;
    // Skips empty lines as the loader does and adds the brackets that Sorok() adds. A line without
    // a bar would read "[name]" here but "[|name]" there, so the comparison also requires a bar in
    // every shipped line.
    for (const QString& sor : QString::fromUtf8(utf8).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        vart << u'[' + sor + u']';

    ASSERT_TRUE(IranyitoszamokBetoltese(db, forras, QStringLiteral("irsz.dat")));
    const QStringList sorok = Sorok();
    EXPECT_EQ(sorok.size(), 3574);
    EXPECT_EQ(sorok, vart);
    // The two counts agree only if each Budapest row has a postcode starting with 1. The check
    // after it rules out the empty match of 0 with 0.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from irsz where varos = 'Budapest' and irsz like '1%'")),
              Szam(db, QStringLiteral("select count(*) from irsz where varos = 'Budapest'")));
    EXPECT_GT(Szam(db, QStringLiteral("select count(*) from irsz where varos = 'Budapest'")), 0);
    EXPECT_EQ(Ertek(db, QStringLiteral("select varos from irsz where irsz = '9985'")), QStringLiteral("Felsőszölnök"));
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from irsz where varos like '%ő%' or varos like '%ű%'")),
              static_cast<int>(vart.filter(QRegularExpression(QStringLiteral("[őű]"))).size()));
    // Bytes F5 and FB are "ő" and "ű" in code page 1250 but "õ" and "û" in Latin-1, so such a
    // letter would betray a file read in the wrong code page.
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from irsz where varos ~ '[õû]'")), 0);
}

} // namespace
