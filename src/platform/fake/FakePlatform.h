#pragma once

#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeEventPump.h"
#include "platform/fake/FakeInput.h"
#include "platform/fake/FakeTimerHost.h"

namespace vexmora {

// The whole fake platform wired together: virtual time drives the timers, the event pump fires
// due timers, input is recorded against the desktop's screen. The desktop is also the capture.
//   FakePlatform fake;
//   WindowId game = fake.desktop.AddWindow("Game", "Chromium", {100, 50, 900, 700});
//   fake.timers.RunFor(3000);
struct FakePlatform {
    // Ticks start at startTickMs (near 2^32 to test wrap-around); the screen has the given size.
    explicit FakePlatform(std::uint32_t startTickMs = 1000, Size screen = {1600, 1200})
        : clock(startTickMs), desktop(screen) {}

    FakeClock clock;
    FakeTimerHost timers{clock};
    FakeEventPump events{&timers};
    FakeDesktop desktop;
    FakeInput input{clock, desktop};
};

}  // namespace vexmora
