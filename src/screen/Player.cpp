// Playing moves: clicking game buttons and laying words tile by tile.
#include <algorithm>
#include <string_view>

#include "screen/GameScreen.h"

namespace vexmora {
namespace {

constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxyz";
constexpr std::uint32_t kAfterTileMs = 50;
constexpr std::uint32_t kButtonRestoreDelayMs = 20;

int ConsonantCount(const std::string& word) {
    int count = 0;
    for (const char c : word) {
        if (kConsonants.find(c) != std::string_view::npos)
            ++count;
    }
    return count;
}

}  // namespace

std::string GameScreen::BestListedWord() const {
    std::string best;
    int bestCount = 0;
    if (!m_wordList)
        return best;
    const int count = m_wordList->Count();
    for (int i = 0; i < count; ++i) {
        std::string text = m_wordList->Text(i);
        const int consonants = ConsonantCount(text);
        if (consonants > bestCount || (consonants == bestCount && text.size() > best.size())) {
            best = std::move(text);
            bestCount = consonants;
        }
    }
    return best;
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

bool GameScreen::WordInterrupted() {
    return !m_playFlags.autoPlayOn() || m_pointer.UserTookOver() || m_desktop.IsMinimised(m_gameWindow);
}

void GameScreen::TakeBackUnfinishedWord() {
    if (!m_unfinishedWordTile)
        return;
    const Point tile = *m_unfinishedWordTile;
    // A tile the board reads as free again was taken back by the user; one outside the window
    // cannot be clicked.
    if (std::find(m_tilePositions.begin(), m_tilePositions.end(), tile) != m_tilePositions.end() ||
        !m_pointer.PointInWindow(m_gameWindow, tile)) {
        m_unfinishedWordTile.reset();
        return;
    }
    // A picked tile, clicked again, takes itself and every later letter out of the word.
    if (m_pointer.ClickAt(m_gameWindow, tile, MouseButton::Left, true, false, 0, 0)) {
        m_unfinishedWordTile.reset();
        m_pointer.WaitPumping(kAfterTileMs);
    }
}

void GameScreen::PlayWord() {
    std::string word = BestListedWord();
    if (!m_chosenWord.empty()) {
        word = std::move(m_chosenWord);
        m_chosenWord.clear();
    }
    // A click on the game first gives it the focus.
    m_pointer.ClickAt(m_gameWindow, m_gameOrigin, MouseButton::Left, /*restorePointer=*/true,
                      /*doubleClick=*/false, 0, 0);
    if (WordInterrupted())
        return;
    TakeBackUnfinishedWord();

    std::string tiles = m_boardText;
    const std::size_t quTile = tiles.find("qu");
    // A word without "qu" cannot use either letter of the Qu tile.
    if (quTile != std::string::npos && word.find("qu") == std::string::npos)
        tiles.replace(quTile, 2, "..");

    for (std::size_t j = 0; j < word.size(); ++j) {
        if (WordInterrupted())
            return;
        const char letter = word[j];
        std::size_t k = tiles.find(letter);
        if (k == std::string::npos)
            k = tiles.find('*');
        if (k == std::string::npos)
            continue;  // on no free tile and no wildcard left: the rest is still played
        if (k < m_tilePositions.size() && m_pointer.PointInWindow(m_gameWindow, m_tilePositions[k])) {
            if (m_pointer.ClickAt(m_gameWindow, m_tilePositions[k], MouseButton::Left, true, false, 0, 0) &&
                !m_unfinishedWordTile && tiles[k] != '*')
                m_unfinishedWordTile = m_tilePositions[k];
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
    if (WordInterrupted())
        return;

    const Rect confirm = m_probeRects[8];
    if (!word.empty() &&
        (m_pointer.PointInWindow(m_gameWindow, {confirm.left, confirm.top}) ||
         m_pointer.PointInWindow(m_gameWindow, {confirm.right, confirm.bottom})) &&
        m_pointer.ClickInRect(m_gameWindow, confirm, MouseButton::Left, true, false, 0, 0))
        m_unfinishedWordTile.reset();
}

bool GameScreen::PlayMoves(const std::vector<int>& moveCodes) {
    m_pointer.Seed(static_cast<unsigned>(m_clock.Now()));
    if (!HasGameArea() || m_pointer.PrimaryButtonDown())
        return true;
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
            return true;
        if (code == 7 && !m_playFlags.alwaysPlayAgain()) {
            if (!m_playFlags.playHintPending())
                return true;
        } else if (!m_playFlags.playHintPending() && !IsGameWindowInFrontForPlay()) {
            return true;
        }

        if (code == kMovePlay) {
            if (m_wordList && m_wordList->Count() > 0) {
                PlayWord();
            } else {
                const Point p = m_playFlags.playPoint();
                // The words-found marker is a message from the engine, not a place on screen.
                if (p != kNoPlayPoint && p != kWordsFoundMarker &&
                    m_pointer.PointInWindow(m_gameWindow, {p.x - 3, p.y - 3}) &&
                    m_pointer.PointInWindow(m_gameWindow, {p.x + 3, p.y + 3}))
                    m_pointer.ClickInRect(m_gameWindow, {p.x - 3, p.y - 3, p.x + 3, p.y + 3},
                                          MouseButton::Left, true, false, kButtonRestoreDelayMs, 0);
            }
        } else if (code >= 0 && code <= 7) {
            const Rect target = m_probeRects[code];
            if (m_pointer.PointInWindow(m_gameWindow, {target.left, target.top}) &&
                m_pointer.PointInWindow(m_gameWindow, {target.right, target.bottom}))
                m_pointer.ClickInRect(m_gameWindow, target, MouseButton::Left, true, false,
                                      kButtonRestoreDelayMs, 0);
        }

        if (i + 1 < moveCodes.size()) {
            const int speed = m_playFlags.playSpeed();
            m_pointer.WaitPumping(static_cast<std::uint32_t>(speed > 0 ? speed : 0) * kPlaySpeedUnitMs);
        }
    }
    return true;
}

}  // namespace vexmora
