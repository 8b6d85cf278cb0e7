#include "core/nyilvrendezes.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unicode/ucol.h>

#include "core/decimal.h"

namespace {

// A number of a numeric field for ordering only: numeric comes as exact text, a float as a
// double; what does not parse ("NaN") sorts above every number, as on the server.
struct SzamKulcs {
    int osztaly = 0; // 0 exact, 1 floating, 2 not a number
    Decimal d;
    double f = 0;
};

int Osszevetes(const SzamKulcs& a, const SzamKulcs& b)
{
    if (a.osztaly != b.osztaly)
        return a.osztaly < b.osztaly ? -1 : 1;
    if (a.osztaly == 0)
        return a.d < b.d ? -1 : (b.d < a.d ? 1 : 0);
    if (a.osztaly == 1)
        return a.f < b.f ? -1 : (b.f < a.f ? 1 : 0);
    return 0;
}

template <class T> int Osszevetes(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

unsigned SzalakSzama(size_t munka)
{
    if (munka < 4096)
        return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// std::sort on slices in threads, then the slices merged pairwise (also in threads).
template <class Kisebb> void ParhuzamosRendezes(std::vector<int>& v, Kisebb kisebb, unsigned szalak)
{
    if (szalak <= 1) {
        std::sort(v.begin(), v.end(), kisebb);
        return;
    }
    std::vector<size_t> hatar;
    for (unsigned i = 0; i <= szalak; ++i)
        hatar.push_back(v.size() * i / szalak);
    const auto kezdet = [&](size_t i) {
        return v.begin() + static_cast<std::ptrdiff_t>(hatar[std::min<size_t>(i, szalak)]);
    };
    {
        std::vector<std::thread> t;
        for (unsigned i = 0; i < szalak; ++i)
            t.emplace_back([&, i] { std::sort(kezdet(i), kezdet(i + 1), kisebb); });
        for (std::thread& x : t)
            x.join();
    }
    for (size_t lepes = 1; lepes < szalak; lepes *= 2) {
        std::vector<std::thread> t;
        for (size_t i = 0; i + lepes < szalak; i += 2 * lepes)
            t.emplace_back(
                [&, i, lepes] { std::inplace_merge(kezdet(i), kezdet(i + lepes), kezdet(i + 2 * lepes), kisebb); });
        for (std::thread& x : t)
            x.join();
    }
}

// Collation keys of texts in the Hungarian alphabet (ICU, as the server's hu-HU collation),
// made in slices by threads. Each slice writes its keys one after the other into a buffer
// of its own: no allocation per key.
class TAbcKulcsok {
public:
    TAbcKulcsok(const std::vector<QString>& szovegek, const std::vector<char>& nullok, unsigned szalak)
        : m_kulcsok(szovegek.size()), m_tarak(szalak)
    {
        const size_t n = szovegek.size();
        std::vector<std::vector<std::pair<size_t, size_t>>> helyek(szalak);
        const auto szelet = [&](unsigned i) {
            const size_t tol = n * i / szalak, ig = n * (i + 1) / szalak;
            std::vector<std::pair<size_t, size_t>>& h = helyek[i];
            h.assign(ig - tol, {0, 0});
            UErrorCode allapot = U_ZERO_ERROR;
            UCollator* rendezo = ucol_open("hu_HU", &allapot);
            if (U_FAILURE(allapot)) {
                // Without ICU data every key is empty: the rows keep the order of their IDs.
                qWarning("A magyar ábécé rendezője nem érhető el: %s", u_errorName(allapot));
                return;
            }
            std::string& tar = m_tarak[i];
            tar.resize((ig - tol) * 48);
            size_t hossz = 0;
            for (size_t e = tol; e < ig; ++e) {
                if (nullok[e])
                    continue;
                const QString& sz = szovegek[e];
                const auto forras = reinterpret_cast<const UChar*>(sz.constData());
                const int32_t szHossz = static_cast<int32_t>(sz.size());
                auto cel = [&] { return reinterpret_cast<uint8_t*>(tar.data() + hossz); };
                int32_t k = ucol_getSortKey(rendezo, forras, szHossz, cel(), static_cast<int32_t>(tar.size() - hossz));
                if (static_cast<size_t>(k) > tar.size() - hossz) {
                    tar.resize(std::max(tar.size() * 2, hossz + static_cast<size_t>(k)));
                    k = ucol_getSortKey(rendezo, forras, szHossz, cel(), static_cast<int32_t>(tar.size() - hossz));
                }
                h[e - tol] = {hossz, static_cast<size_t>(k)};
                hossz += static_cast<size_t>(k);
            }
            ucol_close(rendezo);
        };
        if (szalak <= 1) {
            szelet(0);
        } else {
            std::vector<std::thread> t;
            for (unsigned i = 0; i < szalak; ++i)
                t.emplace_back(szelet, i);
            for (std::thread& x : t)
                x.join();
        }
        // The buffers no longer move: the keys can point into them.
        for (unsigned i = 0; i < szalak; ++i) {
            const size_t tol = n * i / szalak;
            for (size_t j = 0; j < helyek[i].size(); ++j) {
                const auto [hol, hossz] = helyek[i][j];
                m_kulcsok[tol + j] = std::string_view(m_tarak[i].data() + hol, hossz);
            }
        }
    }
    // Bytes compared unsigned, as the keys are meant to be.
    int Osszevetes(size_t a, size_t b) const
    {
        const std::string_view x = m_kulcsok[a], y = m_kulcsok[b];
        const int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
        return c != 0 ? c : (x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0));
    }

private:
    std::vector<std::string_view> m_kulcsok;
    std::vector<std::string> m_tarak;
};

qint64 EgeszKulcs(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toJulianDay();
    case QMetaType::QTime: return v.toTime().msecsSinceStartOfDay();
    case QMetaType::QDateTime: return v.toDateTime().toMSecsSinceEpoch();
    default: return v.toLongLong();
    }
}

SzamKulcs SzamKulcsa(const QVariant& v)
{
    SzamKulcs k;
    if (v.typeId() == QMetaType::QString) {
        if (const std::optional<Decimal> d = Decimal::Parse(v.toString())) {
            k.d = *d;
            return k;
        }
        k.osztaly = 2;
        return k;
    }
    bool ok = false;
    k.f = v.toDouble(&ok);
    k.osztaly = ok && !std::isnan(k.f) ? 1 : 2;
    return k;
}

// Orders the rows of the select (0..n-1) as "order by <field> <dir>, id" does: NULLs after
// the values ascending and before them descending, equal values by ID, then by the select.
template <class K>
std::vector<int> Sorbarendezes(const std::vector<K>& kulcsok, const std::vector<char>& nullok,
                               const std::vector<int>& idk, bool csokkeno)
{
    std::vector<int> s(kulcsok.size());
    std::iota(s.begin(), s.end(), 0);
    const bool vanId = idk.size() == kulcsok.size();
    ParhuzamosRendezes(
        s,
        [&](int a, int b) {
            const bool na = nullok[static_cast<size_t>(a)] != 0;
            const bool nb = nullok[static_cast<size_t>(b)] != 0;
            if (na != nb)
                return csokkeno ? na : nb;
            if (!na) {
                const int c = Osszevetes(kulcsok[static_cast<size_t>(a)], kulcsok[static_cast<size_t>(b)]);
                if (c != 0)
                    return csokkeno ? c > 0 : c < 0;
            }
            if (vanId && idk[static_cast<size_t>(a)] != idk[static_cast<size_t>(b)])
                return idk[static_cast<size_t>(a)] < idk[static_cast<size_t>(b)];
            return a < b;
        },
        SzalakSzama(s.size()));
    return s;
}

// f(from, to) over slices of 0..n-1 in threads (one slice for a small n).
template <class F> void Szeletenkent(size_t n, F f)
{
    const unsigned szalak = SzalakSzama(n);
    if (szalak <= 1) {
        f(size_t{0}, n);
        return;
    }
    std::vector<std::thread> t;
    for (unsigned i = 0; i < szalak; ++i)
        t.emplace_back([&, i] { f(n * i / szalak, n * (i + 1) / szalak); });
    for (std::thread& x : t)
        x.join();
}

} // namespace

// The rank of every text in the Hungarian alphabet (texts the collation finds equal share
// one); NULLs get 0, their flag decides their place.
std::vector<int> AbcRangok(const std::vector<QString>& szovegek, const std::vector<char>& nullok)
{
    const size_t n = szovegek.size();
    const unsigned szalak = SzalakSzama(n);
    const TAbcKulcsok kulcsok(szovegek, nullok, szalak);
    std::vector<int> sorrend;
    sorrend.reserve(n);
    for (size_t e = 0; e < n; ++e) {
        if (!nullok[e])
            sorrend.push_back(static_cast<int>(e));
    }
    ParhuzamosRendezes(
        sorrend,
        [&](int a, int b) {
            const int c = kulcsok.Osszevetes(static_cast<size_t>(a), static_cast<size_t>(b));
            return c != 0 ? c < 0 : a < b;
        },
        szalak);
    std::vector<int> rang(n, 0);
    int r = 0;
    for (size_t i = 0; i < sorrend.size(); ++i) {
        if (i > 0 && kulcsok.Osszevetes(static_cast<size_t>(sorrend[i - 1]), static_cast<size_t>(sorrend[i])) != 0)
            ++r;
        rang[static_cast<size_t>(sorrend[i])] = r;
    }
    return rang;
}

// The order by ranks (0..n-1 at most) in linear time: rows grouped by rank, a group by ID;
// NULLs last ascending, first descending (by ID among themselves).
std::vector<int> RangSorrend(const std::vector<int>& rangok, const std::vector<char>& nullok,
                             const std::vector<int>& idk, bool csokkeno)
{
    const size_t n = rangok.size();
    const int csoportok = n == 0 ? 0 : *std::max_element(rangok.begin(), rangok.end()) + 2; // the last for NULLs
    std::vector<int> kezdet(static_cast<size_t>(csoportok) + 1, 0);
    const auto csoport = [&](size_t e) {
        if (nullok[e])
            return csokkeno ? 0 : csoportok - 1;
        return csokkeno ? csoportok - 1 - rangok[e] : rangok[e];
    };
    // Descending, the NULL group comes first and the ranks run backwards after it.
    for (size_t e = 0; e < n; ++e)
        ++kezdet[static_cast<size_t>(csoport(e)) + 1];
    for (size_t c = 1; c < kezdet.size(); ++c)
        kezdet[c] += kezdet[c - 1];
    std::vector<int> s(n);
    std::vector<int> hely(kezdet.begin(), kezdet.end() - 1);
    for (size_t e = 0; e < n; ++e)
        s[static_cast<size_t>(hely[static_cast<size_t>(csoport(e))]++)] = static_cast<int>(e);
    const bool vanId = idk.size() == n;
    for (size_t c = 0; c + 1 < kezdet.size(); ++c) {
        if (kezdet[c + 1] - kezdet[c] > 1 && vanId) {
            std::sort(s.begin() + kezdet[c], s.begin() + kezdet[c + 1], [&](int a, int b) {
                const int ia = idk[static_cast<size_t>(a)], ib = idk[static_cast<size_t>(b)];
                return ia != ib ? ia < ib : a < b;
            });
        }
    }
    return s;
}

NyilvKulcsFajta NyilvKulcsFajtaja(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return NyilvKulcsFajta::Egesz;
    case QMetaType::Double:
    case QMetaType::Float: return NyilvKulcsFajta::Szam;
    default: return NyilvKulcsFajta::Szoveg;
    }
}

std::vector<int> EgeszSorrend(const std::vector<qint64>& kulcsok, const std::vector<char>& nullok,
                              const std::vector<int>& idk, bool csokkeno)
{
    return Sorbarendezes(kulcsok, nullok, idk, csokkeno);
}

std::vector<int> ErtekSorrend(const std::vector<QVariant>& ertekek, NyilvKulcsFajta fajta, const std::vector<int>& idk,
                              bool csokkeno)
{
    const size_t n = ertekek.size();
    std::vector<char> nullok(n);
    if (fajta == NyilvKulcsFajta::Szam) {
        std::vector<SzamKulcs> k(n);
        // Exact numbers arrive as text: parsing them is most of the work.
        Szeletenkent(n, [&](size_t tol, size_t ig) {
            for (size_t e = tol; e < ig; ++e) {
                const QVariant& v = ertekek[e];
                nullok[e] = v.isNull();
                if (!v.isNull())
                    k[e] = SzamKulcsa(v);
            }
        });
        return Sorbarendezes(k, nullok, idk, csokkeno);
    }
    std::vector<qint64> k(n);
    for (size_t e = 0; e < n; ++e) {
        const QVariant& v = ertekek[e];
        nullok[e] = v.isNull();
        if (!v.isNull())
            k[e] = EgeszKulcs(v);
    }
    return Sorbarendezes(k, nullok, idk, csokkeno);
}
