/*
 * Exercises AdougyXmlKeszites end to end: invoices are put straight into the database, the export
 * runs, and the resulting bytes are compared with the expected elements and, in most tests, with
 * the 2013 schema. AdougyTeszt owns the database and a temporary folder. Its Szamla and Tetel
 * insert rows, Export writes and reads back one file, and Elemek picks out values in document
 * order. AdougyBlokkok adds a line that carries a note, for the optional blocks read out of free
 * text. Rows stay in the database for the rest of a test, so the case loops that need a single
 * invoice delete the earlier ones first.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "invoice/adougyexport.h"
#include "tests/common/szamla_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

// Decodes a narrow literal as UTF-8. The accented letters of the test data must be UTF-8 bytes in
// the compiled program, or the comparisons would run on wrong characters.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// A company database with invoices written straight into ZODODO, ZODODOTETEL and CIMBONTAS.
class AdougyTeszt : public ::testing::Test {
protected:
    // Looks the VAT code up by its short name, such as "27%", so that no test depends on the id
    // the code has in the database.
    int AfaKod(const char* rovid) { return teszt::AfaKodRovidnevbol(k, U(rovid)); }

    // A domestic invoice of 2024-06-10 with one 27% line of 100 + 27.
    int Szamla(const QString& szam, const QVariantHash& mezok = {})
    {
        // The fields in mezok are laid over these defaults, so a test names only what differs. The
        // serial rises with each call and is independent of the digits in szam: "A2024/00001" and
        // "AB2024/00001" made one after the other get serials 1 and 2.
        const int id = teszt::SzamlaFejBeszuras(
            k,
            {{u"zododoszam"_s, szam},
             {u"zododoev"_s, 2024},
             {u"zododosorszam"_s, ++m_sorszam},
             {u"kiallitonev"_s, u"Teszt Kft."_s},
             {u"kiallitoadatok"_s, U("1011 Budapest, \nFő utca 1.\nAdószám: 12345676-2-41")},
             {u"ugyfelnev"_s, U("Vevő Bt.")},
             {u"ugyfeladatok"_s, U("7621 Pécs\nKossuth tér 2. II. em. 3.\nAdószám: 87654321-1-02")},
             {u"fizmodkod"_s, 2},
             {u"fizmodnyomt"_s, U("átutalás")},
             {u"kelt"_s, u"2024-06-10"_s},
             {u"teljesites"_s, u"2024-06-10"_s},
             {u"esedekesseg"_s, u"2024-06-18"_s},
             {u"tizedesbeallitasok"_s, u"2222"_s},
             {u"nyelvelso"_s, 1},
             {u"nyelvmasod"_s, 1},
             {u"devizanem"_s, u"Ft"_s},
             {u"netto"_s, u"100"_s},
             {u"afa"_s, u"27"_s},
             {u"brutto"_s, u"127"_s},
             {u"tipusinfo"_s, u"G"_s}},
            mezok);
        // Every invoice made here already has this line, so a test that adds its own line finds it
        // second, after "Szerviz díj".
        Tetel(id, U("Szerviz díj"), u"100"_s, u"27"_s, u"127"_s, "27%");
        return id;
    }

    // The quantity is fixed at 1, which is why netto is bound twice: once as the unit price and
    // once as the line's net amount.
    void Tetel(int fejId, const QString& nev, const QString& netto, const QString& afa, const QString& brutto,
               const char* afaRovid)
    {
        k.Sql(u"insert into zododotetel (fejid, termeknev, mee, mennyiseg, egysegarnetto, netto, afa, brutto, "
              "afakod) values (?, ?, 'db', 1, ?, ?, ?, ?, ?)"_s,
              {fejId, nev, netto, netto, afa, brutto, AfaKod(afaRovid)});
    }

    // Runs the export with the fixed header date 2024-07-01 and returns the file's bytes. An empty
    // array means that there was no file to read; the outcome itself goes to eredmeny when the
    // caller passes one.
    QByteArray Export(const AdougySzures& sz, AdougyEredmeny* eredmeny = nullptr)
    {
        const QString ut = dir.filePath(u"adougy.xml"_s);
        // Several exports of one test share this path. Without the removal, a run that writes
        // nothing would hand back the file of the previous run.
        QFile::remove(ut);
        const AdougyEredmeny e = AdougyXmlKeszites(k.ceg, sz, ut, QDate(2024, 7, 1));
        if (eredmeny)
            *eredmeny = e;
        // Opened without QIODevice::Text, because that flag would turn CR LF into LF and the
        // line-end checks would no longer see what was written.
        QFile f(ut);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // June 2024 by issue date, which takes in Szamla's default of 2024-06-10. The other bounds
    // keep their defaults and so do not narrow the selection.
    static AdougySzures Junius(AdougyTomb tomb = AdougyTomb::Minden, const QString& elotag = {})
    {
        AdougySzures sz;
        sz.Tol = QDate(2024, 6, 1);
        sz.Ig = QDate(2024, 6, 30);
        sz.Tomb = tomb;
        sz.Elotag = elotag;
        return sz;
    }

    // Returns the texts of all elements with this exact name, in document order. They are still
    // escaped, so "&amp;" is not turned back into "&".
    static QStringList Elemek(const QByteArray& xml, const QString& elem)
    {
        QStringList l;
        // The opening bracket belongs to the pattern, so "adoszam" does not match inside
        // "kozadoszam". Elements that have attributes or child elements are not found.
        const QRegularExpression re(u"<"_s + elem + u">([^<]*)</"_s + elem + u">"_s);
        for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
            l << it.next().captured(1);
        return l;
    }

    teszt::TorzsKornyezet k;
    QTemporaryDir dir;
    // The last serial handed out; GoogleTest builds a new fixture for each test, so it starts from
    // 0 every time.
    int m_sorszam = 0;
};

TEST_F(AdougyTeszt, PeriodOfTwoDomesticInvoicesValidatesAgainstTheSchema)
{
    const int elso = Szamla(u"AB2024/00001"_s);
    // 'T' in kialladatok makes the issuer's split columns count, while 'N' in vevoadatok leaves
    // the buyer to be read from the invoice's own text.
    k.Sql(u"insert into cimbontas (fejid, fejtipus, kprofilid, kialladatok, kiall_irsz, kiall_varos, kiall_utca, "
          "kiall_adoszam, vevoadatok) values (?, 'S', 0, 'T', '1134', 'Budapest', ?, '12345676-2-41', 'N')"_s,
          {elso, U("Váci út 12. 3. em. 4.")});
    // Issue and performance dates differ here, so teljdatum shows which of them was written. The
    // third invoice keeps its June performance date and is issued on 2024-07-01, one day past the
    // end, so it is left out only if the range is applied to the issue date.
    Szamla(u"AB2024/00002"_s, {{u"kelt"_s, u"2024-06-12"_s}, {u"teljesites"_s, u"2024-06-11"_s}});
    // Outside the period.
    Szamla(u"AB2024/00003"_s, {{u"kelt"_s, u"2024-07-01"_s}});

    AdougyEredmeny e;
    const QByteArray xml = Export(Junius(), &e);
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(e.SzamlakSzama, 2);
    EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)), QString());

    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<szamlak xmlns="));
    EXPECT_TRUE(xml.endsWith("</szamlak>\r\n"));
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(xml.count("\n"), xml.count("\r\n"));
    EXPECT_EQ(Elemek(xml, u"export_datuma"_s), QStringList{u"2024-07-01"_s});
    EXPECT_EQ(Elemek(xml, u"export_szla_db"_s), QStringList{u"2"_s});
    EXPECT_EQ(Elemek(xml, u"kezdo_ido"_s), QStringList{u"2024-06-01"_s});
    EXPECT_EQ(Elemek(xml, u"zaro_ido"_s), QStringList{u"2024-06-30"_s});
    // The header names the first and last invoice actually selected, so AB2024/00003 must not
    // appear as the closing number.
    EXPECT_EQ(Elemek(xml, u"kezdo_szla_szam"_s), QStringList{u"AB2024/00001"_s});
    EXPECT_EQ(Elemek(xml, u"zaro_szla_szam"_s), QStringList{u"AB2024/00002"_s});
    EXPECT_EQ(xml.count("\r\n  <szamla>\r\n"), 2);
    EXPECT_EQ(Elemek(xml, u"teljdatum"_s), (QStringList{u"2024-06-10"_s, u"2024-06-11"_s}));
    EXPECT_EQ(Elemek(xml, u"szlatipus"_s), (QStringList{u"1"_s, u"1"_s}));
    // The split row of the first invoice, the issuer text of the second.
    EXPECT_EQ(Elemek(xml, u"iranyitoszam"_s), (QStringList{u"1134"_s, u"7621"_s, u"1011"_s, u"7621"_s}));
    EXPECT_EQ(Elemek(xml, u"kozterulet_neve"_s).first(), U("Váci"));
    // Issuer and buyer alternate, invoice by invoice. The two issuer numbers are equal although
    // the first comes from the split row and the second from the line "Adószám: 12345676-2-41" of
    // the text.
    EXPECT_EQ(Elemek(xml, u"adoszam"_s),
              (QStringList{u"12345676-2-41"_s, u"87654321-1-02"_s, u"12345676-2-41"_s, u"87654321-1-02"_s}));
    // Amounts and the VAT rate are all written with two decimals, so a stored 100 becomes 100.00
    // and the code "27%" becomes 27.00.
    EXPECT_TRUE(xml.contains("        <nettoar>100.00</nettoar>\r\n        <adokulcs>27.00</adokulcs>\r\n"
                             "        <adoertek>27.00</adoertek>\r\n        <bruttoar>127.00</bruttoar>\r\n"))
        << xml.toStdString();
    EXPECT_EQ(Elemek(xml, u"bruttoarossz"_s), (QStringList{u"127.00"_s, u"127.00"_s}));
    EXPECT_EQ(Elemek(xml, u"fiz_hatarido"_s).first(), u"2024-06-18"_s);
}

// The buyer's split row names its address and both tax numbers; the issuer still comes from
// its text when its own split is not set.
TEST_F(AdougyTeszt, BuyerFromItsSplitAddressRow)
{
    const int id = Szamla(u"AB2024/00001"_s);
    k.Sql(u"insert into cimbontas (fejid, fejtipus, kprofilid, kialladatok, vevoadatok, vevo_irsz, vevo_varos, "
          "vevo_utca, vevo_adoszam, vevo_euadoszam) values (?, 'S', 0, 'N', 'T', '6720', 'Szeged', ?, "
          "'11223344-2-06', 'HU11223344')"_s,
          {id, U("Kárász utca 6.")});

    AdougyEredmeny e;
    const QByteArray xml = Export(Junius(), &e);
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)), QString());
    // The issuer comes first in the file, so index 0 is still 1011 from its text and index 1 is
    // the buyer. The same order explains the value(1) checks below.
    EXPECT_EQ(Elemek(xml, u"iranyitoszam"_s), (QStringList{u"1011"_s, u"6720"_s}));
    EXPECT_EQ(Elemek(xml, u"telepules"_s).value(1), u"Szeged"_s);
    EXPECT_EQ(Elemek(xml, u"adoszam"_s).value(1), u"11223344-2-06"_s);
    // Only the buyer's split row supplies an EU tax number here, so a single element is expected.
    EXPECT_EQ(Elemek(xml, u"kozadoszam"_s), QStringList{u"HU11223344"_s});
}

TEST_F(AdougyTeszt, PadFilterTakesOnlyTheNumbersOfThatPad)
{
    // The insertion order differs on purpose from the expected one: "2024/00001" goes in third but
    // has to come out first. The export therefore has to order by invoice number, not by row id or
    // serial.
    for (const QString& szam : {u"A2024/00001"_s, u"AB2024/00001"_s, u"2024/00001"_s, u"B2024/00001"_s})
        Szamla(szam);
    struct Eset {
        AdougyTomb tomb;
        QString elotag;
        QStringList szamok;
    };
    const Eset esetek[] = {
        {AdougyTomb::Minden, {}, {u"2024/00001"_s, u"A2024/00001"_s, u"AB2024/00001"_s, u"B2024/00001"_s}},
        {AdougyTomb::ElotagNelkul, {}, {u"2024/00001"_s}},
        {AdougyTomb::Elotag, u"A"_s, {u"A2024/00001"_s}},
        {AdougyTomb::Elotag, u"AB"_s, {u"AB2024/00001"_s}},
        // A pattern character is no wildcard: the text reaches the server as a bound value.
        {AdougyTomb::Elotag, u"%"_s, {}},
        {AdougyTomb::Elotag, u"A'"_s, {}},
    };
    for (const Eset& e : esetek) {
        // The trace prints the pad choice as its number, 0 for Minden, 1 for ElotagNelkul and 2
        // for Elotag, because the prefix is empty in two of the cases.
        SCOPED_TRACE(e.elotag.toStdString() + " " + std::to_string(int(e.tomb)));
        AdougyEredmeny er;
        const QByteArray xml = Export(Junius(e.tomb, e.elotag), &er);
        EXPECT_EQ(Elemek(xml, u"szlasorszam"_s), e.szamok);
        // A selection without a match is answered with Ok false and a count of 0. Export then
        // returns no bytes, so the list of numbers is empty as well.
        EXPECT_EQ(er.Ok, !e.szamok.isEmpty());
        EXPECT_EQ(er.SzamlakSzama, e.szamok.size());
    }
}

TEST_F(AdougyTeszt, EveryTextIsEscapedTheCurrencyToo)
{
    // Buyer name, currency and issuer name are each written at a different place in the file, so
    // each carries its own special characters. Quotes and apostrophes are expected as entities
    // too, although XML would allow them bare in element text.
    Szamla(u"AB2024/00001"_s, {{u"ugyfelnev"_s, U("Kovács & Fia <Bt> \"O'Neil\"")},
                               {u"devizanem"_s, u"<&>"_s},
                               {u"kiallitonev"_s, u"A&B Kft."_s}});
    AdougyEredmeny e;
    const QByteArray xml = Export(Junius(), &e);
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)), QString());
    EXPECT_TRUE(xml.contains(U("<nev>Kovács &amp; Fia &lt;Bt&gt; &quot;O&apos;Neil&quot;</nev>").toUtf8()));
    EXPECT_TRUE(xml.contains("<nev>A&amp;B Kft.</nev>"));
    EXPECT_TRUE(xml.contains("<penznem>&lt;&amp;&gt;</penznem>"));
}

TEST_F(AdougyTeszt, FailedWriteLeavesNoFileAtThePath)
{
    Szamla(u"AB2024/00001"_s);
    const QString mappa = dir.filePath(u"mappa"_s);
    ASSERT_TRUE(QDir().mkpath(mappa));
    // Two ways to fail: the parent folder "nincs" does not exist, or the target path is itself a
    // folder and cannot be replaced by a file.
    for (const QString& ut : {dir.filePath(u"nincs/adougy.xml"_s), mappa}) {
        SCOPED_TRACE(ut.toStdString());
        // Created anew in each round, so the count of exactly one message applies to this path
        // alone.
        teszt::UzenetFigyelo figyelo;
        const AdougyEredmeny e = AdougyXmlKeszites(k.ceg, Junius(), ut);
        EXPECT_FALSE(e.Ok);
        // An assertion rather than an expectation, because the next lines index the first message
        // and must not run on an empty list.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  U("Az XML fájl létrehozása során hiba lépett fel!\rA fájl használatban van vagy a programnak "
                    "nincs írási jogosultsága!"));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"nincs/adougy.xml"_s)));
    // The folder that stood at the target path has to survive the failed attempt as a folder.
    EXPECT_TRUE(QFileInfo(mappa).isDir());
    // Nothing aside is left behind either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

} // namespace

namespace {

// Adds a line with free text to the basic fixture. Its gross amount of 1270 differs from the 127
// of Szamla's own line, so the two can be told apart in the output.
class AdougyBlokkok : public AdougyTeszt {
protected:
    // One line with its note, name and unit as given.
    void JegyzetesTetel(int fejId, const QString& nev, const QString& mee, const QString& megjegyzes)
    {
        const int afakod = AfaKod("27%");
        QSqlQuery q(k.ceg);
        // ASSERT_TRUE needs a void function and returns only from this helper. After a failed
        // insert the calling test still goes on, with the failure recorded.
        ASSERT_TRUE(q.prepare(u"insert into zododotetel (fejid, termeknev, mee, mennyiseg, egysegarnetto, netto, afa, "
                              "brutto, afakod, megjegyzes) values (?, ?, ?, 1, 1000, 1000, 270, 1270, ?, ?)"_s))
            << q.lastError().text().toStdString();
        // Values are bound by position, so this list has to follow the order of the question
        // marks: head id, name, unit, VAT code, note.
        for (const QVariant& v : QVariantList{fejId, nev, mee, afakod, megjegyzes})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

TEST_F(AdougyBlokkok, FiscalRepresentativeFromTheIssuerText)
{
    // The closing line break puts whatever a case appends on a line of its own, which matters
    // because the representative's label counts only at the start of a line.
    const QString kiallito = U("1011 Budapest, \nFő utca 1.\nAdószám: 12345676-2-41\n");
    struct Eset {
        const char* nev;
        QString kepviselo;
        // Empty: no block.
        QString vart;
        // False only for the case whose postal code has three digits: 123 is expected unchanged in
        // the file, and the schema check is left out for it.
        bool ervenyes = true;
    };
    // The cases vary the label's letter case, the place of the name and the presence of "Cím:". A
    // tax number and an address are both required; if one is missing, the whole block is omitted
    // instead of being written in part.
    const Eset esetek[] = {
        {"name after the label",
         U("Pénzügyi képviselő: Képviselő Kft.\nAdószám: 11111111-2-41\nCím: 8000 Székesfehérvár, Ady Endre utca 3."),
         U("    <kepviselo>\r\n      <adoszam>11111111-2-41</adoszam>\r\n      <nev>Képviselő Kft.</nev>\r\n"
           "      <cim>\r\n          <iranyitoszam>8000</iranyitoszam>\r\n"
           "          <telepules>Székesfehérvár</telepules>\r\n          <kozterulet_neve>Ady "
           "Endre</kozterulet_neve>\r\n"
           "          <kozterulet_jellege>utca</kozterulet_jellege>\r\n          <hazszam>3</hazszam>\r\n"
           "      </cim>\r\n    </kepviselo>\r\n")},
        {"name on the next line, address without label",
         U("PÉNZÜGYI KÉPVISELŐ:\nKépviselő & Társa Bt.\nAdószám: 22222222-2-42\n7621 Pécs, Kossuth tér 2."),
         U("    <kepviselo>\r\n      <adoszam>22222222-2-42</adoszam>\r\n      <nev>Képviselő &amp; Társa Bt.</nev>\r\n"
           "      <cim>\r\n          <iranyitoszam>7621</iranyitoszam>\r\n          <telepules>Pécs</telepules>\r\n"
           "          <kozterulet_neve>Kossuth</kozterulet_neve>\r\n          "
           "<kozterulet_jellege>tér</kozterulet_jellege>\r\n"
           "          <hazszam>2</hazszam>\r\n      </cim>\r\n    </kepviselo>\r\n")},
        // A representative's short postal code stays as it was given.
        {"short postal code", U("Pénzügyi képviselő: K Kft.\nAdószám: 33333333-2-43\nCím: 123 Pécs, Fő utca 1."),
         U("<iranyitoszam>123</iranyitoszam>"), false},
        {"no tax number", U("Pénzügyi képviselő: K Kft.\nCím: 7621 Pécs, Fő utca 1."), {}},
        {"no address", U("Pénzügyi képviselő: K Kft.\nAdószám: 33333333-2-43"), {}},
        {"label not at the start",
         U("A pénzügyi képviselő: K Kft.\nAdószám: 33333333-2-43\nCím: 7621 Pécs, Fő u. 1."),
         {}},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // The earlier invoices also fall in June. If they stayed, a block from a previous case
        // would still be in the file and the cases that expect none would fail.
        k.Sql(u"delete from zododotetel"_s);
        k.Sql(u"delete from zododo"_s);
        Szamla(u"AB2024/0000"_s + QString::number(++n), {{u"kiallitoadatok"_s, kiallito + e.kepviselo}});
        const QByteArray xml = Export(Junius());
        // The invoice itself must be exported in every case; otherwise a missing block would prove
        // nothing.
        ASSERT_FALSE(xml.isEmpty());
        if (e.vart.isEmpty()) {
            EXPECT_FALSE(xml.contains("<kepviselo>"));
        } else {
            EXPECT_TRUE(QString::fromUtf8(xml).contains(e.vart)) << xml.toStdString();
            // The block stands between the buyer and the items.
            EXPECT_LT(xml.indexOf("</vevo>"), xml.indexOf("<kepviselo>"));
            EXPECT_LT(xml.indexOf("</kepviselo>"), xml.indexOf("<termek_szolgaltatas_tetelek>"));
        }
        if (e.ervenyes) {
            EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)).toStdString(), "");
        }
    }
}

TEST_F(AdougyBlokkok, NewMeansOfTransportFromTheLineNote)
{
    struct Eset {
        const char* nev;
        QString megjegyzes;
        QString vart;
    };
    // The figures named in the note decide between land, air and water. Units are dropped and
    // decimal commas accepted, so "8,5 m" becomes 8.50, and "2023.05.01." becomes 2023-05-01.
    // Elements follow a fixed order, not that of the note: the date stands first in the aircraft's
    // note but third in its block. Without a readable date, or with a figure missing, nothing is
    // written.
    const Eset esetek[] = {
        {"land vehicle",
         U("Új közlekedési eszköz\nElső forgalomba helyezés: 2023.05.01.\nHengerűrtartalom: 1598 ccm\n"
           "Teljesítmény: 85 kW\nFutott kilométer: 12000 km"),
         U("      <kozl_eszk_inf>\r\n        <foldikozl>\r\n          <hengerur>1598.00</hengerur>\r\n"
           "          <teljesitmeny>85.00</teljesitmeny>\r\n          <forgba_datum>2023-05-01</forgba_datum>\r\n"
           "          <futottkm>12000.00</futottkm>\r\n        </foldikozl>\r\n      </kozl_eszk_inf>\r\n")},
        {"aircraft without capacity",
         U("ELSŐ FORGALOMBA HELYEZÉS: 2020.01.15.\nTeljes felszállási tömeg: 1200,5\nLégi kereskedelmi célú\n"
           "Repült órák: 350"),
         U("      <kozl_eszk_inf>\r\n        <legikozl>\r\n          <felsztomeg>1200.50</felsztomeg>\r\n"
           "          <legiker>true</legiker>\r\n          <forgba_datum>2020-01-15</forgba_datum>\r\n"
           "          <repultora>350.00</repultora>\r\n        </legikozl>\r\n      </kozl_eszk_inf>\r\n")},
        {"vessel",
         U("Első forgalomba helyezés: 2019.06.01.\nHossz: 8,5 m\nTevékenység: sport & szabadidő\nHajózott órák: 120"),
         U("      <kozl_eszk_inf>\r\n        <vizikozl>\r\n          <hajo_hossz>8.50</hajo_hossz>\r\n"
           "          <vizitev>sport &amp; szabadidő</vizitev>\r\n          <forgba_datum>2019-06-01</forgba_datum>\r\n"
           "          <hajozott_ora>120.00</hajozott_ora>\r\n        </vizikozl>\r\n      </kozl_eszk_inf>\r\n")},
        {"no date",
         U("Első forgalomba helyezés: tavaly\nHengerűrtartalom: 1598 ccm\nTeljesítmény: 85 kW\nFutott: 5"),
         {}},
        {"a figure missing", U("Első forgalomba helyezés: 2023.05.01.\nTeljesítmény: 85 kW\nFutott: 5"), {}},
        {"no first-use line", U("Hengerűrtartalom: 1598 ccm\nTeljesítmény: 85 kW\nFutott: 5"), {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        k.Sql(u"delete from zododotetel"_s);
        k.Sql(u"delete from zododo"_s);
        const int id = Szamla(u"AB2024/00001"_s);
        JegyzetesTetel(id, u"Jármű"_s, u"db"_s, e.megjegyzes);
        const QByteArray xml = Export(Junius());
        EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)).toStdString(), "");
        if (e.vart.isEmpty()) {
            EXPECT_FALSE(xml.contains("kozl_eszk_inf"));
        } else {
            // The block has to follow the gross amount of the line that holds the note. The count
            // of one below shows that Szamla's own line, which has no note, gets none.
            EXPECT_TRUE(QString::fromUtf8(xml).contains(U("<bruttoar>1270.00</bruttoar>\r\n") + e.vart))
                << xml.toStdString();
            EXPECT_EQ(xml.count("<kozl_eszk_inf>"), 1);
        }
    }
}

TEST_F(AdougyBlokkok, EmptyNameAndUnitTakeTheirStandIns)
{
    const int id = Szamla(u"AB2024/00001"_s);
    JegyzetesTetel(id, u"  "_s, u""_s, {});
    // A hundred "é" take 200 bytes in UTF-8, so a length limit counted in bytes would show up
    // here; the name has to come back whole.
    JegyzetesTetel(id, QString(100, u'é'), u"kg"_s, {});
    const QByteArray xml = Export(Junius());
    EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)).toStdString(), "");
    // The first entry is Szamla's own line. A name of spaces counts as empty and gets the general
    // name, while an empty unit becomes "-".
    EXPECT_EQ(Elemek(xml, u"termeknev"_s),
              (QStringList{U("Szerviz díj"), U("Általános termék/szolgáltatás"), QString(100, u'é')}));
    EXPECT_EQ(Elemek(xml, u"mertekegys"_s), (QStringList{u"db"_s, u"-"_s, u"kg"_s}));
}

} // namespace
