#pragma once
// Ticking the entries of a check-list filter by value in tests.
#include <QStringList>

#include "core/szuresfeltetel.h"

namespace teszt {

// Ticks the entries whose values are given, unticks the others.
inline void Pipa(TSzuresCsopArray& t, const QStringList& ertekek)
{
    for (TSzuresCsopRecord& r : t)
        r.Kijelolt = ertekek.contains(r.Ertek);
}

} // namespace teszt
