#pragma once
// The tables of the system database: companies, users, barred functions. Start-up checks
// them on the system connection before anyone logs in.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/adatbazisletrehozas.h" // StatuszKiiro

// Installation value: the administrator's password when the users table is first filled;
// empty (the default) gives the administrator no password.
inline const QString RendszergazdaKezdoJelszoBeallitas = QStringLiteral("Rendszergazda kezdő jelszó");

// Turns a password into the form that FELHASZNALOK.PASSWORD keeps (the login's salted hash).
// An empty result means that the form could not be made.
using JelszoTaroltForma = std::function<QString(const QString& jelszo)>;

// Creates the missing tables CEGEK, JOGOSULTSAGOK and FELHASZNALOK in this order, gives an
// older CEGEK its UTOLSOMENTES column, and puts the administrator (ID 1, "Rendszergazda") into
// an empty FELHASZNALOK. A non-empty initial password is stored only in the form that
// jelszoForma makes, never as typed: without jelszoForma the administrator is not recorded.
// Each step's text goes to kiiro. The first failure is shown and gives false; what was created
// before it stays.
bool RendszerTablakEllenorzese(QSqlDatabase db, const StatuszKiiro& kiiro, const JelszoTaroltForma& jelszoForma = {});

// Widens FELHASZNALOK.PASSWORD to 200 characters when it is shorter; the hashed password form
// needs the room. A failure is shown and gives false.
bool JelszoMezoBovitese(QSqlDatabase db);
