// Feeds arbitrary bytes to the news file parser, then composes the ticker text at the moments
// the records themselves name (where they start and end, so that records are active), and runs
// the strip's scrolling over the composed text. Checks that the text is the active records'
// texts joined by the separator and that every frame stays inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/TickerDefaults.h"
#include "ticker/TickerFile.h"
#include "ticker/TickerScroller.h"
#include "ticker/TickerText.h"

namespace {

using namespace vexmora;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckComposed(const std::vector<TickerRecord>& records, const std::vector<std::string>& tags,
                   int counter, const TickerTime& now) {
    const std::string text = ComposeTickerText(records, tags, counter, now);
    std::string expected;
    for (const TickerRecord& record : records) {
        if (!IsTickerRecordActive(record, tags, counter, now))
            continue;
        if (!expected.empty())
            expected += kTickerSeparator;
        expected += record.text;
    }
    Check(text == expected);

    // The strip over the composed text, for a few widths in characters.
    for (const std::size_t fitting : {std::size_t{0}, std::size_t{1}, std::size_t{12}, text.size()}) {
        TickerScroller scroller;
        for (int tick = 0; tick < 64; ++tick) {
            const TickerFrame frame = scroller.NextFrame(text.size(), fitting);
            Check(frame.start == 0 || frame.start < text.size());
            Check(!frame.wrap || text.size() - frame.start < fitting);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<TickerRecord> records =
        ParseTickerFile(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::vector<std::string> tags = MainWindowTickerTags();
    std::vector<TickerTime> moments = {TickerTime{2024, 6, 1, 12, 0, 0}};
    for (const TickerRecord& record : records) {
        if (record.start)
            moments.push_back(*record.start);
        if (record.end)
            moments.push_back(*record.end);
        if (moments.size() > 8)
            break;
    }
    for (const TickerTime& now : moments)
        for (const int counter : {0, 1, 59, 1000})
            CheckComposed(records, tags, counter, now);
    return 0;
}
