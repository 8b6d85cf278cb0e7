#pragma once
// The road through the outside mailer levelkuldo: the whole message goes into a hand-off file
// "set-N.dat" (one "key: value" line a field, CR LF, code page 1250), levelkuldo is started
// with /f:"<path>" and the answer file "set-N-ok.dat" beside it tells that the mail went out.
#include <QByteArray>
#include <QString>
#include <functional>

#include "email/emailfiok.h"

// levelkuldo may have to wait for the user's sign-in at the mail provider (OAuth 2.0).
inline constexpr int kLevelkuldoIdokorlatMs = 10 * 60 * 1000;

// Where the hand-off happens; every empty or unset member takes its default.
struct TLevelkuldoHelyek {
    // The program folder: levelkuldo stands in its SSL/ subfolder. Default Main().ProgramUtvonal.
    QString ProgramMappa;
    // The user's own folder of the hand-off files. Default LevelkuldoAtadasMappa().
    QString AtadasMappa;
    int IdokorlatMs = kLevelkuldoIdokorlatMs;
    // N of "set-N.dat", below 999999999. Default the system's random source.
    std::function<quint32()> Veletlen;
};

// "<the user's settings folder>/levelkuldo": the hand-off file holds the account's password
// (obscured, not hashed), so it never goes into the program folder shared by the users.
QString LevelkuldoAtadasMappa();

// The hand-off file's bytes, in code page 1250; a character that the code page lacks becomes
// "?". `rejtettJelszo` stands in "S.Password: " as given: the caller obscures the password.
QByteArray LevelkuldoAtadasTartalom(const TEmailKapcsolat& k, const TEmailUzenet& u, const QString& rejtettJelszo);

// Hands the message to levelkuldo and waits for it, the windows painting meanwhile. Success
// is the answer file after a normal end with exit code 0. Both files are deleted in every case.
TEmailKuldesEredmeny EmailKuldesIndy10(const TEmailKapcsolat& k, const TEmailUzenet& u,
                                       const TLevelkuldoHelyek& hol = {});
