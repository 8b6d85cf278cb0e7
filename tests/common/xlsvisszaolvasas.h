/*
 * Checks a written spreadsheet in two independent ways. One opens the file by path with FreeXL and
 * gathers the values of its first sheet. The other cuts the Workbook stream out of the file's
 * bytes, and that stream is what the record reader expects as its input. The record reader walks
 * the stream once, then resolves each cell's look from the fonts, formats and colours it met. Both
 * results are maps keyed by zero-based row and column, and looking up an absent cell gives a
 * default value.
 */
#pragma once
// Reading a written .xls back: the cell values through FreeXL (the reader a spreadsheet user's
// file meets too), and what FreeXL does not tell (number formats, bold, alignment, fill,
// formulas, column widths) from the records of the Workbook stream.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <cstring>
#include <freexl.h>
#include <map>
#include <utility>
#include <vector>

namespace teszt {

struct XlsCellaErtek {
    int Tipus = FREEXL_CELL_NULL;
    QVariant Ertek; // text (UTF-8 decoded), integer or double
};

// Hiba keeps the code of the first step that failed among opening, selecting the sheet and asking
// its size. A missing sheet name leaves LapNev empty without touching Hiba.
struct XlsFuzet {
    int Hiba = FREEXL_OK;
    QString LapNev;
    unsigned Sorok = 0;
    unsigned short Oszlopok = 0;
    std::map<std::pair<unsigned, unsigned>, XlsCellaErtek> Cellak;

    XlsCellaErtek Cella(unsigned sor, unsigned oszlop) const
    {
        const auto it = Cellak.find({sor, oszlop});
        return it == Cellak.end() ? XlsCellaErtek{} : it->second;
    }
};

inline XlsFuzet FreeXLOlvasas(const QString& fajl)
{
    XlsFuzet f;
    const void* h = nullptr;
    f.Hiba = freexl_open(fajl.toLocal8Bit().constData(), &h);
    if (f.Hiba == FREEXL_OK) {
        const char* nev = nullptr;
        if (freexl_get_worksheet_name(h, 0, &nev) == FREEXL_OK && nev)
            f.LapNev = QString::fromUtf8(nev);
        // The sheet has to be made active before its size or cells are asked for, since those
        // calls take no sheet index.
        f.Hiba = freexl_select_active_worksheet(h, 0);
        if (f.Hiba == FREEXL_OK)
            f.Hiba = freexl_worksheet_dimensions(h, &f.Sorok, &f.Oszlopok);
        for (unsigned r = 0; f.Hiba == FREEXL_OK && r < f.Sorok; ++r) {
            for (unsigned short c = 0; c < f.Oszlopok; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                    continue;
                XlsCellaErtek e;
                e.Tipus = v.type;
                // The text is copied into a QString here because FreeXL's pointer must not be used
                // once the handle is closed. Dates and times are kept as text too.
                switch (v.type) {
                case FREEXL_CELL_INT: e.Ertek = v.value.int_value; break;
                case FREEXL_CELL_DOUBLE: e.Ertek = v.value.double_value; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: e.Ertek = QString::fromUtf8(v.value.text_value); break;
                default: break;
                }
                // Empty cells are not stored. Cella gives FREEXL_CELL_NULL for them anyway, so the
                // map holds only cells with content.
                if (v.type != FREEXL_CELL_NULL)
                    f.Cellak[{r, c}] = e;
            }
        }
    }
    freexl_close(h);
    return f;
}

// What the records say of a cell's look.
struct XlsCellaKinezet {
    bool Van = false;
    quint16 Rekord = 0; // 0x00FD text, 0x0203 number, 0x0201 blank, 0x0006 formula
    QString Formatum;   // the format text ("General" for 0, the built-in ones by their text)
    bool Felkover = false;
    int Igazitas = 0;  // 0 general, 1 left, 2 centre, 3 right
    int Kitoltes = -1; // solid fill 0xRRGGBB
    QByteArray Keplet; // a formula's parsed expression
    double Ertek = 0;  // a number's or a formula's stored value
};

// Sheets are not told apart: with several in the stream, the last record for a position wins.
struct XlsRekordok {
    std::map<std::pair<int, int>, XlsCellaKinezet> Cellak;
    std::map<int, int> OszlopSzelesseg; // 1/256 characters
    std::map<int, int> OszlopIgazitas;  // the column's own XF's alignment
    XlsCellaKinezet Cella(int sor, int oszlop) const
    {
        const auto it = Cellak.find({sor, oszlop});
        return it == Cellak.end() ? XlsCellaKinezet{} : it->second;
    }
};

inline XlsRekordok RekordOlvasas(const QByteArray& folyam)
{
    const auto u16 = [&folyam](qsizetype i) { return qFromLittleEndian<quint16>(folyam.constData() + i); };
    const auto u32 = [&folyam](qsizetype i) { return qFromLittleEndian<quint32>(folyam.constData() + i); };
    // Reads a string with a 16-bit character count, a flag byte and then the characters. Bit 0 of
    // the flag selects two bytes per character instead of one, so the third character is at i + 7
    // or at i + 5.
    const auto szoveg16 = [&](qsizetype i) {
        const int n = u16(i);
        const bool szeles = static_cast<quint8>(folyam.at(i + 2)) & 1;
        QString s;
        for (int k = 0; k < n; ++k)
            s += szeles ? QChar(u16(i + 3 + 2 * k)) : QChar(static_cast<quint8>(folyam.at(i + 3 + k)));
        return s;
    };
    std::map<int, QString> formatumok = {{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                                         {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                                         {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},
                                         {10, QStringLiteral("0.00%")}};
    std::vector<bool> fontFelkover;
    struct Xf {
        int font, formatum, igazitas, szin;
    };
    std::vector<Xf> xfek;
    std::vector<quint32> paletta;
    XlsRekordok r;
    // Cells and columns wait here with their XF index until the whole stream is read, so resolving
    // them does not depend on where the XF, font, format and palette records stand.
    std::vector<std::pair<std::pair<int, int>, std::pair<int, XlsCellaKinezet>>> cellak;
    std::vector<std::pair<int, int>> oszlopXf;
    for (qsizetype i = 0; i + 4 <= folyam.size();) {
        const quint16 tipus = u16(i);
        const quint16 hossz = u16(i + 2);
        const qsizetype t = i + 4;
        if (tipus == 0 && hossz == 0)
            break; // padding
        switch (tipus) {
        case 0x0031: fontFelkover.push_back(u16(t + 6) >= 700); break;
        case 0x041E: formatumok[u16(t)] = szoveg16(t + 2); break;
        case 0x00E0: {
            // The low seven bits are the fill's foreground colour index. It counts only when the
            // pattern in the top six bits of the preceding field is not zero; otherwise -1 marks
            // no fill.
            const quint16 szinek = u16(t + 18);
            const bool kitoltes = (u32(t + 14) >> 26) != 0;
            xfek.push_back(
                {u16(t), u16(t + 2), static_cast<quint8>(folyam.at(t + 6)) & 7, kitoltes ? (szinek & 0x7F) : -1});
            break;
        }
        case 0x0092:
            for (int k = 0; k < u16(t); ++k) {
                const qsizetype p = t + 2 + 4 * k;
                paletta.push_back((quint32(quint8(folyam.at(p))) << 16) | (quint32(quint8(folyam.at(p + 1))) << 8)
                                  | quint8(folyam.at(p + 2)));
            }
            break;
        // One record covers a range of columns, both ends included: first 2 and last 4 set columns
        // 2, 3 and 4.
        case 0x007D:
            for (int c = u16(t); c <= u16(t + 2); ++c) {
                r.OszlopSzelesseg[c] = u16(t + 4);
                oszlopXf.push_back({c, u16(t + 6)});
            }
            break;
        case 0x00FD:
        case 0x0203:
        case 0x0201:
        case 0x0006: {
            XlsCellaKinezet k;
            k.Van = true;
            k.Rekord = tipus;
            // The expression's length is at offset 20 and its bytes follow at 22, after the cell's
            // position, XF index, stored value and flags.
            if (tipus == 0x0006)
                k.Keplet = folyam.mid(t + 22, u16(t + 20));
            if (tipus == 0x0006 || tipus == 0x0203) {
                const quint64 x = qFromLittleEndian<quint64>(folyam.constData() + t + 6);
                std::memcpy(&k.Ertek, &x, sizeof x);
            }
            cellak.push_back({{u16(t), u16(t + 2)}, {u16(t + 4), k}});
            break;
        }
        default: break;
        }
        i = t + hossz;
    }
    // Turns an XF index into a look. An index with no XF record throws from at(), while a format
    // number with no known text gives an empty Formatum.
    const auto kinezet = [&](int xfIndex, XlsCellaKinezet& k) {
        const Xf& x = xfek.at(static_cast<size_t>(xfIndex));
        k.Formatum = formatumok[x.formatum];
        // The file format skips font index 4, so higher numbers are one above their place in the
        // list: font 5 is fontFelkover[4].
        const size_t font = static_cast<size_t>(x.font > 4 ? x.font - 1 : x.font);
        k.Felkover = font < fontFelkover.size() && fontFelkover[font];
        k.Igazitas = x.igazitas;
        // Palette colours start at index 8, so colour 10 is paletta[2]. An index outside the
        // palette leaves Kitoltes at -1.
        if (x.szin >= 8 && static_cast<size_t>(x.szin - 8) < paletta.size())
            k.Kitoltes = static_cast<int>(paletta[static_cast<size_t>(x.szin - 8)]);
    };
    for (auto& [hely, xk] : cellak) {
        kinezet(xk.first, xk.second);
        r.Cellak[hely] = xk.second;
    }
    for (const auto& [c, xf] : oszlopXf) {
        XlsCellaKinezet k;
        kinezet(xf, k);
        r.OszlopIgazitas[c] = k.Igazitas;
    }
    return r;
}

// The Workbook stream of a compound file, found by its directory entry and read along its
// FAT chain (the first 109 FAT sectors are enough for a test's file).
inline QByteArray MunkafuzetFolyamFajlbol(const QByteArray& fajl)
{
    // Reading past the end gives 0xFFFFFFFF, which is no valid sector number, so a truncated file
    // ends a chain instead of reading out of bounds.
    const auto u32 = [](const QByteArray& b, qsizetype i) {
        return i + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + i) : 0xFFFFFFFFu;
    };
    // The 512-byte header comes before sector 0, so sector 2 starts at byte 1536.
    const auto szektor = [&fajl](quint32 s) { return fajl.mid(512 + static_cast<qsizetype>(s) * 512, 512); };
    std::vector<quint32> fat;
    for (quint32 k = 0; k < u32(fajl, 44) && k < 109; ++k) {
        const QByteArray sz = szektor(u32(fajl, 76 + 4 * k));
        for (int j = 0; j < 128; ++j)
            fat.push_back(u32(sz, 4 * j));
    }
    // End markers are larger than the table and stop the loop. The step count stops it too if a
    // damaged chain runs in a circle.
    const auto lanc = [&](quint32 s) {
        QByteArray b;
        for (size_t n = 0; s < fat.size() && n <= fat.size(); ++n) {
            b += szektor(s);
            s = fat[s];
        }
        return b;
    };
    const QByteArray konyvtar = lanc(u32(fajl, 48));
    for (qsizetype e = 0; e + 128 <= konyvtar.size(); e += 128) {
        const int hossz = qFromLittleEndian<quint16>(konyvtar.constData() + e + 64);
        if (hossz < 2)
            continue;
        // The stored length is in bytes and includes the closing zero: "Workbook" has 18, and 18 /
        // 2 - 1 gives 8 characters.
        const QString nev = QString::fromUtf16(reinterpret_cast<const char16_t*>(konyvtar.constData() + e),
                                               hossz / 2 - 1);
        // The chain yields whole sectors, so the result is cut to the stream's size from the
        // directory entry.
        if (nev == QStringLiteral("Workbook"))
            return lanc(u32(konyvtar, e + 116)).left(u32(konyvtar, e + 120));
    }
    return {};
}

} // namespace teszt
