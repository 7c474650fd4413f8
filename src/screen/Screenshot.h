#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/Bitmap.h"

namespace vexmora {

// A saved screenshot as a 24-bit bitmap: PNG (8 bits per channel, grey, grey with alpha, RGB or
// RGBA, not interlaced; alpha is dropped) or BMP. Nothing, with a reason in error, for anything
// else or a damaged file.
std::optional<Bitmap> DecodeScreenshot(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<Bitmap> ReadScreenshot(const std::filesystem::path& file, std::string& error);

}  // namespace vexmora
