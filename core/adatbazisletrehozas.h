#pragma once
// Connecting to a database of the program, creating it on the server when it is missing.
#include <QSqlDatabase>
#include <QString>
#include <functional>

using StatuszKiiro = std::function<void(const QString&)>;

// Connects the named connection of the data module to the database, creating the database
// first when it cannot be reached. The SQL password is settled on the first start of an
// installation. Shows its own messages; false when the caller must stop.
bool AdatbazisKapcsolodasVagyLetrehozas(const QString& kapcsolatNev, const QString& adatbazisNev,
                                        const StatuszKiiro& kiiro);

// The statement that creates a database of the program: UTF8 with Hungarian sorting.
QString AdatbazisLetrehozoUtasitas(const QString& adatbazisNev);

// A database name as a quoted identifier.
QString AdatbazisAzonosito(const QString& adatbazisNev);

// After connecting: the server must hand Hungarian accented letters back unchanged. Asks the
// user when it does not; false when the user chose to stop.
bool EkezetVizsgalat(QSqlDatabase db);
