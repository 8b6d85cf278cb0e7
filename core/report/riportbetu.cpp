/*
 * Chooses the family a report prints with and reads the font out of a stored RTF text. One table
 * of Windows families and their substitutes is both registered with Qt for drawing and searched
 * here for the first installed family, which keeps the two in agreement. The installed check and
 * the combo list rest on that search. The RTF part is separate: a string scan gives name and size,
 * and the overload for a document merges them into its text.
 */
#include "core/report/riportbetu.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <vector>

namespace {

struct Helyettesites {
    const char* csalad;
    QStringList helyettesitok;
};

// Metric-compatible families first, so a layout made for the Windows font keeps its line breaks.
const std::vector<Helyettesites>& Helyettesitesek()
{
    // Built on the first call and kept for the whole run. Within an entry the order is the
    // priority, so a substitute put in front changes which font prints.
    static const std::vector<Helyettesites> tabla = {
        {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")}},
        {"Arial Narrow", {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow")}},
        {"Helvetica Narrow", {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow")}},
        {"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")}},
        {"Calibri", {QStringLiteral("Carlito")}},
        {"Palatino Linotype", {QStringLiteral("P052"), QStringLiteral("URW Palladio L")}},
        {"Book Antiqua", {QStringLiteral("P052"), QStringLiteral("URW Palladio L")}},
        {"Garamond",
         {QStringLiteral("EB Garamond"), QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")}},
        {"Trebuchet MS", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"Tahoma", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
    };
    return tabla;
}

} // namespace

void BetutipusHelyettesitesek()
{
    static bool kesz = false;
    if (kesz)
        return;
    kesz = true;
    // Qt turns to a substitute when the family itself is not found, so an installed Arial still
    // wins.
    for (const Helyettesites& h : Helyettesitesek())
        QFont::insertSubstitutions(QString::fromLatin1(h.csalad), h.helyettesitok);
}

QStringList BetutipusHelyettesitoi(const QString& csalad)
{
    // The family itself comes first, so an installed one is not replaced. The table is compared
    // without case: "arial" gives arial, Liberation Sans, Nimbus Sans.
    QStringList lista{csalad};
    for (const Helyettesites& h : Helyettesitesek()) {
        if (csalad.compare(QLatin1String(h.csalad), Qt::CaseInsensitive) == 0)
            lista += h.helyettesitok;
    }
    return lista;
}

QString NyomtatasiCsalad(const QString& csalad)
{
    if (csalad.trimmed().isEmpty())
        return QString();
    for (const QString& c : BetutipusHelyettesitoi(csalad)) {
        if (QFontDatabase::hasFamily(c))
            return c;
    }
    return QString();
}

bool BetutipusTelepitve(const QString& csalad)
{
    return !NyomtatasiCsalad(csalad).isEmpty();
}

QStringList BetutipusListaFeltoltes()
{
    static const char* const nevek[] = {
        "Arial",        "Arial Narrow",     "Book Antiqua",      "Calibri",
        "Garamond",     "Helvetica Narrow", "Palatino Linotype", "Times New Roman",
        "Trebuchet MS",
    };
    QStringList lista;
    for (const char* n : nevek) {
        const QString nev = QString::fromLatin1(n);
        if (BetutipusTelepitve(nev))
            lista << nev;
    }
    return lista;
}

RtfBetutipus RichEditBetutipusBeallitas(const QString& sajatNev, const QString& rtfSzoveg)
{
    RtfBetutipus b;
    b.Nev = sajatNev;
    if (rtfSzoveg.trimmed().isEmpty())
        return b;
    // Each failed search returns what is set so far, the own name at 10 points; without a complete
    // first font entry the size is not looked for either.
    const qsizetype charset = rtfSzoveg.indexOf(QStringLiteral("\\fcharset"));
    if (charset < 0)
        return b;
    const qsizetype szokoz = rtfSzoveg.indexOf(u' ', charset);
    if (szokoz < 0)
        return b;
    const qsizetype pontosvesszo = rtfSzoveg.indexOf(u';', szokoz + 1);
    if (pontosvesszo < 0)
        return b;
    const QString nev = rtfSzoveg.mid(szokoz + 1, pontosvesszo - szokoz - 1).trimmed();
    if (!nev.isEmpty())
        b.Nev = nev;

    // The size is the number of the control word \fs; "\fswiss" and the like are other words.
    const QString utana = rtfSzoveg.mid(pontosvesszo + 1);
    qsizetype fs = utana.indexOf(QStringLiteral("\\fs"));
    while (fs >= 0) {
        const qsizetype szamEleje = fs + 3;
        qsizetype vege = szamEleje;
        while (vege < utana.size() && utana.at(vege).isDigit())
            ++vege;
        const bool szoVege = vege >= utana.size() || !utana.at(vege).isLetter();
        if (vege > szamEleje && szoVege) {
            bool ok = false;
            // \fs17 gives 17 half-points, 8.5 points, rounded to 9. A number too large for int
            // leaves ok false and the size at its default.
            const int felpont = utana.mid(szamEleje, vege - szamEleje).toInt(&ok);
            if (ok && felpont > 0)
                b.Meret = static_cast<int>(std::lround(felpont / 2.0));
            break;
        }
        // A letter right after \fs means another word, such as the \fswiss of a second font, so
        // the search goes on. A bare \fs, or digits followed by a letter, ends it.
        if (vege == szamEleje && szamEleje < utana.size() && utana.at(szamEleje).isLetter()) {
            fs = utana.indexOf(QStringLiteral("\\fs"), szamEleje);
            continue;
        }
        break;
    }
    return b;
}

void RichEditBetutipusBeallitas(QTextDocument& doc, const QString& sajatNev, const QString& rtfSzoveg)
{
    const RtfBetutipus b = RichEditBetutipusBeallitas(sajatNev, rtfSzoveg);
    QTextCursor c(&doc);
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    if (!b.Nev.isEmpty())
        f.setFontFamilies(QStringList{b.Nev});
    f.setFontPointSize(b.Meret);
    // Merging changes just the family and the size; bold, colour and the like stay as they are in
    // the text.
    c.mergeCharFormat(f);
    c.clearSelection();
}
