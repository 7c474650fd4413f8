#include "platform/x11/X11Input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/PointerScale.h"

namespace vexmora {
namespace {

// Core button numbers of the physical buttons.
unsigned int CoreButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return 1;
        case MouseButton::Middle:
            return 2;
        case MouseButton::Right:
            return 3;
    }
    return 1;
}

KeySym KeySymOf(VirtualKey key) {
    switch (key) {
        case VirtualKey::Control:
            return XK_Control_L;
        case VirtualKey::Digit0:
            return XK_0;
    }
    return NoSymbol;
}

bool KeyIsDown(const char keys[32], KeyCode code) {
    return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

}  // namespace

X11Input::X11Input(Display* display)
    : m_display(display), m_root(DefaultRootWindow(display)), m_screen(DefaultScreen(display)) {}

Size X11Input::ScreenSize() const {
    return {DisplayWidth(m_display, m_screen), DisplayHeight(m_display, m_screen)};
}

template <typename Reached>
void X11Input::SendAndWait(const std::function<void()>& send, Reached reached, bool settle) {
    send();
    const auto wait = [this, reached, settle] {
        WaitForPointer(reached);
        if (settle)
            SettleClient();
    };
    if (!m_holding) {
        wait();
        return;
    }
    // The server takes the event in before the hold ends.
    XSync(m_display, False);
    m_heldWaits.push_back(wait);
}

void X11Input::HoldOtherInput(bool hold) {
    if (hold == m_holding)
        return;
    m_holding = hold;
    if (hold) {
        XGrabServer(m_display);
        XSync(m_display, False);
        return;
    }
    XUngrabServer(m_display);
    XFlush(m_display);
    std::vector<std::function<void()>> waits;
    waits.swap(m_heldWaits);
    for (const auto& wait : waits)
        wait();
}

void X11Input::MoveTo(int screenX, int screenY) {
    const Size size = ScreenSize();
    const Point target{std::clamp(screenX, 0, size.width - 1), std::clamp(screenY, 0, size.height - 1)};
    SendAndWait([&] { XTestFakeMotionEvent(m_display, m_screen, target.x, target.y, CurrentTime); },
                [this, target] { return PointerPosition() == target; }, /*settle=*/true);
}

void X11Input::MovePointerNormalised(int normalisedX, int normalisedY) {
    const Size size = ScreenSize();
    MoveTo(PixelFromNormalised(normalisedX, size.width), PixelFromNormalised(normalisedY, size.height));
}

void X11Input::SetPointerPosition(Point screen) {
    MoveTo(screen.x, screen.y);
}

void X11Input::SendButton(MouseButton button, bool press) {
    if (press)
        m_heldButtons.insert(button);
    else
        m_heldButtons.erase(button);
    SendAndWait(
        [&] { XTestFakeButtonEvent(m_display, CoreButton(button), press ? True : False, CurrentTime); },
        [this, button, press] { return IsButtonHeld(button) == press; }, /*settle=*/!press);
}

template <typename Reached>
void X11Input::WaitForPointer(Reached reached) {
    // A window manager's click-to-focus grab freezes the pointer until it lets the press through;
    // events sent meanwhile are only queued. Moving on before they are processed has a browser
    // see a release where the pointer went next, so wait until the pointer shows the event. The
    // limit covers a user who moves the pointer at the same moment.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPointerWaitMs);
    while (!reached() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void X11Input::SettleClient() {
    // The server has the event once XSync returns, but the window under the pointer reads it
    // later. A browser that has not yet taken in the pointer's arrival (or its release) when the
    // next event comes sometimes drops the click, so each move and each release gets a moment.
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
}

void X11Input::ButtonDown(MouseButton button) {
    SendButton(button, true);
}

void X11Input::ButtonUp(MouseButton button) {
    SendButton(button, false);
}

void X11Input::SendKey(VirtualKey key, bool press) {
    const KeyCode code = XKeysymToKeycode(m_display, KeySymOf(key));
    if (code == 0)
        return;  // the keyboard map has no such key
    if (press)
        m_heldKeys.insert(key);
    else
        m_heldKeys.erase(key);
    XTestFakeKeyEvent(m_display, code, press ? True : False, CurrentTime);
    XFlush(m_display);
}

void X11Input::ReleaseHeld() {
    HoldOtherInput(false);
    for (const MouseButton button : m_heldButtons)
        XTestFakeButtonEvent(m_display, CoreButton(button), False, CurrentTime);
    for (const VirtualKey key : m_heldKeys)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, KeySymOf(key)), False, CurrentTime);
    m_heldButtons.clear();
    m_heldKeys.clear();
    XSync(m_display, False);
}

void X11Input::KeyDown(VirtualKey key) {
    SendKey(key, true);
}

void X11Input::KeyUp(VirtualKey key) {
    SendKey(key, false);
}

Point X11Input::PointerPosition() const {
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, m_root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return {rootX, rootY};
}

bool X11Input::ButtonsSwapped() const {
    unsigned char map[256];
    const int count = XGetPointerMapping(m_display, map, sizeof map);
    return count >= 3 && map[0] == 3;
}

bool X11Input::IsButtonHeld(MouseButton button) const {
    unsigned char map[256];
    const int count = XGetPointerMapping(m_display, map, sizeof map);
    const unsigned int physical = CoreButton(button);
    const unsigned int logical = static_cast<int>(physical) <= count ? map[physical - 1] : physical;
    if (logical < 1 || logical > 5)
        return false;  // the core state mask has bits for buttons 1 to 5 only
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, m_root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return (mask & (Button1Mask << (logical - 1))) != 0;
}

bool X11Input::IsControlHeld() const {
    char keys[32];
    XQueryKeymap(m_display, keys);
    return KeyIsDown(keys, XKeysymToKeycode(m_display, XK_Control_L)) ||
           KeyIsDown(keys, XKeysymToKeycode(m_display, XK_Control_R));
}

}  // namespace vexmora
