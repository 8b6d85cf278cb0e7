/*
 * Walks the script store's table names, creates the tables that do not exist yet and then runs the
 * index script, so a repeated call finds the tables in place and skips them.
 */
#include "core/cegessema.h"

#include "core/datamodule.h"
#include "core/scripttar.h"
#include "core/uzenet.h"

bool CegesTablakLetrehozasa(QSqlDatabase db)
{
    try {
        for (const QString& tabla : TScriptForm::TablaNevek()) {
            if (TablaLetezik(db, tabla))
                continue;
            if (!TablaLetrehozas(db, tabla, TScriptForm::Script(QStringLiteral("CreateTable") + tabla)))
                return false;
        }
    } catch (const AdatbazisHiba& e) {
        // The exception ends here: callers get false, and the index step is not reached.
        HibaUzenet(e.Szoveg());
        return false;
    }
    return IndexekLetrehozasa(db);
}

bool IndexekLetrehozasa(QSqlDatabase db)
{
    if (SQLScriptFuttatas(db, TScriptForm::Script(QStringLiteral("IndexekUpgrade")), false))
        return true;
    FigyelmeztetoUzenet(QStringLiteral("Az indexállományok létrehozása nem sikerült!"));
    return false;
}
