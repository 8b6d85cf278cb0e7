/*
 * Lays out report definitions and checks the resulting page model: which texts land on which page,
 * at what position and with what sums. The tests build a report, often from a small helper with
 * one detail band and numbered rows, call the layout with a fixed time, and read the page elements
 * back through two look-up helpers. Round millimetre sizes let the page breaks be worked out by
 * hand. Two larger sample reports are also compared with expected texts and saved as pictures.
 * Where the height of a text matters, it is taken from the result instead of being assumed.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

#include "core/report/riportteszt.h"

using namespace riportteszt;

namespace {

class RiportElrendezesTeszt : public ::testing::Test {
protected:
    // Registers the font substitutes before each test: line breaks and line heights come from the
    // real font, so the family behind Arial has to be settled first.
    void SetUp() override { BetutipusHelyettesitesek(); }
};

// The texts of the elements of a page, in order.
QStringList Szovegek(const RiportOldal& o)
{
    // One entry per element, its lines joined by a newline. Elements without lines, such as rules
    // or an unknown field, are left out, so the expected lists name just what prints.
    QStringList l;
    for (const OldalElem& e : o.Elemek) {
        if (!e.Sorok.isEmpty())
            l << e.Sorok.join(u'\n');
    }
    return l;
}

const OldalElem* NevSzerint(const RiportOldal& o, const QString& nev)
{
    // The name must match exactly, case included, and the first hit wins, though a detail element
    // can occur once per row. The pointer leads into the page, so the model has to outlive it.
    for (const OldalElem& e : o.Elemek) {
        if (e.Nev == nev)
            return &e;
    }
    return nullptr;
}

// A plain report for the paging cases: a page of the given height without margins, a detail
// band of the given height, rows numbered from 1.
Riport Egyszeru(double oldalMagassag, double savMagassag, int sorok)
{
    Riport r;
    r.Oldal.Papir = PapirMeret::Egyedi;
    r.Oldal.EgyediMeret = QSizeF(100, oldalMagassag);
    r.Oldal.Margo = Margok{0, 0, 0, 0};
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("n")});
    for (int i = 1; i <= sorok; ++i)
        adat->SorHozzaadas({i});
    r.Adat = adat;
    // This band is the first in Savok; tests reach it as Savok[0], or as Savok.back() while no
    // other is added. The layout goes by band type, so bands added later can still print before
    // it.
    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, savMagassag);
    d.Mezo(QRectF(0, 0, 50, 4), QStringLiteral("n")).Font(QStringLiteral("Arial"), 8);
    return r;
}

TEST_F(RiportElrendezesTeszt, ListOfInvoicesMatchesExpectedPages)
{
    const OldalModell m = RiportElrendezes(ListaRiport(), TesztIdo());
    ASSERT_GE(m.Oldalak.size(), 3u);
    VarhatoSzovegEllenorzes(QStringLiteral("lista.txt"), OldalModellSzoveg(m));

    // Page header on every page, the page footer with the right count.
    const int n = static_cast<int>(m.Oldalak.size());
    for (const RiportOldal& o : m.Oldalak) {
        const QStringList t = Szovegek(o);
        EXPECT_EQ(t.count(U("Vevők forgalma")), 1) << o.Szam;
        // The total is known only when the layout has ended, yet page 1 must already carry the
        // final count.
        EXPECT_EQ(t.count(QStringLiteral("Oldal: %1/%2").arg(o.Szam).arg(n)), 1) << o.Szam;
        EXPECT_EQ(t.count(QStringLiteral("2024.05.06. 14:30")), 1) << o.Szam;
    }
    PngMentes(OldalKep(m, 0, 150), QStringLiteral("lista-1.png"));
    PngMentes(OldalKep(m, n - 1, 150), QStringLiteral("lista-utolso.png"));
}

TEST_F(RiportElrendezesTeszt, ListSumsAreExactPerGroupPageAndReport)
{
    const Riport r = ListaRiport();
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    const std::vector<ListaSor> sorok = ListaSorok();

    std::map<QString, Decimal> vevonkent;
    std::map<QString, Decimal> szamlankent;
    Decimal mind;
    // The expected sums are built here from the raw rows, independently of the layout. The amount
    // of an invoice number is stored with =, not +=, so each number must occur once in the sample.
    for (const ListaSor& s : sorok) {
        vevonkent[s.vevo] += s.netto;
        szamlankent[s.szamlaszam] = s.netto;
        mind += s.netto;
    }

    // Group footers in order of the customers; page footers with the invoices of their page.
    QStringList csoportOsszegek;
    for (const RiportOldal& o : m.Oldalak) {
        // Starts from zero on every page. An element whose first line is a known invoice number
        // marks a row printed here, and its amount is added; the page footer has to show the same
        // sum.
        Decimal oldalon;
        for (const OldalElem& e : o.Elemek) {
            if (e.Nev == QStringLiteral("CsoportNetto"))
                csoportOsszegek << e.Sorok.value(0);
            if (!e.Sorok.isEmpty() && szamlankent.count(e.Sorok.first()))
                oldalon += szamlankent[e.Sorok.first()];
        }
        const OldalElem* lab = NevSzerint(o, QStringLiteral("OldalNetto"));
        ASSERT_NE(lab, nullptr);
        EXPECT_EQ(lab->Sorok.value(0), SzamFormazas(2, oldalon)) << "page " << o.Szam;
    }
    QStringList varhato;
    // The groups are expected in the order of kVevok, which the sample rows must follow too, or
    // the lists differ although the sums are right.
    for (const char* v : kVevok)
        varhato << SzamFormazas(2, vevonkent[U(v)]);
    EXPECT_EQ(csoportOsszegek, varhato);
    EXPECT_TRUE(Szovegek(m.Oldalak.back()).contains(SzamFormazas(2, mind)));
}

TEST_F(RiportElrendezesTeszt, NothingRunsIntoTheFooterOrTheMargins)
{
    const Riport r = ListaRiport();
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    const double lablecTeteje = 297 - r.Oldal.Margo.Also - 9;
    for (const RiportOldal& o : m.Oldalak) {
        for (const OldalElem& e : o.Elemek) {
            EXPECT_GE(e.Hely.top(), r.Oldal.Margo.Felso - 1e-9);
            EXPECT_GE(e.Hely.left(), r.Oldal.Margo.Bal - 1e-9);
            EXPECT_LE(e.Hely.right(), 210 - r.Oldal.Margo.Jobb + 1e-9);
            EXPECT_LE(e.Hely.bottom(), 297 - r.Oldal.Margo.Also + 1e-9);
            // An element that starts above the footer must also end above it. Those that start at
            // its top edge or below are the footer's own. The 1e-9 absorbs rounding.
            if (e.Hely.top() < lablecTeteje - 1e-9) {
                EXPECT_LE(e.Hely.bottom(), lablecTeteje + 1e-9) << e.Sorok.join(u' ').toStdString();
            }
        }
    }
}

TEST_F(RiportElrendezesTeszt, InvoiceDocumentMatchesExpectedPage)
{
    const OldalModell m = RiportElrendezes(BizonylatRiport(), TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 1u);
    VarhatoSzovegEllenorzes(QStringLiteral("bizonylat.txt"), OldalModellSzoveg(m));
    PngMentes(OldalKep(m, 0, 150), QStringLiteral("bizonylat-1.png"));

    const RiportOldal& o = m.Oldalak[0];
    const OldalElem* osszeg = NevSzerint(o, QStringLiteral("NettoOsszeg"));
    ASSERT_NE(osszeg, nullptr);
    EXPECT_EQ(osszeg->Sorok.value(0), U("182 130 Ft"));

    // The long item wraps, and its row's rules grow with it.
    const OldalElem* hosszu = nullptr;
    for (const OldalElem& e : o.Elemek) {
        if (e.Nev == QStringLiteral("Megnevezes") && e.Sorok.size() > 1)
            hosszu = &e;
    }
    ASSERT_NE(hosszu, nullptr);
    EXPECT_GE(hosszu->Sorok.size(), 3);
    // Joined by blanks the lines give the original text again, so wrapping drops nothing but the
    // blank at each break.
    EXPECT_EQ(hosszu->Sorok.join(u' '), BizonylatTetelek()->Ertek(1, QStringLiteral("megnevezes")).toString());
    bool oldalVonal = false;
    for (const OldalElem& e : o.Elemek) {
        // Finds the left rule of that row by position: it starts 1 mm above the text. Its height
        // is the text's plus 1.5 mm, so it ends 0.5 mm below.
        if (e.Tipus == ElemTipus::Vonal && e.Pozicio == VonalPozicio::Bal
            && std::abs(e.Hely.top() - hosszu->Hely.top() + 1) < 1e-6) {
            oldalVonal = true;
            EXPECT_NEAR(e.Hely.height(), hosszu->Hely.height() + 1.5, 1e-6);
        }
    }
    EXPECT_TRUE(oldalVonal);
}

TEST_F(RiportElrendezesTeszt, SumsStayExactBeyondWhatADoubleHolds)
{
    Riport r;
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("osszeg")});
    // The sum is 3000000000000.0001: three times 0.0001 less 0.0002. Doubles near 3e12 lie about
    // 0.0005 apart, so none of them can hold this result. The values are given as text to keep
    // their decimals.
    for (const char* v : {"1000000000000.0001", "1000000000000.0001", "1000000000000.0001", "-0.0002"})
        adat->SorHozzaadas({QString::fromLatin1(v)});
    r.Adat = adat;
    r.SavHozzaadas(SavTipus::Reszletek, 5);
    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 5);
    o.Osszeg(QRectF(0, 0, 100, 5), QStringLiteral("osszeg"), SzamFormazo(4)).Neve(QStringLiteral("s"));
    o.Osszeg(QRectF(0, 0, 100, 5), QStringLiteral("OSSZEG")).Neve(QStringLiteral("nyers"));
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    EXPECT_EQ(NevSzerint(m.Oldalak[0], QStringLiteral("s"))->Sorok.value(0), U("3 000 000 000 000,0001"));
    EXPECT_EQ(NevSzerint(m.Oldalak[0], QStringLiteral("nyers"))->Sorok.value(0), U("3000000000000,0001"));
}

TEST_F(RiportElrendezesTeszt, RowsBreakToTheNextPageExactlyWhenTheyDoNotFit)
{
    struct Eset {
        double oldal, sav;
        int sorok, oldalak;
    };
    // Each case is page height, band height, rows, expected pages. Ten rows of 10 mm fill 100 mm
    // exactly and still fit; the eleventh opens page 2. No rows still give one page. A band of 150
    // mm is higher than the page, yet each of its rows takes one page, with no blank page before
    // it and no repeat.
    const Eset esetek[] = {
        {100, 10, 10, 1}, {100, 10, 11, 2}, {100, 10, 20, 2}, {100, 10, 21, 3},
        {100, 30, 3, 1},  {100, 30, 4, 2},  {100, 7, 0, 1},   {100, 150, 2, 2},
    };
    for (const Eset& e : esetek) {
        const OldalModell m = RiportElrendezes(Egyszeru(e.oldal, e.sav, e.sorok), TesztIdo());
        EXPECT_EQ(static_cast<int>(m.Oldalak.size()), e.oldalak) << e.sav << " mm x " << e.sorok;
        // Every row once, in order.
        QStringList mind;
        for (const RiportOldal& o : m.Oldalak)
            mind += Szovegek(o);
        QStringList varhato;
        for (int i = 1; i <= e.sorok; ++i)
            varhato << QString::number(i);
        EXPECT_EQ(mind, varhato);
    }
}

TEST_F(RiportElrendezesTeszt, HeaderFooterTitleAndSummaryAroundTheRows)
{
    Riport r = Egyszeru(100, 10, 13);
    r.Oldal.Margo = Margok{5, 5, 5, 5};
    r.SavHozzaadas(SavTipus::OldalFejlec, 10).Szoveg(QRectF(0, 0, 50, 5), QStringLiteral("FEJ"));
    r.SavHozzaadas(SavTipus::Cim, 10).Szoveg(QRectF(0, 0, 50, 5), QStringLiteral("CIM"));
    r.SavHozzaadas(SavTipus::Osszesito, 10).Szoveg(QRectF(0, 0, 50, 5), QStringLiteral("VEGE"));
    r.SavHozzaadas(SavTipus::OldalLablec, 10).Rendszer(QRectF(0, 0, 50, 5), RendszerErtek::OldalLeiras);
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    // 90 mm per page: header and footer take 20, the title 10 on the first page.
    ASSERT_EQ(m.Oldalak.size(), 3u);
    // Page 1 has 60 mm left for rows, six of them. Page 2 has 70 mm and takes rows 7 to 13, which
    // fills it, so the summary needs page 3, with header and footer but no row.
    EXPECT_EQ(Szovegek(m.Oldalak[0]), QStringList({"FEJ", "CIM", "1", "2", "3", "4", "5", "6", "Oldal: 1/3"}));
    EXPECT_EQ(Szovegek(m.Oldalak[1]), QStringList({"FEJ", "7", "8", "9", "10", "11", "12", "13", "Oldal: 2/3"}));
    EXPECT_EQ(Szovegek(m.Oldalak[2]), QStringList({"FEJ", "VEGE", "Oldal: 3/3"}));
    // The footer stands at the bottom margin; the title under the header.
    EXPECT_DOUBLE_EQ(m.Oldalak[0].Elemek.back().Hely.top(), 100 - 5 - 10);
    EXPECT_DOUBLE_EQ(m.Oldalak[0].Elemek[1].Hely.top(), 15);
    EXPECT_DOUBLE_EQ(m.Oldalak[0].Elemek[1].Hely.left(), 5);

    // Header and footer can leave the first page out.
    for (Sav& s : r.Savok) {
        if (s.Tipus == SavTipus::OldalFejlec || s.Tipus == SavTipus::OldalLablec)
            s.ElsoOldalon = false;
    }
    const OldalModell m2 = RiportElrendezes(r, TesztIdo());
    EXPECT_EQ(Szovegek(m2.Oldalak[0]).mid(0, 2), QStringList({"CIM", "1"}));
    EXPECT_FALSE(Szovegek(m2.Oldalak[0]).contains(QStringLiteral("FEJ")));
    EXPECT_EQ(Szovegek(m2.Oldalak[1]).first(), QStringLiteral("FEJ"));
}

TEST_F(RiportElrendezesTeszt, NoRowsStillPrintsTheFrame)
{
    Riport r = Egyszeru(100, 10, 0);
    r.SavHozzaadas(SavTipus::Cim, 10).Szoveg(QRectF(0, 0, 50, 5), QStringLiteral("CIM"));
    r.SavHozzaadas(SavTipus::Osszesito, 10).Osszeg(QRectF(0, 0, 50, 5), QStringLiteral("n"), SzamFormazo(0));
    r.SavHozzaadas(SavTipus::OldalLablec, 10).Rendszer(QRectF(0, 0, 50, 5), RendszerErtek::OldalLeiras);
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 1u);
    // The sum over no rows prints 0 rather than nothing, and the page count is 1.
    EXPECT_EQ(Szovegek(m.Oldalak[0]), QStringList({"CIM", "0", "Oldal: 1/1"}));

    // No source at all must behave like an empty one.
    r.Adat.reset();
    EXPECT_EQ(Szovegek(RiportElrendezes(r, TesztIdo()).Oldalak[0]), QStringList({"CIM", "0", "Oldal: 1/1"}));
}

TEST_F(RiportElrendezesTeszt, GroupsBreakOnTheirFieldAndOnNewPagesWhenAsked)
{
    Riport r = Egyszeru(200, 5, 0);
    auto adat = std::make_shared<TablaAdatforras>(
        QStringList{QStringLiteral("orszag"), QStringLiteral("varos"), QStringLiteral("n")});
    const struct {
        const char* o;
        const char* v;
        int n;
    } sorok[] = {
        {"HU", "Budapest", 1}, {"HU", "Budapest", 2}, {"HU", "Szeged", 3}, {"AT", "Wien", 4}, {"AT", "Graz", 5},
    };
    for (const auto& s : sorok)
        adat->SorHozzaadas({QString::fromLatin1(s.o), QString::fromLatin1(s.v), s.n});
    r.Adat = adat;
    Csoport kulso;
    // The source calls the column orszag: the break field is found without regard to case.
    kulso.TorespontMezo = QStringLiteral("ORSZAG");
    const int g0 = r.CsoportHozzaadas(kulso);
    Csoport belso;
    // The inner group breaks on a computed value, the first letter of the town: B, S, W, G.
    belso.Torespont = [](const RiportAdatforras& a, int sor) {
        return a.Ertek(sor, QStringLiteral("varos")).toString().left(1);
    };
    const int g1 = r.CsoportHozzaadas(belso);
    // The last argument ties a band to its group by the index that CsoportHozzaadas returned; the
    // group added first is the outer one.
    r.SavHozzaadas(SavTipus::CsoportFejlec, 5, g0).Mezo(QRectF(0, 0, 50, 4), QStringLiteral("orszag"));
    r.SavHozzaadas(SavTipus::CsoportFejlec, 5, g1).Mezo(QRectF(0, 0, 50, 4), QStringLiteral("varos"));
    r.SavHozzaadas(SavTipus::CsoportLablec, 5, g1).Osszeg(QRectF(0, 0, 50, 4), QStringLiteral("n"), SzamFormazo(0));
    Sav& l0 = r.SavHozzaadas(SavTipus::CsoportLablec, 5, g0);
    l0.Osszeg(QRectF(0, 0, 50, 4), QStringLiteral("n"),
              [](const QVariant& v) { return QStringLiteral("=") + Decimal::FromVariant(v).ToString(); });
    // Futo keeps this sum running over the group ends: the countries give 6 and 9, the running sum
    // 6 and 15.
    l0.Osszeg(QRectF(0, 0, 50, 4), QStringLiteral("n"),
              [](const QVariant& v) { return QStringLiteral("futo ") + Decimal::FromVariant(v).ToString(); })
        .Futo
        = true;

    QStringList mind;
    for (const RiportOldal& o : RiportElrendezes(r, TesztIdo()).Oldalak)
        mind += Szovegek(o);
    // A change of country also closes the open town group, and the inner footer comes before the
    // outer one. The 3 before Szeged is the sum 1 + 2; after Szeged the first 3 is the row and the
    // second its sum.
    EXPECT_EQ(mind, QStringList({"HU", "Budapest", "1", "2", "3", "Szeged", "3", "3", "=6", "futo 6", "AT", "Wien", "4",
                                 "4", "Graz", "5", "5", "=9", "futo 15"}));

    // All bands together take 85 mm of the 200, so the second page comes from this switch alone.
    r.Csoportok[g0].UjOldal = true;
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_EQ(Szovegek(m.Oldalak[1]).first(), QStringLiteral("AT"));
}

TEST_F(RiportElrendezesTeszt, GroupHeaderIsNotLeftAloneAtThePageBottom)
{
    Riport r = Egyszeru(50, 10, 5);
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("g"), QStringLiteral("n")});
    for (int i = 1; i <= 5; ++i)
        adat->SorHozzaadas({i <= 3 ? QStringLiteral("A") : QStringLiteral("B"), i});
    r.Adat = adat;
    Csoport c;
    c.TorespontMezo = QStringLiteral("g");
    const int g = r.CsoportHozzaadas(c);
    r.SavHozzaadas(SavTipus::CsoportFejlec, 10, g).Mezo(QRectF(0, 0, 50, 4), QStringLiteral("g"));
    // Page 1: A, 1, 2, 3 leave 10 mm: room for the header B but not for its first row.
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    // B needs 20 mm together with row 4, so both go over; page 2 then holds 30 mm.
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_EQ(Szovegek(m.Oldalak[0]), QStringList({"A", "1", "2", "3"}));
    EXPECT_EQ(Szovegek(m.Oldalak[1]), QStringList({"B", "4", "5"}));
}

Riport HosszuSzoveg(int sorok, bool egybenTartas)
{
    Riport r = Egyszeru(60, 6, 0);
    r.Oldal.Margo = Margok{5, 5, 5, 5};
    QStringList szoveg;
    for (int i = 1; i <= sorok; ++i)
        szoveg << QStringLiteral("sor%1").arg(i);
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("n"), QStringLiteral("szoveg")});
    adat->SorHozzaadas({1, QStringLiteral("elso")});
    adat->SorHozzaadas({2, szoveg.join(u'\n')});
    r.Adat = adat;
    // Drops the detail band of Egyszeru, since the long row needs a growing band instead. The 60
    // mm page less its margins and the 5 mm header leaves 45 mm for rows, from 10 to 55.
    r.Savok.clear();
    r.SavHozzaadas(SavTipus::OldalFejlec, 5).Szoveg(QRectF(0, 0, 50, 4), QStringLiteral("FEJ"));
    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, 6);
    d.Nyujthato = true;
    d.EgybenTartas = egybenTartas;
    d.Mezo(QRectF(0, 0, 10, 5), QStringLiteral("n")).Font(QStringLiteral("Arial"), 8);
    d.Mezo(QRectF(12, 0, 60, 5), QStringLiteral("szoveg")).Font(QStringLiteral("Arial"), 8).Tordel();
    // SavhozNyujt makes the rule follow the band's grown height, not its designed 6 mm.
    d.Vonal(QRectF(0, 0, 80, 6), VonalPozicio::Bal).SavhozNyujt = true;
    return r;
}

TEST_F(RiportElrendezesTeszt, AGrowingRowLongerThanAPageIsSplitBetweenLines)
{
    const OldalModell m = RiportElrendezes(HosszuSzoveg(40, false), TesztIdo());
    ASSERT_GE(m.Oldalak.size(), 3u);
    PngMentes(OldalKep(m, 0, 150), QStringLiteral("darabolt-1.png"));
    PngMentes(OldalKep(m, 1, 150), QStringLiteral("darabolt-2.png"));
    QStringList sorok;
    for (const RiportOldal& o : m.Oldalak) {
        EXPECT_EQ(Szovegek(o).first(), QStringLiteral("FEJ"));
        for (const OldalElem& e : o.Elemek) {
            EXPECT_LE(e.Hely.bottom(), 55 + 1e-9) << "page " << o.Szam;
            // The long text comes back in one piece per page. Adding up the pieces in page order
            // must give sor1 to sor40, with no line lost or printed twice at a break.
            if (e.Sorok.value(0).startsWith(QStringLiteral("sor")))
                sorok += e.Sorok;
        }
    }
    QStringList varhato;
    for (int i = 1; i <= 40; ++i)
        varhato << QStringLiteral("sor%1").arg(i);
    EXPECT_EQ(sorok, varhato);
    // The row's rule goes on with it on every page.
    for (const RiportOldal& o : m.Oldalak) {
        int vonalak = 0;
        for (const OldalElem& e : o.Elemek)
            vonalak += e.Tipus == ElemTipus::Vonal;
        // Page 1 has the rule of the short row and that of the long row's first part, hence two.
        EXPECT_EQ(vonalak, o.Szam == 1 ? 2 : 1) << o.Szam;
    }
    // The first page is filled: the long row starts under the first one.
    EXPECT_TRUE(Szovegek(m.Oldalak[0]).contains(QStringLiteral("2")));
}

TEST_F(RiportElrendezesTeszt, KeepTogetherMovesTheRowToTheNextPage)
{
    // Row 1 takes 6 of the 45 mm. Thirteen lines of 8 pt need more than the 39 mm left but less
    // than a whole page, so keeping them together moves the row without splitting it.
    const OldalModell m = RiportElrendezes(HosszuSzoveg(13, true), TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_EQ(Szovegek(m.Oldalak[0]), QStringList({"FEJ", "1", "elso"}));
    EXPECT_EQ(Szovegek(m.Oldalak[1]).mid(0, 2), QStringList({"FEJ", "2"}));

    // Without keep-together the same row starts on the first page.
    const OldalModell m2 = RiportElrendezes(HosszuSzoveg(13, false), TesztIdo());
    EXPECT_TRUE(Szovegek(m2.Oldalak[0]).contains(QStringLiteral("2")));
}

TEST_F(RiportElrendezesTeszt, ShiftedElementsFollowTheGrowingOne)
{
    Riport r = Egyszeru(200, 10, 0);
    r.Adat.reset();
    Sav& s = r.SavHozzaadas(SavTipus::Cim, 12);
    s.Nyujthato = true;
    s.Szoveg(QRectF(0, 0, 20, 4), QStringLiteral("egy ketto harom negy ot hat het nyolc"))
        .Font(QStringLiteral("Arial"), 10)
        .Tordel()
        .Neve(QStringLiteral("a"));
    // EltolasElemhez names the element to follow. The next text writes it as A, so the name is
    // matched without case; mellette names none and stays where it is.
    s.Szoveg(QRectF(0, 5, 20, 4), QStringLiteral("alatta")).EltolasElemhez = QStringLiteral("a");
    Elem& b = s.Szoveg(QRectF(0, 10, 20, 2), QStringLiteral("meg alatta"));
    b.EltolasElemhez = QStringLiteral("A");
    s.Szoveg(QRectF(30, 5, 20, 4), QStringLiteral("mellette"));
    r.SavHozzaadas(SavTipus::Osszesito, 5).Szoveg(QRectF(0, 0, 20, 4), QStringLiteral("vege"));

    const RiportOldal o = RiportElrendezes(r, TesztIdo()).Oldalak[0];
    const OldalElem& a = o.Elemek[0];
    // 4 mm is the designed height, so this is the growth that the linked elements must move by.
    const double noves = a.Hely.height() - 4;
    ASSERT_GT(noves, 5);
    EXPECT_DOUBLE_EQ(o.Elemek[1].Hely.top(), 5 + noves);
    EXPECT_DOUBLE_EQ(o.Elemek[2].Hely.top(), 10 + noves);
    EXPECT_DOUBLE_EQ(o.Elemek[3].Hely.top(), 5);
    // The band grew as far as its lowest element: the summary follows it.
    EXPECT_NEAR(o.Elemek[4].Hely.top(), 12 + noves, 1e-9);
}

TEST_F(RiportElrendezesTeszt, FixedTextsKeepTheirHeightAndAlignment)
{
    Riport r = Egyszeru(200, 10, 0);
    r.Adat.reset();
    Sav& s = r.SavHozzaadas(SavTipus::Cim, 30);
    const QString hosszu = QStringLiteral("egy ketto harom negy ot hat het nyolc kilenc tiz");
    // 10 pt lines are about 4 mm: two fit in 10 mm.
    s.Szoveg(QRectF(0, 0, 20, 10), hosszu).Font(QStringLiteral("Arial"), 10).Tordel(false);
    s.Szoveg(QRectF(30, 0, 40, 10), QStringLiteral("lent")).Font(QStringLiteral("Arial"), 10).Igazit(Qt::AlignBottom);
    s.Szoveg(QRectF(30, 10, 40, 10), QStringLiteral("kozep"))
        .Font(QStringLiteral("Arial"), 10)
        .Igazit(Qt::AlignVCenter);
    s.Szoveg(QRectF(80, 0, 10, 5), QStringLiteral("nagyon hosszu egy sorban")).Font(QStringLiteral("Arial"), 10);
    const RiportOldal o = RiportElrendezes(r, TesztIdo()).Oldalak[0];
    EXPECT_EQ(o.Elemek[0].Sorok.size(), 2);
    EXPECT_DOUBLE_EQ(o.Elemek[0].Hely.height(), 10);
    // SzovegY is the text's offset in its box. At the bottom, offset plus line height is the 10 mm
    // of the box; centred, equal gaps stand above and below, so twice the offset plus the line
    // height gives 10.
    EXPECT_NEAR(o.Elemek[1].SzovegY + o.Elemek[1].SorMagassag, 10, 1e-9);
    EXPECT_NEAR(2 * o.Elemek[2].SzovegY + o.Elemek[2].SorMagassag, 10, 1e-9);
    // Without word-wrap the text stays on one line, whatever its width.
    EXPECT_EQ(o.Elemek[3].Sorok, QStringList{QStringLiteral("nagyon hosszu egy sorban")});
}

TEST_F(RiportElrendezesTeszt, FieldsComeFromTheirOwnSourceOrAComputation)
{
    Riport r = Egyszeru(200, 5, 2);
    auto fej = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("PartnerNev")});
    fej->SorHozzaadas({U("Őz Bt.")});
    Sav& c = r.SavHozzaadas(SavTipus::Cim, 5);
    c.Mezo(QRectF(0, 0, 50, 4), QStringLiteral("partnernev")).Forras = fej;
    c.Mezo(QRectF(0, 0, 50, 4), QStringLiteral("nincs ilyen"));
    // The result 200 shows what the function is given: the report's source with two rows and, in
    // the title, row 0.
    c.Szamitott(QRectF(0, 0, 50, 4),
                [](const RiportAdatforras* a, int sor) { return QVariant(a ? a->SorokSzama() * 100 + sor : -1); });
    c.Mezo(QRectF(0, 0, 50, 4), QString(), [](const QVariant&) { return QStringLiteral("formazott"); });
    Sav& d = r.Savok[0];
    d.Szamitott(QRectF(50, 0, 20, 4), [](const RiportAdatforras* a, int sor) {
        return QVariant::fromValue(Decimal::FromVariant(a->Ertek(sor, QStringLiteral("n"))) / Decimal(4));
    });
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    // An unknown field prints nothing (no line at all).
    EXPECT_EQ(Szovegek(m.Oldalak[0]), QStringList({U("Őz Bt."), "200", "formazott", "1", "0,25", "2", "0,5"}));
}

TEST_F(RiportElrendezesTeszt, SystemValuesAndTheirFormatters)
{
    const QDateTime ido = TesztIdo();
    EXPECT_EQ(RendszerErtekSzoveg(RendszerErtek::OldalLeiras, 1, 3, ido), QStringLiteral("Oldal: 1/3"));
    EXPECT_EQ(RendszerErtekSzoveg(RendszerErtek::OldalSzam, 2, 3, ido), QStringLiteral("2"));
    EXPECT_EQ(RendszerErtekSzoveg(RendszerErtek::OldalakSzama, 2, 3, ido), QStringLiteral("3"));
    EXPECT_EQ(RendszerErtekSzoveg(RendszerErtek::NyomtatasDatuma, 1, 1, ido), QStringLiteral("2024.05.06."));
    EXPECT_EQ(RendszerErtekSzoveg(RendszerErtek::NyomtatasIdeje, 1, 1, ido), QStringLiteral("2024.05.06. 14:30"));

    // 30 mm less the 5 mm footer leaves room for two rows of 10 mm, so four rows give two pages.
    Riport r = Egyszeru(30, 10, 4);
    Sav& l = r.SavHozzaadas(SavTipus::OldalLablec, 5);
    // The formatter gets the raw value, a number or a date, not the default text.
    l.Rendszer(QRectF(0, 0, 20, 4), RendszerErtek::OldalSzam).Formaz([](const QVariant& v) {
        return QStringLiteral("- %1 -").arg(v.toInt());
    });
    l.Rendszer(QRectF(0, 0, 20, 4), RendszerErtek::NyomtatasDatuma).Formaz([](const QVariant& v) {
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    });
    const OldalModell m = RiportElrendezes(r, ido);
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_TRUE(Szovegek(m.Oldalak[1]).contains(QStringLiteral("- 2 -")));
    EXPECT_TRUE(Szovegek(m.Oldalak[1]).contains(QStringLiteral("2024-05-06")));
}

TEST_F(RiportElrendezesTeszt, DefaultValueTexts)
{
    EXPECT_EQ(RiportErtekSzoveg(QVariant::fromValue(Decimal::FromUnits(-12345, 2))), QStringLiteral("-123,45"));
    EXPECT_EQ(RiportErtekSzoveg(QDate(2024, 2, 29)), QStringLiteral("2024.02.29."));
    EXPECT_EQ(RiportErtekSzoveg(QDateTime(QDate(2024, 2, 29), QTime(8, 5))), QStringLiteral("2024.02.29. 08:05"));
    EXPECT_EQ(RiportErtekSzoveg(QVariant()), QString());
    EXPECT_EQ(RiportErtekSzoveg(QStringLiteral("szöveg")), U("szöveg"));
    // A number given as text is formatted too, padded to two decimals; a null gives an empty text,
    // not 0.
    EXPECT_EQ(SzamFormazo(2)(QStringLiteral("-1234.5")), U("-1 234,50"));
    EXPECT_EQ(SzamFormazo(2)(QVariant()), QString());
}

TEST_F(RiportElrendezesTeszt, PaperSizes)
{
    OldalBeallitas o;
    EXPECT_EQ(o.Meret(), QSizeF(210, 297));
    o.Fekvo = true;
    EXPECT_EQ(o.Meret(), QSizeF(297, 210));
    o.Papir = PapirMeret::A5;
    EXPECT_EQ(o.Meret(), QSizeF(210, 148));
    o.Fekvo = false;
    o.Papir = PapirMeret::Egyedi;
    o.EgyediMeret = QSizeF(110, 220);
    EXPECT_EQ(o.Meret(), QSizeF(110, 220));
    o.Papir = PapirMeret::Letter;
    EXPECT_EQ(o.Meret(), QSizeF(215.9, 279.4));
}

// The preparation sees each row's page and whether the row is the first of its page, and is
// asked again when a row moves on to the next page.
TEST_F(RiportElrendezesTeszt, PreparedBandsFollowTheirRowAndPage)
{
    Riport r = Egyszeru(50, 10, 6); // 5 rows a page
    Sav& d = r.Savok.back();
    d.Szoveg(QRectF(60, 0, 30, 4), QString()).Neve(QStringLiteral("jel")).Font(QStringLiteral("Arial"), 8);
    d.Elokeszites = [](Sav& s, const SavHelyzet& h) {
        for (Elem& e : s.Elemek) {
            if (e.Nev == QStringLiteral("jel"))
                e.Szoveg = QStringLiteral("%1/%2%3").arg(h.Sor + 1).arg(h.Oldal).arg(h.ElsoAzOldalon ? "*" : "");
        }
        // The fourth row is twice as high: it no longer fits on the first page.
        if (h.Sor == 3)
            s.Magassag = 25;
    };
    // Rows 1 to 3 take 30 mm, so the 25 mm of row 4 no longer fit in 50. It is prepared again for
    // page 2, hence 4/2*. Rows 5 and 6 are back at 10 mm: a height set for one row does not carry
    // over, or page 2 could not hold all three.
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_EQ(Szovegek(m.Oldalak[0]), (QStringList{"1", "1/1*", "2", "2/1", "3", "3/1"}));
    EXPECT_EQ(Szovegek(m.Oldalak[1]), (QStringList{"4", "4/2*", "5", "5/2", "6", "6/2"}));
}

// A page header that prints its page and the summary's first page, "fej 2 (1)".
Sav& OsszesitotFigyeloFejlec(Riport& r)
{
    Sav& fej = r.SavHozzaadas(SavTipus::OldalFejlec, 5);
    fej.Szoveg(QRectF(0, 0, 90, 4), QString()).Font(QStringLiteral("Arial"), 8);
    fej.Elokeszites = [](Sav& s, const SavHelyzet& h) {
        s.Elemek[0].Szoveg = QStringLiteral("fej %1 (%2)").arg(h.Oldal).arg(h.OsszesitoKezdoOldal);
        // OsszesitoKezdoOldal is 0 as long as the summary has not begun. Afterwards the text shows
        // only up to the page where it began: with a start on page 1, page 2 fails 2 <= 1 and the
        // text is hidden.
        s.Elemek[0].Lathato = h.OsszesitoKezdoOldal == 0 || h.Oldal <= h.OsszesitoKezdoOldal;
    };
    return fej;
}

// A page header prepared per page knows when the summary began: the pages that hold only the
// summary's continuation can leave out what belongs to the rows.
TEST_F(RiportElrendezesTeszt, PageHeaderKnowsWhereTheSummaryBegan)
{
    Riport r = Egyszeru(60, 10, 3);
    OsszesitotFigyeloFejlec(r);
    // Header and three rows leave 25 mm on page 1. The summary begins there and its 30 lines run
    // over at least two more pages.
    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 4);
    o.Nyujthato = true;
    QStringList sorok;
    for (int i = 1; i <= 30; ++i)
        sorok << QStringLiteral("s%1").arg(i);
    o.Szoveg(QRectF(0, 0, 90, 4), sorok.join(u'\n')).Font(QStringLiteral("Arial"), 8).Tordel();
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_GE(m.Oldalak.size(), 3u);
    // The header of page 1 is prepared before the summary begins on it, so it still sees 0.
    EXPECT_EQ(Szovegek(m.Oldalak[0]).value(0), QStringLiteral("fej 1 (0)"));
    for (size_t i = 1; i < m.Oldalak.size(); ++i)
        EXPECT_FALSE(Szovegek(m.Oldalak[i]).value(0).startsWith(QStringLiteral("fej"))) << i;
    EXPECT_TRUE(Szovegek(m.Oldalak[1]).value(0).startsWith(QStringLiteral("s")));
}

// A summary that does not begin on the rows' last page begins on the next one, whose header
// is still that of a page with rows.
TEST_F(RiportElrendezesTeszt, SummaryMovedWholeBeginsOnTheNextPage)
{
    Riport r = Egyszeru(60, 10, 5);
    OsszesitotFigyeloFejlec(r);
    // Header and five rows fill 55 of the 60 mm, so the 20 mm summary moves whole. Page 2 opens
    // before the summary starts, so its header sees 0 and stays visible.
    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 20);
    o.Szoveg(QRectF(0, 0, 90, 4), QStringLiteral("vége")).Font(QStringLiteral("Arial"), 8);
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_EQ(Szovegek(m.Oldalak[1]).value(0), QStringLiteral("fej 2 (0)"));
    EXPECT_EQ(Szovegek(m.Oldalak[1]).back(), U("vége"));
}

// The measures a definition stacks its elements by are those of the layout.
TEST_F(RiportElrendezesTeszt, MeasuredHeightsAreThoseOfTheLayout)
{
    Riport r;
    r.Oldal.Margo = Margok{0, 0, 0, 0};
    Sav& c = r.SavHozzaadas(SavTipus::Cim, 5);
    c.Nyujthato = true;
    Elem& e = c.Szoveg(QRectF(0, 0, 30, 3), U("Egy hosszabb szöveg, amely több sorba törik a keskeny hasábban"))
                  .Font(QStringLiteral("Arial"), 9)
                  .Tordel();
    const double h = ElemMagassag(e);
    // A copy, so the element in the band still grows when it is laid out.
    Elem fix = e;
    fix.Nyujthato = false;
    EXPECT_DOUBLE_EQ(ElemMagassag(fix), 3);
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m.Oldalak[0].Elemek.size(), 1u);
    EXPECT_NEAR(m.Oldalak[0].Elemek[0].Hely.height(), h, 1e-9);
    EXPECT_GT(m.Oldalak[0].Elemek[0].Sorok.size(), 2);
    // The height is whole lines only, without padding, so it can be worked out from the line
    // count.
    EXPECT_NEAR(h, m.Oldalak[0].Elemek[0].Sorok.size() * SorMagassag(e.Betu), 1e-9);
}

// A growing band of separate one-line texts that does not fit splits between them: what fits
// stays on the page, the rest goes on from the top of the next.
TEST_F(RiportElrendezesTeszt, ABandOfOneLineTextsSplitsBetweenThem)
{
    Riport r = Egyszeru(60, 10, 3);
    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 60);
    o.Nyujthato = true;
    // Text i starts at 6i mm and is 4 mm high. In the 30 mm left on page 1, s5 ends at 28 and
    // fits, while s6 would start at 30.
    for (int i = 0; i < 10; ++i)
        o.Szoveg(QRectF(0, i * 6, 90, 4), QStringLiteral("s%1").arg(i + 1)).Font(QStringLiteral("Arial"), 8);
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m.Oldalak.size(), 2u);
    // Three rows of 10 mm leave 30 mm: five texts of the summary.
    EXPECT_EQ(Szovegek(m.Oldalak[0]), (QStringList{"1", "2", "3", "s1", "s2", "s3", "s4", "s5"}));
    EXPECT_EQ(Szovegek(m.Oldalak[1]).first(), QStringLiteral("s6"));
    // s6 loses its 30 mm offset from the band's top and starts at the top of the page.
    EXPECT_NEAR(m.Oldalak[1].Elemek.front().Hely.top(), 0, 1e-9);
    // With keep-together it moves whole instead.
    r.Savok.back().EgybenTartas = true;
    const OldalModell egyben = RiportElrendezes(r, TesztIdo());
    EXPECT_EQ(Szovegek(egyben.Oldalak[0]), (QStringList{"1", "2", "3"}));
}

} // namespace
