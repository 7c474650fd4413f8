#include <gtest/gtest.h>

#include <vector>

#include "ticker/TickerScroller.h"

namespace vexmora {
namespace {

TEST(TickerScroller, TextThatFitsStandsStill) {
    TickerScroller scroller;
    for (int paint = 0; paint < 5; ++paint) {
        EXPECT_EQ(scroller.NextFrame(10, 10), (TickerFrame{0, false}));
        EXPECT_EQ(scroller.NextFrame(10, 20), (TickerFrame{0, false}));
        EXPECT_EQ(scroller.NextFrame(0, 0), (TickerFrame{0, false}));
    }
    EXPECT_EQ(scroller.Offset(), 0u);
}

TEST(TickerScroller, LongTextMovesOneCharacterPerPaintAndWraps) {
    TickerScroller scroller;
    std::vector<TickerFrame> frames;
    for (int paint = 0; paint < 12; ++paint)
        frames.push_back(scroller.NextFrame(10, 4));
    // The tail is followed by the separator and the start once fewer than 4 characters remain.
    const std::vector<TickerFrame> expected = {{0, false}, {1, false}, {2, false}, {3, false},
                                               {4, false}, {5, false}, {6, false}, {7, true},
                                               {8, true},  {9, true},  {0, false}, {1, false}};
    EXPECT_EQ(frames, expected);
}

TEST(TickerScroller, OffsetSurvivesTextChangesAndRestartsBeyondTheEnd) {
    TickerScroller scroller;
    for (int paint = 0; paint < 8; ++paint)
        scroller.NextFrame(20, 5);
    EXPECT_EQ(scroller.Offset(), 8u);
    // A longer text keeps the place; a fitting one leaves it alone.
    EXPECT_EQ(scroller.NextFrame(30, 5), (TickerFrame{8, false}));
    EXPECT_EQ(scroller.NextFrame(3, 5), (TickerFrame{0, false}));
    EXPECT_EQ(scroller.Offset(), 9u);
    // A shorter text that the offset lies beyond starts again from its first character.
    EXPECT_EQ(scroller.NextFrame(6, 2), (TickerFrame{0, false}));
    EXPECT_EQ(scroller.NextFrame(6, 2), (TickerFrame{1, false}));
}

TEST(TickerScroller, NothingFitsStillScrolls) {
    TickerScroller scroller;
    EXPECT_EQ(scroller.NextFrame(3, 0), (TickerFrame{0, false}));
    EXPECT_EQ(scroller.NextFrame(3, 0), (TickerFrame{1, false}));
    EXPECT_EQ(scroller.NextFrame(3, 0), (TickerFrame{2, false}));
    EXPECT_EQ(scroller.NextFrame(3, 0), (TickerFrame{0, false}));
}

}  // namespace
}  // namespace vexmora
