// Reading the free tiles of the main board, the stall watch, and the token count.
#include <algorithm>

#include "recog/LetterTemplates.h"
#include "screen/GameScreen.h"

namespace vexmora {
namespace {

// Free-tile markers, in the order their kinds are exhausted.
constexpr int kTileMarkers[] = {182, 198, 210, 188, 197, 199, 200, 202, 196};
constexpr int kWildcardMarker[] = {183};
// Parts of the Qu tile's face, for a tile the recogniser cannot read.
constexpr int kQuTileImages[] = {203, 204, 208, 209};

constexpr int kMarkerTolerance = 5;
constexpr int kQuTileTolerance = 25;
constexpr int kTileInkTolerance = 90;
constexpr int kTokenInkTolerance = 25;
constexpr std::uint32_t kInk = Rgb(0, 0, 0);
constexpr std::uint32_t kPaper = Rgb(255, 255, 255);
// AutoPlay waiting longer than this on an unchanged board looks for the stalled-game button.
constexpr std::uint32_t kStallMs = 4000;

}  // namespace

void GameScreen::ClearBoard() {
    m_boardText.clear();
    m_tilePositions.clear();
}

std::string GameScreen::ReadTileLetter(Rect inclusive) {
    m_recog->Configure(m_gameWindow, kTemplateSetTileLetters);
    return m_recog->ReadText(inclusive.left, inclusive.top, inclusive.right, inclusive.bottom, kInk, kPaper,
                             /*learn=*/false, CaptureTolerance(kTileInkTolerance), /*gap=*/1, /*crop=*/true,
                             CaptureTolerance(kMarkerTolerance));
}

std::string GameScreen::ReadBoard() {
    m_tilePositions.clear();
    std::string letters;
    const Rect board = BoardRect();
    const int boardLeft = board.left;
    const int boardTop = board.top;
    ScanMarkers(board, kTileMarkers, kMarkerTolerance, [&](int, Point marker) {
        // The letter lies to the lower right of the marker.
        const Rect letter{boardLeft + marker.x + 1, boardTop + marker.y + 2, boardLeft + marker.x + 28,
                          boardTop + marker.y + 30};
        std::string text = ReadTileLetter(letter);
        if (text.empty() || text[0] == '.') {
            if (FindFirstReference(kQuTileImages, letter, kQuTileTolerance))
                text = "qu";
        }
        if (text.empty() || text[0] == '.')
            return;  // an unread tile is left out
        const Point click{letter.left + 5, letter.top + 5};
        if (text == "qu") {
            letters += "qu";
            m_tilePositions.push_back(click);
            m_tilePositions.push_back(click);
        } else {
            letters += text[0];
            m_tilePositions.push_back(click);
        }
    });
    return letters + ReadWildcards();
}

std::string GameScreen::ReadWildcards() {
    std::string wildcards;
    const Rect column = WildcardColumn();
    ScanMarkers(column, kWildcardMarker, kMarkerTolerance, [&](int, Point centre) {
        wildcards += '*';
        m_tilePositions.push_back({column.left + centre.x, column.top + centre.y});
    });
    return wildcards;
}

Rect GameScreen::BoardRect() const {
    return {m_gameOrigin.x + 9, m_gameOrigin.y - 327, m_gameOrigin.x + 405, m_gameOrigin.y - 17};
}

Rect GameScreen::WildcardColumn() const {
    return {m_gameOrigin.x + 431, m_gameOrigin.y - 338, m_gameOrigin.x + 478, m_gameOrigin.y - 138};
}

Rect GameScreen::TokenRect() const {
    return {m_gameOrigin.x + 202, m_gameOrigin.y - 222, m_gameOrigin.x + 262, m_gameOrigin.y - 208};
}

int GameScreen::ReadTokens() {
    const Rect tokens = TokenRect();
    m_recog->Configure(m_gameWindow, kTemplateSetTokens);
    const std::string text =
        m_recog->ReadText(tokens.left, tokens.top, tokens.right, tokens.bottom, kInk, kPaper, /*learn=*/false,
                          CaptureTolerance(kTokenInkTolerance), /*gap=*/1, /*crop=*/true,
                          /*colourTolerance=*/CaptureTolerance(0));
    return TextRecog::ParseNumber(text);
}

void GameScreen::BoardStep(std::string& state) {
    m_boardText = ReadBoard();
    const std::uint32_t now = m_clock.TickMs();
    if (!m_boardChangeTickSet) {
        m_boardChangeTick = now;
        m_boardChangeTickSet = true;
    }
    if (m_playFlags.autoPlayOn()) {
        if (m_boardText == m_previousBoardText) {
            // The tick is not renewed: the probe keeps running while the board stays the same.
            if (static_cast<std::uint32_t>(now - m_boardChangeTick) > kStallMs)
                state[2] = Probe(2);
        } else {
            m_boardChangeTick = now;
        }
    } else {
        m_boardChangeTick = now;
    }
    // Wildcards alone spell nothing: treat the board as empty and drop the stale word list.
    if (std::all_of(m_boardText.begin(), m_boardText.end(), [](char c) { return c == '*'; })) {
        ClearBoard();
        if (m_wordList)
            m_wordList->Reset();
    }
    m_boardPicture.reset();
    m_previousBoardText = m_boardText;
}

}  // namespace vexmora
