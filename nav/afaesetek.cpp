#include "nav/afaesetek.h"

// First cut: the shape only; the case table follows.
QString GetAfaCaseReason(int, bool elemMod, bool, bool)
{
    return elemMod ? QStringLiteral("noVatCharge") : QString();
}
