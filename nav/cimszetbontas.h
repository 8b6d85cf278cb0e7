#pragma once
// Splits a free-text address into the parts the tax-audit file wants, by a fixed list of street
// kinds and by marker words in the order Hungarian addresses are written. Pure text: it reads no
// data and asks nothing.
#include <QString>
#include <QStringList>

struct CimReszek {
    QString kerulet;
    QString kozteruletNeve;
    QString kozteruletJellege;
    QString hazszam;
    QString epulet;
    QString lepcsohaz;
    QString emelet;
    QString ajto;
};

// The district only for a four-character Budapest postal code; the street name is "-" when it
// would be empty. A floor written in Roman numerals ("III.", "IV.", "IX.") gives the numeral.
CimReszek CimSzetBontasa(const QString& iranyitoszam, const QString& varos, const QString& utca);

// Trimmed, one closing ".", ",", "/" or ";" dropped, then the leading ",", ".", "/" and ";"
// characters in that order, trimmed again.
QString CimReszTisztitas(const QString& resz);

// The street kinds in search order (the first match wins): "pattern" or "pattern|kind".
const QStringList& KozteruletJellegek();
