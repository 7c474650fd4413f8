// The screen reader on the stand-in game's screenshots, shown on the fake desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ScreenFixtures.h"
#include "VectorWordList.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;

// The screen-state position each reference image on a screen stands for.
const std::map<int, int> kPositionOfImage = {
    {171, 0}, {174, 0}, {215, 1}, {213, 2}, {212, 3}, {211, 4}, {189, 5}, {172, 6}, {173, 6}, {190, 7},
    {996, 7}, {997, 7}, {998, 7}, {186, 8}, {187, 8}, {184, 9}, {185, 9}, {191, 11}, {201, 12},
};

// The positions the reader probes on each screen kind.
std::set<int> ProbedPositions(int kind) {
    switch (kind) {
    case 1: return {3, 4, 12, 11, 7, 5, 9, 8, 0};
    case 2: return {7};
    case 3: return {0};
    case 4: return {6};
    case 5: return {1};
    default: return {};
    }
}

// What the reading should say: 'X' where the screen shows the element of a probed position.
std::string ExpectedState(const ScreenFixture& fixture) {
    std::string state(GameScreen::kProbeCount, '.');
    const std::set<int> probed = ProbedPositions(fixture.Kind());
    for (const auto& reference : fixture.truth["references"]) {
        if (!reference["id"].is_number())
            continue;
        const auto position = kPositionOfImage.find(reference["id"].get<int>());
        if (position != kPositionOfImage.end() && probed.count(position->second))
            state[position->second] = 'X';
    }
    return state;
}

class ScreenFixtureTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::optional<ScreenFixture> loaded = LoadScreenFixture(GetParam());
        ASSERT_TRUE(loaded) << GetParam();
        fixture.emplace(std::move(*loaded));
        window = ShowFixture(fake, *fixture);
    }

    // Locates the game area, trying every region once; true when found.
    bool Locate() {
        for (int tick = 0; tick < 6; ++tick) {
            if (screen.LocateGameArea())
                return true;
        }
        return false;
    }

    FakePlatform fake;
    GameScreen screen{fake.desktop, fake.desktop, fake.input, fake.clock, fake.events};
    std::optional<ScreenFixture> fixture;
    WindowId window = kNoWindow;
};

TEST_P(ScreenFixtureTest, LocatedWithinSixTicksAndStaysLocked) {
    ASSERT_TRUE(Locate());
    EXPECT_EQ(screen.ScreenKind(), fixture->Kind());
    EXPECT_EQ(screen.GameOrigin(), fixture->Origin());
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(screen.LocateGameArea());
        EXPECT_EQ(screen.SearchPhase(), 7);
        EXPECT_EQ(screen.ScreenKind(), fixture->Kind());
        EXPECT_EQ(screen.GameOrigin(), fixture->Origin());
    }
}

TEST_P(ScreenFixtureTest, EveryProbeReadsWhatTheScreenShows) {
    ASSERT_TRUE(Locate());
    EXPECT_EQ(screen.ReadScreen(), ExpectedState(*fixture));
    EXPECT_EQ(screen.LastScreenState(), ExpectedState(*fixture));
}

TEST_P(ScreenFixtureTest, FastAndLiteralSearchesReadTheSame) {
    const std::vector<int> table = ReadsEveryGlyphAsA();
    screen.SetLetterTemplates(table);
    ASSERT_TRUE(Locate());
    const std::string fastState = screen.ReadScreen();
    const std::string fastBoard = screen.BoardText();
    const std::vector<Point> fastTiles = screen.TilePositions();
    const std::vector<Point> fastFallback = screen.FallbackPoints();
    const auto fastRects = screen.ProbeRects();
    screen.SetSearchMode(SearchMode::Literal);
    EXPECT_EQ(screen.ReadScreen(), fastState);
    EXPECT_EQ(screen.BoardText(), fastBoard);
    EXPECT_EQ(screen.TilePositions(), fastTiles);
    EXPECT_EQ(screen.FallbackPoints(), fastFallback);
    EXPECT_EQ(screen.ProbeRects(), fastRects);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFixtureTest, ::testing::ValuesIn(ScreenFixtureNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace vexmora
