#include "platform/x11/X11ErrorTrap.h"

#include <atomic>
#include <map>
#include <mutex>

namespace vexmora {
namespace {

// Xlib has one error handler for the whole process, so what it records must live outside any
// one object: the serial of the latest failed request and the error count, per display.
struct ErrorRecord {
    unsigned long lastSerial = 0;
    unsigned long count = 0;
};

std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<Display*, ErrorRecord>& Records() {
    static std::map<Display*, ErrorRecord> records;
    return records;
}

int RecordError(Display* display, XErrorEvent* event) {
    const std::lock_guard<std::mutex> lock(RecordMutex());
    ErrorRecord& record = Records()[display];
    if (event->serial > record.lastSerial)
        record.lastSerial = event->serial;
    ++record.count;
    return 0;
}

}  // namespace

void X11ErrorTrap::Install() {
    static std::once_flag installed;
    std::call_once(installed, [] { XSetErrorHandler(RecordError); });
}

unsigned long X11ErrorTrap::ErrorCount(Display* display) {
    const std::lock_guard<std::mutex> lock(RecordMutex());
    const auto it = Records().find(display);
    return it == Records().end() ? 0 : it->second.count;
}

void X11ErrorTrap::Forget(Display* display) {
    const std::lock_guard<std::mutex> lock(RecordMutex());
    Records().erase(display);
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display), m_firstSerial(NextRequest(display)) {}

bool X11ErrorTrap::Failed() {
    XSync(m_display, False);
    const std::lock_guard<std::mutex> lock(RecordMutex());
    const auto it = Records().find(m_display);
    return it != Records().end() && it->second.lastSerial >= m_firstSerial;
}

}  // namespace vexmora
