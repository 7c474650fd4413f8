#include "recog/Screenshot.h"

#include <cstring>

#include "files/ReadFile.h"
#include "recog/BmpReader.h"
#include "recog/PngDecoder.h"

namespace vexmora {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::optional<Bitmap> DecodeAnyBmp(std::span<const std::uint8_t> bytes, std::string& error,
                                   std::uint64_t maxPixels) {
    // Width and height sit at bytes 18 and 22 of every BMP this reads; the height's sign only
    // gives the row order.
    if (bytes.size() >= 26) {
        const auto field = [&](std::size_t at) {
            std::int32_t value;
            std::memcpy(&value, bytes.data() + at, sizeof value);
            return value;
        };
        const std::int64_t width = field(18);
        const std::int64_t height = field(22);
        if (width > 0 &&
            static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height < 0 ? -height : height) >
                maxPixels) {
            error = "BMP too large";
            return std::nullopt;
        }
    }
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

}  // namespace

std::optional<Bitmap> DecodeScreenshot(std::span<const std::uint8_t> bytes, std::string& error,
                                       std::uint64_t maxPixels) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return DecodePng(bytes, error, maxPixels);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return DecodeAnyBmp(bytes, error, maxPixels);
    error = "not a PNG or BMP image";
    return std::nullopt;
}

std::optional<Bitmap> ReadScreenshot(const std::filesystem::path& file, std::string& error) {
    const std::u8string utf8 = file.u8string();
    const FileContents contents =
        ReadFileWithin(std::string(utf8.begin(), utf8.end()), kMaxScreenshotFileBytes);
    if (contents.status != ReadFileStatus::Read) {
        error = DescribeReadFailure(contents.status, kMaxScreenshotFileBytes);
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(contents.bytes.data());
    return DecodeScreenshot({data, contents.bytes.size()}, error);
}

}  // namespace vexmora
