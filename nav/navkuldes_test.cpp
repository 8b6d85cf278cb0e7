/*
 * Tests the sending of invoice API calls from the loading of the settings to the decoded token.
 * The fixture gives each test a database with one invoice, a client with ready connection data and
 * a fake companion in place of xmlkuldo. A test sets the answer and the outcome of the start
 * before a call; afterwards it looks at the result, the recorded start, the captured request, the
 * warnings, the journal and the files left behind. Tests with a table of cases run them on one
 * fixture, so each loop resets what it counts. Only the last test runs the real companion, against
 * a local HTTPS server.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/navtitok.h"
#include "core/regbeallitas.h"
#include "nav/navkuldes.h"
#include "tests/common/tarsprogramkornyezet.h"
#include "tests/common/navvalaszfajl.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

// Sixteen characters, like the wrong key in TokentesztEredmenye, so that case differs in the key's
// content and not in its length.
const QString kCsereKulcs = u"1234567890ABCDEF"_s;
const QString kAlairoKulcs = u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s;
// "a1b2c3d4-e5f6-4711-8899-aabbccddeeff0123" under kCsereKulcs.
const QString kKodoltToken = u"Jc4YRsbbnfrLUqcfzkrEB5tGR4qKzzrkdjz4Iow9iXu//R3k8VPR6/VdX3p0nxKE"_s;
// 40 characters, all letters, digits or hyphens, so it passes the form check of the credential
// test.
const QString kToken = u"a1b2c3d4-e5f6-4711-8899-aabbccddeeff0123"_s;
// SHA-512 of "Jel&szó<1" as typed.
const QString kJelszo = u"Jel&szó<1"_s;
// Upper-case hex, as the request carries it. The password holds &, < and ó, so escaping it for XML
// before hashing would give another digest.
const QString kJelszoHash
    = u"F55A34AF46D9DF5FEF3596B885D4FDEA47156DE7754EE5B25500A7342852FF655764BE8A2871BC8EB26A0F6FBD"
      "D2C82FAE10F2A5EEEDDA2D9722126FE50D1965"_s;

// The bare reply body, in which only the token varies. NavValaszFajl wraps it into the file a
// companion would leave, while the HTTPS server of the last test serves it as it is.
QByteArray TokenValasz(const QString& kodolt)
{
    return (uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<TokenExchangeResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common">
<common:header><common:requestId>X</common:requestId><common:timestamp>2024-01-01T00:00:00.000Z</common:timestamp><common:requestVersion>3.0</common:requestVersion><common:headerVersion>1.0</common:headerVersion></common:header>
<result><common:funcCode>OK</common:funcCode></result>
<software><softwareId>HU12345678S3000124</softwareId></software>
<encodedExchangeToken>)"_s
            + kodolt + uR"(</encodedExchangeToken>
<tokenValidityFrom>2024-01-01T00:00:00.000Z</tokenValidityFrom>
<tokenValidityTo>2024-01-01T00:05:00.000Z</tokenValidityTo>
</TokenExchangeResponse>)"_s)
        .toUtf8();
}

using teszt::NavHibaTorzs;
using teszt::NavValaszFajl;

// Holds the switches of the fake companion (valasz, elindul, idotullepes) and what it saw
// (hivasok, keres, keresJogok). The switches keep their values between calls, so a loop has to set
// each one its cases depend on.
class NavKuldesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        // A failed ASSERT in SetUp keeps the test body from running on a half-built database.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // Starts at NAVSTATUS 10, which is not among the codes a failed call may change; the state
        // test sets its own starting value.
        LekerdezesFuttatas(
            db, u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
                "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, "
                "NYELVMASOD, DEVIZANEM, NAVSTATUS) values ('A-1', 2024, 1, 'K', 'K', 'U', 'U', 1, 'készpénz', "
                "'2024-01-02', '2024-01-02', '2024-01-10', '0000', 1, 2, 'Ft', 10)"_s);
        zododoId = Egy(u"select ID from ZODODO"_s).toInt();
        ASSERT_GT(zododoId, 0);
        kliens = NavKliensLetrehozas(db);
        // The real program folder gives way to the temporary one, so the default "/SSL" folder
        // would lie in there too.
        kliens.programUtvonal = mappa.path();
        kliens.telepites.devTaxNumber = u"12345678"_s;
        kliens.programVerzio = u"3.8.8.124"_s;
        // Filled in directly, so that calls do not depend on FuncXMLKULDOInit or on stored
        // settings.
        kliens.kapcsolat.techUser = u"tesztuser01"_s;
        kliens.kapcsolat.jelszoHash = kJelszoHash;
        kliens.kapcsolat.alairoKulcs = kAlairoKulcs;
        kliens.kapcsolat.csereKulcs = kCsereKulcs;
        kliens.kapcsolat.cegAdoszam = u"12345678-2-41"_s;
        // Only named, not created: FuncXMLKULDO has to make the folder itself.
        kliens.kapcsolat.xmlHelye = mappa.filePath(u"xml"_s);
        // A fake companion: writes the answer file the case asks for.
        kliens.futtato = [this](const QString& utvonal, const QString& nev, const QList<TarsParameter>& p,
                                const QByteArray&, int idokorlatMs) {
            hivasok.push_back({utvonal, nev, p, idokorlatMs});
            // Relies on the parameter order charset, file, url, which InditasParameterei checks.
            const QString fajl = p.at(1).ertek;
            // Permissions and content have to be taken here, while the companion runs:
            // FuncXMLKULDO deletes the request before it returns.
            keresJogok = QFileInfo(fajl).permissions();
            QFile kf(fajl);
            if (kf.open(QIODevice::ReadOnly))
                keres = kf.readAll();
            TarsProgramEredmeny e;
            e.elindult = elindul;
            // A timed-out run started but did not finish, so elindult is true and lefutott false.
            e.lefutott = elindul && !idotullepes;
            e.idotullepes = idotullepes;
            // Without a value no file appears at all. The answer is written whatever the outcome
            // of the run, so a timed-out case can leave a complete file that must still be
            // ignored.
            if (valasz) {
                // Follows the naming FuncXMLKULDO expects: "<id>-1.xml" becomes "<id>-1-ok.xml".
                // replace() changes every match in the path, and the folder "xml" has no dot
                // before it, so it is left alone.
                QFile vf(QString(fajl).replace(u".xml"_s, u"-ok.xml"_s));
                if (vf.open(QIODevice::WriteOnly))
                    vf.write(*valasz);
            }
            return e;
        };
    }

    // The first column of the first row. Without a row the QVariant is invalid and toInt() gives
    // 0, which is why SetUp insists on an id above 0.
    QVariant Egy(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
        return q.next() ? q.value(0) : QVariant();
    }
    // The condition goes into the SQL text unescaped, so it has to be a literal from the test.
    int NaploSorok(const QString& feltetel = u"1=1"_s)
    {
        return Egy(u"select count(*) from NAVLOG where "_s + feltetel).toInt();
    }
    // NAVSTATUS and BUILDNO of the invoice.
    std::pair<int, int> Szamla()
    {
        QSqlQuery q = LekerdezesFuttatas(db, u"select NAVSTATUS, BUILDNO from ZODODO where ID = ?"_s, {zododoId});
        // A missing invoice gives -1 for both, which equals no expected pair.
        return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{-1, -1};
    }
    // An absent folder gives an empty list too, so an empty result does not prove that the folder
    // was made.
    QStringList Fajlok() { return QDir(kliens.kapcsolat.xmlHelye).entryList(QDir::Files); }

    // One start of the companion as the fake received it, without the standard input.
    struct Hivas {
        QString utvonal;
        QString nev;
        QList<TarsParameter> parameterek;
        int idokorlatMs;
    };

    teszt::TesztBeallitasok beallitasok;
    // Declared before db and kliens, which hold handles to its connection: members are destroyed
    // in reverse order, so the handles go first.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    teszt::UzenetFigyelo uzenetek;
    QTemporaryDir mappa;
    NavKliens kliens;
    // The id of the only invoice, read back after the insert.
    int zododoId = 0;
    std::vector<Hivas> hivasok;
    std::optional<QByteArray> valasz;
    bool elindul = true;
    bool idotullepes = false;
    QByteArray keres;
    QFileDevice::Permissions keresJogok;
};

// Loads the connection data first from empty settings, then from complete ones.
TEST_F(NavKuldesTeszt, KapcsolatAdatokBetoltese)
{
    // Without a login both calls fail, but only the one that is not silent warns.
    EXPECT_FALSE(FuncXMLKULDOInit(kliens, true));
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    EXPECT_FALSE(FuncXMLKULDOInit(kliens, false));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              u"A Beállításoknál nem adta meg a NAV Online számla rendszer kapcsolódáshoz szükséges adatokat!"_s);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, u"Figyelmeztetés"_s);

    // The login is stored as Base64 of its CP1250 bytes; for this ASCII name those equal the plain
    // characters.
    ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01")));
    ASSERT_TRUE(SetBeallitas(db, u"CEG_ADOSZAM"_s, u"12345678-2-41"_s));
    // An older Base64 password is read as its hash.
    ASSERT_TRUE(SetBeallitas(db, kNavJelszoKulcs, Base64Kodol(kJelszo.toLatin1())));
    ASSERT_TRUE(NavTitokMentes(db, kNavAlairoKulcs, kAlairoKulcs));
    ASSERT_TRUE(NavTitokMentes(db, kNavCsereKulcs, kCsereKulcs));
    // Set to the opposite of the default, so the later check shows the setting was read. The
    // folder is left unset and has to come out as the default under the program folder.
    SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML delete"_s, u"0"_s);
    // SetUp filled in the same values that are expected below; without clearing them the checks
    // would pass even if nothing were loaded.
    kliens.kapcsolat = {};
    ASSERT_TRUE(FuncXMLKULDOInit(kliens, false));
    EXPECT_EQ(kliens.kapcsolat.techUser, u"tesztuser01"_s);
    EXPECT_EQ(kliens.kapcsolat.jelszoHash, kJelszoHash);
    EXPECT_EQ(kliens.kapcsolat.alairoKulcs, kAlairoKulcs);
    EXPECT_EQ(kliens.kapcsolat.csereKulcs, kCsereKulcs);
    EXPECT_EQ(kliens.kapcsolat.cegAdoszam, u"12345678-2-41"_s);
    EXPECT_EQ(kliens.kapcsolat.xmlHelye, mappa.path() + u"/SSL"_s);
    EXPECT_FALSE(kliens.kapcsolat.xmlDelete);
    // Still the one warning from the earlier failure: the successful load adds none.
    EXPECT_EQ(uzenetek.uzenetek.size(), 1u);
}

// The answer of the service or its absence, for one call each.
TEST_F(NavKuldesTeszt, ValaszErtekelese)
{
    // The text is spelled out again here instead of being shared with the code, so a change of its
    // wording fails the test.
    const QString nincsValasz = u"Fájl megnyitása nem sikerült: "_s;
    const QString nincsValaszVege
        = u"\n\nEllenőrizze az internetkapcsolatot, valamint, hogy nincs-e kihirdetve NAV üzemszünet!\n\nNAV rendszer "
          "lassulás és NAV üzemszünet alatt is tud számlázni, így kérjük, hogy ennek kapcsán megkeresésével külön ne "
          "terhelje az ügyfélszolgálatot! A számlák automatikusan beküldésre kerülnek, amint a NAV kapcsolat ismét "
          "helyreáll!"_s;
    // An empty uzenet stands for success: the loop derives the expected sikeres and the absence of
    // a warning from it.
    struct Eset {
        const char* nev;
        QString muvelet;
        std::optional<QByteArray> valasz;
        bool elindul;
        bool idotullepes;
        QString eredmeny;
        QString uzenet; // a leading "*" : the no-answer message of that file
    };
    // A closed reply with funcCode OK that lacks the entry the operation needs; the call must then
    // fail although HTTP and funcCode are both fine.
    const QByteArray ok200 = NavValaszFajl(200, "<R><funcCode>OK</funcCode></R>");
    // The no-answer cases differ in where the reply is lost: no file, a file with the status lines
    // but no body, a body cut after 300 bytes and so never closed, and a complete file from a run
    // that timed out. All of them must give COMMUNICATION_ERROR. An HTTP error with a readable
    // body leaves eredmeny empty instead, and its message comes from the error code, or is the
    // general one when there is no code.
    const Eset esetek[] = {
        {"token", u"tokenExchange"_s, NavValaszFajl(200, TokenValasz(kKodoltToken)), true, false, kToken, {}},
        {"500 token",
         u"tokenExchange"_s,
         NavValaszFajl(500, NavHibaTorzs("INVALID_EXCHANGE_TOKEN")),
         true,
         false,
         {},
         u"A kérésben szereplő adatszolgáltatási token érvénytelen vagy lejárt!"_s},
        {"ismeretlen kod",
         u"queryTransactionStatus"_s,
         NavValaszFajl(400, NavHibaTorzs("VALAMI_UJ")),
         true,
         false,
         {},
         u"Hibakód: VALAMI_UJ"_s},
        {"hiba kod nelkul",
         u"manageInvoice"_s,
         NavValaszFajl(500, "<html>belso hiba</html>"),
         true,
         false,
         {},
         u"Általános kommunikációs hiba"_s},
        {"200 funcCode nelkul",
         u"manageInvoice"_s,
         NavValaszFajl(200, "<R><x/></R>"),
         true,
         false,
         {},
         u"Hiányzó transactionId bejegyzés!"_s},
        {"200 ok, ures token",
         u"tokenExchange"_s,
         ok200,
         true,
         false,
         {},
         u"Hiányzó encodedExchangeToken bejegyzés!"_s},
        {"200 ok, statusz", u"queryTransactionStatus"_s, ok200, true, false, {}, u"Hiányzó invoiceStatus bejegyzés!"_s},
        {"nincs valasz", u"tokenExchange"_s, std::nullopt, true, false, kNavKommunikaciosHiba, u"*"_s},
        {"csonka valasz", u"tokenExchange"_s, QByteArray("Response Code: 200\r\nResponse Text: OK\r\n"), true, false,
         kNavKommunikaciosHiba, u"*"_s},
        {"felbeszakadt torzs", u"tokenExchange"_s, NavValaszFajl(200, TokenValasz(kKodoltToken).left(300)), true, false,
         kNavKommunikaciosHiba, u"*"_s},
        {"idotullepes", u"tokenExchange"_s, NavValaszFajl(200, TokenValasz(kKodoltToken)), true, true,
         kNavKommunikaciosHiba, u"*"_s},
        {"nem indul", u"tokenExchange"_s, std::nullopt, false, false, kNavKommunikaciosHiba,
         u"xmlkuldo alkalmazás indítása nem sikerült"_s},
    };
    // xmlDelete is not set in this test, so the empty folder expected after each case rests on the
    // default in NavKapcsolatAdatok.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        valasz = e.valasz;
        elindul = e.elindul;
        idotullepes = e.idotullepes;
        // Warnings pile up over the loop, and each case expects at most one.
        uzenetek.uzenetek.clear();
        NavHivas h;
        h.muvelet = e.muvelet;
        h.azonosito = u"A-1"_s;
        h.csendes = false;
        const NavHivasEredmeny r = FuncXMLKULDO(kliens, h);
        EXPECT_EQ(r.eredmeny, e.eredmeny);
        EXPECT_EQ(r.sikeres, e.uzenet.isEmpty());
        QString vart = e.uzenet;
        // The message names the answer file, whose name contains the request id, so it can be put
        // together only after the call.
        if (vart == u"*"_s)
            vart = nincsValasz + QDir(kliens.kapcsolat.xmlHelye).filePath(r.requestId + u"-ok.xml"_s) + nincsValaszVege;
        EXPECT_EQ(r.uzenet, vart);
        if (vart.isEmpty()) {
            EXPECT_TRUE(uzenetek.uzenetek.empty());
        } else {
            // ASSERT rather than EXPECT, since the next line reads the first element.
            ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
            EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
                      u"NAV ONLINE SZÁMLA KAPCSOLAT HIBA ("_s + e.muvelet + u"):\n"_s + vart);
            EXPECT_EQ(uzenetek.uzenetek[0].cim, u"Figyelmeztetés"_s);
        }
        // Both files go.
        EXPECT_EQ(Fajlok(), QStringList());
    }
}

// How the companion is started: nothing secret on its command line, the request readable by
// the user alone.
TEST_F(NavKuldesTeszt, InditasParameterei)
{
    valasz = NavValaszFajl(200, TokenValasz(kKodoltToken));
    // A host with a port, to show that apiHost goes into the address unchanged.
    kliens.telepites.apiHost = u"api.example:8443"_s;
    NavHivas h;
    h.muvelet = u"tokenExchange"_s;
    h.azonosito = u"TESZTBEALL"_s;
    const NavHivasEredmeny r = FuncXMLKULDO(kliens, h);
    ASSERT_EQ(hivasok.size(), 1u);
    const Hivas& hv = hivasok[0];
    EXPECT_EQ(hv.utvonal, mappa.path());
    EXPECT_EQ(hv.nev, u"xmlkuldo"_s);
    // The wait has to outlast the companion's own read time-out of 60 s; otherwise it would be
    // stopped before it could report the failure itself.
    EXPECT_GT(hv.idokorlatMs, 60000);
    ASSERT_EQ(hv.parameterek.size(), 3);
    EXPECT_EQ(hv.parameterek[0].nev + u':' + hv.parameterek[0].ertek, u"charset:UTF-8"_s);
    // No number in the name: the folder held no file with this id.
    EXPECT_EQ(hv.parameterek[1].nev + u':' + hv.parameterek[1].ertek,
              u"file:"_s + kliens.kapcsolat.xmlHelye + u'/' + r.requestId + u".xml"_s);
    EXPECT_EQ(hv.parameterek[2].nev + u':' + hv.parameterek[2].ertek,
              u"url:https://api.example:8443/invoiceService/v3/tokenExchange"_s);
    // The file's path may appear among the parameters, but neither the password hash nor the
    // signing key that was used on its content.
    for (const TarsParameter& p : hv.parameterek) {
        EXPECT_FALSE(p.ertek.contains(kJelszoHash));
        EXPECT_FALSE(p.ertek.contains(kAlairoKulcs));
    }
    // The file is created with the owner's rights only. Qt reports the rights of the current user
    // as separate flags, so both sets come back; a group or other flag would fail the comparison.
    EXPECT_EQ(keresJogok,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Shows that the hash did reach the request, so its absence from the parameters means
    // something.
    EXPECT_TRUE(keres.contains(kJelszoHash.toLatin1()));
    // The last line ends in CRLF as well, as KeresIras writes it.
    EXPECT_TRUE(keres.endsWith("</TokenExchangeRequest>\r\n"));
    // "TOK" is the start for a token exchange, and the letters of azonosito close the id.
    EXPECT_TRUE(r.requestId.startsWith(u"TOK"_s) && r.requestId.endsWith(u"TESZTBEALL"_s));
}

// Another program on the machine writing a request with the same id in the same millisecond:
// this call takes a name of its own and leaves the other's file alone.
TEST_F(NavKuldesTeszt, FoglaltKeresFajlNemIdegenFajlKuldese)
{
    valasz = NavValaszFajl(200, TokenValasz(kKodoltToken));
    // A fixed clock makes the request id predictable, so the test can occupy the file name before
    // the call.
    const QDateTime most(QDate(2024, 3, 5), QTime(10, 11, 12, 345));
    kliens.most = [most] { return most; };
    NavHivas h;
    h.muvelet = u"tokenExchange"_s;
    h.azonosito = u"TESZTBEALL"_s;
    // Must use the same arguments as FuncXMLKULDO, including the empty data, or the names would
    // not collide.
    const QString rid = NavRequestId(h.muvelet, h.azonosito, {}, most.toLocalTime());
    ASSERT_TRUE(QDir().mkpath(kliens.kapcsolat.xmlHelye));
    const QString idegen = QDir(kliens.kapcsolat.xmlHelye).filePath(rid + u".xml"_s);
    {
        // The inner block closes the file before the call, so its content is on disk by then.
        QFile f(idegen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("idegen");
    }
    const NavHivasEredmeny r = FuncXMLKULDO(kliens, h);
    EXPECT_TRUE(r.sikeres);
    ASSERT_EQ(hivasok.size(), 1u);
    // The number goes into the file name alone; the request id stays as it was.
    EXPECT_EQ(hivasok[0].parameterek[1].ertek, QDir(kliens.kapcsolat.xmlHelye).filePath(rid + u"-1.xml"_s));
    // Had the other program's file been sent, the captured request would be "idegen".
    EXPECT_TRUE(keres.contains(kJelszoHash.toLatin1()));
    // The call's own request and its "-1-ok.xml" answer are gone; the file it did not create is
    // the only one left.
    EXPECT_EQ(Fajlok(), QStringList{rid + u".xml"_s});
    QFile f(idegen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("idegen"));
}

// Runs the same successful call with xmlDelete on and off; only the answer file may depend on it.
TEST_F(NavKuldesTeszt, FajlokMegtartasa)
{
    struct Eset {
        bool torles;
        QStringList marad; // by ending
    };
    const Eset esetek[] = {{true, {}}, {false, {u"-ok.xml"_s}}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.torles);
        // Clears what the previous case left behind. The call creates the folder again.
        QDir(kliens.kapcsolat.xmlHelye).removeRecursively();
        kliens.kapcsolat.xmlDelete = e.torles;
        valasz = NavValaszFajl(200, TokenValasz(kKodoltToken));
        NavHivas h;
        h.muvelet = u"tokenExchange"_s;
        const NavHivasEredmeny r = FuncXMLKULDO(kliens, h);
        EXPECT_EQ(r.eredmeny, kToken);
        // The request holds the passwordHash: it never stays.
        QStringList vart;
        // The request id differs from call to call, so the expected names are built from the one
        // returned.
        for (const QString& v : e.marad)
            vart << r.requestId + v;
        EXPECT_EQ(Fajlok(), vart);
    }
}

// A failure goes into the journal and, where asked, moves the invoice's state; queries of
// data only warn.
TEST_F(NavKuldesTeszt, HibaNaplozasEsStatusz)
{
    // buildno is the expected increase over the starting value of 5, not the final number.
    struct Eset {
        QString muvelet;
        bool statuszIras;
        bool eredetiKeres;
        int kezdoStatusz;
        int vartStatusz;
        int buildno;      // added
        QString naploNev; // empty: no journal row
    };
    // The pairs show which codes each operation may overwrite. A token failure moves 1 to 60 but
    // leaves 80 alone. A manageInvoice failure keeps 80 at 80 and still raises BUILDNO, because
    // the UPDATE matches the row. An annulment or a query leaves the invoice unchanged even with
    // statuszIras set. queryTransactionStatus is journalled, except when it asks for the request
    // as submitted.
    const Eset esetek[] = {
        {u"tokenExchange"_s, true, false, 1, 60, 1, u"TOKENEXCHANGE"_s},
        {u"tokenExchange"_s, true, false, 80, 80, 0, u"TOKENEXCHANGE"_s},
        // Sent by another workstation meanwhile: the state stands.
        {u"tokenExchange"_s, true, false, 200, 200, 0, u"TOKENEXCHANGE"_s},
        {u"manageInvoice"_s, true, false, 200, 200, 0, u"MANAGEINVOICE"_s},
        {u"manageInvoice"_s, true, false, 80, 80, 1, u"MANAGEINVOICE"_s},
        {u"tokenExchange"_s, false, false, 1, 1, 0, u"TOKENEXCHANGE"_s},
        {u"manageInvoice"_s, true, false, 40, 80, 1, u"MANAGEINVOICE"_s},
        {u"manageAnnulment"_s, true, false, 1, 1, 0, u"MANAGEANNULMENT"_s},
        {u"queryTransactionStatus"_s, true, false, 1, 1, 0, u"QUERYTRANSACTIONSTATUS"_s},
        {u"queryTransactionStatus"_s, true, true, 1, 1, 0, {}},
        {u"queryTaxpayer"_s, true, false, 1, 1, 0, {}},
        {u"queryInvoiceData"_s, true, false, 1, 1, 0, {}},
        {u"queryInvoiceDigest"_s, true, false, 1, 1, 0, {}},
        {u"queryTransactionList"_s, true, false, 1, 1, 0, {}},
        {u"queryInvoiceCheck"_s, true, false, 1, 1, 0, {}},
        {u"queryInvoiceChainDigest"_s, true, false, 1, 1, 0, {}},
    };
    // The same answer for all cases: an HTTP 500 whose code marks a failure of the service itself,
    // which is what gives the journal index checked below.
    valasz = NavValaszFajl(500, NavHibaTorzs("OPERATION_FAILED"));
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.muvelet.toStdString());
        LekerdezesFuttatas(db, u"delete from NAVLOG"_s);
        // Needs no condition, as the table holds a single invoice. BUILDNO starts at 5 each time,
        // so increases do not add up over the loop.
        LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = ?, BUILDNO = 5"_s, {e.kezdoStatusz});
        NavHivas h;
        h.muvelet = e.muvelet;
        h.zododoId = zododoId;
        // Silent calls must still journal and change the state; that no warning appeared is
        // checked once, after the loop.
        h.csendes = true;
        h.statuszIras = e.statuszIras;
        h.eredetiKeres = e.eredetiKeres;
        EXPECT_FALSE(FuncXMLKULDO(kliens, h).sikeres);
        EXPECT_EQ(Szamla(), std::pair(e.vartStatusz, 5 + e.buildno));
        if (e.naploNev.isEmpty()) {
            EXPECT_EQ(NaploSorok(), 0);
            continue;
        }
        QSqlQuery q = LekerdezesFuttatas(db, u"select TRINDEX, TRANSACTIONID, ZODODOID, STATUS, MEGJEGYZES, "
                                             "LOGDATUM, LOGDATUMUTC from NAVLOG"_s);
        ASSERT_TRUE(q.next());
        // The service failed itself: the row counts towards an outage.
        EXPECT_EQ(q.value(0).toInt(), -1);
        EXPECT_EQ(q.value(1).toString(), e.naploNev);
        EXPECT_EQ(q.value(2).toInt(), zododoId);
        EXPECT_EQ(q.value(3).toString(), u"ERROR"_s);
        EXPECT_EQ(q.value(4).toString(), u"A NAV Online számla rendszer jelenleg nem elérhető, próbálja később!"_s);
        // Exactly one row for each failed call.
        EXPECT_FALSE(q.next());
    }
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// Runs the credential test from the typed password, so hashing, sending and judging the token are
// covered together.
TEST_F(NavKuldesTeszt, TokentesztEredmenye)
{
    struct Eset {
        const char* nev;
        std::optional<QByteArray> valasz;
        QString csereKulcs;
        int vart;
    };
    // Result 1 needs a reply that came and decoded to something that is not a token; a refused
    // login and a missing answer both give 0.
    const Eset esetek[] = {
        {"jo", NavValaszFajl(200, TokenValasz(kKodoltToken)), kCsereKulcs, 2},
        {"rossz csere kulcs", NavValaszFajl(200, TokenValasz(kKodoltToken)), u"FEDCBA0987654321"_s, 1},
        // 59 characters: longer than a token.
        {"hosszu",
         NavValaszFajl(200, TokenValasz(u"Q0AAm4G/J+adGCbE3jlTwqbCLtI2Z5SajlEFhAQHrLqDp6et/SmBc5j38F4m6kT1f1zR0jr"
                                        "XZr/7W/Kfkiya8A=="_s)),
         kCsereKulcs, 1},
        {"hibas jelszo", NavValaszFajl(401, NavHibaTorzs("INVALID_SECURITY_USER")), kCsereKulcs, 0},
        {"nincs valasz", std::nullopt, kCsereKulcs, 0},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        valasz = e.valasz;
        // Both the warnings and the journal are counted for each case, so they start empty.
        uzenetek.uzenetek.clear();
        LekerdezesFuttatas(db, u"delete from NAVLOG"_s);
        EXPECT_EQ(Tokentesztbeall(kliens, u"12345678-2-41"_s, u"tesztuser01"_s, kJelszo, kAlairoKulcs, e.csereKulcs),
                  e.vart);
        // The credentials stay in the client even when the test fails.
        EXPECT_EQ(kliens.kapcsolat.jelszoHash, kJelszoHash);
        EXPECT_TRUE(keres.contains(kJelszoHash.toLatin1()));
        // A failure is shown and logged with invoice id 0.
        EXPECT_EQ(uzenetek.uzenetek.size(), e.vart == 0 ? 1u : 0u);
        // An unreadable token is neither warned about nor journalled: the exchange itself
        // succeeded, and only the check of the token's form turned it down.
        EXPECT_EQ(NaploSorok(u"ZODODOID = 0"_s), e.vart == 0 ? 1 : 0);
    }
}

// The main road: the request goes through the real xmlkuldo over HTTPS to a local server,
// validates against the service's schema, is signed as the service checks it, and the token
// of the answer is decoded.
TEST_F(NavKuldesTeszt, TokenCsereValodiXmlkuldovel)
{
    teszt::TarsProgramKornyezet tarsProgramok;
    QTemporaryDir szolgaltatas;
    {
        // The file is named after the operation, since that is the last part of the address the
        // companion calls.
        QFile f(szolgaltatas.filePath(u"tokenExchange"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TokenValasz(kKodoltToken));
    }
    auto szerver = teszt::HttpsSzerver({u"--mappa"_s, szolgaltatas.path()});
    ASSERT_NE(szerver->port(), 0);
    // Puts the real runner back in place of the fake, and the real program folder with it, where
    // the companion is looked for.
    kliens.futtato = TarsProgramFuttatas;
    kliens.programUtvonal = Main().ProgramUtvonal;
    // The credential test reads the folder from the settings again, so setting it on the client
    // alone would be lost.
    SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, kliens.kapcsolat.xmlHelye);
    // The server answers /fajl/<name> with the file of that name: the operation.
    kliens.telepites.apiHost = u"127.0.0.1:%1/fajl"_s.arg(szerver->port());

    EXPECT_EQ(Tokentesztbeall(kliens, u"12345678-2-41"_s, u"tesztuser01"_s, kJelszo, kAlairoKulcs, kCsereKulcs), 2);
    // Prints the text of the first warning if there is one, as it tells why the companion or the
    // server failed.
    EXPECT_TRUE(uzenetek.uzenetek.empty())
        << (uzenetek.uzenetek.empty() ? "" : uzenetek.uzenetek[0].szoveg.toStdString());
    NavHivas h;
    h.muvelet = u"tokenExchange"_s;
    h.azonosito = u"A-1"_s;
    // Uses the connection data the credential test left in the client.
    const NavHivasEredmeny r = FuncXMLKULDO(kliens, h);
    EXPECT_EQ(r.eredmeny, kToken);

    const auto k = szerver->keresek();
    // One request from the credential test and one from the direct call. The last is examined,
    // because its request id was returned.
    ASSERT_EQ(k.size(), 2);
    const QJsonObject& utolso = k.last();
    // The "/fajl" part comes from apiHost; the rest is what FuncXMLKULDO appends.
    EXPECT_EQ(utolso.value(u"ut"_s).toString(), u"/fajl/invoiceService/v3/tokenExchange"_s);
    EXPECT_EQ(teszt::Fejlec(utolso, u"Content-Type"_s), u"application/xml; charset=UTF-8"_s);
    // toLatin1 turns the characters back into single bytes for the schema check; below, the same
    // bytes are decoded as UTF-8.
    const QByteArray torzs = QString(utolso.value(u"torzs"_s).toString()).toLatin1();
    // An empty string means that the schema check found no errors.
    EXPECT_EQ(teszt::XsdHibak(torzs, teszt::NavXsd(u"invoiceApi.xsd"_s)), QString());
    const QString keresSzoveg = QString::fromUtf8(torzs);
    EXPECT_EQ(ReadTagFromStr(keresSzoveg, u"<common:requestId>"_s), r.requestId);
    const QString ts = ReadTagFromStr(keresSzoveg, u"<common:timestamp>"_s);
    // The time stamp is now, in UTC.
    const QDateTime ido = NavIdopontErtelmezes(ts);
    // Two minutes leave room for a slow start of the companion; a local time sent as UTC would be
    // off by far more in a zone that is an hour or more away.
    EXPECT_LT(std::abs(ido.secsTo(QDateTime::currentDateTimeUtc())), 120) << ts.toStdString();
    EXPECT_TRUE(ts.endsWith(u'Z'));
    EXPECT_TRUE(keresSzoveg.contains(uR"(<common:passwordHash cryptoType="SHA-512">)"_s + kJelszoHash));
    // Recomputed from the id and time stamp found in the request, so a signature made over other
    // values than those sent would fail.
    EXPECT_TRUE(keresSzoveg.contains(uR"(<common:requestSignature cryptoType="SHA3-512">)"_s
                                     + CalcrequestSignature(r.requestId, ts, kAlairoKulcs)));
    // The answer goes too: the credential test read the delete flag, which is on by default, from
    // the settings.
    EXPECT_EQ(Fajlok(), QStringList());
}

} // namespace
