#pragma once

// The word search exactly as the game's rules describe it, step by step on copies of the texts
// and on the word list itself, with no shortcut. It is slow by design: the reference that the
// engine's fast search is checked and measured against.

#include <cstring>
#include <string>
#include <string_view>

#include "platform/WordList.h"
#include "words/DictionaryStore.h"
#include "words/ListMode.h"
#include "words/RandomSource.h"

namespace vexmora::literal {

inline bool CanSpell(std::string letters, std::string word, bool allowWildcards, int wildcardLimit) {
    const std::size_t qu = letters.find("qu");
    if (qu != std::string::npos && word.find("qu") == std::string::npos)
        letters.replace(qu, 2, "..");
    int matched = 0;
    for (char& c : word) {
        const std::size_t at = letters.find(c);
        if (at != std::string::npos) {
            letters[at] = '.';
            c = '.';
            ++matched;
        }
    }
    if (allowWildcards) {
        int used = 0;
        for (char& c : word) {
            if (c != '.' && used < wildcardLimit) {
                const std::size_t star = letters.find('*');
                if (star != std::string::npos) {
                    ++used;
                    letters[star] = '.';
                    c = '.';
                    ++matched;
                }
            }
        }
    }
    return matched > 0 && matched == static_cast<int>(word.size());
}

// The walk over the buffer: runs of non-NUL bytes, 2 to 7 long, until the position is no longer
// before the last byte.
template <typename Visit>
void WalkWords(const DictionaryStore& store, Visit visit) {
    const char* buffer = store.Buffer();
    if (buffer == nullptr || store.Size() == 0)
        return;
    const char* last = buffer + store.Size() - 1;
    for (const char* at = buffer; at < last;) {
        if (*at == '\0') {
            ++at;
            continue;
        }
        const std::size_t length = std::strlen(at);
        if (length >= 2 && length <= 7)
            visit(std::string(at, length));
        at += length;
    }
}

inline int Compare(const std::string& a, const std::string& b) {
    for (std::size_t i = 0;; ++i) {
        if (i == a.size() || i == b.size())
            return (a.size() > i) - (b.size() > i);
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
}

inline void ShuffleWordList(WordList& list, RandomSource& random) {
    random.Reseed();
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        const std::string text = list.Text(i);
        const int draw = random.Next();
        list.DeleteAt(i);
        list.InsertAt(draw % count, text);
    }
}

inline int InsertPosition(const WordList& list, const std::string& lowerWord, const ListMode& mode,
                          RandomSource& random) {
    const int count = list.Count();
    if (mode.alphaList || (!mode.lenList && !mode.randList)) {
        for (int i = 0; i < count; ++i) {
            const int c = Compare(list.Text(i), lowerWord);
            if (mode.alphaDescending ? c <= 0 : c >= 0)
                return i;
        }
        return -1;
    }
    if (mode.lenList) {
        for (int i = 0; i < count; ++i) {
            const int d = list.TextLength(i) - static_cast<int>(lowerWord.size());
            if ((mode.longestFirst ? d < 0 : d > 0) || (d == 0 && Compare(list.Text(i), lowerWord) >= 0))
                return i;
        }
        return -1;
    }
    if (count == 0)
        return -1;
    random.Reseed();
    return random.Next() % count;
}

inline bool FillWordList(WordList& list, const DictionaryStore& store, const std::string& letters,
                         const ListMode& mode, RandomSource& random, bool allowWildcards, int wildcardLimit) {
    list.Reset();
    int listed = 0;
    WalkWords(store, [&](const std::string& word) {
        std::string lower = word;
        for (char& c : lower)
            c = LowerByte(c);
        if (CanSpell(letters, lower, allowWildcards, wildcardLimit) && listed <= 150) {
            ++listed;
            list.InsertAt(InsertPosition(list, lower, mode, random), word);
        }
    });
    if (mode.randList)
        ShuffleWordList(list, random);
    return list.Count() > 0;
}

struct Pick {
    bool found = false;
    std::string hint;
};

inline Pick PickHintWord(WordList& list, const DictionaryStore& store, const std::string& letters,
                         const ListMode& mode, RandomSource& random) {
    Pick pick;
    pick.found = FillWordList(list, store, letters, mode, random, false, 0) ||
                 FillWordList(list, store, letters, mode, random, true, 1) ||
                 FillWordList(list, store, letters, mode, random, true, 2) ||
                 FillWordList(list, store, letters, mode, random, true, 3);
    int bestCount = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string word = list.Text(i);
        int count = 0;
        for (const char c : word)
            count += c != '\0' && std::strchr("bcdfghjklmnpqrstvwxyz", c) != nullptr;
        if (count > bestCount || (count == bestCount && pick.hint.size() < word.size())) {
            pick.hint = word;
            bestCount = count;
        }
    }
    return pick;
}

}  // namespace vexmora::literal
