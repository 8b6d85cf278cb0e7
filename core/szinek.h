#pragma once
// The colour scheme of the login state: the fixed colours and the colours that the user may
// change, stored per user in section "Színek" as the decimal text of a $00BBGGRR value.
#include <QString>
#include <span>

#include "core/mainallapot.h"

inline const QString kSzinekSzakasz = QStringLiteral("Színek");

// One colour the user may change: the value name in section "Színek" and its field.
struct FelhasznaloiSzin {
    const char16_t* nev;
    TColor MainAllapot::*mezo;
};

// The user colours in the order the settings window lists them.
std::span<const FelhasznaloiSzin> FelhasznaloiSzinek();

// A stored colour value: decimal text of 0 .. $FFFFFF; anything else reads as the default.
TColor SzinErtekOlvasasa(const QString& szoveg, TColor alapertek);

// Sets the fixed colours, then reads the user colours from the settings; a missing or
// unreadable value gives the colour's default.
void SzinekBetoltese(MainAllapot& m);
