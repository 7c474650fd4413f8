#include "app/GameStatistics.h"

#include <cstdio>
#include <limits>

#include "app/GameAccess.h"
#include "app/PlayDisplay.h"

namespace vexmora {

namespace {

// The counters only grow; a misread huge token count must not wrap them negative.
int SaturatingAdd(int total, int amount) {
    if (amount > std::numeric_limits<int>::max() - total)
        return std::numeric_limits<int>::max();
    return total + amount;
}

}  // namespace

GameStatistics::GameStatistics(GameAccess& game, PlayDisplay& display) : m_game(game), m_display(display) {}

void GameStatistics::CountGame(const std::string& screenState) {
    const ScreenState state(screenState);
    if (state.Shows(kEndOfGamePosition)) {
        if (!m_gameCountArmed)
            return;
        m_gameCountArmed = false;
        // A landmark in the left third belongs to a game that is not the player's; its tokens
        // still count.
        if (!m_game.LandmarkInLeftThird())
            m_gamesPlayed = SaturatingAdd(m_gamesPlayed, 1);
        const int tokens = m_game.ReadTokens();
        if (tokens >= 0)
            m_tokensWon = SaturatingAdd(m_tokensWon, tokens);
        ShowCounters();
        return;
    }
    // The screen of position 3 must not arm the counter, or the same end-of-game screen seen
    // again after it would be counted twice.
    if (state.Shows(kNoRearmPosition))
        return;
    if (m_game.IsGameWindowForeground())
        m_gameCountArmed = true;
}

void GameStatistics::ShowCounters() {
    m_display.SetStatusText(kGamesSlot, "Games: " + std::to_string(m_gamesPlayed), true);
    m_display.SetStatusText(kTokensSlot, "Tokens: " + std::to_string(m_tokensWon), true);
}

std::string GameStatistics::ElapsedTimeText(std::time_t start, std::time_t now) {
    constexpr long long kSecondsPerDay = 24 * 60 * 60;
    const long long elapsed = now > start ? static_cast<long long>(now - start) : 0;
    const long long ofDay = elapsed % kSecondsPerDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
    return text;
}

}  // namespace vexmora
