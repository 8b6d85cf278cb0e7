// The printed invoice's layout from invoices filled by hand: each case's page model against its
// expected text under invoice/testdata, and the rules of the bands on their own.
#include <QDate>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/report/riportteszt.h"
#include "invoice/szamlanyomtriport.h"

using riportteszt::U;

namespace {

QString Mappa()
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/invoice/testdata/");
}

// The seeded captions of the tags the print uses, in Hungarian (1) and English (2).
const struct {
    int tag;
    const char* hu;
    const char* en;
} kFeliratok[] = {
    {1, "Számlaszám", "Invoice number"},
    {2, "Számla kiállító adatai", "Supplier"},
    {3, "Vevő adatai", "Customer"},
    {4, "Fizetési mód", "Payment method"},
    {5, "Számla kelte", "Date of issue"},
    {6, "Teljesítés időpontja", "Date of supply"},
    {7, "Fizetési határidő", "Due date"},
    {8, "Megnevezés", "Description"},
    {9, "Termékkód", "Product code"},
    {10, "Vtsz/Szj/Tesz.", "HS code"},
    {11, "Menny.", "Qty."},
    {12, "Mee.", "Unit"},
    {13, "Kedv.", "Disc."},
    {14, "Nettó egységár", "Net unit price"},
    {37, "Egységár", "Unit price"},
    {15, "ÁFA", "VAT"},
    {16, "Nettó érték", "Net amount"},
    {17, "ÁFA érték", "VAT amount"},
    {18, "Bruttó érték", "Gross amount"},
    {19, "Oldal", "Page"},
    {20, "Fizetendő végösszeg", "Total payable"},
    {21, "A fordított adózás szabályai szerint az ÁFA-t a vevő fizeti meg!",
     "Reverse charge: VAT is payable by the customer!"},
    {22, "Összesen", "Total"},
    {23, "Kerekítés", "Rounding"},
    {24, "SZÁMLA", "INVOICE"},
    {70, "ELEKTRONIKUS SZÁMLA", "ELECTRONIC INVOICE"},
    {36, "MINTA", "SAMPLE"},
    {25, "MÓDOSÍTÓ", "MODIFYING"},
    {29, "Módosított számla", "Modified invoice"},
    {26, "ÉRVÉNYTELENÍTŐ", "CANCELLING"},
    {30, "Érvénytelenített számla", "Cancelled invoice"},
    {32, "ÁFA tartalom", "VAT content"},
    {40, "Fizetve", "Paid"},
    {49, "Készítette", "Prepared by"},
};

const QStringList kFejMezok{
    "id",
    "zododoszam",
    "ugyfelnev",
    "ugyfeladatok",
    "kiallitonev",
    "kiallitoadatok",
    "fizmodnyomt",
    "kelt",
    "teljesites",
    "esedekesseg",
    "netto",
    "afa",
    "brutto",
    "fizetendo",
    "arfolyam",
    "devizanem",
    "felsomegjegyzes",
    "alsomegjegyzes",
    "hivatkozasjelzo",
    "hivatkozasiszam",
    "fizetvepecset",
    "ezododofile",
};
const QStringList kTetelMezok{"termeknev",      "termekkod",         "vtsz",  "mee", "mennyiseg", "egysegarnetto",
                              "egysegarbrutto", "origegysegarnetto", "netto", "afa", "brutto",    "kedvezmeny",
                              "megjegyzes",     "afabetukod"};

struct Tetel {
    QString nev;
    Decimal menny;
    QString mee;
    Decimal ar; // net unit price before the discount
    Decimal kulcs;
    QString rovid;
    Decimal kedv; // percent; negative: surcharge
    QString kod, vtsz, megj;
};

// An invoice laid out from hand-filled print data, with the texts the print data would give.
struct TesztSzamla {
    TSzamlaNyomtAdatok a;
    QHash<QString, QString> fej;
    std::vector<Tetel> tetelek;
    QHash<QString, QString> afaSorok; // the breakdown rows' captions by the rate's short name
    SzamlaNyomtSzovegek sz;
    SzamlaNyomtKornyezet k;

    TesztSzamla()
    {
        for (const auto& f : kFeliratok) {
            a.Feliratok[1][f.tag] = U(f.hu);
            a.Feliratok[2][f.tag] = U(f.en);
        }
        a.Id = 42;
        a.Talalt = true;
        a.Tizedes = TizedesBeallitasBontas(u"2000");
        a.DevizaSzoveg = QStringLiteral("Ft");
        a.HazaiSzoveg = QStringLiteral("Ft");
        a.Beallitas.Ecset = QColor(0xd3, 0xdb, 0xf8);
        a.Beallitas.FizetvePecsetSzin = QColor(0, 0x80, 0);
        a.Beallitas.Weboldal = QStringLiteral("www.zododo.hu");
        fej = {
            {"zododoszam", "AB2024/00042"},
            {"ugyfelnev", U("Gödöllői Nyomda Kft.")},
            {"ugyfeladatok", U("2100 Gödöllő, Szabadság tér 6.\nAdószám: 87654321-2-13")},
            {"kiallitonev", U("Zöldfa Kereskedelmi Kft.")},
            {"kiallitoadatok", U("1117 Budapest, Irinyi József utca 4-20.\nAdószám: 12345678-2-43\n"
                                 "Bankszámla: 11700000-12345678-00000000")},
            {"fizmodnyomt", U("Átutalás")},
            {"devizanem", "HUF"},
            {"arfolyam", "1"},
            {"fizetvepecset", "F"},
        };
        k.ProgramVerzio = QStringLiteral("1.0.0");
        sz.Felirat = [this](int tag, const QString& nyelv) {
            const int elso = a.NyelvElso, masod = a.NyelvMasod;
            if (nyelv == QStringLiteral("NYELVELSO"))
                return a.Feliratok[elso].value(tag);
            if (nyelv == QStringLiteral("NYELVMASOD"))
                return a.Feliratok[masod].value(tag);
            QString t = a.Feliratok[elso].value(tag);
            if (a.Ketnyelvu && a.Feliratok[masod].contains(tag))
                t += QStringLiteral(" / ") + a.Feliratok[masod].value(tag);
            return t;
        };
        sz.KedvezmenyCella = [](const Decimal& k) { return k > Decimal() ? SzamFormazas(2, k) + u'%' : QString(); };
        sz.KedvezmenyFelirat = [](const Decimal& k, bool magyar) {
            if (magyar)
                return k > Decimal() ? SzamFormazas(2, k) + U("% kedv.") : SzamFormazas(2, -k) + U("% felár");
            return k > Decimal() ? QStringLiteral("-") + SzamFormazas(2, k) + u'%'
                                 : QStringLiteral("+") + SzamFormazas(2, -k) + u'%';
        };
        sz.AfaSor = [this](const TAfaBontasSor& s) { return afaSorok.value(s.RovidNev); };
    }

    // Fills the header, the lines and the breakdown from what the case set.
    void Kesz()
    {
        a.Ketnyelvu = a.NyelvElso != a.NyelvMasod;
        a.Eszamla = !fej.value("ezododofile").trimmed().isEmpty();
        const int ar = a.Tizedes.Egysegar, t = a.Tizedes.Reszosszeg;
        auto tet = std::make_shared<TablaAdatforras>(kTetelMezok);
        std::map<QString, TAfaBontasSor> bontas;
        Decimal netto, afa;
        for (const Tetel& x : tetelek) {
            const Decimal egysegar = Kerekites(ar, x.ar * (Decimal(100) - x.kedv) / Decimal(100));
            const Decimal n = Kerekites(t, egysegar * x.menny);
            const Decimal v = SzazalekErtek(t, n, x.kulcs);
            const Decimal brutto = Kerekites(ar, egysegar * (Decimal(100) + x.kulcs) / Decimal(100));
            tet->SorHozzaadas({x.nev, x.kod, x.vtsz, x.mee, x.menny.ToString(6), egysegar.ToString(4),
                               brutto.ToString(4), x.ar.ToString(4), n.ToString(4), v.ToString(4), (n + v).ToString(4),
                               x.kedv.ToString(4), x.megj, x.rovid});
            TAfaBontasSor& b = bontas[x.rovid];
            b.RovidNev = x.rovid;
            b.Kulcs = x.kulcs;
            b.Netto += n;
            b.Afa += v;
            b.Brutto += n + v;
            netto += n;
            afa += v;
        }
        a.Tetelek = tet;
        a.Bontas.clear();
        for (auto& [nev, b] : bontas)
            a.Bontas.push_back(b);
        if (!fej.contains("netto")) {
            fej["netto"] = netto.ToString(4);
            fej["afa"] = afa.ToString(4);
            fej["brutto"] = (netto + afa).ToString(4);
        }
        if (!fej.contains("fizetendo"))
            fej["fizetendo"] = fej["brutto"];
        auto f = std::make_shared<TablaAdatforras>(kFejMezok);
        QVariantList sor;
        for (const QString& m : kFejMezok) {
            if (m == QStringLiteral("id"))
                sor << a.Id;
            else if (m == QStringLiteral("kelt") || m == QStringLiteral("teljesites"))
                sor << QDate(2024, 3, 15);
            else if (m == QStringLiteral("esedekesseg"))
                sor << QDate(2024, 3, 30);
            else
                sor << fej.value(m);
        }
        f->SorHozzaadas(sor);
        a.Fej = f;
        a.DokumentumNev = U("Számla (") + fej["zododoszam"] + U(") - ") + fej["ugyfelnev"].trimmed();
        const int v = GetDevizaTizedes(a.Tizedes.Vegosszeg, a.DevizaSzoveg, 0);
        sz.Fizetendo = sz.Felirat(20, {}) + QStringLiteral(": ")
                       + SzamFormazas(v, Decimal::FromString(fej["fizetendo"])) + u' ' + a.DevizaSzoveg;
    }

    OldalModell Oldalak()
    {
        Kesz();
        return RiportElrendezes(SzamlaNyomtRiport(a, sz, k), riportteszt::TesztIdo());
    }
};

// The four lines of a small domestic invoice.
std::vector<Tetel> AlapTetelek()
{
    return {
        {U("Árvíztűrő tükörfúrógép"), Decimal(2), U("db"), Decimal(45990), Decimal(27), "27%", {}, {}, {}, {}},
        {U("Helyszíni szerelés és beüzemelés a megrendelő telephelyén, a régi berendezés leszerelésével"),
         Decimal::FromString(u"6.5"),
         U("óra"),
         Decimal(12500),
         Decimal(27),
         "27%",
         {},
         {},
         {},
         {}},
        {U("Kiszállási díj"),
         Decimal(1),
         U("alkalom"),
         Decimal(8900),
         Decimal(27),
         "27%",
         {},
         {},
         {},
         U("Budapest - Gödöllő, oda-vissza")},
    };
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
    t.sz.AfaTartalom = U("ÁFA tartalom 58 773 Ft.");
    t.sz.Arfolyam = U("( 1 EUR=392,5000 Ft )");
    t.sz.Betuvel = U("(ötszázhetvenegy egész hatvankilenc század EUR)");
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

void Storno(TesztSzamla& t)
{
    t.fej["hivatkozasjelzo"] = QStringLiteral("S");
    t.fej["hivatkozasiszam"] = QStringLiteral("AB2024/00041");
    t.fej["zododoszam"] = QStringLiteral("AB2024/00043");
    t.fej["fizetvepecset"] = QStringLiteral("T");
    t.tetelek = {
        {U("Árvíztűrő tükörfúrógép"), Decimal(-2), U("db"), Decimal(45990), Decimal(27), "27%", {}, {}, {}, {}},
    };
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.Betuvel = U("(mínusz százhuszonhatezer-nyolcszázhetvenöt forint)");
}

void Modosito(TesztSzamla& t)
{
    t.fej["hivatkozasjelzo"] = QStringLiteral("H");
    t.fej["hivatkozasiszam"] = QStringLiteral("AB2024/00041");
    t.fej["zododoszam"] = QStringLiteral("AB2024/00044");
    t.tetelek = {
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
    };
    t.afaSorok["27%"] = U("(27%-os ÁFA)");
    t.sz.Betuvel = U("(mínusz ötezer-ötvenöt forint)");
}

void Ketnyelvu(TesztSzamla& t)
{
    t.a.NyelvElso = 1;
    t.a.NyelvMasod = 2;
    t.tetelek = AlapTetelek();
    t.afaSorok["27%"] = U("(27%-os ÁFA / 27% VAT)");
}

void Hosszu(TesztSzamla& t)
{
    for (int i = 1; i <= 110; ++i)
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
    {"hosszu.txt", Hosszu, 3},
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

} // namespace
