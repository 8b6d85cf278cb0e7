/*
 * Keeps the header of an invoice being edited consistent when one of its inputs changes. The
 * functions share the TSzamlaAllapot passed in and the session's split-address row, and they
 * cascade: a buyer can bring a payment method, which moves the due date, which can move the
 * performance date, which can fetch another rate. Buyer data go into the split-address row first,
 * and the header text is then rebuilt from that row. A step reads what the steps before it stored,
 * so dates, currency and languages must be in the state before the rules that use them run.
 */
#include "invoice/szamlafej.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "core/arujraszamolas.h"
#include "core/beallitasok.h"
#include "core/bizonylatellenorzes.h"
#include "core/bizonylatrutinok.h"
#include "core/forditas.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "invoice/szamlamegjegyzes.h"
#include "invoice/szamlaosszesites.h"
#include "invoice/szamlaszamozas.h"

using namespace Qt::StringLiterals;

namespace {

// Separates the lines of the buyer text, both in the final join and inside the shipping block, so
// the parts read as one text.
const QString kSorveg = u"\r\n"_s;

// FORDITAS tags of the buyer data captions.
constexpr int kAdoszamTag = 34;
constexpr int kEUAdoszamTag = 35;
constexpr int kSzallitasiCimTag = 159;

// The colon belongs to the returned caption, so it is also part of what is remembered and later
// searched for by NyelviFeliratCsere.
QString Felirat(QSqlDatabase db, const TSzamlaAllapot& a, int tag)
{
    return ForditasLekerdezes(db, tag, a.Fej.NyelvElso, a.Fej.NyelvMasod) + u':';
}

// Outer blanks and case do not count: " vevő kft. " equals "Vevő Kft.", and two blank strings are
// equal too.
bool EgyezikKisNagybetuNelkul(const QString& x, const QString& y)
{
    return x.trimmed().compare(y.trimmed(), Qt::CaseInsensitive) == 0;
}

QString AlapOrszag(QSqlDatabase db)
{
    return GetBeallitasKapcsolattal(db, u"Alapértelmezett ország"_s, u"Magyarország"_s);
}

// The country written after the town: only one that is set and differs exactly from the
// default country (a blank one would leave a dangling ", ").
QString OrszagUtotag(const QString& orszag, const QString& alapOrszag)
{
    // A default of "MAGYARORSZÁG" does not match "Magyarország", so the town line then reads "7621
    // Pécs, Magyarország".
    if (orszag.trimmed().isEmpty() || orszag == alapOrszag)
        return {};
    return u", "_s + orszag;
}

// The forint counts as a home currency even when Main().FoDevizaNev names another one; for either
// of them the rate is fixed at 1.
bool FoDeviza(const QString& deviza)
{
    return IsForintDeviza(deviza) || EgyezikKisNagybetuNelkul(deviza, Main().FoDevizaNev);
}

bool Storno(const TSzamlaAllapot& a)
{
    return a.Nyitas.Mod == KiallitasMod::Storno;
}

// Decimals and bank data of one currency; the zeros and empty strings stand when the currency has
// no row.
struct TDevizaAdatok {
    int TizedesEar = 0;
    int TizedesResz = 0;
    int TizedesVeg = 0;
    QString Bankszamla;
    QString Swift;
    QString BankNev;
};

// Matches the name without regard to case, as a currency offered from an earlier document can be
// "eur" while the table holds "EUR". Of several matching rows the lowest id wins, which keeps the
// answer stable.
TDevizaAdatok DevizaAdatok(QSqlDatabase db, const QString& deviza)
{
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select tizedesear, tizedesresz, tizedesveg, bankzododoszam, swift, bankneve "
                                     "from devizanem where lower(megnevezes) = lower(?) order by id limit 1"_s,
                                     {deviza.trimmed()});
    TDevizaAdatok d;
    if (q.next()) {
        d.TizedesEar = q.value(0).toInt();
        d.TizedesResz = q.value(1).toInt();
        d.TizedesVeg = q.value(2).toInt();
        d.Bankszamla = q.value(3).toString();
        d.Swift = q.value(4).toString();
        d.BankNev = q.value(5).toString();
    }
    return d;
}

// Lets DevizanemValtozas skip the conversion and its rate prompt when the invoice has no lines
// yet.
bool VanTetel(QSqlDatabase db, const TSzamlaAllapot& a)
{
    return RekordokSzama(db, u"id"_s, TetelTablaSqlNev(a.Tablak.Tetel), {}) > 0;
}

// The shipping-address block under the buyer address; empty when none is printed.
QString SzallitasiCimBlokk(QSqlDatabase db, TSzamlaAllapot& a, const QSqlQuery& u)
{
    const auto v = [&](const char* mezo) { return u.value(QLatin1String(mezo)).toString(); };
    const QString posNev = v("posnev"), posOrszag = v("posorszag"), posIrsz = v("posirsz"), posVaros = v("posvaros"),
                  posCim = v("poscim");
    // Postcode, town and street are all required; a missing name or country does not stop the
    // block.
    if (posIrsz.trimmed().isEmpty() || posVaros.trimmed().isEmpty() || posCim.trimmed().isEmpty())
        return {};
    // Five fields have to agree before the two addresses count as the same, so a different name
    // alone is enough to print the block.
    const bool azonos = EgyezikKisNagybetuNelkul(posNev, v("szlanev"))
                        && EgyezikKisNagybetuNelkul(posOrszag, v("szlaorszag"))
                        && EgyezikKisNagybetuNelkul(posIrsz, v("szlairsz"))
                        && EgyezikKisNagybetuNelkul(posVaros, v("szlavaros"))
                        && EgyezikKisNagybetuNelkul(posCim, v("szlacim"));
    if (azonos || GetBeallitasKapcsolattal(db, u"Szállítási cím nyomtatása a számlán"_s, u"0"_s) != u"1"_s)
        return {};
    // Remembered exactly as written into the block, because NyelvValtozas finds the caption by
    // this text when a language changes.
    a.SzallitasiCimFelirat = Felirat(db, a, kSzallitasiCimTag);
    // The leading line break ends an invoice note standing before the block; without a note it
    // leaves an empty line above the caption.
    QString blokk = kSorveg + a.SzallitasiCimFelirat + kSorveg;
    if (!posNev.trimmed().isEmpty() && !EgyezikKisNagybetuNelkul(posNev, v("szlanev")))
        blokk += posNev + kSorveg;
    blokk += posIrsz + u' ' + posVaros + OrszagUtotag(posOrszag, AlapOrszag(db)) + kSorveg + posCim;
    return blokk;
}

// Makes sure the row exists, then writes the buyer's part. Either failure becomes an exception, so
// the caller does not go on to rebuild the text from an address that was not stored.
void CimIras(QSqlDatabase db, const TSzamlaAllapot& a, const TCimAdatok& cim)
{
    const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
    if (!CimbontasLetrehozas(db, sor) || !CimbontasCimIras(db, sor, CimTipusVevo, cim))
        throw AdatbazisHiba(u"A címadatok frissítése nem sikerült, próbálja újra!"_s);
}

// Offers no pad while the invoice is loading, nor for a hand-written invoice, whose number is
// typed.
void TombFelajanlas(QSqlDatabase db, TSzamlaAllapot& a)
{
    if (!a.BetoltesFolyamatban && !a.KeziSzamla())
        BizonylatTombFelajanlasMeghivasa(db, a);
}

} // namespace

TCimbontasSor SzamlaCimbontasSor(QSqlDatabase db, const TSzamlaAllapot& a)
{
    return SzamlaCimbontasSor(db, a.Fej.Id, a.Tablak.Cimbontas);
}

TCimbontasSor SzamlaCimbontasSor(QSqlDatabase db, int fejId, const QString& tabla)
{
    // The session holds one split-address row; one copied from a source document may still carry
    // the source's key.
    QSqlQuery q = LekerdezesFuttatas(db, u"select fejid, fejtipus from "_s + TempTablaNev(tabla)
                                             + u" order by (fejtipus = 'S') desc, fejid limit 1"_s);
    // An 'S' row sorts ahead of the other types, then the lowest fejid. A row keyed (7, 'Z') is
    // used under that key, so later writes update it instead of adding a second row. The empty
    // check also protects at(0), which needs at least one character.
    if (q.next() && !q.value(1).toString().isEmpty())
        return {tabla, q.value(0).toInt(), q.value(1).toString().at(0)};
    return {tabla, fejId, u'S'};
}

// --- Buyer

void UgyfelAdatokBeallitasa(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, bool fizmodBeallitas, bool modBeallitas)
{
    // This return and the one for a partner without a row come before the first write, so state
    // and split address stay as they were.
    if (ugyfelId <= 0)
        return;
    QSqlQuery u = LekerdezesFuttatas(
        db,
        u"select id, szlanev, szlaorszag, szlairsz, szlavaros, szlacim, fizmodkod, kedvezmeny, adoszam, euadoszam, "
        "zododozasimod, posnev, posorszag, posirsz, posvaros, poscim, megjegyzesszla from ugyfel where id = ?"_s,
        {ugyfelId});
    if (!u.next())
        return;
    const auto v = [&](const char* mezo) { return u.value(QLatin1String(mezo)).toString(); };

    TCimAdatok cim;
    cim.Orszag = v("szlaorszag").trimmed();
    cim.Irsz = v("szlairsz").trimmed();
    cim.Varos = v("szlavaros").trimmed();
    cim.Utca = v("szlacim").trimmed();
    cim.Adoszam = v("adoszam").trimmed();
    cim.EUAdoszam = v("euadoszam").trimmed();
    // Blanks alone do not count as a note, but a real note is kept untrimmed. Note and shipping
    // block share EgyebLent, with the note first.
    if (!v("megjegyzesszla").trimmed().isEmpty())
        cim.EgyebLent = v("megjegyzesszla");
    if (!a.KeziSzamla()) // a hand-written invoice has no shipping-address block
        cim.EgyebLent += SzallitasiCimBlokk(db, a, u);
    // Stored before the header is touched: if this throws, name, id and data text are still those
    // of the former buyer.
    CimIras(db, a, cim);

    if (modBeallitas && a.TipusValaszthato) {
        // Just "P" and "E" decide, in either case; another value keeps the present type.
        const QString mod = v("zododozasimod").trimmed().toUpper();
        if (mod == u"P"_s)
            a.EszamlaTipus = false;
        else if (mod == u"E"_s)
            a.EszamlaTipus = true;
    }
    a.Fej.UgyfelNev = v("szlanev");
    a.Fej.UgyfelId = u.value(u"id"_s).toInt();
    // Reads back the row written by CimIras above, so it cannot move ahead of it.
    Ugyfelcimkijelzes(db, a);

    const int fizmod = u.value(u"fizmodkod"_s).toInt();
    // 0 means the partner has no payment method set. An unchanged method leaves the dates alone,
    // except on a hand-written invoice, where the date rule runs again anyway.
    if (fizmodBeallitas && fizmod != 0 && (fizmod != a.Fej.FizmodKod || a.KeziSzamla())) {
        a.Fej.FizmodKod = fizmod;
        FizmodValtozas(db, a);
    }
}

void Ugyfelcimkijelzes(QSqlDatabase db, TSzamlaAllapot& a)
{
    const TCimbontasCim c = CimbontasCimOlvasas(db, SzamlaCimbontasSor(db, a), CimTipusVevo);
    // With no address found the present text stays, which keeps buyer data that exist as text
    // alone.
    if (!c.Talalt)
        return;
    QStringList sorok;
    sorok << c.Cim.Irsz + u' ' + c.Cim.Varos + OrszagUtotag(c.Cim.Orszag, AlapOrszag(db));
    sorok << c.Cim.Utca;
    if (!c.Cim.Adoszam.trimmed().isEmpty()) {
        // A hand-written invoice has fixed Hungarian captions; the others follow the two invoice
        // languages. The caption is remembered for a later language change.
        a.AdoszamFelirat = a.KeziSzamla() ? u"Adószám:"_s : Felirat(db, a, kAdoszamTag);
        sorok << a.AdoszamFelirat + u' ' + c.Cim.Adoszam;
    }
    if (!c.Cim.EUAdoszam.trimmed().isEmpty()) {
        a.EUAdoszamFelirat = a.KeziSzamla() ? u"EU adószám:"_s : Felirat(db, a, kEUAdoszamTag);
        sorok << a.EUAdoszamFelirat + u' ' + c.Cim.EUAdoszam;
    }
    if (!c.Cim.EgyebLent.isEmpty())
        sorok << c.Cim.EgyebLent;
    a.Fej.UgyfelAdatok = sorok.join(kSorveg);
}

bool UgyfelValasztas(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, const TSzamlaFejAblakok& ablakok)
{
    // Has to come first: the offers below can change the languages, and NyelvValtozas then
    // rewrites the captions of the text built here.
    UgyfelAdatokBeallitasa(db, a, ugyfelId, true, true);
    const bool arfolyamFokusz = IntelligensFelajanlasFunkcio(db, a, a.Fej.UgyfelId, ablakok);
    const bool dijbekerobol = a.Nyitas.ForrasTipus.compare(ForrasDijbekero, Qt::CaseInsensitive) == 0;
    // The debt check gets the source record's id just when the source type is ForrasDijbekero; for
    // other sources it gets 0.
    if (!a.KeziSzamla())
        VevoKintlevosegEllenorzes(db, a.Fej.UgyfelId, dijbekerobol ? a.Nyitas.ForrasId : 0);
    return arfolyamFokusz;
}

bool IntelligensFelajanlasFunkcio(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, const TSzamlaFejAblakok& ablakok)
{
    if (a.Nyitas.ForrasId != 0 || ugyfelId <= 0
        || GetBeallitasKapcsolattal(db, u"EU adomentes eszleles"_s, u"0"_s) != u"1"_s)
        return false;
    QSqlQuery q = PartnerUtolsoBizonylatAdatai(db, u"zododo,teljigazolas,szallitolevel,dijbekero,arajanlat"_s,
                                               ugyfelId);
    if (!q.isActive() || !q.next())
        return false;
    const int nyelv1 = q.value(u"nyelvelso"_s).toInt();
    const int nyelv2 = q.value(u"nyelvmasod"_s).toInt();
    const QString deviza = q.value(u"devizanem"_s).toString().trimmed();
    // The values are copied out before finish(), after which the row can no longer be read; the
    // calls below run further queries on the same connection.
    q.finish();
    // The first language must be set, while the second is taken over as it stands, even 0.
    if (!a.KeziSzamla() && nyelv1 > 0 && (nyelv1 != a.Fej.NyelvElso || nyelv2 != a.Fej.NyelvMasod)) {
        a.Fej.NyelvElso = nyelv1;
        a.Fej.NyelvMasod = nyelv2;
        NyelvValtozas(db, a);
    }
    if (!deviza.isEmpty() && deviza.compare(a.Fej.Devizanem.trimmed(), Qt::CaseInsensitive) != 0) {
        DevizanemValtozas(db, a, deviza, ablakok);
        // Judged from the state after the change: a zero rate in an editable box means the user
        // has to type one.
        return a.Arfolyam.IsZero() && ArfolyamSzerkesztheto(a);
    }
    return false;
}

bool UgyfelCimSzerkesztes(QSqlDatabase db, TSzamlaAllapot& a, const CimSzerkesztoAblak& ablak)
{
    if (a.Fej.UgyfelNev.trimmed().isEmpty()) {
        FigyelmeztetoUzenet(u"Kérem, először adja meg a partner nevét!"_s);
        return false;
    }
    if (!CimSzerkesztes(db, CimTipusVevo, SzamlaCimbontasSor(db, a), a.Fej.UgyfelId, a.Fej.UgyfelAdatok, ablak))
        return false;
    Ugyfelcimkijelzes(db, a);
    return true;
}

bool PartnerAdatlapNyithato(const TSzamlaAllapot& a)
{
    // A positive id means a partner from the register, so the right alone decides; without an id
    // the message depends on whether a name was typed.
    if (a.Fej.UgyfelId > 0)
        return JogosultsagEllenorzes(u"PARTNER_MEGTEKINT"_s);
    if (!a.Fej.UgyfelNev.trimmed().isEmpty())
        FigyelmeztetoUzenet(
            u"A partner nevét szabadon gépelte be és nem a törzsből választotta ki, emiatt a partnernek "
            "nincs adatlapja!"_s);
    else
        FigyelmeztetoUzenet(u"A Keresés gombra kattintva előbb válasszon ki egy partnert!"_s);
    return false;
}

// --- Issuer

void SzallitoiprofilBeallitasa(QSqlDatabase db, TSzamlaAllapot& a, int profilId)
{
    // 0 stands for the company and a positive id for a profile row. A negative id matches neither
    // branch, so the issuer text stays as loaded.
    if (profilId == 0) {
        KiallitoAdatokErtekadasa(db, a);
    } else if (profilId > 0 && RekordokSzama(db, u"id"_s, u"szallitoiprofil"_s, u"id = ?"_s, {profilId}) > 0) {
        // The currency's bank data are left empty here, unlike in the company branch, so a
        // currency change has no reason to rebuild a profile's text.
        const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
        if (CimbontasLetrehozas(db, sor))
            a.Fej.KiallitoAdatok = KiallitoAdatokFeltoltese(db, a.Fej.NyelvElso, a.Fej.NyelvMasod, {}, {}, {}, profilId,
                                                            &sor);
    }
    // Remembered even when no text was built, so a later language change tries the same profile
    // again.
    a.SzallitoiProfilId = profilId;
}

void KiallitoAdatokErtekadasa(QSqlDatabase db, TSzamlaAllapot& a)
{
    if (a.KiallitoBetoltesFolyamatban)
        return;
    // Cleared before the checks, so a company without address or tax number leaves an empty issuer
    // text instead of the former one.
    a.Fej.KiallitoAdatok.clear();
    if (!CegCimEllenorzes(db))
        return;
    const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
    if (!CimbontasLetrehozas(db, sor))
        return;
    // Reads the bank data by Fej.Devizanem, so a currency change has to store the new currency
    // before it calls this.
    const TDevizaAdatok d = DevizaAdatok(db, a.Fej.Devizanem);
    a.Fej.KiallitoAdatok = KiallitoAdatokFeltoltese(db, a.Fej.NyelvElso, a.Fej.NyelvMasod, d.Bankszamla, d.Swift,
                                                    d.BankNev, 0, &sor);
}

bool SzallitoiProfilValasztas(QSqlDatabase db, TSzamlaAllapot& a, int profilId)
{
    if (Storno(a)) {
        FigyelmeztetoUzenet(u"Érvénytelenítő számla kiállítása esetén a szállítói profil nem változtatható meg!"_s);
        return false;
    }
    SzallitoiprofilBeallitasa(db, a, profilId);
    TombFelajanlas(db, a);
    return true;
}

// --- Dates and payment method

int FizmodNapok(QSqlDatabase db, int fizmodKod)
{
    QSqlQuery q = LekerdezesFuttatas(db, u"select esedekesseg from fizmod where id = ?"_s, {fizmodKod});
    return q.next() ? q.value(0).toInt() : 0;
}

void ZododoEsedekessegBeallitas(QSqlDatabase db, TSzamlaAllapot& a)
{
    TSzamlaFej& f = a.Fej;
    // Without an issue date there is nothing to count from; cancelling and correcting invoices
    // keep the dates they were given.
    if (!f.Kelt.isValid() || a.Nyitas.Mod == KiallitasMod::Storno || a.Nyitas.Mod == KiallitasMod::Modosito)
        return;
    const int napok = FizmodNapok(db, f.FizmodKod);
    const QString szabaly = a.TeljesitesSzabaly.trimmed();
    // Here the due date counts from the performance date: 2024-03-05 plus 8 days gives 2024-03-13.
    // The performance date is an input of this rule and is not written.
    if (szabaly == TeljesitesSzabalyTeljbolFizhat) {
        // Without a performance date the issue date stands in, so the due date never goes blank.
        f.Esedekesseg = (f.Teljesites.isValid() ? f.Teljesites : f.Kelt).addDays(napok);
        return;
    }
    // The other rules count from the issue date: 2024-03-01 plus 8 days gives 2024-03-09. The
    // performance date then follows the due date or the issue date, or keeps a valid value when no
    // rule is set.
    f.Esedekesseg = f.Kelt.addDays(napok);
    bool teljesitesValtozott = true;
    if (szabaly == TeljesitesSzabalyEsedekesseg)
        f.Teljesites = f.Esedekesseg;
    else if (szabaly == TeljesitesSzabalyKelt || !f.Teljesites.isValid())
        f.Teljesites = f.Kelt;
    else
        teljesitesValtozott = false;
    // Matches both TELJESITES and TELJESITES-ELOTTI. Their rate belongs to the performance date,
    // so it is looked up again once that date has been assigned.
    if (teljesitesValtozott && a.ArfolyamSzabaly.contains(ArfolyamSzabalyTeljesites))
        ArfolyamErtekadasa(db, a, a.ArfolyamSzabaly);
}

void KeltKilepes(QSqlDatabase db, TSzamlaAllapot& a, const QDate& belepesiDatum)
{
    TSzamlaFej& f = a.Fej;
    // Leaving the box unchanged must not recalculate, or a performance date typed by hand would be
    // overwritten.
    if (f.Kelt.isValid() && f.Kelt == belepesiDatum)
        return;
    if (!f.Kelt.isValid())
        f.Kelt = QDate::currentDate();
    // Under TELJBOLFIZHAT the due date hangs on the performance date, so a new issue date does not
    // move it.
    if (a.TeljesitesSzabaly.trimmed() != TeljesitesSzabalyTeljbolFizhat)
        ZododoEsedekessegBeallitas(db, a);
    // KELT is part of KELT and KELT-ELOTTI but not of the TELJESITES rules, whose rate does not
    // depend on this date.
    if (a.ArfolyamSzabaly.contains(ArfolyamSzabalyKelt))
        ArfolyamErtekadasa(db, a, a.ArfolyamSzabaly);
    // A new number is needed just when the year changes: with ZododoEv 2024, 2024-12-31 keeps the
    // number and 2025-01-02 does not.
    if (f.Kelt.year() != f.ZododoEv && !a.KeziSzamla()) // a hand-written number is typed
        ZododoszamBeallitas(db, a, false);
}

void TeljesitesKilepes(QSqlDatabase db, TSzamlaAllapot& a, const QDate& belepesiDatum)
{
    TSzamlaFej& f = a.Fej;
    if (f.Teljesites.isValid() && f.Teljesites == belepesiDatum)
        return;
    const QString szabaly = a.TeljesitesSzabaly.trimmed();
    // Refilled before the due date is counted below, since that step may start from this date.
    if (!f.Teljesites.isValid())
        f.Teljesites = szabaly == TeljesitesSzabalyEsedekesseg ? f.Esedekesseg : f.Kelt;
    if (szabaly == TeljesitesSzabalyTeljbolFizhat)
        ZododoEsedekessegBeallitas(db, a);
    if (a.ArfolyamSzabaly.contains(ArfolyamSzabalyTeljesites))
        ArfolyamErtekadasa(db, a, a.ArfolyamSzabaly);
}

void EsedekessegKilepes(QSqlDatabase db, TSzamlaAllapot& a)
{
    TSzamlaFej& f = a.Fej;
    // A due date that is present stays, whatever the rule. The invoice mode is not looked at, so
    // an emptied box is refilled on a cancelling invoice too.
    if (f.Esedekesseg.isValid())
        return;
    const bool teljesitesbol = a.TeljesitesSzabaly.trimmed() == TeljesitesSzabalyTeljbolFizhat
                               && f.Teljesites.isValid();
    f.Esedekesseg = (teljesitesbol ? f.Teljesites : f.Kelt).addDays(FizmodNapok(db, f.FizmodKod));
}

void KeltModositasTiltva(QSqlDatabase db)
{
    // The setting decides just the wording; the date stays locked either way.
    if (GetBeallitasKapcsolattal(db, u"NAVONLINE-USER"_s, {}).isEmpty())
        FigyelmeztetoUzenet(u"A számla kelte módosítása nincs engedélyezve!"_s);
    else
        FigyelmeztetoUzenet(u"A NAV online kapcsolat miatt a számla kelte módosítása nem engedélyezett!"_s);
}

void FizmodValtozas(QSqlDatabase db, TSzamlaAllapot& a)
{
    ZododoEsedekessegBeallitas(db, a);
    TombFelajanlas(db, a);
}

// --- Currency and rate

QDate ArfolyamDatum(const TSzamlaAllapot& a)
{
    return a.ArfolyamSzabaly.contains(ArfolyamSzabalyTeljesites) ? a.Fej.Teljesites : a.Fej.Kelt;
}

bool ArfolyamSzerkesztheto(const TSzamlaAllapot& a)
{
    return a.PenznemValaszthato && !FoDeviza(a.Fej.Devizanem);
}

void ArfolyamErtekadasa(QSqlDatabase db, TSzamlaAllapot& a, const QString& szabaly)
{
    if (!a.PenznemValaszthato)
        return;
    if (FoDeviza(a.Fej.Devizanem)) {
        a.Arfolyam = Decimal(1);
        return;
    }
    // Goes by the rule passed in, not by a.ArfolyamSzabaly, hence no call of ArfolyamDatum here.
    const QDate datum = szabaly.contains(ArfolyamSzabalyTeljesites) ? a.Fej.Teljesites : a.Fej.Kelt;
    // The "-ELOTTI" rules may reach back to an earlier day. With 380.5 stored for 2024-02-28 and
    // nothing for 2024-03-02, an issue date of 2024-03-02 gives 0 under KELT and 380.5 under
    // KELT-ELOTTI. A missing date gives 0.
    a.Arfolyam = datum.isValid() ? TaroltArfolyam(db, a.Fej.Devizanem, datum, ElottiArfolyamSzabaly(szabaly))
                                 : Decimal();
}

QList<std::pair<QString, QString>> ArfolyamSzabalyMenuElemek()
{
    return {
        {u"Árfolyam a számla kelte szerint"_s, ArfolyamSzabalyKelt},
        {u"Árfolyam a számla teljesítés dátuma szerint"_s, ArfolyamSzabalyTeljesites},
        {u"Árfolyam a számla kelte vagy azelőtti utolsó ismert árfolyam szerint"_s, ArfolyamSzabalyKeltElotti},
        {u"Árfolyam a számla teljesítése vagy azelőtti utolsó ismert árfolyam szerint"_s,
         ArfolyamSzabalyTeljesitesElotti},
    };
}

void ArfolyamSzabalyValasztas(QSqlDatabase db, TSzamlaAllapot& a, const QString& szabaly)
{
    // Kept in the state so that later date and currency changes look up the rate by the same rule.
    a.ArfolyamSzabaly = szabaly;
    ArfolyamErtekadasa(db, a, szabaly);
}

bool DevizanemValtozas(QSqlDatabase db, TSzamlaAllapot& a, const QString& ujDevizanem, const TSzamlaFejAblakok& ablakok)
{
    const QString regi = a.Fej.Devizanem;
    a.ElozoDevizanem = regi;
    // Loaded up front, because the line conversion needs the new decimals before the header takes
    // them.
    const TDevizaAdatok d = DevizaAdatok(db, ujDevizanem);
    bool arfolyamMegadva = false;
    // Loading passes the header's own currency, which differs from nothing and so skips the
    // conversion.
    if (!regi.trimmed().isEmpty() && !EgyezikKisNagybetuNelkul(regi, ujDevizanem) && VanTetel(db, a)) {
        Decimal szorzo;
        // Towards the forint the rate in the box already is the factor: 10.5 EUR at 400 becomes
        // 4200.
        if (!IsForintDeviza(regi) && IsForintDeviza(ujDevizanem) && !a.Arfolyam.IsZero()) {
            szorzo = a.Arfolyam;
        } else {
            // Nothing is touched before the prompt answers: a cancel leaves the invoice as it was.
            if (!ablakok.ArfolyamMegadas)
                return false;
            const ArfolyamKerdes k = ArfolyamKerdesOsszeallitasa(db, regi, ujDevizanem, a.ArfolyamSzabaly,
                                                                 ArfolyamDatum(a), Main().FoDevizaNev);
            const std::optional<ArfolyamEredmeny> e = ablakok.ArfolyamMegadas(k);
            if (!e)
                return false;
            // Factor and rate differ here: from forint to EUR at 400 a price of 4000 becomes 10,
            // while the box shows 400.
            szorzo = e->Szorzo;
            a.Arfolyam = e->DevizaArfolyam;
            arfolyamMegadva = true;
        }
        // The result is not used: lines that could not be converted stay as they were, the user
        // gets a message, and the currency still changes.
        DevizaValtas(db, a, d.TizedesEar, d.TizedesResz, szorzo);
    }
    // Set before the steps below, since issuer bank data and rate offer both read the header's
    // currency.
    a.Fej.Devizanem = ujDevizanem;
    a.ElozoDevizanem = ujDevizanem;
    if (FoDeviza(ujDevizanem))
        a.Arfolyam = Decimal(1);
    // One digit each for quantity, unit price, amount and total: quantity 2 with a currency of 3,
    // 2 and 1 decimals gives "2321".
    a.Fej.TizedesBeallitasok = QString::number(Main().MennyisegTizedes) + QString::number(d.TizedesEar)
                               + QString::number(d.TizedesResz) + QString::number(d.TizedesVeg);
    // Just the company's own issuer data, profile 0, carry the bank account of the currency.
    if (!a.BetoltesFolyamatban && a.SzallitoiProfilId == 0)
        KiallitoAdatokErtekadasa(db, a);
    // A rate typed into the prompt must not be replaced by the stored one, as the lines were
    // converted with it.
    if (!arfolyamMegadva)
        ArfolyamErtekadasa(db, a, a.ArfolyamSzabaly);
    // Called directly and not through TombFelajanlas, so the pad is offered during loading too.
    if (!a.KeziSzamla()) // a typed number: no pad to offer
        BizonylatTombFelajanlasMeghivasa(db, a);
    return true;
}

bool DevizaValtas(QSqlDatabase db, TSzamlaAllapot& a, int egysegarTizedes, int osszegTizedes, const Decimal& szorzo)
{
    const bool ok = TetelAfaUjraszamitas(db, u"ZODODOTETEL"_s, TetelTablaSqlNev(a.Tablak.Tetel), egysegarTizedes,
                                         osszegTizedes, szorzo);
    // The totals are computed after a failed conversion as well, from the lines as they then
    // stand.
    CalcOsszesen(db, a);
    return ok;
}

QString TetelOszlopFormatum(int tizedes, const QString& deviza)
{
    return u"#,###0"_s + TizedesFormatum(u'0', tizedes) + u' ' + deviza;
}

bool ArfolyamRogzitesEllenorzes(const TSzamlaAllapot& a, const QDate& ma)
{
    // The right is checked first, so a user without it gets that message even for a future day.
    if (!JogosultsagEllenorzes(u"ARFOLYAM_UJ"_s))
        return false;
    if (!UjArfolyamRogzitheto(ArfolyamDatum(a), ma)) {
        FigyelmeztetoUzenet(JovobeliArfolyamUzenet);
        return false;
    }
    return true;
}

bool GepeltArfolyamRogzitendo(const TSzamlaAllapot& a, const Decimal& belepesiArfolyam, const QDate& ma)
{
    // A box that held 0 on entry had no rate to offer. Overtyping 390 with 395 is therefore not
    // recorded, nor is a box left at 0.
    return !a.ArfolyamRogzitesTiltott && belepesiArfolyam.IsZero() && !a.Arfolyam.IsZero()
           && UjArfolyamRogzitheto(ArfolyamDatum(a), ma);
}

// --- Languages

void NyelviFeliratCsere(QString& szoveg, QString& felirat, const QString& ujFelirat)
{
    // An empty caption would be found at position 0 and put the new one in front of the text.
    if (felirat.trimmed().isEmpty())
        return;
    const qsizetype hely = szoveg.indexOf(felirat);
    if (hely < 0)
        return;
    szoveg.replace(hely, felirat.size(), ujFelirat);
    // Changes together with the text, so the next language change searches for what really stands
    // there.
    felirat = ujFelirat;
}

void NyelvValtozas(QSqlDatabase db, TSzamlaAllapot& a)
{
    // A negative profile id marks issuer data kept as loaded, which a language change must not
    // rebuild.
    if (!a.BetoltesFolyamatban && a.SzallitoiProfilId >= 0)
        SzallitoiprofilBeallitasa(db, a, a.SzallitoiProfilId);
    const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
    TCimbontasCim c = CimbontasCimOlvasas(db, sor, CimTipusVevo);
    // With a split address just the shipping caption is stored as text; Ugyfelcimkijelzes writes
    // the tax captions anew, so they need no swap here.
    if (c.Kitoltott) {
        NyelviFeliratCsere(c.Cim.EgyebLent, a.SzallitasiCimFelirat, Felirat(db, a, kSzallitasiCimTag));
        CimbontasCimIras(db, sor, CimTipusVevo, c.Cim); // a failed caption swap keeps the old caption
        Ugyfelcimkijelzes(db, a);
    } else {
        // Without a split address the header text is the single source, so the three captions are
        // swapped in place.
        NyelviFeliratCsere(a.Fej.UgyfelAdatok, a.SzallitasiCimFelirat, Felirat(db, a, kSzallitasiCimTag));
        NyelviFeliratCsere(a.Fej.UgyfelAdatok, a.AdoszamFelirat, Felirat(db, a, kAdoszamTag));
        NyelviFeliratCsere(a.Fej.UgyfelAdatok, a.EUAdoszamFelirat, Felirat(db, a, kEUAdoszamTag));
    }
    SzarmaztatasMegjelenitese(db, a);
}
