#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/WordList.h"
#include "screen/GameReading.h"
#include "screen/PlayFlags.h"
#include "screen/PointerInput.h"

namespace vexmora {

// The last stage: carries out the word engine's moves with the mouse on what the reading
// found, clicking game buttons and laying words tile by tile.
class Player {
public:
    // The objects given must outlive this one.
    Player(Desktop& desktop, PointerInput& pointer, Clock& clock);

    // The play controller's, engine's and settings' state the player consults.
    void SetPlayFlags(PlayFlags flags) { m_playFlags = std::move(flags); }
    // The word list the player plays from; none by default.
    void SetWordList(const WordList* wordList) { m_wordList = wordList; }

    // Carries out the move codes on the reading (read again between clicks, as the program's
    // events run during the waits): 0..7 click the element of that screen-state position, 14
    // plays a word of the word list tile by tile (or clicks the play point when the list is
    // empty), with a pause of PlaySpeed x 301 ms between codes. Stops early when AutoPlay is
    // switched off or, as gameInFront says, the game window leaves the front.
    void PlayMoves(const std::vector<int>& moveCodes, const GameReading& reading,
                   const std::function<bool()>& gameInFront);
    // Lays one word from the word list (the hint word, or ChosenWord) on the board and
    // confirms it.
    void PlayWord(const GameReading& reading);
    // The hint word among the listed words.
    std::string BestListedWord() const;

    const std::string& ChosenWord() const { return m_chosenWord; }
    void SetChosenWord(std::string word) { m_chosenWord = std::move(word); }
    std::optional<Point> UnfinishedWordTile() const { return m_unfinishedWordTile; }

private:
    // AutoPlay was stopped or the user took the pointer while a word was being laid.
    bool WordInterrupted(WindowId window) const;
    void TakeBackUnfinishedWord(const GameReading& reading);

    Desktop& m_desktop;
    PointerInput& m_pointer;
    Clock& m_clock;
    PlayFlags m_playFlags;
    const WordList* m_wordList = nullptr;
    std::string m_chosenWord;
    std::optional<Point> m_unfinishedWordTile;
};

}  // namespace vexmora
