#include "platform/MemoryWordList.h"

#include <gtest/gtest.h>

#include <thread>

namespace vexmora {
namespace {

TEST(MemoryWordList, InsertDeleteAndSelectionBehaveLikeAListBox) {
    MemoryWordList list({"bake", "fern"});
    EXPECT_EQ(list.InsertAt(-1, "zest"), 2);
    EXPECT_EQ(list.InsertAt(0, "ant"), 0);
    EXPECT_EQ(list.InsertAt(9, "nope"), -1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"ant", "bake", "fern", "zest"}));
    EXPECT_TRUE(list.SetSelection(2));
    EXPECT_EQ(list.DeleteAt(0), 3);
    EXPECT_EQ(list.Selection(), 1);  // still "fern"
    EXPECT_EQ(list.Text(1), "fern");
    EXPECT_EQ(list.TextLength(1), 4);
    EXPECT_EQ(list.TextLength(7), -1);
    EXPECT_EQ(list.Text(-1), "");
    EXPECT_EQ(list.DeleteAt(1), 2);
    EXPECT_EQ(list.Selection(), -1);
    EXPECT_FALSE(list.SetSelection(5));
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MemoryWordList, WorkerAndInterfaceThreadMayCallAtOnce) {
    MemoryWordList list;
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            list.InsertAt(-1, "word" + std::to_string(i));
    });
    int tornReads = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string last = list.Text(list.Count() - 1);
        if (!last.empty() && last.rfind("word", 0) != 0)
            ++tornReads;
    }
    worker.join();
    EXPECT_EQ(tornReads, 0);
    EXPECT_EQ(list.Count(), 2000);
    EXPECT_EQ(list.Text(1999), "word1999");
}

}  // namespace
}  // namespace vexmora
