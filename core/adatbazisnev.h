#pragma once
// Naming new company databases, and the server lookups that backup and restore need: the data
// folder, the server version, whether a database is in use, closing the other sessions of a
// database.
#include <QSqlDatabase>
#include <QString>

// The prefix of every database of the program.
inline const QString AdatbazisNevElotag = QStringLiteral("zm_gralvinto_");

// The name part that a company name gives: its first 15 ASCII letters and digits, everything
// else skipped; "DB" and a random number from 0 to 99998 when it has none.
QString AdatbazisNevResz(const QString& cegnev);

// A new company database name that no company uses yet: the prefix and the name part, then with
// 2, 3, ... appended, until no CEGEK row of the system database has it (compared without regard
// to case). Throws AdatbazisHiba when CEGEK cannot be read.
QString UjAdatbazisNevKepzes(QSqlDatabase rendszer, const QString& cegnev);
// The same on the data module's system connection.
QString UjAdatbazisNevKepzes(const QString& cegnev);

// The server's data folder; empty when it cannot be read.
QString SQLAdatUtvonal(QSqlDatabase szerver);

// The server's version, when the database exists on it; empty when it does not or the question
// fails.
QString GetDBSQLVersion(QSqlDatabase szerver, const QString& adatbazisNev);

// Whether a database of the server owns the file: this server keeps no file per database, so
// the file's name without folder and extension is taken as the database name and looked up.
// True also when the question fails.
bool AdatFajlHasznalatban(QSqlDatabase szerver, const QString& fajlUtvonal);

// Ends every other session attached to the database (the name is compared exactly, as the
// server names databases) and waits until each is gone. True when all went; false at the first
// one that could not be ended.
bool AdatbazisKapcsolatokBontasa(QSqlDatabase szerver, const QString& adatbazisNev);
