#pragma once
// Rounding, VAT, cash rounding, number texts and the amount in words. Every window rounds
// through these routines so that all of them get the same cents.
#include <QChar>
#include <QString>
#include <QStringView>

#include "core/decimal.h"

// True when the currency name is the forint ("FT" or "HUF" in any case).
bool IsForintDeviza(const QString& deviza);
// The forint decimals for a forint currency (trimmed name), else the given decimals.
int GetDevizaTizedes(int tizedes, const QString& deviza, int forintTizedes);
// The same with the forint decimals of the login state.
int GetDevizaTizedes(int tizedes, const QString& deviza);

// "." and count copies of the digit character ("0" or "#"): the decimal part of a display
// format; empty for 0 (or fewer) decimals.
QString TizedesFormatum(QChar jegy, int darab);

// x rounded to the given decimals, halves away from zero on the exact value.
Decimal Kerekites(int tizedes, const Decimal& x);
// x rounded to an integer, halves away from zero.
Decimal EgeszreKerekites(const Decimal& x);
// The VAT of a net amount: percent / 100 × amount, rounded to the decimals.
Decimal SzazalekErtek(int tizedes, const Decimal& osszeg, const Decimal& szazalek);
// The net part of a gross amount at a VAT percent, so that net + VAT gives the gross back
// with both parts rounded to the decimals.
Decimal NettoArBruttobol(int tizedes, const Decimal& brutto, const Decimal& szazalek);
// The forint cash amount: rounded to an integer, its last digit brought to 0 or 5; the sign
// is kept.
Decimal KeszpenzKerekites(const Decimal& x);

// x rounded to the decimals and written with Hungarian separators: blanks between the
// thousands, "," before exactly that many decimals, a leading "-" when negative ("-1 234,50").
QString SzamFormazas(int tizedes, const Decimal& x);
// The same without thousands separators ("-1234,50").
QString SzamFormazasEgyszeru(int tizedes, const Decimal& x);
// A number text written for the user (decimal ",") made fit for an SQL text: every ","
// becomes the server's decimal separator.
QString SQLTizedesJel(const QString& szamSzoveg, QStringView szerverTizedesJel);
// The same with the server's separator of the login state.
QString SQLTizedesJel(const QString& szamSzoveg);

// The four decimals frozen on a document (column TIZEDESBEALLITASOK, e.g. "2222").
struct TizedesBeallitasok {
    int Mennyiseg = 0;
    int Egysegar = 0;
    int Reszosszeg = 0; // line amounts
    int Vegosszeg = 0;  // totals
};
// The four digits of a decimal settings text; a missing or non-digit position gives 0.
TizedesBeallitasok TizedesBeallitasBontas(QStringView beallitas);

// The amount with the document's total decimals (the forint decimals for forint), then a
// blank and the currency name when the name is not blank.
QString OsszegDevizaval(const QString& deviza, QStringView beallitas, const Decimal& osszeg, int forintTizedes);
QString OsszegDevizaval(const QString& deviza, QStringView beallitas, const Decimal& osszeg);

// The amount in Hungarian words as printed on invoices: "egymillió-kettőszázharmincnégyezer-
// ötszázhatvanhét", "kettő milliárd öt", "tizenkettő egész öt tized". The sign is not written:
// the prints put the words beside the signed figure.
QString SzamBetuvel(const Decimal& osszeg);
