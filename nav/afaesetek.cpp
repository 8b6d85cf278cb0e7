/*
 * Keeps the cases of the 0 % VAT rates in one table and derives from it the labels, the codes, the
 * element names and the list offered to the user. A case is known by its position in the table,
 * and the same number is stored with the rates in the database. The lookup by label reverses the
 * way the list cuts its labels, so the two must change together. The rate check reads the distinct
 * rates of a temporary line table and talks to the user itself when it refuses one.
 */
#include "nav/afaesetek.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <iterator>

#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "nav/adoszamellenorzes.h"
#include "nav/navnormalizalo.h"

using namespace Qt::StringLiterals;

namespace {

struct AfaEset {
    const char16_t* Felirat;
    const char16_t* Elem; // empty: reported as a rate of 0
    // Written in upper case, because the lookup upper-cases the given code and then compares
    // exactly.
    QStringList RovidNevek;
};

// The cases 1 to 19 by id; the code of a case is the text in the last parentheses of its label.
const std::array<AfaEset, 19>& Esetek()
{
    // Row n is case n + 1, and afakulcs.navcaseid stores that number. Inserting or moving a row
    // would give the stored rates another meaning, so a new case belongs at the end, with the
    // array size raised.
    static const std::array<AfaEset, 19> t{{
        {u"Alanyi adómentes (AAM)", u"vatExemption", {u"AM"_s, u"AAM"_s}},
        {u"Tárgyi adómentes (TAM)", u"vatExemption", {u"TM"_s, u"TAM"_s, u"MA"_s, u"MAA"_s}},
        {u"EU-s termékértékesítés (KBAET)", u"vatExemption", {u"EUA"_s, u"KBAET"_s}},
        {u"EU-s új közlekedési eszköz értékesítés (KBAUK)", u"vatExemption", {u"KBAUK"_s}},
        {u"Termékexport harmadik országba (EAM)", u"vatExemption", {u"EAM"_s}},
        {u"Egyéb nemzetközi ügyletek miatti adómentesség (NAM)", u"vatExemption", {u"NAM"_s}},
        {u"ÁFA tárgyi hatályán kívül (ATK)", u"vatOutOfScope", {u"ÁKK"_s, u"AKK"_s, u"ÁTK"_s, u"ATK"_s}},
        {u"Területi hatályon kívül (THK)", u"vatOutOfScope", {u"TK"_s, u"THK"_s}},
        {u"EU fordított adózás ÁFA tv. 37.§ alapján (EUFAD37)", u"vatOutOfScope", {u"EUFAD37"_s}},
        {u"EU fordított adózás nem az ÁFA tv. 37.§ alapján (EUFADE)", u"vatOutOfScope", {u"EUFADE"_s}},
        {u"EU-ban teljesített nem fordított adózású ügylet (EUE)", u"vatOutOfScope", {u"EUE"_s}},
        {u"Harmadik országban teljesített ügylet (HO)", u"vatOutOfScope", {u"HO"_s}},
        {u"Belföldi fordított adózás (FAD)", u"vatDomesticReverseCharge", {u"FAD"_s}},
        {u"Különbözet szerinti szabályozás - utazási irodák (TRAVEL_AGENCY)",
         u"marginSchemeIndicator",
         {u"TRAVEL_AGENCY"_s}},
        {u"Különbözet szerinti szabályozás - használt cikkek (SECOND_HAND)",
         u"marginSchemeIndicator",
         {u"SECOND_HAND"_s}},
        {u"Különbözet szerinti szabályozás - műalkotások (ARTWORK)", u"marginSchemeIndicator", {u"ARTWORK"_s}},
        {u"Különbözet szerinti szabályozás - gyűjteménydarabok és régiségek (ANTIQUES)",
         u"marginSchemeIndicator",
         {u"ANTIQUES"_s}},
        {u"Nincs felszámított ÁFA az ÁFA tv. 17.§ alapján (NFA)", u"noVatCharge", {u"NFA"_s}},
        {u"ÁFA tv. 3/B melléklete szerint (pl. napilap értékesítése)", u"", {u"0%"_s}},
    }};
    return t;
}

// Gives null outside 1 to 19. The lookups use this as the end of their loops, so they follow the
// size of the table by themselves.
const AfaEset* Eset(int id)
{
    return id >= 1 && id <= static_cast<int>(Esetek().size()) ? &Esetek()[static_cast<size_t>(id - 1)] : nullptr;
}

// The two cases that the list shows with their full label.
bool TeljesFelirattal(int id)
{
    return id == 13 || id == 19;
}

// The temporary invoice line tables whose rates may be checked, as the server names them.
QString TetelTablaSqlNeve(const QString& nev)
{
    // A table name cannot be bound as a query parameter and is joined into the SQL text, so only
    // these two exact names get through.
    const QString n = TempTablaNev(nev).toLower();
    if (n != u"tempszamlatetel" && n != u"tempkeziszamlatetel")
        throw AdatbazisHiba(u"Ismeretlen tételtábla: "_s + nev);
    // pg_temp reaches only the connection's own temporary table, never a stored one.
    return u"pg_temp."_s + n;
}

} // namespace

// The flags are tested in the order elemMod, kodMod, feliratMod, and the first one set decides. An
// unknown id still has an element name, but its label and code are empty.
QString GetAfaCaseReason(int id, bool elemMod, bool kodMod, bool feliratMod)
{
    const AfaEset* e = Eset(id);
    if (elemMod)
        return e ? QString::fromUtf16(e->Elem) : u"noVatCharge"_s;
    if (!e)
        return {};
    const QString felirat = QString::fromUtf16(e->Felirat);
    const qsizetype nyito = felirat.lastIndexOf(u'(');
    if (kodMod) {
        const qsizetype zaro = felirat.lastIndexOf(u')');
        if (nyito < 0 || zaro < 0 || nyito > zaro)
            return {};
        // For "Alanyi adómentes (AAM)" the parentheses are at 17 and 21, so three characters from
        // 18 are taken: "AAM".
        const QString kod = felirat.mid(nyito + 1, zaro - nyito - 1);
        // The authority knows no THK: it is reported as a deal in a third country.
        return kod == u"THK" ? u"HO"_s : kod;
    }
    // The space before the parenthesis would remain after the cut, hence the trimming.
    if (feliratMod)
        return nyito < 0 ? felirat : felirat.left(nyito).trimmed();
    return felirat;
}

int GetAfaCaseReasonID(const QString& felirat, const QString& kod)
{
    const QString k = kod.trimmed().toUpper();
    // A code that is not blank decides alone: when it is unknown the result is 0, and the label is
    // not tried.
    if (!k.isEmpty()) {
        for (int id = 1; Eset(id); ++id) {
            if (Eset(id)->RovidNevek.contains(k))
                return id;
        }
        return 0;
    }
    const QString nagy = felirat.toUpper();
    // The list shows cases 13 and 19 with their parentheses and the others without. These two
    // endings tell which form the given label has, so that it is compared with labels of the same
    // form. "Alanyi adómentes" is compared with the cut labels and gives 1; "Belföldi fordított
    // adózás (FAD)" is compared with the full ones and gives 13.
    const bool teljes = nagy.contains(u"(FAD)"_s) || nagy.contains(u"(PL. NAPILAP ÉRTÉKESÍTÉSE)"_s);
    for (int id = 1; Eset(id); ++id) {
        // Only the endings above are sought regardless of case; the label itself must match
        // exactly.
        if (felirat == GetAfaCaseReason(id, false, false, !teljes))
            return id;
    }
    return 0;
}

QList<TAfaCaseElem> AfaCaseFeltolt()
{
    // The order is kept by hand, so a new case of the table appears in the list only when its id
    // is added here as well.
    static const int sorrend[] = {1, 7, 19, 13, 6, 11, 3, 4, 9, 10, 12, 17, 15, 16, 14, 18, 2, 5};
    QList<TAfaCaseElem> l{{0, u"<Nincs megadva>"_s}};
    // The label is cut by the same rule that GetAfaCaseReasonID expects, so a chosen text leads
    // back to its id. The first item matches no case and gives 0, which is its own number.
    for (int id : sorrend)
        l.append({id, GetAfaCaseReason(id, false, false, !TeljesFelirattal(id))});
    return l;
}

int AfaKodNavCasehez(QSqlDatabase db, int navCaseId)
{
    QSqlQuery q = PontosLekerdezes(db);
    // A NULL mark means not the default: it must sort after "T".
    LekerdezesFuttatas(q,
                       u"select id from afakulcs where kulcs=0 and navcaseid=? "
                       "order by alapertelmezett desc nulls last, id limit 1"_s,
                       {navCaseId});
    return q.next() ? q.value(0).toInt() : 0;
}

QString GetCustomerVatStatus(const QString& adoszam, const QString& euAdoszam, const QString& orszag)
{
    // The dash marks a private person and must be tested first, before the value is judged as a
    // tax number.
    if (adoszam == u"-")
        return u"PRIVATE_PERSON"_s;
    if (!IsMagyarAdoszam(adoszam, orszag))
        return u"OTHER"_s;
    const QString eu = CommunityVatNumberType(euAdoszam);
    // A customer who counts as Hungarian is still "OTHER" when the EU number is recognised and
    // begins with another country's code. An unrecognised EU number changes nothing.
    return !eu.isEmpty() && eu.left(2).toUpper() != u"HU" ? u"OTHER"_s : u"DOMESTIC"_s;
}

// The EU tax number does not decide whether the customer is Hungarian here.
QString NavOnlineZododoErvenyesAfakulcsok(QSqlDatabase db, const QString& tetelTabla, const QString& adoszam,
                                          const QString& /*euAdoszam*/, const QString& orszag, bool sztorno,
                                          bool erintettElozmeny, const QDate& teljesites)
{
    QSqlQuery q = PontosLekerdezes(db);
    // The grouping gives one row for each rate however many lines use it, so the user is not asked
    // again for every line. The order by id fixes which refused rate is reported first.
    LekerdezesFuttatas(q, u"select a.id, a.kulcs, a.navcaseid from "_s + TetelTablaSqlNeve(tetelTabla)
                              + u" tmp, afakulcs a where a.id = tmp.afakod "
                                "group by a.id, a.kulcs, a.navcaseid order by a.id"_s);
    static const Decimal engedett[] = {5, 7, 12, 18, 27};
    static const Decimal regiKulcsok[] = {20, 25};
    const auto benne = [](const auto& lista, const Decimal& d) {
        return std::find(std::begin(lista), std::end(lista), d) != std::end(lista);
    };
    QString eredmeny = u"1"_s;
    // Stops at the first rate that is not accepted, so one message or question is shown at most. A
    // table without rates gives "1".
    while (eredmeny == u"1" && q.next()) {
        const Decimal kulcs = Decimal::FromVariant(q.value(1));
        // Case 19 is refused whatever its rate when the date is before 2024: 31 December 2023
        // fails and 1 January 2024 passes. An invalid date does not trigger the refusal.
        const bool eset19 = q.value(2).toInt() == 19 && teljesites.isValid() && teljesites < QDate(2024, 1, 1);
        if (eset19) {
            eredmeny = u"0"_s;
        } else if (kulcs > Decimal(0)) {
            const Decimal r = Kerekites(2, kulcs);
            // The former rates stay for cancelling or modifying an invoice that was reported.
            if (!benne(engedett, r) && !((sztorno || erintettElozmeny) && benne(regiKulcsok, r)))
                eredmeny = u"0"_s;
        } else if (kulcs < Decimal(0)) {
            eredmeny = u"0"_s;
        }
        if (eredmeny != u"0")
            continue;
        if (eset19) {
            FigyelmeztetoUzenet(u"A megadott 0%-os ÁFA kulcs csak 2024-től alkalmazható!"_s, u"Figyelmeztetés"_s);
        } else if (!erintettElozmeny && !IsMagyarAdoszam(adoszam, orszag) && !IsMagyarorszag(orszag)) {
            if (IgenNemKerdes(u"Kérdés"_s,
                              u"Az alkalmazott ÁFA kulcs alapján a számla nem NAV bekötés érintett, így nem kerül "
                              "beküldésre a NAV-hoz!\nBiztos benne, hogy jó ÁFA kulcsot választott?"_s,
                              AlapValasz::Nem))
                eredmeny = u"N"_s;
        } else {
            FigyelmeztetoUzenet(SzamFormazas(2, kulcs)
                                    + u"%-os ÁFA kulcs NAV bekötést érintő számlánál nem megengedett!"_s,
                                u"Figyelmeztetés"_s);
        }
    }
    return eredmeny;
}
