#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Bitmap.h"

namespace vexmora {

class CxFile;

// Image types: a plain in-memory image, and the BMP file format of the writer.
inline constexpr std::uint32_t kImageTypePlain = 0;
inline constexpr std::uint32_t kImageTypeBmp = 1;

// Largest block an image may hold (header, colour table and pixels), in bytes. Larger sizes are
// refused like a failed allocation; a whole 4K screen at 24 bits is about 25 MB.
inline constexpr std::uint64_t kMaxImageBytes = std::uint64_t{256} << 20;

// A 0x00BBGGRR colour as the RGBQUAD value a pixel reads back as: blue in the low byte.
constexpr std::uint32_t QuadFromColour(std::uint32_t colour) {
    return static_cast<std::uint32_t>(BlueOf(colour)) | (static_cast<std::uint32_t>(GreenOf(colour)) << 8) |
           (static_cast<std::uint32_t>(RedOf(colour)) << 16);
}

// The header of a device-independent bitmap, as stored at the start of the image's block.
struct DibHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: rows are stored bottom row first
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
inline constexpr std::size_t kDibHeaderBytes = 40;

// One device-independent bitmap in memory: header, colour table and pixel rows in one block
// (the DibBlock), rows stored bottom row first and padded to 4 bytes. Every pixel examination of
// a screen image passes through one of these.
//
// Pixel coordinates of PixelColor and SetPixelColor count stored rows: y = 0 is the bottom row.
// Colours going in are 0x00BBGGRR; pixels coming out are RGBQUAD values (blue in the low byte).
class CxImage {
public:
    explicit CxImage(std::uint32_t imageType = kImageTypePlain);
    virtual ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // A new block of width x height pixels at 1, 4, 8 or 24 bits (other depths round up, deeper
    // than 8 becomes 24); the pixels are not cleared, the colour table is. Null on failure, with
    // LastErrorText set, and always null on a view.
    std::uint8_t* Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                         std::uint32_t imageType);
    // Replaces the content with a copy of a bitmap (32-bit pixels become 24-bit); false on failure.
    bool CreateFromBitmap(const Bitmap& bitmap);
    // Frees the block; false (and nothing freed) on a view.
    bool Destroy();

    int Width() const { return m_header.width; }
    int Height() const { return m_header.height; }
    int RowStride() const { return static_cast<int>(m_stride); }
    bool IsPaletted() const { return m_header.clrUsed != 0; }

    // Stored row n (0 is the bottom row); null outside the image or without a block.
    std::uint8_t* Bits(int storedRow = 0) { return RowPointer(storedRow); }
    const std::uint8_t* Bits(int storedRow = 0) const { return RowPointer(storedRow); }

    // The RGBQUAD colour of a pixel; outside the image the colour of pixel (0, 0), or the
    // background colour (0) without a block.
    std::uint32_t PixelColor(int x, int storedY) const;
    // Writes a 0x00BBGGRR colour (the nearest table entry on a paletted image); outside: ignored.
    void SetPixelColor(int x, int storedY, std::uint32_t colour);
    // The colour-table entry nearest to an RGBQUAD colour; 0 on a 24-bit image or without a block.
    std::uint8_t NearestPaletteIndex(std::uint32_t rgbQuad);

    // A new bitmap of the same size, depth and pixels; nothing without a block.
    std::optional<Bitmap> ToBitmap() const;
    // Writes the image to a file in the given format (kImageTypeBmp); false when it fails.
    bool Save(const std::string& fileName, std::uint32_t imageType);
    // Writes the image to an open file in the given format; false when it fails.
    bool Encode(CxFile* file, std::uint32_t imageType);

    // The text of the last failure; empty when none.
    const std::string& LastErrorText() const { return m_lastError; }

protected:
    // A view of another image's block: same header and pixels; it never frees the block.
    explicit CxImage(CxImage& viewed, std::uint32_t imageType);

    void SetLastError(const char* text);
    // Writes the header copy into the block.
    void RefreshBlockHeader();
    std::size_t BlockSize() const;
    const std::uint8_t* Block() const { return m_block; }
    const DibHeader& Header() const { return m_header; }

private:
    std::uint8_t* RowPointer(int storedRow) const {
        if (!m_block || storedRow < 0 || storedRow >= m_header.height)
            return nullptr;
        return m_firstRow + static_cast<std::size_t>(storedRow) * m_stride;
    }
    std::uint8_t* ColourTable() const { return m_block ? m_block + kDibHeaderBytes : nullptr; }
    unsigned PaletteIndexAt(int x, int storedY) const;

    DibHeader m_header;
    std::uint8_t* m_block = nullptr;     // the DibBlock
    std::uint8_t* m_firstRow = nullptr;  // first stored (bottom) row inside the block
    std::uint32_t m_stride = 0;
    const CxImage* m_viewOf = nullptr;  // set on a view, which never frees the block
    std::uint32_t m_imageType = kImageTypePlain;
    std::string m_lastError;
    int m_backgroundIndex = -1;
    std::uint32_t m_backgroundColour = 0;
    int m_dpiX = 96;
    int m_dpiY = 96;
    // NearestPaletteIndex remembers its last question and answer.
    bool m_paletteCacheValid = false;
    std::uint32_t m_paletteCacheColour = 0;
    std::uint8_t m_paletteCacheIndex = 0;
};

// The BMP writer: only ever a view of an image, made for the length of one write.
class CxImageBMP : public CxImage {
public:
    explicit CxImageBMP(CxImage& viewed) : CxImage(viewed, kImageTypeBmp) {}
    // Writes file header, colour table and rows; false on a null file, no image or a short write.
    bool Encode(CxFile* file);
};

}  // namespace vexmora
