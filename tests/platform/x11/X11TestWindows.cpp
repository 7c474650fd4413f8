#include "X11TestWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <stdexcept>

namespace vexmora {

namespace {

// One connection for the whole run, never closed. Without a window manager the server resets
// whenever its last client disconnects and refuses connections for a moment while it does;
// and a fresh connection per test would hand out the window ids of the previous test again,
// which the window manager may not have forgotten yet.
Display* SharedDisplay() {
    static Display* const display = [] {
        Display* opened = nullptr;
        X11TestWindows::WaitFor([&] { return (opened = XOpenDisplay(nullptr)) != nullptr; });
        return opened;
    }();
    return display;
}

}  // namespace

X11TestWindows::X11TestWindows() : m_display(SharedDisplay()) {
    if (!m_display)
        throw std::runtime_error("the X11 tests need a display: run them under scripts/with-display");
}

X11TestWindows::~X11TestWindows() {
    for (Window window : m_windows)
        XDestroyWindow(m_display, window);
    XSync(m_display, False);
    // Events of this test's windows must not reach the next test.
    XEvent event;
    while (XPending(m_display))
        XNextEvent(m_display, &event);
}

bool X11TestWindows::NoWindowManager() {
    const char* value = std::getenv("VEXMORA_NO_WM");
    return value && std::string(value) == "1";
}

bool X11TestWindows::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

Window X11TestWindows::Create(const std::string& title, const std::string& className, Rect clientRect) {
    const int screen = DefaultScreen(m_display);
    const Window window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), clientRect.left,
                                              clientRect.top, static_cast<unsigned>(clientRect.Width()),
                                              static_cast<unsigned>(clientRect.Height()), 0,
                                              BlackPixel(m_display, screen), WhitePixel(m_display, screen));
    m_windows.push_back(window);
    XStoreName(m_display, window, title.c_str());
    XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False),
                    XInternAtom(m_display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    std::string instance = className;
    for (char& c : instance)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    XClassHint hint{instance.data(), const_cast<char*>(className.c_str())};
    XSetClassHint(m_display, window, &hint);
    // Ask the window manager to keep the position we chose.
    XSizeHints sizeHints{};
    sizeHints.flags = USPosition | USSize;
    sizeHints.x = clientRect.left;
    sizeHints.y = clientRect.top;
    sizeHints.width = clientRect.Width();
    sizeHints.height = clientRect.Height();
    XSetWMNormalHints(m_display, window, &sizeHints);
    XSelectInput(m_display, window,
                 ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                     KeyReleaseMask);
    XMapWindow(m_display, window);
    XEvent event;
    NextEvent(window, Expose, event);
    return window;
}

Window X11TestWindows::CreateChild(Window parent, Rect relativeRect) {
    const int screen = DefaultScreen(m_display);
    const Window window = XCreateSimpleWindow(m_display, parent, relativeRect.left, relativeRect.top,
                                              static_cast<unsigned>(relativeRect.Width()),
                                              static_cast<unsigned>(relativeRect.Height()), 0,
                                              BlackPixel(m_display, screen), BlackPixel(m_display, screen));
    XSelectInput(m_display, window, ExposureMask);
    XMapWindow(m_display, window);
    XEvent event;
    NextEvent(window, Expose, event);
    return window;
}

void X11TestWindows::Destroy(Window window) {
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
    std::erase(m_windows, window);
}

Rect X11TestWindows::ClientRect(Window window) const {
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, x + attributes.width, y + attributes.height};
}

Rect X11TestWindows::FrameRect(Window window) const {
    const Window root = DefaultRootWindow(m_display);
    Window current = window;
    for (;;) {
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(m_display, current, &rootReturn, &parent, &children, &count);
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        current = parent;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, current, &attributes);
    const int border = attributes.border_width;
    return {attributes.x, attributes.y, attributes.x + attributes.width + 2 * border,
            attributes.y + attributes.height + 2 * border};
}

void X11TestWindows::Paint(Window window, const std::function<std::uint32_t(int, int)>& pattern) {
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, window, &attributes);
    const int screen = DefaultScreen(m_display);
    XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen),
                                 static_cast<unsigned>(DefaultDepth(m_display, screen)), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), 32, 0);
    image->data =
        static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * attributes.height));
    // Each 8-bit channel goes into its mask's bits (all 8 on a 24-bit screen, fewer on 16 bits).
    const auto place = [](unsigned long value, unsigned long mask) {
        int shift = 0;
        int bits = 0;
        while (mask != 0 && !((mask >> shift) & 1))
            ++shift;
        while ((mask >> (shift + bits)) & 1)
            ++bits;
        return bits >= 8 ? value << (shift + bits - 8) : (value >> (8 - bits)) << shift;
    };
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const std::uint32_t colour = pattern(x, y);  // 0x00BBGGRR
            const unsigned long red = colour & 0xFF, green = (colour >> 8) & 0xFF,
                                blue = (colour >> 16) & 0xFF;
            XPutPixel(image, x, y,
                      place(red, image->red_mask) | place(green, image->green_mask) |
                          place(blue, image->blue_mask));
        }
    }
    const GC gc = XCreateGC(m_display, window, 0, nullptr);
    XPutImage(m_display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(attributes.width),
              static_cast<unsigned>(attributes.height));
    XFreeGC(m_display, gc);
    XDestroyImage(image);
    XSync(m_display, False);
}

bool X11TestWindows::NextEvent(Window window, int type, XEvent& event) {
    return WaitFor([&] {
        XSync(m_display, False);
        return XCheckTypedWindowEvent(m_display, window, type, &event) == True;
    });
}

void X11TestWindows::DrainEvents(Window window) {
    XSync(m_display, False);
    XEvent event;
    while (XCheckWindowEvent(m_display, window, ~0L, &event)) {
    }
}

}  // namespace vexmora
