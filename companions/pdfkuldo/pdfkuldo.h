#pragma once
// pdfkuldo: uploads one document (the PDF of an electronic invoice) to the e-invoice PDF
// service as a multipart form and writes the service's answer beside it: the file's own name
// with its first ".pdf" replaced by "-ok.dat".
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

#include "companions/common/httpskliens.h"

namespace pdfkuldo {

inline constexpr char kAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr int kOlvasasIdokorlatMs = 15000;
// A dead address ends the run instead of waiting for the system's own limit.
inline constexpr int kKapcsolodasIdokorlatMs = 30000;

struct Kornyezet {
    QString caFajl;
    std::function<std::optional<tars::ProxyAdatok>()> proxy;
    int olvasasIdokorlatMs = kOlvasasIdokorlatMs;
    int kapcsolodasIdokorlatMs = kKapcsolodasIdokorlatMs;
};

// The parameters of a run, read from the command line.
struct Feltoltes {
    QString url;
    QString dir;
    QString adoszam;
    QString bizonylatszam;
    QString hash;
    int ev = 0;
    int ho = 0;
    QString fajl;
    int checksum = 0;
    int fajlFormatum = 0;
};

Feltoltes ParameterekbolFeltoltes(const QStringList& argumentumok);

// Why the parameters are refused, for the answer file; empty when they pass. The first failing
// check of the table order is named.
QString ParameterHiba(const Feltoltes& f);

// The form in the service's order: the text fields, then the file as "fileToUpload".
QList<tars::MultipartResz> Urlap(const Feltoltes& f);

// The content type of the file by its extension; application/octet-stream when unknown.
QByteArray TartalomTipus(const QString& fajl);

// The whole run. Returns a tars::KilepesiKod: Rendben when the answer file was written, also
// for an HTTP error status. A refused run whose FILE is given also writes an answer file,
// with the reason as its "ErrorMessage: " line, so the caller can show why; a failure below
// HTTP writes none.
int FormCreate(const QStringList& argumentumok, const Kornyezet& kornyezet, QTextStream& hibaKimenet);

} // namespace pdfkuldo
