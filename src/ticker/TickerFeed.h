#pragma once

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

private:
    std::vector<TickerRecord> m_records;
    std::vector<std::string> m_acceptedTags;
    LocalTimeSource m_now;
    int m_counter = 0;
};

}  // namespace vexmora
