#pragma once

#include <cstddef>

namespace vexmora {

// What one frame of the ticker draws: the text from `start` on, followed by the separator and the
// whole text again when `wrap` is set.
struct TickerFrame {
    std::size_t start = 0;
    bool wrap = false;
    friend bool operator==(const TickerFrame&, const TickerFrame&) = default;
};

// The character-by-character scrolling of a text too wide for the ticker window. Every tick of the
// repaint timer takes one frame, which moves the text one character to the left; a text that fits
// stands still.
class TickerScroller {
public:
    // The frame for this tick of a text of `length` characters of which `fitting` fit the width.
    TickerFrame NextFrame(std::size_t length, std::size_t fitting);
    // Index of the first character the next scrolling frame shows.
    std::size_t Offset() const { return m_offset; }

private:
    std::size_t m_offset = 0;
};

}  // namespace vexmora
