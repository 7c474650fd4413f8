#include "app/QtTimerHost.h"

#include <QTimer>

namespace vexmora {

QtTimerHost::QtTimerHost(QObject* parent) : QObject(parent) {}

QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::SetHandler(Handler handler) {
    m_handler = std::move(handler);
}

void QtTimerHost::SetTimer(int timerId, std::uint32_t periodMs) {
    std::unique_ptr<QTimer>& timer = m_timers[timerId];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // The 20 ms polls and the player's pacing want their periods, not a coarse approximation.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, timerId] { Tick(timerId); });
    }
    // Re-arming restarts the period, as a window timer does.
    timer->start(static_cast<int>(std::min<std::uint32_t>(periodMs, INT32_MAX)));
}

void QtTimerHost::KillTimer(int timerId) {
    const auto it = m_timers.find(timerId);
    if (it != m_timers.end())
        it->second->stop();
}

bool QtTimerHost::IsArmed(int timerId) const {
    const auto it = m_timers.find(timerId);
    return it != m_timers.end() && it->second->isActive();
}

void QtTimerHost::Tick(int timerId) {
    if (!m_handler || !m_running.insert(timerId).second)
        return;
    m_handler(timerId);
    m_running.erase(timerId);
}

}  // namespace vexmora
