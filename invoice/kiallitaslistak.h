#pragma once
// The choice lists of the invoice window: payment methods and invoice groups (deleted rows
// hidden except the one the opened document uses), currencies with their decimals, the print
// languages, the invoice note templates and the short names of the VAT rates for the grid.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "invoice/szamlaallapot.h"
#include "masterdata/torzslistak.h"

struct TKiallitasDeviza {
    int Id = 0;
    QString Megnevezes;
    bool Alapertelmezett = false;
    int TizedesEar = 0;  // unit prices
    int TizedesResz = 0; // line amounts
    int TizedesVeg = 0;  // totals
    bool operator==(const TKiallitasDeviza&) const = default;
};

struct TKiallitasListak {
    QList<TValasztoElem> Fizmodok; // by name
    QList<TKiallitasDeviza> Devizak;
    QList<TValasztoElem> Nyelvek;   // by SORREND, then name
    QList<TValasztoElem> Csoportok; // invoice groups (type 'K'), by name
    QList<TValasztoElem> Sablonok;  // invoice note templates (type 'S'), by name
    QHash<int, QString> AfaRovidnevek;
};

// The lists for a window opened as ny says. Throws AdatbazisHiba.
TKiallitasListak KiallitasListakBetoltese(QSqlDatabase db, const TSzamlaNyitas& ny);

// The default row of a list (ALAPERTELMEZETT 'T'), else the first; 0 for an empty list.
int AlapertelmezettElem(const QList<TValasztoElem>& lista);
