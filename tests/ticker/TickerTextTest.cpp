#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TickerTestSupport.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerFile.h"
#include "ticker/TickerText.h"

namespace vexmora {
namespace {

const TickerTime kNow = At(2024, 3, 10, 12, 0, 30);

TickerRecord Active(std::string tag, std::string text, int seconds = 60) {
    return TickerRecord{AddSeconds(kNow, -86400), AddSeconds(kNow, 86400), seconds, std::move(tag),
                        std::move(text)};
}

TEST(ComposeTickerText, RecordShowsWhileCounterIsBelowItsSeconds) {
    const std::vector<TickerRecord> records =
        ParseTickerFile("3/9/2024 12:00 PM\n3/11/2024 12:00 PM\n60\nWORD\nNews!\n");
    for (int counter = 0; counter < 60; ++counter)
        EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), counter, kNow), "News!") << counter;
    EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), 60, kNow), "");
    EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), 1000, kNow), "");
}

TEST(ComposeTickerText, TagsMatchExactly) {
    const std::vector<TickerRecord> records = {Active("word", "lower"), Active("WORD ", "blank"),
                                               Active("Pogo", "mixed"), Active("", "none")};
    EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), 0, kNow), "");
    EXPECT_EQ(ComposeTickerText({Active("POGO", "p")}, {}, 0, kNow), "");
    EXPECT_EQ(ComposeTickerText({Active("word", "lower")}, {"word"}, 0, kNow), "lower");
}

TEST(ComposeTickerText, ActiveTextsJoinedInFileOrder) {
    const std::vector<TickerRecord> records = {Active("ALL", "one"), Active("other", "skipped"),
                                               Active("WORD", "two", 5), Active("POGO", "three")};
    EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), 0, kNow), "one ... two ... three");
    EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), 5, kNow), "one ... three");
    const std::vector<TickerRecord> lastOnly = {Active("x", "a"), Active("WORD", "b")};
    EXPECT_EQ(ComposeTickerText(lastOnly, MainWindowTickerTags(), 0, kNow), "b");
}

TEST(ComposeTickerText, ShowsFromStartToEndInclusive) {
    const TickerRecord record{At(2024, 3, 10, 9, 0), At(2024, 3, 10, 17, 30), 10, "ALL", "day"};
    const std::pair<TickerTime, bool> cases[] = {
        {At(2024, 3, 10, 8, 59, 59), false}, {At(2024, 3, 10, 9, 0, 0), true},
        {At(2024, 3, 10, 17, 30, 0), true},  {At(2024, 3, 10, 17, 30, 1), false},
        {At(2023, 3, 10, 12, 0), false},     {At(2025, 3, 10, 12, 0), false},
        {At(2024, 2, 10, 12, 0), false},     {At(2024, 3, 9, 12, 0), false},
    };
    for (const auto& [now, shows] : cases)
        EXPECT_EQ(IsTickerRecordActive(record, {"ALL"}, 0, now), shows) << testing::PrintToString(now);
}

TEST(ComposeTickerText, UnreadableMomentsNeverShow) {
    const std::vector<TickerRecord> records = ParseTickerFile(
        "1/1/2000 0:00\nsoon 9:00\n99\nALL\nno end\nwhenever x\n1/1/3000 0:00\n99\nALL\nno start\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(ComposeTickerText(records, MainWindowTickerTags(), 0, kNow), "");
}

TEST(ComposeTickerText, NegativeOrZeroSecondsNeverShow) {
    EXPECT_EQ(ComposeTickerText({Active("ALL", "z", 0), Active("ALL", "n", -1)}, {"ALL"}, 0, kNow), "");
}

}  // namespace
}  // namespace vexmora
