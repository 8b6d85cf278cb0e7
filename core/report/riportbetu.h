#pragma once
// Fonts of the prints: the Windows families that the layouts name print in metric-compatible
// free families when they are not installed, and the font of a stored rich text.
#include <QString>
#include <QStringList>

class QTextDocument;

// Registers the substitutes of the named Windows families (once per run; later calls do
// nothing). The program calls it at start-up, before the first report is laid out.
void BetutipusHelyettesitesek();
// The family and its substitutes in the order they are tried.
QStringList BetutipusHelyettesitoi(const QString& csalad);
// True when the family or one of its registered substitutes is installed.
bool BetutipusTelepitve(const QString& csalad);
// The installed family that prints for the name; empty when neither it nor a substitute is.
QString NyomtatasiCsalad(const QString& csalad);

// Of "Arial", "Arial Narrow", "Book Antiqua", "Calibri", "Garamond", "Helvetica Narrow",
// "Palatino Linotype", "Times New Roman", "Trebuchet MS" those installed, in this order:
// the choices of the font combos of the settings windows.
QStringList BetutipusListaFeltoltes();

struct RtfBetutipus {
    QString Nev;
    int Meret = 10; // points
};

// The font a rich-text control gives its whole text: its own font name at 10 points, unless
// the stored RTF names another: the first font of its font table (after the first
// "\fcharset", from the next blank up to ";") and the first "\fs" size after it (half-points,
// halved and rounded). A blank name or a size that is not a positive number is ignored.
RtfBetutipus RichEditBetutipusBeallitas(const QString& sajatNev, const QString& rtfSzoveg);
// The same applied to the whole text of a document.
void RichEditBetutipusBeallitas(QTextDocument& doc, const QString& sajatNev, const QString& rtfSzoveg);
