/*
 * Turns a download request into one run of an external executable, and the outcome of that run
 * into a bool and a message. UrlLetoltes checks its arguments, clears the target file and calls
 * TarsProgramFuttatas, which finds the executable through TarsProgramUtvonal, feeds its standard
 * input and waits in a local event loop. The TarsProgramEredmeny it returns carries flags and
 * texts, from which UrlLetoltes picks its message.
 */
#include "core/tarsprogram.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "core/mainallapot.h"

// "/opt/zododo" and "/opt/zododo/" give the same path; an empty folder gives the relative
// "SSL/<name>".
QString TarsProgramUtvonal(const QString& programUtvonal, const QString& programNev)
{
    QString dir = programUtvonal;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
#ifdef Q_OS_WIN
    return dir + QStringLiteral("SSL/") + programNev + QStringLiteral(".exe");
#else
    return dir + QStringLiteral("SSL/") + programNev;
#endif
}

TarsProgramEredmeny TarsProgramFuttatas(const QString& programUtvonal, const QString& programNev,
                                        const QList<TarsParameter>& parameterek, const QByteArray& bemenet,
                                        int idokorlatMs)
{
    TarsProgramEredmeny e;
    const QString program = TarsProgramUtvonal(programUtvonal, programNev);
    if (!QFileInfo(program).isExecutable()) {
        e.hiba = QStringLiteral("A(z) \"%1\" program nem található.").arg(program);
        return e;
    }
    QStringList argumentumok;
    for (const TarsParameter& p : parameterek)
        argumentumok << p.nev + u':' + p.ertek;

    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(argumentumok);
    // Standard output is discarded; only standard error is collected, for hibaKimenet.
    proc.setStandardOutputFile(QProcess::nullDevice());
    proc.start(QIODevice::ReadWrite);
    if (!proc.waitForStarted(30000)) {
        e.hiba = QStringLiteral("A(z) \"%1\" program nem indítható: %2").arg(program, proc.errorString());
        proc.kill();
        proc.waitForFinished(5000);
        return e;
    }
    e.elindult = true;
    if (!bemenet.isEmpty())
        proc.write(bemenet);
    // Closed even when there is no input, so a companion reading to end of file does not wait
    // forever.
    proc.closeWriteChannel();

    // Painting goes on during the wait, input does not: the window that started the companion
    // must not start a second action meanwhile.
    QEventLoop varakozas;
    QTimer ora;
    ora.setSingleShot(true);
    bool lejart = false;
    QObject::connect(&proc, &QProcess::finished, &varakozas, &QEventLoop::quit);
    QObject::connect(&ora, &QTimer::timeout, &varakozas, [&] {
        lejart = true;
        varakozas.quit();
    });
    ora.start(qMax(0, idokorlatMs));
    // The loop is entered only while the process runs: a finish noted before the connection above
    // was made could no longer quit it.
    if (proc.state() != QProcess::NotRunning)
        varakozas.exec(QEventLoop::ExcludeUserInputEvents);

    // The state decides, not lejart: a process that has ended counts as finished even if the timer
    // fired too.
    if (proc.state() == QProcess::NotRunning) {
        // A nonzero exit code is still a normal end, so callers who care must look at kilepesiKod.
        e.lefutott = proc.exitStatus() == QProcess::NormalExit;
        e.kilepesiKod = proc.exitCode();
        if (!e.lefutott)
            e.hiba = QStringLiteral("A(z) \"%1\" program váratlanul leállt.").arg(programNev);
    } else {
        // Out of time, or the application is quitting (which ends every event loop).
        e.idotullepes = lejart;
        e.megszakitva = !lejart;
        // The wait after the kill can add up to 5 seconds to the caller's limit.
        proc.kill();
        proc.waitForFinished(5000);
        // Whole seconds by integer division: 1500 ms is reported as 1.
        e.hiba = lejart ? QStringLiteral("A(z) \"%1\" program %2 másodperc alatt nem fejezte be a munkáját.")
                              .arg(programNev)
                              .arg(idokorlatMs / 1000)
                        : QStringLiteral("A(z) \"%1\" program futása megszakadt.").arg(programNev);
    }
    e.hibaKimenet = QString::fromUtf8(proc.readAllStandardError()).trimmed();
    return e;
}

bool UrlLetoltes(const QString& url, const QString& fajl, QString* hiba, const QString& auth, int idokorlatMs)
{
    auto Hiba = [hiba](const QString& s) {
        if (hiba)
            *hiba = s;
        return false;
    };
    if (url.trimmed().isEmpty() || fajl.trimmed().isEmpty())
        return Hiba(QStringLiteral("Hibás paraméterezés!"));
    // The untrimmed text is tested, so even a trailing line break is refused.
    if (auth.contains(u'\r') || auth.contains(u'\n'))
        return Hiba(QStringLiteral("Hibás paraméterezés!"));

    // Success is the file's presence, so a file left from before must be gone.
    if (QFileInfo::exists(fajl) && !QFile::remove(fajl))
        return Hiba(QStringLiteral("A(z) \"%1\" fájl nem törölhető.").arg(fajl));

    QList<TarsParameter> parameterek{{QStringLiteral("URL"), url}, {QStringLiteral("FILE"), fajl}};
    QByteArray bemenet;
    if (!auth.trimmed().isEmpty()) {
        // Only "-" appears among the arguments; the credentials travel in bemenet. Blank
        // credentials count as none.
        parameterek << TarsParameter{QStringLiteral("AUTH"), QStringLiteral("-")};
        bemenet = auth.toUtf8();
    }
    const TarsProgramEredmeny e = TarsProgramFuttatas(Main().ProgramUtvonal, QStringLiteral("urlletolto"), parameterek,
                                                      bemenet, idokorlatMs);
    if (!e.lefutott) {
        // A companion stopped in the middle may have just renamed its file into place.
        QFile::remove(fajl);
        return Hiba(e.hibaKimenet.isEmpty() ? e.hiba : e.hiba + u'\n' + e.hibaKimenet);
    }
    // The exit code is not consulted: the file alone decides, which works because an older one was
    // removed above.
    if (QFileInfo::exists(fajl))
        return true;
    return Hiba(e.hibaKimenet.isEmpty() ? QStringLiteral("A letöltés nem sikerült.") : e.hibaKimenet);
}
