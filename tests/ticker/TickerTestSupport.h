#pragma once

#include <cstdio>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "ticker/TickerRecord.h"

namespace vexmora {

inline void PrintTo(const TickerTime& t, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    *os << text;
}

inline void PrintTo(const TickerRecord& r, std::ostream* os) {
    *os << "{start=";
    if (r.start)
        PrintTo(*r.start, os);
    else
        *os << "unreadable";
    *os << " end=";
    if (r.end)
        PrintTo(*r.end, os);
    else
        *os << "unreadable";
    *os << " seconds=" << r.seconds << " tag='" << r.tag << "' text='" << r.text << "'}";
}

inline TickerTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return TickerTime{year, month, day, hour, minute, second};
}

// Moves a wall-clock time by whole seconds, across minutes, days and years.
inline TickerTime AddSeconds(const TickerTime& t, long seconds) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    std::time_t linear = timegm(&tm) + seconds;
    gmtime_r(&linear, &tm);
    return At(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// A clock that moves only when the test moves it.
struct VirtualClock {
    TickerTime now;
    LocalTimeSource Source() {
        return [this] { return now; };
    }
    void Advance(long seconds) { now = AddSeconds(now, seconds); }
};

}  // namespace vexmora
