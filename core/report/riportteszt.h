/*
 * Builds two fixed reports from data that is computed or written into the code, so that their
 * output can be compared line by line with stored texts. ListaSorok feeds ListaAdat, which
 * ListaRiport takes as its source; BizonylatTetelek and MintaLogo feed BizonylatRiport in the same
 * way. Field names, column positions and totals are repeated across these functions as plain
 * values, so a change in one may need its counterpart changed and the expected texts rewritten.
 * The other helpers reach outside the process, to environment variables, the temporary folder and
 * the user's settings.
 */
#pragma once
// Shared helpers of the report tests: the sample reports and the comparison with the
// expected texts under core/report/testdata.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "core/decimal.h"
#include "core/report/riport.h"
#include "core/report/riportadat.h"
#include "core/report/riportbetu.h"
#include "core/report/riportfestes.h"
#include "core/report/riportoldal.h"
#include "core/szamrutinok.h"

namespace riportteszt {

// Serves literals with accented letters and the const char* tables, since QStringLiteral takes
// only a literal. The bytes must be UTF-8, so narrow strings have to be compiled in that encoding.
inline QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Ends in a slash because VarhatoSzovegEllenorzes joins folder and file name by plain
// concatenation; a folder passed by a caller needs the slash too.
inline QString TesztAdatMappa()
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/core/report/testdata/");
}

// Compares with the expected file in the folder; a missing file fails, and the actual text is
// left in the temporary folder so that a new expected file can be checked and taken over.
// ZODODO_VARHATO_IRAS=1 writes the actual text as the expected file instead (then review the diff).
inline void VarhatoSzovegEllenorzes(const QString& fajlNev, const QString& tenyleges,
                                    const QString& mappa = TesztAdatMappa())
{
    const QString utvonal = mappa + fajlNev;
    // Nothing is compared in this mode: a successful write ends the check without a failure, so
    // such a run says nothing about the output.
    if (qEnvironmentVariable("ZODODO_VARHATO_IRAS") == QStringLiteral("1")) {
        QFile w(utvonal);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate)) << utvonal.toStdString();
        w.write(tenyleges.toUtf8());
        return;
    }
    // Not opened in text mode, so a carriage return in the expected file stays at the end of its
    // line and counts as a difference unless the actual text has it too.
    QFile f(utvonal);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString ki = QDir::temp().filePath(fajlNev + QStringLiteral(".actual"));
        QFile k(ki);
        if (k.open(QIODevice::WriteOnly))
            k.write(tenyleges.toUtf8());
        // FAIL returns from this helper only; the calling test goes on unless it checks for a
        // fatal failure itself.
        FAIL() << "missing expected file " << utvonal.toStdString() << "; the actual text is in " << ki.toStdString();
    }
    const QStringList varhato = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList kapott = tenyleges.split(u'\n');
    for (qsizetype i = 0; i < std::max(varhato.size(), kapott.size()); ++i) {
        const QString v = varhato.value(i, QStringLiteral("<none>"));
        const QString k = kapott.value(i, QStringLiteral("<none>"));
        if (v != k) {
            const QString ki = QDir::temp().filePath(fajlNev + QStringLiteral(".actual"));
            QFile kf(ki);
            if (kf.open(QIODevice::WriteOnly))
                kf.write(tenyleges.toUtf8());
            FAIL() << fajlNev.toStdString() << " line " << (i + 1) << "\n expected: " << v.toStdString()
                   << "\n actual:   " << k.toStdString() << "\n(actual text in " << ki.toStdString() << ")";
        }
    }
}

// Removes a per-user setting, so that the routine under test sees its default.
inline void BeallitasTorles(const QString& szakasz, const QString& nev)
{
    // These are the real settings of the user who runs the test, and the removed value is not put
    // back. Scope, format and names must match those of the routine under test, or the removal
    // hits another file.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
    s.remove(szakasz + u'/' + nev);
    s.sync();
}

// The test renders a page to a PNG when ZODODO_RIPORT_PNG names a folder (to look at it).
inline void PngMentes(const QImage& kep, const QString& nev)
{
    const QString mappa = qEnvironmentVariable("ZODODO_RIPORT_PNG");
    if (!mappa.isEmpty())
        kep.save(QDir(mappa).filePath(nev));
}

// --- the list report: customers' invoices, grouped by customer ----------------------------

inline const char* const kVevok[] = {
    "Ábrahám és Társa Kft.",   "Bődi Építő Bt.",       "Csörgő Ferenc e.v.",   "Dél-Alföldi Gépker Zrt.",
    "Érdi Fűtéstechnika Kft.", "Fehér Holló Vendéglő", "Gödöllői Nyomda Kft.",
};

struct ListaSor {
    QString vevo;
    QString szamlaszam;
    QDate kelt;
    Decimal netto;
    Decimal afa;
    Decimal brutto;
};

// 120 invoices; every 13th a credit note with negative amounts.
inline std::vector<ListaSor> ListaSorok()
{
    std::vector<ListaSor> sorok;
    const int n = 120;
    for (int i = 0; i < n; ++i) {
        ListaSor s;
        // Spreads the rows over the names in rising order: 17 * 7 / 120 is 0 and 18 * 7 / 120 is
        // 1, so the first customer gets 18 rows and the others 17 each. Rows of one customer stay
        // together, as grouping by a change of value needs. The 7 must not exceed the number of
        // entries in kVevok, or the index runs past its end.
        const int vevo = i * 7 / n;
        s.vevo = QString::fromUtf8(kVevok[vevo]);
        s.szamlaszam = QStringLiteral("SZ-2024/%1").arg(i + 1, 4, 10, QChar(u'0'));
        // The last row falls 357 days after 1 January, on 23 December 2024, so the dates stay
        // within the period printed in the page header.
        s.kelt = QDate(2024, 1, 1).addDays(i * 3);
        const long long k = i + 1;
        // Scatters the amounts without a random source, so each run gives the same rows. For k = 1
        // the sum 7919 + 104729 = 112648 is below the modulus, which makes 117638 units, or
        // 1176.38. No amount is below 4990 units, so none is zero.
        const long long egysegek = 4990 + (k * k * 7919 + k * 104729) % 2468013;
        s.netto = Decimal::FromUnits(egysegek, 2);
        // True for i = 12, 25 and so on up to 116, nine rows in all. The sign is turned before the
        // tax is computed, so afa and brutto follow it.
        if (i % 13 == 12)
            s.netto = -s.netto;
        s.afa = SzazalekErtek(2, s.netto, Decimal(27));
        s.brutto = s.netto + s.afa;
        sorok.push_back(s);
    }
    return sorok;
}

// Keeps the row order of ListaSorok, and the values of a row must stand in the order of the column
// names. The names are upper case here while ListaRiport asks for them in lower case, so the list
// report depends on field lookup that ignores case.
inline std::shared_ptr<TablaAdatforras> ListaAdat()
{
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("VEVO"), QStringLiteral("SZAMLASZAM"),
                                                              QStringLiteral("KELT"), QStringLiteral("NETTO"),
                                                              QStringLiteral("AFA"), QStringLiteral("BRUTTO")});
    // Amounts as the database hands numeric columns over: exact text.
    for (const ListaSor& s : ListaSorok())
        adat->SorHozzaadas(
            {s.vevo, s.szamlaszam, s.kelt, s.netto.ToString(4), s.afa.ToString(4), s.brutto.ToString(4)});
    return adat;
}

// Each band is filled before the next one is added, so no earlier Sav reference is used after a
// later SavHozzaadas call. Keep to that order unless the container is known to leave its
// references valid.
inline Riport ListaRiport()
{
    const QString font = QStringLiteral("Palatino Linotype");
    Riport r;
    r.DokumentumNev = U("Vevők forgalma 2024.01.01-2024.12.31");
    r.Adat = ListaAdat();
    const double szel = 210 - 7 - 7;

    Sav& fej = r.SavHozzaadas(SavTipus::OldalFejlec, 17);
    fej.Szoveg(QRectF(0, 0, 120, 7), U("Vevők forgalma")).Font(font, 14, true);
    fej.Rendszer(QRectF(szel - 60, 1, 60, 5), RendszerErtek::NyomtatasIdeje).Font(font, 8).Igazit(Qt::AlignRight);
    fej.Szoveg(QRectF(0, 7, 120, 4.5), U("Időszak: 2024.01.01. - 2024.12.31.")).Font(font, 9);
    // x and w must agree with the detail fields and, for the three amounts, with the sums in the
    // customer footer and the grand total, which repeat them as plain numbers. The last column
    // ends at 152 + 44 = 196, which is the full width szel.
    const struct {
        double x, w;
        const char* cim;
        Qt::Alignment a;
    } oszlopok[] = {
        {4, 32, "Számlaszám", Qt::AlignLeft}, {38, 24, "Kelt", Qt::AlignLeft},     {72, 38, "Nettó", Qt::AlignRight},
        {112, 38, "ÁFA", Qt::AlignRight},     {152, 44, "Bruttó", Qt::AlignRight},
    };
    for (const auto& o : oszlopok)
        fej.Szoveg(QRectF(o.x, 12, o.w, 4.5), U(o.cim)).Font(font, 9, true).Igazit(o.a);
    fej.Vonal(QRectF(0, 16.4, szel, 0.6), VonalPozicio::Also).Tolla(TollStilus::Folytonos, 1);

    Csoport c;
    c.TorespontMezo = QStringLiteral("vevo");
    // The index returned here ties the header and footer bands to the group, so the group has to
    // be added before them.
    const int g = r.CsoportHozzaadas(c);
    Sav& cf = r.SavHozzaadas(SavTipus::CsoportFejlec, 7, g);
    cf.Keret(QRectF(0, 1.5, szel, 5.2), QColor(0xEE, 0xEE, 0xEE)).Tolla(TollStilus::Atlatszo);
    cf.Mezo(QRectF(2, 2, 150, 4.5), QStringLiteral("vevo")).Font(font, 10, true);

    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, 4.6);
    d.Mezo(QRectF(4, 0.3, 32, 4.2), QStringLiteral("szamlaszam")).Font(font, 9);
    d.Mezo(QRectF(38, 0.3, 24, 4.2), QStringLiteral("kelt")).Font(font, 9);
    d.Mezo(QRectF(72, 0.3, 38, 4.2), QStringLiteral("netto"), SzamFormazo(2)).Font(font, 9).Igazit(Qt::AlignRight);
    d.Mezo(QRectF(112, 0.3, 38, 4.2), QStringLiteral("afa"), SzamFormazo(2)).Font(font, 9).Igazit(Qt::AlignRight);
    d.Mezo(QRectF(152, 0.3, 44, 4.2), QStringLiteral("brutto"), SzamFormazo(2)).Font(font, 9).Igazit(Qt::AlignRight);

    Sav& cl = r.SavHozzaadas(SavTipus::CsoportLablec, 8, g);
    cl.Vonal(QRectF(72, 0.3, szel - 72, 0.5), VonalPozicio::Felso).Tolla(TollStilus::Folytonos, 0.5);
    cl.Szoveg(QRectF(4, 0.8, 60, 4.5), U("Összesen:")).Font(font, 9, true);
    // The same field is summed in the customer footer, the grand total and the page footer. The
    // calls differ only in position and font, so the band an Osszeg stands in has to decide which
    // rows it covers.
    cl.Osszeg(QRectF(72, 0.8, 38, 4.5), QStringLiteral("netto"), SzamFormazo(2))
        .Font(font, 9, true)
        .Neve(QStringLiteral("CsoportNetto"));
    cl.Osszeg(QRectF(112, 0.8, 38, 4.5), QStringLiteral("afa"), SzamFormazo(2)).Font(font, 9, true);
    cl.Osszeg(QRectF(152, 0.8, 44, 4.5), QStringLiteral("brutto"), SzamFormazo(2)).Font(font, 9, true);

    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 10);
    o.Vonal(QRectF(0, 1, szel, 1.2), VonalPozicio::Felso).Tolla(TollStilus::Folytonos, 0.75, VonalFajta::Dupla);
    o.Szoveg(QRectF(4, 2.5, 60, 5), U("Mindösszesen:")).Font(font, 10, true);
    o.Osszeg(QRectF(72, 2.5, 38, 5), QStringLiteral("netto"), SzamFormazo(2)).Font(font, 10, true);
    o.Osszeg(QRectF(112, 2.5, 38, 5), QStringLiteral("afa"), SzamFormazo(2)).Font(font, 10, true);
    o.Osszeg(QRectF(152, 2.5, 44, 5), QStringLiteral("brutto"), SzamFormazo(2)).Font(font, 10, true);

    Sav& l = r.SavHozzaadas(SavTipus::OldalLablec, 9);
    l.Vonal(QRectF(0, 2, szel, 0.5), VonalPozicio::Felso).Tolla(TollStilus::Folytonos, 0.5);
    l.Szoveg(QRectF(0, 3, 100, 4), QStringLiteral("Zododo")).Font(font, 8);
    l.Rendszer(QRectF(szel - 40, 3, 40, 4), RendszerErtek::OldalLeiras).Font(font, 8).Igazit(Qt::AlignRight);
    l.Szoveg(QRectF(30, 3, 50, 4), U("Az oldal nettó összege:")).Font(font, 8).Igazit(Qt::AlignRight);
    l.Osszeg(QRectF(80, 3, 30, 4), QStringLiteral("netto"), SzamFormazo(2))
        .Font(font, 8)
        .Neve(QStringLiteral("OldalNetto"));
    return r;
}

// --- the document report: an invoice-like print -------------------------------------------

inline QImage MintaLogo()
{
    QImage kep(240, 240, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting; the corners
    // outside the rounded square stay transparent.
    kep.fill(Qt::transparent);
    QPainter p(&kep);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(10, 10, 220, 220), 40, 40);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawEllipse(QRectF(130, 40, 70, 70));
    p.setPen(QPen(Qt::white, 26, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(60, 70), QPointF(150, 70), QPointF(60, 180), QPointF(170, 180)}));
    return kep;
}

// In each row quantity times unit price gives netto, such as 6.5 * 12500 = 81250, and the three
// net amounts add up to 182130. BizonylatRiport holds that sum as a constant, so both have to
// change together. The long second name makes its row wrap.
inline std::shared_ptr<TablaAdatforras> BizonylatTetelek()
{
    auto adat = std::make_shared<TablaAdatforras>(QStringList{QStringLiteral("megnevezes"), QStringLiteral("mennyiseg"),
                                                              QStringLiteral("egyseg"), QStringLiteral("egysegar"),
                                                              QStringLiteral("netto"), QStringLiteral("afakulcs")});
    adat->SorHozzaadas({U("Árvíztűrő tükörfúrógép"), QStringLiteral("2.0000"), U("db"), QStringLiteral("45990.0000"),
                        QStringLiteral("91980.0000"), QStringLiteral("27%")});
    adat->SorHozzaadas({U("Helyszíni szerelés és beüzemelés a megrendelő telephelyén, a munkaterület előkészítésével, "
                          "a régi berendezés leszerelésével és elszállításával, valamint a kezelőszemélyzet "
                          "betanításával együtt"),
                        QStringLiteral("6.5000"), U("óra"), QStringLiteral("12500.0000"), QStringLiteral("81250.0000"),
                        QStringLiteral("27%")});
    adat->SorHozzaadas({U("Kiszállási díj"), QStringLiteral("1.0000"), U("alkalom"), QStringLiteral("8900.0000"),
                        QStringLiteral("8900.0000"), QStringLiteral("27%")});
    return adat;
}

inline Riport BizonylatRiport()
{
    const QString font = QStringLiteral("Trebuchet MS");
    Riport r;
    r.DokumentumNev = U("Számla SZ-2024/0042");
    r.Adat = BizonylatTetelek();
    const double szel = 210 - 7 - 7;

    Sav& cim = r.SavHozzaadas(SavTipus::Cim, 84);
    cim.Kep(QRectF(0, 0, 22, 22), MintaLogo());
    cim.Szoveg(QRectF(26, 2, 100, 9), U("SZÁMLA")).Font(font, 20, true);
    cim.Szoveg(QRectF(26, 12, 100, 5), U("Eredeti példány")).Font(font, 9, false, true);
    cim.Szoveg(QRectF(szel - 70, 2, 70, 5), U("Sorszám:")).Font(font, 9).Igazit(Qt::AlignRight);
    cim.Szoveg(QRectF(szel - 70, 7, 70, 7), QStringLiteral("SZ-2024/0042")).Font(font, 14, true).Igazit(Qt::AlignRight);

    // Two boxes with a gap of 6: (196 - 6) / 2 = 95, so the second starts at 101 and ends at 196.
    const double dobozSzel = (szel - 6) / 2;
    const struct {
        double x;
        const char* cim;
        const char* sorok;
    } felek[] = {
        {0, "Eladó",
         "Zöldfa Kereskedelmi Kft.\n1117 Budapest, Irinyi József utca 4-20.\nAdószám: 12345678-2-43\n"
         "Bankszámla: 11700000-12345678-00000000"},
        {dobozSzel + 6, "Vevő", "Gödöllői Nyomda Kft.\n2100 Gödöllő, Szabadság tér 6.\nAdószám: 87654321-2-13"},
    };
    for (const auto& f : felek) {
        cim.Keret(QRectF(f.x, 26, dobozSzel, 30)).Tolla(TollStilus::Folytonos, 0.75);
        cim.Keret(QRectF(f.x, 26, dobozSzel, 6), QColor(0x1f, 0x4e, 0x79)).Tolla(TollStilus::Atlatszo);
        Elem& c = cim.Szoveg(QRectF(f.x + 2, 26.6, dobozSzel - 4, 5), U(f.cim)).Font(font, 10, true);
        // The heading stands on the dark strip, so it needs a light colour. Szin is a plain
        // member, hence the reference instead of one more call in the chain.
        c.Szin = Qt::white;
        cim.Szoveg(QRectF(f.x + 2, 33, dobozSzel - 4, 22), U(f.sorok)).Font(font, 9).Tordel(false);
    }
    const struct {
        double x;
        const char* cim;
        const char* ertek;
    } datumok[] = {
        {0, "Fizetési mód", "Átutalás"},
        {49, "Teljesítés dátuma", "2024.03.15."},
        {98, "Számla kelte", "2024.03.15."},
        {147, "Fizetési határidő", "2024.03.30."},
    };
    for (const auto& d : datumok) {
        cim.Keret(QRectF(d.x, 60, 49, 12)).Tolla(TollStilus::Folytonos, 0.5);
        cim.Szoveg(QRectF(d.x + 1.5, 61, 46, 4.5), U(d.cim)).Font(font, 8);
        cim.Szoveg(QRectF(d.x + 1.5, 66, 46, 5), U(d.ertek)).Font(font, 10, true);
    }
    const struct {
        double x, w;
        const char* cim;
        Qt::Alignment a;
    } oszlopok[] = {
        {1.5, 86, "Megnevezés", Qt::AlignLeft},   {88, 20, "Mennyiség", Qt::AlignRight},
        {110, 16, "Egység", Qt::AlignLeft},       {126, 24, "Egységár", Qt::AlignRight},
        {150, 24, "Nettó érték", Qt::AlignRight}, {175, 19.5, "ÁFA", Qt::AlignRight},
    };
    cim.Keret(QRectF(0, 77, szel, 7), QColor(0xDD, 0xE6, 0xF0)).Tolla(TollStilus::Atlatszo);
    for (const auto& o : oszlopok)
        cim.Szoveg(QRectF(o.x, 78.2, o.w, 5), U(o.cim)).Font(font, 8.5, true).Igazit(o.a);
    cim.Vonal(QRectF(0, 77, szel, 7), VonalPozicio::Also).Neve(QStringLiteral("ppDuplaVonal"));

    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, 6.5);
    // Lets the row grow with a wrapped name. The lines around the row are marked with SavhozNyujt
    // to grow along; without it they would keep their height of 6.5 beside a taller text.
    d.Nyujthato = true;
    d.Mezo(QRectF(1.5, 1, 85, 5), QStringLiteral("megnevezes"))
        .Font(font, 9)
        .Tordel()
        .Neve(QStringLiteral("Megnevezes"));
    d.Mezo(QRectF(88, 1, 20, 5), QStringLiteral("mennyiseg"), SzamFormazo(2)).Font(font, 9).Igazit(Qt::AlignRight);
    d.Mezo(QRectF(110, 1, 16, 5), QStringLiteral("egyseg")).Font(font, 9);
    d.Mezo(QRectF(126, 1, 24, 5), QStringLiteral("egysegar"), SzamFormazo(0)).Font(font, 9).Igazit(Qt::AlignRight);
    d.Mezo(QRectF(150, 1, 24, 5), QStringLiteral("netto"), SzamFormazo(0)).Font(font, 9).Igazit(Qt::AlignRight);
    d.Mezo(QRectF(175, 1, 19.5, 5), QStringLiteral("afakulcs")).Font(font, 9).Igazit(Qt::AlignRight);
    d.Vonal(QRectF(0, 0, szel, 6.5), VonalPozicio::Also).Tolla(TollStilus::Folytonos, 0.3).SavhozNyujt = true;
    d.Vonal(QRectF(0, 0, 1, 6.5), VonalPozicio::Bal).Tolla(TollStilus::Folytonos, 0.3).SavhozNyujt = true;
    d.Vonal(QRectF(szel - 1, 0, 1, 6.5), VonalPozicio::Jobb).Tolla(TollStilus::Folytonos, 0.3).SavhozNyujt = true;

    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 52);
    // Must equal the sum of the item rows, since the net total below is summed from the data while
    // tax and gross come from this constant. 27% of 182130 is 49175.1, which becomes 49175 without
    // decimals, and the gross amount is 231305.
    const Decimal netto = Decimal(182130);
    const Decimal afa = SzazalekErtek(0, netto, Decimal(27));
    const Decimal brutto = netto + afa;
    const struct {
        double y;
        const char* cim;
        Decimal ertek;
        bool kiemelt;
    } sorok[] = {
        {8, "ÁFA 27%:", afa, false},
        {14, "Fizetendő:", brutto, true},
    };
    o.Szoveg(QRectF(100, 3, 50, 5.5), U("Nettó összesen:")).Font(font, 9).Igazit(Qt::AlignRight);
    // The formatter turns the sum back into a Decimal so that the currency can be appended; the
    // fixed rows below get the same form by calling SzamFormazas directly.
    o.Osszeg(QRectF(150, 3, 44, 5.5), QStringLiteral("netto"),
             [](const QVariant& v) { return SzamFormazas(0, Decimal::FromVariant(v)) + U(" Ft"); })
        .Font(font, 9)
        .Neve(QStringLiteral("NettoOsszeg"));
    for (const auto& s : sorok) {
        o.Szoveg(QRectF(100, s.y, 50, 5.5), U(s.cim)).Font(font, s.kiemelt ? 11 : 9, s.kiemelt).Igazit(Qt::AlignRight);
        o.Szoveg(QRectF(150, s.y, 44, 5.5), SzamFormazas(0, s.ertek) + U(" Ft"))
            .Font(font, s.kiemelt ? 11 : 9, s.kiemelt)
            .Igazit(Qt::AlignRight);
    }
    o.Vonal(QRectF(100, 13, szel - 100, 1), VonalPozicio::Felso).Tolla(TollStilus::Folytonos, 0.75);
    o.Szoveg(QRectF(0, 22, szel, 10), U("Azaz ") + SzamBetuvel(brutto) + U(" forint."))
        .Font(font, 9, false, true)
        .Tordel();
    o.RichText(QRectF(0, 33, szel, 14),
               U("<p><b>Megjegyzés:</b> a számla összegét kérjük a fenti <i>bankszámlaszámra</i> átutalni. "
                 "Késedelmes fizetés esetén a Ptk. szerinti késedelmi kamatot számítjuk fel.</p>"))
        .Font(font, 8.5);

    Sav& l = r.SavHozzaadas(SavTipus::OldalLablec, 8);
    l.Vonal(QRectF(0, 1, szel, 0.5), VonalPozicio::Felso)
        .Tolla(TollStilus::Folytonos, 0.5)
        .Neve(QStringLiteral("ppFooterVonal"));
    l.Szoveg(QRectF(0, 2, 120, 4), U("Készült a Zododo számlázó programmal")).Font(font, 7);
    l.Rendszer(QRectF(szel - 40, 2, 40, 4), RendszerErtek::OldalLeiras).Font(font, 7).Igazit(Qt::AlignRight);
    return r;
}

// A fixed time instead of the clock, so that a printed time reads the same on each run. It is
// local time, as no zone is given.
inline QDateTime TesztIdo()
{
    return QDateTime(QDate(2024, 5, 6), QTime(14, 30));
}

} // namespace riportteszt
