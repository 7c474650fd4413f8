#include <gtest/gtest.h>

#include "platform/ColourDepth.h"
#include "platform/fake/FakeDesktop.h"

namespace vexmora {
namespace {

TEST(ColourDepth, ChannelIsCutToItsHighBitsAndScaledBack) {
    const struct {
        int value;
        int bits;
        int cut;
    } cases[] = {
        {0, 5, 0},     {7, 5, 0}, {8, 5, 8}, {100, 5, 98},  {255, 5, 255}, {248, 5, 255},
        {100, 6, 101}, {3, 6, 0}, {4, 6, 4}, {255, 6, 255}, {100, 8, 100}, {17, 0, 17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutChannel(static_cast<std::uint8_t>(c.value), c.bits), c.cut)
            << c.value << " at " << c.bits;
}

TEST(ColourDepth, WideningErrorIsTheLargestChangeACutMakes) {
    const struct {
        ChannelBits bits;
        int error;
    } cases[] = {
        {{}, 0},
        {kChannelBits565, 7},
        {{6, 6, 6}, 3},
        {{10, 10, 10}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bits.WideningError(), c.error);
        int largest = 0;
        for (int v = 0; v < 256; ++v)
            for (const int bits : {c.bits.red, c.bits.green, c.bits.blue})
                largest = std::max(largest, std::abs(v - CutChannel(static_cast<std::uint8_t>(v), bits)));
        EXPECT_EQ(largest, c.error);
    }
}

// A picture of three colours per row, each from a channel value and the way it was widened.
Bitmap Picture(const std::vector<std::uint32_t>& colours) {
    Bitmap picture = *Bitmap::Create(static_cast<int>(colours.size()), 1, 24);
    for (std::size_t x = 0; x < colours.size(); ++x)
        picture.SetPixel(static_cast<int>(x), 0, colours[x]);
    return picture;
}

TEST(ColourDepth, PictureDepthIsToldFromTheValuesItsChannelsTake) {
    const struct {
        const char* what;
        std::vector<std::uint32_t> colours;
        ChannelBits bits;
    } cases[] = {
        {"black and white only", {Rgb(0, 0, 0), Rgb(255, 255, 255)}, kChannelBits565},
        {"scaled back", {Rgb(98, 101, 8), Rgb(255, 4, 16)}, kChannelBits565},
        {"low bits zero", {Rgb(96, 100, 8), Rgb(248, 252, 16)}, kChannelBits565},
        {"high bits repeated", {Rgb(99, 101, 8), Rgb(255, 4, 16)}, kChannelBits565},
        {"a full-depth red", {Rgb(98, 101, 8), Rgb(97, 4, 16)}, {}},
        {"a full-depth green", {Rgb(98, 102, 8), Rgb(255, 4, 16)}, {}},
        {"two widenings mixed on red", {Rgb(96, 0, 0), Rgb(98, 0, 0)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectChannelBits(Picture(c.colours)), c.bits) << c.what;
}

TEST(ColourDepth, FakeScreenCapturesAtItsChannelBits) {
    FakeDesktop desktop({100, 100});
    const WindowId window = desktop.AddWindow("Game", "Chromium", {0, 0, 10, 10});
    desktop.Paint(window, {0, 0}, Picture({Rgb(100, 100, 100)}));
    EXPECT_EQ(desktop.CapturedChannelBits(), ChannelBits{});
    EXPECT_EQ(desktop.CaptureScreen({0, 0, 0, 0})->Pixel(0, 0), Rgb(100, 100, 100));
    desktop.SetChannelBits(kChannelBits565);
    EXPECT_EQ(desktop.CapturedChannelBits(), kChannelBits565);
    EXPECT_EQ(desktop.CaptureScreen({0, 0, 0, 0})->Pixel(0, 0), Rgb(98, 101, 98));
}

}  // namespace
}  // namespace vexmora
