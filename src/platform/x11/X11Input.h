#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <set>
#include <vector>

#include "platform/Input.h"

namespace vexmora {

// Input on X11 through the XTest extension: synthesised events go in as if from the physical
// devices, so the server's button mapping applies to them as it does to the user's mouse.
class X11Input final : public Input {
public:
    explicit X11Input(Display* display);

    void MovePointerNormalised(int normalisedX, int normalisedY) override;
    void ButtonDown(MouseButton button) override;
    void ButtonUp(MouseButton button) override;
    void KeyDown(VirtualKey key) override;
    void KeyUp(VirtualKey key) override;
    Point PointerPosition() const override;
    void SetPointerPosition(Point screen) override;
    // True when the pointer mapping sends physical button 1 to logical button 3.
    bool ButtonsSwapped() const override;
    // Whether the logical button that the physical one is mapped to is down.
    bool IsButtonHeld(MouseButton button) const override;
    bool IsControlHeld() const override;
    Size ScreenSize() const override;
    // Grabs the server: the requests of other clients (and the XTest input of tools such as
    // xdotool) wait until the hold ends. Events sent meanwhile are taken in by the server at
    // once; waiting until they show is left to the end of the hold, since a window manager
    // that must answer them cannot run while the server is held.
    void HoldOtherInput(bool hold) override;

    // Releases every button and key this object pressed and has not released yet, and waits
    // until the server has the releases: the program is going, and a button left down would stay
    // down for the whole desktop.
    void ReleaseHeld();

private:
    void MoveTo(int screenX, int screenY);
    void SendButton(MouseButton button, bool press);
    // Waits until the server has the events sent so far, then gives clients kSettleMs to read them.
    void SettleClient();
    // Polls the pointer until reached() holds, at most kPointerWaitMs.
    template <typename Reached>
    void WaitForPointer(Reached reached);

    static constexpr int kSettleMs = 15;
    static constexpr int kPointerWaitMs = 500;
    void SendKey(VirtualKey key, bool press);

    // Sends through XTest, then waits with `settle` until the pointer shows the event, at once
    // or, while other input is held, when the hold ends.
    template <typename Reached>
    void SendAndWait(const std::function<void()>& send, Reached reached, bool settle);

    Display* m_display;
    Window m_root;
    int m_screen;
    // Buttons and keys pressed here and not yet released, for ReleaseHeld.
    std::set<MouseButton> m_heldButtons;
    std::set<VirtualKey> m_heldKeys;
    bool m_holding = false;
    // The waits put off until the hold ends.
    std::vector<std::function<void()>> m_heldWaits;
};

}  // namespace vexmora
