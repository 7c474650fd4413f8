#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace vexmora {

// The Desktop on X11. Window ids are X window ids of client windows: the windows applications
// create, not the frames a reparenting window manager puts around them. A client counts as
// top-level (no parent); a frame's decorations count as part of its client.
//
// With an EWMH window manager the stacking order comes from _NET_CLIENT_LIST_STACKING, the
// frame from _NET_FRAME_EXTENTS and the foreground from _NET_ACTIVE_WINDOW; without one, from
// the root window's children, the X geometry and the input focus.
class X11Desktop final : public Desktop {
public:
    explicit X11Desktop(Display* display);

    std::vector<WindowId> TopLevelWindows() const override;
    bool IsWindow(WindowId window) const override;
    // Mapped and viewable (a minimised window is unmapped by the window manager).
    bool IsVisible(WindowId window) const override;
    bool IsMinimised(WindowId window) const override;
    std::string Title(WindowId window) const override;
    std::string ClassName(WindowId window) const override;
    Rect OuterRect(WindowId window) const override;
    WindowId Parent(WindowId window) const override;
    WindowId WindowAt(Point screen) const override;
    WindowId ForegroundWindow() const override;
    // The client window that holds the server's input focus (or contains the window that does).
    WindowId KeyboardFocusWindow() const override;
    bool BringToFront(WindowId window) override;
    WindowId DesktopWindow() const override { return m_root; }
    std::vector<WindowId> Descendants(WindowId window) const override;

    // True when an EWMH window manager runs now.
    bool WindowManagerRunning() const;

private:
    enum AtomIndex {
        kNetClientListStacking,
        kNetWmState,
        kNetWmStateHidden,
        kWmState,
        kNetWmName,
        kUtf8String,
        kNetFrameExtents,
        kNetActiveWindow,
        kNetSupportingWmCheck,
        kAtomCount
    };

    // The 32-bit items of a window property (as longs, as Xlib returns them); nothing when the
    // property is missing, of another type, or the window is gone.
    std::optional<std::vector<unsigned long>> Property32(Window window, Atom property, Atom type) const;
    // A window property's bytes, whatever its 8-bit type; nothing when missing.
    std::optional<std::string> Property8(Window window, Atom property, Atom type) const;
    bool HasWmState(Window window) const;
    // The window itself when it is a client, else the first client inside it (a frame's).
    Window ClientOf(Window window) const;
    std::vector<Window> Children(Window window) const;
    // The X parent, or None when the window is gone.
    std::optional<Window> XParent(Window window) const;
    void CollectDescendants(Window window, std::vector<WindowId>& out) const;

    Display* m_display;
    Window m_root;
    Atom m_atoms[kAtomCount];
};

}  // namespace vexmora
