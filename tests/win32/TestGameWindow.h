#pragma once

#include "platform/Geometry.h"

namespace vexmora::testing {

// What the test window program and the tests that drive it agree on.
inline constexpr char kTestWindowClass[] = "Chrome_WidgetWin_1";
inline constexpr char kTestWindowTitle[] = "Word Heap - Play free online games - Chromium";
// Top-left corner of the window's outer rectangle on the screen.
inline constexpr Point kTestWindowAt{60, 30};

}  // namespace vexmora::testing
