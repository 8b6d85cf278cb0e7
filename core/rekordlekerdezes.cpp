/*
 * Small database helpers shared by the forms: existence and count checks, saving with a version
 * check, moving lines in a temporary table, and lookups of master rows. They take the connection
 * as a parameter and keep no state between calls. The queries are made with PontosLekerdezes and
 * run with LekerdezesFuttatas; values are mostly bound, while table and field names have to be
 * spliced into the text and go through SqlNevEllenorzes first. Some helpers turn an AdatbazisHiba
 * into 0 or a warning, the others let it reach the caller, so check which one applies before
 * relying on a result.
 */
#include "core/rekordlekerdezes.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/datumrutinok.h"
#include "core/uzenet.h"

namespace {

// The comma-separated names of a table list, each checked.
QStringList TablaNevek(const QString& lista)
{
    QStringList nevek;
    for (const QString& resz : lista.split(u',')) {
        // Blank elements are skipped, so "a, ,b" gives a and b; a list of blanks gives an empty
        // result, which the caller has to handle.
        const QString nev = resz.trimmed();
        if (nev.isEmpty())
            continue;
        SqlNevEllenorzes(nev);
        nevek << nev;
    }
    return nevek;
}

// Goes through text, so a number kept in a text column works, with blanks around it too; NULL and
// anything that is not a whole number give 0.
int Egesz(const QVariant& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Reads the row the query stands on, so the caller must have had a true next() before. Fields are
// taken by name, which keeps it independent of the column order of "select *". Only an exact "T"
// marks the default rate.
TAfakulcsAdat AfakulcsSorbol(const QSqlQuery& q)
{
    TAfakulcsAdat a;
    a.Id = q.value(QStringLiteral("id")).toInt();
    a.RovidNev = q.value(QStringLiteral("rovidnev")).toString();
    a.HosszuNev = q.value(QStringLiteral("hosszunev")).toString();
    a.Alapertelmezett = q.value(QStringLiteral("alapertelmezett")).toString() == u"T";
    a.Kulcs = Decimal::FromVariant(q.value(QStringLiteral("kulcs")));
    return a;
}

// Search by name or value of a master row: the first row of the query, its id; 0 when none.
int ElsoId(QSqlDatabase db, const QString& sql, const QVariantList& ertekek)
{
    // The id must be the first column of the query, and the query itself must set the order that
    // decides which of several hits wins.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Existence, counts, versions, identities

bool RekordLetezik(QSqlDatabase db, int ertek, const QString& tabla, const QString& mezo)
{
    // 0 stands for no reference, so it is answered without a query.
    if (ertek == 0)
        return false;
    SqlNevEllenorzes(tabla);
    SqlNevEllenorzes(mezo);
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select 1 from %1 where %2 = ? limit 1").arg(tabla, mezo), {ertek});
    return q.next();
}

bool RekordLetezikUnio(QSqlDatabase db, const QString& tablaLista, const QString& mezo, bool idezett,
                       const QString& ertek)
{
    const QStringList tablak = TablaNevek(tablaLista);
    SqlNevEllenorzes(mezo);
    // Without a table the select below would have no expression at all.
    if (tablak.isEmpty())
        return false;
    // idezett decides the comparison: texts match without regard to case, numbers are parsed and
    // bound as exact decimals. A text that is no number throws here, before any query runs.
    QVariant kotott;
    if (idezett) {
        kotott = ertek;
    } else {
        const std::optional<Decimal> szam = Decimal::Parse(ertek);
        if (!szam)
            throw AdatbazisHiba(QStringLiteral("Nem szám: \"%1\"").arg(ertek));
        kotott = szam->ToVariant();
    }
    const QString feltetel = idezett ? QStringLiteral("lower(%1) = lower(?)").arg(mezo)
                                     : QStringLiteral("%1 = ?").arg(mezo);
    // One exists per table, joined by "or": for "a,b" the query is "select exists (...) or exists
    // (...)". Placeholders are positional, so the same value is bound once for each table.
    QStringList reszek;
    QVariantList ertekek;
    for (const QString& t : tablak) {
        reszek << QStringLiteral("exists (select 1 from %1 where %2)").arg(t, feltetel);
        ertekek << kotott;
    }
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select ") + reszek.join(QStringLiteral(" or ")), ertekek);
    return q.next() && q.value(0).toBool();
}

int RekordokSzama(QSqlDatabase db, const QString& mezo, const QString& tabla, const QString& feltetel,
                  const QVariantList& ertekek)
{
    SqlNevEllenorzes(tabla);
    if (mezo.trimmed() != u"*")
        SqlNevEllenorzes(mezo);
    // count(*) counts rows, while count of a field leaves out the rows where that field is NULL.
    // The condition goes into the text as given, and its ? marks must match ertekek in number and
    // order.
    QString sql = QStringLiteral("select count(%1) as temprecordszam from %2 ").arg(mezo.trimmed(), tabla);
    if (!feltetel.trimmed().isEmpty())
        sql += QStringLiteral("where ") + feltetel;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    return q.next() ? q.value(0).toInt() : 0;
}

int GetBuildNo(QSqlDatabase db, int id, const QString& tabla)
{
    SqlNevEllenorzes(tabla);
    QSqlQuery q = PontosLekerdezes(db);
    // The settings table keeps its build number as a text value in the row titled 'build', so id
    // plays no part here. A missing row gives -1, a text that is no number gives 0.
    if (tabla.toUpper() == u"BEALLITASOK") {
        LekerdezesFuttatas(q, QStringLiteral("select ertek as buildno from beallitasok where lower(cim) = 'build' "
                                             "order by cim limit 1"));
        return q.next() ? Egesz(q.value(0)) : -1;
    }
    LekerdezesFuttatas(q, QStringLiteral("select buildno from %1 where id = ?").arg(tabla), {id});
    // -1 means that the row does not exist; VerzioEllenorzottModositas depends on this to
    // recognise a deleted row.
    return q.next() ? q.value(0).toInt() : -1;
}

// Saves only if nobody has saved the row since it was loaded. The version is tested and raised in
// the same update: if two users load version 5, the first save finds 5 and makes it 6, and the
// second, still asking for 5, changes no row and gets Modositva.
VerzioEredmeny VerzioEllenorzottModositas(QSqlDatabase db, const QString& tabla, int id, int betoltottBuildNo,
                                          const QString& beallitasok, const QVariantList& ertekek)
{
    SqlNevEllenorzes(tabla);
    QString set = beallitasok.trimmed();
    // With no assignments the update still raises the version, and no stray comma is left before
    // it.
    if (!set.isEmpty())
        set += QStringLiteral(", ");
    set += QStringLiteral("buildno = buildno + 1");
    QVariantList kotott = ertekek;
    // These two belong to the where clause, which follows the assignments, so they must come after
    // the values of the assignments.
    kotott << id << betoltottBuildNo;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("update %1 set %2 where id = ? and buildno = ?").arg(tabla, set), kotott);
    if (q.numRowsAffected() == 1)
        return VerzioEredmeny::Mentve;
    // No row matched, so a second query tells a deleted row from one whose version has moved on.
    return GetBuildNo(db, id, tabla) < 0 ? VerzioEredmeny::Torolve : VerzioEredmeny::Modositva;
}

// Turns the outcome into a yes or no for the caller, who can go on only after true. The two kinds
// of conflict differ only in the warning shown; a database error is not caught here.
bool VerzioEllenorzottMentes(QSqlDatabase db, const QString& tabla, int id, int betoltottBuildNo,
                             const QString& beallitasok, const QVariantList& ertekek, const QString& toroltUzenet,
                             const QString& modositottUzenet)
{
    switch (VerzioEllenorzottModositas(db, tabla, id, betoltottBuildNo, beallitasok, ertekek)) {
    case VerzioEredmeny::Mentve: return true;
    case VerzioEredmeny::Torolve: FigyelmeztetoUzenet(toroltUzenet, QStringLiteral("Figyelmeztetés")); return false;
    case VerzioEredmeny::Modositva:
        FigyelmeztetoUzenet(modositottUzenet, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    return false;
}

int BeszurasAzonositoval(QSqlDatabase db, const QString& insertSql, const QVariantList& ertekek)
{
    QSqlQuery q = PontosLekerdezes(db);
    // The id comes from the insert itself, so another connection's insert cannot be mistaken for
    // it. The statement must end where a returning clause can follow: no closing semicolon and no
    // returning of its own.
    LekerdezesFuttatas(q, insertSql.trimmed() + QStringLiteral(" returning id"), ertekek);
    if (!q.next())
        throw AdatbazisHiba(QStringLiteral("A beszúrás nem adott vissza azonosítót."));
    return q.value(0).toInt();
}

int UtolsoAzonosito(QSqlDatabase db, const QString& tabla)
{
    if (tabla.trimmed().isEmpty())
        return 0;
    SqlNevEllenorzes(tabla.trimmed());
    QSqlQuery q = PontosLekerdezes(db);
    // currval belongs to the session: it gives the last value this connection drew from the
    // table's sequence, whatever others insert meanwhile. If this connection has not drawn one
    // yet, PostgreSQL reports an error instead of a value.
    LekerdezesFuttatas(q, QStringLiteral("select currval(pg_get_serial_sequence(?, 'id'))"), {tabla.trimmed()});
    return q.next() ? q.value(0).toInt() : 0;
}

// ---------------------------------------------------------------------------------------------
// Temporary tables and line order

QString TempTablaNev(const QString& nev)
{
    // Leading # signs mark temporary tables in other SQL dialects; "##tetel" and "#tetel" both
    // become "tetel".
    QString n = nev.trimmed();
    while (n.startsWith(u'#'))
        n.remove(0, 1);
    return n;
}

void TempTablaTorles(QSqlDatabase db, const QString& nev)
{
    const QString n = TempTablaNev(nev);
    if (n.isEmpty())
        return;
    SqlNevEllenorzes(n);
    // pg_temp reaches only this connection's own temporary tables.
    const QString teljes = QStringLiteral("pg_temp.") + n;
    QSqlQuery q = PontosLekerdezes(db);
    // to_regclass gives NULL for an unknown table instead of an error, so a missing table is
    // simply left alone.
    LekerdezesFuttatas(q, QStringLiteral("select to_regclass(?) is not null"), {teljes});
    if (q.next() && q.value(0).toBool())
        LekerdezesFuttatas(q, QStringLiteral("drop table ") + teljes);
}

// Moves a line one place by giving rows new ids, as the order of the lines is the order of their
// ids. With ids 1, 2, 3, 4, moving 2 down sets 2, 3 and 4 aside, then puts back 3 as 5, 2 as 6 and
// 4 as 7, and returns 6. This needs a table that generates growing ids by itself. 0 means that
// nothing moved: a single row, an unknown id, the end of the list or a database error.
int TetelSorMozgatas(QSqlDatabase db, int tetelId, const QString& irany, const QString& tempTabla)
{
    const QString tabla = TempTablaNev(tempTabla);
    const QString seged = QStringLiteral("tempbizonylatsorrend");
    try {
        SqlNevEllenorzes(tabla);
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select * from %1 order by id").arg(tabla));
        const QSqlRecord rekord = q.record();
        QList<int> idk;
        while (q.next())
            idk << q.value(QStringLiteral("id")).toInt();
        // The position is looked up in id order, so neighbours are found even when the ids have
        // gaps.
        const qsizetype hely = idk.indexOf(tetelId);
        if (idk.size() <= 1 || hely < 0)
            return 0;

        // Anything other than "LE" counts as moving up.
        const bool le = irany.trimmed().toUpper() == u"LE";
        int elso = 0;
        int masodik = 0;
        if (le) {
            if (hely + 1 >= idk.size())
                return 0;
            // elso is the upper row of the pair and masodik the lower one in both directions, so
            // the steps below need not know the direction.
            elso = idk[hely];
            masodik = idk[hely + 1];
        } else {
            if (hely == 0)
                return 0;
            elso = idk[hely - 1];
            masodik = idk[hely];
        }

        // The id is left out of the column list so that the insert draws a new one. The names are
        // spliced into the text, so they are checked as well.
        QStringList oszlopok;
        for (int i = 0; i < rekord.count(); ++i) {
            const QString nev = rekord.fieldName(i);
            if (nev.toUpper() == u"ID")
                continue;
            SqlNevEllenorzes(nev);
            oszlopok << nev;
        }
        const QString lista = oszlopok.join(u',');
        q.finish();

        // A helper table left on this connection would make the create below fail.
        TempTablaTorles(db, seged);
        // The query outlives the transaction: its statements are freed after the rollback.
        QSqlQuery m = PontosLekerdezes(db);
        AdatbazisTranzakcio tr(db);
        LekerdezesFuttatas(m, QStringLiteral("create temp table %1 as select * from %2 where id >= %3 order by id")
                                  .arg(seged, tabla, QString::number(elso)));
        LekerdezesFuttatas(m, QStringLiteral("delete from %1 where id >= ?").arg(tabla), {elso});
        const auto beszuras = [&](int id) {
            LekerdezesFuttatas(m,
                               QStringLiteral("insert into %1 (%2) select %2 from %3 where id = ? returning id")
                                   .arg(tabla, lista, seged),
                               {id});
            if (!m.next())
                throw AdatbazisHiba(QStringLiteral("A sor nem került vissza."));
            return m.value(0).toInt();
        };
        // The order of these two calls is the swap: the lower row is put back first and gets the
        // smaller new id.
        const int masodikUj = beszuras(masodik);
        const int elsoUj = beszuras(elso);
        // The rows after the pair follow in their old order and get new ids too, so ids the caller
        // remembers from this point of the list on are no longer valid.
        LekerdezesFuttatas(m,
                           QStringLiteral("insert into %1 (%2) select %2 from %3 where id not in (?, ?) order by id")
                               .arg(tabla, lista, seged),
                           {elso, masodik});
        LekerdezesFuttatas(m, QStringLiteral("drop table %1").arg(seged));
        tr.commit();
        // The new id of the line that was moved: the upper one of the pair when going down, the
        // lower one when going up.
        return le ? elsoUj : masodikUj;
    } catch (const AdatbazisHiba&) {
        try {
            // Clears the helper table if it still exists; an error here is dropped, as the result
            // is 0 anyway.
            TempTablaTorles(db, seged);
        } catch (const AdatbazisHiba&) {}
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Lookup lists of master rows

QString CsoportSzuresSQL(const QString& alapSql, const QString& megtartasFeltetel, const QString& sajatTabla,
                         const QString& forrasTabla, int forrasId, int szerkesztettId, const QString& rendezes)
{
    // Only builds the text, nothing is run. An existing where clause is recognised with a space on
    // both sides of the word, and decides whether the new condition starts with "and" or "where".
    QString sql = alapSql + u' ';
    const QString nagyAlap = alapSql.toUpper();
    const QString kapcsolo = nagyAlap.contains(QStringLiteral(" WHERE ")) ? QStringLiteral("and")
                                                                          : QStringLiteral("where");
    // Groups belong to one document kind: the group of a document of another kind does not apply.
    const bool idegen = nagyAlap.contains(QStringLiteral(" FROM CSOPORTOK ")) && !sajatTabla.trimmed().isEmpty()
                        && !forrasTabla.trimmed().isEmpty()
                        && sajatTabla.trimmed().toUpper() != forrasTabla.trimmed().toUpper();
    const QString feltetel = megtartasFeltetel.trimmed();
    // With no keeping condition the list is not filtered by torolt at all, so deleted rows stay in
    // it.
    if (!feltetel.isEmpty()) {
        // With no row to keep, or one of another kind, only rows that are not deleted are listed.
        if (idegen || (forrasId <= 0 && szerkesztettId <= 0)) {
            sql += kapcsolo + QStringLiteral(" torolt is null ");
        } else {
            QString f = megtartasFeltetel;
            f.replace(QStringLiteral("[paramforrastipus]"), forrasTabla.trimmed().isEmpty() ? sajatTabla : forrasTabla);
            // The edited row goes before the source row: with szerkesztettId 0 and forrasId 7 the
            // mark becomes 7, with szerkesztettId 9 it becomes 9.
            f.replace(QStringLiteral("[paramid]"), QString::number(szerkesztettId > 0 ? szerkesztettId : forrasId));
            // Keeps the deleted row that is still in use visible in its own list. The outer
            // parentheses hold the "or" together, or it would undo the conditions that stand
            // before it.
            sql += kapcsolo + QStringLiteral(" ( (torolt is null) or (") + f + QStringLiteral(") ) ");
        }
    }
    // rendezes brings its own "order by" words.
    if (!rendezes.trimmed().isEmpty())
        sql += rendezes + u' ';
    return sql;
}

// ---------------------------------------------------------------------------------------------
// Dates

int GetEvSzam(const QDate& datum)
{
    return GetEv(datum);
}

int GetHonap(const QDate& datum)
{
    // QDate gives 0 for an invalid date.
    return datum.month();
}

// ---------------------------------------------------------------------------------------------
// Postcodes, groups, payment methods, VAT rates, logo, partners, product photos

QString GetVarosIranyitoszambol(QSqlDatabase db, const QString& irsz)
{
    // Budapest codes are answered without the table: "1011" has four characters and starts with 1.
    if (irsz.size() == 4 && irsz.startsWith(u'1'))
        return QStringLiteral("Budapest");
    QSqlQuery q = PontosLekerdezes(db);
    // Several places can share a code; the first in the order of names is returned, and an unknown
    // code gives an empty text.
    LekerdezesFuttatas(q, QStringLiteral("select varos from irsz where irsz = ? order by varos limit 1"), {irsz});
    return q.next() ? q.value(0).toString() : QString();
}

QString GetIranyitoszamVarosbol(QSqlDatabase db, const QString& varos)
{
    QSqlQuery q = PontosLekerdezes(db);
    // A town with several codes gives the one with the lowest id.
    LekerdezesFuttatas(q, QStringLiteral("select irsz from irsz where lower(varos) = lower(?) order by id limit 1"),
                       {varos});
    return q.next() ? q.value(0).toString() : QString();
}

int CsoportKeresVagyLetrehoz(QSqlDatabase db, const QString& nev, const QString& tipus, bool letrehoz)
{
    if (nev.trimmed().isEmpty())
        return 0;
    // The same name may exist under several kinds, so tipus is part of the match; the name is
    // compared without regard to case.
    const int id = ElsoId(db,
                          QStringLiteral("select id from csoportok where lower(megnevezes) = lower(?) and tipus = ? "
                                         "order by id limit 1"),
                          {nev, tipus});
    if (id != 0 || !letrehoz)
        return id;
    // A failed insert gives 0, just like a name that was not found, so the caller need not handle
    // an exception here.
    try {
        return BeszurasAzonositoval(db, QStringLiteral("insert into csoportok (tipus, megnevezes) values (?, ?)"),
                                    {SzovegErtek(tipus), SzovegErtek(nev)});
    } catch (const AdatbazisHiba&) {
        return 0;
    }
}

int FizmodKeresVagyLetrehoz(QSqlDatabase db, const QString& nev, bool letrehoz)
{
    if (nev.trimmed().isEmpty())
        return 0;
    const int id = ElsoId(
        db, QStringLiteral("select id from fizmod where lower(megnevezes) = lower(?) order by id limit 1"), {nev});
    if (id != 0 || !letrehoz)
        return id;
    try {
        // A payment method created from its name alone starts with an esedekesseg of 0.
        return BeszurasAzonositoval(db, QStringLiteral("insert into fizmod (megnevezes, esedekesseg) values (?, 0)"),
                                    {SzovegErtek(nev)});
    } catch (const AdatbazisHiba&) {
        return 0;
    }
}

// Finds a VAT rate by id, or by value and then by name. No match gives a default-constructed
// TAfakulcsAdat rather than an error.
TAfakulcsAdat AfakulcsKeresese(QSqlDatabase db, const QString& szoveg, bool idAlapjan)
{
    const QString s = szoveg.trimmed();
    if (s.isEmpty())
        return {};

    QSqlQuery q = PontosLekerdezes(db);
    if (idAlapjan) {
        bool ok = false;
        const int id = s.toInt(&ok);
        if (!ok)
            return {};
        if (id != 0) {
            LekerdezesFuttatas(q, QStringLiteral("select * from afakulcs where id = ?"), {id});
            return q.next() ? AfakulcsSorbol(q) : TAfakulcsAdat{};
        }
        // "0" asks for the default rate, else the first one.
        LekerdezesFuttatas(q, QStringLiteral("select * from afakulcs order by case when alapertelmezett = 'T' "
                                             "then 0 else 1 end, id limit 1"));
        return q.next() ? AfakulcsSorbol(q) : TAfakulcsAdat{};
    }

    // A text that is no number goes straight to the names. The value 0 is below 1 as well, but
    // multiplying leaves it 0.
    if (std::optional<Decimal> kulcs = Decimal::Parse(s)) {
        if (*kulcs < Decimal(1))
            *kulcs *= Decimal(100); // 0.27 means 27 %
        try {
            // Two rows are asked for only to see whether the value is unique: with one hit that
            // row is the answer, with two the value cannot decide and the text is tried as a name.
            LekerdezesFuttatas(q, QStringLiteral("select * from afakulcs where kulcs = ? order by id limit 2"),
                               {kulcs->ToVariant()});
            if (q.next()) {
                // Copied before the next step, because the query then leaves this row.
                const TAfakulcsAdat talalt = AfakulcsSorbol(q);
                if (!q.next())
                    return talalt;
            }
        } catch (const AdatbazisHiba&) {
            // falls back to the names below
        }
    }
    LekerdezesFuttatas(q,
                       QStringLiteral("select * from afakulcs where lower(rovidnev) = lower(?) "
                                      "or lower(hosszunev) = lower(?) order by id limit 1"),
                       {s, s});
    return q.next() ? AfakulcsSorbol(q) : TAfakulcsAdat{};
}

int VanLogo(QSqlDatabase db)
{
    // The setting must be exactly "1"; otherwise the logo table is not even asked. With several
    // logos the highest id, the newest row, counts.
    if (GetBeallitasKapcsolattal(db, QStringLiteral("LOGO megadva"), QStringLiteral("0")) != u"1")
        return 0;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select id from logo order by id desc limit 1"));
    return q.next() ? q.value(0).toInt() : 0;
}

QString GetPartnerEUAdoszam(QSqlDatabase db, int ugyfelId)
{
    if (ugyfelId == 0)
        return {};
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select euadoszam from ugyfel where id = ?"), {ugyfelId});
    // A NULL number and an unknown partner both give an empty text.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// Returns true only when the callback has accepted the picture. A product without a picture gives
// a silent false, while a database error or a refused picture also shows a warning.
bool TermekFenykepBetoltese(QSqlDatabase db, int termekId,
                            const std::function<bool(const QByteArray& jpeg)>& kepBetoltes)
{
    if (termekId <= 0)
        return false;
    // Declared outside the try block so that the picture outlives the query, and errors of the
    // callback are not taken for database errors.
    QByteArray kep;
    try {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select kep1 from fenykepek where termekid = ?"), {termekId});
        if (!q.next())
            return false;
        kep = q.value(0).toByteArray();
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("Hiba a kép betöltése közben!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    if (kep.isEmpty())
        return false;
    // An empty callback is tested first, since calling an empty std::function throws; it counts as
    // a picture that could not be loaded.
    if (!kepBetoltes || !kepBetoltes(kep)) {
        FigyelmeztetoUzenet(QStringLiteral("Hiba a kép betöltése közben!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    return true;
}
