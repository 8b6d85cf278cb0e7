/*
 * Keeps a register's ids in the order they were listed and lays the shown order over them as a
 * permutation, so reordering moves no stored row. Megnyitas and Rendezes both build that order
 * through SorrendKeszites. A cell asked for by a view goes from data through MezoErtek and
 * NyersErtek to Sor, which reads a block with SorokOlvasasa when the row has not been read yet.
 * Whole columns for ordering and searching come from OszlopErtekei and are matched to the listing
 * by id. The stores are mutable, so even a const call may run a query.
 */
#include "core/nyilvmodell.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>

#include "core/decimal.h"
#include "core/nyilvrendezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"

namespace {

bool Egyezik(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TNyilvModell::TNyilvModell(QObject* parent) : QAbstractTableModel(parent)
{}

namespace {

constexpr int kBlokk = 200;            // rows read at a time around the row asked for
constexpr size_t kTaroltSorok = 20000; // rows kept at most; beyond it the store starts anew

// A query for one or two fields of every listed row. It takes the result whole: the row by row
// mode of forward-only queries costs more per row than the fields themselves.
QSqlQuery OszlopOlvaso(const QSqlDatabase& db)
{
    QSqlQuery q = PontosLekerdezes(db);
    q.setForwardOnly(false);
    return q;
}

// The name becomes part of the statement text, so it is checked first; x is the alias the selects
// here give their inner query.
QString MezoNevSqlben(const QSqlRecord& r, int index)
{
    const QString nev = r.fieldName(index);
    SqlNevEllenorzes(nev);
    return QStringLiteral("x.") + nev;
}

} // namespace

// All queries run before beginResetModel, so an opening that fails in one of them leaves the
// previous rows and order in place.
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
    // An unknown field gives -1 and the rows are ordered by ID. The ID field is turned into -1
    // too, because its values already come as the first column and need not be read twice.
    int rendezoIndex = rendezoMezo.isEmpty() ? -1 : rekord.indexOf(rendezoMezo.toLower());
    if (rendezoIndex == idIndex)
        rendezoIndex = -1;
    // The listed rows' ids and the sort field in one pass.
    QString sql = QStringLiteral("select ") + MezoNevSqlben(rekord, idIndex);
    if (rendezoIndex >= 0)
        sql += u',' + MezoNevSqlben(rekord, rendezoIndex);
    sql += QStringLiteral(" from (") + forras.Lista + QStringLiteral("\n) x");
    q = OszlopOlvaso(db);
    LekerdezesFuttatas(q, sql);
    std::vector<int> idk;
    std::vector<QVariant> kulcsErtekek;
    while (q.next()) {
        idk.push_back(q.value(0).toInt());
        if (rendezoIndex >= 0)
            kulcsErtekek.push_back(q.value(1));
    }
    // next() answers false at the end and on an error alike; without this check a broken read
    // would pass for a shorter list.
    if (q.lastError().isValid())
        throw AdatbazisHiba(q.lastError());

    // One reset around the new rows and their order.
    beginResetModel();
    // The old caches name their fields by index in the previous select, so none of them may
    // outlive it.
    SorrendUrites();
    m_db = db;
    m_forras = forras;
    m_rekord = rekord;
    m_idIndex = idIndex;
    m_toroltIndex = rekord.indexOf(QStringLiteral("torolt"));
    // The columns may have been set before the opening, when there was no record to find their
    // fields in, so their indexes are looked up again.
    m_mezoIndexek.clear();
    for (const TNyilvOszlop& o : m_oszlopok)
        m_mezoIndexek.append(o.Tipus == TNyilvOszlop::Fajta::Szamitott ? -1 : rekord.indexOf(o.Mezo.toLower()));
    m_idk = std::move(idk);
    // Two marks describe a row: flag 0 means not read yet, flag 1 with an empty vector means it
    // was asked for and nothing came.
    m_sorok.assign(m_idk.size(), {});
    m_beolvasott.assign(m_idk.size(), 0);
    IdIndexKeszites();
    // There is exactly one key value per id here, or the order is by ID, so no query runs between
    // the begin and the end of the reset.
    SorrendKeszites(rendezoIndex >= 0 ? rendezoIndex : m_idIndex, csokkeno, std::move(kulcsErtekek));
    m_nyitott = true;
    endResetModel();
}

// The rows go but the column definitions stay, so the header keeps its titles and the next opening
// finds them. The model's copy of the connection is given up too, as Qt warns when a connection is
// removed while copies of it are in use.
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

// Sends no signal of its own: both callers run it inside a model reset, because the row count
// drops to zero here.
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

// May be called before the opening: with an empty record each field index is -1 until Megnyitas
// looks them up again. The search texts are dropped because they depend on the type of the column.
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

int TNyilvModell::IdSorbol(int id) const
{
    // INT_MIN is the lowest possible row, so the search stops at the first pair of the id. With
    // the pairs (3,1), (7,0), (9,2), id 7 finds (7,0) and gives 0, while id 8 stops at (9,2) and
    // gives -1.
    const auto i = std::lower_bound(m_idSor.begin(), m_idSor.end(), std::pair<int, int>(id, INT_MIN));
    return i != m_idSor.end() && i->first == id ? i->second : -1;
}

// The result has one element per listed row in every case; a field index out of range gives NULLs
// instead of an error.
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
    QSqlQuery q = OszlopOlvaso(m_db);
    LekerdezesFuttatas(q, QStringLiteral("select ") + MezoNevSqlben(m_rekord, m_idIndex) + u','
                              + MezoNevSqlben(m_rekord, mezoIndex) + QStringLiteral(" from (")
                              + (m_forras.KesobbiLista.isEmpty() ? m_forras.Lista : m_forras.KesobbiLista)
                              + QStringLiteral("\n) x"));
    // The outer select has no order by, so a value is placed by its id and not by its position in
    // the result.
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
    // Tested before the new rows are marked, otherwise the rows just asked for would be thrown out
    // as well. With 19900 rows stored and 200 asked for, 20100 is over the limit, so the store is
    // emptied and holds only the 200 afterwards.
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
        // Marked before the query runs, so a row that has gone, or whose read failed, is not asked
        // for again at each repaint. It is asked for again only after the store was emptied or the
        // model opened anew. The flag also keeps a row from being counted twice.
        if (e >= 0 && !m_beolvasott[static_cast<size_t>(e)]) {
            m_beolvasott[static_cast<size_t>(e)] = 1;
            ++m_beolvasottDb;
        }
    }
    // Counts the attempts, so a failed read is included.
    ++m_sorOlvasasok;
    QSqlQuery q = PontosLekerdezes(m_db);
    q.setForwardOnly(true);
    try {
        LekerdezesFuttatas(q, QStringLiteral("select x.* from (") + m_forras.Select + QStringLiteral("\n) x where ")
                                  + MezoNevSqlben(m_rekord, m_idIndex) + QStringLiteral(" in (") + lista + u')');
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
        // Only a row the server returned gets its size here; one left empty tells Sor that there
        // is nothing to show.
        std::vector<QVariant>& sor = m_sorok[static_cast<size_t>(e)];
        sor.resize(static_cast<size_t>(mezok));
        for (int i = 0; i < mezok; ++i)
            sor[static_cast<size_t>(i)] = q.value(i);
    }
}

// The pointer leads into the store, so it should be used at once: a later block read may empty the
// row behind it.
const std::vector<QVariant>* TNyilvModell::Sor(int eredetiSor) const
{
    if (eredetiSor < 0 || eredetiSor >= static_cast<int>(m_idk.size()))
        return nullptr;
    const size_t e = static_cast<size_t>(eredetiSor);
    if (!m_beolvasott[e]) {
        // The block of shown rows around it: the grid asks for its rows one screen at a time.
        const int sor = m_hely[e];
        // Blocks are aligned to multiples of kBlokk in the shown order. Shown row 437 gives 437 -
        // 37 = 400, so rows 400 to 599 are read, or up to the last row if the list ends sooner.
        const int elso = sor - sor % kBlokk;
        const int utolso = qMin(elso + kBlokk, static_cast<int>(m_sorrend.size()));
        std::vector<int> idk;
        idk.reserve(kBlokk);
        idk.push_back(m_idk[e]);
        // After a reordering, neighbours on the screen can be far apart in the listing and partly
        // stored already; only the missing ones are added to the query.
        for (int r = elso; r < utolso; ++r) {
            const size_t k = static_cast<size_t>(m_sorrend[static_cast<size_t>(r)]);
            if (k != e && !m_beolvasott[k])
                idk.push_back(m_idk[k]);
        }
        // If the limit empties the store here, the rows of the block skipped as already stored are
        // emptied with it and are read again when a view needs them.
        SorokOlvasasa(idk, true);
    }
    const std::vector<QVariant>& v = m_sorok[e];
    return v.empty() ? nullptr : &v;
}

// Only the effect on the store matters, so the result is dropped. A row outside the list becomes
// -1 in EredetiSor and reads nothing.
void TNyilvModell::SorBetoltese(int sor) const
{
    Sor(EredetiSor(sor));
}

// Afterwards every row is flagged as read, so Sor starts no further block read, and the limit
// empties nothing, until the next opening.
void TNyilvModell::MindenSorOlvasasa() const
{
    std::vector<int> idk;
    for (size_t e = 0; e < m_idk.size(); ++e) {
        if (!m_beolvasott[e])
            idk.push_back(m_idk[e]);
    }
    // In blocks the server can plan as index reads; the store keeps them all this time.
    constexpr size_t kNagyBlokk = 5000;
    // With 12000 rows missing, the blocks are 5000, 5000 and 2000. The limit is off, because a
    // later block would otherwise empty the earlier ones.
    for (size_t i = 0; i < idk.size(); i += kNagyBlokk) {
        const std::vector<int> resz(idk.begin() + static_cast<std::ptrdiff_t>(i),
                                    idk.begin() + static_cast<std::ptrdiff_t>(qMin(i + kNagyBlokk, idk.size())));
        SorokOlvasasa(resz, false);
    }
}

// Has to run whenever m_idk is replaced, since IdSorbol searches only these pairs.
void TNyilvModell::IdIndexKeszites()
{
    // Sorted (id, row) pairs: a binary search finds the row.
    m_idSor.resize(m_idk.size());
    for (size_t e = 0; e < m_idk.size(); ++e)
        m_idSor[e] = {m_idk[e], static_cast<int>(e)};
    std::sort(m_idSor.begin(), m_idSor.end());
}

// The values handed over count only if there is one for each listed row; the empty default means
// use the kept ones or read. If the read throws, the previous field's values and index stay
// together. The reference is to the cache, so the next call for another field changes what it
// shows.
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

// Has to mirror SorrendKeszites: the keys of text fields are kept under m_kulcsMezo, other values
// under m_ertekMezo. A text field that only the search has read therefore still needs a read
// before it can be ordered.
bool TNyilvModell::ErtekekKellenek(int mezoIndex) const
{
    if (mezoIndex < 0 || mezoIndex >= m_rekord.count() || mezoIndex == m_idIndex || m_idk.empty())
        return false;
    if (NyilvKulcsFajtaja(m_rekord.field(mezoIndex).metaType()) == NyilvKulcsFajta::Szoveg)
        return m_kulcsMezo != mezoIndex;
    return m_ertekMezo != mezoIndex;
}

// Builds m_sorrend and then its inverse, m_hely. It may run a query when neither the caller nor a
// cache has the values, so callers that have already signalled a change hand the values over.
void TNyilvModell::SorrendKeszites(int mezoIndex, bool csokkeno, std::vector<QVariant> ertekek)
{
    const size_t un = m_idk.size();
    const int n = static_cast<int>(un);
    if (mezoIndex < 0 || mezoIndex >= m_rekord.count()) {
        // With no field to order by, the rows stay in the order of the listing.
        m_sorrend.resize(un);
        std::iota(m_sorrend.begin(), m_sorrend.end(), 0);
    } else {
        switch (NyilvKulcsFajtaja(m_rekord.field(mezoIndex).metaType())) {
        case NyilvKulcsFajta::Egesz:
            if (mezoIndex == m_idIndex) {
                // The ids are in memory and are not NULL, so the null flags are all zero and no
                // column is read.
                m_sorrend = EgeszSorrend(std::vector<qint64>(m_idk.begin(), m_idk.end()), std::vector<char>(un), m_idk,
                                         csokkeno);
                break;
            }
            m_sorrend = ErtekSorrend(MezoErtekei(mezoIndex, std::move(ertekek)), NyilvKulcsFajta::Egesz, m_idk,
                                     csokkeno);
            break;
        case NyilvKulcsFajta::Szam:
            m_sorrend = ErtekSorrend(MezoErtekei(mezoIndex, std::move(ertekek)), NyilvKulcsFajta::Szam, m_idk,
                                     csokkeno);
            break;
        case NyilvKulcsFajta::Szoveg:
            // The keys stay for the other direction of the same field.
            if (m_kulcsMezo != mezoIndex) {
                // A failed read throws before any key is touched, so the texts, null flags and
                // ranks of the previous field still belong together.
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
                // The slow alphabetical comparison is done once, here. RangSorrend then orders by
                // whole numbers, and only it needs to know the direction.
                m_rangok = AbcRangok(m_kulcsSzovegek, m_kulcsNullok);
                m_kulcsMezo = mezoIndex;
            }
            m_sorrend = RangSorrend(m_rangok, m_kulcsNullok, m_idk, csokkeno);
            break;
        }
    }
    // m_hely is the inverse of m_sorrend: the order {2, 0, 1} gives the places {1, 2, 0}, so row 2
    // of the listing is shown first.
    m_hely.assign(un, -1);
    for (size_t r = 0; r < m_sorrend.size(); ++r)
        m_hely[static_cast<size_t>(m_sorrend[r])] = static_cast<int>(r);
}

// The stored rows and the search texts are kept by row of the listing, so they stay valid under
// the new order.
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
    // Noted before SorrendKeszites, because EredetiSor reads the order about to be replaced. If
    // the order {2, 0, 1} becomes {0, 1, 2}, a current row at 0 stands for row 2 of the listing
    // and moves to shown row 2.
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

// An empty text matches the first shown row, or gives -1 in an empty list. Both sides are
// case-folded before they are compared.
int TNyilvModell::ElotagKereses(const QString& mezo, const QString& szoveg) const
{
    const int n = static_cast<int>(m_sorrend.size());
    const QString minta = szoveg.toCaseFolded();
    const int c = OszlopIndex(mezo);
    // The texts of a calculated column are not kept: each search asks the callback again, row by
    // row in the shown order, until one matches.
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
        const bool kezben = mezoIndex >= 0 && mezoIndex == m_kulcsMezo && m_kulcsSzovegek.size() == m_sorrend.size()
                            && (c < 0 || m_oszlopok.at(c).Tipus == TNyilvOszlop::Fajta::Szoveg);
        if (kezben) {
            for (int e = 0; e < n; ++e)
                m_keresettSzovegek.push_back(m_kulcsSzovegek[static_cast<size_t>(e)].toCaseFolded());
        } else {
            // An unknown field has index -1 and gives NULLs, so only an empty search text can find
            // a row in it.
            const std::vector<QVariant>& ertekek = MezoErtekei(mezoIndex);
            for (int e = 0; e < n; ++e) {
                const QVariant& v = ertekek[static_cast<size_t>(e)];
                m_keresettSzovegek.push_back((c >= 0 ? Formazas(m_oszlopok.at(c), v) : v.toString()).toCaseFolded());
            }
        }
        m_keresettMezo = kulcs;
    }
    // Goes by shown row and looks the text up by row of the listing, so the match is the first one
    // on the screen.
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

// The mark is kept as an ID and not as a row number, so it follows its row through a reordering.
// Writing the public field directly emits nothing, so a view would not hear of the change.
void TNyilvModell::SetAktualisSorId(int id)
{
    if (id == AktualisSorId)
        return;
    const int regi = SorAzonositobol(AktualisSorId);
    AktualisSorId = id;
    const int uj = SorAzonositobol(id);
    // Without columns there is no valid index to signal, but the new ID is already stored.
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
    // Answered from memory, so asking for an ID starts no block read and works for a row that has
    // gone from the table.
    if (mezoIndex == m_idIndex)
        return m_idk[static_cast<size_t>(eredetiSor)];
    const std::vector<QVariant>* sor = Sor(eredetiSor);
    return sor && mezoIndex < static_cast<int>(sor->size()) ? sor->at(static_cast<size_t>(mezoIndex)) : QVariant();
}

QVariant TNyilvModell::MezoErtek(int sor, int mezoIndex) const
{
    return NyersErtek(EredetiSor(sor), mezoIndex);
}

// A calculated column goes before a field of the same name in the select. Without a callback it
// gives an empty text and not a NULL. The row handed to the callback is a row of the current
// order.
QVariant TNyilvModell::Ertek(int sor, const QString& mezo) const
{
    const int c = OszlopIndex(mezo);
    if (c >= 0 && m_oszlopok.at(c).Tipus == TNyilvOszlop::Fajta::Szamitott)
        return SzamitottErtek ? QVariant(SzamitottErtek(sor, m_oszlopok.at(c).Mezo)) : QVariant(QString());
    if (c >= 0 && c < m_mezoIndexek.size() && m_mezoIndexek.at(c) >= 0)
        return MezoErtek(sor, m_mezoIndexek.at(c));
    return MezoErtek(sor, m_rekord.indexOf(mezo.toLower()));
}

// Goes through data, so the text is the one the grid shows. A field without a column has no type
// to format by and comes as its plain text.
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

// Numbers go through Decimal and not through a double, so no digit is lost to binary rounding. A
// text that does not parse as a number is shown unchanged, and a NULL is shown as empty.
QString TNyilvModell::Formazas(const TNyilvOszlop& o, const QVariant& v) const
{
    if (v.isNull())
        return {};
    switch (o.Tipus) {
    case TNyilvOszlop::Fajta::Szoveg:
    case TNyilvOszlop::Fajta::Szamitott: return v.toString();
    case TNyilvOszlop::Fajta::Szam: {
        const std::optional<Decimal> d = Decimal::Parse(v.toString());
        // A decimal point becomes a comma: 12.5 is shown as 12,5.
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
        // The value is taken as a percentage already and is not multiplied by 100: 27 stands for
        // 27%.
        return d ? SzamFormazas(2, *d) + u'%' : v.toString();
    }
    }
    return v.toString();
}

// A table has no rows below its cells, so a valid parent gives 0, as Qt expects of a flat model.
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
        // A column whose field is not in the select has index -1 and shows an empty cell.
        return Formazas(o, MezoErtek(sor, m_mezoIndexek.value(index.column(), -1)));
    case Qt::EditRole: return Ertek(sor, o.Mezo);
    case Qt::TextAlignmentRole:
        // Centring goes before the alignment by type, so a centred price column is not moved to
        // the right.
        if (o.Kozepre)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (o.Tipus == TNyilvOszlop::Fajta::Penz || o.Tipus == TNyilvOszlop::Fajta::Szam
            || o.Tipus == TNyilvOszlop::Fajta::Szazalek)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // The colour roles end here too: the roles sent by SetAktualisSorId tell views to repaint,
    // while the colours are chosen outside, with AktualisSor and RejtettSor.
    default: return {};
    }
}

QVariant TNyilvModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_oszlopok.size())
        return {};
    const TNyilvOszlop& o = m_oszlopok.at(section);
    switch (role) {
    case Qt::DisplayRole: return o.Cim;
    case Qt::TextAlignmentRole:
        if (o.Kozepre)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    default: return {};
    }
}

// Compares ids in memory and reads no row. The test for 0 keeps a listed row with ID 0 from being
// marked when no row is current.
bool TNyilvModell::AktualisSor(int sor) const
{
    const int e = EredetiSor(sor);
    return AktualisSorId != 0 && e >= 0 && m_idk[static_cast<size_t>(e)] == AktualisSorId;
}

// May read the row's block. Blanks around the mark are ignored, so "T " counts as hidden. Without
// a torolt field in the select the index is -1, the value is NULL and no row is hidden.
bool TNyilvModell::RejtettSor(int sor) const
{
    return MezoErtek(sor, m_toroltIndex).toString().trimmed() == QStringLiteral("T");
}
