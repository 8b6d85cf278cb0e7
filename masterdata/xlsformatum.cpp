/*
 * Finds how the cells of an .xls file's first worksheet show their numbers. MunkafuzetFolyam
 * gathers the workbook stream from the OLE2 container by following sector chains; Adatbol then
 * walks the stream's records, first the globals for formats, XFs and the worksheet's offset, then
 * that worksheet for its cells. A cell names an XF, the XF names a format id, and the id gives the
 * text, from the file's own FORMAT record or else the built-in table. The texts are kept under a
 * packed row and column key, which Formatum looks up.
 */
#include "masterdata/xlsformatum.h"

#include <QByteArrayView>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Every read is checked against the data's end; a read past it gives 0, which the callers
// treat as "nothing there".
quint16 U16(QByteArrayView b, qsizetype i)
{
    return i >= 0 && i + 2 <= b.size() ? qFromLittleEndian<quint16>(b.data() + i) : 0;
}

quint32 U32(QByteArrayView b, qsizetype i)
{
    return i >= 0 && i + 4 <= b.size() ? qFromLittleEndian<quint32>(b.data() + i) : 0;
}

quint8 U8(QByteArrayView b, qsizetype i)
{
    return i >= 0 && i < b.size() ? static_cast<quint8>(b.at(i)) : 0;
}

QByteArrayView Szelet(QByteArrayView b, qsizetype eleje, qsizetype hossz)
{
    // Compared by subtraction, so a huge length cannot overflow a sum; a slice that does not fit
    // whole gives an empty view, which Lanc takes as the chain's end.
    if (eleje < 0 || hossz < 0 || eleje > b.size() || hossz > b.size() - eleje)
        return {};
    return b.sliced(eleje, hossz);
}

// A chain of sectors through its allocation table; a link that leaves the table ends it, and
// it never takes more links than the table has, so a looping chain stops too.
template <class Szektor>
QByteArray Lanc(quint32 s, const std::vector<quint32>& tabla, qsizetype egyseg, qsizetype legfeljebb, Szektor szektor)
{
    QByteArray ki;
    // End markers such as 0xFFFFFFFE lie far past the table, so they end the loop just as a bad
    // link does. Whole units are appended, so the result can exceed the limit: a limit of 700 with
    // sectors of 512 gives 1024 bytes, which is why the stream is cut with left() afterwards.
    for (size_t lepes = 0; s < tabla.size() && lepes < tabla.size() && ki.size() < legfeljebb; ++lepes) {
        const QByteArrayView v = szektor(s);
        if (v.size() != egyseg)
            break;
        ki.append(v);
        s = tabla[s];
    }
    return ki;
}

std::vector<quint32> Tabla(QByteArrayView b)
{
    std::vector<quint32> t(static_cast<size_t>(b.size() / 4));
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = U32(b, static_cast<qsizetype>(i) * 4);
    return t;
}

// The "Workbook" stream (BIFF8; "Book" for BIFF5) of an OLE2 compound file; empty when the file
// is not one or the stream cannot be found.
QByteArray MunkafuzetFolyam(QByteArrayView f)
{
    static constexpr char kJel[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (f.size() < 512 || std::memcmp(f.data(), kJel, 8) != 0)
        return {};
    // The sizes are stored as powers of two: 9 means 512 bytes and 12 means 4096, and a mini
    // sector must be smaller than a sector. The check also keeps the shifts below in range.
    const int eltolas = U16(f, 30);
    const int miniEltolas = U16(f, 32);
    if ((eltolas != 9 && eltolas != 12) || miniEltolas < 1 || miniEltolas >= eltolas)
        return {};
    const qsizetype meret = qsizetype(1) << eltolas;
    const qsizetype miniMeret = qsizetype(1) << miniEltolas;
    // Only whole sectors count: 5220 bytes in sectors of 512 gives 10 - 1 = 9, numbered 0 to 8.
    const qsizetype szektorok = f.size() / meret - 1; // the header takes the first sector's place
    if (szektorok <= 0)
        return {};
    const auto szektor = [&](quint32 s) {
        return s < szektorok ? Szelet(f, (static_cast<qsizetype>(s) + 1) * meret, meret) : QByteArrayView{};
    };

    // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
    const quint32 fatSzam = std::min<quint32>(U32(f, 44), static_cast<quint32>(szektorok));
    std::vector<quint32> fatSzektorok;
    for (int i = 0; i < 109 && fatSzektorok.size() < fatSzam; ++i)
        fatSzektorok.push_back(U32(f, 76 + 4 * i));
    quint32 d = U32(f, 68);
    // Each DIFAT sector holds FAT sector numbers and, in its last four bytes, the next DIFAT
    // sector: 127 numbers and a link at 512 bytes. The step count stops a chain that loops.
    for (qsizetype n = 0; n < szektorok && d < szektorok && fatSzektorok.size() < fatSzam; ++n) {
        const QByteArrayView ds = szektor(d);
        for (qsizetype i = 0; i + 1 < meret / 4 && fatSzektorok.size() < fatSzam; ++i)
            fatSzektorok.push_back(U32(ds, 4 * i));
        d = U32(ds, meret - 4);
    }
    std::vector<quint32> fat;
    // An entry's position is its sector number, so the tables must join in order without a gap: a
    // FAT sector left out would shift every later link. One that lies outside the file therefore
    // ends the search.
    for (const quint32 s : fatSzektorok) {
        const std::vector<quint32> resz = Tabla(szektor(s));
        if (resz.empty())
            return {};
        fat.insert(fat.end(), resz.begin(), resz.end());
    }

    const qsizetype mind = f.size();
    const QByteArray konyvtar = Lanc(U32(f, 48), fat, meret, mind, szektor);
    qsizetype gyoker = -1, munkafuzet = -1;
    for (qsizetype e = 0; e + 128 <= konyvtar.size(); e += 128) {
        const QByteArrayView b(konyvtar.constData() + e, 128);
        // The name length is in bytes and includes the terminator: "Workbook" has 18, and 18 / 2 -
        // 1 gives its 8 characters.
        const int hossz = U16(b, 64);
        const int tipus = U8(b, 66);
        if (hossz < 2 || hossz > 64 || hossz % 2 != 0)
            continue;
        const QString nev = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.data()), hossz / 2 - 1);
        if (tipus == 5 && gyoker < 0)
            gyoker = e;
        else if (tipus == 2 && munkafuzet < 0
                 && (nev.compare(u"Workbook", Qt::CaseInsensitive) == 0
                     || nev.compare(u"Book", Qt::CaseInsensitive) == 0))
            munkafuzet = e;
    }
    if (munkafuzet < 0)
        return {};
    const QByteArrayView bejegyzes(konyvtar.constData() + munkafuzet, 128);
    const quint32 kezdet = U32(bejegyzes, 116);
    const qsizetype hossz = std::min<qsizetype>(U32(bejegyzes, 120), mind);
    if (hossz >= static_cast<qsizetype>(U32(f, 56)))
        return Lanc(kezdet, fat, meret, hossz, szektor).left(hossz);

    // A small stream lives in the mini stream, which the root entry holds.
    if (gyoker < 0)
        return {};
    const QByteArrayView gy(konyvtar.constData() + gyoker, 128);
    const QByteArray mini = Lanc(U32(gy, 116), fat, meret, std::min<qsizetype>(U32(gy, 120), mind), szektor);
    const std::vector<quint32> miniFat = Tabla(Lanc(U32(f, 60), fat, meret, mind, szektor));
    const auto miniSzektor = [&](quint32 s) { return Szelet(mini, static_cast<qsizetype>(s) * miniMeret, miniMeret); };
    return Lanc(kezdet, miniFat, miniMeret, hossz, miniSzektor).left(hossz);
}

// Adat points into the stream it was read from, so the stream's bytes must outlive the record.
// Kovetkezo lies at least 4 bytes further on, so a walk along it always ends.
struct Rekord {
    quint16 Tipus = 0;
    QByteArrayView Adat;
    qsizetype Kovetkezo = 0;
};

// The record at the offset; none when its header or body runs past the stream.
std::optional<Rekord> RekordItt(QByteArrayView folyam, qsizetype i)
{
    if (i < 0 || i + 4 > folyam.size())
        return std::nullopt;
    const quint16 hossz = U16(folyam, i + 2);
    if (i + 4 + hossz > folyam.size())
        return std::nullopt;
    return Rekord{U16(folyam, i), folyam.sliced(i + 4, hossz), i + 4 + hossz};
}

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;

// A FORMAT record's text: BIFF8 writes an XLUnicodeString, BIFF5 a byte-counted string.
QString FormatumSzoveg(QByteArrayView a, bool biff8)
{
    if (!biff8) {
        const QByteArrayView s = Szelet(a, 3, std::min<qsizetype>(U8(a, 2), a.size() - 3));
        return QString::fromLatin1(s);
    }
    const int n = U16(a, 2);
    const quint8 jelzok = U8(a, 4);
    qsizetype hely = 5;
    if (jelzok & 0x08)
        hely += 2; // rich text runs
    if (jelzok & 0x04)
        hely += 4; // phonetic block
    QString s;
    // Bit 0 tells two-byte characters from one-byte ones; text running past the record keeps the
    // characters read so far.
    const bool szeles = jelzok & 0x01;
    for (int k = 0; k < n; ++k) {
        const qsizetype p = hely + (szeles ? 2 * k : k);
        if (p + (szeles ? 2 : 1) > a.size())
            break;
        s += szeles ? QChar(U16(a, p)) : QChar(U8(a, p));
    }
    return s;
}

} // namespace

QString XlsBeepitettFormatum(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("\"$\"#,##0_);(\"$\"#,##0)");
    case 6: return QStringLiteral("\"$\"#,##0_);[Red](\"$\"#,##0)");
    case 7: return QStringLiteral("\"$\"#,##0.00_);(\"$\"#,##0.00)");
    case 8: return QStringLiteral("\"$\"#,##0.00_);[Red](\"$\"#,##0.00)");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 41: return QStringLiteral("_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)");
    case 42: return QStringLiteral("_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)");
    case 43: return QStringLiteral("_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)");
    case 44: return QStringLiteral("_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    // Ids without a text here, such as 23 to 36, give an empty string, so Adatbol stores nothing
    // for their cells.
    default: return {};
    }
}

bool XlsSzazalekFormatum(const QString& formatum)
{
    // Quotes and brackets are states in which a percent sign does not count: 0"%" and [$%-40E]0
    // give false, while "száz%" 0% is true for its last character. Inside brackets only ']'
    // matters, so a quote there opens nothing.
    bool idezet = false;
    int zarojel = 0;
    for (qsizetype i = 0; i < formatum.size(); ++i) {
        const QChar c = formatum.at(i);
        if (idezet) {
            idezet = c != u'"';
        } else if (zarojel > 0) {
            if (c == u']')
                --zarojel;
        } else if (c == u'"') {
            idezet = true;
        } else if (c == u'[') {
            ++zarojel;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is, or only makes room
        } else if (c == u'%') {
            return true;
        }
    }
    return false;
}

TXlsFormatumok TXlsFormatumok::Fajlbol(const QString& fajlnev)
{
    QFile f(fajlnev);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Adatbol(f.readAll());
}

TXlsFormatumok TXlsFormatumok::Adatbol(const QByteArray& fajl)
{
    TXlsFormatumok ki;
    const QByteArray folyamAdat = MunkafuzetFolyam(fajl);
    const QByteArrayView folyam(folyamAdat);

    const std::optional<Rekord> elso = RekordItt(folyam, 0);
    if (!elso || elso->Tipus != kBof)
        return ki;
    const bool biff8 = U16(elso->Adat, 0) == 0x0600;

    // The workbook globals: formats, XFs, and where the first worksheet starts.
    QHash<int, QString> formatumok;
    // Indexed by XF number, so a record too short to hold a format id still takes a place, as -1;
    // skipping it would give later cells the wrong format.
    std::vector<int> xfFormatum;
    qsizetype lap = -1;
    for (std::optional<Rekord> r = RekordItt(folyam, elso->Kovetkezo); r && r->Tipus != kEof;
         r = RekordItt(folyam, r->Kovetkezo)) {
        const QByteArrayView a = r->Adat;
        switch (r->Tipus) {
        case 0x041E:
            if (a.size() >= 3)
                formatumok.insert(U16(a, 0), FormatumSzoveg(a, biff8));
            break;
        case 0x00E0: xfFormatum.push_back(a.size() >= 4 ? U16(a, 2) : -1); break;
        // BOUNDSHEET: the sheet's stream offset, with its type in byte 5, where 0 is a worksheet.
        // Only the first such sheet counts, so a chart sheet ahead of it is passed over.
        case 0x0085:
            if (lap < 0 && a.size() >= 6 && U8(a, 5) == 0)
                lap = U32(a, 0);
            break;
        default: break;
        }
    }

    // With no worksheet found lap is still -1, which RekordItt answers with none.
    const std::optional<Rekord> lapBof = RekordItt(folyam, lap);
    if (!lapBof || lapBof->Tipus != kBof)
        return ki;
    const auto cellaba = [&](int sor, int oszlop, int xf) {
        // Columns over 255 would spill into the row part of the key: row 0, column 256 packs to
        // 256, the same as row 1, column 0.
        if (oszlop < 0 || oszlop > 255 || xf < 0 || static_cast<size_t>(xf) >= xfFormatum.size())
            return;
        const int id = xfFormatum[static_cast<size_t>(xf)];
        if (id < 0)
            return;
        // The file's own record wins over the built-in text, so a redefined id 14 shows as the
        // file says. An id known to neither stays out of the table.
        const QString f = formatumok.contains(id) ? formatumok.value(id) : XlsBeepitettFormatum(id);
        if (!f.isEmpty())
            ki.m_cellak.insert(static_cast<quint32>(sor) << 8 | static_cast<quint32>(oszlop), f);
    };
    // Charts and other substreams inside the sheet have BOF and EOF of their own.
    int melyseg = 1;
    // The sheet's BOF is already read, so the depth starts at 1; its own EOF takes it to 0 and
    // ends the walk.
    for (std::optional<Rekord> r = RekordItt(folyam, lapBof->Kovetkezo); r && melyseg > 0;
         r = RekordItt(folyam, r->Kovetkezo)) {
        const QByteArrayView a = r->Adat;
        if (r->Tipus == kBof) {
            ++melyseg;
            continue;
        }
        if (r->Tipus == kEof) {
            --melyseg;
            continue;
        }
        if (melyseg != 1 || a.size() < 6)
            continue;
        switch (r->Tipus) {
        case 0x0203: // NUMBER
        case 0x027E: // RK
        case 0x00FD: // LABELSST
        case 0x0006: // FORMULA
        case 0x0204: // LABEL
        case 0x00D6: // RSTRING
        case 0x0201: // BLANK
        case 0x0205: // BOOLERR
            cellaba(U16(a, 0), U16(a, 2), U16(a, 4));
            break;
        case 0x00BD: // MULRK: an XF and an RK value per column
            // The last two bytes hold the last column, not a cell: three columns make 4 + 18 + 2 =
            // 24 bytes, so k = 2 ends at 22 and fits, and k = 3 does not.
            for (qsizetype k = 0; 4 + 6 * k + 6 <= a.size() - 2; ++k)
                cellaba(U16(a, 0), U16(a, 2) + static_cast<int>(k), U16(a, 4 + 6 * k));
            break;
        case 0x00BE: // MULBLANK: an XF per column
            for (qsizetype k = 0; 4 + 2 * k + 2 <= a.size() - 2; ++k)
                cellaba(U16(a, 0), U16(a, 2) + static_cast<int>(k), U16(a, 4 + 2 * k));
            break;
        default: break;
        }
    }
    return ki;
}

QString TXlsFormatumok::Formatum(int sor, int oszlop) const
{
    if (sor < 0 || sor > 65535 || oszlop < 0 || oszlop > 255)
        return {};
    return m_cellak.value(static_cast<quint32>(sor) << 8 | static_cast<quint32>(oszlop));
}
