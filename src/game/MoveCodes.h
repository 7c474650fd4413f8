#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace vexmora {

// What the word engine decides and the player carries out: empty (nothing now), {i} to click the
// game button or screen found at screen-state position i (0 to 7), or {kMovePlay}.
using MoveCodes = std::vector<int>;
// Play: click the play point, or, when it is kWordsFoundMarker, play the best listed word.
inline constexpr int kMovePlay = 14;
// The play point when nothing is to be played.
inline constexpr Point kNoPlayPoint{-1, -1};
// The play point when words are listed and the best of them is to be played; not a point to click.
inline constexpr Point kWordsFoundMarker{1111, 1111};

}  // namespace vexmora
