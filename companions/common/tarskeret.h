#pragma once
// What every companion program shares around its one transfer: the start-up, the messages,
// the exit codes and the trusted roots.
#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <functional>
#include <optional>

#include "companions/common/tarsparameterek.h"

namespace tars {

// The companions run hidden, so their messages go to the standard error stream, where the
// caller collects them; the exit code tells the caller what happened.
enum KilepesiKod : int {
    Rendben = 0,
    AtvitelSikertelen = 1,  // no connection, TLS, time-out, HTTP error status, empty answer
    HibasInditas = 2,       // no parameters, bad parameters, unreadable request
    FajlIrasSikertelen = 3, // the result could not be written
};

inline const QString kOnalloanNemFuttathato = QStringLiteral("Ez az alkalmazás önállóan nem futtatható!");
inline const QString kHibasParameterezes = QStringLiteral("Hibás paraméterezés!");
inline const QString kFajlMegnyitasaNemSikerult = QStringLiteral("Fájl megnyitása nem sikerült: ");
inline const QString kFajlLetrehozasaNemSikerult = QStringLiteral("Fájl létrehozása nem sikerült: ");

// A warning for the caller to show in a box titled "Figyelem", written as one line.
void Figyelem(QTextStream& ki, const QString& szoveg);

// The start of every companion: the parameters of the command line, or nothing, with the
// message written, when it held none or one of `kotelezok` is blank after trimming.
std::optional<Parameterek> ParameterekBeolvasasa(const QStringList& argumentumok, const QStringList& kotelezok,
                                                 QTextStream& ki);

// Reads the whole standard input, at most `legfeljebb` bytes; nothing when there is more.
using BemenetOlvaso = std::function<std::optional<QByteArray>(qsizetype legfeljebb)>;
std::optional<QByteArray> SzabvanyosBemenet(qsizetype legfeljebb);

// Settings folders (the same redirection as zododo's) and libcurl; call once in main.
void Indulas();

// The bundle of trusted roots that replaces the system's: the environment variable
// ZODODO_CA_BUNDLE, which only test runs set. Empty: the system's roots.
QString CaFajl();

} // namespace tars
