/*
 * Opens, loads, checks and stores invoices that were written by hand on paper. The opening copies
 * a stored invoice, or nothing, into three session tables and a header object inside TKeziSzamla,
 * and the later steps work on both. The header object is the working copy, so it has to be written
 * to its session table before SQL copies that table. The order is opening, preparation, final
 * save: the final save relies on the rate, totals, serial and payment data which the preparation
 * puts into the header. Refusals come back in TKeziEllenorzes, database failures as AdatbazisHiba.
 */
#include "invoice/kezizododo.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include "core/beallitasok.h"
#include "core/bizonylatellenorzes.h"
#include "core/cimbontas.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/kiegyenlites.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "invoice/szamlamentes.h"
#include "invoice/szamlaosszesites.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Beallitas(QSqlDatabase db, const QString& kulcs, const QString& alap)
{
    return GetBeallitasKapcsolattal(db, kulcs, alap);
}

int ElsoId(QSqlDatabase db, const QString& sql)
{
    // No row and a null value both give 0, which the callers take as "no default found".
    QSqlQuery q = LekerdezesFuttatas(db, sql);
    return q.next() ? q.value(0).toInt() : 0;
}

bool ProfilLetezik(QSqlDatabase db, int id)
{
    // The test on the id comes first, so 0 and -1 count as missing without a query.
    return id > 0 && RekordLetezik(db, id, u"szallitoiprofil"_s, u"id"_s);
}

bool ListabanVan(const QList<TListaElem>& lista, int id)
{
    for (const TListaElem& e : lista)
        if (e.Id == id)
            return true;
    return false;
}

// The stored columns of the header, in the order of the save.
const QString& FejOszlopok()
{
    // MentesTranzakcio splits this text at a comma with one blank and also pastes it into an
    // insert, so a new column must keep that separator and exist in both the session table and
    // ZODODO. NAVSTATUS is not listed, so a save does not write it.
    static const QString o = u"zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelid, "
                             "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                             "kiegyenlites, netto, afa, brutto, fizetendo, kiegyenlitve, felsomegjegyzes, "
                             "alsomegjegyzes, peldanyszam, hivatkozasiszam, hivatkozasjelzo, buildno, "
                             "tizedesbeallitasok, logoid, szallitokeszult, nyelvelso, nyelvmasod, devizanem, "
                             "arfolyam, csoport1, tipusinfo, felhasznalonev"_s;
    return o;
}

// The stored columns of a line after FEJID; NAVCASEID stays empty for hand-written lines.
const QString TetelOszlopok = u"termekid, termeknev, termekkod, vtsz, mee, mennyiseg, egysegarnetto, "
                              "egysegarbrutto, netto, afa, brutto, origegysegarnetto, origegysegarbrutto, afakod, "
                              "megjegyzes, kedvezmeny, arkategid"_s;

// FEJID and FEJTIPUS are left out because the save names them separately. KiallitoAdatok reads the
// first two columns back when the invoice is opened again.
const QString CimOszlopok = u"kialladatok, kprofilid, vevoadatok, kiall_orszag, kiall_irsz, kiall_varos, "
                            "kiall_utca, kiall_adoszam, kiall_euadoszam, kiall_csopadoszam, kiall_egyebfent, "
                            "kiall_egyeblent, vevo_orszag, vevo_irsz, vevo_varos, vevo_utca, vevo_adoszam, "
                            "vevo_euadoszam, vevo_csopadoszam, vevo_egyebfent, vevo_egyeblent"_s;

const QString FejTabla = u"tempkeziszamla"_s;
const QString TetelTabla = u"tempkeziszamlatetel"_s;
const QString CimTabla = u"tempkeziszamlacimbontas"_s;

// Step 9 of the loading: where the issuer data come from.
void KiallitoAdatok(QSqlDatabase db, TKeziSzamla& k)
{
    TSzamlaAllapot& a = k.a;
    QSqlQuery q = LekerdezesFuttatas(db, u"select kialladatok, kprofilid from "_s + CimTabla + u" limit 1"_s);
    const bool bontott = q.next() && q.value(0).toString().trimmed() == u"T"_s;
    // isValid() still tells whether next() found a row, so flag and profile come from the same
    // row; an empty table gives no split data and profile 0.
    const int kprofil = q.isValid() ? q.value(1).toInt() : 0;
    q.finish();
    // ForrasId was already set to 0 if the source row was missing, so a vanished source counts as
    // a blank start and not as a copy.
    const bool masolat = k.ModositandoId == 0 && a.Nyitas.ForrasId != 0;
    const bool vanProfil = RekordokSzama(db, u"id"_s, u"szallitoiprofil"_s, {}) > 0;
    // Here the profile id is recorded without applying the profile, so the issuer text loaded with
    // the header stays. For a modification with split data, profile 7 gives 7 while it exists and
    // -1 once it is deleted, and profile 0 stays 0.
    if (k.ModositandoId != 0 || (masolat && !bontott && vanProfil)) {
        a.SzallitoiProfilId = -1;
        if (k.ModositandoId != 0 && bontott)
            a.SzallitoiProfilId = kprofil == 0 ? 0 : (ProfilLetezik(db, kprofil) ? kprofil : -1);
        return;
    }
    // A copy with split data applies its own profile again, or 0 if that is gone. The default
    // profile is for a blank start and for a copy without split data when there are no profiles.
    if (masolat && bontott)
        SzallitoiprofilBeallitasa(db, a, ProfilLetezik(db, kprofil) ? kprofil : 0);
    else
        SzallitoiprofilBeallitasa(db, a, AlapertelmezettSzallitoiProfil(db));
}

void KeziZododoAdatokBetoltese(QSqlDatabase db, TKeziSzamla& k, TKeziNyitasEredmeny& e,
                               const TSzamlaFejAblakok& ablakok, const QDate& ma)
{
    TSzamlaAllapot& a = k.a;
    // 1. Totals and issuer text wait for the loaded header.
    k.EredetiDevizanem.clear();
    // Step 8 lowers both flags again. The early return for a deleted invoice leaves them raised,
    // with Bezaras telling the window to close.
    a.OsszesitesTiltva = true;
    a.KiallitoBetoltesFolyamatban = true;

    // 2. and 3.
    e.Listak = SzamlaListakBetoltese(db, TSzamlaNyitas{a.Nyitas.ForrasId, {}, KiallitasMod::Uj, {}});
    const bool talalt = SzamlaMunkamenetLetrehozasa(db, a.Nyitas.ForrasId, a.Tablak);
    // Copied lines are detached from their source, as the new invoice has no id yet; the
    // preparation links them to the session header. The lines of a modification keep their FEJID.
    if (talalt && k.ModositandoId == 0)
        LekerdezesFuttatas(db, u"update "_s + TetelTabla + u" set fejid=0"_s);

    // 4.
    if (!talalt)
        a.Nyitas.ForrasId = 0;
    a.Fej = talalt ? *SzamlaFejBetoltese(db, a.Tablak) : TSzamlaFej{};
    // ForrasId is already corrected at this point. The letter S is the same type that the save
    // writes into FEJTIPUS.
    CimbontasLetrehozas(db, TCimbontasSor{a.Tablak.Cimbontas, a.Nyitas.ForrasId, u'S'});
    a.Arfolyam = Decimal();

    if (k.ModositandoId != 0) {
        // 5.
        e.Felirat = KeziModositasFelirat;
        if (!talalt) {
            FigyelmeztetoUzenet(KeziTorolveUzenet);
            e.Bezaras = true;
            return;
        }
        // The second pass compares against this to refuse a new currency once payments exist in
        // the old one.
        k.EredetiDevizanem = a.Fej.Devizanem;
    } else {
        // 6.
        e.Felirat = KeziUjFelirat;
        TSzamlaFej& f = a.Fej;
        if (talalt) {
            // The totals are worked out again from the copied lines in step 8. The number and the
            // three dates of the source are kept, so the duplicate check will refuse a copy until
            // the user types another number.
            f.Netto = f.Afa = f.Brutto = f.Fizetendo = Decimal();
            f.HivatkozasiSzam.clear();
            f.HivatkozasJelzo.clear();
            f.TizedesBeallitasok.clear();
            f.LogoId = 0;
            f.SzallitoKeszult.clear();
            UgyfelAdatokBeallitasa(db, a, f.UgyfelId, false, false);
        } else {
            f.FizmodKod = ElsoId(db, u"select id from fizmod where alapertelmezett='T' and torolt is null "
                                     "order by megnevezes limit 1"_s);
            // Without a default the first listed payment method is taken. If the list is empty
            // too, the code stays 0 and the checks refuse it later.
            if (f.FizmodKod == 0 && !e.Listak.Fizmodok.isEmpty())
                f.FizmodKod = e.Listak.Fizmodok.first().Id;
            // True sorts before false in descending order, so the default currency wins, and
            // failing that the first by name. PostgreSQL puts nulls first in descending order, so
            // without coalesce an unset flag would beat the default.
            QSqlQuery q = LekerdezesFuttatas(db, u"select megnevezes from devizanem order by "
                                                 "coalesce(alapertelmezett, '')='T' desc, megnevezes limit 1"_s);
            if (q.next())
                f.Devizanem = q.value(0).toString();
            f.Csoport1 = ElsoId(db, u"select id from csoportok where tipus='K' and alapertelmezett='T' "
                                    "and torolt is null order by megnevezes limit 1"_s);
            f.Kelt = ma;
            // Needs the payment method chosen above: with 8 days, an issue date of 10 June gives
            // 18 June.
            f.Esedekesseg = f.Kelt.addDays(FizmodNapok(db, f.FizmodKod));
            f.Teljesites = a.TeljesitesSzabaly == TeljesitesSzabalyEsedekesseg ? f.Esedekesseg : f.Kelt;
        }
        // From here on a copy and a blank start are treated alike: unsettled, version 0, two
        // copies.
        f.Kiegyenlites = QDate();
        f.Kiegyenlitve = Decimal();
        f.BuildNo = 0;
        f.PeldanySzam = 2;
        f.KiallitoNev = GetCegnevById(DataModule1().RendszerConnection(), Main().AktualisCegId)
                        + KisadozoFelirat(Beallitas(db, u"KATA alany"_s, u"0"_s) == u"1"_s);
        f.Arfolyam = Decimal();
        // The update in MentesTranzakcio demands this letter, so without it the invoice could not
        // be modified later.
        f.TipusInfo = u"K"_s;
        f.NyelvElso = 1;
        f.NyelvMasod = 1;
        // Never reported: a copy of any invoice starts without a reporting state.
        f.NavStatus.reset();
        f.EzododoFile.clear();
        f.Kikuldve.clear();
    }
    SzamlaFejMentese(db, a.Fej, a.Tablak);

    // 7. The currency's decimals and the rate offer, without conversion.
    a.ElozoDevizanem = a.Fej.Devizanem;
    // The previous currency was just set to the same value, so the call finds no change to convert
    // for.
    DevizanemValtozas(db, a, a.Fej.Devizanem, ablakok);
    // Has to follow the currency step, so that the stored rate of a modification replaces the
    // offered one.
    if (k.ModositandoId != 0)
        a.Arfolyam = a.Fej.Arfolyam;

    // 8.
    a.OsszesitesTiltva = false;
    CalcOsszesen(db, a);
    a.KiallitoBetoltesFolyamatban = false;

    // 9.
    KiallitoAdatok(db, k);
    // The second write brings the rate, the totals and the issuer data into the session table; the
    // first one was made before they were known.
    SzamlaFejMentese(db, a.Fej, a.Tablak);
}

// The lines of a text as the box shows them.
int SorokSzama(const QString& szoveg)
{
    // The two-character breaks stand first in the pattern, so a pair counts as one break: "a\r\nb"
    // has 2 lines. An empty text has 1.
    static const QRegularExpression sortores(u"\r\n|\n\r|\n|\r"_s);
    return static_cast<int>(szoveg.split(sortores).size());
}

// Turns a refusal into a message, a failed result and a focus target. It returns false in every
// case, so a check can return the call directly. It keeps a reference, so the result must outlive
// it.
struct Elutasitas {
    TKeziEllenorzes& e;
    bool operator()(const QString& uzenet, KeziMezo mezo)
    {
        FigyelmeztetoUzenet(uzenet);
        e.Rendben = false;
        e.Fokusz = mezo;
        return false;
    }
};

// Pass 0 only: steps 1 to 10; false once one refused.
bool ElsoMenet(QSqlDatabase db, TKeziSzamla& k, Elutasitas& elutasit)
{
    TSzamlaFej& f = k.a.Fej;
    // The first group collects its outcome here instead of returning, because the number and the
    // buyer text are to be put in order even after a refusal.
    bool rendben = true;
    if (f.KiallitoNev.trimmed().isEmpty())
        rendben = elutasit(u"Hiányzik a számla kiállító neve!"_s, KeziMezo::Kiallitonev);
    // The number is normalised whatever failed before.
    f.ZododoSzam = KeziSzamlaszamNormalizalas(f.ZododoSzam);
    // The else-if chain shows at most one message. KeziSzamlaszamHiba gets the normalised number,
    // and only when it is not empty.
    if (rendben) {
        if (f.ZododoSzam.isEmpty())
            rendben = elutasit(u"Kérem, adja meg a kézi (számlatömbös) számla bizonylatszámát!"_s,
                               KeziMezo::Zododoszam);
        else if (const QString hiba = KeziSzamlaszamHiba(f.ZododoSzam); !hiba.isEmpty())
            rendben = elutasit(hiba, KeziMezo::Zododoszam);
        else if (k.a.Arfolyam <= Decimal())
            rendben = elutasit(u"Kérem, adja meg a számlához tartozó árfolyamot!"_s, KeziMezo::Arfolyam);
        else if (f.UgyfelNev.trimmed().isEmpty())
            rendben = elutasit(u"Kérem, adja meg a vevő nevét!"_s, KeziMezo::Ugyfelnev);
    }
    if (f.UgyfelAdatok.isEmpty())
        f.UgyfelAdatok = u" "_s;
    if (!rendben)
        return false;
    // A trailing line break counts as one more line, so twelve lines ending in a break are
    // refused.
    if (SorokSzama(f.UgyfelAdatok) > 12)
        return elutasit(u"A vevő adatok maximum 12 sorból állhatnak!"_s, KeziMezo::Ugyfeladatok);
    if (RekordokSzama(db, u"id"_s, TetelTabla, {}) == 0)
        return elutasit(u"Kérem, rögzítsen legalább egy számlatételt a számlához!"_s, KeziMezo::Tetelek);
    const int tizedes = GetDevizaTizedesMezo(db, 0, f.Devizanem, u"tizedesveg"_s);
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, u"select coalesce(sum(netto), 0), coalesce(sum(afa), 0) from "_s + TetelTabla);
    q.next();
    // Net and VAT are rounded one by one and then added. With no decimals, 1000.4 and 270.4 give
    // 1000 + 270 = 1270, while rounding their sum would give 1271.
    const Decimal brutto = Kerekites(tizedes, Decimal::FromVariant(q.value(0)))
                           + Kerekites(tizedes, Decimal::FromVariant(q.value(1)));
    // The limit itself is refused: 99999999999 + 1 is already too much. Abs() applies the same
    // limit to negative totals.
    if (brutto.Abs() >= Decimal::FromUnits(100000000000LL, 0))
        return elutasit(u"A bruttó végösszeg túl nagy!"_s, KeziMezo::Nincs);
    return true;
}

// Pass 1 only: steps 13 to 18.
bool MasodikMenet(QSqlDatabase db, TKeziSzamla& k, Elutasitas& elutasit, TKeziEllenorzes& e)
{
    TSzamlaFej& f = k.a.Fej;
    // The answer is the id of the offending line, handed on so that the grid can go to it.
    if (const int tetel = NincsKedvezmenyEllenorzes(db, 0, TetelTabla); tetel > 0) {
        e.TetelId = tetel;
        return elutasit(u"A megadott tételhez nem adható meg kedvezmény, mivel az letiltásra került a tétel "
                        "adatlapján!"_s,
                        KeziMezo::Tetelek);
    }
    // A buyer without a register entry has id 0 and skips this check.
    if (f.UgyfelId > 0 && !RekordLetezik(db, f.UgyfelId, u"ugyfel"_s, u"id"_s))
        return elutasit(u"A kiválasztott vevőt egy másik felhasználó kitörölte!"_s, KeziMezo::Ugyfelnev);
    // The search covers invoices of all types and ignores letter case. A modification leaves out
    // its own row, so it may keep its number.
    if (RekordokSzama(db, u"id"_s, u"zododo"_s, u"lower(zododoszam) = lower(?) and id <> ?"_s,
                      {f.ZododoSzam, k.ModositandoId})
        > 0)
        return elutasit(u"A megadott számlaszámmal már szerepel számla a nyilvántartásban!"_s, KeziMezo::Zododoszam);
    if (k.ModositandoId != 0 && f.Devizanem != k.EredetiDevizanem
        && RekordokSzama(db, u"id"_s, u"penzmozgasok"_s, u"zododotipus = 'K' and zododoid = ?"_s, {k.ModositandoId})
               > 0)
        return elutasit(u"A pénznem nem módosítható, mert a számlához kiegyenlítés tartozik az eredeti ("_s
                            + k.EredetiDevizanem + u") pénznemben!"_s,
                        KeziMezo::Devizanem);
    // Catches VAT rates and products deleted while the window was open. A line without a product
    // has TERMEKID 0 and passes that half.
    if (RekordokSzama(db, u"id"_s, TetelTabla,
                      u"afakod not in (select id from afakulcs) or "
                      "(termekid > 0 and termekid not in (select id from termek))"_s,
                      {})
        > 0)
        return elutasit(u"A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy "
                        "másik felhasználó kitörölte!"_s,
                        KeziMezo::Nincs);
    if (k.ModositandoId != 0) {
        // A negative version means that the row is gone. If the header was loaded with 3 and the
        // row now has 4, the save is refused; if both have 3, the header goes on to 4.
        const int tarolt = GetBuildNo(db, k.ModositandoId, u"zododo"_s);
        if (tarolt < 0)
            return elutasit(KeziMentesTorolveUzenet, KeziMezo::Nincs);
        if (f.BuildNo < tarolt)
            return elutasit(KeziMentesModositvaUzenet, KeziMezo::Nincs);
        // Derived from the stored version and not from the header's own, so repeating a save that
        // failed gives the same number again.
        f.BuildNo = tarolt + 1;
    }
    return true;
}

// The one unit of work of the final save; the stored id. Throws AdatbazisHiba; answers 0 after
// its message when the modified row changed since pass 1.
int MentesTranzakcio(QSqlDatabase db, TKeziSzamla& k)
{
    const TSzamlaFej& f = k.a.Fej;
    // Leaving before commit(), by return or by exception, undoes all the statements below.
    AdatbazisTranzakcio tr(db);
    int id = k.ModositandoId;
    if (id != 0) {
        // Builds "zododoszam = t.zododoszam" and so on, so that the update covers the same columns
        // as the insert.
        QStringList beallitas;
        for (const QString& o : FejOszlopok().split(u", "_s))
            beallitas << o + u" = t."_s + o;
        // The version read by pass 1 is the condition: a save of another workstation in between
        // leaves this one without a row.
        QSqlQuery q = PontosLekerdezes(db);
        // The second pass raised BuildNo by one, so a 4 in the header asks for a row still at 3.
        // The type is part of the condition, so an invoice of another kind matches no row.
        LekerdezesFuttatas(q,
                           u"update zododo z set "_s + beallitas.join(u", "_s) + u" from "_s + FejTabla
                               + u" t where z.id = ? and t.id = ? and z.buildno = ? and z.tipusinfo = 'K'"_s,
                           {id, f.Id, f.BuildNo - 1});
        // Gives -1 without a message; KeziVeglegesMentes finds out whether the row was deleted or
        // changed and tells the user.
        if (q.numRowsAffected() != 1)
            return -1; // rolled back by the unit of work
        // Has to follow the header update, because the payments take number and buyer from the row
        // just changed.
        LekerdezesFuttatas(db,
                           u"update penzmozgasok pm set buildno = pm.buildno + 1, bizonylatszam = z.zododoszam, "
                           "ugyfelid = z.ugyfelid, ugyfelnev = z.ugyfelnev from zododo z "
                           "where pm.zododotipus = 'K' and pm.zododoid = z.id and z.id = ?"_s,
                           {id});
        // A false answer is turned into an exception so that it takes the same way out as a failed
        // statement, with nothing stored.
        if (!KiegyenlitesFrissites(db, u"K"_s, id, false))
            throw AdatbazisHiba(u"A kiegyenlítés frissítése nem sikerült."_s);
        // Lines and split address are replaced as a whole. Without these deletes the inserts below
        // would add a second set.
        LekerdezesFuttatas(db, u"delete from zododotetel where fejid = ?"_s, {id});
        LekerdezesFuttatas(db, u"delete from cimbontas where fejtipus = 'S' and fejid = ?"_s, {id});
    } else {
        id = BeszurasAzonositoval(db,
                                  u"insert into zododo ("_s + FejOszlopok() + u") select "_s + FejOszlopok()
                                      + u" from "_s + FejTabla + u" where id = ?"_s,
                                  {f.Id});
    }
    // The session lines get the final id first, so the insert can simply select FEJID. This also
    // covers a new invoice, whose id is known only now.
    LekerdezesFuttatas(db, u"update "_s + TetelTabla + u" set fejid = ?"_s, {id});
    LekerdezesFuttatas(db, u"insert into zododotetel (fejid, "_s + TetelOszlopok + u") select fejid, "_s + TetelOszlopok
                               + u" from "_s + TetelTabla + u" order by id"_s);
    LekerdezesFuttatas(db, u"update "_s + CimTabla + u" set fejtipus = 'S', fejid = ?"_s, {id});
    LekerdezesFuttatas(db, u"insert into cimbontas (fejid, fejtipus, "_s + CimOszlopok + u") select fejid, fejtipus, "_s
                               + CimOszlopok + u" from "_s + CimTabla);
    tr.commit();
    return id;
}

} // namespace

bool KeziZododoNyithato(QSqlDatabase db, int modositandoId)
{
    if (!JogosultsagEllenorzes(JogKeziZododo))
        return false;
    // A new invoice has no owner yet, so the general right is enough.
    if (modositandoId == 0)
        return true;
    QSqlQuery q = LekerdezesFuttatas(db, u"select felhasznalonev from zododo where id = ?"_s, {modositandoId});
    // A row gone meanwhile is told by the loading.
    if (!q.next())
        return true;
    return SajatBizonylatJogosultsag(JogSajatSzerkesztes, q.value(0).toString(), false);
}

// Expects ModositandoId, and for a copy Nyitas.ForrasId, to be set in k; both at 0 mean a blank
// invoice. Rules and rights go into the state before the loading, which already uses them.
TKeziNyitasEredmeny KeziZododoMegnyitasa(QSqlDatabase db, TKeziSzamla& k, const TSzamlaFejAblakok& ablakok,
                                         const QDate& ma)
{
    TKeziNyitasEredmeny e;
    TSzamlaAllapot& a = k.a;
    const MainAllapot& m = Main();
    a.Tablak = KeziSzamlaTablak;
    // Uj is set for a modification as well; what tells the cases apart here is ModositandoId.
    a.Nyitas.Mod = KiallitasMod::Uj;
    a.Nyitas.ForrasTipus.clear();
    a.Nyitas.ForrasIdLista.clear();
    a.AzonnaliBezarasKert = false;
    a.ArfolyamSzabaly = Beallitas(db, u"Árfolyam felajánlás dátuma"_s, u"KELT"_s);
    // Step 6 of the loading reads this rule to offer either the due date or the issue date as the
    // date of performance.
    a.TeljesitesSzabaly = Beallitas(db, u"Teljesítés felajánlás dátuma"_s, u"ESEDEKESSEG"_s);
    a.MentettId = 0;
    a.ArfolyamRogzitesTiltott = !JogosultsagEllenorzesCegFelhasznalo(u"ARFOLYAM_UJ"_s, m.AktualisCegId,
                                                                     m.AktualisFelhasznaloId, true);
    a.PenznemValaszthato = true;
    a.TipusValaszthato = false;
    a.EszamlaTipus = false;
    e.EnterNavigacio = m.EnterNavigacio;
    e.TetelModositasBillentyu = m.EnterNavigacio ? u"[ Enter ]"_s : u"[ Alt+D ]"_s;
    e.UgyfelnevCsakOlvashato = Beallitas(db, u"Számlázás partnertörzs nélkül"_s, u"0"_s) != u"1"_s;

    // Checked before the session tables are filled, so a company without usable issuer data loads
    // nothing.
    if (!KiallitoAdatokRendben(db, e.ProfilMenu)) {
        e.Bezaras = true;
        return e;
    }
    // A modification loads its own row, whatever source the caller had set.
    if (k.ModositandoId != 0)
        a.Nyitas.ForrasId = k.ModositandoId;
    KeziZododoAdatokBetoltese(db, k, e, ablakok, ma);
    return e;
}

QString KeziSzamlaszamNormalizalas(const QString& szam)
{
    QString s = szam;
    // The pairs are replaced before the single characters; otherwise "KA\r\n12" would end up with
    // two blanks.
    s.replace(u"\r\n"_s, u" "_s).replace(u"\n\r"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    return s.trimmed();
}

QString KeziSzamlaszamHiba(const QString& szam)
{
    // The years are tried upwards, so "2050/2020/1" is refused naming 2020. The slash must follow
    // the year: "A2023/5" is refused, "A1234/2019" is not.
    for (int ev = 1980; ev <= 2099; ++ev) {
        const QString resz = QString::number(ev) + u'/';
        if (szam.contains(resz))
            return u"A kézi és gépi számlák egyértelmű megkülönböztetése miatt \r"_s
                   + u"a kézi számla bizonylatszáma nem tartalmazhatja a következő szövegrészletet: \""_s + resz + u'"';
    }
    // This search minds letter case. "felre-12" passes it and is refused just below for its serial
    // of -12.
    if (szam.contains(u"FELRE-"_s))
        return u"A kézi- és félretett számlák egyértelmű megkülönböztetése miatt \r"_s
               + u"a kézi számla bizonylatszáma nem tartalmazhatja a következő szövegrészletet: \"FELRE-\"!"_s;
    // The serial is read from the number's end: "AB-12" would be a negative one.
    if (KeziSorszam(szam) < 0)
        return u"A kézi számla bizonylatszáma nem végződhet negatív sorszámmal!"_s;
    return {};
}

int KeziSorszam(const QString& szam)
{
    const QString s = szam.trimmed();
    static const QRegularExpression egesz(u"^\\s*[+-]?[0-9]+$"_s);
    // Going from the left, the first match is the longest ending. A number too big for int fails
    // in toInt and the loop tries shorter ones: 12345678901 and 2345678901 do not fit, so the
    // serial becomes 345678901.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QString vege = s.mid(i);
        if (!egesz.match(vege).hasMatch())
            continue;
        bool ok = false;
        const int n = vege.trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    // Reached when the text does not end in a digit, or is empty.
    return 0;
}

void ZododoEvEsSorszamBeallitas(TSzamlaFej& fej)
{
    // An invalid issue date gives the year 0. The serial expects the normalised number, so the
    // preparation calls this after its checks.
    fej.ZododoEv = fej.Kelt.year();
    fej.ZododoSorszam = KeziSorszam(fej.ZododoSzam);
}

TKeziEllenorzes KeziEllenorzesok(QSqlDatabase db, TKeziSzamla& k, int menet)
{
    TKeziEllenorzes e;
    Elutasitas elutasit{e};
    if (menet == KeziEllenorzesElokeszites)
        ElsoMenet(db, k, elutasit);
    // 11. What the lists no longer hold is no choice.
    TSzamlaFej& f = k.a.Fej;
    // The lists are read afresh in both passes, even after a refusal, so a group or payment method
    // removed meanwhile is cleared from the header.
    const TSzamlaListak l = SzamlaListakBetoltese(db, TSzamlaNyitas{k.ModositandoId, {}, KiallitasMod::Uj, {}});
    if (!ListabanVan(l.Csoportok, f.Csoport1))
        f.Csoport1 = 0;
    if (!ListabanVan(l.Fizmodok, f.FizmodKod))
        f.FizmodKod = 0;
    // The message is held back if another refusal was shown already; the result changes through
    // the reference inside elutasit.
    if (e.Rendben && f.FizmodKod == 0)
        elutasit(u"Kérem, adja meg a számla fizetési módját!"_s, KeziMezo::Fizmod);
    if (menet == KeziEllenorzesMentes && e.Rendben)
        MasodikMenet(db, k, elutasit, e);
    return e;
}

bool KeziAdatmentesElokeszitese(QSqlDatabase db, TKeziSzamla& k, TKeziEllenorzes& e)
{
    e = KeziEllenorzesok(db, k, KeziEllenorzesElokeszites);
    if (!e.Rendben)
        return false;
    TSzamlaAllapot& a = k.a;
    TSzamlaFej& f = a.Fej;
    try {
        // The rate lives in the state until now, and the first pass has made sure that it is
        // positive.
        f.Arfolyam = a.Arfolyam;
        CalcOsszesen(db, a);
        // The two flags stay in the state, which KeziVeglegesMentes hands to the automatic
        // settlement after the save.
        const TFizmod fm = FizmodAdatai(db, f.FizmodKod);
        a.MentesKeszpenz = fm.Keszpenz;
        a.MentesAutoKiegy = fm.AutoKiegy;
        f.LogoId = 0;
        f.FizmodNyomt = fm.Nev;
        // The administrator's invoices carry no creator.
        f.FelhasznaloNev = Main().AktualisFelhasznaloId == 1 ? QString() : Main().FelhasznaloLoginNev;
        ZododoEvEsSorszamBeallitas(f);
        AdatbazisTranzakcio tr(db);
        SzamlaFejMentese(db, f, a.Tablak);
        LekerdezesFuttatas(db, u"update "_s + TetelTabla + u" set fejid = ?"_s, {f.Id});
        tr.commit();
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(ElokeszitesHibaUzenet);
        return false;
    }
    return true;
}

int KeziVeglegesMentes(QSqlDatabase db, TKeziSzamla& k, TKeziEllenorzes& e)
{
    // Asked again because other users may have changed the data since the preparation.
    e = KeziEllenorzesok(db, k, KeziEllenorzesMentes);
    if (!e.Rendben)
        return 0;
    int id = 0;
    try {
        // The second pass raised the version in the header object, while the save copies the
        // session table by SQL. Without this write the stored row would get the old version.
        SzamlaFejMentese(db, k.a.Fej, k.a.Tablak);
        id = MentesTranzakcio(db, k);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(MentesHibaUzenet);
        return 0;
    }
    if (id < 0) {
        const bool torolt = GetBuildNo(db, k.ModositandoId, u"zododo"_s) < 0;
        FigyelmeztetoUzenet(torolt ? KeziMentesTorolveUzenet : KeziMentesModositvaUzenet);
        e.Rendben = false;
        return 0;
    }
    k.a.MentettId = id;
    // Runs after the commit, so a refused settlement leaves the invoice stored. A modification had
    // its settlement refreshed inside the save.
    if (k.ModositandoId == 0)
        AutomatikusKiegyenlites(db, k.a, id);
    return id;
}
