#pragma once
// The ground floor of database access: every statement of the program goes through these
// few routines (a query with exact numbers, prepare-bind-run, bound text values, the check
// of spliced names, the unit of work) and every failure becomes one exception type.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

// A query error that the routine does not handle itself: it travels to the caller and, if
// no window handles it, to the global error handler.
class AdatbazisHiba : public std::runtime_error {
public:
    explicit AdatbazisHiba(const QSqlError& hiba);
    // The program's own refusal of a statement (a bad name, a missing field), told as the
    // server's errors are.
    explicit AdatbazisHiba(const QString& szoveg);
    const QSqlError& hiba() const { return m_hiba; }
    // What the user is shown: for a server error the program's own sentence with the
    // server's words below it, so a box never holds only the driver's English.
    QString Szoveg() const { return m_szoveg; }

private:
    AdatbazisHiba(const QSqlError& hiba, const QString& szoveg);
    QSqlError m_hiba;
    QString m_szoveg;
};

// The first line of the shown text of a server error.
inline const QString AdatbazisHibaSzoveg = QStringLiteral("Hiba történt az adatbázis-művelet közben!");

// Connection options that every connection carries: the quoting of literal SQL texts
// (CorrectApostrof) counts on standard strings, whatever the server's, role's or database's
// own setting is. No JIT: compiling a register's list select costs more than running it.
inline const QString KapcsolatAlapOpciok = QStringLiteral("options='-c standard_conforming_strings=on -c jit=off'");

// A query on the connection that hands numeric columns over as exact text.
QSqlQuery PontosLekerdezes(const QSqlDatabase& db);

// Prepares the text, binds the values in order and runs it; throws AdatbazisHiba on failure.
// A text without values runs unprepared (statements such as CREATE and DROP cannot be
// prepared).
void LekerdezesFuttatas(QSqlQuery& q, const QString& sql, const QVariantList& ertekek = {});

// The same on a fresh query of the connection, which it answers (positioned before the
// first row).
QSqlQuery LekerdezesFuttatas(const QSqlDatabase& db, const QString& sql, const QVariantList& ertekek = {});

// The same for callers that report failures themselves: false instead of the exception.
bool LekerdezesProbalas(QSqlQuery& q, const QString& sql, const QVariantList& ertekek = {});

// The value to bind for a text: the empty text stays empty text, never NULL.
QVariant SzovegErtek(const QString& szoveg);
// The value to bind for an optional text: the empty text is stored as NULL, as an edit left
// empty always was.
QVariant SzovegVagyNull(const QString& szoveg);

// Throws AdatbazisHiba unless the name is a plain SQL name (letters, digits, "_", not
// beginning with a digit): table and column names are spliced into the text.
void SqlNevEllenorzes(const QString& nev);

// How a unit of work reports a refused begin or commit.
enum class TranzakcioHibakezeles {
    Kivetel, // throws AdatbazisHiba
    Csendes, // aktiv() and commit() answer false; hiba() tells why
};

// The unit of work on one connection: commits only when told, rolls back in its destructor,
// so an early return or an exception never leaves half a save behind.
class AdatbazisTranzakcio {
public:
    explicit AdatbazisTranzakcio(QSqlDatabase db, TranzakcioHibakezeles mod = TranzakcioHibakezeles::Kivetel);
    ~AdatbazisTranzakcio();
    AdatbazisTranzakcio(const AdatbazisTranzakcio&) = delete;
    AdatbazisTranzakcio& operator=(const AdatbazisTranzakcio&) = delete;

    // True when committed. A failed commit is rolled back and then throws, or answers false
    // in the quiet mode (also when the transaction never began or was committed already).
    bool commit();
    // False when the transaction could not be begun or is over.
    bool aktiv() const { return m_aktiv; }
    // Why the begin or the last commit failed (kept before the rollback could overwrite it).
    QSqlError hiba() const { return m_hiba; }

private:
    QSqlDatabase m_db;
    TranzakcioHibakezeles m_mod;
    bool m_aktiv = false;
    QSqlError m_hiba;
};
