#include "platform/win32/Win32EventPump.h"

#include "platform/win32/Win32Handles.h"

namespace vexmora {

void Win32EventPump::DispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace vexmora
