#pragma once

#include <ctime>
#include <string>

#include "screen/ScreenState.h"

namespace vexmora {

class GameAccess;
class PlayDisplay;

// The counters of finished games and of the tokens they won, for one run of the program, and
// the texts that show them and the AutoPlay running time. User-interface thread only.
class GameStatistics {
public:
    // Status slots written here.
    static constexpr int kGamesSlot = 2;
    static constexpr int kTokensSlot = 4;
    // Screen-state positions read here: the end-of-game screen, and a screen that shows around
    // it and must not re-arm the count.
    static constexpr int kEndOfGamePosition = ScreenState::kPlayAgainButton;
    static constexpr int kNoRearmPosition = ScreenState::kContinueButton;

    // game and display must outlive the statistics.
    GameStatistics(GameAccess& game, PlayDisplay& display);

    // Counts the game once per appearance of the end-of-game screen (position 7 of the
    // 15-character screen state) and adds its tokens; a reading showing neither that screen nor
    // the screen of position 3, with the game window in front, arms the next count.
    void CountGame(const std::string& screenState);
    // Writes "Games: %d" and "Tokens: %d" with the current counts (as at start-up).
    void ShowCounters();

    int GamesPlayed() const { return m_gamesPlayed; }
    int TokensWon() const { return m_tokensWon; }
    bool GameCountArmed() const { return m_gameCountArmed; }

    // The time from start to now (calendar seconds) as "%H:%M:%S" of a day: 25 hours read
    // 01:00:00. A now before start (the clock was set back) reads 00:00:00.
    static std::string ElapsedTimeText(std::time_t start, std::time_t now);

private:
    GameAccess& m_game;
    PlayDisplay& m_display;
    int m_gamesPlayed = 0;
    int m_tokensWon = 0;
    bool m_gameCountArmed = true;
};

}  // namespace vexmora
