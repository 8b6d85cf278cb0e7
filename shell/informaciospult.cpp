/*
 * Collects the figures and warnings of the information panel from the company database. Most
 * routines hand RekordokSzama a table, a condition and the bound date, and return its count. The
 * petty-cash routine runs its own grouped query and turns the rows into sentences. Nothing is
 * cached or written, so the routines can be called in any order, and a database error passes
 * through to the caller.
 */
#include "shell/informaciospult.h"

#include "shell/frissites.h"

#include <QSqlQuery>

#include "core/beallitasok.h"
#include "core/decimal.h"
#include "core/rekordlekerdezes.h"

// The comparison of the paid and gross amounts keeps a partly paid invoice (400 of 1000) and drops
// an overpaid one (1200 of 1000) as well as an unpaid credit, since 0 is not <= -500. The "is
// null" branch is needed because <> 'S' is unknown for NULL and would lose ordinary invoices.
int LejartKintlevosegekSzama(QSqlDatabase db, const QDate& ma)
{
    // NOT EXISTS rather than NOT IN: one cancelling invoice without a reference number would
    // make NOT IN unknown for every row and the count zero.
    return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("zododo"),
                         QStringLiteral("tipusinfo <> 'F' and kiegyenlites is null and kiegyenlitve <= brutto "
                                        "and esedekesseg < ? and (hivatkozasjelzo <> 'S' or hivatkozasjelzo is null) "
                                        "and not exists (select 1 from zododo st where st.hivatkozasjelzo = 'S' "
                                        "and lower(st.hivatkozasiszam) = lower(zododo.zododoszam))"),
                         {ma});
}

int LejartDijbekerokSzama(QSqlDatabase db, const QDate& ma)
{
    // The comparison is strict: a request due today, at whatever hour, is not yet expired.
    return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("dijbekero"),
                         QStringLiteral("statusz is null and esedekesseg < ?"), {ma});
}

int LejartArajanlatokSzama(QSqlDatabase db, const QDate& ma)
{
    return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("arajanlat"),
                         QStringLiteral("statusz is null and esedekesseg < ?"), {ma});
}

int EsedekesBejovoZododokSzama(QSqlDatabase db, const QDate& ma)
{
    // With ma on 15 May the bound is 18 May, and the bound itself is included. There is no lower
    // bound, so overdue invoices count too.
    return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("bejovozododo"),
                         QStringLiteral("kiegyenlites is null and esedekesseg <= ?"), {ma.addDays(3)});
}

QStringList HazipenztarFigyelmeztetesek(QSqlDatabase db)
{
    // Currency names match in any letter case, so one currency is one group.
    QSqlQuery q = PontosLekerdezes(db);
    // The inner join starts from the movements, so a currency without a petty-cash movement gives
    // no row, whatever its opening balance. Grouping by the currency's own row adds "EUR" and
    // "eur" movements together.
    LekerdezesFuttatas(q, QStringLiteral("select d.megnevezes, sum(pm.bevetel) - sum(pm.kiadas) + d.hpnyitoegyenleg, "
                                         "d.hpmaxnapizaro "
                                         "from penzmozgasok pm join devizanem d on lower(d.megnevezes) = "
                                         "lower(pm.devizanem) "
                                         "where pm.pvagyb = 'P' "
                                         "group by d.id, d.megnevezes, d.hpmaxnapizaro, d.hpnyitoegyenleg "
                                         "order by d.megnevezes"));
    QStringList sorok;
    while (q.next()) {
        const QString deviza = q.value(0).toString();
        // Decimal keeps the fractions exact, so 100.0001 is recognised as above a limit of 100.
        const Decimal egyenleg = Decimal::FromVariant(q.value(1));
        const Decimal maxNapiZaro = Decimal::FromVariant(q.value(2));
        // A currency gets at most one line. A balance equal to the maximum gives none, and neither
        // does a maximum of 0.
        if (egyenleg < Decimal())
            sorok << deviza + QStringLiteral(" pénztár egyenlege jelenleg mínuszban!");
        else if (maxNapiZaro > Decimal() && egyenleg > maxNapiZaro)
            sorok << deviza + QStringLiteral(" pénztár egyenlege meghaladja a napi maximum záró összeget!");
    }
    return sorok;
}

int NavFigyelmeztetesekSzama(QSqlDatabase db)
{
    // A NULL status fails both comparisons, so invoices without one are not counted.
    return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("zododo"),
                         QStringLiteral("navstatus >= 1 and navstatus < 1000"));
}

bool NavOnlineFiokVan(QSqlDatabase db)
{
    // The empty default makes a setting that was never stored count the same as an empty one.
    return !GetBeallitasKapcsolattal(db, QStringLiteral("NAVONLINE-USER"), QString()).isEmpty();
}

QUrl UzemszunetOldalCim(const QString& weboldal)
{
    return KeszitoOldalCim(weboldal, QStringLiteral("gyik.php?valaszid=115"));
}
