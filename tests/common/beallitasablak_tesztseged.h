#pragma once
// Test ground of the settings window: settings of the test's own, the company of
// teszt::TorzsKornyezet, and the window shown and active.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

#include "core/beallitasok.h"
#include "core/mainallapot.h"
#include "shell/ui/beallitasfo.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"

namespace teszt {

class BeallitasAblakAlap : public ::testing::Test {
protected:
    void SetUp() override
    {
        Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
        Main().AblakPoziciok.clear();
        w = std::make_unique<TBeallitasFoForm>();
        Elokeszites();
        w->show();
        w->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { w.reset(); }
    // Runs after the window is made and before it is shown.
    virtual void Elokeszites() {}

    // The company setting as stored, "<nincs>" when it is missing.
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }

    TesztBeallitasok b;
    TorzsKornyezet k;
    std::unique_ptr<TBeallitasFoForm> w;
};

} // namespace teszt
