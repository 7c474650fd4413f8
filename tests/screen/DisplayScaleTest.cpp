// Reading the game at a device scale other than 1: the page-to-window mapping, the scale found
// in Chromium's own pictures of the stand-in, and reading and clicking through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ScreenFixtures.h"
#include "screen/DisplayScale.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;

TEST(DisplayScaleTest, EveryWindowPixelBelongsToTheBlockOfOnePagePixelReadInsideIt) {
    for (const DisplayScale& known : kKnownDisplayScales) {
        const double factor = static_cast<double>(known.numerator) / known.denominator;
        for (int offset = 0; offset < known.numerator; ++offset) {
            const DisplayScale scale{known.numerator, known.denominator, offset, offset};
            for (int w = -20; w < 300; ++w) {
                const int page = scale.WindowToPage({w, w}).x;
                const int start = scale.PageToWindow({page, page}).x;
                const int next = scale.PageToWindow({page + 1, page + 1}).x;
                ASSERT_TRUE(start <= w && w < next)
                    << scale.Text() << " offset " << offset << " window " << w;
                // Blocks are as wide as the scale allows, and sit where the scale puts the page pixel.
                EXPECT_TRUE(next - start == static_cast<int>(std::floor(factor)) ||
                            next - start == static_cast<int>(std::ceil(factor)))
                    << scale.Text() << " page " << page;
                EXPECT_LE(std::abs(start - (page * factor + static_cast<double>(offset) / known.denominator)),
                          1.0)
                    << scale.Text() << " page " << page;
            }
        }
    }
}

TEST(DisplayScaleTest, ClicksOnPagePointsLandOnTheirBlocks) {
    const struct {
        DisplayScale scale;
        Point page;
        Point window;
    } cases[] = {
        {{1, 1, 0, 0}, {37, 5}, {37, 5}},   {{5, 4, 2, 2}, {0, 1}, {0, 1}},
        {{5, 4, 2, 2}, {2, 3}, {3, 4}},     {{5, 4, 2, 2}, {4, 8}, {5, 10}},
        {{3, 2, 1, 1}, {1, 2}, {2, 3}},     {{3, 2, 1, 1}, {3, 100}, {5, 150}},
        {{2, 1, 1, 0}, {10, 10}, {21, 20}}, {{2, 1, 0, 0}, {-3, 0}, {-6, 0}},
        {{3, 1, 1, 1}, {4, 4}, {13, 13}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.scale.PageToWindow(c.page), c.window)
            << c.scale.Text() << " " << c.page.x << "," << c.page.y;
        EXPECT_EQ(c.scale.WindowToPage(c.window), c.page) << c.scale.Text();
    }
    const std::map<std::string, DisplayScale> texts = {{"1", {1, 1}},    {"1.25", {5, 4}}, {"1.5", {3, 2}},
                                                       {"1.75", {7, 4}}, {"2", {2, 1}},    {"2.5", {5, 2}},
                                                       {"3", {3, 1}}};
    for (const auto& [text, scale] : texts)
        EXPECT_EQ(scale.Text(), text);
}

// A Chromium picture of the stand-in's canvas at a scale (game/tools/scaled.mjs).
struct ScaledShot {
    const char* file;
    const char* scaleOneFixture;
    DisplayScale scale;
};
const ScaledShot kScaledShots[] = {
    {"board-seed-2@1.25x", "board-seed-2", {5, 4}},
    {"board-seed-2@1.5x", "board-seed-2", {3, 2}},
    {"board-seed-2@2x", "board-seed-2", {2, 1}},
    {"end@1.5x", "end", {3, 2}},
};

Bitmap LoadScaled(const std::string& file) {
    std::string error;
    std::optional<Bitmap> image = ReadScreenshot(ScreensFolder() / "scaled" / (file + ".png"), error);
    EXPECT_TRUE(image) << file << ": " << error;
    return image ? std::move(*image) : *Bitmap::Create(1, 1, 24);
}

// The canvas picture inside a browser window's picture: the page's background around it, and
// above it a band of browser chrome drawn at the screen's resolution (single-pixel detail that
// fits no scale), so that the canvas starts at an arbitrary window pixel.
Bitmap InWindow(const Bitmap& canvas, Point at) {
    const int chrome = at.y / 2;
    Bitmap window = *Bitmap::Create(canvas.Width() + at.x + 150, canvas.Height() + at.y + 90, 24);
    unsigned noise = 12345;
    for (int y = 0; y < window.Height(); ++y)
        for (int x = 0; x < window.Width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            const bool text = y < chrome && (noise >> 16) % 7 == 0;
            window.SetPixel(
                x, y, y < chrome ? (text ? Rgb(30, 30, 30) : Rgb(222, 225, 230)) : Rgb(0x16, 0x3a, 0x42));
        }
    for (int y = 0; y < canvas.Height(); ++y)
        std::memcpy(window.Row(at.y + y) + at.x * 3, canvas.Row(y),
                    static_cast<std::size_t>(canvas.Width()) * 3);
    return window;
}

// The first page pixel read at or after a window pixel (where a canvas drawn from there starts).
Point FirstPagePixelFrom(const DisplayScale& scale, Point window) {
    const Point before = scale.WindowToPage({window.x - 1, window.y - 1});
    return {before.x + 1, before.y + 1};
}

bool SamePixels(const Bitmap& page, Point at, const Bitmap& expected) {
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (page.Pixel(at.x + x, at.y + y) != expected.Pixel(x, y))
                return false;
    return true;
}

TEST(DisplayScaleTest, ScaleOnePicturesOfEveryScreenAreReadAtScaleOne) {
    for (const std::string& name : ScreenFixtureNames()) {
        std::optional<ScreenFixture> fixture = LoadScreenFixture(name);
        ASSERT_TRUE(fixture);
        FakePlatform fake;
        ShowFixture(fake, *fixture);
        GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
        for (int tick = 0; tick < 6 && !screen.LocateGameArea(); ++tick) {
        }
        EXPECT_TRUE(screen.HasGameArea()) << name;
        EXPECT_EQ(screen.PageScale(), DisplayScale{}) << name;
    }
}

// At every place the canvas can start in the window (every offset of its blocks), the scale is
// found and the resampled picture holds the scale-1 picture exactly.
TEST(DisplayScaleTest, ChromiumsScaledPicturesResampleToThePageExactly) {
    for (const ScaledShot& shot : kScaledShots) {
        const Bitmap canvas = LoadScaled(shot.file);
        const std::optional<ScreenFixture> page = LoadScreenFixture(shot.scaleOneFixture);
        ASSERT_TRUE(page);
        for (int shift = 0; shift < shot.scale.numerator; ++shift) {
            const Point at{7 + shift, 60 + (shift * 2) % shot.scale.numerator};
            const Bitmap window = InWindow(canvas, at);
            // Taken when it is the expected scale: the landmark search's part is tested below.
            const DisplayScale found = DetectDisplayScale(window, [&](const DisplayScale& s) {
                return s.numerator == shot.scale.numerator && s.denominator == shot.scale.denominator;
            });
            ASSERT_FALSE(found.IsOne()) << shot.file << " at " << at.x << "," << at.y;
            const DisplayScale* fits = &found;
            Bitmap resampled;
            ASSERT_TRUE(ResampleToPage(window, *fits, resampled));
            // The canvas's top-left page pixel is the one whose block holds the canvas's first
            // window pixel.
            EXPECT_TRUE(SamePixels(resampled, FirstPagePixelFrom(*fits, at), page->image))
                << shot.file << " at " << at.x;
        }
    }
}

// A game the browser smoothed at 1.5 is not taken for one it painted pixelated: it is not read,
// and the search says why; the pixelated picture of the same screen is read and says nothing.
TEST(DisplayScaleTest, AGameDrawnSmoothedIsToldNotRead) {
    const struct {
        const char* file;
        bool smoothed;
    } cases[] = {{"board-seed-2@1.5x-smooth", true}, {"board-seed-2@1.5x", false}};
    for (const auto& c : cases) {
        FakePlatform fake;
        const Bitmap picture = InWindow(LoadScaled(c.file), {7, 60});
        const WindowId window = fake.desktop.AddWindow(
            "Word Heap - Chromium", "Chromium",
            {kWindowAt.x, kWindowAt.y, kWindowAt.x + picture.Width() - 1, kWindowAt.y + picture.Height() - 1},
            picture);
        fake.desktop.SetForeground(window);
        GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
        bool located = false;
        for (int tick = 0; tick < 12 && !located; ++tick)
            located = screen.LocateGameArea();
        EXPECT_EQ(located, !c.smoothed) << c.file;
        EXPECT_EQ(screen.SmoothedScale(),
                  c.smoothed ? std::optional<DisplayScale>(DisplayScale{3, 2}) : std::nullopt)
            << c.file;
    }
}

// A browser window made smaller than the game (at scale 1, pixelated) cuts the game off at its
// right or bottom edge, and may cut off every landmark with it. That is told as a game that does
// not fit in the window, never as one drawn smoothed, for as long as the window stays small.
TEST(DisplayScaleTest, AGameCutOffByItsWindowIsToldApartFromASmoothedOne) {
    constexpr int kChrome = 60;  // the browser's tab strip and address bar above the page
    const struct {
        const char* fixture;
        Size page;  // the part of the page the window shows
    } cases[] = {
        {"board-seed-2", {560, 420}}, {"board-seed-2", {700, 400}}, {"board-seed-2", {460, 540}},
        {"board", {640, 430}},        {"end", {480, 420}},          {"end", {700, 360}},
        {"ready", {500, 440}},        {"paused", {600, 400}},       {"title", {520, 420}},
    };
    for (const auto& c : cases) {
        const std::optional<ScreenFixture> fixture = LoadScreenFixture(c.fixture);
        ASSERT_TRUE(fixture) << c.fixture;
        Bitmap picture = *Bitmap::Create(c.page.width, c.page.height + kChrome, 24);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixel(x, y,
                                 y < kChrome ? Rgb(222, 225, 230)
                                 : x < fixture->image.Width() && y - kChrome < fixture->image.Height()
                                     ? fixture->image.Pixel(x, y - kChrome)
                                     : Rgb(0x16, 0x3a, 0x42));
        FakePlatform fake;
        const WindowId window = fake.desktop.AddWindow(
            "Word Heap - Chromium", "Chromium",
            {kWindowAt.x, kWindowAt.y, kWindowAt.x + picture.Width() - 1, kWindowAt.y + picture.Height() - 1},
            picture);
        fake.desktop.SetForeground(window);
        GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
        const std::string what = std::string(c.fixture) + " in " + std::to_string(c.page.width) + "x" +
                                 std::to_string(c.page.height);
        bool located = false;
        for (int tick = 0; tick < 24; ++tick) {
            located = screen.LocateGameArea() || located;
            EXPECT_EQ(screen.SmoothedScale(), std::nullopt) << what << ", tick " << tick;
        }
        if (!located) {
            EXPECT_TRUE(screen.GameDoesNotFit()) << what;
        }
    }
}

// The scaled pictures on the fake desktop as the game window: what the reader finds, reads and
// clicks, against the scale-1 reading of the same screen and Chromium's picture.
class ScaledWindowTest : public ::testing::TestWithParam<ScaledShot> {
protected:
    void Show(const Bitmap& picture) {
        const Rect outer{kWindowAt.x, kWindowAt.y, kWindowAt.x + picture.Width() - 1,
                         kWindowAt.y + picture.Height() - 1};
        window = fake.desktop.AddWindow("Word Heap - Chromium", "Chromium", outer, picture);
        fake.desktop.SetForeground(window);
    }
    bool Locate(GameScreen& reader) {
        for (int tick = 0; tick < 6; ++tick)
            if (reader.LocateGameArea())
                return true;
        return false;
    }

    FakePlatform fake;
    GameScreen screen{fake.desktop, fake.desktop, fake.input, fake.clock, fake.events};
    WindowId window = kNoWindow;
};

TEST_P(ScaledWindowTest, ReadsAsTheScaleOnePictureAndClicksInsideEachTarget) {
    const ScaledShot& shot = GetParam();
    const Point canvasAt{5, 83};
    const Bitmap picture = InWindow(LoadScaled(shot.file), canvasAt);
    Show(picture);
    ASSERT_TRUE(Locate(screen));
    EXPECT_EQ(screen.PageScale().numerator, shot.scale.numerator);
    EXPECT_EQ(screen.PageScale().denominator, shot.scale.denominator);
    const std::string state = screen.ReadScreen();

    // The same screen at scale 1, read on its own desktop.
    const std::optional<ScreenFixture> page = LoadScreenFixture(shot.scaleOneFixture);
    ASSERT_TRUE(page);
    FakePlatform plainDesktop;
    ShowFixture(plainDesktop, *page);
    GameScreen plain(plainDesktop.desktop, plainDesktop.desktop, plainDesktop.input, plainDesktop.clock,
                     plainDesktop.events);
    ASSERT_TRUE(Locate(plain));
    EXPECT_EQ(state, plain.ReadScreen());
    EXPECT_EQ(screen.BoardText(), plain.BoardText());
    const Point pageAt = FirstPagePixelFrom(screen.PageScale(), canvasAt);
    EXPECT_EQ(screen.GameOrigin(), (Point{plain.GameOrigin().x + pageAt.x, plain.GameOrigin().y + pageAt.y}));
    if (state[7] == 'X') {
        EXPECT_EQ(screen.ReadTokens(), plain.ReadTokens());
    }

    // Playing a word of three tiles: each press falls inside the tile's picture on the screen, as
    // far inside as at scale 1 (the page's own click point, scaled), then the confirm button.
    if (screen.TilePositions().size() < 3)
        return;
    const std::string word = screen.BoardText().substr(0, 3);
    if (word.find_first_of("*qu") != std::string::npos)
        return;
    const std::vector<Point> presses = PlayOneWord(fake, screen, word);
    ASSERT_EQ(presses.size(), 5u);
    const double factor = static_cast<double>(shot.scale.numerator) / shot.scale.denominator;
    const auto& free = page->truth["snapshot"]["free"];
    for (int i = 1; i <= 3; ++i) {
        // Where the press lands in the canvas, in page pixels as the browser reports it.
        const double pageX = (presses[i].x - kWindowAt.x - canvasAt.x) / factor;
        const double pageY = (presses[i].y - kWindowAt.y - canvasAt.y) / factor;
        bool onTile = false;
        for (const auto& tile : free) {
            const auto& r = tile["rect"];
            onTile = onTile || (pageX >= r["x"].get<int>() && pageX < r["x"].get<int>() + r["w"].get<int>() &&
                                pageY >= r["y"].get<int>() && pageY < r["y"].get<int>() + r["h"].get<int>() &&
                                tile["letter"].get<std::string>() == std::string(1, word[i - 1]));
        }
        EXPECT_TRUE(onTile) << "press " << i << " at page " << pageX << "," << pageY;
    }
}

std::string ShotName(const ::testing::TestParamInfo<ScaledShot>& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Chromium, ScaledWindowTest, ::testing::ValuesIn(kScaledShots), ShotName);

}  // namespace
}  // namespace vexmora
