#pragma once

#include <memory>

#include "platform/Capture.h"

namespace vexmora {

// Screen capture with GDI: BitBlt from the screen into a DIB section that is kept between
// captures and replaced only when a larger one is asked for. Use it from one thread.
class Win32Capture final : public Capture {
public:
    Win32Capture();
    ~Win32Capture() override;
    Win32Capture(const Win32Capture&) = delete;
    Win32Capture& operator=(const Win32Capture&) = delete;

    std::optional<Bitmap> CaptureScreen(Rect inclusive) override;
    bool CaptureScreenInto(Rect inclusive, Bitmap& into) override;

private:
    struct Surface;
    // Makes the surface at least width x height; false when GDI cannot.
    bool Reserve(int width, int height);
    std::unique_ptr<Surface> m_surface;
};

}  // namespace vexmora
