/*
 * Checks the settings store and the SQL password file through their public functions, writing and
 * reading real files. Nothing is removed afterwards, so a test that expects a default or a missing
 * password needs a store where an earlier run has not left that key. The settings tests use
 * different section and name pairs, so one does not disturb another.
 */
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/sqljelszo.h"

namespace {

TEST(RegBeallitas, RoundTripsPerUserAndInstallationApart)
{
    // The default must come back before the first write, which holds only while the store has no
    // such key.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("ÚjSzakasz"), QStringLiteral("Érték"), QStringLiteral("alap")),
              QStringLiteral("alap"));
    SetRegFuggo(true, QStringLiteral("ÚjSzakasz"), QStringLiteral("Érték"), QStringLiteral("tárolt őű"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("ÚjSzakasz"), QStringLiteral("Érték"), QStringLiteral("alap")),
              QStringLiteral("tárolt őű"));
    // The installation values are another store.
    EXPECT_EQ(GetRegFuggo(false, QStringLiteral("ÚjSzakasz"), QStringLiteral("Érték"), QStringLiteral("alap")),
              QStringLiteral("alap"));
    // An empty stored text is a value, not a missing one.
    SetRegFuggo(true, QStringLiteral("ÚjSzakasz"), QStringLiteral("Üres"), QString());
    // The default "x" would show that the empty text was taken for a missing value.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("ÚjSzakasz"), QStringLiteral("Üres"), QStringLiteral("x")), QString());
}

TEST(RegBeallitas, TrailingBackslashOfTheSectionIsDropped)
{
    SetRegFuggo(true, QStringLiteral("AblakMeret"), QStringLiteral("TProba"), QStringLiteral("800x600"));
    // Written without the backslash and read with it: both spellings must lead to the same group.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("AblakMeret\\"), QStringLiteral("TProba"), QString()),
              QStringLiteral("800x600"));
}

TEST(RegBeallitas, EmptySectionIsTheProgramKey)
{
    SetRegFuggo(false, QString(), QStringLiteral("SQLUSER"), QStringLiteral("admin"));
    EXPECT_EQ(GetRegFuggo(false, QString(), QStringLiteral("SQLUSER"), QStringLiteral("sa")), QStringLiteral("admin"));
    // The same name inside a section is a different key, so the value stored without a section
    // must not show through.
    EXPECT_EQ(GetRegFuggo(false, QStringLiteral("Beállítások"), QStringLiteral("SQLUSER"), QStringLiteral("sa")),
              QStringLiteral("sa"));
}

TEST(RegBeallitas, ValueNamesWithSlashesStayOneValue)
{
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("a/b\\c"), QStringLiteral("1"));
    // Both separators are replaced on writing and on reading alike, so the pair meets at the key
    // "E-mail/a|b|c".
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("a/b\\c"), QStringLiteral("0")),
              QStringLiteral("1"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("a"), QStringLiteral("0")),
              QStringLiteral("0"));
}

TEST(RegBeallitas, ValueNamesMatchWithoutRegardToCase)
{
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Timeout CEG1"), QStringLiteral("30"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("TimeOut CEG1"), QStringLiteral("20")),
              QStringLiteral("30"));
    // Nothing is stored under this name in any case yet, so the search through the group must end
    // in the default.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("KÓDOLÁS CEG1"), QStringLiteral("x")),
              QStringLiteral("x"));
    // Writing under another case replaces the stored value instead of adding a twin.
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("TIMEOUT CEG1"), QStringLiteral("40"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Timeout CEG1"), QString()),
              QStringLiteral("40"));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Kódolás CEG1"), QStringLiteral("ISO-8859-2"));
    // The accented letter differs in case too, so the comparison has to fold more than the ASCII
    // letters.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("kÓdolás cEG1"), QString()),
              QStringLiteral("ISO-8859-2"));
    // Opens the INI file directly, because reading through GetRegFuggo would find a value even if
    // two spellings were stored side by side.
    QSettings s(RegFajlNev(true), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("E-mail"));
    int talalat = 0;
    for (const QString& k : s.childKeys())
        talalat += k.compare(QStringLiteral("timeout ceg1"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    // "Timeout CEG1" and "TIMEOUT CEG1" were both written, yet one key may remain.
    EXPECT_EQ(talalat, 1);
}

TEST(RegBeallitas, GetBuildSzam)
{
    struct Eset {
        const char* be;
        int ki;
    };
    // Covers a text without dots, an empty last part, a part that is not a number, an empty text
    // and leading zeros, which stay decimal: "007" is 7.
    const Eset esetek[] = {{"3.8.8.124", 124}, {"124", 124}, {"3.8.8.", 0}, {"3.8.x", 0}, {"", 0}, {"1.0.0.007", 7}};
    for (const auto& e : esetek)
        EXPECT_EQ(GetBuildSzam(QString::fromLatin1(e.be)), e.ki) << e.be;
}

TEST(RegBeallitas, EgergorgoIranyitasOnlyForTwo)
{
    // With no value stored the switch is off; after "2" it is on, and the setter stores "0", which
    // turns it off again.
    EXPECT_FALSE(GetEgergorgoIranyitas());
    SetRegFuggo(true, QStringLiteral("Desktop"), QStringLiteral("MouseWheelRouting"), QStringLiteral("2"));
    EXPECT_TRUE(GetEgergorgoIranyitas());
    SetEgergorgoIranyitas();
    EXPECT_FALSE(GetEgergorgoIranyitas());
}

TEST(SQLJelszo, PasswordFileKeepsOneEntryPerServerAndUser)
{
    EXPECT_FALSE(SQLJelszoBetoltese(QStringLiteral("h"), 1, QStringLiteral("sa")).has_value());
    ASSERT_TRUE(SQLJelszoMentese(QStringLiteral("h"), 1, QStringLiteral("sa"), QStringLiteral("egy")));
    ASSERT_TRUE(SQLJelszoMentese(QStringLiteral("h"), 2, QStringLiteral("sa"), QStringLiteral("ketto:\\x")));
    // Same server, number and user as the first save, so it must replace "egy" rather than add an
    // entry.
    ASSERT_TRUE(SQLJelszoMentese(QStringLiteral("h"), 1, QStringLiteral("sa"), QStringLiteral("uj")));
    EXPECT_EQ(SQLJelszoBetoltese(QStringLiteral("h"), 1, QStringLiteral("sa")), QStringLiteral("uj"));
    // The colon and the backslash in the password must come back unchanged.
    EXPECT_EQ(SQLJelszoBetoltese(QStringLiteral("h"), 2, QStringLiteral("sa")), QStringLiteral("ketto:\\x"));
    EXPECT_FALSE(SQLJelszoBetoltese(QStringLiteral("h"), 1, QStringLiteral("mas")).has_value());
    QFile f(SQLJelszoFajl());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Three saves for two different keys leave two lines.
    EXPECT_EQ(f.readAll().count('\n'), 2);
    // The mask covers reading by the group and by others, and writing by others; none of these
    // bits may be set.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    // The password never reaches the settings files.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
    QFile ini(s.fileName());
    // The settings file may not exist when this test runs alone; the check is then skipped.
    if (ini.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(ini.readAll().contains("ketto"));
    }
}

} // namespace
