#include <gtest/gtest.h>

#include "platform/fake/FakePlatform.h"
#include "screen/GameScreen.h"

namespace vexmora {
namespace {

using Kind = FakeInputEvent::Kind;

class GameScreenTest : public ::testing::Test {
protected:
    GameScreen MakeScreen(std::vector<WindowId> own = {}) {
        return GameScreen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events, std::move(own));
    }
    // The key events sent so far, as (kind, key) pairs.
    std::vector<std::pair<Kind, VirtualKey>> Keys() const {
        std::vector<std::pair<Kind, VirtualKey>> keys;
        for (const auto& event : fake.input.Events()) {
            if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp)
                keys.emplace_back(event.kind, event.key);
        }
        return keys;
    }

    FakePlatform fake;
};

// GameScreen is not copyable; a factory returning it by value relies on guaranteed elision.
TEST_F(GameScreenTest, CandidateFilter) {
    struct Case {
        const char* what;
        std::string title;
        std::string className;
        Rect outer;
        bool visible;
        bool minimised;
        bool expected;
    };
    const Case cases[] = {
        {"browser window", "Game - Chromium", "Chromium", {0, 0, 800, 600}, true, false, true},
        {"just large enough", "Game", "Chromium", {100, 100, 551, 501}, true, false, true},
        {"width must exceed 450", "Game", "Chromium", {0, 0, 450, 500}, true, false, false},
        {"height must exceed 400", "Game", "Chromium", {0, 0, 500, 400}, true, false, false},
        {"invisible", "Game", "Chromium", {0, 0, 800, 600}, false, false, false},
        {"minimised", "Game", "Chromium", {0, 0, 800, 600}, true, true, false},
        {"untitled", "", "Chromium", {0, 0, 800, 600}, true, false, false},
        {"class containing Button", "Game", "MyButtonHost", {0, 0, 800, 600}, true, false, false},
        {"first table entry", "Game", "xThumbnailClass", {0, 0, 800, 600}, true, false, false},
        {"last table entry", "Game", "Qt5QWindowIcon", {0, 0, 800, 600}, true, false, false},
        {"entry 23", "Conky (host)", "Conky", {0, 0, 800, 600}, true, false, false},
        {"dialog class", "Open", "#32770", {0, 0, 800, 600}, true, false, false},
        {"substring test is case-sensitive", "Game", "button", {0, 0, 800, 600}, true, false, true},
        {"Microsoft Store in the title",
         "Microsoft Store - Chromium",
         "Chromium",
         {0, 0, 800, 600},
         true,
         false,
         false},
        {"store title is case-sensitive", "microsoft store", "Chromium", {0, 0, 800, 600}, true, false, true},
        {"class beyond the 99 bytes read",
         "Game",
         std::string(99, 'x') + "Button",
         {0, 0, 800, 600},
         true,
         false,
         true},
        {"store beyond the 249 bytes read",
         std::string(249, 'x') + "Microsoft Store",
         "Chromium",
         {0, 0, 800, 600},
         true,
         false,
         true},
    };
    GameScreen screen = MakeScreen();
    for (const Case& c : cases) {
        const WindowId window = fake.desktop.AddWindow(c.title, c.className, c.outer);
        fake.desktop.SetVisible(window, c.visible);
        fake.desktop.SetMinimised(window, c.minimised);
        EXPECT_EQ(screen.IsCandidateWindow(window), c.expected) << c.what;
    }
}

TEST_F(GameScreenTest, NoBrowserClassMatchesAnExcludedEntry) {
    GameScreen screen = MakeScreen();
    for (const char* className :
         {"Chromium", "chromium", "Google-chrome", "firefox", "Firefox", "Microsoft-edge",
          "Chrome_WidgetWin_1", "MozillaWindowClass", "IEFrame", "ApplicationFrameWindow"}) {
        const WindowId window = fake.desktop.AddWindow("Game", className, {0, 0, 800, 600});
        EXPECT_TRUE(screen.IsCandidateWindow(window)) << className;
    }
}

TEST_F(GameScreenTest, FrontMostCandidateIsTakenOnTrustWithoutAGameArea) {
    const WindowId back = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    fake.desktop.AddWindow("", "Chromium", {0, 0, 800, 600});      // untitled
    fake.desktop.AddWindow("Tool", "Chromium", {0, 0, 300, 300});  // too small
    const WindowId own = fake.desktop.AddWindow("Vexmora", "vexmora", {0, 0, 800, 600});
    GameScreen screen = MakeScreen({own});
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), back);
    EXPECT_EQ(screen.ConfirmedGameWindow(), kNoWindow);
    EXPECT_FALSE(screen.HasGameArea());
}

TEST_F(GameScreenTest, NoCandidateMeansNoGameWindow) {
    fake.desktop.AddWindow("Tool", "Chromium", {0, 0, 300, 300});
    GameScreen screen = MakeScreen();
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), kNoWindow);
}

TEST_F(GameScreenTest, GameOriginOnTheWindowConfirmsItAndTheConfirmedWindowIsReused) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    const WindowId page =
        fake.desktop.AddChild(game, "", "Chrome_RenderWidgetHostHWND", {108, 130, 892, 642});
    GameScreen screen = MakeScreen();
    ASSERT_TRUE(screen.FindGameWindow());
    screen.SetGameOrigin({200, 300});  // lands on the page child: its top-level is the game
    ASSERT_EQ(fake.desktop.WindowAt({300, 350}), page);
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.ConfirmedGameWindow(), game);
    EXPECT_TRUE(screen.HasGameArea());

    // A newer window in front does not matter once the game window is confirmed.
    const WindowId other = fake.desktop.AddWindow("Other", "firefox", {0, 0, 1000, 800});
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), game);

    // Minimised by the user, it is still the game's window, out of reach: no game window, and
    // no other window is taken for it (whatever the game origin), until it is restored.
    fake.desktop.SetMinimised(game, true);
    for (const Point origin : {Point{200, 300}, Point{0, 0}}) {
        screen.SetGameOrigin(origin);
        EXPECT_FALSE(screen.FindGameWindow());
        EXPECT_EQ(screen.GameWindow(), kNoWindow);
        EXPECT_EQ(screen.ConfirmedGameWindow(), game);
    }
    fake.desktop.SetMinimised(game, false);
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), game);

    // Closed, it is dropped: the front-most candidate fails the origin test, and is then taken.
    screen.SetGameOrigin({200, 300});
    fake.desktop.CloseWindow(game);
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), kNoWindow);
    EXPECT_EQ(screen.ConfirmedGameWindow(), kNoWindow);
    screen.SetGameOrigin({0, 0});
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), other);
}

TEST_F(GameScreenTest, GameOriginOnAnotherApplicationFailsConfirmation) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    fake.desktop.AddWindow("Popup", "Tooltip", {250, 300, 400, 400});  // covers the origin
    GameScreen screen = MakeScreen();
    ASSERT_TRUE(screen.FindGameWindow());
    ASSERT_EQ(screen.GameWindow(), game);
    screen.SetGameOrigin({200, 300});
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), kNoWindow);
    EXPECT_EQ(screen.ConfirmedGameWindow(), kNoWindow);
}

TEST_F(GameScreenTest, OwnWindowInFrontIsNeverTaken) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    const WindowId own = fake.desktop.AddWindow("Vexmora", "Chromium", {0, 0, 800, 600});
    GameScreen screen = MakeScreen();
    screen.SetOwnWindows({own});
    EXPECT_FALSE(screen.IsCandidateWindow(own));
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), game);
}

TEST_F(GameScreenTest, ResizingUnlocksTheAreaAndMovingDoesNot) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    GameScreen screen = MakeScreen();
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    screen.SetAreaLocked(true);
    screen.TrackGameWindow();
    EXPECT_TRUE(screen.AreaLocked());

    const struct {
        const char* what;
        Rect outer;
        bool staysLocked;
    } changes[] = {
        {"moved", {150, 80, 950, 680}, true},
        {"one pixel wider", {150, 80, 951, 680}, false},
        {"one pixel taller", {150, 80, 951, 681}, false},
        {"one pixel narrower from the left", {151, 80, 951, 681}, false},
        {"same size again", {0, 0, 800, 601}, true},
    };
    for (const auto& change : changes) {
        fake.desktop.SetRect(game, change.outer);
        screen.SetAreaLocked(true);
        ASSERT_TRUE(screen.FindGameWindow());
        screen.TrackGameWindow();
        EXPECT_EQ(screen.AreaLocked(), change.staysLocked) << change.what;
        EXPECT_EQ(screen.GameWindowRect(), change.outer) << change.what;
    }
}

TEST_F(GameScreenTest, ZoomResetWaitsForThreeSecondsInFrontAndHappensOncePerChange) {
    const WindowId first = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    GameScreen screen = MakeScreen();
    const auto tick = [&] {
        ASSERT_TRUE(screen.FindGameWindow());
        screen.TrackGameWindow();
    };
    tick();
    EXPECT_TRUE(screen.ZoomResetPending());
    EXPECT_FALSE(screen.AreaLocked());

    fake.clock.AdvanceMs(5000);  // long enough, but not in front
    tick();
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(screen.ZoomResetPending());

    // In front again, but the clock counts from the change, not from coming to the front.
    fake.desktop.SetForeground(first);
    tick();
    const std::vector<std::pair<Kind, VirtualKey>> chord = {{Kind::KeyDown, VirtualKey::Control},
                                                            {Kind::KeyDown, VirtualKey::Digit0},
                                                            {Kind::KeyUp, VirtualKey::Digit0},
                                                            {Kind::KeyUp, VirtualKey::Control}};
    EXPECT_EQ(Keys(), chord);
    EXPECT_FALSE(screen.ZoomResetPending());
    fake.clock.AdvanceMs(5000);
    tick();
    EXPECT_EQ(Keys().size(), 4u);

    // A new game window: 2999 ms is not enough, 3000 ms is.
    const WindowId second = fake.desktop.AddWindow("Game 2", "firefox", {0, 0, 800, 600});
    fake.desktop.SetForeground(second);
    tick();
    EXPECT_EQ(screen.GameWindow(), second);
    EXPECT_TRUE(screen.ZoomResetPending());
    fake.clock.AdvanceMs(2999);
    tick();
    EXPECT_EQ(Keys().size(), 4u);
    fake.clock.AdvanceMs(1);
    tick();
    EXPECT_EQ(Keys().size(), 8u);
}

TEST_F(GameScreenTest, ZoomResetWaitsUntilTheGameWindowHoldsTheKeyboard) {
    // The browser is the foreground window, but the keyboard is in the program's own window (the
    // user clicked it): Ctrl+0 there would reach the program, and the page would stay zoomed.
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    const WindowId own = fake.desktop.AddWindow("Vexmora", "vexmora", {900, 0, 1200, 300});
    GameScreen screen = MakeScreen({own});
    fake.desktop.SetForeground(game);
    fake.desktop.SetKeyboardFocus(own);
    const auto tick = [&] {
        ASSERT_TRUE(screen.FindGameWindow());
        screen.TrackGameWindow();
    };
    tick();
    fake.clock.AdvanceMs(5000);
    tick();
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(screen.ZoomResetPending());

    fake.desktop.SetForeground(game);  // the user clicks the browser: the keyboard is its
    tick();
    EXPECT_EQ(Keys().size(), 4u);
    EXPECT_FALSE(screen.ZoomResetPending());
}

TEST_F(GameScreenTest, ZoomIsResetOnlyWhileTheGameAreaIsNotLocated) {
    // The user zoomed the page so that the game is drawn at one pixel per page pixel: a game area
    // located in it keeps the zoom, through a moment without it between two screens, until a
    // whole search round has failed to find it again (the user zoomed the page away).
    const struct {
        const char* what;
        std::uint32_t locatedFromMs;   // the area is located from then on; never when 0
        std::uint32_t lostAtMs;        // a moment without it; never when 0
        std::uint32_t roundFailsAtMs;  // a whole search round fails; never when 0
        std::size_t keys;
        std::uint32_t keysAtMs;  // when the keys are sent
    } cases[] = {
        {"never located", 0, 0, 0, 4, 3000},
        {"located at once", 1, 0, 0, 0, 0},
        {"located just in time", 2999, 0, 0, 0, 0},
        {"located, lost for a moment", 1, 4000, 0, 0, 0},
        {"located, then a round fails", 1, 4000, 5000, 4, 5000},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        const WindowId game = platform.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
        platform.desktop.SetForeground(game);
        GameScreen screen(platform.desktop, platform.desktop, platform.input, platform.clock,
                          platform.events);
        std::uint32_t sentAt = 0;
        for (std::uint32_t elapsed = 0; elapsed <= 7000; elapsed += 500) {
            ASSERT_TRUE(screen.FindGameWindow());
            const std::size_t before = platform.input.Events().size();
            screen.TrackGameWindow();
            if (platform.input.Events().size() > before)
                sentAt = elapsed;
            // What the tick's search leaves for the next one.
            const bool lost = c.lostAtMs != 0 && elapsed >= c.lostAtMs;
            screen.SetAreaLocked(c.locatedFromMs != 0 && elapsed + 500 > c.locatedFromMs && !lost);
            if (c.roundFailsAtMs != 0 && elapsed + 500 == c.roundFailsAtMs)
                screen.SearchRoundFailed();
            platform.clock.AdvanceMs(500);
        }
        EXPECT_EQ(platform.input.Events().size(), c.keys) << c.what;
        EXPECT_EQ(sentAt, c.keysAtMs) << c.what;
        EXPECT_EQ(screen.ZoomResetPending(), c.keys == 0) << c.what;
    }
}

TEST_F(GameScreenTest, ZoomIsResetAgainWhenTheGameWindowReturnsUnderTheSameId) {
    // The browser is closed and opened again; X11 gives the new window the old id.
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    fake.desktop.SetForeground(game);
    GameScreen screen = MakeScreen();
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    fake.clock.AdvanceMs(3000);
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    ASSERT_EQ(Keys().size(), 4u);

    fake.desktop.SetVisible(game, false);
    EXPECT_FALSE(screen.FindGameWindow());
    screen.TrackGameWindow();
    fake.clock.AdvanceMs(1000);
    fake.desktop.SetVisible(game, true);
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    EXPECT_TRUE(screen.ZoomResetPending());
    fake.clock.AdvanceMs(3000);
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    EXPECT_EQ(Keys().size(), 8u);
}

TEST_F(GameScreenTest, MinimisedAndRestoredGameWindowIsStillTheSameGameWindow) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    fake.desktop.SetForeground(game);
    GameScreen screen = MakeScreen();
    const auto tick = [&] {
        const bool found = screen.FindGameWindow();
        screen.TrackGameWindow();
        return found;
    };
    ASSERT_TRUE(tick());
    fake.clock.AdvanceMs(3000);
    ASSERT_TRUE(tick());
    ASSERT_EQ(Keys().size(), 4u);

    // The only browser window is minimised for a while, then restored.
    fake.desktop.SetMinimised(game, true);
    EXPECT_FALSE(tick());
    fake.clock.AdvanceMs(5000);
    EXPECT_FALSE(tick());
    fake.desktop.SetMinimised(game, false);
    ASSERT_TRUE(tick());
    EXPECT_FALSE(screen.ZoomResetPending());
    fake.clock.AdvanceMs(3000);
    ASSERT_TRUE(tick());
    EXPECT_EQ(Keys().size(), 4u);  // no second Ctrl+0
}

TEST_F(GameScreenTest, MinimisedGameWindowIsNotBroughtBack) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    GameScreen screen = MakeScreen();
    ASSERT_TRUE(screen.FindGameWindow());
    fake.desktop.SetMinimised(game, true);
    EXPECT_FALSE(screen.BringGameWindowToFront());
    EXPECT_TRUE(fake.desktop.IsMinimised(game));
    fake.desktop.SetMinimised(game, false);
    EXPECT_TRUE(screen.BringGameWindowToFront());
    EXPECT_EQ(fake.desktop.ForegroundWindow(), game);
}

TEST_F(GameScreenTest, ZoomResetDelayIsMeasuredAcrossTickWrapAround) {
    FakePlatform wrapping(0xFFFFFFFFu - 1000);
    const WindowId game = wrapping.desktop.AddWindow("Game", "Chromium", {0, 0, 800, 600});
    wrapping.desktop.SetForeground(game);
    GameScreen screen(wrapping.desktop, wrapping.desktop, wrapping.input, wrapping.clock, wrapping.events);
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    wrapping.clock.AdvanceMs(3000);
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    EXPECT_FALSE(screen.ZoomResetPending());
    EXPECT_EQ(wrapping.input.Events().size(), 4u);
}

TEST_F(GameScreenTest, OnlyKnownBrowsersGetTheZoomKeysAndEdgeOnlyWithItsChildTitle) {
    const struct {
        const char* className;
        const char* childTitle;
        bool expected;
    } cases[] = {
        {"Chromium", nullptr, true},
        {"Google-chrome", nullptr, true},
        {"Microsoft-edge", nullptr, true},
        {"MozillaWindowClass", nullptr, true},
        {"XTerm", nullptr, false},
        {"ApplicationFrameWindow", nullptr, false},
        {"ApplicationFrameWindow", "Calculator", false},
        {"ApplicationFrameWindow", "Game - mICROSOFT eDGE", true},
    };
    for (const auto& c : cases) {
        FakePlatform local;
        const WindowId window = local.desktop.AddWindow("Game", c.className, {0, 0, 800, 600});
        if (c.childTitle) {
            const WindowId host = local.desktop.AddChild(window, "", "Host", {0, 0, 800, 600});
            local.desktop.AddChild(host, c.childTitle, "Page", {0, 0, 800, 600});
        }
        GameScreen screen(local.desktop, local.desktop, local.input, local.clock, local.events);
        ASSERT_TRUE(screen.FindGameWindow());
        screen.ResetBrowserZoom();
        EXPECT_EQ(local.input.Events().size(), c.expected ? 4u : 0u)
            << c.className << " " << (c.childTitle ? c.childTitle : "");
    }
}

TEST_F(GameScreenTest, FindChildWindowByTitleAppliesIncludeExcludeAndCase) {
    const WindowId top = fake.desktop.AddWindow("Frame", "ApplicationFrameWindow", {0, 0, 800, 600});
    const WindowId untitled = fake.desktop.AddChild(top, "", "A", {0, 0, 10, 10});
    const WindowId news = fake.desktop.AddChild(untitled, "News - Microsoft Edge", "B", {0, 0, 10, 10});
    const WindowId game = fake.desktop.AddChild(top, "Word game - Microsoft Edge", "C", {0, 0, 10, 10});
    GameScreen screen = MakeScreen();
    EXPECT_EQ(screen.FindChildWindowByTitle(top, {"Microsoft Edge"}, {}, false), news);
    EXPECT_EQ(screen.FindChildWindowByTitle(top, {"microsoft edge"}, {}, false), news);
    EXPECT_EQ(screen.FindChildWindowByTitle(top, {"microsoft edge"}, {}, true), kNoWindow);
    EXPECT_EQ(screen.FindChildWindowByTitle(top, {"Microsoft Edge"}, {"News"}, true), game);
    EXPECT_EQ(screen.FindChildWindowByTitle(top, {"Edge", "game"}, {}, true), game);
    EXPECT_EQ(screen.FindChildWindowByTitle(top, {}, {}, true), news);  // first titled one
}

TEST_F(GameScreenTest, TopLevelAncestorAndWindowPoints) {
    const WindowId top = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    const WindowId child = fake.desktop.AddChild(top, "", "A", {100, 50, 900, 650});
    const WindowId grandchild = fake.desktop.AddChild(child, "", "B", {100, 50, 900, 650});
    GameScreen screen = MakeScreen();
    EXPECT_EQ(screen.TopLevelAncestor(grandchild), top);
    EXPECT_EQ(screen.TopLevelAncestor(top), top);
    EXPECT_EQ(screen.TopLevelAncestor(kNoWindow), kNoWindow);
    EXPECT_EQ(screen.TopLevelAncestor(fake.desktop.DesktopWindow()), fake.desktop.DesktopWindow());
    EXPECT_EQ(screen.WindowPointToScreen(top, {10, 20}), (Point{110, 70}));
}

TEST_F(GameScreenTest, CursorInGameWindowCountsTheEdgesAsInside) {
    fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    GameScreen screen = MakeScreen();
    fake.input.PlacePointer({300, 300});
    EXPECT_EQ(screen.CursorInGameWindow(), (Point{-1, -1}));  // no game window yet
    ASSERT_TRUE(screen.FindGameWindow());
    const struct {
        Point cursor;
        Point expected;
    } cases[] = {
        {{300, 300}, {200, 250}}, {{100, 50}, {0, 0}},    {{900, 650}, {800, 600}},
        {{99, 300}, {-1, -1}},    {{901, 300}, {-1, -1}}, {{300, 651}, {-1, -1}},
    };
    for (const auto& c : cases) {
        fake.input.PlacePointer(c.cursor);
        EXPECT_EQ(screen.CursorInGameWindow(), c.expected) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST_F(GameScreenTest, ForegroundNeedsAGameAreaAndBringToFrontReportsTheAnswer) {
    const WindowId game = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 650});
    GameScreen screen = MakeScreen();
    EXPECT_FALSE(screen.BringGameWindowToFront());  // no game window
    ASSERT_TRUE(screen.FindGameWindow());
    fake.desktop.SetForeground(game);
    EXPECT_FALSE(screen.IsGameWindowForeground());  // no game area yet
    screen.SetGameOrigin({200, 300});
    EXPECT_TRUE(screen.IsGameWindowForeground());
    screen.SetGameOrigin({200, 0});  // one zero coordinate counts as no game area
    EXPECT_FALSE(screen.HasGameArea());

    fake.desktop.SetForeground(kNoWindow);
    fake.desktop.SetBringToFrontAllowed(false);
    EXPECT_FALSE(screen.BringGameWindowToFront());
    fake.desktop.SetBringToFrontAllowed(true);
    EXPECT_TRUE(screen.BringGameWindowToFront());
    EXPECT_EQ(fake.desktop.ForegroundWindow(), game);
    EXPECT_EQ(fake.desktop.BringToFrontRequests(), (std::vector<WindowId>{game, game}));
}

}  // namespace
}  // namespace vexmora
