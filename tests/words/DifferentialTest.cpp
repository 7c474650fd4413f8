// The fast search against the rules followed literally (LiteralSearch.h), on many random boards:
// the same words in the same order, the same hint.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LiteralSearch.h"
#include "words/WordSearch.h"

namespace vexmora {
namespace {

using test::EngineFixture;
using test::ReadBytes;

// Boards as the reader gives them, plus the odd stray byte: letters weighted towards the common
// ones, the Qu tile, lone q and u, wildcards, and now and then upper case or a dot.
std::string RandomBoard(std::mt19937& random) {
    static const std::string common = "eeeeaaaiiioootttnnssrrlldcumhgpbfywkvxzjq";
    std::string board;
    const int tiles = std::uniform_int_distribution<int>(0, 15)(random);
    for (int i = 0; i < tiles; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 6)
            board += "qu";
        else if (kind < 8)
            board += (kind == 6 ? 'q' : 'u');
        else if (kind < 9)
            board += static_cast<char>('A' + random() % 26);
        else if (kind < 10)
            board += '.';
        else
            board += common[random() % common.size()];
    }
    const int wildcards = std::uniform_int_distribution<int>(0, 4)(random);
    board.append(static_cast<std::size_t>(std::max(0, wildcards - 1)), '*');
    return board;
}

// A word list with many near misses: short words over few letters, some with "qu", some upper
// case, some too short or too long, some not ASCII, and repeats.
std::string RandomStore(std::mt19937& random, int words) {
    static const std::string letters = "aeioustrnlqcdp";
    std::string bytes;
    for (int i = 0; i < words; ++i) {
        const int length = std::uniform_int_distribution<int>(1, 9)(random);
        std::string word;
        for (int j = 0; j < length; ++j) {
            const int kind = std::uniform_int_distribution<int>(0, 99)(random);
            if (kind < 5)
                word += "qu";
            else if (kind < 8)
                word += static_cast<char>(std::toupper(letters[random() % letters.size()]));
            else if (kind < 9)
                word += '\xe9';
            else
                word += letters[random() % letters.size()];
        }
        bytes += word + (i % 3 == 0 ? "\n" : "\r\n");
    }
    return bytes;
}

ListMode ModeNumber(int n) {
    switch (n % 6) {
        case 0:
            return {true, false, false, false, false};
        case 1:
            return {true, false, false, true, false};
        case 2:
            return {false, true, false, false, false};
        case 3:
            return {false, true, false, false, true};
        case 4:
            return {false, false, true, false, false};
        default:
            return {false, false, false, false, false};
    }
}

class Differential : public EngineFixture {
protected:
    // Both searches on one board; reports the first difference.
    void Compare(const std::string& board, const ListMode& mode) {
        const Point point = engine->PickHintWord(board, mode);
        FakeWordList literalList;
        RandomSource literalRandom([] { return kSeed; });
        const literal::Pick pick = literal::PickHintWord(literalList, Store(), board, mode, literalRandom);
        ASSERT_EQ(list.Items(), literalList.Items()) << "board \"" << board << "\"";
        ASSERT_EQ(engine->HintWord(), pick.hint) << "board \"" << board << "\"";
        ASSERT_EQ(point, pick.found ? kWordsFoundMarker : kNoPlayPoint) << "board \"" << board << "\"";
    }
    const DictionaryStore& Store() {
        if (!m_literalStore.Loaded()) {
            EXPECT_EQ(m_literalStore.Load(path), LoadResult::Loaded);
        }
        return m_literalStore;
    }

private:
    DictionaryStore m_literalStore;
};

TEST_F(Differential, RandomBoardsOnARandomStore) {
    std::mt19937 random(20240601);
    LoadedEngine(RandomStore(random, 4000));
    for (int i = 0; i < 3000; ++i) {
        Compare(RandomBoard(random), ModeNumber(i));
        if (HasFatalFailure())
            return;
    }
}

TEST_F(Differential, RandomBoardsOnTheBundledDictionary) {
    const std::string bundled = ReadBytes(std::string(VEXMORA_BIN_DIR) + "/dictionary.dat");
    ASSERT_GT(bundled.size(), 100000u) << "the bundled dictionary is built with the program";
    LoadedEngine(bundled);
    std::mt19937 random(777);
    for (int i = 0; i < 250; ++i) {
        Compare(RandomBoard(random), ModeNumber(i));
        if (HasFatalFailure())
            return;
    }
}

TEST_F(Differential, SinglePassesAndCanSpellAgree) {
    std::mt19937 random(99);
    LoadedEngine(RandomStore(random, 1500));
    for (int i = 0; i < 1500; ++i) {
        const std::string board = RandomBoard(random);
        const bool allow = random() % 4 != 0;
        const int limit = static_cast<int>(random() % 6) - 1;
        FakeWordList literalList;
        RandomSource literalRandom([] { return kSeed; });
        const bool literalFound =
            literal::FillWordList(literalList, Store(), board, ModeNumber(i), literalRandom, allow, limit);
        ASSERT_EQ(engine->FillWordList(board, ModeNumber(i), allow, limit), literalFound) << board;
        ASSERT_EQ(list.Items(), literalList.Items()) << board;
        Store().ForEachWord([&](std::string_view stored) {
            std::string word(stored);
            for (char& c : word)
                c = LowerByte(c);
            ASSERT_EQ(Engine::CanSpell(board, word, allow, limit),
                      literal::CanSpell(board, word, allow, limit))
                << board << " / " << word;
        });
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
}  // namespace vexmora
