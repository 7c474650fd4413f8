#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "words/WordOrder.h"

namespace vexmora {
namespace {

using Words = std::vector<std::string>;

Words Build(const ListMode& mode, const Words& storeOrder) {
    RandomSource random([] { return 7u; });
    WordOrder order(mode, random);
    for (const std::string& word : storeOrder)
        order.Insert(word);
    return std::move(order).Finish();
}

ListMode Mode(bool alpha, bool len, bool rand, bool alphaDescending = false, bool longestFirst = false) {
    return {alpha, len, rand, alphaDescending, longestFirst};
}

struct OrderCase {
    const char* name;
    ListMode mode;
    Words expected;
};

TEST(WordOrder, InsertsEachWordAtItsPlaceForTheMode) {
    const Words store = {"tac", "at", "cart", "act", "cat", "a", "ta"};
    const OrderCase cases[] = {
        {"alpha a-z", Mode(true, false, false), {"a", "act", "at", "cart", "cat", "ta", "tac"}},
        {"alpha z-a", Mode(true, false, false, true), {"tac", "ta", "cat", "cart", "at", "act", "a"}},
        {"length shortest first", Mode(false, true, false), {"a", "at", "ta", "act", "cat", "tac", "cart"}},
        {"length longest first",
         Mode(false, true, false, false, true),
         {"cart", "act", "cat", "tac", "at", "ta", "a"}},
        {"alpha wins over length", Mode(true, true, false), {"a", "act", "at", "cart", "cat", "ta", "tac"}},
        {"no mode set is alpha", Mode(false, false, false), {"a", "act", "at", "cart", "cat", "ta", "tac"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(c.mode, store), c.expected);
    }
}

TEST(WordOrder, ComparesStoredTextWithTheLowerCaseWord) {
    // "Cat" is placed by "cat" but compared as "Cat" by later words: upper case sorts first.
    EXPECT_EQ(Build(Mode(true, false, false), {"dog", "Cat", "bee"}), (Words{"Cat", "bee", "dog"}));
    // Once the list is out of byte order the first fitting place is not where bisection looks.
    EXPECT_EQ(Build(Mode(true, false, false), {"bee", "Cat", "ant", "cow", "Dog", "cab"}),
              (Words{"ant", "bee", "Cat", "cab", "cow", "Dog"}));
    EXPECT_EQ(Build(Mode(true, false, false), {"Cat", "dog", "bee"}), (Words{"Cat", "bee", "dog"}));
    EXPECT_EQ(Build(Mode(true, false, false), {"Zed", "ab"}), (Words{"Zed", "ab"}));
    EXPECT_EQ(Build(Mode(true, false, false), {"ab", "Zed"}), (Words{"ab", "Zed"}));
}

TEST(WordOrder, RandomModeIsAPermutationThatRepeatsForTheSameSeed) {
    const Words store = {"ab", "cd", "ef", "gh", "ij", "kl", "mn", "op"};
    const Words first = Build(Mode(false, false, true), store);
    EXPECT_EQ(first, Build(Mode(false, false, true), store));
    Words sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, store);
}

TEST(WordOrder, ResortWords_ExchangeSortsEachWay) {
    const Words list = {"cat", "Ab", "tac", "at", "cart"};
    struct ResortCase {
        bool alphabetic, withinLength, alphaDescending, longestFirst;
        Words expected;
    } cases[] = {
        {true, false, false, false, {"Ab", "at", "cart", "cat", "tac"}},
        {true, false, true, false, {"tac", "cat", "cart", "at", "Ab"}},
        {false, true, false, false, {"Ab", "at", "tac", "cat", "cart"}},
        {false, true, false, true, {"cart", "tac", "cat", "at", "Ab"}},
        {true, true, false, false, {"cat", "Ab", "tac", "at", "cart"}},
        {false, false, false, false, list},
    };
    for (const ResortCase& c : cases) {
        Words items = list;
        ResortWords(items, c.alphabetic, c.withinLength, c.alphaDescending, c.longestFirst);
        EXPECT_EQ(items, c.expected) << c.alphabetic << c.withinLength << c.alphaDescending << c.longestFirst;
    }
}

TEST(WordOrder, ChooseHintWord_MostConsonantsThenLongerThenUpper) {
    struct HintCase {
        Words list;
        std::string hint;
    } cases[] = {
        {{"tryst", "strand"}, "strand"},
        {{"stand", "trend"}, "stand"},
        {{"strand", "rhythm"}, "rhythm"},
        {{"rhythm", "strands"}, "strands"},
        {{"ae", "io"}, "ae"},
        {{"ae", "aei"}, "aei"},
        {{"BCD", "ab"}, "ab"},  // only lower-case consonants count
        {{}, ""},
    };
    for (const HintCase& c : cases)
        EXPECT_EQ(ChooseHintWord(c.list), c.hint);
}

TEST(WordOrder, CompareText_BytesUnsignedPrefixFirst) {
    EXPECT_LT(CompareText("ab", "abc"), 0);
    EXPECT_GT(CompareText("b", "abc"), 0);
    EXPECT_EQ(CompareText("", ""), 0);
    EXPECT_LT(CompareText("Z", "a"), 0);
    EXPECT_GT(CompareText("\xe9", "z"), 0);
}

}  // namespace
}  // namespace vexmora
