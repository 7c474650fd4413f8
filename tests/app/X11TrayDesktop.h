#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/WindowId.h"

struct _XDisplay;

namespace vexmora {

// The X display as the user, the window manager and the system tray see it, over the test's
// own connection: window states, the tray's embedded icons, and real XTest pointer input.
class X11TrayDesktop {
public:
    X11TrayDesktop();
    ~X11TrayDesktop();
    X11TrayDesktop(const X11TrayDesktop&) = delete;
    X11TrayDesktop& operator=(const X11TrayDesktop&) = delete;

    bool Opened() const { return m_display != nullptr; }
    // A window manager has announced itself on the root window.
    bool WindowManagerRunning() const;
    // Some program owns the screen's system tray selection.
    bool TrayRunning() const;

    // The window the window manager has made active, as it announces on the root window.
    WindowId ActiveWindow() const;

    // How a top-level window stands: shown on the screen, minimised (unmapped but kept by the
    // window manager as iconic, so it is on the task bar), or hidden (unmapped and not iconic).
    enum class Presence { Shown, Minimised, Hidden };
    Presence PresenceOf(WindowId window) const;

    // The screen rectangle of the tray icon that process iconPid offers (the window carrying
    // the embedding protocol's info), when it is shown inside a window of process trayPid.
    std::optional<Rect> EmbeddedIcon(long iconPid, long trayPid) const;

    // Asks the window manager to minimise the window, as its title bar's button does.
    void Minimise(WindowId window);

    enum class Button { Left = 1, Right = 3 };
    void MovePointer(Point screen);
    // Presses and releases the button clicks times at the point, as fast as a user can.
    void Click(Point screen, Button button, int clicks);

private:
    // Some ancestor of the window below the root belongs to process pid.
    bool Inside(unsigned long window, long pid) const;
    std::optional<long> CardinalProperty(unsigned long window, const char* name, const char* type) const;

    _XDisplay* m_display = nullptr;
};

}  // namespace vexmora
