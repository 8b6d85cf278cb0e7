/*
 * Turns a report and its data rows into finished pages: elements placed in millimetres, with their
 * texts already broken into lines. RiportElrendezes creates one Elrendezo per run. Its Futtatas
 * walks the rows, opens and closes groups and hands each band to SavElhelyezes, which lays it out
 * with SavKiosztas, moves or splits it when the page is full and sets it down with Lerakas. A row
 * enters the sums once its band has its page, and page numbers are filled in last, when the number
 * of pages is known. The measuring functions at the end use the same virtual 1200-dpi device, so
 * heights computed outside a run agree with the layout.
 */
#include "core/report/riportoldal.h"

#include "core/report/rtfkodolo.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/decimal.h"
#include "core/report/riportadat.h"
#include "core/report/riportbetu.h"

namespace {

// Texts are measured at 1200 dots per inch: fine enough that hinting and rounding of the
// screen or of a 108-dpi PDF never change where a line breaks.
constexpr int kMeroDpi = 1200;
// Millimetres per dot of the measuring device, not per typographic point: 25.4 / 1200 is about
// 0.02117, so an 80 mm column is about 3780 dots wide.
constexpr double kMmPerPont = 25.4 / kMeroDpi;
// Tolerance in mm for sums of doubles. Without it a band that fits exactly could be pushed to the
// next page by a rounding error.
constexpr double kEps = 1e-6;

// Nothing is painted on this image; it only lends its resolution to the font metrics. It is
// static, so the pointers handed to Qt stay valid. 1200 / 0.0254 gives 47244 dots per metre.
const QImage& MeroEszkoz()
{
    static const QImage kep = [] {
        QImage k(8, 8, QImage::Format_ARGB32_Premultiplied);
        k.setDotsPerMeterX(qRound(kMeroDpi / 0.0254));
        k.setDotsPerMeterY(qRound(kMeroDpi / 0.0254));
        return k;
    }();
    return kep;
}

QString Sortoresek(QString s)
{
    // The pair must go first: with single carriage returns replaced before it, "\r\n" would become
    // two line breaks and add an empty line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

// The printed lines of a text in a column of the width: paragraphs at line breaks, each
// wrapped at word boundaries (a word longer than the column anywhere) when asked.
QStringList SzovegSorai(const QString& szoveg, const QFont& font, double szelessegMm, bool tordel)
{
    QStringList sorok;
    // An empty text has no lines at all, while a text of one line break has two empty ones; a
    // growing element therefore takes no height from an empty value.
    if (szoveg.isEmpty())
        return sorok;
    const QStringList bekezdesek = Sortoresek(szoveg).split(u'\n');
    const double szelesseg = szelessegMm / kMmPerPont;
    for (const QString& b : bekezdesek) {
        // An empty paragraph keeps its line, so blank lines in the text remain. Without wrapping a
        // paragraph stays one line, even when it is wider than the column.
        if (!tordel || b.isEmpty()) {
            sorok << b;
            continue;
        }
        QTextLayout tl(b, font, &MeroEszkoz());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        for (;;) {
            QTextLine l = tl.createLine();
            if (!l.isValid())
                break;
            // The width has to be set before the next createLine, because the next line starts
            // where this one ended.
            l.setLineWidth(szelesseg);
        }
        tl.endLayout();
        for (int i = 0; i < tl.lineCount(); ++i) {
            const QTextLine l = tl.lineAt(i);
            QString s = b.mid(l.textStart(), l.textLength());
            // Wrapping leaves the blank at the end of the broken line; it would count in the width
            // of right-aligned or centred text.
            while (!s.isEmpty() && s.back().isSpace())
                s.chop(1);
            sorok << s;
        }
    }
    return sorok;
}

// The types whose text ends up in Sorok and can be cut between lines. Rich text isn't one of them:
// it travels as RichSzoveg and is never split.
bool SzovegTipus(ElemTipus t)
{
    return t == ElemTipus::Szoveg || t == ElemTipus::Mezo || t == ElemTipus::Rendszer || t == ElemTipus::Osszeg;
}

// The element's text set into lines; the height grows for a growing element.
void SzovegKiosztas(OldalElem& o, const Elem& e, const QString& szoveg)
{
    const QFont font = RiportQFont(e.Betu);
    const QFontMetricsF fm(font, &MeroEszkoz());
    // Kept in mm with the element, because Darabolas later counts lines by this height without
    // measuring again.
    o.SorMagassag = fm.lineSpacing() * kMmPerPont;
    o.Emelkedes = fm.ascent() * kMmPerPont;
    o.Sorok = SzovegSorai(szoveg, font, e.Hely.width(), e.Tordeles);
    if (e.Nyujthato) {
        // Grows but never shrinks: three lines of 5 mm in a 10 mm element give 15 mm, one line
        // leaves it at 10.
        o.Hely.setHeight(std::max(e.Hely.height(), o.Sorok.size() * o.SorMagassag));
    } else {
        // A fixed-height element prints the lines that fit (at least the first).
        const int fer = std::max(1, static_cast<int>(std::floor((e.Hely.height() + kEps) / o.SorMagassag)));
        // Further lines are dropped, not carried on. With 5 mm lines, a height of 12 keeps two
        // lines; a height of 4 gives zero by division and is raised to one.
        if (o.Sorok.size() > fer)
            o.Sorok = o.Sorok.mid(0, fer);
    }
    const double szovegMagassag = o.Sorok.size() * o.SorMagassag;
    // Not below zero, since a fixed element may be lower than its single line. With a 4 mm line in
    // 10 mm, 6 mm remain: bottom alignment starts the text at 6, centring at 3.
    const double marad = std::max(0.0, o.Hely.height() - szovegMagassag);
    if (e.Igazitas & Qt::AlignBottom)
        o.SzovegY = marad;
    else if (e.Igazitas & Qt::AlignVCenter)
        o.SzovegY = marad / 2;
}

// The height of a growing rich text laid out in the element's width.
double RichTextMagassag(const Elem& e, const QString& szoveg)
{
    QTextDocument doc;
    // Set before the content, so that line breaks are computed at the measuring resolution. The
    // cast is there because Qt takes a non-const device; the device is just asked for its metrics.
    doc.documentLayout()->setPaintDevice(const_cast<QImage*>(&MeroEszkoz()));
    RichTextDokumentum(doc, szoveg, e.SimaSzoveg, e.Betu, e.BetuEgeszSzovegre);
    // The document counts in dots of the measuring device, hence the conversion of the width here
    // and of the height back to mm below.
    doc.setTextWidth(e.Hely.width() / kMmPerPont);
    return std::max(e.Hely.height(), doc.size().height() * kMmPerPont);
}

// A band laid out for one row: elements from the band's top-left corner.
struct SavKep {
    double Magassag = 0;
    std::vector<OldalElem> Elemek;
};

using ElemKulcs = std::pair<int, int>; // band, element

// Good for a single run: Futtatas moves the model out at the end. It keeps a reference to the
// report, which must outlive it. The state of a run is the page number, the cursor m_y, the flag
// m_tartalom and the running sums.
class Elrendezo {
public:
    Elrendezo(const Riport& r, const QDateTime& ido) : m_r(r), m_ido(ido), m_meret(r.Oldal.Meret())
    {
        m_modell.DokumentumNev = r.DokumentumNev;
        m_modell.Oldal = r.Oldal;
        for (int i = 0; i < static_cast<int>(r.Savok.size()); ++i) {
            const Sav& s = r.Savok[i];
            // A hidden band leaves its index at -1 and counts as missing from then on. When
            // several visible bands have the same type, the last one is used.
            if (!s.Lathato)
                continue;
            switch (s.Tipus) {
            case SavTipus::Cim: m_cim = i; break;
            case SavTipus::OldalFejlec: m_fejlec = i; break;
            case SavTipus::OldalLablec: m_lablec = i; break;
            case SavTipus::Reszletek: m_reszletek = i; break;
            case SavTipus::Osszesito: m_osszesito = i; break;
            case SavTipus::CsoportFejlec:
                // A group band without a group number belongs to no group and is left out.
                if (s.Csoport >= 0)
                    m_csoportFejlec[s.Csoport] = i;
                break;
            case SavTipus::CsoportLablec:
                if (s.Csoport >= 0)
                    m_csoportLablec[s.Csoport] = i;
                break;
            }
        }
    }

    OldalModell Futtatas()
    {
        const RiportAdatforras* adat = m_r.Adat.get();
        const int n = adat ? adat->SorokSzama() : 0;
        const int csoportok = static_cast<int>(m_r.Csoportok.size());
        // Without rows the title, page and summary bands are still printed, with row -1; data
        // sources and calculations used in those bands get that -1.
        m_sor = n > 0 ? 0 : -1;

        // The first page has to exist before the title, because Lerakas writes to the last page of
        // the model.
        UjOldal();
        if (m_cim >= 0)
            SavElhelyezes(m_cim, m_sor, 0);

        QStringList elozoKulcsok;
        for (int r = 0; r < n; ++r) {
            QStringList kulcsok;
            for (const Csoport& c : m_r.Csoportok)
                kulcsok << c.Kulcs(*adat, r);
            // The outermost group whose key changed; it and everything inside it start anew. With
            // three groups, going from A,1,x to A,2,x gives 1: footers of 2 and 1, then headers of
            // 1 and 2, although the innermost key is the same. The initial value means no change.
            int valtozott = csoportok;
            if (r == 0) {
                valtozott = 0;
            } else {
                for (int g = 0; g < csoportok; ++g) {
                    if (kulcsok[g] != elozoKulcsok[g]) {
                        valtozott = g;
                        break;
                    }
                }
            }
            // Closed from the inside out with the previous row, so a footer shows the values of
            // the group that ends. m_sor still points to that row too, and the sums aren't reset
            // yet.
            if (r > 0) {
                for (int g = csoportok - 1; g >= valtozott; --g)
                    CsoportLablec(g, r - 1);
            }
            m_sor = r;
            for (int g = valtozott; g < csoportok; ++g) {
                // Before the group header, which may hold sums of its own group, and after the
                // footers above have printed the old ones.
                CsoportNullazas(g);
                // Not before the first row, and not on a page that has nothing but its header,
                // which would leave an empty page behind.
                if (r > 0 && m_r.Csoportok[g].UjOldal && m_tartalom) {
                    OldalZaras();
                    UjOldal();
                }
                const auto it = m_csoportFejlec.find(g);
                // The height of the first detail row is asked for as well, so that a group header
                // isn't left alone at the foot of a page.
                if (it != m_csoportFejlec.end())
                    SavElhelyezes(it->second, r, ReszletMagassag(r));
            }
            Reszlet(r);
            elozoKulcsok = kulcsok;
        }
        // No further key change closes the groups of the last row, so they are closed here.
        if (n > 0) {
            for (int g = csoportok - 1; g >= 0; --g)
                CsoportLablec(g, n - 1);
        }
        if (m_osszesito >= 0)
            SavElhelyezes(m_osszesito, m_sor, 0);
        OldalZaras();
        // Needs the complete page list, so it comes after the last page has been closed.
        Oldalszamok();
        return std::move(m_modell);
    }

private:
    // --- pages -------------------------------------------------------------------------

    double Teteje() const { return m_r.Oldal.Margo.Felso; }
    // Depends on the current page, since the footer may be left out on the first one; it must be
    // asked again after each page change. On a page 297 mm high with a bottom margin of 8 and a
    // footer of 10 it is 279.
    double Alja() const
    {
        double alja = m_meret.height() - m_r.Oldal.Margo.Also;
        if (LablecEzenAzOldalon())
            alja -= m_r.Savok[m_lablec].Magassag;
        return alja;
    }
    bool LablecEzenAzOldalon() const { return m_lablec >= 0 && (m_oldal > 1 || m_r.Savok[m_lablec].ElsoOldalon); }

    void UjOldal()
    {
        // Raised first: the page header laid out below and the rule for the first page both use
        // the new number.
        ++m_oldal;
        RiportOldal o;
        o.Szam = m_oldal;
        o.Meret = m_meret;
        m_modell.Oldalak.push_back(std::move(o));
        m_y = Teteje();
        // The page header doesn't count as content. If it did, a band too high for an empty page
        // would keep asking for new pages.
        m_tartalom = false;
        m_savAzOldalon.clear();
        // Before the header is laid out, so page sums start at zero there; a running sum in the
        // header still shows what came before this page.
        OldalNullazas();
        if (m_fejlec >= 0 && (m_oldal > 1 || m_r.Savok[m_fejlec].ElsoOldalon)) {
            SavKep k = SavKiosztas(m_fejlec, m_sor);
            Lerakas(k, m_y);
            m_y += k.Magassag;
        }
    }

    void OldalZaras()
    {
        if (!LablecEzenAzOldalon())
            return;
        const Sav& s = m_r.Savok[m_lablec];
        // Laid out at the moment of closing, so that its sums hold the rows of this page. It must
        // happen before UjOldal, which resets them.
        SavKep k = SavKiosztas(m_lablec, m_sor);
        // Tied to the bottom of the page by its designed height, wherever the cursor stands; Alja
        // keeps the same space free.
        Lerakas(k, m_meret.height() - m_r.Oldal.Margo.Also - s.Magassag);
    }

    void Lerakas(const SavKep& k, double y)
    {
        std::vector<OldalElem>& cel = m_modell.Oldalak.back().Elemek;
        // A copy, because the band's own elements keep their coordinates relative to the band. An
        // element at 10,5 with a left margin of 7 and the band at 8 lands at 17,13.
        for (OldalElem e : k.Elemek) {
            e.Hely.translate(m_r.Oldal.Margo.Bal, y);
            cel.push_back(std::move(e));
        }
    }

    // --- bands -------------------------------------------------------------------------

    double ReszletMagassag(int sor)
    {
        if (m_reszletek < 0)
            return 0;
        // Lays out the row just to learn its height. SavKiosztas is const, so sums and cursor are
        // unaffected.
        return SavKiosztas(m_reszletek, sor).Magassag;
    }

    // Without a detail band the row still has to enter the sums, so a report can consist of group
    // footers and a summary alone.
    void Reszlet(int sor)
    {
        if (m_reszletek >= 0)
            SavElhelyezes(m_reszletek, sor, 0, sor);
        else
            SorOsszegzes(sor);
    }

    void CsoportLablec(int g, int sor)
    {
        const auto it = m_csoportLablec.find(g);
        if (it != m_csoportLablec.end())
            SavElhelyezes(it->second, sor, 0);
    }

    // Places a band at the cursor, on a new page when it does not fit (with `kovetkezo` mm
    // of what must follow it on the same page). `osszegzendo` is the data row that counts in
    // the sums once the band has its page.
    void SavElhelyezes(int savIndex, int sor, double kovetkezo, int osszegzendo = -1)
    {
        const Sav& sav = m_r.Savok[savIndex];
        // The height decides about the page, so the band is laid out first and may be laid out
        // again below.
        SavKep k = SavKiosztas(savIndex, sor);
        // A band that is prepared per page is laid out again for the page it moves to.
        const auto UjOldalra = [&] {
            OldalZaras();
            UjOldal();
            if (sav.Elokeszites)
                k = SavKiosztas(savIndex, sor);
        };
        // On a page without content a new page would bring no more room, so the band stays here.
        if (m_tartalom && m_y + k.Magassag + kovetkezo > Alja() + kEps) {
            // A band that may be split stays if at least one of its lines fits into the rest of
            // the page; others move as a whole.
            const bool darabolhato = sav.Nyujthato && !sav.EgybenTartas;
            if (!darabolhato || !ElsoDarabFer(k, Alja() - m_y))
                UjOldalra();
        }
        // After the choice of page on purpose. A page change prints the footer of the old page,
        // and a row counted earlier would enter that footer's sum and then be wiped from the sum
        // of the page it stands on.
        if (osszegzendo >= 0) {
            SorOsszegzes(osszegzendo);
            // The layout from before holds the sums without this row.
            if (VanOsszeg(savIndex))
                k = SavKiosztas(savIndex, sor);
        }
        const auto Letesz = [&] {
            // Remembers the page of the first piece only; Elokeszites callbacks get it as
            // OsszesitoKezdoOldal.
            if (savIndex == m_osszesito && m_osszesitoKezdo == 0)
                m_osszesitoKezdo = m_oldal;
            Lerakas(k, m_y);
            m_y += k.Magassag;
        };
        // What does not fit is split between lines and continued on the next pages.
        for (int vedelem = 0; vedelem < 1000; ++vedelem) {
            // Computed in each round because the page may have changed. The limit on the rounds
            // bounds the loop if a band never gets small enough.
            const double szabad = Alja() - m_y;
            // Set down in one piece when it fits, when it can't grow and so isn't split, or when
            // it must stay together and already has an empty page. In the last two cases it may
            // reach below the limit.
            if (k.Magassag <= szabad + kEps || !sav.Nyujthato || (sav.EgybenTartas && !m_tartalom)) {
                Letesz();
                break;
            }
            if (sav.EgybenTartas && m_tartalom) {
                UjOldalra();
                continue;
            }
            SavKep maradek;
            if (!Darabolas(k, szabad, maradek)) {
                if (!m_tartalom) {
                    // Nothing fits even on an empty page: it is printed as it is.
                    Letesz();
                    break;
                }
                UjOldalra();
                continue;
            }
            // The upper piece goes on this page, then the page gets its footer and the next one
            // its header before the rest follows. The rest isn't laid out again, so Elokeszites
            // isn't called for the continuation.
            Letesz();
            m_tartalom = true;
            OldalZaras();
            UjOldal();
            k = std::move(maradek);
        }
        m_tartalom = true;
        // UjOldal clears these counts, so a split band counts on the page where its last piece
        // stands.
        ++m_savAzOldalon[savIndex];
    }

    bool VanOsszeg(int savIndex) const
    {
        for (const Elem& e : m_r.Savok[savIndex].Elemek) {
            if (e.Tipus == ElemTipus::Osszeg)
                return true;
        }
        return false;
    }

    // True when a split at that height keeps at least one text line on this page.
    bool ElsoDarabFer(const SavKep& k, double szabad) const
    {
        // Tried on a copy, since Darabolas takes the band it is given apart.
        SavKep elso = k;
        SavKep maradek;
        return Darabolas(elso, szabad, maradek);
    }

    // Splits the band at `vagas` mm: what lies above stays in k, the rest moves to maradek
    // from its top. Texts are cut between lines; a box or a vertical rule is cut in two.
    // False when no text line would stay above the cut.
    static bool Darabolas(SavKep& k, double vagas, SavKep& maradek)
    {
        std::vector<OldalElem> fenn;
        std::vector<OldalElem> lenn;
        bool sorMaradt = false;
        // The rest is at least as high as what was cut off: a band of 60 cut at 25 leaves 35. It
        // grows below when a moved element reaches further down.
        double lennMagassag = k.Magassag - vagas;
        for (OldalElem& e : k.Elemek) {
            const double teteje = e.Hely.top();
            const double alja = e.Hely.bottom();
            if (alja <= vagas + kEps) {
                // A band of separate one-line texts splits between them too.
                if (SzovegTipus(e.Tipus) && !e.Sorok.isEmpty())
                    sorMaradt = true;
                fenn.push_back(std::move(e));
                continue;
            }
            if (teteje >= vagas - kEps) {
                e.Hely.translate(0, -vagas);
                lennMagassag = std::max(lennMagassag, e.Hely.bottom());
                lenn.push_back(std::move(e));
                continue;
            }
            if (SzovegTipus(e.Tipus) && e.SorMagassag > 0) {
                // Whole lines above the cut. Text starting at 5 with 4 mm lines and a cut at 25
                // has room for 5; of 8 lines, 5 stay and 3 go on in a piece 12 mm high.
                const int fer = static_cast<int>(std::floor((vagas - teteje - e.SzovegY + kEps) / e.SorMagassag));
                if (fer >= 1 && fer < e.Sorok.size()) {
                    OldalElem also = e;
                    also.Sorok = e.Sorok.mid(fer);
                    // The continuation starts at the very top of the rest; the offset from
                    // vertical alignment belongs to the first piece.
                    also.SzovegY = 0;
                    also.Hely = QRectF(e.Hely.left(), 0, e.Hely.width(), also.Sorok.size() * e.SorMagassag);
                    e.Sorok = e.Sorok.mid(0, fer);
                    e.Hely.setHeight(e.SzovegY + fer * e.SorMagassag);
                    lennMagassag = std::max(lennMagassag, also.Hely.bottom());
                    fenn.push_back(std::move(e));
                    lenn.push_back(std::move(also));
                    sorMaradt = true;
                } else if (fer >= e.Sorok.size()) {
                    // The lines end above the cut and just the empty lower part of the element
                    // crosses it, so there is nothing to carry over.
                    fenn.push_back(std::move(e));
                    sorMaradt = true;
                } else {
                    // Not even the first line fits above the cut, so the element moves on whole
                    // and starts at the top of the rest.
                    e.Hely.moveTop(0);
                    lennMagassag = std::max(lennMagassag, e.Hely.bottom());
                    lenn.push_back(std::move(e));
                }
                continue;
            }
            const bool vizszintesVonal = e.Tipus == ElemTipus::Vonal
                                         && (e.Pozicio == VonalPozicio::Felso || e.Pozicio == VonalPozicio::Also);
            // Both halves are kept so that the frame goes on over the page change: a box from 0 to
            // 60 cut at 25 gives one of 25 and one of 35.
            if (e.Tipus == ElemTipus::Keret || (e.Tipus == ElemTipus::Vonal && !vizszintesVonal)) {
                OldalElem also = e;
                also.Hely = QRectF(e.Hely.left(), 0, e.Hely.width(), alja - vagas);
                e.Hely.setBottom(vagas);
                fenn.push_back(std::move(e));
                lenn.push_back(std::move(also));
                continue;
            }
            // A top rule belongs to the start of its element and is not repeated on the next page.
            if (vizszintesVonal && e.Pozicio == VonalPozicio::Felso) {
                fenn.push_back(std::move(e));
                continue;
            }
            // A bottom rule, an image or a rich text goes on with the rest.
            e.Hely.moveTop(std::max(0.0, teteje - vagas));
            lennMagassag = std::max(lennMagassag, e.Hely.bottom());
            lenn.push_back(std::move(e));
        }
        if (!sorMaradt)
            return false;
        k.Elemek = std::move(fenn);
        // The upper piece takes up the whole remaining space, even if its last line ends a little
        // higher.
        k.Magassag = vagas;
        maradek.Elemek = std::move(lenn);
        maradek.Magassag = lennMagassag;
        return true;
    }

    // --- sums --------------------------------------------------------------------------

    void SorOsszegzes(int sor)
    {
        // Adds the row to the sums of all bands at once, hidden bands included. Whether a sum
        // covers a page, a group or the report is decided solely by when Nullazas clears it, so
        // this must run exactly once per row.
        const RiportAdatforras* adat = m_r.Adat.get();
        if (!adat)
            return;
        for (int si = 0; si < static_cast<int>(m_r.Savok.size()); ++si) {
            const Sav& s = m_r.Savok[si];
            for (int ei = 0; ei < static_cast<int>(s.Elemek.size()); ++ei) {
                const Elem& e = s.Elemek[ei];
                if (e.Tipus != ElemTipus::Osszeg)
                    continue;
                // A calculation takes precedence over the field name.
                const QVariant v = e.Szamitas ? e.Szamitas(adat, sor) : adat->Ertek(sor, e.Mezo);
                m_osszegek[{si, ei}] += Decimal::FromVariant(v);
            }
        }
    }

    // Clears the sums of the bands picked by hatokor, except running ones. The two callers pick
    // group and page bands, so sums in the title, detail and summary bands are never cleared and
    // cover the report so far.
    void Nullazas(const std::function<bool(const Sav&)>& hatokor)
    {
        for (int si = 0; si < static_cast<int>(m_r.Savok.size()); ++si) {
            const Sav& s = m_r.Savok[si];
            if (!hatokor(s))
                continue;
            for (int ei = 0; ei < static_cast<int>(s.Elemek.size()); ++ei) {
                if (s.Elemek[ei].Tipus == ElemTipus::Osszeg && !s.Elemek[ei].Futo)
                    m_osszegek[{si, ei}] = Decimal();
            }
        }
    }

    void CsoportNullazas(int g)
    {
        Nullazas([g](const Sav& s) {
            return (s.Tipus == SavTipus::CsoportFejlec || s.Tipus == SavTipus::CsoportLablec) && s.Csoport == g;
        });
    }

    void OldalNullazas()
    {
        Nullazas([](const Sav& s) { return s.Tipus == SavTipus::OldalFejlec || s.Tipus == SavTipus::OldalLablec; });
    }

    // --- elements ----------------------------------------------------------------------

    QVariant ElemErtek(const Elem& e, int sor) const
    {
        const RiportAdatforras* adat = m_r.Adat.get();
        int s = sor;
        // An element with a source of its own reads the first row of that source, whatever row the
        // band is printed for.
        if (e.Forras) {
            adat = e.Forras.get();
            s = 0;
        }
        // Comes before the check for a source, so a calculation also runs in a report without data
        // and then gets a null source.
        if (e.Szamitas)
            return e.Szamitas(adat, s);
        if (!adat || e.Mezo.isEmpty())
            return {};
        return adat->Ertek(s, e.Mezo);
    }

    QString Formazas(const Elem& e, const QVariant& v) const { return e.Formazo ? e.Formazo(v) : RiportErtekSzoveg(v); }

    // Carries over what is the same for each type of element; text, lines and the grown height are
    // added in SavKiosztas.
    OldalElem Alap(const Elem& e) const
    {
        OldalElem o;
        o.Tipus = e.Tipus;
        o.Nev = e.Nev;
        o.Hely = e.Hely;
        o.Betu = e.Betu;
        o.Szin = e.Szin;
        o.Igazitas = e.Igazitas;
        o.Pozicio = e.Pozicio;
        o.Toll = e.Toll;
        o.Fajta = e.Fajta;
        o.TollVastagsag = e.TollVastagsag;
        o.TollSzin = e.TollSzin;
        o.Kitoltes = e.Kitoltes;
        o.Kep = e.Kep;
        o.KepMod = e.KepMod;
        return o;
    }

    SavKep SavKiosztas(int savIndex, int sor) const
    {
        if (!m_r.Savok[savIndex].Elokeszites)
            return SavKiosztas(savIndex, m_r.Savok[savIndex], sor);
        // The callback may change the band freely, as the report itself stays untouched. Sums are
        // looked up by element index, however, so it must not insert, remove or reorder elements
        // in front of a sum.
        Sav masolat = m_r.Savok[savIndex];
        SavHelyzet h;
        h.Sor = sor;
        h.Oldal = m_oldal;
        const auto it = m_savAzOldalon.find(savIndex);
        // True until the band has been set down on the current page, and again after each page
        // change.
        h.ElsoAzOldalon = it == m_savAzOldalon.end() || it->second == 0;
        h.OsszesitoKezdoOldal = m_osszesitoKezdo;
        masolat.Elokeszites(masolat, h);
        return SavKiosztas(savIndex, masolat, sor);
    }

    SavKep SavKiosztas(int savIndex, const Sav& sav, int sor) const
    {
        SavKep k;
        std::vector<OldalElem> elemek;
        // Runs parallel to elemek: the same index gives the laid out element and its design.
        // Hidden elements are in neither, so they cause no growth and can't be the target of a
        // shift.
        std::vector<const Elem*> forrasok;
        for (int ei = 0; ei < static_cast<int>(sav.Elemek.size()); ++ei) {
            const Elem& e = sav.Elemek[ei];
            if (!e.Lathato)
                continue;
            // A box with a clear pen is kept if it has a visible fill.
            if ((e.Tipus == ElemTipus::Vonal || e.Tipus == ElemTipus::Keret) && e.Toll == TollStilus::Atlatszo
                && !(e.Tipus == ElemTipus::Keret && e.Kitoltes.isValid() && e.Kitoltes.alpha() > 0))
                continue; // a clear pen prints nothing
            OldalElem o = Alap(e);
            switch (e.Tipus) {
            case ElemTipus::Szoveg: SzovegKiosztas(o, e, e.Szoveg); break;
            case ElemTipus::Mezo: SzovegKiosztas(o, e, Formazas(e, ElemErtek(e, sor))); break;
            case ElemTipus::Osszeg: {
                // No entry means that no row has been added yet, which prints as zero.
                const auto it = m_osszegek.find({savIndex, ei});
                const Decimal osszeg = it == m_osszegek.end() ? Decimal() : it->second;
                SzovegKiosztas(o, e, Formazas(e, QVariant::fromValue(osszeg)));
                break;
            }
            case ElemTipus::Rendszer:
                // A provisional text with the current page as both number and total; it serves to
                // set line height and position until Oldalszamok puts in the final one.
                SzovegKiosztas(o, e, RendszerErtekSzoveg(e.Rendszer, m_oldal, m_oldal, m_ido));
                // Finished after the last page: a band is laid out before it is known on which
                // page it lands.
                o.OldalszamFuggo = true;
                o.Rendszer = e.Rendszer;
                o.Formazo = e.Formazo;
                break;
            case ElemTipus::RichText: {
                QString szoveg = e.Szoveg;
                // The text comes from the data when a field or a calculation is given, otherwise
                // from the element itself.
                if (!e.Mezo.isEmpty() || e.Szamitas)
                    szoveg = Formazas(e, ElemErtek(e, sor));
                o.RichSzoveg = szoveg;
                o.SimaSzoveg = e.SimaSzoveg;
                o.BetuEgeszSzovegre = e.BetuEgeszSzovegre;
                if (e.Nyujthato)
                    o.Hely.setHeight(RichTextMagassag(e, szoveg));
                break;
            }
            case ElemTipus::Vonal:
            case ElemTipus::Keret:
            case ElemTipus::Kep: break;
            }
            elemek.push_back(std::move(o));
            forrasok.push_back(&e);
        }

        // Elements shifted with another move down by that one's growth (and its shift).
        const int db = static_cast<int>(elemek.size());
        // Shifts add up along a chain. If a note grows from 10 to 25 mm, the element tied to it
        // moves down by 15, and one tied to that element by 15 plus the growth of the second. The
        // results are kept, so a target shared by several elements is worked out once.
        std::vector<double> eltolas(db, 0.0);
        std::vector<int> allapot(db, 0); // 0 not done, 1 in progress, 2 done
        std::function<double(int)> Eltolas = [&](int i) -> double {
            if (allapot[i] == 2)
                return eltolas[i];
            if (allapot[i] == 1)
                return 0; // a circle of shifts: ignored
            allapot[i] = 1;
            double d = 0;
            const QString& cel = forrasok[i]->EltolasElemhez;
            if (!cel.isEmpty()) {
                for (int j = 0; j < db; ++j) {
                    if (j != i && forrasok[j]->Nev.compare(cel, Qt::CaseInsensitive) == 0) {
                        // The first element of that name counts; a name that isn't found leaves
                        // the shift at zero.
                        d = Eltolas(j) + (elemek[j].Hely.height() - forrasok[j]->Hely.height());
                        break;
                    }
                }
            }
            eltolas[i] = d;
            allapot[i] = 2;
            return d;
        };
        // A growing band keeps every element's distance to its bottom: it grows as far as the
        // element that grew (or moved) most.
        double noves = 0;
        for (int i = 0; i < db; ++i) {
            elemek[i].Hely.translate(0, Eltolas(i));
            // Elements that stretch with the band are left out: they follow its growth and must
            // not cause it.
            if (!forrasok[i]->SavhozNyujt)
                noves = std::max(noves, elemek[i].Hely.bottom() - forrasok[i]->Hely.bottom());
        }
        // A band of 20 mm whose lowest text now ends 15 mm further down becomes 35. One that isn't
        // allowed to grow keeps its height, and its elements may reach beyond it.
        k.Magassag = sav.Magassag + (sav.Nyujthato ? noves : 0);
        if (sav.Nyujthato && noves > kEps) {
            for (int i = 0; i < db; ++i) {
                // Side rules and boxes get the same growth as the band and so still reach its
                // lower edge.
                if (forrasok[i]->SavhozNyujt)
                    elemek[i].Hely.setHeight(elemek[i].Hely.height() + noves);
            }
        }
        k.Elemek = std::move(elemek);
        return k;
    }

    // --- page numbers ------------------------------------------------------------------

    void Oldalszamok()
    {
        const int osszes = static_cast<int>(m_modell.Oldalak.size());
        for (RiportOldal& o : m_modell.Oldalak) {
            for (OldalElem& e : o.Elemek) {
                if (!e.OldalszamFuggo)
                    continue;
                QString szoveg;
                // A formatter gets the raw value, a number or a date, where there is one; without
                // it the standard text is used.
                if (e.Formazo) {
                    QVariant v;
                    switch (e.Rendszer) {
                    case RendszerErtek::OldalSzam: v = o.Szam; break;
                    case RendszerErtek::OldalakSzama: v = osszes; break;
                    case RendszerErtek::OldalLeiras: v = RendszerErtekSzoveg(e.Rendszer, o.Szam, osszes, m_ido); break;
                    case RendszerErtek::NyomtatasDatuma: v = m_ido.date(); break;
                    case RendszerErtek::NyomtatasIdeje: v = m_ido; break;
                    }
                    szoveg = e.Formazo(v);
                } else {
                    szoveg = RendszerErtekSzoveg(e.Rendszer, o.Szam, osszes, m_ido);
                }
                // Replaces the provisional text as one line, without wrapping it again; place and
                // line height stay as laid out.
                e.Sorok = QStringList{szoveg};
            }
        }
    }

    const Riport& m_r;
    QDateTime m_ido;
    QSizeF m_meret;
    OldalModell m_modell;
    // Indexes into the report's Savok; -1 when the report has no visible band of that type.
    int m_cim = -1, m_fejlec = -1, m_lablec = -1, m_reszletek = -1, m_osszesito = -1;
    std::map<int, int> m_csoportFejlec, m_csoportLablec;
    // A missing entry stands for zero.
    std::map<ElemKulcs, Decimal> m_osszegek;
    std::map<int, int> m_savAzOldalon; // band -> how many times it stands on the current page
    // Zero until the first piece of the summary has been set down.
    int m_osszesitoKezdo = 0;
    int m_oldal = 0;
    // The cursor: distance in mm from the upper edge of the paper to the place of the next band.
    double m_y = 0;
    bool m_tartalom = false; // something beyond the page header stands on the page
    // The row that page headers and footers show. It moves on only after the footers of the groups
    // that ended, so a page break among them still uses the old row.
    int m_sor = -1;
};

QString Mm(double v)
{
    QString s = QString::number(v, 'f', 1);
    // Rounding turns a value such as -0.04 into "-0.0"; without the sign, equal positions give
    // equal text.
    if (s == QStringLiteral("-0.0"))
        s = QStringLiteral("0.0");
    return s;
}

} // namespace

QFont RiportQFont(const RiportBetu& betu)
{
    QFont f(betu.Csalad);
    // A missing or negative size becomes 10 points, since Qt accepts only positive sizes.
    f.setPointSizeF(betu.Meret > 0 ? betu.Meret : 10);
    f.setBold(betu.Felkover);
    f.setItalic(betu.Dolt);
    f.setUnderline(betu.Alahuzott);
    // Glyph advances as designed, so a line measured at one resolution fits at every other.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void RichTextDokumentum(QTextDocument& doc, const QString& szoveg, bool sima, const RiportBetu& betu,
                        bool betuEgeszSzovegre)
{
    const QFont font = RiportQFont(betu);
    // Qt gives documents a margin of their own, which would narrow the column and add to the
    // measured height.
    doc.setDocumentMargin(0);
    // Must precede the content, so that text without a font of its own is set in this one.
    doc.setDefaultFont(font);
    if (sima)
        doc.setPlainText(szoveg);
    else
        doc.setHtml(szoveg);
    if (betuEgeszSzovegre) {
        QTextCursor c(&doc);
        c.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setFontFamilies(QStringList{betu.Csalad});
        f.setFontPointSize(betu.Meret);
        f.setFontWeight(betu.Felkover ? QFont::Bold : QFont::Normal);
        f.setFontItalic(betu.Dolt);
        f.setFontUnderline(betu.Alahuzott);
        // Merged, not replaced: family, size, weight, slant and underline are forced on the whole
        // text, while other formats from the HTML, such as colours, remain.
        c.mergeCharFormat(f);
    }
}

QString RendszerErtekSzoveg(RendszerErtek ertek, int oldal, int oldalakSzama, const QDateTime& ido)
{
    switch (ertek) {
    case RendszerErtek::OldalSzam: return QString::number(oldal);
    case RendszerErtek::OldalakSzama: return QString::number(oldalakSzama);
    // Page 2 of 5 reads "Oldal: 2/5".
    case RendszerErtek::OldalLeiras: return QStringLiteral("Oldal: %1/%2").arg(oldal).arg(oldalakSzama);
    case RendszerErtek::NyomtatasDatuma: return ido.date().toString(QStringLiteral("yyyy.MM.dd."));
    case RendszerErtek::NyomtatasIdeje: return ido.toString(QStringLiteral("yyyy.MM.dd. hh:mm"));
    }
    return QString();
}

// The height an element will need, computed by the same routines as in the layout. It looks at the
// fixed text in Szoveg, so for values that come from data it says nothing about the row.
double ElemMagassag(const Elem& e)
{
    BetutipusHelyettesitesek();
    if (e.Tipus == ElemTipus::RichText)
        return e.Nyujthato ? RichTextMagassag(e, e.Szoveg) : e.Hely.height();
    if (!SzovegTipus(e.Tipus))
        return e.Hely.height();
    OldalElem o;
    o.Hely = e.Hely;
    SzovegKiosztas(o, e, e.Szoveg);
    return o.Hely.height();
}

// Full line spacing in mm, the same value that SzovegKiosztas uses for each line.
double SorMagassag(const RiportBetu& betu)
{
    BetutipusHelyettesitesek();
    return QFontMetricsF(RiportQFont(betu), &MeroEszkoz()).lineSpacing() * kMmPerPont;
}

// Width in mm of the text set in one line; no wrapping is applied.
double SzovegSzelesseg(const RiportBetu& betu, const QString& szoveg)
{
    BetutipusHelyettesitesek();
    return QFontMetricsF(RiportQFont(betu), &MeroEszkoz()).horizontalAdvance(szoveg) * kMmPerPont;
}

OldalModell RiportElrendezes(const Riport& riport, const QDateTime& nyomtatasIdeje)
{
    // The measures must be those of the fonts that will print.
    BetutipusHelyettesitesek();
    Elrendezo e(riport, nyomtatasIdeje);
    OldalModell modell = e.Futtatas();
    // Runs last, when the page numbers are filled in, so the callback gets finished pages.
    if (riport.Utomunka)
        riport.Utomunka(modell);
    return modell;
}

OldalModell RiportElrendezes(const Riport& riport)
{
    // The time is taken once for the run, so all pages carry the same date and time.
    return RiportElrendezes(riport, QDateTime::currentDateTime());
}

// Writes the pages as text for comparison, one line per element in printing order: page, type
// letter, left, top, width, height and text. A rich text at 16.2, 13 on the first page starts with
// "1 R 16.2 13.0".
QString OldalModellSzoveg(const OldalModell& modell)
{
    QString ki;
    for (const RiportOldal& o : modell.Oldalak) {
        for (const OldalElem& e : o.Elemek) {
            QChar fajta = u'T';
            QString szoveg;
            switch (e.Tipus) {
            case ElemTipus::Szoveg:
            case ElemTipus::Mezo:
            case ElemTipus::Rendszer:
            // A backslash and an n instead of a real line break, so that each element stays on one
            // line of the output.
            case ElemTipus::Osszeg: szoveg = e.Sorok.join(QStringLiteral("\\n")); break;
            case ElemTipus::Vonal: fajta = u'L'; break;
            case ElemTipus::Keret: fajta = u'B'; break;
            case ElemTipus::Kep: fajta = u'I'; break;
            case ElemTipus::RichText: {
                fajta = u'R';
                QTextDocument doc;
                RichTextDokumentum(doc, e.RichSzoveg, e.SimaSzoveg, e.Betu, e.BetuEgeszSzovegre);
                // Qt may use its own separator characters for paragraphs and lines; they are
                // brought to a plain line break first and then written out like those of the other
                // texts.
                szoveg = Sortoresek(doc.toPlainText())
                             .replace(QChar::ParagraphSeparator, u'\n')
                             .replace(QChar::LineSeparator, u'\n')
                             .replace(u'\n', QStringLiteral("\\n"));
                break;
            }
            }
            ki += QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(o.Szam)
                      .arg(fajta)
                      .arg(Mm(e.Hely.left()), Mm(e.Hely.top()), Mm(e.Hely.width()), Mm(e.Hely.height()));
            if (!szoveg.isEmpty())
                ki += u' ' + szoveg;
            ki += u'\n';
        }
    }
    return ki;
}

Elem& TaroltJegyzet(Sav& s, const QString& nev, double x, double y, double szel, const QString& tarolt,
                    const RiportBetu& b)
{
    QString html = tarolt;
    bool sima = true;
    // Notes are stored either as RTF or as plain text, told apart by the opening mark after
    // leading blanks. RTF is turned into HTML through a document, because a rich text element
    // takes only HTML or plain text.
    if (tarolt.trimmed().startsWith(QStringLiteral("{\\rtf"))) {
        QTextDocument doc;
        // Set before loading, so that parts of the note without a font of their own take the font
        // of the layout.
        doc.setDefaultFont(RiportQFont(b));
        RtfBetoltes(tarolt, doc);
        html = doc.toHtml();
        sima = false;
    }
    Elem& e = s.RichText(QRectF(x, y, szel, SorMagassag(b)), html).Neve(nev);
    e.Betu = b;
    e.SimaSzoveg = sima;
    e.Nyujthato = true;
    // Font, kind of text and the growing flag must be set first, as the height depends on them.
    // With the real height as the designed one, the layout finds no further growth, so whatever
    // stands below has to be placed by the height of the returned element.
    e.Hely.setHeight(ElemMagassag(e));
    return e;
}
