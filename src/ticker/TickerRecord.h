#pragma once

#include <compare>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace vexmora {

// A moment in local standard time (daylight saving time ignored all year), to the second: the
// news file's times are written so. Fields are calendar values as people write
// them: full year, month 1..12, day 1..31, hour 0..23.
struct TickerTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Field by field, year first: for valid calendar values this is chronological order.
    friend auto operator<=>(const TickerTime&, const TickerTime&) = default;
};

// Returns the current local time; injected so that tests run the ticker on virtual time.
using LocalTimeSource = std::function<TickerTime()>;

// The moment as local standard time: in summer an hour behind the wall clock of zones that move
// their clocks.
TickerTime LocalStandardTime(std::time_t moment);
// The current moment as local standard time.
TickerTime SystemLocalTime();

// One news item of the ticker file.
struct TickerRecord {
    // First and last moment the item may show; empty when the line could not be read as a date
    // and time, which keeps the item from ever showing.
    std::optional<TickerTime> start;
    std::optional<TickerTime> end;
    // How many ticks of the once-a-second counter the item stays in the ticker after it starts.
    int seconds = 0;
    // Audience tag, compared exactly with the accepted tags.
    std::string tag;
    // The news text, shown unchanged.
    std::string text;
    friend bool operator==(const TickerRecord&, const TickerRecord&) = default;
};

}  // namespace vexmora
