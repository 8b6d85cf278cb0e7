/*
 * Turns a numeric reporting code into its Hungarian label through a fixed table, giving tests an
 * expected text to compare with what a window shows.
 */
#pragma once
// The labels of the invoices' reporting codes as the reporting machinery gives them, for tests
// of the windows that show them.
#include <QString>
#include <map>

namespace teszt {

// A code outside the table gives a null QString and no test failure: 1005 gives "Sikeres
// (üzenettel)", 2 gives nothing.
inline QString NavAllapotFelirat(int kod)
{
    // Built once, on the first call. Lookup goes by key, so the order of the entries is free, but
    // a code may stand here only once: the map would drop one of two equal keys without an error.
    static const std::map<int, QString> t{{1, QStringLiteral("Beküldés alatt")},
                                          {200, QStringLiteral("Vizsgálatra beküldve")},
                                          {300, QStringLiteral("Vizsgálat előtt")},
                                          {350, QStringLiteral("Vizsgálat folyamatban")},
                                          {1000, QStringLiteral("Sikeres")},
                                          {1005, QStringLiteral("Sikeres (üzenettel)")},
                                          {1010, QStringLiteral("Sikeresnek jelölve")},
                                          {90, QStringLiteral("Érvénytelenítés jelölés")},
                                          {210, QStringLiteral("Érvénytelenítés beküldve")},
                                          {360, QStringLiteral("Érvénytelenítésre vár")},
                                          {1020, QStringLiteral("Beküldés érvénytelenítve")},
                                          {510, QStringLiteral("Sikertelen érvénytelenítés")},
                                          {60, QStringLiteral("Hiba: Kapcsolat")},
                                          {40, QStringLiteral("Hiba: XML készítés")},
                                          {80, QStringLiteral("Hiba: Sikertelen beküldés")},
                                          {500, QStringLiteral("Hiba: Sikertelen feldolgozás")}};
    // find leaves the const map untouched, where operator[] would need to insert the missing code.
    const auto i = t.find(kod);
    return i == t.end() ? QString() : i->second;
}

} // namespace teszt
