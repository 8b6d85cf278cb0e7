#pragma once
// The one HTTPS transfer of a companion program, over libcurl. TLS 1.2 and 1.3 only, the
// server's certificate chain and host name are always verified.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tars {

struct ProxyAdatok {
    QString kiszolgalo;
    int port = 0;
    QString felhasznalo;
    QString jelszo;
    // The user name and password go to the proxy only with Basic authentication.
    bool basicAuth = false;
};

// Why a request with credentials to a plain http address was not sent.
inline const QString TitkositatlanAuthHiba = QStringLiteral(
    "A hitelesítő adatok titkosítatlan (http) kapcsolaton nem küldhetők el, csak https címre.");

struct HttpsBeallitasok {
    // Trusted roots in place of the system's (tests); empty: the system's.
    QString caFajl;
    std::optional<ProxyAdatok> proxy;
    // 0: no limit of our own.
    int kapcsolodasIdokorlatMs = 0;
    // The longest silence on the connection, in either direction.
    int olvasasIdokorlatMs = 0;
    QByteArray accept;
    // Credentials already in Basic form; sent as "Authorization:Basic " + the value, and only
    // over https: a plain http address with credentials is refused before connecting.
    QByteArray basicAuthKodolt;
    // The largest answer body taken, in bytes; a longer one ends the transfer as failed (no
    // file is written). 0: no limit of our own.
    qint64 legnagyobbTorzs = 0;
    // Further header lines, "Name: value".
    QList<QByteArray> fejlecek;
};

struct HttpsValasz {
    // The transfer ended at the HTTP level, whatever the status. False for a failure below
    // HTTP (connection, name, TLS, certificate, time-out, cut-off answer) or a file error.
    bool atvitelRendben = false;
    // The status of the last answer; 0 when none came.
    int statusz = 0;
    // The status line of that answer without its line end, e.g. "HTTP/1.1 404 Not Found".
    QByteArray statuszSor;
    // The body (not for GetFajlba).
    QByteArray torzs;
    // GetFajlba: the body was complete, non-empty and is now in the file.
    bool fajlIrva = false;
    // The target file could not be written.
    bool fajlHiba = false;
    // Why the transfer failed, for the user.
    QString hiba;

    bool HibaStatusz() const { return statusz >= 400 && statusz <= 599; }
    bool Sikeres() const { return atvitelRendben && statusz >= 200 && statusz <= 299; }
};

// One part of a multipart/form-data body: the content either in memory or read from a file.
struct MultipartResz {
    QByteArray nev;
    QByteArray adat;
    QString fajlUtvonal;
    QString fajlNev;
    QByteArray tipus;
    // Content-Transfer-Encoding: "binary", "8bit", "7bit", "base64" or "quoted-printable"
    // (the last for content in memory only).
    QByteArray kodolas;
};

class HttpsKliens {
public:
    explicit HttpsKliens(HttpsBeallitasok beallitasok);

    // libcurl's process-wide start; safe to call more than once.
    static void GlobalisInditas();

    HttpsValasz Get(const QString& url) const;
    // GET into a file. The file is replaced only by a complete, non-empty 2xx body; on any
    // other outcome an existing file stays as it was.
    HttpsValasz GetFajlba(const QString& url, const QString& fajl) const;
    HttpsValasz Post(const QString& url, const QByteArray& torzs, const QByteArray& tartalomTipus) const;
    HttpsValasz MultipartPost(const QString& url, const QList<MultipartResz>& reszek) const;

private:
    HttpsBeallitasok m_b;
};

} // namespace tars
