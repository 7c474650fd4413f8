#include "ticker/TickerScroller.h"

namespace vexmora {

TickerFrame TickerScroller::NextFrame(std::size_t length, std::size_t fitting) {
    if (fitting >= length)
        return {};
    // The text may have changed to a shorter one since the last frame.
    if (m_offset >= length)
        m_offset = 0;
    const TickerFrame frame{m_offset, length - m_offset < fitting};
    if (++m_offset >= length)
        m_offset = 0;
    return frame;
}

}  // namespace vexmora
