/*
 * Turns texts from one form into another: user input into SQL literals and LIKE patterns, document
 * names into file names, error codes into messages, passwords into their stored form and back,
 * rich text into plain text. The routines keep no state between calls, apart from one constant
 * list of country names that the program-side check and the SQL condition share. Encryption and
 * RTF parsing are left to other modules; the code here decides when to call them and what to
 * return if they fail.
 */
#include "core/szovegrutinok.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>

#include "core/cp1250.h"
#include "core/rtfolvaso.h"
#include "core/titok.h"
#include "core/uzenet.h"

QString CorrectApostrof(const QString& szoveg, bool likeMinta)
{
    QString ki;
    ki.reserve(szoveg.size() + 8);
    for (qsizetype i = 0; i < szoveg.size(); ++i) {
        const QChar c = szoveg.at(i);
        // Comes before the test of likeMinta because an apostrophe would end the SQL literal in
        // either mode.
        if (c == u'\'') {
            ki += QStringLiteral("''");
            continue;
        }
        if (!likeMinta) {
            ki += c;
            continue;
        }
        // One pass, so that the characters written for one rule are never taken up by the next.
        switch (c.unicode()) {
        case u'\\': ki += QStringLiteral("\\\\"); break;
        case u'%': ki += QStringLiteral("\\%"); break;
        case u'_': ki += QStringLiteral("\\_"); break;
        case u'?': ki += u'_'; break;
        case u'*':
            // Stars are paired from the left: "***" is one pair and one single star, giving "*%".
            // The skipped index keeps the second star of a pair from being read again as a
            // wildcard.
            if (i + 1 < szoveg.size() && szoveg.at(i + 1) == u'*') {
                ki += u'*';
                ++i;
            } else {
                ki += u'%';
            }
            break;
        default: ki += c; break;
        }
    }
    return ki;
}

QString CorrectFileNevdata(const QString& szoveg)
{
    QString ki;
    ki.reserve(szoveg.size());
    for (QChar c : szoveg) {
        switch (c.unicode()) {
        case u'"':
        case u'\\':
        case u'/':
        case u'|':
        case u'>':
        case u'<':
        case u':':
        case u'*':
        case u'?': ki += u'_'; break;
        case 9:
        case 31: break;
        default: ki += c; break;
        }
    }
    return ki;
}

QString Ertekresz(const QString& szoveg, QChar ch)
{
    const qsizetype p = szoveg.indexOf(ch);
    // Without a separator the whole text counts as the value, while Cimresz gives an empty name,
    // so "nincs" splits into name "" and value "nincs".
    return p < 0 ? szoveg : szoveg.mid(p + 1);
}

QString Cimresz(const QString& szoveg, QChar ch)
{
    const qsizetype p = szoveg.indexOf(ch);
    return p < 0 ? QString() : szoveg.left(p);
}

int UtolsoKarakterPozicio(QChar ch, const QString& szoveg)
{
    // lastIndexOf gives -1 when nothing is found, so adding 1 yields both the 1-based position and
    // the 0 for "none".
    return static_cast<int>(szoveg.lastIndexOf(ch)) + 1;
}

QString UtolsoKarakterElhagyasa(const QString& szoveg)
{
    QString ki = szoveg;
    // A character outside the basic plane is two code units; it goes as a whole.
    const bool par = ki.size() >= 2 && ki.at(ki.size() - 1).isLowSurrogate() && ki.at(ki.size() - 2).isHighSurrogate();
    // Chopping more characters than there are just empties the text, so an empty input needs no
    // check of its own.
    ki.chop(par ? 2 : 1);
    return ki;
}

QString ElsoBetuNagy(const QString& szoveg)
{
    if (szoveg.isEmpty())
        return szoveg;
    QString ki = szoveg;
    // One character to one character: "ß" has no capital of its own and stays.
    ki[0] = ki.at(0).toUpper();
    return ki;
}

QString SortoresekCsereje(const QString& szoveg)
{
    QString ki = szoveg;
    // The two-character breaks go before the single ones, or each would leave two blanks. CR LF
    // goes first: with LF CR first, "\r\n\r\n" would match in its middle and end as three blanks
    // instead of two.
    ki.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ki.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    ki.replace(u'\n', u' ');
    ki.replace(u'\r', u' ');
    return ki;
}

QString BoolToStr01(bool ertek)
{
    return ertek ? QStringLiteral("1") : QStringLiteral("0");
}

QString VeletlenKod(int hossz)
{
    QString ki;
    if (hossz <= 0)
        return ki;
    ki.reserve(hossz);
    QRandomGenerator* gen = QRandomGenerator::system();
    // Draws codes 0 to 127 and throws away those outside the alphabet, so the 36 allowed
    // characters stay equally likely. About 3.6 draws are needed per character.
    while (ki.size() < hossz) {
        const char c = static_cast<char>(gen->bounded(128));
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            ki += QLatin1Char(c);
    }
    return ki;
}

QString ShellExecuteHibaSzoveg(int kod)
{
    switch (kod) {
    case 0:
    case 8: return QStringLiteral("Az operációs rendszer szabad memóriája elfogyott!");
    case 2: return QStringLiteral("A megadott fájl nem található!");
    case 3: return QStringLiteral("A megadott útvonal nem található!");
    case 5: return QStringLiteral("Az operációs rendszer szerint nincs engedélye a fájlhoz!");
    case 11: return QStringLiteral("Az .EXE fájl érvénytelen vagy sérült!");
    case 26: return QStringLiteral("Fájl megosztási probléma, több felhasználó egyidejű hozzáférése!");
    case 27: return QStringLiteral("A fájlnév hozzárendelés a Windows-ban érvénytelen!");
    case 28: return QStringLiteral("Az időtúllépés lejárt!");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not be completed because other DDE transactions were being "
                              "processed.");
    case 31: return QStringLiteral("Ehhez a fájlhoz nincs alkalmazás társítva a Windows-ban!");
    case 32: return QStringLiteral("A meghatározott DLL nem található!");
    default: return QString();
    }
}

QString MegnyitasHibaSzoveg(const QUrl& cim)
{
    if (!cim.isLocalFile())
        return QStringLiteral("Ehhez a címhez nincs alkalmazás társítva!");
    const QFileInfo fi(cim.toLocalFile());
    // A missing file is told apart by its folder: code 2 when the folder exists, 3 when it does
    // not. This must precede the check for readability, since a missing file is not readable
    // either.
    if (!fi.exists())
        return ShellExecuteHibaSzoveg(fi.absoluteDir().exists() ? 2 : 3);
    if (!fi.isReadable())
        return ShellExecuteHibaSzoveg(5);
    return QStringLiteral("Ehhez a fájlhoz nincs alkalmazás társítva!");
}

namespace {

// The names must be kept in capitals: IsMagyarorszag upper-cases its input and then compares
// exactly, and the SQL condition lower-cases the names itself. A name added here takes effect in
// both places.
const QStringList& MagyarorszagNevek()
{
    static const QStringList nevek = {
        QStringLiteral("MAGYARORSZÁG"), QStringLiteral("MAGYARORSZAG"), QStringLiteral("MAGYAR"),
        QStringLiteral("HUNGARY"),      QStringLiteral("HU"),           QStringLiteral("HUN"),
        QStringLiteral("UNGARN"),       QStringLiteral("HONGRIE"),      QStringLiteral("UNGHERIA"),
        QStringLiteral("HUNGRÍA"),      QStringLiteral("MAĐARSKA"),     QStringLiteral("UNGARIA"),
        QStringLiteral("MAĎARSKO"),
    };
    return nevek;
}

} // namespace

bool IsMagyarorszag(const QString& orszag)
{
    const QString o = orszag.trimmed().toUpper();
    return o.isEmpty() || MagyarorszagNevek().contains(o);
}

QString MagyarorszagSQLFeltetel(const QString& alias)
{
    const QString mezo = (alias.isEmpty() ? QString() : alias + u'.') + QStringLiteral("SZLAORSZAG");
    QStringList lista;
    for (const QString& n : MagyarorszagNevek())
        lista << u'\'' + CorrectApostrof(n.toLower(), false) + u'\'';
    // Blanks around the name are ignored as on the program side (IsMagyarorszag).
    return QStringLiteral("(%1 is null or length(btrim(%1))=0 or lower(btrim(%1)) in (%2))")
        .arg(mezo, lista.join(u','));
}

QString JelszoElrejtes(const QString& jelszo)
{
    if (jelszo.isEmpty())
        return QString();
    const auto tarolt = TitokTitkositas(jelszo);
    // A failure is shown to the user here and then looks to the caller like an empty password; the
    // clear text is never returned in its place.
    if (!tarolt) {
        FigyelmeztetoUzenet(QStringLiteral("A jelszó titkosított tárolása nem sikerült: a titkosító kulcs nem "
                                           "menthető a telepítési beállítások közé!"),
                            QStringLiteral("Figyelmeztetés"));
        return QString();
    }
    return *tarolt;
}

QString JelszoVisszaallitas(const QString& tarolt)
{
    // The older form can never begin with the prefix: its 7th and 8th characters are filler
    // characters (codes 65-127), never "1" and ":".
    if (IsTitkositottForma(tarolt))
        return TitokVisszafejtes(tarolt).value_or(QString());

    // Older form: 4 filler characters before each odd, 3 before each even character.
    QString jelszo;
    // poz is the 0-based place of the next real character. For "ABCDxEFGy" it is 4 ("x"), then 5 +
    // 3 = 8 ("y"), then 9 + 4 = 13, past the end, so the result is "xy". Filler left over at the
    // end is ignored, and a text of fewer than five characters gives an empty password.
    qsizetype poz = 0;
    for (int n = 1;; ++n) {
        poz += (n % 2 == 1) ? 4 : 3;
        if (poz >= tarolt.size())
            break;
        jelszo += tarolt.at(poz);
        ++poz;
    }
    return jelszo;
}

namespace {

// Collects the visible text while RtfBejaras walks the document. An empty celpont means body text;
// anything reported inside a named destination, such as a font table, is dropped, line breaks and
// tabs included.
class SimaSzovegFigyelo : public RtfFigyelo {
public:
    QString Ki;
    void Vezerloszo(const QString& szo, std::optional<int>, const QString& celpont) override
    {
        if (!celpont.isEmpty())
            return;
        if (szo == u"par" || szo == u"line")
            Ki += u'\n';
        else if (szo == u"tab")
            Ki += u'\t';
    }
    void Karakter(QChar c, const QString& celpont) override
    {
        if (celpont.isEmpty())
            Ki += c;
    }
};

} // namespace

QString RtfSimaSzoveg(const QString& rtf)
{
    if (!RtfSzoveg(rtf))
        return rtf;
    SimaSzovegFigyelo f;
    RtfBejaras(rtf, f);
    return f.Ki;
}
