#include "recog/BmpReader.h"

#include <cstring>

namespace vexmora {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

}  // namespace

std::optional<Bitmap> DecodeBmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFileHeaderBytes + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const std::uint64_t pixelOffset = Get32(bytes, 10);
    const std::uint64_t infoBytes = Get32(bytes, 14);
    // The 40-byte information header and its later extensions (52, 56, 108, 124 bytes) share
    // their first 40 bytes; the old 12-byte core header is not read.
    if (infoBytes < 40 || infoBytes > 124 || kFileHeaderBytes + infoBytes > bytes.size())
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(Get32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(Get32(bytes, 22));
    const std::uint16_t planes = Get16(bytes, 26);
    const std::uint16_t bits = Get16(bytes, 28);
    const std::uint32_t compression = Get32(bytes, 30);
    const std::uint32_t coloursUsed = Get32(bytes, 46);

    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || planes != 1)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;

    std::uint64_t tableAt = kFileHeaderBytes + infoBytes;
    if (compression == kCompressionBitFields) {
        // Only the plain layout of 32-bit pixels, written with explicit masks by many tools.
        if (bits != 32)
            return std::nullopt;
        const std::uint64_t masksAt = infoBytes >= 52 ? kFileHeaderBytes + 40 : tableAt;
        if (masksAt + 12 > bytes.size())
            return std::nullopt;
        if (Get32(bytes, masksAt) != 0x00FF0000u || Get32(bytes, masksAt + 4) != 0x0000FF00u ||
            Get32(bytes, masksAt + 8) != 0x000000FFu)
            return std::nullopt;
        if (infoBytes < 52)
            tableAt += 12;
    } else if (compression != kCompressionNone) {
        return std::nullopt;
    }

    const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
    if (pixelOffset < tableAt || pixelOffset > bytes.size() || stride * height > bytes.size() - pixelOffset)
        return std::nullopt;

    const int outBits = bits <= 8 ? bits : 24;
    auto bitmap = Bitmap::Create(width, height, outBits);
    if (!bitmap)
        return std::nullopt;

    if (bits <= 8) {
        const std::uint32_t tableSize = std::uint32_t{1} << bits;
        const std::uint32_t entries = coloursUsed == 0 ? tableSize : coloursUsed;
        if (entries > tableSize || tableAt + std::uint64_t{entries} * 4 > pixelOffset)
            return std::nullopt;
        for (std::uint32_t i = 0; i < entries; ++i)
            bitmap->ColourTable()[i] = Get32(bytes, tableAt + 4 * i) & 0x00FFFFFFu;
    }

    for (std::int32_t stored = 0; stored < height; ++stored) {
        const std::uint8_t* in = bytes.data() + pixelOffset + stride * stored;
        std::uint8_t* out = bitmap->Row(topDown ? stored : height - 1 - stored);
        if (bits != 32) {
            std::memcpy(out, in, bitmap->Stride());
            continue;
        }
        for (std::int32_t x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return bitmap;
}

}  // namespace vexmora
