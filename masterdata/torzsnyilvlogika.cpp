#include "masterdata/torzsnyilvlogika.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/ablakmemoriaszoveg.h"
#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"

namespace {

// "not exists (select 1 from <T> h where h.<mezo> = <oszlop>) and ..." over the referring tables.
QString NincsHivatkozas(const QStringList& tablak, const QString& mezo, const QString& oszlop)
{
    QStringList reszek;
    for (const QString& t : tablak) {
        SqlNevEllenorzes(t);
        reszek << QStringLiteral("not exists (select 1 from %1 h where h.%2 = %3)").arg(t, mezo, oszlop);
    }
    return reszek.join(QStringLiteral(" and "));
}

bool Hivatkozott(QSqlDatabase db, const QStringList& tablak, const QString& mezo, int id)
{
    return RekordLetezikUnio(db, tablak.join(u','), mezo, false, QString::number(id));
}

// "where <id>0" and the conditions, one a line.
QString ListaFeltetel(const QString& alapFeltetel, const QStringList& feltetelek)
{
    QString sql = alapFeltetel;
    for (const QString& f : feltetelek)
        sql += u'\n' + f;
    return sql;
}

void TempTablaLetrehozasa(QSqlDatabase db, const QString& tempTabla, const QString& select, const QString& feltetel)
{
    const QString nev = TempTablaNev(tempTabla);
    SqlNevEllenorzes(nev);
    TempTablaTorles(db, tempTabla);
    QSqlQuery q = PontosLekerdezes(db);
    // No statistics are gathered: the list does not join the table, and the mass actions'
    // "id in (select id from ...)" is planned well from its size alone.
    LekerdezesFuttatas(q, QStringLiteral("create temp table ") + nev + QStringLiteral(" as\n") + select + u'\n'
                              + feltetel);
}

const QString kPartnerAlap = QStringLiteral("where u.id>0");
const QString kTermekAlap = QStringLiteral("where t.id>0");

// TOROLT := NULL by one id; BUILDNO is not raised, the row's content does not change.
void RejtesVisszavonasa(QSqlDatabase db, const QString& tabla, int id)
{
    QSqlQuery q = PontosLekerdezes(db);
    AdatbazisTranzakcio tr(db);
    LekerdezesFuttatas(q, QStringLiteral("update %1 set torolt = null where id = ?").arg(tabla), {id});
    tr.commit();
}

// TOROLT of every row of the temporary table: 'T' (hidden) or NULL (restored); one transaction.
void TomegesRejtettAllapot(QSqlDatabase db, const QString& tabla, const QString& tempTabla, bool rejtett)
{
    const QString temp = TempTablaNev(tempTabla);
    SqlNevEllenorzes(temp);
    QSqlQuery q = PontosLekerdezes(db);
    AdatbazisTranzakcio tr(db);
    LekerdezesFuttatas(q, QStringLiteral("update %1 set torolt = %2 where id in (select id from %3)")
                              .arg(tabla, rejtett ? QStringLiteral("'T'") : QStringLiteral("null"), temp));
    tr.commit();
}

bool Egyezik(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype Hely(const QStringList& lista, const QString& mezo)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (Egyezik(lista.at(i), mezo))
            return i;
    return -1;
}

// Moves the field right after the anchor; nothing when either is missing.
void Mogeteves(QStringList& lista, const QString& mezo, const QString& horgony)
{
    const qsizetype honnan = Hely(lista, mezo);
    if (honnan < 0 || Hely(lista, horgony) < 0)
        return;
    const QString m = lista.takeAt(honnan);
    lista.insert(Hely(lista, horgony) + 1, m);
}

} // namespace

QStringList PartnerHivatkozoTablak()
{
    return {QStringLiteral("ARAJANLAT"),    QStringLiteral("BEJOVOZODODO"), QStringLiteral("DIJBEKERO"),
            QStringLiteral("PENZMOZGASOK"), QStringLiteral("ZODODO"),       QStringLiteral("SZALLITOLEVEL"),
            QStringLiteral("TELJIGAZOLAS")};
}

QStringList TermekHivatkozoTablak()
{
    return {QStringLiteral("ARAJANLATTETEL"),     QStringLiteral("BEJOVOZODODOTETEL"),
            QStringLiteral("DIJBEKEROTETEL"),     QStringLiteral("ZODODOTETEL"),
            QStringLiteral("SZALLITOLEVELTETEL"), QStringLiteral("TELJIGAZOLASTETEL")};
}

// Only the ids: the list reads the rows with the same conditions (PartnerListaForras), and
// every mass action works on "id in (select id from <temp>)".
void PartnerTempTablaKeszites(QSqlDatabase db, bool, const QStringList& feltetelek)
{
    TempTablaLetrehozasa(db, PartnerTempTabla, QStringLiteral("select u.id from ugyfel u"),
                         ListaFeltetel(kPartnerAlap, feltetelek));
}

void TermekTempTablaKeszites(QSqlDatabase db, bool, const QStringList& feltetelek)
{
    TempTablaLetrehozasa(db, TermekTempTabla, QStringLiteral("select t.id from termek t"),
                         ListaFeltetel(kTermekAlap, feltetelek));
}

namespace {

// The list over the select is a join to the temporary table; the opening of an unfiltered
// register repeats the table's own conditions instead (the status alone: cheaper than a join
// to a table as big as the register). A filtered list joins at once: its conditions may be
// dear and the list is mostly short.
TNyilvForras Forras(const QString& mezok, const QString& tabla, const QString& csatolasok, const QString& tempTabla,
                    const QString& alapFeltetel, const QStringList& feltetelek, bool szurt)
{
    const QString temp = TempTablaNev(tempTabla);
    SqlNevEllenorzes(temp);
    const QString select = mezok + tabla + u'\n' + csatolasok;
    const QString alias = tabla.section(u' ', -1);
    const QString csatolt = mezok + tabla + QStringLiteral("\njoin %1 lt on lt.id=%2.id\n").arg(temp, alias)
                            + csatolasok;
    if (szurt)
        return {select, csatolt, QString()};
    return {select, select + u'\n' + ListaFeltetel(alapFeltetel, feltetelek), csatolt};
}

// The two note fields, or NULLs of their type in their place (the grid then has no text to carry).
QString Megjegyzesek(const QString& alias, bool megjegyzesekIs)
{
    return megjegyzesekIs ? QStringLiteral("%1.megjegyzes,%1.megjegyzesszla,\n").arg(alias)
                          : QStringLiteral("cast(NULL as text) as megjegyzes,cast(NULL as text) as megjegyzesszla,\n");
}

} // namespace

TNyilvForras PartnerListaForras(bool megjegyzesekIs, const QStringList& feltetelek, bool szurt)
{
    const QString mezok
        = QStringLiteral("select u.id,u.szlanev,u.szlaorszag,u.szlairsz,u.szlavaros,u.szlacim,u.posnev,u.posorszag,"
                         "u.posirsz,u.posvaros,u.poscim,\n"
                         "u.kapcsolattarto,u.telefon,u.fax,u.bankzododoszam,u.email,u.web,u.adoszam,u.euadoszam,"
                         "u.kedvezmeny,u.torolt,u.fizmodkod,u.arkategid,u.zododozasimod,\n")
          + Megjegyzesek(QStringLiteral("u"), megjegyzesekIs)
          + QStringLiteral("ucs.megnevezes ucsop1,\n"
                           "ufm.megnevezes fizetesimod\n");
    // Joins, not a subselect per row: on a big table the subselects cost most of the time.
    return Forras(mezok, QStringLiteral("from ugyfel u"),
                  QStringLiteral("left join csoportok ucs on ucs.id=u.csoport1\n"
                                 "left join fizmod ufm on ufm.id=u.fizmodkod"),
                  PartnerTempTabla, kPartnerAlap, feltetelek, szurt);
}

TNyilvForras TermekListaForras(bool megjegyzesekIs, const QStringList& feltetelek, bool szurt)
{
    const QString mezok = QStringLiteral(
                              "select t.id,t.megnevezes,t.termekkod,t.mee,t.vtsz,t.nettoar,t.bruttoar,t.nettoar2,"
                              "t.bruttoar2,t.nettoar3,t.bruttoar3,t.torolt,\n"
                              "t.afakod,t.buildno,\n")
                          + Megjegyzesek(QStringLiteral("t"), megjegyzesekIs)
                          + QStringLiteral("tcs.megnevezes tcsop1,\n"
                                           "tak.rovidnev afakulcs\n");
    return Forras(mezok, QStringLiteral("from termek t"),
                  QStringLiteral("left join csoportok tcs on tcs.id=t.csoport1\n"
                                 "left join afakulcs tak on tak.id=t.afakod"),
                  TermekTempTabla, kTermekAlap, feltetelek, szurt);
}

QString NyilvRendezettSelect(const QString& tempTabla, const QString& mezo, const QString& irany)
{
    const QString tabla = TempTablaNev(tempTabla);
    SqlNevEllenorzes(tabla);
    SqlNevEllenorzes(mezo);
    const QString i = irany.trimmed().toUpper();
    if (i != u"ASC" && i != u"DESC")
        throw AdatbazisHiba(QStringLiteral("Érvénytelen rendezési irány: \"%1\"").arg(irany));
    // The id after the field keeps rows of equal value in one order between rebuilds.
    return QStringLiteral("select * from %1 where id>0 order by %2 %3, id").arg(tabla, mezo, i);
}

TArkategoriaHasznalat ArkategoriakHasznalata(QSqlDatabase db)
{
    // A maximum or minimum other than 0 is a price other than 0: one pass over the table.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select coalesce(bool_or(nettoar2 <> 0),false),"
                                         "coalesce(bool_or(nettoar3 <> 0),false) from termek"));
    TArkategoriaHasznalat h;
    if (!q.next())
        return h;
    h.Ar2 = q.value(0).toBool();
    h.Ar3 = q.value(1).toBool();
    return h;
}

namespace {

// Deletes the row, or hides it when a row of the referring tables names it; one transaction.
// The statements after run with a delete, in the same transaction ("?" is the id).
TorlesEredmeny TorlesVagyRejtes(QSqlDatabase db, const QString& tabla, const QStringList& hivatkozok,
                                const QString& mezo, int id, const QStringList& torlesUtan = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    AdatbazisTranzakcio tr(db);
    TorlesEredmeny e = TorlesEredmeny::Torolve;
    if (Hivatkozott(db, hivatkozok, mezo, id)) {
        LekerdezesFuttatas(q, QStringLiteral("update %1 set torolt = 'T' where id = ?").arg(tabla), {id});
        e = TorlesEredmeny::Rejtve;
    } else {
        LekerdezesFuttatas(q, QStringLiteral("delete from %1 where id = ?").arg(tabla), {id});
        for (const QString& sql : torlesUtan)
            LekerdezesFuttatas(q, sql, {id});
    }
    tr.commit();
    return e;
}

// Every row of the temporary table that nothing refers to is deleted in one transaction (with
// the statements after); after that commit the rest are hidden in another.
void TomegesTorlesVagyRejtes(QSqlDatabase db, const QString& tabla, const QString& tempTabla,
                             const QStringList& hivatkozok, const QString& mezo, const QStringList& torlesUtan = {})
{
    const QString temp = TempTablaNev(tempTabla);
    {
        QSqlQuery q = PontosLekerdezes(db);
        AdatbazisTranzakcio tr(db);
        LekerdezesFuttatas(q, QStringLiteral("delete from %1 x where x.id in (select id from %2) and %3")
                                  .arg(tabla, temp, NincsHivatkozas(hivatkozok, mezo, QStringLiteral("x.id"))));
        for (const QString& sql : torlesUtan)
            LekerdezesFuttatas(q, sql);
        tr.commit();
    }
    TomegesRejtettAllapot(db, tabla, tempTabla, true);
}

} // namespace

TorlesEredmeny PartnerTorlese(QSqlDatabase db, int id)
{
    return TorlesVagyRejtes(db, QStringLiteral("ugyfel"), PartnerHivatkozoTablak(), QStringLiteral("UGYFELID"), id);
}

TorlesEredmeny TermekTorlese(QSqlDatabase db, int id)
{
    return TorlesVagyRejtes(db, QStringLiteral("termek"), TermekHivatkozoTablak(), QStringLiteral("TERMEKID"), id,
                            {QStringLiteral("delete from fenykepek where termekid = ?")});
}

void PartnerTomegesTorles(QSqlDatabase db)
{
    TomegesTorlesVagyRejtes(db, QStringLiteral("ugyfel"), PartnerTempTabla, PartnerHivatkozoTablak(),
                            QStringLiteral("ugyfelid"));
}

void TermekTomegesTorles(QSqlDatabase db)
{
    TomegesTorlesVagyRejtes(db, QStringLiteral("termek"), TermekTempTabla, TermekHivatkozoTablak(),
                            QStringLiteral("termekid"),
                            {QStringLiteral("delete from fenykepek where termekid not in (select id from termek)")});
}

void PartnerRejtettAllapotVisszavonasa(QSqlDatabase db, int id)
{
    RejtesVisszavonasa(db, QStringLiteral("ugyfel"), id);
}

void TermekRejtettAllapotVisszavonasa(QSqlDatabase db, int id)
{
    RejtesVisszavonasa(db, QStringLiteral("termek"), id);
}

void PartnerTomegesVisszaallitas(QSqlDatabase db)
{
    TomegesRejtettAllapot(db, QStringLiteral("ugyfel"), PartnerTempTabla, false);
}

void TermekTomegesVisszaallitas(QSqlDatabase db)
{
    TomegesRejtettAllapot(db, QStringLiteral("termek"), TermekTempTabla, false);
}

bool TermekOszlopLathato(const QString& mezo, const TTermekOszlopBeallitas& b)
{
    const QString m = mezo.trimmed().toUpper();
    if (m == u"TERMEKKOD")
        return b.Termekkod;
    if (m == u"VTSZ")
        return b.Vtsz;
    if (m == u"NETTOAR2" || m == u"BRUTTOAR2")
        return b.Arak.Ar2;
    if (m == u"NETTOAR3" || m == u"BRUTTOAR3")
        return b.Arak.Ar3;
    static const QStringList mindig{QStringLiteral("ID"),       QStringLiteral("MEGNEVEZES"), QStringLiteral("NETTOAR"),
                                    QStringLiteral("BRUTTOAR"), QStringLiteral("AFAKULCS"),   QStringLiteral("MEE"),
                                    QStringLiteral("TCSOP1")};
    return mindig.contains(m);
}

QStringList TermekOszlopSorrend(const QStringList& mezok, const QString& mentettElrendezes,
                                const TTermekOszlopBeallitas& b)
{
    QStringList lista = mezok;
    // The saved layout first, as the grid applies it: entry k goes to place k, and an entry
    // whose field is gone still keeps its place.
    const QList<GridOszlopErtek> mentett = GridParameterErtelmezese(mentettElrendezes);
    QStringList mentettMezok;
    for (qsizetype k = 0; k < mentett.size(); ++k) {
        const QString& mezo = mentett.at(k).mezo;
        mentettMezok << mezo;
        if (mezo.isEmpty())
            continue;
        const qsizetype honnan = Hely(lista, mezo);
        if (honnan < 0)
            continue;
        const QString m = lista.takeAt(honnan);
        lista.insert(qMin<qsizetype>(k, lista.size()), m);
    }
    const auto ujMezo = [&](const QString& mezo) {
        return TermekOszlopLathato(mezo, b) && Hely(mentettMezok, mezo) < 0;
    };

    // Code before VTSZ, both right after the name.
    if (ujMezo(QStringLiteral("VTSZ")))
        Mogeteves(lista, QStringLiteral("VTSZ"), QStringLiteral("MEGNEVEZES"));
    if (ujMezo(QStringLiteral("TERMEKKOD")))
        Mogeteves(lista, QStringLiteral("TERMEKKOD"), QStringLiteral("MEGNEVEZES"));
    if (ujMezo(QStringLiteral("NETTOAR2"))) {
        Mogeteves(lista, QStringLiteral("NETTOAR2"), QStringLiteral("BRUTTOAR"));
        Mogeteves(lista, QStringLiteral("BRUTTOAR2"), QStringLiteral("NETTOAR2"));
    }
    if (ujMezo(QStringLiteral("NETTOAR3"))) {
        Mogeteves(lista, QStringLiteral("NETTOAR3"),
                  b.Arak.Ar2 ? QStringLiteral("BRUTTOAR2") : QStringLiteral("BRUTTOAR"));
        Mogeteves(lista, QStringLiteral("BRUTTOAR3"), QStringLiteral("NETTOAR3"));
    }
    return lista;
}

bool GyorsnezetFelul(int lathatoSorok, int aktualisKepernyoSor)
{
    // Integer form of "row / rows > 0.6", free of rounding.
    return lathatoSorok > 20 && aktualisKepernyoSor * 5 > lathatoSorok * 3;
}

TTorzsNyilvLista PartnerNyilvEpites(QSqlDatabase db, const TPartnerSzuroAdatok& szuro, bool vegyesZododozas,
                                    bool megjegyzesekIs, QStringList& leiras)
{
    QStringList feltetelek;
    TTorzsNyilvLista l;
    l.Szurt = PartnerSzuresFeltetelek(szuro, vegyesZododozas, feltetelek, leiras);
    PartnerTempTablaKeszites(db, megjegyzesekIs, feltetelek);
    l.Forras = PartnerListaForras(megjegyzesekIs, feltetelek, l.Szurt);
    return l;
}

TTermekNyilvLista TermekNyilvEpites(QSqlDatabase db, const TTermekSzuroAdatok& szuro, const TSzuresCsopArray& csoportok,
                                    const TSzuresCsopArray& afakulcsok, const TTermekElore& elore,
                                    const TTermekSzuresKornyezet& kornyezet, bool megjegyzesekIs, QStringList& leiras)
{
    TTermekNyilvLista l;
    l.Arak = ArkategoriakHasznalata(db);
    QStringList feltetelek;
    l.Szurt = TermekSzuresFeltetelek(szuro, csoportok, afakulcsok, elore, kornyezet, feltetelek, leiras);
    TermekTempTablaKeszites(db, megjegyzesekIs, feltetelek);
    l.Forras = TermekListaForras(megjegyzesekIs, feltetelek, l.Szurt);
    return l;
}
