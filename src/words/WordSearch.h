#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "words/DictionaryStore.h"

namespace vexmora {

// The letters of one board ("qu" for the Qu tile, '*' per wildcard), prepared for testing many
// words against them.
//
// A word can be spelt when each of its bytes is covered by a tile of its own and the bytes no
// tile covers (its shortfall) are no more than the wildcards allowed. The Qu rule: when the
// letters hold "qu" and the word does not, the first "qu" of the letters serves as neither q nor
// u. The tiles and the word are compared byte for byte, case-sensitively.
class WordSearch {
public:
    // At most this many words are ever listed.
    static constexpr std::size_t kMaxListed = 151;

    explicit WordSearch(std::string_view letters);

    // Whether the tiles spell word with at most wildcardLimit wildcards (none when
    // allowWildcards is false). The word's bytes must all be letters (IsWordByte); any other
    // word is refused.
    bool CanSpell(std::string_view word, bool allowWildcards, int wildcardLimit) const;

    // The words of the store (in store order, at most kMaxListed) whose lower-case form falls
    // short of the tiles by no more than maxShortfall letters.
    std::vector<std::string_view> WordsWithin(const DictionaryStore& store, int maxShortfall) const;
    // The same for the smallest shortfall that any word of the store has, provided it is no more
    // than maxShortfall: the words that need the fewest wildcards. Empty when none qualifies.
    std::vector<std::string_view> WordsNeedingFewest(const DictionaryStore& store, int maxShortfall) const;

    // Number of wildcard tiles ('*').
    int Wildcards() const { return m_wildcards; }
    // The largest shortfall a pass allows: none without wildcards, else the limit bounded by
    // the wildcard tiles there are.
    int ShortfallAllowed(bool allowWildcards, int wildcardLimit) const;

private:
    // The tiles as one word sees them: with or without the first "qu" blotted out.
    struct Tiles {
        std::array<std::uint32_t, 256> counts{};
        std::uint32_t letters = 0;  // a-z present, one bit each
    };

    const Tiles& TilesFor(bool wordHasQu) const { return (m_hasQu && !wordHasQu) ? m_withoutQu : m_plain; }
    template <bool kAdaptive>
    std::vector<std::string_view> Collect(const DictionaryStore& store, int maxShortfall) const;

    Tiles m_plain;
    Tiles m_withoutQu;
    bool m_hasQu = false;
    int m_wildcards = 0;
};

}  // namespace vexmora
