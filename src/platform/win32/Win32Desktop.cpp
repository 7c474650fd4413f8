#include "platform/win32/Win32Desktop.h"

#include "platform/win32/Win32Handles.h"

namespace vexmora {
namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowId>*>(list)->push_back(ToWindowId(window));
    return TRUE;
}

}  // namespace

std::vector<WindowId> Win32Desktop::TopLevelWindows() const {
    // EnumWindows goes through the top-level windows from the top of the Z order down.
    std::vector<WindowId> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool Win32Desktop::IsWindow(WindowId window) const {
    return window != kNoWindow && ::IsWindow(ToHwnd(window));
}

bool Win32Desktop::IsVisible(WindowId window) const {
    return IsWindow(window) && IsWindowVisible(ToHwnd(window));
}

bool Win32Desktop::IsMinimised(WindowId window) const {
    return IsWindow(window) && IsIconic(ToHwnd(window));
}

std::string Win32Desktop::Title(WindowId window) const {
    if (!IsWindow(window))
        return {};
    const int length = GetWindowTextLengthA(ToHwnd(window));
    if (length <= 0)
        return {};
    std::string title(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(ToHwnd(window), title.data(), length + 1);
    title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return title;
}

std::string Win32Desktop::ClassName(WindowId window) const {
    if (!IsWindow(window))
        return {};
    char name[257];  // class names have at most 256 characters
    const int length = GetClassNameA(ToHwnd(window), name, sizeof name);
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

Rect Win32Desktop::OuterRect(WindowId window) const {
    RECT rect;
    if (!IsWindow(window) || !GetWindowRect(ToHwnd(window), &rect))
        return {};
    return {rect.left, rect.top, rect.right, rect.bottom};
}

WindowId Win32Desktop::Parent(WindowId window) const {
    // GetParent answers with the owner for an owned top-level window (a dialog); the seam wants
    // the window that contains this one, and none for a top-level window.
    if (!IsWindow(window))
        return kNoWindow;
    const HWND parent = GetAncestor(ToHwnd(window), GA_PARENT);
    return parent == nullptr || parent == GetDesktopWindow() ? kNoWindow : ToWindowId(parent);
}

WindowId Win32Desktop::WindowAt(Point screen) const {
    return ToWindowId(WindowFromPoint(POINT{screen.x, screen.y}));
}

WindowId Win32Desktop::ForegroundWindow() const {
    return ToWindowId(GetForegroundWindow());
}

bool Win32Desktop::BringToFront(WindowId window) {
    if (!IsWindow(window))
        return false;
    const HWND target = ToHwnd(window);
    // A window the user minimised stays so.
    if (IsIconic(target))
        return false;
    // Windows lets only the thread that has the foreground take it away. Sharing the input
    // state of the foreground window's thread for the moment of the call lifts that lock.
    const DWORD ownThread = GetCurrentThreadId();
    const HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const bool attached = foregroundThread != 0 && foregroundThread != ownThread &&
                          AttachThreadInput(ownThread, foregroundThread, TRUE);
    BringWindowToTop(target);
    const bool done = SetForegroundWindow(target) != 0;
    if (attached)
        AttachThreadInput(ownThread, foregroundThread, FALSE);
    return done;
}

WindowId Win32Desktop::DesktopWindow() const {
    return ToWindowId(GetDesktopWindow());
}

std::vector<WindowId> Win32Desktop::Descendants(WindowId window) const {
    // EnumChildWindows takes in the children's children as well, each after its parent.
    std::vector<WindowId> windows;
    if (IsWindow(window))
        EnumChildWindows(ToHwnd(window), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace vexmora
