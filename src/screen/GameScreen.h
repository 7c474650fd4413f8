#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Capture.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "screen/PointerInput.h"

namespace vexmora {

// The game screen reader: finds the browser window that shows the game, keeps track of it from
// tick to tick, and works in its window coordinates (pixels from the top-left corner of the
// window's outer rectangle, frame included). The reading and playing operations build on the
// state kept here.
//
// Everything runs on the user-interface thread.
class GameScreen {
public:
    static constexpr int kProbeCount = 15;

    // ownWindows are the program's own windows, which are never taken for the game's.
    GameScreen(Desktop& desktop, Capture& capture, Input& input, Clock& clock, EventPump& events,
               std::vector<WindowId> ownWindows = {});
    virtual ~GameScreen();

    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Replaces the list of the program's own windows (they can appear after construction).
    void SetOwnWindows(std::vector<WindowId> ownWindows);

    // --- Finding the game window ----------------------------------------------------------------
    // Chooses GameWindow for this tick: the confirmed window while it stays usable, else the
    // front-most candidate, checked against GameOrigin once a game area has been located in
    // it. True when a game window was chosen.
    bool FindGameWindow();
    // True when there is a game window and both coordinates of GameOrigin are non-zero.
    bool HasGameArea() const;
    // HasGameArea, and the game window is the foreground window.
    bool IsGameWindowForeground() const;
    // Asks the window system to bring the game window to the front; its answer.
    bool BringGameWindowToFront();
    // The pointer in window coordinates when it lies on the game window's outer rectangle
    // (edges included), else (-1, -1); (-1, -1) also when there is no game window.
    Point CursorInGameWindow() const;
    // The bookkeeping after a successful FindGameWindow: notices a change of game window or of
    // its size (which unlocks the game area) and resets the browser's zoom once a new game
    // window has been in front for 3 s.
    void TrackGameWindow();
    // The filter applied to each top-level window: shown, not minimised, titled, not one of the
    // known desktop, shell and tool classes nor the Microsoft Store, not the program's own, and
    // larger than 450 x 400 pixels.
    bool IsCandidateWindow(WindowId window) const;
    // The first descendant of parent with a non-empty title that contains every string of
    // include and none of exclude (byte-wise, or ASCII case-insensitive when caseSensitive is
    // false); kNoWindow when none does.
    WindowId FindChildWindowByTitle(WindowId parent, const std::vector<std::string>& include,
                                    const std::vector<std::string>& exclude, bool caseSensitive) const;
    // The top-level window that contains the window (the window itself when it is top-level);
    // kNoWindow for kNoWindow.
    WindowId TopLevelAncestor(WindowId window) const;
    // A point in the window's coordinates as a screen point.
    Point WindowPointToScreen(WindowId window, Point windowPoint) const;
    // Sends Ctrl+0 (four key events) when the game window belongs to a known browser, so that
    // the page is shown at 100 % zoom; other windows get nothing.
    void ResetBrowserZoom();

    // --- State ----------------------------------------------------------------------------------
    // The window taken as the game's in the current tick, or kNoWindow.
    WindowId GameWindow() const { return m_gameWindow; }
    // The game area's reference point in window coordinates; (0, 0) means no game area.
    Point GameOrigin() const { return m_gameOrigin; }
    void SetGameOrigin(Point windowPoint) { m_gameOrigin = windowPoint; }
    // Search rectangles of the screen-state probes, window coordinates, inclusive.
    const std::array<Rect, kProbeCount>& ProbeRects() const { return m_probeRects; }
    WindowId ConfirmedGameWindow() const { return m_confirmedGameWindow; }
    // The game window's outer rectangle at the latest TrackGameWindow.
    Rect GameWindowRect() const { return m_gameWindowRect; }
    // A new game window has been taken and its zoom is not reset yet.
    bool ZoomResetPending() const { return m_zoomResetPending; }
    // The game area was found by the latest search, which may then look near it only.
    bool AreaLocked() const { return m_areaLocked; }
    void SetAreaLocked(bool locked) { m_areaLocked = locked; }
    // When the game window last changed (Clock::TickMs).
    std::uint32_t WindowChangeTick() const { return m_windowChangeTick; }

    // Where the screen's pixels come from.
    Capture& ScreenCapture() { return m_capture; }

    // The mouse the player clicks with.
    PointerInput& Pointer() { return m_pointer; }
    const PointerInput& Pointer() const { return m_pointer; }

private:
    bool IsOwnWindow(WindowId window) const;

    Desktop& m_desktop;
    Capture& m_capture;
    Input& m_input;
    Clock& m_clock;
    std::vector<WindowId> m_ownWindows;
    PointerInput m_pointer;

    WindowId m_gameWindow = kNoWindow;
    Point m_gameOrigin;
    std::array<Rect, kProbeCount> m_probeRects{};

    WindowId m_confirmedGameWindow = kNoWindow;
    WindowId m_lastGameWindow = kNoWindow;
    Rect m_gameWindowRect;
    Rect m_lastGameWindowRect;
    bool m_zoomResetPending = false;
    bool m_areaLocked = false;
    bool m_windowChangeTickSet = false;
    std::uint32_t m_windowChangeTick = 0;
};

}  // namespace vexmora
