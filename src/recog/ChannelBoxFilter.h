#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexmora {

// Tests 16 pixels (48 bytes) at a time against a box of colours: bit 3k of the mask is set when
// pixel k has blue, green and red each within the box's range for that channel. 48 bytes are a
// whole number of pixels, so the three 16-byte patterns stay in step with the channels.
class ChannelBoxFilter {
public:
    static constexpr int kPixels = 16;
    static constexpr int kBytes = 48;
    static constexpr std::uint64_t kPixelStarts = 0x249249249249ull;  // bits 0, 3, ..., 45

    // Per channel (blue, green, red) the lowest and highest value let through.
    ChannelBoxFilter(const std::uint8_t low[3], const std::uint8_t high[3]) {
        for (int j = 0; j < kBytes; ++j) {
            m_low[j] = low[j % 3];
            m_high[j] = high[j % 3];
        }
#if defined(__SSE2__)
        for (int chunk = 0; chunk < 3; ++chunk) {
            m_lowVector[chunk] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_low + 16 * chunk));
            m_highVector[chunk] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_high + 16 * chunk));
        }
#endif
    }

    // The colours within tolerance (0 or more) of one colour, channel by channel.
    static ChannelBoxFilter Around(const std::uint8_t* bgr, int tolerance) {
        const int reach = std::clamp(tolerance, 0, 255);
        std::uint8_t low[3];
        std::uint8_t high[3];
        for (int channel = 0; channel < 3; ++channel) {
            low[channel] = static_cast<std::uint8_t>(std::max(bgr[channel] - reach, 0));
            high[channel] = static_cast<std::uint8_t>(std::min(bgr[channel] + reach, 255));
        }
        return ChannelBoxFilter(low, high);
    }

    // The pixel-start bits of the pixels among the first `pixels` (at most 16) at p that pass.
    std::uint64_t Pixels16(const std::uint8_t* p, int pixels) const {
        std::uint64_t mask;
        if (pixels < kPixels) {
            std::uint8_t copy[kBytes] = {};
            std::memcpy(copy, p, static_cast<std::size_t>(pixels) * 3);
            mask = Bytes(copy) & ((std::uint64_t{1} << (3 * pixels)) - 1);
        } else {
            mask = Bytes(p);
        }
        return mask & (mask >> 1) & (mask >> 2) & kPixelStarts;
    }

    // Pixels16 of pixels group to group + 15 (or the last, if fewer) of count pixels at p, all
    // readable: bit 3k stands for pixel group + k. A short last group of a run of at least 16
    // is read as the run's last 16 pixels, without a copy.
    std::uint64_t Group(const std::uint8_t* p, int group, int count) const {
        const int remaining = count - group;
        if (remaining >= kPixels)
            return Pixels16(p + static_cast<std::ptrdiff_t>(group) * 3, kPixels);
        if (count >= kPixels)
            return Pixels16(p + static_cast<std::ptrdiff_t>(count - kPixels) * 3, kPixels) >>
                   (3 * (kPixels - remaining));
        return Pixels16(p + static_cast<std::ptrdiff_t>(group) * 3, remaining);
    }

private:
    std::uint64_t Bytes(const std::uint8_t* p) const {
#if defined(__SSE2__)
        std::uint64_t mask = 0;
        for (int chunk = 0; chunk < 3; ++chunk) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * chunk));
            // A byte below low or above high leaves a non-zero saturated difference.
            const __m128i outside =
                _mm_or_si128(_mm_subs_epu8(m_lowVector[chunk], v), _mm_subs_epu8(v, m_highVector[chunk]));
            mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                        _mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128()))))
                    << (16 * chunk);
        }
        return mask;
#else
        std::uint64_t mask = 0;
        for (int j = 0; j < kBytes; ++j) {
            if (p[j] >= m_low[j] && p[j] <= m_high[j])
                mask |= std::uint64_t{1} << j;
        }
        return mask;
#endif
    }

    std::uint8_t m_low[kBytes] = {};
    std::uint8_t m_high[kBytes] = {};
#if defined(__SSE2__)
    __m128i m_lowVector[3];
    __m128i m_highVector[3];
#endif
};

}  // namespace vexmora
