// Capture of the game window and location of the game area inside it.
#include <algorithm>
#include <iterator>
#include <span>

#include "screen/GameScreen.h"

namespace vexmora {
namespace {

// Per-channel tolerances of the landmark searches: the end-of-game button edge is shaded and
// needs more room than the textures.
constexpr int kButtonEdgeTolerance = 35;
constexpr int kLandmarkTolerance = 25;
// What a browser's smoothing may add to the landmarks' tolerances: the blur at their edges.
constexpr int kSmoothedTolerance = 60;
// The end-of-game button test.
constexpr std::uint32_t kLabelDark = Rgb(33, 33, 33);
constexpr std::uint32_t kLabelBlack = Rgb(0, 0, 0);
constexpr int kLabelTolerance = 5;
constexpr int kLabelMinimum = 50;
constexpr std::uint32_t kFrameOrange = Rgb(255, 150, 0);
constexpr int kFrameMinimum = 10;

// The other landmarks in the order they are tried: reference images, offset of the game
// origin from the match centre, screen kind.
struct Landmark {
    std::span<const int> numbers;
    Point offset;
    int kind;
};
constexpr int kMainBoard[] = {157};
constexpr int kDarkTexture[] = {214};
constexpr int kBluePiece[] = {170};
constexpr int kYellowBar[] = {172, 173};
constexpr Landmark kLandmarks[] = {
    {kMainBoard, {10, 5}, 1},
    {kDarkTexture, {10, 5}, 5},
    {kBluePiece, {0, 0}, 3},
    {kYellowBar, {0, 0}, 4},
};

// The unlocked search covers the window in this many regions, one per tick.
constexpr int kLastSearchPhase = 6;

// The region an unlocked search covers in each phase, and the square around the last
// landmark once locked (phase 7); window coordinates, inclusive.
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
            return {halfW - 30, 0, halfW + 30, height};
        case 6:
            return {0, halfH - 30, width, halfH + 30};
        default:
            return {last.x - 25, last.y - 25, last.x + 25, last.y + 25};
    }
}

}  // namespace

bool GameScreen::ShowsLandmark(const Bitmap& page, int extraTolerance) {
    const auto shows = [&](std::span<const int> numbers, int tolerance) {
        Point found;
        return std::any_of(numbers.begin(), numbers.end(), [&](int number) {
            return FindReferenceInBitmap(page, number, CaptureTolerance(tolerance + extraTolerance), found);
        });
    };
    return shows(kPlayAgainEdges, kButtonEdgeTolerance) ||
           std::any_of(std::begin(kLandmarks), std::end(kLandmarks),
                       [&](const Landmark& landmark) { return shows(landmark.numbers, kLandmarkTolerance); });
}

DisplayScale GameScreen::FindDisplayScale(const Bitmap& capture) {
    return DetectDisplayScale(capture, [&](const DisplayScale& scale) {
        return ResampleToPage(capture, scale, m_screenPixels) && ShowsLandmark(m_screenPixels, 0);
    });
}

std::optional<DisplayScale> GameScreen::FindSmoothedScale(const Bitmap& capture) {
    for (const DisplayScale& known : kKnownDisplayScales) {
        if (known.denominator != 1 &&
            AverageToPage(capture, known.numerator, known.denominator, m_screenPixels) &&
            ShowsLandmark(m_screenPixels, kSmoothedTolerance))
            return known;
    }
    return std::nullopt;
}

bool GameScreen::TakeWindowSnapshot(WindowId window) {
    if (!m_windowCapture.TakeWindowSnapshot(window))
        return false;
    std::optional<Bitmap>& snapshot = m_windowCapture.MutableWindowSnapshot();
    if (m_areaLocked)
        m_areaFoundInRound = true;
    if (!m_areaLocked && m_searchPhase == 1) {
        m_displayScale = FindDisplayScale(*snapshot);
        m_pointer.SetPageScale(m_displayScale);
        // Looked for only after a whole round without the game, as it costs a search at each scale.
        m_smoothedScale.reset();
        if (m_displayScale.IsOne() && !m_areaFoundInRound)
            m_smoothedScale = FindSmoothedScale(*snapshot);
        m_areaFoundInRound = false;
    }
    if (m_displayScale.IsOne())
        return true;
    std::swap(*snapshot, m_screenPixels);
    if (!ResampleToPage(m_screenPixels, m_displayScale, *snapshot))
        snapshot.reset();
    return snapshot.has_value();
}

bool GameScreen::InSnapshotImage(WindowId source, Rect inclusive) const {
    // Every source but the desktop window reads the snapshot; a rectangle reaching beyond it is
    // cropped (and padded) the long way.
    const std::optional<Bitmap>& snapshot = m_windowCapture.WindowSnapshot();
    return m_searchMode == SearchMode::Fast && snapshot && snapshot->BitsPerPixel() == 24 &&
           !m_windowCapture.ReadsScreen(source) && inclusive.left >= 0 && inclusive.top >= 0 &&
           inclusive.left <= inclusive.right && inclusive.top <= inclusive.bottom &&
           inclusive.right < snapshot->Width() && inclusive.bottom < snapshot->Height();
}

int GameScreen::CaptureTolerance(int tolerance) const {
    return tolerance + m_capture.CapturedChannelBits().WideningError();
}

bool GameScreen::FindReferenceInRect(WindowId source, int number, Rect inclusive, int colourTolerance,
                                     Point& windowPoint) {
    colourTolerance = CaptureTolerance(colourTolerance);
    const CxImage* reference = m_references.Get(number);
    if (!reference)
        return false;
    const SearchAnchors* anchors = m_references.Anchors(number);
    if (InSnapshotImage(source, inclusive) && anchors) {
        const ImageMatch match = FindImageInRect(*m_windowCapture.WindowSnapshot(), inclusive, *reference,
                                                 colourTolerance, *anchors);
        if (match.found)
            windowPoint = {inclusive.left + match.centre.x, inclusive.top + match.centre.y};
        return match.found;
    }
    const std::optional<Bitmap> area = m_windowCapture.CaptureRect(source, inclusive);
    if (!area)
        return false;
    CxImage haystack;
    if (!haystack.CreateFromBitmap(*area))
        return false;
    const ImageMatch match = m_searchMode == SearchMode::Literal
                                 ? FindImageLiteral(haystack, *reference, colourTolerance)
                                 : FindImage(haystack, *reference, colourTolerance);
    if (!match.found)
        return false;
    windowPoint = {inclusive.left + match.centre.x, inclusive.top + match.centre.y};
    return true;
}

bool GameScreen::FindReferenceInBitmap(const Bitmap& bitmap, int number, int colourTolerance, Point& point) {
    const CxImage* reference = m_references.Get(number);
    if (!reference)
        return false;
    CxImage haystack;
    if (!haystack.CreateFromBitmap(bitmap))
        return false;
    const ImageMatch match = m_searchMode == SearchMode::Literal
                                 ? FindImageLiteral(haystack, *reference, colourTolerance)
                                 : FindImage(haystack, *reference, colourTolerance);
    if (match.found)
        point = match.centre;
    return match.found;
}

int GameScreen::CountColourInRect(WindowId source, std::uint32_t colour, Rect inclusive, int tolerance) {
    tolerance = CaptureTolerance(tolerance);
    if (InSnapshotImage(source, inclusive))
        return CountColourIn(*m_windowCapture.WindowSnapshot(), inclusive, colour, tolerance);
    const std::optional<Bitmap> area = m_windowCapture.CaptureRect(source, inclusive);
    return area ? CountColour(*area, colour, tolerance) : 0;
}

std::optional<Point> GameScreen::FindFirstReference(std::span<const int> numbers, Rect inclusive,
                                                    int colourTolerance) {
    for (const int number : numbers) {
        Point found;
        if (FindReferenceInRect(m_gameWindow, number, inclusive, colourTolerance, found))
            return found;
    }
    return std::nullopt;
}

void GameScreen::InitProbeRects() {
    m_probeRects.fill(Rect{0, 10, 0, 10});
    const int x = m_gameOrigin.x;
    const int y = m_gameOrigin.y;
    m_probeRects[0] = {x + 168, y - 56, x + 242, y - 22};
    m_probeRects[1] = {x + 124, y - 156, x + 200, y - 122};
    m_probeRects[2] = {x + 518, y - 427, x + 590, y - 404};
    m_probeRects[3] = {x + 94, y - 98, x + 332, y + 1};
    m_probeRects[4] = {x + 134, y - 117, x + 277, y - 83};
    m_probeRects[5] = {x + 169, y - 116, x + 242, y - 84};
    m_probeRects[6] = {x - 24, y - 21, x + 96, y + 24};
    m_probeRects[7] = {x + 143, y - 174, x + 285, y - 141};
    m_probeRects[8] = {x + 355, y + 8, x + 408, y + 49};
    m_probeRects[9] = {x + 12, y + 12, x + 53, y + 50};
    m_probeRects[11] = {x + 80, y - 294, x + 98, y - 276};
    m_probeRects[12] = {x + 9, y - 101, x + 45, y - 65};
}

bool GameScreen::ConfirmPlayAgainButton(Point p) {
    const Rect label{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const bool dark = CountColourInRect(m_gameWindow, kLabelDark, label, kLabelTolerance) >= kLabelMinimum ||
                      CountColourInRect(m_gameWindow, kLabelBlack, label, kLabelTolerance) >= kLabelMinimum;
    if (!dark)
        return false;
    return CountColourInRect(m_gameWindow, kFrameOrange, {p.x + 20, p.y + 12, p.x + 30, p.y + 28},
                             kButtonEdgeTolerance) >= kFrameMinimum ||
           CountColourInRect(m_gameWindow, kFrameOrange, {p.x + 20, p.y - 23, p.x + 30, p.y - 7},
                             kButtonEdgeTolerance) >= kFrameMinimum;
}

bool GameScreen::LocateGameArea() {
    m_screenKind = 0;
    m_partlyOffScreen = false;
    // While the user holds the button the screen is changing under their hand: keep everything.
    if (m_pointer.PrimaryButtonDown())
        return m_areaLocked;
    const bool found = FindGameWindow();
    TrackGameWindow();
    if (!found) {
        m_areaLocked = false;
        m_gameOrigin = {0, 0};
        return false;
    }

    m_searchPhase = m_searchPhase + 1 >= 7 ? 1 : m_searchPhase + 1;
    if (m_areaLocked)
        m_searchPhase = 7;
    TakeWindowSnapshot(m_gameWindow);
    const Point pageSize = m_displayScale.WindowToPage({m_gameWindowRect.Width(), m_gameWindowRect.Height()});
    const int width = pageSize.x;
    const int height = pageSize.y;
    const Rect region = SearchRect(m_searchPhase, width, height, m_lastLandmark);

    m_landmarkInLeftThird = false;

    bool located = false;
    if (const std::optional<Point> edge = FindFirstReference(kPlayAgainEdges, region, kButtonEdgeTolerance)) {
        m_lastLandmark = *edge;
        if (ConfirmPlayAgainButton(*edge)) {
            if (edge->x < width / 3)
                m_landmarkInLeftThird = true;
            m_gameOrigin = *edge;
            m_screenKind = 2;
            located = true;
        }
    }
    if (!located) {
        for (const Landmark& landmark : kLandmarks) {
            if (const std::optional<Point> found =
                    FindFirstReference(landmark.numbers, region, kLandmarkTolerance)) {
                m_lastLandmark = *found;
                m_gameOrigin = {found->x + landmark.offset.x, found->y + landmark.offset.y};
                m_screenKind = landmark.kind;
                located = true;
                break;
            }
        }
    }
    if (!located) {
        m_gameOrigin = {0, 0};
        m_areaLocked = false;
        if (m_searchPhase == kLastSearchPhase)
            SearchRoundFailed();
        return false;
    }
    InitProbeRects();
    m_partlyOffScreen = ComputePartlyOffScreen();
    m_areaLocked = true;
    return true;
}

}  // namespace vexmora
