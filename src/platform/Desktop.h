#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/WindowId.h"

namespace vexmora {

// The window system as the game window discovery sees it. Calls on a window that has gone
// return the empty answer (false, "", an empty rectangle, kNoWindow); none of them throws.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Top-level windows, front-most first.
    virtual std::vector<WindowId> TopLevelWindows() const = 0;
    // True while the window exists.
    virtual bool IsWindow(WindowId window) const = 0;
    // True when the window is mapped (shown), whatever covers it.
    virtual bool IsVisible(WindowId window) const = 0;
    // True when the window is minimised (iconic).
    virtual bool IsMinimised(WindowId window) const = 0;
    // Title text, 8-bit; empty when it has none.
    virtual std::string Title(WindowId window) const = 0;
    // Class name; on X11 the class part of WM_CLASS.
    virtual std::string ClassName(WindowId window) const = 0;
    // Outer rectangle in screen pixels, frame included; width is right - left.
    virtual Rect OuterRect(WindowId window) const = 0;
    // Parent window, or kNoWindow for a top-level window.
    virtual WindowId Parent(WindowId window) const = 0;
    // The deepest window under a screen point, or kNoWindow.
    virtual WindowId WindowAt(Point screen) const = 0;
    // The window that has the user's focus, or kNoWindow.
    virtual WindowId ForegroundWindow() const = 0;
    // The top-level window the keyboard's keys go to, or kNoWindow. Where the window system
    // keeps the two apart (X11: the window manager's active window and the server's input
    // focus), it may differ from ForegroundWindow: for a moment after a change of focus, or
    // while a program holds the keyboard that it took itself.
    virtual WindowId KeyboardFocusWindow() const { return ForegroundWindow(); }
    // Raises the window and gives it the keyboard; true when the request was made. A minimised
    // window stays minimised (false): also one the window manager is still minimising when the
    // request comes, as the user's minimise must not be undone.
    virtual bool BringToFront(WindowId window) = 0;
    // The desktop (root) window.
    virtual WindowId DesktopWindow() const = 0;
    // All descendants of a window, depth first.
    virtual std::vector<WindowId> Descendants(WindowId window) const = 0;
};

}  // namespace vexmora
