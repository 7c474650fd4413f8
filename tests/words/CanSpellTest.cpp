#include <gtest/gtest.h>

#include "words/Engine.h"

namespace vexmora {
namespace {

struct SpellCase {
    const char* letters;
    const char* word;
    bool allowWildcards;
    int wildcardLimit;
    bool spelt;
};

TEST(CanSpell, TilesServeOnceWildcardsCoverOnlyWhatTilesLack) {
    const SpellCase cases[] = {
        {"cat", "act", false, 0, true},
        {"cat", "cart", false, 0, false},
        {"cat", "at", false, 0, true},
        {"aab", "baa", false, 0, true},
        {"aab", "baaa", false, 0, false},
        {"ca*", "cat", false, 0, false},
        {"ca*", "cat", true, 1, true},
        {"ca*", "cat", true, 0, false},
        {"ca*", "cat", true, -1, false},
        {"c**", "cat", true, 1, false},
        {"c**", "cat", true, 2, true},
        {"c**", "cart", true, 3, false},  // three letters missing, two wildcards
        {"a*", "aaa", true, 2, false},
        {"aa*", "aaa", true, 1, true},
        {"***", "ox", true, 3, true},
        {"", "at", true, 3, false},
        {"cat", "", false, 0, false},
        // Case-sensitive: the search lower-cases dictionary words before it asks.
        {"cat", "Cat", false, 0, false},
        {"Cat", "Cat", false, 0, true},
        // A word with "qu" matches its q and u one by one.
        {"quit", "quit", false, 0, true},
        {"qu*t", "quit", true, 1, true},
        {"uqit", "quit", false, 0, true},
        // Without "qu" in the word, the first "qu" of the tiles serves as neither letter.
        {"quit", "tui", false, 0, false},
        {"quit", "it", false, 0, true},
        {"quut", "tu", false, 0, true},
        {"ququ", "uq", false, 0, true},
        {"qu*", "u", true, 1, true},
        {"qu", "u", false, 0, false},
        {"qxu", "ux", false, 0, true},
        // Only letters can be spelt.
        {"a.b", "a.b", false, 0, false},
        {"a*", "a*", false, 0, false},
    };
    for (const SpellCase& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " / " + c.word + " / " + std::to_string(c.allowWildcards) +
                     " " + std::to_string(c.wildcardLimit));
        EXPECT_EQ(Engine::CanSpell(c.letters, c.word, c.allowWildcards, c.wildcardLimit), c.spelt);
    }
}

}  // namespace
}  // namespace vexmora
