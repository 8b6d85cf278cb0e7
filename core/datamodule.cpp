/*
 * Manages the program's named PostgreSQL connections and offers helpers for scripts, schema
 * lookups and connection errors. TDataModule1 registers three connections without opening them;
 * Kapcsolodas then opens one under the same name, and queries taken from the module run on it
 * because Qt finds connections by name. The machine name comes from Main(), the port from the
 * stored settings, and the server's decimal sign is put back into Main(). Lookups built on
 * LekerdezesProbalas turn a failed query into a fallback result, so their callers see no error of
 * their own.
 */
#include "core/datamodule.h"

#include <QFile>
#include <QVariant>
#include <optional>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/uzenet.h"

namespace {

const QString kDriver = QStringLiteral("QPSQL");
// Used when the stored port is missing, not a number or out of range.
constexpr int kAlapPort = 54320;
// Also the value that Kapcsolodas compares with to decide whether encryption is demanded.
const QString kLoopback = QStringLiteral("127.0.0.1");

// Returns the connection of this name, registering it on first use. It is not opened here.
QSqlDatabase Kapcsolat(const QString& nev)
{
    // addDatabase with a name already in use would replace that connection under the queries still
    // using it, so a known name is looked up. The false argument keeps the lookup from opening it.
    if (QSqlDatabase::contains(nev))
        return QSqlDatabase::database(nev, false);
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, nev);
    // Numeric values then arrive as text and do not lose digits by passing through a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return db;
}

// The server folds unquoted names to lower case (ASCII letters only); the schema writes
// its names unquoted.
QString NevHajtogatas(const QString& nev)
{
    // Needed because catalog names are compared as bound text, where the server does no folding:
    // "CEGEK" has to become "cegek" to match. Accented letters stay as they are.
    QString r = nev;
    for (QChar& c : r) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return r;
}

// application_name goes into the connection options unquoted: keep only harmless characters.
QString AlkalmazasNev(const QString& gepNev)
{
    // Options are separated by semicolons, so such a character in the machine name would cut the
    // value short: "PC 1;A" becomes "PC1A". A name with no usable character gives an empty text,
    // and the option is then left out.
    QString r;
    for (QChar c : gepNev) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_'
            || u == u'.')
            r.append(c);
    }
    return r;
}


// True when the text holds a statement: not only blanks, semicolons and comments. The server
// refuses a command without a statement, which the old server simply ran as nothing.
bool VanUtasitas(const QString& szoveg)
{
    // Skips blanks, semicolons and comments from the front and stops at the first other character.
    // Quoted strings need no handling, because an opening quote already counts as a statement.
    const qsizetype n = szoveg.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = szoveg[i];
        if (c.isSpace() || c == u';') {
            ++i;
        } else if (c == u'-' && i + 1 < n && szoveg[i + 1] == u'-') {
            // Stops at the line break, which the next round skips as a blank. A comment on the
            // last line simply runs to the end of the text.
            while (i < n && szoveg[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && szoveg[i + 1] == u'*') {
            // Block comments nest on this server.
            int melyseg = 0;
            do {
                if (i + 1 < n && szoveg[i] == u'/' && szoveg[i + 1] == u'*') {
                    ++melyseg;
                    i += 2;
                } else if (i + 1 < n && szoveg[i] == u'*' && szoveg[i + 1] == u'/') {
                    --melyseg;
                    i += 2;
                } else {
                    ++i;
                }
            } while (melyseg > 0 && i < n);
            if (melyseg > 0)
                return true; // unterminated: the server is to report it
        } else {
            return true;
        }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Data module

TDataModule1::TDataModule1()
{
    // Registers the names up front; the connections stay closed until Kapcsolodas opens them.
    Kapcsolat(MainConnectionNev);
    Kapcsolat(RendszerConnectionNev);
    Kapcsolat(SzerverConnectionNev);
}

// The handle is looked up by name on each call and may belong to a closed connection.
QSqlDatabase TDataModule1::MainConnection() const
{
    return Kapcsolat(MainConnectionNev);
}
QSqlDatabase TDataModule1::RendszerConnection() const
{
    return Kapcsolat(RendszerConnectionNev);
}
QSqlDatabase TDataModule1::SzerverConnection() const
{
    return Kapcsolat(SzerverConnectionNev);
}

// The module stores no query: each call asks PontosLekerdezes again, so keep the returned object
// while reading its rows. The next three functions differ from this one only in name.
QSqlQuery TDataModule1::CommonQuery() const
{
    return PontosLekerdezes(MainConnection());
}
QSqlQuery TDataModule1::SegedQuery() const
{
    return PontosLekerdezes(MainConnection());
}
QSqlQuery TDataModule1::ArfolyamLetoltQ() const
{
    return PontosLekerdezes(MainConnection());
}
QSqlQuery TDataModule1::HintQuery() const
{
    return PontosLekerdezes(MainConnection());
}
// Runs on the system connection, unlike the four query functions above.
QSqlQuery TDataModule1::CommonRendszerQuery() const
{
    return PontosLekerdezes(RendszerConnection());
}

TDataModule1& DataModule1()
{
    // Built at the first call and not during static initialisation, so the driver is not loaded
    // before main starts.
    static TDataModule1 dm;
    return dm;
}

// ---------------------------------------------------------------------------------------------
// Connecting

PgCim AdatforrasFeloldasa(const QString& adatforras)
{
    // Drops an instance name, which has no meaning for a host and port: "PC1\ADAT" gives "PC1".
    const qsizetype perJel = adatforras.indexOf(u'\\');
    const QString szerver = (perJel < 0 ? adatforras : adatforras.left(perJel)).trimmed();
    const bool helyi = szerver.isEmpty() || szerver == u"."
                       || szerver.compare(QStringLiteral("(LOCAL)"), Qt::CaseInsensitive) == 0
                       || szerver.compare(QStringLiteral("LOCALHOST"), Qt::CaseInsensitive) == 0
                       || (!Main().AktualisGepNev.isEmpty()
                           && szerver.compare(Main().AktualisGepNev.trimmed(), Qt::CaseInsensitive) == 0);
    PgCim cim;
    cim.host = helyi ? kLoopback : szerver;
    bool ok = false;
    const int port
        = GetRegFuggo(false, QString(), QStringLiteral("PG port"), QString::number(kAlapPort)).trimmed().toInt(&ok);
    // "abc" leaves ok false, and 0 or 70000 fail the range check; each of them ends in port 54320.
    cim.port = ok && port > 0 && port <= 65535 ? port : kAlapPort;
    return cim;
}

// Opens the named connection with new settings and reports success. With csendes only the warning
// is left out; the result is the same.
bool Kapcsolodas(const QString& kapcsolatNev, const QString& jelszo, const QString& loginNev, bool csendes,
                 const QString& adatforras, const QString& adatbazisNev)
{
    QSqlDatabase db = Kapcsolat(kapcsolatNev);
    // Qt applies host, user and options when a connection opens, so an open one would go on with
    // its old settings.
    db.close();

    const PgCim cim = AdatforrasFeloldasa(adatforras);
    db.setHostName(cim.host);
    db.setPort(cim.port);
    db.setUserName(loginNev);
    db.setPassword(jelszo);
    // "master" is the system database of SQL Server; its counterpart for a first connection here
    // is "postgres".
    db.setDatabaseName(adatbazisNev.compare(QStringLiteral("master"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("postgres")
                           : adatbazisNev);
    // Without a limit, a host that does not answer could hold up the caller for as long as the
    // network stack waits. The value is in seconds.
    QString opciok = KapcsolatAlapOpciok + QStringLiteral(";connect_timeout=10");
    // Passwords and data cross the office network only encrypted.
    if (cim.host != kLoopback)
        opciok += QStringLiteral(";sslmode=require");
    const QString alkNev = AlkalmazasNev(Main().AktualisGepNev);
    if (!alkNev.isEmpty())
        opciok += QStringLiteral(";application_name=") + alkNev;
    db.setConnectOptions(opciok);
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);

    // The name decides what follows, regardless of case: the server connection also finds out the
    // decimal sign after opening, and each kind has its own failure text.
    const QString nagyNev = kapcsolatNev.toUpper();
    if (db.open()) {
        if (nagyNev == u"SZERVERCONNECTION")
            SzerverTizedesJelMegallapitasa(db);
        return true;
    }

    if (!csendes) {
        if (nagyNev == u"SZERVERCONNECTION")
            KiszolgaloKapcsolodasHibaUzenet(adatforras);
        else if (nagyNev == u"RENDSZERCONNECTION")
            FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a kapcsolódás a rendszeradatbázishoz (") + adatbazisNev
                                    + QStringLiteral(")!"),
                                QStringLiteral("Figyelmeztetés"));
        else
            FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (") + adatbazisNev
                                    + QStringLiteral(")!"),
                                QStringLiteral("Figyelmeztetés"));
    }
    return false;
}

void SzerverTizedesJelMegallapitasa(QSqlDatabase db)
{
    // Set before asking, so a failed query or an unexpected answer leaves the point in place.
    Main().SzerverTizedesJel = QStringLiteral(".");
    QSqlQuery q = PontosLekerdezes(db);
    // The server's own text form of 1.0, as numbers end up when the server turns them into text.
    if (!LekerdezesProbalas(q, QStringLiteral("select cast(cast(1 as numeric(3,1)) as varchar) as szam")) || !q.next())
        return;
    // numeric(3,1) has one decimal, so the server writes 1 as "1.0" and the sign stands at index
    // 1.
    const QString szam = q.value(0).toString();
    if (szam.size() >= 2 && (szam[1] == u'.' || szam[1] == u','))
        Main().SzerverTizedesJel = szam.mid(1, 1);
}

// ---------------------------------------------------------------------------------------------
// Scripts

QStringList ScriptKotegek(const QStringList& sorok)
{
    // Collects lines until one that is GO apart from surrounding blanks; "go" in lower case is
    // ordinary text. A batch is taken over only when its GO arrives, so the last batch of a script
    // needs a closing GO as well.
    QStringList kotegek;
    QString gyujto;
    for (const QString& sor : sorok) {
        if (sor.trimmed() == u"GO") {
            // A batch with nothing but comments would be refused by the server and would fail the
            // whole script, so it is left out.
            if (VanUtasitas(gyujto))
                kotegek << gyujto;
            gyujto.clear();
        } else {
            gyujto += sor + QStringLiteral("\r\n");
        }
    }
    return kotegek;
}

bool SQLScriptFuttatas(QSqlDatabase db, const QStringList& sorok, bool tranzakcioban)
{
    // Stays empty when no transaction is asked for. Otherwise it lives until the function returns,
    // so an early return leaves without a commit.
    std::optional<AdatbazisTranzakcio> tr;
    if (tranzakcioban) {
        tr.emplace(db, TranzakcioHibakezeles::Csendes);
        // If the transaction cannot start, no batch is run.
        if (!tr->aktiv())
            return false;
    }
    // Batches run in order up to the first failure. Without a transaction the ones before it stay
    // in effect, so such a script should bear being run again.
    for (const QString& koteg : ScriptKotegek(sorok)) {
        QSqlQuery q = PontosLekerdezes(db);
        if (!LekerdezesProbalas(q, koteg))
            return false; // the transaction, if any, rolls back
    }
    // Without a transaction, getting here is success; with one, the commit has the last word.
    return !tr || tr->commit();
}

// ---------------------------------------------------------------------------------------------
// Lookups

std::optional<CegRekord> CegRekordBetoltese(QSqlDatabase rendszer, int id)
{
    QSqlQuery q = LekerdezesFuttatas(
        rendszer, QStringLiteral("select ID, CEGNEV, ADATBAZIS, BUILDNO from CEGEK where ID = ?"), {id});
    if (!q.next())
        return std::nullopt;
    // Fields are filled by position, so the order of the selected columns and that of the
    // CegRekord members have to change together.
    return CegRekord{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
}

QString GetCegnevById(QSqlDatabase db, int cegId)
{
    const std::optional<CegRekord> r = CegRekordBetoltese(db, cegId);
    // An unknown id gives an empty text, which a caller cannot tell from a company with an empty
    // name.
    return r ? r->Cegnev : QString();
}

bool TablaLetezik(QSqlDatabase db, const QString& tablaNev)
{
    // A blank name is answered without asking the server.
    if (tablaNev.trimmed().isEmpty())
        return false;
    // Ordinary (and partitioned) tables that the search path reaches.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select exists (select 1 from pg_catalog.pg_class c where c.relname = ? "
                       "and c.relkind in ('r', 'p') and pg_catalog.pg_table_is_visible(c.oid))"),
        {NevHajtogatas(tablaNev)});
    // "select exists" returns one row in either case, so the answer is in the value and not in the
    // presence of a row.
    return q.next() && q.value(0).toBool();
}

bool TablaLetrehozas(QSqlDatabase db, const QString& tablaNev, const QStringList& sorok)
{
    // Runs in a transaction, so a failure halfway leaves no partly built table behind and the call
    // can be repeated.
    if (SQLScriptFuttatas(db, sorok, true))
        return true;
    FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a ") + tablaNev + QStringLiteral(" tábla létrehozása!"),
                        QStringLiteral("Figyelmeztetés"));
    return false;
}

bool MezoLetezik(QSqlDatabase db, const QString& tablaNev, const QString& mezoNev)
{
    QSqlQuery q = PontosLekerdezes(db);
    // A failed query also counts as a missing column. Column numbers above 0 leave out system
    // columns such as ctid, and dropped columns are filtered because the catalog keeps their
    // entries.
    if (!LekerdezesProbalas(q,
                            QStringLiteral("select exists (select 1 from pg_catalog.pg_attribute a "
                                           "join pg_catalog.pg_class c on c.oid = a.attrelid "
                                           "where c.relname = ? and pg_catalog.pg_table_is_visible(c.oid) "
                                           "and a.attnum > 0 and not a.attisdropped and lower(a.attname) = lower(?))"),
                            {NevHajtogatas(tablaNev), mezoNev}))
        return false;
    return q.next() && q.value(0).toBool();
}

// Character columns give their declared length and decimal ones their precision: varchar(40) gives
// 40, numeric(12,2) gives 12. Integers and floating types have a binary radix in the information
// schema, so their precision would be in bits; they get fixed digit counts by type name instead.
int MezoHossz(QSqlDatabase db, const QString& tablaNev, const QString& mezoNev)
{
    QSqlQuery q = PontosLekerdezes(db);
    // Lengths as the old server reported them: integers and floating columns in decimal
    // digits, unbounded text as the largest length.
    const QString sql = QStringLiteral(
        "select coalesce(("
        "  select case"
        "    when col.character_maximum_length is not null then col.character_maximum_length"
        "    when col.data_type in ('text', 'character varying', 'character', 'bytea') then 2147483647"
        "    when col.numeric_precision_radix = 10 then col.numeric_precision"
        "    when col.data_type = 'smallint' then 5"
        "    when col.data_type = 'integer' then 10"
        "    when col.data_type = 'bigint' then 19"
        "    when col.data_type = 'real' then 7"
        "    when col.data_type = 'double precision' then 15"
        "    else 0 end"
        "  from information_schema.columns col"
        "  join pg_catalog.pg_class c on c.relname = col.table_name"
        "  join pg_catalog.pg_namespace n on n.oid = c.relnamespace and n.nspname = col.table_schema"
        "  where c.relname = ? and pg_catalog.pg_table_is_visible(c.oid) and lower(col.column_name) = lower(?)"
        "  limit 1), 0) as hossz");
    // -1 means that the query failed. 0 means that it ran but found no such column, or one whose
    // type has no length.
    if (!LekerdezesProbalas(q, sql, {NevHajtogatas(tablaNev), mezoNev}) || !q.next())
        return -1;
    bool ok = false;
    const int hossz = q.value(0).toInt(&ok);
    return ok ? hossz : -1;
}

QString GetFelhasznaloTeljesNev(QSqlDatabase db, const QString& loginNev)
{
    QSqlQuery q = PontosLekerdezes(db);
    // Falls back to the login name when the query fails or finds no one. Ordering by ID picks the
    // lowest one when several logins differ only in case. A user found without a full name gives
    // an empty text, not the login.
    if (!LekerdezesProbalas(q,
                            QStringLiteral("select FULLNAME from FELHASZNALOK where lower(LOGINNAME) = lower(?) "
                                           "order by ID"),
                            {loginNev})
        || !q.next())
        return loginNev;
    return q.value(0).toString();
}

// 0 stands for a blank path, a file that cannot be opened for reading and a file that is really
// empty, so it does not prove that the file is missing.
qint64 FajlMeret(const QString& utvonal)
{
    if (utvonal.trimmed().isEmpty())
        return 0;
    QFile f(utvonal);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

// ---------------------------------------------------------------------------------------------
// Server connection message

bool AdatforrasEzAGep(const QString& adatforras, const QString& gepNev)
{
    // Computer names are not case-sensitive; an address in another form names another machine.
    return !gepNev.isEmpty() && adatforras.contains(gepNev, Qt::CaseInsensitive);
}

bool BejelentkezesElutasitva(const QSqlError& hiba)
{
    // libpq gives no SQLSTATE for a refused start-up; the program's clusters speak English
    // (initdb with the C message locale).
    const QString s = hiba.text();
    // Covers a wrong password and one that was not given. Other failures, such as an unreachable
    // host, give false.
    return s.contains(QStringLiteral("password authentication failed"), Qt::CaseInsensitive)
           || s.contains(QStringLiteral("no password supplied"), Qt::CaseInsensitive);
}

// Builds the text from its arguments alone, without reading settings or global state. The likely
// causes depend on whether the data source contains this machine's name and, if it does, on
// whether oldSqlPass is filled.
QString KiszolgaloKapcsolodasHibaSzoveg(const QString& adatforras, const QString& gepNev, const QString& oldSqlPass,
                                        const QString& weboldal)
{
    // The one cause that appears in all three lists below.
    const QString jelszoOk = QStringLiteral("- a megadott SQL jelszó nem megfelelő");
    // The closing sentence names the web address; without one it is left out.
    const QStringList zaro = weboldal.trimmed().isEmpty()
                                 ? QStringList()
                                 : QStringList{QString(), QStringLiteral("További információk a Súgóban, illetve a ")
                                                              + weboldal.trimmed()
                                                              + QStringLiteral(" oldalon olvashatók!")};
    QStringList sorok{
        QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (") + adatforras + QStringLiteral(")!"),
        QString(),
        QStringLiteral("Lehetséges okok:"),
    };
    // For another machine the causes are about the network and the remote computer: firewall,
    // wrong name, switched off, server not running.
    if (!AdatforrasEzAGep(adatforras, gepNev)) {
        sorok << QStringLiteral("- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő "
                                "kapcsolódását")
              << QStringLiteral("- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során")
              << QStringLiteral("- a kiszolgáló gép nincs bekapcsolva")
              << QStringLiteral("- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL adatbázis-szerver "
                                "nincs elindítva vagy nincs feltelepítve")
              << jelszoOk << zaro;
    } else if (!oldSqlPass.trimmed().isEmpty()) {
        // Only this list adds steps to try, and it ends with its own advice in place of the
        // closing sentence about the web page.
        sorok << QStringLiteral("- az Ön gépe éppen Windows frissítést telepít és újraindítást igényel") << jelszoOk
              << QString() << QStringLiteral("Lehetséges megoldások:")
              << QStringLiteral("- Kattintson a program ikonjára jobb egér gombbal, majd válassza a Futtatás "
                                "rendszergazdaként üzemmódot és nyomja meg az Igen gombot!")
              << QStringLiteral("- Indítsa többször újra a számítógépet, illetve telepítse az összes Windows "
                                "frissítést!")
              << QString()
              << QStringLiteral("Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok tárolásához "
                                "szükséges PostgreSQL adatbázis-szerver alkalmazás megsérült, hívja "
                                "ügyfélszolgálatunkat a díjmentes helyreállításhoz!");
    } else {
        sorok << QStringLiteral("- az adatok tárolásához szükséges PostgreSQL adatbázis-szerver nincs elindítva vagy "
                                "nincs feltelepítve")
              << QStringLiteral("- a Windows (vagy egyéb) tűzfal blokkolja a program indítását") << jelszoOk << zaro;
    }
    return sorok.join(QStringLiteral("\r\n"));
}

void KiszolgaloKapcsolodasHibaUzenet(const QString& adatforras)
{
    // Gathers the machine name and the two stored settings for the builder. A setting that is not
    // stored arrives as an empty text, which leaves out the web page sentence or selects the list
    // without the Windows update advice.
    FigyelmeztetoUzenet(
        KiszolgaloKapcsolodasHibaSzoveg(adatforras, Main().AktualisGepNev,
                                        GetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QString()),
                                        GetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString())),
        QStringLiteral("Figyelmeztetés"));
}
