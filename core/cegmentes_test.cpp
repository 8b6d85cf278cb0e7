/*
 * Tests of the backup routines at two levels: file names, the database name rule and the
 * information file's text are checked without a server, while backup and restore run against real
 * databases on the test cluster. A fixture creates a system database and companies, writes the
 * backups into a temporary folder and drops the databases afterwards. The proof of a restore is a
 * text snapshot of every table, taken before and compared after, so a change in any row shows.
 * Connections to a database must be closed before it is restored, then opened again to read the
 * result.
 */
#include "core/cegmentes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/cp1250.h"
#include "core/rendszersema.h"
#include "tests/common/testdb.h"

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Tablak = QMap<QString, QStringList>;

// The files are written in code page 1250, so reading them as UTF-8 would garble the accented keys
// that the tests compare. A file that cannot be opened marks the test as failed, but the function
// still returns text.
QString Szoveg(const QString& fajl)
{
    QFile f(fajl);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fajl.toStdString();
    return Cp1250Dekodolas(f.readAll());
}

// Truncates first, so nothing of a longer earlier content stays behind the new text. The ASSERT
// leaves only this helper: the calling test is marked as failed but runs on.
void Iras(const QString& fajl, const QString& szoveg)
{
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Cp1250Kodolas(szoveg));
}

// Every row of every table as text, table by table in name order.
Tablak Tartalom(QSqlDatabase db)
{
    Tablak t;
    QSqlQuery q(db);
    // The server stores unquoted table names in lower case, so the map's keys are lower case too:
    // a test looks up "beallitasok", not "BEALLITASOK".
    EXPECT_TRUE(q.exec(QStringLiteral("select table_name from information_schema.tables where table_schema = 'public' "
                                      "and table_type = 'BASE TABLE' order by 1")))
        << q.lastError().text().toStdString();
    QStringList nevek;
    while (q.next())
        nevek << q.value(0).toString();
    for (const QString& n : std::as_const(nevek)) {
        QSqlQuery s(db);
        // Casting the row variable gives the whole row as one text, for example
        // "(NAVONLINE-KOVSORSZAMCHECK,7)", so new columns are compared without a change here.
        // Sorting by that text makes the result independent of the physical row order, which a
        // restore may alter. Equal rows are all kept.
        EXPECT_TRUE(s.exec(QStringLiteral("select t::text from %1 t order by 1").arg(n)));
        QStringList sorok;
        while (s.next())
            sorok << s.value(0).toString();
        t.insert(n, sorok);
    }
    return t;
}

// A system database with companies whose databases carry the program's names, on the test
// cluster; every database made here is dropped at the end.
class CegMentesTeszt : public ::testing::Test {
protected:
    // The server connection goes to "postgres" because PostgreSQL cannot drop or rename the
    // database that a session is connected to. The version set here is the one against which the
    // information file cases with builds 499 and 501 are measured.
    void SetUp() override
    {
        rendszerDb = m_rendszer.kapcsolat();
        ASSERT_TRUE(RendszerTablakEllenorzese(rendszerDb, {}));
        k.szerver = teszt::Kapcsolat(QStringLiteral("mentes_szerver"), QStringLiteral("postgres"));
        k.rendszer = rendszerDb;
        k.rendszerAdatbazis = m_rendszer.nev();
        k.programVerzio = QStringLiteral("1.0.0.500");
        ASSERT_TRUE(m_mappa.isValid());
        mappa = m_mappa.path();
    }

    void TearDown() override
    {
        // Each connection is closed before its name is removed. The argument false keeps
        // database() from opening it again, and no local handle is kept, since Qt warns when a
        // connection is removed while a handle to it lives.
        for (const QString& c : std::as_const(m_kapcsolatok)) {
            QSqlDatabase::database(c, false).close();
            QSqlDatabase::removeDatabase(c);
        }
        // The test's databases, and any that a restore left under a passing name.
        QSqlQuery q(k.szerver);
        // QString::arg has no escape for a percent sign, so "%%" reaches the server doubled, where
        // LIKE reads it like a single one. The prefix holds this fixture's own mark, which keeps
        // databases of a parallel run out of the list.
        q.exec(QStringLiteral("select datname from pg_database where datname like 'zm_gralvinto_%1%%' or datname like "
                              "'%2%%'")
                   .arg(m_jel, m_rendszer.nev()));
        QStringList nevek;
        while (q.next())
            nevek << q.value(0).toString();
        // The names were collected first, so the list is complete before the first drop. FORCE
        // ends sessions that are still connected, which would otherwise make the drop fail. The
        // system database under its plain name is skipped, as m_rendszer holds it.
        for (const QString& n : std::as_const(nevek))
            if (n != m_rendszer.nev())
                QSqlQuery(k.szerver).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n));
        // Members are destroyed in reverse order of declaration, so m_rendszer goes before k and
        // rendszerDb. Emptying these two here means that no copied handle outlives the object that
        // supplied the connection.
        k = MentesKornyezet();
        rendszerDb = QSqlDatabase();
    }

    // One connection name per database, noted once, so that TearDown can find it. Tests call this
    // again after CegKapcsolatokBontasa to read a database that a restore has replaced.
    QSqlDatabase Ceg(const QString& adatbazis)
    {
        const QString nev = QStringLiteral("mentes_") + adatbazis;
        if (!m_kapcsolatok.contains(nev))
            m_kapcsolatok << nev;
        return teszt::Kapcsolat(nev, adatbazis);
    }

    // Closes the connections but keeps their names in the list for TearDown. Handles that a test
    // took earlier, such as dbA, share the same connection and are closed with it. PostgreSQL
    // refuses to rename a database while other sessions use it, so this must come before a
    // restore.
    void CegKapcsolatokBontasa()
    {
        for (const QString& c : std::as_const(m_kapcsolatok))
            QSqlDatabase::database(c, false).close();
    }

    // A company with its database (schema, seed rows, a partner, a product, a setting).
    int UjCeg(const QString& cegnev, QString* adatbazisKi = nullptr)
    {
        // With process 4711 and random number 99 the first company gets "zm_gralvinto_T4711y99x1".
        // After the prefix there are only ASCII letters and digits, as CegAdatbazisNevSzabalyos
        // demands; a restore would refuse another form.
        const QString adatbazis = QStringLiteral("zm_gralvinto_%1x%2").arg(m_jel).arg(++m_cegSzam);
        // Only template0 may be copied with an encoding or locale that differs from the template's
        // own.
        QSqlQuery(k.szerver).exec(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                                 "ICU_LOCALE 'hu-HU' LOCALE 'C.UTF-8' TEMPLATE template0")
                                      .arg(adatbazis));
        QSqlDatabase db = Ceg(adatbazis);
        // The tables must exist before the seed rows, and the seed rows before the product below,
        // which takes its AFAKOD from them.
        EXPECT_TRUE(CegesTablakLetrehozasa(db));
        EXPECT_TRUE(AfakulcsokFeltoltese(db));
        EXPECT_TRUE(FizetesiModokFeltoltese(db));
        EXPECT_TRUE(FoDevizaFeltoltese(db));
        // The company's name is part of the partner's row, so the data of two companies differ and
        // a mix-up shows in the snapshots.
        Sql(db, QStringLiteral("insert into UGYFEL (SZLANEV, ADOSZAM, SZLAVAROS) values (?, '12345678-1-42', 'Győr')"),
            {cegnev + QStringLiteral(" vevője")});
        // The second partner brings accented letters beyond Latin-1 into the dump. It also makes
        // two UGYFEL rows per company, on which the later check that a new ID is above 2 rests.
        Sql(db, QStringLiteral("insert into UGYFEL (SZLANEV) values ('Árvíztűrő Tükörfúrógép Bt.')"));
        // An aggregate without grouping returns exactly one row, so one product is inserted, with
        // the lowest existing ID of AFAKULCS as its AFAKOD.
        Sql(db,
            QStringLiteral("insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, "
                           "BRUTTOAR3, AFAKOD) select 'Csavar ' || ?, 'db', 12.3456, 0, 0, 15.6789, 0, 0, min(ID) from "
                           "AFAKULCS"),
            {cegnev});
        EXPECT_TRUE(SetBeallitas(db, QStringLiteral("Cégnév"), cegnev));
        QSqlQuery q(rendszerDb);
        q.prepare(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?) returning ID"));
        q.addBindValue(cegnev);
        q.addBindValue(adatbazis);
        // The next() is needed as well as the exec(): it steps onto the row of "returning ID",
        // from which the return value is read.
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        if (adatbazisKi)
            *adatbazisKi = adatbazis;
        return q.value(0).toInt();
    }

    // Answers the first column of the first row, or an invalid QVariant when the statement gives
    // no row, which toInt() turns into 0. A failed statement marks the test as failed with its SQL
    // text and the server's message.
    static QVariant Sql(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : ertekek)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    bool AdatbazisVan(const QString& nev)
    {
        return Sql(k.szerver, QStringLiteral("select count(*) from pg_database where datname = ?"), {nev}).toInt() == 1;
    }

    QString Fajl(const QString& nev) const { return QDir(mappa).filePath(nev); }

    // Databases of this test left under a passing name of a restore.
    int AtmenetiAdatbazisok()
    {
        // The backslash makes the underscore literal; unescaped, LIKE would take it for any one
        // character. Only names with "_uj" or "_regi" in them count, so the databases under their
        // proper names do not, and 0 means that the restore cleared up after itself.
        return Sql(k.szerver,
                   QStringLiteral("select count(*) from pg_database where (datname like ? or datname like ?) and "
                                  "(datname like '%\\_uj%' or datname like '%\\_regi%')"),
                   {QStringLiteral("zm_gralvinto_") + m_jel + u'%', m_rendszer.nev() + u'%'})
            .toInt();
    }

    MentesKornyezet k;
    QSqlDatabase rendszerDb;
    QString mappa;

private:
    teszt::TesztAdatbazis m_rendszer{QStringLiteral("zt_mentes")};
    QTemporaryDir m_mappa{qEnvironmentVariable("ZODODO_TEST_TMP", QDir::tempPath()) + QStringLiteral("/mentes-XXXXXX")};
    // The process number separates test programs running at once on the same cluster, the random
    // number below 1048576 separates fixtures within one process. It holds no underscore, so it
    // cannot look like a passing name.
    QString m_jel = QStringLiteral("T%1y%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QRandomGenerator::system()->bounded(1u << 20));
    int m_cegSzam = 0;
    QStringList m_kapcsolatok;
};

TEST(MentesFajlNevek, InformaciosFajlEsJavasoltNevek)
{
    EXPECT_EQ(GriFajlNev(QStringLiteral("/m/a.grm")), QStringLiteral("/m/a.gri"));
    EXPECT_EQ(GriFajlNev(QStringLiteral("/m/a.grs")), QStringLiteral("/m/a.gri"));
    // Here the last four characters are "_grm", so the period and the underscore both stay. The
    // next case shows that the ending is recognised in capitals too, but the new one is written in
    // lower case.
    EXPECT_EQ(GriFajlNev(QStringLiteral("/m/a._grm")), QStringLiteral("/m/a._gri"));
    EXPECT_EQ(GriFajlNev(QStringLiteral("/m/a._GRM")), QStringLiteral("/m/a._gri"));

    EXPECT_EQ(TeljesMentesCegFajlNevek({{1, QStringLiteral("Kovács és Társa Kft."), {}}}, QStringLiteral("_20260305")),
              QStringList{QStringLiteral("mentés_zm_gralvinto_Kovács és Társa Kft._20260305.grm")});
    // The slash, the colon and both quotation marks each become one underscore, while the space
    // stays: A/B: "C" gives A_B_ _C_.
    EXPECT_EQ(CegMentesJavasoltNev(QStringLiteral("A/B: \"C\"")), QStringLiteral("mentés_zm_gralvinto_A_B_ _C_.grm"));
    EXPECT_EQ(RendszerMentesJavasoltNev, QStringLiteral("ZELMORAVIT Lendvor rendszerállomány mentés.grs"));
    // Only the first 50 characters of the name, and never a ".." that a restore would refuse.
    EXPECT_EQ(CegMentesJavasoltNev(QString(60, u'x')),
              QStringLiteral("mentés_zm_gralvinto_") + QString(50, u'x') + QStringLiteral(".grm"));
    // Only the absence of ".." is fixed here, not what replaces it. The date suffix follows the
    // name directly, so periods at the end of the name count as well as those inside it.
    EXPECT_FALSE(TeljesMentesCegFajlNevek({{1, QStringLiteral("A..B Kft..."), {}}}, QStringLiteral("_20260305"))
                     .value(0)
                     .contains(QStringLiteral("..")));
    // Two companies whose names give one file name keep a file each.
    EXPECT_EQ(TeljesMentesCegFajlNevek({{4, QStringLiteral("A/B Kft."), {}},
                                        {7, QStringLiteral("A:B Kft."), {}},
                                        {9, QStringLiteral("Más Bt."), {}}},
                                       QStringLiteral("_20260305")),
              (QStringList{QStringLiteral("mentés_zm_gralvinto_A_B Kft._20260305.grm"),
                           QStringLiteral("mentés_zm_gralvinto_A_B Kft._20260305_7.grm"),
                           QStringLiteral("mentés_zm_gralvinto_Más Bt._20260305.grm")}));
}

// The rule guards names that are put into SQL as identifiers, where no value can be bound. Quotes,
// a slash and accented letters are refused, and so are the bare prefix and a prefix in capitals.
TEST(MentesFajlNevek, CegAdatbazisNevSzabaly)
{
    struct Eset {
        const char16_t* nev;
        bool jo;
    };
    // The third name is refused although the system database passed in has another name, so
    // "rendszer" after the prefix is reserved whatever the current system is called. The last name
    // is that passed system database itself.
    const Eset esetek[] = {
        {u"zm_gralvinto_KovcssTrsaKft", true},
        {u"zm_gralvinto_KovcssTrsaKft2", true},
        {u"zm_gralvinto_rendszer", false},
        {u"zm_gralvinto_", false},
        {u"postgres", false},
        {u"template1", false},
        {u"zm_gralvinto_a\"; drop", false},
        {u"zm_gralvinto_a'b", false},
        {u"zm_gralvinto_a/../b", false},
        {u"zm_gralvinto_Árvíz", false},
        {u"ZM_GRALVINTO_abc", false},
        {u"zt_mentes_rendszer", false},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(CegAdatbazisNevSzabalyos(QString::fromUtf16(e.nev), QStringLiteral("zt_mentes_rendszer")), e.jo)
            << QString::fromUtf16(e.nev).toStdString();
}

TEST(MentesInformaciosFajl, CegesEsRendszermentesSorai)
{
    MentesInformacio c;
    c.ProgramTipus = QStringLiteral("S3");
    c.ProgramNeve = QStringLiteral("ZELMORAVIT Lendvor");
    c.ProgramVerzio = QStringLiteral("3.2.1.845");
    c.MentettCegNeve = QStringLiteral("Kovács és Társa Kft.");
    c.AdatbazisEredetiNeve = QStringLiteral("zm_gralvinto_KovcssTrsaKft");
    c.MentesDatuma = QStringLiteral("2026.03.05. 10:11:12");
    c.MasterDbVersion = QStringLiteral("15.4");
    c.DbVersion = QStringLiteral("15.4");
    const QByteArray ceges = GriTartalom(c);
    // The comparison is of bytes, so the order of the keys, the CR LF ends and the encoding are
    // all fixed by it. A company backup has neither the "Rendszeradatbázis" line nor the company
    // list.
    EXPECT_EQ(ceges, Cp1250Kodolas(QStringLiteral("[Mentés információ]\r\n"
                                                  "Program típus=S3\r\n"
                                                  "Program neve=ZELMORAVIT Lendvor\r\n"
                                                  "Program verzió=3.2.1.845\r\n"
                                                  "Mentett cég neve=Kovács és Társa Kft.\r\n"
                                                  "Adatbázis eredeti neve=zm_gralvinto_KovcssTrsaKft\r\n"
                                                  "Mentés dátuma=2026.03.05. 10:11:12\r\n"
                                                  "[SQL Version]\r\n"
                                                  "Master db version=15.4\r\n"
                                                  "DB version=15.4\r\n")));
    // Code page 1250: "é" is one byte 0xE9, "ő" 0xF5.
    EXPECT_TRUE(ceges.contains("Mentett c\xE9g neve=Kov\xE1"));

    // The system form differs from the company form in three ways: no saved company name, the
    // "Rendszeradatbázis=1" line, and the list with its count. The count of 2 comes from the
    // number of entries in CegSorok, and those lines are written exactly as given.
    MentesInformacio r = c;
    r.Rendszeradatbazis = true;
    r.MentettCegNeve.clear();
    r.AdatbazisEredetiNeve = QStringLiteral("zm_gralvinto_rendszer");
    r.CegSorok = {QStringLiteral("Fajl1=mentés_zm_gralvinto_Első Kft._20260305.grm"),
                  QStringLiteral("Fajl2=mentés_zm_gralvinto_Második Bt._20260305.grm")};
    const QByteArray rendszer = GriTartalom(r);
    EXPECT_EQ(Cp1250Dekodolas(rendszer), QStringLiteral("[Mentés információ]\r\n"
                                                        "Program típus=S3\r\n"
                                                        "Program neve=ZELMORAVIT Lendvor\r\n"
                                                        "Program verzió=3.2.1.845\r\n"
                                                        "Rendszeradatbázis=1\r\n"
                                                        "Adatbázis eredeti neve=zm_gralvinto_rendszer\r\n"
                                                        "Mentés dátuma=2026.03.05. 10:11:12\r\n"
                                                        "Cégek száma=2\r\n"
                                                        "[Cégek]\r\n"
                                                        "Fajl1=mentés_zm_gralvinto_Első Kft._20260305.grm\r\n"
                                                        "Fajl2=mentés_zm_gralvinto_Második Bt._20260305.grm\r\n"
                                                        "[SQL Version]\r\n"
                                                        "Master db version=15.4\r\n"
                                                        "DB version=15.4\r\n"));

    // Read back in any letter case of the keys, with blank lines and spaces around "=".
    const MentesInformacio v = GriErtelmezes(
        Cp1250Kodolas(QStringLiteral("[mentés INFORMÁCIÓ]\n\nprogram típus = S3 \n"
                                     "Mentett cég neve=Első Kft.\n[CÉGEK]\nF1=a.grm\n"
                                     "[SQL Version]\nMaster db version=15.2\n")));
    // "program típus = S3 " has to lose its spaces on both sides of the value. Its lines end in LF
    // alone, so the reader may not depend on CR LF.
    EXPECT_EQ(v.ProgramTipus, QStringLiteral("S3"));
    EXPECT_EQ(v.MentettCegNeve, QStringLiteral("Első Kft."));
    // The list line keeps its key, here "F1" and not "Fajl1": the reader collects the lines of the
    // section without judging their keys.
    EXPECT_EQ(v.CegSorok, QStringList{QStringLiteral("F1=a.grm")});
    EXPECT_EQ(v.MasterDbVersion, QStringLiteral("15.2"));
}

TEST_F(CegMentesTeszt, InformaciosFajlEllenorzese)
{
    struct Eset {
        const char16_t* tartalom;
        // A null pointer means that the backup is to be accepted.
        const char16_t* hiba; // %1: the backup, %2: the information file
    };
    // The program is build 500. Build 501 is newer and refused, 499 is accepted, and so is a file
    // without any version line. An empty file gets the same answer as a missing one, and the wrong
    // type is refused whatever the version.
    const Eset esetek[] = {
        {u"", u"A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy érvénytelen!\n(%2)"},
        {u"[Mentés információ]\r\nProgram típus=S2\r\n", u"A mentésállomány (%1) nem kompatilibis ezzel a programmal!"},
        {u"[Mentés információ]\r\nProgram típus=S3\r\nProgram verzió=1.0.0.501\r\n",
         u"A mentésállomány (%1) nem tölthető be, mert a program egy frissebb verziójával készült!"},
        {u"[Mentés információ]\r\nProgram típus=S3\r\nProgram verzió=1.0.0.499\r\n", nullptr},
        {u"[Mentés információ]\r\nProgram típus=S3\r\n", nullptr},
    };
    const QString fajl = Fajl(QStringLiteral("proba.grm"));
    for (const Eset& e : esetek) {
        Iras(Fajl(QStringLiteral("proba.gri")), QString::fromUtf16(e.tartalom));
        const VisszatoltesEllenorzes v = MentesInformacioEllenorzese(k, fajl, false);
        EXPECT_EQ(v.rendben, e.hiba == nullptr) << QString::fromUtf16(e.tartalom).toStdString();
        if (e.hiba) {
            // replace() is used because some messages hold only one of the two marks. QString::arg
            // fills the lowest mark present, so a text with only %2 would get the backup's name in
            // place of the information file's.
            EXPECT_EQ(v.hiba.toStdString(), QString::fromUtf16(e.hiba)
                                                .replace(QStringLiteral("%1"), fajl)
                                                .replace(QStringLiteral("%2"), Fajl(QStringLiteral("proba.gri")))
                                                .toStdString());
        }
    }
    // No information file at all.
    QFile::remove(Fajl(QStringLiteral("proba.gri")));
    EXPECT_FALSE(MentesInformacioEllenorzese(k, fajl, false).rendben);
}

TEST_F(CegMentesTeszt, CegMenteseEsVisszatolteseMasCegre)
{
    QString adbA, adbB;
    const int a = UjCeg(QStringLiteral("Első Kft."), &adbA);
    const int b = UjCeg(QStringLiteral("Második Bt."), &adbB);
    QSqlDatabase dbA = Ceg(adbA);
    // The value 7 is neither of the two that a backup leaves behind: "1" in the dump and "0" in
    // the live database. So the checks below can tell which of the three states a database holds.
    EXPECT_TRUE(SetBeallitas(dbA, QStringLiteral("NAVONLINE-KOVSORSZAMCHECK"), QStringLiteral("7")));
    // Read before the backup, since a successful one raises the row version by exactly one, as
    // checked further down.
    const int buildA = Sql(rendszerDb, QStringLiteral("select BUILDNO from CEGEK where ID = ?"), {a}).toInt();

    const QString grm = Fajl(CegMentesJavasoltNev(QStringLiteral("Első Kft.")));
    const MentesEredmeny m = AdatbazisMentes(k, grm, false, QString(), a);
    ASSERT_TRUE(m.siker) << m.uzenetek.join(u'\n').toStdString();
    EXPECT_TRUE(m.uzenetek.isEmpty());

    // The file set: the dump and its information file, only for this user; no work folder left.
    EXPECT_EQ(QFileInfo(grm).permissions() & 0x0077, 0);
    // The company's name ends in a period itself, so two stand before "gri": the name's own and
    // that of the extension.
    const QString gri = Fajl(QStringLiteral("mentés_zm_gralvinto_Első Kft..gri"));
    // Qt's permission flags use one hexadecimal digit per class, so 0x0077 covers the group and
    // all others. Any bit set there would let somebody else at the data.
    EXPECT_EQ(QFileInfo(gri).permissions() & 0x0077, 0);
    // Hidden entries are listed too, so a work folder whose name begins with a period would raise
    // the count above 2.
    EXPECT_EQ(QDir(mappa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
    const QString info = Szoveg(gri);
    // The comparison stops at the date's key because the time of the backup differs in each run.
    EXPECT_TRUE(info.startsWith(QStringLiteral("[Mentés információ]\r\nProgram típus=S3\r\nProgram neve=ZELMORAVIT "
                                               "Lendvor\r\nProgram verzió=1.0.0.500\r\nMentett cég neve=Első Kft.\r\n"
                                               "Adatbázis eredeti neve=")
                                + adbA + QStringLiteral("\r\nMentés dátuma=")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("[SQL Version]\r\nMaster db version=15.")));

    // The company row shows the backup; the live value of the number check turns to "0".
    EXPECT_EQ(Sql(rendszerDb, QStringLiteral("select BUILDNO from CEGEK where ID = ?"), {a}).toInt(), buildA + 1);
    EXPECT_TRUE(
        Sql(rendszerDb, QStringLiteral("select UTOLSOMENTES is not null from CEGEK where ID = ?"), {a}).toBool());
    EXPECT_EQ(GetBeallitasKapcsolattal(dbA, QStringLiteral("NAVONLINE-KOVSORSZAMCHECK"), {}), QStringLiteral("0"));
    // Puts the 7 back before the snapshot, so the first company's live data and its backup now
    // differ in this one row only: 7 here, 1 in the dump.
    Sql(dbA, QStringLiteral("update BEALLITASOK set ERTEK = '7' where CIM = 'NAVONLINE-KOVSORSZAMCHECK'"));
    const Tablak elvart = Tartalom(dbA);

    // Restored onto the other company: the question names the saved company.
    const VisszatoltesEllenorzes v = MentesInformacioEllenorzese(k, grm, false);
    ASSERT_TRUE(v.rendben) << v.hiba.toStdString();
    EXPECT_EQ(
        MasCegMenteseKerdes(v.info, QStringLiteral("Második Bt.")),
        QStringLiteral("Figyelem! A mentésállomány \"Első Kft.\" adatait tartalmazza!\nBiztos folytatni kívánja az "
                       "adatok visszatöltését?"));
    EXPECT_TRUE(MasCegMenteseKerdes(v.info, QStringLiteral("Első Kft.")).isEmpty());
    CegKapcsolatokBontasa();
    const MentesEredmeny r = CegVisszatoltes(k, grm, b);
    ASSERT_TRUE(r.siker) << r.uzenetek.join(u'\n').toStdString();

    // The second company's database, under its own name, holds the first one's rows; the
    // backup holds "1" for the number check. The first company is untouched.
    EXPECT_TRUE(AdatbazisVan(adbB));
    Tablak visszatoltott = Tartalom(Ceg(adbB));
    // removeOne answers whether the row was there, so this proves the "1" and takes it out in one
    // go. With the 7 taken from the expected copy as well, all remaining rows must be equal.
    EXPECT_TRUE(
        visszatoltott[QStringLiteral("beallitasok")].removeOne(QStringLiteral("(NAVONLINE-KOVSORSZAMCHECK,1)")));
    // A copy, because elvart is needed whole below to show that the first company's own database
    // still has its 7.
    Tablak elvartB = elvart;
    EXPECT_TRUE(elvartB[QStringLiteral("beallitasok")].removeOne(QStringLiteral("(NAVONLINE-KOVSORSZAMCHECK,7)")));
    // Without a lower limit on the number of tables, two empty snapshots would agree and prove
    // nothing.
    EXPECT_GE(elvart.size(), 30);
    for (auto it = elvartB.cbegin(); it != elvartB.cend(); ++it)
        EXPECT_EQ(visszatoltott.value(it.key()), it.value()) << it.key().toStdString();
    // The loop goes through the expected tables and finds missing or differing ones; only the
    // comparison of the keys finds a table too many.
    EXPECT_EQ(visszatoltott.keys(), elvartB.keys());
    EXPECT_EQ(Tartalom(Ceg(adbA)), elvart);
    EXPECT_EQ(
        Sql(k.szerver, QStringLiteral("select count(*) from pg_database where datname like ? || '%'"), {adbB}).toInt(),
        1);
    // The restored identity columns go on after the restored rows.
    EXPECT_GT(Sql(Ceg(adbB), QStringLiteral("insert into UGYFEL (SZLANEV) values ('Új') returning ID")).toInt(), 2);
}

TEST_F(CegMentesTeszt, SerultMentesNemIrjaFelulACeget)
{
    QString adbA, adbB;
    const int a = UjCeg(QStringLiteral("Első Kft."), &adbA);
    const int b = UjCeg(QStringLiteral("Második Bt."), &adbB);
    const QString grm = Fajl(QStringLiteral("elso.grm"));
    ASSERT_TRUE(AdatbazisMentes(k, grm, false, QString(), a).siker);
    const Tablak elotte = Tartalom(Ceg(adbB));
    {
        QFile f(grm);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The inner block closes the file before the restore reads it. A custom-format dump has
        // its table of contents near the front, so a cut of 40 bytes at the end can leave the
        // listing intact; the damage shows only when the data is read through.
        f.resize(f.size() - 40);
    }
    CegKapcsolatokBontasa();
    const MentesEredmeny r = CegVisszatoltes(k, grm, b);
    EXPECT_FALSE(r.siker);
    ASSERT_EQ(r.uzenetek.size(), 1);
    // Only the start is compared, as further text may follow the listed reasons. The size check
    // before it is an ASSERT, because indexing an empty list would be invalid.
    EXPECT_TRUE(
        r.uzenetek[0].startsWith(QStringLiteral("A fájl (") + grm
                                 + QStringLiteral(") visszatöltése során hiba lépett fel!\n\nLehetséges okok:\n- "
                                                  "más felhasználó is használja a felülírni kívánt adatbázist\n- "
                                                  "a mentésállomány megsérült\n")))
        << r.uzenetek[0].toStdString();
    EXPECT_EQ(Tartalom(Ceg(adbB)), elotte);
}

TEST_F(CegMentesTeszt, MentesHibajaNemHagyFajlt)
{
    const int a = UjCeg(QStringLiteral("Első Kft."));
    // The database is gone: the dump fails, and nothing is left under the chosen names.
    Sql(rendszerDb, QStringLiteral("update CEGEK set ADATBAZIS = 'zm_gralvinto_nincsilyen' where ID = ?"), {a});
    const QString grm = Fajl(QStringLiteral("elso.grm"));
    const MentesEredmeny r = AdatbazisMentes(k, grm, false, QString(), a);
    EXPECT_FALSE(r.siker);
    EXPECT_EQ(r.uzenetek, QStringList{QStringLiteral(
                              "A Első Kft. adatainak mentése során hiba lépett fel, a mentés nem sikerült!\n\n"
                              "Lehetséges okok:\n- korlátozott jogosultságú rendszermappákba (pl. Program "
                              "Files, Programfájlok mappák) nem lehet mentést készíteni")});
    EXPECT_TRUE(QDir(mappa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The time of the last backup must stay empty, or the company list would show a backup that
    // does not exist.
    EXPECT_TRUE(Sql(rendszerDb, QStringLiteral("select UTOLSOMENTES is null from CEGEK where ID = ?"), {a}).toBool());

    // A folder that cannot be written fails before anything is done.
    const MentesEredmeny n = AdatbazisMentes(k, QStringLiteral("/nincs/ilyen/mappa/a.grm"), false, QString(), a);
    // The company's database is still missing here, yet the message is about the folder: the
    // information file is tried before the dump is started. Its name is derived from the chosen
    // ".grm".
    EXPECT_EQ(n.uzenetek,
              QStringList{QStringLiteral("Hiba történt a mentés információs fájl (/nincs/ilyen/mappa/a.gri) "
                                         "létrehozása közben!\nEllenőrizze, hogy valóban van-e írási "
                                         "jogosultsága a megadott könyvtárban!")});
}

TEST_F(CegMentesTeszt, TeljesMentesEsVisszatoltesKetCeggel)
{
    QString adbA, adbB;
    const int a = UjCeg(QStringLiteral("Első Kft."), &adbA);
    UjCeg(QStringLiteral("Második Bt."), &adbB);
    const QDate nap(2026, 3, 5);
    const QString grs = Fajl(RendszerMentesJavasoltNev);
    // An information file of an earlier, larger backup under the same name.
    Iras(Fajl(QStringLiteral("ZELMORAVIT Lendvor rendszerállomány mentés.gri")),
         QStringLiteral("[Cégek]\r\nFajl3=regi.grm\r\n"));
    QList<int> lepesek;
    // The date gives the suffix "_20260305". The callback notes only the positions: three
    // databases are saved, but the reports come at positions 1 and 2, matching the two companies.
    const MentesEredmeny m = TeljesMentes(k, grs, nap, [&](const QString&, int p, int) { lepesek << p; });
    ASSERT_TRUE(m.siker) << m.uzenetek.join(u'\n').toStdString();
    EXPECT_EQ(lepesek, (QList<int>{1, 2}));
    const QString info = Szoveg(Fajl(QStringLiteral("ZELMORAVIT Lendvor rendszerállomány mentés.gri")));
    EXPECT_TRUE(info.contains(QStringLiteral("Rendszeradatbázis=1\r\nAdatbázis eredeti neve=") + k.rendszerAdatbazis));
    EXPECT_TRUE(
        info.contains(QStringLiteral("Cégek száma=2\r\n[Cégek]\r\nFajl1=mentés_zm_gralvinto_Első "
                                     "Kft._20260305.grm\r\nFajl2=mentés_zm_gralvinto_Második Bt._20260305.grm\r\n"
                                     "[SQL Version]")))
        << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("Fajl3")));
    EXPECT_TRUE(QFileInfo::exists(Fajl(QStringLiteral("mentés_zm_gralvinto_Első Kft._20260305.grm"))));
    EXPECT_TRUE(QFileInfo::exists(Fajl(QStringLiteral("mentés_zm_gralvinto_Második Bt._20260305.gri"))));

    // Taken after the full backup, when the CEGEK rows already carry the new backup times. The
    // dump of the system database is older than that, so CEGEK cannot be compared with this
    // snapshot and is checked separately below.
    const Tablak rendszerElotte = Tartalom(rendszerDb);
    const Tablak elotteA = Tartalom(Ceg(adbA));
    const Tablak elotteB = Tartalom(Ceg(adbB));

    // Afterwards: a partner deleted, a third company added, a setting changed.
    Sql(Ceg(adbA), QStringLiteral("delete from UGYFEL where SZLANEV like 'Árvíz%'"));
    QString adbC;
    UjCeg(QStringLiteral("Harmadik Zrt."), &adbC);
    EXPECT_TRUE(SetBeallitas(Ceg(adbB), QStringLiteral("Cégnév"), QStringLiteral("Más")));

    TeljesVisszatoltesTerv terv;
    // Must run while the system connection is open, since it reads the current company list. The
    // plan then holds two files but three current databases: the third company is in no backup,
    // yet its database belongs to the system being replaced.
    const MentesEredmeny e = TeljesVisszatoltesEllenorzese(k, grs, terv);
    ASSERT_TRUE(e.siker) << e.uzenetek.join(u'\n').toStdString();
    ASSERT_EQ(terv.cegFajlok.size(), 2u);
    EXPECT_EQ(terv.jelenlegiAdatbazisok.size(), 3);
    const QString rendszerNev = k.rendszerAdatbazis;
    // k.rendszer is a copy of this handle and shares its connection, so it is closed too; the
    // restore has to manage through the server connection.
    rendszerDb.close();
    CegKapcsolatokBontasa();
    const MentesEredmeny r = TeljesVisszatoltes(k, terv);
    ASSERT_TRUE(r.siker) << r.uzenetek.join(u'\n').toStdString();

    // The third company was created after the backup, so its database goes together with the
    // system that listed it.
    EXPECT_FALSE(AdatbazisVan(adbC));
    EXPECT_EQ(Tartalom(Ceg(adbA)), elotteA);
    EXPECT_EQ(Tartalom(Ceg(adbB)), elotteB);
    // The system database as it was backed up: before the companies' backups marked their rows.
    QSqlDatabase ujRendszer = teszt::Kapcsolat(QStringLiteral("mentes_rendszer_ujra"), rendszerNev);
    Tablak rendszerUtana = Tartalom(ujRendszer);
    EXPECT_EQ(rendszerUtana.value(QStringLiteral("felhasznalok")),
              rendszerElotte.value(QStringLiteral("felhasznalok")));
    EXPECT_EQ(rendszerUtana.keys(), rendszerElotte.keys());
    QSqlQuery cegek(ujRendszer);
    ASSERT_TRUE(cegek.exec(QStringLiteral("select CEGNEV, ADATBAZIS, UTOLSOMENTES is null from CEGEK order by ID")));
    QStringList sorok;
    while (cegek.next())
        sorok << cegek.value(0).toString() + u'|' + cegek.value(1).toString() + u'|' + cegek.value(2).toString();
    // The restored list has two companies with no backup time, since the system was dumped before
    // the companies were marked. Qt writes the boolean column as "true".
    EXPECT_EQ(sorok, (QStringList{QStringLiteral("Első Kft.|") + adbA + QStringLiteral("|true"),
                                  QStringLiteral("Második Bt.|") + adbB + QStringLiteral("|true")}));
    // The query and the handle both hold on to the connection, so they are released before its
    // name is removed.
    cegek = QSqlQuery();
    ujRendszer.close();
    ujRendszer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("mentes_rendszer_ujra"));
    // No database is left behind under a passing name.
    EXPECT_EQ(AtmenetiAdatbazisok(), 0);
    EXPECT_GT(a, 0);
}

// A damaged or crafted file set is refused before any database is touched.
TEST_F(CegMentesTeszt, HibasTeljesMentesSemmihezNemNyul)
{
    QString adbA, adbB;
    UjCeg(QStringLiteral("Első Kft."), &adbA);
    UjCeg(QStringLiteral("Második Bt."), &adbB);
    const QDate nap(2026, 3, 5);
    const QString grs = Fajl(QStringLiteral("teljes.grs"));
    ASSERT_TRUE(TeljesMentes(k, grs, nap).siker);
    const QString grsGri = Fajl(QStringLiteral("teljes.gri"));
    const QString elsoGrm = Fajl(QStringLiteral("mentés_zm_gralvinto_Első Kft._20260305.grm"));
    const QString elsoGri = Fajl(QStringLiteral("mentés_zm_gralvinto_Első Kft._20260305.gri"));
    const QString masodikGri = Fajl(QStringLiteral("mentés_zm_gralvinto_Második Bt._20260305.gri"));
    const QString eredetiGrs = Szoveg(grsGri);
    const QString eredetiElso = Szoveg(elsoGri);
    QByteArray elsoDump;
    {
        QFile f(elsoGrm);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        elsoDump = f.readAll();
    }
    const Tablak elotteA = Tartalom(Ceg(adbA));
    const QString lista = QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a cégmentés fájlneveinek "
                                         "felsorolására vonatkozó bejegyzés hiányos!");
    const QString nev = QStringLiteral("A mentésállomány (%1) nem tölthető be, mert az adatbázis eredeti nevét tároló "
                                       "bejegyzés hiányos!");
    const QString fajlHiba = QStringLiteral("A fájl (%1) visszatöltése során hiba lépett fel!");

    struct Eset {
        const char* mi;
        std::function<void()> rontas;
        // Empty stands for the incomplete list message, which is then compared whole.
        QString uzenet; // the start of the one message
    };
    // The check that the text is present keeps a case honest: if the key changed, the replacement
    // would do nothing and the case would run on an intact file. A failed ASSERT leaves only the
    // lambda, not the test.
    const auto csere = [](const QString& fajl, const QString& mit, const QString& mire) {
        QString s = Szoveg(fajl);
        ASSERT_TRUE(s.contains(mit)) << s.toStdString();
        Iras(fajl, s.replace(mit, mire));
    };
    // Each entry spoils one thing. The list cases put "../", "/tmp/" or "al\" before a file name,
    // and each must be refused, since files may lie only directly in the backup's folder. When the
    // first company's file names the second's database, the error falls on the second file, where
    // the same name turns up again.
    const std::vector<Eset> esetek = {
        {"megsérült cégfájl",
         [&] {
             QFile f(elsoGrm);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() / 2);
         },
         fajlHiba.arg(elsoGrm)},
        {"hiányzó cégfájl", [&] { QFile::remove(elsoGrm); }, fajlHiba.arg(elsoGrm)},
        {"üres céglista", [&] { csere(grsGri, QStringLiteral("Fajl1="), QStringLiteral("; ")); },
         QString()}, // replaced below: the second line still lists one file, so it is the mismatch
        {"szülőmappa", [&] { csere(grsGri, QStringLiteral("Fajl1="), QStringLiteral("Fajl1=../")); }, lista.arg(grs)},
        {"másik mappa", [&] { csere(grsGri, QStringLiteral("Fajl1="), QStringLiteral("Fajl1=/tmp/")); },
         lista.arg(grs)},
        {"almappa", [&] { csere(grsGri, QStringLiteral("Fajl1="), QStringLiteral("Fajl1=al\\")); }, lista.arg(grs)},
        {"másik cég adatbázisa",
         [&] { csere(elsoGri, QStringLiteral("eredeti neve=") + adbA, QStringLiteral("eredeti neve=") + adbB); },
         nev.arg(Fajl(QStringLiteral("mentés_zm_gralvinto_Második Bt._20260305.grm")))},
        {"idézőjel a névben",
         [&] {
             // The quotation mark would end the quoted identifier, and the rest would run as SQL.
             // The name has to be refused before it gets into any statement.
             csere(elsoGri, QStringLiteral("eredeti neve=") + adbA,
                   QStringLiteral("eredeti neve=") + adbA + QStringLiteral("\"; DROP DATABASE postgres; --"));
         },
         nev.arg(elsoGrm)},
        {"a rendszeradatbázis mint cég",
         [&] {
             // Accepting this would let a company's data take the name of the system database.
             csere(elsoGri, QStringLiteral("eredeti neve=") + adbA,
                   QStringLiteral("eredeti neve=") + k.rendszerAdatbazis);
         },
         nev.arg(elsoGrm)},
        {"a rendszermentés másik adatbázisé",
         [&] {
             // The system backup must name the current system database, so even an existing one
             // such as "postgres" is refused.
             csere(grsGri, QStringLiteral("eredeti neve=") + k.rendszerAdatbazis,
                   QStringLiteral("eredeti neve=postgres"));
         },
         nev.arg(grs)},
    };
    // All three files are written back before each case, so the damage of one does not carry over
    // to the next. The dump is restored as raw bytes, since decoding would alter binary data.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        Iras(grsGri, eredetiGrs);
        Iras(elsoGri, eredetiElso);
        {
            QFile f(elsoGrm);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(elsoDump);
        }
        e.rontas();
        TeljesVisszatoltesTerv terv;
        MentesEredmeny r = TeljesVisszatoltesEllenorzese(k, grs, terv);
        // Either stage may refuse the set. With "Fajl1=" turned into "; " the list still has one
        // valid file and passes the check, but the restored system lists two companies, so the
        // restore itself has to stop.
        if (r.siker) {
            // A list that lost a line is caught against the restored company list.
            rendszerDb.close();
            CegKapcsolatokBontasa();
            r = TeljesVisszatoltes(k, terv);
            // Opened again because the checks below and the next case read the system database
            // through it.
            rendszerDb.open();
        }
        EXPECT_FALSE(r.siker);
        ASSERT_EQ(r.uzenetek.size(), 1);
        if (!e.uzenet.isEmpty())
            EXPECT_TRUE(r.uzenetek[0].startsWith(e.uzenet)) << r.uzenetek[0].toStdString();
        else
            EXPECT_EQ(r.uzenetek[0], lista.arg(grs));
        // Both databases, the company list and the first company's rows must be unchanged after
        // each case, whichever stage refused it.
        EXPECT_TRUE(AdatbazisVan(adbA));
        EXPECT_TRUE(AdatbazisVan(adbB));
        EXPECT_EQ(Sql(rendszerDb, QStringLiteral("select count(*) from CEGEK")).toInt(), 2);
        EXPECT_EQ(Tartalom(Ceg(adbA)), elotteA);
    }
    // Counted once after all cases, so a passing database left by any of them would show here.
    EXPECT_EQ(AtmenetiAdatbazisok(), 0);
}

} // namespace
