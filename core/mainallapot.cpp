/*
 * Creates the shared state at the first call; later calls return it.
 */
#include "core/mainallapot.h"

MainAllapot& Main()
{
    static MainAllapot allapot;
    return allapot;
}
