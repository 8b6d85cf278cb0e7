// The operations of the API through the real xmlkuldo against the stand-in service.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "nav/navmuveletek.h"
#include "nav/szamlaxml.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Must match, letter for letter, the text NavHibaUzenet gives for OPERATION_FAILED and
// MAINTANCE_MODE, because the tests compare the whole message. A rewording there has to be made
// here as well.
const QString kNemElerheto = u"A NAV Online számla rendszer jelenleg nem elérhető, próbálja később!"_s;

// Builds an invoice with a single line whose amounts agree: 2 × 500 is 1000 net, 27% of that is
// 270, together 1270 gross. Just the number varies, so each test can submit several documents that
// differ in nothing else.
TNavSzamlaAdat Szamla(const QString& szam)
{
    TNavXmlTetel t;
    t.Nev = u"Áru"_s;
    t.Mee = u"db"_s;
    t.Mennyiseg = Decimal(2);
    t.EgysegarNetto = Decimal(500);
    t.Netto = Decimal(1000);
    t.Afa = Decimal(270);
    t.Brutto = Decimal(1270);
    t.Kulcs = Decimal(27);
    t.AfaRovidNev = u"27%"_s;
    TNavSzamlaAdat a;
    a.Szamlaszam = szam;
    // SeededIncomingInvoices relies on this day: 10 June falls inside its June window and outside
    // its July one.
    a.Kelt = a.Teljesites = a.Esedekesseg = QDate(2024, 6, 10);
    a.Deviza = u"HUF"_s;
    a.Arfolyam = Decimal(1);
    a.FizmodNev = u"készpénz"_s;
    a.Szallito.Adoszam = u"12345676241"_s;
    a.Szallito.Nev = u"Teszt Kft."_s;
    a.Vevo.Adoszam = u"-"_s;
    a.Tetelek = {t};
    // The breakdown by rate repeats the figures of the single line, so both parts of the document
    // give the same totals.
    a.AfaBontas = {{t.Kulcs, 0, t.AfaRovidNev, t.Netto, t.Afa}};
    return a;
}

// Cuts a document into the lines NavBekuldes takes. A closing line break leaves an empty last
// piece, which is dropped: "a\r\nb\r\n" splits into three and two are returned. Empty lines inside
// the document stay, since the tests compare what the service received with the unsplit text.
QStringList Sorok(const QString& xml)
{
    QStringList s = xml.split(u"\r\n"_s);
    if (!s.isEmpty() && s.last().isEmpty())
        s.removeLast();
    return s;
}

// Googletest makes a new fixture object for each test, so requests, seeded data and scripted
// failures of one test do not reach the next. The helpers below each make one call through the
// shared client and hand back its result.
class NavHelyettesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nav.fut());
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        kliens = nav.Kliens(db);
    }

    // On failure the text is what the call left as its result: empty after an error reply,
    // kNavKommunikaciosHiba when no usable answer came back.
    QString Token()
    {
        NavHivas h;
        h.muvelet = u"tokenExchange"_s;
        h.azonosito = u"T"_s;
        h.csendes = true;
        return FuncXMLKULDO(kliens, h).eredmeny;
    }
    // manageInvoice of the invoice data; the transactionId.
    NavHivasEredmeny Bekuldes(const QString& xml, const QString& muvelet = u"CREATE"_s)
    {
        NavBekuldes b{Token(), muvelet, Sorok(xml), {}};
        NavHivas h = ManageInvoiceHivas(b, u"X"_s, 0);
        h.csendes = true;
        return FuncXMLKULDO(kliens, h);
    }
    // A request of an operation that the client cannot name yet: its lines with the root
    // element of the operation, through xmlkuldo; the reply body.
    QString KeziKeres(const QString& muvelet, const QStringList& torzs)
    {
        static int n = 0;
        // The clock in milliseconds times ten plus a counter digit keeps ids apart within one
        // millisecond. At 1718000000123 with the counter at 7 it is KEZI17180000001237X, 19
        // characters, under the 30 that NavRequestId allows itself.
        const QString rid = u"KEZI%1X"_s.arg(QDateTime::currentMSecsSinceEpoch() * 10 + (++n % 10));
        QStringList sorok = NavKeresSorok(
            {muvelet, rid, NavTimestamp(QDateTime::currentDateTime()), kliens.programVerzio, torzs, {}},
            kliens.kapcsolat, kliens.telepites);
        // The root element follows from the operation name: queryInvoiceCheck becomes
        // QueryInvoiceCheckRequest.
        const QString gyoker = muvelet.left(1).toUpper() + muvelet.mid(1) + u"Request"_s;
        // NavMuvelet answers TokenExchangeRequest for a name outside its table; the opening and
        // the closing tag then both get the real root here. A name the table knows arrives with
        // its own root and nothing is replaced.
        sorok.replaceInStrings(u"TokenExchangeRequest"_s, gyoker);
        QDir().mkpath(kliens.kapcsolat.xmlHelye);
        const QString fajl = QDir(kliens.kapcsolat.xmlHelye).filePath(rid + u".xml"_s);
        QFile f(fajl);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(sorok.join(u"\r\n"_s).toUtf8());
        // Closing writes out what is still buffered; the other program opens the file by name and
        // has to find it whole.
        f.close();
        // The outcome of the run is not looked at here: without a reply file the function returns
        // an empty text, which no expectation of the callers accepts.
        TarsProgramFuttatas(kliens.programUtvonal, u"xmlkuldo"_s,
                            {{u"charset"_s, u"UTF-8"_s},
                             {u"file"_s, fajl},
                             {u"url"_s, u"https://"_s + nav.apiHost() + u"/invoiceService/v3/"_s + muvelet}},
                            {}, 60000);
        // The request holds the passwordHash: it does not stay.
        QFile::remove(fajl);
        // The reply stands beside the request under the same name with "-ok" added.
        // NavValaszOlvasas cuts off what precedes the body, and remove() closes the file before
        // deleting it.
        QFile v(QDir(kliens.kapcsolat.xmlHelye).filePath(rid + u"-ok.xml"_s));
        const QString valasz = v.open(QIODevice::ReadOnly) ? NavValaszOlvasas(v.readAll()).torzs : QString();
        v.remove();
        return valasz;
    }
    // The result is the state, a "|" and then the messages worded for the user, if there are any.
    // Each call also moves the scripted processing on by one state, so the number of calls in a
    // test matters.
    QString Statusz(const QString& tid)
    {
        return FuncXMLKULDO(kliens, QueryTransactionStatusHivas(tid, u"X"_s, 0, false)).eredmeny;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TesztAdatbazis adatbazis;
    teszt::UzenetFigyelo uzenetek;
    teszt::NavHelyettes nav;
    QSqlDatabase db;
    NavKliens kliens;
};

TEST_F(NavHelyettesTeszt, TokenExchangeGivesTheTokenEncryptedWithTheExchangeKey)
{
    const QString token = Token();
    const auto keresek = nav.Keresek(u"tokenExchange"_s);
    ASSERT_EQ(keresek.size(), 1);
    EXPECT_EQ(keresek[0].valaszKod, u"OK"_s);
    EXPECT_EQ(keresek[0].http, 200);
    EXPECT_FALSE(token.isEmpty());
    // A non-empty text would not be proof enough, as decrypting with a wrong key can give some
    // text as well. The fixed ending shows that the key was the right one.
    EXPECT_TRUE(token.endsWith(u"NAVHELY"_s)) << token.toStdString();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");

    // The credential test: right, wrong exchange key (unreadable token), wrong password.
    const auto& f = nav.felhasznalo();
    EXPECT_EQ(Tokentesztbeall(kliens, f.adoszam, f.login, f.jelszo, f.alairoKulcs, f.csereKulcs), 2);
    // The exchange key is not part of the request, so the service cannot refuse a wrong one; it
    // shows when the token is decrypted. The wrong key here has the 16 bytes DecodeToken demands,
    // so the content of the key is tested and not its length.
    EXPECT_EQ(Tokentesztbeall(kliens, f.adoszam, f.login, f.jelszo, f.alairoKulcs, u"FEDCBA0987654321"_s), 1);
    EXPECT_EQ(Tokentesztbeall(kliens, f.adoszam, f.login, u"rossz"_s, f.alairoKulcs, f.csereKulcs), 0);
}

// The three answers are told apart by what precedes the "|": 1 with the data for a valid taxpayer,
// 0 for a known but invalid one, -1 for a number that was not seeded.
TEST_F(NavHelyettesTeszt, QueryTaxpayerAnswersFromTheSeededTaxpayers)
{
    nav.Adozo({u"11111111"_s});
    teszt::NavAdozo ervenytelen;
    ervenytelen.adoszam = u"22222222"_s;
    ervenytelen.ervenyes = false;
    nav.Adozo(ervenytelen);

    const QString ervenyes = FuncXMLKULDO(kliens, QueryTaxpayerHivas(u"11111111"_s, true)).eredmeny;
    EXPECT_TRUE(ervenyes.startsWith(u"1|<vatcode>2</vatcode><countycode>41</countycode>"_s)) << ervenyes.toStdString();
    EXPECT_TRUE(ervenyes.contains(u"<irsz>1011</irsz>"_s)) << ervenyes.toStdString();
    EXPECT_EQ(FuncXMLKULDO(kliens, QueryTaxpayerHivas(u"22222222"_s, true)).eredmeny, u"0|"_s);
    EXPECT_EQ(FuncXMLKULDO(kliens, QueryTaxpayerHivas(u"33333333"_s, true)).eredmeny, u"-1|"_s);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(NavHelyettesTeszt, ManageInvoiceThenStatusDone)
{
    const QString xml = InvoiceDataXml(Szamla(u"A-2024-1"_s));
    // Each status query takes the next state of the list and the last one stays: four queries give
    // RECEIVED, PROCESSING, DONE and DONE again. The list is set before the submission it applies
    // to.
    nav.Feldolgozas({{u"RECEIVED"_s, u"PROCESSING"_s, u"DONE"_s}, {}});
    const NavHivasEredmeny e = Bekuldes(xml);
    ASSERT_TRUE(e.sikeres) << e.uzenet.toStdString();
    const auto keresek = nav.Keresek(u"manageInvoice"_s);
    ASSERT_EQ(keresek.size(), 1);
    EXPECT_EQ(e.eredmeny, keresek[0].transactionId);
    ASSERT_EQ(keresek[0].dokumentumok.size(), 1);
    EXPECT_EQ(keresek[0].dokumentumok[0], xml);

    EXPECT_EQ(Statusz(e.eredmeny), u"RECEIVED|"_s);
    EXPECT_EQ(Statusz(e.eredmeny), u"PROCESSING|"_s);
    EXPECT_EQ(Statusz(e.eredmeny), u"DONE|"_s);
    EXPECT_EQ(Statusz(e.eredmeny), u"DONE|"_s);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");

    // The service now holds the number: the lost-submission search finds it, and a second
    // CREATE of it is refused.
    EXPECT_EQ(FuncXMLKULDO(kliens, QueryInvoiceDataHivas(u"A-2024-1"_s, 0)).eredmeny, u"1"_s);
    EXPECT_EQ(FuncXMLKULDO(kliens, QueryInvoiceDataHivas(u"A-2024-2"_s, 0)).eredmeny, u"0"_s);
    // The repeated submission still succeeds as a call and gets a transactionId. The refusal
    // arrives with the status, and at the first query, in place of the scripted RECEIVED.
    const NavHivasEredmeny masodik = Bekuldes(xml);
    ASSERT_TRUE(masodik.sikeres);
    EXPECT_EQ(Statusz(masodik.eredmeny),
              u"ABORTED|Hiba: \r\nEzen a bizonylatszámon már szerepel feladott számla a NAV nyilvántartásban!"
              "\r\n\r\nEredeti NAV üzenet: A számlaszám már létezik: A-2024-1\r\n\r\nÜzenetkód:\r\n"
              "INVOICE_NUMBER_NOT_UNIQUE\r\n"_s);
}

// WARN and ERROR results as the existing status reader words them.
TEST_F(NavHelyettesTeszt, ValidationMessagesReachTheStatusReader)
{
    // One scripted message and the exact text the status reader must make of it; nev is printed
    // when a case fails.
    struct Eset {
        const char* nev;
        QStringList allapotok;
        teszt::NavValidacioUzenet uzenet;
        QString vart;
    };
    // A business message gives the client's own wording, then the original text, then the code. A
    // technical one, marked by the fourth field, gives the shorter "XML hiba" form. The & and
    // <hibás> in the first case must come back unchanged, which fails if escaping and unescaping
    // do not match.
    const Eset esetek[] = {
        {"uzleti WARN",
         {u"DONE"_s},
         {u"WARN"_s, u"INVALID_VAT_DATA"_s, u"Az áfa & kulcs <hibás>"_s},
         u"DONE|Üzenet: \r\nNem megfelelő ÁFA kulccsal állította ki a számlát!\r\n\r\nEredeti NAV üzenet: Az áfa & "
         "kulcs <hibás>\r\n\r\nÜzenetkód:\r\nINVALID_VAT_DATA\r\n"_s},
        {"uzleti ERROR",
         {u"ABORTED"_s},
         {u"ERROR"_s, u"SUPPLIER_CUSTOMER_MATCH_NAME"_s, u"Azonos nevek"_s},
         u"ABORTED|Hiba: \r\nAz eladó és a vevő neve azonos!\r\n\r\nEredeti NAV üzenet: Azonos nevek\r\n\r\n"
         "Üzenetkód:\r\nSUPPLIER_CUSTOMER_MATCH_NAME\r\n"_s},
        {"technikai ERROR",
         {u"ABORTED"_s},
         {u"ERROR"_s, u"SCHEMA_VIOLATION"_s, u"Rossz elem"_s, true},
         u"ABORTED|XML hiba: \r\nRossz elem\r\nHibakód: SCHEMA_VIOLATION\r\n"_s},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        nav.Feldolgozas({e.allapotok, {e.uzenet}});
        const NavHivasEredmeny b = Bekuldes(InvoiceDataXml(Szamla(u"V-"_s + QString::number(++n))));
        ASSERT_TRUE(b.sikeres) << e.nev;
        EXPECT_EQ(Statusz(b.eredmeny), e.vart) << e.nev;
    }
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(NavHelyettesTeszt, AnInvalidInvoiceDocumentIsRecordedAndAborted)
{
    QString xml = InvoiceDataXml(Szamla(u"R-1"_s));
    // Both tags are renamed, so the document stays well-formed XML and breaks just the schema.
    // With one tag renamed it would fail earlier, as unreadable XML.
    xml.replace(u"<invoiceIssueDate>"_s, u"<invoiceIssueDatum>"_s);
    xml.replace(u"</invoiceIssueDate>"_s, u"</invoiceIssueDatum>"_s);
    const NavHivasEredmeny b = Bekuldes(xml);
    // The submission call itself is accepted; the fault of the document inside it comes out at the
    // status query.
    ASSERT_TRUE(b.sikeres);
    EXPECT_TRUE(Statusz(b.eredmeny).startsWith(u"ABORTED|XML hiba: "_s));
    const QString hibak = QString::fromStdString(nav.ErvenytelenKeresek());
    EXPECT_TRUE(hibak.startsWith(u"manageInvoice "_s)) << hibak.toStdString();
    EXPECT_TRUE(hibak.contains(u"invoiceIssueDatum"_s)) << hibak.toStdString();
    // One line for the one bad submission: the token exchange that went before it adds nothing.
    EXPECT_FALSE(hibak.contains(u'\n')) << hibak.toStdString();
}

// A wrong password, signing key or login is refused by the stand-in, as the service does.
TEST_F(NavHelyettesTeszt, WrongCredentialsAreRefused)
{
    struct Eset {
        const char* nev;
        // Spoils a single field of the connection data, so a refusal can have no other cause.
        std::function<void(NavKapcsolatAdatok&)> rontas;
        QString kod;
        QString uzenetEleje;
    };
    // The password case stores a hash, since the connection data hold the password in that form.
    // Login and password share one error code, so the service does not tell which of them was
    // wrong.
    const Eset esetek[] = {
        {"jelszo", [](NavKapcsolatAdatok& k) { k.jelszoHash = NavJelszoHash(u"Jel&szó<2"_s); },
         u"INVALID_SECURITY_USER"_s,
         u"A NAV Online számla rendszerben megadott technikai felhasználó neve és/vagy jelszava nem egyezik"_s},
        {"login", [](NavKapcsolatAdatok& k) { k.techUser = u"masuser01"_s; }, u"INVALID_SECURITY_USER"_s,
         u"A NAV Online számla rendszerben megadott technikai felhasználó neve"_s},
        {"alairokulcs", [](NavKapcsolatAdatok& k) { k.alairoKulcs = u"ce-8f5e-215119fa7dd621DLMRHRLH2T"_s; },
         u"INVALID_REQUEST_SIGNATURE"_s, u"A beállításoknál megadott XML aláírókulcs érvénytelen!"_s},
    };
    for (const Eset& e : esetek) {
        // A new client for each case, otherwise the faults of the earlier cases would add up.
        NavKliens k = nav.Kliens(db);
        e.rontas(k.kapcsolat);
        NavHivas h = QueryTaxpayerHivas(u"11111111"_s, true);
        const NavHivasEredmeny r = FuncXMLKULDO(k, h);
        EXPECT_FALSE(r.sikeres) << e.nev;
        // The beginning is enough: the text for INVALID_SECURITY_USER goes on with portal
        // addresses that come from the settings.
        EXPECT_TRUE(r.uzenet.startsWith(e.uzenetEleje)) << e.nev << ": " << r.uzenet.toStdString();
        const auto keresek = nav.Keresek();
        ASSERT_FALSE(keresek.isEmpty());
        // The log keeps growing through the loop, so the last entry is the one that belongs to
        // this case.
        EXPECT_EQ(keresek.last().valaszKod, e.kod) << e.nev;
        EXPECT_FALSE(keresek.last().hibak.isEmpty()) << e.nev;
    }
}

// Each scripted failure reaches FuncXMLKULDO as the failure it is; a one-time failure is
// followed by a normal answer.
TEST_F(NavHelyettesTeszt, ScriptedFailuresOfTheService)
{
    struct Eset {
        const char* nev;
        // The mode of the failure, then the HTTP status and the error code where the mode uses
        // them.
        teszt::NavHiba hiba;
        QString eredmeny;
        QString uzenet; // a leading "*": only its beginning
    };
    // The message goes on after this with a part that depends on the run, hence the "*" mark that
    // limits the comparison to the beginning.
    const QString nincsValasz = u"*Fájl megnyitása nem sikerült: "_s;
    // What the caller sees depends on how much of the answer arrived. An error body gives the text
    // of its code, and an empty body the general message. A reply broken off counts as no answer,
    // with kNavKommunikaciosHiba as the result. Status 200 with funcCode ERROR gets as far as the
    // search for the token and fails there.
    const Eset esetek[] = {
        {"500 OPERATION_FAILED", {teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s}, {}, kNemElerheto},
        {"503 MAINTANCE_MODE", {teszt::NavHibaMod::Statusz, 503, u"MAINTANCE_MODE"_s}, {}, kNemElerheto},
        {"502 ures", {teszt::NavHibaMod::UresStatusz, 502}, {}, u"Általános kommunikációs hiba"_s},
        {"429 ures", {teszt::NavHibaMod::UresStatusz, 429}, {}, u"Általános kommunikációs hiba"_s},
        {"csonka", {teszt::NavHibaMod::Csonka}, kNavKommunikaciosHiba, nincsValasz},
        {"felvalasz", {teszt::NavHibaMod::FelValasz}, kNavKommunikaciosHiba, nincsValasz},
        {"funcCode ERROR 200",
         {teszt::NavHibaMod::FuncError, 200, u"OPERATION_FAILED"_s},
         {},
         u"Hiányzó encodedExchangeToken bejegyzés!"_s},
    };
    for (const Eset& e : esetek) {
        nav.Hiba(u"tokenExchange"_s, e.hiba);
        NavHivas h;
        h.muvelet = u"tokenExchange"_s;
        h.azonosito = u"H"_s;
        h.csendes = true;
        const NavHivasEredmeny r = FuncXMLKULDO(kliens, h);
        EXPECT_FALSE(r.sikeres) << e.nev;
        EXPECT_EQ(r.eredmeny, e.eredmeny) << e.nev;
        if (e.uzenet.startsWith(u'*'))
            EXPECT_TRUE(r.uzenet.startsWith(e.uzenet.mid(1))) << e.nev << ": " << r.uzenet.toStdString();
        else
            EXPECT_EQ(r.uzenet, e.uzenet) << e.nev;
        // The second call must succeed, which shows both that the failure was used up and that the
        // client carries nothing over from it.
        EXPECT_TRUE(FuncXMLKULDO(kliens, h).sikeres) << e.nev;
    }
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(NavHelyettesTeszt, LastingFailureAndThrottledAnswer)
{
    teszt::NavHiba tartos(teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s);
    // Without this flag the failure would end after one request.
    tartos.tartos = true;
    nav.Hiba(u"queryTaxpayer"_s, tartos);
    // Two rounds, because a one-time failure would be gone by the second.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(FuncXMLKULDO(kliens, QueryTaxpayerHivas(u"11111111"_s, true)).uzenet, kNemElerheto) << i;
    // Other operations are not touched; Torles ends the failure.
    EXPECT_FALSE(Token().isEmpty());
    nav.Torles();
    EXPECT_TRUE(FuncXMLKULDO(kliens, QueryTaxpayerHivas(u"11111111"_s, true)).sikeres);

    teszt::NavHiba lassu(teszt::NavHibaMod::Kesleltetes);
    lassu.ms = 1500;
    nav.Hiba(u"tokenExchange"_s, lassu);
    QElapsedTimer ora;
    ora.start();
    EXPECT_FALSE(Token().isEmpty());
    // Just a lower bound: the measured time also holds the start of the program, which varies by
    // machine.
    EXPECT_GE(ora.elapsed(), 1500);
}

// No answer at all: xmlkuldo gives up at its read time-out, the call has no answer file.
TEST_F(NavHelyettesTeszt, SilentServiceIsACommunicationError)
{
    nav.Hiba(u"queryTaxpayer"_s, {teszt::NavHibaMod::Csend});
    const NavHivasEredmeny r = FuncXMLKULDO(kliens, QueryTaxpayerHivas(u"11111111"_s, true));
    EXPECT_FALSE(r.sikeres);
    EXPECT_EQ(r.eredmeny, kNavKommunikaciosHiba);
    EXPECT_TRUE(r.uzenet.startsWith(u"Fájl megnyitása nem sikerült: "_s)) << r.uzenet.toStdString();
}

TEST_F(NavHelyettesTeszt, AShorterWaitStopsTheCompanionEarlier)
{
    // Set before the client is made, and the call below goes through that new client: the one from
    // SetUp was made with the normal wait.
    nav.RovidVarakozas(2000);
    NavKliens k = nav.Kliens(db);
    nav.Hiba(u"queryTaxpayer"_s, {teszt::NavHibaMod::Csend});
    QElapsedTimer ora;
    ora.start();
    const NavHivasEredmeny r = FuncXMLKULDO(k, QueryTaxpayerHivas(u"11111111"_s, true));
    // Far enough above the 2000 to leave time for starting and stopping the program on a slow
    // machine.
    EXPECT_LT(ora.elapsed(), 10000);
    EXPECT_EQ(r.eredmeny, kNavKommunikaciosHiba);
    EXPECT_TRUE(r.uzenet.startsWith(u"Fájl megnyitása nem sikerült: "_s)) << r.uzenet.toStdString();
}

TEST_F(NavHelyettesTeszt, SubmittedInvoiceInTheListsAndAsSubmitted)
{
    const QString xml = InvoiceDataXml(Szamla(u"L-1"_s));
    // A minute of slack on both sides puts the submission well inside the first window and well
    // outside the second, which starts a minute after it.
    const QDateTime elotte = QDateTime::currentDateTimeUtc().addSecs(-60);
    const NavHivasEredmeny b = Bekuldes(xml);
    ASSERT_TRUE(b.sikeres);
    const QDateTime utana = QDateTime::currentDateTimeUtc().addSecs(60);
    // The list result closes each transactionId with a semicolon, so a single hit is the id and
    // one ";".
    EXPECT_EQ(FuncXMLKULDO(kliens, QueryTransactionListHivas(u"L-1"_s, 0, elotte, utana)).eredmeny, b.eredmeny + u';');
    EXPECT_EQ(FuncXMLKULDO(kliens, QueryTransactionListHivas(u"L-1"_s, 0, utana, utana.addSecs(600))).eredmeny,
              QString());

    // The check and the chain of the number, sent by hand: the client's operation table does
    // not name them yet.
    const auto szamQuery = [](const QString& szam) {
        return QStringList{u"<invoiceNumberQuery>"_s, u"<invoiceNumber>"_s + szam + u"</invoiceNumber>"_s,
                           u"<invoiceDirection>OUTBOUND</invoiceDirection>"_s, u"</invoiceNumberQuery>"_s};
    };
    // A missing reply or element reads as an empty text, which is neither "true" nor "false", so a
    // failed call cannot pass for an answer.
    EXPECT_EQ(ReadTagFromStr(KeziKeres(u"queryInvoiceCheck"_s, szamQuery(u"L-1"_s)), u"<invoiceCheckResult>"_s),
              u"true"_s);
    EXPECT_EQ(ReadTagFromStr(KeziKeres(u"queryInvoiceCheck"_s, szamQuery(u"L-2"_s)), u"<invoiceCheckResult>"_s),
              u"false"_s);
    const QStringList lanc{u"<page>1</page>"_s,
                           u"<invoiceChainQuery>"_s,
                           u"<invoiceNumber>L-1</invoiceNumber>"_s,
                           u"<invoiceDirection>OUTBOUND</invoiceDirection>"_s,
                           u"<taxNumber>12345676</taxNumber>"_s,
                           u"</invoiceChainQuery>"_s};
    // The value is 1 because the invoice built by Szamla has one line.
    EXPECT_EQ(ReadTagFromStr(KeziKeres(u"queryInvoiceChainDigest"_s, lanc), u"<maxLineNumber>"_s), u"1"_s);

    QByteArray eredeti;
    // With this prefix before the transactionId the call hands the submitted document to the
    // callback, and its result is "1" where a status text would stand otherwise.
    const NavHivasEredmeny r = FuncXMLKULDO(
        kliens, QueryTransactionStatusHivas(u"RETURNORIGINALREQUEST:"_s + b.eredmeny, u"L-1"_s, 0, false,
                                            [&eredeti](const QByteArray& x) {
                                                eredeti = x;
                                                return true;
                                            }));
    EXPECT_EQ(r.eredmeny, u"1"_s);
    EXPECT_EQ(QString::fromUtf8(eredeti), xml);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(NavHelyettesTeszt, ManageAnnulmentAndItsVerification)
{
    const struct {
        QString ellenorzes;
        QString vart;
    } esetek[] = {
        {u"VERIFICATION_PENDING"_s, u"VERIFICATION_PENDING|A technikai érvénytelenítés elfogadásra vár!"_s},
        {u"VERIFICATION_DONE"_s, u"VERIFICATION_DONE|A technikai érvénytelenítés elfogadásra került!"_s},
        {u"VERIFICATION_REJECTED"_s,
         u"VERIFICATION_REJECTED|A technikai érvénytelenítést a felhasználó elutasította!"_s},
    };
    for (const auto& e : esetek) {
        // The processing states keep their defaults; the verification alone is scripted, and it
        // takes the place of the processing state in the result.
        teszt::NavFeldolgozas f;
        f.ellenorzes = e.ellenorzes;
        nav.Feldolgozas(f);
        // The annulment time is a fixed UTC value, so the document is the same on a machine in any
        // time zone.
        const QString xml = InvoiceAnnulmentXml(
            {u"A-1"_s, QDateTime(QDate(2024, 6, 11), QTime(10, 0), QTimeZone::utc()), u"DATA"_s, u"Hibás adat"_s});
        NavHivas h = ManageAnnulmentHivas({Token(), u"ANNUL"_s, Sorok(xml), {}}, u"A-1"_s, 0);
        h.csendes = true;
        const NavHivasEredmeny b = FuncXMLKULDO(kliens, h);
        ASSERT_TRUE(b.sikeres) << b.uzenet.toStdString();
        EXPECT_EQ(Statusz(b.eredmeny), e.vart);
        const auto keresek = nav.Keresek(u"manageAnnulment"_s);
        ASSERT_FALSE(keresek.isEmpty());
        // The rounds share one log, so the last entry is the submission just made.
        EXPECT_EQ(keresek.last().dokumentumok, QStringList{xml});
    }
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// Invoices the service holds from elsewhere: incoming ones in the digest and the data query,
// the body gzip'd when the supplier sent it so.
TEST_F(NavHelyettesTeszt, SeededIncomingInvoices)
{
    const QByteArray tomor = InvoiceDataXml(Szamla(u"B-1"_s)).toUtf8();
    const QByteArray sima = InvoiceDataXml(Szamla(u"B-2"_s)).toUtf8();
    nav.Szamla({u"B-1"_s, u"INBOUND"_s, tomor, true});
    nav.Szamla({u"B-2"_s, u"INBOUND"_s, sima, false});

    QStringList kivonatok;
    // Each digest goes to the callback, while the result tells the number of pages. Both invoices
    // fit on the first.
    const NavHivasEredmeny d = FuncXMLKULDO(
        kliens, QueryInvoiceDigestHivas(u"<dateFrom>2024-06-01</dateFrom><dateTo>2024-06-30</dateTo>"_s, 1,
                                        [&kivonatok](const QString& k) {
                                            kivonatok << k;
                                            return true;
                                        }));
    EXPECT_EQ(d.eredmeny, u"availablePage:1"_s);
    ASSERT_EQ(kivonatok.size(), 2);
    EXPECT_TRUE(kivonatok[0].contains(u"<invoiceNumber>B-1</invoiceNumber>"_s)) << kivonatok[0].toStdString();
    EXPECT_TRUE(kivonatok[0].contains(u"<supplierTaxNumber>12345676</supplierTaxNumber>"_s));
    EXPECT_EQ(FuncXMLKULDO(kliens,
                           QueryInvoiceDigestHivas(u"<dateFrom>2024-07-01</dateFrom><dateTo>2024-07-31</dateTo>"_s, 1))
                  .eredmeny,
              u"availablePage:0"_s);

    // Asks for one incoming invoice with a hand-built request. The supplier number is the first
    // eight digits of the one Szamla sets: 12345676241 gives 12345676.
    const auto adat = [this](const QString& szam) {
        NavHivas h;
        h.muvelet = u"queryInvoiceData"_s;
        h.azonosito = u"BEJSZLAIMP"_s;
        h.csendes = true;
        h.torzs << u"<invoiceNumberQuery>"_s << u"<invoiceNumber>"_s + szam + u"</invoiceNumber>"_s
                << u"<invoiceDirection>INBOUND</invoiceDirection>"_s
                << u"<supplierTaxNumber>12345676</supplierTaxNumber>"_s << u"</invoiceNumberQuery>"_s;
        h.ertelmezes = [](const QString& t) {
            const QString d = ReadTagFromStr(t, u"<invoiceData>"_s);
            // The flag and the base64 text travel in one string so that both can be checked. An
            // invoice the service does not hold has no invoiceData and gives an empty text.
            return d.isEmpty() ? QString() : ReadTagFromStr(t, u"<compressedContentIndicator>"_s) + u'|' + d;
        };
        return FuncXMLKULDO(kliens, h).eredmeny;
    };
    const QString b1 = adat(u"B-1"_s);
    ASSERT_TRUE(b1.startsWith(u"true|"_s)) << b1.toStdString();
    // mid(5) drops "true|". The two bytes that follow are the signature every gzip stream begins
    // with.
    EXPECT_TRUE(QByteArray::fromBase64(b1.mid(5).toLatin1()).startsWith("\x1f\x8b")); // gzip
    EXPECT_EQ(adat(u"B-2"_s), u"false|"_s + QString::fromLatin1(sima.toBase64()));
    EXPECT_EQ(adat(u"B-3"_s), QString());
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// Code that builds its own client from the settings reaches the stand-in the same way.
TEST_F(NavHelyettesTeszt, SettingsPointTheProgramsOwnClientAtIt)
{
    // The order matters: the settings have to be in the database before NavKliensLetrehozas builds
    // a client from them, and the client is initialised before its first call.
    ASSERT_TRUE(nav.Beallitas(db));
    NavKliens k = NavKliensLetrehozas(db);
    ASSERT_TRUE(FuncXMLKULDOInit(k, true));
    EXPECT_EQ(k.telepites.apiHost, nav.apiHost());
    EXPECT_EQ(k.kapcsolat.techUser, nav.felhasznalo().login);
    NavHivas h;
    h.muvelet = u"tokenExchange"_s;
    h.azonosito = u"S"_s;
    h.csendes = true;
    const NavHivasEredmeny r = FuncXMLKULDO(k, h);
    EXPECT_TRUE(r.sikeres) << r.uzenet.toStdString();
    EXPECT_TRUE(r.eredmeny.endsWith(u"NAVHELY"_s)) << r.eredmeny.toStdString();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// The stand-in's own signature check against the documented worked example.
TEST(NavHelyettesAlairas, DocumentedTestVector)
{
    // Needs neither the fixture nor a running service, as the Python module is called directly. If
    // the variable is not set, the import fails and the line count below reports it.
    const QString mappa = qEnvironmentVariable("ZODODO_SOURCE_DIR") + u"/tests/common"_s;
    QProcess p;
    p.setWorkingDirectory(mappa);
    // With -c Python looks for modules in the working directory, which is how the import finds
    // navhelyettes.
    p.start(QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s,
            {u"-c"_s,
             u"import navhelyettes as n\n"
             "print(n.sha3('CREATE' + 'QWJjZDEyMzQ='))\n"
             "print(n.sha3('MODIFY' + 'RGNiYTQzMjE='))\n"
             "print(n.alairas('TSTKFT1222564', '2017-12-30T18:25:45.000Z', "
             "'ce-8f5e-215119fa7dd621DLMRHRLH2S', [('CREATE', 'QWJjZDEyMzQ='), ('MODIFY', 'RGNiYTQzMjE=')]))"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList sorok = QString::fromLatin1(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Three prints give three lines. On an import or run-time error there are fewer, and the
    // message shows what Python wrote to its error output.
    ASSERT_EQ(sorok.size(), 3) << p.readAllStandardError().toStdString();
    // The first two hashes are compared by their first 20 digits, the signature in full; as it is
    // built from both hashes, it covers the rest of them too.
    EXPECT_TRUE(sorok[0].startsWith(u"4317798460962869BC67"_s));
    EXPECT_TRUE(sorok[1].startsWith(u"A881218238933F6FFB9E"_s));
    EXPECT_EQ(sorok[2],
              u"60BC80609EE3B8F42FE904200A49A1921A1DADA08D55319ACD40C59F626514B74EEA49011D372600A10DBCF8199D59"
              "0DA9C2841D987308F2D83DAE17C2470C42"_s);
}

} // namespace
