#pragma once

#include "platform/SystemClock.h"
#include "platform/win32/Win32Capture.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32EventPump.h"
#include "platform/win32/Win32Input.h"

namespace vexmora {

// The platform on Windows, wired together for the game screen reader:
//   Win32Platform windows;
//   GameScreen screen(windows.desktop, windows.capture, windows.input, windows.clock, windows.events);
struct Win32Platform {
    Win32Desktop desktop;
    Win32Capture capture;
    Win32Input input;
    SystemClock clock;
    Win32EventPump events;
};

}  // namespace vexmora
