#include <gtest/gtest.h>

#include "platform/PointerScale.h"

namespace vexmora {
namespace {

TEST(PointerScale, KnownValuesOn1920x1080) {
    EXPECT_EQ(NormalisedFromPixel(1919, 1920), 65535);
    EXPECT_EQ(NormalisedFromPixel(1079, 1080), 65535);
    EXPECT_EQ(NormalisedFromPixel(960, 1920), 32784);
    EXPECT_EQ(NormalisedFromPixel(540, 1080), 32797);
    EXPECT_EQ(NormalisedFromPixel(0, 1920), 0);
}

// Every pixel of the screen must come back as itself after the trip through the normalised
// scale, or clicks land one pixel off.
TEST(PointerScale, EveryPixelRoundTrips) {
    const struct { int width, height; } screens[] = {{1600, 1200}, {1920, 1080}};
    for (const auto& screen : screens) {
        int wrong = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                const int backX = PixelFromNormalised(NormalisedFromPixel(x, screen.width), screen.width);
                const int backY = PixelFromNormalised(NormalisedFromPixel(y, screen.height), screen.height);
                if (backX != x || backY != y) {
                    if (++wrong <= 5)
                        ADD_FAILURE() << screen.width << "x" << screen.height << ": (" << x << ", " << y
                                      << ") came back as (" << backX << ", " << backY << ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << screen.width << "x" << screen.height;
    }
}

TEST(PointerScale, DegenerateAndNegativeAxes) {
    EXPECT_EQ(NormalisedFromPixel(5, 1), 0);
    EXPECT_EQ(PixelFromNormalised(65535, 1), 0);
    // Left of the primary screen: truncation toward zero mirrors the positive side.
    EXPECT_EQ(NormalisedFromPixel(-960, 1920), -32784);
    EXPECT_EQ(PixelFromNormalised(-32784, 1920), -960);
}

}  // namespace
}  // namespace vexmora
