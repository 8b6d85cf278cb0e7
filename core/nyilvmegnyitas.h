#pragma once
// Opening a register: its temporary list and its model's ids in one snapshot.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/nyilvforras.h"

class TNyilvModell;

// A register's own part of the opening: builds its temporary table on the connection (it begins
// no transaction of its own), adds the readable lines of its filter and answers whether the
// list is filtered. Throws AdatbazisHiba.
using TNyilvTempTablaEpito = std::function<bool(QStringList& leiras)>;

struct TNyilvMegnyitasEredmeny {
    bool Szurt = false;
    QStringList Leiras;
};

// Closes the model, then in one REPEATABLE READ transaction builds the temporary table and
// opens the model on forras() ordered by the field: a list select that repeats the temporary
// table's conditions instead of joining it finds the same rows. forras is asked after the
// build, so it may use what the build found. On an error the model stays closed and
// AdatbazisHiba goes on up.
TNyilvMegnyitasEredmeny NyilvMegnyitas(QSqlDatabase db, TNyilvModell& modell, const TNyilvTempTablaEpito& epito,
                                       const std::function<TNyilvForras()>& forras, const QString& rendezoMezo,
                                       bool csokkeno);

// The list of a temporary table as it is: "select * from <temp>", its rows with id > 0.
TNyilvForras TempTablaForras(const QString& tempTabla);
