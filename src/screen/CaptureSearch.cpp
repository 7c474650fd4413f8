#include "screen/CaptureSearch.h"

#include <algorithm>

namespace vexmora {

CaptureSearch::CaptureSearch(const Desktop& desktop, Capture& screen)
    : m_screen(screen), m_capture(desktop, screen) {}

bool CaptureSearch::TakeSnapshot(WindowId window) {
    return m_capture.TakeWindowSnapshot(window) && SnapshotToPagePixels();
}

bool CaptureSearch::TakeSnapshotFindingScale(
    WindowId window, const std::function<DisplayScale(const Bitmap& screenPixels)>& findScale) {
    if (!m_capture.TakeWindowSnapshot(window))
        return false;
    m_pageScale = findScale(*m_capture.WindowSnapshot());
    return SnapshotToPagePixels();
}

bool CaptureSearch::SnapshotToPagePixels() {
    if (m_pageScale.IsOne())
        return true;
    std::optional<Bitmap>& snapshot = m_capture.MutableWindowSnapshot();
    std::swap(*snapshot, m_screenPixels);
    if (!ResampleToPage(m_screenPixels, m_pageScale, *snapshot))
        snapshot.reset();
    return snapshot.has_value();
}

void CaptureSearch::SetReferenceLoader(ReferenceImages::Loader loader) {
    m_references = ReferenceImages(std::move(loader));
}

int CaptureSearch::Tolerance(int tolerance) const {
    return tolerance + m_screen.CapturedChannelBits().WideningError();
}

bool CaptureSearch::InSnapshot(WindowId source, Rect inclusive) const {
    // Every source but the desktop window reads the snapshot; a rectangle reaching beyond it is
    // cropped (and padded) the long way.
    const std::optional<Bitmap>& snapshot = m_capture.WindowSnapshot();
    return m_mode == SearchMode::Fast && snapshot && snapshot->BitsPerPixel() == 24 &&
           !m_capture.ReadsScreen(source) && inclusive.left >= 0 && inclusive.top >= 0 &&
           inclusive.left <= inclusive.right && inclusive.top <= inclusive.bottom &&
           inclusive.right < snapshot->Width() && inclusive.bottom < snapshot->Height();
}

std::optional<Point> CaptureSearch::FindReference(WindowId source, int number, Rect inclusive,
                                                  int colourTolerance) {
    colourTolerance = Tolerance(colourTolerance);
    const CxImage* reference = m_references.Get(number);
    if (!reference)
        return std::nullopt;
    const SearchAnchors* anchors = m_references.Anchors(number);
    ImageMatch match;
    if (InSnapshot(source, inclusive) && anchors) {
        match =
            FindImageInRect(*m_capture.WindowSnapshot(), inclusive, *reference, colourTolerance, *anchors);
    } else {
        const std::optional<Bitmap> area = m_capture.CaptureRect(source, inclusive);
        CxImage haystack;
        if (!area || !haystack.CreateFromBitmap(*area))
            return std::nullopt;
        match = m_mode == SearchMode::Literal ? FindImageLiteral(haystack, *reference, colourTolerance)
                                              : FindImage(haystack, *reference, colourTolerance);
    }
    if (!match.found)
        return std::nullopt;
    return Point{inclusive.left + match.centre.x, inclusive.top + match.centre.y};
}

std::optional<Point> CaptureSearch::FindFirstReference(WindowId source, std::span<const int> numbers,
                                                       Rect inclusive, int colourTolerance) {
    for (const int number : numbers) {
        if (const std::optional<Point> found = FindReference(source, number, inclusive, colourTolerance))
            return found;
    }
    return std::nullopt;
}

std::optional<Point> CaptureSearch::FindReferenceInBitmap(const Bitmap& bitmap, int number,
                                                          int colourTolerance) {
    const CxImage* reference = m_references.Get(number);
    CxImage haystack;
    if (!reference || !haystack.CreateFromBitmap(bitmap))
        return std::nullopt;
    const ImageMatch match = m_mode == SearchMode::Literal
                                 ? FindImageLiteral(haystack, *reference, colourTolerance)
                                 : FindImage(haystack, *reference, colourTolerance);
    if (!match.found)
        return std::nullopt;
    return match.centre;
}

int CaptureSearch::CountColour(WindowId source, std::uint32_t colour, Rect inclusive, int tolerance) {
    tolerance = Tolerance(tolerance);
    if (InSnapshot(source, inclusive))
        return CountColourIn(*m_capture.WindowSnapshot(), inclusive, colour, tolerance);
    const std::optional<Bitmap> area = m_capture.CaptureRect(source, inclusive);
    return area ? vexmora::CountColour(*area, colour, tolerance) : 0;
}

std::vector<CaptureSearch::Marker> CaptureSearch::ScanMarkers(WindowId source, Rect region,
                                                              std::span<const int> numbers,
                                                              int colourTolerance) {
    std::vector<const CxImage*> markers;
    for (const int number : numbers)
        markers.push_back(m_references.Get(number));
    // The markers found are erased as the scan goes. The fast scan erases them in the snapshot
    // itself (a copy of the board would cost a tenth of a reading), and the search puts every
    // erased pixel back when it ends, before this returns; otherwise it works on a copy.
    Bitmap* image = &m_markerWork;
    Rect searched{0, 0, region.right - region.left, region.bottom - region.top};
    if (InSnapshot(source, region)) {
        image = &*m_capture.MutableWindowSnapshot();
        searched = region;
    } else if (!m_capture.CaptureRectInto(source, region, m_markerWork)) {
        return {};
    }
    std::vector<Marker> found;
    MarkerSearch search(*image, searched, std::move(markers), Tolerance(colourTolerance), m_mode);
    while (const std::optional<MarkerSearch::Found> next = search.FindNext()) {
        const Point at{region.left + next->centre.x, region.top + next->centre.y};
        // A marker that survives its own erasing (one whose centre ring has the erase colour)
        // would be found forever: a spot is visited once.
        if (std::any_of(found.begin(), found.end(), [&](const Marker& m) { return m.at == at; }))
            break;
        found.push_back({next->kind, at});
        search.Erase(next->centre);
    }
    return found;
}

}  // namespace vexmora
