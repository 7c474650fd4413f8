// The engine's worker thread: loading, searching, and what the user-interface side may do while
// it runs. These tests also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "EngineFixture.h"

namespace vexmora {
namespace {

using test::EngineFixture;
using test::ReadBytes;
using test::Words;

constexpr char kIdle[] = "...............";
constexpr char kStore[] = "act\r\ncat\r\nat\r\ntac\r\ncart\r\n";

// Polls the way the play controller does, with a generous limit.
bool WaitIdle(const Engine& engine) {
    for (int i = 0; i < 10000 && engine.SearchRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !engine.SearchRunning();
}

// A call that starts a search returns nothing to do, unless the worker has already listed words
// by the time the call looks at the play point.
void ExpectSearchStarted(const MoveCodes& moves) {
    EXPECT_TRUE(moves.empty() || moves == MoveCodes{kMovePlay}) << moves.size();
}

// Holds the worker inside its first list reset until released.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void WaitEntered() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

class EngineWorker : public EngineFixture {
protected:
    // Loads the dictionary, then starts a search for "cat" that `gate` holds inside its first
    // list reset.
    Engine& StartHeldSearch(Gate& gate) {
        Engine& engine = MakeEngine(kStore);
        letters = "cat";
        engine.NextMove(kIdle);
        EXPECT_TRUE(WaitIdle(engine));
        list.SetResetHook([&gate] { gate.Wait(); });
        engine.NextMove(kIdle);
        gate.WaitEntered();
        return engine;
    }
};

TEST_F(EngineWorker, FirstCallLoadsNextSearchesThenTheSameInputPlaysWithoutSearching) {
    Engine& engine = MakeEngine(kStore);
    letters = "cat";
    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{});
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_TRUE(engine.DictionaryLoaded());
    EXPECT_TRUE(list.Items().empty());  // a load does not search

    ExpectSearchStarted(engine.NextMove(kIdle));
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(engine.PlayPoint(), kWordsFoundMarker);
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));
    EXPECT_EQ(engine.HintWord(), "act");

    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{kMovePlay});
    EXPECT_FALSE(engine.SearchRunning());

    // New letters start a new search, which first clears the play point.
    letters = "zzz";
    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{});
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(engine.PlayPoint(), kNoPlayPoint);
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(engine.HintWord(), "");
    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{});
    EXPECT_FALSE(engine.SearchRunning());
}

TEST_F(EngineWorker, ForceSearchAndAButtonMoveMakeTheSameBoardSearchAgain) {
    Engine& engine = MakeEngine(kStore);
    letters = "cat";
    engine.NextMove(kIdle);
    ASSERT_TRUE(WaitIdle(engine));
    engine.NextMove(kIdle);
    ASSERT_TRUE(WaitIdle(engine));

    list.SetItems({"marker"});
    engine.ForceSearch();
    ExpectSearchStarted(engine.NextMove(kIdle));
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));

    EXPECT_EQ(engine.NextMove("..X............"), MoveCodes{2});
    list.SetItems({"marker"});
    ExpectSearchStarted(engine.NextMove(kIdle));
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));
    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{kMovePlay});
}

TEST_F(EngineWorker, FallbackScreenWithoutPointsSearchesAsUsual) {
    Engine& engine = MakeEngine(kStore);
    letters = "cat";
    const std::string fallbackScreen = "...........X...";
    engine.NextMove(fallbackScreen);
    ASSERT_TRUE(WaitIdle(engine));
    engine.NextMove(fallbackScreen);
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(engine.NextMove(fallbackScreen), MoveCodes{kMovePlay});
}

TEST_F(EngineWorker, MissingDictionaryIsRetriedUntilTheFileAppears) {
    Engine& engine = MakeEngine("");
    path = folder.File("later.dat");
    letters = "cat";
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{});
        ASSERT_TRUE(WaitIdle(engine));
        EXPECT_TRUE(engine.DictionaryMissing());
        EXPECT_FALSE(engine.DictionaryLoaded());
    }
    folder.Write("later.dat", kStore);
    engine.NextMove(kIdle);
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_FALSE(engine.DictionaryMissing());
    EXPECT_TRUE(engine.DictionaryLoaded());
    // The letters seen during the loads are searched now.
    engine.NextMove(kIdle);
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));
}

TEST_F(EngineWorker, WhileTheWorkerRunsTheStoreIsLeftAloneAndADiscardWaits) {
    Gate gate;
    Engine& engine = StartHeldSearch(gate);
    EXPECT_TRUE(engine.SearchRunning());
    EXPECT_FALSE(engine.Save(""));
    EXPECT_FALSE(engine.Remove("cat"));
    EXPECT_FALSE(engine.Load());
    EXPECT_FALSE(engine.ForEachWord([](std::string_view) {}));
    engine.Discard();
    letters = "tac";
    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{});  // no second worker
    gate.Open();
    ASSERT_TRUE(WaitIdle(engine));
    list.SetResetHook(nullptr);
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));
    EXPECT_EQ(ReadBytes(path), kStore);

    // The discard takes effect now: the next call reloads, the one after searches "tac".
    EXPECT_TRUE(engine.DictionaryLoaded());
    EXPECT_EQ(engine.NextMove(kIdle), MoveCodes{});
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_TRUE(engine.DictionaryLoaded());
    engine.NextMove(kIdle);
    ASSERT_TRUE(WaitIdle(engine));
    EXPECT_EQ(engine.PlayPoint(), kWordsFoundMarker);
}

TEST_F(EngineWorker, DestroyingTheEngineWaitsForItsWorker) {
    Gate gate;
    StartHeldSearch(gate);
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    this->engine.reset();
    // The search had listed every word before the engine was gone.
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));
    opener.join();
    list.SetResetHook(nullptr);

    // An engine destroyed while it loads its dictionary.
    for (int round = 0; round < 10; ++round) {
        MakeEngine(kStore).NextMove(kIdle);
        this->engine.reset();
    }
}

}  // namespace
}  // namespace vexmora
