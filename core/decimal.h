#pragma once
// Exact fixed-point decimal for money, quantities, rates and percents.
// A 128-bit integer holding the value times 10^12; no binary floating point.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <optional>

namespace decimal_detail {
constexpr __int128 kEgy = static_cast<__int128>(1000000000000LL);
}

class Decimal {
public:
    static constexpr int Skala = 12; // fractional digits kept
    using Raw = __int128;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_raw(static_cast<Raw>(v) * decimal_detail::kEgy) {}
    constexpr Decimal(long long v) : m_raw(static_cast<Raw>(v) * decimal_detail::kEgy) {}
    constexpr Decimal(long v) : m_raw(static_cast<Raw>(v) * decimal_detail::kEgy) {}

    static constexpr Decimal FromRaw(Raw r)
    {
        Decimal d;
        d.m_raw = r;
        return d;
    }
    // units / 10^decimals, e.g. FromUnits(12345, 2) = 123.45
    static Decimal FromUnits(long long units, int decimals);

    // Text as the database, the user or a file writes it: optional sign, digits, one "." or ","
    // as the decimal separator, an optional exponent; blanks around are allowed. More than 12
    // fractional digits are rounded half away from zero. Nothing else is accepted.
    static std::optional<Decimal> Parse(QStringView text);
    // Parse with a fallback for text that is not a number.
    static Decimal FromString(QStringView text);
    static Decimal FromString(QStringView text, Decimal fallback);
    // A value read from QtSql: numeric text (HighPrecision), integers, or NULL (gives 0).
    static Decimal FromVariant(const QVariant& v);

    // Exact text with "." and no trailing zeros ("-12.5", "0").
    QString ToString() const;
    // Rounded half away from zero to the given decimals, always that many ("1.50").
    QString ToString(int decimals) const;
    // The value to bind as a query parameter of a numeric column (exact text).
    QVariant ToVariant() const { return ToString(); }

    Decimal Kerekit(int decimals) const; // half away from zero
    Decimal Csonkit(int decimals) const; // toward zero
    long long ToInt64() const;           // toward zero
    double ToDouble() const;             // for charts only, never for money

    constexpr Raw RawValue() const { return m_raw; }
    constexpr bool IsZero() const { return m_raw == 0; }
    constexpr int Sign() const { return m_raw > 0 ? 1 : (m_raw < 0 ? -1 : 0); }
    constexpr Decimal Abs() const { return FromRaw(m_raw < 0 ? -m_raw : m_raw); }
    // Number of fractional digits needed to write the value exactly (0..12).
    int Tizedesjegyek() const;

    Decimal operator-() const { return FromRaw(-m_raw); }
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    // Products and quotients are rounded half away from zero at the 12th decimal.
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const; // throws std::domain_error on division by zero
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }

    constexpr auto operator<=>(const Decimal& o) const = default;
    constexpr bool operator==(const Decimal& o) const = default;

    static constexpr Raw egy() { return decimal_detail::kEgy; }

private:
    Raw m_raw = 0;
};

// For test output and debugging.
std::ostream& operator<<(std::ostream& os, const Decimal& d);

Q_DECLARE_METATYPE(Decimal)
