/*
 * Calculates and formats the change for one payable, independently of any window. The decimals are
 * settled at construction; AtvettBeallitas stores the amount received, and the change is derived
 * from it at each call, so Szoveg and Rendben work with the latest input.
 */
#include "invoice/visszajaro.h"

#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "core/xmlszoveg.h"

TVisszajaroSzamitas::TVisszajaroSzamitas(const QString& devizanem, int tizedesVeg, const Decimal& fizetendo)
    : TVisszajaroSzamitas(devizanem, tizedesVeg, fizetendo, Main().ForintTizedes)
{}

TVisszajaroSzamitas::TVisszajaroSzamitas(const QString& devizanem, int tizedesVeg, const Decimal& fizetendo,
                                         int forintTizedes)
    : Devizanem(devizanem), Tizedes(GetDevizaTizedes(tizedesVeg, devizanem, forintTizedes)), Fizetendo(fizetendo)
{}

QString TVisszajaroSzamitas::Szoveg(const Decimal& osszeg) const
{
    return SzamFormazas(Tizedes, osszeg) + u' ' + Devizanem;
}

void TVisszajaroSzamitas::AtvettBeallitas(const QString& szoveg)
{
    Atvett = SzamErtelmezes(szoveg, u',');
}

// A change of exactly zero passes; a negative one warns here, so callers need no message of their
// own.
bool TVisszajaroSzamitas::Rendben() const
{
    if (Visszajaro() >= Decimal())
        return true;
    FigyelmeztetoUzenet(VisszajaroKevesUzenet);
    return false;
}
