/*
 * The model can only open once the register's temporary table exists, so both steps share one
 * transaction here.
 */
#include "core/nyilvmegnyitas.h"

#include <QSqlQuery>

#include "core/nyilvmodell.h"
#include "core/rekordlekerdezes.h"

TNyilvMegnyitasEredmeny NyilvMegnyitas(QSqlDatabase db, TNyilvModell& modell, const TNyilvTempTablaEpito& epito,
                                       const std::function<TNyilvForras()>& forras, const QString& rendezoMezo,
                                       bool csokkeno)
{
    modell.Lezaras();
    TNyilvMegnyitasEredmeny e;
    try {
        AdatbazisTranzakcio tr(db);
        QSqlQuery elkulonites = PontosLekerdezes(db);
        // Has to run before any query of the transaction, since the isolation level cannot change
        // after one.
        LekerdezesFuttatas(elkulonites, QStringLiteral("set transaction isolation level repeatable read"));
        e.Szurt = epito(e.Leiras);
        modell.Megnyitas(db, forras(), rendezoMezo, csokkeno);
        tr.commit();
    } catch (const AdatbazisHiba&) {
        // A failed commit comes after the model has opened, so it is closed again.
        modell.Lezaras();
        throw;
    }
    return e;
}

TNyilvForras TempTablaForras(const QString& tempTabla)
{
    const QString tabla = TempTablaNev(tempTabla);
    // A table name cannot be bound as a parameter, so it is checked before joining the text.
    SqlNevEllenorzes(tabla);
    return {QStringLiteral("select * from ") + tabla,
            QStringLiteral("select * from ") + tabla + QStringLiteral(" where id>0"), QString()};
}
