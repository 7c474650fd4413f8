#pragma once

namespace vexmora {

// Runs the user-interface thread's pending events (timers, button presses) while the player
// waits between clicks, so the program stays responsive and can be stopped mid-word.
class EventPump {
public:
    virtual ~EventPump() = default;

    // Dispatches every event that is pending now, then returns.
    virtual void DispatchPending() = 0;
};

}  // namespace vexmora
