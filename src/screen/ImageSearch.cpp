#include "screen/ImageSearch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Tests 16 pixels (48 bytes) at a time against one colour: bit 3k of the mask is set when
// pixel k lies within tolerance of the anchor on all three channels. 48 bytes are a whole
// number of pixels, so the three 16-byte patterns stay in step with the channels.
class AnchorFilter {
public:
    static constexpr int kPixels = 16;
    static constexpr int kBytes = 48;
    static constexpr std::uint64_t kPixelStarts = 0x249249249249ull;  // bits 0, 3, ..., 45

    AnchorFilter(const std::uint8_t* anchor, int tolerance) {
        m_tolerance = static_cast<std::uint8_t>(std::clamp(tolerance, 0, 255));
        for (int j = 0; j < kBytes; ++j)
            m_pattern[j] = anchor[j % 3];
#if defined(__SSE2__)
        for (int chunk = 0; chunk < 3; ++chunk)
            m_patternVector[chunk] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_pattern + 16 * chunk));
        m_toleranceVector = _mm_set1_epi8(static_cast<char>(m_tolerance));
#endif
    }

    // The pixel-start bits of the pixels among the first `pixels` (at most 16) at p that match.
    std::uint64_t Pixels16(const std::uint8_t* p, int pixels) const {
        std::uint64_t mask;
        if (pixels < kPixels) {
            std::uint8_t copy[kBytes] = {};
            std::memcpy(copy, p, static_cast<std::size_t>(pixels) * 3);
            mask = Bytes(copy) & ((std::uint64_t{1} << (3 * pixels)) - 1);
        } else {
            mask = Bytes(p);
        }
        return mask & (mask >> 1) & (mask >> 2) & kPixelStarts;
    }

private:
    std::uint64_t Bytes(const std::uint8_t* p) const {
#if defined(__SSE2__)
        std::uint64_t mask = 0;
        for (int chunk = 0; chunk < 3; ++chunk) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * chunk));
            const __m128i pattern = m_patternVector[chunk];
            const __m128i diff = _mm_or_si128(_mm_subs_epu8(v, pattern), _mm_subs_epu8(pattern, v));
            const __m128i over = _mm_subs_epu8(diff, m_toleranceVector);
            mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                        _mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128()))))
                    << (16 * chunk);
        }
        return mask;
#else
        std::uint64_t mask = 0;
        for (int j = 0; j < kBytes; ++j) {
            if (AbsDiff(p[j], m_pattern[j]) <= m_tolerance)
                mask |= std::uint64_t{1} << j;
        }
        return mask;
#endif
    }

    std::uint8_t m_pattern[kBytes] = {};
    std::uint8_t m_tolerance = 0;
#if defined(__SSE2__)
    __m128i m_patternVector[3];
    __m128i m_toleranceVector;
#endif
};

// A template pixel whose colour occurs least often in the template (colours counted in hashed
// buckets, so a rare colour sharing a bucket may lose to another; any pixel gives the same
// result, the rarest only fewer false candidates): the game's markers are a face colour with a
// small feature of another, and the feature is what is rare on the screen too.
Point RarestPixel(const Pixels& needle) {
    constexpr int kBuckets = 4096;
    std::uint16_t counts[kBuckets] = {};
    const auto bucket = [](const std::uint8_t* p) {
        const std::uint32_t colour = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
        return (colour * 2654435761u) >> 20;  // the top 12 bits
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

// The two template pixels every candidate position is tested on first: the rarest colour,
// then the pixel least like it.
struct AnchorPair {
    Point anchor;
    Point other;
};

AnchorPair ChooseAnchors(const Pixels& needle) {
    AnchorPair pair{RarestPixel(needle), {}};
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
    return pair;
}

bool PixelWithin(const std::uint8_t* p, const std::uint8_t* q, int tolerance) {
    return AbsDiff(p[0], q[0]) <= tolerance && AbsDiff(p[1], q[1]) <= tolerance && AbsDiff(p[2], q[2]) <= tolerance;
}

// The fast scan: per candidate row, a vector filter finds the positions whose anchor pixel
// (the template's rarest colour) matches; a second pixel (the template's pixel least like the anchor)
// and then the whole template are checked there. Positions come in scan order, so the first
// full match is the plain search's answer.
ImageMatch FastScan(const Pixels& haystack, const Pixels& needle, int tolerance, int startTop, int startLeft) {
    if (tolerance < 0)
        return {};
    const int columns = haystack.width - needle.width + 1;
    const int rows = haystack.height - needle.height + 1;
    if (startTop >= rows)
        return {};
    const AnchorPair pair = ChooseAnchors(needle);
    const int anchorX = pair.anchor.x;
    const int anchorY = pair.anchor.y;
    const int otherX = pair.other.x;
    const int otherY = pair.other.y;
    const std::uint8_t* anchor = needle.Row(anchorY) + anchorX * 3;
    const std::uint8_t* other = needle.Row(otherY) + otherX * 3;

    const AnchorFilter filter(anchor, tolerance);
    for (int top = std::max(startTop, 0); top < rows; ++top) {
        const int fromLeft = top == startTop ? std::clamp(startLeft, 0, columns) : 0;
        // Pixel k of the segment is candidate left = k's anchor pixel.
        const std::uint8_t* segment = haystack.Row(top + anchorY) + anchorX * 3;
        const std::uint8_t* otherRow = haystack.Row(top + otherY) + otherX * 3;
        for (int group = fromLeft; group < columns; group += AnchorFilter::kPixels) {
            std::uint64_t candidates =
                filter.Pixels16(segment + group * 3, std::min(AnchorFilter::kPixels, columns - group));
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

}  // namespace

ImageMatch FindImageLiteral(const CxImage& haystack, const CxImage& needle, int colourTolerance) {
    SearchPair pair;
    if (!Prepare(haystack, needle, colourTolerance, pair))
        return {};
    const Pixels& hay = pair.haystack;
    const Pixels& ndl = pair.needle;
    const int tolerance = pair.tolerance;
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

namespace detail {
ImageMatch FindImageFrom(const CxImage& haystack, const CxImage& needle, int colourTolerance, int startTop,
                         int startLeft) {
    SearchPair pair;
    if (!Prepare(haystack, needle, colourTolerance, pair))
        return {};
    return FastScan(pair.haystack, pair.needle, pair.tolerance, startTop, startLeft);
}
}  // namespace detail

namespace {
bool InsideImage(const CxImage& image, Rect inclusive) {
    return inclusive.left >= 0 && inclusive.top >= 0 && inclusive.left <= inclusive.right &&
           inclusive.top <= inclusive.bottom && inclusive.right < image.Width() && inclusive.bottom < image.Height();
}

// The rectangle of a 24-bit image as a view of its rows.
Pixels SubView(const CxImage& image, Rect inclusive) {
    const Pixels whole = ViewOf(image);
    return {whole.Row(inclusive.top) + static_cast<std::ptrdiff_t>(inclusive.left) * 3, whole.stride,
            inclusive.right - inclusive.left + 1, inclusive.bottom - inclusive.top + 1};
}
}  // namespace

ImageMatch FindImageInRect(const CxImage& haystack, Rect inclusive, const CxImage& needle, int colourTolerance) {
    if (!HasPixels(haystack) || !HasPixels(needle) || haystack.IsPaletted() || needle.IsPaletted() ||
        !InsideImage(haystack, inclusive))
        return {};
    const Pixels area = SubView(haystack, inclusive);
    if (needle.Width() > area.width || needle.Height() > area.height)
        return {};
    return FastScan(area, ViewOf(needle), colourTolerance, 0, 0);
}

int CountColourIn(const CxImage& image, Rect inclusive, std::uint32_t colour, int tolerance) {
    if (!HasPixels(image) || image.IsPaletted() || !InsideImage(image, inclusive))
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
constexpr std::array<Point, 8> kRing = {{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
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

MarkerSearch::MarkerSearch(CxImage& work, std::vector<const CxImage*> markers, int colourTolerance,
                           SearchMode mode)
    : m_work(work),
      m_markers(std::move(markers)),
      m_colourTolerance(colourTolerance),
      m_mode(mode),
      m_kinds(m_markers.size()) {
    if (m_mode == SearchMode::Fast)
        ListMatches();
}

void MarkerSearch::ListMatches() {
    if (!HasPixels(m_work) || m_work.IsPaletted() || m_colourTolerance < 0 || m_markers.size() > 32)
        return;
    const Pixels work = ViewOf(m_work);
    struct Plan {
        Pixels needle;
        AnchorPair anchors;
        int columns = 0;
        int rows = 0;
    };
    std::vector<Plan> plans(m_markers.size());
    // Per channel and value, the kinds whose anchor colour that value lies within tolerance of.
    std::array<std::array<std::uint32_t, 256>, 3> kindsNear{};
    bool any = false;
    for (std::size_t kind = 0; kind < m_markers.size(); ++kind) {
        const CxImage* marker = m_markers[kind];
        if (!marker || !HasPixels(*marker) || marker->IsPaletted() || marker->Width() > work.width ||
            marker->Height() > work.height)
            continue;
        Plan& plan = plans[kind];
        plan.needle = ViewOf(*marker);
        plan.anchors = ChooseAnchors(plan.needle);
        plan.columns = work.width - plan.needle.width + 1;
        plan.rows = work.height - plan.needle.height + 1;
        const std::uint8_t* anchor = plan.needle.Row(plan.anchors.anchor.y) + plan.anchors.anchor.x * 3;
        for (int channel = 0; channel < 3; ++channel)
            for (int value = 0; value < 256; ++value)
                if (std::abs(value - anchor[channel]) <= m_colourTolerance)
                    kindsNear[channel][value] |= std::uint32_t{1} << kind;
        m_kinds[kind].listed = true;
        any = true;
    }
    if (!any)
        return;
    // One pass over the image for all kinds; each kind's matches come out in scan order.
    for (int y = 0; y < work.height; ++y) {
        const std::uint8_t* p = work.Row(y);
        for (int x = 0; x < work.width; ++x, p += 3) {
            std::uint32_t kinds = kindsNear[0][p[0]] & kindsNear[1][p[1]] & kindsNear[2][p[2]];
            while (kinds) {
                const int kind = __builtin_ctz(kinds);
                kinds &= kinds - 1;
                const Plan& plan = plans[kind];
                const int left = x - plan.anchors.anchor.x;
                const int top = y - plan.anchors.anchor.y;
                if (left < 0 || top < 0 || left >= plan.columns || top >= plan.rows)
                    continue;
                const std::uint8_t* other = plan.needle.Row(plan.anchors.other.y) + plan.anchors.other.x * 3;
                if (!PixelWithin(work.Row(top + plan.anchors.other.y) + (left + plan.anchors.other.x) * 3, other,
                                 m_colourTolerance))
                    continue;
                if (MatchesAt(work, plan.needle, left, top, m_colourTolerance))
                    m_kinds[kind].matches.push_back(static_cast<long long>(top) * plan.columns + left);
            }
        }
    }
}

std::optional<MarkerSearch::Found> MarkerSearch::FindNext() {
    for (std::size_t kind = 0; kind < m_markers.size(); ++kind) {
        if (const std::optional<Point> centre = FindKind(kind))
            return Found{static_cast<int>(kind), *centre};
    }
    return std::nullopt;
}

void MarkerSearch::Erase(Point centre) {
    EraseMark(m_work, centre.x, centre.y);
    m_erased.push_back(centre);
}

std::optional<Point> MarkerSearch::FindKind(std::size_t kind) {
    const CxImage* marker = m_markers[kind];
    if (!marker)
        return std::nullopt;
    if (m_mode == SearchMode::Literal) {
        const ImageMatch match = FindImageLiteral(m_work, *marker, m_colourTolerance);
        return match.found ? std::optional<Point>(match.centre) : std::nullopt;
    }
    if (m_work.IsPaletted() || marker->IsPaletted()) {
        // The resumable scan works on 24-bit rows; paletted images are searched afresh.
        const ImageMatch match = FindImage(m_work, *marker, m_colourTolerance);
        return match.found ? std::optional<Point>(match.centre) : std::nullopt;
    }
    if (!HasPixels(m_work) || !HasPixels(*marker) || marker->Width() > m_work.Width() ||
        marker->Height() > m_work.Height())
        return std::nullopt;

    const Pixels work = ViewOf(m_work);
    const Pixels needle = ViewOf(*marker);
    const int columns = work.width - needle.width + 1;
    const int rows = work.height - needle.height + 1;
    const long long end = static_cast<long long>(rows) * columns;
    KindState& state = m_kinds[kind];

    // Positions before the resume point did not match when they were last looked at; only an
    // erase that touched their window since then can have changed that.
    long long best = LLONG_MAX;
    for (std::size_t e = state.erasesSeen; e < m_erased.size(); ++e) {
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
                if (MatchesAt(work, needle, left, top, m_colourTolerance))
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
            if (MatchesAt(work, needle, static_cast<int>(position % columns), static_cast<int>(position / columns),
                          m_colourTolerance)) {
                found = position;
                break;
            }
        }
        for (const Point erased : m_erased) {
            const int topFrom = std::max(0, erased.y - 1 - (needle.height - 1));
            const int topTo = std::min(rows - 1, erased.y + 1);
            const int leftFrom = std::max(0, erased.x - 1 - (needle.width - 1));
            const int leftTo = std::min(columns - 1, erased.x + 1);
            for (int top = topFrom; top <= topTo; ++top) {
                for (int left = leftFrom; left <= leftTo; ++left) {
                    const long long position = static_cast<long long>(top) * columns + left;
                    if (position >= found)
                        break;
                    if (position >= state.resumeAt && MatchesAt(work, needle, left, top, m_colourTolerance))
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
    const ImageMatch match = FastScan(work, needle, m_colourTolerance, static_cast<int>(state.resumeAt / columns),
                                      static_cast<int>(state.resumeAt % columns));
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
