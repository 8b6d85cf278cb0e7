// Test main of every test program. Logic tests run under a core application (no windows);
// painting tests under a GUI application and window tests under a widget application, both on
// the offscreen platform. The build chooses the kind.
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "tests/common/tesztkornyezet.h"

#if defined(ZODODO_TEST_ABLAKOK)
#include <QApplication>
using TesztAlkalmazas = QApplication;
#elif defined(ZODODO_TEST_FESTES)
#include <QGuiApplication>
using TesztAlkalmazas = QGuiApplication;
#else
#include <QCoreApplication>
using TesztAlkalmazas = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    const auto beallitasok = teszt::KornyezetBeallitasa();
    TesztAlkalmazas app(argc, argv);
    BeallitasHelyekBeallitasa();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
