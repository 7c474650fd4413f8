// Game-area location, probes and board reading on made-up screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "SyntheticGame.h"
#include "platform/MemoryWordList.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;

class ReadingTest : public ::testing::Test {
protected:
    FakePlatform fake;
    SyntheticGame game{fake};
    GameScreen& screen = game.screen;
    const Point origin{150, 600};
};

TEST_F(ReadingTest, AfterAFullRoundWithoutTheGameTheNextBrowserWindowIsTried) {
    game.ShowMainBoard(origin);
    // Another browser window in front, beside the game's and showing another page.
    const WindowId other = fake.desktop.AddWindow("News - Chromium", "Chromium", {950, 20, 1550, 720});
    fake.desktop.SetForeground(other);
    std::vector<WindowId> searched;
    bool located = false;
    for (int tick = 0; tick < 12 && !located; ++tick) {
        located = screen.LocateGameArea();
        searched.push_back(screen.GameWindow());
    }
    ASSERT_TRUE(located);
    EXPECT_EQ(screen.GameWindow(), game.window);
    EXPECT_EQ(screen.GameOrigin(), origin);
    // The front window has its full round of six regions first.
    ASSERT_GE(searched.size(), 7u);
    EXPECT_EQ(std::count(searched.begin(), searched.begin() + 6, other), 6);
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.ConfirmedGameWindow(), game.window);
}

TEST_F(ReadingTest, OneBrowserWindowWithoutTheGameStaysTheOneSearched) {
    for (int tick = 0; tick < 20; ++tick) {
        EXPECT_FALSE(screen.LocateGameArea());
        EXPECT_EQ(screen.GameWindow(), game.window);
    }
}

TEST_F(ReadingTest, GameReachingOffTheScreenIsToldApart) {
    // The main board with its origin at (150, 600) is read from x 159..740 and y 173..650 of the
    // 900 x 700 window; the screen is 1600 x 1200. (Its landmark lies left of that, so the
    // window cannot leave the screen on the left and still be located.)
    game.ShowMainBoard(origin);
    const struct {
        Point windowAt;
        bool offScreen;
    } cases[] = {
        {{40, 20}, false},  {{-135, 20}, false}, {{859, 20}, false},  {{860, 20}, true},
        {{40, 549}, false}, {{40, 550}, true},   {{40, -173}, false}, {{40, -174}, true},
    };
    for (const auto& c : cases) {
        fake.desktop.SetRect(game.window,
                             {c.windowAt.x, c.windowAt.y, c.windowAt.x + 900, c.windowAt.y + 700});
        ASSERT_TRUE(game.Locate()) << c.windowAt.x << "," << c.windowAt.y;
        EXPECT_EQ(screen.GameAreaPartlyOffScreen(), c.offScreen) << c.windowAt.x << "," << c.windowAt.y;
    }
}

TEST_F(ReadingTest, SearchPhasesCycleUntilFoundThenStayOnTheLandmark) {
    std::vector<int> phases;
    for (int tick = 0; tick < 8; ++tick) {
        EXPECT_FALSE(screen.LocateGameArea());
        phases.push_back(screen.SearchPhase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(screen.GameOrigin(), (Point{0, 0}));

    game.ShowMainBoard(origin);  // lies in the lower left quarter: phase 3
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.SearchPhase(), 3);
    EXPECT_EQ(screen.ScreenKind(), 1);
    EXPECT_EQ(screen.GameOrigin(), origin);
    EXPECT_EQ(screen.LastLandmark(), (Point{140, 595}));
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.SearchPhase(), 7);

    // The landmark goes: one miss unlocks and the cycle starts again.
    game.PaintRect({100, 560, 200, 640}, SyntheticGame::kBackground);
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(screen.SearchPhase(), 7);
    EXPECT_FALSE(screen.AreaLocked());
    EXPECT_EQ(screen.GameOrigin(), (Point{0, 0}));
    EXPECT_EQ(screen.LastLandmark(), (Point{140, 595}));  // kept by a failed search
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(screen.SearchPhase(), 1);
}

TEST_F(ReadingTest, HeldButtonFreezesTheLocationWithoutCapturing) {
    game.ShowMainBoard(origin);
    ASSERT_TRUE(game.Locate());
    const int captures = fake.desktop.CaptureCount();
    fake.input.HoldButton(MouseButton::Left, true);
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.ScreenKind(), 0);
    EXPECT_EQ(screen.GameOrigin(), origin);
    EXPECT_EQ(fake.desktop.CaptureCount(), captures);
    // Reading repeats the last state meanwhile.
    fake.input.HoldButton(MouseButton::Left, false);
    const std::string state = screen.ReadScreen();
    fake.input.HoldButton(MouseButton::Left, true);
    EXPECT_EQ(screen.ReadScreen(), state);
}

TEST_F(ReadingTest, OtherLandmarksAndTheirOrigins) {
    struct Case {
        int number;
        int kind;
        Point originFromCentre;
    };
    for (const Case c :
         {Case{214, 5, {10, 5}}, Case{170, 3, {0, 0}}, Case{172, 4, {0, 0}}, Case{173, 4, {0, 0}}}) {
        FakePlatform platform;
        SyntheticGame other(platform);
        other.PaintReference(c.number, {300, 500});
        ASSERT_TRUE(other.Locate()) << c.number;
        EXPECT_EQ(other.screen.ScreenKind(), c.kind) << c.number;
        EXPECT_EQ(other.screen.GameOrigin(), (Point{300 + c.originFromCentre.x, 500 + c.originFromCentre.y}));
    }
}

using PlayAgainButtonTest = ReadingTest;

// The end-of-game button: its left edge, a dark label to the right, the orange frame.
TEST_F(PlayAgainButtonTest, LabelAndFrameDecide) {
    struct Case {
        int dark;
        int orange;
        bool located;
    };
    for (const Case c : {Case{50, 10, true}, Case{49, 10, false}, Case{50, 9, false}, Case{200, 40, true}}) {
        FakePlatform platform;
        SyntheticGame other(platform);
        const Point edge{600, 550};
        other.PaintReference(998, edge);
        for (int i = 0; i < c.dark; ++i)
            other.PaintRect(
                {edge.x + 35 + i % 100, edge.y - 8 + i / 100, edge.x + 35 + i % 100, edge.y - 8 + i / 100},
                Rgb(33 + i % 6, 33, 28));  // within 5 of (33, 33, 33)
        for (int i = 0; i < c.orange; ++i)
            other.PaintRect(
                {edge.x + 20 + i % 11, edge.y - 23 + i / 11, edge.x + 20 + i % 11, edge.y - 23 + i / 11},
                Rgb(255, 150 - 35, 35));  // within 35 of (255, 150, 0)
        EXPECT_EQ(other.Locate(), c.located) << c.dark << " dark, " << c.orange << " orange";
        if (c.located) {
            EXPECT_EQ(other.screen.ScreenKind(), 2);
            EXPECT_EQ(other.screen.GameOrigin(), edge);
            EXPECT_EQ(other.screen.ReadScreen(), ".......X.......");
            // Narrowed onto the button's label.
            EXPECT_EQ(other.screen.ProbeRects()[7],
                      (Rect{edge.x + 30, edge.y - 12, edge.x + 152, edge.y + 15}));
        }
    }
}

TEST_F(PlayAgainButtonTest, LeftThirdOfTheWindow) {
    // The window is 900 wide: the left third ends before x = 300.
    for (const int x : {299, 300}) {
        FakePlatform platform;
        SyntheticGame other(platform);
        const Point edge{x, 100};
        other.PaintReference(998, edge);
        other.PaintRect({edge.x + 35, edge.y - 8, edge.x + 140, edge.y + 10}, Rgb(0, 0, 0));
        other.PaintRect({edge.x + 20, edge.y + 12, edge.x + 30, edge.y + 28}, Rgb(255, 150, 0));
        ASSERT_TRUE(other.Locate());
        EXPECT_EQ(other.screen.LandmarkInLeftThird(), x == 299);
    }
}

TEST_F(ReadingTest, ProbeRectanglesFollowTheOriginAndNarrowOnAFind) {
    game.ShowMainBoard(origin);
    ASSERT_TRUE(game.Locate());
    const auto& rects = screen.ProbeRects();
    EXPECT_EQ(rects[0], (Rect{318, 544, 392, 578}));
    EXPECT_EQ(rects[6], (Rect{126, 579, 246, 624}));
    EXPECT_EQ(rects[10], (Rect{0, 10, 0, 10}));
    EXPECT_EQ(rects[14], (Rect{0, 10, 0, 10}));

    game.PaintReference(212, {260, 540});  // probe 3's button, inside (244, 502, 482, 601)
    game.PaintReference(186, {380, 620});  // outside probe 8's rectangle (505, 608, 558, 649)
    game.PaintReference(187, {530, 630});  // probe 8's second image, inside
    const std::string state = screen.ReadScreen();
    EXPECT_EQ(state, "...X....X......");
    EXPECT_EQ(rects[3], (Rect{249, 533, 390, 565}));
    EXPECT_EQ(rects[8], (Rect{508, 622, 557, 648}));  // from the origin, not from the match
    // A picture of each element found is kept from its first sighting on.
    ASSERT_TRUE(screen.ProbeImages()[3]);
    EXPECT_EQ(screen.ProbeImages()[3]->Width(), 390 - 249 + 1);
    EXPECT_FALSE(screen.ProbeImages()[4]);
    // The next location undoes the narrowing.
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(rects[3], (Rect{244, 502, 482, 601}));
}

TEST_F(ReadingTest, BoardTextGroupsMarkerKindsThenScanOrder) {
    game.ShowMainBoard(origin);
    // Marker 198 higher up, 182 lower down: 182's tile comes first.
    const Point upper = game.PaintTile({300, 300}, 'c', 198);
    const Point lower = game.PaintTile({200, 400}, 'b', 182);
    const Point left = game.PaintTile({180, 450}, 'd', 182);
    const Point right = game.PaintTile({260, 450}, 'e', 182);
    game.PaintReference(183, {600, 300});  // a wildcard
    ASSERT_TRUE(game.Locate());
    EXPECT_EQ(screen.ReadScreen(), "...............");
    EXPECT_EQ(screen.BoardText(), "bdec*");
    EXPECT_EQ(screen.TilePositions(), (std::vector<Point>{lower, left, right, upper, {600, 300}}));
}

TEST_F(ReadingTest, LetterRectangleAndClickPointOfAMarker) {
    // Origin (200, 600): the board starts at (209, 273); a marker centred at (100, 50) in it
    // reads the letter in (310, 325)-(337, 353) and is clicked at (315, 330).
    const Point boardOrigin{200, 600};
    game.ShowMainBoard(boardOrigin);
    const Point click = game.PaintTile({209 + 100, 273 + 50}, 'k');
    EXPECT_EQ(click, (Point{315, 330}));
    ASSERT_TRUE(game.Locate());
    screen.ReadScreen();
    EXPECT_EQ(screen.BoardText(), "k");
    EXPECT_EQ(screen.TilePositions(), (std::vector<Point>{{315, 330}}));
    EXPECT_EQ(screen.ReadTileLetter({310, 325, 337, 353}), "k");
}

TEST_F(ReadingTest, UnreadTileIsLeftOutButTheQuTileIsRecognised) {
    game.ShowMainBoard(origin);
    const Point qu = game.PaintTile({200, 400}, 0);  // no glyph: reads nothing
    game.PaintReference(204, {qu.x + 5, qu.y + 5});  // but it shows the Qu face
    game.PaintTile({300, 400}, 0);                   // nothing at all
    const Point e = game.PaintTile({200, 300}, 'e', 198);
    ASSERT_TRUE(game.Locate());
    screen.ReadScreen();
    EXPECT_EQ(screen.BoardText(), "que");
    EXPECT_EQ(screen.TilePositions(), (std::vector<Point>{qu, qu, e}));
}

TEST_F(ReadingTest, WildcardsAloneEmptyTheBoardAndTheWordList) {
    MemoryWordList words({"stale", "words"});
    screen.SetWordList(&words);
    game.ShowMainBoard(origin);
    for (const int y : {300, 340, 380})
        game.PaintReference(183, {600, y});
    ASSERT_TRUE(game.Locate());
    screen.ReadScreen();
    EXPECT_EQ(screen.BoardText(), "");
    EXPECT_TRUE(screen.TilePositions().empty());
    EXPECT_EQ(words.Count(), 0);
    EXPECT_EQ(screen.PreviousBoardText(), "");
}

TEST_F(ReadingTest, StalledBoardDuringAutoPlayLooksForTheStallButton) {
    bool autoPlay = true;
    PlayFlags flags;
    flags.autoPlayOn = [&] { return autoPlay; };
    screen.SetPlayFlags(flags);
    game.ShowMainBoard(origin);
    game.PaintTile({200, 400}, 'a');
    game.PaintReference(213, {origin.x + 550, origin.y - 415});  // inside rectangle 2
    ASSERT_TRUE(game.Locate());
    EXPECT_EQ(screen.ReadScreen()[2], '.');  // the board is new
    fake.clock.AdvanceMs(4000);
    EXPECT_EQ(screen.ReadScreen()[2], '.');  // 4000 ms: not yet
    fake.clock.AdvanceMs(1);
    EXPECT_EQ(screen.ReadScreen()[2], 'X');
    EXPECT_EQ(screen.ReadScreen()[2], 'X');  // and on every tick while the board stays

    // A changed board restarts the watch; so does AutoPlay being off.
    game.PaintTile({300, 400}, 'b');
    EXPECT_EQ(screen.ReadScreen()[2], '.');
    fake.clock.AdvanceMs(4001);
    autoPlay = false;
    EXPECT_EQ(screen.ReadScreen()[2], '.');
    autoPlay = true;
    EXPECT_EQ(screen.ReadScreen()[2], '.');
}

TEST_F(ReadingTest, PointerOverTheBoardFreezesTheLetters) {
    game.ShowMainBoard(origin);
    game.PaintTile({200, 400}, 'a');
    ASSERT_TRUE(game.Locate());
    screen.ReadScreen();
    ASSERT_EQ(screen.BoardText(), "a");
    game.PaintTile({300, 400}, 'b');
    // (X + 9, Y - 329) is the freeze rectangle's corner, in window coordinates.
    fake.input.PlacePointer(
        {SyntheticGame::kOuter.left + origin.x + 9, SyntheticGame::kOuter.top + origin.y - 329});
    screen.ReadScreen();
    EXPECT_EQ(screen.BoardText(), "a");
    fake.input.PlacePointer(
        {SyntheticGame::kOuter.left + origin.x + 8, SyntheticGame::kOuter.top + origin.y - 329});
    screen.ReadScreen();
    EXPECT_EQ(screen.BoardText(), "ab");
}

TEST_F(ReadingTest, TargetsScreenCollectsFallbackPointsAndClearsTheBoard) {
    game.ShowMainBoard(origin);
    game.PaintTile({200, 400}, 'a');
    ASSERT_TRUE(game.Locate());
    screen.ReadScreen();
    ASSERT_EQ(screen.BoardText(), "a");
    game.PaintReference(191, {origin.x + 89, origin.y - 285});  // probe 11
    game.PaintReference(194, {400, 400});
    game.PaintReference(192, {300, 450});
    const std::string state = screen.ReadScreen();
    EXPECT_EQ(state[11], 'X');
    EXPECT_EQ(screen.BoardText(), "");
    EXPECT_EQ(screen.FallbackPoints(), (std::vector<Point>{{300, 450}, {400, 400}}));
    ASSERT_TRUE(screen.BoardPicture());
    EXPECT_EQ(screen.BoardPictureRect(), (Rect{170, 404, 545, 555}));
}

TEST_F(ReadingTest, NoGameWindowReadsFifteenDots) {
    fake.desktop.CloseWindow(game.window);
    EXPECT_EQ(screen.ReadScreen(), "...............");
    EXPECT_EQ(screen.GameOrigin(), (Point{0, 0}));
}

}  // namespace
}  // namespace vexmora
