#include "masterdata/ui/nyilvantartas.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unicode/ucol.h>

#include "core/datamodule.h"
#include "core/decimal.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szuresfeltetel.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/homokora.h"
#include "core/ui/keptar.h"
#include "core/uzenet.h"
#include "masterdata/torzsnyilvlogika.h"

namespace {

constexpr int kKeresoHossz = 50;
constexpr int kKeresesKesleltetes = 250; // ms between the last keystroke and the search
constexpr TColor kFeher = 0xFFFFFF;
const QString kBeallitasSzakasz = QStringLiteral("Beállítások");


bool Egyezik(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Model

TNyilvModell::TNyilvModell(QObject* parent) : QAbstractTableModel(parent) {}

namespace {

constexpr int kBlokk = 200;             // rows read at a time around the row asked for
constexpr size_t kTaroltSorok = 20000;  // rows kept at most; beyond it the store starts anew

QString MezoNevSqlben(const QSqlRecord& r, int index)
{
    const QString nev = r.fieldName(index);
    SqlNevEllenorzes(nev);
    return QStringLiteral("x.") + nev;
}

} // namespace

void TNyilvModell::Megnyitas(QSqlDatabase db, const TNyilvForras& forras, const QString& rendezoMezo, bool csokkeno)
{
    QSqlQuery q = PontosLekerdezes(db);
    q.setForwardOnly(true);
    // The fields, without a row.
    LekerdezesFuttatas(q, QStringLiteral("select x.* from (") + forras.Select + QStringLiteral("\n) x where false"));
    const QSqlRecord rekord = q.record();
    const int idIndex = rekord.indexOf(QStringLiteral("id"));
    if (idIndex < 0)
        throw AdatbazisHiba(QStringLiteral("A lista lekérdezésében nincs ID mező."));
    int rendezoIndex = rendezoMezo.isEmpty() ? -1 : rekord.indexOf(rendezoMezo.toLower());
    if (rendezoIndex == idIndex)
        rendezoIndex = -1;
    // The listed rows' ids and the sort field in one pass.
    QString sql = QStringLiteral("select ") + MezoNevSqlben(rekord, idIndex);
    if (rendezoIndex >= 0)
        sql += u',' + MezoNevSqlben(rekord, rendezoIndex);
    sql += QStringLiteral(" from (") + forras.Lista + QStringLiteral("\n) x");
    LekerdezesFuttatas(q, sql);
    std::vector<int> idk;
    std::vector<QVariant> kulcsErtekek;
    while (q.next()) {
        idk.push_back(q.value(0).toInt());
        if (rendezoIndex >= 0)
            kulcsErtekek.push_back(q.value(1));
    }
    if (q.lastError().isValid())
        throw AdatbazisHiba(q.lastError());

    // One reset around the new rows and their order.
    beginResetModel();
    SorrendUrites();
    m_db = db;
    m_forras = forras;
    m_rekord = rekord;
    m_idIndex = idIndex;
    m_toroltIndex = rekord.indexOf(QStringLiteral("torolt"));
    m_mezoIndexek.clear();
    for (const TNyilvOszlop& o : m_oszlopok)
        m_mezoIndexek.append(o.Tipus == TNyilvOszlop::Fajta::Szamitott ? -1 : rekord.indexOf(o.Mezo.toLower()));
    m_idk = std::move(idk);
    m_sorok.assign(m_idk.size(), {});
    m_beolvasott.assign(m_idk.size(), 0);
    IdIndexKeszites();
    SorrendKeszites(rendezoIndex >= 0 ? rendezoIndex : m_idIndex, csokkeno, std::move(kulcsErtekek));
    m_nyitott = true;
    endResetModel();
}

void TNyilvModell::Lezaras()
{
    beginResetModel();
    SorrendUrites();
    m_nyitott = false;
    m_rekord = QSqlRecord();
    m_forras = {};
    m_db = QSqlDatabase();
    m_idIndex = -1;
    m_toroltIndex = -1;
    endResetModel();
}

void TNyilvModell::SorrendUrites()
{
    m_sorrend.clear();
    m_hely.clear();
    m_idk.clear();
    m_idSor.clear();
    m_sorok.clear();
    m_beolvasott.clear();
    m_beolvasottDb = 0;
    m_sorOlvasasok = 0;
    m_ertekMezo = -1;
    m_ertekek.clear();
    m_kulcsMezo = -1;
    m_kulcsSzovegek.clear();
    m_rangok.clear();
    m_kulcsNullok.clear();
    m_keresettMezo.clear();
    m_keresettSzovegek.clear();
}

void TNyilvModell::SetOszlopok(const QList<TNyilvOszlop>& oszlopok)
{
    beginResetModel();
    m_oszlopok = oszlopok;
    m_mezoIndexek.clear();
    for (const TNyilvOszlop& o : m_oszlopok)
        m_mezoIndexek.append(o.Tipus == TNyilvOszlop::Fajta::Szamitott ? -1 : m_rekord.indexOf(o.Mezo.toLower()));
    m_keresettMezo.clear();
    m_keresettSzovegek.clear();
    endResetModel();
}

namespace {

// A number of a numeric field for ordering only: numeric comes as exact text, a float as a
// double; what does not parse ("NaN") sorts above every number, as on the server.
struct SzamKulcs {
    int osztaly = 0;  // 0 exact, 1 floating, 2 not a number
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

template <class T>
int Osszevetes(const T& a, const T& b)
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
template <class Kisebb>
void ParhuzamosRendezes(std::vector<int>& v, Kisebb kisebb, unsigned szalak)
{
    if (szalak <= 1) {
        std::sort(v.begin(), v.end(), kisebb);
        return;
    }
    std::vector<size_t> hatar;
    for (unsigned i = 0; i <= szalak; ++i)
        hatar.push_back(v.size() * i / szalak);
    const auto kezdet = [&](size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(hatar[std::min<size_t>(i, szalak)]); };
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
            t.emplace_back([&, i, lepes] { std::inplace_merge(kezdet(i), kezdet(i + lepes), kezdet(i + 2 * lepes), kisebb); });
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
    const int csoportok = n == 0 ? 0 : *std::max_element(rangok.begin(), rangok.end()) + 2;  // the last for NULLs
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

enum class KulcsFajta { Egesz, Szam, Szoveg };

KulcsFajta Fajtaja(QMetaType t)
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
    case QMetaType::QDateTime:
        return KulcsFajta::Egesz;
    case QMetaType::Double:
    case QMetaType::Float:
        return KulcsFajta::Szam;
    default:
        return KulcsFajta::Szoveg;
    }
}

qint64 EgeszKulcs(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toJulianDay();
    case QMetaType::QTime:
        return v.toTime().msecsSinceStartOfDay();
    case QMetaType::QDateTime:
        return v.toDateTime().toMSecsSinceEpoch();
    default:
        return v.toLongLong();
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
    ParhuzamosRendezes(s, [&](int a, int b) {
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
    }, SzalakSzama(s.size()));
    return s;
}

// f(from, to) over slices of 0..n-1 in threads (one slice for a small n).
template <class F>
void Szeletenkent(size_t n, F f)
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

int TNyilvModell::IdSorbol(int id) const
{
    const auto i = std::lower_bound(m_idSor.begin(), m_idSor.end(), std::pair<int, int>(id, INT_MIN));
    return i != m_idSor.end() && i->first == id ? i->second : -1;
}

std::vector<QVariant> TNyilvModell::OszlopErtekei(int mezoIndex) const
{
    const size_t n = m_idk.size();
    std::vector<QVariant> v(n);
    if (mezoIndex < 0 || mezoIndex >= m_rekord.count() || n == 0)
        return v;
    if (mezoIndex == m_idIndex) {
        for (size_t e = 0; e < n; ++e)
            v[e] = m_idk[e];
        return v;
    }
    // One column of every listed row; a row added since the opening is not listed, one gone
    // stays NULL.
    QSqlQuery q = PontosLekerdezes(m_db);
    q.setForwardOnly(true);
    LekerdezesFuttatas(q, QStringLiteral("select ") + MezoNevSqlben(m_rekord, m_idIndex) + u',' +
                              MezoNevSqlben(m_rekord, mezoIndex) + QStringLiteral(" from (") +
                              (m_forras.KesobbiLista.isEmpty() ? m_forras.Lista : m_forras.KesobbiLista) +
                              QStringLiteral("\n) x"));
    while (q.next()) {
        const int e = IdSorbol(q.value(0).toInt());
        if (e >= 0)
            v[static_cast<size_t>(e)] = q.value(1);
    }
    if (q.lastError().isValid())
        throw AdatbazisHiba(q.lastError());
    return v;
}

void TNyilvModell::SorokOlvasasa(const std::vector<int>& idk, bool korlattal) const
{
    if (idk.empty())
        return;
    if (korlattal && m_beolvasottDb + idk.size() > kTaroltSorok) {
        for (size_t e = 0; e < m_sorok.size(); ++e) {
            if (m_beolvasott[e]) {
                m_sorok[e] = {};
                m_beolvasott[e] = 0;
            }
        }
        m_beolvasottDb = 0;
    }
    // The ids are whole numbers of the model's own; a row not returned has gone.
    QString lista;
    lista.reserve(static_cast<qsizetype>(idk.size() * 8));
    for (int id : idk) {
        if (!lista.isEmpty())
            lista += u',';
        lista += QString::number(id);
        const int e = IdSorbol(id);
        if (e >= 0 && !m_beolvasott[static_cast<size_t>(e)]) {
            m_beolvasott[static_cast<size_t>(e)] = 1;
            ++m_beolvasottDb;
        }
    }
    ++m_sorOlvasasok;
    QSqlQuery q = PontosLekerdezes(m_db);
    q.setForwardOnly(true);
    try {
        LekerdezesFuttatas(q, QStringLiteral("select x.* from (") + m_forras.Select + QStringLiteral("\n) x where ") +
                                  MezoNevSqlben(m_rekord, m_idIndex) + QStringLiteral(" in (") + lista + u')');
    } catch (const AdatbazisHiba& h) {
        // The grid asks from its painting, where nothing can be reported: the cells stay empty.
        qWarning("A lista sorainak olvasása nem sikerült: %s", qPrintable(h.Szoveg()));
        return;
    }
    const int mezok = m_rekord.count();
    while (q.next()) {
        const int e = IdSorbol(q.value(m_idIndex).toInt());
        if (e < 0)
            continue;
        std::vector<QVariant>& sor = m_sorok[static_cast<size_t>(e)];
        sor.resize(static_cast<size_t>(mezok));
        for (int i = 0; i < mezok; ++i)
            sor[static_cast<size_t>(i)] = q.value(i);
    }
}

const std::vector<QVariant>* TNyilvModell::Sor(int eredetiSor) const
{
    if (eredetiSor < 0 || eredetiSor >= static_cast<int>(m_idk.size()))
        return nullptr;
    const size_t e = static_cast<size_t>(eredetiSor);
    if (!m_beolvasott[e]) {
        // The block of shown rows around it: the grid asks for its rows one screen at a time.
        const int sor = m_hely[e];
        const int elso = sor - sor % kBlokk;
        const int utolso = qMin(elso + kBlokk, static_cast<int>(m_sorrend.size()));
        std::vector<int> idk;
        idk.reserve(kBlokk);
        idk.push_back(m_idk[e]);
        for (int r = elso; r < utolso; ++r) {
            const size_t k = static_cast<size_t>(m_sorrend[static_cast<size_t>(r)]);
            if (k != e && !m_beolvasott[k])
                idk.push_back(m_idk[k]);
        }
        SorokOlvasasa(idk, true);
    }
    const std::vector<QVariant>& v = m_sorok[e];
    return v.empty() ? nullptr : &v;
}

void TNyilvModell::SorBetoltese(int sor) const
{
    Sor(EredetiSor(sor));
}

void TNyilvModell::MindenSorOlvasasa() const
{
    std::vector<int> idk;
    for (size_t e = 0; e < m_idk.size(); ++e) {
        if (!m_beolvasott[e])
            idk.push_back(m_idk[e]);
    }
    // In blocks the server can plan as index reads; the store keeps them all this time.
    constexpr size_t kNagyBlokk = 5000;
    for (size_t i = 0; i < idk.size(); i += kNagyBlokk) {
        const std::vector<int> resz(idk.begin() + static_cast<std::ptrdiff_t>(i),
                                    idk.begin() + static_cast<std::ptrdiff_t>(qMin(i + kNagyBlokk, idk.size())));
        SorokOlvasasa(resz, false);
    }
}

void TNyilvModell::IdIndexKeszites()
{
    // Sorted (id, row) pairs: a binary search finds the row.
    m_idSor.resize(m_idk.size());
    for (size_t e = 0; e < m_idk.size(); ++e)
        m_idSor[e] = {m_idk[e], static_cast<int>(e)};
    std::sort(m_idSor.begin(), m_idSor.end());
}

const std::vector<QVariant>& TNyilvModell::MezoErtekei(int mezoIndex, std::vector<QVariant> olvasott) const
{
    if (olvasott.size() == m_idk.size()) {
        m_ertekek = std::move(olvasott);
        m_ertekMezo = mezoIndex;
    } else if (m_ertekMezo != mezoIndex || m_ertekek.size() != m_idk.size()) {
        m_ertekek = OszlopErtekei(mezoIndex);
        m_ertekMezo = mezoIndex;
    }
    return m_ertekek;
}

bool TNyilvModell::ErtekekKellenek(int mezoIndex) const
{
    if (mezoIndex < 0 || mezoIndex >= m_rekord.count() || mezoIndex == m_idIndex || m_idk.empty())
        return false;
    if (Fajtaja(m_rekord.field(mezoIndex).metaType()) == KulcsFajta::Szoveg)
        return m_kulcsMezo != mezoIndex;
    return m_ertekMezo != mezoIndex;
}

void TNyilvModell::SorrendKeszites(int mezoIndex, bool csokkeno, std::vector<QVariant> ertekek)
{
    const size_t un = m_idk.size();
    const int n = static_cast<int>(un);
    if (mezoIndex < 0 || mezoIndex >= m_rekord.count()) {
        m_sorrend.resize(un);
        std::iota(m_sorrend.begin(), m_sorrend.end(), 0);
    } else {
        switch (Fajtaja(m_rekord.field(mezoIndex).metaType())) {
        case KulcsFajta::Egesz: {
            std::vector<qint64> k(un);
            std::vector<char> nullok(un);
            if (mezoIndex == m_idIndex) {
                for (size_t e = 0; e < un; ++e)
                    k[e] = m_idk[e];
                m_sorrend = Sorbarendezes(k, nullok, m_idk, csokkeno);
                break;
            }
            const std::vector<QVariant>& ev = MezoErtekei(mezoIndex, std::move(ertekek));
            for (int e = 0; e < n; ++e) {
                const QVariant& v = ev[static_cast<size_t>(e)];
                nullok[static_cast<size_t>(e)] = v.isNull();
                if (!v.isNull())
                    k[static_cast<size_t>(e)] = EgeszKulcs(v);
            }
            m_sorrend = Sorbarendezes(k, nullok, m_idk, csokkeno);
            break;
        }
        case KulcsFajta::Szam: {
            std::vector<SzamKulcs> k(un);
            std::vector<char> nullok(un);
            const std::vector<QVariant>& ev = MezoErtekei(mezoIndex, std::move(ertekek));
            // Exact numbers arrive as text: parsing them is most of the work.
            Szeletenkent(un, [&](size_t tol, size_t ig) {
                for (size_t e = tol; e < ig; ++e) {
                    const QVariant& v = ev[e];
                    nullok[e] = v.isNull();
                    if (!v.isNull())
                        k[e] = SzamKulcsa(v);
                }
            });
            m_sorrend = Sorbarendezes(k, nullok, m_idk, csokkeno);
            break;
        }
        case KulcsFajta::Szoveg:
            // The keys stay for the other direction of the same field.
            if (m_kulcsMezo != mezoIndex) {
                if (ertekek.size() != un)
                    ertekek = OszlopErtekei(mezoIndex);
                m_kulcsSzovegek.assign(un, QString());
                m_kulcsNullok.assign(un, 0);
                for (int e = 0; e < n; ++e) {
                    const QVariant& v = ertekek[static_cast<size_t>(e)];
                    m_kulcsNullok[static_cast<size_t>(e)] = v.isNull();
                    if (!v.isNull())
                        m_kulcsSzovegek[static_cast<size_t>(e)] = v.toString();
                }
                m_rangok = AbcRangok(m_kulcsSzovegek, m_kulcsNullok);
                m_kulcsMezo = mezoIndex;
            }
            m_sorrend = RangSorrend(m_rangok, m_kulcsNullok, m_idk, csokkeno);
            break;
        }
    }
    m_hely.assign(un, -1);
    for (size_t r = 0; r < m_sorrend.size(); ++r)
        m_hely[static_cast<size_t>(m_sorrend[r])] = static_cast<int>(r);
}

void TNyilvModell::Rendezes(const QString& mezo, bool csokkeno)
{
    int mezoIndex = m_rekord.indexOf(mezo.toLower());
    if (mezoIndex < 0)
        mezoIndex = m_idIndex;
    // Read before the views hear of a change: a failed read leaves the order as it was.
    std::vector<QVariant> ertekek;
    if (ErtekekKellenek(mezoIndex))
        ertekek = OszlopErtekei(mezoIndex);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The views' current row and selection follow their rows into the new order.
    const QModelIndexList regi = persistentIndexList();
    std::vector<int> eredeti;
    eredeti.reserve(static_cast<size_t>(regi.size()));
    for (const QModelIndex& i : regi)
        eredeti.push_back(EredetiSor(i.row()));
    SorrendKeszites(mezoIndex, csokkeno, std::move(ertekek));
    QModelIndexList uj;
    uj.reserve(regi.size());
    for (qsizetype k = 0; k < regi.size(); ++k) {
        const int e = eredeti[static_cast<size_t>(k)];
        const int sor = e >= 0 && e < static_cast<int>(m_hely.size()) ? m_hely[static_cast<size_t>(e)] : -1;
        uj.append(sor >= 0 ? index(sor, regi.at(k).column()) : QModelIndex());
    }
    changePersistentIndexList(regi, uj);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TNyilvModell::ElotagKereses(const QString& mezo, const QString& szoveg) const
{
    const int n = static_cast<int>(m_sorrend.size());
    const QString minta = szoveg.toCaseFolded();
    const int c = OszlopIndex(mezo);
    if (c >= 0 && m_oszlopok.at(c).Tipus == TNyilvOszlop::Fajta::Szamitott) {
        // The callback reads the rows' fields: every row is read at once, not block by block.
        MindenSorOlvasasa();
        for (int r = 0; r < n; ++r) {
            if (MegjelenitettErtek(r, mezo).toCaseFolded().startsWith(minta))
                return r;
        }
        return -1;
    }
    // The shown texts of the field, folded once; they do not depend on the order.
    const QString kulcs = mezo.toUpper() + u'|' + QString::number(PenzTizedes) + u'|' + PenzNev;
    if (m_keresettMezo != kulcs) {
        m_keresettSzovegek.clear();
        m_keresettSzovegek.reserve(m_sorrend.size());
        const int mezoIndex = c >= 0 ? m_mezoIndexek.value(c, -1) : m_rekord.indexOf(mezo.toLower());
        // A text field just ordered has its values at hand; shown as they are.
        const bool kezben = mezoIndex >= 0 && mezoIndex == m_kulcsMezo && m_kulcsSzovegek.size() == m_sorrend.size() &&
                            (c < 0 || m_oszlopok.at(c).Tipus == TNyilvOszlop::Fajta::Szoveg);
        if (kezben) {
            for (int e = 0; e < n; ++e)
                m_keresettSzovegek.push_back(m_kulcsSzovegek[static_cast<size_t>(e)].toCaseFolded());
        } else {
            const std::vector<QVariant>& ertekek = MezoErtekei(mezoIndex);
            for (int e = 0; e < n; ++e) {
                const QVariant& v = ertekek[static_cast<size_t>(e)];
                m_keresettSzovegek.push_back((c >= 0 ? Formazas(m_oszlopok.at(c), v) : v.toString()).toCaseFolded());
            }
        }
        m_keresettMezo = kulcs;
    }
    for (int r = 0; r < n; ++r) {
        if (m_keresettSzovegek[static_cast<size_t>(m_sorrend[static_cast<size_t>(r)])].startsWith(minta))
            return r;
    }
    return -1;
}

int TNyilvModell::OszlopIndex(const QString& mezo) const
{
    for (int i = 0; i < m_oszlopok.size(); ++i) {
        if (Egyezik(m_oszlopok.at(i).Mezo, mezo))
            return i;
    }
    return -1;
}

void TNyilvModell::SetOszlopCim(const QString& mezo, const QString& cim)
{
    const int c = OszlopIndex(mezo);
    if (c < 0)
        return;
    m_oszlopok[c].Cim = cim;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void TNyilvModell::SetAktualisSorId(int id)
{
    if (id == AktualisSorId)
        return;
    const int regi = SorAzonositobol(AktualisSorId);
    AktualisSorId = id;
    const int uj = SorAzonositobol(id);
    const int utolso = columnCount() - 1;
    if (utolso < 0)
        return;
    if (regi >= 0)
        emit dataChanged(index(regi, 0), index(regi, utolso), {Qt::BackgroundRole, Qt::ForegroundRole});
    if (uj >= 0)
        emit dataChanged(index(uj, 0), index(uj, utolso), {Qt::BackgroundRole, Qt::ForegroundRole});
}

int TNyilvModell::EredetiSor(int sor) const
{
    return sor >= 0 && sor < static_cast<int>(m_sorrend.size()) ? m_sorrend[static_cast<size_t>(sor)] : -1;
}

QVariant TNyilvModell::NyersErtek(int eredetiSor, int mezoIndex) const
{
    if (mezoIndex < 0 || eredetiSor < 0 || eredetiSor >= static_cast<int>(m_idk.size()))
        return {};
    if (mezoIndex == m_idIndex)
        return m_idk[static_cast<size_t>(eredetiSor)];
    const std::vector<QVariant>* sor = Sor(eredetiSor);
    return sor && mezoIndex < static_cast<int>(sor->size()) ? sor->at(static_cast<size_t>(mezoIndex)) : QVariant();
}

QVariant TNyilvModell::MezoErtek(int sor, int mezoIndex) const
{
    return NyersErtek(EredetiSor(sor), mezoIndex);
}

QVariant TNyilvModell::Ertek(int sor, const QString& mezo) const
{
    const int c = OszlopIndex(mezo);
    if (c >= 0 && m_oszlopok.at(c).Tipus == TNyilvOszlop::Fajta::Szamitott)
        return SzamitottErtek ? QVariant(SzamitottErtek(sor, m_oszlopok.at(c).Mezo)) : QVariant(QString());
    if (c >= 0 && c < m_mezoIndexek.size() && m_mezoIndexek.at(c) >= 0)
        return MezoErtek(sor, m_mezoIndexek.at(c));
    return MezoErtek(sor, m_rekord.indexOf(mezo.toLower()));
}

QString TNyilvModell::MegjelenitettErtek(int sor, const QString& mezo) const
{
    const int c = OszlopIndex(mezo);
    if (c < 0)
        return Ertek(sor, mezo).toString();
    return data(index(sor, c), Qt::DisplayRole).toString();
}

int TNyilvModell::SorAzonositobol(int id) const
{
    const int e = IdSorbol(id);
    return e >= 0 && e < static_cast<int>(m_hely.size()) ? m_hely[static_cast<size_t>(e)] : -1;
}

QString TNyilvModell::Formazas(const TNyilvOszlop& o, const QVariant& v) const
{
    if (v.isNull())
        return {};
    switch (o.Tipus) {
    case TNyilvOszlop::Fajta::Szoveg:
    case TNyilvOszlop::Fajta::Szamitott:
        return v.toString();
    case TNyilvOszlop::Fajta::Szam: {
        const std::optional<Decimal> d = Decimal::Parse(v.toString());
        return d ? d->ToString().replace(u'.', u',') : v.toString();
    }
    case TNyilvOszlop::Fajta::Penz: {
        const std::optional<Decimal> d = Decimal::Parse(v.toString());
        if (!d)
            return v.toString();
        const QString s = SzamFormazas(PenzTizedes, *d);
        return PenzNev.isEmpty() ? s : s + u' ' + PenzNev;
    }
    case TNyilvOszlop::Fajta::Szazalek: {
        const std::optional<Decimal> d = Decimal::Parse(v.toString());
        return d ? SzamFormazas(2, *d) + u'%' : v.toString();
    }
    }
    return v.toString();
}

int TNyilvModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sorrend.size());
}

int TNyilvModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_oszlopok.size());
}

QVariant TNyilvModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_oszlopok.size())
        return {};
    const TNyilvOszlop& o = m_oszlopok.at(index.column());
    const int sor = index.row();
    switch (role) {
    case Qt::DisplayRole:
        if (o.Tipus == TNyilvOszlop::Fajta::Szamitott)
            return SzamitottErtek ? SzamitottErtek(sor, o.Mezo) : QString();
        return Formazas(o, MezoErtek(sor, m_mezoIndexek.value(index.column(), -1)));
    case Qt::EditRole:
        return Ertek(sor, o.Mezo);
    case Qt::TextAlignmentRole:
        if (o.Kozepre)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (o.Tipus == TNyilvOszlop::Fajta::Penz || o.Tipus == TNyilvOszlop::Fajta::Szam ||
            o.Tipus == TNyilvOszlop::Fajta::Szazalek)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const MainAllapot& m = Main();
        std::optional<TColor> hatter;
        const int e = EredetiSor(sor);
        const int id = e >= 0 && e < static_cast<int>(m_idk.size()) ? m_idk[static_cast<size_t>(e)] : 0;
        if (m.SzinAktualisSor != kFeher && AktualisSorId != 0 && id == AktualisSorId)
            hatter = m.SzinAktualisSor;
        else if (MezoErtek(sor, m_toroltIndex).toString().trimmed() == QStringLiteral("T"))
            hatter = m.SzinGridTorolt;
        if (!hatter)
            return {};
        return role == Qt::BackgroundRole ? QVariant(SzinbolQColor(*hatter)) : QVariant(QColor(Qt::black));
    }
    default:
        return {};
    }
}

QVariant TNyilvModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_oszlopok.size())
        return {};
    const TNyilvOszlop& o = m_oszlopok.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return o.Cim;
    case MezoNevSzerep:
        return o.Mezo;
    case SzamitottMezoSzerep:
        return o.Tipus == TNyilvOszlop::Fajta::Szamitott;
    case Qt::TextAlignmentRole:
        if (o.Kozepre)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Window

bool KeresoKarakter(QChar c)
{
    const QChar f = c.toUpper();
    if (f >= u'!' && f <= u'`')
        return true;
    return QStringView(u"{|}ÁÉÍÓÖŐÚÜŰ").contains(f);
}

struct TNyilvantartasAblak::Belso {
    QList<TNyilvMuvelet> muveletek;
    QList<QAction*> akciok;
    QHash<QString, TAlakosGomb*> gombok;
    QMenu* rendezesMenu = nullptr;
    QMenu* egyebMenu = nullptr;
    QMenu* helyiMenu = nullptr;
    QTimer* keresesIdozito = nullptr;
    QWidget* keresoPanel = nullptr;
    QLabel* sorrendCimke = nullptr;
    QString fejlecKep;
    QString aktualisMezo;     // the current column's field, kept while the list is empty
    bool elrendezesFolyik = false;
    bool keresoBent = false;
};

TNyilvantartasAblak::TNyilvantartasAblak(QWidget* parent) : TAlapAblak(parent), d(new Belso)
{
    m_modell = new TNyilvModell(this);
    m_racs = new QTableView(Tartalom());
    m_kereso = new QLineEdit(Tartalom());
}

TNyilvantartasAblak::~TNyilvantartasAblak()
{
    delete d;
}

QString TNyilvantartasAblak::AlapKeresesTipp()
{
    return QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)");
}

QString TNyilvantartasAblak::RendszergazdaUzenet()
{
    return QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\r\n"
                          "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!");
}

void TNyilvantartasAblak::MuveletekHozzaadasa(const QList<TNyilvMuvelet>& muveletek)
{
    for (const TNyilvMuvelet& m : muveletek) {
        auto* a = new QAction(m.Felirat, this);
        a->setObjectName(m.Nev);
        a->setShortcut(m.Billentyu);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(static_cast<bool>(m.Vegrehajtas));
        const QString nev = m.Nev;
        connect(a, &QAction::triggered, this, [this, nev] { MuveletFuttatas(nev); });
        addAction(a);
        d->muveletek.append(m);
        d->akciok.append(a);
    }
}

void TNyilvantartasAblak::Felepites(const QString& cim, const QString& fejlecKep)
{
    d->fejlecKep = fejlecKep;
    Fejlec(cim, fejlecKep);
    SetAtmeretezheto(true);

    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(4);

    d->keresoPanel = new QWidget(Tartalom());
    d->keresoPanel->setObjectName(QStringLiteral("KeresoPanel"));
    auto* kp = new QGridLayout(d->keresoPanel);
    kp->setContentsMargins(0, 0, 0, 0);
    kp->setHorizontalSpacing(6);
    kp->setVerticalSpacing(2);
    auto* keresesKep = new QLabel(d->keresoPanel);
    keresesKep->setObjectName(QStringLiteral("KeresesKep"));
    keresesKep->setPixmap(Kep(QStringLiteral("SMKereses")));
    auto* keresesCimke = new QLabel(QStringLiteral("Keresés:"), d->keresoPanel);
    m_kereso->setParent(d->keresoPanel);
    m_kereso->setObjectName(QStringLiteral("KeresoMezo"));
    m_kereso->setMaxLength(kKeresoHossz);
    m_kereso->setMinimumWidth(260);
    keresesCimke->setBuddy(m_kereso);
    KeresesTipp = new QLabel(AlapKeresesTipp(), d->keresoPanel);
    KeresesTipp->setObjectName(QStringLiteral("KeresesTipp"));
    szurtlistajelzo = new QLabel(QStringLiteral("( Szűrt lista! )"), d->keresoPanel);
    szurtlistajelzo->setObjectName(QStringLiteral("szurtlistajelzo"));
    QFont vastag = szurtlistajelzo->font();
    vastag.setBold(true);
    szurtlistajelzo->setFont(vastag);
    szurtlistajelzo->hide();
    SzuresKikapcsolasLink = new QLabel(QStringLiteral("<a href=\"#\">Szűrés kikapcsolása</a>"), d->keresoPanel);
    SzuresKikapcsolasLink->setObjectName(QStringLiteral("SzuresKikapcsolasLink"));
    SzuresKikapcsolasLink->setTextFormat(Qt::RichText);
    SzuresKikapcsolasLink->hide();
    d->sorrendCimke = new QLabel(QStringLiteral("Sorrend:"), d->keresoPanel);
    RendezesFelirat = new QLabel(d->keresoPanel);
    RendezesFelirat->setObjectName(QStringLiteral("RendezesFelirat"));
    RendezesFelirat->setTextFormat(Qt::RichText);
    // Row 0: the box, the filter indicator and its link; row 1: the hint under the box and
    // the order caption.
    auto* szures = new QHBoxLayout;
    szures->setSpacing(8);
    szures->addWidget(szurtlistajelzo);
    szures->addWidget(SzuresKikapcsolasLink);
    auto* sorrend = new QHBoxLayout;
    sorrend->setSpacing(5); // the caption stands 5 pixels after "Sorrend:"
    sorrend->addWidget(d->sorrendCimke);
    sorrend->addWidget(RendezesFelirat);
    kp->addWidget(keresesKep, 0, 0);
    kp->addWidget(keresesCimke, 0, 1);
    kp->addWidget(m_kereso, 0, 2);
    kp->addLayout(szures, 0, 4, Qt::AlignRight);
    kp->addWidget(KeresesTipp, 1, 2, 1, 2);
    kp->addLayout(sorrend, 1, 4, Qt::AlignRight);
    kp->setColumnStretch(3, 1);
    fo->addWidget(d->keresoPanel);

    m_racs->setParent(Tartalom());
    m_racs->setObjectName(QStringLiteral("Racs"));
    m_racs->setModel(m_modell);
    m_racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_racs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_racs->setSortingEnabled(false);
    m_racs->setWordWrap(false);
    m_racs->setTabKeyNavigation(false);
    m_racs->verticalHeader()->hide();
    m_racs->horizontalHeader()->setSectionsMovable(true);
    m_racs->horizontalHeader()->setSectionsClickable(true);
    m_racs->horizontalHeader()->setHighlightSections(false);
    m_racs->horizontalHeader()->setStretchLastSection(false);
    m_racs->setContextMenuPolicy(Qt::CustomContextMenu);
    m_racs->installEventFilter(this);
    GridBetutipusBeallitas(m_racs);
    fo->addWidget(m_racs, 1);
    setTabOrder(m_kereso, m_racs);

    d->rendezesMenu = new QMenu(this);
    d->rendezesMenu->setObjectName(QStringLiteral("RendezesMenu"));
    d->egyebMenu = new QMenu(this);
    d->egyebMenu->setObjectName(QStringLiteral("EgyebMenu"));
    d->helyiMenu = new QMenu(this);
    d->helyiMenu->setObjectName(QStringLiteral("HelyiMenu"));

    d->keresesIdozito = new QTimer(this);
    d->keresesIdozito->setSingleShot(true);
    d->keresesIdozito->setInterval(kKeresesKesleltetes);
    connect(d->keresesIdozito, &QTimer::timeout, this, [this] { Kereses(true); });
    connect(m_kereso, &QLineEdit::textEdited, this, [this] { d->keresesIdozito->start(); });
    m_kereso->installEventFilter(this);

    QHeaderView* fej = m_racs->horizontalHeader();
    connect(fej, &QHeaderView::sectionClicked, this, [this](int c) { FejlecKattintas(c); });
    auto mentes = [this] {
        if (!d->elrendezesFolyik && m_modell->Nyitott())
            GridOszlopokMentese(m_racs, GridParameterKulcs());
    };
    connect(fej, &QHeaderView::sectionMoved, this, mentes);
    connect(fej, &QHeaderView::sectionResized, this, mentes);
    connect(m_racs, &QTableView::doubleClicked, this, [this] { EnterAGridben(); });
    connect(m_racs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { AktualisSorValtozott(); });
    connect(m_racs, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = m_racs->indexAt(p);
        if (i.isValid())
            SorraAllas(i.row());
        MenuFeltoltes(d->helyiMenu, false);
        d->helyiMenu->popup(m_racs->viewport()->mapToGlobal(p));
    });
    connect(RendezesFelirat, &QLabel::linkActivated, this, [this] {
        RendezesMenuFeltoltes(
            d->rendezesMenu, m_racs, RendezettMezo,
            [this](QAction* a) {
                Rendezes(a->data().toString(),
                         a->text().contains(QStringLiteral("(csökkenő)")) ? QStringLiteral("DESC")
                                                                          : QStringLiteral("ASC"));
            },
            RendezesIrany);
        MenuFelugrasztasa(d->rendezesMenu);
    });
    connect(SzuresKikapcsolasLink, &QLabel::linkActivated, this, [this] { SzuresKikapcsolasa(); });

    // Buttons: the table's left ones, then its right ones, Kiválasztás and Bezárás.
    for (bool jobbra : {false, true}) {
        for (int i = 0; i < d->muveletek.size(); ++i) {
            const TNyilvMuvelet& m = d->muveletek.at(i);
            if (m.Gomb.isEmpty() || m.GombJobbra != jobbra)
                continue;
            TAlakosGomb* g = GombHozzaadasa(m.Gomb, m.Billentyu, m.GombKep, jobbra ? GombOldal::Jobb : GombOldal::Bal);
            g->setObjectName(m.Nev + QStringLiteral("Gomb"));
            g->setEnabled(static_cast<bool>(m.Vegrehajtas));
            g->setFocusPolicy(Qt::NoFocus);
            const QString nev = m.Nev;
            connect(g, &QPushButton::clicked, this, [this, nev] { MuveletFuttatas(nev); });
            d->gombok.insert(m.Nev, g);
        }
    }
    KivalasztasGomb = GombHozzaadasa(QStringLiteral("Kiválasztás"), QKeySequence(Qt::Key_Enter),
                                     QStringLiteral("Rendben"));
    KivalasztasGomb->setObjectName(QStringLiteral("KivalasztasGomb"));
    KivalasztasGomb->setFocusPolicy(Qt::NoFocus);
    connect(KivalasztasGomb, &QPushButton::clicked, this, [this] { Kivalasztas(); });
    BezarasGomb = MegseGombHozzaadasa(QStringLiteral("Bezárás"), QStringLiteral("Kilep"));
    BezarasGomb->setFocusPolicy(Qt::NoFocus);
    PickerModBeallitas();
}

void TNyilvantartasAblak::PickerModBeallitas()
{
    KivalasztasGomb->setVisible(Picker());
    for (int i = 0; i < d->muveletek.size(); ++i) {
        if (!d->muveletek.at(i).Modosito)
            continue;
        const QKeySequence k = Picker() ? QKeySequence(Qt::ALT | Qt::Key_D) : QKeySequence();
        d->akciok.at(i)->setShortcut(k);
        if (TAlakosGomb* g = d->gombok.value(d->muveletek.at(i).Nev))
            g->SetBillentyu(Picker() ? k : QKeySequence(Qt::Key_Enter));
    }
}

void TNyilvantartasAblak::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    const MainAllapot& m = Main();
    for (QLabel* l : {SzuresKikapcsolasLink, RendezesFelirat}) {
        if (!l)
            continue;
        QPalette p = l->palette();
        p.setColor(QPalette::Link, SzinbolQColor(m.SzinLink));
        l->setPalette(p);
    }
    if (szurtlistajelzo) {
        QPalette p = szurtlistajelzo->palette();
        p.setColor(QPalette::WindowText, QColor(Qt::red));
        szurtlistajelzo->setPalette(p);
    }
    if (m_racs)
        GridBetutipusBeallitas(m_racs);
}

TNyilvForras TNyilvantartasAblak::ListaForras() const
{
    const QString tabla = TempTablaNev(TempTabla());
    SqlNevEllenorzes(tabla);
    return {QStringLiteral("select * from ") + tabla, QStringLiteral("select * from ") + tabla + QStringLiteral(" where id>0"),
            QString()};
}

void TNyilvantartasAblak::OszlopokIgazitasa(const QString&) {}

void TNyilvantartasAblak::MegnyitasElott() {}

QString TNyilvantartasAblak::KezdoOszlop() const
{
    return RendezettMezo;
}

void TNyilvantartasAblak::SzuresKikapcsolasa() {}

void TNyilvantartasAblak::ListaFrissult() {}

void TNyilvantartasAblak::OszlopElrendezes()
{
    d->elrendezesFolyik = true;
    QHeaderView* fej = m_racs->horizontalHeader();
    const QList<TNyilvOszlop>& oszlopok = m_modell->Oszlopok();
    for (int c = 0; c < oszlopok.size() && c < fej->count(); ++c) {
        fej->moveSection(fej->visualIndex(c), c);
        m_racs->setColumnHidden(c, oszlopok.at(c).Szelesseg <= 0);
        if (oszlopok.at(c).Szelesseg > 0)
            fej->resizeSection(c, GridOszlopPixel(m_racs, oszlopok.at(c).Szelesseg));
    }
    const QString mentett = GridOszlopokBetoltese(m_racs, GridParameterKulcs());
    OszlopokIgazitasa(mentett);
    d->elrendezesFolyik = false;
}

void TNyilvantartasAblak::ModellMegnyitasa()
{
    m_modell->Megnyitas(DataModule1().MainConnection(), ListaForras(), RendezettMezo,
                        Egyezik(RendezesIrany, QStringLiteral("DESC")));
    OszlopElrendezes();
}

void TNyilvantartasAblak::GenerateQuery()
{
    Homokora homokora;
    szurtlistajelzo->hide();
    SzuresKikapcsolasLink->hide();
    szurtlistajelzo->setToolTip(QString());
    SzuresLeiras.clear();
    m_modell->Lezaras();

    QStringList leiras;
    bool szurt = false;
    try {
        // One snapshot: the list select may repeat the temporary table's conditions instead
        // of joining it, and must then find the same rows.
        QSqlDatabase db = DataModule1().MainConnection();
        AdatbazisTranzakcio tr(db);
        QSqlQuery elkulonites = PontosLekerdezes(db);
        LekerdezesFuttatas(elkulonites, QStringLiteral("set transaction isolation level repeatable read"));
        szurt = TempTablaKeszites(leiras);
        ModellMegnyitasa();
        tr.commit();
    } catch (const AdatbazisHiba& e) {
        m_modell->Lezaras();
        HibaUzenet(e.Szoveg());
    }
    if (VanSor())
        SorraAllas(0);
    AktualisSorValtozott();
    RendezettsegfeliratFrissites();
    Fejlec(FejlecSzoveg(m_modell->rowCount()), d->fejlecKep);

    SzuresLeirasLezarasa(leiras);
    SzuresLeiras = leiras;
    szurtlistajelzo->setToolTip(QStringLiteral("Szűrőfeltételek:\n") + leiras.join(u'\n'));
    szurtlistajelzo->setVisible(szurt);
    SzuresKikapcsolasLink->setVisible(szurt);
    ListaFrissult();
}

void TNyilvantartasAblak::Frissites()
{
    const QString oszlop = AktualisOszlopMezo();
    GenerateQuery();
    if (VisszaallitandoId > 0)
        Pozicionalas(VisszaallitandoId);
    if (!oszlop.isEmpty())
        SetAktualisOszlop(oszlop);
}

void TNyilvantartasAblak::Rendezes(const QString& mezo, const QString& irany)
{
    const int c = m_modell->OszlopIndex(mezo);
    if (c < 0 || m_modell->Oszlopok().at(c).Tipus == TNyilvOszlop::Fajta::Szamitott)
        return;
    const int id = AktualisId();
    const QString oszlop = AktualisOszlopMezo();
    const QString mezoNev = m_modell->Oszlopok().at(c).Mezo;
    const QString uj = Egyezik(irany, QStringLiteral("DESC")) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (m_modell->Nyitott()) {
        Homokora homokora;
        try {
            m_modell->Rendezes(mezoNev, uj == u"DESC");
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            return;
        }
    }
    RendezettMezo = mezoNev;
    RendezesIrany = uj;
    if (m_modell->Nyitott()) {
        if (!Pozicionalas(id) && VanSor())
            SorraAllas(0);
        SetAktualisOszlop(oszlop);
        AktualisSorValtozott();
    }
    RendezettsegfeliratFrissites();
}

void TNyilvantartasAblak::FejlecKattintas(int oszlop)
{
    if (oszlop < 0 || oszlop >= m_modell->Oszlopok().size())
        return;
    const TNyilvOszlop& o = m_modell->Oszlopok().at(oszlop);
    if (o.Tipus == TNyilvOszlop::Fajta::Szamitott)
        return;
    QString irany = QStringLiteral("ASC");
    if (Egyezik(o.Mezo, RendezettMezo))
        irany = Egyezik(RendezesIrany, QStringLiteral("ASC")) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    Rendezes(o.Mezo, irany);
}

void TNyilvantartasAblak::RendezettsegfeliratFrissites()
{
    const int c = m_modell->OszlopIndex(RendezettMezo);
    const QString cim = c >= 0 ? m_modell->Oszlopok().at(c).Cim : RendezettMezo;
    const QString szoveg = cim + QStringLiteral(" szerint ") +
                           (Egyezik(RendezesIrany, QStringLiteral("DESC")) ? QStringLiteral("csökkenő")
                                                                          : QStringLiteral("növekvő"));
    RendezesFelirat->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(szoveg.toHtmlEscaped()));
    RendezesFelirat->setAccessibleName(szoveg);
}

int TNyilvantartasAblak::AktualisId() const
{
    if (!VanSor())
        return 0;
    const int sor = qMax(0, m_racs->currentIndex().row());
    return m_modell->Ertek(sor, QStringLiteral("ID")).toInt();
}

QVariant TNyilvantartasAblak::AktualisErtek(const QString& mezo) const
{
    if (!VanSor())
        return {};
    return m_modell->Ertek(qMax(0, m_racs->currentIndex().row()), mezo);
}

bool TNyilvantartasAblak::VanSor() const
{
    return m_modell->rowCount() > 0;
}

void TNyilvantartasAblak::SorraAllas(int sor)
{
    const int n = m_modell->rowCount();
    if (n <= 0)
        return;
    sor = qBound(0, sor, n - 1);
    int c = m_modell->OszlopIndex(AktualisOszlopMezo());
    if (c < 0 || m_racs->isColumnHidden(c)) {
        const QHeaderView* fej = m_racs->horizontalHeader();
        c = 0;
        for (int v = 0; v < fej->count(); ++v) {
            if (!fej->isSectionHidden(fej->logicalIndex(v))) {
                c = fej->logicalIndex(v);
                break;
            }
        }
    }
    const QModelIndex i = m_modell->index(sor, c);
    m_racs->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_racs->scrollTo(i);
}

bool TNyilvantartasAblak::Pozicionalas(int id)
{
    const int sor = m_modell->SorAzonositobol(id);
    if (sor < 0)
        return false;
    SorraAllas(sor);
    return true;
}

bool TNyilvantartasAblak::PozicionalasElotagra(const QString& mezo, const QString& szoveg)
{
    int sor = -1;
    try {
        sor = m_modell->ElotagKereses(mezo, szoveg);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
    if (sor < 0)
        return false;
    SorraAllas(sor);
    return true;
}

int TNyilvantartasAblak::Leptetes(int irany)
{
    if (!VanSor())
        return 0;
    SorraAllas(qMax(0, m_racs->currentIndex().row()) + (irany < 0 ? -1 : irany > 0 ? 1 : 0));
    return AktualisId();
}

QString TNyilvantartasAblak::KeresettMezo() const
{
    return RendezettMezo;
}

QString TNyilvantartasAblak::AktualisOszlopMezo() const
{
    const QModelIndex i = m_racs->currentIndex();
    if (i.isValid() && i.column() < m_modell->Oszlopok().size())
        return m_modell->Oszlopok().at(i.column()).Mezo;
    return d->aktualisMezo;
}

void TNyilvantartasAblak::SetAktualisOszlop(const QString& mezo)
{
    const int c = m_modell->OszlopIndex(mezo);
    if (c < 0)
        return;
    d->aktualisMezo = m_modell->Oszlopok().at(c).Mezo;
    if (!VanSor())
        return;
    const QModelIndex i = m_modell->index(qMax(0, m_racs->currentIndex().row()), c);
    m_racs->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_racs->scrollTo(i);
}

void TNyilvantartasAblak::AktualisSorValtozott()
{
    const QModelIndex i = m_racs->currentIndex();
    if (i.isValid() && i.column() < m_modell->Oszlopok().size())
        d->aktualisMezo = m_modell->Oszlopok().at(i.column()).Mezo;
    m_modell->SetAktualisSorId(AktualisId());
}

QAction* TNyilvantartasAblak::Muvelet(const QString& nev) const
{
    for (QAction* a : d->akciok) {
        if (a->objectName() == nev)
            return a;
    }
    return nullptr;
}

TAlakosGomb* TNyilvantartasAblak::MuveletGomb(const QString& nev) const
{
    return d->gombok.value(nev);
}

QMenu* TNyilvantartasAblak::EgyebMenu() const
{
    return d->egyebMenu;
}

QMenu* TNyilvantartasAblak::HelyiMenu() const
{
    return d->helyiMenu;
}

void TNyilvantartasAblak::MuveletFuttatas(const QString& nev)
{
    for (const TNyilvMuvelet& m : std::as_const(d->muveletek)) {
        if (m.Nev != nev)
            continue;
        if (!m.Vegrehajtas)
            return;
        if (m.SorKell && !VanSor())
            return;
        try {
            for (const QString& jog : m.Jogok) {
                if (!JogosultsagEllenorzes(jog))
                    return;
            }
            if (m.Rendszergazda && Main().AktualisFelhasznaloId != 1) {
                FigyelmeztetoUzenet(RendszergazdaUzenet());
                return;
            }
            // A copy: the handler may rebuild the window's tables.
            const std::function<void()> vegrehajtas = m.Vegrehajtas;
            vegrehajtas();
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
        } catch (const std::exception& e) {
            // Nothing may leave an event handler; the user hears of it.
            HibaUzenet(QString::fromUtf8(e.what()));
        }
        return;
    }
}

void TNyilvantartasAblak::MenuFelugrasztasa(QMenu* menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

void TNyilvantartasAblak::EgyebMenuMegjelenitese()
{
    MenuFeltoltes(d->egyebMenu, true);
    MenuFelugrasztasa(d->egyebMenu);
}

void TNyilvantartasAblak::MenuFeltoltes(QMenu* menu, bool egyeb)
{
    menu->clear();
    const QString fejlec = egyeb ? QStringLiteral("Egyéb funkciók:") : HelyiMenuFejlec;
    if (!fejlec.isEmpty()) {
        QAction* f = menu->addAction(fejlec);
        f->setEnabled(false);
        menu->addSeparator();
    }
    QHash<QString, QMenu*> almenuk;
    for (int i = 0; i < d->muveletek.size(); ++i) {
        const TNyilvMuvelet& m = d->muveletek.at(i);
        const QString felirat = egyeb ? m.Egyeb : m.Helyi;
        if (felirat.isEmpty() || (m.Lathato && !m.Lathato()))
            continue;
        const QString al = egyeb ? m.EgyebAlmenu : m.HelyiAlmenu;
        QMenu* cel = menu;
        if (!al.isEmpty()) {
            cel = almenuk.value(al);
            if (!cel) {
                cel = menu->addMenu(al);
                almenuk.insert(al, cel);
            }
        }
        const QKeySequence k = d->akciok.at(i)->shortcut();
        QAction* a = cel->addAction(k.isEmpty() ? felirat : felirat + u'\t' + k.toString(QKeySequence::NativeText));
        a->setObjectName(m.Nev);
        a->setEnabled(d->akciok.at(i)->isEnabled());
        const QString nev = m.Nev;
        connect(a, &QAction::triggered, this, [this, nev] { MuveletFuttatas(nev); });
    }
}

void TNyilvantartasAblak::Kivalasztas()
{
    if (Picker() && VanSor())
        accept();
}

void TNyilvantartasAblak::EnterAGridben()
{
    if (Picker()) {
        Kivalasztas();
        return;
    }
    for (const TNyilvMuvelet& m : std::as_const(d->muveletek)) {
        if (!m.Modosito)
            continue;
        m_racs->setEnabled(false);
        MuveletFuttatas(m.Nev);
        m_racs->setEnabled(true);
        m_racs->setFocus();
        return;
    }
}

void TNyilvantartasAblak::KeresoInditas(const QString& karakter)
{
    m_kereso->clear();
    m_kereso->setFocus();
    KeresoBelepes();
    if (m_kereso->isReadOnly())
        return;
    m_kereso->setText(karakter);
    m_kereso->setCursorPosition(m_kereso->text().size());
    d->keresesIdozito->start();
}

void TNyilvantartasAblak::KeresoBelepes()
{
    if (d->keresoBent)
        return;
    d->keresoBent = true;
    KivalasztasGomb->setDefault(false);
    const QString mezo = AktualisOszlopMezo();
    const int c = m_modell->OszlopIndex(mezo);
    if (c < 0)
        return;
    const TNyilvOszlop o = m_modell->Oszlopok().at(c);
    if (o.Tipus == TNyilvOszlop::Fajta::Szamitott) {
        m_kereso->setReadOnly(true);
        m_kereso->clear();
        KeresesTipp->setText(QStringLiteral("(FIGYELEM! A(z) %1 oszlopban a keresés funkció nem használható!)").arg(o.Cim));
        return;
    }
    m_kereso->setReadOnly(false);
    if (!Egyezik(o.Mezo, RendezettMezo))
        Rendezes(o.Mezo, QStringLiteral("ASC"));
    KeresesTipp->setText(QStringLiteral("(Keresés %1 szerint.)").arg(o.Cim));
}

void TNyilvantartasAblak::KeresoKilepes()
{
    if (!d->keresoBent)
        return;
    d->keresoBent = false;
    if (d->keresesIdozito->isActive())
        KeresesMost();
    const bool villam = VillamSzures && Egyezik(KeresettMezo(), NevMezo());
    if (!m_kereso->text().isEmpty() && !villam)
        Kereses(false);
    m_kereso->clear();
    m_kereso->setReadOnly(false);
    KeresesTipp->setText(AlapKeresesTipp());
    KivalasztasGomb->setDefault(Picker());
}

void TNyilvantartasAblak::KeresesMost()
{
    d->keresesIdozito->stop();
    Kereses(true);
}

void TNyilvantartasAblak::Kereses(bool villamIs)
{
    const QString szoveg = m_kereso->text();
    const QString mezo = KeresettMezo();
    if (!szoveg.isEmpty())
        PozicionalasElotagra(mezo, szoveg);
    if (villamIs && VillamSzures && Egyezik(mezo, NevMezo())) {
        if (szoveg.startsWith(u'*'))
            VillamSzuresBeallitas(szoveg.mid(1), 2);
        else
            VillamSzuresBeallitas(szoveg, 0);
        VisszaallitandoId = 0;
        Frissites();
    }
}

void TNyilvantartasAblak::showEvent(QShowEvent* e)
{
    if (e->spontaneous()) {
        TAlapAblak::showEvent(e);
        return;
    }
    TAlapAblak::showEvent(e);
    setMinimumSize(static_cast<int>(std::lround(logicalDpiX() / 96.0 * 1024)), 600);
    PickerModBeallitas();
    KivalasztasGomb->setDefault(Picker());
    KeresesTipp->setText(AlapKeresesTipp());
    VillamSzures = GetRegFuggo(true, kBeallitasSzakasz, QStringLiteral("Villámszűrés"), QStringLiteral("0")) ==
                   QStringLiteral("1");
    RendezesIrany = QStringLiteral("ASC");
    VisszaallitandoId = 0;
    MegjegyzesekIs = false;
    MegnyitasElott();
    if (RendezettMezo.isEmpty())
        RendezettMezo = NevMezo();
    d->aktualisMezo = KezdoOszlop();
    GenerateQuery();
    if (ElsoKijeloltId > 0)
        Pozicionalas(ElsoKijeloltId);
    else if (ElsoKijeloltId == 0 && !KeresettNev.trimmed().isEmpty())
        PozicionalasElotagra(NevMezo(), KeresettNev);
    m_racs->setFocus();
    SetAktualisOszlop(KezdoOszlop());
    if (Picker() && !KeresoSzoveg.isEmpty()) {
        m_kereso->setFocus();
        KeresoBelepes();
        if (!m_kereso->isReadOnly()) {
            m_kereso->setText(KeresoSzoveg);
            m_kereso->setCursorPosition(m_kereso->text().size());
            KeresesMost();
        }
    }
}

void TNyilvantartasAblak::done(int eredmeny)
{
    if (d->keresesIdozito)
        d->keresesIdozito->stop();
    // The caller of a picker reads the picked row after the close, when its source may be gone.
    if (Picker() && VanSor())
        m_modell->SorBetoltese(qMax(0, m_racs->currentIndex().row()));
    try {
        TempTablaTorles(DataModule1().MainConnection(), TempTabla());
    } catch (const AdatbazisHiba&) {
        // The table goes with the session anyway; closing must not fail on it.
    }
    if (!Picker())
        m_modell->Lezaras();
    TAlapAblak::done(eredmeny);
}

bool TNyilvantartasAblak::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_racs && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
        if (mod == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            EnterAGridben();
            return true;
        }
        if (mod == Qt::NoModifier && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End)) {
            SorraAllas(k->key() == Qt::Key_Home ? 0 : m_modell->rowCount() - 1);
            return true;
        }
        const QString t = k->text();
        // Ctrl+Alt together is AltGr, which types "@", "{" and the like on Hungarian keyboards.
        const bool altGr = (mod & Qt::ControlModifier) && (mod & Qt::AltModifier);
        const bool parancs = (mod & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !altGr;
        if (t.size() == 1 && !parancs && KeresoKarakter(t.at(0))) {
            KeresoInditas(t);
            return true;
        }
    } else if (o == m_kereso) {
        if (e->type() == QEvent::FocusIn) {
            KeresoBelepes();
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason ok = static_cast<QFocusEvent*>(e)->reason();
            if (ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason)
                KeresoKilepes();
        } else if (e->type() == QEvent::KeyPress) {
            const int kulcs = static_cast<QKeyEvent*>(e)->key();
            if (kulcs == Qt::Key_Return || kulcs == Qt::Key_Enter || kulcs == Qt::Key_Escape) {
                KeresoKilepes();
                m_racs->setFocus();
                return true;
            }
        }
    }
    return TAlapAblak::eventFilter(o, e);
}
