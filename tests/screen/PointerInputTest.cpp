#include <gtest/gtest.h>

#include <set>

#include "platform/fake/FakePlatform.h"
#include "screen/PointerInput.h"

namespace vexmora {
namespace {

using Kind = FakeInputEvent::Kind;

class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() : pointer(fake.desktop, fake.input, fake.clock, fake.events) {
        game = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    }
    FakePlatform fake;
    PointerInput pointer;
    WindowId game = kNoWindow;
};

TEST_F(PointerInputTest, MovePointerSendsTruncatedNormalisedCoordinates) {
    fake.desktop.SetScreenSize({1920, 1080});
    const struct {
        Point screen;
        Point normalised;
    } cases[] = {
        {{1919, 1079}, {65535, 65535}},
        {{960, 540}, {32784, 32797}},
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        pointer.MovePointer(c.screen.x, c.screen.y);
        const FakeInputEvent& sent = fake.input.Events().back();
        EXPECT_EQ(sent.kind, Kind::Move);
        EXPECT_EQ(sent.normalised, c.normalised);
        EXPECT_EQ(fake.input.PointerPosition(), c.screen);
    }
}

TEST_F(PointerInputTest, ClickAtMovesPressesHoldsReleasesAndRestores) {
    fake.input.PlacePointer({5, 7});
    ASSERT_TRUE(pointer.ClickAt(game, {10, 20}, MouseButton::Left, /*restorePointer=*/true,
                                /*doubleClick=*/false, /*delayBeforeRestoreMs=*/20, /*delayAfterMoveMs=*/30));
    const auto& events = fake.input.Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Move);
    EXPECT_EQ(events[0].screen, (Point{110, 70}));
    EXPECT_EQ(events[1].kind, Kind::ButtonDown);
    EXPECT_EQ(events[1].button, MouseButton::Left);
    EXPECT_EQ(events[1].screen, (Point{110, 70}));
    EXPECT_EQ(events[1].tickMs - events[0].tickMs, 30u);
    EXPECT_EQ(events[2].kind, Kind::ButtonUp);
    const std::uint32_t hold = events[2].tickMs - events[1].tickMs;
    EXPECT_GE(hold, 8u);
    EXPECT_LE(hold, 15u);
    EXPECT_EQ(events[3].kind, Kind::Move);
    EXPECT_EQ(events[3].screen, (Point{5, 7}));
    EXPECT_EQ(events[3].tickMs - events[2].tickMs, 20u);
}

TEST_F(PointerInputTest, YieldingRunGivesWayToTheUsersHand) {
    // The user acts once, right after the given event of the run's second click (its events are
    // numbered from 0: move, down, up, move back); -1 acts between the two clicks.
    struct Case {
        const char* what;
        int afterEvent;
        bool moves;   // else presses the left button
        int presses;  // presses the run makes in all
        Point end;    // where the pointer is left
    };
    const Point user{5, 7};
    const Point elsewhere{300, 400};
    const Case cases[] = {
        {"moved between the clicks", -1, true, 1, elsewhere},
        {"pressed between the clicks", -1, false, 1, user},
        {"moved while the pointer was on the target", 0, true, 1, elsewhere},
        {"pressed while the pointer was on the target", 0, false, 1, {140, 90}},
        {"moved after the release", 2, true, 2, elsewhere},
        {"moved right after the pointer was put back", 3, true, 2, elsewhere},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        const WindowId window = platform.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
        PointerInput run(platform.desktop, platform.input, platform.clock, platform.events);
        platform.input.PlacePointer(user);
        run.BeginYieldingRun();
        ASSERT_TRUE(run.ClickAt(window, {10, 20}, MouseButton::Left, true, false, 0, 0)) << c.what;
        const auto act = [&] {
            if (c.moves)
                platform.input.PlacePointer(elsewhere);
            else
                platform.input.HoldButton(MouseButton::Left, true);
        };
        int seen = 0;
        if (c.afterEvent < 0)
            act();
        else
            platform.input.OnEachEvent([&](const FakeInputEvent&) {
                if (seen++ == c.afterEvent)
                    act();
            });
        run.ClickAt(window, {40, 40}, MouseButton::Left, true, false, 0, 0);
        // Nothing more is clicked in this run.
        run.ClickAt(window, {60, 60}, MouseButton::Left, true, false, 0, 0);
        EXPECT_TRUE(run.UserTookOver()) << c.what;
        run.EndYieldingRun();
        EXPECT_EQ(static_cast<int>(platform.input.ButtonDownPoints().size()), c.presses) << c.what;
        EXPECT_EQ(platform.input.PointerPosition(), c.end) << c.what;
    }
}

TEST_F(PointerInputTest, UndisturbedRunClicksEveryPointAndOnlyRunsGiveWay) {
    fake.input.PlacePointer({5, 7});
    pointer.BeginYieldingRun();
    for (const Point p : {Point{10, 20}, Point{30, 40}, Point{50, 60}})
        ASSERT_TRUE(pointer.ClickAt(game, p, MouseButton::Left, true, false, 0, 0));
    EXPECT_FALSE(pointer.UserTookOver());
    pointer.EndYieldingRun();
    EXPECT_EQ(fake.input.ButtonDownPoints().size(), 3u);
    EXPECT_EQ(fake.input.PointerPosition(), (Point{5, 7}));
    // Each look at the user's pointer and the move or press that follows it are made with the
    // user's input held back; releases need no hold, and nothing is left held.
    for (const FakeInputEvent& e : fake.input.Events())
        EXPECT_EQ(e.otherInputHeld, e.kind != Kind::ButtonUp) << static_cast<int>(e.kind);
    EXPECT_FALSE(fake.input.OtherInputHeld());
    // The next run gives way to a move made between the runs; the one after goes on from
    // where the user left the pointer.
    fake.input.PlacePointer({40, 50});
    pointer.BeginYieldingRun();
    EXPECT_FALSE(pointer.ClickAt(game, {10, 20}, MouseButton::Left, true, false, 0, 0));
    EXPECT_TRUE(pointer.UserTookOver());
    pointer.EndYieldingRun();
    pointer.BeginYieldingRun();
    EXPECT_TRUE(pointer.ClickAt(game, {10, 20}, MouseButton::Left, true, false, 0, 0));
    pointer.EndYieldingRun();
    EXPECT_EQ(fake.input.ButtonDownPoints().size(), 4u);
    // Outside a run a moved pointer stops nothing.
    fake.input.PlacePointer({200, 300});
    EXPECT_TRUE(pointer.ClickAt(game, {10, 20}, MouseButton::Left, true, false, 0, 0));
    EXPECT_EQ(fake.input.ButtonDownPoints().size(), 5u);
}

TEST_F(PointerInputTest, HoldTimesCoverEightToFifteenMilliseconds) {
    std::set<std::uint32_t> holds;
    for (int i = 0; i < 400; ++i) {
        fake.input.ClearEvents();
        pointer.ClickAt(game, {10, 20}, MouseButton::Left, false, false, 0, 0);
        const auto& events = fake.input.Events();
        holds.insert(events[2].tickMs - events[1].tickMs);
    }
    EXPECT_EQ(holds, (std::set<std::uint32_t>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(PointerInputTest, DoubleClickPressesTwiceTenMillisecondsApart) {
    ASSERT_TRUE(pointer.ClickAt(game, {10, 20}, MouseButton::Left, false, /*doubleClick=*/true, 0, 0));
    const auto& events = fake.input.Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3].kind, Kind::ButtonDown);
    EXPECT_EQ(events[3].tickMs - events[2].tickMs, 10u);
    EXPECT_EQ(events[4].kind, Kind::ButtonUp);
}

TEST_F(PointerInputTest, ClosedWindowGetsNoInput) {
    fake.desktop.CloseWindow(game);
    EXPECT_FALSE(pointer.ClickAt(game, {10, 20}, MouseButton::Left, true, false, 20, 0));
    EXPECT_FALSE(pointer.ClickInRect(game, {10, 20, 30, 40}, MouseButton::Left, true, false, 20, 0));
    EXPECT_TRUE(fake.input.Events().empty());
    EXPECT_FALSE(pointer.PointInWindow(game, {0, 0}));
}

TEST_F(PointerInputTest, SwappedButtonsExchangeLeftAndRightButNeverMiddle) {
    fake.input.SetButtonsSwapped(true);
    const struct {
        MouseButton asked;
        MouseButton sent;
    } cases[] = {
        {MouseButton::Left, MouseButton::Right},
        {MouseButton::Right, MouseButton::Left},
        {MouseButton::Middle, MouseButton::Middle},
    };
    for (const auto& c : cases) {
        fake.input.ClearEvents();
        ASSERT_TRUE(pointer.ClickAt(game, {10, 20}, c.asked, true, false, 0, 0));
        EXPECT_EQ(fake.input.Events()[1].button, c.sent);
        EXPECT_EQ(fake.input.Events()[2].button, c.sent);
    }
}

TEST_F(PointerInputTest, PrimaryButtonDownFollowsTheSwap) {
    EXPECT_FALSE(pointer.PrimaryButtonDown());
    fake.input.HoldButton(MouseButton::Left, true);
    EXPECT_TRUE(pointer.PrimaryButtonDown());
    fake.input.SetButtonsSwapped(true);
    EXPECT_FALSE(pointer.PrimaryButtonDown());
    fake.input.HoldButton(MouseButton::Right, true);
    EXPECT_TRUE(pointer.PrimaryButtonDown());
}

TEST_F(PointerInputTest, ClickInRectNeverHitsTheRightOrBottomEdge) {
    const Rect rect{10, 20, 13, 22};  // 3 x 2: x in 10..12, y in 20..21
    std::set<std::pair<int, int>> hit;
    for (unsigned seed = 0; seed < 300; ++seed) {
        pointer.Seed(seed);
        fake.input.ClearEvents();
        ASSERT_TRUE(pointer.ClickInRect(game, rect, MouseButton::Left, true, false, 0, 0));
        const Point screen = fake.input.Events()[1].screen;
        hit.insert({screen.x - 100, screen.y - 50});
    }
    const std::set<std::pair<int, int>> inside = {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}};
    EXPECT_EQ(hit, inside);
}

TEST_F(PointerInputTest, ClickInRectRefusesAnEmptyRectangle) {
    EXPECT_FALSE(pointer.ClickInRect(game, {10, 20, 10, 30}, MouseButton::Left, true, false, 0, 0));
    EXPECT_FALSE(pointer.ClickInRect(game, {10, 20, 30, 19}, MouseButton::Left, true, false, 0, 0));
    EXPECT_TRUE(fake.input.Events().empty());
}

TEST_F(PointerInputTest, SameSeedGivesTheSameClicks) {
    const auto clickPoints = [&] {
        pointer.Seed(42);
        fake.input.ClearEvents();
        for (int i = 0; i < 5; ++i)
            pointer.ClickInRect(game, {0, 0, 400, 300}, MouseButton::Left, false, false, 0, 0);
        return fake.input.ButtonDownPoints();
    };
    EXPECT_EQ(clickPoints(), clickPoints());
}

TEST_F(PointerInputTest, PointInWindowIncludesTheRightAndBottomEdges) {
    const struct {
        Point point;
        bool inside;
    } cases[] = {
        {{0, 0}, true},      {{800, 600}, true}, {{801, 600}, false},
        {{800, 601}, false}, {{-1, 0}, false},   {{0, -1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointer.PointInWindow(game, c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(PointerInputTest, WaitPumpingDispatchesEventsAndTimersUntilTheTimeHasPassed) {
    int timerFirings = 0;
    fake.timers.SetHandler([&](int) { ++timerFirings; });
    fake.timers.SetTimer(107, 20);
    bool posted = false;
    fake.events.Post([&] { posted = true; });
    const std::uint64_t start = fake.clock.ElapsedMs();
    pointer.WaitPumping(1204);
    EXPECT_EQ(fake.clock.ElapsedMs() - start, 1204u);
    EXPECT_TRUE(posted);
    EXPECT_EQ(timerFirings, 60);  // due at 20..1200
    EXPECT_EQ(fake.events.DispatchCount(), 1204);
}

TEST_F(PointerInputTest, WaitPumpingZeroReturnsAtOnce) {
    pointer.WaitPumping(0);
    EXPECT_EQ(fake.events.DispatchCount(), 0);
}

TEST(PointDistance, IsEuclidean) {
    EXPECT_FLOAT_EQ(PointerInput::PointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(PointerInput::PointDistance(10, 10, 10, 10), 0.0f);
    EXPECT_FLOAT_EQ(PointerInput::PointDistance(-5, 2, 7, -3), 13.0f);
}

}  // namespace
}  // namespace vexmora
