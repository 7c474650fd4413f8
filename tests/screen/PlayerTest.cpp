// Playing moves and words on a made-up board, checked against the recorded input.
#include <gtest/gtest.h>

#include <functional>

#include "SyntheticGame.h"
#include "platform/MemoryWordList.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;
using Kind = FakeInputEvent::Kind;

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        flags.autoPlayOn = [this] { return autoPlay; };
        flags.playHintPending = [this] { return hint; };
        flags.alwaysPlayAgain = [this] { return playAgain; };
        flags.playPoint = [this] { return playPoint; };
        screen.SetPlayFlags(flags);
        screen.SetWordList(&words);
        game.ShowMainBoard(origin);
    }

    // Paints tiles in one row, left to right, and reads the board.
    std::vector<Point> Board(const std::vector<char>& letters) {
        std::vector<Point> clicks;
        int x = 200;
        for (const char letter : letters) {
            if (letter == '*') {
                game.PaintReference(183, {600, 300 + 40 * static_cast<int>(clicks.size())});
                clicks.push_back({600, 300 + 40 * static_cast<int>(clicks.size())});
                continue;
            }
            const Point click = game.PaintTile({x, 400}, letter == 'q' ? 0 : letter);
            if (letter == 'q')
                game.PaintReference(204, {click.x + 5, click.y + 5});
            clicks.push_back(click);
            x += 45;
        }
        EXPECT_TRUE(game.Locate());
        screen.ReadScreen();
        fake.input.ClearEvents();
        return clicks;
    }

    // Where the buttons went down, in window coordinates.
    std::vector<Point> Clicks() const {
        std::vector<Point> points;
        for (const Point p : fake.input.ButtonDownPoints())
            points.push_back({p.x - SyntheticGame::kOuter.left, p.y - SyntheticGame::kOuter.top});
        return points;
    }

    static bool Inside(Rect r, Point p) {
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    }

    FakePlatform fake;
    SyntheticGame game{fake};
    GameScreen& screen = game.screen;
    MemoryWordList words;
    PlayFlags flags;
    bool autoPlay = true;
    bool hint = false;
    bool playAgain = false;
    Point playPoint = kWordsFoundMarker;
    const Point origin{150, 600};
};

TEST_F(PlayerTest, BestWordHasTheMostConsonantsThenTheLongestThenTheFirst) {
    words.SetItems({"bake", "fern", "zest"});
    EXPECT_EQ(screen.BestListedWord(), "fern");
    words.InsertAt(-1, "ferns");
    EXPECT_EQ(screen.BestListedWord(), "ferns");
    words.SetItems({"FERNS", "ae", "aei"});  // capitals are not counted as consonants
    EXPECT_EQ(screen.BestListedWord(), "FERNS");
    words.SetItems({"ae", "FERNS", "aei"});
    EXPECT_EQ(screen.BestListedWord(), "FERNS");
    words.SetItems({"", "ae"});
    EXPECT_EQ(screen.BestListedWord(), "ae");
}

TEST_F(PlayerTest, WordIsLaidTileByTileAndConfirmed) {
    struct Case {
        const char* what;
        std::vector<char> board;
        const char* word;
        std::vector<int> clickedTiles;  // indexes into the board's click points
    };
    const Case cases[] = {
        // The Qu tile serves q and u; the other letters take the first unused tile.
        {"queen", {'q', 'e', 'n', 'e'}, "queen", {0, 1, 3, 2}},
        // A word without qu cannot use the Qu tile's letters.
        {"tea beside a Qu tile", {'q', 't', 'e', 'a'}, "tea", {1, 2, 3}},
        {"zoo with a wildcard", {'z', 'o', '*'}, "zoo", {0, 1, 2}},
        // A second u is the u tile's, not the Qu tile's again.
        {"quietus", {'q', 'i', 'e', 't', 'u', 's'}, "quietus", {0, 1, 2, 3, 4, 5}},
        // A letter on no tile and no wildcard left is skipped; the rest is still played.
        {"zap without a", {'z', 'p'}, "zap", {0, 1}},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        SyntheticGame other(platform);
        MemoryWordList list({c.word});
        PlayFlags on;
        on.autoPlayOn = [] { return true; };
        other.screen.SetPlayFlags(on);
        other.screen.SetWordList(&list);
        other.ShowMainBoard(origin);
        std::vector<Point> tiles;
        int x = 200;
        int wildY = 300;
        for (const char letter : c.board) {
            if (letter == '*') {
                other.PaintReference(183, {600, wildY});
                tiles.push_back({600, wildY});
                wildY += 40;
                continue;
            }
            const Point click = other.PaintTile({x, 400}, letter == 'q' ? 0 : letter);
            if (letter == 'q')
                other.PaintReference(204, {click.x + 5, click.y + 5});
            tiles.push_back(click);
            x += 45;
        }
        ASSERT_TRUE(other.Locate());
        other.screen.ReadScreen();
        platform.input.ClearEvents();
        EXPECT_TRUE(other.screen.PlayMoves({kMovePlay})) << c.what;

        std::vector<Point> clicks;
        for (const Point p : platform.input.ButtonDownPoints())
            clicks.push_back({p.x - SyntheticGame::kOuter.left, p.y - SyntheticGame::kOuter.top});
        ASSERT_EQ(clicks.size(), c.clickedTiles.size() + 2) << c.what;
        EXPECT_EQ(clicks.front(), origin) << c.what;
        for (std::size_t i = 0; i < c.clickedTiles.size(); ++i)
            EXPECT_EQ(clicks[1 + i], tiles[c.clickedTiles[i]]) << c.what << " click " << i;
        EXPECT_TRUE(Inside(other.screen.ProbeRects()[8], clicks.back())) << c.what;
        // The pointer goes back where the user left it.
        EXPECT_EQ(platform.input.PointerPosition(), Point{});
    }
}

TEST_F(PlayerTest, ChosenWordIsPlayedOnceInsteadOfTheBest) {
    const std::vector<Point> tiles = Board({'a', 't'});
    words.SetItems({"at"});
    screen.SetChosenWord("ta");
    screen.PlayMoves({kMovePlay});
    EXPECT_EQ(screen.ChosenWord(), "");
    std::vector<Point> clicks = Clicks();
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[1], tiles[1]);
    EXPECT_EQ(clicks[2], tiles[0]);
}

TEST_F(PlayerTest, ButtonMovesPauseBetweenCodes) {
    Board({'a'});
    game.PaintReference(212, {260, 540});  // probe 3's button
    screen.ReadScreen();
    fake.input.ClearEvents();
    words.SetItems({"a"});
    screen.PlayMoves({3, kMovePlay});
    const auto& events = fake.input.Events();
    std::vector<const FakeInputEvent*> downs;
    for (const auto& e : events)
        if (e.kind == Kind::ButtonDown)
            downs.push_back(&e);
    ASSERT_EQ(downs.size(), 4u);  // the button, the origin, the tile, the confirm button
    EXPECT_TRUE(Inside(screen.ProbeRects()[3], {downs[0]->screen.x - SyntheticGame::kOuter.left,
                                                downs[0]->screen.y - SyntheticGame::kOuter.top}));
    // PlaySpeed 4: 1204 ms after the first move is done (button hold 8..15 ms, 20 ms before
    // the pointer goes back).
    const std::uint32_t gap = downs[1]->tickMs - downs[0]->tickMs;
    EXPECT_GE(gap, 1204u + 8 + 20);
    EXPECT_LE(gap, 1204u + 15 + 20);
}

TEST_F(PlayerTest, WhenMovesAreNotPlayed) {
    Board({'a'});
    words.SetItems({"a"});
    // The end-of-game button only with play-again on, or for a single hint.
    screen.PlayMoves({7});
    EXPECT_TRUE(Clicks().empty());
    hint = true;
    screen.PlayMoves({7});
    EXPECT_EQ(Clicks().size(), 1u);
    fake.input.ClearEvents();
    hint = false;
    playAgain = true;
    screen.PlayMoves({7});
    EXPECT_EQ(Clicks().size(), 1u);
    fake.input.ClearEvents();

    // Another window in front stops AutoPlay's moves, not a hint's.
    fake.desktop.SetForeground(fake.desktop.DesktopWindow());
    screen.PlayMoves({kMovePlay});
    EXPECT_TRUE(Clicks().empty());
    hint = true;
    screen.PlayMoves({kMovePlay});
    EXPECT_EQ(Clicks().size(), 3u);
    fake.input.ClearEvents();

    // The program's own window in front (the pointer rests on it, and the focus follows the
    // mouse) leaves the game in front for play.
    const WindowId own = fake.desktop.AddWindow("Vexmora", "vexmora", {1000, 20, 1250, 400});
    screen.SetOwnWindows({own});
    fake.desktop.SetForeground(own);
    hint = false;
    screen.PlayMoves({kMovePlay});
    EXPECT_EQ(Clicks().size(), 3u);
    fake.input.ClearEvents();

    // AutoPlay off: nothing.
    autoPlay = false;
    screen.PlayMoves({kMovePlay});
    EXPECT_TRUE(Clicks().empty());
    autoPlay = true;

    // The user holding the button: nothing.
    fake.input.HoldButton(MouseButton::Left, true);
    screen.PlayMoves({kMovePlay});
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(PlayerTest, AutoPlaySwitchedOffDuringThePauseStopsBeforeTheNextMove) {
    Board({'a'});
    words.SetItems({"a"});
    // Switched off once the first word's three clicks are done.
    flags.autoPlayOn = [&] { return Clicks().size() < 3; };
    screen.SetPlayFlags(flags);
    screen.PlayMoves({kMovePlay, kMovePlay});
    EXPECT_EQ(Clicks().size(), 3u);  // one word: origin, tile, confirm
}

TEST_F(PlayerTest, UsersHandStopsTheWordBeforeTheNextTileAndTheNextWordTakesItsTilesBack) {
    // The user acts during the wait after the second tile click.
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"moves the pointer",
         [this] {
             fake.input.PlacePointer({700, 800});
         }},
        {"presses a button", [this] { fake.input.HoldButton(MouseButton::Right, true); }},
        {"stops AutoPlay", [this] { autoPlay = false; }},
    };
    for (const Case& c : cases) {
        const std::vector<Point> tiles = Board({'t', 'e', 'a', 'r'});
        words.SetItems({"tear"});
        fake.input.OnEachEvent([&, downs = 0](const FakeInputEvent& e) mutable {
            if (e.kind == Kind::ButtonDown && ++downs == 3)  // the origin, then two tiles
                fake.events.Post(c.act);
        });
        screen.PlayMoves({kMovePlay});
        fake.input.OnEachEvent(nullptr);
        std::vector<Point> clicks = Clicks();
        ASSERT_EQ(clicks.size(), 3u) << c.what;  // no third tile, no confirm
        EXPECT_EQ(clicks[1], tiles[0]) << c.what;
        EXPECT_EQ(clicks[2], tiles[1]) << c.what;
        ASSERT_TRUE(screen.UnfinishedWordTile()) << c.what;
        EXPECT_EQ(*screen.UnfinishedWordTile(), tiles[0]) << c.what;

        // The user lets go and starts AutoPlay again; the two picked tiles now read as not free.
        fake.input.HoldButton(MouseButton::Right, false);
        autoPlay = true;
        fake.desktop.Fill(game.window, SyntheticGame::kBackground);
        game.ShowMainBoard(origin);
        EXPECT_EQ(game.PaintTile({290, 400}, 'a'), tiles[2]);
        EXPECT_EQ(game.PaintTile({335, 400}, 'r'), tiles[3]);
        ASSERT_TRUE(game.Locate());
        screen.ReadScreen();
        fake.input.ClearEvents();
        words.SetItems({"ar"});
        screen.PlayMoves({kMovePlay});
        clicks = Clicks();
        ASSERT_EQ(clicks.size(), 5u) << c.what;
        EXPECT_EQ(clicks[0], origin) << c.what;
        EXPECT_EQ(clicks[1], tiles[0]) << c.what;  // takes t and e back out of the word
        EXPECT_TRUE(Inside(screen.ProbeRects()[8], clicks[4])) << c.what;
        EXPECT_FALSE(screen.UnfinishedWordTile()) << c.what;
        fake.desktop.Fill(game.window, SyntheticGame::kBackground);
        game.ShowMainBoard(origin);
    }
}

TEST_F(PlayerTest, UserWhoMovedThePointerSinceTheLastClickSkipsTheStepAndTheNextOneGoesOn) {
    Board({'a', 't'});
    words.SetItems({"at"});
    game.PaintReference(212, {260, 540});  // probe 3's button
    screen.ReadScreen();
    fake.input.ClearEvents();
    screen.PlayMoves({3});
    ASSERT_EQ(Clicks().size(), 1u);
    // Between two steps the user moves the pointer: the next step clicks nothing, not even
    // a button; once they hold still, the step after it plays.
    fake.input.PlacePointer({700, 800});
    screen.PlayMoves({3, kMovePlay});
    EXPECT_EQ(Clicks().size(), 1u);
    screen.PlayMoves({kMovePlay});
    EXPECT_EQ(Clicks().size(), 5u);  // origin, two tiles, confirm
    EXPECT_EQ(fake.input.PointerPosition(), (Point{700, 800}));
    // The program's own placing of the pointer is not the user's move.
    screen.Pointer().PlacePointer({100, 100});
    screen.PlayMoves({3});
    EXPECT_EQ(Clicks().size(), 6u);
    // Nor is the move to the Play Hint button that asked for a single hint.
    fake.input.PlacePointer({1200, 300});
    hint = true;
    screen.PlayMoves({3});
    EXPECT_EQ(Clicks().size(), 7u);
}

TEST_F(PlayerTest, TileTheUserTookBackIsNotClickedAgain) {
    const std::vector<Point> tiles = Board({'t', 'e', 'a'});
    words.SetItems({"tea"});
    fake.input.OnEachEvent([&, downs = 0](const FakeInputEvent& e) mutable {
        if (e.kind == Kind::ButtonDown && ++downs == 2)
            fake.events.Post([&] { fake.input.PlacePointer({700, 800}); });
    });
    screen.PlayMoves({kMovePlay});
    fake.input.OnEachEvent(nullptr);
    ASSERT_EQ(Clicks().size(), 2u);
    // The board reads all three tiles free again: the user cleared the word.
    Board({'t', 'e', 'a'});
    screen.PlayMoves({kMovePlay});
    const std::vector<Point> clicks = Clicks();
    ASSERT_EQ(clicks.size(), 5u);
    EXPECT_EQ(clicks[1], tiles[0]);
    EXPECT_EQ(clicks[2], tiles[1]);
    EXPECT_EQ(clicks[3], tiles[2]);
}

TEST_F(PlayerTest, EmptyListClicksThePlayPointButNeverTheWordsFoundMarker) {
    Board({'a'});
    playPoint = kWordsFoundMarker;
    screen.PlayMoves({kMovePlay});
    EXPECT_TRUE(Clicks().empty());
    playPoint = kNoPlayPoint;
    screen.PlayMoves({kMovePlay});
    EXPECT_TRUE(Clicks().empty());
    playPoint = {300, 310};
    screen.PlayMoves({kMovePlay});
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_TRUE(Inside({297, 307, 303, 313}, Clicks()[0]));
    fake.input.ClearEvents();
    playPoint = {2, 310};  // its square reaches outside the window
    screen.PlayMoves({kMovePlay});
    EXPECT_TRUE(Clicks().empty());
}

}  // namespace
}  // namespace vexmora
