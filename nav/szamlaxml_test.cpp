/*
 * Checks the rules that turn an invoice record into the tax authority's XML, from single mapping
 * and rounding functions up to whole documents. The rule tests compare a function's result with
 * expected values, often from a table. The document tests build a one-line invoice with Tetel and
 * EgySoros, change the field in question, and look for fragments in the text that InvoiceDataXml
 * returns. The text is searched, not parsed, so element spelling and number format count exactly.
 */
#include "nav/szamlaxml.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Decodes the literal as UTF-8, so accented words in the tables such as "óra" reach the code under
// test intact.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Takes amounts as text because a double can't hold a value like 0.005 exactly, and the rounding
// tests depend on exact halves.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromUtf8(s));
}

// Case is ignored, for accented letters too ("ÓRA" gives HOUR), and so are outer spaces (" KG ").
// An empty unit gives OWN, and so does "m2", although "m3" has a code.
TEST(NavSzamlaXmlSzabalyok, UnitsOfMeasure)
{
    const struct {
        const char* mee;
        const char* kod;
    } esetek[] = {
        {"db.", "PIECE"},     {"óra", "HOUR"}, {"hó", "MONTH"},       {"m2", "OWN"},          {"", "OWN"},
        {" KG ", "KILOGRAM"}, {"kWh", "KWH"},  {"m3", "CUBIC_METER"}, {"fm", "LINEAR_METER"}, {"csom", "PACK"},
        {"l", "LITER"},       {"ÓRA", "HOUR"}, {"perc", "MINUTE"},    {"t", "TON"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(NavMertekegyseg(U(e.mee)), U(e.kod)) << e.mee;
}

TEST(NavSzamlaXmlSzabalyok, PaymentMethodsAndCurrencies)
{
    const struct {
        const char* nev;
        const char* kod;
    } modok[] = {{"átutalás", "TRANSFER"}, {"készpénz", "CASH"}, {"Bankkártya", "CARD"},
                 {"utalvány", "VOUCHER"},  {"utánvét", "OTHER"}, {"", "OTHER"}};
    for (const auto& m : modok)
        EXPECT_EQ(NavFizetesiMod(U(m.nev)), U(m.kod)) << m.nev;
    // A three-letter code is upper-cased ("eur" gives EUR), while four-letter "EURO" is no code
    // and gives XXX.
    const struct {
        const char* deviza;
        const char* kod;
    } penznemek[] = {{"Ft", "HUF"}, {"FT", "HUF"}, {"HUF", "HUF"}, {"eur", "EUR"}, {"EURO", "XXX"}};
    for (const auto& p : penznemek)
        EXPECT_EQ(NavPenznem(U(p.deviza)), U(p.kod)) << p.deviza;

    // Forint ignores the stored 385.12 and gives 1. "EURO" keeps the stored rate even though its
    // currency code comes out as XXX.
    TNavSzamlaAdat a;
    a.Deviza = u"Ft"_s;
    a.Arfolyam = D("385.12");
    EXPECT_EQ(NavArfolyam(a), Decimal(1));
    a.Deviza = u"EURO"_s;
    EXPECT_EQ(NavArfolyam(a), D("385.12"));
}

TEST(NavSzamlaXmlSzabalyok, NumberForms)
{
    EXPECT_EQ(NavOsszeg(D("0.005")), u"0.01"_s);
    EXPECT_EQ(NavOsszeg(D("-0.005")), u"-0.01"_s);
    EXPECT_EQ(NavOsszeg(D("1234567.5")), u"1234567.50"_s);
    EXPECT_EQ(NavEgysegar(D("385.12")), u"385.1200"_s);
    EXPECT_EQ(NavMennyiseg(D("2.5")), u"2.500000"_s);
}

TEST(NavSzamlaXmlSzabalyok, ExemptionCasesOfZeroRates)
{
    // A zero rate without a case takes its short name's case; a non-zero rate has none.
    EXPECT_EQ(NavAfaEset(D("0"), 0, u"TAM"_s), 2);
    // The short name is matched without regard to case.
    EXPECT_EQ(NavAfaEset(D("0"), 0, u"aam"_s), 1);
    // A stored case wins over the short name: TAM alone would give 2, yet 13 stays.
    EXPECT_EQ(NavAfaEset(D("0"), 13, u"TAM"_s), 13);
    EXPECT_EQ(NavAfaEset(D("27"), 13, u"27%"_s), 0);
}

// Five rows become three groups. The 27% rows merge despite different short names: 100 + 10 = 110
// and 27 + 2.7 = 29.7. The fourth row has no case, but AAM resolves to 1, so it joins the second:
// 0.004 + 0.004 = 0.008 is written as 0.01, where rounding each row first would give 0.00.
TEST(NavSzamlaXmlSzabalyok, GroupsMergeOneRateAndCaseInBreakdownOrder)
{
    const std::vector<TNavXmlAfaSor> bontas{
        {D("27"), 0, u"27%"_s, D("100"), D("27")}, {D("0"), 1, u"AAM"_s, D("0.004"), D("0")},
        {D("27"), 0, u"K27"_s, D("10"), D("2.7")}, {D("0"), 0, u"AAM"_s, D("0.004"), D("0")},
        {D("0"), 2, u"TAM"_s, D("5"), D("0")},
    };
    const std::vector<TNavXmlAfaSor> cs = NavAfaCsoportok(bontas);
    // Stops the test here on a wrong count, since the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[0].Netto, D("110"));
    EXPECT_EQ(cs[0].Afa, D("29.7"));
    EXPECT_EQ(cs[1].NavCaseId, 1);
    // Summed before rounding.
    EXPECT_EQ(NavOsszeg(cs[1].Netto), u"0.01"_s);
    EXPECT_EQ(cs[2].NavCaseId, 2);
}

// Wraps one line in a small forint invoice to a private customer. The only breakdown row is copied
// from the line, so rate, case or amounts must be set on the line before the call; a later change
// to Tetelek leaves AfaBontas behind.
TNavSzamlaAdat EgySoros(const TNavXmlTetel& t)
{
    TNavSzamlaAdat a;
    a.Szamlaszam = u"X1"_s;
    a.Kelt = a.Teljesites = a.Esedekesseg = QDate(2024, 6, 10);
    a.Deviza = u"HUF"_s;
    a.Arfolyam = Decimal(1);
    a.Szallito.Adoszam = u"12345676241"_s;
    a.Vevo.Adoszam = u"-"_s;
    a.Tetelek = {t};
    a.AfaBontas = {{t.Kulcs, t.NavCaseId, t.AfaRovidNev, t.Netto, t.Afa}};
    return a;
}

// Net and gross are both 100 and Afa keeps its default, whatever the rate. That suits tests of
// marks and elements, but not tests of VAT amounts.
TNavXmlTetel Tetel(const char* kulcs, int eset, const char* rovid)
{
    TNavXmlTetel t;
    t.Nev = u"Áru"_s;
    t.Mee = u"db"_s;
    t.Mennyiseg = Decimal(1);
    t.EgysegarNetto = t.Netto = t.Brutto = Decimal(100);
    t.Kulcs = D(kulcs);
    t.NavCaseId = eset;
    t.AfaRovidNev = U(rovid);
    return t;
}

// At a zero rate the case picks the element: 13 gives reverse charge, 18 no charge, 19 a real
// 0.0000 percentage. With case 0 the short name decides, and an unknown one such as XYZ ends as
// noVatCharge.
TEST(NavSzamlaXmlSzabalyok, RateElementOfALine)
{
    const struct {
        const char* kulcs;
        int eset;
        const char* rovid;
        const char* elem;
    } esetek[] = {
        {"27", 0, "27%", "<vatPercentage>0.2700</vatPercentage>"},
        {"0", 1, "AAM", "<vatExemption><case>AAM</case><reason>Alanyi adómentes (AAM)</reason></vatExemption>"},
        {"0", 13, "FAD", "<vatDomesticReverseCharge>true</vatDomesticReverseCharge>"},
        {"0", 18, "X", "<noVatCharge>true</noVatCharge>"},
        {"0", 19, "0%", "<vatPercentage>0.0000</vatPercentage>"},
        {"0", 8, "X", "<vatOutOfScope><case>HO</case>"},
        {"0", 0, "TAM", "<vatExemption><case>TAM</case>"},
        {"0", 0, "XYZ", "<noVatCharge>true</noVatCharge>"},
    };
    for (const auto& e : esetek) {
        const QString xml = InvoiceDataXml(EgySoros(Tetel(e.kulcs, e.eset, e.rovid)));
        // Looks only at the 400 characters from the line's own rate element, so a match earlier in
        // the document can't count. Were the element missing, indexOf would give -1, hence the
        // assertion before mid.
        const qsizetype sor = xml.indexOf(u"<lineVatRate>"_s);
        ASSERT_GE(sor, 0);
        EXPECT_TRUE(xml.mid(sor, 400).contains(U(e.elem))) << e.eset << " " << e.rovid;
    }
}

TEST(NavSzamlaXmlSzabalyok, LineMarksFromNamesAndNotes)
{
    const struct {
        const char* nev;
        const char* megjegyzes;
        const char* elem;
        // Where this is false, elem is only the opening tag, so the element must be absent
        // whatever its value.
        bool van;
    } esetek[] = {
        {"Előleg a 2024/12 szerződésre", "", "<advanceIndicator>true</advanceIndicator>", true},
        {"Havi ELŐLEG", "", "<advanceIndicator>true</advanceIndicator>", true},
        {"Előzetes", "", "<advanceIndicator>", false},
        {"Sör betétdíj", "", "<depositIndicator>true</depositIndicator>", true},
        {"Út", "közvetített szolgáltatás", "<intermediatedService>true</intermediatedService>", true},
        {"Út", "közvetített szolgáltatást nem tartalmaz", "<intermediatedService>", false},
        {"Üdítő", "A népegészségügyi termékadó kötelezettség az eladót terheli",
         "<netaDeclaration>true</netaDeclaration>", true},
    };
    for (const auto& e : esetek) {
        TNavXmlTetel t = Tetel("27", 0, "27%");
        t.Nev = U(e.nev);
        t.Megjegyzes = U(e.megjegyzes);
        EXPECT_EQ(InvoiceDataXml(EgySoros(t)).contains(U(e.elem)), e.van) << e.nev << " / " << e.megjegyzes;
    }
}

// The quantity caps the codes written, without its sign: 1 writes one of two, -2 writes both. At
// 0.4 none is written. A code with a short last group is skipped without losing the next one, and
// codes without the heading word are ignored.
TEST(NavSzamlaXmlSzabalyok, DataDeletionCodesUpToTheQuantity)
{
    const QString kod1 = u"AB12-CD34-EF56-GH78"_s, kod2 = u"1111-2222-3333-4444"_s;
    const struct {
        const char* menny;
        const char* megjegyzes;
        int kodok;
    } esetek[] = {
        {"1", "TÖRLŐKÓD: AB12-CD34-EF56-GH78, 1111-2222-3333-4444", 1},
        {"2", "TÖRLŐKÓD: AB12-CD34-EF56-GH78, 1111-2222-3333-4444", 2},
        {"-2", "Törlőkódok:\nAB12-CD34-EF56-GH78\n1111-2222-3333-4444", 2},
        {"2", "TÖRLŐKÓD: AB12-CD34-EF56-GH7, 1111-2222-3333-4444", 1},
        {"0.4", "TÖRLŐKÓD: AB12-CD34-EF56-GH78", 0},
        {"2", "AB12-CD34-EF56-GH78", 0},
    };
    for (const auto& e : esetek) {
        TNavXmlTetel t = Tetel("27", 0, "27%");
        t.Mennyiseg = D(e.menny);
        t.Megjegyzes = U(e.megjegyzes);
        const QString xml = InvoiceDataXml(EgySoros(t));
        EXPECT_EQ(xml.count(u"<dataName>A10000_VEGLEGES_ADATTORLO_KOD</dataName>"_s), e.kodok) << e.megjegyzes;
        if (e.kodok > 0) {
            EXPECT_TRUE(xml.contains(u"<dataDescription>Adattörlő kód</dataDescription>"_s));
        }
    }
}

TEST(NavSzamlaXmlSzabalyok, GroupMemberTaxNumbers)
{
    // A customer's member number beginning with 177 is dropped; the supplier's is written.
    TNavSzamlaAdat a = EgySoros(Tetel("27", 0, "27%"));
    // The ninth digit, 5, is the VAT code of a group number; the customer's number below has it
    // too.
    a.Szallito.Adoszam = u"12345676541"_s;
    a.Szallito.CsopAdoszam = u"17712345241"_s;
    a.Vevo.Adoszam = u"10773381544"_s;
    a.Vevo.OrszagNev = u"Magyarország"_s;
    a.Vevo.CsopAdoszam = u"17798765241"_s;
    QString xml = InvoiceDataXml(a);
    EXPECT_EQ(xml.count(u"<groupMemberTaxNumber>"_s), 1);
    EXPECT_TRUE(xml.contains(u"<base:taxpayerId>17712345</base:taxpayerId>"_s));
    // This number doesn't begin with 177, so the customer's member number is now written beside
    // the supplier's.
    a.Vevo.CsopAdoszam = u"24681357242"_s;
    xml = InvoiceDataXml(a);
    EXPECT_EQ(xml.count(u"<groupMemberTaxNumber>"_s), 2);
}

// The 45 milliseconds must be padded to .045, the code gets its ERRATIC_ prefix from the writer,
// and the ampersand in the reason must be escaped.
TEST(NavSzamlaXmlSzabalyok, AnnulmentDocument)
{
    const QString xml = InvoiceAnnulmentXml({u"AB2024/00001"_s,
                                             QDateTime(QDate(2024, 6, 20), QTime(8, 5, 3, 45), QTimeZone::utc()),
                                             u"DATA"_s, u"a & b"_s});
    EXPECT_TRUE(xml.contains(u"<InvoiceAnnulment xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/annul\">"_s));
    EXPECT_TRUE(xml.contains(u"<annulmentTimestamp>2024-06-20T08:05:03.045Z</annulmentTimestamp>"_s));
    EXPECT_TRUE(xml.contains(u"<annulmentCode>ERRATIC_DATA</annulmentCode>"_s));
    EXPECT_TRUE(xml.contains(u"<annulmentReason>a &amp; b</annulmentReason>"_s));
}

} // namespace
