/*
 * Reduces free text to the narrow forms of an invoice schema. The code-like types pass through one
 * character filter, then judge the length of what is left and fall back to a placeholder or an
 * empty text; the free-text types share one trim-and-cut helper. The country lookups scan a single
 * constant table from the top, so its order is part of their result. The only value read from
 * outside is the company's country, a setting used when a party's own data match no line.
 */
#include "nav/navnormalizalo.h"

#include "core/beallitasok.h"
#include "core/szovegrutinok.h"

using namespace Qt::StringLiterals;

namespace {

// The Hungarian accented vowels folded to their plain letters; other accents stay.
QChar EkezetNelkul(QChar c)
{
    // Both cases are listed because the filter may run without upper-casing. A letter such as "ç"
    // passes unchanged here and is dropped later by the ASCII test.
    switch (c.unicode()) {
    case u'ó':
    case u'ö':
    case u'ő': return u'o';
    case u'ú':
    case u'ü':
    case u'ű': return u'u';
    case u'á': return u'a';
    case u'é': return u'e';
    case u'í': return u'i';
    case u'Ó':
    case u'Ö':
    case u'Ő': return u'O';
    case u'Ú':
    case u'Ü':
    case u'Ű': return u'U';
    case u'Á': return u'A';
    case u'É': return u'E';
    case u'Í': return u'I';
    default: return c;
    }
}

bool AsciiBetu(QChar c)
{
    // Plain ranges instead of QChar::isLetter(), which would also accept letters outside ASCII.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool Szamjegy(QChar c)
{
    // QChar::isDigit() would also accept the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

// Line breaks as blanks, trimmed, cut to the limit and trimmed again.
QString KorlatosSzoveg(const QString& szoveg, qsizetype hossz)
{
    // The limit applies to the text after the replacement and the trim, so outer blanks do not use
    // up any of it.
    QString s = SortoresekCsereje(szoveg).trimmed();
    // The cut can fall right after a blank: 254 letters followed by " yy" are cut to 255
    // characters ending in a blank, and the second trim leaves 254.
    if (s.size() > hossz)
        s = s.left(hossz).trimmed();
    return s;
}

QString SorNev(const QString& sor)
{
    return sor.section(u'|', 0, 0);
}

QString SorKod(const QString& sor)
{
    // Without a "|" indexOf() gives -1 and the whole line is returned, so the table must keep its
    // "name|code" form.
    return sor.mid(sor.indexOf(u'|') + 1);
}

// One pass over the table: the line of the name, else a line of the code; empty when neither.
QString OrszagTablaKod(const QString& orszag, const QString& iso)
{
    // Name and code are both tried on a line before the next one is looked at, so the earlier line
    // wins, whichever of the two matched. "Zimbabwe" with "af" gives "AF", because the line of
    // Afghanistan comes long before that of Zimbabwe.
    for (const QString& sor : OrszagKodok()) {
        // An empty name or code takes no part in the search. The name is compared as it comes,
        // without trimming, so " Németország" does not match.
        if (!orszag.isEmpty() && SorNev(sor).compare(orszag, Qt::CaseInsensitive) == 0)
            return SorKod(sor);
        // The table holds its codes in capitals, so the upper-cased input equals the code of the
        // line.
        if (!iso.isEmpty() && SorKod(sor).compare(iso, Qt::CaseInsensitive) == 0)
            return iso.toUpper();
    }
    return {};
}

} // namespace

// The code-like types below are built on this filter. It never reports what it dropped, so a
// caller has to judge the result by its length.
QString PatternSzamEsVagyBetu(const QString& szoveg, bool nagybetu, bool betu, bool ekezet, bool szam, bool szokoz,
                              bool kotojel)
{
    QString e;
    e.reserve(szoveg.size());
    // -1 for an empty text, so the loop does not run; this relies on qsizetype being signed.
    const qsizetype utolso = szoveg.size() - 1;
    for (qsizetype i = 0; i <= utolso; ++i) {
        // Character by character, so that a letter whose capital is longer keeps the positions.
        QChar c = nagybetu ? szoveg.at(i).toUpper() : szoveg.at(i);
        // Folding comes after the upper-casing, which is why both cases must be known to it: "ő"
        // becomes "Ő", then "O". With ekezet set the accented letter stays as it is and then fails
        // the ASCII test, so "Á" is dropped instead of turning into "A".
        if (!ekezet)
            c = EkezetNelkul(c);
        // Measured on the input, not on what has been kept so far. In "1 ." the blank is an inner
        // character, so the result is "1 " with a blank at its end; a caller that minds must trim.
        const bool belso = i > 0 && i < utolso;
        // Blank and hyphen are decided first, since the letter and digit tests would drop them.
        // One at the edge, or one not allowed, falls through to those tests and is lost there.
        bool marad;
        if (c == u' ' && szokoz && belso)
            marad = true;
        else if (c == u'-' && kotojel && belso)
            marad = true;
        else if (betu && szam)
            marad = AsciiBetu(c) || Szamjegy(c);
        else if (betu)
            marad = AsciiBetu(c);
        else if (szam)
            marad = Szamjegy(c);
        else
            marad = false;
        if (marad)
            e += c;
    }
    return e;
}

QString TaxpayerIdType(const QString& szoveg)
{
    // Letters and signs go before the count: "HU 1234-5676" gives "12345676". A full number such
    // as "12345676-2-42" leaves 11 digits and so ends as the placeholder; Adotorzsszam gives the
    // base of such a number.
    const QString s = PatternSzamEsVagyBetu(szoveg, true, false, false, true, false, false);
    return s.size() == 8 ? s : u"00000000"_s;
}

QString VatCodeType(const QString& szoveg)
{
    const QString s = PatternSzamEsVagyBetu(szoveg, true, false, false, true, false, false);
    // The length is tested first, so at(0) is never reached on an empty text.
    return s.size() == 1 && s.at(0) >= u'1' && s.at(0) <= u'5' ? s : QString();
}

QString CountyCodeType(const QString& szoveg)
{
    const QString s = PatternSzamEsVagyBetu(szoveg, true, false, false, true, false, false);
    // The digits are counted after cleaning: "-41-" gives "41", while "4" and "412" give an empty
    // text.
    return s.size() == 2 ? s : QString();
}

QString CommunityVatNumberType(const QString& szoveg)
{
    const QString s = PatternSzamEsVagyBetu(szoveg, true, true, false, true, false, false);
    // The limits apply to the cleaned text, so the blank in "hu 12345676" does not count.
    if (s.size() < 4 || s.size() > 15)
        return {};
    // The first two characters go through the letters-only filter; a digit among them shortens the
    // result. "A1234567" gives "A" from "A1", size 1, and is refused, while "és12345" passes as
    // "ES12345".
    return PatternSzamEsVagyBetu(s.left(2), true, true, false, false, false, false).size() == 2 ? s : QString();
}

QString CurrencyType(const QString& szoveg)
{
    // Digits and signs are dropped before the count, so "U.S.D" gives "USD". "Ft" leaves two
    // letters and "EURO" four, and both become the placeholder.
    const QString s = PatternSzamEsVagyBetu(szoveg, true, true, false, false, false, false);
    return s.size() == 3 ? s : u"XXX"_s;
}

QString ProductCodeValueType(const QString& szoveg)
{
    // The cut comes before the filter, so signs use up part of the 30 characters: groups of five
    // digits joined by hyphens leave 25 digits out of the first 30.
    const QString s = PatternSzamEsVagyBetu(szoveg.trimmed().left(30), true, true, false, true, false, false);
    return s.size() < 2 ? QString() : s;
}

QString PostalCodeType(const QString& szoveg)
{
    // The trim is needed because the filter can leave an edge blank: ". 123" loses its point and
    // becomes " 123", then "123".
    const QString s = PatternSzamEsVagyBetu(szoveg, true, true, false, true, true, true).trimmed();
    // A text that is too long is replaced, not cut: 11 digits give "0000".
    return s.size() >= 3 && s.size() <= 10 ? s : u"0000"_s;
}

QString SimpleText512NotBlankType(const QString& szoveg)
{
    return KorlatosSzoveg(szoveg, 512);
}

QString SimpleText255NotBlankType(const QString& szoveg)
{
    const QString s = KorlatosSzoveg(szoveg, 255);
    return s.isEmpty() ? u"Ismeretlen"_s : s;
}

QString SimpleText50NotBlankType(const QString& szoveg)
{
    return KorlatosSzoveg(szoveg, 50);
}

QString OrszagISODetekt(const QString& szoveg)
{
    const QString s = szoveg.toUpper().trimmed();
    // The first "(" and the first ")" are searched independently, so ")(AT)" finds the closing one
    // at 0 and the opening one at 1 and gives nothing.
    const qsizetype nyito = s.indexOf(u'(');
    const qsizetype zaro = s.indexOf(u')');
    // A distance of 3 leaves exactly two characters between: "AUSZTRIA (AT)" has them at 9 and 12.
    // The test for nyito is needed for "AT)", where -1 + 3 would equal the closing position 2.
    // What the two characters are is not examined, so "(é1)" gives "É1".
    return nyito >= 0 && zaro == nyito + 3 ? s.mid(nyito + 1, 2) : QString();
}

QString CountryCodeType(const QString& orszag, const QString& iso, const QString& cegOrszag)
{
    QString kod = OrszagTablaKod(orszag, iso);
    // The company's country is matched by name only, since the code passed is empty. Unlike the
    // party's name it is trimmed.
    if (kod.isEmpty())
        kod = OrszagTablaKod(cegOrszag.trimmed(), {});
    return kod.isEmpty() ? u"HU"_s : kod;
}

QString CountryCodeType(const QString& orszag, const QString& iso)
{
    // The table is tried before the setting is touched, so a party that matches by name or code
    // costs no setting lookup.
    const QString kod = OrszagTablaKod(orszag, iso);
    if (!kod.isEmpty())
        return kod;
    // The party has already failed to match, so empty texts are passed for it and the company's
    // country alone decides, with "HU" as the last resort.
    return CountryCodeType({}, {}, GetBeallitas(u"CEG_ORSZAG"_s, u"Magyarország"_s));
}

QString GetCountryFromISO(const QString& iso)
{
    const QString kod = iso.trimmed().toUpper();
    if (kod.isEmpty())
        return {};
    if (kod == u"HU")
        return u"Magyarország"_s;
    for (const QString& sor : OrszagKodok()) {
        // The code "US" stands in two lines; the earlier one decides, so the name returned is the
        // long one and not "USA".
        if (SorKod(sor).toUpper() == kod)
            return SorNev(sor);
    }
    return {};
}

QString Adotorzsszam(const QString& adoszam)
{
    const qsizetype kotojel = adoszam.indexOf(u'-');
    // A hyphen at the very start leaves an empty text: "-1" gives "".
    if (kotojel >= 0)
        return adoszam.left(kotojel);
    // Only the length is looked at, not the characters: "12345676242" gives "12345676", and
    // "ATU12345678", also 11 characters, gives "ATU12345".
    return adoszam.size() == 11 ? adoszam.left(8) : adoszam;
}

QString ConvertToKezdonagybetus(const QString& szoveg)
{
    // Lower-casing first makes "KISS" into "kiss", so capitals inside a word do not survive.
    QString s = szoveg.toLower().trimmed();
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The test i == 0 guards the look back at i - 1. Only a blank begins a word, so
        // "ÉVA-MÁRIA" becomes "Éva-mária"; several blanks in a row are kept.
        if (i == 0 || s.at(i - 1) == u' ')
            s[i] = s.at(i).toUpper();
    }
    return s;
}

// The list is built at the first call and lives until the program ends, so the reference stays
// valid for callers. A line added or moved can change which one a lookup meets first: a second
// line for a code must follow the one whose name GetCountryFromISO should return, as "USA" at the
// end does.
const QStringList& OrszagKodok()
{
    // Hungarian names and ISO 3166-1 alpha-2 codes; XK and CS are the codes the authority
    // takes for Kosovo and the former union. The doubled names match only when written so.
    static const QStringList sorok{
        u"Magyarország|HU"_s,
        u"Afganisztán|AF"_s,
        u"Aland|AX"_s,
        u"Albánia|AL"_s,
        u"Algéria|DZ"_s,
        u"Amerikai Csendes-óceáni szigetek|UM"_s,
        u"Amerikai Egyesült Államok|US"_s,
        u"Amerikai Szamoa|AS"_s,
        u"Amerikai Virgin-szigetek|VI"_s,
        u"Andorra|AD"_s,
        u"Angola|AO"_s,
        u"Anguilla|AI"_s,
        u"Antarktisz|AQ"_s,
        u"Antigua és Barbuda|AG"_s,
        u"Argentína|AR"_s,
        u"Aruba|AW"_s,
        u"Ausztrália|AU"_s,
        u"Ausztria|AT"_s,
        u"Azerbajdzsán|AZ"_s,
        u"Bahama-szigetek|BS"_s,
        u"Bahrein|BH"_s,
        u"Banglades|BD"_s,
        u"Barbados|BB"_s,
        u"Belgium|BE"_s,
        u"Belize|BZ"_s,
        u"Benin|BJ"_s,
        u"Bermuda|BM"_s,
        u"Bhután|BT"_s,
        u"Bissau-Guinea|GW"_s,
        u"Bolívia|BO"_s,
        u"Bosznia-Hercegovina|BA"_s,
        u"Botswana|BW"_s,
        u"Bouvet-sziget|BV"_s,
        u"Brazília|BR"_s,
        u"Brit Indiai-óceáni Terület|IO"_s,
        u"Brit Virgin-szigetek|VG"_s,
        u"Brunei|BN"_s,
        u"Bulgária|BG"_s,
        u"Burkina Faso|BF"_s,
        u"Burundi|BI"_s,
        u"Chile|CL"_s,
        u"Ciprus|CY"_s,
        u"Comore-szigetek|KM"_s,
        u"Cook-szigetek|CK"_s,
        u"Costa Rica|CR"_s,
        u"Curaçao|CW"_s,
        u"Csád|TD"_s,
        u"Csehország|CZ"_s,
        u"Dánia|DK"_s,
        u"Dél-afrikai Köztársaság|ZA"_s,
        u"Déli-Georgia és Déli-Sandwich-szigetek|GS"_s,
        u"Dél-Szudán|SS"_s,
        u"Dél-Korea (Koreai Köztársaság)|KR"_s,
        u"Dominikai Közösség|DM"_s,
        u"Dominikai Köztársaság|DO"_s,
        u"Dzsibuti|DJ"_s,
        u"Ecuador|EC"_s,
        u"Egyenlítői-Guinea|GQ"_s,
        u"Egyesült Arab Emírségek|AE"_s,
        u"Egyesült Királyság|GB"_s,
        u"Egyiptom|EG"_s,
        u"Elefántcsontpart|CI"_s,
        u"Salvador|SV"_s,
        u"Eritrea|ER"_s,
        u"Északi-Mariana-szigetek|MP"_s,
        u"Észak-Korea (Koreai NDK)|KP"_s,
        u"Észtország|EE"_s,
        u"Etiópia|ET"_s,
        u"Falkland-szigetek|FK"_s,
        u"Fehéroroszország|BY"_s,
        u"Feröer|FO"_s,
        u"Fidzsi|FJ"_s,
        u"Finnország|FI"_s,
        u"Francia déli és antarktiszi területek|TF"_s,
        u"Francia Guyana Francia Guyana|GF"_s,
        u"Franciaország|FR"_s,
        u"Francia Polinézia|PF"_s,
        u"Fülöp-szigetek|PH"_s,
        u"Gabon|GA"_s,
        u"Gambia|GM"_s,
        u"Ghána|GH"_s,
        u"Gibraltár|GI"_s,
        u"Görögország|GR"_s,
        u"Grenada|GD"_s,
        u"Grönland|GL"_s,
        u"Grúzia|GE"_s,
        u"Guadeloupe|GP"_s,
        u"Guam|GU"_s,
        u"Guatemala|GT"_s,
        u"Guernsey Bailiffség|GG"_s,
        u"Guinea|GN"_s,
        u"Guyana|GY"_s,
        u"Haiti|HT"_s,
        u"Heard-sziget és McDonald-szigetek|HM"_s,
        u"Hollandia|NL"_s,
        u"Honduras|HN"_s,
        u"Hongkong|HK"_s,
        u"Horvátország|HR"_s,
        u"India|IN"_s,
        u"Indonézia|ID"_s,
        u"Irak|IQ"_s,
        u"Irán|IR"_s,
        u"Írország|IE"_s,
        u"Izland|IS"_s,
        u"Izrael|IL"_s,
        u"Jamaica|JM"_s,
        u"Japán|JP"_s,
        u"Jemen|YE"_s,
        u"Jersey Bailiffség|JE"_s,
        u"Jordánia|JO"_s,
        u"Kajmán-szigetek|KY"_s,
        u"Kambodzsa|KH"_s,
        u"Kamerun|CM"_s,
        u"Kanada|CA"_s,
        u"Karácsony-sziget|CX"_s,
        u"Karibi Hollandia ( Bonaire,  Saba,  Sint Eustatius)|BQ"_s,
        u"Katar|QA"_s,
        u"Kazahsztán|KZ"_s,
        u"Kelet-Timor|TL"_s,
        u"Kenya|KE"_s,
        u"Kína|CN"_s,
        u"Kirgizisztán|KG"_s,
        u"Kiribati|KI"_s,
        u"Kókusz (Keeling)-szigetek|CC"_s,
        u"Kolumbia|CO"_s,
        u"Kongói Demokratikus Köztársaság (Zaire)|CD"_s,
        u"Kongói Köztársaság (Kongó)|CG"_s,
        u"Koszovó|XK"_s,
        u"Közép-Afrika|CF"_s,
        u"Kuba|CU"_s,
        u"Kuvait|KW"_s,
        u"Laosz|LA"_s,
        u"Lengyelország|PL"_s,
        u"Lesotho|LS"_s,
        u"Lettország|LV"_s,
        u"Libanon|LB"_s,
        u"Libéria|LR"_s,
        u"Líbia|LY"_s,
        u"Liechtenstein|LI"_s,
        u"Litvánia|LT"_s,
        u"Luxemburg|LU"_s,
        u"Macedónia|MK"_s,
        u"Madagaszkár|MG"_s,
        u"Makaó|MO"_s,
        u"Malajzia|MY"_s,
        u"Malawi|MW"_s,
        u"Maldív-szigetek|MV"_s,
        u"Mali|ML"_s,
        u"Málta|MT"_s,
        u"Man|IM"_s,
        u"Marokkó|MA"_s,
        u"Marshall-szigetek|MH"_s,
        u"Martinique Martinique|MQ"_s,
        u"Mauritánia|MR"_s,
        u"Mauritius|MU"_s,
        u"Mayotte Mayotte|YT"_s,
        u"Mexikó|MX"_s,
        u"Mianmar|MM"_s,
        u"Mikronézia|FM"_s,
        u"Moldova|MD"_s,
        u"Monaco|MC"_s,
        u"Mongólia|MN"_s,
        u"Montenegró|ME"_s,
        u"Montserrat|MS"_s,
        u"Mozambik|MZ"_s,
        u"Namíbia|NA"_s,
        u"Nauru|NR"_s,
        u"Németország|DE"_s,
        u"Nepál|NP"_s,
        u"Nicaragua|NI"_s,
        u"Niger|NE"_s,
        u"Nigéria|NG"_s,
        u"Niue|NU"_s,
        u"Norfolk-sziget|NF"_s,
        u"Norvégia|NO"_s,
        u"Nyugat-Szahara|EH"_s,
        u"Olaszország|IT"_s,
        u"Omán|OM"_s,
        u"Oroszország|RU"_s,
        u"Örményország|AM"_s,
        u"Pakisztán|PK"_s,
        u"Palau|PW"_s,
        u"Palesztina|PS"_s,
        u"Panama|PA"_s,
        u"Pápua Új-Guinea|PG"_s,
        u"Paraguay|PY"_s,
        u"Peru|PE"_s,
        u"Pitcairn-szigetek|PN"_s,
        u"Portugália|PT"_s,
        u"Puerto Rico|PR"_s,
        u"Réunion|RE"_s,
        u"Románia|RO"_s,
        u"Ruanda|RW"_s,
        u"Saint-Barthélemy|BL"_s,
        u"Saint Kitts és Nevis|KN"_s,
        u"Saint Lucia|LC"_s,
        u"Saint-Martin|MF"_s,
        u"Saint-Pierre és Miquelon Saint-Pierre és Miquelon|PM"_s,
        u"Saint Vincent és a Grenadine-szigetek|VC"_s,
        u"Salamon-szigetek|SB"_s,
        u"San Marino|SM"_s,
        u"Sao Tomé és Príncipe|ST"_s,
        u"Seychelle-szigetek|SC"_s,
        u"Sierra Leone|SL"_s,
        u"Sint Maarten|SX"_s,
        u"Spanyolország|ES"_s,
        u"Norvégia Spitzbergák és Jan Mayen-sziget|SJ"_s,
        u"Srí Lanka|LK"_s,
        u"Suriname|SR"_s,
        u"Svájc|CH"_s,
        u"Svédország|SE"_s,
        u"Szamoa|WS"_s,
        u"Szaúd-Arábia|SA"_s,
        u"Szenegál|SN"_s,
        u"Szent Ilona|SH"_s,
        u"Szerbia|RS"_s,
        u"Szerbia és Montenegró|CS"_s,
        u"Szingapúr|SG"_s,
        u"Szíria|SY"_s,
        u"Szlovákia|SK"_s,
        u"Szlovénia|SI"_s,
        u"Szomália|SO"_s,
        u"Szudán|SD"_s,
        u"Szváziföld|SZ"_s,
        u"Tádzsikisztán|TJ"_s,
        u"Tajvan|TW"_s,
        u"Tanzánia|TZ"_s,
        u"Thaiföld|TH"_s,
        u"Togo|TG"_s,
        u"Tokelau-szigetek|TK"_s,
        u"Tonga|TO"_s,
        u"Törökország|TR"_s,
        u"Trinidad és Tobago|TT"_s,
        u"Tunézia|TN"_s,
        u"Turks- és Caicos-szigetek|TC"_s,
        u"Tuvalu|TV"_s,
        u"Türkmenisztán|TM"_s,
        u"Uganda|UG"_s,
        u"Új-Kaledónia|NC"_s,
        u"Új-Zéland|NZ"_s,
        u"Ukrajna|UA"_s,
        u"Uruguay|UY"_s,
        u"Üzbegisztán|UZ"_s,
        u"Vanuatu|VU"_s,
        u"Vatikán|VA"_s,
        u"Venezuela|VE"_s,
        u"Vietnam|VN"_s,
        u"Wallis és Futuna Wallis és Futuna|WF"_s,
        u"Zambia|ZM"_s,
        u"Zimbabwe|ZW"_s,
        u"Zöld-foki Köztársaság|CV"_s,
        u"USA|US"_s,
    };
    return sorok;
}
