/*
 * Exercises the update check end to end against a local HTTPS server, after a few tests of its
 * plain rules and stored switches. The fixture creates two key pairs, serves one temporary folder
 * as the update site and downloads into another. Its environment keeps the real download but
 * replaces the browser, the installer start and the exit with recorders. A test first puts the
 * information file, and where needed a signed installer, on the site. It then queues the user's
 * answers in a message watcher, runs the search and compares the result, the messages, the
 * recorded calls and the files left on disk.
 */
#include "shell/frissites.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companions/common/teszt/httpsteszt.h"
#include "tests/common/tarsprogramkornyezet.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Pure rules

struct FeltetelEset {
    const char* feltetelek;
    bool elektronikus;
    bool navBekotes;
    bool vart;
};

// Words are joined by "and", and both a space and a comma separate them. With
// "EZODODO_1,NAVBEKOT_1" and only the second one true the result must be false; if the comma did
// not split, the whole text would be one unknown word and would hold. "EZODODO_10" shows that
// words match whole: taken as a prefix match of "EZODODO_1" it would fail for a company on paper.
TEST(RendszeruzenetFeltetel, MindenSzonakTeljesulnieKell)
{
    const FeltetelEset esetek[] = {
        {"", false, false, true},
        {"EZODODO_1", true, false, true},
        {"EZODODO_1", false, false, false},
        {"EZODODO_0", false, true, true},
        {"EZODODO_0", true, true, false},
        {"NAVBEKOT_1", false, true, true},
        {"NAVBEKOT_1", true, false, false},
        {"NAVBEKOT_0", true, false, true},
        {"NAVBEKOT_0", false, true, false},
        {"EZODODO_1 NAVBEKOT_1", true, true, true},
        {"EZODODO_1 NAVBEKOT_1", true, false, false},
        {"EZODODO_1,NAVBEKOT_1", false, true, false},
        // Words not in the list are ignored.
        {"UJ_SZO EGYEB", false, false, true},
        {"EZODODO_10", false, false, true},
    };
    // The streamed values name the failing row, since EXPECT lets the loop go on to the remaining
    // ones.
    for (const FeltetelEset& e : esetek)
        EXPECT_EQ(RendszeruzenetFeltetelekTeljesulnek(QString::fromUtf8(e.feltetelek), e.elektronikus, e.navBekotes),
                  e.vart)
            << e.feltetelek << " " << e.elektronikus << " " << e.navBekotes;
}

TEST(Frissites, TelepitoFajlNevEsOldalak)
{
    EXPECT_EQ(TelepitoFajlNev(QStringLiteral("1.0.3.125")), QStringLiteral("zododo_frissites_1_0_3_125.exe"));
    EXPECT_EQ(KeszitoOldalCim(QStringLiteral("www.zelmoravit.hu"), QStringLiteral("frissites.php?programid=3")),
              QUrl(QStringLiteral("https://www.zelmoravit.hu/frissites.php?programid=3")));
    // A scheme that is already there is kept, and the trailing "/" of the address does not become
    // a double one before the page name.
    EXPECT_EQ(KeszitoOldalCim(QStringLiteral("http://zelmoravit.hu/"), QStringLiteral("ugyfelszolgalat.php")),
              QUrl(QStringLiteral("http://zelmoravit.hu/ugyfelszolgalat.php")));
    // An address of blanks counts as empty.
    EXPECT_FALSE(KeszitoOldalCim(QStringLiteral("  "), QStringLiteral("x")).isValid());
}

// Each switch must do two things: store a value that its own query reads back, and show exactly
// one information message. The four calls run in a fixed order, because the texts are checked by
// position below.
TEST(Frissites, VerzioMenuKapcsoloi)
{
    teszt::TesztBeallitasok beallitasok;
    teszt::UzenetFigyelo figyelo;
    FrissitesKeresesKapcsolas(false);
    EXPECT_FALSE(FrissitesKeresesBekapcsolva());
    FrissitesKeresesKapcsolas(true);
    EXPECT_TRUE(FrissitesKeresesBekapcsolva());
    RendszeruzenetekKapcsolas(false);
    EXPECT_FALSE(RendszeruzenetekEngedelyezve());
    RendszeruzenetekKapcsolas(true);
    EXPECT_TRUE(RendszeruzenetekEngedelyezve());
    // Stops the test when the count differs, because the indexes 0 to 3 below would otherwise run
    // past the end.
    ASSERT_EQ(figyelo.uzenetek.size(), 4u);
    for (const teszt::Uzenet& u : figyelo.uzenetek) {
        EXPECT_EQ(u.tipus, UzenetTipus::Informacio);
        EXPECT_EQ(u.cim, QStringLiteral("Információ"));
    }
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Frissítések automatikus keresése kikapcsolva!\rA program "
                                                         "frissen tartásához rendszeresen látogasson el honlapunkra!"));
    EXPECT_EQ(figyelo.uzenetek[1].szoveg,
              QStringLiteral("Frissítések automatikus keresése bekapcsolva!\rA program induláskor ellenőrizni fogja, "
                             "hogy biztosan a legfrissebb verzióval dolgozik-e."));
    EXPECT_EQ(figyelo.uzenetek[2].szoveg,
              QStringLiteral("Távoli rendszerüzenetek letiltva!\rFIGYELEM! A funkció letiltása miatt nem tudjuk majd "
                             "értesíteni, ha fontos jogszabályváltozás történne az Ön által használt verzióban!"));
    EXPECT_EQ(figyelo.uzenetek[3].szoveg,
              QStringLiteral("Távoli rendszerüzenetek engedélyezve!\rA program induláskor ellenőrizni fogja, hogy "
                             "van-e fontos rendszerüzenet (pl. jogszabályváltozás) az Ön által használt verzióra "
                             "vonatkozóan."));
}

// Walks the stored day number through its cases: both switches off, first contact, same day, an
// earlier day and the next day. The steps build on each other, since each successful call changes
// what the next one compares with.
TEST(Frissites, NapiKapcsolatLegfeljebbNaponteEgyszer)
{
    const QString b = QStringLiteral("Beállítások");
    const QString r = QStringLiteral("Rendszeruzenet");
    const QString utolso = QStringLiteral("LastTryConnectToZelmoravit");
    teszt::TesztBeallitasok beallitasok;
    const QDate ujev(2024, 1, 1);

    // Both switches off: no contact and nothing stored.
    SetRegFuggo(true, b, QStringLiteral("Frissítések keresése"), QStringLiteral("0"));
    SetRegFuggo(true, r, QStringLiteral("Rendszeruzenetek engedelyezese"), QStringLiteral("0"));
    SetRegFuggo(true, b, utolso, QStringLiteral("0"));
    EXPECT_FALSE(NapiKapcsolatEsedekes(ujev));
    // The stored "0" is far below today's number, so only the switches can have caused the
    // refusal; it also shows that a refused call writes nothing.
    EXPECT_EQ(GetRegFuggo(true, b, utolso, {}), QStringLiteral("0"));

    // Either switch is enough; the day number counts from 30 December 1899.
    SetRegFuggo(true, r, QStringLiteral("Rendszeruzenetek engedelyezese"), QStringLiteral("1"));
    EXPECT_TRUE(NapiKapcsolatEsedekes(ujev));
    // 1 January 2024 is 45292 days after 30 December 1899.
    EXPECT_EQ(GetRegFuggo(true, b, utolso, {}), QStringLiteral("45292"));
    // The first call stored 45292, and an equal number is not above it.
    EXPECT_FALSE(NapiKapcsolatEsedekes(ujev));
    // A clock set back gives 45291, which is below the stored number, so there is no contact and
    // 45292 stays.
    EXPECT_FALSE(NapiKapcsolatEsedekes(ujev.addDays(-1)));
    EXPECT_TRUE(NapiKapcsolatEsedekes(ujev.addDays(1)));
    EXPECT_EQ(GetRegFuggo(true, b, utolso, {}), QStringLiteral("45293"));
}

// ---------------------------------------------------------------------------------------------
// Against the local HTTPS update site

const QString kNincsKapcsolat = QStringLiteral("Nem sikerült az Interneten keresztül történő kapcsolódás!\r\r"
                                               "Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?");
const QString kLegfrissebb = QStringLiteral("Jelenleg Ön a program legfrissebb verzióját használja!");

// Runs the openssl command line tool in the given folder, so relative file names in the arguments
// land there. Failure is both recorded with the tool's output and returned, which lets callers
// chain calls with && or stop through ASSERT_TRUE.
bool OpenSsl(const QString& mappa, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(mappa);
    // Puts error output into the same stream, so that readAll below also returns the tool's error
    // text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // waitForFinished is false when the tool could not be started or ran longer than 30 seconds.
    // The exit code is meaningful only after a normal exit, hence the order of the checks.
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << args.join(u' ').toStdString() << ": " << p.readAll().toStdString();
    return ok;
}

// Gives each test its own keys, site, download folder and environment, so files and recorded calls
// do not carry over from one test to the next.
class FrissitesTeszt : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the keys,
    // the server and the environment.
    void SetUp() override
    {
        const QString s = kulcsok.path();
        ASSERT_TRUE(Kulcs(s, QStringLiteral("keszito")));
        // A second valid key pair whose public half is never given to the environment; it makes
        // signatures that are well formed but from the wrong signer.
        ASSERT_TRUE(Kulcs(s, QStringLiteral("idegen")));
        szerver = teszt::HttpsSzerver({QStringLiteral("--mappa"), oldal.path()});
        ASSERT_NE(szerver->port(), 0);

        // Starts from the program's own defaults, so the download function stays the real one.
        // Everything set below replaces a value that would depend on the machine or affect it.
        k = AlapFrissitesKornyezet();
        k.letoltesMappa = program.path();
        k.programVerzio = QStringLiteral("1.0.3.124");
        k.oldalCim = szerver->url(QStringLiteral("/fajl"));
        k.weboldal = QStringLiteral("www.zelmoravit.hu");
        QFile pub(QDir(s).filePath(QStringLiteral("keszito.pub")));
        ASSERT_TRUE(pub.open(QIODevice::ReadOnly));
        k.nyilvanosKulcs = pub.readAll();
        // Records the address before answering, so a browser that "fails" still shows what it was
        // asked to open.
        k.bongeszo = [this](const QUrl& u) {
            megnyitott << u.toString();
            return bongeszoMukodik;
        };
        // Nothing is executed. The file is read at the moment of the start, so a test sees the
        // contents that would have run, whatever happens to the file later.
        k.telepitoInditas = [this](const QString& p) {
            inditott << p;
            QFile f(p);
            if (f.open(QIODevice::ReadOnly))
                inditottTartalom = f.readAll();
            return true;
        };
        // Only counts, as ending the application here would end the test run.
        k.kilepes = [this] { ++kilepesek; };
    }

    // Writes `nev`.key and `nev`.pub (PEM) into the folder. The public key is derived from the
    // private one, so the second command runs only when the first succeeded.
    static bool Kulcs(const QString& mappa, const QString& nev)
    {
        return OpenSsl(mappa, {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("EC"),
                               QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                               QStringLiteral("-out"), nev + QStringLiteral(".key")})
               && OpenSsl(mappa, {QStringLiteral("pkey"), QStringLiteral("-in"), nev + QStringLiteral(".key"),
                                  QStringLiteral("-pubout"), QStringLiteral("-out"), nev + QStringLiteral(".pub")});
    }
    // Replaces a file of the same name, which lets a test change the site between two searches.
    // The data is flushed when the QFile goes out of scope, so the server sees the full file once
    // this returns.
    void Fajl(const QString& nev, const QByteArray& tartalom)
    {
        QFile f(QDir(oldal.path()).filePath(nev));
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tartalom);
    }
    void Fajlinfo(const QString& szoveg) { Fajl(kFajlinfoNev, szoveg.toUtf8()); }
    // The installer on the site with its signature by the key `kulcs`.
    void Telepito(const QString& nev, const QByteArray& tartalom, const QString& kulcs)
    {
        // The file must be on the site before signing, because openssl reads it from there.
        // Changing it afterwards makes the signature invalid, which one test uses on purpose.
        Fajl(nev, tartalom);
        ASSERT_TRUE(OpenSsl(oldal.path(), {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-sign"),
                                           QDir(kulcsok.path()).filePath(kulcs + QStringLiteral(".key")),
                                           QStringLiteral("-out"), nev + QStringLiteral(".sig"), nev}));
    }
    // A mark that was never written reads as "0", the same as an unread message; "1" means it is
    // not to be shown again.
    QString Olvasott(int szam) const
    {
        return GetRegFuggo(true, QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_%1").arg(szam),
                           QStringLiteral("0"));
    }
    // Writes "0" instead of removing the value, which Olvasott reports in the same way.
    void OlvasottTorles(int szam)
    {
        SetRegFuggo(true, QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_%1").arg(szam),
                    QStringLiteral("0"));
    }

    // Read marks and switches stay in this test's own settings.
    teszt::TesztBeallitasok beallitasok;
    // Holds the private keys apart from the served folder `oldal`.
    QTemporaryDir kulcsok;
    QTemporaryDir oldal;
    // The download target. It starts empty, so files found in it come from the search.
    QTemporaryDir program;
    // Declared after the folders, so it is destroyed before them and the served folder is still
    // there while the server stops.
    std::unique_ptr<teszt::TesztSzerver> szerver;
    FrissitesKornyezet k;
    QStringList megnyitott;
    // Set to false to play a browser that does not start.
    bool bongeszoMukodik = true;
    QStringList inditott;
    QByteArray inditottTartalom;
    int kilepesek = 0;

private:
    teszt::TarsProgramKornyezet m_tarsProgramok;
};

// The first line offers a higher version, but for product 2, so it must not count. The line for
// product 3 equals the running version, and equal is not newer. Only the manual search says so;
// the automatic one stays silent.
TEST_F(FrissitesTeszt, NincsUjabbVerzio_KeziKeresesSzol_AutomatikusHallgat)
{
    Fajlinfo(QStringLiteral("2|1.0.9.999\r\n3|1.0.3.124\r\n"));
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(FrissitesKeresese(false, true, false, k), FrissitesEredmeny::Kesz);
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Informacio);
        EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Információ"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, kLegfrissebb);
    }
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(FrissitesKeresese(true, true, true, k), FrissitesEredmeny::Kesz);
        EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.Szovegek().join(u'|').toStdString();
    }
    // The information file is not left behind.
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(kFajlinfoNev)));
    // Guards the front() call below, which needs a request to be there.
    ASSERT_FALSE(szerver->keresek().isEmpty());
    // The information file is requested directly under the site's base address.
    EXPECT_EQ(szerver->keresek().front().value(QStringLiteral("ut")).toString(), QStringLiteral("/fajl/!fajlinfo.txt"));
    EXPECT_TRUE(inditott.isEmpty());
}

// The full successful path: description, question, network warning, last confirmation, download,
// signature check, start and exit.
TEST_F(FrissitesTeszt, UjVerzioJoAlairassal_TelepitoElindulEsAProgramKilep)
{
    const QString nev = QStringLiteral("zododo_frissites_1_0_3_125.exe");
    Telepito(nev, QByteArrayLiteral("telepito tartalma"), QStringLiteral("keszito"));
    // The description is the text after the date. "<br>" becomes a line break and a further "|" is
    // dropped, so "Gyorsabb|mentés" is shown as "Gyorsabbmentés". A DETAIL line after the version
    // line comes too late for the question and must not appear in it.
    Fajlinfo(QStringLiteral("DETAIL:3|2026.12.01|Új számlakép<br>Gyorsabb|mentés\n"
                            "3|1.0.3.125\n"
                            "DETAIL:3|2026.12.02|Ez már későn jön\n"));
    // Two answers serve three messages, because the warning in the middle asks nothing.
    teszt::UzenetFigyelo figyelo({true, true});
    EXPECT_EQ(FrissitesKeresese(true, true, false, k), FrissitesEredmeny::Telepites);

    ASSERT_EQ(figyelo.uzenetek.size(), 3u) << figyelo.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Frissítés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("Már elérhető a program új verziója (1.0.3.125), mely az alábbi fejlesztéseket "
                             "tartalmazza:\r\rÚj számlakép\rGyorsabbmentés\r\rKívánja most feltelepíteni az új "
                             "verziót?"));
    EXPECT_EQ(figyelo.uzenetek[1].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[1].cim, QStringLiteral("Figyelmeztetés"));
    // Only the beginning of the long warning is compared.
    EXPECT_TRUE(figyelo.uzenetek[1].szoveg.startsWith(
        QStringLiteral("Figyelem!\r\rAmennyiben a programot hálózatosan használja más felhasználókkal közösen")));
    EXPECT_EQ(figyelo.uzenetek[2].cim, QStringLiteral("Figyelem"));
    EXPECT_EQ(figyelo.uzenetek[2].szoveg,
              QStringLiteral("Biztos benne, hogy minden gépén bezárták a programot és indulhat a telepítés?"));

    ASSERT_EQ(inditott.size(), 1);
    // The installer starts by its full path in the download folder, not by its bare name.
    EXPECT_EQ(inditott[0], QDir(program.path()).filePath(nev));
    EXPECT_EQ(inditottTartalom, QByteArrayLiteral("telepito tartalma"));
    // The program ends exactly once, and only because the start reported success.
    EXPECT_EQ(kilepesek, 1);
}

// Refusing is not a failure: the result is Kesz. In a manual search the refusal leads to a second
// question about future notices, and No there switches the automatic search off.
TEST_F(FrissitesTeszt, UjVerzio_LeirasNelkul_NemKer_EsNemKerErtesitest)
{
    Fajlinfo(QStringLiteral("3|1.0.3.130\n"));
    // Turned on beforehand, so the switch read as off at the end can come only from the answer.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Frissítések keresése"), QStringLiteral("1"));
    teszt::UzenetFigyelo figyelo({false, false});
    EXPECT_EQ(FrissitesKeresese(false, true, false, k), FrissitesEredmeny::Kesz);
    // Exactly two messages, so switching off this way does not add the notice that the menu shows.
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    // Without DETAIL lines the sentence ends after the version and no list follows.
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Már elérhető a program új verziója (1.0.3.130)!\r\rKívánja "
                                                         "most feltelepíteni az új verziót?"));
    EXPECT_EQ(figyelo.uzenetek[1].cim, QStringLiteral("Kérdés"));
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("Szeretné, hogy a program a jövőben is automatikusan "
                                                         "értesítse Önt az új verziók megjelenéséről?"));
    EXPECT_FALSE(FrissitesKeresesBekapcsolva());
    EXPECT_TRUE(inditott.isEmpty());
}

// An installer whose signature does not verify is deleted and never started.
TEST_F(FrissitesTeszt, RosszAlairasuTelepitoNemIndul)
{
    const QString nev = QStringLiteral("zododo_frissites_1_0_3_125.exe");
    // One way to spoil the signature check, with a step that prepares the site or the environment
    // for it.
    struct Eset {
        const char* mi;
        std::function<void()> elokeszites;
    };
    // The steps capture by reference, so they act on the fixture when the loop calls them, not
    // while the table is built.
    const Eset esetek[] = {
        {"idegen kulcs", [&] { Telepito(nev, "telepito", QStringLiteral("idegen")); }},
        {"módosított telepítő",
         [&] {
             Telepito(nev, "telepito", QStringLiteral("keszito"));
             // Must follow the signing: the signature now belongs to the old contents.
             Fajl(nev, "telepito, de mas");
         }},
        {"nincs aláírás",
         [&] {
             Telepito(nev, "telepito", QStringLiteral("keszito"));
             // Telepito always writes a signature, so it is removed afterwards.
             QFile::remove(QDir(oldal.path()).filePath(nev + QStringLiteral(".sig")));
         }},
        {"üres kulcs beállítás",
         [&] {
             Telepito(nev, "telepito", QStringLiteral("keszito"));
             k.nyilvanosKulcs.clear();
         }},
    };
    Fajlinfo(QStringLiteral("3|1.0.3.125\n"));
    // Kept because the last case clears the key; the loop puts it back before each case, so every
    // case has just its own defect.
    const QByteArray kulcs = k.nyilvanosKulcs;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        k.nyilvanosKulcs = kulcs;
        e.elokeszites();
        // Yes, Yes to install, then No to the download page.
        teszt::UzenetFigyelo figyelo({true, true, false});
        EXPECT_EQ(FrissitesKeresese(false, true, false, k), FrissitesEredmeny::Sikertelen);
        EXPECT_TRUE(inditott.isEmpty());
        EXPECT_EQ(kilepesek, 0);
        // Neither the installer nor its signature may stay in the program folder, where it could
        // be started by hand.
        EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(nev)));
        EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(nev + QStringLiteral(".sig"))));
        const QStringList szovegek = figyelo.Szovegek();
        // A refused installer ends like a failed connection, with the offer of the download page
        // as the last message.
        EXPECT_EQ(szovegek.last(), kNincsKapcsolat) << szovegek.join(u'|').toStdString();
        EXPECT_TRUE(megnyitott.isEmpty());
    }
}

// The address points to the running server's own port but names plain http. The search must fail
// on the scheme itself, silently when automatic and with the download page when manual.
TEST_F(FrissitesTeszt, SimaHttpCimetNemKeresFel)
{
    Fajlinfo(QStringLiteral("3|1.0.3.125\n"));
    k.oldalCim = QStringLiteral("http://127.0.0.1:%1/fajl").arg(szerver->port());
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(FrissitesKeresese(true, true, true, k), FrissitesEredmeny::Sikertelen);
        EXPECT_TRUE(figyelo.uzenetek.empty());
    }
    {
        // A manual search offers the download page, which opens under the maker's web address.
        teszt::UzenetFigyelo figyelo({true});
        EXPECT_EQ(FrissitesKeresese(false, true, false, k), FrissitesEredmeny::Sikertelen);
        // The question and, after Yes, the reminder to leave the program before installing.
        ASSERT_EQ(figyelo.uzenetek.size(), 2u);
        EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Frissítés"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, kNincsKapcsolat);
        EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("A frissítés telepítése előtt feltétlen lépjen ki a "
                                                             "programból!"));
        EXPECT_EQ(megnyitott, QStringList{QStringLiteral("https://www.zelmoravit.hu/frissites.php?programid=3")});
    }
    // The server's log is empty, so the address was refused before any request reached it.
    EXPECT_TRUE(szerver->naplo().isEmpty());
    EXPECT_TRUE(inditott.isEmpty());
}

// Two failures with the same outcome: the file cannot be downloaded, or it can but a line in it
// cannot be read.
TEST_F(FrissitesTeszt, HianyzoFajlinfoEsOlvashatatlanSzam)
{
    // No file on the site.
    {
        teszt::UzenetFigyelo figyelo({false});
        EXPECT_EQ(FrissitesKeresese(false, true, false, k), FrissitesEredmeny::Sikertelen);
        EXPECT_EQ(figyelo.Szovegek(), QStringList{kNincsKapcsolat});
    }
    // An unreadable build range ends the reading as a failure.
    Fajlinfo(QStringLiteral("SYSMSG:3|1x-200||90001||Szöveg|\n3|1.0.3.124\n"));
    // "1x" is not a number. Reading stops there, so neither the message nor the valid version line
    // after it has an effect, and the user gets only the connection question.
    teszt::UzenetFigyelo figyelo({false});
    EXPECT_EQ(FrissitesKeresese(false, true, true, k), FrissitesEredmeny::Sikertelen);
    EXPECT_EQ(figyelo.Szovegek(), QStringList{kNincsKapcsolat});
}

// Checks which system messages are due for a build and a company, and that they appear in the
// order of the file.
TEST_F(FrissitesTeszt, RendszeruzenetekBuildTartomanyEsFeltetelek)
{
    // Clears the marks first, so a missing message is due to its range, condition or product and
    // not to an earlier reading. 90014 is included for the same reason.
    for (int szam : {90011, 90012, 90013, 90014})
        OlvasottTorles(szam);
    // The fields are product, build range, condition words, message number, web address and text.
    // Both ends of a range belong to it: build 124 gets "100-124" but not "125-200", and build 125
    // the reverse.
    Fajlinfo(QStringLiteral("SYSMSG:3|100-124||90011||Tartományban|\n"
                            "SYSMSG:3|125-200||90012||Későbbi buildeknek|\n"
                            "SYSMSG:3|100-200|EZODODO_1 NAVBEKOT_1|90013||Elektronikus és NAV|\n"
                            "SYSMSG:2|100-200||90014||Más termék|\n"));
    struct Eset {
        const char* verzio;
        const char* mod;
        const char* navUser;
        QStringList vartSzovegek;
    };
    // The third and fourth rows each meet one of the two conditions of message 90013, which is not
    // enough; the last row meets both.
    const Eset esetek[] = {
        {"1.0.3.124", "PAPER", "", {QStringLiteral("Tartományban")}},
        {"1.0.3.125", "PAPER", "", {QStringLiteral("Későbbi buildeknek")}},
        {"1.0.3.125", "ELEKTRONIKUS", "", {QStringLiteral("Későbbi buildeknek")}},
        {"1.0.3.125", "PAPER", "nav", {QStringLiteral("Későbbi buildeknek")}},
        {"1.0.3.124", "ELEKTRONIKUS", "nav", {QStringLiteral("Tartományban"), QStringLiteral("Elektronikus és NAV")}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.verzio + std::string(" ") + e.mod + " " + e.navUser);
        k.programVerzio = QString::fromLatin1(e.verzio);
        k.zododozasiMod = QString::fromLatin1(e.mod);
        k.navOnlineUser = QString::fromLatin1(e.navUser);
        // Answers Yes to every question, however many messages a row brings.
        teszt::UzenetFigyelo figyelo(true);
        EXPECT_EQ(FrissitesKeresese(true, false, true, k), FrissitesEredmeny::Kesz);
        QStringList szovegek;
        for (const teszt::Uzenet& u : figyelo.uzenetek) {
            EXPECT_EQ(u.cim, QStringLiteral("Rendszerüzenet"));
            szovegek << u.szoveg;
        }
        QStringList vart;
        // A message without a web address is followed directly by the question whether to show it
        // again.
        for (const QString& s : e.vartSzovegek)
            vart << s + QStringLiteral("\r\rSzeretné, hogy ez az üzenet legközelebb is megjelenjen?");
        EXPECT_EQ(szovegek, vart);
    }
    // Yes kept every message unread.
    for (int szam : {90011, 90012, 90013})
        EXPECT_EQ(Olvasott(szam), QStringLiteral("0"));
}

// The first half covers the three kinds of address and the read mark; the second half runs a later
// build against those marks with a browser that fails.
TEST_F(FrissitesTeszt, RendszeruzenetNemValaszraTobbeNemJelenikMeg_CsakWebcimNyilik)
{
    for (int szam : {90021, 90022, 90023})
        OlvasottTorles(szam);
    // One web page, one local file address and one of blanks. All three texts are shown, but only
    // the first address may reach the browser.
    Fajlinfo(QStringLiteral("SYSMSG:3|1-1000||90021|https://www.zelmoravit.hu/hir.php|Jogszabályváltozás|\n"
                            "SYSMSG:3|1-1000||90022|file:///etc/passwd|Helyi fájl|\n"
                            "SYSMSG:3|1-1000||90023|   |Cím nélkül|\n"));
    {
        // No to the first message, Yes to the other two, in the order of the file.
        teszt::UzenetFigyelo figyelo({false, true, true});
        EXPECT_EQ(FrissitesKeresese(true, false, true, k), FrissitesEredmeny::Kesz);
        ASSERT_EQ(figyelo.uzenetek.size(), 3u);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("Jogszabályváltozás\r\rAz üzenet elolvasása után a program fel fogja navigálni erre "
                                 "az oldalra:\rhttps://www.zelmoravit.hu/hir.php\r\rSzeretné, hogy ez az üzenet "
                                 "legközelebb is megjelenjen?"));
        // An address of blanks is treated as none, so the text announces no page.
        EXPECT_EQ(figyelo.uzenetek[2].szoveg,
                  QStringLiteral("Cím nélkül\r\rSzeretné, hogy ez az üzenet legközelebb is megjelenjen?"));
    }
    // The browser got only the web page, whatever the answer was.
    EXPECT_EQ(megnyitott, QStringList{QStringLiteral("https://www.zelmoravit.hu/hir.php")});
    // No stored the mark, while the page was opened all the same; Yes left the second message
    // unread.
    EXPECT_EQ(Olvasott(90021), QStringLiteral("1"));
    EXPECT_EQ(Olvasott(90022), QStringLiteral("0"));

    // Hidden for good, also at a later build; a browser that does not start is reported.
    k.programVerzio = QStringLiteral("1.0.3.900");
    bongeszoMukodik = false;
    SetRegFuggo(true, QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_90022"), QStringLiteral("1"));
    SetRegFuggo(true, QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_90023"), QStringLiteral("1"));
    // Build 900 is inside 1-1000, so only its mark can hold back 90021. The new number 90024 has
    // no mark and is shown.
    Fajlinfo(QStringLiteral("SYSMSG:3|1-1000||90021|https://www.zelmoravit.hu/hir.php|Jogszabályváltozás|\n"
                            "SYSMSG:3|1-1000||90024|https://www.zelmoravit.hu/masik.php|Másik|\n"));
    OlvasottTorles(90024);
    teszt::UzenetFigyelo figyelo(true);
    // A browser that does not start does not turn the search into a failure.
    EXPECT_EQ(FrissitesKeresese(true, false, true, k), FrissitesEredmeny::Kesz);
    // The question of 90024 and the warning about the browser; 90021 adds nothing.
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(QStringLiteral("Másik\r\r")));
    EXPECT_EQ(figyelo.uzenetek[1].tipus, UzenetTipus::Figyelmeztetes);
    // The warning repeats the address, so the user can open it by hand.
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("Az internet böngésző alkalmazás automatikus megnyitása nem "
                                                         "sikerült!\rLátogassa meg az alábbi linket:\r"
                                                         "https://www.zelmoravit.hu/masik.php"));
    for (int szam : {90021, 90022, 90023, 90024})
        OlvasottTorles(szam);
}

} // namespace
