#include "ticker/TickerRecord.h"

#include <ctime>

namespace vexmora {

TickerTime SystemLocalTime() {
    return LocalStandardTime(std::time(nullptr));
}

}  // namespace vexmora
