/*
 * Tests the routines that fill the start-up values, each on a MainAllapot local to the test.
 * Parsing the command line leaves a raw data source, and normalising then completes it, so two
 * tests run both steps in that order. The last two tests write settings through SetRegFuggo and
 * read them back through the routines under test; they hold a TesztBeallitasok object meanwhile.
 * The password test goes from the weakest source to the strongest, so each expected value replaces
 * the one before it.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/sqljelszo.h"
#include "shell/inditas.h"
#include "tests/common/tesztbeallitasok.h"

namespace {

// One row: gep is this computer's name and be the raw data source; the last three are the values
// expected after normalising.
struct AdatforrasEset {
    const char* gep;
    const char* be;
    const char* adatforras;
    const char* szerver;
    const char* peldany;
};

TEST(Inditas, AdatforrasNormalizalas)
{
    // Each backslash is doubled in the source text, so the second input is SERVER followed by two
    // backslashes; both are dropped and the instance stays empty. Only the first backslash
    // separates server and instance: SRV\A\B gives SRV and A\B. An input of spaces counts as
    // empty.
    const AdatforrasEset esetek[] = {
        {"PC1", "SERVER", "SERVER\\ZELMORAVIT", "SERVER", "ZELMORAVIT"},
        {"PC1", "SERVER\\\\", "SERVER", "SERVER", ""},
        {"PC1", "", "PC1\\ZELMORAVIT", "PC1", "ZELMORAVIT"},
        {"PC1", "   ", "PC1\\ZELMORAVIT", "PC1", "ZELMORAVIT"},
        {"PC1", "SRV\\MASIK", "SRV\\MASIK", "SRV", "MASIK"},
        {"PC1", "SRV\\A\\B", "SRV\\A\\B", "SRV", "A\\B"},
    };
    for (const auto& e : esetek) {
        MainAllapot a;
        a.AktualisGepNev = QString::fromUtf8(e.gep);
        a.Adatforras = QString::fromUtf8(e.be);
        AdatforrasNormalizalas(a);
        EXPECT_EQ(a.Adatforras, QString::fromUtf8(e.adatforras)) << e.be;
        EXPECT_EQ(a.SzerverGepNev, QString::fromUtf8(e.szerver)) << e.be;
        EXPECT_EQ(a.SQLPeldanyNev, QString::fromUtf8(e.peldany)) << e.be;
    }
}

TEST(Inditas, ParancssorFeldolgozas)
{
    MainAllapot a;
    a.Adatforras = QStringLiteral("TAROLT\\X");
    a.SQLFelhasznalo = QStringLiteral("sa");
    // The switches match in any case, and "valami" is ignored. The data source is trimmed and
    // upper-cased, so "server2 " becomes SERVER2, while the login and the password keep their
    // letters; the ";" and "=" in the password do not end it.
    const bool jelszo = ParancssorFeldolgozas({QStringLiteral("-reset"), QStringLiteral("-KepPdf"),
                                               QStringLiteral("-Uadmin"), QStringLiteral("-sserver2 "),
                                               QStringLiteral("valami"), QStringLiteral("-PTitok;=x")},
                                              a);
    EXPECT_TRUE(a.ResetKapcsolo);
    EXPECT_TRUE(a.KepPDFKapcsolo);
    EXPECT_EQ(a.SQLFelhasznalo, QStringLiteral("admin"));
    EXPECT_EQ(a.SQLJelszo, QStringLiteral("Titok;=x"));
    EXPECT_TRUE(jelszo);
    EXPECT_EQ(a.Adatforras, QStringLiteral("SERVER2"));
    a.AktualisGepNev = QStringLiteral("PC1");
    AdatforrasNormalizalas(a);
    // The instance is added here and not by the parser, which left plain SERVER2.
    EXPECT_EQ(a.Adatforras, QStringLiteral("SERVER2\\ZELMORAVIT"));
}

TEST(Inditas, ParancssorLaterArgumentWinsAndLoneSwitchEmpties)
{
    MainAllapot a;
    a.Adatforras = QStringLiteral("TAROLT");
    // The result is false because no "-P" was given. A lone "-S" still counts as given: it
    // replaces the stored TAROLT with an empty value, which normalising then turns into this
    // computer's own instance.
    EXPECT_FALSE(
        ParancssorFeldolgozas({QStringLiteral("-Ufirst"), QStringLiteral("-uSecond"), QStringLiteral("-S")}, a));
    EXPECT_EQ(a.SQLFelhasznalo, QStringLiteral("Second"));
    EXPECT_TRUE(a.Adatforras.isEmpty());
    EXPECT_FALSE(a.ResetKapcsolo);
    a.AktualisGepNev = QStringLiteral("PC1");
    AdatforrasNormalizalas(a);
    EXPECT_EQ(a.Adatforras, QStringLiteral("PC1\\ZELMORAVIT"));
}

TEST(Inditas, HelyiSzerverByNameInTheDataSource)
{
    MainAllapot a;
    a.AktualisGepNev = QStringLiteral("PC1");
    a.Adatforras = QStringLiteral("PC1\\ZELMORAVIT");
    EXPECT_TRUE(HelyiSzerver(a));
    a.Adatforras = QStringLiteral("127.0.0.1\\ZELMORAVIT");
    // The check goes by name only, so a loopback address or (LOCAL) does not count as this
    // computer, even though it would lead there.
    EXPECT_FALSE(HelyiSzerver(a));
    a.Adatforras = QStringLiteral("(LOCAL)\\ZELMORAVIT");
    EXPECT_FALSE(HelyiSzerver(a));
}

TEST(Inditas, TelepitesiErtekekDefaultsAndStoredValues)
{
    // The defaults only show in settings that no earlier test wrote.
    teszt::TesztBeallitasok beallitasok;
    MainAllapot a;
    TelepitesiErtekekBeolvasasa(a, QStringLiteral("/opt/zododo"));
    EXPECT_EQ(a.SQLFelhasznalo, QStringLiteral("sa"));
    EXPECT_EQ(a.ProgramUtvonal, QStringLiteral("/opt/zododo"));
    EXPECT_FALSE(a.HelpdeskGep);
    EXPECT_EQ(a.AktualisGepNev, GetAktualisGepNev().toUpper());

    SetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), QStringLiteral(" srv\\inst "));
    SetRegFuggo(false, QString(), QStringLiteral("ZELMORAVIT Helpdesk computer"), QStringLiteral("1"));
    SetRegFuggo(false, QString(), QStringLiteral("Program útvonala"), QStringLiteral("/srv/prog"));
    // Reading again into the same object replaces the earlier values. The folder passed in is only
    // a fallback: the stored /srv/prog wins over /opt/zododo.
    TelepitesiErtekekBeolvasasa(a, QStringLiteral("/opt/zododo"));
    EXPECT_EQ(a.Adatforras, QStringLiteral("SRV\\INST"));
    EXPECT_TRUE(a.HelpdeskGep);
    EXPECT_EQ(a.ProgramUtvonal, QStringLiteral("/srv/prog"));

    // The first argument true addresses the user's own settings, false the installation's.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Navigálás"), QStringLiteral("Tab"));
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Táblázat betűméret"), QStringLiteral("10"));
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Termék szűrés megtartása"), QStringLiteral("1"));
    FelhasznaloiErtekekBeolvasasa(a);
    EXPECT_FALSE(a.EnterNavigacio);
    EXPECT_EQ(a.TablazatBetuMeret, 10);
    EXPECT_TRUE(a.TermekSzuresMegtartasa);
}

TEST(Inditas, SQLJelszoFromThePasswordFileElseTheDefaults)
{
    teszt::TesztBeallitasok beallitasok;
    SetRegFuggo(false, QString(), QStringLiteral("PG port"), QStringLiteral("6001"));
    SetRegFuggo(false, QString(), QStringLiteral("Alapértelmezett SQL jelszó"), QStringLiteral("elso"));
    SetRegFuggo(false, QString(), QStringLiteral("Második alapértelmezett SQL jelszó"), QStringLiteral("masodik"));
    MainAllapot a;
    a.AktualisGepNev = QStringLiteral("PC1");
    a.Adatforras = QStringLiteral("DBSRV\\ZELMORAVIT");
    a.SQLFelhasznalo = QStringLiteral("sa");
    // SzerverGepNev is not filled here, so the lookup has to work from Adatforras, the port
    // setting and the login.
    EXPECT_EQ(SQLJelszoMeghatarozasa(a), QStringLiteral("elso"));
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("1"));
    EXPECT_EQ(SQLJelszoMeghatarozasa(a), QStringLiteral("masodik"));
    // Host, port and login must equal what the lookup derives: DBSRV, the 6001 of "PG port", and
    // sa. The colon and the backslash in the password must come back unchanged.
    ASSERT_TRUE(SQLJelszoMentese(QStringLiteral("DBSRV"), 6001, QStringLiteral("sa"), QStringLiteral("a:b\\c")));
    // OLDSQLPASS is still "1" here, so the file's entry beats the second default as well.
    EXPECT_EQ(SQLJelszoMeghatarozasa(a), QStringLiteral("a:b\\c"));
    // The file is the user's own.
    EXPECT_EQ(QFile::permissions(SQLJelszoFajl()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

} // namespace
