#include <gtest/gtest.h>

#include <climits>

#include "ControllerFakes.h"
#include "app/GameStatistics.h"

namespace vexmora {
namespace {

const std::string kEndOfGame = ScreenWith({7});
const std::string kPosition3 = ScreenWith({3});
const std::string kBoard = ScreenWith({8, 9});

struct Reading {
    std::string state;
    bool foreground = true;
};

struct CountCase {
    const char* name;
    std::vector<Reading> readings;
    int games;
    int tokenReads;
    bool armedAfter;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class CountGameTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountGameTest, CountsEachAppearanceOfTheEndOfGameScreenOnce) {
    ScriptedGame game;
    RecordingDisplay display;
    GameStatistics statistics(game, display);
    game.tokens = 40;
    for (const Reading& reading : GetParam().readings) {
        game.foreground = reading.foreground;
        statistics.CountGame(reading.state);
    }
    EXPECT_EQ(statistics.GamesPlayed(), GetParam().games);
    EXPECT_EQ(game.tokenReads, GetParam().tokenReads);
    EXPECT_EQ(statistics.TokensWon(), 40 * GetParam().tokenReads);
    EXPECT_EQ(statistics.GameCountArmed(), GetParam().armedAfter);
    // The texts are written exactly when a game is counted.
    EXPECT_EQ(display.writes[2], GetParam().tokenReads);
    EXPECT_EQ(display.writes[4], GetParam().tokenReads);
    EXPECT_EQ(display.writes[3], 0);
    EXPECT_EQ(display.writesWithoutRepaint, 0);
    if (GetParam().tokenReads > 0) {
        EXPECT_EQ(display.texts[2], "Games: " + std::to_string(GetParam().games));
        EXPECT_EQ(display.texts[4], "Tokens: " + std::to_string(40 * GetParam().tokenReads));
    }
}

std::vector<Reading> Repeat(const std::string& state, int times) {
    return std::vector<Reading>(static_cast<std::size_t>(times), Reading{state});
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CountGameTest,
    ::testing::Values(
        CountCase{"EndScreenAtStartUpCountsAtFirstReading", {{kEndOfGame}}, 1, 1, false},
        CountCase{"TenConsecutiveEndScreenReadingsCountOneGame", Repeat(kEndOfGame, 10), 1, 1, false},
        CountCase{"Position3DoesNotReArm", {{kEndOfGame}, {kPosition3}, {kEndOfGame}}, 1, 1, false},
        CountCase{"BoardInFrontReArms", {{kEndOfGame}, {kBoard}, {kEndOfGame}}, 2, 2, false},
        CountCase{
            "BoardInBackgroundDoesNotReArm", {{kEndOfGame}, {kBoard, false}, {kEndOfGame}}, 1, 1, false},
        CountCase{"EndScreenWithPosition3StillCounts", {{ScreenWith({3, 7})}}, 1, 1, false},
        CountCase{"NoEndScreenCountsNothing", {{kBoard}, {kPosition3}, {kBoard}}, 0, 0, true},
        CountCase{"TruncatedReadingCountsNothing", {{"..."}}, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStatistics, LandmarkInLeftThirdAddsTokensButNotTheGame) {
    ScriptedGame game;
    RecordingDisplay display;
    GameStatistics statistics(game, display);
    game.tokens = 25;
    statistics.CountGame(kEndOfGame);
    statistics.CountGame(kBoard);
    game.landmarkInLeftThird = true;
    statistics.CountGame(kEndOfGame);
    EXPECT_EQ(statistics.GamesPlayed(), 1);
    EXPECT_EQ(statistics.TokensWon(), 50);
    EXPECT_EQ(display.texts[2], "Games: 1");
    EXPECT_EQ(display.texts[4], "Tokens: 50");
    EXPECT_EQ(display.writes[2], 2);
    EXPECT_EQ(display.writes[4], 2);
}

TEST(GameStatistics, UnreadableTokenCountAddsNothing) {
    ScriptedGame game;
    RecordingDisplay display;
    GameStatistics statistics(game, display);
    game.tokens = 12;
    statistics.CountGame(kEndOfGame);
    statistics.CountGame(kBoard);
    game.tokens = -5;
    statistics.CountGame(kEndOfGame);
    EXPECT_EQ(statistics.GamesPlayed(), 2);
    EXPECT_EQ(statistics.TokensWon(), 12);
    EXPECT_EQ(display.texts[4], "Tokens: 12");
}

TEST(GameStatistics, MisreadHugeTokenCountsDoNotWrapTheTotal) {
    ScriptedGame game;
    RecordingDisplay display;
    GameStatistics statistics(game, display);
    game.tokens = INT_MAX - 10;
    statistics.CountGame(kEndOfGame);
    statistics.CountGame(kBoard);
    statistics.CountGame(kEndOfGame);
    EXPECT_EQ(statistics.TokensWon(), INT_MAX);
    EXPECT_EQ(display.texts[4], "Tokens: " + std::to_string(INT_MAX));
}

TEST(GameStatistics, ShowCountersWritesTheStartUpTexts) {
    ScriptedGame game;
    RecordingDisplay display;
    GameStatistics statistics(game, display);
    statistics.ShowCounters();
    EXPECT_EQ(display.texts[2], "Games: 0");
    EXPECT_EQ(display.texts[4], "Tokens: 0");
    EXPECT_EQ(display.writes[3], 0);
}

TEST(GameStatistics, ElapsedTimeTextIsATimeOfDay) {
    struct Case {
        long long seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00:00:00"},     {1, "00:00:01"},     {3723, "01:02:03"},
                          {86399, "23:59:59"}, {86400, "00:00:00"}, {25 * 3600, "01:00:00"},
                          {-30, "00:00:00"}};
    const std::time_t start = 1'700'000'000;
    for (const Case& c : cases)
        EXPECT_EQ(GameStatistics::ElapsedTimeText(start, start + c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace vexmora
