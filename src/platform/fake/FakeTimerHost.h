#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/TimerHost.h"
#include "platform/fake/FakeClock.h"

namespace vexmora {

// Window timers on virtual time. A timer armed at time t with period p is due at t + p, then
// every p after it fired. Timers fire only when asked: RunFor moves the clock from one due time
// to the next and fires each timer there; FireDue (also called by FakeEventPump, as a message
// loop would) fires those already due. Like window timers, a late timer fires once, not once
// per missed period, and a handler may kill or re-arm any timer, its own included.
class FakeTimerHost final : public TimerHost {
public:
    explicit FakeTimerHost(FakeClock& clock);

    void SetHandler(Handler handler) override;
    // A period of 0 is treated as 1 ms so that a timer can never fire forever at one instant.
    void SetTimer(int timerId, std::uint32_t periodMs) override;
    void KillTimer(int timerId) override;

    // True while the timer is armed.
    bool IsArmed(int timerId) const;
    // The armed timer's period in ms, or nothing.
    std::optional<std::uint32_t> Period(int timerId) const;
    // Virtual ms until the timer is due (0 when overdue), or nothing when it is not armed.
    std::optional<std::uint64_t> DueInMs(int timerId) const;

    // Fires every timer that is due now, earliest first; returns how many fired.
    int FireDue();
    // Advances the clock by the given ms, stopping at each due time to fire the timers due
    // there. Handlers that sleep move the clock further; the run ends at the later of the
    // target and wherever the handlers left the clock. Returns how many timers fired.
    int RunFor(std::uint64_t milliseconds);
    // Like RunFor, but stops after the first firing that makes done() true. Returns whether
    // done() became true within the given ms.
    template <typename Predicate>
    bool RunUntil(Predicate done, std::uint64_t maxMilliseconds) {
        if (done())
            return true;
        const std::uint64_t end = m_clock.ElapsedMs() + maxMilliseconds;
        while (FireNextBefore(end)) {
            if (done())
                return true;
        }
        AdvanceTo(end);
        return done();
    }
    // How many times the timer has fired since construction.
    int FireCount(int timerId) const;

    // Fires the earliest timer due at or before `endMs` (in FakeClock::ElapsedMs terms),
    // moving the clock to its due time if that lies ahead; false when none is due by then.
    bool FireNextBefore(std::uint64_t endMs);
    // Moves the clock forward to `elapsedMs` (FakeClock::ElapsedMs terms) if it is behind.
    void AdvanceTo(std::uint64_t elapsedMs);

private:
    struct Timer {
        std::uint32_t periodMs = 0;
        std::uint64_t dueMs = 0;  // in FakeClock::ElapsedMs terms
    };

    void Fire(int timerId);

    FakeClock& m_clock;
    Handler m_handler;
    std::map<int, Timer> m_timers;
    std::map<int, int> m_fireCounts;
};

}  // namespace vexmora
