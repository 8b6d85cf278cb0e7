#pragma once
// The command line of the companion programs: one argument per parameter, NAME:value.
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/szovegrutinok.h"

namespace tars {

// NAME and value of an argument are split by the program's own routines.
using ::Cimresz;
using ::Ertekresz;

class Parameterek {
public:
    // The arguments without the program's own name. Names are upper-cased, the last
    // occurrence of a name wins, an argument without a colon is ignored. Double quotes are
    // dropped the way the Windows command-line splitting drops them, so NAME:"a b" and
    // NAME:a b arrive alike; a value therefore never holds a double quote.
    static Parameterek Beolvasas(const QStringList& argumentumok);

    // The command line held no argument at all (not even one without a colon).
    bool Ures() const { return m_argumentumSzam == 0; }
    bool Van(const QString& nev) const;
    // The text value; empty when the parameter was not given.
    QString Szoveg(const QString& nev, const QString& alap = QString()) const;
    // The integer value; the default when not given or not an integer.
    int Egesz(const QString& nev, int alap = 0) const;

private:
    qsizetype m_argumentumSzam = 0;
    QHash<QString, QString> m_ertekek;
};

} // namespace tars
