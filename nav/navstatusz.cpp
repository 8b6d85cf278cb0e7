/*
 * Polls the tax authority's service for the outcome of submitted invoices and annulments, reads
 * outages from the journal, and checks whether an invoice number already exists there. A poll
 * lists the open invoices, finds the newest submission of each, claims it in one short
 * transaction, asks the service, turns the answer word into a step and records that step in a
 * second transaction. The status and BUILDNO read at the claim travel with the answer, so an
 * answer for an invoice that changed meanwhile is dropped. The journal is what workstations share:
 * its QSTATUSBEGIN rows hold back further polls for a minute.
 */
#include "nav/navstatusz.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/bizonylatszam.h"
#include "core/lekerdezes.h"
#include "core/uzenet.h"
#include "nav/navmuveletek.h"
#include "nav/navnaplo.h"

using namespace Qt::StringLiterals;

namespace {

const QString kKerdesKezdete = u"QSTATUSBEGIN"_s;
constexpr int kMaxKommunikaciosHiba = 4;

// A function-local static, so it exists from the first use on, whichever caller comes first. It
// starts as an empty function, which is why callers test it before calling.
NavUzemszunetMegjelenito& Megjelenito()
{
    static NavUzemszunetMegjelenito m;
    return m;
}

// The polled codes: submitted invoices and annulments not yet finished.
bool LekerdezettKod(int kod)
{
    // The same five codes stand in the SQL of NAVSTATUSLekerdezesFrissites. A code added there
    // alone would be listed but refused at the claim, and the poll would stay pending for it.
    return kod == 200 || kod == 210 || kod == 300 || kod == 350 || kod == 360;
}

// Any poll of the company, of the last minute, is still under way.
bool FrissKerdesKezdet(QSqlDatabase db, int zododoId)
{
    // The parenthesis of exists stays open here, so that the invoice condition can be appended,
    // and is closed when the query is run.
    QString sql = u"select exists (select 1 from navlog where status = ? "
                  "and logdatum > localtimestamp - interval '1 minute'"_s;
    QVariantList ertekek{kKerdesKezdete};
    if (zododoId > 0) {
        sql += u" and zododoid = ?"_s;
        ertekek << zododoId;
    }
    QSqlQuery q = LekerdezesFuttatas(db, sql + u')', ertekek);
    return q.next() && q.value(0).toBool();
}

struct Tranzakcio {
    QString id;
    bool ervenytelenites = false;
    // Skipped for now: polled within the minute or, scheduled, submitted within three minutes.
    bool halasztott = false;
};

// The newest submission of the invoice from its journal, newest row first.
Tranzakcio UtolsoBekuldes(QSqlDatabase db, int zododoId, bool utemezett)
{
    Tranzakcio t;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select status, transactionid, "
                                     "logdatum > localtimestamp - interval '1 minute', "
                                     "logdatum > localtimestamp - interval '3 minutes' "
                                     "from navlog where zododoid = ? order by id desc"_s,
                                     {zododoId});
    while (q.next()) {
        const QString statusz = q.value(0).toString().trimmed().toUpper();
        // Rows come newest first, so a fresh claim is met before the submission it belongs to. An
        // older QSTATUSBEGIN row falls through to the next test and is passed over like the answer
        // rows.
        if (statusz == kKerdesKezdete && q.value(2).toBool()) {
            t.halasztott = true;
            return t;
        }
        if (statusz != u"SENT"_s && statusz != u"ANNULSENT"_s)
            continue;
        // The result has no id here, so the caller skips the invoice but keeps the poll pending.
        // An unscheduled poll does not wait.
        if (utemezett && q.value(3).toBool()) {
            t.halasztott = true;
            return t;
        }
        t.id = q.value(1).toString().trimmed();
        t.ervenytelenites = statusz == u"ANNULSENT"_s;
        return t;
    }
    // No submission in the journal: the id is empty and nothing is deferred, so this invoice does
    // not keep the poll pending.
    return t;
}

// The invoice as it stood at the claim. ValaszRogzitese compares both numbers again before it
// writes.
struct Foglalas {
    bool sikeres = false;
    int statusz = 0;
    int buildNo = 0;
};

// Claims the poll of the invoice: under the row's lock, no other workstation polled it within
// the minute, and its QSTATUSBEGIN row is written. A second workstation waits for the lock and
// then finds that row.
Foglalas KerdesFoglalasa(QSqlDatabase db, int zododoId, const QString& tranzakcioId)
{
    Foglalas f;
    try {
        AdatbazisTranzakcio tr(db);
        QSqlQuery q = LekerdezesFuttatas(db, u"select navstatus, buildno from zododo where id = ? for update"_s,
                                         {zododoId});
        // The list of invoices was read without a lock, so the code is checked again under it:
        // another workstation may have recorded a final answer since.
        if (!q.next() || q.value(0).isNull() || !LekerdezettKod(q.value(0).toInt()))
            return f;
        f.statusz = q.value(0).toInt();
        f.buildNo = q.value(1).toInt();
        // This must come after the lock. Checked before it, two workstations could both find no
        // fresh row and both ask the service.
        if (FrissKerdesKezdet(db, zododoId))
            return f;
        NAVLOGBejegyzes(db, 0, {}, zododoId, kKerdesKezdete, u"Tranzakció azonosító: "_s + tranzakcioId);
        // The commit releases the lock before the slow service call and makes the QSTATUSBEGIN row
        // visible to the other workstations. Without a successful commit the invoice counts as not
        // claimed.
        f.sikeres = tr.commit();
    } catch (const AdatbazisHiba&) {
        f.sikeres = false;
    }
    return f;
}

// The answer's row and code, only while the invoice still has the status and BUILDNO of the
// claim; a failure rolls back without a message.
void ValaszRogzitese(QSqlDatabase db, int zododoId, const Foglalas& f, const NavStatuszLepes& l, const QString& szoveg)
{
    try {
        AdatbazisTranzakcio tr(db);
        if (l.ujKod != 0) {
            if (!NavStatuszAtiras(db, zododoId, f.statusz, f.buildNo, l.ujKod))
                return;
        } else {
            // With no new code there is no update to test the claim, so the row is compared and
            // locked here. This is the path of an annulment that is RECEIVED or PROCESSING.
            QSqlQuery q = LekerdezesFuttatas(
                db, u"select 1 from zododo where id = ? and navstatus = ? and buildno = ? for update"_s,
                {zododoId, f.statusz, f.buildNo});
            if (!q.next())
                return;
        }
        NAVLOGBejegyzes(db, 0, {}, zododoId, l.naploStatusz, szoveg);
        tr.commit();
    } catch (const AdatbazisHiba&) {}
}

} // namespace

bool NavStatuszLekerdezesEsedekes(const MainAllapot& a, bool navFiokVan)
{
    return !a.HelpdeskGep && !a.OktatasiCeg && navFiokVan;
}

NavStatuszLepes NavStatuszValaszLepes(const QString& szo, const QString& szoveg, bool ervenytelenites)
{
    const QString w = szo.trimmed().toUpper();
    NavStatuszLepes l;
    // The DONE branch tests the upper-cased text, so "Üzenet: " and "ÜZENET: " both give 1005,
    // while a text holding just "XML hiba: " gives 1000.
    const auto lepes = [&l](const QString& naplo, int kod, bool fuggo) {
        l.naploStatusz = naplo;
        l.ujKod = kod;
        l.fuggo = fuggo;
    };
    if (w == u"NOT_VERIFIABLE"_s)
        lepes(u"ANNULABORTED"_s, 510, false);
    else if (w == u"VERIFICATION_PENDING"_s)
        lepes(u"ANNULWAITING"_s, 360, true);
    else if (w == u"VERIFICATION_REJECTED"_s)
        lepes(u"DONE"_s, 1005, false);
    else if (w == u"VERIFICATION_DONE"_s)
        lepes(u"ANNULDONE"_s, 1020, false);
    else if (w == u"RECEIVED"_s)
        lepes(u"RECEIVED"_s, ervenytelenites ? 0 : 300, true);
    else if (w == u"PROCESSING"_s || w == u"SAVED"_s)
        lepes(u"PROCESSING"_s, ervenytelenites ? 0 : 350, true);
    else if (w == u"ABORTED"_s)
        lepes(u"ABORTED"_s, 500, false);
    else if (w == u"DONE"_s)
        lepes(u"DONE"_s, szoveg.toUpper().contains(u"ÜZENET: "_s) ? 1005 : 1000, false);
    // An unknown or empty word matches no branch and leaves the defaults: no journal row, code 0
    // and still pending.
    return l;
}

NavStatuszLekerdezesEredmeny NAVSTATUSLekerdezesFrissites(NavKliens& kliens, int zododoId, bool utemezett,
                                                          bool kenyszeritettKuldes)
{
    NavStatuszLekerdezesEredmeny e;
    if (!FuncXMLKULDOInit(kliens, true))
        return e;
    if (Main().OktatasiCeg || Main().HelpdeskGep)
        return e;
    QSqlDatabase db = kliens.db;
    if (!kenyszeritettKuldes && NavlogSzerintUzemszunet(db, u"QUERYTRANSACTIONSTATUS"_s))
        return e;
    // The 0 asks about the whole company, even when the call names a single invoice.
    if (utemezett && FrissKerdesKezdet(db, 0)) {
        e.fuggo = true;
        return e;
    }

    struct Szamla {
        int id;
        QString szam;
    };
    // The list is read to its end before the loop, because the loop changes the very NAVSTATUS
    // values the query selects by.
    QList<Szamla> szamlak;
    {
        QString sql = u"select id, zododoszam from zododo where navstatus in (200, 300, 350, 210, 360) "_s;
        QVariantList ertekek;
        if (zododoId > 0) {
            sql += u"and id = ? "_s;
            ertekek << zododoId;
        }
        QSqlQuery q = LekerdezesFuttatas(db, sql + u"order by id"_s, ertekek);
        while (q.next())
            szamlak.push_back({q.value(0).toInt(), q.value(1).toString()});
    }

    for (const Szamla& sz : szamlak) {
        // Tested before each invoice, so the fifth is not asked after four failures. The failures
        // themselves have already set fuggo.
        if (e.kommunikaciosHibak >= kMaxKommunikaciosHiba)
            break;
        const Tranzakcio t = UtolsoBekuldes(db, sz.id, utemezett);
        if (t.halasztott)
            e.fuggo = true;
        if (t.id.isEmpty())
            continue;
        const Foglalas f = KerdesFoglalasa(db, sz.id, t.id);
        if (!f.sikeres) {
            e.fuggo = true;
            continue;
        }
        ++e.lekerdezesek;
        const NavHivasEredmeny v = FuncXMLKULDO(kliens,
                                                QueryTransactionStatusHivas(t.id, sz.szam, sz.id, !t.ervenytelenites));
        QString valasz = v.eredmeny;
        // Cleared, the failure goes on as an unknown word: nothing is recorded for it below and
        // the invoice stays pending.
        if (valasz == kNavKommunikaciosHiba) {
            ++e.kommunikaciosHibak;
            valasz.clear();
        }
        // The answer is a word, then optionally '|' and a text: "ABORTED|XML hiba: x" gives
        // "ABORTED" and "XML hiba: x". Further '|' characters stay in the text.
        const qsizetype jel = valasz.indexOf(u'|');
        const QString szo = jel < 0 ? valasz : valasz.left(jel);
        const QString szoveg = jel < 0 ? QString() : valasz.mid(jel + 1).trimmed();
        const NavStatuszLepes l = NavStatuszValaszLepes(szo, szoveg, t.ervenytelenites);
        if (l.fuggo)
            e.fuggo = true;
        if (!l.naploStatusz.isEmpty())
            ValaszRogzitese(db, sz.id, f, l, szoveg);
    }
    return e;
}

NavUzemszunetMegjelenito SetNavUzemszunetMegjelenito(NavUzemszunetMegjelenito m)
{
    NavUzemszunetMegjelenito regi = std::move(Megjelenito());
    Megjelenito() = std::move(m);
    return regi;
}

bool NavlogSzerintUzemszunet(QSqlDatabase db, const QString& muvelet)
{
    const QString nev = muvelet.trimmed().toUpper();
    QStringList figyelt{u"TOKENEXCHANGE"_s};
    if (nev == u"MANAGEINVOICE"_s)
        figyelt << u"MANAGEINVOICE"_s;
    else if (nev == u"QUERYTRANSACTIONSTATUS"_s)
        figyelt << u"QUERYTRANSACTIONSTATUS"_s;
    else
        figyelt << u"MANAGEINVOICE"_s << u"QUERYTRANSACTIONSTATUS"_s;
    // The query has three placeholders, so a shorter list repeats its last name: TOKENEXCHANGE,
    // MANAGEINVOICE, MANAGEINVOICE. A repeated name in an IN list does not count a row twice.
    while (figyelt.size() < 3)
        figyelt << figyelt.constLast();

    bool uzemszunet = false;
    // The window is 0.03 * 86400 = 2592 seconds. "is distinct from" also matches a null trindex,
    // so an ERROR row without one counts as a refusal, that is, as an answer. With no answer at
    // all coalesce gives 0 and every row id qualifies.
    try {
        // Rows that prove the service answered: a submission taken, a status told, or a request
        // refused on its merits. Failures before the newest of them are over.
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"select count(id) from navlog where status = 'ERROR' and trindex = ? and transactionid in (?, ?, ?) "
            "and logdatum <= localtimestamp and logdatum >= localtimestamp - interval '2592 seconds' "
            "and id > coalesce((select max(v.id) from navlog v where v.status in ('SENT', 'ANNULSENT', "
            "'RECEIVED', 'PROCESSING', 'ABORTED', 'DONE', 'ANNULWAITING', 'ANNULABORTED', 'ANNULDONE') "
            "or (v.status = 'ERROR' and v.trindex is distinct from ? and v.transactionid in "
            "('TOKENEXCHANGE', 'MANAGEINVOICE', 'MANAGEANNULMENT', 'QUERYTRANSACTIONSTATUS'))), 0)"_s,
            {kNavSzolgaltatasHibaIndex, figyelt[0], figyelt[1], figyelt[2], kNavSzolgaltatasHibaIndex});
        uzemszunet = q.next() && q.value(0).toInt() > 2;
    } catch (const AdatbazisHiba&) {
        uzemszunet = false;
    }
    // A named operation can switch the panel on but not off; the empty name sets it either way.
    if ((nev.isEmpty() || uzemszunet) && Megjelenito())
        Megjelenito()(uzemszunet);
    return uzemszunet;
}

QString LetezoZododo(NavKliens& kliens, int zododoId, const QString& szamlaszam, bool csendes)
{
    QString e;
    if (FuncXMLKULDOInit(kliens, true)) {
        // Both a failed start and a communication failure end as an empty string, so callers have
        // one value to test for "no answer".
        e = FuncXMLKULDO(kliens, QueryInvoiceDataHivas(szamlaszam, zododoId)).eredmeny;
        if (e == kNavKommunikaciosHiba)
            e.clear();
    }
    if (e.isEmpty() && !csendes)
        FigyelmeztetoUzenet(u"Nem sikerült a NAV Online Számla rendszerből lekérdezni a "_s + szamlaszam
                            + u" számla adatait!"_s);
    return e;
}

bool OnlineKovSorszamEllenorzesMehet(NavKliens& kliens, int ev)
{
    QSqlDatabase db = kliens.db;
    // The outage test stands last because with an empty name it also sets the panel, which should
    // not happen for a company that does not report or has the check switched off.
    if (GetBeallitasKapcsolattal(db, u"NAVONLINE-USER"_s, {}).isEmpty()
        || GetBeallitasKapcsolattal(db, u"NAVONLINE-KOVSORSZAMCHECK"_s, u"1"_s) != u"1"_s
        || NavlogSzerintUzemszunet(db, {}))
        return true;

    struct Tomb {
        QString elotag;
        int nyito;
    };
    QList<Tomb> tombok;
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select elotag, nyitosorszam from bizonylattomb where tipus = 'S' order by elotag"_s);
    while (q.next())
        tombok.push_back({q.value(0).toString(), q.value(1).toInt()});

    for (const Tomb& t : tombok) {
        // The value is used as the next serial to be issued: with opening serial 1 and serial 3
        // already issued, the number asked about ends in 00004.
        const int sorszam = UtolsoBizonylatszam(db, u"ZODODO"_s, ev, t.elotag, t.nyito);
        const QString szam = SorszamFormazas(ev, sorszam, t.elotag);
        const QString letezik = LetezoZododo(kliens, 0, szam, true);
        // Unanswered: the check stays due.
        if (letezik.isEmpty())
            return true;
        if (letezik != u"1"_s)
            continue;
        const QString tombSzoveg = tombok.size() == 1             ? QString()
                                   : t.elotag.trimmed().isEmpty() ? u"(előtag: nincs megadva) "_s
                                                                  : u"(előtag: "_s + t.elotag + u") "_s;
        // The opening serial is offered as a remedy just when the next number is still that
        // serial; once the pad has moved past it, the prefix is the remaining advice.
        FigyelmeztetoUzenet(u"FONTOS FIGYELMEZTETÉS!\n\nA számlatömb "_s + tombSzoveg
                            + u"kezdő sorszáma nincs megfelelően beállítva, mert a soron következő sorszám ("_s + szam
                            + u") már létezik a NAV szerverén!\nA Főképernyő\\Beállítások\\Számlázási "
                              "beállítások\\Számlatömbök kezelése menüpontban változtassa meg a számlatömb "
                              "előtagját"_s
                            + (sorszam == t.nyito ? u" vagy adja meg a helyes kezdősorszámot"_s : QString()) + u"!"_s);
        return false;
    }
    // Reached when no pad conflicted and none went unanswered, also when there are no pads. From
    // then on the function returns at its first test.
    SetBeallitas(db, u"NAVONLINE-KOVSORSZAMCHECK"_s, u"0"_s);
    return true;
}
