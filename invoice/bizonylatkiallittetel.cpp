/*
 * Edits one invoice line in memory and writes it to the calling document's temporary line table.
 * Free functions do the arithmetic on TTetelOsszegek, forward from unit price to amounts or back
 * from an amount to the price, and the editor class feeds them the line's VAT rate and reports
 * overflow. The caller fills Adatok and runs Elokeszites, which settles entry mode and partner
 * terms before loading the line; later choices change Tetel and Osszegek side by side. Adatmentes
 * checks both, merges them into one record and stores it. Entry mode and VAT lock outlive a
 * showing, so they shape the document's next lines.
 */
#include "invoice/bizonylatkiallittetel.h"

#include <QSqlQuery>
#include <stdexcept>

#include "core/arujraszamolas.h"
#include "core/beallitasok.h"
#include "core/bizonylatellenorzes.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

namespace {

const QString kBeallitasSzakasz = QStringLiteral("Beállítások");
const QString kFigyelmeztetes = QStringLiteral("Figyelmeztetés");
// Highest rate first. TetelBetoltese relies on this order: with no row marked as default, a new
// line takes the first row.
const QString kAfaRendezes = QStringLiteral("order by kulcs desc, hosszunev");
// Prices and amounts at or above this are refused: the columns and the prints cannot take them.
const Decimal kHatar = Decimal(100000) * Decimal(1000000);

// The factor left after a discount of k percent: 10 gives 0.9, a surcharge of -10 gives 1.1. At
// 100 it is 0, so a caller that divides by it must rule that out first.
Decimal Szazalek(const Decimal& k)
{
    return Decimal(1) - k / Decimal(100);
}

void Nullazas(TTetelOsszegek& o)
{
    o = TTetelOsszegek();
}

// "NETTOAR", "NETTOAR2", "NETTOAR3" and the gross columns of a price category (index 0..2).
QString ArOszlopok(int index)
{
    // Index 0 has no number suffix, and an index outside 0..2 falls back to the same first
    // category.
    const QString k = index >= 1 && index <= 2 ? QString::number(index + 1) : QString();
    return QStringLiteral("nettoar%1 as nettoar, bruttoar%1 as bruttoar").arg(k);
}

// Flag columns hold "T" for true; NULL becomes an empty string and so reads as false.
bool Igaz(const QVariant& v)
{
    return v.toString().trimmed().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool TetelUjraszamitas(TTetelOsszegek& o, const TTetelSzamitasMod& m)
{
    try {
        // The work is done on a copy, so an exception halfway never leaves o with a mix of old and
        // new amounts.
        TTetelOsszegek u = o;
        // The price is rounded before it is multiplied, so the line agrees with the printed unit
        // price: 9.99 less 15% is 8.4915, kept as 8.49, and 100 pieces cost 849.00, not 849.15.
        u.KedvezmenyesEgysegar = Kerekites(m.TizedesEar, u.Egysegar - u.Egysegar * (u.Kedvezmeny / Decimal(100)));
        if (m.BruttoMod) {
            u.Brutto = Kerekites(m.TizedesResz, u.Mennyiseg * u.KedvezmenyesEgysegar);
            // Rounding the net to whole units can move the gross in the step below: a gross of 101
            // at 27% gives net 80, VAT 22 and so gross 102. KeziZododoMod leaves the gross at 101.
            u.Netto = NettoArBruttobol(m.TizedesResz, u.Brutto, m.Kulcs);
            // With whole amounts the gross follows the net, so that net + VAT at the rate gives it.
            if (m.TizedesResz == 0 && !m.KeziZododoMod)
                u.Brutto = Kerekites(0, u.Netto + SzazalekErtek(0, u.Netto, m.Kulcs));
        } else {
            u.Netto = Kerekites(m.TizedesResz, u.Mennyiseg * u.KedvezmenyesEgysegar);
            u.Brutto = Kerekites(m.TizedesResz, u.Netto + SzazalekErtek(m.TizedesResz, u.Netto, m.Kulcs));
        }
        // VAT is the difference and is not rounded on its own, so net + VAT equals gross exactly
        // in both modes.
        u.Afa = u.Brutto - u.Netto;
        o = u;
        return true;
    } catch (const std::exception&) {
        Nullazas(o);
        return false;
    }
}

bool EgysegarVisszaszamitas(TTetelOsszegek& o, const TTetelSzamitasMod& m)
{
    try {
        const Decimal x = m.BruttoMod ? o.Brutto : o.Netto;
        // Both divisors can be zero: the quantity itself, and the discount factor at 100 percent.
        // In those cases the unit price stays as it was.
        if (!o.Mennyiseg.IsZero() && o.Kedvezmeny != Decimal(100))
            o.Egysegar = Kerekites(m.TizedesEar, x / o.Mennyiseg / Szazalek(o.Kedvezmeny));
        else
            (m.BruttoMod ? o.Brutto : o.Netto) = Decimal();
    } catch (const std::exception&) {
        Nullazas(o);
        return false;
    }
    // The forward pass makes the amounts agree with the rounded price, so the typed amount may
    // shift: 1000 for 3 pieces at 10% discount gives a price of 370.37, discounted 333.33, and the
    // amount becomes 999.99.
    return TetelUjraszamitas(o, m);
}

QString KedvezmenyesFelirat(const TTetelOsszegek& o, int tizedesEar, const QString& deviza)
{
    if (o.Kedvezmeny.IsZero())
        return {};
    const QString ar = SzamFormazas(tizedesEar, o.KedvezmenyesEgysegar)
                       + (deviza.trimmed().isEmpty() ? QString() : u' ' + deviza.trimmed());
    // The sign picks the wording, as a negative discount is a surcharge: -10 on a price of 10.00
    // shows 11.00 as "Feláras".
    return (o.Kedvezmeny.Sign() > 0 ? QStringLiteral("(Kedvezményes egységár: ")
                                    : QStringLiteral("(Feláras egységár: "))
           + ar + u')';
}

Decimal Valutasitas(const Decimal& ar, const QString& deviza, const QString& foDeviza, const Decimal& arfolyam,
                    int tizedesEar)
{
    // The zero test also guards the division below. A price returned here is not rounded to
    // tizedesEar.
    if (deviza == foDeviza || arfolyam.IsZero())
        return ar;
    // The rate is home currency per unit of the document's currency: 4000 at a rate of 400 gives
    // 10.
    return Kerekites(tizedesEar, ar / arfolyam);
}

bool AfaErtekElfogadhato(const Decimal& kulcs, const Decimal& netto, const Decimal& afa)
{
    // Both values are cut to two decimals before the zero test, so a remainder under 0.01 counts
    // as zero.
    if ((kulcs * Decimal(100)).Csonkit(0).IsZero())
        return (afa * Decimal(100)).Csonkit(0).IsZero();
    // On small amounts rounding alone distorts the ratio: net 10 at 27% with whole amounts has VAT
    // 3, which looks like 30%.
    if (netto.Abs() < Decimal(100))
        return true;
    const Decimal arany = afa / netto * Decimal(100);
    // From a net of 100 upwards, rounding the VAT to a whole unit moves the ratio by at most 0.5
    // points, which fits within 0.6.
    const Decimal tures = Decimal::FromUnits(6, 1);
    return arany >= kulcs - tures && arany <= kulcs + tures;
}

// The quantity must not be zero, because both branches divide by it; Adatmentes gets here only
// after Ellenorzesok has refused a zero quantity. The quotient is stored without rounding, unlike
// the other prices.
void TetelArakKitoltese(TBizonylatTetel& t, const TTetelOsszegek& o, const TTetelSzamitasMod& m)
{
    t.Mennyiseg = o.Mennyiseg;
    t.Kedvezmeny = o.Kedvezmeny;
    t.Netto = o.Netto;
    t.Afa = o.Afa;
    t.Brutto = o.Brutto;
    if (m.BruttoMod) {
        t.OrigEgysegarBrutto = o.Egysegar;
        t.EgysegarBrutto = o.KedvezmenyesEgysegar;
        t.OrigEgysegarNetto = NettoArBruttobol(m.TizedesEar, o.Egysegar, m.Kulcs);
        t.EgysegarNetto = o.Netto / o.Mennyiseg;
    } else {
        t.OrigEgysegarNetto = o.Egysegar;
        t.EgysegarNetto = o.KedvezmenyesEgysegar;
        t.OrigEgysegarBrutto = Kerekites(m.TizedesEar, o.Egysegar + SzazalekErtek(m.TizedesEar, o.Egysegar, m.Kulcs));
        t.EgysegarBrutto = o.Brutto / o.Mennyiseg;
    }
}

TTetelBeallitasok TetelBeallitasokBetoltese(QSqlDatabase db)
{
    const auto b = [&db](const QString& kulcs, const QString& alap) {
        return GetBeallitasKapcsolattal(db, kulcs, alap);
    };
    TTetelBeallitasok s;
    s.NevCsakOlvashato = b(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("0")) == u"0";
    // Anything but "0" switches this on, while the flags compared with "1" need exactly that
    // value.
    s.BruttoArHasznalat = b(QStringLiteral("Bruttóár használat"), QStringLiteral("0")) != u"0";
    s.TermekkodLathato = b(QStringLiteral("Termékkód rögzítése"), QStringLiteral("0")) == u"1";
    s.VtszLathato = b(QStringLiteral("VTSZ rögzítése"), QStringLiteral("0")) == u"1";
    // The keys and the default names count from 1, the array from 0.
    for (int i = 0; i < 3; ++i)
        s.ArkategoriaNevek[i] = b(QStringLiteral("%1.egységár név").arg(i + 1),
                                  QStringLiteral("%1. egységár").arg(i + 1));
    s.AlapMee = b(QStringLiteral("Alapértelmezett mee"), QStringLiteral("db"));
    s.EUAdomentesEszleles = b(QStringLiteral("EU adomentes eszleles"), QStringLiteral("0")) == u"1";
    s.TermekkodFokusz = GetRegFuggo(true, kBeallitasSzakasz, QStringLiteral("Termék felajánlás mező"),
                                    QStringLiteral("MEGNEVEZES"))
                        == u"TERMEKKOD";
    s.FolyamatosUzenet = GetRegFuggo(true, kBeallitasSzakasz, QStringLiteral("Folyamatos rögzítés közben üzenet"),
                                     QStringLiteral("0"))
                         == u"1";
    return s;
}

TBizonylatTetelSzerkeszto::TBizonylatTetelSzerkeszto(QSqlDatabase db) : m_db(std::move(db))
{}

bool TBizonylatTetelSzerkeszto::Elokeszites()
{
    TetelTablaSqlNev(Adatok.TempTablaNev); // only the six tables
    Beallitasok = TetelBeallitasokBetoltese(m_db);
    const bool kezi = Adatok.TempTablaNev == TempKeziSzamlaTetel;
    const MainAllapot& m = Main();
    // For the hand-written invoice table the rights are not queried at all; both fields can be
    // changed.
    EgysegarModosithato = kezi
                          || JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("ARMODOSITAS"), m.AktualisCegId,
                                                                 m.AktualisFelhasznaloId, true);
    KedvezmenyModosithato = kezi
                            || JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("KEDVEZMENYMODOSITAS"),
                                                                   m.AktualisCegId, m.AktualisFelhasznaloId, true);
    // Where the user may choose, the setting applies only until the first showing has set
    // EarTipusBeallitva; later showings keep the chosen mode. Where the user may not, the mode is
    // worked out afresh each time.
    if (Adatok.EarTipusValaszthato) {
        if (!EarTipusBeallitva)
            BruttoMod = Beallitasok.BruttoArHasznalat;
    } else {
        BruttoMod = Beallitasok.BruttoArHasznalat || Adatok.KeziZododoMod;
    }
    EarTipusBeallitva = true;

    // Reset first, because the editor is reused and a document without a partner must not inherit
    // the previous one's discount or price category.
    PartnerKedvezmeny = Decimal();
    PartnerArkategoria = 1;
    if (Adatok.UgyfelId > 0) {
        QSqlQuery q = PontosLekerdezes(m_db);
        LekerdezesFuttatas(q, QStringLiteral("select kedvezmeny, arkategid from ugyfel where id = ?"),
                           {Adatok.UgyfelId});
        if (q.next()) {
            PartnerKedvezmeny = Decimal::FromVariant(q.value(0));
            PartnerArkategoria = q.value(1).isNull() ? 1 : q.value(1).toInt();
        }
    }
    // Must come after the steps above: loading reads BruttoMod to pick the price, and the
    // partner's terms, the default unit and the VAT lock to fill a new line.
    if (!TetelBetoltese())
        return false;

    // A line between two member states' businesses is EU tax-exempt: its code is offered and
    // locked for the document.
    if (Adatok.UjTetel && Adatok.MasolandoTetelId == 0 && AfaEngedelyezett() && Beallitasok.EUAdomentesEszleles) {
        const QString k = Adatok.KiallitoEUAdoszam.trimmed();
        const QString v = Adatok.VevoEUAdoszam.trimmed();
        // The first two characters are the country prefix and something must follow them: "HU"
        // alone does not count, while "HU12" against "DE34" does.
        if (k.size() > 2 && v.size() > 2 && k.left(2) != v.left(2)) {
            for (const TTetelAfaSor& s : AfaLista) {
                if (s.RovidNev.compare(QStringLiteral("EUA"), Qt::CaseInsensitive) != 0)
                    continue;
                // The first row named EUA decides. If its rate is not zero, nothing is set and the
                // search still ends.
                if (s.Kulcs.IsZero()) {
                    // Set before the lock, since AfaLezaras stores the line's current code as the
                    // one later new lines get.
                    Tetel.AfaKod = s.Id;
                    AfaLezaras(true);
                    AfafixLathato = true;
                    if (Adatok.EarTipusValaszthato && BruttoMod)
                        EarTipusValtozas(false);
                }
                break;
            }
        }
    }
    return true;
}

// The subselect asks for the VAT code of the line being changed or copied, so that the line can
// find its own rate in the list. megtartottId is 0 for an empty new line.
void TBizonylatTetelSzerkeszto::AfaListaBetoltese(int megtartottId)
{
    const QString tabla = TetelTablaSqlNev(Adatok.TempTablaNev);
    const QString sql = CsoportSzuresSQL(QStringLiteral("select id, rovidnev, hosszunev, kulcs, alapertelmezett from "
                                                        "afakulcs"),
                                         QStringLiteral("id in (select afakod from %1 where id=[paramid])").arg(tabla),
                                         tabla, QString(), 0, megtartottId, kAfaRendezes);
    QSqlQuery q = PontosLekerdezes(m_db);
    LekerdezesFuttatas(q, sql);
    AfaLista.clear();
    while (q.next())
        AfaLista.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                         Decimal::FromVariant(q.value(3)), Igaz(q.value(4))});
}

// Points into AfaLista, so the result must not be kept across a refill of the list. Null means the
// code is not listed, which Kulcs turns into a rate of 0 and Ellenorzesok into a refusal.
const TTetelAfaSor* TBizonylatTetelSzerkeszto::AfaSor(int id) const
{
    for (const TTetelAfaSor& s : AfaLista) {
        if (s.Id == id)
            return &s;
    }
    return nullptr;
}

bool TBizonylatTetelSzerkeszto::TetelBetoltese()
{
    const int megtartott = Adatok.UjTetel ? Adatok.MasolandoTetelId : Adatok.ModositandoTetelId;
    AfaListaBetoltese(megtartott);
    Osszegek = TTetelOsszegek();
    // Takes the stored figures as they are, without recomputing, so merely opening a line does not
    // alter its amounts. The stored category 1..3 becomes index 0..2, and any other value becomes
    // 0.
    const auto osszegekTetelbol = [this](const TBizonylatTetel& t) {
        Osszegek.Mennyiseg = t.Mennyiseg;
        Osszegek.Kedvezmeny = t.Kedvezmeny;
        Osszegek.Egysegar = BruttoMod ? t.OrigEgysegarBrutto : t.OrigEgysegarNetto;
        Osszegek.KedvezmenyesEgysegar = BruttoMod ? t.EgysegarBrutto : t.EgysegarNetto;
        Osszegek.Netto = t.Netto;
        Osszegek.Afa = t.Afa;
        Osszegek.Brutto = t.Brutto;
        ArkategIndex = t.ArkategId >= 1 && t.ArkategId <= 3 ? t.ArkategId - 1 : 0;
    };

    if (!Adatok.UjTetel) {
        Felirat = TetelSzoveg::ModositasFelirat;
        const auto t = ::TetelBetoltese(m_db, Adatok.TempTablaNev, Adatok.ModositandoTetelId);
        // The global function of the same name reads the record. Tetel is still untouched on this
        // failure, but Osszegek has already been reset.
        if (!t)
            return false;
        Tetel = *t;
        osszegekTetelbol(Tetel);
        return true;
    }

    Felirat = TetelSzoveg::UjTetelFelirat;
    Tetel = TBizonylatTetel();
    if (Adatok.MasolandoTetelId != 0) {
        const auto m = ::TetelBetoltese(m_db, Adatok.TempTablaNev, Adatok.MasolandoTetelId);
        if (m) {
            // Only the descriptive fields are copied; the new line keeps the default identifiers
            // of a fresh record, so it is not taken for its source.
            Tetel.TermekNev = m->TermekNev;
            Tetel.TermekId = m->TermekId;
            Tetel.TermekKod = m->TermekKod;
            Tetel.Vtsz = m->Vtsz;
            Tetel.Mee = m->Mee;
            Tetel.Megjegyzes = m->Megjegyzes;
            Tetel.AfaKod = m->AfaKod;
            osszegekTetelbol(*m);
            return true;
        }
        // The source line is gone, so an empty line is offered instead. Clearing the id also lets
        // the EU tax-exempt detection in Elokeszites treat it as an ordinary new line.
        Adatok.MasolandoTetelId = 0;
    }
    Osszegek.Kedvezmeny = PartnerKedvezmeny;
    Tetel.Mee = Beallitasok.AlapMee;
    if (AfaLezarva) {
        Tetel.AfaKod = RogzitettAfakod;
    } else {
        // Fallback for a list without a default row; the loop replaces it with the first row
        // marked as default.
        Tetel.AfaKod = AfaLista.isEmpty() ? 0 : AfaLista.first().Id;
        for (const TTetelAfaSor& s : AfaLista) {
            if (s.Alapertelmezett) {
                Tetel.AfaKod = s.Id;
                break;
            }
        }
    }
    ArkategIndex = PartnerArkategoria >= 1 && PartnerArkategoria <= 3 ? PartnerArkategoria - 1 : 0;
    return true;
}

TBizonylatTetelSzerkeszto::TermekEredmeny TBizonylatTetelSzerkeszto::TermekAdatokBeallitasa(int termekId,
                                                                                            bool kodAlapjan)
{
    if (termekId == 0 && !kodAlapjan)
        return TermekEredmeny::Semmi;
    QSqlQuery q = PontosLekerdezes(m_db);
    const QString alap = QStringLiteral("select id, megnevezes, termekkod, mee, vtsz, %1, afakod, megjegyzesszla, "
                                        "nincskedvezmeny from termek ")
                             .arg(ArOszlopok(ArkategIndex));
    // The code search ignores case, skips deleted products and takes the lowest id among
    // duplicates. The search by id also finds a deleted product.
    if (kodAlapjan)
        LekerdezesFuttatas(q, alap + QStringLiteral("where lower(termekkod) = lower(?) and torolt is null order by id"),
                           {SzovegErtek(Tetel.TermekKod.trimmed())});
    else
        LekerdezesFuttatas(q, alap + QStringLiteral("where id = ?"), {termekId});
    // Nothing has been written to the line yet, so a failed search leaves it as it was, including
    // the typed code.
    if (!q.next()) {
        if (!kodAlapjan)
            return TermekEredmeny::Semmi;
        FigyelmeztetoUzenet(QStringLiteral("Ilyen termékkód nem található a szolgáltatás- és cikk törzsben!"),
                            kFigyelmeztetes);
        return TermekEredmeny::NemTalalt;
    }
    Tetel.TermekNev = q.value(1).toString();
    Tetel.TermekId = q.value(0).toInt();
    Tetel.TermekKod = q.value(2).toString();
    Tetel.Mee = q.value(3).toString();
    Tetel.Vtsz = q.value(4).toString();
    const QString megjegyzes = q.value(8).toString();
    Tetel.Megjegyzes = megjegyzes.trimmed().isEmpty() ? QString() : megjegyzes;
    // Picking a product starts the line over with one piece and the partner's discount; a quantity
    // or discount typed earlier is lost.
    Osszegek.Mennyiseg = Decimal(1);
    // A partner's surcharge applies to no-discount products too, a discount does not.
    Osszegek.Kedvezmeny = Igaz(q.value(9)) && PartnerKedvezmeny > Decimal() ? Decimal() : PartnerKedvezmeny;

    const int afakod = q.value(7).toInt();
    // A locked VAT code wins over the product's own code.
    if (afakod > 0 && AfaEngedelyezett() && Tetel.AfaKod != afakod) {
        if (!AfaSor(afakod)) {
            // A deleted rate stays listed for the product that still has it.
            QSqlQuery a = PontosLekerdezes(m_db);
            LekerdezesFuttatas(a, CsoportSzuresSQL(QStringLiteral("select id, rovidnev, hosszunev, kulcs, "
                                                                  "alapertelmezett from afakulcs"),
                                                   QStringLiteral("id=[paramid]"), QString(), QString(), 0, afakod,
                                                   kAfaRendezes));
            AfaLista.clear();
            while (a.next())
                AfaLista.append({a.value(0).toInt(), a.value(1).toString(), a.value(2).toString(),
                                 Decimal::FromVariant(a.value(3)), Igaz(a.value(4))});
        }
        // Must precede the price step below, which computes the amounts with the rate of
        // Tetel.AfaKod.
        Tetel.AfaKod = afakod;
    }
    TermekArBeallitasa(Decimal::FromVariant(q.value(5)), Decimal::FromVariant(q.value(6)));
    return TermekEredmeny::Betoltve;
}

// The unit price is the given value here, so the amounts are computed forward from it. Register
// prices are in the home currency and are converted before use.
void TBizonylatTetelSzerkeszto::TermekArBeallitasa(const Decimal& netto, const Decimal& brutto)
{
    Osszegek.Egysegar = Valutasitas(BruttoMod ? brutto : netto, Adatok.Devizanem, Main().FoDevizaNev, Adatok.Arfolyam,
                                    Adatok.TizedesEar);
    Ujraszamitas();
}

Decimal TBizonylatTetelSzerkeszto::Kulcs() const
{
    const TTetelAfaSor* s = AfaSor(Tetel.AfaKod);
    return s ? s->Kulcs : Decimal();
}

TTetelSzamitasMod TBizonylatTetelSzerkeszto::SzamitasMod() const
{
    // Filled by position, so the order must match the fields of TTetelSzamitasMod; swapping the
    // two decimal counts would still compile.
    return {BruttoMod, Kulcs(), Adatok.TizedesEar, Adatok.TizedesResz, Adatok.KeziZododoMod};
}

QString TBizonylatTetelSzerkeszto::KedvezmenyesSzoveg() const
{
    return KedvezmenyesFelirat(Osszegek, Adatok.TizedesEar, Adatok.Devizanem);
}

// After a failure Osszegek holds the reset numbers, not the typed ones, so the boxes have to be
// refreshed in either case.
bool TBizonylatTetelSzerkeszto::Ujraszamitas()
{
    if (TetelUjraszamitas(Osszegek, SzamitasMod()))
        return true;
    FigyelmeztetoUzenet(QStringLiteral("Túl nagy számokat adott meg!"), kFigyelmeztetes);
    return false;
}

bool TBizonylatTetelSzerkeszto::Visszaszamitas()
{
    if (EgysegarVisszaszamitas(Osszegek, SzamitasMod()))
        return true;
    FigyelmeztetoUzenet(QStringLiteral("Túl nagy számokat adott meg!"), kFigyelmeztetes);
    return false;
}

void TBizonylatTetelSzerkeszto::ArkategoriaValtozas(int index)
{
    // A line without a product only notes the category. With a product the new price replaces the
    // current one, while quantity and discount stay.
    ArkategIndex = index >= 0 && index <= 2 ? index : 0;
    if (Tetel.TermekId == 0)
        return;
    QSqlQuery q = PontosLekerdezes(m_db);
    LekerdezesFuttatas(q, QStringLiteral("select %1 from termek where id = ?").arg(ArOszlopok(ArkategIndex)),
                       {Tetel.TermekId});
    if (q.next())
        TermekArBeallitasa(Decimal::FromVariant(q.value(0)), Decimal::FromVariant(q.value(1)));
}

void TBizonylatTetelSzerkeszto::EarTipusValtozas(bool bruttoMod)
{
    // The mode changes first, so the amount of the new mode is held and the price derived from it:
    // one piece at net 1000 and 27% switches to a gross price of 1270.
    BruttoMod = bruttoMod;
    Visszaszamitas();
}

void TBizonylatTetelSzerkeszto::AfakodValtozas(int afakod)
{
    Tetel.AfaKod = afakod;
    // The amount of the entry mode is held. Going from 27% to 5%, a gross of 1270 stays and the
    // net becomes 1209.52; in net entry a net of 1000 stays and the gross drops from 1270 to 1050.
    Visszaszamitas();
}

void TBizonylatTetelSzerkeszto::AfaLezaras(bool lezar)
{
    // Unlocking leaves RogzitettAfakod as it was, which does no harm because new lines read it
    // only while the lock is on.
    AfaLezarva = lezar;
    if (lezar)
        RogzitettAfakod = Tetel.AfaKod;
}

QString TBizonylatTetelSzerkeszto::ArInformacio() const
{
    QString s;
    UtolsoArInformacio(m_db, Adatok.UgyfelId, Tetel.TermekId, Tetel.TermekNev, s);
    return s;
}

TetelMezo TBizonylatTetelSzerkeszto::Ellenorzesok()
{
    // Cleaned before the checks, so a text of mere blanks or line breaks counts as empty. The
    // cleaned texts stay in the line even if a check refuses it.
    Tetel.TermekNev = SortoresekCsereje(Tetel.TermekNev).trimmed();
    Tetel.Mee = SortoresekCsereje(Tetel.Mee).trimmed();
    Tetel.TermekKod = SortoresekCsereje(Tetel.TermekKod).trimmed();
    Tetel.Vtsz = SortoresekCsereje(Tetel.Vtsz).trimmed();
    const auto hiba = [](TetelMezo mezo, const QString& szoveg) {
        FigyelmeztetoUzenet(szoveg, kFigyelmeztetes);
        return mezo;
    };
    const TTetelOsszegek& o = Osszegek;
    if (Tetel.TermekNev.isEmpty())
        return hiba(TetelMezo::Megnevezes, QStringLiteral("Kérem, adja meg a tétel megnevezését (pl. szolgáltatás/cikk "
                                                          "neve)!"));
    if (o.Mennyiseg.IsZero())
        return hiba(TetelMezo::Mennyiseg, QStringLiteral("Kérem, adja meg a mennyiséget!"));
    if (o.Egysegar.Abs() >= kHatar || o.KedvezmenyesEgysegar.Abs() >= kHatar)
        return hiba(TetelMezo::Egysegar, QStringLiteral("A megadott egységár túl nagy!"));
    if (o.Brutto.Abs() >= kHatar)
        return hiba(TetelMezo::Osszeg, QStringLiteral("A bruttó végösszeg túl nagy!"));
    if (Tetel.Mee.isEmpty())
        return hiba(TetelMezo::Mee, QStringLiteral("Kérem, adja meg a mennyiségi egységet (pl. db, kg, óra, stb.)!"));
    // A code missing from the list is cleared, so the user has to choose again; otherwise Kulcs
    // would quietly answer 0 percent for it.
    if (!AfaSor(Tetel.AfaKod))
        Tetel.AfaKod = 0;
    if (Tetel.AfaKod == 0)
        return hiba(TetelMezo::Afakod, QStringLiteral("Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!"));
    if (!AfaErtekElfogadhato(Kulcs(), o.Netto, o.Afa))
        return hiba(TetelMezo::Afakod, QStringLiteral("A kiválasztott ÁFA kulcs nem felel meg a megadott ÁFA "
                                                      "értéknek!"));
    if (o.Kedvezmeny > Decimal(100))
        return hiba(TetelMezo::Kedvezmeny, QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!"));
    // A free line (no product id) has no no-discount mark to check.
    if (o.Kedvezmeny > Decimal() && Tetel.TermekId > 0
        && NincsKedvezmenyEllenorzes(m_db, Tetel.TermekId, Adatok.TempTablaNev) != 0)
        return hiba(TetelMezo::Kedvezmeny, QStringLiteral("Ennél a tételnél nem adható meg kedvezmény!"));
    // Asked last, once every other check has passed, so the user is not questioned about a line
    // that would be refused anyway. It concerns this one table only.
    if (Adatok.TempTablaNev == TempSzamlaTetel && o.Egysegar.IsZero()
        && !IgenNemKerdes(kFigyelmeztetes, QStringLiteral("Biztosan 0-ás összeget kíván megadni?")))
        return TetelMezo::Egysegar;
    return TetelMezo::Nincs;
}

TBizonylatTetelSzerkeszto::MentesEredmeny TBizonylatTetelSzerkeszto::Adatmentes()
{
    // Kept in a member because the result tells only that the line was refused, not which field
    // should get the focus.
    ElutasitottMezo = Ellenorzesok();
    if (ElutasitottMezo != TetelMezo::Nincs)
        return MentesEredmeny::Elutasitva;
    // A copy is filled and written, so a failed save leaves Tetel as the user sees it and the save
    // can be tried again.
    TBizonylatTetel t = Tetel;
    TetelArakKitoltese(t, Osszegek, SzamitasMod());
    // Index 0..2 goes back to the stored 1..3; a free line has no category price and is stored
    // with 1.
    t.ArkategId = t.TermekId != 0 ? ArkategIndex + 1 : 1;
    try {
        if (Adatok.UjTetel) {
            t.FejId = 0;
            t.NavCaseId.reset();
            MentettId = TetelBeszurasa(m_db, Adatok.TempTablaNev, t);
        } else {
            // An update that finds no line is turned into the exception caught below, so it gets
            // the same message and result as a database error.
            if (!TetelModositasa(m_db, Adatok.TempTablaNev, t))
                throw AdatbazisHiba(QStringLiteral("A tétel nem található."));
            MentettId = t.Id;
        }
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek "
                                           "elmentve!"),
                            kFigyelmeztetes);
        return MentesEredmeny::Hiba;
    }
    Tetel = t;
    if (!Adatok.FolyamatosRogzites)
        return MentesEredmeny::Bezaras;
    if (Beallitasok.FolyamatosUzenet)
        InformacioUzenet(QStringLiteral("A tétel adatai mentve lettek, rögzítheti a következőt!"),
                         QStringLiteral("Információ"));
    // Without this the next new line would again be filled from the copied one.
    Adatok.MasolandoTetelId = 0;
    // Elokeszites is not run again, so entry mode, VAT lock and partner terms carry over to the
    // next line.
    TetelBetoltese();
    return MentesEredmeny::Folytatas;
}
