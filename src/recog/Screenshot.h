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
// Images of more pixels are refused on their header, before any pixel is decoded: a screenshot of
// the game window is at most one screen, and the largest screens are 8K (7680x4320, and DCI's
// 8192x4320), which pass. A small PNG that would inflate to more does not: decoding costs time
// and memory by the pixel (the largest admitted picture is 106 MB as a 24-bit bitmap).
inline constexpr std::uint64_t kMaxScreenshotPixels = std::uint64_t{8192} * 4320;

// A saved screenshot as a 24-bit bitmap: PNG (every colour type and bit depth, interlaced or not;
// alpha is dropped, 16-bit channels keep their high byte) or BMP. Nothing, with a reason in
// error, for anything else, a damaged file or an image of more than maxPixels.
std::optional<Bitmap> DecodeScreenshot(std::span<const std::uint8_t> bytes, std::string& error,
                                       std::uint64_t maxPixels = kMaxScreenshotPixels);
// DecodeScreenshot of a regular file of at most kMaxScreenshotFileBytes.
std::optional<Bitmap> ReadScreenshot(const std::filesystem::path& file, std::string& error);

}  // namespace vexmora
