// PNG and BMP screenshots as image tools write them: every PNG colour type and bit depth,
// interlaced or not, and files that would decode to gigabytes.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "recog/Screenshot.h"

namespace vexmora {
namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 7;

struct PngCase {
    const char* name;
    int colourType;
    int depth;
    bool interlaced = false;
};

// A sample of channel `channel` at (x, y) that the depth can hold.
int Sample(int x, int y, int channel, int depth) {
    const int levels = depth >= 8 ? 256 : 1 << depth;
    return (x * 37 + y * 11 + channel * 71) % levels;
}

// The sample as 8 bits, as a 24-bit capture would hold it.
int SampleAs8Bits(int sample, int depth) {
    return depth >= 8 ? sample : sample * 255 / ((1 << depth) - 1);
}

// Five colours, or fewer where the depth cannot index five.
int PaletteSize(int depth) {
    return std::min(5, 1 << depth);
}

std::uint32_t PaletteColour(int index) {
    return static_cast<std::uint32_t>((index * 40) | ((index * 90) << 8) | ((index * 150 % 256) << 16));
}

int PaletteIndex(int x, int y, int depth) {
    return (x + 2 * y) % PaletteSize(depth);
}

int Channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// Has libpng write into the bytes of file.
void WriteInto(png_structp png, std::vector<std::uint8_t>& file) {
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        [](png_structp) {});
}

// Writes the case's image with libpng, packing samples as the depth asks.
std::vector<std::uint8_t> WritePng(const PngCase& c) {
    std::vector<std::uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteInto(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, c.depth, c.colourType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[5];
        for (int i = 0; i < PaletteSize(c.depth); ++i) {
            const std::uint32_t colour = PaletteColour(i);
            palette[i] = {static_cast<png_byte>(colour), static_cast<png_byte>(colour >> 8),
                          static_cast<png_byte>(colour >> 16)};
        }
        png_set_PLTE(png, info, palette, PaletteSize(c.depth));
        const png_byte transparency[2] = {0, 128};  // half-transparent entries still read as colours
        png_set_tRNS(png, info, transparency, 2, nullptr);
    }
    png_write_info(png, info);
    const int channels = Channels(c.colourType);
    const int bitsPerPixel = channels * c.depth;
    std::vector<std::vector<png_byte>> rows(kHeight,
                                            std::vector<png_byte>((kWidth * bitsPerPixel + 7) / 8 + 1));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int channel = 0; channel < channels; ++channel) {
                const int sample = c.colourType == PNG_COLOR_TYPE_PALETTE ? PaletteIndex(x, y, c.depth)
                                                                          : Sample(x, y, channel, c.depth);
                const int bit = (x * channels + channel) * c.depth;
                if (c.depth == 16) {
                    rows[y][bit / 8] = static_cast<png_byte>(sample);
                    rows[y][bit / 8 + 1] = 0x5A;  // the low byte, dropped on reading
                } else {
                    rows[y][bit / 8] |= static_cast<png_byte>(sample << (8 - c.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::uint32_t ExpectedColour(const PngCase& c, int x, int y) {
    if (c.colourType == PNG_COLOR_TYPE_PALETTE)
        return PaletteColour(PaletteIndex(x, y, c.depth));
    const int depth = c.depth;
    const auto channel = [&](int i) {
        return static_cast<std::uint32_t>(SampleAs8Bits(Sample(x, y, i, depth), depth));
    };
    if (Channels(c.colourType) <= 2)
        return channel(0) * 0x010101u;
    return channel(0) | (channel(1) << 8) | (channel(2) << 16);
}

const PngCase kPngCases[] = {
    {"grey1", PNG_COLOR_TYPE_GRAY, 1},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1},
    {"palette2", PNG_COLOR_TYPE_PALETTE, 2},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8},
    {"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"greyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16},
    {"rgba8", PNG_COLOR_TYPE_RGBA, 8},
    {"rgba16", PNG_COLOR_TYPE_RGBA, 16},
    {"interlacedGrey2", PNG_COLOR_TYPE_GRAY, 2, true},
    {"interlacedPalette8", PNG_COLOR_TYPE_PALETTE, 8, true},
    {"interlacedRgba16", PNG_COLOR_TYPE_RGBA, 16, true},
};

TEST(Screenshot, EveryPngColourTypeAndDepthReadsAs24BitColours) {
    for (const PngCase& c : kPngCases) {
        const std::vector<std::uint8_t> file = WritePng(c);
        std::string error;
        const std::optional<Bitmap> image = DecodeScreenshot(file, error);
        ASSERT_TRUE(image) << c.name << ": " << error;
        EXPECT_EQ(image->BitsPerPixel(), 24) << c.name;
        ASSERT_EQ(image->Width(), kWidth) << c.name;
        ASSERT_EQ(image->Height(), kHeight) << c.name;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(image->Pixel(x, y), ExpectedColour(c, x, y)) << c.name << " at " << x << "," << y;
    }
}

// The start of a grey PNG of the given size: its header, then one row of image data, as the
// start of a file that would decode to width x height bytes. Whether that happens must be decided
// on the header.
std::vector<std::uint8_t> PngStart(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteInto(png, file);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);

    std::vector<Bytef> row(width + 1, 0);
    std::vector<Bytef> data(compressBound(static_cast<uLong>(row.size())));
    uLongf dataSize = static_cast<uLongf>(data.size());
    compress(data.data(), &dataSize, row.data(), static_cast<uLong>(row.size()));
    std::vector<std::uint8_t> chunk = {'I', 'D', 'A', 'T'};
    chunk.insert(chunk.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(dataSize));
    const auto put32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    put32(static_cast<std::uint32_t>(dataSize));
    file.insert(file.end(), chunk.begin(), chunk.end());
    put32(static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    return file;
}

TEST(Screenshot, ImagesOfTooManyPixelsAreRefusedOnTheirHeader) {
    const struct {
        std::uint32_t width;
        std::uint32_t height;
    } kTooLarge[] = {{16000, 16000}, {16384, 4097}, {8193, 8192}, {8192, 8192},
                     {8192, 4321},   {4321, 8192},  {16384, 2161}};
    for (const auto size : kTooLarge) {
        std::string error;
        EXPECT_FALSE(DecodeScreenshot(PngStart(size.width, size.height), error)) << size.width;
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
    // A BMP says its size at the same early point.
    std::vector<std::uint8_t> bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    const std::uint32_t side = 16000;
    for (const int at : {18, 22})
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<std::uint8_t>(side >> (8 * i));
    std::string error;
    EXPECT_FALSE(DecodeScreenshot(bmp, error));
    EXPECT_EQ(error, "BMP too large");
}

TEST(Screenshot, AnEightKScreenIsWithinTheLimits) {
    EXPECT_LE(std::uint64_t{7680} * 4320, kMaxScreenshotPixels);
    EXPECT_LE(std::uint64_t{8192} * 4320, kMaxScreenshotPixels);
    // The file of an 8K screen as an uncompressed 32-bit BMP.
    EXPECT_LE(std::size_t{7680} * 4320 * 4 + 138, kMaxScreenshotFileBytes);
}

// The memory this process has held at its most since the last ResetPeakMemory, in bytes; 0 where
// the system does not tell.
std::uint64_t PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Starts the peak over from the memory held now; false where the system cannot.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// A PNG of one colour in every pixel, written with libpng row by row.
std::vector<std::uint8_t> WritePlainPng(std::uint32_t width, std::uint32_t height, const PngCase& c) {
    std::vector<std::uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteInto(png, file);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_IHDR(png, info, width, height, c.depth, c.colourType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const std::vector<png_byte> row(
        std::size_t{width} * static_cast<std::size_t>(Channels(c.colourType) * c.depth / 8), 0x9C);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (std::uint32_t y = 0; y < height; ++y)
            png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// The largest pictures admitted, from files of a few hundred KB: a 16-bit RGBA one and an
// interlaced one. Each is decoded row by row into the 24-bit bitmap, so the peak is that bitmap
// (3 bytes a pixel) and a few rows, never a copy at the file's depth (8 bytes a pixel).
TEST(Screenshot, TheLargestAdmittedPngsDecodeInUnderFourBytesAPixel) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' own memory hides the decoder's";
#endif
    constexpr std::uint32_t kWidth8K = 8192;
    constexpr std::uint32_t kHeight8K = 4320;
    ASSERT_EQ(std::uint64_t{kWidth8K} * kHeight8K, kMaxScreenshotPixels);
    const PngCase kLargest[] = {
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16},
        {"interlacedRgb8", PNG_COLOR_TYPE_RGB, 8, true},
    };
    for (const PngCase& c : kLargest) {
        const std::vector<std::uint8_t> file = WritePlainPng(kWidth8K, kHeight8K, c);
        EXPECT_LT(file.size(), std::size_t{1} << 20) << c.name;
        if (!ResetPeakMemory() || PeakMemory() == 0)
            GTEST_SKIP() << "no peak memory figure on this system";
        const std::uint64_t before = PeakMemory();
        std::string error;
        std::optional<Bitmap> image = DecodeScreenshot(file, error);
        const std::uint64_t peak = PeakMemory() - before;
        ASSERT_TRUE(image) << c.name << ": " << error;
        EXPECT_EQ(image->Pixel(kWidth8K - 1, kHeight8K - 1), 0x9C9C9Cu) << c.name;
        EXPECT_LT(peak, std::uint64_t{kWidth8K} * kHeight8K * 4) << c.name;
        std::printf("%s %ux%u from %zu bytes: peak %.1f MB over %.1f MB of bitmap\n", c.name, kWidth8K,
                    kHeight8K, file.size(), static_cast<double>(peak) / 1e6,
                    static_cast<double>(image->ByteSize()) / 1e6);
    }
}

TEST(Screenshot, DamagedPngsGiveReasonsNotImages) {
    const std::vector<std::uint8_t> good = WritePng({"rgb8", PNG_COLOR_TYPE_RGB, 8});
    std::vector<std::uint8_t> badCrc = good;
    badCrc[20] ^= 0x40;  // inside the header chunk
    const std::vector<std::uint8_t> inputs[] = {
        std::vector<std::uint8_t>(good.begin(), good.begin() + 8),
        std::vector<std::uint8_t>(good.begin(), good.begin() + 40),
        std::vector<std::uint8_t>(good.begin(), good.end() - 20),
        badCrc,
    };
    for (const auto& input : inputs) {
        std::string error;
        EXPECT_FALSE(DecodeScreenshot(input, error)) << input.size();
        EXPECT_NE(error.find("PNG"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vexmora
