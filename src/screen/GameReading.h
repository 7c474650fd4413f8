#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/WindowId.h"
#include "screen/ScreenState.h"

namespace vexmora {

// What the reading stages found in the current tick, kept by GameScreen and clicked by the
// Player. Window coordinates.
struct GameReading {
    // The window taken as the game's, or kNoWindow.
    WindowId window = kNoWindow;
    // The game area's reference point; (0, 0) means no game area.
    Point origin;
    // Each screen-state position's rectangle: where its probe searched, narrowed to the element
    // found; a move {i} clicks in rectangle i.
    std::array<Rect, ScreenState::kPositionCount> probeRects{};
    // The letters of the free tiles and the point to click for each.
    std::string boardText;
    std::vector<Point> tilePositions;

    // There is a game window and both coordinates of the origin are non-zero.
    bool HasGameArea() const { return window != kNoWindow && origin.x != 0 && origin.y != 0; }
};

}  // namespace vexmora
