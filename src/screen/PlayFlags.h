#pragma once

#include <functional>

#include "game/MoveCodes.h"
#include "platform/Geometry.h"
#include "settings/PlayRules.h"

namespace vexmora {

// What the screen reader and the player read of the play controller's, the engine's and the
// settings' state, at the moment they need it. The owners keep these values (atomics where
// threads share them); the reader only calls these functions, on the user-interface thread.
struct PlayFlags {
    // AutoPlay runs (also while a single Play Hint is carried out).
    std::function<bool()> autoPlayOn = [] { return false; };
    // The current run is a single Play Hint.
    std::function<bool()> playHintPending = [] { return false; };
    // The run-time play-again flag (the AlwaysPlayAgain setting, cleared when play time ends).
    std::function<bool()> alwaysPlayAgain = [] { return false; };
    // The engine's play point in window coordinates, kNoPlayPoint or kWordsFoundMarker.
    std::function<Point()> playPoint = [] { return kNoPlayPoint; };
    // The PlaySpeed setting: the pause between moves is PlaySpeed x kPlaySpeedUnitMs.
    std::function<int()> playSpeed = [] { return kDefaultPlaySpeed; };
};

}  // namespace vexmora
