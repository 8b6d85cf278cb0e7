/*
 * Runs the program's start-up and its main window against real settings, real windows and a
 * database server, and checks what a user would see. The start-up tests give the program its own
 * data folder and port, let it create its server there, and answer its modal windows from a timer.
 * The window tests skip the start-up: they build the main window on an emptied global state, drive
 * buttons, menu items and signals directly, and read back widgets, stored settings and recorded
 * messages. Settings and global state are process-wide, so they must be written before the window
 * or the start-up reads them and put back afterwards.
 */
#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "tests/common/szabadport.h"
#include <memory>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/helyiszerver.h"
#include "core/hibakezelo.h"
#include "core/kapcsolatfigyelo.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/sqljelszo.h"
#include "core/ui/sugo.h"
#include "nav/ui/navunit.h"
#include "shell/ui/inditasablak.h"
#include "shell/ui/mainform.h"
#include "core/ui/egypeldany.h"
#include "invoice/ui/keziszamlarogzit.h"
#include "invoice/ui/szamlakiallit.h"
#include "core/jelszo.h"
#include "shell/ui/bejelentkezes.h"
#include "shell/ui/cegekmod.h"
#include "shell/cegekmodlogika.h"
#include "shell/ui/splashform.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/torzsfo.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Folder under which the temporary data folders are made. An unset variable and an empty one look
// the same here, because qEnvironmentVariable() gives an empty string for both; either way the
// system's temporary folder is used.
QString TesztMappa()
{
    const QString t = qEnvironmentVariable("ZODODO_TEST_TMP");
    return t.isEmpty() ? QDir::tempPath() : t;
}

// The members are built before SetUp() and destroyed after TearDown(), in reverse order of
// declaration. The temporary folder therefore still exists while TearDown() stops the server
// working in it, and it is removed before the settings holder goes.
class ProgramInditas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login state is one global object that outlives a test, so a user or company entered
        // by an earlier test would otherwise still be set when this start-up begins.
        Main() = MainAllapot();
        // QTemporaryDir makes its folder for the owner alone. Read and enter rights for group and
        // others let a process under another account reach the data folder below it; writing stays
        // with the owner.
        QFile::setPermissions(szulo.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // The port is drawn anew for each test and kept in the member, because TearDown() and
        // several tests need the same number again to address this server. It has to be in the
        // settings before the start-up runs.
        port = teszt::SzabadPort();
        SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(port));
        // The cluster lies below the temporary folder, so it disappears with it and each test
        // begins without a server of its own. The test with another server on the port expects
        // exactly this path in its message.
        SetRegFuggo(false, QString(), QStringLiteral("PG adatmappa"), szulo.path() + QStringLiteral("/pg"));
        // The offscreen screen is small and its locale not Hungarian: those checks have tests of their own.
        for (const char* k : {"Felbontás ellenőrzés", "DPI ellenőrzés", "Dátumformátum vizsgálat induláskor"})
            SetRegFuggo(true, QStringLiteral("Beállítások"), QString::fromUtf8(k), QStringLiteral("0"));
        // Leaving a company makes no backup into the build's folder, and leaving the program asks
        // nothing: those have tests of their own.
        for (const char* k : {"Program kilépéskor üzenet", "Automatamentés programból", "Mentés figyelmeztetés nap"})
            SetRegFuggo(true, QStringLiteral("Beállítások"), QString::fromUtf8(k), QStringLiteral("0"));
        // The program folder of the build, where the postcode file and the help pages are.
        SetRegFuggo(false, QString(), QStringLiteral("Program útvonala"), qEnvironmentVariable("ZODODO_PROGRAM_DIR"));
    }
    void TearDown() override
    {
        // The connections are closed first, so these sessions are gone when the server is told to
        // stop.
        DataModule1().RendszerConnection().close();
        DataModule1().SzerverConnection().close();
        // The instance name must match the part after the backslash in the data source the tests
        // store. The port passed is the one drawn in SetUp(), also in the test that writes a
        // different port into the settings.
        HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), port,
                                                                     QStringLiteral("sa"), {});
        // The result is not checked, because some tests end before a server of their own was
        // started and there is then nothing to stop.
        HelyiSzerverLeallitasa(b);
        Main() = MainAllapot();
    }

    // The installation and user values of an earlier test (its SQL login, data source) never
    // reach the start-up under test.
    teszt::TesztBeallitasok beallitasok;
    // The six X characters are replaced by a unique text, so test runs going on side by side do
    // not share a folder.
    QTemporaryDir szulo{TesztMappa() + QStringLiteral("/inditas-XXXXXX")};
    int port = 0;
};

// Answers the modal windows of the start-up as a user would: the first-company dialog gets a
// name, the login window a user name and password, the company choice a company.
class ModalKezelo {
public:
    // A modal window blocks the code that opened it but runs an event loop of its own, and that
    // loop still delivers timer events. Polling every 30 ms is therefore enough to find and answer
    // a window while the start-up waits for it. The timer is a member, so the connection that
    // captures this ends together with the object.
    ModalKezelo()
    {
        m_idozito.setInterval(30);
        QObject::connect(&m_idozito, &QTimer::timeout, [this] { Kezeles(); });
        m_idozito.start();
    }
    QString cegnev = QStringLiteral("Próba Kft.");
    // Login, password and company are read when the window appears, so a test must set them before
    // the call that opens it. Left empty, the login window is confirmed with empty fields.
    QString login;
    QString jelszo;
    QString ceg;        // company to pick in the choice window
    QStringList latott; // class names of the windows seen, in order

private:
    // Answers the active modal window once. A window that stays open after its answer, for example
    // because it refused the password, is not answered a second time. Windows of other classes are
    // neither answered nor listed in latott.
    void Kezeles()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == m_utolso)
            return;
        if (auto* c = qobject_cast<TCegekModForm*>(w)) {
            // The window is marked before its button is clicked. The click may run further event
            // loops, and a timer tick in there would otherwise fill in and confirm the same window
            // again.
            m_utolso = w;
            latott << QStringLiteral("TCegekModForm");
            c->DBCegekCegnev->setText(cegnev);
            c->OKBtn->click();
        } else if (auto* b = qobject_cast<TBejelentkezesForm*>(w)) {
            m_utolso = w;
            // One window class serves both for logging in and for choosing a company. BelepesMod()
            // tells which of the two is open and so which fields are to be filled.
            latott << (b->BelepesMod() ? QStringLiteral("login") : QStringLiteral("ceg"));
            if (b->BelepesMod()) {
                b->EditLogin->setText(login);
                b->EditPassword->setText(jelszo);
            } else {
                // The company is picked by its displayed name. When no row has that text the
                // selection stays as the window set it, and OK is pressed all the same.
                for (int i = 0; i < b->CegekLista->count(); ++i)
                    if (b->CegekLista->item(i)->text() == ceg)
                        b->CegekLista->setCurrentRow(i);
            }
            b->OKBtn->click();
        }
    }
    QTimer m_idozito;
    // A QPointer turns null when its window is destroyed. A later window that happens to get the
    // same memory address is therefore still seen as new; a plain pointer could take it for the
    // one already answered.
    QPointer<QWidget> m_utolso;
};

// Goes through the start-up twice on one data folder. The first run has to create the server, the
// system database and a company, the second has to find them. The inner block destroys the first
// window and splash before the second pair is made.
TEST_F(ProgramInditas, FirstStartCreatesServerAdministratorAndCompanyThenEntersIt)
{
    // A data source that begins with this machine's own name selects the local instance, which the
    // program may create and start itself. The part after the backslash is the instance name that
    // TearDown() uses too.
    const QString adatforras = GetAktualisGepNev().toUpper() + QStringLiteral("\\TESZT");
    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), adatforras);
    teszt::UzenetFigyelo figyelo;
    ModalKezelo kezelo;
    {
        TSplashForm splash;
        TMainForm f;
        // The start-up may fail without having shown a message, so the list is tested before its
        // first element is used for the failure text.
        ASSERT_TRUE(::InditasFuttatasa(f, &splash, {}))
            << (figyelo.uzenetek.empty() ? std::string() : figyelo.uzenetek[0].szoveg.toStdString());
        const QStringList naplo = splash.UzenetNaplo();
        for (const char* lepes :
             {"Képek és színek betöltése", "SQL példány futásának ellenőrzése", "Helyi adatbázis-szerver létrehozása",
              "SQL példány indítása", "Kapcsolódás a kiszolgálóhoz", "Rendszeradatbázis tábláinak ellenőrzése",
              "Első cég létrehozása", "Céges adatbázis ellenőrzése"})
            EXPECT_TRUE(naplo.contains(QString::fromUtf8(lepes))) << lepes << "\n" << naplo.join(u'\n').toStdString();
        // The only user, the administrator without a password, was logged in silently; the first
        // company was made through the dialog and entered.
        EXPECT_EQ(kezelo.latott, QStringList{QStringLiteral("TCegekModForm")});
        // The administrator is user 1; the header links for maintenance depend on this number, not
        // on a name.
        EXPECT_EQ(Main().AktualisFelhasznaloId, 1);
        EXPECT_GT(Main().AktualisCegId, 0);
        EXPECT_EQ(DataModule1().RendszerConnection().databaseName(), QStringLiteral("zm_gralvinto_rendszer"));
        // The database name is derived from the company name with the accented letters, the space
        // and the full stop left out: "Próba Kft." becomes "PrbaKft", which is appended to the
        // same prefix that the system database has.
        EXPECT_EQ(DataModule1().MainConnection().databaseName(), QStringLiteral("zm_gralvinto_PrbaKft"));
        // The company database carries the build number of the program that entered it. Finding
        // the running build here shows that the check of the company database went through to its
        // end.
        EXPECT_EQ(GetBeallitasKapcsolattal(DataModule1().MainConnection(), QStringLiteral("Build"), QString()),
                  QString::number(ZODODO_BUILD_NUMBER));
        EXPECT_TRUE(f.FeliratCegnev->toolTip().contains(QStringLiteral("Próba Kft.")));
        EXPECT_EQ(f.LabelVerzio->text(), QStringLiteral(ZODODO_VERSION));
        f.resize(1280, 800);
        f.show();
        QApplication::processEvents();
        // isVisible() is true only when the parents are on the screen as well, so the window has
        // to be shown and its events processed before the links can be judged this way.
        EXPECT_TRUE(f.LabelCegKarb->isVisible());
        // There is only one company so far, and the link for choosing one is offered from two
        // companies on.
        EXPECT_FALSE(f.LabelCegValasztas->isVisible());
        f.grab().save(teszt::KimenetFajl(QStringLiteral("fooldal-belepve.png")));
        f.close();
    }
    // The generated password was kept for the next start, in the user's password file.
    const auto jelszo = SQLJelszoBetoltese(QStringLiteral("127.0.0.1"), port, QStringLiteral("sa"));
    // The password is stored by host, port and login name together. The assertion has to stop the
    // test here, since the next line reads the value.
    ASSERT_TRUE(jelszo.has_value());
    EXPECT_GE(jelszo->size(), 20);
    // The text after the condition is evaluated only when the expectation fails. At that point the
    // list has at least one element, so taking the first one is in order.
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.uzenetek[0].szoveg.toStdString();

    // Second start: server, system database and company are there; nothing is created again.
    DataModule1().RendszerConnection().close();
    DataModule1().MainConnection().close();
    // With the connections closed and the global state emptied, the second start has only the
    // stored settings and the databases to go by, as a newly started process would.
    Main() = MainAllapot();
    kezelo.latott.clear();
    TSplashForm splash;
    TMainForm f;
    ASSERT_TRUE(::InditasFuttatasa(f, &splash, {}));
    EXPECT_FALSE(splash.UzenetNaplo().contains(QStringLiteral("Helyi adatbázis-szerver létrehozása")));
    EXPECT_FALSE(splash.UzenetNaplo().contains(QStringLiteral("Rendszeradatbázis létrehozása")));
    // Neither a first-company dialog nor a login window may come: the company is found, and the
    // single user without a password is logged in silently again.
    EXPECT_TRUE(kezelo.latott.isEmpty());
    EXPECT_EQ(DataModule1().MainConnection().databaseName(), QStringLiteral("zm_gralvinto_PrbaKft"));
}

// Restarts the server under an open program and follows the loss from the failing statement to the
// end of the recovery, then repeats it with the server staying down. The hand-written invoice item
// serves as the sign that the company basics were read again.
TEST_F(ProgramInditas, AServerRestartUnderTheRunningProgramIsRecoveredOrTheProgramEnds)
{
    const QString adatforras = GetAktualisGepNev().toUpper() + QStringLiteral("\\TESZT");
    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), adatforras);
    // The connection watch is shared by the whole process. It is reset here and at the end of the
    // test, so a loss reported in one test is not carried over into another.
    KapcsolatFigyelo().Alaphelyzet();
    ModalKezelo kezelo;
    TSplashForm splash;
    TMainForm f;
    int leallitasok = 0;
    // Replaces the way the program ends after a failed recovery. The calls are counted and the
    // test process goes on running.
    f.Leallito = [&] { ++leallitasok; };
    ASSERT_TRUE(::InditasFuttatasa(f, &splash, {}));
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.KeziZododoMenu->isVisible());
    // Another workstation changes a company setting; this program reads it with the basics.
    ASSERT_TRUE(
        SetBeallitas(DataModule1().MainConnection(), QStringLiteral("Kézi számlák rögzítése"), QStringLiteral("1")));

    HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), port, QStringLiteral("sa"),
                                                                 {});
    // The stop ends the program's open sessions. The server started on the next line listens on
    // the same port, but the old connection stays dead, and that is the state the recovery has to
    // deal with.
    ASSERT_TRUE(HelyiSzerverLeallitasa(b));
    ASSERT_EQ(SQLSzolgaltatasInditas(b, {}), 1);

    teszt::UzenetFigyelo figyelo;
    // The program's next statement meets the loss; the recovery follows on the event loop.
    QSqlQuery q = PontosLekerdezes(DataModule1().MainConnection());
    // The statement itself still fails, since recovery does not repeat it. The loss is only noted
    // at this point; the handling waits for the event loop, so no message can be expected before
    // processEvents().
    EXPECT_FALSE(LekerdezesProbalas(q, QStringLiteral("select 1")));
    QApplication::processEvents();
    // The size is asserted before the elements are read by index. The first message reports the
    // loss and the second the successful recovery.
    ASSERT_EQ(figyelo.uzenetek.size(), 3u);
    // On the server machine itself the server-side causes are not listed.
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, KapcsolatMegszakadtSzoveg(adatforras, Main().AktualisGepNev));
    EXPECT_FALSE(figyelo.uzenetek[0].szoveg.contains(QStringLiteral("- a kiszolgáló gép nem elérhető")));
    EXPECT_EQ(figyelo.uzenetek[1].szoveg,
              QStringLiteral("A hálózati kapcsolat helyreállítása sikeresen befejeződött!"));
    // The setting was changed in the database while the item was still hidden. It can be visible
    // now only because the recovery read the company basics anew and applied them to the window.
    EXPECT_TRUE(f.KeziZododoMenu->isVisible());
    EXPECT_EQ(GetBeallitasKapcsolattal(DataModule1().MainConnection(), QStringLiteral("Build"), QString()),
              QString::number(ZODODO_BUILD_NUMBER));
    EXPECT_EQ(leallitasok, 0);

    // The server stays away: the program ends in order.
    ASSERT_TRUE(HelyiSzerverLeallitasa(b));
    // The messages of the successful recovery are dropped, so the indexes below count from the
    // second loss.
    figyelo.uzenetek.clear();
    EXPECT_FALSE(LekerdezesProbalas(q, QStringLiteral("select 1")));
    QApplication::processEvents();
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[1].szoveg,
              QStringLiteral("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"));
    // The ending is asked for exactly once, after the message about the failed recovery.
    EXPECT_EQ(leallitasok, 1);
    f.close();
    KapcsolatFigyelo().Alaphelyzet();
}

// Builds up the state in steps: a first start makes the administrator and the first company, then
// a second company and a user with a password are added directly. After that the login, the
// company choice, the company switch and the refused entry are tested on this one server.
TEST_F(ProgramInditas, SecondUserTypesPasswordBarredCompanyIsRefusedAndCompaniesSwitch)
{
    const QString adatforras = GetAktualisGepNev().toUpper() + QStringLiteral("\\TESZT");
    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), adatforras);
    teszt::UzenetFigyelo figyelo;
    ModalKezelo kezelo;
    int elsoCeg = 0;
    {
        TSplashForm splash;
        TMainForm f;
        ASSERT_TRUE(::InditasFuttatasa(f, &splash, {}));
        // Kept so that the company switch further down can be compared with the id the first start
        // entered.
        elsoCeg = Main().AktualisCegId;
    }
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    // A second company and a second user with a password.
    {
        // A company consists of two parts, its row in the system database and a database of its
        // own. The row comes first because it supplies the name under which the database is then
        // created.
        const CegRekord masik = UjCegRogzitese(rendszer, QStringLiteral("Másik Bt."));
        ASSERT_GT(masik.Id, 0);
        ASSERT_TRUE(CegAdatbazisLetrehozasa(CegLetrehozConnectionNev, masik.Adatbazis, true, {}));
    }
    const int kata = teszt::FelhasznaloRogzitese(rendszer, QStringLiteral("kata"),
                                                 JelszoTaroltFormaja(QStringLiteral("titok"), 1000),
                                                 QStringLiteral("Kiss Kata"));
    ASSERT_GT(kata, 0);

    // Puts the process back to the moment before a start: connections closed, global state
    // emptied, and the lists of windows and messages cleared. The server and its databases remain,
    // so the next start-up meets everything recorded so far.
    auto ujraindit = [&] {
        DataModule1().RendszerConnection().close();
        DataModule1().MainConnection().close();
        Main() = MainAllapot();
        kezelo.latott.clear();
        figyelo.uzenetek.clear();
    };

    // Two users now: the login window comes, and the typed password decides.
    ujraindit();
    kezelo.login = QStringLiteral("kata");
    kezelo.jelszo = QStringLiteral("titok");
    kezelo.ceg = QStringLiteral("Másik Bt.");
    {
        TSplashForm splash;
        TMainForm f;
        ASSERT_TRUE(::InditasFuttatasa(f, &splash, {}));
        // The order matters as well: the user is known first, and only then are the companies
        // offered, because which of them may be entered depends on the user.
        EXPECT_EQ(kezelo.latott, (QStringList{QStringLiteral("login"), QStringLiteral("ceg")}));
        EXPECT_EQ(Main().AktualisFelhasznaloId, kata);
        EXPECT_EQ(DataModule1().MainConnection().databaseName(), QStringLiteral("zm_gralvinto_MsikBt"));
        // Not the administrator: no maintenance link, the caption names the user.
        EXPECT_TRUE(f.LabelCegKarb->isHidden());
        EXPECT_TRUE(f.FeliratCegnev->toolTip().contains(QStringLiteral("Kiss Kata")));

        // Company switch through the header link: the other company is entered.
        kezelo.ceg = QStringLiteral("Próba Kft.");
        // The click returns only after the company choice has been answered and the entry is
        // finished. The name to pick therefore had to be changed before it, and the results can be
        // checked straight after it.
        f.CegValasztasClick();
        EXPECT_EQ(Main().AktualisCegId, elsoCeg);
        EXPECT_EQ(DataModule1().MainConnection().databaseName(), QStringLiteral("zm_gralvinto_PrbaKft"));
    }

    // Both companies barred for her: she may not enter the program.
    teszt::CegBelepesTiltasaMindenhol(rendszer, kata);
    // Comes after the bar has been written. The local handle shares its connection with the data
    // module, so once the connections are closed here nothing more could be written through it.
    ujraindit();
    {
        TSplashForm splash;
        TMainForm f;
        EXPECT_FALSE(::InditasFuttatasa(f, &splash, {}));
        ASSERT_FALSE(figyelo.uzenetek.empty());
        // The last message is examined, because the refusal is what ends the start; other messages
        // may have come before it.
        EXPECT_EQ(figyelo.uzenetek.back().szoveg, QStringLiteral("Nincs jogosultsága belépni a programba!"));
    }
}

// Covers a server that is not on this machine's own instance: the program may not create one in
// its place and has to give up with a message that names the data source as it was typed.
TEST_F(ProgramInditas, UnreachableServerEndsTheStartWithTheServerMessage)
{
    // Nothing listens on the port, and the data source names another machine.
    teszt::UzenetFigyelo figyelo;
    TSplashForm splash;
    TMainForm f;
    // The data source and the password come from the command line, with -S and -P directly
    // followed by their values. No data source was put into the settings for this test.
    EXPECT_FALSE(::InditasFuttatasa(f, &splash, {QStringLiteral("-S127.0.0.1\\X"), QStringLiteral("-Psemmi")}));
    ASSERT_FALSE(figyelo.uzenetek.empty());
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(
        QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (127.0.0.1\\X)!")))
        << figyelo.uzenetek[0].szoveg.toStdString();
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    // The password typed on the command line is not written anywhere.
    EXPECT_FALSE(SQLJelszoBetoltese(QStringLiteral("127.0.0.1"), port, QStringLiteral("sa")).has_value());
}

// Makes sure that a server which merely answers on the configured port is not taken for the
// program's own. The decision has to fall before the login, so the administrator password is never
// offered to it.
TEST_F(ProgramInditas, AnotherServerOnTheLocalPortEndsTheStartWithoutLoggingInThere)
{
    // The test run's own cluster answers on the port of this machine's instance, but the data
    // folder of the installation holds no cluster.
    const int idegenPort = qEnvironmentVariableIntValue("ZODODO_TEST_PGPORT");
    // The conversion gives 0 when the variable is missing or is not a number. The test stops here
    // in that case instead of going on with a port that means nothing.
    ASSERT_GT(idegenPort, 0);
    // Overwrites the free port that SetUp() stored. The data folder setting is left as it was, so
    // the port and the folder no longer belong to the same server.
    SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(idegenPort));
    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"),
                GetAktualisGepNev().toUpper() + QStringLiteral("\\TESZT"));
    teszt::UzenetFigyelo figyelo;
    TSplashForm splash;
    TMainForm f;
    EXPECT_FALSE(::InditasFuttatasa(f, &splash, {}));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("Nem sikerült a helyi adatbázis-szerver indítása!\r\r"
                             "A(z) %1 porton egy másik adatbázis-szerver fut, nem a program saját adatbázis-szervere "
                             "(adatmappa: %2), ezért a program nem kapcsolódik hozzá.\r\rÁllítsa le a porton futó "
                             "másik szervert, vagy adjon meg a programnak egy szabad portot a „PG port” telepítési "
                             "beállításban!")
                  .arg(idegenPort)
                  .arg(szulo.path() + QStringLiteral("/pg")));
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    // The splash log ends before the connection step, and the system connection was not opened.
    // Together they show that no login was tried on the other server.
    EXPECT_FALSE(splash.UzenetNaplo().contains(QStringLiteral("Kapcsolódás a kiszolgálóhoz")));
    EXPECT_FALSE(DataModule1().RendszerConnection().isOpen());
}

} // namespace

namespace {

// The label does not belong to the main window, yet its hint gets the program's duration. The
// window must exist all the same, since its presence is what brings the program-wide handling of
// hint events.
TEST(MainFormHint, HintsHideAfterTheProgramsTimeOut)
{
    TMainForm f;
    QLabel cimke(QStringLiteral("x"));
    cimke.setToolTip(QStringLiteral("súgó"));
    QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // sendEvent() delivers the event at once and does not take ownership of it, so one event on
    // the stack can be sent to both labels.
    QCoreApplication::sendEvent(&cimke, &e);
    EXPECT_EQ(cimke.toolTipDuration(), TMainForm::kHintIdoMs);

    QLabel sajat(QStringLiteral("y"));
    // A duration set by the widget itself counts as its own wish and must be kept: 30000 ms stays
    // 30000 and is not shortened to the program's 2500.
    sajat.setToolTipDuration(30000);
    QCoreApplication::sendEvent(&sajat, &e);
    EXPECT_EQ(sajat.toolTipDuration(), 30000);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The main window's layout, buttons, menus and panels

namespace {

// Turns the UTF-8 literals of the test tables into QString, so that accented captions compare
// correctly.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// A main window without the start-up, on a login state of its own.
class FoAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole state is copied, since the window tests change the user, the company and the
        // paths in it. TearDown() puts the copy back.
        m_regiAllapot = Main();
        Main() = MainAllapot();
        // The start-up normally fills in the program folder. These tests do not run it, so the
        // folder holding the help pages and pictures has to be given directly.
        Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
        // The first showing's display checks would speak about the test screen.
        for (const char* ertek : {"Felbontás ellenőrzés", "DPI ellenőrzés", "Dátumformátum vizsgálat induláskor"})
            SetRegFuggo(true, U("Beállítások"), U(ertek), QStringLiteral("0"));
        // The window is made last: the emptied state, the program folder and the switched-off
        // display checks have to be in place before it is built and shown.
        f = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        // The window goes before the state is put back, so that its destruction still runs on the
        // state the test worked with.
        f.reset();
        Main() = m_regiAllapot;
    }

    // Shows the window at a size and lets the layout and the 1 ms timer run.
    void Megjelenites(int szel = 1280, int mag = 800)
    {
        // The first showing restores the stored size; the test's size comes after it.
        f->show();
        f->resize(szel, mag);
        // A single processEvents() could run before the 1 ms timer is due. Five rounds with a
        // pause of 2 ms each let at least 10 ms pass, so the delayed layout step after a resize
        // has happened when the method returns.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        QCoreApplication::processEvents();
    }

    // Finds a shortcut among the window's children by its key, null when there is none. The tests
    // emit its signal themselves, so they do not depend on the window having the keyboard focus.
    QShortcut* Gyorsbillentyu(const QKeySequence& k) const
    {
        for (QShortcut* s : f->findChildren<QShortcut*>()) {
            if (s->key() == k)
                return s;
        }
        return nullptr;
    }

    // Held by pointer, because the window may only be made after SetUp() has prepared the global
    // state, and because TearDown() has to destroy it before that state is restored.
    std::unique_ptr<TMainForm> f;
    teszt::UzenetFigyelo figyelo;

private:
    MainAllapot m_regiAllapot;
};

// Compares the band with a table of names, captions and keys. The side on which a button stands is
// judged by its centre against the middle of the gap between the sixth and the seventh button.
TEST_F(FoAblak, ButtonBandHoldsEveryButtonWithItsCaptionAndKey)
{
    struct Eset {
        const char* nev;
        const char* felirat;
        const char* billentyu;
        bool jobbra;
    };
    const Eset esetek[] = {
        {"UjBizonylatBtn", "Új bizo&nylat", "[ Alt+N ]", false},
        {"PartnerekBtn", "&Partnerek", "[ Alt+P ]", false},
        {"TermekekBtn", "&Termékek", "[ Alt+T ]", false},
        {"BizonylatokBtn", "Biz&onylatok", "[ Alt+O ]", false},
        {"KimutatBtn", "&Kimutatások", "[ Alt+K ]", false},
        {"HazipenztarBtn", "&Házipénztár", "[ Alt+H ]", false},
        {"TorzsBtn", "Tör&zsadatok", "[ Alt+Z ]", true},
        {"BeallBtn", "&Beállítások", "[ Alt+B ]", true},
        {"KilepBtn", "Kilépés", "[ Esc ]", true},
    };
    Megjelenites();
    EXPECT_EQ(f->GombPanel->height(), 100);
    // Six buttons at the left, three at the right edge, the room between them.
    const int kozep = (f->HazipenztarBtn->geometry().right() + f->TorzsBtn->geometry().left()) / 2;
    // At a width of 1280 the gap is far wider than the space between neighbouring buttons, which
    // shows that the last three are pushed to the right edge.
    EXPECT_GT(f->TorzsBtn->geometry().left() - f->HazipenztarBtn->geometry().right(), 300);
    EXPECT_GT(f->KilepBtn->geometry().right(), f->GombPanel->width() - 20);
    for (const Eset& e : esetek) {
        auto* g = f->findChild<TAlakosGomb*>(U(e.nev));
        ASSERT_NE(g, nullptr) << e.nev;
        EXPECT_EQ(g->text(), U(e.felirat)) << e.nev;
        EXPECT_EQ(g->BillentyuFelirat(), U(e.billentyu)) << e.nev;
        EXPECT_EQ(g->height(), 70) << e.nev;
        EXPECT_GE(g->width(), 75) << e.nev;
        EXPECT_FALSE(g->icon().isNull()) << e.nev;
        // Both sides of the comparison are truth values, so a left button found on the right fails
        // just as a right button found on the left.
        EXPECT_EQ(g->geometry().center().x() > kozep, e.jobbra) << e.nev;
        // The Alt key of the caption presses the button.
        if (QString(U(e.billentyu)).contains(QStringLiteral("Alt"))) {
            // The key is derived from the letter after "&" in the caption: "Új bizo&nylat" gives
            // Alt+N. The exit button has no such letter and is reached by Esc, so it is left out
            // here.
            EXPECT_EQ(g->shortcut(), QKeySequence::mnemonic(g->text())) << e.nev;
        }
    }
}

// The items of a menu as text: separators "-", submenus "caption >" with their items indented.
QStringList MenuSzerkezet(const QMenu* menu, const QString& behuzas = {})
{
    QStringList l;
    // Each submenu level adds two spaces to the indent, so one flat list can express the nesting:
    // "Tételsoros listak >" is followed by "  Számlák tételei", and a separator inside that
    // submenu reads "  -".
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            l << behuzas + u'-';
        else if (a->menu()) {
            l << behuzas + a->text() + QStringLiteral(" >");
            l << MenuSzerkezet(a->menu(), behuzas + QStringLiteral("  "));
        } else
            l << behuzas + a->text();
    }
    return l;
}

TEST_F(FoAblak, DropDownMenusHoldEveryItemInOrder)
{
    // The menus are named by pointers to members of the window, so the table can be written
    // without an object and is applied to the fixture's window in the loop.
    struct Eset {
        QMenu* TMainForm::*menu;
        std::vector<const char*> elemek;
    };
    const Eset esetek[] = {
        {&TMainForm::UjBizonylatMenu,
         {"Új számla kiállítása", "Új kézi (számlatömbös) számla rögzítése", "-", "Új árajánlat kiállítása",
          "Új díjbekérő kiállítása", "Új szállítólevél kiállítása", "Új teljesítési igazolás rögzítése", "-",
          "Új bejövő számla rögzítése"}},
        {&TMainForm::BizonylatokMenu,
         {"Számlák", "-", "Árajánlatok", "Díjbekérők", "Szállítólevelek", "Teljesítési igazolások", "-",
          "Bejövő számlák"}},
        {&TMainForm::KimutMenu,
         {"További listák, kimutatások:",
          "Grafikonos kimutatások >",
          "  Számlák alapján",
          "  Bejövő számlák alapján",
          "Tételforgalom kimutatás >",
          "  Számlák alapján",
          "  Bejövő számlák alapján",
          "Partnerforgalom kimutatás >",
          "  Számlák alapján",
          "  Bejövő számlák alapján",
          "-",
          "Tételsoros listák >",
          "  Számlák tételei",
          "  -",
          "  Árajánlatok tételei",
          "  Díjbekérők tételei",
          "  Szállítólevelek tételei",
          "  Teljesítési igazolások tételei",
          "  -",
          "  Bejövő számlák tételei",
          "Egyszerűsített ÁFA-analitika",
          "-",
          "Adóhatósági ellenőrzési adatszolgáltatás",
          "Általános feladás bármilyen könyvelő program felé"}},
    };
    for (const Eset& e : esetek) {
        QStringList vart;
        for (const char* s : e.elemek)
            vart << U(s);
        // A menu that was not built has to stop the test here, because the next line goes through
        // its items.
        ASSERT_NE((*f).*e.menu, nullptr);
        EXPECT_EQ(MenuSzerkezet((*f).*e.menu), vart) << ((*f).*e.menu)->objectName().toStdString();
    }
    // The reports menu's title is bold and does nothing.
    auto* cim = qobject_cast<QWidgetAction*>(f->KimutMenu->actions().at(0));
    // The title is a widget placed in the menu, not an ordinary item, so its font has to be asked
    // from that widget. The assertion protects the access in the next line.
    ASSERT_NE(cim, nullptr);
    EXPECT_TRUE(cim->defaultWidget()->font().bold());

    // The hand-written invoice item waits for the company setting; the background menu.
    EXPECT_FALSE(f->KeziZododoMenu->isVisible());
    EXPECT_EQ(MenuSzerkezet(f->HatterkepMenu),
              QStringList({U("Háttérkép megváltoztatása"), QStringLiteral("-"), U("Információs pult elrejtése"),
                           U("Információs pult megjelenítése")}));
}

// Ties the table and the widgets together: an entry must have a widget or action of the same
// object name, and it must be enabled exactly when it has a handler. An entry given a handler is
// thus expected to be enabled, and one without a handler to be greyed.
TEST_F(FoAblak, EveryItemOfTheTableExistsAndWindowsNotYetBuiltAreDisabled)
{
    // A hidden action reports itself disabled: shown as for a company recording hand-written invoices.
    f->KeziZododoMenu->setVisible(true);
    int kesz = 0;
    for (const TMainForm::Funkcio& fn : TMainForm::Funkciok()) {
        const QString nev = U(fn.nev);
        const QString felirat = QString::fromUtf16(fn.felirat);
        bool engedelyezett = false;
        QString szoveg;
        // The three kinds are tried one after the other, since the table does not say whether an
        // entry is an action, a button or a link. An entry found as none of them is reported, and
        // the loop goes on with the rest.
        if (auto* a = f->findChild<QAction*>(nev)) {
            engedelyezett = a->isEnabled();
            szoveg = a->text();
        } else if (auto* g = f->findChild<QAbstractButton*>(nev)) {
            engedelyezett = g->isEnabled();
            szoveg = g->text();
        } else if (auto* l = f->findChild<TLinkFelirat*>(nev)) {
            engedelyezett = l->isEnabled();
            szoveg = l->text();
            // A counter shows its number; its row caption is the item's caption.
            if (auto* c = f->findChild<QLabel*>(nev + QStringLiteral("Cimke")))
                szoveg = c->text();
        } else {
            ADD_FAILURE() << "no widget or action named " << fn.nev;
            continue;
        }
        EXPECT_EQ(engedelyezett, fn.kezelo != nullptr) << fn.nev;
        // An entry with an empty caption gets its text elsewhere, so there is nothing in the table
        // to compare it with.
        if (!felirat.isEmpty()) {
            EXPECT_EQ(szoveg, felirat) << fn.nev;
        }
        if (fn.kezelo)
            ++kesz;
    }
    // Guards the comparison above: with no handler in the table and every item disabled, the loop
    // would pass without having shown anything.
    EXPECT_GT(kesz, 0);
    // A submenu none of whose items can run is disabled too.
    for (QAction* a : f->KimutMenu->actions()) {
        if (a->menu()) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
    }
    // Nothing in the table is reached twice.
    QStringList nevek;
    // Handlers are looked up by name, so a name used twice would make one of the two entries
    // unreachable. removeDuplicates() returns the number of removed elements, and 0 means that the
    // names are unique.
    for (const TMainForm::Funkcio& fn : TMainForm::Funkciok())
        nevek << U(fn.nev);
    EXPECT_EQ(nevek.removeDuplicates(), 0);
}

// Spells out the captions and right codes a second time, independently of the program's table, so
// an accidental change of a code is noticed. For working items with rights it also starts them
// with every right refused and looks at which code was asked first.
TEST_F(FoAblak, ItemsCarryTheCaptionsAndRightCodesOfTheMainWindow)
{
    // Captions and right codes as the main window's description and the rights window name them.
    struct Eset {
        const char* nev;
        const char* felirat;
        const char* jogok;
    };
    const Eset esetek[] = {
        {"UjBizonylatBtn", "Új bizo&nylat", ""},
        {"PartnerekBtn", "&Partnerek", "PARTNERNYILV_BELEP"},
        {"TermekekBtn", "&Termékek", ""},
        {"BizonylatokBtn", "Biz&onylatok", ""},
        {"KimutatBtn", "&Kimutatások", ""},
        {"HazipenztarBtn", "&Házipénztár", "HAZIPENZTAR_BELEP"},
        {"TorzsBtn", "Tör&zsadatok", ""},
        {"BeallBtn", "&Beállítások", ""},
        {"KilepBtn", "Kilépés", ""},
        {"UjZododoMenu", "Új számla kiállítása", "ZODODO_UJ|ZODODO_FELRETESZ"},
        {"KeziZododoMenu", "Új kézi (számlatömbös) számla rögzítése", "KEZIZODODO_KEZELESE"},
        {"UjAjanlatMenu", "Új árajánlat kiállítása", "ARAJANLAT_UJ"},
        {"UjDijbekeroMenu", "Új díjbekérő kiállítása", "DIJBEKERO_UJ"},
        {"UjSzallitolevelMenu", "Új szállítólevél kiállítása", "SZALLITOLEVEL_UJ"},
        {"UjTigMenu", "Új teljesítési igazolás rögzítése", "TIG_UJ"},
        {"UjBejovoZododoMenu", "Új bejövő számla rögzítése", "BEJOVOZODODO_UJ"},
        {"ZododokMenu", "Számlák", "ZODODONYILV_BELEP"},
        {"AjanlatokMenu", "Árajánlatok", "ARAJANLATNYILV_BELEP"},
        {"DijbekerokMenu", "Díjbekérők", "DIJBEKERONYILV_BELEP"},
        {"SzallitolevelekMenu", "Szállítólevelek", "SZALLITOLEVEL_BELEP"},
        {"TigekMenu", "Teljesítési igazolások", "TIG_BELEP"},
        {"BejovoZododokMenu", "Bejövő számlák", "BEJOVOZODODO_BELEP"},
        {"GrafikonZododoMenu", "Számlák alapján", "ZODODONYILV_BELEP,GRAFIKON_BELEP"},
        {"GrafikonBejovoMenu", "Bejövő számlák alapján", "BEJOVOZODODO_BELEP,GRAFIKON_BELEP"},
        {"TermekToplistaZododoMenu", "Számlák alapján", "ZODODONYILV_BELEP,TERMEKTOPLISTA_BELEP"},
        {"TermekToplistaBejovoMenu", "Bejövő számlák alapján", "BEJOVOZODODO_BELEP,TERMEKTOPLISTA_BELEP"},
        {"PartnerToplistaZododoMenu", "Számlák alapján", "ZODODONYILV_BELEP,PARTNERTOPLISTA_BELEP"},
        {"PartnerToplistaBejovoMenu", "Bejövő számlák alapján", "BEJOVOZODODO_BELEP,PARTNERTOPLISTA_BELEP"},
        {"ZododoTetelekMenu", "Számlák tételei", "ZODODONYILV_BELEP"},
        {"AjanlatTetelekMenu", "Árajánlatok tételei", "ARAJANLATNYILV_BELEP"},
        {"DijbekeroTetelekMenu", "Díjbekérők tételei", "DIJBEKERONYILV_BELEP"},
        {"SzallitolevelTetelekMenu", "Szállítólevelek tételei", "SZALLITOLEVEL_BELEP"},
        {"TigTetelekMenu", "Teljesítési igazolások tételei", "TIG_BELEP"},
        {"BejovoTetelekMenu", "Bejövő számlák tételei", "BEJOVOZODODO_BELEP"},
        {"AfaanalMenu", "Egyszerűsített ÁFA-analitika", "AFAANAL_BELEP"},
        {"NavEllenorzesMenu", "Adóhatósági ellenőrzési adatszolgáltatás", "PTGSZLA_BELEP"},
        {"FeladasKonyvelesnekMenu", "Általános feladás bármilyen könyvelő program felé", "FELADASKONYVELESNEK_BELEP"},
        {"LabelNevjegy", "Névjegy", ""},
        {"LabelCegValasztas", "Cég kiválasztása", ""},
        {"LabelCegKarb", "Cégek karbantartása", ""},
        {"LabelUserKarb", "Felhasználói fiókok", ""},
        {"LabelJelszoMod", "Jelszó megváltoztatása", ""},
        {"SugoGomb", "Segítség [F1]", ""},
        {"UjVerzioKeresesMenu", "Új verzió keresése az Interneten", ""},
        {"FrissitesBekapcsolasMenu", "Frissítések automatikus keresésének bekapcsolása", ""},
        {"FrissitesKikapcsolasMenu", "Frissítések automatikus keresésének kikapcsolása", ""},
        {"RendszeruzenetEngedelyezesMenu", "Távoli rendszerüzenetek engedélyezése", ""},
        {"RendszeruzenetLetiltasMenu", "Távoli rendszerüzenetek letiltása", ""},
        {"HatterkepValtoztatasMenu", "Háttérkép megváltoztatása", ""},
        {"InfoPultElrejtesMenu", "Információs pult elrejtése", ""},
        {"InfoPultMegjelenitesMenu", "Információs pult megjelenítése", "INFOPULT_MEGTEKINTES"},
        {"FrissitesLink", "Frissítés", ""},
        {"LejartKintlevosegLink", "Lejárt kintlévőségek:", "ZODODONYILV_BELEP"},
        {"LejartDijbekeroLink", "Lejárt díjbekérők:", "DIJBEKERONYILV_BELEP"},
        {"LejartAjanlatLink", "Lejárt árajánlatok:", "ARAJANLATNYILV_BELEP"},
        {"EsedekesBejovoLink", "Esedékes bejövő számlák:", "BEJOVOZODODO_BELEP"},
        {"HazipenztarFigyLink", "Házipénztár figyelmeztetés:", ""},
        {"NavFigyLink", "NAV figyelmeztetés:", "ZODODONYILV_BELEP"},
        {"UzemszunetLink", "Bővebb információk megtekintése", ""},
    };
    // What the user sees: the action's, button's or link's text, or a counter row's caption.
    auto latott = [this](const QString& nev) -> QString {
        // A counter row has two texts, its caption and a number such as "0 db". The label with the
        // ending "Cimke" is therefore looked for before the link of the plain name, otherwise the
        // number would be compared with the caption.
        if (auto* a = f->findChild<QAction*>(nev))
            return a->text();
        if (auto* g = f->findChild<QAbstractButton*>(nev))
            return g->text();
        if (auto* c = f->findChild<QLabel*>(nev + QStringLiteral("Cimke")))
            return c->text();
        if (auto* l = f->findChild<TLinkFelirat*>(nev))
            return l->text();
        return QStringLiteral("<nincs>");
    };
    Main().AktualisCegId = 7;
    Main().AktualisFelhasznaloId = 3;
    for (const Eset& e : esetek) {
        const QString nev = U(e.nev);
        EXPECT_EQ(latott(nev), U(e.felirat)) << e.nev;
        const TMainForm::Funkcio* fn = TMainForm::FunkcioNevbol(nev);
        ASSERT_NE(fn, nullptr) << e.nev;
        EXPECT_EQ(QString::fromLatin1(fn->jogok), U(e.jogok)) << e.nev;
        // Items without a handler cannot be started, and an empty rights text asks nothing, so
        // neither can show a first question.
        if (!fn->kezelo || !*fn->jogok)
            continue;
        // A working item asks the first right before it runs; refused, it runs nothing.
        QStringList kerdezett;
        // The function refuses every code, so no handler runs and no window opens while the loop
        // starts the items one by one.
        f->JogosultsagEllenorzo = [&](const QString& kod, int, int, bool) {
            kerdezett << kod;
            return false;
        };
        f->FunkcioInditasa(nev);
        // Takes the part before the first "," and from that the part before the first "|".
        // "ZODODONYILV_BELEP,GRAFIKON_BELEP" gives ZODODONYILV_BELEP, and
        // "ZODODO_UJ|ZODODO_FELRETESZ" gives ZODODO_UJ.
        const QString elso = U(e.jogok).section(u',', 0, 0).section(u'|', 0, 0);
        // value(0) gives an empty string when nothing was asked, so an item that skips its rights
        // check fails here as an ordinary mismatch.
        EXPECT_EQ(kerdezett.value(0), elso) << e.nev;
    }
    // Keeps the two tables in step: an entry added to the program's table needs a row in this test
    // as well.
    EXPECT_EQ(std::size(esetek), TMainForm::Funkciok().size() - 2); // the version link and the panel's close button
}

// Feeds a hand-made entry result to the window, first a successful one and then a failed one, and
// checks which parts each of them may change.
TEST_F(FoAblak, CompanyEntryIsShownInOnePlace)
{
    TNavUnit nav(false);
    // The program-wide pointer now leads to a local object, so it has to be cleared again before
    // the test ends. Only expectations that let the test go on stand in between, which means the
    // clearing line is reached.
    SetNavUnit(&nav);
    CegbelepesEredmeny e;
    e.Sikeres = true;
    e.Felirat = QStringLiteral("Alfa Kft. (Kiss Éva)");
    e.BeallitasFigyelmeztetes = true;
    e.Alap.Sikeres = true;
    e.Alap.KeziZododoMenu = true;
    e.Alap.Hazipenztar = false;
    e.NavFiokVan = true;
    EXPECT_TRUE(f->CegbelepesAlkalmazasa(e));
    EXPECT_EQ(f->FeliratCegnev->toolTip(), QStringLiteral("Alfa Kft. (Kiss Éva)"));
    // The warning is marked for the settings button to hide it.
    EXPECT_FALSE(f->FigyelemShape->isHidden());
    EXPECT_EQ(f->FigyelemShapeTag, 1);
    // A menu action has a visibility flag of its own and may be asked directly. The widgets around
    // it are checked with isHidden(), because isVisible() would be false for them as long as the
    // window itself is not shown.
    EXPECT_TRUE(f->KeziZododoMenu->isVisible());
    EXPECT_TRUE(f->HazipenztarBtn->isHidden());
    EXPECT_TRUE(f->InfoPanel->isHidden());
    EXPECT_EQ(nav.NavStatusTimerTag, 1);

    // A company with its address: no warning, no mark; a failed entry shows no more than its caption.
    e.BeallitasFigyelmeztetes = false;
    // The result now says that the petty cash is kept and that there is no NAV account, but also
    // that the entry failed. The button stays hidden and the NAV mark stays 1 below, which shows
    // that these values are not applied after a failure.
    e.Sikeres = false;
    e.Alap.Hazipenztar = true;
    e.NavFiokVan = false;
    EXPECT_FALSE(f->CegbelepesAlkalmazasa(e));
    EXPECT_TRUE(f->FigyelemShape->isHidden());
    EXPECT_EQ(f->FigyelemShapeTag, 0);
    EXPECT_TRUE(f->HazipenztarBtn->isHidden());
    EXPECT_EQ(nav.NavStatusTimerTag, 1);
    SetNavUnit(nullptr);
}

// Records each question with its silent flag. With "," every code must pass and the first refusal
// ends the questions. With "|" the codes before the last are asked silently, so the user sees a
// refusal only when no alternative is left.
TEST_F(FoAblak, RightsAreCheckedInOrderAndAlternativesAsked)
{
    struct Eset {
        const char* jogok;
        std::vector<const char*> tiltott;
        bool vart;
        const char* kerdesek; // code:silent, in order
    };
    const Eset esetek[] = {
        {"", {}, true, ""},
        {"ZODODONYILV_BELEP,GRAFIKON_BELEP", {}, true, "ZODODONYILV_BELEP:0 GRAFIKON_BELEP:0"},
        // Without the register's right the charts stay closed, whatever the chart right says.
        {"ZODODONYILV_BELEP,GRAFIKON_BELEP", {"ZODODONYILV_BELEP"}, false, "ZODODONYILV_BELEP:0"},
        {"ZODODONYILV_BELEP,GRAFIKON_BELEP", {"GRAFIKON_BELEP"}, false, "ZODODONYILV_BELEP:0 GRAFIKON_BELEP:0"},
        // A new invoice may be issued or parked: the first is asked silently.
        {"ZODODO_UJ|ZODODO_FELRETESZ", {}, true, "ZODODO_UJ:1"},
        {"ZODODO_UJ|ZODODO_FELRETESZ", {"ZODODO_UJ"}, true, "ZODODO_UJ:1 ZODODO_FELRETESZ:0"},
        {"ZODODO_UJ|ZODODO_FELRETESZ", {"ZODODO_UJ", "ZODODO_FELRETESZ"}, false, "ZODODO_UJ:1 ZODODO_FELRETESZ:0"},
    };
    Main().AktualisCegId = 7;
    Main().AktualisFelhasznaloId = 3;
    for (const Eset& e : esetek) {
        QStringList kerdesek;
        // The function refuses the codes listed in the row and allows the others. It also checks
        // that the current company and user are passed on unchanged.
        f->JogosultsagEllenorzo = [&](const QString& kod, int ceg, int felhasznalo, bool csendes) {
            EXPECT_EQ(ceg, 7);
            EXPECT_EQ(felhasznalo, 3);
            kerdesek << kod + (csendes ? QStringLiteral(":1") : QStringLiteral(":0"));
            for (const char* t : e.tiltott) {
                if (kod == U(t))
                    return false;
            }
            return true;
        };
        EXPECT_EQ(f->JogokEllenorzese(U(e.jogok)), e.vart) << e.jogok;
        EXPECT_EQ(kerdesek.join(u' '), U(e.kerdesek)) << e.jogok;
    }
}

// Uses a menu item with a working handler to show that a refusal stops it before anything changes,
// and that the same item works once the right is given.
TEST_F(FoAblak, ARefusedRightOpensNothing)
{
    // The function captures this variable by reference, so changing it later turns refusal into
    // permission without installing another function.
    bool szabad = false;
    f->JogosultsagEllenorzo = [&](const QString& kod, int, int, bool) {
        EXPECT_EQ(kod, QStringLiteral("INFOPULT_MEGTEKINTES"));
        return szabad;
    };
    ASSERT_TRUE(f->InfoPanel->isHidden());
    f->InfoPultMegjelenitesMenu->trigger();
    EXPECT_TRUE(f->InfoPanel->isHidden());

    // Allowed: the panel shows and is recomputed; without a company connection that fails
    // and is reported.
    szabad = true;
    f->InfoPultMegjelenitesMenu->trigger();
    EXPECT_FALSE(f->InfoPanel->isHidden());
    // The panel is shown before its counters are computed. The failure without a company
    // connection leaves it visible and gives exactly one error message.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);

    // The background menu offers the item that fits the panel's state.
    emit f->HatterkepMenu->aboutToShow();
    EXPECT_TRUE(f->InfoPultElrejtesMenu->isVisible());
    EXPECT_FALSE(f->InfoPultMegjelenitesMenu->isVisible());
    // The close button hides the panel as the menu item would, and the menu follows because it
    // reads the panel's state each time before it opens.
    f->InfoPanelBezaras->click();
    EXPECT_TRUE(f->InfoPanel->isHidden());
    emit f->HatterkepMenu->aboutToShow();
    EXPECT_FALSE(f->InfoPultElrejtesMenu->isVisible());
    EXPECT_TRUE(f->InfoPultMegjelenitesMenu->isVisible());
}

// The user's id decides about the administrator links. The second row bears a display name that
// sounds like the administrator and still gets only the password link; id 0 stands for nobody
// logged in and gets none.
TEST_F(FoAblak, AdministratorLinksShowOnlyForUserOne)
{
    struct Eset {
        int felhasznalo;
        const char* teljesNev;
        bool jelszoJog;
        bool cegKarb, userKarb, jelszoMod;
    };
    const Eset esetek[] = {
        {1, "Kovács Anna", true, true, true, false},
        // The display name does not make an administrator.
        {2, "Rendszergazda", true, false, false, true},
        {3, "Szabó Péter", false, false, false, false},
        {0, "", true, false, false, false}, // nobody logged in
    };
    for (const Eset& e : esetek) {
        Main().AktualisFelhasznaloId = e.felhasznalo;
        Main().FelhasznaloTeljesNev = U(e.teljesNev);
        Main().AktualisCegId = 5;
        QStringList kerdesek;
        // Each question is written down as code/company/user/silent, so one string shows all four
        // arguments.
        f->JogosultsagEllenorzo = [&](const QString& kod, int ceg, int felhasznalo, bool csendes) {
            kerdesek << QStringLiteral("%1/%2/%3/%4").arg(kod).arg(ceg).arg(felhasznalo).arg(csendes);
            return e.jelszoJog;
        };
        f->ModulFuggoEljaras();
        EXPECT_EQ(!f->LabelCegKarb->isHidden(), e.cegKarb) << e.felhasznalo;
        EXPECT_EQ(!f->LabelUserKarb->isHidden(), e.userKarb) << e.felhasznalo;
        EXPECT_EQ(!f->LabelJelszoMod->isHidden(), e.jelszoMod) << e.felhasznalo;
        EXPECT_TRUE(f->LabelCegValasztas->isHidden());
        // The password right belongs to no company.
        if (e.felhasznalo > 1) {
            // For user 2 the expected question is "JELSZO_MODOSITAS/0/2/1": company 0 although
            // company 5 is current, and silent, since only the visibility of a link is being
            // decided.
            EXPECT_EQ(kerdesek, QStringList(QStringLiteral("JELSZO_MODOSITAS/0/%1/1").arg(e.felhasznalo)));
        } else {
            EXPECT_TRUE(kerdesek.isEmpty()) << e.felhasznalo;
        }
    }
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// The three links run from the right as company choice, company maintenance and user accounts.
// They are made visible before the window is shown, so that its layout places them.
TEST_F(FoAblak, HeaderLinksStandRightOfOneAnotherUnderTheCaption)
{
    Main().AktualisFelhasznaloId = 1;
    f->ModulFuggoEljaras();
    f->LabelCegValasztas->show();
    f->FeliratCegnev->setToolTip(QStringLiteral("Minta Kft."));
    Megjelenites();
    const QRect karb = f->LabelCegKarb->geometry();
    const QRect user = f->LabelUserKarb->geometry();
    const QRect valaszt = f->LabelCegValasztas->geometry();
    const int rés = qRound(f->LabelCegKarb->fontMetrics().horizontalAdvance(f->LabelCegKarb->text()) / 10.0);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A link that starts
    // at 100 and is 50 wide has its right at 149, and a neighbour starting at 160 leaves 160 - 149
    // - 1 = 10 pixels between them.
    EXPECT_EQ(valaszt.left() - karb.right() - 1, rés);
    EXPECT_EQ(karb.left() - user.right() - 1, rés);
    EXPECT_GT(karb.top(), f->FeliratCegnev->geometry().top());
    // The help button stands at the top right.
    EXPECT_GT(f->SugoGomb->geometry().left(), valaszt.right());
    EXPECT_EQ(f->SugoGomb->text(), U("Segítség [F1]"));
    EXPECT_EQ(f->FejlecPanel->height(), 60);
    EXPECT_EQ(f->FejlecVonal->height(), 7);
}

// The hint always holds the full text, while the label shows as much of it as fits. Fitting and
// the training-company flag both start from the hint, so a caption that was cut once can grow
// again.
TEST_F(FoAblak, LongCompanyNameIsCutAndTrainingCompanyRecognised)
{
    const QString hosszu = QStringLiteral("Nagyon hosszú nevű ")
                           + QString(U("Kereskedelmi és Szolgáltató ")).repeated(6) + U("Kft. (Oktatási Verzió)");
    f->FeliratCegnev->setToolTip(hosszu);
    Megjelenites(1024, 700);
    f->FeliratCegnevKiirasFrissites();
    // The mark of the training company stands at the very end of the name, which is cut off in the
    // label. The flag can be true only because the hint is examined and not the visible text.
    EXPECT_TRUE(Main().OktatasiCeg);
    const QString szoveg = f->FeliratCegnev->text();
    EXPECT_TRUE(szoveg.endsWith(QStringLiteral("..."))) << szoveg.toStdString();
    // Without the three dots the rest must be an unchanged beginning of the full name.
    EXPECT_TRUE(hosszu.startsWith(szoveg.chopped(3)));
    EXPECT_EQ(f->FeliratCegnev->toolTip(), hosszu);
    // The cut caption keeps 20 pixels from the title.
    const int szovegBal = f->FeliratCegnev->geometry().right()
                          - f->FeliratCegnev->fontMetrics().horizontalAdvance(szoveg);
    const int cimVege = f->AblakFejFelirat->geometry().left()
                        + f->AblakFejFelirat->fontMetrics().horizontalAdvance(f->AblakFejFelirat->text());
    // The text is aligned to the right, so its left end is the label's right edge less the width
    // of the text. At least 20 pixels must remain between that point and the end of the title.
    EXPECT_GE(szovegBal, cimVege + 20);

    // A wider window shows more of it after the resize.
    f->resize(1600, 700);
    // The caption is not refreshed by hand here. The resize starts the delayed layout step, and
    // the rounds give its timer time to run.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_GT(f->FeliratCegnev->text().size(), szoveg.size());

    f->FeliratCegnev->setToolTip(QStringLiteral("Rövid Bt."));
    f->FeliratCegnevKiirasFrissites();
    EXPECT_EQ(f->FeliratCegnev->text(), U("Rövid Bt."));
    EXPECT_FALSE(Main().OktatasiCeg);
}

// Calls the ticks by hand and processes no events in between, so the real timer of 1000 ms cannot
// add a tick and upset the sequence of colours.
TEST_F(FoAblak, OutagePanelIsPlacedAndItsTitleBlinks)
{
    EXPECT_EQ(f->BlinkTimer->interval(), 1000);
    Megjelenites();
    f->UzemszunetPanel->show();
    f->UzenetPanelekIgazitasa();
    EXPECT_TRUE(f->BlinkTimer->isActive());
    EXPECT_EQ(f->UzemszunetPanel->mapTo(f->centralWidget(), QPoint(0, 0)), QPoint(7, 80));
    EXPECT_EQ(f->UzemszunetCimLabel->text(), U("FIGYELEM! Jelenleg NAV lassulás / üzemszünet tapasztalható!"));
    EXPECT_TRUE(f->UzemszunetSzoveg->text().startsWith(U("A program az elmúlt 1 órában")));
    EXPECT_TRUE(f->UzemszunetSzoveg->text().contains(U("(várhatóan 2-3 óra múlva)! \n\nÖnnek nincs")));

    const auto szin = [&] { return f->UzemszunetCimLabel->palette().color(QPalette::WindowText); };
    const QColor narancs = SzinbolQColor(Main().SzinFejlecVonal);
    // The title begins white, and each tick swaps white and the colour of the header line: white,
    // orange, white again.
    EXPECT_EQ(szin(), QColor(Qt::white));
    f->BlinkTimerTimer();
    EXPECT_EQ(szin(), narancs);
    f->BlinkTimerTimer();
    EXPECT_EQ(szin(), QColor(Qt::white));

    // Hidden by the NAV side: the next placement or tick stops the timer.
    f->UzemszunetPanel->hide();
    // Other code may hide the panel without telling the timer. The tick notices that the panel is
    // gone and stops the timer, so it does not go on running for nothing.
    f->BlinkTimerTimer();
    EXPECT_FALSE(f->BlinkTimer->isActive());
    f->UzemszunetPanel->show();
    f->UzenetPanelekIgazitasa();
    EXPECT_TRUE(f->BlinkTimer->isActive());
    f->UzemszunetPanel->hide();
    f->UzenetPanelekIgazitasa();
    EXPECT_FALSE(f->BlinkTimer->isActive());
}

// Places are compared with the client area and with each other instead of fixed coordinates, so
// the test holds for other font sizes too.
TEST_F(FoAblak, PanelsStandAtTheCornersOfTheClientArea)
{
    f->FigyelemShape->show();
    f->InfoPanel->show();
    Megjelenites();
    const QRect terulet = f->UgyfelTerulet->rect();
    const QRect figyelem = f->FigyelemShape->geometry();
    const QRect info = f->InfoPanel->geometry();
    EXPECT_EQ(f->ImgHatterkep->geometry(), terulet);
    EXPECT_LT(figyelem.left(), terulet.width() / 4);
    EXPECT_GT(info.right(), terulet.width() * 3 / 4);
    // The two panels may differ in height, and it is their lower edges that are kept level.
    EXPECT_EQ(info.bottom(), figyelem.bottom());
    EXPECT_LT(terulet.bottom() - info.bottom(), 20);
    EXPECT_FALSE(info.intersects(figyelem));
    EXPECT_EQ(f->FigyelemLabel->text(), U("A program használata előtt feltétlen tekintse át a cégre vonatkozó "
                                          "beállításokat a Beállítások gombra kattintva!"));
    // Every row caption shows; the counters read "0 db" until the first refresh.
    EXPECT_EQ(f->InfoPanelCim->text(), U("Információs pult"));
    EXPECT_EQ(f->LejartKintlevosegLink->text(), QStringLiteral("0 db"));
    EXPECT_EQ(f->LejartKintlevosegLink->toolTip(), U("Megtekintés"));

    // A smaller window moves them along.
    f->resize(1000, 650);
    QCoreApplication::processEvents();
    // The window became 1280 - 1000 = 280 pixels narrower. A panel tied to the right edge must
    // have moved to the left by the same amount.
    EXPECT_EQ(f->InfoPanel->geometry().right(), info.right() - 280);
}

TEST_F(FoAblak, MenuButtonsOpenTheirMenusAndEscLeaves)
{
    Megjelenites();
    struct Eset {
        TAlakosGomb* TMainForm::*gomb;
        QMenu* TMainForm::*menu;
    };
    for (const Eset& e : {Eset{&TMainForm::UjBizonylatBtn, &TMainForm::UjBizonylatMenu},
                          Eset{&TMainForm::BizonylatokBtn, &TMainForm::BizonylatokMenu},
                          Eset{&TMainForm::KimutatBtn, &TMainForm::KimutMenu}}) {
        ((*f).*e.gomb)->click();
        // The click has to return while the menu is still open, otherwise it could not be checked
        // here. Each menu is hidden again before the next button is tried.
        QCoreApplication::processEvents();
        EXPECT_TRUE(((*f).*e.menu)->isVisible()) << ((*f).*e.menu)->objectName().toStdString();
        ((*f).*e.menu)->hide();
    }
    QShortcut* esc = Gyorsbillentyu(QKeySequence(Qt::Key_Escape));
    ASSERT_NE(esc, nullptr);
    emit esc->activated();
    EXPECT_FALSE(f->isVisible());
}

// Records the help and browser openings.
class FoAblakMegnyitas : public FoAblak {
protected:
    void SetUp() override
    {
        // The base class makes the window, so it has to run before the window's browser function
        // is replaced.
        FoAblak::SetUp();
        // The help opener is program-wide and setting it returns the one in use before. TearDown()
        // needs that value to put it back.
        m_regiSugo = SetSugoMegnyito([this](const QUrl& u) {
            megnyitott.push_back(u);
            return true;
        });
        f->BongeszoMegnyito = [this](const QUrl& u) {
            megnyitott.push_back(u);
            return bongeszoSikeres;
        };
    }
    void TearDown() override
    {
        SetSugoMegnyito(m_regiSugo);
        // The maker's address is an installation setting and outlives the window, so it is emptied
        // for the tests that follow. The base class comes last and destroys the window together
        // with the function that captured this fixture.
        SetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString());
        FoAblak::TearDown();
    }

    std::vector<QUrl> megnyitott;
    // Read at the moment of the call, so a test can change it between two clicks to act out a
    // browser that does not start.
    bool bongeszoSikeres = true;

private:
    SugoMegnyito m_regiSugo;
};

// F1 and the help button lead to different pages. Both go through the help opener, so the order of
// the recorded addresses is the order of the two actions.
TEST_F(FoAblakMegnyitas, F1OpensThePageOfTheMainWindowAndTheButtonTheContents)
{
    QShortcut* f1 = Gyorsbillentyu(QKeySequence(Qt::Key_F1));
    ASSERT_NE(f1, nullptr);
    emit f1->activated();
    f->SugoGomb->click();
    ASSERT_EQ(megnyitott.size(), 2u) << (figyelo.uzenetek.empty() ? "" : figyelo.uzenetek[0].szoveg.toStdString());
    EXPECT_TRUE(megnyitott[0].toLocalFile().endsWith(QStringLiteral("/sugo/fokepernyo.htm")));
    EXPECT_TRUE(megnyitott[1].toLocalFile().endsWith(QStringLiteral("/sugo/index.htm")));
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // The page is the program's own: UTF-8, titled after the window.
    QFile lap(megnyitott[0].toLocalFile());
    ASSERT_TRUE(lap.open(QIODevice::ReadOnly));
    const QString tartalom = QString::fromUtf8(lap.readAll());
    EXPECT_TRUE(tartalom.contains(QStringLiteral("<meta charset=\"utf-8\" />")));
    EXPECT_TRUE(tartalom.contains(U("<title>Főképernyő</title>")));
    QXmlStreamReader xml(tartalom);
    // atEnd() also becomes true when the reader meets an error, so the loop ends on a broken page
    // too. Whether the page was well-formed is known only from hasError() afterwards.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// The link warns first and then opens the page, so a successful click gives one message and a
// failed opening gives two.
TEST_F(FoAblakMegnyitas, OutageLinkWarnsThenOpensTheMakersPage)
{
    SetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QStringLiteral("www.pelda.hu"));
    f->UzemszunetLink->kattintas();
    ASSERT_EQ(megnyitott.size(), 1u);
    // The setting holds the bare host name. The https scheme and the path of the page are added
    // around it.
    EXPECT_EQ(megnyitott[0].toString(), QStringLiteral("https://www.pelda.hu/gyik.php?valaszid=115"));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.contains(QStringLiteral("www.pelda.hu")));

    // The browser does not start: the address is named.
    bongeszoSikeres = false;
    figyelo.uzenetek.clear();
    emit f->UzemszunetLink->kattintas();
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, U("Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\r"
                                            "Látogassa meg az alábbi linket:\r"
                                            "https://www.pelda.hu/gyik.php?valaszid=115"));

    // Without the maker's address nothing is handed to the browser.
    SetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString());
    megnyitott.clear();
    figyelo.uzenetek.clear();
    emit f->UzemszunetLink->kattintas();
    EXPECT_TRUE(megnyitott.empty());
    // The warning comes here as well, followed by a second message, while the browser function is
    // not called at all.
    EXPECT_EQ(figyelo.uzenetek.size(), 2u);
}

// A temporary folder takes the place of the program folder, so the default picture can be made,
// used and deleted without touching the installed one.
TEST_F(FoAblak, BackgroundPictureFallsBackToTheDefaultAndRemembersAChoice)
{
    QTemporaryDir mappa;
    ASSERT_TRUE(mappa.isValid());
    QImage kep(64, 40, QImage::Format_RGB32);
    kep.fill(QColor(120, 160, 210));
    const QString alap = mappa.filePath(QStringLiteral("hatter-zm-uj.jpg"));
    ASSERT_TRUE(kep.save(alap, "JPG"));
    const QString sajat = mappa.filePath(QStringLiteral("sajat.bmp"));
    ASSERT_TRUE(kep.save(sajat, "BMP"));
    const QString hibas = mappa.filePath(QStringLiteral("hibas.jpg"));
    {
        // The name says JPG but the content is plain text, so only an attempt to load it can tell
        // that it is no picture. The block closes the file before it is used.
        QFile h(hibas);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write("nem kep");
    }
    Main().ProgramUtvonal = mappa.path();
    const QString kBeall = U("Beállítások");
    const QString kErtek = U("Háttérkép");

    struct Eset {
        QString beallitott;
        QString vart;
    };
    const Eset esetek[] = {
        {QString(), alap},
        {mappa.filePath(QStringLiteral("nincs.jpg")), alap}, // missing file
        {hibas, alap},                                       // not a picture
        {sajat, sajat},
    };
    for (const Eset& e : esetek) {
        SetRegFuggo(true, kBeall, kErtek, e.beallitott);
        f->HatterkepBetoltese();
        // The path must name the picture really shown. After a fallback it is the default's path,
        // even though the setting still holds the unusable one.
        EXPECT_EQ(f->HatterkepFajl(), e.vart) << e.beallitott.toStdString();
        EXPECT_FALSE(f->ImgHatterkep->pixmap().isNull());
    }
    // Neither loads: an empty area, no message.
    ASSERT_TRUE(QFile::remove(alap));
    SetRegFuggo(true, kBeall, kErtek, QString());
    f->HatterkepBetoltese();
    EXPECT_TRUE(f->HatterkepFajl().isEmpty());
    // The picture of the last case was still on display before this call. It has to be taken away,
    // so that the area and the reported path agree.
    EXPECT_TRUE(f->ImgHatterkep->pixmap().isNull());
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // A chosen picture that loads is remembered; one that does not changes nothing.
    EXPECT_FALSE(f->HatterkepBeallitasa(hibas));
    // The setting is written only after the picture has loaded. A refused file leaves the stored
    // value as it was, which is empty here.
    EXPECT_TRUE(GetRegFuggo(true, kBeall, kErtek, QString()).isEmpty());
    EXPECT_TRUE(f->HatterkepBeallitasa(sajat));
    EXPECT_EQ(GetRegFuggo(true, kBeall, kErtek, QString()), sajat);
    EXPECT_EQ(f->HatterkepFajl(), sajat);
    // This fixture does not restore user settings, so the stored path into the temporary folder is
    // emptied before the folder disappears.
    SetRegFuggo(true, kBeall, kErtek, QString());
}

// The information panel on a company database of the test server.
class FoAblakInfoPanel : public FoAblak {
protected:
    void SetUp() override
    {
        FoAblak::SetUp();
        db = tdb.kapcsolat();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with a
        // closed database.
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        f->InfoPanel->show();
    }

    // Records an invoice with its due date and reporting state. A QVariant that has the integer
    // type but no value is stored as NULL, which the counters treat as a report not yet finished.
    void UjSzamla(const QString& szam, const QDate& esedekes, const QVariant& navstatus)
    {
        teszt::SzamlaRogzitese(db, szam, esedekes, navstatus);
    }

    teszt::TesztAdatbazis tdb;
    // Declared after the test database and therefore released before it, so the handle no longer
    // holds the connection when the database is taken away.
    QSqlDatabase db;
};

// Each figure follows from the rows recorded here. A/1 was due three days ago and has no reporting
// state, so it counts as overdue and as unfinished; A/2 is due in eight days with state 100 and
// counts as neither. The cash book holds 0 in and 50 out, a balance of -50, which gives one
// warning.
TEST_F(FoAblakInfoPanel, RefreshFillsTheCountersAndShowsTheRowsThatApply)
{
    const QDate ma = QDate::currentDate();
    UjSzamla(QStringLiteral("A/1"), ma.addDays(-3), QVariant(QMetaType(QMetaType::Int)));
    UjSzamla(QStringLiteral("A/2"), ma.addDays(8), 100);
    teszt::DevizanemRogzitese(db, 1, QStringLiteral("HUF"));
    teszt::PenzmozgasRogzitese(db, QStringLiteral("HUF"), 0, 50, QDateTime(ma, QTime(8, 0)));

    Megjelenites();
    ASSERT_TRUE(f->InfoPanelFrissites(db));
    EXPECT_EQ(f->LejartKintlevosegLink->text(), QStringLiteral("1 db"));
    EXPECT_EQ(f->LejartDijbekeroLink->text(), QStringLiteral("0 db"));
    EXPECT_EQ(f->LejartAjanlatLink->text(), QStringLiteral("0 db"));
    EXPECT_EQ(f->EsedekesBejovoLink->text(), QStringLiteral("0 db"));
    EXPECT_EQ(f->HazipenztarFigyLink->text(), QStringLiteral("1 db"));
    // No online-invoice account: no NAV row, and its counter is not asked without force.
    EXPECT_TRUE(f->NavFigyLink->isHidden());
    EXPECT_TRUE(f->NavFigyCimke->isHidden());
    // Without force the counter answers 0 while its row is hidden, even though A/1 would count.
    // The 0 therefore means "not asked" here and not "nothing unfinished".
    EXPECT_EQ(f->InfopanelNavStatusFrissites(db, false), 0);
    const int alacsony = f->InfoPanel->height();

    // The row for NAV appears as soon as the company has an online-invoice user stored, and the
    // next refresh picks it up.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("NAVONLINE-USER"), QStringLiteral("tech1")));
    ASSERT_TRUE(f->InfoPanelFrissites(db));
    EXPECT_FALSE(f->NavFigyLink->isHidden());
    EXPECT_EQ(f->NavFigyLink->text(), QStringLiteral("1 db"));
    EXPECT_GT(f->InfoPanel->height(), alacsony);
    // Bottoms stay level after the panel grew.
    EXPECT_EQ(f->InfoPanel->geometry().bottom(), f->FigyelemShape->geometry().bottom());

    // The petty-cash row goes with the petty-cash button.
    f->HazipenztarBtn->hide();
    ASSERT_TRUE(f->InfoPanelFrissites(db));
    EXPECT_TRUE(f->HazipenztarFigyLink->isHidden());
    EXPECT_TRUE(f->HazipenztarFigyCimke->isHidden());
    // One row was added and one was taken away, so the panel is back at its first height. The
    // height follows the number of rows shown.
    EXPECT_EQ(f->InfoPanel->height(), alacsony);

    // With the panel hidden the NAV counter answers 0 unless forced.
    UjSzamla(QStringLiteral("A/3"), ma.addDays(8), 300);
    f->InfoPanel->hide();
    EXPECT_EQ(f->InfopanelNavStatusFrissites(db, false), 0);
    EXPECT_EQ(f->NavFigyLink->text(), QStringLiteral("1 db"));
    // Forced, the counter works with the panel hidden as well. A/1 without a state and A/3 with
    // state 300 make 2, and the number is written into the link, ready for when the panel is shown
    // again.
    EXPECT_EQ(f->InfopanelNavStatusFrissites(db, true), 2);
    EXPECT_EQ(f->NavFigyLink->text(), QStringLiteral("2 db"));
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.uzenetek[0].szoveg.toStdString();
}

// The click does not query the database. It shows the warnings stored by the last refresh, so
// entries recorded since then appear only after another refresh.
TEST_F(FoAblakInfoPanel, PettyCashCounterShowsTheStoredWarnings)
{
    ASSERT_TRUE(f->InfoPanelFrissites(db));
    f->HazipenztarFigyLink->kattintas();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Informacio);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Információ"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Jelenleg nincs megjeleníthető figyelmeztetés!"));

    teszt::DevizanemRogzitese(db, 1, QStringLiteral("HUF"), 0);
    // The last argument is the highest closing balance allowed for the currency. The movements
    // below bring EUR to 11, which is above 10, and HUF to 0 - 5 = -5, which is below zero.
    teszt::DevizanemRogzitese(db, 2, QStringLiteral("EUR"), 10);
    teszt::PenzmozgasRogzitese(db, QStringLiteral("HUF"), 0, 5, QDateTime::currentDateTime());
    teszt::PenzmozgasRogzitese(db, QStringLiteral("EUR"), 11, 0, QDateTime::currentDateTime());
    // Stored until the next refresh.
    figyelo.uzenetek.clear();
    emit f->HazipenztarFigyLink->kattintas();
    EXPECT_EQ(figyelo.uzenetek.at(0).tipus, UzenetTipus::Informacio);

    ASSERT_TRUE(f->InfoPanelFrissites(db));
    figyelo.uzenetek.clear();
    emit f->HazipenztarFigyLink->kattintas();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    // Both warnings come in one message, one line each below the title. EUR stands first although
    // HUF was recorded before it.
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Házipénztár figyelmeztetés:\r\r"
                                            "EUR pénztár egyenlege meghaladja a napi maximum záró összeget!\r"
                                            "HUF pénztár egyenlege jelenleg mínuszban!"));
}

// The overdue invoices are counted before the offers, so their number is already on display when
// the missing table stops the refresh. The error is shown as a message and answered with false; it
// does not leave the method as an exception.
TEST_F(FoAblakInfoPanel, AFailingCounterIsReportedAndTheEarlierCountersStay)
{
    const QDate ma = QDate::currentDate();
    UjSzamla(QStringLiteral("B/1"), ma.addDays(-1), QVariant(QMetaType(QMetaType::Int)));
    UjSzamla(QStringLiteral("B/2"), ma.addDays(-2), QVariant(QMetaType(QMetaType::Int)));
    // Dropping one table makes just that counter fail, and the name of the table can then be
    // looked for in the message.
    teszt::TablaEldobasa(db, QStringLiteral("arajanlat"));
    EXPECT_FALSE(f->InfoPanelFrissites(db));
    EXPECT_EQ(f->LejartKintlevosegLink->text(), QStringLiteral("2 db"));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.contains(QStringLiteral("arajanlat")))
        << figyelo.uzenetek[0].szoveg.toStdString();
}

// The home screen as a user sees it after entering a company.
TEST_F(FoAblak, HomeScreenPicture)
{
    Main().AktualisFelhasznaloId = 1;
    f->LabelVerzio->setText(QStringLiteral(ZODODO_VERSION));
    f->FeliratCegnev->setToolTip(U("Minta Kereskedelmi és Szolgáltató Kft."));
    f->ModulFuggoEljaras();
    f->LabelCegValasztas->show();
    f->FigyelemShape->show();
    f->InfoPanel->show();
    f->NavFigyCimke->show();
    f->NavFigyLink->show();
    f->LejartKintlevosegLink->setText(QStringLiteral("3 db"));
    f->EsedekesBejovoLink->setText(QStringLiteral("2 db"));
    f->NavFigyLink->setText(QStringLiteral("1 db"));
    f->UzemszunetPanel->show();
    Megjelenites();
    // The outage panel is placed and the caption fitted after the window has its final size, since
    // both depend on the layout.
    f->UzenetPanelekIgazitasa();
    f->FeliratCegnevKiirasFrissites();
    QCoreApplication::processEvents();
    const QString fajl = teszt::KimenetFajl(QStringLiteral("fooldal.png"));
    ASSERT_TRUE(f->grab().save(fajl));
    // The file is read back, which shows that it was really written and that the window took the
    // size asked for.
    EXPECT_EQ(QImage(fajl).size(), QSize(1280, 800));
}

// The two register buttons open the plain registers on the company's active rows.
TEST_F(FoAblak, CashBookPdfOfAnInvoiceNotUploadedComesFromTheInvoicePrint)
{
    QTemporaryDir d;
    const QString pdf = QDir(d.path()).filePath(QStringLiteral("szamla.pdf"));
    QFile fajl(pdf);
    ASSERT_TRUE(fajl.open(QIODevice::WriteOnly));
    fajl.write("abc");
    // The content has to be on the disk before the export reads the file by its path, and closing
    // writes it out.
    fajl.close();
    // An invoice that the print does not find has no PDF.
    EXPECT_EQ(f->CashBookZododoPDFExport(5, QStringLiteral("G"), QStringLiteral("ELECTRONIC")), QString());
    int kapott = 0;
    // Keeps to the agreement of the print function: the path goes into the global state and true
    // reports success. The export reads the file from that path.
    f->ZododoPDFNyomtatasCashBook = [&](int id) {
        kapott = id;
        Main().UtolsoPDFFajl = pdf;
        return true;
    };
    // The three bytes of "abc" become the four Base64 characters "YWJj" without padding. The last
    // argument comes in lower case this time and is treated like the capitals above.
    EXPECT_EQ(f->CashBookZododoPDFExport(5, QStringLiteral("G"), QStringLiteral("electronic")), QStringLiteral("YWJj"));
    EXPECT_EQ(kapott, 5);
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// Starts three buttons by their table names and looks into the modal window that each of them
// opens. No rights function is installed on this window, so nothing is refused.
TEST(FoAblakNyilvantartasok, PartnerAndProductButtonsOpenTheirRegisters)
{
    teszt::TorzsKornyezet env;
    env.Partner(QStringLiteral("Alma Kft."));
    const int rejtett = env.Partner(QStringLiteral("Barack Bt."));
    // The company now has two partners, one of them hidden. The plain register must show and count
    // only the other, hence "(1 partner)".
    teszt::PartnerRejtese(env.ceg, rejtett);
    env.Termek(QStringLiteral("Csavar"));
    TMainForm f;

    QString partnerFejlec;
    // Starts at -1, so a register that did not open can be told from one that opened empty.
    int partnerSorok = -1;
    // Queued before the window is opened, because FunkcioInditasa() returns only after the modal
    // window has closed. The window's own event loop runs the function, which reads what is needed
    // and then closes the window. The captured locals are still alive at that time.
    QTimer::singleShot(0, [&] {
        if (TPartnernyilvForm* w = PartnernyilvForm()) {
            partnerFejlec = w->windowTitle();
            partnerSorok = w->Modell()->rowCount();
            EXPECT_FALSE(w->Picker());
            w->reject();
        }
    });
    f.FunkcioInditasa(QStringLiteral("PartnerekBtn"));
    EXPECT_EQ(partnerFejlec, QStringLiteral("Partnernyilvántartás (1 partner)"));
    EXPECT_EQ(partnerSorok, 1);
    // After the call the register must be gone, so that the next opening begins with a new window.
    EXPECT_EQ(PartnernyilvForm(), nullptr);

    QString termekFejlec;
    QTimer::singleShot(0, [&] {
        if (TTermeknyilvForm* w = TermeknyilvForm()) {
            termekFejlec = w->windowTitle();
            w->reject();
        }
    });
    f.FunkcioInditasa(QStringLiteral("TermekekBtn"));
    EXPECT_EQ(termekFejlec, QStringLiteral("Szolgáltatás- és cikktörzs (1 tétel)"));
    EXPECT_EQ(TermeknyilvForm(), nullptr);

    QString torzsFejlec;
    QTimer::singleShot(0, [&] {
        // The master data window is found as the active modal window. The cast gives null for a
        // window of another class, and the title then stays empty and fails the comparison.
        if (auto* w = qobject_cast<TTorzsfoForm*>(QApplication::activeModalWidget())) {
            torzsFejlec = w->windowTitle();
            w->reject();
        }
    });
    f.FunkcioInditasa(QStringLiteral("TorzsBtn"));
    EXPECT_EQ(torzsFejlec, QStringLiteral("Törzsadatok karbantartása"));
}

TEST(FoAblakNyilvantartasok, NewInvoiceItemOpensTheInvoiceWindowModally)
{
    teszt::TorzsKornyezet env;
    // These four company values are filled before the window is opened; the text "x" is enough for
    // it to come up.
    for (const char* k : {"CEG_CIM", "CEG_IRSZ", "CEG_VAROS", "CEG_ADOSZAM"})
        env.Beallitas(QString::fromLatin1(k), QStringLiteral("x"));
    TMainForm f;
    QString felirat;
    bool modalis = false;
    QTimer::singleShot(0, [&] {
        if (TZododoKiallitForm* w = ZododoKiallitForm()) {
            felirat = w->windowTitle();
            // Has to be read while the window is open, since nothing is modal any more once the
            // call has returned.
            modalis = QApplication::activeModalWidget() == w;
            // Set before reject(). The window has to close at this point, as FunkcioInditasa()
            // would otherwise not come back and the test would hang.
            w->Allapot().AzonnaliBezarasKert = true;
            w->reject();
        }
    });
    f.FunkcioInditasa(QStringLiteral("UjZododoMenu"));
    EXPECT_EQ(felirat, QStringLiteral("Új számla kiállítása"));
    EXPECT_TRUE(modalis);
    EXPECT_EQ(ZododoKiallitForm(), nullptr);
}

TEST(FoAblakNyilvantartasok, HandWrittenInvoiceItemOpensItsWindowModally)
{
    teszt::TorzsKornyezet env;
    for (const char* k : {"CEG_CIM", "CEG_IRSZ", "CEG_VAROS", "CEG_ADOSZAM"})
        env.Beallitas(QString::fromLatin1(k), QStringLiteral("x"));
    TMainForm f;
    QString felirat;
    bool modalis = false;
    QTimer::singleShot(0, [&] {
        // This window is reached through the single-instance helper, which gives the open window
        // and, as checked at the end, null after it has closed.
        if (auto* w = TEgyPeldany<TKeziszamlaRogzitForm>::Peldany()) {
            felirat = w->windowTitle();
            modalis = QApplication::activeModalWidget() == w;
            w->Allapot().a.AzonnaliBezarasKert = true;
            w->reject();
        }
    });
    f.FunkcioInditasa(QStringLiteral("KeziZododoMenu"));
    EXPECT_EQ(felirat, QStringLiteral("Új kézi (számlatömbös) számla rögzítése"));
    EXPECT_TRUE(modalis);
    EXPECT_EQ(TEgyPeldany<TKeziszamlaRogzitForm>::Peldany(), nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The version link's menu and the update check

TEST_F(FoAblak, VersionMenuShowsTheSwitchByTheStoredValues)
{
    // This fixture has no settings holder of its own. The switches written below are user
    // settings, and the local object keeps them inside this test.
    teszt::TesztBeallitasok beallitasok;
    auto lathato = [this] {
        QStringList l;
        // Of each pair of items only the one that fits the stored value is visible, so the list
        // has three entries and not five.
        for (QAction* a : f->PopupVerzio->actions())
            if (a->isVisible())
                l << a->text();
        return l;
    };
    SetRegFuggo(true, U("Beállítások"), U("Frissítések keresése"), QStringLiteral("1"));
    SetRegFuggo(true, U("Rendszeruzenet"), U("Rendszeruzenetek engedelyezese"), QStringLiteral("1"));
    f->PopupVerzioFeltoltes();
    EXPECT_EQ(lathato(),
              QStringList({U("Új verzió keresése az Interneten"), U("Frissítések automatikus keresésének kikapcsolása"),
                           U("Távoli rendszerüzenetek letiltása")}));
    {
        // Hides the fixture's member of the same name inside this block, so exactly the messages
        // of the two switches are counted.
        teszt::UzenetFigyelo figyelo;
        f->FunkcioInditasa(QStringLiteral("FrissitesKikapcsolasMenu"));
        f->FunkcioInditasa(QStringLiteral("RendszeruzenetLetiltasMenu"));
        EXPECT_EQ(figyelo.uzenetek.size(), 2u);
    }
    EXPECT_EQ(GetRegFuggo(true, U("Beállítások"), U("Frissítések keresése"), QString()), QStringLiteral("0"));
    EXPECT_EQ(GetRegFuggo(true, U("Rendszeruzenet"), U("Rendszeruzenetek engedelyezese"), QString()),
              QStringLiteral("0"));
    f->PopupVerzioFeltoltes();
    // Both values are "0" now, so the menu offers the two items that switch them on again. The
    // items change only when the menu is filled anew, as happens before this check.
    EXPECT_EQ(lathato(),
              QStringList({U("Új verzió keresése az Interneten"), U("Frissítések automatikus keresésének bekapcsolása"),
                           U("Távoli rendszerüzenetek engedélyezése")}));
}

// A search started by hand must not end silently when the site cannot be reached: the user is
// asked whether to open the download page, and the answer yes leads to the browser.
TEST_F(FoAblak, ManualSearchWithoutASiteOffersTheDownloadPage)
{
    QStringList megnyitott;
    f->BongeszoMegnyito = [&](const QUrl& u) {
        megnyitott << u.toString();
        return true;
    };
    // The function gets the prepared environment of the check and may change it before it is used,
    // which lets the test set the site, the web page and the download folder.
    f->FrissitesKornyezetIgazitas = [](FrissitesKornyezet& k) {
        // Plain HTTP is refused before any connection.
        k.oldalCim = QStringLiteral("http://127.0.0.1:9/frissitesek");
        k.weboldal = QStringLiteral("https://www.zelmoravit.hu");
        k.letoltesMappa = QDir::tempPath();
    };
    // The list holds the answer given to the question, here yes. With no the browser would have
    // nothing to open.
    teszt::UzenetFigyelo figyelo({true});
    f->FunkcioInditasa(QStringLiteral("UjVerzioKeresesMenu"));
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Frissítés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Nem sikerült az Interneten keresztül történő kapcsolódás!\r\r"
                                            "Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?"));
    // The page name and the program's number are added to the web address set above. The one
    // recorded address also shows that the page is opened only once.
    EXPECT_EQ(megnyitott, QStringList{QStringLiteral("https://www.zelmoravit.hu/frissites.php?programid=3")});
}
