#pragma once
// The answer file of the sending companions: the status of the answer and its body, in
// lines ended by CR LF, beside the request file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextStream>

#include "companions/common/httpskliens.h"

namespace tars {

inline constexpr char kValaszTorzsJelzo[] = "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>";

// The request file's name with the first occurrence of its ending (".xml", ".pdf"; case
// matters) replaced by the answer's ending ("-ok.xml", "-ok.dat"). A name without that
// ending gets the answer ending appended, so the answer never overwrites the request.
QString ValaszFajlNev(const QString& keresFajl, const QString& keresVeg, const QString& valaszVeg);

// The lines of the answer file for an answer that arrived at the HTTP level.
QList<QByteArray> ValaszSorok(const HttpsValasz& v);

// Writes the lines, each followed by CR LF, replacing a file of that name; false with the
// reason when it cannot be written.
bool ValaszFajlIras(const QString& fajlNev, const QList<QByteArray>& sorok, QString* hiba);

// The same at the end of a run: when the file cannot be written, the warning "Fájl létrehozása
// nem sikerült: " + its name and the reason on the next line. A KilepesiKod: Rendben or
// FajlIrasSikertelen.
int ValaszFajlKiirasa(const QString& fajlNev, const QList<QByteArray>& sorok, QTextStream& ki);

} // namespace tars
