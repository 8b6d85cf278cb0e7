#pragma once
#include <QString>

// Where a register's rows come from. Select reads every field of a row, ID among them; its
// rows by id are read as "select x.* from (Select) x where x.id in (...)". Lista is a select
// with the same fields whose rows are the listed ones (the model reads the ids and whole
// columns through it).
struct TNyilvForras {
    QString Select;
    QString Lista;
};
