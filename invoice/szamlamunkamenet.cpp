/*
 * Builds, fills, reads and drops the temporary tables an invoice is edited in. A session starts by
 * dropping and recreating the header, line and split address tables; then a stored invoice, or
 * only the lines of source documents, is copied in, and the identities are moved past the copied
 * ids. The header travels between TSzamlaFej and its row by position, through one column list
 * shared by reading and writing. The state lives in the connection's temporary tables, so a
 * session must be created before its header is loaded or saved.
 */
#include "invoice/szamlamunkamenet.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"

namespace {

// ZODODO's columns after ID, in the order of FejErtekek and FejOlvasas.
const QStringList& FejOszlopok()
{
    // The list is joined into the select, insert and update texts. A new column needs its place
    // here, in FejErtekek and in FejOlvasas at the same position; otherwise the values after it
    // land in the wrong columns. ID is absent because each statement treats it separately.
    static const QStringList o{QStringLiteral("zododoszam"),
                               QStringLiteral("zododoev"),
                               QStringLiteral("zododosorszam"),
                               QStringLiteral("kiallitonev"),
                               QStringLiteral("kiallitoadatok"),
                               QStringLiteral("ugyfelid"),
                               QStringLiteral("ugyfelnev"),
                               QStringLiteral("ugyfeladatok"),
                               QStringLiteral("fizmodkod"),
                               QStringLiteral("fizmodnyomt"),
                               QStringLiteral("kelt"),
                               QStringLiteral("teljesites"),
                               QStringLiteral("esedekesseg"),
                               QStringLiteral("kiegyenlites"),
                               QStringLiteral("netto"),
                               QStringLiteral("afa"),
                               QStringLiteral("brutto"),
                               QStringLiteral("fizetendo"),
                               QStringLiteral("kiegyenlitve"),
                               QStringLiteral("felsomegjegyzes"),
                               QStringLiteral("alsomegjegyzes"),
                               QStringLiteral("peldanyszam"),
                               QStringLiteral("hivatkozasiszam"),
                               QStringLiteral("hivatkozasjelzo"),
                               QStringLiteral("buildno"),
                               QStringLiteral("tizedesbeallitasok"),
                               QStringLiteral("logoid"),
                               QStringLiteral("nyelvelso"),
                               QStringLiteral("nyelvmasod"),
                               QStringLiteral("devizanem"),
                               QStringLiteral("arfolyam"),
                               QStringLiteral("csoport1"),
                               QStringLiteral("tipusinfo"),
                               QStringLiteral("felhasznalonev"),
                               QStringLiteral("szallitokeszult"),
                               QStringLiteral("egyebinfo"),
                               QStringLiteral("fizetvepecset"),
                               QStringLiteral("navstatus"),
                               QStringLiteral("ezododofile"),
                               QStringLiteral("kikuldve")};
    return o;
}

// An invalid date becomes a NULL that still carries the date type, so an unset Kiegyenlites is
// stored as no date.
QVariant Datum(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// Gives the values to bind, one for each name in FejOszlopok and in the same order. Columns that
// may hold NULL go through SzovegVagyNull, the other texts through SzovegErtek; an unset NavStatus
// becomes a NULL of integer type. The id is not among them, so the callers add it where their
// statement needs it.
QVariantList FejErtekek(const TSzamlaFej& f)
{
    return {SzovegErtek(f.ZododoSzam),
            f.ZododoEv,
            f.ZododoSorszam,
            SzovegErtek(f.KiallitoNev),
            SzovegErtek(f.KiallitoAdatok),
            f.UgyfelId,
            SzovegErtek(f.UgyfelNev),
            SzovegErtek(f.UgyfelAdatok),
            f.FizmodKod,
            SzovegErtek(f.FizmodNyomt),
            Datum(f.Kelt),
            Datum(f.Teljesites),
            Datum(f.Esedekesseg),
            Datum(f.Kiegyenlites),
            f.Netto.ToVariant(),
            f.Afa.ToVariant(),
            f.Brutto.ToVariant(),
            f.Fizetendo.ToVariant(),
            f.Kiegyenlitve.ToVariant(),
            SzovegVagyNull(f.FelsoMegjegyzes),
            SzovegVagyNull(f.AlsoMegjegyzes),
            f.PeldanySzam,
            SzovegVagyNull(f.HivatkozasiSzam),
            SzovegVagyNull(f.HivatkozasJelzo),
            f.BuildNo,
            SzovegErtek(f.TizedesBeallitasok),
            f.LogoId,
            f.NyelvElso,
            f.NyelvMasod,
            SzovegErtek(f.Devizanem),
            f.Arfolyam.ToVariant(),
            f.Csoport1,
            SzovegErtek(f.TipusInfo),
            SzovegVagyNull(f.FelhasznaloNev),
            SzovegVagyNull(f.SzallitoKeszult),
            SzovegVagyNull(f.EgyebInfo),
            SzovegVagyNull(f.FizetvePecset),
            f.NavStatus ? QVariant(*f.NavStatus) : QVariant(QMetaType(QMetaType::Int)),
            SzovegVagyNull(f.EzododoFile),
            SzovegVagyNull(f.Kikuldve)};
}

// Expects the query to stand on a row whose first column is id, followed by the FejOszlopok
// columns in order.
TSzamlaFej FejOlvasas(const QSqlQuery& q)
{
    TSzamlaFej f;
    int i = 0;
    // Each call takes the next column, 0 for id, 1 for zododoszam and so on. The order of the
    // assignments below is therefore the mapping itself, and swapping two of them swaps their
    // values.
    auto v = [&]() { return q.value(i++); };
    f.Id = v().toInt();
    f.ZododoSzam = v().toString();
    f.ZododoEv = v().toInt();
    f.ZododoSorszam = v().toInt();
    f.KiallitoNev = v().toString();
    f.KiallitoAdatok = v().toString();
    f.UgyfelId = v().toInt();
    f.UgyfelNev = v().toString();
    f.UgyfelAdatok = v().toString();
    f.FizmodKod = v().toInt();
    f.FizmodNyomt = v().toString();
    f.Kelt = v().toDate();
    f.Teljesites = v().toDate();
    f.Esedekesseg = v().toDate();
    f.Kiegyenlites = v().toDate();
    f.Netto = Decimal::FromVariant(v());
    f.Afa = Decimal::FromVariant(v());
    f.Brutto = Decimal::FromVariant(v());
    f.Fizetendo = Decimal::FromVariant(v());
    f.Kiegyenlitve = Decimal::FromVariant(v());
    f.FelsoMegjegyzes = v().toString();
    f.AlsoMegjegyzes = v().toString();
    f.PeldanySzam = v().toInt();
    f.HivatkozasiSzam = v().toString();
    // Trimmed so that a value padded with spaces still compares equal to its bare letter;
    // TipusInfo, FizetvePecset and Kikuldve are treated the same way.
    f.HivatkozasJelzo = v().toString().trimmed();
    f.BuildNo = v().toInt();
    f.TizedesBeallitasok = v().toString();
    f.LogoId = v().toInt();
    f.NyelvElso = v().toInt();
    f.NyelvMasod = v().toInt();
    f.Devizanem = v().toString();
    f.Arfolyam = Decimal::FromVariant(v());
    f.Csoport1 = v().toInt();
    f.TipusInfo = v().toString().trimmed();
    f.FelhasznaloNev = v().toString();
    f.SzallitoKeszult = v().toString();
    f.EgyebInfo = v().toString();
    f.FizetvePecset = v().toString().trimmed();
    // Kept in a variable because a second v() would already read the next column. The NULL test is
    // needed since toInt turns NULL into 0, which would look like a real status.
    const QVariant nav = v();
    if (!nav.isNull())
        f.NavStatus = nav.toInt();
    f.EzododoFile = v().toString();
    f.Kikuldve = v().toString().trimmed();
    return f;
}

// A temporary table with the stored table's columns, defaults and an identity of its own.
void TablaLetrehozas(QSqlDatabase db, const QString& tempNev, const QString& tabla)
{
    // LIKE without its index option does not bring the primary key along, so the temporary table
    // does not itself refuse a repeated id. Unique ids depend on the identity being set past the
    // copied rows.
    LekerdezesFuttatas(db, QStringLiteral("create temp table %1 (like %2 including defaults including identity)")
                               .arg(TempTablaNev(tempNev), tabla));
}

// Moves the table's identity past the ids copied into it, so new rows follow them.
void AzonositoIgazitas(QSqlDatabase db, const QString& tempNev)
{
    // The last argument, false, makes the next insert get exactly the value set here. With 101 as
    // the highest id it is 102; in an empty table coalesce gives 0 and the first row gets 1.
    const QString t = TempTablaNev(tempNev);
    LekerdezesFuttatas(db, QStringLiteral("select setval(pg_get_serial_sequence('%1', 'id'), "
                                          "coalesce((select max(id) from %1), 0) + 1, false)")
                               .arg(t));
}

// Dropping comes first, because creating a table fails while the connection still has one of that
// name from an earlier session.
void UresTablak(QSqlDatabase db, const TMunkamenetTablak& t = SzamlaTablak)
{
    SzamlaMunkamenetTorlese(db, t);
    TablaLetrehozas(db, t.Fej, QStringLiteral("zododo"));
    TablaLetrehozas(db, t.Tetel, QStringLiteral("zododotetel"));
    TablaLetrehozas(db, t.Cimbontas, QStringLiteral("cimbontas"));
}

} // namespace

bool ForrasTipusErvenyes(const QString& forrasTipus)
{
    // ForrasMunkamenetLetrehozasa builds a table name from the kind, and a table name cannot be
    // bound as a value. Hence the comparison with whole names, where a longer text that merely
    // begins with one of them does not pass.
    const QString t = forrasTipus.toUpper();
    return t.isEmpty() || t == ForrasSzallitolevel || t == ForrasDijbekero || t == ForrasArajanlat
           || t == ForrasTeljigazolas;
}

std::optional<QList<int>> IdListaErtelmezes(const QString& lista)
{
    // The brackets come off only as a pair: "(12" keeps its bracket and is then refused as a
    // number.
    QString s = lista.trimmed();
    if (s.startsWith(u'(') && s.endsWith(u')'))
        s = s.mid(1, s.size() - 2);
    // The empty list has to be answered before the split, which would give one empty part and so a
    // refusal.
    QList<int> idk;
    if (s.trimmed().isEmpty())
        return idk;
    // Nine digits at most, so the largest value, 999999999, fits an int and toInt cannot overflow.
    // A ten-digit id is refused even where an int could hold it.
    static const QRegularExpression szam(QStringLiteral("^[0-9]{1,9}$"));
    // One bad part refuses the whole list: "12," splits into "12" and an empty text, and the empty
    // text does not match.
    for (const QString& resz : s.split(u',')) {
        const QString r = resz.trimmed();
        if (!szam.match(r).hasMatch() || r.toInt() <= 0)
            return std::nullopt;
        idk << r.toInt();
    }
    return idk;
}

// An empty list gives "()", which IdListaErtelmezes reads back as an empty list.
QString IdListaSzoveg(const QList<int>& idk)
{
    QStringList s;
    for (int id : idk)
        s << QString::number(id);
    return u'(' + s.join(u',') + u')';
}

void SzamlaMunkamenetTorlese(QSqlDatabase db, const TMunkamenetTablak& t)
{
    TempTablaTorles(db, t.Fej);
    TempTablaTorles(db, t.Tetel);
    TempTablaTorles(db, t.Cimbontas);
}

bool SzamlaMunkamenetLetrehozasa(QSqlDatabase db, int zododoId, const TMunkamenetTablak& t)
{
    UresTablak(db, t);
    if (zododoId > 0) {
        // The select * copies by position, which works because the temporary table was just made
        // with the stored table's columns in the same order. The stored ids are copied too.
        LekerdezesFuttatas(db, QStringLiteral("insert into %1 select * from zododo where id=?").arg(TempTablaNev(t.Fej)),
                           {zododoId});
        LekerdezesFuttatas(db,
                           QStringLiteral("insert into %1 select * from zododotetel where fejid=? order by id")
                               .arg(TempTablaNev(t.Tetel)),
                           {zododoId});
        LekerdezesFuttatas(db,
                           QStringLiteral("insert into %1 select * from cimbontas where fejtipus='S' and fejid=?")
                               .arg(TempTablaNev(t.Cimbontas)),
                           {zododoId});
    }
    AzonositoIgazitas(db, t.Fej);
    AzonositoIgazitas(db, t.Tetel);
    // An id that is no longer stored leaves usable tables and answers false; so does id 0, without
    // a count.
    return zododoId > 0 && RekordokSzama(db, QStringLiteral("id"), TempTablaNev(t.Fej), {}) > 0;
}

void ForrasMunkamenetLetrehozasa(QSqlDatabase db, const QString& forrasTipus, const QList<int>& forrasIdk)
{
    // The empty kind passes ForrasTipusErvenyes but names no table, so it is refused separately.
    // The throw comes before UresTablak, and an existing session survives a wrong kind.
    if (forrasTipus.isEmpty() || !ForrasTipusErvenyes(forrasTipus))
        throw AdatbazisHiba(QStringLiteral("Ismeretlen forrás bizonylat: ") + forrasTipus);
    UresTablak(db);
    // Without ids the statement would end in "in ()", which PostgreSQL rejects; the session is
    // simply left without lines.
    if (!forrasIdk.isEmpty()) {
        // The columns are named on both sides, so the source line table need not match the order
        // of zododotetel as a select * would require.
        const QString oszlopok = QStringLiteral("id, ") + BizonylatTetelOszlopok(false);
        QVariantList idk;
        QStringList jelek;
        // One placeholder for each id: 7 and 8 give "in (?,?)" with the two values bound in that
        // order.
        for (int id : forrasIdk) {
            idk << id;
            jelek << QStringLiteral("?");
        }
        LekerdezesFuttatas(db,
                           QStringLiteral("insert into tempszamlatetel (%1) select %1 from %2tetel "
                                          "where fejid in (%3) order by id")
                               .arg(oszlopok, forrasTipus.toLower(), jelek.join(u',')),
                           idk);
    }
    AzonositoIgazitas(db, TempSzamla);
    AzonositoIgazitas(db, TempSzamlaTetel);
}

std::optional<TSzamlaFej> SzamlaFejBetoltese(QSqlDatabase db, const TMunkamenetTablak& t)
{
    QSqlQuery q = PontosLekerdezes(db);
    // The id goes first and the shared list after it, as FejOlvasas counts on.
    LekerdezesFuttatas(q, QStringLiteral("select id, ") + FejOszlopok().join(QStringLiteral(", "))
                              + QStringLiteral(" from %1 order by id limit 1").arg(TempTablaNev(t.Fej)));
    if (!q.next())
        return std::nullopt;
    return FejOlvasas(q);
}

void SzamlaFejMentese(QSqlDatabase db, TSzamlaFej& fej, const TMunkamenetTablak& t)
{
    const QString tabla = TempTablaNev(t.Fej);
    const QVariantList ertekek = FejErtekek(fej);
    // A positive id is first tried as an update; if its row is not in the session, it is inserted
    // under that same id. Only a header without an id gets a new one.
    if (fej.Id > 0) {
        QStringList beallitas;
        for (const QString& o : FejOszlopok())
            beallitas << o + QStringLiteral("=?");
        // The id is bound last because its placeholder stands in the where clause, after those of
        // the columns.
        QVariantList v = ertekek;
        v << fej.Id;
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("update ") + tabla + QStringLiteral(" set ") + beallitas.join(QStringLiteral(", "))
                               + QStringLiteral(" where id=?"),
                           v);
        // PostgreSQL counts matched rows even when no value changes, so saving an unchanged header
        // also ends here instead of going on to the insert.
        if (q.numRowsAffected() == 1)
            return;
        // Here the id comes first, matching the column list below, and needs one placeholder more
        // than the names in FejOszlopok.
        QVariantList b{fej.Id};
        b << ertekek;
        QStringList jelek(FejOszlopok().size() + 1, QStringLiteral("?"));
        LekerdezesFuttatas(db,
                           QStringLiteral("insert into ") + tabla + QStringLiteral(" (id, ") + FejOszlopok().join(QStringLiteral(", "))
                               + QStringLiteral(") values (") + jelek.join(u',') + u')',
                           b);
        // The explicit id did not advance the identity, so it is moved on here for later inserts.
        AzonositoIgazitas(db, t.Fej);
        return;
    }
    // Leaving id out lets the identity supply it. Storing the result in fej makes the next save of
    // the same object an update rather than a second row.
    QStringList jelek(FejOszlopok().size(), QStringLiteral("?"));
    fej.Id = BeszurasAzonositoval(db,
                                  QStringLiteral("insert into ") + tabla + QStringLiteral(" (") + FejOszlopok().join(QStringLiteral(", "))
                                      + QStringLiteral(") values (") + jelek.join(u',') + u')',
                                  ertekek);
}
