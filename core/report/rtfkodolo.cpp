/*
 * Turns stored RTF into a QTextDocument and back, covering character formats, alignment, line
 * breaks and tabs. On loading, RtfBejaras walks the text and calls Beolvaso, which buffers
 * characters and inserts them before the format can change. On saving, RtfIras first collects
 * fonts and colours, then writes only the differences between neighbouring runs. Both directions
 * keep their state in Allapot, so a new format has to be handled on both sides. The document's
 * modified flag links the two: RtfBetoltes clears it and RtfMentendo reads it.
 */
#include "core/report/rtfkodolo.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "core/rtfolvaso.h"

namespace {

// The defaults serve both directions: they are the reader's state before any control word and,
// apart from size and alignment, what the writer assumes to be in force at the start of the text.
struct Allapot {
    int betu = 0;
    int felpont = 24; // \fs: half points
    bool felkover = false;
    bool dolt = false;
    bool alahuzott = false;
    bool athuzott = false;
    int szin = 0; // \cf: 0 is the automatic colour
    Qt::Alignment igazitas = Qt::AlignLeft;
};

class Beolvaso : public RtfFigyelo {
public:
    // The stack starts with one entry that CsoportVeg never removes, so m_verem.last() stays valid
    // even after surplus closing braces.
    explicit Beolvaso(QTextDocument& doc) : m_kurzor(&doc) { m_verem.append(Allapot{}); }

    bool Teljes = true;

    void CsoportKezdet() override
    {
        Kiiras();
        m_verem.append(m_verem.last());
    }
    void CsoportVeg() override
    {
        // Has to come before the entry is dropped, because the buffered text still belongs to the
        // format of the closing group.
        Kiiras();
        if (m_verem.size() > 1)
            m_verem.removeLast();
    }

    void Vezerloszo(const QString& szo, std::optional<int> szam, const QString& celpont) override
    {
        if (celpont == u"fonttbl") {
            if (szo == u"f" && szam)
                m_betuSzam = *szam;
            return;
        }
        if (celpont == u"colortbl") {
            const int v = qBound(0, szam.value_or(0), 255);
            if (szo == u"red")
                m_szin.setRed(v);
            else if (szo == u"green")
                m_szin.setGreen(v);
            else if (szo == u"blue")
                m_szin.setBlue(v);
            else
                return;
            m_vanSzin = true;
            return;
        }
        if (!celpont.isEmpty()) {
            // RichEdit's own note about itself is harmless; anything else is not shown.
            if (celpont != u"generator")
                Teljes = false;
            return;
        }
        // Runs before any change to the state, so the buffer goes out in the format it was read
        // in.
        Kiiras();
        Allapot& a = m_verem.last();
        const bool be = szam.value_or(1) != 0;
        if (szo == u"par") {
            // Alignment and font are set before the new block is inserted, because they belong to
            // the paragraph that ends here, even if it is empty.
            BekezdesFormatum();
            UresBekezdesBetu();
            m_kurzor.insertBlock();
        } else if (szo == u"line") {
            m_puffer += QChar::LineSeparator;
        } else if (szo == u"tab") {
            m_puffer += u'\t';
        } else if (szo == u"pard") {
            a.igazitas = Qt::AlignLeft;
        } else if (szo == u"ql") {
            a.igazitas = Qt::AlignLeft;
        } else if (szo == u"qc") {
            a.igazitas = Qt::AlignHCenter;
        } else if (szo == u"qr") {
            a.igazitas = Qt::AlignRight;
        } else if (szo == u"qj") {
            a.igazitas = Qt::AlignJustify;
        } else if (szo == u"plain") {
            // The word resets character formats only; alignment belongs to the paragraph and has
            // to survive.
            const Qt::Alignment ig = a.igazitas;
            a = Allapot{};
            a.betu = m_alapBetu;
            a.igazitas = ig;
        } else if (szo == u"deff") {
            m_alapBetu = szam.value_or(0);
            a.betu = m_alapBetu;
        } else if (szo == u"f") {
            a.betu = szam.value_or(m_alapBetu);
        } else if (szo == u"fs") {
            a.felpont = szam && *szam > 0 ? *szam : 24;
        } else if (szo == u"b") {
            a.felkover = be;
        } else if (szo == u"i") {
            a.dolt = be;
        } else if (szo == u"ul") {
            a.alahuzott = be;
        } else if (szo == u"ulnone") {
            a.alahuzott = false;
        } else if (szo == u"strike") {
            a.athuzott = be;
        } else if (szo == u"cf") {
            a.szin = szam.value_or(0);
        } else if (!Ismert(szo)) {
            // The word is skipped but the text around it is still read; the flag only tells the
            // caller that something was left out.
            Teljes = false;
        }
    }

    void Karakter(QChar c, const QString& celpont) override
    {
        if (celpont == u"fonttbl") {
            // A name is collected up to its semicolon and stored under the number of the last \f
            // word, so \f2 followed by a name and a semicolon fills entry 2.
            if (c == u';') {
                m_betuk.insert(m_betuSzam, m_betuNev.trimmed());
                m_betuNev.clear();
            } else {
                m_betuNev += c;
            }
            return;
        }
        if (celpont == u"colortbl") {
            if (c == u';') {
                // An entry without components stays invalid and means the automatic colour. In a
                // table that holds ; and then \red255; the first semicolon appends such an entry,
                // so \cf1 finds red at index 1. Components not given count as 0, because the
                // colour restarts from black.
                m_szinek.append(m_vanSzin ? m_szin : QColor());
                m_szin = QColor(0, 0, 0);
                m_vanSzin = false;
            }
            return;
        }
        if (!celpont.isEmpty())
            return;
        m_puffer += c;
    }

    // The outermost group is closed by now: the last paragraph keeps what it inherited.
    void Vege() { Kiiras(); }

private:
    // Words of the header and of the paragraph that change nothing the editor shows.
    static bool Ismert(const QString& szo)
    {
        static const QSet<QString> szavak{QStringLiteral("rtf"),      QStringLiteral("ansi"),
                                          QStringLiteral("ansicpg"),  QStringLiteral("deflang"),
                                          QStringLiteral("viewkind"), QStringLiteral("lang"),
                                          QStringLiteral("uc"),       QStringLiteral("nouicompat")};
        return szavak.contains(szo);
    }

    void BekezdesFormatum()
    {
        QTextBlockFormat bf = m_kurzor.blockFormat();
        bf.setAlignment(m_verem.last().igazitas);
        m_kurzor.setBlockFormat(bf);
    }

    // An empty paragraph keeps the font it was ended in (a template may end in another font).
    void UresBekezdesBetu()
    {
        if (m_kurzor.block().length() <= 1)
            m_kurzor.setBlockCharFormat(Formatum());
    }

    void Kiiras()
    {
        if (m_puffer.isEmpty())
            return;
        BekezdesFormatum();
        m_kurzor.insertText(m_puffer, Formatum());
        m_puffer.clear();
    }

    // A font number missing from the table sets no family and a colour number outside the table
    // sets no foreground, so the document's defaults show through.
    QTextCharFormat Formatum() const
    {
        const Allapot& a = m_verem.last();
        QTextCharFormat f;
        const QString nev = m_betuk.value(a.betu);
        if (!nev.isEmpty())
            f.setFontFamilies(QStringList{nev});
        f.setFontPointSize(a.felpont / 2.0);
        f.setFontWeight(a.felkover ? QFont::Bold : QFont::Normal);
        f.setFontItalic(a.dolt);
        f.setFontUnderline(a.alahuzott);
        f.setFontStrikeOut(a.athuzott);
        const QColor szin = a.szin > 0 ? m_szinek.value(a.szin) : QColor();
        if (szin.isValid())
            f.setForeground(szin);
        return f;
    }

    QTextCursor m_kurzor;
    QList<Allapot> m_verem;
    // Text read but not yet inserted; all of it has the format on top of the stack.
    QString m_puffer;
    QMap<int, QString> m_betuk;
    int m_betuSzam = 0;
    QString m_betuNev;
    int m_alapBetu = 0;
    QList<QColor> m_szinek;
    QColor m_szin{0, 0, 0};
    bool m_vanSzin = false;
};

// Left gives no word, because RtfIras writes the result after \pard, which already resets to left.
QString IgazitasSzo(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("\\qc");
    if (a & Qt::AlignRight)
        return QStringLiteral("\\qr");
    if (a & Qt::AlignJustify)
        return QStringLiteral("\\qj");
    return QString();
}

QString BetuNev(const QTextCharFormat& f, const QTextDocument& doc)
{
    const QStringList nevek = f.fontFamilies().toStringList();
    return nevek.isEmpty() || nevek.first().isEmpty() ? doc.defaultFont().family() : nevek.first();
}

// RTF counts in half points, so 10.5 points become 21. The floor of 1 covers a default font sized
// in pixels, whose pointSizeF is -1.
int Felpont(const QTextCharFormat& f, const QTextDocument& doc)
{
    const double pont = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    return qMax(1, qRound(pont * 2));
}

QColor Szin(const QTextCharFormat& f)
{
    return f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color();
}

} // namespace

// Returns false when Beolvaso met a control word or destination it does not handle; plain text
// counts as complete. The modified flag is cleared after the filling, since inserting text sets
// it.
bool RtfBetoltes(const QString& tarolt, QTextDocument& doc)
{
    doc.clear();
    if (!RtfSzoveg(tarolt)) {
        doc.setPlainText(tarolt);
        doc.setModified(false);
        return true;
    }
    Beolvaso b(doc);
    RtfBejaras(tarolt, b);
    b.Vege();
    doc.setModified(false);
    return b.Teljes;
}

QString RtfIras(const QTextDocument& doc)
{
    QStringList betuk;
    QList<QColor> szinek;
    for (QTextBlock blokk = doc.begin(); blokk.isValid(); blokk = blokk.next()) {
        QList<QTextCharFormat> formatumok;
        for (auto it = blokk.begin(); !it.atEnd(); ++it)
            formatumok.append(it.fragment().charFormat());
        // An empty paragraph has no fragments, so its own character format stands in, except for
        // an empty last one, which is left out. The writing pass below repeats this condition and
        // must keep it the same, or indexOf could return -1 for a font that was not collected.
        if (formatumok.isEmpty() && blokk.next().isValid())
            formatumok.append(blokk.charFormat());
        for (const QTextCharFormat& f : formatumok) {
            if (!betuk.contains(BetuNev(f, doc)))
                betuk.append(BetuNev(f, doc));
            const QColor c = Szin(f);
            if (c.isValid() && !szinek.contains(c))
                szinek.append(c);
        }
    }
    if (betuk.isEmpty())
        betuk.append(doc.defaultFont().family());

    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038{\\fonttbl");
    for (qsizetype i = 0; i < betuk.size(); ++i)
        r += QStringLiteral("{\\f%1\\fnil\\fcharset238 %2;}").arg(i).arg(RtfKarakterek(betuk.at(i)));
    r += u'}';
    if (!szinek.isEmpty()) {
        // The leading semicolon takes index 0 for the automatic colour, so the first real colour
        // is number 1, which matches the + 1 where most.szin is set.
        r += QStringLiteral("{\\colortbl ;");
        for (const QColor& c : szinek)
            r += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        r += u'}';
    }
    // What the text written so far is in: the header sets the first paragraph's alignment.
    Allapot irt;
    // No run can have this size, so the first one writes both \f and \fs even if its font is
    // number 0.
    irt.felpont = -1;
    irt.igazitas = doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    r += QStringLiteral("\r\n\\viewkind4\\uc1\\pard") + IgazitasSzo(irt.igazitas) + QStringLiteral("\\lang1038");
    for (QTextBlock blokk = doc.begin(); blokk.isValid(); blokk = blokk.next()) {
        if (blokk != doc.begin())
            r += QStringLiteral("\\par\r\n");
        const Qt::Alignment ig = blokk.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (IgazitasSzo(ig) != IgazitasSzo(irt.igazitas)) {
            r += QStringLiteral("\\pard") + IgazitasSzo(ig);
            irt.igazitas = ig;
        }
        QList<QPair<QTextCharFormat, QString>> futamok;
        for (auto it = blokk.begin(); !it.atEnd(); ++it)
            futamok.append({it.fragment().charFormat(), it.fragment().text()});
        if (futamok.isEmpty() && blokk.next().isValid())
            futamok.append({blokk.charFormat(), QString()});
        for (const auto& [f, szoveg] : futamok) {
            Allapot most;
            most.betu = int(betuk.indexOf(BetuNev(f, doc)));
            most.felpont = Felpont(f, doc);
            // Weights from DemiBold up are all written as \b and come back as Bold when loaded.
            most.felkover = f.fontWeight() >= QFont::DemiBold;
            most.dolt = f.fontItalic();
            most.alahuzott = f.fontUnderline();
            most.athuzott = f.fontStrikeOut();
            const QColor c = Szin(f);
            most.szin = c.isValid() ? int(szinek.indexOf(c)) + 1 : 0;
            QString szavak;
            if (most.betu != irt.betu || irt.felpont < 0)
                szavak += QStringLiteral("\\f%1").arg(most.betu);
            if (most.felpont != irt.felpont)
                szavak += QStringLiteral("\\fs%1").arg(most.felpont);
            if (most.felkover != irt.felkover)
                szavak += most.felkover ? QStringLiteral("\\b") : QStringLiteral("\\b0");
            if (most.dolt != irt.dolt)
                szavak += most.dolt ? QStringLiteral("\\i") : QStringLiteral("\\i0");
            if (most.alahuzott != irt.alahuzott)
                szavak += most.alahuzott ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
            if (most.athuzott != irt.athuzott)
                szavak += most.athuzott ? QStringLiteral("\\strike") : QStringLiteral("\\strike0");
            if (most.szin != irt.szin)
                szavak += QStringLiteral("\\cf%1").arg(most.szin);
            // Taken over because irt = most replaces the whole state, while alignment is handled
            // per paragraph above.
            most.igazitas = irt.igazitas;
            irt = most;
            // The space ends the last control word and is not part of the text.
            if (!szavak.isEmpty())
                r += szavak + u' ';
            QString darab;
            // Plain characters gather in darab and go out before each \line or \tab, which keeps
            // the order of the text.
            auto darabKi = [&] {
                r += RtfKarakterek(darab);
                darab.clear();
            };
            for (const QChar ch : szoveg) {
                if (ch == QChar::LineSeparator || ch == u'\n') {
                    darabKi();
                    r += QStringLiteral("\\line ");
                } else if (ch == u'\t') {
                    darabKi();
                    r += QStringLiteral("\\tab ");
                } else if (ch != QChar::ObjectReplacementCharacter) {
                    darab += ch;
                }
            }
            darabKi();
        }
    }
    // After an empty last paragraph the text may already end in a line break, and then no second
    // one goes before the closing brace.
    r += r.endsWith(u'\n') ? QStringLiteral("}\r\n") : QStringLiteral("\r\n}\r\n");
    return r;
}

// An untouched document gives back betoltott itself, so content that the reader skipped is not
// lost by opening and saving. The caller has to pass the same text it gave to RtfBetoltes. After
// an edit only what RtfIras can express is kept.
QString RtfMentendo(const QString& betoltott, const QTextDocument& doc)
{
    return doc.isModified() ? RtfIras(doc) : betoltott;
}
