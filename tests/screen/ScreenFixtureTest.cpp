// The screen reader on the stand-in game's screenshots, shown on the fake desktop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <tuple>

#include "ScreenFixtures.h"
#include "platform/MemoryWordList.h"
#include "recog/BitmapResources.h"
#include "recog/BitmapUtilities.h"
#include "screen/GameLayout.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;

// The screen-state position each reference image on a screen stands for: the probes' images,
// and the end-of-game button's edges, which probe 7 tries too.
std::map<int, int> PositionOfImage() {
    std::map<int, int> positions;
    for (std::size_t position = 0; position < layout::kProbes.size(); ++position) {
        for (const int id : layout::kProbes[position].references)
            positions[id] = static_cast<int>(position);
    }
    for (const int id : layout::kPlayAgainEdges)
        positions[id] = ScreenState::kPlayAgainButton;
    return positions;
}
const std::map<int, int> kPositionOfImage = PositionOfImage();

// The positions the reader probes on each screen kind.
std::set<int> ProbedPositions(int kind) {
    const std::span<const int> probes = layout::ProbesOf(kind);
    return {probes.begin(), probes.end()};
}

// What the reading should say: 'X' where the screen shows the element of a probed position.
std::string ExpectedState(const ScreenFixture& fixture) {
    std::string state(GameScreen::kProbeCount, '.');
    const std::set<int> probed = ProbedPositions(fixture.Kind());
    for (const auto& reference : fixture.truth["references"]) {
        if (!reference["id"].is_number())
            continue;
        const auto position = kPositionOfImage.find(reference["id"].get<int>());
        if (position != kPositionOfImage.end() && probed.count(position->second))
            state[position->second] = 'X';
    }
    return state;
}

class ScreenFixtureTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::optional<ScreenFixture> loaded = LoadScreenFixture(GetParam());
        ASSERT_TRUE(loaded) << GetParam();
        fixture.emplace(std::move(*loaded));
        window = ShowFixture(fake, *fixture);
    }

    // Locates the game area, trying every region once; true when found.
    bool Locate() {
        for (int tick = 0; tick < 6; ++tick) {
            if (screen.LocateGameArea())
                return true;
        }
        return false;
    }

    FakePlatform fake;
    GameScreen screen{fake.desktop, fake.desktop, fake.input, fake.clock, fake.events};
    std::optional<ScreenFixture> fixture;
    WindowId window = kNoWindow;
};

TEST_P(ScreenFixtureTest, LocatedWithinSixTicksAndStaysLocked) {
    ASSERT_TRUE(Locate());
    EXPECT_EQ(screen.ScreenKind(), fixture->Kind());
    EXPECT_EQ(screen.GameOrigin(), fixture->Origin());
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(screen.LocateGameArea());
        EXPECT_EQ(screen.SearchPhase(), 7);
        EXPECT_EQ(screen.ScreenKind(), fixture->Kind());
        EXPECT_EQ(screen.GameOrigin(), fixture->Origin());
    }
}

TEST_P(ScreenFixtureTest, EveryProbeReadsWhatTheScreenShows) {
    ASSERT_TRUE(Locate());
    EXPECT_EQ(screen.ReadScreen(), ExpectedState(*fixture));
    EXPECT_EQ(screen.LastScreenState(), ExpectedState(*fixture));
}

TEST_P(ScreenFixtureTest, FastAndLiteralSearchesReadTheSame) {
    const std::vector<int> table = ReadsEveryGlyphAsA();
    screen.SetLetterTemplates(table);
    ASSERT_TRUE(Locate());
    const std::string fastState = screen.ReadScreen();
    const std::string fastBoard = screen.BoardText();
    const std::vector<Point> fastTiles = screen.TilePositions();
    const std::vector<Point> fastFallback = screen.FallbackPoints();
    const auto fastRects = screen.ProbeRects();
    screen.SetSearchMode(SearchMode::Literal);
    EXPECT_EQ(screen.ReadScreen(), fastState);
    EXPECT_EQ(screen.BoardText(), fastBoard);
    EXPECT_EQ(screen.TilePositions(), fastTiles);
    EXPECT_EQ(screen.FallbackPoints(), fastFallback);
    EXPECT_EQ(screen.ProbeRects(), fastRects);
}

// A board whose window is cut off through the regions the reader searches (so that they reach
// beyond the snapshot and are cropped and padded) reads the same with the fast searches and
// reading as with the plain ones, letters included.
TEST(ScreenFixtureCutTest, FastAndLiteralReadTheSameWhereRegionsLeaveTheWindow) {
    std::optional<ScreenFixture> board = LoadScreenFixture("board-seed-2");
    ASSERT_TRUE(board);
    const Point origin = board->Origin();
    const struct {
        const char* name;
        Rect kept;  // the part of the screenshot the window shows, inclusive
    } cuts[] = {
        {"through the wildcard column", {0, 0, origin.x + 450, board->image.Height() - 1}},
        {"through the board", {0, 0, origin.x + 360, board->image.Height() - 1}},
        {"through the lower probes", {0, 0, board->image.Width() - 1, origin.y + 30}},
    };
    for (const auto& cut : cuts) {
        ScreenFixture shown{board->name, *WindowCapture::CropBitmap(board->image, cut.kept), board->truth};
        std::string state[2];
        std::string letters[2];
        std::vector<Point> tiles[2];
        for (const SearchMode mode : {SearchMode::Fast, SearchMode::Literal}) {
            FakePlatform fake;
            GameScreen screen{fake.desktop, fake.desktop, fake.input, fake.clock, fake.events};
            ShowFixture(fake, shown);
            screen.SetSearchMode(mode);
            bool located = false;
            for (int tick = 0; tick < 6 && !located; ++tick)
                located = screen.LocateGameArea();
            ASSERT_TRUE(located) << cut.name;
            const int m = mode == SearchMode::Fast ? 0 : 1;
            state[m] = screen.ReadScreen();
            letters[m] = screen.BoardText();
            tiles[m] = screen.TilePositions();
        }
        EXPECT_FALSE(letters[0].empty()) << cut.name;
        EXPECT_EQ(state[0], state[1]) << cut.name;
        EXPECT_EQ(letters[0], letters[1]) << cut.name;
        EXPECT_EQ(tiles[0], tiles[1]) << cut.name;
    }
}

// The reference image lies on the screenshot unchanged at that top-left corner.
bool Shows(const Bitmap& image, int number, Point at) {
    const std::optional<Bitmap> reference = LoadBitmapByNumber(number);
    if (!reference)
        return false;
    for (int y = 0; y < reference->Height(); ++y)
        for (int x = 0; x < reference->Width(); ++x)
            if (image.Pixel(at.x + x, at.y + y) != reference->Pixel(x, y))
                return false;
    return true;
}

std::vector<Point> PointsOf(const nlohmann::json& list) {
    std::vector<Point> points;
    for (const auto& p : list)
        points.push_back({p[0].get<int>(), p[1].get<int>()});
    return points;
}

// The stand-in records the reading the program should make of each screen: all of it, exactly.
TEST_P(ScreenFixtureTest, ReadingIsTheOneThePageRecords) {
    const auto& reading = fixture->truth["expected"];
    ASSERT_TRUE(reading.is_object()) << "no recorded reading";
    ASSERT_TRUE(Locate());
    const std::string state = screen.ReadScreen();
    EXPECT_EQ(screen.ScreenKind(), reading["kind"].get<int>());
    EXPECT_EQ(screen.GameOrigin(),
              (Point{reading["origin"]["x"].get<int>(), reading["origin"]["y"].get<int>()}));
    EXPECT_EQ(state, reading["screenState"].get<std::string>());
    if (reading["boardText"].is_string()) {
        std::string text = reading["boardText"].get<std::string>();
        std::vector<Point> points = PointsOf(reading["tilePoints"]);
        if (text.find_first_not_of('*') == std::string::npos) {
            // Wildcards alone spell nothing: the board step empties them.
            text.clear();
            points.clear();
        }
        EXPECT_EQ(screen.BoardText(), text);
        EXPECT_EQ(screen.TilePositions(), points);
    } else {
        EXPECT_EQ(screen.BoardText(), "");  // not read on this screen
    }
    EXPECT_EQ(screen.FallbackPoints(), PointsOf(reading["fallbackPoints"]));
    if (reading["tokens"].is_number()) {
        EXPECT_EQ(screen.ReadTokens(), reading["tokens"].get<int>());
    }
    if (reading.contains("screenStateWhenStalled")) {
        // AutoPlay watching the same board for more than 4 s looks for the stall button.
        PlayFlags flags;
        flags.autoPlayOn = [] { return true; };
        screen.SetPlayFlags(flags);
        screen.ReadScreen();
        fake.clock.AdvanceMs(4001);
        EXPECT_EQ(screen.ReadScreen(), reading["screenStateWhenStalled"].get<std::string>());
    }
}

// Screens whose board the reader reads: the main board without a pop-up over it.
bool BoardIsRead(const ScreenFixture& fixture) {
    const std::string state = ExpectedState(fixture);
    return fixture.Kind() == 1 && state[11] == '.' && state[12] == '.';
}

// With a recogniser that reads every glyph, the board reader finds every free tile: letter tiles
// grouped by marker kind in marker order, each kind in scan order, clicked at the letter
// rectangle's corner plus (5, 5); then the wildcards, each clicked on its own tile.
// The screens whose board is read.
std::vector<std::string> BoardFixtureNames() {
    std::vector<std::string> names;
    for (const std::string& name : ScreenFixtureNames()) {
        const std::optional<ScreenFixture> fixture = LoadScreenFixture(name);
        if (fixture && BoardIsRead(*fixture))
            names.push_back(name);
    }
    return names;
}

using BoardFixtureTest = ScreenFixtureTest;

TEST_P(BoardFixtureTest, BoardReaderFindsEveryFreeTileInMarkerOrder) {
    const std::vector<int> table = ReadsEveryGlyphAsA();
    screen.SetLetterTemplates(table);
    ASSERT_TRUE(Locate());
    screen.ReadScreen();

    // The truth of what shows: every reference image the page drew at its top-left corner and
    // no panel painted over since.
    std::set<std::tuple<int, int, int>> drawn;
    std::vector<Point> wildcards;
    for (const auto& reference : fixture->truth["references"]) {
        if (!reference["id"].is_number())
            continue;
        const int id = reference["id"].get<int>();
        const int x = reference["x"].get<int>();
        const int y = reference["y"].get<int>();
        if (!Shows(fixture->image, id, {x, y}))
            continue;
        drawn.insert({id, x, y});
        if (id == layout::kWildcardMarker[0])
            wildcards.push_back({x + 5, y + 5});  // the centre of the 11 x 11 marker
    }
    std::sort(wildcards.begin(), wildcards.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });

    const std::vector<int> markerOrder(std::begin(layout::kTileMarkers), std::end(layout::kTileMarkers));
    struct Tile {
        std::size_t kind;
        Point letterCorner;
        Point click;
        bool covered;  // a panel lies over the letter: it may read as nothing
    };
    std::vector<Tile> letters;
    for (const auto& tile : fixture->truth["snapshot"]["free"]) {
        if (tile["letter"] == "*")
            continue;
        const int marker = tile["marker"].get<int>();
        const Point click{tile["click"]["x"].get<int>(), tile["click"]["y"].get<int>()};
        // The marker's top-left corner lies (8, 9) above and left of the click point; a tile
        // whose marker a panel hides cannot be found.
        if (!drawn.count({marker, click.x - 8, click.y - 9}))
            continue;
        const auto kind = std::find(markerOrder.begin(), markerOrder.end(), marker);
        ASSERT_NE(kind, markerOrder.end());
        letters.push_back({static_cast<std::size_t>(kind - markerOrder.begin()),
                           {tile["letterRect"]["x"].get<int>(), tile["letterRect"]["y"].get<int>()},
                           click,
                           tile.value("covered", false)});
    }
    std::stable_sort(letters.begin(), letters.end(), [](const Tile& a, const Tile& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.letterCorner.y != b.letterCorner.y)
            return a.letterCorner.y < b.letterCorner.y;
        return a.letterCorner.x < b.letterCorner.x;
    });

    // The letters read come in that order: every tile whose letter shows, and those under a
    // panel only when the panel leaves ink in the letter's rectangle.
    const std::string& text = screen.BoardText();
    const std::vector<Point>& points = screen.TilePositions();
    ASSERT_EQ(points.size(), text.size());
    const std::size_t letterCount = text.size() >= wildcards.size() ? text.size() - wildcards.size() : 0;
    std::size_t next = 0;
    for (const Tile& tile : letters) {
        if (next < letterCount && points[next] == tile.click)
            ++next;
        else
            EXPECT_TRUE(tile.covered)
                << "tile at " << tile.click.x << "," << tile.click.y << " missing or out of order";
    }
    EXPECT_EQ(next, letterCount) << "letters read that are on no free tile";
    if (letterCount == 0) {
        // Wildcards alone spell nothing: the board counts as empty.
        EXPECT_EQ(text, "");
        return;
    }
    EXPECT_EQ(text, std::string(letterCount, 'a') + std::string(wildcards.size(), '*'));
    for (std::size_t i = 0; i < wildcards.size(); ++i)
        EXPECT_EQ(points[letterCount + i], wildcards[i]) << "wildcard " << i;
}

// With the program's own letter templates, the board text holds exactly the letters of the free
// tiles the page reports (compared as multisets), and the token count of a finished game is read.
TEST_P(ScreenFixtureTest, BoardTextAndTokensMatchThePage) {
    ASSERT_TRUE(Locate());
    const std::string state = screen.ReadScreen();
    const auto& page = fixture->truth["snapshot"];
    const std::string pageText = BoardIsRead(*fixture) ? page["boardText"].get<std::string>() : "";
    std::string expected;  // the letters, wildcards apart
    for (const char c : pageText)
        if (c != '*')
            expected += c;
    std::string read;
    for (const char c : screen.BoardText())
        if (c != '*')
            read += c;
    // A tile the page counts as covered may still show its marker and enough of its letter to
    // be read: such letters may come on top.
    std::string covered;
    for (const auto& tile : page["free"])
        if (tile.value("covered", false) && tile["letter"] != "*")
            covered += tile["letter"].get<std::string>();
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    std::sort(covered.begin(), covered.end());
    std::string extra;
    std::set_difference(read.begin(), read.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(std::includes(read.begin(), read.end(), expected.begin(), expected.end()))
        << "read " << read << ", the page shows " << expected;
    EXPECT_TRUE(std::includes(covered.begin(), covered.end(), extra.begin(), extra.end()))
        << "read " << read << ", letters on no free tile: " << extra;
    if (covered.empty()) {
        EXPECT_EQ(read, expected);
    }
    // Wildcards follow the letters; alone they count as an empty board.
    const auto wildcards = std::count(screen.BoardText().begin(), screen.BoardText().end(), '*');
    if (read.empty()) {
        EXPECT_EQ(screen.BoardText(), "");
    } else {
        EXPECT_EQ(wildcards, std::count(pageText.begin(), pageText.end(), '*'));
    }
    if (state[7] == 'X') {
        ASSERT_TRUE(page["tokens"].is_number());
        EXPECT_EQ(screen.ReadTokens(), page["tokens"].get<int>());
    }
}

// Playing a word on the board clicks the game, then its tiles in order, then the confirm button,
// all inside the game window.
TEST_P(BoardFixtureTest, PlayingAWordClicksItsTilesThenConfirms) {
    const std::vector<int> table = ReadsEveryGlyphAsA();
    screen.SetLetterTemplates(table);
    MemoryWordList words({"aaa"});
    PlayFlags flags;
    flags.autoPlayOn = [] { return true; };
    screen.SetPlayFlags(flags);
    screen.SetWordList(&words);
    ASSERT_TRUE(Locate());
    const std::string state = screen.ReadScreen();
    const int letters =
        static_cast<int>(std::count(screen.BoardText().begin(), screen.BoardText().end(), 'a'));
    const std::vector<Point> tiles = screen.TilePositions();
    fake.input.ClearEvents();
    EXPECT_TRUE(screen.PlayMoves({kMovePlay}));
    std::vector<Point> clicks;
    for (const Point p : fake.input.ButtonDownPoints())
        clicks.push_back({p.x - kWindowAt.x, p.y - kWindowAt.y});
    if (letters == 0) {
        // The board reader emptied the list; the engine's marker is no point to click.
        EXPECT_EQ(words.Count(), 0);
        EXPECT_TRUE(clicks.empty());
        return;
    }
    // "aaa" takes up to three tiles, wildcards after the letters; a letter without a tile is skipped.
    const int used = std::min(static_cast<int>(tiles.size()), 3);
    ASSERT_EQ(clicks.size(), static_cast<std::size_t>(used + 2));
    EXPECT_EQ(clicks[0], fixture->Origin());
    for (int i = 0; i < used; ++i)
        EXPECT_EQ(clicks[1 + i], tiles[i]);
    const Rect confirm = screen.ProbeRects()[8];
    EXPECT_EQ(state[8], 'X');
    EXPECT_TRUE(clicks.back().x >= confirm.left && clicks.back().x < confirm.right &&
                clicks.back().y >= confirm.top && clicks.back().y < confirm.bottom);
    for (const Point p : clicks)
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < fixture->image.Width() && p.y < fixture->image.Height());
}

// With the real templates, each letter of a word is clicked on a free tile that carries it.
TEST_P(BoardFixtureTest, EachLetterOfAWordIsClickedOnItsTile) {
    ASSERT_TRUE(Locate());
    screen.ReadScreen();
    // Letters away from the Qu tile, whose rules the player tests cover.
    std::string letters;
    for (const char c : screen.BoardText())
        if (c != '*' && c != 'q' && c != 'u')
            letters += c;
    EXPECT_EQ(screen.TilePositions().size(), screen.BoardText().size());
    if (letters.size() < 3)
        return;
    // A "word" of the board's last, first and second such letters, clicked out of board order.
    const std::string word{letters.back(), letters[0], letters[1]};
    const std::vector<Point> presses = PlayOneWord(fake, screen, word);

    std::map<std::pair<int, int>, std::string> letterAt;
    for (const auto& tile : fixture->truth["snapshot"]["free"])
        if (tile["letter"] != "*")
            letterAt[{tile["click"]["x"].get<int>(), tile["click"]["y"].get<int>()}] =
                tile["letter"].get<std::string>();
    std::vector<Point> clicks;
    for (const Point p : presses)
        clicks.push_back({p.x - kWindowAt.x, p.y - kWindowAt.y});
    ASSERT_EQ(clicks.size(), word.size() + 2);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto tile = letterAt.find({clicks[1 + i].x, clicks[1 + i].y});
        ASSERT_NE(tile, letterAt.end()) << "click " << i << " on no free tile";
        EXPECT_EQ(tile->second, std::string(1, word[i])) << "click " << i;
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// What one reading of a screen found, to compare two readings of it.
struct Reading {
    int kind = 0;
    Point origin;
    std::string state;
    std::string board;
    std::vector<Point> tiles;
    std::vector<Point> fallback;
    int tokens = 0;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "kind " << r.kind << " origin " << r.origin.x << "," << r.origin.y << " state " << r.state
               << " board " << r.board << " tiles " << r.tiles.size() << " fallback " << r.fallback.size()
               << " tokens " << r.tokens;
}

// The fixture read on a fake screen that keeps the given channel bits.
Reading ReadAtChannelBits(const ScreenFixture& fixture, ChannelBits bits) {
    FakePlatform fake;
    fake.desktop.SetChannelBits(bits);
    ShowFixture(fake, fixture);
    GameScreen screen(fake.desktop, fake.desktop, fake.input, fake.clock, fake.events);
    Reading reading;
    for (int tick = 0; tick < 6 && !screen.LocateGameArea(); ++tick) {
    }
    reading.state = screen.ReadScreen();
    reading.kind = screen.ScreenKind();
    reading.origin = screen.GameOrigin();
    reading.board = screen.BoardText();
    reading.tiles = screen.TilePositions();
    reading.fallback = screen.FallbackPoints();
    if (reading.state[7] == 'X')
        reading.tokens = screen.ReadTokens();
    return reading;
}

TEST_P(ScreenFixtureTest, SixteenBitScreenReadsAsAtFullDepth) {
    const Reading full = ReadAtChannelBits(*fixture, {});
    EXPECT_NE(full.state, GameScreen::kEmptyScreenState);
    EXPECT_EQ(ReadAtChannelBits(*fixture, kChannelBits565), full);
}

TEST_P(ScreenFixtureTest, ScreenshotDepthIsToldFromItsPixels) {
    EXPECT_EQ(DetectChannelBits(fixture->image), ChannelBits{});
    Bitmap cut = fixture->image;
    CutToChannelBits(cut, kChannelBits565);
    EXPECT_EQ(DetectChannelBits(cut), kChannelBits565);
}

// vexmora-cli read, run as a user would run it; its output.
std::string RunCliRead(const std::filesystem::path& image) {
    const std::string command =
        std::string(VEXMORA_BIN_DIR) + "/vexmora-cli read '" + image.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, count);
    pclose(pipe);
    return output;
}

TEST_P(ScreenFixtureTest, CliReadsAScreenshotCutTo565AsAtFullDepth) {
#ifdef _WIN32
    // The command line below is for a POSIX shell; on Windows, tests/win32/compare-cli.sh runs
    // vexmora-cli.exe read against the Linux program instead.
    GTEST_SKIP() << "vexmora-cli is run through a POSIX shell";
#endif
    Bitmap cut = fixture->image;
    CutToChannelBits(cut, kChannelBits565);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexmora-cut-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path cutFile = folder / (GetParam() + ".bmp");
    ASSERT_TRUE(SaveBitmapFile(cut, cutFile.string()));
    const std::string full = RunCliRead(ScreensFolder() / (GetParam() + ".png"));
    EXPECT_NE(full.find("state: "), std::string::npos) << full;
    EXPECT_EQ(RunCliRead(cutFile), full);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFixtureTest, ::testing::ValuesIn(ScreenFixtureNames()), TestName);
INSTANTIATE_TEST_SUITE_P(Boards, BoardFixtureTest, ::testing::ValuesIn(BoardFixtureNames()), TestName);

}  // namespace
}  // namespace vexmora
