#include "platform/Bitmap.h"

namespace vexmora {

Bitmap::Bitmap(int width, int height, int bitsPerPixel, std::size_t stride)
    : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_stride(stride),
      m_pixels(stride * static_cast<std::size_t>(height), 0) {
    if (bitsPerPixel <= 8)
        m_colourTable.assign(std::size_t{1} << bitsPerPixel, 0);
}

std::optional<Bitmap> Bitmap::Create(int width, int height, int bitsPerPixel) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 24: case 32: break;
    default: return std::nullopt;
    }
    // kMaxSide keeps every product below in range of size_t on any 64-bit host.
    const std::size_t stride =
        ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
    return Bitmap(width, height, bitsPerPixel, stride);
}

std::uint32_t Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::uint8_t* row = Row(y);
    if (m_bitsPerPixel >= 24) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * (m_bitsPerPixel / 8);
        return Rgb(p[2], p[1], p[0]);
    }
    const int bit = x * m_bitsPerPixel;
    const int shift = 8 - m_bitsPerPixel - (bit % 8);
    const unsigned index = (row[bit / 8] >> shift) & ((1u << m_bitsPerPixel) - 1);
    const std::uint32_t quad = m_colourTable[index];
    return Rgb((quad >> 16) & 0xFF, (quad >> 8) & 0xFF, quad & 0xFF);
}

void Bitmap::SetPixel(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_bitsPerPixel < 24)
        return;
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * (m_bitsPerPixel / 8);
    p[0] = static_cast<std::uint8_t>(BlueOf(colour));
    p[1] = static_cast<std::uint8_t>(GreenOf(colour));
    p[2] = static_cast<std::uint8_t>(RedOf(colour));
}

}  // namespace vexmora
