#pragma once

#include <functional>
#include <vector>

#include "app/GameAccess.h"
#include "platform/WindowId.h"

namespace vexmora {

class GameScreen;
class Input;

// The play controller's view of the game screen reader and player. Before each search for the
// game window it tells the reader which windows are the program's own, so that none of them is
// ever taken for the game's.
class GameScreenAccess final : public GameAccess {
public:
    // The program's own top-level windows at this moment.
    using OwnWindows = std::function<std::vector<WindowId>()>;
    // Whether the window under a screen point is the main window's AutoPlay button.
    using ButtonTest = std::function<bool(Point screenPoint)>;

    // screen and input must outlive this object.
    GameScreenAccess(GameScreen& screen, Input& input, OwnWindows ownWindows, ButtonTest isAutoPlayButtonAt);

    bool HasGameArea() const override;
    bool LocateGameArea() override;
    std::string ReadScreen() override;
    bool IsGameWindowForeground() const override;
    bool BringGameWindowToFront() override;
    bool PlayMoves(const std::vector<int>& moveCodes) override;
    bool HasGameWindow() const override;
    bool GameAreaPartlyOffScreen() const override;
    bool ZoomResetPending() const override;
    bool GameDrawnSmoothed() const override;
    bool GameDoesNotFitWindow() const override;
    bool LandmarkInLeftThird() const override;
    int ReadTokens() override;
    void SetChosenWord(const std::string& word) override;
    bool PrimaryButtonDown() const override;
    Point CursorPosition() const override;
    void SetCursorPosition(Point screenPoint) override;
    bool IsAutoPlayButtonAt(Point screenPoint) const override;

private:
    void RefreshOwnWindows();

    GameScreen& m_screen;
    Input& m_input;
    OwnWindows m_ownWindows;
    ButtonTest m_isAutoPlayButtonAt;
};

}  // namespace vexmora
