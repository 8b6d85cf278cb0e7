#include "core/rtfolvaso.h"

#include <QList>
#include <QStringList>

#include "core/cp1250.h"

namespace {

// Groups whose text is not part of the note's text.
bool CelpontSzo(const QString& szo)
{
    static const QStringList nevek{QStringLiteral("fonttbl"),    QStringLiteral("colortbl"),
                                   QStringLiteral("stylesheet"), QStringLiteral("info"),
                                   QStringLiteral("pict"),       QStringLiteral("object"),
                                   QStringLiteral("header"),     QStringLiteral("footer"),
                                   QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
                                   QStringLiteral("generator")};
    return nevek.contains(szo);
}

} // namespace

bool RtfSzoveg(const QString& szoveg)
{
    return szoveg.startsWith(QStringLiteral("{\\rtf"));
}

void RtfBejaras(const QString& rtf, RtfFigyelo& figyelo)
{
    struct Csoport {
        QString celpont;
        int uc = 1; // characters that stand in for a \u character
    };
    // The bottom entry belongs to the text outside all groups and is never removed, so last()
    // stays valid even with surplus closing brackets.
    QList<Csoport> verem{Csoport{}};
    int atugrando = 0; // stand-in characters after a \u still to be dropped
    bool csoportEleje = false;
    bool csillagUtan = false; // "\*" opened the group: its next word names the destination
    const qsizetype n = rtf.size();
    auto kiir = [&](QChar c) {
        if (atugrando > 0) {
            --atugrando;
            return;
        }
        figyelo.Karakter(c, verem.last().celpont);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            verem.append(verem.last());
            csoportEleje = true;
            csillagUtan = false;
            atugrando = 0;
            figyelo.CsoportKezdet();
            continue;
        }
        const bool eleje = csoportEleje;
        csoportEleje = false;
        if (c == u'}') {
            if (verem.size() > 1)
                verem.removeLast();
            atugrando = 0;
            csillagUtan = false;
            figyelo.CsoportVeg();
            continue;
        }
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            kiir(c);
            continue;
        }
        if (i + 1 >= n)
            break;
        const QChar k = rtf.at(++i);
        if (k == u'\'') {
            bool ok = false;
            const int bajt = rtf.mid(i + 1, 2).toInt(&ok, 16);
            // Steps over both hex digits even when they are not valid; \'e1 gives byte 0xE1, which
            // is á.
            i += 2;
            if (ok)
                kiir(Cp1250Karakter(static_cast<unsigned char>(bajt)));
            continue;
        }
        if (k == u'*') {
            // The star counts only directly after the opening bracket.
            if (eleje) {
                verem.last().celpont = QStringLiteral("*");
                csillagUtan = true;
            }
            continue;
        }
        if (!(k.unicode() < 128 && k.isLetter())) {
            if (k == u'~')
                kiir(QChar(0x00A0));
            else if (k == u'_')
                kiir(u'-');
            else if (k == u'\\' || k == u'{' || k == u'}')
                kiir(k);
            // other control symbols (\- optional hyphen, \| ...) show nothing
            continue;
        }
        qsizetype j = i;
        while (j < n && rtf.at(j).isLetter() && rtf.at(j).unicode() < 128)
            ++j;
        const QString szo = rtf.mid(i, j - i);
        const qsizetype szamKezdet = j;
        if (j < n && rtf.at(j) == u'-')
            ++j;
        while (j < n && rtf.at(j).isDigit())
            ++j;
        bool vanSzam = false;
        const int szam = rtf.mid(szamKezdet, j - szamKezdet).toInt(&vanSzam);
        if (j < n && rtf.at(j) == u' ')
            ++j; // the delimiter belongs to the control word
        // The loop's own ++i then lands on the first character after the word: for "\b0 x" that is
        // the x.
        i = j - 1;
        if (csillagUtan) {
            verem.last().celpont = szo;
            csillagUtan = false;
        } else if (eleje && CelpontSzo(szo)) {
            verem.last().celpont = szo;
        }
        if (szo == u"uc" && vanSzam) {
            verem.last().uc = qMax(0, szam);
        } else if (szo == u"u" && vanSzam) {
            atugrando = 0;
            kiir(QChar(static_cast<char16_t>(szam < 0 ? szam + 65536 : szam)));
            atugrando = verem.last().uc;
            continue;
        }
        // nullopt keeps "\b" apart from "\b0".
        figyelo.Vezerloszo(szo, vanSzam ? std::optional<int>(szam) : std::nullopt, verem.last().celpont);
    }
}

QString RtfKarakterek(const QString& szoveg)
{
    QString r;
    for (const QChar c : szoveg) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += u'\\';
            r += c;
        } else if (u < 0x80) {
            r += c;
        } else {
            unsigned char b = 0;
            if (Cp1250Bajt(c, b))
                r += QStringLiteral("\\'%1").arg(int(b), 2, 16, QLatin1Char('0'));
            else
                r += QStringLiteral("\\u%1?").arg(int(static_cast<qint16>(u)));
        }
    }
    return r;
}
