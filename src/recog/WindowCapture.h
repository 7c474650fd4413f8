#pragma once

#include <optional>

#include "platform/Bitmap.h"
#include "platform/Capture.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/WindowId.h"

namespace vexmora {

// The one capture of the game window per tick, and the crops every later read takes from it.
// Rectangles here are inclusive: (left, top)-(right, bottom) covers
// (right - left + 1) x (bottom - top + 1) pixels.
class WindowCapture {
public:
    // Captures through the given desktop and screen; both must outlive this object.
    WindowCapture(const Desktop& desktop, Capture& capture);
    // A capture with no screen behind it (tools, tests): every source crops the snapshot given
    // with SetWindowSnapshot, and TakeWindowSnapshot fails.
    WindowCapture() = default;

    // Replaces the snapshot with a capture of the window's outer rectangle, frame included, taken
    // as an inclusive rectangle: (W + 1) x (H + 1) pixels. False, and no snapshot, when the window
    // is gone or the capture fails.
    bool TakeWindowSnapshot(WindowId window);
    // The damage to the window's outer rectangle, the one TakeWindowSnapshot captures, since the
    // previous check (Capture::DamageSinceLastCheck); CannotTell without a screen or window.
    Damage DamageSinceLastCheck(WindowId window) const;

    // A new 24-bit bitmap of the rectangle: from the screen when the source is the desktop
    // window, otherwise cropped from the snapshot (window coordinates). Nothing when the size is
    // not positive, too large, or there is no snapshot to crop.
    std::optional<Bitmap> CaptureRect(WindowId source, Rect inclusive) const;
    // CaptureRect into `into`, reusing its storage when it is large enough. False when
    // CaptureRect would give nothing; `into` then holds nothing of use.
    bool CaptureRectInto(WindowId source, Rect inclusive, Bitmap& into) const;
    // True when captures of the source come from the screen rather than from the snapshot, so
    // that two captures of one rectangle may differ.
    bool ReadsScreen(WindowId source) const;

    // A new 24-bit bitmap of the rectangle of a bitmap; pixels outside the bitmap come back
    // black. Nothing when the size is not positive or too large.
    static std::optional<Bitmap> CropBitmap(const Bitmap& bitmap, Rect inclusive);
    // The same into `into` (another bitmap than the source), reusing its storage when it is large
    // enough. False when the size is not positive or too large.
    static bool CropBitmapInto(const Bitmap& bitmap, Rect inclusive, Bitmap& into);

    // The latest snapshot, if any.
    const std::optional<Bitmap>& WindowSnapshot() const { return m_windowSnapshot; }
    // The snapshot for a reader that marks it and puts it back before anything else reads it.
    std::optional<Bitmap>& MutableWindowSnapshot() { return m_windowSnapshot; }
    // Sets the snapshot directly (a capture without a screen, a saved picture).
    void SetWindowSnapshot(std::optional<Bitmap> snapshot) { m_windowSnapshot = std::move(snapshot); }

private:
    const Desktop* m_desktop = nullptr;
    Capture* m_capture = nullptr;
    std::optional<Bitmap> m_windowSnapshot;
};

}  // namespace vexmora
