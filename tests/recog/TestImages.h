#pragma once

// Small helpers that build the pictures the recogniser tests read.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/Bitmap.h"

namespace vexmora::testing {

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// A 24-bit bitmap filled with one colour.
inline Bitmap FilledBitmap(int width, int height, std::uint32_t colour, int bits = 24) {
    Bitmap bitmap = *Bitmap::Create(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, colour);
    return bitmap;
}

// Paints a run profile (rows of runs closed by 0, ended by any negative value) with its top-left
// corner at (x, y): each row starts with a background run, then ink and background alternate.
// Background runs are left as they are. Returns the number of rows painted.
inline int PaintProfile(Bitmap& bitmap, int x, int y, std::span<const int> profile, std::uint32_t ink) {
    int row = 0;
    int column = 0;
    bool inkRun = false;
    for (const int value : profile) {
        if (value < 0)
            break;
        if (value == 0) {
            ++row;
            column = 0;
            inkRun = false;
            continue;
        }
        if (inkRun)
            for (int i = 0; i < value; ++i)
                bitmap.SetPixel(x + column + i, y + row, ink);
        column += value;
        inkRun = !inkRun;
    }
    return row;
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vexmora::testing
