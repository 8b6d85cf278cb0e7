#pragma once
// The rules of the login and company choice window, without widgets: the users offered at
// login, the password check, the companies a user may enter, and the two remembered choices.
// Every value reaches SQL as a bound parameter. Reads that fail throw AdatbazisHiba.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/mainallapot.h"

// A retired user's login name holds this mark; such users cannot log in.
inline const QString TorolFelhasznaloJel = QStringLiteral("-DELETED-");
// The SQL condition of the users that are not retired, in any letter case of the mark.
inline const QString NemToroltFelhasznaloFeltetel = QStringLiteral("position('-DELETED-' in upper(LOGINNAME)) = 0");
inline const QString HibasBelepesUzenet = QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!");
// The two modes of the login window: user login and company choice.
inline const QString BelepesTipusFelhasznalok = QStringLiteral("FELHASZNALOK");
inline const QString BelepesTipusCegek = QStringLiteral("CEGEK");
inline const QString CegValasztasUzenet = QStringLiteral("Kérem, válasszon ki egy céget!");

struct FelhasznaloAdat {
    int Id = 0;
    QString LoginNev;
    QString TeljesNev;
    QString Jelszo; // the stored form
};

struct CegAdat {
    int Id = 0;
    QString Cegnev;
};

// The users that may log in (login name without "-DELETED-"), by ID.
QList<FelhasznaloAdat> AktivFelhasznalok(QSqlDatabase rendszer);

// The user logged in without the window: the only active user, when he has no password.
std::optional<FelhasznaloAdat> CsendesBelepoFelhasznalo(const QList<FelhasznaloAdat>& aktivak);

// The active user whose login name equals the typed one without regard to case.
std::optional<FelhasznaloAdat> FelhasznaloLoginNevAlapjan(QSqlDatabase rendszer, const QString& loginNev);

// The user of the typed name and password; nothing when either is wrong (no message: the window
// tells one message for every case). An older plain password is replaced by its hash here.
std::optional<FelhasznaloAdat> Bejelentkezes(QSqlDatabase rendszer, const QString& loginNev, const QString& jelszo);

// The login fields of the login state, from the row (never from the typed text).
void BejelentkezettFelhasznaloBeallitasa(MainAllapot& allapot, const FelhasznaloAdat& f);

// The companies the user may enter, by name: every company without a CEG_BELEPES prohibition
// for him. The administrator (user 1) is never barred.
QList<CegAdat> BelepheroCegek(QSqlDatabase rendszer, int felhasznaloId);

// The company choice's OK: a company must be chosen ("Kérem, válasszon ki egy céget!"), and the
// user must still be allowed to enter it (the rights message when barred meanwhile).
bool CegValasztasEllenorzes(QSqlDatabase rendszer, int cegId, int felhasznaloId);

// Remembered choices (per user, section "Beállítások").
QString LegutolsoFelhasznalo();
void LegutolsoFelhasznaloMentese(const QString& loginNev);
int LegutolsoCeg();
void LegutolsoCegMentese(int cegId);
