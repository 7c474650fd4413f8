#include "words/Engine.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "screen/ScreenState.h"
#include "words/WordOrder.h"
#include "words/WordSearch.h"

namespace vexmora {
namespace {

// A word may be spelt with up to this many wildcards.
constexpr int kMostWildcards = 3;

std::vector<std::string> Ordered(const std::vector<std::string_view>& words, const ListMode& mode,
                                 RandomSource& random) {
    WordOrder order(mode, random);
    for (const std::string_view word : words)
        order.Insert(word);
    return std::move(order).Finish();
}

std::vector<std::string> ReadList(const WordList& list) {
    std::vector<std::string> items;
    const int count = list.Count();
    items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        items.push_back(list.Text(i));
    return items;
}

}  // namespace

Engine::Engine(const Settings& settings, WordList& list, TextSource boardText, TextSource dictionaryPath,
               RandomSource::SeedSource seedSource)
    : m_settings(settings),
      m_list(list),
      m_boardText(std::move(boardText)),
      m_dictionaryPath(std::move(dictionaryPath)),
      m_random(std::move(seedSource)) {}

Engine::~Engine() {
    if (m_worker.joinable())
        m_worker.join();
}

MoveCodes Engine::NextMove(const std::string& screenState) {
    const bool running = SearchRunning();
    if (!running) {
        if (m_discardPending)
            Discard();
        m_currentState = screenState;
        m_currentLetters = m_boardText ? m_boardText() : std::string();
    }
    const bool forced = m_forceSearch.exchange(false);
    const bool changed = m_previousState != m_currentState || m_previousLetters != m_currentLetters || forced;

    const ScreenState state(screenState);
    if (const int button = state.FirstButton(); button >= 0) {
        // Clearing the state makes the board count as new when it shows again.
        m_previousState.clear();
        SetPlayPoint(kNoPlayPoint);
        return {button};
    }
    if (state.Shows(ScreenState::kBonusScreen) && !m_fallbackPoints.empty()) {
        m_random.Reseed();
        const auto choice = static_cast<std::size_t>(m_random.Next()) % m_fallbackPoints.size();
        SetPlayPoint(m_fallbackPoints[choice]);
        return {kMovePlay};
    }
    // A worker that was running when the call began may have ended since; the state and letters
    // were not taken then, so nothing starts before the next call.
    if (!running) {
        if (changed) {
            // Recorded only when a search really starts, so that a change seen during the first
            // load is searched right after it.
            if (DictionaryLoaded()) {
                m_previousLetters = m_currentLetters;
                m_previousState = m_currentState;
            }
            StartWorker();
        } else if (!DictionaryLoaded()) {
            StartWorker();
        }
    }
    if (PlayPoint() == kWordsFoundMarker)
        return {kMovePlay};
    return {};
}

void Engine::StartWorker() {
    SetPlayPoint(kNoPlayPoint);
    // The last worker has cleared SearchRunning as its last action; joining it now costs nothing.
    if (m_worker.joinable())
        m_worker.join();
    Job job;
    job.load = !DictionaryLoaded();
    if (job.load && m_dictionaryPath)
        job.path = m_dictionaryPath();
    job.letters = m_currentLetters;
    job.mode = ListMode::From(m_settings);
    m_searchRunning.store(true, std::memory_order_release);
    try {
        m_worker = std::thread(&Engine::RunWorker, this, std::move(job));
    } catch (const std::system_error&) {
        // No thread to be had now: the next call tries again, even on the same board.
        m_searchRunning.store(false, std::memory_order_release);
        m_forceSearch.store(true);
    }
}

void Engine::RunWorker(const Job& job) {
    try {
        if (job.load)
            LoadFrom(job.path);
        else
            SetPlayPoint(PickHintWord(job.letters, job.mode));
    } catch (const std::exception&) {
        // Out of memory while listing: the search counts as having found nothing.
        SetPlayPoint(kNoPlayPoint);
    }
    m_searchRunning.store(false, std::memory_order_release);
}

Point Engine::PickHintWord(const std::string& letters, const ListMode& mode) {
    // The passes allow 0, 1, 2 and 3 wildcards and the first that lists anything wins; that is
    // the words needing the fewest wildcards, found in one walk of the store.
    const WordSearch search(letters);
    const std::vector<std::string> words = Ordered(
        search.WordsNeedingFewest(m_store, std::min(kMostWildcards, search.Wildcards())), mode, m_random);
    Publish(words);
    const std::string hint = ChooseHintWord(words);
    {
        std::lock_guard lock(m_resultMutex);
        m_hintWord = hint;
    }
    return words.empty() ? kNoPlayPoint : kWordsFoundMarker;
}

bool Engine::FillWordList(const std::string& letters, const ListMode& mode, bool allowWildcards,
                          int wildcardLimit) {
    const WordSearch search(letters);
    const std::vector<std::string> words = Ordered(
        search.WordsWithin(m_store, search.ShortfallAllowed(allowWildcards, wildcardLimit)), mode, m_random);
    Publish(words);
    return !words.empty();
}

bool Engine::CanSpell(const std::string& letters, const std::string& word, bool allowWildcards,
                      int wildcardLimit) {
    return WordSearch(letters).CanSpell(word, allowWildcards, wildcardLimit);
}

void Engine::ResortWordList(bool alphabetic, bool withinLength) {
    std::lock_guard lock(m_listMutex);
    const int selection = m_list.Selection();
    std::vector<std::string> items = ReadList(m_list);
    ResortWords(items, alphabetic, withinLength, m_settings.A_Ascend, m_settings.L_Ascend);
    m_list.Reset();
    for (const std::string& item : items)
        m_list.InsertAt(-1, item);
    if (selection >= 0)
        m_list.SetSelection(selection);
}

void Engine::ShuffleWordList() {
    std::lock_guard lock(m_listMutex);
    std::vector<std::string> items = ReadList(m_list);
    ShuffleWords(items, m_random);
    m_list.Reset();
    for (const std::string& item : items)
        m_list.InsertAt(-1, item);
}

void Engine::Publish(const std::vector<std::string>& words) {
    std::lock_guard lock(m_listMutex);
    m_list.Reset();
    for (const std::string& word : words)
        m_list.InsertAt(-1, word);
}

bool Engine::Load() {
    if (SearchRunning())
        return false;
    m_discardPending = false;
    return LoadFrom(m_dictionaryPath ? m_dictionaryPath() : std::string());
}

bool Engine::LoadFrom(const std::string& path) {
    const bool loaded = m_store.Load(path) == LoadResult::Loaded;
    m_dictionaryMissing.store(m_store.Missing(), std::memory_order_release);
    m_dictionaryLoaded.store(loaded, std::memory_order_release);
    return loaded;
}

bool Engine::Save(const std::string& extraWord) {
    if (SearchRunning())
        return false;
    if (m_discardPending)
        Discard();
    return m_store.Save(m_dictionaryPath ? m_dictionaryPath() : std::string(), extraWord);
}

bool Engine::Remove(const std::string& word) {
    if (SearchRunning())
        return false;
    if (m_discardPending)
        Discard();
    return m_store.Remove(word);
}

void Engine::Discard() {
    if (SearchRunning()) {
        m_discardPending = true;
        return;
    }
    m_discardPending = false;
    m_store.Discard();
    m_dictionaryLoaded.store(false, std::memory_order_release);
}

bool Engine::ForEachWord(const std::function<void(std::string_view word)>& visit) const {
    if (SearchRunning() || m_discardPending || !m_store.Loaded())
        return false;
    m_store.ForEachWord(visit);
    return true;
}

std::string Engine::HintWord() const {
    std::lock_guard lock(m_resultMutex);
    return m_hintWord;
}

Point Engine::PlayPoint() const {
    std::lock_guard lock(m_resultMutex);
    return m_playPoint;
}

void Engine::SetPlayPoint(Point point) {
    std::lock_guard lock(m_resultMutex);
    m_playPoint = point;
}

}  // namespace vexmora
