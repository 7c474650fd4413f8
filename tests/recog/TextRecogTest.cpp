#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "recog/BitmapUtilities.h"
#include "recog/BmpReader.h"
#include "recog/MockScreen.h"
#include "recog/TestImages.h"
#include "recog/TextRecog.h"

namespace vexmora {
namespace {

using testing::kBlack;
using testing::kWhite;

constexpr WindowId kGame = 42;
constexpr int kTestLetters = 3001;
constexpr int kTestDigits = 3002;
constexpr std::uint32_t kGrey = 0x3C3C3C;  // (60, 60, 60)

// Templates for the pictures below. Each glyph is cut with a blank column on both sides, so
// every row starts and ends with a blank run.
// clang-format off
const std::vector<int> kTable = {
    kTestLetters, 2, 0,
    // 'x':  #.#  /  .#.  /  #.#
    1, 1, 1, 1, 1, 0, 2, 1, 2, 0, 1, 1, 1, 1, 1, 0, -'x',
    // 'o':  ###  /  #.#  /  ###
    1, 3, 1, 0, 1, 1, 1, 1, 1, 0, 1, 3, 1, 0, -'o',
    // 'i':  #  /  .  /  #  /  #   (a blank row inside the glyph)
    1, 1, 1, 0, 3, 0, 1, 1, 1, 0, 1, 1, 1, 0, -'i',
    2000,
    kTestDigits, 2, 0,
    // '7':  ###  /  ..#  /  .#.
    1, 3, 1, 0, 3, 1, 1, 0, 2, 1, 2, 0, -7,
    // '0':  ##  /  ##
    1, 2, 1, 0, 1, 2, 1, 0, -9999,
    2000,
};
// clang-format on

// A 24-bit picture from text rows: '#' black ink, 'g' grey ink, anything else white.
Bitmap Picture(const std::vector<std::string>& rows) {
    Bitmap bitmap =
        testing::FilledBitmap(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), kWhite);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#')
                bitmap.SetPixel(static_cast<int>(x), static_cast<int>(y), kBlack);
            else if (rows[y][x] == 'g')
                bitmap.SetPixel(static_cast<int>(x), static_cast<int>(y), kGrey);
        }
    return bitmap;
}

std::unique_ptr<CxImage> ImageOf(const Bitmap& bitmap) {
    auto image = std::make_unique<CxImage>();
    image->CreateFromBitmap(bitmap);
    return image;
}

// A reader over a picture given as the game window's snapshot; learning goes nowhere.
struct Reader {
    explicit Reader(Bitmap snapshot, std::span<const int> table = kTable, LearningOutput learning = {}) {
        capture.SetWindowSnapshot(std::move(snapshot));
        recog = std::make_unique<TextRecog>(capture, std::move(learning), table);
    }
    std::string Read(int set, Rect r, int tolerance = 25, int gap = 1, bool crop = true, bool learn = false) {
        recog->Configure(kGame, set);
        return recog->ReadText(r.left, r.top, r.right, r.bottom, kBlack, kWhite, learn, tolerance, gap, crop);
    }
    WindowCapture capture;
    std::unique_ptr<TextRecog> recog;
};

// The comparison exactly as written: table scanned from entry 0 for the key, every template
// walked to its end. The reader's faster search must agree with it on every profile.
char ReferenceMatch(const std::vector<int>& table, int key, const std::vector<int>& glyph) {
    std::size_t at = 0;
    while (at < table.size() && table[at] != key)
        ++at;
    if (at + 2 >= table.size())
        return '.';
    std::size_t end = at + 1;
    while (end < table.size() && table[end] != 2000)
        ++end;
    const int runLimit = table[at + 1];
    const int rowLimit = table[at + 2];
    std::size_t t = at + 3;
    std::size_t g = 0;
    int m = 0, r = 0;
    auto next = [&] {
        ++t;
        g = 0;
        m = 0;
        r = 0;
    };
    while (t < end) {
        if (glyph[g] < 0 && table[t] < 0) {
            if (m <= runLimit && r <= rowLimit) {
                const int code = table[t];
                return code == -9999
                           ? '0'
                           : (code >= -9 ? static_cast<char>('0' - code) : static_cast<char>(-code));
            }
            next();
        } else if (table[t] < 0) {
            next();
        } else if (glyph[g] < 0) {
            while (t < end && table[t] >= 0)
                ++t;
            next();
        } else if (glyph[g] == 0 && table[t] != 0) {
            ++r;
            while (t < end && table[t] > 0)
                ++t;
        } else if (table[t] == 0 && glyph[g] != 0) {
            ++r;
            while (glyph[g] > 0)
                ++g;
        } else {
            if (std::abs(glyph[g] - table[t]) > 1)
                ++m;
            ++t;
            ++g;
        }
    }
    return '.';
}

TEST(TextRecog, MakeRunProfile_RunsOfEachRowClosedByZero) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> profile;
    };
    const Case cases[] = {
        {{".#.", ".##"}, {1, 1, 1, 0, 1, 2, 0, -1}},
        {{"###", "...", "#.."}, {3, 0, 3, 0, 1, 2, 0, -1}},  // a row may start with ink
        {{"#"}, {1, 0, -1}},
        {{".#.#.#."}, {1, 1, 1, 1, 1, 1, 1, 0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRecog::MakeRunProfile(*ImageOf(Picture(c.rows)), kWhite), c.profile) << c.rows.front();
}

// A 4-row template with several runs per row, as a letter on a tile has.
// clang-format off
const std::vector<int> kLong = {2, 5, 3, 6, 2, 0, 1, 4, 4, 4, 5, 0, 3, 3, 3, 3, 6, 0, 2, 2, 2, 2, 10, 0};
// clang-format on

std::vector<int> LongTable(std::vector<int> second = {}) {
    std::vector<int> table = {kTestLetters, 2, 0};
    table.insert(table.end(), kLong.begin(), kLong.end());
    table.push_back(-'a');
    table.insert(table.end(), second.begin(), second.end());
    table.push_back(2000);
    return table;
}

TEST(TextRecog, MatchTemplates_MismatchLimits) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, int>> changes;  // entry of kLong, new value
        char expected;
    };
    const Case cases[] = {
        {"exact", {}, 'a'},
        {"every run off by one", {{0, 3}, {1, 4}, {2, 4}, {7, 5}, {12, 2}, {22, 9}}, 'a'},
        {"two runs off by five", {{1, 10}, {9, 9}}, 'a'},
        {"three runs off by two", {{1, 7}, {7, 6}, {13, 5}}, '.'},
        {"three runs off by two in one row", {{0, 4}, {1, 7}, {2, 5}}, '.'},
    };
    const std::vector<int> table = LongTable();
    WindowCapture capture;
    TextRecog recog(capture, LearningOutput{}, table);
    recog.Configure(kGame, kTestLetters);
    for (const Case& c : cases) {
        std::vector<int> glyph = kLong;
        for (const auto& [at, value] : c.changes)
            glyph[at] = value;
        glyph.push_back(-1);
        EXPECT_EQ(recog.MatchTemplates(glyph), c.expected) << c.name;
        EXPECT_EQ(ReferenceMatch(table, kTestLetters, glyph), c.expected) << c.name;
    }
}

TEST(TextRecog, MatchTemplates_RowShapesMustAgree) {
    struct Case {
        const char* name;
        std::vector<int> glyph;
    };
    const Case cases[] = {
        {"row with an extra run",
         {2, 5, 3, 6, 1, 1, 0, 1, 4, 4, 4, 5, 0, 3, 3, 3, 3, 6, 0, 2, 2, 2, 2, 10, 0, -1}},
        {"row with a run fewer", {2, 5, 3, 8, 0, 1, 4, 4, 4, 5, 0, 3, 3, 3, 3, 6, 0, 2, 2, 2, 2, 10, 0, -1}},
        {"a row fewer", {2, 5, 3, 6, 2, 0, 1, 4, 4, 4, 5, 0, 3, 3, 3, 3, 6, 0, -1}},
        {"a row more", {2, 5, 3, 6, 2, 0, 1, 4, 4, 4, 5, 0, 3, 3, 3, 3, 6, 0, 2, 2, 2, 2, 10, 0, 18, 0, -1}},
    };
    const std::vector<int> table = LongTable();
    WindowCapture capture;
    TextRecog recog(capture, LearningOutput{}, table);
    recog.Configure(kGame, kTestLetters);
    for (const Case& c : cases) {
        EXPECT_EQ(recog.MatchTemplates(c.glyph), '.') << c.name;
        EXPECT_EQ(ReferenceMatch(table, kTestLetters, c.glyph), '.') << c.name;
    }

    // The limits come from the table: a set that allows one row-length mismatch takes the extra run.
    std::vector<int> lenient = table;
    lenient[2] = 1;
    TextRecog lenientRecog(capture, LearningOutput{}, lenient);
    lenientRecog.Configure(kGame, kTestLetters);
    EXPECT_EQ(lenientRecog.MatchTemplates(cases[0].glyph), 'a');
}

TEST(TextRecog, MatchTemplates_FirstAcceptedTemplateInTableOrderWins) {
    // A second 'a' template, and a 'b' that accepts the same glyphs as the first 'a'.
    std::vector<int> second = {1, 1, 0, 5, 0, -'a'};
    std::vector<int> later = kLong;
    later.push_back(-'b');
    second.insert(second.end(), later.begin(), later.end());
    const std::vector<int> table = LongTable(second);
    WindowCapture capture;
    TextRecog recog(capture, LearningOutput{}, table);
    recog.Configure(kGame, kTestLetters);
    EXPECT_EQ(recog.MatchTemplates(std::vector<int>{1, 2, 0, 4, 0, -1}), 'a');  // close to the second 'a'
    std::vector<int> glyph = kLong;
    glyph.push_back(-1);
    EXPECT_EQ(recog.MatchTemplates(glyph), 'a');
}

TEST(TextRecog, MatchTemplates_CodesNameDigitsAndLetters) {
    struct Case {
        int code;
        char expected;
    };
    for (const Case c : {Case{-9999, '0'}, Case{-1, '1'}, Case{-7, '7'}, Case{-9, '9'}, Case{-97, 'a'},
                         Case{-122, 'z'}, Case{-300, '.'}}) {
        const std::vector<int> table = {kTestDigits, 2, 0, 1, 0, c.code, 2000};
        WindowCapture capture;
        TextRecog recog(capture, LearningOutput{}, table);
        recog.Configure(kGame, kTestDigits);
        EXPECT_EQ(recog.MatchTemplates(std::vector<int>{1, 0, -1}), c.expected) << c.code;
    }
}

TEST(TextRecog, MatchTemplates_SetsAndTableEnds) {
    struct Case {
        const char* name;
        std::vector<int> table;
        int key;
        char expected;
    };
    const std::vector<int> glyph = {1, 0, -1};
    const Case cases[] = {
        {"second set", {1, 2, 0, 1, 0, -'a', 2000, 7, 2, 0, 1, 0, -'b', 2000}, 7, 'b'},
        {"key not in the table", {1, 2, 0, 1, 0, -'a', 2000}, 9, '.'},
        {"set not closed by 2000", {7, 2, 0, 1, 1, 0, -'a', 1, 0, -'b'}, 7, 'b'},
        {"template cut off at the table's end", {7, 2, 0, 1}, 7, '.'},
        {"template cut off before 2000", {7, 2, 0, 1, 0, 2000, 5, 0, -'x'}, 7, '.'},
        {"key is the last entry", {5, 5, 7}, 7, '.'},
        {"limits cut off", {7, 2}, 7, '.'},
        {"empty table", {}, 7, '.'},
        {"templates end before the glyph", {7, 2, 0, -'q', 2000}, 7, '.'},
    };
    for (const Case& c : cases) {
        WindowCapture capture;
        // An exactly sized copy, so that a read past its end is caught by the sanitizers.
        std::unique_ptr<int[]> exact(new int[c.table.size() + 1]);
        std::copy(c.table.begin(), c.table.end(), exact.get());
        TextRecog recog(capture, LearningOutput{}, std::span<const int>(exact.get(), c.table.size()));
        recog.Configure(kGame, c.key);
        EXPECT_EQ(recog.MatchTemplates(glyph), c.expected) << c.name;
        EXPECT_EQ(ReferenceMatch(c.table, c.key, glyph), c.expected) << c.name;
    }
}

TEST(TextRecog, MatchTemplates_AgreesWithThePlainComparison) {
    // Random small templates and glyph profiles near them; the early exits of the search must
    // never change an answer.
    std::mt19937 random(12345);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto makeProfile = [&](int rows) {
        std::vector<int> profile;
        for (int row = 0; row < rows; ++row) {
            for (int run = pick(1, 4); run > 0; --run)
                profile.push_back(pick(1, 5));
            profile.push_back(0);
        }
        return profile;
    };
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<int> table = {kTestLetters, pick(0, 3), pick(0, 1)};
        std::vector<std::vector<int>> templates;
        for (int n = pick(1, 6); n > 0; --n) {
            templates.push_back(makeProfile(pick(1, 4)));
            table.insert(table.end(), templates.back().begin(), templates.back().end());
            table.push_back(-pick('a', 'z'));
        }
        table.push_back(2000);
        WindowCapture capture;
        TextRecog recog(capture, LearningOutput{}, table);
        recog.Configure(kGame, kTestLetters);
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<int> glyph = templates[pick(0, static_cast<int>(templates.size()) - 1)];
            for (int edits = pick(0, 4); edits > 0; --edits) {
                const int at = pick(0, static_cast<int>(glyph.size()) - 1);
                switch (pick(0, 2)) {
                    case 0:
                        if (glyph[at] > 0)
                            glyph[at] = pick(1, 8);
                        break;
                    case 1:
                        if (glyph[at] > 0)
                            glyph.insert(glyph.begin() + at, pick(1, 5));
                        break;
                    default:
                        if (glyph[at] > 0 && at + 1 < static_cast<int>(glyph.size()) && glyph[at + 1] > 0)
                            glyph.erase(glyph.begin() + at);
                }
            }
            glyph.push_back(-1);
            const char expected = ReferenceMatch(table, kTestLetters, glyph);
            accepted += expected != '.';
            ASSERT_EQ(recog.MatchTemplates(glyph), expected) << "round " << round << " trial " << trial;
        }
    }
    EXPECT_GT(accepted, 1000);  // the comparison is exercised on both outcomes
}

TEST(TextRecog, FindGlyphStartAndEnd_ScanColumns) {
    struct Case {
        const char* columns;  // one row; '#' is ink
        int start;
        int glyphStart;
        int glyphEnd;  // FindGlyphEnd from the same start
    };
    const Case cases[] = {
        {".##..#.", 0, 0, 0}, {".##..#.", 1, 4, 3},  // from an ink column: the blank before the next glyph
        {"##.#", 0, 2, 2},                           // a glyph touching the left edge is skipped
        {"....", 0, -1, 0},   {"####", 0, -1, -1},  {".###", 0, 0, 0},
        {".###", 1, -1, -1},  {".#.", 5, -1, -1},  // past the end
        {".#.", -3, 0, 0},
    };
    for (const Case& c : cases) {
        const auto strip = ImageOf(Picture({c.columns}));
        const int width = static_cast<int>(std::string(c.columns).size());
        const Rect rect{10, 10, 10 + width - 1, 10};
        EXPECT_EQ(TextRecog::FindGlyphStart(*strip, rect, c.start, kBlack), c.glyphStart)
            << c.columns << " " << c.start;
        EXPECT_EQ(TextRecog::FindGlyphEnd(*strip, rect, c.start, kBlack), c.glyphEnd)
            << c.columns << " " << c.start;
    }
    // A rectangle larger than the strip scans only the strip.
    const auto strip = ImageOf(Picture({".#"}));
    EXPECT_EQ(TextRecog::FindGlyphEnd(*strip, {0, 0, 99, 99}, 1, kBlack), -1);
}

// Two letters and an unknown glyph on a white strip, with blank rows above and below.
const std::vector<std::string> kLine = {
    "..................", ".#.#..###..##.....", "..#...#.#..##.....",
    ".#.#..###.........", "..................",
};

TEST(TextRecog, ReadText_CutsCropsAndRecognises) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        Rect rect;
        int tolerance, gap;
        bool crop;
        std::string expected;
    };
    const Case cases[] = {
        {"line", kLine, {0, 0, 17, 4}, 25, 1, true, "xo."},
        {"without crop the blank rows stay", kLine, {0, 0, 17, 4}, 25, 1, false, "..."},
        {"exact rows without crop", kLine, {0, 1, 17, 3}, 25, 1, false, "xo."},
        {"first glyph touching the left edge is lost", kLine, {1, 0, 17, 4}, 25, 1, true, "o."},
        {"glyph at the right edge is not read", kLine, {0, 0, 12, 4}, 25, 1, true, "xo"},
        {"no ink", {"....", "...."}, {0, 0, 3, 1}, 25, 1, true, ""},
        {"all ink", {"####", "####"}, {0, 0, 3, 1}, 25, 1, true, ""},
        {"grey ink within the tolerance",
         {".g.g.", "..g..", ".g.g.", "....."},
         {0, 0, 4, 3},
         90,
         1,
         true,
         "x"},
        {"grey ink beyond the tolerance",
         {".g.g.", "..g..", ".g.g.", "....."},
         {0, 0, 4, 3},
         25,
         1,
         true,
         ""},
        {"blank row inside a glyph",
         {"......", "..#...", "......", "..#...", "..#...", "......"},
         {0, 0, 5, 5},
         25,
         1,
         true,
         "i"},
        {"one blank column between glyphs",
         {".#.#.###.", "..#..#.#.", ".#.#.###.", "........."},
         {0, 0, 8, 3},
         25,
         1,
         true,
         "xo"},
        {"a larger gap skips the next glyph",
         {".#.#.###.", "..#..#.#.", ".#.#.###.", "........."},
         {0, 0, 8, 3},
         25,
         3,
         true,
         "x"},
        {"gap 0", {".#.#.###.", "..#..#.#.", ".#.#.###.", "........."}, {0, 0, 8, 3}, 25, 0, true, "xo"},
        {"negative gap still ends",
         {".#.#.###.", "..#..#.#.", ".#.#.###.", "........."},
         {0, 0, 8, 3},
         25,
         -7,
         true,
         "xo"},
        {"ink only on the last row", {"#####", ".....", ".###."}, {0, 1, 4, 2}, 25, 1, true, "."},
        {"empty rectangle", kLine, {5, 0, 4, 4}, 25, 1, true, ""},
        {"rectangle outside the snapshot is black", kLine, {100, 100, 120, 110}, 25, 1, true, ""},
        {"huge rectangle", kLine, {-2000000000, -2000000000, 2000000000, 2000000000}, 25, 1, true, ""},
    };
    for (const Case& c : cases) {
        Reader reader(Picture(c.picture));
        EXPECT_EQ(reader.Read(kTestLetters, c.rect, c.tolerance, c.gap, c.crop), c.expected) << c.name;
    }
}

TEST(TextRecog, ReadText_WithoutPixelsReadsNothing) {
    WindowCapture capture;
    TextRecog recog(capture, LearningOutput{}, kTable);
    recog.Configure(kGame, kTestLetters);
    EXPECT_EQ(recog.ReadText(0, 0, 17, 4, kBlack, kWhite, false, 25, 1, true), "");  // no snapshot
    capture.SetWindowSnapshot(*Bitmap::Create(0, 0, 24));
    EXPECT_EQ(recog.ReadText(0, 0, 17, 4, kBlack, kWhite, false, 25, 1, true), "");  // empty: all black
    // Without Configure there is no set: glyphs are found but not read.
    capture.SetWindowSnapshot(Picture(kLine));
    TextRecog unconfigured(capture, LearningOutput{}, kTable);
    EXPECT_EQ(unconfigured.ReadText(0, 0, 17, 4, kBlack, kWhite, false, 25, 1, true), "...");
}

TEST(TextRecog, ReadText_DesktopSourceReadsTheScreen) {
    // The line lies at (100, 50) on the screen; the snapshot shows something else.
    constexpr WindowId kRoot = 1;
    const Bitmap line = Picture(kLine);
    ::testing::NiceMock<testing::MockDesktop> desktop;
    ::testing::NiceMock<testing::MockCapture> screen;
    ON_CALL(desktop, DesktopWindow()).WillByDefault(::testing::Return(kRoot));
    // One grab of the strip, then one per glyph.
    EXPECT_CALL(screen, CaptureScreen(::testing::_)).Times(4).WillRepeatedly([&](Rect r) {
        return WindowCapture::CropBitmap(line, {r.left - 100, r.top - 50, r.right - 100, r.bottom - 50});
    });
    WindowCapture capture(desktop, screen);
    capture.SetWindowSnapshot(testing::FilledBitmap(200, 100, kBlack));
    TextRecog recog(capture, LearningOutput{}, kTable);
    recog.Configure(kRoot, kTestLetters);
    EXPECT_EQ(recog.ReadText(100, 50, 117, 54, kBlack, kWhite, false, 25, 1, true), "xo.");
}

TEST(TextRecog, ReadText_InkOnlyOnTheLastRowKeepsTheStripRows) {
    // The row above the strip is full of ink; the glyph must not be taken from there.
    const std::vector<int> table = {kTestLetters, 2, 0, 5, 0, 1, 3, 1, 0, -'_', 2000};
    Reader reader(Picture({"#####", ".....", ".###."}), table);
    EXPECT_EQ(reader.Read(kTestLetters, {0, 1, 4, 2}), "_");
}

TEST(TextRecog, ReadText_DigitsAndParseNumber) {
    Reader reader(Picture({"..........", ".###.##...", "...#.##...", "..#.......", ".........."}));
    const std::string text = reader.Read(kTestDigits, {0, 0, 9, 4});
    EXPECT_EQ(text, "70");
    EXPECT_EQ(TextRecog::ParseNumber(text), 70);
    // The set decides: the same strip read with the letters is unread.
    EXPECT_EQ(reader.Read(kTestLetters, {0, 0, 9, 4}), "..");
    EXPECT_EQ(reader.Read(12345, {0, 0, 9, 4}), "..");
}

// Reading from the strip thresholded once gives what capturing and thresholding each glyph
// afresh gives: for strips with glyphs at their edges, partly or wholly outside the snapshot,
// under settings at their edges (ink and background alike, a background the crop takes for
// ink, no tolerance), and for random strips.
TEST(TextRecog, ReadText_OnceAgreesWithThePlainReading) {
    struct Setting {
        std::uint32_t ink, background;
        int tolerance, colourTolerance, gap;
        bool crop;
    };
    const Setting settings[] = {
        {kBlack, kWhite, 25, 0, 1, true},  {kBlack, kWhite, 90, 5, 1, true},
        {kBlack, kWhite, 25, 0, 1, false}, {kBlack, kWhite, -1, 0, 1, true},
        {kBlack, kBlack, 25, 0, 1, true},  {kBlack, 0x030303, 25, 5, 1, true},
        {kGrey, kWhite, 0, 0, 2, true},    {kBlack, kWhite, 300, 0, 0, true},
        {kWhite, kBlack, 10, 0, 1, true},  {kBlack, kWhite, 25, -1, 1, true},
    };
    std::vector<std::vector<std::string>> pictures = {
        kLine,
        {".g.g.", "..g..", ".g.g.", "....."},
        {"#####", ".....", ".###."},
        {"......", "..#...", "......", "..#...", "..#...", "......"},
        {"##.#.#", "#..#.#", "##.###"},
    };
    // A set that names each glyph by its number of rows ('a' for 1 ...), so that the rows the
    // crop keeps show in the text; and the test letters for the shapes.
    constexpr int kRowCounts = 3003;
    std::vector<int> table = kTable;
    table.insert(table.end(), {kRowCounts, 1000, 1000});
    for (int rows = 1; rows <= 14; ++rows) {
        for (int row = 0; row < rows; ++row)
            table.insert(table.end(), {1, 0});
        table.push_back(-('a' + rows - 1));
    }
    table.push_back(2000);
    std::mt19937 random(7);
    for (int n = 0; n < 40; ++n) {
        std::vector<std::string> rows(1 + random() % 12, std::string(1 + random() % 40, '.'));
        for (std::string& row : rows)
            for (char& c : row)
                c = ".#g"[random() % 5 < 3 ? 0 : 1 + random() % 2];
        pictures.push_back(rows);
    }
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const Bitmap picture = Picture(pictures[p]);
        const int w = picture.Width();
        const int h = picture.Height();
        const Rect rects[] = {{0, 0, w - 1, h - 1}, {1, 0, w - 1, h - 1},     {0, 1, w - 2, h - 1},
                              {-2, -1, w + 1, h},   {w - 3, 0, w + 4, h - 1}, {w + 5, 0, w + 9, 3}};
        for (const Rect& r : rects)
            for (const Setting& s : settings)
                for (const int set : {kTestLetters, kRowCounts}) {
                    std::string read[2];
                    for (const bool plain : {false, true}) {
                        Reader reader(picture, table);
                        reader.recog->SetPlainReading(plain);
                        reader.recog->Configure(kGame, set);
                        read[plain] =
                            reader.recog->ReadText(r.left, r.top, r.right, r.bottom, s.ink, s.background,
                                                   false, s.tolerance, s.gap, s.crop, s.colourTolerance);
                    }
                    EXPECT_EQ(read[0], read[1])
                        << "picture " << p << " rect " << r.left << "," << r.top << "," << r.right << ","
                        << r.bottom << " tolerance " << s.tolerance;
                }
    }
}

TEST(TextRecog, ReadText_PalettedSnapshot) {
    Bitmap paletted = *Bitmap::Create(5, 4, 8);
    paletted.ColourTable()[0] = 0x00FFFFFF;
    paletted.ColourTable()[1] = 0x00000000;
    const char* rows[] = {".#.#.", "..#..", ".#.#.", "....."};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            paletted.Row(y)[x] = rows[y][x] == '#' ? 1 : 0;
    Reader reader(paletted);
    EXPECT_EQ(reader.Read(kTestLetters, {0, 0, 4, 3}), "x");
}

TEST(TextRecog, ParseNumber_DigitsOnly) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case c :
         {Case{"1.5", 15}, Case{"-12", -12}, Case{"", 0}, Case{"...", 0}, Case{"007", 7}, Case{"1-2", 12},
          Case{"99999999999999", 2147483647}, Case{"-99999999999999", -2147483647}})
        EXPECT_EQ(TextRecog::ParseNumber(c.text), c.value) << c.text;
}

TEST(TextRecog, LearningPrefixFor_CutsBeforeTheLastCapitalR) {
    struct Case {
        const char* path;
        const char* prefix;
    };
    for (const Case c : {Case{"/home/ann/Release/Vexmora", "/home/ann/unknown/new_lett_"},
                         Case{"/opt/ROOT/Run/x", "/opt/ROOT/unknown/new_lett_"},
                         Case{"/usr/bin/vexmora", "unknown/new_lett_"}, Case{"", "unknown/new_lett_"}})
        EXPECT_EQ(TextRecog::LearningPrefixFor(c.path), c.prefix) << c.path;
}

class LearningTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder =
            std::filesystem::path(VEXMORA_TEST_OUTPUT) /
            ("learning-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    std::vector<std::string> LogLines() const {
        std::ifstream in(m_folder / "DebugLog.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::filesystem::path m_folder;
};

// Two identical unknown glyphs in grey ink, then a different one.
const std::vector<std::string> kUnknowns = {".g.g..g.g..gg.", ".gg...gg...gg.", ".g....g.....g.",
                                            ".............."};

TEST_F(LearningTest, SameGlyphTwiceGivesOneFileAndOneLine) {
    std::filesystem::create_directories(m_folder / "unknown");
    {
        std::ofstream old(m_folder / "DebugLog.txt");
        old << "from an earlier run\n";
    }
    Reader reader(Picture(kUnknowns), kTable, LearningOutput::InFolder(m_folder));
    EXPECT_EQ(reader.Read(kTestLetters, {0, 0, 13, 3}, 90, 1, true, /*learn=*/true), "...");
    EXPECT_EQ(reader.recog->LearnedCount(), 2);
    EXPECT_EQ(reader.recog->LearnedHashes().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "unknown" / "new_lett_1.bmp"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "unknown" / "new_lett_2.bmp"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "unknown" / "new_lett_3.bmp"));

    // The file keeps the picture as captured (grey), cut to the glyph with its blank columns.
    const auto saved = DecodeBmp(testing::ReadFileBytes(m_folder / "unknown" / "new_lett_1.bmp"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 5);
    EXPECT_EQ(saved->Height(), 3);
    EXPECT_EQ(saved->Pixel(1, 0), kGrey);

    // The log starts afresh and holds one line per learned glyph, ready to become a template.
    Bitmap thresholded = Picture({".#.#.", ".##..", ".#..."});
    std::uint32_t hash = 0;
    BitmapPixelHash(thresholded, hash);
    char expected[128];
    std::snprintf(expected, sizeof expected,
                  "case 0x%x: return 'new lett 1' ; ,1,1,1,1,1,0,1,2,2,0,1,1,3,0,-1", hash);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1].rfind("case 0x", 0), 0u);
    EXPECT_NE(lines[1].find("'new lett 2' ; ,1,2,1,0,1,2,1,0,2,1,1,0,-1"), std::string::npos);

    // Reading the same strip again learns nothing new.
    reader.Read(kTestLetters, {0, 0, 13, 3}, 90, 1, true, /*learn=*/true);
    EXPECT_EQ(reader.recog->LearnedCount(), 2);
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(LearningTest, MissingFolderLosesOnlyTheFiles) {
    Reader reader(Picture(kUnknowns), kTable, LearningOutput::InFolder(m_folder));
    reader.Read(kTestLetters, {0, 0, 13, 3}, 90, 1, true, /*learn=*/true);
    EXPECT_EQ(reader.recog->LearnedCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "unknown"));
    EXPECT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(reader.recog->FailedLearningWrites(), 2) << "the two pictures";
}

// On a full disk every learned glyph loses its picture and its log line, and each loss counts.
// The file size limit of the process stands in for the full disk: a write past it fails as one
// to a full disk does.
TEST_F(LearningTest, FullDiskCountsEveryLostWrite) {
    std::filesystem::create_directories(m_folder / "unknown");
    Reader reader(Picture(kUnknowns), kTable, LearningOutput::InFolder(m_folder));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    reader.Read(kTestLetters, {0, 0, 13, 3}, 90, 1, true, /*learn=*/true);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(reader.recog->LearnedCount(), 2);
    EXPECT_EQ(reader.recog->FailedLearningWrites(), 4);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder / "unknown"));
}

TEST_F(LearningTest, OffOrRecognisedLearnsNothing) {
    std::filesystem::create_directories(m_folder / "unknown");
    Reader reader(Picture(kLine), kTable, LearningOutput::InFolder(m_folder));
    reader.Read(kTestLetters, {0, 0, 17, 4});
    EXPECT_EQ(reader.recog->LearnedCount(), 0);
    // Learning on: only the unknown third glyph is learned.
    reader.Read(kTestLetters, {0, 0, 17, 4}, 25, 1, true, /*learn=*/true);
    EXPECT_EQ(reader.recog->LearnedCount(), 1);
    EXPECT_EQ(LogLines().size(), 1u);
    // A glyph without ink is never learned.
    reader.recog->LearnGlyph(Picture({"...", "..."}), kBlack, kWhite, 10,
                             (m_folder / "unknown" / "x").string());
    EXPECT_EQ(reader.recog->LearnedCount(), 1);
}

TEST(DebugLog, DefaultFileFollowsTheDataFolder) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string data = savedData ? savedData : "";
    const std::string home = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/ann", 1);
    EXPECT_EQ(DebugLog::DefaultFile(), "/data/ann/vexmora/DebugLog.txt");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(DebugLog::DefaultFile(), "/home/ann/.local/share/vexmora/DebugLog.txt");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(DebugLog::DefaultFile(), "");

    savedData ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(DebugLog, CreatesItsFolderAndCapsLongLines) {
    const auto folder = std::filesystem::path(VEXMORA_TEST_OUTPUT) / "debug-log" / "nested";
    std::filesystem::remove_all(folder.parent_path());
    DebugLog log(folder / "DebugLog.txt");
    log.Write("first");
    log.Write(std::string(70000, 'x'));
    std::ifstream in(folder / "DebugLog.txt");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second.size(), 65535u);

    DebugLog nowhere{std::filesystem::path()};
    EXPECT_TRUE(nowhere.Write("dropped"));  // no file, no failure
    // A log where no file can be made fails every line.
    DebugLog blocked(folder);
    EXPECT_FALSE(blocked.Write("lost"));
}

}  // namespace
}  // namespace vexmora
