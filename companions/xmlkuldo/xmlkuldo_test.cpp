/*
 * Runs the built program against a local HTTPS test server and compares its exit code, its error
 * text and the answer file byte for byte. KeresTorzs, OlvasasIdokorlatMs and FormCreate are also
 * called directly where a table of inputs or shortened time-outs call for it. The fixture gives
 * each test a fresh server and temporary folder, but the cases inside one test share them. For
 * that reason the loops remove the previous answer file or count the logged requests before and
 * after a run.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companions/common/proxybeallitas.h"
#include "companions/common/tarskeret.h"
#include "companions/common/teszt/httpsteszt.h"
#include "companions/xmlkuldo/xmlkuldo.h"
#include "tests/common/szabadport.h"

namespace {

// What stands before the body in the answer file of a 200 reply. The tests append the body and one
// closing CR LF, so a reply "uj" is expected as this head followed by "uj\r\n".
const QByteArray kSikeresFej = "Response Code: 200\r\n"
                               "Response Text: HTTP/1.1 200 OK\r\n"
                               "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n";

using Futas = teszt::TarsFutas;

QString Program()
{
    return teszt::TarsProgram(QStringLiteral("xmlkuldo"));
}

// The CA defaults to the one that signed the test server's certificate; the transfer failure test
// passes a different one to make the handshake fail.
Futas Futtatas(const QStringList& argumentumok, const QString& ca = teszt::Tanusitvanyok().ca)
{
    return teszt::TarsFuttatas(Program(), argumentumok, {}, ca);
}

using teszt::Iras;
using teszt::Tartalom;

// The body that the server received, as it logged it.
QByteArray KapottTorzs(const QJsonObject& keres)
{
    // The log holds each received byte as one character, so toLatin1 gives the bytes back, F5 or
    // NUL included. toUtf8 would turn F5 into two bytes and break the comparison.
    return keres.value(QStringLiteral("torzs")).toString().toLatin1();
}

// The request and answer paths are written out by hand instead of being derived with the program's
// own naming function, so a change in the naming rule shows up as a missing answer file. A failed
// ASSERT in SetUp keeps the test body from running.
class XmlKuldoTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(Program()).isExecutable()) << Program().toStdString();
        // The server gets the temporary folder as its own, which lets a test write a file there
        // and fetch it under /fajl/.
        szerver = teszt::HttpsSzerver({QStringLiteral("--mappa"), dir.path()});
        ASSERT_NE(szerver->port(), 0);
        // The caller's folders may hold blanks.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("SSL mappa")));
        // Blanks stand both in the folder and in the file name, so each run that uses this path
        // also checks that it arrives as one argument.
        keres = dir.filePath(QStringLiteral("SSL mappa/TOK7388861234 abc.xml"));
        valasz = dir.filePath(QStringLiteral("SSL mappa/TOK7388861234 abc-ok.xml"));
    }
    QString Url(const QString& ut) const { return QStringLiteral("URL:") + szerver->url(ut); }
    QString File() const { return QStringLiteral("FILE:") + keres; }

    std::unique_ptr<teszt::TesztSzerver> szerver;
    QTemporaryDir dir;
    QString keres;
    QString valasz;
};

// A bad start must end before anything is sent. The request file exists and the URL works, so each
// refusal comes from the arguments or the named file alone, and the server's log must still be
// empty after the whole table.
TEST_F(XmlKuldoTeszt, HibasInditasValaszfajlNelkul)
{
    Iras(keres, "<a/>");
    const QString nincs = dir.filePath(QStringLiteral("nincs.xml"));
    const QString mappa = dir.filePath(QStringLiteral("mappa.xml"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    const QString url = Url(QStringLiteral("/visszhang"));
    struct Eset {
        QStringList argumentumok;
        QString uzenet;
        QString valaszFajl; // must not exist afterwards
    };
    // No arguments at all have a message of their own. A value that is empty or only blanks counts
    // as missing, so "FILE:   " fails just like no FILE. The last two cases pass the parameter
    // check and fail at opening: one file does not exist, the other name belongs to a folder.
    const Eset esetek[] = {
        {{}, QStringLiteral("Ez az alkalmazás önállóan nem futtatható!"), valasz},
        {{QStringLiteral("valami")}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{url}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{File()}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{url, QStringLiteral("FILE:   ")}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{url, QStringLiteral("FILE:")}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{QStringLiteral("URL:  "), File()}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{QStringLiteral("CHARSET:UTF-8"), File()}, QStringLiteral("Hibás paraméterezés!"), valasz},
        {{url, QStringLiteral("FILE:") + nincs},
         QStringLiteral("Fájl megnyitása nem sikerült: ") + nincs,
         dir.filePath(QStringLiteral("nincs-ok.xml"))},
        {{url, QStringLiteral("FILE:") + mappa},
         QStringLiteral("Fájl megnyitása nem sikerült: ") + mappa,
         dir.filePath(QStringLiteral("mappa-ok.xml"))},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtatas(e.argumentumok);
        const std::string eset = e.argumentumok.join(u' ').toStdString();
        EXPECT_EQ(f.kod, tars::HibasInditas) << eset;
        // The whole error output is compared, so an extra line or a second warning fails too.
        EXPECT_EQ(f.hiba, QStringLiteral("Figyelem: ") + e.uzenet + u'\n') << eset;
        EXPECT_FALSE(QFile::exists(e.valaszFajl)) << eset;
    }
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

// The request goes out line by line, each line ended by CR LF, whatever the file's own ends.
TEST_F(XmlKuldoTeszt, KeresSoraiCrLfVeggel)
{
    struct Eset {
        QByteArray fajl;
        QByteArray torzs;
    };
    // An empty file gives an empty body, since there is no line to end, while a single LF gives CR
    // LF. The sample with a NUL needs its length spelled out, because QByteArray would otherwise
    // stop at the NUL.
    const Eset esetek[] = {
        {"<a>\r\n<b/>\r\n</a>\r\n", "<a>\r\n<b/>\r\n</a>\r\n"},
        {"<a>\r\n<b/>\r\n</a>", "<a>\r\n<b/>\r\n</a>\r\n"},
        {"<a>\n<b/>\n</a>", "<a>\r\n<b/>\r\n</a>\r\n"},
        {"<a>\r<b/>\r</a>\r", "<a>\r\n<b/>\r\n</a>\r\n"},
        // Empty lines stay; LF CR is two line ends.
        {"<a>\n\n</a>\n\r", "<a>\r\n\r\n</a>\r\n\r\n"},
        {"\r\n", "\r\n"},
        {"\n", "\r\n"},
        {"", ""},
        // No character conversion: UTF-8 with its mark, Latin-2 bytes, a NUL.
        {"\xef\xbb\xbf<n>\xc5\x91\xc5\xb1</n>", "\xef\xbb\xbf<n>\xc5\x91\xc5\xb1</n>\r\n"},
        {QByteArray("<n>\xf5\xfb\x00</n>", 10), QByteArray("<n>\xf5\xfb\x00</n>\r\n", 12)},
    };
    for (const auto& e : esetek) {
        const std::string eset = e.fajl.toPercentEncoding().toStdString();
        // The conversion is checked alone first and then through the program, which tells a fault
        // in KeresTorzs from one in reading or sending.
        EXPECT_EQ(xmlkuldo::KeresTorzs(e.fajl), e.torzs) << eset;

        Iras(keres, e.fajl);
        // The cases share one answer name; an answer left by the case before could hide a run that
        // wrote nothing.
        QFile::remove(valasz);
        // The log keeps the requests of earlier cases, so only the growth by one shows that this
        // run sent exactly one request.
        const qsizetype elotte = szerver->keresek().size();
        const Futas f = Futtatas({Url(QStringLiteral("/visszhang")), File()});
        EXPECT_EQ(f.kod, tars::Rendben) << eset << " " << f.hiba.toStdString();
        const auto k = szerver->keresek();
        // This must be an ASSERT: with no new request, last() would return an older one or be
        // called on an empty list.
        ASSERT_EQ(k.size(), elotte + 1) << eset;
        EXPECT_EQ(KapottTorzs(k.last()), e.torzs) << eset;
        // The length is that of the converted body, not of the file: "<a>\n<b/>\n</a>" has 13
        // bytes on disk and goes out as 17.
        EXPECT_EQ(teszt::Fejlec(k.last(), QStringLiteral("Content-Length")), QString::number(e.torzs.size())) << eset;
        // The echo comes back into the answer file unchanged.
        EXPECT_EQ(Tartalom(valasz), kSikeresFej + e.torzs + "\r\n") << eset;
    }
}

TEST_F(XmlKuldoTeszt, FejlecekEsParameterek)
{
    Iras(keres, "<TokenExchangeRequest/>");
    const QString cim = szerver->url(QStringLiteral("/visszhang"));
    struct Eset {
        QStringList argumentumok;
        const char* tartalomTipus;
    };
    // Parameter names match in any case and order, and double quotes around a value are dropped:
    // the quoted file is found and the charset reaches the header bare. An empty CHARSET behaves
    // like a missing one, leaving no "; charset=" behind.
    const Eset esetek[] = {
        // As zododo writes them: lower-case names, values in double quotes, this order.
        {{QStringLiteral("charset:\"UTF-8\""), QStringLiteral("file:\"") + keres + u'"',
          QStringLiteral("url:\"") + cim + u'"'},
         "application/xml; charset=UTF-8"},
        {{QStringLiteral("URL:") + cim, QStringLiteral("FILE:") + keres}, "application/xml"},
        {{QStringLiteral("Url:") + cim, QStringLiteral("CharSet:ISO-8859-2"), QStringLiteral("File:") + keres},
         "application/xml; charset=ISO-8859-2"},
        {{QStringLiteral("URL:") + cim, QStringLiteral("FILE:") + keres, QStringLiteral("CHARSET:")},
         "application/xml"},
    };
    for (const auto& e : esetek) {
        const std::string eset = e.argumentumok.join(u' ').toStdString();
        QFile::remove(valasz);
        const qsizetype elotte = szerver->keresek().size();
        const Futas f = Futtatas(e.argumentumok);
        EXPECT_EQ(f.kod, tars::Rendben) << eset << " " << f.hiba.toStdString();
        EXPECT_TRUE(f.hiba.isEmpty()) << f.hiba.toStdString();
        const auto k = szerver->keresek();
        ASSERT_EQ(k.size(), elotte + 1) << eset;
        EXPECT_EQ(k.last().value(QStringLiteral("metodus")).toString(), QStringLiteral("POST")) << eset;
        EXPECT_EQ(k.last().value(QStringLiteral("ut")).toString(), QStringLiteral("/visszhang")) << eset;
        EXPECT_EQ(teszt::Fejlec(k.last(), QStringLiteral("Content-Type")), QString::fromLatin1(e.tartalomTipus))
            << eset;
        EXPECT_EQ(teszt::Fejlec(k.last(), QStringLiteral("Accept")), QStringLiteral("application/xml")) << eset;
        EXPECT_FALSE(teszt::VanFejlec(k.last(), QStringLiteral("Authorization"))) << eset;
        // The first CR LF was added to the request by KeresTorzs and came back in the echo; the
        // second closes the body in the answer file.
        EXPECT_EQ(Tartalom(valasz), kSikeresFej + "<TokenExchangeRequest/>\r\n\r\n") << eset;
    }
}

// Needs no server, so it stands outside the fixture. The omitted second argument means a default
// Kornyezet, which pins the real limits of 15000 and 60000 ms.
TEST(XmlKuldoIdokorlat, KeresSzerintValasztva)
{
    struct Eset {
        const char* torzs;
        int idokorlatMs;
    };
    const Eset esetek[] = {
        {"<QueryInvoiceDigestRequest xmlns=\"x\">\r\n</QueryInvoiceDigestRequest>\r\n", 60000},
        {"<QueryInvoiceDataRequest>\r\n</QueryInvoiceDataRequest>\r\n", 60000},
        {"</QueryInvoiceDataRequest>", 60000},
        // Case matters, and only the closing tag counts.
        {"<queryinvoicedigestrequest>\r\n</queryinvoicedigestrequest>\r\n", 15000},
        {"</QUERYINVOICEDATAREQUEST>", 15000},
        {"<QueryInvoiceDigestRequest>\r\n", 15000},
        {"<TokenExchangeRequest>\r\n</TokenExchangeRequest>\r\n", 15000},
        {"<QueryInvoiceCheckRequest>\r\n</QueryInvoiceCheckRequest>\r\n", 15000},
        {"", 15000},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(xmlkuldo::OlvasasIdokorlatMs(QByteArray(e.torzs)), e.idokorlatMs) << e.torzs;
}

// The chosen limit is the one the connection waits for: shortened for the test, a silent
// server ends the run after the long wait for a digest query, after the short one otherwise.
TEST_F(XmlKuldoTeszt, CsendesSzerverAKeresIdokorlatjaig)
{
    struct Eset {
        QByteArray torzs;
        const char* uzenet;
    };
    // The error text names the limit that ran out, which proves the choice without measuring it
    // exactly. The file holds lone LFs here, and the closing tag is still found after the
    // conversion.
    const Eset esetek[] = {
        {"<QueryInvoiceDigestRequest>\n</QueryInvoiceDigestRequest>", "4000 ms"},
        {"<TokenExchangeRequest>\n</TokenExchangeRequest>", "1000 ms"},
    };
    // FormCreate is called in this process because the limits cannot be set by a parameter. The
    // proxy stays unset, so the connection goes straight to the server.
    xmlkuldo::Kornyezet k;
    k.caFajl = teszt::Tanusitvanyok().ca;
    k.rovidIdokorlatMs = 1000;
    k.hosszuIdokorlatMs = 4000;
    for (const auto& e : esetek) {
        Iras(keres, e.torzs);
        QString hiba;
        QTextStream ki(&hiba);
        QElapsedTimer ora;
        ora.start();
        EXPECT_EQ(xmlkuldo::FormCreate({Url(QStringLiteral("/csend")), File()}, k, ki), tars::AtvitelSikertelen);
        // The bound lies above the longer test limit of 4000 ms and below the default short one of
        // 15000 ms, so a run that ignored the shortened limits would fail here.
        EXPECT_LT(ora.elapsed(), 12000);
        EXPECT_TRUE(hiba.startsWith(QStringLiteral("Az adatküldés nem sikerült: Időtúllépés"))) << hiba.toStdString();
        EXPECT_TRUE(hiba.contains(QString::fromLatin1(e.uzenet))) << hiba.toStdString();
        EXPECT_FALSE(QFile::exists(valasz));
    }
}

// An HTTP error is still an answer: the exit code is Rendben and the status stands in the file. A
// caller that looked only at the exit code would take a 500 for success.
TEST_F(XmlKuldoTeszt, HibaStatuszAValaszfajlban)
{
    Iras(keres, "<ManageInvoiceRequest/>");
    struct Eset {
        const char* ut;
        QByteArray fajl;
    };
    // For an error status the server's body moves into the ErrorMessage line and the part after
    // the body mark stays empty. The query text is percent-encoded, so belso%20hiba arrives as
    // "belso hiba" and %0D%0A as a line end. The 404 case sends no body, yet its ErrorMessage line
    // is still written.
    const Eset esetek[] = {
        {"/v/500?torzs=belso%20hiba", "Errorcode: 500\r\n"
                                      "Message: HTTP/1.1 500 Internal Server Error\r\n"
                                      "ErrorMessage: belso hiba\r\n"
                                      "Response Code: 500\r\n"
                                      "Response Text: HTTP/1.1 500 Internal Server Error\r\n"
                                      "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
                                      "\r\n"},
        // The service's error document stands whole in the ErrorMessage line.
        {"/v/400?torzs=%3CGeneralErrorResponse%3E%0D%0A%3CfuncCode%3EERROR%3C%2FfuncCode%3E%0D%0A%3C%2F"
         "GeneralErrorResponse%3E",
         "Errorcode: 400\r\n"
         "Message: HTTP/1.1 400 Bad Request\r\n"
         "ErrorMessage: <GeneralErrorResponse>\r\n<funcCode>ERROR</funcCode>\r\n</GeneralErrorResponse>\r\n"
         "Response Code: 400\r\n"
         "Response Text: HTTP/1.1 400 Bad Request\r\n"
         "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
         "\r\n"},
        {"/v/404", "Errorcode: 404\r\n"
                   "Message: HTTP/1.1 404 Not Found\r\n"
                   "ErrorMessage: \r\n"
                   "Response Code: 404\r\n"
                   "Response Text: HTTP/1.1 404 Not Found\r\n"
                   "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
                   "\r\n"},
    };
    for (const auto& e : esetek) {
        QFile::remove(valasz);
        const Futas f = Futtatas({Url(QString::fromLatin1(e.ut)), File()});
        // Not a failure of the program: the caller reads the status from the answer file.
        EXPECT_EQ(f.kod, tars::Rendben) << e.ut << " " << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(valasz), e.fajl) << e.ut;
    }
}

TEST_F(XmlKuldoTeszt, ValaszTorzseBajtrolBajtra)
{
    Iras(keres, "<QueryInvoiceDataRequest/>");
    // Unlike the request, the answer gets no line end conversion: the lone LF and lone CR of the
    // first sample must survive, as must the byte order mark and the NUL of the second. An empty
    // body leaves just the closing CR LF.
    const QByteArray torzsek[] = {
        QByteArray("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<v>\xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91"
                   "</v>\r<x/>"),
        QByteArray("<v>\xe1\xf5\xfb\x00\xff</v>\r\n\r\n", 14),
        QByteArray(),
    };
    for (const QByteArray& t : torzsek) {
        const std::string eset = t.toPercentEncoding().toStdString();
        // Rewritten for each case in the folder that SetUp handed to the server, so the next
        // GET-like path under /fajl/ returns these bytes as the reply.
        Iras(dir.filePath(QStringLiteral("valasz.bin")), t);
        QFile::remove(valasz);
        const Futas f = Futtatas({Url(QStringLiteral("/fajl/valasz.bin")), File()});
        EXPECT_EQ(f.kod, tars::Rendben) << eset << " " << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(valasz), kSikeresFej + t + "\r\n") << eset;
    }
}

TEST_F(XmlKuldoTeszt, AtvitelHibajanNincsValaszfajl)
{
    Iras(keres, "<QueryTaxpayerRequest/>");
    const auto& t = teszt::Tanusitvanyok();
    // A second server is needed because a server has one certificate; this one's is signed by the
    // accepted CA but made out to another host name.
    teszt::TesztSzerver masNev(QStringLiteral("https"),
                               {QStringLiteral("--cert"), t.masNevCert, QStringLiteral("--kulcs"), t.masNevKulcs});
    ASSERT_NE(masNev.port(), 0);
    struct Eset {
        QString url;
        QString ca;
    };
    // The cases fail at different stages: two in the handshake, one while the answer is being
    // read, and one at a port picked as free, where no server was started.
    const Eset esetek[] = {
        // A certificate of a CA that the program does not trust.
        {szerver->url(QStringLiteral("/v/200?torzs=x")), t.idegenCa},
        // Trusted CA, but the certificate is for another host.
        {masNev.url(QStringLiteral("/v/200?torzs=x")), t.ca},
        // The answer is cut off before its announced length.
        {szerver->url(QStringLiteral("/csonka")), t.ca},
        {QStringLiteral("https://127.0.0.1:%1/").arg(teszt::SzabadPort()), t.ca},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtatas({QStringLiteral("URL:") + e.url, File()}, e.ca);
        EXPECT_EQ(f.kod, tars::AtvitelSikertelen) << e.url.toStdString();
        // The text has no "Figyelem: " before it, which separates a failed transfer from a bad
        // start or a file that could not be written.
        EXPECT_TRUE(f.hiba.startsWith(QStringLiteral("Az adatküldés nem sikerült: "))) << f.hiba.toStdString();
        EXPECT_FALSE(QFile::exists(valasz)) << e.url.toStdString();
    }
    // Nothing was sent where the handshake failed.
    EXPECT_TRUE(masNev.keresek().isEmpty());
    // The single request is that of /csonka, which had arrived before its answer broke off.
    // AtvitelSikertelen therefore does not prove that the service never got the request.
    EXPECT_EQ(szerver->keresek().size(), 1);
}

TEST_F(XmlKuldoTeszt, ValaszfajlNeve)
{
    struct Eset {
        const char* keres;
        const char* valasz;
    };
    const Eset esetek[] = {
        {"MNA7388861.xml", "MNA7388861-ok.xml"},
        // Only the first ".xml", and only in lower case.
        {"a.xml.xml", "a-ok.xml.xml"},
        // Without the ending the answer gets its own name beside the request.
        {"b.XML", "b.XML-ok.xml"},
        {"c", "c-ok.xml"},
    };
    for (const auto& e : esetek) {
        // Each case has its own request name, so the answers cannot be mixed up and nothing has to
        // be removed between runs.
        const QString k = dir.filePath(QString::fromLatin1(e.keres));
        Iras(k, "<k/>");
        const Futas f = Futtatas({Url(QStringLiteral("/v/200?torzs=valasz")), QStringLiteral("FILE:") + k});
        EXPECT_EQ(f.kod, tars::Rendben) << e.keres << " " << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(dir.filePath(QString::fromLatin1(e.valasz))), kSikeresFej + "valasz\r\n") << e.keres;
        // The request must survive. If a name without ".xml", such as b.XML, were left unchanged
        // by the replacement, the answer would overwrite the request itself.
        EXPECT_EQ(Tartalom(k), QByteArray("<k/>")) << e.keres;
    }
}

TEST_F(XmlKuldoTeszt, ValaszfajlRegiTartalmatCsereli)
{
    Iras(keres, "<k/>");
    Iras(valasz, "regi valasz, hosszabb mint az uj\r\n");
    const Futas f = Futtatas({Url(QStringLiteral("/v/200?torzs=uj")), File()});
    EXPECT_EQ(f.kod, tars::Rendben) << f.hiba.toStdString();
    // The whole content is compared, so an answer added after the old text would fail as well as
    // one that was not written.
    EXPECT_EQ(Tartalom(valasz), kSikeresFej + "uj\r\n");
}

TEST_F(XmlKuldoTeszt, ValaszfajlNemHozhatoLetre)
{
    Iras(keres, "<k/>");
    // A folder stands where the answer file would go.
    ASSERT_TRUE(QDir().mkpath(valasz));
    const Futas f = Futtatas({Url(QStringLiteral("/v/200?torzs=x")), File()});
    // The failure has its own exit code, distinct from a failed transfer, because by this point
    // the exchange with the server has succeeded.
    EXPECT_EQ(f.kod, tars::FajlIrasSikertelen);
    // Only the first line is fixed; more text may follow it.
    EXPECT_TRUE(f.hiba.startsWith(QStringLiteral("Figyelem: Fájl létrehozása nem sikerült: ") + valasz + u'\n'))
        << f.hiba.toStdString();
    // The request had already gone out when the file could not be created, so running the program
    // again would send it a second time.
    EXPECT_EQ(szerver->keresek().size(), 1);
}

// The proxy of the user's companion settings carries the request.
TEST_F(XmlKuldoTeszt, ProxynAt)
{
    // The settings live outside the fixture's temporary folder and would outlast the test. sync
    // writes the clearing to disk, where the program, a separate process, can see it.
    auto Torles = [] {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("XMLKULDO"));
        s.clear();
        s.sync();
    };
    // Removes whatever an interrupted earlier run may have left, such as the port of a proxy that
    // no longer exists.
    Torles();
    teszt::TesztSzerver proxy(QStringLiteral("proxy"));
    ASSERT_NE(proxy.port(), 0);
    // Set only after the proxy is known to run, since a failed ASSERT leaves the test at once and
    // would skip the later clearing. The blanks around the address are deliberate input: the run
    // must still reach the proxy.
    tars::SetRegFuggo(true, QStringLiteral("Proxy"), QStringLiteral("Proxy Server"), QStringLiteral(" 127.0.0.1 "));
    tars::SetRegFuggo(true, QStringLiteral("Proxy"), QStringLiteral("Proxy Port"), QString::number(proxy.port()));
    Iras(keres, "<QueryInvoiceDigestRequest/>");
    const Futas f = Futtatas({Url(QStringLiteral("/visszhang")), File()});
    // Cleared before the checks, so that an ASSERT that fails below cannot leave the proxy set for
    // other runs.
    Torles();
    EXPECT_EQ(f.kod, tars::Rendben) << f.hiba.toStdString();
    EXPECT_EQ(Tartalom(valasz), kSikeresFej + "<QueryInvoiceDigestRequest/>\r\n\r\n");
    const auto p = proxy.keresek();
    ASSERT_EQ(p.size(), 1);
    // For HTTPS the proxy sees just a CONNECT with the target's host and port. The POST travels
    // inside the encrypted tunnel and appears in the server's own log, checked last.
    EXPECT_EQ(p[0].value(QStringLiteral("metodus")).toString(), QStringLiteral("CONNECT"));
    EXPECT_EQ(p[0].value(QStringLiteral("cel")).toString(), QStringLiteral("127.0.0.1:%1").arg(szerver->port()));
    // No proxy user was set, so no credentials may be offered.
    EXPECT_FALSE(teszt::VanFejlec(p[0], QStringLiteral("Proxy-Authorization")));
    EXPECT_EQ(szerver->keresek().size(), 1);
}

} // namespace
