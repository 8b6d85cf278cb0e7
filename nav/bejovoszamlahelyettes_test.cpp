// The incoming invoice download through the real xmlkuldo against the stand-in service.
#include <QDir>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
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

// Goes through QString into Decimal::FromString, so amounts are written as decimal text; "1.35" or
// "0.004" would not be exact as a binary double literal.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Builds one invoice line from quantity, net and VAT; gross and both unit prices are derived, so
// they cannot contradict the inputs. The quantity must not be zero, since it is the divisor.
TNavXmlTetel Tetel(const QString& nev, const QString& mee, const char* menny, const char* netto, const char* afa,
                   int kulcs, const char* rovid)
{
    TNavXmlTetel t;
    t.Nev = nev;
    t.Mee = mee;
    t.Mennyiseg = D(menny);
    t.Netto = D(netto);
    t.Afa = D(afa);
    t.Brutto = t.Netto + t.Afa;
    // For the line with quantity 0.004 and net 5 this gives 1250; for quantity -2 and net -200 the
    // signs cancel and the unit price is 100.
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
    // Supplier and buyer are the same on each generated invoice; only the number, currency, rate,
    // lines and date vary between calls.
    TNavSzamlaAdat a;
    a.Szamlaszam = szam;
    // One date fills all three date fields, so moving kelt moves the invoice as a whole in or out
    // of a period.
    a.Kelt = a.Teljesites = a.Esedekesseg = kelt;
    a.Deviza = deviza;
    a.Arfolyam = D(arfolyam);
    a.FizmodNev = u"átutalás"_s;
    a.Szallito.Adoszam = u"12345676241"_s;
    // The ampersand has to be escaped in the XML and restored on reading; the header check in the
    // first test compares the name with it intact.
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
    // Builds the VAT summary by grouping the lines on the rate's short name. The four lines of
    // BE-1 give two rows: 27% with net 1000 + 5 - 100 = 905 and VAT 244.35, and 5% with net 200
    // and VAT 10.
    for (const TNavXmlTetel& t : tetelek) {
        auto it = std::find_if(a.AfaBontas.begin(), a.AfaBontas.end(),
                               [&](const TNavXmlAfaSor& s) { return s.RovidNev == t.AfaRovidNev; });
        // A short name met for the first time gets a new row with empty sums. The iterator is
        // taken over from insert, because the old one is the end position and may not be written
        // through.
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
        // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
        // without a running, configured service.
        ASSERT_TRUE(nav.fut());
        ASSERT_TRUE(nav.Beallitas(k.ceg));
        SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, mappa.path());
        kliens = nav.Kliens(k.ceg);
        // The partner's name differs from the supplier name in the invoices, and the tax number is
        // written with hyphens. Finding this id in the imported headers therefore shows that the
        // pairing does not need an identical name.
        partner = k.Partner(u"Szállító Kft."_s, u"12345676-2-41"_s);

        // Three invoices of June, one of them compressed, a modification, and two that the
        // period leaves out.
        tetelekA = {Tetel(u"Bor"_s, u"db"_s, "10", "1000", "270", 27, "27%"),
                    Tetel(u"Sáfrány"_s, u"kg"_s, "0.004", "5", "1.35", 27, "27%"),
                    Tetel(u"Engedmény"_s, u"db"_s, "1", "-100", "-27", 27, "27%"),
                    Tetel(u"Könyv"_s, u"db"_s, "2", "200", "10", 5, "5%")};
        nav.Szamla({u"BE-1"_s, u"INBOUND"_s, Szamla(u"BE-1"_s, u"HUF"_s, "1", tetelekA)});
        nav.Szamla({u"BE-2"_s, u"INBOUND"_s,
                    Szamla(u"BE-2"_s, u"HUF"_s, "1", {Tetel(u"Szerviz"_s, U("óra"), "3", "3000", "810", 27, "27%")}),
                    true});
        nav.Szamla(
            {u"BE-3"_s, u"INBOUND"_s,
             Szamla(u"BE-3"_s, u"EUR"_s, "390", {Tetel(u"Consulting"_s, U("óra"), "1", "100", "27", 27, "27%")})});
        // The number begins with that of BE-1, which shows up any matching by prefix, and the
        // amounts are negative.
        nav.Szamla({u"BE-1/M"_s, u"INBOUND"_s,
                    Szamla(u"BE-1/M"_s, u"HUF"_s, "1", {Tetel(u"Bor"_s, u"db"_s, "-2", "-200", "-54", 27, "27%")})});
        // Dated one day after the last day that Import asks for.
        nav.Szamla({u"BE-7"_s, u"INBOUND"_s,
                    Szamla(u"BE-7"_s, u"HUF"_s, "1", {Tetel(u"Bor"_s, u"db"_s, "1", "100", "27", 27, "27%")},
                           QDate(2024, 7, 1))});
        // Its date falls inside the period, so only the OUTBOUND direction sets it apart from the
        // invoices expected back.
        nav.Szamla({u"KI-1"_s, u"OUTBOUND"_s,
                    Szamla(u"KI-1"_s, u"HUF"_s, "1", {Tetel(u"Bor"_s, u"db"_s, "1", "100", "27", 27, "27%")})});
    }

    static QString U(const char* s) { return QString::fromUtf8(s); }

    bool Import() { return BejovoZododoImport(kliens, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, {}); }

    // Reads a whole result set as text, in query order, keyed by column name. NULL becomes an
    // empty string, and of two columns with the same name the later one wins. Callers use at(),
    // which throws if a column is missing.
    std::vector<std::map<QString, QString>> Sorok(const QString& sql)
    {
        std::vector<std::map<QString, QString>> ki;
        QSqlQuery q = PontosLekerdezes(k.ceg);
        LekerdezesFuttatas(q, sql);
        while (q.next()) {
            std::map<QString, QString> sor;
            for (int i = 0; i < q.record().count(); ++i)
                sor[q.record().fieldName(i)] = q.value(i).toString();
            ki.push_back(sor);
        }
        return ki;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    teszt::NavHelyettes nav;
    teszt::UzenetFigyelo uzenetek;
    // The directory is deleted with this object, so it has to live as long as the setting that
    // points to it is in use.
    QTemporaryDir mappa;
    NavKliens kliens;
    int partner = 0;
    // Kept so that the first test can rebuild the BE-1 document from the same lines and check it
    // against the schema.
    std::vector<TNavXmlTetel> tetelekA;
};

// Works in two steps as the import does: the headers of the period first, then the lines of each
// header by its id. Stored values are compared as text, so the number of decimals is checked too.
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
        // Only the first eight digits of the supplier's 12345676241 are expected in the header.
        EXPECT_EQ(f.at(u"adoszam"_s), u"12345676"_s);
        EXPECT_EQ(f.at(u"ugyfelnev"_s), U("Szállító & Társa Kft."));
        EXPECT_EQ(f.at(u"ugyfelid"_s), QString::number(partner));
        EXPECT_TRUE(f.at(u"kelt"_s).startsWith(u"2024-06-10"_s));
    }
    // This is the order in which SetUp added the invoices; sorting by number would put BE-1/M
    // second. The loop below relies on it when it pairs headers with cases by index.
    EXPECT_EQ(szamok, (QStringList{u"BE-1"_s, u"BE-2"_s, u"BE-3"_s, u"BE-1/M"_s}));

    // Hides the helper function of the same name for the rest of this test.
    struct Tetel {
        const char *nev, *mee, *menny, *netto, *afa, *brutto, *kulcs;
    };
    struct Eset {
        QString szam;
        std::vector<Tetel> tetelek;
        const char *netto, *afa, *arfolyam;
    };
    // Quantities are expected with six decimals, amounts with four and rates with eight. The BE-1
    // totals include the discount: 1000 + 5 - 100 + 200 = 1105 net and 270 + 1.35 - 27 + 10 =
    // 254.35 VAT.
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
        // The query does not filter by header, so the row count below holds only if each download
        // replaces the lines of the one before. The left join keeps a line whose VAT code has no
        // match, which then fails on the short name instead of vanishing.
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
        // An aggregate without grouping returns exactly one row, so index 0 exists even if the
        // table were empty.
        EXPECT_EQ(ossz[0].at(u"n"_s), U(e.netto));
        EXPECT_EQ(ossz[0].at(u"a"_s), U(e.afa));
        const auto f = Sorok(u"select arfolyam from tempnavbejszamlafejimport where id = "_s + QString::number(fejId));
        EXPECT_EQ(f[0].at(u"arfolyam"_s), U(e.arfolyam));
    }
    const auto adatKeresek = nav.Keresek(u"queryInvoiceData"_s);
    // One data request per header; asserted, because the next line indexes the list.
    ASSERT_EQ(adatKeresek.size(), 4);
    EXPECT_TRUE(adatKeresek[0].torzs.contains(u"<supplierTaxNumber>12345676</supplierTaxNumber>"_s));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// Covers two kinds of repetition: importing the same period again must not double the four
// headers, and invoices already in bejovozododo must drop out of the list.
TEST_F(BejovoHelyettes, ARepeatedDownloadOffersOnlyWhatIsNotRecorded)
{
    ASSERT_TRUE(Import());
    ASSERT_TRUE(Import());
    EXPECT_EQ(Sorok(NAVZododoFejImportSql()).size(), 4u);
    // BE-3 is recorded here in HUF although the service holds it in EUR, so the expected result
    // requires that a differing currency does not bring it back.
    for (const char* szam : {"BE-1", "BE-3"})
        k.Sql(u"insert into bejovozododo (zododoszam, ugyfelid, fizmodkod, kelt, teljesites, esedekesseg, "
              "tizedesbeallitasok, devizanem) values (?, ?, 2, '2024-06-10', '2024-06-10', '2024-06-10', '2222', "
              "'HUF')"_s,
              {QString::fromLatin1(szam), partner});
    ASSERT_TRUE(Import());
    QStringList szamok;
    for (const auto& f : Sorok(NAVZododoFejImportSql()))
        szamok << f.at(u"zododoszam"_s);
    // BE-1/M stays on offer although BE-1 is recorded, so the invoice number has to match as a
    // whole.
    EXPECT_EQ(szamok, (QStringList{u"BE-2"_s, u"BE-1/M"_s}));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(BejovoHelyettes, AServiceFailureOfTheDigestQueryIsTold)
{
    // Has to be set before Import, so that the digest query already meets the status 500 answer.
    nav.Hiba(u"queryInvoiceDigest"_s, {teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s});
    EXPECT_FALSE(Import());
    // Asserted because front() and back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(uzenetek.uzenetek.empty());
    EXPECT_TRUE(uzenetek.uzenetek.front().szoveg.startsWith(U("NAV ONLINE SZÁMLA KAPCSOLAT HIBA (queryInvoiceDigest)")))
        << uzenetek.uzenetek.front().szoveg.toStdString();
    // The connection error comes first and the general failure message last; whatever might stand
    // between them is not checked.
    EXPECT_EQ(uzenetek.uzenetek.back().szoveg, U("A bejövő számlák letöltése nem sikerült!"));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

} // namespace
