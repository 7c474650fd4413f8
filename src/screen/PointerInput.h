#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "screen/DisplayScale.h"

namespace vexmora {

// The mouse as the player drives it: absolute pointer moves, clicks with short random hold
// times that put the pointer back afterwards, waits that keep the program's own window
// responsive, and the test whether the user is holding the primary button.
//
// Buttons are asked for by their role before swapping (Left is the primary button); when the
// user has swapped the buttons, Left and Right are exchanged before the events are sent.
class PointerInput {
public:
    PointerInput(Desktop& desktop, Input& input, Clock& clock, EventPump& events);

    // True while the user holds the primary mouse button down (the right one when swapped).
    bool PrimaryButtonDown() const;

    // Moves the pointer to a screen pixel through the normalised 0..65535 scale:
    // 65535 / (screen side - 1) * pixel, truncated toward zero, on each axis.
    void MovePointer(int screenX, int screenY);

    // The physical button that carries out a click asked for with `button`.
    MouseButton ResolveButton(MouseButton button) const;

    // Clicks at a point in window coordinates: moves there, waits delayAfterMoveMs, presses and
    // releases the button with a hold of 8..15 ms (twice, 10 ms apart, for a double click),
    // then, when restorePointer is set, waits delayBeforeRestoreMs and moves the pointer back
    // to where it was. False, with no input sent, when the window no longer exists.
    bool ClickAt(WindowId window, Point windowPoint, MouseButton button, bool restorePointer,
                 bool doubleClick, std::uint32_t delayBeforeRestoreMs, std::uint32_t delayAfterMoveMs);

    // ClickAt on a random point of the rectangle (window coordinates) that is never on its
    // right or bottom edge: x = left + rand() mod (right - left), likewise y. False, with no
    // input sent, for a rectangle less than one pixel wide or high.
    bool ClickInRect(WindowId window, Rect windowRect, MouseButton button, bool restorePointer,
                     bool doubleClick, std::uint32_t delayBeforeRestoreMs, std::uint32_t delayAfterMoveMs);

    // The device scale of the game window's page: from here on, the window points given to the
    // methods below are that page's pixels, each mapped to the window pixel it is read from.
    void SetPageScale(const DisplayScale& scale) { m_pageScale = scale; }

    // True when the window exists and the point (window coordinates) lies in its outer
    // rectangle, right and bottom edges included: 0 <= x <= W and 0 <= y <= H.
    bool PointInWindow(WindowId window, Point windowPoint) const;

    // A point in window coordinates as a screen point: adds the outer rectangle's left and top.
    Point WindowPointToScreen(WindowId window, Point windowPoint) const;

    // Waits the given ms while dispatching the program's pending events, 1 ms between rounds.
    void WaitPumping(std::uint32_t milliseconds);

    // A run of clicks that gives way to the user, such as the moves of one step of play. Within
    // a run, a click is not made when the user has moved the pointer or pressed a button since
    // the program last put the pointer somewhere (the previous click, or PlacePointer), nor when
    // they move it while it is on its target; the pointer is then left where the user has it,
    // and UserTookOver holds until the next run.
    void BeginYieldingRun();
    void EndYieldingRun();
    bool UserTookOver() const { return m_userTookOver; }
    // Moves the pointer for the program (not a click), as a place the user has not chosen.
    void PlacePointer(Point screen);
    // Takes where the pointer is now as the place the next run starts from.
    void AcceptPointerWhereItIs();
    // How many button presses the program has sent.
    long long PressesSent() const { return m_pressesSent; }

    // Euclidean distance between two points, in pixels.
    static float PointDistance(int x1, int y1, int x2, int y2);

    // Restarts the random sequence of click points and hold times (the player seeds it with the
    // calendar time before each run).
    void Seed(unsigned seed);
    // The next random value, 0..2^31-2, as the runtime's rand would give one.
    int Rand();

private:
    // Presses and releases with a hold of 8..15 ms; in a yielding run only while the pointer is
    // still at `target` and no button is down (false, nothing sent, otherwise).
    bool PressAndRelease(MouseButton button, Point target);
    bool AnyButtonHeld() const;
    // Within a yielding run: true when the pointer is not at `expected` or a button is down,
    // which marks the run as taken over.
    bool UserMovedFrom(Point expected);
    // A screen point as the pointer can reach it (pointer positions stay on the screen).
    Point OnScreen(Point screen) const;

    Desktop& m_desktop;
    Input& m_input;
    Clock& m_clock;
    EventPump& m_events;
    std::minstd_rand m_random;
    long long m_pressesSent = 0;
    bool m_yielding = false;
    bool m_userTookOver = false;
    // Where the program last put the pointer: back after a click, or by PlacePointer.
    std::optional<Point> m_restoredTo;
    DisplayScale m_pageScale;
};

}  // namespace vexmora
