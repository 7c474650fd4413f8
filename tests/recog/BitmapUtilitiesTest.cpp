#include <gtest/gtest.h>

#include "recog/BitmapUtilities.h"
#include "recog/BmpReader.h"
#include "recog/TestImages.h"

namespace vexmora {
namespace {

using testing::FilledBitmap;
using testing::kBlack;
using testing::kWhite;

TEST(ThresholdBitmap, MatchesEachChannelWithinTheToleranceInclusive) {
    struct Case {
        std::uint32_t pixel;
        int tolerance;
        bool matches;
    };
    const Case cases[] = {
        {Rgb(20, 25, 0), 25, true},  {Rgb(26, 0, 0), 25, false}, {Rgb(25, 25, 25), 25, true},
        {Rgb(0, 0, 26), 25, false},  {Rgb(0, 0, 0), 0, true},    {Rgb(1, 0, 0), 0, false},
        {Rgb(90, 90, 90), 90, true}, {Rgb(0, 0, 0), -1, false},
    };
    for (const Case& c : cases) {
        Bitmap source = FilledBitmap(2, 1, Rgb(200, 200, 200));
        source.SetPixel(1, 0, c.pixel);
        std::optional<Bitmap> out;
        EXPECT_EQ(ThresholdBitmap(source, kBlack, kWhite, c.tolerance, out), c.matches)
            << std::hex << c.pixel;
        ASSERT_TRUE(out);
        EXPECT_EQ(out->Pixel(1, 0), c.matches ? kBlack : kWhite) << std::hex << c.pixel;
        EXPECT_EQ(out->Pixel(0, 0), kWhite);
        EXPECT_EQ(source.Pixel(1, 0), c.pixel);  // the source is not changed
    }
}

TEST(ThresholdBitmap, SetsExactlyTheTwoColoursOnAnyDepth) {
    const std::uint32_t ink = Rgb(10, 200, 30);
    const std::uint32_t paper = Rgb(250, 240, 230);
    Bitmap source = FilledBitmap(3, 2, Rgb(0, 0, 0), 32);
    source.SetPixel(2, 1, Rgb(12, 198, 33));
    std::optional<Bitmap> out;
    EXPECT_TRUE(ThresholdBitmap(source, ink, paper, 5, out));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->BitsPerPixel(), 24);
    EXPECT_EQ(out->Pixel(2, 1), ink);
    EXPECT_EQ(out->Pixel(0, 0), paper);

    // Paletted pixels go through the table: each becomes the entry nearest the new colour.
    Bitmap paletted = *Bitmap::Create(2, 1, 8);
    paletted.ColourTable()[0] = 0x00FFFFFF;
    paletted.ColourTable()[1] = 0x00000000;
    paletted.ColourTable()[2] = 0x00101010;
    paletted.Row(0)[0] = 2;
    std::optional<Bitmap> palettedOut;
    EXPECT_TRUE(ThresholdBitmap(paletted, kBlack, kWhite, 20, palettedOut));
    ASSERT_TRUE(palettedOut);
    EXPECT_EQ(palettedOut->BitsPerPixel(), 8);
    EXPECT_EQ(palettedOut->Pixel(0, 0), kBlack);
    EXPECT_EQ(palettedOut->Pixel(1, 0), kWhite);
}

TEST(ThresholdBitmap, EmptySourceGivesNothing) {
    std::optional<Bitmap> out = FilledBitmap(1, 1, 0);
    EXPECT_FALSE(ThresholdBitmap(*Bitmap::Create(0, 0, 24), kBlack, kWhite, 10, out));
    EXPECT_FALSE(out);
}

// A 6 x 4 picture with ink at (4, 0), (1, 2), (3, 2) and (2, 3).
Bitmap InkedPicture() {
    Bitmap bitmap = FilledBitmap(6, 4, kWhite);
    for (const Point p : {Point{4, 0}, Point{1, 2}, Point{3, 2}, Point{2, 3}})
        bitmap.SetPixel(p.x, p.y, kBlack);
    return bitmap;
}

TEST(FindColourInRect, FindsTheFirstPixelInScanOrder) {
    struct Case {
        int left, top, right, bottom;
        ScanDirection direction;
        bool inclusive;
        bool found;
        Point point;
    };
    const Case cases[] = {
        {0, 0, 6, 4, ScanDirection::Down, false, true, {4, 0}},
        {0, 0, 6, 4, ScanDirection::Up, false, true, {2, 3}},
        {0, 1, 6, 4, ScanDirection::Down, false, true, {1, 2}},  // leftmost of the row
        {0, 0, 6, 3, ScanDirection::Up, false, true, {1, 2}},    // bottom exclusive
        {0, 0, 5, 3, ScanDirection::Up, true, true, {2, 3}},     // bottom inclusive
        {0, 0, 4, 1, ScanDirection::Down, false, false, {-1, -1}},
        {0, 0, 4, 0, ScanDirection::Down, true, true, {4, 0}},     // right inclusive
        {2, 0, 100, 100, ScanDirection::Up, false, true, {2, 3}},  // clipped to the bitmap
        {5, 0, 6, 4, ScanDirection::Down, false, false, {-1, -1}},
        {3, 2, 1, 1, ScanDirection::Down, false, false, {-1, -1}},  // empty rectangle
    };
    const Bitmap bitmap = InkedPicture();
    for (const Case& c : cases) {
        Point point{99, 99};
        EXPECT_EQ(FindColourInRect(bitmap, kBlack, point, c.left, c.top, c.right, c.bottom, c.direction,
                                   c.inclusive, 0),
                  c.found)
            << c.left << "," << c.top << "," << c.right << "," << c.bottom;
        EXPECT_EQ(point, c.point) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

TEST(FindColourInRect, LeftOrTopBeyondTheBitmapLeavesThePointAlone) {
    const Bitmap bitmap = InkedPicture();
    for (const Point corner : {Point{6, 0}, Point{0, 4}, Point{50, 50}}) {
        Point point{7, 7};
        EXPECT_FALSE(FindColourInRect(bitmap, kBlack, point, corner.x, corner.y, 10, 10, ScanDirection::Down,
                                      /*inclusive=*/true, 0));
        EXPECT_EQ(point, (Point{7, 7}));
    }
}

TEST(FindColourInRect, ToleranceAppliesToTrueColourOnly) {
    Bitmap bitmap = FilledBitmap(3, 1, kWhite);
    bitmap.SetPixel(2, 0, Rgb(5, 0, 5));
    Point point;
    EXPECT_FALSE(FindColourInRect(bitmap, kBlack, point, 0, 0, 3, 1, ScanDirection::Down, false, 4));
    EXPECT_TRUE(FindColourInRect(bitmap, kBlack, point, 0, 0, 3, 1, ScanDirection::Down, false, 5));
    EXPECT_EQ(point, (Point{2, 0}));

    Bitmap paletted = *Bitmap::Create(3, 1, 8);
    paletted.ColourTable()[1] = 0x00050005;
    paletted.ColourTable()[2] = 0x00000000;
    paletted.ColourTable()[0] = 0x00FFFFFF;
    paletted.Row(0)[1] = 1;
    paletted.Row(0)[2] = 2;
    EXPECT_TRUE(FindColourInRect(paletted, kBlack, point, 0, 0, 3, 1, ScanDirection::Down, false, 50));
    EXPECT_EQ(point, (Point{2, 0}));  // only the exact colour
}

TEST(BitmapPixelHash, HashesThePixelBytesTopRowFirst) {
    struct Case {
        const char* name;
        Bitmap bitmap;
        std::uint32_t hash;
    };
    Bitmap abc = *Bitmap::Create(1, 1, 24);
    abc.SetPixel(0, 0, Rgb(0x63, 0x62, 0x61));  // bytes "abc"
    // Padding is not hashed: the stride of a 1-pixel row is 4, but only 3 bytes count.
    Bitmap padded = abc;
    padded.Data()[3] = 0x55;
    Case cases[] = {
        {"abc", abc, 0xA6FFBCB0u},
        {"padding ignored", padded, 0xA6FFBCB0u},
        {"paletted", *Bitmap::Create(4, 4, 8), 0xFFFFFFFFu},
        {"empty", *Bitmap::Create(0, 0, 24), 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        std::uint32_t hash = 0;
        EXPECT_TRUE(BitmapPixelHash(c.bitmap, hash));
        EXPECT_EQ(hash, c.hash) << c.name;
    }
    // Row order matters: the same two rows swapped hash differently.
    Bitmap rows = FilledBitmap(1, 2, kWhite);
    rows.SetPixel(0, 1, kBlack);
    Bitmap swapped = FilledBitmap(1, 2, kBlack);
    swapped.SetPixel(0, 1, kWhite);
    std::uint32_t a = 0, b = 0;
    BitmapPixelHash(rows, a);
    BitmapPixelHash(swapped, b);
    EXPECT_NE(a, b);
}

TEST(SaveBitmapFile, WritesTheFileTheReaderReadsBack) {
    const std::filesystem::path folder = std::filesystem::path(VEXMORA_TEST_OUTPUT) / "save-bitmap";
    std::filesystem::create_directories(folder);
    const auto original =
        testing::ReadFileBytes(std::filesystem::path(VEXMORA_TEST_DATA) / "bmp" / "rgb24-bottom-up.bmp");
    const auto bitmap = DecodeBmp(original);
    ASSERT_TRUE(bitmap);
    const auto path = folder / "copy.bmp";
    ASSERT_TRUE(SaveBitmapFile(*bitmap, path.string()));
    // Byte for byte the same file: header fields, resolution, padding and bottom-up rows.
    EXPECT_EQ(testing::ReadFileBytes(path), original);

    EXPECT_FALSE(SaveBitmapFile(*bitmap, (folder / "no-such-folder" / "x.bmp").string()));
    EXPECT_FALSE(SaveBitmapFile(*Bitmap::Create(0, 0, 24), (folder / "empty.bmp").string()));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.bmp"));
}

}  // namespace
}  // namespace vexmora
