#include <QCoreApplication>
#include <QStringList>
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

// The run found work: the timer runs without touching the mark; a due mark is cleared, the
// timer stopped, then the scheduled poll and the run of every queued invoice follow.
TEST(NavUnit, DueWorkPollsThenRunsOnce)
{
    TNavUnit n(false);
    QStringList sorrend;
    bool fuggo = false;
    n.StatuszLekerdezes = [&](int id, bool utemezett, bool kenyszeritett) {
        EXPECT_FALSE(n.NavStatusTimer->isActive());
        sorrend << QStringLiteral("poll %1 %2 %3").arg(id).arg(utemezett).arg(kenyszeritett);
        return fuggo;
    };
    n.Feladas = [&](int id, bool kenyszeritett, const std::function<void()>& idozito) {
        sorrend << QStringLiteral("run %1 %2").arg(id).arg(kenyszeritett);
        // A second run asked for during the first (its wait lets events through) does nothing.
        n.ZododoFeladas(id, kenyszeritett);
        EXPECT_FALSE(n.EsedekesFeladas());
        idozito();
    };
    EXPECT_FALSE(n.EsedekesFeladas());
    EXPECT_TRUE(sorrend.isEmpty());

    n.NavStatusTimerTag = 1;
    n.NavStatusTimer->start();
    EXPECT_TRUE(n.EsedekesFeladas());
    EXPECT_EQ(sorrend, (QStringList{QStringLiteral("poll 0 1 0"), QStringLiteral("run 0 0")}));
    EXPECT_EQ(n.NavStatusTimerTag, 0);
    EXPECT_TRUE(n.NavStatusTimer->isActive());
    EXPECT_FALSE(n.Fut());

    // A poll with pending work restarts the timer, whatever the run finds.
    n.Feladas = [&](int, bool, const std::function<void()>&) { sorrend << QStringLiteral("run"); };
    fuggo = true;
    n.NavStatusTimerTag = 1;
    n.NavStatusTimer->stop();
    EXPECT_TRUE(n.EsedekesFeladas());
    EXPECT_TRUE(n.NavStatusTimer->isActive());
    fuggo = false;
    n.NavStatusTimerTag = 1;
    EXPECT_TRUE(n.EsedekesFeladas());
    EXPECT_FALSE(n.NavStatusTimer->isActive());

    sorrend.clear();
    n.Feladas = [&](int id, bool kenyszeritett, const std::function<void()>&) {
        sorrend << QStringLiteral("run %1 %2").arg(id).arg(kenyszeritett);
    };
    n.ZododoFeladas(42, true);
    EXPECT_EQ(sorrend, QStringList{QStringLiteral("run 42 1")});
    EXPECT_EQ(n.NavStatusTimerTag, 0);
}

// With the reporting wired in, the tick acts on its mark.
TEST(NavUnit, TickRunsTheDueWorkWhenWired)
{
    TNavUnit n(false);
    int futasok = 0;
    n.Feladas = [&](int, bool, const std::function<void()>&) { ++futasok; };
    n.NavStatusTimer->setInterval(1);
    n.NavStatusTimer->start();
    for (int i = 0; i < 100 && futasok == 0; ++i) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(futasok, 1);
    EXPECT_EQ(n.NavStatusTimerTag, 0);
    EXPECT_FALSE(n.NavStatusTimer->isActive());
}

} // namespace

namespace {

// A poll outside the timer's own (leaving a company, the NAV log window) passes its arguments
// through and restarts the interval only while something is pending.
TEST(NavUnit, APollWithPendingWorkRestartsTheInterval)
{
    TNavUnit n(false);
    n.NavStatuszFrissites(7, false, true); // nothing installed: nothing happens
    EXPECT_FALSE(n.NavStatusTimer->isActive());

    QStringList hivasok;
    bool fuggo = true;
    n.StatuszLekerdezes = [&](int id, bool utemezett, bool kenyszeritett) {
        hivasok << QStringLiteral("%1 %2 %3").arg(id).arg(utemezett).arg(kenyszeritett);
        return fuggo;
    };
    n.NavStatuszFrissites(7, false, true);
    EXPECT_EQ(hivasok, QStringList{QStringLiteral("7 0 1")});
    EXPECT_TRUE(n.NavStatusTimer->isActive());
    EXPECT_EQ(n.NavStatusTimer->interval(), TNavUnit::kStatusIntervallumMs);

    // A running interval begins again.
    n.NavStatusTimer->setInterval(400);
    n.NavStatusTimer->start();
    QThread::msleep(250);
    n.NavStatuszFrissites(0, false, false);
    EXPECT_GT(n.NavStatusTimer->remainingTime(), 250);

    // Nothing pending: the timer is left as it is, running or not.
    fuggo = false;
    n.NavStatuszFrissites(0, false, false);
    EXPECT_TRUE(n.NavStatusTimer->isActive());
    n.NavStatusTimer->stop();
    n.NavStatuszFrissites(0, false, false);
    EXPECT_FALSE(n.NavStatusTimer->isActive());
    EXPECT_EQ(n.NavStatusTimerTag, 0);
}

} // namespace
