#include <gtest/gtest.h>

#include "ControllerFakes.h"
#include "app/PlayController.h"
#include "platform/fake/FakePlatform.h"
#include "settings/Settings.h"

namespace vexmora {
namespace {

constexpr int kMonitor = PlayController::kMonitorTimer;
constexpr int kStep = PlayController::kStepTimer;
constexpr int kPlayTime = PlayController::kPlayTimeTimer;
constexpr int kClock = PlayController::kClockTimer;
constexpr int kForeground = PlayController::kForegroundTimer;
constexpr int kHintPoll = PlayController::kHintPollTimer;
constexpr int kStepPoll = PlayController::kStepPollTimer;

const std::string kEndOfGame = ScreenWith({7});
const std::string kBoard = ScreenWith({8, 9});

// The controller on virtual time, with the game, the engine and the window scripted.
struct ControllerRig {
    explicit ControllerRig(std::uint32_t startTickMs = 1000) : fake(startTickMs) {
        fake.timers.SetHandler([this](int id) { controller.OnTimer(id); });
    }
    ~ControllerRig() {
        // Every status write asks for a repaint, and slot 3 is never written.
        EXPECT_EQ(display.writesWithoutRepaint, 0);
        EXPECT_EQ(display.writes[3], 0);
    }

    std::uint64_t Now() const { return fake.clock.ElapsedMs(); }
    // Runs virtual time until AutoPlay is off; false when it still runs after maxMs.
    bool RunUntilStopped(std::uint64_t maxMs) {
        return fake.timers.RunUntil([this] { return !controller.AutoPlayOn(); }, maxMs);
    }

    FakePlatform fake;
    ScriptedGame game;
    ScriptedEngine engine;
    RecordingDisplay display;
    Settings settings;
    PlayController controller{game, engine, display, fake.timers, fake.clock, settings};
};

class PlayControllerTest : public ::testing::Test, public ControllerRig {};

// --- Start-up and the monitor -------------------------------------------------------------------

TEST_F(PlayControllerTest, StartArmsTheMonitorAndTheClockDelay) {
    controller.Start();
    EXPECT_EQ(fake.timers.Period(kMonitor), 500u);
    EXPECT_EQ(fake.timers.Period(PlayController::kClockDelayTimer), 60000u);
    EXPECT_FALSE(controller.ClockEnabled());
    EXPECT_TRUE(controller.StepReady());
    fake.timers.RunFor(60000);
    EXPECT_TRUE(controller.ClockEnabled());
    EXPECT_FALSE(fake.timers.IsArmed(PlayController::kClockDelayTimer));
    EXPECT_EQ(fake.timers.FireCount(kMonitor), 120);
    EXPECT_EQ(fake.timers.DueInMs(kMonitor), 500u);
}

struct ActivityCase {
    const char* name;
    bool missing;
    bool searching;
    bool loaded;
    bool autoPlay;
    const char* text;
    friend void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }
};

class ActivityLineTest : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(ActivityLineTest, MonitorWritesTheFirstThatApplies) {
    ControllerRig rig;
    const ActivityCase& c = GetParam();
    rig.engine.dictionaryMissing = c.missing;
    rig.engine.searchRunning = c.searching;
    rig.engine.dictionaryLoaded = c.loaded;
    if (c.autoPlay)
        rig.controller.ToggleAutoPlay();
    rig.controller.Start();
    rig.fake.timers.RunFor(500);
    ASSERT_FALSE(rig.display.activity.empty());
    EXPECT_EQ(rig.display.activity.front(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ActivityLineTest,
    ::testing::Values(ActivityCase{"Missing", true, true, false, true, "Dictionary missing"},
                      ActivityCase{"Thinking", false, true, true, true, "Thinking..."},
                      ActivityCase{"Loading", false, true, false, false, "Loading dictionary..."},
                      ActivityCase{"Playing", false, false, true, true, "Playing..."},
                      ActivityCase{"Monitoring", false, false, true, false, "Monitoring game..."}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoGameCase {
    const char* name;
    bool gameWindow;
    bool zoomResetPending;
    const char* text;
    bool drawnSmoothed = false;
    bool doesNotFit = false;
    friend void PrintTo(const NoGameCase& c, std::ostream* os) { *os << c.name; }
};

class NoGameAreaTest : public ::testing::TestWithParam<NoGameCase> {};

TEST_P(NoGameAreaTest, MonitorTellsWhatIsMissing) {
    ControllerRig rig;
    rig.game.gameArea = false;
    rig.game.locateSucceeds = false;
    rig.game.gameWindow = GetParam().gameWindow;
    rig.game.zoomResetPending = GetParam().zoomResetPending;
    rig.game.drawnSmoothed = GetParam().drawnSmoothed;
    rig.game.doesNotFit = GetParam().doesNotFit;
    rig.controller.Start();
    rig.fake.timers.RunFor(1000);
    EXPECT_EQ(rig.display.activity, (std::vector<std::string>{GetParam().text, GetParam().text}));
    EXPECT_EQ(rig.game.locateCalls, 2);
    EXPECT_EQ(rig.game.readCalls, 0);
    EXPECT_TRUE(rig.engine.states.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, NoGameAreaTest,
                         ::testing::Values(NoGameCase{"NoWindow", false, false, "Game Not Found"},
                                           NoGameCase{"NoWindowZoomPending", false, true, "Game Not Found"},
                                           NoGameCase{"Window", true, false, "Searching for game area"},
                                           NoGameCase{"WindowZoomPending", true, true,
                                                      "searching for game area"},
                                           NoGameCase{"WindowGameSmoothed", true, true,
                                                      "Game is drawn smoothed at this display scale", true},
                                           NoGameCase{"WindowTooSmall", true, true,
                                                      "Game does not fit in the browser window", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControllerTest, MonitorCallsTheEngineOnlyWithAlwaysHint) {
    for (const bool alwaysHint : {false, true}) {
        ControllerRig rig;
        rig.settings.AlwaysHint = alwaysHint;
        rig.engine.answer = {5};
        rig.game.readings = {kEndOfGame};
        rig.controller.Start();
        rig.fake.timers.RunFor(500);
        EXPECT_EQ(rig.game.readCalls, 1);
        EXPECT_EQ(rig.display.screenStates, std::vector<std::string>{kEndOfGame});
        EXPECT_EQ(rig.controller.Statistics().GamesPlayed(), 1);
        EXPECT_EQ(rig.engine.states.size(), alwaysHint ? 1u : 0u) << alwaysHint;
        EXPECT_EQ(rig.display.shownMoves.size(), alwaysHint ? 1u : 0u) << alwaysHint;
        // A known game area is not located again.
        EXPECT_EQ(rig.game.locateCalls, 0);
    }
}

TEST_F(PlayControllerTest, MonitorStartsTheDictionaryLoadEvenWithoutAGame) {
    game.gameArea = false;
    game.locateSucceeds = false;
    game.gameWindow = false;
    engine.dictionaryLoaded = false;
    engine.startsSearch = true;
    controller.Start();
    fake.timers.RunFor(500);
    EXPECT_EQ(engine.states.size(), 1u);
    EXPECT_EQ(display.texts[0], "Loading dictionary...");
}

TEST_F(PlayControllerTest, MonitorPausesWhileTheBugReportFormIsOpen) {
    display.bugReportOpen = true;
    game.gameArea = false;
    controller.Start();
    fake.timers.RunFor(3000);
    EXPECT_EQ(game.readCalls + game.locateCalls, 0);
    EXPECT_EQ(display.writes[0], 0);
    EXPECT_TRUE(fake.timers.IsArmed(kMonitor));
    display.bugReportOpen = false;
    fake.timers.RunFor(500);
    EXPECT_EQ(game.locateCalls, 1);
    EXPECT_EQ(display.writes[0], 1);
}

// --- Show Hint ----------------------------------------------------------------------------------

TEST_F(PlayControllerTest, ShowHintWithoutSearchShowsTheMoveAtOnce) {
    engine.answer = {5};
    game.readings = {kEndOfGame};
    controller.ShowHint();
    EXPECT_EQ(display.screenStates, std::vector<std::string>{kEndOfGame});
    EXPECT_EQ(display.shownMoves, (std::vector<std::vector<int>>{{5}}));
    EXPECT_EQ(controller.Statistics().GamesPlayed(), 1);
    EXPECT_FALSE(fake.timers.IsArmed(kHintPoll));
}

TEST_F(PlayControllerTest, ShowHintWithSearchPollsUntilItEnds) {
    for (const Point playPoint : {Point{1111, 1111}, Point{-1, -1}}) {
        ControllerRig rig;
        rig.engine.startsSearch = true;
        rig.controller.ShowHint();
        EXPECT_EQ(rig.fake.timers.Period(kHintPoll), 20u);
        rig.fake.timers.RunFor(200);
        EXPECT_TRUE(rig.fake.timers.IsArmed(kHintPoll));
        EXPECT_EQ(rig.game.readCalls, 1);
        rig.engine.searchRunning = false;
        rig.engine.playPoint = playPoint;
        rig.fake.timers.RunFor(20);
        EXPECT_FALSE(rig.fake.timers.IsArmed(kHintPoll));
        EXPECT_EQ(rig.game.readCalls, 2);
        const bool valid = playPoint.x >= 0;
        EXPECT_EQ(rig.display.shownMoves.size(), valid ? 1u : 0u);
        if (valid) {
            EXPECT_EQ(rig.display.shownMoves.front(), std::vector<int>{14});
        }
        EXPECT_EQ(rig.display.screenStates.size(), valid ? 2u : 1u);
    }
}

TEST_F(PlayControllerTest, ShowHintIsIgnoredWithoutGameAreaOrWhilePlaying) {
    game.gameArea = false;
    controller.ShowHint();
    game.gameArea = true;
    controller.ToggleAutoPlay();
    controller.ShowHint();
    EXPECT_EQ(game.readCalls, 0);
    EXPECT_TRUE(engine.states.empty());
}

// --- AutoPlay -----------------------------------------------------------------------------------

TEST_F(PlayControllerTest, StepPeriodFollowsPlaySpeed) {
    const std::pair<int, std::uint32_t> cases[] = {{1, 301}, {4, 1204}, {10, 3010}};
    for (const auto& [speed, period] : cases) {
        ControllerRig rig;
        rig.settings.PlaySpeed = speed;
        rig.controller.ToggleAutoPlay();
        EXPECT_EQ(rig.fake.timers.Period(kStep), 500u);
        rig.fake.timers.RunFor(500);
        EXPECT_EQ(rig.game.played.size(), 1u);
        EXPECT_EQ(rig.fake.timers.Period(kStep), period) << speed;
        rig.fake.timers.RunFor(period);
        EXPECT_EQ(rig.game.played.size(), 2u) << speed;
    }
}

TEST_F(PlayControllerTest, StartingAutoPlayArmsItsTimersAndLiftsThePointer) {
    settings.PlayTime = 2;
    settings.AlwaysPlayAgain = false;
    game.foreground = false;
    controller.ToggleAutoPlay();
    EXPECT_TRUE(controller.AutoPlayOn());
    EXPECT_EQ(game.cursorMoves, (std::vector<Point>{Point{600, 375}}));
    EXPECT_EQ(fake.timers.Period(kPlayTime), 14'400'000u);
    EXPECT_EQ(fake.timers.Period(kClock), 1000u);
    EXPECT_EQ(fake.timers.Period(kForeground), 500u);
    EXPECT_EQ(game.bringCalls, 1);
    EXPECT_TRUE(settings.AlwaysPlayAgain);
    EXPECT_EQ(controller.AutoPlayStart(), fake.clock.Now());
    EXPECT_EQ(display.playingStates, std::vector<bool>{true});

    controller.ToggleAutoPlay();
    EXPECT_FALSE(controller.AutoPlayOn());
    for (const int id : {kStep, kPlayTime, kClock, kForeground})
        EXPECT_FALSE(fake.timers.IsArmed(id)) << id;
    EXPECT_EQ(display.playingStates, (std::vector<bool>{true, false}));
}

TEST_F(PlayControllerTest, AutoPlayDoesNotStartWhenTheGameAreaIsNotFound) {
    game.locateSucceeds = false;
    controller.ToggleAutoPlay();
    EXPECT_FALSE(controller.AutoPlayOn());
    EXPECT_TRUE(game.cursorMoves.empty());
    EXPECT_TRUE(display.playingStates.empty());
    for (const int id : {kStep, kPlayTime, kClock, kForeground})
        EXPECT_FALSE(fake.timers.IsArmed(id)) << id;
}

TEST_F(PlayControllerTest, PlayTimeChoosesThePlayTimeTimer) {
    using PlayTimeCase = std::pair<int, std::optional<std::uint32_t>>;
    const PlayTimeCase cases[] = {{0, 3'600'000u},  {1, 7'200'000u},  {2, 14'400'000u},  {3, 28'800'000u},
                                  {4, 57'600'000u}, {5, 86'400'000u}, {6, std::nullopt}, {7, std::nullopt}};
    for (const auto& [playTime, period] : cases) {
        ControllerRig rig;
        rig.settings.PlayTime = playTime;
        rig.controller.ToggleAutoPlay();
        EXPECT_EQ(rig.fake.timers.Period(kPlayTime), period) << playTime;
    }
}

TEST_F(PlayControllerTest, PlayTimeLimitStopsAtTheNextEndOfGameScreen) {
    settings.PlayTime = 0;
    game.screen = kBoard;
    controller.ToggleAutoPlay();
    fake.timers.RunFor(3'600'000);
    EXPECT_FALSE(settings.AlwaysPlayAgain);
    EXPECT_TRUE(controller.AutoPlayOn());
    const std::size_t playedBefore = game.played.size();
    game.screen = kEndOfGame;
    ASSERT_TRUE(RunUntilStopped(1204));
    // Stopped before any move was chosen on the end-of-game screen.
    EXPECT_EQ(game.played.size(), playedBefore);
    EXPECT_EQ(controller.Statistics().GamesPlayed(), 1);
    // Stopping (and starting) with a play time chosen turns play-again back on.
    EXPECT_TRUE(settings.AlwaysPlayAgain);
}

TEST_F(PlayControllerTest, WithoutPlayAgainAutoPlayStopsAtTheFirstEndOfGameScreen) {
    settings.PlayTime = 6;
    settings.AlwaysPlayAgain = false;
    game.readings = {kBoard, kBoard, kEndOfGame};
    controller.ToggleAutoPlay();
    ASSERT_TRUE(RunUntilStopped(10000));
    EXPECT_EQ(Now(), 500u + 2 * 1204u);
    EXPECT_EQ(game.played.size(), 2u);
    EXPECT_FALSE(settings.AlwaysPlayAgain);
}

TEST_F(PlayControllerTest, LosingTheGameWindowStopsAutoPlayAtTheNextStep) {
    controller.ToggleAutoPlay();
    fake.timers.RunFor(500);
    game.gameWindow = false;
    ASSERT_TRUE(RunUntilStopped(1204));
    EXPECT_EQ(Now(), 1704u);
}

TEST_F(PlayControllerTest, GamePartlyOffTheScreenStopsAutoPlayBeforeAnyMoveAndSaysSo) {
    controller.Start();
    game.partlyOffScreen = true;
    controller.ToggleAutoPlay();
    ASSERT_TRUE(RunUntilStopped(1000));
    EXPECT_TRUE(game.played.empty());
    EXPECT_EQ(display.texts[0], "Game window is partly off screen");
    // The monitor keeps saying so while the game stays there.
    fake.timers.RunFor(600);
    EXPECT_EQ(display.texts[0], "Game window is partly off screen");
    game.partlyOffScreen = false;
    fake.timers.RunFor(600);
    EXPECT_EQ(display.texts[0], "Monitoring game...");
}

TEST_F(PlayControllerTest, StepWaitsForItsSearchAndKeepsRunningTheStopChecks) {
    engine.startsSearch = true;
    controller.ToggleAutoPlay();
    fake.timers.RunFor(500);
    EXPECT_FALSE(controller.StepReady());
    EXPECT_EQ(fake.timers.Period(kStepPoll), 20u);
    EXPECT_TRUE(game.played.empty());
    // The step timer goes on, but its ticks skip the step while the search runs.
    fake.timers.RunFor(3000);
    EXPECT_EQ(game.readCalls, 1);
    EXPECT_EQ(fake.timers.Period(kStep), 1204u);
    game.gameWindow = false;
    ASSERT_TRUE(RunUntilStopped(1204));
    // The search ends after AutoPlay stopped: nothing is played, the next step may run.
    engine.searchRunning = false;
    engine.playPoint = {1111, 1111};
    fake.timers.RunFor(20);
    EXPECT_TRUE(game.played.empty());
    EXPECT_TRUE(controller.StepReady());
    EXPECT_FALSE(fake.timers.IsArmed(kStepPoll));
    EXPECT_FALSE(fake.timers.IsArmed(kStep));
}

// --- Play Hint ----------------------------------------------------------------------------------

TEST_F(PlayControllerTest, PlayHintWithAButtonMoveClicksItAndStops) {
    engine.answer = {3};
    controller.PlayHint();
    EXPECT_TRUE(controller.AutoPlayOn());
    EXPECT_TRUE(controller.PlayHintPending());
    EXPECT_TRUE(game.cursorMoves.empty());
    fake.timers.RunFor(500);
    EXPECT_EQ(game.played, (std::vector<std::vector<int>>{{3}}));
    EXPECT_FALSE(controller.AutoPlayOn());
    EXPECT_FALSE(controller.PlayHintPending());
    EXPECT_EQ(display.playingStates, (std::vector<bool>{true, false}));
    for (const int id : {kStep, kPlayTime, kClock, kForeground})
        EXPECT_FALSE(fake.timers.IsArmed(id)) << id;
}

class PlayHintGiveUpTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PlayHintGiveUpTest, EmptyAnswersRepeatUntil3000MsThenStop) {
    ControllerRig rig(GetParam());
    rig.controller.PlayHint();
    EXPECT_EQ(rig.controller.PlayHintTick(), GetParam());
    ASSERT_TRUE(rig.RunUntilStopped(10000));
    // Steps at 500, 1704, 2908 ms keep going; the one at 4112 ms is past 3000 ms and gives up.
    EXPECT_EQ(rig.Now(), 4112u);
    EXPECT_EQ(rig.game.played, std::vector<std::vector<int>>(4, std::vector<int>{}));
}

// Also across the wrap-around of the 32-bit tick count.
INSTANTIATE_TEST_SUITE_P(StartTicks, PlayHintGiveUpTest, ::testing::Values(1000u, 0xFFFFF000u));

TEST_F(PlayControllerTest, PlayHintWhoseStepSearchesPlaysTheWordWhenFound) {
    engine.startsSearch = true;
    controller.PlayHint();
    fake.timers.RunFor(500);
    EXPECT_TRUE(fake.timers.IsArmed(kStepPoll));
    // Both hint buttons are ignored while the step waits for its search.
    controller.PlayHint();
    controller.ShowHint();
    EXPECT_EQ(game.readCalls, 1);
    engine.searchRunning = false;
    engine.playPoint = {1111, 1111};
    fake.timers.RunFor(20);
    EXPECT_EQ(game.played, (std::vector<std::vector<int>>{{14}}));
    EXPECT_EQ(game.readCalls, 2);
    EXPECT_FALSE(controller.AutoPlayOn());
    EXPECT_TRUE(controller.StepReady());
}

TEST_F(PlayControllerTest, PlayHintWhoseSearchFindsNothingFallsBackToTheGiveUpRule) {
    engine.startsSearch = true;
    controller.PlayHint();
    fake.timers.RunFor(500);
    engine.startsSearch = false;
    engine.searchRunning = false;
    fake.timers.RunFor(20);
    EXPECT_TRUE(game.played.empty());
    EXPECT_TRUE(controller.AutoPlayOn());
    EXPECT_EQ(fake.timers.Period(kStep), 1204u);
    ASSERT_TRUE(RunUntilStopped(10000));
    // Steps at 1724 and 2928 ms play nothing; 4132 ms is past 3000 ms.
    EXPECT_EQ(Now(), 4132u);
    EXPECT_EQ(game.played.size(), 3u);
}

TEST_F(PlayControllerTest, PlayHintThatCannotStartLeavesNoHintPending) {
    game.locateSucceeds = false;
    controller.PlayHint();
    EXPECT_FALSE(controller.AutoPlayOn());
    EXPECT_FALSE(controller.PlayHintPending());
    // The next AutoPlay is a real one: it lifts the pointer and goes on after playing a move.
    game.locateSucceeds = true;
    engine.answer = {3};
    controller.ToggleAutoPlay();
    EXPECT_EQ(game.cursorMoves.size(), 1u);
    fake.timers.RunFor(500);
    EXPECT_EQ(game.played.size(), 1u);
    EXPECT_TRUE(controller.AutoPlayOn());
}

TEST_F(PlayControllerTest, PlayHintGivingUpAsTheWindowVanishesDoesNotRestartAutoPlay) {
    controller.PlayHint();
    fake.timers.RunFor(4000);
    // The window is gone at the give-up step, but would be found again at once.
    game.gameWindow = false;
    ASSERT_TRUE(RunUntilStopped(200));
    fake.timers.RunFor(5000);
    EXPECT_FALSE(controller.AutoPlayOn());
    EXPECT_EQ(display.playingStates, (std::vector<bool>{true, false}));
}

TEST_F(PlayControllerTest, WordListDoubleClickChoosesTheSelectedWordThenPlaysAHint) {
    for (const std::optional<std::string>& selected :
         {std::optional<std::string>("quiz"), std::optional<std::string>()}) {
        ControllerRig rig;
        rig.display.selectedWord = selected;
        rig.controller.WordListDoubleClick();
        EXPECT_EQ(rig.game.chosenWords,
                  selected ? std::vector<std::string>{*selected} : std::vector<std::string>{});
        EXPECT_TRUE(rig.controller.AutoPlayOn());
        EXPECT_TRUE(rig.controller.PlayHintPending());
    }
}

// --- Stop by holding the mouse button -----------------------------------------------------------

struct HoldCase {
    const char* name;
    int drag;           // px the held pointer moves between two step ticks
    bool backAndForth;  // the moves alternate in direction
    bool overAutoPlayButton;
    bool stops;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class HeldButtonTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldButtonTest, HoldingStillFor3SecondsStopsAutoPlay) {
    const HoldCase& c = GetParam();
    ControllerRig rig;
    rig.game.autoPlayButton = c.overAutoPlayButton ? Rect{0, 0, 2000, 2000} : Rect{0, 0, 100, 30};
    rig.controller.ToggleAutoPlay();
    rig.fake.timers.RunFor(600);  // the first step at 500 ms; step ticks every 1204 ms from there
    rig.game.buttonDown = true;
    for (int tick = 0; tick < 20 && rig.controller.AutoPlayOn(); ++tick) {
        rig.RunUntilStopped(1204);
        const bool back = c.backAndForth && tick % 2 == 1;
        rig.game.cursor.x += back ? -c.drag : c.drag;
    }
    EXPECT_EQ(!rig.controller.AutoPlayOn(), c.stops);
    if (c.stops) {
        // Pressed at 600 ms; the first held tick (1704 ms) records the pointer, and the fourth
        // (5316 ms) is 3000 ms or more after it.
        EXPECT_EQ(rig.Now(), 500u + 4 * 1204u);
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldButtonTest,
                         ::testing::Values(HoldCase{"Still", 0, false, false, true},
                                           HoldCase{"Jitter15Pixels", 15, true, false, true},
                                           HoldCase{"Jitter16Pixels", 16, true, false, false},
                                           HoldCase{"Drag15PixelsATick", 15, false, false, false},
                                           HoldCase{"OnTheAutoPlayButton", 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControllerTest, ReleasingTheButtonRestartsTheHold) {
    controller.ToggleAutoPlay();
    fake.timers.RunFor(500);
    for (int round = 0; round < 5; ++round) {
        game.buttonDown = true;
        fake.timers.RunFor(2 * 1204);
        game.buttonDown = false;
        fake.timers.RunFor(1204);
    }
    EXPECT_TRUE(controller.AutoPlayOn());
}

// --- Foreground keeper --------------------------------------------------------------------------

TEST_F(PlayControllerTest, ForegroundKeeperBringsTheGameBack3000MsAfterAMiss) {
    game.foreground = false;
    controller.ToggleAutoPlay();
    EXPECT_EQ(game.bringCalls, 1);
    fake.timers.RunFor(500);
    EXPECT_TRUE(controller.ForegroundRetryPending());
    EXPECT_EQ(fake.timers.Period(kForeground), 3000u);
    fake.timers.RunFor(2999);
    EXPECT_EQ(game.bringCalls, 1);
    fake.timers.RunFor(1);
    EXPECT_EQ(game.bringCalls, 2);
    EXPECT_FALSE(controller.ForegroundRetryPending());
    EXPECT_EQ(fake.timers.Period(kForeground), 500u);
}

TEST_F(PlayControllerTest, ForegroundKeeperGivesEveryAbsenceItsOwnThreeSeconds) {
    // The game leaves the front and comes back by itself: that miss is settled. When it leaves
    // again (the user minimising it, say), the keeper waits the full 3000 ms once more.
    game.foreground = false;
    controller.ToggleAutoPlay();
    fake.timers.RunFor(500);
    ASSERT_TRUE(controller.ForegroundRetryPending());
    game.foreground = true;
    fake.timers.RunFor(3000);
    EXPECT_FALSE(controller.ForegroundRetryPending());
    EXPECT_EQ(fake.timers.Period(kForeground), 500u);
    game.foreground = false;
    fake.timers.RunFor(500);
    EXPECT_EQ(game.bringCalls, 1);
    EXPECT_TRUE(controller.ForegroundRetryPending());
    fake.timers.RunFor(2999);
    EXPECT_EQ(game.bringCalls, 1);
    fake.timers.RunFor(1);
    EXPECT_EQ(game.bringCalls, 2);
    EXPECT_FALSE(controller.ForegroundRetryPending());
}

TEST_F(PlayControllerTest, ForegroundKeeperWaitsWhileTheButtonIsHeld) {
    game.autoPlayButton = Rect{0, 0, 2000, 2000};  // the hold must not stop AutoPlay here
    game.foreground = false;
    controller.ToggleAutoPlay();
    game.buttonDown = true;
    fake.timers.RunFor(10000);
    EXPECT_EQ(game.bringCalls, 1);
    EXPECT_FALSE(controller.ForegroundRetryPending());
    game.buttonDown = false;
    fake.timers.RunFor(3500);
    EXPECT_EQ(game.bringCalls, 2);
}

// --- Elapsed time, tray -------------------------------------------------------------------------

TEST_F(PlayControllerTest, ElapsedTimeStaysEmptyForTheFirstMinute) {
    controller.Start();
    fake.timers.RunFor(10000);
    controller.ToggleAutoPlay();
    fake.timers.RunFor(50000);
    EXPECT_EQ(display.writes[1], 0);
    fake.timers.RunFor(1000);
    EXPECT_EQ(display.writes[1], 1);
    EXPECT_EQ(display.texts[1], "00:00:51");
    // The text stays after AutoPlay stops and starts from zero at the next start.
    controller.ToggleAutoPlay();
    fake.timers.RunFor(5000);
    EXPECT_EQ(display.texts[1], "00:00:51");
    controller.ToggleAutoPlay();
    fake.timers.RunFor(1000);
    EXPECT_EQ(display.texts[1], "00:00:01");
}

TEST_F(PlayControllerTest, MinimisingToTheTrayHidesTheWindowOnce100MsLater) {
    for (const bool toTray : {false, true}) {
        ControllerRig rig;
        rig.settings.MinimizeToTray = toTray;
        rig.controller.Minimized();
        rig.fake.timers.RunFor(99);
        EXPECT_EQ(rig.display.hiddenToTray, 0);
        rig.fake.timers.RunFor(1000);
        EXPECT_EQ(rig.display.hiddenToTray, toTray ? 1 : 0);
        EXPECT_FALSE(rig.fake.timers.IsArmed(PlayController::kTrayTimer));
    }
}

// --- Handlers nested inside the player ----------------------------------------------------------

TEST_F(PlayControllerTest, HandlersNestedInAStepNeitherReadNorStartAnotherStep) {
    controller.Start();
    engine.answer = {3};
    controller.ToggleAutoPlay();
    bool nestedDone = false;
    game.whilePlaying = [&](const std::vector<int>&) {
        if (nestedDone)
            return;
        nestedDone = true;
        // The user stops and restarts AutoPlay while the move is being played; the player's
        // waits run the monitor, the clock and the foreground keeper meanwhile.
        const int readsBefore = game.readCalls;
        const int locatesBefore = game.locateCalls;
        const int monitorTicksBefore = fake.timers.FireCount(kMonitor);
        for (int wait = 0; wait < 30; ++wait) {
            if (wait == 0 || wait == 15)
                fake.events.Post([&] { controller.ToggleAutoPlay(); });
            fake.clock.SleepMs(100);
            fake.events.DispatchPending();
            EXPECT_FALSE(fake.timers.IsArmed(kStep));
        }
        EXPECT_TRUE(controller.AutoPlayOn());
        EXPECT_GT(fake.timers.FireCount(kMonitor), monitorTicksBefore);
        EXPECT_EQ(game.readCalls, readsBefore);
        EXPECT_EQ(game.locateCalls, locatesBefore);
        EXPECT_EQ(display.activity.back(), "Playing...");
    };
    fake.timers.RunFor(500);
    ASSERT_TRUE(nestedDone);
    EXPECT_TRUE(controller.AutoPlayOn());
    EXPECT_EQ(fake.timers.Period(kStep), 1204u);
    EXPECT_EQ(game.played.size(), 1u);
}

TEST_F(PlayControllerTest, HintPollWaitsForTheWordBeingPlayed) {
    // A Show Hint whose search is still running when AutoPlay starts: its poll comes due while
    // the step's word is being played.
    engine.startsSearch = true;
    controller.ShowHint();  // polls at 20, 40, ... ms
    engine.startsSearch = false;
    fake.timers.RunFor(10);
    controller.ToggleAutoPlay();  // its step at 510 ms finds the search running
    fake.timers.RunFor(515);
    ASSERT_TRUE(fake.timers.IsArmed(kStepPoll));  // due at 530 ms
    engine.searchRunning = false;
    engine.playPoint = {1111, 1111};
    int readsDuringPlay = -1;
    int hintPollsDuringPlay = -1;
    game.whilePlaying = [&](const std::vector<int>&) {
        const int reads = game.readCalls;
        const int hintPolls = fake.timers.FireCount(kHintPoll);
        fake.clock.SleepMs(20);
        fake.events.DispatchPending();
        EXPECT_FALSE(fake.timers.IsArmed(kStep));
        readsDuringPlay = game.readCalls - reads;
        hintPollsDuringPlay = fake.timers.FireCount(kHintPoll) - hintPolls;
    };
    fake.timers.RunFor(10);
    EXPECT_EQ(game.played, (std::vector<std::vector<int>>{{14}}));
    EXPECT_EQ(hintPollsDuringPlay, 1);
    EXPECT_EQ(readsDuringPlay, 0);
    EXPECT_TRUE(display.shownMoves.empty());
    // Once the word is played the hint poll reads and shows its move.
    fake.timers.RunFor(40);
    EXPECT_FALSE(fake.timers.IsArmed(kHintPoll));
    EXPECT_EQ(display.shownMoves, (std::vector<std::vector<int>>{{14}}));
}

}  // namespace
}  // namespace vexmora
