#include "platform/win32/Win32Capture.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/Win32Handles.h"

namespace vexmora {

// A memory device context with a top-down 24-bit DIB section selected into it. Its rows are
// padded to 4 bytes as the Bitmap's are, so a captured row is copied in one piece.
struct Win32Capture::Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;

    ~Surface() {
        if (dc && previous)
            SelectObject(dc, previous);
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
    }
};

Win32Capture::Win32Capture() = default;
Win32Capture::~Win32Capture() = default;

bool Win32Capture::Reserve(int width, int height) {
    if (m_surface && m_surface->width >= width && m_surface->height >= height)
        return true;
    // Grow to cover both the old and the new request, so that alternating sizes settle.
    if (m_surface) {
        width = std::max(width, m_surface->width);
        height = std::max(height, m_surface->height);
    }
    m_surface.reset();
    auto surface = std::make_unique<Surface>();
    surface->dc = CreateCompatibleDC(nullptr);
    if (!surface->dc)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    surface->bitmap = CreateDIBSection(surface->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!surface->bitmap || !bits)
        return false;
    surface->previous = SelectObject(surface->dc, surface->bitmap);
    surface->pixels = static_cast<std::uint8_t*>(bits);
    surface->width = width;
    surface->height = height;
    surface->stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    m_surface = std::move(surface);
    return true;
}

bool Win32Capture::CaptureScreenInto(Rect inclusive, Bitmap& into) {
    const int width = inclusive.right - inclusive.left + 1;
    const int height = inclusive.bottom - inclusive.top + 1;
    if (width <= 0 || height <= 0 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
        return false;
    if (!Reserve(width, height) || !into.Reshape(width, height, 24))
        return false;

    // Black first: only the part of the rectangle that lies on the (virtual) screen is copied.
    for (int y = 0; y < height; ++y)
        std::memset(m_surface->pixels + static_cast<std::size_t>(y) * m_surface->stride, 0,
                    static_cast<std::size_t>(width) * 3);
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int left = std::max(inclusive.left, screenLeft);
    const int top = std::max(inclusive.top, screenTop);
    const int right = std::min(inclusive.right + 1, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int bottom = std::min(inclusive.bottom + 1, screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (right > left && bottom > top) {
        const HDC screen = GetDC(nullptr);
        if (!screen)
            return false;
        const BOOL copied = BitBlt(m_surface->dc, left - inclusive.left, top - inclusive.top, right - left,
                                   bottom - top, screen, left, top, SRCCOPY | CAPTUREBLT);
        ReleaseDC(nullptr, screen);
        if (!copied)
            return false;
        GdiFlush();  // the pixels are in memory before they are read
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(into.Row(y), m_surface->pixels + static_cast<std::size_t>(y) * m_surface->stride,
                    rowBytes);
    return true;
}

std::optional<Bitmap> Win32Capture::CaptureScreen(Rect inclusive) {
    Bitmap shot;
    if (!CaptureScreenInto(inclusive, shot))
        return std::nullopt;
    return shot;
}

}  // namespace vexmora
