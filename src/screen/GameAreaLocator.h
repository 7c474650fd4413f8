#pragma once

#include <array>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/WindowId.h"
#include "screen/CaptureSearch.h"
#include "screen/DisplayScale.h"
#include "screen/GameLayout.h"
#include "screen/PointerInput.h"
#include "screen/ScreenState.h"

namespace vexmora {

// Where the game lies in its window: the game origin (window coordinates), which screen the
// landmark found says is showing, and the probes' search rectangles around the origin.
struct GameArea {
    Point origin;
    int kind = layout::kNoScreen;
    std::array<Rect, ScreenState::kPositionCount> probeRects{};
    // Part of what the reading of this screen looks at lies off the screen, where nothing can be
    // read or clicked.
    bool partlyOffScreen = false;
};

// The probes' search rectangles around a game origin.
std::array<Rect, ScreenState::kPositionCount> ProbeRectsAround(Point origin);

// The end-of-game button test around a match of its left edge at `edge` (window coordinates):
// a dark label to the right and the orange frame above or below.
bool IsPlayAgainButton(CaptureSearch& search, WindowId window, Point edge);

// The second reading stage: captures the game window and finds the game in it by a landmark.
// Without a lock it searches one region of the window per tick (six regions make a round);
// once the game is found it searches only the square around the last landmark. At the start of
// each round without a lock it finds the device scale anew from the capture (see DisplayScale):
// the snapshot, the probes' rectangles and the pointer's window points are the page's pixels.
class GameAreaLocator {
public:
    // The objects given must outlive this one.
    GameAreaLocator(CaptureSearch& search, PointerInput& pointer, const Input& input);

    // Captures the window (whose outer rectangle is windowRect) and searches this tick's region
    // of it; the game area when a landmark was found there.
    std::optional<GameArea> Locate(WindowId window, Rect windowRect);

    // The game area was found by the latest search, which may then look near it only.
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    // A locked tick that keeps the latest reading of an unchanged window: as a search that found
    // the landmark where it was.
    void KeepLocked() {
        m_searchPhase = kLockedPhase;
        m_areaFoundInRound = true;
    }
    // The latest search without a find covered the last region of a round.
    bool RoundEnded() const { return m_searchPhase == kLastSearchPhase; }
    // Which region the next unlocked search covers (1..6), 7 once locked; 0 before the first.
    int SearchPhase() const { return m_searchPhase; }
    // Window coordinates of the centre of the last landmark found.
    Point LastLandmark() const { return m_lastLandmark; }
    // The latest end-of-game landmark lay in the left third of the window.
    bool LandmarkInLeftThird() const { return m_landmarkInLeftThird; }
    // The latest round that started without a lock, after a whole round without the game, found
    // it drawn smoothed at a non-whole scale, where no pixel of the capture is exactly one of the
    // page's: that scale.
    const std::optional<DisplayScale>& SmoothedScale() const { return m_smoothedScale; }
    // The same round found landmarks loosely in a window too small to show the whole game: the
    // game is cut off by its window (never also SmoothedScale).
    bool GameDoesNotFit() const { return m_gameDoesNotFit; }

private:
    static constexpr int kLastSearchPhase = 6;
    static constexpr int kLockedPhase = 7;

    bool PartlyOffScreen(WindowId window, const GameArea& area) const;
    // Captures the window; at the start of a round without a lock, finds the device scale first.
    void TakeSnapshot(WindowId window);
    // A landmark of the game shows in a picture in page pixels, with its tolerance widened.
    bool ShowsLandmark(const Bitmap& page, int extraTolerance);
    // The device scale of a window capture (see DetectDisplayScale); 1 when none fits.
    DisplayScale FindDisplayScale(const Bitmap& screenPixels);
    // The non-whole scale at which a landmark shows, loosely, in the capture averaged to page
    // pixels: a game the browser smoothed, which cannot be read exactly.
    std::optional<DisplayScale> FindSmoothedScale(const Bitmap& screenPixels);

    CaptureSearch& m_search;
    PointerInput& m_pointer;
    const Input& m_input;
    bool m_locked = false;
    int m_searchPhase = 0;
    Point m_lastLandmark;
    bool m_landmarkInLeftThird = false;
    std::optional<DisplayScale> m_smoothedScale;
    bool m_gameDoesNotFit = false;
    bool m_areaFoundInRound = false;
    // The scale finder's picture of the capture resampled at each scale it tries.
    Bitmap m_trialPage;
};

}  // namespace vexmora
