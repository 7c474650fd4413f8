// The capture and the reading on a 16-bit screen (5 bits of red and blue, 6 of green), run on
// an Xvfb of depth 16: every screen reads as it does at full depth, the gold targets of the
// bonus round included.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its templates.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixtures.h"
#include "platform/SystemClock.h"
#include "platform/x11/X11Backend.h"
#include "screen/GameScreen.h"

#include "X11TestWindows.h"

#include <X11/Xlib.h>
// clang-format on

namespace vexmora {
namespace {

using namespace vexmora::testing;

class NoEvents final : public EventPump {
public:
    void DispatchPending() override {}
};

// What a reading found that does not depend on where the window sits.
struct Reading {
    std::string state;
    std::string board;
    std::size_t fallbackPoints = 0;
    int tokens = 0;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "state " << r.state << " board " << r.board << " fallback points " << r.fallbackPoints
               << " tokens " << r.tokens;
}

Reading Read(GameScreen& screen) {
    for (int tick = 0; tick < 12 && !screen.LocateGameArea(); ++tick) {
    }
    Reading reading;
    reading.state = screen.ReadScreen();
    reading.board = screen.BoardText();
    reading.fallbackPoints = screen.FallbackPoints().size();
    if (reading.state[7] == 'X')
        reading.tokens = screen.ReadTokens();
    return reading;
}

TEST(X11Depth16, ScreensReadAsAtFullDepth) {
    auto opened = X11Backend::Open();
    ASSERT_TRUE(opened.backend) << opened.error;
    X11Backend& backend = *opened.backend;
    X11TestWindows windows;
    ASSERT_EQ(DefaultDepth(windows.display(), DefaultScreen(windows.display())), 16)
        << "run on a 16-bit screen: VEXMORA_SCREEN=1600x1200x16 scripts/with-display";
    EXPECT_EQ(backend.GetCapture().CapturedChannelBits(), kChannelBits565);
    if (!X11TestWindows::NoWindowManager())
        X11TestWindows::WaitFor([&] { return backend.WindowManagerRunning(); }, 15000);

    SystemClock clock;
    NoEvents events;
    for (const char* name : {"board-seed-2", "bonus", "end", "title"}) {
        const std::optional<ScreenFixture> fixture = LoadScreenFixture(name);
        ASSERT_TRUE(fixture) << name;

        FakePlatform fake;
        ShowFixture(fake, *fixture);
        GameScreen fullDepth(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
        const Reading expected = Read(fullDepth);
        ASSERT_NE(expected.state, GameScreen::kEmptyScreenState) << name;

        const Window window =
            windows.Create("Word Heap - Chromium", "Chromium",
                           {40, 30, 40 + fixture->image.Width(), 30 + fixture->image.Height()});
        ASSERT_TRUE(X11TestWindows::WaitFor([&] {
            const auto all = backend.GetDesktop().TopLevelWindows();
            return std::find(all.begin(), all.end(), window) != all.end();
        })) << name;
        windows.Paint(window, [&](int x, int y) { return fixture->image.Pixel(x, y); });
        GameScreen screen(backend.GetDesktop(), backend.GetCapture(), backend.GetInput(), clock, events);
        EXPECT_EQ(Read(screen), expected) << name;
        windows.Destroy(window);
    }
}

}  // namespace
}  // namespace vexmora
