#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "nav/ui/navunit.h"

namespace {

TEST(NavUnit, CreationStopsTheTimerAndMarksAPollOnlyForARealAccount)
{
    struct Eset {
        bool helpdesk;
        bool oktatasi;
        bool fiok;
        int tag;
    };
    const Eset esetek[] = {
        {false, false, true, 1},
        {false, false, false, 0},
        {true, false, true, 0},
        {false, true, true, 0},
    };
    for (const auto& e : esetek) {
        Main().HelpdeskGep = e.helpdesk;
        Main().OktatasiCeg = e.oktatasi;
        TNavUnit n(e.fiok);
        EXPECT_FALSE(n.NavStatusTimer->isActive());
        EXPECT_EQ(n.NavStatusTimer->interval(), 180000);
        EXPECT_EQ(n.NavStatusTimerTag, e.tag);
    }
    Main() = MainAllapot();
}

TEST(NavUnit, TimerTickOnlyMarksThePoll)
{
    TNavUnit n(false);
    ASSERT_EQ(n.NavStatusTimerTag, 0);
    n.NavStatusTimer->setInterval(1);
    n.NavStatusTimer->start();
    for (int i = 0; i < 100 && n.NavStatusTimerTag == 0; ++i) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(n.NavStatusTimerTag, 1);
}

} // namespace
