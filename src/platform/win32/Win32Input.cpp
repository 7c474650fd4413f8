#include "platform/win32/Win32Input.h"

#include <algorithm>

#include "platform/PointerScale.h"
#include "platform/win32/Win32Handles.h"

namespace vexmora {
namespace {

// How long a move may take to show in the pointer's position.
constexpr int kPointerWaitMs = 250;

// SendInput's absolute scale, like the seam's, runs from 0 at the first pixel to 65535 at the
// last, but Windows does its own rounding from there to a pixel. Asking for the middle of the
// pixel's stretch of the scale lands on that pixel whichever way the system rounds.
LONG SystemNormalised(int pixel, int side) {
    if (side <= 0)
        return 0;
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + 32768) / side);
}

void SendOne(INPUT& input) {
    SendInput(1, &input, sizeof input);
}

int VirtualKeyOf(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return VK_LBUTTON;
        case MouseButton::Right:
            return VK_RBUTTON;
        case MouseButton::Middle:
            return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

}  // namespace

Size Win32Input::ScreenSize() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Input::MovePointerNormalised(int normalisedX, int normalisedY) {
    const Size size = ScreenSize();
    const Point target{std::clamp(PixelFromNormalised(normalisedX, size.width), 0, size.width - 1),
                       std::clamp(PixelFromNormalised(normalisedY, size.height), 0, size.height - 1)};
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = SystemNormalised(target.x, size.width);
    input.mi.dy = SystemNormalised(target.y, size.height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendOne(input);
    // The system moves the pointer when it takes the event from the input queue, a moment after
    // SendInput returns; wait for that, so that a click sent next lands where the pointer went.
    // The limit covers a user who moves the mouse at the same moment.
    for (int waited = 0; waited < kPointerWaitMs && PointerPosition() != target; ++waited)
        Sleep(1);
}

void Win32Input::SendButton(MouseButton button, bool press) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    switch (button) {
        case MouseButton::Left:
            input.mi.dwFlags = press ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
            break;
        case MouseButton::Right:
            input.mi.dwFlags = press ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
            break;
        case MouseButton::Middle:
            input.mi.dwFlags = press ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
            break;
    }
    SendOne(input);
}

void Win32Input::ButtonDown(MouseButton button) {
    SendButton(button, true);
}

void Win32Input::ButtonUp(MouseButton button) {
    SendButton(button, false);
}

void Win32Input::SendKey(VirtualKey key, bool press) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = press ? 0 : KEYEVENTF_KEYUP;
    SendOne(input);
}

void Win32Input::KeyDown(VirtualKey key) {
    SendKey(key, true);
}

void Win32Input::KeyUp(VirtualKey key) {
    SendKey(key, false);
}

Point Win32Input::PointerPosition() const {
    POINT p{};
    if (!GetCursorPos(&p))
        return {};
    return {p.x, p.y};
}

void Win32Input::SetPointerPosition(Point screen) {
    SetCursorPos(screen.x, screen.y);
}

bool Win32Input::ButtonsSwapped() const {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

bool Win32Input::IsButtonHeld(MouseButton button) const {
    // GetAsyncKeyState reports the physical buttons, before any swapping, as the seam asks.
    return (GetAsyncKeyState(VirtualKeyOf(button)) & 0x8000) != 0;
}

bool Win32Input::IsControlHeld() const {
    return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

}  // namespace vexmora
