#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Capture.h"
#include "platform/Geometry.h"
#include "platform/WindowId.h"
#include "recog/WindowCapture.h"
#include "screen/DisplayScale.h"
#include "screen/ImageSearch.h"
#include "screen/ReferenceImages.h"

namespace vexmora {

// The tick's picture of the game window and the searches every reading stage makes in it:
// reference images in a rectangle, pixels of a colour, markers in a region. TakeSnapshot is
// where the capture is handed to the readers; nothing else changes the picture (a marker scan
// puts back what it erased before it returns), so every stage reads the same pixels. Rectangles
// are window coordinates, inclusive.
//
// The colour tolerances given are widened by the capture's channel precision (a 16-bit screen
// changes colours by up to 7 per channel).
class CaptureSearch {
public:
    // Captures through the desktop and screen given; both must outlive this object.
    CaptureSearch(const Desktop& desktop, Capture& screen);

    CaptureSearch(const CaptureSearch&) = delete;
    CaptureSearch& operator=(const CaptureSearch&) = delete;

    // Captures the game window (outer rectangle, inclusive) as the picture of this tick, in the
    // page's pixels: at a device scale other than 1 the capture is resampled, one screen pixel
    // per page pixel, and window coordinates are page pixels from there on.
    bool TakeSnapshot(WindowId window);
    // TakeSnapshot, with the device scale found anew: findScale is given the screen's pixels.
    bool TakeSnapshotFindingScale(WindowId window,
                                  const std::function<DisplayScale(const Bitmap& screenPixels)>& findScale);
    // The device scale the snapshot is read at.
    const DisplayScale& PageScale() const { return m_pageScale; }
    // The picture and its crops.
    const WindowCapture& Snapshot() const { return m_capture; }
    WindowCapture& Snapshot() { return m_capture; }

    // Where reference images come from (tests give their own); the program's bitmaps by default.
    void SetReferenceLoader(ReferenceImages::Loader loader);
    // Literal runs every search the plain way, from the top (for checking the fast searches).
    void SetSearchMode(SearchMode mode) { m_mode = mode; }
    SearchMode Mode() const { return m_mode; }

    // The match centre of the reference image in the rectangle of the source's capture.
    std::optional<Point> FindReference(WindowId source, int number, Rect inclusive, int colourTolerance);
    // The first of the reference images found in the rectangle, in the order given.
    std::optional<Point> FindFirstReference(WindowId source, std::span<const int> numbers, Rect inclusive,
                                            int colourTolerance);
    // The match centre of the reference image in a bitmap (bitmap pixels).
    std::optional<Point> FindReferenceInBitmap(const Bitmap& bitmap, int number, int colourTolerance);
    // Pixels of the colour (0x00BBGGRR, within tolerance per channel) in the rectangle of the
    // source's capture.
    int CountColour(WindowId source, std::uint32_t colour, Rect inclusive, int tolerance);

    struct Marker {
        int kind = 0;  // index into the numbers searched
        Point at;      // its centre, window coordinates
    };
    // The markers of the given kinds in a region of the source's capture, the first kind in
    // order deciding each time, each one found erased before the next
    // search (the picture is as it was again when this returns); in the order found.
    std::vector<Marker> ScanMarkers(WindowId source, Rect region, std::span<const int> numbers,
                                    int colourTolerance);

    // A colour tolerance for comparisons with captured pixels.
    int Tolerance(int tolerance) const;

private:
    // True when reads of the source's rectangle can search the snapshot in place.
    bool InSnapshot(WindowId source, Rect inclusive) const;
    // Resamples the snapshot just captured to the page's pixels; false when nothing is left.
    bool SnapshotToPagePixels();

    Capture& m_screen;
    WindowCapture m_capture;
    DisplayScale m_pageScale;
    // The capture as the screen gave it, while the snapshot holds its page pixels.
    Bitmap m_screenPixels;
    ReferenceImages m_references;
    SearchMode m_mode = SearchMode::Fast;
    // The marker scans' copy of their region, refilled in place on every scan.
    Bitmap m_markerWork;
};

}  // namespace vexmora
