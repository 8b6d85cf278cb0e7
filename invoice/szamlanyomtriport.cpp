/*
 * Builds the printable invoice report: a header, a detail, a footer and a summary band on A4
 * paper, laid out in millimetres. The builder works out the column positions from the invoice's
 * settings once, then fills the bands one after the other. Most layout methods take a top edge,
 * add elements to the band and return the bottom, so the next block can be stacked beneath. What
 * depends on the page or the invoice line is left to a callback on the header and detail bands,
 * which moves or hides elements by index or name. Those callbacks hold copies of what they need,
 * because the builder is gone when the report is returned.
 */
#include "invoice/szamlanyomtriport.h"

#include <QTextDocument>
#include <algorithm>
#include <array>

#include "core/report/riportnyomtatas.h"
#include "core/report/riportoldal.h"
#include "core/report/rtfkodolo.h"
#include "core/szovegrutinok.h"

namespace {

// This gives 196 mm. The two 7s must agree with the 7s in the page margins set in Riportja,
// because right-aligned elements and frames end exactly at this width.
constexpr double kSzel = 210 - 7 - 7; // the printable width of the portrait page
// The gap used both between stacked rows and between columns that are shifted by the settings.
constexpr double g = SzamlaNyomtRes;
constexpr double kCimTerulet = 25.5; // the title region's height
constexpr double kKepPontMm = 3.78;  // pixels a millimetre of the logo rule

// Columns of the line table: design left and width.
struct Oszlop {
    double x, w;
};
constexpr Oszlop kSorszam{0.3, 5.8};
constexpr Oszlop kNev{7.1, 62.4};
constexpr Oszlop kKod{7.1, 34.4};
constexpr Oszlop kVtsz{41.8, 27.8};
constexpr Oszlop kMenny{69.9, 15.1};
constexpr Oszlop kMee{85.2, 8.2};
constexpr Oszlop kKedv{93.1, 10.8};
constexpr Oszlop kEgysegar{103.7, 20.9};
constexpr Oszlop kAfakulcs{124.6, 10.8};
constexpr Oszlop kNetto{135.5, 20.4};
constexpr Oszlop kAfa{156.1, 19.1};
constexpr Oszlop kBrutto{175.2, 20.4};
// Rows of the detail region: design tops.
constexpr std::array<double, 3> kSorTeteje{0.8, 4.8, 8.7};

// Passed as the language argument of Felirat: F1 asks for the first language of a bilingual
// invoice, F2 for the second.
const QString kElso = QStringLiteral("NYELVELSO");
const QString kMasod = QStringLiteral("NYELVMASOD");

// Where the columns stand for this invoice's settings.
struct Oszlopok {
    bool Sorszam, Kod, Vtsz, KodVagyVtsz, Kedvezmeny;
    Oszlop Nev, KodO, VtszO, Menny, Mee;

    // Works from right to left: the unit column is set against its right neighbour, the quantity
    // against the unit, and the name and VTSZ columns take what is left. The order of the
    // assignments matters, since each one reads positions set above it.
    explicit Oszlopok(const TSzamlaNyomtBeallitasok& b)
    {
        Sorszam = b.Sorszamozas;
        Kod = b.Termekkod;
        Vtsz = b.Vtsz;
        KodVagyVtsz = Kod || Vtsz;
        // Only the setting "1" drops the discount column; a discount is then printed as a label on
        // a second row of the line instead.
        Kedvezmeny = b.ArMegjelenites != QStringLiteral("1");
        Mee = kMee;
        // With a discount column the unit column starts at 93.1 - 8.2 = 84.9 less one gap. Without
        // it the start is 103.7 - 8.2 = 95.5 less one gap, so unit and quantity both move 10.6 mm
        // to the right and the name gains that room.
        Mee.x = (Kedvezmeny ? kKedv.x : kEgysegar.x) - kMee.w - g;
        Menny = kMenny;
        Menny.x = Mee.x - kMenny.w - 2 * g;
        Nev = kNev;
        // With line numbers the name starts at 0.3 + 5.8 + 1 = 7.1, the same as its design left.
        // Without them it moves out towards the page edge.
        Nev.x = Sorszam ? kSorszam.x + kSorszam.w + 1 : 5 * g;
        // The name ends one gap before the quantity, wherever the quantity has ended up.
        Nev.w = Menny.x - g - Nev.x;
        KodO = kKod;
        KodO.x = Nev.x;
        VtszO = kVtsz;
        VtszO.x = KodO.x + KodO.w + g;
        // Unlike the name, this column runs right up to the quantity column without a gap; the
        // quantity is right-aligned in its own cell.
        VtszO.w = Menny.x - VtszO.x;
    }
};

// Holds references to its three inputs and one computed set of columns, so the inputs must live as
// long as the builder does. The header captions, the detail fields and the quantity total read the
// same columns, which keeps them in line with each other.
class Epito {
public:
    Epito(const TSzamlaNyomtAdatok& a, const SzamlaNyomtSzovegek& sz, const SzamlaNyomtKornyezet& k)
        : m_a(a), m_sz(sz), m_k(k), m_o(a.Beallitas)
    {}

    // The row data is handed to the report as well as being read in the detail callback, so both
    // must come from the same Tetelek. The line style is applied last, when the lines of all four
    // bands exist.
    Riport Riportja()
    {
        Riport r;
        r.DokumentumNev = m_a.DokumentumNev;
        r.Oldal.Papir = PapirMeret::A4;
        r.Oldal.Margo = Margok{5, 5, 7, 7};
        r.EszkozTipus = m_k.EszkozTipus;
        r.Adat = m_a.Tetelek;
        Fejlec(r.SavHozzaadas(SavTipus::OldalFejlec, 0));
        Reszletek(r.SavHozzaadas(SavTipus::Reszletek, 0));
        Lablec(r.SavHozzaadas(SavTipus::OldalLablec, 0));
        Osszesito(r.SavHozzaadas(SavTipus::Osszesito, 0));
        ReportVonalStilus(r, m_a.Beallitas.Keret);
        return r;
    }

private:
    // --- texts -----------------------------------------------------------------------

    QString F(int tag) const { return m_sz.Felirat ? m_sz.Felirat(tag, QString()) : QString(); }
    // Like F and F2, gives an empty text when no Felirat callback is set, so a report can still be
    // laid out without captions.
    QString F1(int tag) const { return m_sz.Felirat ? m_sz.Felirat(tag, kElso) : QString(); }
    QString F2(int tag) const { return m_sz.Felirat ? m_sz.Felirat(tag, kMasod) : QString(); }
    QString Fej(const char* mezo) const { return FejErtek(m_a, QString::fromLatin1(mezo)).toString(); }
    // The dates are stored with a time of day; the invoice prints the day only.
    QString Datum(const char* mezo) const
    {
        // toDate drops the time of day before formatting. A null value gives an empty text here,
        // and the label is still added, so the layout does not change.
        const QVariant v = FejErtek(m_a, QString::fromLatin1(mezo));
        return v.isNull() ? QString() : RiportErtekSzoveg(QVariant(v.toDate()));
    }
    Decimal FejSzam(const char* mezo) const { return Decimal::FromVariant(FejErtek(m_a, QString::fromLatin1(mezo))); }
    QString Korrekcio() const { return PDFBetukozKorrekcio(m_k.Betutipus, m_k.EszkozTipus, m_k.BetukozKorrekcio); }
    bool MagyarEgynyelvu() const { return !m_a.Ketnyelvu && m_a.NyelvElso == 1; }

    // --- elements --------------------------------------------------------------------

    RiportBetu Betu(double pt, bool felkover = false, bool dolt = false) const
    {
        RiportBetu b;
        b.Csalad = m_k.Betutipus;
        b.Meret = pt;
        b.Felkover = felkover;
        b.Dolt = dolt;
        return b;
    }

    // A one-line label as high as its font's line.
    Elem& Cimke(Sav& s, const char* nev, double x, double y, double w, const QString& szoveg, double pt,
                bool felkover = false, bool dolt = false, Qt::Alignment igazitas = Qt::AlignLeft)
    {
        const RiportBetu b = Betu(pt, felkover, dolt);
        Elem& e = s.Szoveg(QRectF(x, y, w, SorMagassag(b)), szoveg).Igazit(igazitas).Neve(QString::fromLatin1(nev));
        e.Betu = b;
        return e;
    }

    // A memo that wraps and grows; its height is measured here, so what follows can be stacked.
    Elem& Memo(Sav& s, const char* nev, double x, double y, double w, const QString& szoveg, double pt,
               bool felkover = false, bool dolt = false)
    {
        Elem& e = Cimke(s, nev, x, y, w, szoveg, pt, felkover, dolt);
        e.Tordel();
        // The height can only be measured once the width, the text, the font and wrapping are all
        // set. Callers read Hely.bottom() straight after this, so a later change of font or text
        // would leave the blocks below in the wrong place.
        e.Hely.setHeight(ElemMagassag(e));
        return e;
    }

    // Binds a data field to a column in 8-point type. The cell is one line high; fields that may
    // wrap get Tordel from the caller.
    Elem& Mezo(Sav& s, const char* nev, Oszlop o, double y, const QString& mezo, RiportFormazo f,
               Qt::Alignment igazitas = Qt::AlignRight)
    {
        const RiportBetu b = Betu(8);
        Elem& e = s.Mezo(QRectF(o.x, y, o.w, SorMagassag(b)), mezo, std::move(f))
                      .Igazit(igazitas)
                      .Neve(QString::fromLatin1(nev));
        e.Betu = b;
        return e;
    }

    Elem& Vizszintes(Sav& s, const char* nev, double x, double y, double w)
    {
        return s.Vonal(QRectF(x, y, w, 0.3), VonalPozicio::Felso).Neve(QString::fromLatin1(nev));
    }

    // The position argument picks the edge of the 0.3 mm box on which the line is drawn. The
    // rightmost lines start at the width less 0.3 and use the right edge, so they end exactly at
    // the page width.
    Elem& Fuggoleges(Sav& s, const char* nev, double x, double y, double h, VonalPozicio p = VonalPozicio::Bal)
    {
        return s.Vonal(QRectF(x, y, 0.3, h), p).Neve(QString::fromLatin1(nev));
    }

    Elem& Csik(Sav& s, const char* nev, double y, double h)
    {
        // The pen is transparent, so only the brush fills the strip; visible borders are drawn as
        // separate lines.
        return s.Keret(QRectF(0, y, kSzel, h), m_a.Beallitas.Ecset)
            .Tolla(TollStilus::Atlatszo)
            .Neve(QString::fromLatin1(nev));
    }

    // A stored note (RTF or plain text) as a growing rich text of the full width.
    Elem& Jegyzet(Sav& s, const char* nev, double y, const QString& tarolt)
    {
        return TaroltJegyzet(s, QString::fromLatin1(nev), 0, y, kSzel, tarolt, Betu(9));
    }

    // A text memo with its hidden rich-text copy, swapped by the picture-PDF switch.
    Elem& MemoMasolattal(Sav& s, const char* nev, const char* masolatNev, double x, double y, double w,
                         const QString& szoveg, double pt, bool felkover = false, bool dolt = false)
    {
        // The memo lands at this index and its copy at the next one. The swap below relies on the
        // two being neighbours, so nothing may be added between them.
        const size_t i = s.Elemek.size();
        Memo(s, nev, x, y, w, szoveg, pt, felkover, dolt);
        s.RichText(QRectF(), QString()).Neve(QString::fromLatin1(masolatNev));
        ReportKomponensCsere(s.Elemek[i], s.Elemek[i + 1], m_k.KepPdf);
        // Callers stack on the memo's measured height in either mode, because this returns the
        // memo and not the copy.
        return s.Elemek[i];
    }

    // --- the header band ---------------------------------------------------------------

    void Fejlec(Sav& s)
    {
        // Regions: title, parties, dates, upper note, column header; each shifts under the one
        // above and closes up when that one is left off the page.
        std::vector<double> teteje;
        // Index of the first element of each region. Together with the tops it marks where a
        // region begins; the next entry marks where it ends.
        std::vector<size_t> elso;
        // Must be called before the region's elements are added, since it records the present
        // element count as the region's start.
        const auto Regio = [&](double y) {
            teteje.push_back(y);
            elso.push_back(s.Elemek.size());
        };
        Regio(0);
        CimRegio(s);
        Regio(kCimTerulet);
        double y = FelekRegio(s, kCimTerulet);
        Regio(y);
        y = DatumRegio(s, y);
        Regio(y);
        // Even without an upper note its region is recorded, with no elements and zero height.
        // This keeps the region numbers fixed for the visibility table below.
        const QString felso = Fej("felsomegjegyzes");
        const bool vanFelso = !felso.trimmed().isEmpty();
        if (vanFelso)
            y = Jegyzet(s, "ppDBFelsomegjegyzes", y + 0.5, felso).Hely.bottom() + 1;
        Regio(y);
        y = OszlopfejRegio(s, y);
        // A closing entry after the fifth region: six tops and six indexes describe five regions,
        // so r + 1 can be read for the last one too.
        teteje.push_back(y);
        elso.push_back(s.Elemek.size());
        s.Magassag = y;

        const bool mindenOldalon = m_a.Beallitas.FejlecMindenOldalon;
        // Runs for a page and shifts elements by a relative amount, and nothing here sets Lathato
        // back to true. It therefore needs the band as it was first laid out, not as an earlier
        // page left it. The tops and indexes are captured by copy.
        s.Elokeszites = [teteje, elso, mindenOldalon, vanFelso](Sav& sav, const SavHelyzet& h) {
            const bool elsoOldal = h.Oldal == 1;
            // The column header is kept up to and including the page where the summary starts. If
            // the summary starts on page 3, page 3 still has it and page 4 does not. A start page
            // of 0 shows it on every page.
            const bool oszlopfej = h.OsszesitoKezdoOldal == 0 || h.Oldal <= h.OsszesitoKezdoOldal;
            // The order must match the order of the Regio calls: title, parties, dates, upper
            // note, column header.
            const std::array<bool, 5> lathato{true, elsoOldal || mindenOldalon, elsoOldal || mindenOldalon,
                                              elsoOldal && vanFelso, oszlopfej};
            // Sum of the heights of the hidden regions so far. On page 2 without repeated headers,
            // the parties, dates and note are hidden, so the sum grows from 25.5 to the column
            // header's top and that header lands at 25.5, right under the title.
            double felfele = 0;
            for (size_t r = 0; r < lathato.size(); ++r) {
                // A visible region's elements are only moved; their own Lathato is left alone, so
                // captions switched off by the settings stay off.
                for (size_t i = elso[r]; i < elso[r + 1]; ++i) {
                    Elem& e = sav.Elemek[i];
                    if (!lathato[r])
                        e.Lathato = false;
                    else
                        e.Hely.translate(0, -felfele);
                }
                // Added after the region's own elements are handled, so only the regions below it
                // move up.
                if (!lathato[r])
                    felfele += teteje[r + 1] - teteje[r];
            }
            // The band shrinks by the same amount, otherwise the hidden regions would leave blank
            // space above the detail lines.
            sav.Magassag = teteje.back() - felfele;
        };
    }

    void CimRegio(Sav& s)
    {
        const double cimX = 51.3;
        const double cimW = 145.3 - 51.3;
        if (!m_a.Logo.isNull()) {
            // A copy, because the resolution is changed below and the invoice data must keep its
            // own image.
            QImage kep = m_a.Logo;
            // Depends on the pixel size only, so setting the resolution afterwards does not alter
            // the choice.
            const KepIgazitas mod = LogoIgazitas(kep);
            // Unscaled means 3.78 pixels a millimetre, whatever resolution the file names.
            kep.setDotsPerMeterX(qRound(kKepPontMm * 1000));
            kep.setDotsPerMeterY(qRound(kKepPontMm * 1000));
            s.Kep(QRectF(1.1, 1.1, LogoKeretSzelesseg, LogoKeretMagassag), kep, mod).Neve(QStringLiteral("ppLogo"));
        }
        // Trimmed and put in upper case, so " h " counts as "H". The paid stamp reads the same
        // field in the same way.
        const QString jelzo = Fej("hivatkozasjelzo").trimmed().toUpper();
        const bool minta = m_a.Minta;
        QString cim1, cim2;
        // A sample wins over the other cases and gets one title. Only a bilingual electronic
        // invoice gets two; a bilingual paper one has a single title.
        if (minta) {
            cim1 = F(36);
        } else if (m_a.Eszamla && m_a.Ketnyelvu) {
            cim1 = F1(70);
            cim2 = F2(70);
        } else {
            cim1 = F(m_a.Eszamla ? 70 : 24);
        }
        // Subtitle and reference only on a modifying or cancelling invoice.
        QString alcim, hivatkozas;
        if (jelzo == QStringLiteral("H") || jelzo == QStringLiteral("S")) {
            const bool modosito = jelzo == QStringLiteral("H");
            alcim = F(modosito ? 25 : 26);
            hivatkozas = F(modosito ? 29 : 30) + QStringLiteral(": ") + Fej("hivatkozasiszam");
        }
        // The subtitle, reference and second title are added even when empty and then hidden, so
        // these elements exist under their names on every invoice.
        Cimke(s, "ppBizonylatAlCim", cimX, 1.0, cimW, alcim, 9, true, false, Qt::AlignHCenter).Lathato
            = !alcim.isEmpty();
        Cimke(s, "ppHivatkozasiszam", 110, 12.6, kSzel - 110, hivatkozas, 8, false, false, Qt::AlignRight).Lathato
            = !hivatkozas.isEmpty();
        Cimke(s, "ppBizonylatCim", cimX, 5.4, cimW, cim1, 16, true, false, Qt::AlignHCenter);
        Cimke(s, "ppBizonylatCim2", cimX, 12.6, cimW, cim2, 14, true, false, Qt::AlignHCenter).Lathato
            = !cim2.isEmpty();
        // A sample carries no invoice number, so both the caption and the number are hidden.
        Cimke(s, "ZododoszamFelirat", 146, 1.0, kSzel - 146, KettospontosFelirat(F(1)), 9, false, false, Qt::AlignRight)
            .Lathato
            = !minta;
        Cimke(s, "ppDBZododoszam", 130, 5.6, kSzel - 130, Fej("zododoszam"), 12, true, false, Qt::AlignRight).Lathato
            = !minta;
    }

    // Sets the issuer and the buyer side by side in one box. The box is as tall as the longer of
    // the two, because names and addresses wrap.
    double FelekRegio(Sav& s, double y)
    {
        const double felW = 94.2;
        const double jobbX = 99.5;
        Csik(s, "ppShape2", y, 4.6);
        Cimke(s, "ppLabel1", 2.1, y + 0.5, felW, KettospontosFelirat(F(2)), 8, false, true);
        Cimke(s, "ppLabel3", jobbX, y + 0.5, felW, KettospontosFelirat(F(3)), 8, false, true);
        // Starts at the bottom of the caption strip, then grows to the lowest address in the loop.
        double alja = y + 4.6;
        const struct {
            double x;
            const char *nev, *mezoNev, *adat, *mezoAdat, *richNev;
        } felek[] = {
            {2.1, "ppKiallitoNev", "kiallitonev", "ppKiallitoAdatok", "kiallitoadatok", "ppRichKiallitoAdatok"},
            {jobbX, "ppVevoNev", "ugyfelnev", "ppVevoAdatok", "ugyfeladatok", "ppRichVevoAdatok"},
        };
        // Each address is placed under the measured bottom of its own name, so a name that wraps
        // to two lines pushes down only its own side.
        for (const auto& f : felek) {
            const Elem& nev = Memo(s, f.nev, f.x, y + 5.3, felW, Fej(f.mezoNev), 10, true);
            const Elem& adat = MemoMasolattal(s, f.adat, f.richNev, f.x, nev.Hely.bottom() + 0.3, felW, Fej(f.mezoAdat),
                                              10);
            alja = std::max(alja, adat.Hely.bottom());
        }
        // The frame lines are added only now because they need the final bottom. If the longer
        // address ends at 60 mm, the lower line is at 61 and the next region starts at 62.
        alja += 1.0;
        Vizszintes(s, "ppLine1", 0, y, kSzel);
        Vizszintes(s, "ppLine2", 0, alja, kSzel);
        Fuggoleges(s, "ppLine3", 0, y, alja - y);
        Fuggoleges(s, "ppLine4", 97.8, y, alja - y);
        Fuggoleges(s, "ppLine5", kSzel - 0.3, y, alja - y, VonalPozicio::Jobb);
        return alja + 1.0;
    }

    // Four columns, 48.7 mm apart, hold the payment method and three dates, with a shaded caption
    // strip above the values. A bilingual invoice gets a second caption row and everything below
    // it moves down.
    double DatumRegio(Sav& s, double y)
    {
        const std::array<double, 4> x{2.1, 50.8, 99.5, 148.2};
        const double w = 46.3;
        const std::array<const char*, 4> cimkek{"ppFejlecFizmod", "ppFejlecKelt", "ppFejlecTeljesites",
                                                "ppFejlecFizhat"};
        const std::array<const char*, 4> ikrek{"ppFejlecFizmod2", "ppFejlecKelt2", "ppFejlecTeljesites2",
                                               "ppFejlecFizhat2"};
        const std::array<const char*, 4> ertekek{"ppDBFizmodnev", "ppDBKelt", "ppDBTeljesites", "ppDBEsedekesseg"};
        const std::array<QString, 4> szovegek{Fej("fizmodnyomt"), Datum("kelt"), Datum("teljesites"),
                                              Datum("esedekesseg")};
        const double cimTeteje = y + 0.6;
        const double cimMagassag = SorMagassag(Betu(9));
        // The strip is added before its captions, while its height is not yet known. It is found
        // again by this index and sized once the last caption row is placed.
        const size_t csik = s.Elemek.size();
        Csik(s, "ppShape1", y, 0);
        double utolsoCimAlja = cimTeteje + cimMagassag;
        double ertekTeteje = cimTeteje + cimMagassag + 2 * g;
        for (size_t i = 0; i < 4; ++i)
            Cimke(s, cimkek[i], x[i], cimTeteje, w, F1(static_cast<int>(4 + i)), 9, false, false, Qt::AlignHCenter);
        // In one language the values start two gaps below the captions. In two languages the twin
        // row follows after one gap and the values one gap below that.
        if (m_a.Ketnyelvu) {
            const double ikerTeteje = cimTeteje + cimMagassag + g;
            for (size_t i = 0; i < 4; ++i)
                Cimke(s, ikrek[i], x[i], ikerTeteje, w, F2(static_cast<int>(4 + i)), 9, false, false, Qt::AlignHCenter);
            utolsoCimAlja = ikerTeteje + cimMagassag;
            ertekTeteje = ikerTeteje + cimMagassag + g;
        }
        // The strip ends one gap under the last caption row. With two languages that is exactly
        // where the values begin.
        s.Elemek[csik].Hely.setHeight(utolsoCimAlja + g - y);
        // The loop overwrites this for each value. All four are single lines in the same font at
        // the same top, so the last bottom stands for all of them.
        double ertekAlja = ertekTeteje;
        for (size_t i = 0; i < 4; ++i)
            ertekAlja = Cimke(s, ertekek[i], x[i], ertekTeteje, w, szovegek[i], 9, true, false, Qt::AlignHCenter)
                            .Hely.bottom();
        const double vonal = ertekAlja + g;
        Vizszintes(s, "ppLine10", 0, vonal, kSzel);
        const std::array<const char*, 5> fuggolegesek{"ppLine8", "ppLine16", "ppLine9", "ppLine17", "ppLine7"};
        // Between columns, each line stands in the 2.4 mm left between one cell and the next: the
        // first cell ends at 48.4, the line is at 49.45 and the next cell starts at 50.8.
        const std::array<double, 5> fx{0, 49.45, 98.15, 146.85, kSzel - 0.3};
        for (size_t i = 0; i < 5; ++i)
            Fuggoleges(s, fuggolegesek[i], fx[i], y, vonal - y, i == 4 ? VonalPozicio::Jobb : VonalPozicio::Bal);
        return vonal + 1.0;
    }

    // The caption rows must follow the detail band: when item code or VTSZ is printed, the name
    // has the first row to itself and the number captions go to the second, as the figures do in
    // Reszletek.
    double OszlopfejRegio(Sav& s, double y)
    {
        const Oszlopok& o = m_o;
        const bool ket = m_a.Ketnyelvu;
        const double h = SorMagassag(Betu(8, true));
        const double sor1 = y + 0.8;
        const double sor2 = sor1 + h + g;
        const size_t csik = s.Elemek.size();
        Csik(s, "ppShape3", y, 0);
        Vizszintes(s, "ppLine12", 0, y, kSzel);
        const auto Fejcimke = [&](const char* nev, Oszlop oszlop, double teteje, const QString& szoveg, bool lathato,
                                  Qt::Alignment igazitas) -> Elem& {
            // The label is made at 8 points first, so its box gets the full row height before the
            // font may be reduced. The loop goes 8, 7.5, 7, 6.5 and stops there, even if the text
            // is still too wide.
            Elem& e = Cimke(s, nev, oszlop.x, teteje, oszlop.w, szoveg, 8, true, false, igazitas);
            e.Lathato = lathato;
            // A caption wider than its column (a long translation, a wide substitute font) is set
            // smaller rather than run into its neighbour; its row keeps the 8-point height.
            while (e.Betu.Meret > 6.5 && SzovegSzelesseg(e.Betu, szoveg) > oszlop.w)
                e.Betu.Meret -= 0.5;
            return e;
        };
        Fejcimke("ppHesmar", kSorszam, sor1, QStringLiteral("#"), o.Sorszam, Qt::AlignHCenter);
        // With two languages and a code row, the second row is taken by the code captions, so the
        // name has a single caption from F and its second-language twin is hidden.
        Fejcimke("ppTermeknevFelirat", o.Nev, sor1, ket && o.KodVagyVtsz ? F(8) : F1(8), true, Qt::AlignLeft);
        Fejcimke("ppTermeknevFelirat2", o.Nev, sor2, F2(8), ket && !o.KodVagyVtsz, Qt::AlignLeft);
        const double kodSor = sor2;
        Fejcimke("ppTermekkodFelirat", o.KodO, kodSor, F1(9), o.Kod, Qt::AlignLeft);
        Fejcimke("ppVTSZfelirat", o.VtszO, kodSor, F1(10), o.Vtsz, Qt::AlignLeft);
        Fejcimke("ppTermekkodFelirat2", o.KodO, kodSor + h + g, F2(9), ket && o.Kod, Qt::AlignLeft);
        Fejcimke("ppVTSZfelirat2", o.VtszO, kodSor + h + g, F2(10), ket && o.Vtsz, Qt::AlignLeft);

        // The numbers' captions move down together with their figures, which use row 1 instead of
        // row 0 in the same case.
        const double szamSor = o.KodVagyVtsz ? sor2 : sor1;
        const int egysegarTag = m_a.Beallitas.ArMegjelenites == QStringLiteral("2") ? 37 : 14;
        const struct {
            const char *nev, *iker;
            Oszlop oszlop;
            int tag;
            bool lathato;
            Qt::Alignment igazitas;
        } szamok[] = {
            {"ppMennyisegFelirat", "ppMennyisegFelirat2", o.Menny, 11, true, Qt::AlignRight},
            {"ppMeeFelirat", "ppMeeFelirat2", o.Mee, 12, true, Qt::AlignLeft},
            {"ppKedvezmenyFejlec", "ppKedvezmenyFejlec2", kKedv, 13, o.Kedvezmeny, Qt::AlignHCenter},
            {"ppNettoearfejlec", "ppNettoearfejlec2", kEgysegar, egysegarTag, true, Qt::AlignHCenter},
            {"ppAFAKULCSFejlec", "ppAFAKULCSFejlec2", kAfakulcs, 15, true, Qt::AlignHCenter},
            {"ppNettoArFejlec", "ppNettoArFejlec2", kNetto, 16, true, Qt::AlignHCenter},
            {"ppAFAERTEKFejlec", "ppAFAERTEKFejlec2", kAfa, 17, true, Qt::AlignHCenter},
            {"ppBruttoFejlec", "ppBruttoFejlec2", kBrutto, 18, true, Qt::AlignHCenter},
        };
        double nettoAlja = szamSor + h;
        // Both captions are added for each column and the unwanted ones hidden. The second one
        // needs both a bilingual invoice and a visible column.
        for (const auto& c : szamok) {
            Fejcimke(c.nev, c.oszlop, szamSor, F1(c.tag), c.lathato, c.igazitas);
            Fejcimke(c.iker, c.oszlop, szamSor + h + g, F2(c.tag), ket && c.lathato, c.igazitas);
        }
        if (ket)
            nettoAlja = szamSor + h + g + h;
        // The currency row sits under the last number caption row, whether that is the first or
        // the second language.
        const double penznemTeteje = nettoAlja + g;
        const QString penznem = QStringLiteral("( ") + m_a.DevizaSzoveg + QStringLiteral(" )");
        const struct {
            const char* nev;
            Oszlop oszlop;
        } penznemek[] = {
            {"ppPenznemEar", kEgysegar},
            {"ppPenznemNetto", kNetto},
            {"ppPenznemAfa", kAfa},
            {"ppPenznemBrutto", kBrutto},
        };
        double alja = penznemTeteje;
        for (const auto& p : penznemek)
            alja = Fejcimke(p.nev, p.oszlop, penznemTeteje, penznem, true, Qt::AlignHCenter).Hely.bottom();
        // Leaves room for the closing line one gap above the strip's bottom. The band then goes on
        // 0.4 mm further before the detail lines begin.
        const double csikAlja = alja + 2 * g;
        s.Elemek[csik].Hely.setHeight(csikAlja - y);
        Vizszintes(s, "ppLine11", 0, csikAlja - g, kSzel);
        return csikAlja + 0.4;
    }

    // --- the detail band ---------------------------------------------------------------

    void Reszletek(Sav& s)
    {
        const Oszlopok& o = m_o;
        const TizedesBeallitasok& t = m_a.Tizedes;
        const TSzamlaNyomtBeallitasok& b = m_a.Beallitas;
        s.Nyujthato = true;
        s.EgybenTartas = true;
        const double h = SorMagassag(Betu(8));
        // Row index of the figures, 0 or 1. The next index, used for the second price row, is then
        // 1 or 2, which stays within the three design tops.
        const int menny = o.KodVagyVtsz ? 1 : 0;
        const int kedv = menny + 1;

        Elem& racs = s.Vonal(QRectF(0, 0, kSzel, 0.3), VonalPozicio::Felso).Neve(QStringLiteral("ppRacs"));
        racs.Toll = TollStilus::Pontozott;
        racs.TollVastagsag = 0.5;
        racs.TollSzin = Qt::gray;

        Elem& sorszam = Cimke(s, "ppSorSorszam", kSorszam.x, kSorTeteje[0], kSorszam.w, QString(), 7, false, false,
                              Qt::AlignHCenter);
        sorszam.Lathato = o.Sorszam;
        // On a row of its own the name may run to the page edge; beside the figures it has to stop
        // before the quantity.
        const Oszlop nevO{o.Nev.x, o.KodVagyVtsz ? kSzel - o.Nev.x : o.Nev.w};
        Elem& nev = Mezo(s, "ppTermeknev", nevO, kSorTeteje[0], QStringLiteral("termeknev"), {}, Qt::AlignLeft);
        // Computed for the row being printed rather than now, and empty without data. It captures
        // nothing and uses the data source it is given, so it holds no reference to the builder.
        nev.Szamitas = [](const RiportAdatforras* adat, int sor) -> QVariant {
            return adat ? SortoresekCsereje(adat->Ertek(sor, QStringLiteral("termeknev")).toString()) : QString();
        };
        nev.Betu.Felkover = b.TetelnevVastag;
        nev.Tordel();
        // Copied here because many elements are added afterwards, and the fields below refer to
        // the name element by this text.
        const QString nevNev = nev.Nev;
        // Ties a field to the name element only when the name stands above it. Without a code row
        // the figures stand beside the name on the same row, so they are not tied.
        const auto Alatta = [&](Elem& e) -> Elem& {
            if (o.KodVagyVtsz)
                e.EltolasElemhez = nevNev;
            return e;
        };
        Alatta(Mezo(s, "ppDBTermekkod", o.KodO, kSorTeteje[1], QStringLiteral("termekkod"), {}, Qt::AlignLeft)).Lathato
            = o.Kod;
        Alatta(Mezo(s, "ppDBVTSZ", o.VtszO, kSorTeteje[1], QStringLiteral("vtsz"), {}, Qt::AlignLeft)).Lathato = o.Vtsz;
        Alatta(Mezo(s, "ppTetelMennyiseg", o.Menny, kSorTeteje[menny], QStringLiteral("mennyiseg"),
                    SzamFormazo(t.Mennyiseg)));
        Alatta(Mezo(s, "ppDBMee", o.Mee, kSorTeteje[menny], QStringLiteral("mee"), {}, Qt::AlignLeft));
        // Chooses the pair of prices. With "2" the upper row holds the net and the lower the gross
        // unit price; otherwise the upper holds the original net price and the lower the net price
        // in force.
        const bool ar2 = b.ArMegjelenites == QStringLiteral("2");
        Alatta(Mezo(s, "ppKedvezmenyLabel1", kKedv, kSorTeteje[menny], QString(), {}, Qt::AlignHCenter));
        Alatta(Mezo(s, "ppTetelEgysegar", kEgysegar, kSorTeteje[menny],
                    ar2 ? QStringLiteral("egysegarnetto") : QStringLiteral("origegysegarnetto"),
                    SzamFormazo(t.Egysegar)));
        // 18.8 mm wide and ending one gap before the unit price, so the discount text reads on to
        // the final price in the same row.
        const Oszlop kedvFelirat{kEgysegar.x - g - 18.8, 18.8};
        Alatta(Mezo(s, "ppKedvezmenyLabel2", kedvFelirat, kSorTeteje[kedv], QString(), {}));
        // These five fields are laid out in the first figures row and moved to the second by name
        // in the callback, when the line needs two rows. A renamed field has to be renamed here
        // too.
        const QStringList mozgok{QStringLiteral("ppTetelVegEgysegar"), QStringLiteral("ppDBAfakod"),
                                 QStringLiteral("ppTetelNetto"), QStringLiteral("ppTetelAfa"),
                                 QStringLiteral("ppTetelBrutto")};
        // Starts at the same place as ppTetelEgysegar. They do not overlap because that field is
        // visible only in the two-row case, when this one is moved down.
        Alatta(Mezo(s, "ppTetelVegEgysegar", kEgysegar, kSorTeteje[menny],
                    ar2 ? QStringLiteral("egysegarbrutto") : QStringLiteral("egysegarnetto"), SzamFormazo(t.Egysegar)));
        Alatta(Mezo(s, "ppDBAfakod", kAfakulcs, kSorTeteje[menny], QStringLiteral("afabetukod"), {}, Qt::AlignHCenter));
        Alatta(Mezo(s, "ppTetelNetto", kNetto, kSorTeteje[menny], QStringLiteral("netto"), SzamFormazo(t.Reszosszeg)));
        Alatta(Mezo(s, "ppTetelAfa", kAfa, kSorTeteje[menny], QStringLiteral("afa"), SzamFormazo(t.Reszosszeg)));
        Alatta(
            Mezo(s, "ppTetelBrutto", kBrutto, kSorTeteje[menny], QStringLiteral("brutto"), SzamFormazo(t.Reszosszeg)));

        // Height of the line with one or two figure rows, plus 0.6 mm. Without a code row these
        // are 1.4 and 5.4 mm plus the font's line; with one they are 5.4 and 9.3 mm plus the line.
        const double regioEgySor = kSorTeteje[menny] + h + 0.6;
        const double regioKetSor = kSorTeteje[kedv] + h + 0.6;
        const size_t jegyzetIndex = s.Elemek.size();
        Elem& jegyzet = Mezo(s, "ppTermekadatok", Oszlop{o.Nev.x, kSzel - o.Nev.x}, regioEgySor,
                             QStringLiteral("megjegyzes"), {}, Qt::AlignLeft);
        jegyzet.Betu.Dolt = b.MegjegyzesDolt;
        jegyzet.Tordel();
        // The note is tied to the name in either layout, since it stands below the name even
        // without a code row.
        jegyzet.EltolasElemhez = nevNev;
        s.RichText(QRectF(), QString()).Neve(QStringLiteral("ppRichTermekadatok"));
        ReportKomponensCsere(s.Elemek[jegyzetIndex], s.Elemek[jegyzetIndex + 1], m_k.KepPdf);

        const bool racsozas = b.Racsozas;
        const bool kedvOszlop = o.Kedvezmeny;
        const bool magyar = MagyarEgynyelvu();
        const double jegyzetMagassag = h;
        auto kedvCella = m_sz.KedvezmenyCella;
        auto kedvFeliratSz = m_sz.KedvezmenyFelirat;
        const std::shared_ptr<const RiportAdatforras> adat = m_a.Tetelek;
        s.Magassag = regioEgySor;
        // Adapts the band to one invoice line. It captures local copies and a shared pointer to
        // the rows, not the builder. Elements are matched by Nev, so a name changed above must be
        // changed here as well. As notes are hidden and fields moved without being put back, it
        // needs the band as laid out for each line.
        s.Elokeszites = [=](Sav& sav, const SavHelyzet& hely) {
            const int sor = hely.Sor;
            // Without data or with a negative row the discount and the note stay at their
            // defaults, so the data source is not asked for a row that does not exist.
            const Decimal kedvezmeny = adat && sor >= 0
                                           ? Decimal::FromVariant(adat->Ertek(sor, QStringLiteral("kedvezmeny")))
                                           : Decimal();
            const bool vanKedvezmeny = !kedvezmeny.IsZero();
            const QString megjegyzes = adat && sor >= 0 ? adat->Ertek(sor, QStringLiteral("megjegyzes")).toString()
                                                        : QString();
            // True only with the price setting "1". As the setting "2" keeps the discount column,
            // this and ar2 are not true together; each by itself asks for the second row.
            const bool cimkeLatszik = !kedvOszlop && vanKedvezmeny;
            const bool ketSor = cimkeLatszik || ar2;
            double regio = ketSor ? regioKetSor : regioEgySor;
            for (Elem& e : sav.Elemek) {
                const QString& n = e.Nev;
                if (n == QStringLiteral("ppRacs")) {
                    // The dotted line separates two items, so the first item on a page goes
                    // without it.
                    e.Lathato = racsozas && !hely.ElsoAzOldalon;
                } else if (n == QStringLiteral("ppSorSorszam")) {
                    // Rows count from 0, so row 0 prints as "1.".
                    e.Szoveg = QString::number(sor + 1) + u'.';
                } else if (n == QStringLiteral("ppKedvezmenyLabel1")) {
                    e.Lathato = kedvOszlop && vanKedvezmeny;
                    // The text is made now and kept in the lambda, so the field no longer depends
                    // on the discount or the callback. The callback is called for a zero discount
                    // too, and must cope with it.
                    e.Szamitas = [t = kedvCella ? kedvCella(kedvezmeny) : QString()](const RiportAdatforras*, int) {
                        return QVariant(t);
                    };
                } else if (n == QStringLiteral("ppKedvezmenyLabel2")) {
                    e.Lathato = cimkeLatszik;
                    const QString t = kedvFeliratSz ? kedvFeliratSz(kedvezmeny, magyar) : QString();
                    e.Szamitas = [t](const RiportAdatforras*, int) { return QVariant(t); };
                } else if (n == QStringLiteral("ppTetelEgysegar")) {
                    e.Lathato = cimkeLatszik || ar2;
                } else if (mozgok.contains(n) && ketSor) {
                    e.Hely.moveTop(kSorTeteje[kedv]);
                } else if (n == QStringLiteral("ppTermekadatok") || n == QStringLiteral("ppRichTermekadatok")) {
                    // A text field that is already hidden is left alone; the rich-text element is
                    // handled whether or not it shows.
                    if (!e.Lathato && n == QStringLiteral("ppTermekadatok"))
                        continue;
                    if (megjegyzes.trimmed().isEmpty()) {
                        e.Lathato = false;
                        continue;
                    }
                    // The note goes below the figures, at the height chosen for one or two rows,
                    // instead of the one-row place it got in the layout.
                    e.Hely.moveTop(regio);
                }
            }
            // Must follow the loop, which uses the height without the note as the note's top. One
            // line is added here for the note; a blank note adds nothing.
            if (!megjegyzes.trimmed().isEmpty())
                regio += jegyzetMagassag;
            sav.Magassag = regio;
        };
    }

    // --- the footer band ---------------------------------------------------------------

    void Lablec(Sav& s)
    {
        const double h = SorMagassag(Betu(8));
        const double y = 0.5;
        Cimke(s, "ppUserFullname", 0, y, 120, m_a.KeszitoSzoveg, 8).Lathato = !m_a.KeszitoSzoveg.isEmpty();
        Cimke(s, "ppLabel57", kSzel - 43, y, 30, KettospontosFelirat(F(19)), 8, false, false, Qt::AlignRight);
        // The page counter is pieced together from the right edge: the caption ends at 183, the
        // page number takes 183.5 to 189, the slash 189 to 191 and the page count 191 to 196.
        Elem& oldal = s.Rendszer(QRectF(kSzel - 12.5, y, 5.5, h), RendszerErtek::OldalSzam)
                          .Igazit(Qt::AlignHCenter)
                          .Neve(QStringLiteral("ppSystemVariable1"));
        oldal.Betu = Betu(8);
        Cimke(s, "ppLabel58", kSzel - 7, y, 2, QStringLiteral("/"), 8, false, false, Qt::AlignHCenter);
        Elem& osszes = s.Rendszer(QRectF(kSzel - 5, y, 5, h), RendszerErtek::OldalakSzama)
                           .Igazit(Qt::AlignHCenter)
                           .Neve(QStringLiteral("ppSystemVariable2"));
        osszes.Betu = Betu(8);
        const double vonal = y + h + 0.4;
        Vizszintes(s, "ppFooterVonal", 0, vonal, kSzel);
        const QString sor1 = QStringLiteral("ZELMORAVIT Lendvor ") + m_k.ProgramVerzio + QStringLiteral(" - (")
                             + m_a.Beallitas.Weboldal + u')';
        double alja = Cimke(s, "ppFooterFelirat1", 0, vonal + 0.6, kSzel, sor1, 8, false, false, Qt::AlignHCenter)
                          .Hely.bottom();
        Elem& sor2 = Cimke(s, "ppFooterFelirat2", 0, alja, kSzel,
                           QStringLiteral("A program a verzió kiadásakor hatályos magyar jogszabályoknak megfelel."), 8,
                           false, false, Qt::AlignHCenter);
        // Printed only on an invoice in the first language numbered 1, with no second language,
        // and only if the setting allows it.
        sor2.Lathato = !m_a.Ketnyelvu && m_a.NyelvElso == 1 && m_a.Beallitas.FooterJogszabaly;
        if (sor2.Lathato)
            alja = sor2.Hely.bottom();
        // Only a visible second line has moved the bottom, so the footer is one line shorter when
        // it is hidden.
        s.Magassag = alja + 2;
    }

    // --- the summary band --------------------------------------------------------------

    void Osszesito(Sav& s)
    {
        const Oszlopok& o = m_o;
        const TizedesBeallitasok& t = m_a.Tizedes;
        s.Nyujthato = true;
        Vizszintes(s, "ppDuplaVonal", 0, 0.4, kSzel).Hely.setHeight(0.9);
        double y = 1.6;
        // Step between two rows of the VAT breakdown. The element names repeat from row to row, so
        // Nev alone does not identify a breakdown element.
        const double bontasSor = 6.35;
        for (size_t i = 0; i < m_a.Bontas.size(); ++i) {
            const TAfaBontasSor& b = m_a.Bontas[i];
            double szoveg = y + 1.2;
            // The quantity total takes a row of its own above the first VAT row. Its text is at
            // 1.6 + 1.2 = 2.8, and the first VAT row then moves to 9.15.
            if (i == 0 && m_a.VanMennyisegOsszeg) {
                Cimke(s, "ppSUMMennyiseg", o.Menny.x, szoveg, o.Menny.w, m_a.MennyisegOsszeg, 8, false, false,
                      Qt::AlignRight);
                Cimke(s, "ppSUMMee", o.Mee.x, szoveg, o.Mee.w, m_a.MennyisegOsszegMee, 8);
                szoveg += bontasSor;
                // Both the text position and the running top must advance, otherwise the second
                // VAT row would overlap the first.
                y += bontasSor;
            }
            const QString felirat = m_sz.AfaSor ? m_sz.AfaSor(b) : QString();
            Cimke(s, "ppAfaforditas", 0.8, szoveg, kAfakulcs.x - g - 0.8, felirat, 8, false, false, Qt::AlignRight)
                .Lathato
                = !felirat.isEmpty();
            Cimke(s, "ppAfarovidnev", kAfakulcs.x, szoveg, kAfakulcs.w, b.RovidNev, 8, false, false, Qt::AlignHCenter);
            Cimke(s, "ppAfaBontNetto", kNetto.x, szoveg, kNetto.w, SzamFormazas(t.Reszosszeg, b.Netto), 8, false, false,
                  Qt::AlignRight);
            Cimke(s, "ppAfaBontAfa", kAfa.x, szoveg, kAfa.w, SzamFormazas(t.Reszosszeg, b.Afa), 8, false, false,
                  Qt::AlignRight);
            Cimke(s, "ppAfaBontBrutto", kBrutto.x, szoveg, kBrutto.w, SzamFormazas(t.Reszosszeg, b.Brutto), 8, false,
                  false, Qt::AlignRight);
            y += bontasSor;
        }

        // Totals and rounding.
        Vizszintes(s, "ppLine15", kEgysegar.x, y + 0.3, kSzel - kEgysegar.x);
        // The totals come from the invoice header and are not added up from the rows above. They
        // use the decimals of the final amounts, while the breakdown uses those of the partial
        // amounts.
        const double osszTeteje = y + 1.0;
        // Runs from the unit column's design left to one gap before the net column, and so does
        // not move with the discount setting.
        const Oszlop osszCimke{kMee.x, kNetto.x - g - kMee.x};
        Cimke(s, "ppLabel2", osszCimke.x, osszTeteje, osszCimke.w, KettospontosFelirat(F(22)), 8, true, false,
              Qt::AlignRight);
        Cimke(s, "ppAfaBontVegNetto", kNetto.x, osszTeteje, kNetto.w, SzamFormazas(t.Vegosszeg, FejSzam("netto")), 8,
              true, false, Qt::AlignRight);
        Cimke(s, "ppAfaBontVegAfa", kAfa.x, osszTeteje, kAfa.w, SzamFormazas(t.Vegosszeg, FejSzam("afa")), 8, true,
              false, Qt::AlignRight);
        double alja = Cimke(s, "ppAfaBontVegBrutto", kBrutto.x, osszTeteje, kBrutto.w,
                            SzamFormazas(t.Vegosszeg, FejSzam("brutto")), 8, true, false, Qt::AlignRight)
                          .Hely.bottom();
        // Without a rounding text the row is left out and the payable block moves up, since alja
        // still holds the bottom of the totals.
        if (!m_sz.Kerekites.isEmpty()) {
            const double kerTeteje = osszTeteje + 5.6;
            Cimke(s, "ppKerekitesFelirat", osszCimke.x, kerTeteje, osszCimke.w, KettospontosFelirat(F(23)), 8, false,
                  false, Qt::AlignRight);
            alja = Cimke(s, "ppKerekitesErteke", kBrutto.x, kerTeteje, kBrutto.w, m_sz.Kerekites, 8, false, false,
                         Qt::AlignRight)
                       .Hely.bottom();
        }
        y = Fizetendo(s, alja + 2.0);

        const QString also = Fej("alsomegjegyzes");
        if (!also.trimmed().isEmpty())
            y = Jegyzet(s, "ppDBAlsomegjegyzes", y + 1.0, also).Hely.bottom();
        // Comes after the optional note, so the signatures stand below whatever was printed last.
        y = Alairasok(s, y);
        s.Magassag = y + 1.0;
    }

    // The payable block; returns its bottom.
    double Fizetendo(Sav& s, double y)
    {
        const QString korr = Korrekcio();
        const Elem& fiz = Cimke(s, "ppFizetendoFelirat", 0, y, kSzel, m_sz.Fizetendo + korr, 12, true, false,
                                Qt::AlignRight);
        // The running bottom of the block. Each optional part starts from it and updates it only
        // when printed, so a missing text leaves no gap.
        double c = fiz.Hely.bottom();
        if (!m_sz.Betuvel.trimmed().isEmpty())
            c = Cimke(s, "ppAzazLabel", 0, c, kSzel, m_sz.Betuvel + korr, 8, false, true, Qt::AlignRight).Hely.bottom();
        // The exchange rate is nested under the VAT content, so it is printed only together with
        // it.
        if (!m_sz.AfaTartalom.trimmed().isEmpty()) {
            c = Cimke(s, "ppLabelAfatartalom", 0, c + 1.2, kSzel, m_sz.AfaTartalom + korr, 8, false, true,
                      Qt::AlignRight)
                    .Hely.bottom();
            if (!m_sz.Arfolyam.trimmed().isEmpty())
                c = Cimke(s, "ppLabelArfolyam", 0, c, kSzel, m_sz.Arfolyam + korr, 8, false, true, Qt::AlignRight)
                        .Hely.bottom();
        }
        // The stamp needs a "T" and is withheld from an invoice marked "S". An empty field counts
        // as not paid.
        const bool fizetve = Fej("fizetvepecset").trimmed().toUpper() == QStringLiteral("T")
                             && Fej("hivatkozasjelzo").trimmed().toUpper() != QStringLiteral("S");
        if (fizetve) {
            const RiportBetu b = Betu(16);
            const QString szoveg = F(40);
            // The frame and the right alignment both depend on the measured text width; the extra
            // 0.5 mm gives the text some slack.
            const double w = SzovegSzelesseg(b, szoveg) + 0.5;
            const double sh = SorMagassag(b);
            // The frame reaches 1.7 mm beyond the stamp: the stamp stands that far in.
            const double left = kSzel - 1.7 - w;
            const double top = c + 3;
            // For a stamp 30 mm wide, left is 196 - 1.7 - 30 = 164.3. The frame then runs from 163
            // over 33 mm and ends exactly at 196.
            Elem& keret = s.Keret(QRectF(left - 1.3, top - 1, w + 3, sh + 2)).Neve(QStringLiteral("ppFizetveKeret"));
            keret.TollSzin = m_a.Beallitas.FizetvePecsetSzin;
            keret.TollVastagsag = 1.5;
            Elem& pecset = Cimke(s, "ppLabelFizetvePecset", left, top, w, szoveg, 16, false, false, Qt::AlignRight);
            pecset.Szin = m_a.Beallitas.FizetvePecsetSzin;
            // Half a line more than the stamp itself, which takes the next text past the frame's
            // bottom edge, 1 mm below the stamp.
            c = top + 1.5 * sh;
        }
        if (m_a.ForditottAdozas) {
            c = Cimke(s, "ppForditottAdoFelirat", 0, c + 1.2, kSzel, F1(21) + korr, 8, true, false, Qt::AlignRight)
                    .Hely.bottom();
            if (m_a.Ketnyelvu)
                c = Cimke(s, "ppForditottAdoFelirat2", 0, c, kSzel, F2(21) + korr, 8, true, false, Qt::AlignRight)
                        .Hely.bottom();
        }
        return c;
    }

    // Adds up to two dotted signature lines with their captions and returns the new bottom. Each
    // has a fixed place, so one signature alone does not move to the middle.
    double Alairasok(Sav& s, double y)
    {
        const std::array<double, 2> x{32.8, 111.1};
        const std::array<QString, 2> szovegek{m_a.Beallitas.Alairas1, m_a.Beallitas.Alairas2};
        const std::array<const char*, 2> vonalak{"ppAlairasVonal1", "ppAlairasVonal2"};
        const std::array<const char*, 2> cimkek{"ppAlairasLabel1", "ppAlairasLabel2"};
        const double vonal = y + 14;
        // Stays at the given top if nothing is printed, so the 14 mm left for signing is taken up
        // only when a signature line is drawn.
        double alja = y;
        for (size_t i = 0; i < 2; ++i) {
            // A blank caption leaves out its line as well, and an electronic invoice gets no
            // signature lines.
            if (szovegek[i].trimmed().isEmpty() || m_a.Eszamla)
                continue;
            Vizszintes(s, vonalak[i], x[i], vonal, 50).Toll = TollStilus::Pontozott;
            alja = Cimke(s, cimkek[i], x[i], vonal + 0.8, 50, szovegek[i], 10, false, false, Qt::AlignHCenter)
                       .Hely.bottom();
        }
        return alja;
    }

    const TSzamlaNyomtAdatok& m_a;
    const SzamlaNyomtSzovegek& m_sz;
    const SzamlaNyomtKornyezet& m_k;
    Oszlopok m_o;
};

} // namespace

// Converts the frame to pixels at 3.78 a millimetre and compares both sides. A side of 40 mm would
// allow 151.2 pixels: 151 keeps its size and 152 is stretched. One side too long is enough, and
// the resolution stored in the image plays no part.
KepIgazitas LogoIgazitas(const QImage& kep)
{
    const bool nagy = kep.width() > LogoKeretSzelesseg * kKepPontMm || kep.height() > LogoKeretMagassag * kKepPontMm;
    return nagy ? KepIgazitas::Nyujtas : KepIgazitas::Eredeti;
}

// Prepares the texts from the invoice data. The amounts in words and similar lines are made at
// once, while captions and VAT row labels are asked for during the layout.
SzamlaNyomtSzovegek SzamlaNyomtSzovegekAdatbol(const TSzamlaNyomtAdatok& a)
{
    SzamlaNyomtSzovegek sz;
    // Holds the invoice by reference, as AfaSor does below, so the invoice must outlive the
    // returned texts and must not be a temporary.
    sz.Felirat = [&a](int tag, const QString& nyelv) { return GetSpecForditas(a, tag, nyelv); };
    sz.KedvezmenyCella = KedvezmenyCellaSzoveg;
    sz.KedvezmenyFelirat = KedvezmenyFeliratSzoveg;
    sz.AfaSor = [&a](const TAfaBontasSor& sor) { return AfaSorFelirat(a, sor); };
    sz.Kerekites = KerekitesSzoveg(a);
    sz.Fizetendo = FizetendoSzoveg(a);
    sz.AfaTartalom = AfaTartalomSzoveg(a);
    sz.Arfolyam = ArfolyamSzoveg(a);
    sz.Betuvel = BetuvelSzoveg(a);
    return sz;
}

// The builder lives only for this call, and so do its references to the three arguments. The
// detail band keeps copies of the two discount callbacks, so whatever those refer to must last as
// long as the report.
Riport SzamlaNyomtRiport(const TSzamlaNyomtAdatok& a, const SzamlaNyomtSzovegek& sz, const SzamlaNyomtKornyezet& k)
{
    return Epito(a, sz, k).Riportja();
}
