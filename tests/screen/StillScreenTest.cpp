// A still game window keeps its reading: tick by tick, the reader on a desktop that reports its
// damage gives what the reader on one that cannot tell gives (which reads every tick), and it
// captures only when something it reads may have changed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenFixtures.h"

namespace vexmora {
namespace {

using namespace vexmora::testing;

Bitmap LoadPicture(const std::string& name) {
    std::string error;
    std::optional<Bitmap> image = ReadScreenshot(ScreensFolder() / (name + ".png"), error);
    EXPECT_TRUE(image) << name << ": " << error;
    return image ? std::move(*image) : *Bitmap::Create(1, 1, 24);
}

// One desktop with the game window on the main board, and its reader.
struct Side {
    explicit Side(const ScreenFixture& board, bool damageReported) {
        fake.desktop.SetDamageReported(damageReported);
        window = ShowFixture(fake, board);
    }
    FakePlatform fake;
    GameScreen screen{fake.desktop, fake.desktop, fake.input, fake.clock, fake.events};
    WindowId window = kNoWindow;
};

// What the rest of the program reads of a tick.
struct Reading {
    std::string state;
    int kind = 0;
    Point origin;
    bool partlyOffScreen = false;
    std::string board;
    std::vector<Point> tiles;
    std::array<Rect, GameScreen::kProbeCount> probeRects{};
    DisplayScale scale;
    bool boardPicture = false;
    std::vector<Point> fallbackPoints;
    int searchPhase = 0;
    bool locked = false;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& reading, std::ostream* out) {
    *out << reading.state << " kind " << reading.kind << " origin " << reading.origin.x << ","
         << reading.origin.y << " scale " << reading.scale.Text() << " board " << reading.board
         << (reading.partlyOffScreen ? " off" : "") << " phase " << reading.searchPhase
         << (reading.locked ? " locked" : "");
}

Reading Tick(Side& side) {
    side.fake.clock.AdvanceMs(500);
    Reading reading;
    reading.state = side.screen.ReadScreen();
    reading.kind = side.screen.ScreenKind();
    reading.origin = side.screen.GameOrigin();
    reading.partlyOffScreen = side.screen.GameAreaPartlyOffScreen();
    reading.board = side.screen.BoardText();
    reading.tiles = side.screen.TilePositions();
    reading.probeRects = side.screen.ProbeRects();
    reading.scale = side.screen.PageScale();
    reading.boardPicture = side.screen.BoardPicture().has_value();
    reading.fallbackPoints = side.screen.FallbackPoints();
    reading.searchPhase = side.screen.SearchPhase();
    reading.locked = side.screen.AreaLocked();
    return reading;
}

enum class Expect { Kept, Read, Either };

struct Step {
    const char* what;
    std::function<void(Side&)> change;
    Expect expect;
};

class StillScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Show("board-seed-2"); }
    void Show(const char* fixture) {
        const std::optional<ScreenFixture> board = LoadScreenFixture(fixture);
        ASSERT_TRUE(board);
        still.emplace(*board, /*damageReported=*/true);
        everyTick.emplace(*board, /*damageReported=*/false);
    }

    // Plays the steps on both desktops, one tick each, and compares every tick's reading.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            step.change(*still);
            step.change(*everyTick);
            const int kept = still->screen.KeptReadings();
            const int captures = still->fake.desktop.CaptureCount();
            const Reading expected = Tick(*everyTick);
            EXPECT_EQ(Tick(*still), expected) << step.what;
            const bool wasKept = still->screen.KeptReadings() > kept;
            if (wasKept) {
                EXPECT_EQ(still->fake.desktop.CaptureCount(), captures) << step.what;
            }
            if (step.expect != Expect::Either) {
                EXPECT_EQ(wasKept, step.expect == Expect::Kept) << step.what;
            }
        }
        EXPECT_EQ(everyTick->screen.KeptReadings(), 0);
    }

    static Step Still() {
        return {"nothing changes", [](Side&) {}, Expect::Kept};
    }
    // Ticks until the reader has found the game again; none of them may keep a reading.
    static std::vector<Step> Searching(const char* what) {
        return std::vector<Step>(7, Step{what, [](Side&) {}, Expect::Either});
    }

    std::optional<Side> still;
    std::optional<Side> everyTick;
};

TEST_F(StillScreenTest, KeepsTheReadingUntilTheWindowOrWhatCoversItChanges) {
    std::vector<Step> steps = Searching("finding the game");
    steps.push_back(Still());
    steps.push_back(Still());
    steps.push_back({"a tile's letter changes",
                     [](Side& side) {
                         side.fake.desktop.Paint(side.window, {300, 160}, *Bitmap::Create(14, 14, 24));
                     },
                     Expect::Read});
    steps.push_back(Still());
    steps.push_back(
        {"the window moves",
         [](Side& side) {
             const Rect r = side.fake.desktop.OuterRect(side.window);
             side.fake.desktop.SetRect(side.window, {r.left + 30, r.top + 20, r.right + 30, r.bottom + 20});
         },
         Expect::Read});
    steps.push_back(Still());
    steps.push_back(
        {"another window is raised over the board",
         [](Side& side) {
             const WindowId other = side.fake.desktop.AddWindow("Notes", "Editor", {300, 250, 520, 420});
             side.fake.desktop.Fill(other, Rgb(250, 250, 250));
         },
         Expect::Read});
    steps.push_back(Still());
    steps.push_back({"the game is raised over it again",
                     [](Side& side) { side.fake.desktop.RaiseToFront(side.window); }, Expect::Read});
    steps.push_back(Still());
    steps.push_back({"the screen shrinks under the window",
                     [](Side& side) {
                         side.fake.desktop.SetScreenSize({800, 600});
                     },
                     Expect::Read});
    steps.push_back(Still());
    steps.push_back({"the window is resized",
                     [](Side& side) {
                         const Rect r = side.fake.desktop.OuterRect(side.window);
                         side.fake.desktop.SetRect(side.window, {r.left, r.top, r.right + 40, r.bottom + 10});
                     },
                     Expect::Read});
    for (const Step& step : Searching("finding the game again"))
        steps.push_back(step);
    steps.push_back(Still());
    steps.push_back({"the window is minimised",
                     [](Side& side) { side.fake.desktop.SetMinimised(side.window, true); }, Expect::Read});
    steps.push_back({"and restored", [](Side& side) { side.fake.desktop.SetMinimised(side.window, false); },
                     Expect::Read});
    for (const Step& step : Searching("finding the game after the restore"))
        steps.push_back(step);
    steps.push_back(Still());
    Play(steps);
}

TEST_F(StillScreenTest, ThePointerOnTheBoardIsReadWithoutDamage) {
    // Over the board the pointer may change only its own shape (a pop-up of the browser's that
    // draws nothing): no pixel changes, but the board is kept while it rests there.
    const auto pointerOnBoard = [](Side& side) {
        const Point origin = side.screen.GameOrigin();
        side.fake.input.PlacePointer(
            side.screen.WindowPointToScreen(side.window, {origin.x + 200, origin.y - 200}));
    };
    std::vector<Step> steps = Searching("finding the game");
    steps.push_back(Still());
    steps.push_back({"the pointer comes onto the board", pointerOnBoard, Expect::Read});
    steps.push_back(Still());
    steps.push_back({"a tile changes under the pointer",
                     [](Side& side) {
                         side.fake.desktop.Paint(side.window, {300, 160}, *Bitmap::Create(14, 14, 24));
                     },
                     Expect::Read});
    steps.push_back(Still());
    steps.push_back({"the pointer leaves the board",
                     [](Side& side) {
                         side.fake.input.PlacePointer({5, 5});
                     },
                     Expect::Read});
    steps.push_back(Still());
    Play(steps);
}

TEST_F(StillScreenTest, AChangeOfDeviceScaleIsReadAndFoundAgain) {
    std::vector<Step> steps = Searching("finding the game");
    steps.push_back(Still());
    steps.push_back({"the browser draws the page at scale 2",
                     [](Side& side) {
                         const Bitmap picture = LoadPicture("scaled/board-seed-2@2x");
                         const Rect r = side.fake.desktop.OuterRect(side.window);
                         side.fake.desktop.SetPixels(side.window, picture);
                         side.fake.desktop.SetRect(side.window, {r.left, r.top, r.left + picture.Width() - 1,
                                                                 r.top + picture.Height() - 1});
                     },
                     Expect::Read});
    for (int tick = 0; tick < 3; ++tick)
        for (const Step& step : Searching("finding the game at scale 2"))
            steps.push_back(step);
    steps.push_back(Still());
    Play(steps);
    EXPECT_EQ(still->screen.PageScale(),
              (DisplayScale{2, 1, still->screen.PageScale().offsetX, still->screen.PageScale().offsetY}));
}

TEST_F(StillScreenTest, AutoPlayReadsEveryTickAndDoesNotCountTheStillTimeAsAStall) {
    // A board with the stalled-game button, which AutoPlay looks for after 4 s on one board.
    Show("stuck");
    bool autoPlay = false;
    PlayFlags flags;
    flags.autoPlayOn = [&] { return autoPlay; };
    still->screen.SetPlayFlags(flags);
    everyTick->screen.SetPlayFlags(flags);
    std::vector<Step> steps = Searching("finding the game");
    for (int tick = 0; tick < 20; ++tick)
        steps.push_back(Still());
    steps.push_back({"AutoPlay starts", [&](Side&) { autoPlay = true; }, Expect::Read});
    for (int tick = 0; tick < 10; ++tick)
        steps.push_back({"AutoPlay on a still board", [](Side&) {}, Expect::Read});
    Play(steps);
    EXPECT_TRUE(ScreenState(still->screen.LastScreenState()).Shows(ScreenState::kGiveUpButton));
}

TEST_F(StillScreenTest, ACaptureThatCannotTellReadsEveryTick) {
    still->fake.desktop.SetDamageReported(false);
    std::vector<Step> steps = Searching("finding the game");
    for (int tick = 0; tick < 3; ++tick)
        steps.push_back({"nothing changes", [](Side&) {}, Expect::Read});
    Play(steps);
}

}  // namespace
}  // namespace vexmora
