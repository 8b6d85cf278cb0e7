/*
 * Exercises the HTTPS client against local test servers and checks three things: the returned
 * answer, the files on disk and the requests the servers recorded. The base fixture starts a
 * server and a temporary directory for each test, and the derived one adds a second server as
 * proxy. A test usually takes the settings from Bizalommal, changes what it is about, sends a
 * request and compares. Where a request must not get through, an empty keresek() list shows that
 * none arrived.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include "companions/common/httpskliens.h"
#include "companions/common/teszt/httpsteszt.h"
#include "companions/common/valaszfajl.h"

namespace {

// Settings that trust the test CA and are otherwise plain. The limits of 10 and 20 seconds turn a
// hanging server into a failed test instead of an endless wait.
tars::HttpsBeallitasok Bizalommal()
{
    tars::HttpsBeallitasok b;
    b.caFajl = teszt::Tanusitvanyok().ca;
    b.kapcsolodasIdokorlatMs = 10000;
    b.olvasasIdokorlatMs = 20000;
    return b;
}

QByteArray Tartalom(const QString& nev)
{
    QFile f(nev);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nincs)");
}

// A failed ASSERT leaves only this helper, not the calling test. The file is flushed and closed
// when f goes out of scope, so the caller can use it at once.
void Iras(const QString& nev, const QByteArray& adat)
{
    QFile f(nev);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(adat);
}

// gtest creates a new fixture object for each test, so request counts start from zero and no file
// is carried over from another test.
class HttpsKliensTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        szerver = teszt::HttpsSzerver();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_NE(szerver->port(), 0);
    }
    std::unique_ptr<teszt::TesztSzerver> szerver;
    QTemporaryDir dir;
};

// An error status is still a finished transfer: atvitelRendben has to be true for 404 and 500 as
// well, with the status line and body kept. The first case also shows that the body arrives as raw
// bytes, %C3%A1 coming back as the two UTF-8 bytes of one letter.
TEST_F(HttpsKliensTeszt, GetStatuszSorralEsTorzzsel)
{
    struct Eset {
        const char* ut;
        int statusz;
        QByteArray sor;
        QByteArray torzs;
    };
    const Eset esetek[] = {
        {"/v/200?torzs=%C3%A1rfolyam", 200, "HTTP/1.1 200 OK", "\xc3\xa1rfolyam"},
        {"/v/404?torzs=nincs", 404, "HTTP/1.1 404 Not Found", "nincs"},
        {"/v/500?torzs=baj", 500, "HTTP/1.1 500 Internal Server Error", "baj"},
        {"/v/200", 200, "HTTP/1.1 200 OK", ""},
    };
    for (const auto& e : esetek) {
        const auto v = tars::HttpsKliens(Bizalommal()).Get(szerver->url(QString::fromUtf8(e.ut)));
        EXPECT_TRUE(v.atvitelRendben) << e.ut << " " << v.hiba.toStdString();
        EXPECT_EQ(v.statusz, e.statusz) << e.ut;
        EXPECT_EQ(v.statuszSor, e.sor) << e.ut;
        EXPECT_EQ(v.torzs, e.torzs) << e.ut;
    }
}

// Each case starts from an existing file containing "regi", and only the 2xx answer with a
// complete body may replace it. The 302 case also shows that a redirect's own body is not taken
// for the file.
TEST_F(HttpsKliensTeszt, FajlbaCsakTeljesNemUresSikeresValasz)
{
    struct Eset {
        const char* ut;
        bool irva;
    };
    const Eset esetek[] = {
        {"/v/200?torzs=uj%20tartalom", true},
        {"/v/404?torzs=nincs%20ilyen", false},
        {"/v/500?torzs=baj", false},
        {"/v/200", false},
        {"/v/302?torzs=mashol", false},
        // Cut off after 10 of 1000 bytes: not a finished download.
        {"/csonka", false},
    };
    for (const auto& e : esetek) {
        const QString fajl = dir.filePath(QStringLiteral("letoltes.txt"));
        // Written anew in each round, because the successful case leaves other content behind.
        Iras(fajl, "regi");
        const auto v = tars::HttpsKliens(Bizalommal()).GetFajlba(szerver->url(QString::fromUtf8(e.ut)), fajl);
        EXPECT_EQ(v.fajlIrva, e.irva) << e.ut << " " << v.hiba.toStdString();
        // A refused answer is no file error; fajlHiba is reserved for trouble with the target
        // itself.
        EXPECT_FALSE(v.fajlHiba) << e.ut;
        EXPECT_EQ(Tartalom(fajl), e.irva ? QByteArray("uj tartalom") : QByteArray("regi")) << e.ut;
        // Nothing is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << e.ut;
    }
    // The same cut-off answer has to fail in memory too: curl misses the bytes that were announced
    // but never came.
    const auto csonka = tars::HttpsKliens(Bizalommal()).Get(szerver->url(QStringLiteral("/csonka")));
    EXPECT_FALSE(csonka.atvitelRendben);
}

TEST_F(HttpsKliensTeszt, FajlNemLetrehozhato)
{
    // The parent directories do not exist and QSaveFile does not create them, so opening fails at
    // the first body byte.
    const QString fajl = dir.filePath(QStringLiteral("nincs/ilyen/mappa.txt"));
    auto v = tars::HttpsKliens(Bizalommal()).GetFajlba(szerver->url(QStringLiteral("/v/200?torzs=x")), fajl);
    EXPECT_TRUE(v.fajlHiba);
    EXPECT_FALSE(v.fajlIrva);
    EXPECT_FALSE(v.hiba.isEmpty());
    // A failed download never touches the file, so an unwritable name is no error then.
    v = tars::HttpsKliens(Bizalommal()).GetFajlba(szerver->url(QStringLiteral("/v/404")), fajl);
    EXPECT_FALSE(v.fajlHiba);
}

TEST_F(HttpsKliensTeszt, FejlecekPontosan)
{
    auto b = Bizalommal();
    b.accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    // Blanks around the value reach the server unchanged.
    b.basicAuthKodolt = " YWxhZGRpbjpvcGVuc2VzYW1l ";
    const auto v = tars::HttpsKliens(b).Get(szerver->url(QStringLiteral("/v/200?torzs=x")));
    ASSERT_TRUE(v.Sikeres()) << v.hiba.toStdString();
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Accept")), QString::fromLatin1(b.accept));
    // The first blank after "Basic" comes from the client and the second from the value, whose
    // trailing blank is kept as well.
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Authorization")), QStringLiteral("Basic  YWxhZGRpbjpvcGVuc2VzYW1l "));
}

// The value would add a second header line to the request. Elokeszites refuses it before anything
// is sent, so the server's list stays empty.
TEST_F(HttpsKliensTeszt, SortorestTartalmazoFejlecetNemKuld)
{
    auto b = Bizalommal();
    b.basicAuthKodolt = "abc\r\nX-Csempeszett: 1";
    const auto v = tars::HttpsKliens(b).Get(szerver->url(QStringLiteral("/v/200?torzs=x")));
    EXPECT_FALSE(v.atvitelRendben);
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

// The handshake fails before HTTP begins, which is why there is no status at all and the server
// has recorded no request.
TEST_F(HttpsKliensTeszt, IdegenCaTanusitvanyaNemFogadhatoEl)
{
    auto b = Bizalommal();
    b.caFajl = teszt::Tanusitvanyok().idegenCa;
    const auto v = tars::HttpsKliens(b).Get(szerver->url(QStringLiteral("/v/200?torzs=x")));
    EXPECT_FALSE(v.atvitelRendben);
    EXPECT_EQ(v.statusz, 0);
    EXPECT_FALSE(v.hiba.isEmpty());
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

// Without caFajl the system's roots apply, and the test CA is not among them. This confirms that
// the other tests succeed because of the CA file, not because checking is off.
TEST_F(HttpsKliensTeszt, RendszerGyokerekkelSemFogadjaElATesztCat)
{
    auto b = Bizalommal();
    b.caFajl.clear();
    const auto v = tars::HttpsKliens(b).Get(szerver->url(QStringLiteral("/v/200?torzs=x")));
    EXPECT_FALSE(v.atvitelRendben);
}

TEST_F(HttpsKliensTeszt, HosztnevetIsEllenoriz)
{
    // Signed by the trusted CA, but for another name than 127.0.0.1.
    const auto& t = teszt::Tanusitvanyok();
    // The chain is valid for the trusted CA, so only the comparison of the host name can make this
    // connection fail.
    teszt::TesztSzerver masNev(QStringLiteral("https"),
                               {QStringLiteral("--cert"), t.masNevCert, QStringLiteral("--kulcs"), t.masNevKulcs});
    ASSERT_NE(masNev.port(), 0);
    const auto v = tars::HttpsKliens(Bizalommal()).Get(masNev.url(QStringLiteral("/v/200?torzs=x")));
    EXPECT_FALSE(v.atvitelRendben);
    EXPECT_TRUE(masNev.keresek().isEmpty());
}

// The limit is lowered to 1500 ms. The bound of 10 seconds allows for a late progress call, yet
// stays below the 20 seconds of Bizalommal, so passing shows that the lowered limit took effect.
TEST_F(HttpsKliensTeszt, CsendIdokorlat)
{
    auto b = Bizalommal();
    b.olvasasIdokorlatMs = 1500;
    QElapsedTimer ora;
    ora.start();
    const auto v = tars::HttpsKliens(b).Get(szerver->url(QStringLiteral("/csend")));
    EXPECT_FALSE(v.atvitelRendben);
    // Checking the text makes sure that the silence limit ended the transfer and not some other
    // failure.
    EXPECT_TRUE(v.hiba.contains(QStringLiteral("Időtúllépés"))) << v.hiba.toStdString();
    EXPECT_LT(ora.elapsed(), 10000);
}

TEST_F(HttpsKliensTeszt, PostTorzsEsTartalomTipus)
{
    // The line ends and the two-byte letter would reveal any conversion on the way, as the echoed
    // body has to match byte for byte.
    const QByteArray torzs = "<?xml version=\"1.0\"?>\r\n<a>\xc3\xa9</a>\r\n";
    const auto v = tars::HttpsKliens(Bizalommal())
                       .Post(szerver->url(QStringLiteral("/visszhang")), torzs, "application/xml; charset=UTF-8");
    ASSERT_TRUE(v.Sikeres()) << v.hiba.toStdString();
    EXPECT_EQ(v.torzs, torzs);
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].value(QStringLiteral("metodus")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Content-Type")), QStringLiteral("application/xml; charset=UTF-8"));
    EXPECT_FALSE(teszt::VanFejlec(k[0], QStringLiteral("Expect")));

    // An empty body is posted as such.
    const auto ures = tars::HttpsKliens(Bizalommal())
                          .Post(szerver->url(QStringLiteral("/visszhang")), QByteArray(), "application/xml");
    // With no data, the explicit length of 0 still makes a valid POST, and the echo is empty.
    ASSERT_TRUE(ures.Sikeres()) << ures.hiba.toStdString();
    EXPECT_TRUE(ures.torzs.isEmpty());
}

// Sends three text parts and a file, then checks the raw body that the server echoes: the order of
// the parts, the headers of each and the encoded content.
TEST_F(HttpsKliensTeszt, MultipartReszekSorrendbenKodolassal)
{
    const QString pdf = dir.filePath(QStringLiteral("szamla 1.pdf"));
    // The literal contains a zero byte, so its length is given: 9 bytes up to the line feed and 3
    // binary ones make 12.
    Iras(pdf, QByteArray("%PDF-1.4\n\x00\x01\xff", 12));
    QList<tars::MultipartResz> reszek;
    for (const char* nev : {"fileformat", "adoszam", "dir"})
        reszek << tars::MultipartResz{nev, QByteArray(nev) + "-ertek", {}, {}, "text/plain", "quoted-printable"};
    // Replaces the content of the "dir" part with the cases that need escaping: a non-ASCII
    // letter, an equals sign and a blank at the very end.
    reszek[2].adat = "\xc3\xa1r=1 ";
    reszek << tars::MultipartResz{"fileToUpload", {}, pdf, QStringLiteral("szamla 1.pdf"), "application/pdf", "binary"};
    const auto v = tars::HttpsKliens(Bizalommal()).MultipartPost(szerver->url(QStringLiteral("/visszhang")), reszek);
    ASSERT_TRUE(v.Sikeres()) << v.hiba.toStdString();

    const QByteArray t = v.torzs;
    const qsizetype a = t.indexOf("name=\"fileformat\"");
    const qsizetype b = t.indexOf("name=\"adoszam\"");
    const qsizetype c = t.indexOf("name=\"dir\"");
    const qsizetype d = t.indexOf("name=\"fileToUpload\"; filename=\"szamla 1.pdf\"");
    // indexOf gives -1 for a missing part, so the first comparison and the rising chain together
    // prove that all four are there and in order.
    EXPECT_TRUE(a >= 0 && a < b && b < c && c < d) << t.toStdString();
    EXPECT_GE(t.indexOf("Content-Transfer-Encoding: quoted-printable"), 0);
    EXPECT_GE(t.indexOf("adoszam-ertek\r\n"), 0);
    // Traced through the encoder: the bytes C3 and A1 become =C3=A1, r stays, = becomes =3D, 1
    // stays, and the last blank becomes =20 because the data ends there. The search starts at c,
    // so a match in an earlier part does not count.
    EXPECT_GT(t.indexOf("\r\n\r\n=C3=A1r=3D1=20\r\n", c), c);
    EXPECT_GT(t.indexOf("Content-Type: application/pdf", d), d);
    EXPECT_GT(t.indexOf("Content-Transfer-Encoding: binary", d), d);
    EXPECT_GT(t.indexOf(QByteArray("%PDF-1.4\n\x00\x01\xff", 12), d), d);
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    // The boundary differs from request to request, so only the beginning of the value is
    // compared.
    EXPECT_TRUE(teszt::Fejlec(k[0], QStringLiteral("Content-Type"))
                    .startsWith(QStringLiteral("multipart/form-data; boundary=")));
    // Sent with its length, not chunked.
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Content-Length")).toLongLong(), t.size());

    // A file that went away in the meantime: a failure below HTTP.
    reszek.last().fajlUtvonal = dir.filePath(QStringLiteral("eltunt.pdf"));
    // Adding the missing file to the form already fails, so MultipartPost returns before it starts
    // a transfer.
    const auto eltunt
        = tars::HttpsKliens(Bizalommal()).MultipartPost(szerver->url(QStringLiteral("/visszhang")), reszek);
    EXPECT_FALSE(eltunt.atvitelRendben);
}

// Joins the client with the writer of answer files. The expected text carries the server's body in
// its ErrorMessage line, while nothing follows the response body heading.
TEST_F(HttpsKliensTeszt, HibaStatuszValaszfajlba)
{
    const auto v = tars::HttpsKliens(Bizalommal())
                       .Post(szerver->url(QStringLiteral("/v/500?torzs=belso%20hiba")), "x", "application/xml");
    ASSERT_TRUE(v.atvitelRendben) << v.hiba.toStdString();
    const QString fajl = tars::ValaszFajlNev(dir.filePath(QStringLiteral("k.xml")), QStringLiteral(".xml"),
                                             QStringLiteral("-ok.xml"));
    QString hiba;
    ASSERT_TRUE(tars::ValaszFajlIras(fajl, tars::ValaszSorok(v), &hiba));
    EXPECT_EQ(Tartalom(fajl), QByteArray("Errorcode: 500\r\n"
                                         "Message: HTTP/1.1 500 Internal Server Error\r\n"
                                         "ErrorMessage: belso hiba\r\n"
                                         "Response Code: 500\r\n"
                                         "Response Text: HTTP/1.1 500 Internal Server Error\r\n"
                                         "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
                                         "\r\n"));
}

// One server accepts at most TLS 1.2 and the other at least 1.3, so the client has to manage both
// ends of its range.
TEST_F(HttpsKliensTeszt, Tls12EsTls13)
{
    struct Eset {
        QStringList extra;
    };
    const Eset esetek[] = {
        {{QStringLiteral("--tls-max"), QStringLiteral("1.2")}},
        {{QStringLiteral("--tls-min"), QStringLiteral("1.3")}},
    };
    for (const auto& e : esetek) {
        auto sz = teszt::HttpsSzerver(e.extra);
        ASSERT_NE(sz->port(), 0);
        const auto v = tars::HttpsKliens(Bizalommal()).Get(sz->url(QStringLiteral("/v/200?torzs=x")));
        EXPECT_TRUE(v.Sikeres()) << e.extra.join(u' ').toStdString() << " " << v.hiba.toStdString();
    }
}

// Adds a proxy to the HTTPS server of the base fixture. The base SetUp has to be called by hand,
// as gtest runs only the overriding one.
class ProxyTeszt : public HttpsKliensTeszt {
protected:
    void SetUp() override
    {
        HttpsKliensTeszt::SetUp();
        proxy = std::make_unique<teszt::TesztSzerver>(QStringLiteral("proxy"));
        ASSERT_NE(proxy->port(), 0);
    }
    // The blanks around the address check that the client trims it. User name and password are
    // filled in either way, so the basic flag alone decides whether they are sent.
    tars::HttpsBeallitasok ProxyOn(bool basic)
    {
        auto b = Bizalommal();
        b.proxy = tars::ProxyAdatok{QStringLiteral(" 127.0.0.1 "), proxy->port(), QStringLiteral("bela"),
                                    QStringLiteral("titok"), basic};
        return b;
    }
    std::unique_ptr<teszt::TesztSzerver> proxy;
};

TEST_F(ProxyTeszt, AlagutonAtBasicHitelesitessel)
{
    const auto v = tars::HttpsKliens(ProxyOn(true)).Get(szerver->url(QStringLiteral("/v/200?torzs=proxyn")));
    ASSERT_TRUE(v.Sikeres()) << v.hiba.toStdString();
    EXPECT_EQ(v.torzs, QByteArray("proxyn"));
    // The status line is the server's, not the proxy's "Connection established".
    EXPECT_EQ(v.statuszSor, QByteArray("HTTP/1.1 200 OK"));
    const auto k = proxy->keresek();
    // For an https address the proxy sees only the CONNECT request with host and port; the GET
    // itself travels inside the tunnel.
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].value(QStringLiteral("metodus")).toString(), QStringLiteral("CONNECT"));
    EXPECT_EQ(k[0].value(QStringLiteral("cel")).toString(), QStringLiteral("127.0.0.1:%1").arg(szerver->port()));
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Proxy-Authorization")),
              QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("bela:titok").toBase64()));
}

// The proxy gets its CONNECT as before, but although a user name and password are set, no
// credentials may go with it.
TEST_F(ProxyTeszt, BasicNelkulNemKuldHitelesitest)
{
    const auto v = tars::HttpsKliens(ProxyOn(false)).Get(szerver->url(QStringLiteral("/v/200?torzs=proxyn")));
    ASSERT_TRUE(v.Sikeres()) << v.hiba.toStdString();
    const auto k = proxy->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_FALSE(teszt::VanFejlec(k[0], QStringLiteral("Proxy-Authorization")));
}

// curl would pick up https_proxy by itself. The request has to succeed directly while the proxy
// named there records nothing.
TEST_F(ProxyTeszt, ProxyNelkulKozvetlenulAKornyezetiProxytIsMellozve)
{
    qputenv("https_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy->port()).toLatin1());
    const auto v = tars::HttpsKliens(Bizalommal()).Get(szerver->url(QStringLiteral("/v/200?torzs=x")));
    // The variable belongs to the whole process, so it is removed before the checks and cannot
    // affect later tests.
    qunsetenv("https_proxy");
    EXPECT_TRUE(v.Sikeres()) << v.hiba.toStdString();
    EXPECT_TRUE(proxy->keresek().isEmpty());
}

// The server's command-line check, which the AUTH tests rely on, does find a secret there.
TEST_F(HttpsKliensTeszt, ParancssoriTitokFelismerese)
{
    // A random marker, so that no unrelated process has it on its command line by chance.
    const QByteArray titok = QUuid::createUuid().toByteArray(QUuid::Id128);
    QProcess tanu;
    // The witness does nothing but keep the marker among its arguments. Its 20 seconds outlast the
    // wait of at most 10 seconds below.
    tanu.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QStringLiteral("import time; time.sleep(20)"), QString::fromLatin1(titok)});
    ASSERT_TRUE(tanu.waitForStarted());
    // The witness's command line is readable only once its interpreter runs.
    QElapsedTimer ido;
    ido.start();
    bool lathato = false;
    while (!lathato && ido.elapsed() < 10000) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(tanu.processId()));
        lathato = cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(titok);
        if (!lathato)
            QThread::msleep(10);
    }
    ASSERT_TRUE(lathato);
    auto b = Bizalommal();
    // The same marker goes out as the credential, which gives the server the text to look for
    // among the command lines.
    b.basicAuthKodolt = titok;
    // The scan of /proc can miss on a machine under heavy load; a few requests give it its chances.
    bool megtalalta = false;
    for (int i = 0; i < 5 && !megtalalta; ++i) {
        ASSERT_TRUE(tars::HttpsKliens(b).Get(szerver->url(QStringLiteral("/v/200?torzs=x"))).Sikeres());
        const auto k = szerver->keresek();
        // The server's list grows with each request, so after round i it holds i + 1 entries and
        // last() belongs to the request just sent.
        ASSERT_EQ(k.size(), i + 1);
        megtalalta = k.last().value(QStringLiteral("auth_parancssorban")).toBool();
    }
    tanu.kill();
    // Waits for the killed process to end, so that tanu is not destroyed while its child is still
    // running.
    tanu.waitForFinished();
    EXPECT_TRUE(megtalalta);
}

} // namespace
