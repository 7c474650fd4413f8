#include "platform/x11/X11Backend.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Input.h"

namespace vexmora {

struct X11Backend::Impl {
    explicit Impl(Display* display) : display(display), desktop(display), capture(display), input(display) {}
    Display* display;
    X11Desktop desktop;
    X11Capture capture;
    X11Input input;
};

X11Backend::OpenResult X11Backend::Open(const std::string& displayName) {
    X11ErrorTrap::Install();
    const char* name = displayName.empty() ? nullptr : displayName.c_str();
    Display* display = XOpenDisplay(name);
    if (!display) {
        const char* fromEnvironment = std::getenv("DISPLAY");
        const std::string shown = name ? displayName : (fromEnvironment ? fromEnvironment : "");
        if (shown.empty())
            return {nullptr,
                    "No X display to connect to: DISPLAY is not set. Vexmora needs an X11 desktop session."};
        return {nullptr, "Cannot connect to the X display \"" + shown + "\"."};
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return {nullptr, "The X server does not offer the XTEST extension, which Vexmora needs to click."};
    }
    return {std::unique_ptr<X11Backend>(new X11Backend(std::make_unique<Impl>(display))), {}};
}

X11Backend::X11Backend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

X11Backend::~X11Backend() {
    Display* display = m_impl->display;
    m_impl->input.ReleaseHeld();
    m_impl.reset();  // the capture detaches its segment while the connection is still open
    XCloseDisplay(display);
    X11ErrorTrap::Forget(display);
}

Desktop& X11Backend::GetDesktop() {
    return m_impl->desktop;
}

Capture& X11Backend::GetCapture() {
    return m_impl->capture;
}

Input& X11Backend::GetInput() {
    return m_impl->input;
}

bool X11Backend::SetCaptureMethod(X11CaptureMethod method) {
    return m_impl->capture.SetMethod(method);
}

X11CaptureMethod X11Backend::CaptureMethod() const {
    return m_impl->capture.Method();
}

bool X11Backend::SharedMemoryAvailable() const {
    return m_impl->capture.SharedMemoryAvailable();
}

bool X11Backend::WindowManagerRunning() const {
    return m_impl->desktop.WindowManagerRunning();
}

unsigned long X11Backend::ErrorCount() const {
    return X11ErrorTrap::ErrorCount(m_impl->display);
}

}  // namespace vexmora
