/*
 * Logs in to the database server, settles which SQL password to use, and connects a named
 * connection to one database, creating that database when it cannot be reached. The password step
 * comes first because the later connections use the password it leaves in the shared MainAllapot
 * object. SzerverConnection stays open during the work for the existence check and the drop and
 * create statements, and is closed at the end. After a successful connection a test query checks
 * that an accented letter comes back unchanged.
 */
#include "core/adatbazisletrehozas.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/sqljelszo.h"
#include "core/uzenet.h"

namespace {

const QString kRendszer = QStringLiteral("zm_gralvinto_rendszer");
// A first connection that takes longer than this is a server that does not answer, not a
// wrong password: it is reported at once instead of trying further passwords.
constexpr qint64 kVarakozasiHatarMs = 8640;

bool SzerverKapcsolodas(const QString& jelszo, bool csendes)
{
    const MainAllapot& a = Main();
    return Kapcsolodas(QStringLiteral("SzerverConnection"), jelszo, a.SQLFelhasznalo, csendes, a.Adatforras,
                       QStringLiteral("master"));
}

// A refused login asks for the SQL password until the server takes one (kept in the user's
// password file) or the user gives up.
bool JelszoBekeresevel(const PgCim& cim)
{
    MainAllapot& a = Main();
    // The loop goes on only while the last server error is a refused login. Any other error, or a
    // cancelled prompt, leaves it and ends in the connection error message.
    while (BejelentkezesElutasitva(DataModule1().SzerverConnection().lastError())) {
        const std::optional<QString> jelszo = SQLJelszoBekerese(a.Adatforras, a.SQLFelhasznalo);
        if (!jelszo)
            break;
        if (SzerverKapcsolodas(*jelszo, true)) {
            // Set only after the server took the password, so a mistyped one never replaces the
            // shared value. If saving to the file fails, the user is warned but the login still
            // counts.
            a.SQLJelszo = *jelszo;
            if (!SQLJelszoMentese(cim.host, cim.port, a.SQLFelhasznalo, *jelszo))
                FigyelmeztetoUzenet(QStringLiteral("Az SQL jelszó nem menthető a(z) %1 fájlba!").arg(SQLJelszoFajl()));
            return true;
        }
    }
    KiszolgaloKapcsolodasHibaUzenet(a.Adatforras);
    return false;
}

bool JelszoRendezes()
{
    MainAllapot& a = Main();
    const PgCim cim = AdatforrasFeloldasa(a.Adatforras);
    const bool taroltJelszo = SQLJelszoBetoltese(cim.host, cim.port, a.SQLFelhasznalo).has_value();
    const QString regi = GetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QString()).trimmed();
    // With a stored password or an OLDSQLPASS value the defaults further down are skipped: the
    // current password is tried once, then the user is asked.
    if (taroltJelszo || !regi.isEmpty())
        return SzerverKapcsolodas(a.SQLJelszo, true) || JelszoBekeresevel(cim);

    // First start of the installation: the current password, then the second default, then none.
    QElapsedTimer ido;
    // Measures the first attempt only. A failure after 9 seconds is over the 8640 ms limit and
    // ends here, while one after 3 seconds moves on to the second password.
    ido.start();
    if (SzerverKapcsolodas(a.SQLJelszo, true)) {
        SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("0"));
        return true;
    }
    if (ido.elapsed() > kVarakozasiHatarMs) {
        KiszolgaloKapcsolodasHibaUzenet(a.Adatforras);
        return false;
    }
    const QString masodik = GetRegFuggo(false, QString(), QStringLiteral("Második alapértelmezett SQL jelszó"),
                                        QString());
    if (SzerverKapcsolodas(masodik, true)) {
        a.SQLJelszo = masodik;
        // Records which password worked: "1" for the second default, "0" for the current one. Both
        // are non-empty, so once stored either makes the next start take the short path above.
        SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("1"));
        return true;
    }
    if (SzerverKapcsolodas(QString(), true)) {
        a.SQLJelszo.clear();
        SQLJelszoMentese(cim.host, cim.port, a.SQLFelhasznalo, QString());
        return true;
    }
    return JelszoBekeresevel(cim);
}

// False also when the query itself fails. The name must match exactly, case included, like the
// quoted name in the create statement.
bool AdatbazisLetezik(QSqlDatabase szerver, const QString& nev)
{
    QSqlQuery q = PontosLekerdezes(szerver);
    return LekerdezesProbalas(q, QStringLiteral("select 1 from pg_database where datname = ?"), {nev}) && q.next();
}

} // namespace

// Names cannot be bound as query parameters, so they are quoted here. An inner quote is doubled:
// a"b becomes "a""b".
QString AdatbazisAzonosito(const QString& adatbazisNev)
{
    QString n = adatbazisNev;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// PostgreSQL refuses an encoding or locale that differs from the template's unless the template is
// template0, so that clause has to stay with the others.
QString AdatbazisLetrehozoUtasitas(const QString& adatbazisNev)
{
    return QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'hu-HU' "
                          "LOCALE 'C.UTF-8' TEMPLATE template0")
        .arg(AdatbazisAzonosito(adatbazisNev));
}

// Returns true without asking when the check is switched off, the query fails or the letter comes
// back intact. Only a changed letter leads to the question, with No as the default answer.
bool EkezetVizsgalat(QSqlDatabase db)
{
    const QString kulcs = QStringLiteral("Ékezet vizsgálat induláskor");
    if (GetRegFuggo(true, QStringLiteral("Beállítások"), kulcs, QStringLiteral("1")) != QStringLiteral("1"))
        return true;
    QSqlQuery q = PontosLekerdezes(db);
    if (!LekerdezesProbalas(q, QStringLiteral("select 'ő' as test")) || !q.next()
        || q.value(0).toString() == QStringLiteral("ő"))
        return true;
    const QString Q = QStringLiteral("\"");
    const QString kerdes
        = QStringLiteral("Az operációs rendszer ") + Q + QStringLiteral("non-Unicode") + Q
          + QStringLiteral(
              " területi beállítása nem magyar nyelvre van állítva, emiatt bizonyos ékezetek (pl. ő betű) nem "
              "lesznek megfelelők!\rJavasoljuk, hogy a program futtatása előtt feltétlen állítsa át az operációs "
              "rendszer ")
          + Q + QStringLiteral("non-Unicode") + Q
          + QStringLiteral(" területi beállítását (is) magyar nyelvre!\r\rBiztosan futtatni kivánja a programot a nem "
                           "megfelelő ékezet beállításokkal?");
    if (!IgenNemKerdes(QStringLiteral("Figyelem"), kerdes, AlapValasz::Nem))
        return false;
    // Accepting the warning switches the check off in the settings, so the question does not
    // return at each start.
    SetRegFuggo(true, QStringLiteral("Beállítások"), kulcs, QStringLiteral("0"));
    return true;
}

bool AdatbazisKapcsolodasVagyLetrehozas(const QString& kapcsolatNev, const QString& adatbazisNev,
                                        const StatuszKiiro& kiiro)
{
    // The caller may pass an empty function, and calling an empty std::function would throw.
    auto kiir = [&](const QString& s) {
        if (kiiro)
            kiiro(s);
    };
    MainAllapot& a = Main();
    kiir(QStringLiteral("Kapcsolódás a kiszolgálóhoz"));
    bool ok = JelszoRendezes();

    QSqlDatabase db = QSqlDatabase::database(kapcsolatNev, false);
    // An already open connection is closed first; otherwise the loop below would see it as open
    // and never connect to the requested database.
    db.close();
    const bool rendszer = adatbazisNev == kRendszer;
    const QString fajta = rendszer ? QStringLiteral("Rendszeradatbázis") : QStringLiteral("Céges adatbázis");
    bool letrehozva = false;
    // Makes at most two rounds: connect, on failure create the database, connect again. A second
    // failure finds letrehozva set and stops. If the password step failed, ok is false and no
    // round runs.
    while (ok && !QSqlDatabase::database(kapcsolatNev, false).isOpen()) {
        kiir(QStringLiteral("Kapcsolódás a ") + fajta + QStringLiteral("hoz"));
        if (Kapcsolodas(kapcsolatNev, a.SQLJelszo, a.SQLFelhasznalo, true, a.Adatforras, adatbazisNev)) {
            ok = EkezetVizsgalat(QSqlDatabase::database(kapcsolatNev, false));
            break;
        }
        if (letrehozva) {
            // Created, yet not reachable: say so instead of trying for ever.
            Kapcsolodas(kapcsolatNev, a.SQLJelszo, a.SQLFelhasznalo, false, a.Adatforras, adatbazisNev);
            ok = false;
            break;
        }
        kiir(fajta + QStringLiteral(" létrehozása"));
        QSqlDatabase szerver = DataModule1().SzerverConnection();
        // Dropping needs the reset switch, an existing database other than the system one, and a
        // Yes from the user.
        if (a.ResetKapcsolo && !rendszer && AdatbazisLetezik(szerver, adatbazisNev)
            && IgenNemKerdes(QStringLiteral("Figyelem"),
                             QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: ") + adatbazisNev
                                 + QStringLiteral("\r(Az adatbázisban lévő összes adat el fog veszni!)"),
                             AlapValasz::Nem)) {
            QSqlQuery drop = PontosLekerdezes(szerver);
            LekerdezesProbalas(
                drop, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(AdatbazisAzonosito(adatbazisNev)));
        }
        // Checked again after the possible drop. If the database still exists, because it was not
        // dropped or the drop failed, nothing is created and the next round just tries to connect.
        if (!AdatbazisLetezik(szerver, adatbazisNev)) {
            QSqlQuery q = PontosLekerdezes(szerver);
            ok = LekerdezesProbalas(q, AdatbazisLetrehozoUtasitas(adatbazisNev));
        }
        letrehozva = true;
        if (!ok)
            FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a ") + fajta + QStringLiteral(" létrehozása!"));
    }
    DataModule1().SzerverConnection().close();
    return ok;
}
