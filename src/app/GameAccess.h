#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace vexmora {

// What the play controller and the game statistics need of the game screen reader and player:
// locating the game, reading it, playing moves on it, and the mouse pointer the user holds.
// Implemented over GameScreen by the main window. User-interface thread only.
class GameAccess {
public:
    virtual ~GameAccess() = default;

    // A game window is known and the game origin lies inside it (both coordinates non-zero).
    virtual bool HasGameArea() const = 0;
    // Finds the game window and the game area in it; true on success. May pick a game window
    // even when it fails to locate the area.
    virtual bool LocateGameArea() = 0;
    // The 15-character screen state ('X' found, '.' not found per probe position); also
    // refreshes the board's letters for the engine. 15 dots when there is no game area.
    virtual std::string ReadScreen() = 0;
    // The game area is known and the game window is the foreground window.
    virtual bool IsGameWindowForeground() const = 0;
    // Asks the window system to bring the game window to the front; its answer.
    virtual bool BringGameWindowToFront() = 0;
    // Carries out move codes (empty, {0..7} a game button, {14} the play point or the best
    // listed word) with real clicks, dispatching pending events while it waits between them,
    // so the controller's handlers may run nested inside. Stops early when AutoPlay is switched
    // off. Returns true.
    virtual bool PlayMoves(const std::vector<int>& moveCodes) = 0;
    // A game window is known (it may still lack a located game area).
    virtual bool HasGameWindow() const = 0;
    // Part of the located game lies off the screen, where it can be neither read nor clicked.
    virtual bool GameAreaPartlyOffScreen() const = 0;
    // The browser's zoom reset for a newly taken game window has not been sent yet.
    virtual bool ZoomResetPending() const = 0;
    // No game area is located, and the game window shows the game drawn smoothed at a display
    // scale where it cannot be read exactly.
    virtual bool GameDrawnSmoothed() const = 0;
    // No game area is located, and the game window shows the game cut off by its own edges: the
    // browser window is too small for it.
    virtual bool GameDoesNotFitWindow() const = 0;
    // The latest location found the end-of-game landmark in the left third of the window, where
    // a game that is not the player's own ends; such a game is not counted.
    virtual bool LandmarkInLeftThird() const = 0;
    // The token count shown on the end-of-game screen; negative when it cannot be read.
    virtual int ReadTokens() = 0;
    // The word the next PlayMoves lays instead of its own choice (emptied once played).
    virtual void SetChosenWord(const std::string& word) = 0;

    // The user holds the primary mouse button down (the right one when buttons are swapped).
    virtual bool PrimaryButtonDown() const = 0;
    // The pointer position in screen pixels.
    virtual Point CursorPosition() const = 0;
    // Moves the pointer to a point in screen pixels.
    virtual void SetCursorPosition(Point screenPoint) = 0;
    // The window under the screen point is the main window's AutoPlay button.
    virtual bool IsAutoPlayButtonAt(Point screenPoint) const = 0;
};

}  // namespace vexmora
