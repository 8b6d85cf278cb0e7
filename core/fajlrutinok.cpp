/*
 * Small path, file and address helpers that keep no state between calls. The help address builds
 * on the help folder, while the automatic folder falls back from the argument to a setting and
 * then to the temporary folder. Unusable names or devices give an empty or false answer, or
 * nothing is done.
 */
#include "core/fajlrutinok.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>

#include "core/regbeallitas.h"

bool KonyvtarLetezik(const QString& utvonal)
{
    return !utvonal.isEmpty() && QFileInfo(utvonal).isDir();
}

QString ExtractUtvonal(const QString& fajlNev)
{
    // Names from older settings and backup descriptions still carry "\".
    const qsizetype p = std::max(fajlNev.lastIndexOf(u'/'), fajlNev.lastIndexOf(u'\\'));
    // A separator at index 0 counts too: "/b" gives "/".
    return p < 0 ? QString() : fajlNev.left(p + 1);
}

void FajlTorles(const QString& fajlNev)
{
    const QFileInfo fi(fajlNev);
    if (fajlNev.isEmpty() || !fi.exists() || fi.isDir())
        return;
    QFile::remove(fajlNev);
}

QByteArray StreamSzovegge(QIODevice& stream)
{
    if (auto* b = qobject_cast<QBuffer*>(&stream))
        return b->data();
    if (!stream.isOpen() || !stream.isReadable())
        return QByteArray();
    // A sequential device cannot seek back, so this takes what is available now and consumes it.
    if (stream.isSequential())
        return stream.readAll();
    const qint64 poz = stream.pos();
    stream.seek(0);
    QByteArray ki = stream.readAll();
    stream.seek(poz);
    return ki;
}

QString SugoMappa(const QString& programUtvonal)
{
    QString m = programUtvonal;
    // Strips every closing separator, so "/opt/zododo//" gives "/opt/zododo/sugo/".
    while (m.endsWith(u'/') || m.endsWith(u'\\'))
        m.chop(1);
    return m + QStringLiteral("/sugo/");
}

QUrl SugoOldalUrl(const QString& programUtvonal, const QString& tema)
{
    const QString t = tema.trimmed();
    const qsizetype kettoskereszt = t.indexOf(u'#');
    QString oldal = kettoskereszt < 0 ? t : t.left(kettoskereszt);
    const QString horgony = kettoskereszt < 0 ? QString() : t.mid(kettoskereszt + 1);
    if (oldal.isEmpty())
        oldal = QStringLiteral("index.htm");
    // The anchor is set apart from the path, since fromLocalFile would take "#" as part of the
    // file name.
    QUrl url = QUrl::fromLocalFile(SugoMappa(programUtvonal) + oldal);
    if (!horgony.isEmpty())
        url.setFragment(horgony);
    return url;
}

QString AutomatikusCelMappa(const QString& megadott)
{
    QString cel = megadott;
    if (cel.trimmed().isEmpty())
        cel = GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Force temp path"), QString());
    if (cel.trimmed().isEmpty())
        cel = GetTempUtvonal();
    // Either separator is accepted as closing, so none is doubled.
    if (!cel.endsWith(u'/') && !cel.endsWith(QDir::separator()))
        cel += QDir::separator();
    return cel;
}
