#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/fake/FakeDesktop.h"

namespace vexmora {

// One synthesised input event, as FakeInput recorded it.
struct FakeInputEvent {
    enum class Kind {
        Move,  // MovePointerNormalised; `normalised` holds what was sent
        Warp,  // SetPointerPosition
        ButtonDown,
        ButtonUp,
        KeyDown,
        KeyUp,
    };
    Kind kind = Kind::Move;
    Point screen;                            // the pointer position after the event, screen pixels
    Point normalised;                        // Move only: the normalised coordinates sent
    MouseButton button = MouseButton::Left;  // button events only
    VirtualKey key = VirtualKey::Control;    // key events only
    std::uint32_t tickMs = 0;                // the clock's tick when the event was sent
    bool otherInputHeld = false;             // sent while HoldOtherInput held the user's input back
};

// Input for tests: records every event the program synthesises, in order, with the virtual
// time, and keeps the pointer and the button and key states the events imply. The test plays
// the user through the Hold/Place setters, which are not recorded. Normalised moves map back to
// pixels exactly as the X11 backend does, on the fake desktop's screen size.
class FakeInput final : public Input {
public:
    FakeInput(const Clock& clock, const FakeDesktop& desktop);

    void MovePointerNormalised(int normalisedX, int normalisedY) override;
    void ButtonDown(MouseButton button) override;
    void ButtonUp(MouseButton button) override;
    void KeyDown(VirtualKey key) override;
    void KeyUp(VirtualKey key) override;
    Point PointerPosition() const override { return m_pointer; }
    void SetPointerPosition(Point screen) override;
    bool ButtonsSwapped() const override { return m_swapped; }
    bool IsButtonHeld(MouseButton button) const override;
    bool IsControlHeld() const override { return m_controlHeld; }
    Size ScreenSize() const override { return m_desktop.ScreenSize(); }
    void HoldOtherInput(bool hold) override { m_otherInputHeld = hold; }
    bool OtherInputHeld() const { return m_otherInputHeld; }

    // Everything synthesised so far, in order.
    const std::vector<FakeInputEvent>& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    // The screen points of every ButtonDown, in order.
    std::vector<Point> ButtonDownPoints() const;

    // The user's side.
    void SetButtonsSwapped(bool swapped) { m_swapped = swapped; }
    void HoldButton(MouseButton button, bool held);
    void HoldControl(bool held) { m_controlHeld = held; }
    void PlacePointer(Point screen) { m_pointer = screen; }
    // Called after each synthesised event is recorded, so a test can play a user who acts at
    // that very moment (moves the pointer while it is on a tile, presses a button).
    void OnEachEvent(std::function<void(const FakeInputEvent&)> action) { m_onEachEvent = std::move(action); }

private:
    void Record(FakeInputEvent event);

    const Clock& m_clock;
    const FakeDesktop& m_desktop;
    std::vector<FakeInputEvent> m_events;
    Point m_pointer;
    bool m_swapped = false;
    bool m_held[3] = {false, false, false};
    bool m_controlHeld = false;
    bool m_otherInputHeld = false;
    std::function<void(const FakeInputEvent&)> m_onEachEvent;
};

}  // namespace vexmora
