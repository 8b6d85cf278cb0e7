#pragma once
// xmlkuldo: posts one XML request, read from a file, to the tax authority's service and
// writes the answer beside the request: FILE with its first ".xml" replaced by "-ok.xml".
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

#include "companions/common/httpskliens.h"

namespace xmlkuldo {

inline constexpr char kAccept[] = "application/xml";
inline constexpr char kTartalomTipus[] = "application/xml";

// The invoice data and digest queries bring large answers: they may stay silent longer.
inline constexpr int kRovidIdokorlatMs = 15000;
inline constexpr int kHosszuIdokorlatMs = 60000;
// A dead address ends the run instead of waiting for the system's own limit.
inline constexpr int kKapcsolodasIdokorlatMs = 30000;

struct Kornyezet {
    QString caFajl;
    // The proxy of the run; the user's companion settings in the program itself.
    std::function<std::optional<tars::ProxyAdatok>()> proxy;
    int rovidIdokorlatMs = kRovidIdokorlatMs;
    int hosszuIdokorlatMs = kHosszuIdokorlatMs;
    int kapcsolodasIdokorlatMs = kKapcsolodasIdokorlatMs;
};

// The request file's lines, each ended by CR LF, the last one too. CR LF, a lone LF and a
// lone CR each end a line; every other byte stays as it was.
QByteArray KeresTorzs(const QByteArray& fajlTartalom);

// The read time-out for the body: the long one when it closes an invoice data or invoice
// digest query (case matters).
int OlvasasIdokorlatMs(const QByteArray& torzs, const Kornyezet& kornyezet = {});

// The whole run. Parameters: URL, FILE, CHARSET (the charset of the content type, none when
// empty). Returns a tars::KilepesiKod: Rendben when the answer file was written, also for an
// HTTP error status, which the answer file reports; otherwise no answer file is written.
int FormCreate(const QStringList& argumentumok, const Kornyezet& kornyezet, QTextStream& hibaKimenet);

} // namespace xmlkuldo
