#include "nav/navstatusz.h"

bool NavStatuszLekerdezesEsedekes(const MainAllapot& a, bool navFiokVan)
{
    return !a.HelpdeskGep && !a.OktatasiCeg && navFiokVan;
}
