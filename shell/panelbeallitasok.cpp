/*
 * Defines which settings belong to each options panel, and loads, checks, saves and applies them.
 * A panel's values travel as a map from key to text: PanelBetoltese fills it from the key list,
 * the checking functions judge it and in part rewrite it, and PanelMentese stores what is left in
 * it. Company values go to the database and the computer's own to its local settings. The key
 * texts are repeated in the lists and the checks and must match to the letter, since a missing key
 * reads as empty and so as 0.
 */
#include "shell/panelbeallitasok.h"

#include <algorithm>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/report/riportnyomtatas.h"
#include "core/szinek.h"
#include "core/uzenet.h"

namespace {

// A value of the company, stored in its database. The machine flag and the section keep their
// defaults.
TBeallitasKulcs Ceges(const char16_t* nev, const char16_t* alap)
{
    return {QString::fromUtf16(nev), QString::fromUtf16(alap)};
}

// The true marks a value of this computer, which PanelMentese keeps out of the company's database
// write.
TBeallitasKulcs Gepi(const char16_t* nev, const char16_t* alap, const QString& szakasz = {})
{
    return {QString::fromUtf16(nev), QString::fromUtf16(alap), true, szakasz};
}

// The defaults are texts, even for numbers and switches, because the values are kept as text from
// loading to saving.
QList<TBeallitasKulcs> Kulcsok(BeallitasPanel panel)
{
    switch (panel) {
    case BeallitasPanel::Ajanlat:
        return {
            Ceges(u"Kezdő sorszám (ARAJANLAT)", u"1"),
            Ceges(u"Árajánlat esedékesség napok száma", u"14"),
            Ceges(u"Árajánlat sorösszevonás", u"1"),
            Ceges(u"Árajánlat példányszáma", u"1"),
            Ceges(u"Kapcsolattartó és telefon ajánlaton", u"0"),
            Ceges(u"Termékkód nyomtatása ajánlaton", u"0"),
            Ceges(u"Kép nyomtatása ajánlaton", u"0"),
            Ceges(u"Árajánlat kép max méret", u"50"),
            Ceges(u"Árajánlat végösszesen elrejtése", u"0"),
            Ceges(u"Árajánlat eredeti egységár feltüntetése", u"1"),
        };
    case BeallitasPanel::Dijbekero:
        return {
            Ceges(u"Kezdő sorszám (DIJBEKERO)", u"1"),
            Ceges(u"Proforma példányszáma", u"1"),
            Ceges(u"Termékkód nyomtatása a proformán", u"0"),
            Ceges(u"Proforma eredeti egységár feltüntetése", u"1"),
        };
    case BeallitasPanel::Szallitolevel:
        // Both kinds are mixed here: hiding the already invoiced notes is a choice of this
        // computer, the rest belongs to the company.
        return {
            Ceges(u"Szállítólevél kelte állítható", u"1"),
            Ceges(u"Szállítólevél szigorú", u"0"),
            Ceges(u"Több szállítólevélnél sorösszevonás", u"1"),
            Ceges(u"Szállítólevélen partner telefonszám", u"0"),
            Ceges(u"Szallitolevelbol szamla megrendelesszam kell", u"0"),
            Gepi(u"Mar szamlazott szallitolevelek elrejtese", u"0"),
            Ceges(u"Szállítólevél példányszáma", u"2"),
            Ceges(u"Termékkód nyomtatása a szállítólevélen", u"0"),
            Ceges(u"VTSZ nyomtatása a szállítólevélen", u"0"),
            Ceges(u"Ár nyomtatása a szállítólevélen", u"1"),
            Ceges(u"Szállítólevélen eredeti egységár feltüntetése", u"0"),
            Ceges(u"Szállítólevél aláírás1", u""),
            Ceges(u"Szállítólevél aláírás2", u""),
        };
    case BeallitasPanel::TIG:
        return {
            Ceges(u"Kezdő sorszám (TELJIGAZOLAS)", u"1"),
            Ceges(u"TIG példányszáma", u"1"),
            Ceges(u"Termékkód nyomtatása TIG", u"0"),
            Ceges(u"TIG eredeti egységár feltüntetése", u"1"),
            Gepi(u"Mar szamlazott teljesitesi igazolasok elrejtese", u"0"),
        };
    case BeallitasPanel::Hazipenztar:
        return {
            Ceges(u"Házipénztár kell", u"1"),
            Ceges(u"Házipénztár papírtípus", u"A4"),
            Ceges(u"Házipénztár bevételi példány", u"3"),
            Ceges(u"Házipénztár kiadási példány", u"2"),
            Ceges(u"Házipénztár elotag", u""),
            Ceges(u"Pénztárbizonylaton cégnév feltüntetése", u"1"),
        };
    case BeallitasPanel::Nyomtato:
        // Nothing but values of this computer, so saving this panel doesn't write to the company's
        // database.
        return {
            Gepi(u"Nyomtató", u"Default"),
            Gepi(u"Tálca", u"Default"),
            Gepi(u"Duplex", u"0"),
            Gepi(u"Boríték nyomtató", u"Default"),
            Gepi(u"Boríték Tálca", u"Default"),
            Gepi(u"PDF AutoEmbedFonts", u"1"),
            Gepi(u"PDF quality", u"108"),
            Gepi(u"Margó felső", u"8"),
            Gepi(u"Margó alsó", u"8"),
            Gepi(u"BIZONYLAT Margó felső", u"8"),
            Gepi(u"BIZONYLAT Margó alsó", u"8"),
            Gepi(u"Lista nyomtatás brush", u"14474460", kSzinekSzakasz),
            Gepi(u"Lista font name", u"Palatino Linotype", QStringLiteral("Nyomtatás")),
        };
    case BeallitasPanel::Szinek: {
        // The grid colours of the login state with their defaults; the list shading belongs to
        // the printer panel.
        QList<TBeallitasKulcs> l;
        // A freshly made state holds the built-in colours, so the defaults are read from it
        // instead of being listed a second time.
        const MainAllapot alap;
        for (const FelhasznaloiSzin& sz : FelhasznaloiSzinek()) {
            // Recognised by the member it points to, not by its name. Without the skip, two panels
            // would save the same colour.
            if (sz.mezo == &MainAllapot::SzinListaNyomtatas)
                continue;
            l.push_back({QString::fromUtf16(sz.nev), QString::number(alap.*(sz.mezo)), true, kSzinekSzakasz});
        }
        // Stored without a section, unlike the colours above it.
        l.push_back(Gepi(u"Táblázat betűméret", u"8"));
        return l;
    }
    }
    // Reached only with a number that is none of the enumerators; such a panel has no keys.
    return {};
}

// Blanks around the number are allowed: " 14 " gives 14. Empty text, "abc", "12.5" and numbers too
// large for an int all give 0, so 0 also means "not a number" and fails the checks that ask for at
// least 1.
int Egesz(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

PanelHiba Hiba(const char16_t* kulcs, const QString& szoveg)
{
    return {QString::fromUtf16(kulcs), szoveg};
}

// Start number rewritten as a plain integer, at least 1; then the copies at least 1.
PanelHiba SorszamEsPeldany(TBeallitasErtekek& e, const char16_t* sorszam, const QString& sorszamUzenet,
                           const char16_t* peldany)
{
    // The brackets add the key if it is missing. Its empty text then becomes "0" and is refused by
    // the next test, while "007" is kept as "7".
    QString& s = e[QString::fromUtf16(sorszam)];
    s = EgeszSzoveg(s);
    if (Egesz(s) < 1)
        return Hiba(sorszam, sorszamUzenet);
    // The number of copies is only read: unlike the start number, it stays as typed.
    if (Egesz(e.value(QString::fromUtf16(peldany))) < 1)
        return Hiba(peldany, PeldanyszamUzenet);
    return {};
}

} // namespace

// The lists are built once, at the first call, and live until the program ends, so the reference
// may be kept.
const QList<TBeallitasKulcs>& PanelKulcsai(BeallitasPanel panel)
{
    static const QList<TBeallitasKulcs> kulcsok[] = {
        Kulcsok(BeallitasPanel::Ajanlat), Kulcsok(BeallitasPanel::Dijbekero),   Kulcsok(BeallitasPanel::Szallitolevel),
        Kulcsok(BeallitasPanel::TIG),     Kulcsok(BeallitasPanel::Hazipenztar), Kulcsok(BeallitasPanel::Nyomtato),
        Kulcsok(BeallitasPanel::Szinek),
    };
    // The enumerator's number is the index, so the array must list the panels in the order of the
    // enum. A panel added to one has to be added to the other at the same place.
    return kulcsok[static_cast<int>(panel)];
}

TBeallitasErtekek PanelBetoltese(QSqlDatabase ceg, BeallitasPanel panel)
{
    return BeallitasErtekekBetoltese(ceg, PanelKulcsai(panel));
}

bool PanelMentese(QSqlDatabase ceg, BeallitasPanel panel, const TBeallitasErtekek& ertekek)
{
    // Only the keys the values hold: a key left out keeps its stored value.
    QList<TBeallitasKulcs> kulcsok = PanelKulcsai(panel);
    // Works on a copy, as the list itself is shared by all callers. This is how the picture size
    // dropped by AjanlatEllenorzes keeps its stored value.
    kulcsok.removeIf([&](const TBeallitasKulcs& k) { return !ertekek.contains(k.kulcs); });
    // Without a company key the database is left out altogether, and the save can't fail on its
    // account.
    const bool cegesKulcs = std::any_of(kulcsok.begin(), kulcsok.end(),
                                        [](const TBeallitasKulcs& k) { return !k.gepi; });
    if (cegesKulcs && !CegesErtekekMentese(ceg, kulcsok, ertekek))
        return false;
    // This computer's values only once the company's are in.
    GepiErtekekMentese(kulcsok, ertekek);
    return true;
}

// The number as it will be stored: " 007 " becomes "7", and a text that is no number becomes "0".
QString EgeszSzoveg(const QString& szoveg)
{
    return QString::number(Egesz(szoveg));
}

// Only the exact text "0" counts as zero, and only when nullaIs is set; "00" or a blank is
// returned unchanged.
QString UresMezoPotlasa(const QString& szoveg, const QString& helyette, bool nullaIs)
{
    if (szoveg.isEmpty() || (nullaIs && szoveg == u"0"))
        return helyette;
    return szoveg;
}

// Takes the first letter between A and Z, in upper case: "12 b/3" gives "B". Accented letters are
// passed over, so "Éva" gives "V". Without such a letter the prefix is empty. "B" and "K" can come
// out of here and are refused later by HazipenztarEllenorzes.
QString TelephelyElotagSzurese(const QString& szoveg)
{
    for (QChar c : szoveg) {
        const QChar n = c.toUpper();
        if (n >= u'A' && n <= u'Z')
            return QString(n);
    }
    return {};
}

// Returns the first error only, after rewriting the numbers it has reached. The days are turned
// into a plain integer but have no lower limit, so an empty field becomes "0" and passes.
PanelHiba AjanlatEllenorzes(TBeallitasErtekek& e)
{
    QString& napok = e[QStringLiteral("Árajánlat esedékesség napok száma")];
    napok = EgeszSzoveg(napok);
    if (PanelHiba h = SorszamEsPeldany(e, u"Kezdő sorszám (ARAJANLAT)",
                                       QStringLiteral("Az árajánlat kezdő sorszámának legalább 1-től kell indulnia!"),
                                       u"Árajánlat példányszáma");
        !h.Ervenyes())
        return h;
    const QString meret = QStringLiteral("Árajánlat kép max méret");
    // With picture printing off, the size is dropped from the map instead of being checked: a
    // wrong size then can't block the save, and PanelMentese leaves the stored one alone.
    if (e.value(QStringLiteral("Kép nyomtatása ajánlaton")) != u"1") {
        e.remove(meret);
        return {};
    }
    e[meret] = EgeszSzoveg(e.value(meret));
    const int mm = Egesz(e.value(meret));
    // The limits themselves are allowed: 25 and 70 pass, 24 and 71 are refused.
    if (mm <= 24 || mm >= 71)
        return {meret, QStringLiteral("A kép méretének 25-70 milliméter közé kell esnie!")};
    return {};
}

PanelHiba DijbekeroEllenorzes(TBeallitasErtekek& e)
{
    return SorszamEsPeldany(e, u"Kezdő sorszám (DIJBEKERO)",
                            QStringLiteral("A díjbekérő kezdő sorszámának legalább 1-től kell indulnia!"),
                            u"Proforma példányszáma");
}

// Changes nothing in the map. A missing or unreadable number of copies reads as 0 and is refused
// like a typed zero.
PanelHiba SzallitolevelEllenorzes(const TBeallitasErtekek& e)
{
    const QString peldany = QStringLiteral("Szállítólevél példányszáma");
    if (Egesz(e.value(peldany)) < 1)
        return {peldany, PeldanyszamUzenet};
    return {};
}

PanelHiba TIGEllenorzes(TBeallitasErtekek& e)
{
    return SorszamEsPeldany(e, u"Kezdő sorszám (TELJIGAZOLAS)",
                            QStringLiteral("A teljesítési igazolás kezdő sorszámának legalább 1-től kell indulnia!"),
                            u"TIG példányszáma");
}

// The forbidden letters are refused even when the prefix is the stored one. After that an
// unchanged prefix passes without counting any records; a changed one passes only while
// PENZMOZGASOK has no row with "P" in PVAGYB.
PanelHiba HazipenztarEllenorzes(QSqlDatabase ceg, const TBeallitasErtekek& e)
{
    const QString kulcs = QStringLiteral("Házipénztár elotag");
    const QString elotag = e.value(kulcs);
    if (elotag == u"B" || elotag == u"K")
        return {kulcs, QStringLiteral("A telephely előtag betűjele nem lehet \"B\" vagy \"K\" betű!")};
    // Voucher numbers already given carry the old prefix.
    if (elotag != GetBeallitasKapcsolattal(ceg, kulcs, QString())
        && RekordokSzama(ceg, QStringLiteral("ID"), QStringLiteral("PENZMOZGASOK"), QStringLiteral("PVAGYB = ?"),
                         {QStringLiteral("P")})
               > 0)
        return {kulcs, QStringLiteral("A telephely előtag csak a házipénztárban történő első rögzítés előtt "
                                      "változtatható meg!")};
    return {};
}

// 7 and 14 are both accepted. An empty field reads as 0 and is refused.
PanelHiba SzinekEllenorzes(const TBeallitasErtekek& e)
{
    const QString kulcs = QStringLiteral("Táblázat betűméret");
    const int meret = Egesz(e.value(kulcs));
    if (meret < 7 || meret > 14)
        return {kulcs, QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!")};
    return {};
}

// Each pair is added up by itself and one large pair is enough: 50 + 50 is still accepted, 60 + 41
// is extreme. The default 8 + 8 is far below. Only the verdict is returned; no message is shown
// here.
bool SzelsosegesMargo(const TBeallitasErtekek& e)
{
    const auto osszeg = [&](const char16_t* felso, const char16_t* also) {
        return Egesz(e.value(QString::fromUtf16(felso))) + Egesz(e.value(QString::fromUtf16(also)));
    };
    return osszeg(u"Margó felső", u"Margó alsó") > 100
           || osszeg(u"BIZONYLAT Margó felső", u"BIZONYLAT Margó alsó") > 100;
}

// Built at the first call and shared afterwards. The second text of each pair is the value, and
// "0" is also the default of the "Duplex" key.
const TValasztoLista& DuplexValasztek()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Kikapcsolva", u"0"}, {u"Nyomtatóvezérelt leválogatás", u"1"}, {u"Szimulált leválogatás", u"2"}}, 0);
    return l;
}

const TValasztoLista& PdfModValasztek()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Beágyazott betűk nélkül (kis fájlméret)", u"0"}, {u"Beágyazott betűkkel (nagy fájlméret)", u"1"}}, 0);
    return l;
}

// The values are texts, not numbers: "DRAFT" stands among them, so a chosen value can't simply be
// converted to an integer. "108" is the default of the "PDF quality" key and has to stay in the
// list.
const TValasztoLista& PdfMinosegValasztek()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"Vázlat (formázás nélkül)", u"DRAFT"},
                                                              {u"Gyors", u"108"},
                                                              {u"Átlagos", u"125"},
                                                              {u"Jó", u"150"},
                                                              {u"Magas (lassú)", u"175"},
                                                              {u"Maximális (lassú)", u"200"}},
                                                             1);
    return l;
}

// A selection wins and is translated before it is saved. With nothing selected the stored name is
// returned untouched, so a printer absent from the list isn't lost; "Default" is used only when
// both are empty.
QString NyomtatoMentendo(const QString& kivalasztott, const QString& tarolt)
{
    if (!kivalasztott.isEmpty())
        return NyomtatoNevForditas(kivalasztott);
    return tarolt.isEmpty() ? QStringLiteral("Default") : tarolt;
}

// "Screen" is left out of the list. The other names go through the same translation that
// NyomtatoMentendo applies to the selected one.
QStringList NyomtatoListaMegjelenitve(const QStringList& nevek)
{
    QStringList l;
    for (const QString& n : nevek)
        if (n != u"Screen")
            l << NyomtatoNevForditas(n);
    return l;
}

// Tries the stored font, then the substitute, then the first in the list. value(0) gives an empty
// string for an empty list, where an index would be out of range.
QString BetutipusValasztas(const QStringList& lista, const QString& tarolt)
{
    if (lista.contains(tarolt))
        return tarolt;
    if (lista.contains(HelyettesitoBetutipus))
        return HelyettesitoBetutipus;
    return lista.value(0);
}

// Only the font size is taken from the given values. SzinekBetoltese isn't handed them, so newly
// chosen colours have to be saved before this call. The size isn't checked again: an empty one
// would become 0, which SzinekEllenorzes refuses beforehand.
void SzinekAlkalmazasa(const TBeallitasErtekek& e)
{
    MainAllapot& m = Main();
    SzinekBetoltese(m);
    m.TablazatBetuMeret = Egesz(e.value(QStringLiteral("Táblázat betűméret")));
}

void NyomtatoAlkalmazasa(const TBeallitasErtekek& e)
{
    // The number is the fallback for a missing or unusable value and repeats the default in the
    // printer panel's key list; the two must be changed together.
    Main().SzinListaNyomtatas = SzinErtekOlvasasa(e.value(QStringLiteral("Lista nyomtatás brush")), 14474460);
    PDFBeallitasokBetoltese();
}
