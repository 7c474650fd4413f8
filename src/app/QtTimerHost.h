#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <set>

#include "platform/TimerHost.h"

class QTimer;

namespace vexmora {

// Window timers over QTimer, one per id, ticking on the user-interface thread. A tick that
// arrives while the handler of the same id is still running (a handler that dispatches events,
// as the player does between clicks) is dropped, so no handler ever runs twice at once.
class QtTimerHost final : public QObject, public TimerHost {
public:
    explicit QtTimerHost(QObject* parent = nullptr);
    ~QtTimerHost() override;

    void SetHandler(Handler handler) override;
    void SetTimer(int timerId, std::uint32_t periodMs) override;
    void KillTimer(int timerId) override;

    // Whether the timer is armed.
    bool IsArmed(int timerId) const;

private:
    void Tick(int timerId);

    Handler m_handler;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    std::set<int> m_running;
};

}  // namespace vexmora
