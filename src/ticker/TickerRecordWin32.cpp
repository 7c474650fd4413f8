#include <ctime>

#include "ticker/TickerRecord.h"

namespace vexmora {

TickerTime SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);  // the C runtime's thread-safe local time; arguments swapped
    return TickerTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace vexmora
