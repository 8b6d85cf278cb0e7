// Number formats read back from .xls files: written by the program's own writer, assembled
// record by record (the cell records a spreadsheet program writes and ours does not), and
// damaged in every way a file can be, which must never crash and then knows no format.
#include "masterdata/xlsformatum.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "core/xlsiro.h"

namespace {

QByteArray U16(quint32 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(v), b.data());
    return b;
}

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray Rekord(quint16 tipus, const QByteArray& adat)
{
    return U16(tipus) + U16(static_cast<quint32>(adat.size())) + adat;
}

QByteArray Bof(quint16 fajta)
{
    // The first word is the BIFF version, 0x0600 for BIFF8; fajta tells the substream: 0x05 for
    // the globals, 0x10 for a worksheet, 0x20 for a chart. The twelve zero bytes fill the body up
    // to 16 bytes.
    return Rekord(0x0809, U16(0x0600) + U16(fajta) + QByteArray(12, '\0'));
}

QByteArray Eof()
{
    return Rekord(0x000A, {});
}

QByteArray Xf(int formatum)
{
    return Rekord(0x00E0, U16(0) + U16(static_cast<quint32>(formatum)) + QByteArray(16, '\0'));
}

QByteArray Cella(quint16 tipus, int sor, int oszlop, int xf, const QByteArray& tobbi)
{
    // For MULRK and MULBLANK the column is the first one and the XF belongs to it; tobbi then
    // carries the rest, ending in the last column's number.
    return Rekord(tipus, U16(static_cast<quint32>(sor)) + U16(static_cast<quint32>(oszlop))
                             + U16(static_cast<quint32>(xf)) + tobbi);
}

// A compound file holding the stream as "Workbook" in its mini stream (the way a small file is
// laid out): FAT, directory and mini FAT in sectors 0 to 2, the mini stream from sector 3.
QByteArray MiniOsszetett(const QByteArray& folyam)
{
    QByteArray mini = folyam;
    // Padded twice: to whole mini sectors, counted before the second step, and then to whole
    // sectors. KezzelIrtFolyam's 788 bytes become 832, 13 mini sectors, then 1024, two sectors.
    // The outer % 64 adds nothing when the size already fits. The stream must stay below the 4096
    // cutoff written into the header, or the reader would look for it in ordinary sectors.
    mini.append((64 - mini.size() % 64) % 64, '\0');
    const int miniSzektorok = static_cast<int>(mini.size() / 64);
    mini.append((512 - mini.size() % 512) % 512, '\0');
    const int adatSzektorok = static_cast<int>(mini.size() / 512);

    QByteArray fej = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    fej += U16(0x3E) + U16(3) + U16(0xFFFE) + U16(9) + U16(6) + QByteArray(6, '\0');
    // From offset 40: one FAT sector, the directory in sector 1, the 4096-byte cutoff, the mini
    // FAT in sector 2, and no DIFAT chain. The entry added next, at offset 76, places the FAT in
    // sector 0.
    fej += U32(0) + U32(1) + U32(1) + U32(0) + U32(4096) + U32(2) + U32(1) + U32(0xFFFFFFFE) + U32(0);
    fej += U32(0);
    for (int i = 1; i < 109; ++i)
        fej += U32(0xFFFFFFFF);

    // One entry per sector: 0xFFFFFFFD marks the FAT itself and 0xFFFFFFFE ends a chain, so
    // directory and mini FAT are one sector each. The mini stream's chain starts at entry 3; with
    // two sectors, entry 3 links to 4 and entry 4 ends it.
    QByteArray fat = U32(0xFFFFFFFD) + U32(0xFFFFFFFE) + U32(0xFFFFFFFE);
    for (int i = 0; i < adatSzektorok; ++i)
        fat += U32(i + 1 < adatSzektorok ? 3 + i + 1 : 0xFFFFFFFE);
    fat.append(512 - fat.size(), '\xFF');

    const auto bejegyzes = [](const QString& nev, int tipus, quint32 gyerek, quint32 kezdet, quint32 meret) {
        QByteArray e;
        for (const QChar c : nev)
            e += U16(c.unicode());
        // The name field is 64 bytes wide, which puts the length at 64, the type at 66, the start
        // sector at 116 and the size at 120, where the reader looks.
        e.append(64 - e.size(), '\0');
        e += U16(nev.isEmpty() ? 0 : static_cast<quint32>((nev.size() + 1) * 2));
        e += static_cast<char>(tipus);
        e += '\1';
        e += U32(0xFFFFFFFF) + U32(0xFFFFFFFF) + U32(gyerek) + QByteArray(36, '\0');
        e += U32(kezdet) + U32(meret) + U32(0);
        return e;
    };
    QByteArray konyvtar = bejegyzes(QStringLiteral("Root Entry"), 5, 1, 3, static_cast<quint32>(miniSzektorok * 64));
    konyvtar += bejegyzes(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, static_cast<quint32>(folyam.size()));
    konyvtar += bejegyzes({}, 0, 0xFFFFFFFF, 0, 0) + bejegyzes({}, 0, 0xFFFFFFFF, 0, 0);

    QByteArray miniFat;
    for (int i = 0; i < miniSzektorok; ++i)
        miniFat += U32(i + 1 < miniSzektorok ? static_cast<quint32>(i + 1) : 0xFFFFFFFE);
    miniFat.append(512 - miniFat.size(), '\xFF');
    return fej + fat + konyvtar + miniFat + mini;
}

// A workbook as a spreadsheet program writes one: a chart sheet before the first worksheet,
// RK and MULRK numbers, a shared-string text, MULBLANK, and a chart inside the worksheet.
QByteArray KezzelIrtFolyam()
{
    QByteArray globalis = Bof(0x0005);
    // "0.0%" as a custom format, and a FORMAT record that redefines built-in id 14.
    globalis += Rekord(0x041E, U16(164) + U16(4) + QByteArray(1, '\0') + QByteArray("0.0%"));
    // Flag byte 1 marks two-byte characters, so this record takes the wide branch of the reader's
    // format text and the one above takes the narrow branch.
    QByteArray datum = U16(14) + U16(10) + QByteArray(1, '\1');
    for (const QChar c : QStringLiteral("yyyy.mm.dd"))
        datum += U16(c.unicode());
    globalis += Rekord(0x041E, datum);
    // Sixteen General XFs come first, so the ones with other format ids are numbered from 16.
    for (int i = 0; i < 16; ++i)
        globalis += Xf(0);
    globalis += Xf(10);  // 16
    globalis += Xf(164); // 17
    globalis += Xf(14);  // 18
    globalis += Xf(300); // 19: a format id nobody defined
    // The offset is written as 0 because the sheets' places are known only once everything is
    // built; both are filled in at the end.
    const auto lapRekord = [](int tipus) {
        return Rekord(0x0085, U32(0) + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(tipus))
                                  + QByteArray(1, '\1') + QByteArray(1, '\0') + QByteArray("L"));
    };
    // The 4 skips the record header, so this is the position of the offset field. It stays valid
    // in the joined stream, which begins with the globals.
    const qsizetype diagramHely = globalis.size() + 4;
    globalis += lapRekord(2);
    const qsizetype lapHely = globalis.size() + 4;
    globalis += lapRekord(0);
    globalis += Eof();

    // The chart sheet has a cell at row 0, column 0 with XF 18; a reader that took this sheet for
    // the first worksheet would answer "yyyy.mm.dd" there instead of "0.00%".
    QByteArray diagram = Bof(0x0020) + Cella(0x027E, 0, 0, 18, U32(0)) + Eof();
    QByteArray lap = Bof(0x0010);
    lap += Cella(0x027E, 0, 0, 16, U32(0x3FB99999));                                      // RK
    lap += Cella(0x00BD, 1, 0, 0, U32(0) + U16(16) + U32(0) + U16(17) + U32(0) + U16(2)); // MULRK A2:C2
    lap += Cella(0x00FD, 2, 1, 17, U32(0));                                               // LABELSST
    lap += Cella(0x00BE, 3, 2, 16, U16(0) + U16(19) + U16(4));                            // MULBLANK C4:E4
    lap += Cella(0x0203, 4, 255, 18, QByteArray(8, '\0'));                                // NUMBER in IV5
    lap += Bof(0x0020) + Cella(0x027E, 9, 0, 16, U32(0)) + Eof();                         // an embedded chart
    lap += Cella(0x0006, 5, 0, 99, QByteArray(16, '\0'));                                 // FORMULA with no such XF
    lap += Eof();

    QByteArray folyam = globalis + diagram + lap;
    // The globals take 572 bytes and the chart sheet 38, so the chart sheet starts at 572 and the
    // worksheet at 610.
    qToLittleEndian<quint32>(static_cast<quint32>(globalis.size() + diagram.size()), folyam.data() + lapHely);
    qToLittleEndian<quint32>(static_cast<quint32>(globalis.size()), folyam.data() + diagramHely);
    return folyam;
}

TXlsMunkafuzet IrtMunkafuzet()
{
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Szam(0, 0, 0.1, {.Formatum = QStringLiteral("0.00%")});
    m.Szam(0, 1, 0.1);
    m.Szam(0, 2, 1.5, {.Formatum = QStringLiteral("0%")});
    // "0.0%" and the date format below are not in the built-in table, so they can only be found
    // through a FORMAT record.
    m.Szam(1, 0, 0.25, {.Formatum = QStringLiteral("0.0%")});
    m.Szoveg(1, 1, QStringLiteral("szöveg"), {.Felkover = true});
    m.Datum(1, 2, QDate(2026, 12, 19), {.Formatum = QStringLiteral("yyyy.mm.dd")});
    m.Ures(2, 0, {.Formatum = QStringLiteral("0%")});
    m.Osszeg(2, 1, 0, 1, {.Formatum = QStringLiteral("#,##0.00")});
    return m;
}

TEST(XlsFormatum, AProgramIrojanakFormatumai)
{
    const TXlsFormatumok f = TXlsFormatumok::Adatbol(IrtMunkafuzet().Fajl());
    const std::tuple<int, int, const char*> esetek[] = {
        {0, 0, "0.00%"},      {0, 1, "General"}, {0, 2, "0%"},       {1, 0, "0.0%"}, {1, 1, "General"},
        {1, 2, "yyyy.mm.dd"}, {2, 0, "0%"},      {2, 1, "#,##0.00"}, {2, 2, ""}, // no cell
        {-1, 0, ""},          {0, 256, ""},
    };
    for (const auto& [sor, oszlop, formatum] : esetek)
        EXPECT_EQ(f.Formatum(sor, oszlop), QString::fromUtf8(formatum)) << sor << "," << oszlop;

    // the same through the file
    QTemporaryDir dir;
    const QString fajl = dir.filePath(QStringLiteral("f.xls"));
    ASSERT_TRUE(IrtMunkafuzet().Mentes(fajl));
    EXPECT_EQ(TXlsFormatumok::Fajlbol(fajl).Formatum(0, 0), QStringLiteral("0.00%"));
    EXPECT_TRUE(TXlsFormatumok::Fajlbol(dir.filePath(QStringLiteral("nincs.xls"))).Ures());
}

TEST(XlsFormatum, NagyFajlDifatonAtIs)
{
    // Over 109 FAT sectors the reader has to follow the DIFAT to reach the last rows.
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    // 115 characters per row, several of them outside Latin-1, and a number that makes each text
    // different, so that equal texts cannot be stored once and keep the file small.
    const QString minta = QStringLiteral("Árvíztűrő tükörfúrógép ").repeated(5);
    constexpr int kSorok = 40000;
    for (int i = 0; i < kSorok; ++i) {
        m.Szoveg(i, 0, minta + QString::number(i));
        m.Szam(i, 1, i, {.Formatum = QStringLiteral("0%")});
    }
    const QByteArray fajl = m.Fajl();
    // 109 FAT sectors of 128 entries describe 109 * 128 sectors of 512 bytes, 7,143,424 bytes in
    // all; without this check a smaller file could pass without touching the DIFAT.
    ASSERT_GT(fajl.size(), 109LL * 128 * 512);
    const TXlsFormatumok f = TXlsFormatumok::Adatbol(fajl);
    EXPECT_EQ(f.Formatum(kSorok - 1, 1), QStringLiteral("0%"));
    EXPECT_EQ(f.Formatum(kSorok - 1, 0), QStringLiteral("General"));
}

TEST(XlsFormatum, TablazatkezeloRekordjaiAMiniFolyambol)
{
    const TXlsFormatumok f = TXlsFormatumok::Adatbol(MiniOsszetett(KezzelIrtFolyam()));
    const std::tuple<int, int, const char*> esetek[] = {
        {0, 0, "0.00%"},        // RK
        {1, 0, "General"},      // MULRK
        {1, 1, "0.00%"},        //
        {1, 2, "0.0%"},         //
        {2, 1, "0.0%"},         // LABELSST
        {3, 2, "0.00%"},        // MULBLANK
        {3, 3, "General"},      //
        {3, 4, ""},             // an XF of a format id nobody defined
        {4, 255, "yyyy.mm.dd"}, // built-in id 14 redefined by its FORMAT record
        {9, 0, ""},             // only inside the embedded chart
        {5, 0, ""},             // XF index past the list
    };
    for (const auto& [sor, oszlop, formatum] : esetek)
        EXPECT_EQ(f.Formatum(sor, oszlop), QString::fromUtf8(formatum)) << sor << "," << oszlop;
}

TEST(XlsFormatum, BeepitettFormatumok)
{
    const std::pair<int, const char*> esetek[] = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        {14, "mm-dd-yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
        {23, ""},
        {163, ""},
        {-1, ""},
    };
    for (const auto& [id, szoveg] : esetek)
        EXPECT_EQ(XlsBeepitettFormatum(id), QString::fromLatin1(szoveg)) << id;
}

TEST(XlsFormatum, SzazalekFormatum)
{
    // Covers the ways a percent sign can be inert: quoted, after a backslash, underscore or
    // asterisk, and inside brackets. A quoted one followed by a real one must still give true.
    const std::pair<const char*, bool> esetek[] = {
        {"0%", true},       {"0.00%", true}, {"# ##0.00%", true},  {"0.0%;[Red]-0.0%", true},
        {"General", false}, {"0.00", false}, {"", false},          {"0\"%\"", false},
        {"0\\%", false},    {"0_%", false},  {"[$%-40E]0", false}, {"\"száz%\" 0%", true},
        {"0*%", false},
    };
    for (const auto& [formatum, szazalek] : esetek)
        EXPECT_EQ(XlsSzazalekFormatum(QString::fromUtf8(formatum)), szazalek) << formatum;
}

TEST(XlsFormatum, SeruleFajlNemTudFormatumot)
{
    const QByteArray jo = IrtMunkafuzet().Fajl();
    const QByteArray mini = MiniOsszetett(KezzelIrtFolyam());
    ASSERT_FALSE(TXlsFormatumok::Adatbol(jo).Ures());
    ASSERT_FALSE(TXlsFormatumok::Adatbol(mini).Ures());

    // Overwrites in place and keeps the length, so each case that uses it damages one field only.
    const auto atirva = [](QByteArray b, qsizetype hely, const QByteArray& uj) {
        b.replace(hely, uj.size(), uj);
        return b;
    };
    // The header offsets are 30 for the sector shift, 48 for the directory's start, 60 for the
    // mini FAT's start and 76 for the first FAT sector. In the last case the 3072-byte file loses
    // 600 bytes, which leaves whole only the header, FAT, directory and mini FAT, so the mini
    // stream is gone.
    const std::pair<const char*, QByteArray> esetek[] = {
        {"üres", {}},
        {"szemét", QByteArray(3000, '\x5A')},
        {"csak a fejléc", jo.left(512)},
        {"a fájl fele", jo.left(jo.size() / 2)},
        {"utolsó bájt nélkül", jo.left(jo.size() - 1)},
        {"rossz aláírás", atirva(jo, 0, "XXXX")},
        {"szektorméret 0", atirva(jo, 30, U16(0))},
        {"szektorméret 31", atirva(jo, 30, U16(31))},
        {"FAT-szektor a fájlon túl", atirva(jo, 76, U32(0x00FFFFFF))},
        {"könyvtár a fájlon túl", atirva(jo, 48, U32(0x7FFFFFFF))},
        {"mini FAT a fájlon túl", atirva(mini, 60, U32(0x00FFFFFF))},
        {"csonka mini fájl", mini.left(mini.size() - 600)},
    };
    for (const auto& [nev, adat] : esetek)
        EXPECT_TRUE(TXlsFormatumok::Adatbol(adat).Ures()) << nev;

    // Sizes claimed larger than the file: the chains still end where the file does.
    for (const qsizetype meretHely : {512 * 2 + 120, 512 * 2 + 128 + 120})
        EXPECT_EQ(TXlsFormatumok::Adatbol(atirva(mini, meretHely, U32(0xFFFFFFF0))).Formatum(0, 0),
                  QStringLiteral("0.00%"));

    // Damage that leaves parts readable: no crash, whatever is still known.
    QByteArray kor = jo;
    // The header's first FAT sector number leads to the table itself, whose first entry belongs to
    // sector 0.
    const qsizetype fatHely = 512 + static_cast<qsizetype>(qFromLittleEndian<quint32>(jo.constData() + 76)) * 512;
    kor.replace(fatHely, 4, U32(0)); // sector 0 links to itself
    TXlsFormatumok::Adatbol(kor);
    QByteArray hosszu = mini;
    const qsizetype folyamEleje = 512 * 4;
    hosszu.replace(folyamEleje + 2, 2, U16(0xFFFF)); // the BOF claims to run past the stream
    EXPECT_TRUE(TXlsFormatumok::Adatbol(hosszu).Ures());
    // Steps of 7 shift against the two-byte and four-byte fields, so the changed byte falls on
    // different positions within them. Only finishing counts; the results are not compared.
    for (qsizetype i = 0; i < mini.size(); i += 7) {
        QByteArray b = mini;
        b[i] = static_cast<char>(b[i] ^ 0xA5);
        TXlsFormatumok::Adatbol(b);
    }
    for (qsizetype n = 0; n < mini.size(); n += 13)
        TXlsFormatumok::Adatbol(mini.left(n));
    for (qsizetype i = 0; i < jo.size(); i += 11) {
        QByteArray b = jo;
        b[i] = static_cast<char>(~b[i]);
        TXlsFormatumok::Adatbol(b);
    }
}

} // namespace
