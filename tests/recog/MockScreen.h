#pragma once

// The desktop and the screen, as mocks, for the capture paths that read the screen.
#include <gmock/gmock.h>

#include "platform/Capture.h"
#include "platform/Desktop.h"

namespace vexmora::testing {

class MockDesktop : public Desktop {
public:
    MOCK_METHOD(std::vector<WindowId>, TopLevelWindows, (), (const, override));
    MOCK_METHOD(bool, IsWindow, (WindowId), (const, override));
    MOCK_METHOD(bool, IsVisible, (WindowId), (const, override));
    MOCK_METHOD(bool, IsMinimised, (WindowId), (const, override));
    MOCK_METHOD(std::string, Title, (WindowId), (const, override));
    MOCK_METHOD(std::string, ClassName, (WindowId), (const, override));
    MOCK_METHOD(Rect, OuterRect, (WindowId), (const, override));
    MOCK_METHOD(WindowId, Parent, (WindowId), (const, override));
    MOCK_METHOD(WindowId, WindowAt, (Point), (const, override));
    MOCK_METHOD(WindowId, ForegroundWindow, (), (const, override));
    MOCK_METHOD(bool, BringToFront, (WindowId), (override));
    MOCK_METHOD(WindowId, DesktopWindow, (), (const, override));
    MOCK_METHOD(std::vector<WindowId>, Descendants, (WindowId), (const, override));
};

class MockCapture : public Capture {
public:
    MOCK_METHOD(std::optional<Bitmap>, CaptureScreen, (Rect), (override));
};

}  // namespace vexmora::testing
