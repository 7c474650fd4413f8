#include "recog/BitmapUtilities.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vexmora {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Is a pixel's blue, green and red each within tolerance of a colour's? Each channel is one
// unsigned comparison against the range [value - tolerance, value + tolerance] cut to 0..255.
class ChannelRanges {
public:
    ChannelRanges(std::uint32_t colour, int tolerance) {
        const int values[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
        m_none = tolerance < 0;
        const int reach = std::clamp(tolerance, 0, 255);
        for (int i = 0; i < 3; ++i) {
            m_low[i] = std::max(values[i] - reach, 0);
            m_span[i] = static_cast<unsigned>(std::min(values[i] + reach, 255) - m_low[i]);
        }
    }
    bool Match(const std::uint8_t* bgr) const {
        // Bitwise and, not &&: no branch per channel in the row loops.
        return !m_none & (static_cast<unsigned>(bgr[0] - m_low[0]) <= m_span[0]) &
               (static_cast<unsigned>(bgr[1] - m_low[1]) <= m_span[1]) &
               (static_cast<unsigned>(bgr[2] - m_low[2]) <= m_span[2]);
    }

private:
    bool m_none = false;
    int m_low[3] = {};
    unsigned m_span[3] = {};
};

// A paletted pixel (RGBQUAD) against a 0x00BBGGRR colour, channel by channel within tolerance.
bool QuadWithin(std::uint32_t quad, std::uint32_t colour, int tolerance) {
    return std::abs(static_cast<int>(quad & 0xFF) - BlueOf(colour)) <= tolerance &&
           std::abs(static_cast<int>((quad >> 8) & 0xFF) - GreenOf(colour)) <= tolerance &&
           std::abs(static_cast<int>((quad >> 16) & 0xFF) - RedOf(colour)) <= tolerance;
}

}  // namespace

long ThresholdImage(CxImage& image, std::uint32_t colour, std::uint32_t background, int tolerance) {
    const int width = image.Width();
    const int height = image.Height();
    if (!image.Bits())
        return 0;
    long count = 0;
    if (!image.IsPaletted()) {
        const ChannelRanges ranges(colour, tolerance);
        const std::uint8_t ink[3] = {static_cast<std::uint8_t>(BlueOf(colour)),
                                     static_cast<std::uint8_t>(GreenOf(colour)),
                                     static_cast<std::uint8_t>(RedOf(colour))};
        const std::uint8_t paper[3] = {static_cast<std::uint8_t>(BlueOf(background)),
                                       static_cast<std::uint8_t>(GreenOf(background)),
                                       static_cast<std::uint8_t>(RedOf(background))};
        for (int row = 0; row < height; ++row) {
            std::uint8_t* p = image.Bits(row);
            for (int x = 0; x < width; ++x, p += 3) {
                const bool match = ranges.Match(p);
                const std::uint8_t* out = match ? ink : paper;
                p[0] = out[0];
                p[1] = out[1];
                p[2] = out[2];
                count += match;
            }
        }
        return count;
    }
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const bool match = QuadWithin(image.PixelColor(x, row), colour, tolerance);
            image.SetPixelColor(x, row, match ? colour : background);
            count += match;
        }
    }
    return count;
}

bool ThresholdBitmap(const Bitmap& source, std::uint32_t colour, std::uint32_t background, int tolerance,
                     std::optional<Bitmap>& out) {
    CxImage image;
    if (!image.CreateFromBitmap(source)) {
        out.reset();
        return false;
    }
    const long count = ThresholdImage(image, colour, background, tolerance);
    out = image.ToBitmap();
    return count > 0;
}

bool FindColourInImage(const CxImage& image, std::uint32_t colour, Point& point, int left, int top, int right,
                       int bottom, ScanDirection direction, bool inclusive, int colourTolerance) {
    const long long width = image.Bits() ? image.Width() : 0;
    const long long height = image.Bits() ? image.Height() : 0;
    long long l = std::max(left, 0);
    long long t = std::max(top, 0);
    long long r = right;
    long long b = bottom;
    if (inclusive) {
        ++r;
        ++b;
    }
    l = std::min(l, width);
    r = std::min(r, width);
    t = std::min(t, height);
    b = std::min(b, height);
    if (l == width || t == height)
        return false;
    point = {-1, -1};

    const bool paletted = image.IsPaletted();
    const ChannelRanges ranges(colour, colourTolerance);
    const std::uint32_t quad = QuadFromColour(colour);
    auto findInRow = [&](long long y) {
        const int storedRow = static_cast<int>(height - 1 - y);
        if (!paletted) {
            const std::uint8_t* p = image.Bits(storedRow) + l * 3;
            for (long long x = l; x < r; ++x, p += 3) {
                if (ranges.Match(p)) {
                    point = {static_cast<int>(x), static_cast<int>(y)};
                    return true;
                }
            }
            return false;
        }
        for (long long x = l; x < r; ++x) {
            if ((image.PixelColor(static_cast<int>(x), storedRow) & 0x00FFFFFFu) == quad) {
                point = {static_cast<int>(x), static_cast<int>(y)};
                return true;
            }
        }
        return false;
    };
    if (direction == ScanDirection::Down) {
        for (long long y = t; y < b; ++y)
            if (findInRow(y))
                return true;
    } else {
        for (long long y = b - 1; y >= t; --y)
            if (findInRow(y))
                return true;
    }
    return false;
}

bool FindColourInRect(const Bitmap& bitmap, std::uint32_t colour, Point& point, int left, int top, int right,
                      int bottom, ScanDirection direction, bool inclusive, int colourTolerance) {
    CxImage image;
    image.CreateFromBitmap(bitmap);
    return FindColourInImage(image, colour, point, left, top, right, bottom, direction, inclusive,
                             colourTolerance);
}

std::uint32_t ImagePixelHash(const CxImage& image) {
    std::uint32_t hash = 0xFFFFFFFFu;
    if (!image.Bits() || image.IsPaletted())
        return hash;
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * 3;
    for (int top = 0; top < image.Height(); ++top) {
        const std::uint8_t* p = image.Bits(image.Height() - 1 - top);
        for (std::size_t i = 0; i < rowBytes; ++i)
            hash = ~(kCrcTable[(hash ^ p[i]) & 0xFF] ^ (hash >> 8));
    }
    return hash;
}

bool BitmapPixelHash(const Bitmap& bitmap, std::uint32_t& hash) {
    CxImage image;
    image.CreateFromBitmap(bitmap);
    hash = ImagePixelHash(image);
    return true;
}

bool SaveBitmapFile(const Bitmap& bitmap, const std::string& fileName) {
    CxImage image;
    image.CreateFromBitmap(bitmap);
    return image.Save(fileName, kImageTypeBmp);
}

}  // namespace vexmora
