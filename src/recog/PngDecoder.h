#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Bitmap.h"

namespace vexmora {

// A whole PNG file as a 24-bit bitmap, as DecodeScreenshot (Screenshot.h) describes: every colour
// type and bit depth, interlaced or not; alpha dropped, 16-bit channels keeping their high byte.
// Nothing, with a reason in error, for a damaged file or an image of more than maxPixels, which
// is refused on its header. Decoded by libpng (ScreenshotPng.cpp) or, on Windows, by the Windows
// Imaging Component (ScreenshotPngWin32.cpp).
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                std::uint64_t maxPixels);

}  // namespace vexmora
