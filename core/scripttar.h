#pragma once
// The SQL that creates the program's databases, compiled into the program: one text per
// script, reached by its name. A script is a list of lines run by SQLScriptFuttatas; every
// script ends with a "GO" line.
//
// Conventions of the creation scripts:
// - names unquoted (the server folds them to lower case);
// - primary keys and plain unique keys are named constraints; a unique key over character
//   columns is a unique index on lower() of them, under the key's name, so that it refuses
//   duplicates that differ only in case;
// - the server keeps no names for defaults: each default's name stands in the comment of its
//   column (col_description), where upgrades look it up.
#include <QString>
#include <QStringList>

// Registers the compiled-in resources of the schema (scripts and seed files); once is enough,
// later calls do nothing. Every reader of those resources calls it first.
void SemaForrasBetoltese();

// The store of scripts. It holds no window and no state: the scripts are resources.
class TScriptForm {
public:
    // The lines of the named script, the name in any case: the creation scripts
    // "CreateTable" + the table's name (CreateTableZododo ...), the system tables'
    // CreateTableRendszerCegek, CreateTableRendszerFelhasznalok, CreateTableRendszerJogosultsagok,
    // the administrator row FeltoltesFelhasznalok and the index script IndexekUpgrade.
    // Throws std::invalid_argument for an unknown name: running nothing in its place would
    // pass for success.
    static QStringList Script(const QString& nev);

    // True when the store has a script of that name.
    static bool VanScript(const QString& nev);

    // The 34 tables of a company database, in creation order.
    static QStringList TablaNevek();
};
