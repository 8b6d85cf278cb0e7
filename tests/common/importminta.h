#pragma once
// The sample spreadsheets of the import tests, in the source tree.
#include <QString>

namespace teszt {

inline QString ImportMinta(const char* nev)
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/masterdata/testdata/import/")
           + QString::fromLatin1(nev);
}

} // namespace teszt
