#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <memory>
#include <netinet/in.h>

#include "tests/common/sajatklaszter.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

#include "core/adatbazisletrehozas.h"
#include "core/datamodule.h"
#include "core/helyiszerver.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/sqljelszo.h"

namespace {

// Decodes the literal as UTF-8, so that accented setting names and messages compare equal to the
// program's own text.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// This machine's address on the office network: its first IPv4 address that is not a loopback
// one; without a network card another loopback address, which the program still takes for
// another machine.
QString HalozatiCim()
{
    QString cim = QStringLiteral("127.0.0.2");
    ifaddrs* lista = nullptr;
    if (::getifaddrs(&lista) != 0)
        return cim;
    for (ifaddrs* i = lista; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, and the cast below is valid for
        // AF_INET entries only.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if ((ntohl(a->sin_addr.s_addr) >> 24) == 127)
            continue;
        char buf[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &a->sin_addr, buf, sizeof buf);
        cim = QString::fromLatin1(buf);
        // Leaves the loop instead of returning, so that the list is still freed below.
        break;
    }
    ::freeifaddrs(lista);
    return cim;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
QString Olvas(const QString& utvonal)
{
    QFile f(utvonal);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HalozatiHozzaferes, OnlyPlainAddressesAndANetworkWithItsPrefixReachTheConfiguration)
{
    struct Eset {
        QStringList cimek;
        const char* halozat;
        bool rendben;
    };
    const Eset esetek[] = {
        {{}, "", true},
        {{QStringLiteral("192.168.1.10")}, "192.168.1.0/24", true},
        {{QStringLiteral("*")}, "10.0.0.0/8", true},
        {{QStringLiteral("192.168.1.10"), QStringLiteral("fd00::2")}, "fd00::/64", true},
        {{QStringLiteral("192.168.1.10")}, "192.168.1.10/32", true},
        // Half a setting, or text that would change the configuration's meaning.
        {{QStringLiteral("192.168.1.10")}, "", false},
        {{}, "192.168.1.0/24", false},
        {{QStringLiteral("192.168.1.300")}, "192.168.1.0/24", false},
        {{QStringLiteral("1.2.3.4'")}, "1.2.3.0/24", false},
        {{QStringLiteral("1.2.3.4' ssl = off")}, "1.2.3.0/24", false},
        {{QStringLiteral("szerver.local")}, "1.2.3.0/24", false},
        {{QStringLiteral("1.2.3.4")}, "1.2.3.0/33", false},
        {{QStringLiteral("1.2.3.4")}, "1.2.3.0/24 trust", false},
        {{QStringLiteral("1.2.3.4")}, "1.2.3.0/24\nhost all all 0.0.0.0/0 trust", false},
        {{QStringLiteral("1.2.3.4")}, "1.2.3.0/", false},
        {{QStringLiteral("1.2.3.4")}, "1.2.3.0", false},
        {{QStringLiteral("1.2.3.4")}, "samenet", false},
        {{QStringLiteral("1.2.3.4")}, "/24", false},
        {{QStringLiteral("1.2.3.4")}, "fd00::/129", false},
    };
    for (const Eset& e : esetek) {
        HalozatiHozzaferes h{e.cimek, QString::fromUtf8(e.halozat)};
        // Compares only whether there is a message, not its wording; the values are printed
        // because the loop gives no other hint which row failed.
        EXPECT_EQ(HalozatiHozzaferesHiba(h).isEmpty(), e.rendben)
            << e.cimek.join(u',').toStdString() << " / " << e.halozat;
    }
}

TEST(HalozatiHozzaferes, TheInstallationValuesGiveTheSetting)
{
    teszt::TesztBeallitasok beallitasok;
    // Before either value is written both parts are empty, which means loopback only.
    EXPECT_FALSE(HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), 5432, QStringLiteral("sa"), QString())
                     .halozat.Nyitott());
    // Split at the commas this gives three parts, the middle one empty. The two clean addresses
    // expected below show that blanks are trimmed and empty parts dropped.
    SetRegFuggo(false, QString(), U("PG hálózati címek"), QStringLiteral(" 192.168.1.10 ,, 10.0.0.1 "));
    SetRegFuggo(false, QString(), U("PG engedélyezett hálózat"), QStringLiteral(" 192.168.1.0/24 "));
    const HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), 5432,
                                                                       QStringLiteral("sa"), QString());
    EXPECT_EQ(b.halozat.cimek, (QStringList{QStringLiteral("192.168.1.10"), QStringLiteral("10.0.0.1")}));
    EXPECT_EQ(b.halozat.halozat, QStringLiteral("192.168.1.0/24"));
}

// The office: the server machine's cluster opened to the network of this machine's address;
// the server machine reaches it through the loopback, the workstations through the network.
class Iroda : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_cim = HalozatiCim();
        s_klaszter = std::make_unique<teszt::SajatKlaszter>(HalozatiHozzaferes{{s_cim}, s_cim + QStringLiteral("/32")});
        QString hiba;
        ASSERT_TRUE(s_klaszter->Inditas(&hiba)) << hiba.toStdString();
        // A database can only be created from a connection to an existing one; "postgres" is there
        // in every cluster that initdb makes.
        QSqlDatabase a = SzerverGep(QStringLiteral("postgres"));
        ASSERT_TRUE(a.isOpen());
        LekerdezesFuttatas(a, QStringLiteral("create database ceg"));
        a.close();
        QSqlDatabase c = SzerverGep(QStringLiteral("ceg"));
        LekerdezesFuttatas(c,
                           QStringLiteral("create table PARTNER (ID integer primary key, NEV text, BUILDNO integer)"));
        // The version BUILDNO starts at 0; the test that changes and deletes this row inserts it
        // again with the same values.
        LekerdezesFuttatas(c, QStringLiteral("insert into PARTNER values (1, 'Alma Kft.', 0)"));
    }
    static void TearDownTestSuite()
    {
        // The connections go before the cluster they lead to. The handle from database() is a
        // temporary that ends with its statement, so none is left when removeDatabase runs; the
        // false keeps it from opening the connection again.
        for (const QString& n : {QStringLiteral("szervergep"), QStringLiteral("kozvetlen")}) {
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
        s_klaszter.reset();
    }

    // The server machine's own connection (the first program).
    static QSqlDatabase SzerverGep(const QString& adatbazis)
    {
        // Registered once and then reused, because addDatabase with a name in use replaces the
        // earlier connection. The handles returned share one connection: asking for another
        // database also switches the handles obtained before.
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("szervergep"))
                              ? QSqlDatabase::database(QStringLiteral("szervergep"), false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("szervergep"));
        // A PostgreSQL session belongs to one database, so going from "postgres" to "ceg" needs a
        // new login; the same database keeps the open one.
        if (db.isOpen() && db.databaseName() == adatbazis)
            return db;
        db.close();
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(s_klaszter->beallitasok.port);
        db.setUserName(QStringLiteral("sa"));
        db.setPassword(s_klaszter->beallitasok.jelszo);
        db.setDatabaseName(adatbazis);
        // A failed login shows in isOpen() of the handle returned, which SetUpTestSuite checks.
        db.open();
        return db;
    }

    // A connection of another machine, with the connect options given.
    static bool Kozvetlen(const QString& opciok, QString* tls = nullptr)
    {
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("kozvetlen"))
                              ? QSqlDatabase::database(QStringLiteral("kozvetlen"), false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("kozvetlen"));
        // Connect options count only when a connection is opened, so an earlier one must be closed
        // before new ones are set.
        db.close();
        db.setHostName(s_cim);
        db.setPort(s_klaszter->beallitasok.port);
        db.setUserName(QStringLiteral("sa"));
        db.setPassword(s_klaszter->beallitasok.jelszo);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setConnectOptions(opciok);
        if (!db.open())
            return false;
        // pg_stat_ssl has a row for each server process, and pg_backend_pid() picks the one
        // serving this connection. A failed query gives "?", which equals neither "true" nor
        // "false". The block ends the query before the connection is closed.
        if (tls) {
            QSqlQuery q(db);
            *tls = q.exec(QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()")) && q.next()
                       ? q.value(0).toString()
                       : QStringLiteral("?");
        }
        db.close();
        return true;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_klaszter);
        // A copy of the program-wide state, since Munkaallomas overwrites parts of it; TearDown
        // puts it back.
        m_regiMain = Main();
    }
    void TearDown() override
    {
        // The prompts set by the tests capture local variables by reference, so they must not stay
        // in place after the test body has ended.
        SetSQLJelszoBekero({});
        // These connections belong to the whole process; left open, they would spare the next test
        // the login it wants to check.
        DataModule1().MainConnection().close();
        DataModule1().RendszerConnection().close();
        DataModule1().SzerverConnection().close();
        Main() = m_regiMain;
    }

    // A workstation named MUNKAALLOMAS2 whose installation names the server by its address and
    // keeps no SQL password yet.
    void Munkaallomas()
    {
        MainAllapot& a = Main();
        a.AktualisGepNev = QStringLiteral("MUNKAALLOMAS2");
        a.Adatforras = s_cim + QStringLiteral("\\TESZT");
        a.SQLFelhasznalo = QStringLiteral("sa");
        // Without a password in memory the login has to get one from the prompt.
        a.SQLJelszo.clear();
        a.ResetKapcsolo = false;
        SetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(s_klaszter->beallitasok.port));
        SetRegFuggo(true, U("Beállítások"), U("Ékezet vizsgálat induláskor"), QStringLiteral("0"));
    }

    // Asks the server about this very connection, so the answer does not rest on what the client
    // was told to use.
    static QString Tls(const QSqlDatabase& db)
    {
        QSqlQuery q = LekerdezesFuttatas(db,
                                         QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()"));
        return q.next() ? q.value(0).toString() : QString();
    }

    // gtest makes a new fixture object for each test, so the cluster and its address can be
    // carried over only in static members; the two members below them start afresh every time.
    static std::unique_ptr<teszt::SajatKlaszter> s_klaszter;
    static QString s_cim;
    teszt::TesztBeallitasok m_beallitasok;
    MainAllapot m_regiMain;
};

std::unique_ptr<teszt::SajatKlaszter> Iroda::s_klaszter;
QString Iroda::s_cim;

TEST_F(Iroda, TheNetworkReachesTheClusterOnlyThroughTlsWithScram)
{
    const QString mappa = s_klaszter->beallitasok.adatMappa;
    QSqlQuery q = LekerdezesFuttatas(SzerverGep(QStringLiteral("postgres")), QStringLiteral("show listen_addresses"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("127.0.0.1,") + s_cim);
    // The line breaks at both ends make this a match of the whole line, so an entry with anything
    // more or less in it fails.
    EXPECT_TRUE(Olvas(mappa + QStringLiteral("/pg_hba.conf"))
                    .contains(QStringLiteral("\nhostssl all all %1/32 scram-sha-256\n").arg(s_cim)));
    // The cluster's own certificate; its key for its owner only.
    EXPECT_TRUE(QFileInfo::exists(mappa + QStringLiteral("/server.crt")));
    // The mask keeps only the bits of group and others: 0600 leaves nothing, 0640 would leave
    // ReadGroup. PostgreSQL itself refuses to start with TLS when others can access the key.
    EXPECT_EQ(
        QFileInfo(mappa + QStringLiteral("/server.key")).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    QString tls;
    // A hostssl entry matches encrypted connections only. Without TLS no entry fits this address,
    // and the server refuses the login although the password is right.
    EXPECT_FALSE(Kozvetlen(QStringLiteral("sslmode=disable"))) << "a plain connection from the network";
    // With sslmode=require the login fails rather than falling back to a plain connection; the
    // server's own answer confirms the encryption.
    ASSERT_TRUE(Kozvetlen(QStringLiteral("sslmode=require"), &tls));
    EXPECT_EQ(tls, QStringLiteral("true"));
}

TEST_F(Iroda, ARefusedSettingLeavesTheConfigurationAsItWasAndAnEmptyOneClosesTheNetwork)
{
    // Changes are made on a copy, because the cluster's own setting is needed to restore the files
    // at the end.
    HelyiSzerverBeallitasok b = s_klaszter->beallitasok;
    const QString hba = b.adatMappa + QStringLiteral("/pg_hba.conf");
    const QString conf = b.adatMappa + QStringLiteral("/zododo-halozat.conf");
    const QString regiHba = Olvas(hba);
    const QString regiConf = Olvas(conf);
    // The addresses stay valid and only the network is bad. Copied into pg_hba.conf as it stands,
    // this text would admit every IPv4 address without a password.
    b.halozat.halozat = QStringLiteral("0.0.0.0/0 trust");
    QString hiba;
    EXPECT_FALSE(HalozatiBeallitasIrasa(b, &hiba));
    EXPECT_EQ(hiba, U("Érvénytelen engedélyezett hálózat: „0.0.0.0/0 trust” (cím/előtag, pl. 192.168.1.0/24)"));
    // The setting has to be refused before either file is touched, so both must read exactly as
    // before, not merely lack the new text.
    EXPECT_EQ(Olvas(hba), regiHba);
    EXPECT_EQ(Olvas(conf), regiConf);

    // Loopback only again (at the next start); the other entries stay.
    b.halozat = {};
    // Only the files change here. The running server keeps the setting it started with, so the
    // other tests still reach it through the network.
    ASSERT_TRUE(HalozatiBeallitasIrasa(b, &hiba)) << hiba.toStdString();
    // Matched from the start of a line, so a mention of hostssl inside a comment line does not
    // count.
    EXPECT_FALSE(Olvas(hba).contains(QStringLiteral("\nhostssl ")));
    // The server machine logs in through this entry, so closing the network must not remove it.
    EXPECT_TRUE(Olvas(hba).contains(QStringLiteral("127.0.0.1/32")));
    EXPECT_TRUE(Olvas(conf).contains(QStringLiteral("listen_addresses = '127.0.0.1'\n")));
    EXPECT_FALSE(Olvas(conf).contains(QStringLiteral("ssl = on")));

    // The running cluster's setting back; written twice it is written once.
    ASSERT_TRUE(HalozatiBeallitasIrasa(s_klaszter->beallitasok, &hiba)) << hiba.toStdString();
    ASSERT_TRUE(HalozatiBeallitasIrasa(s_klaszter->beallitasok, &hiba)) << hiba.toStdString();
    EXPECT_EQ(Olvas(hba), regiHba);
    EXPECT_EQ(Olvas(conf), regiConf);
    // The settings live in a file of their own and postgresql.conf only includes it. After all the
    // writes above the include line must still be there exactly once.
    EXPECT_EQ(Olvas(b.adatMappa + QStringLiteral("/postgresql.conf"))
                  .count(QStringLiteral("include_if_exists = 'zododo-halozat.conf'")),
              1);
}

TEST_F(Iroda, ASecondWorkstationAsksForThePasswordOnceThenKeepsWorking)
{
    Munkaallomas();
    const QString jelszo = s_klaszter->beallitasok.jelszo;
    QStringList kerdesek;
    SetSQLJelszoBekero([&](const QString& adatforras, const QString& felhasznalo) -> std::optional<QString> {
        // Records who was asked for, so that both the number of questions and their content can be
        // checked.
        kerdesek << adatforras + u'|' + felhasznalo;
        return jelszo;
    });
    teszt::UzenetFigyelo figyelo;

    ASSERT_TRUE(AdatbazisKapcsolodasVagyLetrehozas(RendszerConnectionNev, QStringLiteral("ceg"), {}));
    ASSERT_TRUE(AdatbazisKapcsolodasVagyLetrehozas(MainConnectionNev, QStringLiteral("ceg"), {}));
    // Two connections, one question: the password given for the first also serves the second.
    EXPECT_EQ(kerdesek, QStringList{s_cim + QStringLiteral("\\TESZT|sa")});
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // Both connections cross the network encrypted.
    EXPECT_EQ(Tls(DataModule1().RendszerConnection()), QStringLiteral("true"));
    EXPECT_EQ(Tls(DataModule1().MainConnection()), QStringLiteral("true"));

    // The password is kept in the user's own file, for the user only.
    EXPECT_EQ(SQLJelszoBetoltese(s_cim, s_klaszter->beallitasok.port, QStringLiteral("sa")), jelszo);
    EXPECT_EQ(
        QFileInfo(SQLJelszoFajl()).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    // The next start finds it and asks nothing.
    DataModule1().MainConnection().close();
    DataModule1().RendszerConnection().close();
    // Plays a new start: the password in memory is replaced by the stored one. If nothing had been
    // stored, value_or would leave it empty, the state in which the question came up before.
    Main().SQLJelszo
        = SQLJelszoBetoltese(s_cim, s_klaszter->beallitasok.port, QStringLiteral("sa")).value_or(QString());
    ASSERT_TRUE(AdatbazisKapcsolodasVagyLetrehozas(MainConnectionNev, QStringLiteral("ceg"), {}));
    EXPECT_EQ(kerdesek.size(), 1);

    // The row versions between the two machines, as between two programs anywhere.
    QSqlDatabase szerver = SzerverGep(QStringLiteral("ceg"));
    QSqlDatabase munka = DataModule1().MainConnection();
    // Both machines load the same version of the row, as two users opening the same partner would.
    const int betoltott = GetBuildNo(szerver, 1, QStringLiteral("PARTNER"));
    ASSERT_EQ(GetBuildNo(munka, 1, QStringLiteral("PARTNER")), betoltott);
    // The workstation saves first, with the version it loaded, and succeeds; this also raises the
    // version, from 0 to 1.
    EXPECT_EQ(VerzioEllenorzottModositas(munka, QStringLiteral("PARTNER"), 1, betoltott, QStringLiteral("NEV = ?"),
                                         {U("Alma és Társa Kft.")}),
              VerzioEredmeny::Mentve);
    // The server machine still holds the version loaded before that save, so its change is turned
    // down and the first writer's name must remain.
    EXPECT_EQ(VerzioEllenorzottModositas(szerver, QStringLiteral("PARTNER"), 1, betoltott, QStringLiteral("NEV = ?"),
                                         {U("Körte Kft.")}),
              VerzioEredmeny::Modositva);
    QSqlQuery nev = LekerdezesFuttatas(szerver, QStringLiteral("select NEV from PARTNER where ID = 1"));
    ASSERT_TRUE(nev.next());
    EXPECT_EQ(nev.value(0).toString(), U("Alma és Társa Kft."));
    LekerdezesFuttatas(szerver, QStringLiteral("delete from PARTNER where ID = 1"));
    // The version given is the one the successful save left, so the result can only come from the
    // missing row, not from an outdated version.
    EXPECT_EQ(VerzioEllenorzottModositas(munka, QStringLiteral("PARTNER"), 1, betoltott + 1, QStringLiteral("NEV = ?"),
                                         {U("x")}),
              VerzioEredmeny::Torolve);
    // Puts back the row as SetUpTestSuite made it, for whichever test runs next.
    LekerdezesFuttatas(szerver, QStringLiteral("insert into PARTNER values (1, 'Alma Kft.', 0)"));
}

TEST_F(Iroda, AWrongPasswordIsAskedAgainAndAGivenUpPromptEndsWithTheMessage)
{
    Munkaallomas();
    // One wrong answer, then none: the first question gets "rossz", which the server refuses, and
    // the second gets nullopt, which stands for giving up. That makes two questions.
    QStringList valaszok{QStringLiteral("rossz")};
    int kerdesek = 0;
    SetSQLJelszoBekero([&](const QString&, const QString&) -> std::optional<QString> {
        ++kerdesek;
        if (valaszok.isEmpty())
            return std::nullopt;
        return valaszok.takeFirst();
    });
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(AdatbazisKapcsolodasVagyLetrehozas(RendszerConnectionNev, QStringLiteral("ceg"), {}));
    EXPECT_EQ(kerdesek, 2);
    // The refused first attempt brings no message of its own. The check is an ASSERT because the
    // lines below index the list.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(U("Nem sikerült a kapcsolódás a kiszolgálóhoz (") + s_cim
                                                      + QStringLiteral("\\TESZT)!")));
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.contains(U("- a megadott SQL jelszó nem megfelelő")));
    // A password the server refused must not be stored, or the next start would begin with it.
    EXPECT_FALSE(SQLJelszoBetoltese(s_cim, s_klaszter->beallitasok.port, QStringLiteral("sa")).has_value());
}

} // namespace
