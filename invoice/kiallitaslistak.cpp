/*
 * Fills one TKiallitasListak from the database, running a separate query for each list on the
 * connection passed in. The source kind of the opened document is checked first, because it ends
 * up inside SQL text; an unknown one throws before any list is read. The source affects just the
 * payment methods and the invoice groups, while the other lists come out the same for each
 * opening. The simple lists go through Elemek, and currencies and VAT names have their own loops.
 * Callers then use AlapertelmezettElem to pick the preselected row.
 */
#include "invoice/kiallitaslistak.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "invoice/szamlamunkamenet.h"

namespace {

// The flag is text: only an exact 'T' counts, so NULL, which reads as an empty string, means not
// default.
bool Alapertelmezett(const QSqlQuery& q)
{
    return q.value(QStringLiteral("alapertelmezett")).toString() == QStringLiteral("T");
}

QList<TValasztoElem> Elemek(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql);
    QList<TValasztoElem> lista;
    while (q.next()) {
        TValasztoElem e;
        e.Id = q.value(QStringLiteral("id")).toInt();
        e.Megnevezes = q.value(QStringLiteral("megnevezes")).toString();
        // The column is looked up first because the language query selects just ID and MEGNEVEZES;
        // its rows then simply get false.
        e.Alapertelmezett = q.record().indexOf(QStringLiteral("alapertelmezett")) >= 0 && Alapertelmezett(q);
        lista.append(e);
    }
    return lista;
}

} // namespace

TKiallitasListak KiallitasListakBetoltese(QSqlDatabase db, const TSzamlaNyitas& ny)
{
    // The source table is spliced into the keep condition: only the fixed names get there.
    const QString tipus = ny.ForrasTipus.trimmed().toUpper();
    if (!ForrasTipusErvenyes(tipus))
        throw AdatbazisHiba(QStringLiteral("Ismeretlen forrásbizonylat: %1").arg(ny.ForrasTipus));
    // An empty kind with a positive id means an existing invoice, the one case where a hidden
    // group is kept.
    const bool szamla = tipus.isEmpty() && ny.ForrasId > 0;
    // Pro formas count here too, as they carry a payment method. Other kinds pass id 0 below: a
    // SZALLITOLEVEL with id 40 keeps no hidden row, even if invoice 40 uses one.
    const bool fizmodForras = (tipus.isEmpty() || tipus == ForrasDijbekero) && ny.ForrasId > 0;
    const QString fizmodTabla = tipus.isEmpty() ? QStringLiteral("ZODODO") : tipus;

    TKiallitasListak l;
    l.Fizmodok = Elemek(db, CsoportSzuresSQL(QStringLiteral("select * from fizmod"),
                                             QStringLiteral("id in (select fizmodkod from [paramforrastipus] "
                                                            "where id=[paramid])"),
                                             fizmodTabla, fizmodTabla, fizmodForras ? ny.ForrasId : 0, 0,
                                             QStringLiteral("order by megnevezes")));
    l.Csoportok = Elemek(db, CsoportSzuresSQL(QStringLiteral("select * from csoportok where tipus='K'"),
                                              QStringLiteral("id in (select csoport1 from [paramforrastipus] "
                                                             "where id=[paramid])"),
                                              QStringLiteral("ZODODO"), QStringLiteral("ZODODO"),
                                              szamla ? ny.ForrasId : 0, 0, QStringLiteral("order by megnevezes")));
    l.Nyelvek = Elemek(db, QStringLiteral("select ID,MEGNEVEZES from NYELVEK order by sorrend,megnevezes"));
    l.Sablonok = Elemek(db, QStringLiteral("select id, megnevezes, alapertelmezett from megjegysablon "
                                           "where tipus='S' order by megnevezes"));

    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select id, megnevezes, alapertelmezett, tizedesear, tizedesresz, "
                                         "tizedesveg from devizanem order by megnevezes"));
    while (q.next()) {
        TKiallitasDeviza d;
        // Columns 0 to 5 are read by position, so the order in the select above must stay in step
        // with these reads.
        d.Id = q.value(0).toInt();
        d.Megnevezes = q.value(1).toString();
        d.Alapertelmezett = Alapertelmezett(q);
        d.TizedesEar = q.value(3).toInt();
        d.TizedesResz = q.value(4).toInt();
        d.TizedesVeg = q.value(5).toInt();
        l.Devizak.append(d);
    }
    LekerdezesFuttatas(q, QStringLiteral("select id, rovidnev from afakulcs"));
    while (q.next())
        l.AfaRovidnevek.insert(q.value(0).toInt(), q.value(1).toString());
    return l;
}

// Takes the first flagged row in list order, so with several defaults the earliest by the query's
// sorting wins.
int AlapertelmezettElem(const QList<TValasztoElem>& lista)
{
    for (const TValasztoElem& e : lista) {
        if (e.Alapertelmezett)
            return e.Id;
    }
    return lista.isEmpty() ? 0 : lista.first().Id;
}
