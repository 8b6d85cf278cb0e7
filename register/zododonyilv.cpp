/*
 * Produces the data behind the invoice register: a filtered select is put together as text, its
 * result is stored in a session's temporary table, and the totals are then summed from that table.
 * ZododonyilvTempTablaKeszites therefore has to run before ZododonyilvOsszesites on the same
 * connection. The totals feed the footer, the average rate and the last row of the spreadsheet. An
 * empty Devizanem in them is the shared sign that the list has no single currency, and amounts in
 * the invoices' own currency are then not totalled.
 */
#include "register/zododonyilv.h"

#include <QSqlQuery>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"

namespace {

// Tells whether at least one group is ticked. The select uses it to bring in the partner or
// product table only when a condition on it will follow.
bool VanPipalt(const TSzuresCsopArray& t)
{
    for (const auto& e : t)
        if (e.Kijelolt)
            return true;
    return false;
}

bool Egyezik(const QString& a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The two lists run in parallel with each other and with the pointer arrays in ZododonyilvLablec:
// the same index means the same amount, in the invoice's currency and in the base currency. A new
// amount has to be added at the same position in all of them.
const QStringList kOsszegMezok{QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO"),
                               QStringLiteral("KINTLEVOSEG")};
const QStringList kBaseMezok{QStringLiteral("NETTOBASE"), QStringLiteral("AFABASE"), QStringLiteral("BRUTTOBASE"),
                             QStringLiteral("KINTLEVOSEGBASE")};

} // namespace

TZododonyilvLekerdezes ZododonyilvListaLekerdezes(QSqlDatabase db, const TZododoSzuroAdatok& adatok,
                                                  const TZododoSzuroListak& listak, int foTizedes, QStringList& leiras,
                                                  const QDate& ma)
{
    // The number goes straight into the SQL text, so it is held between 0 and 8: 12 becomes 8 and
    // -1 becomes 0.
    const QString d = QString::number(qBound(0, foTizedes, 8));
    // Either form of the last piece opens the WHERE clause, so each later condition can be added
    // with AND. The partner table is joined only for a ticked partner group, and this inner join
    // leaves out invoices whose partner is not found.
    QStringList sql{
        QStringLiteral("select sz.id,sz.zododoszam,sz.tipusinfo,sz.ugyfelid,sz.ugyfelnev,sz.kelt::date as kelt,"
                       "sz.teljesites::date as teljesites,sz.esedekesseg::date as esedekesseg,"
                       "sz.kiegyenlites::date as kiegyenlites,sz.devizanem,sz.arfolyam,sz.szallitokeszult,"
                       "sz.ezododofile,sz.kikuldve,"),
        QStringLiteral("sz.peldanyszam,sz.hivatkozasiszam,sz.hivatkozasjelzo,sz.buildno,sz.tizedesbeallitasok,"
                       "sz.netto,sz.afa,sz.brutto,(sz.fizetendo-sz.kiegyenlitve) as kintlevoseg,sz.navstatus,"
                       "sz.felhasznalonev,"),
        QStringLiteral("round(sz.netto*sz.arfolyam,%1) as nettobase, ").arg(d),
        QStringLiteral("round(sz.afa*sz.arfolyam,%1) as afabase, ").arg(d),
        QStringLiteral("round(sz.brutto*sz.arfolyam,%1) as bruttobase, ").arg(d),
        QStringLiteral("round((sz.fizetendo-sz.kiegyenlitve)*sz.arfolyam,%1) as kintlevosegbase, ").arg(d),
        QStringLiteral("fm.megnevezes fizetesimod, csp.megnevezes csoport1nev "),
        // joins on the keys, not a subselect per row
        QStringLiteral("from zododo sz left join fizmod fm on fm.id=sz.fizmodkod "
                       "left join csoportok csp on csp.id=sz.csoport1 "),
        VanPipalt(listak.Partnercsop1Szures) ? QStringLiteral(",ugyfel u where u.id=sz.ugyfelid ")
                                             : QStringLiteral("where sz.id>0 "),
    };
    TZododonyilvLekerdezes l;
    l.Szurt = ZododoSzuresFeltetelek(db, sql, leiras, adatok, listak, ma);
    // The line conditions are collected apart from the main ones because they belong inside the
    // subselect. Matching by id list keeps an invoice with several fitting lines as one row, where
    // a join would repeat it and inflate the totals.
    QStringList tetel;
    if (ZododoTetelSzuresFeltetelek(tetel, leiras, adatok, listak.AfakulcsSzures, listak.Termekcsop1Szures)) {
        sql << QStringLiteral("AND (sz.id in (select szt.fejid from zododotetel szt ");
        sql << (VanPipalt(listak.Termekcsop1Szures) ? QStringLiteral(",termek t where t.id=szt.termekid ")
                                                    : QStringLiteral("where szt.fejid>0 "));
        sql << tetel << QStringLiteral(")) ");
        l.Szurt = true;
    }
    l.Sql = sql.join(u'\n');
    return l;
}

// The helper tables are built only for the kinds to be left out, that is when the flag for showing
// cancelled or modified invoices is off.
void ZododonyilvSegedtablak(QSqlDatabase db, const TZododoSzuroAdatok& adatok)
{
    if (!adatok.Stornozott)
        ZododoSzuresTempTablaStorno(db);
    if (!adatok.Helyesbitett)
        ZododoSzuresTempTablaHelyesbites(db);
}

bool ZododonyilvTempTablaKeszites(QSqlDatabase db, const TZododoSzuroAdatok& adatok, const TZododoSzuroListak& listak,
                                  int foTizedes, QStringList& leiras, const QDate& ma)
{
    // The name is joined into the SQL text and cannot be bound as a value, hence the check before
    // use.
    const QString nev = TempTablaNev(ZododonyilvTempTabla);
    SqlNevEllenorzes(nev);
    const TZododonyilvLekerdezes l = ZododonyilvListaLekerdezes(db, adatok, listak, foTizedes, leiras, ma);
    // The table of the previous listing would make the create below fail. The helper tables also
    // have to be there before the create, since that is when the select runs.
    TempTablaTorles(db, ZododonyilvTempTabla);
    ZododonyilvSegedtablak(db, adatok);
    QSqlQuery q = PontosLekerdezes(db);
    // No ANALYZE: the reads of the list scan it whole, and sampling every text field in the
    // Hungarian collation took longer than the build itself.
    LekerdezesFuttatas(q, QStringLiteral("create temp table ") + nev + QStringLiteral(" as\n") + l.Sql);
    return l.Szurt;
}

// Reads one row per currency. The base amounts are added up over all of them, while the amounts in
// the own currency are kept only when there is exactly one currency, as euros and forints cannot
// be summed.
TZododonyilvOsszesen ZododonyilvOsszesites(QSqlDatabase db)
{
    TZododonyilvOsszesen o;
    const QString nev = TempTablaNev(ZododonyilvTempTabla);
    SqlNevEllenorzes(nev);
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select devizanem,sum(netto) sumnetto,sum(afa) sumafa,sum(brutto) sumbrutto,"
                                         "sum(kintlevoseg) sumkintlevoseg, sum(nettobase) sumnettobase,"
                                         "sum(afabase) sumafabase,sum(bruttobase) sumbruttobase,"
                                         "sum(kintlevosegbase) sumkintlevosegbase from ")
                              + nev + QStringLiteral(" group by devizanem"));
    int csoportok = 0;
    while (q.next()) {
        ++csoportok;
        o.NettoBase += Decimal::FromVariant(q.value(5));
        o.AfaBase += Decimal::FromVariant(q.value(6));
        o.BruttoBase += Decimal::FromVariant(q.value(7));
        o.KintlevosegBase += Decimal::FromVariant(q.value(8));
        // Taken from the first group for now; the check after the loop drops these values again if
        // a second currency turned up.
        if (csoportok == 1) {
            o.Devizanem = q.value(0).toString();
            o.Netto = Decimal::FromVariant(q.value(1));
            o.Afa = Decimal::FromVariant(q.value(2));
            o.Brutto = Decimal::FromVariant(q.value(3));
            o.Kintlevoseg = Decimal::FromVariant(q.value(4));
        }
    }
    // Covers both several currencies and an empty list, where the count stays 0.
    if (csoportok != 1) {
        o.Devizanem.clear();
        o.Netto = o.Afa = o.Brutto = o.Kintlevoseg = Decimal();
    }
    return o;
}

// The average weighted by net amount: 1000 at a rate of 400 and 3000 at 380 give 1540000 / 4000 =
// 385, not 390. It is empty without a single currency, and also when the net total is zero, as
// with an invoice and its full cancellation, where the division would be impossible.
QString ZododonyilvAtlagArfolyam(const TZododonyilvOsszesen& o)
{
    if (o.Devizanem.isEmpty() || o.Netto.IsZero())
        return {};
    return SzamFormazas(4, Kerekites(4, o.NettoBase / o.Netto));
}

// The footer text of one column. Own-currency columns stay blank for mixed currencies, base
// columns are shown regardless, and a field that is neither an amount nor the rate gives an empty
// text.
QString ZododonyilvLablec(const TZododonyilvOsszesen& o, const QString& mezo, int osszTizedes, int foTizedes,
                          const QString& foDeviza)
{
    const Decimal* sajat[] = {&o.Netto, &o.Afa, &o.Brutto, &o.Kintlevoseg};
    const Decimal* base[] = {&o.NettoBase, &o.AfaBase, &o.BruttoBase, &o.KintlevosegBase};
    for (qsizetype i = 0; i < kOsszegMezok.size(); ++i) {
        if (Egyezik(mezo, kOsszegMezok.at(i)))
            return o.Devizanem.isEmpty() ? QString() : SzamFormazas(osszTizedes, *sajat[i]) + u' ' + o.Devizanem;
        if (Egyezik(mezo, kBaseMezok.at(i)))
            return SzamFormazas(foTizedes, *base[i]) + u' ' + foDeviza;
    }
    if (Egyezik(mezo, u"ARFOLYAM"))
        return ZododonyilvAtlagArfolyam(o);
    return {};
}

// Takes the fields through the reader function, so it does not depend on where the row comes from.
// A null number becomes 0 and a null date an invalid date; the sent flag counts only when it is
// exactly "T" after trimming.
TZododoAllapot ZododonyilvSorAllapot(const TZododoMezoOlvaso& mezo)
{
    TZododoAllapot a;
    a.EZododo = !mezo(QStringLiteral("EZODODOFILE")).toString().trimmed().isEmpty();
    a.Kikuldve = mezo(QStringLiteral("KIKULDVE")).toString().trimmed() == u"T";
    a.NyomtatottPeldany = mezo(QStringLiteral("PELDANYSZAM")).toInt();
    a.Kintlevoseg = Decimal::FromVariant(mezo(QStringLiteral("KINTLEVOSEG")));
    a.Kiegyenlites = mezo(QStringLiteral("KIEGYENLITES")).toDate();
    a.Esedekesseg = mezo(QStringLiteral("ESEDEKESSEG")).toDate();
    a.HivatkozasiSzam = mezo(QStringLiteral("HIVATKOZASISZAM")).toString();
    a.HivatkozasJelzo = mezo(QStringLiteral("HIVATKOZASJELZO")).toString().trimmed();
    a.NavStatusz = mezo(QStringLiteral("NAVSTATUS")).toInt();
    return a;
}

QString ZododonyilvTipusSzoveg(const TZododoMezoOlvaso& mezo)
{
    // The kind is looked at first, so a hand-written invoice is named as such even if its file
    // field is filled.
    if (mezo(QStringLiteral("TIPUSINFO")).toString().trimmed() == u"K")
        return QStringLiteral("Kézi számla");
    return mezo(QStringLiteral("EZODODOFILE")).toString().trimmed().isEmpty() ? QStringLiteral("Papír")
                                                                              : QStringLiteral("E-számla");
}

// For example 2 gives "#,###0.00"; 0 or a negative number gives "#,###0" without a decimal point.
QString ZododonyilvSzamFormatum(int tizedes)
{
    return tizedes > 0 ? QStringLiteral("#,###0.") + QString(tizedes, u'0') : QStringLiteral("#,###0");
}

bool ZododonyilvOsszegMezo(const QString& mezo)
{
    return kOsszegMezok.contains(mezo, Qt::CaseInsensitive) || ZododonyilvBaseMezo(mezo);
}

bool ZododonyilvBaseMezo(const QString& mezo)
{
    return kBaseMezok.contains(mezo, Qt::CaseInsensitive);
}

// Row 0 holds the titles, rows 1 to Sorok the data, and the row after them the totals; hence the
// shift by one between a data index and its sheet row.
TXlsMunkafuzet ZododonyilvXls(const TZododoXlsAdatok& a)
{
    TXlsMunkafuzet fuzet(QStringLiteral("Munka1"));
    const QString datumFormatum = QStringLiteral("yyyy.mm.dd.");
    // Kept per column, since the data rows and the total row start from the same style. A
    // non-empty format also marks the column as numeric further down.
    QList<TXlsStilus> stilusok;
    for (qsizetype k = 0; k < a.Oszlopok.size(); ++k) {
        const TZododoXlsOszlop& o = a.Oszlopok.at(k);
        TXlsStilus s{.Igazitas = o.Igazitas};
        if (ZododonyilvOsszegMezo(o.Mezo))
            s.Formatum = ZododonyilvSzamFormatum(ZododonyilvBaseMezo(o.Mezo) ? a.FoTizedes : a.OsszTizedes);
        else if (Egyezik(o.Mezo, u"ARFOLYAM"))
            s.Formatum = ZododonyilvSzamFormatum(4);
        stilusok << s;
        const int c = static_cast<int>(k);
        fuzet.OszlopStilus(c, s);
        // Bold is set on a copy, so that it does not spread to the data cells of the column.
        TXlsStilus cim = s;
        cim.Felkover = true;
        fuzet.Szoveg(0, c, o.Cim, cim);
    }
    for (int sor = 0; sor < a.Sorok; ++sor) {
        for (qsizetype k = 0; k < a.Oszlopok.size(); ++k) {
            const TZododoXlsOszlop& o = a.Oszlopok.at(k);
            const int c = static_cast<int>(k);
            // A copy for each cell, because a date value replaces the format and the next row must
            // start from the column's own.
            TXlsStilus s = stilusok.at(k);
            const QVariant v = a.Ertek(sor, o.Mezo);
            if (v.isNull() || !v.isValid()) {
                fuzet.Ures(sor + 1, c, s);
            } else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime) {
                s.Formatum = datumFormatum;
                fuzet.Datum(sor + 1, c, v.toDate(), s);
            } else if (!s.Formatum.isEmpty() || v.metaType().id() == QMetaType::Int
                       || v.metaType().id() == QMetaType::LongLong) {
                // Amount and rate columns come here because of their format, even when the value
                // arrives as text, so the sheet gets numbers it can sum.
                const Decimal x = Decimal::FromString(v.toString(), Decimal());
                fuzet.Szam(sor + 1, c, x.ToString().toDouble(), s);
            } else {
                fuzet.Szoveg(sor + 1, c, v.toString(), s);
            }
        }
    }
    // the total row
    const int osszegSor = a.Sorok + 1;
    const QString atlag = ZododonyilvAtlagArfolyam(a.Osszesen);
    for (qsizetype k = 0; k < a.Oszlopok.size(); ++k) {
        const QString& mezo = a.Oszlopok.at(k).Mezo;
        const int c = static_cast<int>(k);
        TXlsStilus s = stilusok.at(k);
        s.Felkover = true;
        // The sheet sums the data rows itself here. An own-currency column gets a sum only with a
        // single currency; a base column gets one in either case. The rate cell divides again to
        // obtain a number, which is possible because a non-empty average already means a net total
        // other than zero.
        if (ZododonyilvBaseMezo(mezo) || (ZododonyilvOsszegMezo(mezo) && !a.Osszesen.Devizanem.isEmpty()))
            fuzet.Osszeg(osszegSor, c, 1, a.Sorok, s);
        else if (Egyezik(mezo, u"ARFOLYAM") && !atlag.isEmpty())
            fuzet.Szam(osszegSor, c, Kerekites(4, a.Osszesen.NettoBase / a.Osszesen.Netto).ToString().toDouble(), s);
        else
            fuzet.Ures(osszegSor, c, s);
    }
    // Fitting the widths comes last, when the titles, data and totals are all in place.
    fuzet.SzelessegIllesztes();
    return fuzet;
}

// True from the second row of the currency table on; it looks at the currencies on record, not at
// those in the current list.
bool ZododonyilvTobbDevizanem(QSqlDatabase db)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select count(*) from devizanem"));
    return q.next() && q.value(0).toInt() > 1;
}
