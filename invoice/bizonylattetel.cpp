/*
 * Reads and writes the lines of a document being edited, in one of six temporary tables named by
 * the caller on each call. One column list and one value list, held in the same order, feed the
 * insert and the update; the select uses the same column list and rows are read back by position.
 * The table name passes a fixed list before it enters any SQL text, while the line's values are
 * bound as parameters. The two invoice tables have one column more, so each operation first
 * decides by table name whether to include it.
 */
#include "invoice/bizonylattetel.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"

namespace {

// The names a caller may pass. The list is built on the first call and kept, so the returned
// reference stays valid.
const QStringList& TetelTablak()
{
    static const QStringList t{TempSzamlaTetel,    TempKeziSzamlaTetel,    TempArajanlatTetel,
                               TempDijbekeroTetel, TempSzallitolevelTetel, TempTeljigazolasTetel};
    return t;
}

// Decides the width of a row: 19 written columns for these two tables, 18 for the other four.
bool NavCaseIdOszlop(const QString& tempTabla)
{
    return tempTabla == TempSzamlaTetel || tempTabla == TempKeziSzamlaTetel;
}

// The written columns, without ID, in the order of the values of Ertekek.
QString IrtOszlopok(bool navCaseId)
{
    // A column added here needs its value at the same place in Ertekek and its index in Olvasas.
    // The callers count and split this text at its commas, so a comma may only stand between two
    // names.
    QString s = QStringLiteral("fejid, termekid, termeknev, termekkod, vtsz, mee, mennyiseg, kedvezmeny, "
                               "origegysegarnetto, origegysegarbrutto, egysegarnetto, egysegarbrutto, netto, afa, "
                               "brutto, afakod, megjegyzes, arkategid");
    if (navCaseId)
        s += QStringLiteral(", navcaseid");
    return s;
}

QVariantList Ertekek(const TBizonylatTetel& t, bool navCaseId)
{
    QVariantList v{t.FejId,
                   t.TermekId,
                   SzovegErtek(t.TermekNev),
                   SzovegVagyNull(t.TermekKod),
                   SzovegVagyNull(t.Vtsz),
                   SzovegErtek(t.Mee),
                   t.Mennyiseg.ToVariant(),
                   t.Kedvezmeny.ToVariant(),
                   t.OrigEgysegarNetto.ToVariant(),
                   t.OrigEgysegarBrutto.ToVariant(),
                   t.EgysegarNetto.ToVariant(),
                   t.EgysegarBrutto.ToVariant(),
                   t.Netto.ToVariant(),
                   t.Afa.ToVariant(),
                   t.Brutto.ToVariant(),
                   t.AfaKod,
                   SzovegVagyNull(t.Megjegyzes),
                   t.ArkategId};
    // An empty NavCaseId still adds a value, a NULL of type int, so that the values match the
    // placeholders one to one.
    if (navCaseId)
        v << (t.NavCaseId ? QVariant(*t.NavCaseId) : QVariant(QMetaType(QMetaType::Int)));
    return v;
}

// Expects the row of Lista, where id comes first. Each written column therefore sits one place
// later than in Ertekek: fejid is value 0 there and column 1 here, arkategid 17 and 18.
TBizonylatTetel Olvasas(const QSqlQuery& q, bool navCaseId)
{
    TBizonylatTetel t;
    t.Id = q.value(0).toInt();
    t.FejId = q.value(1).toInt();
    t.TermekId = q.value(2).toInt();
    t.TermekNev = q.value(3).toString();
    t.TermekKod = q.value(4).toString();
    t.Vtsz = q.value(5).toString();
    t.Mee = q.value(6).toString();
    t.Mennyiseg = Decimal::FromVariant(q.value(7));
    t.Kedvezmeny = Decimal::FromVariant(q.value(8));
    t.OrigEgysegarNetto = Decimal::FromVariant(q.value(9));
    t.OrigEgysegarBrutto = Decimal::FromVariant(q.value(10));
    t.EgysegarNetto = Decimal::FromVariant(q.value(11));
    t.EgysegarBrutto = Decimal::FromVariant(q.value(12));
    t.Netto = Decimal::FromVariant(q.value(13));
    t.Afa = Decimal::FromVariant(q.value(14));
    t.Brutto = Decimal::FromVariant(q.value(15));
    t.AfaKod = q.value(16).toInt();
    t.Megjegyzes = q.value(17).toString();
    t.ArkategId = q.value(18).toInt();
    // toInt would turn NULL into 0, so a NULL leaves the optional empty and is written back as
    // NULL.
    if (navCaseId && !q.value(19).isNull())
        t.NavCaseId = q.value(19).toInt();
    return t;
}

// The caller's tail is appended directly after the table name, so it must begin with a space.
QString Lista(const QString& tempTabla, const QString& feltetel)
{
    return QStringLiteral("select id, ") + IrtOszlopok(NavCaseIdOszlop(tempTabla)) + QStringLiteral(" from ")
           + TetelTablaSqlNev(tempTabla) + feltetel;
}

} // namespace

QString TetelTablaSqlNev(const QString& tempTabla)
{
    // Runs while the statement is being put together, so an unknown name throws before that
    // statement is executed.
    if (!TetelTablak().contains(tempTabla))
        throw AdatbazisHiba(QStringLiteral("Ismeretlen tétel tábla: ") + tempTabla);
    return TempTablaNev(tempTabla);
}

QString BizonylatTetelOszlopok(bool navCaseId)
{
    return IrtOszlopok(navCaseId);
}

QList<TBizonylatTetel> TetelekBetoltese(QSqlDatabase db, const QString& tempTabla)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, Lista(tempTabla, QStringLiteral(" order by id")));
    QList<TBizonylatTetel> tetelek;
    while (q.next())
        tetelek << Olvasas(q, NavCaseIdOszlop(tempTabla));
    return tetelek;
}

std::optional<TBizonylatTetel> TetelBetoltese(QSqlDatabase db, const QString& tempTabla, int id)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, Lista(tempTabla, QStringLiteral(" where id=?")), {id});
    if (!q.next())
        return std::nullopt;
    return Olvasas(q, NavCaseIdOszlop(tempTabla));
}

int TetelBeszurasa(QSqlDatabase db, const QString& tempTabla, const TBizonylatTetel& tetel)
{
    const bool nav = NavCaseIdOszlop(tempTabla);
    const QString oszlopok = IrtOszlopok(nav);
    QStringList jelek;
    // One mark per column: 17 commas give 18 marks, and with navcaseid 18 commas give 19.
    for (int i = 0; i < oszlopok.count(u',') + 1; ++i)
        jelek << QStringLiteral("?");
    return BeszurasAzonositoval(db,
                                QStringLiteral("insert into ") + TetelTablaSqlNev(tempTabla) + QStringLiteral(" (")
                                    + oszlopok + QStringLiteral(") values (") + jelek.join(u',') + u')',
                                Ertekek(tetel, nav));
}

// Overwrites all the written columns, FejId included, so the caller should pass a fully loaded
// line and not just the changed fields.
bool TetelModositasa(QSqlDatabase db, const QString& tempTabla, const TBizonylatTetel& tetel)
{
    const bool nav = NavCaseIdOszlop(tempTabla);
    QStringList beallitas;
    // Splitting at the commas leaves a leading space on the names, which trimmed removes: "fejid,
    // termekid" becomes "fejid=?, termekid=?".
    for (const QString& o : IrtOszlopok(nav).split(u','))
        beallitas << o.trimmed() + QStringLiteral("=?");
    QVariantList v = Ertekek(tetel, nav);
    // The Id goes last because its placeholder, in the where clause, follows those of the set
    // list.
    v << tetel.Id;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q,
                       QStringLiteral("update ") + TetelTablaSqlNev(tempTabla) + QStringLiteral(" set ")
                           + beallitas.join(QStringLiteral(", ")) + QStringLiteral(" where id=?"),
                       v);
    return q.numRowsAffected() == 1;
}

bool TetelTorlese(QSqlDatabase db, const QString& tempTabla, int id)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("delete from ") + TetelTablaSqlNev(tempTabla) + QStringLiteral(" where id=?"),
                       {id});
    return q.numRowsAffected() == 1;
}
