/*
 * Holds the settings to a written table of keys, defaults and second values, so a changed key or
 * default in the code shows up as a failure here. The fixture sets the global login state before
 * each test and supplies the settings and the company database. The tests load and save through
 * the same key list and then look up the stored values directly. The rest covers the server
 * machine's default, the combo fallbacks and the question about wheel routing.
 */
#include "shell/kezelesbeallitas.h"

#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/regbeallitas.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Lets the tables hold plain char16_t literals, which need no construction at start-up.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// A key, its default, whether it is a machine value, and a second value to save over the default.
// The row order must be that of KezelesKulcsok, since the first test compares by index.
struct KulcsEset {
    const char16_t* kulcs;
    const char16_t* alap;
    bool gepi;
    const char16_t* masik;
};

// The program folder is "/opt/zododo", this machine is not the server.
const KulcsEset kKulcsok[] = {
    {u"Navigálás", u"Enter", true, u"Tab"},
    {u"Folyamatos rögzítés közben üzenet", u"0", true, u"1"},
    {u"Számlák áttekintésénél ugrás az elejére", u"0", true, u"1"},
    {u"Program kilépéskor üzenet", u"1", true, u"0"},
    {u"Információs pult megjelenítése", u"1", true, u"0"},
    {u"Kimutatások előtt mindig legyen szűrés", u"0", true, u"1"},
    {u"Termék szűrés megtartása", u"0", true, u"1"},
    {u"Villámszűrés", u"0", true, u"1"},
    {u"Kép gyorsnézet terméktörzs", u"0", true, u"1"},
    {u"Termék felajánlás mező", u"MEGNEVEZES", true, u"TERMEKKOD"},
    {u"Számla szűrés felajánlás mező", u"UGYFELNEV", true, u"KELT"},
    {u"Számla szűrés dátum intervallum", u"EV", true, u"-"},
    {u"Mentés figyelmeztetés nap", u"7", true, u"0"},
    {u"Automatamentés programból", u"1", true, u"2"},
    {u"Automatamentés max fájlok", u"5", true, u"0"},
    {u"Automatamentés útvonal", u"/opt/zododo/Automatikus mentés", true, u"/tmp/mentes"},
    {u"MOUSEWHEELROUTINGCHECK", u"1", false, u"1"},
};

class Kezeles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Main() outlives the test, so these are set anew each time. The two flags start opposite
        // to what the second save of the first test must give, so that test can't pass by leaving
        // them alone.
        MainAllapot& m = Main();
        m.ProgramUtvonal = QStringLiteral("/opt/zododo");
        m.AktualisGepNev = QStringLiteral("GEP1");
        m.SzerverGepNev = QStringLiteral("SZERVER");
        m.EnterNavigacio = true;
        m.TermekSzuresMegtartasa = false;
    }
    // The flag is global and would otherwise stay true for later tests.
    void TearDown() override { Main().EnterNavigacio = false; }
    TBeallitasErtekek Betoltes() { return BeallitasErtekekBetoltese(k.ceg, KezelesKulcsok(Main())); }
    // The <nincs> default tells a key never written from one stored with its default value.
    QString Gepi(const char16_t* kulcs) { return GetRegFuggo(true, U(u"Beállítások"), U(kulcs), U(u"<nincs>")); }
    QString Ceges(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }

    teszt::TesztBeallitasok b;
    teszt::TorzsKornyezet k;
};

TEST_F(Kezeles, KulcsokAlapertekeiEsVisszaolvasas)
{
    const QList<TBeallitasKulcs> kulcsok = KezelesKulcsok(Main());
    // Must stop the test on a mismatch, as the loop indexes both lists with the same i.
    ASSERT_EQ(kulcsok.size(), static_cast<qsizetype>(std::size(kKulcsok)));
    TBeallitasErtekek e = Betoltes();
    for (std::size_t i = 0; i < std::size(kKulcsok); ++i) {
        EXPECT_EQ(kulcsok[i].kulcs, U(kKulcsok[i].kulcs)) << i;
        EXPECT_EQ(kulcsok[i].gepi, kKulcsok[i].gepi) << i;
        EXPECT_EQ(e.value(U(kKulcsok[i].kulcs)), U(kKulcsok[i].alap)) << i;
    }
    // With false no question is asked, so no message watcher is needed although the wheel value is
    // 1.
    ASSERT_TRUE(KezelesMentese(k.ceg, e, false));
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(c.gepi ? Gepi(c.kulcs) : Ceges(U(c.kulcs)), U(c.alap)) << U(c.kulcs).toStdString();
    // The second values go through a full save and load. The wheel key keeps 1, so for it this
    // shows only that the value survives.
    for (const KulcsEset& c : kKulcsok)
        e[U(c.kulcs)] = U(c.masik);
    ASSERT_TRUE(KezelesMentese(k.ceg, e, false));
    const TBeallitasErtekek vissza = Betoltes();
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(vissza.value(U(c.kulcs)), U(c.masik)) << U(c.kulcs).toStdString();
    // The login state follows.
    EXPECT_FALSE(Main().EnterNavigacio);
    EXPECT_TRUE(Main().TermekSzuresMegtartasa);
}

TEST_F(Kezeles, KepGyorsnezetASzerverGepen)
{
    // Lower case against SZERVER, with nothing stored, so the value read is the default.
    Main().AktualisGepNev = QStringLiteral("szerver");
    EXPECT_EQ(Betoltes().value(U(u"Kép gyorsnézet terméktörzs")), QStringLiteral("1"));
}

TEST_F(Kezeles, ComboElemekEsIsmeretlenSzoveg)
{
    // A list, a stored text and the caption it must select. Texts such as barmi, ? and 45 are in
    // no list and show the fallback.
    struct Eset {
        const TValasztoLista& lista;
        const char16_t* tarolt;
        const char16_t* felirat;
    } const esetek[] = {
        {TermekFelajanlasLista(), u"MEGNEVEZES", u"Megnevezés"},
        {TermekFelajanlasLista(), u"barmi", u"Termékkód"},
        {SzuresMezoLista(), u"ZODODOSZAM", u"Számlaszám"},
        {SzuresMezoLista(), u"UGYFELNEV", u"Partner neve"},
        {SzuresMezoLista(), u"KELT", u"Számla kelte"},
        {SzuresMezoLista(), u"?", u"Teljesítés dátuma"},
        {SzuresIdoszakLista(), u"HET", u"Aktuális hét"},
        {SzuresIdoszakLista(), u"NAP", u"Aktuális nap"},
        {SzuresIdoszakLista(), u"HO", u"Aktuális hónap"},
        {SzuresIdoszakLista(), u"?", u"Nincs dátum szűrés"},
        {MentesFigyelmeztetesLista(), u"0", u"Kikapcsolva"},
        {MentesFigyelmeztetesLista(), u"1", u"1 naponta"},
        {MentesFigyelmeztetesLista(), u"31", u"31 naponta"},
        {MentesFigyelmeztetesLista(), u"45", u"Kikapcsolva"},
        {AutMentesLista(), u"0", u"Kikapcsolva"},
        {AutMentesLista(), u"2", u"Minden kilépéskor"},
        {AutMentesLista(), u"3", u"Napi egyszer"},
        {AutMentesFajlokLista(), u"4", u"Utolsó 5 mentés"},
        {AutMentesFajlokLista(), u"30", u"Utolsó 30 mentés"},
        {AutMentesFajlokLista(), u"0", u"Minden megtartása"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(U(e.tarolt).toStdString());
        // value() gives an empty string for an index out of range, so a bad index fails the
        // comparison instead of stopping the run.
        EXPECT_EQ(e.lista.Feliratok().value(e.lista.Index(U(e.tarolt))), U(e.felirat));
    }
    EXPECT_EQ(MentesFigyelmeztetesLista().elemek.size(), 32);
    // The fallback changes the value too: a stored 45 is read back from the list as 0.
    EXPECT_EQ(MentesFigyelmeztetesLista().Ertek(MentesFigyelmeztetesLista().Index(QStringLiteral("45"))),
              QStringLiteral("0"));
    EXPECT_EQ(AutMentesFajlokLista().Ertek(AutMentesFajlokLista().Index(QStringLiteral("4"))), QStringLiteral("5"));
    EXPECT_EQ(AutMentesFajlokLista().Feliratok(),
              (QStringList{U(u"Utolsó 3 mentés"), U(u"Utolsó 5 mentés"), U(u"Utolsó 7 mentés"), U(u"Utolsó 10 mentés"),
                           U(u"Utolsó 14 mentés"), U(u"Utolsó 30 mentés"), U(u"Minden megtartása")}));
}

TEST_F(Kezeles, EgerGorgetesKerdesNemreSemmiSemIrodik)
{
    TBeallitasErtekek e = Betoltes();
    e[U(u"Navigálás")] = QStringLiteral("Tab");
    // A 0 passed together with true shows that the argument decides only the question, while the
    // stored value comes from e.
    e[EgerGorgetesKulcs] = QStringLiteral("0");
    {
        // Answers No, in its own block so that it is gone before the second watcher answers Yes.
        teszt::UzenetFigyelo f(false);
        EXPECT_FALSE(KezelesMentese(k.ceg, e, true));
        ASSERT_EQ(f.uzenetek.size(), 1u);
        EXPECT_EQ(f.uzenetek.front().cim, U(u"Figyelmeztetés"));
        EXPECT_EQ(
            f.uzenetek.front().szoveg,
            U(u"FIGYELEM!\r\n\r\nAz \"Inaktív ablakok görgetése rámutatásakor\" Windows funkció engedélyezését "
              u"nem javasoljuk, mivel ez lehetővé teszi olyan letiltott ablakokhoz történő hozzáférést bármely "
              u"alkalmazásban, ami szándékosan van letiltva! Abban az esetben, ha engedélyezi ezt a funkciót, "
              u"úgy részlegesen elveszíti a garanciát a programra vonatkozóan! A beállítás elmentését követően Ön "
              u"elveszíti a jogát, hogy az ehhez köthető programrészek működése kapcsán bármikor is "
              u"reklamációval éljen, mivel ez a beállítás a program abnormális működéséhez vezethet és akár "
              u"veszélyezteti az Ön adatainak biztonságát, konzisztenciáját!\r\n\r\nBiztos benne, hogy "
              u"engedélyezi ezt a funkciót? (Ez a beállítás nem visszavonható és nem ajánlott!)"));
        // Neither the stores nor the login state changed: EnterNavigacio is still true although e
        // holds Tab.
        EXPECT_EQ(Gepi(u"Navigálás"), U(u"<nincs>"));
        EXPECT_EQ(Ceges(EgerGorgetesKulcs), U(u"<nincs>"));
        EXPECT_TRUE(Main().EnterNavigacio);
    }
    teszt::UzenetFigyelo f(true);
    EXPECT_TRUE(KezelesMentese(k.ceg, e, true));
    EXPECT_EQ(Ceges(EgerGorgetesKulcs), QStringLiteral("0"));
    EXPECT_EQ(Gepi(u"Navigálás"), QStringLiteral("Tab"));
}

} // namespace
