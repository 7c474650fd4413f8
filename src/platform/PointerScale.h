#pragma once

namespace vexmora {

// Absolute pointer positions travel on a normalised scale: 0 is the first pixel of a screen axis
// and 65535 the last. The player computes the normalised value; a backend that places the
// pointer by pixels maps it back, so the pointer lands on exactly the pixel that was asked for.
inline constexpr int kNormalisedMax = 65535;

// Normalised coordinate of a pixel on an axis of `side` pixels: (65535 / (side - 1)) * pixel in
// double precision, truncated toward zero. A degenerate axis (side <= 1) maps everything to 0.
constexpr int NormalisedFromPixel(int pixel, int side) {
    if (side <= 1)
        return 0;
    return static_cast<int>(static_cast<double>(kNormalisedMax) / (side - 1) * pixel);
}

// The pixel a normalised coordinate stands for: the inverse of NormalisedFromPixel for every
// pixel of an axis of up to 65536 pixels. Because one pixel step is at least one normalised
// step, the pixel is the smallest p with p * 65535 / (side - 1) >= normalised, which is
// ceil(normalised * (side - 1) / 65535) in exact integer arithmetic. Negative values (screens
// left of or above the primary one) mirror the positive ones, as truncation toward zero does.
constexpr int PixelFromNormalised(int normalised, int side) {
    if (side <= 1)
        return 0;
    if (normalised < 0)
        return -PixelFromNormalised(-normalised, side);
    const long long scaled = static_cast<long long>(normalised) * (side - 1);
    return static_cast<int>((scaled + kNormalisedMax - 1) / kNormalisedMax);
}

}  // namespace vexmora
