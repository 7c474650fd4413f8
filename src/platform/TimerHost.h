#pragma once

#include <cstdint>
#include <functional>

namespace vexmora {

// Window timers with fixed ids. A timer fires repeatedly at its period until killed; the
// handler runs on the user-interface thread.
class TimerHost {
public:
    virtual ~TimerHost() = default;

    // Called with the id of a timer that fired.
    using Handler = std::function<void(int timerId)>;
    virtual void SetHandler(Handler handler) = 0;
    // Arms (or re-arms) the timer with the given period in ms.
    virtual void SetTimer(int timerId, std::uint32_t periodMs) = 0;
    // Stops the timer; killing a timer that is not armed does nothing.
    virtual void KillTimer(int timerId) = 0;
};

}  // namespace vexmora
