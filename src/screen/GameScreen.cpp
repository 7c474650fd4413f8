#include "screen/GameScreen.h"

#include <algorithm>

namespace vexmora {
namespace {

// AutoPlay waiting longer than this on an unchanged board looks for the stalled-game button.
constexpr std::uint32_t kStallMs = 4000;

bool Contains(Rect inclusive, Point p) {
    return p.x >= inclusive.left && p.x <= inclusive.right && p.y >= inclusive.top && p.y <= inclusive.bottom;
}

}  // namespace

const std::string& GameScreen::kEmptyScreenState = ScreenState::EmptyText();

GameScreen::GameScreen(Desktop& desktop, Capture& capture, Input& input, Clock& clock, EventPump& events,
                       std::vector<WindowId> ownWindows)
    : m_desktop(desktop),
      m_clock(clock),
      m_pointer(desktop, input, clock, events),
      m_search(desktop, capture),
      m_finder(desktop, input, clock, m_pointer, std::move(ownWindows)),
      m_locator(m_search, m_pointer, input),
      m_probes(m_search),
      m_board(m_search),
      m_player(desktop, m_pointer, clock),
      m_input(input),
      m_lastScreenState(kEmptyScreenState) {}

GameScreen::~GameScreen() = default;

void GameScreen::SetPlayFlags(PlayFlags flags) {
    m_player.SetPlayFlags(flags);
    m_playFlags = std::move(flags);
}

void GameScreen::SetWordList(WordList* wordList) {
    m_wordList = wordList;
    m_player.SetWordList(wordList);
}

void GameScreen::SetSearchMode(SearchMode mode) {
    m_search.SetSearchMode(mode);
    m_board.SetPlainReading(mode == SearchMode::Literal);
}

// --- Finding the game window ---------------------------------------------------------------------

bool GameScreen::FindGameWindow() {
    m_reading.window = m_finder.Find(m_reading.origin);
    return m_reading.window != kNoWindow;
}

void GameScreen::TrackGameWindow() {
    if (m_finder.Track(m_reading.window, m_locator.Locked()))
        m_locator.SetLocked(false);
}

Point GameScreen::CursorInGameWindow() const {
    const Point cursor = m_finder.CursorIn(m_reading.window);
    if (cursor.x < 0)
        return cursor;
    return m_search.PageScale().WindowToPage(cursor);
}

bool GameScreen::IsGameWindowForeground() const {
    return HasGameArea() && m_desktop.ForegroundWindow() == m_reading.window;
}

bool GameScreen::IsGameWindowInFrontForPlay() const {
    return HasGameArea() && m_finder.IsInFrontForPlay(m_reading.window);
}

bool GameScreen::BringGameWindowToFront() {
    // A window the user minimised stays so; bringing it to the front would restore it.
    if (m_reading.window == kNoWindow || m_desktop.IsMinimised(m_reading.window))
        return false;
    return m_desktop.BringToFront(m_reading.window);
}

// --- Locating the game area ----------------------------------------------------------------------

bool GameScreen::LocateGameArea() {
    m_keptView.reset();
    return Locate(/*keepWhenStill=*/false) == Location::Found;
}

GameScreen::Location GameScreen::Locate(bool keepWhenStill) {
    // While the user holds the button the screen is changing under their hand: keep everything.
    if (m_pointer.PrimaryButtonDown()) {
        m_screenKind = layout::kNoScreen;
        m_partlyOffScreen = false;
        m_keptView.reset();
        return m_locator.Locked() ? Location::Found : Location::NotFound;
    }
    const bool found = FindGameWindow();
    TrackGameWindow();
    // Asked on every tick that may keep its reading, so that the count starts at this capture.
    if (found && keepWhenStill &&
        KeepsLatestReading(m_search.Snapshot().DamageSinceLastCheck(m_reading.window)))
        return Location::Kept;
    m_keptView.reset();
    m_screenKind = layout::kNoScreen;
    m_partlyOffScreen = false;
    if (!found) {
        m_locator.SetLocked(false);
        m_reading.origin = {0, 0};
        return Location::NotFound;
    }
    const std::optional<GameArea> area = m_locator.Locate(m_reading.window, m_finder.GameWindowRect());
    if (!area) {
        m_reading.origin = {0, 0};
        if (m_locator.RoundEnded())
            m_finder.SearchRoundFailed();
        return Location::NotFound;
    }
    m_reading.origin = area->origin;
    m_reading.probeRects = area->probeRects;
    m_screenKind = area->kind;
    m_partlyOffScreen = area->partlyOffScreen;
    return Location::Found;
}

GameScreen::ReadingView GameScreen::CurrentView() const {
    return {m_reading.window, m_finder.GameWindowRect(), m_search.PageScale(), m_input.ScreenSize(),
            Contains(layout::kPointerOverBoard.At(m_reading.origin), CursorInGameWindow())};
}

bool GameScreen::KeepsLatestReading(Damage damage) const {
    return damage == Damage::Unchanged && m_keptView && !m_playFlags.autoPlayOn() && m_locator.Locked() &&
           CurrentView() == *m_keptView;
}

// --- The per-tick reading ------------------------------------------------------------------------

char GameScreen::Probe(int position) {
    if (position < 0 || position >= kProbeCount)
        return '.';
    Rect& rect = m_reading.probeRects[static_cast<std::size_t>(position)];
    const ScreenProbes::Result result = m_probes.Probe(m_reading.window, m_reading.origin, position, rect);
    rect = result.rect;
    return result.found ? 'X' : '.';
}

std::string GameScreen::ReadScreen() {
    const Location location = Locate(/*keepWhenStill=*/true);
    if (location == Location::Kept) {
        KeepLatestReading();
        return m_lastScreenState;
    }
    if (location == Location::NotFound)
        return kEmptyScreenState;
    if (m_pointer.PrimaryButtonDown())
        return m_lastScreenState;
    m_boardRead = false;

    ScreenState state;
    for (const int position : layout::ProbesOf(m_screenKind))
        state.Set(position, Probe(position));
    if (m_screenKind == layout::kMainBoard)
        ReadMainBoard(state);
    else
        ClearBoard();

    CaptureProbeImages(state);
    m_lastScreenState = state.Text();
    // Literal reading stays the plain one; AutoPlay's stalled-board rule counts time.
    if (m_search.Mode() == SearchMode::Fast && !m_playFlags.autoPlayOn())
        m_keptView = CurrentView();
    return m_lastScreenState;
}

void GameScreen::ReadMainBoard(ScreenState& state) {
    const Point origin = m_reading.origin;
    if (state.Shows(ScreenState::kBonusScreen)) {
        ClearBoard();
        m_fallbackPoints = m_probes.CollectFallbackPoints(m_reading.window, origin);
        m_boardPictureRect = layout::kBoardPicture.At(origin);
        const std::optional<Bitmap>& snapshot = m_search.Snapshot().WindowSnapshot();
        m_boardPicture = snapshot ? WindowCapture::CropBitmap(*snapshot, m_boardPictureRect) : std::nullopt;
    } else if (state.Shows(ScreenState::kPopUp) ||
               Contains(layout::kPointerOverBoard.At(origin), CursorInGameWindow())) {
        // A pop-up covers the board, or the user's pointer rests on it: keep the last letters.
        m_boardPicture.reset();
    } else {
        BoardStep(state);
    }
}

void GameScreen::KeepLatestReading() {
    // What reading the same picture again would do with AutoPlay off: find the landmark where it
    // was, renew the board's tick, and empty the word list again when the board spelt nothing.
    m_locator.KeepLocked();
    if (m_boardRead) {
        m_boardChangeTick = m_clock.TickMs();
        if (m_reading.boardText.empty() && m_wordList)
            m_wordList->Reset();
    }
    ++m_keptReadings;
}

void GameScreen::BoardStep(ScreenState& state) {
    m_boardRead = true;
    BoardReader::Board board = m_board.Read(m_reading.window, m_reading.origin);
    m_reading.boardText = std::move(board.letters);
    m_reading.tilePositions = std::move(board.tilePoints);
    const std::uint32_t now = m_clock.TickMs();
    if (!m_boardChangeTickSet) {
        m_boardChangeTick = now;
        m_boardChangeTickSet = true;
    }
    if (m_playFlags.autoPlayOn()) {
        if (m_reading.boardText == m_previousBoardText) {
            // The tick is not renewed: the probe keeps running while the board stays the same.
            if (static_cast<std::uint32_t>(now - m_boardChangeTick) > kStallMs)
                state.Set(ScreenState::kGiveUpButton, Probe(ScreenState::kGiveUpButton));
        } else {
            m_boardChangeTick = now;
        }
    } else {
        m_boardChangeTick = now;
    }
    // Wildcards alone spell nothing: treat the board as empty and drop the stale word list.
    if (std::all_of(m_reading.boardText.begin(), m_reading.boardText.end(),
                    [](char c) { return c == '*'; })) {
        ClearBoard();
        if (m_wordList)
            m_wordList->Reset();
    }
    m_boardPicture.reset();
    m_previousBoardText = m_reading.boardText;
}

void GameScreen::ClearBoard() {
    m_reading.boardText.clear();
    m_reading.tilePositions.clear();
}

void GameScreen::CaptureProbeImages(const ScreenState& state) {
    const std::optional<Bitmap>& snapshot = m_search.Snapshot().WindowSnapshot();
    if (!snapshot)
        return;
    for (int i = 0; i < kProbeCount; ++i) {
        if (state.Shows(i) && !m_probeImages[i])
            m_probeImages[i] = WindowCapture::CropBitmap(*snapshot, m_reading.probeRects[i]);
    }
}

// --- Playing -------------------------------------------------------------------------------------

bool GameScreen::PlayMoves(const std::vector<int>& moveCodes) {
    m_player.PlayMoves(moveCodes, m_reading, [this] { return IsGameWindowInFrontForPlay(); });
    return true;
}

}  // namespace vexmora
