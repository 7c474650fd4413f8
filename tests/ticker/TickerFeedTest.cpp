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

namespace vexmora {
namespace {

// Sets TZ for one scope.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

TEST(LocalStandardTime, IgnoresDaylightSavingTime) {
    // POSIX zone rules, so that no time zone database is needed.
    const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
    const char* kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";
    const struct {
        const char* zone;
        std::time_t moment;
        TickerTime expected;
    } kCases[] = {
        {"UTC0", 1719835200, At(2024, 7, 1, 12, 0)},           // 2024-07-01 12:00 UTC
        {kCentralEurope, 1719835200, At(2024, 7, 1, 13, 0)},   // the wall clock says 14:00
        {kCentralEurope, 1705320000, At(2024, 1, 15, 13, 0)},  // 2024-01-15 12:00 UTC, winter
        {kNewYork, 1719835200, At(2024, 7, 1, 7, 0)},          // the wall clock says 08:00
        {kNewYork, 1705320000, At(2024, 1, 15, 7, 0)},
        {kSydney, 1705320000, At(2024, 1, 15, 22, 0)},  // southern summer: the wall clock says 23:00
        {kSydney, 1719835200, At(2024, 7, 1, 22, 0)},
        {kCentralEurope, 1704067199, At(2024, 1, 1, 0, 59, 59)},  // still 2023 in UTC
    };
    for (const auto& c : kCases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(LocalStandardTime(c.moment), c.expected) << c.zone << " " << c.moment;
    }
}

}  // namespace
}  // namespace vexmora
