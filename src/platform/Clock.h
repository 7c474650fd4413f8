#pragma once

#include <cstdint>
#include <ctime>

namespace vexmora {

// Time as the program sees it; tests drive a virtual clock instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; wraps around like a 32-bit tick counter.
    virtual std::uint32_t TickMs() const = 0;
    // Blocks the calling thread for the given milliseconds.
    virtual void SleepMs(std::uint32_t milliseconds) = 0;
    // Calendar time in seconds since the epoch.
    virtual std::time_t Now() const = 0;
};

}  // namespace vexmora
