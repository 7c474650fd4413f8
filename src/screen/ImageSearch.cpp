#include "screen/ImageSearch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "recog/ChannelBoxFilter.h"

namespace vexmora {
namespace {

// 24-bit pixel rows, top row first, blue, green, red per pixel.
struct Pixels {
    const std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    const std::uint8_t* Row(int y) const { return top + y * stride; }
};

// A 24-bit copy of an image read through PixelColor, for searches involving a paletted image
// (whose pixels then match only when equal: tolerance 0 on the copies).
struct ExpandedPixels {
    std::vector<std::uint8_t> bytes;
    Pixels view;
};

ExpandedPixels Expand(const CxImage& image) {
    ExpandedPixels out;
    const int width = image.Width();
    const int height = image.Height();
    out.bytes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint8_t* p = out.bytes.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 3) {
            const std::uint32_t quad = image.PixelColor(x, height - 1 - y);  // blue in the low byte
            p[0] = static_cast<std::uint8_t>(quad & 0xFF);
            p[1] = static_cast<std::uint8_t>((quad >> 8) & 0xFF);
            p[2] = static_cast<std::uint8_t>((quad >> 16) & 0xFF);
        }
    }
    out.view = {out.bytes.data(), static_cast<std::ptrdiff_t>(width) * 3, width, height};
    return out;
}

Pixels ViewOf(const CxImage& image) {
    // Rows are stored bottom-up: the top row is the last stored one.
    return {image.Bits(image.Height() - 1), -static_cast<std::ptrdiff_t>(image.RowStride()), image.Width(),
            image.Height()};
}

// A 24-bit bitmap's rows, stored top row first.
Pixels ViewOf(const Bitmap& bitmap) {
    return {bitmap.Data(), static_cast<std::ptrdiff_t>(bitmap.Stride()), bitmap.Width(), bitmap.Height()};
}

bool Is24BitWithPixels(const Bitmap& bitmap) {
    return bitmap.BitsPerPixel() == 24 && !bitmap.Empty() && bitmap.Data() != nullptr;
}

bool HasPixels(const CxImage& image) {
    return image.Width() > 0 && image.Height() > 0 && image.Bits(0) != nullptr;
}

// Both images as 24-bit views, expanding paletted ones; the tolerance becomes 0 in that case.
struct SearchPair {
    Pixels haystack;
    Pixels needle;
    int tolerance = 0;
    ExpandedPixels haystackCopy;
    ExpandedPixels needleCopy;
};

bool Prepare(const CxImage& haystack, const CxImage& needle, int colourTolerance, SearchPair& pair) {
    if (!HasPixels(haystack) || !HasPixels(needle))
        return false;
    if (needle.Width() > haystack.Width() || needle.Height() > haystack.Height())
        return false;
    if (haystack.IsPaletted() || needle.IsPaletted()) {
        pair.haystackCopy = Expand(haystack);
        pair.needleCopy = Expand(needle);
        pair.haystack = pair.haystackCopy.view;
        pair.needle = pair.needleCopy.view;
        pair.tolerance = 0;
    } else {
        pair.haystack = ViewOf(haystack);
        pair.needle = ViewOf(needle);
        pair.tolerance = colourTolerance;
    }
    return true;
}

inline int AbsDiff(std::uint8_t a, std::uint8_t b) {
    return a > b ? a - b : b - a;
}

// Every byte of the needle within tolerance of the haystack at (left, top).
bool MatchesAt(const Pixels& haystack, const Pixels& needle, int left, int top, int tolerance) {
    const std::size_t rowBytes = static_cast<std::size_t>(needle.width) * 3;
    for (int y = 0; y < needle.height; ++y) {
        const std::uint8_t* h = haystack.Row(top + y) + static_cast<std::size_t>(left) * 3;
        const std::uint8_t* n = needle.Row(y);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            if (AbsDiff(h[i], n[i]) > tolerance)
                return false;
        }
    }
    return true;
}

ImageMatch MatchAt(const Pixels& needle, int left, int top) {
    return {true, {left + needle.width / 2, top + needle.height / 2}};
}

// A template pixel whose colour occurs least often in the template (colours counted in hashed
// buckets, so a rare colour sharing a bucket may lose to another; any pixel gives the same
// result, the rarest only fewer false candidates): the game's markers are a face colour with a
// small feature of another, and the feature is what is rare on the screen too.
Point RarestPixel(const Pixels& needle) {
    // Templates hold a handful of colours: a small table keeps this cheap enough to run on
    // every search.
    constexpr int kBuckets = 256;
    std::uint16_t counts[kBuckets] = {};
    const auto bucket = [](const std::uint8_t* p) {
        const std::uint32_t colour = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
        return (colour * 2654435761u) >> 24;  // the top 8 bits
    };
    for (int y = 0; y < needle.height; ++y)
        for (int x = 0; x < needle.width; ++x) {
            std::uint16_t& count = counts[bucket(needle.Row(y) + x * 3)];
            if (count < UINT16_MAX)
                ++count;
        }
    Point rarest;
    int fewest = INT_MAX;
    for (int y = 0; y < needle.height; ++y)
        for (int x = 0; x < needle.width; ++x) {
            const int count = counts[bucket(needle.Row(y) + x * 3)];
            if (count < fewest) {
                fewest = count;
                rarest = {x, y};
            }
        }
    return rarest;
}

// The template pixels of exactly the anchor's colour: a match puts each of them on a haystack
// pixel within tolerance of that colour.
std::vector<Point> AnchorSpots(const Pixels& needle, Point anchor) {
    const std::uint8_t* colour = needle.Row(anchor.y) + anchor.x * 3;
    std::vector<Point> spots;
    for (int y = 0; y < needle.height; ++y)
        for (int x = 0; x < needle.width; ++x)
            if (std::memcmp(needle.Row(y) + x * 3, colour, 3) == 0)
                spots.push_back({x, y});
    return spots;
}

// A sparse set of pixels to test for anchor colours: those with (x + skew * y) a multiple of
// step, which lie step columns apart in each row, each row shifted by skew.
struct Lattice {
    int step = 1;
    int skew = 0;
    // The first column of a row that the lattice holds.
    int FirstIn(int y) const { return (step - (skew * y) % step) % step; }
};

// The spot of the template that puts each placement on a lattice pixel, by the placement's
// residue r = (left + skew * top) mod step: a spot s with r + (s.x + skew * s.y) a multiple of
// step. Empty when some residue has none; then testing only lattice pixels could miss a match.
std::vector<Point> SpotPerResidue(const std::vector<Point>& spots, Lattice lattice) {
    std::vector<Point> chosen(static_cast<std::size_t>(lattice.step));
    std::vector<bool> covered(static_cast<std::size_t>(lattice.step), false);
    int missing = lattice.step;
    for (const Point spot : spots) {
        const int residue = (lattice.step - (spot.x + lattice.skew * spot.y) % lattice.step) % lattice.step;
        if (!covered[residue]) {
            covered[residue] = true;
            chosen[residue] = spot;
            if (--missing == 0)
                return chosen;
        }
    }
    return {};
}

// SpotPerResidue is not empty; for a step of at most 64, without allocating.
bool CoversEveryPlacement(const std::vector<Point>& spots, Lattice lattice) {
    const std::uint64_t all = lattice.step == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lattice.step) - 1;
    std::uint64_t covered = 0;
    for (const Point spot : spots) {
        covered |= std::uint64_t{1} << ((spot.x + lattice.skew * spot.y) % lattice.step);
        if (covered == all)
            return true;
    }
    return false;
}

// The thinnest lattice the spots of one template cover, when it tests at most one pixel in
// kMinSearchLattice (below that the vector filter over every position is faster).
constexpr int kMinSearchLattice = 8;
constexpr int kMaxSearchLattice = 64;
Lattice ChooseSearchLattice(const std::vector<Point>& spots) {
    const int widest = std::min(kMaxSearchLattice, static_cast<int>(spots.size()));
    for (int step = widest; step >= kMinSearchLattice; --step)
        for (int skew = 0; skew < step; ++skew)
            if (CoversEveryPlacement(spots, {step, skew}))
                return {step, skew};
    return {};
}

// The sparsest lattice (step up to 4) that every kind's spots cover. The tile markers have
// their anchor colour in an L of three pixels, which a lattice of step 3 skewed by 2 meets
// whatever the placement.
Lattice ChooseLattice(const std::vector<std::vector<Point>>& spotsOfKinds) {
    for (int step = 4; step > 1; --step)
        for (int skew = 0; skew < step; ++skew) {
            const Lattice lattice{step, skew};
            if (std::all_of(spotsOfKinds.begin(), spotsOfKinds.end(), [&](const std::vector<Point>& spots) {
                    return spots.empty() || CoversEveryPlacement(spots, lattice);
                }))
                return lattice;
        }
    return {};
}

// The two template pixels every candidate position is tested on first: the rarest colour,
// then the pixel least like it.
SearchAnchors ChooseAnchors(const Pixels& needle) {
    SearchAnchors pair{RarestPixel(needle), {}, 1, 0, {}};
    const std::uint8_t* anchor = needle.Row(pair.anchor.y) + pair.anchor.x * 3;
    pair.other = pair.anchor;
    int otherDistance = -1;
    for (int y = 0; y < needle.height; ++y) {
        for (int x = 0; x < needle.width; ++x) {
            const std::uint8_t* p = needle.Row(y) + x * 3;
            const int distance =
                std::max({AbsDiff(p[0], anchor[0]), AbsDiff(p[1], anchor[1]), AbsDiff(p[2], anchor[2])});
            if (distance > otherDistance) {
                otherDistance = distance;
                pair.other = {x, y};
            }
        }
    }
    const std::vector<Point> spots = AnchorSpots(needle, pair.anchor);
    const Lattice lattice = ChooseSearchLattice(spots);
    if (lattice.step > 1) {
        pair.latticeStep = lattice.step;
        pair.latticeSkew = lattice.skew;
        pair.latticeSpots = SpotPerResidue(spots, lattice);
    }
    return pair;
}

bool PixelWithin(const std::uint8_t* p, const std::uint8_t* q, int tolerance) {
    return AbsDiff(p[0], q[0]) <= tolerance && AbsDiff(p[1], q[1]) <= tolerance &&
           AbsDiff(p[2], q[2]) <= tolerance;
}

// The fast scan for a template whose anchor colour allows a lattice: only the lattice's pixels
// are tested for the anchor colour; each one that passes is every chosen spot of some
// placement, each checked in full. Placements are met out of scan order, so the earliest match
// is kept until no placement at or above its row remains to be met.
ImageMatch LatticeScan(const Pixels& haystack, const Pixels& needle, int tolerance, int startTop,
                       int startLeft, const SearchAnchors& pair) {
    const int columns = haystack.width - needle.width + 1;
    const int rows = haystack.height - needle.height + 1;
    const long long start = static_cast<long long>(std::max(startTop, 0)) * columns +
                            (startTop < 0 ? 0 : std::clamp(startLeft, 0, columns));
    const Lattice lattice{pair.latticeStep, pair.latticeSkew};
    const std::uint8_t* anchor = needle.Row(pair.anchor.y) + pair.anchor.x * 3;
    const std::uint8_t* other = needle.Row(pair.other.y) + pair.other.x * 3;
    int lowestSpot = 0;
    for (const Point spot : pair.latticeSpots)
        lowestSpot = std::max(lowestSpot, spot.y);
    long long best = LLONG_MAX;
    for (int y = std::max(startTop, 0); y < haystack.height; ++y) {
        // A placement shows on the row of its lowest spot at the latest.
        if (best != LLONG_MAX && y > best / columns + lowestSpot)
            break;
        const std::uint8_t* row = haystack.Row(y);
        for (int x = lattice.FirstIn(y); x < haystack.width; x += lattice.step) {
            if (!PixelWithin(row + x * 3, anchor, tolerance))
                continue;
            for (const Point spot : pair.latticeSpots) {
                const int left = x - spot.x;
                const int top = y - spot.y;
                if (left < 0 || top < 0 || left >= columns || top >= rows)
                    continue;
                const long long position = static_cast<long long>(top) * columns + left;
                if (position < start || position >= best)
                    continue;
                if (PixelWithin(haystack.Row(top + pair.other.y) + (left + pair.other.x) * 3, other,
                                tolerance) &&
                    MatchesAt(haystack, needle, left, top, tolerance))
                    best = position;
            }
        }
    }
    if (best == LLONG_MAX)
        return {};
    return MatchAt(needle, static_cast<int>(best % columns), static_cast<int>(best / columns));
}

// The fast scan: per candidate row, a vector filter finds the positions whose anchor pixel
// (the template's rarest colour) matches; a second pixel (the template's pixel least like the anchor)
// and then the whole template are checked there. Positions come in scan order, so the first
// full match is the plain search's answer.
ImageMatch FastScan(const Pixels& haystack, const Pixels& needle, int tolerance, int startTop, int startLeft,
                    const SearchAnchors& pair) {
    if (tolerance < 0)
        return {};
    const int columns = haystack.width - needle.width + 1;
    const int rows = haystack.height - needle.height + 1;
    if (startTop >= rows)
        return {};
    if (pair.latticeStep > 1)
        return LatticeScan(haystack, needle, tolerance, startTop, startLeft, pair);
    const int anchorX = pair.anchor.x;
    const int anchorY = pair.anchor.y;
    const int otherX = pair.other.x;
    const int otherY = pair.other.y;
    const std::uint8_t* anchor = needle.Row(anchorY) + anchorX * 3;
    const std::uint8_t* other = needle.Row(otherY) + otherX * 3;
    const ChannelBoxFilter filter = ChannelBoxFilter::Around(anchor, tolerance);
    for (int top = std::max(startTop, 0); top < rows; ++top) {
        const int fromLeft = top == startTop ? std::clamp(startLeft, 0, columns) : 0;
        // Pixel k of the segment is candidate left = k's anchor pixel.
        const std::uint8_t* segment = haystack.Row(top + anchorY) + anchorX * 3;
        const std::uint8_t* otherRow = haystack.Row(top + otherY) + otherX * 3;
        for (int group = fromLeft; group < columns; group += ChannelBoxFilter::kPixels) {
            std::uint64_t candidates = filter.Group(segment, group, columns);
            while (candidates) {
                const int left = group + __builtin_ctzll(candidates) / 3;
                candidates &= candidates - 1;
                if (!PixelWithin(otherRow + left * 3, other, tolerance))
                    continue;
                if (MatchesAt(haystack, needle, left, top, tolerance))
                    return MatchAt(needle, left, top);
            }
        }
    }
    return {};
}

// The plain scan: every position from the top, pixel by pixel, abandoned at the first mismatch.
ImageMatch LiteralScan(const Pixels& hay, const Pixels& ndl, int tolerance) {
    for (int top = 0; top <= hay.height - ndl.height; ++top) {
        for (int left = 0; left <= hay.width - ndl.width; ++left) {
            bool match = true;
            for (int y = 0; y < ndl.height && match; ++y) {
                const std::uint8_t* h = hay.Row(top + y) + left * 3;
                const std::uint8_t* n = ndl.Row(y);
                for (int x = 0; x < ndl.width; ++x, h += 3, n += 3) {
                    if (AbsDiff(h[0], n[0]) > tolerance || AbsDiff(h[1], n[1]) > tolerance ||
                        AbsDiff(h[2], n[2]) > tolerance) {
                        match = false;
                        break;
                    }
                }
            }
            if (match)
                return MatchAt(ndl, left, top);
        }
    }
    return {};
}

}  // namespace

ImageMatch FindImageLiteral(const CxImage& haystack, const CxImage& needle, int colourTolerance) {
    SearchPair pair;
    if (!Prepare(haystack, needle, colourTolerance, pair))
        return {};
    return LiteralScan(pair.haystack, pair.needle, pair.tolerance);
}

namespace detail {
ImageMatch FindImageFrom(const CxImage& haystack, const CxImage& needle, int colourTolerance, int startTop,
                         int startLeft) {
    SearchPair pair;
    if (!Prepare(haystack, needle, colourTolerance, pair))
        return {};
    return FastScan(pair.haystack, pair.needle, pair.tolerance, startTop, startLeft,
                    ChooseAnchors(pair.needle));
}
}  // namespace detail

namespace {
bool InsideImage(const Bitmap& image, Rect inclusive) {
    return inclusive.left >= 0 && inclusive.top >= 0 && inclusive.left <= inclusive.right &&
           inclusive.top <= inclusive.bottom && inclusive.right < image.Width() &&
           inclusive.bottom < image.Height();
}

// The rectangle of a 24-bit bitmap as a view of its rows.
Pixels SubView(const Bitmap& image, Rect inclusive) {
    const Pixels whole = ViewOf(image);
    return {whole.Row(inclusive.top) + static_cast<std::ptrdiff_t>(inclusive.left) * 3, whole.stride,
            inclusive.right - inclusive.left + 1, inclusive.bottom - inclusive.top + 1};
}
}  // namespace

SearchAnchors ChooseSearchAnchors(const CxImage& needle) {
    if (!HasPixels(needle) || needle.IsPaletted())
        return {};
    return ChooseAnchors(ViewOf(needle));
}

ImageMatch FindImageInRect(const Bitmap& haystack, Rect inclusive, const CxImage& needle,
                           int colourTolerance) {
    return FindImageInRect(haystack, inclusive, needle, colourTolerance, ChooseSearchAnchors(needle));
}

ImageMatch FindImageInRect(const Bitmap& haystack, Rect inclusive, const CxImage& needle, int colourTolerance,
                           const SearchAnchors& anchors) {
    if (!Is24BitWithPixels(haystack) || !HasPixels(needle) || needle.IsPaletted() ||
        !InsideImage(haystack, inclusive))
        return {};
    const Pixels area = SubView(haystack, inclusive);
    if (needle.Width() > area.width || needle.Height() > area.height)
        return {};
    return FastScan(area, ViewOf(needle), colourTolerance, 0, 0, anchors);
}

int CountColourIn(const Bitmap& image, Rect inclusive, std::uint32_t colour, int tolerance) {
    if (!Is24BitWithPixels(image) || !InsideImage(image, inclusive))
        return 0;
    const Pixels area = SubView(image, inclusive);
    const int red = RedOf(colour);
    const int green = GreenOf(colour);
    const int blue = BlueOf(colour);
    int count = 0;
    for (int y = 0; y < area.height; ++y) {
        const std::uint8_t* p = area.Row(y);
        for (int x = 0; x < area.width; ++x, p += 3) {
            if (std::abs(p[0] - blue) <= tolerance && std::abs(p[1] - green) <= tolerance &&
                std::abs(p[2] - red) <= tolerance)
                ++count;
        }
    }
    return count;
}

ImageMatch FindImage(const CxImage& haystack, const CxImage& needle, int colourTolerance) {
    return detail::FindImageFrom(haystack, needle, colourTolerance, 0, 0);
}

ImageMatch FindImage(const Bitmap& haystack, const Bitmap& needle, int colourTolerance) {
    CxImage hay;
    CxImage ndl;
    if (!hay.CreateFromBitmap(haystack) || !ndl.CreateFromBitmap(needle))
        return {};
    return FindImage(hay, ndl, colourTolerance);
}

int CountColour(const CxImage& image, std::uint32_t colour, int tolerance) {
    if (!HasPixels(image))
        return 0;
    const int red = RedOf(colour);
    const int green = GreenOf(colour);
    const int blue = BlueOf(colour);
    int count = 0;
    if (image.IsPaletted()) {
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const std::uint32_t quad = image.PixelColor(x, y);  // blue in the low byte
                if (std::abs(static_cast<int>(quad & 0xFF) - blue) <= tolerance &&
                    std::abs(static_cast<int>((quad >> 8) & 0xFF) - green) <= tolerance &&
                    std::abs(static_cast<int>((quad >> 16) & 0xFF) - red) <= tolerance)
                    ++count;
            }
        }
        return count;
    }
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* p = image.Bits(y);
        for (int x = 0; x < image.Width(); ++x, p += 3) {
            if (std::abs(p[0] - blue) <= tolerance && std::abs(p[1] - green) <= tolerance &&
                std::abs(p[2] - red) <= tolerance)
                ++count;
        }
    }
    return count;
}

int CountColour(const Bitmap& bitmap, std::uint32_t colour, int tolerance) {
    CxImage image;
    if (!image.CreateFromBitmap(bitmap))
        return 0;
    return CountColour(image, colour, tolerance);
}

namespace {
// The outline through (x - 1, y - 1), (x + 1, y - 1), (x + 1, y + 1), (x - 1, y + 1).
constexpr std::array<Point, 8> kRing = {
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
constexpr std::uint32_t kEraseGreen = Rgb(0, 255, 0);
}  // namespace

void EraseMark(CxImage& image, int x, int y) {
    const int width = image.Width();
    const int height = image.Height();
    for (const Point offset : kRing) {
        const int px = x + offset.x;
        const int py = y + offset.y;
        if (px >= 0 && px < width && py >= 0 && py < height)
            image.SetPixelColor(px, height - 1 - py, kEraseGreen);
    }
}

void EraseMark(Bitmap& bitmap, int x, int y) {
    if (bitmap.BitsPerPixel() >= 24) {
        for (const Point offset : kRing)
            bitmap.SetPixel(x + offset.x, y + offset.y, kEraseGreen);  // ignores points outside
        return;
    }
    // A paletted bitmap takes the nearest colour of its table, as a pen drawn into it would.
    CxImage image;
    if (!image.CreateFromBitmap(bitmap))
        return;
    EraseMark(image, x, y);
    if (std::optional<Bitmap> changed = image.ToBitmap())
        bitmap = std::move(*changed);
}

struct MarkerSearch::KindState {
    bool usable = false;  // loaded, and no larger than the work image
    Pixels needle;
    int tolerance = 0;
    ExpandedPixels copy;  // the 24-bit pixels of a paletted marker, which matches only exactly
    // Some marker pixel lies within tolerance of the erase colour, so that an erase can make the
    // marker match where it did not.
    bool eraseCanMatch = true;
    long long resumeAt = 0;      // scan position (top * columns + left) to continue from
    std::size_t erasesSeen = 0;  // erases already accounted for
    bool listed = false;         // matches lists every match in the image as it was at first
    SearchAnchors anchors;
    std::vector<long long> matches;
    std::size_t next = 0;  // first entry of matches not before resumeAt
};

namespace {
bool AnyPixelWithin(const Pixels& image, const std::uint8_t* bgr, int tolerance) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (PixelWithin(image.Row(y) + x * 3, bgr, tolerance))
                return true;
    return false;
}
}  // namespace

MarkerSearch::MarkerSearch(Bitmap& image, Rect region, std::vector<const CxImage*> markers,
                           int colourTolerance, SearchMode mode)
    : m_mode(mode), m_kinds(markers.size()) {
    if (Is24BitWithPixels(image) && InsideImage(image, region)) {
        m_top = image.Row(region.top) + static_cast<std::ptrdiff_t>(region.left) * 3;
        m_stride = static_cast<std::ptrdiff_t>(image.Stride());
        m_width = region.right - region.left + 1;
        m_height = region.bottom - region.top + 1;
    }
    const Pixels work{m_top, m_stride, m_width, m_height};
    const bool workUsable = work.width > 0;
    const std::uint8_t eraseBgr[3] = {static_cast<std::uint8_t>(BlueOf(kEraseGreen)),
                                      static_cast<std::uint8_t>(GreenOf(kEraseGreen)),
                                      static_cast<std::uint8_t>(RedOf(kEraseGreen))};
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const CxImage* marker = markers[k];
        if (!workUsable || !marker || !HasPixels(*marker) || marker->Width() > work.width ||
            marker->Height() > work.height)
            continue;
        KindState& kind = m_kinds[k];
        if (marker->IsPaletted()) {
            kind.copy = Expand(*marker);
            kind.needle = kind.copy.view;
            kind.tolerance = 0;
        } else {
            kind.needle = ViewOf(*marker);
            kind.tolerance = colourTolerance;
        }
        kind.usable = true;
        kind.anchors = ChooseAnchors(kind.needle);
        kind.eraseCanMatch = AnyPixelWithin(kind.needle, eraseBgr, kind.tolerance);
    }
    if (m_mode == SearchMode::Fast)
        ListMatches();
}

MarkerSearch::~MarkerSearch() {
    for (auto painted = m_painted.rbegin(); painted != m_painted.rend(); ++painted)
        std::memcpy(painted->first, painted->second.data(), 3);
}

namespace {
// Per channel and value, the kinds (one bit each) whose anchor colour that value lies within
// tolerance of.
using KindTables = std::array<std::array<std::uint32_t, 256>, 3>;

// The first column from x on, in steps, whose pixel lies near some kind's anchor colour, with
// those kinds; width when there is none. Kept apart so that the loop keeps its few values in
// registers.
[[gnu::noinline]] int NextNearPixel(const std::uint8_t* row, int x, int width, int step,
                                    const KindTables& near, std::uint32_t& kinds) {
    const std::uint32_t* blue = near[0].data();
    const std::uint32_t* green = near[1].data();
    const std::uint32_t* red = near[2].data();
    const std::ptrdiff_t pixelStep = static_cast<std::ptrdiff_t>(step) * 3;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 3;
    // A pixel is read as 4 bytes at once (the loop is bound by its loads), so the last column,
    // whose fourth byte may lie beyond the image, is read byte by byte.
    for (; x < width - 1; x += step, p += pixelStep) {
        std::uint32_t bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        const std::uint32_t found =
            blue[bytes & 0xFF] & green[(bytes >> 8) & 0xFF] & red[(bytes >> 16) & 0xFF];
        if (found) {
            kinds = found;
            return x;
        }
    }
    if (x == width - 1) {
        if (const std::uint32_t found = blue[p[0]] & green[p[1]] & red[p[2]]) {
            kinds = found;
            return x;
        }
    }
    return width;
}
}  // namespace

void MarkerSearch::ListMatches() {
    if (m_kinds.size() > 32)
        return;
    const Pixels work{m_top, m_stride, m_width, m_height};
    KindTables kindsNear{};
    std::vector<std::vector<Point>> spots(m_kinds.size());
    bool any = false;
    for (std::size_t k = 0; k < m_kinds.size(); ++k) {
        KindState& kind = m_kinds[k];
        if (!kind.usable || kind.tolerance < 0)
            continue;
        spots[k] = AnchorSpots(kind.needle, kind.anchors.anchor);
        const std::uint8_t* anchor = kind.needle.Row(kind.anchors.anchor.y) + kind.anchors.anchor.x * 3;
        const int reach = std::min(kind.tolerance, 255);
        for (int channel = 0; channel < 3; ++channel) {
            const int from = std::max(anchor[channel] - reach, 0);
            const int to = std::min(anchor[channel] + reach, 255);
            for (int value = from; value <= to; ++value)
                kindsNear[channel][value] |= std::uint32_t{1} << k;
        }
        kind.listed = true;
        any = true;
    }
    if (!any)
        return;
    // One pass over the lattice's pixels for all kinds. A pixel near a kind's anchor colour may
    // be any of its anchor spots; each placement that puts a spot there is checked in full.
    const Lattice lattice = ChooseLattice(spots);
    const int step = lattice.step;
    for (int y = 0; y < work.height; ++y) {
        const std::uint8_t* row = work.Row(y);
        std::uint32_t kinds = 0;
        for (int x = NextNearPixel(row, lattice.FirstIn(y), work.width, step, kindsNear, kinds);
             x < work.width; x = NextNearPixel(row, x + step, work.width, step, kindsNear, kinds)) {
            while (kinds) {
                const int k = __builtin_ctz(kinds);
                kinds &= kinds - 1;
                KindState& kind = m_kinds[k];
                const Pixels& needle = kind.needle;
                const int columns = work.width - needle.width + 1;
                const int rows = work.height - needle.height + 1;
                const Point other = kind.anchors.other;
                for (const Point spot : spots[k]) {
                    const int left = x - spot.x;
                    const int top = y - spot.y;
                    if (left < 0 || top < 0 || left >= columns || top >= rows)
                        continue;
                    if (!PixelWithin(work.Row(top + other.y) + (left + other.x) * 3,
                                     needle.Row(other.y) + other.x * 3, kind.tolerance))
                        continue;
                    if (MatchesAt(work, needle, left, top, kind.tolerance))
                        kind.matches.push_back(static_cast<long long>(top) * columns + left);
                }
            }
        }
    }
    // A match is met once per spot that lands on a sampled pixel, not always in scan order.
    for (KindState& kind : m_kinds) {
        std::sort(kind.matches.begin(), kind.matches.end());
        kind.matches.erase(std::unique(kind.matches.begin(), kind.matches.end()), kind.matches.end());
    }
}

std::optional<MarkerSearch::Found> MarkerSearch::FindNext() {
    for (std::size_t kind = 0; kind < m_kinds.size(); ++kind) {
        if (const std::optional<Point> centre = FindKind(kind))
            return Found{static_cast<int>(kind), *centre};
    }
    return std::nullopt;
}

void MarkerSearch::Erase(Point centre) {
    for (const Point offset : kRing) {
        const int x = centre.x + offset.x;
        const int y = centre.y + offset.y;
        if (x < 0 || x >= m_width || y < 0 || y >= m_height)
            continue;
        std::uint8_t* pixel = m_top + y * m_stride + static_cast<std::ptrdiff_t>(x) * 3;
        m_painted.emplace_back(pixel, std::array<std::uint8_t, 3>{pixel[0], pixel[1], pixel[2]});
        pixel[0] = static_cast<std::uint8_t>(BlueOf(kEraseGreen));
        pixel[1] = static_cast<std::uint8_t>(GreenOf(kEraseGreen));
        pixel[2] = static_cast<std::uint8_t>(RedOf(kEraseGreen));
    }
    m_erased.push_back(centre);
}

std::optional<Point> MarkerSearch::FindKind(std::size_t kind) {
    KindState& state = m_kinds[kind];
    if (!state.usable)
        return std::nullopt;
    const Pixels work{m_top, m_stride, m_width, m_height};
    const Pixels& needle = state.needle;
    const int tolerance = state.tolerance;
    if (m_mode == SearchMode::Literal) {
        const ImageMatch match = LiteralScan(work, needle, tolerance);
        return match.found ? std::optional<Point>(match.centre) : std::nullopt;
    }

    const int columns = work.width - needle.width + 1;
    const int rows = work.height - needle.height + 1;
    const long long end = static_cast<long long>(rows) * columns;

    // Positions before the resume point did not match when they were last looked at; only an
    // erase that touched their window since then can have changed that.
    long long best = LLONG_MAX;
    for (std::size_t e = state.eraseCanMatch ? state.erasesSeen : m_erased.size(); e < m_erased.size(); ++e) {
        const Point erased = m_erased[e];
        const int topFrom = std::max(0, erased.y - 1 - (needle.height - 1));
        const int topTo = std::min(rows - 1, erased.y + 1);
        const int leftFrom = std::max(0, erased.x - 1 - (needle.width - 1));
        const int leftTo = std::min(columns - 1, erased.x + 1);
        for (int top = topFrom; top <= topTo; ++top) {
            for (int left = leftFrom; left <= leftTo; ++left) {
                const long long position = static_cast<long long>(top) * columns + left;
                if (position >= state.resumeAt || position >= best)
                    break;
                if (MatchesAt(work, needle, left, top, tolerance))
                    best = position;
            }
        }
    }
    state.erasesSeen = m_erased.size();
    if (best != LLONG_MAX) {
        state.resumeAt = best;
        return MatchAt(needle, static_cast<int>(best % columns), static_cast<int>(best / columns)).centre;
    }
    if (state.resumeAt >= end)
        return std::nullopt;
    if (state.listed) {
        // The first match from the resume point on: a listed one that no erase has spoilt, or a
        // spot an erase has touched that matches now.
        long long found = LLONG_MAX;
        while (state.next < state.matches.size() && state.matches[state.next] < state.resumeAt)
            ++state.next;
        for (std::size_t i = state.next; i < state.matches.size(); ++i) {
            const long long position = state.matches[i];
            if (MatchesAt(work, needle, static_cast<int>(position % columns),
                          static_cast<int>(position / columns), tolerance)) {
                found = position;
                break;
            }
        }
        const std::size_t newSpots = state.eraseCanMatch ? m_erased.size() : 0;
        for (std::size_t e = 0; e < newSpots; ++e) {
            const Point erased = m_erased[e];
            const int topTo = std::min(rows - 1, erased.y + 1);
            const int leftTo = std::min(columns - 1, erased.x + 1);
            if (static_cast<long long>(topTo) * columns + leftTo < state.resumeAt)
                continue;  // wholly before the resume point, covered by the check above
            const int topFrom =
                std::max({0, erased.y - 1 - (needle.height - 1), static_cast<int>(state.resumeAt / columns)});
            const int leftFrom = std::max(0, erased.x - 1 - (needle.width - 1));
            for (int top = topFrom; top <= topTo; ++top) {
                for (int left = leftFrom; left <= leftTo; ++left) {
                    const long long position = static_cast<long long>(top) * columns + left;
                    if (position >= found)
                        break;
                    if (position >= state.resumeAt && MatchesAt(work, needle, left, top, tolerance))
                        found = position;
                }
            }
        }
        if (found == LLONG_MAX) {
            state.resumeAt = end;
            return std::nullopt;
        }
        state.resumeAt = found;
        return MatchAt(needle, static_cast<int>(found % columns), static_cast<int>(found / columns)).centre;
    }
    const ImageMatch match = FastScan(work, needle, tolerance, static_cast<int>(state.resumeAt / columns),
                                      static_cast<int>(state.resumeAt % columns), state.anchors);
    if (!match.found) {
        state.resumeAt = end;
        return std::nullopt;
    }
    const int left = match.centre.x - needle.width / 2;
    const int top = match.centre.y - needle.height / 2;
    state.resumeAt = static_cast<long long>(top) * columns + left;
    return match.centre;
}

}  // namespace vexmora
