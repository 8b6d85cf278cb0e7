#pragma once
// Starting the HTTPS companion programs (urlletolto, xmlkuldo, pdfkuldo) from the SSL
// subfolder of the program folder and waiting for them while the windows keep painting.
#include <QByteArray>
#include <QList>
#include <QString>

struct TarsParameter {
    QString nev;
    QString ertek;
};

struct TarsProgramEredmeny {
    bool elindult = false;
    // Ended by itself within the time limit.
    bool lefutott = false;
    bool idotullepes = false;
    // The application began to quit during the wait.
    bool megszakitva = false;
    int kilepesiKod = -1;
    // What the companion wrote to its standard error stream.
    QString hibaKimenet;
    // Why it did not start or did not end, for the user.
    QString hiba;
};

// The wait for urlletolto: generous, since it also brings the installer of an update; the
// companion itself gives up much sooner on a dead connection.
inline constexpr int kUrlLetoltesIdokorlatMs = 10 * 60 * 1000;

// "<program folder>/SSL/<name>".
QString TarsProgramUtvonal(const QString& programUtvonal, const QString& programNev);

// Starts the companion with one NAME:value argument per parameter (an argument list, no
// shell, so values need no quoting), hands `bemenet` to its standard input and waits up to
// `idokorlatMs`, processing events but no user input. A companion that overstays is killed.
TarsProgramEredmeny TarsProgramFuttatas(const QString& programUtvonal, const QString& programNev,
                                        const QList<TarsParameter>& parameterek, const QByteArray& bemenet,
                                        int idokorlatMs);

// Downloads the address into the file through urlletolto of Main().ProgramUtvonal. The file is
// deleted first; true when it exists afterwards. `auth`, Basic credentials already encoded,
// reaches the companion on its standard input, never on its command line. On failure `hiba`
// (when given) tells why.
bool UrlLetoltes(const QString& url, const QString& fajl, QString* hiba, const QString& auth = QString(),
                 int idokorlatMs = kUrlLetoltesIdokorlatMs);
