#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/WindowId.h"

namespace vexmora {

// A window handle is the window's identity; NULL is no window.
inline HWND ToHwnd(WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}
inline WindowId ToWindowId(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace vexmora
