#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "TickerTestSupport.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerFeed.h"

namespace vexmora {
namespace {

TEST(TickerFeed, SecondsCountTicksFromTheStart) {
    VirtualClock clock{At(2024, 6, 1, 10, 0)};
    TickerFeed feed({{At(2024, 1, 1, 0, 0), At(2025, 1, 1, 0, 0), 3, "ALL", "three seconds"}},
                    MainWindowTickerTags(), clock.Source());
    EXPECT_EQ(feed.FirstText(), "three seconds");
    EXPECT_EQ(feed.Counter(), 0);
    // The first tick still composes with counter 0: the record shows for ticks 1 to 3.
    for (int tick = 1; tick <= 3; ++tick) {
        clock.Advance(1);
        EXPECT_EQ(feed.OnSecond(), "three seconds") << tick;
    }
    clock.Advance(1);
    EXPECT_EQ(feed.OnSecond(), "");
    EXPECT_EQ(feed.Counter(), 4);
}

TEST(TickerFeed, OnlyChangedTextsAreNew) {
    TickerFeed feed({}, MainWindowTickerTags(), [] { return At(2024, 6, 1, 10, 0); });
    const struct {
        const char* text;
        bool isNew;
    } kSteps[] = {{"", true},      {"", false},         {"news", true}, {"news", false},
                  {"news", false}, {"more news", true}, {"news", true}, {"", true}};
    for (const auto& step : kSteps)
        EXPECT_EQ(feed.IsNewText(step.text), step.isNew) << step.text;
}

TEST(TickerFeed, ClockMovesRecordsOutAndIn) {
    VirtualClock clock{At(2024, 12, 31, 23, 59, 58)};
    TickerFeed feed({{At(2024, 1, 1, 0, 0), At(2024, 12, 31, 23, 59), 1000, "ALL", "old year"},
                     {At(2025, 1, 1, 0, 0), At(2025, 1, 2, 0, 0), 1000, "POGO", "new year"}},
                    MainWindowTickerTags(), clock.Source());
    EXPECT_EQ(feed.FirstText(), "");  // 23:59:58 is past the first record's last minute
    clock.now = At(2024, 12, 31, 23, 58, 59);
    EXPECT_EQ(feed.OnSecond(), "old year");
    clock.Advance(1);
    EXPECT_EQ(feed.OnSecond(), "old year");  // the end minute itself still shows
    clock.Advance(1);
    EXPECT_EQ(feed.OnSecond(), "");
    clock.now = At(2025, 1, 1, 0, 0, 0);
    EXPECT_EQ(feed.OnSecond(), "new year");
}

TEST(TickerFeed, NothingAcceptedGivesEmptyText) {
    VirtualClock clock{At(2024, 6, 1, 10, 0)};
    TickerFeed feed({{At(2024, 1, 1, 0, 0), At(2025, 1, 1, 0, 0), 3, "word", "lower case tag"}},
                    MainWindowTickerTags(), clock.Source());
    EXPECT_EQ(feed.FirstText(), "");
    EXPECT_EQ(feed.OnSecond(), "");
}

}  // namespace
}  // namespace vexmora
