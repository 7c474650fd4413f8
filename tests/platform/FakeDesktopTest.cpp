#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/FakePlatform.h"

namespace vexmora {
namespace {

Bitmap Solid(int width, int height, std::uint32_t colour) {
    Bitmap bitmap = *Bitmap::Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, colour);
    return bitmap;
}

TEST(FakeDesktop, NewWindowsStackInFrontAndRaiseReorders) {
    FakeDesktop desktop;
    const WindowId back = desktop.AddWindow("Back", "A", {0, 0, 100, 100});
    const WindowId front = desktop.AddWindow("Front", "B", {50, 50, 150, 150});
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{front, back}));
    EXPECT_EQ(desktop.WindowAt({60, 60}), front);
    desktop.RaiseToFront(back);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{back, front}));
    EXPECT_EQ(desktop.WindowAt({60, 60}), back);
    EXPECT_EQ(desktop.WindowAt({120, 120}), front);
    EXPECT_EQ(desktop.WindowAt({500, 500}), desktop.DesktopWindow());
}

TEST(FakeDesktop, WindowAtFindsTheDeepestShownChildAndSkipsHiddenWindows) {
    FakeDesktop desktop;
    const WindowId top = desktop.AddWindow("Browser", "Chromium", {0, 0, 400, 400});
    const WindowId child = desktop.AddChild(top, "", "Page", {10, 10, 200, 200});
    const WindowId grandchild = desktop.AddChild(child, "", "Canvas", {20, 20, 100, 100});
    EXPECT_EQ(desktop.WindowAt({30, 30}), grandchild);
    EXPECT_EQ(desktop.Descendants(top), (std::vector<WindowId>{child, grandchild}));
    desktop.SetVisible(child, false);
    EXPECT_FALSE(desktop.IsVisible(grandchild));
    EXPECT_EQ(desktop.WindowAt({30, 30}), top);
    desktop.SetMinimised(top, true);
    EXPECT_EQ(desktop.WindowAt({30, 30}), desktop.DesktopWindow());
}

TEST(FakeDesktop, ClosingForgetsTheWindowItsChildrenAndTheForeground) {
    FakeDesktop desktop;
    const WindowId top = desktop.AddWindow("Browser", "Chromium", {0, 0, 400, 400});
    const WindowId child = desktop.AddChild(top, "Tab", "Page", {10, 10, 200, 200});
    desktop.SetForeground(top);
    EXPECT_TRUE(desktop.CloseWindow(top));
    EXPECT_FALSE(desktop.IsWindow(top));
    EXPECT_FALSE(desktop.IsWindow(child));
    EXPECT_EQ(desktop.ForegroundWindow(), kNoWindow);
    EXPECT_EQ(desktop.OuterRect(top), Rect{});
    EXPECT_EQ(desktop.Title(top), "");
    EXPECT_TRUE(desktop.TopLevelWindows().empty());
    EXPECT_FALSE(desktop.CloseWindow(top));
}

TEST(FakeDesktop, CaptureCompositesWindowsBackToFrontWithBlackOffScreen) {
    FakeDesktop desktop({200, 90}, Rgb(0, 0, 255));
    const WindowId back = desktop.AddWindow("Back", "A", {10, 10, 60, 60}, Solid(50, 50, Rgb(255, 0, 0)));
    desktop.AddWindow("Front", "B", {40, 40, 90, 90}, Solid(50, 50, Rgb(0, 255, 0)));
    const WindowId child = desktop.AddChild(back, "", "C", {12, 12, 14, 14});
    desktop.Paint(child, {0, 0}, Solid(2, 2, Rgb(1, 2, 3)));
    const WindowId hidden = desktop.AddWindow("Hidden", "D", {0, 0, 200, 100});
    desktop.SetVisible(hidden, false);

    const auto shot = desktop.CaptureScreen({-5, 0, 99, 99});  // inclusive
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 105);
    EXPECT_EQ(shot->Height(), 100);
    EXPECT_EQ(shot->Pixel(0, 0), Rgb(0, 0, 0));       // x = -5, off the screen
    EXPECT_EQ(shot->Pixel(5, 0), Rgb(0, 0, 255));     // desktop background
    EXPECT_EQ(shot->Pixel(15, 10), Rgb(255, 0, 0));   // back window
    EXPECT_EQ(shot->Pixel(17, 12), Rgb(1, 2, 3));     // its child
    EXPECT_EQ(shot->Pixel(45, 40), Rgb(0, 255, 0));   // front window over the back one
    EXPECT_EQ(shot->Pixel(100, 89), Rgb(0, 0, 255));  // y = 89, the last row of the screen
    EXPECT_EQ(shot->Pixel(100, 90), Rgb(0, 0, 0));    // y = 90, below the screen
    EXPECT_EQ(desktop.CaptureCount(), 1);
    EXPECT_FALSE(desktop.CaptureScreen({10, 10, 9, 20}));
}

TEST(FakeDesktop, DamageCoversWhatEachChangeCanAlterOnTheScreen) {
    // The game's rectangle, inclusive, beside a window that stays away from it.
    const Rect game{100, 100, 299, 199};
    struct Case {
        const char* what;
        std::function<void(FakeDesktop&, WindowId gameWindow, WindowId away)> change;
        Damage damage;
    };
    const Case cases[] = {
        {"nothing", [](FakeDesktop&, WindowId, WindowId) {}, Damage::Unchanged},
        {"the game's pixels", [](FakeDesktop& d, WindowId w, WindowId) { d.Fill(w, Rgb(1, 2, 3)); },
         Damage::Changed},
        {"paint on the game",
         [](FakeDesktop& d, WindowId w, WindowId) {
             d.Paint(w, {199, 99}, Solid(1, 1, 0));
         },
         Damage::Changed},
        {"paint on the other window",
         [](FakeDesktop& d, WindowId, WindowId a) {
             d.Paint(a, {0, 0}, Solid(5, 5, 0));
         },
         Damage::Unchanged},
        {"paint clipped away by the other window's edge",
         [](FakeDesktop& d, WindowId, WindowId a) {
             d.Paint(a, {-150, 0}, Solid(10, 10, 0));
         },
         Damage::Unchanged},
        {"the other window moves over the game",
         [](FakeDesktop& d, WindowId, WindowId a) {
             d.SetRect(a, {250, 150, 300, 200});
         },
         Damage::Changed},
        {"the game window moves",
         [](FakeDesktop& d, WindowId w, WindowId) {
             d.SetRect(w, {0, 0, 50, 50});
         },
         Damage::Changed},
        {"a window opens over the game",
         [](FakeDesktop& d, WindowId, WindowId) {
             d.AddWindow("Pop-up", "P", {290, 190, 320, 220});
         },
         Damage::Changed},
        {"a window opens elsewhere",
         [](FakeDesktop& d, WindowId, WindowId) {
             d.AddWindow("Pop-up", "P", {300, 200, 320, 220});
         },
         Damage::Unchanged},
        {"the other window is raised", [](FakeDesktop& d, WindowId, WindowId a) { d.RaiseToFront(a); },
         Damage::Unchanged},
        {"the game is raised", [](FakeDesktop& d, WindowId w, WindowId) { d.RaiseToFront(w); },
         Damage::Changed},
        {"the game is hidden", [](FakeDesktop& d, WindowId w, WindowId) { d.SetVisible(w, false); },
         Damage::Changed},
        {"the game is minimised", [](FakeDesktop& d, WindowId w, WindowId) { d.SetMinimised(w, true); },
         Damage::Changed},
        {"the game closes", [](FakeDesktop& d, WindowId w, WindowId) { d.CloseWindow(w); }, Damage::Changed},
        {"the screen's depth",
         [](FakeDesktop& d, WindowId, WindowId) {
             d.SetChannelBits({5, 6, 5});
         },
         Damage::Changed},
        {"the screen's size",
         [](FakeDesktop& d, WindowId, WindowId) {
             d.SetScreenSize({800, 600});
         },
         Damage::Changed},
        {"the game's pixels taken for drawing", [](FakeDesktop& d, WindowId w, WindowId) { d.Pixels(w); },
         Damage::Changed},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        const WindowId gameWindow = desktop.AddWindow("Game", "Chromium", {100, 100, 300, 200});
        const WindowId away = desktop.AddWindow("Away", "Editor", {400, 100, 500, 200});
        EXPECT_EQ(desktop.DamageSinceLastCheck(game), Damage::CannotTell) << c.what;  // the first check
        c.change(desktop, gameWindow, away);
        EXPECT_EQ(desktop.DamageSinceLastCheck(game), c.damage) << c.what;
        EXPECT_EQ(desktop.DamageSinceLastCheck(game), Damage::Unchanged) << c.what;  // counted once
    }
}

TEST(FakeDesktop, DamageNotReportedCannotTell) {
    FakeDesktop desktop;
    const WindowId window = desktop.AddWindow("Game", "Chromium", {100, 100, 300, 200});
    desktop.SetDamageReported(false);
    desktop.DamageSinceLastCheck({0, 0, 10, 10});
    EXPECT_EQ(desktop.DamageSinceLastCheck({0, 0, 10, 10}), Damage::CannotTell);
    desktop.SetDamageReported(true);
    desktop.Fill(window, 0);
    EXPECT_EQ(desktop.DamageSinceLastCheck({100, 100, 100, 100}), Damage::Changed);
}

TEST(FakeInput, RecordsEventsWithTimeAndTracksTheHeldState) {
    FakePlatform fake;
    fake.clock.SleepMs(5);
    fake.input.MovePointerNormalised(65535, 0);
    fake.input.ButtonDown(MouseButton::Right);
    EXPECT_TRUE(fake.input.IsButtonHeld(MouseButton::Right));
    fake.clock.SleepMs(10);
    fake.input.ButtonUp(MouseButton::Right);
    fake.input.KeyDown(VirtualKey::Control);
    EXPECT_TRUE(fake.input.IsControlHeld());

    const auto& events = fake.input.Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, FakeInputEvent::Kind::Move);
    EXPECT_EQ(events[0].screen, (Point{1599, 0}));
    EXPECT_EQ(events[1].kind, FakeInputEvent::Kind::ButtonDown);
    EXPECT_EQ(events[1].button, MouseButton::Right);
    EXPECT_EQ(events[2].tickMs - events[1].tickMs, 10u);
    EXPECT_FALSE(fake.input.IsButtonHeld(MouseButton::Right));
    EXPECT_EQ(fake.input.ButtonDownPoints(), (std::vector<Point>{{1599, 0}}));
}

}  // namespace
}  // namespace vexmora
