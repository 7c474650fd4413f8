#include <utility>

#include "cli/Commands.h"
#include "platform/ColourDepth.h"
#include "platform/fake/FakePlatform.h"

namespace vexmora::cli {

WindowId ShowScreenshotWindow(FakePlatform& platform, Bitmap image) {
    // A picture taken on a 16-bit screen is read with that screen's colour precision.
    platform.desktop.SetChannelBits(DetectChannelBits(image));
    const Rect outer{0, 0, image.Width() - 1, image.Height() - 1};
    const WindowId window = platform.desktop.AddWindow("Screenshot", "Screenshot", outer, std::move(image));
    platform.desktop.SetForeground(window);
    return window;
}

}  // namespace vexmora::cli
