#pragma once
// The choice lists of the partner and product editors and of their filter dialogs. Every
// routine throws AdatbazisHiba on a database error unless it says otherwise.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"
#include "core/szuresfeltetel.h"

// One row of an editor's choice list.
struct TValasztoElem {
    int Id = 0;
    QString Megnevezes;
    bool Alapertelmezett = false; // ALAPERTELMEZETT = 'T'
    Decimal Kulcs;                // VAT rates only: the rate in percent
    bool operator==(const TValasztoElem&) const = default;
};

// The rows still in use, and the one that the row being changed (modositandoId) or copied
// (masolandoId) holds even when it is no longer in use: partner groups and payment methods
// by name, product groups by name, VAT rates by rate descending, then long name.
QList<TValasztoElem> PartnerCsoportValasztek(QSqlDatabase db, int masolandoId, int modositandoId);
QList<TValasztoElem> FizmodValasztek(QSqlDatabase db, int masolandoId, int modositandoId);
QList<TValasztoElem> TermekCsoportValasztek(QSqlDatabase db, int masolandoId, int modositandoId);
QList<TValasztoElem> AfakulcsValasztek(QSqlDatabase db, int masolandoId, int modositandoId);

// The filter dialogs' ticked lists, rows in use only: partner groups and payment methods with
// "(Üres)", product groups with it, VAT rates without. As CsoportListaFeltoltes: on a read
// error the list stays empty, the error is shown and the answer is false.
bool PartnerCsoportSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb);
bool FizmodSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb);
bool TermekCsoportSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb);
bool AfakulcsSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb);
