#pragma once

#include <optional>

#include "platform/Bitmap.h"
#include "platform/ColourDepth.h"
#include "platform/Geometry.h"

namespace vexmora {

// What a capture can tell of the changes on the screen since it was last asked.
enum class Damage {
    Unchanged,   // no pixel of the rectangle asked about changed
    Changed,     // pixels of the rectangle changed
    CannotTell,  // the capture does not follow the screen's changes: anything may have changed
};

// Grabs pixels from the screen.
class Capture {
public:
    virtual ~Capture() = default;

    // The damage to the screen rectangle (inclusive) since the previous call. Every call starts
    // the count anew for the whole screen, so one reader asks, always before it captures: Unchanged
    // then means that a capture would give what the previous capture after a check gave.
    // The first call, and every call on a capture that does not follow the screen, says
    // CannotTell.
    virtual Damage DamageSinceLastCheck(Rect inclusive) {
        static_cast<void>(inclusive);
        return Damage::CannotTell;
    }

    // The channel precision of the captured pixels; full 8-bit channels unless a capture knows
    // its screen keeps fewer.
    virtual ChannelBits CapturedChannelBits() const { return {}; }

    // The screen rectangle (left, top)-(right, bottom), both corners inclusive, as a 24-bit
    // bitmap of (right - left + 1) x (bottom - top + 1) pixels. Parts of the rectangle that lie
    // off the screen come back black. Nothing when the capture fails or the size is not positive.
    virtual std::optional<Bitmap> CaptureScreen(Rect inclusive) = 0;

    // The same into `into`, whose storage is reused when it is large enough, so that a capture
    // repeated twice a second allocates nothing. False when the capture fails or the size is not
    // positive; `into` then holds nothing of use. Captures that can fill a bitmap in place
    // override this; the default copies CaptureScreen's result.
    virtual bool CaptureScreenInto(Rect inclusive, Bitmap& into) {
        std::optional<Bitmap> shot = CaptureScreen(inclusive);
        if (!shot)
            return false;
        into = std::move(*shot);
        return true;
    }
};

}  // namespace vexmora
