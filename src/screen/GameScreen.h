#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Capture.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/WordList.h"
#include "screen/BoardReader.h"
#include "screen/CaptureSearch.h"
#include "screen/DisplayScale.h"
#include "screen/GameAreaLocator.h"
#include "screen/GameLayout.h"
#include "screen/GameReading.h"
#include "screen/GameWindowFinder.h"
#include "screen/ImageSearch.h"
#include "screen/PlayFlags.h"
#include "screen/Player.h"
#include "screen/PointerInput.h"
#include "screen/ReferenceImages.h"
#include "screen/ScreenProbes.h"
#include "screen/ScreenState.h"

namespace vexmora {

// The game screen reader: what the rest of the program asks of the game. It owns the state of
// the current tick (the game window, the game area, the screen state, the board) and runs the
// reading stages in order, each its own object passing values on:
//
//   GameWindowFinder  which window shows the game            GameWindowFinder.h
//   GameAreaLocator   capture, landmark -> origin and kind    GameAreaLocator.h, CaptureSearch.h
//   ScreenProbes      which buttons and screens show          ScreenProbes.h
//   BoardReader       the free tiles' letters and points      BoardReader.h
//   Player            the moves, clicked                      Player.h
//
// Coordinates are the game window's (pixels from the top-left corner of its outer rectangle,
// frame included); where the game's elements lie is in GameLayout.h.
//
// A reading that nothing can have changed is kept: when the capture reports no damage to the game
// window since the latest reading, and the window, its rectangle, the device scale, the screen's
// size and the pointer's place on the board are as they were, ReadScreen keeps the latest results
// without capturing or reading (see KeepsLatestReading).
//
// Everything runs on the user-interface thread.
class GameScreen {
public:
    static constexpr int kProbeCount = ScreenState::kPositionCount;
    // The text of a reading that found nothing: one '.' per probe position.
    static const std::string& kEmptyScreenState;

    // ownWindows are the program's own windows, which are never taken for the game's.
    GameScreen(Desktop& desktop, Capture& capture, Input& input, Clock& clock, EventPump& events,
               std::vector<WindowId> ownWindows = {});
    virtual ~GameScreen();

    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Replaces the list of the program's own windows (they can appear after construction).
    void SetOwnWindows(std::vector<WindowId> ownWindows) { m_finder.SetOwnWindows(std::move(ownWindows)); }

    // --- Finding the game window (GameWindowFinder) --------------------------------------------
    // Chooses GameWindow for this tick (see GameWindowFinder::Find). True when one was chosen.
    bool FindGameWindow();
    // True when there is a game window and both coordinates of GameOrigin are non-zero.
    bool HasGameArea() const { return m_reading.HasGameArea(); }
    // HasGameArea, and the game window is the foreground window.
    bool IsGameWindowForeground() const;
    // HasGameArea, and no other program's window is in front of the game: the foreground is the
    // game window or one of the program's own.
    bool IsGameWindowInFrontForPlay() const;
    // Asks the window system to bring the game window to the front; its answer.
    bool BringGameWindowToFront();
    // The pointer in window coordinates (page pixels) when it lies on the game window's outer
    // rectangle (edges included), else (-1, -1); (-1, -1) also when there is no game window.
    Point CursorInGameWindow() const;
    // The bookkeeping after FindGameWindow: notices a change of game window or of its size (which
    // unlocks the game area) and resets the browser's zoom once a new game window has been in
    // front for 3 s without its game area located (see GameWindowFinder::Track).
    void TrackGameWindow();
    // A full round of the search regions found no game area in GameWindow.
    void SearchRoundFailed() { m_finder.SearchRoundFailed(); }
    bool IsCandidateWindow(WindowId window) const { return m_finder.IsCandidateWindow(window); }
    WindowId FindChildWindowByTitle(WindowId parent, const std::vector<std::string>& include,
                                    const std::vector<std::string>& exclude, bool caseSensitive) const {
        return m_finder.FindChildWindowByTitle(parent, include, exclude, caseSensitive);
    }
    WindowId TopLevelAncestor(WindowId window) const { return m_finder.TopLevelAncestor(window); }
    // A point in the window's coordinates as a screen point.
    Point WindowPointToScreen(WindowId window, Point windowPoint) const {
        return m_pointer.WindowPointToScreen(window, windowPoint);
    }
    void ResetBrowserZoom() { m_finder.ResetBrowserZoom(m_reading.window); }

    // --- State ----------------------------------------------------------------------------------
    // The window taken as the game's in the current tick, or kNoWindow.
    WindowId GameWindow() const { return m_reading.window; }
    // The game area's reference point in window coordinates; (0, 0) means no game area.
    Point GameOrigin() const { return m_reading.origin; }
    void SetGameOrigin(Point windowPoint) {
        m_reading.origin = windowPoint;
        m_keptView.reset();
    }
    // Rectangles of the screen-state probes, window coordinates, inclusive.
    const std::array<Rect, kProbeCount>& ProbeRects() const { return m_reading.probeRects; }
    WindowId ConfirmedGameWindow() const { return m_finder.ConfirmedGameWindow(); }
    // The game window's outer rectangle at the latest TrackGameWindow.
    Rect GameWindowRect() const { return m_finder.GameWindowRect(); }
    // A new game window has been taken and its zoom is not reset yet.
    bool ZoomResetPending() const { return m_finder.ZoomResetPending(); }
    // The device scale the game window's page is read at.
    const DisplayScale& PageScale() const { return m_search.PageScale(); }
    // No game area is located, and the latest search round found the game drawn smoothed at a
    // non-whole scale, where it cannot be read exactly: the scale.
    std::optional<DisplayScale> SmoothedScale() const {
        return HasGameArea() ? std::nullopt : m_locator.SmoothedScale();
    }
    // No game area is located, and the latest search round found parts of the game in a window
    // too small to show it whole (never with SmoothedScale).
    bool GameDoesNotFit() const { return !HasGameArea() && m_locator.GameDoesNotFit(); }
    // The game area was found by the latest search, which may then look near it only.
    bool AreaLocked() const { return m_locator.Locked(); }
    void SetAreaLocked(bool locked) {
        m_locator.SetLocked(locked);
        m_keptView.reset();
    }

    // The mouse the player clicks with.
    PointerInput& Pointer() { return m_pointer; }
    const PointerInput& Pointer() const { return m_pointer; }

    // --- Wiring ---------------------------------------------------------------------------------
    // Where reference images come from (tests give their own); the program's bitmaps by default.
    void SetReferenceLoader(ReferenceImages::Loader loader) {
        m_search.SetReferenceLoader(std::move(loader));
    }
    // The recogniser's template table (tests give their own); the program's by default.
    void SetLetterTemplates(std::span<const int> table) { m_board.SetLetterTemplates(table); }
    // The play controller's, engine's and settings' state the reader and player consult.
    void SetPlayFlags(PlayFlags flags);
    // The word list the board reader empties and the player reads; none by default.
    void SetWordList(WordList* wordList);
    // Literal runs every search the plain way, from the top, and reads every glyph from a fresh
    // capture (for checking the fast reading).
    void SetSearchMode(SearchMode mode);

    // --- Capture and game-area location (CaptureSearch, GameAreaLocator) ------------------------
    // Captures the game window (outer rectangle, inclusive) as the picture of this tick, in the
    // page's pixels at PageScale.
    bool TakeWindowSnapshot(WindowId window) {
        m_keptView.reset();
        return m_search.TakeSnapshot(window);
    }
    // Finds the game window, captures it and searches one region of it (or, once locked, the
    // square around the last landmark) for a landmark of the game; on success sets GameOrigin,
    // ScreenKind and the probe rectangles. True when the game area was found.
    bool LocateGameArea();
    // Which landmark located the game area at the latest LocateGameArea: 0 none, 1 the main
    // board, 2 the end of a game, 3 to 5 the other screens (layout::kMainBoard, ...).
    int ScreenKind() const { return m_screenKind; }
    // Part of what the latest located screen is read from lies off the screen, where nothing
    // can be read or clicked.
    bool GameAreaPartlyOffScreen() const { return m_partlyOffScreen; }
    // Which region the next unlocked search covers (1..6), 7 once locked; 0 before the first.
    int SearchPhase() const { return m_locator.SearchPhase(); }
    // Window coordinates of the centre of the last landmark found.
    Point LastLandmark() const { return m_locator.LastLandmark(); }
    // The latest end-of-game landmark lay in the left third of the window.
    bool LandmarkInLeftThird() const { return m_locator.LandmarkInLeftThird(); }

    // --- Screen-state probes (ScreenProbes) ----------------------------------------------------
    // The per-tick reading: locates the game area, runs the probes of its screen kind and, on
    // the main board, reads the tiles. Returns the 15-character screen state ('X' found, '.').
    // A still game window keeps the latest reading instead (see the class comment).
    std::string ReadScreen();
    // How many ReadScreen calls kept the latest reading without capturing.
    int KeptReadings() const { return m_keptReadings; }
    // One probe: 'X' when the element of the screen-state position is found in its rectangle
    // (which may then be narrowed to the element), else '.'. Positions 10, 13 and 14 read '.'.
    char Probe(int position);
    const std::array<std::optional<Bitmap>, kProbeCount>& ProbeImages() const { return m_probeImages; }
    const std::optional<Bitmap>& BoardPicture() const { return m_boardPicture; }
    Rect BoardPictureRect() const { return m_boardPictureRect; }
    // Click targets (window coordinates) collected on the bonus screen.
    const std::vector<Point>& FallbackPoints() const { return m_fallbackPoints; }
    // The state of the latest completed reading.
    const std::string& LastScreenState() const { return m_lastScreenState; }

    // --- Board reading (BoardReader) ------------------------------------------------------------
    // The recogniser's text for a tile's letter rectangle (window coordinates, inclusive).
    std::string ReadTileLetter(Rect inclusive) { return m_board.ReadTileLetter(m_reading.window, inclusive); }
    // The token count on the results screen (may be negative when the number reads so).
    int ReadTokens() { return m_board.ReadTokens(m_reading.window, m_reading.origin); }
    // The letters of the free tiles, as the latest board step left them.
    const std::string& BoardText() const { return m_reading.boardText; }
    // The window-coordinate point to click for each character of BoardText.
    const std::vector<Point>& TilePositions() const { return m_reading.tilePositions; }
    const std::string& PreviousBoardText() const { return m_previousBoardText; }

    // --- Playing (Player) -----------------------------------------------------------------------
    // Carries out the move codes (see Player::PlayMoves). Always true.
    bool PlayMoves(const std::vector<int>& moveCodes);
    // The listed word with the most consonant letters (ties: the longer, then the first).
    std::string BestListedWord() const { return m_player.BestListedWord(); }
    // A word the user picked, played by the next word move instead of the best listed one.
    const std::string& ChosenWord() const { return m_player.ChosenWord(); }
    void SetChosenWord(std::string word) { m_player.SetChosenWord(std::move(word)); }
    // The first letter tile of a word the user interrupted, still picked on the board; the next
    // word takes it back first.
    std::optional<Point> UnfinishedWordTile() const { return m_player.UnfinishedWordTile(); }

private:
    // Besides the window's pixels, what a reading depends on that can change between ticks.
    struct ReadingView {
        WindowId window = kNoWindow;
        Rect windowRect;
        DisplayScale scale;
        Size screen;
        bool pointerOnBoard = false;
        bool operator==(const ReadingView&) const = default;
    };
    enum class Location { NotFound, Found, Kept };

    ReadingView CurrentView() const;
    // LocateGameArea; with keepWhenStill, Kept instead of a capture when KeepsLatestReading.
    Location Locate(bool keepWhenStill);
    // The latest reading may stand for this tick: it may be kept (m_keptView), AutoPlay is off
    // (its stalled-board rule counts time), the area is still locked, the view is the same and
    // the capture reports no damage to the window since the latest reading's capture.
    bool KeepsLatestReading(Damage damage) const;
    // A tick that keeps the latest reading.
    void KeepLatestReading();
    // The main board's reading after its probes: the tiles, or the bonus screen's targets, or
    // nothing while a pop-up or the user's pointer covers the board.
    void ReadMainBoard(ScreenState& state);
    // Reads the tiles, and the stalled-game button when AutoPlay has seen the same board too
    // long.
    void BoardStep(ScreenState& state);
    // Keeps a picture of each probe's rectangle the first time its position reads 'X'.
    void CaptureProbeImages(const ScreenState& state);
    void ClearBoard();

    Desktop& m_desktop;
    Clock& m_clock;
    PointerInput m_pointer;
    CaptureSearch m_search;
    GameWindowFinder m_finder;
    GameAreaLocator m_locator;
    ScreenProbes m_probes;
    BoardReader m_board;
    Player m_player;
    const Input& m_input;

    PlayFlags m_playFlags;
    WordList* m_wordList = nullptr;

    GameReading m_reading;
    int m_screenKind = layout::kNoScreen;
    bool m_partlyOffScreen = false;
    // The view of the latest reading when a still tick may keep that reading.
    std::optional<ReadingView> m_keptView;
    // The latest reading read the board, whose unchanged-since tick a kept reading renews too.
    bool m_boardRead = false;
    int m_keptReadings = 0;

    std::string m_lastScreenState;
    std::array<std::optional<Bitmap>, kProbeCount> m_probeImages;
    std::vector<Point> m_fallbackPoints;
    std::optional<Bitmap> m_boardPicture;
    Rect m_boardPictureRect;

    std::string m_previousBoardText;
    bool m_boardChangeTickSet = false;
    std::uint32_t m_boardChangeTick = 0;
};

}  // namespace vexmora
