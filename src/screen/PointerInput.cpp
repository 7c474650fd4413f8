#include "screen/PointerInput.h"

#include <cmath>

#include "platform/PointerScale.h"

namespace vexmora {

PointerInput::PointerInput(Desktop& desktop, Input& input, Clock& clock, EventPump& events)
    : m_desktop(desktop), m_input(input), m_clock(clock), m_events(events),
      m_random(static_cast<unsigned>(clock.Now())) {}

bool PointerInput::PrimaryButtonDown() const {
    return m_input.IsButtonHeld(m_input.ButtonsSwapped() ? MouseButton::Right : MouseButton::Left);
}

void PointerInput::MovePointer(int screenX, int screenY) {
    const Size screen = m_input.ScreenSize();
    m_input.MovePointerNormalised(NormalisedFromPixel(screenX, screen.width),
                                  NormalisedFromPixel(screenY, screen.height));
}

MouseButton PointerInput::ResolveButton(MouseButton button) const {
    if (!m_input.ButtonsSwapped() || button == MouseButton::Middle)
        return button;
    return button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
}

void PointerInput::PressAndRelease(MouseButton button) {
    m_input.ButtonDown(button);
    m_clock.SleepMs(8 + static_cast<std::uint32_t>(Rand() % 8));
    m_input.ButtonUp(button);
}

bool PointerInput::ClickAt(WindowId window, Point windowPoint, MouseButton button, bool restorePointer,
                           bool doubleClick, std::uint32_t delayBeforeRestoreMs,
                           std::uint32_t delayAfterMoveMs) {
    const MouseButton physical = ResolveButton(button);
    if (!m_desktop.IsWindow(window))
        return false;
    const Point saved = restorePointer ? m_input.PointerPosition() : Point{};
    const Point screen = WindowPointToScreen(window, windowPoint);
    MovePointer(screen.x, screen.y);
    m_clock.SleepMs(delayAfterMoveMs);
    PressAndRelease(physical);
    if (doubleClick) {
        m_clock.SleepMs(10);
        PressAndRelease(physical);
    }
    if (restorePointer) {
        m_clock.SleepMs(delayBeforeRestoreMs);
        MovePointer(saved.x, saved.y);
    }
    return true;
}

bool PointerInput::ClickInRect(WindowId window, Rect windowRect, MouseButton button, bool restorePointer,
                               bool doubleClick, std::uint32_t delayBeforeRestoreMs,
                               std::uint32_t delayAfterMoveMs) {
    // rand() mod 0 has no answer; a rectangle without inside has no point to click.
    if (windowRect.Width() <= 0 || windowRect.Height() <= 0)
        return false;
    const int x = windowRect.left + Rand() % windowRect.Width();
    const int y = windowRect.top + Rand() % windowRect.Height();
    return ClickAt(window, {x, y}, button, restorePointer, doubleClick, delayBeforeRestoreMs, delayAfterMoveMs);
}

bool PointerInput::PointInWindow(WindowId window, Point windowPoint) const {
    if (!m_desktop.IsWindow(window))
        return false;
    const Rect outer = m_desktop.OuterRect(window);
    return windowPoint.x >= 0 && windowPoint.x <= outer.Width() && windowPoint.y >= 0 &&
           windowPoint.y <= outer.Height();
}

Point PointerInput::WindowPointToScreen(WindowId window, Point windowPoint) const {
    const Rect outer = m_desktop.OuterRect(window);
    return {windowPoint.x + outer.left, windowPoint.y + outer.top};
}

void PointerInput::WaitPumping(std::uint32_t milliseconds) {
    const std::uint32_t start = m_clock.TickMs();
    // Unsigned difference, so a tick counter that wraps mid-wait does not end the wait early.
    while (static_cast<std::uint32_t>(m_clock.TickMs() - start) < milliseconds) {
        m_events.DispatchPending();
        m_clock.SleepMs(1);
    }
}

float PointerInput::PointDistance(int x1, int y1, int x2, int y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void PointerInput::Seed(unsigned seed) {
    m_random.seed(seed);
}

int PointerInput::Rand() {
    // minstd_rand yields 1..2^31-2; shift to start at 0 like rand().
    return static_cast<int>(m_random() - std::minstd_rand::min());
}

}  // namespace vexmora
