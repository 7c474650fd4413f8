// Reading one tile's letter and the token count, against the time to copy the tile's pixels once.
//
// Letters are read against a synthetic set 2004 of the original game's size (26 letters x 4
// templates of 22 rows, 12 to 20 pixels wide, drawn from bars and diagonals), and against the
// shipped set learned from the game stand-in (25 letters of 21 rows), each time the glyph of the
// set's last template, so that the whole set is walked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "BenchReporter.h"
#include "recog/CxImage.h"
#include "recog/LetterTemplates.h"
#include "recog/TextRecog.h"
#include "recog/WindowCapture.h"

namespace vexmora {
namespace {

constexpr WindowId kGame = 42;
constexpr std::uint32_t kInk = Rgb(20, 20, 20);
constexpr std::uint32_t kTileFace = Rgb(255, 240, 200);
constexpr int kVariants = 4;
constexpr Rect kTile{300, 200, 327, 228};          // 28 x 29, as a tile's letter area
constexpr Rect kTokens{500, 100, 560, 114};        // 61 x 15, as the token count
constexpr Rect kCapturedTile{400, 200, 427, 228};  // another letter area, for the shipped set

using Grid = std::vector<std::string>;  // '#' ink

// A letter-like glyph: bars at the top, bottom and middle, two strokes and a diagonal, every
// column inked so that the reader cuts it as one glyph.
Grid MakeGlyph(std::mt19937& random, int rows, int width) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Grid grid(rows, std::string(width, '.'));
    auto bar = [&](int top, int left, int right) {
        for (int y = top; y < top + 3 && y < rows; ++y)
            for (int x = left; x <= right; ++x)
                grid[y][x] = '#';
    };
    auto stroke = [&](int left, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x < left + 3 && x < width; ++x)
                grid[y][x] = '#';
    };
    bar(0, pick(0, width / 3), pick(width / 2, width - 1));
    bar(rows - 3, pick(0, width / 3), pick(width / 2, width - 1));
    bar(pick(rows / 3, rows - rows / 3 - 3), 0, width - 1);
    stroke(0, pick(0, 6), pick(rows - 6, rows - 1));
    stroke(width - 3, pick(0, 8), pick(rows - 8, rows - 1));
    for (int y = 0, x = pick(0, width / 2); y < rows && x < width; ++y, x += y % 3 == 0)
        grid[y][x] = '#';
    return grid;
}

// The profile the reader makes of a glyph: cut with one blank column on each side.
std::vector<int> ProfileOf(const Grid& grid) {
    Bitmap bitmap = *Bitmap::Create(static_cast<int>(grid[0].size()) + 2, static_cast<int>(grid.size()), 24);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool ink = x > 0 && x <= static_cast<int>(grid[0].size()) && grid[y][x - 1] == '#';
            bitmap.SetPixel(x, y, ink ? 0x000000 : 0xFFFFFF);
        }
    CxImage image;
    image.CreateFromBitmap(bitmap);
    return TextRecog::MakeRunProfile(image, 0xFFFFFF);
}

// The profile of the last template of a set in the shipped table, its code dropped.
std::vector<int> LastShippedTemplate(int key) {
    const std::span<const int> table = LetterTemplates();
    auto at = std::find(table.begin(), table.end(), key) + 3;
    const auto end = std::find(at, table.end(), kTemplateSetEnd);
    std::vector<int> last;
    for (auto t = at; t < end; ++t)
        if (*t < 0) {
            last.assign(at, t);
            at = t + 1;
        }
    return last;
}

// Paints a profile's ink runs (every row starts with a background run) at (left, top).
void PaintProfile(Bitmap& bitmap, int left, int top, const std::vector<int>& profile) {
    int x = 0;
    int y = 0;
    bool ink = false;
    for (const int run : profile) {
        if (run == 0) {
            ++y;
            x = 0;
            ink = false;
            continue;
        }
        for (int i = 0; ink && i < run; ++i)
            bitmap.SetPixel(left + x + i, top + y, kInk);
        x += run;
        ink = !ink;
    }
}

void Paint(Bitmap& bitmap, int left, int top, const Grid& grid) {
    for (std::size_t y = 0; y < grid.size(); ++y)
        for (std::size_t x = 0; x < grid[y].size(); ++x)
            if (grid[y][x] == '#')
                bitmap.SetPixel(left + static_cast<int>(x), top + static_cast<int>(y), kInk);
}

struct Scene {
    std::vector<int> table;
    std::map<char, Grid> lastVariant;  // the glyph of each letter's last template
    std::map<char, Grid> digits;
    Bitmap snapshot = *Bitmap::Create(800, 600, 24);

    Scene() {
        std::mt19937 random(2004);
        table = {kTemplateSetDigits, 2, 0, kTemplateSetEnd, kTemplateSetTokens, 2, 0};
        for (char digit = '0'; digit <= '9'; ++digit) {
            digits[digit] = MakeGlyph(random, 13, 8 + digit % 3);
            const std::vector<int> profile = ProfileOf(digits[digit]);
            table.insert(table.end(), profile.begin(), profile.end() - 1);
            table.push_back(digit == '0' ? -9999 : -(digit - '0'));
        }
        table.push_back(kTemplateSetEnd);
        table.insert(table.end(), {kTemplateSetTileLetters, 2, 0});
        for (int variant = 0; variant < kVariants; ++variant) {
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                const Grid glyph = MakeGlyph(random, 22, 12 + (letter + variant) % 9);
                const std::vector<int> profile = ProfileOf(glyph);
                table.insert(table.end(), profile.begin(), profile.end() - 1);
                table.push_back(-letter);
                lastVariant[letter] = glyph;
            }
        }
        table.push_back(kTemplateSetEnd);

        for (int y = 0; y < snapshot.Height(); ++y)
            for (int x = 0; x < snapshot.Width(); ++x)
                snapshot.SetPixel(x, y, kTileFace);
        Paint(snapshot, kTile.left + 4, kTile.top + 3, lastVariant['z']);  // the last template of the set
        PaintProfile(snapshot, kCapturedTile.left + 4, kCapturedTile.top + 3,
                     LastShippedTemplate(kTemplateSetTileLetters));
        int x = kTokens.left + 2;
        for (const char digit : std::string("125")) {
            Paint(snapshot, x, kTokens.top + 1, digits[digit]);
            x += static_cast<int>(digits[digit][0].size()) + 2;
        }
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

void BM_CopyTilePixels(benchmark::State& state) {
    const Bitmap& snapshot = TheScene().snapshot;
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowCapture::CropBitmap(snapshot, kTile));
}
BENCHMARK(BM_CopyTilePixels);

void BM_ReadTileLetter(benchmark::State& state) {
    WindowCapture capture;
    capture.SetWindowSnapshot(TheScene().snapshot);
    TextRecog recog(capture, LearningOutput{}, TheScene().table);
    for (auto _ : state) {
        recog.Configure(kGame, kTemplateSetTileLetters);
        const std::string text = recog.ReadText(kTile.left, kTile.top, kTile.right, kTile.bottom, 0x000000,
                                                0xFFFFFF, false, 90, 1, true, /*colourTolerance=*/5);
        if (text != "z")
            state.SkipWithError(("tile read as '" + text + "'").c_str());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadTileLetter);

void BM_ReadTileLetterShipped(benchmark::State& state) {
    WindowCapture capture;
    capture.SetWindowSnapshot(TheScene().snapshot);
    TextRecog recog(capture, LearningOutput{});
    for (auto _ : state) {
        recog.Configure(kGame, kTemplateSetTileLetters);
        const std::string text =
            recog.ReadText(kCapturedTile.left, kCapturedTile.top, kCapturedTile.right, kCapturedTile.bottom,
                           0x000000, 0xFFFFFF, false, 90, 1, true, /*colourTolerance=*/5);
        if (text != "z")
            state.SkipWithError(("tile read as '" + text + "'").c_str());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadTileLetterShipped);

void BM_ReadTokenCount(benchmark::State& state) {
    WindowCapture capture;
    capture.SetWindowSnapshot(TheScene().snapshot);
    TextRecog recog(capture, LearningOutput{}, TheScene().table);
    for (auto _ : state) {
        recog.Configure(kGame, kTemplateSetTokens);
        const int tokens =
            TextRecog::ParseNumber(recog.ReadText(kTokens.left, kTokens.top, kTokens.right, kTokens.bottom,
                                                  0x000000, 0xFFFFFF, false, 25, 1, true));
        if (tokens != 125)
            state.SkipWithError(("tokens read as " + std::to_string(tokens)).c_str());
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_ReadTokenCount);

}  // namespace
}  // namespace vexmora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vexmora::BenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double copy = reporter.Nanoseconds("BM_CopyTilePixels");
    const double tile = reporter.Nanoseconds("BM_ReadTileLetter");
    const double shipped = reporter.Nanoseconds("BM_ReadTileLetterShipped");
    const double tokens = reporter.Nanoseconds("BM_ReadTokenCount");
    std::printf("templates: synthetic set 2004 of %d letters x %d; shipped set 2004\n", 26,
                vexmora::kVariants);
    std::printf(
        "CPU time per call: tile copy %.0f ns, tile read %.0f ns (shipped templates %.0f ns), token "
        "count read %.0f ns\n",
        copy, tile, shipped, tokens);
    if (copy > 0 && tile > 0)
        std::printf("target tile-read-vs-copy: %.1f (goal <= 50)\n", tile / copy);
    if (copy > 0 && shipped > 0)
        std::printf("target tile-read-vs-copy-shipped: %.1f (goal <= 50)\n", shipped / copy);
    return 0;
}
