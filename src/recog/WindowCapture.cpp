#include "recog/WindowCapture.h"

#include <algorithm>
#include <cstring>

#include "recog/CxImage.h"

namespace vexmora {
namespace {

// A capture of this many pixels may be made: positive, and no larger than an image may be.
bool SizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide &&
           width * height * 3 <= static_cast<long long>(kMaxImageBytes);
}

}  // namespace

WindowCapture::WindowCapture(const Desktop& desktop, Capture& capture)
    : m_desktop(&desktop), m_capture(&capture) {}

bool WindowCapture::TakeWindowSnapshot(WindowId window) {
    if (!m_desktop || !m_capture || !m_desktop->IsWindow(window)) {
        m_windowSnapshot.reset();
        return false;
    }
    // The last snapshot's pixels are overwritten: one window's worth of memory serves every tick.
    if (!m_windowSnapshot)
        m_windowSnapshot.emplace();
    if (!m_capture->CaptureScreenInto(m_desktop->OuterRect(window), *m_windowSnapshot))
        m_windowSnapshot.reset();
    return m_windowSnapshot.has_value();
}

Damage WindowCapture::DamageSinceLastCheck(WindowId window) const {
    if (!m_desktop || !m_capture || !m_desktop->IsWindow(window))
        return Damage::CannotTell;
    return m_capture->DamageSinceLastCheck(m_desktop->OuterRect(window));
}

bool WindowCapture::ReadsScreen(WindowId source) const {
    return m_desktop && m_capture && source == m_desktop->DesktopWindow();
}

std::optional<Bitmap> WindowCapture::CaptureRect(WindowId source, Rect inclusive) const {
    if (ReadsScreen(source)) {
        const long long width = static_cast<long long>(inclusive.right) - inclusive.left + 1;
        const long long height = static_cast<long long>(inclusive.bottom) - inclusive.top + 1;
        if (!SizeAllowed(width, height))
            return std::nullopt;
        return m_capture->CaptureScreen(inclusive);
    }
    if (!m_windowSnapshot)
        return std::nullopt;
    return CropBitmap(*m_windowSnapshot, inclusive);
}

bool WindowCapture::CaptureRectInto(WindowId source, Rect inclusive, Bitmap& into) const {
    if (ReadsScreen(source)) {
        const long long width = static_cast<long long>(inclusive.right) - inclusive.left + 1;
        const long long height = static_cast<long long>(inclusive.bottom) - inclusive.top + 1;
        return SizeAllowed(width, height) && m_capture->CaptureScreenInto(inclusive, into);
    }
    return m_windowSnapshot && CropBitmapInto(*m_windowSnapshot, inclusive, into);
}

std::optional<Bitmap> WindowCapture::CropBitmap(const Bitmap& bitmap, Rect inclusive) {
    Bitmap crop;
    if (!CropBitmapInto(bitmap, inclusive, crop))
        return std::nullopt;
    return crop;
}

bool WindowCapture::CropBitmapInto(const Bitmap& bitmap, Rect inclusive, Bitmap& into) {
    const long long width = static_cast<long long>(inclusive.right) - inclusive.left + 1;
    const long long height = static_cast<long long>(inclusive.bottom) - inclusive.top + 1;
    if (!SizeAllowed(width, height) || !into.Reshape(static_cast<int>(width), static_cast<int>(height), 24))
        return false;

    // The part of the rectangle that lies on the bitmap, in crop coordinates; the rest is black.
    const long long fromX = std::max<long long>(0, -static_cast<long long>(inclusive.left));
    const long long toX = std::min<long long>(width, static_cast<long long>(bitmap.Width()) - inclusive.left);
    const long long fromY = std::max<long long>(0, -static_cast<long long>(inclusive.top));
    const long long toY =
        std::min<long long>(height, static_cast<long long>(bitmap.Height()) - inclusive.top);
    // A crop wholly on the bitmap has every pixel copied, so only a partial one is cleared first.
    if (fromX != 0 || toX != width || fromY != 0 || toY != height)
        std::memset(into.Data(), 0, into.ByteSize());
    if (fromX >= toX || fromY >= toY)
        return true;

    const int bits = bitmap.BitsPerPixel();
    for (long long y = fromY; y < toY; ++y) {
        const int sourceY = static_cast<int>(inclusive.top + y);
        std::uint8_t* out = into.Row(static_cast<int>(y)) + fromX * 3;
        if (bits == 24) {
            std::memcpy(out, bitmap.Row(sourceY) + (inclusive.left + fromX) * 3,
                        static_cast<std::size_t>(toX - fromX) * 3);
        } else if (bits == 32) {
            const std::uint8_t* in = bitmap.Row(sourceY) + (inclusive.left + fromX) * 4;
            for (long long x = fromX; x < toX; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        } else {
            for (long long x = fromX; x < toX; ++x, out += 3) {
                const std::uint32_t colour = bitmap.Pixel(static_cast<int>(inclusive.left + x), sourceY);
                out[0] = static_cast<std::uint8_t>(BlueOf(colour));
                out[1] = static_cast<std::uint8_t>(GreenOf(colour));
                out[2] = static_cast<std::uint8_t>(RedOf(colour));
            }
        }
    }
    return true;
}

}  // namespace vexmora
