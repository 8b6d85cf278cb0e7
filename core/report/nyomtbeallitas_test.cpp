/*
 * Pins down the rules behind choosing how a report is printed and previewed: which pages are
 * printed, the zoom kept for each paper orientation, and the print settings fields as texts. Page
 * selections are followed from text to dialog fields, back to text, then to page numbers and to a
 * filtered page model. The settings tests go the same way around: report to fields, corrections on
 * leaving a field, checks on confirming, and fields back to the report. Most tests run a table of
 * cases and print the input beside a failed comparison. The zoom and duplex tests touch stored
 * settings, so they clear or write back what they use.
 */
#include "core/report/nyomtbeallitas.h"

#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/report/nyomtatasrogzito.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/riportteszt.h"

using namespace riportteszt;

namespace {

// Builds a model of three A4 pages numbered 1 to 3. Each page carries one element whose text names
// its number, so a test can tell that a page's content stayed with its number after filtering.
OldalModell HaromOldal()
{
    OldalModell m;
    m.DokumentumNev = QStringLiteral("Három oldal");
    for (int i = 1; i <= 3; ++i) {
        RiportOldal o;
        o.Szam = i;
        o.Meret = QSizeF(210, 297);
        OldalElem e;
        e.Sorok = {QStringLiteral("oldal %1").arg(i)};
        o.Elemek.push_back(e);
        m.Oldalak.push_back(o);
    }
    return m;
}

// Reduces a model to its page numbers in order, so that one comparison covers the count, the order
// and the numbering.
std::vector<int> Szamok(const OldalModell& m)
{
    std::vector<int> l;
    for (const RiportOldal& o : m.Oldalak)
        l.push_back(o.Szam);
    return l;
}

} // namespace

// The text is split at its first hyphen and the parts are trimmed: " 2 - 5 " gives 2 and 5, while
// "2-4-6" gives "2" and "4-6". A single number opens as the current page choice with both range
// fields blank, so the number itself is not carried into them. A missing end stays blank and is
// still a range.
TEST(OldalValasztas, SelectionTextOpensTheDialogsChoice)
{
    struct Eset {
        const char* szoveg;
        OldalValasztas valasztas;
        const char* tol;
        const char* ig;
    } esetek[] = {
        {"", OldalValasztas::Osszes, "", ""},        {"3", OldalValasztas::Aktualis, "", ""},
        {"2-5", OldalValasztas::Resz, "2", "5"},     {" 2 - 5 ", OldalValasztas::Resz, "2", "5"},
        {"2-", OldalValasztas::Resz, "2", ""},       {"-4", OldalValasztas::Resz, "", "4"},
        {"2-4-6", OldalValasztas::Resz, "2", "4-6"},
    };
    for (const Eset& e : esetek) {
        const OldalValasztasMezok m = OldalValasztasBontasa(U(e.szoveg));
        EXPECT_EQ(m.Valasztas, e.valasztas) << e.szoveg;
        EXPECT_EQ(m.Tol, U(e.tol)) << e.szoveg;
        EXPECT_EQ(m.Ig, U(e.ig)) << e.szoveg;
    }
}

// The last argument is the current page, and it matters only for that choice: with page 3 the
// result is "3" although the fields hold 2 and 4. The range fields may keep old numbers under the
// other choices without any effect on the text.
TEST(OldalValasztas, ChoiceGivesTheSelectionText)
{
    EXPECT_EQ(NyomtatandoOldalakSzovege({OldalValasztas::Osszes, U("2"), U("4")}, 3), QString());
    EXPECT_EQ(NyomtatandoOldalakSzovege({OldalValasztas::Aktualis, U("2"), U("4")}, 3), U("3"));
    EXPECT_EQ(NyomtatandoOldalakSzovege({OldalValasztas::Resz, U("2"), U("4")}, 3), U("2-4"));
    // Opening the dialog again on the text gives back the same choice.
    const OldalValasztasMezok vissza = OldalValasztasBontasa(
        NyomtatandoOldalakSzovege({OldalValasztas::Resz, U("2"), U("4")}, 1));
    EXPECT_EQ(vissza.Valasztas, OldalValasztas::Resz);
    EXPECT_EQ(vissza.Tol, U("2"));
    EXPECT_EQ(vissza.Ig, U("4"));
}

// Every case is asked of a five page document. A range is cut to the pages that exist, so "4-9"
// gives 4 and 5, and an open end runs to the first or last page. A reversed range, a page past the
// end and a text that is no number give no pages, whereas the empty text means all of them.
TEST(OldalValasztas, PagesOfTheSelection)
{
    struct Eset {
        const char* szoveg;
        std::vector<int> oldalak;
    } esetek[] = {
        {"", {1, 2, 3, 4, 5}}, {"3", {3}},     {"2-4", {2, 3, 4}}, {"4-9", {4, 5}}, {"7", {}},
        {"2-", {2, 3, 4, 5}},  {"-2", {1, 2}}, {"4-2", {}},        {"x", {}},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(NyomtatandoOldalSzamok(U(e.szoveg), 5), e.oldalak) << e.szoveg;
}

// Filtering does not renumber: after "2-3" the page at index 0 is still number 2 and holds the
// text of page 2. The document name is carried over, and an empty selection leaves all three
// pages.
TEST(OldalValasztas, ModelKeepsOnlyTheChosenPagesWithTheirNumbers)
{
    const OldalModell m = KivalasztottOldalak(HaromOldal(), U("2-3"));
    EXPECT_EQ(Szamok(m), (std::vector<int>{2, 3}));
    EXPECT_EQ(m.Oldalak[0].Elemek[0].Sorok, QStringList{U("oldal 2")});
    EXPECT_EQ(m.DokumentumNev, U("Három oldal"));
    EXPECT_EQ(Szamok(KivalasztottOldalak(HaromOldal(), QString())), (std::vector<int>{1, 2, 3}));
    // Nothing to print is a failure of the print, not an empty job.
    try {
        // None of the pages 5 to 9 exists among three, so the call has to throw. The next line is
        // reached only when it did not, and it turns that silence into a failed test.
        KivalasztottOldalak(HaromOldal(), U("5-9"));
        ADD_FAILURE() << "no failure";
    } catch (const RiportHiba& h) {
        EXPECT_EQ(h.Szoveg(), U("A nyomtatás nem sikerült: a nyomtatandó oldalak (5-9) nincsenek a dokumentumban!"));
    }
}

// Three copies come out as three recorded jobs of one copy each, and the selection must filter
// each of them, not just the first. The report's own copy count has to read 3 again afterwards,
// since the jobs carry a count of 1.
TEST(OldalValasztas, SelectionHoldsForEveryCopyOfAPerCopyPrint)
{
    // The stored duplex setting is read before the print and written back by the last line of the
    // test.
    const QString regi = GetRegFuggo(true, U("Beállítások"), U("Duplex"), QString());
    Riport r = ListaRiport();
    const int oldalak = static_cast<int>(RiportElrendezes(r).Oldalak.size());
    // The selection below needs a page 3. With a shorter list the expected pages 2 and 3 could not
    // come out, and the later comparisons would say nothing about the copies.
    ASSERT_GE(oldalak, 3);
    r.Nyomtato.Peldanyszam = 3;
    r.Nyomtato.Duplex = DuplexMod::Vizszintes;
    NyomtatasRogzito rogzito;
    // The selecting target wraps the recorder, so what the recorder holds is what is left after
    // the page filter.
    OldalValasztoCel cel(rogzito, U("2-3"));
    EXPECT_TRUE(ReportPeldanyszam(r, cel, U("2")));
    ASSERT_EQ(rogzito.feladatok.size(), 3u);
    for (const NyomtatasRogzito::Feladat& f : rogzito.feladatok) {
        EXPECT_EQ(f.oldalak, (std::vector<int>{2, 3}));
        EXPECT_EQ(f.beallitasok.Peldanyszam, 1);
    }
    EXPECT_EQ(r.Nyomtato.Peldanyszam, 3);
    SetRegFuggo(true, U("Beállítások"), U("Duplex"), regi);
}

// The limit is tested before the step, not after it. From 495 a step up is still taken and lands
// on 505, while 500 and 505 stay. Downwards 15 goes to 5, but 10 and 5 stay. Results are therefore
// not clamped to a multiple of ten or to the limit itself.
TEST(Zoom, StepsOfTen)
{
    struct Eset {
        int most, nagyitva, kicsinyitve;
    } esetek[] = {
        {100, 110, 90}, {495, 505, 485}, {505, 505, 495}, {500, 500, 490},
        {10, 20, 10},   {15, 25, 5},     {5, 15, 5},      {20, 30, 10},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(ZoomNagyitas(e.most), e.nagyitva) << e.most;
        EXPECT_EQ(ZoomKicsinyites(e.most), e.kicsinyitve) << e.most;
    }
}

// The names are the stored form of the modes, so each one must survive the way to text and back.
// An unknown or empty name gives no value instead of a default mode, which leaves the caller to
// decide.
TEST(Zoom, ModeNames)
{
    const struct {
        ZoomMod mod;
        const char* nev;
    } nevek[] = {
        {ZoomMod::EgeszOldal, "zsWholePage"},
        {ZoomMod::OldalSzelesseg, "zsPageWidth"},
        {ZoomMod::Szazalek100, "zs100Percent"},
        {ZoomMod::Szazalek, "zsPercentage"},
    };
    for (const auto& n : nevek) {
        EXPECT_EQ(ZoomModSzoveg(n.mod), U(n.nev));
        EXPECT_EQ(ZoomModErtelmezes(U(n.nev)), n.mod);
    }
    EXPECT_FALSE(ZoomModErtelmezes(U("zsTwoPages")).has_value());
    EXPECT_FALSE(ZoomModErtelmezes(QString()).has_value());
}

// Gives each zoom test a store without the four zoom values, one mode and one percentage for each
// orientation. They are removed before the test so that the "nothing stored" case is real, and
// after it so that nothing is left for the next one.
class ZoomBeallitasTeszt : public ::testing::Test {
protected:
    void SetUp() override { Torles(); }
    void TearDown() override { Torles(); }
    static void Torles()
    {
        for (const char* n : {"PreviewForm Zoomsetting (ALLO)", "PreviewForm Zoomsetting (FEKVO)",
                              "PreviewForm ZoomPercentage (ALLO)", "PreviewForm ZoomPercentage (FEKVO)"})
            BeallitasTorles(U("Beállítások"), U(n));
    }
    // The fallback text tells a value that was never stored from one stored as an empty text.
    static QString Ertek(const char* nev) { return GetRegFuggo(true, U("Beállítások"), U(nev), U("<nincs>")); }
    // Writes the raw text past the saving function, so a test can store names and percentages that
    // saving would not produce.
    static void Beir(const char* nev, const char* ertek) { SetRegFuggo(true, U("Beállítások"), U(nev), U(ertek)); }
};

// With no stored values both orientations start from the 100 percent mode, and the percentage is
// 100 as well.
TEST_F(ZoomBeallitasTeszt, NothingStoredIsHundredPercent)
{
    for (bool fekvo : {false, true}) {
        const ZoomBeallitas z = ZoomBeallitasBetoltese(fekvo);
        EXPECT_EQ(z.Mod, ZoomMod::Szazalek100);
        EXPECT_EQ(z.Szazalek, 100);
    }
}

TEST_F(ZoomBeallitasTeszt, EachOrientationKeepsItsOwnZoom)
{
    ZoomBeallitasMentese(true, ZoomMod::Szazalek, 130);
    // The 62 belongs to a whole page zoom and is not stored, which is why loading this orientation
    // below gives 100 and not 62.
    ZoomBeallitasMentese(false, ZoomMod::EgeszOldal, 62);
    EXPECT_EQ(Ertek("PreviewForm Zoomsetting (FEKVO)"), U("zsPercentage"));
    EXPECT_EQ(Ertek("PreviewForm ZoomPercentage (FEKVO)"), U("130"));
    EXPECT_EQ(Ertek("PreviewForm Zoomsetting (ALLO)"), U("zsWholePage"));
    // Only a percentage zoom stores its percentage.
    EXPECT_EQ(Ertek("PreviewForm ZoomPercentage (ALLO)"), U("<nincs>"));

    const ZoomBeallitas fekvo = ZoomBeallitasBetoltese(true);
    EXPECT_EQ(fekvo.Mod, ZoomMod::Szazalek);
    EXPECT_EQ(fekvo.Szazalek, 130);
    const ZoomBeallitas allo = ZoomBeallitasBetoltese(false);
    EXPECT_EQ(allo.Mod, ZoomMod::EgeszOldal);
    EXPECT_EQ(allo.Szazalek, 100);
}

// The stored percentage counts only together with the percentage mode: "250" is read as 250 there
// and ignored under page width. An empty text, a word or 0 falls back to 100. An unknown mode name
// loads as no mode at all, unlike a missing one, which loads as the 100 percent mode.
TEST_F(ZoomBeallitasTeszt, StoredTextsAsRead)
{
    struct Eset {
        const char* mod;
        const char* szazalek;
        std::optional<ZoomMod> varhatoMod;
        int varhatoSzazalek;
    } esetek[] = {
        {"zsPercentage", "250", ZoomMod::Szazalek, 250},
        {"zsPercentage", "", ZoomMod::Szazalek, 100},
        {"zsPercentage", "nagy", ZoomMod::Szazalek, 100},
        {"zsPercentage", "0", ZoomMod::Szazalek, 100},
        {"zsPageWidth", "250", ZoomMod::OldalSzelesseg, 100},
        {"zs100Percent", "250", ZoomMod::Szazalek100, 100},
        {"zsTwoPages", "250", std::nullopt, 100},
    };
    // Both texts are written in every round, so no case sees a value left by the one before.
    for (const Eset& e : esetek) {
        Beir("PreviewForm Zoomsetting (ALLO)", e.mod);
        Beir("PreviewForm ZoomPercentage (ALLO)", e.szazalek);
        const ZoomBeallitas z = ZoomBeallitasBetoltese(false);
        EXPECT_EQ(z.Mod, e.varhatoMod) << e.mod << " " << e.szazalek;
        EXPECT_EQ(z.Szazalek, e.varhatoSzazalek) << e.mod << " " << e.szazalek;
    }
}

// One input is put through all three corrections because their fallbacks differ. Zero, a negative
// number or a word becomes 1 for copies and pages but 0 for margins. A blank page number stays
// blank, because a range may be left without numbers, while blank copies become 1 and a blank
// margin 0.
TEST(NyomtBeallMezok, FieldEditsOnLeaving)
{
    struct Eset {
        const char* be;
        const char* peldany;
        const char* margo;
        const char* oldal;
    } esetek[] = {
        {"", "1", "0", ""},     {"0", "1", "0", "1"}, {"-3", "1", "0", "1"},
        {"abc", "1", "0", "1"}, {"5", "5", "5", "5"}, {"12", "12", "12", "12"},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(PeldanyszamJavitas(U(e.be)), U(e.peldany)) << e.be;
        EXPECT_EQ(MargoJavitas(U(e.be)), U(e.margo)) << e.be;
        EXPECT_EQ(OldalszamJavitas(U(e.be)), U(e.oldal)) << e.be;
    }
}

// The default entry stands first even when the incoming list is empty. "Default" is not repeated
// under its own name, and "Screen" is dropped from the printers. The other names keep their order.
TEST(NyomtBeallMezok, PrinterAndTrayLists)
{
    EXPECT_EQ(NyomtatoLista({}), QStringList{U("Alapértelmezett")});
    EXPECT_EQ(NyomtatoLista({U("Screen"), U("Irodai HP"), U("Default"), U("Raktár Brother")}),
              (QStringList{U("Alapértelmezett"), U("Irodai HP"), U("Raktár Brother")}));
    EXPECT_EQ(TalcaLista({U("Default"), U("Upper"), U("Manual")}),
              (QStringList{U("Alapértelmezett"), U("Upper"), U("Manual")}));
    EXPECT_EQ(TalcaLista({}), QStringList{U("Alapértelmezett")});
}

// The name "Default" in the report is shown as the translated entry, and other names are shown as
// they are. The duplex field is only on or off, so the binding side is not visible in it. Margins
// are shown as whole millimetres: 7.5 becomes "8".
TEST(NyomtBeallMezok, FromTheReport)
{
    Riport r = BizonylatRiport();
    r.Nyomtato.NyomtatoNev = U("Default");
    r.Nyomtato.Talca = U("Manual");
    r.Nyomtato.Duplex = DuplexMod::Fuggoleges;
    r.Nyomtato.Peldanyszam = 2;
    r.Oldal.Margo.Felso = 12;
    r.Oldal.Margo.Also = 7.5;
    NyomtBeallMezok m = NyomtBeallMezokRiportbol(r, U("2-5"));
    EXPECT_EQ(m.Nyomtato, U("Alapértelmezett"));
    EXPECT_EQ(m.Talca, U("Manual"));
    EXPECT_TRUE(m.Duplex);
    EXPECT_EQ(m.Peldanyszam, U("2"));
    EXPECT_EQ(m.FelsoMargo, U("12"));
    EXPECT_EQ(m.AlsoMargo, U("8"));
    EXPECT_EQ(m.Oldalak.Valasztas, OldalValasztas::Resz);

    r.Nyomtato.NyomtatoNev = U("Irodai HP");
    r.Nyomtato.Talca = U("Default");
    r.Nyomtato.Duplex = DuplexMod::Nincs;
    m = NyomtBeallMezokRiportbol(r, U("3"));
    EXPECT_EQ(m.Nyomtato, U("Irodai HP"));
    EXPECT_EQ(m.Talca, U("Alapértelmezett"));
    EXPECT_FALSE(m.Duplex);
    EXPECT_EQ(m.Oldalak.Valasztas, OldalValasztas::Aktualis);
}

// Confirming returns an error with the field it belongs to, or a question about the margins, or
// neither, along with corrected fields. Margins of 50 and 50 pass quietly, 51 and 50 ask. A range
// with both ends blank or 0 turns into all pages. With only one end given, the missing end is
// named, and a 0 there is blanked. Ends are compared as numbers: 10 to 9 is refused, though as
// text "10" sorts before "9".
TEST(NyomtBeallMezok, ConfirmChecks)
{
    using M = NyomtBeallJovahagyas::Mezo;
    const QString kerdes = U("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja "
                             "a beállításokat?");
    struct Eset {
        const char* felso;
        const char* also;
        OldalValasztas valasztas;
        const char* tol;
        const char* ig;
        const char* hiba;
        M mezo;
        bool kerdez;
        OldalValasztas varhatoValasztas;
        const char* varhatoTol;
        const char* varhatoIg;
    } esetek[] = {
        {"30", "80", OldalValasztas::Osszes, "", "", "", M::Nincs, true, OldalValasztas::Osszes, "", ""},
        {"50", "50", OldalValasztas::Osszes, "", "", "", M::Nincs, false, OldalValasztas::Osszes, "", ""},
        {"51", "50", OldalValasztas::Osszes, "", "", "", M::Nincs, true, OldalValasztas::Osszes, "", ""},
        {"8", "8", OldalValasztas::Resz, "", "", "", M::Nincs, false, OldalValasztas::Osszes, "", ""},
        {"8", "8", OldalValasztas::Resz, "0", "0", "", M::Nincs, false, OldalValasztas::Osszes, "", ""},
        {"8", "8", OldalValasztas::Resz, "2", "4", "", M::Nincs, false, OldalValasztas::Resz, "2", "4"},
        {"8", "8", OldalValasztas::Resz, "3", "3", "", M::Nincs, false, OldalValasztas::Resz, "3", "3"},
        {"8", "8", OldalValasztas::Resz, "2", "", "Kérem, adja meg a nyomtatandó oldalak kezdő és záró oldalszámát is!",
         M::Oldalig, false, OldalValasztas::Resz, "2", ""},
        {"8", "8", OldalValasztas::Resz, "0", "3",
         "Kérem, adja meg a nyomtatandó oldalak kezdő és záró oldalszámát is!", M::Oldaltol, false,
         OldalValasztas::Resz, "", "3"},
        {"8", "8", OldalValasztas::Resz, "5", "2", "A kezdő oldalszám nem lehet nagyobb a záró oldalszámnál!",
         M::Oldaltol, false, OldalValasztas::Resz, "5", "2"},
        {"8", "8", OldalValasztas::Resz, "10", "9", "A kezdő oldalszám nem lehet nagyobb a záró oldalszámnál!",
         M::Oldaltol, false, OldalValasztas::Resz, "10", "9"},
        // Page numbers of another choice are not checked.
        {"8", "8", OldalValasztas::Aktualis, "5", "", "", M::Nincs, false, OldalValasztas::Aktualis, "5", ""},
    };
    for (const Eset& e : esetek) {
        NyomtBeallMezok m;
        m.FelsoMargo = U(e.felso);
        m.AlsoMargo = U(e.also);
        m.Oldalak = {e.valasztas, U(e.tol), U(e.ig)};
        const NyomtBeallJovahagyas j = NyomtBeallJovahagyasa(m);
        // Labels a failed comparison with its inputs, for example "8/8 5-2", since the cases share
        // the same checks.
        const std::string nev = std::string(e.felso) + "/" + e.also + " " + e.tol + "-" + e.ig;
        EXPECT_EQ(j.Hiba, U(e.hiba)) << nev;
        EXPECT_EQ(j.HibasMezo, e.mezo) << nev;
        EXPECT_EQ(j.Kerdes, e.kerdez ? kerdes : QString()) << nev;
        EXPECT_EQ(j.Mezok.Oldalak.Valasztas, e.varhatoValasztas) << nev;
        EXPECT_EQ(j.Mezok.Oldalak.Tol, U(e.varhatoTol)) << nev;
        EXPECT_EQ(j.Mezok.Oldalak.Ig, U(e.varhatoIg)) << nev;
    }
}

// The return value tells whether the margins changed. The first call replaces printer, tray,
// duplex and copies and still gives false, because both margins stay at 8. The page selection does
// not go into the report but comes back through the last argument.
TEST(NyomtBeallMezok, ChoicesLandOnTheReport)
{
    Riport r = BizonylatRiport();
    r.Oldal.Margo.Felso = 8;
    r.Oldal.Margo.Also = 8;
    // Starts as off so that the check after applying proves that applying the fields turns
    // collation on.
    r.Nyomtato.Szetvalogatas = false;
    NyomtBeallMezok m = NyomtBeallMezokRiportbol(r, QString());
    m.Nyomtato = U("Alapértelmezett");
    m.Talca = U("Upper");
    m.Duplex = true;
    m.Peldanyszam = U("3");
    m.Oldalak = {OldalValasztas::Aktualis, {}, {}};
    // Starts with an old text to show that the call replaces it. The current page choice with page
    // 2 must leave exactly "2".
    QString oldalak = U("régi");
    EXPECT_FALSE(NyomtBeallAlkalmazasa(r, m, 2, oldalak));
    EXPECT_EQ(r.Nyomtato.NyomtatoNev, U("Default"));
    EXPECT_EQ(r.Nyomtato.Talca, U("Upper"));
    EXPECT_EQ(r.Nyomtato.Duplex, DuplexMod::Vizszintes);
    EXPECT_EQ(r.Nyomtato.Peldanyszam, 3);
    EXPECT_TRUE(r.Nyomtato.Szetvalogatas);
    EXPECT_EQ(oldalak, U("2"));

    // A report's own binding stays when duplex stays on; off is off.
    r.Nyomtato.Duplex = DuplexMod::Fuggoleges;
    // The fields still have duplex on from the first round, which is what lets the vertical
    // binding set above survive.
    m.Nyomtato = U("Irodai HP");
    m.Talca = U("Alapértelmezett");
    m.Oldalak = {OldalValasztas::Resz, U("2"), U("4")};
    EXPECT_FALSE(NyomtBeallAlkalmazasa(r, m, 1, oldalak));
    EXPECT_EQ(r.Nyomtato.Duplex, DuplexMod::Fuggoleges);
    EXPECT_EQ(r.Nyomtato.NyomtatoNev, U("Irodai HP"));
    EXPECT_EQ(r.Nyomtato.Talca, U("Default"));
    EXPECT_EQ(oldalak, U("2-4"));
    m.Duplex = false;
    m.FelsoMargo = U("20");
    EXPECT_TRUE(NyomtBeallAlkalmazasa(r, m, 1, oldalak));
    EXPECT_EQ(r.Nyomtato.Duplex, DuplexMod::Nincs);
    EXPECT_EQ(r.Oldal.Margo.Felso, 20);
    EXPECT_EQ(r.Oldal.Margo.Also, 8);

    // A margin of half millimetres shown rounded is no change while it is left as shown.
    r.Oldal.Margo.Also = 7.5;
    // The field now shows "8" for 7.5. Applying that text untouched must not write 8 into the
    // report.
    m = NyomtBeallMezokRiportbol(r, QString());
    EXPECT_FALSE(NyomtBeallAlkalmazasa(r, m, 1, oldalak));
    EXPECT_EQ(r.Oldal.Margo.Also, 7.5);
    // A blank margin field is taken as 0, which differs from 7.5 and so counts as a change.
    m.AlsoMargo = U("");
    EXPECT_TRUE(NyomtBeallAlkalmazasa(r, m, 1, oldalak));
    EXPECT_EQ(r.Oldal.Margo.Also, 0);
}
