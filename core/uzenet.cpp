#include "core/uzenet.h"

#include <cstdio>

namespace {

bool AlapMegjelenito(UzenetTipus tipus, const QString& cim, const QString& szoveg, AlapValasz)
{
    // Without a window library (companion programs, tools) the message goes to stderr.
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(cim), qUtf8Printable(szoveg));
    return tipus != UzenetTipus::Kerdes;
}

UzenetMegjelenito& Megjelenito()
{
    static UzenetMegjelenito m = AlapMegjelenito;
    return m;
}

} // namespace

UzenetMegjelenito SetUzenetMegjelenito(UzenetMegjelenito m)
{
    UzenetMegjelenito regi = Megjelenito();
    Megjelenito() = m ? std::move(m) : UzenetMegjelenito(AlapMegjelenito);
    return regi;
}

void FigyelmeztetoUzenet(const QString& szoveg, const QString& cim)
{
    Megjelenito()(UzenetTipus::Figyelmeztetes, cim, szoveg, AlapValasz::Igen);
}

void InformacioUzenet(const QString& szoveg, const QString& cim)
{
    Megjelenito()(UzenetTipus::Informacio, cim, szoveg, AlapValasz::Igen);
}

void HibaUzenet(const QString& szoveg)
{
    Megjelenito()(UzenetTipus::Hiba, QStringLiteral("Hibaüzenet"), szoveg, AlapValasz::Igen);
}

bool IgenNemKerdes(const QString& cim, const QString& szoveg, AlapValasz alap)
{
    return Megjelenito()(UzenetTipus::Kerdes, cim, szoveg, alap);
}
