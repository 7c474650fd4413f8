#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "words/Engine.h"
#include "words/WordOrder.h"

namespace vexmora {
namespace {

using test::EngineFixture;
using test::ReadBytes;
using test::Words;

constexpr char kSmallStore[] = "act\r\ncat\r\nat\r\ntac\r\ncart\r\n";

struct PickCase {
    const char* letters;
    Words listed;
    std::string hint;
};

using EngineSearch = EngineFixture;

TEST_F(EngineSearch, PickHintWord_ListsTheFirstPassThatFindsWords) {
    Engine& engine = LoadedEngine(kSmallStore);
    const PickCase cases[] = {
        {"cat", {"act", "at", "cat", "tac"}, "act"},
        {"ca*", {"act", "at", "cat", "tac"}, "act"},  // one wildcard
        {"c**", {"act", "at", "cat", "tac"}, "act"},  // two wildcards; cart needs three
        {"x***", {"at"}, "at"},                       // the two-wildcard pass already finds "at"
        {"tcar", {"act", "at", "cart", "cat", "tac"}, "cart"},
        {"zzz", {}, ""},
        {"", {}, ""},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.letters);
        list.SetItems({"stale"});
        const Point point = engine.PickHintWord(c.letters, Mode());
        EXPECT_EQ(list.Items(), c.listed);
        EXPECT_EQ(engine.HintWord(), c.hint);
        EXPECT_EQ(point, c.listed.empty() ? kNoPlayPoint : kWordsFoundMarker);
    }
}

TEST_F(EngineSearch, FillWordList_OnePassWithItsWildcardLimit) {
    Engine& engine = LoadedEngine(kSmallStore);
    EXPECT_FALSE(engine.FillWordList("c**", Mode(), false, 0));
    EXPECT_FALSE(engine.FillWordList("c**", Mode(), true, 1));
    EXPECT_TRUE(engine.FillWordList("c**", Mode(), true, 2));
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cat", "tac"}));
    EXPECT_TRUE(engine.FillWordList("c***", Mode(), true, 3));
    EXPECT_EQ(list.Items(), (Words{"act", "at", "cart", "cat", "tac"}));
}

TEST_F(EngineSearch, QuTileAndRepeatedLettersAndStoredCase) {
    Engine& engine = LoadedEngine("quit\ntui\nit\nbaa\nbaaa\nCat\n");
    engine.PickHintWord("quit", Mode());
    EXPECT_EQ(list.Items(), (Words{"it", "quit"}));
    engine.PickHintWord("aab", Mode());
    EXPECT_EQ(list.Items(), (Words{"baa"}));
    engine.PickHintWord("tac", Mode());
    EXPECT_EQ(list.Items(), (Words{"Cat"}));
}

TEST_F(EngineSearch, ListsAtMost151WordsTheFirstInStoreOrder) {
    // Stores with more spellable words than fit, written z to a: the list holds the 151 stored
    // first, sorted a to z, whether they need no wildcard (all 210 three-letter words over
    // "abcdefg") or two (all 650 two-letter words of two different letters, for "**").
    struct CapCase {
        std::string pool;
        int length;
        const char* letters;
    } cases[] = {{"abcdefg", 3, "abcdefg"}, {"abcdefghijklmnopqrstuvwxyz", 2, "**"}};
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.letters);
        std::vector<std::string> all;
        for (char a : c.pool)
            for (char b : c.pool)
                for (char d : c.length == 3 ? c.pool : std::string(1, '-'))
                    if (a != b && b != d && a != d)
                        all.push_back(c.length == 3 ? std::string{a, b, d} : std::string{a, b});
        std::sort(all.rbegin(), all.rend());
        std::string bytes;
        for (const std::string& word : all)
            bytes += word + "\n";
        Engine& engine = LoadedEngine(bytes);
        EXPECT_EQ(engine.PickHintWord(c.letters, Mode()), kWordsFoundMarker);
        Words expected(all.begin(), all.begin() + 151);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(list.Items(), expected);
    }
}

TEST_F(EngineSearch, ListModesFromTheSettings) {
    Engine& engine = LoadedEngine("tac\nat\ncart\nact\ncat\nta\n");
    struct ModeCase {
        bool alpha, len, rand, aAscend, lAscend;
        Words expected;
    } cases[] = {
        {true, false, false, false, false, {"act", "at", "cart", "cat", "ta", "tac"}},
        {true, false, false, true, false, {"tac", "ta", "cat", "cart", "at", "act"}},
        {false, true, false, false, false, {"at", "ta", "act", "cat", "tac", "cart"}},
        {false, true, false, false, true, {"cart", "act", "cat", "tac", "at", "ta"}},
        {false, false, false, false, false, {"act", "at", "cart", "cat", "ta", "tac"}},
    };
    for (const ModeCase& c : cases) {
        settings.AlphaList = c.alpha;
        settings.LenList = c.len;
        settings.RandList = c.rand;
        settings.A_Ascend = c.aAscend;
        settings.L_Ascend = c.lAscend;
        engine.PickHintWord("tacr", Mode());
        EXPECT_EQ(list.Items(), c.expected) << c.alpha << c.len << c.rand << c.aAscend << c.lAscend;
        EXPECT_EQ(engine.HintWord(), "cart");
    }
}

TEST_F(EngineSearch, ResortAndShuffleWorkOnTheListAndKeepTheSelection) {
    Engine& engine = MakeEngine("");
    const Words items = {"cat", "Ab", "tac", "at", "cart"};
    list.SetItems(items);
    list.SetSelection(2);
    settings.A_Ascend = true;
    engine.ResortWordList(true, false);
    EXPECT_EQ(list.Items(), (Words{"tac", "cat", "cart", "at", "Ab"}));
    EXPECT_EQ(list.Selection(), 2);

    list.SetItems(items);
    engine.ShuffleWordList();
    Words expected = items;
    RandomSource random([] { return EngineFixture::kSeed; });
    ShuffleWords(expected, random);
    EXPECT_EQ(list.Items(), expected);
}

struct MoveCase {
    const char* state;
    MoveCodes moves;
};

TEST_F(EngineSearch, NextMove_GameButtonsWinInPositionOrderAndResetThePlayPoint) {
    Engine& engine = LoadedEngine(kSmallStore);
    const MoveCase cases[] = {
        {"X..............", {0}},
        {"...X.X.........", {3}},
        {".......X...X...", {7}},
        {"....X", {4}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(engine.NextMove(c.state), c.moves);
        EXPECT_EQ(engine.PlayPoint(), kNoPlayPoint);
        EXPECT_FALSE(engine.SearchRunning());
    }
}

TEST_F(EngineSearch, NextMove_FallbackScreenClicksARandomFallbackPoint) {
    Engine& engine = LoadedEngine(kSmallStore);
    const std::vector<Point> points = {{10, 20}, {30, 40}, {50, 60}};
    engine.SetFallbackPoints(points);
    RandomSource random([] { return EngineFixture::kSeed; });
    const Point expected = points[static_cast<std::size_t>(random.Next()) % points.size()];
    EXPECT_EQ(engine.NextMove("...........X..."), MoveCodes{kMovePlay});
    EXPECT_EQ(engine.PlayPoint(), expected);
    EXPECT_FALSE(engine.SearchRunning());
    // A game button on the same screen comes first.
    EXPECT_EQ(engine.NextMove("......X....X..."), MoveCodes{6});
}

TEST_F(EngineSearch, StoreOperations_RemoveSaveDiscard) {
    Engine& engine = LoadedEngine("cat\r\ndog\r\ncat\r\nabcdefgh\r\n");
    EXPECT_TRUE(engine.DictionaryLoaded());
    EXPECT_TRUE(engine.Remove("cat"));
    EXPECT_TRUE(engine.Save("eel"));
    EXPECT_EQ(ReadBytes(path), "dog\r\neel\r\n");
    std::vector<std::string> seen;
    EXPECT_TRUE(engine.ForEachWord([&](std::string_view word) { seen.emplace_back(word); }));
    EXPECT_EQ(seen, (Words{"dog"}));
    engine.Discard();
    EXPECT_FALSE(engine.DictionaryLoaded());
    EXPECT_FALSE(engine.Save(""));
    EXPECT_FALSE(engine.Remove("dog"));
    EXPECT_FALSE(engine.ForEachWord([](std::string_view) {}));
    EXPECT_EQ(ReadBytes(path), "dog\r\neel\r\n");
    // The file, reloaded, holds the added word.
    EXPECT_TRUE(engine.Load());
    engine.PickHintWord("lee", Mode());
    EXPECT_EQ(list.Items(), (Words{"eel"}));
}

TEST_F(EngineSearch, Load_MissingFileSetsDictionaryMissing) {
    Engine& engine = MakeEngine("cat\n");
    path = folder.File("absent.dat");
    EXPECT_FALSE(engine.Load());
    EXPECT_TRUE(engine.DictionaryMissing());
    EXPECT_FALSE(engine.DictionaryLoaded());
    path = folder.File("dictionary.dat");
    EXPECT_TRUE(engine.Load());
    EXPECT_FALSE(engine.DictionaryMissing());
}

}  // namespace
}  // namespace vexmora
