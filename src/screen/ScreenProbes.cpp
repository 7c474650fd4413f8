// The screen-state probes: which buttons and screens of the game show.
#include "screen/ScreenProbes.h"

#include "screen/GameAreaLocator.h"
#include "screen/GameLayout.h"
#include "screen/ScreenState.h"

namespace vexmora {

ScreenProbes::Result ScreenProbes::Probe(WindowId window, Point origin, int position, Rect rect) {
    if (position < 0 || position >= ScreenState::kPositionCount)
        return {false, rect};
    const layout::Probe& probe = layout::kProbes[static_cast<std::size_t>(position)];
    if (probe.references.empty())
        return {false, rect};
    const std::optional<Point> found =
        m_search.FindFirstReference(window, probe.references, rect, layout::kProbeTolerance);
    if (!found)
        return position == ScreenState::kPlayAgainButton ? ProbePlayAgainButton(window, origin)
                                                         : Result{false, rect};
    // Narrowing puts the later click on the element itself.
    switch (probe.clickFrom) {
        case layout::ClickFrom::Match:
            return {true, probe.click.At(*found)};
        case layout::ClickFrom::Origin:
            return {true, probe.click.At(origin)};
        case layout::ClickFrom::SearchRect:
            break;
    }
    return {true, rect};
}

ScreenProbes::Result ScreenProbes::ProbePlayAgainButton(WindowId window, Point origin) {
    // The button sits around the origin; the rectangle stays widened when it is not there.
    const Rect around = layout::kPlayAgainSearch.At(origin);
    const std::optional<Point> edge =
        m_search.FindFirstReference(window, layout::kPlayAgainEdges, around, layout::kButtonEdgeTolerance);
    if (!edge || !IsPlayAgainButton(m_search, window, *edge))
        return {false, around};
    return {true, layout::kPlayAgainClick.At(*edge)};
}

std::vector<Point> ScreenProbes::CollectFallbackPoints(WindowId window, Point origin) {
    std::vector<Point> points;
    for (const CaptureSearch::Marker& target : m_search.ScanMarkers(
             window, layout::kFallbackArea.At(origin), layout::kFallbackTargets, layout::kFallbackTolerance))
        points.push_back(target.at);
    return points;
}

}  // namespace vexmora
