#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ticker/TickerRecord.h"

namespace vexmora {

// The largest news file taken, downloaded or read: a file is a few kilobytes of news.
inline constexpr std::size_t kMaxTickerFileBytes = std::size_t{1} << 20;

// Parses the news file: records of five non-empty lines (start, end, seconds, tag, text), lines
// ended by any run of CR and LF, everything after the first NUL byte ignored. A start or end line
// without a blank or hyphen between date and time stops the parse; the records completed before
// it are returned, in file order. An unfinished last record is dropped.
std::vector<TickerRecord> ParseTickerFile(std::string_view fileText);

}  // namespace vexmora
