#pragma once
// An electronic invoice whose PDF is not uploaded yet: "A2024/00012" of 15 March 2024,
// EZODODOFILE "ELECTRONIC", on a company database with the program's schema.
#include <QSqlDatabase>
#include <QSqlQuery>

#include "core/lekerdezes.h"

namespace teszt {

// Inserts the invoice and answers its ID.
inline int FeltoltetlenEszamla(QSqlDatabase db)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, "
                           "UGYFELNEV, UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, "
                           "TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM, NAVSTATUS, EZODODOFILE) values "
                           "('A2024/00012', 2024, 12, 'K', 'K', 'U', 'U', 1, 'átutalás', '2024-03-15', "
                           "'2024-03-15', '2024-03-23', '0000', 1, 2, 'Ft', 1, 'ELECTRONIC') returning ID"));
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace teszt
