#include <gtest/gtest.h>

#include "recog/BitmapResources.h"
#include "recog/BmpReader.h"
#include "recog/TestImages.h"

namespace vexmora {

std::span<const EmbeddedFile> TestBitmaps();

namespace {

const std::filesystem::path kData = VEXMORA_TEST_DATA;

struct Expected {
    int x, y;
    std::uint32_t colour;
};

TEST(DecodeBmp, ReadsEveryLayoutTopRowFirst) {
    struct Case {
        const char* file;
        int width, height, bits;
        std::vector<Expected> pixels;
    };
    const Case cases[] = {
        {"rgb24-bottom-up.bmp",
         3,
         2,
         24,
         {{0, 0, Rgb(255, 0, 0)},
          {1, 0, Rgb(0, 255, 0)},
          {2, 0, Rgb(0, 0, 255)},
          {0, 1, Rgb(255, 255, 255)},
          {1, 1, Rgb(0, 0, 0)},
          {2, 1, Rgb(0x10, 0x20, 0x30)}}},
        {"rgb24-top-down.bmp", 3, 2, 24, {{0, 0, Rgb(255, 0, 0)}, {2, 1, Rgb(0x10, 0x20, 0x30)}}},
        {"pal8-top-down.bmp",
         2,
         2,
         8,
         {{0, 0, Rgb(200, 100, 50)},
          {1, 0, Rgb(0, 0, 0)},
          {0, 1, Rgb(10, 20, 30)},
          {1, 1, Rgb(200, 100, 50)}}},
        {"pal4-full-table.bmp",
         3,
         1,
         4,
         {{0, 0, Rgb(240, 15, 15)}, {1, 0, Rgb(16, 239, 1)}, {2, 0, Rgb(128, 127, 8)}}},
        {"pal1-33-wide.bmp",
         33,
         2,
         1,
         {{0, 0, Rgb(255, 255, 255)},
          {1, 0, Rgb(0, 0, 0)},
          {30, 0, Rgb(255, 255, 255)},
          {32, 0, Rgb(0, 0, 0)},
          {31, 1, Rgb(0, 0, 0)},
          {32, 1, Rgb(255, 255, 255)}}},
        {"rgb32-v5-bitfields.bmp", 2, 1, 24, {{0, 0, Rgb(1, 2, 3)}, {1, 0, Rgb(250, 251, 252)}}},
        {"rgb32-plain.bmp", 1, 2, 24, {{0, 0, Rgb(10, 20, 30)}, {0, 1, Rgb(40, 50, 60)}}},
    };
    for (const Case& c : cases) {
        const auto bitmap = DecodeBmp(testing::ReadFileBytes(kData / "bmp" / c.file));
        ASSERT_TRUE(bitmap) << c.file;
        EXPECT_EQ(bitmap->Width(), c.width) << c.file;
        EXPECT_EQ(bitmap->Height(), c.height) << c.file;
        EXPECT_EQ(bitmap->BitsPerPixel(), c.bits) << c.file;
        for (const Expected& e : c.pixels)
            EXPECT_EQ(bitmap->Pixel(e.x, e.y), e.colour) << c.file << " at " << e.x << "," << e.y;
    }
}

TEST(DecodeBmp, RefusesEveryMalformedFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData / "malformed")) {
        ++files;
        EXPECT_FALSE(DecodeBmp(testing::ReadFileBytes(entry.path()))) << entry.path().filename();
    }
    EXPECT_GE(files, 20);
}

TEST(DecodeBmp, RefusesEveryTruncationOfAGoodFile) {
    const auto bytes = testing::ReadFileBytes(kData / "bmp" / "pal8-top-down.bmp");
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeBmp(std::span(bytes).first(length))) << length;
}

TEST(LoadBitmapByNumber, EveryProgramBitmapIsReadable) {
    for (const EmbeddedFile& file : ProgramBitmaps()) {
        const auto bitmap = LoadBitmapByNumber(file.number);
        ASSERT_TRUE(bitmap) << "resources/bitmaps/" << file.number << ".bmp";
        EXPECT_FALSE(bitmap->Empty()) << file.number;
    }
}

TEST(LoadBitmapByNumber, FindsEmbeddedBitmapsAndNothingElse) {
    const auto seven = LoadBitmapByNumber(TestBitmaps(), 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->Width(), 3);
    EXPECT_EQ(seven->Pixel(2, 1), Rgb(0x10, 0x20, 0x30));
    const auto paletted = LoadBitmapByNumber(TestBitmaps(), 42);
    ASSERT_TRUE(paletted);
    EXPECT_EQ(paletted->BitsPerPixel(), 8);
    EXPECT_FALSE(LoadBitmapByNumber(TestBitmaps(), 13));   // present but broken
    EXPECT_FALSE(LoadBitmapByNumber(TestBitmaps(), 157));  // not there
    EXPECT_FALSE(LoadBitmapByNumber(TestBitmaps(), -1));
}

}  // namespace
}  // namespace vexmora
