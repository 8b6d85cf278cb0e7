/*
 * Runs the entry into a company against a real database server and checks what it leaves behind.
 * The tests put the user and the company into the shared state behind Main(), call Cegbelepes,
 * then compare its result with Main(), the settings of the company's database and the user's PDF
 * options. The environment k supplies the system database with its users, companies and barred
 * functions, while figyelo records the messages that the entry shows. Ids and names have to be in
 * Main() before the call, because Cegbelepes takes nothing but the optional progress callbacks.
 */
#include "shell/cegbelepes.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/regbeallitas.h"
#include "core/report/riportnyomtatas.h"
#include "nav/navstatusz.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// GoogleTest builds a new fixture for each test, so k and figyelo start fresh. The stored options
// and ExtraOptions1() live outside the fixture and would carry over into the next test, hence
// TearDown. figyelo is declared after k, so it is destroyed first.
class CegbelepesTeszt : public ::testing::Test {
protected:
    void SetUp() override { k.SzerverBeallitasa(); }
    void TearDown() override
    {
        // The user's PDF options that a test changed go back to their defaults.
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("PDF quality"), QStringLiteral("108"));
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("PDF AutoEmbedFonts"), QStringLiteral("1"));
        // The options in memory are a separate copy: resetting the stored values alone would leave
        // the loaded ones in force.
        ExtraOptions1() = PdfBeallitasok();
    }
    // Gives the texts alone; a test that cares about the title of a message reads
    // figyelo.uzenetek.
    QStringList Uzenetek() const { return figyelo.Szovegek(); }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST(CegbelepesSzabalyok, CaptionAndTrainingFlag)
{
    EXPECT_EQ(CegnevFeliratSzoveg(QStringLiteral("Alfa Kft."), 1, QStringLiteral("Rendszergazda")),
              QStringLiteral("Alfa Kft."));
    // The administrator is user 1, whatever his full name.
    EXPECT_EQ(CegnevFeliratSzoveg(QStringLiteral("Alfa Kft."), 1, QStringLiteral("Kiss Éva")),
              QStringLiteral("Alfa Kft."));
    // The same full name as in the first check now gets the brackets, so the id decides and not
    // the name.
    EXPECT_EQ(CegnevFeliratSzoveg(QStringLiteral("Alfa Kft."), 2, QStringLiteral("Rendszergazda")),
              QStringLiteral("Alfa Kft. (Rendszergazda)"));
    EXPECT_TRUE(OktatasiCegFelirat(QStringLiteral("Próba oktatási verzió Kft.")));
    // The phrase counts anywhere in the caption and in either case, accented letters included.
    EXPECT_TRUE(OktatasiCegFelirat(QStringLiteral("Alfa (OKTATÁSI VERZIÓ tanuló)")));
    // Both words occur here, but apart and in the other order; the phrase has to stand as a whole.
    EXPECT_FALSE(OktatasiCegFelirat(QStringLiteral("Oktatási Kft. verzió")));
    // Letters without their accents do not match.
    EXPECT_FALSE(OktatasiCegFelirat(QStringLiteral("OKTATASI VERZIO")));
}

TEST_F(CegbelepesTeszt, HeaderLinks)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Rendszergazda"));
    const int nagy = k.Felhasznalo(QStringLiteral("nagy"), QString(), QStringLiteral("Nagy Béla"));
    // Company 0 stands for the program outside any company, which is where the header links apply.
    k.Tilt(0, nagy, QStringLiteral("JELSZO_MODOSITAS"));
    k.Tilt(5, kovacs, QStringLiteral("JELSZO_MODOSITAS")); // inside a company it bars nothing here

    const FejlecLinkek admin = FejlecLinkekLathatosaga(k.db, 1);
    EXPECT_TRUE(admin.CegekKarbantartasa);
    EXPECT_TRUE(admin.FelhasznaloiFiokok);
    // The administrator sees the two maintenance links but no password link; for an ordinary user
    // it is the other way round.
    EXPECT_FALSE(admin.JelszoMegvaltoztatasa);
    const FejlecLinkek ko = FejlecLinkekLathatosaga(k.db, kovacs);
    EXPECT_FALSE(ko.CegekKarbantartasa);
    EXPECT_FALSE(ko.FelhasznaloiFiokok);
    EXPECT_TRUE(ko.JelszoMegvaltoztatasa);
    EXPECT_FALSE(FejlecLinkekLathatosaga(k.db, nagy).JelszoMegvaltoztatasa);
}

TEST_F(CegbelepesTeszt, FreshCompanyIsCreatedCheckedAndLoaded)
{
    // This records the row and a database name; the database itself is made by the first entry.
    const int ceg = k.Ceg(QStringLiteral("Próba Kft."), k.CegAdatbazisNev());
    MainAllapot& m = Main();
    m.AktualisFelhasznaloId = 1;
    m.FelhasznaloTeljesNev = QStringLiteral("Rendszergazda");
    m.AktualisCegId = ceg;
    // These three values differ from what the entry should set (0, 2 and true), so the checks
    // below cannot pass on leftovers.
    m.ArfolyamLetoltesAllapot = 2;
    m.MennyisegTizedes = 5;
    m.PrintFontCutCorrectIsOn = false;
    // The PDF options of the user are loaded at entry.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("PDF quality"), QStringLiteral("DRAFT"));
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("PDF AutoEmbedFonts"), QStringLiteral("0"));
    // Clears the copy in memory, so the options checked after the entry come from the stored
    // values.
    ExtraOptions1() = PdfBeallitasok();

    // The progress window shows twice, around the connection and around the schema check.
    QStringList folyamat;
    CegbelepesFolyamat f;
    f.kezdet = [&] { folyamat << QStringLiteral("kezdet"); };
    // A run of messages is folded into one item: the test fixes the order of the phases, not the
    // number of messages in them.
    f.uzenet = [&](const QString&) {
        if (folyamat.isEmpty() || folyamat.back() != u"uzenet")
            folyamat << QStringLiteral("uzenet");
    };
    f.veg = [&] { folyamat << QStringLiteral("veg"); };
    const CegbelepesEredmeny e = Cegbelepes(f);
    // An assertion, because the rest of the test works in the opened database; the recorded
    // messages explain a failure.
    ASSERT_TRUE(e.Sikeres) << Uzenetek().join(u'\n').toStdString();
    EXPECT_TRUE(Uzenetek().isEmpty()) << Uzenetek().join(u'\n').toStdString();
    EXPECT_EQ(folyamat, (QStringList{QStringLiteral("kezdet"), QStringLiteral("uzenet"), QStringLiteral("veg"),
                                     QStringLiteral("kezdet"), QStringLiteral("uzenet"), QStringLiteral("veg")}));
    EXPECT_TRUE(DataModule1().MainConnection().isOpen());
    // The entry also stamps the program's build number into the new database.
    EXPECT_EQ(GetBeallitas(QStringLiteral("Build"), QString()), QString::number(ZODODO_BUILD_NUMBER));

    EXPECT_EQ(e.Felirat, QStringLiteral("Próba Kft."));
    EXPECT_FALSE(e.OktatasiCeg);
    EXPECT_FALSE(m.OktatasiCeg);
    EXPECT_TRUE(e.BeallitasFigyelmeztetes); // no company address yet
    EXPECT_FALSE(e.Alap.KeziZododoMenu);
    EXPECT_TRUE(e.Alap.Hazipenztar);
    EXPECT_TRUE(e.Alap.InfoPanel);
    EXPECT_TRUE(e.ArfolyamLetoltes);
    EXPECT_FALSE(e.FrissitesKereses);
    // The download state left at 2 is back at 0, so the rates are due again in this company.
    EXPECT_EQ(m.ArfolyamLetoltesAllapot, 0);
    EXPECT_EQ(m.MennyisegTizedes, 2);
    EXPECT_EQ(m.FoDevizaNev, QStringLiteral("Ft"));
    EXPECT_EQ(m.FoDevizaTizedesEar, 0);
    EXPECT_EQ(m.ForintTizedes, 0);
    EXPECT_TRUE(m.PrintFontCutCorrectIsOn);
    EXPECT_FALSE(e.NavFiokVan); // no online-invoice account yet
    // The stored word DRAFT becomes a resolution of 150, and the stored 0 switches font embedding
    // off.
    EXPECT_EQ(ExtraOptions1().Felbontas, 150);
    EXPECT_FALSE(ExtraOptions1().BetuBeagyazas);
    EXPECT_FALSE(ExtraOptions1().RichTextKepkent);

    // The company is set up; a user whose name marks training enters it again.
    QSqlDatabase c = DataModule1().MainConnection();
    // Each setting written here turns round a result of the first entry: decimals 2 to 3, the
    // address warning, the manual menu, the cash desk and the online-invoice account.
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("Mennyiség tizedes"), QStringLiteral("3")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("CEG_CIM"), QStringLiteral("1011 Budapest, Fő utca 1.")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("Kézi számlák rögzítése"), QStringLiteral("1")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("Házipénztár kell"), QStringLiteral("0")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("NAVONLINE-USER"), QStringLiteral("felhasznalo")));
    // The row with ID 1 is the home currency; its name and decimals are read into Main() at entry.
    QSqlQuery(c).exec(
        QStringLiteral("update DEVIZANEM set MEGNEVEZES = 'HUF', TIZEDESEAR = 2, TIZEDESVEG = 1 where ID = 1"));
    const int kiss = k.Felhasznalo(QStringLiteral("kiss"), QString(), QStringLiteral("Kiss Éva oktatási verzió"));
    // The bar is for this company and this user, and should hide the info panel.
    k.Tilt(ceg, kiss, QStringLiteral("INFOPULT_MEGTEKINTES"));
    m.AktualisFelhasznaloId = kiss;
    m.FelhasznaloTeljesNev = QStringLiteral("Kiss Éva oktatási verzió");
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("PDF quality"), QStringLiteral("300"));

    // Entered without progress callbacks, which are optional.
    const CegbelepesEredmeny g = Cegbelepes();
    ASSERT_TRUE(g.Sikeres) << Uzenetek().join(u'\n').toStdString();
    EXPECT_EQ(g.Felirat, QStringLiteral("Próba Kft. (Kiss Éva oktatási verzió)"));
    // The company's own name has no training phrase; it comes into the caption with the user's
    // name in brackets.
    EXPECT_TRUE(g.OktatasiCeg);
    EXPECT_TRUE(m.OktatasiCeg);
    EXPECT_FALSE(g.BeallitasFigyelmeztetes);
    EXPECT_TRUE(g.Alap.KeziZododoMenu);
    EXPECT_FALSE(g.Alap.Hazipenztar);
    EXPECT_FALSE(g.Alap.InfoPanel);
    EXPECT_EQ(m.MennyisegTizedes, 3);
    EXPECT_EQ(m.FoDevizaNev, QStringLiteral("HUF"));
    EXPECT_EQ(m.FoDevizaTizedesEar, 2);
    EXPECT_EQ(m.FoDevizaTizedesResz, 0);
    EXPECT_EQ(m.FoDevizaTizedesVeg, 1);
    EXPECT_EQ(ExtraOptions1().Felbontas, 300);
    // A quality of 300 also turns rich text into pictures, which DRAFT did not.
    EXPECT_TRUE(ExtraOptions1().RichTextKepkent);
    EXPECT_TRUE(g.NavFiokVan);
    EXPECT_FALSE(NavStatuszLekerdezesEsedekes(m, g.NavFiokVan)); // a training company never polls

    // An ordinary company with an account polls.
    m.FelhasznaloTeljesNev = QStringLiteral("Kiss Éva");
    // Just the name in Main() changed, while the user's row still holds the training phrase: the
    // entry goes by Main().
    const CegbelepesEredmeny h = Cegbelepes();
    ASSERT_TRUE(h.Sikeres);
    EXPECT_FALSE(m.OktatasiCeg);
    EXPECT_TRUE(NavStatuszLekerdezesEsedekes(m, h.NavFiokVan));

    // Without the home currency the program cannot go on.
    QSqlQuery(c).exec(QStringLiteral("delete from DEVIZANEM where ID = 1"));
    // The check seeds an empty currency table again; another currency keeps it from doing so.
    QSqlQuery(c).exec(QStringLiteral("insert into DEVIZANEM (ID, MEGNEVEZES) values (2, 'EUR')"));
    // Drops what was recorded so far, so that the comparison sees the messages of the failing
    // entry alone.
    figyelo.uzenetek.clear();
    const CegbelepesEredmeny v = Cegbelepes();
    EXPECT_FALSE(v.Sikeres);
    EXPECT_FALSE(v.ArfolyamLetoltes);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A fő devizanem nem található!")});
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
}

TEST_F(CegbelepesTeszt, ResetAsksBeforeDroppingAnUnreachableCompanyDatabaseAndDefaultsToNo)
{
    const QString adatbazis = k.CegAdatbazisNev();
    const int ceg = k.Ceg(QStringLiteral("Reset Kft."), adatbazis);
    MainAllapot& m = Main();
    m.AktualisFelhasznaloId = 1;
    m.AktualisCegId = ceg;
    ASSERT_TRUE(Cegbelepes().Sikeres) << Uzenetek().join(u'\n').toStdString();
    // A marker in the data: whether it can still be read at the end tells the old database from a
    // new one.
    ASSERT_TRUE(SetBeallitas(DataModule1().MainConnection(), QStringLiteral("CEG_CIM"), QStringLiteral("megmarad")));
    // Closed so that the next entry has to connect anew and meets the refusal; an open session
    // would also block the drop.
    DataModule1().MainConnection().close();
    // The database is there, yet refuses every connection: the start-up's -RESET offers to drop it.
    QSqlDatabase pg = teszt::Kapcsolat(QStringLiteral("teszt_postgres"), QStringLiteral("postgres"));
    ASSERT_TRUE(QSqlQuery(pg).exec(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(adatbazis)));
    m.ResetKapcsolo = true;
    const QString kerdes = QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: ") + adatbazis
                           + QStringLiteral("\r(Az adatbázisban lévő összes adat el fog veszni!)");

    // No keeps the data; the company cannot be entered.
    {
        // Answers No within this block and keeps the question for the checks.
        teszt::UzenetFigyelo nem(false);
        EXPECT_FALSE(Cegbelepes().Sikeres);
        const auto kerdesek = nem.Tipusu(UzenetTipus::Kerdes);
        ASSERT_EQ(kerdesek.size(), 1u);
        EXPECT_EQ(kerdesek[0].szoveg, kerdes);
        EXPECT_EQ(kerdesek[0].cim, QStringLiteral("Figyelem"));
        // No is the preselected answer, so a hasty Enter does not delete the data.
        EXPECT_EQ(kerdesek[0].alap, AlapValasz::Nem);
    }
    QSqlQuery van(pg);
    // Looked up in the server's catalogue, since the database itself takes no connections.
    ASSERT_TRUE(van.exec(QStringLiteral("select 1 from pg_database where datname = '%1'").arg(adatbazis)));
    EXPECT_TRUE(van.next());

    // Yes drops it; the entry makes the database again, empty.
    {
        teszt::UzenetFigyelo igen(true);
        ASSERT_TRUE(Cegbelepes().Sikeres);
        // One question covers both steps; making the database again asks nothing more.
        ASSERT_EQ(igen.Tipusu(UzenetTipus::Kerdes).size(), 1u);
    }
    // The marker is gone, so this is a new database and not the old one opened again.
    EXPECT_TRUE(GetBeallitas(QStringLiteral("CEG_CIM"), QString()).isEmpty());
}

TEST_F(CegbelepesTeszt, MissingCompanyRow)
{
    Main().AktualisFelhasznaloId = 1;
    // The test creates no company, so no row has this id.
    Main().AktualisCegId = 77;
    int folyamat = 0;
    CegbelepesFolyamat f;
    f.kezdet = [&] { ++folyamat; };
    const CegbelepesEredmeny e = Cegbelepes(f);
    EXPECT_FALSE(e.Sikeres);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A céges adatbázis nem található!")});
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_TRUE(e.Felirat.isEmpty());
    EXPECT_FALSE(e.ArfolyamLetoltes);
    EXPECT_EQ(folyamat, 0); // no progress window before the row is found
}

} // namespace
