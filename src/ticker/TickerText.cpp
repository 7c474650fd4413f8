#include "ticker/TickerText.h"

#include <algorithm>

namespace vexmora {

bool IsTickerRecordActive(const TickerRecord& record, const std::vector<std::string>& acceptedTags,
                          int counter, const TickerTime& now) {
    if (!record.start || !record.end)
        return false;
    const bool accepted =
        std::find(acceptedTags.begin(), acceptedTags.end(), record.tag) != acceptedTags.end();
    return accepted && *record.start <= now && now <= *record.end && counter < record.seconds;
}

std::string ComposeTickerText(const std::vector<TickerRecord>& records,
                              const std::vector<std::string>& acceptedTags, int counter,
                              const TickerTime& now) {
    std::string result;
    bool first = true;
    for (const TickerRecord& record : records) {
        if (!IsTickerRecordActive(record, acceptedTags, counter, now))
            continue;
        if (!first)
            result += kTickerSeparator;
        result += record.text;
        first = false;
    }
    return result;
}

}  // namespace vexmora
