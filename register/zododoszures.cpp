/*
 * Turns the invoice filter into SQL conditions and, in parallel, into Hungarian description lines.
 * The head builder writes conditions on sz and u, the line builder on szt and t, so the query that
 * takes them must use these aliases. Conditions are text that continues an existing where clause
 * with AND. Leaving out cancelled or modified invoices refers to temporary tables, which must be
 * built on the querying connection before the query runs. Selection lists are filled from the
 * databases, and a reset clears their marks but keeps their entries.
 */
#include "register/zododoszures.h"

#include <QSqlQuery>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szovegrutinok.h"
#include "masterdata/torzslistak.h"
#include "nav/navnaplo.h"

using namespace Qt::StringLiterals;

namespace {

void Kijelolesek(TSzuresCsopArray& tomb)
{
    for (TSzuresCsopRecord& r : tomb)
        r.Kijelolt = false;
}

// Each unticked kind adds a condition that excludes it, and the conditions apply together. With
// all five ticked there is nothing to exclude, so neither a condition nor a description is added.
// The description lists the kinds that remain: with Storno and Stornozott off it reads "számla
// jellege szerint: normál, módosító, módosított,".
void Karakter(const TZododoSzuroAdatok& a, QStringList& f, QStringList& l)
{
    if (a.Normal && a.Storno && a.Stornozott && a.Helyesbito && a.Helyesbitett)
        return;
    // A normal invoice neither refers to another one nor is referred to, so leaving these out
    // keeps the rows where at least one of the two holds.
    if (!a.Normal)
        f << u" AND ((sz.hivatkozasjelzo is not null) or (sz.zododoszam in (select xsz1.hivatkozasiszam from zododo "
             "xsz1))) "_s;
    // The null test is needed because null <> 'S' isn't true in SQL; without it every invoice that
    // has no reference mark would drop out.
    if (!a.Storno)
        f << u" AND (sz.hivatkozasjelzo<>'S' or sz.hivatkozasjelzo is null)  "_s;
    // Reads the table built by ZododoSzuresTempTablaStorno, so the query fails if that hasn't run
    // on its connection. The same goes for Helyesbitett and its own table below.
    if (!a.Stornozott)
        f << u" AND (sz.zododoszam not in (select hivatkozasiszam from "_s + TempStornozottTabla + u")) "_s;
    if (!a.Helyesbito)
        f << u" AND (sz.hivatkozasjelzo<>'H' or sz.hivatkozasjelzo is null) "_s;
    if (!a.Helyesbitett)
        f << u" AND (sz.zododoszam not in (select hivatkozasiszam from "_s + TempHelyesbitettTabla + u")) "_s;
    QString sor = u"számla jellege szerint:"_s;
    if (a.Normal)
        sor += u" normál,"_s;
    if (a.Storno)
        sor += u" érvénytelenítő,"_s;
    if (a.Stornozott)
        sor += u" érvénytelenített,"_s;
    if (a.Helyesbito)
        sor += u" módosító,"_s;
    if (a.Helyesbitett)
        sor += u" módosított,"_s;
    l << sor;
}

// In both settings 0 asks for invoices with a delivery note, 1 for those without, and other values
// add nothing. ZododobolSzallito concerns notes made from the invoice, SzallitobolZododo invoices
// made from a note.
void Szallitolevelek(const TZododoSzuroAdatok& a, QStringList& f, QStringList& l)
{
    if (a.ZododobolSzallito == 0) {
        f << u" AND (sz.szallitokeszult is not null) "_s;
        l << u"a számlából szállítólevél készült,"_s;
        SzuresSzovegFeltetel(f, l, a.Celbizonylatszam, u"a számlából készült szállítólevél bizonylatszáma"_s,
                             u"sz.szallitokeszult"_s, ZododoSzurmod::Kezdodik);
    } else if (a.ZododobolSzallito == 1) {
        f << u" AND (sz.szallitokeszult is null) "_s;
        l << u"a számlából nem készült szállítólevél,"_s;
    }

    if (a.SzallitobolZododo == 0) {
        // This condition is spread over two or three list entries: the opening, the optional
        // number and the closing brackets. They must stay in this order with nothing between them,
        // and the size of the list is therefore not the number of conditions.
        f << u" AND (sz.zododoszam in (select zododokeszult from szallitolevel where zododokeszult is not null "_s;
        if (!a.Forrasbizonylatszam.isEmpty()) {
            // The number becomes part of the SQL text instead of a bound value, hence
            // CorrectApostrof. The match is on the beginning of the number and ignores case.
            f << u" AND bizonylatszam ilike '"_s + CorrectApostrof(a.Forrasbizonylatszam, true) + u"%'"_s;
            l << u"a számla szállítólevél alapján készült: "_s + a.Forrasbizonylatszam + u","_s;
        } else {
            l << u"a számla szállítólevél alapján készült,"_s;
        }
        f << u" )) "_s;
    } else if (a.SzallitobolZododo == 1) {
        // The null test inside the subquery matters: a single null among the values would keep not
        // in from ever being true, and the list would come out empty.
        f << u" AND (sz.zododoszam not in (select zododokeszult from szallitolevel where zododokeszult is not "
             "null)) "_s;
        l << u"a számla nem szállítólevél alapján készült,"_s;
    }
}

// jelzo is the program's own letter: CREATE ... AS cannot be prepared with a bound value.
void TempTabla(QSqlDatabase db, const QString& nev, QChar jelzo)
{
    // The table lives as long as the connection, so one from an earlier query is removed first;
    // creating a temporary table under an existing name would fail.
    TempTablaTorles(db, nev);
    // Nulls are left out because the conditions use not in on this table, which matches no row
    // once the list contains a null.
    LekerdezesFuttatas(db, u"create temp table "_s + nev
                               + u" as select hivatkozasiszam from zododo where hivatkozasjelzo='"_s + jelzo
                               + u"' and hivatkozasiszam is not null"_s);
}

} // namespace

// Restores the default filter. The entries of the lists survive, only their selection is cleared.
void ZododoSzuroAdatokAlaphelyzet(QSqlDatabase cegDb, TZododoSzuroAdatok& adatok, TZododoSzuroListak& listak)
{
    adatok = TZododoSzuroAdatok{};
    // Must follow the assignment above, which overwrites the whole record. The value later decides
    // whether the unit price filter works on the net or the gross price.
    adatok.Egysegarfelirat = SzuroEgysegarFelirat(cegDb);
    for (TSzuresCsopArray* t :
         {&listak.DevizanemSzures, &listak.FizmodSzures, &listak.NavStatusSzures, &listak.Zododocsop1Szures,
          &listak.Partnercsop1Szures, &listak.AfakulcsSzures, &listak.Termekcsop1Szures, &listak.FelhasznaloSzures})
        Kijelolesek(*t);
}

// Appends to both lists and returns whether the filter itself added a condition. The record is
// taken by value, so nothing done to it here reaches the caller. The order of the calls is also
// the order of the description lines.
bool ZododoSzuresFeltetelek(QSqlDatabase db, QStringList& feltetelek, QStringList& leiras, TZododoSzuroAdatok a,
                            const TZododoSzuroListak& listak, const QDate& ma)
{
    QStringList& f = feltetelek;
    QStringList& l = leiras;
    f << u"AND (sz.tipusinfo<>'F') "_s;
    // Taken after the fixed condition on tipusinfo, so that one alone doesn't make the list count
    // as filtered.
    const qsizetype elotte = f.size();

    SzuresTolIgFeltetel(f, l, a.Zododosorszamtol, u"a számla sorszáma"_s, u"sz.zododosorszam"_s, a.Zododosorszamig);
    SzuresSzovegFeltetel(f, l, a.Zododoszam, u"a számlaszám"_s, u"sz.zododoszam"_s, a.ZododoszamSzurmod);

    SzuresTorzsFeltetel(f, l, a.UgyfelIdSzerint, a.UgyfelId, u"sz.ugyfelid"_s, u"partner kódja: "_s, a.Ugyfelnev,
                        a.UgyfelnevSzurmod, u"sz.ugyfelnev"_s, u"a partner neve"_s);

    SzuresDatumFeltetel(f, l, u"sz.kelt"_s, u"a számla kelte"_s, a.Kelttol, a.Keltig);
    SzuresDatumFeltetel(f, l, u"sz.teljesites"_s, u"a teljesítés dátuma"_s, a.Teljesitestol, a.Teljesitesig);
    SzuresDatumFeltetel(f, l, u"sz.esedekesseg"_s, u"a fizetési határidő"_s, a.Esedekessegtol, a.Esedekessegig);
    SzuresDatumFeltetel(f, l, u"sz.kiegyenlites"_s, u"a kiegyenlítés dátuma"_s, a.Kiegyenlitestol, a.Kiegyenlitesig);

    SzuresTolIgFeltetel(f, l, a.Nettoartol, u"a számla nettó végösszeg"_s, u"sz.netto"_s, a.Nettoarig);
    SzuresTolIgFeltetel(f, l, a.Afatol, u"a számla ÁFA értéke"_s, u"sz.afa"_s, a.Afaig);
    SzuresTolIgFeltetel(f, l, a.Bruttoartol, u"a számla bruttó végösszeg"_s, u"sz.brutto"_s, a.Bruttoarig);
    // Compares the bounds with the open amount: 12.83 payable and 2.83 paid counts as 10.
    SzuresTolIgFeltetel(f, l, a.Kintlevosegtol, u"a számla kintlévősége"_s, u"(sz.fizetendo-sz.kiegyenlitve)"_s,
                        a.Kintlevosegig);

    SzuresAzonositoListaFeltetel(db, f, l, a.Felsomegjegyzes, u"a számla felső megjegyzése"_s, u"sz.felsomegjegyzes"_s,
                                 u"zododo"_s, a.FelsomegjegyzesSzurmod);
    SzuresAzonositoListaFeltetel(db, f, l, a.Alsomegjegyzes, u"a számla alsó megjegyzése"_s, u"sz.alsomegjegyzes"_s,
                                 u"zododo"_s, a.AlsomegjegyzesSzurmod);

    CsoportSzuresFeltetel(f, l, listak.DevizanemSzures, u"a számla pénzneme"_s, u"sz.devizanem"_s);
    CsoportSzuresFeltetel(f, l, listak.FizmodSzures, u"a fizetési mód"_s, u"sz.fizmodkod"_s);
    CsoportSzuresFeltetel(f, l, listak.NavStatusSzures, u"a NAV állapot"_s, u"sz.navstatus"_s);
    CsoportSzuresFeltetel(f, l, listak.Zododocsop1Szures, u"a számlacsoport"_s, u"sz.csoport1"_s);
    // The only condition here on u, so the query needs the partner joined under that alias when a
    // partner group is selected.
    CsoportSzuresFeltetel(f, l, listak.Partnercsop1Szures, u"a partnercsoport"_s, u"u.csoport1"_s);
    CsoportSzuresFeltetel(f, l, listak.FelhasznaloSzures, u"a felhasználó neve"_s, u"sz.felhasznalonev"_s);

    switch (a.ZododoTipus) {
    case 0:
        // A missing file can be null or an empty text. length of null is null, so the null case
        // needs its own test here, while the electronic case below drops it by length > 0 alone.
        f << u" AND (sz.tipusinfo='G') and ((sz.ezododofile is null) or (length(sz.ezododofile)=0)) "_s;
        l << u"csak papír alapú gépi számlák,"_s;
        break;
    case 1:
        f << u" AND (sz.tipusinfo='G') and (length(sz.ezododofile)>0) "_s;
        l << u"csak elektronikus gépi számlák,"_s;
        break;
    case 2:
        f << u" AND (sz.tipusinfo='G') "_s;
        l << u"csak gépi számlák,"_s;
        break;
    case 3:
        f << u" AND (sz.tipusinfo='K') "_s;
        l << u"csak kézi (számlatömbös) számlák,"_s;
        break;
    default: break;
    }

    Karakter(a, f, l);
    // The five flags are passed by position, so their order has to match the fields of the type
    // they fill. ma is the day that overdue is measured against.
    SzuresKiegyenlitesFeltetel(f, l, u"sz"_s,
                               {a.Kiegyenlitett, a.Keskiegyenlitett, a.Kintlevoseg, a.LejartKintlevoseg, a.Tulfizetes},
                               ma, u"kintlévőség"_s);

    if (a.Statusz == 0) {
        f << u" AND (sz.peldanyszam>0) "_s;
        l << u"csak a már nyomtatott számlák,"_s;
    } else if (a.Statusz == 1) {
        f << u" AND (sz.peldanyszam=0) "_s;
        l << u"csak a még nem nyomtatott számlák,"_s;
    }
    if (a.Kikuldve == 0) {
        f << u" AND (sz.kikuldve='T') "_s;
        l << u"e-mailben kiküldve,"_s;
    } else if (a.Kikuldve == 1) {
        // Null counts as not sent, the same as any value other than T.
        f << u" AND ( (sz.kikuldve<>'T') or (sz.kikuldve is NULL) ) "_s;
        l << u"még nincs e-mailben kiküldve,"_s;
    }
    Szallitolevelek(a, f, l);

    // Steps that apply always add a line, even with an empty text part.
    return f.size() > elotte;
}

// Works like the head builder, but on invoice lines and with no fixed condition, so an empty
// filter adds nothing and returns false.
bool ZododoTetelSzuresFeltetelek(QStringList& feltetelek, QStringList& leiras, TZododoSzuroAdatok a,
                                 const TSzuresCsopArray& afakulcsok, const TSzuresCsopArray& termekcsoportok)
{
    QStringList& f = feltetelek;
    QStringList& l = leiras;
    // The caller's list may already hold conditions; only those added from here on count.
    const qsizetype elotte = f.size();

    SzuresTorzsFeltetel(f, l, a.TermekIdSzerint, a.TermekId, u"szt.termekid"_s,
                        u"a szolgáltatás/cikk belső sorszáma: "_s, a.Termeknev, a.TermeknevSzurmod, u"szt.termeknev"_s,
                        u"a számlatétel neve"_s);

    SzuresSzovegFeltetel(f, l, a.Termekkod, u"a számlatétel termékkódja"_s, u"szt.termekkod"_s, a.TermekkodSzurmod);
    SzuresSzovegFeltetel(f, l, a.Vtsz, u"a Vtsz/Szj/Teszor"_s, u"szt.vtsz"_s, a.VtszSzurmod);
    SzuresSzovegFeltetel(f, l, a.Mee, u"a számlatétel mennyiségi egysége"_s, u"szt.mee"_s, a.MeeSzurmod);

    SzuresTolIgFeltetel(f, l, a.Mennyisegtol, u"a számlatételnél megadott mennyiség"_s, u"szt.mennyiseg"_s,
                        a.Mennyisegig);
    // The same two bounds are compared with the net or the gross unit price, depending on the
    // setting that the reset read from the company database.
    if (a.Egysegarfelirat == EgysegarFeliratNetto)
        SzuresTolIgFeltetel(f, l, a.Egysegartol, u"a számlatétel nettó eladási egységára"_s, u"szt.egysegarnetto"_s,
                            a.Egysegarig);
    else
        SzuresTolIgFeltetel(f, l, a.Egysegartol, u"a számlatétel bruttó eladási egységára"_s, u"szt.egysegarbrutto"_s,
                            a.Egysegarig);
    SzuresTolIgFeltetel(f, l, a.Tetelnettotol, u"a számlatétel nettó összege"_s, u"szt.netto"_s, a.Tetelnettoig);
    SzuresTolIgFeltetel(f, l, a.Tetelafatol, u"a számlatétel ÁFA értéke"_s, u"szt.afa"_s, a.Tetelafaig);
    SzuresTolIgFeltetel(f, l, a.Tetelbruttotol, u"a számlatétel bruttó összege"_s, u"szt.brutto"_s, a.Tetelbruttoig);
    SzuresTolIgFeltetel(f, l, a.Kedvezmenytol, u"a számlatételre adott kedvezmény %-ban"_s, u"szt.kedvezmeny"_s,
                        a.Kedvezmenyig);

    SzuresSzovegFeltetel2(f, l, a.Tetelmegjegyzes, u"a számlatétel megjegyzése"_s, u"szt.megjegyzes"_s,
                          a.TetelmegjegyzesSzurmod);

    CsoportSzuresFeltetel(f, l, afakulcsok, u"a számlatétel ÁFA kulcsa"_s, u"szt.afakod"_s);
    // Needs the product joined under t when a product group is selected.
    CsoportSzuresFeltetel(f, l, termekcsoportok, u"a szolgáltatás/cikk csoportja"_s, u"t.csoport1"_s);

    return f.size() > elotte;
}

// Collects the numbers of the invoices that a cancelling invoice refers to. Temporary tables
// belong to one connection, so db has to be the one that runs the query.
void ZododoSzuresTempTablaStorno(QSqlDatabase db)
{
    TempTabla(db, TempStornozottTabla, u'S');
}

void ZododoSzuresTempTablaHelyesbites(QSqlDatabase db)
{
    TempTabla(db, TempHelyesbitettTabla, u'H');
}

// The user list comes from the system database, the NAV states need no connection, and the rest
// come from the company database.
void ZododoSzuroListakFeltoltese(QSqlDatabase cegDb, QSqlDatabase rendszerDb, int felhasznaloId,
                                 TZododoSzuroListak& listak)
{
    DevizanemSzuroLista(cegDb, listak.DevizanemSzures);
    BizonylatFizmodSzuroLista(cegDb, listak.FizmodSzures);
    NAVSTATUSCheckboxFeltoltes(listak.NavStatusSzures, false);
    BizonylatCsoportSzuroLista(cegDb, u'K', listak.Zododocsop1Szures);
    PartnerCsoportSzuroLista(cegDb, listak.Partnercsop1Szures);
    AfakulcsSzuroLista(cegDb, listak.AfakulcsSzures);
    TermekCsoportSzuroLista(cegDb, listak.Termekcsop1Szures);
    FelhasznaloListaFeltoltes(rendszerDb, felhasznaloId, listak.FelhasznaloSzures);
}

// Gives the lists in a fixed order, so two sets can be paired by index. The pointers lead into l
// and are valid only while it lives. A new list has to be added here and in the reset, which names
// the same eight.
std::array<TSzuresCsopArray*, 8> ZododoSzuroListaSor(TZododoSzuroListak& l)
{
    return {&l.DevizanemSzures,    &l.FizmodSzures,   &l.NavStatusSzures,   &l.Zododocsop1Szures,
            &l.Partnercsop1Szures, &l.AfakulcsSzures, &l.Termekcsop1Szures, &l.FelhasznaloSzures};
}

// Carries the state of each list over to the list at the same position in cel.
void ZododoSzuroListakAtvetele(const TZododoSzuroListak& forras, TZododoSzuroListak& cel)
{
    // The cast is there because the function above takes a changeable reference; forras must still
    // only be read through these pointers.
    auto f = ZododoSzuroListaSor(const_cast<TZododoSzuroListak&>(forras));
    auto c = ZododoSzuroListaSor(cel);
    for (std::size_t i = 0; i < c.size(); ++i)
        CsoportListaAllapotAtvetel(*f[i], *c[i]);
}

// Looks up a product or partner name by its id; an unknown id gives an empty text.
QString ZododoSzuroTorzsNev(QSqlDatabase db, bool termek, int id)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, termek ? u"select MEGNEVEZES from TERMEK where ID = ?"_s : u"select SZLANEV from UGYFEL where ID = ?"_s,
        {id});
    return q.next() ? q.value(0).toString() : QString();
}

// Builds all that the picker needs for its query: head and line conditions, one shared description
// with the head part first, flags for the group joins and the preparation step. A part that
// filters nothing leaves its condition text empty.
TZododoSzuresFeltetelek ZododoTallozFeltetelek(QSqlDatabase db, const TZododoSzuroAdatok& adatok,
                                               const TZododoSzuroListak& listak, const QDate& ma)
{
    TZododoSzuresFeltetelek f;
    QStringList fej;
    QStringList tetel;
    // The picker leaves the drafts out itself: only a record that filters gives conditions.
    if (ZododoSzuresFeltetelek(db, fej, f.Leiras, adatok, listak, ma))
        f.Feltetel = u' ' + fej.join(u'\n');
    if (ZododoTetelSzuresFeltetelek(tetel, f.Leiras, adatok, listak.AfakulcsSzures, listak.Termekcsop1Szures))
        f.TetelFeltetel = u' ' + tetel.join(u'\n');
    // Comes after both builders, since they add to the same description list.
    SzuresLeirasLezarasa(f.Leiras);
    // These tell the caller that the conditions refer to u.csoport1 or t.csoport1, so the partner
    // or product has to be in the query.
    f.PartnerCsoport = !CsoportListaNincsKijelolve(listak.Partnercsop1Szures);
    f.TermekCsoport = !CsoportListaNincsKijelolve(listak.Termekcsop1Szures);
    // An unticked Stornozott or Helyesbitett is exactly when Karakter refers to the matching
    // temporary table.
    const bool storno = !adatok.Stornozott;
    const bool helyesbites = !adatok.Helyesbitett;
    // The step runs later, on the connection given to it, and must come before the query. It
    // captures two flags by value, so it doesn't depend on adatok still existing. When neither
    // table is needed it stays unset.
    if (storno || helyesbites)
        f.Elokeszites = [storno, helyesbites](QSqlDatabase kapcsolat) {
            if (storno)
                ZododoSzuresTempTablaStorno(kapcsolat);
            if (helyesbites)
                ZododoSzuresTempTablaHelyesbites(kapcsolat);
        };
    return f;
}

// Presets the filter from e: partner, issue date from, gross from and currency.
void ZododoBeszamitasSzuro(QSqlDatabase db, const TBeszamitasElobeallitas& e, TZododoSzuroAdatok& adatok,
                           TZododoSzuroListak& listak)
{
    // Has to come first, because it would wipe the values set below.
    ZododoSzuroAdatokAlaphelyzet(db, adatok, listak);
    adatok.UgyfelId = e.UgyfelId;
    adatok.UgyfelnevSzurmod = e.UgyfelnevSzurmod;
    adatok.Ugyfelnev = e.Ugyfelnev;
    adatok.Kelttol = e.Kelttol;
    adatok.Bruttoartol = e.Bruttoartol;
    DevizanemSzuroLista(db, listak.DevizanemSzures);
    // Assigns every entry, so exactly the entries equal to the given currency end up selected;
    // without a match none is.
    for (TSzuresCsopRecord& r : listak.DevizanemSzures)
        r.Kijelolt = r.Ertek == e.Devizanem;
}
