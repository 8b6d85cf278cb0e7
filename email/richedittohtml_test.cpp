/*
 * Checks the HTML writer, the link marker and the footers against documents built from short runs
 * of formatted text. The tables of cases pin the exact HTML and the exact characters marked as
 * links. A second check reads the HTML back with an XML reader into one format per character and
 * compares that with the runs, so it holds for random documents too. The link tests read the
 * formats of the document before and after the marking, and they also cover the return value,
 * table cells and the undo stack.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/regbeallitas.h"
#include "email/richedittohtml.h"
#include "tests/common/tesztbeallitasok.h"

using namespace Qt::StringLiterals;

namespace {

// Readable failures.
std::string S(const QString& s)
{
    return s.toStdString();
}

// A run of text with one format; "\n" in the text starts a new paragraph.
struct Futam {
    QString szoveg = {};
    QString stilus = {}; // any of "b", "i", "u", "s" (strike-out)
    QString szin = {};   // "#RRGGBB" or empty for the default colour
    int meret = 10;      // points
    // A single family name; it comes back unchanged as the face attribute, apart from the
    // escaping.
    QString betu = u"Arial"_s;
};

// Sets face, size and all four styles explicitly, also when they are off, so a run takes over
// nothing from the run inserted before it.
QTextCharFormat Formatum(const Futam& f)
{
    QTextCharFormat k;
    k.setFontFamilies({f.betu});
    k.setFontPointSize(f.meret);
    k.setFontWeight(f.stilus.contains(u'b') ? QFont::Bold : QFont::Normal);
    k.setFontItalic(f.stilus.contains(u'i'));
    k.setFontUnderline(f.stilus.contains(u'u'));
    k.setFontStrikeOut(f.stilus.contains(u's'));
    // Without a colour the foreground stays unset, which is not the same as black: an unset one
    // gives no colour tag, while "#000000" is expected to give one.
    if (!f.szin.isEmpty())
        k.setForeground(QColor(f.szin));
    return k;
}

// The default font is set before any text goes in. insertText turns a line break within a run into
// a new paragraph, so "a\nb" becomes two blocks with the same character format. With no runs the
// document stays empty.
void Feltoltes(QTextDocument& doc, const std::vector<Futam>& futamok)
{
    doc.setDefaultFont(QFont(u"Arial"_s, 10));
    QTextCursor c(&doc);
    for (const Futam& f : futamok)
        c.insertText(f.szoveg, Formatum(f));
}

QString Html(const std::vector<Futam>& futamok)
{
    QTextDocument doc;
    Feltoltes(doc, futamok);
    return RichEditToHtml(doc);
}

// The exact frame the writer puts around the body; an empty document consists of kEleje and kVege
// alone, with no font tags between them.
const QString kEleje = u"<html><body><head></head>"_s;
const QString kVege = u"</body></html>"_s;
// Size 2 is the class of the 10 points that Feltoltes sets and Futam has by default. The size tag
// is inside the face tag, so a new size closes only the inner one, while a new face closes both.
const QString kAlap = u"<font face=\"Arial\"><font size=\"2\">"_s;
const QString kAlapZar = u"</font></font>"_s;

// The body between the opening of the default face and size and their closing.
QString Alap(const QString& belso)
{
    return kEleje + kAlap + belso + kAlapZar + kVege;
}

// What a reader of the HTML sees for each character: the innermost face, size and colour and
// the styles of the open elements. Also fails when the HTML is not well-formed.
struct Lathato {
    // An empty string means that no open element gave the value. The letters of stilus are kept
    // sorted, so the comparison does not depend on the order in which the style tags are nested.
    QString betu, meret, szin, stilus;
    bool operator==(const Lathato&) const = default;
};

// Walks the HTML with a stack of the open elements and works out the format of each character from
// the whole stack. The result has one entry per UTF-16 unit, with entities already resolved. hiba
// is written only on an error, so the caller must pass an empty string to be able to tell success
// from failure.
std::vector<std::pair<QChar, Lathato>> Olvasas(QString html, QString* hiba)
{
    // XML needs every element closed, so the bare br and hr tags are rewritten first; without this
    // the reader would report correct HTML as malformed.
    html.replace(u"<br>"_s, u"<br/>"_s).replace(u"<hr>"_s, u"<hr/>"_s);
    QXmlStreamReader r(html);
    struct Elem {
        QString nev, betu, meret, szin;
    };
    std::vector<Elem> verem;
    std::vector<std::pair<QChar, Lathato>> ki;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            verem.push_back({r.name().toString(), a.value(u"face"_s).toString(), a.value(u"size"_s).toString(),
                             a.value(u"color"_s).toString()});
            // A line break is recorded with an empty format, the same as Vart gives it. The end
            // element of the rewritten br then takes it off the stack like any other.
            if (verem.back().nev == u"br")
                ki.push_back({u'\n', {}});
        } else if (r.isEndElement()) {
            verem.pop_back();
        } else if (r.isCharacters()) {
            Lathato l;
            // The stack runs from the outermost element to the innermost, so a later face, size or
            // colour overwrites an earlier one, and an element without the attribute leaves the
            // value alone. Styles add up instead: within <b><i> the result is "bi".
            for (const Elem& e : verem) {
                if (!e.betu.isEmpty())
                    l.betu = e.betu;
                if (!e.meret.isEmpty())
                    l.meret = e.meret;
                if (!e.szin.isEmpty())
                    l.szin = e.szin;
                for (const auto& [tag, betu] : {std::pair{u"b", u'b'}, {u"i", u'i'}, {u"u", u'u'}, {u"strike", u's'}})
                    if (e.nev == QStringView(tag) && !l.stilus.contains(betu))
                        l.stilus += betu;
            }
            std::sort(l.stilus.begin(), l.stilus.end());
            for (const QChar c : r.text())
                ki.push_back({c, l});
        }
    }
    // Reading stops at the first error, for example at <b><i>x</b></i>, and the list then holds
    // only the characters before it. Callers therefore look at hiba before they use the list.
    if (r.hasError())
        *hiba = r.errorString() + u" @"_s + QString::number(r.characterOffset());
    return ki;
}

// The expected counterpart of Olvasas, built straight from the runs without a document or HTML.
// The size goes through HtmlMeretOsztaly, so a 16 point run is expected as "5"; the class limits
// themselves are pinned by MeretOsztalyokMindenHatarnal.
std::vector<std::pair<QChar, Lathato>> Vart(const std::vector<Futam>& futamok)
{
    std::vector<std::pair<QChar, Lathato>> ki;
    for (const Futam& f : futamok) {
        // Sorted the same way as in Olvasas: a run written as "us" must compare as "su".
        QString st = f.stilus;
        std::sort(st.begin(), st.end());
        for (const QChar c : f.szoveg)
            ki.push_back(
                {c, c == u'\n' ? Lathato{} : Lathato{f.betu, QString::number(HtmlMeretOsztaly(f.meret)), f.szin, st}});
    }
    return ki;
}

// nev also becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits or underscores.
struct HtmlEset {
    const char* nev;
    std::vector<Futam> futamok;
    QString vart;
};

// Each case gives the runs and the whole HTML expected, so a change in the order or nesting of the
// tags shows up here even when a reader would see the same text.
std::vector<HtmlEset> HtmlEsetek()
{
    // Upper case, because the same constant describes the input and the expected tag; the
    // "#abcdef" case covers the conversion to upper case.
    const QString piros = u"#FF0000"_s;
    // The nesting from outside in is face, size, colour, strike, u, i, b. Closing an outer tag
    // closes the inner ones, and those still valid are opened again: with runs in italic, bold
    // italic and bold, the b closes before the i and reopens for "c". A link ends at a space, "&",
    // a quote or "<", and a prefix found inside a link starts no second anchor. "mailto:" stays in
    // the href but is dropped from the visible text.
    return {
        {"UresTorzs", {}, kEleje + kVege},
        {"AlapBetuEgyFaceEgyMeret", {{u"abc"_s}}, Alap(u"abc"_s)},
        {"KetSor", {{u"első\nmásodik"_s}}, Alap(u"első<br>második"_s)},
        {"KetSorCRLF", {{u"egy\r\nkettő"_s}}, Alap(u"egy<br>kettő"_s)},
        {"UresSorokCsakBr", {{u"a\n\nb"_s}}, Alap(u"a<br><br>b"_s)},
        {"WwwLink", {{u"lásd www.pelda.hu ma"_s}}, Alap(u"lásd <a href=\"http://www.pelda.hu\">www.pelda.hu</a> ma"_s)},
        {"HttpWwwEgyAnchor",
         {{u"http://www.pelda.hu/a"_s}},
         Alap(u"<a href=\"http://www.pelda.hu/a\">http://www.pelda.hu/a</a>"_s)},
        {"HttpsWwwEgyAnchor",
         {{u"HTTPS://www.pelda.hu"_s}},
         Alap(u"<a href=\"HTTPS://www.pelda.hu\">HTTPS://www.pelda.hu</a>"_s)},
        {"FtpWww", {{u"ftp://www.pelda.hu"_s}}, Alap(u"<a href=\"ftp://www.pelda.hu\">ftp://www.pelda.hu</a>"_s)},
        {"MailtoCsakACim",
         {{u"írjon: mailto:iroda@pelda.hu"_s}},
         Alap(u"írjon: <a href=\"mailto:iroda@pelda.hu\">iroda@pelda.hu</a>"_s)},
        {"MailtoNagybetuvel",
         {{u"MailTo:Iroda@pelda.hu"_s}},
         Alap(u"<a href=\"MailTo:Iroda@pelda.hu\">Iroda@pelda.hu</a>"_s)},
        {"WwwNemEgyLinkEleje", {{u"awww.x"_s}}, Alap(u"a<a href=\"http://www.x\">www.x</a>"_s)},
        {"KetLinkEgySorban",
         {{u"www.a.hu és www.b.hu"_s}},
         Alap(u"<a href=\"http://www.a.hu\">www.a.hu</a> és <a href=\"http://www.b.hu\">www.b.hu</a>"_s)},
        {"LinkEgyTagElott",
         {{u"www.pelda.hu"_s}, {u"x"_s, u"b"_s}},
         Alap(u"<a href=\"http://www.pelda.hu\">www.pelda.hu</a><b>x</b>"_s)},
        {"LinkAFontZaroElott",
         {{u"www.pelda.hu"_s, {}, piros}, {u" x"_s}},
         Alap(u"<font color=\"#FF0000\"><a style=\"color: #FF0000\" href=\"http://www.pelda.hu\">www.pelda.hu</a>"
              "</font> x"_s)},
        {"LinkSzinNelkulASzinZarasaUtan",
         {{u"p"_s, {}, piros}, {u" www.pelda.hu"_s}},
         Alap(u"<font color=\"#FF0000\">p</font> <a href=\"http://www.pelda.hu\">www.pelda.hu</a>"_s)},
        {"WwwEgyMasikLinkenBelul",
         {{u"http://a.hu/www.b.hu"_s}},
         Alap(u"<a href=\"http://a.hu/www.b.hu\">http://a.hu/www.b.hu</a>"_s)},
        {"HttpsEgyHttpLinkenBelul",
         {{u"http://a.hu/?u=https://b.hu"_s}},
         Alap(u"<a href=\"http://a.hu/?u=https://b.hu\">http://a.hu/?u=https://b.hu</a>"_s)},
        {"SzinekNagybetusHex",
         {{u"a"_s, {}, u"#abcdef"_s}, {u"b"_s, {}, u"#000000"_s}, {u"c"_s}},
         Alap(u"<font color=\"#ABCDEF\">a</font><font color=\"#000000\">b</font>c"_s)},
        {"SzinValtasKozvetlenul",
         {{u"a"_s, {}, piros}, {u"b"_s, {}, u"#0000FF"_s}},
         Alap(u"<font color=\"#FF0000\">a</font><font color=\"#0000FF\">b</font>"_s)},
        {"TobbStilusEgyKarakternel",
         {{u"a"_s}, {u"b"_s, u"bius"_s}, {u"c"_s}},
         Alap(u"a<strike><u><i><b>b</b></i></u></strike>c"_s)},
        {"NyitottStilusAVegenZarul", {{u"a"_s, u"bi"_s}}, Alap(u"<i><b>a</b></i>"_s)},
        {"FelkoverBelulDolt",
         {{u"a"_s, u"i"_s}, {u"b"_s, u"bi"_s}, {u"c"_s, u"b"_s}},
         Alap(u"<i>a<b>b</b></i><b>c</b>"_s)},
        {"StilusASorTorestAtfogja", {{u"a\nb"_s, u"b"_s}}, Alap(u"<b>a<br>b</b>"_s)},
        {"BetuValtasASzinMarad",
         {{u"a"_s, {}, piros}, {u"b"_s, {}, piros, 10, u"Times"_s}},
         kEleje + kAlap
             + u"<font color=\"#FF0000\">a</font></font></font><font face=\"Times\"><font size=\"2\">"
               "<font color=\"#FF0000\">b</font></font></font>"_s
             + kVege},
        {"MeretValtasAStilusMarad",
         {{u"a"_s, u"b"_s}, {u"b"_s, u"b"_s, {}, 14}},
         kEleje + kAlap + u"<b>a</b></font><font size=\"4\"><b>b</b></font></font>"_s + kVege},
        {"SzovegEscape", {{u"a < b & c > \"d\""_s}}, Alap(u"a &lt; b &amp; c &gt; &quot;d&quot;"_s)},
        {"BetuNevEscape",
         {{u"x"_s, {}, {}, 10, u"Fo\"nt<&"_s}},
         kEleje + u"<font face=\"Fo&quot;nt&lt;&amp;\"><font size=\"2\">x</font></font>"_s + kVege},
        {"LinkAzEsJelnelVeget",
         {{u"http://x.hu/?a=1&b=2"_s}},
         Alap(u"<a href=\"http://x.hu/?a=1\">http://x.hu/?a=1</a>&amp;b=2"_s)},
        {"LinkAzIdezojelnelVeget",
         {{u"www.x.hu\"onmouseover=\"y"_s}},
         Alap(u"<a href=\"http://www.x.hu\">www.x.hu</a>&quot;onmouseover=&quot;y"_s)},
        {"LinkAKacsacsorNelVeget",
         {{u"www.x.hu<script>"_s}},
         Alap(u"<a href=\"http://www.x.hu\">www.x.hu</a>&lt;script&gt;"_s)},
        {"BetuNevbenNincsLink",
         {{u"x"_s, {}, {}, 10, u"www.betu"_s}},
         kEleje + u"<font face=\"www.betu\"><font size=\"2\">x</font></font>"_s + kVege},
    };
}

// GoogleTest finds this by the type of the argument, so it has to stay in the namespace of
// HtmlEset; failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const HtmlEset& e, std::ostream* os)
{
    *os << e.nev;
}

class RichEditToHtmlTeszt : public ::testing::TestWithParam<HtmlEset> {};

TEST_P(RichEditToHtmlTeszt, VartSzoveg)
{
    const HtmlEset& e = GetParam();
    const QString html = Html(e.futamok);
    EXPECT_EQ(S(html), S(e.vart));
    // Reading it back also guards the table itself: a wrongly nested expected text would pass the
    // comparison above but fail here.
    QString hiba;
    Olvasas(html, &hiba);
    EXPECT_TRUE(hiba.isEmpty()) << hiba.toStdString();
    // Paragraph ends may appear only as br tags, with no raw line break in the output, also when
    // the input had CR LF.
    EXPECT_FALSE(html.contains(u'\r') || html.contains(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Esetek, RichEditToHtmlTeszt, ::testing::ValuesIn(HtmlEsetek()),
                         [](const auto& info) { return std::string(info.param.nev); });

TEST(RichEditToHtml, MeretOsztalyokMindenHatarnal)
{
    // Point size and class, on both sides of each limit: 8 is still class 1 and 9 already class 2,
    // 18 is class 5 and 19 class 6.
    const std::vector<std::pair<int, int>> esetek{{1, 1},  {8, 1},  {9, 2},  {10, 2}, {11, 3}, {12, 3}, {13, 4},
                                                  {14, 4}, {15, 5}, {18, 5}, {19, 6}, {24, 6}, {25, 7}, {72, 7}};
    for (const auto& [pont, osztaly] : esetek) {
        EXPECT_EQ(S(Html({{u"x"_s, {}, {}, pont}})), S(kEleje + u"<font face=\"Arial\"><font size=\""_s
                                                       + QString::number(osztaly) + u"\">x"_s + kAlapZar + kVege))
            << pont;
    }
    // Two sizes of one class write no new size tag.
    EXPECT_EQ(S(Html({{u"a"_s, {}, {}, 15}, {u"b"_s, {}, {}, 18}})),
              S(kEleje + u"<font face=\"Arial\"><font size=\"5\">ab"_s + kAlapZar + kVege));
}

// setPlainText gives the text no font of its own, so face and size have to come from the
// document's default font; 20 points fall into class 6, which runs from 19 to 24.
TEST(RichEditToHtml, AlapBetuADokumentumbol)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(u"Verdana"_s, 20));
    doc.setPlainText(u"x"_s);
    EXPECT_EQ(S(RichEditToHtml(doc)), S(kEleje + u"<font face=\"Verdana\"><font size=\"6\">x"_s + kAlapZar + kVege));
}

// Whatever the runs, a reader of the HTML sees every character in the face, size class, colour
// and styles of the document, and the HTML is well-formed.
TEST(RichEditToHtml, VeletlenFutamokFormatumaMegmarad)
{
    // The fixed seed gives the same 200 documents on each run, so a failure can be repeated.
    QRandomGenerator gen(20261220);
    const QStringList betuk{u"Arial"_s, u"Times"_s};
    const QStringList szinek{QString(), u"#FF0000"_s, u"#0080FF"_s};
    const QStringList stilusok{QString(), u"b"_s, u"i"_s, u"u"_s, u"s"_s, u"bi"_s, u"us"_s, u"bius"_s, u"is"_s};
    // Keep these free of links: Vart expects the text unchanged, but an anchor for "mailto:"
    // leaves the prefix out of the visible text. The break inside "d\ne" checks that the format
    // carries over to the next paragraph.
    const QStringList szovegek{u"a"_s, u"bc"_s, u"d\ne"_s, u"ő"_s, u"f g"_s};
    for (int kor = 0; kor < 200; ++kor) {
        std::vector<Futam> futamok;
        // One to eight runs, so the document is never empty. Neighbouring runs may draw the same
        // format.
        const int n = 1 + gen.bounded(8);
        for (int i = 0; i < n; ++i)
            futamok.push_back({szovegek[gen.bounded(szovegek.size())], stilusok[gen.bounded(stilusok.size())],
                               szinek[gen.bounded(szinek.size())], gen.bounded(2) ? 10 : 16,
                               betuk[gen.bounded(betuk.size())]});
        const QString html = Html(futamok);
        QString hiba;
        const auto olvasott = Olvasas(html, &hiba);
        // Must come before the comparison, because after an error the list is cut short and the
        // difference would hide the real cause.
        ASSERT_TRUE(hiba.isEmpty()) << hiba.toStdString() << "\n" << html.toStdString();
        ASSERT_TRUE(olvasott == Vart(futamok)) << html.toStdString();
    }
}

TEST(InitCOStrings, ALablecekAWebcimmel)
{
    const TEmailLablecek l = InitCOStrings(u"www.zododo.hu"_s);
    EXPECT_EQ(S(l.SzovegesLablec),
              S(u"\r\n\r\nEzt az e-mailt ZELMORAVIT Lendvor programból küldték - ( www.zododo.hu )"_s));
    EXPECT_EQ(S(l.HtmlLablec), S(u"<br><br><hr><br>Ezt az e-mailt ZELMORAVIT Lendvor programból küldték - ( "
                                 "<a href=\"https://www.zododo.hu\">www.zododo.hu</a> )"_s));
    // An address written with its scheme is not doubled.
    EXPECT_EQ(S(InitCOStrings(u" https://www.zododo.hu "_s).HtmlLablec), S(l.HtmlLablec));
    EXPECT_EQ(S(InitCOStrings(u"http://www.zododo.hu"_s).SzovegesLablec), S(l.SzovegesLablec));
}

TEST(InitCOStrings, AWebcimABeallitasbol)
{
    teszt::TesztBeallitasok beallitasok;
    // The footer has a default address as long as this test has written no setting.
    EXPECT_TRUE(InitCOStrings().SzovegesLablec.endsWith(u"- ( www.zelmoravit.hu )"_s));
    SetRegFuggo(false, QString(), u"Weboldal"_s, u"www.pelda.hu"_s);
    // The second call must see the new value, so the footer may not be kept from the first call.
    const TEmailLablecek l = InitCOStrings();
    EXPECT_TRUE(l.SzovegesLablec.endsWith(u"- ( www.pelda.hu )"_s)) << l.SzovegesLablec.toStdString();
    EXPECT_TRUE(l.HtmlLablec.endsWith(u"<a href=\"https://www.pelda.hu\">www.pelda.hu</a> )"_s));
}

TEST(EmailTorzsek, SimaEsHtmlTorzsALablecekkel)
{
    QTextDocument doc;
    Feltoltes(doc, {{u"Tisztelt Partner!\nÜdvözlettel"_s}});
    const TEmailLablecek l = InitCOStrings(u"www.zododo.hu"_s);
    const TEmailTorzsek t = EmailTorzsek(doc, l);
    // The paragraph break becomes CR LF here and a br in the HTML body. The footers are appended
    // as they are, which puts the HTML one after the closing html tag.
    EXPECT_EQ(S(t.SimaSzoveg), S(u"Tisztelt Partner!\r\nÜdvözlettel"_s + l.SzovegesLablec));
    EXPECT_EQ(S(t.HtmlSzoveg), S(Alap(u"Tisztelt Partner!<br>Üdvözlettel"_s) + l.HtmlLablec));
}

// The format of every character of the document: (underline, colour, bold, italic, strike).
struct KarakterFormatum {
    // FormatumAPozicion and the tests fill these by position. The four flags have the same type,
    // so a changed order would still compile and silently swap their meaning.
    bool alahuzott, felkover, dolt, athuzott;
    QString szin;
    QString betu;
    int meret;
    bool operator==(const KarakterFormatum&) const = default;
};

// Returns the format of the character at index pos. charFormat() describes the character before
// the cursor, hence the step to pos + 1. For a line break that lands at the start of the next
// paragraph, where Qt reports the character after the cursor if there is one, so the result says
// nothing about the break itself.
KarakterFormatum FormatumAPozicion(QTextDocument& doc, int pos)
{
    QTextCursor c(&doc);
    c.setPosition(pos + 1);
    const QTextCharFormat f = c.charFormat();
    // An unset foreground gives an empty string, to keep it apart from a black set explicitly.
    // Anything heavier than Medium counts as bold.
    return {f.fontUnderline(),
            f.fontWeight() > QFont::Medium,
            f.fontItalic(),
            f.fontStrikeOut(),
            f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name().toUpper(),
            f.fontFamilies().toStringList().value(0),
            qRound(f.fontPointSize())};
}

struct LinkEset {
    const char* nev;
    std::vector<Futam> futamok;
    QString jelolt; // "x" under each character marked as a link, "." elsewhere (line breaks too)
};

std::vector<LinkEset> LinkEsetek()
{
    return {
        {"WwwSzovegben", {{u"lásd www.pelda.hu ma"_s}}, u".....xxxxxxxxxxxx..."_s},
        {"NagybetusWww", {{u"WWW.PELDA.HU"_s}}, u"xxxxxxxxxxxx"_s},
        {"MindenElotag", {{u"ftp://a https://b http://c mailto:d"_s}}, u"xxxxxxx.xxxxxxxxx.xxxxxxxx.xxxxxxxx"_s},
        {"KacsacsorNelVeget", {{u"www.a.hu<b"_s}}, u"xxxxxxxx.."_s},
        {"SortoresNelVeget", {{u"elso www.a.hu\nhttp://b.hu x"_s}}, u".....xxxxxxxx.xxxxxxxxxxx.."_s},
        {"TabulatorNemVeg", {{u"www.a\tb c"_s}}, u"xxxxxxx.."_s},
        {"SzovegVegeig", {{u"ab mailto:x@y.hu"_s}}, u"...xxxxxxxxxxxxx"_s},
    };
}

void PrintTo(const LinkEset& e, std::ostream* os)
{
    *os << e.nev;
}

class LinkFelismeresTeszt : public ::testing::TestWithParam<LinkEset> {};

TEST_P(LinkFelismeresTeszt, JeloltKarakterek)
{
    const LinkEset& e = GetParam();
    QTextDocument doc;
    Feltoltes(doc, e.futamok);
    // Paragraphs are separated by one character here, so an index into this text is also a
    // position in the document.
    const QString szoveg = doc.toPlainText();
    // Stops the test when a mark string is too short or too long, since the loops below index both
    // strings with the same i.
    ASSERT_EQ(szoveg.size(), e.jelolt.size());
    // Taken before the marking, so that the comparison covers all properties: only underline and
    // colour of the marked characters may differ afterwards.
    std::vector<KarakterFormatum> elotte;
    for (int i = 0; i < szoveg.size(); ++i)
        elotte.push_back(FormatumAPozicion(doc, i));
    EXPECT_TRUE(LinkFelismerese(doc));
    for (int i = 0; i < szoveg.size(); ++i) {
        // The format read at a break belongs to the next paragraph, see FormatumAPozicion.
        if (szoveg[i] == u'\n')
            continue;
        KarakterFormatum vart = elotte[i];
        if (e.jelolt[i] == u'x') {
            vart.alahuzott = true;
            vart.szin = u"#0000FF"_s;
        }
        EXPECT_TRUE(FormatumAPozicion(doc, i) == vart) << i << " " << QString(szoveg[i]).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Esetek, LinkFelismeresTeszt, ::testing::ValuesIn(LinkEsetek()),
                         [](const auto& info) { return std::string(info.param.nev); });

TEST(LinkFelismerese, FelkoverLinkElvesztiAStilusait)
{
    QTextDocument doc;
    Feltoltes(doc, {{u"www.pelda.hu"_s, u"bis"_s, u"#FF0000"_s, 14, u"Times"_s}});
    EXPECT_TRUE(LinkFelismerese(doc));
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(
            (FormatumAPozicion(doc, i) == KarakterFormatum{true, false, false, false, u"#0000FF"_s, u"Times"_s, 14}))
            << i;
    }
    // The anchor repeats the colour in its own style attribute, as it does whenever a colour tag
    // is open around it.
    EXPECT_EQ(S(RichEditToHtml(doc)), S(kEleje
                                        + u"<font face=\"Times\"><font size=\"4\"><font color=\"#0000FF\"><u>"
                                          "<a style=\"color: #0000FF\" href=\"http://www.pelda.hu\">www.pelda.hu</a>"
                                          "</u></font></font></font>"_s
                                        + kVege));
}

TEST(LinkFelismerese, LinkNelkulNemValtozikSemmi)
{
    QTextDocument doc;
    // Near misses: "www" without its dot and "http:/" with a single slash do not count as
    // prefixes.
    Feltoltes(doc, {{u"nincs itt cím: www pelda.hu, http:/x"_s, u"b"_s}});
    const QString elotte = RichEditToHtml(doc);
    const int lepesek = doc.availableUndoSteps();
    EXPECT_FALSE(LinkFelismerese(doc));
    EXPECT_EQ(S(RichEditToHtml(doc)), S(elotte));
    // The number of undo steps must stay the same too, so a search without a result leaves nothing
    // for the user to undo.
    EXPECT_EQ(doc.availableUndoSteps(), lepesek);
}

TEST(LinkFelismerese, AlahuzottLinkHozzaSemNyul)
{
    // A link the user underlined and coloured himself keeps its colour; still a link was found.
    QTextDocument doc;
    Feltoltes(doc, {{u"www.pelda.hu"_s, u"u"_s, u"#FF0000"_s}});
    // The return value reports that a link was found, not that the document was changed.
    EXPECT_TRUE(LinkFelismerese(doc));
    EXPECT_EQ(FormatumAPozicion(doc, 3).szin, u"#FF0000"_s);
    // Only partly underlined: the whole link is marked.
    QTextDocument resz;
    Feltoltes(resz, {{u"www."_s, u"u"_s, u"#FF0000"_s}, {u"pelda.hu"_s}});
    EXPECT_TRUE(LinkFelismerese(resz));
    // Position 1 lies in the underlined run and position 8 in the plain one, so both parts must
    // have turned blue.
    EXPECT_EQ(FormatumAPozicion(resz, 1).szin, u"#0000FF"_s);
    EXPECT_EQ(FormatumAPozicion(resz, 8).szin, u"#0000FF"_s);
}

// No space separates the links from their neighbours here, so only the borders of the table and
// its cells can end them.
TEST(LinkFelismerese, TablazatCellainakHataranVegetErALink)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(u"Arial"_s, 10));
    QTextCursor c(&doc);
    c.insertText(u"x www.k.hu"_s);
    QTextTable* t = c.insertTable(1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(u"www.a.hu"_s);
    t->cellAt(0, 1).firstCursorPosition().insertText(u"b"_s);
    // A new cursor moved to the end writes into the paragraph after the table, outside the cells.
    QTextCursor vege(&doc);
    vege.movePosition(QTextCursor::End);
    vege.insertText(u"www.z"_s);
    // Every cell a line of its own.
    EXPECT_EQ(S(RichEditToHtml(doc)),
              S(Alap(u"x <a href=\"http://www.k.hu\">www.k.hu</a><br><a href=\"http://www.a.hu\">"
                     "www.a.hu</a><br>b<br><a href=\"http://www.z\">www.z</a>"_s)));
    EXPECT_TRUE(LinkFelismerese(doc));
    // The raw text keeps the characters 0xFDD0 and 0xFDD1 that Qt stores at cell starts and at the
    // table's end; toPlainText would turn them into line breaks. They are shown as "|" and their
    // format is not looked at.
    const QString szoveg = doc.toRawText();
    QString jelolt;
    for (int i = 0; i < szoveg.size(); ++i) {
        const bool keret = szoveg[i] == QChar(0xFDD0) || szoveg[i] == QChar(0xFDD1);
        jelolt += keret ? u'|' : FormatumAPozicion(doc, i).alahuzott ? u'x' : u'.';
    }
    EXPECT_EQ(jelolt, u"..xxxxxxxx|xxxxxxxx|.|xxxxx"_s);
}

TEST(LinkFelismerese, EgyVisszavonasiLepes)
{
    QTextDocument doc;
    Feltoltes(doc, {{u"www.a.hu és www.b.hu"_s}});
    // Drops the steps made by filling the document, so that only the marking can be undone below.
    doc.clearUndoRedoStacks();
    ASSERT_TRUE(LinkFelismerese(doc));
    // Position 15 is inside the second link, which covers 12 to 19. Both links must lose their
    // underline with one undo, and no further step may remain.
    ASSERT_TRUE(FormatumAPozicion(doc, 15).alahuzott);
    doc.undo();
    EXPECT_FALSE(FormatumAPozicion(doc, 0).alahuzott);
    EXPECT_FALSE(FormatumAPozicion(doc, 15).alahuzott);
    EXPECT_FALSE(doc.isUndoAvailable());
}

} // namespace
