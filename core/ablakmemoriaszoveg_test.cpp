/*
 * Checks the stored-text functions and the small calculations beside them, without opening a
 * window. Most tests walk a table of inputs and expected results, so a new case is one more row.
 * The tables hold UTF-8 C strings that are turned into QString just before the call. The tests
 * share no state and can run in any order.
 */
#include "core/ablakmemoriaszoveg.h"

#include <gtest/gtest.h>

namespace {

using Allapot = AblakMeretErtek::Allapot;

// One stored size with its expected state and numbers; an empty optional means that the dimension
// must stay unset.
struct MeretEset {
    const char* szoveg;
    Allapot allapot;
    std::optional<int> szelesseg;
    std::optional<int> magassag;
};

TEST(AblakMeretSzoveg, Ertelmezes)
{
    // The rows cover the three states and the ways a number can fail. "0x0" stays Normal with
    // neither number set, because zero is not a usable size, and "800" without an "x" sets no
    // width either.
    const MeretEset esetek[] = {
        {"", Allapot::Nincs, {}, {}},
        {"   ", Allapot::Nincs, {}, {}},
        {"MAX", Allapot::Maximalt, {}, {}},
        {"915x720", Allapot::Normal, 915, 720},
        {" 800x600 ", Allapot::Normal, 800, 600},
        // One unreadable number leaves that dimension alone, the other still applies.
        {"abcx600", Allapot::Normal, {}, 600},
        {"800x", Allapot::Normal, 800, {}},
        {"800x-5", Allapot::Normal, 800, {}},
        {"0x0", Allapot::Normal, {}, {}},
        {"800", Allapot::Normal, {}, {}},
        {"800x600x5", Allapot::Normal, 800, {}},
    };
    for (const MeretEset& e : esetek) {
        // Adds the input text to a failure message, since all rows fail at the same source lines.
        SCOPED_TRACE(e.szoveg);
        const AblakMeretErtek m = AblakMeretErtelmezese(QString::fromUtf8(e.szoveg));
        EXPECT_EQ(m.allapot, e.allapot);
        EXPECT_EQ(m.szelesseg, e.szelesseg);
        EXPECT_EQ(m.magassag, e.magassag);
    }
}

// The default size is found whatever the case of the window's name, and a window without a default
// gets an empty text.
TEST(AblakMeretSzoveg, IrasEsAlapertek)
{
    EXPECT_EQ(AblakMeretSzovege(false, 915, 720), QStringLiteral("915x720"));
    EXPECT_EQ(AblakMeretSzovege(true, 915, 720), QStringLiteral("MAX"));
    EXPECT_EQ(AblakMeretAlapertek(QStringLiteral("MainForm")), QStringLiteral("915x720"));
    EXPECT_EQ(AblakMeretAlapertek(QStringLiteral("mainform")), QStringLiteral("915x720"));
    EXPECT_TRUE(AblakMeretAlapertek(QStringLiteral("MemoSzerkesztForm")).isEmpty());
}

// The position text before the call, the window with its new left and top, and the whole text
// expected afterwards.
struct BeirasEset {
    const char* elotte;
    const char* nev;
    int bal;
    int felso;
    const char* utana;
};

TEST(AblakPozicioSzoveg, BeirasLegujabbElol)
{
    // The other entries must keep their order: with B, A and C stored, writing A gives A, B, C.
    // Negative coordinates are kept as they are.
    const BeirasEset esetek[] = {
        {"", "AForm", 10, 20, "AForm=10,20|"},
        {"BForm=1,2|", "AForm", 10, 20, "AForm=10,20|BForm=1,2|"},
        // Storing again replaces the old entry and puts it first.
        {"AForm=1,2|", "AForm", 10, 20, "AForm=10,20|"},
        {"BForm=1,2|AForm=3,4|CForm=5,6|", "AForm", 7, 8, "AForm=7,8|BForm=1,2|CForm=5,6|"},
        {"BForm=1,2|CForm=5,6|AForm=3,4|", "AForm", -8, -8, "AForm=-8,-8|BForm=1,2|CForm=5,6|"},
        // A name that ends another window's name is a different window.
        {"UjPartnerForm=1,2|", "PartnerForm", 5, 6, "PartnerForm=5,6|UjPartnerForm=1,2|"},
        {"UjPartnerForm=1,2|PartnerForm=3,4|", "PartnerForm", 5, 6, "PartnerForm=5,6|UjPartnerForm=1,2|"},
        // An unterminated old entry is dropped whole.
        {"BForm=1,2|AForm=3,4", "AForm", 5, 6, "AForm=5,6|BForm=1,2|"},
    };
    for (const BeirasEset& e : esetek) {
        SCOPED_TRACE(e.elotte);
        EXPECT_EQ(AblakPozicioBeirasa(QString::fromUtf8(e.elotte), QString::fromUtf8(e.nev), e.bal, e.felso),
                  QString::fromUtf8(e.utana));
    }
}

// Feeds each result into the next call, as repeated saving does. The third call must move the
// first window back to the front with its new numbers and leave one entry for it.
TEST(AblakPozicioSzoveg, KetszeriBezarasEgyBejegyzes)
{
    QString p;
    p = AblakPozicioBeirasa(p, QStringLiteral("MemoSzerkesztForm"), 100, 50);
    p = AblakPozicioBeirasa(p, QStringLiteral("TorzsModForm"), 30, 40);
    p = AblakPozicioBeirasa(p, QStringLiteral("MemoSzerkesztForm"), 120, 60);
    EXPECT_EQ(p, QStringLiteral("MemoSzerkesztForm=120,60|TorzsModForm=30,40|"));
    EXPECT_EQ(p.count(QStringLiteral("MemoSzerkesztForm=")), 1);
}

// A position text, the window looked up in it and the point expected; nullopt means no usable
// entry.
struct KeresesEset {
    const char* poziciok;
    const char* nev;
    std::optional<QPoint> hely;
};

TEST(AblakPozicioSzoveg, Kereses)
{
    // A missing closing "|" does not prevent reading, but a missing or unreadable coordinate
    // rejects the whole entry, so half a position is never returned.
    const KeresesEset esetek[] = {
        {"", "AForm", std::nullopt},
        {"AForm=10,20|", "AForm", QPoint(10, 20)},
        {"BForm=1,2|AForm=-8,30|", "AForm", QPoint(-8, 30)},
        {"AForm=10,20", "AForm", QPoint(10, 20)},
        {"UjPartnerForm=1,2|", "PartnerForm", std::nullopt},
        {"UjPartnerForm=1,2|PartnerForm=3,4|", "PartnerForm", QPoint(3, 4)},
        // Unreadable entries leave the window where it is.
        {"AForm=x,20|", "AForm", std::nullopt},
        {"AForm=10|", "AForm", std::nullopt},
        {"AForm=10,|", "AForm", std::nullopt},
    };
    for (const KeresesEset& e : esetek) {
        SCOPED_TRACE(e.poziciok);
        EXPECT_EQ(AblakPozicioKeresese(QString::fromUtf8(e.poziciok), QString::fromUtf8(e.nev)), e.hely);
    }
}

// Guards the rounding of halves on both sides of zero.
TEST(AblakKozepSzamitas, FelekKerekitese)
{
    struct Eset {
        int kezdet, meret, sajat, vart;
    };
    // Start 100, length 801 and own size 400 give 300.5, expected as 301. Start 0, length 400 and
    // own size 403 give -1.5, expected as -2. The row starting at -1920 checks a span left of
    // zero.
    const Eset esetek[] = {
        {0, 1000, 400, 300}, {100, 801, 400, 301}, {0, 400, 401, -1}, {0, 400, 403, -2}, {-1920, 1920, 600, -1260},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(KozepreIgazitottKezdet(e.kezdet, e.meret, e.sajat), e.vart)
            << e.kezdet << " " << e.meret << " " << e.sajat;
    EXPECT_EQ(FelMeret(400), 200);
    EXPECT_EQ(FelMeret(401), 201);
    EXPECT_EQ(FelMeret(0), 0);
}

// Each column ends with its own "|", the last one too, and no columns give an empty text.
TEST(GridParameterSzoveg, Iras)
{
    EXPECT_EQ(GridParameterSzovege(
                  {{QStringLiteral("ID"), 6}, {QStringLiteral("SZLANEV"), 40}, {QStringLiteral("SZLAVAROS"), 20}}),
              QStringLiteral("ID&6|SZLANEV&40|SZLAVAROS&20|"));
    EXPECT_TRUE(GridParameterSzovege({}).isEmpty());
}

TEST(GridParameterSzoveg, MindenBejegyzesSzamit)
{
    // The third width is no number: the column must stay in the list with its width unset, so that
    // the ones after it keep their positions.
    const QList<GridOszlopErtek> l = GridParameterErtelmezese(QStringLiteral("ID&6|REGIMEZO&9|NEV&x|VAROS&20|"));
    // ASSERT stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].mezo, QStringLiteral("ID"));
    EXPECT_EQ(l[0].szelesseg, 6);
    EXPECT_EQ(l[1].mezo, QStringLiteral("REGIMEZO"));
    EXPECT_EQ(l[2].mezo, QStringLiteral("NEV"));
    EXPECT_EQ(l[2].szelesseg, std::nullopt);
    EXPECT_EQ(l[3].mezo, QStringLiteral("VAROS"));
    EXPECT_EQ(l[3].szelesseg, 20);

    // Without the closing "|" the last entry still counts; an empty entry keeps its place.
    const QList<GridOszlopErtek> m = GridParameterErtelmezese(QStringLiteral("A&1||B&2"));
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[1].mezo.isEmpty());
    EXPECT_EQ(m[2].mezo, QStringLiteral("B"));
    EXPECT_EQ(m[2].szelesseg, 2);
    EXPECT_TRUE(GridParameterErtelmezese(QString()).isEmpty());
}

// The rows sit around the two limits, 8 and 9: the cell font changes between them, and the row
// height drops from 120 to 110 and then to 100 percent.
TEST(GridBetuSzoveg, MeretSzerint)
{
    struct Eset {
        int meret;
        const char* racs;
        int fejlecMeret;
        int szazalek;
    };
    const Eset esetek[] = {
        {7, "Tahoma", 8, 120},  {8, "Tahoma", 9, 120},  {9, "Arial", 9, 110},
        {10, "Arial", 10, 100}, {12, "Arial", 12, 100},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.meret);
        const GridBetuBeallitas b = GridBetuBeallitasMerethez(e.meret);
        EXPECT_EQ(b.racsCsalad, QString::fromUtf8(e.racs));
        EXPECT_EQ(b.racsMeret, e.meret);
        EXPECT_EQ(b.fejlecCsalad, QStringLiteral("Arial"));
        EXPECT_EQ(b.fejlecMeret, e.fejlecMeret);
        EXPECT_EQ(b.sorSzazalek, e.szazalek);
    }
}

TEST(ExcelOszlop, Kovetkezo)
{
    // The pairs cover a plain step, the carry from "Z", the change from one letter to two, and
    // lower case input. An empty expected text means that there is no next name.
    const std::pair<const char*, const char*> esetek[] = {
        {"", "A"},
        {"A", "B"},
        {"Y", "Z"},
        {"Z", "AA"},
        {"AA", "AB"},
        {"AY", "AZ"},
        {"AZ", "BA"},
        {"IV", "IW"},
        {"YZ", "ZA"},
        {"ZY", "ZZ"},
        {"b", "C"},
        // Nothing past two letters, and nothing for what is not a column name.
        {"ZZ", ""},
        {"AAA", ""},
        {"1", ""},
        {"A1", ""},
    };
    for (const auto& [be, ki] : esetek)
        EXPECT_EQ(ExcelOszlopKovetkezo(QString::fromUtf8(be)), QString::fromUtf8(ki)) << be;
}

TEST(ExcelOszlop, Igazitas)
{
    // Only 1 and 2 have values of their own; 0, 3 and -1 show that other numbers, negative ones
    // included, fall back to the default.
    EXPECT_EQ(ExcelIgazitas(2), -4108);
    EXPECT_EQ(ExcelIgazitas(1), -4152);
    EXPECT_EQ(ExcelIgazitas(0), -4131);
    EXPECT_EQ(ExcelIgazitas(3), -4131);
    EXPECT_EQ(ExcelIgazitas(-1), -4131);
}

} // namespace
