/*
 * Builds the printable reports of the partner list, the product list and the address labels, and
 * loads and saves their print options. Both lists pass their columns to ListaVaz, which sets up
 * the page, the title, header, footer and closing bands and returns an empty detail band; the list
 * then adds its fields to it. The labels use no such frame: EtikettRiport arranges the partners
 * into a table with one field per label column. Each option type reads and writes the same keys in
 * Betoltes and Mentes, so a key must be changed in both.
 */
#include "masterdata/listanyomtatas.h"

#include <algorithm>
#include <cmath>

#include "core/beallitasok.h"
#include "core/nyilvmodell.h"
#include "core/regbeallitas.h"
#include "core/report/riportoldal.h"

namespace {

const QString kNyomtatas = QStringLiteral("Nyomtatás");
const double kAllo = 194.2;  // printable width of the portrait lists
const double kFekvo = 281.3; // of the landscape lists
const double kSor = 4.0;     // height of one 9-point line
// The name by which SorSatirozas finds the shading frames that ListaVaz puts into the detail band.
const QString kSatirozas = QStringLiteral("Satirozas");

QString Reg(const QString& nev, const QString& alap)
{
    return GetRegFuggo(true, kNyomtatas, nev, alap);
}
bool RegIgaz(const QString& nev, bool alap)
{
    // Only the exact text 1 counts as true; any other stored text reads as false, whatever the
    // default is.
    return Reg(nev, alap ? QStringLiteral("1") : QStringLiteral("0")) == u"1";
}
void RegIr(const QString& nev, const QString& ertek)
{
    SetRegFuggo(true, kNyomtatas, nev, ertek);
}
// A plain char literal passed as the value would pick this overload, because C++ prefers the
// pointer-to-bool conversion to building a QString. The callers therefore pass QStringLiteral or a
// QString.
void RegIr(const QString& nev, bool ertek)
{
    RegIr(nev, ertek ? QStringLiteral("1") : QStringLiteral("0"));
}
int RegSzam(const QString& nev, int alap)
{
    bool ok = false;
    const int v = Reg(nev, QString::number(alap)).toInt(&ok);
    // Text that is not a whole number falls back to the default. Ranges are not checked here;
    // callers clamp where a limit matters.
    return ok ? v : alap;
}

QString Trim(const RiportAdatforras* adat, int sor, const QString& mezo)
{
    // The text comes back as stored, with its spaces, so callers that care about blank values trim
    // it themselves. A null source gives an empty string.
    return adat ? adat->Ertek(sor, mezo).toString() : QString();
}

// Every second detail row of a page is shaded: the row counter starts again on each page.
void SorSatirozas(OldalModell& modell)
{
    for (RiportOldal& oldal : modell.Oldalak) {
        int n = 0;
        // The counter is captured by reference, so it survives copies of the predicate made inside
        // erase_if. Frames 1, 3, 5 are removed and 2, 4, 6 stay, provided that the page holds them
        // in row order.
        std::erase_if(oldal.Elemek, [&n](const OldalElem& e) {
            if (e.Nev != kSatirozas)
                return false;
            return ++n % 2 == 1;
        });
    }
}

// The title band: heading lines, date, title, count and the filter; the column titles follow
// it on the first page. Answers the height above the column titles.
double CimSav(Sav& cim, const ListaFejAdatok& fej, bool fekvo, bool datum, const QString& cimSzoveg,
              const QString& darabSzoveg)
{
    const double szel = fekvo ? kFekvo : kAllo;
    const QString& f = fej.Betutipus;
    // The band may grow, which the wrapped filter text below needs.
    cim.Nyujthato = true;
    cim.Szoveg(QRectF(0, 0, fekvo ? 240 : 160, kSor), fej.Sor1).Font(f, 9);
    cim.Szoveg(QRectF(0, kSor, fekvo ? 110 : 67.7, kSor), fej.Sor2).Font(f, 9);
    if (datum)
        cim.Rendszer(QRectF(fekvo ? 254.0 : 167.0, 0, 27.3, kSor), RendszerErtek::NyomtatasIdeje)
            .Font(f, 9)
            .Igazit(Qt::AlignRight | Qt::AlignTop);
    cim.Szoveg(QRectF(fekvo ? 114.3 : 70.8, 9, 52.6, 7), cimSzoveg).Font(f, 16, true).Igazit(Qt::AlignHCenter);
    cim.Szoveg(QRectF(fekvo ? 110.9 : 67.5, 16, 59.3, kSor), darabSzoveg).Font(f, 9).Igazit(Qt::AlignHCenter);
    // The count line ends at 16 + 4 = 20, so without a filter the column titles can start at 21.
    if (!fej.Szurt)
        return 21;
    cim.Szoveg(QRectF(0, 21, 23.2, kSor), QStringLiteral("Szűrőfeltételek:")).Font(f, 9, true);
    // The name lets OszlopCimek tie the column titles to this text, so that they move down when
    // the filter takes more than one line.
    cim.Szoveg(QRectF(0, 21 + kSor, szel - 0.3, kSor), fej.SzuresLeiras.join(u'\n'))
        .Font(f, 9)
        .Tordel()
        .Neve(QStringLiteral("SzuresSzoveg"));
    // Label and one line of filter text take 8 below 21, and 1 is left as a gap: the titles start
    // at 30.
    return 21 + 2 * kSor + 1;
}

struct Oszlop {
    double x, w;
    QString cim;
    Qt::Alignment a = Qt::AlignLeft;
    int sor = 0; // line of the header
};

// Column titles at y of the band, bold, with a rule under them; answers their height.
double OszlopCimek(Sav& s, const std::vector<Oszlop>& oszlopok, double y, double szel, const QString& betu,
                   const QString& eltolas)
{
    int sorok = 1;
    for (const Oszlop& o : oszlopok) {
        // The offset name ties a title to the element that may push it down; an empty name leaves
        // it at its fixed place.
        s.Szoveg(QRectF(o.x, y + 0.5 + o.sor * kSor, o.w, kSor), o.cim)
            .Font(betu, 9, true)
            .Igazit(o.a | Qt::AlignTop)
            .EltolasElemhez
            = eltolas;
        // The highest line number used decides the height of the whole header, whatever the order
        // of the columns.
        sorok = std::max(sorok, o.sor + 1);
    }
    // One header line gives 0.5 + 4 + 0.5 = 5, two lines give 9.
    const double h = 0.5 + sorok * kSor + 0.5;
    // The rule lies at the bottom of the last 0.5 of the header and carries the same offset as the
    // titles, so both move together.
    s.Vonal(QRectF(0, y + h - 0.5, szel, 0.5), VonalPozicio::Also).EltolasElemhez = eltolas;
    return h;
}

// The page header (from the second page on), the title band with the same column titles,
// the detail band with its shading and rule, the footer and the closing line.
Sav& ListaVaz(Riport& r, const ListaFejAdatok& fej, bool fekvo, bool datum, const QString& cim, const QString& darab,
              const std::vector<Oszlop>& oszlopok, bool racs, bool satir, double reszletMagassag)
{
    const double szel = fekvo ? kFekvo : kAllo;
    r.Oldal.Papir = PapirMeret::A4;
    r.Oldal.Fekvo = fekvo;
    r.Oldal.Margo = Margok{8, 8, 8, 8};
    // Each detail row gets a shading frame, and the surplus ones are removed on the laid-out
    // pages, because only then is it known which row opens a page.
    r.Utomunka = SorSatirozas;

    // The band starts with height 0, since its height depends on the filter and the header lines.
    // Each band is completed before the next one is added, as adding may invalidate the reference.
    Sav& c = r.SavHozzaadas(SavTipus::Cim, 0);
    const double y = CimSav(c, fej, fekvo, datum, cim, darab);
    // The titles begin where CimSav ends: 21 + 5 = 26 without a filter and with one header line,
    // 30 + 9 = 39 with a filter and two. The element to follow exists only when the list is
    // filtered.
    c.Magassag = y
                 + OszlopCimek(c, oszlopok, y, szel, fej.Betutipus,
                               fej.Szurt ? QStringLiteral("SzuresSzoveg") : QString());

    Sav& fejlec = r.SavHozzaadas(SavTipus::OldalFejlec, 0);
    // The first page already has the column titles in its title band; printing this header there
    // too would double them.
    fejlec.ElsoOldalon = false;
    // The same columns as in the title band, but from the top and tied to no other element.
    fejlec.Magassag = OszlopCimek(fejlec, oszlopok, 0, szel, fej.Betutipus, {});

    Sav& lablec = r.SavHozzaadas(SavTipus::OldalLablec, 6);
    lablec.Rendszer(QRectF(fekvo ? 255.1 : 173.2, 1.5, fekvo ? 26.1 : 20.7, kSor), RendszerErtek::OldalLeiras)
        .Font(fej.Betutipus, 9)
        .Igazit(Qt::AlignRight | Qt::AlignTop)
        .Formaz([](const QVariant& v) {
            // "Oldal: 1/3" -> "1/3 oldal"
            return v.toString().section(u' ', 1) + QStringLiteral(" oldal");
        });

    Sav& o = r.SavHozzaadas(SavTipus::Osszesito, 1);
    o.Vonal(QRectF(0, 0, szel, 0));

    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, reszletMagassag);
    // A wrapped name or address makes the row higher, and EgybenTartas keeps such a row from being
    // split between two pages.
    d.Nyujthato = true;
    d.EgybenTartas = true;
    // The frame has no outline and is tied to the band's height, so that a row grown by wrapping
    // is shaded in full.
    Elem& k = d.Keret(QRectF(0, 0, szel, reszletMagassag), fej.Satirozas).Tolla(TollStilus::Atlatszo).Neve(kSatirozas);
    k.SavhozNyujt = true;
    // The frame and the grid line are added in any case; the options only switch their visibility.
    k.Lathato = satir;
    d.Vonal(QRectF(0, 0, szel, 0)).Lathato = racs;
    // The detail band is filled by the caller; keep it last so the reference stays valid.
    return r.Savok.back();
}

RiportSzamitas CimSzamitas(const QString& elotag)
{
    // The prefix is captured by value, because the report calls this function long after
    // CimSzamitas has returned. SZLA reads SZLAIRSZ, SZLAVAROS and SZLACIM; POS reads the postal
    // fields in the same way.
    return [elotag](const RiportAdatforras* adat, int sor) -> QVariant {
        return ListaCim(Trim(adat, sor, elotag + QStringLiteral("IRSZ")),
                        Trim(adat, sor, elotag + QStringLiteral("VAROS")),
                        Trim(adat, sor, elotag + QStringLiteral("CIM")));
    };
}

} // namespace

int NyilvModellAdatforras::SorokSzama() const
{
    // Row count and values are taken from the model at each call; nothing is stored here.
    return m_modell.rowCount();
}

QVariant NyilvModellAdatforras::Ertek(int sor, const QString& mezo) const
{
    return m_modell.Ertek(sor, mezo);
}

void ListaFejlecSorok(ListaFejAdatok& fej)
{
    // Fills only the two heading lines; the font, the filter text and the shading colour remain as
    // the caller set them.
    fej.Sor1 = GetBeallitas(QStringLiteral("Lista 1.sor"), QString());
    fej.Sor2 = GetBeallitas(QStringLiteral("Lista 2.sor"), QString());
}

PartnerListaOpciok PartnerListaOpciok::Betoltes()
{
    PartnerListaOpciok o;
    // Mentes writes 1 for the short list and 2 for the detailed one. On reading, anything but 1
    // means detailed.
    o.Reszletes = Reg(QStringLiteral("Partnernyilvántartás_lista"), QStringLiteral("1")) != u"1";
    o.Datum = RegIgaz(QStringLiteral("Partnernyilvántartás_dátum"), true);
    o.AzonosCimRejt = RegIgaz(QStringLiteral("Partnernyilvántartás azonos cím rejtése"), true);
    o.Racsozas = RegIgaz(QStringLiteral("Partnernyilvántartás_rácsozás"), false);
    o.Satirozas = RegIgaz(QStringLiteral("Partnernyilvántartás_satírozás"), true);
    return o;
}

void PartnerListaOpciok::Mentes() const
{
    // The keys must match those in Betoltes letter by letter, including the one written with
    // spaces where the others have underscores.
    RegIr(QStringLiteral("Partnernyilvántartás_lista"), Reszletes ? QStringLiteral("2") : QStringLiteral("1"));
    RegIr(QStringLiteral("Partnernyilvántartás_dátum"), Datum);
    RegIr(QStringLiteral("Partnernyilvántartás azonos cím rejtése"), AzonosCimRejt);
    RegIr(QStringLiteral("Partnernyilvántartás_rácsozás"), Racsozas);
    RegIr(QStringLiteral("Partnernyilvántartás_satírozás"), Satirozas);
}

TermekListaOpciok TermekListaOpciok::Betoltes()
{
    TermekListaOpciok o;
    o.Reszletes = Reg(QStringLiteral("Terméknyilvántartás_lista"), QStringLiteral("1")) != u"1";
    o.Datum = RegIgaz(QStringLiteral("Terméknyilvántartás_dátum"), true);
    o.Racsozas = RegIgaz(QStringLiteral("Terméknyilvántartás_rácsozás"), false);
    o.Satirozas = RegIgaz(QStringLiteral("Terméknyilvántartás_satírozás"), true);
    // The category is used as an index into KategoriaNevek, so a stored 7 becomes 2 and a negative
    // number becomes 0.
    o.ArKategoria = std::clamp(RegSzam(QStringLiteral("Terméknyilvántartás_earno"), 0), 0, 2);
    return o;
}

void TermekListaOpciok::Mentes() const
{
    RegIr(QStringLiteral("Terméknyilvántartás_lista"), Reszletes ? QStringLiteral("2") : QStringLiteral("1"));
    RegIr(QStringLiteral("Terméknyilvántartás_dátum"), Datum);
    RegIr(QStringLiteral("Terméknyilvántartás_rácsozás"), Racsozas);
    RegIr(QStringLiteral("Terméknyilvántartás_satírozás"), Satirozas);
    RegIr(QStringLiteral("Terméknyilvántartás_earno"), QString::number(ArKategoria));
}

void TermekListaBeallitasok(TermekListaAdatok& adatok)
{
    // These come from the company settings, not from the print options. The currency name and the
    // number of decimals are not set here, so the caller must supply them.
    adatok.Termekkod = GetBeallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("0")) == u"1";
    adatok.Vtsz = GetBeallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("0")) == u"1";
    // The settings count from 1 and the array from 0: index 0 holds the name stored as "1.egységár
    // név".
    for (int i = 0; i < 3; ++i)
        adatok.KategoriaNevek[i] = GetBeallitas(QStringLiteral("%1.egységár név").arg(i + 1),
                                                QStringLiteral("%1. egységár").arg(i + 1));
}

QString ListaCim(const QString& irsz, const QString& varos, const QString& cim)
{
    const QString s = irsz + u' ' + varos + QStringLiteral(", ") + cim;
    // With all three parts empty the pattern yields " , ", which trims to a lone comma and is
    // turned into an empty text. One filled part is enough to keep the pattern as it is.
    return s.trimmed() == u"," ? QString() : s;
}

QString TelefonFaxSzoveg(const QString& telefon, const QString& fax)
{
    QString s;
    // The same number in both fields is printed once, as "Tel/Fax: 123". Different numbers give
    // "Tel: 123 Fax: 456", and a blank one is left out with its label.
    if (!telefon.trimmed().isEmpty() && telefon == fax) {
        s = QStringLiteral("Tel/Fax: ") + telefon;
    } else {
        if (!telefon.trimmed().isEmpty())
            s = QStringLiteral("Tel: ") + telefon + u' ';
        if (!fax.trimmed().isEmpty())
            s += QStringLiteral("Fax: ") + fax;
    }
    return s.trimmed().isEmpty() ? QString() : s;
}

Riport PartnerListaRiport(const PartnerListaOpciok& o, const ListaFejAdatok& fej,
                          std::shared_ptr<const RiportAdatforras> adat)
{
    Riport r;
    r.DokumentumNev = QStringLiteral("Partnernyilvántartás");
    // The count must be taken before adat is moved into the report, because the pointer is null
    // afterwards. A missing source counts as 0 partners.
    const int n = adat ? adat->SorokSzama() : 0;
    r.Adat = std::move(adat);
    const QString darab = QStringLiteral("( %1 partner )").arg(n);
    const QString& f = fej.Betutipus;

    if (!o.Reszletes) {
        // The last column ends at 163.2 + 31.0 = 194.2, the full portrait width. A change to one
        // width has to be repeated in the fields below, which use the same numbers.
        const std::vector<Oszlop> oszlopok{
            {0, 9.0, QStringLiteral("Kód"), Qt::AlignRight},
            {10.6, 73.3, QStringLiteral("Név")},
            {84.4, 78.3, QStringLiteral("Számlázási cím")},
            {163.2, 31.0, QStringLiteral("Telefon")},
        };
        Sav& d = ListaVaz(r, fej, false, o.Datum, QStringLiteral("Partnernyilvántartás"), darab, oszlopok, o.Racsozas,
                          o.Satirozas, 5);
        d.Mezo(QRectF(0, 0.5, 9.0, kSor), QStringLiteral("ID")).Font(f, 9).Igazit(Qt::AlignRight | Qt::AlignTop);
        d.Mezo(QRectF(10.6, 0.5, 73.3, kSor), QStringLiteral("SZLANEV")).Font(f, 9).Tordel();
        d.Szamitott(QRectF(84.4, 0.5, 78.3, kSor), CimSzamitas(QStringLiteral("SZLA"))).Font(f, 9).Tordel();
        d.Mezo(QRectF(163.2, 0.5, 31.0, kSor), QStringLiteral("TELEFON")).Font(f, 9);
        return r;
    }

    // Two header lines mirror the two lines of each row. Both right-hand columns end at 281.3, the
    // landscape width: 259.3 + 22.0 and 233.9 + 47.4.
    const std::vector<Oszlop> oszlopok{
        {0, 9.0, QStringLiteral("Kód"), Qt::AlignRight},
        {10.6, 73.0, QStringLiteral("Név")},
        {84.4, 74.9, QStringLiteral("Számlázási cím")},
        {84.4, 74.9, QStringLiteral("Postázási (szállítási cím)"), Qt::AlignLeft, 1},
        {159.8, 73.3, QStringLiteral("Kapcsolattartó")},
        {159.8, 73.3, QStringLiteral("Telefon / Fax"), Qt::AlignLeft, 1},
        {233.9, 24.9, QStringLiteral("Adószám")},
        {259.3, 22.0, QStringLiteral("EU adószám")},
        {233.9, 47.4, QStringLiteral("E-mail cím"), Qt::AlignLeft, 1},
    };
    // A row height of 9 holds two text lines of 4 with 0.5 above and below.
    Sav& d = ListaVaz(r, fej, true, o.Datum, QStringLiteral("Partnernyilvántartás"), darab, oszlopok, o.Racsozas,
                      o.Satirozas, 9);
    const double y2 = 0.5 + kSor;
    d.Mezo(QRectF(0, 0.5, 9.0, kSor), QStringLiteral("ID")).Font(f, 9).Igazit(Qt::AlignRight | Qt::AlignTop);
    d.Mezo(QRectF(10.6, 0.5, 73.0, kSor), QStringLiteral("SZLANEV")).Font(f, 9).Tordel();
    // Named so that the postal address below can follow it down when this address wraps.
    d.Szamitott(QRectF(84.4, 0.5, 74.9, kSor), CimSzamitas(QStringLiteral("SZLA")))
        .Font(f, 9)
        .Tordel()
        .Neve(QStringLiteral("SzlaCim"));
    // Copied, since the function below runs when the report is produced and must not depend on o
    // still existing.
    const bool rejt = o.AzonosCimRejt;
    d.Szamitott(QRectF(84.4, y2, 74.9, kSor),
                [rejt](const RiportAdatforras* a, int sor) -> QVariant {
                    const QString pos = CimSzamitas(QStringLiteral("POS"))(a, sor).toString();
                    // The composed texts are compared, not the separate fields. With the option
                    // on, a postal address equal to the billing address leaves its line blank.
                    if (rejt && pos == CimSzamitas(QStringLiteral("SZLA"))(a, sor).toString())
                        return QString();
                    return pos;
                })
        .Font(f, 9)
        .Tordel()
        .EltolasElemhez
        = QStringLiteral("SzlaCim");
    d.Mezo(QRectF(159.8, 0.5, 73.3, kSor), QStringLiteral("KAPCSOLATTARTO")).Font(f, 9);
    d.Szamitott(QRectF(159.8, y2, 73.3, kSor), [](const RiportAdatforras* a, int sor) -> QVariant {
         return TelefonFaxSzoveg(Trim(a, sor, QStringLiteral("TELEFON")), Trim(a, sor, QStringLiteral("FAX")));
     }).Font(f, 9);
    d.Mezo(QRectF(233.9, 0.5, 24.9, kSor), QStringLiteral("ADOSZAM")).Font(f, 9);
    d.Mezo(QRectF(259.3, 0.5, 22.0, kSor), QStringLiteral("EUADOSZAM")).Font(f, 9);
    d.Szamitott(QRectF(233.9, y2, 47.4, kSor), [](const RiportAdatforras* a, int sor) -> QVariant {
         const QString e = Trim(a, sor, QStringLiteral("EMAIL"));
         // An address of spaces only prints as an empty field; any other is printed as stored.
         return e.trimmed().isEmpty() ? QString() : e;
     }).Font(f, 9);
    return r;
}

Riport TermekListaRiport(const TermekListaOpciok& o, const ListaFejAdatok& fej, const TermekListaAdatok& t,
                         std::shared_ptr<const RiportAdatforras> adat)
{
    Riport r;
    r.DokumentumNev = QStringLiteral("Szolgáltatás és cikktörzs");
    const int n = adat ? adat->SorokSzama() : 0;
    r.Adat = std::move(adat);
    const QString darab = QStringLiteral("( %1 tétel )").arg(n);
    const QString& f = fej.Betutipus;
    // Clamped again because the options need not come from Betoltes, and kat also indexes
    // KategoriaNevek.
    const int kat = std::clamp(o.ArKategoria, 0, 2);
    // The first category's fields have no number: 0 gives NETTOAR and BRUTTOAR, 1 gives NETTOAR2
    // and BRUTTOAR2.
    const QString szam = kat == 0 ? QString() : QString::number(kat + 1);
    const QString netto = QStringLiteral("NETTOAR") + szam;
    const QString brutto = QStringLiteral("BRUTTOAR") + szam;
    const QString nettoCim = QStringLiteral("Nettó ár (") + t.DevizaNev + u')';
    const QString bruttoCim = QStringLiteral("Bruttó ár (") + t.DevizaNev + u')';
    const Qt::Alignment jobbra = Qt::AlignRight;
    const Qt::Alignment kozepre = Qt::AlignHCenter;

    // Columns from left to right; a name column reaches to 1 mm before the next printed one.
    struct Oszl {
        double x, w;
        QString cim, mezo;
        Qt::Alignment a;
        // False only for the product code and the VTSZ column, when the company does not record
        // them. Such a column loses its title as well as its values.
        bool nyomtat = true;
        bool ar = false;
    };
    std::vector<Oszl> sor;
    double katX = 0;
    if (!o.Reszletes) {
        sor = {{0.3, 10.6, QStringLiteral("Sorsz."), QStringLiteral("ID"), jobbra},
               {12.2, 75.1, QStringLiteral("Megnevezés"), QStringLiteral("MEGNEVEZES"), Qt::AlignLeft},
               {87.6, 32.3, QStringLiteral("Termékkód"), QStringLiteral("TERMEKKOD"), Qt::AlignLeft, t.Termekkod},
               {120.1, 25.9, nettoCim, netto, jobbra, true, true},
               {146.6, 25.9, bruttoCim, brutto, jobbra, true, true},
               {173.0, 10.1, QStringLiteral("ÁFA"), QStringLiteral("AFAKULCS"), kozepre},
               {183.6, 10.1, QStringLiteral("Mee."), QStringLiteral("MEE"), kozepre}};
        // The category name is centred over both price columns: 120.1 + 52.4 = 172.5, the right
        // edge of the gross price. In the detailed list 172.2 + 52.4 = 224.6 does the same.
        katX = 120.1;
    } else {
        sor = {{0.3, 10.6, QStringLiteral("Sorsz."), QStringLiteral("ID"), jobbra},
               {12.2, 101.9, QStringLiteral("Megnevezés"), QStringLiteral("MEGNEVEZES"), Qt::AlignLeft},
               {114.6, 32.3, QStringLiteral("Termékkód"), QStringLiteral("TERMEKKOD"), Qt::AlignLeft, t.Termekkod},
               {147.1, 24.9, QStringLiteral("Vtsz/Szj/Teszor"), QStringLiteral("VTSZ"), Qt::AlignLeft, t.Vtsz},
               {172.2, 25.9, nettoCim, netto, jobbra, true, true},
               {198.7, 25.9, bruttoCim, brutto, jobbra, true, true},
               {225.2, 10.1, QStringLiteral("ÁFA"), QStringLiteral("AFAKULCS"), kozepre},
               {235.7, 10.1, QStringLiteral("Mee."), QStringLiteral("MEE"), kozepre},
               {246.3, 35.0, QStringLiteral("Csoport besorolás"), QStringLiteral("TCSOP1"), Qt::AlignLeft}};
        katX = 172.2;
    }
    // The name column (and in the detailed list the code column) closes the gap of the columns
    // left out after it.
    for (size_t i = 1; i <= (o.Reszletes ? 2u : 1u); ++i) {
        if (!sor[i].nyomtat)
            continue;
        for (size_t j = i + 1; j < sor.size(); ++j) {
            if (sor[j].nyomtat) {
                // In the short list the name gets 87.6 - 1 - 12.2 = 74.4 with the code column, and
                // 120.1 - 1 - 12.2 = 106.9 without it. In the detailed list the code column grows
                // to 56.6 when VTSZ is left out.
                sor[i].w = sor[j].x - 1 - sor[i].x;
                break;
            }
        }
    }

    std::vector<Oszlop> cimek;
    for (const Oszl& c : sor) {
        if (c.nyomtat)
            cimek.push_back({c.x, c.w, c.cim, c.a, 1});
    }
    cimek.push_back({katX, 52.4, t.KategoriaNevek[kat], kozepre, 0});
    Sav& d = ListaVaz(r, fej, o.Reszletes, o.Datum, QStringLiteral("Szolgáltatás- és cikktörzs"), darab, cimek,
                      o.Racsozas, o.Satirozas, 5);
    for (const Oszl& c : sor) {
        if (!c.nyomtat)
            continue;
        // The serial number's value stands at the band's left edge.
        const double x = c.mezo == u"ID" ? 0 : c.x;
        // The width grows by the shift to the left, so the right edge stays at 0.3 + 10.6 = 10.9
        // and the number still lines up with its title.
        const double w = c.mezo == u"ID" ? c.x + c.w : c.w;
        // Prices are formatted with the decimals from t; the other fields get an empty formatter.
        Elem& e = d.Mezo(QRectF(x, 0.5, w, kSor), c.mezo, c.ar ? SzamFormazo(t.Tizedes) : RiportFormazo{});
        e.Font(f, 9).Igazit(c.a | Qt::AlignTop);
        if (c.mezo == u"MEGNEVEZES")
            e.Tordel();
    }
    return r;
}

// --- address labels ----------------------------------------------------------------------

EtikettBeallitas EtikettBeallitas::Betoltes()
{
    EtikettBeallitas b;
    // The sheet size is stored in tenths of a millimetre, so 2100 is read as 210.0. The margins
    // below are stored as whole millimetres.
    b.LapSzelesseg = RegSzam(QStringLiteral("Partneretikett_lapméret_szélesség"), 2100) / 10.0;
    b.LapHosszusag = RegSzam(QStringLiteral("Partneretikett_lapméret_hosszúság"), 2970) / 10.0;
    b.LapMargoFelso = RegSzam(QStringLiteral("Partneretikett_lapmargofelso"), 0);
    b.LapMargoAlso = RegSzam(QStringLiteral("Partneretikett_lapmargoalso"), 0);
    b.LapMargoBal = RegSzam(QStringLiteral("Partneretikett_lapmargobal"), 0);
    b.LapMargoJobb = RegSzam(QStringLiteral("Partneretikett_lapmargojobb"), 0);
    // Clamped before the first column and row are read, because those are limited by these counts
    // and std::clamp needs an upper bound not below 1.
    b.Oszlopok = std::clamp(RegSzam(QStringLiteral("Partneretikett_oszlopok"), 3), 1, 9);
    b.Sorok = std::clamp(RegSzam(QStringLiteral("Partneretikett_sorok"), 8), 1, 50);
    b.MargoFelso = RegSzam(QStringLiteral("Partneretikett_margofelso"), 6);
    b.MargoAlso = RegSzam(QStringLiteral("Partneretikett_margoalso"), 6);
    b.MargoBal = RegSzam(QStringLiteral("Partneretikett_margobal"), 6);
    b.MargoJobb = RegSzam(QStringLiteral("Partneretikett_margojobb"), 6);
    b.ElsoOszlop = std::clamp(RegSzam(QStringLiteral("Partneretikett_elsooszlop"), 1), 1, b.Oszlopok);
    b.ElsoSor = std::clamp(RegSzam(QStringLiteral("Partneretikett_elsosor"), 1), 1, b.Sorok);
    b.Betutipus = Reg(QStringLiteral("Partneretikett_betutipus"), QStringLiteral("Arial"));
    const int meret = RegSzam(QStringLiteral("Partneretikett_betumeret"), 10);
    // A size outside 7 to 14 becomes 7, not the nearest limit: 20 gives 7 as well.
    b.Betumeret = meret >= 7 && meret <= 14 ? meret : 7;
    b.NagyBetus = RegIgaz(QStringLiteral("Partneretikett_adatok_nagybetuvel"), false);
    return b;
}

void EtikettBeallitas::Mentes() const
{
    // Rounds instead of cutting off, since a product such as size times 10 may lie just below the
    // whole number. A margin loses its fraction: 2.5 is saved as 3.
    auto szam = [](double v) { return QString::number(qRound(v)); };
    RegIr(QStringLiteral("Partneretikett_lapméret_szélesség"), szam(LapSzelesseg * 10));
    RegIr(QStringLiteral("Partneretikett_lapméret_hosszúság"), szam(LapHosszusag * 10));
    RegIr(QStringLiteral("Partneretikett_lapmargofelso"), szam(LapMargoFelso));
    RegIr(QStringLiteral("Partneretikett_lapmargoalso"), szam(LapMargoAlso));
    RegIr(QStringLiteral("Partneretikett_lapmargobal"), szam(LapMargoBal));
    RegIr(QStringLiteral("Partneretikett_lapmargojobb"), szam(LapMargoJobb));
    RegIr(QStringLiteral("Partneretikett_oszlopok"), QString::number(Oszlopok));
    RegIr(QStringLiteral("Partneretikett_sorok"), QString::number(Sorok));
    RegIr(QStringLiteral("Partneretikett_margofelso"), szam(MargoFelso));
    RegIr(QStringLiteral("Partneretikett_margoalso"), szam(MargoAlso));
    RegIr(QStringLiteral("Partneretikett_margobal"), szam(MargoBal));
    RegIr(QStringLiteral("Partneretikett_margojobb"), szam(MargoJobb));
    RegIr(QStringLiteral("Partneretikett_elsooszlop"), QString::number(ElsoOszlop));
    RegIr(QStringLiteral("Partneretikett_elsosor"), QString::number(ElsoSor));
    RegIr(QStringLiteral("Partneretikett_betutipus"), Betutipus);
    RegIr(QStringLiteral("Partneretikett_betumeret"), QString::number(Betumeret));
    RegIr(QStringLiteral("Partneretikett_adatok_nagybetuvel"), NagyBetus);
}

void EtikettBeallitas::MargoIgazitas()
{
    // Top and bottom margins that use up the sheet would leave no height for the labels, so both
    // are dropped: 150 + 147 on a sheet of 297 gives 0 and 0. The side margins are not touched.
    if (LapHosszusag - LapMargoFelso - LapMargoAlso <= 0) {
        LapMargoFelso = 0;
        LapMargoAlso = 0;
    }
}

QString EtikettSzoveg(const RiportAdatforras& adat, int sor, const QString& alapOrszag, bool nagyBetus)
{
    auto m = [&](const char* mezo) { return adat.Ertek(sor, QString::fromLatin1(mezo)).toString(); };
    QString orszag = m("POSORSZAG");
    // A partner without a country is treated as living in alapOrszag, and this decides the layout
    // below.
    if (orszag.trimmed().isEmpty())
        orszag = alapOrszag;
    QStringList sorok{m("POSNEV")};
    // Compared in capitals, so the case of the stored name does not matter. Addresses abroad get
    // street, postcode with town, and country; domestic ones get town, street and postcode,
    // without the country.
    if (orszag.toUpper() != QStringLiteral("MAGYARORSZÁG"))
        sorok << m("POSCIM") << m("POSIRSZ") + u' ' + m("POSVAROS") << orszag;
    else
        sorok << m("POSVAROS") << m("POSCIM") << m("POSIRSZ");
    const QString s = sorok.join(u'\n');
    return nagyBetus ? s.toUpper() : s;
}

double EtikettMagassag(const EtikettBeallitas& b)
{
    const double hossz = b.LapHosszusag - b.LapMargoFelso - b.LapMargoAlso;
    const int sorok = std::max(1, b.Sorok);
    double h = hossz / sorok;
    // In floating point, rows times h can come out slightly above the sheet's usable height, and
    // the last row would then move to a new page. Small steps down prevent that. The test for h >
    // 0 ends the loop when there is no usable height.
    while (h > 0 && sorok * h > hossz)
        h -= 0.001;
    return h;
}

Riport EtikettRiport(const EtikettBeallitas& b, const RiportAdatforras& adat, const QString& alapOrszag)
{
    Riport r;
    r.DokumentumNev = QStringLiteral("Partner etikett");
    r.Oldal.Papir = PapirMeret::Egyedi;
    r.Oldal.EgyediMeret = QSizeF(b.LapSzelesseg, b.LapHosszusag);
    r.Oldal.Fekvo = false;
    // The order is top, bottom, left, right.
    r.Oldal.Margo = Margok{b.LapMargoFelso, b.LapMargoAlso, b.LapMargoBal, b.LapMargoJobb};

    // Counts below 1 are raised to 1, because both are used as divisors.
    const int oszlopok = std::max(1, b.Oszlopok);
    const int sorok = std::max(1, b.Sorok);
    const double h = EtikettMagassag(b);
    const double oszlopSzel = (b.LapSzelesseg - b.LapMargoBal - b.LapMargoJobb) / oszlopok;

    // One data row per row of labels on a sheet; labels fill a sheet down each column.
    QStringList mezok;
    for (int c = 0; c < oszlopok; ++c)
        mezok << QStringLiteral("E%1").arg(c);
    auto tabla = std::make_shared<TablaAdatforras>(mezok);
    // The default 3 columns of 8 rows make 24 labels on a sheet.
    const int lapon = oszlopok * sorok;
    // Counts the places already used on the first sheet, down the columns. Starting at column 2,
    // row 3 with 8 rows skips 8 + 2 = 10 labels.
    const int ures = (std::clamp(b.ElsoOszlop, 1, oszlopok) - 1) * sorok + std::clamp(b.ElsoSor, 1, sorok) - 1;
    const int n = adat.SorokSzama();
    // Rounds up to full sheets: 10 skipped places and 20 partners give (10 + 20 + 23) / 24 = 2.
    // Without partners there is no sheet, even if places are skipped.
    const int lapok = n == 0 ? 0 : (ures + n + lapon - 1) / lapon;
    for (int lap = 0; lap < lapok; ++lap) {
        for (int s = 0; s < sorok; ++s) {
            QVariantList ertekek;
            for (int c = 0; c < oszlopok; ++c) {
                // Rows are produced across the sheet while partners run down it, so the index
                // jumps by sorok from column to column. With 10 skipped places, column 1 and row 2
                // (from 0) give 8 + 2 - 10 = 0, the first partner; the second sheet starts with
                // partner 14.
                const int partner = lap * lapon + c * sorok + s - ures;
                ertekek << (partner >= 0 && partner < n ? EtikettSzoveg(adat, partner, alapOrszag, b.NagyBetus)
                                                        : QString());
            }
            // Rows without any partner are added too. Each sheet must take exactly sorok rows, or
            // the labels of the next one would shift.
            tabla->SorHozzaadas(ertekek);
        }
    }
    // The report holds its own table of finished texts, so adat is needed only during this call.
    r.Adat = tabla;

    // One band is one row of labels; sorok bands of height h fill the usable height of a sheet.
    Sav& d = r.SavHozzaadas(SavTipus::Reszletek, h);
    d.EgybenTartas = true;
    // The label's inner margins and 1 more are taken off: a width of 70 with margins of 6 leaves
    // 57. Margins larger than the label still leave a field of 1, never a negative size.
    const double w = std::max(1.0, oszlopSzel - 1 - b.MargoBal - b.MargoJobb);
    const double m = std::max(1.0, h - 1 - b.MargoFelso - b.MargoAlso);
    // Column c starts at c times the column width plus the left inner margin, and reads field Ec
    // of the table built above.
    for (int c = 0; c < oszlopok; ++c)
        d.Mezo(QRectF(c * oszlopSzel + b.MargoBal, b.MargoFelso, w, m), mezok[c]).Font(b.Betutipus, b.Betumeret);
    return r;
}
