#include "platform/fake/FakeTimerHost.h"

#include <algorithm>

namespace vexmora {

FakeTimerHost::FakeTimerHost(FakeClock& clock) : m_clock(clock) {}

void FakeTimerHost::SetHandler(Handler handler) {
    m_handler = std::move(handler);
}

void FakeTimerHost::SetTimer(int timerId, std::uint32_t periodMs) {
    const std::uint32_t period = std::max<std::uint32_t>(periodMs, 1);
    m_timers[timerId] = Timer{period, m_clock.ElapsedMs() + period};
}

void FakeTimerHost::KillTimer(int timerId) {
    m_timers.erase(timerId);
}

bool FakeTimerHost::IsArmed(int timerId) const {
    return m_timers.count(timerId) != 0;
}

std::optional<std::uint32_t> FakeTimerHost::Period(int timerId) const {
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return std::nullopt;
    return it->second.periodMs;
}

std::optional<std::uint64_t> FakeTimerHost::DueInMs(int timerId) const {
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return std::nullopt;
    const std::uint64_t now = m_clock.ElapsedMs();
    return it->second.dueMs > now ? it->second.dueMs - now : 0;
}

int FakeTimerHost::FireCount(int timerId) const {
    const auto it = m_fireCounts.find(timerId);
    return it == m_fireCounts.end() ? 0 : it->second;
}

int FakeTimerHost::FireDue() {
    int fired = 0;
    while (FireNextBefore(m_clock.ElapsedMs()))
        ++fired;
    return fired;
}

int FakeTimerHost::RunFor(std::uint64_t milliseconds) {
    const std::uint64_t end = m_clock.ElapsedMs() + milliseconds;
    int fired = 0;
    while (FireNextBefore(end))
        ++fired;
    AdvanceTo(end);
    return fired;
}

bool FakeTimerHost::FireNextBefore(std::uint64_t endMs) {
    // Earliest due time first; equal due times in id order, as std::map iterates.
    auto next = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second.dueMs <= endMs && (next == m_timers.end() || it->second.dueMs < next->second.dueMs))
            next = it;
    }
    if (next == m_timers.end())
        return false;
    AdvanceTo(next->second.dueMs);
    Fire(next->first);
    return true;
}

void FakeTimerHost::Fire(int timerId) {
    Timer& timer = m_timers.at(timerId);
    // Next due time is set before the handler runs, so a nested message loop inside the
    // handler does not fire the same timer again at this instant.
    timer.dueMs = m_clock.ElapsedMs() + timer.periodMs;
    ++m_fireCounts[timerId];
    if (m_handler) {
        const Handler handler = m_handler;  // the handler may replace itself
        handler(timerId);
    }
}

void FakeTimerHost::AdvanceTo(std::uint64_t elapsedMs) {
    if (elapsedMs > m_clock.ElapsedMs())
        m_clock.AdvanceMs(elapsedMs - m_clock.ElapsedMs());
}

}  // namespace vexmora
