#include "nav/cimszetbontas.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The eight parts in one line, so that a failing case shows every part at once.
std::string Sor(const CimReszek& r)
{
    return QStringList{r.kerulet, r.kozteruletNeve, r.kozteruletJellege, r.hazszam, r.epulet, r.lepcsohaz, r.emelet,
                       r.ajto}
        .join(u" | ")
        .toStdString();
}

struct Eset {
    const char16_t* utca;
    // district, street name, kind, house number, building, staircase, floor, door
    const char16_t* reszek[8];
};

void Bontasok(const char16_t* irsz, const char16_t* varos, std::initializer_list<Eset> esetek)
{
    for (const Eset& e : esetek) {
        CimReszek vart;
        QString* mezok[] = {&vart.kerulet,
                            &vart.kozteruletNeve,
                            &vart.kozteruletJellege,
                            &vart.hazszam,
                            &vart.epulet,
                            &vart.lepcsohaz,
                            &vart.emelet,
                            &vart.ajto};
        for (int i = 0; i < 8; ++i)
            *mezok[i] = U(e.reszek[i]);
        EXPECT_EQ(Sor(CimSzetBontasa(U(irsz), U(varos), U(e.utca))), Sor(vart)) << U(e.utca).toStdString();
    }
}

TEST(CimSzetBontasa, PeldaCimekResszei)
{
    Bontasok(u"6720", u"Szeged",
             {
                 {u"Fő utca 12. A épület 2. lph. 3. em. 4.", {u"", u"Fő", u"utca", u"12", u"A", u"2", u"3", u"4"}},
                 {u"Kossuth u. 5/B. 1. em. 2", {u"", u"Kossuth", u"utca", u"5/B", u"", u"", u"1", u"2"}},
                 {u"Kossuth u.5", {u"", u"Kossuth", u"utca", u"5", u"", u"", u"", u""}},
                 {u"Petőfi tér 2. fszt. 1. ajtó", {u"", u"Petőfi", u"tér", u"2", u"", u"", u"földszint", u"1"}},
                 {u"Fő utca 12/A épület", {u"", u"Fő", u"utca", u"12", u"A", u"", u"", u""}},
                 {u"Fő utca 12/A", {u"", u"Fő", u"utca", u"12/A", u"", u"", u"", u""}},
                 {u"Kossuth Lajos utca 5", {u"", u"Kossuth Lajos", u"utca", u"5", u"", u"", u"", u""}},
                 {u"Kossuth 5", {u"", u"Kossuth", u"", u"5", u"", u"", u"", u""}},
                 {u"Fő tér", {u"", u"Fő", u"tér", u"", u"", u"", u"", u""}},
                 {u"Kossuthtelep", {u"", u"Kossuthtelep", u"", u"", u"", u"", u"", u""}},
                 {u"hrsz: 1234/5", {u"", u"hrsz: 1234/5", u"HRSZ:", u"", u"", u"", u"", u""}},
                 {u"", {u"", u"-", u"", u"", u"", u"", u"", u""}},
             });
}

TEST(CimSzetBontasa, SzelsoEsetek)
{
    Bontasok(u"6720", u"Szeged",
             {
                 // A parcel number at the start in any case; "HRSZ " loses its blank.
                 {u"HRSZ. 0123/4", {u"", u"HRSZ. 0123/4", u"HRSZ.", u"", u"", u"", u"", u""}},
                 {u"Hrsz 77", {u"", u"Hrsz 77", u"HRSZ", u"", u"", u"", u"", u""}},
                 // Inside the text it is a street kind like the others.
                 {u"Szőlőhegy hrsz: 812", {u"", u"Szőlőhegy", u"hrsz.", u"812", u"", u"", u"", u""}},
                 // Short texts and texts of blanks only.
                 {u"u", {u"", u"u", u"", u"", u"", u"", u"", u""}},
                 {u" u", {u"", u"-", u"utca", u"", u"", u"", u"", u""}},
                 {u"   ", {u"", u"-", u"", u"", u"", u"", u"", u""}},
                 {u" 5", {u"", u"-", u"", u"5", u"", u"", u"", u""}},
                 // No digit after the first blank: no split.
                 {u"Kossuth Lajos", {u"", u"Kossuth Lajos", u"", u"", u"", u"", u"", u""}},
                 // A number that follows a "/" of the same word is not the house number.
                 {u"Fő utca A/1 2", {u"", u"Fő", u"utca", u"2", u"", u"", u"", u""}},
                 // A building before the house number leaves the number out.
                 {u"Fő utca A épület 3. em. 2", {u"", u"Fő", u"utca", u"", u"A", u"", u"3", u"2"}},
                 {u"Fő utca B ép. 7", {u"", u"Fő", u"utca", u"", u"B", u"", u"", u"7"}},
                 // Staircase and floor markers with fixed values.
                 {u"Fő út 3. II. lépcsőház mfszt. 2", {u"", u"Fő", u"út", u"3", u"", u"II", u"magasföldszint", u"2"}},
                 {u"Fő út 3 ttér 1", {u"", u"Fő", u"út", u"3", u"", u"", u"tetőtér", u"1"}},
                 {u"Fő út 3. félemelet 1", {u"", u"Fő", u"út", u"3", u"", u"", u"félemelet", u"1"}},
                 {u"Fő út 3. alags. 1", {u"", u"Fő", u"út", u"3", u"", u"", u"alagsor", u"1"}},
                 {u"Fő út 3. 2/5", {u"", u"Fő", u"út", u"3", u"", u"", u"2", u"5"}},
                 // Floors in Roman numerals keep the whole numeral; the rest is the door.
                 {u"Fő út 3. III. 2", {u"", u"Fő", u"út", u"3", u"", u"", u"III", u"2"}},
                 {u"Fő út 3. IV. 2", {u"", u"Fő", u"út", u"3", u"", u"", u"IV", u"2"}},
                 {u"Fő út 3. IX. 2", {u"", u"Fő", u"út", u"3", u"", u"", u"IX", u"2"}},
                 {u"Fő út 3. II. em. 2", {u"", u"Fő", u"út", u"3", u"", u"", u"II", u"2"}},
                 // The door loses every "ajtó" in any case and is upper-cased.
                 {u"Fő út 3. 1. em. 4/a Ajtó", {u"", u"Fő", u"út", u"3", u"", u"", u"1", u"4/A"}},
             });
}

TEST(CimSzetBontasa, KisNagybetuEkezetEsSzokozok)
{
    Bontasok(u"6720", u"Szeged",
             {
                 {u"FŐ ÚT 5", {u"", u"FŐ", u"út", u"5", u"", u"", u"", u""}},
                 {u"fő UTCA 12. 3. EM. 4", {u"", u"fő", u"utca", u"12", u"", u"", u"3", u"4"}},
                 {u"Fő ÉPÜLET u. 1/C Épület", {u"", u"Fő ÉPÜLET", u"utca", u"1", u"C", u"", u"", u""}},
                 {u"Petőfi TÉR 2. FSZT. 1. AJTÓ", {u"", u"Petőfi", u"tér", u"2", u"", u"", u"földszint", u"1"}},
                 // "Ut" has no accent: the "ut" entry, not "út".
                 {u"Fő Ut 1", {u"", u"Fő", u"út", u"1", u"", u"", u"", u""}},
                 // Non-breaking spaces count as blanks.
                 {u"Fő\u00A0utca\u00A012", {u"", u"Fő", u"utca", u"12", u"", u"", u"", u""}},
                 // The street text is not trimmed as a whole; a blank between words is kept.
                 {u"Fő  utca  12", {u"", u"Fő ", u"utca", u"12", u"", u"", u"", u""}},
                 {u" Fő utca 12 ", {u"", u" Fő", u"utca", u"12", u"", u"", u"", u""}},
                 // A letter that upper-cases to two keeps the positions of the original text.
                 {u"Große u. 5", {u"", u"Große", u"utca", u"5", u"", u"", u"", u""}},
             });
}

TEST(CimSzetBontasa, KozteruletJellegekSorrendje)
{
    const QStringList& lista = KozteruletJellegek();
    ASSERT_EQ(lista.size(), 208);
    EXPECT_EQ(lista.front(), u"u.|utca"_s);
    EXPECT_EQ(lista.back(), u"str.|utca"_s);
    QStringList mintak;
    for (const QString& bejegyzes : lista)
        mintak.append(bejegyzes.section(u'|', 0, 0));
    EXPECT_EQ(mintak.removeDuplicates(), 0);

    Bontasok(u"6720", u"Szeged",
             {
                 // The list's order decides, not the text's: "utca" comes before "út".
                 {u"Fő út utca 3", {u"", u"Fő út", u"utca", u"3", u"", u"", u"", u""}},
                 {u"Kossuth u. utca 3", {u"", u"Kossuth", u"utca", u"3", u"", u"", u"", u""}},
                 // "dűlő" comes before "hegyhát dűlő", "köz" before "hegyhát köz".
                 {u"Szőlő hegyhát dűlő 5", {u"", u"Szőlő hegyhát", u"dűlő", u"5", u"", u"", u"", u""}},
                 {u"Alsó hegyhát köz", {u"", u"Alsó hegyhát", u"köz", u"", u"", u"", u"", u""}},
                 // A kind that only begins like an earlier one is found further on.
                 {u"Nagy körútja 5", {u"", u"Nagy", u"körútja", u"5", u"", u"", u"", u""}},
                 {u"Nagy körút", {u"", u"Nagy", u"körút", u"", u"", u"", u"", u""}},
                 {u"Tisza üdülő-part 4", {u"", u"Tisza", u"üdülő-part", u"4", u"", u"", u"", u""}},
                 {u"Sóstói vasúti megálló 1", {u"", u"Sóstói", u"vasúti megálló", u"1", u"", u"", u"", u""}},
             });
}

TEST(CimSzetBontasa, RoviditesekJellege)
{
    struct Rovidites {
        const char16_t* minta;
        const char16_t* jelleg;
    } const esetek[] = {
        {u"u.", u"utca"},
        {u"utca.", u"utca"},
        {u"utcca", u"utca"},
        {u"u", u"utca"},
        {u"street", u"utca"},
        {u"strasse", u"utca"},
        {u"ulica", u"utca"},
        {u"str.", u"utca"},
        {u"hrsz.:", u"hrsz."},
        {u"hrsz:", u"hrsz."},
        {u"krt.", u"körút"},
        {u"krt", u"körút"},
        {u"ltp.", u"lakótelep"},
        {u"ltp", u"lakótelep"},
        {u"lkt.", u"lakótelep"},
        {u"lkt", u"lakótelep"},
        {u"rkpt.", u"rakpart"},
        {u"rkpt", u"rakpart"},
        {u"rkp.", u"rakpart"},
        {u"rkp", u"rakpart"},
        {u"stny.", u"sétány"},
        {u"stny", u"sétány"},
        {u"sgt.", u"sugárút"},
        {u"sgt", u"sugárút"},
        {u"avenue", u"sugárút"},
        {u"út.", u"út"},
        {u"ut.", u"út"},
        {u"ut", u"út"},
        {u"road", u"út"},
        {u"utak", u"utak"},
        {u"állat és növ.kert", u"állat és növ.kert"},
    };
    for (const Rovidites& e : esetek) {
        const QString utca = u"Nagy "_s + U(e.minta) + u" 5"_s;
        const CimReszek r = CimSzetBontasa(u"6720"_s, u"Szeged"_s, utca);
        EXPECT_EQ(r.kozteruletJellege, U(e.jelleg)) << utca.toStdString();
        EXPECT_EQ(r.kozteruletNeve, u"Nagy"_s) << utca.toStdString();
        EXPECT_EQ(r.hazszam, u"5"_s) << utca.toStdString();
    }
}

TEST(CimSzetBontasa, BudapestiKerulet)
{
    struct Kerulet {
        const char16_t* irsz;
        const char16_t* varos;
        const char16_t* kerulet;
    } const esetek[] = {
        {u"1062", u"Budapest", u"6"},  {u"1062", u"Bp.", u"6"},        {u"1062", u"BP", u"6"},
        {u"1062", u"budapest", u"6"},  {u"1011", u"Budapest", u"1"},   {u"1239", u"Budapest", u"23"},
        {u"1101", u"Budapest", u"10"}, {u" 1062\u00A0", u"Bp.", u"6"}, {u"1250", u"Budapest", u""},
        {u"1000", u"Budapest", u""},   {u"2062", u"Budapest", u""},    {u"1062", u"Budaörs", u""},
        {u"1062", u"Bp. XI.", u""},    {u"10620", u"Budapest", u""},   {u"106", u"Budapest", u""},
        {u"1A62", u"Budapest", u""},   {u"0000", u"-", u""},
    };
    for (const Kerulet& e : esetek) {
        EXPECT_EQ(CimSzetBontasa(U(e.irsz), U(e.varos), u"Fő utca 1"_s).kerulet, U(e.kerulet))
            << U(e.irsz).toStdString() << " " << U(e.varos).toStdString();
    }
}

TEST(CimReszTisztitas, VegeEsElejeJelei)
{
    struct Tisztitas {
        const char16_t* be;
        const char16_t* ki;
    } const esetek[] = {
        {u";5", u"5"},     {u"12.", u"12"},     {u".5", u"5"},   {u"", u""},       {u" , ", u""},
        {u"5;", u"5"},     {u"5..", u"5."},     {u" 5/ ", u"5"}, {u",./;5", u"5"}, {u";/5", u"/5"},
        {u"., 5", u", 5"}, {u"\t4.\r\n", u"4"}, {u"A,", u"A"},
    };
    for (const Tisztitas& e : esetek)
        EXPECT_EQ(CimReszTisztitas(U(e.be)), U(e.ki)) << U(e.be).toStdString();
}

} // namespace
