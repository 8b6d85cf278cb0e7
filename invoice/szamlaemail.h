#pragma once
// What the e-mail of an issued invoice reads and writes: the invoice's data for the composer,
// and its sent mark.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"

struct TSzamlaEmailAdatok {
    int UgyfelId = 0;
    QString UgyfelNev;
    QString ZododoSzam;
    QString EszamlaFajl; // EZODODOFILE trimmed: empty for a paper invoice
    Decimal Fizetendo;
    QString TizedesBeallitasok;
    QDate Esedekesseg;
    QString Devizanem;
    QString FizmodNyomt;
};
// Nothing when the invoice is gone. Throws AdatbazisHiba.
std::optional<TSzamlaEmailAdatok> SzamlaEmailAdatok(QSqlDatabase db, int zododoId);
// KIKULDVE 'T' (or cleared) with the version raised. Throws AdatbazisHiba.
void SzamlaKikuldveJeloles(QSqlDatabase db, int zododoId, bool kikuldve = true);
