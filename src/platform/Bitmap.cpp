#include "platform/Bitmap.h"

#include <cstring>
#include <utility>

namespace vexmora {

namespace {

bool DepthSupported(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<Bitmap> Bitmap::Create(int width, int height, int bitsPerPixel) {
    std::optional<Bitmap> bitmap = CreateUnfilled(width, height, bitsPerPixel);
    if (bitmap && bitmap->m_byteSize > 0)
        std::memset(bitmap->m_pixels.get(), 0, bitmap->m_byteSize);
    return bitmap;
}

std::optional<Bitmap> Bitmap::CreateUnfilled(int width, int height, int bitsPerPixel) {
    Bitmap bitmap;
    if (!bitmap.Reshape(width, height, bitsPerPixel))
        return std::nullopt;
    return bitmap;
}

bool Bitmap::Reshape(int width, int height, int bitsPerPixel) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || !DepthSupported(bitsPerPixel))
        return false;
    // kMaxSide keeps every product below in range of size_t on any 64-bit host.
    const std::size_t stride =
        ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    if (bytes > m_capacity) {
        m_pixels = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
        m_capacity = bytes;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_stride = stride;
    m_byteSize = bytes;
    if (bitsPerPixel <= 8)
        m_colourTable.assign(std::size_t{1} << bitsPerPixel, 0);
    else
        m_colourTable.clear();
    ZeroRowPadding();
    return true;
}

// Padding bytes are never pixels, but they are copied and written to files with the rows.
void Bitmap::ZeroRowPadding() {
    const std::size_t used =
        (static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_bitsPerPixel) + 7) / 8;
    if (used == m_stride)
        return;
    for (int y = 0; y < m_height; ++y)
        std::memset(Row(y) + used, 0, m_stride - used);
}

Bitmap::Bitmap(const Bitmap& other)
    : m_width(other.m_width),
      m_height(other.m_height),
      m_bitsPerPixel(other.m_bitsPerPixel),
      m_stride(other.m_stride),
      m_byteSize(other.m_byteSize),
      m_capacity(other.m_byteSize),
      m_pixels(other.m_byteSize > 0 ? std::make_unique_for_overwrite<std::uint8_t[]>(other.m_byteSize)
                                    : nullptr),
      m_colourTable(other.m_colourTable) {
    if (m_byteSize > 0)
        std::memcpy(m_pixels.get(), other.m_pixels.get(), m_byteSize);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this == &other)
        return *this;
    Reshape(other.m_width, other.m_height, other.m_bitsPerPixel);
    if (m_byteSize > 0)
        std::memcpy(m_pixels.get(), other.m_pixels.get(), m_byteSize);
    m_colourTable = other.m_colourTable;
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_bitsPerPixel(std::exchange(other.m_bitsPerPixel, 24)),
      m_stride(std::exchange(other.m_stride, 0)),
      m_byteSize(std::exchange(other.m_byteSize, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_pixels(std::move(other.m_pixels)),
      m_colourTable(std::move(other.m_colourTable)) {
    other.m_colourTable.clear();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_bitsPerPixel = std::exchange(other.m_bitsPerPixel, 24);
        m_stride = std::exchange(other.m_stride, 0);
        m_byteSize = std::exchange(other.m_byteSize, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_pixels = std::move(other.m_pixels);
        m_colourTable = std::move(other.m_colourTable);
        other.m_colourTable.clear();
    }
    return *this;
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
