#include "platform/fake/FakeClock.h"

namespace vexmora {

FakeClock::FakeClock(std::uint32_t startTickMs, std::time_t startTime)
    : m_startTickMs(startTickMs), m_startTime(startTime) {}

std::uint32_t FakeClock::TickMs() const {
    return static_cast<std::uint32_t>(m_startTickMs + m_elapsedMs);
}

void FakeClock::SleepMs(std::uint32_t milliseconds) {
    m_elapsedMs += milliseconds;
    m_sleptMs += milliseconds;
}

std::time_t FakeClock::Now() const {
    return m_startTime + static_cast<std::time_t>(m_elapsedMs / 1000);
}

}  // namespace vexmora
