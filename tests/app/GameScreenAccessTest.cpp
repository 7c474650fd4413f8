#include <gtest/gtest.h>

#include "app/GameScreenAccess.h"
#include "platform/fake/FakePlatform.h"
#include "screen/GameScreen.h"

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
