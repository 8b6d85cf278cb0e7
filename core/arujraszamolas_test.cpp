#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "core/arujraszamolas.h"
#include "core/cegessema.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

class ArUjraszamolasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Futtat(QStringLiteral("insert into afakulcs (id, rovidnev, hosszunev, kulcs) values (1, '27', '27%', 27), "
                              "(2, '5', '5%', 5)"));
        Futtat(QStringLiteral("insert into devizanem (id, megnevezes, tizedesear) values (1, 'Ft', 4)"));
    }

    void Futtat(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = PontosLekerdezes(db);
        ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
    }
    std::vector<Decimal> Sor(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, sql, ertekek);
        std::vector<Decimal> v;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                v.push_back(Decimal::FromVariant(q.value(i)));
        return v;
    }
    void Termek(int id, int afakod, const char* netto, const char* brutto)
    {
        Futtat(
            QStringLiteral("insert into termek (id, megnevezes, mee, afakod, nettoar, bruttoar, nettoar2, bruttoar2, "
                           "nettoar3, bruttoar3, buildno) values (?, 'T', 'db', ?, ?, ?, ?, ?, ?, ?, 5)"),
            {id, afakod, P(netto).ToVariant(), P(brutto).ToVariant(), P(netto).ToVariant(), P(brutto).ToVariant(),
             P(netto).ToVariant(), P(brutto).ToVariant()});
    }
    std::vector<Decimal> Arak(int id)
    {
        return Sor(QStringLiteral("select nettoar, bruttoar, nettoar2, bruttoar2, nettoar3, bruttoar3, buildno "
                                  "from termek where id=?"),
                   {id});
    }

    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(ArUjraszamolasTeszt, TermekArakNettoModban)
{
    Termek(1, 1, "1000.004", "0");
    Termek(2, 2, "-33.335", "0");
    Termek(3, 99, "1.23456", "9"); // no VAT rate row: left alone
    teszt::UzenetFigyelo figyelo;
    ASSERT_TRUE(TermekArakUjraszamitasa(db, false, 2, true));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(Arak(1), (std::vector<Decimal>{P("1000"), P("1270"), P("1000"), P("1270"), P("1000"), P("1270"), 6}));
    // -33.34 + VAT -1.67
    EXPECT_EQ(Arak(2),
              (std::vector<Decimal>{P("-33.34"), P("-35.01"), P("-33.34"), P("-35.01"), P("-33.34"), P("-35.01"), 6}));
    EXPECT_EQ(Arak(3), (std::vector<Decimal>{P("1.2346"), 9, P("1.2346"), 9, P("1.2346"), 9, 5}));
    EXPECT_EQ(Sor(QStringLiteral("select tizedesear, buildno from devizanem where id=1")),
              (std::vector<Decimal>{2, 1}));
}

TEST_F(ArUjraszamolasTeszt, TermekArakBruttoModban)
{
    Termek(1, 1, "0", "1270.4");
    ASSERT_TRUE(TermekArakUjraszamitasa(db, true, 0, false));
    EXPECT_EQ(Arak(1), (std::vector<Decimal>{1000, 1270, 1000, 1270, 1000, 1270, 6}));
    EXPECT_EQ(Sor(QStringLiteral("select tizedesear, buildno from devizanem where id=1")),
              (std::vector<Decimal>{4, 0}));
}

TEST_F(ArUjraszamolasTeszt, TermekArakHibanalSemmiSemValtozik)
{
    Termek(1, 1, "1000.004", "0");
    // The last step fails: TIZEDESEAR is a smallint.
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(TermekArakUjraszamitasa(db, false, 100000, true));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Az egységárak újraszámítása nem sikerült!"));
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(Arak(1), (std::vector<Decimal>{P("1000.004"), 0, P("1000.004"), 0, P("1000.004"), 0, 5}));
}

class TetelAtvaltasTeszt : public ArUjraszamolasTeszt {
protected:
    void SetUp() override
    {
        ArUjraszamolasTeszt::SetUp();
        Futtat(QStringLiteral("create temp table tmptetel (like zododotetel including defaults)"));
        Futtat(QStringLiteral("create temp table tmpbejovo (like bejovozododotetel including defaults)"));
    }
    void Tetel(int id, const char* mennyiseg, const char* orig, const char* kedvezmeny, int afakod = 1)
    {
        Futtat(QStringLiteral("insert into tmptetel (id, fejid, termeknev, mee, mennyiseg, origegysegarnetto, "
                              "kedvezmeny, afakod, netto) values (?, 0, 'T', 'db', ?, ?, ?, ?, 77)"),
               {id, P(mennyiseg).ToVariant(), P(orig).ToVariant(), P(kedvezmeny).ToVariant(), afakod});
    }
    std::vector<Decimal> TetelErtekek(int id)
    {
        return Sor(QStringLiteral("select origegysegarnetto, origegysegarbrutto, egysegarnetto, netto, afa, brutto, "
                                  "egysegarbrutto from tmptetel where id=?"),
                   {id});
    }
};

TEST_F(TetelAtvaltasTeszt, KiallitottTetelek)
{
    Tetel(1, "3", "10", "10");
    Tetel(2, "-2", "10.005", "-5"); // a returned line with a surcharge
    teszt::UzenetFigyelo figyelo;
    ASSERT_TRUE(TetelAfaUjraszamitas(db, QStringLiteral("ZODODOTETEL"), QStringLiteral("tmptetel"), 2, 2, 2));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(TetelErtekek(1),
              (std::vector<Decimal>{P("20"), P("25.4"), P("18"), P("54"), P("14.58"), P("68.58"), P("22.86")}));
    // orig 20.01, gross 25.41, unit 21.01 (21.0105), net -42.02, VAT -11.35, gross -53.37, unit gross 26.685
    EXPECT_EQ(TetelErtekek(2), (std::vector<Decimal>{P("20.01"), P("25.41"), P("21.01"), P("-42.02"), P("-11.35"),
                                                     P("-53.37"), P("26.685")}));
}

TEST_F(TetelAtvaltasTeszt, BejovoTetelek)
{
    Futtat(QStringLiteral("insert into tmpbejovo (id, fejid, termeknev, mee, mennyiseg, netto, afakod) values "
                          "(1, 0, 'T', 'db', 4, 100, 1), (2, 0, 'T', 'db', 3, -10.01, 2)"));
    ASSERT_TRUE(
        TetelAfaUjraszamitas(db, QStringLiteral("BEJOVOZODODOTETEL"), QStringLiteral("tmpbejovo"), 2, 2, P("0.0025")));
    const QString sql = QStringLiteral(
        "select netto, afa, brutto, egysegarnetto, egysegarbrutto from tmpbejovo where id=?");
    EXPECT_EQ(Sor(sql, {1}), (std::vector<Decimal>{P("0.25"), P("0.07"), P("0.32"), P("0.0625"), P("0.08")}));
    // -0.025025 -> -0.03; VAT -0.0015 -> -0.00
    EXPECT_EQ(Sor(sql, {2}), (std::vector<Decimal>{P("-0.03"), 0, P("-0.03"), P("-0.01"), P("-0.01")}));
}

TEST_F(TetelAtvaltasTeszt, HibanalEgyikTetelSemValtozik)
{
    struct Eset {
        const char* nev;
        const char* elrontas; // SQL that makes the second line fail
    } esetek[] = {
        {"nulla mennyiseg", "update tmptetel set mennyiseg=0 where id=2"},
        {"megszoritas", "alter table tmptetel add constraint tmpnetto check (netto < 1000)"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        Futtat(QStringLiteral("drop table tmptetel"));
        Futtat(QStringLiteral("create temp table tmptetel (like zododotetel including defaults)"));
        Tetel(1, "3", "10", "10");
        Tetel(2, "1", "600", "0");
        Tetel(3, "1", "5", "0");
        Futtat(QString::fromLatin1(e.elrontas));
        const auto elotte1 = TetelErtekek(1);
        const auto elotte2 = TetelErtekek(2);
        const auto elotte3 = TetelErtekek(3);
        teszt::UzenetFigyelo figyelo;
        EXPECT_FALSE(TetelAfaUjraszamitas(db, QStringLiteral("ZODODOTETEL"), QStringLiteral("tmptetel"), 2, 2, 2));
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("A tételek automatikus átváltása nem sikerült! Kézi átváltás szükséges!"));
        EXPECT_EQ(TetelErtekek(1), elotte1);
        EXPECT_EQ(TetelErtekek(2), elotte2);
        EXPECT_EQ(TetelErtekek(3), elotte3);
    }
}

TEST_F(TetelAtvaltasTeszt, IdegenTablanevetNemFuttat)
{
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(TetelAfaUjraszamitas(db, QStringLiteral("ZODODOTETEL"), QStringLiteral("tmptetel; drop table termek"),
                                      2, 2, 2));
    EXPECT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_FALSE(Sor(QStringLiteral("select count(*) from termek")).empty());
}

} // namespace

namespace {

class UtolsoArTeszt : public ArUjraszamolasTeszt {
protected:
    void Eladas(int id, const char* kelt, const char* tipus, int ugyfel, int termek, const char* kedvezmeny,
                const char* ar)
    {
        Futtat(
            QStringLiteral("insert into zododo (id, zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                           "ugyfelid, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                           "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, tipusinfo) values (?, ?, 2024, 1, "
                           "'', '', ?, '', '', 1, '', ?::timestamp, now(), now(), '2120', 1, 0, 'Ft', ?)"),
            {id, QStringLiteral("U%1").arg(id), ugyfel, QString::fromLatin1(kelt), QString::fromLatin1(tipus)});
        Futtat(QStringLiteral("insert into zododotetel (fejid, termekid, termeknev, mee, mennyiseg, origegysegarnetto, "
                              "origegysegarbrutto, egysegarnetto, egysegarbrutto, kedvezmeny, afakod) "
                              "values (?, ?, 'Alma', 'db', 1, 1000, 1270, ?, ?, ?, 1)"),
               {id, termek, P(ar).ToVariant(), (P(ar) * P("1.27")).ToVariant(), P(kedvezmeny).ToVariant()});
    }
};

TEST_F(UtolsoArTeszt, LegutobbiEladasiAr)
{
    Eladas(1, "2024-01-10", "G", 7, 3, "10", "900");
    Eladas(2, "2024-02-10", "G", 7, 3, "-12.5", "1125");
    Eladas(3, "2024-03-10", "F", 7, 3, "0", "1"); // a parked draft
    Eladas(4, "2024-04-10", "G", 8, 3, "0", "2"); // another partner
    Eladas(5, "2024-01-05", "G", 7, 4, "0.004", "1000");

    QString szoveg;
    UtolsoArInformacio(db, 7, 3, {}, szoveg);
    EXPECT_EQ(szoveg, QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási ár - számla (2024.02.10.):\r"
                                     "Nettó: 1 125,0 Ft, Bruttó: 1 428,8 Ft\r"
                                     "Felár: 12,50%, eredeti egységár:\r"
                                     "Nettó: 1 000,0 Ft, Bruttó: 1 270,0 Ft"));
    UtolsoArInformacio(db, 7, 4, {}, szoveg);
    EXPECT_EQ(szoveg, QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási ár - számla (2024.01.05.):\r"
                                     "Nettó: 1 000,0 Ft, Bruttó: 1 270,0 Ft"));
    UtolsoArInformacio(db, 7, 0, QStringLiteral("Alma"), szoveg);
    EXPECT_TRUE(szoveg.startsWith(
        QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási ár - számla (2024.02.10.)")));
    for (auto [ugyfel, termek] : {std::pair{7, 9}, std::pair{0, 3}, std::pair{9, 3}}) {
        UtolsoArInformacio(db, ugyfel, termek, {}, szoveg);
        EXPECT_EQ(szoveg, QStringLiteral("Nincs megjeleníthető árinformáció!"));
    }
    UtolsoArInformacio(db, 7, 0, QStringLiteral("  "), szoveg);
    EXPECT_EQ(szoveg, QStringLiteral("Nincs megjeleníthető árinformáció!"));
}

} // namespace
