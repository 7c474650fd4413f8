#include <gtest/gtest.h>

#include <thread>

#include "platform/MemoryWordList.h"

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
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
}

// Selecting an index the list does not have clears the selection, as a list box does: the main
// window reselects the index of a word it removed, which past the last word selects nothing.
TEST(MemoryWordList, SelectingPastEitherEndClearsTheSelection) {
    struct Case {
        int index;
        bool selected;
        int selection;
    };
    for (const Case c : {Case{0, true, 0}, Case{2, true, 2}, Case{-1, true, -1}, Case{3, false, -1},
                         Case{-2, false, -1}, Case{99, false, -1}}) {
        MemoryWordList list({"ant", "bee", "cat"});
        ASSERT_TRUE(list.SetSelection(1));
        EXPECT_EQ(list.SetSelection(c.index), c.selected) << c.index;
        EXPECT_EQ(list.Selection(), c.selection) << c.index;
    }
}

// A view shows a copy of one version; what the user selects on it counts only while the list
// is still that version, and every change is announced after the lock is let go.
TEST(MemoryWordList, ViewSelectionCountsOnlyOnTheVersionShown) {
    MemoryWordList list({"ant", "bee"});
    int changes = 0;
    list.SetChangeHook([&] {
        ++changes;
        EXPECT_GE(list.Count(), 0) << "the hook may call the list";
    });
    std::vector<std::string> shown;
    int selection = 7;
    const std::uint64_t version = list.CopyTo(shown, selection);
    EXPECT_EQ(shown, (std::vector<std::string>{"ant", "bee"}));
    EXPECT_EQ(selection, -1);
    list.SelectFromView(1, version);
    EXPECT_EQ(list.Selection(), 1);
    EXPECT_EQ(changes, 0) << "the view's own selection is no change to show";

    list.InsertAt(0, "cow");
    list.SelectFromView(0, version);
    EXPECT_EQ(list.Selection(), 2) << "a click on an older picture of the list is ignored";
    list.SetSelection(0);
    list.DeleteAt(0);
    list.SetItems({"dog"});
    list.Reset();
    EXPECT_EQ(changes, 5);
    EXPECT_GT(list.CopyTo(shown, selection), version);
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
