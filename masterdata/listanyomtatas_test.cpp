/*
 * Checks the printed partner and product lists and the address labels without a printer: small
 * in-memory tables go into the report builders, RiportElrendezes lays the report out at a fixed
 * time, and the resulting page model is compared element by element. The simple and detailed
 * layouts are pinned as complete text dumps, while the paging, filter, column width and label
 * tests search the model through shared lookup helpers. Further tests save options and load them
 * again, checking the stored keys and values, and read the company settings from a test database.
 * Positions and sizes are in millimetres throughout.
 */
#include "masterdata/listanyomtatas.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/report/riportoldal.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"

using namespace Qt::StringLiterals;

namespace {

// Passed to each layout as the print time, so the date in the title band is the constant text
// "2026.03.14. 09:05" and the dumps can be compared literally.
const QDateTime kIdo(QDate(2026, 3, 14), QTime(9, 5));

// The order is a contract with Partnerek, which adds its row values by position: sixteen names
// here, sixteen values there. A field inserted in only one of the two places shifts the later
// values under wrong names.
const QStringList kPartnerMezok{u"ID"_s,      u"SZLANEV"_s, u"SZLAIRSZ"_s,  u"SZLAVAROS"_s,
                                u"SZLACIM"_s, u"POSIRSZ"_s, u"POSVAROS"_s,  u"POSCIM"_s,
                                u"TELEFON"_s, u"FAX"_s,     u"ADOSZAM"_s,   u"EUADOSZAM"_s,
                                u"EMAIL"_s,   u"POSNEV"_s,  u"POSORSZAG"_s, u"KAPCSOLATTARTO"_s};

// Filled by position in the tests, so reordering the members silently changes the test data. The
// empty defaults let a test stop after the last value it needs, as {12, name} does for a partner
// without an address.
struct Partner {
    int id = 0;
    QString nev = {}, irsz = {}, varos = {}, cim = {}, posIrsz = {}, posVaros = {}, posCim = {}, tel = {}, fax = {},
            email = {};
};

std::shared_ptr<TablaAdatforras> Partnerek(const std::vector<Partner>& p)
{
    // Columns that Partner has no member for get constants: the same tax number and contact for
    // each row, and an empty EU tax number and postal country. The postal name repeats the billing
    // name.
    auto t = std::make_shared<TablaAdatforras>(kPartnerMezok);
    for (const Partner& x : p)
        t->SorHozzaadas({x.id, x.nev, x.irsz, x.varos, x.cim, x.posIrsz, x.posVaros, x.posCim, x.tel, x.fax,
                         u"12345678-2-42"_s, QString(), x.email, x.nev, QString(), u"Kiss Anna"_s});
    return t;
}

std::shared_ptr<TablaAdatforras> SokPartner(int n)
{
    std::vector<Partner> p;
    // Ids run from 1 to n and number the names and streets too. With n = 0 the result still has
    // its column names but no rows, which the empty list test relies on.
    for (int i = 1; i <= n; ++i)
        p.push_back({i, u"Partner %1"_s.arg(i), u"1111"_s, u"Budapest"_s, u"Fő utca %1."_s.arg(i)});
    return Partnerek(p);
}

ListaFejAdatok Fej()
{
    ListaFejAdatok f;
    f.Sor1 = u"Példa Kereskedelmi Kft."_s;
    f.Sor2 = u"1111 Budapest, Kő utca 2."_s;
    return f;
}

// The page's elements of a kind, in the order they were laid.
std::vector<const OldalElem*> Elemek(const OldalModell& m, int oldal, ElemTipus tipus)
{
    // The pointers refer to elements inside the model, so the model must outlive the returned
    // vector and must not be changed meanwhile.
    std::vector<const OldalElem*> v;
    for (const OldalElem& e : m.Oldalak.at(oldal).Elemek) {
        // Asking for Szoveg also returns Mezo and Rendszer elements, so a test can look for a
        // printed text without knowing how the layout produced it. Other kinds are matched
        // exactly.
        const bool szoveges = e.Tipus == ElemTipus::Szoveg || e.Tipus == ElemTipus::Mezo
                              || e.Tipus == ElemTipus::Rendszer;
        if (e.Tipus == tipus || (tipus == ElemTipus::Szoveg && szoveges))
            v.push_back(&e);
    }
    return v;
}

// The text element of the page that prints exactly this text; nullptr when none.
const OldalElem* Szoveg(const OldalModell& m, int oldal, const QString& szoveg)
{
    for (const OldalElem* e : Elemek(m, oldal, ElemTipus::Szoveg)) {
        // The lines of an element are joined before comparing, so a text of several lines is found
        // only when the caller gives them all, separated by newlines. If the same text is printed
        // twice, the first one laid is returned.
        if (e->Sorok.join(u'\n') == szoveg)
            return e;
    }
    return nullptr;
}

QStringList Szovegek(const OldalModell& m, int oldal)
{
    // Keeps duplicates and empty texts, so a test can count how many times something is printed;
    // Szoveg stops at the first match and cannot tell.
    QStringList s;
    for (const OldalElem* e : Elemek(m, oldal, ElemTipus::Szoveg))
        s << e->Sorok.join(u'\n');
    return s;
}

} // namespace

TEST(ListaNyomtatas, CimEsTelefonSzovegek)
{
    // Blank parts count as empty, so three blank parts give no text at all. One filled part is
    // enough to keep the separators: a city alone gives " Győr, " with its leading space and
    // trailing comma and space.
    const struct {
        const char *irsz, *varos, *cim, *varhato;
    } cimek[] = {
        {"1111", "Budapest", "Fő utca 1.", "1111 Budapest, Fő utca 1."},
        {"", "", "", ""},
        {" ", "", " ", ""},
        {"", "Győr", "", " Győr, "},
    };
    for (const auto& c : cimek)
        EXPECT_EQ(ListaCim(QString::fromUtf8(c.irsz), QString::fromUtf8(c.varos), QString::fromUtf8(c.cim)),
                  QString::fromUtf8(c.varhato))
            << c.cim;

    // Equal numbers are merged under one "Tel/Fax:" label, and blank ones are left out with their
    // label. A phone without a fax keeps the space that would separate the two, hence the trailing
    // space in the second case.
    const struct {
        const char *tel, *fax, *varhato;
    } tf[] = {
        {"06 1 234 5678", "06 1 234 5678", "Tel/Fax: 06 1 234 5678"},
        {"06 1 234 5678", "", "Tel: 06 1 234 5678 "},
        {"", "06 1 999 0000", "Fax: 06 1 999 0000"},
        {"111", "222", "Tel: 111 Fax: 222"},
        {" ", " ", ""},
        {"", "", ""},
    };
    for (const auto& c : tf)
        EXPECT_EQ(TelefonFaxSzoveg(QString::fromUtf8(c.tel), QString::fromUtf8(c.fax)), QString::fromUtf8(c.varhato))
            << c.tel << " / " << c.fax;
}

TEST(ListaNyomtatas, EgyszeruPartnerListaOldalModellje)
{
    PartnerListaOpciok o;
    o.Racsozas = true;
    // The second partner has no address or phone. Its two cells still appear in the dump as
    // elements without text, not as missing elements.
    const auto adat = Partnerek(
        {{7, u"Ábel és Társa Bt."_s, u"1111"_s, u"Budapest"_s, u"Fő utca 1."_s, {}, {}, {}, u"06 1 234 5678"_s},
         {12, u"Címtelen Kft."_s}});
    const OldalModell m = RiportElrendezes(PartnerListaRiport(o, Fej(), adat), kIdo);
    ASSERT_EQ(m.Oldalak.size(), 1u);
    EXPECT_EQ(m.DokumentumNev, u"Partnernyilvántartás"_s);
    EXPECT_FALSE(m.Oldal.Fekvo);
    // After the page number and the kind letter come left, top, width and height. Rows are 5 mm
    // high and their text starts 0.5 mm lower: the second row's shading begins at 39.0, its text
    // at 39.5. With the grid on there is a rule at the top of both rows (34.0 and 39.0), and
    // another closes the list at 44.0.
    EXPECT_EQ(OldalModellSzoveg(m), uR"(1 T 8.0 8.0 160.0 4.0 Példa Kereskedelmi Kft.
1 T 8.0 12.0 67.7 4.0 1111 Budapest, Kő utca 2.
1 T 175.0 8.0 27.3 4.0 2026.03.14. 09:05
1 T 78.8 17.0 52.6 7.0 Partnernyilvántartás
1 T 75.5 24.0 59.3 4.0 ( 2 partner )
1 T 8.0 29.5 9.0 4.0 Kód
1 T 18.6 29.5 73.3 4.0 Név
1 T 92.4 29.5 78.3 4.0 Számlázási cím
1 T 171.2 29.5 31.0 4.0 Telefon
1 L 8.0 33.5 194.2 0.5
1 L 8.0 34.0 194.2 0.0
1 T 8.0 34.5 9.0 4.0 7
1 T 18.6 34.5 73.3 4.0 Ábel és Társa Bt.
1 T 92.4 34.5 78.3 4.0 1111 Budapest, Fő utca 1.
1 T 171.2 34.5 31.0 4.0 06 1 234 5678
1 B 8.0 39.0 194.2 5.0
1 L 8.0 39.0 194.2 0.0
1 T 8.0 39.5 9.0 4.0 12
1 T 18.6 39.5 73.3 4.0 Címtelen Kft.
1 T 92.4 39.5 78.3 4.0
1 T 171.2 39.5 31.0 4.0
1 L 8.0 44.0 194.2 0.0
1 T 181.2 284.5 20.7 4.0 1/1 oldal
)"_s);
}

TEST(ListaNyomtatas, ReszletesPartnerListaKetSoraEsAzonosCim)
{
    // Three cases for the postal address: equal to the billing one, different from it, and empty.
    // The first must be hidden, the second printed, and the third must leave the cell empty
    // instead of printing a lone comma. The phone and fax pairs likewise cover equal, fax only and
    // different numbers.
    const auto adat = Partnerek({
        {1, u"Azonos Kft."_s, u"1111"_s, u"Budapest"_s, u"Fő utca 1."_s, u"1111"_s, u"Budapest"_s, u"Fő utca 1."_s,
         u"111"_s, u"111"_s, u"info@azonos.hu"_s},
        {2,
         u"Postás Bt."_s,
         u"6720"_s,
         u"Szeged"_s,
         u"Tisza L. krt. 2."_s,
         u"6701"_s,
         u"Szeged"_s,
         u"Pf. 12"_s,
         {},
         u"222"_s,
         u"  "_s},
        {3, u"Üres posta Kft."_s, u"9021"_s, u"Győr"_s, u"Baross út 3."_s, {}, {}, {}, u"333"_s, u"444"_s},
    });
    PartnerListaOpciok o;
    o.Reszletes = true;
    o.Satirozas = false;
    const OldalModell m = RiportElrendezes(PartnerListaRiport(o, Fej(), adat), kIdo);
    ASSERT_EQ(m.Oldalak.size(), 1u);
    EXPECT_TRUE(m.Oldal.Fekvo);
    // A partner takes two text lines, 4 mm apart, in a 9 mm row: the first at 38.5 and 42.5, the
    // next from 47.5. With shading and grid off there are no B elements, and the only rules are
    // the one under the titles and the closing one at 65.0.
    EXPECT_EQ(OldalModellSzoveg(m), uR"(1 T 8.0 8.0 240.0 4.0 Példa Kereskedelmi Kft.
1 T 8.0 12.0 110.0 4.0 1111 Budapest, Kő utca 2.
1 T 262.0 8.0 27.3 4.0 2026.03.14. 09:05
1 T 122.3 17.0 52.6 7.0 Partnernyilvántartás
1 T 118.9 24.0 59.3 4.0 ( 3 partner )
1 T 8.0 29.5 9.0 4.0 Kód
1 T 18.6 29.5 73.0 4.0 Név
1 T 92.4 29.5 74.9 4.0 Számlázási cím
1 T 92.4 33.5 74.9 4.0 Postázási (szállítási cím)
1 T 167.8 29.5 73.3 4.0 Kapcsolattartó
1 T 167.8 33.5 73.3 4.0 Telefon / Fax
1 T 241.9 29.5 24.9 4.0 Adószám
1 T 267.3 29.5 22.0 4.0 EU adószám
1 T 241.9 33.5 47.4 4.0 E-mail cím
1 L 8.0 37.5 281.3 0.5
1 T 8.0 38.5 9.0 4.0 1
1 T 18.6 38.5 73.0 4.0 Azonos Kft.
1 T 92.4 38.5 74.9 4.0 1111 Budapest, Fő utca 1.
1 T 92.4 42.5 74.9 4.0
1 T 167.8 38.5 73.3 4.0 Kiss Anna
1 T 167.8 42.5 73.3 4.0 Tel/Fax: 111
1 T 241.9 38.5 24.9 4.0 12345678-2-42
1 T 267.3 38.5 22.0 4.0
1 T 241.9 42.5 47.4 4.0 info@azonos.hu
1 T 8.0 47.5 9.0 4.0 2
1 T 18.6 47.5 73.0 4.0 Postás Bt.
1 T 92.4 47.5 74.9 4.0 6720 Szeged, Tisza L. krt. 2.
1 T 92.4 51.5 74.9 4.0 6701 Szeged, Pf. 12
1 T 167.8 47.5 73.3 4.0 Kiss Anna
1 T 167.8 51.5 73.3 4.0 Fax: 222
1 T 241.9 47.5 24.9 4.0 12345678-2-42
1 T 267.3 47.5 22.0 4.0
1 T 241.9 51.5 47.4 4.0
1 T 8.0 56.5 9.0 4.0 3
1 T 18.6 56.5 73.0 4.0 Üres posta Kft.
1 T 92.4 56.5 74.9 4.0 9021 Győr, Baross út 3.
1 T 92.4 60.5 74.9 4.0
1 T 167.8 56.5 73.3 4.0 Kiss Anna
1 T 167.8 60.5 73.3 4.0 Tel: 333 Fax: 444
1 T 241.9 56.5 24.9 4.0 12345678-2-42
1 T 267.3 56.5 22.0 4.0
1 T 241.9 60.5 47.4 4.0
1 L 8.0 65.0 281.3 0.0
1 T 263.1 197.5 26.1 4.0 1/1 oldal
)"_s);

    // Without hiding the postal address that equals the billing one is printed too.
    o.AzonosCimRejt = false;
    const OldalModell m2 = RiportElrendezes(PartnerListaRiport(o, Fej(), adat), kIdo);
    const QStringList s = Szovegek(m2, 0);
    // Counted rather than looked up, because the billing address is printed in either case; only
    // the second occurrence shows that the option took effect.
    EXPECT_EQ(s.count(u"1111 Budapest, Fő utca 1."_s), 2);
}

TEST(ListaNyomtatas, SatirozasOldalankentUjraindulEsOldaltores)
{
    // Shading stays on by default here, and the frames checked below depend on it.
    PartnerListaOpciok o;
    o.Datum = false;
    const OldalModell m = RiportElrendezes(PartnerListaRiport(o, Fej(), SokPartner(130)), kIdo);
    // At least three pages are needed so that a first, a middle and a last page are all covered.
    ASSERT_GE(m.Oldalak.size(), 3u);
    const int oldalak = static_cast<int>(m.Oldalak.size());
    int sorok = 0;
    for (int p = 0; p < oldalak; ++p) {
        // Detail rows: the right-aligned codes left of the names.
        std::vector<double> sorY;
        for (const OldalElem* e : Elemek(m, p, ElemTipus::Szoveg)) {
            bool szam = false;
            e->Sorok.value(0).toInt(&szam);
            // Heading lines start at the same left edge but are far wider than the 9 mm code
            // column, and the "Kód" title has the same box but is not a number. Both conditions
            // together leave only the detail rows.
            if (szam && qFuzzyCompare(e->Hely.left(), 8.0) && e->Hely.width() < 9.1)
                sorY.push_back(e->Hely.top());
        }
        sorok += static_cast<int>(sorY.size());
        const auto arnyek = Elemek(m, p, ElemTipus::Keret);
        // The second, fourth and so on row of a page is shaded, so a page with 5 rows has 2
        // frames. Counting starts again on each page, whatever the last row of the previous one
        // was. It must be an ASSERT: the equality keeps the index 2 * i + 1 below within sorY.
        ASSERT_EQ(arnyek.size(), sorY.size() / 2) << "page " << p + 1;
        for (size_t i = 0; i < arnyek.size(); ++i)
            EXPECT_NEAR(arnyek[i]->Hely.top() + 0.5, sorY[2 * i + 1], 0.01) << "page " << p + 1;
        // Every page has its column titles and its page number; no date when it is off.
        EXPECT_NE(Szoveg(m, p, u"Számlázási cím"_s), nullptr) << p + 1;
        // The total belongs to the text on the first page as well, so it has to be known before
        // the page numbers are printed.
        EXPECT_NE(Szoveg(m, p, u"%1/%2 oldal"_s.arg(p + 1).arg(oldalak)), nullptr) << p + 1;
    }
    // The sum over the pages shows that no row is lost or printed twice at a page break.
    EXPECT_EQ(sorok, 130);
    // The one rule is that under the column titles. The rule closing the list comes after the last
    // row, so it is not on the first page of a longer list.
    EXPECT_EQ(Elemek(m, 0, ElemTipus::Vonal).size(), 1u) << "no row rules unless asked";
    for (const OldalElem& e : m.Oldalak.front().Elemek)
        EXPECT_FALSE(e.Sorok.value(0).startsWith(u"2026.03.14"_s));
}

TEST(ListaNyomtatas, SzuroFeltetelekEsUresLista)
{
    ListaFejAdatok f = Fej();
    f.Szurt = true;
    f.SzuresLeiras = {u"Név: tartalmazza „Kft”"_s, u"Csoport: Viszonteladók"_s};
    // Filter texts together with an empty source: the list must still give one page with its
    // titles and a count of 0, and no shading although that option is on.
    const OldalModell m = RiportElrendezes(PartnerListaRiport(PartnerListaOpciok{}, f, SokPartner(0)), kIdo);
    ASSERT_EQ(m.Oldalak.size(), 1u);
    const OldalElem* felirat = Szoveg(m, 0, u"Szűrőfeltételek:"_s);
    ASSERT_NE(felirat, nullptr);
    EXPECT_TRUE(felirat->Betu.Felkover);
    // The conditions form a single element with one line for each, so both have to be given here
    // to find it.
    const OldalElem* szoveg = Szoveg(m, 0, u"Név: tartalmazza „Kft”\nCsoport: Viszonteladók"_s);
    ASSERT_NE(szoveg, nullptr);
    // The column titles stand under the two grown lines.
    const OldalElem* kod = Szoveg(m, 0, u"Kód"_s);
    ASSERT_NE(kod, nullptr);
    EXPECT_GE(kod->Hely.top(), szoveg->Hely.bottom());
    EXPECT_NE(Szoveg(m, 0, u"( 0 partner )"_s), nullptr);
    EXPECT_TRUE(Elemek(m, 0, ElemTipus::Keret).empty());

    // Szurt is false in this heading, so the caption must disappear along with the conditions.
    const OldalModell szuretlen = RiportElrendezes(PartnerListaRiport(PartnerListaOpciok{}, Fej(), SokPartner(1)),
                                                   kIdo);
    EXPECT_EQ(Szoveg(szuretlen, 0, u"Szűrőfeltételek:"_s), nullptr);
}

namespace {

std::shared_ptr<TablaAdatforras> Termekek()
{
    // The first price category has no number in its field names, the other two end in 2 and 3.
    // Prices are given as text with up to four decimals, so the list has to do the rounding and
    // grouping itself.
    auto t = std::make_shared<TablaAdatforras>(
        QStringList{u"ID"_s, u"MEGNEVEZES"_s, u"TERMEKKOD"_s, u"VTSZ"_s, u"NETTOAR"_s, u"BRUTTOAR"_s, u"NETTOAR2"_s,
                    u"BRUTTOAR2"_s, u"NETTOAR3"_s, u"BRUTTOAR3"_s, u"AFAKULCS"_s, u"MEE"_s, u"TCSOP1"_s});
    t->SorHozzaadas({3, u"Csavar M6"_s, u"CS-6"_s, u"7318"_s, u"1000.0000"_s, u"1270.0000"_s, u"900.0000"_s,
                     u"1143.0000"_s, u"0.0000"_s, u"0.0000"_s, u"27%"_s, u"db"_s, u"Vasáru"_s});
    // The gross price 15678.7850 has more decimals than are printed and must appear as 15 678,79.
    // The missing product code and VTSZ give an empty cell when their column is on.
    t->SorHozzaadas({4, u"Szerelés"_s, QString(), QString(), u"12345.5000"_s, u"15678.7850"_s, u"0"_s, u"0"_s,
                     u"11000.0000"_s, u"13970.0000"_s, u"27%"_s, u"óra"_s, u"Szolgáltatás"_s});
    return t;
}

// Leaves both column switches off; a test turns on those it needs. The category names differ from
// the built-in ones, so finding one on the page shows that it came from here.
TermekListaAdatok TermekAdatok()
{
    TermekListaAdatok t;
    t.DevizaNev = u"Ft"_s;
    t.Tizedes = 2;
    t.KategoriaNevek = {u"Lista ár"_s, u"Viszonteladói"_s, u"Akció"_s};
    return t;
}

} // namespace

TEST(ListaNyomtatas, EgyszeruTermekListaKodokkal)
{
    TermekListaAdatok t = TermekAdatok();
    t.Termekkod = true;
    const OldalModell m = RiportElrendezes(TermekListaRiport(TermekListaOpciok{}, Fej(), t, Termekek()), kIdo);
    ASSERT_EQ(m.Oldalak.size(), 1u);
    // The document name has no hyphen after the first word while the printed title has one, so the
    // two are separate texts and are checked separately.
    EXPECT_EQ(m.DokumentumNev, u"Szolgáltatás és cikktörzs"_s);
    // The category name stands above both price columns: it starts with the net price at 128.1 and
    // its 52.4 mm reach the end of the gross price at 180.5. The "Sorsz." column prints the
    // product's ID (3 and 4 here), not a running number.
    EXPECT_EQ(OldalModellSzoveg(m), uR"(1 T 8.0 8.0 160.0 4.0 Példa Kereskedelmi Kft.
1 T 8.0 12.0 67.7 4.0 1111 Budapest, Kő utca 2.
1 T 175.0 8.0 27.3 4.0 2026.03.14. 09:05
1 T 78.8 17.0 52.6 7.0 Szolgáltatás- és cikktörzs
1 T 75.5 24.0 59.3 4.0 ( 2 tétel )
1 T 8.3 33.5 10.6 4.0 Sorsz.
1 T 20.2 33.5 74.4 4.0 Megnevezés
1 T 95.6 33.5 32.3 4.0 Termékkód
1 T 128.1 33.5 25.9 4.0 Nettó ár (Ft)
1 T 154.6 33.5 25.9 4.0 Bruttó ár (Ft)
1 T 181.0 33.5 10.1 4.0 ÁFA
1 T 191.6 33.5 10.1 4.0 Mee.
1 T 128.1 29.5 52.4 4.0 Lista ár
1 L 8.0 37.5 194.2 0.5
1 T 8.0 38.5 10.9 4.0 3
1 T 20.2 38.5 74.4 4.0 Csavar M6
1 T 95.6 38.5 32.3 4.0 CS-6
1 T 128.1 38.5 25.9 4.0 1 000,00
1 T 154.6 38.5 25.9 4.0 1 270,00
1 T 181.0 38.5 10.1 4.0 27%
1 T 191.6 38.5 10.1 4.0 db
1 B 8.0 43.0 194.2 5.0
1 T 8.0 43.5 10.9 4.0 4
1 T 20.2 43.5 74.4 4.0 Szerelés
1 T 95.6 43.5 32.3 4.0
1 T 128.1 43.5 25.9 4.0 12 345,50
1 T 154.6 43.5 25.9 4.0 15 678,79
1 T 181.0 43.5 10.1 4.0 27%
1 T 191.6 43.5 10.1 4.0 óra
1 L 8.0 48.0 194.2 0.0
1 T 181.2 284.5 20.7 4.0 1/1 oldal
)"_s);
}

TEST(ListaNyomtatas, TermekArkategoriaEsOszlopszelessegek)
{
    // Category 3 prints its own fields under its own name, zero prices included.
    TermekListaOpciok o;
    // The index counts from 0, so 2 selects NETTOAR3 and BRUTTOAR3. The bolt gives the zero prices
    // and the service 13 970,00, while 1 000,00 belongs to the first category and must not appear.
    o.ArKategoria = 2;
    const OldalModell m = RiportElrendezes(TermekListaRiport(o, Fej(), TermekAdatok(), Termekek()), kIdo);
    EXPECT_NE(Szoveg(m, 0, u"Akció"_s), nullptr);
    EXPECT_NE(Szoveg(m, 0, u"0,00"_s), nullptr);
    EXPECT_NE(Szoveg(m, 0, u"13 970,00"_s), nullptr);
    EXPECT_EQ(Szoveg(m, 0, u"1 000,00"_s), nullptr);
    EXPECT_EQ(Szoveg(m, 0, u"Termékkód"_s), nullptr);
    EXPECT_EQ(Szoveg(m, 0, u"CS-6"_s), nullptr);
    // Without codes the name reaches to 1 mm before the net price (120.1).
    EXPECT_NEAR(Szoveg(m, 0, u"Megnevezés"_s)->Hely.right(), 8 + 119.1, 0.01);

    // The columns before the prices share the space up to 171.2 mm. The name ends at 113.6
    // whenever the code is printed; the code ends at 146.1 if the VTSZ follows it and takes over
    // that space up to 171.2 if not. With neither column the name gets the full width.
    const struct {
        bool kod, vtsz;
        double nevVege, kodVege; // mm from the left margin; 0: not printed
    } esetek[] = {
        {false, true, 146.1, 0},
        {true, true, 113.6, 146.1},
        {true, false, 113.6, 171.2},
        {false, false, 171.2, 0},
    };
    for (const auto& e : esetek) {
        TermekListaAdatok t = TermekAdatok();
        t.Termekkod = e.kod;
        t.Vtsz = e.vtsz;
        TermekListaOpciok r;
        r.Reszletes = true;
        r.ArKategoria = 1;
        const OldalModell d = RiportElrendezes(TermekListaRiport(r, Fej(), t, Termekek()), kIdo);
        EXPECT_TRUE(d.Oldal.Fekvo);
        const OldalElem* nev = Szoveg(d, 0, u"Megnevezés"_s);
        ASSERT_NE(nev, nullptr);
        // The table measures from the left margin and the model from the edge of the sheet, hence
        // the added 8 mm.
        EXPECT_NEAR(nev->Hely.right(), 8 + e.nevVege, 0.01) << e.kod << e.vtsz;
        const OldalElem* kod = Szoveg(d, 0, u"Termékkód"_s);
        EXPECT_EQ(kod != nullptr, e.kod);
        if (kod) {
            EXPECT_NEAR(kod->Hely.right(), 8 + e.kodVege, 0.01);
        }
        EXPECT_EQ(Szoveg(d, 0, u"Vtsz/Szj/Teszor"_s) != nullptr, e.vtsz);
        EXPECT_EQ(Szoveg(d, 0, u"7318"_s) != nullptr, e.vtsz);
        EXPECT_NE(Szoveg(d, 0, u"Viszonteladói"_s), nullptr);
        EXPECT_NE(Szoveg(d, 0, u"1 143,00"_s), nullptr);
        EXPECT_NE(Szoveg(d, 0, u"Csoport besorolás"_s), nullptr);
        EXPECT_NE(Szoveg(d, 0, u"Vasáru"_s), nullptr);
    }
}

TEST(ListaNyomtatas, OpciokMenteseEsAlapertekei)
{
    // Created before the first load, because the defaults checked next hold only while no list
    // option has been stored.
    teszt::TesztBeallitasok beallitasok;
    const PartnerListaOpciok p = PartnerListaOpciok::Betoltes();
    EXPECT_FALSE(p.Reszletes);
    EXPECT_TRUE(p.Datum);
    EXPECT_TRUE(p.AzonosCimRejt);
    EXPECT_FALSE(p.Racsozas);
    EXPECT_TRUE(p.Satirozas);
    // All five options are set to the opposite of their defaults, so one that is not saved, or not
    // loaded again, shows up as a difference.
    PartnerListaOpciok p2;
    p2.Reszletes = true;
    p2.Datum = false;
    p2.AzonosCimRejt = false;
    p2.Racsozas = true;
    p2.Satirozas = false;
    p2.Mentes();
    // The fallback "?" equals none of the expected values, so a key that was not written cannot
    // pass for a stored "0".
    auto reg = [](const char* nev) { return GetRegFuggo(true, u"Nyomtatás"_s, QString::fromUtf8(nev), u"?"_s); };
    // The layout is stored as "1" or "2", the switches as "0" or "1". The key names are fixed as
    // well: the one for hiding equal addresses has spaces where the others have underscores, and
    // renaming a key would lose the users' stored choice.
    EXPECT_EQ(reg("Partnernyilvántartás_lista"), u"2"_s);
    EXPECT_EQ(reg("Partnernyilvántartás_dátum"), u"0"_s);
    EXPECT_EQ(reg("Partnernyilvántartás azonos cím rejtése"), u"0"_s);
    EXPECT_EQ(reg("Partnernyilvántartás_rácsozás"), u"1"_s);
    EXPECT_EQ(reg("Partnernyilvántartás_satírozás"), u"0"_s);
    const PartnerListaOpciok p3 = PartnerListaOpciok::Betoltes();
    EXPECT_TRUE(p3.Reszletes && !p3.Datum && !p3.AzonosCimRejt && p3.Racsozas && !p3.Satirozas);
    // Any stored list value other than "1" is the detailed list.
    SetRegFuggo(true, u"Nyomtatás"_s, u"Partnernyilvántartás_lista"_s, u"x"_s);
    EXPECT_TRUE(PartnerListaOpciok::Betoltes().Reszletes);

    const TermekListaOpciok t = TermekListaOpciok::Betoltes();
    EXPECT_FALSE(t.Reszletes);
    EXPECT_TRUE(t.Datum);
    EXPECT_FALSE(t.Racsozas);
    EXPECT_TRUE(t.Satirozas);
    EXPECT_EQ(t.ArKategoria, 0);
    TermekListaOpciok t2;
    t2.Reszletes = true;
    t2.Datum = false;
    t2.Racsozas = true;
    t2.Satirozas = false;
    t2.ArKategoria = 2;
    t2.Mentes();
    EXPECT_EQ(reg("Terméknyilvántartás_lista"), u"2"_s);
    EXPECT_EQ(reg("Terméknyilvántartás_dátum"), u"0"_s);
    EXPECT_EQ(reg("Terméknyilvántartás_rácsozás"), u"1"_s);
    EXPECT_EQ(reg("Terméknyilvántartás_satírozás"), u"0"_s);
    // Stored as the zero-based index, so "2" means the third price category.
    EXPECT_EQ(reg("Terméknyilvántartás_earno"), u"2"_s);
    EXPECT_EQ(TermekListaOpciok::Betoltes().ArKategoria, 2);
}

TEST(ListaNyomtatas, CegBeallitasokAzAdatbazisbol)
{
    teszt::TorzsKornyezet k;
    ListaFejAdatok f;
    // With nothing set, the heading lines come back empty, whereas the price category names keep
    // their built-in texts.
    ListaFejlecSorok(f);
    EXPECT_TRUE(f.Sor1.isEmpty());
    EXPECT_TRUE(f.Sor2.isEmpty());
    TermekListaAdatok t;
    TermekListaBeallitasok(t);
    EXPECT_FALSE(t.Termekkod);
    EXPECT_FALSE(t.Vtsz);
    EXPECT_EQ(t.KategoriaNevek[0], u"1. egységár"_s);
    EXPECT_EQ(t.KategoriaNevek[2], u"3. egységár"_s);

    k.Beallitas(u"Lista 1.sor"_s, u"Teszt Kft."_s);
    k.Beallitas(u"Lista 2.sor"_s, u"Adószám: 12345678-2-42"_s);
    k.Beallitas(u"Termékkód rögzítése"_s, u"1"_s);
    k.Beallitas(u"VTSZ rögzítése"_s, u"1"_s);
    k.Beallitas(u"2.egységár név"_s, u"Nagyker"_s);
    // The same two objects are filled a second time, so the stored settings must replace what the
    // first call left in them.
    ListaFejlecSorok(f);
    TermekListaBeallitasok(t);
    EXPECT_EQ(f.Sor1, u"Teszt Kft."_s);
    EXPECT_EQ(f.Sor2, u"Adószám: 12345678-2-42"_s);
    EXPECT_TRUE(t.Termekkod);
    EXPECT_TRUE(t.Vtsz);
    EXPECT_EQ(t.KategoriaNevek[1], u"Nagyker"_s);
}

// --- labels --------------------------------------------------------------------------------

namespace {

std::shared_ptr<TablaAdatforras> Cimzettek(int n)
{
    auto t = std::make_shared<TablaAdatforras>(
        QStringList{u"ID"_s, u"POSNEV"_s, u"POSORSZAG"_s, u"POSIRSZ"_s, u"POSVAROS"_s, u"POSCIM"_s});
    // The country is left empty, so with Magyarország as the home country the labels have four
    // lines: name, city, street, postcode.
    for (int i = 1; i <= n; ++i)
        t->SorHozzaadas({i, u"Címzett %1"_s.arg(i), QString(), u"1111"_s, u"Budapest"_s, u"Fő utca %1."_s.arg(i)});
    return t;
}

} // namespace

TEST(PartnerEtikett, CimSorrendOrszagSzerint)
{
    auto t = std::make_shared<TablaAdatforras>(
        QStringList{u"ID"_s, u"POSNEV"_s, u"POSORSZAG"_s, u"POSIRSZ"_s, u"POSVAROS"_s, u"POSCIM"_s});
    t->SorHozzaadas({1, u"Kovács Éva"_s, QString(), u"6720"_s, u"Szeged"_s, u"Kárász u. 5."_s});
    t->SorHozzaadas({2, u"Müller GmbH"_s, u"Ausztria"_s, u"1010"_s, u"Wien"_s, u"Ring 1"_s});
    t->SorHozzaadas({3, u"Nagy Kft."_s, u"magyarország"_s, u"9021"_s, u"Győr"_s, u"Baross út 3."_s});
    t->SorHozzaadas({4, u"Őri Ödön"_s, u"  "_s, u"7621"_s, u"Pécs"_s, u"Király u. 9."_s});

    // An empty or blank country stands for the home country passed in. If the result is
    // Magyarország, in whatever case of these rows, the order is city, street, postcode and no
    // country is printed; otherwise it is street, postcode with city, then the country. So the
    // blank row with Szlovákia as home gets the second form. Capitals apply to the whole text,
    // accented letters included.
    const struct {
        int sor;
        const char* alap;
        bool nagy;
        const char* varhato;
    } esetek[] = {
        {0, "Magyarország", false, "Kovács Éva\nSzeged\nKárász u. 5.\n6720"},
        {1, "Magyarország", false, "Müller GmbH\nRing 1\n1010 Wien\nAusztria"},
        {2, "Magyarország", false, "Nagy Kft.\nGyőr\nBaross út 3.\n9021"},
        {3, "Szlovákia", false, "Őri Ödön\nKirály u. 9.\n7621 Pécs\nSzlovákia"},
        {0, "Magyarország", true, "KOVÁCS ÉVA\nSZEGED\nKÁRÁSZ U. 5.\n6720"},
        {1, "Magyarország", true, "MÜLLER GMBH\nRING 1\n1010 WIEN\nAUSZTRIA"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(EtikettSzoveg(*t, e.sor, QString::fromUtf8(e.alap), e.nagy), QString::fromUtf8(e.varhato)) << e.sor;
}

TEST(PartnerEtikett, ElsoPozicioEsIveloldal)
{
    EtikettBeallitas b; // 210 x 297, 3 x 8 labels, 6 mm inside
    // Labels are filled down the columns, so starting at column 2, row 3 skips 1 * 8 + 2 = 10
    // positions. Of the 24 on the sheet 14 remain, and the 15th recipient needs a second one.
    b.ElsoOszlop = 2;
    b.ElsoSor = 3;
    const OldalModell m = RiportElrendezes(EtikettRiport(b, *Cimzettek(15), u"Magyarország"_s), kIdo);
    ASSERT_EQ(m.Oldalak.size(), 2u);
    EXPECT_NEAR(m.Oldalak[0].Meret.width(), 210, 0.01);
    EXPECT_NEAR(m.Oldalak[0].Meret.height(), 297, 0.01);
    // The first ten positions are empty: all of column 1 and two labels of column 2.
    const auto elemek = Elemek(m, 0, ElemTipus::Szoveg);
    // Empty positions are elements without text, so a sheet has 3 * 8 = 24 elements however few
    // labels are printed on it.
    ASSERT_EQ(elemek.size(), 24u);
    std::vector<QString> pozicio(24);
    for (const OldalElem* e : elemek) {
        // Turns the position back into a column and row: labels are 210 / 3 = 70 mm apart across
        // and 297 / 8 = 37.125 mm down, and the text begins 6 mm inside. A text at left 76 is
        // therefore in column 1, counted from 0.
        const int oszlop = qRound((e->Hely.left() - 6) / 70);
        const int sor = qRound((e->Hely.top() - 6) / 37.125);
        ASSERT_TRUE(oszlop >= 0 && oszlop < 3 && sor >= 0 && sor < 8) << e->Hely.left() << " " << e->Hely.top();
        pozicio[oszlop * 8 + sor] = e->Sorok.join(u'\n');
        // The text area is the label's share of the sheet less 1 mm and the two 6 mm margins: 57
        // mm wide and 24.125 mm high.
        EXPECT_NEAR(e->Hely.width(), 70.0 - 1 - 12, 0.01);
        EXPECT_NEAR(e->Hely.height(), 37.125 - 1 - 12, 0.01);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(pozicio[i].isEmpty()) << i;
    EXPECT_EQ(pozicio[10], u"Címzett 1\nBudapest\nFő utca 1.\n1111"_s);
    EXPECT_EQ(pozicio[23], u"Címzett 14\nBudapest\nFő utca 14.\n1111"_s);
    // The 15th goes to the first label of the next sheet.
    const auto masodik = Elemek(m, 1, ElemTipus::Szoveg);
    ASSERT_EQ(masodik.size(), 24u);
    EXPECT_EQ(masodik[0]->Sorok.value(0), u"Címzett 15"_s);
    EXPECT_NEAR(masodik[0]->Hely.left(), 6, 0.01);
    EXPECT_NEAR(masodik[0]->Hely.top(), 6, 0.01);

    // No partner: a blank report.
    const OldalModell ures = RiportElrendezes(EtikettRiport(b, *Cimzettek(0), u"Magyarország"_s), kIdo);
    ASSERT_EQ(ures.Oldalak.size(), 1u);
    EXPECT_TRUE(ures.Oldalak[0].Elemek.empty());
}

TEST(PartnerEtikett, MagassagEsMargok)
{
    // Apart from the first, even case, the sizes include quotients that do not end, such as 100 /
    // 3, where rounding up would make the rows longer than the sheet.
    const struct {
        double hossz, felso, also;
        int sorok;
    } esetek[] = {{297, 0, 0, 8}, {297, 10, 10, 7}, {100, 0, 0, 3}, {250.1, 4.5, 4.5, 11}, {999, 0, 0, 50}};
    for (const auto& e : esetek) {
        EtikettBeallitas b;
        b.LapHosszusag = e.hossz;
        b.LapMargoFelso = e.felso;
        b.LapMargoAlso = e.also;
        b.Sorok = e.sorok;
        const double h = EtikettMagassag(b);
        const double nyomtathato = e.hossz - e.felso - e.also;
        EXPECT_LE(e.sorok * h, nyomtathato) << e.hossz;
        // The height is the largest one in steps of 0.001 mm: for 100 mm and 3 rows 33.333 fits
        // (99.999) and 33.334 does not (100.002). The 1e-9 allows for a binary quotient that falls
        // just under a step.
        EXPECT_GT(e.sorok * (h + 0.001), nyomtathato - 1e-9) << e.hossz;
        // Every row of labels fits on the sheet: 2 sheets of labels make exactly 2 pages.
        b.Oszlopok = 1;
        // A height even slightly too large would push the last row of labels to another page,
        // giving more than two.
        const OldalModell m = RiportElrendezes(EtikettRiport(b, *Cimzettek(2 * e.sorok), u"Magyarország"_s), kIdo);
        EXPECT_EQ(m.Oldalak.size(), 2u) << e.hossz << " " << e.sorok;
    }

    EtikettBeallitas b;
    b.LapHosszusag = 297;
    b.LapMargoFelso = 150;
    b.LapMargoAlso = 150;
    // 150 + 150 exceeds the 297 mm length, so both margins become 0. Below, 148 + 148 leaves 1 mm,
    // which is enough to keep them.
    b.MargoIgazitas();
    EXPECT_EQ(b.LapMargoFelso, 0);
    EXPECT_EQ(b.LapMargoAlso, 0);
    b.LapMargoFelso = 148;
    b.LapMargoAlso = 148;
    b.MargoIgazitas();
    EXPECT_EQ(b.LapMargoFelso, 148);
}

TEST(PartnerEtikett, BeallitasokMenteseTizedMilliméterben)
{
    teszt::TesztBeallitasok beallitasok;
    const EtikettBeallitas alap = EtikettBeallitas::Betoltes();
    EXPECT_DOUBLE_EQ(alap.LapSzelesseg, 210);
    EXPECT_DOUBLE_EQ(alap.LapHosszusag, 297);
    EXPECT_EQ(alap.Oszlopok, 3);
    EXPECT_EQ(alap.Sorok, 8);
    EXPECT_DOUBLE_EQ(alap.MargoFelso, 6);
    EXPECT_DOUBLE_EQ(alap.LapMargoBal, 0);
    EXPECT_EQ(alap.ElsoOszlop, 1);
    EXPECT_EQ(alap.Betutipus, u"Arial"_s);
    EXPECT_EQ(alap.Betumeret, 10);
    EXPECT_FALSE(alap.NagyBetus);

    EtikettBeallitas b;
    b.LapSzelesseg = 105.5;
    b.LapHosszusag = 148;
    b.Oszlopok = 2;
    b.Sorok = 4;
    b.ElsoOszlop = 2;
    b.ElsoSor = 4;
    b.MargoBal = 3;
    b.NagyBetus = true;
    b.Betumeret = 12;
    b.Mentes();
    auto reg = [](const char* nev) { return GetRegFuggo(true, u"Nyomtatás"_s, QString::fromUtf8(nev), u"?"_s); };
    // Sheet sizes are stored in tenths of a millimetre, so 105.5 becomes "1055" and keeps its half
    // millimetre. The inner margin below is stored in millimetres: 3 stays "3". Loading has to
    // apply the same units.
    EXPECT_EQ(reg("Partneretikett_lapméret_szélesség"), u"1055"_s);
    EXPECT_EQ(reg("Partneretikett_lapméret_hosszúság"), u"1480"_s);
    EXPECT_EQ(reg("Partneretikett_oszlopok"), u"2"_s);
    EXPECT_EQ(reg("Partneretikett_elsooszlop"), u"2"_s);
    EXPECT_EQ(reg("Partneretikett_elsosor"), u"4"_s);
    EXPECT_EQ(reg("Partneretikett_margobal"), u"3"_s);
    EXPECT_EQ(reg("Partneretikett_betumeret"), u"12"_s);
    EXPECT_EQ(reg("Partneretikett_adatok_nagybetuvel"), u"1"_s);
    const EtikettBeallitas v = EtikettBeallitas::Betoltes();
    EXPECT_DOUBLE_EQ(v.LapSzelesseg, 105.5);
    EXPECT_EQ(v.ElsoSor, 4);
    EXPECT_TRUE(v.NagyBetus);
    // A size outside the list selects 7.
    SetRegFuggo(true, u"Nyomtatás"_s, u"Partneretikett_betumeret"_s, u"22"_s);
    // This is not the default size: with nothing stored the load gives 10, as checked above.
    EXPECT_EQ(EtikettBeallitas::Betoltes().Betumeret, 7);
}
