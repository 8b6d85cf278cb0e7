/*
 * Tests the general settings save against a database supplied by the fixture's environment. A
 * typical test loads the values by key, changes a few, calls AltBeallMentese and then compares the
 * stored settings, the currency, the product prices and the messages shown. The save reads the
 * home currency's decimals from the login state in Main(), so the fixture sets them before each
 * test and a test that needs other decimals must change both that state and the DEVIZANEM row. A
 * message watcher has to exist before the save whose messages it is to collect.
 */
#include "shell/altbeallitas.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

struct KulcsEset {
    const char16_t* kulcs;
    const char16_t* alap;
    const char16_t* masik;
};

// Rows stand in the order of AltBeallKulcsok, since the first test compares them by index. The
// second value of "Bruttóár használat" stays "0" on purpose: "1" would switch the pricing and
// start a price recomputation. The multipliers are in stored form, so "12550" means 125.5 percent.
const KulcsEset kKulcsok[] = {
    {u"Mennyiség tizedes", u"2", u"4"},
    {u"Alapértelmezett ország", u"Magyarország", u"Ausztria"},
    {u"Alapértelmezett magánszemély", u"0", u"1"},
    {u"Alapértelmezett mee", u"db", u"kg"},
    {u"Bruttóár használat", u"0", u"0"},
    {u"VTSZ rögzítése", u"0", u"1"},
    {u"Termékkód rögzítése", u"0", u"1"},
    {u"Azonos termékkód tiltás", u"0", u"1"},
    {u"Azonos terméknév tiltás", u"0", u"1"},
    {u"1.egységár név", u"1. egységár", u"Lista"},
    {u"2.egységár név", u"2. egységár", u"Nagyker"},
    {u"3.egységár név", u"3. egységár", u"Akció"},
    {u"Árszorzó2", u"0", u"12550"},
    {u"Árszorzó3", u"0", u"9000"},
};

class AltBeall : public ::testing::Test {
protected:
    // With 2 decimals everywhere the gross-pricing question is not asked, so tests meet it only
    // after NullaTizedes.
    void SetUp() override
    {
        MainAllapot& m = Main();
        m.FoDevizaTizedesEar = 2;
        m.FoDevizaTizedesResz = 2;
        m.FoDevizaTizedesVeg = 2;
    }
    // The fallback text tells a key that was never written from one stored with its default value.
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }
    TBeallitasErtekek Betoltes() { return BeallitasErtekekBetoltese(k.ceg, AltBeallKulcsok()); }
    // Gives the unit-price, subtotal and total decimals as one text, such as "2/2/2", read from
    // the table and not from the login state.
    QString Deviza()
    {
        return k
            .Sql(QStringLiteral("select tizedesear || '/' || tizedesresz || '/' || tizedesveg from DEVIZANEM "
                                "where id = 1"))
            .toString();
    }
    // Both places are set to 0 because the save decides by the login state, while Deviza() checks
    // the row.
    void NullaTizedes()
    {
        k.Sql(QStringLiteral("update DEVIZANEM set tizedesear=0, tizedesresz=0, tizedesveg=0 where id=1"));
        MainAllapot& m = Main();
        m.FoDevizaTizedesEar = m.FoDevizaTizedesResz = m.FoDevizaTizedesVeg = 0;
    }
    QString Ar(int id)
    {
        return k.Sql(QStringLiteral("select NETTOAR || '/' || BRUTTOAR from TERMEK where ID = ?"), {id}).toString();
    }

    teszt::TorzsKornyezet k;
};

// Before the first save the loaded values can only be the defaults; after it they must be really
// stored, which Ertek proves with its own fallback. The second round turns both duplicate bans on,
// so it also runs the two duplicate queries and needs a product table without duplicates.
TEST_F(AltBeall, KulcsokAlapertekeiEsVisszaolvasas)
{
    ASSERT_EQ(AltBeallKulcsok().size(), static_cast<qsizetype>(std::size(kKulcsok)));
    TBeallitasErtekek e = Betoltes();
    for (std::size_t i = 0; i < std::size(kKulcsok); ++i) {
        EXPECT_EQ(AltBeallKulcsok()[i].kulcs, U(kKulcsok[i].kulcs));
        EXPECT_FALSE(AltBeallKulcsok()[i].gepi);
        EXPECT_EQ(e.value(U(kKulcsok[i].kulcs)), U(kKulcsok[i].alap)) << i;
    }
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(Ertek(U(c.kulcs)), U(c.alap)) << U(c.kulcs).toStdString();
    for (const KulcsEset& c : kKulcsok)
        e[U(c.kulcs)] = U(c.masik);
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    EXPECT_EQ(Main().MennyisegTizedes, 4);
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(Ertek(U(c.kulcs)), U(c.masik)) << U(c.kulcs).toStdString();
}

TEST_F(AltBeall, ArszorzoTarolasa)
{
    EXPECT_EQ(ArszorzoTarolva(0), QStringLiteral("0"));
    EXPECT_EQ(ArszorzoTarolva(125.5), QStringLiteral("12550"));
    EXPECT_EQ(ArszorzoTarolva(0.004), QStringLiteral("0"));
}

// Each case spoils one value of an otherwise valid set. Both multipliers give the same message, so
// only HibasKulcs tells which field was wrong. The fallback text at the end shows that the refusal
// came before the first write.
TEST_F(AltBeall, EllenorzesekSorrendben)
{
    struct Eset {
        const char16_t* kulcs;
        const char16_t* ertek;
        const char16_t* uzenet;
    } const esetek[] = {
        {u"Árszorzó2", u"-1", u"Az árszorzó százaléka nem lehet negatív szám!"},
        {u"Árszorzó3", u"-250", u"Az árszorzó százaléka nem lehet negatív szám!"},
        {u"Mennyiség tizedes", u"7", u"A mennyiség tizedesek száma nem haladhatja meg a 6-ot!"},
    };
    for (const Eset& c : esetek) {
        SCOPED_TRACE(U(c.kulcs).toStdString());
        TBeallitasErtekek e = Betoltes();
        e[U(c.kulcs)] = U(c.ertek);
        teszt::UzenetFigyelo f;
        const TAltBeallEredmeny r = AltBeallMentese(k.ceg, e);
        EXPECT_FALSE(r.Sikeres);
        EXPECT_EQ(r.HibasKulcs, U(c.kulcs));
        EXPECT_EQ(f.Szovegek(), QStringList{U(c.uzenet)});
        EXPECT_EQ(Ertek(U(c.kulcs)), QStringLiteral("<nincs>"));
    }
}

TEST_F(AltBeall, UresEgysegarNevAlapertekkel)
{
    TBeallitasErtekek e = Betoltes();
    e[QStringLiteral("2.egységár név")] = QStringLiteral("  ");
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    EXPECT_EQ(Ertek(U(u"2.egységár név")), U(u"2. egységár"));
}

// The bans are tried one after the other on the same products. The code ban passes while no
// product has a code and is refused once two share 'K1'. With that ban off, the name ban passes on
// four different names and is refused after a second "Alma" is added.
TEST_F(AltBeall, AzonosTiltasokDuplikaltTermekeknel)
{
    k.Termek(QStringLiteral("Alma"));
    const int a = k.Termek(QStringLiteral("Körte"));
    const int b = k.Termek(QStringLiteral("Szilva"));
    k.Termek(QStringLiteral("Barack"));
    // Products without a code are no duplicates.
    TBeallitasErtekek e = Betoltes();
    e[AzonosTermekkodKulcs] = QStringLiteral("1");
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    k.Sql(QStringLiteral("update TERMEK set TERMEKKOD = 'K1' where ID in (?, ?)"), {a, b});
    {
        teszt::UzenetFigyelo f;
        const TAltBeallEredmeny r = AltBeallMentese(k.ceg, e);
        EXPECT_FALSE(r.Sikeres);
        EXPECT_EQ(r.TermekSzuro, QStringLiteral("DUPLA_TERMEKKOD"));
        EXPECT_EQ(f.Szovegek(), QStringList{U(u"Az azonos termékkódok tiltásának bekapcsolása előtt, távolítsa el az "
                                              u"azonos termékkódokat a nyilvántartásból!")});
    }
    e[AzonosTermekkodKulcs] = QStringLiteral("0");
    e[AzonosTermeknevKulcs] = QStringLiteral("1");
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    k.Termek(QStringLiteral("Alma"));
    // Changed only to make a stray write visible: the earlier saves stored "db", so "kg" must not
    // appear after the refusal.
    e[QStringLiteral("Alapértelmezett mee")] = QStringLiteral("kg");
    teszt::UzenetFigyelo f;
    const TAltBeallEredmeny r = AltBeallMentese(k.ceg, e);
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.TermekSzuro, QStringLiteral("DUPLA_MEGNEVEZES"));
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"Az azonos szolgáltatás/cikk megnevezés tiltásának bekapcsolása előtt, "
                                          u"távolítsa el az azonos megnevezéseket a nyilvántartásból!")});
    // A refused save writes nothing.
    EXPECT_EQ(Ertek(U(u"Alapértelmezett mee")), QStringLiteral("db"));
}

// The key goes from "0" to "1" and the accepted suggestion raises the decimals from 0 to 2, so the
// prices are recomputed with 2 decimals and 100.40 survives. The save's own currency update sets
// only the subtotal and total decimals; the first 2 in "2/2/2" has to come from the recomputation.
TEST_F(AltBeall, BruttoArKerdesIgenreKetTizedes)
{
    NullaTizedes();
    const int t = k.Termek(QStringLiteral("Alma"), QStringLiteral("100.40"));
    TBeallitasErtekek e = Betoltes();
    e[BruttoArKulcs] = QStringLiteral("1");
    teszt::UzenetFigyelo f(true);
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    ASSERT_EQ(f.uzenetek.size(), 1u);
    EXPECT_EQ(f.uzenetek.front().tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(f.uzenetek.front().cim, U(u"Figyelmeztetés"));
    EXPECT_EQ(f.uzenetek.front().szoveg,
              U(u"Bruttó szerinti árképzés esetén a beírt bruttó árak pontos megtartása végett javasolt az egységár, a "
                u"részösszeg és a végösszeg tizedesek számát legalább 2-re állítani a Törzsadatok\\Pénznem ablakban Ft "
                u"pénznemnél!\n\nSzeretné a javasolt beállítást használni?"));
    EXPECT_EQ(Deviza(), QStringLiteral("2/2/2"));
    EXPECT_EQ(Main().FoDevizaTizedesEar, 2);
    EXPECT_EQ(Main().FoDevizaTizedesVeg, 2);
    EXPECT_EQ(Ertek(U(u"Bruttóár használat")), QStringLiteral("1"));
    // Comparing inside the database checks the number itself, whatever way the price would be
    // written as text.
    EXPECT_TRUE(k.Sql(QStringLiteral("select BRUTTOAR = 100.40 from TERMEK where ID = ?"), {t}).toBool())
        << Ar(t).toStdString();
}

// The counterpart of the previous test: the refused suggestion leaves 0 decimals, but the switched
// key still forces a recomputation, which rounds 100.40 to 100. The save succeeds all the same.
TEST_F(AltBeall, BruttoArKerdesNemreNullaTizedessel)
{
    NullaTizedes();
    const int t = k.Termek(QStringLiteral("Alma"), QStringLiteral("100.40"));
    TBeallitasErtekek e = Betoltes();
    e[BruttoArKulcs] = QStringLiteral("1");
    teszt::UzenetFigyelo f(false);
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    EXPECT_EQ(f.uzenetek.size(), 1u);
    // Recomputed gross-based with 0 decimals; the currency keeps its decimals.
    EXPECT_EQ(Deviza(), QStringLiteral("0/0/0"));
    EXPECT_TRUE(k.Sql(QStringLiteral("select BRUTTOAR = 100 from TERMEK where ID = ?"), {t}).toBool())
        << Ar(t).toStdString();
    EXPECT_EQ(Ertek(U(u"Bruttóár használat")), QStringLiteral("1"));
}

// Neither reason for a recomputation holds here: the key was never stored and is saved as "0", and
// no suggestion is made. The price is given with three decimals so that rounding to 2 could show.
TEST_F(AltBeall, ValtozatlanBruttoKetTizedesnelNemSzamolUjra)
{
    const int t = k.Termek(QStringLiteral("Alma"), QStringLiteral("100.456"));
    const QString elotte = Ar(t);
    TBeallitasErtekek e = Betoltes();
    teszt::UzenetFigyelo f;
    ASSERT_TRUE(AltBeallMentese(k.ceg, e).Sikeres);
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(Ar(t), elotte);
}

TEST_F(AltBeall, SikertelenUjraszamolasBruttoKulcsotNemIrja)
{
    k.Termek(QStringLiteral("Alma"), QStringLiteral("100"));
    // A statement that cannot be prepared (DDL).
    QSqlQuery q(k.ceg);
    // The constraint rejects a product update that raises BUILDNO to 1 or more. The settings are
    // kept elsewhere, so their writes still go through and only the price step fails.
    ASSERT_TRUE(q.exec(QStringLiteral("alter table TERMEK add constraint nincs_modositas check (BUILDNO < 1)")));
    TBeallitasErtekek e = Betoltes();
    e[BruttoArKulcs] = QStringLiteral("1");
    e[QStringLiteral("Alapértelmezett mee")] = QStringLiteral("kg");
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(AltBeallMentese(k.ceg, e).Sikeres);
    EXPECT_TRUE(f.Szovegek().contains(U(u"Az egységárak újraszámítása nem sikerült!")));
    EXPECT_EQ(Ertek(U(u"Bruttóár használat")), QStringLiteral("<nincs>"));
    // The other keys are written already.
    EXPECT_EQ(Ertek(U(u"Alapértelmezett mee")), QStringLiteral("kg"));
}

} // namespace
