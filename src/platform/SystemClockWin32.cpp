#include <windows.h>

#include "platform/SystemClock.h"

namespace vexmora {
namespace {

// The performance counter: monotonic, and unaffected by changes of the calendar clock.
long long CounterNs() {
    static const long long frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the remainder apart, so that the product cannot overflow.
    const long long seconds = now.QuadPart / frequency;
    const long long rest = now.QuadPart % frequency;
    return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency;
}

}  // namespace

SystemClock::SystemClock() : m_startNs(CounterNs()) {}

std::uint32_t SystemClock::TickMs() const {
    // Truncation to 32 bits gives the wrap-around of a tick counter.
    return static_cast<std::uint32_t>((CounterNs() - m_startNs) / 1'000'000);
}

void SystemClock::SleepMs(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

std::time_t SystemClock::Now() const {
    return std::time(nullptr);
}

}  // namespace vexmora
