#include "X11TrayDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <string>
#include <vector>

namespace vexmora {
namespace {

// Windows of other programs come and go while the tree is walked; a request on a window that
// has just gone must not end the test program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

struct TreeLinks {
    Window parent = None;
    std::vector<Window> children;
};

std::optional<TreeLinks> QueryTree(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return std::nullopt;
    TreeLinks links{parent, std::vector<Window>(children, children + count)};
    if (children)
        XFree(children);
    return links;
}

bool HasProperty(Display* display, Window window, Atom property) {
    int count = 0;
    Atom* properties = XListProperties(display, window, &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || properties[i] == property;
    if (properties)
        XFree(properties);
    return found;
}

}  // namespace

X11TrayDesktop::X11TrayDesktop() : m_display(XOpenDisplay(nullptr)) {
    if (m_display)
        XSetErrorHandler(IgnoreError);
}

X11TrayDesktop::~X11TrayDesktop() {
    if (m_display)
        XCloseDisplay(m_display);
}

std::optional<long> X11TrayDesktop::CardinalProperty(unsigned long window, const char* name,
                                                     const char* type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 1, False,
                                          XInternAtom(m_display, type, False), &actualType, &format, &count,
                                          &remaining, &data);
    std::optional<long> value;
    if (status == Success && data && format == 32 && count == 1)
        value = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return value;
}

bool X11TrayDesktop::WindowManagerRunning() const {
    return CardinalProperty(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", "WINDOW").has_value();
}

bool X11TrayDesktop::TrayRunning() const {
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_display));
    return XGetSelectionOwner(m_display, XInternAtom(m_display, selection.c_str(), False)) != None;
}

WindowId X11TrayDesktop::ActiveWindow() const {
    return static_cast<WindowId>(
        CardinalProperty(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", "WINDOW").value_or(None));
}

X11TrayDesktop::Presence X11TrayDesktop::PresenceOf(WindowId window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable)
        return Presence::Shown;
    return CardinalProperty(window, "WM_STATE", "WM_STATE") == IconicState ? Presence::Minimised
                                                                           : Presence::Hidden;
}

bool X11TrayDesktop::Inside(unsigned long window, long pid) const {
    const Window root = DefaultRootWindow(m_display);
    for (std::optional<TreeLinks> links = QueryTree(m_display, window);
         links && links->parent != root && links->parent != None; links = QueryTree(m_display, links->parent))
        if (CardinalProperty(links->parent, "_NET_WM_PID", "CARDINAL") == pid)
            return true;
    return false;
}

std::optional<Rect> X11TrayDesktop::EmbeddedIcon(long iconPid, long trayPid) const {
    XSync(m_display, False);
    const Window root = DefaultRootWindow(m_display);
    // Every window of the icon's program carries the embedding info; the icon is the one that
    // the tray has moved into a window of its own.
    const Atom embedInfo = XInternAtom(m_display, "_XEMBED_INFO", False);
    for (std::vector<Window> pending{root}; !pending.empty();) {
        const Window window = pending.back();
        pending.pop_back();
        XWindowAttributes attributes{};
        if (HasProperty(m_display, window, embedInfo) &&
            CardinalProperty(window, "_NET_WM_PID", "CARDINAL") == iconPid && Inside(window, trayPid) &&
            XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable) {
            int x = 0;
            int y = 0;
            Window child = None;
            XTranslateCoordinates(m_display, window, root, 0, 0, &x, &y, &child);
            return Rect{x, y, x + attributes.width, y + attributes.height};
        }
        if (const std::optional<TreeLinks> links = QueryTree(m_display, window))
            pending.insert(pending.end(), links->children.begin(), links->children.end());
    }
    return std::nullopt;
}

void X11TrayDesktop::Minimise(WindowId window) {
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XFlush(m_display);
}

void X11TrayDesktop::MovePointer(Point screen) {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), screen.x, screen.y, CurrentTime);
    XFlush(m_display);
}

void X11TrayDesktop::Click(Point screen, Button button, int clicks) {
    MovePointer(screen);
    for (int i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(m_display, static_cast<unsigned int>(button), True, CurrentTime);
        XTestFakeButtonEvent(m_display, static_cast<unsigned int>(button), False, CurrentTime);
    }
    XFlush(m_display);
}

}  // namespace vexmora
