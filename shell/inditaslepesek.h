#pragma once
// The start-up's work without windows: the values read at start, the local server, the system
// database, and the user login and company choice. Where a window is needed (the login window,
// the first company's dialog) a step says so; the caller shows it and hands the answer back.
#include <QString>
#include <QStringList>

#include "core/adatbazisletrehozas.h" // StatuszKiiro
#include "core/mainallapot.h"

inline const QString ProgramCim = QStringLiteral("ZELMORAVIT Lendvor");
inline const QString RendszerAdatbazisNev = QStringLiteral("zm_gralvinto_rendszer");

// A message the window shows for a step: a warning, or an error the server gave.
struct InditasUzenet {
    QString Szoveg;
    bool Hiba = false;
};

// A clean login state; the installation values, the program's version, the command line
// (without the program's own name), the data source and the password that belongs to it; the
// window positions emptied and the system's name.
void InditasiErtekekBeolvasasa(MainAllapot& a, const QStringList& argumentumok, const QString& programMappa);

// The font substitutes, the colour scheme and the user's own values.
void MegjelenitesiErtekekBeolvasasa(MainAllapot& a);

// The local server when this machine hosts it and HKCU Running "SQLAgent" is "1", then the
// system database (created when missing). False when the start-up must end: the system
// database cannot be reached, or another server than the program's own cluster answers on its
// port (told, instead of logging in to it).
bool RendszerAdatbazisKapcsolodas(MainAllapot& a, const StatuszKiiro& kiiro);

// The system tables with the administrator, then the room for the stored password form. False
// when the start-up must end.
bool RendszerTablakElokeszitese(const StatuszKiiro& kiiro);

// What follows the user login step.
struct FelhasznaloBelepesLepes {
    enum class Kovetkezo {
        Belepett,  // the only active user without a password, logged in silently
        AblakKell, // the login window in BelepesTipus; its OK logs the user in
        Vege,      // the start-up ends after Uzenet
    };
    Kovetkezo kovetkezo = Kovetkezo::Vege;
    QString BelepesTipus;
    InditasUzenet Uzenet;
};
FelhasznaloBelepesLepes FelhasznaloBelepes();

// What follows the company choice step. It sets Main().AktualisCegId (0 until chosen).
struct CegValasztasLepes {
    enum class Kovetkezo {
        Kivalasztva, // the only allowed company is Main().AktualisCegId
        AblakKell,   // the login window in BelepesTipus chooses; then CegValasztasAblakUtan
        ElsoCegKell, // the administrator creates the first company (splash Statusz); then ElsoCegUtan
        Vege,        // the start-up ends after Uzenet
    };
    Kovetkezo kovetkezo = Kovetkezo::Vege;
    // The header links "Cégek karbantartása" and "Cég kiválasztása".
    bool CegKarbantartasLink = false;
    bool CegValasztasLink = false;
    QString BelepesTipus;
    QString Statusz;
    InditasUzenet Uzenet;
};
CegValasztasLepes CegValasztas();

// The choice window's answer: true when it ended with OK and named a company.
bool CegValasztasAblakUtan(bool ok);
// The first company's dialog's answer: the saved company's id, 0 when cancelled.
bool ElsoCegUtan(int cegId);
