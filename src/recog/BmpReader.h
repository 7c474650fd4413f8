#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Bitmap.h"

namespace vexmora {

// Reads a BMP file held in memory: uncompressed 1-, 4-, 8-, 24- and 32-bit images (32 bits also
// with the usual blue, green, red masks), rows bottom-up or top-down. 24- and 32-bit images
// become 24-bit bitmaps, paletted ones keep their depth and colour table. Anything else, and any
// file whose fields do not fit its length, gives nothing.
std::optional<Bitmap> DecodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace vexmora
