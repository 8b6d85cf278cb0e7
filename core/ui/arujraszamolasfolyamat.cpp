/*
 * Holds a FolyamatbanMunka for the length of the price recalculation, so its destructor runs after
 * the result is computed.
 */
#include "core/ui/arujraszamolasfolyamat.h"

#include "core/arujraszamolas.h"
#include "core/ui/folyamatban.h"

bool TermekArakUjraszamitasaFolyamatban(QWidget* hivo, QSqlDatabase db, bool bruttoMod, int egysegarTizedes,
                                        bool tizedesekMentese)
{
    FolyamatbanMunka munka(hivo, ArUjraszamolasUzenet);
    return TermekArakUjraszamitasa(db, bruttoMod, egysegarTizedes, tizedesekMentese);
}
