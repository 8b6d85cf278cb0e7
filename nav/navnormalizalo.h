#pragma once
// The simple types of the tax authority's invoice schema: each routine turns a text into one
// the schema accepts, a fixed placeholder, or an empty text that leaves the element out. They
// never fail and never ask. Beside them the country table the country routines read.
#include <QString>
#include <QStringList>

// Keeps the characters that the flags allow, position by position: with nagybetu from the
// upper-cased text; Hungarian accented vowels are folded unless ekezet is set; a blank or a
// hyphen only inside the text (not at the input's first or last position); ASCII letters
// and/or digits as betu and szam say. Everything else is dropped.
QString PatternSzamEsVagyBetu(const QString& szoveg, bool nagybetu, bool betu, bool ekezet, bool szam, bool szokoz,
                              bool kotojel);

// Exactly 8 digits, else "00000000".
QString TaxpayerIdType(const QString& szoveg);
// One digit 1-5, else empty.
QString VatCodeType(const QString& szoveg);
// Exactly 2 digits, else empty.
QString CountyCodeType(const QString& szoveg);
// 4 to 15 letters and digits beginning with two letters, upper-cased; else empty.
QString CommunityVatNumberType(const QString& szoveg);
// Exactly 3 letters upper-cased, else "XXX".
QString CurrencyType(const QString& szoveg);
// The first 30 characters as letters and digits, upper-cased; fewer than 2 left: empty.
QString ProductCodeValueType(const QString& szoveg);
// Letters, digits, inner blanks and hyphens, upper-cased, 3 to 10 characters; else "0000".
QString PostalCodeType(const QString& szoveg);
// Line breaks as blanks, trimmed, cut to the limit and trimmed again. The 255 form gives
// "Ismeretlen" for an empty result; the others stay empty.
QString SimpleText512NotBlankType(const QString& szoveg);
QString SimpleText255NotBlankType(const QString& szoveg);
QString SimpleText50NotBlankType(const QString& szoveg);

// The two characters of a code in parentheses ("AUSZTRIA (AT)" gives "AT"), else empty.
QString OrszagISODetekt(const QString& szoveg);
// The country code of a party: the first table line whose name (any case) or code (any case)
// matches gives it; else the company's country (cegOrszag, trimmed) by name; else "HU".
QString CountryCodeType(const QString& orszag, const QString& iso, const QString& cegOrszag);
// The same with the company's country read from the setting "CEG_ORSZAG" only when needed.
QString CountryCodeType(const QString& orszag, const QString& iso);
// The name of the first table line of the code ("US" gives "Amerikai Egyesült Államok");
// empty for an empty or unknown code.
QString GetCountryFromISO(const QString& iso);
// The base of a tax number: before the first "-", or the first 8 of 11 characters; other
// texts unchanged.
QString Adotorzsszam(const QString& adoszam);
// Lower-cased and trimmed, then the first character and each one after a blank upper-cased.
QString ConvertToKezdonagybetus(const QString& szoveg);

// The country table, "name|code" a line, in lookup order (the first match wins).
const QStringList& OrszagKodok();
