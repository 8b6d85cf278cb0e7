#include "core/uzenet.h"

#include <cstdio>

namespace {

bool AlapMegjelenito(UzenetTipus tipus, const QString& cim, const QString& szoveg)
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
    Megjelenito()(UzenetTipus::Figyelmeztetes, cim, szoveg);
}

void InformacioUzenet(const QString& szoveg, const QString& cim)
{
    Megjelenito()(UzenetTipus::Informacio, cim, szoveg);
}

void HibaUzenet(const QString& szoveg)
{
    Megjelenito()(UzenetTipus::Hiba, QStringLiteral("Hibaüzenet"), szoveg);
}

bool IgenNemKerdes(const QString& cim, const QString& szoveg)
{
    return Megjelenito()(UzenetTipus::Kerdes, cim, szoveg);
}
