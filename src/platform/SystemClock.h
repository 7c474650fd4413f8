#pragma once

#include "platform/Clock.h"

namespace vexmora {

// The real clock: a monotonic millisecond tick, real sleeps and the system's calendar time.
class SystemClock final : public Clock {
public:
    SystemClock();

    std::uint32_t TickMs() const override;
    void SleepMs(std::uint32_t milliseconds) override;
    std::time_t Now() const override;

private:
    // Ticks count from construction, as a tick counter counts from boot.
    long long m_startNs = 0;
};

}  // namespace vexmora
