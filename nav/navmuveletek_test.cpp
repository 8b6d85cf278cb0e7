/*
 * Exercises the request builders and reply readers of the online invoice API without any network
 * traffic. A builder returns a NavHivas. Its torzs and indexek are either compared directly or
 * wrapped by Keres into a whole request and validated against the schema, and its ertelmezes is
 * called with hand-written replies put together by Valasz. Callbacks handed to the builders record
 * what the reading gives them and decide its outcome. The window of the transaction list is tested
 * twice, as plain arithmetic on given times and from NAVLOG rows in a test database, where the
 * server's clock is the reference.
 */
#include <QTimeZone>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/navtitok.h"
#include "nav/navmuveletek.h"
#include "tests/common/testdb.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

// The initialiser is positional: the eight strings follow the field order of NavTelepitesiAdatok,
// so a changed order there can put a value in the wrong field here without a compile error.
NavTelepitesiAdatok Telepites()
{
    return {u"127.0.0.1"_s, u"Zododo"_s,   u"Fejlesztő Kft"_s,        u"info@example.hu"_s,
            u"HU"_s,        u"12345678"_s, u"https://eles.example"_s, u"https://teszt.example"_s};
}

// Made-up connection data, just enough for the client to write the user block and sign a request.
// The password goes in as the result of NavJelszoHash because the field holds the hash, not the
// plain text. The company's tax number is in the long dashed form, unlike the 8 digits the
// taxpayer query takes.
NavKapcsolatAdatok Kapcsolat()
{
    NavKapcsolatAdatok k;
    k.techUser = u"tesztuser01"_s;
    k.jelszoHash = NavJelszoHash(u"jelszo"_s);
    k.alairoKulcs = u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s;
    k.csereKulcs = u"1234567890ABCDEF"_s;
    k.cegAdoszam = u"12345678-2-41"_s;
    return k;
}

// The whole request as the client writes it.
QByteArray Keres(const NavHivas& h)
{
    // Request id, timestamp and version are fixed, so the same NavHivas gives the same request on
    // each run. The indexek travel beside the body because the operations in them take part in the
    // signature.
    const NavKeres k{h.muvelet, u"RID1"_s, u"2024-01-01T00:00:00.000Z"_s, u"3.8.8.124"_s, h.torzs, h.indexek};
    return NavKeresSorok(k, Kapcsolat(), Telepites()).join(u"\r\n"_s).toUtf8();
}

// Turns text into std::string, which GoogleTest prints readably when a comparison fails; a QString
// has no such printing of its own there.
std::string S(const QString& s)
{
    return s.toStdString();
}

// 64 hex digits, the length of a SHA-256 written as text. The tests look for it unchanged in the
// body and do not calculate it from the invoice XML.
const QString kElektronikusHash = u"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"_s;

// A two-line invoice made to hit the edge cases. The token has a line break and is too long: 36
// characters, the CRLF and 15 more make 53, one blank for the CRLF leaves 52, and the cut to 50
// drops the final "YZ". The letter ő takes two bytes in UTF-8, so a wrong encoding would show in
// the Base64. The default empty hash means a paper invoice.
NavBekuldes Szamla(const QString& hash = {})
{
    return {u"b1aca173-d9e8-4561-9237-0511eed99eaa\r\n2P0ZHLXBRI2UXYZ"_s,
            u"CREATE"_s,
            {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s, u"<InvoiceData>ő</InvoiceData>"_s},
            hash};
}

} // namespace

// Every request body sits in the client's envelope the way the schema wants it.
TEST(NavMuveletek, KeresekSemaSzerint)
{
    // nev is there to name the failing case in the output, since the loop below has a single
    // expectation for the whole table.
    struct Eset {
        const char* nev;
        NavHivas hivas;
    };
    // The cancellation carries the hash, so the schema check also covers the optional
    // electronicInvoiceHash element and the STORNO operation; the plain Szamla() covers the paper
    // form.
    NavBekuldes storno = Szamla(kElektronikusHash);
    storno.muvelet = u"STORNO"_s;
    NavBekuldes annul = Szamla();
    annul.muvelet = u"ANNUL"_s;
    const QString datumok = u"<dateFrom>2024-01-01</dateFrom><dateTo>2024-01-31</dateTo>"_s;
    // Invoice numbers such as SZ&<1> would make the request malformed XML if a builder forgot to
    // escape them. The lower-case returnoriginalrequest: prefix has to be recognised as well. The
    // digest query appears with no delivery date, with both and with the end date alone, because
    // each combination writes a different set of conditions. The incoming query gets an empty
    // callback, which is enough for building a body; the callback matters when a reply is read.
    const Eset esetek[] = {
        {"queryTaxpayer", QueryTaxpayerHivas(u"12345676"_s, true)},
        {"manageInvoice papír", ManageInvoiceHivas(Szamla(), u"SZ-1"_s, 7)},
        {"manageInvoice e-számla", ManageInvoiceHivas(storno, u"SZ-1"_s, 7)},
        {"manageAnnulment", ManageAnnulmentHivas(annul, u"SZ-1"_s, 7)},
        {"queryTransactionStatus", QueryTransactionStatusHivas(u"4YMZ8DPN5TJ9MXAA"_s, u"SZ-1"_s, 7, true)},
        {"queryTransactionStatus eredeti",
         QueryTransactionStatusHivas(u"returnoriginalrequest:4YMZ8DPN5TJ9MXAA"_s, u"SZ-1"_s, 7, false)},
        {"queryInvoiceData", QueryInvoiceDataHivas(u"SZ&<1>"_s, 7)},
        {"queryInvoiceData futás közben", QueryInvoiceDataHivas(u"SZ-1"_s, 7, [](const QByteArray&) { return true; })},
        {"queryInvoiceCheck", QueryInvoiceCheckHivas(u"SZ&<1>"_s, 7)},
        {"queryInvoiceData bejövő", QueryInvoiceDataBejovoHivas(u"B&<1>"_s, u"87654321"_s, {})},
        {"queryInvoiceChainDigest", QueryInvoiceChainDigestHivas(u"SZ&<1>"_s, 7, 2)},
        {"queryTransactionList", QueryTransactionListHivas(u"SZ-1"_s, 7, QDateTime({2024, 1, 1}, {10, 0}, Qt::UTC),
                                                           QDateTime({2024, 1, 1}, {10, 30}, Qt::UTC))},
        {"queryInvoiceDigest", QueryInvoiceDigestHivas(datumok, 1)},
        {"queryInvoiceDigest teljesítéssel",
         QueryInvoiceDigestHivas(
             datumok + u"<deliveryFrom>2023-12-01</deliveryFrom><deliveryTo>2024-01-31</deliveryTo>"_s, 2)},
        {"queryInvoiceDigest teljesítés vége",
         QueryInvoiceDigestHivas(datumok + u"<deliveryTo>2024-01-31</deliveryTo>"_s, 2)},
    };
    // XsdHibak returns the validator's messages, so an empty text is the passing result and a
    // failure shows the messages themselves.
    for (const Eset& e : esetek)
        EXPECT_EQ(S(teszt::XsdHibak(Keres(e.hivas), teszt::NavXsd(u"invoiceApi.xsd"_s))), "") << e.nev;
}

TEST(NavMuveletek, SzamlaBekuldesTorzse)
{
    // Besides the body, the NavHivas carries the data for the client's bookkeeping: the operation
    // as data, the invoice number as azonosito and the row id as zododoId.
    const NavHivas papir = ManageInvoiceHivas(Szamla(), u"SZ-1"_s, 7);
    EXPECT_EQ(papir.muvelet, u"manageInvoice"_s);
    EXPECT_EQ(papir.data, u"CREATE"_s);
    EXPECT_EQ(papir.azonosito, u"SZ-1"_s);
    EXPECT_EQ(papir.zododoId, 7);
    // An invoice submission asks for its status to be written, while the annulment further down
    // must have this flag false.
    EXPECT_TRUE(papir.statuszIras);
    // The token's line break became a blank and the whole is cut to 50 characters.
    EXPECT_EQ(S(papir.torzs.value(0)),
              "<exchangeToken>b1aca173-d9e8-4561-9237-0511eed99eaa 2P0ZHLXBRI2UX</exchangeToken>");
    // The expected Base64 is written out as a literal instead of being calculated, so a change in
    // how the lines are joined or encoded cannot alter both sides at once.
    const QString adat
        = u"PD94bWwgdmVyc2lvbj0iMS4wIiBlbmNvZGluZz0iVVRGLTgiPz4NCjxJbnZvaWNlRGF0YT7FkTwvSW52b2ljZURhdGE+DQo="_s;
    // Decodes the literal to show what it stands for: UTF-8 bytes with a CRLF after each XML line,
    // the last one included. Leaving out the final line break would change the Base64 and with it
    // the signed text.
    EXPECT_EQ(QByteArray::fromBase64(adat.toLatin1()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<InvoiceData>\xC5\x91</InvoiceData>\r\n"));
    // contains() on a QStringList looks for a whole equal element, so the invoice data has to be
    // one line of the body with nothing before or after the tags.
    EXPECT_TRUE(papir.torzs.contains(u"<invoiceData>"_s + adat + u"</invoiceData>"_s));
    EXPECT_TRUE(papir.torzs.contains(u"<index>1</index>"_s));
    // Paper writes no hash of an electronic invoice.
    EXPECT_FALSE(papir.torzs.join(QString()).contains(u"electronicInvoiceHash"_s));
    // The operation is signed with the same Base64 text the body carries.
    ASSERT_EQ(papir.indexek.size(), 1);
    // Reading element 0 depends on the ASSERT above, which ends the test when the list is empty;
    // an EXPECT there would carry on and index out of range.
    EXPECT_EQ(papir.indexek[0].muvelet, u"CREATE"_s);
    EXPECT_EQ(papir.indexek[0].base64, adat);

    // The same builder with a hash filled in: a non-empty eszamlaHash is what adds the element,
    // together with its cryptoType attribute.
    const NavHivas e = ManageInvoiceHivas(Szamla(kElektronikusHash), u"SZ-1"_s, 7);
    EXPECT_TRUE(e.torzs.contains(uR"(<electronicInvoiceHash cryptoType="SHA-256">)"_s + kElektronikusHash
                                 + u"</electronicInvoiceHash>"_s));

    // The annulment wraps its XML in the same Base64 form but under its own element names,
    // annulmentOperation and invoiceAnnulment. A body with the invoice's names would not fit that
    // operation.
    NavBekuldes annul = Szamla();
    annul.muvelet = u"ANNUL"_s;
    const NavHivas a = ManageAnnulmentHivas(annul, u"SZ-1"_s, 7);
    EXPECT_FALSE(a.statuszIras);
    EXPECT_TRUE(a.torzs.contains(u"<annulmentOperation>ANNUL</annulmentOperation>"_s));
    EXPECT_TRUE(a.torzs.contains(u"<invoiceAnnulment>"_s + adat + u"</invoiceAnnulment>"_s));
    // value(0) gives a default entry on an empty list, so a missing entry makes this comparison
    // fail instead of reading out of range.
    EXPECT_EQ(a.indexek.value(0).muvelet, u"ANNUL"_s);
}

TEST(NavMuveletek, LekerdezesekTorzse)
{
    // The tax number serves twice, as the single body line and as the azonosito under which the
    // call is recorded.
    const NavHivas adozo = QueryTaxpayerHivas(u"12345676"_s, false);
    EXPECT_EQ(adozo.torzs, QStringList{u"<taxNumber>12345676</taxNumber>"_s});
    EXPECT_EQ(adozo.azonosito, u"12345676"_s);
    EXPECT_TRUE(adozo.statuszIras);

    // One data string for the status query with the body lines and the eredetiKeres flag it must
    // lead to.
    struct StatuszEset {
        QString data;
        QStringList torzs;
        bool eredeti;
    };
    // The prefix decides between the two forms of the query and is matched without regard to case.
    // It ends at its own colon: ReturnOriginalRequest:4YMZ:8 leaves 4YMZ:8 as the id, so splitting
    // on each colon or taking the text after the last one would damage it.
    const StatuszEset statuszok[] = {
        {u"4YMZ8DPN5TJ9MXAA"_s, {u"<transactionId>4YMZ8DPN5TJ9MXAA</transactionId>"_s}, false},
        {u"RETURNORIGINALREQUEST:4YMZ8DPN5TJ9MXAA"_s,
         {u"<transactionId>4YMZ8DPN5TJ9MXAA</transactionId>"_s,
          u"<returnOriginalRequest>true</returnOriginalRequest>"_s},
         true},
        {u"ReturnOriginalRequest:4YMZ:8"_s,
         {u"<transactionId>4YMZ:8</transactionId>"_s, u"<returnOriginalRequest>true</returnOriginalRequest>"_s},
         true},
    };
    // The last argument is false throughout, yet csendes must be true: a status query is quiet
    // whatever its data is.
    for (const StatuszEset& e : statuszok) {
        const NavHivas h = QueryTransactionStatusHivas(e.data, u"SZ-1"_s, 7, false);
        EXPECT_EQ(h.torzs, e.torzs) << S(e.data);
        EXPECT_EQ(h.eredetiKeres, e.eredeti) << S(e.data);
        EXPECT_TRUE(h.csendes);
    }

    // The two-argument form is also recorded as GETTRANSID. The invoice number is escaped in the
    // body, SZ&<1> becoming SZ&amp;&lt;1&gt;, and the direction is OUTBOUND because the query is
    // about an invoice issued here.
    const NavHivas szam = QueryInvoiceDataHivas(u"SZ&<1>"_s, 7);
    EXPECT_EQ(szam.azonosito, u"GETTRANSID"_s);
    EXPECT_TRUE(szam.torzs.contains(u"<invoiceNumber>SZ&amp;&lt;1&gt;</invoiceNumber>"_s));
    EXPECT_TRUE(szam.torzs.contains(u"<invoiceDirection>OUTBOUND</invoiceDirection>"_s));

    // The end time has 5 seconds and 12 milliseconds to prove the zero padding: 12 ms must come
    // out as .012, and a whole second as .000. The Z suffix is right because the times passed in
    // are UTC.
    const NavHivas lista = QueryTransactionListHivas(u"SZ-1"_s, 7, QDateTime({2024, 1, 1}, {10, 0}, Qt::UTC),
                                                     QDateTime({2024, 1, 1}, {10, 30, 5, 12}, Qt::UTC));
    EXPECT_TRUE(lista.torzs.contains(u"<dateTimeFrom>2024-01-01T10:00:00.000Z</dateTimeFrom>"_s));
    EXPECT_TRUE(lista.torzs.contains(u"<dateTimeTo>2024-01-01T10:30:05.012Z</dateTimeTo>"_s));

    // A start of delivery without an end: one GTE condition has to appear and no LTE, otherwise
    // the query would carry a limit nobody gave.
    const NavHivas kivonat = QueryInvoiceDigestHivas(
        u"<dateFrom>2024-01-01</dateFrom><dateTo>2024-01-31</dateTo><deliveryFrom>2023-12-01</deliveryFrom>"_s, 3);
    EXPECT_EQ(kivonat.azonosito, u"B"_s);
    // There is no invoice row behind a digest query, and its zododoId holds the page number
    // instead, here 3.
    EXPECT_EQ(kivonat.zododoId, 3);
    const QString k = kivonat.torzs.join(QString());
    EXPECT_TRUE(k.contains(u"<page>3</page><invoiceDirection>INBOUND</invoiceDirection>"_s));
    EXPECT_TRUE(k.contains(u"<dateFrom>2024-01-01</dateFrom><dateTo>2024-01-31</dateTo>"_s));
    EXPECT_TRUE(k.contains(
        u"<invoiceDelivery><queryOperator>GTE</queryOperator><queryValue>2023-12-01</queryValue></invoiceDelivery>"_s));
    EXPECT_FALSE(k.contains(u"LTE"_s));
}

namespace {

// A successful reply of the operation after the schema's response type.
QString Valasz(const QString& gyoker, const QString& torzs)
{
    // Wraps torzs in the header, result and software blocks common to the replies. Both gyoker and
    // torzs go in as they are, so a caller writes entities such as &amp; itself. The three
    // namespaces are declared on the root, which lets the inserted text use the common: and base:
    // prefixes freely.
    return uR"(<?xml version="1.0" encoding="UTF-8"?>
<)"_s + gyoker
           + uR"( xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common" xmlns:base="http://schemas.nav.gov.hu/OSA/3.0/base">
<common:header><common:requestId>RID1</common:requestId><common:timestamp>2024-01-01T12:00:00.000Z</common:timestamp><common:requestVersion>3.0</common:requestVersion><common:headerVersion>1.0</common:headerVersion></common:header>
<common:result><common:funcCode>OK</common:funcCode></common:result>
<software><softwareId>HU12345678S3000124</softwareId><softwareName>Zododo</softwareName><softwareOperation>LOCAL_SOFTWARE</softwareOperation><softwareMainVersion>3.8</softwareMainVersion><softwareDevName>Fejlesztő</softwareDevName><softwareDevContact>info@example.hu</softwareDevContact></software>
)"_s + torzs
           + u"\n</"_s + gyoker + u">\n"_s;
}

// uzenetek goes between invoiceStatus and compressedContentIndicator; the schema fixes the order
// of these elements, and the tests validate the finished reply.
QString Feldolgozas(const QString& statusz, const QString& uzenetek)
{
    return u"<processingResults><processingResult><index>1</index><invoiceStatus>"_s + statusz + u"</invoiceStatus>"_s
           + uzenetek
           + u"<compressedContentIndicator>false</compressedContentIndicator></processingResult>"
             u"<originalRequestVersion>3.0</originalRequestVersion></processingResults>"_s;
}

// invoiceStatus is DONE here whatever statusz is, so a reading that looked at the invoice status
// before the annulment's verification status would give the wrong answer in each annulment case.
QString Megsemmisites(const QString& statusz)
{
    return u"<processingResults><processingResult><index>1</index><invoiceStatus>DONE</invoiceStatus>"
           u"<compressedContentIndicator>false</compressedContentIndicator></processingResult>"
           u"<originalRequestVersion>3.0</originalRequestVersion><annulmentData><annulmentVerificationStatus>"_s
           + statusz + u"</annulmentVerificationStatus></annulmentData></processingResults>"_s;
}

// An empty hibakod or uzenet leaves its element out altogether, which is how a message without a
// code or without text is made. mutato is ready XML, placed last where the pointer element
// belongs.
QString Uzleti(const QString& kod, const QString& hibakod, const QString& uzenet, const QString& mutato = {})
{
    return u"<businessValidationMessages><validationResultCode>"_s + kod + u"</validationResultCode>"_s
           + (hibakod.isEmpty() ? QString() : u"<validationErrorCode>"_s + hibakod + u"</validationErrorCode>"_s)
           + (uzenet.isEmpty() ? QString() : u"<message>"_s + uzenet + u"</message>"_s) + mutato
           + u"</businessValidationMessages>"_s;
}

// Unlike the business messages, the children here are in the common: namespace, so the reading has
// to cope with prefixed tags. The message element is written even when the code is left out.
QString Technikai(const QString& kod, const QString& hibakod, const QString& uzenet)
{
    return u"<technicalValidationMessages><common:validationResultCode>"_s + kod + u"</common:validationResultCode>"_s
           + (hibakod.isEmpty() ? QString()
                                : u"<common:validationErrorCode>"_s + hibakod + u"</common:validationErrorCode>"_s)
           + u"<common:message>"_s + uzenet + u"</common:message></technicalValidationMessages>"_s;
}

} // namespace

TEST(NavMuveletek, TranzakcioStatuszValasz)
{
    // The expected texts use CRLF between their lines, and some of them also end with one; a
    // changed line break fails the comparison.
    const QString rn = u"\r\n"_s;
    // The expected result is the status, a "|" and then the message texts. A business message gets
    // a label by its validationResultCode ("Üzenet: " for WARN, "Hiba: " for ERROR, "INFO: " for
    // INFO), then its text, the pointer if there is one, and the code. When a known code has its
    // own Hungarian text, the service's message follows as "Eredeti NAV üzenet". For
    // INVALID_VAT_DATA with "Hibás &amp; kulcs" that line ends in "Hibás & kulcs", with the entity
    // resolved.
    struct Eset {
        const char* nev;
        QString valasz;
        QString vart;
    };
    // Cases worth knowing before changing the reading: PROCESSING drops its messages; the notice
    // about a missing supplier bank account is swallowed, so the result stays "DONE|"; a code in
    // lower case is still recognised and is printed as received; technical messages come before
    // business ones and show their code as "Hibakód"; CUSTOMER_NOT_ASSIGNED without a message has
    // no "Eredeti NAV üzenet" line; a reply without any status gives an empty text and not a lone
    // "|".
    const Eset esetek[] = {
        {"jóváhagyásra vár", Megsemmisites(u"VERIFICATION_PENDING"_s),
         u"VERIFICATION_PENDING|A technikai érvénytelenítés elfogadásra vár!"_s},
        {"elutasítva", Megsemmisites(u"VERIFICATION_REJECTED"_s),
         u"VERIFICATION_REJECTED|A technikai érvénytelenítést a felhasználó elutasította!"_s},
        {"elfogadva", Megsemmisites(u"VERIFICATION_DONE"_s),
         u"VERIFICATION_DONE|A technikai érvénytelenítés elfogadásra került!"_s},
        {"más jóváhagyás", Megsemmisites(u"NOT_VERIFIABLE"_s),
         u"NOT_VERIFIABLE|A technikai érvénytelenítés nem ellenőrizhető!"_s},
        {"befogadva", Feldolgozas(u"RECEIVED"_s, {}), u"RECEIVED|"_s},
        {"feldolgozás alatt, üzenetek nélkül",
         Feldolgozas(u"PROCESSING"_s, Uzleti(u"WARN"_s, u"INVALID_VAT_DATA"_s, u"x"_s)), u"PROCESSING|"_s},
        {"kész, hibátlan", Feldolgozas(u"DONE"_s, {}), u"DONE|"_s},
        {"kész, ÁFA figyelmeztetés",
         Feldolgozas(u"DONE"_s, Uzleti(u"WARN"_s, u"INVALID_VAT_DATA"_s, u"Hibás &amp; kulcs"_s)),
         u"DONE|Üzenet: "_s + rn + u"Nem megfelelő ÁFA kulccsal állította ki a számlát!"_s + rn + rn
             + u"Eredeti NAV üzenet: Hibás & kulcs"_s + rn + rn + u"Üzenetkód:"_s + rn + u"INVALID_VAT_DATA"_s + rn},
        {"hiányzó bankszámla",
         Feldolgozas(u"DONE"_s, Uzleti(u"INFO"_s, u"INCORRECT_HEAD_DATA_SUPPLIER_BANKACCOUNT_MISSING"_s, u"nincs"_s)),
         u"DONE|"_s},
        {"info üzenet", Feldolgozas(u"DONE"_s, Uzleti(u"INFO"_s, u"SOMETHING_ELSE"_s, u"tájékoztatás"_s)),
         u"DONE|INFO: "_s + rn + u"tájékoztatás"_s + rn + rn + u"Üzenetkód:"_s + rn + u"SOMETHING_ELSE"_s + rn},
        {"foglalt számlaszám mutatóval",
         Feldolgozas(u"ABORTED"_s,
                     Uzleti(u"ERROR"_s, u"invoice_number_not_unique"_s, u"Duplikált"_s,
                            u"<pointer><tag>invoiceNumber</tag><value>SZ-1</value><line>4</line></pointer>"_s)),
         u"ABORTED|Hiba: "_s + rn + u"Ezen a bizonylatszámon már szerepel feladott számla a NAV nyilvántartásban!"_s
             + rn + rn + u"Eredeti NAV üzenet: Duplikált"_s + rn + rn
             + u"Hivatkozás: invoiceNumber, érték: SZ-1, sor: 4"_s + rn + rn + u"Üzenetkód:"_s + rn
             + u"invoice_number_not_unique"_s + rn},
        {"XML hiba és üzleti hiba sorban",
         Feldolgozas(u"ABORTED"_s, Technikai(u"ERROR"_s, u"SCHEMA_VIOLATION"_s, u"rossz &lt;elem&gt;"_s)
                                       + Technikai(u"CRITICAL"_s, {}, u"figyelem"_s)
                                       + Uzleti(u"ERROR"_s, u"CUSTOMER_NOT_ASSIGNED"_s, {})),
         u"ABORTED|XML hiba: "_s + rn + u"rossz <elem>"_s + rn + u"Hibakód: SCHEMA_VIOLATION"_s + rn + u"CRITICAL: "_s
             + rn + u"figyelem"_s + rn + u"Hiba: "_s + rn
             + u"Az adatszolgáltatást teljesítő technikai felhasználót a bejelentő elsődleges felhasználója egy bizonyos vevői körre korlátozta"_s
             + u", így a technikai felhasználó csak a korlátozásban szereplő vevők nevére (adószámára) állíthat ki számlát. A korlátozás feloldásához lépjen be a NAV Online számla felületre, "_s
             + u"majd ezt követően a ZELMORAVIT program Egyéb gomján keresztül kísérelje meg újra beküldeni a számlát!"_s
             + rn + rn + u"Üzenetkód:"_s + rn + u"CUSTOMER_NOT_ASSIGNED"_s + rn},
        {"státusz nélkül", QString(), QString()},
    };
    // The hand-written reply is itself checked against the schema first, so a case cannot pass on
    // a reply shape the schema rules out.
    for (const Eset& e : esetek) {
        const QString v = Valasz(u"QueryTransactionStatusResponse"_s, e.valasz);
        EXPECT_EQ(S(teszt::XsdHibak(v.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s))), "") << e.nev;
        EXPECT_EQ(S(QueryTransactionStatusHivas(u"T1"_s, u"SZ-1"_s, 1, true).ertelmezes(v)), S(e.vart)) << e.nev;
    }
}

TEST(NavMuveletek, EredetiKeresEllenorzese)
{
    const QByteArray xml = "<InvoiceData>SZ-1</InvoiceData>";
    // The submitted XML comes back inside originalRequest as Base64, so the reading has to decode
    // it before it asks the callback.
    const QString v = Valasz(
        u"QueryTransactionStatusResponse"_s,
        u"<processingResults><processingResult><index>1</index><invoiceStatus>DONE</invoiceStatus>"
        u"<compressedContentIndicator>false</compressedContentIndicator><originalRequest>"_s
            + QString::fromLatin1(xml.toBase64())
            + u"</originalRequest></processingResult><originalRequestVersion>3.0</originalRequestVersion>"
              u"</processingResults>"_s);
    EXPECT_EQ(teszt::XsdHibak(v.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s)), QString());
    QByteArray kapott;
    // Builds a fresh query per verdict. The inner callback holds kapott by reference to hand the
    // bytes out, but elfogad by value, because the parameter is gone by the time the returned
    // NavHivas runs the callback.
    const auto hivas = [&](bool elfogad) {
        return QueryTransactionStatusHivas(u"RETURNORIGINALREQUEST:T1"_s, u"SZ-1"_s, 1, false,
                                           [&kapott, elfogad](const QByteArray& x) {
                                               kapott = x;
                                               return elfogad;
                                           });
    };
    // The service's DONE status does not show in the result: for an original request the answer
    // depends on the callback's verdict.
    EXPECT_EQ(hivas(true).ertelmezes(v), u"1"_s);
    EXPECT_EQ(kapott, xml);
    // Refusal and a reply without any original request both give an empty text, not "0", so a
    // caller cannot tell these two apart from the result.
    EXPECT_EQ(hivas(false).ertelmezes(v), QString());
    EXPECT_EQ(hivas(true).ertelmezes(Valasz(u"QueryTransactionStatusResponse"_s, {})), QString());
}

TEST(NavMuveletek, BekuldesEsListaValasza)
{
    // A successful submission answers with a transactionId, and that id is the whole result of the
    // reading.
    const QString bekuldes = Valasz(u"ManageInvoiceResponse"_s, u"<transactionId>4YMZ8DPN5TJ9MXAA</transactionId>"_s);
    EXPECT_EQ(teszt::XsdHibak(bekuldes.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s)), QString());
    EXPECT_EQ(ManageInvoiceHivas(Szamla(), u"SZ-1"_s, 1).ertelmezes(bekuldes), u"4YMZ8DPN5TJ9MXAA"_s);
    // Feeds a submission reply to the invoice data query on purpose: without a callback the
    // reading asks whether a transactionId is present, not which root element surrounds it. The
    // next check shows the "0" for a reply that has none.
    EXPECT_EQ(QueryInvoiceDataHivas(u"SZ-1"_s, 1).ertelmezes(bekuldes), u"1"_s);
    EXPECT_EQ(QueryInvoiceDataHivas(u"SZ-1"_s, 1).ertelmezes(Valasz(u"QueryInvoiceDataResponse"_s, {})), u"0"_s);

    // One list entry with the fields the schema asks for; the reading takes nothing from it but
    // the id.
    const auto tranzakcio = [](const QString& id) {
        return u"<transaction><insDate>2024-01-01T10:00:00.000Z</insDate><insCusUser>tesztuser01</insCusUser>"
               u"<source>MGM</source><transactionId>"_s
               + id
               + u"</transactionId><requestStatus>FINISHED</requestStatus><technicalAnnulment>false</"
                 u"technicalAnnulment>"
                 u"<originalRequestVersion>3.0</originalRequestVersion><itemCount>1</itemCount></transaction>"_s;
    };
    const auto lista = [](const QString& tranzakciok) {
        return Valasz(u"QueryTransactionListResponse"_s,
                      u"<transactionListResult><currentPage>1</currentPage><availablePage>1</availablePage>"_s
                          + tranzakciok + u"</transactionListResult>"_s);
    };
    const QString ketto = lista(tranzakcio(u"AAA111"_s) + tranzakcio(u"BBB222"_s));
    EXPECT_EQ(teszt::XsdHibak(ketto.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s)), QString());
    // The semicolon closes each id and does not merely separate them, so two ids give two
    // semicolons and an empty list gives an empty text.
    EXPECT_EQ(TranzakcioListaEredmeny(ketto), u"AAA111;BBB222;"_s);
    EXPECT_EQ(TranzakcioListaEredmeny(lista({})), QString());
}

TEST(NavMuveletek, ListaIdoablaka)
{
    // Two failures ten minutes apart, so that a window built from the wrong one of the two is
    // noticed.
    const QDateTime elsoUtc({2024, 3, 5}, {9, 0}, Qt::UTC);
    const QDateTime utolsoUtc({2024, 3, 5}, {9, 10}, Qt::UTC);
    // The same instant as utolsoUtc written in local time. The waiting time is measured on the
    // local pair and the window is built from the UTC pair, so the function needs both.
    const QDateTime utolsoHelyi = utolsoUtc.toLocalTime();
    // Logged 3 minutes ago: too soon, nothing is sent.
    EXPECT_TRUE(TranzakcioListaAblak(elsoUtc, utolsoHelyi, utolsoUtc, utolsoHelyi.addSecs(180)).korai);
    // 360 seconds is past the 5 minute limit. The window then opens one minute before the first
    // failure, 9:00 to 8:59, and closes six minutes after the last one, 9:10 to 9:16.
    const NavListaAblak a = TranzakcioListaAblak(elsoUtc, utolsoHelyi, utolsoUtc, utolsoHelyi.addSecs(360));
    EXPECT_FALSE(a.korai);
    EXPECT_EQ(a.tol, QDateTime({2024, 3, 5}, {8, 59}, Qt::UTC));
    EXPECT_EQ(a.ig, QDateTime({2024, 3, 5}, {9, 16}, Qt::UTC));
    // No failure logged: around now.
    const QDateTime most({2024, 3, 5}, {12, 0}, Qt::UTC);
    // Invalid times stand for no failure and must not count as a recent one. The same margins then
    // apply to the present: 11:59 to 12:06.
    const NavListaAblak b = TranzakcioListaAblak({}, {}, {}, most);
    EXPECT_FALSE(b.korai);
    EXPECT_EQ(b.tol, most.addSecs(-60));
    EXPECT_EQ(b.ig, most.addSecs(360));
}

TEST(NavMuveletek, AdozoValasz)
{
    // Registry data as the service writes it: upper case, both the long and the short company
    // name, an entity in each name, and the address parts under the base: prefix. The reading
    // tidies these into the short forms expected below.
    const QString adatok
        = u"<taxpayerValidity>true</taxpayerValidity><taxpayerData><taxpayerName>ALFA &amp; BÉTA KORLÁTOLT FELELŐSSÉGŰ "
          u"TÁRSASÁG</taxpayerName>"
          u"<taxpayerShortName>ALFA &amp; BÉTA "
          u"KFT</taxpayerShortName><taxNumberDetail><base:taxpayerId>12345676</base:taxpayerId>"
          u"<base:vatCode>2</base:vatCode><base:countyCode>41</base:countyCode></"
          u"taxNumberDetail><incorporation>ORGANIZATION</incorporation>"
          u"<taxpayerAddressList><taxpayerAddressItem><taxpayerAddressType>HQ</taxpayerAddressType><taxpayerAddress>"
          u"<base:countryCode>HU</base:countryCode><base:postalCode>1111</base:postalCode><base:city>BUDAPEST</"
          u"base:city>"
          u"<base:streetName>Fő</base:streetName><base:publicPlaceCategory>utca</"
          u"base:publicPlaceCategory><base:number>1</base:number>"
          u"</taxpayerAddress></taxpayerAddressItem></taxpayerAddressList></taxpayerData>"_s;
    const QString infoDate = u"<infoDate>2024-01-01T00:00:00.000Z</infoDate>"_s;
    const QString ervenyes = Valasz(u"QueryTaxpayerResponse"_s, infoDate + adatok);
    EXPECT_EQ(S(teszt::XsdHibak(ervenyes.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s))), "");
    // Placed into the reply right after funcCode. Without this message the body is the same as in
    // the case without validity, so what separates the empty result from "-1|" is the message
    // alone.
    const QString leall = u"<common:message>The endpoint is currently down</common:message>"_s;
    struct Eset {
        const char* nev;
        QString valasz;
        QString vart;
    };
    // The expected line for the valid case shows the conversions: &amp; becomes &, the company
    // form ends as "Kft.", the country code HU becomes Magyarország, and Fő, utca and 1 are put
    // together as "Fő U. 1.". The invalid result "0|" needs an explicit false; a missing
    // taxpayerValidity gives "-1|", and text that is no reply at all gives nothing.
    const Eset esetek[] = {
        {"érvényes", ervenyes,
         u"1|<vatcode>2</vatcode><countycode>41</countycode><nev>ALFA & BÉTA Kft.</nev><orszag>Magyarország</orszag>"
         u"<irsz>1111</irsz><varos>BUDAPEST</varos><cim>Fő U. 1.</cim>"_s},
        {"érvénytelen", Valasz(u"QueryTaxpayerResponse"_s, infoDate + u"<taxpayerValidity>false</taxpayerValidity>"_s),
         u"0|"_s},
        {"érvényesség nélkül", Valasz(u"QueryTaxpayerResponse"_s, infoDate), u"-1|"_s},
        {"a szolgáltatás áll",
         QString(Valasz(u"QueryTaxpayerResponse"_s, infoDate))
             .replace(u"</common:funcCode>"_s, u"</common:funcCode>"_s + leall),
         QString()},
        {"nem válasz", u"valami"_s, QString()},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(S(QueryTaxpayerHivas(u"12345676"_s, true).ertelmezes(e.valasz)), S(e.vart)) << e.nev;
}

TEST(NavMuveletek, KivonatValasz)
{
    // A shortened digest reply with just the page count and the given elements; these replies are
    // not validated against the schema.
    const auto valasz = [](const QString& oldalak, const QString& kivonatok) {
        return Valasz(u"QueryInvoiceDigestResponse"_s,
                      u"<invoiceDigestResult><currentPage>1</currentPage><availablePage>"_s + oldalak
                          + u"</availablePage>"_s + kivonatok + u"</invoiceDigestResult>"_s);
    };
    QStringList sorok;
    bool elfogad = true;
    // The callback captures sorok and elfogad by reference, so one NavHivas can be read several
    // times while the test changes the verdict in between.
    const NavHivas h = QueryInvoiceDigestHivas(u"<dateFrom>2024-01-01</dateFrom><dateTo>2024-01-31</dateTo>"_s, 1,
                                               [&](const QString& kivonat) {
                                                   sorok << kivonat;
                                                   return elfogad;
                                               });
    // Zero pages is a valid answer and not an error: the page count is still reported and the
    // callback is not called.
    EXPECT_EQ(h.ertelmezes(valasz(u"0"_s, {})), u"availablePage:0"_s);
    EXPECT_TRUE(sorok.isEmpty());
    const QString ket = valasz(u"1"_s, u"<invoiceDigest><invoiceNumber>A1</invoiceNumber></invoiceDigest>"
                                       u"<invoiceDigest><invoiceNumber>A2</invoiceNumber></invoiceDigest>"_s);
    EXPECT_EQ(h.ertelmezes(ket), u"availablePage:1"_s);
    // The callback receives the content of an invoiceDigest element without its own tags, in the
    // order of the reply.
    EXPECT_EQ(sorok, (QStringList{u"<invoiceNumber>A1</invoiceNumber>"_s, u"<invoiceNumber>A2</invoiceNumber>"_s}));
    sorok.clear();
    elfogad = false;
    // After a refusal the reading stops at once: sorok holds A1 alone although the reply has two
    // elements, and POSTERROR takes the place of the page count.
    EXPECT_EQ(h.ertelmezes(ket), u"POSTERROR"_s);
    EXPECT_EQ(sorok.size(), 1);
}

TEST(NavMuveletek, SzamlaEllenorzesEsLanc)
{
    // A check made in the background: quiet, and without writing a status, since it submits
    // nothing.
    const NavHivas c = QueryInvoiceCheckHivas(u"SZ&<1>"_s, 7);
    EXPECT_EQ(c.muvelet, u"queryInvoiceCheck"_s);
    EXPECT_TRUE(c.csendes);
    EXPECT_FALSE(c.statuszIras);
    // The list is compared as a whole, so the order of the lines counts too, just as it does in
    // the schema.
    EXPECT_EQ(c.torzs, (QStringList{u"<invoiceNumberQuery>"_s, u"<invoiceNumber>SZ&amp;&lt;1&gt;</invoiceNumber>"_s,
                                    u"<invoiceDirection>OUTBOUND</invoiceDirection>"_s, u"</invoiceNumberQuery>"_s}));
    struct Eset {
        const char* ertek;
        const char* vart;
    };
    // nullptr stands for a reply without invoiceCheckResult. That must stay an empty text, because
    // "0" would claim that the service does not hold the invoice.
    const Eset esetek[] = {{"true", "1"}, {"false", "0"}, {nullptr, ""}};
    for (const Eset& e : esetek) {
        const QString v = Valasz(u"QueryInvoiceCheckResponse"_s, e.ertek ? u"<invoiceCheckResult>"_s
                                                                               + QString::fromLatin1(e.ertek)
                                                                               + u"</invoiceCheckResult>"_s
                                                                         : QString());
        // The reply without a result element is left out of the schema check; it is there for the
        // reading alone.
        if (e.ertek) {
            EXPECT_EQ(S(teszt::XsdHibak(v.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s))), "");
        }
        EXPECT_EQ(S(c.ertelmezes(v)), e.vart) << (e.ertek ? e.ertek : "nincs");
    }

    // The page asked for goes into the first body line.
    const NavHivas l = QueryInvoiceChainDigestHivas(u"SZ-1"_s, 7, 2);
    EXPECT_EQ(l.torzs.value(0), u"<page>2</page>"_s);
    // szam is inserted unescaped, so the second element's number is passed with &amp; already
    // written.
    const auto elem = [](const QString& szam, const QString& muvelet) {
        return u"<invoiceChainElement><invoiceChainDigest><invoiceNumber>"_s + szam
               + u"</invoiceNumber><invoiceOperation>"_s + muvelet
               + u"</invoiceOperation><supplierTaxNumber>12345678</supplierTaxNumber><insDate>2024-01-01T10:00:00"
                 ".000Z</insDate><originalRequestVersion>3.0</originalRequestVersion></invoiceChainDigest>"
                 "</invoiceChainElement>"_s;
    };
    const QString lanc = Valasz(u"QueryInvoiceChainDigestResponse"_s,
                                u"<invoiceChainDigestResult><currentPage>1</currentPage><availablePage>1"
                                "</availablePage>"_s
                                    + elem(u"SZ-1"_s, u"CREATE"_s) + elem(u"SZ-2 &amp; H"_s, u"MODIFY"_s)
                                    + u"</invoiceChainDigestResult>"_s);
    EXPECT_EQ(S(teszt::XsdHibak(lanc.toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s))), "");
    // The page count comes first, then ";" before each element. The second number went in as "SZ-2
    // &amp; H" and must come out as "SZ-2 & H", since it is to be matched with invoice numbers
    // stored as plain text.
    EXPECT_EQ(S(l.ertelmezes(lanc)), "availablePage:1;SZ-1|CREATE;SZ-2 & H|MODIFY");
    // Without chain elements no trailing ";" is written.
    EXPECT_EQ(S(l.ertelmezes(Valasz(u"QueryInvoiceChainDigestResponse"_s,
                                    u"<invoiceChainDigestResult><currentPage>1</currentPage><availablePage>0"
                                    "</availablePage></invoiceChainDigestResult>"_s))),
              "availablePage:0");
}

namespace {

QByteArray BekuldottXml(const char* szam, const char* kelt, const char* teljesites, const char* brutto,
                        const char* hash = nullptr)
{
    // A cut-down invoice with the fields the comparison reads. The first piece is wrapped in a
    // QByteArray so that + joins texts; two bare literals could not be added.
    // invoiceGrossAmountHUF is fixed at 1 beside the real amount, so a reading that mixed up the
    // two similar tags would fail the matching cases. Without a hash its element is absent.
    return QByteArray("<InvoiceData><invoiceNumber>") + szam + "</invoiceNumber><invoiceIssueDate>" + kelt
           + "</invoiceIssueDate>"
           + (hash ? QByteArray("<electronicInvoiceHash>") + hash + "</electronicInvoiceHash>" : "")
           + "<invoiceMain><invoice><invoiceHead><invoiceDetail><invoiceDeliveryDate>" + teljesites
           + "</invoiceDeliveryDate></invoiceDetail></invoiceHead><invoiceSummary><summaryGrossData>"
             "<invoiceGrossAmount>"
           + brutto
           + "</invoiceGrossAmount><invoiceGrossAmountHUF>1</invoiceGrossAmountHUF></summaryGrossData>"
             "</invoiceSummary></invoice></invoiceMain></InvoiceData>";
}

} // namespace

// A submission found at the service is this invoice only when every compared value agrees.
TEST(NavMuveletek, BekuldottSzamlaOsszevetese)
{
    // The number is in lower case here and in upper case in the XML, so each accepted case also
    // proves that case is ignored. Issue and delivery dates differ by a day to reveal a reading
    // that swaps them.
    const NavBekuldottSzamla sor{u"sz-1/2024"_s, {2024, 3, 5}, {2024, 3, 4}, Decimal::FromString(u"1000.00"), {}};
    NavBekuldottSzamla eszamla = sor;
    eszamla.eszamlaFile = u"SZ-1_ABCDEF.pdf"_s;
    NavBekuldottSzamla jelolt = sor;
    // ELECTRONIC marks an e-invoice without a stored file, so there is no file name to take a hash
    // from.
    jelolt.eszamlaFile = u"ELECTRONIC"_s;
    // Stands in for the file name reader. It answers in lower case while the XML has ABCDEF, and
    // gives an empty text for any other file name.
    const NavEszamlaFajlHash hash = [](const QString& fajl) {
        return fajl == u"SZ-1_ABCDEF.pdf"_s ? u"abcdef"_s : QString();
    };
    struct Eset {
        const char* nev;
        QByteArray xml;
        const NavBekuldottSzamla* sor;
        bool vart;
    };
    // Amounts are compared after rounding to the cent: 1000.004 rounds to 1000.00 and matches,
    // while 1000.01 is a different invoice. Amounts written as "1000" equal the row's 1000.00, so
    // the comparison is by value and not by text. Each refused case differs from the row in one
    // field, apart from the empty XML. The last case has a hash that would not match, yet passes
    // because the row names no file.
    const Eset esetek[] = {
        {"egyezik", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-04", "1000.00"), &sor, true},
        {"fillér alatti eltérés", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-04", "1000.004"), &sor, true},
        {"egy fillér", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-04", "1000.01"), &sor, false},
        {"más szám", BekuldottXml("SZ-2/2024", "2024-03-05", "2024-03-04", "1000"), &sor, false},
        {"más kelt", BekuldottXml("SZ-1/2024", "2024-03-06", "2024-03-04", "1000"), &sor, false},
        {"más teljesítés", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-05", "1000"), &sor, false},
        {"üres", QByteArray(), &sor, false},
        {"e-számla hash egyezik", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-04", "1000", "ABCDEF"), &eszamla,
         true},
        {"e-számla hash eltér", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-04", "1000", "ABCDEE"), &eszamla,
         false},
        {"jelölt e-számla fájl nélkül", BekuldottXml("SZ-1/2024", "2024-03-05", "2024-03-04", "1000", "ABCDEE"),
         &jelolt, true},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(BekuldottZododoEllenorzesOk(e.xml, *e.sor, hash), e.vart) << e.nev;
}

// In a run the number query gives the stored transaction only for a submission of this invoice.
TEST(NavMuveletek, TranzakcioKeresesSzamlaszamra)
{
    // The transactionId is optional in this reply, and the flag builds it with or without one.
    const auto valasz = [](const QByteArray& xml, bool tranzakcio) {
        return Valasz(u"QueryInvoiceDataResponse"_s,
                      u"<invoiceDataResult><invoiceData>"_s + QString::fromLatin1(xml.toBase64())
                          + u"</invoiceData><auditData><insdate>2024-01-01T10:00:00.000Z</insdate><insCusUser>"
                            "tesztuser01</insCusUser><source>MGM</source>"_s
                          + (tranzakcio ? u"<transactionId>4YMZ8DPN5TJ9MXAA</transactionId>"_s : QString())
                          + u"<originalRequestVersion>3.0</originalRequestVersion></auditData>"
                            "<compressedContentIndicator>false</compressedContentIndicator>"
                            "</invoiceDataResult>"_s);
    };
    const QByteArray xml = BekuldottXml("SZ-1", "2024-03-05", "2024-03-04", "10");
    EXPECT_EQ(S(teszt::XsdHibak(valasz(xml, true).toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s))), "");
    QByteArray kapott;
    // elfogad is copied into the inner callback because it has to survive the return of this
    // lambda; kapott is shared to show what the callback was given.
    const auto hivas = [&kapott](bool elfogad) {
        return QueryInvoiceDataHivas(u"SZ-1"_s, 3, [&kapott, elfogad](const QByteArray& x) {
            kapott = x;
            return elfogad;
        });
    };
    // With a callback the result is the id itself, unlike the "1" of the form without one, so the
    // run can go on with the transaction it found.
    EXPECT_EQ(S(hivas(true).ertelmezes(valasz(xml, true))), "4YMZ8DPN5TJ9MXAA");
    EXPECT_EQ(kapott, xml);
    // A refused invoice must not give away its transactionId, or the run would adopt a submission
    // that belongs to something else.
    EXPECT_EQ(S(hivas(false).ertelmezes(valasz(xml, true))), "");
    // Accepted data without a transactionId also give nothing; "0" belongs to the form without a
    // callback.
    EXPECT_EQ(S(hivas(true).ertelmezes(valasz(xml, false))), "");
    EXPECT_EQ(hivas(true).azonosito, u"GETTRANSID"_s);
}

// The transaction list's window comes from the invoice's failed sends on the server's clock.
TEST(NavMuveletek, ListaAblakANaplobol)
{
    // Owns the database the connection below belongs to, so it has to stay in scope for the whole
    // test.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    // Adds a failed send from mpEzelott seconds ago. The age is bound twice because the row stores
    // the moment both in the server's local time and in UTC, and both are taken from the server's
    // clock so that the test machine's time does not matter.
    const auto hiba = [&db](int zododoId, int mpEzelott, const char* tranzakcio = "MANAGEINVOICE") {
        LekerdezesFuttatas(db,
                           u"insert into NAVLOG (TRANSACTIONID, ZODODOID, LOGDATUM, LOGDATUMUTC, STATUS) values (?, ?, "
                           "localtimestamp - make_interval(secs => ?), now() at time zone 'utc' - "
                           "make_interval(secs => ?), 'ERROR')"_s,
                           {QString::fromLatin1(tranzakcio), zododoId, mpEzelott, mpEzelott});
    };
    // The query returns a timestamp without zone, which arrives labelled as local time.
    // setTimeSpec changes the label and keeps the digits; a conversion such as toUTC would shift
    // the value by the local offset.
    const auto szerverUtc = [&db] {
        QSqlQuery q = LekerdezesFuttatas(db, u"select now() at time zone 'utc'"_s);
        q.next();
        QDateTime d = q.value(0).toDateTime();
        d.setTimeSpec(Qt::UTC);
        return d;
    };
    // Reads the window back out of the request body, so the check covers the written text as well
    // as the calculation.
    const auto ablak = [](const NavHivas& h) {
        const QString t = h.torzs.join(QString());
        return std::pair{NavIdopontErtelmezes(ReadTagFromStr(t, u"<dateTimeFrom>"_s)),
                         NavIdopontErtelmezes(ReadTagFromStr(t, u"<dateTimeTo>"_s))};
    };
    // The code under test and szerverUtc ask the server for the time in separate statements, so
    // equal values cannot be expected; 5 seconds absorbs the gap and is still far below the one
    // minute margin.
    const auto kozel = [](const QDateTime& a, const QDateTime& b) { return std::abs(a.secsTo(b)) <= 5; };

    // No failure: around the server's present.
    std::optional<NavHivas> h = QueryTransactionListNaplobol(db, u"SZ-1"_s, 1);
    ASSERT_TRUE(h);
    EXPECT_EQ(S(teszt::XsdHibak(Keres(*h), teszt::NavXsd(u"invoiceApi.xsd"_s))), "");
    auto [tol, ig] = ablak(*h);
    EXPECT_TRUE(kozel(tol, szerverUtc().addSecs(-60))) << S(tol.toString(Qt::ISODate));
    EXPECT_TRUE(kozel(ig, szerverUtc().addSecs(360))) << S(ig.toString(Qt::ISODate));

    // A failed send 3 minutes ago: too soon, nothing is sent; other rows do not count.
    hiba(2, 1200);
    hiba(2, 180);
    // A failed token request is no invoice submission, and the next row belongs to another
    // invoice. Neither may move the window of invoice 2.
    hiba(2, 30, "TOKENEXCHANGE");
    hiba(3, 30);
    // The last failure is 180 seconds old, below the limit of 300, so no query is built although
    // the first failure is 20 minutes old.
    EXPECT_FALSE(QueryTransactionListNaplobol(db, u"SZ-2"_s, 2));
    // 6 minutes later: from a minute before the first to 6 minutes after the last.
    LekerdezesFuttatas(db, u"update NAVLOG set LOGDATUM = LOGDATUM - interval '6 minutes', "
                           "LOGDATUMUTC = LOGDATUMUTC - interval '6 minutes' where ZODODOID = 2"_s);
    h = QueryTransactionListNaplobol(db, u"SZ-2"_s, 2);
    ASSERT_TRUE(h);
    std::tie(tol, ig) = ablak(*h);
    // The first failure is now 1200 + 360 = 1560 seconds old and the window starts 60 seconds
    // before it. The last one is 540 seconds old, so the window ends 180 seconds ago. Had the
    // TOKENEXCHANGE row counted, now 390 seconds old, the end would be 30 seconds ago.
    EXPECT_TRUE(kozel(tol, szerverUtc().addSecs(-1200 - 360 - 60))) << S(tol.toString(Qt::ISODate));
    EXPECT_TRUE(kozel(ig, szerverUtc().addSecs(-180 - 360 + 360))) << S(ig.toString(Qt::ISODate));

    // A send attempt that got no answer at all counts like a failed send; a held-back
    // correction's attempt (with its remark) and anything before the last recorded transaction
    // do not.
    const auto sor = [&db](int zododoId, int mpEzelott, const char* status, const QVariant& megjegyzes = {}) {
        // Adds a journal row with a free status and remark and returns its id, which later serves
        // as the bound. Without a remark an invalid QVariant is bound, which is stored as NULL.
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"insert into NAVLOG (ZODODOID, LOGDATUM, LOGDATUMUTC, STATUS, MEGJEGYZES) values (?, localtimestamp - "
            "make_interval(secs => ?), now() at time zone 'utc' - make_interval(secs => ?), ?, ?) returning ID"_s,
            {zododoId, mpEzelott, mpEzelott, QString::fromLatin1(status), megjegyzes});
        q.next();
        return q.value(0).toLongLong();
    };
    sor(4, 3000, "TRYSEND");
    // This row is the last recorded transaction. The attempt before it, 3000 seconds ago, is
    // settled by it and does not count as an open send.
    sor(4, 2900, "SENT");
    EXPECT_EQ(KorabbiKuldesek(db, 4).van, false);
    const qint64 kiserlet = sor(4, 900, "TRYSEND");
    EXPECT_EQ(KorabbiKuldesek(db, 4).van, true);
    const qint64 varakozo = sor(4, 60, "TRYSEND", u"Várakozik"_s);
    // The held-back attempt is no earlier send, but it is the newest journal row. naploHatar has
    // to include it, so that the bound covers everything written so far.
    EXPECT_EQ(KorabbiKuldesek(db, 4).naploHatar, varakozo);
    h = QueryTransactionListNaplobol(db, u"SZ-4"_s, 4);
    ASSERT_TRUE(h);
    std::tie(tol, ig) = ablak(*h);
    // The attempt 900 seconds ago is both the first and the last one that counts, giving a window
    // from 960 to 540 seconds ago. If the held-back row had counted, the window would end 300
    // seconds from now.
    EXPECT_TRUE(kozel(tol, szerverUtc().addSecs(-900 - 60))) << S(tol.toString(Qt::ISODate));
    EXPECT_TRUE(kozel(ig, szerverUtc().addSecs(-900 + 360))) << S(ig.toString(Qt::ISODate));
    // A later attempt does not put the list off again (a run that the wait stopped leaves one
    // too), but the window reaches past it; this run's own, after the bound, is left out.
    sor(4, 0, "TRYSEND");
    // The newest attempt is seconds old, yet a query is built: for bare attempts the wait is
    // measured from the first one, 900 seconds ago. The end of the window follows the newest
    // attempt, hence 360 seconds from now.
    h = QueryTransactionListNaplobol(db, u"SZ-4"_s, 4);
    ASSERT_TRUE(h);
    EXPECT_TRUE(kozel(ablak(*h).second, szerverUtc().addSecs(360)));
    // With the id of the 900 second attempt as the bound that row itself is still counted, and the
    // later ones are not, so the end is back at 540 seconds ago.
    h = QueryTransactionListNaplobol(db, u"SZ-4"_s, 4, kiserlet);
    ASSERT_TRUE(h);
    EXPECT_TRUE(kozel(ablak(*h).second, szerverUtc().addSecs(-900 + 360)));
    // The first attempt less than 5 minutes old: too soon.
    sor(6, 120, "TRYSEND");
    // Here the first attempt is 120 seconds old, below the 300 second limit, so the answer is
    // nothing.
    sor(6, 30, "TRYSEND");
    EXPECT_FALSE(QueryTransactionListNaplobol(db, u"SZ-6"_s, 6));
    // Without earlier attempts below the bound: around the server's present.
    h = QueryTransactionListNaplobol(db, u"SZ-5"_s, 5, 0);
    ASSERT_TRUE(h);
    EXPECT_TRUE(kozel(ablak(*h).first, szerverUtc().addSecs(-60)));
}

// One incoming invoice: the reply's data go to the import when the reply carries its version.
TEST(NavMuveletek, BejovoSzamlaLekerdezese)
{
    // Holds the three values the import callback receives, so a test step can look at them after
    // the reading.
    struct Kapott {
        QByteArray xml;
        bool tomoritett = false;
        QString verzio;
    };
    Kapott k;
    bool elfogad = true;
    const NavHivas h = QueryInvoiceDataBejovoHivas(u"B-1"_s, u"87654321"_s,
                                                   [&](const QByteArray& x, bool t, const QString& v) {
                                                       k = {x, t, v};
                                                       return elfogad;
                                                   });
    EXPECT_EQ(h.azonosito, u"BEJSZLAIMP"_s);
    // An incoming invoice has no row among the issued ones, so there is no id to record.
    EXPECT_EQ(h.zododoId, 0);
    EXPECT_TRUE(h.csendes);
    // INBOUND and the supplier's tax number set this body apart from the query of an issued
    // invoice; the number alone does not say whose invoice is meant.
    EXPECT_EQ(h.torzs, (QStringList{u"<invoiceNumberQuery>"_s, u"<invoiceNumber>B-1</invoiceNumber>"_s,
                                    u"<invoiceDirection>INBOUND</invoiceDirection>"_s,
                                    u"<supplierTaxNumber>87654321</supplierTaxNumber>"_s, u"</invoiceNumberQuery>"_s}));
    const QByteArray xml = "<InvoiceData>B-1</InvoiceData>";
    // verzio decides whether originalRequestVersion is written, which is the condition for the
    // import. tomoritett goes in as text, just as the service sends it.
    const auto valasz = [&xml](bool verzio, const char* tomoritett) {
        return Valasz(u"QueryInvoiceDataResponse"_s,
                      u"<invoiceDataResult><invoiceData>"_s + QString::fromLatin1(xml.toBase64())
                          + u"</invoiceData><auditData><insdate>2024-01-01T10:00:00.000Z</insdate><insCusUser>"
                            "szallito01</insCusUser><source>MGM</source>"_s
                          + (verzio ? u"<originalRequestVersion>3.0</originalRequestVersion>"_s : QString())
                          + u"</auditData><compressedContentIndicator>"_s + QString::fromLatin1(tomoritett)
                          + u"</compressedContentIndicator></invoiceDataResult>"_s);
    };
    EXPECT_EQ(S(teszt::XsdHibak(valasz(true, "true").toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s))), "");
    EXPECT_EQ(h.ertelmezes(valasz(true, "true")), u"1"_s);
    // The reply claims compressed content, yet the bytes arrive exactly as decoded from Base64:
    // the reading passes the indicator on and leaves unpacking to the callback.
    EXPECT_EQ(k.xml, xml);
    EXPECT_TRUE(k.tomoritett);
    EXPECT_EQ(k.verzio, u"3.0"_s);
    EXPECT_EQ(h.ertelmezes(valasz(true, "false")), u"1"_s);
    EXPECT_FALSE(k.tomoritett);
    elfogad = false;
    EXPECT_EQ(h.ertelmezes(valasz(true, "false")), QString());
    // Clears what the earlier readings left behind. Otherwise the final check for empty XML could
    // not show that the callback was not called.
    k = {};
    elfogad = true;
    // elfogad is true again, so the empty result comes from the missing version and not from a
    // refusal.
    EXPECT_EQ(h.ertelmezes(valasz(false, "false")), QString());
    EXPECT_TRUE(k.xml.isEmpty());
}
