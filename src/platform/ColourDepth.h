#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/Bitmap.h"

namespace vexmora {

// How many bits of each colour channel the screen keeps. Captures widen every channel to 8
// bits, so on a screen of fewer bits a colour comes back up to WideningError() away from the
// colour that was drawn (16-bit screens keep 5 bits of red and blue, 6 of green).
struct ChannelBits {
    int red = 8;
    int green = 8;
    int blue = 8;

    // The largest difference, on any channel, between a colour and the same colour captured.
    int WideningError() const {
        const int fewest = std::min({red, green, blue});
        return fewest >= 8 || fewest <= 0 ? 0 : (1 << (8 - fewest)) - 1;
    }
    bool operator==(const ChannelBits&) const = default;
};

// The channels of a 16-bit screen.
inline constexpr ChannelBits kChannelBits565{5, 6, 5};

// An 8-bit channel value as a screen of `bits` bits keeps it (the high bits), widened back to 8
// bits by scaling, as the X server's visual masks are read: kept * 255 / (2^bits - 1).
std::uint8_t CutChannel(std::uint8_t value, int bits);

// Every pixel of a 24- or 32-bit bitmap cut to the channel bits, as a capture of such a screen
// would return it. Other depths are left alone.
void CutToChannelBits(Bitmap& bitmap, ChannelBits bits);

// The channel bits a 24- or 32-bit picture was taken at: 5-6-5 when every pixel's channels are
// 5, 6 and 5 bits widened back to 8 (by scaling, by repeating the high bits, or with the low
// bits zero, the same way throughout a channel), else 8-8-8.
ChannelBits DetectChannelBits(const Bitmap& bitmap);

}  // namespace vexmora
