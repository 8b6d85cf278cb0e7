/*
 * Runs the text routines and the country lookups on tables of inputs and expected results, with
 * most rows sitting at a limit or showing the order of two steps. Routines that take one text
 * share a runner through a function pointer; those with more arguments have a table of their own.
 * The country table itself is checked for form, unique names and exact order, because the lookups
 * return the first match. The last test alone works with the settings, as it calls the overload
 * that reads the company's country.
 */
#include "nav/navnormalizalo.h"

#include <QMap>
#include <QSet>
#include <initializer_list>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"

using namespace Qt::StringLiterals;

namespace {

// Reads up to the closing zero, so a literal must not contain one inside. For u"" it gives an
// empty text, and since QString's == treats null and empty as equal, such a row also accepts a
// routine that returns QString().
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// gtest prints std::string readably; the conversion is to UTF-8, so accented letters survive in
// the message.
std::string S(const QString& s)
{
    return s.toStdString();
}

// One routine of one text: its name for the message, the input and the expected result.
struct Atalakitas {
    const char* nev;
    // The signature fits the routines that take one text. The flag filter and CountryCodeType need
    // more arguments and therefore have their own tests.
    QString (*fv)(const QString&);
    const char16_t* be;
    const char16_t* ki;
};

// Uses EXPECT, so one wrong row does not hide the ones after it; the name and the input in the
// message identify the row.
void Atalakitasok(std::initializer_list<Atalakitas> esetek)
{
    for (const Atalakitas& e : esetek)
        EXPECT_EQ(e.fv(U(e.be)), U(e.ki)) << e.nev << "(" << S(U(e.be)) << ")";
}

TEST(PatternSzamEsVagyBetu, JelzokSzerintMaradoKarakterek)
{
    // One bit for each flag, so that a row can join them with "|" in a single number; 1 + 8 means
    // capitals and digits.
    enum : unsigned { Nagy = 1, Betu = 2, Ekezet = 4, Szam = 8, Szokoz = 16, Kotojel = 32 };
    struct Eset {
        // What happens at the edges can be followed on "-1  2--3-": the hyphens at the first and
        // last positions are dropped, while the two blanks and the two hyphens inside are kept,
        // giving "1  2--3".
        const char16_t* be;
        // With Kotojel and Szokoz alone neither letters nor digits are allowed, and the hyphen of
        // "a1B2-" stands last, so nothing remains. In the row with Ekezet the accented letters are
        // left unfolded and then dropped: "AÁáé1" gives "A1".
        unsigned jelzok;
        const char16_t* ki;
    } const esetek[] = {
        // Blanks and hyphens only inside the input, also several in a row.
        {u" 12 34-5 ", Nagy | Szam | Szokoz | Kotojel, u"12 34-5"},
        {u"-1  2--3-", Szam | Szokoz | Kotojel, u"1  2--3"},
        {u"1 2-3", Szam, u"123"},
        // The first and last positions are those of the input: the "." leaves an inner blank last.
        {u"1 .", Szam | Szokoz, u"1 "},
        {u"a\tb", Betu | Szokoz, u"ab"},
        // Letters and digits as the flags say; ASCII only.
        {u"a1B2", Betu | Szam, u"a1B2"},
        {u"a1B2", Betu, u"aB"},
        {u"a1B2", Szam, u"12"},
        {u"a1B2", Nagy | Betu | Szam, u"A1B2"},
        {u"a1B2-", Kotojel | Szokoz, u""},
        // Hungarian accents are folded unless the accents flag is set; other accents are dropped.
        {u"árvíztűrő tükörfúrógép", Betu | Szokoz, u"arvizturo tukorfurogep"},
        {u"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP", Betu, u"ARVIZTUROTUKORFUROGEP"},
        {u"őrölt ÉÍÓÖŐÚÜŰ", Nagy | Betu | Szokoz, u"OROLT EIOOOUUU"},
        {u"AÁáé1", Nagy | Betu | Ekezet | Szam, u"A1"},
        {u"çñäÿ", Nagy | Betu, u""},
        {u"", Nagy | Betu | Szam | Szokoz | Kotojel, u""},
    };
    for (const Eset& e : esetek) {
        // Each masked bit turns into a bool, true for anything but zero. The order of the masks
        // must follow the parameters of the routine; since all of them are bool, the compiler
        // would not notice two exchanged ones.
        EXPECT_EQ(PatternSzamEsVagyBetu(U(e.be), e.jelzok & Nagy, e.jelzok & Betu, e.jelzok & Ekezet, e.jelzok & Szam,
                                        e.jelzok & Szokoz, e.jelzok & Kotojel),
                  U(e.ki))
            << S(U(e.be)) << " / " << e.jelzok;
    }
}

// Walks the limits of the schema types from both sides. For the community number "ATU1" has the
// smallest accepted length, 4, and "ATU" with 12 digits the largest, 15; one character fewer or
// more gives an empty text.
TEST(NavNormalizalok, SemaTipusokHatarain)
{
    // The product code with three leading blanks shows that the trim comes before the cut: its 30
    // digits survive whole and "XYZ" falls outside. For postal codes "1234567890" is the longest
    // accepted, and "Budapest 1051 Kossuth" with 21 characters is replaced rather than shortened.
    Atalakitasok({
        {"TaxpayerIdType", &TaxpayerIdType, u"12345676", u"12345676"},
        {"TaxpayerIdType", &TaxpayerIdType, u"12345676-2-42", u"00000000"},
        {"TaxpayerIdType", &TaxpayerIdType, u"HU 1234-5676", u"12345676"},
        {"TaxpayerIdType", &TaxpayerIdType, u"1234567", u"00000000"},
        {"TaxpayerIdType", &TaxpayerIdType, u"", u"00000000"},
        {"VatCodeType", &VatCodeType, u"0", u""},
        {"VatCodeType", &VatCodeType, u"6", u""},
        {"VatCodeType", &VatCodeType, u"1", u"1"},
        {"VatCodeType", &VatCodeType, u" 5 ", u"5"},
        {"VatCodeType", &VatCodeType, u"12", u""},
        {"VatCodeType", &VatCodeType, u"", u""},
        {"CountyCodeType", &CountyCodeType, u"4", u""},
        {"CountyCodeType", &CountyCodeType, u"42", u"42"},
        {"CountyCodeType", &CountyCodeType, u"-41-", u"41"},
        {"CountyCodeType", &CountyCodeType, u"412", u""},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"hu 12345676", u"HU12345676"},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"12345676", u""},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"ATU", u""},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"ATU1", u"ATU1"},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"ATU123456789012", u"ATU123456789012"},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"ATU1234567890123", u""},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"A1234567", u""},
        {"CommunityVatNumberType", &CommunityVatNumberType, u"és12345", u"ES12345"},
        {"CurrencyType", &CurrencyType, u"eur", u"EUR"},
        {"CurrencyType", &CurrencyType, u"EURO", u"XXX"},
        {"CurrencyType", &CurrencyType, u"Ft", u"XXX"},
        {"CurrencyType", &CurrencyType, u"U.S.D", u"USD"},
        {"CurrencyType", &CurrencyType, u"", u"XXX"},
        {"ProductCodeValueType", &ProductCodeValueType, u" ab-12 ", u"AB12"},
        {"ProductCodeValueType", &ProductCodeValueType, u"a", u""},
        {"ProductCodeValueType", &ProductCodeValueType, u"a-", u""},
        {"ProductCodeValueType", &ProductCodeValueType, u"   123456789012345678901234567890XYZ",
         u"123456789012345678901234567890"},
        // Cut before the cleaning: the signs count among the 30 characters.
        {"ProductCodeValueType", &ProductCodeValueType, u"12345-12345-12345-12345-12345-12345",
         u"1234512345123451234512345"},
        {"PostalCodeType", &PostalCodeType, u"H-1051", u"H-1051"},
        {"PostalCodeType", &PostalCodeType, u"1051.", u"1051"},
        {"PostalCodeType", &PostalCodeType, u"12", u"0000"},
        {"PostalCodeType", &PostalCodeType, u"", u"0000"},
        {"PostalCodeType", &PostalCodeType, u"Budapest 1051 Kossuth", u"0000"},
        {"PostalCodeType", &PostalCodeType, u"sw1a 1aa", u"SW1A 1AA"},
        {"PostalCodeType", &PostalCodeType, u". 123", u"123"},
        {"PostalCodeType", &PostalCodeType, u"1234567890", u"1234567890"},
        {"PostalCodeType", &PostalCodeType, u"12345678901", u"0000"},
    });
}

TEST(NavNormalizalok, KorlatosSzovegekHossza)
{
    // Texts of exactly the permitted length: they must come back unchanged, and with something
    // appended they must be cut back to the same text.
    const QString x255(255, u'x');
    const QString x512(512, u'y');
    const QString x50(50, u'z');
    using Fv = QString (*)(const QString&);
    // Holds QString instead of literals, because most of the inputs are built from repeated
    // characters.
    struct Eset {
        const char* nev;
        Fv fv;
        // In the row with 254 letters and " yy" the input has 257 characters; the cut to 255 keeps
        // the blank, and the second trim removes it. In the row with two blanks around 255 letters
        // nothing may be lost, as the outer blanks go before the cut.
        QString be;
        // The words with line breaks show that "\r\n" and "\n\r" each become one blank, just as a
        // lone "\n" or "\r" does. Blank input separates the forms: 512 and 50 stay empty, 255
        // gives "Ismeretlen".
        QString ki;
    } const esetek[] = {
        {"255", &SimpleText255NotBlankType, x255, x255},
        {"255", &SimpleText255NotBlankType, x255 + u'w', x255},
        {"255", &SimpleText255NotBlankType, u"   "_s, u"Ismeretlen"_s},
        {"255", &SimpleText255NotBlankType, QString(), u"Ismeretlen"_s},
        {"255", &SimpleText255NotBlankType, u"\r\n \n"_s, u"Ismeretlen"_s},
        // The cut may leave a blank at the end: trimmed again.
        {"255", &SimpleText255NotBlankType, QString(254, u'x') + u" yy"_s, QString(254, u'x')},
        {"255", &SimpleText255NotBlankType, u"  "_s + x255 + u"  "_s, x255},
        {"512", &SimpleText512NotBlankType, x512 + u"abc"_s, x512},
        {"512", &SimpleText512NotBlankType, u" \n "_s, QString()},
        {"512", &SimpleText512NotBlankType, u"egy\r\nkettő\n\rhárom\nnégy\röt"_s, u"egy kettő három négy öt"_s},
        {"50", &SimpleText50NotBlankType, x50 + u'!', x50},
        {"50", &SimpleText50NotBlankType, u" a\r\n"_s, u"a"_s},
        {"50", &SimpleText50NotBlankType, QString(), QString()},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(e.fv(e.be), e.ki) << e.nev << ": " << S(e.be);
}

TEST(NavNormalizalok, OrszagKodZarojelben)
{
    // Exactly two characters must stand between the first "(" and the first ")": "(A)" has one and
    // "(ATX)" three, so both give an empty text. "AT)" has its closing sign at position 2, just
    // where a missing opening sign at -1 would put it, so it proves that the opening one is really
    // required. "x(é1)" shows that the two characters are upper-cased but need not be plain
    // letters.
    struct Eset {
        const char16_t* be;
        const char16_t* ki;
    } const esetek[] = {
        {u"AUSZTRIA (AT)", u"AT"},
        {u"(ATX)", u""},
        {u"ausztria (at) ", u"AT"},
        {u"(AT", u""},
        {u"AT)", u""},
        {u"", u""},
        {u"Német (de) (AT)", u"DE"}, // the first pair counts
        {u")(AT)", u""},
        {u"(A)", u""},
        {u"x(é1)", u"É1"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(OrszagISODetekt(U(e.be)), U(e.ki)) << S(U(e.be));
}

TEST(OrszagTabla, SorokSorrendjeEsKulonlegesKodok)
{
    const QStringList& t = OrszagKodok();
    // Fatal, because the checks by position further down read up to index 250 and must not run on
    // a shorter table.
    ASSERT_EQ(t.size(), 252);
    EXPECT_EQ(t.first(), U(u"Magyarország|HU"));
    EXPECT_EQ(t.last(), u"USA|US"_s);
    // Names must differ as written; a second line with the same name could never be found by name.
    QSet<QString> nevek;
    // Counts the lines of each code; the sorted keys of QMap also give the messages a fixed order.
    QMap<QString, int> kodok;
    for (const QString& sor : t) {
        // With exactly one separator, the name before it and the code after it are unambiguous for
        // any way of splitting.
        ASSERT_EQ(sor.count(u'|'), 1) << S(sor);
        const QString nev = sor.section(u'|', 0, 0);
        const QString kod = sor.section(u'|', 1);
        EXPECT_FALSE(nev.trimmed().isEmpty()) << S(sor);
        EXPECT_EQ(kod.size(), 2) << S(sor);
        // The lookup by code returns the caller's code in capitals, which equals the table's code
        // only while the table is written in capitals.
        EXPECT_EQ(kod, kod.toUpper()) << S(sor);
        EXPECT_FALSE(nevek.contains(nev)) << S(sor);
        nevek.insert(nev);
        // A missing key starts at 0, so the first line of a code makes it 1.
        ++kodok[kod];
    }
    // Only the United States is there twice.
    for (auto it = kodok.cbegin(); it != kodok.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == u"US" ? 2 : 1) << S(it.key());
    // Compared as whole lines, letter for letter, so the doubled names and the uneven blanks of
    // the BQ line are part of what is fixed here. A tidier spelling would change which names the
    // lookup accepts.
    for (const char16_t* sor : {u"Amerikai Egyesült Államok|US",
                                u"Koszovó|XK",
                                u"Szerbia és Montenegró|CS",
                                u"Karibi Hollandia ( Bonaire,  Saba,  Sint Eustatius)|BQ",
                                u"Norvégia Spitzbergák és Jan Mayen-sziget|SJ",
                                u"Montenegró|ME",
                                u"Montserrat|MS",
                                u"Francia Guyana Francia Guyana|GF",
                                u"Martinique Martinique|MQ",
                                u"Mayotte Mayotte|YT",
                                u"Saint-Pierre és Miquelon Saint-Pierre és Miquelon|PM",
                                u"Wallis és Futuna Wallis és Futuna|WF",
                                u"Németország|DE",
                                u"Ausztria|AT",
                                u"Dominikai Közösség|DM",
                                u"Dominikai Köztársaság|DO",
                                u"Salvador|SV",
                                u"Man|IM",
                                u"Szváziföld|SZ",
                                u"Zöld-foki Köztársaság|CV"})
        EXPECT_TRUE(t.contains(U(sor))) << S(U(sor));
    // A few places of the order.
    EXPECT_EQ(t.at(1), U(u"Afganisztán|AF"));
    // This line must precede "USA|US", the last one at index 251, or the code "US" would give the
    // name "USA".
    EXPECT_EQ(t.at(6), U(u"Amerikai Egyesült Államok|US"));
    // Stands right after Spanyolország, away from Norvégia, so the table is not in plain
    // alphabetical order and must not be sorted.
    EXPECT_EQ(t.at(206), U(u"Norvégia Spitzbergák és Jan Mayen-sziget|SJ"));
    EXPECT_EQ(t.at(250), U(u"Zöld-foki Köztársaság|CV"));
}

// Every name in its place: the lookups take the first match, so the order matters.
TEST(OrszagTabla, NevekSorrendje)
{
    // The names are joined by "; " because some of them contain commas, as that of the Karibi
    // Hollandia line does. The string is the expected order, written out separately from the
    // table, so a change to the table has to be repeated here.
    const QString nevsor = U(
        u"Magyarország; Afganisztán; Aland; Albánia; Algéria; Amerikai Csendes-óceáni szigetek; "
        u"Amerikai Egyesült Államok; Amerikai Szamoa; Amerikai Virgin-szigetek; Andorra; Angola; "
        u"Anguilla; Antarktisz; Antigua és Barbuda; Argentína; Aruba; Ausztrália; Ausztria; "
        u"Azerbajdzsán; Bahama-szigetek; Bahrein; Banglades; Barbados; Belgium; Belize; Benin; Bermuda; "
        u"Bhután; Bissau-Guinea; Bolívia; Bosznia-Hercegovina; Botswana; Bouvet-sziget; Brazília; "
        u"Brit Indiai-óceáni Terület; Brit Virgin-szigetek; Brunei; Bulgária; Burkina Faso; Burundi; "
        u"Chile; Ciprus; Comore-szigetek; Cook-szigetek; Costa Rica; Curaçao; Csád; Csehország; Dánia; "
        u"Dél-afrikai Köztársaság; Déli-Georgia és Déli-Sandwich-szigetek; Dél-Szudán; "
        u"Dél-Korea (Koreai Köztársaság); Dominikai Közösség; Dominikai Köztársaság; Dzsibuti; Ecuador; "
        u"Egyenlítői-Guinea; Egyesült Arab Emírségek; Egyesült Királyság; Egyiptom; Elefántcsontpart; "
        u"Salvador; Eritrea; Északi-Mariana-szigetek; Észak-Korea (Koreai NDK); Észtország; Etiópia; "
        u"Falkland-szigetek; Fehéroroszország; Feröer; Fidzsi; Finnország; "
        u"Francia déli és antarktiszi területek; Francia Guyana Francia Guyana; Franciaország; "
        u"Francia Polinézia; Fülöp-szigetek; Gabon; Gambia; Ghána; Gibraltár; Görögország; Grenada; "
        u"Grönland; Grúzia; Guadeloupe; Guam; Guatemala; Guernsey Bailiffség; Guinea; Guyana; Haiti; "
        u"Heard-sziget és McDonald-szigetek; Hollandia; Honduras; Hongkong; Horvátország; India; "
        u"Indonézia; Irak; Irán; Írország; Izland; Izrael; Jamaica; Japán; Jemen; Jersey Bailiffség; "
        u"Jordánia; Kajmán-szigetek; Kambodzsa; Kamerun; Kanada; Karácsony-sziget; "
        u"Karibi Hollandia ( Bonaire,  Saba,  Sint Eustatius); Katar; Kazahsztán; Kelet-Timor; Kenya; "
        u"Kína; Kirgizisztán; Kiribati; Kókusz (Keeling)-szigetek; Kolumbia; "
        u"Kongói Demokratikus Köztársaság (Zaire); Kongói Köztársaság (Kongó); Koszovó; Közép-Afrika; "
        u"Kuba; Kuvait; Laosz; Lengyelország; Lesotho; Lettország; Libanon; Libéria; Líbia; "
        u"Liechtenstein; Litvánia; Luxemburg; Macedónia; Madagaszkár; Makaó; Malajzia; Malawi; "
        u"Maldív-szigetek; Mali; Málta; Man; Marokkó; Marshall-szigetek; Martinique Martinique; "
        u"Mauritánia; Mauritius; Mayotte Mayotte; Mexikó; Mianmar; Mikronézia; Moldova; Monaco; "
        u"Mongólia; Montenegró; Montserrat; Mozambik; Namíbia; Nauru; Németország; Nepál; Nicaragua; "
        u"Niger; Nigéria; Niue; Norfolk-sziget; Norvégia; Nyugat-Szahara; Olaszország; Omán; "
        u"Oroszország; Örményország; Pakisztán; Palau; Palesztina; Panama; Pápua Új-Guinea; Paraguay; "
        u"Peru; Pitcairn-szigetek; Portugália; Puerto Rico; Réunion; Románia; Ruanda; Saint-Barthélemy; "
        u"Saint Kitts és Nevis; Saint Lucia; Saint-Martin; "
        u"Saint-Pierre és Miquelon Saint-Pierre és Miquelon; Saint Vincent és a Grenadine-szigetek; "
        u"Salamon-szigetek; San Marino; Sao Tomé és Príncipe; Seychelle-szigetek; Sierra Leone; "
        u"Sint Maarten; Spanyolország; Norvégia Spitzbergák és Jan Mayen-sziget; Srí Lanka; Suriname; "
        u"Svájc; Svédország; Szamoa; Szaúd-Arábia; Szenegál; Szent Ilona; Szerbia; "
        u"Szerbia és Montenegró; Szingapúr; Szíria; Szlovákia; Szlovénia; Szomália; Szudán; Szváziföld; "
        u"Tádzsikisztán; Tajvan; Tanzánia; Thaiföld; Togo; Tokelau-szigetek; Tonga; Törökország; "
        u"Trinidad és Tobago; Tunézia; Turks- és Caicos-szigetek; Tuvalu; Türkmenisztán; Uganda; "
        u"Új-Kaledónia; Új-Zéland; Ukrajna; Uruguay; Üzbegisztán; Vanuatu; Vatikán; Venezuela; Vietnam; "
        u"Wallis és Futuna Wallis és Futuna; Zambia; Zimbabwe; Zöld-foki Köztársaság; USA");
    QStringList nevek;
    for (const QString& sor : OrszagKodok())
        nevek << sor.section(u'|', 0, 0);
    // Compares length and elements in order, so a missing, added or moved name fails, even though
    // the message then shows two long lists.
    EXPECT_EQ(nevek, nevsor.split(u"; "_s));
}

TEST(CountryCodeType, NevKodEsCegOrszaga)
{
    // nev and kod are the party's data, ceg the company's country. "Atlantisz" and "QQ" stand in
    // no line, so they push the decision one step further: from the name to the code, then to ceg,
    // and with "Atlantisz" as ceg too, to "HU".
    struct Eset {
        const char16_t* nev;
        const char16_t* kod;
        const char16_t* ceg;
        // Where name and code disagree, the position in the table decides: "Németország" with "at"
        // gives "AT", and "Ausztria" with "DE" gives "AT" as well, because the line of Ausztria
        // comes before that of Németország in both cases.
        const char16_t* ki;
    } const esetek[] = {
        {u"németország", u"", u"Magyarország", u"DE"},
        {u"Atlantisz", u"at", u"Magyarország", u"AT"},
        {u"Atlantisz", u"", u"Ausztria", u"AT"},
        {u"Atlantisz", u"QQ", u" Ausztria ", u"AT"}, // the company's country trimmed
        {u"Atlantisz", u"QQ", u"Atlantisz", u"HU"},
        {u"", u"", u"", u"HU"},
        // Name and code are tried line by line: the first line that matches either decides.
        {u"Ausztria", u"DE", u"Magyarország", u"AT"},
        {u"Németország", u"at", u"Magyarország", u"AT"},
        {u"Zimbabwe", u"af", u"Magyarország", u"AF"},
        {u"USA", u"", u"Magyarország", u"US"},
        {u"Martinique", u"", u"Ausztria", u"AT"}, // the doubled names match only when written so
        {u"Martinique Martinique", u"", u"Ausztria", u"MQ"},
        {u" Németország", u"", u"Ausztria", u"AT"}, // the name is not trimmed
        {u"", u"xk", u"Magyarország", u"XK"},
    };
    // Three arguments select the overload that takes the company's country directly, so no setting
    // is needed in this test.
    for (const Eset& e : esetek)
        EXPECT_EQ(CountryCodeType(U(e.nev), U(e.kod), U(e.ceg)), U(e.ki)) << S(U(e.nev)) << " / " << S(U(e.kod));
}

TEST(NavNormalizalok, OrszagNeveAdotorzsszamKezdonagybetu)
{
    // "  KISS  péter " is lower-cased, trimmed and then raised after each blank; the double blank
    // inside stays, giving "Kiss  Péter". Of the tax numbers without a hyphen, those of 11
    // characters are cut to 8, while the ones of 8 and 12 come back unchanged. " hu " shows that
    // GetCountryFromISO trims its code, which CountryCodeType does not do with a party's name.
    Atalakitasok({
        {"GetCountryFromISO", &GetCountryFromISO, u"us", u"Amerikai Egyesült Államok"},
        {"GetCountryFromISO", &GetCountryFromISO, u" hu ", u"Magyarország"},
        {"GetCountryFromISO", &GetCountryFromISO, u"DE", u"Németország"},
        {"GetCountryFromISO", &GetCountryFromISO, u"xk", u"Koszovó"},
        {"GetCountryFromISO", &GetCountryFromISO, u"QQ", u""},
        {"GetCountryFromISO", &GetCountryFromISO, u"", u""},
        {"Adotorzsszam", &Adotorzsszam, u"12345676-2-42", u"12345676"},
        {"Adotorzsszam", &Adotorzsszam, u"12345676242", u"12345676"},
        {"Adotorzsszam", &Adotorzsszam, u"12345676", u"12345676"},
        {"Adotorzsszam", &Adotorzsszam, u"-1", u""},
        {"Adotorzsszam", &Adotorzsszam, u"ATU12345678", u"ATU12345"},
        {"Adotorzsszam", &Adotorzsszam, u"123456762420", u"123456762420"},
        {"ConvertToKezdonagybetus", &ConvertToKezdonagybetus, u"  KISS  péter ", u"Kiss  Péter"},
        {"ConvertToKezdonagybetus", &ConvertToKezdonagybetus, u"ÁRPÁD ÉVA-MÁRIA", u"Árpád Éva-mária"},
        {"ConvertToKezdonagybetus", &ConvertToKezdonagybetus, u"őri", u"Őri"},
        {"ConvertToKezdonagybetus", &ConvertToKezdonagybetus, u"", u""},
    });
}

// The company's country comes from its settings, read only when the party's data decide nothing.
TEST(CountryCodeType, CegOrszagaABeallitasbol)
{
    teszt::TorzsKornyezet k;
    // Atlantisz is in no line and the code is empty, so the call has to fall back on the setting.
    EXPECT_EQ(CountryCodeType(u"Atlantisz"_s, {}), u"HU"_s); // the default "Magyarország"
    // The leading blank shows that a country read from the setting is trimmed before the lookup,
    // like one passed as an argument.
    k.Beallitas(u"CEG_ORSZAG"_s, u" Ausztria"_s);
    // The same call as before now gives "AT": the setting is read again at each fallback and not
    // remembered from the first one.
    EXPECT_EQ(CountryCodeType(u"Atlantisz"_s, {}), u"AT"_s);
    // A code that matches, like the name in the next check, decides before the setting, which
    // would have given "AT".
    EXPECT_EQ(CountryCodeType(u"Atlantisz"_s, u"de"_s), u"DE"_s);
    EXPECT_EQ(CountryCodeType(U(u"Olaszország"), {}), u"IT"_s);
    // A company country that is in no line leaves nothing to match, so even an empty party ends at
    // the fixed "HU".
    k.Beallitas(u"CEG_ORSZAG"_s, u"Atlantisz"_s);
    EXPECT_EQ(CountryCodeType({}, {}), u"HU"_s);
}

} // namespace
