// GoogleTest comes before Xlib, whose macros (None, Bool) would break its templates.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/SystemClock.h"
#include "platform/x11/X11Backend.h"
#include "screen/GameScreen.h"

#include "X11TestWindows.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

namespace vexmora {
namespace {

class NoEvents final : public EventPump {
public:
    void DispatchPending() override {}
};

class X11BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = X11Backend::Open();
        ASSERT_TRUE(opened.backend) << opened.error;
        backend = std::move(opened.backend);
        // The window manager may still be starting up when the display is handed over.
        if (!X11TestWindows::NoWindowManager())
            X11TestWindows::WaitFor([&] { return backend->WindowManagerRunning(); }, 15000);
        ASSERT_EQ(backend->WindowManagerRunning(), !X11TestWindows::NoWindowManager());
    }

    Desktop& desktop() { return backend->GetDesktop(); }
    Input& input() { return backend->GetInput(); }

    // Our windows among the top-level windows, front-most first.
    std::vector<WindowId> OurTopLevels(const std::vector<Window>& ours) {
        std::vector<WindowId> found;
        for (WindowId window : desktop().TopLevelWindows()) {
            if (std::find(ours.begin(), ours.end(), window) != ours.end())
                found.push_back(window);
        }
        return found;
    }

    // Waits until the backend sees the window as managed: listed, and framed when a window
    // manager runs.
    void WaitManaged(Window window) {
        ASSERT_TRUE(X11TestWindows::WaitFor([&] {
            const auto all = desktop().TopLevelWindows();
            if (std::find(all.begin(), all.end(), window) == all.end())
                return false;
            return X11TestWindows::NoWindowManager() ||
                   desktop().OuterRect(window) == windows.FrameRect(window);
        })) << "window "
            << window << " never showed up";
    }

    void BringToFrontAndWait(Window window) {
        ASSERT_TRUE(desktop().BringToFront(window));
        ASSERT_TRUE(X11TestWindows::WaitFor([&] { return desktop().ForegroundWindow() == window; }))
            << "window " << window << " never came to the front";
    }

    X11TestWindows windows;
    std::unique_ptr<X11Backend> backend;
    SystemClock clock;
    NoEvents events;
};

TEST(X11BackendOpen, UnknownDisplayIsAClearError) {
    const auto opened = X11Backend::Open(":4711");
    EXPECT_FALSE(opened.backend);
    EXPECT_NE(opened.error.find(":4711"), std::string::npos) << opened.error;
}

TEST_F(X11BackendTest, WindowsComeBackFrontToBackWithTheirTitlesClassesAndRectangles) {
    const Window a = windows.Create("Alpha window", "VexAlpha", {40, 50, 540, 450});
    const Window b = windows.Create("Beta \xc3\xa9t\xc3\xa9", "VexBeta", {300, 200, 900, 700});
    const Window c = windows.Create("Gamma", "VexGamma", {700, 100, 1000, 400});
    for (Window window : {a, b, c})
        WaitManaged(window);
    for (Window window : {a, b, c})
        BringToFrontAndWait(window);
    EXPECT_EQ(OurTopLevels({a, b, c}), (std::vector<WindowId>{c, b, a}));
    BringToFrontAndWait(a);
    EXPECT_EQ(OurTopLevels({a, b, c}), (std::vector<WindowId>{a, c, b}));

    EXPECT_EQ(desktop().Title(a), "Alpha window");
    EXPECT_EQ(desktop().Title(b), "Beta \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(desktop().ClassName(a), "VexAlpha");
    EXPECT_EQ(desktop().ClassName(c), "VexGamma");
    EXPECT_TRUE(desktop().IsVisible(a));
    EXPECT_FALSE(desktop().IsMinimised(a));
    EXPECT_EQ(desktop().Parent(a), kNoWindow);

    // The outer rectangle includes the frame: the frame window's own geometry when a window
    // manager draws one, the requested geometry otherwise.
    const Rect outer = desktop().OuterRect(b);
    EXPECT_EQ(outer, windows.FrameRect(b));
    if (X11TestWindows::NoWindowManager()) {
        EXPECT_EQ(outer, (Rect{300, 200, 900, 700}));
    } else {
        const Rect client = windows.ClientRect(b);
        EXPECT_EQ(client.Width(), 600);
        EXPECT_LT(outer.top, client.top);  // a title bar above the client
        EXPECT_GT(outer.Width() * outer.Height(), client.Width() * client.Height());
    }
}

TEST_F(X11BackendTest, WindowAtAndParentsLeadBackToTheTopLevelWindow) {
    const Window top = windows.Create("Browser", "VexBrowser", {100, 100, 700, 600});
    const Window page = windows.CreateChild(top, {10, 40, 510, 440});
    WaitManaged(top);
    BringToFrontAndWait(top);
    const Rect client = windows.ClientRect(top);

    EXPECT_EQ(desktop().WindowAt({client.left + 20, client.top + 50}), page);
    EXPECT_EQ(desktop().Parent(page), top);
    EXPECT_EQ(desktop().WindowAt({client.left + 5, client.top + 5}), top);
    EXPECT_EQ(desktop().Descendants(top), (std::vector<WindowId>{page}));
    EXPECT_EQ(desktop().OuterRect(page),
              (Rect{client.left + 10, client.top + 40, client.left + 510, client.top + 440}));
    const Rect outer = desktop().OuterRect(top);
    if (outer.top < client.top) {  // the title bar belongs to the window
        EXPECT_EQ(desktop().WindowAt({client.left + 50, outer.top + 2}), top);
    }
    EXPECT_EQ(desktop().WindowAt({1599, 1199}), desktop().DesktopWindow());
}

TEST_F(X11BackendTest, MinimisedWindowIsNotVisible) {
    if (X11TestWindows::NoWindowManager())
        GTEST_SKIP() << "minimising needs a window manager";
    const Window window = windows.Create("Minimise me", "VexMini", {100, 100, 600, 600});
    WaitManaged(window);
    XIconifyWindow(windows.display(), window, DefaultScreen(windows.display()));
    XSync(windows.display(), False);
    EXPECT_TRUE(X11TestWindows::WaitFor([&] { return desktop().IsMinimised(window); }));
    EXPECT_TRUE(X11TestWindows::WaitFor([&] { return !desktop().IsVisible(window); }));
}

// The user's minimise stands: bringing the window to the front neither restores a minimised
// window nor undoes a minimise the window manager has been asked for and not yet carried out.
TEST_F(X11BackendTest, BringToFrontLeavesAMinimisedWindowMinimised) {
    if (X11TestWindows::NoWindowManager())
        GTEST_SKIP() << "minimising needs a window manager";
    const Window window = windows.Create("Minimised by the user", "VexMini", {100, 100, 600, 600});
    WaitManaged(window);
    const Window other = windows.Create("Other", "VexOther", {700, 100, 1200, 600});
    WaitManaged(other);
    Display* display = windows.display();
    for (const bool stillMinimising : {false, true, true, true, true, true}) {
        BringToFrontAndWait(window);
        BringToFrontAndWait(other);
        XIconifyWindow(display, window, DefaultScreen(display));
        XFlush(display);
        if (!stillMinimising) {
            ASSERT_TRUE(X11TestWindows::WaitFor([&] { return desktop().IsMinimised(window); }));
        }
        desktop().BringToFront(window);
        // Whatever the window manager does with the two requests has been done by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(desktop().IsMinimised(window)) << (stillMinimising ? "while minimising" : "minimised");
        EXPECT_FALSE(desktop().IsVisible(window));
        EXPECT_NE(desktop().ForegroundWindow(), window);
        XMapWindow(display, window);  // restored, as from the task bar
        XSync(display, False);
        ASSERT_TRUE(X11TestWindows::WaitFor([&] { return !desktop().IsMinimised(window); }));
    }
}

// The keys go where the server's input focus is, which a program can take for itself: the
// keyboard's window is the top-level window holding the focus, also when the focus sits on a
// child inside it.
TEST_F(X11BackendTest, KeyboardFocusWindowIsTheTopLevelWindowHoldingTheFocus) {
    const Window game = windows.Create("Word game - Chromium", "Chromium", {100, 100, 600, 600});
    WaitManaged(game);
    const Window own = windows.Create("Vexmora", "vexmora", {700, 100, 1100, 500});
    WaitManaged(own);
    const Window ownChild = windows.CreateChild(own, {10, 10, 100, 100});
    BringToFrontAndWait(game);
    ASSERT_TRUE(X11TestWindows::WaitFor([&] { return desktop().KeyboardFocusWindow() == game; }));
    Display* display = windows.display();
    for (const Window focus : {own, ownChild}) {
        XSetInputFocus(display, focus, RevertToParent, CurrentTime);
        XSync(display, False);
        EXPECT_TRUE(X11TestWindows::WaitFor([&] { return desktop().KeyboardFocusWindow() == own; }))
            << "focus on " << focus;
    }
}

TEST_F(X11BackendTest, ClosedWindowGivesEmptyAnswersNotACrash) {
    const Window window = windows.Create("Short-lived", "VexGone", {100, 100, 600, 600});
    WaitManaged(window);
    windows.Destroy(window);
    const unsigned long errorsBefore = backend->ErrorCount();
    EXPECT_FALSE(desktop().IsWindow(window));
    EXPECT_EQ(desktop().Title(window), "");
    EXPECT_EQ(desktop().ClassName(window), "");
    EXPECT_EQ(desktop().OuterRect(window), Rect{});
    EXPECT_FALSE(desktop().IsVisible(window));
    EXPECT_TRUE(desktop().Descendants(window).empty());
    EXPECT_FALSE(desktop().BringToFront(window));
    EXPECT_GT(backend->ErrorCount(), errorsBefore);
}

TEST_F(X11BackendTest, BothCaptureMethodsReadAWindowPixelExactly) {
    const Window window = windows.Create("Painted", "VexPaint", {200, 150, 520, 390});
    WaitManaged(window);
    BringToFrontAndWait(window);
    const auto pattern = [](int x, int y) {
        return static_cast<std::uint32_t>((x & 0xFF) | ((y & 0xFF) << 8) | (((x * 7 + y * 3) & 0xFF) << 16));
    };
    windows.Paint(window, pattern);
    const Rect client = windows.ClientRect(window);

    for (X11CaptureMethod method : {X11CaptureMethod::SharedMemory, X11CaptureMethod::GetImage}) {
        const bool shm = method == X11CaptureMethod::SharedMemory;
        if (shm && !backend->SharedMemoryAvailable()) {
            ADD_FAILURE() << "Xvfb offers MIT-SHM; the shared-memory path must work here";
            continue;
        }
        ASSERT_TRUE(backend->SetCaptureMethod(method));
        const auto shot = backend->GetCapture().CaptureScreen(
            {client.left, client.top, client.right - 1, client.bottom - 1});
        ASSERT_TRUE(shot) << (shm ? "shm" : "getimage");
        ASSERT_EQ(shot->Width(), 320);
        ASSERT_EQ(shot->Height(), 240);
        int wrong = 0;
        for (int y = 0; y < shot->Height(); ++y) {
            for (int x = 0; x < shot->Width(); ++x) {
                if (shot->Pixel(x, y) != pattern(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << (shm ? "shm" : "getimage") << " pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0) << (shm ? "shm" : "getimage");

        // Off the screen the capture is black, also in a reused bitmap that held the window
        // before; the screen part is still read.
        Bitmap edge = *shot;
        ASSERT_TRUE(backend->GetCapture().CaptureScreenInto({-3, -2, 9, 9}, edge));
        EXPECT_EQ(edge.Width(), 13);
        EXPECT_EQ(edge.Height(), 12);
        EXPECT_EQ(edge.Pixel(0, 0), 0u);
        EXPECT_EQ(edge.Pixel(2, 5), 0u);
    }
    EXPECT_FALSE(backend->GetCapture().CaptureScreen({10, 10, 9, 10}));
}

TEST_F(X11BackendTest, DamageIsSeenWhereTheScreenChangesAndOnlyThere) {
    const Window game = windows.Create("Game", "VexDamage", {200, 150, 420, 330});
    WaitManaged(game);
    BringToFrontAndWait(game);
    windows.Paint(game, [](int x, int y) { return static_cast<std::uint32_t>((x * 5 + y) & 0xFF); });
    const Rect client = windows.ClientRect(game);
    const Rect inclusive{client.left, client.top, client.right - 1, client.bottom - 1};
    Capture& capture = backend->GetCapture();
    EXPECT_EQ(capture.DamageSinceLastCheck(inclusive), Damage::CannotTell);
    // Once the window manager and the painting have settled, nothing changes there.
    ASSERT_TRUE(X11TestWindows::WaitFor(
        [&] { return capture.DamageSinceLastCheck(inclusive) == Damage::Unchanged; }));

    // The window's own drawing is damage, counted once.
    windows.Paint(game, [](int, int) { return Rgb(0, 90, 200); });
    XSync(windows.display(), False);
    EXPECT_EQ(capture.DamageSinceLastCheck(inclusive), Damage::Changed);
    EXPECT_EQ(capture.DamageSinceLastCheck(inclusive), Damage::Unchanged);

    // Another window drawing away from the game is not the game's damage.
    const Window away = windows.Create("Away", "VexDamage", {700, 150, 760, 190});
    WaitManaged(away);
    ASSERT_TRUE(X11TestWindows::WaitFor(
        [&] { return capture.DamageSinceLastCheck(inclusive) == Damage::Unchanged; }));
    windows.Paint(away, [](int, int) { return Rgb(250, 0, 0); });
    XSync(windows.display(), False);
    EXPECT_EQ(capture.DamageSinceLastCheck(inclusive), Damage::Unchanged);

    // A window raised over part of the game changes what a capture of it gives: damage.
    const Window over = windows.Create("Over", "VexDamage", {300, 200, 360, 240});
    WaitManaged(over);
    EXPECT_EQ(capture.DamageSinceLastCheck(inclusive), Damage::Changed);
}

TEST_F(X11BackendTest, ClickLandsOnTheIntendedPixelAndThePointerComesBack) {
    const Window window = windows.Create("Click target", "VexClick", {300, 200, 800, 600});
    WaitManaged(window);
    BringToFrontAndWait(window);
    input().SetPointerPosition({20, 30});
    ASSERT_TRUE(X11TestWindows::WaitFor([&] { return input().PointerPosition() == Point{20, 30}; }));
    windows.DrainEvents(window);

    PointerInput pointer(desktop(), input(), clock, events);
    const Rect outer = desktop().OuterRect(window);
    const Rect client = windows.ClientRect(window);
    const Point clientOffset{client.left - outer.left, client.top - outer.top};
    for (Point clientPoint : {Point{0, 0}, Point{123, 77}, Point{499, 399}}) {
        const Point windowPoint{clientPoint.x + clientOffset.x, clientPoint.y + clientOffset.y};
        ASSERT_TRUE(pointer.ClickAt(window, windowPoint, MouseButton::Left, /*restorePointer=*/true,
                                    /*doubleClick=*/false, /*delayBeforeRestoreMs=*/0,
                                    /*delayAfterMoveMs=*/0));
        XEvent press;
        ASSERT_TRUE(windows.NextEvent(window, ButtonPress, press));
        EXPECT_EQ(press.xbutton.button, 1u);
        EXPECT_EQ((Point{press.xbutton.x, press.xbutton.y}), clientPoint);
        XEvent release;
        ASSERT_TRUE(windows.NextEvent(window, ButtonRelease, release));
        EXPECT_EQ(input().PointerPosition(), (Point{20, 30}));
    }
}

TEST_F(X11BackendTest, ZoomResetChordReachesTheBrowserWindow) {
    const Window window = windows.Create("Word game - Chromium", "Chromium", {100, 100, 800, 700});
    WaitManaged(window);
    GameScreen screen(desktop(), backend->GetCapture(), input(), clock, events);
    ASSERT_TRUE(screen.FindGameWindow());
    ASSERT_EQ(screen.GameWindow(), window);
    ASSERT_TRUE(screen.BringGameWindowToFront());
    ASSERT_TRUE(X11TestWindows::WaitFor([&] { return desktop().ForegroundWindow() == window; }));
    // Keys go to the focused window; wait until the server has given it the focus.
    ASSERT_TRUE(X11TestWindows::WaitFor([&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(windows.display(), &focus, &revert);
        return focus == window;
    }));
    windows.DrainEvents(window);
    screen.ResetBrowserZoom();

    Display* display = windows.display();
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode zero = XKeysymToKeycode(display, XK_0);
    XEvent event;
    ASSERT_TRUE(windows.NextEvent(window, KeyPress, event));
    EXPECT_EQ(event.xkey.keycode, control);
    ASSERT_TRUE(windows.NextEvent(window, KeyPress, event));
    EXPECT_EQ(event.xkey.keycode, zero);
    EXPECT_TRUE(event.xkey.state & ControlMask);
    ASSERT_TRUE(windows.NextEvent(window, KeyRelease, event));
    EXPECT_EQ(event.xkey.keycode, zero);
    ASSERT_TRUE(windows.NextEvent(window, KeyRelease, event));
    EXPECT_EQ(event.xkey.keycode, control);
    EXPECT_FALSE(input().IsControlHeld());
}

TEST_F(X11BackendTest, HeldButtonIsSeenAndSwappedButtonsAreFollowed) {
    const Window window = windows.Create("Button target", "VexButtons", {300, 200, 800, 600});
    WaitManaged(window);
    BringToFrontAndWait(window);
    const Rect client = windows.ClientRect(window);
    input().SetPointerPosition({client.left + 50, client.top + 50});
    PointerInput pointer(desktop(), input(), clock, events);

    EXPECT_FALSE(pointer.PrimaryButtonDown());
    input().ButtonDown(MouseButton::Left);
    EXPECT_TRUE(X11TestWindows::WaitFor([&] { return pointer.PrimaryButtonDown(); }));
    EXPECT_TRUE(input().IsButtonHeld(MouseButton::Left));
    input().ButtonUp(MouseButton::Left);
    EXPECT_TRUE(X11TestWindows::WaitFor([&] { return !pointer.PrimaryButtonDown(); }));

    // Swap the buttons as a left-handed user would; the primary button is then the right one.
    Display* display = windows.display();
    unsigned char original[256];
    const int count = XGetPointerMapping(display, original, sizeof original);
    ASSERT_GE(count, 3);
    unsigned char swapped[256];
    std::copy(original, original + count, swapped);
    std::swap(swapped[0], swapped[2]);
    ASSERT_EQ(XSetPointerMapping(display, swapped, count), MappingSuccess);
    XSync(display, False);
    EXPECT_TRUE(input().ButtonsSwapped());
    input().ButtonDown(pointer.ResolveButton(MouseButton::Left));
    EXPECT_TRUE(X11TestWindows::WaitFor([&] { return pointer.PrimaryButtonDown(); }));
    EXPECT_TRUE(input().IsButtonHeld(MouseButton::Right));
    EXPECT_FALSE(input().IsButtonHeld(MouseButton::Left));
    input().ButtonUp(pointer.ResolveButton(MouseButton::Left));
    EXPECT_TRUE(X11TestWindows::WaitFor([&] { return !pointer.PrimaryButtonDown(); }));
    ASSERT_EQ(XSetPointerMapping(display, original, count), MappingSuccess);
    XSync(display, False);
    EXPECT_FALSE(input().ButtonsSwapped());
}

TEST_F(X11BackendTest, NormalisedMovesLandOnEveryCornerPixel) {
    const Size screen = input().ScreenSize();
    PointerInput pointer(desktop(), input(), clock, events);
    for (Point target : {Point{0, 0}, Point{screen.width - 1, screen.height - 1}, Point{screen.width / 2, 1},
                         Point{777, screen.height - 2}}) {
        pointer.MovePointer(target.x, target.y);
        EXPECT_TRUE(X11TestWindows::WaitFor([&] { return input().PointerPosition() == target; }))
            << target.x << "," << target.y;
    }
}

}  // namespace
}  // namespace vexmora
