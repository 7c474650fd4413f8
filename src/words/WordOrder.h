#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/ListMode.h"
#include "words/RandomSource.h"

namespace vexmora {

// Byte-wise comparison of two texts (bytes as unsigned, a prefix before the longer text):
// negative, zero or positive.
int CompareText(std::string_view a, std::string_view b);

// Builds the word list's display order the way the list fills: each word is inserted, one after
// the other, at the place its lower-case form takes under the list mode (AlphaList first, then
// LenList, then RandList; with none of them set, alphabetic), and the Random mode shuffles the
// whole list at the end.
class WordOrder {
public:
    WordOrder(const ListMode& mode, RandomSource& random);

    // Inserts a dictionary word (in its stored case).
    void Insert(std::string_view storedWord);
    // The finished list, shuffled when the mode says Random.
    std::vector<std::string> Finish() &&;

private:
    enum class Kind { Alpha, Length, Random };

    // Whether the new word goes before this item (the first such item is where it goes).
    bool GoesBefore(const std::string& item, std::string_view lowerWord) const;

    ListMode m_mode;
    Kind m_kind;
    RandomSource& m_random;
    std::vector<std::string> m_items;
    // While every item equals its lower-case form the list is sorted by the very order the
    // insert test uses, so the place can be found by bisection.
    bool m_sorted = true;
};

// Puts the items in random order: after one reseed, each item in turn is taken out and put back
// at a random place.
void ShuffleWords(std::vector<std::string>& items, RandomSource& random);

// The exchange sort of the list-mode buttons: alphabetic (within equal lengths when withinLength
// is set) in the direction alphaDescending gives, or by length alone in the direction
// longestFirst gives.
void ResortWords(std::vector<std::string>& items, bool alphabetic, bool withinLength, bool alphaDescending,
                 bool longestFirst);

// Number of bytes of the word that are lower-case consonants ("y" included).
int CountConsonants(std::string_view word);

// The hint among the listed words: most consonants, then the longer, then the one nearer the top.
std::string ChooseHintWord(const std::vector<std::string>& items);

}  // namespace vexmora
