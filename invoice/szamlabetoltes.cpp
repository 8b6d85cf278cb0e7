/*
 * Opens an invoice window and fills its edit session. SzamlaAblakMegnyitasa first turns company
 * settings and rights into flags on the shared TSzamlaAllapot, then runs the checks that can close
 * the window, and only then calls ZododoAdatokBetoltese, which reads those flags. The loading
 * fills the session tables tempszamlatetel and tempszamlacimbontas and the header buffer a.Fej,
 * from an existing invoice, a draft or source documents. Its numbered steps depend on their order:
 * dates, issuer data, currency and totals build on what earlier steps left in the state and the
 * tables. What the window should show is gathered in TSzamlaNyitasEredmeny, whose Bezaras ends the
 * opening early.
 */
#include "invoice/szamlabetoltes.h"

#include <QSqlQuery>
#include <QStringList>
#include <optional>

#include "core/beallitasok.h"
#include "core/bizonylatellenorzes.h"
#include "core/cimbontas.h"
#include "core/datamodule.h"
#include "core/forditas.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/regbeallitas.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/szamlaosszesites.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Beallitas(QSqlDatabase db, const QString& kulcs, const QString& alap)
{
    return GetBeallitasKapcsolattal(db, kulcs, alap);
}

// True for modifying as well as cancelling invoices: both need an existing base invoice, keep its
// dates and take it as the lower limit of the issue date.
bool Stornozo(KiallitasMod m)
{
    return m == KiallitasMod::Storno || m == KiallitasMod::Modosito;
}

// Dates of the source documents in the note, as the program writes short dates.
QString RovidDatum(const QDate& d)
{
    return d.toString(u"yyyy.MM.dd."_s);
}

QList<TListaElem> Lista(QSqlDatabase db, const QString& sql)
{
    // Columns are read by position, so the select must give the id first and the name second.
    QList<TListaElem> l;
    QSqlQuery q = LekerdezesFuttatas(db, sql);
    while (q.next())
        l << TListaElem{q.value(0).toInt(), q.value(1).toString()};
    return l;
}

int ElsoId(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
    // 0 stands for no row, and a NULL id reads as 0 too; callers treat 0 as nothing found.
    return q.next() ? q.value(0).toInt() : 0;
}

bool ProfilLetezik(QSqlDatabase db, int id)
{
    // The id > 0 test comes first, so the 0 that stands for no profile is refused without a query.
    return id > 0 && RekordLetezik(db, id, u"szallitoiprofil"_s, u"id"_s);
}

// The placeholders of an id list bound one by one.
QString Jelek(const QList<int>& idk, QVariantList& ertekek)
{
    // Ids 4 and 9 give the text "?,?" and append 4 and 9 to ertekek. Values are appended, not
    // replaced, so a caller with other placeholders must keep the same order in its SQL. An empty
    // list would give an empty "in ()"; the loading avoids that by falling back to the single
    // ForrasId.
    QStringList j;
    for (int id : idk) {
        j << u"?"_s;
        ertekek << id;
    }
    return j.join(u',');
}

// Step 5: the header and the note from the source documents, read by date.
void ForrasFejek(QSqlDatabase db, TSzamlaAllapot& a, const QString& tipus, const QList<int>& idk)
{
    const bool szallito = tipus == ForrasSzallitolevel;
    const bool dijbekero = tipus == ForrasDijbekero;
    // The order number is added to the note only for delivery notes and only when the setting is
    // "1"; a missing setting counts as off.
    const bool megrendelesKell = szallito
                                 && Beallitas(db, u"Szallitolevelbol szamla megrendelesszam kell"_s, u"0"_s) == u"1"_s;
    QVariantList ertekek;
    const QString jelek = Jelek(idk, ertekek);
    QString sql = u"select id, kelt, kiallitoadatok, ugyfelid, ugyfelnev, ugyfeladatok, nyelvelso, nyelvmasod, "
                  "devizanem"_s;
    if (dijbekero)
        sql += u", fizmodkod"_s;
    if (szallito)
        sql += u", bizonylatszam, megrendelesszama"_s;
    // tipus is one of the fixed source tables (checked by the caller).
    sql += u" from "_s + tipus.toLower() + u" where id in ("_s + jelek + u") order by kelt, id"_s;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);

    const TCimbontasSor cimsor{TempSzamlaCimbontas, a.Nyitas.ForrasId, u'S'};
    // Rows come ordered by kelt and id, so the earliest document supplies the header and the later
    // ones can only add to the note, clear the buyer or move the source date.
    bool elso = true;
    while (q.next()) {
        const int id = q.value(u"id"_s).toInt();
        const QDate kelt = q.value(u"kelt"_s).toDate();
        const int ugyfelId = q.value(u"ugyfelid"_s).toInt();
        QString azonosito;
        if (szallito) {
            // The parenthesis opened here is closed after the optional order number: note A1 with
            // order M7 becomes "A1 (date, M7)", and without an order "A1 (date)".
            azonosito = q.value(u"bizonylatszam"_s).toString() + u" ("_s + RovidDatum(kelt);
            const QString megrendeles = q.value(u"megrendelesszama"_s).toString().trimmed();
            if (megrendelesKell && !megrendeles.isEmpty())
                azonosito += u", "_s + megrendeles;
            azonosito += u')';
        }
        if (elso) {
            elso = false;
            a.Fej.UgyfelNev = q.value(u"ugyfelnev"_s).toString();
            a.Fej.UgyfelId = ugyfelId;
            a.Fej.Devizanem = q.value(u"devizanem"_s).toString();
            a.Fej.KiallitoAdatok = q.value(u"kiallitoadatok"_s).toString();
            a.Fej.UgyfelAdatok = q.value(u"ugyfeladatok"_s).toString();
            // Emptied first so that the session holds only the split address of this one document;
            // Szallitoiprofil later reads the table with limit 1 and no key.
            LekerdezesFuttatas(db, u"delete from tempszamlacimbontas"_s);
            LekerdezesFuttatas(
                db, u"insert into tempszamlacimbontas select * from cimbontas where fejtipus=? and fejid=?"_s,
                {BizonylatTipusBetu(tipus), id});
            // The copy is the invoice's split address from now on, under the key the invoice's
            // routines address.
            LekerdezesFuttatas(db, u"update tempszamlacimbontas set fejtipus='S', fejid=?"_s, {a.Nyitas.ForrasId});
            // Has to follow the key rewrite above, because cimsor looks for type S with the
            // opening's ForrasId, not for the key of the source document.
            CimbontasLetrehozas(db, cimsor);
            a.Fej.NyelvElso = q.value(u"nyelvelso"_s).toInt();
            a.Fej.NyelvMasod = q.value(u"nyelvmasod"_s).toInt();
            if (szallito)
                a.SzarmaztatasSzoveg = azonosito;
            else if (tipus == ForrasTeljigazolas)
                a.SzarmaztatasSzoveg = RovidDatum(kelt);
            else
                a.SzarmaztatasSzoveg = QString::number(id);
            UgyfelAdatokBeallitasa(db, a, a.Fej.UgyfelId, true, true);
            if (dijbekero)
                a.Fej.FizmodKod = q.value(u"fizmodkod"_s).toInt();
        } else {
            // Sources of different buyers leave the invoice without a buyer. With buyers 5, 5 and
            // 8 the third row clears the name, data and id; from then on the id is 0 and further
            // rows are not compared. The header is cleared only if the split address fields could
            // be cleared too, so the two stay in step.
            if (a.Fej.UgyfelId != 0 && ugyfelId != a.Fej.UgyfelId && CimbontasMezokTorlese(db, cimsor, CimTipusVevo)) {
                a.Fej.UgyfelNev.clear();
                a.Fej.UgyfelAdatok.clear();
                a.Fej.UgyfelId = 0;
            }
            // For quotes the note is rebuilt from the whole id list in the order it was given, not
            // by date: ids 7 and 3 give "7,3". Delivery notes are appended one by one in date
            // order, and the other kinds keep the text of the first document.
            if (tipus == ForrasArajanlat) {
                QStringList s;
                for (int i : idk)
                    s << QString::number(i);
                a.SzarmaztatasSzoveg = s.join(u',');
            } else if (szallito) {
                a.SzarmaztatasSzoveg += u", "_s + azonosito;
            }
        }
        // Overwritten on each pass, so after the loop it holds the date of the last row in kelt
        // order. Datumok prefers it as the performance date.
        if (szallito || tipus == ForrasTeljigazolas)
            a.ForrasDatum = kelt;
    }
    if (elso) {
        // No source document is left: an empty new invoice.
        a.Nyitas.ForrasTipus.clear();
        // With both the kind and the id cleared, the caller's later steps treat the opening as a
        // plain new invoice and fill in the default currency and languages.
        a.Nyitas.ForrasId = 0;
        return;
    }
    SzarmaztatasMegjelenitese(db, a);
}

// Step 8: the lines of the base invoice become negated history lines.
bool ElozmenyTetelek(QSqlDatabase db, TSzamlaAllapot& a)
{
    // Applies to every line in the session, so it must run before the base lines are copied in
    // again. A line of quantity 2, net 100, VAT 27 and gross 127 becomes -2, -100, -27 and -127.
    LekerdezesFuttatas(db,
                       u"update tempszamlatetel set mennyiseg=-mennyiseg, netto=-netto, afa=-afa, brutto=-brutto"_s);
    // An aggregate query returns one row even for an empty table, here a count of 0 and an id of
    // -1, the same -1 the reset step uses for no history line.
    QSqlQuery q = LekerdezesFuttatas(db, u"select count(*), coalesce(max(id), -1) from tempszamlatetel"_s);
    q.next();
    a.ElozmenyTetelSzam = q.value(0).toInt();
    // An offset invoice gets the line count but keeps -1 as its last history id.
    if (Stornozo(a.Nyitas.Mod))
        a.UtolsoElozmenyTetelId = q.value(1).toInt();
    if (a.Nyitas.Mod != KiallitasMod::Modosito)
        return true;
    // A base invoice with 3 lines ends up as 6 session lines: 3 negated ones, then the same 3
    // unchanged for editing. The count taken above is what the copy is checked against.
    if (ModositoTetelekMasolasa(db, a.Nyitas.ForrasId, a.ElozmenyTetelSzam))
        return true;
    FigyelmeztetoUzenet(u"A módosítandó számla tételeit nem sikerült hiánytalanul átvenni, "
                        "ezért a módosító számla nem állítható ki!"_s);
    return false;
}

// Step 15: performance and due dates by the date rule.
void Datumok(QSqlDatabase db, TSzamlaAllapot& a, bool forras)
{
    const int napok = FizmodNapok(db, a.Fej.FizmodKod);
    // Here the due date is counted from the issue date: issued on the 1st with 8 days, it falls on
    // the 9th. The performance date is the source document's if there is one, else the 9th under
    // the ESEDEKESSEG rule and the 1st under any other.
    if (a.TeljesitesSzabaly != u"TELJBOLFIZHAT"_s) {
        a.Fej.Esedekesseg = a.Fej.Kelt.addDays(napok);
        if (a.ForrasDatum.isValid())
            a.Fej.Teljesites = a.ForrasDatum;
        else
            a.Fej.Teljesites = a.TeljesitesSzabaly != u"ESEDEKESSEG"_s ? a.Fej.Kelt : a.Fej.Esedekesseg;
    } else if ((forras || a.Nyitas.ForrasId < 1) && !a.FelretettZododoForras) {
        // Under TELJBOLFIZHAT the direction turns round: the performance date is settled first and
        // the due date is counted from it. An invoice or draft opened by its own id does not reach
        // this branch and keeps the dates it was loaded with.
        a.Fej.Teljesites = a.ForrasDatum.isValid() ? a.ForrasDatum : a.Fej.Kelt;
        a.Fej.Esedekesseg = a.Fej.Teljesites.addDays(napok);
    }
}

// Step 16: the supplier profile the issuer data come from.
void Szallitoiprofil(QSqlDatabase db, TSzamlaAllapot& a)
{
    QSqlQuery q = LekerdezesFuttatas(db, u"select kialladatok, kprofilid from tempszamlacimbontas limit 1"_s);
    const bool bontott = q.next() && q.value(0).toString().trimmed() == u"T"_s;
    // isValid is true only if the next() above found a row, so an empty table gives profile 0
    // instead of reading a missing record.
    const int kprofil = q.isValid() ? q.value(1).toInt() : 0;
    const bool vanProfil = RekordokSzama(db, u"id"_s, u"szallitoiprofil"_s, {}) > 0;
    // When the issuer data came with the opened document but are not split into fields, no profile
    // is matched to them: -1 is stored and SzallitoiprofilBeallitasa is not called, so this step
    // does not replace them.
    if (a.Nyitas.ForrasId != 0 && vanProfil && !bontott) {
        a.SzallitoiProfilId = -1;
        return;
    }
    int profil = 0;
    if (!bontott) {
        profil = AlapertelmezettSzallitoiProfil(db);
    } else if (ProfilLetezik(db, kprofil)) {
        // Split issuer data keep their own profile only while it still exists; if it was deleted,
        // profil stays 0 and the default profile is not substituted.
        profil = kprofil;
    }
    SzallitoiprofilBeallitasa(db, a, profil);
}

} // namespace

bool KiallitoAdatokRendben(QSqlDatabase db, TSzallitoiProfilMenu& menu)
{
    // The menu is stored before any check, so the caller has it even when the result is false. The
    // address check runs only after the profiles have passed, so a profile warning is shown alone.
    menu = SzallitoiProfilMenu(db);
    if (!menu.Figyelmeztetes.isEmpty()) {
        FigyelmeztetoUzenet(menu.Figyelmeztetes);
        return false;
    }
    return CegCimEllenorzes(db);
}

int AlapertelmezettSzallitoiProfil(QSqlDatabase db)
{
    // The remembered choice is kept per company, with the company id at the end of the value's
    // name. Text that is not a number converts to 0, which ProfilLetezik refuses, and the default
    // profile is used.
    const int megjegyzett = GetRegFuggo(true, u"Beállítások"_s,
                                        u"Alapértelmezett profil CÉGID"_s + QString::number(Main().AktualisCegId),
                                        u"0"_s)
                                .toInt();
    if (ProfilLetezik(db, megjegyzett))
        return megjegyzett;
    return ElsoId(db, u"select id from szallitoiprofil where alapertelmezett='T' order by megnevezes, id limit 1"_s);
}

namespace {

// Steps 18 to 20: controls, focus and the warning by mode.
void Vezerlok(QSqlDatabase db, const TSzamlaAllapot& a, TSzamlaNyitasEredmeny& e)
{
    const KiallitasMod m = a.Nyitas.Mod;
    const bool storno = m == KiallitasMod::Storno;
    e.TetelMuveletek = !storno;
    e.UgyfelMuveletek = !storno;
    e.FejSzerkesztheto = !storno;
    e.EgyebLathato = m == KiallitasMod::Uj || m == KiallitasMod::Beszamitas;

    const bool vanTetel = RekordokSzama(db, u"id"_s, u"tempszamlatetel"_s, {}) > 0;
    // The first match wins, so the order is the priority. A missing rate comes before everything,
    // but only for a foreign currency whose box can be edited. The last two cases are left for
    // invoices opened by id that are not being cancelled, with or without lines.
    if (a.Arfolyam == Decimal() && a.PenznemValaszthato && !IsForintDeviza(a.Fej.Devizanem))
        e.Fokusz = SzamlaFokusz::Arfolyam;
    else if (a.Nyitas.ForrasId == 0)
        e.Fokusz = SzamlaFokusz::Ugyfelnev;
    else if (storno)
        e.Fokusz = SzamlaFokusz::Mentes;
    else if (!a.Nyitas.ForrasTipus.isEmpty())
        e.Fokusz = SzamlaFokusz::Fizmod;
    else if (vanTetel)
        e.Fokusz = SzamlaFokusz::Tetelek;
    else
        e.Fokusz = SzamlaFokusz::UjTetel;

    if (m == KiallitasMod::Modosito)
        e.Figyelmeztetes = u"FIGYELEM!\r\rA módosító (helyesbítő) számlát az eredeti (téves) számlával ("_s
                           + a.Fej.HivatkozasiSzam + u") együtt szükséges átadni a vevő részére!"_s
                           + u"\rAmennyiben a módosítás nem érinti a számla végösszegét, úgy a módosító "
                             "(helyesbítő) számlát 0-ás VÉGÖSSZEGGEL kell kiállítani!"_s;
}

// Clears the flags of the loading even when it throws.
struct BetoltesJelzo {
    explicit BetoltesJelzo(bool& j) : jelzo(j) { jelzo = true; }
    // Sets the flag to false instead of restoring an earlier value, so only one guard at a time
    // may hold the same flag.
    ~BetoltesJelzo() { jelzo = false; }
    bool& jelzo;
};

} // namespace

TSzamlaListak SzamlaListakBetoltese(QSqlDatabase db, const TSzamlaNyitas& nyitas)
{
    // The source table is spliced into the keep condition: only the fixed names get there.
    const QString tipus = nyitas.ForrasTipus.trimmed().toUpper();
    if (!ForrasTipusErvenyes(tipus))
        throw AdatbazisHiba(u"Ismeretlen forrás bizonylat: "_s + nyitas.ForrasTipus);
    const bool szamla = tipus.isEmpty() && nyitas.ForrasId > 0;
    // The payment method already used is looked up for an invoice opened by id and for
    // ForrasDijbekero, the only source kind whose fizmodkod column ForrasFejek also reads. For the
    // other kinds 0 is passed as the document id.
    const bool fizmodForras = (tipus.isEmpty() || tipus == ForrasDijbekero) && nyitas.ForrasId > 0;
    const QString fizmodTabla = tipus.isEmpty() ? u"ZODODO"_s : tipus;
    TSzamlaListak l;
    l.Fizmodok = Lista(db, CsoportSzuresSQL(u"select id, megnevezes from fizmod"_s,
                                            u"id in (select fizmodkod from [paramforrastipus] where id=[paramid])"_s,
                                            u"ZODODO"_s, fizmodTabla, fizmodForras ? nyitas.ForrasId : 0, 0,
                                            u"order by megnevezes"_s));
    l.Csoportok = Lista(db, CsoportSzuresSQL(u"select id, megnevezes from csoportok where tipus='K'"_s,
                                             u"id in (select csoport1 from [paramforrastipus] where id=[paramid])"_s,
                                             u"ZODODO"_s, u"ZODODO"_s, szamla ? nyitas.ForrasId : 0, 0,
                                             u"order by megnevezes"_s));
    l.Devizanemek = Lista(db, u"select id, megnevezes from devizanem order by megnevezes"_s);
    l.Nyelvek = Lista(db, u"select id, megnevezes from nyelvek order by sorrend, megnevezes"_s);
    l.Sablonok = MegjegyzesSablonok(db);
    return l;
}

bool ModositoTetelekMasolasa(QSqlDatabase db, int zododoId, int vartDarab)
{
    // The same column list serves the insert and the select, so each value lands in the column of
    // its own name.
    const QString oszlopok = BizonylatTetelOszlopok(true);
    // A different number of lines than the negated ones (another user changed the invoice
    // meanwhile) takes back what came.
    AdatbazisTranzakcio tr(db, TranzakcioHibakezeles::Csendes);
    QSqlQuery q = PontosLekerdezes(db);
    // The conditions run left to right and commit comes last, so nothing is committed unless the
    // insert succeeded with the exact count. If 3 lines are expected and 2 arrive, the chain stops
    // before commit and returns false.
    return tr.aktiv()
           && LekerdezesProbalas(q,
                                 u"insert into tempszamlatetel ("_s + oszlopok + u") select "_s + oszlopok
                                     + u" from zododotetel where fejid=? order by id"_s,
                                 {zododoId})
           && q.numRowsAffected() == vartDarab && tr.commit();
}

void ZododoAdatokBetoltese(QSqlDatabase db, TSzamlaAllapot& a, TSzamlaNyitasEredmeny& e,
                           const TSzamlaNyitasHorgok& horgok, const QDate& ma)
{
    // 1. Reset
    a.EredetiNavErintett = false;
    // Held until the lines, currency and rate are in place, and released just before CalcOsszesen
    // in step 17. The issuer flag on the next line is released earlier, before step 16 chooses the
    // profile.
    a.OsszesitesTiltva = true;
    a.KiallitoBetoltesFolyamatban = true;
    a.FelretettZododoForras = false;
    a.UtolsoElozmenyTetelId = -1;
    a.ElozmenyTetelSzam = 0;
    a.EredetiTeljesites = QDate();
    a.ForrasElotagKell = false;
    a.ForrasDatum = QDate();
    a.GeneraltMegjegyzes.clear();
    a.SzarmaztatasSzoveg.clear();
    a.SzallitasiCimFelirat.clear();
    a.AdoszamFelirat.clear();
    a.EUAdoszamFelirat.clear();
    a.ForrasEgyebInfo.clear();
    a.ForrasElotag.clear();
    a.BeszamitottZododok.clear();

    // Caller data never reach SQL unchecked.
    if (!ForrasTipusErvenyes(a.Nyitas.ForrasTipus))
        throw AdatbazisHiba(u"Ismeretlen forrás bizonylat: "_s + a.Nyitas.ForrasTipus);
    // Put into one case once, because the later steps compare it directly with the source kind
    // constants.
    a.Nyitas.ForrasTipus = a.Nyitas.ForrasTipus.toUpper();
    const std::optional<QList<int>> lista = IdListaErtelmezes(a.Nyitas.ForrasIdLista);
    if (!lista)
        throw AdatbazisHiba(u"Hibás bizonylatlista: "_s + a.Nyitas.ForrasIdLista);
    // An unreadable list was refused above, while an empty one only means that none was given. The
    // result therefore has at least one id, which the "in (...)" of ForrasFejek needs.
    const QList<int> forrasIdk = !lista->isEmpty() ? *lista : QList<int>{a.Nyitas.ForrasId};

    // 2. Lookup lists
    e.Listak = SzamlaListakBetoltese(db, a.Nyitas);

    // 3. and 4. The session's tables
    const bool szamlaNyitas = a.Nyitas.ForrasTipus.isEmpty() && a.Nyitas.ForrasId > 0;
    // Becomes true only for an invoice or draft found by its own id. It stays false for
    // conversions from source documents, so they share the defaults of step 14 with new invoices.
    bool talalt = false;
    if (!a.Nyitas.ForrasTipus.isEmpty()) {
        ForrasMunkamenetLetrehozasa(db, a.Nyitas.ForrasTipus, forrasIdk);
        if (forrasIdk.size() > 1)
            TablaTetelSorrendAllitas(db, TetelRendezes::FejIdId, false);
    } else {
        talalt = SzamlaMunkamenetLetrehozasa(db, a.Nyitas.ForrasId);
    }
    if (!talalt) {
        // A cancelling or modifying invoice without its base would become an ordinary new one.
        if (Stornozo(a.Nyitas.Mod)) {
            FigyelmeztetoUzenet((a.Nyitas.Mod == KiallitasMod::Storno
                                     ? u"Az érvénytelenítendő számla nem található, lehet, hogy időközben törölték!"_s
                                     : u"A módosítandó számla nem található, lehet, hogy időközben törölték!"_s)
                                + u"\rAz ablak bezárul."_s);
            e.Bezaras = true;
            return;
        }
        // An ordinary opening whose invoice has gone carries on as a new one; with the id at 0 the
        // later steps fill in the default currency and languages.
        if (szamlaNyitas)
            a.Nyitas.ForrasId = 0;
    }
    // The header may be dereferenced only when the row was found. This copy stays untouched while
    // the steps below clear and rewrite a.Fej, and they still need its number, dates and rate.
    const TSzamlaFej eredeti = talalt ? *SzamlaFejBetoltese(db) : TSzamlaFej{};
    a.Fej = eredeti;
    CimbontasLetrehozas(db, TCimbontasSor{TempSzamlaCimbontas, a.Nyitas.ForrasId, u'S'});

    // 5. Source documents
    if (!a.Nyitas.ForrasTipus.isEmpty())
        ForrasFejek(db, a, a.Nyitas.ForrasTipus, forrasIdk);
    // Evaluated after ForrasFejek on purpose, as that clears the kind when none of the source
    // documents exists any more.
    const bool forras = !a.Nyitas.ForrasTipus.isEmpty();

    // 6. Merging the lines of the sources
    if (forras && RekordokSzama(db, u"id"_s, u"tempszamlatetel"_s, {}) > 1) {
        // Merging is on unless the setting says otherwise, and only for quotes and delivery notes;
        // the other source kinds keep their lines as they are.
        const bool arajanlat = a.Nyitas.ForrasTipus == ForrasArajanlat
                               && Beallitas(db, u"Árajánlat sorösszevonás"_s, u"1"_s) == u"1"_s;
        const bool szallito = a.Nyitas.ForrasTipus == ForrasSzallitolevel
                              && Beallitas(db, u"Több szállítólevélnél sorösszevonás"_s, u"1"_s) == u"1"_s;
        if (arajanlat || szallito)
            TobbtetelGongyolese(db, a);
    }

    // 7. Caption
    e.Felirat = UjSzamlaFelirat;
    if (a.Nyitas.ForrasId != 0 && a.Nyitas.Mod == KiallitasMod::Storno)
        e.Felirat = StornoSzamlaFelirat;
    else if (a.Nyitas.ForrasId != 0 && a.Nyitas.Mod == KiallitasMod::Modosito)
        e.Felirat = ModositoSzamlaFelirat;

    // 8. History lines
    if (talalt && a.Nyitas.Mod != KiallitasMod::Uj && !ElozmenyTetelek(db, a)) {
        // Only a modifying invoice can get here, and ElozmenyTetelek has already shown the
        // warning.
        e.Bezaras = true;
        return;
    }

    // 9. The rate box
    a.Arfolyam = Decimal();
    a.PenznemValaszthato = true;

    // 10. The header by case
    if (talalt) {
        // The F mark tells a parked draft from an issued invoice. The date, rate and number prefix
        // rules below all branch on it.
        a.FelretettZododoForras = eredeti.TipusInfo == u"F"_s;
        if (a.TombValaszthato) {
            a.ForrasElotagKell = true;
            // A draft carries the number to take the prefix from in its reference field, an issued
            // invoice in its own number. This is needed only when there are several invoice pads
            // to choose from.
            a.ForrasElotag = UtvonalVegeLevagas(a.FelretettZododoForras ? eredeti.HivatkozasiSzam : eredeti.ZododoSzam);
        }
        if (Stornozo(a.Nyitas.Mod))
            a.EredetiNavErintett = eredeti.NavStatus.value_or(0) > 0;
        // When both paper and electronic are allowed, the type follows the opened invoice: one
        // with a stored electronic file counts as electronic.
        if (a.TipusValaszthato)
            a.EszamlaTipus = !eredeti.EzododoFile.isEmpty();
        // From here the fields belonging to the opened invoice itself are removed from the buffer,
        // so the new document does not inherit its status, totals or reference. The mode switch
        // below sets the reference again, so this clearing must stay before it.
        a.Fej.NavStatus.reset();
        a.Fej.Netto = a.Fej.Afa = a.Fej.Brutto = a.Fej.Fizetendo = Decimal();
        a.Fej.HivatkozasiSzam.clear();
        a.Fej.HivatkozasJelzo.clear();
        a.Fej.TizedesBeallitasok.clear();
        a.Fej.LogoId = 0;
        a.Fej.SzallitoKeszult.clear();
        const auto felirat = [&](int tag) {
            return ForditasLekerdezes(db, tag, a.Fej.NyelvElso, a.Fej.NyelvMasod) + u':';
        };
        a.SzallitasiCimFelirat = felirat(159);
        a.AdoszamFelirat = felirat(34);
        a.EUAdoszamFelirat = felirat(35);
        a.ForrasEgyebInfo = eredeti.EgyebInfo;
        switch (a.Nyitas.Mod) {
        case KiallitasMod::Uj: UgyfelAdatokBeallitasa(db, a, a.Fej.UgyfelId, false, false); break;
        case KiallitasMod::Beszamitas: {
            UgyfelAdatokBeallitasa(db, a, a.Fej.UgyfelId, true, false);
            if (const int sablon = AlapertelmezettMegjegyzesSablon(db); sablon > 0)
                SablonValasztas(db, a, sablon);
            // The bars on both sides delimit the number, so A1 is stored as "|A1|" and differs
            // from the start of "|A12|".
            a.BeszamitottZododok = u'|' + eredeti.ZododoSzam + u'|';
            a.GeneraltMegjegyzes = GenerateElolegszamlaMegjegyzes(db, a);
            a.Fej.FelsoMegjegyzes = MegjegyzesRtf(a.GeneraltMegjegyzes, a.SablonFelsoSzoveg, a.MegjegyzesBetutipus);
            break;
        }
        case KiallitasMod::Storno:
        case KiallitasMod::Modosito:
            if (a.Nyitas.Mod == KiallitasMod::Modosito)
                a.EredetiTeljesites = eredeti.Teljesites;
            // The new document refers to the base by its number, marked S for cancelling and H for
            // modifying.
            a.Fej.HivatkozasiSzam = eredeti.ZododoSzam;
            a.Fej.HivatkozasJelzo = a.Nyitas.Mod == KiallitasMod::Storno ? u"S"_s : u"H"_s;
            // The base invoice's rate is taken over and the currency locked, so the negated lines
            // are valued as they were originally.
            a.Arfolyam = eredeti.Arfolyam;
            a.PenznemValaszthato = false;
            break;
        }
    }

    // 11. Common resets
    a.Fej.EzododoFile.clear();
    a.Fej.Kikuldve.clear();
    a.Fej.Kiegyenlites = QDate();
    a.Fej.Kiegyenlitve = Decimal();
    a.Fej.BuildNo = 0;
    a.Fej.PeldanySzam = 0;

    // 12. Issue date
    a.KeltMinimum = Stornozo(a.Nyitas.Mod) ? eredeti.Kelt : QDate(2009, 1, 1);
    const bool vazlat = a.FelretettZododoForras;
    // Decides whether a draft keeps its performance and due dates: it does if it is dated today or
    // no rule is set. An older draft with a rule has them recalculated in step 15, but only if its
    // issue date is read-only.
    const bool datumokMaradnak = vazlat && (eredeti.Kelt == ma || a.TeljesitesSzabaly.isEmpty());
    // Only a draft whose issue date may be edited keeps its own date; everything else is dated
    // today, cancelling and modifying invoices included.
    if (!(vazlat && !a.KeltCsakOlvashato))
        a.Fej.Kelt = ma;

    // 13. Issuer name
    a.Fej.KiallitoNev = GetCegnevById(DataModule1().RendszerConnection(), Main().AktualisCegId)
                        + KisadozoFelirat(Beallitas(db, u"KATA alany"_s, u"0"_s) == u"1"_s);

    // 14. Defaults of a new invoice and of a conversion
    if (!talalt) {
        if (const int sablon = AlapertelmezettMegjegyzesSablon(db); sablon > 0)
            SablonValasztas(db, a, sablon);
        // Still filled if the source document brought a payment method. Otherwise the default that
        // is not deleted is used, and failing that the first entry of the list loaded in step 2.
        if (a.Fej.FizmodKod == 0) {
            a.Fej.FizmodKod = ElsoId(db, u"select id from fizmod where alapertelmezett='T' and torolt is null "
                                         "order by megnevezes limit 1"_s);
            if (a.Fej.FizmodKod == 0 && !e.Listak.Fizmodok.isEmpty())
                a.Fej.FizmodKod = e.Listak.Fizmodok.first().Id;
        }
        // Also true when the requested invoice or the source documents were gone and the id was
        // reset. A conversion that found its sources skips this and keeps their currency and
        // languages.
        if (a.Nyitas.ForrasId == 0) {
            // The comparison sorts the currency marked default to the top, and coalesce makes an
            // empty mark count as not default. Without a marked one the first by name is used.
            QSqlQuery q = LekerdezesFuttatas(db, u"select megnevezes from devizanem order by "
                                                 "coalesce(alapertelmezett, '')='T' desc, megnevezes limit 1"_s);
            if (q.next())
                a.Fej.Devizanem = q.value(0).toString();
            a.Fej.NyelvElso = Beallitas(db, u"Elsődleges nyelv"_s, u"1"_s).toInt();
            a.Fej.NyelvMasod = Beallitas(db, u"Másodlagos nyelv"_s, u"1"_s).toInt();
        }
        a.Fej.Csoport1 = ElsoId(db, u"select id from csoportok where tipus='K' and alapertelmezett='T' "
                                    "and torolt is null order by megnevezes limit 1"_s);
    }

    // 15. Performance and due dates; those of cancelling and modifying invoices stay the base's.
    if ((!vazlat || a.KeltCsakOlvashato) && !datumokMaradnak && !Stornozo(a.Nyitas.Mod))
        Datumok(db, a, forras);
    // Saved here with the dates settled, and once more after the totals, because the steps in
    // between still change the buffer.
    SzamlaFejMentese(db, a.Fej);

    // 16. Issuer data
    a.KiallitoBetoltesFolyamatban = false;
    Szallitoiprofil(db, a);

    // 17. Currency, rate and totals
    DevizanemValtozas(db, a, a.Fej.Devizanem, horgok.FejAblakok);
    // Placed after the currency step so that the draft's own rate is the one that remains when its
    // date is kept.
    if (vazlat && !a.KeltCsakOlvashato)
        a.Arfolyam = eredeti.Arfolyam;
    // The working rate is in a.Arfolyam; the header's field is stored as zero while the invoice is
    // being edited.
    a.Fej.Arfolyam = Decimal();
    a.OsszesitesTiltva = false;
    CalcOsszesen(db, a);
    SzamlaFejMentese(db, a.Fej);

    // Comes last because the focus depends on the final rate, currency, source id and number of
    // lines.
    Vezerlok(db, a, e);
}

TSzamlaNyitasEredmeny SzamlaAblakMegnyitasa(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaNyitasHorgok& horgok,
                                            const QDate& ma)
{
    TSzamlaNyitasEredmeny e;
    const MainAllapot& m = Main();
    // 2.-4. Flags, rules, rights, the notes' font
    a.OsszesitesTiltva = false;
    a.AzonnaliBezarasKert = false;
    a.KiallitoBetoltesFolyamatban = false;
    a.MentettId = 0;
    a.ArfolyamSzabaly = Beallitas(db, u"Árfolyam felajánlás dátuma"_s, u"KELT"_s);
    a.TeljesitesSzabaly = Beallitas(db, u"Teljesítés felajánlás dátuma"_s, u"ESEDEKESSEG"_s);
    a.ArfolyamRogzitesTiltott = !JogosultsagEllenorzesCegFelhasznalo(u"ARFOLYAM_UJ"_s, m.AktualisCegId,
                                                                     m.AktualisFelhasznaloId, true);
    a.MegjegyzesBetutipus = Beallitas(db, u"Bizonylat font name"_s, u"Trebuchet MS"_s);
    a.SablonFelsoSzoveg.clear();

    // 5.-9. What the settings and the login state fix
    e.EnterNavigacio = m.EnterNavigacio;
    e.TetelModositasBillentyu = m.EnterNavigacio ? u"[ Enter ]"_s : u"[ Alt+D ]"_s;
    const bool mentesPanellel = Beallitas(db, u"Számla mentése nyomtatás nélkül"_s, u"0"_s) == u"1"_s;
    e.MentesFelirat = mentesPanellel ? u"&Mentés"_s : u"&Tovább"_s;
    e.ElonezetLathato = mentesPanellel;
    // Compares the numeric value of the mode, so reordering or inserting enumerators in
    // KiallitasMod would change when parking is offered.
    e.FelreteszLathato = e.ElonezetLathato && static_cast<int>(a.Nyitas.Mod) < 2;
    e.UgyfelnevCsakOlvashato = Beallitas(db, u"Számlázás partnertörzs nélkül"_s, u"0"_s) == u"0"_s;
    const bool navFiok = !Beallitas(db, u"NAVONLINE-USER"_s, QString()).isEmpty();
    // With a NAVONLINE-USER set the issue date is read-only whatever the other setting says.
    a.KeltCsakOlvashato = navFiok || Beallitas(db, u"Számla kelte állítható"_s, u"1"_s) != u"1"_s;
    // Without that user the mode is forced to PAPER, so both flags below come out false. They are
    // tested as substrings, so one setting value can turn on both.
    const QString szamlazasiMod = navFiok ? Beallitas(db, u"Zododozasi mod"_s, u"PAPER"_s) : u"PAPER"_s;
    a.EszamlaTipus = szamlazasiMod.contains(u"ELECTRONIC"_s);
    a.TipusValaszthato = szamlazasiMod.contains(u"MIXED"_s);

    // 11. The template box
    e.SablonValasztasLathato = SablonValasztasKell(db, a);

    // 12. Supplier profiles with their split address, the company's address
    if (!KiallitoAdatokRendben(db, e.ProfilMenu)) {
        e.Bezaras = true;
        return e;
    }

    // 13. Invoice pads
    e.TombMenu = BizonylattombMenu(db, u"S"_s);
    // Has to be set before the loading, whose step 10 uses it to decide whether the number prefix
    // is needed.
    a.TombValaszthato = e.TombMenu.Tetelek.size() > 1;
    a.BizonylattombId = e.TombMenu.AlapId;

    // 14. Loading
    {
        // The block limits the guard to the loading, so the flag is already false when the debt
        // and next-number checks run.
        BetoltesJelzo jelzo(a.BetoltesFolyamatban);
        ZododoAdatokBetoltese(db, a, e, horgok, ma);
    }
    if (e.Bezaras)
        return e;

    // 15. The buyer's overdue debts
    if (a.Nyitas.Mod == KiallitasMod::Uj || a.Nyitas.Mod == KiallitasMod::Beszamitas)
        VevoKintlevosegEllenorzes(db, a.Fej.UgyfelId, a.Nyitas.ForrasTipus == ForrasDijbekero ? a.Nyitas.ForrasId : 0);

    // 16. The next-number check at the tax authority
    if (horgok.OnlineKovSorszamEllenorzes && !horgok.OnlineKovSorszamEllenorzes(db))
        e.Bezaras = true;
    return e;
}

bool SzamlaAblakBezarhato(const TSzamlaAllapot& a, bool megse)
{
    // Leaving without cancelling needs no question, and neither does a close already requested
    // through AzonnaliBezarasKert.
    if (!megse || a.AzonnaliBezarasKert)
        return true;
    // No is the preset answer, so confirming without choosing keeps the window and its data.
    return IgenNemKerdes(u"Kérdés"_s, SzamlaElvetesKerdes, AlapValasz::Nem);
}
