#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MoveSource.h"
#include "platform/Geometry.h"

namespace vexmora {

class Engine;
class WordList;
struct Settings;

// The word engine as the play controller and the main window use it. Owns the one Engine; its
// destruction waits for a running worker, so it must go before the word list the worker fills.
//
// Engine.h is kept out of this header: it shares constant names with the screen reader's
// headers, which the main window includes.
class EngineMoveSource final : public MoveSource {
public:
    using TextSource = std::function<std::string()>;
    using PointsSource = std::function<std::vector<Point>()>;

    // boardText: the board's letters as last read; dictionaryPath: the word list file's path;
    // fallbackPoints: the click targets the screen reader collected. All called on the
    // user-interface thread; all references must outlive this object.
    EngineMoveSource(const Settings& settings, WordList& list, TextSource boardText,
                     TextSource dictionaryPath, PointsSource fallbackPoints);
    ~EngineMoveSource() override;
    EngineMoveSource(const EngineMoveSource&) = delete;
    EngineMoveSource& operator=(const EngineMoveSource&) = delete;

    MoveCodes NextMove(const std::string& screenState) override;
    bool SearchRunning() const override;
    bool DictionaryLoaded() const override;
    bool DictionaryMissing() const override;
    Point PlayPoint() const override;

    // The listed word chosen as the hint; empty when none.
    std::string HintWord() const;
    // Re-sorts the word list in the directions of the settings.
    void ResortWordList(bool alphabetic, bool withinLength);
    // Puts the word list in random order.
    void ShuffleWordList();
    // Blanks the word in the dictionary and rewrites the word list file. False, changing
    // nothing, while a search runs; also false when the file could not be rewritten.
    bool RemoveWord(const std::string& word);
    // Makes the next NextMove search again even if the board has not changed.
    void ForceSearch();
    // The engine itself, for the dictionary editor.
    Engine& GetEngine() { return *m_engine; }

private:
    PointsSource m_fallbackPoints;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace vexmora
