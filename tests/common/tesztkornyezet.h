#pragma once
// What every test program sets up before its application object: the program and source
// folders, the offscreen platform and a settings folder of this process only.
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace teszt {

// Keep the answer until the tests end: the settings folder lives as long as it.
inline std::unique_ptr<QTemporaryDir> KornyezetBeallitasa()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZODODO_PROGRAM_DIR"))
        qputenv("ZODODO_PROGRAM_DIR", ZODODO_TEST_PROGRAM_DIR);
    if (qEnvironmentVariableIsEmpty("ZODODO_SOURCE_DIR"))
        qputenv("ZODODO_SOURCE_DIR", ZODODO_TEST_SOURCE_DIR);

    // Each test process writes its settings into a folder of its own, so tests that run
    // in parallel never see each other's values and never touch the user's settings.
    const QString alap = qEnvironmentVariableIsEmpty("ZODODO_SETTINGS_DIR")
                             ? QDir::tempPath()
                             : qEnvironmentVariable("ZODODO_SETTINGS_DIR");
    QDir().mkpath(alap);
    auto sajat = std::make_unique<QTemporaryDir>(alap + QStringLiteral("/p-XXXXXX"));
    qputenv("ZODODO_SETTINGS_DIR", sajat->path().toUtf8());
    return sajat;
}

} // namespace teszt
