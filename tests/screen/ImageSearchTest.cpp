#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "recog/WindowCapture.h"
#include "screen/ImageSearch.h"

namespace vexmora {
namespace {

Bitmap Filled(int width, int height, std::uint32_t colour, int bits = 24) {
    Bitmap bitmap = *Bitmap::Create(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, colour);
    return bitmap;
}

// A template of distinct colours, so that it matches only where it was painted.
Bitmap Pattern(int width, int height, int seed) {
    Bitmap bitmap = *Bitmap::Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Rgb(100 + 7 * x + seed, 60 + 11 * y, 140 + 3 * (x + y) + seed));
    return bitmap;
}

void Paint(Bitmap& target, const Bitmap& image, int left, int top) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            target.SetPixel(left + x, top + y, image.Pixel(x, y));
}

std::unique_ptr<CxImage> ImageOf(const Bitmap& bitmap) {
    auto image = std::make_unique<CxImage>();
    EXPECT_TRUE(image->CreateFromBitmap(bitmap));
    return image;
}

// Both searches, which must agree; returns the fast one's answer.
ImageMatch Search(const Bitmap& haystack, const Bitmap& needle, int tolerance) {
    const auto hay = ImageOf(haystack);
    const auto ndl = ImageOf(needle);
    const ImageMatch fast = FindImage(*hay, *ndl, tolerance);
    const ImageMatch literal = FindImageLiteral(*hay, *ndl, tolerance);
    EXPECT_EQ(fast.found, literal.found);
    EXPECT_EQ(fast.centre, literal.centre);
    return fast;
}

TEST(FindImageTest, TemplateLargerThanHaystackIsNotFound) {
    const Bitmap haystack = Filled(10, 10, Rgb(1, 2, 3));
    EXPECT_FALSE(Search(haystack, Filled(11, 5, Rgb(1, 2, 3)), 255).found);
    EXPECT_FALSE(Search(haystack, Filled(5, 11, Rgb(1, 2, 3)), 255).found);
    EXPECT_TRUE(Search(haystack, Filled(10, 10, Rgb(1, 2, 3)), 0).found);
}

TEST(FindImageTest, ToleranceEdges) {
    struct Case {
        int tolerance;
        int delta;  // added to one channel of one template pixel's copy in the haystack
        bool found;
    };
    const Case cases[] = {{0, 0, true},     {0, 1, false},  {35, 35, true}, {35, 36, false}, {35, -35, true},
                          {35, -36, false}, {25, 25, true}, {5, 6, false},  {-1, 0, false}};
    const Bitmap needle = Pattern(11, 11, 0);
    for (const Case& c : cases) {
        for (int channel = 0; channel < 3; ++channel) {
            Bitmap haystack = Filled(40, 30, Rgb(0, 0, 0));
            Paint(haystack, needle, 17, 9);
            std::uint32_t pixel = haystack.Pixel(20, 14);
            const int shift = 8 * channel;
            const int value = static_cast<int>((pixel >> shift) & 0xFF) + c.delta;
            pixel = (pixel & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
            haystack.SetPixel(20, 14, pixel);
            const ImageMatch match = Search(haystack, needle, c.tolerance);
            EXPECT_EQ(match.found, c.found) << "tolerance " << c.tolerance << " delta " << c.delta;
            if (c.found) {
                EXPECT_EQ(match.centre, (Point{22, 14}));
            }
        }
    }
}

TEST(FindImageTest, FirstMatchInScanOrderWins) {
    const Bitmap needle = Pattern(5, 4, 3);
    // The higher one wins even when it lies further right; on one row the left one wins.
    Bitmap haystack = Filled(100, 60, Rgb(9, 9, 9));
    Paint(haystack, needle, 70, 20);
    Paint(haystack, needle, 10, 21);
    EXPECT_EQ(Search(haystack, needle, 0).centre, (Point{72, 22}));
    Paint(haystack, needle, 40, 20);
    EXPECT_EQ(Search(haystack, needle, 0).centre, (Point{42, 22}));
}

TEST(FindImageTest, CentreIsHalfTheSizeRoundedDown) {
    for (const Size size : {Size{5, 4}, Size{11, 11}, Size{7, 25}, Size{60, 4}, Size{1, 1}}) {
        const Bitmap needle = Pattern(size.width, size.height, 1);
        Bitmap haystack = Filled(90, 50, Rgb(0, 0, 0));
        Paint(haystack, needle, 13, 17);
        EXPECT_EQ(Search(haystack, needle, 0).centre, (Point{13 + size.width / 2, 17 + size.height / 2}));
    }
}

TEST(FindImageTest, MatchAtTheVeryEdges) {
    const Bitmap needle = Pattern(7, 5, 2);
    for (const Point at : {Point{0, 0}, Point{63, 0}, Point{0, 45}, Point{63, 45}}) {
        Bitmap haystack = Filled(70, 50, Rgb(0, 0, 0));
        Paint(haystack, needle, at.x, at.y);
        EXPECT_EQ(Search(haystack, needle, 0).centre, (Point{at.x + 3, at.y + 2}));
    }
}

TEST(FindImageTest, PalettedImagesMatchOnlyExactly) {
    Bitmap haystack = *Bitmap::Create(20, 10, 8);
    haystack.ColourTable()[1] = 0x00102030;  // RGBQUAD: red 0x10, green 0x20, blue 0x30
    haystack.ColourTable()[2] = 0x00102031;
    for (int x = 0; x < 20; ++x)
        haystack.Row(5)[x] = 2;
    haystack.Row(5)[12] = 1;
    Bitmap needle = Filled(1, 1, Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(Search(haystack, needle, 255).centre, (Point{12, 5}));
    needle.SetPixel(0, 0, Rgb(0x10, 0x20, 0x32));
    // One step past the nearest entry in blue: only exact pixels match, whatever the tolerance.
    EXPECT_FALSE(Search(haystack, needle, 255).found);
}

// The plain answer of a search from (startTop, startLeft) on, pixel by pixel.
ImageMatch PlainFrom(const Bitmap& haystack, const Bitmap& needle, int tolerance, int startTop,
                     int startLeft) {
    const int w = needle.Width();
    const int h = needle.Height();
    for (int top = startTop; top <= haystack.Height() - h; ++top)
        for (int left = top == startTop ? startLeft : 0; left <= haystack.Width() - w; ++left) {
            bool all = tolerance >= 0;
            for (int y = 0; y < h && all; ++y)
                for (int x = 0; x < w && all; ++x) {
                    const std::uint32_t a = haystack.Pixel(left + x, top + y);
                    const std::uint32_t b = needle.Pixel(x, y);
                    all = std::abs(RedOf(a) - RedOf(b)) <= tolerance &&
                          std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
                          std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
                }
            if (all)
                return {true, {left + w / 2, top + h / 2}};
        }
    return {};
}

TEST(FindImageTest, AgreesWithThePlainSearchOnRandomImages) {
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + static_cast<int>(random() % 150);
        const int height = 1 + static_cast<int>(random() % 40);
        const int levels = 1 + static_cast<int>(random() % 4);  // few colours: many near matches
        Bitmap haystack = *Bitmap::Create(width, height, round % 5 == 0 ? 32 : 24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                haystack.SetPixel(
                    x, y,
                    Rgb(static_cast<int>(random() % levels) * 40, static_cast<int>(random() % levels) * 40,
                        static_cast<int>(random() % levels) * 40));
        const int w = 1 + static_cast<int>(random() % std::min(width, 12));
        const int h = 1 + static_cast<int>(random() % std::min(height, 12));
        Bitmap needle = *Bitmap::Create(w, h, 24);
        const int fromX = static_cast<int>(random() % (width - w + 1));
        const int fromY = static_cast<int>(random() % (height - h + 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = haystack.Pixel(fromX + x, fromY + y);
                const int noise = static_cast<int>(random() % 3) * 10;
                needle.SetPixel(x, y, Rgb(std::min(255, RedOf(c) + noise), GreenOf(c), BlueOf(c)));
            }
        const int tolerance = static_cast<int>(random() % 50) - 2;
        Search(haystack, needle, tolerance);
        // Resuming from any position gives the plain search's first match from there on.
        const auto hay = ImageOf(haystack);
        const auto ndl = ImageOf(needle);
        const int startTop = static_cast<int>(random() % (height - h + 1));
        const int startLeft = static_cast<int>(random() % (width - w + 1));
        const ImageMatch resumed = detail::FindImageFrom(*hay, *ndl, tolerance, startTop, startLeft);
        const ImageMatch expected = PlainFrom(haystack, needle, tolerance, startTop, startLeft);
        EXPECT_EQ(resumed.found, expected.found) << "round " << round;
        EXPECT_EQ(resumed.centre, expected.centre) << "round " << round;
    }
}

// The button edge: an orange stripe two pixels wide down a yellow face. Its rarest colour
// fills two whole columns, so only a thin lattice of haystack pixels needs testing for it.
Bitmap ButtonEdge(int width, int height) {
    Bitmap bitmap = Filled(width, height, Rgb(255, 214, 64));
    for (int y = 0; y < height; ++y) {
        bitmap.SetPixel(0, y, Rgb(255, 150, 0));
        bitmap.SetPixel(1, y, Rgb(255, 150, 0));
    }
    return bitmap;
}

// Templates whose anchor colour allows a thinned scan, found among copies painted at random
// (at the edges too, some spoilt by one pixel just beyond the tolerance, some just within):
// the whole search, a search resumed anywhere and a search of a rectangle all give the plain
// answer.
TEST(FindImageTest, ThinnedScanAgreesWithThePlainSearch) {
    const struct {
        const char* name;
        Bitmap needle;
    } templates[] = {
        {"button edge", ButtonEdge(7, 23)},
        {"short edge", ButtonEdge(6, 9)},
        {"flat square", Filled(9, 9, Rgb(255, 224, 142))},
    };
    std::mt19937 random(2024);
    for (const auto& t : templates) {
        const Bitmap& needle = t.needle;
        const auto ndl = ImageOf(needle);
        ASSERT_GT(ChooseSearchAnchors(*ndl).latticeStep, 1) << t.name;  // the thinned scan is the one tested
        for (int round = 0; round < 40; ++round) {
            const int width = needle.Width() + static_cast<int>(random() % 90);
            const int height = needle.Height() + static_cast<int>(random() % 60);
            Bitmap haystack = Filled(width, height, Rgb(40, 90, 60));
            const int tolerance = static_cast<int>(random() % 40);
            for (int copy = 0; copy < 4; ++copy) {
                const int left = random() % 4 == 0
                                     ? width - needle.Width()
                                     : static_cast<int>(random() % (width - needle.Width() + 1));
                const int top = random() % 4 == 0
                                    ? height - needle.Height()
                                    : static_cast<int>(random() % (height - needle.Height() + 1));
                Paint(haystack, needle, left, top);
                // Shift one pixel of the copy to just within or just beyond the tolerance.
                const int x = left + static_cast<int>(random() % needle.Width());
                const int y = top + static_cast<int>(random() % needle.Height());
                const std::uint32_t c = haystack.Pixel(x, y);
                const int shift = (random() % 2 == 0) ? tolerance : tolerance + 1;
                haystack.SetPixel(x, y, Rgb(RedOf(c), std::max(0, GreenOf(c) - shift), BlueOf(c)));
            }
            const std::string where = std::string(t.name) + " round " + std::to_string(round);
            const ImageMatch whole = Search(haystack, needle, tolerance);
            const ImageMatch plain = PlainFrom(haystack, needle, tolerance, 0, 0);
            EXPECT_EQ(whole.found, plain.found) << where;
            EXPECT_EQ(whole.centre, plain.centre) << where;

            const auto hay = ImageOf(haystack);
            const int startTop = static_cast<int>(random() % (height - needle.Height() + 1));
            const int startLeft = static_cast<int>(random() % (width - needle.Width() + 1));
            const ImageMatch resumed = detail::FindImageFrom(*hay, *ndl, tolerance, startTop, startLeft);
            const ImageMatch plainResumed = PlainFrom(haystack, needle, tolerance, startTop, startLeft);
            EXPECT_EQ(resumed.found, plainResumed.found) << where;
            EXPECT_EQ(resumed.centre, plainResumed.centre) << where;

            const Rect rect{static_cast<int>(random() % 5), static_cast<int>(random() % 5),
                            width - 1 - static_cast<int>(random() % 5),
                            height - 1 - static_cast<int>(random() % 5)};
            const ImageMatch inRect = FindImageInRect(haystack, rect, *ndl, tolerance);
            const ImageMatch plainInRect =
                Search(*WindowCapture::CropBitmap(haystack, rect), needle, tolerance);
            EXPECT_EQ(inRect.found, plainInRect.found) << where;
            EXPECT_EQ(inRect.centre, plainInRect.centre) << where;
        }
    }
}

TEST(CountColourTest, CountsWithinToleranceInclusive) {
    Bitmap bitmap = Filled(10, 10, Rgb(0, 0, 0));
    const std::uint32_t dark = Rgb(33, 33, 33);
    for (int i = 0; i < 5; ++i)
        bitmap.SetPixel(i, 0, dark);
    bitmap.SetPixel(0, 1, Rgb(38, 28, 33));  // within 5 on every channel
    bitmap.SetPixel(1, 1, Rgb(39, 33, 33));  // red 6 away
    bitmap.SetPixel(2, 1, Rgb(33, 33, 27));  // blue 6 away
    EXPECT_EQ(CountColour(bitmap, dark, 5), 6);
    EXPECT_EQ(CountColour(bitmap, dark, 6), 8);
    EXPECT_EQ(CountColour(bitmap, dark, 0), 5);
    EXPECT_EQ(CountColour(bitmap, Rgb(0, 0, 0), 5), 100 - 8);
    // Channels are not confused: orange is red 255, green 150, blue 0.
    bitmap.SetPixel(9, 9, Rgb(255, 150, 0));
    EXPECT_EQ(CountColour(bitmap, Rgb(255, 150, 0), 35), 1);
    EXPECT_EQ(CountColour(bitmap, Rgb(0, 150, 255), 35), 0);
}

TEST(CountColourTest, PalettedImageCountsThroughItsColourTable) {
    Bitmap bitmap = *Bitmap::Create(4, 2, 8);
    bitmap.ColourTable()[1] = 0x00FF9600;  // RGBQUAD of red 255, green 150, blue 0
    bitmap.Row(0)[0] = 1;
    bitmap.Row(1)[3] = 1;
    EXPECT_EQ(CountColour(bitmap, Rgb(255, 150, 0), 0), 2);
}

TEST(EraseMarkTest, PaintsTheEightNeighboursGreen) {
    Bitmap bitmap = Filled(5, 5, Rgb(1, 2, 3));
    EraseMark(bitmap, 2, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool ring = std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1 && !(x == 2 && y == 2);
            EXPECT_EQ(bitmap.Pixel(x, y), ring ? Rgb(0, 255, 0) : Rgb(1, 2, 3)) << x << "," << y;
        }
    // At a corner the outline is clipped.
    Bitmap corner = Filled(3, 3, Rgb(1, 2, 3));
    EraseMark(corner, 0, 0);
    EXPECT_EQ(corner.Pixel(1, 1), Rgb(0, 255, 0));
    EXPECT_EQ(corner.Pixel(0, 0), Rgb(1, 2, 3));
    const auto image = ImageOf(Filled(4, 4, Rgb(1, 2, 3)));
    EraseMark(*image, 3, 0);
    EXPECT_EQ(image->ToBitmap()->Pixel(2, 1), Rgb(0, 255, 0));
    EXPECT_EQ(image->ToBitmap()->Pixel(3, 0), Rgb(1, 2, 3));
}

// A free tile's marker: a light top row and left column, an L of three pixels of the kind's
// own dark colour, the face colour elsewhere.
Bitmap TileMarker(std::uint32_t dark) {
    Bitmap bitmap = Filled(5, 4, Rgb(244, 232, 204));
    for (int x = 0; x < 5; ++x)
        bitmap.SetPixel(x, 0, Rgb(255, 250, 232));
    for (int y = 0; y < 4; ++y)
        bitmap.SetPixel(0, y, Rgb(255, 250, 232));
    for (const Point p : {Point{1, 1}, Point{2, 1}, Point{1, 2}})
        bitmap.SetPixel(p.x, p.y, dark);
    return bitmap;
}

// Searching kinds in order and erasing each find, resuming (fast) and restarting (literal) give
// the same finds in the same order: for patterned markers, among which one can be made by
// erasing, and for tile markers, whose listing tests only a lattice of pixels.
TEST(MarkerSearchTest, ResumingAgreesWithRestartingFromTheTop) {
    std::mt19937 random(99);
    for (int round = 0; round < 120; ++round) {
        const bool tiles = round % 2 == 1;
        std::vector<Bitmap> markers;
        for (int k = 0; k < 3; ++k)
            markers.push_back(tiles ? TileMarker(Rgb(200 - 60 * k, 120 + 30 * k, 40 + 50 * k))
                                    : Pattern(5, 4, 20 * k));
        // Patterned: one kind is a patch of the erase colour itself, so erasing can create finds.
        markers.push_back(tiles ? TileMarker(Rgb(60, 100, 50)) : Filled(2, 2, Rgb(0, 255, 0)));
        Bitmap board = Filled(80 + static_cast<int>(random() % 60), 50 + static_cast<int>(random() % 30),
                              Rgb(200, 180, 150));
        for (int i = 0; i < 25; ++i) {
            const Bitmap& marker = markers[random() % (tiles ? 4 : 3)];
            Paint(board, marker, static_cast<int>(random() % (board.Width() - 2)),
                  static_cast<int>(random() % (board.Height() - 2)));
        }
        const int tolerance = static_cast<int>(random() % 8);
        std::vector<std::pair<int, Point>> finds[2];
        for (const SearchMode mode : {SearchMode::Fast, SearchMode::Literal}) {
            // The board is a region of a larger image whose frame holds markers too: they must
            // not be found, and the image must be as before once the search is over.
            Bitmap image = Filled(board.Width() + 12, board.Height() + 10, Rgb(200, 180, 150));
            for (int x = 0; x < image.Width(); x += 5) {
                Paint(image, markers[0], x, 0);
                Paint(image, markers[0], x, image.Height() - 4);
            }
            Paint(image, board, 6, 5);
            const Bitmap before = image;
            const Rect region{6, 5, 6 + board.Width() - 1, 5 + board.Height() - 1};
            std::vector<std::unique_ptr<CxImage>> images;
            for (const Bitmap& m : markers)
                images.push_back(ImageOf(m));
            std::vector<const CxImage*> pointers;
            for (const auto& i : images)
                pointers.push_back(i.get());
            pointers.insert(pointers.begin() + 1, nullptr);  // an image that failed to load
            auto& list = finds[mode == SearchMode::Fast ? 0 : 1];
            {
                MarkerSearch search(image, region, pointers, tolerance, mode);
                for (int n = 0; n < 200; ++n) {
                    const auto found = search.FindNext();
                    if (!found)
                        break;
                    list.emplace_back(found->kind, found->centre);
                    search.Erase(found->centre);
                }
            }
            EXPECT_EQ(std::memcmp(image.Data(), before.Data(), image.ByteSize()), 0) << "round " << round;
        }
        ASSERT_FALSE(finds[1].empty());
        EXPECT_EQ(finds[0], finds[1]) << "round " << round;
    }
}

// Two finds whose outlines overlap: the shared pixels get their first colour back.
TEST(MarkerSearchTest, ErasesAreUndoneWhenTheSearchEnds) {
    // Two upright pairs of pixels; a pair's centre is its lower pixel, so the outline erases
    // its upper one.
    Bitmap image = Filled(12, 10, Rgb(10, 20, 30));
    for (const Point p : {Point{5, 4}, Point{5, 5}, Point{7, 4}, Point{7, 5}})
        image.SetPixel(p.x, p.y, Rgb(200, 100, 50));
    const Bitmap before = image;
    const auto marker = ImageOf(Filled(1, 2, Rgb(200, 100, 50)));
    for (const SearchMode mode : {SearchMode::Fast, SearchMode::Literal}) {
        std::vector<Point> finds;
        {
            MarkerSearch search(image, {1, 1, 10, 8}, {marker.get()}, 0, mode);
            while (const auto found = search.FindNext()) {
                ASSERT_LT(finds.size(), 2u);
                finds.push_back(found->centre);
                search.Erase(found->centre);
            }
            EXPECT_EQ(image.Pixel(6, 5), Rgb(0, 255, 0));  // erased while the search lasts
        }
        EXPECT_EQ(finds, (std::vector<Point>{{4, 4}, {6, 4}}));  // in the region's coordinates
        EXPECT_EQ(std::memcmp(image.Data(), before.Data(), image.ByteSize()), 0);
    }
}

}  // namespace
}  // namespace vexmora
