#pragma once
// The start-up values of the main window: installation values, command line, data source.
#include <QStringList>

#include "core/mainallapot.h"

// The command line, argument by argument (without the program's own name): "-RESET", "-KEPPDF",
// "-U<login>", "-P<password>", "-S<data source>", recognised by their beginning, any case; a later
// argument overrides an earlier one; anything else is ignored. Returns true when "-P" was given.
bool ParancssorFeldolgozas(const QStringList& argumentumok, MainAllapot& a);

// Empty data source: this computer + "\ZELMORAVIT"; no "\": "\ZELMORAVIT" appended; a trailing
// "\\" names the server's default instance. Fills SzerverGepNev and SQLPeldanyNev.
void AdatforrasNormalizalas(MainAllapot& a);

// True when this computer hosts the server (its name occurs in the data source).
bool HelyiSzerver(const MainAllapot& a);

// Installation and user values read at start-up (support machine, program folder, SQL login,
// data source, navigation key, grid font size, product filter memory).
void TelepitesiErtekekBeolvasasa(MainAllapot& a, const QString& alapProgramUtvonal);
void FelhasznaloiErtekekBeolvasasa(MainAllapot& a);

// The SQL password when no "-P" was given: the password file's entry for the server, else the
// installation's default password (the second one when "OLDSQLPASS" is "1").
QString SQLJelszoMeghatarozasa(const MainAllapot& a);
