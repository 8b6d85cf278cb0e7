/*
 * Turns a formatted text document into the two bodies of a mail and marks web and mail addresses,
 * both in the HTML and in the editor. For the HTML it walks the paragraphs and their pieces of
 * equal format, works out the wanted formatting of each and writes only the tags that change
 * against a stack of open ones. Addresses become anchors in a second pass over the finished
 * string, which relies on the text's own special characters being escaped by then. The footers are
 * added last, so their links do not go through that pass.
 */
#include "email/richedittohtml.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/regbeallitas.h"

using namespace Qt::StringLiterals;

namespace {

// The maker's site when the installation names none (the About window shows the same).
const QString kAlapWeboldal = u"www.zelmoravit.hu"_s;

QString WeboldalSemaNelkul(QString weboldal)
{
    weboldal = weboldal.trimmed();
    for (const QString& sema : {u"https://"_s, u"http://"_s}) {
        if (weboldal.startsWith(sema, Qt::CaseInsensitive))
            return weboldal.mid(sema.size());
    }
    return weboldal;
}

// The kinds of open tags in the order new ones open: the font tags outside, then the styles
// with bold innermost, right before the character.
enum Fajta { Betutipus, Meret, Szin, Athuzott, Alahuzott, Dolt, Felkover, FajtakSzama };

struct NyitottElem {
    Fajta fajta;
    QString ertek;
};

using Allapot = std::array<std::optional<QString>, FajtakSzama>;

// The quote is escaped as well, because attribute values such as font names and the footer's
// address go through here too.
void HtmlKarakter(QString& ki, QChar c)
{
    switch (c.unicode()) {
    case u'&': ki += u"&amp;"_s; break;
    case u'<': ki += u"&lt;"_s; break;
    case u'>': ki += u"&gt;"_s; break;
    case u'"': ki += u"&quot;"_s; break;
    default: ki += c;
    }
}

QString HtmlSzoveg(const QString& s)
{
    QString ki;
    ki.reserve(s.size());
    for (const QChar c : s)
        HtmlKarakter(ki, c);
    return ki;
}

// The opening (the font tags' up to their value) and the closing tag of each kind.
struct TagPar {
    QStringView nyito;
    QStringView zaro;
};
constexpr std::array<TagPar, FajtakSzama> kTagek{{{u"<font face=\"", u"</font>"},
                                                  {u"<font size=\"", u"</font>"},
                                                  {u"<font color=\"", u"</font>"},
                                                  {u"<strike>", u"</strike>"},
                                                  {u"<u>", u"</u>"},
                                                  {u"<i>", u"</i>"},
                                                  {u"<b>", u"</b>"}}};

// Relies on the order of Fajta: the three kinds up to Szin are font tags that carry a value, as in
// <font size="2">, and kTagek is indexed by the same order.
QString NyitoTag(const NyitottElem& e)
{
    const QString nyito = kTagek[e.fajta].nyito.toString();
    return e.fajta <= Szin ? nyito + HtmlSzoveg(e.ertek) + u"\">"_s : nyito;
}

QString ZaroTag(Fajta f)
{
    return kTagek[f].zaro.toString();
}

// A font sized in pixels is converted at 96 to the inch: 16 pixels give 12 points. With neither
// size the result is 0, which falls into size class 1.
int PontMeret(const QFont& f)
{
    if (f.pointSizeF() > 0)
        return qRound(f.pointSizeF());
    if (f.pixelSize() > 0)
        return qRound(f.pixelSize() * 72.0 / 96.0);
    return 0;
}

// What the piece's format leaves open comes from the document's default font. A size is set in
// each case, so the first text opens at least a size tag; the colour is upper-case "#RRGGBB", the
// seven characters that SzinAPozicion cuts out.
Allapot KarakterAllapot(const QTextCharFormat& formatum, const QFont& alapBetu)
{
    const QFont f = formatum.font().resolve(alapBetu);
    Allapot a;
    // An empty face never differs from the state's empty face.
    if (!f.family().isEmpty())
        a[Betutipus] = f.family();
    a[Meret] = QString::number(HtmlMeretOsztaly(PontMeret(f)));
    // The default text colour has no brush.
    if (formatum.foreground().style() != Qt::NoBrush)
        a[Szin] = formatum.foreground().color().name(QColor::HexRgb).toUpper();
    // An empty string means that the style is on and has no value; an unset entry means that it is
    // off.
    if (f.strikeOut())
        a[Athuzott] = QString();
    if (f.underline())
        a[Alahuzott] = QString();
    if (f.italic())
        a[Dolt] = QString();
    if (f.bold())
        a[Felkover] = QString();
    return a;
}

// Closes the open tags from the innermost down to the first one that no longer holds, then opens
// the wanted kinds that are not open, in their order.
void Atmenet(QString& ki, std::vector<NyitottElem>& nyitott, const Allapot& kivant)
{
    // Tags must nest, so whatever was opened after the first outdated tag has to close with it.
    // With face, size 2 and bold open and size 3 wanted, the face stays, bold and size close, then
    // size 3 and bold open again.
    size_t marad = 0;
    while (marad < nyitott.size() && kivant[nyitott[marad].fajta] == nyitott[marad].ertek)
        ++marad;
    for (size_t i = nyitott.size(); i-- > marad;)
        ki += ZaroTag(nyitott[i].fajta);
    nyitott.resize(marad);
    for (int f = 0; f < FajtakSzama; ++f) {
        // A kind still open here already has the wanted value. A colour that begins later
        // therefore opens inside a bold tag that stays open.
        const bool nyitva = std::any_of(nyitott.begin(), nyitott.end(),
                                        [f](const NyitottElem& e) { return e.fajta == f; });
        if (kivant[f] && !nyitva) {
            nyitott.push_back({static_cast<Fajta>(f), *kivant[f]});
            ki += NyitoTag(nyitott.back());
        }
    }
}

bool LinkVegeHtmlben(QChar c)
{
    // "&" too: an escaped character never ends up inside an address.
    return c == u'\r' || c == u'\n' || c == u' ' || c == u'<' || c == u'>' || c == u'&';
}

// Inside a tag or inside an anchor already made: no new anchor there.
bool TagbanVagyAnchorban(const QString& html, int p)
{
    // "<" and ">" of the text are escaped by now, so the nearest one to the left tells whether p
    // lies inside a tag.
    for (int i = p - 1; i >= 0; --i) {
        if (html[i] == u'>')
            break;
        if (html[i] == u'<')
            return true;
    }
    const int anchor = html.lastIndexOf(u"<a "_s, p);
    if (anchor < 0)
        return false;
    const int zaro = html.indexOf(u"</a>"_s, anchor);
    return zaro < 0 || zaro >= p;
}

// The colour in effect at p: the innermost open colour tag.
QString SzinAPozicion(const QString& html, int p)
{
    static const QString kSzinTag = u"<font color=\""_s;
    // Font tags without a colour go on the stack as empty strings, so that each "</font>" takes
    // off its own tag. The search from the top then skips them and finds the colour around them.
    std::vector<QString> fontok;
    for (int i = html.indexOf(u'<'); i >= 0 && i < p; i = html.indexOf(u'<', i + 1)) {
        if (QStringView(html).sliced(i).startsWith(kSzinTag))
            fontok.push_back(html.mid(i + kSzinTag.size(), 7));
        else if (QStringView(html).sliced(i).startsWith(u"<font"))
            fontok.emplace_back();
        else if (QStringView(html).sliced(i).startsWith(u"</font>") && !fontok.empty())
            fontok.pop_back();
    }
    for (auto it = fontok.rbegin(); it != fontok.rend(); ++it) {
        if (!it->isEmpty())
            return *it;
    }
    return {};
}

QString Anchorok(QString html)
{
    static const QString kWww = u"WWW."_s;
    static const QString kMailto = u"MAILTO:"_s;
    for (const QString& elotag : {u"FTP://"_s, u"HTTP://"_s, u"HTTPS://"_s, kWww, kMailto}) {
        int p = html.indexOf(elotag, 0, Qt::CaseInsensitive);
        while (p >= 0) {
            if ((elotag == kWww && p >= 3 && QStringView(html).sliced(p - 3, 3) == u"://")
                || TagbanVagyAnchorban(html, p)) {
                p = html.indexOf(elotag, p + 1, Qt::CaseInsensitive);
                continue;
            }
            int veg = p;
            while (veg < html.size() && !LinkVegeHtmlben(html[veg]))
                ++veg;
            const QString link = html.mid(p, veg - p);
            // The colour is repeated in the anchor's style, since a mail program would otherwise
            // show the link in its own link colour.
            const QString szin = SzinAPozicion(html, p);
            const QString stilus = szin.isEmpty() ? QString() : u"style=\"color: "_s + szin + u"\" "_s;
            const QString href = elotag == kWww ? u"http://"_s + link : link;
            const QString lathato = elotag == kMailto ? link.mid(kMailto.size()) : link;
            const QString anchor = u"<a "_s + stilus + u"href=\""_s + href + u"\">"_s + lathato + u"</a>"_s;
            html.replace(p, veg - p, anchor);
            // Goes on behind the inserted anchor, whose href and visible text can hold the same
            // prefix again.
            p = html.indexOf(elotag, p + anchor.size(), Qt::CaseInsensitive);
        }
    }
    return html;
}

// The marks the document puts where a table cell or a frame begins and where it ends.
constexpr char16_t kKeretEleje = 0xFDD0;
constexpr char16_t kKeretVege = 0xFDD1;

// Line and paragraph breaks are the document's own characters.
bool LinkVegeSzerkesztoben(QChar c)
{
    // Nothing is escaped in the editor's text, so here "&" belongs to the address.
    return c == u'\r' || c == u'\n' || c == u' ' || c == u'<' || c == QChar::ParagraphSeparator
           || c == QChar::LineSeparator || c == kKeretEleje || c == kKeretVege;
}

// One block is enough, because a paragraph break ends an address. Ranges exclude their end, so a
// piece that only touches the address does not count.
bool EgeszenAlahuzott(const QTextDocument& doc, int tol, int ig)
{
    const QTextBlock blokk = doc.findBlock(tol);
    for (auto it = blokk.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const int frTol = fr.position();
        const int frIg = frTol + fr.length();
        if (frIg > tol && frTol < ig && !fr.charFormat().fontUnderline())
            return false;
    }
    return true;
}

} // namespace

TEmailLablecek InitCOStrings()
{
    const QString beallitott = GetRegFuggo(false, QString(), u"Weboldal"_s, QString());
    return InitCOStrings(beallitott.trimmed().isEmpty() ? kAlapWeboldal : beallitott);
}

TEmailLablecek InitCOStrings(const QString& weboldal)
{
    const QString cim = WeboldalSemaNelkul(weboldal);
    const QString html = HtmlSzoveg(cim);
    static const QString kMondat = u"Ezt az e-mailt ZELMORAVIT Lendvor programból küldték - ( "_s;
    return {u"\r\n\r\n"_s + kMondat + cim + u" )"_s,
            u"<br><br><hr><br>"_s + kMondat + u"<a href=\"https://"_s + html + u"\">"_s + html + u"</a> )"_s};
}

// Each bound belongs to its class: 8 points give 1, 9 and 10 give 2, 12 gives 3, and anything
// above 24 gives 7.
int HtmlMeretOsztaly(int pontMeret)
{
    static constexpr std::array<int, 6> kFelsoHatar{8, 10, 12, 14, 18, 24};
    for (size_t i = 0; i < kFelsoHatar.size(); ++i) {
        if (pontMeret <= kFelsoHatar[i])
            return static_cast<int>(i) + 1;
    }
    return 7;
}

QString RichEditToHtml(const QTextDocument& doc)
{
    QString ki = u"<html><body><head></head>"_s;
    // Kept across pieces and paragraphs, so a new paragraph in the same format adds only "<br>"
    // and no tags.
    std::vector<NyitottElem> nyitott;
    const QFont alapBetu = doc.defaultFont();
    for (QTextBlock blokk = doc.begin(); blokk.isValid(); blokk = blokk.next()) {
        if (blokk != doc.begin())
            ki += u"<br>"_s;
        for (auto it = blokk.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const Allapot kivant = KarakterAllapot(fr.charFormat(), alapBetu);
            bool atmenetKesz = false;
            for (const QChar c : fr.text()) {
                // A line break writes no formatting tag.
                if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
                    ki += u"<br>"_s;
                    continue;
                }
                if (!atmenetKesz) {
                    Atmenet(ki, nyitott, kivant);
                    atmenetKesz = true;
                }
                HtmlKarakter(ki, c);
            }
        }
    }
    for (auto it = nyitott.rbegin(); it != nyitott.rend(); ++it)
        ki += ZaroTag(it->fajta);
    ki += u"</body></html>"_s;
    ki.remove(u"\r\n"_s);
    ki.remove(u'\r');
    // Has to come last: it tells text from tags by the finished markup. An address whose format
    // changes midway ends at the tag.
    return Anchorok(ki);
}

TEmailTorzsek EmailTorzsek(const QTextDocument& doc, const TEmailLablecek& lablecek)
{
    QString sima = doc.toPlainText();
    sima.replace(u'\n', u"\r\n"_s);
    return {sima + lablecek.SzovegesLablec, RichEditToHtml(doc) + lablecek.HtmlLablec};
}

bool LinkFelismerese(QTextDocument& doc)
{
    // One copy serves the whole search, because only formats change below and the positions stay
    // valid. The result is true for addresses that were already marked as well.
    const QString szoveg = doc.toRawText();
    QTextCursor kurzor(&doc);
    bool talalt = false;
    bool szerkesztes = false;
    for (const QString& elotag : {u"FTP://"_s, u"HTTPS://"_s, u"HTTP://"_s, u"WWW."_s, u"MAILTO:"_s}) {
        for (int p = szoveg.indexOf(elotag, 0, Qt::CaseInsensitive); p >= 0;
             p = szoveg.indexOf(elotag, p + 1, Qt::CaseInsensitive)) {
            talalt = true;
            int veg = p;
            while (veg < szoveg.size() && !LinkVegeSzerkesztoben(szoveg[veg]))
                ++veg;
            if (EgeszenAlahuzott(doc, p, veg))
                continue;
            // One undo step for the whole marking.
            if (!szerkesztes) {
                kurzor.beginEditBlock();
                szerkesztes = true;
            }
            kurzor.setPosition(p);
            kurzor.setPosition(veg, QTextCursor::KeepAnchor);
            // Merging changes only the properties set here; the face and size of the text stay as
            // they were.
            QTextCharFormat link;
            link.setFontUnderline(true);
            link.setFontWeight(QFont::Normal);
            link.setFontItalic(false);
            link.setFontStrikeOut(false);
            link.setForeground(QColor(0, 0, 255));
            kurzor.mergeCharFormat(link);
        }
    }
    if (szerkesztes)
        kurzor.endEditBlock();
    return talalt;
}
