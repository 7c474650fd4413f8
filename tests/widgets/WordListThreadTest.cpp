#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <thread>

#include "WidgetTestSupport.h"
#include "widgets/contextList.h"

namespace vexmora {
namespace {

// The engine's worker fills and reorders the list while the user-interface thread keeps
// painting, reading and selecting. Nothing may block, and once the worker is done the screen
// shows exactly what the model holds.
TEST(WordListThreads, WorkerFillsWhileTheUserInterfaceRuns) {
    contextList list;
    list.resize(211, 75);
    list.SetColumnWidth(40);
    list.show();
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread worker([&list, &done, &reads] {
        WordList& words = list;
        for (int round = 0; round < 40; ++round) {
            // On a loaded machine the worker could finish before the user-interface thread is
            // scheduled at all; the later rounds wait for its first read so that the two overlap.
            while (round == 1 && reads == 0)
                std::this_thread::yield();
            words.Reset();
            for (int i = 0; i < 151; ++i)
                words.InsertAt(i % 3 == 0 ? 0 : -1, "w" + std::to_string(round) + "_" + std::to_string(i));
            // Reorder a few the way a sort does: take out and put back.
            for (int i = 0; i < 20; ++i) {
                const std::string word = words.Text(i);
                if (words.DeleteAt(i) >= 0)
                    words.InsertAt(words.Count() - i, word);
            }
            words.SetSelection(round % words.Count());
        }
        done = true;
    });

    while (!done) {
        QApplication::processEvents();
        const int count = list.Count();
        if (count > 0) {
            if (list.TextLength(count - 1) > 0)
                ++reads;
            list.setCurrentIndex(list.model()->index(count / 2, 0));  // the user clicking on a word
        }
    }
    worker.join();
    QApplication::processEvents();

    ASSERT_EQ(list.Count(), 151);
    const std::vector<std::string> shown = test::ShownRows(list);
    ASSERT_EQ(shown.size(), 151u);
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(shown[static_cast<std::size_t>(i)], list.Text(i)) << i;
    EXPECT_EQ(list.currentIndex().row(), list.Selection());
    EXPECT_GT(reads.load(), 0);

    // A selection made by the worker alone shows on screen.
    std::thread([&list] { static_cast<WordList&>(list).SetSelection(39); }).join();
    QApplication::processEvents();
    EXPECT_EQ(list.Selection(), 39);
    EXPECT_EQ(list.currentIndex().row(), 39);
}

}  // namespace
}  // namespace vexmora
