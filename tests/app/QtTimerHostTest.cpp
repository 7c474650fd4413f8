#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "app/QtTimerHost.h"

namespace vexmora {
namespace {

// Runs events for about the given time.
void RunEvents(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

TEST(QtTimerHost, TicksByIdUntilKilled) {
    QtTimerHost timers;
    std::vector<int> ticks;
    timers.SetHandler([&](int id) {
        ticks.push_back(id);
        timers.KillTimer(id);
    });
    timers.SetTimer(104, 5);
    timers.SetTimer(108, 5);
    timers.KillTimer(108);
    timers.KillTimer(999);  // never armed: nothing happens
    EXPECT_TRUE(timers.IsArmed(104));
    EXPECT_FALSE(timers.IsArmed(108));
    RunEvents(100);
    EXPECT_EQ(ticks, std::vector<int>{104});
    EXPECT_FALSE(timers.IsArmed(104));
}

TEST(QtTimerHost, AHandlerThatPumpsEventsNeverRunsTwiceAtOnce) {
    QtTimerHost timers;
    int depth = 0;
    int deepest = 0;
    int otherTicks = 0;
    timers.SetHandler([&](int id) {
        if (id == 2) {
            ++otherTicks;
            return;
        }
        ++depth;
        deepest = std::max(deepest, depth);
        // Like the player between two clicks: the timer stays armed while events run.
        RunEvents(30);
        --depth;
    });
    timers.SetTimer(1, 2);
    timers.SetTimer(2, 2);
    RunEvents(150);
    timers.KillTimer(1);
    timers.KillTimer(2);
    EXPECT_EQ(deepest, 1);
    EXPECT_GT(otherTicks, 3) << "other timers keep ticking inside the handler";
}

}  // namespace
}  // namespace vexmora
