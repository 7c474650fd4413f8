// Playing moves: clicking game buttons and laying words tile by tile.
#include "screen/Player.h"

#include <algorithm>

#include "words/WordOrder.h"

namespace vexmora {
namespace {

constexpr std::uint32_t kAfterTileMs = 50;
constexpr std::uint32_t kButtonRestoreDelayMs = 20;

}  // namespace

Player::Player(Desktop& desktop, PointerInput& pointer, Clock& clock)
    : m_desktop(desktop), m_pointer(pointer), m_clock(clock) {}

std::string Player::BestListedWord() const {
    if (!m_wordList)
        return {};
    std::vector<std::string> items;
    const int count = m_wordList->Count();
    for (int i = 0; i < count; ++i)
        items.push_back(m_wordList->Text(i));
    return ChooseHintWord(items);
}

namespace {

// Gives way to the user for the length of a word: see PointerInput::BeginYieldingRun.
class YieldingRun {
public:
    explicit YieldingRun(PointerInput& pointer) : m_pointer(pointer) { m_pointer.BeginYieldingRun(); }
    ~YieldingRun() { m_pointer.EndYieldingRun(); }
    YieldingRun(const YieldingRun&) = delete;
    YieldingRun& operator=(const YieldingRun&) = delete;

private:
    PointerInput& m_pointer;
};

}  // namespace

bool Player::WordInterrupted(WindowId window) const {
    return !m_playFlags.autoPlayOn() || m_pointer.UserTookOver() || m_desktop.IsMinimised(window);
}

void Player::TakeBackUnfinishedWord(const GameReading& reading) {
    if (!m_unfinishedWordTile)
        return;
    const Point tile = *m_unfinishedWordTile;
    // A tile the board reads as free again was taken back by the user; one outside the window
    // cannot be clicked.
    if (std::find(reading.tilePositions.begin(), reading.tilePositions.end(), tile) !=
            reading.tilePositions.end() ||
        !m_pointer.PointInWindow(reading.window, tile)) {
        m_unfinishedWordTile.reset();
        return;
    }
    // A picked tile, clicked again, takes itself and every later letter out of the word.
    if (m_pointer.ClickAt(reading.window, tile, MouseButton::Left, true, false, 0, 0)) {
        m_unfinishedWordTile.reset();
        m_pointer.WaitPumping(kAfterTileMs);
    }
}

void Player::PlayWord(const GameReading& reading) {
    std::string word = BestListedWord();
    if (!m_chosenWord.empty()) {
        word = std::move(m_chosenWord);
        m_chosenWord.clear();
    }
    // A click on the game first gives it the focus.
    m_pointer.ClickAt(reading.window, reading.origin, MouseButton::Left, /*restorePointer=*/true,
                      /*doubleClick=*/false, 0, 0);
    if (WordInterrupted(reading.window))
        return;
    TakeBackUnfinishedWord(reading);

    std::string tiles = reading.boardText;
    const std::size_t quTile = tiles.find("qu");
    // A word without "qu" cannot use either letter of the Qu tile.
    if (quTile != std::string::npos && word.find("qu") == std::string::npos)
        tiles.replace(quTile, 2, "..");

    for (std::size_t j = 0; j < word.size(); ++j) {
        if (WordInterrupted(reading.window))
            return;
        const char letter = word[j];
        std::size_t k = tiles.find(letter);
        if (k == std::string::npos)
            k = tiles.find('*');
        if (k == std::string::npos)
            continue;  // on no free tile and no wildcard left: the rest is still played
        if (k < reading.tilePositions.size() &&
            m_pointer.PointInWindow(reading.window, reading.tilePositions[k])) {
            if (m_pointer.ClickAt(reading.window, reading.tilePositions[k], MouseButton::Left, true, false, 0,
                                  0) &&
                !m_unfinishedWordTile && tiles[k] != '*')
                m_unfinishedWordTile = reading.tilePositions[k];
            m_pointer.WaitPumping(kAfterTileMs);
        }
        if (letter == 'q' && j + 1 < word.size() && word[j + 1] == 'u' &&
            tiles.find("qu") != std::string::npos) {
            // The Qu tile covers both letters; its 'u' is used up with it.
            ++j;
            if (k + 1 < tiles.size() && tiles[k] == 'q' && tiles[k + 1] == 'u')
                tiles[k + 1] = '.';
        }
        tiles[k] = '.';
    }
    if (WordInterrupted(reading.window))
        return;

    const Rect confirm = reading.probeRects[ScreenState::kConfirmButton];
    if (!word.empty() &&
        (m_pointer.PointInWindow(reading.window, {confirm.left, confirm.top}) ||
         m_pointer.PointInWindow(reading.window, {confirm.right, confirm.bottom})) &&
        m_pointer.ClickInRect(reading.window, confirm, MouseButton::Left, true, false, 0, 0))
        m_unfinishedWordTile.reset();
}

void Player::PlayMoves(const std::vector<int>& moveCodes, const GameReading& reading,
                       const std::function<bool()>& gameInFront) {
    m_pointer.Seed(static_cast<unsigned>(m_clock.Now()));
    if (!reading.HasGameArea() || m_pointer.PrimaryButtonDown())
        return;
    // The pointer is shared with the user, whose hand wins: when they move it or press a button,
    // nothing more is clicked in this step; a word is left at once (with AutoPlay stopped, too),
    // and the next word takes its tiles back first.
    // A single hint is asked for by the user's click a moment ago: where they left the pointer
    // then is theirs, not a move made while the program played.
    if (m_playFlags.playHintPending())
        m_pointer.AcceptPointerWhereItIs();
    const YieldingRun run(m_pointer);
    for (std::size_t i = 0; i < moveCodes.size(); ++i) {
        const int code = moveCodes[i];
        // Handlers run during the waits and may stop AutoPlay between moves.
        if (!m_playFlags.autoPlayOn() || m_pointer.UserTookOver())
            return;
        if (code == ScreenState::kPlayAgainButton && !m_playFlags.alwaysPlayAgain()) {
            if (!m_playFlags.playHintPending())
                return;
        } else if (!m_playFlags.playHintPending() && !gameInFront()) {
            return;
        }

        if (code == kMovePlay) {
            if (m_wordList && m_wordList->Count() > 0) {
                PlayWord(reading);
            } else {
                const Point p = m_playFlags.playPoint();
                // The words-found marker is a message from the engine, not a place on screen.
                if (p != kNoPlayPoint && p != kWordsFoundMarker &&
                    m_pointer.PointInWindow(reading.window, {p.x - 3, p.y - 3}) &&
                    m_pointer.PointInWindow(reading.window, {p.x + 3, p.y + 3}))
                    m_pointer.ClickInRect(reading.window, {p.x - 3, p.y - 3, p.x + 3, p.y + 3},
                                          MouseButton::Left, true, false, kButtonRestoreDelayMs, 0);
            }
        } else if (code >= 0 && code < ScreenState::kButtonCount) {
            const Rect target = reading.probeRects[code];
            if (m_pointer.PointInWindow(reading.window, {target.left, target.top}) &&
                m_pointer.PointInWindow(reading.window, {target.right, target.bottom}))
                m_pointer.ClickInRect(reading.window, target, MouseButton::Left, true, false,
                                      kButtonRestoreDelayMs, 0);
        }

        if (i + 1 < moveCodes.size()) {
            const int speed = m_playFlags.playSpeed();
            m_pointer.WaitPumping(static_cast<std::uint32_t>(speed > 0 ? speed : 0) * kPlaySpeedUnitMs);
        }
    }
}

}  // namespace vexmora
