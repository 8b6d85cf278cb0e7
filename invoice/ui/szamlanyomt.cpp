#include "invoice/ui/szamlanyomt.h"

// First cut: nothing is printed yet.
bool TZododoNyomtForm::Nyomtatas(int, const QString&, int, const QString&, const QString&)
{
    return false;
}

bool SzamlaNyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa)
{
    TZododoNyomtForm f;
    return f.Nyomtatas(id, eszkoz, mod, tabla, mappa);
}
