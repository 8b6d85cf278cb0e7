/*
 * Checks the name rewriting, the street line and the reading of whole replies. The first two are
 * driven by tables of inputs and expected texts. The reply tests build their XML from nested
 * helpers: CimElem makes one address item, Adozo the data of a valid taxpayer around the items,
 * and Valasz the envelope around that. A case therefore states only what differs from an ordinary
 * reply.
 */
#include "nav/adozovalasz.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lets the tables hold plain UTF-16 literals, which are turned into strings only when a row is
// run. The text must end in a zero character, as a literal does.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The rows pin the limits of the match: the form must be the last word, stand after a space, be in
// upper case and have no dot yet. When one of these fails, the name must come back unchanged.
TEST(CegformaReplace, CsakANevVegen)
{
    struct Eset {
        const char16_t* nev;
        const char16_t* forma;
        const char16_t* ki;
    } const esetek[] = {
        {u"ALFA KFT", u"Kft", u"ALFA Kft."},      {u"ALFA KFT.", u"Kft", u"ALFA KFT."},
        {u"ALFAKFT", u"Kft", u"ALFAKFT"},         {u"ALFA Kft", u"Kft", u"ALFA Kft"},
        {u"BÉTA BT", u"Bt", u"BÉTA Bt."},         {u"KFT ALFA", u"Kft", u"KFT ALFA"},
        {u"GAMMA NYRT", u"Nyrt", u"GAMMA Nyrt."},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(CegformaReplace(U(e.nev), U(e.forma)), U(e.ki)) << U(e.nev).toStdString();
}

TEST(AdozoNevNormalizalas, Cegformak)
{
    // The rows with a blank short name, empty or spaces only, show the fallback to the full name.
    // One of them also has a double space that must shrink before the long form can match. The
    // lower-case long form must stay as it is, because the replacements respect case. Rows with
    // text after the dotted form show that it is also found inside a name.
    struct Eset {
        const char16_t* rovid;
        const char16_t* teljes;
        const char16_t* inc;
        const char16_t* ki;
    } const esetek[] = {
        {u"ALFA KFT", u"ALFA KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG", u"ORGANIZATION", u"ALFA Kft."},
        {u"", u"ALFA KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG", u"ORGANIZATION", u"ALFA Kft."},
        {u"  ", u"ALFA  KORLÁTOLT FELELŐSSÉGÜ TÁRSASÁG", u"ORGANIZATION", u"ALFA Kft."},
        {u"ALFA KORLÁTOLT FELELÖSSÉGÜ TÁRSASÁG", u"", u"ORGANIZATION", u"ALFA Kft."},
        {u"ALFA KORL. FEL. TÁRS.", u"", u"ORGANIZATION", u"ALFA Kft."},
        {u"ALFA KORL.FEL.TÁRS.", u"", u"ORGANIZATION", u"ALFA Kft."},
        {u"ALFA KFT. ÉS TÁRSA", u"", u"ORGANIZATION", u"ALFA Kft. ÉS TÁRSA"},
        {u"ALFA korlátolt felelősségű társaság", u"", u"ORGANIZATION", u"ALFA korlátolt felelősségű társaság"},
        {u"BÉTA BT", u"", u"ORGANIZATION", u"BÉTA Bt."},
        {u"BÉTA BT. ", u"", u"ORGANIZATION", u"BÉTA Bt."},
        {u"BÉTA BETÉTI TÁRSASÁG", u"", u"ORGANIZATION", u"BÉTA Bt."},
        {u"BÉTA BETÉTI TÁRSASÉG", u"", u"ORGANIZATION", u"BÉTA Bt."},
        {u"GAMMA NYRT", u"", u"ORGANIZATION", u"GAMMA Nyrt."},
        {u"GAMMA NYILVÁNOSAN MŰKÖDŐ RÉSZVÉNYTÁRSASÁG", u"", u"ORGANIZATION", u"GAMMA Nyrt."},
        {u"DELTA ZRT", u"", u"ORGANIZATION", u"DELTA Zrt."},
        {u"DELTA ZRT.", u"", u"ORGANIZATION", u"DELTA Zrt."},
        {u"DELTA ZÁRTKÖRŰEN MŰKÖDŐ RÉSZVÉNYTÁRSASÁG", u"", u"ORGANIZATION", u"DELTA Zrt."},
        {u"ÉTA KKT", u"", u"ORGANIZATION", u"ÉTA Kkt."},
        {u"ÉTA KÖZKERESETI TÁRSASÁG", u"", u"ORGANIZATION", u"ÉTA KKt."},
        {u"THÉTA EGYÉNI CÉG", u"", u"ORGANIZATION", u"THÉTA e.c."},
        {u"ALFA KFT. ÁLTAL KÉPVISELT CSOPORTOS ÁFA", u"", u"ORGANIZATION", u"ALFA Kft."},
        // the first occurrence only
        {u"ALFA KFT. BÉTA KFT. ", u"", u"ORGANIZATION", u"ALFA Kft. BÉTA KFT."},
        {u"KISS PÉTER", u"", u"SELF_EMPLOYED", u"KISS PÉTER e.v."},
        {u"KISS PÉTER ", u"", u"TAXABLE_PERSON", u"KISS PÉTER"},
    };
    // The message carries the short name, so it is blank for the rows that fall back to the full
    // name.
    for (const Eset& e : esetek)
        EXPECT_EQ(AdozoNevNormalizalas(U(e.rovid), U(e.teljes), U(e.inc)), U(e.ki)) << U(e.rovid).toStdString();
}

// The parts in their order; the ones not given are empty.
TAdozoCimResz R(const QString& utca, const QString& jelleg, const QString& hazszam = {}, const QString& epulet = {},
                const QString& lepcsohaz = {}, const QString& emelet = {}, const QString& ajto = {},
                const QString& hrsz = {})
{
    // The values go in by position and all are strings, so the order must follow the fields of
    // TAdozoCimResz; a swap would still compile.
    return {utca, jelleg, hazszam, epulet, lepcsohaz, emelet, ajto, hrsz};
}

TEST(AdozoUtcaCim, Reszekbol)
{
    // Each row aims at one joint of the line. For number 3, staircase "A", floor "2" and door "5"
    // the builder first makes "Petőfi utca 3. A lh. 2. em.5."; the spacing and the shortening of
    // the category then give "Petőfi U. 3. A lh. 2. em. 5.". The "n/a" row shows that the number
    // 99 is dropped and that the digit at the end of the street text gets a dot. The last row has
    // spaces around its parts to prove the trimming.
    struct Eset {
        TAdozoCimResz r;
        const char16_t* ki;
    } const esetek[] = {
        {R(u"Fő"_s, u"utca"_s, u"1"_s), u"Fő U. 1."},
        {R(u"Fő"_s, u"u"_s, u"1."_s), u"Fő U. 1."},
        {R(u"Kossuth Lajos"_s, u"tér"_s, u"12"_s, u"B"_s), u"Kossuth Lajos tér 12/B."},
        {R(u"Petőfi"_s, u"utca"_s, {}, u"C"_s), u"Petőfi U. C ép."},
        {R(u"Petőfi"_s, u"utca"_s, u"3"_s, {}, u"A"_s, u"2"_s, u"5"_s), u"Petőfi U. 3. A lh. 2. em. 5."},
        {R(u"Petőfi"_s, u"utca"_s, u"3"_s, {}, u"A lépcsőház"_s), u"Petőfi U. 3. A lépcsőház"},
        {R(u"Petőfi"_s, u"utca"_s, u"3"_s, {}, u"B LPH"_s), u"Petőfi U. 3. B LPH"},
        {R(u"Petőfi"_s, u"utca"_s, u"3"_s, {}, {}, u"fsz"_s, u"2"_s), u"Petőfi U. 3. fsz/2."},
        {R(u"Petőfi"_s, u"utca"_s, u"3"_s, {}, {}, {}, u"4"_s), u"Petőfi U. 3. 4."},
        {R(u"Rózsa"_s, u"."_s, u"7"_s), u"Rózsa 7."},
        {R(u"Külterület 12"_s, u"n/a"_s, u"99"_s), u"Külterület 12."},
        {R(u"Tanya"_s, u"N/A"_s, {}, {}, {}, {}, {}, u"0123/4"_s), u"Tanya 0123/4 HRSZ."},
        {R(u" Fő "_s, u" utca "_s, u" 1 "_s, {}, {}, {}, {}, u"456"_s), u"Fő U. 1. 456 HRSZ."},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(AdozoUtcaCim(e.r), U(e.ki)) << U(e.ki).toStdString();
}

// Wraps the body in a complete reply. The root declares the prefixes "common" and "base"; the
// bodies rely on the latter, since an undeclared prefix would make the reader fail. An empty body
// gives a readable reply without a validity.
QByteArray Valasz(const QByteArray& torzs)
{
    // The XML declaration must be the very first text of the document, so nothing may be put
    // between the opening of the raw string and it.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<QueryTaxpayerResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common" xmlns:base="http://schemas.nav.gov.hu/OSA/3.0/base">
  <common:header>
    <common:requestId>TAX20240101120000</common:requestId>
    <common:timestamp>2024-01-01T12:00:00.000Z</common:timestamp>
    <common:requestVersion>3.0</common:requestVersion>
    <common:headerVersion>1.0</common:headerVersion>
  </common:header>
  <common:result>
    <common:funcCode>OK</common:funcCode>
  </common:result>
  <software>
    <softwareId>HU12345676ZODODO01</softwareId>
    <softwareName>Zododo</softwareName>
    <softwareOperation>LOCAL_SOFTWARE</softwareOperation>
    <softwareMainVersion>1.0</softwareMainVersion>
    <softwareDevName>Fejlesztő</softwareDevName>
    <softwareDevContact>fejleszto</softwareDevContact>
  </software>
  <infoDate>2024-01-01T00:00:00.000Z</infoDate>
)" + torzs + "\n</QueryTaxpayerResponse>\n";
}

// The short name is passed as a whole element, so an empty argument leaves the element out,
// whereas inc is only the text inside its element. The full name is fixed and gives "ALFA Kft."
// too, so the expected name is the same from either source.
QByteArray Adozo(const QByteArray& cimek,
                 const QByteArray& rovidNev = "<taxpayerShortName>ALFA KFT</taxpayerShortName>",
                 const QByteArray& inc = "ORGANIZATION")
{
    return "<taxpayerValidity>true</taxpayerValidity>\n<taxpayerData>\n"
           "<taxpayerName>ALFA KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG</taxpayerName>\n"
           + rovidNev
           + "\n<taxNumberDetail><base:taxpayerId>12345676</base:taxpayerId><base:vatCode>2</base:vatCode>"
             "<base:countyCode>41</base:countyCode></taxNumberDetail>\n"
             "<incorporation>"
           + inc + "</incorporation>\n" + cimek + "\n</taxpayerData>";
}

// The argument utca is ready XML, placed beside the country, postal code and city. The type sits
// one level higher than these; the reader goes by names inside the item and not by depth.
QByteArray CimElem(const QByteArray& tipus, const QByteArray& orszag, const QByteArray& varos, const QByteArray& utca)
{
    return "<taxpayerAddressItem><taxpayerAddressType>" + tipus
           + "</taxpayerAddressType><taxpayerAddress><base:countryCode>" + orszag
           + "</base:countryCode><base:postalCode>1111</base:postalCode><base:city>" + varos + "</base:city>" + utca
           + "</taxpayerAddress></taxpayerAddressItem>";
}

// Without a building and a staircase these parts give "Fő U. 1. 2. em. 3.": the number with its
// dot, the marked floor, then the door.
const QByteArray kFoUtca
    = "<base:streetName>Fő</base:streetName><base:publicPlaceCategory>utca</base:publicPlaceCategory>"
      "<base:number>1</base:number><base:floor>2</base:floor><base:door>3</base:door>";

// The second address has its own city and street, so the test fails if a later item overwrites the
// first. The city carries a district to show that it is cut off.
TEST(QueryTaxpayerValaszOlvasas, ErvenyesAdozoSzekhelyCimmel)
{
    const TAdozoValasz v = QueryTaxpayerValaszOlvasas(
        Valasz(Adozo("<taxpayerAddressList>" + CimElem("HQ", "HU", "Budapest XI. kerület", kFoUtca)
                     + CimElem("BRANCH", "HU", "Pécs",
                               "<base:streetName>Mellék</base:streetName>"
                               "<base:publicPlaceCategory>utca</base:publicPlaceCategory>")
                     + "</taxpayerAddressList>")));
    EXPECT_EQ(v.Kod, u"1"_s);
    // The reader does not assign this field, so the check pins the value that a new result starts
    // with.
    EXPECT_TRUE(v.Cim.Ervenyes);
    EXPECT_EQ(v.Cim.AfaKod, u"2"_s);
    EXPECT_EQ(v.Cim.MegyeKod, u"41"_s);
    // The short name "ALFA KFT" is preferred and gets its form rewritten.
    EXPECT_EQ(v.Cim.Nev, u"ALFA Kft."_s);
    EXPECT_EQ(v.Cim.Orszag, u"Magyarország"_s);
    EXPECT_EQ(v.Cim.Irsz, u"1111"_s);
    EXPECT_EQ(v.Cim.Varos, u"BUDAPEST"_s);
    EXPECT_EQ(v.Cim.Cim, u"Fő U. 1. 2. em. 3."_s);
}

TEST(QueryTaxpayerValaszOlvasas, ValaszFajtak)
{
    // One row for each outcome of the reader; nev only labels the failure messages. With SITE
    // first and HQ second the address must stay empty, because only the first item counts. The
    // Austrian row leaves out the short name and takes its country from the ISO code. The html row
    // is well-formed and is refused for its root element, while the cut reply has the right root
    // and is refused because it never closes.
    struct Eset {
        const char* nev;
        QByteArray xml;
        const char16_t* kod;
        const char16_t* nevKi;
        const char16_t* orszag;
        const char16_t* varos;
        const char16_t* cim;
    } const esetek[] = {
        {"nem érvényes", Valasz("<taxpayerValidity>false</taxpayerValidity>"), u"0", u"", u"", u"", u""},
        {"nincs érvényesség", Valasz(""), u"-1", u"", u"", u"", u""},
        {"első cím nem székhely",
         Valasz(Adozo("<taxpayerAddressList>" + CimElem("SITE", "HU", "Pécs", kFoUtca)
                      + CimElem("HQ", "HU", "Győr", kFoUtca) + "</taxpayerAddressList>")),
         u"1", u"ALFA Kft.", u"", u"", u""},
        {"nincs cím", Valasz(Adozo("")), u"1", u"ALFA Kft.", u"", u"", u""},
        {"rövid név nélkül, egyéni vállalkozó",
         Valasz(Adozo("<taxpayerAddressList>" + CimElem("HQ", "AT", "Wien", kFoUtca) + "</taxpayerAddressList>", "",
                      "SELF_EMPLOYED")),
         u"1", u"ALFA Kft. e.v.", u"Ausztria", u"Wien", u"Fő U. 1. 2. em. 3."},
        {"nem válasz", "<html>502 Bad Gateway</html>", u"", u"", u"", u"", u""},
        {"csonka válasz", Valasz(Adozo("")).left(600), u"", u"", u"", u"", u""},
    };
    for (const Eset& e : esetek) {
        const TAdozoValasz v = QueryTaxpayerValaszOlvasas(e.xml);
        EXPECT_EQ(v.Kod, U(e.kod)) << e.nev;
        EXPECT_EQ(v.Cim.Nev, U(e.nevKi)) << e.nev;
        EXPECT_EQ(v.Cim.Orszag, U(e.orszag)) << e.nev;
        EXPECT_EQ(v.Cim.Varos, U(e.varos)) << e.nev;
        EXPECT_EQ(v.Cim.Cim, U(e.cim)) << e.nev;
        // Every outcome other than "1" must come without taxpayer data, whether the reply was
        // refused or merely not valid.
        if (v.Kod != u"1") {
            EXPECT_TRUE(v.Cim.AfaKod.isEmpty() && v.Cim.Irsz.isEmpty()) << e.nev;
        }
    }
}

} // namespace
