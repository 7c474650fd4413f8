#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakePlatform.h"

namespace vexmora {
namespace {

struct Firing {
    int id;
    std::uint64_t atMs;
    bool operator==(const Firing&) const = default;
};

class FakeTimerHostTest : public ::testing::Test {
protected:
    FakeTimerHostTest() {
        fake.timers.SetHandler([this](int id) { fired.push_back({id, fake.clock.ElapsedMs()}); });
    }
    FakePlatform fake;
    std::vector<Firing> fired;
};

TEST_F(FakeTimerHostTest, TimersFireAtTheirDueTimesInOrder) {
    fake.timers.SetTimer(103, 500);
    fake.timers.SetTimer(104, 200);
    EXPECT_EQ(fake.timers.RunFor(1000), 7);
    EXPECT_EQ(fired,
              (std::vector<Firing>{
                  {104, 200}, {104, 400}, {103, 500}, {104, 600}, {104, 800}, {103, 1000}, {104, 1000}}));
    EXPECT_EQ(fake.clock.ElapsedMs(), 1000u);
}

TEST_F(FakeTimerHostTest, AnHourOfTicksRunsInstantly) {
    fake.timers.SetTimer(103, 500);
    fake.timers.SetTimer(107, 20);
    fake.timers.RunFor(3'600'000);
    EXPECT_EQ(fake.timers.FireCount(103), 7200);
    EXPECT_EQ(fake.timers.FireCount(107), 180'000);
}

TEST_F(FakeTimerHostTest, HandlerThatKillsAndReArmsItselfRestartsItsPeriod) {
    fake.timers.SetHandler([this](int id) {
        fired.push_back({id, fake.clock.ElapsedMs()});
        fake.timers.KillTimer(id);
        fake.clock.SleepMs(150);  // the handler's own work takes virtual time
        fake.timers.SetTimer(id, 500);
    });
    fake.timers.SetTimer(103, 500);
    fake.timers.RunFor(1400);
    EXPECT_EQ(fired, (std::vector<Firing>{{103, 500}, {103, 1150}}));
    EXPECT_EQ(fake.clock.ElapsedMs(), 1400u);
}

TEST_F(FakeTimerHostTest, LateTimerFiresOnceNotOncePerMissedPeriod) {
    fake.timers.SetTimer(105, 100);
    fake.clock.AdvanceMs(1000);
    EXPECT_EQ(fake.timers.FireDue(), 1);
    EXPECT_EQ(fake.timers.DueInMs(105), 100u);
}

TEST_F(FakeTimerHostTest, PumpRunsPostedCallbacksThenDueTimersButNotTheFiringTimerAgain) {
    std::vector<std::string> order;
    fake.timers.SetHandler([&](int id) {
        order.push_back("timer " + std::to_string(id));
        if (id == 103)
            fake.events.DispatchPending();  // a wait inside the handler pumps events
    });
    fake.timers.SetTimer(103, 100);
    fake.timers.SetTimer(104, 100);
    fake.events.Post([&] { order.push_back("posted"); });
    fake.timers.RunFor(100);
    EXPECT_EQ(order, (std::vector<std::string>{"timer 103", "posted", "timer 104"}));
    EXPECT_EQ(fake.events.PendingCount(), 0u);
}

TEST_F(FakeTimerHostTest, RunUntilStopsAtTheFiringThatSatisfiesTheCondition) {
    fake.timers.SetTimer(107, 20);
    EXPECT_TRUE(fake.timers.RunUntil([&] { return fired.size() == 3; }, 1000));
    EXPECT_EQ(fake.clock.ElapsedMs(), 60u);
    EXPECT_FALSE(fake.timers.RunUntil([] { return false; }, 100));
    EXPECT_EQ(fake.clock.ElapsedMs(), 160u);
}

TEST(FakeClock, TickWrapsLikeA32BitCounter) {
    FakeClock clock(0xFFFFFF00u);
    clock.SleepMs(0x200);
    EXPECT_EQ(clock.TickMs(), 0x100u);
    EXPECT_EQ(static_cast<std::uint32_t>(clock.TickMs() - 0xFFFFFF00u), 0x200u);
    EXPECT_EQ(clock.SleptMs(), 0x200u);
}

}  // namespace
}  // namespace vexmora

namespace vexmora {
namespace {

TEST(FakePlatform, MainLoopRunsPostedCallbacksBeforeAndBetweenTimers) {
    FakePlatform fake;
    std::vector<std::string> order;
    fake.timers.SetHandler([&](int id) {
        order.push_back("timer " + std::to_string(id) + " at " + std::to_string(fake.clock.ElapsedMs()));
        if (id == 103)
            fake.events.Post([&] { order.push_back("posted by timer"); });
    });
    fake.timers.SetTimer(103, 500);
    fake.timers.SetTimer(104, 700);
    fake.events.Post([&] { order.push_back("button"); });
    EXPECT_EQ(fake.RunFor(800), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"button", "timer 103 at 500", "posted by timer",
                                               "timer 104 at 700"}));
    EXPECT_EQ(fake.clock.ElapsedMs(), 800u);

    bool stop = false;
    fake.events.Post([&] { stop = true; });
    EXPECT_TRUE(fake.RunUntil([&] { return stop; }, 10'000));
    EXPECT_EQ(fake.clock.ElapsedMs(), 800u);  // the posted callback ran at once
}

}  // namespace
}  // namespace vexmora
