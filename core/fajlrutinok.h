#pragma once
// Small file routines of the backup, export and PDF code, and the address of a help page.
#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;

// True when the path exists and is a folder.
bool KonyvtarLetezik(const QString& utvonal);
// The folder part of a file name up to and including its last "/" or "\"; empty when it has none.
QString ExtractUtvonal(const QString& fajlNev);
// Deletes the file when it exists; a failure (missing, locked, no right) is ignored.
void FajlTorles(const QString& fajlNev);
// The device's whole content, wherever its position stands; the position is kept.
QByteArray StreamSzovegge(QIODevice& stream);
// The folder of a file made without asking (e-mail attachments, uploads, relays): the given
// one, else HKCU E-mail "Force temp path", else the temporary folder; with a closing separator.
QString AutomatikusCelMappa(const QString& megadott);

// The folder of the help pages: "<program folder>/sugo/".
QString SugoMappa(const QString& programUtvonal);
// The local address of a help topic: "<page>.htm" with an optional "#anchor"; an empty
// topic gives the start page "index.htm".
QUrl SugoOldalUrl(const QString& programUtvonal, const QString& tema);
