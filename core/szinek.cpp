/*
 * Fills the colour fields of a MainAllapot from the stored settings. One table pairs each
 * user-selectable colour's settings name with its member; the other lists the members that go back
 * to their defaults. SzinekBetoltese walks both, and SzinErtekOlvasasa decides whether a stored
 * text is usable.
 */
#include "core/szinek.h"

#include <iterator>

#include "core/regbeallitas.h"

namespace {

// The names are the keys under which the colours are looked up, so renaming one leaves its stored
// value unread and the default is used.
const FelhasznaloiSzin kFelhasznaloiSzinek[] = {
    {u"Számla normál", &MainAllapot::SzinZododoNormal},
    {u"Számla nincs nyomtatva", &MainAllapot::SzinZododoNincsNyomtatva},
    {u"Számla storno", &MainAllapot::SzinZododoStorno},
    {u"Számla helyesbítő", &MainAllapot::SzinZododoHelyesbito},
    {u"GridTörölt", &MainAllapot::SzinGridTorolt},
    {u"Számla kintlévőség", &MainAllapot::SzinZododoKintlevoseg},
    {u"Számla lejárt kintlévőség", &MainAllapot::SzinZododoLejartKintlevoseg},
    {u"Számla késedelmes fizető", &MainAllapot::SzinZododoKesedelmesFizeto},
    {u"Státusz sikeres", &MainAllapot::SzinStatuszSikeres},
    {u"Státusz sikertelen", &MainAllapot::SzinStatuszSikertelen},
    {u"Házipénztár figyelmeztetés", &MainAllapot::SzinHazipenztarFigyelmeztetes},
    {u"Házipénztár zárás", &MainAllapot::SzinHazipenztarZaras},
    {u"Aktuális sor", &MainAllapot::SzinAktualisSor},
    {u"Lista nyomtatás brush", &MainAllapot::SzinListaNyomtatas},
};
static_assert(std::size(kFelhasznaloiSzinek) == 14);

// The fixed colours are never stored; they are the login state's own values.
constexpr TColor MainAllapot::*kFixSzinek[] = {
    &MainAllapot::SzinAblakHatter,   &MainAllapot::SzinFejlecHatter, &MainAllapot::SzinFejlecVonal,
    &MainAllapot::SzinGomb,          &MainAllapot::SzinGombPanel,    &MainAllapot::SzinFelirat,
    &MainAllapot::SzinLink,          &MainAllapot::SzinKiemeltLink,  &MainAllapot::SzinFigyelemHatter,
    &MainAllapot::SzinFigyelemKeret, &MainAllapot::SzinUzenetPanel,
};

} // namespace

// The span points to a static table, so callers may keep it.
std::span<const FelhasznaloiSzin> FelhasznaloiSzinek()
{
    return kFelhasznaloiSzinek;
}

TColor SzinErtekOlvasasa(const QString& szoveg, TColor alapertek)
{
    bool ok = false;
    const qlonglong n = szoveg.trimmed().toLongLong(&ok, 10);
    // Negative values are system colours of another platform; they have no meaning here.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return alapertek;
    return static_cast<TColor>(n);
}

void SzinekBetoltese(MainAllapot& m)
{
    // A fresh object supplies the defaults, so the result does not depend on the colours m held
    // before, and loading can be repeated.
    const MainAllapot alap;
    for (TColor MainAllapot::*mezo : kFixSzinek)
        m.*mezo = alap.*mezo;
    for (const FelhasznaloiSzin& sz : kFelhasznaloiSzinek) {
        const TColor alapertek = alap.*(sz.mezo);
        const QString tarolt = GetRegFuggo(true, kSzinekSzakasz, QString::fromUtf16(sz.nev), QString());
        m.*(sz.mezo) = SzinErtekOlvasasa(tarolt, alapertek);
    }
}
