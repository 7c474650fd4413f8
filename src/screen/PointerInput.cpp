#include "screen/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/PointerScale.h"

namespace vexmora {

PointerInput::PointerInput(Desktop& desktop, Input& input, Clock& clock, EventPump& events)
    : m_desktop(desktop),
      m_input(input),
      m_clock(clock),
      m_events(events),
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

bool PointerInput::PressAndRelease(MouseButton button, Point target) {
    {
        const OtherInputHold hold(m_input);
        // A user's move that arrived with ours must not turn their press into a click on the game.
        if (m_yielding && UserMovedFrom(target))
            return false;
        ++m_pressesSent;
        m_input.ButtonDown(button);
    }
    m_clock.SleepMs(8 + static_cast<std::uint32_t>(Rand() % 8));
    m_input.ButtonUp(button);
    return true;
}

bool PointerInput::ClickAt(WindowId window, Point windowPoint, MouseButton button, bool restorePointer,
                           bool doubleClick, std::uint32_t delayBeforeRestoreMs,
                           std::uint32_t delayAfterMoveMs) {
    const MouseButton physical = ResolveButton(button);
    if (!m_desktop.IsWindow(window))
        return false;
    const Point screen = WindowPointToScreen(window, windowPoint);
    const Point target = OnScreen(screen);
    Point saved;
    {
        // In a yielding run each look at the user's pointer and the event that depends on it go
        // together, with the user's input held back in between: a move of theirs is either
        // seen, or comes after ours and is seen at the next look.
        const OtherInputHold hold(m_input);
        if (m_yielding && (m_userTookOver || (m_restoredTo && UserMovedFrom(*m_restoredTo))))
            return false;
        saved = restorePointer ? m_input.PointerPosition() : Point{};
        MovePointer(screen.x, screen.y);
    }
    m_clock.SleepMs(delayAfterMoveMs);
    if (!PressAndRelease(physical, target))
        return false;
    if (doubleClick) {
        m_clock.SleepMs(10);
        PressAndRelease(physical, target);
    }
    if (restorePointer) {
        m_clock.SleepMs(delayBeforeRestoreMs);
        const OtherInputHold hold(m_input);
        // Moved away meanwhile, the pointer is the user's; putting it back would undo their move.
        if (m_yielding && UserMovedFrom(target))
            return true;
        MovePointer(saved.x, saved.y);
    }
    // Where the pointer was put, not where it is now: a move of the user's that came right after
    // ours must still show as one at the next look.
    if (restorePointer)
        m_restoredTo = OnScreen(saved);
    return true;
}

void PointerInput::BeginYieldingRun() {
    m_yielding = true;
    m_userTookOver = false;
}

void PointerInput::EndYieldingRun() {
    m_yielding = false;
    // The next run starts from where the user has left the pointer, and goes ahead when they
    // have not moved it again by then.
    if (m_userTookOver)
        m_restoredTo = m_input.PointerPosition();
}

void PointerInput::AcceptPointerWhereItIs() {
    m_restoredTo = m_input.PointerPosition();
}

void PointerInput::PlacePointer(Point screen) {
    m_input.SetPointerPosition(screen);
    m_restoredTo = OnScreen(screen);
}

bool PointerInput::AnyButtonHeld() const {
    return m_input.IsButtonHeld(MouseButton::Left) || m_input.IsButtonHeld(MouseButton::Right) ||
           m_input.IsButtonHeld(MouseButton::Middle);
}

bool PointerInput::UserMovedFrom(Point expected) {
    if (m_input.PointerPosition() != expected || AnyButtonHeld())
        m_userTookOver = true;
    return m_userTookOver;
}

Point PointerInput::OnScreen(Point screen) const {
    const Size size = m_input.ScreenSize();
    return {std::clamp(screen.x, 0, std::max(size.width - 1, 0)),
            std::clamp(screen.y, 0, std::max(size.height - 1, 0))};
}

bool PointerInput::ClickInRect(WindowId window, Rect windowRect, MouseButton button, bool restorePointer,
                               bool doubleClick, std::uint32_t delayBeforeRestoreMs,
                               std::uint32_t delayAfterMoveMs) {
    // rand() mod 0 has no answer; a rectangle without inside has no point to click.
    if (windowRect.Width() <= 0 || windowRect.Height() <= 0)
        return false;
    const int x = windowRect.left + Rand() % windowRect.Width();
    const int y = windowRect.top + Rand() % windowRect.Height();
    return ClickAt(window, {x, y}, button, restorePointer, doubleClick, delayBeforeRestoreMs,
                   delayAfterMoveMs);
}

bool PointerInput::PointInWindow(WindowId window, Point pagePoint) const {
    if (!m_desktop.IsWindow(window))
        return false;
    const Rect outer = m_desktop.OuterRect(window);
    const Point windowPoint = m_pageScale.PageToWindow(pagePoint);
    return windowPoint.x >= 0 && windowPoint.x <= outer.Width() && windowPoint.y >= 0 &&
           windowPoint.y <= outer.Height();
}

Point PointerInput::WindowPointToScreen(WindowId window, Point pagePoint) const {
    const Rect outer = m_desktop.OuterRect(window);
    const Point windowPoint = m_pageScale.PageToWindow(pagePoint);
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
