#pragma once

#include "platform/Desktop.h"

namespace vexmora {

// The Windows desktop: top-level windows in Z order from EnumWindows, window facts from the
// user32 calls of the same names. Works from any thread; this header carries no Windows types.
class Win32Desktop final : public Desktop {
public:
    std::vector<WindowId> TopLevelWindows() const override;
    bool IsWindow(WindowId window) const override;
    bool IsVisible(WindowId window) const override;
    bool IsMinimised(WindowId window) const override;
    std::string Title(WindowId window) const override;
    std::string ClassName(WindowId window) const override;
    Rect OuterRect(WindowId window) const override;
    WindowId Parent(WindowId window) const override;
    WindowId WindowAt(Point screen) const override;
    WindowId ForegroundWindow() const override;
    bool BringToFront(WindowId window) override;
    WindowId DesktopWindow() const override;
    std::vector<WindowId> Descendants(WindowId window) const override;
};

}  // namespace vexmora
