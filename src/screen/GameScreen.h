#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
#include "recog/TextRecog.h"
#include "recog/WindowCapture.h"
#include "screen/DisplayScale.h"
#include "screen/ImageSearch.h"
#include "screen/PlayFlags.h"
#include "screen/PointerInput.h"
#include "screen/ReferenceImages.h"

namespace vexmora {

// The game screen reader: finds the browser window that shows the game, keeps track of it from
// tick to tick, and works in its window coordinates (pixels from the top-left corner of the
// window's outer rectangle, frame included). The reading and playing operations build on the
// state kept here.
//
// Everything runs on the user-interface thread.
class GameScreen {
public:
    static constexpr int kProbeCount = 15;
    // The text of a reading that found nothing: one '.' per probe position.
    static const std::string kEmptyScreenState;

    // ownWindows are the program's own windows, which are never taken for the game's.
    GameScreen(Desktop& desktop, Capture& capture, Input& input, Clock& clock, EventPump& events,
               std::vector<WindowId> ownWindows = {});
    virtual ~GameScreen();

    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Replaces the list of the program's own windows (they can appear after construction).
    void SetOwnWindows(std::vector<WindowId> ownWindows);

    // --- Finding the game window ----------------------------------------------------------------
    // Chooses GameWindow for this tick: the confirmed window while it stays usable, else the
    // front-most candidate (or, after full search rounds without a game area, the candidates
    // behind it in stacking order, in turn), checked against GameOrigin once a game area has
    // been located in it. True when a game window was chosen.
    bool FindGameWindow();
    // True when there is a game window and both coordinates of GameOrigin are non-zero.
    bool HasGameArea() const;
    // HasGameArea, and the game window is the foreground window.
    bool IsGameWindowForeground() const;
    // HasGameArea, and no other program's window is in front of the game: the foreground is the
    // game window or one of the program's own.
    bool IsGameWindowInFrontForPlay() const;
    // Asks the window system to bring the game window to the front; its answer.
    bool BringGameWindowToFront();
    // The pointer in window coordinates when it lies on the game window's outer rectangle
    // (edges included), else (-1, -1); (-1, -1) also when there is no game window.
    Point CursorInGameWindow() const;
    // A full round of the search regions found no game area in GameWindow: the next
    // FindGameWindow without a confirmed window takes the next candidate in stacking order.
    void SearchRoundFailed();
    // The bookkeeping after FindGameWindow (with or without a game window found): notices a change of game
    // window or of its size (which unlocks the game area) and resets the browser's zoom once a new game
    // window has been in front for 3 s, only while its game area is not located: once located, not
    // before a whole search round has failed to find it again.
    void TrackGameWindow();
    // The filter applied to each top-level window: shown, not minimised, titled, not one of the
    // known desktop, shell and tool classes nor the Microsoft Store, not the program's own, and
    // larger than 450 x 400 pixels.
    bool IsCandidateWindow(WindowId window) const;
    // The first descendant of parent with a non-empty title that contains every string of
    // include and none of exclude (byte-wise, or ASCII case-insensitive when caseSensitive is
    // false); kNoWindow when none does.
    WindowId FindChildWindowByTitle(WindowId parent, const std::vector<std::string>& include,
                                    const std::vector<std::string>& exclude, bool caseSensitive) const;
    // The top-level window that contains the window (the window itself when it is top-level);
    // kNoWindow for kNoWindow.
    WindowId TopLevelAncestor(WindowId window) const;
    // A point in the window's coordinates as a screen point.
    Point WindowPointToScreen(WindowId window, Point windowPoint) const;
    // Sends Ctrl+0 (four key events) when the game window belongs to a known browser, so that
    // the page is shown at 100 % zoom; other windows get nothing.
    void ResetBrowserZoom();

    // --- State ----------------------------------------------------------------------------------
    // The window taken as the game's in the current tick, or kNoWindow.
    WindowId GameWindow() const { return m_gameWindow; }
    // The game area's reference point in window coordinates; (0, 0) means no game area.
    Point GameOrigin() const { return m_gameOrigin; }
    void SetGameOrigin(Point windowPoint) { m_gameOrigin = windowPoint; }
    // Search rectangles of the screen-state probes, window coordinates, inclusive.
    const std::array<Rect, kProbeCount>& ProbeRects() const { return m_probeRects; }
    WindowId ConfirmedGameWindow() const { return m_confirmedGameWindow; }
    // The game window's outer rectangle at the latest TrackGameWindow.
    Rect GameWindowRect() const { return m_gameWindowRect; }
    // A new game window has been taken and its zoom is not reset yet.
    bool ZoomResetPending() const { return m_zoomResetPending; }
    // The game area was found by the latest search, which may then look near it only.
    bool AreaLocked() const { return m_areaLocked; }
    void SetAreaLocked(bool locked) { m_areaLocked = locked; }
    // When the game window last changed (Clock::TickMs).
    std::uint32_t WindowChangeTick() const { return m_windowChangeTick; }

    // Where the screen's pixels come from.
    Capture& ScreenCapture() { return m_capture; }

    // The mouse the player clicks with.
    PointerInput& Pointer() { return m_pointer; }
    const PointerInput& Pointer() const { return m_pointer; }

    // --- Wiring ---------------------------------------------------------------------------------
    // Where reference images come from (tests give their own); the program's bitmaps by default.
    void SetReferenceLoader(ReferenceImages::Loader loader);
    // The recogniser's template table (tests give their own); the program's by default.
    void SetLetterTemplates(std::span<const int> table);
    // The play controller's, engine's and settings' state the reader and player consult.
    void SetPlayFlags(PlayFlags flags) { m_playFlags = std::move(flags); }
    // The word list the board reader empties and the player reads; none by default.
    void SetWordList(WordList* wordList) { m_wordList = wordList; }
    // Literal runs every search the plain way, from the top, and reads every glyph from a fresh
    // capture (for checking the fast reading).
    void SetSearchMode(SearchMode mode);

    // --- Capture and game-area location --------------------------------------------------------
    // Captures the game window (outer rectangle, inclusive) into the window snapshot, in the
    // page's pixels: at the start of each search round without a located game area the device
    // scale is found anew from the capture, and a capture at a scale other than 1 is resampled.
    // From there on, window coordinates are page pixels (DisplayScale maps them to the screen).
    bool TakeWindowSnapshot(WindowId window);
    // The device scale the game window's page is read at.
    const DisplayScale& PageScale() const { return m_displayScale; }
    // No game area is located, and the latest search round found the game drawn smoothed at a
    // non-whole scale, where no pixel of the capture is exactly one of the page's: the scale.
    std::optional<DisplayScale> SmoothedScale() const {
        return HasGameArea() ? std::nullopt : m_smoothedScale;
    }
    // The capture of the window taken by the latest LocateGameArea, and its crops.
    const WindowCapture& SnapshotCapture() const { return m_windowCapture; }
    // Searches the rectangle (window coordinates, inclusive) of the source's capture for the
    // reference image; when found, windowPoint receives the match centre in window coordinates.
    // The tolerances of this and CountColourInRect are widened by the capture's channel
    // precision (a 16-bit screen changes colours by up to 7 per channel).
    bool FindReferenceInRect(WindowId source, int number, Rect inclusive, int colourTolerance,
                             Point& windowPoint);
    // Searches a bitmap for the reference image; when found, point receives the match centre.
    bool FindReferenceInBitmap(const Bitmap& bitmap, int number, int colourTolerance, Point& point);
    // Pixels of the colour (0x00BBGGRR, within tolerance per channel) in the rectangle of the
    // source's capture (window coordinates, inclusive).
    int CountColourInRect(WindowId source, std::uint32_t colour, Rect inclusive, int tolerance);
    // Places the probe rectangles around GameOrigin.
    void InitProbeRects();
    // Finds the game window, captures it and searches one region of it (or, once locked, the
    // square around the last landmark) for a landmark of the game; on success sets GameOrigin,
    // ScreenKind and the probe rectangles. True when the game area was found.
    bool LocateGameArea();
    // Which landmark located the game area at the latest LocateGameArea: 0 none, 1 the main
    // board, 2 the end of a game, 3 to 5 the other screens.
    int ScreenKind() const { return m_screenKind; }
    // Part of what the latest located screen is read from lies off the screen, where nothing
    // can be read or clicked.
    bool GameAreaPartlyOffScreen() const { return m_partlyOffScreen; }
    // Which region the next unlocked search covers (1..6), 7 once locked; 0 before the first.
    int SearchPhase() const { return m_searchPhase; }
    // Window coordinates of the centre of the last landmark found.
    Point LastLandmark() const { return m_lastLandmark; }
    // The latest end-of-game landmark lay in the left third of the window.
    bool LandmarkInLeftThird() const { return m_landmarkInLeftThird; }
    // The left edges of the end-of-game button, tried in this order.
    static constexpr int kPlayAgainEdges[] = {998, 997, 996};
    // The end-of-game button test around a match of its left edge at p (window coordinates):
    // a dark label to the right and the orange frame above or below.
    bool ConfirmPlayAgainButton(Point p);

    // --- Screen-state probes -------------------------------------------------------------------
    // The per-tick reading: locates the game area, runs the probes of its screen kind and, on
    // the main board, reads the tiles. Returns the 15-character screen state ('X' found, '.').
    std::string ReadScreen();
    // One probe: 'X' when the element of the screen-state position is found in its rectangle
    // (which may then be narrowed to the element), else '.'. Positions 10, 13 and 14 read '.'.
    char Probe(int position);
    // Collects the gold targets of the position-11 screen into FallbackPoints.
    void CollectFallbackPoints();
    // Keeps a picture of the rectangle (window coordinates) of the snapshot as BoardPicture.
    void CaptureBoardPicture(Rect inclusive);
    // Keeps a picture of each probe's rectangle the first time its position reads 'X'.
    void CaptureProbeImages(const std::string& state);
    const std::array<std::optional<Bitmap>, kProbeCount>& ProbeImages() const { return m_probeImages; }
    const std::optional<Bitmap>& BoardPicture() const { return m_boardPicture; }
    Rect BoardPictureRect() const { return m_boardPictureRect; }
    // Click targets (window coordinates) collected on the screen of position 11.
    const std::vector<Point>& FallbackPoints() const { return m_fallbackPoints; }
    // The state of the latest completed reading.
    const std::string& LastScreenState() const { return m_lastScreenState; }

    // --- Board reading ------------------------------------------------------------------------
    // Reads the free tiles: their letters (lower case, "qu" for the Qu tile, '*' per wildcard
    // last) as the return value, and refills TilePositions.
    std::string ReadBoard();
    // The recogniser's text for a tile's letter rectangle (window coordinates, inclusive).
    std::string ReadTileLetter(Rect inclusive);
    // One '*' per wildcard tile; appends their points to TilePositions.
    std::string ReadWildcards();
    // The token count on the results screen (may be negative when the number reads so).
    int ReadTokens();
    // The letters of the free tiles, as the latest board step left them.
    const std::string& BoardText() const { return m_boardText; }
    // The window-coordinate point to click for each character of BoardText.
    const std::vector<Point>& TilePositions() const { return m_tilePositions; }
    const std::string& PreviousBoardText() const { return m_previousBoardText; }
    // When the board text last changed during AutoPlay (Clock::TickMs).
    std::uint32_t BoardChangeTick() const { return m_boardChangeTick; }

    // --- Playing -------------------------------------------------------------------------------
    // Carries out the move codes: 0..7 click the element of that screen-state position, 14
    // plays a word of the word list tile by tile (or clicks the play point when the list is
    // empty), with a pause of PlaySpeed x 301 ms between codes. Stops early when AutoPlay is
    // switched off or the game window leaves the front. Always true.
    bool PlayMoves(const std::vector<int>& moveCodes);
    // Lays one word from the word list (the one with the most consonants, or ChosenWord) on
    // the board and confirms it.
    void PlayWord();
    // The listed word with the most consonant letters (ties: the longer, then the first).
    std::string BestListedWord() const;
    // A word the user picked, played by the next PlayWord instead of the best listed one.
    const std::string& ChosenWord() const { return m_chosenWord; }
    void SetChosenWord(std::string word) { m_chosenWord = std::move(word); }
    // The first letter tile of a word the user interrupted, still picked on the board; the next
    // word takes it back first.
    std::optional<Point> UnfinishedWordTile() const { return m_unfinishedWordTile; }

private:
    bool IsOwnWindow(WindowId window) const;
    // A landmark of the game shows in a picture in page pixels, with its tolerance widened.
    bool ShowsLandmark(const Bitmap& page, int extraTolerance);
    // The device scale of a window capture: the first candidate scale at which a landmark of the
    // game shows in the resampled picture; 1 when none does.
    DisplayScale FindDisplayScale(const Bitmap& capture);
    // The non-whole scale at which a landmark shows, loosely, in the capture averaged to page
    // pixels: a game the browser smoothed, which cannot be read exactly.
    std::optional<DisplayScale> FindSmoothedScale(const Bitmap& capture);
    bool ComputePartlyOffScreen() const;
    // Where the tiles and the wildcards are sought on the main board, where the end-of-game
    // screen shows the token count, and where its button is sought (window coordinates,
    // inclusive).
    Rect BoardRect() const;
    Rect WildcardColumn() const;
    Rect TokenRect() const;
    Rect PlayAgainSearchRect() const;
    // A colour tolerance for comparisons with captured pixels: widened by what the screen's
    // channel precision may have changed in a colour.
    int CaptureTolerance(int tolerance) const;
    // True when reads of the source's rectangle can search the snapshot in place.
    bool InSnapshotImage(WindowId source, Rect inclusive) const;
    std::optional<Point> FindFirstReference(std::span<const int> numbers, Rect inclusive,
                                            int colourTolerance);
    char ProbePlayAgainButton();
    // Finds the markers of the given kinds in a region of the snapshot (window coordinates,
    // inclusive), the first kind in order deciding each time, erasing each one found before the
    // next search; then calls found(kind index, centre in region pixels) for each, in the order
    // found, with the snapshot as it was.
    void ScanMarkers(Rect region, std::span<const int> numbers, int colourTolerance,
                     const std::function<void(int kind, Point centre)>& found);
    void BoardStep(std::string& state);
    // AutoPlay was stopped or the user took the pointer while a word was being laid.
    bool WordInterrupted();
    void TakeBackUnfinishedWord();
    void ClearBoard();

    Desktop& m_desktop;
    Capture& m_capture;
    Input& m_input;
    Clock& m_clock;
    std::vector<WindowId> m_ownWindows;
    PointerInput m_pointer;

    WindowId m_gameWindow = kNoWindow;
    Point m_gameOrigin;
    std::array<Rect, kProbeCount> m_probeRects{};

    WindowId m_confirmedGameWindow = kNoWindow;
    WindowId m_lastGameWindow = kNoWindow;
    // Full search rounds without a game area: which candidate, counted from the front, is tried.
    std::size_t m_candidateRounds = 0;
    Rect m_gameWindowRect;
    Rect m_lastGameWindowRect;
    bool m_zoomResetPending = false;
    // The game area was located in the window since its last failed search round: no zoom reset.
    bool m_areaHoldsZoom = false;
    bool m_areaLocked = false;
    bool m_windowChangeTickSet = false;
    std::uint32_t m_windowChangeTick = 0;

    WindowCapture m_windowCapture;
    DisplayScale m_displayScale;
    std::optional<DisplayScale> m_smoothedScale;
    bool m_areaFoundInRound = false;
    // The capture as the screen gave it, while the snapshot holds its page pixels.
    Bitmap m_screenPixels;
    // The work image of the marker scans, refilled in place on every scan.
    Bitmap m_markerWork;
    std::unique_ptr<TextRecog> m_recog;
    ReferenceImages m_references;
    SearchMode m_searchMode = SearchMode::Fast;
    PlayFlags m_playFlags;
    WordList* m_wordList = nullptr;

    int m_screenKind = 0;
    bool m_partlyOffScreen = false;
    int m_searchPhase = 0;
    Point m_lastLandmark;
    bool m_landmarkInLeftThird = false;

    std::string m_lastScreenState;
    std::array<std::optional<Bitmap>, kProbeCount> m_probeImages;
    std::vector<Point> m_fallbackPoints;
    std::optional<Bitmap> m_boardPicture;
    Rect m_boardPictureRect;

    std::string m_boardText;
    std::vector<Point> m_tilePositions;
    std::string m_previousBoardText;
    bool m_boardChangeTickSet = false;
    std::uint32_t m_boardChangeTick = 0;

    std::string m_chosenWord;
    std::optional<Point> m_unfinishedWordTile;
};

}  // namespace vexmora
