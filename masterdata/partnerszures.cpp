/*
 * Turns the partner register's filter criteria into SQL conditions and matching readable lines.
 * The constant table ties each PartnerSzoveg index to a column, a label and a kind of match mode,
 * and both the reset and the condition builder read it. After PartnerSzuresTorlese the builder
 * adds nothing and answers false. PartnerSzuresFeltetelek appends to the caller's two lists
 * without clearing them first, so a caller wanting only this result passes empty ones.
 */
#include "masterdata/partnerszures.h"

#include <iterator>

#include <QRegularExpression>

namespace {

// Rows are looked up by the enum's number, so their order must be that of PartnerSzoveg; the
// assertion below notices a missing row but not two swapped ones. The columns carry the alias u,
// which the register's query has to give to UGYFEL.
constexpr TSzovegKriteriumLeiras kKriteriumok[] = {
    {"nev", 100, "u.szlanev", u"a név", false},
    {"orszag", 40, "u.szlaorszag", u"a számlázási címnél az ország", false},
    {"irsz", 10, "u.szlairsz", u"a számlázási címnél az irányítószám", false},
    {"varos", 40, "u.szlavaros", u"a számlázási címnél a város", false},
    {"cim", 100, "u.szlacim", u"a számlázási cím", false},
    {"posnev", 100, "u.posnev", u"a postázási címnél a címzett neve", false},
    {"posorszag", 40, "u.posorszag", u"a postázási címnél az ország", false},
    {"posirsz", 10, "u.posirsz", u"a postázási címnél az irányítószám", false},
    {"posvaros", 40, "u.posvaros", u"a postázási címnél a város", false},
    {"poscim", 100, "u.poscim", u"a postázási cím", false},
    {"kapcsolattarto", 100, "u.kapcsolattarto", u"a kapcsolattartó", false},
    {"telefonszam", 50, "u.telefon", u"a telefonszám", false},
    {"fax", 50, "u.fax", u"a faxszám", false},
    {"email", 255, "u.email", u"az e-mail cím", false},
    {"web", 100, "u.web", u"a weboldal címe", false},
    {"adoszam", 20, "u.adoszam", u"az adószám", false},
    {"euadoszam", 20, "u.euadoszam", u"az EU adószám", false},
    {"bankszamlaszam", 50, "u.bankzododoszam", u"a bankszámlaszám", false},
    {"megjegyzes", 255, "u.megjegyzes", u"a megjegyzés", true},
    {"megjegyzesszla", 255, "u.megjegyzesszla", u"a számla megjegyzés", true},
};
static_assert(std::size(kKriteriumok) == static_cast<std::size_t>(PartnerSzoveg::Darab));

void SzovegFeltetel(const TPartnerSzuroAdatok& a, PartnerSzoveg s, QStringList& feltetelek, QStringList& leiras,
                    bool& szur)
{
    const TSzovegKriteriumLeiras& k = kKriteriumok[static_cast<int>(s)];
    const TSzovegKriterium& ertek = a[s];
    const QString felirat = QString::fromUtf16(k.Felirat);
    const QString oszlop = QString::fromLatin1(k.Oszlop);
    // The two builders read Mod differently: 1 means an exact match for a name but "contains" for
    // a note. Swapping them would change the meaning of a filter without any error.
    if (k.KetValasztasos)
        szur |= SzuresSzovegFeltetel2(feltetelek, leiras, ertek.Ertek, felirat, oszlop, ertek.Mod);
    else
        szur |= SzuresSzovegFeltetel(feltetelek, leiras, ertek.Ertek, felirat, oszlop, ertek.Mod);
}

void Kijeloletlen(TSzuresCsopArray& tomb)
{
    for (TSzuresCsopRecord& r : tomb)
        r.Kijelolt = false;
}

} // namespace

std::span<const TSzovegKriteriumLeiras> PartnerSzovegKriteriumok()
{
    return kKriteriumok;
}

QStringList PartnerStatuszValasztasok()
{
    return {QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése"),
            QStringLiteral("csak inaktív (rejtett) partnerek megjelenítése"),
            QStringLiteral("minden partner megjelenítése")};
}

QStringList PartnerZododozasiModValasztasok()
{
    return {QStringLiteral("csak a papír számlás partnerek megjelenítése"),
            QStringLiteral("csak az elektronikus számlás partnerek megjelenítése"),
            QStringLiteral("csak ahol a számla típus nincs meghatározva"),
            QStringLiteral("minden partner megjelenítése")};
}

QString SzuroSzamSzoveg(const QString& mezoSzoveg)
{
    QString s = mezoSzoveg.trimmed();
    if (s.endsWith(QLatin1Char('%')))
        s.chop(1);
    // The Unicode option lets \s match a no-break space as well, which can stand between digit
    // groups.
    static const QRegularExpression kTerkoz(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList darabok = s.split(kTerkoz, Qt::SkipEmptyParts);
    // "1 234,50 Ft" splits into "1", "234,50" and "Ft"; the last piece has no digit, so it is
    // dropped and "1234,50" remains. A single piece is kept even without digits: "abc" must not
    // turn into an empty limit, which would look like no limit at all.
    if (darabok.size() > 1 && !darabok.last().contains(QRegularExpression(QStringLiteral("\\d"))))
        darabok.removeLast();
    return darabok.join(QString());
}

void PartnerSzuresTorlese(TPartnerSzuroAdatok& a)
{
    for (std::size_t i = 0; i < a.Szoveg.size(); ++i) {
        a.Szoveg[i].Ertek.clear();
        // Notes are searched anywhere by default: they rarely start with the word looked for.
        a.Szoveg[i].Mod = kKriteriumok[i].KetValasztasos ? 1 : 0;
    }
    a.Kodtol.clear();
    a.Kodig.clear();
    a.Kedvtol.clear();
    a.Kedvig.clear();
    Kijeloletlen(a.PartnerCsop1Szures);
    Kijeloletlen(a.FizmodSzures);
    Kijeloletlen(a.ArkategoriaSzures);
    a.Statusz = PartnerStatuszMind;
    a.ZododozasiMod = PartnerZododozasiModMind;
}

bool PartnerSzuresFeltetelek(const TPartnerSzuroAdatok& a, bool vegyesZododozas, QStringList& feltetelek,
                             QStringList& leiras)
{
    // The operator |= runs its right side each time. With a short-circuiting || the first
    // criterion that filters would suppress the conditions of those after it.
    bool szur = false;
    szur |= SzuresTolIgFeltetel(feltetelek, leiras, a.Kodtol, QStringLiteral("ügyfélkód"), QStringLiteral("u.id"),
                                a.Kodig);
    // Covers the first eighteen criteria. The two notes follow by hand, because the invoice note
    // is listed before the general one, the reverse of the enum. A criterion added between these
    // bounds is picked up here; one added after Bankszamlaszam needs its own call.
    for (int i = static_cast<int>(PartnerSzoveg::Nev); i <= static_cast<int>(PartnerSzoveg::Bankszamlaszam); ++i)
        SzovegFeltetel(a, static_cast<PartnerSzoveg>(i), feltetelek, leiras, szur);
    SzovegFeltetel(a, PartnerSzoveg::Megjegyzesszla, feltetelek, leiras, szur);
    SzovegFeltetel(a, PartnerSzoveg::Megjegyzes, feltetelek, leiras, szur);
    szur |= SzuresTolIgFeltetel(feltetelek, leiras, SzuroSzamSzoveg(a.Kedvtol),
                                QStringLiteral("az alapértelmezett kedvezmény"), QStringLiteral("u.kedvezmeny"),
                                SzuroSzamSzoveg(a.Kedvig));
    szur |= CsoportSzuresFeltetel(feltetelek, leiras, a.PartnerCsop1Szures, QStringLiteral("a partnercsoport"),
                                  QStringLiteral("u.csoport1"));
    szur |= CsoportSzuresFeltetel(feltetelek, leiras, a.FizmodSzures, QStringLiteral("az alapértelmezett fizetési mód"),
                                  QStringLiteral("u.fizmodkod"));
    szur |= CsoportSzuresFeltetel(feltetelek, leiras, a.ArkategoriaSzures, QStringLiteral("árkategória"),
                                  QStringLiteral("u.arkategid"));

    // The index of the chosen status picks both the condition and its readable text, so this order
    // must match PartnerStatuszValasztasok: 0 is active, 1 hidden.
    static const char* const kStatusz[] = {" AND u.torolt is null ", " AND u.torolt='T' "};
    // The bound keeps the "every partner" choice, and any index out of range, away from the
    // two-element array.
    if (a.Statusz >= 0 && a.Statusz < PartnerStatuszMind) {
        feltetelek << QString::fromLatin1(kStatusz[a.Statusz]);
        leiras << PartnerStatuszValasztasok().at(a.Statusz) + QLatin1Char(',');
        szur = true;
    }
    static const char* const kMod[] = {" AND u.zododozasimod='P' ", " AND u.zododozasimod='E' ",
                                       " AND u.zododozasimod is null "};
    // A kind other than the last has no effect while vegyesZododozas is false. Otherwise 2 picks
    // the partners whose kind is NULL.
    if (vegyesZododozas && a.ZododozasiMod >= 0 && a.ZododozasiMod < PartnerZododozasiModMind) {
        feltetelek << QString::fromLatin1(kMod[a.ZododozasiMod]);
        leiras << PartnerZododozasiModValasztasok().at(a.ZododozasiMod) + QLatin1Char(',');
        szur = true;
    }
    return szur;
}
