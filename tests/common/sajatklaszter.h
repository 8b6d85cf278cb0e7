#pragma once
// A PostgreSQL cluster of the test's own, in a temporary folder on a free port, made by the
// program's own routines: for tests that stop and start the server (the test run's shared
// cluster must never be stopped) and for the office network setting. Within a test run the
// first one made is kept, stopped, as a pattern that the later ones copy, so that each test
// pays for a start and not for an initdb.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include "core/helyiszerver.h"
#include "tests/common/szabadport.h"

namespace teszt {

class SajatKlaszter {
public:
    explicit SajatKlaszter(const HalozatiHozzaferes& halozat = {})
        : m_szulo(Mappa() + QStringLiteral("/klaszter-XXXXXX"))
    {
        Elerheto(m_szulo.path());
        beallitasok = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), SzabadPort(), QStringLiteral("sa"),
                                                       QString());
        beallitasok.adatMappa = m_szulo.path() + QStringLiteral("/pg");
        beallitasok.halozat = halozat;
    }
    ~SajatKlaszter() { HelyiSzerverLeallitasa(beallitasok); }
    SajatKlaszter(const SajatKlaszter&) = delete;
    SajatKlaszter& operator=(const SajatKlaszter&) = delete;

    // Makes the cluster the first time and starts it; true when it runs.
    bool Inditas(QString* hiba = nullptr)
    {
        if (!QFileInfo::exists(beallitasok.adatMappa + QStringLiteral("/PG_VERSION")) && !Mintabol(hiba))
            return false;
        return SQLSzolgaltatasInditas(beallitasok, {}, hiba) == 1;
    }
    bool Leallitas() { return HelyiSzerverLeallitasa(beallitasok); }

    HelyiSzerverBeallitasok beallitasok;

private:
    static QString Mappa()
    {
        return qEnvironmentVariableIsEmpty("ZODODO_TEST_TMP") ? QDir::tempPath()
                                                              : qEnvironmentVariable("ZODODO_TEST_TMP");
    }
    // The cluster may run as another user, who must reach the folder.
    static void Elerheto(const QString& mappa)
    {
        QFile::setPermissions(mappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                         | QFileDevice::ExeOther);
    }

    // Copies the run's pattern cluster (made now when there is none) into the data folder.
    // Outside a test run (no run folder) the cluster is made in place.
    bool Mintabol(QString* hiba)
    {
        if (qEnvironmentVariableIsEmpty("ZODODO_TEST_TMP"))
            return true;
        const QString minta = Mappa() + QStringLiteral("/klaszter-minta");
        QLockFile zar(Mappa() + QStringLiteral("/klaszter-minta.lock"));
        zar.setStaleLockTime(0);
        // Short tries: lock() waits with ever longer pauses, which lines the tests up one behind
        // the other.
        int probak = 0;
        while (!zar.tryLock(20)) {
            if (++probak > 6000)
                return false;
        }
        QFile jelszoFajl(minta + QStringLiteral("/jelszo"));
        if (!jelszoFajl.exists()) {
            QDir().mkpath(minta);
            Elerheto(minta);
            HelyiSzerverBeallitasok m = beallitasok;
            m.adatMappa = minta + QStringLiteral("/pg");
            m.halozat = {};
            m.port = SzabadPort();
            if (SQLSzolgaltatasInditas(m, {}, hiba) != 1 || !HelyiSzerverLeallitasa(m))
                return false;
            if (!jelszoFajl.open(QIODevice::WriteOnly))
                return false;
            jelszoFajl.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            jelszoFajl.write(m.jelszo.toUtf8());
            jelszoFajl.close();
        }
        if (!jelszoFajl.open(QIODevice::ReadOnly))
            return false;
        beallitasok.jelszo = QString::fromUtf8(jelszoFajl.readAll());
        // The pattern's server may still be removing its socket and lock files after the stop
        // returned; a copy taken meanwhile fails on the files that vanish under it.
        const QDir mintaPg(minta + QStringLiteral("/pg"));
        const QStringList futasiFajlok{QStringLiteral(".s.PGSQL.*"), QStringLiteral("postmaster.pid")};
        for (int i = 0; i < 600; ++i) {
            if (mintaPg.entryList(futasiFajlok, QDir::Files | QDir::System | QDir::Hidden).isEmpty())
                break;
            QThread::msleep(50);
        }
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), minta + QStringLiteral("/pg"), beallitasok.adatMappa});
        const bool ok = cp.waitForFinished(120000) && cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0;
        if (!ok && hiba)
            *hiba = QString::fromLocal8Bit(cp.readAllStandardError());
        return ok;
    }

    QTemporaryDir m_szulo;
};

} // namespace teszt
