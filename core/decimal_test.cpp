/*
 * Checks Decimal against literal text: parsing and printing, refused input, rounding, arithmetic
 * and conversion from QVariant. Values are built with D and mostly compared as Decimal, which is
 * an exact comparison of raw values, so no tolerance is needed.
 */
#include <gtest/gtest.h>

#include "core/decimal.h"

namespace {

// The text must be a valid number: the optional is dereferenced unchecked, so refused input has to
// be tested through Parse itself.
Decimal D(const char* s)
{
    return *Decimal::Parse(QString::fromLatin1(s));
}

TEST(Decimal, ParseAndPrint)
{
    struct Eset {
        const char* be;
        const char* ki;
    };
    // The two 13-digit fractions sit exactly on a half and must move away from zero on both sides.
    const Eset esetek[] = {
        {"0", "0"},
        {"-0", "0"},
        {"12.50", "12.5"},
        {"-1,25", "-1.25"},
        {" 7 ", "7"},
        {"0.000000000001", "0.000000000001"},
        {"0.0000000000005", "0.000000000001"},
        {"-0.0000000000005", "-0.000000000001"},
        {"1.5E+3", "1500"},
        {"2.5e-2", "0.025"},
        {"123456789012345678901234.5", "123456789012345678901234.5"},
        {".5", "0.5"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(D(e.be).ToString(), QString::fromLatin1(e.ki)) << e.be;
}

TEST(Decimal, ParseRejectsNonNumbers)
{
    for (const char* s : {"", "  ", "abc", "1.2.3", "1,2,3", "12a", "-", "1e", "1e999"})
        EXPECT_FALSE(Decimal::Parse(QString::fromLatin1(s)).has_value()) << s;
    // Well formed but too large: 28 digits, while the whole part can have at most 27.
    EXPECT_FALSE(Decimal::Parse(QStringLiteral("9999999999999999999999999999")).has_value());
}

TEST(Decimal, RoundsHalfAwayFromZeroOnTheExactValue)
{
    struct Eset {
        const char* be;
        int tiz;
        const char* ki;
    };
    // 0.045 to one place must give 0. Rounding in two steps would first make it 0.05 and then 0.1.
    const Eset esetek[] = {
        {"1.005", 2, "1.01"}, {"-1.005", 2, "-1.01"}, {"2.125", 2, "2.13"}, {"-2.125", 2, "-2.13"},
        {"2.5", 0, "3"},      {"-2.5", 0, "-3"},      {"2.4999", 0, "2"},   {"1234.5", -1, "1230"},
        {"1235", -1, "1240"}, {"0.045", 1, "0"},      {"0.05", 1, "0.1"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(D(e.be).Kerekit(e.tiz), D(e.ki)) << e.be << " @" << e.tiz;
    EXPECT_EQ(D("1.005").ToString(2), QStringLiteral("1.01"));
    EXPECT_EQ(D("-3").ToString(2), QStringLiteral("-3.00"));
    EXPECT_EQ(D("0.004").ToString(2), QStringLiteral("0.00"));
    EXPECT_EQ(D("-0.004").ToString(2), QStringLiteral("0.00"));
    // More places than are stored: the last two zeros are padding.
    EXPECT_EQ(D("1.5").ToString(14), QStringLiteral("1.50000000000000"));
}

TEST(Decimal, Arithmetic)
{
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(D("1.1") * D("1.1"), D("1.21"));
    EXPECT_EQ(D("-12.5") * D("3"), D("-37.5"));
    EXPECT_EQ(D("1") / D("3"), D("0.333333333333"));
    EXPECT_EQ(D("2") / D("3"), D("0.666666666667"));
    EXPECT_EQ(D("-2") / D("3"), D("-0.666666666667"));
    // Large amount times an exchange rate with many decimals stays exact.
    EXPECT_EQ(D("123456789012.3456") * D("385.123456"), D("47546105251097.3641383936"));
    EXPECT_EQ(D("47546105251097.3641383936") / D("385.123456"), D("123456789012.3456"));
    EXPECT_THROW(D("1") / Decimal(), std::domain_error);
    // Both operands fit, but the raw result would be 10^42, far above the limit of about 1.7 *
    // 10^38.
    EXPECT_THROW(D("100000000000000000000000000") * D("10000"), std::overflow_error);
    EXPECT_EQ(D("-7.9").ToInt64(), -7);
    EXPECT_EQ(D("12.3400").Tizedesjegyek(), 2);
    EXPECT_LT(D("-0.01"), Decimal());
    EXPECT_EQ(Decimal::FromUnits(12345, 2), D("123.45"));
}

TEST(Decimal, FromVariant)
{
    EXPECT_EQ(Decimal::FromVariant(QVariant()), Decimal());
    EXPECT_EQ(Decimal::FromVariant(QVariant(QStringLiteral("12.3400"))), D("12.34"));
    EXPECT_EQ(Decimal::FromVariant(QVariant(qlonglong(42))), Decimal(42));
    // The double nearest 0.1 is not exactly 0.1; formatting it with 15 significant digits recovers
    // the short decimal.
    EXPECT_EQ(Decimal::FromVariant(QVariant(0.1)), D("0.1"));
    EXPECT_EQ(D("-5.25").ToVariant().toString(), QStringLiteral("-5.25"));
}

} // namespace
