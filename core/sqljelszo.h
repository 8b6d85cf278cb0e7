#pragma once
// The SQL password is kept in a file readable only by the user, in PostgreSQL's
// password-file form (host:port:database:user:password), never in the settings.
#include <QString>
#include <functional>
#include <optional>

QString SQLJelszoFajl();
std::optional<QString> SQLJelszoBetoltese(const QString& host, int port, const QString& felhasznalo);
// Returns false when the file cannot be written.
bool SQLJelszoMentese(const QString& host, int port, const QString& felhasznalo, const QString& jelszo);

// Asks the user for the SQL password of the login name on the data source: the window library
// installs the dialog, tests a recorder. Nothing when the user cancelled.
using SQLJelszoBekero = std::function<std::optional<QString>(const QString& adatforras, const QString& felhasznalo)>;
// Installs the prompt; returns the previous one.
SQLJelszoBekero SetSQLJelszoBekero(SQLJelszoBekero bekero);
// Nothing without an installed prompt.
std::optional<QString> SQLJelszoBekerese(const QString& adatforras, const QString& felhasznalo);
