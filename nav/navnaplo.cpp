/*
 * A single table of codes and labels feeds both the label lookup and the filter list, so a code
 * added there appears in both. The journal insert and the guarded status update run on the
 * caller's connection and don't call each other, so a caller that needs both to succeed together
 * must put them in one transaction.
 */
#include "nav/navnaplo.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/lekerdezes.h"

using namespace Qt::StringLiterals;

namespace {

struct StatuszFelirat {
    int kod;
    const char16_t* felirat;
};

// In the order of the filter's check list.
constexpr StatuszFelirat kFeliratok[] = {
    {1, u"Beküldés alatt"},
    {200, u"Vizsgálatra beküldve"},
    {300, u"Vizsgálat előtt"},
    {350, u"Vizsgálat folyamatban"},
    {1000, u"Sikeres"},
    {1005, u"Sikeres (üzenettel)"},
    {1010, u"Sikeresnek jelölve"},
    {90, u"Érvénytelenítés jelölés"},
    {210, u"Érvénytelenítés beküldve"},
    {360, u"Érvénytelenítésre vár"},
    {1020, u"Beküldés érvénytelenítve"},
    {510, u"Sikertelen érvénytelenítés"},
    {60, u"Hiba: Kapcsolat"},
    {40, u"Hiba: XML készítés"},
    {80, u"Hiba: Sikertelen beküldés"},
    {500, u"Hiba: Sikertelen feldolgozás"},
};

} // namespace

void NAVLOGBejegyzes(QSqlDatabase db, int trIndex, const QString& transactionId, int zododoId, const QString& status,
                     const QString& megjegyzes)
{
    // The values follow the order of the placeholders. Longer input is cut to 30 and 20
    // characters; a trIndex of -1 is stored as it is.
    LekerdezesFuttatas(db,
                       u"insert into navlog (trindex, transactionid, zododoid, logdatum, logdatumutc, status, "
                       "megjegyzes) values (?, ?, ?, localtimestamp, now() at time zone 'utc', ?, ?)"_s,
                       {trIndex == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(trIndex),
                        SzovegVagyNull(transactionId.left(30)), zododoId, SzovegErtek(status.left(20)),
                        SzovegVagyNull(megjegyzes)});
}

bool NavStatuszAtiras(QSqlDatabase db, int zododoId, int elvart, int buildNo, int uj)
{
    // If two workstations both read buildno 7, the first update makes it 8 and the second then
    // matches no row.
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"update zododo set navstatus = ?, buildno = buildno + 1 "
                                     "where id = ? and navstatus = ? and buildno = ?"_s,
                                     {uj, zododoId, elvart, buildNo});
    // An unknown id also gives false.
    return q.numRowsAffected() == 1;
}

QString GetNAVStatusAllapot(int kod)
{
    for (const StatuszFelirat& f : kFeliratok)
        if (f.kod == kod)
            return QString::fromUtf16(f.felirat);
    return {};
}

void NAVSTATUSCheckboxFeltoltes(TSzuresCsopArray& elemek, bool csakBeallitas)
{
    // Refilling a used list must not double its entries.
    elemek.clear();
    elemek.push_back({u"NULL"_s, u"(Üres / Nem érintett)"_s, false});
    // With csakBeallitas, 510 is ticked and 1000 is not; without it, nothing is.
    for (const StatuszFelirat& f : kFeliratok)
        elemek.push_back(
            {QString::number(f.kod), QString::fromUtf16(f.felirat), csakBeallitas && f.kod >= 1 && f.kod <= 999});
}
