#pragma once
// The online taxpayer query of the tax authority's service behind every window that asks it:
// the invoice window's validation, the settings window's company tax number, the partner
// editor and the address dialog. The program connects them once at start-up.
#include "nav/adoszamonline.h"

// Sets the query that new windows start with, on the company connection of the moment of
// each query.
void AdoszamLekerdezesekBekotese(const TAdoszamOnlineKornyezet& k = {});
// Takes it away again (new windows check tax numbers offline).
void AdoszamLekerdezesekLevalasztasa();
