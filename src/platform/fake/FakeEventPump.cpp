#include "platform/fake/FakeEventPump.h"

namespace vexmora {

FakeEventPump::FakeEventPump(FakeTimerHost* timers) : m_timers(timers) {}

void FakeEventPump::DispatchPending() {
    ++m_dispatchCount;
    RunPosted();
    if (m_timers)
        m_timers->FireDue();
}

void FakeEventPump::RunPosted() {
    // Only what is queued now runs; callbacks posted by these run on the next call.
    std::size_t pending = m_queue.size();
    while (pending-- > 0 && !m_queue.empty()) {
        std::function<void()> callback = std::move(m_queue.front());
        m_queue.pop_front();
        callback();
    }
}

void FakeEventPump::Post(std::function<void()> callback) {
    m_queue.push_back(std::move(callback));
}

}  // namespace vexmora
