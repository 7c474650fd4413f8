#include "app/PlayController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GameAccess.h"
#include "app/PlayDisplay.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"
#include "settings/Settings.h"

namespace vexmora {

namespace {

constexpr std::uint32_t kMsPerHour = 3'600'000;

float PointDistance(Point a, Point b) {
    return static_cast<float>(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y));
}

// Sets a flag for the length of a scope and puts back what it was, so nesting is harmless.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_previous; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

}  // namespace

PlayController::PlayController(GameAccess& game, MoveSource& engine, PlayDisplay& display, TimerHost& timers,
                               Clock& clock, Settings& settings)
    : m_game(game),
      m_engine(engine),
      m_display(display),
      m_timers(timers),
      m_clock(clock),
      m_settings(settings),
      m_statistics(game, display) {}

void PlayController::Start() {
    m_timers.SetTimer(kMonitorTimer, kMonitorPeriodMs);
    m_timers.SetTimer(kClockDelayTimer, kClockDelayMs);
}

bool PlayController::OnTimer(int timerId) {
    switch (timerId) {
        case kTrayTimer:
            TrayTick();
            return true;
        case kMonitorTimer:
            MonitorTimerTick();
            return true;
        case kStepTimer:
            StepTimerTick();
            return true;
        case kPlayTimeTimer:
            PlayTimeTick();
            return true;
        case kClockTimer:
            ClockTick();
            return true;
        case kClockDelayTimer:
            m_timers.KillTimer(kClockDelayTimer);
            m_clockEnabled = true;
            return true;
        case kForegroundTimer:
            ForegroundTick();
            return true;
        case kHintPollTimer:
            HintPollTick();
            return true;
        case kStepPollTimer:
            StepPollTick();
            return true;
        default:
            return false;
    }
}

// --- Monitoring ---------------------------------------------------------------------------------

void PlayController::MonitorTimerTick() {
    m_timers.KillTimer(kMonitorTimer);
    // While the support component's report form is open the monitor leaves everything alone.
    if (!m_display.BugReportFormOpen()) {
        if (m_stepActive) {
            // Nested inside a step that is reading or playing: its reading must not be replaced
            // under it, so only the activity line is kept current.
            WriteActivity();
        } else if (m_game.HasGameArea() || m_game.LocateGameArea() || !m_engine.DictionaryLoaded()) {
            // Without a dictionary the tick runs even with no game, so that the load can start.
            MonitorTick();
        } else if (!m_game.HasGameWindow()) {
            m_display.SetStatusText(kActivitySlot, "Game Not Found", true);
        } else if (m_game.GameDoesNotFitWindow()) {
            // Told before smoothing: a game cut off by its window shows only parts of landmarks.
            m_display.SetStatusText(kActivitySlot, "Game does not fit in the browser window", true);
        } else if (m_game.GameDrawnSmoothed()) {
            // Searching on would find nothing: no pixel of a smoothed picture is the page's own.
            m_display.SetStatusText(kActivitySlot, "Game is drawn smoothed at this display scale", true);
        } else if (!m_game.HasGameArea()) {
            // The lower-case first letter tells that the browser's zoom reset is still pending.
            m_display.SetStatusText(
                kActivitySlot,
                m_game.ZoomResetPending() ? "searching for game area" : "Searching for game area", true);
        }
    }
    m_timers.SetTimer(kMonitorTimer, kMonitorPeriodMs);
}

void PlayController::MonitorTick() {
    // While AutoPlay runs its steps do the reading.
    if (!m_autoPlayOn) {
        const std::string screenState = m_game.ReadScreen();
        m_statistics.CountGame(screenState);
        m_display.SetScreenState(screenState);
        if (m_settings.AlwaysHint)
            m_display.ShowMoves(m_engine.NextMove(screenState));
    }
    WriteActivity();
}

void PlayController::WriteActivity() {
    const char* text = "Monitoring game...";
    if (m_engine.DictionaryMissing())
        text = "Dictionary missing";
    else if (m_engine.SearchRunning())
        text = m_engine.DictionaryLoaded() ? "Thinking..." : "Loading dictionary...";
    else if (m_game.GameAreaPartlyOffScreen())
        text = "Game window is partly off screen";
    else if (m_autoPlayOn)
        text = "Playing...";
    m_display.SetStatusText(kActivitySlot, text, true);
}

// --- Show Hint ----------------------------------------------------------------------------------

void PlayController::ShowHint() {
    if (!m_game.HasGameArea() || m_autoPlayOn || !m_stepReady)
        return;
    const std::string screenState = m_game.ReadScreen();
    m_display.SetScreenState(screenState);
    m_statistics.CountGame(screenState);
    const MoveCodes moveCodes = m_engine.NextMove(screenState);
    if (m_engine.SearchRunning())
        m_timers.SetTimer(kHintPollTimer, kPollPeriodMs);
    else
        m_display.ShowMoves(moveCodes);
}

void PlayController::HintPollTick() {
    // A step playing below this tick owns the reading; the poll waits for it like for the search.
    if (m_engine.SearchRunning() || m_stepActive)
        return;
    m_timers.KillTimer(kHintPollTimer);
    const std::string screenState = m_game.ReadScreen();
    if (PlayPointValid()) {
        m_display.SetScreenState(screenState);
        m_display.ShowMoves(MoveCodes{kMovePlay});
    }
}

// --- Play Hint and AutoPlay ---------------------------------------------------------------------

void PlayController::PlayHint() {
    if (!m_game.HasGameArea() || m_autoPlayOn || !m_stepReady)
        return;
    m_playHintTick = m_clock.TickMs();
    m_playHintPending = true;
    ToggleAutoPlay();
    // When AutoPlay could not start, the hint is off too; left set, it would turn the next
    // AutoPlay run into a single hint.
    if (!m_autoPlayOn)
        m_playHintPending = false;
}

void PlayController::WordListDoubleClick() {
    if (const std::optional<std::string> word = m_display.SelectedWord())
        m_game.SetChosenWord(*word);
    PlayHint();
}

void PlayController::ToggleAutoPlay() {
    if (!m_autoPlayOn) {
        // Inside a step the game area was located a moment ago, and locating again would replace
        // the reading the step is playing from.
        const bool located = m_stepActive ? m_game.HasGameArea() : m_game.LocateGameArea();
        if (!located)
            return;
    }
    m_autoPlayOn = !m_autoPlayOn;
    if (m_autoPlayOn) {
        // Off the AutoPlay button, so that a click the user is still holding does not stop it.
        if (!m_playHintPending) {
            const Point cursor = m_game.CursorPosition();
            m_game.SetCursorPosition(Point{cursor.x, cursor.y - kAutoPlayCursorLift});
        }
        // Inside a step the step timer is armed by the step itself when it ends; armed here it
        // could start a second step nested in the first.
        if (!m_stepActive)
            m_timers.SetTimer(kStepTimer, kFirstStepDelayMs);
        ArmPlayTimeTimer();
        m_autoPlayStart = m_clock.Now();
        m_timers.SetTimer(kClockTimer, kClockPeriodMs);
    } else {
        m_playHintPending = false;
        m_timers.KillTimer(kStepTimer);
        m_timers.KillTimer(kPlayTimeTimer);
        m_timers.KillTimer(kClockTimer);
    }
    if (m_settings.PlayTime < kPlayTimeNeverStop && !m_settings.AlwaysPlayAgain)
        m_settings.AlwaysPlayAgain = true;
    if (m_autoPlayOn) {
        if (!m_game.IsGameWindowForeground())
            m_game.BringGameWindowToFront();
        m_timers.SetTimer(kForegroundTimer, kForegroundPeriodMs);
    } else {
        m_timers.KillTimer(kForegroundTimer);
    }
    m_display.ShowPlayingState(m_autoPlayOn);
}

void PlayController::ArmPlayTimeTimer() {
    const int playTime = m_settings.PlayTime;
    if (playTime >= 0 && playTime < kPlayTimeNeverStop)
        m_timers.SetTimer(
            kPlayTimeTimer,
            static_cast<std::uint32_t>(kPlayTimeHours[static_cast<std::size_t>(playTime)]) * kMsPerHour);
    else if (playTime == kPlayTimeNeverStop)
        m_timers.KillTimer(kPlayTimeTimer);
}

std::uint32_t PlayController::StepPeriodMs() const {
    // The settings loader keeps PlaySpeed in 1..10; the clamp keeps a bad record from making a
    // zero or wrapped period.
    const int speed = std::clamp(m_settings.PlaySpeed, kMinPlaySpeed, kMaxPlaySpeed);
    return static_cast<std::uint32_t>(speed) * kPlaySpeedUnitMs;
}

bool PlayController::PlayPointValid() const {
    const Point playPoint = m_engine.PlayPoint();
    return playPoint.x >= 0 && playPoint.y >= 0;
}

void PlayController::StepTimerTick() {
    m_timers.KillTimer(kStepTimer);
    if (m_stepReady) {
        const ScopedFlag active(m_stepActive);
        AutoPlayStep();
    }
    // The game window is gone: stop. (Only a running AutoPlay; the step may have stopped it
    // already, and toggling then would start it again.)
    if (!m_game.HasGameWindow() && m_autoPlayOn)
        ToggleAutoPlay();
    CheckHeldButton();
    if (m_autoPlayOn)
        m_timers.SetTimer(kStepTimer, StepPeriodMs());
}

void PlayController::CheckHeldButton() {
    if (!m_lastMoveTickTaken) {
        m_lastMoveTick = m_clock.TickMs();
        m_lastMoveTickTaken = true;
    }
    if (!m_game.PrimaryButtonDown() || !m_autoPlayOn) {
        m_lastMoveTick = m_clock.TickMs();
        return;
    }
    // Dragging the held button restarts the hold.
    const Point cursor = m_game.CursorPosition();
    if (PointDistance(m_lastCursorPos, cursor) > kHoldDragPixels) {
        m_lastCursorPos = cursor;
        m_lastMoveTick = m_clock.TickMs();
    }
    // Tick counts wrap; the unsigned difference is still the elapsed time.
    if (m_clock.TickMs() - m_lastMoveTick >= kHoldStopMs) {
        // A hold on the AutoPlay button is the user pressing it, not a stop signal.
        if (!m_game.IsAutoPlayButtonAt(m_game.CursorPosition()))
            ToggleAutoPlay();
    }
}

void PlayController::AutoPlayStep() {
    const std::string screenState = m_game.ReadScreen();
    m_statistics.CountGame(screenState);
    m_display.SetScreenState(screenState);
    // What lies off the screen can be neither read nor clicked: the game cannot be played.
    if (m_game.GameAreaPartlyOffScreen()) {
        ToggleAutoPlay();
        WriteActivity();
        return;
    }
    if (!m_settings.AlwaysPlayAgain && ScreenState(screenState).Shows(GameStatistics::kEndOfGamePosition)) {
        ToggleAutoPlay();
        return;
    }
    m_stepReady = false;
    const MoveCodes moveCodes = m_engine.NextMove(screenState);
    if (m_engine.SearchRunning()) {
        // The step finishes in StepPollTick; until then the step timer only runs its stop checks.
        m_timers.SetTimer(kStepPollTimer, kPollPeriodMs);
        return;
    }
    // The player's answer is always true; whatever it says, the step is over.
    m_game.PlayMoves(moveCodes);
    m_stepReady = true;
    // A hint ends once played, or when there has been nothing to play for too long.
    if (m_playHintPending && (!moveCodes.empty() || m_clock.TickMs() - m_playHintTick >= kPlayHintGiveUpMs))
        ToggleAutoPlay();
}

void PlayController::StepPollTick() {
    if (m_engine.SearchRunning())
        return;
    m_timers.KillTimer(kStepPollTimer);
    {
        const ScopedFlag active(m_stepActive);
        // Refreshes the reading and the board's letters the player lays the word from.
        m_game.ReadScreen();
        if (PlayPointValid()) {
            if (m_autoPlayOn) {
                // No step may run nested inside this one while the player pumps events.
                m_timers.KillTimer(kStepTimer);
                m_game.PlayMoves(MoveCodes{kMovePlay});
            }
            if (m_playHintPending)
                ToggleAutoPlay();  // {14} is never empty: the hint has been played
        }
    }
    m_stepReady = true;
    if (m_autoPlayOn)
        m_timers.SetTimer(kStepTimer, StepPeriodMs());
}

// --- The other timers ---------------------------------------------------------------------------

void PlayController::PlayTimeTick() {
    m_timers.KillTimer(kPlayTimeTimer);
    // The game in progress is finished; AutoPlay stops at its end-of-game screen.
    m_settings.AlwaysPlayAgain = false;
}

void PlayController::ClockTick() {
    if (m_clockEnabled)
        m_display.SetStatusText(kElapsedSlot, GameStatistics::ElapsedTimeText(m_autoPlayStart, m_clock.Now()),
                                true);
}

void PlayController::ForegroundTick() {
    m_timers.KillTimer(kForegroundTimer);
    if (m_game.IsGameWindowForeground()) {
        // Back in front: the next time the game leaves the front is a new absence, with its own
        // three seconds (a window the user is minimising at that moment must not be restored).
        m_foregroundRetryPending = false;
        m_timers.SetTimer(kForegroundTimer, kForegroundPeriodMs);
    } else if (m_game.PrimaryButtonDown()) {
        m_timers.SetTimer(kForegroundTimer, kForegroundPeriodMs);
    } else if (!m_foregroundRetryPending) {
        // The user may have switched away on purpose for a moment; give it three seconds.
        m_foregroundRetryPending = true;
        m_timers.SetTimer(kForegroundTimer, kForegroundRetryMs);
    } else {
        m_game.BringGameWindowToFront();
        m_foregroundRetryPending = false;
        m_timers.SetTimer(kForegroundTimer, kForegroundPeriodMs);
    }
}

void PlayController::Minimized() {
    if (m_settings.MinimizeToTray)
        m_timers.SetTimer(kTrayTimer, kTrayDelayMs);
}

void PlayController::TrayTick() {
    m_timers.KillTimer(kTrayTimer);
    m_display.HideToTray();
}

}  // namespace vexmora
