#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/WindowId.h"
#include "screen/PointerInput.h"

namespace vexmora {

// The first reading stage: which top-level window shows the game, kept from tick to tick. It
// chooses among the candidate windows, confirms a window once the game area is found on it,
// notices when the window changes or is resized, and resets the browser's zoom on a new one.
class GameWindowFinder {
public:
    // ownWindows are the program's own windows, which are never taken for the game's. The
    // objects given must outlive this one.
    GameWindowFinder(Desktop& desktop, Input& input, Clock& clock, const PointerInput& pointer,
                     std::vector<WindowId> ownWindows);

    void SetOwnWindows(std::vector<WindowId> ownWindows) { m_ownWindows = std::move(ownWindows); }
    bool IsOwnWindow(WindowId window) const;

    // The window for this tick: the confirmed window while it stays usable (none while it is
    // minimised: no other window is taken for the game then), else the front-most
    // candidate (or, after full search rounds without a game area, the candidates behind it in
    // stacking order, in turn). gameOrigin is where the game area was located last ((0, 0):
    // nowhere); a candidate then counts only when that point of it is not covered. kNoWindow
    // when there is none.
    WindowId Find(Point gameOrigin);
    // A full round of the search regions found no game area in the window chosen.
    void SearchRoundFailed();
    // The bookkeeping after Find, with its window (or kNoWindow): notices a change of game
    // window or of its size, and resets the browser's zoom once a new game window has been in
    // front for 3 s, only while its game area is not located (areaLocated: by the latest search):
    // once located, not before a whole search round has failed to find it again. True when the
    // game area must be sought afresh.
    bool Track(WindowId gameWindow, bool areaLocated);

    // The filter applied to each top-level window: shown, not minimised, titled, not one of the
    // known desktop, shell and tool classes nor the Microsoft Store, not the program's own, and
    // larger than 450 x 400 pixels.
    bool IsCandidateWindow(WindowId window) const;
    // No other program's window is in front of the game window: the foreground is it or one of
    // the program's own.
    bool IsInFrontForPlay(WindowId gameWindow) const;
    // The pointer in the window's coordinates when it lies on its outer rectangle (edges
    // included), else (-1, -1).
    Point CursorIn(WindowId window) const;
    // Sends Ctrl+0 when the window belongs to a known browser, so that the page is shown at
    // 100 % zoom; other windows get nothing.
    void ResetBrowserZoom(WindowId window);
    // The first descendant of parent with a non-empty title that contains every string of
    // include and none of exclude (byte-wise, or ASCII case-insensitive when caseSensitive is
    // false); kNoWindow when none does.
    WindowId FindChildWindowByTitle(WindowId parent, const std::vector<std::string>& include,
                                    const std::vector<std::string>& exclude, bool caseSensitive) const;
    // The top-level window that contains the window; kNoWindow for kNoWindow.
    WindowId TopLevelAncestor(WindowId window) const;

    WindowId ConfirmedGameWindow() const { return m_confirmedGameWindow; }
    // The game window's outer rectangle at the latest Track.
    Rect GameWindowRect() const { return m_gameWindowRect; }
    bool ZoomResetPending() const { return m_zoomResetPending; }
    std::uint32_t WindowChangeTick() const { return m_windowChangeTick; }

private:
    Desktop& m_desktop;
    Input& m_input;
    Clock& m_clock;
    const PointerInput& m_pointer;
    std::vector<WindowId> m_ownWindows;

    WindowId m_confirmedGameWindow = kNoWindow;
    WindowId m_lastGameWindow = kNoWindow;
    // Full search rounds without a game area: which candidate, counted from the front, is tried.
    std::size_t m_candidateRounds = 0;
    Rect m_gameWindowRect;
    Rect m_lastGameWindowRect;
    bool m_zoomResetPending = false;
    // The game area was located in the window since its last failed search round: no zoom reset.
    bool m_areaHoldsZoom = false;
    bool m_windowChangeTickSet = false;
    std::uint32_t m_windowChangeTick = 0;
};

}  // namespace vexmora
