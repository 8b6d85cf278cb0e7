#pragma once
// A PostgreSQL cluster of the test's own, in a temporary folder on a free port, made by the
// program's own routines: for tests that stop and start the server (the test run's shared
// cluster must never be stopped) and for the office network setting. Making one takes a few
// seconds: share it within a test suite.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/helyiszerver.h"
#include "tests/common/szabadport.h"

namespace teszt {

class SajatKlaszter {
public:
    explicit SajatKlaszter(const HalozatiHozzaferes& halozat = {})
        : m_szulo((qEnvironmentVariableIsEmpty("ZODODO_TEST_TMP") ? QDir::tempPath()
                                                                  : qEnvironmentVariable("ZODODO_TEST_TMP"))
                  + QStringLiteral("/klaszter-XXXXXX"))
    {
        // The cluster may run as another user, who must reach its folder.
        QFile::setPermissions(m_szulo.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
        beallitasok = HelyiSzerverBeallitasokBetoltese(QStringLiteral("TESZT"), SzabadPort(), QStringLiteral("sa"),
                                                       QString());
        beallitasok.adatMappa = m_szulo.path() + QStringLiteral("/pg");
        beallitasok.halozat = halozat;
    }
    ~SajatKlaszter() { HelyiSzerverLeallitasa(beallitasok); }
    SajatKlaszter(const SajatKlaszter&) = delete;
    SajatKlaszter& operator=(const SajatKlaszter&) = delete;

    // Makes the cluster the first time and starts it; true when it runs.
    bool Inditas(QString* hiba = nullptr) { return SQLSzolgaltatasInditas(beallitasok, {}, hiba) == 1; }
    bool Leallitas() { return HelyiSzerverLeallitasa(beallitasok); }

    HelyiSzerverBeallitasok beallitasok;

private:
    QTemporaryDir m_szulo;
};

} // namespace teszt
