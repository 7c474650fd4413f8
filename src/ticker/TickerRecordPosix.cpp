// The POSIX side of LocalStandardTime: the zone's standard offset from tzset.
#include <ctime>

#include "ticker/TickerRecord.h"

namespace vexmora {

TickerTime LocalStandardTime(std::time_t moment) {
    // tzset fills `timezone`: the zone's standard time in seconds west of UTC.
    tzset();
    const std::time_t standard = moment - timezone;
    std::tm fields{};
    gmtime_r(&standard, &fields);
    return TickerTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                      fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

}  // namespace vexmora
