// The printed invoice's layout from invoices filled by hand: each case's page model against its
// expected text under invoice/testdata, and the rules of the bands on their own.
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/report/riportteszt.h"
#include "invoice/szamlanyomtriport.h"
#include "tests/common/szamlanyomt_tesztadat.h"

using riportteszt::U;
using namespace teszt;

namespace {

QString Mappa()
{
    return SzamlaNyomtMappa();
}

// With ZODODO_RIPORT_PNG naming a folder the pages go there as PDF files, to be looked at.
void Megnezheto(const OldalModell& m, const QString& nev)
{
    const QString mappa = qEnvironmentVariable("ZODODO_RIPORT_PNG");
    if (!mappa.isEmpty())
        PdfIras(m, mappa + u'/' + nev + QStringLiteral(".pdf"), PdfBeallitasok{});
}

class SzamlaNyomtRiportTeszt : public ::testing::Test {
protected:
    void SetUp() override { BetutipusHelyettesitesek(); }
};

const OldalElem* Elem1(const RiportOldal& o, const QString& nev)
{
    for (const OldalElem& e : o.Elemek) {
        if (e.Nev == nev)
            return &e;
    }
    return nullptr;
}

std::vector<const OldalElem*> Elemek(const RiportOldal& o, const QString& nev)
{
    std::vector<const OldalElem*> l;
    for (const OldalElem& e : o.Elemek) {
        if (e.Nev == nev)
            l.push_back(&e);
    }
    return l;
}

QString Szoveg(const OldalElem* e)
{
    return e ? e->Sorok.join(u'\n') : QStringLiteral("<none>");
}

TEST_F(SzamlaNyomtRiportTeszt, DomesticForintInvoiceOnOnePage)
{
    TesztSzamla t;
    t.tetelek = AlapTetelek();
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.Betuvel = U("(kétszázharmincegyezer-háromszázhat forint)");
    const OldalModell m = t.Oldalak();
    ASSERT_EQ(m.Oldalak.size(), 1u);
    riportteszt::VarhatoSzovegEllenorzes(QStringLiteral("huf.txt"), OldalModellSzoveg(m), Mappa());
    Megnezheto(m, QStringLiteral("huf"));
    const RiportOldal& o = m.Oldalak[0];
    EXPECT_EQ(m.DokumentumNev, U("Számla (AB2024/00042) - Gödöllői Nyomda Kft."));
    EXPECT_EQ(Szoveg(Elem1(o, "ppBizonylatCim")), U("SZÁMLA"));
    EXPECT_EQ(Szoveg(Elem1(o, "ZododoszamFelirat")), U("Számlaszám:"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppLabel1")), U("Számla kiállító adatai:"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppLabel3")), U("Vevő adatai:"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppLabel2")), U("Összesen:"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppLabel57")), U("Oldal:"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppSystemVariable1")) + Szoveg(Elem1(o, "ppLabel58"))
                  + Szoveg(Elem1(o, "ppSystemVariable2")),
              QStringLiteral("1/1"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppFizetendoFelirat")), U("Fizetendő végösszeg: 231 306 Ft"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppFooterFelirat1")), U("ZELMORAVIT Lendvor 1.0.0 - (www.zododo.hu)"));
    EXPECT_EQ(Szoveg(Elem1(o, "ppFooterFelirat2")),
              U("A program a verzió kiadásakor hatályos magyar jogszabályoknak megfelel."));
    EXPECT_EQ(Szoveg(Elem1(o, "ppAfaforditas")), U("(27%-os ÁFA)"));
    // Line numbers "1." in 7 points, no separator above the first line, dotted ones below.
    const auto szamok = Elemek(o, "ppSorSorszam");
    ASSERT_EQ(szamok.size(), 3u);
    EXPECT_EQ(Szoveg(szamok[0]), QStringLiteral("1."));
    EXPECT_EQ(Szoveg(szamok[2]), QStringLiteral("3."));
    EXPECT_EQ(szamok[0]->Betu.Meret, 7);
    const auto racsok = Elemek(o, "ppRacs");
    ASSERT_EQ(racsok.size(), 2u);
    EXPECT_EQ(racsok[0]->Toll, TollStilus::Pontozott);
    // Without a frame the vertical lines are gone, the line over the summary is single.
    EXPECT_EQ(Elem1(o, "ppLine3"), nullptr);
    ASSERT_NE(Elem1(o, "ppDuplaVonal"), nullptr);
    EXPECT_EQ(Elem1(o, "ppDuplaVonal")->Fajta, VonalFajta::Egyszeres);
    // No VAT content, rate, stamp or reverse-charge notice on a paid-not forint invoice.
    for (const char* n : {"ppLabelAfatartalom", "ppLabelArfolyam", "ppLabelFizetvePecset", "ppForditottAdoFelirat",
                          "ppKerekitesFelirat", "ppBizonylatAlCim", "ppHivatkozasiszam"})
        EXPECT_EQ(Elem1(o, n), nullptr) << n;
}

// --- the invoices of the expected texts ------------------------------------------------------

void Eur(TesztSzamla& t)
{
    t.a.Tizedes = TizedesBeallitasBontas(u"2222");
    t.a.DevizaSzoveg = QStringLiteral("EUR");
    t.fej["devizanem"] = QStringLiteral("EUR");
    t.fej["arfolyam"] = QStringLiteral("392.5");
    t.tetelek = {
        {U("Fordítási munkadíj"),
         Decimal(12),
         U("oldal"),
         Decimal::FromString(u"35.5"),
         Decimal(27),
         "27%",
         {},
         {},
         {},
         {}},
        {U("Lektorálás"), Decimal(3), U("óra"), Decimal::FromString(u"42.8"), Decimal(27), "27%", {}, {}, {}, {}},
    };
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.AfaTartalom = U("ÁFA tartalom 58 753 Ft.");
    t.sz.Arfolyam = U("( 1 EUR=392,5000 Ft )");
    t.sz.Betuvel = U("(hétszáznégy egész kilenc század EUR)");
}

void Forditott(TesztSzamla& t)
{
    t.tetelek = {
        {U("Építési munka (alvállalkozói teljesítés)"),
         Decimal(1),
         U("tétel"),
         Decimal(850000),
         Decimal(0),
         "FAD",
         {},
         {},
         {},
         {}},
    };
    t.afaSorok["FAD"] = U("(Belföldi fordított adózás)");
    t.a.ForditottAdozas = true;
    t.sz.Betuvel = U("(nyolcszázötvenezer forint)");
}

void Mentes(TesztSzamla& t)
{
    t.tetelek = {
        {U("Oktatási szolgáltatás"), Decimal(4), U("alkalom"), Decimal(25000), Decimal(0), "TAM", {}, {}, {}, {}},
    };
    t.afaSorok["TAM"] = U("(Tárgyi adómentes)");
    t.sz.Betuvel = U("(százezer forint)");
}

void Vegyes(TesztSzamla& t)
{
    t.tetelek = {
        {U("Irodaszer csomag"), Decimal(5), U("csomag"), Decimal(3990), Decimal(27), "27%", {}, {}, {}, {}},
        {U("Szakkönyv: Számvitel a gyakorlatban"),
         Decimal(2),
         U("db"),
         Decimal(8900),
         Decimal(5),
         "5%",
         {},
         {},
         {},
         {}},
        {U("Kenyér, fehér, 1 kg"), Decimal(10), U("db"), Decimal(690), Decimal(18), "18%", {}, {}, {}, {}},
        {U("Tartós tej 2,8%"), Decimal(12), U("l"), Decimal(389), Decimal(18), "18%", {}, {}, {}, {}},
    };
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.afaSorok["18%"] = U("(18%-os ÁFA)");
    t.afaSorok["5%"] = U("(5%-os ÁFA)");
    t.sz.Betuvel = U("(hetvenegyezer-háromszázkilencvenhárom forint)");
}

void KpKerekites(TesztSzamla& t)
{
    t.fej["fizmodnyomt"] = U("Készpénz");
    t.fej["fizetvepecset"] = QStringLiteral("T");
    t.fej["fizetendo"] = QStringLiteral("1000.0000");
    t.tetelek = {
        {U("Zseblámpa elem"), Decimal(1), U("db"), Decimal(789), Decimal(27), "27%", {}, {}, {}, {}},
    };
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.Kerekites = QStringLiteral("-2");
    t.sz.Betuvel = U("(egyezer forint)");
}

// A cancelling ('S') or modifying ('H') invoice of AB2024/00041 with its one line.
void Hivatkozo(TesztSzamla& t, const char* jelzo, const char* szam, Tetel tetel, const char* betuvel)
{
    t.fej["hivatkozasjelzo"] = QString::fromLatin1(jelzo);
    t.fej["hivatkozasiszam"] = QStringLiteral("AB2024/00041");
    t.fej["zododoszam"] = QString::fromLatin1(szam);
    t.fej["fizetvepecset"] = QStringLiteral("T");
    t.tetelek = {std::move(tetel)};
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.Betuvel = U(betuvel);
}

void Storno(TesztSzamla& t)
{
    Hivatkozo(t, "S", "AB2024/00043",
              {U("Árvíztűrő tükörfúrógép"), Decimal(-2), U("db"), Decimal(45990), Decimal(27), "27%", {}, {}, {}, {}},
              "(mínusz százhuszonhatezer-nyolcszázhetvenöt forint)");
}

void Modosito(TesztSzamla& t)
{
    Hivatkozo(t, "H", "AB2024/00044",
              {U("Árvíztűrő tükörfúrógép (árkorrekció)"),
               Decimal(2),
               U("db"),
               Decimal(-1990),
               Decimal(27),
               "27%",
               {},
               {},
               {},
               {}},
              "(mínusz ötezer-ötvenöt forint)");
}

void Ketnyelvu(TesztSzamla& t)
{
    t.a.NyelvElso = 1;
    t.a.NyelvMasod = 2;
    t.tetelek = AlapTetelek();
    t.afaSorok["27%"] = U("(27%-os ÁFA / 27% VAT)");
}

void Hosszu(TesztSzamla& t, int sorok = 110)
{
    for (int i = 1; i <= sorok; ++i)
        t.tetelek.push_back({U("Alkatrész %1, cikkszám szerinti kiszerelésben").arg(i),
                             Decimal(i % 7 + 1),
                             U("db"),
                             Decimal(1000 + 37 * i),
                             Decimal(27),
                             "27%",
                             {},
                             {},
                             {},
                             i % 10 == 0 ? U("Szállítás a raktárból, a megrendelés száma szerint") : QString()});
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.fej["alsomegjegyzes"] = U("A számla összegét a fenti bankszámlára kérjük átutalni.");
}

// The three kinds of line: no discount, a discount and a surcharge.
std::vector<Tetel> KedvezmenyesTetelek()
{
    return {
        {U("Festék, beltéri, fehér, 10 l"), Decimal(3), U("vödör"), Decimal(18990), Decimal(27), "27%", {}, {}, {}, {}},
        {U("Ecset, 50 mm"),
         Decimal(4),
         U("db"),
         Decimal(1200),
         Decimal(27),
         "27%",
         Decimal::FromString(u"12.5"),
         {},
         {},
         {}},
        {U("Sürgősségi kiszállás"),
         Decimal(1),
         U("alkalom"),
         Decimal(15000),
         Decimal(27),
         "27%",
         Decimal(-10),
         {},
         {},
         {}},
    };
}

void Ar(TesztSzamla& t, const char* ar)
{
    t.a.Beallitas.ArMegjelenites = QString::fromLatin1(ar);
    t.tetelek = KedvezmenyesTetelek();
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
}

void KodVtsz(TesztSzamla& t)
{
    t.a.Beallitas.Termekkod = true;
    t.a.Beallitas.Vtsz = true;
    t.tetelek = KedvezmenyesTetelek();
    t.tetelek[0].kod = QStringLiteral("FST-10-F");
    t.tetelek[0].vtsz = QStringLiteral("3209");
    t.tetelek[1].kod = QStringLiteral("ECS-50");
    t.tetelek[1].vtsz = QStringLiteral("9603");
    t.tetelek[0].nev = U("Festék, beltéri, fehér, 10 l, dörzsálló, páraáteresztő, penészgátló adalékkal, "
                         "gyors száradású kivitel");
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
}

const struct Eset {
    const char* fajl;
    std::function<void(TesztSzamla&)> beallitas;
    size_t oldalak;
} kEsetek[] = {
    {"eur.txt", Eur, 1},
    {"forditott.txt", Forditott, 1},
    {"mentes.txt", Mentes, 1},
    {"vegyes.txt", Vegyes, 1},
    {"kerekites.txt", KpKerekites, 1},
    {"storno.txt", Storno, 1},
    {"modosito.txt", Modosito, 1},
    {"ketnyelvu.txt", Ketnyelvu, 1},
    {"hosszu.txt", [](TesztSzamla& t) { Hosszu(t); }, 3},
    {"sor_ar0.txt", [](TesztSzamla& t) { Ar(t, "0"); }, 1},
    {"sor_ar1.txt", [](TesztSzamla& t) { Ar(t, "1"); }, 1},
    {"sor_ar2.txt", [](TesztSzamla& t) { Ar(t, "2"); }, 1},
    {"sor_kodvtsz.txt", KodVtsz, 1},
};

TEST_F(SzamlaNyomtRiportTeszt, EveryKindOfInvoiceMatchesItsExpectedPages)
{
    for (const Eset& e : kEsetek) {
        SCOPED_TRACE(e.fajl);
        TesztSzamla t;
        e.beallitas(t);
        const OldalModell m = t.Oldalak();
        EXPECT_EQ(m.Oldalak.size(), e.oldalak);
        riportteszt::VarhatoSzovegEllenorzes(QString::fromLatin1(e.fajl), OldalModellSzoveg(m), Mappa());
        Megnezheto(m, QString::fromLatin1(e.fajl).chopped(4));
        // Nothing runs into the footer or off the paper.
        for (const RiportOldal& o : m.Oldalak) {
            for (const OldalElem& x : o.Elemek) {
                EXPECT_GE(x.Hely.left(), 7 - 1e-6) << x.Nev.toStdString();
                EXPECT_LE(x.Hely.right(), 210 - 7 + 1e-6) << x.Nev.toStdString();
                EXPECT_LE(x.Hely.bottom(), 297 - 5 + 1e-6) << x.Nev.toStdString();
            }
        }
    }
}

// --- the rules of the bands --------------------------------------------------------------------

// The title by the kind of invoice; a sample hides the number.
TEST_F(SzamlaNyomtRiportTeszt, TitleByKindOfInvoice)
{
    const struct {
        const char* eset;
        bool eszamla, ketnyelvu, minta;
        const char *cim, *cim2;
        bool szam;
    } esetek[] = {
        {"paper", false, false, false, "SZÁMLA", nullptr, true},
        {"paper, two languages", false, true, false, "SZÁMLA / INVOICE", nullptr, true},
        {"e-invoice", true, false, false, "ELEKTRONIKUS SZÁMLA", nullptr, true},
        {"e-invoice, two languages", true, true, false, "ELEKTRONIKUS SZÁMLA", "ELECTRONIC INVOICE", true},
        {"sample", false, false, true, "MINTA", nullptr, false},
        {"sample e-invoice, two languages", true, true, true, "MINTA / SAMPLE", nullptr, false},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.eset);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        if (e.eszamla)
            t.fej["ezododofile"] = QStringLiteral("ELECTRONIC");
        if (e.ketnyelvu)
            t.a.NyelvMasod = 2;
        t.a.Minta = e.minta;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        EXPECT_EQ(Szoveg(Elem1(o, "ppBizonylatCim")), U(e.cim));
        EXPECT_EQ(Szoveg(Elem1(o, "ppBizonylatCim2")), e.cim2 ? U(e.cim2) : QStringLiteral("<none>"));
        EXPECT_EQ(Elem1(o, "ppDBZododoszam") != nullptr, e.szam);
        EXPECT_EQ(Elem1(o, "ZododoszamFelirat") != nullptr, e.szam);
    }
}

// Subtitle and reference line of a modifying and of a cancelling invoice, joined on two
// languages; the paid stamp never on a cancelling one.
TEST_F(SzamlaNyomtRiportTeszt, ModifyingAndCancellingInvoicesNameTheirReference)
{
    const struct {
        const char* jelzo;
        bool ketnyelvu;
        const char *alcim, *hivatkozas;
        bool pecset;
    } esetek[] = {
        {"H", false, "MÓDOSÍTÓ", "Módosított számla: AB2024/00041", true},
        {"S", false, "ÉRVÉNYTELENÍTŐ", "Érvénytelenített számla: AB2024/00041", false},
        {"S", true, "ÉRVÉNYTELENÍTŐ / CANCELLING", "Érvénytelenített számla / Cancelled invoice: AB2024/00041", false},
        {"", false, nullptr, nullptr, true},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::string(e.jelzo) + (e.ketnyelvu ? " two languages" : ""));
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.fej["hivatkozasjelzo"] = QString::fromLatin1(e.jelzo);
        t.fej["hivatkozasiszam"] = QStringLiteral("AB2024/00041");
        t.fej["fizetvepecset"] = QStringLiteral("T");
        if (e.ketnyelvu)
            t.a.NyelvMasod = 2;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        EXPECT_EQ(Szoveg(Elem1(o, "ppBizonylatAlCim")), e.alcim ? U(e.alcim) : QStringLiteral("<none>"));
        EXPECT_EQ(Szoveg(Elem1(o, "ppHivatkozasiszam")), e.hivatkozas ? U(e.hivatkozas) : QStringLiteral("<none>"));
        EXPECT_EQ(Elem1(o, "ppLabelFizetvePecset") != nullptr, e.pecset);
        EXPECT_EQ(Elem1(o, "ppFizetveKeret") != nullptr, e.pecset);
    }
}

// In the 50.0 x 23.3 mm frame (189 x 88 pixels) a larger picture is stretched into the frame,
// a smaller one drawn unscaled from the frame's top-left corner.
TEST_F(SzamlaNyomtRiportTeszt, LogoIsStretchedOnlyWhenLargerThanItsFrame)
{
    const struct {
        int w, h;
        KepIgazitas mod;
    } esetek[] = {
        {200, 100, KepIgazitas::Nyujtas}, {150, 80, KepIgazitas::Eredeti}, {189, 88, KepIgazitas::Eredeti},
        {190, 20, KepIgazitas::Nyujtas},  {20, 89, KepIgazitas::Nyujtas},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::to_string(e.w) + "x" + std::to_string(e.h));
        QImage kep(e.w, e.h, QImage::Format_RGB32);
        kep.fill(Qt::darkBlue);
        kep.setDotsPerMeterX(2835); // 72 dpi in the file: unscaled still means 3.78 pixels a mm
        kep.setDotsPerMeterY(2835);
        EXPECT_EQ(LogoIgazitas(kep), e.mod);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.a.Logo = kep;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        const OldalElem* logo = Elem1(o, "ppLogo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->KepMod, e.mod);
        EXPECT_NEAR(logo->Hely.left(), 7 + 1.1, 1e-9);
        EXPECT_NEAR(logo->Hely.top(), 5 + 1.1, 1e-9);
        EXPECT_NEAR(logo->Hely.width(), 50.0, 1e-9);
        EXPECT_NEAR(logo->Hely.height(), 23.3, 1e-9);
        EXPECT_EQ(logo->Kep.dotsPerMeterX(), 3780);
    }
}

// "Keret megjelenitese" 1 draws every frame line and a double line over the summary; 0 keeps
// only the footer line and a single line over the summary.
TEST_F(SzamlaNyomtRiportTeszt, FrameSettingDecidesTheLines)
{
    for (int keret : {0, 1}) {
        SCOPED_TRACE(keret);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.a.Beallitas.Keret = keret;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        for (const char* n : {"ppLine3", "ppLine4", "ppLine5", "ppLine8", "ppLine16", "ppLine9", "ppLine17", "ppLine7",
                              "ppLine1", "ppLine2", "ppLine10", "ppLine11", "ppLine12", "ppLine15"})
            EXPECT_EQ(Elem1(o, n) != nullptr, keret == 1) << n;
        ASSERT_NE(Elem1(o, "ppFooterVonal"), nullptr);
        ASSERT_NE(Elem1(o, "ppDuplaVonal"), nullptr);
        EXPECT_EQ(Elem1(o, "ppDuplaVonal")->Fajta, keret == 1 ? VonalFajta::Dupla : VonalFajta::Egyszeres);
        // The dotted separators stay whatever the frame.
        EXPECT_EQ(Elemek(o, "ppRacs").size(), 2u);
    }
}

// The dates block of two languages: second captions under the first, the values under them;
// the strip ends g below the lowest caption row, the bottom line g below the values.
TEST_F(SzamlaNyomtRiportTeszt, DatesBlockOfTwoLanguages)
{
    for (bool ket : {false, true}) {
        SCOPED_TRACE(ket);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.a.Beallitas.Keret = 1;
        if (ket)
            t.a.NyelvMasod = 2;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        const OldalElem* cim = Elem1(o, "ppFejlecKelt");
        const OldalElem* iker = Elem1(o, "ppFejlecKelt2");
        const OldalElem* ertek = Elem1(o, "ppDBKelt");
        ASSERT_NE(cim, nullptr);
        ASSERT_NE(ertek, nullptr);
        EXPECT_EQ(Szoveg(cim), U("Számla kelte"));
        EXPECT_EQ(Szoveg(ertek), QStringLiteral("2024.03.15."));
        const double g = SzamlaNyomtRes;
        const OldalElem* utolso = cim;
        if (ket) {
            ASSERT_NE(iker, nullptr);
            EXPECT_EQ(Szoveg(iker), U("Date of issue"));
            EXPECT_NEAR(iker->Hely.top(), cim->Hely.bottom() + g, 1e-9);
            EXPECT_NEAR(ertek->Hely.top(), iker->Hely.bottom() + g, 1e-9);
            utolso = iker;
        } else {
            EXPECT_EQ(iker, nullptr);
        }
        const auto csikok = Elemek(o, "ppShape1");
        ASSERT_EQ(csikok.size(), 1u);
        EXPECT_NEAR(csikok[0]->Hely.bottom(), utolso->Hely.bottom() + g, 1e-9);
        ASSERT_NE(Elem1(o, "ppLine10"), nullptr);
        EXPECT_NEAR(Elem1(o, "ppLine10")->Hely.top(), ertek->Hely.bottom() + g, 1e-9);
        EXPECT_NEAR(Elem1(o, "ppLine16")->Hely.bottom(), Elem1(o, "ppLine10")->Hely.top(), 1e-9);
    }
}

// The column geometry: the unit right before the discount (or the unit price), the quantity
// right before the unit, the name 1 mm after "#" or at 5g, VTSZ from g after the code to the
// quantity; the line fields take their captions' left.
TEST_F(SzamlaNyomtRiportTeszt, ColumnGeometryFollowsTheShownColumns)
{
    const double g = SzamlaNyomtRes;
    const struct {
        const char* ar;
        bool sorszam, kod;
        double mee, nev;
    } esetek[] = {
        {"1", true, false, 103.7 - 8.2 - g, 0.3 + 5.8 + 1},
        {"0", true, true, 93.1 - 8.2 - g, 0.3 + 5.8 + 1},
        {"2", false, false, 93.1 - 8.2 - g, 5 * g},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ar);
        TesztSzamla t;
        t.tetelek = KedvezmenyesTetelek();
        t.a.Beallitas.ArMegjelenites = QString::fromLatin1(e.ar);
        t.a.Beallitas.Sorszamozas = e.sorszam;
        t.a.Beallitas.Termekkod = e.kod;
        t.a.Beallitas.Vtsz = e.kod;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        const auto X = [&](const char* n) {
            const OldalElem* x = Elem1(o, n);
            return x ? x->Hely.left() - 7 : -1.0;
        };
        EXPECT_NEAR(X("ppMeeFelirat"), e.mee, 1e-9);
        EXPECT_NEAR(X("ppMennyisegFelirat"), e.mee - 15.1 - 2 * g, 1e-9);
        EXPECT_NEAR(X("ppTermeknevFelirat"), e.nev, 1e-9);
        EXPECT_NEAR(X("ppDBMee"), e.mee, 1e-9);
        EXPECT_NEAR(X("ppTetelMennyiseg"), e.mee - 15.1 - 2 * g, 1e-9);
        EXPECT_NEAR(X("ppTermeknev"), e.nev, 1e-9);
        EXPECT_EQ(Elem1(o, "ppHesmar") != nullptr, e.sorszam);
        EXPECT_EQ(Elem1(o, "ppSorSorszam") != nullptr, e.sorszam);
        EXPECT_EQ(Elem1(o, "ppKedvezmenyFejlec") != nullptr, e.ar != std::string("1"));
        EXPECT_EQ(Szoveg(Elem1(o, "ppNettoearfejlec")), e.ar == std::string("2") ? U("Egységár") : U("Nettó egységár"));
        if (e.kod) {
            EXPECT_NEAR(X("ppTermekkodFelirat"), e.nev, 1e-9);
            EXPECT_NEAR(X("ppVTSZfelirat"), e.nev + 34.4 + g, 1e-9);
            const OldalElem* vtsz = Elem1(o, "ppVTSZfelirat");
            EXPECT_NEAR(vtsz->Hely.right() - 7, X("ppMennyisegFelirat"), 1e-9);
            // The numeric captions sit on the code's row, under the name's.
            EXPECT_NEAR(Elem1(o, "ppNettoArFejlec")->Hely.top(), vtsz->Hely.top(), 1e-9);
            EXPECT_GT(vtsz->Hely.top(), Elem1(o, "ppTermeknevFelirat")->Hely.top());
            // The name spans to the right edge of the detail region.
            EXPECT_NEAR(Elemek(o, "ppTermeknev")[0]->Hely.right(), 203, 1e-9);
        } else {
            EXPECT_NEAR(Elem1(o, "ppNettoArFejlec")->Hely.top(), Elem1(o, "ppTermeknevFelirat")->Hely.top(), 1e-9);
            EXPECT_NEAR(Elemek(o, "ppTermeknev")[0]->Hely.right() - 7, X("ppMennyisegFelirat") - g, 1e-9);
        }
        // The currency row g below the net caption, the strip 2g below it.
        const OldalElem* netto = Elem1(o, "ppNettoArFejlec");
        const OldalElem* penznem = Elem1(o, "ppPenznemNetto");
        EXPECT_EQ(Szoveg(penznem), QStringLiteral("( Ft )"));
        EXPECT_NEAR(penznem->Hely.top(), netto->Hely.bottom() + g, 1e-9);
        EXPECT_NEAR(Elem1(o, "ppShape3")->Hely.bottom(), penznem->Hely.bottom() + 2 * g, 1e-9);
    }
}

// One line in each price display and language: which unit prices print, on which row, with
// which discount text.
TEST_F(SzamlaNyomtRiportTeszt, LineLayoutsByPriceDisplayAndDiscount)
{
    const struct {
        const char* ar;
        int kedv; // percent
        bool angol;
        const char* egysegar; // the first unit price, on the quantity row; nullptr: none
        const char* veg;      // the second unit price
        bool vegAlatta;       // the second price and the amounts one row lower
        const char* cella;    // the discount column's cell; nullptr: none
        const char* felirat;  // the discount label; nullptr: none
    } esetek[] = {
        {"1", 0, false, nullptr, "15 000", false, nullptr, nullptr},
        {"1", 10, false, "15 000", "13 500", true, nullptr, "10,00% kedv."},
        {"1", -10, false, "15 000", "16 500", true, nullptr, "10,00% felár"},
        {"1", -10, true, "15 000", "16 500", true, nullptr, "+10,00%"},
        {"1", 10, true, "15 000", "13 500", true, nullptr, "-10,00%"},
        {"0", 10, false, nullptr, "13 500", false, "10,00%", nullptr},
        {"0", -10, false, nullptr, "16 500", false, "", nullptr},
        {"0", 0, false, nullptr, "15 000", false, nullptr, nullptr},
        {"2", 0, false, "15 000", "19 050", true, nullptr, nullptr},
        {"2", 10, false, "13 500", "17 145", true, "10,00%", nullptr},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::string(e.ar) + " " + std::to_string(e.kedv) + (e.angol ? " en" : " hu"));
        TesztSzamla t;
        t.a.Beallitas.ArMegjelenites = QString::fromLatin1(e.ar);
        if (e.angol)
            t.a.NyelvElso = t.a.NyelvMasod = 2;
        t.tetelek = {{U("Kiszállás"),
                      Decimal(1),
                      U("alkalom"),
                      Decimal(15000),
                      Decimal(27),
                      "27%",
                      Decimal(e.kedv),
                      {},
                      {},
                      {}}};
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        const OldalElem* menny = Elem1(o, "ppTetelMennyiseg");
        ASSERT_NE(menny, nullptr);
        EXPECT_EQ(Szoveg(Elem1(o, "ppTetelEgysegar")), e.egysegar ? U(e.egysegar) : QStringLiteral("<none>"));
        if (e.egysegar) {
            EXPECT_NEAR(Elem1(o, "ppTetelEgysegar")->Hely.top(), menny->Hely.top(), 1e-9);
        }
        const OldalElem* veg = Elem1(o, "ppTetelVegEgysegar");
        EXPECT_EQ(Szoveg(veg), U(e.veg));
        const OldalElem* netto = Elem1(o, "ppTetelNetto");
        EXPECT_NEAR(netto->Hely.top(), veg->Hely.top(), 1e-9);
        EXPECT_NEAR(veg->Hely.top() - menny->Hely.top(), e.vegAlatta ? 4.0 : 0.0, 1e-9);
        const OldalElem* cella = Elem1(o, "ppKedvezmenyLabel1");
        EXPECT_EQ(cella ? Szoveg(cella) : QStringLiteral("<none>"), e.cella ? U(e.cella) : QStringLiteral("<none>"));
        const OldalElem* felirat = Elem1(o, "ppKedvezmenyLabel2");
        EXPECT_EQ(Szoveg(felirat), e.felirat ? U(e.felirat) : QStringLiteral("<none>"));
        if (felirat) {
            EXPECT_NEAR(felirat->Hely.top(), veg->Hely.top(), 1e-9);
        }
    }
}

// "Fejléc minden oldalon": the parties and dates on every page, else on page 1 only; the upper
// note only on page 1; the column header on every page with lines.
TEST_F(SzamlaNyomtRiportTeszt, HeaderRegionsByPage)
{
    for (bool minden : {false, true}) {
        SCOPED_TRACE(minden);
        TesztSzamla t;
        Hosszu(t);
        t.fej["felsomegjegyzes"] = U("Szállítási határidő: a megrendeléstől számított 5 munkanap.");
        t.a.Beallitas.FejlecMindenOldalon = minden;
        const OldalModell m = t.Oldalak();
        ASSERT_EQ(m.Oldalak.size(), minden ? 4u : 3u);
        const QString oldalak = QString::number(m.Oldalak.size());
        for (const RiportOldal& o : m.Oldalak) {
            SCOPED_TRACE(o.Szam);
            const bool felek = o.Szam == 1 || minden;
            EXPECT_EQ(Elem1(o, "ppVevoNev") != nullptr, felek);
            EXPECT_EQ(Elem1(o, "ppFejlecKelt") != nullptr, felek);
            EXPECT_EQ(Elem1(o, "ppDBFelsomegjegyzes") != nullptr, o.Szam == 1);
            EXPECT_NE(Elem1(o, "ppBizonylatCim"), nullptr);
            // A page that only continues the summary has no column header.
            EXPECT_EQ(Elem1(o, "ppNettoArFejlec") != nullptr, !Elemek(o, "ppTermeknev").empty());
            EXPECT_EQ(Szoveg(Elem1(o, "ppSystemVariable2")), oldalak);
            EXPECT_EQ(Szoveg(Elem1(o, "ppSystemVariable1")), QString::number(o.Szam));
            // No separator above the first line of a page.
            const auto sorok = Elemek(o, "ppTermeknev");
            const auto racsok = Elemek(o, "ppRacs");
            if (sorok.empty()) // the summary moved whole to the last page
                continue;
            EXPECT_EQ(racsok.size(), sorok.size() - 1);
            EXPECT_GT(racsok.front()->Hely.top(), sorok.front()->Hely.top());
            // The column header closes up under what is left out.
            if (!felek) {
                EXPECT_LT(Elem1(o, "ppNettoArFejlec")->Hely.top(), 40);
            }
        }
    }
}

// Without "Bizonylat rácsozás" no separator at all.
TEST_F(SzamlaNyomtRiportTeszt, NoSeparatorsWithoutTheGridSetting)
{
    TesztSzamla t;
    t.tetelek = AlapTetelek();
    t.a.Beallitas.Racsozas = false;
    EXPECT_TRUE(Elemek(t.Oldalak().Oldalak.at(0), "ppRacs").empty());
}

// A summary that goes on to a page of its own: that page has no column header.
TEST_F(SzamlaNyomtRiportTeszt, PageWithOnlyTheSummaryHasNoColumnHeader)
{
    // As many lines, each of a rate of its own, as make the breakdown begin on page 1 and go on.
    OldalModell m;
    for (int n = 20; n <= 45; ++n) {
        TesztSzamla t;
        for (int i = 1; i <= n; ++i) {
            const QString kulcs = QStringLiteral("%1%").arg(i);
            t.tetelek.push_back(
                {U("Tétel %1").arg(i), Decimal(1), U("db"), Decimal(1000), Decimal(i), kulcs, {}, {}, {}, {}});
            t.afaSorok[kulcs] = U("(%1-os ÁFA)").arg(kulcs);
        }
        m = t.Oldalak();
        if (m.Oldalak.size() == 2 && Elemek(m.Oldalak[1], "ppTermeknev").empty()
            && !Elemek(m.Oldalak[0], "ppAfaforditas").empty())
            break;
    }
    ASSERT_EQ(m.Oldalak.size(), 2u);
    const RiportOldal& o2 = m.Oldalak[1];
    EXPECT_TRUE(Elemek(o2, "ppTermeknev").empty());
    EXPECT_FALSE(Elemek(o2, "ppAfaforditas").empty());
    EXPECT_EQ(Elem1(o2, "ppNettoArFejlec"), nullptr);
    EXPECT_EQ(Elem1(o2, "ppShape3"), nullptr);
    EXPECT_NE(Elem1(o2, "ppBizonylatCim"), nullptr);
    EXPECT_NE(Elem1(m.Oldalak[0], "ppNettoArFejlec"), nullptr);
    EXPECT_FALSE(Elemek(m.Oldalak[0], "ppAfaforditas").empty());
}

// The payable block stacks from the payable caption: VAT content 1.2 mm lower, the rate
// directly under it, the stamp 3 mm lower in its frame, the reverse-charge notices 1.2 mm lower.
TEST_F(SzamlaNyomtRiportTeszt, PayableBlockStacksItsLines)
{
    TesztSzamla t;
    Eur(t);
    t.a.NyelvMasod = 2;
    t.sz.Betuvel.clear(); // two languages: no amount in words
    t.fej["fizetvepecset"] = QStringLiteral("T");
    t.a.ForditottAdozas = true;
    const RiportOldal o = t.Oldalak().Oldalak.at(0);
    const OldalElem* fiz = Elem1(o, "ppFizetendoFelirat");
    const OldalElem* afa = Elem1(o, "ppLabelAfatartalom");
    const OldalElem* arf = Elem1(o, "ppLabelArfolyam");
    const OldalElem* pecset = Elem1(o, "ppLabelFizetvePecset");
    const OldalElem* keret = Elem1(o, "ppFizetveKeret");
    const OldalElem* fad = Elem1(o, "ppForditottAdoFelirat");
    const OldalElem* fad2 = Elem1(o, "ppForditottAdoFelirat2");
    for (const OldalElem* e : {fiz, afa, arf, pecset, keret, fad, fad2})
        ASSERT_NE(e, nullptr);
    EXPECT_EQ(Elem1(o, "ppAzazLabel"), nullptr);
    EXPECT_EQ(fiz->Betu.Meret, 12);
    EXPECT_TRUE(fiz->Betu.Felkover);
    EXPECT_EQ(Szoveg(fiz), U("Fizetendő végösszeg / Total payable: 704,09 EUR"));
    EXPECT_NEAR(afa->Hely.top(), fiz->Hely.bottom() + 1.2, 1e-9);
    EXPECT_NEAR(arf->Hely.top(), afa->Hely.bottom(), 1e-9);
    EXPECT_NEAR(pecset->Hely.top(), arf->Hely.bottom() + 3, 1e-9);
    EXPECT_NEAR(keret->Hely.top(), pecset->Hely.top() - 1, 1e-9);
    EXPECT_NEAR(keret->Hely.left(), pecset->Hely.left() - 1.3, 1e-9);
    EXPECT_NEAR(keret->Hely.height(), pecset->Hely.height() + 2, 1e-9);
    EXPECT_NEAR(keret->Hely.width(), pecset->Hely.width() + 3, 1e-9);
    EXPECT_EQ(pecset->Szin, QColor(0, 0x80, 0));
    EXPECT_EQ(keret->TollSzin, QColor(0, 0x80, 0));
    EXPECT_EQ(Szoveg(pecset), U("Fizetve / Paid"));
    EXPECT_NEAR(fad->Hely.top(), pecset->Hely.top() + 1.5 * pecset->Hely.height() + 1.2, 1e-9);
    EXPECT_NEAR(fad2->Hely.top(), fad->Hely.bottom(), 1e-9);
    EXPECT_EQ(Szoveg(fad), U("A fordított adózás szabályai szerint az ÁFA-t a vevő fizeti meg!"));
    EXPECT_EQ(Szoveg(fad2), U("Reverse charge: VAT is payable by the customer!"));
    EXPECT_LE(keret->Hely.right(), 203 + 1e-9);
}

// The font correction goes after the payable texts on a printer with Calibri, never in a PDF.
TEST_F(SzamlaNyomtRiportTeszt, FontCorrectionOnPrintersOnly)
{
    for (const char* eszkoz : {"Printer", "PDFFile"}) {
        SCOPED_TRACE(eszkoz);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.k.Betutipus = QStringLiteral("Calibri");
        t.k.BetukozKorrekcio = true;
        t.k.EszkozTipus = QString::fromLatin1(eszkoz);
        Riport r;
        t.Kesz();
        r = SzamlaNyomtRiport(t.a, t.sz, t.k);
        const Elem* fiz = r.ElemKeres(QStringLiteral("ppFizetendoFelirat"));
        ASSERT_NE(fiz, nullptr);
        EXPECT_EQ(fiz->Szoveg.endsWith(u' '), std::string(eszkoz) == "Printer");
        EXPECT_EQ(r.EszkozTipus, QString::fromLatin1(eszkoz));
        EXPECT_EQ(fiz->Betu.Csalad, QStringLiteral("Calibri"));
    }
}

// The quantity sum stands above the first breakdown row, which moves 6.35 mm lower.
TEST_F(SzamlaNyomtRiportTeszt, QuantitySumAboveTheFirstVatRow)
{
    for (bool osszeg : {false, true}) {
        SCOPED_TRACE(osszeg);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.a.VanMennyisegOsszeg = osszeg;
        t.a.MennyisegOsszeg = QStringLiteral("9,50");
        t.a.MennyisegOsszegMee = U("db");
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        const OldalElem* sor = Elem1(o, "ppAfarovidnev");
        const OldalElem* vonal = Elem1(o, "ppDuplaVonal");
        ASSERT_NE(sor, nullptr);
        EXPECT_NEAR(sor->Hely.top() - vonal->Hely.top(), osszeg ? 2.4 + 6.35 : 2.4, 1e-9);
        EXPECT_EQ(Szoveg(Elem1(o, "ppSUMMennyiseg")), osszeg ? QStringLiteral("9,50") : QStringLiteral("<none>"));
        if (osszeg) {
            EXPECT_NEAR(Elem1(o, "ppSUMMennyiseg")->Hely.left(), Elem1(o, "ppTetelMennyiseg")->Hely.left(), 1e-9);
            EXPECT_NEAR(Elem1(o, "ppSUMMee")->Hely.left(), Elem1(o, "ppDBMee")->Hely.left(), 1e-9);
        }
    }
}

// Signature lines and captions with their texts, never on an e-invoice; the prepared-by name in
// the footer; the legal footer line only on a Hungarian one-language invoice with its setting.
TEST_F(SzamlaNyomtRiportTeszt, SignaturesPreparedByAndFooterLines)
{
    const struct {
        const char* eset;
        bool eszamla, ketnyelvu, jogszabaly;
        bool alairas, labjegyzet;
    } esetek[] = {
        {"paper", false, false, true, true, true},
        {"e-invoice", true, false, true, false, true},
        {"two languages", false, true, true, true, false},
        {"setting off", false, false, false, true, false},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.eset);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.a.Beallitas.Alairas1 = U("Kiállító");
        t.a.Beallitas.Alairas2 = U("Átvevő");
        t.a.Beallitas.FooterJogszabaly = e.jogszabaly;
        t.a.KeszitoSzoveg = U("Készítette: Kiss Kata");
        if (e.eszamla)
            t.fej["ezododofile"] = QStringLiteral("ELECTRONIC");
        if (e.ketnyelvu)
            t.a.NyelvMasod = 2;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        EXPECT_EQ(Szoveg(Elem1(o, "ppAlairasLabel1")), e.alairas ? U("Kiállító") : QStringLiteral("<none>"));
        EXPECT_EQ(Szoveg(Elem1(o, "ppAlairasLabel2")), e.alairas ? U("Átvevő") : QStringLiteral("<none>"));
        EXPECT_EQ(Elem1(o, "ppAlairasVonal1") != nullptr, e.alairas);
        if (e.alairas) {
            EXPECT_NEAR(Elem1(o, "ppAlairasLabel1")->Hely.left(), 7 + 32.8, 1e-9);
            EXPECT_NEAR(Elem1(o, "ppAlairasLabel2")->Hely.left(), 7 + 111.1, 1e-9);
            EXPECT_EQ(Elem1(o, "ppAlairasVonal1")->Toll, TollStilus::Pontozott);
        }
        EXPECT_EQ(Szoveg(Elem1(o, "ppUserFullname")), U("Készítette: Kiss Kata"));
        const OldalElem* l1 = Elem1(o, "ppFooterFelirat1");
        const OldalElem* l2 = Elem1(o, "ppFooterFelirat2");
        EXPECT_EQ(l2 != nullptr, e.labjegyzet);
        if (l2) {
            EXPECT_NEAR(l2->Hely.top(), l1->Hely.bottom(), 1e-9);
        }
        // The footer band ends 2 mm below its last line, at the bottom margin.
        EXPECT_NEAR((l2 ? l2 : l1)->Hely.bottom() + 2, 297 - 5, 1e-9);
    }
}

// The PDF of the domestic invoice read back with pdftotext: every text where the page puts it.
TEST_F(SzamlaNyomtRiportTeszt, PdfTextOfTheDomesticInvoice)
{
    TesztSzamla t;
    t.tetelek = AlapTetelek();
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.Betuvel = U("(kétszázharmincegyezer-háromszázhat forint)");
    t.k.EszkozTipus = QStringLiteral("PDFFile");
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString fajl = d.filePath(QStringLiteral("szamla.pdf"));
    PdfIras(t.Oldalak(), fajl, PdfBeallitasok{});
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), fajl, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    riportteszt::VarhatoSzovegEllenorzes(QStringLiteral("huf_pdf.txt"), QString::fromUtf8(p.readAllStandardOutput()),
                                         Mappa());
}

// Timing of a two-page invoice's PDF (layout and writing); scripts/benchmark.sh runs it with
// ZODODO_MERES set, the test run skips it.
TEST(SzamlaNyomtMeres, TwoPageInvoicePdf)
{
    if (qEnvironmentVariableIsEmpty("ZODODO_MERES"))
        GTEST_SKIP() << "timing only: scripts/benchmark.sh";
    BetutipusHelyettesitesek();
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    TesztSzamla t;
    Hosszu(t, 60);
    t.k.EszkozTipus = QStringLiteral("PDFFile");
    t.Kesz();
    // The first run loads the fonts; the measure is the best of the runs after it.
    const int futasok = 10;
    qint64 legjobb = -1;
    size_t oldalak = 0;
    for (int i = 0; i <= futasok; ++i) {
        QElapsedTimer ido;
        ido.start();
        const Riport r = SzamlaNyomtRiport(t.a, t.sz, t.k);
        const OldalModell m = RiportElrendezes(r);
        PdfIras(m, d.filePath(QStringLiteral("szamla%1.pdf").arg(i)), PdfBeallitasok{});
        const qint64 ms = ido.elapsed();
        oldalak = m.Oldalak.size();
        if (i > 0 && (legjobb < 0 || ms < legjobb))
            legjobb = ms;
    }
    EXPECT_EQ(oldalak, 2u);
    std::printf("[meres] ket oldalas szamla PDF: %lld ms (cel: 150 ms alatt)\n", static_cast<long long>(legjobb));
}

// The line's name bold and its note italic by their settings; the shaded strips in the brush
// colour; the stored notes as rich text, RTF read as such.
TEST_F(SzamlaNyomtRiportTeszt, FontsColoursAndNotesBySettings)
{
    for (bool be : {false, true}) {
        SCOPED_TRACE(be);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.a.Beallitas.TetelnevVastag = be;
        t.a.Beallitas.MegjegyzesDolt = be;
        t.a.Beallitas.Ecset = be ? QColor(0xd3, 0xdb, 0xf8) : QColor(0xee, 0xee, 0xee);
        t.fej["felsomegjegyzes"] = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                                  "{\\b Fontos:} a sz\\'e1ll\\'edt\\'e1s d\\'edjmentes.\\par}");
        t.fej["alsomegjegyzes"] = U("Köszönjük a vásárlást!");
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        EXPECT_EQ(Elemek(o, "ppTermeknev").at(0)->Betu.Felkover, be);
        EXPECT_EQ(Elem1(o, "ppTermekadatok")->Betu.Dolt, be);
        for (const char* n : {"ppShape1", "ppShape2", "ppShape3"})
            EXPECT_EQ(Elem1(o, n)->Kitoltes, t.a.Beallitas.Ecset) << n;
        const OldalElem* felso = Elem1(o, "ppDBFelsomegjegyzes");
        ASSERT_NE(felso, nullptr);
        EXPECT_EQ(felso->Tipus, ElemTipus::RichText);
        EXPECT_TRUE(felso->RichSzoveg.contains(U("szállítás díjmentes")));
        EXPECT_FALSE(felso->SimaSzoveg);
        // The column header stands under the upper note.
        EXPECT_GE(Elem1(o, "ppShape3")->Hely.top(), felso->Hely.bottom());
        const OldalElem* also = Elem1(o, "ppDBAlsomegjegyzes");
        ASSERT_NE(also, nullptr);
        EXPECT_TRUE(also->SimaSzoveg);
        EXPECT_GT(also->Hely.top(), Elem1(o, "ppFizetendoFelirat")->Hely.bottom());
    }
}

// With the picture-PDF switch the rich-text copies print the parties' data and the line notes.
TEST_F(SzamlaNyomtRiportTeszt, PicturePdfSwitchPrintsTheRichTextCopies)
{
    for (bool kep : {false, true}) {
        SCOPED_TRACE(kep);
        TesztSzamla t;
        t.tetelek = AlapTetelek();
        t.k.KepPdf = kep;
        const RiportOldal o = t.Oldalak().Oldalak.at(0);
        for (const auto& [szoveg, rich] :
             {std::pair{"ppKiallitoAdatok", "ppRichKiallitoAdatok"}, std::pair{"ppVevoAdatok", "ppRichVevoAdatok"},
              std::pair{"ppTermekadatok", "ppRichTermekadatok"}}) {
            EXPECT_EQ(Elem1(o, szoveg) != nullptr, !kep) << szoveg;
            EXPECT_EQ(Elem1(o, rich) != nullptr, kep) << rich;
        }
        if (kep) {
            const OldalElem* r = Elem1(o, "ppRichTermekadatok");
            EXPECT_EQ(r->RichSzoveg, U("Budapest - Gödöllő, oda-vissza"));
            // Only the line with a note has one.
            EXPECT_EQ(Elemek(o, "ppRichTermekadatok").size(), 1u);
        }
    }
}

} // namespace
