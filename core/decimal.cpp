/*
 * Implements scaled 128-bit integer arithmetic, with parsing, printing and rounding on top.
 * Multiplication, division, rounding and truncation work on an unsigned magnitude: AbsU strips the
 * sign, and Elojeles puts it back and checks the range. Products and quotients pass through a
 * 256-bit intermediate (Szoroz, then KerekitettOsztas), so precision is lost in a single rounding
 * at the end. Parse turns a value out of range into an empty optional, where the operators throw
 * std::overflow_error.
 */
#include "core/decimal.h"

#include <ostream>
#include <stdexcept>

namespace {

using U128 = unsigned __int128;
using I128 = __int128;

constexpr I128 kMax = static_cast<I128>(~static_cast<U128>(0) >> 1);

// 10^n fits in 128 bits for n up to 38, which is a precondition; the callers here pass at most 20.
U128 Tizhatvany(int n)
{
    U128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

U128 AbsU(I128 v)
{
    // -2^127 has no positive counterpart, so -v would overflow. Adding 1 before negating and again
    // afterwards, in unsigned, avoids that; for -5 the steps are -4, 4, 5.
    return v < 0 ? static_cast<U128>(-(v + 1)) + 1 : static_cast<U128>(v);
}

// Inverse of AbsU. The negative side reaches one further than the positive, so a magnitude of
// 2^127 is valid only with the minus sign. Zero stays plain 0 whatever the sign.
I128 Elojeles(U128 mag, bool negativ)
{
    if (negativ) {
        if (mag > static_cast<U128>(kMax) + 1)
            throw std::overflow_error("Decimal overflow");
        return mag == static_cast<U128>(kMax) + 1 ? -kMax - 1 : -static_cast<I128>(mag);
    }
    if (mag > static_cast<U128>(kMax))
        throw std::overflow_error("Decimal overflow");
    return static_cast<I128>(mag);
}

// 256-bit unsigned helper for products and quotients.
struct U256 {
    U128 hi = 0;
    U128 lo = 0;
};

// Schoolbook multiplication on 64-bit halves, whose four partial products fit in 128 bits.
U256 Szoroz(U128 a, U128 b)
{
    const U128 mask = (static_cast<U128>(1) << 64) - 1;
    const U128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The parts that weigh 2^64. Three terms below 2^64 cannot overflow U128; what exceeds 64 bits
    // is carried into hi.
    const U128 kozep = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    U256 r;
    r.lo = (p00 & mask) | (kozep << 64);
    r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (kozep >> 64);
    return r;
}

bool Nagyobbegyenlo(const U256& a, const U256& b)
{
    return a.hi != b.hi ? a.hi > b.hi : a.lo >= b.lo;
}

U256 Kivon(const U256& a, const U256& b)
{
    U256 r;
    r.lo = a.lo - b.lo;
    // A low half that wraps borrows 1 from the high half. Needs a >= b, which Oszt tests first.
    r.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
    return r;
}

U256 BalraEgy(const U256& a)
{
    U256 r;
    r.hi = (a.hi << 1) | (a.lo >> 127);
    r.lo = a.lo << 1;
    return r;
}

// a / d with remainder, by shift and subtract; d > 0.
void Oszt(const U256& a, U128 d, U256& hanyados, U128& maradek)
{
    U256 q;
    U256 r;
    const U256 dd{0, d};
    // Binary long division from the top bit down: double the remainder, bring in the next bit of
    // a, subtract d if it fits and set that quotient bit. r is below d after each round, so
    // doubling it needs up to 129 bits, hence the U256.
    for (int bit = 255; bit >= 0; --bit) {
        r = BalraEgy(r);
        const U128 resz = bit >= 128 ? (a.hi >> (bit - 128)) & 1 : (a.lo >> bit) & 1;
        r.lo |= resz;
        if (Nagyobbegyenlo(r, dd)) {
            r = Kivon(r, dd);
            if (bit >= 128)
                q.hi |= static_cast<U128>(1) << (bit - 128);
            else
                q.lo |= static_cast<U128>(1) << bit;
        }
    }
    hanyados = q;
    maradek = r.lo;
}

// Rounds mag / d half away from zero (the sign is handled by the caller).
U128 KerekitettOsztas(const U256& a, U128 d)
{
    U256 q;
    U128 m = 0;
    Oszt(a, d, q, m);
    // Dropping hi would return a plausible but wrong number.
    if (q.hi != 0)
        throw std::overflow_error("Decimal overflow");
    // m >= d - m  <=>  2m >= d, without overflowing m
    if (m >= d - m)
        q.lo += 1;
    return q.lo;
}

} // namespace

Decimal Decimal::FromUnits(long long units, int decimals)
{
    // The factor is 10^(12 - decimals), so FromUnits(12345, 2) multiplies by 10^10. Even the
    // largest long long times 10^12 fits in Raw.
    if (decimals < 0 || decimals > Skala)
        throw std::invalid_argument("Decimal::FromUnits decimals");
    return FromRaw(static_cast<Raw>(units) * static_cast<Raw>(Tizhatvany(Skala - decimals)));
}

std::optional<Decimal> Decimal::Parse(QStringView text)
{
    QStringView s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negativ = false;
    if (s[i] == u'+' || s[i] == u'-') {
        negativ = s[i] == u'-';
        ++i;
    }
    QString egesz;
    QString tort;
    bool voltVesszo = false;
    bool voltSzamjegy = false;
    // Stops at a second separator or a foreign character. What is left must then be an exponent,
    // which is how "1.2.3" and "12a" are refused.
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            (voltVesszo ? tort : egesz).append(c);
            voltSzamjegy = true;
        } else if ((c == u'.' || c == u',') && !voltVesszo) {
            voltVesszo = true;
        } else {
            break;
        }
    }
    if (!voltSzamjegy)
        return std::nullopt;
    int kitevo = 0;
    if (i < s.size()) {
        if (s[i] != u'e' && s[i] != u'E')
            return std::nullopt;
        ++i;
        bool ok = false;
        kitevo = s.mid(i).toInt(&ok);
        if (!ok || kitevo > 60 || kitevo < -60)
            return std::nullopt;
    }
    // Shift the decimal point by the exponent.
    QString jegyek = egesz + tort;
    // Digits before the point after the shift. "2.5e-2" gives 1 - 2 = -1, so one zero goes in
    // front: "025" with the point at 0. "1.5E+3" gives 4, and "15" grows to "1500".
    int pont = static_cast<int>(egesz.size()) + kitevo;
    if (pont < 0) {
        jegyek.prepend(QString(-pont, u'0'));
        pont = 0;
    }
    if (pont > jegyek.size())
        jegyek.append(QString(pont - jegyek.size(), u'0'));
    const QString e = jegyek.left(pont);
    const QString t = jegyek.mid(pont);

    try {
        const U128 hatar = static_cast<U128>(kMax) / Tizhatvany(Skala);
        U128 mag = 0;
        for (QChar c : e) {
            const U128 jegy = static_cast<U128>(c.unicode() - u'0');
            // Tested before multiplying, so that neither this step nor the scaling by 10^12 below
            // can wrap around.
            if (mag > (hatar - jegy) / 10)
                return std::nullopt;
            mag = mag * 10 + jegy;
        }
        mag *= Tizhatvany(Skala);
        U128 tortresz = 0;
        for (int k = 0; k < Skala; ++k) {
            tortresz *= 10;
            if (k < t.size())
                tortresz += static_cast<U128>(t[k].unicode() - u'0');
        }
        // Round half away from zero at the 13th fractional digit.
        if (t.size() > Skala && t[Skala] >= u'5')
            tortresz += 1;
        // Rounding can make tortresz a full 10^12, which carries into the whole part here:
        // 0.9999999999995 becomes 1. At the very top of the range the fraction can still pass the
        // limit; Elojeles then throws.
        mag += tortresz;
        return FromRaw(Elojeles(mag, negativ));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

Decimal Decimal::FromString(QStringView text)
{
    return FromString(text, Decimal());
}

Decimal Decimal::FromString(QStringView text, Decimal fallback)
{
    const auto d = Parse(text);
    return d ? *d : fallback;
}

Decimal Decimal::FromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: return Decimal(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Decimal(static_cast<long long>(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        // Only a driver without high precision hands doubles over; 15 significant digits
        // is what a double carries.
        return FromString(QString::number(v.toDouble(), 'g', 15));
    default:
        if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>();
        // Text that does not parse gives 0 as well; use Parse where a bad value must be told from
        // zero.
        return FromString(v.toString());
    }
}

QString Decimal::ToString() const
{
    const U128 mag = AbsU(m_raw);
    const U128 e = Tizhatvany(Skala);
    U128 egesz = mag / e;
    U128 tort = mag % e;
    QString es;
    if (egesz == 0)
        es = QStringLiteral("0");
    while (egesz > 0) {
        es.prepend(QChar(u'0' + static_cast<int>(egesz % 10)));
        egesz /= 10;
    }
    QString ts;
    if (tort != 0) {
        // Writes all 12 places before trimming, so zeros right after the point survive: 0.025
        // becomes "025000000000", then "025".
        for (int k = 0; k < Skala; ++k) {
            ts.prepend(QChar(u'0' + static_cast<int>(tort % 10)));
            tort /= 10;
        }
        while (ts.endsWith(u'0'))
            ts.chop(1);
    }
    QString r = m_raw < 0 ? QStringLiteral("-") + es : es;
    if (!ts.isEmpty())
        r += u'.' + ts;
    return r;
}

QString Decimal::ToString(int decimals) const
{
    // Negative decimals mean the exact text here, whereas Kerekit rounds to tens or hundreds for
    // them.
    if (decimals < 0)
        return ToString();
    const int d = qMin(decimals, Skala);
    const Decimal k = Kerekit(d);
    const U128 mag = AbsU(k.m_raw);
    const U128 e = Tizhatvany(Skala);
    U128 egesz = mag / e;
    // Exact, since Kerekit left zeros below this place. 1.005 to 2 places is 1.01, so tort is
    // 10^10 / 10^10 = 1, and the loop below pads it to "01".
    U128 tort = (mag % e) / Tizhatvany(Skala - d);
    QString es;
    if (egesz == 0)
        es = QStringLiteral("0");
    while (egesz > 0) {
        es.prepend(QChar(u'0' + static_cast<int>(egesz % 10)));
        egesz /= 10;
    }
    // The sign of the rounded value, so -0.004 to 2 places prints "0.00".
    QString r = k.m_raw < 0 ? QStringLiteral("-") + es : es;
    if (decimals > 0) {
        QString ts;
        for (int i = 0; i < d; ++i) {
            ts.prepend(QChar(u'0' + static_cast<int>(tort % 10)));
            tort /= 10;
        }
        ts.append(QString(decimals - d, u'0'));
        r += u'.' + ts;
    }
    return r;
}

Decimal Decimal::Kerekit(int decimals) const
{
    if (decimals >= Skala)
        return *this;
    if (decimals < -20)
        return Decimal();
    // Raw size of one unit at the wanted place: 10^10 for 2 decimals, 10^13 for -1 (tens).
    const U128 lepes = decimals >= 0 ? Tizhatvany(Skala - decimals) : Tizhatvany(Skala) * Tizhatvany(-decimals);
    const U128 mag = AbsU(m_raw);
    U128 q = mag / lepes;
    const U128 m = mag % lepes;
    if (m >= lepes - m)
        q += 1;
    return FromRaw(Elojeles(q * lepes, m_raw < 0));
}

Decimal Decimal::Csonkit(int decimals) const
{
    if (decimals >= Skala)
        return *this;
    // Negative decimals count as 0, so nothing above the units is cut off.
    const U128 lepes = Tizhatvany(Skala - qMax(0, decimals));
    const U128 mag = AbsU(m_raw);
    return FromRaw(Elojeles(mag / lepes * lepes, m_raw < 0));
}

long long Decimal::ToInt64() const
{
    const I128 v = m_raw / egy();
    if (v > std::numeric_limits<long long>::max() || v < std::numeric_limits<long long>::min())
        throw std::overflow_error("Decimal::ToInt64 overflow");
    return static_cast<long long>(v);
}

double Decimal::ToDouble() const
{
    // Going through the text rounds once, to the double nearest the exact value; converting m_raw
    // and then dividing would round twice.
    return ToString().toDouble();
}

int Decimal::Tizedesjegyek() const
{
    U128 tort = AbsU(m_raw) % Tizhatvany(Skala);
    // Zero must leave here, or the loop below would never end, as 0 % 10 is 0.
    if (tort == 0)
        return 0;
    int n = Skala;
    while (tort % 10 == 0) {
        tort /= 10;
        --n;
    }
    return n;
}

Decimal Decimal::operator+(Decimal o) const
{
    Raw r;
    if (__builtin_add_overflow(m_raw, o.m_raw, &r))
        throw std::overflow_error("Decimal overflow");
    return FromRaw(r);
}

Decimal Decimal::operator-(Decimal o) const
{
    Raw r;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
        throw std::overflow_error("Decimal overflow");
    return FromRaw(r);
}

Decimal Decimal::operator*(Decimal o) const
{
    const bool negativ = (m_raw < 0) != (o.m_raw < 0);
    // Both raw values carry 10^12, so the product carries 10^24 and one factor is divided out.
    const U256 p = Szoroz(AbsU(m_raw), AbsU(o.m_raw));
    return FromRaw(Elojeles(KerekitettOsztas(p, Tizhatvany(Skala)), negativ));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_raw == 0)
        throw std::domain_error("Decimal division by zero");
    const bool negativ = (m_raw < 0) != (o.m_raw < 0);
    // The two scales would cancel out, so the dividend is scaled once more: 2 / 3 is 2*10^24 /
    // (3*10^12), rounded to 666666666667.
    const U256 p = Szoroz(AbsU(m_raw), Tizhatvany(Skala));
    return FromRaw(Elojeles(KerekitettOsztas(p, AbsU(o.m_raw)), negativ));
}

std::ostream& operator<<(std::ostream& os, const Decimal& d)
{
    return os << d.ToString().toStdString();
}
