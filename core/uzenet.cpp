#include "core/uzenet.h"

#include <cstdio>

namespace {

bool AlapMegjelenito(UzenetTipus tipus, const QString& cim, const QString& szoveg, AlapValasz)
{
    // Without a window library (companion programs, tools) the message goes to stderr.
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(cim), qUtf8Printable(szoveg));
    return tipus != UzenetTipus::Kerdes;
}

// A box with nothing in it would tell the user nothing at all.
QString Kitoltott(const QString& szoveg)
{
    return szoveg.trimmed().isEmpty() ? UresUzenetHelyett : szoveg;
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
    Megjelenito()(UzenetTipus::Figyelmeztetes, cim, Kitoltott(szoveg), AlapValasz::Igen);
}

void InformacioUzenet(const QString& szoveg, const QString& cim)
{
    Megjelenito()(UzenetTipus::Informacio, cim, szoveg, AlapValasz::Igen);
}

void HibaUzenet(const QString& szoveg)
{
    Megjelenito()(UzenetTipus::Hiba, QStringLiteral("Hibaüzenet"), Kitoltott(szoveg), AlapValasz::Igen);
}

bool IgenNemKerdes(const QString& cim, const QString& szoveg, AlapValasz alap)
{
    return Megjelenito()(UzenetTipus::Kerdes, cim, szoveg, alap);
}
