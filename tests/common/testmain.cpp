// Test main of every test program: a Qt application on the offscreen platform and
// a settings folder of this process only.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZODODO_PROGRAM_DIR"))
        qputenv("ZODODO_PROGRAM_DIR", ZODODO_TEST_PROGRAM_DIR);
    if (qEnvironmentVariableIsEmpty("ZODODO_SOURCE_DIR"))
        qputenv("ZODODO_SOURCE_DIR", ZODODO_TEST_SOURCE_DIR);

    // Each test process writes its settings into a folder of its own, so tests that run
    // in parallel never see each other's values and never touch the user's settings.
    QTemporaryDir sajat(QDir::tempPath() + QStringLiteral("/zododo-beall-XXXXXX"));
    if (!qEnvironmentVariableIsEmpty("ZODODO_SETTINGS_DIR")) {
        const QString alap = qEnvironmentVariable("ZODODO_SETTINGS_DIR");
        QDir().mkpath(alap);
        static QTemporaryDir alatta(alap + QStringLiteral("/p-XXXXXX"));
        qputenv("ZODODO_SETTINGS_DIR", alatta.path().toUtf8());
    } else {
        qputenv("ZODODO_SETTINGS_DIR", sajat.path().toUtf8());
    }

    QApplication app(argc, argv);
    BeallitasHelyekBeallitasa();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
