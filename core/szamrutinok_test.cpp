/*
 * Checks the rounding, VAT, formatting and amount-in-words routines against tables of inputs and
 * expected results. Amounts are written as texts and parsed by D, so no binary floating-point
 * value gets between the table and the routine. Most tests loop over a local table and print the
 * failing row's inputs; the words use a parameterized test fed by three lists. Tests that change
 * the login state use the MainMezok fixture, which restores it.
 */
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "core/szamrutinok.h"

namespace {

// Parses a table amount. A text that does not parse is reported as a failure and replaced with a
// default Decimal, so the remaining rows still run.
Decimal D(const char* s)
{
    const auto d = Decimal::Parse(QString::fromLatin1(s));
    EXPECT_TRUE(d.has_value()) << s;
    return d.value_or(Decimal());
}

// For literals with possible accented letters: the source bytes are taken as UTF-8, where D can
// use Latin-1 because its numbers are plain ASCII.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}
// Texts compared as UTF-8, so a failure prints them readably.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Keeps the login state's fields that these routines read, so each test leaves it as found.
class MainMezok : public ::testing::Test {
protected:
    // Runs before each test body, so the values are saved before a test can overwrite them.
    void SetUp() override
    {
        m_forintTizedes = Main().ForintTizedes;
        m_szerverJel = Main().SzerverTizedesJel;
    }
    // GoogleTest also calls this after a failed expectation, so a failing test does not pass its
    // settings on to the next one. A new test that sets another field of Main() must add it to
    // both methods.
    void TearDown() override
    {
        Main().ForintTizedes = m_forintTizedes;
        Main().SzerverTizedesJel = m_szerverJel;
    }

private:
    int m_forintTizedes = 0;
    QString m_szerverJel;
};

// The pair 2.125 and -2.125 fixes the rule: halves to even would give 2.12, and halves towards
// plus infinity would give -2.12 for the negative one.
TEST(Kerekites, RoundsHalvesAwayFromZeroOnTheExactValue)
{
    struct Eset {
        int tizedes;
        const char* x;
        const char* ki;
    };
    // Values just below a half, such as 1.0049999, must go down. Rounding in stages, first to
    // 1.005 and then to 1.01, would fail here.
    const Eset esetek[] = {
        {2, "2.125", "2.13"},
        {2, "-2.125", "-2.13"},
        {0, "-0.5", "-1"},
        {0, "0.5", "1"},
        {0, "2.5", "3"},
        {0, "-2.5", "-3"},
        {0, "0.4999999", "0"},
        {0, "-0.4999999", "0"},
        // No binary artefact: the exact half rounds up.
        {2, "1.005", "1.01"},
        {2, "-1.005", "-1.01"},
        {2, "1.0049999", "1"},
        {3, "1.0005", "1.001"},
        {4, "392.49995", "392.5"},
        {9, "0.0000000005", "0.000000001"},
        {9, "0.0000000004", "0"},
        {2, "1234567890123.455", "1234567890123.46"},
        {2, "7", "7"},
        {0, "0", "0"},
    };
    // The results are compared as Decimal values, not as texts, so the rows need no trailing
    // zeros.
    for (const auto& e : esetek)
        EXPECT_EQ(Kerekites(e.tizedes, D(e.x)), D(e.ki)) << e.tizedes << " " << e.x;
}

// Covers the integer wrapper with both signs, values on either side of the half, and 999.6, where
// rounding adds a digit.
TEST(Kerekites, EgeszreKerekitesRoundsToAnInteger)
{
    struct Eset {
        const char* x;
        const char* ki;
    };
    const Eset esetek[] = {
        {"2.5", "3"}, {"-2.5", "-3"}, {"0.4999", "0"}, {"-0.5", "-1"}, {"999.6", "1000"}, {"1234.49", "1234"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(EgeszreKerekites(D(e.x)), D(e.ki)) << e.x;
}

TEST(Afa, SzazalekErtekIsTheRoundedVatOfANetAmount)
{
    struct Eset {
        int tizedes;
        const char* osszeg;
        const char* szazalek;
        const char* ki;
    };
    // The amounts carry the sign and the percentages stay positive. 4999 at 18 percent is 899.82,
    // so 900 at no decimals; 1 at 50 percent is exactly a half and goes to 1, its negative to -1.
    const Eset esetek[] = {
        {0, "1000", "27", "270"},
        {0, "-1000", "27", "-270"},
        {2, "123.45", "27", "33.33"},
        {2, "-123.45", "27", "-33.33"},
        {0, "1", "50", "1"},
        {0, "-1", "50", "-1"},
        {2, "100", "5.5", "5.5"},
        {2, "0", "27", "0"},
        {2, "1000", "0", "0"},
        // 10.05 × 10% is exactly 1.005: rounds to 1.01.
        {2, "10.05", "10", "1.01"},
        {0, "4999", "18", "900"},
        {4, "1", "27", "0.27"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(SzazalekErtek(e.tizedes, D(e.osszeg), D(e.szazalek)), D(e.ki))
            << e.tizedes << " " << e.osszeg << " " << e.szazalek;
}

// Covers even splits such as 1270 into 1000 and 270, and amounts where rounding decides. From 3 at
// 27 percent the VAT is about 0.64, which rounds to 1 and leaves 2; from 1 it is about 0.21, which
// rounds to 0 and leaves the whole 1.
TEST(Afa, NettoArBruttobolSplitsTheGrossSoThatTheVatRoundsBack)
{
    struct Eset {
        int tizedes;
        const char* brutto;
        const char* szazalek;
        const char* ki;
    };
    const Eset esetek[] = {
        {0, "1270", "27", "1000"},
        {0, "100", "27", "79"},
        {0, "-1270", "27", "-1000"},
        {0, "-100", "27", "-79"},
        {2, "127", "27", "100"},
        {2, "12.7", "27", "10"},
        {2, "100", "0", "100"},
        {0, "105", "5", "100"},
        {0, "1", "27", "1"},
        {0, "3", "27", "2"},
        {2, "0", "27", "0"},
        {2, "99.99", "27", "78.73"},
        // The result is the gross less the rounded VAT, not rounded once more.
        {0, "100.4", "27", "79.4"},
    };
    for (const auto& e : esetek) {
        // The expected net follows from the rounded VAT: for 99.99 at 27 percent the VAT is about
        // 21.258, so 21.26, and 99.99 - 21.26 is 78.73.
        const Decimal netto = NettoArBruttobol(e.tizedes, D(e.brutto), D(e.szazalek));
        EXPECT_EQ(netto, D(e.ki)) << e.tizedes << " " << e.brutto << " " << e.szazalek;
    }
}

TEST(KeszpenzKerekites, BringsTheLastDigitToZeroOrFive)
{
    struct Eset {
        const char* x;
        const char* ki;
    };
    // The rows from 1000 to 1009 go through all ten last digits. The fractional ones show the two
    // steps: 2.5 becomes 3 and then 5, -0.5 becomes -1 and then 0. The largest row is far outside
    // the range of a 32-bit int, so it would fail if the whole amount were cast to one.
    const Eset esetek[] = {
        {"1000", "1000"},    {"1001", "1000"},   {"1002", "1000"},   {"1003", "1005"},
        {"1004", "1005"},    {"1005", "1005"},   {"1006", "1005"},   {"1007", "1005"},
        {"1008", "1010"},    {"1009", "1010"},   {"-1003", "-1005"}, {"-1002", "-1000"},
        {"-1008", "-1010"},  {"-1007", "-1005"}, {"999.6", "1000"},  {"1234.56", "1235"},
        {"1232.40", "1230"}, {"997.5", "1000"},  {"2.5", "5"},       {"-2.5", "-5"},
        {"0.4", "0"},        {"-0.5", "0"},      {"0", "0"},         {"99999999999999.7", "100000000000000"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(KeszpenzKerekites(D(e.x)), D(e.ki)) << e.x;
}

// One table serves both writers: tagolt is the text with blanks between the thousands, egyszeru
// the one without them.
TEST(SzamFormazas, WritesHungarianThousandsAndDecimals)
{
    struct Eset {
        int tizedes;
        const char* x;
        const char* tagolt;
        const char* egyszeru;
    };
    // 999, 1000 and 100000 stand at the edges of grouping, where a blank could wrongly land at the
    // front. -999.5 gains a digit by rounding, so grouping has to come after rounding. The row
    // with -1 decimals expects the same as 0 decimals.
    const Eset esetek[] = {
        {2, "1234.5", "1 234,50", "1234,50"},
        {0, "1234567", "1 234 567", "1234567"},
        {2, "-1234.5", "-1 234,50", "-1234,50"},
        {0, "-1234567", "-1 234 567", "-1234567"},
        {0, "999", "999", "999"},
        {0, "1000", "1 000", "1000"},
        {0, "100000", "100 000", "100000"},
        {0, "-999.5", "-1 000", "-1000"},
        {2, "0.5", "0,50", "0,50"},
        {2, "-0.5", "-0,50", "-0,50"},
        // A value that rounds to zero has no sign.
        {2, "-0.004", "0,00", "0,00"},
        {2, "-0.005", "-0,01", "-0,01"},
        {2, "1.005", "1,01", "1,01"},
        {0, "2.5", "3", "3"},
        {3, "1234567.8915", "1 234 567,892", "1234567,892"},
        {4, "392.5", "392,5000", "392,5000"},
        {6, "1.5", "1,500000", "1,500000"},
        {2, "123456789012.345", "123 456 789 012,35", "123456789012,35"},
        {2, "0", "0,00", "0,00"},
        {-1, "12.6", "13", "13"},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(S(SzamFormazas(e.tizedes, D(e.x))), e.tagolt) << e.tizedes << " " << e.x;
        EXPECT_EQ(S(SzamFormazasEgyszeru(e.tizedes, D(e.x))), e.egyszeru) << e.tizedes << " " << e.x;
    }
}

// Zero and negative counts give an empty text, without a lone point, so the result can be put
// straight after the integer part of a mask.
TEST(SzamFormazas, TizedesFormatumBuildsTheDecimalPartOfAMask)
{
    EXPECT_EQ(S(TizedesFormatum(u'0', 2)), ".00");
    EXPECT_EQ(S(TizedesFormatum(u'#', 3)), ".###");
    EXPECT_EQ(S(TizedesFormatum(u'0', 0)), "");
    EXPECT_EQ(S(TizedesFormatum(u'0', -1)), "");
}

TEST_F(MainMezok, SQLTizedesJelWritesTheServersSeparator)
{
    struct Eset {
        const char* be;
        const char* jel;
        const char* ki;
    };
    // The row with "," as the server's separator takes the early return and must come back
    // unchanged; "12" and the empty text have nothing to replace.
    const Eset esetek[] = {
        {"1234,5", ".", "1234.5"}, {"-0,25", ".", "-0.25"}, {"12", ".", "12"}, {"1234,5", ",", "1234,5"}, {"", ".", ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(S(SQLTizedesJel(U(e.be), U(e.jel))), e.ki) << e.be << " " << e.jel;

    // From here the one-argument overload is tested, which reads the separator from the login
    // state. The input comes from SzamFormazasEgyszeru because the replacement touches commas and
    // would leave thousands blanks in the text.
    Main().SzerverTizedesJel = QStringLiteral(".");
    EXPECT_EQ(S(SQLTizedesJel(SzamFormazasEgyszeru(2, D("-1234.5")))), "-1234.50");
}

TEST_F(MainMezok, ForintCurrenciesTakeTheForintDecimals)
{
    struct Eset {
        const char* deviza;
        bool forint;
    };
    // "HUFX" shows that the whole name is compared, not its beginning, and "F T" that a blank
    // inside the name is not removed.
    const Eset esetek[] = {
        {"FT", true},   {"Ft", true}, {"ft", true},    {"HUF", true},  {"huf", true},
        {"EUR", false}, {"", false},  {"HUFX", false}, {"F T", false},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(IsForintDeviza(U(e.deviza)), e.forint) << e.deviza;
        // The decimals 3 and 1 differ, so the result tells which of the two was chosen.
        EXPECT_EQ(GetDevizaTizedes(3, U(e.deviza), 1), e.forint ? 1 : 3) << e.deviza;
    }
    // The decimals routine trims the name first.
    EXPECT_EQ(GetDevizaTizedes(2, U(" huf "), 0), 0);
    // Trimming must not turn another currency into forint: "EUR " still gets the 2 that was passed
    // in.
    EXPECT_EQ(GetDevizaTizedes(2, U("EUR "), 0), 2);

    // Set to 1 so that the login state's value cannot be mistaken for the 2 passed in the calls
    // below.
    Main().ForintTizedes = 1;
    EXPECT_EQ(GetDevizaTizedes(2, U("Ft")), 1);
    EXPECT_EQ(GetDevizaTizedes(2, U("EUR")), 2);
}

TEST(TizedesBeallitasBontas, SplitsTheFourDigits)
{
    struct Eset {
        const char* be;
        int m, e, r, v;
    };
    // In "0246" the four digits differ, so two fields read from swapped positions would be
    // noticed. "22" and "2a23" show that a missing or wrong character costs just its own field.
    const Eset esetek[] = {
        {"2222", 2, 2, 2, 2},
        {"2200", 2, 2, 0, 0},
        {"0246", 0, 2, 4, 6},
        {"9999", 9, 9, 9, 9},
        // A text that was never stored in full.
        {"", 0, 0, 0, 0},
        {"22", 2, 2, 0, 0},
        {"2a23", 2, 0, 2, 3},
    };
    for (const auto& e : esetek) {
        const TizedesBeallitasok t = TizedesBeallitasBontas(U(e.be));
        EXPECT_EQ(t.Mennyiseg, e.m) << e.be;
        EXPECT_EQ(t.Egysegar, e.e) << e.be;
        EXPECT_EQ(t.Reszosszeg, e.r) << e.be;
        EXPECT_EQ(t.Vegosszeg, e.v) << e.be;
    }
}

TEST_F(MainMezok, OsszegDevizavalUsesTheTotalDecimalsAndTheCurrency)
{
    struct Eset {
        const char* deviza;
        const char* beallitas;
        const char* osszeg;
        int forint;
        const char* ki;
    };
    // "2200" and "2223" prove that the fourth digit is the one used: 1234.5 becomes 1 235 and -10
    // gets three decimals. For forint that digit is overruled by the forint column, as "Ft" with 0
    // and "HUF" with 2 show. Empty and blank names add neither a blank nor a name.
    const Eset esetek[] = {
        {"EUR", "2222", "1234.5", 0, "1 234,50 EUR"},
        {"EUR", "2200", "1234.5", 0, "1 235 EUR"},
        {"USD", "2223", "-10", 0, "-10,000 USD"},
        {"Ft", "2222", "1234.5", 0, "1 235 Ft"},
        {"HUF", "2222", "1234.5", 2, "1 234,50 HUF"},
        {"", "2233", "1234.5", 0, "1 234,500"},
        {"  ", "2202", "5", 0, "5,00"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(S(OsszegDevizaval(U(e.deviza), U(e.beallitas), D(e.osszeg), e.forint)), e.ki) << e.deviza;

    // The overload without forint decimals reads them from here: 99.5 at 0 decimals is a half and
    // goes up to 100.
    Main().ForintTizedes = 0;
    EXPECT_EQ(S(OsszegDevizaval(U("Ft"), U("2222"), D("99.5"))), "100 Ft");
}

// One case of the words test: the amount as D parses it and the expected text in UTF-8. Both point
// to string literals, so copies made by the test framework stay valid.
struct BetuvelEset {
    const char* osszeg;
    const char* szoveg;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BetuvelEset. It shows the amount in the messages, where the default printer would dump the bytes
// of the struct.
void PrintTo(const BetuvelEset& e, std::ostream* os)
{
    *os << e.osszeg;
}

// The fixture TEST_P needs to receive its cases; it adds no state of its own.
class SzamBetuvelTeszt : public ::testing::TestWithParam<BetuvelEset> {};

// Runs once for each case of the three lists below. The comparison is exact, so blanks and hyphens
// count too.
TEST_P(SzamBetuvelTeszt, WritesTheAmountInWords)
{
    EXPECT_EQ(S(SzamBetuvel(D(GetParam().osszeg))), GetParam().szoveg) << GetParam().osszeg;
}

// Whole amounts. 10 and 20 stand beside 11 and 21 because they have words of their own when no
// unit follows. 1001 and 1234567 test the hyphen between groups, 3005000000 the blank that
// replaces it after "milliárd", and 5001000 a group in the middle of the number.
INSTANTIATE_TEST_SUITE_P(
    Egeszek, SzamBetuvelTeszt,
    ::testing::Values(
        BetuvelEset{"0", "nulla"}, BetuvelEset{"1", "egy"}, BetuvelEset{"2", "kettő"}, BetuvelEset{"9", "kilenc"},
        BetuvelEset{"10", "tíz"}, BetuvelEset{"11", "tizenegy"}, BetuvelEset{"15", "tizenöt"},
        BetuvelEset{"20", "húsz"}, BetuvelEset{"21", "huszonegy"}, BetuvelEset{"30", "harminc"},
        BetuvelEset{"47", "negyvenhét"}, BetuvelEset{"58", "ötvennyolc"}, BetuvelEset{"60", "hatvan"},
        BetuvelEset{"73", "hetvenhárom"}, BetuvelEset{"80", "nyolcvan"}, BetuvelEset{"99", "kilencvenkilenc"},
        BetuvelEset{"100", "egyszáz"}, BetuvelEset{"101", "egyszázegy"}, BetuvelEset{"105", "egyszázöt"},
        BetuvelEset{"110", "egyszáztíz"}, BetuvelEset{"120", "egyszázhúsz"}, BetuvelEset{"264", "kettőszázhatvannégy"},
        BetuvelEset{"999", "kilencszázkilencvenkilenc"}, BetuvelEset{"1000", "egyezer"},
        BetuvelEset{"1001", "egyezer-egy"}, BetuvelEset{"1010", "egyezer-tíz"}, BetuvelEset{"2000", "kettőezer"},
        BetuvelEset{"200000", "kettőszázezer"}, BetuvelEset{"1000000", "egymillió"},
        BetuvelEset{"1000001", "egymillió-egy"}, BetuvelEset{"5001000", "ötmillió-egyezer"},
        BetuvelEset{"1234567", "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét"},
        BetuvelEset{"2000000005", "kettő milliárd öt"}, BetuvelEset{"1000000000", "egy milliárd "},
        BetuvelEset{"3005000000", "három milliárd ötmillió"}, BetuvelEset{"3000005000", "három milliárd ötezer"},
        BetuvelEset{"999999999999", "kilencszázkilencvenkilenc milliárd kilencszázkilencvenkilencmillió-"
                                    "kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc"},
        // The sign is not written.
        BetuvelEset{"-21", "huszonegy"},
        BetuvelEset{"-1234567", "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét"}));

// Amounts with a fraction, covering the three endings: "tized" for 12.5, "század" for 12.05 and
// none for 12.25. 12.125 and 12.1251 differ only past the half: the exact half stays at the even
// 12, the larger one goes to 13. In 999.996 the 99 hundredths round to 100, and the carry gives
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Tortek, SzamBetuvelTeszt,
    ::testing::Values(
        BetuvelEset{"12.5", "tizenkettő egész öt tized"}, BetuvelEset{"12.05", "tizenkettő egész öt század"},
        BetuvelEset{"12.25", "tizenkettő egész huszonöt"}, BetuvelEset{"12.1", "tizenkettő egész egy tized"},
        BetuvelEset{"12.99", "tizenkettő egész kilencvenkilenc"}, BetuvelEset{"-12.5", "tizenkettő egész öt tized"},
        BetuvelEset{"0.5", " egész öt tized"}, BetuvelEset{"0.01", " egész egy század"},
        BetuvelEset{"12.004", "tizenkettő"},
        // Hundredths round halves to even.
        BetuvelEset{"12.125", "tizenkettő egész tizenkettő"}, BetuvelEset{"12.135", "tizenkettő egész tizennégy"},
        BetuvelEset{"12.1251", "tizenkettő egész tizenhárom"}, BetuvelEset{"12.005", "tizenkettő"},
        // A hundredth that rounds to 100 carries into the integer part.
        BetuvelEset{"12.995", "tizenhárom"}, BetuvelEset{"0.999", "egy"}, BetuvelEset{"999.996", "egyezer"},
        BetuvelEset{"999999.999", "egymillió"},
        // Nothing left after rounding is still a word.
        BetuvelEset{"0.004", "nulla"}, BetuvelEset{"-0.004", "nulla"}));

// Large amounts, for the upper group names. 3000000000000000000000 no longer fits in 64 bits, so
// it needs the 128-bit arithmetic. In 1000002000000 the group of "milliárd" is zero and skipped,
// and the hyphen asked for by "billió" comes before "millió". The last row reaches the ninth and
// highest group, together with a fraction.
INSTANTIATE_TEST_SUITE_P(
    Nagyok, SzamBetuvelTeszt,
    ::testing::Values(
        BetuvelEset{"1000000000000", "egybillió"}, BetuvelEset{"1000000000005", "egybillió-öt"},
        BetuvelEset{"1002000000000", "egybillió-kettő milliárd "},
        BetuvelEset{"1000002000000", "egybillió-kettőmillió"}, BetuvelEset{"12000000000000", "tizenkettőbillió"},
        BetuvelEset{"2000000000000000", "kettő billiárd "}, BetuvelEset{"5000000000001000", "öt billiárd egyezer"},
        BetuvelEset{"1000000000000000000", "egytrillió"},
        BetuvelEset{"1234567890123456789", "egytrillió-kettőszázharmincnégy billiárd ötszázhatvanhétbillió-"
                                           "nyolcszázkilencven milliárd egyszázhuszonhárommillió-"
                                           "négyszázötvenhatezer-hétszáznyolcvankilenc"},
        BetuvelEset{"3000000000000000000000", "három trilliárd "},
        BetuvelEset{"1000000000000000000000000", "egykvadrillió"},
        BetuvelEset{"170000000000000000000000001.5", "egyszázhetvenkvadrillió-egy egész öt tized"}));

} // namespace
