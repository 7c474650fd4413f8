#include "platform/SystemClock.h"

#include <chrono>
#include <thread>

namespace vexmora {
namespace {

long long SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SystemClock::SystemClock() : m_startNs(SteadyNs()) {}

std::uint32_t SystemClock::TickMs() const {
    // Truncation to 32 bits gives the wrap-around of a tick counter.
    return static_cast<std::uint32_t>((SteadyNs() - m_startNs) / 1'000'000);
}

void SystemClock::SleepMs(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::time_t SystemClock::Now() const {
    return std::time(nullptr);
}

}  // namespace vexmora
