#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "recog/CxImage.h"

namespace vexmora {

// Where a template was found: the centre of the first match in scan order, in the haystack's
// pixels (y = 0 is the top row): (left + w / 2, top + h / 2).
struct ImageMatch {
    bool found = false;
    Point centre;
};

// The template search. Candidate positions are taken row by row from the top of the haystack
// and left to right within a row; the first position where every template pixel matches wins.
// Two 24-bit pixels match when blue, green and red each differ by at most colourTolerance; when
// either image is paletted, pixels match only when their colours are equal. A template larger
// than the haystack in either direction is never found.
ImageMatch FindImage(const CxImage& haystack, const CxImage& needle, int colourTolerance);
// The same on bitmaps, which pass through CxImage first.
ImageMatch FindImage(const Bitmap& haystack, const Bitmap& needle, int colourTolerance);

// FindImage on the part of a 24-bit haystack inside an inclusive rectangle, as if that part had
// been cropped out first; the centre is in the rectangle's coordinates. Not found when the
// rectangle does not lie wholly inside the haystack, the haystack is not 24-bit or the needle
// is paletted.
ImageMatch FindImageInRect(const Bitmap& haystack, Rect inclusive, const CxImage& needle,
                           int colourTolerance);

// The two template pixels the fast search tests at each position before the rest: one of the
// template's rarest colour, then the one least like it. Any pair gives the same results, a
// good one fewer false candidates; choosing reads the whole template, so a template searched
// again and again keeps its pair.
struct SearchAnchors {
    Point anchor;
    Point other;
    // When the anchor's colour covers enough of the template, the haystack pixels tested for it
    // can be thinned to those with (x + latticeSkew * y) a multiple of latticeStep: latticeSpots
    // holds, per residue, a template pixel of that colour that lands on one for every placement
    // of that residue. Step 1 (no spots): every position is tested.
    int latticeStep = 1;
    int latticeSkew = 0;
    std::vector<Point> latticeSpots;
};
// The pair for a 24-bit template; (0, 0) twice for any other.
SearchAnchors ChooseSearchAnchors(const CxImage& needle);
// FindImageInRect with the template's pair chosen beforehand (points inside the template).
ImageMatch FindImageInRect(const Bitmap& haystack, Rect inclusive, const CxImage& needle, int colourTolerance,
                           const SearchAnchors& anchors);

// The plain exhaustive form of the same search: every position compared pixel by pixel from
// the template's top row, abandoned at the first mismatch. Slower; kept to check the fast one.
ImageMatch FindImageLiteral(const CxImage& haystack, const CxImage& needle, int colourTolerance);

// The number of pixels whose blue, green and red each lie within tolerance (inclusive) of the
// colour's channels (colour 0x00BBGGRR).
int CountColour(const CxImage& image, std::uint32_t colour, int tolerance);
int CountColour(const Bitmap& bitmap, std::uint32_t colour, int tolerance);
// CountColour of the part of a 24-bit bitmap inside an inclusive rectangle that lies wholly
// inside it (0 otherwise, and for other depths).
int CountColourIn(const Bitmap& image, Rect inclusive, std::uint32_t colour, int tolerance);

// Paints the eight pixels around (x, y) (y = 0 is the top row) pure green, leaving (x, y)
// itself, so that a marker found there is not found again. Pixels outside are skipped.
void EraseMark(CxImage& image, int x, int y);
void EraseMark(Bitmap& bitmap, int x, int y);

// How the repeated searches of one work image are carried out.
enum class SearchMode {
    Fast,     // FindImage, resuming each marker kind where its last search ended
    Literal,  // FindImageLiteral, every search from the top of the image
};

// Repeated searches of one work image (a region of a bitmap, searched as if it had been
// cropped out) for several kinds of marker, the first kind found deciding, each found marker
// erased before the next search (EraseMark, inside the region only). The result of every
// search is exactly that of searching the current image from the top; in Fast mode a kind's
// search resumes where it last ended and only re-examines positions that an erase since then
// has touched (none for a marker with no pixel near the erase colour: erasing cannot make it
// match where it did not).
class MarkerSearch {
public:
    // image: a 24-bit bitmap, and region an inclusive rectangle wholly inside it (else no
    // marker is found). markers are searched in the order given; a null entry is never found; a
    // paletted one matches only exactly. The images must outlive this object; the erased pixels
    // get their colours back when it is destroyed.
    MarkerSearch(Bitmap& image, Rect region, std::vector<const CxImage*> markers, int colourTolerance,
                 SearchMode mode);
    ~MarkerSearch();
    MarkerSearch(const MarkerSearch&) = delete;
    MarkerSearch& operator=(const MarkerSearch&) = delete;

    struct Found {
        int kind = 0;  // index into the markers
        Point centre;  // in the region
    };
    // The first marker kind found in the image as it is now, with its match centre.
    std::optional<Found> FindNext();
    // EraseMark at a point of the region.
    void Erase(Point centre);

private:
    struct KindState;
    // Lists the matches of every kind in the untouched image in one pass over it.
    void ListMatches();
    std::optional<Point> FindKind(std::size_t kind);

    // The region's pixels, top row first, 3 bytes each; no region when its width is 0.
    std::uint8_t* m_top = nullptr;
    std::ptrdiff_t m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    // Each erased pixel and its colour before, in the order they were painted.
    std::vector<std::pair<std::uint8_t*, std::array<std::uint8_t, 3>>> m_painted;
    SearchMode m_mode;
    std::vector<KindState> m_kinds;
    std::vector<Point> m_erased;
};

namespace detail {
// The fast search's scan from a given position (top, left) on; exposed for the tests.
ImageMatch FindImageFrom(const CxImage& haystack, const CxImage& needle, int colourTolerance, int startTop,
                         int startLeft);
}  // namespace detail

}  // namespace vexmora
