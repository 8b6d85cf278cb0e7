/*
 * Decides whether an invoice being edited may go on to be previewed, issued or saved. Ellenorzesok
 * is the entry point: it runs the long chain in FoMenet for passes other than the save pass, then
 * a few common header tests, and for saving the short recheck in MentesMenet. Steps hand back a
 * result whose Tovabb flag, when false, ends the chain, and whose focus value tells the caller
 * which field to put right. The checks are not read-only: they question the user, adjust the
 * shared TSzamlaAllapot and write to the temporary item table, the split address and the partner
 * record. Order matters, because the reporting decision in BejelentesDontes sets NavStatus, which
 * later steps read.
 */
#include "invoice/szamlaellenorzes.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/bizonylatellenorzes.h"
#include "core/cimbontas.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlafej.h"
#include "invoice/szamlamentes.h"
#include "invoice/szamlaosszesites.h"
#include "nav/afaesetek.h"
#include "nav/navnormalizalo.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCim = u"Figyelmeztetés"_s;
const QString kKerdesCim = u"Kérdés"_s;

using Eredmeny = TSzamlaEllenorzesEredmeny;

// Shows the warning itself and returns the stopping result, so a caller can write "return
// Elutasit(...)" and must not show the same message again.
Eredmeny Elutasit(const QString& uzenet, EllenorzesFokusz fokusz = EllenorzesFokusz::Nincs)
{
    FigyelmeztetoUzenet(uzenet, kCim);
    return {false, fokusz};
}

constexpr Eredmeny kTovabb{true, EllenorzesFokusz::Nincs};
// Stops the chain with no message from this file and no field to focus, mostly after the user has
// declined to continue.
constexpr Eredmeny kMegse{false, EllenorzesFokusz::Nincs};

// Text made only of whitespace counts as empty. FoMenet relies on this, since it stores a single
// space in blank buyer fields of a set-aside invoice and they still test as empty later.
bool Ures(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A party's tax numbers as the address box and the split address give them.
struct TAdoszamok {
    QString Adoszam;
    QString EuAdoszam;
    QString Orszag;
    // True when the split address was found and filled in; Orszag is then taken from it, otherwise
    // it starts out empty.
    bool Mezokbol = false;
    // The country is left out on purpose of this test: a party with a country but neither number
    // still counts as having no tax number.
    bool Ures() const { return Adoszam.isEmpty() && EuAdoszam.isEmpty(); }
};

// Starts from the numbers in the split address, then passes them together with the free text of
// the address box to AdoszamDetektFromBox. Any type other than CimTipusVevo is handled as the
// issuer, with the letter K and the issuer's text.
TAdoszamok FelAdoszamai(QSqlDatabase db, const TSzamlaAllapot& a, const QString& tipus)
{
    const TCimbontasCim c = CimbontasCimOlvasas(db, SzamlaCimbontasSor(db, a), tipus);
    TAdoszamok sz;
    sz.Mezokbol = c.Talalt && c.Kitoltott;
    sz.Orszag = sz.Mezokbol ? c.Cim.Orszag : QString();
    sz.Adoszam = c.Cim.Adoszam;
    sz.EuAdoszam = c.Cim.EUAdoszam;
    const bool vevo = tipus == CimTipusVevo;
    AdoszamDetektFromBox(db, vevo ? u'V' : u'K', vevo ? a.Fej.UgyfelAdatok : a.Fej.KiallitoAdatok, sz.Adoszam,
                         sz.EuAdoszam, sz.Mezokbol, sz.Orszag);
    return sz;
}

// Compares as text, so the setting must match ertek exactly; with the default argument a stored
// "true" or "01" counts as off.
bool Beallitas(QSqlDatabase db, const QString& kulcs, const QString& alap, const QString& ertek = u"1"_s)
{
    return GetBeallitasKapcsolattal(db, kulcs, alap) == ertek;
}

// Tests just that a user name is stored. Nothing is sent to NAV here, so a true result does not
// prove that the login works.
bool NavFiok(QSqlDatabase db)
{
    return !GetBeallitasKapcsolattal(db, u"NAVONLINE-USER"_s, QString()).isEmpty();
}

bool RegBeallitas(const QString& nev)
{
    return GetRegFuggo(true, u"Beállítások"_s, nev, u"1"_s) == u"1";
}

// Builds the dashed form from the first eight characters of the number and the two codes given:
// "12345678", "2" and "41" become "12345678-2-41".
QString NavForma(const QString& adoszam, const QString& afaKod, const QString& megyeKod)
{
    return adoszam.left(8).toUpper() + u'-' + afaKod + u'-' + megyeKod;
}

// The buyer's tax number and address against the taxpayer data, and the update of the invoice
// and of the partner when the user wants it.
Eredmeny AdozoEllenorzes(QSqlDatabase db, TSzamlaAllapot& a, bool partnerIras, const TSzamlaEllenorzesKornyezet& k)
{
    const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
    const TCimbontasCim vevo = CimbontasCimOlvasas(db, sor, CimTipusVevo);
    // Without a split address row there is nothing to compare, and without a stored NAV user the
    // whole check is skipped.
    if (!vevo.Talalt || !NavFiok(db))
        return kTovabb;
    const TAdoszamok sz = FelAdoszamai(db, a, CimTipusVevo);
    // A blank country is taken as Hungarian. Foreign buyers and buyers with no number, or just a
    // dash in its place, are not checked.
    if (!(sz.Orszag.trimmed().isEmpty() || IsMagyarorszag(sz.Orszag)) || sz.Adoszam.isEmpty() || sz.Adoszam == u"-")
        return kTovabb;
    const bool taxCheck = Beallitas(db, u"NAVONLINE-VEVOTAXCHECKINV"_s, u"1"_s);
    const bool addrCheck = Beallitas(db, u"NAVONLINE-VEVOCIMCHECKINV"_s, u"1"_s);
    // With the tax number check switched off, a default-constructed lookup is passed in place of
    // the caller's online one.
    const TNAVAdoszambolCim nav = ValosAdoszamEllenorzes(sz.Adoszam, false, true,
                                                         taxCheck ? k.Online : AdoszamOnlineLekerdezes{});
    // An invalid number does not block the invoice by itself; the user may still go on, but No is
    // the preselected answer.
    if (!nav.Ervenyes && !IgenNemKerdes(kCim, u"Biztos benne, hogy folytatja a számla kiállítását?"_s, AlapValasz::Nem))
        return kMegse;
    // Modifying invoices and buyers without a filled-in split address leave here, after the
    // validity question above has already applied to them.
    if (!(taxCheck || addrCheck) || a.Nyitas.Mod == KiallitasMod::Modosito || !vevo.Kitoltott)
        return kTovabb;

    const QString navCim = (nav.Irsz.trimmed() + u' ' + nav.Varos.trimmed() + u' ' + nav.Cim.trimmed()).toUpper();
    const QString adottCim
        = (vevo.Cim.Irsz.trimmed() + u' ' + vevo.Cim.Varos.trimmed() + u' ' + vevo.Cim.Utca.trimmed()).toUpper();
    // navCim always holds the two joining spaces, even when the three parts are empty, so it has
    // to be tested with Ures rather than isEmpty. An empty NAV address is never reported as a
    // difference.
    const bool cimElter = addrCheck && !Ures(navCim) && !CompareAddressIsSame(adottCim, navCim);
    const QString& szam = sz.Adoszam;
    const QString navSzam = NavForma(szam, nav.AfaKod, nav.MegyeKod);
    // Brings the entered number to the same form as NavForma: "12345678241" gives "12345678", "2"
    // and "41", so "12345678-2-41".
    const QString adottSzam = szam.left(8).toUpper() + u'-' + szam.mid(8, 1) + u'-' + szam.mid(9, 2);
    // Compared only when the entered number has all 11 characters and both NAV codes have their
    // full length, so a bare eight-character number raises no question. The first eight characters
    // come from the same source on both sides, which means a difference can lie only in the last
    // two parts.
    const bool szamElter = taxCheck && szam.size() == 11 && nav.AfaKod.size() == 1 && nav.MegyeKod.size() == 2
                           && navSzam != adottSzam.toUpper();
    if (!cimElter && !szamElter)
        return kTovabb;

    QString kerdes = cimElter && szamElter ? u"A vevő címe és adószáma"_s
                     : cimElter            ? u"A vevő címe"_s
                                           : u"A vevő adószáma"_s;
    kerdes += u" a NAV nyilvántartásában eltér az itt megadottól!\r\r"_s;
    if (cimElter)
        kerdes += u"Megadott cím: "_s + adottCim + u"\rNAV-nál szereplő cím: "_s + navCim + u"\r\r"_s;
    if (szamElter)
        kerdes += u"Megadott adószám: "_s + adottSzam + u"\rNAV-nál szereplő adószám: "_s + navSzam + u"\r\r"_s;
    kerdes += a.Fej.UgyfelId != 0 ? u"Szeretné frissíteni az adatokat a számlán és a partnernyilvántartásban?"_s
                                  : u"Szeretné frissíteni az adatokat a számlán?"_s;
    // Answering No keeps the entered data and lets the invoice continue; a difference from the NAV
    // data is a warning here, not an obstacle.
    if (!IgenNemKerdes(kCim, kerdes))
        return kTovabb;

    // No partner record is attached, so only the invoice's split address is rewritten. The copy
    // starts from the current address, which keeps the parts that did not differ.
    if (a.Fej.UgyfelId < 1) {
        TCimAdatok c = vevo.Cim;
        if (szamElter)
            c.Adoszam = navSzam.trimmed();
        if (cimElter) {
            c.Irsz = nav.Irsz.trimmed();
            c.Varos = nav.Varos.trimmed();
            c.Utca = nav.Cim.trimmed();
        }
        try {
            if (!CimbontasCimIras(db, sor, CimTipusVevo, c))
                return Elutasit(u"A cím frissítése nem sikerült, próbálja újra!"_s);
            // Runs only once the write has succeeded, and inside the same try, so a database error
            // here also ends in the refusal.
            Ugyfelcimkijelzes(db, a);
        } catch (const AdatbazisHiba&) {
            return Elutasit(u"A cím frissítése nem sikerült, próbálja újra!"_s);
        }
        return kTovabb;
    }

    const QString partnerHiba = u"A cím frissítése nem sikerült a partnernyilvántartásban, próbálja újra!"_s;
    // The preview pass arrives with partnerIras false, so previewing never changes the partner
    // record.
    if (!partnerIras)
        return kTovabb;
    try {
        QSqlQuery q = LekerdezesFuttatas(
            db, u"select SZLAIRSZ, SZLAVAROS, SZLACIM, POSIRSZ, POSVAROS, POSCIM, BUILDNO from UGYFEL where ID = ?"_s,
            {a.Fej.UgyfelId});
        if (!q.next())
            return Elutasit(partnerHiba);
        const QString szlaCim = q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
        const QString posCim = q.value(3).toString() + u' ' + q.value(4).toString() + u' ' + q.value(5).toString();
        const int buildNo = q.value(6).toInt();
        // The postal address follows the billing address only if the two were the same before this
        // change; a separate postal address stays as it is. In the update below each column has a
        // flag and a value, and a false flag writes the old value back.
        const bool posIs = cimElter && CompareAddressIsSame(szlaCim, posCim);
        // Another user's save between the read and the write leaves the row alone.
        QSqlQuery u = LekerdezesFuttatas(
            db,
            u"update UGYFEL set ADOSZAM = case when ? then ? else ADOSZAM end,"
            " SZLAIRSZ = case when ? then ? else SZLAIRSZ end, SZLAVAROS = case when ? then ? else SZLAVAROS end,"
            " SZLACIM = case when ? then ? else SZLACIM end, POSIRSZ = case when ? then ? else POSIRSZ end,"
            " POSVAROS = case when ? then ? else POSVAROS end, POSCIM = case when ? then ? else POSCIM end,"
            " BUILDNO = BUILDNO + 1 where ID = ? and BUILDNO = ?"_s,
            {szamElter, navSzam.trimmed(), cimElter, nav.Irsz.trimmed(), cimElter, nav.Varos.trimmed(), cimElter,
             nav.Cim.trimmed(), posIs, nav.Irsz.trimmed(), posIs, nav.Varos.trimmed(), posIs, nav.Cim.trimmed(),
             a.Fej.UgyfelId, buildNo});
        // No row is affected when BUILDNO has moved on or the partner has been deleted since the
        // read. The user is then asked to try again and the invoice is not refreshed.
        if (u.numRowsAffected() != 1)
            return Elutasit(partnerHiba);
        // Gets just the partner's ID, not the new values, so it has to come after the update.
        UgyfelAdatokBeallitasa(db, a, a.Fej.UgyfelId, false, false);
    } catch (const AdatbazisHiba&) {
        return Elutasit(partnerHiba);
    }
    return kTovabb;
}

// Moves 29 February to the 28th, because five years after a leap year is never a leap year here
// and QDate would be invalid: 2020-02-29 gives 2025-02-28.
QDate OtEvvelKesobb(const QDate& d)
{
    const int nap = d.month() == 2 && d.day() == 29 ? 28 : d.day();
    return QDate(d.year() + 5, d.month(), nap);
}

int TetelSzam(QSqlDatabase db)
{
    return RekordokSzama(db, u"id"_s, TetelTablaSqlNev(TempSzamlaTetel), {});
}

// Asks for confirmation when the chosen invoice book is tied to another currency (type D) or
// payment method (type F). Other types, and a book that is not found, pass without a question.
Eredmeny TombEllenorzes(QSqlDatabase db, const TSzamlaAllapot& a)
{
    if (!a.TombValaszthato || a.ForrasElotagKell)
        return kTovabb;
    QSqlQuery q = LekerdezesFuttatas(db, u"select FELAJANLASTIPUS, FELAJANLASIDK from BIZONYLATTOMB where ID = ?"_s,
                                     {a.BizonylattombId});
    if (!q.next())
        return kTovabb;
    const QString tipus = q.value(0).toString().trimmed();
    const QString idk = q.value(1).toString();
    QString kerdes;
    if (tipus == u"D") {
        QSqlQuery d = LekerdezesFuttatas(db, u"select ID from DEVIZANEM where lower(MEGNEVEZES) = lower(?)"_s,
                                         {a.Fej.Devizanem});
        // A currency name that is not found becomes "0", which normally is not in the list, so the
        // question is asked instead of the check being dropped.
        const QString id = d.next() ? d.value(0).toString() : u"0"_s;
        // The ID is searched for with a comma on both sides so that 1 does not match inside 12:
        // ",1," is not found in ",12,30,". This needs the stored list to begin and end with a
        // comma as well.
        if (!idk.contains(u',' + id + u','))
            kerdes
                = u"Ez a számlatömb egy másik pénznemhez van rendelve!\rBiztos benne, hogy ebben a számlatömbben kíván számlázni?"_s;
    } else if (tipus == u"F") {
        if (!idk.contains(u',' + QString::number(a.Fej.FizmodKod) + u','))
            kerdes
                = u"Ez a számlatömb egy másik fizetési módhoz van rendelve!\rBiztos benne, hogy ebben a számlatömbben kíván számlázni?"_s;
    }
    if (!kerdes.isEmpty() && !IgenNemKerdes(kCim, kerdes))
        return kMegse;
    return kTovabb;
}

// The questions here ask whether the user wants to correct the dates, so Yes stops the chain and
// No lets it go on, the reverse of the "are you sure" questions elsewhere.
Eredmeny EsedekessegEllenorzes(QSqlDatabase db, const TSzamlaAllapot& a)
{
    const TSzamlaFej& f = a.Fej;
    QSqlQuery q = LekerdezesFuttatas(db, u"select MEGNEVEZES, ESEDEKESSEG from FIZMOD where ID = ?"_s, {f.FizmodKod});
    const bool van = q.next();
    const QString nev = van ? q.value(0).toString() : QString();
    // An unknown payment method gives an empty name and 0 days, so the due date is then expected
    // to equal the base date.
    const int napok = van ? q.value(1).toInt() : 0;
    if (nev.toUpper() == u"KÉSZPÉNZ") {
        // For cash all three dates must agree. Focus goes to the performance date if it differs
        // from the issue date, otherwise to the due date, which must then be the odd one out.
        if (!(f.Kelt == f.Teljesites && f.Kelt == f.Esedekesseg)
            && IgenNemKerdes(
                kCim,
                u"Készpénzes fizetési módot választott ki, de a megadott három dátum nem egyforma!\rSzeretné javítani a dátumokat?"_s))
            return {false, f.Teljesites != f.Kelt ? EllenorzesFokusz::Teljesites : EllenorzesFokusz::Esedekesseg};
        return kTovabb;
    }
    // The due date has to precede both other dates to be questioned here; if it precedes just one
    // of them, the comparison with the default term below still applies.
    if (f.Esedekesseg < f.Kelt && f.Esedekesseg < f.Teljesites) {
        if (IgenNemKerdes(
                kCim,
                u"A fizetési határidő korábbi, mint a számla kelte és a teljesítés napja!\rSzeretné javítani a fizetési határidőt?"_s))
            return {false, EllenorzesFokusz::Esedekesseg};
        return kTovabb;
    }
    // The term is counted from the performance date or the issue date, depending on the rule in
    // force. With a base of 1 March and 8 days, 9 March passes and 10 March brings up the
    // question.
    const QDate alap = a.TeljesitesSzabaly == TeljesitesSzabalyTeljbolFizhat ? f.Teljesites : f.Kelt;
    if (alap.daysTo(f.Esedekesseg) != napok
        && IgenNemKerdes(kCim,
                         u"A fizetési határidő meghatározása eltér a fizetési mód alapértelmezett esedékességétől! ("_s
                             + QString::number(napok) + u" nap)\rSzeretné javítani a fizetési határidőt?"_s))
        return {false, EllenorzesFokusz::Esedekesseg};
    return kTovabb;
}

// Looks for one item with the FAD VAT key and returns at once if there is none, so the buyer's tax
// number is worked out only when it matters.
Eredmeny ForditottAfaEllenorzes(QSqlDatabase db, const TSzamlaAllapot& a)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select szt.ID from "_s + TetelTablaSqlNev(TempSzamlaTetel)
                + u" szt where szt.AFAKOD in (select ID from AFAKULCS where ROVIDNEV = 'FAD') limit 1"_s);
    if (!q.next())
        return kTovabb;
    const TAdoszamok sz = FelAdoszamai(db, a, CimTipusVevo);
    const bool magyarSzam = !sz.Adoszam.isEmpty() && sz.Adoszam != u"-";
    if (!magyarSzam && sz.EuAdoszam.isEmpty())
        return Elutasit(u"Fordított ÁFA-s számla kiállításhoz adja meg a vevő adószámát!"_s,
                        EllenorzesFokusz::VevoAdatok);
    // A Hungarian or blank country needs the full 11 characters. An eight-character number is
    // refused, and so is a buyer who has only an EU number, since the Hungarian one is then too
    // short.
    if ((Ures(sz.Orszag) || IsMagyarorszag(sz.Orszag)) && sz.Adoszam.size() < 11)
        return Elutasit(u"Fordított ÁFA-s számlán a vevő teljes adószámának feltüntetése kötelező!"_s,
                        EllenorzesFokusz::VevoAdatok);
    if (!IsMagyarAdoszam(sz.Adoszam, sz.Orszag))
        return Elutasit(
            u"A NAV online adatszolgáltatás szabályai miatt a belföldi fordított adózás (FAD) adómentességi okot nem használhatja külföldi vevő esetén!"_s,
            EllenorzesFokusz::VevoAdatok);
    return kTovabb;
}

// Decides whether the invoice must be reported to NAV. It has three outcomes: a refusal,
// permission to go on with NavStatus left unset (not reportable), or permission with NavStatus set
// to 1. The caller must clear NavStatus beforehand, as this method never does.
Eredmeny BejelentesDontes(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaEllenorzesKornyezet& k)
{
    const bool storno = a.Nyitas.Mod == KiallitasMod::Storno;
    const TAdoszamok kiall = FelAdoszamai(db, a, CimTipusKiallito);
    if (kiall.Ures())
        return Elutasit(
            u"A kiállító adószáma nem állapítható meg automatikusan!\rA Törzsadatok\\Szállítói profil menüpontban az irányelveknek megfelelően adja meg az adószámot!"_s);
    // An issuer without a Hungarian tax number has nothing to report, unless the original invoice
    // was already subject to reporting; its follow-up must then stay so.
    if (!IsMagyarAdoszam(kiall.Adoszam, kiall.Orszag)) {
        if (a.EredetiNavErintett)
            return Elutasit(
                u"Az eredeti számla NAV beküldés érintett volt, így a kiállító adószáma csak magyar adószám lehet!"_s);
        return kTovabb;
    }
    const TAdoszamok vevo = FelAdoszamai(db, a, CimTipusVevo);
    // A cancellation skips this question because its buyer data comes from the original. For
    // others, No sends the user to the buyer data, where a private person can be marked as such.
    if (vevo.Ures() && !storno
        && !IgenNemKerdes(
            kKerdesCim,
            u"Figyelem! Nem adta meg a vevő adószámát!\rBiztos benne, hogy a vevő adószám nélküli gazdasági társaság?\r\r(Magánszemély esetén válaszoljon NEM-mel, majd kattintson duplán a vevő neve alatt található cím mezőre és a megnyíló ablakban jelölje be, hogy a vevő magánszemély!)"_s,
            AlapValasz::Nem))
        return {false, EllenorzesFokusz::VevoAdatok};
    const QString afa = NavOnlineZododoErvenyesAfakulcsok(db, TempSzamlaTetel, vevo.Adoszam, vevo.EuAdoszam,
                                                          vevo.Orszag, storno, a.EredetiNavErintett, a.Fej.Teljesites);
    // "0" stops the chain and "N" continues without reporting; any other answer leads on to the
    // reporting conditions. A training company continues without reporting as well, but only after
    // the checks above.
    if (afa == u"0")
        return kMegse;
    if (k.OktatasiCeg || afa == u"N")
        return kTovabb;

    if (!storno && IsMagyarAdoszam(vevo.Adoszam, vevo.Orszag)) {
        // A result of 4 is refused because the group identifier belongs in the number field. A
        // result of 5 is accepted only if the number starts with 177, while the member's own
        // number read from the address text must not start so.
        const int csop = CsoportosAdoszam(vevo.Adoszam);
        if (csop == 4)
            return Elutasit(
                u"Csoportos adóalany esetén a vevő csoportazonosítójának első 8 karakterét (és nem az adószámát) kell feltüntetni az adószám mezőben!\rKattintson duplán a vevő neve alatt található adatokra és javítsa az adószámot!"_s);
        if (csop == 5 && !vevo.Adoszam.startsWith(u"177"_s))
            return Elutasit(u"Hibás adószám: A csoportos (5-ös) adószámnak 177-el kell kezdődnie!"_s);
        if (csop == 5 && CsopAdoszamDetektFromBox(a.Fej.UgyfelAdatok).startsWith(u"177"_s))
            return Elutasit(u"Hibás egyéni adószám: A megadott egyéni (4-es) adószám nem kezdődhet 177-el!"_s);
    }
    const QString kiall8 = kiall.Adoszam.left(8).toUpper();
    // The first eight characters decide whether issuer and buyer are the same taxpayer. A buyer
    // with no number differs from the issuer and takes this branch; when they are equal, both
    // branches below refuse, with a separate message for group members.
    if (kiall8 != vevo.Adoszam.left(8).toUpper()) {
        if (k.HelpdeskGep)
            return Elutasit(u"NAV bekötést érintő számla kiállítása ezen a számítógépen nem engedélyezett!"_s);
        if (!NavFiok(db))
            return Elutasit(
                u"Ön jelenleg nem állíthat ki számlát, mert a programot még nem kötötte össze a NAV-val!\rA Beállítások\\Céges címadatok ablak NAV bekötés funkcióján keresztül végezze el az összekötést!"_s);
        // Stricter than the test in Ellenorzesok, which only rules out later dates: a reportable
        // invoice must carry today's date exactly.
        if (a.Fej.Kelt != k.Ma)
            return Elutasit(
                u"A NAV bekötés miatt a számla kelte csak a mai nap lehet!\r(Ne próbálja átállítani a számítógép rendszeridejét, mert a NAV a jelenlegi aktuális időpontot figyeli!)"_s,
                EllenorzesFokusz::Kelt);
    } else if (CsoportosAdoszam(kiall.Adoszam) != 0 && CsoportosAdoszam(vevo.Adoszam) != 0) {
        return Elutasit(
            u"Csoportos adóalany csoporton belül számlát nem állíthat ki, csak számviteli bizonylatot!\r\n\r\nAz ÁFA törvény alapján kizárólag adóalanyok között állítható ki számla, egy adóalanyon belül nem történhet számla kiállítás! ÁFA csoport esetében maga az ÁFA csoport minősül adóalanynak, ezért a csoporton belül nem lehet számlát kiállítani!"_s);
    } else {
        return Elutasit(u"A kiállító és a vevő adószáma (első 8 karakter) nem lehet azonos!"_s);
    }
    const QString regisztralt = PatternSzamEsVagyBetu(GetBeallitasKapcsolattal(db, u"CEG_ADOSZAM"_s, QString()), false,
                                                      false, false, true, false, false)
                                    .left(8);
    // Only the first eight characters are compared, so a registered number that differs just in
    // its VAT code or county code is accepted.
    if (regisztralt != kiall8)
        return Elutasit(u"A kiállító adószáma ("_s + kiall8
                        + u") eltér a NAV Online számla rendszerben regisztrált adószámtól ("_s + regisztralt
                        + u")! "_s);
    // Set last, so an invoice refused by one of the conditions above is never left marked as
    // reportable.
    a.Fej.NavStatus = 1;
    return kTovabb;
}

// Copies the exemption case of the VAT key onto the zero-rate items and clears it from the others.
// On a cancellation only missing cases are filled in, and on a modification also those of new
// items. With a last earlier item ID of 7, item 8 takes the key's present case, while item 7 keeps
// its own unless it is null.
Eredmeny MentesiOkok(QSqlDatabase db, const TSzamlaAllapot& a)
{
    const QString t = TetelTablaSqlNev(TempSzamlaTetel);
    QString feltetel;
    QVariantList ertekek;
    if (a.Nyitas.Mod == KiallitasMod::Storno) {
        feltetel = u" and szt.NAVCASEID is null"_s;
    } else if (a.Nyitas.Mod == KiallitasMod::Modosito) {
        feltetel = u" and ((szt.NAVCASEID is null) or (szt.ID > ?))"_s;
        ertekek = {a.UtolsoElozmenyTetelId};
    }
    try {
        LekerdezesFuttatas(
            db,
            u"update "_s + t + u" szt set NAVCASEID = null from AFAKULCS a where szt.AFAKOD = a.ID and a.KULCS <> 0"_s);
        LekerdezesFuttatas(
            db,
            u"update "_s + t
                + u" szt set NAVCASEID = a.NAVCASEID from AFAKULCS a where szt.AFAKOD = a.ID and a.KULCS = 0"_s
                + feltetel,
            ertekek);
    } catch (const AdatbazisHiba&) {
        return Elutasit(u"A számlazáradék elmentése nem sikerült, próbálja újra!"_s);
    }
    return kTovabb;
}

// Checks the exemption case of each zero-rate item against the buyer's VAT status. It must run
// after MentesiOkok, which fills in the cases; a case still missing reads as 0 and is refused.
Eredmeny NullasTetelek(QSqlDatabase db, const TSzamlaAllapot& a)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select coalesce(szt.NAVCASEID, 0), a.HOSSZUNEV from "_s + TetelTablaSqlNev(TempSzamlaTetel)
                + u" szt, AFAKULCS a where szt.AFAKOD = a.ID and a.KULCS = 0 order by szt.ID"_s);
    if (!q.next())
        return kTovabb;
    const bool storno = a.Nyitas.Mod == KiallitasMod::Storno;
    const TAdoszamok vevo = FelAdoszamai(db, a, CimTipusVevo);
    const QString statusz = GetCustomerVatStatus(vevo.Adoszam, vevo.EuAdoszam, vevo.Orszag);
    do {
        const int eset = q.value(0).toInt();
        if (eset == 0)
            return Elutasit(u"Az alábbi ÁFA kulcsnál nem adta meg a Törzsadatoknál az adómentesség okát:\r"_s
                            + q.value(1).toString());
        // In a do-while loop continue jumps to the q.next() condition, so the remaining items are
        // still tested for a missing case. Cancellations skip the buyer rules because they repeat
        // the original's cases.
        if (storno)
            continue;
        // Case 8 is refused for every buyer, 13 needs a DOMESTIC buyer and 3, 9 and 10 need an
        // OTHER one. Case 4 rules out only DOMESTIC, so it remains open to private persons.
        if (eset == 8)
            return Elutasit(u"A Területi hatályon kívül adómentességi ok már nem használható!"_s);
        if (eset == 13 && statusz != u"DOMESTIC")
            return Elutasit(u"A Belföldi fordított adózás adómentességi csak belföldi adóalany esetén választható!"_s);
        if ((eset == 3 || eset == 9 || eset == 10) && statusz != u"OTHER")
            return Elutasit(u"A(z) "_s + GetAfaCaseReason(eset, false, false, true)
                            + u" adómentességi ok nem választható magánszemély, illetve belföldi adóalany esetén!"_s);
        if (eset == 4 && statusz == u"DOMESTIC")
            return Elutasit(
                u"Az EU-s új közlekedési eszköz értékesítés adómentességi ok nem választható belföldi adóalany esetén!"_s);
    } while (q.next());
    // Asked once for the whole invoice, and only when neither language is 1; one matching language
    // out of two is enough.
    if (!storno && a.Fej.NyelvElso != 1 && a.Fej.NyelvMasod != 1
        && !IgenNemKerdes(
            kCim,
            u"Figyelem! 0%-os ÁFA alkalmazása esetén a törvény előírja az erre vonatkozó számlazáradék feltüntetését!\rIlyen esetekben javasolt olyan kétnyelvű számla kiállítása, ahol az egyik nyelv magyar!\r\rBiztosan folytatja a számla kiállítását kizárólag idegen nyelven?"_s,
            AlapValasz::Nem))
        return kMegse;
    return kTovabb;
}

// The checks for the passes before saving. A set-aside invoice (felretett) may be incomplete, so
// it skips most questions and completeness tests, but still has to meet the date, length and total
// limits.
Eredmeny FoMenet(QSqlDatabase db, TSzamlaAllapot& a, int menet, bool felretett, const TSzamlaEllenorzesKornyezet& k)
{
    TSzamlaFej& f = a.Fej;
    const bool storno = a.Nyitas.Mod == KiallitasMod::Storno;
    const bool modosito = a.Nyitas.Mod == KiallitasMod::Modosito;
    // Despite its position in the conditions, true means that the step wants to stop.
    const auto lep = [](const Eredmeny& e) { return !e.Tovabb; };

    // Comes first because it may rewrite the buyer's address and tax number, which the later
    // checks read again.
    if (!felretett && !storno) {
        if (const Eredmeny e = AdozoEllenorzes(db, a, menet != EllenorzesElonezet, k); lep(e))
            return e;
    }
    const QDate hatar(2010, 1, 1);
    const std::pair<QDate, EllenorzesFokusz> datumok[] = {{f.Kelt, EllenorzesFokusz::Kelt},
                                                          {f.Teljesites, EllenorzesFokusz::Teljesites},
                                                          {f.Esedekesseg, EllenorzesFokusz::Esedekesseg}};
    for (const auto& [d, fokusz] : datumok) {
        // An invalid QDate sorts before any valid date, so a missing date is refused here too.
        if (d < hatar)
            return Elutasit(u"A megadott dátum nem lehet 2010-nél korábbi!"_s, fokusz);
    }
    // Exactly five years is still allowed: for an issue date of 2020-03-10, 2025-03-10 passes and
    // 2025-03-11 is refused. The year comparison merely spares the exact one for closer dates.
    if (f.Teljesites.year() - f.Kelt.year() >= 5 && f.Teljesites > OtEvvelKesobb(f.Kelt))
        return Elutasit(u"A teljesítés dátuma nem lehet 5 évnél későbbi, mint a számla kelte!"_s,
                        EllenorzesFokusz::Teljesites);
    // Only a change of month or year from the original performance date is questioned; another day
    // in the same month passes silently.
    if (!felretett && modosito && a.EredetiTeljesites.isValid()
        && (f.Teljesites.year() != a.EredetiTeljesites.year() || f.Teljesites.month() != a.EredetiTeljesites.month())
        && !IgenNemKerdes(kCim, u"Biztosan jól adta meg a módosító számla teljesítés dátumát?"_s))
        return {false, EllenorzesFokusz::Teljesites};
    if (a.KeltCsakOlvashato && f.Kelt < QDate(2020, 1, 1))
        return Elutasit(u"A kelte dátum nem lehet 2020-nál korábbi!"_s, EllenorzesFokusz::Kelt);
    if (Ures(f.KiallitoNev))
        return Elutasit(u"Hiányzik a számla kiállító neve!"_s);
    if (Ures(f.KiallitoAdatok))
        return Elutasit(u"Hiányoznak a számla kiállító adatai!"_s);
    if (!felretett) {
        if (!(a.Arfolyam > Decimal()))
            return Elutasit(u"Kérem, adja meg a számlához tartozó árfolyamot!"_s);
        if (!IsForintDeviza(f.Devizanem) && ExtremArfolyamDetected(f.Devizanem, a.Arfolyam) && NavFiok(db)
            && !IgenNemKerdes(kCim, u"Biztosan jól adta meg az árfolyamot?"_s))
            return kMegse;
    }
    if (Ures(f.UgyfelNev)) {
        if (!felretett)
            return Elutasit(u"Kérem, adja meg a vevő nevét!"_s, EllenorzesFokusz::VevoNev);
        // The link to the partner is dropped together with the missing name, so a nameless draft
        // does not stay attached to a partner chosen earlier.
        f.UgyfelId = 0;
        f.UgyfelNev = u" "_s;
    }
    if (Ures(f.UgyfelAdatok)) {
        if (!felretett)
            return Elutasit(u"Kérem, adja meg a vevő számlázási címét (valamint szükség esetén adószámát is)!"_s,
                            EllenorzesFokusz::VevoAdatok);
        f.UgyfelAdatok = u" "_s;
    }
    if (k.VevoAdatSorok > 12)
        return Elutasit(u"A helyes számlakép érdekében a vevő adatok maximum 12 sorból állhatnak!"_s,
                        EllenorzesFokusz::VevoAdatok);
    if (!felretett) {
        if (const Eredmeny e = TombEllenorzes(db, a); lep(e))
            return e;
        // The difference is positive when performance precedes issue. Performance on the 1st with
        // issue on the 9th gives 8 and passes; issue on the 10th gives 9 and brings up the
        // question.
        if (!storno && RegBeallitas(u"Számla 15 napos teljesítés ellenőrzése"_s) && f.Teljesites.daysTo(f.Kelt) > 8
            && IgenNemKerdes(
                kCim,
                u"A teljesítés napja 8 nappal korábbi, mint a számla kelte!\rSzeretné javítani a teljesítés dátumát?"_s))
            return {false, EllenorzesFokusz::Teljesites};
        if (!storno && RegBeallitas(u"Számla esedékesség ellenőrzése kiállításkor"_s)) {
            if (const Eredmeny e = EsedekessegEllenorzes(db, a); lep(e))
                return e;
        }
    }
    if (k.FelsoMegjegyzesSorok > 20)
        return Elutasit(
            u"A helyes számlakép érdekében a számla felső megjegyzése maximum 20 sorból állhat!\rAmennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett a számla alsó megjegyzés rovatát!"_s);
    const int tetelek = TetelSzam(db);
    if (!felretett && tetelek == 0)
        return Elutasit(u"Kérem, rögzítsen legalább egy számlatételt a számlához!"_s, EllenorzesFokusz::Tetelek);
    // The items of the earlier invoices are in the same table, so the count must exceed theirs:
    // with 3 earlier items, at least 4 are needed. This holds for a set-aside modification as
    // well.
    if (modosito && a.Nyitas.ForrasId != 0 && tetelek <= a.ElozmenyTetelSzam)
        return Elutasit(u"Kérem, rögzítsen legalább egy új számlatételt a módosító számlára!"_s,
                        EllenorzesFokusz::Tetelek);
    const TSzamlaOsszesen ossz = CalcOsszesen(db, a);
    const Decimal brutto = ossz.Netto + ossz.Afa;
    // Both signs are tested because cancellations and corrections can have a negative total. The
    // limit itself is already refused.
    if (brutto >= Decimal(100000000000LL) || brutto <= Decimal(-100000000000LL))
        return Elutasit(u"A bruttó végösszeg túl nagy!"_s);
    if (!felretett && !storno) {
        const TCimbontasCim vevo = CimbontasCimOlvasas(db, SzamlaCimbontasSor(db, a), CimTipusVevo);
        // Only a split address that has been started is judged; one that is not filled in passes
        // here, and the free text was tested above.
        if (vevo.Talalt && vevo.Kitoltott && (Ures(vevo.Cim.Irsz) || Ures(vevo.Cim.Varos) || Ures(vevo.Cim.Utca)))
            return Elutasit(u"A vevő címe hiányosan, nem megfelelően van kitöltve!"_s, EllenorzesFokusz::VevoAdatok);
        if (const Eredmeny e = ForditottAfaEllenorzes(db, a); lep(e))
            return e;
    }
    if (!felretett) {
        QSqlQuery q = LekerdezesFuttatas(db, u"select KP from FIZMOD where ID = ?"_s, {f.FizmodKod});
        if (q.next() && q.value(0).toString().trimmed() == u"T") {
            const TAdoszamok vevo = FelAdoszamai(db, a, CimTipusVevo);
            const int vegTizedes = GetDevizaTizedesMezo(db, 0, f.Devizanem, u"TIZEDESVEG"_s);
            // Exceeding the cash limit is not a refusal: the user can confirm and go on, and No
            // leads to the payment method.
            if (!KeszpenzLimitEllenorzes(db, VevoAdoszamok{vevo.Adoszam, vevo.EuAdoszam}, f.UgyfelId, vegTizedes,
                                         a.Arfolyam, f.Devizanem, ossz.Netto, ossz.Afa, f.Kelt)
                && !IgenNemKerdes(
                    kKerdesCim,
                    u"Cégenként és szerződésenként havonta legfeljebb bruttó 1.5 millió forint összegben történhet készpénzes fizetés!\rBiztos benne, hogy készpénzes fizetési móddal kívánja kiállítani a számlát?"_s,
                    AlapValasz::Nem))
                return {false, EllenorzesFokusz::Fizmod};
        }
    }
    // The checks can run repeatedly on the same state, and BejelentesDontes has exits that leave
    // NavStatus alone. Without this reset an earlier 1 would survive there. A set-aside invoice
    // ends up with no status.
    f.NavStatus.reset();
    if (!felretett) {
        if (const Eredmeny e = BejelentesDontes(db, a, k); lep(e))
            return e;
        // Relies on NavStatus having just been decided. Cancellations and modifications may
        // properly be negative, so only independent invoices are questioned.
        if (f.NavStatus && !storno && !modosito && brutto < Decimal()
            && !IgenNemKerdes(
                kCim,
                u"A NAV álláspontja alapján önálló számla nem lehet negatív végösszegű, ilyen esetben a kapcsolódó előzmény számlát kell helyesbíteni!\rBiztosan folytatja a számla kiállítását a saját felelősségére?"_s,
                AlapValasz::Nem))
            return kMegse;
    }
    // Also runs for set-aside invoices, and has to precede NullasTetelek, which reads the cases
    // written here.
    if (const Eredmeny e = MentesiOkok(db, a); lep(e))
        return e;
    if (!felretett) {
        if (f.NavStatus && !k.OktatasiCeg) {
            if (const Eredmeny e = NullasTetelek(db, a); lep(e))
                return e;
        }
        if (!f.NavStatus && a.EszamlaTipus) {
            if (!IgenNemKerdes(
                    kCim,
                    u"A számla nem NAV bekötés érintett, így e-számla helyett papír alapon kerül kiállításra!\rBiztosan folytatja a számla kiállítását?"_s,
                    AlapValasz::Nem))
                return kMegse;
            // Changes the invoice type in the shared state once the user has agreed, so later
            // steps handle it as a paper invoice and a repeated check does not ask again.
            a.EszamlaTipus = false;
        }
    }
    return kTovabb;
}

// Looks again at what other users may have changed in the database since the main pass: the
// partner, the draft used as source, products, VAT keys and the invoice referred to.
Eredmeny MentesMenet(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaEllenorzesKornyezet& k)
{
    const int tetel = NincsKedvezmenyEllenorzes(db, 0, TetelTablaSqlNev(TempSzamlaTetel));
    if (tetel > 0) {
        // Records the offending item as the current row, so that the focus on the items can lead
        // to the right one.
        a.AktualisSorId = tetel;
        return Elutasit(
            u"A megadott tételhez nem adható meg kedvezmény, mivel az letiltásra került a tétel adatlapján!"_s,
            EllenorzesFokusz::Tetelek);
    }
    if (a.Fej.UgyfelId > 0 && !RekordLetezik(db, a.Fej.UgyfelId, u"ugyfel"_s, u"ID"_s))
        return Elutasit(u"A kiválasztott vevőt egy másik felhasználó kitörölte!"_s, EllenorzesFokusz::VevoNev);
    if (a.FelretettZododoForras && !RekordLetezik(db, a.Nyitas.ForrasId, u"zododo"_s, u"id"_s))
        return Elutasit(
            u"A funkció nem engedélyezett, mert a forrásul szolgáló félretett számla piszkozatot egy másik felhasználó törölte vagy módosította!"_s);
    // Items with a TERMEKID of 0 or less are not tied to a product, so only their VAT key is
    // checked.
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select tmp.ID from "_s + TetelTablaSqlNev(TempSzamlaTetel)
                + u" tmp where (tmp.AFAKOD not in (select ID from AFAKULCS))"
                  " or (tmp.TERMEKID > 0 and (tmp.TERMEKID not in (select ID from TERMEK)))"_s);
    if (q.next())
        return Elutasit(
            u"A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy másik felhasználó kitörölte!"_s);
    if (a.Nyitas.Mod == KiallitasMod::Storno && !StornoModositasEllenorzes(db, a.Fej.HivatkozasiSzam, u'S'))
        return kMegse;
    if (a.Nyitas.Mod == KiallitasMod::Modosito && !StornoModositasEllenorzes(db, a.Fej.HivatkozasiSzam, u'H'))
        return kMegse;
    // The callback is optional; when it is not set, this test is skipped.
    if (k.ElotagKeltVizsgalat && !k.ElotagKeltVizsgalat())
        return kMegse;
    return kTovabb;
}

} // namespace

// Runs one pass of the checks and returns the first result that stops it. The save pass does not
// repeat FoMenet and nothing in it sets NavStatus or the exemption cases, so the main pass must
// already have succeeded on the same state.
TSzamlaEllenorzesEredmeny Ellenorzesok(QSqlDatabase db, TSzamlaAllapot& a, int menet, bool felretett,
                                       const TSzamlaEllenorzesKornyezet& k)
{
    if (menet != EllenorzesMentes) {
        if (const Eredmeny e = FoMenet(db, a, menet, felretett, k); !e.Tovabb)
            return e;
    }
    // An emptied selection can leave the old code in the header, so it is zeroed here; for the
    // payment method this is what makes the next test catch it.
    if (k.CsoportUres)
        a.Fej.Csoport1 = 0;
    if (k.FizmodUres)
        a.Fej.FizmodKod = 0;
    if (a.Fej.FizmodKod == 0)
        return Elutasit(u"Kérem, adja meg a számla fizetési módját!"_s, EllenorzesFokusz::Fizmod);
    // Applies in all passes, including saving and set-aside invoices, which never reach the
    // stricter date rule of BejelentesDontes.
    if (a.Fej.Kelt > k.Ma)
        return Elutasit(u"A számla kelte nem lehet későbbi a mai napnál!"_s, EllenorzesFokusz::Kelt);
    if (menet == EllenorzesMentes)
        return MentesMenet(db, a, k);
    return kTovabb;
}
