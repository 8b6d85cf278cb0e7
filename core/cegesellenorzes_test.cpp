#include "core/cegesellenorzes.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/cp1250.h"
#include "core/datamodule.h"
#include "core/rendszersema.h"
#include "core/scripttar.h"
#include "tests/common/sqlertek.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Helpers

std::string S(const QString& s)
{
    return s.toStdString();
}

using teszt::Ertek;
using teszt::Oszlop;
using teszt::Szam;

void Vegrehajt(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << S(sql) << "\n" << S(q.lastError().text());
}

void Vegrehajt(QSqlDatabase db, const QStringList& utasitasok)
{
    for (const QString& u : utasitasok)
        Vegrehajt(db, u);
}

int Build(QSqlDatabase db)
{
    const QString b = Ertek(db, QStringLiteral("select ertek from beallitasok where cim = 'Build'"));
    return b == u"<nincs>" ? -1 : b.toInt();
}

void BuildBeallitas(QSqlDatabase db, int build)
{
    Vegrehajt(db, QStringLiteral("delete from beallitasok where cim = 'Build'"));
    if (build >= 0)
        Vegrehajt(db, QStringLiteral("insert into beallitasok (cim, ertek) values ('Build', '%1')").arg(build));
}

// The stored schema as the catalogue tells it: tables, columns (type, nullability, default,
// default name, identity), constraints by name, indexes by name and definition.
QStringList Sema(QSqlDatabase db)
{
    QStringList sorok;
    sorok << Oszlop(db, QStringLiteral("select 'T ' || c.relname from pg_class c "
                                       "join pg_namespace n on n.oid = c.relnamespace and n.nspname = 'public' "
                                       "where c.relkind = 'r'"));
    sorok << Oszlop(
        db,
        QStringLiteral("select 'C ' || c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) "
                       "|| case when a.attnotnull then ' NOT NULL' else ' NULL' end "
                       "|| ' default=' || coalesce(pg_get_expr(d.adbin, d.adrelid), '-') "
                       "|| ' nev=' || coalesce(col_description(c.oid, a.attnum), '-') "
                       "|| ' identity=' || a.attidentity::text "
                       "from pg_class c join pg_namespace n on n.oid = c.relnamespace and n.nspname = 'public' "
                       "join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
                       "left join pg_attrdef d on d.adrelid = c.oid and d.adnum = a.attnum "
                       "where c.relkind = 'r'"));
    sorok << Oszlop(db, QStringLiteral("select 'K ' || conrelid::regclass::text || ' ' || conname || ' ' || "
                                       "pg_get_constraintdef(oid) from pg_constraint "
                                       "where connamespace = 'public'::regnamespace"));
    sorok << Oszlop(db, QStringLiteral("select 'I ' || tablename || ' ' || indexname || ' ' || indexdef "
                                       "from pg_indexes where schemaname = 'public'"));
    for (const QString& s : sorok)
        if (s.startsWith(u'<'))
            ADD_FAILURE() << S(s);
    sorok.sort();
    return sorok;
}

// What one list has and the other lacks, for a readable failure.
std::string Kulonbseg(const QStringList& vart, const QStringList& kapott)
{
    std::string r;
    for (const QString& s : vart)
        if (!kapott.contains(s))
            r += "  hiányzik: " + S(s) + "\n";
    for (const QString& s : kapott)
        if (!vart.contains(s))
            r += "  többlet:  " + S(s) + "\n";
    return r;
}

class CegesEllenorzes : public ::testing::Test {
protected:
    void SetUp() override
    {
        rendszer = m_rendszerAdatbazis.kapcsolat();
        ASSERT_TRUE(RendszerTablakEllenorzese(rendszer, {}));
        Vegrehajt(rendszer, QStringLiteral("insert into felhasznalok (id, loginname, password, fullname) values "
                                           "(2, 'kovacs', '', 'Kovács Anna'), (3, 'O''Brien', '', 'Pat O''Brien')"));
        IrszFajl({QStringLiteral("1011|Budapest"), QStringLiteral("9985|Felsőszölnök"),
                  QStringLiteral("8000|Székesfehérvár")});
        kornyezet.Rendszer = rendszer;
        kornyezet.ProgramUtvonal = m_mappa.path();
        kornyezet.ProgramVerzio = QStringLiteral("1.0.0.124");
        kornyezet.FrissitesKereses = [this] { ++frissitesKeresesek; };
        db = m_ceg.kapcsolat();
    }

    void IrszFajl(const QStringList& sorok)
    {
        QFile f(QDir(m_mappa.path()).filePath(QStringLiteral("irsz.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& s : sorok)
            f.write(Cp1250Kodolas(s) + "\r\n");
    }

    bool Ellenorzes(QSqlDatabase cel, bool feltoltes = true)
    {
        statuszok.clear();
        return CegesAdatbazisEllenorzes(
            cel, [this](const QString& s) { statuszok << s; }, feltoltes, kornyezet);
    }

    QStringList Uzenetek() const
    {
        QStringList l;
        for (const teszt::Uzenet& u : m_figyelo.uzenetek)
            l << u.szoveg;
        return l;
    }

    int Sorok(const QString& tabla) { return Szam(db, QStringLiteral("select count(*) from %1").arg(tabla)); }

    teszt::UzenetFigyelo m_figyelo;
    teszt::TesztAdatbazis m_rendszerAdatbazis{QStringLiteral("zr")};
    teszt::TesztAdatbazis m_ceg;
    QTemporaryDir m_mappa;
    QSqlDatabase rendszer;
    QSqlDatabase db;
    CegesEllenorzesKornyezet kornyezet;
    QStringList statuszok;
    int frissitesKeresesek = 0;
};

// ---------------------------------------------------------------------------------------------
// A new company

TEST_F(CegesEllenorzes, UresAdatbazisbolTeljesCeg)
{
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    for (const QString& t : TScriptForm::TablaNevek())
        EXPECT_TRUE(TablaLetezik(db, t)) << S(t);
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from pg_class where relkind = 'r' and "
                                      "relnamespace = 'public'::regnamespace")),
              34);
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from pg_indexes where indexname in ("
                                      "'ix_arajanlattetel_fejid', 'ix_bejovozododotetel_fejid', 'ix_csoportok_tipus', "
                                      "'ix_irsz_irsz', 'ix_csatolmanyok_fejtipus_fejid', 'ix_dijbekerotetel_fejid', "
                                      "'ix_navlog_transactionid', 'ix_penzmozgasok_zododotipus_es_zododoid', "
                                      "'ix_penzmozgasok_devizanem_datum_sorszam', 'ix_szallitoleveltetel_fejid', "
                                      "'ix_zododotetel_fejid', 'ix_zododotetel_termekid', 'ix_zododo_ugyfelid', "
                                      "'ix_zododo_devizanem', 'ix_zododo_kelt_tipusinfo')")),
              15);

    const std::pair<const char*, int> darabok[] = {
        {"afakulcs", 8}, {"fizmod", 4},      {"forditastorzs", 36}, {"devizanem", 1},     {"bizonylattomb", 2},
        {"nyelvek", 10}, {"forditas", 1070}, {"emailsablon", 9},    {"megjegysablon", 8}, {"irsz", 3},
    };
    for (const auto& [tabla, darab] : darabok)
        EXPECT_EQ(Sorok(QString::fromLatin1(tabla)), darab) << tabla;
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok where cim like 'Emailsablon %'")), 9);
    EXPECT_EQ(Oszlop(db, QStringLiteral("select tipus || '|' || coalesce(elotag, '-') || '|' || nyitosorszam || '|' "
                                        "|| megjegyzes || '|' || alapertelmezett || '|' || "
                                        "coalesce(felajanlastipus, '-') from bizonylattomb order by tipus")),
              (QStringList{QStringLiteral("S|-|1|alap számlatömb|T|-"),
                           QStringLiteral("Z|SL|1|alap szállítólevéltömb|T|-")}));
    EXPECT_EQ(Ertek(db, QStringLiteral("select id || megnevezes from devizanem")), QStringLiteral("1Ft"));
    EXPECT_EQ(Build(db), CegesSemaBuild);
    EXPECT_EQ(CegesSemaBuild, 124);

    // The fixes for old builds ran on empty tables; those for upgraded databases did not.
    for (const char* s : {"Céges adatbázis tábláinak ellenőrzése", "ÁFA kulcsok feltöltése", "Bizonylattömb beállítása",
                          "Pénznemek feltöltése", "Nyelvek feltöltése", "Nyelvi fordítás feltöltése",
                          "Fizetési módok feltöltése", "E-mail sablonok feltöltése", "Megjegyzés sablon feltöltése",
                          "Irányítószámok feltöltése", "Kiegyenlítések ellenőrzése", "Tizedesbeállítások ellenőrzése",
                          "Partnerek és termékek ellenőrzése", "Indexállományok ellenőrzése"})
        EXPECT_TRUE(statuszok.contains(QString::fromUtf8(s))) << s;
    for (const char* s : {"Maximum napi záró egyenleg kikapcsolása", "Fizetési emlékeztető e-mail sablon feltöltése",
                          "Egyenlegközlő sablon feltöltése", "FIZMOD tábla frissítése"})
        EXPECT_FALSE(statuszok.contains(QString::fromUtf8(s))) << s;
    // Created without the print-copies column, which the next check adds.
    EXPECT_FALSE(MezoLetezik(db, QStringLiteral("FIZMOD"), QStringLiteral("SZLAPELDANY")));

    // The next entry adds nothing but that column.
    const QStringList elotte = Sema(db);
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    for (const auto& [tabla, darab] : darabok)
        EXPECT_EQ(Sorok(QString::fromLatin1(tabla)), darab) << tabla;
    EXPECT_EQ(Build(db), CegesSemaBuild);
    QStringList utana = Sema(db);
    utana.removeAll(QStringLiteral("C fizmod.szlapeldany integer NULL default=- nev=- identity="));
    EXPECT_EQ(elotte, utana) << Kulonbseg(elotte, utana);
}

TEST_F(CegesEllenorzes, MasolasUtanATorzsekKesobbToltodnek)
{
    ASSERT_TRUE(Ellenorzes(db, false));
    EXPECT_EQ(Uzenetek(), QStringList());
    for (const char* t : {"afakulcs", "fizmod", "forditastorzs", "devizanem", "bizonylattomb", "emailsablon", "irsz"})
        EXPECT_EQ(Sorok(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(Sorok(QStringLiteral("nyelvek")), 10);
    EXPECT_EQ(Sorok(QStringLiteral("forditas")), 1070);
    EXPECT_EQ(Sorok(QStringLiteral("megjegysablon")), 8);
    EXPECT_EQ(Build(db), CegesSemaBuild);

    // The next company entry seeds the tables that the copy left empty.
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    EXPECT_EQ(Sorok(QStringLiteral("afakulcs")), 8);
    EXPECT_EQ(Sorok(QStringLiteral("fizmod")), 4);
    EXPECT_EQ(Sorok(QStringLiteral("devizanem")), 1);
    EXPECT_EQ(Sorok(QStringLiteral("bizonylattomb")), 2);
    EXPECT_EQ(Sorok(QStringLiteral("irsz")), 3);
    // The e-mail templates come only with the table itself.
    EXPECT_EQ(Sorok(QStringLiteral("emailsablon")), 0);
}

TEST_F(CegesEllenorzes, NyelvekKilencSorbolTiz)
{
    ASSERT_TRUE(Ellenorzes(db));
    Vegrehajt(db, QStringLiteral("delete from nyelvek where id = 10"));
    Vegrehajt(db, QStringLiteral("update nyelvek set megnevezes = 'Deutsch' where id = 3"));
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Sorok(QStringLiteral("nyelvek")), 10);
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from nyelvek where id = 3")), QStringLiteral("Német"));

    // Ten rows are kept as they are, whatever their names.
    Vegrehajt(db, QStringLiteral("update nyelvek set megnevezes = 'Deutsch' where id = 3"));
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from nyelvek where id = 3")), QStringLiteral("Deutsch"));
    EXPECT_EQ(Uzenetek(), QStringList());
}

TEST_F(CegesEllenorzes, ForditasAKiepitesSzerint)
{
    ASSERT_TRUE(Ellenorzes(db));
    struct Eset {
        int Build;
        bool Urites; // the whole table emptied by hand
        int VartSorok;
        const char* VartSzoveg; // caption 24 in English afterwards
    };
    const Eset esetek[] = {
        {115, false, 1070, "INVOICE"}, // renewed
        {116, false, 1069, "BILL"},    // kept
        {124, true, 1070, "INVOICE"},  // an emptied table is refilled
    };
    for (const Eset& e : esetek) {
        Vegrehajt(db, QStringLiteral("update forditas set megnevezes = 'BILL' where nyelvid = 2 and tag = 24"));
        Vegrehajt(db, QStringLiteral("delete from forditas where nyelvid = 3 and tag = 1"));
        if (e.Urites)
            Vegrehajt(db, QStringLiteral("delete from forditas"));
        BuildBeallitas(db, e.Build);
        ASSERT_TRUE(Ellenorzes(db)) << e.Build;
        EXPECT_EQ(Sorok(QStringLiteral("forditas")), e.VartSorok) << e.Build;
        if (!e.Urites) {
            EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditas where nyelvid = 2 and tag = 24")),
                      QString::fromLatin1(e.VartSzoveg))
                << e.Build;
        }
        EXPECT_EQ(Build(db), CegesSemaBuild);
        // Put the table back for the next case.
        Vegrehajt(db, QStringLiteral("delete from forditas"));
        ASSERT_TRUE(Ellenorzes(db));
    }
    EXPECT_EQ(Uzenetek(), QStringList());
}

// ---------------------------------------------------------------------------------------------
// Refusals and failures

TEST_F(CegesEllenorzes, UjabbAdatbazistNemNyitMeg)
{
    ASSERT_TRUE(Ellenorzes(db));
    BuildBeallitas(db, CegesSemaBuild + 1);
    Vegrehajt(db, QStringLiteral("drop table logo"));
    Vegrehajt(db, QStringLiteral("delete from afakulcs"));

    EXPECT_FALSE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(),
              QStringList{QStringLiteral(
                  "Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r"
                  "Ezt az üzenetet azért kapja, mert a hálózatos változat egyik felhasználója frissítette a programot, "
                  "Ön viszont még egy régebbi verzióval (1.0.0.124) próbál belépni!\r"
                  "Frissítse a programot az új verzióra ezen a gépen!")});
    EXPECT_EQ(m_figyelo.uzenetek.front().cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(frissitesKeresesek, 1);
    // Untouched.
    EXPECT_FALSE(TablaLetezik(db, QStringLiteral("LOGO")));
    EXPECT_EQ(Sorok(QStringLiteral("afakulcs")), 0);
    EXPECT_EQ(Build(db), CegesSemaBuild + 1);

    // The same database opens for a program of its build.
    kornyezet.ProgramBuild = CegesSemaBuild + 1;
    m_figyelo.uzenetek.clear();
    EXPECT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    EXPECT_TRUE(TablaLetezik(db, QStringLiteral("LOGO")));
}

TEST_F(CegesEllenorzes, LetrehozhatatlanIndexMegallitja)
{
    ASSERT_TRUE(Ellenorzes(db));
    BuildBeallitas(db, 100);
    // A transaction id far too long for an index key (a log column of an older build had no
    // length), and two indexes missing: the first of them cannot be made.
    Vegrehajt(db, {QStringLiteral("drop index ix_navlog_transactionid"),
                   QStringLiteral("drop index ix_zododo_kelt_tipusinfo"),
                   QStringLiteral("alter table navlog alter column transactionid type text"),
                   QStringLiteral("insert into navlog (transactionid, zododoid, logdatum, logdatumutc) "
                                  "select string_agg(md5(i::text), ''), 1, now(), now() "
                                  "from generate_series(1, 400) i")});

    EXPECT_FALSE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Az indexállományok létrehozása nem sikerült!")});
    EXPECT_EQ(Build(db), 100);
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from pg_indexes where indexname = 'ix_zododo_kelt_tipusinfo'")),
              0);

    // Fixed, the next entry finishes the upgrade. Truncated, not deleted: a deleted row that an
    // older snapshot of the busy test server may still see goes into a new index too.
    m_figyelo.uzenetek.clear();
    Vegrehajt(db, QStringLiteral("truncate navlog"));
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    EXPECT_EQ(Build(db), CegesSemaBuild);
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from pg_indexes where indexname in "
                                      "('ix_navlog_transactionid', 'ix_zododo_kelt_tipusinfo')")),
              2);
}

TEST_F(CegesEllenorzes, HianyzoIranyitoszamFajlMellettIsMegnyilik)
{
    ASSERT_TRUE(QFile::remove(QDir(m_mappa.path()).filePath(QStringLiteral("irsz.dat"))));
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(),
              (QStringList{QStringLiteral("Az irányítószámokat tartalmazó fájl (irsz.dat) megnyitása nem sikerült!"),
                           QStringLiteral("Az irányítószámok feltöltése nem sikerült!")}));
    EXPECT_EQ(Sorok(QStringLiteral("irsz")), 0);
    EXPECT_EQ(Build(db), CegesSemaBuild);

    // With the file back, the empty table is loaded at the next entry.
    IrszFajl({QStringLiteral("1011|Budapest")});
    m_figyelo.uzenetek.clear();
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    EXPECT_EQ(Sorok(QStringLiteral("irsz")), 1);
}

TEST_F(CegesEllenorzes, SikertelenSablonFeltoltesJelentve)
{
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    Vegrehajt(db, {QStringLiteral("drop table emailsablon"), QStringLiteral("drop table megjegysablon"),
                   // too narrow for the longer template choices
                   QStringLiteral("alter table beallitasok alter column cim type varchar(30)")});
    // The company opens without e-mail templates, but it is said.
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Az e-mail sablonok feltöltése nem sikerült!")});
    EXPECT_EQ(Sorok(QStringLiteral("emailsablon")), 0);
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok where cim like 'Emailsablon %'")), 0);
    EXPECT_EQ(Sorok(QStringLiteral("megjegysablon")), 8);
    EXPECT_EQ(Build(db), CegesSemaBuild);
}

// ---------------------------------------------------------------------------------------------
// Build gates

TEST_F(CegesEllenorzes, EgyszeriJavitasokAKiepitesSzerint)
{
    ASSERT_TRUE(Ellenorzes(db));
    struct Eset {
        int Build; // -1: no "Build" row
        bool SablonokHianyoznak;
        int VartNavCase;      // of the rate whose case was 8 (reset when 0 < B < 90)
        int VartNapiZaro;     // of the currency whose limit was 500000 (reset when 0 < B < 36)
        bool EmailSablonUj;   // payment-reminder e-mail template added (when 0 < B < 73)
        bool MegjegySablonUj; // payment-reminder note template added (when B < 73)
    };
    const Eset esetek[] = {
        {-1, true, 8, 500000, false, true},  {35, true, 0, 0, true, true},         {36, true, 0, 500000, true, true},
        {72, true, 0, 500000, true, true},   {72, false, 0, 500000, false, false}, {73, true, 0, 500000, false, false},
        {89, true, 0, 500000, false, false}, {90, true, 8, 500000, false, false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.Build);
        Vegrehajt(db, {QStringLiteral("update afakulcs set navcaseid = 8, buildno = 0 where rovidnev = 'TAM'"),
                       QStringLiteral("update devizanem set hpmaxnapizaro = 500000 where id = 1")});
        if (e.SablonokHianyoznak)
            Vegrehajt(db, {QStringLiteral("delete from emailsablon where megnevezes like 'Fizetési emlékeztet%'"),
                           QStringLiteral("delete from megjegysablon where tipus = '1'")});
        const int emailElotte = Sorok(QStringLiteral("emailsablon"));
        const int megjegyElotte = Sorok(QStringLiteral("megjegysablon"));
        BuildBeallitas(db, e.Build);

        ASSERT_TRUE(Ellenorzes(db));
        EXPECT_EQ(Szam(db, QStringLiteral("select navcaseid from afakulcs where rovidnev = 'TAM'")), e.VartNavCase);
        EXPECT_EQ(Szam(db, QStringLiteral("select buildno from afakulcs where rovidnev = 'TAM'")),
                  e.VartNavCase == 0 ? 1 : 0);
        EXPECT_EQ(Szam(db, QStringLiteral("select hpmaxnapizaro::integer from devizanem where id = 1")),
                  e.VartNapiZaro);
        EXPECT_EQ(Sorok(QStringLiteral("emailsablon")) - emailElotte, e.EmailSablonUj ? 1 : 0);
        EXPECT_EQ(Sorok(QStringLiteral("megjegysablon")) - megjegyElotte, e.MegjegySablonUj ? 1 : 0);
        if (e.EmailSablonUj) {
            EXPECT_EQ(
                Ertek(db, QStringLiteral("select ertek from beallitasok where "
                                         "cim = 'Emailsablon Fizetési emlékeztető küldése'")),
                Ertek(db, QStringLiteral("select id from emailsablon where megnevezes = 'Fizetési emlékeztető'")));
        }
        EXPECT_EQ(Build(db), CegesSemaBuild);
    }
    EXPECT_EQ(Uzenetek(), QStringList());
}

// ---------------------------------------------------------------------------------------------
// Upgrading a database of an older build

// The company database as build 15 left it: the tables of the time with their columns of the
// time, and some rows.
void RegiAdatbazis(QSqlDatabase db)
{
    const QStringList regiTablak{
        QStringLiteral("BEALLITASOK"),    QStringLiteral("AFAKULCS"),
        QStringLiteral("CSOPORTOK"),      QStringLiteral("FIZMOD"),
        QStringLiteral("IRSZ"),           QStringLiteral("MEGJEGYSABLON"),
        QStringLiteral("ZODODO"),         QStringLiteral("ZODODOTETEL"),
        QStringLiteral("TERMEK"),         QStringLiteral("UGYFEL"),
        QStringLiteral("ARFOLYAM"),       QStringLiteral("DEVIZANEM"),
        QStringLiteral("NYELVEK"),        QStringLiteral("FORDITAS"),
        QStringLiteral("PENZMOZGASOK"),   QStringLiteral("ARAJANLAT"),
        QStringLiteral("ARAJANLATTETEL"), QStringLiteral("DIJBEKERO"),
        QStringLiteral("BEJOVOZODODO"),   QStringLiteral("SZALLITOIPROFIL"),
        QStringLiteral("EMAILSABLON"),    QStringLiteral("SZALLITOLEVEL"),
    };
    for (const QString& t : regiTablak)
        ASSERT_TRUE(SQLScriptFuttatas(db, TScriptForm::Script(QStringLiteral("CreateTable") + t), true)) << S(t);

    // What the later builds added, taken away again; what they removed, put back.
    auto felhasznaloId = [](const QString& t) {
        return QStringList{
            QStringLiteral("alter table %1 drop column felhasznalonev").arg(t),
            QStringLiteral("alter table %1 add felhasznaloid integer not null default 0").arg(t),
            QStringLiteral("comment on column %1.felhasznaloid is 'DF_%2_FELHASZNALOID'").arg(t, t.toUpper()),
        };
    };
    Vegrehajt(db, felhasznaloId(QStringLiteral("arajanlat")));
    Vegrehajt(db, felhasznaloId(QStringLiteral("dijbekero")));
    Vegrehajt(db, felhasznaloId(QStringLiteral("szallitolevel")));
    Vegrehajt(db, felhasznaloId(QStringLiteral("zododo")));
    Vegrehajt(
        db,
        {
            QStringLiteral("alter table arfolyam alter column alapertelmezett type varchar(10)"),
            QStringLiteral("alter table bejovozododo alter column zododoszam type varchar(13)"),
            QStringLiteral("alter table csoportok drop column torolt"),
            QStringLiteral("alter table dijbekero drop column fizmodnyomt"),
            QStringLiteral("alter table penzmozgasok drop column osszeg1"),
            QStringLiteral("alter table penzmozgasok alter column bizonylatszam type varchar(13)"),
            QStringLiteral("alter table zododo drop column tipusinfo, add forditottafas char(1) null, "
                           "drop column fizmodnyomt, drop column szallitokeszult, drop column egyebinfo, "
                           "drop column fizetvepecset, drop column navstatus, drop column ezododofile, "
                           "drop column kikuldve"),
            QStringLiteral("alter table zododotetel drop column navcaseid"),
            QStringLiteral("alter table termek drop column megjegyzesszla, drop column nincskedvezmeny"),
            QStringLiteral("alter table ugyfel drop column arkategid, drop column megjegyzesszla, "
                           "drop column zododozasimod, alter column email type varchar(100), "
                           "alter column email set not null"),
            QStringLiteral("alter table szallitoiprofil drop column kiall_orszag, drop column kiall_irsz, "
                           "drop column kiall_varos, drop column kiall_utca, drop column kiall_adoszam, "
                           "drop column kiall_euadoszam, drop column kiall_csopadoszam, drop column kiall_egyebfent, "
                           "drop column kiall_egyeblent"),
            QStringLiteral("alter table afakulcs drop column navcaseid, drop column torolt"),
            QStringLiteral(
                "alter table devizanem drop column swift, drop column hpnyitoegyenleg, drop column bankneve, "
                "drop column cimletek, add zododoelotag varchar(2) null, "
                "add zododokezdosorszam integer not null default 1, add szallitolevelelotag varchar(2) null, "
                "add szallitolevelkezdosorszam integer not null default 1"),
            QStringLiteral("comment on column devizanem.zododokezdosorszam is 'DF_DEVIZANEM_ZODODOKEZDOSORSZAM'"),
            QStringLiteral("comment on column devizanem.szallitolevelkezdosorszam is "
                           "'DF_DEVIZANEM_SZALLITOLEVELKEZDOSORSZAM'"),
            QStringLiteral("alter table fizmod drop column autokiegy, drop column fizetvepecset, drop column torolt"),
        });

    // Rows of the time.
    Vegrehajt(
        db,
        {
            QStringLiteral("insert into beallitasok (cim, ertek) values ('Build', '15'), "
                           "('Termék megjegyzés felajánlása', '1'), ('CEGNEV', 'Régi Kft.')"),
            QStringLiteral(
                "insert into devizanem (id, megnevezes, tizedesear, tizedesresz, tizedesveg, alapertelmezett, "
                "hpmaxnapizaro, zododoelotag, zododokezdosorszam, szallitolevelelotag, "
                "szallitolevelkezdosorszam) values "
                "(1, 'HUF', 0, 0, 0, 'T', 500000, 'A', 0, 'SL', 5), "
                "(2, 'EUR', 2, 2, 2, null, 0, 'a ', 3, 'SL', 0), "
                "(3, 'USD', 6, 2, 2, null, 0, 'B', 7, 'sl', 9)"),
            QStringLiteral(
                "insert into fizmod (id, megnevezes, alapertelmezett, esedekesseg, kp) values "
                "(1, 'készpénz', null, 0, 'T'), (2, 'átutalás', 'T', 8, null), (4, 'bankkártya', null, 0, null)"),
            QStringLiteral("insert into afakulcs (rovidnev, hosszunev, alapertelmezett, kulcs) values "
                           "('27%', '27%-os ÁFA', 'T', 27), ('aam', 'Alanyi adómentes', null, 0), "
                           "('ÁKK', 'Áfakörön kívüli', null, 0), ('XYZ', 'Egyéb mentes', null, 0)"),
            QStringLiteral("insert into ugyfel (id, szlanev, email) values (1, 'Vevő Kft.', 'vevo@example.hu')"),
            QStringLiteral(
                "insert into termek (id, megnevezes, mee, megjegyzes, nettoar, nettoar2, nettoar3, bruttoar, "
                "bruttoar2, bruttoar3, buildno) values (1, 'Csavar', 'db', 'régi megjegyzés', 1, 1, 1, 1, 1, 1, 0)"),
            QStringLiteral("insert into zododo (id, zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                           "ugyfelid, ugyfelnev, ugyfeladatok, fizmodkod, kelt, teljesites, esedekesseg, "
                           "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, felhasznaloid) values "
                           "(1, 'A2019/00001', 2019, 1, 'Régi Kft.', '-', 1, 'Vevő Kft.', '-', 2, '2019-03-01', "
                           "'2019-03-01', '2019-03-09', '0000', 1, 1, 'HUF', 2), "
                           "(2, 'A2019/00002', 2019, 2, 'Régi Kft.', '-', 42, 'Eltűnt Bt.', '-', 99, '2019-03-02', "
                           "'2019-03-02', '2019-03-02', '0000', 1, 1, 'HUF', 1), "
                           "(3, 'B2019/00001', 2019, 1, 'Régi Kft.', '-', 0, 'Magánszemély', '-', 1, '2019-03-03', "
                           "'2019-03-03', '2019-03-03', '2222', 1, 2, 'USD', 3)"),
            QStringLiteral("insert into zododotetel (fejid, termekid, termeknev, mee, mennyiseg, afakod) values "
                           "(1, 1, 'Csavar', 'db', 1, 1), (1, 7, 'Törölt termék', 'db', 1, 1)"),
            QStringLiteral(
                "insert into bejovozododo (id, zododoszam, fizmodkod, kelt, teljesites, esedekesseg, fizetendo, "
                "tizedesbeallitasok, devizanem) values (1, 'SZ-1', 2, '2019-02-01', '2019-02-01', '2019-02-10', "
                "200, '0000', 'HUF')"),
            QStringLiteral(
                "insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, kiadas, datum, bizonylatszam, "
                "jogcim, ugyfelnev, zododotipus, zododoid) values "
                "('P', 1, 'HUF', -100, 0, '2019-03-05', 'P1', 'x', 'Vevő Kft.', 'K', 1), "
                "('P', 2, 'HUF', 50, 0, '2019-03-06', 'P2', 'befizetés', 'Valaki', null, 0), "
                "('B', 1, 'HUF', 0, 200, '2019-02-08', 'B1', 'utalás', 'Szállító', 'B', 1)"),
            QStringLiteral("insert into arfolyam (devizanem, datum, ertek, alapertelmezett) values "
                           "('EUR', '2019-03-01', 315.5, 'IGEN')"),
            QStringLiteral("insert into nyelvek (id, megnevezes) select i, 'Nyelv ' || i from generate_series(1, 9) i"),
            QStringLiteral("insert into forditas (nyelvid, megnevezes, tag) values (1, 'Régi számlaszám', 1)"),
            QStringLiteral("insert into emailsablon (megnevezes, targy, szoveg) values ('Számla', 'Számla', 'Régi'), "
                           "('Egyenlegközlő', 'Egyenlegközlő', 'Régi')"),
            QStringLiteral(
                "insert into megjegysablon (megnevezes, tipus, alapertelmezett) values ('Üres sablon', 'S', 'T'), "
                "('Régi felszólítás', 'F', 'T')"),
            QStringLiteral("insert into irsz (irsz, varos) values ('1000', 'Régi város')"),
            QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Régi csoport', 'P')"),
            QStringLiteral("insert into szallitoiprofil (megnevezes) values ('Telephely')"),
        });
}

TEST_F(CegesEllenorzes, RegiKiepitesFrissitveAzUjjalEgyezik)
{
    RegiAdatbazis(db);
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    EXPECT_EQ(Build(db), CegesSemaBuild);
    const QStringList frissitesLepesei = statuszok;

    // A company created now, entered once after its creation.
    teszt::TesztAdatbazis uj;
    QSqlDatabase ujDb = uj.kapcsolat();
    ASSERT_TRUE(Ellenorzes(ujDb));
    ASSERT_TRUE(Ellenorzes(ujDb));
    const QStringList vart = Sema(ujDb);
    const QStringList kapott = Sema(db);
    EXPECT_GT(vart.size(), 500);
    EXPECT_EQ(vart, kapott) << Kulonbseg(vart, kapott);

    // The data carried over.
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select id || '|' || coalesce(felhasznalonev, '-') || '|' || fizmodnyomt || '|' "
                                  "|| tipusinfo || '|' || ugyfelid || '|' || buildno from zododo order by id")),
        (QStringList{QStringLiteral("1|kovacs|átutalás|G|1|0"), QStringLiteral("2|-|-|G|0|1"),
                     QStringLiteral("3|O'Brien|készpénz|G|0|0")}));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select termekid from zododotetel order by id")),
              (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select sorszam || '|' || bevetel::numeric(9,0) || '|' || "
                                        "kiadas::numeric(9,0) || '|' || osszeg1::numeric(9,0) || '|' || jogcim "
                                        "from penzmozgasok order by id")),
              (QStringList{QStringLiteral("1|0|100|100|kp. kivét"), QStringLiteral("2|50|0|50|befizetés"),
                           QStringLiteral("1|0|200|200|utalás")}));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select kiegyenlitve::numeric(9,0) || '|' || "
                                        "to_char(kiegyenlites, 'YYYY-MM-DD') from bejovozododo")),
              QStringList{QStringLiteral("200|2019-02-08")});
    EXPECT_EQ(Ertek(db, QStringLiteral("select coalesce(alapertelmezett, '-') from arfolyam")), QStringLiteral("-"));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select rovidnev || '|' || coalesce(navcaseid::text, '-') from afakulcs "
                                        "order by id")),
              (QStringList{QStringLiteral("27%|-"), QStringLiteral("aam|1"), QStringLiteral("ÁKK|7"),
                           QStringLiteral("XYZ|-")}));
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select megnevezes || '|' || tizedesear || '|' || hpmaxnapizaro::integer || "
                                  "'|' || coalesce(cimletek, '-') from devizanem order by id")),
        (QStringList{QStringLiteral("HUF|0|0|20000,10000,5000,2000,1000,500,200,100,50,20,10,5"),
                     QStringLiteral("EUR|2|0|500,200,100,50,20,10,5,2,1,0.5,0.2,0.1,0.05,0.02,0.01"),
                     QStringLiteral("USD|4|0|100000,10000,5000,1000,500,100,50,20,10,5,2,1,0.5,0.25,0.1,0.05,0.01")}));
    // Invoice prefix "A" for HUF and EUR, "B" for USD: two pads offered by currency; one delivery
    // note prefix for all: one pad for all.
    EXPECT_EQ(Oszlop(db, QStringLiteral("select tipus || '|' || coalesce(elotag, '-') || '|' || nyitosorszam || '|' || "
                                        "coalesce(felajanlastipus, '-') || '|' || coalesce(felajanlasidk, '-') || '|' "
                                        "|| coalesce(alapertelmezett, '-') from bizonylattomb order by tipus, elotag")),
              (QStringList{QStringLiteral("S|A|3|D|,1,2,|-"), QStringLiteral("S|B|7|D|,3,|-"),
                           QStringLiteral("Z|SL|5|-|-|-")}));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select id || '|' || megnevezes || '|' || coalesce(kp, '-') || '|' || "
                                        "coalesce(autokiegy, '-') from fizmod order by id")),
              (QStringList{QStringLiteral("1|készpénz|T|T"), QStringLiteral("2|átutalás|-|-"),
                           QStringLiteral("4|bankkártya|-|T")}));
    EXPECT_EQ(Szam(db, QStringLiteral("select count(*) from beallitasok where cim like 'Készpénzes számlák%'")), 0);
    EXPECT_EQ(Oszlop(db, QStringLiteral("select coalesce(megjegyzes, '-') || '|' || megjegyzesszla || '|' || buildno "
                                        "from termek")),
              QStringList{QStringLiteral("-|régi megjegyzés|2")});
    EXPECT_EQ(Oszlop(db, QStringLiteral("select arkategid || '|' || email from ugyfel")),
              QStringList{QStringLiteral("1|vevo@example.hu")});
    EXPECT_EQ(Sorok(QStringLiteral("nyelvek")), 10);
    EXPECT_EQ(Sorok(QStringLiteral("forditas")), 1070);
    EXPECT_EQ(Ertek(db, QStringLiteral("select megnevezes from forditas where nyelvid = 1 and tag = 1")),
              QStringLiteral("Számlaszám"));
    // The templates of builds 73, 83 and 116, each the choice of its function.
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select e.megnevezes || '=' || coalesce(b.cim, '-') from emailsablon e "
                                  "left join beallitasok b on b.ertek = e.id::text and b.cim like 'Emailsablon %' "
                                  "order by e.id")),
        (QStringList{QStringLiteral("Számla=-"), QStringLiteral("Egyenlegközlő=-"),
                     QStringLiteral("Fizetési emlékeztető=Emailsablon Fizetési emlékeztető küldése"),
                     QStringLiteral("Elektronikus számla=Emailsablon Elektronikus számla küldése"),
                     QStringLiteral("Teljesítési igazolás=Emailsablon Teljesítési igazolás küldése")}));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select tipus || ' ' || megnevezes from megjegysablon order by id")),
              (QStringList{QStringLiteral("S Üres sablon"), QStringLiteral("F Régi felszólítás"),
                           QStringLiteral("E Alap sablon"), QStringLiteral("1 Alap sablon"),
                           QStringLiteral("I Alap sablon")}));
    // Postcodes renewed from the file.
    EXPECT_EQ(Oszlop(db, QStringLiteral("select irsz || ' ' || varos from irsz order by id")),
              (QStringList{QStringLiteral("1011 Budapest"), QStringLiteral("9985 Felsőszölnök"),
                           QStringLiteral("8000 Székesfehérvár")}));
    EXPECT_EQ(Sorok(QStringLiteral("afakulcs")), 4); // not empty: no seed rows
    EXPECT_EQ(Sorok(QStringLiteral("fizmod")), 3);

    for (const char* s : {"Kiegyenlítések ellenőrzése", "Maximum napi záró egyenleg kikapcsolása",
                          "Irányítószámok frissítése", "Nyelvi fordítás frissítése", "ZODODO tábla frissítése",
                          "Fizetési emlékeztető e-mail sablon feltöltése", "Teljesítési igazolás sablon feltöltése"})
        EXPECT_TRUE(frissitesLepesei.contains(QString::fromUtf8(s))) << s;

    // Entering again changes nothing.
    const QStringList egyszer = Sema(db);
    ASSERT_TRUE(Ellenorzes(db));
    EXPECT_EQ(Sema(db), egyszer);
    EXPECT_EQ(Sorok(QStringLiteral("bizonylattomb")), 3);
    EXPECT_EQ(Uzenetek(), QStringList());
}

// ---------------------------------------------------------------------------------------------
// Pads and creator names on their own

class RegiPadok : public CegesEllenorzes {
protected:
    void SetUp() override
    {
        CegesEllenorzes::SetUp();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Vegrehajt(
            db,
            {
                QStringLiteral(
                    "alter table devizanem add zododoelotag varchar(3) null, add zododokezdosorszam integer null, "
                    "add szallitolevelelotag varchar(2) null, add szallitolevelkezdosorszam integer null"),
                QStringLiteral("insert into devizanem (id, megnevezes, zododoelotag, zododokezdosorszam) values "
                               "(1, 'HUF', 'X', 10), (2, 'EUR', 'x', 20), (3, 'USD', ' X ', null)"),
                QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                               "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                               "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, tipusinfo) values "
                               "('F-1', 2023, 1, 'K', '-', 'V', '-', 1, 'x', '2023-05-01', '2023-05-01', '2023-05-01', "
                               "'0000', 1, 1, 'eur', 'F'), "
                               "('X2023/00001', 2023, 1, 'K', '-', 'V', '-', 1, 'x', '2023-05-01', '2023-05-01', "
                               "'2023-05-01', '0000', 1, 1, 'EUR', 'G')"),
            });
    }
};

TEST_F(RegiPadok, EgyElotagMindenPenznemnek)
{
    ASSERT_TRUE(BizonylattombokFeltoltese(db));
    EXPECT_EQ(Uzenetek(), QStringList());
    EXPECT_EQ(Oszlop(db, QStringLiteral("select tipus || '|' || coalesce(elotag, '-') || '|' || nyitosorszam || '|' || "
                                        "coalesce(felajanlastipus, '-') || '|' || coalesce(felajanlasidk, '-') "
                                        "from bizonylattomb order by tipus")),
              (QStringList{QStringLiteral("S|X|10|-|-"), QStringLiteral("Z|-|0|-|-")}));
    EXPECT_EQ(Oszlop(db, QStringLiteral("select zododoszam || '|' || coalesce(hivatkozasiszam, '-') || '|' || buildno "
                                        "from zododo order by id")),
              (QStringList{QStringLiteral("F-1|x2023/|1"), QStringLiteral("X2023/00001|-|0")}));
}

TEST_F(RegiPadok, TulHosszuElotagotNemCsonkit)
{
    Vegrehajt(db, QStringLiteral("update devizanem set zododoelotag = 'ABC' where id = 3"));
    EXPECT_FALSE(BizonylattombokFeltoltese(db));
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A bizonylattömbök feltöltése nem sikerült!\r"
                                                     "A(z) USD pénznem előtagja (ABC) hosszabb 2 karakternél!")});
    EXPECT_EQ(Sorok(QStringLiteral("bizonylattomb")), 0);
    EXPECT_EQ(Ertek(db, QStringLiteral("select coalesce(hivatkozasiszam, '-') from zododo where zododoszam = 'F-1'")),
              QStringLiteral("-"));
}

TEST_F(CegesEllenorzes, FelhasznaloNevPotlasaKulon)
{
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    Vegrehajt(db, {QStringLiteral("alter table arajanlat drop column felhasznalonev"),
                   QStringLiteral("alter table arajanlat add felhasznaloid integer not null default 0"),
                   QStringLiteral("alter table dijbekero drop column felhasznalonev")});
    Vegrehajt(db,
              QStringLiteral("insert into arajanlat (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, kelt, "
                             "esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, felhasznaloid) "
                             "select i, 'K', '-', 'V', '-', now(), now(), '0000', 1, 1, 'HUF', i "
                             "from generate_series(1, 4) i"));

    // The system database out of reach: nothing changes.
    QSqlDatabase zart = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("helperi_zart_rendszer"));
    EXPECT_FALSE(FelhasznaloNevMezoPotlas(db, zart, QStringLiteral("ARAJANLAT"), {}));
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral(
                              "A ARAJANLAT tábla frissítése (FELHASZNALONEV mező hozzáadása) nem sikerült!")});
    EXPECT_FALSE(MezoLetezik(db, QStringLiteral("ARAJANLAT"), QStringLiteral("FELHASZNALONEV")));
    EXPECT_TRUE(MezoLetezik(db, QStringLiteral("ARAJANLAT"), QStringLiteral("FELHASZNALOID")));
    zart = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("helperi_zart_rendszer"));

    m_figyelo.uzenetek.clear();
    QStringList allapot;
    ASSERT_TRUE(FelhasznaloNevMezoPotlas(db, rendszer, QStringLiteral("ARAJANLAT"),
                                         [&allapot](const QString& s) { allapot << s; }));
    EXPECT_EQ(allapot, QStringList{QStringLiteral("ARAJANLAT tábla frissítése")});
    EXPECT_EQ(
        Oszlop(db, QStringLiteral("select id || '|' || coalesce(felhasznalonev, '-') from arajanlat order by id")),
        (QStringList{QStringLiteral("1|-"), QStringLiteral("2|kovacs"), QStringLiteral("3|O'Brien"),
                     QStringLiteral("4|-")}));
    EXPECT_FALSE(MezoLetezik(db, QStringLiteral("ARAJANLAT"), QStringLiteral("FELHASZNALOID")));

    // Without the old column the new one is simply added; with it already there nothing happens.
    ASSERT_TRUE(FelhasznaloNevMezoPotlas(db, rendszer, QStringLiteral("DIJBEKERO"), {}));
    EXPECT_TRUE(MezoLetezik(db, QStringLiteral("DIJBEKERO"), QStringLiteral("FELHASZNALONEV")));
    allapot.clear();
    ASSERT_TRUE(FelhasznaloNevMezoPotlas(db, rendszer, QStringLiteral("ZODODO"),
                                         [&allapot](const QString& s) { allapot << s; }));
    EXPECT_EQ(allapot, QStringList());
    EXPECT_EQ(Uzenetek(), QStringList());
}

} // namespace
