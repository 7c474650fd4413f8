// vexmora-test-window SCREENSHOT LOG: a stand-in for a browser showing the game. A top-level
// window of Chromium's class with a game-like title, whose client area shows the screenshot
// pixel for pixel. It appends one line to LOG for each mouse button and key message it gets
// ("down X Y", "up X Y" in client pixels, "key-down 0xVK", "key-up 0xVK") and "ready" once the
// picture is on the screen. It ends when it is closed.
#include "win32/TestGameWindow.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "recog/Screenshot.h"

namespace {

vexmora::Bitmap g_picture;
std::FILE* g_log = nullptr;
bool g_readySaid = false;

void Log(const std::string& line) {
    std::fputs((line + "\n").c_str(), g_log);
    std::fflush(g_log);
}

void LogButton(const char* what, LPARAM position) {
    const int x = static_cast<short>(LOWORD(position));
    const int y = static_cast<short>(HIWORD(position));
    Log(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
}

void LogKey(const char* what, WPARAM key) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(key));
    Log(std::string(what) + " " + code);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = g_picture.Width();
    info.bmiHeader.biHeight = -g_picture.Height();  // top row first, as the Bitmap keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(g_picture.BitsPerPixel());
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, 0, 0, g_picture.Width(), g_picture.Height(), 0, 0, g_picture.Width(),
                  g_picture.Height(), g_picture.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
    EndPaint(window, &paint);
    if (!g_readySaid) {
        GdiFlush();
        g_readySaid = true;
        Log("ready");
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the picture covers the whole client area
        case WM_LBUTTONDOWN:
            LogButton("down", lParam);
            return 0;
        case WM_LBUTTONUP:
            LogButton("up", lParam);
            return 0;
        case WM_RBUTTONDOWN:
            LogButton("right-down", lParam);
            return 0;
        case WM_RBUTTONUP:
            LogButton("right-up", lParam);
            return 0;
        case WM_KEYDOWN:
            LogKey("key-down", wParam);
            return 0;
        case WM_KEYUP:
            LogKey("key-up", wParam);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vexmora::testing;
    if (argc != 3) {
        std::fputs("usage: vexmora-test-window SCREENSHOT LOG\n", stderr);
        return 2;
    }
    std::string error;
    std::optional<vexmora::Bitmap> picture = vexmora::ReadScreenshot(argv[1], error);
    if (!picture) {
        std::fprintf(stderr, "vexmora-test-window: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    g_picture = std::move(*picture);
    g_log = std::fopen(argv[2], "ab");
    if (!g_log) {
        std::fprintf(stderr, "vexmora-test-window: cannot write %s\n", argv[2]);
        return 1;
    }

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = kTestWindowClass;
    if (!RegisterClassA(&windowClass))
        return 1;
    // The outer size that gives a client area of exactly the picture's size.
    RECT outer{0, 0, g_picture.Width(), g_picture.Height()};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window = CreateWindowA(kTestWindowClass, kTestWindowTitle, WS_OVERLAPPEDWINDOW,
                                      kTestWindowAt.x, kTestWindowAt.y, outer.right - outer.left,
                                      outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    std::fclose(g_log);
    return 0;
}
