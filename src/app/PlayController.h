#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "app/GameStatistics.h"
#include "app/MoveSource.h"
#include "platform/Geometry.h"

namespace vexmora {

class Clock;
class GameAccess;
class PlayDisplay;
class TimerHost;
struct Settings;

// The play controller: the window timers that monitor the game every half second, show and
// play hints and run AutoPlay with its stop rules, and the handlers of the AutoPlay, Show Hint
// and Play Hint buttons. It never waits for the engine's search; it polls it with 20 ms timers.
//
// Everything runs on the user-interface thread. PlayMoves dispatches pending events while it
// waits, so timer and button handlers may run nested inside a step; a step is never started
// inside another, and the screen is never read under a step that is playing.
class PlayController {
public:
    // Window timer ids and their fixed periods (ms).
    static constexpr int kTrayTimer = 103;
    static constexpr int kMonitorTimer = 104;
    static constexpr int kStepTimer = 105;
    static constexpr int kPlayTimeTimer = 106;
    static constexpr int kClockTimer = 107;
    static constexpr int kClockDelayTimer = 108;
    static constexpr int kForegroundTimer = 109;
    static constexpr int kHintPollTimer = 110;
    static constexpr int kStepPollTimer = 112;
    static constexpr std::uint32_t kTrayDelayMs = 100;
    static constexpr std::uint32_t kMonitorPeriodMs = 500;
    static constexpr std::uint32_t kFirstStepDelayMs = 500;
    static constexpr std::uint32_t kClockPeriodMs = 1000;
    static constexpr std::uint32_t kClockDelayMs = 60000;
    static constexpr std::uint32_t kForegroundPeriodMs = 500;
    static constexpr std::uint32_t kForegroundRetryMs = 3000;
    static constexpr std::uint32_t kPollPeriodMs = 20;
    // A Play Hint that has played nothing gives up after this long (ms).
    static constexpr std::uint32_t kPlayHintGiveUpMs = 3000;
    // Holding the primary button this long (ms) within this distance (px) stops AutoPlay.
    static constexpr std::uint32_t kHoldStopMs = 3000;
    static constexpr float kHoldDragPixels = 15.0f;
    // Starting AutoPlay moves the pointer this far up (px), off the AutoPlay button.
    static constexpr int kAutoPlayCursorLift = 25;
    // Status slots written here.
    static constexpr int kActivitySlot = 0;
    static constexpr int kElapsedSlot = 1;

    // All references must outlive the controller. settings is the application's record;
    // AlwaysPlayAgain in it is also the run-time play-again flag, changed here in memory only.
    // The owner routes the ticks of timers 103 to 112 to OnTimer.
    PlayController(GameAccess& game, MoveSource& engine, PlayDisplay& display, TimerHost& timers,
                   Clock& clock, Settings& settings);
    PlayController(const PlayController&) = delete;
    PlayController& operator=(const PlayController&) = delete;

    // At the end of the main window's initialisation: arms the monitor (500 ms) and the delay
    // after which the elapsed time is shown (60 s).
    void Start();
    // A tick of one of the timers above; false for any other id.
    bool OnTimer(int timerId);

    // The AutoPlay button; also the stop rules. Starting needs the game area to be located.
    void ToggleAutoPlay();
    // The Show Hint button: reads the screen and marks the next move on the status display.
    void ShowHint();
    // The Play Hint button: plays one move, then stops.
    void PlayHint();
    // A double click in the word list: the selected word becomes the one to play, then Play Hint.
    void WordListDoubleClick();
    // The main window is being minimised: with MinimizeToTray set it goes to the tray 100 ms later.
    void Minimized();

    // AutoPlay runs (also while a single Play Hint is carried out). Read by the player.
    bool AutoPlayOn() const { return m_autoPlayOn; }
    // The current AutoPlay run is a single Play Hint. Read by the player.
    bool PlayHintPending() const { return m_playHintPending; }
    // No AutoPlay step is waiting for a running search.
    bool StepReady() const { return m_stepReady; }
    // The elapsed AutoPlay time may be shown (60 s after start-up).
    bool ClockEnabled() const { return m_clockEnabled; }
    bool ForegroundRetryPending() const { return m_foregroundRetryPending; }
    // Calendar time AutoPlay was last started.
    std::time_t AutoPlayStart() const { return m_autoPlayStart; }
    std::uint32_t PlayHintTick() const { return m_playHintTick; }
    Point LastCursorPos() const { return m_lastCursorPos; }
    std::uint32_t LastMoveTick() const { return m_lastMoveTick; }

    GameStatistics& Statistics() { return m_statistics; }
    const GameStatistics& Statistics() const { return m_statistics; }

private:
    void MonitorTimerTick();
    void MonitorTick();
    void WriteActivity();
    void HintPollTick();
    void StepTimerTick();
    void CheckHeldButton();
    void AutoPlayStep();
    void StepPollTick();
    void PlayTimeTick();
    void ClockTick();
    void ForegroundTick();
    void TrayTick();
    std::uint32_t StepPeriodMs() const;
    void ArmPlayTimeTimer();
    bool PlayPointValid() const;

    GameAccess& m_game;
    MoveSource& m_engine;
    PlayDisplay& m_display;
    TimerHost& m_timers;
    Clock& m_clock;
    Settings& m_settings;
    GameStatistics m_statistics;

    bool m_autoPlayOn = false;
    bool m_playHintPending = false;
    std::uint32_t m_playHintTick = 0;
    bool m_stepReady = true;
    bool m_clockEnabled = false;
    std::time_t m_autoPlayStart = 0;
    Point m_lastCursorPos;
    std::uint32_t m_lastMoveTick = 0;
    bool m_lastMoveTickTaken = false;
    bool m_foregroundRetryPending = false;
    // A step is reading or playing; handlers nested inside it (through the player's event
    // pumping) must neither read the screen nor arm the step timer.
    bool m_stepActive = false;
};

}  // namespace vexmora
