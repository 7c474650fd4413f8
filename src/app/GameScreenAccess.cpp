#include "app/GameScreenAccess.h"

#include "platform/Input.h"
#include "screen/GameScreen.h"

namespace vexmora {

GameScreenAccess::GameScreenAccess(GameScreen& screen, Input& input, OwnWindows ownWindows,
                                   ButtonTest isAutoPlayButtonAt)
    : m_screen(screen),
      m_input(input),
      m_ownWindows(std::move(ownWindows)),
      m_isAutoPlayButtonAt(std::move(isAutoPlayButtonAt)) {}

void GameScreenAccess::RefreshOwnWindows() {
    // Dialogs come and go (About, options, bug report); ask each time the game window is sought.
    if (m_ownWindows)
        m_screen.SetOwnWindows(m_ownWindows());
}

bool GameScreenAccess::HasGameArea() const {
    return m_screen.HasGameArea();
}

bool GameScreenAccess::LocateGameArea() {
    RefreshOwnWindows();
    return m_screen.LocateGameArea();
}

std::string GameScreenAccess::ReadScreen() {
    RefreshOwnWindows();
    return m_screen.ReadScreen();
}

bool GameScreenAccess::IsGameWindowForeground() const {
    return m_screen.IsGameWindowForeground();
}

bool GameScreenAccess::BringGameWindowToFront() {
    return m_screen.BringGameWindowToFront();
}

bool GameScreenAccess::PlayMoves(const std::vector<int>& moveCodes) {
    return m_screen.PlayMoves(moveCodes);
}

bool GameScreenAccess::HasGameWindow() const {
    return m_screen.GameWindow() != kNoWindow;
}

bool GameScreenAccess::GameAreaPartlyOffScreen() const {
    return m_screen.HasGameArea() && m_screen.GameAreaPartlyOffScreen();
}

bool GameScreenAccess::ZoomResetPending() const {
    return m_screen.ZoomResetPending();
}

bool GameScreenAccess::GameDrawnSmoothed() const {
    return m_screen.SmoothedScale().has_value();
}

bool GameScreenAccess::GameDoesNotFitWindow() const {
    return m_screen.GameDoesNotFit();
}

bool GameScreenAccess::LandmarkInLeftThird() const {
    return m_screen.LandmarkInLeftThird();
}

int GameScreenAccess::ReadTokens() {
    return m_screen.ReadTokens();
}

void GameScreenAccess::SetChosenWord(const std::string& word) {
    m_screen.SetChosenWord(word);
}

bool GameScreenAccess::PrimaryButtonDown() const {
    return m_screen.Pointer().PrimaryButtonDown();
}

Point GameScreenAccess::CursorPosition() const {
    return m_input.PointerPosition();
}

void GameScreenAccess::SetCursorPosition(Point screenPoint) {
    m_screen.Pointer().PlacePointer(screenPoint);
}

bool GameScreenAccess::IsAutoPlayButtonAt(Point screenPoint) const {
    return m_isAutoPlayButtonAt && m_isAutoPlayButtonAt(screenPoint);
}

}  // namespace vexmora
