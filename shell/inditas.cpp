/*
 * Fills the start-up state from the installation values, the command line and the user's settings,
 * then derives the server, instance and SQL password from it. The installation values overwrite
 * the user name and data source, so they must be read before the command line is applied.
 * Normalising comes after both, as it needs the machine name and the final data source. The
 * password lookup uses the data source and user name left by these steps.
 */
#include "shell/inditas.h"

#include "core/datamodule.h"
#include "core/regbeallitas.h"
#include "core/sqljelszo.h"

namespace {

// Ignores case. An argument shorter than the prefix does not match: "-R" is not "-RESET".
bool Kezdodik(const QString& arg, const QString& elotag)
{
    return arg.left(elotag.size()).compare(elotag, Qt::CaseInsensitive) == 0;
}

const QString kAlapPeldany = QStringLiteral("ZELMORAVIT");

} // namespace

// Values are attached to their switch: "-Usa" gives "sa", while "-U sa" gives an empty name and
// ignores "sa". A repeated switch overwrites the earlier value. The result is true even for a bare
// "-P", so an intended empty password differs from none given.
bool ParancssorFeldolgozas(const QStringList& argumentumok, MainAllapot& a)
{
    bool jelszoMegadva = false;
    for (const QString& arg : argumentumok) {
        if (Kezdodik(arg, QStringLiteral("-RESET"))) {
            a.ResetKapcsolo = true;
        } else if (Kezdodik(arg, QStringLiteral("-KEPPDF"))) {
            a.KepPDFKapcsolo = true;
        } else if (Kezdodik(arg, QStringLiteral("-U"))) {
            a.SQLFelhasznalo = arg.mid(2);
        } else if (Kezdodik(arg, QStringLiteral("-P"))) {
            a.SQLJelszo = arg.mid(2);
            jelszoMegadva = true;
        } else if (Kezdodik(arg, QStringLiteral("-S"))) {
            a.Adatforras = arg.mid(2).toUpper().trimmed();
        }
    }
    return jelszoMegadva;
}

void AdatforrasNormalizalas(MainAllapot& a)
{
    // On machine GEP1 an empty source becomes "GEP1\ZELMORAVIT", and "SRV" becomes
    // "SRV\ZELMORAVIT".
    if (a.Adatforras.trimmed().isEmpty())
        a.Adatforras = a.AktualisGepNev + u'\\' + kAlapPeldany;
    else if (!a.Adatforras.contains(u'\\'))
        a.Adatforras += u'\\' + kAlapPeldany;

    // Two closing backslashes ask for a server without an instance name. They are cut off here, so
    // a second run would see a bare name and add the default instance.
    if (a.Adatforras.endsWith(QStringLiteral("\\\\"))) {
        a.Adatforras.chop(2);
        a.SzerverGepNev = a.Adatforras;
        a.SQLPeldanyNev.clear();
    } else {
        // A backslash is certain here, since the steps above added one where it was missing.
        const qsizetype p = a.Adatforras.indexOf(u'\\');
        a.SzerverGepNev = a.Adatforras.left(p);
        a.SQLPeldanyNev = a.Adatforras.mid(p + 1);
    }
}

bool HelyiSzerver(const MainAllapot& a)
{
    // Every text contains the empty one, so without the first check an unknown machine name would
    // make any server local.
    return !a.AktualisGepNev.isEmpty() && a.Adatforras.contains(a.AktualisGepNev);
}

void TelepitesiErtekekBeolvasasa(MainAllapot& a, const QString& alapProgramUtvonal)
{
    a.HelpdeskGep = GetRegFuggo(false, QString(), QStringLiteral("ZELMORAVIT Helpdesk computer"), QStringLiteral("0"))
                    == QStringLiteral("1");
    a.ProgramUtvonal = GetRegFuggo(false, QString(), QStringLiteral("Program útvonala"), QString());
    // An installation that never wrote its folder runs from where the program file is.
    if (a.ProgramUtvonal.trimmed().isEmpty())
        a.ProgramUtvonal = alapProgramUtvonal;
    // Upper case like the data source, because HelyiSzerver compares them case-sensitively.
    a.AktualisGepNev = GetAktualisGepNev().toUpper();
    a.SQLFelhasznalo = GetRegFuggo(false, QString(), QStringLiteral("SQLUSER"), QStringLiteral("sa"));
    a.Adatforras = GetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), QString()).toUpper().trimmed();
}

void FelhasznaloiErtekekBeolvasasa(MainAllapot& a)
{
    const QString b = QStringLiteral("Beállítások");
    a.EnterNavigacio = GetRegFuggo(true, b, QStringLiteral("Navigálás"), QStringLiteral("Enter"))
                       == QStringLiteral("Enter");
    bool ok = false;
    const int meret = GetRegFuggo(true, b, QStringLiteral("Táblázat betűméret"), QStringLiteral("8")).toInt(&ok);
    // Only 1 to 255 is accepted; "abc", "0" or "300" give 8.
    a.TablazatBetuMeret = ok && meret > 0 && meret < 256 ? meret : 8;
    a.TermekSzuresMegtartasa = GetRegFuggo(true, b, QStringLiteral("Termék szűrés megtartása"), QStringLiteral("0"))
                               == QStringLiteral("1");
}

// A password stored for this host, port and user wins; otherwise "OLDSQLPASS" chooses between two
// installation values, and the result is empty when the chosen one is not set.
QString SQLJelszoMeghatarozasa(const MainAllapot& a)
{
    const PgCim cim = AdatforrasFeloldasa(a.Adatforras);
    if (const auto tarolt = SQLJelszoBetoltese(cim.host, cim.port, a.SQLFelhasznalo))
        return *tarolt;
    const bool regi = GetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QString()).trimmed()
                      == QStringLiteral("1");
    return GetRegFuggo(false, QString(),
                       regi ? QStringLiteral("Második alapértelmezett SQL jelszó")
                            : QStringLiteral("Alapértelmezett SQL jelszó"),
                       QString());
}
