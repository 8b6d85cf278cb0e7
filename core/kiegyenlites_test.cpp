#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/hazipenztar.h"
#include "core/kiegyenlites.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

QDate D(int ev, int honap, int nap)
{
    return QDate(ev, honap, nap);
}
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

void Vegrehajt(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
}

struct Allapot {
    Decimal kiegyenlitve;
    QDate kiegyenlites; // null while open
};

class KiegyenlitesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Vegrehajt(db, QStringLiteral("insert into devizanem (megnevezes) values ('Ft'), ('EUR')"));
    }

    // An invoice of the kind ("K" outgoing, "B" incoming) with its payable amount.
    int Szamla(const QString& tipus, const Decimal& fizetendo, const QDate& kelt = D(2024, 2, 1))
    {
        static int sorszam = 0;
        ++sorszam;
        if (tipus == u"K")
            return BeszurasAzonositoval(
                db,
                QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                               "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                               "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, fizetendo, brutto) "
                               "values (?, 2024, ?, 'Kiállító', '', 'Vevő', '', 1, 'Készpénz', ?, ?, ?, '2222', 1, 0, "
                               "'Ft', ?, ?)"),
                {QStringLiteral("A2024/%1").arg(sorszam, 5, 10, QLatin1Char('0')), sorszam, kelt, kelt, kelt,
                 fizetendo.ToVariant(), fizetendo.ToVariant()});
        return BeszurasAzonositoval(
            db,
            QStringLiteral(
                "insert into bejovozododo (zododoszam, fizmodkod, kelt, teljesites, esedekesseg, "
                "tizedesbeallitasok, devizanem, fizetendo, brutto) values (?, 1, ?, ?, ?, '2222', 'Ft', ?, ?)"),
            {QStringLiteral("SZ-%1").arg(sorszam), kelt, kelt, kelt, fizetendo.ToVariant(), fizetendo.ToVariant()});
    }

    int Mozgas(const QString& tipus, int szamlaId, const Decimal& bevetel, const Decimal& kiadas, const QDate& datum,
               const QString& pvagyb = QStringLiteral("B"))
    {
        return BeszurasAzonositoval(
            db,
            QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, kiadas, datum, "
                           "bizonylatszam, jogcim, ugyfelnev, zododotipus, zododoid) "
                           "values (?, 1, 'Ft', ?, ?, ?, '', '', '', ?, ?)"),
            {pvagyb, bevetel.ToVariant(), kiadas.ToVariant(), datum, tipus, szamlaId});
    }

    Allapot Olvas(const QString& tipus, int id)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select kiegyenlitve, kiegyenlites from %1 where id = ?")
                               .arg(tipus == u"K" ? QStringLiteral("zododo") : QStringLiteral("bejovozododo")),
                           {id});
        Allapot a;
        if (q.next())
            a = {Decimal::FromVariant(q.value(0)), q.value(1).isNull() ? QDate() : q.value(1).toDateTime().date()};
        return a;
    }

    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

struct MozgasAdat {
    const char* bevetel;
    const char* kiadas;
    int nap;                     // of March 2024
    const char* tipus = nullptr; // another kind's movement with the same id, when set
};

struct FrissitesEset {
    const char* nev;
    const char* tipus;
    const char* fizetendo;
    std::vector<MozgasAdat> mozgasok;
    const char* kiegyenlitve;
    int kiegyenlitesNapja; // 0: open; -1: the issue date (1 February)
};

void PrintTo(const FrissitesEset& e, std::ostream* os)
{
    *os << e.nev;
}

class FrissitesTeszt : public KiegyenlitesTeszt, public ::testing::WithParamInterface<FrissitesEset> {};

TEST_P(FrissitesTeszt, OsszegEsDatum)
{
    const FrissitesEset& e = GetParam();
    const QString tipus = QString::fromLatin1(e.tipus);
    const int id = Szamla(tipus, P(e.fizetendo));
    for (const MozgasAdat& m : e.mozgasok)
        Mozgas(m.tipus ? QString::fromLatin1(m.tipus) : tipus, id, P(m.bevetel), P(m.kiadas), D(2024, 3, m.nap));
    ASSERT_TRUE(KiegyenlitesFrissites(db, tipus, id, true));
    const Allapot a = Olvas(tipus, id);
    EXPECT_EQ(a.kiegyenlitve, P(e.kiegyenlitve));
    if (e.kiegyenlitesNapja == 0)
        EXPECT_FALSE(a.kiegyenlites.isValid()) << a.kiegyenlites.toString().toStdString();
    else if (e.kiegyenlitesNapja < 0)
        EXPECT_EQ(a.kiegyenlites, D(2024, 2, 1));
    else
        EXPECT_EQ(a.kiegyenlites, D(2024, 3, e.kiegyenlitesNapja));
}

INSTANTIATE_TEST_SUITE_P(
    Esetek, FrissitesTeszt,
    ::testing::Values(
        FrissitesEset{"kimenoKetReszletben", "K", "10000", {{"6000", "0", 5}, {"4000", "0", 12}}, "10000", 12},
        FrissitesEset{"kimenoReszben", "K", "10000", {{"6000", "0", 5}}, "6000", 0},
        FrissitesEset{"kimenoTulfizetve", "K", "10000", {{"10000.0001", "0", 5}}, "10000.0001", 0},
        FrissitesEset{"nullaFizetendoKeltenRendezett", "K", "0", {}, "0", -1},
        FrissitesEset{"mozgasNelkulNyitott", "K", "100", {}, "0", 0},
        FrissitesEset{"kimenoJovairoKifizetve", "K", "-5000", {{"0", "5000", 7}}, "-5000", 7},
        FrissitesEset{"visszafizetveNyitott", "K", "10000", {{"10000", "0", 5}, {"0", "10000", 6}}, "0", 0},
        FrissitesEset{
            "bejovoPontosTizedesek", "B", "1234.5678", {{"0", "1000.1234", 3}, {"0", "234.4444", 4}}, "1234.5678", 4},
        FrissitesEset{"bejovoJovairoVisszakapva", "B", "-300", {{"300", "0", 8}}, "-300", 8},
        FrissitesEset{"masikFajtaNemSzamit", "K", "500", {{"500", "0", 2, "B"}}, "0", 0},
        FrissitesEset{"bejovonKimenoNemSzamit", "B", "500", {{"0", "500", 2, "K"}}, "0", 0}),
    [](const ::testing::TestParamInfo<FrissitesEset>& i) { return std::string(i.param.nev); });

TEST_F(KiegyenlitesTeszt, MozgasTorlesUtanNyitott)
{
    const int id = Szamla(QStringLiteral("K"), Decimal(10000));
    Mozgas(QStringLiteral("K"), id, Decimal(6000), Decimal(), D(2024, 3, 1));
    const int masodik = Mozgas(QStringLiteral("K"), id, Decimal(4000), Decimal(), D(2024, 3, 9));
    ASSERT_TRUE(KiegyenlitesFrissites(db, QStringLiteral("K"), id, true));
    EXPECT_EQ(Olvas(QStringLiteral("K"), id).kiegyenlites, D(2024, 3, 9));
    Vegrehajt(db, QStringLiteral("delete from penzmozgasok where id = ?"), {masodik});
    ASSERT_TRUE(KiegyenlitesFrissites(db, QStringLiteral("K"), id, true));
    const Allapot a = Olvas(QStringLiteral("K"), id);
    EXPECT_EQ(a.kiegyenlitve, Decimal(6000));
    EXPECT_FALSE(a.kiegyenlites.isValid());
}

TEST_F(KiegyenlitesTeszt, EgySzamlaVagyAFajtaMindegyike)
{
    const int a = Szamla(QStringLiteral("B"), Decimal(100));
    const int b = Szamla(QStringLiteral("B"), Decimal(200));
    const int k = Szamla(QStringLiteral("K"), Decimal(300));
    Mozgas(QStringLiteral("B"), a, Decimal(), Decimal(100), D(2024, 3, 1));
    Mozgas(QStringLiteral("B"), b, Decimal(), Decimal(200), D(2024, 3, 2));
    Mozgas(QStringLiteral("K"), k, Decimal(300), Decimal(), D(2024, 3, 3));
    ASSERT_TRUE(KiegyenlitesFrissites(db, QStringLiteral("B"), a, true));
    EXPECT_EQ(Olvas(QStringLiteral("B"), a).kiegyenlites, D(2024, 3, 1));
    EXPECT_FALSE(Olvas(QStringLiteral("B"), b).kiegyenlites.isValid());
    ASSERT_TRUE(KiegyenlitesFrissites(db, QStringLiteral("B"), 0, true));
    EXPECT_EQ(Olvas(QStringLiteral("B"), b).kiegyenlites, D(2024, 3, 2));
    EXPECT_EQ(Olvas(QStringLiteral("K"), k).kiegyenlitve, Decimal());
}

TEST_F(KiegyenlitesTeszt, HivoTranzakciojaban)
{
    const int id = Szamla(QStringLiteral("K"), Decimal(50));
    Mozgas(QStringLiteral("K"), id, Decimal(50), Decimal(), D(2024, 3, 1));
    {
        AdatbazisTranzakcio tr(db);
        ASSERT_TRUE(KiegyenlitesFrissites(db, QStringLiteral("K"), id, false));
        EXPECT_EQ(Olvas(QStringLiteral("K"), id).kiegyenlitve, Decimal(50));
        // The caller's save fails: the refresh goes with it.
    }
    EXPECT_EQ(Olvas(QStringLiteral("K"), id).kiegyenlitve, Decimal());
    Vegrehajt(db, QStringLiteral("drop table penzmozgasok"));
    EXPECT_FALSE(KiegyenlitesFrissites(db, QStringLiteral("K"), id, true));
    EXPECT_FALSE(KiegyenlitesFrissites(db, QStringLiteral("K"), 0, false));
}

// ---------------------------------------------------------------------------------------------
// Automatic settlement

class AutomatikusTeszt : public KiegyenlitesTeszt {
protected:
    AutomatikusKiegyenlitesAdat Adat(const QString& pvagyb, const QString& tipus, int id, const Decimal& bizonylat,
                                     const Decimal& osszeg, const QDate& datum = D(2024, 3, 5))
    {
        AutomatikusKiegyenlitesAdat a;
        a.PVagyB = pvagyb;
        a.Devizanem = QStringLiteral("Ft");
        a.Bizonylatszam = QStringLiteral("A2024/00001");
        a.ZododoId = id;
        a.ZododoTipus = tipus;
        a.Melleklet = 1;
        a.UgyfelNev = QStringLiteral("O'Brien Kft.");
        a.UgyfelId = 7;
        a.Szoveg = tipus == u"K" ? QStringLiteral("kimenő számla kiegyenlítése")
                                 : QStringLiteral("bejövő számla kiegyenlítése");
        a.Datum = datum;
        a.BizonylatOsszeg = bizonylat;
        a.Osszeg = osszeg;
        return a;
    }

    struct Sor {
        QString pvagyb, jogcim, szoveg, ugyfelnev, tipus, bizonylatszam;
        int sorszam = 0, zododoid = 0, melleklet = 0, ugyfelid = 0;
        Decimal bevetel, kiadas, osszeg1;
        QDate datum;
    };

    Sor Mozgasa(int id)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select pvagyb, jogcim, szoveg, ugyfelnev, zododotipus, bizonylatszam, "
                                          "sorszam, zododoid, melleklet, ugyfelid, bevetel, kiadas, osszeg1, datum "
                                          "from penzmozgasok where id = ?"),
                           {id});
        Sor s;
        if (q.next()) {
            s = {q.value(0).toString(),
                 q.value(1).toString(),
                 q.value(2).toString(),
                 q.value(3).toString(),
                 q.value(4).toString(),
                 q.value(5).toString(),
                 q.value(6).toInt(),
                 q.value(7).toInt(),
                 q.value(8).toInt(),
                 q.value(9).toInt(),
                 Decimal::FromVariant(q.value(10)),
                 Decimal::FromVariant(q.value(11)),
                 Decimal::FromVariant(q.value(12)),
                 q.value(13).toDate()};
        }
        return s;
    }

    int MozgasokSzama() { return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"), QString()); }
};

TEST_F(AutomatikusTeszt, KeszpenzesKimenoKerekitessel)
{
    // Two earlier vouchers, one of them after the invoice's date.
    Vegrehajt(db, QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, datum, bizonylatszam, jogcim, "
                                 "ugyfelnev) values ('P', 1, 'Ft', '2024-03-01', '', '', ''), "
                                 "('P', 2, 'Ft', '2024-03-20', '', '', '')"));
    const int szamla = Szamla(QStringLiteral("K"), Decimal(10005));
    AdatbazisTranzakcio tr(db);
    const int id = AutomatikusKeszpenzesKiegyenlites(
        db, Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, P("10003.4"), Decimal(10005)));
    ASSERT_GT(id, 0);
    ASSERT_TRUE(KiegyenlitesFrissites(db, QStringLiteral("K"), szamla, false));
    tr.commit();

    const Sor s = Mozgasa(id);
    EXPECT_EQ(s.pvagyb, QStringLiteral("P"));
    EXPECT_EQ(s.sorszam, 2);
    EXPECT_EQ(s.bevetel, Decimal(10005));
    EXPECT_EQ(s.kiadas, Decimal());
    EXPECT_EQ(s.osszeg1, P("10003.4"));
    EXPECT_EQ(s.jogcim, QStringLiteral("kp. bevét"));
    EXPECT_EQ(s.szoveg, QStringLiteral("kimenő számla kiegyenlítése"));
    EXPECT_EQ(s.ugyfelnev, QStringLiteral("O'Brien Kft."));
    EXPECT_EQ(s.bizonylatszam, QStringLiteral("A2024/00001"));
    EXPECT_EQ(s.tipus, QStringLiteral("K"));
    EXPECT_EQ(s.zododoid, szamla);
    EXPECT_EQ(s.melleklet, 1);
    EXPECT_EQ(s.ugyfelid, 7);
    EXPECT_EQ(s.datum, D(2024, 3, 5));
    // The later voucher moved up.
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"),
                            QStringLiteral("datum = '2024-03-20' and sorszam = 3")),
              1);
    const Allapot a = Olvas(QStringLiteral("K"), szamla);
    EXPECT_EQ(a.kiegyenlitve, Decimal(10005));
    EXPECT_EQ(a.kiegyenlites, D(2024, 3, 5));
}

struct IranyEset {
    const char* nev;
    const char* pvagyb;
    const char* tipus;
    const char* bizonylat;
    const char* osszeg;
    const char* bevetel;
    const char* kiadas;
    const char* osszeg1;
    const char* jogcim;
};

void PrintTo(const IranyEset& e, std::ostream* os)
{
    *os << e.nev;
}

class IranyTeszt : public AutomatikusTeszt, public ::testing::WithParamInterface<IranyEset> {};

TEST_P(IranyTeszt, BevetelVagyKiadas)
{
    const IranyEset& e = GetParam();
    const QString tipus = QString::fromLatin1(e.tipus);
    const int szamla = Szamla(tipus, P(e.osszeg));
    const int id = AutomatikusKeszpenzesKiegyenlites(
        db, Adat(QString::fromLatin1(e.pvagyb), tipus, szamla, P(e.bizonylat), P(e.osszeg)));
    ASSERT_GT(id, 0);
    const Sor s = Mozgasa(id);
    EXPECT_EQ(s.bevetel, P(e.bevetel));
    EXPECT_EQ(s.kiadas, P(e.kiadas));
    EXPECT_EQ(s.osszeg1, P(e.osszeg1));
    EXPECT_EQ(s.jogcim, QString::fromUtf8(e.jogcim));
    EXPECT_EQ(s.sorszam, 1);
    ASSERT_TRUE(KiegyenlitesFrissites(db, tipus, szamla, true));
    EXPECT_EQ(Olvas(tipus, szamla).kiegyenlitve, P(e.osszeg));
    EXPECT_EQ(Olvas(tipus, szamla).kiegyenlites, D(2024, 3, 5));
}

INSTANTIATE_TEST_SUITE_P(
    Esetek, IranyTeszt,
    ::testing::Values(IranyEset{"kimenoKeszpenz", "P", "K", "999.6", "1000", "1000", "0", "999.6", "kp. bevét"},
                      IranyEset{"kimenoJovairoKeszpenz", "P", "K", "-999.6", "-1000", "0", "1000", "999.6",
                                "kp. kivét"},
                      IranyEset{"bejovoKeszpenz", "P", "B", "250.25", "250.25", "0", "250.25", "250.25", "kp. kivét"},
                      IranyEset{"bejovoJovairoKeszpenz", "P", "B", "-80", "-80", "80", "0", "80", "kp. bevét"},
                      IranyEset{"kimenoBank", "B", "K", "1000.4", "1000", "1000", "0", "1000", ""},
                      IranyEset{"bejovoJovairoBank", "B", "B", "-12.3456", "-12.3456", "12.3456", "0", "12.3456", ""}),
    [](const ::testing::TestParamInfo<IranyEset>& i) { return std::string(i.param.nev); });

TEST_F(AutomatikusTeszt, AdottJogcimMarad)
{
    const int szamla = Szamla(QStringLiteral("K"), Decimal(10));
    AutomatikusKiegyenlitesAdat a = Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, Decimal(10), Decimal(10));
    a.Jogcim = QStringLiteral("egyéb");
    EXPECT_EQ(Mozgasa(AutomatikusKeszpenzesKiegyenlites(db, a)).jogcim, QStringLiteral("egyéb"));
}

TEST_F(AutomatikusTeszt, NullaOsszegNemKeszul)
{
    const int szamla = Szamla(QStringLiteral("K"), Decimal());
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(AutomatikusKeszpenzesKiegyenlites(
                  db, Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, Decimal(), Decimal())),
              0);
    EXPECT_EQ(MozgasokSzama(), 0);
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(AutomatikusTeszt, LezartPenztar)
{
    Vegrehajt(db, QStringLiteral("update devizanem set hpzaras = '2024-03-05' where megnevezes = 'Ft'"));
    const int szamla = Szamla(QStringLiteral("K"), Decimal(100));
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(AutomatikusKeszpenzesKiegyenlites(db, Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, Decimal(100),
                                                         Decimal(100), D(2024, 3, 5))),
              0);
    EXPECT_EQ(AutomatikusKeszpenzesKiegyenlites(db, Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, Decimal(100),
                                                         Decimal(100), D(2024, 2, 1))),
              0);
    EXPECT_EQ(MozgasokSzama(), 0);
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A számla automatikus készpénzes kiegyenlítése nem lehetséges, mert a házipénztár "
                             "2024.03.05.-ig már le van zárva!"));
    // The day after the closing and a bank movement are possible.
    EXPECT_GT(AutomatikusKeszpenzesKiegyenlites(db, Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, Decimal(100),
                                                         Decimal(100), D(2024, 3, 6))),
              0);
    EXPECT_GT(AutomatikusKeszpenzesKiegyenlites(db, Adat(QStringLiteral("B"), QStringLiteral("K"), szamla, Decimal(100),
                                                         Decimal(100), D(2024, 3, 1))),
              0);
    EXPECT_EQ(figyelo.uzenetek.size(), 2u);
}

TEST_F(AutomatikusTeszt, SikertelenBeszurasNulla_SzamozasEpMarad)
{
    Vegrehajt(db, QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, datum, bizonylatszam, jogcim, "
                                 "ugyfelnev) values ('P', 1, 'Ft', '2024-03-20', '', '', '')"));
    const int szamla = Szamla(QStringLiteral("K"), Decimal(100));
    AutomatikusKiegyenlitesAdat a = Adat(QStringLiteral("P"), QStringLiteral("K"), szamla, Decimal(100), Decimal(100));
    a.Bizonylatszam = QString(27, u'9'); // does not fit
    {
        AdatbazisTranzakcio tr(db);
        EXPECT_EQ(AutomatikusKeszpenzesKiegyenlites(db, a), 0);
        // the editor rolls its save back
    }
    EXPECT_EQ(MozgasokSzama(), 1);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"), QStringLiteral("sorszam = 1")),
              1);
}

} // namespace
