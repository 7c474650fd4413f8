#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/Bitmap.h"

namespace vexmora {

// Screenshot files larger than this are not read: a BMP of an 8K screen at 32 bits is 133 MB.
inline constexpr std::size_t kMaxScreenshotFileBytes = std::size_t{160} << 20;
// Images of more pixels are refused on their header, before any pixel is decoded: 8K screens
// (7680x4320) pass, while a small PNG that inflates to gigabytes does not.
inline constexpr std::uint64_t kMaxScreenshotPixels = std::uint64_t{8192} * 8192;

// A saved screenshot as a 24-bit bitmap: PNG (every colour type and bit depth, interlaced or not;
// alpha is dropped, 16-bit channels keep their high byte) or BMP. Nothing, with a reason in
// error, for anything else, a damaged file or an image of more than maxPixels.
std::optional<Bitmap> DecodeScreenshot(std::span<const std::uint8_t> bytes, std::string& error,
                                       std::uint64_t maxPixels = kMaxScreenshotPixels);
// DecodeScreenshot of a regular file of at most kMaxScreenshotFileBytes.
std::optional<Bitmap> ReadScreenshot(const std::filesystem::path& file, std::string& error);

}  // namespace vexmora
