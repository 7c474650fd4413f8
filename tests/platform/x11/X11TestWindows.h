#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Geometry.h"

namespace vexmora {

// Real windows for the X11 tests, made over the test's own connection, so that the backend
// under test sees them as another application's windows.
class X11TestWindows {
public:
    X11TestWindows();
    ~X11TestWindows();

    Display* display() const { return m_display; }
    // True when the run has no window manager (VEXMORA_NO_WM=1).
    static bool NoWindowManager();

    // A mapped top-level window at (x, y) of the given client size, exposed and ready to paint.
    // Listens for button, key and exposure events.
    Window Create(const std::string& title, const std::string& className, Rect clientRect);
    // A mapped child window inside parent, at parent-relative (x, y).
    Window CreateChild(Window parent, Rect relativeRect);
    void Destroy(Window window);
    // The window's client area in screen pixels (right and bottom exclusive).
    Rect ClientRect(Window window) const;
    // The screen rectangle of the window's frame: the root's child that holds it.
    Rect FrameRect(Window window) const;
    // Fills the window pixel by pixel with the colour (0x00BBGGRR) that pattern gives.
    void Paint(Window window, const std::function<std::uint32_t(int x, int y)>& pattern);
    // The next event of the given type for the window, within two seconds.
    bool NextEvent(Window window, int type, XEvent& event);
    // Drops the window's pending events.
    void DrainEvents(Window window);

    // Polls the condition for up to two seconds.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 2000);

private:
    Display* m_display;
    std::vector<Window> m_windows;
};

}  // namespace vexmora
