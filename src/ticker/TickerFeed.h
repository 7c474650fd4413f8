#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ticker/TickerRecord.h"

namespace vexmora {

// The running ticker's text over time: the parsed records, the accepted tags and the
// once-a-second counter. Driven by the ticker's one-second timer; knows nothing of windows.
class TickerFeed {
public:
    TickerFeed(std::vector<TickerRecord> records, std::vector<std::string> acceptedTags, LocalTimeSource now);

    // The text to show when the ticker window appears (counter 0; the counter does not move).
    std::string FirstText() const;
    // One tick of the one-second timer: the text for the current counter, then the counter moves
    // on by one. An empty text means nothing is active any more and the ticker ends.
    std::string OnSecond();
    // Ticks taken so far.
    int Counter() const { return m_counter; }
    // Whether `text` differs from the one last passed here (every text differs from none), and
    // remembers it: the window is handed a text only when it changes, since a news text may be a
    // megabyte and the counter ticks every second.
    bool IsNewText(const std::string& text);

private:
    std::vector<TickerRecord> m_records;
    std::vector<std::string> m_acceptedTags;
    LocalTimeSource m_now;
    int m_counter = 0;
    std::optional<std::string> m_lastText;
};

}  // namespace vexmora
