/*
 * Checks how a document or answer from the service is matched to an invoice of the run. Small
 * builders assemble the invoice document, the expected invoice data and a queryInvoiceData answer,
 * so that a table row can differ from the matching one in a single value. Two tests compare
 * documents directly. The last one takes the query from NavTaroltKereses and hands prepared
 * answers to its ertelmezes callback, so nothing is sent and no database is opened.
 */
#include <gtest/gtest.h>

#include "nav/navfeladas.h"
#include "nav/navmuveletek.h"

using namespace Qt::StringLiterals;

namespace {

// The arguments go into the XML as they stand, so the caller escapes them: "A&amp;1" here is read
// back as the number A&1.
QByteArray SzamlaAdat(const char* szam, const char* kelt, const char* teljesites, const char* brutto)
{
    QByteArray x = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<InvoiceData xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\" "
                              "xmlns:base=\"http://schemas.nav.gov.hu/OSA/3.0/base\">\r\n<invoiceNumber>")
                   + szam + "</invoiceNumber>\r\n<invoiceIssueDate>" + kelt
                   + "</invoiceIssueDate>\r\n<invoiceMain><invoice><invoiceHead><invoiceDetail>"
                     "<invoiceDeliveryDate>"
                   + teljesites + "</invoiceDeliveryDate></invoiceDetail></invoiceHead><invoiceSummary>";
    // An empty brutto leaves out the whole summaryGrossData block, which gives a well-formed
    // document without a total. The HUF amount is fixed at 1.00 and so differs from the 254.00 of
    // the matching rows: a comparison that took the HUF field by mistake would fail them.
    if (*brutto)
        x += QByteArray("<summaryGrossData><invoiceGrossAmount>") + brutto
             + "</invoiceGrossAmount><invoiceGrossAmountHUF>1.00</invoiceGrossAmountHUF></summaryGrossData>";
    return x + "</invoiceSummary></invoice></invoiceMain></InvoiceData>\r\n";
}

// The defaults are the invoice that the matching rows describe. The number is plain text, not
// escaped as in SzamlaAdat, and the total carries four decimals to show that the comparison works
// in hundredths.
NavBekuldottSzamla Szamla(const QString& szam = u"A&1"_s, const QString& brutto = u"254.0040"_s)
{
    return {szam, QDate(2024, 6, 10), QDate(2024, 6, 8), Decimal::FromString(brutto), {}};
}

// The stored submission is the invoice only when number, dates and gross total agree.
TEST(NavFeladas, StoredDocumentIsComparedWithTheInvoice)
{
    struct Eset {
        const char* nev;
        QByteArray xml;
        bool egyezik;
    };
    // After the first row each document changes one thing. Against 254.0040 the totals 254.00 and
    // 254.004 agree, being the same in hundredths, while 254.01 does not. Number and dates must
    // agree as well, the number regardless of letter case. A document without a total, or text
    // that is not XML, counts as no match.
    const Eset esetek[] = {
        {"same", SzamlaAdat("A&amp;1", "2024-06-10", "2024-06-08", "254.00"), true},
        {"same in hundredths", SzamlaAdat("A&amp;1", "2024-06-10", "2024-06-08", "254.004"), true},
        {"other number", SzamlaAdat("A&amp;2", "2024-06-10", "2024-06-08", "254.00"), false},
        {"letter case", SzamlaAdat("a&amp;1", "2024-06-10", "2024-06-08", "254.00"), true},
        {"other issue date", SzamlaAdat("A&amp;1", "2024-06-11", "2024-06-08", "254.00"), false},
        {"other delivery date", SzamlaAdat("A&amp;1", "2024-06-10", "2024-06-09", "254.00"), false},
        {"a hundredth more", SzamlaAdat("A&amp;1", "2024-06-10", "2024-06-08", "254.01"), false},
        {"no gross total", SzamlaAdat("A&amp;1", "2024-06-10", "2024-06-08", ""), false},
        {"not a document", "nem XML", false},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(BekuldottZododoEllenorzesOk(e.xml, Szamla()), e.egyezik) << e.nev;
    // A negative total has to match too, and the count of decimals must not matter: -254 equals
    // -254.00.
    EXPECT_TRUE(BekuldottZododoEllenorzesOk(SzamlaAdat("B1", "2024-06-10", "2024-06-08", "-254.00"),
                                            Szamla(u"B1"_s, u"-254"_s)));
}

// An annulment is found among the transactions by the invoice it withdraws.
TEST(NavFeladas, StoredAnnulmentIsTheInvoicesByItsReference)
{
    // Only the reference varies; timestamp, code and reason are constant because the match must
    // not depend on them.
    const auto doc = [](const char* hivatkozas) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<InvoiceAnnulment "
                          "xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/annul\"><annulmentReference>")
               + hivatkozas
               + "</annulmentReference><annulmentTimestamp>2024-06-12T08:00:00.000Z</annulmentTimestamp>"
                 "<annulmentCode>ERRATIC_DATA</annulmentCode><annulmentReason>x</annulmentReason></InvoiceAnnulment>";
    };
    EXPECT_TRUE(BekuldottAnnulalasEgyezik(doc("KT2024/00001"), u"KT2024/00001"_s));
    EXPECT_TRUE(BekuldottAnnulalasEgyezik(doc("kt2024/00001"), u"KT2024/00001"_s));
    EXPECT_FALSE(BekuldottAnnulalasEgyezik(doc("KT2024/00002"), u"KT2024/00001"_s));
    // The right number in an invoice document is not enough: it stands in invoiceNumber there, and
    // only an annulment's annulmentReference may match.
    EXPECT_FALSE(
        BekuldottAnnulalasEgyezik(SzamlaAdat("KT2024/00001", "2024-06-10", "2024-06-08", "1.00"), u"KT2024/00001"_s));
}

// Builds a successful answer in three shapes. An empty szamla gives funcCode OK with no
// invoiceDataResult, which is how the "nothing stored" row is made; an empty hash leaves out the
// electronicInvoiceHash element; otherwise both are present.
QString AdatValasz(const QByteArray& szamla, const char* tomoritett, const char* hash)
{
    QString v = uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<QueryInvoiceDataResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common">
<common:header><common:requestId>RID1</common:requestId><common:timestamp>2024-06-10T10:00:00.000Z</common:timestamp><common:requestVersion>3.0</common:requestVersion><common:headerVersion>1.0</common:headerVersion></common:header>
<result><common:funcCode>OK</common:funcCode></result>
<software><softwareId>HU12345678S3000124</softwareId></software>
)"_s;
    if (!szamla.isEmpty()) {
        // Base64 text is plain ASCII, so the Latin-1 conversion loses nothing.
        v += u"<invoiceDataResult><invoiceData>"_s + QString::fromLatin1(szamla.toBase64())
             + u"</invoiceData><auditData><insdate>2024-06-10T10:00:00.000Z</insdate><insCusUser>tesztuser01"
               "</insCusUser><source>MGM</source><transactionId>4U0BXEH1R8XDKQHT</transactionId><index>1</index>"
               "<originalRequestVersion>3.0</originalRequestVersion></auditData><compressedContentIndicator>"_s
             + QString::fromLatin1(tomoritett) + u"</compressedContentIndicator>"_s;
        if (*hash)
            v += uR"(<electronicInvoiceHash cryptoType="SHA-256">)"_s + QString::fromLatin1(hash)
                 + u"</electronicInvoiceHash>"_s;
        v += u"</invoiceDataResult>"_s;
    }
    return v + u"</QueryInvoiceDataResponse>"_s;
}

// queryInvoiceData gives the stored transaction only for this invoice as it was sent here.
TEST(NavFeladas, StoredTransactionOfTheSameInvoiceOnly)
{
    const QByteArray sajat = SzamlaAdat("A&amp;1", "2024-06-10", "2024-06-08", "254.00");
    // Same number, but issued on 12 June instead of 10 June, so the number alone must not bring
    // back the transaction.
    const QByteArray mas = SzamlaAdat("A&amp;1", "2024-06-12", "2024-06-08", "254.00");
    const QString hash = u"0C9D2F1AA5F3B4C9E2E1D7A8B6C5D4E3F2A1B0C9D8E7F6A5B4C3D2E1F0A9B8C7"_s;
    struct Eset {
        const char* nev;
        QString valasz;
        QString fajl;
        QString tranzakcio;
    };
    const QString id = u"4U0BXEH1R8XDKQHT"_s;
    // An empty last value means that the stored data must not be taken for this invoice. The
    // compressed row holds the very bytes of the first one and is turned down for its indicator
    // alone. The PDF hash counts only if the invoice has an uploaded file and the answer carries a
    // hash: "AB12" rejects szamla_0C9D.pdf but not ELECTRONIC, and an answer with no hash passes.
    // The lower-case row shows that letter case is ignored in the hash.
    const Eset esetek[] = {
        {"same", AdatValasz(sajat, "false", ""), {}, id},
        {"another invoice of the number", AdatValasz(mas, "false", ""), {}, {}},
        {"compressed", AdatValasz(sajat, "true", ""), {}, {}},
        {"nothing stored", AdatValasz({}, "false", ""), {}, {}},
        {"uploaded e-invoice, same PDF", AdatValasz(sajat, "false", hash.toLower().toLatin1().constData()),
         u"szamla_0C9D.pdf"_s, id},
        {"uploaded e-invoice, other PDF", AdatValasz(sajat, "false", "AB12"), u"szamla_0C9D.pdf"_s, {}},
        {"uploaded e-invoice without hash", AdatValasz(sajat, "false", ""), u"szamla_0C9D.pdf"_s, id},
        {"e-invoice made elsewhere", AdatValasz(sajat, "false", "AB12"), u"ELECTRONIC"_s, id},
    };
    for (const Eset& e : esetek) {
        TNavFeladasSzamla sz;
        sz.Id = 7;
        sz.ZododoSzam = u"A&1"_s;
        sz.Kelt = QDate(2024, 6, 10);
        sz.Teljesites = QDate(2024, 6, 8);
        sz.Brutto = Decimal::FromString(u"254.0040");
        sz.EzododoFile = e.fajl;
        // The hash is passed for each row, also for those without a file, so it is EzododoFile
        // that decides whether it is compared.
        const NavHivas h = NavTaroltKereses(sz, hash);
        // The callback works from the answer text alone and returns the transactionId, or an empty
        // string when the invoice is not recognised.
        EXPECT_EQ(h.ertelmezes(e.valasz), e.tranzakcio) << e.nev;
    }
}

} // namespace
