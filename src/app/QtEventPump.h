#pragma once

#include "platform/EventPump.h"

namespace vexmora {

// Dispatches the user-interface thread's pending Qt events (timers, input, paints).
class QtEventPump final : public EventPump {
public:
    void DispatchPending() override;
};

}  // namespace vexmora
