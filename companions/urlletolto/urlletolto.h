#pragma once
// urlletolto: one HTTPS GET of an address into a file. The file is the result: it exists
// afterwards only when the download succeeded.
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "companions/common/tarskeret.h"

namespace urlletolto {

inline constexpr char kAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// A dead connection ends the run instead of leaving the caller waiting for its own limit.
inline constexpr int kKapcsolodasIdokorlatMs = 30000;
inline constexpr int kOlvasasIdokorlatMs = 60000;
// The most that the credentials on the standard input may take.
inline constexpr qsizetype kAuthLegfeljebb = 64 * 1024;
// The largest download: rate tables and update notes are far smaller; a bigger answer is
// refused instead of filling the disk.
inline constexpr qint64 kLegnagyobbMeret = 50LL * 1024 * 1024;

struct Kornyezet {
    // Where AUTH:- reads the credentials from.
    tars::BemenetOlvaso bemenet;
    QString caFajl;
    int kapcsolodasIdokorlatMs = kKapcsolodasIdokorlatMs;
    int olvasasIdokorlatMs = kOlvasasIdokorlatMs;
    qint64 legnagyobbMeret = kLegnagyobbMeret;
};

// The whole run. Parameters: URL, FILE, TLS (accepted, but the protocol is always TLS 1.2 or
// 1.3), AUTH: "-" reads the Basic credentials (already encoded) from the standard input;
// credentials on the command line itself are refused, other processes could read them there,
// and they go only to an https address. MAXSIZE: the largest download in bytes (default
// kLegnagyobbMeret); a longer answer fails and leaves no file. Returns a tars::KilepesiKod.
int FormCreate(const QStringList& argumentumok, const Kornyezet& kornyezet, QTextStream& hibaKimenet);

} // namespace urlletolto
