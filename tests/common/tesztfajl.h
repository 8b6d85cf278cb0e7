#pragma once
// Where tests leave files worth looking at (screenshots, PDFs): the test run's own folder,
// so that runs by different users never meet in a shared /tmp file.
#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace teszt {

inline QString KimenetMappa()
{
    const QString t = qEnvironmentVariable("ZODODO_TEST_TMP");
    const QString mappa = (t.isEmpty() ? QDir::tempPath() : t) + QStringLiteral("/kimenet");
    QDir().mkpath(mappa);
    return mappa;
}

// A file name in that folder, e.g. KimenetFajl("ablakkeret.png").
inline QString KimenetFajl(const QString& nev)
{
    return KimenetMappa() + u'/' + nev;
}

} // namespace teszt
