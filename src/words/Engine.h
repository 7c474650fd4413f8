#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/MoveCodes.h"
#include "platform/Geometry.h"
#include "platform/WordList.h"
#include "settings/Settings.h"
#include "words/DictionaryStore.h"
#include "words/ListMode.h"
#include "words/RandomSource.h"

namespace vexmora {

// The word engine: holds the word list file in memory, decides the next move from the screen
// state, and searches on a worker thread for the words the board's letters spell, filling the
// word list in the configured order and choosing the hint word.
//
// Threads: NextMove, Save, Remove, Discard, ResortWordList, ShuffleWordList and the accessors
// are called on the user-interface thread. At most one worker runs at a time; it loads the
// dictionary or searches, and clears SearchRunning() as its last action. The user-interface
// thread never waits for it (it polls SearchRunning()), except that the destructor joins it.
// Store operations that would race a running worker are refused while it runs.
class Engine {
public:
    // Returns a text when asked: the board's letters (lower case, "qu" for the Qu tile, one
    // '*' per wildcard, as the screen reader last read them), or the dictionary file's path.
    // Called on the user-interface thread only.
    using TextSource = std::function<std::string()>;

    // settings, list and the sources must outlive the Engine. seedSource seeds the random
    // numbers of the Random list order and the fallback choice (default: the clock in seconds).
    Engine(const Settings& settings, WordList& list, TextSource boardText, TextSource dictionaryPath,
           RandomSource::SeedSource seedSource = RandomSource::ClockSeconds);
    // Waits for a running worker to finish, then releases the dictionary.
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Decides the next move for a 15-character screen state ('X' found, '.' not found at each
    // probe position), reading the board's letters at the moment of the call; may start the
    // worker (load or search). Returns at once.
    MoveCodes NextMove(const std::string& screenState);

    // The search: fills the list with the words letters spell (the first of four passes that
    // finds any: no wildcard, then up to one, two and three), sets HintWord and returns
    // kWordsFoundMarker, or kNoPlayPoint when nothing is spelt. Runs on the worker; may be
    // called directly when no worker runs.
    Point PickHintWord(const std::string& letters, const ListMode& mode);
    // One pass: refills the list with up to 151 words that letters spell with at most
    // wildcardLimit wildcards (none unless allowWildcards); true if any is listed.
    bool FillWordList(const std::string& letters, const ListMode& mode, bool allowWildcards,
                      int wildcardLimit);
    // Whether the tiles of letters spell word (see WordSearch for the rules).
    static bool CanSpell(const std::string& letters, const std::string& word, bool allowWildcards,
                         int wildcardLimit);
    // Re-sorts the list in place in the directions of the settings, keeping the selected index.
    void ResortWordList(bool alphabetic, bool withinLength);
    // Puts the list in random order.
    void ShuffleWordList();

    // Loads the dictionary file now, on the calling thread; DictionaryLoaded() takes the result.
    // Refused (false) while the worker runs.
    bool Load();
    // Rewrites the dictionary file from the store, plus extraWord when not empty. False when the
    // store is not loaded, the worker runs, or the file cannot be replaced (it is then unchanged).
    bool Save(const std::string& extraWord);
    // Blanks every stored copy of word; true if there was one. False while the worker runs.
    bool Remove(const std::string& word);
    // Releases the store so that the next search loads the file again. While the worker runs,
    // the release is carried out by the next NextMove that finds it finished.
    void Discard();
    // Visits the stored words of 2 to 7 letters in store order; false (nothing visited) while the
    // worker runs or nothing is loaded.
    bool ForEachWord(const std::function<void(std::string_view word)>& visit) const;

    // The listed word chosen as the hint; empty before the first search or when none is listed.
    std::string HintWord() const;
    // kNoPlayPoint, kWordsFoundMarker or a point in window coordinates to click.
    Point PlayPoint() const;
    // Makes the next NextMove treat its input as changed (set by the options dialog).
    void ForceSearch() { m_forceSearch = true; }
    bool SearchRunning() const { return m_searchRunning.load(std::memory_order_acquire); }
    bool DictionaryLoaded() const { return m_dictionaryLoaded.load(std::memory_order_acquire); }
    // The last load could not open or read the file.
    bool DictionaryMissing() const { return m_dictionaryMissing.load(std::memory_order_acquire); }

    // Click targets (window coordinates) found on the screen of probe position 11; NextMove
    // picks one at random while that screen shows. Set by whoever reads the screen.
    void SetFallbackPoints(std::vector<Point> points) { m_fallbackPoints = std::move(points); }
    const std::vector<Point>& FallbackPoints() const { return m_fallbackPoints; }

private:
    struct Job {
        bool load = false;
        std::string path;
        std::string letters;
        ListMode mode;
    };

    void StartWorker();
    void RunWorker(const Job& job);
    bool LoadFrom(const std::string& path);
    // Replaces the list's items with words (under m_listMutex).
    void Publish(const std::vector<std::string>& words);
    void SetPlayPoint(Point point);

    const Settings& m_settings;
    WordList& m_list;
    TextSource m_boardText;
    TextSource m_dictionaryPath;
    RandomSource m_random;

    // Touched by the user-interface thread only while no worker runs, and by the worker only
    // while it runs (SearchRunning hands it over).
    DictionaryStore m_store;

    std::atomic<bool> m_searchRunning{false};
    std::atomic<bool> m_dictionaryLoaded{false};
    std::atomic<bool> m_dictionaryMissing{false};
    std::atomic<bool> m_forceSearch{false};
    bool m_discardPending = false;

    // The worker's results, read by the user-interface thread at any time.
    mutable std::mutex m_resultMutex;
    Point m_playPoint = kNoPlayPoint;
    std::string m_hintWord;

    // Keeps one rewrite of the list (a fill, a resort, a shuffle) from interleaving with another.
    std::mutex m_listMutex;

    // User-interface thread only.
    std::string m_currentState;
    std::string m_currentLetters;
    std::string m_previousState;
    std::string m_previousLetters;
    std::vector<Point> m_fallbackPoints;

    std::thread m_worker;
};

}  // namespace vexmora
