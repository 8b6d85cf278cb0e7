/*
 * Builds an old-style Excel workbook with one sheet in memory and saves it. The setters check
 * their arguments and store cells by row and column, with styles kept once each and referred to by
 * index. MunkafuzetFolyam turns this into BIFF8 records, globals first and then the sheet; Fajl
 * wraps that stream in a compound file, and Mentes writes the bytes to disk. Both are const, so a
 * workbook can be saved, changed and saved again. Style indexes tie the parts together: style i
 * becomes cell format kStilusXfek + i.
 */
#include "core/xlsiro.h"

#include <QSaveFile>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rows run from 0 to 65535 and columns from 0 to 255, so both fit the 16-bit fields of the cell
// records.
constexpr int kMaxSor = 65536;
constexpr int kMaxOszlop = 256;
constexpr int kMaxRekord = 8224; // BIFF8's largest record body
constexpr int kStilusXfek = 16;  // 15 style XFs and the default cell XF come first
constexpr int kElsoFormatum = 164;
constexpr quint32 kLancVege = 0xFFFFFFFE;
constexpr quint32 kSzabad = 0xFFFFFFFF;
constexpr quint32 kFatSzektor = 0xFFFFFFFD;
constexpr quint32 kDifatSzektor = 0xFFFFFFFC;
constexpr int kSzektor = 512;
constexpr int kMiniHatar = 4096;

// BIFF8's default palette of the colour indexes 8..63 (0xRRGGBB).
constexpr quint32 kPaletta[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// A growing byte buffer that writes numbers in little-endian order whatever the machine's own
// order is.
class Bajtok {
public:
    void u8(quint32 v) { m_b.append(static_cast<char>(v & 0xFF)); }
    void u16(quint32 v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(quint32 v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void f64(double v)
    {
        quint64 x = 0;
        // Copies the bit pattern; the low half is written first, which continues the little-endian
        // order of u32.
        std::memcpy(&x, &v, sizeof x);
        u32(static_cast<quint32>(x & 0xFFFFFFFF));
        u32(static_cast<quint32>(x >> 32));
    }
    void utf16(const QString& s)
    {
        // One QChar is one UTF-16 unit, so a character outside the basic plane takes two, just as
        // size() counts it in the length fields.
        for (const QChar c : s)
            u16(c.unicode());
    }
    // XLUnicodeString (16-bit length) and ShortXLUnicodeString (8-bit length), always
    // uncompressed.
    void szoveg16(const QString& s)
    {
        u16(static_cast<quint32>(s.size()));
        u8(1);
        utf16(s);
    }
    void szoveg8(const QString& s)
    {
        // Just the low 8 bits are written, so the text must not exceed 255 units; the callers pass
        // a font name and a sheet name cut to 31.
        u8(static_cast<quint32>(s.size()));
        u8(1);
        utf16(s);
    }
    void nullak(int n) { m_b.append(n, '\0'); }
    void hozza(const QByteArray& b) { m_b.append(b); }
    int meret() const { return static_cast<int>(m_b.size()); }
    const QByteArray& adat() const { return m_b; }
    // Overwrites four bytes that must already be there; it does not extend the buffer.
    void irasHelyre(int hely, quint32 v) { qToLittleEndian<quint32>(v, m_b.data() + hely); }

private:
    QByteArray m_b;
};

// Writes type, body length and body. It does not split, so a caller with a long body has to divide
// it at kMaxRekord itself.
void Rekord(Bajtok& f, quint16 tipus, const Bajtok& torzs)
{
    f.u16(tipus);
    f.u16(static_cast<quint32>(torzs.meret()));
    f.hozza(torzs.adat());
}

// The number format's index: the built-in ones Excel knows by number, the rest from 164 on.
int BeepitettFormatum(const QString& f)
{
    static const std::pair<const char*, int> beepitett[] = {
        {"General", 0}, {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"0%", 9}, {"0.00%", 10},
    };
    if (f.isEmpty())
        return 0;
    for (const auto& [szoveg, index] : beepitett) {
        if (f == QLatin1String(szoveg))
            return index;
    }
    // The match is exact: "0.000" is not in the table, and -1 tells the caller to give it a number
    // of its own.
    return -1;
}

int LeghosszabbSor(const QString& s)
{
    qsizetype n = 0;
    // Only the widest line counts: "ab\nabcd" gives 4.
    for (const QStringView sor : QStringView(s).split(u'\n'))
        n = std::max(n, sor.size());
    return static_cast<int>(n);
}

// The shown length of a number under a format: digits with group separators and decimals,
// plus the format's literal text.
int SzamHossz(double v, const QString& formatum)
{
    int tizedes = 0;
    const qsizetype pont = formatum.indexOf(u'.');
    if (pont >= 0) {
        for (qsizetype i = pont + 1; i < formatum.size() && formatum.at(i) == u'0'; ++i)
            ++tizedes;
    }
    // A percent format shows the value times 100: 0.256 under "0.00%" counts as 25.6, giving 2
    // digits, 3 for the decimals and 1 for the sign, the length of "25.60%".
    const bool szazalek = formatum.contains(u'%');
    const double x = std::fabs(szazalek ? v * 100 : v);
    // Values below 1 still show one digit before the point; the test also keeps zero away from
    // log10.
    const int egesz = x < 1 ? 1 : static_cast<int>(std::floor(std::log10(x))) + 1;
    // For -1234567.5 under "#,##0.00" this is 7 digits, 2 separators, 3 for the point and decimals
    // and 1 for the minus: 13, the length of "-1,234,567.50".
    int n = egesz + (formatum.contains(u',') ? (egesz - 1) / 3 : 0) + (tizedes ? tizedes + 1 : 0) + (v < 0 ? 1 : 0);
    if (szazalek)
        ++n;
    // Literal parts: "[$Ft]" shows as "Ft", quoted texts without their quotes.
    QString maradek = formatum;
    // What is left after the placeholders are gone is shown literally: "#,##0 [$Ft]" leaves " Ft",
    // so 1234 comes to 5 + 3 = 8.
    maradek.remove(u'#').remove(u'0').remove(u',').remove(u'.').remove(u'%').remove(u'"');
    maradek.remove(QStringLiteral("[$")).remove(u']');
    // With no format there are no placeholders to count, so the number is measured as text of up
    // to 15 significant digits.
    if (formatum.isEmpty() && pont < 0)
        n = static_cast<int>(QString::number(v, 'g', 15).size());
    return n + static_cast<int>(maradek.size());
}

} // namespace

TXlsMunkafuzet::TXlsMunkafuzet(const QString& lapNev) : m_lapNev(lapNev.left(31))
{
    // The default style always holds index 0.
    m_stilusok << TXlsStilus{};
}

int TXlsMunkafuzet::StilusIndex(const TXlsStilus& s)
{
    // Equal styles share one index. New ones go to the end, so the indexes already stored in cells
    // and columns stay valid.
    const qsizetype i = m_stilusok.indexOf(s);
    if (i >= 0)
        return static_cast<int>(i);
    m_stilusok << s;
    return static_cast<int>(m_stilusok.size() - 1);
}

bool TXlsMunkafuzet::Cellaba(int sor, int oszlop, Cella c, const TXlsStilus& stilus)
{
    // Checked before StilusIndex, so a refused cell does not leave an unused style in the list.
    if (sor < 0 || sor >= kMaxSor || oszlop < 0 || oszlop >= kMaxOszlop)
        return false;
    c.Stilus = StilusIndex(stilus);
    // A second write to the same place replaces the earlier cell, its kind and style included.
    m_cellak[{sor, oszlop}] = std::move(c);
    return true;
}

bool TXlsMunkafuzet::Szoveg(int sor, int oszlop, const QString& szoveg, const TXlsStilus& stilus)
{
    // An empty shared string trips readers; an empty cell shows the same.
    if (szoveg.isEmpty())
        return Ures(sor, oszlop, stilus);
    Cella c;
    c.Tipus = Fajta::Szoveg;
    c.Szoveg = szoveg;
    return Cellaba(sor, oszlop, std::move(c), stilus);
}

bool TXlsMunkafuzet::Szam(int sor, int oszlop, double ertek, const TXlsStilus& stilus)
{
    // Infinity and NaN are refused, so they reach neither the width calculation nor the file.
    if (!std::isfinite(ertek))
        return false;
    Cella c;
    c.Tipus = Fajta::Szam;
    c.Szam = ertek;
    return Cellaba(sor, oszlop, std::move(c), stilus);
}

bool TXlsMunkafuzet::Datum(int sor, int oszlop, QDate datum, const TXlsStilus& stilus)
{
    return datum.isValid() && Szam(sor, oszlop, DatumSorszam(datum), stilus);
}

bool TXlsMunkafuzet::Ures(int sor, int oszlop, const TXlsStilus& stilus)
{
    return Cellaba(sor, oszlop, Cella{}, stilus);
}

bool TXlsMunkafuzet::Osszeg(int sor, int oszlop, int elsoSor, int utolsoSor, const TXlsStilus& stilus)
{
    // The sum covers its own column, so a result row inside the area would make the formula refer
    // to itself: rows 1 to 4 may be summed in row 5 or row 0, but not in row 3.
    if (elsoSor < 0 || utolsoSor < elsoSor || utolsoSor >= kMaxSor || (sor >= elsoSor && sor <= utolsoSor))
        return false;
    Cella c;
    c.Tipus = Fajta::Osszeg;
    c.ElsoSor = elsoSor;
    c.UtolsoSor = utolsoSor;
    return Cellaba(sor, oszlop, std::move(c), stilus);
}

double TXlsMunkafuzet::OsszegErtek(const Cella& c, int oszlop) const
{
    double s = 0;
    // The map is ordered by row and then column, so the walk starts at the column in ElsoSor and
    // passes every cell up to the end of UtolsoSor; cells of other columns are skipped inside the
    // loop.
    for (auto it = m_cellak.lower_bound({c.ElsoSor, oszlop}); it != m_cellak.end() && it->first.first <= c.UtolsoSor;
         ++it) {
        if (it->first.second == oszlop && it->second.Tipus == Fajta::Szam)
            s += it->second.Szam;
    }
    return s;
}

void TXlsMunkafuzet::OszlopStilus(int oszlop, const TXlsStilus& stilus)
{
    // Style and width are set independently in the same entry; a column out of range is ignored
    // without a signal.
    if (oszlop >= 0 && oszlop < kMaxOszlop)
        m_oszlopok[oszlop].Stilus = StilusIndex(stilus);
}

void TXlsMunkafuzet::OszlopSzelesseg(int oszlop, double karakter)
{
    if (oszlop >= 0 && oszlop < kMaxOszlop)
        m_oszlopok[oszlop].Szelesseg = std::clamp(karakter, 0.0, 255.0);
}

// Measures the cells present at the time of the call, so it belongs after the last of them. It
// overwrites widths set earlier for columns that have cells; columns without cells keep theirs.
void TXlsMunkafuzet::SzelessegIllesztes()
{
    std::map<int, int> hossz;
    for (const auto& [hely, c] : m_cellak) {
        const TXlsStilus& s = m_stilusok.at(c.Stilus);
        int n = 0;
        switch (c.Tipus) {
        case Fajta::Szoveg: n = LeghosszabbSor(c.Szoveg); break;
        case Fajta::Szam: n = SzamHossz(c.Szam, s.Formatum); break;
        case Fajta::Osszeg: n = SzamHossz(OsszegErtek(c, hely.second), s.Formatum); break;
        case Fajta::Ures: break;
        }
        // Bold letters are wider.
        if (s.Felkover)
            n += (n + 9) / 10;
        int& h = hossz[hely.second];
        h = std::max(h, n);
    }
    for (const auto& [oszlop, n] : hossz)
        OszlopSzelesseg(oszlop, n + 1.5);
}

double TXlsMunkafuzet::DatumSorszam(QDate datum)
{
    // Day 60 is the 29 February 1900 that never was; later days count one more.
    const qint64 nap = QDate(1899, 12, 31).daysTo(datum);
    // 28 February 1900 gives 59 and 1 March 1900 gives 61, so 60 is never returned.
    return static_cast<double>(nap >= 60 ? nap + 1 : nap);
}

QByteArray TXlsMunkafuzet::MunkafuzetFolyam() const
{
    // Formats of the styles, and the fill colours on the palette.
    QStringList sajatFormatumok;
    QList<int> formatumIndex;
    quint32 paletta[56];
    std::copy(std::begin(kPaletta), std::end(kPaletta), paletta);
    int kovetkezoSzin = 63;
    QList<int> szinIndex;
    // Adds one entry to formatumIndex and one to szinIndex per style, so both can be read by style
    // index when the cell formats are written.
    for (const TXlsStilus& s : m_stilusok) {
        int f = BeepitettFormatum(s.Formatum);
        if (f < 0) {
            qsizetype i = sajatFormatumok.indexOf(s.Formatum);
            if (i < 0) {
                sajatFormatumok << s.Formatum;
                i = sajatFormatumok.size() - 1;
            }
            // The first format of its own gets 164, the second 165; the loop that writes the
            // formats counts the same way and has to stay in step.
            f = kElsoFormatum + static_cast<int>(i);
        }
        formatumIndex << f;
        int szin = -1;
        if (s.Kitoltes >= 0) {
            const quint32 rgb = static_cast<quint32>(s.Kitoltes) & 0xFFFFFF;
            const quint32* talalat = std::find(std::begin(paletta), std::end(paletta), rgb);
            if (talalat != std::end(paletta)) {
                // Palette positions start at colour index 8: red, 0xFF0000, is at position 2 and
                // so becomes index 10.
                szin = 8 + static_cast<int>(talalat - std::begin(paletta));
            } else if (kovetkezoSzin >= 8) {
                paletta[kovetkezoSzin - 8] = rgb;
                szin = kovetkezoSzin--;
            }
        }
        szinIndex << szin;
    }

    Bajtok f;
    const auto bof = [&f](quint16 fajta) {
        Bajtok b;
        b.u16(0x0600);
        b.u16(fajta);
        b.u16(0x0DBB);
        b.u16(0x07CC);
        b.u32(0);
        b.u32(0x00000006);
        Rekord(f, 0x0809, b);
    };
    const auto eof = [&f] { Rekord(f, 0x000A, Bajtok{}); };

    bof(0x0005);
    {
        Bajtok b;
        b.u16(1200); // CODEPAGE: UTF-16
        Rekord(f, 0x0042, b);
    }
    {
        Bajtok b; // WINDOW1
        b.u16(0);
        b.u16(0);
        b.u16(0x4000);
        b.u16(0x2000);
        b.u16(0x0038);
        b.u16(0);
        b.u16(0);
        b.u16(1);
        b.u16(600);
        Rekord(f, 0x003D, b);
    }
    {
        Bajtok b;
        b.u16(0); // DATEMODE: 1900
        Rekord(f, 0x0022, b);
    }
    // Fonts 0..3 plain, then (index 4 does not exist) 5 bold.
    for (int i = 0; i < 5; ++i) {
        const bool felkover = i == 4;
        Bajtok b;
        b.u16(200);
        b.u16(0);
        b.u16(0x7FFF);
        b.u16(felkover ? 700 : 400);
        b.u16(0);
        b.u8(0);
        b.u8(0);
        b.u8(0);
        b.u8(0);
        b.szoveg8(QStringLiteral("Arial"));
        Rekord(f, 0x0031, b);
    }
    for (qsizetype i = 0; i < sajatFormatumok.size(); ++i) {
        Bajtok b;
        b.u16(static_cast<quint32>(kElsoFormatum + i));
        b.szoveg16(sajatFormatumok.at(i));
        Rekord(f, 0x041E, b);
    }
    const auto xf = [&f](int font, int formatum, bool stilus, XlsIgazitas igazitas, int szin) {
        Bajtok b;
        b.u16(static_cast<quint32>(font));
        b.u16(static_cast<quint32>(formatum));
        b.u16(stilus ? 0xFFF5 : 0x0001);
        b.u8(static_cast<quint32>(igazitas) | 0x20); // vertical: bottom
        b.u8(0);
        b.u8(0);
        b.u8(stilus ? 0x00 : 0xFC);
        b.u32(0);
        b.u32(szin >= 0 ? (1u << 26) : 0);
        // Two colour indexes share this word, the first in the low 7 bits and the second above
        // them; fill indexes go up to 63, so they do not run into each other.
        b.u16(szin >= 0 ? (static_cast<quint32>(szin) | (0x41u << 7)) : (0x40u | (0x41u << 7)));
        Rekord(f, 0x00E0, b);
    };
    // Fifteen style formats and one cell format make 16 records, which is what kStilusXfek counts.
    // Another record here without a change of that constant would shift the style of every cell.
    for (int i = 0; i < kStilusXfek - 1; ++i)
        xf(0, 0, true, XlsIgazitas::Altalanos, -1);
    xf(0, 0, false, XlsIgazitas::Altalanos, -1);
    for (qsizetype i = 0; i < m_stilusok.size(); ++i) {
        const TXlsStilus& s = m_stilusok.at(i);
        xf(s.Felkover ? 5 : 0, formatumIndex.at(i), false, s.Igazitas, szinIndex.at(i));
    }
    {
        Bajtok b; // STYLE: Normal
        b.u16(0x8000);
        b.u8(0);
        b.u8(0xFF);
        Rekord(f, 0x0293, b);
    }
    {
        Bajtok b;
        b.u16(56);
        // Writes the working copy and not kPaletta, so colours placed in it by the style loop
        // reach the file.
        for (const quint32 rgb : paletta) {
            b.u8(rgb >> 16);
            b.u8(rgb >> 8);
            b.u8(rgb);
            b.u8(0);
        }
        Rekord(f, 0x0092, b);
    }
    int lapHelye = 0;
    {
        Bajtok b; // BOUNDSHEET; the sheet's position is filled in below
        b.u32(0);
        b.u16(0);
        b.szoveg8(m_lapNev);
        // Taken before the record is added: its type and length fill 4 bytes, and the position is
        // the first field of the body.
        lapHelye = f.meret() + 4;
        Rekord(f, 0x0085, b);
    }

    // Shared strings, split into CONTINUE records where one gets full; a string's characters
    // may run on, its header may not.
    QStringList sztringek;
    std::map<QString, int> sztringIndex;
    int hivatkozasok = 0;
    for (const auto& [hely, c] : m_cellak) {
        if (c.Tipus != Fajta::Szoveg)
            continue;
        ++hivatkozasok;
        // emplace inserts only a new text, so repeats share an index: cells "a", "b", "a" give 3
        // references, 2 strings and the indexes 0, 1, 0.
        if (sztringIndex.emplace(c.Szoveg, static_cast<int>(sztringek.size())).second)
            sztringek << c.Szoveg;
    }
    {
        QList<Bajtok> reszek(1);
        reszek[0].u32(static_cast<quint32>(hivatkozasok));
        reszek[0].u32(static_cast<quint32>(sztringek.size()));
        for (const QString& s : std::as_const(sztringek)) {
            // Needs room for the 3-byte header and at least one character; otherwise the string
            // starts in a new part, which then begins with the header and has no extra flag byte.
            if (reszek.last().meret() + 3 + 2 > kMaxRekord)
                reszek.append(Bajtok{});
            reszek.last().u16(static_cast<quint32>(s.size()));
            reszek.last().u8(1);
            qsizetype i = 0;
            while (i < s.size()) {
                // Counts whole characters, so none is cut in two. After the flag byte of a run-on
                // part 4111 characters fit and one byte stays unused.
                const int hely = (kMaxRekord - reszek.last().meret()) / 2;
                if (hely == 0) {
                    reszek.append(Bajtok{});
                    reszek.last().u8(1); // the run-on characters are 16-bit too
                    continue;
                }
                const qsizetype n = std::min<qsizetype>(hely, s.size() - i);
                reszek.last().utf16(s.mid(i, n));
                i += n;
            }
        }
        for (qsizetype i = 0; i < reszek.size(); ++i)
            Rekord(f, i == 0 ? 0x00FC : 0x003C, reszek.at(i));
    }
    eof();

    // The sheet.
    f.irasHelyre(lapHelye, static_cast<quint32>(f.meret()));
    bof(0x0010);
    // The starting values lie outside the sheet on purpose: the first cell replaces them, and
    // utolsoSor still at -1 means that there are no cells.
    int utolsoSor = -1, elsoOszlop = kMaxOszlop, utolsoOszlop = -1;
    for (const auto& [hely, c] : m_cellak) {
        utolsoSor = std::max(utolsoSor, hely.first);
        elsoOszlop = std::min(elsoOszlop, hely.second);
        utolsoOszlop = std::max(utolsoOszlop, hely.second);
    }
    {
        Bajtok b;
        b.u16(0x0008); // DEFCOLWIDTH
        Rekord(f, 0x0055, b);
    }
    for (const auto& [oszlop, o] : m_oszlopok) {
        Bajtok b; // COLINFO
        b.u16(static_cast<quint32>(oszlop));
        b.u16(static_cast<quint32>(oszlop));
        // Widths are stored in 256ths of a character, so 10.5 becomes 2688; a column that has only
        // a style gets the fixed width at the end.
        b.u16(o.Szelesseg >= 0 ? static_cast<quint32>(std::lround(o.Szelesseg * 256)) : 8 * 256 + 180);
        // Format 15 is the plain cell format, used for a column without a style; style 0 is format
        // 16.
        b.u16(static_cast<quint32>(o.Stilus >= 0 ? kStilusXfek + o.Stilus : kStilusXfek - 1));
        b.u16(o.Szelesseg >= 0 ? 0x0002 : 0);
        b.u16(0);
        Rekord(f, 0x007D, b);
    }
    {
        Bajtok b; // DIMENSIONS: last row and column + 1
        const bool ures = utolsoSor < 0;
        b.u32(0);
        b.u32(ures ? 0 : static_cast<quint32>(utolsoSor + 1));
        b.u16(ures ? 0 : static_cast<quint32>(elsoOszlop));
        b.u16(ures ? 0 : static_cast<quint32>(utolsoOszlop + 1));
        b.u16(0);
        Rekord(f, 0x0200, b);
    }
    // The map's order writes the cells row by row, and from left to right within a row.
    for (const auto& [hely, c] : m_cellak) {
        Bajtok b;
        b.u16(static_cast<quint32>(hely.first));
        b.u16(static_cast<quint32>(hely.second));
        b.u16(static_cast<quint32>(kStilusXfek + c.Stilus));
        switch (c.Tipus) {
        case Fajta::Szoveg:
            // Cannot fail to find the text: the index was filled from the same cells above.
            b.u32(static_cast<quint32>(sztringIndex.at(c.Szoveg)));
            Rekord(f, 0x00FD, b);
            break;
        case Fajta::Szam:
            b.f64(c.Szam);
            Rekord(f, 0x0203, b);
            break;
        case Fajta::Ures: Rekord(f, 0x0201, b); break;
        case Fajta::Osszeg: {
            // The result is stored beside the formula, so a reader that calculates nothing can
            // still show the sum.
            b.f64(OsszegErtek(c, hely.second));
            b.u16(0x0002); // calculate on load
            b.u32(0);
            // SUM(area): tArea with relative row and column, then tFuncVar of one argument.
            b.u16(13);
            b.u8(0x25);
            b.u16(static_cast<quint32>(c.ElsoSor));
            b.u16(static_cast<quint32>(c.UtolsoSor));
            // Column numbers stay below 256, so the two top bits are free for the flags.
            b.u16(static_cast<quint32>(hely.second) | 0xC000);
            b.u16(static_cast<quint32>(hely.second) | 0xC000);
            b.u8(0x22);
            b.u8(1);
            b.u16(0x0004);
            Rekord(f, 0x0006, b);
            break;
        }
        }
    }
    {
        Bajtok b; // WINDOW2: the sheet selected and shown
        b.u16(0x06B6);
        b.u16(0);
        b.u16(0);
        b.u32(64);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        Rekord(f, 0x023E, b);
    }
    eof();
    return f.adat();
}

QByteArray TXlsMunkafuzet::Fajl() const
{
    QByteArray folyam = MunkafuzetFolyam();
    // Taken before the padding, because the directory entry states the length without the filling
    // up to a sector.
    const qint64 folyamMeret = folyam.size();
    // A stream under the mini stream's limit would belong in the mini stream: readers take
    // zero bytes after the last EOF as padding.
    if (folyam.size() < kMiniHatar)
        folyam.append(kMiniHatar - folyam.size(), '\0');
    // The outer remainder keeps a stream that already fits from getting a whole extra sector; 5000
    // bytes get 120 more and make 10 sectors.
    folyam.append((kSzektor - folyam.size() % kSzektor) % kSzektor, '\0');
    const quint32 adatSzektorok = static_cast<quint32>(folyam.size() / kSzektor);
    const quint32 konyvtarSzektor = adatSzektorok;

    // FAT and DIFAT sizes that cover themselves.
    quint32 fat = 1, difat = 0;
    // The tables take up sectors that they must list themselves, so the sizes grow until they
    // cover the total. With 127 data sectors one FAT sector gives 129 in all, which needs two;
    // with two the total is 130 and the loop ends.
    for (;;) {
        const quint32 osszes = adatSzektorok + 1 + fat + difat;
        const quint32 kellFat = (osszes + 127) / 128;
        // The header lists the first 109 FAT sectors and each DIFAT sector 127 more, so the 110th
        // is the first to need one.
        const quint32 kellDifat = kellFat > 109 ? (kellFat - 109 + 126) / 127 : 0;
        if (kellFat == fat && kellDifat == difat)
            break;
        fat = std::max(fat, kellFat);
        difat = std::max(difat, kellDifat);
    }
    const quint32 elsoFat = konyvtarSzektor + 1;
    const quint32 elsoDifat = elsoFat + fat;

    // Sized in whole sectors of 128 entries; entries past the end of the file remain marked as
    // free.
    std::vector<quint32> tabla(static_cast<size_t>(fat) * 128, kSzabad);
    // Each data sector points to the next one and the last ends the chain, since the stream lies
    // in one piece from sector 0.
    for (quint32 i = 0; i < adatSzektorok; ++i)
        tabla[i] = i + 1 < adatSzektorok ? i + 1 : kLancVege;
    tabla[konyvtarSzektor] = kLancVege;
    for (quint32 i = 0; i < fat; ++i)
        tabla[elsoFat + i] = kFatSzektor;
    for (quint32 i = 0; i < difat; ++i)
        tabla[elsoDifat + i] = kDifatSzektor;

    Bajtok fej;
    fej.u32(0xE011CFD0);
    fej.u32(0xE11AB1A1);
    fej.nullak(16);
    fej.u16(0x003E);
    fej.u16(0x0003);
    fej.u16(0xFFFE);
    fej.u16(9);
    fej.u16(6);
    fej.nullak(6);
    fej.u32(0);
    fej.u32(fat);
    fej.u32(konyvtarSzektor);
    fej.u32(0);
    fej.u32(kMiniHatar);
    fej.u32(kLancVege);
    fej.u32(0);
    fej.u32(difat ? elsoDifat : kLancVege);
    fej.u32(difat);
    // The 76 bytes so far and 109 entries of 4 bytes make exactly 512, so sector n starts at byte
    // (n + 1) * 512.
    for (quint32 i = 0; i < 109; ++i)
        fej.u32(i < fat ? elsoFat + i : kSzabad);

    Bajtok konyvtar;
    const auto bejegyzes = [&konyvtar](const QString& nev, int tipus, quint32 gyerek, quint32 kezdet, quint32 meret) {
        const int eleje = konyvtar.meret();
        konyvtar.utf16(nev);
        // Fills the name field to 64 bytes, so a name may have 31 characters at most to keep its
        // closing zero. "Workbook" takes 16 bytes and 48 zeros, and its length is given as 18 with
        // the zero counted.
        konyvtar.nullak(64 - static_cast<int>(nev.size()) * 2);
        konyvtar.u16(nev.isEmpty() ? 0 : static_cast<quint32>((nev.size() + 1) * 2));
        konyvtar.u8(static_cast<quint32>(tipus));
        konyvtar.u8(1); // black
        konyvtar.u32(kSzabad);
        konyvtar.u32(kSzabad);
        konyvtar.u32(gyerek);
        konyvtar.nullak(16 + 4 + 16);
        konyvtar.u32(kezdet);
        konyvtar.u32(meret);
        konyvtar.u32(0);
        Q_ASSERT(konyvtar.meret() - eleje == 128);
    };
    // The child number 1 is the position of the "Workbook" entry, so the order of these calls
    // matters.
    bejegyzes(QStringLiteral("Root Entry"), 5, 1, kLancVege, 0);
    bejegyzes(QStringLiteral("Workbook"), 2, kSzabad, 0,
              static_cast<quint32>(std::max<qint64>(folyamMeret, kMiniHatar)));
    // Two unused entries bring the directory to 4 * 128 = 512 bytes; without them the FAT behind
    // it would not start on a sector boundary.
    bejegyzes({}, 0, kSzabad, 0, 0);
    bejegyzes({}, 0, kSzabad, 0, 0);

    // The parts must follow in the order in which sector numbers were given out: stream,
    // directory, FAT, DIFAT.
    Bajtok ki;
    ki.hozza(fej.adat());
    ki.hozza(folyam);
    ki.hozza(konyvtar.adat());
    for (const quint32 x : tabla)
        ki.u32(x);
    // The DIFAT sectors hold the FAT sectors past the header's 109, 127 each and a link.
    for (quint32 d = 0; d < difat; ++d) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 n = 109 + d * 127 + i;
            ki.u32(n < fat ? elsoFat + n : kSzabad);
        }
        ki.u32(d + 1 < difat ? elsoDifat + d + 1 : kLancVege);
    }
    return ki.adat();
}

bool TXlsMunkafuzet::Mentes(const QString& fajlNev) const
{
    const QByteArray adat = Fajl();
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure on
    // the way leaves an existing file as it was.
    QSaveFile f(fajlNev);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(adat) != adat.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
