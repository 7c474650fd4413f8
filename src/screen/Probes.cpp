// The screen-state probes and the per-tick reading of the screen.
#include <algorithm>
#include <span>

#include "screen/GameScreen.h"

namespace vexmora {
namespace {

constexpr int kProbeTolerance = 25;
constexpr int kButtonEdgeTolerance = 35;

// Reference images of each probe position, tried in order; empty for positions not probed.
constexpr int kProbe0[] = {171, 174};
constexpr int kProbe1[] = {215};
constexpr int kProbe2[] = {213};
constexpr int kProbe3[] = {212};
constexpr int kProbe4[] = {211};
constexpr int kProbe5[] = {189};
constexpr int kProbe6[] = {172, 173};
constexpr int kProbe7[] = {190};
constexpr int kProbe8[] = {186, 187};
constexpr int kProbe9[] = {184, 185};
constexpr int kProbe11[] = {191};
constexpr int kProbe12[] = {201};
constexpr std::span<const int> kProbeImages[GameScreen::kProbeCount] = {
    kProbe0, kProbe1, kProbe2, kProbe3,  kProbe4,  kProbe5, kProbe6, kProbe7,
    kProbe8, kProbe9, {},      kProbe11, kProbe12, {},      {},
};

// The order the main board's probes run in.
constexpr int kMainBoardProbes[] = {3, 4, 12, 11, 7, 5, 9, 8, 0};

// The gold targets of the position-11 screen.
constexpr int kFallbackTargets[] = {192, 193, 194, 195};

bool Contains(Rect inclusive, Point p) {
    return p.x >= inclusive.left && p.x <= inclusive.right && p.y >= inclusive.top && p.y <= inclusive.bottom;
}

}  // namespace

bool GameScreen::ComputePartlyOffScreen() const {
    // Everything the reading of this screen kind looks at: its probes' rectangles, the board
    // on the main board, the button and the token count on the end-of-game screen.
    std::span<const int> positions;
    static constexpr int kEndProbes[] = {7};
    static constexpr int kTitleProbes[] = {0};
    static constexpr int kReadyProbes[] = {6};
    static constexpr int kPausedProbes[] = {1};
    switch (m_screenKind) {
        case 1:
            positions = kMainBoardProbes;
            break;
        case 2:
            positions = kEndProbes;
            break;
        case 3:
            positions = kTitleProbes;
            break;
        case 4:
            positions = kReadyProbes;
            break;
        case 5:
            positions = kPausedProbes;
            break;
        default:
            return false;
    }
    Rect read = m_probeRects[static_cast<std::size_t>(positions.front())];
    const auto add = [&read](Rect r) {
        read = {std::min(read.left, r.left), std::min(read.top, r.top), std::max(read.right, r.right),
                std::max(read.bottom, r.bottom)};
    };
    for (const int position : positions)
        add(m_probeRects[static_cast<std::size_t>(position)]);
    if (m_screenKind == 1) {
        add(BoardRect());
        add(WildcardColumn());
        add(m_probeRects[2]);  // the stalled-game button
    } else if (m_screenKind == 2) {
        add(PlayAgainSearchRect());
        add(TokenRect());
    }
    const Point topLeft = WindowPointToScreen(m_gameWindow, {read.left, read.top});
    const Point bottomRight = WindowPointToScreen(m_gameWindow, {read.right, read.bottom});
    const Size screen = m_input.ScreenSize();
    return topLeft.x < 0 || topLeft.y < 0 || bottomRight.x >= screen.width || bottomRight.y >= screen.height;
}

char GameScreen::Probe(int position) {
    if (position < 0 || position >= kProbeCount || kProbeImages[position].empty())
        return '.';
    const std::optional<Point> found =
        FindFirstReference(kProbeImages[position], m_probeRects[position], kProbeTolerance);
    if (!found)
        return position == 7 ? ProbePlayAgainButton() : '.';
    const int px = found->x;
    const int py = found->y;
    const int x = m_gameOrigin.x;
    const int y = m_gameOrigin.y;
    // Narrowing puts the later click on the element itself.
    switch (position) {
        case 3:
            m_probeRects[3] = {px - 11, py - 7, px + 130, py + 25};
            break;
        case 6:
            m_probeRects[6] = {px - 5, py - 9, px + 78, py + 11};
            break;
        case 8:
            m_probeRects[8] = {x + 358, y + 22, x + 407, y + 48};
            break;
        case 9:
            m_probeRects[9] = {x + 12, y + 23, x + 53, y + 50};
            break;
        default:
            break;
    }
    return 'X';
}

Rect GameScreen::PlayAgainSearchRect() const {
    return {m_gameOrigin.x - 82, m_gameOrigin.y - 66, m_gameOrigin.x + 216, m_gameOrigin.y + 86};
}

char GameScreen::ProbePlayAgainButton() {
    // The button sits around the origin; the rectangle stays widened when it is not there.
    m_probeRects[7] = PlayAgainSearchRect();
    const std::optional<Point> edge =
        FindFirstReference(kPlayAgainEdges, m_probeRects[7], kButtonEdgeTolerance);
    if (!edge || !ConfirmPlayAgainButton(*edge))
        return '.';
    m_probeRects[7] = {edge->x + 30, edge->y - 12, edge->x + 152, edge->y + 15};
    return 'X';
}

std::string GameScreen::ReadScreen() {
    if (!LocateGameArea())
        return kEmptyScreenState;
    if (m_pointer.PrimaryButtonDown())
        return m_lastScreenState;

    std::string state = kEmptyScreenState;
    const int x = m_gameOrigin.x;
    const int y = m_gameOrigin.y;
    if (m_screenKind == 1) {
        for (const int position : kMainBoardProbes)
            state[position] = Probe(position);
        if (state[11] == 'X') {
            ClearBoard();
            CollectFallbackPoints();
            CaptureBoardPicture({x + 20, y - 196, x + 395, y - 45});
        } else if (state[12] == 'X' || Contains({x + 9, y - 329, x + 404, y - 40}, CursorInGameWindow())) {
            // A pop-up covers the board, or the user's pointer rests on it: keep the last letters.
            m_boardPicture.reset();
        } else {
            BoardStep(state);
        }
    } else {
        ClearBoard();
    }

    switch (m_screenKind) {
        case 2:
            state[7] = Probe(7);
            break;
        case 4:
            // One run: a second one inside the narrowed rectangle (21 pixels high) could never find
            // the 27-pixel-high bar again and would always turn the found button into '.'.
            state[6] = Probe(6);
            break;
        case 3:
            state[0] = Probe(0);
            break;
        case 5:
            state[1] = Probe(1);
            break;
        default:
            break;
    }

    CaptureProbeImages(state);
    m_lastScreenState = state;
    return state;
}

void GameScreen::ScanMarkers(Rect region, std::span<const int> numbers, int colourTolerance,
                             const std::function<void(int kind, Point centre)>& found) {
    std::vector<const CxImage*> markers;
    for (const int number : numbers)
        markers.push_back(m_references.Get(number));
    // The fast search marks the snapshot itself and puts it back before anything else reads it;
    // otherwise the region is cropped into a work bitmap.
    Bitmap* image = &m_markerWork;
    Rect searched{0, 0, region.right - region.left, region.bottom - region.top};
    if (InSnapshotImage(m_gameWindow, region)) {
        image = &*m_windowCapture.MutableWindowSnapshot();
        searched = region;
    } else if (!m_windowCapture.CaptureRectInto(m_gameWindow, region, m_markerWork)) {
        return;
    }
    std::vector<MarkerSearch::Found> finds;
    {
        MarkerSearch search(*image, searched, std::move(markers), CaptureTolerance(colourTolerance),
                            m_searchMode);
        while (const std::optional<MarkerSearch::Found> next = search.FindNext()) {
            // A marker that survives its own erasing (one whose centre ring has the erase colour)
            // would be found forever: a spot is visited once.
            if (std::any_of(finds.begin(), finds.end(),
                            [&](const MarkerSearch::Found& f) { return f.centre == next->centre; }))
                break;
            finds.push_back(*next);
            search.Erase(next->centre);
        }
    }
    for (const MarkerSearch::Found& f : finds)
        found(f.kind, f.centre);
}

void GameScreen::CollectFallbackPoints() {
    m_fallbackPoints.clear();
    const Rect area{m_gameOrigin.x + 33, m_gameOrigin.y - 302, m_gameOrigin.x + 452, m_gameOrigin.y - 96};
    ScanMarkers(area, kFallbackTargets, 0, [&](int, Point centre) {
        m_fallbackPoints.push_back({area.left + centre.x, area.top + centre.y});
    });
}

void GameScreen::CaptureBoardPicture(Rect inclusive) {
    m_boardPictureRect = inclusive;
    const std::optional<Bitmap>& snapshot = m_windowCapture.WindowSnapshot();
    m_boardPicture = snapshot ? WindowCapture::CropBitmap(*snapshot, inclusive) : std::nullopt;
}

void GameScreen::CaptureProbeImages(const std::string& state) {
    const std::optional<Bitmap>& snapshot = m_windowCapture.WindowSnapshot();
    if (!snapshot)
        return;
    for (int i = 0; i < kProbeCount && i < static_cast<int>(state.size()); ++i) {
        if (state[i] == 'X' && !m_probeImages[i])
            m_probeImages[i] = WindowCapture::CropBitmap(*snapshot, m_probeRects[i]);
    }
}

}  // namespace vexmora
