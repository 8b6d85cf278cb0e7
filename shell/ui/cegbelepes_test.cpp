/*
 * Checks the caption rules, the header links and company entry. The caption rules need no fixture;
 * the rest runs on the database environment k, with figyelo collecting the messages and Felulet
 * recording what the callbacks were given. The long test enters one company four times, each time
 * building on the data and login state left by the steps before, so its parts cannot be reordered.
 */
#include "shell/ui/cegbelepes.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "nav/ui/navunit.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// What company entry did to the main window.
struct Felulet {
    QString felirat;
    // -1 means the callback was not called; afterwards 0 or 1 holds the flag it got. The counters
    // start at 0 and show how often a callback without an argument ran.
    int figyelmeztetes = -1;
    int modulFuggo = 0;
    int keziZododo = -1;
    int hazipenztar = 0;
    int infoPanel = -1;
    int pdf = 0;
    QList<bool> arfolyam;

    // The lambdas hold this, so the recorder must live as long as the returned struct is used. A
    // temporary Felulet() lasts to the end of the full expression, which is enough for one
    // Cegbelepes call.
    CegbelepesAblak Ablak()
    {
        CegbelepesAblak a;
        a.CegnevFelirat = [this](const QString& s) { felirat = s; };
        a.BeallitasFigyelmeztetes = [this](bool l) { figyelmeztetes = l; };
        a.ModulFuggoEljaras = [this] { ++modulFuggo; };
        a.KeziZododoMenu = [this](bool l) { keziZododo = l; };
        a.HazipenztarOnOff = [this] { ++hazipenztar; };
        a.InfoPanel = [this](bool l) { infoPanel = l; };
        a.PdfExportBeallitasok = [this] { ++pdf; };
        a.AutomatikusArfolyamLetoltes = [this](bool k) { arfolyam << k; };
        return a;
    }
};

class CegbelepesTeszt : public ::testing::Test {
protected:
    void SetUp() override { k.SzerverBeallitasa(); }
    // A test may register a unit that is its own local variable; clearing the global pointer keeps
    // the next test from using it after its end.
    void TearDown() override { SetNavUnit(nullptr); }
    QStringList Uzenetek() const
    {
        QStringList l;
        for (const auto& u : figyelo.uzenetek)
            l << u.szoveg;
        return l;
    }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST(CegbelepesSzabalyok, CaptionAndTrainingFlag)
{
    EXPECT_EQ(CegnevFeliratSzoveg(QStringLiteral("Alfa Kft."), 1, QStringLiteral("Rendszergazda")), QStringLiteral("Alfa Kft."));
    // The administrator is user 1, whatever his full name.
    EXPECT_EQ(CegnevFeliratSzoveg(QStringLiteral("Alfa Kft."), 1, QStringLiteral("Kiss Éva")), QStringLiteral("Alfa Kft."));
    // Only the id decides: user 2 gets the brackets although his full name is that of the
    // administrator.
    EXPECT_EQ(CegnevFeliratSzoveg(QStringLiteral("Alfa Kft."), 2, QStringLiteral("Rendszergazda")),
              QStringLiteral("Alfa Kft. (Rendszergazda)"));
    EXPECT_TRUE(OktatasiCegFelirat(QStringLiteral("Próba oktatási verzió Kft.")));
    EXPECT_TRUE(OktatasiCegFelirat(QStringLiteral("Alfa (OKTATÁSI VERZIÓ tanuló)")));
    // Both words occur, but not next to each other; the text below lacks the accents. Neither
    // matches.
    EXPECT_FALSE(OktatasiCegFelirat(QStringLiteral("Oktatási Kft. verzió")));
    EXPECT_FALSE(OktatasiCegFelirat(QStringLiteral("OKTATASI VERZIO")));
}

TEST_F(CegbelepesTeszt, HeaderLinks)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Rendszergazda"));
    const int nagy = k.Felhasznalo(QStringLiteral("nagy"), QString(), QStringLiteral("Nagy Béla"));
    // Company 0 is where FejlecLinkekLathatosaga looks, so this bar takes the link from the user.
    k.Tilt(0, nagy, QStringLiteral("JELSZO_MODOSITAS"));
    k.Tilt(5, kovacs, QStringLiteral("JELSZO_MODOSITAS")); // inside a company it bars nothing here

    const FejlecLinkek admin = FejlecLinkekLathatosaga(k.db, 1);
    EXPECT_TRUE(admin.CegekKarbantartasa);
    EXPECT_TRUE(admin.FelhasznaloiFiokok);
    EXPECT_FALSE(admin.JelszoMegvaltoztatasa);
    const FejlecLinkek ko = FejlecLinkekLathatosaga(k.db, kovacs);
    EXPECT_FALSE(ko.CegekKarbantartasa);
    EXPECT_FALSE(ko.FelhasznaloiFiokok);
    EXPECT_TRUE(ko.JelszoMegvaltoztatasa);
    EXPECT_FALSE(FejlecLinkekLathatosaga(k.db, nagy).JelszoMegvaltoztatasa);
}

TEST_F(CegbelepesTeszt, FreshCompanyIsCreatedCheckedAndLoaded)
{
    const int ceg = k.Ceg(QStringLiteral("Próba Kft."), k.CegAdatbazisNev());
    MainAllapot& m = Main();
    m.AktualisFelhasznaloId = 1;
    m.FelhasznaloTeljesNev = QStringLiteral("Rendszergazda");
    m.AktualisCegId = ceg;
    // Values that entry must replace: 2 becomes 0, 5 becomes 2 and false becomes true. Starting
    // from the expected values, the checks could pass without anything being set.
    m.ArfolyamLetoltesAllapot = 2;
    m.MennyisegTizedes = 5;
    m.PrintFontCutCorrectIsOn = false;
    TNavUnit nav(true);
    SetNavUnit(&nav);

    Felulet f;
    ASSERT_TRUE(Cegbelepes(f.Ablak())) << Uzenetek().join(u'\n').toStdString();
    EXPECT_TRUE(Uzenetek().isEmpty()) << Uzenetek().join(u'\n').toStdString();
    EXPECT_TRUE(DataModule1().MainConnection().isOpen());
    EXPECT_EQ(GetBeallitas(QStringLiteral("Build"), QString()), QString::number(ZODODO_BUILD_NUMBER));

    EXPECT_EQ(f.felirat, QStringLiteral("Próba Kft."));
    EXPECT_FALSE(m.OktatasiCeg);
    EXPECT_EQ(f.figyelmeztetes, 1); // no company address yet
    EXPECT_EQ(f.modulFuggo, 1);
    EXPECT_EQ(f.keziZododo, 0);
    EXPECT_EQ(f.hazipenztar, 1);
    EXPECT_EQ(f.infoPanel, 1);
    EXPECT_EQ(f.pdf, 1);
    EXPECT_EQ(f.arfolyam, QList<bool>{true});
    EXPECT_EQ(m.ArfolyamLetoltesAllapot, 0);
    EXPECT_EQ(m.MennyisegTizedes, 2);
    // "Ft" comes from the currency row of the new database. The fallback is "HUF", so this also
    // proves that the row was read.
    EXPECT_EQ(m.FoDevizaNev, QStringLiteral("Ft"));
    EXPECT_EQ(m.FoDevizaTizedesEar, 0);
    EXPECT_EQ(m.ForintTizedes, 0);
    EXPECT_TRUE(m.PrintFontCutCorrectIsOn);
    EXPECT_EQ(nav.NavStatusTimerTag, 0); // no online-invoice account yet

    // The company is set up; a user whose name marks training enters it again.
    QSqlDatabase c = DataModule1().MainConnection();
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("Mennyiség tizedes"), QStringLiteral("3")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("CEG_CIM"), QStringLiteral("1011 Budapest, Fő utca 1.")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("Kézi számlák rögzítése"), QStringLiteral("1")));
    ASSERT_TRUE(SetBeallitas(c, QStringLiteral("NAVONLINE-USER"), QStringLiteral("felhasznalo")));
    // TIZEDESRESZ is left out, so the three decimals come back as 2, 0 and 1, and a mix-up of the
    // columns would show.
    QSqlQuery(c).exec(QStringLiteral("update DEVIZANEM set MEGNEVEZES = 'HUF', TIZEDESEAR = 2, TIZEDESVEG = 1 where ID = 1"));
    const int kiss = k.Felhasznalo(QStringLiteral("kiss"), QString(), QStringLiteral("Kiss Éva oktatási verzió"));
    // The bar is set in this company, so the information panel is refused although its setting
    // defaults to 1.
    k.Tilt(ceg, kiss, QStringLiteral("INFOPULT_MEGTEKINTES"));
    m.AktualisFelhasznaloId = kiss;
    m.FelhasznaloTeljesNev = QStringLiteral("Kiss Éva oktatási verzió");

    Felulet g;
    ASSERT_TRUE(Cegbelepes(g.Ablak())) << Uzenetek().join(u'\n').toStdString();
    EXPECT_EQ(g.felirat, QStringLiteral("Próba Kft. (Kiss Éva oktatási verzió)"));
    EXPECT_TRUE(m.OktatasiCeg);
    EXPECT_EQ(g.figyelmeztetes, 0);
    EXPECT_EQ(g.keziZododo, 1);
    EXPECT_EQ(g.infoPanel, 0);
    EXPECT_EQ(m.MennyisegTizedes, 3);
    EXPECT_EQ(m.FoDevizaNev, QStringLiteral("HUF"));
    EXPECT_EQ(m.FoDevizaTizedesEar, 2);
    EXPECT_EQ(m.FoDevizaTizedesResz, 0);
    EXPECT_EQ(m.FoDevizaTizedesVeg, 1);
    // The account is set, yet the timer tag stays 0: the caption carries the training text through
    // the user's name.
    EXPECT_EQ(nav.NavStatusTimerTag, 0); // a training company never polls

    // An ordinary company with an account polls.
    m.FelhasznaloTeljesNev = QStringLiteral("Kiss Éva");
    // Only the name in the login state has changed, and that is enough to turn the training flag
    // off and the poll on.
    ASSERT_TRUE(Cegbelepes(Felulet().Ablak()));
    EXPECT_FALSE(m.OktatasiCeg);
    EXPECT_EQ(nav.NavStatusTimerTag, 1);

    // Without the home currency the program cannot go on.
    QSqlQuery(c).exec(QStringLiteral("delete from DEVIZANEM where ID = 1"));
    // The check seeds an empty currency table again; another currency keeps it from doing so.
    QSqlQuery(c).exec(QStringLiteral("insert into DEVIZANEM (ID, MEGNEVEZES) values (2, 'EUR')"));
    figyelo.uzenetek.clear();
    EXPECT_FALSE(Cegbelepes(Felulet().Ablak()));
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A fő devizanem nem található!")});
}

TEST_F(CegbelepesTeszt, MissingCompanyRow)
{
    Main().AktualisFelhasznaloId = 1;
    // No company was created in this test, so the row is missing and entry stops at its first
    // step, before any callback.
    Main().AktualisCegId = 77;
    Felulet f;
    EXPECT_FALSE(Cegbelepes(f.Ablak()));
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A céges adatbázis nem található!")});
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_TRUE(f.felirat.isEmpty());
    EXPECT_TRUE(f.arfolyam.isEmpty());
}

} // namespace
