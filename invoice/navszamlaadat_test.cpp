/*
 * Stores invoices in a test database, has NavOnlineZododoXMLGenerate write their documents, and
 * checks these against the schema and by recalculating the amounts. The usual path is Szamla,
 * which returns the stored id, then Xml, then Ervenyes, which validates the text, reads it into a
 * Csomopont tree and hands that to SzamtaniSzabalyok. The tests then read single values from the
 * returned tree by element path. Pointers taken from a tree do not own anything, so the tree has
 * to be kept in a variable while they are used. Annulment documents follow another schema and
 * carry no amounts, so their test calls the schema check and Fa directly.
 */
#include <QRegularExpression>
#include <QSqlQuery>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "core/base64.h"
#include "core/lekerdezes.h"
#include "invoice/navszamlaadat.h"
#include "tests/common/navszamla_tesztadat.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

// Needed for text with accented letters held as const char*, as in the case tables; the bytes are
// read as UTF-8.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Keeps the comparisons in Decimal, so that amounts are compared by exact value and not through
// binary floating point.
Decimal D(const QString& s)
{
    return Decimal::FromString(s);
}

// A small element tree of the written document, enough to read values back.
struct Csomopont {
    // The name is the local one, without a namespace prefix, so paths are written without
    // prefixes. The text is the element's own, not that of its children.
    QString Nev, Szoveg;
    // Children in document order, owned by their parent. They are held by pointer, so a node's
    // address stays the same when the vector grows; Fa relies on this for its stack.
    std::vector<std::unique_ptr<Csomopont>> Gyerekek;

    // Looks at direct children only and returns nullptr when none has the name.
    const Csomopont* Elso(const QString& nev) const
    {
        for (const auto& g : Gyerekek)
            if (g->Nev == nev)
                return g.get();
        return nullptr;
    }
    // Gives the matching direct children in document order, for repeated elements such as line.
    // The pointers are valid only as long as the tree lives.
    std::vector<const Csomopont*> Mind(const QString& nev) const
    {
        std::vector<const Csomopont*> v;
        for (const auto& g : Gyerekek)
            if (g->Nev == nev)
                v.push_back(g.get());
        return v;
    }
    // The text of a path of element names ("invoiceDetail/currencyCode"); empty when missing.
    QString Ertek(const QString& ut) const
    {
        // A missing element and an empty one both read as an empty string. To prove that an
        // element is absent, test the pointer from Elso or Ut instead.
        const Csomopont* c = Ut(ut);
        return c ? c->Szoveg : QString();
    }
    const Csomopont* Ut(const QString& ut) const
    {
        // Takes the first child of the given name at each level and never goes back to try a
        // sibling. "invoiceLines/line/quantity" therefore reads the first line only; the other
        // lines are reached through Mind.
        const Csomopont* c = this;
        for (const QString& nev : ut.split(u'/')) {
            c = c->Elso(nev);
            if (!c)
                return nullptr;
        }
        return c;
    }
    Decimal Szam(const QString& ut) const { return D(Ertek(ut)); }
};

// Returns a nameless node above the document element, so paths from it start with that element, as
// in "InvoiceData/invoiceNumber". The result is never null, even when the text cannot be read.
std::unique_ptr<Csomopont> Fa(const QString& xml)
{
    QXmlStreamReader r(xml);
    auto gyoker = std::make_unique<Csomopont>();
    // The open elements, innermost last. The nameless root stays at the bottom, so back() has a
    // node to give even outside the document element.
    std::vector<Csomopont*> verem{gyoker.get()};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto c = std::make_unique<Csomopont>();
            c->Nev = r.name().toString();
            // The raw pointer is taken before the move, because c is empty once the parent owns
            // the node.
            Csomopont* p = c.get();
            verem.back()->Gyerekek.push_back(std::move(c));
            verem.push_back(p);
        } else if (r.isEndElement()) {
            verem.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Indentation between elements is dropped. The text is appended, not assigned, since
            // the reader may deliver one element's text in several pieces, for example around a
            // comment.
            verem.back()->Szoveg += r.text();
        }
    }
    // A syntax error also ends the loop, because atEnd turns true on it. Without this check a
    // truncated tree would look like a document with missing elements.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return gyoker;
}

// The rate element of a line or group as a key: the fraction, or the exemption element and case.
QString AfaKulcs(const Csomopont* vatRate)
{
    // A missing or childless rate gives the empty key, so such lines fall into a group of their
    // own instead of crashing the check.
    if (!vatRate || vatRate->Gyerekek.empty())
        return {};
    // The first child tells the kind of rate. A leaf gives its text, as in "vatPercentage=0.2700"
    // or "vatDomesticReverseCharge=true"; one with children gives its case, as in
    // "vatExemption=AAM". Keys are compared as text, so a line and its summary group must write
    // the rate with the same digits.
    const Csomopont* e = vatRate->Gyerekek.front().get();
    return e->Nev + u'=' + (e->Gyerekek.empty() ? e->Szoveg : e->Ertek(u"case"_s));
}

// The service's arithmetic, exactly: no 1 % slack.
void SzamtaniSzabalyok(const Csomopont& doc)
{
    // The ASSERT macros leave only this function, which is why it returns void; the calling test
    // goes on with the failure recorded.
    const Csomopont* inv = doc.Ut(u"InvoiceData/invoiceMain/invoice"_s);
    ASSERT_TRUE(inv);
    const Decimal arfolyam = inv->Szam(u"invoiceHead/invoiceDetail/exchangeRate"_s);
    // The text itself is compared: a forint invoice must carry a bare "1", while a currency rate
    // is written with decimals, as "385.1200".
    if (inv->Ertek(u"invoiceHead/invoiceDetail/currencyCode"_s) == u"HUF") {
        EXPECT_EQ(inv->Ertek(u"invoiceHead/invoiceDetail/exchangeRate"_s), u"1"_s);
    }
    // Converts an amount in the invoice's currency and rounds to two decimals: 12.34 at a rate of
    // 385.12 is 4752.3808, so 4752.38 is expected. It is applied afresh to each sum, so a forint
    // total is the converted total and not the sum of converted parts.
    const auto huf = [&](const Decimal& x) { return (x * arfolyam).Kerekit(2); };
    const bool egyszerusitett = inv->Ertek(u"invoiceHead/invoiceDetail/invoiceCategory"_s) == u"SIMPLIFIED";

    // Filled from the lines by rate key and compared with the summary afterwards. For simplified
    // invoices the second member stays unused.
    std::map<QString, std::pair<Decimal, Decimal>> csoportok; // net (gross for simplified), VAT
    int n = 0;
    for (const Csomopont* l : inv->Ut(u"invoiceLines"_s)->Mind(u"line"_s)) {
        SCOPED_TRACE(testing::Message() << "line " << n + 1);
        // Line numbers must run from 1 without gaps. The increment sits inside the check, so the
        // trace above it, set earlier, has to add one itself.
        EXPECT_EQ(l->Ertek(u"lineNumber"_s).toInt(), ++n);
        const Decimal egysegar = l->Szam(u"unitPrice"_s);
        // Unit prices are converted to four decimals, unlike the amounts, which take two.
        EXPECT_EQ(l->Szam(u"unitPriceHUF"_s), (egysegar * arfolyam).Kerekit(4));
        const Decimal menny = l->Szam(u"quantity"_s);
        if (egyszerusitett) {
            const Decimal brutto = l->Szam(u"lineAmountsSimplified/lineGrossAmountSimplified"_s);
            // On a simplified invoice the unit price is gross, so quantity times price gives the
            // gross amount directly: 2 x 635 = 1270. The line has no separate net and VAT to
            // check.
            EXPECT_EQ((menny * egysegar).Kerekit(2), brutto);
            EXPECT_EQ(l->Szam(u"lineAmountsSimplified/lineGrossAmountSimplifiedHUF"_s), huf(brutto));
            csoportok[AfaKulcs(l->Ut(u"lineAmountsSimplified/lineVatRate"_s))].first += brutto;
            continue;
        }
        const Csomopont* a = l->Ut(u"lineAmountsNormal"_s);
        // Stops the whole check at a line without normal amounts, since the reads below would go
        // through a null pointer.
        ASSERT_TRUE(a);
        const Decimal netto = a->Szam(u"lineNetAmountData/lineNetAmount"_s);
        const Decimal afa = a->Szam(u"lineVatData/lineVatAmount"_s);
        // The product is rounded before comparing, the stored net amount is not: 3 x 33.33 must
        // give exactly 99.99.
        EXPECT_EQ((menny * egysegar).Kerekit(2), netto);
        EXPECT_EQ(netto + afa, a->Szam(u"lineGrossAmountData/lineGrossAmountNormal"_s));
        EXPECT_EQ(a->Szam(u"lineNetAmountData/lineNetAmountHUF"_s), huf(netto));
        EXPECT_EQ(a->Szam(u"lineVatData/lineVatAmountHUF"_s), huf(afa));
        // The forint gross comes from converting net plus VAT together. Adding the two rounded
        // forint amounts could differ by 0.01.
        EXPECT_EQ(a->Szam(u"lineGrossAmountData/lineGrossAmountNormalHUF"_s), huf(netto + afa));
        const QString pct = a->Ertek(u"lineVatRate/vatPercentage"_s);
        // Exempt and reverse charge lines have no percentage, so there is no rate to recalculate
        // from. With one, 99.99 x 0.27 = 26.9973 must appear as 27.00.
        if (!pct.isEmpty()) {
            EXPECT_EQ((netto * D(pct)).Kerekit(2), afa);
        }
        auto& cs = csoportok[AfaKulcs(a->Ut(u"lineVatRate"_s))];
        cs.first += netto;
        cs.second += afa;
    }
    // Without this an invoice with an empty line list would pass, as the loop would check nothing.
    EXPECT_GT(n, 0);

    const Csomopont* s = inv->Ut(u"invoiceSummary"_s);
    ASSERT_TRUE(s);
    Decimal osszNetto, osszAfa, osszBrutto;
    // Counts the summary groups, to be set against the number of groups collected from the lines.
    std::size_t latott = 0;
    if (egyszerusitett) {
        // Simplified groups stand directly under invoiceSummary, one element for each, while the
        // normal ones are gathered under a single summaryNormal.
        for (const Csomopont* g : s->Mind(u"summarySimplified"_s)) {
            const Decimal b = g->Szam(u"vatContentGrossAmount"_s);
            EXPECT_EQ(b, csoportok[AfaKulcs(g->Elso(u"vatRate"_s))].first);
            EXPECT_EQ(g->Szam(u"vatContentGrossAmountHUF"_s), huf(b));
            osszBrutto += b;
            ++latott;
        }
    } else {
        const Csomopont* sn = s->Elso(u"summaryNormal"_s);
        ASSERT_TRUE(sn);
        for (const Csomopont* g : sn->Mind(u"summaryByVatRate"_s)) {
            const QString k = AfaKulcs(g->Elso(u"vatRate"_s));
            SCOPED_TRACE(k.toStdString());
            const Decimal gn = g->Szam(u"vatRateNetData/vatRateNetAmount"_s);
            const Decimal gv = g->Szam(u"vatRateVatData/vatRateVatAmount"_s);
            // The group must equal the plain sum of its lines' rounded amounts. VAT recalculated
            // from the group's net total could differ from that sum.
            EXPECT_EQ(gn, csoportok[k].first);
            EXPECT_EQ(gv, csoportok[k].second);
            EXPECT_EQ(g->Szam(u"vatRateGrossData/vatRateGrossAmount"_s), gn + gv);
            EXPECT_EQ(g->Szam(u"vatRateNetData/vatRateNetAmountHUF"_s), huf(gn));
            EXPECT_EQ(g->Szam(u"vatRateVatData/vatRateVatAmountHUF"_s), huf(gv));
            osszNetto += gn;
            osszAfa += gv;
            ++latott;
        }
        EXPECT_EQ(sn->Szam(u"invoiceNetAmount"_s), osszNetto);
        EXPECT_EQ(sn->Szam(u"invoiceVatAmount"_s), osszAfa);
        // Converted from the currency total, not added up from the groups' forint amounts.
        EXPECT_EQ(sn->Szam(u"invoiceNetAmountHUF"_s), huf(osszNetto));
        EXPECT_EQ(sn->Szam(u"invoiceVatAmountHUF"_s), huf(osszAfa));
        osszBrutto = osszNetto + osszAfa;
    }
    // Every group of the lines is in the summary.
    EXPECT_EQ(latott, csoportok.size());
    EXPECT_EQ(s->Szam(u"summaryGrossData/invoiceGrossAmount"_s), osszBrutto);
    EXPECT_EQ(s->Szam(u"summaryGrossData/invoiceGrossAmountHUF"_s), huf(osszBrutto));
}

using Tetel = teszt::NavTetel;
using Fel = teszt::NavFel;
// The customer used unless a case gives another; its documents are expected to have the status
// DOMESTIC.
const Fel& kHazaiVevo = teszt::kNavHazaiVevo;

// GoogleTest makes a new object of this class for each test, so the environment k and the handle
// db are set up anew each time.
class NavSzamlaXmlTeszt : public ::testing::Test {
protected:
    NavSzamlaXmlTeszt() { db = k.ceg; }

    // Stores an invoice with its lines and returns the id that Xml needs. The keys of mezok set
    // single header values, such as navstatus or tipusinfo, for what a case has to vary.
    int Szamla(const QString& szam, const std::vector<Tetel>& tetelek, const Fel& vevo = kHazaiVevo,
               const QVariantHash& mezok = {})
    {
        return teszt::NavTesztSzamla(k, szam, tetelek, vevo, mezok);
    }

    // Passes no hooks, so the generator's own fallbacks are what is tested. The number given is a
    // fixed text that matches no stored invoice; the documents are still expected to carry the
    // stored number, so it must come from the row found by id.
    TNavSzamlaXml Xml(int id) { return NavOnlineZododoXMLGenerate(db, id, u"szám"_s); }

    // Valid against the schema and true to the service's arithmetic.
    std::unique_ptr<Csomopont> Ervenyes(const TNavSzamlaXml& x)
    {
        // These checks do not stop the test, so a failing document is still read and its
        // arithmetic reported too. XsdHibak gives an empty string for a valid document; otherwise
        // its messages are shown together with the whole XML.
        EXPECT_TRUE(x.Rendben()) << x.Eredmeny.toStdString();
        EXPECT_EQ(teszt::XsdHibak(x.Dokumentum.toUtf8(), teszt::NavXsd(u"invoiceData.xsd"_s)), QString())
            << x.Dokumentum.toStdString();
        auto fa = Fa(x.Dokumentum);
        SzamtaniSzabalyok(*fa);
        return fa;
    }

    // Declared before db on purpose to keep: members are built in this order and destroyed in
    // reverse, so the connection handle is released before the environment it was taken from.
    teszt::TorzsKornyezet k;
    QSqlDatabase db;
};

// Expects the nameless root that Fa returns and gives nullptr when the path is broken, as it is
// for an annulment document.
const Csomopont* Invoice(const Csomopont& fa)
{
    return fa.Ut(u"InvoiceData/invoiceMain/invoice"_s);
}

// The amounts are easy to follow: 2.5 x 100 = 250 net, 27 % of it is 67.50, so the gross is
// 317.50. The name and the customer hold XML special characters to test the escaping.
TEST_F(NavSzamlaXmlTeszt, DomesticInvoiceIsValidAndCarriesTheStoredData)
{
    const int id = Szamla(u"AB2024/00001"_s, {{"Alma <piros>", "kg", "2.5", "100", "250", "67.5", "27%", 0, "Friss"}});
    const TNavSzamlaXml x = Xml(id);
    EXPECT_EQ(x.Eredmeny, u"CREATE"_s);
    EXPECT_EQ(x.Megjelenes, u"P"_s);
    EXPECT_TRUE(x.Dokumentum.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"_s));
    // Base64 must carry the very UTF-8 bytes of the document, accented letters included, so
    // decoding gives back the same text.
    EXPECT_EQ(QString::fromUtf8(Base64Dekodol(x.Base64())), x.Dokumentum);
    const auto fa = Ervenyes(x);
    EXPECT_EQ(fa->Ertek(u"InvoiceData/invoiceNumber"_s), u"AB2024/00001"_s);
    EXPECT_EQ(fa->Ertek(u"InvoiceData/invoiceIssueDate"_s), u"2024-06-10"_s);
    EXPECT_EQ(fa->Ertek(u"InvoiceData/completenessIndicator"_s), u"false"_s);
    const Csomopont* inv = Invoice(*fa);
    const Csomopont* h = inv->Elso(u"invoiceHead"_s);
    EXPECT_EQ(h->Ertek(u"supplierInfo/supplierTaxNumber/taxpayerId"_s), u"12345676"_s);
    EXPECT_EQ(h->Ertek(u"supplierInfo/supplierTaxNumber/vatCode"_s), u"2"_s);
    EXPECT_EQ(h->Ertek(u"supplierInfo/supplierTaxNumber/countyCode"_s), u"41"_s);
    EXPECT_EQ(h->Ertek(u"supplierInfo/supplierAddress/simpleAddress/countryCode"_s), u"HU"_s);
    EXPECT_EQ(h->Ertek(u"supplierInfo/supplierAddress/simpleAddress/additionalAddressDetail"_s), U("Fő utca 1."));
    EXPECT_EQ(h->Ertek(u"customerInfo/customerVatStatus"_s), u"DOMESTIC"_s);
    EXPECT_EQ(h->Ertek(u"customerInfo/customerVatData/customerTaxNumber/taxpayerId"_s), u"10773381"_s);
    EXPECT_EQ(h->Ertek(u"customerInfo/customerName"_s), U("Vevő & Társa Bt."));
    EXPECT_EQ(h->Ertek(u"customerInfo/customerAddress/simpleAddress/city"_s), U("Pécs"));
    const Csomopont* d = h->Elso(u"invoiceDetail"_s);
    EXPECT_EQ(d->Ertek(u"invoiceCategory"_s), u"NORMAL"_s);
    EXPECT_EQ(d->Ertek(u"invoiceDeliveryDate"_s), u"2024-06-08"_s);
    EXPECT_EQ(d->Ertek(u"paymentDate"_s), u"2024-06-18"_s);
    EXPECT_EQ(d->Ertek(u"currencyCode"_s), u"HUF"_s);
    EXPECT_EQ(d->Ertek(u"paymentMethod"_s), u"TRANSFER"_s);
    EXPECT_EQ(d->Ertek(u"invoiceAppearance"_s), u"PAPER"_s);
    EXPECT_EQ(d->Ertek(u"smallBusinessIndicator"_s), u"false"_s);
    // This indicator is left out when it does not apply, whereas smallBusinessIndicator is written
    // as false.
    EXPECT_FALSE(d->Elso(u"cashAccountingIndicator"_s));
    const Csomopont* l = inv->Ut(u"invoiceLines/line"_s);
    EXPECT_EQ(l->Ertek(u"lineDescription"_s), u"Alma <piros>"_s);
    EXPECT_EQ(l->Ertek(u"quantity"_s), u"2.500000"_s);
    // A recognised unit is sent twice: as the service's code and, in unitOfMeasureOwn, as the text
    // stored with the line.
    EXPECT_EQ(l->Ertek(u"unitOfMeasure"_s), u"KILOGRAM"_s);
    EXPECT_EQ(l->Ertek(u"unitOfMeasureOwn"_s), u"kg"_s);
    EXPECT_EQ(l->Ertek(u"unitPrice"_s), u"100.0000"_s);
    EXPECT_EQ(l->Ertek(u"lineAmountsNormal/lineVatRate/vatPercentage"_s), u"0.2700"_s);
    EXPECT_EQ(l->Ertek(u"lineAmountsNormal/lineNetAmountData/lineNetAmount"_s), u"250.00"_s);
    EXPECT_EQ(l->Ertek(u"additionalLineData/dataName"_s), u"X00005_MEGJEGYZES"_s);
    EXPECT_EQ(l->Ertek(u"additionalLineData/dataDescription"_s), U("Számlatételhez tartozó megjegyzés"));
    // Escaped in the text, not only read back.
    EXPECT_TRUE(x.Dokumentum.contains(u"<lineDescription>Alma &lt;piros&gt;</lineDescription>"_s));
    // Checked in the raw text because the reader behind Fa turns entities back into characters.
    // The accented letters must stay as they are.
    EXPECT_TRUE(x.Dokumentum.contains(u"<customerName>Vevő &amp; Társa Bt.</customerName>"_s));
    EXPECT_EQ(inv->Ertek(u"invoiceSummary/summaryGrossData/invoiceGrossAmount"_s), u"317.50"_s);
}

// The table of invoices: each one valid and exact; what makes it special checked by a path.
TEST_F(NavSzamlaXmlTeszt, TableOfInvoicesIsValidAndExact)
{
    // The three customers differ in their tax numbers: an EU one only, a foreign one in the
    // ordinary field, and a dash in place of a number. The dash case is the one expected to be a
    // private person.
    const Fel eu{"Németország", "10115", "Berlin", "Hauptstr. 1", "", "DE123456789"};
    const Fel harmadik{"Amerikai Egyesült Államok", "10001", "New York", "5th Avenue 1", "US-99-1234567", ""};
    const Fel maganszemely{"Magyarország", "1011", "Budapest", "Ó utca 2.", "-", ""};
    // The path starts under invoice, not at the document root. Ertek follows first children, so a
    // path through line tests the first line of the case.
    struct Eset {
        const char* nev;
        std::vector<Tetel> tetelek;
        Fel vevo;
        QVariantHash mezok;
        const char* ut; // a path under invoice and its expected value
        const char* ertek;
    };
    // Some expected values are derived. The third-country number loses its separators:
    // US-99-1234567 becomes US991234567. A simplified invoice carries the VAT content of the gross
    // price, 27 / 127 = 0.2126, in place of 0.27. In the case with many groups, eight lines of 100
    // and one of 99.99 give 899.99, and the two 27 % lines share one group.
    const Eset esetek[] = {
        {"EU",
         {{"Gép", "db", "1", "1000", "1000", "0", "EUA"}},
         eu,
         {},
         "invoiceHead/customerInfo/customerVatStatus",
         "OTHER"},
        {"EU szám",
         {{"Gép", "db", "1", "1000", "1000", "0", "EUA"}},
         eu,
         {},
         "invoiceHead/customerInfo/customerVatData/communityVatNumber",
         "DE123456789"},
        {"harmadik ország",
         {{"Szolgáltatás", "óra", "3", "200", "600", "0", "ÁKK"}},
         harmadik,
         {},
         "invoiceHead/customerInfo/customerVatData/thirdStateTaxId",
         "US991234567"},
        {"deviza",
         {{"Áru", "db", "3", "10", "30", "8.1", "27%"}, {"Más", "db", "1", "12.34", "12.34", "3.33", "27%"}},
         kHazaiVevo,
         {{u"devizanem"_s, u"EUR"_s}, {u"arfolyam"_s, u"385.12"_s}},
         "invoiceHead/invoiceDetail/exchangeRate",
         "385.1200"},
        {"fordított adózás",
         {{"Munka", "óra", "10", "5000", "50000", "0", "FAD"}},
         kHazaiVevo,
         {},
         "invoiceLines/line/lineAmountsNormal/lineVatRate/vatDomesticReverseCharge",
         "true"},
        {"mentes",
         {{"Oktatás", "hó", "1", "20000", "20000", "0", "TAM"}},
         kHazaiVevo,
         {},
         "invoiceLines/line/lineAmountsNormal/lineVatRate/vatExemption/case",
         "TAM"},
        {"kisadózó",
         {{"Tanácsadás", "óra", "2", "8000", "16000", "0", "AAM"}},
         kHazaiVevo,
         {{u"kiallitonev"_s, U("Kiss Péter (Kisadózó)")}},
         "invoiceHead/invoiceDetail/smallBusinessIndicator",
         "true"},
        {"pénzforgalmi",
         {{"Áru", "db", "1", "1000", "1000", "270", "27%"}},
         kHazaiVevo,
         {{u"kiallitoadatok"_s, U("1051 Budapest\nFő utca 1.\nPénzforgalmi elszámolás")}},
         "invoiceHead/invoiceDetail/cashAccountingIndicator",
         "true"},
        {"egyszerűsített",
         {{"Kenyér", "db", "2", "635", "1000", "270", "27%"}, {"Tej", "l", "1", "105", "100", "5", "5%"}},
         kHazaiVevo,
         {{u"tipusinfo"_s, u"E"_s}},
         "invoiceLines/line/lineAmountsSimplified/lineVatRate/vatContent",
         "0.2126"},
        {"előleg",
         {{"Előleg a 2024/12 szerződésre", "db", "1", "10000", "10000", "2700", "27%"}},
         kHazaiVevo,
         {},
         "invoiceLines/line/advanceData/advanceIndicator",
         "true"},
        {"magánszemély",
         {{"Áru", "db", "1", "1000", "1000", "270", "27%"}},
         maganszemely,
         {},
         "invoiceHead/customerInfo/customerVatStatus",
         "PRIVATE_PERSON"},
        {"készpénz",
         {{"Áru", "db", "1", "1000", "1000", "270", "27%"}},
         kHazaiVevo,
         {{u"fizmodkod"_s, 1}},
         "invoiceHead/invoiceDetail/paymentMethod",
         "CASH"},
        {"sok ÁFA csoport",
         {{"A", "db", "1", "100", "100", "27", "27%"},
          {"B", "db", "2", "50", "100", "18", "18%"},
          {"C", "db", "4", "25", "100", "5", "5%"},
          {"D", "db", "1", "100", "100", "0", "AAM"},
          {"E", "db", "1", "100", "100", "0", "TAM"},
          {"F", "db", "1", "100", "100", "0", "EUA"},
          {"G", "db", "1", "100", "100", "0", "ÁKK"},
          {"H", "db", "1", "100", "100", "0", "FAD"},
          {"I", "db", "3", "33.33", "99.99", "27", "27%"}},
         kHazaiVevo,
         {},
         "invoiceSummary/summaryNormal/invoiceNetAmount",
         "899.99"},
    };
    int n = 0;
    // Each case gets its own invoice number, T1, T2 and so on, in the one database of the test. A
    // failure names the case through the trace.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const int id = Szamla(u"T%1"_s.arg(++n), e.tetelek, e.vevo, e.mezok);
        const auto fa = Ervenyes(Xml(id));
        EXPECT_EQ(Invoice(*fa)->Ertek(U(e.ut)), U(e.ertek));
    }
}

TEST_F(NavSzamlaXmlTeszt, PrivatePersonCarriesNoTaxNumberNameOrAddress)
{
    const Fel maganszemely{"Magyarország", "1011", "Budapest", "Ó utca 2.", "-", ""};
    const auto fa = Ervenyes(Xml(Szamla(u"P1"_s, {{"Áru", "db", "1", "1000", "1000", "270", "27%"}}, maganszemely)));
    const Csomopont* c = Invoice(*fa)->Ut(u"invoiceHead/customerInfo"_s);
    ASSERT_TRUE(c);
    // The exact count matters: it also catches an element that is present but empty, which reading
    // by path would not show.
    ASSERT_EQ(c->Gyerekek.size(), 1u);
    EXPECT_EQ(c->Gyerekek.front()->Nev, u"customerVatStatus"_s);
    // Nor the customer memo among the additional data.
    EXPECT_FALSE(Xml(Szamla(u"P2"_s, {{"Áru", "db", "1", "1", "1", "0.27", "27%"}}, maganszemely))
                     .Dokumentum.contains(u"X00002_VEVOADATOK"_s));
}

TEST_F(NavSzamlaXmlTeszt, SummaryGroupsEveryRateAndCaseAndMergesOneRateAcrossLines)
{
    // Lines A and C have the same rate but are not neighbours, so grouping must not depend on the
    // order of lines. The 0.01 line shows that a tiny exempt amount keeps its own group.
    const auto fa = Ervenyes(Xml(Szamla(u"G1"_s, {{"A", "db", "1", "100", "100", "27", "27%"},
                                                  {"B", "db", "1", "0.01", "0.01", "0", "AAM"},
                                                  {"C", "db", "1", "300", "300", "81", "27%"},
                                                  {"D", "db", "1", "100", "100", "0", "TAM"}})));
    const auto csoportok = Invoice(*fa)->Ut(u"invoiceSummary/summaryNormal"_s)->Mind(u"summaryByVatRate"_s);
    // Four lines give three groups: 27 % with 100 + 300 = 400, AAM with 0.01 and TAM with 100.
    ASSERT_EQ(csoportok.size(), 3u);
    std::map<QString, QString> netto;
    for (const Csomopont* g : csoportok)
        netto[AfaKulcs(g->Elso(u"vatRate"_s))] = g->Ertek(u"vatRateNetData/vatRateNetAmount"_s);
    EXPECT_EQ(netto[u"vatPercentage=0.2700"_s], u"400.00"_s);
    EXPECT_EQ(netto[u"vatExemption=AAM"_s], u"0.01"_s);
    EXPECT_EQ(netto[u"vatExemption=TAM"_s], u"100.00"_s);
}

// Type, missing lines and an unknown id are refused alike with a bare "HIBA|" and no message after
// it, so a caller cannot tell these causes apart by the result.
TEST_F(NavSzamlaXmlTeszt, OnlyIssuedAndSimplifiedInvoicesWithLinesAreFound)
{
    struct Eset {
        const char* tipus;
        bool tetel;
        const char* eredmeny;
    } const esetek[] = {{"K", true, "HIBA|"}, {"F", true, "HIBA|"}, {"G", false, "HIBA|"}, {"E", true, "CREATE"}};
    int n = 0;
    for (const Eset& e : esetek) {
        std::vector<Tetel> t;
        if (e.tetel)
            t.push_back({"Áru", "db", "1", "1000", "1000", "270", "27%"});
        const int id = Szamla(u"N%1"_s.arg(++n), t, kHazaiVevo, {{u"tipusinfo"_s, U(e.tipus)}});
        EXPECT_EQ(Xml(id).Eredmeny, U(e.eredmeny)) << e.tipus;
    }
    EXPECT_EQ(Xml(999999).Eredmeny, u"HIBA|"_s);
}

// Base B of 3 lines, its modifications and cancellations in the order of issue.
TEST_F(NavSzamlaXmlTeszt, ModificationsAndCancellationsReferToTheBase)
{
    // The invoices are issued on successive days, and both the index and the line references count
    // what came before against the base. With 3 lines in B, the two lines of M1 become 4 and 5,
    // those of SM1 6 and 7, that of M2 8 and that of S1 9.
    const Tetel t{"Áru", "db", "1", "1000", "1000", "270", "27%"};
    const Tetel minusz{"Áru", "db", "-1", "1000", "-1000", "-270", "27%"};
    // The mark "H" makes a modifying invoice and "S" a cancelling one; the date decides its place
    // in the order.
    const auto hiv = [](const char* jelzo, const char* szam, const char* kelt) {
        return QVariantHash{{u"hivatkozasjelzo"_s, U(jelzo)}, {u"hivatkozasiszam"_s, U(szam)}, {u"kelt"_s, U(kelt)}};
    };
    // The status is needed for modifyWithoutMaster to be false below; a base without one counts as
    // not reported.
    Szamla(u"B"_s, {t, t, t}, kHazaiVevo, {{u"navstatus"_s, 300}});
    const int m1 = Szamla(u"M1"_s, {minusz, t}, kHazaiVevo, hiv("H", "B", "2024-06-11"));
    // Refers to M1, not to B. Its document must still name B as the original invoice and be a
    // MODIFY, since B itself stays in force.
    const int sm1 = Szamla(u"SM1"_s, {t, minusz}, kHazaiVevo, hiv("S", "M1", "2024-06-12"));
    const int m2 = Szamla(u"M2"_s, {t}, kHazaiVevo, hiv("H", "B", "2024-06-13"));
    const int s1 = Szamla(u"S1"_s, {minusz}, kHazaiVevo, hiv("S", "B", "2024-06-14"));
    struct Eset {
        int id;
        const char* muvelet;
        const char* index;
        std::vector<int> hivatkozasok;
    } const esetek[] = {
        {m1, "MODIFY", "1", {4, 5}},
        // A cancellation of M1 is a modification of B.
        {sm1, "MODIFY", "2", {6, 7}},
        // M1's cancellation counts, and repeats M1's lines.
        {m2, "MODIFY", "3", {8}},
        {s1, "STORNO", "4", {9}},
    };
    // The documents are made after the whole chain is stored, so this also proves that invoices
    // issued later do not raise the index or the offset of an earlier one.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.index);
        const TNavSzamlaXml x = Xml(e.id);
        EXPECT_EQ(x.Eredmeny, U(e.muvelet));
        const auto fa = Ervenyes(x);
        const Csomopont* inv = Invoice(*fa);
        EXPECT_EQ(inv->Ertek(u"invoiceReference/originalInvoiceNumber"_s), u"B"_s);
        EXPECT_EQ(inv->Ertek(u"invoiceReference/modifyWithoutMaster"_s), u"false"_s);
        EXPECT_EQ(inv->Ertek(u"invoiceReference/modificationIndex"_s), U(e.index));
        std::vector<int> hivatkozasok;
        for (const Csomopont* l : inv->Ut(u"invoiceLines"_s)->Mind(u"line"_s)) {
            // A missing reference reads as 0 and so fails the comparison of the lists.
            hivatkozasok.push_back(l->Ertek(u"lineModificationReference/lineNumberReference"_s).toInt());
            EXPECT_EQ(l->Ertek(u"lineModificationReference/lineOperation"_s), u"CREATE"_s);
        }
        EXPECT_EQ(hivatkozasok, e.hivatkozasok);
    }
}

// Tells a base that the service knows from one it does not. A null status, 0, a refused base and a
// base that is not stored must give the same answer, true.
TEST_F(NavSzamlaXmlTeszt, ModificationWithoutMasterFollowsTheBasesRealState)
{
    const Tetel t{"Áru", "db", "1", "1000", "1000", "270", "27%"};
    struct Eset {
        QVariant alapStatusz; // invalid: no base in the register
        const char* alapNelkul;
    } const esetek[] = {
        {300, "false"},
        {1, "false"},
        {QVariant(QMetaType::fromType<int>()), "true"},
        {0, "true"},
        // Refused by the service: it has no master to modify.
        {500, "true"},
        {510, "true"},
        {QVariant(), "true"},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        // Each case has its own base, so no modification can pick up the state of an earlier one.
        // An invalid variant leaves the base unstored while the modification still refers to its
        // number; the null integer is a valid variant, so that base is stored, with a null status.
        const QString alap = u"A%1"_s.arg(++n);
        if (e.alapStatusz.isValid())
            Szamla(alap, {t}, kHazaiVevo, {{u"navstatus"_s, e.alapStatusz}});
        const int m = Szamla(u"H%1"_s.arg(n), {t}, kHazaiVevo,
                             {{u"hivatkozasjelzo"_s, u"H"_s}, {u"hivatkozasiszam"_s, alap}});
        const auto fa = Ervenyes(Xml(m));
        EXPECT_EQ(Invoice(*fa)->Ertek(u"invoiceReference/modifyWithoutMaster"_s), U(e.alapNelkul))
            << e.alapStatusz.toString().toStdString();
    }
}

TEST_F(NavSzamlaXmlTeszt, AnnulmentDocumentAndItsRefusals)
{
    const Tetel t{"Áru", "db", "1", "1000", "1000", "270", "27%"};
    // Status 90 alone switches the generator to the annulment document; the invoice is otherwise
    // an ordinary one.
    const int id = Szamla(u"AN1"_s, {t}, kHazaiVevo, {{u"navstatus"_s, 90}});
    // The log row supplies the rest of the document: logdatumutc the timestamp, megjegyzes the
    // reason and transactionid the code, where DATA becomes ERRATIC_DATA.
    k.Sql(u"insert into navlog (zododoid, logdatum, logdatumutc, status, transactionid, megjegyzes) "
          "values (?, now(), '2024-06-20 08:05:03.045', 'ANNULSELECTED', 'DATA', 'Rossz adat & ár')"_s,
          {id});
    const TNavSzamlaXml x = Xml(id);
    EXPECT_EQ(x.Eredmeny, u"ANNUL"_s);
    EXPECT_EQ(teszt::XsdHibak(x.Dokumentum.toUtf8(), teszt::NavXsd(u"invoiceAnnulment.xsd"_s)), QString())
        << x.Dokumentum.toStdString();
    const auto fa = Fa(x.Dokumentum);
    EXPECT_EQ(fa->Ertek(u"InvoiceAnnulment/annulmentReference"_s), u"AN1"_s);
    // The stored UTC time must come out with its milliseconds and a closing Z, without a shift to
    // local time.
    EXPECT_EQ(fa->Ertek(u"InvoiceAnnulment/annulmentTimestamp"_s), u"2024-06-20T08:05:03.045Z"_s);
    EXPECT_EQ(fa->Ertek(u"InvoiceAnnulment/annulmentCode"_s), u"ERRATIC_DATA"_s);
    EXPECT_TRUE(x.Dokumentum.contains(u"<annulmentReason>Rossz adat &amp; ár</annulmentReason>"_s));

    // No row, or a row without the code: refused, never an ordinary invoice document.
    const int nincs = Szamla(u"AN2"_s, {t}, kHazaiVevo, {{u"navstatus"_s, 90}});
    // Has a log row with an empty code, while the invoice before it has no row at all; the two
    // must end in the same message.
    const int ures = Szamla(u"AN3"_s, {t}, kHazaiVevo, {{u"navstatus"_s, 90}});
    k.Sql(u"insert into navlog (zododoid, logdatum, logdatumutc, status, transactionid) "
          "values (?, now(), now(), 'ANNULSELECTED', '')"_s,
          {ures});
    for (int m : {nincs, ures}) {
        const TNavSzamlaXml r = Xml(m);
        EXPECT_EQ(r.Eredmeny, U("HIBA|Technikai érvénytelenítés XML összeállítás, hiányzó LOG bejegyzés!"));
        // A refusal leaves no text behind, so nothing can be sent by mistake.
        EXPECT_TRUE(r.Dokumentum.isEmpty());
    }
}

TEST_F(NavSzamlaXmlTeszt, ElectronicInvoiceWithoutItsPreparationIsRefused)
{
    const Tetel t{"Áru", "db", "1", "1000", "1000", "270", "27%"};
    // The stored file name marks the invoice as electronic. Without the preparation hook there is
    // no way to obtain a hash, so the result must be an error and not a document without one.
    const int id = Szamla(u"E1"_s, {t}, kHazaiVevo, {{u"ezododofile"_s, u"electronic"_s}});
    TNavSzamlaXml x = Xml(id);
    EXPECT_EQ(x.Eredmeny, U("HIBA|Az elektronikus számla digitális aláírásának eltárolása nem sikerült!"));
    EXPECT_TRUE(x.EszamlaHash.isEmpty());

    TNavSzamlaXmlHorgok h;
    // Stands in for making and uploading the PDF: it sets the hash and reports success. The id and
    // the message are not used.
    h.EszamlaElokeszites = [](int, QString& hash, QString&) {
        hash = u"ABCDEF"_s;
        return true;
    };
    // The same stored invoice now succeeds, so the hook alone makes the difference, and its hash
    // is passed on unchanged in the result.
    x = NavOnlineZododoXMLGenerate(db, id, u"E1"_s, h);
    EXPECT_EQ(x.EszamlaHash, u"ABCDEF"_s);
    EXPECT_EQ(x.Megjelenes, u"E"_s);
    const auto fa = Ervenyes(x);
    EXPECT_EQ(Invoice(*fa)->Ertek(u"invoiceHead/invoiceDetail/invoiceAppearance"_s), u"ELECTRONIC"_s);
    // A file name of the EDI kind gives the appearance "D" instead of "E", here without a hook.
    EXPECT_EQ(Xml(Szamla(u"E2"_s, {t}, kHazaiVevo, {{u"ezododofile"_s, u"EDI-invoice"_s}})).Megjelenes, u"D"_s);
}

// The schema check itself refuses a broken document, so a pass above means something.
TEST_F(NavSzamlaXmlTeszt, SchemaCheckRefusesADocumentWithoutItsNumber)
{
    const TNavSzamlaXml x = Xml(Szamla(u"V1"_s, {{"Áru", "db", "1", "1000", "1000", "270", "27%"}}));
    QString rossz = x.Dokumentum;
    // Cuts out the whole element, not just its content; the pattern stops at the next tag, so the
    // rest of the document is untouched.
    rossz.remove(QRegularExpression(u"<invoiceNumber>[^<]*</invoiceNumber>"_s));
    EXPECT_NE(teszt::XsdHibak(rossz.toUtf8(), teszt::NavXsd(u"invoiceData.xsd"_s)), QString());
    // The uncut text has to pass, which ties the failure above to the missing number and not to
    // something else in the document.
    EXPECT_EQ(teszt::XsdHibak(x.Dokumentum.toUtf8(), teszt::NavXsd(u"invoiceData.xsd"_s)), QString());
}

} // namespace
