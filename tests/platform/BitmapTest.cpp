#include <gtest/gtest.h>

#include "platform/Bitmap.h"

namespace vexmora {
namespace {

TEST(Bitmap, Create_RowsPaddedToFourBytes) {
    struct Case {
        int width, bits;
        std::size_t stride;
    };
    for (const Case c : {Case{1, 1, 4}, Case{33, 1, 8}, Case{3, 4, 4}, Case{9, 4, 8}, Case{5, 8, 8},
                         Case{1, 24, 4}, Case{3, 24, 12}, Case{5, 24, 16}, Case{3, 32, 12}}) {
        auto bitmap = Bitmap::Create(c.width, 2, c.bits);
        ASSERT_TRUE(bitmap) << c.width << "x" << c.bits;
        EXPECT_EQ(bitmap->Stride(), c.stride) << c.width << "x" << c.bits;
        EXPECT_EQ(bitmap->ByteSize(), c.stride * 2);
        EXPECT_EQ(bitmap->ColourTable().size(), c.bits <= 8 ? (1u << c.bits) : 0u);
    }
}

TEST(Bitmap, Create_RefusesBadSizesAndDepths) {
    EXPECT_FALSE(Bitmap::Create(-1, 1, 24));
    EXPECT_FALSE(Bitmap::Create(1, -1, 24));
    EXPECT_FALSE(Bitmap::Create(Bitmap::kMaxSide + 1, 1, 24));
    EXPECT_FALSE(Bitmap::Create(1, 1, 16));
    auto empty = Bitmap::Create(0, 0, 24);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Empty());
    EXPECT_EQ(empty->Pixel(0, 0), 0u);
}

TEST(Bitmap, Reshape_KeepsLargeEnoughStorageAndZeroesRowPadding) {
    Bitmap bitmap = *Bitmap::Create(8, 8, 24);
    for (std::size_t i = 0; i < bitmap.ByteSize(); ++i)
        bitmap.Data()[i] = 0xAB;
    const std::uint8_t* storage = bitmap.Data();
    ASSERT_TRUE(bitmap.Reshape(5, 3, 24));  // 15 pixel bytes and one padding byte per row
    EXPECT_EQ(bitmap.Data(), storage);
    EXPECT_EQ(bitmap.Stride(), 16u);
    EXPECT_EQ(bitmap.ByteSize(), 48u);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(bitmap.Row(y)[15], 0) << y;
    ASSERT_TRUE(bitmap.Reshape(4, 2, 8));
    EXPECT_EQ(bitmap.ColourTable().size(), 256u);

    EXPECT_FALSE(bitmap.Reshape(1, 1, 16));
    EXPECT_FALSE(bitmap.Reshape(-1, 1, 24));
    EXPECT_EQ(bitmap.Width(), 4);  // a refused reshape leaves the bitmap as it was
    EXPECT_EQ(bitmap.BitsPerPixel(), 8);
}

TEST(Bitmap, CopiesOwnTheirPixelsAndAMovedFromBitmapIsEmpty) {
    Bitmap original = *Bitmap::Create(3, 2, 24);
    original.SetPixel(2, 1, Rgb(1, 2, 3));
    Bitmap copy = original;
    copy.SetPixel(2, 1, Rgb(9, 9, 9));
    EXPECT_EQ(original.Pixel(2, 1), Rgb(1, 2, 3));

    Bitmap assigned = *Bitmap::Create(40, 40, 8);
    assigned = original;
    EXPECT_EQ(assigned.Width(), 3);
    EXPECT_EQ(assigned.Pixel(2, 1), Rgb(1, 2, 3));
    EXPECT_TRUE(assigned.ColourTable().empty());

    Bitmap moved = std::move(copy);
    EXPECT_EQ(moved.Pixel(2, 1), Rgb(9, 9, 9));
    EXPECT_TRUE(copy.Empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(copy.ByteSize(), 0u);
}

TEST(Bitmap, Pixel_ReadsTrueColourAndPalettedAlike) {
    auto rgb = Bitmap::Create(2, 2, 24);
    rgb->SetPixel(1, 1, Rgb(10, 20, 30));
    EXPECT_EQ(rgb->Pixel(1, 1), Rgb(10, 20, 30));
    EXPECT_EQ(rgb->Row(1)[3], 30);      // blue first in memory
    rgb->SetPixel(2, 0, Rgb(1, 1, 1));  // outside: ignored
    EXPECT_EQ(rgb->Pixel(2, 0), 0u);

    auto paletted = Bitmap::Create(3, 1, 4);
    paletted->ColourTable()[5] = 0x00112233;  // RGBQUAD: red 0x11, green 0x22, blue 0x33
    paletted->Row(0)[0] = 0x05;               // pixel 0 index 0, pixel 1 index 5
    EXPECT_EQ(paletted->Pixel(1, 0), Rgb(0x11, 0x22, 0x33));
    EXPECT_EQ(paletted->Pixel(0, 0), 0u);
}

}  // namespace
}  // namespace vexmora
