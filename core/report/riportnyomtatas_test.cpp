/*
 * Checks the print routines against stored user settings, a recording printer sink and small
 * sample reports. The fixture clears the settings these tests store before and after each test, so
 * one test's margins or printer can't reach the next. Job splitting is read from the list kept by
 * Rogzito, messages to the user from an UzenetFigyelo, and several tests go on to RiportElrendezes
 * to see the effect on the finished page. Tests that change a switch in Main() keep the old value
 * and put it back at the end.
 */
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/riportteszt.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace riportteszt;

namespace {

// Torles deletes these names. A test that stores another name under "Beállítások" must add it
// here, or the value stays for the tests that follow.
const char* const kBeallitasNevek[] = {
    "Nyomtató",
    "Tálca",
    "Duplex",
    "Margó felső",
    "Margó alsó",
    "BIZONYLAT Margó felső",
    "BIZONYLAT Margó alsó",
    "Margó bal (FEKVO)",
    "Margó jobb (FEKVO)",
    "Margó bal (ALLO)",
    "Margó jobb (ALLO)",
};

// The stored settings outlive a test, so they are cleared on both sides: before, because an
// interrupted run may have left values, and after, so that nothing stays behind.
class RiportNyomtatasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layout functions call this themselves before they measure; here it also covers the
        // tests that only ask whether a font is there.
        BetutipusHelyettesitesek();
        Torles();
    }
    void TearDown() override { Torles(); }
    static void Torles()
    {
        for (const char* n : kBeallitasNevek)
            BeallitasTorles(U("Beállítások"), U(n));
        // Removed on its own because it belongs to the group "Nyomtatás", not to the one the loop
        // clears.
        BeallitasTorles(U("Nyomtatás"), QStringLiteral("Lista font name"));
    }
    // Writes into the same group that Torles clears.
    static void Beallit(const char* nev, const char* ertek) { SetRegFuggo(true, U("Beállítások"), U(nev), U(ertek)); }
};

// Records the jobs; fails the job of the given index.
class Rogzito : public NyomtatasiCel {
public:
    // Plain copies of the values at the moment of the call, because the sink gets the settings by
    // reference and the copy count is changed back after printing.
    struct Feladat {
        int peldany;
        DuplexMod duplex;
        bool szetvalogatas;
        int oldalak;
    };
    void Nyomtatas(const OldalModell& m, const NyomtatoBeallitasok& b) override
    {
        // The number of recorded jobs is the index of the current one. The failing job throws
        // before it is recorded: with hibasFeladat 1 the first job is stored, the second throws
        // and the list stays at one.
        if (static_cast<int>(feladatok.size()) == hibasFeladat)
            throw RiportHiba(QStringLiteral("A nyomtató elfogyott."));
        feladatok.push_back({b.Peldanyszam, b.Duplex, b.Szetvalogatas, static_cast<int>(m.Oldalak.size())});
    }
    std::vector<Feladat> feladatok;
    // A list size can't be -1, so by default no job fails.
    int hibasFeladat = -1;
};

// A split into single-copy jobs needs three things together: more than one copy, a duplex mode
// other than Nincs, and the setting "2".
TEST_F(RiportNyomtatasTeszt, CopiesAndDuplexMakeTheJobs)
{
    struct Eset {
        int peldany;
        DuplexMod duplex;
        const char* beallitas;
        int feladatok;
        int feladatonkent;
    };
    // Columns: copies, duplex mode, setting, expected jobs, copies in each job. Three copies with
    // "2" give 3 jobs of 1, but 1 job of 3 when duplex is off; a single copy stays one job even
    // with "2".
    const Eset esetek[] = {
        {3, DuplexMod::Vizszintes, "2", 3, 1}, {3, DuplexMod::Vizszintes, "1", 1, 3},
        {3, DuplexMod::Fuggoleges, "2", 3, 1}, {3, DuplexMod::Nincs, "2", 1, 3},
        {1, DuplexMod::Vizszintes, "2", 1, 1}, {2, DuplexMod::Vizszintes, "0", 1, 2},
        {5, DuplexMod::Vizszintes, "", 1, 5},
    };
    for (const Eset& e : esetek) {
        teszt::UzenetFigyelo figyelo;
        // A new report for each case, so that the copy count and duplex mode of the case before
        // play no part.
        Riport r = ListaRiport();
        r.Nyomtato.Peldanyszam = e.peldany;
        r.Nyomtato.Duplex = e.duplex;
        r.Nyomtato.Szetvalogatas = true;
        Rogzito cel;
        ASSERT_TRUE(ReportPeldanyszam(r, cel, U(e.beallitas)));
        ASSERT_EQ(static_cast<int>(cel.feladatok.size()), e.feladatok) << e.peldany << " " << e.beallitas;
        for (const Rogzito::Feladat& f : cel.feladatok) {
            EXPECT_EQ(f.peldany, e.feladatonkent);
            EXPECT_EQ(f.duplex, e.duplex);
            EXPECT_TRUE(f.szetvalogatas);
            // Each job holds the whole three-page report: the split is by copies, not by pages.
            EXPECT_EQ(f.oldalak, 3);
        }
        // The count is lowered to 1 for split jobs, so it must be back at the value of the case
        // afterwards.
        EXPECT_EQ(r.Nyomtato.Peldanyszam, e.peldany);
        EXPECT_TRUE(figyelo.uzenetek.empty());
    }
}

TEST_F(RiportNyomtatasTeszt, CopyCountComesBackWhenPrintingFails)
{
    teszt::UzenetFigyelo figyelo;
    Riport r = ListaRiport();
    r.Nyomtato.Peldanyszam = 3;
    r.Nyomtato.Duplex = DuplexMod::Vizszintes;
    Rogzito cel;
    // Index 1 is the second of three jobs, so the failure comes in the middle of a split run,
    // while the report's copy count is lowered.
    cel.hibasFeladat = 1;
    EXPECT_FALSE(ReportPeldanyszam(r, cel, QStringLiteral("2")));
    EXPECT_EQ(cel.feladatok.size(), 1u);
    // Still 3 although the run was broken off by an exception: the count has to be restored on the
    // failure path too.
    EXPECT_EQ(r.Nyomtato.Peldanyszam, 3);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
    // The text of the RiportHiba thrown by the sink reaches the user unchanged.
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("A nyomtató elfogyott."));
}

TEST_F(RiportNyomtatasTeszt, DuplexSettingIsReadWhenNotGiven)
{
    teszt::UzenetFigyelo figyelo;
    Riport r = ListaRiport();
    // Must be stored before NyomtatoBeallitas, which turns "2" into a horizontal duplex mode; the
    // overload of ReportPeldanyszam without a setting then reads the same value again to decide on
    // the split.
    Beallit("Duplex", "2");
    NyomtatoBeallitas(r, false);
    // Set after NyomtatoBeallitas, because that call puts the copy count back to 1.
    r.Nyomtato.Peldanyszam = 2;
    Rogzito cel;
    ASSERT_TRUE(ReportPeldanyszam(r, cel));
    EXPECT_EQ(cel.feladatok.size(), 2u);
}

TEST_F(RiportNyomtatasTeszt, MarginsAndPrinterFromTheSettings)
{
    struct Eset {
        bool fekvo, bizonylat;
        std::vector<std::pair<const char*, const char*>> tarolt;
        Margok varhato;
    };
    // Expected margins are in the order top, bottom, left, right. With nothing stored they are 8
    // and 8, with sides of 7 in portrait and 8 in landscape. Documents read the "BIZONYLAT" names
    // and ignore the plain ones, and the sides follow the orientation, so "Margó bal (FEKVO)" 30
    // has no effect in portrait. Both "6,5" and "21.5" are read as decimals; "sok" and "-3" fall
    // back to 8.
    const Eset esetek[] = {
        {false, false, {}, {8, 8, 7, 7}},
        {true, false, {}, {8, 8, 8, 8}},
        {false, true, {}, {8, 8, 7, 7}},
        {true, true, {}, {8, 8, 8, 8}},
        {false,
         false,
         {{"Margó felső", "12"},
          {"Margó alsó", "14"},
          {"BIZONYLAT Margó felső", "20"},
          {"Margó bal (ALLO)", "5"},
          {"Margó jobb (ALLO)", "6,5"},
          {"Margó bal (FEKVO)", "30"}},
         {12, 14, 5, 6.5}},
        {false,
         true,
         {{"Margó felső", "12"}, {"BIZONYLAT Margó felső", "20"}, {"BIZONYLAT Margó alsó", "21.5"}},
         {20, 21.5, 7, 7}},
        {true,
         true,
         {{"Margó bal (FEKVO)", "10"}, {"Margó jobb (FEKVO)", "11"}, {"Margó bal (ALLO)", "1"}},
         {8, 8, 10, 11}},
        {false, false, {{"Margó felső", "sok"}, {"Margó alsó", "-3"}}, {8, 8, 7, 7}},
    };
    for (const Eset& e : esetek) {
        // The cases share one test, so the fixture's own clearing doesn't come between them;
        // without this call the 12 of one case would show up in the next.
        Torles();
        for (const auto& [nev, ertek] : e.tarolt)
            Beallit(nev, ertek);
        Riport r;
        r.Oldal.Fekvo = e.fekvo;
        // None of these four numbers is an expected result, so a margin that was left untouched
        // fails the comparison.
        r.Oldal.Margo = Margok{1, 2, 3, 4};
        // Copies and collation start from the opposite of what is expected, to show that
        // NyomtatoBeallitas sets them and doesn't merely leave them.
        r.Nyomtato.Peldanyszam = 4;
        r.Nyomtato.Szetvalogatas = false;
        NyomtatoBeallitas(r, e.bizonylat);
        const Margok& m = r.Oldal.Margo;
        EXPECT_EQ(m.Felso, e.varhato.Felso) << e.fekvo << e.bizonylat;
        EXPECT_EQ(m.Also, e.varhato.Also) << e.fekvo << e.bizonylat;
        EXPECT_EQ(m.Bal, e.varhato.Bal) << e.fekvo << e.bizonylat;
        EXPECT_EQ(m.Jobb, e.varhato.Jobb) << e.fekvo << e.bizonylat;
        EXPECT_EQ(r.Nyomtato.Peldanyszam, 1);
        EXPECT_TRUE(r.Nyomtato.Szetvalogatas);
        EXPECT_EQ(r.Nyomtato.NyomtatoNev, QStringLiteral("Default"));
        EXPECT_EQ(r.Nyomtato.Talca, QStringLiteral("Default"));
        // With no stored "Duplex" the mode is Nincs, the same as for "0".
        EXPECT_EQ(r.Nyomtato.Duplex, DuplexMod::Nincs);
    }

    struct DuplexEset {
        const char* ertek;
        DuplexMod mod;
    };
    // "1" and "2" give the same mode. They differ only later, when ReportPeldanyszam decides
    // whether the copies become separate jobs.
    for (const DuplexEset& d : {DuplexEset{"0", DuplexMod::Nincs}, DuplexEset{"1", DuplexMod::Vizszintes},
                                DuplexEset{"2", DuplexMod::Vizszintes}}) {
        Beallit("Duplex", d.ertek);
        Beallit("Nyomtató", "Irodai HP");
        Beallit("Tálca", "Lower");
        Riport r;
        NyomtatoBeallitas(r, true);
        EXPECT_EQ(r.Nyomtato.Duplex, d.mod) << d.ertek;
        EXPECT_EQ(r.Nyomtato.NyomtatoNev, QStringLiteral("Irodai HP"));
        EXPECT_EQ(r.Nyomtato.Talca, QStringLiteral("Lower"));
    }
}

// Follows the stored margins through to the laid out page.
TEST_F(RiportNyomtatasTeszt, MarginsFromTheSettingsMoveThePrint)
{
    Beallit("Margó felső", "20");
    Beallit("Margó bal (ALLO)", "15");
    Riport r = ListaRiport();
    NyomtatoBeallitas(r, false);
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    // The expected values are the bare margins, 20 and 15, because the first element of this
    // report stands at the corner of its band and Lerakas adds the margins to that position.
    EXPECT_DOUBLE_EQ(m.Oldalak[0].Elemek[0].Hely.top(), 20);
    EXPECT_DOUBLE_EQ(m.Oldalak[0].Elemek[0].Hely.left(), 15);
}

// The translation is its own inverse, and it compares exactly: "default" in lower case comes back
// as it is.
TEST_F(RiportNyomtatasTeszt, PrinterNameTranslation)
{
    const struct {
        const char* be;
        const char* ki;
    } esetek[] = {
        {"Default", "Alapértelmezett"},
        {"Alapértelmezett", "Default"},
        {"Irodai HP", "Irodai HP"},
        {"default", "default"},
        {"", ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(NyomtatoNevForditas(U(e.be)), U(e.ki)) << e.be;
}

// The PDF file wins over the font: Calibri gives an empty text there and a blank on the printer
// and the screen. Font and device names are compared without regard to case, and Arial gets no
// blank at all.
TEST_F(RiportNyomtatasTeszt, LetterSpacingCorrection)
{
    const struct {
        const char* font;
        const char* eszkoz;
        bool be;
        const char* ki;
    } esetek[] = {
        {"Calibri", "PDFFile", true, ""},
        {"Calibri", "Printer", true, " "},
        {"Calibri", "Screen", true, " "},
        {"calibri", "printer", true, " "},
        {"Times New Roman", "Printer", true, " "},
        {"TIMES NEW ROMAN", "pdffile", true, ""},
        {"Arial", "Printer", true, ""},
        {"Calibri", "Printer", false, ""},
        {"Times New Roman", "Screen", false, ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(PDFBetukozKorrekcio(U(e.font), U(e.eszkoz), e.be), U(e.ki)) << e.font << " " << e.eszkoz << e.be;

    // The switch is global, so it is restored below. The checks in between are EXPECT lines, which
    // don't leave the test early.
    const bool regi = Main().PrintFontCutCorrectIsOn;
    Main().PrintFontCutCorrectIsOn = true;
    EXPECT_EQ(PDFBetukozKorrekcio(QStringLiteral("Calibri"), QStringLiteral("Printer")), QStringLiteral(" "));
    Main().PrintFontCutCorrectIsOn = false;
    EXPECT_EQ(PDFBetukozKorrekcio(QStringLiteral("Calibri"), QStringLiteral("Printer")), QString());
    Main().PrintFontCutCorrectIsOn = regi;
}

// One title band with a line for each treatment that ReportVonalStilus knows: two lines handled by
// name, the four sides of a frame, and dashed and dotted lines that must stay as they are.
Riport VonalasRiport()
{
    Riport r;
    Sav& s = r.SavHozzaadas(SavTipus::Cim, 20);
    s.Vonal(QRectF(0, 0, 100, 1), VonalPozicio::Felso)
        .Tolla(TollStilus::Atlatszo)
        .Neve(QStringLiteral("ppFooterVonal"));
    // Hidden and clear at the start; the tables below expect it visible with every setting while
    // its pen stays clear.
    s.Elemek.back().Lathato = false;
    s.Vonal(QRectF(0, 2, 100, 1), VonalPozicio::Also).Neve(QStringLiteral("PPDUPLAVONAL"));
    s.Vonal(QRectF(0, 0, 1, 20), VonalPozicio::Bal).Neve(QStringLiteral("bal"));
    s.Vonal(QRectF(99, 0, 1, 20), VonalPozicio::Jobb).Neve(QStringLiteral("jobb"));
    s.Vonal(QRectF(0, 5, 100, 1), VonalPozicio::Felso).Neve(QStringLiteral("felso"));
    s.Vonal(QRectF(0, 8, 100, 1), VonalPozicio::Also).Tolla(TollStilus::Atlatszo).Neve(QStringLiteral("also"));
    s.Vonal(QRectF(0, 9, 100, 1), VonalPozicio::Felso).Tolla(TollStilus::Szaggatott).Neve(QStringLiteral("szaggatott"));
    // Hidden on purpose: it must still be hidden afterwards, which shows that a dashed line isn't
    // touched at all.
    s.Elemek.back().Lathato = false;
    s.Vonal(QRectF(0, 12, 1, 5), VonalPozicio::Bal).Tolla(TollStilus::Pontozott).Neve(QStringLiteral("pontozott"));
    return r;
}

TEST_F(RiportNyomtatasTeszt, FrameLinesFollowTheCompanySetting)
{
    struct Allapot {
        bool lathato;
        TollStilus toll;
        VonalFajta fajta;
    };
    struct Eset {
        int keret;
        std::map<QString, Allapot> varhato;
    };
    const auto F = TollStilus::Folytonos;
    const auto A = TollStilus::Atlatszo;
    const auto E = VonalFajta::Egyszeres;
    const auto D = VonalFajta::Dupla;
    // With 0 the side rules are hidden, while top and bottom lines stay visible but get a clear
    // pen. With 1 the sides show, the pens are solid and PPDUPLAVONAL becomes double. With 2 the
    // frame is gone as with 0, but PPDUPLAVONAL is still double.
    const Eset esetek[] = {
        {0,
         {{"ppFooterVonal", {true, A, E}},
          {"PPDUPLAVONAL", {true, F, E}},
          {"bal", {false, F, E}},
          {"jobb", {false, F, E}},
          {"felso", {true, A, E}},
          {"also", {true, A, E}},
          {"szaggatott", {false, TollStilus::Szaggatott, E}},
          {"pontozott", {true, TollStilus::Pontozott, E}}}},
        {1,
         {{"ppFooterVonal", {true, A, E}},
          {"PPDUPLAVONAL", {true, F, D}},
          {"bal", {true, F, E}},
          {"jobb", {true, F, E}},
          {"felso", {true, F, E}},
          {"also", {true, F, E}},
          {"szaggatott", {false, TollStilus::Szaggatott, E}},
          {"pontozott", {true, TollStilus::Pontozott, E}}}},
        {2,
         {{"ppFooterVonal", {true, A, E}},
          {"PPDUPLAVONAL", {true, F, D}},
          {"bal", {false, F, E}},
          {"jobb", {false, F, E}},
          {"felso", {true, A, E}},
          {"also", {true, A, E}},
          {"szaggatott", {false, TollStilus::Szaggatott, E}},
          {"pontozott", {true, TollStilus::Pontozott, E}}}},
    };
    for (const Eset& e : esetek) {
        Riport r = VonalasRiport();
        ReportVonalStilus(r, e.keret);
        for (const auto& [nev, v] : e.varhato) {
            const Elem* el = r.ElemKeres(nev);
            ASSERT_NE(el, nullptr);
            EXPECT_EQ(el->Lathato, v.lathato) << e.keret << " " << nev.toStdString();
            EXPECT_EQ(el->Toll, v.toll) << e.keret << " " << nev.toStdString();
            EXPECT_EQ(el->Fajta, v.fajta) << e.keret << " " << nev.toStdString();
        }
    }
    // Applied twice the other way the frame comes back.
    Riport r = VonalasRiport();
    // Setting 0 has changed pens and visibility, and setting 1 must undo both from that state, not
    // just from a fresh report.
    ReportVonalStilus(r, 0);
    ReportVonalStilus(r, 1);
    EXPECT_EQ(r.ElemKeres(QStringLiteral("felso"))->Toll, TollStilus::Folytonos);
    EXPECT_TRUE(r.ElemKeres(QStringLiteral("bal"))->Lathato);
}

TEST_F(RiportNyomtatasTeszt, RichCopyTakesTheTextsPlaceWithThePicturePdfSwitch)
{
    Riport r;
    Sav& s = r.SavHozzaadas(SavTipus::Cim, 30);
    s.Szoveg(QRectF(10, 5, 80, 10), U("Fizetési feltételek: 8 napon belül"))
        .Font(QStringLiteral("Calibri"), 11, true)
        .Tordel()
        .Neve(QStringLiteral("ppMegjegyzes"));
    // No element has this name, so the layout shifts nothing; it is there to see that the name is
    // carried over to the rich copy.
    s.Elemek.back().EltolasElemhez = QStringLiteral("ppFelette");
    // Starts with another place and no text, so that whatever it holds after the exchange was
    // taken from the text element.
    s.RichText(QRectF(0, 0, 5, 5), QString()).Neve(QStringLiteral("ppMegjegyzesRich"));
    s.Elemek.back().Lathato = false;

    Elem& szoveg = *r.ElemKeres(QStringLiteral("ppMegjegyzes"));
    Elem& rich = *r.ElemKeres(QStringLiteral("ppMegjegyzesRich"));
    ReportKomponensCsere(szoveg, rich, true);
    EXPECT_FALSE(szoveg.Lathato);
    EXPECT_TRUE(rich.Lathato);
    EXPECT_EQ(rich.Szoveg, U("Fizetési feltételek: 8 napon belül"));
    EXPECT_TRUE(rich.SimaSzoveg);
    EXPECT_TRUE(rich.BetuEgeszSzovegre);
    // The copy stands 0.8 mm further left than the text, 10 - 0.8 = 9.2; top, width and height are
    // the same.
    EXPECT_EQ(rich.Hely, QRectF(9.2, 5, 80, 10));
    EXPECT_EQ(rich.Betu.Csalad, QStringLiteral("Calibri"));
    EXPECT_EQ(rich.Betu.Meret, 11);
    EXPECT_TRUE(rich.Betu.Felkover);
    EXPECT_TRUE(rich.Nyujthato);
    EXPECT_EQ(rich.EltolasElemhez, QStringLiteral("ppFelette"));

    // The page shows the rich copy, not the text.
    const OldalModell m = RiportElrendezes(r, TesztIdo());
    // SavKiosztas skips hidden elements, so one of the two is left on the page.
    ASSERT_EQ(m.Oldalak[0].Elemek.size(), 1u);
    EXPECT_EQ(m.Oldalak[0].Elemek[0].Tipus, ElemTipus::RichText);
    // Page coordinates: 9.2 plus the left margin of 7 is 16.2, and 5 plus the top margin of 8 is
    // 13.0.
    EXPECT_TRUE(OldalModellSzoveg(m).contains(U("R 16.2 13.0 80.0 10.0 Fizetési feltételek: 8 napon belül")))
        << OldalModellSzoveg(m).toStdString();

    ReportKomponensCsere(szoveg, rich, false);
    EXPECT_TRUE(szoveg.Lathato);
    EXPECT_FALSE(rich.Lathato);
    const OldalModell m2 = RiportElrendezes(r, TesztIdo());
    ASSERT_EQ(m2.Oldalak[0].Elemek.size(), 1u);
    EXPECT_EQ(m2.Oldalak[0].Elemek[0].Tipus, ElemTipus::Szoveg);

    const bool regi = Main().KepPDFKapcsolo;
    Main().KepPDFKapcsolo = true;
    // The overload without a switch takes it from Main().KepPDFKapcsolo.
    ReportKomponensCsere(szoveg, rich);
    EXPECT_TRUE(rich.Lathato);
    Main().KepPDFKapcsolo = regi;
}

TEST_F(RiportNyomtatasTeszt, PrintFontGoesToEveryTextOfEveryReport)
{
    teszt::UzenetFigyelo figyelo;
    Riport a = BizonylatRiport();
    Riport b = ListaRiport();
    // An older parameter that has to disappear: the count of 1 below leaves room for "FontName"
    // alone.
    a.Parameterek.insert(QStringLiteral("Regi"), 1);
    // The null pointer in the middle stands for a window without that report; it must be passed
    // over and the report after it still be handled.
    const QString font = NyomtatasiBetutipusEllenorzes({&a, nullptr, &b}, true, QStringLiteral("Calibri"));
    EXPECT_EQ(font, QStringLiteral("Calibri"));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    for (Riport* r : {&a, &b}) {
        EXPECT_EQ(r->Parameterek.size(), 1);
        EXPECT_EQ(r->Parameterek.value(QStringLiteral("FontName")).toString(), QStringLiteral("Calibri"));
        int szovegek = 0;
        for (const Sav& s : r->Savok) {
            for (const Elem& e : s.Elemek) {
                // Lines, boxes and images carry no text. Rich texts aren't excluded, so they must
                // have the font as well.
                if (e.Tipus == ElemTipus::Vonal || e.Tipus == ElemTipus::Keret || e.Tipus == ElemTipus::Kep)
                    continue;
                ++szovegek;
                EXPECT_EQ(e.Betu.Csalad, QStringLiteral("Calibri"));
            }
        }
        // Keeps the loop from passing merely because it found no texts to check.
        EXPECT_GT(szovegek, 10);
    }
}

TEST_F(RiportNyomtatasTeszt, MissingPrintFontFallsBackToPalatinoWithAWarning)
{
    {
        teszt::UzenetFigyelo figyelo;
        Riport r = BizonylatRiport();
        EXPECT_EQ(NyomtatasiBetutipusEllenorzes({&r}, true, U("Nem Létező Betű")), QStringLiteral("Palatino Linotype"));
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  U("A beállításokban megadott Nem Létező Betű betűtípus nincs telepítve ezen a gépen!\r"
                    "A nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype"));
        EXPECT_EQ(r.ElemKeres(QStringLiteral("NettoOsszeg"))->Betu.Csalad, QStringLiteral("Palatino Linotype"));
        EXPECT_EQ(r.Parameterek.value(QStringLiteral("FontName")).toString(), QStringLiteral("Palatino Linotype"));
        // Each time the window prepares its report.
        NyomtatasiBetutipusEllenorzes({&r}, true, U("Nem Létező Betű"));
        // A second warning for the same font: the check doesn't remember that the user was told
        // before.
        EXPECT_EQ(figyelo.uzenetek.size(), 2u);
    }
    {
        // Lists take the user's list font, Palatino Linotype when none is stored.
        teszt::UzenetFigyelo figyelo;
        Riport r = ListaRiport();
        // The document font handed in is ignored for lists: Calibri is given and Palatino Linotype
        // comes back, without a warning since nothing stored was missing.
        EXPECT_EQ(NyomtatasiBetutipusEllenorzes({&r}, false, QStringLiteral("Calibri")),
                  QStringLiteral("Palatino Linotype"));
        SetRegFuggo(true, U("Nyomtatás"), QStringLiteral("Lista font name"), QStringLiteral("Times New Roman"));
        EXPECT_EQ(NyomtatasiBetutipusEllenorzes({&r}, false, QStringLiteral("Calibri")),
                  QStringLiteral("Times New Roman"));
        SetRegFuggo(true, U("Nyomtatás"), QStringLiteral("Lista font name"), QStringLiteral("Wingdings 9"));
        EXPECT_EQ(NyomtatasiBetutipusEllenorzes({&r}, false), QStringLiteral("Palatino Linotype"));
        // Just one warning for the three calls, from "Wingdings 9"; the default and the installed
        // Times New Roman give none.
        EXPECT_EQ(figyelo.uzenetek.size(), 1u);
    }
    EXPECT_EQ(BizonylatFontAlapertelmezes, QStringLiteral("Trebuchet MS"));
}

TEST_F(RiportNyomtatasTeszt, DocumentsTakeTheCompanysDocumentFont)
{
    teszt::TesztAdatbazis adb;
    // The settings table must exist before BizonylatBetutipus reads it; a read error would throw
    // instead of giving the default.
    ASSERT_TRUE(CegesTablakLetrehozasa(adb.kapcsolat()));
    // The check reads the company connection, as the print windows do.
    QSqlDatabase ceg = teszt::Kapcsolat(MainConnectionNev, adb.nev());
    ASSERT_TRUE(ceg.isOpen());
    teszt::UzenetFigyelo figyelo;
    Riport r = BizonylatRiport();
    EXPECT_EQ(BizonylatBetutipus(ceg), QStringLiteral("Trebuchet MS"));
    ASSERT_TRUE(SetBeallitas(ceg, QStringLiteral("Bizonylat font name"), QStringLiteral("Carlito")));
    // This overload gets no font name and no connection: it finds the company connection by
    // MainConnectionNev, under which ceg was opened above.
    EXPECT_EQ(NyomtatasiBetutipusEllenorzes({&r}, true), QStringLiteral("Carlito"));
    EXPECT_EQ(r.Parameterek.value(QStringLiteral("FontName")).toString(), QStringLiteral("Carlito"));
    // Lists keep the user's list font whatever the company's document font is.
    Riport l = ListaRiport();
    EXPECT_EQ(NyomtatasiBetutipusEllenorzes({&l}, false), QStringLiteral("Palatino Linotype"));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // Closed while adb, declared before it, still exists.
    ceg.close();
}

} // namespace
