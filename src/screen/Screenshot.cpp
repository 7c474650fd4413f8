#include "screen/Screenshot.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "recog/BmpReader.h"

namespace vexmora {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger decoded images are refused rather than allocated.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{256} << 20;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    std::size_t at = 8;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0;
    std::vector<std::uint8_t> compressed;
    bool sawHeader = false;
    bool sawEnd = false;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) {
            error = "truncated PNG chunk";
            return std::nullopt;
        }
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = &bytes[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length < 13) {
                error = "short PNG header";
                return std::nullopt;
            }
            width = BigEndian32(data);
            height = BigEndian32(data + 4);
            const int depth = data[8];
            const int colourType = data[9];
            if (depth != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                error = "unsupported PNG (only 8-bit, non-interlaced images are read)";
                return std::nullopt;
            }
            switch (colourType) {
            case 0: channels = 1; break;
            case 2: channels = 3; break;
            case 4: channels = 2; break;
            case 6: channels = 4; break;
            default: error = "unsupported PNG colour type"; return std::nullopt;
            }
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
            break;
        }
        at += 12 + length;
    }
    if (!sawHeader || !sawEnd || compressed.empty()) {
        error = "incomplete PNG";
        return std::nullopt;
    }
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(Bitmap::kMaxSide) ||
        height > static_cast<std::uint32_t>(Bitmap::kMaxSide)) {
        error = "PNG size out of range";
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    const std::uint64_t total = static_cast<std::uint64_t>(rowBytes + 1) * height;
    if (total > kMaxDecodedBytes) {
        error = "PNG too large";
        return std::nullopt;
    }
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(total));
    uLongf rawLength = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawLength, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawLength != raw.size()) {
        error = "damaged PNG image data";
        return std::nullopt;
    }

    std::optional<Bitmap> bitmap = Bitmap::Create(static_cast<int>(width), static_cast<int>(height), 24);
    if (!bitmap) {
        error = "PNG size out of range";
        return std::nullopt;
    }
    std::vector<std::uint8_t> previous(rowBytes, 0);
    std::vector<std::uint8_t> current(rowBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* line = &raw[y * (rowBytes + 1)];
        const int filter = line[0];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int left = i >= static_cast<std::size_t>(channels) ? current[i - channels] : 0;
            const int up = previous[i];
            const int upLeft = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: error = "damaged PNG row filter"; return std::nullopt;
            }
            current[i] = static_cast<std::uint8_t>(line[1 + i] + predicted);
        }
        std::uint8_t* out = bitmap->Row(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x, out += 3) {
            const std::uint8_t* p = &current[x * static_cast<std::size_t>(channels)];
            const bool grey = channels <= 2;
            out[0] = grey ? p[0] : p[2];  // blue
            out[1] = grey ? p[0] : p[1];
            out[2] = p[0];                // red
        }
        previous.swap(current);
    }
    return bitmap;
}

}  // namespace

std::optional<Bitmap> DecodeScreenshot(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return DecodePng(bytes, error);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        std::optional<Bitmap> bitmap = DecodeBmp(bytes);
        if (!bitmap) {
            error = "damaged or unsupported BMP";
            return std::nullopt;
        }
        if (bitmap->BitsPerPixel() == 24)
            return bitmap;
        // Paletted screenshots become 24-bit like every capture.
        std::optional<Bitmap> full = Bitmap::Create(bitmap->Width(), bitmap->Height(), 24);
        for (int y = 0; full && y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x)
                full->SetPixel(x, y, bitmap->Pixel(x, y));
        return full;
    }
    error = "not a PNG or BMP image";
    return std::nullopt;
}

std::optional<Bitmap> ReadScreenshot(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeScreenshot(bytes, error);
}

}  // namespace vexmora
