#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vexmora {

// Owned pixels in memory, top row first. 24- and 32-bit pixels are stored blue, green, red
// (and one unused byte for 32 bits); 1-, 4- and 8-bit pixels are indexes into the colour table,
// the leftmost pixel in the highest bits of its byte. Rows are padded to a multiple of 4 bytes.
class Bitmap {
public:
    // Largest width or height accepted; larger requests fail instead of allocating.
    static constexpr int kMaxSide = 16384;

    // A zero-filled bitmap, or nothing when the size or depth is not supported.
    // Depth is 1, 4, 8, 24 or 32; paletted bitmaps get a zeroed table of 2^depth entries.
    static std::optional<Bitmap> Create(int width, int height, int bitsPerPixel);
    // As Create, but the pixels are left unset for a caller that writes every one of them (a
    // copy, a capture); only the row padding is zeroed.
    static std::optional<Bitmap> CreateUnfilled(int width, int height, int bitsPerPixel);

    // An empty 24-bit bitmap.
    Bitmap() = default;
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap() = default;

    // Gives the bitmap a new size and depth as CreateUnfilled would, keeping its storage when it
    // is large enough, so that a bitmap refilled again and again allocates only once. False, and
    // the bitmap unchanged, when the size or depth is not supported.
    bool Reshape(int width, int height, int bitsPerPixel);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    std::size_t Stride() const { return m_stride; }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    std::uint8_t* Row(int y) { return m_pixels.get() + static_cast<std::size_t>(y) * m_stride; }
    const std::uint8_t* Row(int y) const { return m_pixels.get() + static_cast<std::size_t>(y) * m_stride; }
    std::uint8_t* Data() { return m_pixels.get(); }
    const std::uint8_t* Data() const { return m_pixels.get(); }
    std::size_t ByteSize() const { return m_byteSize; }

    // Colour table entries as RGBQUAD values: blue in the low byte, then green, red, 0.
    std::vector<std::uint32_t>& ColourTable() { return m_colourTable; }
    const std::vector<std::uint32_t>& ColourTable() const { return m_colourTable; }

    // Colour of a pixel as 0x00BBGGRR (red in the low byte); 0 for a point outside.
    std::uint32_t Pixel(int x, int y) const;
    // Sets a 24- or 32-bit pixel from 0x00BBGGRR; points outside and paletted bitmaps are ignored.
    void SetPixel(int x, int y, std::uint32_t colour);

private:
    void ZeroRowPadding();

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 24;
    std::size_t m_stride = 0;
    std::size_t m_byteSize = 0;
    std::size_t m_capacity = 0;  // bytes allocated, at least m_byteSize
    std::unique_ptr<std::uint8_t[]> m_pixels;
    std::vector<std::uint32_t> m_colourTable;
};

// Colour helpers for 0x00BBGGRR values.
constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red & 0xFF) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
           (static_cast<std::uint32_t>(blue & 0xFF) << 16);
}
constexpr int RedOf(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(std::uint32_t colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int BlueOf(std::uint32_t colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

}  // namespace vexmora
