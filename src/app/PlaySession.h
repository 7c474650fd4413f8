#pragma once

#include <string>

#include "app/EngineMoveSource.h"
#include "app/GameScreenAccess.h"
#include "app/PlayController.h"
#include "screen/GameScreen.h"

namespace vexmora {

class Capture;
class Clock;
class Desktop;
class EventPump;
class Input;
class PlayDisplay;
class TimerHost;
class WordList;
struct Settings;

// The platform a play session reads and plays the game through.
struct PlaySessionPlatform {
    Desktop& desktop;
    Capture& capture;
    Input& input;
    Clock& clock;
    EventPump& events;
    TimerHost& timers;
};

// What a session asks of the front end that shows it, beside its PlayDisplay.
struct PlaySessionFrontEnd {
    // The program's own top-level windows, never taken for the game's; none when empty.
    GameScreenAccess::OwnWindows ownWindows;
    // Whether a screen point lies on the front end's AutoPlay button; never when empty.
    GameScreenAccess::ButtonTest isAutoPlayButtonAt;
};

// The play core wired together: the word engine, the game screen reader and player, their
// adapters and the play controller that drives them from the timers. The board letters the
// reader finds go to the engine, the engine's play point and the controller's state to the
// player. A front end (the main window, vexmora-cli play) owns one and only displays it.
class PlaySession {
public:
    // wordList is filled by the engine's worker and read by the player; display shows what the
    // controller reports. The word list file is settings.Dictionary resolved against
    // programFolder. Every reference must outlive the session. Routes the timers to the
    // controller until the session goes.
    PlaySession(PlaySessionPlatform platform, Settings& settings, WordList& wordList, PlayDisplay& display,
                std::string programFolder, PlaySessionFrontEnd frontEnd = {});
    // Stops the timers' routing, then the controller, then the engine and its worker.
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    GameScreen& Screen() { return m_screen; }
    const GameScreen& Screen() const { return m_screen; }
    EngineMoveSource& Moves() { return m_engine; }
    const EngineMoveSource& Moves() const { return m_engine; }
    PlayController& Controller() { return m_controller; }
    const PlayController& Controller() const { return m_controller; }

private:
    TimerHost& m_timers;
    Settings& m_settings;
    std::string m_programFolder;
    // Declared in the order they depend on each other; destroyed in reverse, the engine last,
    // so its worker stops after nothing can ask it for moves.
    EngineMoveSource m_engine;
    GameScreen m_screen;
    GameScreenAccess m_gameAccess;
    PlayController m_controller;
};

}  // namespace vexmora
