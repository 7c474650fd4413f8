#pragma once

#include <QEvent>

class QWidget;

namespace vexmora {

// A command id (a menu item's, e.g. 32797) on its way to the window that carries it out.
class CommandEvent : public QEvent {
public:
    explicit CommandEvent(int commandId);
    // The event type, registered with Qt on first use.
    static QEvent::Type EventType();
    int CommandId() const { return m_commandId; }

private:
    int m_commandId;
};

// Posts the command to the top-level window that `from` belongs to; it arrives once control
// returns to the event loop, as a chosen menu command does.
void PostCommandToTopLevel(QWidget& from, int commandId);

}  // namespace vexmora
