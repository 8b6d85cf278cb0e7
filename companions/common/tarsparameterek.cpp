/*
 * Splits each argument at its first colon and keeps the values in a hash under upper-cased names;
 * the lookups upper-case the requested name too, so both sides must keep doing so.
 */
#include "companions/common/tarsparameterek.h"

namespace tars {

Parameterek Parameterek::Beolvasas(const QStringList& argumentumok)
{
    Parameterek p;
    p.m_argumentumSzam = argumentumok.size();
    for (QString arg : argumentumok) {
        // Done before the split, so a quote opening the whole argument does not become part of the
        // name.
        arg.remove(u'"');
        const QString nev = Cimresz(arg, u':').toUpper();
        if (nev.isEmpty())
            continue;
        p.m_ertekek.insert(nev, Ertekresz(arg, u':'));
    }
    return p;
}

bool Parameterek::Van(const QString& nev) const
{
    return m_ertekek.contains(nev.toUpper());
}

QString Parameterek::Szoveg(const QString& nev, const QString& alap) const
{
    return m_ertekek.value(nev.toUpper(), alap);
}

int Parameterek::Egesz(const QString& nev, int alap) const
{
    const auto it = m_ertekek.constFind(nev.toUpper());
    if (it == m_ertekek.constEnd())
        return alap;
    bool ok = false;
    const int n = it->toInt(&ok, 10);
    return ok ? n : alap;
}

} // namespace tars
