#pragma once
#include <QString>

// Where a register's rows come from. Select reads every field of a row, ID among them; its
// rows by id are read as "select x.* from (Select) x where x.id in (...)". Lista is a select
// with the same fields whose rows are the listed ones, read right after the temporary table
// was built and in its snapshot (the ids and the sort field of the opening); KesobbiLista
// finds the same rows at any later time (whole columns for another order or a search), empty
// when Lista does.
struct TNyilvForras {
    QString Select;
    QString Lista;
    QString KesobbiLista;
};
