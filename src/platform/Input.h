#pragma once

#include "platform/Geometry.h"

namespace vexmora {

// Physical mouse buttons, after any swapping of the primary and secondary button.
enum class MouseButton { Left, Right, Middle };

// Virtual key codes the program synthesises.
enum class VirtualKey { Control = 0x11, Digit0 = 0x30 };

// Synthesised input and the state of the pointer.
class Input {
public:
    virtual ~Input() = default;

    // Moves the pointer to an absolute position given on the normalised 0..65535 scale of both
    // screen axes; the backend maps it back to the screen pixel it stands for.
    virtual void MovePointerNormalised(int normalisedX, int normalisedY) = 0;
    // Presses or releases a mouse button where the pointer is.
    virtual void ButtonDown(MouseButton button) = 0;
    virtual void ButtonUp(MouseButton button) = 0;
    // Presses or releases a key.
    virtual void KeyDown(VirtualKey key) = 0;
    virtual void KeyUp(VirtualKey key) = 0;
    // Pointer position in screen pixels.
    virtual Point PointerPosition() const = 0;
    // Moves the pointer at once to a screen pixel (used to restore it after a click).
    virtual void SetPointerPosition(Point screen) = 0;
    // True when the user has swapped the primary and secondary buttons.
    virtual bool ButtonsSwapped() const = 0;
    // True while the physical button is held down.
    virtual bool IsButtonHeld(MouseButton button) const = 0;
    // True while a Control key is held down.
    virtual bool IsControlHeld() const = 0;
    // Size of the screen in pixels.
    virtual Size ScreenSize() const = 0;

    // While held, input from other sources (the user's hand, other programs) waits until the
    // hold ends, so that a look at the pointer and the event sent after it are not separated by
    // the user's move or press. Held for a moment only, and never across a wait for another
    // program. Backends that cannot hold other input do nothing.
    virtual void HoldOtherInput(bool hold) { (void)hold; }
};

// Holds other input for the length of a scope.
class OtherInputHold {
public:
    explicit OtherInputHold(Input& input) : m_input(input) { m_input.HoldOtherInput(true); }
    ~OtherInputHold() { m_input.HoldOtherInput(false); }
    OtherInputHold(const OtherInputHold&) = delete;
    OtherInputHold& operator=(const OtherInputHold&) = delete;

private:
    Input& m_input;
};

}  // namespace vexmora
