#pragma once

#include <cstdint>
#include <span>

namespace vexmora {

// One file of resources/ compiled into the program, found by the number in its name (157.bmp).
struct EmbeddedFile {
    int number = 0;
    std::span<const std::uint8_t> bytes;
};

// The bitmaps of resources/bitmaps/, in no particular order.
std::span<const EmbeddedFile> ProgramBitmaps();

}  // namespace vexmora
