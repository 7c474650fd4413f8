// Feeds arbitrary bytes to the word list loader as a dictionary file, then walks, searches,
// removes, saves and reloads it, checking what must hold for any file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "LiteralSearch.h"
#include "words/DictionaryStore.h"
#include "words/WordSearch.h"

namespace {

const std::string& ScratchFile() {
    // On tmpfs where there is one: the save syncs the file, which a disk makes slow.
    static const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    static const std::string path =
        folder + "/vexmora-fuzz-dictionary-" + std::to_string(::getpid()) + ".dat";
    return path;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

std::vector<std::string> Words(const vexmora::DictionaryStore& store) {
    std::vector<std::string> words;
    store.ForEachWord([&](std::string_view word) { words.emplace_back(word); });
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexmora;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << bytes;

    DictionaryStore store;
    Check(store.Load(ScratchFile()) == LoadResult::Loaded);
    const std::vector<std::string> words = Words(store);
    for (const std::string& word : words) {
        Check(word.size() >= 2 && word.size() <= 7);
        for (const char c : word)
            Check(IsWordByte(static_cast<unsigned char>(c)));
    }

    // The first bytes double as a board: the fast rules must agree with the literal ones.
    const std::string letters = bytes.substr(0, 12);
    const WordSearch search(letters);
    for (std::string word : words) {
        for (char& c : word)
            c = LowerByte(c);
        for (int limit = 0; limit <= 3; ++limit)
            Check(search.CanSpell(word, limit > 0, limit) ==
                  literal::CanSpell(letters, word, limit > 0, limit));
    }
    search.WordsNeedingFewest(store, 3);

    // Removing a word and saving, then loading again, gives the rest in the same order.
    if (!words.empty()) {
        Check(store.Remove(words.front()));
        std::vector<std::string> rest;
        for (const std::string& word : words) {
            if (word != words.front())
                rest.push_back(word);
        }
        Check(store.Save(ScratchFile(), ""));
        DictionaryStore reloaded;
        Check(reloaded.Load(ScratchFile()) == LoadResult::Loaded);
        Check(Words(reloaded) == rest);
    }
    std::remove(ScratchFile().c_str());
    return 0;
}
