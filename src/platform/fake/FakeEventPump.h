#pragma once

#include <deque>
#include <functional>

#include "platform/EventPump.h"
#include "platform/fake/FakeTimerHost.h"

namespace vexmora {

// A message queue for tests: Post queues a callback (a button press, a command), and
// DispatchPending runs the callbacks queued so far, then fires the timers that are due, as a
// real message loop would while the player waits.
class FakeEventPump final : public EventPump {
public:
    // Timers may be null for a pump that only runs posted callbacks.
    explicit FakeEventPump(FakeTimerHost* timers = nullptr);

    void DispatchPending() override;

    // Runs the callbacks queued now (not those they queue), without firing timers.
    void RunPosted();
    // Queues a callback for the next DispatchPending.
    void Post(std::function<void()> callback);
    // Callbacks queued and not yet run.
    std::size_t PendingCount() const { return m_queue.size(); }
    // How many times DispatchPending has been called.
    int DispatchCount() const { return m_dispatchCount; }

private:
    FakeTimerHost* m_timers;
    std::deque<std::function<void()>> m_queue;
    int m_dispatchCount = 0;
};

}  // namespace vexmora
