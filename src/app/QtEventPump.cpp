#include "app/QtEventPump.h"

#include <QCoreApplication>

namespace vexmora {

void QtEventPump::DispatchPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace vexmora
