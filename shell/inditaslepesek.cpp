/*
 * Carries out the start-up steps that need no window of their own and reports what the caller has
 * to do next. Values are read first, then the system database is reached, its tables are prepared,
 * and the user and the company are settled. The login and company steps share Main(): the user id
 * set at login decides which companies are offered and whether the first one may be created. A
 * step's result starts as Vege, so an early return ends the start-up unless another outcome was
 * set.
 */
#include "shell/inditaslepesek.h"

#include <QSysInfo>

#include "core/datamodule.h"
#include "core/helyiszerver.h"
#include "core/jelszo.h"
#include "core/regbeallitas.h"
#include "core/rendszersema.h"
#include "core/report/riportbetu.h"
#include "core/sqljelszo.h"
#include "core/szinek.h"
#include "core/uzenet.h"
#include "core/verzio.h"
#include "shell/bejelentkezeslogika.h"
#include "shell/inditas.h"

namespace {

// The administrator is recognised by this id, not by name, so another user with the same full name
// gains nothing in the company step.
constexpr int kRendszergazdaId = 1;

// Starts the cluster of this machine. False only when another server holds its port: then the
// program must not log in there.
bool HelyiSzerverInditasa(MainAllapot& a, const StatuszKiiro& kiiro)
{
    const PgCim cim = AdatforrasFeloldasa(a.Adatforras);
    HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(a.SQLPeldanyNev, cim.port, a.SQLFelhasznalo,
                                                                 a.SQLJelszo);
    // SQLSzolgaltatasInditas may change b.jelszo, so the old value is kept for the comparison
    // below.
    const QString regiJelszo = b.jelszo;
    QString hiba;
    const int eredmeny = SQLSzolgaltatasInditas(b, kiiro, &hiba);
    if (b.jelszo != regiJelszo) {
        // A new cluster got a password of its own: keep it for the next start.
        a.SQLJelszo = b.jelszo;
        // Saved under the resolved host, port and login, and before the result is examined, so the
        // new password is kept even when the start reports a failure.
        SQLJelszoMentese(cim.host, cim.port, a.SQLFelhasznalo, b.jelszo);
    }
    if (eredmeny != 1 && !hiba.isEmpty())
        FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a helyi adatbázis-szerver indítása!\r\r") + hiba);
    // Other failures only warn and still return true; the connection attempt that follows then
    // decides whether the start-up goes on.
    return eredmeny != HelyiSzerverIdegen;
}

InditasUzenet Figyelmeztetes(const QString& szoveg)
{
    return {szoveg, false};
}

} // namespace

// The order matters: stored values come first so that the command line can override them, and the
// password comes last because it depends on the final data source and login.
void InditasiErtekekBeolvasasa(MainAllapot& a, const QStringList& argumentumok, const QString& programMappa)
{
    a.AktualisFelhasznaloId = 0;
    a.FelhasznaloLoginNev.clear();
    a.FelhasznaloTeljesNev.clear();
    a.OktatasiCeg = false;

    TelepitesiErtekekBeolvasasa(a, programMappa);
    a.ProgramVerzio = ProgramFajlVerzio();
    const bool jelszoParancssorbol = ParancssorFeldolgozas(argumentumok, a);

    // The data source first: the stored password belongs to its server.
    AdatforrasNormalizalas(a);
    // The flag decides, not the content of SQLJelszo, so a password from the command line is never
    // replaced by a stored one.
    if (!jelszoParancssorbol)
        a.SQLJelszo = SQLJelszoMeghatarozasa(a);

    a.AblakPoziciok.clear();
    a.WindowsTermekNev = QSysInfo::prettyProductName().toUpper();
    if (a.WindowsTermekNev.isEmpty())
        a.WindowsTermekNev = QStringLiteral("n/a");
}

void MegjelenitesiErtekekBeolvasasa(MainAllapot& a)
{
    BetutipusHelyettesitesek();
    SzinekBetoltese(a);
    FelhasznaloiErtekekBeolvasasa(a);
}

bool RendszerAdatbazisKapcsolodas(MainAllapot& a, const StatuszKiiro& kiiro)
{
    // The conditions are evaluated left to right, so the cluster is started only on the hosting
    // machine with the setting on. If a foreign server holds the port, the function returns before
    // any connection is tried.
    if (HelyiSzerver(a)
        && GetRegFuggo(true, QStringLiteral("Running"), QStringLiteral("SQLAgent"), QStringLiteral("1"))
               == QStringLiteral("1")
        && !HelyiSzerverInditasa(a, kiiro))
        return false;
    return AdatbazisKapcsolodasVagyLetrehozas(RendszerConnectionNev, RendszerAdatbazisNev, kiiro);
}

bool RendszerTablakElokeszitese(const StatuszKiiro& kiiro)
{
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    // The password field is widened only after the table check has succeeded. The lambda hands the
    // check the stored form of a password.
    return RendszerTablakEllenorzese(rendszer, kiiro, [](const QString& j) { return JelszoTaroltFormaja(j); })
           && JelszoMezoBovitese(rendszer);
}

FelhasznaloBelepesLepes FelhasznaloBelepes()
{
    FelhasznaloBelepesLepes l;
    QList<FelhasznaloAdat> aktivak;
    try {
        aktivak = AktivFelhasznalok(DataModule1().RendszerConnection());
    } catch (const AdatbazisHiba& e) {
        l.Uzenet = {e.Szoveg(), true};
        return l;
    }
    if (aktivak.isEmpty()) {
        l.Uzenet = Figyelmeztetes(QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!"));
        return l;
    }
    // With a silent login Main() is filled here; in the window case it is left untouched.
    if (const std::optional<FelhasznaloAdat> f = CsendesBelepoFelhasznalo(aktivak)) {
        BejelentkezettFelhasznaloBeallitasa(Main(), *f);
        l.kovetkezo = FelhasznaloBelepesLepes::Kovetkezo::Belepett;
        return l;
    }
    l.kovetkezo = FelhasznaloBelepesLepes::Kovetkezo::AblakKell;
    l.BelepesTipus = BelepesTipusFelhasznalok;
    return l;
}

CegValasztasLepes CegValasztas()
{
    MainAllapot& m = Main();
    CegValasztasLepes l;
    l.CegKarbantartasLink = m.AktualisFelhasznaloId == kRendszergazdaId;
    // Cleared before the query, so a database error or a cancelled window cannot leave an earlier
    // company selected.
    m.AktualisCegId = 0;

    QList<CegAdat> cegek;
    try {
        cegek = BelepheroCegek(DataModule1().RendszerConnection(), m.AktualisFelhasznaloId);
    } catch (const AdatbazisHiba& e) {
        l.Uzenet = {e.Szoveg(), true};
        return l;
    }
    // One allowed company is entered directly, two or more need the window, and none ends the
    // start-up except for the administrator, who gets the first company's dialog.
    if (cegek.size() == 1) {
        m.AktualisCegId = cegek.front().Id;
        l.kovetkezo = CegValasztasLepes::Kovetkezo::Kivalasztva;
    } else if (cegek.size() > 1) {
        l.CegValasztasLink = true;
        l.BelepesTipus = BelepesTipusCegek;
        l.kovetkezo = CegValasztasLepes::Kovetkezo::AblakKell;
    } else if (m.AktualisFelhasznaloId != kRendszergazdaId) {
        l.Uzenet = Figyelmeztetes(QStringLiteral("Nincs jogosultsága belépni a programba!"));
    } else {
        l.Statusz = QStringLiteral("Első cég létrehozása");
        l.kovetkezo = CegValasztasLepes::Kovetkezo::ElsoCegKell;
    }
    return l;
}

bool CegValasztasAblakUtan(bool ok)
{
    // OK alone is not enough: without a chosen company the id is still the 0 set by CegValasztas.
    return ok && Main().AktualisCegId > 0;
}

bool ElsoCegUtan(int cegId)
{
    if (cegId <= 0)
        return false;
    Main().AktualisCegId = cegId;
    return true;
}
