#pragma once
// The program's database access: the three server connections, the shared queries on them,
// and the small routines that every part uses to reach the server (connecting, running
// scripts, table and column checks, short lookups).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "core/lekerdezes.h"

// Names of the data module's connections (QtSql connection names).
inline const QString MainConnectionNev = QStringLiteral("MainConnection");
inline const QString RendszerConnectionNev = QStringLiteral("RendszerConnection");
inline const QString SzerverConnectionNev = QStringLiteral("SzerverConnection");

// The one data module: the company, system and server connections (driver QPSQL, exact
// numbers) and the shared queries. A shared query is a fresh query on its connection at
// every call, so no borrower can disturb another.
class TDataModule1 {
public:
    TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    // The current company database.
    QSqlDatabase MainConnection() const;
    // The system database zm_gralvinto_rendszer.
    QSqlDatabase RendszerConnection() const;
    // The cluster's maintenance database: creating, backing up and restoring databases.
    QSqlDatabase SzerverConnection() const;

    QSqlQuery CommonQuery() const;
    QSqlQuery SegedQuery() const;
    QSqlQuery ArfolyamLetoltQ() const;
    QSqlQuery HintQuery() const;
    QSqlQuery CommonRendszerQuery() const;
};

TDataModule1& DataModule1();

// Where a data source "SERVER\INSTANCE" is reached.
struct PgCim {
    QString host;
    int port = 0;
};

// The host is SERVER, or the loopback address when SERVER is this computer (its name in any
// case, ".", "(LOCAL)", "LOCALHOST" or nothing). The instance names the installation's one
// cluster, whose port is the installation value "PG port".
PgCim AdatforrasFeloldasa(const QString& adatforras);

// (Re)connects the named connection (created when missing) as the login name with the
// password to the database ("master" means the cluster's maintenance database) on the data
// source; TLS is required when the server is another machine. On failure the connection stays closed and, unless csendes, a warning names what
// could not be reached. After a successful server connection the server's decimal separator
// is learnt.
bool Kapcsolodas(const QString& kapcsolatNev, const QString& jelszo, const QString& loginNev, bool csendes,
                 const QString& adatforras, const QString& adatbazisNev);

// Sets Main().SzerverTizedesJel: the character the server writes between the integer and
// fractional part when it turns a number into text; "." when the question fails.
void SzerverTizedesJelMegallapitasa(QSqlDatabase db);

// The batches of a script: a line that is "GO" after trimming (capitals only) ends a batch;
// other lines are collected, each followed by CR LF. Text after the last "GO" is no batch.
// Batches without a statement (only blanks, semicolons and comments) are left out: there is
// nothing to run in them.
QStringList ScriptKotegek(const QStringList& sorok);

// Runs the batches of the script one after the other; false at the first failing batch.
// In a transaction a failure leaves nothing done; outside one the earlier batches stay.
// Shows no message: the caller reports.
bool SQLScriptFuttatas(QSqlDatabase db, const QStringList& sorok, bool tranzakcioban);

// A company's row of CEGEK in the system database.
struct CegRekord {
    int Id = 0;
    QString Cegnev;
    QString Adatbazis;
    int BuildNo = 0;
};

// The CEGEK row; nothing when it is gone. Throws AdatbazisHiba.
std::optional<CegRekord> CegRekordBetoltese(QSqlDatabase rendszer, int id);

// CEGEK.CEGNEV of the company; empty when there is no such row. Throws AdatbazisHiba.
QString GetCegnevById(QSqlDatabase db, int cegId);

// True when a table of that name exists (names are folded to lower case as unquoted names
// are); false for a blank name without asking. Throws AdatbazisHiba.
bool TablaLetezik(QSqlDatabase db, const QString& tablaNev);

// Runs a table's creation script in one transaction; on failure warns
// "Nem sikerült a <name> tábla létrehozása!" and returns false.
bool TablaLetrehozas(QSqlDatabase db, const QString& tablaNev, const QStringList& sorok);

// True when the table (or view) has a column of that name, in any case; false on any error.
bool MezoLetezik(QSqlDatabase db, const QString& tablaNev, const QString& mezoNev);

// The declared length of a character column, the precision of a numeric one (integers and
// floating columns in decimal digits, unbounded text 2147483647); 0 when the table or column
// does not exist; -1 when the query fails.
int MezoHossz(QSqlDatabase db, const QString& tablaNev, const QString& mezoNev);

// FULLNAME of the system user whose LOGINNAME equals the login name in any case; the login
// name itself when there is no such user or the query fails.
QString GetFelhasznaloTeljesNev(QSqlDatabase db, const QString& loginNev);

// Size of the file in bytes; 0 when the trimmed path is empty or the file cannot be opened.
qint64 FajlMeret(const QString& utvonal);

// True when the data source names this computer: its name occurs in it, in any case (an
// address or "." counts as another machine, as the messages always took it).
bool AdatforrasEzAGep(const QString& adatforras, const QString& gepNev);

// True when the connection's failure says the server refused the login name or password.
bool BejelentkezesElutasitva(const QSqlError& hiba);

// The explanation of a failed connection to the server of the data source. gepNev is this
// computer's name, oldSqlPass the installation value OLDSQLPASS, weboldal the maker's web
// address (the sentence that names it is left out while none is set).
QString KiszolgaloKapcsolodasHibaSzoveg(const QString& adatforras, const QString& gepNev, const QString& oldSqlPass,
                                        const QString& weboldal);
// Shows that explanation with this computer's name and the installation's values.
void KiszolgaloKapcsolodasHibaUzenet(const QString& adatforras);
