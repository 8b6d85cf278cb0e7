/*
 * Checks the shut-down functions against a fixed "today", so no result depends on the real date.
 * Rotation and settings run in temporary folders, while the reminder and invoice questions are
 * compared as whole texts. The fixture tests go further: they set up a system database with one
 * company on the test server, make real backups and read the time of the last one back.
 */
#include "shell/leallitas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/regbeallitas.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/testdb.h"

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Expected file names are counted from this day, five days back being 20261214; the date written
// out in Mai() must change together with it.
const QDate kMa(2026, 12, 19);

void UresFajl(const QString& fajl)
{
    // Opening for writing creates the file, and the destructor closes it, so an empty file is
    // left.
    QFile f(fajl);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QStringList Fajlok(const QString& mappa)
{
    // Sorted by name, so the comparisons do not depend on the order the file system gives.
    return QDir(mappa).entryList(QDir::Files, QDir::Name);
}

TEST(AutomataMentes, RotacioAMegtartottNapokig)
{
    // The folder and its files are deleted when the test ends.
    QTemporaryDir d;
    const QString alap = QStringLiteral("automata_mentés_zm_gralvinto_Első Kft.");
    // Today and nine earlier days with a gap; a file of another company; one older than a year.
    const QList<int> napok{0, 1, 2, 4, 5, 6, 8, 9, 10, 12};
    // With 5 kept, the files of days 0, 1, 2, 4 and 5 stay and those of 6, 8, 9, 10 and 12 go. The
    // missing days 3 and 7 must not use up a place.
    for (int n : napok) {
        UresFajl(
            d.filePath(alap + u'_' + kMa.addDays(-n).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".grm")));
        // Each day gets its pair, to show that both files go together.
        UresFajl(
            d.filePath(alap + u'_' + kMa.addDays(-n).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".gri")));
    }
    // Lies within the searched days but has another stem, so the rotation must not find it.
    UresFajl(d.filePath(QStringLiteral("automata_mentés_zm_gralvinto_Más Bt._20261201.grm")));
    // This date is 383 days before the fixed day, past the 365 that the rotation looks back.
    UresFajl(d.filePath(alap + QStringLiteral("_20251201.grm")));

    AutomataMentesRotacio(d.path(), alap, kMa, 5);
    // Compares the whole folder, so a file deleted wrongly shows as well as one left behind. In
    // each pair ".gri" sorts before ".grm".
    EXPECT_EQ(Fajlok(d.path()).join(u'\n').toStdString(),
              (QStringList{QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20251201.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261214.gri"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261214.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261215.gri"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261215.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261217.gri"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261217.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261218.gri"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261218.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261219.gri"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első Kft._20261219.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Más Bt._20261201.grm")})
                  .join(u'\n')
                  .toStdString());
}

TEST(AutomataMentes, Beallitasok)
{
    const QString sz = QStringLiteral("Beállítások");
    // Settings of this test only, so the defaults show.
    QTemporaryDir sajat;
    // Must come before the first reading, or values stored elsewhere could hide the defaults.
    BeallitasHelyekMappaban(sajat.path());
    // The trailing slash is deliberate: the expected folder below has a single separator.
    LeallitasBeallitasok b = LeallitasBeallitasokBetoltese(QStringLiteral("/opt/zododo/"));
    EXPECT_TRUE(b.KilepeskorUzenet);
    EXPECT_EQ(b.AutomataMentesMod, 1);
    EXPECT_EQ(b.AutomataMentesMappa, QStringLiteral("/opt/zododo/Automatikus mentés"));
    // An empty program path must give no folder at all, not "/Automatikus mentés".
    EXPECT_TRUE(LeallitasBeallitasokBetoltese(QString()).AutomataMentesMappa.isEmpty());
    EXPECT_EQ(b.MaxFajlok, 5);
    EXPECT_EQ(b.FigyelmeztetesNap, 7);

    struct Eset {
        const char* ertek;
        int mod;
    };
    // The last two values lie outside the known modes and must fall back to 1.
    for (const Eset& e : {Eset{"0", 0}, Eset{"1", 1}, Eset{"2", 2}, Eset{"3", 1}, Eset{"-1", 1}}) {
        SetRegFuggo(true, sz, QStringLiteral("Automatamentés programból"), QString::fromLatin1(e.ertek));
        // The value is added to the message so a failure tells which row broke.
        EXPECT_EQ(LeallitasBeallitasokBetoltese(QString()).AutomataMentesMod, e.mod) << e.ertek;
    }
    SetRegFuggo(true, sz, QStringLiteral("Program kilépéskor üzenet"), QStringLiteral("0"));
    EXPECT_FALSE(LeallitasBeallitasokBetoltese(QString()).KilepeskorUzenet);
    // Leaves the temporary place before its folder is deleted at the end of the test; otherwise
    // later tests would still point to it. The EXPECT checks above do not stop the test, so a
    // failed one does not skip this.
    BeallitasHelyekBeallitasa();
}

TEST(MentesEmlekezteto, Esedekesseg)
{
    struct Eset {
        int napjaMentve; // -1: never
        int napok;
        bool esedekes;
    };
    // The limit itself counts: 7 days of 7 is due, 6 is not. The rows with 0 and -2 show that a
    // switched-off reminder wins even over a company never backed up.
    const Eset esetek[] = {{7, 7, true},   {6, 7, false},  {-1, 7, true},   {0, 7, false},
                           {30, 0, false}, {-1, 0, false}, {-1, -2, false}, {1, 1, true}};
    for (const Eset& e : esetek) {
        // Late in the evening: the day counts, not the hours.
        const QDateTime utolso = e.napjaMentve < 0 ? QDateTime()
                                                   : QDateTime(kMa.addDays(-e.napjaMentve), QTime(23, 59));
        EXPECT_EQ(MentesEmlekeztetoEsedekes(utolso, kMa, e.napok), e.esedekes) << e.napjaMentve << " " << e.napok;
    }
}

TEST(MentesEmlekezteto, Szovegek)
{
    // One-digit day, hour, minute and second, to show that each is padded to two digits.
    const QDateTime ido(QDate(2026, 12, 1), QTime(8, 5, 9));
    EXPECT_EQ(MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta::RendszergazdaMasGepen, QStringLiteral("IRODA1"), ido),
              QStringLiteral("IRODA1 nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést a program "
                             "adatairól!\nA mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor "
                             "visszaállítható!\n\nAz utolsó mentés dátuma: 2026.12.01. 08:05:09"));
    // With a null time the last-backup line goes, and exactly one blank line must remain before
    // the closing question.
    EXPECT_EQ(MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta::RendszergazdaSzerveren, QString(), QDateTime()),
              QStringLiteral("A programból történő kilépés előtt készítsen adatairól biztonsági mentést!\nA "
                             "mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor visszaállítható!\n\n"
                             "Kívánja megnyitni a mentés elkészítésére szolgáló ablakot?"));
    // The machine name is passed in but must not appear in the ordinary user's text.
    EXPECT_EQ(MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta::Felhasznalo, QStringLiteral("IRODA1"), ido),
              QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program adatairól!\nA "
                             "mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor visszaállítható!\n\n"
                             "Az utolsó mentés dátuma: 2026.12.01. 08:05:09"));
}

TEST(NavKilepes, Kerdesek)
{
    // Written with LF where the function's own text has CR, so the comparison also proves the
    // conversion.
    const QString eleje = QStringLiteral(
        " db NAV bekötést érintő számla adatszolgáltatása még nem teljesült!\nAz adatszolgáltatást legkésőbb a "
        "kiállítástól számított 24 órán belül kell megtenni, az ezt meghaladó késedelmes adatszolgáltatás számlánként "
        "500 ezer forint bírsággal járhat!\nA programból most is kiléphet, de ebben az esetben gondoskodjon róla, hogy "
        "legkésőbb 24 órán belül ismét indítsa el azt, hogy a feladási folyamat sikeresen lezáruljon!\n\n");
    // One invoice asks in the singular; the case with 3 below needs the plural.
    EXPECT_EQ(NavKilepesKerdes(1, true), QStringLiteral("FIGYELEM!\n\n1") + eleje
                                             + QStringLiteral("Szeretné megtekinteni a folyamatban lévő számlát?"));
    EXPECT_EQ(NavKilepesKerdes(3, true), QStringLiteral("FIGYELEM!\n\n3") + eleje
                                             + QStringLiteral("Szeretné megtekinteni a folyamatban lévő számlákat?"));
    // Without the right to open invoices the count still shows, but the question turns to breaking
    // off the exit.
    EXPECT_EQ(NavKilepesKerdes(2, false),
              QStringLiteral("FIGYELEM!\n\n2") + eleje
                  + QStringLiteral("Kívánja megszakítani az állományból történő kilépést?"));
}

// The automatic backup on the test server: a system database with one company.
class AutomataMentesSzerveren : public ::testing::Test {
protected:
    // Order matters: the server settings come first, then the company database, then the company
    // row that names it.
    void SetUp() override
    {
        rendszer.SzerverBeallitasa();
        adatbazis = rendszer.CegAdatbazisTablakkal();
        // The colon cannot stay in the file name; Mai() expects an underscore in its place.
        cegId = rendszer.Ceg(QStringLiteral("Első: Kft."), adatbazis);
        k.szerver = teszt::Kapcsolat(QStringLiteral("automata_szerver"), QStringLiteral("postgres"));
        k.rendszer = rendszer.db;
        k.rendszerAdatbazis = QStringLiteral("zt_nem_hasznalt");
        k.programVerzio = QStringLiteral("1.0.0.1");
        // Only named, not created, so a test can check that nothing makes the folder without need.
        b.AutomataMentesMappa = m_mappa.filePath(QStringLiteral("Automatikus mentés"));
        b.MaxFajlok = 3;
    }

    QString Mai(const QString& kiterjesztes) const
    {
        // The name is written out rather than built with AutomataMentesAlapNev, so a mistake there
        // cannot hide in the expected value.
        return b.AutomataMentesMappa + QStringLiteral("/automata_mentés_zm_gralvinto_Első_ Kft._20261219")
               + kiterjesztes;
    }

    teszt::RendszerKornyezet rendszer;
    QString adatbazis;
    int cegId = 0;
    MentesKornyezet k;
    // GoogleTest builds a new fixture for each test, so a mode or folder changed in one does not
    // reach the next.
    LeallitasBeallitasok b;

private:
    // Parent of the backup folder; deleted with the backups when the fixture goes.
    QTemporaryDir m_mappa;
};

TEST_F(AutomataMentesSzerveren, NaponteEgyszerEsRotacio)
{
    // Not the server machine, or switched off: nothing.
    EXPECT_FALSE(Automatamentes(k, cegId, b, false, kMa));
    b.AutomataMentesMod = 0;
    EXPECT_FALSE(Automatamentes(k, cegId, b, true, kMa));
    // Both refusals above must come before the folder is created.
    EXPECT_FALSE(QFileInfo::exists(b.AutomataMentesMappa));

    // Earlier daily files, of which the kept number stays after today's backup.
    b.AutomataMentesMod = 1;
    ASSERT_TRUE(QDir().mkdir(b.AutomataMentesMappa));
    // Makes files for 18, 16, 15 and 12 December. With 3 kept, today's backup leaves itself and
    // those of the 18th and 16th.
    for (int n : {1, 3, 4, 7})
        UresFajl(b.AutomataMentesMappa + QStringLiteral("/automata_mentés_zm_gralvinto_Első_ Kft._")
                 + kMa.addDays(-n).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".grm"));
    EXPECT_TRUE(Automatamentes(k, cegId, b, true, kMa));
    // A size above 0 tells a real backup from the empty files made above.
    EXPECT_GT(QFileInfo(Mai(QStringLiteral(".grm"))).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(Mai(QStringLiteral(".gri"))));
    EXPECT_EQ(Fajlok(b.AutomataMentesMappa),
              (QStringList{QStringLiteral("automata_mentés_zm_gralvinto_Első_ Kft._20261216.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első_ Kft._20261218.grm"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első_ Kft._20261219.gri"),
                           QStringLiteral("automata_mentés_zm_gralvinto_Első_ Kft._20261219.grm")}));
    // Nothing in this test sets the time, so a value here shows that the backup itself recorded
    // it.
    const std::optional<QDateTime> utolso = UtolsoMentes(rendszer.db, cegId);
    ASSERT_TRUE(utolso.has_value());
    EXPECT_FALSE(utolso->isNull());

    // Mode 1: the second exit of the day makes none; mode 2 makes it again.
    EXPECT_FALSE(Automatamentes(k, cegId, b, true, kMa));
    b.AutomataMentesMod = 2;
    // Emptied on purpose: the file can only grow again if mode 2 really writes it anew.
    QFile::resize(Mai(QStringLiteral(".grm")), 0);
    EXPECT_TRUE(Automatamentes(k, cegId, b, true, kMa));
    EXPECT_GT(QFileInfo(Mai(QStringLiteral(".grm"))).size(), 0);

    // A company that is gone, or a folder that cannot be made: silently nothing.
    EXPECT_FALSE(Automatamentes(k, cegId + 100, b, true, kMa));
    // The parent folder does not exist either, and mkdir makes a single level, so creation fails.
    b.AutomataMentesMappa = QStringLiteral("/nincs/ilyen/Automatikus mentés");
    EXPECT_FALSE(Automatamentes(k, cegId, b, true, kMa));
}

TEST_F(AutomataMentesSzerveren, UtolsoMentesOlvasasa)
{
    // The row is there but its column is NULL: a filled optional holding a null time.
    const std::optional<QDateTime> soha = UtolsoMentes(rendszer.db, cegId);
    ASSERT_TRUE(soha.has_value());
    EXPECT_TRUE(soha->isNull());
    rendszer.Vegrehajt(QStringLiteral("update CEGEK set UTOLSOMENTES = '2026-12-12 10:00:00'"));
    // Comparing the optional directly also fails when nothing could be read.
    EXPECT_EQ(UtolsoMentes(rendszer.db, cegId), QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    // From the 12th to the 19th is exactly 7 days, the first day on which the reminder is due.
    EXPECT_TRUE(MentesEmlekeztetoEsedekes(*UtolsoMentes(rendszer.db, cegId), kMa, 7));
    // An ID without a row gives an empty optional, unlike the company never backed up.
    EXPECT_FALSE(UtolsoMentes(rendszer.db, cegId + 100).has_value());
}

} // namespace
