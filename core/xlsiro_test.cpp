/*
 * Checks the workbook writer by building small workbooks in memory and reading the result back
 * along two paths. Content, sheet size and dates go through Mentve into a temporary directory and
 * are then opened with FreeXL. Styles, the sum formula and column widths are looked up in the
 * records of the stream that MunkafuzetFolyam returns. Every test builds its own workbook, so the
 * tests share no state and may run in any order.
 */
#include "core/xlsiro.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/common/xlsvisszaolvasas.h"

namespace {

// A failed save is recorded but does not stop the test, as EXPECT_TRUE only notes it; the path is
// returned either way, and the caller's check of Hiba decides whether to go on. The directory must
// outlive the reading, because QTemporaryDir deletes its contents when destroyed.
QString Mentve(const TXlsMunkafuzet& m, const QTemporaryDir& dir, const QString& nev = QStringLiteral("t.xls"))
{
    const QString fajl = dir.filePath(nev);
    EXPECT_TRUE(m.Mentes(fajl));
    return fajl;
}

TEST(XlsIro, ErtekekFreeXLlelVisszaolvasva)
{
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Szoveg(0, 0, QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ"));
    m.Szoveg(0, 1, QStringLiteral("első sor\nmásodik sor"));
    m.Szam(1, 0, 42);
    m.Szam(1, 1, -1234.5678);
    // A written blank cell must read back as FREEXL_CELL_NULL, just like cell (3, 0), which is
    // never written.
    m.Ures(1, 2, {});
    m.Szoveg(2, 2, QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ")); // shared string used twice
    m.Szam(3, 3, 0.125, {.Formatum = QStringLiteral("0.00%")});

    const teszt::XlsFuzet f = teszt::FreeXLOlvasas(Mentve(m, dir));
    ASSERT_EQ(f.Hiba, FREEXL_OK);
    EXPECT_EQ(f.LapNev, QStringLiteral("Munka1"));
    // The size is one more than the highest zero-based index: the last cell is (3, 3), so 4 rows
    // and 4 columns.
    EXPECT_EQ(f.Sorok, 4u);
    EXPECT_EQ(f.Oszlopok, 4u);
    EXPECT_EQ(f.Cella(0, 0).Ertek.toString(), QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ"));
    EXPECT_EQ(f.Cella(0, 1).Ertek.toString(), QStringLiteral("első sor\nmásodik sor"));
    EXPECT_EQ(f.Cella(2, 2).Ertek.toString(), QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ"));
    EXPECT_DOUBLE_EQ(f.Cella(1, 0).Ertek.toDouble(), 42);
    EXPECT_DOUBLE_EQ(f.Cella(1, 1).Ertek.toDouble(), -1234.5678);
    EXPECT_DOUBLE_EQ(f.Cella(3, 3).Ertek.toDouble(), 0.125);
    EXPECT_EQ(f.Cella(1, 2).Tipus, FREEXL_CELL_NULL);
    EXPECT_EQ(f.Cella(3, 0).Tipus, FREEXL_CELL_NULL);
}

TEST(XlsIro, KinezetARekordokban)
{
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Szoveg(0, 0, QStringLiteral("Cím"), {.Felkover = true, .Igazitas = XlsIgazitas::Kozepre});
    m.Szam(1, 0, 0.125, {.Formatum = QStringLiteral("0.00%"), .Igazitas = XlsIgazitas::Jobbra});
    m.Szam(2, 0, 1500, {.Formatum = QStringLiteral("#,##0.00 [$Ft]")});
    m.Szam(3, 0, 2, {.Formatum = QStringLiteral("#,##0 [$EUR]"), .Kitoltes = 0xFF8080});
    m.Ures(4, 0, {.Kitoltes = 0x123456});
    m.Ures(5, 0, {.Kitoltes = 0x654321});
    m.Szoveg(6, 0, QStringLiteral("x"), {.Igazitas = XlsIgazitas::Balra});
    // The column's style is set after its cells and must leave them alone: row 0 is still expected
    // centred (2), while the column itself reports right (3).
    m.OszlopStilus(0, {.Igazitas = XlsIgazitas::Jobbra});

    const teszt::XlsRekordok r = teszt::RekordOlvasas(m.MunkafuzetFolyam());
    struct Eset {
        int sor;
        quint16 rekord;
        const char* formatum;
        bool felkover;
        int igazitas;
        int kitoltes;
    };
    // One case per row of column 0. Text cells are expected as record 0x00FD, numbers as 0x0203
    // and blanks as 0x0201. Alignment runs 0 to 3 in the order of XlsIgazitas, and -1 means no
    // fill.
    const Eset esetek[] = {
        {0, 0x00FD, "General", true, 2, -1},         {1, 0x0203, "0.00%", false, 3, -1},
        {2, 0x0203, "#,##0.00 [$Ft]", false, 0, -1}, {3, 0x0203, "#,##0 [$EUR]", false, 0, 0xFF8080},
        {4, 0x0201, "General", false, 0, 0x123456},  {5, 0x0201, "General", false, 0, 0x654321},
        {6, 0x00FD, "General", false, 1, -1},
    };
    for (const Eset& e : esetek) {
        const teszt::XlsCellaKinezet k = r.Cella(e.sor, 0);
        // The row is added to each message because all cases share these lines; a missing cell
        // ends the test, since its other fields would say nothing.
        ASSERT_TRUE(k.Van) << e.sor;
        EXPECT_EQ(k.Rekord, e.rekord) << e.sor;
        EXPECT_EQ(k.Formatum, QString::fromUtf8(e.formatum)) << e.sor;
        EXPECT_EQ(k.Felkover, e.felkover) << e.sor;
        EXPECT_EQ(k.Igazitas, e.igazitas) << e.sor;
        EXPECT_EQ(k.Kitoltes, e.kitoltes) << e.sor;
    }
    EXPECT_EQ(r.OszlopIgazitas.at(0), 3);
}

TEST(XlsIro, DatumFormatumFreeXLszerintDatum)
{
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Datum(0, 0, QDate(2026, 12, 19), {.Formatum = QStringLiteral("yyyy.mm.dd")});
    m.Datum(1, 0, QDate(1900, 3, 1), {.Formatum = QStringLiteral("yyyy.mm.dd")});
    m.Szam(2, 0, TXlsMunkafuzet::DatumSorszam(QDate(2026, 12, 19)));
    // An invalid date is refused, so row 3 stays without a cell.
    EXPECT_FALSE(m.Datum(3, 0, QDate(), {.Formatum = QStringLiteral("yyyy.mm.dd")}));

    EXPECT_DOUBLE_EQ(TXlsMunkafuzet::DatumSorszam(QDate(1900, 1, 1)), 1);
    // 28 February is day 31 + 28 = 59, and 1 March is 61, not 60: number 60 belongs to the phantom
    // 29 February. Both sides of the gap are checked.
    EXPECT_DOUBLE_EQ(TXlsMunkafuzet::DatumSorszam(QDate(1900, 2, 28)), 59);
    EXPECT_DOUBLE_EQ(TXlsMunkafuzet::DatumSorszam(QDate(1900, 3, 1)), 61);
    EXPECT_DOUBLE_EQ(TXlsMunkafuzet::DatumSorszam(QDate(2026, 12, 19)), 46375);

    const teszt::XlsFuzet f = teszt::FreeXLOlvasas(Mentve(m, dir));
    ASSERT_EQ(f.Hiba, FREEXL_OK);
    EXPECT_EQ(f.Cella(0, 0).Tipus, FREEXL_CELL_DATE);
    EXPECT_EQ(f.Cella(0, 0).Ertek.toString(), QStringLiteral("2026-12-19"));
    EXPECT_EQ(f.Cella(1, 0).Ertek.toString(), QStringLiteral("1900-03-01"));
    // Without a date format the same day number stays a number.
    EXPECT_NE(f.Cella(2, 0).Tipus, FREEXL_CELL_DATE);
    EXPECT_DOUBLE_EQ(f.Cella(2, 0).Ertek.toDouble(), 46375);
}

TEST(XlsIro, OsszegKepletTaroltErtekkel)
{
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Szam(1, 1, 10.5);
    m.Szam(2, 1, -3);
    m.Szoveg(3, 1, QStringLiteral("nem szám"));
    m.Szam(4, 1, 100);
    // Row 5 lies between the range's end and the sum cell, so a sum running up to its own cell
    // instead of stopping at row 4 would be caught.
    m.Szam(5, 1, 1000); // outside the range
    m.Szam(2, 2, 7);    // another column
    ASSERT_TRUE(m.Osszeg(6, 1, 1, 4, {.Felkover = true, .Formatum = QStringLiteral("#,##0.00")}));
    // A sum inside its own range would refer to itself.
    EXPECT_FALSE(m.Osszeg(3, 2, 1, 4));

    // FreeXL opens the sheet with the formula but does not give formula cells; the stored
    // value and the expression are read from the record.
    const teszt::XlsFuzet f = teszt::FreeXLOlvasas(Mentve(m, dir));
    ASSERT_EQ(f.Hiba, FREEXL_OK);
    EXPECT_DOUBLE_EQ(f.Cella(5, 1).Ertek.toDouble(), 1000);

    const teszt::XlsCellaKinezet k = teszt::RekordOlvasas(m.MunkafuzetFolyam()).Cella(6, 1);
    EXPECT_EQ(k.Rekord, 0x0006);
    // 10.5 - 3 + 100 = 107.5; the text in row 3 adds nothing.
    EXPECT_DOUBLE_EQ(k.Ertek, 107.5);
    EXPECT_TRUE(k.Felkover);
    EXPECT_EQ(k.Formatum, QStringLiteral("#,##0.00"));
    // SUM(B2:B5): tArea rows 1..4, column 1 relative, then tFuncVar SUM of one argument.
    const QByteArray vart = QByteArray::fromHex("250100040001c001c022010400");
    // Compared as hex so that a mismatch prints readable bytes.
    EXPECT_EQ(k.Keplet.toHex(), vart.toHex());
}

TEST(XlsIro, HosszuSzovegekFolytatoRekordokon)
{
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    // One text longer than a record, and enough short ones that headers meet the record end.
    QString hosszu;
    // 1500 pieces of 3 characters give 4500; "ő" does not fit in one byte, so the text takes 9000
    // bytes, over BIFF8's limit of 8224 bytes of data in a record.
    for (int i = 0; i < 1500; ++i)
        hosszu += QStringLiteral("ő%1ű").arg(i % 10);
    m.Szoveg(0, 0, hosszu);
    // The row number makes each text different, so none is shared, and the changing repeat count
    // varies their lengths and thus where they meet a record's end.
    for (int i = 1; i < 3000; ++i)
        m.Szoveg(i, 0, QStringLiteral("Tükör %1 ").arg(i).repeated(1 + i % 7));
    // An empty text reads back as an empty cell but must keep its fill.
    m.Szoveg(3000, 0, QString(), {.Kitoltes = 0xFF8080});

    const teszt::XlsFuzet f = teszt::FreeXLOlvasas(Mentve(m, dir));
    ASSERT_EQ(f.Hiba, FREEXL_OK);
    EXPECT_EQ(f.Cella(0, 0).Ertek.toString(), hosszu);
    for (int i = 1; i < 3000; ++i)
        ASSERT_EQ(f.Cella(static_cast<unsigned>(i), 0).Ertek.toString(),
                  QStringLiteral("Tükör %1 ").arg(i).repeated(1 + i % 7))
            << i;
    EXPECT_EQ(f.Cella(3000, 0).Tipus, FREEXL_CELL_NULL);
    EXPECT_EQ(teszt::RekordOlvasas(m.MunkafuzetFolyam()).Cella(3000, 0).Kitoltes, 0xFF8080);
}

TEST(XlsIro, NagyFajlDifattal)
{
    // Over 109 FAT sectors (about 7 MB) the FAT's sectors are listed in DIFAT sectors.
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    const QString minta = QStringLiteral("Árvíztűrő tükörfúrógép ").repeated(5);
    constexpr int kSorok = 40000;
    for (int i = 0; i < kSorok; ++i) {
        // The number at the end keeps the texts distinct; equal ones could share one stored string
        // and leave the file too small for this test.
        m.Szoveg(i, 0, minta + QString::number(i));
        m.Szam(i, 1, i);
    }
    const QString fajl = Mentve(m, dir);
    // A FAT sector of 512 bytes maps 128 sectors, and the header lists 109 FAT sectors: 109 * 128
    // * 512 = 7143424 bytes. A smaller file would pass without reaching the DIFAT.
    EXPECT_GT(QFileInfo(fajl).size(), 109LL * 128 * 512);
    const teszt::XlsFuzet f = teszt::FreeXLOlvasas(fajl);
    ASSERT_EQ(f.Hiba, FREEXL_OK);
    EXPECT_EQ(f.Sorok, static_cast<unsigned>(kSorok));
    for (const int i : {0, 1, 20000, kSorok - 1}) {
        EXPECT_EQ(f.Cella(static_cast<unsigned>(i), 0).Ertek.toString(), minta + QString::number(i));
        EXPECT_DOUBLE_EQ(f.Cella(static_cast<unsigned>(i), 1).Ertek.toDouble(), i);
    }
}

TEST(XlsIro, HatarokonKivuliCellaElutasitva)
{
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    // The last permitted cell; the next two lines step just past the row and the column limit.
    EXPECT_TRUE(m.Szam(65535, 255, 1));
    EXPECT_FALSE(m.Szam(65536, 0, 1));
    EXPECT_FALSE(m.Szoveg(0, 256, QStringLiteral("x")));
    EXPECT_FALSE(m.Szam(-1, 0, 1));
    // The position is valid here, so the refusal is due to the value not being a number.
    EXPECT_FALSE(m.Szam(0, 0, std::nan("")));
}

TEST(XlsIro, OszlopszelessegTartalomhoz)
{
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Szoveg(0, 0, QStringLiteral("rövid"));
    // The longest line of a text of several lines decides, not the whole text.
    m.Szoveg(1, 0, QStringLiteral("tizenkét betű\nx"));
    m.Szam(0, 1, 1234567.5, {.Formatum = QStringLiteral("#,##0.00 [$Ft]")}); // "1 234 567,50 Ft"
    m.Szoveg(0, 2, QStringLiteral("Kedvezmény"), {.Felkover = true});
    m.OszlopSzelesseg(3, 300);
    m.SzelessegIllesztes();

    const teszt::XlsRekordok r = teszt::RekordOlvasas(m.MunkafuzetFolyam());
    // Widths are stored in 1/256 of a character, with 1.5 characters of room: "tizenkét betű" has
    // 13, giving 14.5 * 256 = 3712.
    EXPECT_EQ(r.OszlopSzelesseg.at(0), std::lround((13 + 1.5) * 256));
    EXPECT_EQ(r.OszlopSzelesseg.at(1), std::lround((15 + 1.5) * 256));
    // "Kedvezmény" has 10 characters, but bold text is wider, so 11 are expected.
    EXPECT_EQ(r.OszlopSzelesseg.at(2), std::lround((11 + 1.5) * 256));
    // The requested 300 is capped at 255 characters, and the fitting leaves this column's width
    // alone, as it has no cells.
    EXPECT_EQ(r.OszlopSzelesseg.at(3), 255 * 256);
}

TEST(XlsIro, MentesiHiba)
{
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    m.Szam(0, 0, 1);
    // Saving must not create missing directories; the next line tries a path that is itself a
    // directory.
    EXPECT_FALSE(m.Mentes(dir.filePath(QStringLiteral("nincs/ilyen/mappa/t.xls"))));
    EXPECT_FALSE(m.Mentes(dir.path()));
}

} // namespace
