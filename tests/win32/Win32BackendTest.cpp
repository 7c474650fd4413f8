// The Win32 backend against a real window system (Wine on a virtual X display in the tests' run):
// the test window program shows a screenshot of the game as a browser window would, and the game
// screen reader finds, captures, reads and clicks it through the backend.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/PointerScale.h"
#include "platform/win32/Win32Platform.h"
#include "screen/ScreenFixtures.h"
#include "win32/TestGameWindow.h"
#include "win32/TestWindowProcess.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;

WindowId IdOf(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

Point Plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

// One fixture screenshot shown by the test window program, and the game screen reader on the
// Win32 backend.
class Win32GameWindowTest : public ::testing::Test {
protected:
    void Show(const std::string& name) {
        std::optional<ScreenFixture> loaded = LoadScreenFixture(name);
        ASSERT_TRUE(loaded) << name;
        fixture.emplace(std::move(*loaded));
        process.emplace(ScreensFolder() / (name + ".png"));
        ASSERT_TRUE(process->WaitUntilShown()) << "the test window did not come up";
        window = IdOf(process->Window());
        windows.desktop.BringToFront(window);
        ASSERT_TRUE(WaitUntil([&] { return windows.desktop.ForegroundWindow() == window; }));
    }

    // Locates the game area, trying every region once; true when found.
    bool Locate() {
        for (int tick = 0; tick < 6; ++tick) {
            if (screen.LocateGameArea())
                return true;
        }
        return false;
    }

    Win32Platform windows;
    GameScreen screen{windows.desktop, windows.capture, windows.input, windows.clock, windows.events};
    std::optional<ScreenFixture> fixture;
    std::optional<TestWindowProcess> process;
    WindowId window = kNoWindow;
};

TEST_F(Win32GameWindowTest, GameWindowDiscoveryFindsTheBrowserWindow) {
    Show("board-seed-2");
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), window);
    EXPECT_TRUE(screen.IsCandidateWindow(window));

    const Desktop& desktop = windows.desktop;
    const std::vector<WindowId> topLevel = desktop.TopLevelWindows();
    EXPECT_NE(std::find(topLevel.begin(), topLevel.end(), window), topLevel.end());
    EXPECT_TRUE(desktop.IsWindow(window));
    EXPECT_TRUE(desktop.IsVisible(window));
    EXPECT_FALSE(desktop.IsMinimised(window));
    EXPECT_EQ(desktop.Title(window), kTestWindowTitle);
    EXPECT_EQ(desktop.ClassName(window), kTestWindowClass);
    EXPECT_EQ(desktop.Parent(window), kNoWindow);
    EXPECT_TRUE(desktop.Descendants(window).empty());
    EXPECT_NE(desktop.DesktopWindow(), kNoWindow);
    EXPECT_EQ(screen.TopLevelAncestor(window), window);

    RECT outer{};
    GetWindowRect(process->Window(), &outer);
    EXPECT_EQ(desktop.OuterRect(window), (Rect{outer.left, outer.top, outer.right, outer.bottom}));
    const Point clientCentre = Plus(process->ClientOnScreen(), {360, 270});
    EXPECT_EQ(desktop.WindowAt(clientCentre), window);
    EXPECT_FALSE(screen.IsGameWindowForeground());  // no game area located yet
    EXPECT_EQ(desktop.ForegroundWindow(), window);
}

TEST_F(Win32GameWindowTest, GoneWindowsGiveTheEmptyAnswers) {
    const Desktop& desktop = windows.desktop;
    const WindowId gone = 0x7ffe0;  // no window has this handle
    EXPECT_FALSE(desktop.IsWindow(gone));
    EXPECT_FALSE(desktop.IsVisible(gone));
    EXPECT_EQ(desktop.Title(gone), "");
    EXPECT_EQ(desktop.ClassName(gone), "");
    EXPECT_EQ(desktop.OuterRect(gone), Rect{});
    EXPECT_EQ(desktop.Parent(gone), kNoWindow);
    EXPECT_TRUE(desktop.Descendants(gone).empty());
    EXPECT_FALSE(windows.desktop.BringToFront(gone));
}

TEST_F(Win32GameWindowTest, CaptureReturnsTheScreenshotsPixelsExactly) {
    Show("board-seed-2");
    const Point client = process->ClientOnScreen();
    const Bitmap& image = fixture->image;
    const Rect inclusive{client.x, client.y, client.x + image.Width() - 1, client.y + image.Height() - 1};
    Bitmap shot;
    ASSERT_TRUE(windows.capture.CaptureScreenInto(inclusive, shot));
    ASSERT_EQ(shot.Width(), image.Width());
    ASSERT_EQ(shot.Height(), image.Height());
    int wrong = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (shot.Pixel(x, y) != image.Pixel(x, y) && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel at " << x << "," << y << ": " << std::hex
                              << shot.Pixel(x, y) << " instead of " << image.Pixel(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);

    // A second capture of the same size refills the same storage.
    const std::uint8_t* storage = shot.Data();
    ASSERT_TRUE(windows.capture.CaptureScreenInto(inclusive, shot));
    EXPECT_EQ(shot.Data(), storage);
    EXPECT_EQ(shot.Pixel(100, 100), image.Pixel(100, 100));
}

TEST(Win32Capture, PartsOffTheScreenComeBackBlack) {
    Win32Capture capture;
    const Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const std::optional<Bitmap> onScreen = capture.CaptureScreen({0, 0, 7, 7});
    const std::optional<Bitmap> corner = capture.CaptureScreen({-8, -8, 7, 7});
    const std::optional<Bitmap> past =
        capture.CaptureScreen({screen.width - 4, screen.height - 4, screen.width + 3, screen.height + 3});
    const std::optional<Bitmap> inside =
        capture.CaptureScreen({screen.width - 4, screen.height - 4, screen.width - 1, screen.height - 1});
    ASSERT_TRUE(onScreen && corner && past && inside);
    ASSERT_EQ(corner->Width(), 16);
    ASSERT_EQ(corner->Height(), 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool off = x < 8 || y < 8;
            EXPECT_EQ(corner->Pixel(x, y), off ? 0u : onScreen->Pixel(x - 8, y - 8)) << x << "," << y;
        }
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool off = x >= 4 || y >= 4;
            EXPECT_EQ(past->Pixel(x, y), off ? 0u : inside->Pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_FALSE(capture.CaptureScreen({10, 10, 9, 20}));  // no width
    EXPECT_FALSE(capture.CaptureScreen({10, 10, 20, 9}));  // no height
}

// Each screen is read as the page that drew it records: kind, origin, probes, board and tokens.
// Window coordinates start at the outer rectangle, so the frame's offset is added to the
// screenshot's coordinates.
class Win32ReadingTest : public Win32GameWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Win32ReadingTest, ReadingIsTheOneThePageRecords) {
    Show(GetParam());
    const nlohmann::json& reading = fixture->truth["expected"];
    ASSERT_TRUE(reading.is_object());
    const Point offset = process->ClientOffset();
    ASSERT_TRUE(Locate());
    const std::string state = screen.ReadScreen();
    EXPECT_EQ(screen.GameWindow(), window);
    EXPECT_EQ(screen.ScreenKind(), reading["kind"].get<int>());
    EXPECT_EQ(screen.GameOrigin(),
              Plus(offset, {reading["origin"]["x"].get<int>(), reading["origin"]["y"].get<int>()}));
    EXPECT_EQ(state, reading["screenState"].get<std::string>());
    if (reading["boardText"].is_string()) {
        std::vector<Point> points;
        for (const auto& p : reading["tilePoints"])
            points.push_back(Plus(offset, {p[0].get<int>(), p[1].get<int>()}));
        EXPECT_EQ(screen.BoardText(), reading["boardText"].get<std::string>());
        EXPECT_EQ(screen.TilePositions(), points);
    }
    if (reading["tokens"].is_number()) {
        EXPECT_EQ(screen.ReadTokens(), reading["tokens"].get<int>());
    }
    EXPECT_TRUE(screen.IsGameWindowForeground());
}

INSTANTIATE_TEST_SUITE_P(Screens, Win32ReadingTest, ::testing::Values("board-seed-2", "end", "ready"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(Win32GameWindowTest, ClicksArriveAtTheIntendedClientPixels) {
    Show("board-seed-2");
    const Point offset = process->ClientOffset();
    const Point clientPoints[] = {{276, 169}, {0, 0}, {719, 539}, {1, 538}, {360, 270}};
    std::vector<std::string> expected;
    for (const Point client : clientPoints) {
        const Point before = windows.input.PointerPosition();
        ASSERT_TRUE(
            screen.Pointer().ClickAt(window, Plus(offset, client), MouseButton::Left, true, false, 0, 0));
        for (const char* what : {"down", "up"})
            expected.push_back(std::string(what) + " " + std::to_string(client.x) + " " +
                               std::to_string(client.y));
        ASSERT_TRUE(process->WaitForEvents(expected.size()));
        const bool restored = WaitUntil([&] { return windows.input.PointerPosition() == before; });
        EXPECT_TRUE(restored) << "pointer at " << windows.input.PointerPosition().x << ","
                              << windows.input.PointerPosition().y << " instead of " << before.x << ","
                              << before.y;
    }
    EXPECT_EQ(process->Events(), expected);
    EXPECT_FALSE(windows.input.IsButtonHeld(MouseButton::Left));
}

TEST_F(Win32GameWindowTest, ZoomResetReachesTheBrowserAsControlAndZero) {
    Show("board-seed-2");
    ASSERT_TRUE(screen.FindGameWindow());
    screen.ResetBrowserZoom();
    ASSERT_TRUE(process->WaitForEvents(4));
    EXPECT_EQ(process->Events(),
              (std::vector<std::string>{"key-down 0x11", "key-down 0x30", "key-up 0x30", "key-up 0x11"}));
    EXPECT_FALSE(windows.input.IsControlHeld());
}

TEST(Win32Input, ControlHeldWhileItsKeyIsDown) {
    Win32Input input;
    input.KeyDown(VirtualKey::Control);
    EXPECT_TRUE(input.IsControlHeld());
    input.KeyUp(VirtualKey::Control);
    EXPECT_FALSE(input.IsControlHeld());
}

TEST(Win32Input, ButtonHeldWhileItIsDown) {
    Win32Input input;
    EXPECT_FALSE(input.ButtonsSwapped());
    input.ButtonDown(MouseButton::Right);
    EXPECT_TRUE(input.IsButtonHeld(MouseButton::Right));
    EXPECT_FALSE(input.IsButtonHeld(MouseButton::Left));
    input.ButtonUp(MouseButton::Right);
    EXPECT_FALSE(input.IsButtonHeld(MouseButton::Right));
}

// Every pixel the player can aim at is reached through the normalised scale: the first and last
// of each axis and the ones next to them, where rounding goes wrong first.
TEST(Win32Input, NormalisedMovesLandOnThePixelAskedFor) {
    Win32Input input;
    const Size screen = input.ScreenSize();
    ASSERT_EQ(screen, (Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
    const int xs[] = {0, 1, 2, 333, screen.width / 2, screen.width - 2, screen.width - 1};
    const int ys[] = {0, 1, 2, 333, screen.height / 2, screen.height - 2, screen.height - 1};
    for (const int x : xs) {
        for (const int y : ys) {
            input.MovePointerNormalised(NormalisedFromPixel(x, screen.width),
                                        NormalisedFromPixel(y, screen.height));
            EXPECT_EQ(input.PointerPosition(), (Point{x, y}));
        }
    }
    input.SetPointerPosition({5, 7});
    EXPECT_EQ(input.PointerPosition(), (Point{5, 7}));
}

TEST(Win32EventPump, DispatchesPendingMessagesAndKeepsTheQuitRequest) {
    Win32EventPump events;
    static int timerCalls = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++timerCalls; });
    ASSERT_NE(timer, 0u);
    ASSERT_TRUE(WaitUntil([&] {
        events.DispatchPending();
        return timerCalls > 0;
    }));
    KillTimer(nullptr, timer);
    PostQuitMessage(3);
    events.DispatchPending();
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

TEST(Win32Clock, TicksGoOnAndNeverBack) {
    SystemClock clock;
    std::uint32_t previous = clock.TickMs();
    for (int i = 0; i < 5; ++i) {
        clock.SleepMs(20);
        const std::uint32_t now = clock.TickMs();
        EXPECT_GT(now, previous);
        previous = now;
    }
    EXPECT_LE(std::abs(static_cast<long long>(clock.Now() - std::time(nullptr))), 1);
}

}  // namespace
}  // namespace vexmora
