/*
 * Loads what an invoice e-mail needs with one select on zododo and writes the sent mark with a
 * separate update; both find the row by id and keep no state between calls.
 */
#include "invoice/szamlaemail.h"

#include <QSqlQuery>

#include "core/lekerdezes.h"

std::optional<TSzamlaEmailAdatok> SzamlaEmailAdatok(QSqlDatabase db, int zododoId)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q,
                       QStringLiteral("select ugyfelid, ugyfelnev, zododoszam, ezododofile, fizetendo, "
                                      "tizedesbeallitasok, esedekesseg, devizanem, fizmodnyomt from zododo where id=?"),
                       {zododoId});
    if (!q.next())
        return std::nullopt;
    TSzamlaEmailAdatok a;
    // The positions follow the select list above, so the two have to change together.
    a.UgyfelId = q.value(0).toInt();
    a.UgyfelNev = q.value(1).toString();
    a.ZododoSzam = q.value(2).toString();
    a.EszamlaFajl = q.value(3).toString().trimmed();
    a.Fizetendo = Decimal::FromVariant(q.value(4));
    a.TizedesBeallitasok = q.value(5).toString();
    a.Esedekesseg = q.value(6).toDate();
    a.Devizanem = q.value(7).toString();
    a.FizmodNyomt = q.value(8).toString();
    return a;
}

void SzamlaKikuldveJeloles(QSqlDatabase db, int zododoId, bool kikuldve)
{
    // Clearing binds a typed null, so the column becomes NULL, not another letter; buildno rises
    // even when the mark keeps its value.
    LekerdezesFuttatas(db, QStringLiteral("update zododo set kikuldve=?, buildno=buildno+1 where id=?"),
                       {kikuldve ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>()), zododoId});
}
