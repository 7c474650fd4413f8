#include "screen/DisplayScale.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace vexmora {
namespace {

// Rounds toward minus infinity, where / truncates toward zero.
int FloorDiv(long long a, long long b) {
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// The window pixel of page pixel p on one axis.
int ScreenOf(int page, int numerator, int denominator, int offset) {
    return FloorDiv(static_cast<long long>(page) * numerator + offset, denominator);
}

// The page pixel whose block holds window pixel w: the largest p with ScreenOf(p) <= w, that is
// p * numerator + offset < (w + 1) * denominator.
int PageOf(int window, int numerator, int denominator, int offset) {
    return FloorDiv((static_cast<long long>(window) + 1) * denominator - offset - 1, numerator);
}

// A 24-bit picture read along one axis: Along(i, j) is the pixel at position i of line j, lines
// being rows (for the blocks' widths) or columns (for their heights).
struct AxisView {
    const Bitmap& bitmap;
    bool columns;  // false: i runs along a row (x), j picks the row; true: the other way round
    int Length() const { return columns ? bitmap.Height() : bitmap.Width(); }
    int Lines() const { return columns ? bitmap.Width() : bitmap.Height(); }
    const std::uint8_t* Along(int i, int j) const {
        return columns ? bitmap.Row(i) + static_cast<std::size_t>(j) * 3
                       : bitmap.Row(j) + static_cast<std::size_t>(i) * 3;
    }
};

bool Same(const std::uint8_t* a, const std::uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// A pixel where the browser has blended two blocks that meet inside it: unlike both, and in
// every channel between them.
bool Blend(const std::uint8_t* pixel, const std::uint8_t* a, const std::uint8_t* b) {
    if (!a || !b || Same(pixel, a) || Same(pixel, b))
        return false;
    for (int c = 0; c < 3; ++c) {
        if (pixel[c] < std::min(a[c], b[c]) || pixel[c] > std::max(a[c], b[c]))
            return false;
    }
    return true;
}

// Lines are sampled this far apart: the statistics need only a share of them.
constexpr int kLineStep = 3;
// A fit needs this many pixel changes along the axis to go by, and leaves at most one in
// kMismatchShare of them unexplained.
constexpr long long kMinimumChanges = 2000;
constexpr long long kMismatchShare = 4;
// The browser rasterises in tiles, each rounding the blocks' edges its own way: which read pixel
// an unread one repeats is decided per square of this many pixels.
constexpr int kSideSquare = 64;

// Pixel changes along the axis: the picture's detail, the measure of a fit's misses.
long long CountChanges(const AxisView& view) {
    long long changes = 0;
    for (int j = 0; j < view.Lines(); j += kLineStep)
        for (int i = 1; i < view.Length(); ++i)
            changes += !Same(view.Along(i, j), view.Along(i - 1, j));
    return changes;
}

// The misses of the scale's blocks at one offset along the axis. A pixel the resampling leaves
// unread lies between two read ones and belongs to the block of one of them (or is a blend of
// both, where a block edge falls inside it); which one is the same at each place of the period
// (blocks repeat every numerator pixels) within a square. A pixel that is neither is a page
// pixel the resampling would lose: a miss.
long long CountMisses(const AxisView& view, int numerator, int denominator, int offset) {
    const int length = view.Length();
    std::vector<int> before(static_cast<std::size_t>(length), -1);
    std::vector<int> after(static_cast<std::size_t>(length), -1);
    std::vector<char> read(static_cast<std::size_t>(length), 0);
    for (int p = 0;; ++p) {
        const int w = ScreenOf(p, numerator, denominator, offset);
        if (w >= length)
            break;
        read[static_cast<std::size_t>(w)] = 1;
    }
    for (int i = 0, last = -1; i < length; ++i) {
        if (read[static_cast<std::size_t>(i)])
            last = i;
        before[static_cast<std::size_t>(i)] = last;
    }
    for (int i = length - 1, next = -1; i >= 0; --i) {
        if (read[static_cast<std::size_t>(i)])
            next = i;
        after[static_cast<std::size_t>(i)] = next;
    }
    // Per square and place in the period: the misses if unread pixels there repeat the read
    // pixel before them, and if they repeat the one after.
    const int squaresAlong = (length + kSideSquare - 1) / kSideSquare;
    const int squaresAcross = (view.Lines() + kSideSquare - 1) / kSideSquare;
    const std::size_t cells = static_cast<std::size_t>(squaresAlong) * squaresAcross * numerator;
    std::vector<long long> missBefore(cells, 0);
    std::vector<long long> missAfter(cells, 0);
    for (int j = 0; j < view.Lines(); j += kLineStep) {
        const std::size_t row = static_cast<std::size_t>(j / kSideSquare) * squaresAlong;
        for (int i = 0; i < length; ++i) {
            if (read[static_cast<std::size_t>(i)])
                continue;
            const std::uint8_t* pixel = view.Along(i, j);
            const int b = before[static_cast<std::size_t>(i)];
            const int a = after[static_cast<std::size_t>(i)];
            const std::uint8_t* readBefore = b < 0 ? nullptr : view.Along(b, j);
            const std::uint8_t* readAfter = a < 0 ? nullptr : view.Along(a, j);
            if (Blend(pixel, readBefore, readAfter))
                continue;
            const std::size_t cell =
                (row + static_cast<std::size_t>(i / kSideSquare)) * numerator + i % numerator;
            missBefore[cell] += !readBefore || !Same(pixel, readBefore);
            missAfter[cell] += !readAfter || !Same(pixel, readAfter);
        }
    }
    long long misses = 0;
    for (std::size_t cell = 0; cell < cells; ++cell)
        misses += std::min(missBefore[cell], missAfter[cell]);
    return misses;
}

// The offset at which the scale's blocks fit the axis best, when they fit well enough to be
// worth a look for the game in the resampled picture.
std::optional<int> FitAxis(const AxisView& view, long long changes, int numerator, int denominator) {
    if (view.Length() < 3 * numerator || changes < kMinimumChanges)
        return std::nullopt;
    std::optional<int> best;
    long long bestMisses = 0;
    for (int offset = 0; offset < numerator; ++offset) {
        const long long misses = CountMisses(view, numerator, denominator, offset);
        if (!best || misses < bestMisses) {
            best = offset;
            bestMisses = misses;
        }
    }
    if (bestMisses * kMismatchShare > changes)
        return std::nullopt;
    return best;
}

}  // namespace

std::string DisplayScale::Text() const {
    // Hundredths, trailing zeros dropped: 5/4 -> "1.25".
    const int hundredths = numerator * 100 / denominator;
    std::string text = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths % 100 / 10);
        if (hundredths % 10 != 0)
            text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

Point DisplayScale::PageToWindow(Point page) const {
    return {ScreenOf(page.x, numerator, denominator, offsetX),
            ScreenOf(page.y, numerator, denominator, offsetY)};
}

Point DisplayScale::WindowToPage(Point window) const {
    return {PageOf(window.x, numerator, denominator, offsetX),
            PageOf(window.y, numerator, denominator, offsetY)};
}

DisplayScale DetectDisplayScale(const Bitmap& window,
                                const std::function<bool(const DisplayScale&)>& showsGame) {
    if (window.BitsPerPixel() != 24 || window.Empty())
        return {};
    const AxisView rows{window, false};
    const AxisView columns{window, true};
    const long long rowChanges = CountChanges(rows);
    long long columnChanges = -1;  // counted once a scale fits the rows
    for (const DisplayScale& known : kKnownDisplayScales) {
        const std::optional<int> x = FitAxis(rows, rowChanges, known.numerator, known.denominator);
        if (!x)
            continue;
        if (columnChanges < 0)
            columnChanges = CountChanges(columns);
        const std::optional<int> y = FitAxis(columns, columnChanges, known.numerator, known.denominator);
        if (y && showsGame({known.numerator, known.denominator, *x, *y}))
            return {known.numerator, known.denominator, *x, *y};
    }
    return {};
}

bool ResampleToPage(const Bitmap& window, const DisplayScale& scale, Bitmap& page) {
    if (window.BitsPerPixel() != 24 || window.Empty())
        return false;
    // The page pixels whose read pixel lies in the window.
    const Point first = scale.WindowToPage({-1, -1});
    const Point last = scale.WindowToPage({window.Width() - 1, window.Height() - 1});
    const int width = last.x - first.x;
    const int height = last.y - first.y;
    if (first.x != -1 || first.y != -1 || width <= 0 || height <= 0 || !page.Reshape(width, height, 24))
        return false;
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = scale.PageToWindow({x, 0}).x * 3;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = window.Row(scale.PageToWindow({0, y}).y);
        std::uint8_t* out = page.Row(y);
        for (int x = 0; x < width; ++x, out += 3)
            std::memcpy(out, in + columns[static_cast<std::size_t>(x)], 3);
    }
    return true;
}

bool AverageToPage(const Bitmap& window, int numerator, int denominator, Bitmap& page) {
    if (window.BitsPerPixel() != 24 || window.Empty())
        return false;
    // Window pixel w's middle, w + 1/2, lies in the block of page pixel floor((2w + 1) * d / 2n).
    const auto pageOf = [&](int w) { return FloorDiv((2LL * w + 1) * denominator, 2LL * numerator); };
    const int width = pageOf(window.Width() - 1) + 1;
    const int height = pageOf(window.Height() - 1) + 1;
    if (!page.Reshape(width, height, 24))
        return false;
    std::vector<int> sums(static_cast<std::size_t>(width) * 4);
    for (int py = 0, y = 0; py < height; ++py) {
        std::fill(sums.begin(), sums.end(), 0);
        for (; y < window.Height() && pageOf(y) == py; ++y) {
            const std::uint8_t* in = window.Row(y);
            for (int x = 0; x < window.Width(); ++x, in += 3) {
                int* sum = &sums[static_cast<std::size_t>(pageOf(x)) * 4];
                sum[0] += in[0];
                sum[1] += in[1];
                sum[2] += in[2];
                ++sum[3];
            }
        }
        std::uint8_t* out = page.Row(py);
        for (int px = 0; px < width; ++px, out += 3) {
            const int* sum = &sums[static_cast<std::size_t>(px) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(sum[3] > 0 ? (sum[c] + sum[3] / 2) / sum[3] : 0);
        }
    }
    return true;
}

}  // namespace vexmora
