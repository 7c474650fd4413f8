// The editor while the engine's worker runs: its commands wait for the worker instead of failing.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "DictionaryEditorFixture.h"
#include "widgets/FrameButton.h"

namespace vexmora {
namespace {

using test::DictionaryEditorTest;
using test::Words;

constexpr char kNoButtons[] = "...............";

TEST_F(DictionaryEditorTest, WhileTheWorkerSearches_CommandsWaitThenRun) {
    Open("cat\ncab\n");
    // Hold the worker inside its first list update until released.
    std::promise<void> entered;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    m_list.SetResetHook([&] {
        if (first.exchange(false))
            entered.set_value();
        released.wait();
    });
    m_letters = "tac";
    m_engine->NextMove(kNoButtons);
    entered.get_future().wait();
    ASSERT_TRUE(m_engine->SearchRunning());

    Type("ca");
    ReplaceSearch("zyx");
    Find<FrameButton>("add")->click();
    EXPECT_EQ(Listed(), Words{}) << "nothing runs while the worker holds the store";
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(File(), "cat\ncab\n");

    release.set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status() == "Added - zyx"; }, 10000)) << Status();
    EXPECT_EQ(File(), "cat\r\ncab\r\nzyx\r\n");
    EXPECT_EQ(Listed(), Words{"zyx"}) << "the searches ran in order, then the add";
    EXPECT_EQ(m_list.Items(), Words{"cat"}) << "the worker's own search was not disturbed";
}

}  // namespace
}  // namespace vexmora
