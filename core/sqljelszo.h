#pragma once
// The SQL password is kept in a file readable only by the user, in PostgreSQL's
// password-file form (host:port:database:user:password), never in the settings.
#include <QString>
#include <optional>

QString SQLJelszoFajl();
std::optional<QString> SQLJelszoBetoltese(const QString& host, int port, const QString& felhasznalo);
// Returns false when the file cannot be written.
bool SQLJelszoMentese(const QString& host, int port, const QString& felhasznalo, const QString& jelszo);
