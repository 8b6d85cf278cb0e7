#pragma once
// The application's handler of last resort: an error that no window handled is shown, and a
// lost server connection is recovered (both connections reopened, the company basics read
// again) or the program ends in order.
#include <QString>
#include <exception>
#include <functional>

class AdatbazisHiba;

// The warning shown when the connection to the server was lost. The server-side causes are
// listed only when the data source does not name this machine.
QString KapcsolatMegszakadtSzoveg(const QString& adatforras, const QString& gepNev);

inline const QString KapcsolatHelyreallitvaSzoveg = QStringLiteral(
    "A hálózati kapcsolat helyreállítása sikeresen befejeződött!");
inline const QString AblakokBezarasaSzoveg = QStringLiteral(
    "A munka folytatásához kérem, feltétlen zárja be a program minden ablakát és lépjen vissza a program "
    "főképernyőjére!");
inline const QString HelyreallitasSikertelenSzoveg = QStringLiteral(
    "A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!");

// The error box text of a database error that is not a lost connection: its text, a line
// break and the server's error code ("OLE error code: " and the SQLSTATE) when it has one.
QString AdatbazisHibaKezeloSzoveg(const AdatbazisHiba& hiba);

// What the handler needs of the application around it; every member may be left empty.
struct HibakezeloKornyezet {
    // Reads the company basics again after the reconnect; false when that failed.
    std::function<bool()> Ujratoltes;
    // Ends the program in order (the application's exit with an error code).
    std::function<void()> Leallitas;
    // The hourglass while reconnecting: true on, false off.
    std::function<void(bool)> Homokora;
};

// Opens the system connection and then the company connection again with their own settings
// (a connection that never named a database is left alone). False at the first that
// cannot be opened.
bool KapcsolatokUjranyitasa();

// The recovery of a lost connection: both connections closed, the warning, the reconnect and
// the reload under the hourglass, then the two messages of success, or the failure message and
// Leallitas. Announces the reopened connections (KapcsolatFigyelo().Helyreallt). True when the
// program goes on.
bool KapcsolatHelyreallitasa(const HibakezeloKornyezet& k);

// The recovery when the ground floor reported a lost connection since the last one; false
// when none was due or the program is ending.
bool EsedekesHelyreallitas(const HibakezeloKornyezet& k);

// The handler of an error that no window handled: a lost connection is recovered, a database
// error is shown with its code, anything else with its text, each in the "Hibaüzenet" box.
void ApplicationEvents1Exception(const std::exception& hiba, const HibakezeloKornyezet& k);

// Runs one delivery of the event loop and hands an error escaping from it to the handler
// (without one: ApplicationEvents1Exception with an empty environment); false when it was
// stopped by an error.
bool VedettKezbesites(const std::function<bool()>& kezbesites,
                      const std::function<void(const std::exception&)>& kezelo);
