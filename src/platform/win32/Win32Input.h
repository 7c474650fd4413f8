#pragma once

#include "platform/Input.h"

namespace vexmora {

// Synthesised input with SendInput, the pointer through GetCursorPos and SetCursorPos, and the
// state of buttons and keys through GetAsyncKeyState. Coordinates are those of the primary
// screen, which the normalised scale of absolute moves covers.
class Win32Input final : public Input {
public:
    void MovePointerNormalised(int normalisedX, int normalisedY) override;
    void ButtonDown(MouseButton button) override;
    void ButtonUp(MouseButton button) override;
    void KeyDown(VirtualKey key) override;
    void KeyUp(VirtualKey key) override;
    Point PointerPosition() const override;
    void SetPointerPosition(Point screen) override;
    bool ButtonsSwapped() const override;
    bool IsButtonHeld(MouseButton button) const override;
    bool IsControlHeld() const override;
    Size ScreenSize() const override;

private:
    void SendButton(MouseButton button, bool press);
    void SendKey(VirtualKey key, bool press);
};

}  // namespace vexmora
