/*
 * Builds invoice print data in memory and lays it out into pages. A case constructs TesztSzamla,
 * adjusts a, fej, tetelek and afaSorok, then calls Oldalak(), which runs Kesz() to work out the
 * amounts, the VAT breakdown and the two row sources before the layout. The callbacks in sz read a
 * and afaSorok of the same object when they are called, so languages and captions set after
 * construction still count.
 */
#pragma once
// Invoices for the print tests, filled by hand: the print data with the seeded captions of
// Hungarian and English, and the texts the print data would give for them.
#include <QDate>
#include <QHash>
#include <functional>
#include <map>
#include <vector>

#include "core/report/riportoldal.h"
#include "core/report/riportteszt.h"
#include "invoice/szamlanyomtriport.h"

namespace teszt {

using riportteszt::U;

// Ends in a slash, so a file name can be appended directly. KornyezetBeallitasa() must have run
// before, as it fills ZODODO_SOURCE_DIR when that is empty; without it the path would start at the
// root.
inline QString SzamlaNyomtMappa()
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/invoice/testdata/");
}

// The seeded captions of the tags the print uses, in Hungarian (1) and English (2).
inline const struct {
    // Key under which the constructor stores both captions. Row order is free, but a repeated tag
    // would let the later row win.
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

// Column order of the header row. Kesz() walks this list to fill the row, so a fej value under a
// name not listed here gets no column, and a listed name without a fej value comes out empty.
inline const QStringList kFejMezok{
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
// The order must match the value list that Kesz() passes to SorHozzaadas(), position by position;
// a column added here needs its value at the same place there.
inline const QStringList kTetelMezok{
    "termeknev",         "termekkod", "vtsz", "mee",    "mennyiseg",  "egysegarnetto", "egysegarbrutto",
    "origegysegarnetto", "netto",     "afa",  "brutto", "kedvezmeny", "megjegyzes",    "afabetukod"};

// AlapTetelek() fills this by position, so a field inserted in the middle shifts the values after
// it.
struct Tetel {
    QString nev;
    Decimal menny;
    QString mee;
    Decimal ar; // net unit price before the discount
    // VAT rate in percent: 27 stands for 27%.
    Decimal kulcs;
    // Groups the lines of the VAT breakdown and is the key into afaSorok. Lines that share it
    // should share kulcs too, because the group keeps the rate of its last line.
    QString rovid;
    Decimal kedv; // percent; negative: surcharge
    QString kod, vtsz, megj;
};

// An invoice laid out from hand-filled print data, with the texts the print data would give.
struct TesztSzamla {
    TSzamlaNyomtAdatok a;
    // Header values by column name. Kesz() writes missing totals back here, so on a second run
    // they count as given and lines added in between do not change them.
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
        // No amounts are set here; their absence is what makes Kesz() sum them from the lines.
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
        // The callback holds this, so the object must stay in place: a copy's callback would still
        // read the original.
        sz.Felirat = [this](int tag, const QString& nyelv) {
            const int elso = a.NyelvElso, masod = a.NyelvMasod;
            if (nyelv == QStringLiteral("NYELVELSO"))
                return a.Feliratok[elso].value(tag);
            if (nyelv == QStringLiteral("NYELVMASOD"))
                return a.Feliratok[masod].value(tag);
            // With any other language argument the caption is bilingual if Ketnyelvu is set: tag 8
            // with languages 1 and 2 gives "Megnevezés / Description". A tag missing from the
            // second language leaves the first caption alone.
            QString t = a.Feliratok[elso].value(tag);
            if (a.Ketnyelvu && a.Feliratok[masod].contains(tag))
                t += QStringLiteral(" / ") + a.Feliratok[masod].value(tag);
            return t;
        };
        // Empty for zero and for a surcharge, so the discount column shows positive discounts
        // only.
        sz.KedvezmenyCella = [](const Decimal& k) { return k > Decimal() ? SzamFormazas(2, k) + u'%' : QString(); };
        // A surcharge is negated before formatting: -5 becomes 5 with "felár" in Hungarian, or
        // with a plus sign otherwise.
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
        // Derived from the two languages, so a value a case sets by hand is overwritten here.
        a.Ketnyelvu = a.NyelvElso != a.NyelvMasod;
        a.Eszamla = !fej.value("ezododofile").trimmed().isEmpty();
        const int ar = a.Tizedes.Egysegar, t = a.Tizedes.Reszosszeg;
        auto tet = std::make_shared<TablaAdatforras>(kTetelMezok);
        std::map<QString, TAfaBontasSor> bontas;
        Decimal netto, afa;
        for (const Tetel& x : tetelek) {
            // The discounted unit price is rounded before it is multiplied, so the line's net
            // follows from the unit price stored in the row. A price of 1000 with kedv 10 gives
            // 900, with kedv -5 it gives 1050.
            const Decimal egysegar = Kerekites(ar, x.ar * (Decimal(100) - x.kedv) / Decimal(100));
            const Decimal n = Kerekites(t, egysegar * x.menny);
            const Decimal v = SzazalekErtek(t, n, x.kulcs);
            const Decimal brutto = Kerekites(ar, egysegar * (Decimal(100) + x.kulcs) / Decimal(100));
            tet->SorHozzaadas({x.nev, x.kod, x.vtsz, x.mee, x.menny.ToString(6), egysegar.ToString(4),
                               brutto.ToString(4), x.ar.ToString(4), n.ToString(4), v.ToString(4), (n + v).ToString(4),
                               x.kedv.ToString(4), x.megj, x.rovid});
            // The sums use the rounded line amounts, so the breakdown adds up to the header
            // totals. The map sorts by the short name as text, which puts "27%" before "5%".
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
        // The presence of netto decides for all three totals: a case that sets it must set afa and
        // brutto as well, or they stay empty.
        if (!fej.contains("netto")) {
            fej["netto"] = netto.ToString(4);
            fej["afa"] = afa.ToString(4);
            fej["brutto"] = (netto + afa).ToString(4);
        }
        if (!fej.contains("fizetendo"))
            fej["fizetendo"] = fej["brutto"];
        auto f = std::make_shared<TablaAdatforras>(kFejMezok);
        QVariantList sor;
        // The id comes from a.Id and the three dates are fixed, so entries for them in fej have no
        // effect.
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
        // Must come after Ketnyelvu and fej["fizetendo"] are settled, since both go into this
        // text.
        sz.Fizetendo = sz.Felirat(20, {}) + QStringLiteral(": ")
                       + SzamFormazas(v, Decimal::FromString(fej["fizetendo"])) + u' ' + a.DevizaSzoveg;
    }

    // Kesz() has to run first: it sets a.Fej, a.Tetelek and sz.Fizetendo, which the report is
    // given.
    OldalModell Oldalak()
    {
        Kesz();
        return RiportElrendezes(SzamlaNyomtRiport(a, sz, k), riportteszt::TesztIdo());
    }
};

// The four lines of a small domestic invoice.
inline std::vector<Tetel> AlapTetelek()
{
    // The nets are 2 * 45990 = 91980, 6.5 * 12500 = 81250 and 8900, 182130 together. They share
    // one short name, so the breakdown has a single row.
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

} // namespace teszt
