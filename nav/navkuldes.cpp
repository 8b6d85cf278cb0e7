/*
 * Sends one operation to the online invoice API: the request is written to a file, the companion
 * program xmlkuldo is run on it, and the answer is read from a second file beside it. The client
 * needs its connection data first, either from the stored settings through FuncXMLKULDOInit or
 * from the arguments of the credential test. FuncXMLKULDO then builds, sends, evaluates and tidies
 * up in that order, and folds each outcome into one NavHivasEredmeny. Failures go through
 * HibaNaplozas, which may also move the invoice's state, before the user is warned.
 */
#include "nav/navkuldes.h"

#include <QDir>
#include <QFile>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cp1250.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/navtitok.h"
#include "core/regbeallitas.h"
#include "core/uzenet.h"
#include "nav/navnaplo.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRegSzakasz = u"NAVONLINEZODODO"_s;

// Goes by the elotag that NavMuvelet returns rather than by the operation's spelling. FuncXMLKULDO
// asks this when decoding, when choosing the message and when naming the journal row, so the three
// must agree.
bool TokenCsere(const QString& muvelet)
{
    return NavMuvelet(muvelet).elotag == u"TOK"_s;
}

// The path shown is that of the answer file. The same text serves a missing file, a run that did
// not finish and a reply that was cut off.
QString ValaszNelkuliUzenet(const QString& fajl)
{
    return u"Fájl megnyitása nem sikerült: "_s + fajl
           + u"\n\nEllenőrizze az internetkapcsolatot, valamint, hogy nincs-e kihirdetve NAV üzemszünet!\n\n"
             "NAV rendszer lassulás és NAV üzemszünet alatt is tud számlázni, így kérjük, hogy ennek kapcsán "
             "megkeresésével külön ne terhelje az ügyfélszolgálatot! A számlák automatikusan beküldésre kerülnek, "
             "amint a NAV kapcsolat ismét helyreáll!"_s;
}

// The request holds the passwordHash, which logs in as well as the password: only the user
// may read it.
// Writes the request into a file of its own in the folder: "<requestId>.xml", or with a
// number after the id when another program on this machine uses that name in the same
// millisecond. Never an existing file: that one is another call's. Empty on failure.
QString KeresIras(const QString& mappa, const QString& requestId, const QStringList& sorok)
{
    // Encoded once up front, so that the size compared after writing is in bytes, not characters.
    // Each line ends in CRLF, the last one too.
    QByteArray adat;
    for (const QString& s : sorok)
        adat += s.toUtf8() + "\r\n";
    // Tries "<id>.xml", then "<id>-1.xml" up to "<id>-99.xml"; if all hundred names are taken the
    // result is empty.
    for (int n = 0; n < 100; ++n) {
        const QString fajl = QDir(mappa).filePath(requestId + (n == 0 ? QString() : u'-' + QString::number(n))
                                                  + u".xml"_s);
        QFile f(fajl);
        // NewOnly makes the check for an existing file and the creation one step, so two programs
        // cannot both get the name. The permissions are given at creation, which leaves no moment
        // when others could read the hash.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // Only a taken name is worth another number. A missing folder or a lack of rights
            // would fail the same way each time.
            if (f.exists())
                continue;
            return {};
        }
        // write() may only fill a buffer; a full disk can show up first at flush(), so both must
        // succeed before the name is handed out.
        if (f.write(adat) == adat.size() && f.flush())
            return fajl;
        // Closed before removal because Windows does not delete an open file. The half-written
        // request must go, as it may already hold the hash.
        f.close();
        QFile::remove(fajl);
        return {};
    }
    return {};
}

// Operations whose failure neither changes an invoice nor goes into the journal.
bool NaplozandoHiba(const QString& nev)
{
    static const QStringList kivetelek{
        u"QUERYTAXPAYER"_s,          u"QUERYINVOICEDATA"_s,           u"QUERYINVOICEDIGEST"_s,
        u"QUERYTRANSACTIONLIST"_s,   u"QUERYTRANSACTIONSTATUS-ROR"_s, u"QUERYINVOICECHECK"_s,
        u"QUERYINVOICECHAINDIGEST"_s};
    // An exact comparison: nev has to arrive in upper case, with the "-ROR" ending FuncXMLKULDO
    // adds for the request as submitted. A plain QUERYTRANSACTIONSTATUS is therefore journalled.
    return !kivetelek.contains(nev);
}

// The state change and the journal row share one transaction, and commit is reached only after
// both. A failed token exchange takes an invoice from 1 to 60 but leaves one at 80 alone, while a
// failed manageInvoice takes 1, 40 or 60 to 80.
void HibaNaplozas(const NavKliens& kliens, const NavHivas& hivas, const QString& nev, const QString& uzenet,
                  bool szolgaltatasHiba)
{
    try {
        AdatbazisTranzakcio tr(kliens.db, TranzakcioHibakezeles::Csendes);
        if (!tr.aktiv())
            return;
        // Only from the codes the reporting run sends: an invoice that another workstation has
        // sent meanwhile keeps its state.
        if (hivas.statuszIras && nev == u"TOKENEXCHANGE"_s)
            LekerdezesFuttatas(kliens.db,
                               u"UPDATE ZODODO SET NAVSTATUS = 60, BUILDNO = BUILDNO + 1 "
                               "WHERE ID = ? AND NAVSTATUS IN (1, 40, 60)"_s,
                               {hivas.zododoId});
        else if (hivas.statuszIras && nev == u"MANAGEINVOICE"_s)
            LekerdezesFuttatas(kliens.db,
                               u"UPDATE ZODODO SET NAVSTATUS = 80, BUILDNO = BUILDNO + 1 "
                               "WHERE ID = ? AND NAVSTATUS IN (1, 40, 60, 80)"_s,
                               {hivas.zododoId});
        // Written even when the UPDATE matched no invoice or no state change was asked for. The
        // index separates a failure of the service from a refusal of this request, which gets 0.
        NAVLOGBejegyzes(kliens.db, szolgaltatasHiba ? kNavSzolgaltatasHibaIndex : 0, nev, hivas.zododoId, u"ERROR"_s,
                        uzenet);
        tr.commit();
    } catch (const AdatbazisHiba&) {
        // The journal is an aid; the call's result stands without it.
    }
}

} // namespace

// Leaves kapcsolat unfilled: FuncXMLKULDOInit or a credential test has to run before the first
// call.
NavKliens NavKliensLetrehozas(QSqlDatabase db)
{
    NavKliens k;
    k.db = db;
    k.telepites = NavTelepitesiAdatokOlvasasa();
    k.programUtvonal = Main().ProgramUtvonal;
    k.programVerzio = Main().ProgramVerzio;
    k.futtato = TarsProgramFuttatas;
    k.most = [] { return QDateTime::currentDateTime(); };
    return k;
}

void NavXmlHelyOlvasas(NavKapcsolatAdatok& k, const QString& programUtvonal)
{
    k.xmlHelye = GetRegFuggo(true, kRegSzakasz, u"XML helye"_s, programUtvonal + u"/SSL"_s);
    // Only the exact value "1" deletes the answer files; without a setting they are deleted.
    k.xmlDelete = GetRegFuggo(true, kRegSzakasz, u"XML delete"_s, u"1"_s) == u"1"_s;
}

bool FuncXMLKULDOInit(NavKliens& kliens, bool csendes)
{
    try {
        // Collected in a local and assigned at the end, so a failed load leaves the client's
        // earlier connection data untouched.
        NavKapcsolatAdatok k;
        k.techUser = Cp1250Dekodolas(Base64Dekodol(GetBeallitasKapcsolattal(kliens.db, u"NAVONLINE-USER"_s, {})));
        if (k.techUser.isEmpty()) {
            if (!csendes)
                FigyelmeztetoUzenet(u"A Beállításoknál nem adta meg a NAV Online számla rendszer kapcsolódáshoz "
                                    "szükséges adatokat!"_s);
            return false;
        }
        k.cegAdoszam = GetBeallitasKapcsolattal(kliens.db, u"CEG_ADOSZAM"_s, {});
        // A secret that does not decrypt stays empty: the service then refuses the login
        // with its own advice.
        k.jelszoHash = NavJelszoHashOlvasas(kliens.db).value_or(QString());
        k.alairoKulcs = NavTitokOlvasas(kliens.db, kNavAlairoKulcs).value_or(QString());
        k.csereKulcs = NavTitokOlvasas(kliens.db, kNavCsereKulcs).value_or(QString());
        NavXmlHelyOlvasas(k, kliens.programUtvonal);
        kliens.kapcsolat = k;
        return true;
    } catch (const AdatbazisHiba& e) {
        if (!csendes)
            FigyelmeztetoUzenet(e.Szoveg());
        return false;
    }
}

NavHivasEredmeny FuncXMLKULDO(NavKliens& kliens, const NavHivas& hivas)
{
    NavHivasEredmeny e;
    bool hiba = false;
    // No answer, or the service failed itself: what an outage is made of.
    bool szolgaltatasHiba = false;
    // One instant serves both the request id, in local time, and the time stamp. An empty clock
    // function falls back to the system clock.
    const QDateTime most = kliens.most ? kliens.most() : QDateTime::currentDateTime();
    e.requestId = NavRequestId(hivas.muvelet, hivas.azonosito, hivas.data, most.toLocalTime());
    NavKeres keres{hivas.muvelet, e.requestId, NavTimestamp(most), kliens.programVerzio, hivas.torzs, hivas.indexek};

    const QString mappa = kliens.kapcsolat.xmlHelye;
    const QString muveletNev = hivas.muvelet.toUpper();

    // The result needs no check here: without the folder KeresIras cannot create its file and
    // reports that.
    QDir().mkpath(mappa);
    QString keresFajl = KeresIras(mappa, e.requestId, NavKeresSorok(keres, kliens.kapcsolat, kliens.telepites));
    // Remembers whether the file is this call's own. The plain name filled in below is just for
    // the message, and may belong to another program, so the cleanup must not touch it.
    const bool irva = !keresFajl.isEmpty();
    if (!irva)
        keresFajl = QDir(mappa).filePath(e.requestId + u".xml"_s);
    // Cuts ".xml" off the name really used: "<id>-1.xml" gives "<id>-1-ok.xml", so calls with the
    // same id do not share an answer.
    const QString valaszFajl = keresFajl.left(keresFajl.size() - 4) + u"-ok.xml"_s;
    if (!irva) {
        e.eredmeny = kNavKommunikaciosHiba;
        e.uzenet = u"Fájl létrehozása nem sikerült: "_s + keresFajl;
        hiba = true;
    } else {
        const QString url = u"https://"_s + kliens.telepites.apiHost + u"/invoiceService/v3/"_s + hivas.muvelet;
        const NavProgramFuttato futtato = kliens.futtato ? kliens.futtato : NavProgramFuttato(TarsProgramFuttatas);
        // An old answer under this name would otherwise be taken for the reply when the companion
        // writes none.
        QFile::remove(valaszFajl);
        const TarsProgramEredmeny f = futtato(kliens.programUtvonal, u"xmlkuldo"_s,
                                              {{u"charset"_s, u"UTF-8"_s}, {u"file"_s, keresFajl}, {u"url"_s, url}}, {},
                                              kNavXmlKuldoIdokorlatMs);
        QFile vf(valaszFajl);
        if (!f.elindult) {
            e.eredmeny = kNavKommunikaciosHiba;
            e.uzenet = u"xmlkuldo alkalmazás indítása nem sikerült"_s;
            hiba = true;
        } else if (!f.lefutott || !vf.open(QIODevice::ReadOnly)) {
            // A companion stopped at the time limit may have left half a file.
            e.eredmeny = kNavKommunikaciosHiba;
            e.uzenet = ValaszNelkuliUzenet(valaszFajl);
            hiba = true;
        } else {
            const NavValasz v = NavValaszOlvasas(vf.readAll());
            vf.close();
            e.valasz = v.torzs;
            // A closed body is demanded only with HTTP 200. An error status is already a failure,
            // so an incomplete error body does not turn it into a missing answer.
            if (!v.teljes || (v.http200 && !NavTorzsLezart(v.torzs))) {
                e.eredmeny = kNavKommunikaciosHiba;
                e.uzenet = ValaszNelkuliUzenet(valaszFajl);
                hiba = true;
            } else if (!v.http200) {
                hiba = true;
                // Affects the journal index alone. A 500 with an HTML page has no error code and
                // counts as the service's failure; INVALID_EXCHANGE_TOKEN does not.
                szolgaltatasHiba = v.errorCode.isEmpty()
                                   || v.errorCode.compare(u"OPERATION_FAILED"_s, Qt::CaseInsensitive) == 0
                                   || v.errorCode.compare(u"MAINTANCE_MODE"_s, Qt::CaseInsensitive) == 0;
                if (v.funcCode.compare(u"ERROR"_s, Qt::CaseInsensitive) == 0)
                    e.uzenet = NavHibaUzenet(v.errorCode, kliens.telepites);
                if (e.uzenet.isEmpty())
                    e.uzenet = kNavAltalanosHiba;
            } else {
                if (v.funcCode.compare(u"OK"_s, Qt::CaseInsensitive) == 0) {
                    // The caller's own reader takes precedence over the built-in token decoding.
                    // With neither, eredmeny stays empty.
                    if (hivas.ertelmezes)
                        e.eredmeny = hivas.ertelmezes(v.torzs);
                    else if (TokenCsere(hivas.muvelet))
                        e.eredmeny = DecodeToken(ReadTagFromStr(v.torzs, u"<encodedExchangeToken>"_s).trimmed(),
                                                 kliens.kapcsolat.csereKulcs);
                }
                // Only operations that must return something fail on an empty result. For the
                // others, such as queryTaxpayer, no message is set, so sikeres is true with an
                // empty eredmeny.
                if (e.eredmeny.isEmpty()) {
                    if (muveletNev == u"MANAGEINVOICE"_s || muveletNev == u"MANAGEANNULMENT"_s)
                        e.uzenet = u"Hiányzó transactionId bejegyzés!"_s;
                    else if (TokenCsere(hivas.muvelet))
                        e.uzenet = u"Hiányzó encodedExchangeToken bejegyzés!"_s;
                    else if (muveletNev == u"QUERYTRANSACTIONSTATUS"_s && !hivas.eredetiKeres)
                        e.uzenet = u"Hiányzó invoiceStatus bejegyzés!"_s;
                    hiba = !e.uzenet.isEmpty();
                }
            }
        }
    }

    // The request file holds the passwordHash: it never stays behind. The answer stays
    // when the user asked to keep the files.
    if (irva) {
        QFile::remove(keresFajl);
        if (kliens.kapcsolat.xmlDelete)
            QFile::remove(valaszFajl);
    }

    e.sikeres = !hiba;
    if (hiba) {
        // Lets a caller judge by eredmeny alone: after a failure it is either empty or
        // COMMUNICATION_ERROR.
        if (e.eredmeny != kNavKommunikaciosHiba)
            e.eredmeny.clear();
        const QString nev = TokenCsere(hivas.muvelet)
                                ? u"TOKENEXCHANGE"_s
                                : muveletNev
                                      + (hivas.eredetiKeres && muveletNev == u"QUERYTRANSACTIONSTATUS"_s ? u"-ROR"_s
                                                                                                         : QString());
        if (NaplozandoHiba(nev))
            HibaNaplozas(kliens, hivas, nev, e.uzenet, szolgaltatasHiba || e.eredmeny == kNavKommunikaciosHiba);
        if (!hivas.csendes)
            FigyelmeztetoUzenet(u"NAV ONLINE SZÁMLA KAPCSOLAT HIBA ("_s + hivas.muvelet + u"):\n"_s + e.uzenet);
    }
    return e;
}

int Tokentesztbeall(NavKliens& kliens, const QString& adoszam, const QString& login, const QString& jelszo,
                    const QString& alairoKulcs, const QString& csereKulcs)
{
    return TokentesztbeallHash(kliens, adoszam, login, NavJelszoHash(jelszo), alairoKulcs, csereKulcs);
}

// Replaces the client's whole connection data, which stays in place after the test whatever its
// result; nothing is saved to the settings. The XML folder comes from the settings again, not from
// what the client held.
int TokentesztbeallHash(NavKliens& kliens, const QString& adoszam, const QString& login, const QString& jelszoHash,
                        const QString& alairoKulcs, const QString& csereKulcs)
{
    NavKapcsolatAdatok k;
    k.cegAdoszam = adoszam;
    k.techUser = login;
    k.jelszoHash = jelszoHash;
    k.alairoKulcs = alairoKulcs;
    k.csereKulcs = csereKulcs;
    NavXmlHelyOlvasas(k, kliens.programUtvonal);
    kliens.kapcsolat = k;

    // zododoId stays 0 and csendes false, so a failed test is shown to the user and journalled
    // without an invoice.
    NavHivas h;
    h.muvelet = u"tokenExchange"_s;
    h.azonosito = u"TESZTBEALL"_s;
    h.statuszIras = true;
    const QString token = FuncXMLKULDO(kliens, h).eredmeny;
    if (token.isEmpty() || token == kNavKommunikaciosHiba)
        return 0;
    // A wrong exchange key can still decode to some text, so the token's form is checked: at most
    // 50 characters, only ASCII letters, digits and hyphens. A 40-character token of that kind
    // gives 2; one of 51 gives 1.
    if (token.size() > 50)
        return 1;
    for (const QChar c : token)
        if (!(c == u'-' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return 1;
    return 2;
}
