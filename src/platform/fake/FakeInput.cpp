#include "platform/fake/FakeInput.h"

#include <algorithm>

#include "platform/PointerScale.h"

namespace vexmora {

FakeInput::FakeInput(const Clock& clock, const FakeDesktop& desktop) : m_clock(clock), m_desktop(desktop) {}

void FakeInput::Record(FakeInputEvent event) {
    event.screen = m_pointer;
    event.tickMs = m_clock.TickMs();
    event.otherInputHeld = m_otherInputHeld;
    m_events.push_back(event);
    if (m_onEachEvent)
        m_onEachEvent(event);
}

void FakeInput::MovePointerNormalised(int normalisedX, int normalisedY) {
    const Size screen = m_desktop.ScreenSize();
    // A real pointer stays on the screen.
    m_pointer = {
        std::clamp(PixelFromNormalised(normalisedX, screen.width), 0, std::max(screen.width - 1, 0)),
        std::clamp(PixelFromNormalised(normalisedY, screen.height), 0, std::max(screen.height - 1, 0))};
    FakeInputEvent event;
    event.kind = FakeInputEvent::Kind::Move;
    event.normalised = {normalisedX, normalisedY};
    Record(event);
}

void FakeInput::SetPointerPosition(Point screen) {
    const Size size = m_desktop.ScreenSize();
    m_pointer = {std::clamp(screen.x, 0, std::max(size.width - 1, 0)),
                 std::clamp(screen.y, 0, std::max(size.height - 1, 0))};
    FakeInputEvent event;
    event.kind = FakeInputEvent::Kind::Warp;
    Record(event);
}

void FakeInput::ButtonDown(MouseButton button) {
    m_held[static_cast<int>(button)] = true;
    FakeInputEvent event;
    event.kind = FakeInputEvent::Kind::ButtonDown;
    event.button = button;
    Record(event);
}

void FakeInput::ButtonUp(MouseButton button) {
    m_held[static_cast<int>(button)] = false;
    FakeInputEvent event;
    event.kind = FakeInputEvent::Kind::ButtonUp;
    event.button = button;
    Record(event);
}

void FakeInput::KeyDown(VirtualKey key) {
    if (key == VirtualKey::Control)
        m_controlHeld = true;
    FakeInputEvent event;
    event.kind = FakeInputEvent::Kind::KeyDown;
    event.key = key;
    Record(event);
}

void FakeInput::KeyUp(VirtualKey key) {
    if (key == VirtualKey::Control)
        m_controlHeld = false;
    FakeInputEvent event;
    event.kind = FakeInputEvent::Kind::KeyUp;
    event.key = key;
    Record(event);
}

bool FakeInput::IsButtonHeld(MouseButton button) const {
    return m_held[static_cast<int>(button)];
}

void FakeInput::HoldButton(MouseButton button, bool held) {
    m_held[static_cast<int>(button)] = held;
}

std::vector<Point> FakeInput::ButtonDownPoints() const {
    std::vector<Point> points;
    for (const FakeInputEvent& event : m_events) {
        if (event.kind == FakeInputEvent::Kind::ButtonDown)
            points.push_back(event.screen);
    }
    return points;
}

}  // namespace vexmora
