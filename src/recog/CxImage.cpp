#include "recog/CxImage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "recog/CxIOFile.h"

namespace vexmora {
namespace {

constexpr char kSizeText[] = "CxImage::Create : width and height must be greater than zero";
constexpr char kAllocationText[] = "CxImage::Create can't allocate memory";
constexpr char kConversionText[] = "GetDIBits failed";
constexpr char kUnknownFormatText[] = "Encode: Unknown format";
constexpr char kNullFileText[] = "null file handler";
constexpr char kNullImageText[] = "null image!!!";
constexpr char kWriteFailedText[] = "Encode: write failed";
constexpr std::size_t kMaxErrorText = 255;
constexpr std::size_t kFileHeaderBytes = 14;

// Pixels per metre for a resolution in dots per inch, rounded to nearest.
std::int32_t PelsPerMeter(int dpi) {
    return static_cast<std::int32_t>(std::floor(dpi * 10000.0 / 254.0 + 0.5));
}

void Put16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

CxImage::CxImage(std::uint32_t imageType) : m_imageType(imageType) {
    m_header.xPelsPerMeter = PelsPerMeter(m_dpiX);
    m_header.yPelsPerMeter = PelsPerMeter(m_dpiY);
}

CxImage::CxImage(CxImage& viewed, std::uint32_t imageType)
    : m_header(viewed.m_header),
      m_block(viewed.m_block),
      m_firstRow(viewed.m_firstRow),
      m_stride(viewed.m_stride),
      m_viewOf(&viewed),
      m_imageType(imageType),
      m_backgroundIndex(viewed.m_backgroundIndex),
      m_backgroundColour(viewed.m_backgroundColour),
      m_dpiX(viewed.m_dpiX),
      m_dpiY(viewed.m_dpiY) {}

CxImage::~CxImage() {
    Destroy();
}

bool CxImage::Destroy() {
    if (m_viewOf)
        return false;
    std::free(m_block);
    m_block = nullptr;
    m_firstRow = nullptr;
    return true;
}

void CxImage::SetLastError(const char* text) {
    m_lastError.assign(text, std::min(std::strlen(text), kMaxErrorText));
}

std::uint8_t* CxImage::Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                              std::uint32_t imageType) {
    if (!Destroy())
        return nullptr;
    if (width == 0 || height == 0) {
        SetLastError(kSizeText);
        return nullptr;
    }
    const std::uint16_t depth = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : 24;
    const std::uint32_t colours = depth == 24 ? 0 : (1u << depth);

    // Sizes are worked out in 64 bits and capped, so that a huge request is refused instead of
    // wrapping into a small allocation.
    const std::uint64_t stride = ((std::uint64_t{width} * depth + 31) / 32) * 4;
    const std::uint64_t imageBytes = stride * height;
    const std::uint64_t blockBytes = kDibHeaderBytes + std::uint64_t{colours} * 4 + imageBytes;
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || blockBytes > kMaxImageBytes) {
        SetLastError(kAllocationText);
        return nullptr;
    }
    auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(blockBytes)));
    if (!block) {
        SetLastError(kAllocationText);
        return nullptr;
    }

    m_header.size = kDibHeaderBytes;
    m_header.width = static_cast<std::int32_t>(width);
    m_header.height = static_cast<std::int32_t>(height);
    m_header.planes = 1;
    m_header.bitCount = depth;
    m_header.compression = 0;
    m_header.sizeImage = static_cast<std::uint32_t>(imageBytes);
    m_header.xPelsPerMeter = PelsPerMeter(m_dpiX);
    m_header.yPelsPerMeter = PelsPerMeter(m_dpiY);
    m_header.clrUsed = colours;
    m_header.clrImportant = 0;
    m_stride = static_cast<std::uint32_t>(stride);
    m_imageType = imageType;
    m_paletteCacheValid = false;

    m_block = block;
    std::memset(m_block + kDibHeaderBytes, 0, std::size_t{colours} * 4);
    RefreshBlockHeader();
    m_firstRow = m_block + kDibHeaderBytes + std::size_t{colours} * 4;
    return m_block;
}

bool CxImage::CreateFromBitmap(const Bitmap& bitmap) {
    if (!Destroy())
        return false;
    const int bits = bitmap.BitsPerPixel();
    if (!Create(static_cast<std::uint32_t>(bitmap.Width()), static_cast<std::uint32_t>(bitmap.Height()),
                static_cast<std::uint32_t>(bits), kImageTypePlain))
        return false;
    if (IsPaletted() && bitmap.ColourTable().size() != m_header.clrUsed) {
        // A paletted bitmap whose table does not fit its depth cannot be converted.
        Destroy();
        SetLastError(kConversionText);
        return false;
    }

    const int height = Height();
    if (bits == 32) {
        const int width = Width();
        for (int top = 0; top < height; ++top) {
            const std::uint8_t* in = bitmap.Row(top);
            std::uint8_t* out = RowPointer(height - 1 - top);
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    } else {
        // Same depth and the same stride rule: rows copy as they are, in reverse order.
        for (int top = 0; top < height; ++top)
            std::memcpy(RowPointer(height - 1 - top), bitmap.Row(top), m_stride);
    }
    if (IsPaletted()) {
        std::uint8_t* table = ColourTable();
        for (std::uint32_t i = 0; i < m_header.clrUsed; ++i)
            Put32(table + 4 * i, bitmap.ColourTable()[i] & 0x00FFFFFFu);
    }
    return true;
}

unsigned CxImage::PaletteIndexAt(int x, int storedY) const {
    const std::uint8_t* row = RowPointer(storedY);
    const int depth = m_header.bitCount;
    const int bit = x * depth;
    const int shift = 8 - depth - (bit % 8);
    return (row[bit / 8] >> shift) & ((1u << depth) - 1);
}

std::uint32_t CxImage::PixelColor(int x, int storedY) const {
    if (!m_block)
        return m_backgroundColour;
    if (x < 0 || storedY < 0 || x >= Width() || storedY >= Height()) {
        x = 0;
        storedY = 0;
    }
    if (!IsPaletted()) {
        const std::uint8_t* p = RowPointer(storedY) + static_cast<std::size_t>(x) * 3;
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (m_backgroundColour & 0xFF000000u);
    }
    const std::uint8_t* entry = ColourTable() + 4 * PaletteIndexAt(x, storedY);
    return static_cast<std::uint32_t>(entry[0]) | (static_cast<std::uint32_t>(entry[1]) << 8) |
           (static_cast<std::uint32_t>(entry[2]) << 16) | (static_cast<std::uint32_t>(entry[3]) << 24);
}

void CxImage::SetPixelColor(int x, int storedY, std::uint32_t colour) {
    if (!m_block || x < 0 || storedY < 0 || x >= Width() || storedY >= Height())
        return;
    std::uint8_t* row = RowPointer(storedY);
    if (!IsPaletted()) {
        std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
        p[0] = static_cast<std::uint8_t>(BlueOf(colour));
        p[1] = static_cast<std::uint8_t>(GreenOf(colour));
        p[2] = static_cast<std::uint8_t>(RedOf(colour));
        return;
    }
    const unsigned index = NearestPaletteIndex(QuadFromColour(colour));
    const int depth = m_header.bitCount;
    const int bit = x * depth;
    const int shift = 8 - depth - (bit % 8);
    const unsigned mask = ((1u << depth) - 1) << shift;
    row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((index << shift) & mask));
}

std::uint8_t CxImage::NearestPaletteIndex(std::uint32_t rgbQuad) {
    if (!m_block || !IsPaletted())
        return 0;
    const std::uint32_t colour = rgbQuad & 0x00FFFFFFu;
    if (m_paletteCacheValid && m_paletteCacheColour == colour)
        return m_paletteCacheIndex;

    const int blue = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int red = static_cast<int>((colour >> 16) & 0xFF);
    const std::uint32_t entries = m_header.clrImportant ? m_header.clrImportant : m_header.clrUsed;
    const std::uint8_t* table = ColourTable();
    long best = 200000;
    std::uint8_t bestIndex = 0;
    for (std::uint32_t i = 0; i < entries && i < m_header.clrUsed; ++i) {
        const std::uint8_t* entry = table + 4 * i;
        const long db = entry[0] - blue;
        const long dg = entry[1] - green;
        const long dr = entry[2] - red;
        const long distance = db * db + dg * dg + dr * dr;
        if (distance < best) {
            best = distance;
            bestIndex = static_cast<std::uint8_t>(i);
            if (distance == 0)
                break;
        }
    }
    m_paletteCacheValid = true;
    m_paletteCacheColour = colour;
    m_paletteCacheIndex = bestIndex;
    return bestIndex;
}

std::optional<Bitmap> CxImage::ToBitmap() const {
    if (!m_block)
        return std::nullopt;
    auto bitmap = Bitmap::Create(Width(), Height(), m_header.bitCount);
    if (!bitmap || bitmap->Stride() != m_stride)
        return std::nullopt;
    const int height = Height();
    for (int top = 0; top < height; ++top)
        std::memcpy(bitmap->Row(top), RowPointer(height - 1 - top), m_stride);
    if (IsPaletted()) {
        const std::uint8_t* table = ColourTable();
        for (std::uint32_t i = 0; i < m_header.clrUsed; ++i) {
            const std::uint8_t* entry = table + 4 * i;
            bitmap->ColourTable()[i] = static_cast<std::uint32_t>(entry[0]) |
                                       (static_cast<std::uint32_t>(entry[1]) << 8) |
                                       (static_cast<std::uint32_t>(entry[2]) << 16);
        }
    }
    return bitmap;
}

void CxImage::RefreshBlockHeader() {
    if (!m_block)
        return;
    std::uint8_t* out = m_block;
    Put32(out + 0, m_header.size);
    Put32(out + 4, static_cast<std::uint32_t>(m_header.width));
    Put32(out + 8, static_cast<std::uint32_t>(m_header.height));
    Put16(out + 12, m_header.planes);
    Put16(out + 14, m_header.bitCount);
    Put32(out + 16, m_header.compression);
    Put32(out + 20, m_header.sizeImage);
    Put32(out + 24, static_cast<std::uint32_t>(m_header.xPelsPerMeter));
    Put32(out + 28, static_cast<std::uint32_t>(m_header.yPelsPerMeter));
    Put32(out + 32, m_header.clrUsed);
    Put32(out + 36, m_header.clrImportant);
}

std::size_t CxImage::BlockSize() const {
    return kDibHeaderBytes + std::size_t{m_header.clrUsed} * 4 + m_header.sizeImage;
}

bool CxImage::Save(const std::string& fileName, std::uint32_t imageType) {
    std::FILE* stream = std::fopen(fileName.c_str(), "wb");
    if (!stream)
        return false;
    bool ok;
    {
        CxIOFile file(stream, /*ownsStream=*/false);
        ok = Encode(&file, imageType);
    }
    // A file that could not be written out completely is not left behind half-written.
    ok = (std::fclose(stream) == 0) && ok;
    if (!ok)
        std::remove(fileName.c_str());
    return ok;
}

bool CxImage::Encode(CxFile* file, std::uint32_t imageType) {
    if (imageType != kImageTypeBmp) {
        SetLastError(kUnknownFormatText);
        return false;
    }
    CxImageBMP view(*this);
    const bool ok = view.Encode(file);
    if (!ok)
        m_lastError = view.LastErrorText();
    return ok;
}

bool CxImageBMP::Encode(CxFile* file) {
    if (!file) {
        SetLastError(kNullFileText);
        return false;
    }
    if (!Block()) {
        SetLastError(kNullImageText);
        return false;
    }
    RefreshBlockHeader();
    const std::size_t blockBytes = BlockSize();
    const std::size_t pixelOffset = kFileHeaderBytes + kDibHeaderBytes + std::size_t{Header().clrUsed} * 4;
    std::uint8_t header[kFileHeaderBytes] = {'B', 'M'};
    Put32(header + 2, static_cast<std::uint32_t>(kFileHeaderBytes + blockBytes));
    Put32(header + 10, static_cast<std::uint32_t>(pixelOffset));
    // A short write is a failure: the file on disk would not be a whole image.
    if (file->Write(header, kFileHeaderBytes, 1) != 1 || file->Write(Block(), blockBytes, 1) != 1) {
        SetLastError(kWriteFailedText);
        return false;
    }
    return true;
}

}  // namespace vexmora
