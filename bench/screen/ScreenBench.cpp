// The per-tick screen read on the stand-in's main board, against the plain searches and against
// one copy of the window's pixels; a tick on which the capture reports no damage; the same read
// of the board drawn at device scale 2, and the
// look for the scale that starts a search round; and one landmark search over a whole capture
// against OpenCV's template matching (when OpenCV is there).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchReporter.h"
#include "platform/fake/FakePlatform.h"
#include "recog/BitmapResources.h"
#include "recog/Screenshot.h"
#include "screen/GameScreen.h"
#include "screen/ImageSearch.h"

#if defined(VEXMORA_HAVE_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace vexmora {
namespace {

// The main board with 34 free tiles.
constexpr char kBoardFixture[] = "board-seed-2";
// The same board as Chromium paints it at device scale 2.
constexpr char kScale2Fixture[] = "scaled/board-seed-2@2x";
constexpr Point kWindowAt{40, 30};
// Runs of each quick benchmark; the goal lines take the median.
constexpr int kRepetitions = 5;

Bitmap LoadFixture(const char* name) {
    std::string error;
    std::optional<Bitmap> image =
        ReadScreenshot(std::string(VEXMORA_TEST_DATA) + "/screens/" + name + ".png", error);
    if (!image) {
        std::fprintf(stderr, "cannot read fixture %s: %s\n", name, error.c_str());
        std::exit(1);
    }
    return std::move(*image);
}

// The screen as one picture: captures copy rows of it into the bitmap they are given, as the
// shared-memory grab does. A still picture reports no damage; otherwise it cannot tell, and every
// tick reads.
class PictureCapture final : public Capture {
public:
    explicit PictureCapture(const Bitmap& screen) : m_screen(screen) {}
    Damage DamageSinceLastCheck(Rect) override { return still ? Damage::Unchanged : Damage::CannotTell; }
    bool still = false;
    std::optional<Bitmap> CaptureScreen(Rect inclusive) override {
        return WindowCapture::CropBitmap(m_screen, inclusive);
    }
    bool CaptureScreenInto(Rect inclusive, Bitmap& into) override {
        return WindowCapture::CropBitmapInto(m_screen, inclusive, into);
    }

private:
    const Bitmap& m_screen;
};

// The game window on a desktop, its area located, ready to be read tick after tick.
struct BoardReader {
    explicit BoardReader(SearchMode mode, const char* fixture = kBoardFixture)
        : window(LoadFixture(fixture)) {
        screenPixels =
            *Bitmap::Create(kWindowAt.x + window.Width() + 8, kWindowAt.y + window.Height() + 8, 24);
        for (int y = 0; y < window.Height(); ++y)
            std::memcpy(screenPixels.Row(kWindowAt.y + y) + kWindowAt.x * 3, window.Row(y),
                        static_cast<std::size_t>(window.Width()) * 3);
        const WindowId id = fake.desktop.AddWindow(
            "Word Heap - Chromium", "Chromium",
            {kWindowAt.x, kWindowAt.y, kWindowAt.x + window.Width() - 1, kWindowAt.y + window.Height() - 1},
            window);
        fake.desktop.SetForeground(id);
        screen.SetSearchMode(mode);
        for (int tick = 0; tick < 6 && !screen.LocateGameArea(); ++tick) {
        }
    }
    std::string Read() { return screen.ReadScreen() + " " + screen.BoardText(); }

    Bitmap window;
    Bitmap screenPixels = *Bitmap::Create(1, 1, 24);
    FakePlatform fake;
    PictureCapture capture{screenPixels};
    GameScreen screen{fake.desktop, capture, fake.input, fake.clock, fake.events};
};

std::string g_fastReading;
std::string g_literalReading;

void BM_ReadScreen(benchmark::State& state) {
    BoardReader reader(SearchMode::Fast);
    if (!reader.screen.AreaLocked())
        state.SkipWithError("game area not located");
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.screen.ReadScreen());
    g_fastReading = reader.Read();
    state.counters["free_tiles"] = static_cast<double>(reader.screen.TilePositions().size());
}
BENCHMARK(BM_ReadScreen)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// A tick on which the capture reports no damage to the game window: the reading is kept.
void BM_ReadScreenStill(benchmark::State& state) {
    BoardReader reader(SearchMode::Fast);
    reader.capture.still = true;
    reader.screen.ReadScreen();
    const int kept = reader.screen.KeptReadings();
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.screen.ReadScreen());
    if (reader.screen.KeptReadings() - kept != static_cast<int>(state.iterations()))
        state.SkipWithError("a still tick read the screen");
    if (reader.Read() != g_fastReading)
        state.SkipWithError("the kept reading differs from the one read");
}
BENCHMARK(BM_ReadScreenStill)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_ReadScreenLiteral(benchmark::State& state) {
    BoardReader reader(SearchMode::Literal);
    if (!reader.screen.AreaLocked())
        state.SkipWithError("game area not located");
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.screen.ReadScreen());
    g_literalReading = reader.Read();
}
BENCHMARK(BM_ReadScreenLiteral)->Unit(benchmark::kMicrosecond);

std::string g_scale2Reading;

void BM_ReadScreenAtScale2(benchmark::State& state) {
    BoardReader reader(SearchMode::Fast, kScale2Fixture);
    if (!reader.screen.AreaLocked() || reader.screen.PageScale().IsOne())
        state.SkipWithError("game area not located at scale 2");
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.screen.ReadScreen());
    g_scale2Reading = reader.Read();
}
BENCHMARK(BM_ReadScreenAtScale2)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// The look for the scale a search round without the game starts with: on the board at scale 1,
// where every known scale is tried and none is taken, and on the board at scale 2, taken at once.
void BM_DetectDisplayScale(benchmark::State& state, const char* fixture, bool gameShows) {
    const Bitmap window = LoadFixture(fixture);
    DisplayScale found;
    for (auto _ : state) {
        found = DetectDisplayScale(window, [&](const DisplayScale&) { return gameShows; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["scale_x100"] = 100.0 * found.numerator / found.denominator;
}
BENCHMARK_CAPTURE(BM_DetectDisplayScale, scale1, kBoardFixture, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(BM_DetectDisplayScale, scale2, kScale2Fixture, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions);

void BM_CopyWindowPixels(benchmark::State& state) {
    const Bitmap window = LoadFixture(kBoardFixture);
    for (auto _ : state) {
        Bitmap copy = window;
        benchmark::DoNotOptimize(copy.Data());
    }
}
BENCHMARK(BM_CopyWindowPixels)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// A 1280 x 1024 capture: the board window at the lower right, the rest of the desktop made of
// copies of the same page with the landmark painted over, so the search crosses all of it.
struct WholeCapture {
    WholeCapture() {
        const Bitmap page = LoadFixture(kBoardFixture);
        Bitmap pixels = *Bitmap::Create(1280, 1024, 24);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1280; ++x)
                pixels.SetPixel(x, y, page.Pixel(x % page.Width(), y % page.Height()));
        for (int copyY = 0; copyY < 1024; copyY += page.Height())
            for (int copyX = 0; copyX < 1280; copyX += page.Width())
                for (int y = 420; y < 450; ++y)
                    for (int x = 75; x < 105; ++x)
                        pixels.SetPixel(copyX + x, copyY + y, Rgb(40, 40, 40));
        const Point at{1280 - page.Width(), 1024 - page.Height()};
        for (int y = 0; y < page.Height(); ++y)
            std::memcpy(pixels.Row(at.y + y) + at.x * 3, page.Row(y),
                        static_cast<std::size_t>(page.Width()) * 3);
        bitmap = std::move(pixels);
        image.CreateFromBitmap(bitmap);
        landmark.CreateFromBitmap(*LoadBitmapByNumber(157));
        expected = {at.x + 85 + 5, at.y + 430 + 5};
    }
    Bitmap bitmap = *Bitmap::Create(1, 1, 24);
    CxImage image;
    CxImage landmark;
    Point expected;
};

WholeCapture& Capture1280() {
    static WholeCapture capture;
    return capture;
}

void BM_FindImageWholeCapture(benchmark::State& state) {
    WholeCapture& capture = Capture1280();
    ImageMatch match;
    for (auto _ : state) {
        match = FindImage(capture.image, capture.landmark, 25);
        benchmark::DoNotOptimize(match);
    }
    if (!match.found || match.centre != capture.expected)
        state.SkipWithError("landmark not found where it was put");
}
BENCHMARK(BM_FindImageWholeCapture)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_CopyWholeCapture(benchmark::State& state) {
    WholeCapture& capture = Capture1280();
    for (auto _ : state) {
        Bitmap copy = capture.bitmap;
        benchmark::DoNotOptimize(copy.Data());
    }
}
BENCHMARK(BM_CopyWholeCapture)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

#if defined(VEXMORA_HAVE_OPENCV)
void BM_OpenCvMatchTemplate(benchmark::State& state) {
    WholeCapture& capture = Capture1280();
    const cv::Mat haystack(capture.bitmap.Height(), capture.bitmap.Width(), CV_8UC3, capture.bitmap.Data(),
                           capture.bitmap.Stride());
    const Bitmap landmark = *LoadBitmapByNumber(157);
    const cv::Mat needle(landmark.Height(), landmark.Width(), CV_8UC3,
                         const_cast<std::uint8_t*>(landmark.Data()), landmark.Stride());
    cv::Mat result;
    cv::Point best;
    for (auto _ : state) {
        cv::matchTemplate(haystack, needle, result, cv::TM_SQDIFF);
        double minValue = 0;
        cv::minMaxLoc(result, &minValue, nullptr, &best, nullptr);
        benchmark::DoNotOptimize(best);
    }
    if (Point{best.x + 5, best.y + 5} != capture.expected)
        state.SkipWithError("OpenCV found the landmark elsewhere");
}
BENCHMARK(BM_OpenCvMatchTemplate)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace vexmora

int main(int argc, char** argv) {
    using vexmora::g_fastReading;
    using vexmora::g_literalReading;
    benchmark::Initialize(&argc, argv);
    vexmora::BenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double fast = reporter.Nanoseconds("BM_ReadScreen");
    const double literal = reporter.Nanoseconds("BM_ReadScreenLiteral");
    const double copy = reporter.Nanoseconds("BM_CopyWindowPixels");
    const double find = reporter.Nanoseconds("BM_FindImageWholeCapture");
    const double wholeCopy = reporter.Nanoseconds("BM_CopyWholeCapture");
    const double opencv = reporter.Nanoseconds("BM_OpenCvMatchTemplate");
    const double scale2 = reporter.Nanoseconds("BM_ReadScreenAtScale2");
    const double lookAtScale1 = reporter.Nanoseconds("BM_DetectDisplayScale/scale1");
    const double stillTick = reporter.Nanoseconds("BM_ReadScreenStill");
    std::printf("reading (fast):    %s\n", g_fastReading.c_str());
    std::printf("reading (literal): %s\n", g_literalReading.c_str());
    std::printf("identical output: %s\n", g_fastReading == g_literalReading ? "yes" : "NO");
    std::printf("reading at scale 2: %s (%s)\n", vexmora::g_scale2Reading.c_str(),
                vexmora::g_scale2Reading == g_fastReading ? "as at scale 1" : "NOT as at scale 1");
    if (fast > 0 && literal > 0 && g_fastReading == g_literalReading)
        std::printf("target readscreen-speedup-vs-literal: %.1f (goal >= 10)\n", literal / fast);
    if (fast > 0 && copy > 0)
        std::printf("target readscreen-vs-copy: %.1f (goal <= 4)\n", fast / copy);
    if (find > 0 && opencv > 0)
        std::printf("target findimage-speedup-vs-opencv: %.1f (goal >= 100)\n", opencv / find);
    else
        std::printf("OpenCV not built in: no findimage-speedup-vs-opencv line\n");
    if (fast > 0 && scale2 > 0)
        std::printf("target readscreen-scale2-vs-scale1: %.1f (goal <= 1.5)\n", scale2 / fast);
    if (fast > 0 && stillTick > 0)
        std::printf("target readscreen-vs-still-tick: %.0f (goal >= 50)\n", fast / stillTick);
    if (fast > 0 && lookAtScale1 > 0)
        std::printf("scale-look-vs-readscreen: %.1f (once per search round without the game)\n",
                    lookAtScale1 / fast);
    if (find > 0 && wholeCopy > 0)
        std::printf("target findimage-vs-copy: %.2f (goal <= 3)\n", find / wholeCopy);
    return 0;
}
