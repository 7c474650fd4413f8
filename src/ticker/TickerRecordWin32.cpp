// The Windows side of LocalStandardTime: the zone's standard offset from the system's time zone
// settings, so that daylight saving time never moves the news by an hour.
#include <windows.h>

#include <ctime>

#include "ticker/TickerRecord.h"

namespace vexmora {

TickerTime LocalStandardTime(std::time_t moment) {
    // UTC = local time + Bias; standard time adds StandardBias (0 in nearly every zone).
    TIME_ZONE_INFORMATION zone{};
    const long biasMinutes =
        GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID ? 0 : zone.Bias + zone.StandardBias;
    const std::time_t standard = moment - std::time_t{biasMinutes} * 60;
    std::tm fields{};
    gmtime_s(&fields, &standard);  // the C runtime's thread-safe UTC; arguments swapped
    return TickerTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                      fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

}  // namespace vexmora
