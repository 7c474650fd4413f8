#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameAccess.h"
#include "app/MoveSource.h"
#include "app/PlayDisplay.h"

namespace vexmora {

// A 15-character screen state with 'X' at the given positions.
inline std::string ScreenWith(std::initializer_list<int> positions) {
    std::string state(15, '.');
    for (const int position : positions)
        state[static_cast<std::size_t>(position)] = 'X';
    return state;
}

// The game screen as a script: what each query answers is a field the test sets; readings come
// from a queue (the last one repeats); calls are recorded.
class ScriptedGame final : public GameAccess {
public:
    bool HasGameArea() const override { return gameArea; }
    bool LocateGameArea() override {
        ++locateCalls;
        return locateSucceeds;
    }
    std::string ReadScreen() override {
        ++readCalls;
        if (!readings.empty()) {
            screen = readings.front();
            readings.pop_front();
        }
        return screen;
    }
    bool IsGameWindowForeground() const override { return foreground; }
    bool BringGameWindowToFront() override {
        ++bringCalls;
        return true;
    }
    bool PlayMoves(const std::vector<int>& moveCodes) override {
        played.push_back(moveCodes);
        if (whilePlaying)
            whilePlaying(moveCodes);
        return true;
    }
    bool HasGameWindow() const override { return gameWindow; }
    bool GameAreaPartlyOffScreen() const override { return partlyOffScreen; }
    bool ZoomResetPending() const override { return zoomResetPending; }
    bool GameDrawnSmoothed() const override { return drawnSmoothed; }
    bool GameDoesNotFitWindow() const override { return doesNotFit; }
    bool LandmarkInLeftThird() const override { return landmarkInLeftThird; }
    int ReadTokens() override {
        ++tokenReads;
        return tokens;
    }
    void SetChosenWord(const std::string& word) override { chosenWords.push_back(word); }
    bool PrimaryButtonDown() const override { return buttonDown; }
    Point CursorPosition() const override { return cursor; }
    void SetCursorPosition(Point screenPoint) override {
        cursor = screenPoint;
        cursorMoves.push_back(screenPoint);
    }
    bool IsAutoPlayButtonAt(Point screenPoint) const override {
        return autoPlayButton && screenPoint.x >= autoPlayButton->left &&
               screenPoint.x < autoPlayButton->right && screenPoint.y >= autoPlayButton->top &&
               screenPoint.y < autoPlayButton->bottom;
    }

    bool gameArea = true;
    bool locateSucceeds = true;
    bool gameWindow = true;
    bool partlyOffScreen = false;
    bool foreground = true;
    bool zoomResetPending = false;
    bool drawnSmoothed = false;
    bool doesNotFit = false;
    bool landmarkInLeftThird = false;
    int tokens = 0;
    bool buttonDown = false;
    Point cursor{600, 400};
    std::optional<Rect> autoPlayButton;  // screen pixels, right and bottom outside
    std::string screen = ScreenWith({});
    std::deque<std::string> readings;
    // Runs inside PlayMoves, as the player's waits dispatch events.
    std::function<void(const std::vector<int>&)> whilePlaying;

    int locateCalls = 0;
    int readCalls = 0;
    int bringCalls = 0;
    int tokenReads = 0;
    std::vector<std::vector<int>> played;
    std::vector<std::string> chosenWords;
    std::vector<Point> cursorMoves;
};

// The word engine as a script: NextMove answers `answer` and, when `startsSearch` is set,
// leaves a search running until the test clears it.
class ScriptedEngine final : public MoveSource {
public:
    MoveCodes NextMove(const std::string& screenState) override {
        states.push_back(screenState);
        if (startsSearch)
            searchRunning = true;
        return answer;
    }
    bool SearchRunning() const override { return searchRunning; }
    bool DictionaryLoaded() const override { return dictionaryLoaded; }
    bool DictionaryMissing() const override { return dictionaryMissing; }
    Point PlayPoint() const override { return playPoint; }

    MoveCodes answer;
    bool startsSearch = false;
    bool searchRunning = false;
    bool dictionaryLoaded = true;
    bool dictionaryMissing = false;
    Point playPoint{-1, -1};
    std::vector<std::string> states;
};

// The main window's display hooks, recorded.
class RecordingDisplay final : public PlayDisplay {
public:
    void SetStatusText(int slot, const std::string& text, bool repaint) override {
        if (slot < 0 || slot >= 5)
            return;
        texts[static_cast<std::size_t>(slot)] = text;
        ++writes[static_cast<std::size_t>(slot)];
        if (!repaint)
            ++writesWithoutRepaint;
        if (slot == 0)
            activity.push_back(text);
    }
    void ShowPlayingState(bool autoPlayOn) override { playingStates.push_back(autoPlayOn); }
    void SetScreenState(const std::string& screenState) override { screenStates.push_back(screenState); }
    void ShowMoves(const std::vector<int>& moveCodes) override { shownMoves.push_back(moveCodes); }
    std::optional<std::string> SelectedWord() const override { return selectedWord; }
    bool BugReportFormOpen() const override { return bugReportOpen; }
    void HideToTray() override { ++hiddenToTray; }

    std::array<std::string, 5> texts;
    std::array<int, 5> writes{};
    int writesWithoutRepaint = 0;
    std::vector<std::string> activity;
    std::vector<bool> playingStates;
    std::vector<std::string> screenStates;
    std::vector<std::vector<int>> shownMoves;
    std::optional<std::string> selectedWord;
    bool bugReportOpen = false;
    int hiddenToTray = 0;
};

}  // namespace vexmora
