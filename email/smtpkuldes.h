#pragma once
// The choice of the sending road and the program's own SMTP client (libcurl).
#include <QString>
#include <QStringList>

#include "email/emailfiok.h"

enum class TEmailUt {
    SajatKliens, // EmailKuldesIndy9
    Levelkuldo,  // the hand-off to the outside mailer
};

// Only OAuth 2.0 needs the outside mailer: the own client speaks TLS 1.2 and 1.3 on every
// port, so the TLS mode of the account no longer sends it there.
TEmailUt EmailUtvalasztas(const TEmailKapcsolat& k);

// How the own client secures the connection.
enum class TSmtpVedelem {
    Nincs,         // plain
    StartTlsHaVan, // plain first, STARTTLS when the server offers it
    StartTlsKell,  // plain first, STARTTLS or the send fails
    Tls,           // TLS from the first byte
};
// Port 587: STARTTLS (required with SSL); another port: TLS with SSL, else plain. A login
// never goes in the clear, so it requires STARTTLS wherever the connection would be plain.
TSmtpVedelem SmtpVedelem(const TEmailKapcsolat& k);

// Where the client connects and whom it trusts. The program leaves both empty (the host of
// the account, the system's roots); a test maps "host:port" to its local server and trusts
// its own CA.
struct TSmtpBekotes {
    QStringList Csatlakozas; // "host:port:address:port", as libcurl's CURLOPT_CONNECT_TO
    QString CaFajl;
};

// Builds the message and sends it to every address of To, Cc and Bcc. Bcc goes only into
// the envelope. A failure has Uzenet = GetNemSikerultUzenet(sender) and the cause in Reszletek.
// libcurl always greets with EHLO and falls back to HELO only when the server refuses it, so
// a "UseEhlo" other than "1" changes nothing. The time-out bounds the connection up to the
// body, each reply and a body the server stops taking.
TEmailKuldesEredmeny EmailKuldesIndy9(const TEmailKapcsolat& k, const TEmailUzenet& u,
                                      const TSmtpBekotes& bekotes = {});
