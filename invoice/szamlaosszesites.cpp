/*
 * Keeps an invoice's line table, header buffer and grid in step while the user edits. Lines live
 * in a temporary SQL table reached through the database connection, and the session state carries
 * the header, the opening mode, the current line id and the last locked id. CalcOsszesen sums the
 * table, writes the results into the header and returns footer texts; deleting or moving a line
 * ends by calling it. The action functions first ask TetelMuveletek whether the mode allows the
 * step, and those that change or delete a line also ask TetelZarolt. The grid functions only read
 * the table and settings to supply columns, rows and colours.
 */
#include "invoice/szamlaosszesites.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include "core/beallitasok.h"
#include "core/cimbontas.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlafej.h"

namespace {

// Each value has three equal bytes, so it means the same colour whether red or blue comes first.
constexpr TColor Feher = 0xFFFFFF;
constexpr TColor Ezust = 0xC0C0C0;
constexpr TColor Fekete = 0x000000;

const QString SorrendTabla = QStringLiteral("#tempszamlatetelsorrend");

QString TetelTabla(const QString& tempTabla = TempSzamlaTetel)
{
    return TetelTablaSqlNev(tempTabla);
}

// The total decimals of the currency; the home currency's when the name is not in the list.
int VegosszegTizedes(QSqlDatabase db, const QString& deviza)
{
    // The parameter is trimmed but the stored name is not, and case is ignored on both sides. Of
    // several matching rows the one with the lowest id decides.
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select tizedesveg from devizanem where lower(megnevezes) = "
                                                    "lower(?) order by id limit 1"),
                                     {deviza.trimmed()});
    return q.next() ? q.value(0).toInt() : Main().FoDevizaTizedesVeg;
}

bool KeszpenzesFizmod(QSqlDatabase db, int fizmodKod)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select kp from fizmod where id = ?"), {fizmodKod});
    // A payment method id without a row counts as not cash.
    return q.next() && q.value(0).toString().trimmed().toUpper() == u"T";
}

int TetelSzam(QSqlDatabase db, const QString& tempTabla)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select count(*) from ") + TetelTabla(tempTabla));
    return q.next() ? q.value(0).toInt() : 0;
}

QString Osszeg(int tizedes, const Decimal& x, const QString& deviza)
{
    QString s = SzamFormazas(tizedes, x);
    if (!deviza.trimmed().isEmpty())
        s += u' ' + deviza.trimmed();
    return s;
}

} // namespace

Decimal FizetendoSzamitas(const QString& deviza, bool keszpenz, const Decimal& brutto, int forintTizedes)
{
    // The currency is tested first, so a foreign amount passes through unrounded whatever the cash
    // flag and forint decimals say.
    if (!IsForintDeviza(deviza))
        return brutto;
    return keszpenz ? KeszpenzKerekites(brutto) : Kerekites(forintTizedes, brutto);
}

TSzamlaOsszesen CalcOsszesen(QSqlDatabase db, TSzamlaAllapot& a)
{
    TSzamlaOsszesen o;
    // Szamolt stays false on this path, which tells the caller that the amounts are the header's
    // own and that the footer texts are empty.
    if (a.OsszesitesTiltva) {
        o.Netto = a.Fej.Netto;
        o.Afa = a.Fej.Afa;
        o.Brutto = a.Fej.Brutto;
        o.Fizetendo = a.Fej.Fizetendo;
        return o;
    }
    const QString tabla = TetelTabla(a.Tablak.Tetel);

    // Units compared as the user reads them: "db" and "DB " are one unit.
    QSqlQuery m = PontosLekerdezes(db);
    // One row comes back per distinct unit, so the number of rows tells whether the quantities may
    // be added up. Lines "db" 2 and "DB " 3 give one row with 5; a further "kg" line gives a
    // second row.
    LekerdezesFuttatas(m, QStringLiteral("select sum(mennyiseg) as summennyiseg, min(mee) as mee from ") + tabla
                              + QStringLiteral(" group by lower(trim(mee))"));
    int meeSzam = 0;
    while (m.next()) {
        if (++meeSzam == 1) {
            o.Mennyiseg = Decimal::FromVariant(m.value(0));
            o.Mee = m.value(1).toString().trimmed();
        }
    }
    // Covers both an empty table (no groups) and mixed units; in the latter case the first group's
    // values were already stored above and must be cleared.
    if (meeSzam != 1) {
        o.Mennyiseg = Decimal();
        o.Mee.clear();
    }

    QSqlQuery s = PontosLekerdezes(db);
    LekerdezesFuttatas(s, QStringLiteral("select sum(netto) as vegnetto, sum(afa) as vegafa from ") + tabla);
    s.next();
    const int t = VegosszegTizedes(db, a.Fej.Devizanem);
    // The sums are rounded, never the lines one by one; the gross follows from the rounded parts.
    o.Netto = Kerekites(t, Decimal::FromVariant(s.value(0)));
    o.Afa = Kerekites(t, Decimal::FromVariant(s.value(1)));
    // Built from the rounded parts so that the footer adds up. With t = 0, a net of 100.4 and VAT
    // of 27.4 give 100 + 27 = 127, while rounding the raw 127.8 would show 128.
    o.Brutto = Kerekites(t, o.Netto + o.Afa);
    o.Fizetendo = FizetendoSzamitas(a.Fej.Devizanem, KeszpenzesFizmod(db, a.Fej.FizmodKod), o.Brutto,
                                    Main().ForintTizedes);
    o.TetelSzam = TetelSzam(db, a.Tablak.Tetel);
    o.Szamolt = true;

    if (meeSzam == 1) {
        o.MennyisegLablec = SzamFormazas(Main().MennyisegTizedes, o.Mennyiseg);
        o.MeeLablec = o.Mee;
    }
    // Without lines this text stays empty, but the three amounts below are still filled in.
    if (o.TetelSzam > 0)
        o.NevLablec = QStringLiteral("Összesen %1 tétel").arg(o.TetelSzam);
    o.NettoLablec = Osszeg(t, o.Netto, a.Fej.Devizanem);
    o.AfaLablec = Osszeg(t, o.Afa, a.Fej.Devizanem);
    o.BruttoLablec = Osszeg(t, o.Brutto, a.Fej.Devizanem);

    // The header buffer must receive the new values: while totals are held back, the early return
    // above hands out exactly these fields.
    a.Fej.Netto = o.Netto;
    a.Fej.Afa = o.Afa;
    a.Fej.Brutto = o.Brutto;
    a.Fej.Fizetendo = o.Fizetendo;
    return o;
}

// Rebuilds the table by copying it aside, emptying it and inserting the rows again in the wanted
// order. It opens no transaction, so the caller needs one to make the steps atomic. Line ids the
// caller noted before are stale afterwards.
void TablaTetelSorrendAllitasTranzakcioban(QSqlDatabase db, TetelRendezes rendezes, bool nullasTorles)
{
    const QString tabla = TetelTabla();
    const QString seged = TempTablaNev(SorrendTabla);
    // Ties keep their former order, so a rebuild never shuffles equal names.
    const QString rend = rendezes == TetelRendezes::FejIdId ? QStringLiteral("fejid, id")
                                                            : QStringLiteral("termeknev, id");
    // The two lists run in parallel: each target column has its source expression at the same
    // position. Only fejid differs, being replaced by a literal 0.
    QStringList oszlopok;
    QStringList ertekek;
    for (const QString& o : BizonylatTetelOszlopok(true).split(u',')) {
        oszlopok << o.trimmed();
        ertekek << (o.trimmed() == u"fejid" ? QStringLiteral("0") : o.trimmed());
    }
    // A helper table left on this connection by an earlier run would make the create below fail.
    TempTablaTorles(db, SorrendTabla);
    QSqlQuery q = PontosLekerdezes(db);
    // "select *" also keeps the old id and fejid, which the final "order by" needs although fejid
    // is written back as 0. The quantity filter works here: a line not copied never returns. A
    // null quantity fails "<> 0" too.
    LekerdezesFuttatas(q, QStringLiteral("create temp table %1 as select * from %2%3")
                              .arg(seged, tabla, nullasTorles ? QStringLiteral(" where mennyiseg <> 0") : QString()));
    // Must come after the copy, which is then the only place holding the lines.
    LekerdezesFuttatas(q, QStringLiteral("delete from ") + tabla);
    // The identity hands out the new ids in the order the rows come.
    LekerdezesFuttatas(q, QStringLiteral("insert into %1 (%2) select %3 from %4 order by %5")
                              .arg(tabla, oszlopok.join(u','), ertekek.join(u','), seged, rend));
    LekerdezesFuttatas(q, QStringLiteral("drop table ") + seged);
}

void TablaTetelSorrendAllitas(QSqlDatabase db, TetelRendezes rendezes, bool nullasTorles)
{
    AdatbazisTranzakcio tr(db);
    TablaTetelSorrendAllitasTranzakcioban(db, rendezes, nullasTorles);
    // Reached only when every step succeeded; an exception leaves the function before the commit.
    tr.commit();
}

// ---------------------------------------------------------------------------------------------
// Line actions

TTetelMuveletek TetelMuveletek(const TSzamlaAllapot& a)
{
    TTetelMuveletek m;
    // Flags start as true and are only switched off. A cancelling invoice loses all seven, while a
    // modifying one keeps new, modify, copy and delete.
    const bool storno = a.Nyitas.Mod == KiallitasMod::Storno;
    const bool elozmenyes = storno || a.Nyitas.Mod == KiallitasMod::Modosito;
    if (storno)
        m.UjTetel = m.Modositas = m.Masolas = m.Torles = false;
    if (elozmenyes)
        m.Egyeb = m.Sorrend = m.Kedvezmeny = false;
    return m;
}

bool TetelZarolt(const TSzamlaAllapot& a, int tetelId)
{
    return tetelId != 0 && tetelId <= a.UtolsoElozmenyTetelId;
}

std::optional<TTetelHivas> TetelHivasUj(const TSzamlaAllapot& a)
{
    if (!TetelMuveletek(a).UjTetel)
        return std::nullopt;
    return TTetelHivas{};
}

std::optional<TTetelHivas> TetelHivasMasolas(const TSzamlaAllapot& a, int aktualisId)
{
    // The lock is not tested, because copying leaves the source line unchanged.
    if (!TetelMuveletek(a).Masolas || aktualisId == 0)
        return std::nullopt;
    return TTetelHivas{true, aktualisId, 0};
}

std::optional<TTetelHivas> TetelHivasModositas(QSqlDatabase db, const TSzamlaAllapot& a, int aktualisId)
{
    if (!TetelMuveletek(a).Modositas)
        return std::nullopt;
    // Checked before the current id, since an empty table has no current line and would otherwise
    // end in the refusal below.
    if (TetelSzam(db, a.Tablak.Tetel) == 0)
        return TetelHivasUj(a);
    if (aktualisId == 0)
        return std::nullopt;
    if (TetelZarolt(a, aktualisId)) {
        FigyelmeztetoUzenet(ZaroltModositasUzenet);
        return std::nullopt;
    }
    // The loaded line itself is not used; the call only confirms that the row still exists.
    if (!TetelBetoltese(db, a.Tablak.Tetel, aktualisId))
        return std::nullopt;
    return TTetelHivas{false, 0, aktualisId};
}

bool TetelTorlesMuvelet(QSqlDatabase db, TSzamlaAllapot& a, int aktualisId)
{
    if (!TetelMuveletek(a).Torles || aktualisId == 0)
        return false;
    if (TetelZarolt(a, aktualisId)) {
        FigyelmeztetoUzenet(ZaroltTorlesUzenet);
        return false;
    }
    // Loaded before the question because its title shows the product name; a line already gone
    // ends here without asking.
    const std::optional<TBizonylatTetel> t = TetelBetoltese(db, a.Tablak.Tetel, aktualisId);
    if (!t)
        return false;
    if (!IgenNemKerdes(QStringLiteral("Törlés (") + t->TermekNev + u')', TetelTorlesKerdes, AlapValasz::Nem))
        return false;
    if (!TetelTorlese(db, a.Tablak.Tetel, aktualisId))
        return false;
    CalcOsszesen(db, a);
    return true;
}

int BizonylatTetelSorrendAllitas(QSqlDatabase db, TSzamlaAllapot& a, int tetelId, TetelIrany irany)
{
    if (!TetelMuveletek(a).Sorrend)
        return 0;
    const int uj = TetelSorMozgatas(
        db, tetelId, irany == TetelIrany::Fel ? QStringLiteral("FEL") : QStringLiteral("LE"), TempSzamlaTetel);
    // Moving gives the line a new id, so the current line must follow it or the highlight would
    // point to the wrong row.
    if (uj > 0) {
        a.AktualisSorId = uj;
        CalcOsszesen(db, a);
    }
    return uj;
}

// ---------------------------------------------------------------------------------------------
// Grid

QString TetelOszlopHelye(const QString& mezo)
{
    // The answers must agree with the Utan values in TetelRacsOszlopok. Upper-casing makes the
    // lookup independent of the case of the field name.
    const QString m = mezo.toUpper();
    if (m == u"EGYSEGARNETTO" || m == u"EGYSEGARBRUTTO")
        return QStringLiteral("KEDVEZMENY");
    if (m == u"VTSZ" || m == u"TERMEKKOD")
        return QStringLiteral("TERMEKNEV");
    return {};
}

QList<TTetelOszlop> TetelRacsOszlopok(QSqlDatabase db)
{
    const auto beallitas = [&](const QString& kulcs, const QString& alap) {
        return GetBeallitasKapcsolattal(db, kulcs, alap).trimmed();
    };
    // The tests differ: any value other than "0" turns gross prices on, while the two settings
    // below need exactly "1". A value of "2" would show the gross price but hide VTSZ. Exactly one
    // of the two unit price columns is visible.
    const bool brutto = beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("0")) != u"0";
    const bool vtsz = beallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("0")) == u"1";
    const bool termekkod = beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("0")) == u"1";
    const QString kedv = QStringLiteral("KEDVEZMENY");
    const QString nev = QStringLiteral("TERMEKNEV");
    return {
        {nev, 100, QStringLiteral("Szolgáltatás/cikk megnevezés"), true, {}},
        {QStringLiteral("MENNYISEG"), 7, QStringLiteral("Mennyiség"), true, {}},
        {QStringLiteral("MEE"), 5, QStringLiteral("Mee."), true, {}},
        {kedv, 8, QStringLiteral("Kedv."), true, {}},
        {QStringLiteral("EGYSEGARNETTO"), 14, QStringLiteral("Egységár"), !brutto, kedv},
        {QStringLiteral("EGYSEGARBRUTTO"), 14, QStringLiteral("Br. egységár"), brutto, kedv},
        {QStringLiteral("afakulcs"), 3, QStringLiteral("ÁFA%"), true, {}},
        {QStringLiteral("NETTO"), 14, QStringLiteral("Nettó"), true, {}},
        {QStringLiteral("AFA"), 14, QStringLiteral("ÁFA"), true, {}},
        {QStringLiteral("BRUTTO"), 14, QStringLiteral("Bruttó"), true, {}},
        {QStringLiteral("VTSZ"), 10, QStringLiteral("Vtsz/Szj/Teszor"), vtsz, nev},
        {QStringLiteral("TERMEKKOD"), 13, QStringLiteral("Termékkód"), termekkod, nev},
    };
}

QList<TTetelRacsSor> TetelRacsSorok(QSqlDatabase db, const QString& tempTabla)
{
    // Names are collected by line id first, so joining them to the loaded lines does not depend on
    // the order of this query. The subselect keeps lines whose VAT rate has no row.
    QHash<int, QString> kulcsok;
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select szt.id, (select a.rovidnev from afakulcs a where "
                                                        "a.id = szt.afakod) as afakulcs from ")
                                             + TetelTabla(tempTabla) + QStringLiteral(" szt"));
    while (q.next())
        kulcsok.insert(q.value(0).toInt(), q.value(1).toString());
    QList<TTetelRacsSor> sorok;
    for (const TBizonylatTetel& t : TetelekBetoltese(db, tempTabla))
        sorok.append({t, kulcsok.value(t.Id)});
    return sorok;
}

TTetelSorSzin TetelSorSzine(const TSzamlaAllapot& a, int sorId, bool kijeloltCella)
{
    // The order of the tests sets the priority: selected cell, current line, locked line. A locked
    // line that is also current gets the current-line colour, but if that colour is white it falls
    // through to silver.
    if (kijeloltCella)
        return {TetelSorSzinezes::Kijelolt, 0, 0};
    const TColor aktualis = Main().SzinAktualisSor;
    if (sorId != 0 && sorId == a.AktualisSorId && aktualis != Feher)
        return {TetelSorSzinezes::AktualisSor, aktualis, Fekete};
    if (TetelZarolt(a, sorId))
        return {TetelSorSzinezes::Zarolt, Ezust, Fekete};
    return {};
}

bool TetelSorValtas(TSzamlaAllapot& a, int ujId)
{
    // Stored even when no repaint is needed, as white only switches off the highlight, not the
    // tracking of the current line.
    a.AktualisSorId = ujId;
    return Main().SzinAktualisSor != Feher;
}

TTetelSzerkesztesAdatok SzamlaTetelSzerkesztesAdatok(QSqlDatabase db, const TSzamlaAllapot& a, const TTetelHivas& h)
{
    TTetelSzerkesztesAdatok d;
    d.UjTetel = h.Uj;
    // Only the id that fits the kind of call is passed on; the other is forced to 0 even if the
    // call carries both.
    d.MasolandoTetelId = h.Uj ? h.MasolandoId : 0;
    d.ModositandoTetelId = h.Uj ? 0 : h.ModositandoId;
    const TizedesBeallitasok t = TizedesBeallitasBontas(a.Fej.TizedesBeallitasok);
    d.TizedesEar = t.Egysegar;
    d.TizedesResz = t.Reszosszeg;
    d.Devizanem = a.Fej.Devizanem;
    d.TempTablaNev = a.Tablak.Tetel;
    d.UgyfelId = a.Fej.UgyfelId;
    d.Arfolyam = a.Arfolyam;
    // One split address row serves both lookups below; the type constant selects issuer or buyer.
    const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
    d.KiallitoEUAdoszam = CimbontasCimOlvasas(db, sor, CimTipusKiallito).Cim.EUAdoszam.trimmed();
    d.VevoEUAdoszam = CimbontasCimOlvasas(db, sor, CimTipusVevo).Cim.EUAdoszam.trimmed();
    return d;
}
