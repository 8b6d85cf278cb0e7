#pragma once
// Text and value conversions for the tax authority's online invoice XML: the requests are built
// as text and the replies read with plain text searches, so free text is escaped and encoded
// here, reply text decoded, dates written in the API's ISO forms and numbers read whatever the
// locale's decimal separator is.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/decimal.h"

// Code page 1250 bytes ready to stand as element content in the UTF-8 XML: "&", "<", ">", "'"
// and the double quote become entities (in this order), then bytes below 32 other than line
// feed become "?", bytes 32-127 stay, bytes 128-255 become the UTF-8 form of their code page
// 1250 character and the five bytes the code page leaves undefined become "?".
QByteArray NAVSzovegTisztitas(const QByteArray& cp1250);
// The same for the program's text; a character that code page 1250 lacks becomes "?". The
// result's UTF-8 form is the bytes above.
QString NAVSzovegTisztitas(const QString& szoveg);

// The reverse for bytes taken from a reply: each UTF-8 sequence of a code page 1250 character
// becomes that byte (three-byte sequences before two-byte ones, a replaced character never
// matched again), other bytes stay; then "&lt;", "&gt;", "&apos;", "&quot;" and, last, "&amp;"
// are decoded.
QByteArray XMLSzovegDekodolas(const QByteArray& utf8);
// The same for reply text already read as UTF-8: only the entities are left to decode.
QString XMLSzovegDekodolas(const QString& szoveg);

// The number padded with leading zeros to 2 (width 2) or 3 (width 3) characters; other widths
// and longer numbers unchanged.
QString NullakkalKitoltes(int szam, int szelesseg);

// "2024-03-05".
QString ISODatum(const QDate& datum);
// "2024-03-05T09:07:02.045".
QString ISODatumIdo(const QDateTime& idopont);
// The date of characters 1-4 (year), 6-7 (month) and 9-10 (day), the rest ignored; a null
// date when they are not digits or form no valid date.
QDate ISODatumErtelmezes(const QString& szoveg);

// Every "," replaced by ".", so amounts in the XML always carry "." as decimal separator.
QString VesszoPontra(const QString& szoveg);

// A number written with "." or "," as decimal separator (at most one of them), whatever the
// locale's separator is; 0 when the text is no number.
Decimal NAVSzamErtelmezes(const QString& szoveg);

// A number typed or pasted by a user: trimmed, blanks removed, cut before the first character
// that is not a digit, "," or "." (a leading sign or letter gives 0). Read with the locale's
// decimal separator; failing that, as "." when the text has "." but no ",", else with its ","
// as decimal separator when it has no "."; 0 when it still is no number.
Decimal SzamErtelmezes(const QString& szoveg, QChar tizedesJel);
// The same with the decimal separator of the system's locale.
Decimal SzamErtelmezes(const QString& szoveg);

// How many times the pattern occurs in the text, counting again the occurrences that removing
// an earlier one brings together; without caseSensitive both are upper-cased first. An empty
// pattern occurs 0 times.
int SzovegElofordulas(const QString& minta, const QString& szoveg, bool kisNagybetuSzamit);

// The n-th field (from 1) of the trimmed text split at the separator; empty when n is below 1
// or the text has fewer fields.
QString NedikMezo(const QString& szoveg, QChar elvalaszto, int n);
