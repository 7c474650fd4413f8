#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recog/MockScreen.h"
#include "recog/TestImages.h"
#include "recog/WindowCapture.h"

namespace vexmora {
namespace {

using ::testing::_;
using testing::MockCapture;
using testing::MockDesktop;
using ::testing::NiceMock;
using ::testing::Return;

constexpr WindowId kRoot = 1;
constexpr WindowId kGame = 42;

// A 4 x 3 picture whose every pixel has its own colour: red = x, green = y.
Bitmap Numbered(int bits = 24) {
    Bitmap bitmap = *Bitmap::Create(4, 3, bits);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap.SetPixel(x, y, Rgb(10 + x, 20 + y, 7));
    return bitmap;
}

TEST(CropBitmap, CopiesTheInclusiveRectangleAndBlacksOutTheRest) {
    struct Case {
        Rect rect;
        int width, height;
        Point firstInside;  // crop pixel that shows source pixel (1, 1) or (0, 0)...
        Point sourcePixel;  // ...namely this one
        Point blackPixel;   // a crop pixel outside the source, or (-1, -1)
    };
    const Case cases[] = {
        {{1, 1, 2, 2}, 2, 2, {0, 0}, {1, 1}, {-1, -1}}, {{0, 0, 3, 2}, 4, 3, {3, 2}, {3, 2}, {-1, -1}},
        {{-2, -1, 1, 0}, 4, 2, {2, 1}, {0, 0}, {1, 1}},  // above and left of the bitmap
        {{3, 2, 5, 4}, 3, 3, {0, 0}, {3, 2}, {2, 2}},    // below and right
        {{2, 1, 2, 1}, 1, 1, {0, 0}, {2, 1}, {-1, -1}},  // one pixel
    };
    for (const int bits : {24, 32}) {
        const Bitmap source = Numbered(bits);
        for (const Case& c : cases) {
            const auto crop = WindowCapture::CropBitmap(source, c.rect);
            ASSERT_TRUE(crop);
            EXPECT_EQ(crop->BitsPerPixel(), 24);
            EXPECT_EQ(crop->Width(), c.width);
            EXPECT_EQ(crop->Height(), c.height);
            EXPECT_EQ(crop->Pixel(c.firstInside.x, c.firstInside.y),
                      source.Pixel(c.sourcePixel.x, c.sourcePixel.y))
                << c.rect.left << "," << c.rect.top;
            if (c.blackPixel.x >= 0) {
                EXPECT_EQ(crop->Pixel(c.blackPixel.x, c.blackPixel.y), 0u);
            }
        }
    }
}

TEST(CropBitmap, EntirelyOutsideIsBlackAndBadSizesGiveNothing) {
    const Bitmap source = Numbered();
    const auto outside = WindowCapture::CropBitmap(source, {100, 100, 101, 100});
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->Pixel(0, 0), 0u);
    EXPECT_EQ(outside->Pixel(1, 0), 0u);

    for (const Rect bad : {Rect{2, 2, 1, 2}, Rect{2, 2, 2, 1}, Rect{0, 0, -5, -5},
                           Rect{-2147483647, 0, 2147483647, 0}, Rect{0, 0, 20000, 0}, Rect{0, 0, 9999, 9999}})
        EXPECT_FALSE(WindowCapture::CropBitmap(source, bad)) << bad.left << "," << bad.right;
}

TEST(CropBitmap, IntoAReusedBitmapLeavesNothingOfItsOldPixels) {
    const Bitmap source = Numbered();
    Bitmap into = *Bitmap::Create(6, 6, 24);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            into.SetPixel(x, y, Rgb(255, 255, 255));
    ASSERT_TRUE(
        WindowCapture::CropBitmapInto(source, {2, 1, 4, 3}, into));  // reaches past the right and bottom
    EXPECT_EQ(into.Width(), 3);
    EXPECT_EQ(into.Height(), 3);
    EXPECT_EQ(into.Pixel(0, 0), source.Pixel(2, 1));
    EXPECT_EQ(into.Pixel(1, 1), source.Pixel(3, 2));
    EXPECT_EQ(into.Pixel(2, 0), 0u);
    EXPECT_EQ(into.Pixel(0, 2), 0u);
}

TEST(CropBitmap, PalettedSourceComesOutInTrueColour) {
    Bitmap paletted = *Bitmap::Create(2, 1, 4);
    paletted.ColourTable()[3] = 0x00112233;
    paletted.Row(0)[0] = 0x03;
    const auto crop = WindowCapture::CropBitmap(paletted, {0, 0, 1, 0});
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->BitsPerPixel(), 24);
    EXPECT_EQ(crop->Pixel(1, 0), Rgb(0x11, 0x22, 0x33));
}

class WindowCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ON_CALL(m_desktop, DesktopWindow()).WillByDefault(Return(kRoot));
        ON_CALL(m_desktop, IsWindow(kGame)).WillByDefault(Return(true));
        ON_CALL(m_desktop, OuterRect(kGame)).WillByDefault(Return(Rect{100, 50, 103, 52}));
    }
    NiceMock<MockDesktop> m_desktop;
    NiceMock<MockCapture> m_screen;
};

TEST_F(WindowCaptureTest, TakeWindowSnapshot_CapturesTheOuterRectangleInclusive) {
    WindowCapture capture(m_desktop, m_screen);
    EXPECT_CALL(m_screen, CaptureScreen(Rect{100, 50, 103, 52})).WillOnce(Return(Numbered()));
    EXPECT_TRUE(capture.TakeWindowSnapshot(kGame));
    ASSERT_TRUE(capture.WindowSnapshot());
    EXPECT_EQ(capture.WindowSnapshot()->Width(), 4);

    // Crops of the game window come from the snapshot, in window coordinates.
    const auto crop = capture.CaptureRect(kGame, {1, 1, 2, 1});
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->Pixel(0, 0), Rgb(11, 21, 7));
}

TEST_F(WindowCaptureTest, TakeWindowSnapshot_FailureLeavesNoSnapshot) {
    WindowCapture capture(m_desktop, m_screen);
    capture.SetWindowSnapshot(Numbered());
    EXPECT_CALL(m_screen, CaptureScreen(_)).WillOnce(Return(std::nullopt));
    EXPECT_FALSE(capture.TakeWindowSnapshot(kGame));
    EXPECT_FALSE(capture.WindowSnapshot());
    EXPECT_FALSE(capture.CaptureRect(kGame, {0, 0, 1, 1}));

    // A window that is gone is not captured at all.
    capture.SetWindowSnapshot(Numbered());
    EXPECT_CALL(m_screen, CaptureScreen(_)).Times(0);
    EXPECT_FALSE(capture.TakeWindowSnapshot(7));
    EXPECT_FALSE(capture.WindowSnapshot());
}

TEST_F(WindowCaptureTest, CaptureRect_DesktopSourceReadsTheScreen) {
    WindowCapture capture(m_desktop, m_screen);
    capture.SetWindowSnapshot(Numbered());
    Bitmap screen = testing::FilledBitmap(2, 3, Rgb(1, 2, 3));
    EXPECT_CALL(m_screen, CaptureScreen(Rect{5, 6, 6, 8})).WillOnce(Return(screen));
    const auto grab = capture.CaptureRect(kRoot, {5, 6, 6, 8});
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->Pixel(1, 2), Rgb(1, 2, 3));

    EXPECT_CALL(m_screen, CaptureScreen(_)).Times(0);
    EXPECT_FALSE(capture.CaptureRect(kRoot, {5, 6, 4, 8}));
    EXPECT_FALSE(capture.CaptureRect(kRoot, {-2147483647, -2147483647, 2147483647, 2147483647}));
}

TEST(WindowCapture, WithoutAScreenEverySourceCropsTheSnapshot) {
    WindowCapture capture;
    EXPECT_FALSE(capture.TakeWindowSnapshot(kGame));
    EXPECT_FALSE(capture.CaptureRect(kGame, {0, 0, 1, 1}));
    capture.SetWindowSnapshot(Numbered());
    const auto crop = capture.CaptureRect(kNoWindow, {3, 2, 3, 2});
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->Pixel(0, 0), Rgb(13, 22, 7));
}

}  // namespace
}  // namespace vexmora
