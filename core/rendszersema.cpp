/*
 * Brings the tables of the system database up to the state the program needs and records the first
 * user. RendszerTablakEllenorzese drives the steps on one connection and stops at the first that
 * returns false. The helpers hand failures back as false, while an AdatbazisHiba thrown on the way
 * is caught there and shown. Only the recording of the administrator opens a transaction; the
 * table steps before it stand by themselves.
 */
#include "core/rendszersema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/datamodule.h"
#include "core/regbeallitas.h"
#include "core/scripttar.h"
#include "core/uzenet.h"

namespace {

// Serves both as the limit to test against and as the new length, so a column widened once passes
// the test on the next call.
constexpr int kJelszoHossz = 200;

void Kiir(const StatuszKiiro& kiiro, const QString& szoveg)
{
    if (kiiro)
        kiiro(szoveg);
}

bool Futtat(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q = PontosLekerdezes(db);
    return LekerdezesProbalas(q, sql);
}

// Creates the table from its script when it is missing.
bool TablaPotlas(QSqlDatabase db, const QString& tabla, const QString& scriptNev)
{
    // An existing table is accepted as it stands; its columns are not compared with the script.
    if (TablaLetezik(db, tabla))
        return true;
    return TablaLetrehozas(db, tabla, TScriptForm::Script(scriptNev));
}

bool CegekFrissitese(QSqlDatabase db, const StatuszKiiro& kiiro)
{
    if (!TablaLetezik(db, QStringLiteral("CEGEK")))
        return TablaLetrehozas(db, QStringLiteral("CEGEK"),
                               TScriptForm::Script(QStringLiteral("CreateTableRendszerCegek")));
    // A table just created from the script returns above, so the script itself has to contain
    // UTOLSOMENTES; otherwise the column would come only with the next run.
    if (MezoLetezik(db, QStringLiteral("CEGEK"), QStringLiteral("UTOLSOMENTES")))
        return true;
    Kiir(kiiro, QStringLiteral("CEGEK tábla frissítése"));
    if (Futtat(db, QStringLiteral("ALTER TABLE CEGEK ADD UTOLSOMENTES timestamp NULL")))
        return true;
    FigyelmeztetoUzenet(QStringLiteral("A CEGEK tábla frissítése (UTOLSOMENTES mező hozzáadása) nem sikerült!"));
    return false;
}

// True when the table holds no row; a failed count throws.
bool Ures(QSqlDatabase db, const QString& tabla)
{
    // The name is joined into the SQL text because a table name cannot be bound as a parameter,
    // hence the check before it is used.
    SqlNevEllenorzes(tabla);
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + tabla + QStringLiteral(")"));
    return !(q.next() && q.value(0).toBool());
}

bool RendszergazdaRogzitese(QSqlDatabase db, const JelszoTaroltForma& jelszoForma)
{
    const QString hiba = QStringLiteral("A Rendszergazda felhasználó rögzítése nem sikerült!");
    const QString kezdoJelszo = GetRegFuggo(false, QString(), RendszergazdaKezdoJelszoBeallitas, QString());
    // Stays empty when no initial password is configured; the update step below is then skipped.
    QString tarolt;
    if (!kezdoJelszo.isEmpty()) {
        // Never in the clear: without its stored form the row is not written at all.
        if (jelszoForma)
            tarolt = jelszoForma(kezdoJelszo);
        // One test covers both cases: no jelszoForma was given, or it could not make the form.
        if (tarolt.isEmpty()) {
            FigyelmeztetoUzenet(hiba);
            return false;
        }
        // The column must have room before the update writes the stored form. This runs ahead of
        // the transaction, and JelszoMezoBovitese has already shown its own message on failure.
        if (!JelszoMezoBovitese(db))
            return false;
    }

    // The script's row and its password share one transaction, so the administrator is never
    // committed without the configured password.
    AdatbazisTranzakcio tr(db, TranzakcioHibakezeles::Csendes);
    if (!tr.aktiv() || !SQLScriptFuttatas(db, TScriptForm::Script(QStringLiteral("FeltoltesFelhasznalok")), false)) {
        FigyelmeztetoUzenet(hiba);
        return false;
    }
    if (!tarolt.isEmpty()) {
        QSqlQuery q = PontosLekerdezes(db);
        if (!LekerdezesProbalas(
                q, QStringLiteral("UPDATE FELHASZNALOK SET PASSWORD = ? WHERE ID = 1 AND PASSWORD = ''"), {tarolt})) {
            FigyelmeztetoUzenet(hiba);
            return false;
        }
    }
    if (!tr.commit()) {
        FigyelmeztetoUzenet(hiba);
        return false;
    }
    return true;
}

} // namespace

bool RendszerTablakEllenorzese(QSqlDatabase db, const StatuszKiiro& kiiro, const JelszoTaroltForma& jelszoForma)
{
    Kiir(kiiro, QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése"));
    try {
        if (!CegekFrissitese(db, kiiro))
            return false;
        if (!TablaPotlas(db, QStringLiteral("JOGOSULTSAGOK"), QStringLiteral("CreateTableRendszerJogosultsagok")))
            return false;
        // Has to come before the emptiness check, which queries this table.
        if (!TablaPotlas(db, QStringLiteral("FELHASZNALOK"), QStringLiteral("CreateTableRendszerFelhasznalok")))
            return false;
        // Retired users ("-DELETED-") are rows too: only a table without any row is filled.
        if (!Ures(db, QStringLiteral("FELHASZNALOK")))
            return true;
        Kiir(kiiro, QStringLiteral("Rendszergazda felhasználó rögzítése"));
        return RendszergazdaRogzitese(db, jelszoForma);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
}

bool JelszoMezoBovitese(QSqlDatabase db)
{
    // A longer column is left alone: a length of 250 stays, while 40 becomes 200.
    if (MezoHossz(db, QStringLiteral("FELHASZNALOK"), QStringLiteral("PASSWORD")) >= kJelszoHossz)
        return true;
    if (Futtat(db, QStringLiteral("ALTER TABLE FELHASZNALOK ALTER COLUMN PASSWORD TYPE varchar(%1)").arg(kJelszoHossz)))
        return true;
    FigyelmeztetoUzenet(
        QStringLiteral("A FELHASZNALOK tábla frissítése (PASSWORD mező hosszának változtatása) nem sikerült!"));
    return false;
}
