#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace vexmora {

// Virtual time for tests. Nothing moves it but the test and the code under test: SleepMs
// advances it at once, so hour-long runs take no real time.
class FakeClock final : public Clock {
public:
    // Ticks start at startTickMs (pick a value near 2^32 to test wrap-around); calendar time
    // starts at startTime seconds since the epoch.
    explicit FakeClock(std::uint32_t startTickMs = 1000, std::time_t startTime = 1'700'000'000);

    std::uint32_t TickMs() const override;
    // Advances virtual time by the given milliseconds; returns at once.
    void SleepMs(std::uint32_t milliseconds) override;
    std::time_t Now() const override;

    // Milliseconds of virtual time since construction; never wraps.
    std::uint64_t ElapsedMs() const { return m_elapsedMs; }
    // Moves virtual time forward (a test's "time passes").
    void AdvanceMs(std::uint64_t milliseconds) { m_elapsedMs += milliseconds; }
    // Total milliseconds asked for through SleepMs.
    std::uint64_t SleptMs() const { return m_sleptMs; }

private:
    std::uint32_t m_startTickMs;
    std::time_t m_startTime;
    std::uint64_t m_elapsedMs = 0;
    std::uint64_t m_sleptMs = 0;
};

}  // namespace vexmora
