/*
 * Loads, checks, saves and deletes the settlements of one invoice, and works out the texts and
 * figures the settlement screens show. A record for the editor is filled by
 * KiegyenlitesSzerkBetoltes, edited by the caller and handed to KiegyenlitesMentes, which runs
 * KiegyenlitesEllenorzes itself before it writes. Save and delete share the same last steps:
 * change the penzmozgasok row, renumber the petty-cash vouchers, refresh the invoice through
 * KiegyenlitesFrissites, commit. Nothing is kept in memory between calls, so the record has to
 * carry the row's old date, serial, P/B mark and build number from the load to the save.
 */
#include "register/kiegyenlites.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include "core/hazipenztar.h"
#include "core/kiegyenlites.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"

namespace {

// Only "K" counts as outgoing; any other value, an empty one included, takes the incoming branch.
bool Kimeno(const QString& tipus)
{
    return tipus == u"K";
}

// The result is pasted into SQL text, because a table name cannot be bound as a parameter, so it
// has to stay one of these two literals.
QString Tabla(const QString& tipus)
{
    return Kimeno(tipus) ? QStringLiteral("zododo") : QStringLiteral("bejovozododo");
}

// A null column becomes an invalid QDate, which callers can test with isValid(), as the closing
// date check in KiegyenlitesTorles does.
QDate Nap(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// Locks the invoice row for the rest of the transaction: every change of its settlements
// goes through here first, so two of them never interleave. False when the invoice is gone.
bool SzamlaZarolas(QSqlDatabase db, const QString& tipus, int zododoId)
{
    // This needs an open transaction: without one the row lock would end together with the
    // statement.
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select id from %1 where id = ? for update").arg(Tabla(tipus)),
                                     {zododoId});
    return q.next();
}

const QString kSzamlaToroltUzenet = QStringLiteral(
    "A számlát egy másik felhasználó kitörölte, így a mentés nem lehetséges!");

} // namespace

// Both queries return the same seven columns in the same order, because the values are read by
// position; a column added to one must be added to the other. The incoming table takes the
// partner's name from ugyfel through an inner join, so an incoming invoice without its partner row
// reads as not found.
std::optional<KiegyenlitesFej> KiegyenlitesFejBetoltes(QSqlDatabase db, const QString& tipus, int zododoId,
                                                       int forintTizedes)
{
    const QString sql = Kimeno(tipus)
                            ? QStringLiteral("select id, zododoszam, ugyfelnev, fizetendo, kiegyenlitve, devizanem, "
                                             "tizedesbeallitasok from zododo where id = ?")
                            : QStringLiteral(
                                "select b.id, b.zododoszam, u.szlanev as ugyfelnev, b.fizetendo, b.kiegyenlitve, "
                                "b.devizanem, b.tizedesbeallitasok from bejovozododo b, ugyfel u "
                                "where u.id = b.ugyfelid and b.id = ?");
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, {zododoId});
    if (!q.next())
        return std::nullopt;
    KiegyenlitesFej f;
    f.Id = q.value(0).toInt();
    f.ZododoSzam = q.value(1).toString();
    f.UgyfelNev = q.value(2).toString();
    f.Fizetendo = Decimal::FromVariant(q.value(3));
    f.Kiegyenlitve = Decimal::FromVariant(q.value(4));
    f.Devizanem = q.value(5).toString();
    // The currency is trimmed only for this test; Devizanem is returned with whatever blanks the
    // column holds.
    f.Tizedes = IsForintDeviza(f.Devizanem.trimmed()) ? forintTizedes
                                                      : TizedesBeallitasBontas(q.value(6).toString()).Vegosszeg;
    return f;
}

// Equality is settled first, so the >= further down can only mean overpaid. A payable of 1000 with
// 400 settled gives 600 in red, with 1200 settled 200 in blue. A negative payable follows the same
// comparison: -50 with 0 settled is an overpayment of 50, because 0 >= -50.
KiegyenlitesEgyenleg KiegyenlitesEgyenlegAllapot(const QString& tipus, const Decimal& fizetendo,
                                                 const Decimal& kiegyenlitve)
{
    KiegyenlitesEgyenleg e;
    e.Ertek = (fizetendo - kiegyenlitve).Abs();
    if (fizetendo == kiegyenlitve) {
        e.Felirat = QStringLiteral("Pénzügyileg rendezett számla");
        e.Szin = EgyenlegSzin::Zold;
        return e;
    }
    e.ErtekLathato = true;
    if (kiegyenlitve >= fizetendo) {
        e.Felirat = QStringLiteral("Túlfizetés:");
        e.Szin = EgyenlegSzin::Kek;
    } else {
        e.Felirat = Kimeno(tipus) ? QStringLiteral("Kintlévőség:") : QStringLiteral("Tartozás:");
        e.Szin = EgyenlegSzin::Piros;
    }
    return e;
}

QString KiegyenlitesOsszegSzoveg(int tizedes, const Decimal& osszeg, const QString& deviza)
{
    return SzamFormazas(tizedes, osszeg) + u' ' + deviza;
}

// The amounts are the booked ones, after cash rounding. An outgoing forint cash settlement entered
// as 1003 is listed as 1005, while the editor reads osszeg1 and shows 1003 again.
QList<KiegyenlitesSor> KiegyenlitesLista(QSqlDatabase db, const QString& tipus, int zododoId)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(
        q,
        QStringLiteral("select id, datum, %1 as osszeg, szoveg from penzmozgasok "
                       "where zododotipus = ? and zododoid = ? order by datum, sorszam, id")
            .arg(Kimeno(tipus) ? QStringLiteral("(bevetel - kiadas)") : QStringLiteral("(kiadas - bevetel)")),
        {tipus, zododoId});
    QList<KiegyenlitesSor> l;
    while (q.next())
        l.append({q.value(0).toInt(), Nap(q.value(1)), Decimal::FromVariant(q.value(2)), q.value(3).toString()});
    return l;
}

// The question comes before the transaction opens, so no row stays locked while the user decides.
// Every return before the commit leaves the row in place.
bool KiegyenlitesTorles(QSqlDatabase db, const QString& tipus, int zododoId, int mozgasId)
{
    if (!IgenNemKerdes(QStringLiteral("Törlés"),
                       QStringLiteral("Biztos benne, hogy törölni szeretné ezt a kiegyenlítést?"), AlapValasz::Nem))
        return false;
    const QString torolve = QStringLiteral("Ezt a kiegyenlítést időközben egy másik felhasználó törölte!");
    try {
        AdatbazisTranzakcio tr(db);
        // The invoice comes before the petty cash here and in KiegyenlitesMentes alike. If one of
        // them took the two locks the other way round, a save and a delete could wait for each
        // other.
        SzamlaZarolas(db, tipus, zododoId);
        QSqlQuery q = PontosLekerdezes(db);
        // This first read is only for the currency, which has to be known before its petty cash
        // can be locked.
        LekerdezesFuttatas(q, QStringLiteral("select devizanem from penzmozgasok where id = ?"), {mozgasId});
        if (!q.next()) {
            FigyelmeztetoUzenet(torolve);
            return false;
        }
        // The serials of the row and of the later vouchers hold still from here on.
        PenztarZarolas(db, q.value(0).toString());
        // The row is read again under the lock, because another station may have deleted or
        // renumbered it since the first read. The currency names are matched without regard to
        // case to find the petty-cash closing date.
        LekerdezesFuttatas(q,
                           QStringLiteral("select pm.devizanem, pm.pvagyb, pm.datum, pm.sorszam, d.hpzaras "
                                          "from penzmozgasok pm, devizanem d where pm.id = ? "
                                          "and lower(d.megnevezes) = lower(pm.devizanem)"),
                           {mozgasId});
        if (!q.next()) {
            FigyelmeztetoUzenet(torolve);
            return false;
        }
        const QString deviza = q.value(0).toString();
        const bool penztar = q.value(1).toString() == u"P";
        const QDate datum = Nap(q.value(2));
        const int sorszam = q.value(3).toInt();
        const QDate zaras = Nap(q.value(4));
        // The closing day itself belongs to the closed period: with a closing date of 31 May a
        // voucher of 31 May is refused and one of 1 June can go. Bank rows are not bound by the
        // closing.
        if (penztar && zaras.isValid() && zaras >= datum) {
            FigyelmeztetoUzenet(
                QStringLiteral("A kijelölt tétel lezárt házipénztár időszakot érint, ezért nem törölhető!"));
            return false;
        }
        LekerdezesFuttatas(q, QStringLiteral("delete from penzmozgasok where id = ?"), {mozgasId});
        // The row must be gone before these two run: the renumbering closes the gap at its serial,
        // and the invoice is refreshed without it. Bank rows are outside the numbering and skip
        // the first step. A false from either one skips the commit, so the delete is not kept.
        const bool jo = (!penztar || PenztarAtszamozasTorleskor(db, deviza, sorszam, datum))
                        && KiegyenlitesFrissites(db, tipus, zododoId, false);
        if (jo && tr.commit())
            return true;
    } catch (const AdatbazisHiba&) {}
    // A thrown database error, a false result and a failed commit all end here with the same
    // message.
    FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a kiegyenlítés törlése!\nNyomja meg a Frissítés gombot, majd "
                                       "szükség esetén ismételje meg a funkciót újra!"));
    return false;
}

// The record is taken by value, filled in and returned; the invoice, currency and decimals stay as
// the caller gave them.
std::optional<KiegyenlitesSzerkAdat> KiegyenlitesSzerkBetoltes(QSqlDatabase db, KiegyenlitesSzerkAdat a,
                                                               const QDate& ma)
{
    const bool kimeno = Kimeno(a.ZododoTipus);
    QSqlQuery q = PontosLekerdezes(db);
    if (a.ModositandoId != 0) {
        a.Cim = QStringLiteral("Kiegyenlítés módosítása");
        LekerdezesFuttatas(q,
                           QStringLiteral("select datum, sorszam, pvagyb, bevetel, osszeg1, szoveg, buildno "
                                          "from penzmozgasok where id = ?"),
                           {a.ModositandoId});
        if (!q.next()) {
            FigyelmeztetoUzenet(QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!"));
            return std::nullopt;
        }
        // The Regi fields remember the row's old place, since the user may change Datum and
        // Hazipenztar before the save, and the renumbering needs both the old and the new place.
        a.Datum = a.RegiDatum = Nap(q.value(0));
        a.RegiSorszam = q.value(1).toInt();
        a.RegiPVagyB = q.value(2).toString();
        a.Hazipenztar = a.RegiPVagyB == u"P";
        // osszeg1 is stored without a sign, so the sign is rebuilt from the side that was booked.
        // An outgoing receipt (true == true) and an incoming payment (false == false) are
        // positive; the two mixed cases are negative.
        const bool bevetel = Decimal::FromVariant(q.value(3)) > Decimal();
        const Decimal osszeg1 = Decimal::FromVariant(q.value(4));
        a.Osszeg = bevetel == kimeno ? osszeg1 : -osszeg1;
        a.Szoveg = q.value(5).toString();
        a.BuildNo = q.value(6).toInt();
        return a;
    }
    a.Cim = QStringLiteral("Új kiegyenlítés rögzítése");
    a.Datum = ma;
    a.Osszeg = Decimal();
    a.Hazipenztar = false;
    a.Szoveg = kimeno ? QStringLiteral("kimenő számla kiegyenlítése") : QStringLiteral("bejövő számla kiegyenlítése");
    LekerdezesFuttatas(q,
                       QStringLiteral("select f.kp, sz.kelt, sz.brutto, sz.fizetendo, sz.kiegyenlitve from %1 sz, "
                                      "fizmod f where f.id = sz.fizmodkod and sz.id = ?")
                           .arg(Tabla(a.ZododoTipus)),
                       {a.ZododoId});
    // If the query finds nothing, the defaults set above stand: today, zero, bank.
    if (q.next()) {
        const Decimal kiegyenlitve = Decimal::FromVariant(q.value(4));
        // The test uses the payable total but the proposal uses the gross. A cash invoice with
        // gross 1003 and payable 1005 proposes 1003, which the save rounds to 1005. Once 1005 is
        // settled the amount stays zero; without the test it would be 1003 - 1005 = -2.
        if (kiegyenlitve != Decimal::FromVariant(q.value(3)))
            a.Osszeg = Kerekites(a.Tizedes, Decimal::FromVariant(q.value(2)) - kiegyenlitve);
        // A payment method with kp "T" starts as petty cash and on the invoice's own date instead
        // of today.
        if (q.value(0).toString() == u"T") {
            a.Hazipenztar = true;
            a.Datum = Nap(q.value(1));
        }
    }
    return a;
}

QString KiegyenlitesHazipenztarFelirat(const QString& tipus)
{
    return Kimeno(tipus) ? QStringLiteral("Kiegyenlítés közvetlen házipénztárba")
                         : QStringLiteral("Kiegyenlítés közvetlen házipénztárból");
}

// The figure is the rounded amount minus the entered one: 1003 becomes 1005 and shows 2, 1007
// becomes 1005 and shows -2.
QString KiegyenlitesKerekitesFelirat(const QString& deviza, bool hazipenztar, const Decimal& osszeg)
{
    if (!IsForintDeviza(deviza.trimmed()) || !hazipenztar)
        return {};
    const Decimal n = EgeszreKerekites(KeszpenzKerekites(osszeg) - osszeg);
    if (n.IsZero())
        return {};
    return QStringLiteral("(Kerekítés: ") + SzamFormazasEgyszeru(0, n) + u' ' + deviza + u')';
}

// The first failure ends the checks. The date's validity comes first because the later date
// comparisons rely on it, and the database is asked last. No lock is held here, so a pass is only
// a snapshot.
KiegyenlitesMezo KiegyenlitesEllenorzes(QSqlDatabase db, const KiegyenlitesSzerkAdat& a, const QDate& ma)
{
    const auto hiba = [](const QString& szoveg, KiegyenlitesMezo mezo) {
        FigyelmeztetoUzenet(szoveg);
        return mezo;
    };
    if (!a.Datum.isValid())
        return hiba(QStringLiteral("Kérem, töltse ki a dátum mezőt!"), KiegyenlitesMezo::Datum);
    if (a.Hazipenztar && a.Datum > ma)
        return hiba(QStringLiteral("Házipénztárt érintő kiegyenlítés esetén a megadott nap nem lehet jövőbeli dátum!"),
                    KiegyenlitesMezo::Datum);
    if (a.Osszeg.IsZero())
        return hiba(QStringLiteral("Kérem, adja meg a kiegyenlítés összegét!"), KiegyenlitesMezo::Osszeg);
    // In cash, 2 Ft rounds to 0 and would book an empty voucher, while 3 Ft rounds to 5 and
    // passes. By bank nothing is rounded, so 2 Ft is accepted.
    if (IsForintDeviza(a.Devizanem.trimmed()) && a.Hazipenztar && KeszpenzKerekites(a.Osszeg).IsZero())
        return hiba(QStringLiteral("A kiegyenlítés (kerekítés utáni) összesen értéke nem lehet 0!"),
                    KiegyenlitesMezo::Osszeg);
    // Abs() applies the limit to negative amounts as well; the limit itself still passes.
    if (a.Osszeg.Abs() > Decimal(100000000000LL))
        return hiba(QStringLiteral("A megadott szám túl nagy!"), KiegyenlitesMezo::Osszeg);
    // An edit can touch a closed period by the row's old day or by its new one, even when the row
    // is leaving the petty cash. The old day is tested first, because no new date could make that
    // edit acceptable.
    const bool voltPenztar = a.ModositandoId != 0 && a.RegiPVagyB == u"P";
    if (a.Hazipenztar || voltPenztar) {
        const QDate zaras = GetPenztarZarasDatum(db, a.Devizanem);
        if (zaras.isValid()) {
            if (voltPenztar && a.RegiDatum <= zaras)
                return hiba(QStringLiteral("Ez a tétel lezárt házipénztár időszakot érint, így semmilyen adata nem "
                                           "módosítható!"),
                            KiegyenlitesMezo::Datum);
            if (a.Datum <= zaras)
                return hiba(QStringLiteral("A megadott dátum lezárt házipénztár időszakot érint!\nKérem, adjon meg "
                                           "egy másik dátumot!"),
                            KiegyenlitesMezo::Datum);
        }
    }
    if (!RekordLetezik(db, a.ZododoId, Tabla(a.ZododoTipus), QStringLiteral("id")))
        return hiba(kSzamlaToroltUzenet, KiegyenlitesMezo::Egyeb);
    return KiegyenlitesMezo::Nincs;
}

// Every path that does not reach a successful commit returns 0. The steps after the locks build on
// each other: the serial, the row, the data copied from the invoice, the other serials, the
// settled sum.
int KiegyenlitesMentes(QSqlDatabase db, const KiegyenlitesSzerkAdat& a, const QDate& ma)
{
    try {
        if (KiegyenlitesEllenorzes(db, a, ma) != KiegyenlitesMezo::Nincs)
            return 0;
        const bool kimeno = Kimeno(a.ZododoTipus);
        const bool modositas = a.ModositandoId != 0;
        const bool voltPenztar = modositas && a.RegiPVagyB == u"P";
        const Decimal osszeg1 = a.Osszeg.Abs();
        // The sign lives on in the column that gets filled: outgoing +500 and incoming -500 are
        // receipts, outgoing -500 and incoming +500 are payments.
        const bool bevetel = kimeno ? a.Osszeg > Decimal() : a.Osszeg < Decimal();
        // A forint cash settlement books the amount after the cash rounding; OSSZEG1 keeps
        // what was entered.
        const Decimal ertek = IsForintDeviza(a.Devizanem.trimmed()) && a.Hazipenztar ? KeszpenzKerekites(osszeg1)
                                                                                     : osszeg1;

        AdatbazisTranzakcio tr(db);
        // The checks ran before this transaction, so the invoice may have been deleted since; this
        // answer is the one that counts.
        if (!SzamlaZarolas(db, a.ZododoTipus, a.ZododoId)) {
            FigyelmeztetoUzenet(kSzamlaToroltUzenet);
            return 0;
        }
        // The lock has to come before the next serial is read, or two stations could get the same
        // one. It is taken for bank settlements too, since a row leaving the petty cash renumbers
        // the others.
        PenztarZarolas(db, a.Devizanem);
        int sorszam = 1;
        if (a.Hazipenztar) {
            // On an unchanged day the voucher keeps its serial, so a new amount or text moves no
            // other voucher.
            if (voltPenztar && a.RegiDatum == a.Datum) {
                sorszam = a.RegiSorszam;
            } else {
                sorszam = PenztarKovetkezoSorszam(db, a.Devizanem, a.Datum);
                // The row itself is still counted at its old, earlier day.
                if (voltPenztar && a.RegiDatum.year() == a.Datum.year() && a.Datum > a.RegiDatum)
                    --sorszam;
            }
        }
        const QString pvagyb = a.Hazipenztar ? QStringLiteral("P") : QStringLiteral("B");
        const QString jogcim = !a.Hazipenztar ? QStringLiteral(" ")
                               : bevetel      ? QStringLiteral("kp. bevét")
                                              : QStringLiteral("kp. kivét");
        // The insert and the update below share this list, so both must name their columns in this
        // order.
        const QVariantList ertekek{QVariant(a.Datum),
                                   osszeg1.ToVariant(),
                                   (bevetel ? ertek : Decimal()).ToVariant(),
                                   (bevetel ? Decimal() : ertek).ToVariant(),
                                   pvagyb,
                                   jogcim,
                                   sorszam,
                                   SzovegErtek(a.ZododoTipus),
                                   a.ZododoId,
                                   SzovegErtek(a.Devizanem),
                                   SzovegErtek(a.Szoveg.left(50))};
        int id = a.ModositandoId;
        if (!modositas) {
            id = BeszurasAzonositoval(
                db,
                QStringLiteral("insert into penzmozgasok (datum, osszeg1, bevetel, kiadas, pvagyb, "
                               "jogcim, sorszam, zododotipus, zododoid, devizanem, szoveg, "
                               "bizonylatszam, ugyfelid, ugyfelnev, melleklet) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', 0, ' ', 1)"),
                ertekek);
        } else {
            // The row is written only if its build number is still the one read at load, so
            // another user's change is not overwritten.
            switch (VerzioEllenorzottModositas(
                db, QStringLiteral("penzmozgasok"), id, a.BuildNo,
                QStringLiteral("datum = ?, osszeg1 = ?, bevetel = ?, kiadas = ?, pvagyb = ?, jogcim = ?, sorszam = ?, "
                               "zododotipus = ?, zododoid = ?, devizanem = ?, szoveg = ?, bizonylatszam = ' ', "
                               "ugyfelid = 0, ugyfelnev = ' ', melleklet = 1"),
                ertekek)) {
            case VerzioEredmeny::Mentve: break;
            case VerzioEredmeny::Torolve:
                FigyelmeztetoUzenet(QStringLiteral("A tétel adatait egy másik felhasználó kitörölte, így a mentés nem "
                                                   "lehetséges!"));
                return 0;
            case VerzioEredmeny::Modositva:
                FigyelmeztetoUzenet(QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés "
                                                   "nem lehetséges!"));
                return 0;
            }
        }
        // The insert and the update left blanks and a 0 here; the invoice's number and partner are
        // copied over them at each save.
        LekerdezesFuttatas(
            db,
            kimeno ? QStringLiteral("update penzmozgasok pm set bizonylatszam = sz.zododoszam, ugyfelid = sz.ugyfelid, "
                                    "ugyfelnev = sz.ugyfelnev from zododo sz where pm.zododotipus = 'K' "
                                    "and pm.zododoid = sz.id and pm.id = ?")
                   : QStringLiteral("update penzmozgasok pm set bizonylatszam = sz.zododoszam, ugyfelid = sz.ugyfelid, "
                                    "ugyfelnev = u.szlanev from bejovozododo sz, ugyfel u where u.id = sz.ugyfelid "
                                    "and pm.zododotipus = 'B' and pm.zododoid = sz.id and pm.id = ?"),
            {id});
        // The other vouchers of the currency stay numbered 1..n per year.
        bool jo = true;
        // A row that left the petty cash only leaves a gap to close. A row that is in it now needs
        // room at its new serial and, if it was a voucher before, its old gap closed. A row that
        // was and stays a bank settlement touches no serial.
        if (voltPenztar && !a.Hazipenztar)
            jo = PenztarAtszamozasTorleskor(db, a.Devizanem, a.RegiSorszam, a.RegiDatum);
        else if (a.Hazipenztar)
            jo = PenztarAtszamozas(db, voltPenztar, a.Devizanem, id, a.RegiDatum, a.Datum, a.RegiSorszam, sorszam);
        if (jo && KiegyenlitesFrissites(db, a.ZododoTipus, a.ZododoId, false) && tr.commit())
            return id;
    } catch (const AdatbazisHiba&) {}
    FigyelmeztetoUzenet(QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"));
    return 0;
}
