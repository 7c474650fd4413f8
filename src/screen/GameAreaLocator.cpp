// Capture of the game window and location of the game area inside it.
#include "screen/GameAreaLocator.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace vexmora {
namespace {

// The region an unlocked search covers in each phase (the four quarters of the window, then a
// vertical and a horizontal strip through its middle), and the square around the last landmark
// once locked; window coordinates, inclusive.
constexpr int kStripHalfWidth = 30;
constexpr int kLockedHalfSide = 25;
// What a browser's smoothing may add to the landmarks' tolerances: the blur at their edges.
constexpr int kSmoothedTolerance = 60;
Rect SearchRect(int phase, int width, int height, Point last) {
    const int halfW = width / 2;
    const int halfH = height / 2;
    switch (phase) {
        case 1:
            return {0, 0, halfW, halfH};
        case 2:
            return {halfW, 0, width, halfH};
        case 3:
            return {0, halfH, halfW, height};
        case 4:
            return {halfW, halfH, width, height};
        case 5:
            return {halfW - kStripHalfWidth, 0, halfW + kStripHalfWidth, height};
        case 6:
            return {0, halfH - kStripHalfWidth, width, halfH + kStripHalfWidth};
        default:
            return {last.x - kLockedHalfSide, last.y - kLockedHalfSide, last.x + kLockedHalfSide,
                    last.y + kLockedHalfSide};
    }
}

Rect Union(Rect a, Rect b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Everything the reading of the located screen looks at (window coordinates, inclusive): its
// probes' rectangles, the board on the main board, the button and the token count on the
// end-of-game screen. Empty for a screen without probes.
std::optional<Rect> ReadRect(const GameArea& area) {
    const std::span<const int> positions = layout::ProbesOf(area.kind);
    if (positions.empty())
        return std::nullopt;
    Rect read = area.probeRects[static_cast<std::size_t>(positions.front())];
    for (const int position : positions)
        read = Union(read, area.probeRects[static_cast<std::size_t>(position)]);
    if (area.kind == layout::kMainBoard) {
        read = Union(read, layout::kBoard.At(area.origin));
        read = Union(read, layout::kWildcardColumn.At(area.origin));
        read = Union(read, area.probeRects[ScreenState::kGiveUpButton]);  // offered on a stalled board
    } else if (area.kind == layout::kEndOfGame) {
        read = Union(read, layout::kPlayAgainSearch.At(area.origin));
        read = Union(read, layout::kTokenCount.At(area.origin));
    }
    return read;
}

// A window (its picture's size in screen pixels) is large enough to show the whole game drawn
// at the scale: the main board's reading fits in it. The game is one picture, so no screen of
// it is smaller.
bool WindowHoldsGameAt(const Bitmap& window, const DisplayScale& scale) {
    const std::optional<Rect> game = ReadRect({{0, 0}, layout::kMainBoard, ProbeRectsAround({0, 0})});
    return window.Width() * scale.denominator > game->Width() * scale.numerator &&
           window.Height() * scale.denominator > game->Height() * scale.numerator;
}

}  // namespace

std::array<Rect, ScreenState::kPositionCount> ProbeRectsAround(Point origin) {
    std::array<Rect, ScreenState::kPositionCount> rects{};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const layout::Probe& probe = layout::kProbes[i];
        rects[i] = probe.references.empty() ? layout::kUnprobedRect : probe.search.At(origin);
    }
    return rects;
}

bool IsPlayAgainButton(CaptureSearch& search, WindowId window, Point edge) {
    const auto shows = [&](const layout::ColourCount& count, const layout::Offsets& where) {
        return search.CountColour(window, count.colour, where.At(edge), count.tolerance) >= count.minimum;
    };
    const bool dark =
        std::any_of(std::begin(layout::kPlayAgainLabelColours), std::end(layout::kPlayAgainLabelColours),
                    [&](const layout::ColourCount& count) { return shows(count, layout::kPlayAgainLabel); });
    return dark && std::any_of(std::begin(layout::kPlayAgainFrames), std::end(layout::kPlayAgainFrames),
                               [&](const layout::Offsets& frame) {
                                   return shows(layout::kPlayAgainFrameColour, frame);
                               });
}

GameAreaLocator::GameAreaLocator(CaptureSearch& search, PointerInput& pointer, const Input& input)
    : m_search(search), m_pointer(pointer), m_input(input) {}

std::optional<GameArea> GameAreaLocator::Locate(WindowId window, Rect windowRect) {
    m_searchPhase = m_searchPhase + 1 >= kLockedPhase ? 1 : m_searchPhase + 1;
    if (m_locked)
        m_searchPhase = kLockedPhase;
    TakeSnapshot(window);
    const Point pageSize = m_search.PageScale().WindowToPage({windowRect.Width(), windowRect.Height()});
    const int width = pageSize.x;
    const int height = pageSize.y;
    const Rect region = SearchRect(m_searchPhase, width, height, m_lastLandmark);
    m_landmarkInLeftThird = false;

    std::optional<GameArea> area;
    if (const std::optional<Point> edge = m_search.FindFirstReference(window, layout::kPlayAgainEdges, region,
                                                                      layout::kButtonEdgeTolerance)) {
        m_lastLandmark = *edge;
        if (IsPlayAgainButton(m_search, window, *edge)) {
            m_landmarkInLeftThird = edge->x < width / 3;
            area = GameArea{*edge, layout::kEndOfGame};
        }
    }
    if (!area) {
        for (const layout::Landmark& landmark : layout::kLandmarks) {
            if (const std::optional<Point> found = m_search.FindFirstReference(
                    window, landmark.references, region, layout::kLandmarkTolerance)) {
                m_lastLandmark = *found;
                area = GameArea{{found->x + landmark.offset.x, found->y + landmark.offset.y}, landmark.kind};
                break;
            }
        }
    }
    m_locked = area.has_value();
    if (!area)
        return std::nullopt;
    area->probeRects = ProbeRectsAround(area->origin);
    area->partlyOffScreen = PartlyOffScreen(window, *area);
    return area;
}

void GameAreaLocator::TakeSnapshot(WindowId window) {
    if (m_locked)
        m_areaFoundInRound = true;
    if (m_locked || m_searchPhase != 1) {
        m_search.TakeSnapshot(window);
        return;
    }
    m_search.TakeSnapshotFindingScale(window, [&](const Bitmap& screenPixels) {
        const DisplayScale scale = FindDisplayScale(screenPixels);
        // Looked for only after a whole round without the game, as it costs a search at each scale.
        m_smoothedScale.reset();
        m_gameDoesNotFit = false;
        if (scale.IsOne() && !m_areaFoundInRound) {
            if (const std::optional<DisplayScale> smoothed = FindSmoothedScale(screenPixels)) {
                // Loose landmarks in a window too small for the game at that scale are parts of
                // a game the window cuts off, pixel-exact or not: it has to be made larger first.
                if (WindowHoldsGameAt(screenPixels, *smoothed))
                    m_smoothedScale = smoothed;
                else
                    m_gameDoesNotFit = true;
            }
        }
        m_areaFoundInRound = false;
        return scale;
    });
    m_pointer.SetPageScale(m_search.PageScale());
}

bool GameAreaLocator::ShowsLandmark(const Bitmap& page, int extraTolerance) {
    const auto shows = [&](std::span<const int> references, int tolerance) {
        return std::any_of(references.begin(), references.end(), [&](int number) {
            return m_search
                .FindReferenceInBitmap(page, number, m_search.Tolerance(tolerance + extraTolerance))
                .has_value();
        });
    };
    return shows(layout::kPlayAgainEdges, layout::kButtonEdgeTolerance) ||
           std::any_of(std::begin(layout::kLandmarks), std::end(layout::kLandmarks),
                       [&](const layout::Landmark& landmark) {
                           return shows(landmark.references, layout::kLandmarkTolerance);
                       });
}

DisplayScale GameAreaLocator::FindDisplayScale(const Bitmap& screenPixels) {
    return DetectDisplayScale(screenPixels, [&](const DisplayScale& scale) {
        return ResampleToPage(screenPixels, scale, m_trialPage) && ShowsLandmark(m_trialPage, 0);
    });
}

std::optional<DisplayScale> GameAreaLocator::FindSmoothedScale(const Bitmap& screenPixels) {
    for (const DisplayScale& known : kKnownDisplayScales) {
        if (known.denominator != 1 &&
            AverageToPage(screenPixels, known.numerator, known.denominator, m_trialPage) &&
            ShowsLandmark(m_trialPage, kSmoothedTolerance))
            return known;
    }
    return std::nullopt;
}

bool GameAreaLocator::PartlyOffScreen(WindowId window, const GameArea& area) const {
    const std::optional<Rect> readRect = ReadRect(area);
    if (!readRect)
        return false;
    const Rect read = *readRect;
    const Point topLeft = m_pointer.WindowPointToScreen(window, {read.left, read.top});
    const Point bottomRight = m_pointer.WindowPointToScreen(window, {read.right, read.bottom});
    const Size screen = m_input.ScreenSize();
    return topLeft.x < 0 || topLeft.y < 0 || bottomRight.x >= screen.width || bottomRight.y >= screen.height;
}

}  // namespace vexmora
