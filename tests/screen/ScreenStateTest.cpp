// The screen state's positions, and the layout table's consistency.
#include <gtest/gtest.h>

#include <set>

#include "screen/GameLayout.h"
#include "screen/ScreenState.h"

namespace vexmora {
namespace {

TEST(ScreenState, ReadsAndWritesPositionsOfTextsOfAnyLength) {
    const struct {
        const char* text;
        int position;
        bool shows;
    } cases[] = {
        {"...............", ScreenState::kPlayButton, false},
        {"X..............", ScreenState::kPlayButton, true},
        {".......X.......", ScreenState::kPlayAgainButton, true},
        {"...........X...", ScreenState::kBonusScreen, true},
        {"...........x...", ScreenState::kBonusScreen, false},  // only 'X' counts
        {"XXXX", ScreenState::kPopUp, false},                   // beyond a short text
        {"", ScreenState::kPlayButton, false},
        {"XXXXXXXXXXXXXXX", -1, false},
        {"XXXXXXXXXXXXXXX", ScreenState::kPositionCount, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenState(c.text).Shows(c.position), c.shows) << c.text << " at " << c.position;

    ScreenState state;
    EXPECT_EQ(state.Text(), ScreenState::EmptyText());
    EXPECT_EQ(state.Text().size(), static_cast<std::size_t>(ScreenState::kPositionCount));
    state.Set(ScreenState::kConfirmButton, 'X');
    state.Set(ScreenState::kPositionCount, 'X');  // ignored
    state.Set(-1, 'X');                           // ignored
    EXPECT_EQ(state.Text(), "........X......");
}

TEST(ScreenState, FirstButtonIsTheFirstOfPositionsZeroToSeven) {
    const struct {
        const char* text;
        int first;
    } cases[] = {
        {"...............", -1},
        {"........XX.XX..", -1},  // the board's buttons and screens are not moves
        {"...X.X.........", ScreenState::kContinueButton},
        {".......X.......", ScreenState::kPlayAgainButton},
        {"X......X.......", ScreenState::kPlayButton},
        {"..X", ScreenState::kGiveUpButton},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenState(c.text).FirstButton(), c.first) << c.text;
}

// Every screen kind probes positions that have reference images, each once; positions never
// probed have none; every named position is probed on some screen.
TEST(GameLayout, EachScreenKindProbesPositionsThatHaveImages) {
    std::set<int> probedSomewhere;
    for (const int kind : {layout::kMainBoard, layout::kEndOfGame, layout::kTitleScreen, layout::kReadyScreen,
                           layout::kPausedScreen}) {
        std::set<int> seen;
        for (const int position : layout::ProbesOf(kind)) {
            ASSERT_GE(position, 0);
            ASSERT_LT(position, ScreenState::kPositionCount);
            EXPECT_FALSE(layout::kProbes[static_cast<std::size_t>(position)].references.empty()) << position;
            EXPECT_TRUE(seen.insert(position).second)
                << "kind " << kind << " probes " << position << " twice";
            probedSomewhere.insert(position);
        }
    }
    EXPECT_TRUE(layout::ProbesOf(layout::kNoScreen).empty());
    // The stalled-game button is probed by the board step, not in the main board's round.
    probedSomewhere.insert(ScreenState::kGiveUpButton);
    for (const auto& [position, name] : ScreenState::kPositionNames)
        EXPECT_TRUE(probedSomewhere.count(position)) << name;
    for (std::size_t position = 0; position < layout::kProbes.size(); ++position) {
        const layout::Probe& probe = layout::kProbes[position];
        if (probe.references.empty())
            continue;
        EXPECT_LE(probe.search.left, probe.search.right) << position;
        EXPECT_LE(probe.search.top, probe.search.bottom) << position;
    }
}

}  // namespace
}  // namespace vexmora
