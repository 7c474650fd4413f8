#include "widgets/CommandEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace vexmora {

CommandEvent::CommandEvent(int commandId) : QEvent(EventType()), m_commandId(commandId) {}

QEvent::Type CommandEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostCommandToTopLevel(QWidget& from, int commandId) {
    QCoreApplication::postEvent(from.window(), new CommandEvent(commandId));
}

}  // namespace vexmora
