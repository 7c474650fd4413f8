#include "ticker/TickerFeed.h"

#include <climits>
#include <utility>

#include "ticker/TickerText.h"

namespace vexmora {

TickerFeed::TickerFeed(std::vector<TickerRecord> records, std::vector<std::string> acceptedTags,
                       LocalTimeSource now)
    : m_records(std::move(records)), m_acceptedTags(std::move(acceptedTags)), m_now(std::move(now)) {}

std::string TickerFeed::FirstText() const {
    return ComposeTickerText(m_records, m_acceptedTags, 0, m_now());
}

std::string TickerFeed::OnSecond() {
    std::string text = ComposeTickerText(m_records, m_acceptedTags, m_counter, m_now());
    // Saturate rather than overflow in a program left running for decades.
    if (m_counter < INT_MAX)
        ++m_counter;
    return text;
}

bool TickerFeed::IsNewText(const std::string& text) {
    if (m_lastText == text)
        return false;
    m_lastText = text;
    return true;
}

}  // namespace vexmora
