#pragma once

#include "platform/EventPump.h"

namespace vexmora {

// Dispatches the calling thread's pending window messages. A quit request met on the way is
// posted again, so that the thread's main message loop still ends.
class Win32EventPump final : public EventPump {
public:
    void DispatchPending() override;
};

}  // namespace vexmora
