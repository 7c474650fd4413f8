#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ticker/TickerRecord.h"

namespace vexmora {

// Put between two news texts, and between the end of a scrolling text and its repeated start.
inline constexpr std::string_view kTickerSeparator = " ... ";

// True when the record shows at local time `now` with the once-a-second counter at `counter`: its
// tag is one of `acceptedTags` (exact), start <= now <= end, and counter < seconds.
bool IsTickerRecordActive(const TickerRecord& record, const std::vector<std::string>& acceptedTags,
                          int counter, const TickerTime& now);

// The ticker text: the texts of the active records in file order, joined by kTickerSeparator.
// Empty when nothing is to be shown.
std::string ComposeTickerText(const std::vector<TickerRecord>& records,
                              const std::vector<std::string>& acceptedTags, int counter,
                              const TickerTime& now);

}  // namespace vexmora
