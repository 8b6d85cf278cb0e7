#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <zlib.h>

#include "core/base64.h"
#include "core/lekerdezes.h"
#include "core/navtitok.h"
#include "core/regbeallitas.h"
#include "nav/bejovoszamla.h"
#include "nav/szamlaxml.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// The rows of a query, each as column name -> value text.
std::vector<std::map<QString, QString>> Sorok(const QSqlDatabase& db, const QString& sql)
{
    // Values are kept as text, so a comparison with "905.0000" also checks the number of decimals
    // of the column. A NULL becomes an empty string.
    std::vector<std::map<QString, QString>> ki;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql);
    while (q.next()) {
        // Keyed by the column names of the result. The tests read with at(), so a column that
        // disappears from a query throws and fails the test instead of comparing as empty.
        std::map<QString, QString> sor;
        for (int i = 0; i < q.record().count(); ++i)
            sor[q.record().fieldName(i)] = q.value(i).toString();
        ki.push_back(sor);
    }
    return ki;
}

QByteArray Gzip(const QByteArray& adat)
{
    z_stream z{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is asked after deflateInit2 because the bound depends on the chosen wrapper and
    // settings. With this much room a single deflate call with Z_FINISH can write the whole
    // stream.
    QByteArray ki(int(deflateBound(&z, uLong(adat.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(adat.constData()));
    z.avail_in = uInt(adat.size());
    z.next_out = reinterpret_cast<Bytef*>(ki.data());
    z.avail_out = uInt(ki.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case. Without the cut, zero bytes would follow the gzip
    // trailer.
    ki.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return ki;
}

// Common start of the canned replies. It reports OK in each of them, so the tests make a failing
// query by leaving the reply out, not by changing this text.
const QString kFejlec = u"<common:header><common:requestId>RID</common:requestId><common:timestamp>"
                        "2024-07-01T10:00:00.000Z</common:timestamp><common:requestVersion>3.0</common:requestVersion>"
                        "<common:headerVersion>1.0</common:headerVersion></common:header><result>"
                        "<common:funcCode>OK</common:funcCode></result><software><softwareId>HU12345678S3000124"
                        "</softwareId></software>"_s;

// Wraps tartalom in the root element gyoker. The default namespace is that of the API and the
// prefix common serves the header. The content goes in as it is, so it has to be well-formed and
// already escaped, which is why the partner names in the digests are written with &amp;.
QString Valasz(const QString& gyoker, const QString& tartalom)
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><"_s + gyoker
           + u" xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/api\" xmlns:common=\"http://schemas.nav.gov.hu/NTCA/1.0/"
             "common\">"_s
           + kFejlec + tartalom + u"</"_s + gyoker + u'>';
}

// One invoiceDigest of the reply.
struct Kivonat {
    // The tests fill a Kivonat by position: number, tax number, name, currency, net, net in
    // forints, VAT, VAT in forints. A new field placed among these eight would shift the values
    // without a compile error, as the members are all strings. The remaining fields are changed by
    // name.
    QString szam, adoszam, nev, deviza = u"HUF"_s, netto, nettoHuf, afa, afaHuf;
    // The three dates differ, so a header column filled from the wrong element fails the
    // comparison.
    QString kelt = u"2024-06-10"_s, teljesites = u"2024-06-09"_s, fizetes = u"2024-06-20"_s;
    QString muvelet = u"CREATE"_s, kategoria = u"NORMAL"_s, fizmod = u"transfer"_s;
};

QString KivonatXml(const Kivonat& k)
{
    QString x = u"<invoiceDigest><invoiceNumber>"_s + k.szam + u"</invoiceNumber><invoiceOperation>"_s + k.muvelet
                + u"</invoiceOperation><invoiceCategory>"_s + k.kategoria + u"</invoiceCategory><invoiceIssueDate>"_s
                + k.kelt + u"</invoiceIssueDate><supplierTaxNumber>"_s + k.adoszam + u"</supplierTaxNumber>"_s
                + u"<supplierName>"_s + k.nev + u"</supplierName><paymentMethod>"_s + k.fizmod + u"</paymentMethod>"_s;
    // An empty date leaves its element out altogether. B-2 uses this for the payment and delivery
    // dates, and its header row is then expected to carry the issue date, 2024-06-10, in both
    // columns.
    if (!k.fizetes.isEmpty())
        x += u"<paymentDate>"_s + k.fizetes + u"</paymentDate>"_s;
    if (!k.teljesites.isEmpty())
        x += u"<invoiceDeliveryDate>"_s + k.teljesites + u"</invoiceDeliveryDate>"_s;
    x += u"<currency>"_s + k.deviza + u"</currency><invoiceNetAmount>"_s + k.netto + u"</invoiceNetAmount>"_s
         + u"<invoiceNetAmountHUF>"_s + k.nettoHuf + u"</invoiceNetAmountHUF><invoiceVatAmount>"_s + k.afa
         + u"</invoiceVatAmount><invoiceVatAmountHUF>"_s + k.afaHuf + u"</invoiceVatAmountHUF>"_s
         + u"<insDate>2024-06-10T10:00:00.000Z</insDate></invoiceDigest>"_s;
    return x;
}

// oldalak is the page count told to the client, independent of how many pages the test really
// supplies. With a count of 3 the import has to send three requests even when pages 2 and 3 hold
// no digest. A count of 0 stands for a period without invoices.
QString KivonatOldal(int oldal, int oldalak, const QList<Kivonat>& kivonatok)
{
    QString x = u"<invoiceDigestResult><currentPage>"_s + QString::number(oldal) + u"</currentPage><availablePage>"_s
                + QString::number(oldalak) + u"</availablePage>"_s;
    for (const Kivonat& k : kivonatok)
        x += KivonatXml(k);
    return Valasz(u"QueryInvoiceDigestResponse"_s, x + u"</invoiceDigestResult>"_s);
}

// A normal line with its net and VAT amounts in the invoice's currency and in forints.
QString NormalSor(int n, const QString& nev, const QString& menny, const QString& egyseg, const QString& kulcs,
                  const QString& netto, const QString& nettoHuf, const QString& afa, const QString& afaHuf)
{
    QString x = u"<line><lineNumber>"_s + QString::number(n) + u"</lineNumber>"_s;
    // A null name drops the element, while an empty but not null one would still write an empty
    // lineDescription.
    if (!nev.isNull())
        x += u"<lineDescription>"_s + nev + u"</lineDescription>"_s;
    // A line without quantity, such as the discount of A-1, has no quantity element at all; the
    // import is expected to count it as 1.
    if (!menny.isEmpty())
        x += u"<quantity>"_s + menny + u"</quantity>"_s;
    // egyseg is a finished XML fragment like the result of Db(), or empty for a line without a
    // unit. kulcs below is a fragment too, so the same function can write a percentage or an
    // exemption.
    x += egyseg;
    x += u"<lineAmountsNormal><lineNetAmountData><lineNetAmount>"_s + netto + u"</lineNetAmount><lineNetAmountHUF>"_s
         + nettoHuf + u"</lineNetAmountHUF></lineNetAmountData><lineVatRate>"_s + kulcs + u"</lineVatRate>"_s;
    // Without a VAT amount the whole lineVatData is missing, as on the exempt line of A-1/M.
    if (!afa.isEmpty())
        x += u"<lineVatData><lineVatAmount>"_s + afa + u"</lineVatAmount><lineVatAmountHUF>"_s + afaHuf
             + u"</lineVatAmountHUF></lineVatData>"_s;
    return x + u"</lineAmountsNormal></line>"_s;
}

// The rate is a fraction here: "0.27" means 27 %.
QString Szazalek(const char* p)
{
    return u"<vatPercentage>"_s + QString::fromLatin1(p) + u"</vatPercentage>"_s;
}

// PIECE is expected to arrive in the line table as "db".
QString Db()
{
    return u"<unitOfMeasure>PIECE</unitOfMeasure>"_s;
}

// Builds the invoice document around ready line elements. Its own invoiceNumber is a fixed X: the
// tests tie a document to a header row by the number asked for or by the row's id. kategoria has
// to agree with the kind of amounts in sorok, lineAmountsNormal for NORMAL and
// lineAmountsSimplified for SIMPLIFIED.
QString SzamlaAdat(const QString& kategoria, const QString& deviza, const QString& arfolyam, const QString& sorok)
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><InvoiceData xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\" "
           "xmlns:base=\"http://schemas.nav.gov.hu/OSA/3.0/base\"><invoiceNumber>X</invoiceNumber>"
           "<invoiceIssueDate>2024-06-10</invoiceIssueDate><completenessIndicator>false</completenessIndicator>"
           "<invoiceMain><invoice><invoiceHead><invoiceDetail><invoiceCategory>"_s
           + kategoria + u"</invoiceCategory><invoiceDeliveryDate>2024-06-09</invoiceDeliveryDate><currencyCode>"_s
           + deviza + u"</currencyCode><exchangeRate>"_s + arfolyam
           + u"</exchangeRate><invoiceAppearance>PAPER</invoiceAppearance></invoiceDetail></invoiceHead>"
             "<invoiceLines><mergedItemIndicator>false</mergedItemIndicator>"_s
           + sorok + u"</invoiceLines></invoice></invoiceMain></InvoiceData>"_s;
}

// tomoritett sets only the indicator in the reply and compresses nothing. The caller passes data
// that went through Gzip() when the two should agree, or plain data with true to test the refusal.
QString AdatValasz(const QByteArray& adat, bool tomoritett, const QString& verzio = u"3.0"_s)
{
    return Valasz(u"QueryInvoiceDataResponse"_s,
                  u"<invoiceDataResult><invoiceData>"_s + QString::fromLatin1(adat.toBase64())
                      + u"</invoiceData><auditData><insdate>2024-06-10T10:00:00.000Z</insdate><insCusUser>u"
                        "</insCusUser><source>MGM</source><transactionId>T1</transactionId><index>1</index>"
                        "<originalRequestVersion>"_s
                      + verzio + u"</originalRequestVersion></auditData><compressedContentIndicator>"_s
                      + (tomoritett ? u"true"_s : u"false"_s) + u"</compressedContentIndicator></invoiceDataResult>"_s);
}

// A company with its NAV login, a fake xmlkuldo answering from the tables below and the
// requests it was given.
class BejovoTeszt : public ::testing::Test {
protected:
    // The login and its keys are stored before the client is created from the company connection.
    // After that the runner of the client is replaced, so the requests end in the lambda below and
    // no program is started.
    void SetUp() override
    {
        k.Beallitas(u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01"));
        ASSERT_TRUE(NavTitokMentes(k.ceg, kNavJelszoKulcs, NavJelszoHash(u"jelszo"_s)));
        ASSERT_TRUE(NavTitokMentes(k.ceg, kNavAlairoKulcs, u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s));
        ASSERT_TRUE(NavTitokMentes(k.ceg, kNavCsereKulcs, u"1234567890ABCDEF"_s));
        kliens = NavKliensLetrehozas(k.ceg);
        kliens.programUtvonal = mappa.path();
        // Plays the sender program: reads the request file, chooses a reply and writes it beside
        // the request. It captures this, so it works on the current contents of oldalak and
        // szamlak, and a test may change them between two calls.
        kliens.futtato = [this](const QString&, const QString&, const QList<TarsParameter>& p, const QByteArray&, int) {
            // The second parameter is the path of the request file, from which the name of the
            // reply file is derived below.
            const QString fajl = p.at(1).ertek;
            QFile kf(fajl);
            EXPECT_TRUE(kf.open(QIODevice::ReadOnly));
            const QByteArray keres = kf.readAll();
            keresek << QString::fromUtf8(keres);
            // Each request is checked against the schema here, so a malformed one fails whichever
            // test sent it, whatever that test is about.
            EXPECT_EQ(teszt::XsdHibak(keres, teszt::NavXsd(u"invoiceApi.xsd"_s)).toStdString(), "");
            QString valasz;
            if (keresek.last().contains(u"QueryInvoiceDigestRequest"_s)) {
                const int oldal = ReadTagFromStr(keresek.last(), u"<page>"_s).toInt();
                // A page the test did not supply gives an empty string, and then no reply file is
                // written. That is how the "no answer" cases work.
                valasz = oldalak.value(oldal);
            } else {
                // Looked up by the number as it stands in the request. An invoice asked for by a
                // shortened number would find no reply.
                valasz = szamlak.value(ReadTagFromStr(keresek.last(), u"<invoiceNumber>"_s));
            }
            TarsProgramEredmeny e;
            // The program counts as started and finished even when there is no reply, so the
            // missing file is the only sign of the failure.
            e.elindult = e.lefutott = true;
            // For a request file named x.xml the reply is x-ok.xml in the same folder.
            QFile vf(QString(fajl).replace(u".xml"_s, u"-ok.xml"_s));
            // The body follows a few status lines and a marker line, so the client has to cut
            // these off before it reads the XML.
            if (!valasz.isEmpty() && vf.open(QIODevice::WriteOnly))
                vf.write("Errorcode: \r\nMessage: \r\nResponse Code: 200\r\nResponse Text: HTTP/1.1 200\r\n"
                         "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
                         + valasz.toUtf8());
            return e;
        };
    }

    // Asks for the issue dates of June 2024. The default delivery dates are null, which means no
    // bound and keeps that filter out of the request.
    bool Import(const QDate& teljTol = {}, const QDate& teljIg = {})
    {
        return BejovoZododoImport(kliens, QDate(2024, 6, 1), QDate(2024, 6, 30), teljTol, teljIg);
    }

    std::vector<std::map<QString, QString>> Sorok(const QString& sql) { return ::Sorok(k.ceg, sql); }

    // Gives the id that BejovoZododoLetoltes needs. When the number has no header row the result
    // is 0, so the caller checks for a positive id first.
    int FejId(const QString& szam)
    {
        return k.Sql(u"select id from tempnavbejszamlafejimport where zododoszam = ?"_s, {szam}).toInt();
    }

    // Members are built in this order and destroyed in reverse, so the test settings exist before
    // the company environment and outlast it.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    teszt::UzenetFigyelo uzenetek;
    QTemporaryDir mappa;
    NavKliens kliens;
    // Replies of the digest query by page number, counted from 1.
    QMap<int, QString> oldalak;
    // Replies of the invoice data query by the whole invoice number.
    QMap<QString, QString> szamlak;
    // The requests in the order they were sent. Tests use the count to prove that no needless
    // request was made.
    QStringList keresek;
};

// Four invoices over two pages: a domestic one with a small quantity and a discount line, a
// compressed simplified one, a euro invoice and a modification with an exempt line.
class BejovoIdoszak : public BejovoTeszt {
protected:
    // The base SetUp runs first because the partner and the products below go into the database it
    // prepares.
    void SetUp() override
    {
        BejovoTeszt::SetUp();
        // Stored with the full tax number 12345678-2-41, while the digests carry only 12345678.
        // The match therefore has to work on the first eight digits.
        partner = k.Partner(u"Szállító Kft."_s, u"12345678-2-41"_s);
        // The same tax number abroad is no match.
        k.Sql(u"insert into ugyfel (szlanev, adoszam, szlaorszag) values ('Fremd GmbH', '12345678', 'Ausztria')"_s);
        // A deleted product of the same name comes second.
        k.Sql(u"update termek set torolt = 'T' where id = ?"_s, {k.Termek(U("KOVÁCS' BOR"))});
        // The live product differs from the deleted one only in letter case. Its id is expected in
        // the first line of A-1, where the apostrophe arrives as an XML entity and also has to
        // survive the lookup by name.
        termek = k.Termek(U("Kovács' bor"));
        // The totals are the sums of the three lines of A-1: 1000 + 5 - 100 = 905 net and 270 +
        // 1.35 - 27 = 244.35 VAT.
        const Kivonat a{u"A-1"_s,    u"12345678"_s, U("Szállító &amp; Társa Kft."), u"HUF"_s, u"905"_s, u"905"_s,
                        u"244.35"_s, u"244.35"_s};
        // The digest of the simplified invoice has zero amounts. The header row starts with 0 and
        // gets its real totals, 1000 and 270, when the lines are processed.
        Kivonat b{u"B-2"_s, u"87654321"_s, u"Bolt Bt."_s, u"HUF"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        b.kategoria = u"SIMPLIFIED"_s;
        b.teljesites.clear();
        b.fizetes.clear();
        // A digest has no exchange rate element. The expected 390 comes from the amounts: 39000
        // forints for 100 euros.
        Kivonat c{u"C-3"_s, u"11223344"_s, u"Euro Kft."_s, u"EUR"_s, u"100"_s, u"39000"_s, u"27"_s, u"10530"_s};
        c.fizmod = u"CASH"_s;
        Kivonat m{u"A-1/M"_s, u"12345678"_s, U("Szállító &amp; Társa Kft."), u"HUF"_s, u"-1000"_s, u"-1000"_s,
                  u"0"_s,     u"0"_s};
        m.muvelet = u"MODIFY"_s;
        oldalak[1] = KivonatOldal(1, 2, {a, b});
        // B-2 comes again on page 2, as when the list moved between the two pages.
        oldalak[2] = KivonatOldal(2, 2, {b, c, m});

        // The line of 0.004 kg costs 5 net, so its unit price is 5 / 0.004 = 1250 net and 6.35 /
        // 0.004 = 1587.5 gross.
        szamlak[u"A-1"_s] = AdatValasz(
            SzamlaAdat(
                u"NORMAL"_s, u"HUF"_s, u"1"_s,
                NormalSor(1, U("Kovács&apos; bor"), u"10"_s, Db(), Szazalek("0.27"), u"1000"_s, u"1000"_s, u"270"_s,
                          u"270"_s)
                    + NormalSor(2, u"Sáfrány"_s, u"0.004"_s, u"<unitOfMeasure>KILOGRAM</unitOfMeasure>"_s,
                                Szazalek("0.27"), u"5"_s, u"5"_s, u"1.35"_s, u"1.35"_s)
                    + NormalSor(3, U("Engedmény"), {}, {}, Szazalek("0.27"), u"-100"_s, u"-100"_s, u"-27"_s, u"-27"_s))
                .toUtf8(),
            false);
        // Only the gross amount and the VAT content are given. 0.2126 is 27 / 127 rounded, the
        // share of VAT in a gross price at 27 %. The own unit "cs/10 db" is expected as "cs", cut
        // at the slash and not at the width of the column, and without a warning.
        const QString egyszerusitett
            = u"<line><lineNumber>1</lineNumber><lineDescription>Kenyér</lineDescription><quantity>2</quantity>"
              "<unitOfMeasure>OWN</unitOfMeasure><unitOfMeasureOwn>cs/10 db</unitOfMeasureOwn><lineAmountsSimplified>"
              "<lineVatRate><vatContent>0.2126</vatContent></lineVatRate><lineGrossAmountSimplified>1270"
              "</lineGrossAmountSimplified><lineGrossAmountSimplifiedHUF>1270</lineGrossAmountSimplifiedHUF>"
              "</lineAmountsSimplified></line>"_s;
        // The data is really compressed and marked so; this invoice takes the unpacking path while
        // the other three arrive plain.
        szamlak[u"B-2"_s] = AdatValasz(Gzip(SzamlaAdat(u"SIMPLIFIED"_s, u"HUF"_s, u"1"_s, egyszerusitett).toUtf8()),
                                       true);
        szamlak[u"C-3"_s] = AdatValasz(
            SzamlaAdat(u"NORMAL"_s, u"EUR"_s, u"390"_s,
                       NormalSor(1, u"Consulting"_s, u"1"_s, u"<unitOfMeasure>HOUR</unitOfMeasure>"_s, Szazalek("0.27"),
                                 u"100"_s, u"39000"_s, u"27"_s, u"10530"_s))
                .toUtf8(),
            false);
        const QString mentes = u"<vatExemption><case>UNKNOWN</case><reason>x</reason></vatExemption>"_s;
        // Quantity and amount are both negative on the returned goods, so the unit price stays
        // positive: -1000 / -2 = 500. The second line has zero everywhere to prove that such lines
        // are left out.
        szamlak[u"A-1/M"_s] = AdatValasz(
            SzamlaAdat(
                u"NORMAL"_s, u"HUF"_s, u"1"_s,
                NormalSor(1, u"Visszáru"_s, u"-2"_s, Db(), mentes, u"-1000"_s, u"-1000"_s, {}, {})
                    + NormalSor(2, u"Üres sor"_s, u"0"_s, Db(), Szazalek("0.27"), u"0"_s, u"0"_s, u"0"_s, u"0"_s))
                .toUtf8(),
            false);
    }

    int partner = 0, termek = 0;
};

TEST_F(BejovoIdoszak, DigestsOfEveryPageBecomeHeaderRows)
{
    ASSERT_TRUE(Import());
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    // Two requests, because the first reply told of two available pages.
    ASSERT_EQ(keresek.size(), 2);
    EXPECT_TRUE(keresek[0].contains(u"<page>1</page>"_s));
    EXPECT_TRUE(keresek[1].contains(u"<page>2</page>"_s));
    EXPECT_TRUE(keresek[0].contains(u"<dateFrom>2024-06-01</dateFrom>"_s));
    EXPECT_TRUE(keresek[0].contains(u"<dateTo>2024-06-30</dateTo>"_s));
    // Null delivery dates must leave the delivery filter out of the request, not send an empty
    // one.
    EXPECT_FALSE(keresek[0].contains(u"invoiceDelivery"_s));

    const auto s = Sorok(NAVZododoFejImportSql());
    // The two pages hold five digests, but B-2 stands on both and must give one row.
    ASSERT_EQ(s.size(), 4u);
    struct Vart {
        const char *id, *szam, *adoszam, *nev, *fizmod, *kelt, *telj, *esed, *deviza, *arfolyam, *netto, *afa,
            *nettobase, *afabase;
    };
    // Amounts have four decimals and the rate eight. The payment method is expected in capitals
    // although the digests of three invoices write it in small letters. The second row shows the
    // issue date standing in for the two missing dates.
    const Vart vart[] = {
        {"1", "A-1", "12345678", "Szállító & Társa Kft.", "TRANSFER", "2024-06-10", "2024-06-09", "2024-06-20", "HUF",
         "1.00000000", "905.0000", "244.3500", "905.0000", "244.3500"},
        {"2", "B-2", "87654321", "Bolt Bt.", "TRANSFER", "2024-06-10", "2024-06-10", "2024-06-10", "HUF", "1.00000000",
         "0.0000", "0.0000", "0.0000", "0.0000"},
        {"3", "C-3", "11223344", "Euro Kft.", "CASH", "2024-06-10", "2024-06-09", "2024-06-20", "EUR", "390.00000000",
         "100.0000", "27.0000", "39000.0000", "10530.0000"},
        {"4", "A-1/M", "12345678", "Szállító & Társa Kft.", "TRANSFER", "2024-06-10", "2024-06-09", "2024-06-20", "HUF",
         "1.00000000", "-1000.0000", "0.0000", "-1000.0000", "0.0000"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& r = s[i];
        const Vart& v = vart[i];
        EXPECT_EQ(r.at(u"id"_s), U(v.id));
        EXPECT_EQ(r.at(u"matchid"_s), u"0"_s);
        EXPECT_EQ(r.at(u"zododoszam"_s), U(v.szam));
        EXPECT_EQ(r.at(u"adoszam"_s), U(v.adoszam));
        EXPECT_EQ(r.at(u"ugyfelnev"_s), U(v.nev));
        EXPECT_EQ(r.at(u"fizmodkod"_s), u"0"_s);
        EXPECT_EQ(r.at(u"fizetesimod"_s), U(v.fizmod));
        // The date column may come back with a time after the date, so only the start of the text
        // is compared.
        EXPECT_TRUE(r.at(u"kelt"_s).startsWith(U(v.kelt)));
        EXPECT_TRUE(r.at(u"teljesites"_s).startsWith(U(v.telj)));
        EXPECT_TRUE(r.at(u"esedekesseg"_s).startsWith(U(v.esed)));
        EXPECT_EQ(r.at(u"devizanem"_s), U(v.deviza));
        EXPECT_EQ(r.at(u"arfolyam"_s), U(v.arfolyam));
        EXPECT_EQ(r.at(u"netto"_s), U(v.netto));
        EXPECT_EQ(r.at(u"afa"_s), U(v.afa));
        EXPECT_EQ(r.at(u"nettobase"_s), U(v.nettobase));
        EXPECT_EQ(r.at(u"afabase"_s), U(v.afabase));
    }
    // Only the Hungarian partner of that tax number.
    EXPECT_EQ(s[0].at(u"ugyfelid"_s), QString::number(partner));
    EXPECT_EQ(s[3].at(u"ugyfelid"_s), QString::number(partner));
    // A tax number that belongs to no partner leaves 0 in ugyfelid; the row is still offered.
    EXPECT_EQ(s[2].at(u"ugyfelid"_s), u"0"_s);
}

TEST_F(BejovoIdoszak, EveryInvoiceBecomesLinesAddingUpToItsHeader)
{
    ASSERT_TRUE(Import());
    // The ids of the VAT rates belong to the database, so the expected codes are looked up by
    // short name instead of being written as numbers.
    const int aafa = k.Sql(u"select id from afakulcs where rovidnev = 'AAM'"_s).toInt();
    const int afa27 = k.Sql(u"select id from afakulcs where rovidnev = '27%'"_s).toInt();
    struct Tetel {
        QString nev, mee, menny, enetto, ebrutto, netto, afa, brutto;
        int afakod, termekid;
    };
    // netto and afa are the expected totals of the header row after the fetch, which the line rows
    // must also add up to.
    struct Eset {
        QString szam;
        std::vector<Tetel> tetelek;
        QString netto, afa;
    };
    const Eset esetek[] = {
        {u"A-1"_s,
         {{U("Kovács' bor"), u"db"_s, u"10.000000"_s, u"100.0000"_s, u"127.0000"_s, u"1000.0000"_s, u"270.0000"_s,
           u"1270.0000"_s, afa27, termek},
          // 0.004 kg would be 0.00 at two decimals: it keeps its own quantity and its amounts.
          {U("Sáfrány"), u"kg"_s, u"0.004000"_s, u"1250.0000"_s, u"1587.5000"_s, u"5.0000"_s, u"1.3500"_s, u"6.3500"_s,
           afa27, 0},
          // The discount without quantity counts once.
          {U("Engedmény"), u"-"_s, u"1.000000"_s, u"-100.0000"_s, u"-127.0000"_s, u"-100.0000"_s, u"-27.0000"_s,
           u"-127.0000"_s, afa27, 0}},
         u"905.0000"_s,
         u"244.3500"_s},
        // 1270 × 0.2126 = 270.002: VAT 270.00 and the simplified header takes the line sums.
        {u"B-2"_s,
         {{U("Kenyér"), u"cs"_s, u"2.000000"_s, u"500.0000"_s, u"635.0000"_s, u"1000.0000"_s, u"270.0000"_s,
           u"1270.0000"_s, afa27, 0}},
         u"1000.0000"_s,
         u"270.0000"_s},
        // A euro invoice keeps its euro amounts.
        {u"C-3"_s,
         {{u"Consulting"_s, U("óra"), u"1.000000"_s, u"100.0000"_s, u"127.0000"_s, u"100.0000"_s, u"27.0000"_s,
           u"127.0000"_s, afa27, 0}},
         u"100.0000"_s,
         u"27.0000"_s},
        // The exempt case "UNKNOWN" is AAM; the line with neither quantity nor amounts is dropped.
        {u"A-1/M"_s,
         {{U("Visszáru"), u"db"_s, u"-2.000000"_s, u"500.0000"_s, u"500.0000"_s, u"-1000.0000"_s, u"0.0000"_s,
           u"-1000.0000"_s, aafa, 0}},
         u"-1000.0000"_s,
         u"0.0000"_s},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.szam.toStdString());
        const int fej = FejId(e.szam);
        ASSERT_GT(fej, 0);
        // The last argument is the number of quantity decimals, 2 here. Quantities that would
        // round to zero are the exception shown by the second line of A-1.
        ASSERT_TRUE(BejovoZododoLetoltes(kliens, fej, 2));
        EXPECT_TRUE(keresek.last().contains(u"<invoiceNumber>"_s + e.szam + u"</invoiceNumber>"_s));
        EXPECT_TRUE(keresek.last().contains(u"<invoiceDirection>INBOUND</invoiceDirection>"_s));
        const auto s = Sorok(NAVZododoTetelImportSql());
        // The row count also proves that a fetch replaces the lines of the previous invoice: after
        // the three lines of A-1, B-2 must leave exactly one.
        ASSERT_EQ(s.size(), e.tetelek.size());
        for (size_t i = 0; i < s.size(); ++i) {
            const Tetel& t = e.tetelek[i];
            EXPECT_EQ(s[i].at(u"fejid"_s), QString::number(fej));
            EXPECT_EQ(s[i].at(u"termeknev"_s), t.nev);
            EXPECT_EQ(s[i].at(u"termekid"_s), QString::number(t.termekid));
            EXPECT_EQ(s[i].at(u"mee"_s), t.mee);
            EXPECT_EQ(s[i].at(u"mennyiseg"_s), t.menny);
            EXPECT_EQ(s[i].at(u"egysegarnetto"_s), t.enetto);
            EXPECT_EQ(s[i].at(u"egysegarbrutto"_s), t.ebrutto);
            EXPECT_EQ(s[i].at(u"netto"_s), t.netto);
            EXPECT_EQ(s[i].at(u"afa"_s), t.afa);
            EXPECT_EQ(s[i].at(u"brutto"_s), t.brutto);
            EXPECT_EQ(s[i].at(u"afakod"_s), QString::number(t.afakod));
            EXPECT_EQ(s[i].at(u"szazalekbanlevonhato"_s), u"100.000000"_s);
        }
        // Read again after the fetch, since processing the lines may change the header. For B-2
        // the zeros of the digest have become 1000 and 270 by now.
        const auto fejSor = Sorok(u"select netto, afa from tempnavbejszamlafejimport where id = "_s
                                  + QString::number(fej));
        EXPECT_EQ(fejSor[0].at(u"netto"_s), e.netto);
        EXPECT_EQ(fejSor[0].at(u"afa"_s), e.afa);
        const auto osszeg = Sorok(u"select sum(netto) as n, sum(afa) as a from tempnavbejszamlatetelimport"_s);
        EXPECT_EQ(osszeg[0].at(u"n"_s), e.netto);
        EXPECT_EQ(osszeg[0].at(u"a"_s), e.afa);
    }
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

TEST_F(BejovoIdoszak, RepeatedDownloadOffersNothingTwice)
{
    ASSERT_TRUE(Import());
    // The second import has to start from an empty header table; otherwise the four invoices would
    // be there twice.
    ASSERT_TRUE(Import());
    EXPECT_EQ(Sorok(NAVZododoFejImportSql()).size(), 4u);
    const int fej = FejId(u"A-1"_s);
    ASSERT_TRUE(BejovoZododoLetoltes(kliens, fej, 2));
    // Fetching the same invoice again replaces its three lines and does not add to them.
    ASSERT_TRUE(BejovoZododoLetoltes(kliens, fej, 2));
    EXPECT_EQ(Sorok(NAVZododoTetelImportSql()).size(), 3u);

    // The import window records A-1 (its number in another letter case) for the partner.
    const auto rogzites = [&](const QString& szam, int ugyfel) {
        k.Sql(u"insert into bejovozododo (zododoszam, ugyfelid, fizmodkod, kelt, teljesites, esedekesseg, "
              "tizedesbeallitasok, devizanem) values (?, ?, 2, '2024-06-10', '2024-06-10', '2024-06-10', '2222', "
              "'HUF')"_s,
              {szam, ugyfel});
    };
    // The service knows this invoice as A-1. The lower case letter must still count as the same
    // number for the same partner.
    rogzites(u"a-1"_s, partner);
    ASSERT_TRUE(Import());
    const auto s = Sorok(NAVZododoFejImportSql());
    // B-2, C-3 and A-1/M remain. The modification stays although A-1 is recorded, because the
    // whole number has to match and not its beginning.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].at(u"zododoszam"_s), u"B-2"_s);
    EXPECT_EQ(s[2].at(u"zododoszam"_s), u"A-1/M"_s);

    rogzites(u"A-1/M"_s, partner);
    // Creates the two missing partners with the tax numbers of the digests, 87654321 for B-2 and
    // 11223344 for C-3, and records their invoices. From here on nothing of the period is left to
    // offer.
    for (const char* adoszam : {"87654321", "11223344"})
        rogzites(adoszam[0] == '8' ? u"B-2"_s : u"C-3"_s, k.Partner(U(adoszam), U(adoszam)));
    // Finding invoices that are all recorded already is reported with its own message, different
    // from the one for an empty period.
    EXPECT_FALSE(Import());
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, U("Figyelmeztetés"));
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              U("A megadott időszakban nincs olyan letölthető bejövő számla, ami ne lenne rögzítve!"));
}

TEST_F(BejovoTeszt, PagesAndFailuresOfTheDigestQuery)
{
    const Kivonat egy{u"X-1"_s, u"12345678"_s, u"Egy Kft."_s, u"HUF"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s};
    Kivonat tul = egy;
    tul.szam = u"X-2"_s;
    tul.netto = u"1000000000000000000000"_s; // too big for the column: the row cannot be stored
    const QString letoltes = U("A bejövő számlák letöltése nem sikerült!");
    // The hint about the slower delivery date search is added only when the failed query used
    // delivery dates; compare the two "no answer" cases.
    const QString karbantartas
        = letoltes
          + U("\r\nKözponti NAV adatbázis karbantartása miatt a bejövő számlák online letöltésénél lassulás "
              "tapasztalható! A lassulás elkerülése érdekében csak a kelte dátumra szűrjön és ideiglenesen ne "
              "használja a teljesítés dátumra való szűrést!");
    // szallitas tells whether the import is called with delivery dates, vart is its expected
    // result and keresek the number of requests it may send. An empty uzenet means that no warning
    // is allowed.
    struct Eset {
        const char* nev;
        QMap<int, QString> oldalak;
        bool szallitas;
        bool vart;
        int keresek;
        QString uzenet;
    };
    // The last case offers two pages but expects one request: when a row cannot be stored the
    // import stops and does not ask for the next page.
    const Eset esetek[] = {
        {"three pages",
         {{1, KivonatOldal(1, 3, {egy})}, {2, KivonatOldal(2, 3, {})}, {3, KivonatOldal(3, 3, {})}},
         false,
         true,
         3,
         {}},
        {"one page", {{1, KivonatOldal(1, 1, {egy})}}, false, true, 1, {}},
        {"no page",
         {{1, KivonatOldal(1, 0, {})}},
         false,
         false,
         1,
         U("A megadott időszakban nincs letölthető bejövő számla!")},
        {"no answer", {}, false, false, 1, letoltes},
        {"no answer with delivery dates", {}, true, false, 1, karbantartas},
        {"a row not stored",
         {{1, KivonatOldal(1, 2, {egy, tul})}},
         false,
         false,
         1,
         U("A bejövő számlák lementése nem sikerült!")},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        oldalak = e.oldalak;
        // The cases share one fixture, so the requests and messages of the previous case are
        // removed before the counts are compared.
        keresek.clear();
        uzenetek.uzenetek.clear();
        EXPECT_EQ(e.szallitas ? Import(QDate(2024, 5, 1), QDate(2024, 6, 30)) : Import(), e.vart);
        EXPECT_EQ(keresek.size(), e.keresek);
        if (e.uzenet.isEmpty()) {
            EXPECT_TRUE(uzenetek.uzenetek.empty());
        } else {
            ASSERT_FALSE(uzenetek.uzenetek.empty());
            // A failed query may put messages of its own before this one, so the last message is
            // the one checked.
            EXPECT_EQ(uzenetek.uzenetek.back().cim, U("Figyelmeztetés"));
            EXPECT_EQ(uzenetek.uzenetek.back().szoveg, e.uzenet);
        }
        if (e.szallitas) {
            // Line breaks are removed so that neighbouring elements can be searched for as one
            // piece of text.
            const QString torzs = QString(keresek[0]).remove(u"\r\n"_s);
            EXPECT_TRUE(torzs.contains(u"<queryOperator>GTE</queryOperator><queryValue>2024-05-01</queryValue>"_s));
            EXPECT_TRUE(torzs.contains(u"<queryOperator>LTE</queryOperator><queryValue>2024-06-30</queryValue>"_s));
        }
    }
}

TEST_F(BejovoTeszt, WithoutNavAccountNothingIsAsked)
{
    // Emptied after SetUp has created the client, so the check has to look at the setting at the
    // time of the call. The refusal must come before any request is sent.
    k.Beallitas(u"NAVONLINE-USER"_s, QString());
    EXPECT_FALSE(Import());
    EXPECT_TRUE(keresek.isEmpty());
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, U("Ez a funkció csak NAV bekötés esetén használható!"));
}

TEST_F(BejovoTeszt, LongTextsAreCutToTheirColumnsAndReported)
{
    const QString szam = u"SZ-2024/000000000000000001234"_s; // 29 characters
    // 120 characters for a column of 100, so the last 20 are lost in the header row.
    const QString nev = QString(120, u'N');
    oldalak[1] = KivonatOldal(1, 1, {{szam, u"12345678"_s, nev, u"HUF"_s, u"10"_s, u"10"_s, u"2.7"_s, u"2.7"_s}});
    szamlak[szam] = AdatValasz(SzamlaAdat(u"NORMAL"_s, u"HUF"_s, u"1"_s,
                                          NormalSor(1, QString(110, u'T'), u"1"_s,
                                                    u"<unitOfMeasure>OWN</unitOfMeasure><unitOfMeasureOwn>raklap"
                                                    "</unitOfMeasureOwn>"_s,
                                                    Szazalek("0.27"), u"10"_s, u"10"_s, u"2.7"_s, u"2.7"_s))
                                   .toUtf8(),
                               false);
    ASSERT_TRUE(Import());
    const auto fej = Sorok(NAVZododoFejImportSql());
    ASSERT_EQ(fej.size(), 1u);
    EXPECT_EQ(fej[0].at(u"zododoszam"_s), szam.left(26));
    EXPECT_EQ(fej[0].at(u"ugyfelnev"_s), nev.left(100));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    // The message lists the texts in full, each after the full invoice number, so the user can see
    // what was cut. The parts are separated by a carriage return.
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              U("A bejövő számla alábbi szövegei hosszabbak a tárolhatónál, ezért rövidítve kerültek átvételre:\r")
                  + u"Bizonylatszám "_s + szam + u", partner neve: "_s + nev + u"\rBizonylatszám "_s + szam
                  + U(", bizonylatszám: ") + szam);

    // The invoice is fetched by its whole number and not lost.
    ASSERT_TRUE(BejovoZododoLetoltes(kliens, 1, 2));
    EXPECT_TRUE(keresek.last().contains(u"<invoiceNumber>"_s + szam + u"</invoiceNumber>"_s));
    EXPECT_TRUE(keresek.last().contains(u"<supplierTaxNumber>12345678</supplierTaxNumber>"_s));
    const auto t = Sorok(NAVZododoTetelImportSql());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].at(u"termeknev"_s), QString(100, u'T'));
    // The unit column holds five characters, so "raklap" loses its last letter. The line is stored
    // all the same, with its amounts unchanged.
    EXPECT_EQ(t[0].at(u"mee"_s), u"rakla"_s);
    EXPECT_EQ(t[0].at(u"netto"_s), u"10.0000"_s);
    ASSERT_EQ(uzenetek.uzenetek.size(), 2u);
    // This second message takes the partner name and the number from the header row, where they
    // are already cut to 100 and 26 characters, while the texts of the line appear in full.
    EXPECT_EQ(uzenetek.uzenetek[1].szoveg,
              U("A bejövő számla alábbi szövegei hosszabbak a tárolhatónál, ezért rövidítve kerültek átvételre:\r"
                "Partner neve: ")
                  + nev.left(100) + U("\rBizonylatszám: ") + szam.left(26) + U("\rMegnevezés: ") + QString(110, u'T')
                  + U("\rMennyiségi egység: raklap"));
}

TEST_F(BejovoTeszt, CompressedDataThatCannotBeUnpackedSkipsTheInvoice)
{
    oldalak[1] = KivonatOldal(1, 1,
                              {{u"G-1"_s, u"12345678"_s, u"Gzip Kft."_s, u"HUF"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s}});
    const QByteArray joSzamla = SzamlaAdat(u"NORMAL"_s, u"HUF"_s, u"1"_s,
                                           NormalSor(1, u"A"_s, u"1"_s, Db(), Szazalek("0.27"), u"1"_s, u"1"_s,
                                                     u"0.27"_s, u"0.27"_s))
                                    .toUtf8();
    // A valid invoice followed by as many spaces as the limit has bytes, so it unpacks to more
    // than the limit. White space after the root element is allowed in XML, which leaves the size
    // as the only reason to refuse it.
    QByteArray bomba = joSzamla;
    bomba.append(QByteArray(kBejovoKitomoritesKorlat, ' '));
    struct Eset {
        const char* nev;
        QByteArray adat;
    };
    // Each case is marked as compressed in the reply. The first is plain XML. The second keeps the
    // gzip header, but its stream ends after 40 bytes. The third is a complete gzip stream whose
    // content is too large.
    const Eset esetek[] = {
        {"no gzip", joSzamla},
        {"cut short", Gzip(joSzamla).left(40)},
        {"larger than the limit", Gzip(bomba)},
    };
    ASSERT_TRUE(Import());
    // An earlier invoice's lines are not left behind for the skipped one.
    szamlak[u"G-1"_s] = AdatValasz(Gzip(joSzamla), true);
    ASSERT_TRUE(BejovoZododoLetoltes(kliens, 1, 2));
    // One line row exists before the first failing case, so the zero expected in the loop shows
    // that a refused invoice also clears the table.
    EXPECT_EQ(Sorok(NAVZododoTetelImportSql()).size(), 1u);
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        uzenetek.uzenetek.clear();
        szamlak[u"G-1"_s] = AdatValasz(e.adat, true);
        EXPECT_FALSE(BejovoZododoLetoltes(kliens, 1, 2));
        ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
        EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
                  U("A számla adatszolgáltást annak kiállítója betömörítette, de a kitömörítés nem sikerült!"));
        EXPECT_EQ(Sorok(NAVZododoTetelImportSql()).size(), 0u);
    }
}

TEST_F(BejovoTeszt, ALineThatCannotBeStoredSkipsTheInvoiceWithItsNames)
{
    oldalak[1] = KivonatOldal(1, 1,
                              {{u"H-1"_s, u"12345678"_s, U("Hibás Kft."), u"HUF"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s}});
    // The first line is a good one and the second has a net amount too big to store. An invoice is
    // taken whole or not at all, so the good line must not remain either.
    szamlak[u"H-1"_s] = AdatValasz(
        SzamlaAdat(u"NORMAL"_s, u"HUF"_s, u"1"_s,
                   NormalSor(1, u"A"_s, u"1"_s, Db(), Szazalek("0.27"), u"1"_s, u"1"_s, u"0.27"_s, u"0.27"_s)
                       + NormalSor(2, u"B"_s, u"1"_s, Db(), Szazalek("0.27"), u"1e30"_s, u"100000000000000000000000"_s,
                                   u"0"_s, u"0"_s))
            .toUtf8(),
        false);
    ASSERT_TRUE(Import());
    EXPECT_FALSE(BejovoZododoLetoltes(kliens, 1, 2));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    // The warning names the partner and the invoice number, since the skipped invoice has to be
    // identifiable from the message alone.
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              U("A bejövő számla feldolgozása nem sikerült, így kihagyásra került:\rPartner neve: Hibás Kft.\r"
                "Bizonylatszám: H-1"));
    EXPECT_EQ(Sorok(NAVZododoTetelImportSql()).size(), 0u);
}

TEST(BejovoKitomorites, GzipRoundTripAndLimit)
{
    const QByteArray adat(100000, 'x');
    QByteArray ki;
    EXPECT_TRUE(GzipKitomorites(Gzip(adat), ki));
    EXPECT_EQ(ki, adat);
    // The limit is inclusive: 100000 bytes are refused at 99999 and accepted at exactly 100000.
    EXPECT_FALSE(GzipKitomorites(Gzip(adat), ki, 99999));
    // ki still held the result of the previous call. A refusal has to empty it, so that no caller
    // works on old or partial data.
    EXPECT_TRUE(ki.isEmpty());
    EXPECT_TRUE(GzipKitomorites(Gzip(adat), ki, 100000));
}

} // namespace

namespace {

// One invoice line at a time through the processing: the VAT code and the amounts by version,
// category and exemption element.
TEST_F(BejovoTeszt, VatCodesAndAmountsOfOneLine)
{
    // Provides the header row with id 1 that the direct calls below refer to. Its amounts are zero
    // and are not checked.
    oldalak[1] = KivonatOldal(1, 1, {{u"V-1"_s, u"12345678"_s, u"V Kft."_s, u"HUF"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}});
    ASSERT_TRUE(Import());
    const auto kod = [&](const char* rovid) {
        return k.Sql(u"select id from afakulcs where rovidnev = ?"_s, {U(rovid)}).toInt();
    };
    // The net amount is 80 in the invoice's currency and 100 in forints, although the currency is
    // the forint. The difference is what shows which of the two elements was read. %1 takes the
    // rate element and %2 the VAT data or nothing.
    const QString osszegek = u"<lineAmountsNormal><lineNetAmountData><lineNetAmount>80</lineNetAmount>"
                             "<lineNetAmountHUF>100</lineNetAmountHUF></lineNetAmountData><lineVatRate>%1</lineVatRate>"
                             "%2</lineAmountsNormal>"_s;
    // 21.6 is 27 % of 80, and 27 is 27 % of 100.
    const QString afaAdat = u"<lineVatData><lineVatAmount>21.6</lineVatAmount><lineVatAmountHUF>27</lineVatAmountHUF>"
                            "</lineVatData>"_s;
    // osszeg is the complete amounts element of the line. kategoria goes into the document, while
    // verzio is passed beside it, as the service gives it outside the invoice data.
    struct Eset {
        const char* nev;
        QString kategoria, verzio, osszeg;
        int afakod;
        QString netto, afa;
    };
    const Eset esetek[] = {
        {"27 %, forint amounts of version 3.0", u"NORMAL"_s, u"3.0"_s, osszegek.arg(Szazalek("0.27"), afaAdat),
         kod("27%"), u"100.0000"_s, u"27.0000"_s},
        {"version 1.1 takes the invoice currency's amounts", u"NORMAL"_s, u"1.1"_s,
         osszegek.arg(Szazalek("0.27"), afaAdat), kod("27%"), u"80.0000"_s, u"27.0000"_s},
        {"18 %, VAT computed when not given", u"NORMAL"_s, u"3.0"_s, osszegek.arg(Szazalek("0.18"), QString()),
         kod("18%"), u"100.0000"_s, u"18.0000"_s},
        {"an unknown rate falls back to the default", u"NORMAL"_s, u"3.0"_s, osszegek.arg(Szazalek("0.3"), QString()),
         kod("27%"), u"100.0000"_s, u"30.0000"_s},
        {"exempt TAM", u"NORMAL"_s, u"3.0"_s,
         osszegek.arg(u"<vatExemption><case>TAM</case><reason>x</reason></vatExemption>"_s, afaAdat), kod("TAM"),
         u"100.0000"_s, u"0.0000"_s},
        {"out of scope as a flag of the old versions", u"NORMAL"_s, u"2.0"_s,
         osszegek.arg(u"<vatOutOfScope>true</vatOutOfScope>"_s, QString()), kod("ÁKK"), u"100.0000"_s, u"0.0000"_s},
        {"domestic reverse charge", u"NORMAL"_s, u"3.0"_s,
         osszegek.arg(u"<vatDomesticReverseCharge>true</vatDomesticReverseCharge>"_s, QString()), kod("FAD"),
         u"100.0000"_s, u"0.0000"_s},
        {"a case without a 0 % rate", u"NORMAL"_s, u"3.0"_s,
         osszegek.arg(u"<marginSchemeIndicator>TRAVEL_AGENCY</marginSchemeIndicator>"_s, QString()), 0, u"100.0000"_s,
         u"0.0000"_s},
        {"0 % without a case: annex 3/B, no such rate here", u"NORMAL"_s, u"3.0"_s,
         osszegek.arg(Szazalek("0"), QString()), 0, u"100.0000"_s, u"0.0000"_s},
        {"simplified of version 2.0 reads lineVatContent", u"SIMPLIFIED"_s, u"2.0"_s,
         u"<lineAmountsSimplified><lineVatRate><lineVatContent>0.0476</lineVatContent></lineVatRate>"
         "<lineGrossAmountSimplified>105</lineGrossAmountSimplified><lineGrossAmountSimplifiedHUF>105"
         "</lineGrossAmountSimplifiedHUF></lineAmountsSimplified>"_s,
         kod("5%"), u"100.0000"_s, u"5.0000"_s},
        {"simplified without content is exempt", u"SIMPLIFIED"_s, u"3.0"_s,
         u"<lineAmountsSimplified><lineVatRate><vatExemption><case>AAM</case></vatExemption></lineVatRate>"
         "<lineGrossAmountSimplified>100</lineGrossAmountSimplified><lineGrossAmountSimplifiedHUF>100"
         "</lineGrossAmountSimplifiedHUF></lineAmountsSimplified>"_s,
         kod("AAM"), u"100.0000"_s, u"0.0000"_s},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const QString sor = u"<line><lineNumber>1</lineNumber><lineDescription>X</lineDescription>"
                            "<quantity>1</quantity><unitOfMeasure>PIECE</unitOfMeasure>"_s
                            + e.osszeg + u"</line>"_s;
        // Called directly, without client or request, so only the processing is tested. Each call
        // replaces the row of the previous case, which is why one row is expected every time.
        ASSERT_TRUE(BejovoszamlaFeldolgozas(k.ceg, 1, SzamlaAdat(e.kategoria, u"HUF"_s, u"1"_s, sor).toUtf8(), e.verzio,
                                            u"false"_s, 2));
        const auto t = Sorok(NAVZododoTetelImportSql());
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].at(u"afakod"_s), QString::number(e.afakod));
        EXPECT_EQ(t[0].at(u"netto"_s), e.netto);
        EXPECT_EQ(t[0].at(u"afa"_s), e.afa);
    }
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

} // namespace

// The download through the real xmlkuldo against the stand-in service.
namespace {

Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Takes the net and VAT amounts and derives the gross amount and the unit prices from them. menny
// must not be zero because it is a divisor. Unlike in Szazalek, kulcs is a whole percentage, 27
// and not 0.27.
TNavXmlTetel Tetel(const QString& nev, const QString& mee, const char* menny, const char* netto, const char* afa,
                   int kulcs, const char* rovid)
{
    TNavXmlTetel t;
    t.Nev = nev;
    t.Mee = mee;
    t.Mennyiseg = D(menny);
    t.Netto = D(netto);
    t.Afa = D(afa);
    // The gross amount has to be set before the gross unit price that is computed from it. With 5
    // net, 1.35 VAT and 0.004 kg the unit prices are 1250 and 1587.5.
    t.Brutto = t.Netto + t.Afa;
    t.EgysegarNetto = t.Netto / t.Mennyiseg;
    t.EgysegarBrutto = t.Brutto / t.Mennyiseg;
    t.Kulcs = Decimal(kulcs);
    t.AfaRovidNev = QString::fromUtf8(rovid);
    return t;
}

// A supplier's invoice data document as the service keeps it, written by the program's own
// invoice data writer, so it follows the schema.
QByteArray Szamla(const QString& szam, const QString& deviza, const char* arfolyam, std::vector<TNavXmlTetel> tetelek,
                  const QDate& kelt = QDate(2024, 6, 10))
{
    TNavSzamlaAdat a;
    a.Szamlaszam = szam;
    // One date serves as issue, delivery and due date, so kelt alone decides whether the invoice
    // belongs to the period asked for.
    a.Kelt = a.Teljesites = a.Esedekesseg = kelt;
    a.Deviza = deviza;
    a.Arfolyam = D(arfolyam);
    a.FizmodNev = u"átutalás"_s;
    // The full number without hyphens. The digests and the data requests are expected to carry its
    // first eight digits, 12345676.
    a.Szallito.Adoszam = u"12345676241"_s;
    a.Szallito.Nev = u"Szállító & Társa Kft."_s;
    a.Szallito.Irsz = u"1011"_s;
    a.Szallito.Varos = u"Budapest"_s;
    a.Szallito.Utca = u"Fő utca 1."_s;
    a.Vevo.Adoszam = u"87654321242"_s;
    a.Vevo.Nev = u"Vevő Kft."_s;
    a.Vevo.Irsz = u"7621"_s;
    a.Vevo.Varos = u"Pécs"_s;
    a.Vevo.Utca = u"Kossuth tér 2."_s;
    a.Tetelek = tetelek;
    // Builds the VAT summary of the document from its lines, one row for each short name. The four
    // lines of tetelekA give two rows: 27 % with 905 net and 244.35 VAT, and 5 % with 200 and 10.
    for (const TNavXmlTetel& t : tetelek) {
        auto it = std::find_if(a.AfaBontas.begin(), a.AfaBontas.end(),
                               [&](const TNavXmlAfaSor& s) { return s.RovidNev == t.AfaRovidNev; });
        // A rate seen for the first time gets a row at the end, so the summary follows the order
        // of the lines. The iterator is taken from insert because the insertion may invalidate the
        // old one.
        if (it == a.AfaBontas.end())
            it = a.AfaBontas.insert(a.AfaBontas.end(), {t.Kulcs, 0, t.AfaRovidNev, {}, {}});
        it->Netto += t.Netto;
        it->Afa += t.Afa;
    }
    return InvoiceDataXml(a).toUtf8();
}

class BejovoHelyettes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nav.fut());
        ASSERT_TRUE(nav.Beallitas(k.ceg));
        SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, mappa.path());
        kliens = nav.Kliens(k.ceg);
        // Matched by the first eight digits with the supplier of all the documents below, so each
        // header row is expected to find this partner.
        partner = k.Partner(u"Szállító Kft."_s, u"12345676-2-41"_s);

        // Three invoices of June, one of them compressed, a modification, and two that the
        // period leaves out.
        tetelekA = {Tetel(u"Bor"_s, u"db"_s, "10", "1000", "270", 27, "27%"),
                    Tetel(u"Sáfrány"_s, u"kg"_s, "0.004", "5", "1.35", 27, "27%"),
                    Tetel(u"Engedmény"_s, u"db"_s, "1", "-100", "-27", 27, "27%"),
                    Tetel(u"Könyv"_s, u"db"_s, "2", "200", "10", 5, "5%")};
        nav.Szamla({u"BE-1"_s, u"INBOUND"_s, Szamla(u"BE-1"_s, u"HUF"_s, "1", tetelekA)});
        // The last value makes the service hand out this invoice compressed.
        nav.Szamla({u"BE-2"_s, u"INBOUND"_s,
                    Szamla(u"BE-2"_s, u"HUF"_s, "1", {Tetel(u"Szerviz"_s, U("óra"), "3", "3000", "810", 27, "27%")}),
                    true});
        // The line amounts are in euros; 390 is the forint rate of the whole invoice.
        nav.Szamla(
            {u"BE-3"_s, u"INBOUND"_s,
             Szamla(u"BE-3"_s, u"EUR"_s, "390", {Tetel(u"Consulting"_s, U("óra"), "1", "100", "27", 27, "27%")})});
        nav.Szamla({u"BE-1/M"_s, u"INBOUND"_s,
                    Szamla(u"BE-1/M"_s, u"HUF"_s, "1", {Tetel(u"Bor"_s, u"db"_s, "-2", "-200", "-54", 27, "27%")})});
        // Dated one day after the end of the period, so a wrong upper bound would let it in.
        nav.Szamla({u"BE-7"_s, u"INBOUND"_s,
                    Szamla(u"BE-7"_s, u"HUF"_s, "1", {Tetel(u"Bor"_s, u"db"_s, "1", "100", "27", 27, "27%")},
                           QDate(2024, 7, 1))});
        // Its date is within June. It is left out because it is an outgoing invoice, so a request
        // with the wrong direction would bring it in.
        nav.Szamla({u"KI-1"_s, u"OUTBOUND"_s,
                    Szamla(u"KI-1"_s, u"HUF"_s, "1", {Tetel(u"Bor"_s, u"db"_s, "1", "100", "27", 27, "27%")})});
    }

    bool Import() { return BejovoZododoImport(kliens, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, {}); }

    std::vector<std::map<QString, QString>> Sorok(const QString& sql) { return ::Sorok(k.ceg, sql); }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    teszt::NavHelyettes nav;
    teszt::UzenetFigyelo uzenetek;
    QTemporaryDir mappa;
    NavKliens kliens;
    int partner = 0;
    std::vector<TNavXmlTetel> tetelekA;
};

TEST_F(BejovoHelyettes, APeriodIsDownloadedInvoiceByInvoiceWithEveryAmount)
{
    // The documents themselves follow the schema.
    EXPECT_EQ(
        teszt::XsdHibak(Szamla(u"BE-1"_s, u"HUF"_s, "1", tetelekA), teszt::NavXsd(u"invoiceData.xsd"_s)).toStdString(),
        "");
    ASSERT_TRUE(Import());
    const auto fej = Sorok(NAVZododoFejImportSql());
    ASSERT_EQ(fej.size(), 4u);
    QStringList szamok;
    for (const auto& f : fej) {
        szamok << f.at(u"zododoszam"_s);
        EXPECT_EQ(f.at(u"adoszam"_s), u"12345676"_s);
        EXPECT_EQ(f.at(u"ugyfelnev"_s), U("Szállító & Társa Kft."));
        EXPECT_EQ(f.at(u"ugyfelid"_s), QString::number(partner));
        EXPECT_TRUE(f.at(u"kelt"_s).startsWith(u"2024-06-10"_s));
    }
    // The header rows keep the order in which the invoices were added to the service. The loop
    // below relies on this, as it uses one index for both fej and esetek.
    EXPECT_EQ(szamok, (QStringList{u"BE-1"_s, u"BE-2"_s, u"BE-3"_s, u"BE-1/M"_s}));

    struct Tetel {
        const char *nev, *mee, *menny, *netto, *afa, *brutto, *kulcs;
    };
    struct Eset {
        QString szam;
        std::vector<Tetel> tetelek;
        const char *netto, *afa, *arfolyam;
    };
    // The totals are those of the lines, for BE-1 1105 and 254.35. BE-2 comes compressed and must
    // look no different from a plain one.
    const Eset esetek[] = {
        {u"BE-1"_s,
         {{"Bor", "db", "10.000000", "1000.0000", "270.0000", "1270.0000", "27%"},
          {"Sáfrány", "kg", "0.004000", "5.0000", "1.3500", "6.3500", "27%"},
          {"Engedmény", "db", "1.000000", "-100.0000", "-27.0000", "-127.0000", "27%"},
          {"Könyv", "db", "2.000000", "200.0000", "10.0000", "210.0000", "5%"}},
         "1105.0000",
         "254.3500",
         "1.00000000"},
        {u"BE-2"_s,
         {{"Szerviz", "óra", "3.000000", "3000.0000", "810.0000", "3810.0000", "27%"}},
         "3000.0000",
         "810.0000",
         "1.00000000"},
        // In euros, at the invoice's own rate.
        {u"BE-3"_s,
         {{"Consulting", "óra", "1.000000", "100.0000", "27.0000", "127.0000", "27%"}},
         "100.0000",
         "27.0000",
         "390.00000000"},
        {u"BE-1/M"_s,
         {{"Bor", "db", "-2.000000", "-200.0000", "-54.0000", "-254.0000", "27%"}},
         "-200.0000",
         "-54.0000",
         "1.00000000"},
    };
    for (size_t i = 0; i < std::size(esetek); ++i) {
        const Eset& e = esetek[i];
        SCOPED_TRACE(e.szam.toStdString());
        const int fejId = fej[i].at(u"id"_s).toInt();
        ASSERT_TRUE(BejovoZododoLetoltes(kliens, fejId, 2));
        // The left join keeps a line whose code matches no VAT rate. It then fails on the rate
        // name instead of vanishing from the result. Ordering by id gives the lines in the order
        // they were stored.
        const auto t = Sorok(u"select t.*, a.rovidnev from tempnavbejszamlatetelimport t "
                             "left join afakulcs a on a.id = t.afakod order by t.id"_s);
        ASSERT_EQ(t.size(), e.tetelek.size());
        for (size_t j = 0; j < t.size(); ++j) {
            const Tetel& v = e.tetelek[j];
            EXPECT_EQ(t[j].at(u"fejid"_s), QString::number(fejId));
            EXPECT_EQ(t[j].at(u"termeknev"_s), U(v.nev));
            EXPECT_EQ(t[j].at(u"mee"_s), U(v.mee));
            EXPECT_EQ(t[j].at(u"mennyiseg"_s), U(v.menny));
            EXPECT_EQ(t[j].at(u"netto"_s), U(v.netto));
            EXPECT_EQ(t[j].at(u"afa"_s), U(v.afa));
            EXPECT_EQ(t[j].at(u"brutto"_s), U(v.brutto));
            EXPECT_EQ(t[j].at(u"rovidnev"_s), U(v.kulcs));
        }
        // The lines add up to the invoice's totals.
        const auto ossz = Sorok(u"select sum(netto) as n, sum(afa) as a from tempnavbejszamlatetelimport"_s);
        EXPECT_EQ(ossz[0].at(u"n"_s), U(e.netto));
        EXPECT_EQ(ossz[0].at(u"a"_s), U(e.afa));
        const auto f = Sorok(u"select arfolyam from tempnavbejszamlafejimport where id = "_s + QString::number(fejId));
        EXPECT_EQ(f[0].at(u"arfolyam"_s), U(e.arfolyam));
    }
    const auto adatKeresek = nav.Keresek(u"queryInvoiceData"_s);
    // One data request for each invoice, so nothing is fetched twice and the two invoices outside
    // the selection are not fetched at all.
    ASSERT_EQ(adatKeresek.size(), 4);
    EXPECT_TRUE(adatKeresek[0].torzs.contains(u"<supplierTaxNumber>12345676</supplierTaxNumber>"_s));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

TEST_F(BejovoHelyettes, ARepeatedDownloadOffersOnlyWhatIsNotRecorded)
{
    ASSERT_TRUE(Import());
    ASSERT_TRUE(Import());
    EXPECT_EQ(Sorok(NAVZododoFejImportSql()).size(), 4u);
    // Both are recorded for the partner matched by the import, since a recorded invoice is
    // identified by its number together with the partner.
    for (const char* szam : {"BE-1", "BE-3"})
        k.Sql(u"insert into bejovozododo (zododoszam, ugyfelid, fizmodkod, kelt, teljesites, esedekesseg, "
              "tizedesbeallitasok, devizanem) values (?, ?, 2, '2024-06-10', '2024-06-10', '2024-06-10', '2222', "
              "'HUF')"_s,
              {QString::fromLatin1(szam), partner});
    ASSERT_TRUE(Import());
    QStringList szamok;
    for (const auto& f : Sorok(NAVZododoFejImportSql()))
        szamok << f.at(u"zododoszam"_s);
    // BE-1/M is still offered although BE-1 is recorded: a modification counts as an invoice of
    // its own.
    EXPECT_EQ(szamok, (QStringList{u"BE-2"_s, u"BE-1/M"_s}));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(BejovoHelyettes, AServiceFailureOfTheDigestQueryIsTold)
{
    // Makes the service answer the digest query with HTTP status 500 and an error code, which is a
    // reply with a failure in it, unlike the missing reply of the earlier tests.
    nav.Hiba(u"queryInvoiceDigest"_s, {teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s});
    EXPECT_FALSE(Import());
    ASSERT_FALSE(uzenetek.uzenetek.empty());
    // Two messages are expected in order: first the connection error that names the operation, and
    // last the import's own statement that the download failed.
    EXPECT_TRUE(uzenetek.uzenetek.front().szoveg.startsWith(U("NAV ONLINE SZÁMLA KAPCSOLAT HIBA (queryInvoiceDigest)")))
        << uzenetek.uzenetek.front().szoveg.toStdString();
    EXPECT_EQ(uzenetek.uzenetek.back().szoveg, U("A bejövő számlák letöltése nem sikerült!"));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

} // namespace
