#include "words/WordSearch.h"

#include <algorithm>
#include <limits>

namespace vexmora {
namespace {

void Count(std::string_view letters, std::array<std::uint32_t, 256>& counts, std::uint32_t& present) {
    for (const char c : letters) {
        const auto byte = static_cast<unsigned char>(c);
        ++counts[byte];
        if (c >= 'a' && c <= 'z')
            present |= 1u << (c - 'a');
    }
}

// Bytes of the word (at most a few) that have no tile left for them: the k-th copy of a byte
// needs k tiles of it. lower maps each byte before it is compared.
template <typename Lower>
int CountShortfall(std::string_view word, const std::array<std::uint32_t, 256>& counts, Lower lower) {
    int shortfall = 0;
    for (std::size_t j = 0; j < word.size(); ++j) {
        const char c = lower(word[j]);
        int copies = 1;
        for (std::size_t k = 0; k < j; ++k)
            copies += lower(word[k]) == c;
        shortfall += static_cast<std::uint32_t>(copies) > counts[static_cast<unsigned char>(c)];
    }
    return shortfall;
}

// Number of bits set in x, for x with few bits: cheaper than a full count where the processor
// has no population-count instruction.
int CountBits(std::uint32_t x) {
    int bits = 0;
    for (; x != 0; x &= x - 1)
        ++bits;
    return bits;
}

// x without its lowest n set bits: zero when x has n bits or fewer.
std::uint32_t ClearLowestBits(std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i)
        x &= x - 1;
    return x;
}

}  // namespace

WordSearch::WordSearch(std::string_view letters) {
    Count(letters, m_plain.counts, m_plain.letters);
    const std::size_t qu = letters.find("qu");
    m_hasQu = qu != std::string_view::npos;
    if (m_hasQu) {
        std::string blotted(letters);
        blotted.replace(qu, 2, "..");
        Count(blotted, m_withoutQu.counts, m_withoutQu.letters);
    }
    m_wildcards = m_plain.counts[static_cast<unsigned char>('*')];
}

int WordSearch::ShortfallAllowed(bool allowWildcards, int wildcardLimit) const {
    if (!allowWildcards)
        return 0;
    return std::clamp(wildcardLimit, 0, m_wildcards);
}

bool WordSearch::CanSpell(std::string_view word, bool allowWildcards, int wildcardLimit) const {
    if (word.empty())
        return false;
    for (const char c : word) {
        if (!IsWordByte(static_cast<unsigned char>(c)))
            return false;
    }
    const Tiles& tiles = TilesFor(word.find("qu") != std::string_view::npos);
    return CountShortfall(word, tiles.counts, [](char c) { return c; }) <=
           ShortfallAllowed(allowWildcards, wildcardLimit);
}

template <bool kAdaptive>
std::vector<std::string_view> WordSearch::Collect(const DictionaryStore& store, int maxShortfall) const {
    std::vector<std::string_view> words;
    if (maxShortfall < 0)
        return words;
    // Letters that no tile offers, for words with "qu" and for words without it (the Qu rule).
    const std::uint32_t absentForQu = ~m_plain.letters;
    const std::uint32_t absentOtherwise = ~TilesFor(false).letters;
    // With kAdaptive, `level` is the smallest shortfall seen so far and only words at that level
    // are kept; a word below it starts the collection again.
    int limit = maxShortfall;
    int level = kAdaptive ? std::numeric_limits<int>::max() : maxShortfall;
    for (const WordEntry& entry : store.Entries()) {
        const std::uint32_t bits = entry.bits;
        // Each letter the tiles lack entirely is short at least once: most words end here.
        const std::uint32_t missing =
            bits & ((bits & WordEntry::kHasQu) ? absentForQu : absentOtherwise) & WordEntry::kLetterMask;
        if (ClearLowestBits(missing, limit) != 0)
            continue;
        // Without repeated letters every letter the tiles offer is covered; with them, count.
        const int shortfall =
            (bits & (WordEntry::kRepeats | WordEntry::kNonAscii)) == 0
                ? CountBits(missing)
                : CountShortfall(store.Word(entry), TilesFor(bits & WordEntry::kHasQu).counts, LowerByte);
        if (shortfall > limit)
            continue;
        if (kAdaptive && shortfall < level) {
            words.clear();
            level = shortfall;
            limit = shortfall;
        }
        if (words.size() < kMaxListed)
            words.push_back(store.Word(entry));
        // Nothing can displace a full list of words that need no wildcard at all.
        if (words.size() == kMaxListed && (!kAdaptive || level == 0))
            break;
    }
    return words;
}

std::vector<std::string_view> WordSearch::WordsWithin(const DictionaryStore& store, int maxShortfall) const {
    return Collect<false>(store, maxShortfall);
}

std::vector<std::string_view> WordSearch::WordsNeedingFewest(const DictionaryStore& store,
                                                             int maxShortfall) const {
    return Collect<true>(store, maxShortfall);
}

}  // namespace vexmora
