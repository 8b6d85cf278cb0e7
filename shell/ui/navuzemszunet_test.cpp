#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"
#include "nav/ui/navunit.h"
#include "shell/ui/mainform.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// The main window over a company database of the test server, which is its main connection.
class NavUzemszunetAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_regiAllapot = Main();
        Main() = MainAllapot();
        Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
        for (const char* ertek : {"Felbontás ellenőrzés", "DPI ellenőrzés", "Dátumformátum vizsgálat induláskor"})
            SetRegFuggo(true, u"Beállítások"_s, QString::fromUtf8(ertek), u"0"_s);
        db = teszt::Kapcsolat(MainConnectionNev, tdb.nev());
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-USER"_s, u"dGVjaDE="_s));
        f = std::make_unique<TMainForm>();
        f->NavStatusLekerdezes = [this](bool kenyszeritett) { hivasok.push_back(kenyszeritett); };
    }
    void TearDown() override
    {
        f.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(MainConnectionNev);
        Main() = m_regiAllapot;
    }

    // Three unanswered token exchanges of the last minutes.
    void Kieses()
    {
        for (int i = 0; i < 3; ++i)
            LekerdezesFuttatas(db,
                               u"insert into NAVLOG (TRINDEX, TRANSACTIONID, ZODODOID, LOGDATUM, LOGDATUMUTC, STATUS) "
                               "values (?, 'TOKENEXCHANGE', 1, localtimestamp, now() at time zone 'utc', 'ERROR')"_s,
                               {kNavSzolgaltatasHibaIndex});
    }

    teszt::TesztAdatbazis tdb;
    QSqlDatabase db;
    std::unique_ptr<TMainForm> f;
    std::vector<bool> hivasok;

private:
    MainAllapot m_regiAllapot;
};

} // namespace

// The outage found in the journal shows the panel; the empty-name check hides it again.
TEST_F(NavUzemszunetAblak, APanelAzUzemszunetetMutatja)
{
    teszt::UzenetFigyelo figyelo;
    f->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->UzemszunetPanel->isHidden());
    Kieses();
    EXPECT_TRUE(NavlogSzerintUzemszunet(db, u"MANAGEINVOICE"_s));
    EXPECT_FALSE(f->UzemszunetPanel->isHidden());
    EXPECT_TRUE(f->BlinkTimer->isActive());
    // A named check without an outage leaves the panel as it is.
    LekerdezesFuttatas(db, u"delete from NAVLOG"_s);
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, u"MANAGEINVOICE"_s));
    EXPECT_FALSE(f->UzemszunetPanel->isHidden());
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, {}));
    EXPECT_TRUE(f->UzemszunetPanel->isHidden());
    EXPECT_FALSE(f->BlinkTimer->isActive());
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// Leaving the company polls; during an outage only when the user chooses to retry.
TEST_F(NavUzemszunetAblak, KilepeskorUjraproba)
{
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_TRUE(f->NAVStatusCegkilepesvaltasOk());
        EXPECT_EQ(hivasok, std::vector<bool>{false});
        EXPECT_TRUE(figyelo.uzenetek.empty());
    }
    Kieses();
    for (const bool valasz : {false, true}) {
        hivasok.clear();
        teszt::UzenetFigyelo figyelo({valasz});
        EXPECT_TRUE(f->NAVStatusCegkilepesvaltasOk());
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, u"Figyelem"_s);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  u"A program az elmúlt 1 órában kapcsolódási problémákat észlelt, melynek oka lehet a NAV Online "
                  "Számla rendszer lassulása vagy NAV üzemszünet.\nAmennyiben a lassulás / üzemszünet továbbra is "
                  "fennáll, úgy az újrakapcsolódási próbálkozások több percet is igénybe vehetnek!\n\nBiztosan "
                  "szeretné most megkísérelni a NAV kapcsolat helyreállítását?"_s);
        EXPECT_EQ(hivasok, valasz ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(f->UzemszunetPanel->isHidden());
    }
}

namespace {

// The program's own hook goes through the NAV window: the poll, and after the user's retry
// during an outage the run of every queued invoice past the outage check.
TEST_F(NavUzemszunetAblak, AzUjraprobaUtanAFeladasIsFut)
{
    // A window of its own with the program's hook.
    f.reset();
    f = std::make_unique<TMainForm>();
    TNavUnit nav(false);
    struct Beallitas {
        TNavUnit* elozo = NavUnit();
        ~Beallitas() { SetNavUnit(elozo); }
    } visszaallitas;
    SetNavUnit(&nav);
    QStringList sorrend;
    nav.StatuszLekerdezes = [&sorrend](int id, bool utemezett, bool kenyszeritett) {
        sorrend << u"poll %1 %2 %3"_s.arg(id).arg(utemezett).arg(kenyszeritett);
        return false;
    };
    nav.Feladas = [&sorrend](int id, bool kenyszeritett, const std::function<void()>&) {
        sorrend << u"run %1 %2"_s.arg(id).arg(kenyszeritett);
    };
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_TRUE(f->NAVStatusCegkilepesvaltasOk());
        EXPECT_EQ(sorrend, QStringList{u"poll 0 0 0"_s});
    }
    Kieses();
    for (const bool valasz : {false, true}) {
        sorrend.clear();
        teszt::UzenetFigyelo figyelo({valasz});
        EXPECT_TRUE(f->NAVStatusCegkilepesvaltasOk());
        EXPECT_EQ(sorrend, valasz ? (QStringList{u"poll 0 0 1"_s, u"run 0 1"_s}) : QStringList{});
    }
}

} // namespace
