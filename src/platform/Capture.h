#pragma once

#include <optional>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace vexmora {

// Grabs pixels from the screen.
class Capture {
public:
    virtual ~Capture() = default;

    // The screen rectangle (left, top)-(right, bottom), both corners inclusive, as a 24-bit
    // bitmap of (right - left + 1) x (bottom - top + 1) pixels. Parts of the rectangle that lie
    // off the screen come back black. Nothing when the capture fails or the size is not positive.
    virtual std::optional<Bitmap> CaptureScreen(Rect inclusive) = 0;
};

}  // namespace vexmora
