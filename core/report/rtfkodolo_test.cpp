/*
 * Checks the RTF codec by loading texts into a QTextDocument and comparing what comes out with
 * literal expectations. Leiras flattens a document into one string per paragraph, so fonts,
 * styles, colours and alignment can be compared as text, and KorbenJar adds a write-and-read-again
 * check on top. The inputs run from the seeded templates through a hand-written note and a
 * document built by cursor to plain text and RTF outside the supported set. Where the text to
 * store matters, the tests rely on the document's modified flag: RtfMentendo returns the stored
 * text until an edit sets it.
 */
#include "core/report/rtfkodolo.h"

#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/szovegrutinok.h"
#include "tests/common/testdb.h"

namespace {

// Comparisons go through std::string so that a failing gtest assertion prints readable text.
std::string S(const QString& s)
{
    return s.toStdString();
}
// One entry per line, so a failure message shows which paragraph differs.
std::string S(const QStringList& l)
{
    return l.join(u'\n').toStdString();
}

// What a reader sees of a document: per paragraph its alignment and its runs with their look.
QStringList Leiras(const QTextDocument& doc)
{
    // A paragraph becomes [alignment] followed by {text|family|point size|BIUS|colour} for each
    // run. Centred bold 14 point Arial without a colour reads [4]{Főcím|Arial|14|B---|}.
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The mask drops the vertical bits; left gives 1, right 2, centre 4. A paragraph without
        // an alignment of its own counts as left.
        QString sor = QStringLiteral("[%1]").arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        auto futam = [&](const QTextCharFormat& f, const QString& szoveg) {
            const QStringList csaladok = f.fontFamilies().toStringList();
            QString stilus;
            stilus += f.fontWeight() >= QFont::DemiBold ? u'B' : u'-';
            stilus += f.fontItalic() ? u'I' : u'-';
            stilus += f.fontUnderline() ? u'U' : u'-';
            stilus += f.fontStrikeOut() ? u'S' : u'-';
            // The five texts go into one arg call, so a percent sign in the document's text is not
            // taken for a placeholder.
            sor += QStringLiteral("{%1|%2|%3|%4|%5}")
                       .arg(szoveg, csaladok.value(0), QString::number(f.fontPointSize()), stilus,
                            f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name());
        };
        // An empty paragraph has no fragments, so its own character format is shown with empty
        // text. The last paragraph is left out of this: when empty it gives only its alignment,
        // such as [2].
        if (b.begin().atEnd() && b.next().isValid())
            futam(b.charFormat(), QString());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            futam(it.fragment().charFormat(), it.fragment().text());
        l.append(sor);
    }
    return l;
}

// Written and read again the document looks the same, and writing it again gives the same text.
void KorbenJar(const QString& rtf)
{
    QTextDocument elso;
    RtfBetoltes(rtf, elso);
    const QString irt = RtfIras(elso);
    QTextDocument masodik;
    // The writer may emit only what the reader knows, so the second load has to return true
    // whatever the first one gave.
    EXPECT_TRUE(RtfBetoltes(irt, masodik)) << irt.toStdString();
    EXPECT_EQ(S(Leiras(masodik)), S(Leiras(elso))) << irt.toStdString();
    // The second writing is compared with the first, not with the input, whose control words may
    // be laid out differently.
    EXPECT_EQ(S(RtfIras(masodik)), S(irt));
    EXPECT_EQ(S(masodik.toPlainText()), S(elso.toPlainText()));
}

TEST(RtfKodolo, SeededTemplatesKeepTextFontsAndBoldRuns)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    ASSERT_TRUE(MegjegyzesSablonokFeltoltese(db));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select tipus, felsosablon from megjegysablon union all "
                                      "select tipus, alsosablon from megjegysablon")));
    // Counts the templates really checked; without the total of 8 below, an empty table would pass
    // the loop unnoticed.
    int rtfek = 0;
    while (q.next()) {
        const QString rtf = q.value(1).toString();
        if (rtf.isEmpty())
            continue;
        ++rtfek;
        SCOPED_TRACE(rtf.toStdString());
        QTextDocument doc;
        EXPECT_TRUE(RtfBetoltes(rtf, doc));
        // Loading has to clear the modified flag, otherwise RtfMentendo would rewrite a template
        // nobody touched.
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(S(doc.toPlainText()), S(RtfSimaSzoveg(rtf)));
        // Each paragraph needs a 10 point run in one of the two fonts; a bare [1] is the empty
        // paragraph after the closing \par.
        for (const QString& sor : Leiras(doc)) {
            EXPECT_TRUE(sor.contains(QStringLiteral("|Trebuchet MS|10|")) || sor.contains(u"|Palatino Linotype|10|")
                        || sor == u"[1]")
                << sor.toStdString();
        }
        KorbenJar(rtf);
    }
    EXPECT_EQ(rtfek, 8);

    ASSERT_TRUE(q.exec(QStringLiteral("select felsosablon from megjegysablon where tipus = 'F'")) && q.next());
    QTextDocument felszolitas;
    RtfBetoltes(q.value(0).toString(), felszolitas);
    const QStringList l = Leiras(felszolitas);
    // Fatal on purpose: the at() calls below need these paragraphs to exist.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(S(l.at(0)), S(QStringLiteral("[1]{Tisztelt Cím!|Trebuchet MS|10|B---|}")));
    EXPECT_TRUE(l.at(2).contains(QStringLiteral("{fizetési határideje lejárt|Trebuchet MS|10|B---|}")));
    EXPECT_TRUE(l.at(2).contains(QStringLiteral("{! Kérnénk, hogy a ’Tartozás’ rovatban olvasható összeget "
                                                "|Trebuchet MS|10|----|}")));

    // The certificate ends in an empty Palatino paragraph: the font of what a print adds after it.
    ASSERT_TRUE(q.exec(QStringLiteral("select felsosablon from megjegysablon where tipus = 'I'")) && q.next());
    QTextDocument igazolas;
    RtfBetoltes(q.value(0).toString(), igazolas);
    EXPECT_EQ(S(Leiras(igazolas).value(1)), S(QStringLiteral("[1]{|Palatino Linotype|10|----|}")));
    EXPECT_TRUE(RtfIras(igazolas).contains(QStringLiteral("{\\f1\\fnil\\fcharset238 Palatino Linotype;}")));
}

// A note as the editor writes it: two fonts, colours, every style, alignments, line breaks.
const char* const FormazottJegyzet
    = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
      "{\\f1\\froman\\fprq2\\fcharset238 Times New Roman;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
      "{\\*\\generator Riched20 10.0.19041;}\\viewkind4\\uc1\\pard\\qc\\lang1038\\f0\\fs28 "
      "\\b F\\'f5c\\'edm\\b0\\par\r\n"
      "\\pard\\fs20 \\i d\\'f5lt\\i0  \\ul al\\'e1h\\'fazott\\ulnone  \\strike \\'e1th\\'fazott\\strike0\\line "
      "\\cf1 piros\\cf2\\f1  s\\u369?t\\'e9tk\\'e9k\\cf0\\tab v\\'e9ge\\par\r\n"
      "\\pard\\qr\\f0 jobbra {\\b csoportban} \\{kapcsos\\}\\par\r\n}\r\n";

TEST(RtfKodolo, FormattedNoteIsReadRunByRun)
{
    QTextDocument doc;
    EXPECT_TRUE(RtfBetoltes(QString::fromUtf8(FormazottJegyzet), doc));
    const QStringList l = Leiras(doc);
    ASSERT_EQ(l.size(), 4) << l.join(u'\n').toStdString();
    EXPECT_EQ(S(l.at(0)), S(QStringLiteral("[4]{Főcím|Arial|14|B---|}")));
    // \line stays inside the paragraph as U+2028, which toPlainText turns into a newline. Colour 1
    // is the first entry after the empty one in the table, and \cf0 returns to no colour.
    EXPECT_EQ(S(l.at(1)), S(QStringLiteral("[1]{dőlt|Arial|10|-I--|}{ |Arial|10|----|}{aláhúzott|Arial|10|--U-|}"
                                           "{ |Arial|10|----|}{áthúzott|Arial|10|---S|}{\u2028|Arial|10|----|}"
                                           "{piros|Arial|10|----|#ff0000}{ sűtétkék|Times New Roman|10|----|#000080}"
                                           "{\tvége|Times New Roman|10|----|}")));
    // The bold set inside the braces ends with the group. The escaped braces are ordinary text and
    // join the run around them.
    EXPECT_EQ(S(l.at(2)), S(QStringLiteral("[2]{jobbra |Arial|10|----|}{csoportban|Arial|10|B---|}"
                                           "{ {kapcsos}|Arial|10|----|}")));
    // The last \par opens one more paragraph, which keeps the right alignment as no \pard follows.
    EXPECT_EQ(S(l.at(3)), S(QStringLiteral("[2]")));
    EXPECT_EQ(S(doc.toPlainText()),
              S(QStringLiteral("Főcím\ndőlt aláhúzott áthúzott\npiros sűtétkék\tvége\njobbra csoportban {kapcsos}\n")));
    KorbenJar(QString::fromUtf8(FormazottJegyzet));
}

TEST(RtfKodolo, WritesCodePage1250AndUnicodeEscapes)
{
    QTextDocument doc;
    QFont alap(QStringLiteral("Tahoma"));
    alap.setPointSize(9);
    // The text inserted without a format has no font of its own, so the writer has to take Tahoma
    // from here: \f0 and \fs18 for 9 points.
    doc.setDefaultFont(alap);
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Árvíztűrő tükörfúrógép \\ {x} Ω"));
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(0, 128, 0));
    c.insertText(QStringLiteral("zöld"), f);
    // The empty paragraph at the end is expressed by the \par after zöld alone.
    c.insertBlock();
    // Letters found in code page 1250 become hex escapes, such as \'c1 for Á. Ω is not among them
    // and goes out as its decimal code 937 with a question mark as fallback.
    EXPECT_EQ(S(RtfIras(doc)),
              S(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038{\\fonttbl"
                               "{\\f0\\fnil\\fcharset238 Tahoma;}}{\\colortbl ;\\red0\\green128\\blue0;}"
                               "\r\n\\viewkind4\\uc1\\pard\\lang1038\\f0\\fs18 "
                               "\\'c1rv\\'edzt\\'fbr\\'f5 t\\'fck\\'f6rf\\'far\\'f3g\\'e9p \\\\ \\{x\\} "
                               "\\u937?\\b\\cf1 z\\'f6ld\\par\r\n}\r\n")));
    KorbenJar(RtfIras(doc));
}

TEST(RtfKodolo, PlainTextIsLoadedAsItIs)
{
    QTextDocument doc;
    EXPECT_TRUE(RtfBetoltes(QStringLiteral("első sor\nmásodik {sor}"), doc));
    EXPECT_EQ(S(doc.toPlainText()), S(QStringLiteral("első sor\nmásodik {sor}")));
    EXPECT_EQ(doc.blockCount(), 2);
    // The stored text comes back as plain text, not converted to RTF, because the document is
    // unmodified.
    EXPECT_EQ(RtfMentendo(QStringLiteral("első sor\nmásodik {sor}"), doc), QStringLiteral("első sor\nmásodik {sor}"));
}

TEST(RtfKodolo, TextOutsideTheSetIsKeptUntilEdited)
{
    const struct {
        const char* nev;
        const char* rtf;
    } esetek[] = {
        {"kep",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 el\\'f5tte{\\pict\\pngblip 89504e470d0a}ut\\'e1na\\par}"},
        {"tablazat", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row}"},
        {"stilus", "{\\rtf1{\\stylesheet{\\s1 Heading 1;}}\\s1 c\\'edm\\par}"},
        {"rejtett", "{\\rtf1{\\*\\shppict{\\pict 00}}\\f0 sz\\'f6veg\\par}"},
        {"ismeretlen szo", "{\\rtf1 \\highlight2 kiemelt\\par}"},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.nev);
        const QString tarolt = QString::fromUtf8(e.rtf);
        QTextDocument doc;
        // False tells that something was dropped. A starred group alone does not cause it: the
        // \*\generator of FormazottJegyzet loads with true.
        EXPECT_FALSE(RtfBetoltes(tarolt, doc));
        EXPECT_EQ(S(RtfMentendo(tarolt, doc)), S(tarolt));
        // Typing and taking it back leaves it as it was.
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("x"));
        doc.undo();
        // Undo has to bring the modified flag back to false, so the original RTF with its unshown
        // parts is returned again.
        EXPECT_EQ(S(RtfMentendo(tarolt, doc)), S(tarolt));
        // An edit stores the text the editor shows.
        c.movePosition(QTextCursor::Start);
        c.insertText(QStringLiteral("új "));
        QTextDocument utana;
        // After a real edit the RTF is written anew from the document, so this time it loads with
        // true and the dropped parts are gone.
        EXPECT_TRUE(RtfBetoltes(RtfMentendo(tarolt, doc), utana));
        EXPECT_EQ(S(utana.toPlainText()), S(doc.toPlainText()));
    }
}

} // namespace
