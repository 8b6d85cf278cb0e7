/*
 * Numbers the petty-cash vouchers by date and reads a currency's balance and limits, all through
 * SQL on penzmozgasok and devizanem. Serials move through one helper, which adds or subtracts one
 * over a range within a single currency and year; its callers choose the range. The advisory lock
 * is taken before serials are read or shifted and lasts until the transaction ends, so the caller
 * must have one open. The two renumbering functions turn AdatbazisHiba into false; elsewhere it
 * reaches the caller.
 */
#include "core/hazipenztar.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"

namespace {

// The first key of the server's advisory locks that this program takes for petty-cash
// numbering; the second is made from the currency name.
constexpr int kPenztarZarKulcs = 0x48505a53;

// Rows of the currency's petty cash; the currency name is the first bound value.
const QString kPenztarSorok = QStringLiteral("pvagyb = 'P' and lower(devizanem) = lower(?)");

QVariant Datum(const QDate& d)
{
    return QVariant(d);
}

// First day of the year and of the next: a year as a range of the timestamp column.
QVariantList Ev(int ev)
{
    // The upper bound is excluded, so a voucher of 31 December at 14:30 still belongs to its year.
    return {Datum(QDate(ev, 1, 1)), Datum(QDate(ev + 1, 1, 1))};
}

// "update ... set sorszam = sorszam <valtozas>" over the currency's vouchers of a year, with
// the further condition and its values.
void Eltolas(QSqlDatabase db, const QString& deviza, int ev, int valtozas, const QString& feltetel,
             const QVariantList& ertekek)
{
    // The values must follow the order of the question marks: the currency, the two year bounds,
    // then those of the extra condition.
    QVariantList kotott{deviza};
    kotott << Ev(ev) << ertekek;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q,
                       QStringLiteral("update penzmozgasok set sorszam = sorszam %1 1, buildno = buildno + 1 "
                                      "where %2 and datum >= ? and datum < ? and %3")
                           .arg(valtozas > 0 ? QStringLiteral("+") : QStringLiteral("-"))
                           .arg(kPenztarSorok, feltetel),
                       kotott);
}

// A column name cannot be bound, so mezo goes into the SQL text itself; the callers pass fixed
// literals. With no matching row the result is an invalid QVariant, which also counts as null.
QVariant Devizanem(QSqlDatabase db, const QString& mezo, const QString& deviza)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(
        q, QStringLiteral("select %1 from devizanem where lower(megnevezes) = lower(?) order by id limit 1").arg(mezo),
        {deviza});
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

QDate GetPenztarZarasDatum(QSqlDatabase db, const QString& deviza)
{
    const QVariant v = Devizanem(db, QStringLiteral("hpzaras"), deviza);
    return v.isNull() ? QDate() : v.toDateTime().date();
}

Decimal GetPenztarMaxNapiZaro(QSqlDatabase db, const QString& deviza)
{
    return Decimal::FromVariant(Devizanem(db, QStringLiteral("hpmaxnapizaro"), deviza));
}

Decimal GetPenztarNyitoEgyenleg(QSqlDatabase db, const QString& deviza)
{
    return Decimal::FromVariant(Devizanem(db, QStringLiteral("hpnyitoegyenleg"), deviza));
}

Decimal GetPenztarEgyenleg(QSqlDatabase db, const QString& deviza, const QDate& datum)
{
    // A sum over no rows still returns one row, holding NULL, and that has to count as zero.
    QString sql = QStringLiteral("select sum(bevetel - kiadas) as egyenleg from penzmozgasok where ") + kPenztarSorok;
    QVariantList ertekek{deviza};
    if (datum.isValid()) {
        // The whole day: vouchers may carry a time of day.
        sql += QStringLiteral(" and datum < ?");
        ertekek << Datum(datum.addDays(1));
    }
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    const Decimal mozgas = q.next() ? Decimal::FromVariant(q.value(0)) : Decimal();
    return GetPenztarNyitoEgyenleg(db, deviza) + mozgas;
}

void PenztarZarolas(QSqlDatabase db, const QString& deviza)
{
    QSqlQuery q = PontosLekerdezes(db);
    // Two currency names with the same hash merely wait for each other. Taking the lock again in
    // the same transaction succeeds at once, so nested calls are harmless.
    LekerdezesFuttatas(q, QStringLiteral("select pg_advisory_xact_lock(?, hashtext(lower(?)))"),
                       {kPenztarZarKulcs, deviza});
}

int PenztarKovetkezoSorszam(QSqlDatabase db, const QString& deviza, const QDate& datum)
{
    PenztarZarolas(db, deviza);
    QSqlQuery q = PontosLekerdezes(db);
    // Finds the last voucher up to the end of the day, in whatever year. If that is serial 2 of 31
    // December 2023, a voucher for 1 January 2024 gets 1, because the years differ.
    LekerdezesFuttatas(q,
                       QStringLiteral("select sorszam, datum from penzmozgasok where ") + kPenztarSorok
                           + QStringLiteral(" and datum < ? order by datum desc, sorszam desc limit 1"),
                       {deviza, Datum(datum.addDays(1))});
    if (q.next() && q.value(1).toDateTime().date().year() == datum.year())
        return q.value(0).toInt() + 1;
    return 1;
}

void PenztarBeszurasEltolas(QSqlDatabase db, const QString& deviza, int id, const QDate& datum, int sorszam)
{
    PenztarZarolas(db, deviza);
    // The saved row already holds the serial, so its id is left out: a new 2 among 1, 2, 3 turns
    // the old 2 and 3 into 3 and 4.
    Eltolas(db, deviza, datum.year(), +1, QStringLiteral("sorszam >= ? and id <> ?"), {sorszam, id});
}

bool PenztarAtszamozas(QSqlDatabase db, bool modositas, const QString& deviza, int id, const QDate& regiDatum,
                       const QDate& ujDatum, int regiSorszam, int ujSorszam)
{
    try {
        if (!modositas) {
            PenztarBeszurasEltolas(db, deviza, id, ujDatum, ujSorszam);
            return true;
        }
        if (regiDatum == ujDatum)
            return true;
        PenztarZarolas(db, deviza);
        // The voucher already carries its new date, so the old year's shift cannot reach it and
        // needs no id condition.
        if (regiDatum.year() != ujDatum.year()) {
            // The gap in the old year closes, a place opens in the new one.
            Eltolas(db, deviza, regiDatum.year(), -1, QStringLiteral("sorszam > ?"), {regiSorszam});
            PenztarBeszurasEltolas(db, deviza, id, ujDatum, ujSorszam);
        } else if (ujDatum < regiDatum) {
            // Moving serial 5 to place 2 turns 2, 3, 4 into 3, 4, 5.
            Eltolas(db, deviza, ujDatum.year(), +1, QStringLiteral("sorszam >= ? and sorszam < ? and id <> ?"),
                    {ujSorszam, regiSorszam, id});
        } else {
            // Moving serial 2 to place 4 turns 3 and 4 into 2 and 3; ujSorszam must already allow
            // for the place left empty.
            Eltolas(db, deviza, ujDatum.year(), -1, QStringLiteral("sorszam <= ? and sorszam > ? and id <> ?"),
                    {ujSorszam, regiSorszam, id});
        }
        return true;
    } catch (const AdatbazisHiba&) {
        // After a failed statement PostgreSQL refuses further ones in the transaction, so on false
        // the caller has to roll back.
        return false;
    }
}

bool PenztarAtszamozasTorleskor(QSqlDatabase db, const QString& deviza, int sorszam, const QDate& datum)
{
    try {
        PenztarZarolas(db, deviza);
        Eltolas(db, deviza, datum.year(), -1, QStringLiteral("sorszam > ?"), {sorszam});
        return true;
    } catch (const AdatbazisHiba&) {
        return false;
    }
}

QString PenztarBizonylatFormazas(int ev, int sorszam)
{
    return QString::number(ev) + u'-' + QStringLiteral("%1").arg(sorszam, 6, 10, QLatin1Char('0'));
}
