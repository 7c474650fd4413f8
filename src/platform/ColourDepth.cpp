#include "platform/ColourDepth.h"

#include <array>

namespace vexmora {
namespace {

// The ways a channel of fewer bits is widened to 8 bits.
enum Widening { kScaled, kRepeated, kZeroFilled, kWideningCount };

int Widen(int kept, int bits, Widening widening) {
    switch (widening) {
        case kScaled:
            return kept * 255 / ((1 << bits) - 1);
        case kRepeated:
            return ((kept << (8 - bits)) | (kept >> (2 * bits - 8))) & 0xFF;
        default:
            return kept << (8 - bits);
    }
}

// Whether each 8-bit value is what a widening of `bits` bits yields.
struct WideningTable {
    std::array<std::array<bool, 256>, kWideningCount> possible{};
    explicit WideningTable(int bits) {
        for (int w = 0; w < kWideningCount; ++w)
            for (int kept = 0; kept < (1 << bits); ++kept)
                possible[w][static_cast<std::size_t>(Widen(kept, bits, static_cast<Widening>(w)))] = true;
    }
};

}  // namespace

std::uint8_t CutChannel(std::uint8_t value, int bits) {
    if (bits >= 8 || bits <= 0)
        return value;
    return static_cast<std::uint8_t>(Widen(value >> (8 - bits), bits, kScaled));
}

void CutToChannelBits(Bitmap& bitmap, ChannelBits bits) {
    if (bitmap.BitsPerPixel() != 24 && bitmap.BitsPerPixel() != 32)
        return;
    const int step = bitmap.BitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* pixel = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += step) {
            pixel[0] = CutChannel(pixel[0], bits.blue);
            pixel[1] = CutChannel(pixel[1], bits.green);
            pixel[2] = CutChannel(pixel[2], bits.red);
        }
    }
}

ChannelBits DetectChannelBits(const Bitmap& bitmap) {
    if ((bitmap.BitsPerPixel() != 24 && bitmap.BitsPerPixel() != 32) || bitmap.Empty())
        return {};
    // Which values occur on each channel (blue, green, red).
    std::array<std::array<bool, 256>, 3> seen{};
    const int step = bitmap.BitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* pixel = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += step)
            for (int c = 0; c < 3; ++c)
                seen[static_cast<std::size_t>(c)][pixel[c]] = true;
    }
    const auto keeps = [&](std::size_t channel, int bits) {
        const WideningTable table(bits);
        for (const auto& possible : table.possible) {
            bool all = true;
            for (int v = 0; v < 256 && all; ++v)
                all = !seen[channel][static_cast<std::size_t>(v)] || possible[static_cast<std::size_t>(v)];
            if (all)
                return true;
        }
        return false;
    };
    if (keeps(0, kChannelBits565.blue) && keeps(1, kChannelBits565.green) && keeps(2, kChannelBits565.red))
        return kChannelBits565;
    return {};
}

}  // namespace vexmora
