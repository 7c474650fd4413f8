#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/WindowId.h"
#include "screen/CaptureSearch.h"

namespace vexmora {

// The third reading stage: which of the game's buttons and screens show, each sought by its
// reference images in its rectangle around the game origin (see layout::kProbes), and the gold
// targets of the bonus screen.
class ScreenProbes {
public:
    // search must outlive this object.
    explicit ScreenProbes(CaptureSearch& search) : m_search(search) {}

    struct Result {
        bool found = false;
        // The position's rectangle from now on: narrowed to the element found (so that a click
        // lands on it), or widened for the end-of-game button, or as it was.
        Rect rect;
    };
    // Probes a screen-state position in its current rectangle `rect`, around the game origin.
    // Positions never probed are not found.
    Result Probe(WindowId window, Point origin, int position, Rect rect);

    // The gold targets of the bonus screen (window coordinates), in the order found.
    std::vector<Point> CollectFallbackPoints(WindowId window, Point origin);

private:
    Result ProbePlayAgainButton(WindowId window, Point origin);

    CaptureSearch& m_search;
};

}  // namespace vexmora
