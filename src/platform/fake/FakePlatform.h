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
//   fake.events.Post([&] { controller.OnPlayHint(); });   // the user presses a button
//   fake.RunFor(3000);                                    // the main loop runs for 3 s
struct FakePlatform {
    // Ticks start at startTickMs (near 2^32 to test wrap-around); the screen has the given size.
    explicit FakePlatform(std::uint32_t startTickMs = 1000, Size screen = {1600, 1200})
        : clock(startTickMs), desktop(screen) {}

    // The program's main loop for the given virtual ms: posted callbacks run first and after
    // every timer firing, timers fire at their due times. Returns how many timers fired.
    int RunFor(std::uint64_t milliseconds) {
        const std::uint64_t end = clock.ElapsedMs() + milliseconds;
        int fired = 0;
        events.RunPosted();
        while (timers.FireNextBefore(end)) {
            ++fired;
            events.RunPosted();
        }
        timers.AdvanceTo(end);
        return fired;
    }
    // Like RunFor, but stops as soon as done() holds after a step; returns whether it held
    // within the given ms.
    template <typename Predicate>
    bool RunUntil(Predicate done, std::uint64_t maxMilliseconds) {
        const std::uint64_t end = clock.ElapsedMs() + maxMilliseconds;
        events.RunPosted();
        if (done())
            return true;
        while (timers.FireNextBefore(end)) {
            events.RunPosted();
            if (done())
                return true;
        }
        timers.AdvanceTo(end);
        return done();
    }

    FakeClock clock;
    FakeTimerHost timers{clock};
    FakeEventPump events{&timers};
    FakeDesktop desktop;
    FakeInput input{clock, desktop};
};

}  // namespace vexmora
