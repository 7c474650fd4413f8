#include <gtest/gtest.h>

#include "ControllerFakes.h"
#include "app/GameScreenAccess.h"
#include "app/PlayController.h"
#include "platform/fake/FakePlatform.h"
#include "screen/GameScreen.h"
#include "screen/ScreenFixtures.h"
#include "settings/Settings.h"

namespace vexmora {
namespace {

// The program's own windows are asked for at every search, so a window that appears later
// (a dialog, the window after a topmost change) is never taken for the game's.
TEST(GameScreenAccess, NeverTakesTheProgramsOwnWindowsForTheGame) {
    FakePlatform fake;
    GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
    std::vector<WindowId> own;
    GameScreenAccess access(
        screen, fake.input, [&] { return own; }, nullptr);

    const WindowId browser = fake.desktop.AddWindow("Game - Browser", "chromium", {0, 0, 900, 700});
    const WindowId ours = fake.desktop.AddWindow("Vexmora options", "vexmora", {50, 50, 800, 650});
    own = {ours};
    access.LocateGameArea();
    EXPECT_EQ(screen.GameWindow(), browser);
    EXPECT_TRUE(access.HasGameWindow());

    own.clear();
    access.LocateGameArea();
    EXPECT_EQ(screen.GameWindow(), ours) << "without the list the front-most window would be taken";
}

// The user's hand wins over the foreground keeper. AutoPlay runs on a board; the user switches
// to another window, and three seconds later minimises the game just as the keeper checks that
// it is not minimised and asks for it to be brought back. The window stays minimised, no other
// window is taken for the game, and AutoPlay stops with "Game Not Found".
TEST(GameScreenAccess, AGameWindowTheUserMinimisesDuringAutoPlayStaysMinimised) {
    FakePlatform fake;
    const WindowId terminal = fake.desktop.AddWindow("Terminal", "XTerm", {0, 0, 1000, 800});
    const WindowId own = fake.desktop.AddWindow("Vexmora", "vexmora", {1200, 0, 1500, 300});
    const std::optional<testing::ScreenFixture> fixture = testing::LoadScreenFixture("board-seed-1");
    ASSERT_TRUE(fixture);
    const WindowId game = testing::ShowFixture(fake, *fixture);
    GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
    GameScreenAccess access(
        screen, fake.input, [&] { return std::vector<WindowId>{own}; }, nullptr);
    ScriptedEngine engine;
    RecordingDisplay display;
    Settings settings;
    PlayController controller(access, engine, display, fake.timers, fake.clock, settings);
    fake.timers.SetHandler([&](int id) { controller.OnTimer(id); });
    controller.Start();
    ASSERT_TRUE(fake.timers.RunUntil([&] { return access.HasGameArea(); }, 5000));
    controller.ToggleAutoPlay();
    ASSERT_TRUE(controller.AutoPlayOn());
    fake.timers.RunFor(2000);

    fake.desktop.SetForeground(terminal);
    fake.timers.RunFor(3000);  // the keeper has seen the game behind and waits three seconds
    ASSERT_TRUE(controller.ForegroundRetryPending());
    ASSERT_EQ(fake.desktop.BringToFrontRequests().size(), 0u);
    fake.desktop.BeginMinimise(game);
    ASSERT_TRUE(fake.timers.RunUntil([&] { return !fake.desktop.BringToFrontRequests().empty(); }, 1000));

    EXPECT_TRUE(fake.desktop.IsMinimised(game));
    ASSERT_TRUE(fake.timers.RunUntil([&] { return !controller.AutoPlayOn(); }, 3000));
    fake.timers.RunFor(10000);
    EXPECT_TRUE(fake.desktop.IsMinimised(game));
    EXPECT_NE(fake.desktop.ForegroundWindow(), game);
    EXPECT_EQ(screen.GameWindow(), kNoWindow);
    EXPECT_EQ(display.texts[PlayController::kActivitySlot], "Game Not Found");
}

TEST(GameScreenAccess, PointerAndButtonTestsGoToTheirSources) {
    FakePlatform fake;
    GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
    std::vector<Point> asked;
    GameScreenAccess access(screen, fake.input, nullptr, [&](Point p) {
        asked.push_back(p);
        return p.x == 5;
    });
    access.SetCursorPosition({120, 340});
    EXPECT_EQ(access.CursorPosition(), (Point{120, 340}));
    EXPECT_TRUE(access.IsAutoPlayButtonAt({5, 6}));
    EXPECT_FALSE(access.IsAutoPlayButtonAt({7, 6}));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(access.HasGameWindow());
    EXPECT_EQ(access.ReadScreen(), std::string(15, '.'));
}

}  // namespace
}  // namespace vexmora
