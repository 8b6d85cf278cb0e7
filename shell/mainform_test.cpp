/*
 * Drives the window's start-up against a real local server in a temporary directory, and checks
 * the hint time-out separately. The fixture resets the program-wide state and stores a port and a
 * data directory as settings, the tests run FormCreate and judge it by the splash log, the
 * recorded messages and the connections, and the tear-down closes the connections and stops the
 * server. State, settings and connections are shared by the whole process, so the order of these
 * steps matters.
 */
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/datamodule.h"
#include "core/helyiszerver.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/sqljelszo.h"
#include "shell/mainform.h"
#include "shell/splashform.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Port 0 in the zeroed address makes the kernel choose an unused port at bind, and getsockname
// then tells which one. The socket is closed before the return so that the server under test can
// bind the same number.
int SzabadPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // getsockname reads the buffer size from this variable and writes the used size back, so it
    // can't be a constant.
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    // The port arrives in network byte order: 5432 is 0x1538, which a little-endian machine would
    // read as 0x3815, or 14357, without ntohs.
    const int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// An unset variable reads as an empty string, so unset and empty both give the system's temporary
// directory.
QString TesztMappa()
{
    const QString t = qEnvironmentVariable("ZODODO_TEST_TMP");
    return t.isEmpty() ? QDir::tempPath() : t;
}

// GoogleTest makes a new fixture object for each test, so no two tests share a directory or port
// number through it. The directory goes when the object is destroyed, which is after TearDown has
// stopped the server using it.
class ProgramInditas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Main() = MainAllapot();
        // QTemporaryDir creates its directory for the owner alone; this widens it to mode 0755, so
        // other accounts can enter and read it.
        QFile::setPermissions(szulo.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther);
        port = SzabadPort();
        // Both values must be stored before FormCreate runs. The "pg" subdirectory is only named
        // here, not created.
        SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(port));
        SetRegFuggo(false, QString(), QStringLiteral("PG adatmappa"), szulo.path() + QStringLiteral("/pg"));
    }
    void TearDown() override
    {
        // The connections outlive the form that opened them, so they are closed here and the next
        // test doesn't inherit them.
        DataModule1().RendszerConnection().close();
        DataModule1().SzerverConnection().close();
        HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), port, QStringLiteral("sa"), {});
        HelyiSzerverLeallitasa(b);
        Main() = MainAllapot();
    }

    QTemporaryDir szulo{TesztMappa() + QStringLiteral("/inditas-XXXXXX")};
    int port = 0;
};

TEST_F(ProgramInditas, FirstStartCreatesTheLocalServerAndTheSystemDatabase)
{
    // This machine's own name is what makes the server local. For a machine "pc1" the value is
    // "PC1\TESZT", and the checks below expect it split at the backslash into "PC1" and "TESZT".
    const QString adatforras = GetAktualisGepNev().toUpper() + QStringLiteral("\\TESZT");
    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), adatforras);
    teszt::UzenetFigyelo figyelo;
    {
        TSplashForm splash;
        TMainForm f(&splash);
        ASSERT_TRUE(f.FormCreate({})) << (figyelo.uzenetek.empty() ? std::string() : figyelo.uzenetek[0].szoveg.toStdString());
        const QStringList naplo = splash.UzenetNaplo();
        // Only the presence of each step in the log is checked, not the order.
        for (const char* lepes : {"Képek és színek betöltése", "SQL példány futásának ellenőrzése",
                                  "Helyi adatbázis-szerver létrehozása", "SQL példány indítása", "Kapcsolódás a kiszolgálóhoz"})
            EXPECT_TRUE(naplo.contains(QString::fromUtf8(lepes))) << lepes << "\n" << naplo.join(u'\n').toStdString();
        EXPECT_TRUE(DataModule1().RendszerConnection().isOpen());
        EXPECT_EQ(DataModule1().RendszerConnection().databaseName(), QStringLiteral("zm_gralvinto_rendszer"));
        EXPECT_EQ(Main().Adatforras, adatforras);
        EXPECT_EQ(Main().SzerverGepNev, GetAktualisGepNev().toUpper());
        EXPECT_EQ(Main().SQLPeldanyNev, QStringLiteral("TESZT"));
        EXPECT_TRUE(f.AllapotLabel->text().contains(QStringLiteral("még nem használhatók")));
        EXPECT_EQ(f.LabelVerzio->text(), QStringLiteral(ZODODO_VERSION));
    }
    // The generated password was kept for the next start, in the user's password file.
    const auto jelszo = SQLJelszoBetoltese(QStringLiteral("127.0.0.1"), port, QStringLiteral("sa"));
    // Stops the test here if nothing was found, because the next line dereferences the optional.
    ASSERT_TRUE(jelszo.has_value());
    EXPECT_GE(jelszo->size(), 20);
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // Second start: the server and the database are there already.
    DataModule1().RendszerConnection().close();
    // With the connection closed and the state reset, the second start has to find everything from
    // the settings and the disk, as a new process would.
    Main() = MainAllapot();
    TSplashForm splash;
    TMainForm f(&splash);
    ASSERT_TRUE(f.FormCreate({}));
    EXPECT_FALSE(splash.UzenetNaplo().contains(QStringLiteral("Helyi adatbázis-szerver létrehozása")));
    EXPECT_FALSE(splash.UzenetNaplo().contains(QStringLiteral("Rendszeradatbázis létrehozása")));
    EXPECT_TRUE(DataModule1().RendszerConnection().isOpen());
}

TEST_F(ProgramInditas, UnreachableServerEndsTheStartWithTheServerMessage)
{
    // Nothing listens on the port, and the data source names another machine.
    teszt::UzenetFigyelo figyelo;
    TSplashForm splash;
    TMainForm f(&splash);
    // The data source and the password come as "-S" and "-P" arguments; the message must repeat
    // the source as given.
    EXPECT_FALSE(f.FormCreate({QStringLiteral("-S127.0.0.1\\X"), QStringLiteral("-Psemmi")}));
    ASSERT_FALSE(figyelo.uzenetek.empty());
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (127.0.0.1\\X)!")))
        << figyelo.uzenetek[0].szoveg.toStdString();
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    // The password typed on the command line is not written anywhere.
    EXPECT_FALSE(SQLJelszoBetoltese(QStringLiteral("127.0.0.1"), port, QStringLiteral("sa")).has_value());
}

} // namespace

namespace {

TEST(MainFormHint, HintsHideAfterTheProgramsTimeOut)
{
    // The label below is not a child of this window, yet the window has to be alive for the
    // label's hint to get its duration.
    TMainForm f(nullptr);
    QLabel cimke(QStringLiteral("x"));
    cimke.setToolTip(QStringLiteral("súgó"));
    // A hand-made event needs no mouse, and sendEvent returns only after delivery, so the duration
    // can be checked at once.
    QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QCoreApplication::sendEvent(&cimke, &e);
    EXPECT_EQ(cimke.toolTipDuration(), TMainForm::kHintIdoMs);

    // A widget with a duration of its own keeps it: 30000 must not become 2500.
    QLabel sajat(QStringLiteral("y"));
    sajat.setToolTipDuration(30000);
    QCoreApplication::sendEvent(&sajat, &e);
    EXPECT_EQ(sajat.toolTipDuration(), 30000);
}

} // namespace
