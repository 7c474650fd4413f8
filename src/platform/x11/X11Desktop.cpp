#include "platform/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/x11/X11ErrorTrap.h"

namespace vexmora {
namespace {

constexpr long kIconicState = 3;  // WM_STATE's first field for an iconified window
constexpr long kMaxPropertyLongs = 1 << 20;

// Frees what Xlib allocated when it goes out of scope.
struct XFreeGuard {
    void* data;
    ~XFreeGuard() {
        if (data)
            XFree(data);
    }
};

}  // namespace

X11Desktop::X11Desktop(Display* display) : m_display(display), m_root(DefaultRootWindow(display)) {
    const char* names[kAtomCount] = {
        "_NET_CLIENT_LIST_STACKING",
        "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN",
        "WM_STATE",
        "_NET_WM_NAME",
        "UTF8_STRING",
        "_NET_FRAME_EXTENTS",
        "_NET_ACTIVE_WINDOW",
        "_NET_SUPPORTING_WM_CHECK",
    };
    XInternAtoms(m_display, const_cast<char**>(names), kAtomCount, False, m_atoms);
}

namespace {

// One window property as the server returns it; the data is freed with the value.
struct FetchedProperty {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, int (*)(void*)> data{nullptr, XFree};
};

std::optional<FetchedProperty> FetchProperty(Display* display, Window window, Atom property, Atom type) {
    FetchedProperty fetched;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, kMaxPropertyLongs, False, type,
                                          &fetched.type, &fetched.format, &fetched.count, &remaining, &data);
    fetched.data.reset(data);
    if (status != Success || fetched.type == None || !fetched.data)
        return std::nullopt;
    return fetched;
}

}  // namespace

std::optional<std::vector<unsigned long>> X11Desktop::Property32(Window window, Atom property,
                                                                 Atom type) const {
    const auto fetched = FetchProperty(m_display, window, property, type);
    if (!fetched || fetched->type != type || fetched->format != 32)
        return std::nullopt;
    // Format-32 items come back as longs, whatever the size of long.
    const auto* items = reinterpret_cast<const unsigned long*>(fetched->data.get());
    return std::vector<unsigned long>(items, items + fetched->count);
}

std::optional<std::string> X11Desktop::Property8(Window window, Atom property, Atom type) const {
    const auto fetched = FetchProperty(m_display, window, property, type);
    if (!fetched || fetched->format != 8)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(fetched->data.get()), fetched->count);
}

bool X11Desktop::WindowManagerRunning() const {
    // The check window names itself in the same property while the manager is alive; a stale
    // root property from a manager that died does not.
    const auto check = Property32(m_root, m_atoms[kNetSupportingWmCheck], XA_WINDOW);
    if (!check || check->empty() || (*check)[0] == None)
        return false;
    const auto self = Property32((*check)[0], m_atoms[kNetSupportingWmCheck], XA_WINDOW);
    return self && !self->empty() && (*self)[0] == (*check)[0];
}

bool X11Desktop::HasWmState(Window window) const {
    return Property32(window, m_atoms[kWmState], m_atoms[kWmState]).has_value();
}

std::vector<Window> X11Desktop::Children(Window window) const {
    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &rootReturn, &parent, &children, &count))
        return {};
    const XFreeGuard guard{children};
    return std::vector<Window>(children, children + count);  // bottom-most first
}

std::optional<Window> X11Desktop::XParent(Window window) const {
    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &rootReturn, &parent, &children, &count))
        return std::nullopt;
    const XFreeGuard guard{children};
    return parent;
}

Window X11Desktop::ClientOf(Window window) const {
    // Breadth first, as the client sits right inside its frame.
    std::deque<Window> queue{window};
    while (!queue.empty()) {
        const Window current = queue.front();
        queue.pop_front();
        if (HasWmState(current))
            return current;
        for (Window child : Children(current))
            queue.push_back(child);
    }
    return window;
}

std::vector<WindowId> X11Desktop::TopLevelWindows() const {
    std::vector<WindowId> windows;
    if (WindowManagerRunning()) {
        if (auto stacking = Property32(m_root, m_atoms[kNetClientListStacking], XA_WINDOW)) {
            windows.assign(stacking->rbegin(), stacking->rend());  // the list runs bottom to top
            return windows;
        }
    }
    // No EWMH list: the root's children, top-most first, each frame replaced by its client.
    const std::vector<Window> children = Children(m_root);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        windows.push_back(ClientOf(*it));
    return windows;
}

bool X11Desktop::IsWindow(WindowId window) const {
    XWindowAttributes attributes;
    return window != None && XGetWindowAttributes(m_display, window, &attributes) != 0;
}

bool X11Desktop::IsVisible(WindowId window) const {
    XWindowAttributes attributes;
    return window != None && XGetWindowAttributes(m_display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool X11Desktop::IsMinimised(WindowId window) const {
    if (window == None)
        return false;
    if (auto states = Property32(window, m_atoms[kNetWmState], XA_ATOM)) {
        if (std::find(states->begin(), states->end(), m_atoms[kNetWmStateHidden]) != states->end())
            return true;
    }
    const auto wmState = Property32(window, m_atoms[kWmState], m_atoms[kWmState]);
    return wmState && !wmState->empty() && static_cast<long>((*wmState)[0]) == kIconicState;
}

std::string X11Desktop::Title(WindowId window) const {
    if (window == None)
        return {};
    if (auto name = Property8(window, m_atoms[kNetWmName], m_atoms[kUtf8String]); name && !name->empty())
        return *name;
    // WM_NAME in whatever 8-bit encoding the application chose; its bytes are kept as they are.
    return Property8(window, XA_WM_NAME, AnyPropertyType).value_or(std::string());
}

std::string X11Desktop::ClassName(WindowId window) const {
    if (window == None)
        return {};
    // WM_CLASS holds the instance name, a NUL, the class name and a NUL.
    const auto value = Property8(window, XA_WM_CLASS, XA_STRING);
    if (!value)
        return {};
    const std::size_t split = value->find('\0');
    if (split == std::string::npos)
        return {};
    const std::size_t end = value->find('\0', split + 1);
    return value->substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1);
}

Rect X11Desktop::OuterRect(WindowId window) const {
    XWindowAttributes attributes;
    if (window == None || !XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    if (!XTranslateCoordinates(m_display, window, m_root, 0, 0, &rootX, &rootY, &child))
        return {};
    const int border = attributes.border_width;
    Rect outer{rootX - border, rootY - border, rootX + attributes.width + border,
               rootY + attributes.height + border};
    // left, right, top, bottom widths of the frame the window manager draws around it
    if (auto extents = Property32(window, m_atoms[kNetFrameExtents], XA_CARDINAL);
        extents && extents->size() >= 4) {
        outer.left -= static_cast<int>((*extents)[0]);
        outer.right += static_cast<int>((*extents)[1]);
        outer.top -= static_cast<int>((*extents)[2]);
        outer.bottom += static_cast<int>((*extents)[3]);
    }
    return outer;
}

WindowId X11Desktop::Parent(WindowId window) const {
    if (window == None || window == m_root || HasWmState(window))
        return kNoWindow;
    const auto parent = XParent(window);
    if (!parent || *parent == None || *parent == m_root)
        return kNoWindow;
    return *parent;
}

WindowId X11Desktop::WindowAt(Point screen) const {
    Window current = m_root;
    Window topChild = None;  // the root's child on the way down
    bool inClient = false;
    for (;;) {
        int x = 0;
        int y = 0;
        Window child = None;
        if (!XTranslateCoordinates(m_display, m_root, current, screen.x, screen.y, &x, &y, &child) ||
            child == None)
            break;
        current = child;
        if (topChild == None)
            topChild = child;
        if (!inClient && HasWmState(current))
            inClient = true;
    }
    if (current == m_root)
        return m_root;
    if (inClient)
        return current;
    // A point on a frame's title bar or border belongs to the client inside the frame;
    // without a window manager there are no frames and the deepest window is the answer.
    const Window client = ClientOf(topChild);
    return HasWmState(client) ? client : current;
}

WindowId X11Desktop::ForegroundWindow() const {
    if (WindowManagerRunning()) {
        if (auto active = Property32(m_root, m_atoms[kNetActiveWindow], XA_WINDOW);
            active && !active->empty())
            return (*active)[0];
    }
    return KeyboardFocusWindow();
}

WindowId X11Desktop::KeyboardFocusWindow() const {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == m_root)
        return kNoWindow;
    // The focus may sit on a child inside the application's window: climb to the top-level.
    Window window = focus;
    while (!HasWmState(window)) {
        const auto parent = XParent(window);
        if (!parent || *parent == None)
            return kNoWindow;
        if (*parent == m_root)
            return ClientOf(window);
        window = *parent;
    }
    return window;
}

bool X11Desktop::BringToFront(WindowId window) {
    // A request about a window that is gone would go to the window manager unchecked.
    if (!IsWindow(window) || IsMinimised(window))
        return false;
    // Not through the window manager's activation (_NET_ACTIVE_WINDOW): it restores a minimised
    // window, and a minimise the user asked for a moment ago may still wait in its queue, to be
    // undone by the activation behind it. Raising and focusing directly cannot restore: the
    // manager keeps an iconic window unmapped when asked to raise it, and the server refuses the
    // focus to a window that is not shown.
    X11ErrorTrap trap(m_display);
    XRaiseWindow(m_display, window);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    return !trap.Failed();
}

void X11Desktop::CollectDescendants(Window window, std::vector<WindowId>& out) const {
    const std::vector<Window> children = Children(window);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {  // top-most first
        out.push_back(*it);
        CollectDescendants(*it, out);
    }
}

std::vector<WindowId> X11Desktop::Descendants(WindowId window) const {
    std::vector<WindowId> out;
    if (window != None)
        CollectDescendants(window, out);
    return out;
}

}  // namespace vexmora
