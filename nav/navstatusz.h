#pragma once
// The mark of a due status poll of the tax authority's online invoice service.
#include "core/mainallapot.h"

// A poll is due for a company with an online-invoice account (a non-empty "NAVONLINE-USER"),
// never on a support machine or in a training company.
bool NavStatuszLekerdezesEsedekes(const MainAllapot& a, bool navFiokVan);
