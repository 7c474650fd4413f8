#include "words/DictionaryStore.h"

#include <algorithm>
#include <cstring>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr int kShortestWord = 2;
constexpr int kLongestWord = 7;

WordEntry MakeEntry(const char* word, std::uint32_t offset, int length) {
    std::uint32_t letters = 0;
    std::uint32_t flags = 0;
    char previous = 0;
    for (int i = 0; i < length; ++i) {
        const char lower = LowerByte(word[i]);
        if (lower >= 'a' && lower <= 'z') {
            const std::uint32_t bit = 1u << (lower - 'a');
            if (letters & bit)
                flags |= WordEntry::kRepeats;
            letters |= bit;
        } else {
            flags |= WordEntry::kNonAscii;
        }
        if (previous == 'q' && lower == 'u')
            flags |= WordEntry::kHasQu;
        previous = lower;
    }
    WordEntry entry;
    entry.bits = letters | flags | (static_cast<std::uint32_t>(length) << WordEntry::kLengthShift);
    entry.offset = offset;
    return entry;
}

// Calls visit(offset, length) for every run of non-NUL bytes of 2 to 7 bytes in the buffer, in
// order: the words every user of the store sees.
template <typename Visit>
void ForEachShortRun(const char* buffer, std::uint32_t size, Visit visit) {
    std::uint32_t position = 0;
    while (position + 1 < size) {
        if (buffer[position] == '\0') {
            ++position;
            continue;
        }
        // The byte after the last is NUL, so every run ends inside the allocation.
        const void* end = std::memchr(buffer + position, '\0', size + 1 - position);
        const auto length = static_cast<std::uint32_t>(static_cast<const char*>(end) - (buffer + position));
        if (length >= kShortestWord && length <= kLongestWord)
            visit(position, static_cast<int>(length));
        position += length;
    }
}

// The index of the buffer's words, allocated once at its exact size: a growing vector would
// briefly hold twice its size.
std::vector<WordEntry> IndexWords(const char* buffer, std::uint32_t size) {
    std::size_t count = 0;
    ForEachShortRun(buffer, size, [&](std::uint32_t, int) { ++count; });
    std::vector<WordEntry> entries;
    entries.reserve(count);
    ForEachShortRun(buffer, size, [&](std::uint32_t offset, int length) {
        entries.push_back(MakeEntry(buffer + offset, offset, length));
    });
    return entries;
}

}  // namespace

LoadResult DictionaryStore::Load(const std::string& path) {
    FileContents file = ReadFileWithin(path, kMaxWordListBytes);
    if (file.status == ReadFileStatus::TooLarge) {
        m_missing = false;
        Discard();
        return LoadResult::TooLarge;
    }
    if (file.status != ReadFileStatus::Read) {
        Discard();
        m_missing = true;
        return LoadResult::Missing;
    }
    m_missing = false;
    // The file's own bytes become the buffer, so a list is held once; the NUL a std::string keeps
    // after its last byte ends the last word.
    std::string buffer = std::move(file.bytes);
    const auto size = static_cast<std::uint32_t>(buffer.size());
    for (char& byte : buffer) {
        if (!IsWordByte(static_cast<unsigned char>(byte)))
            byte = '\0';
    }
    // The old list goes first, so that a reload does not hold two lists at once.
    Discard();
    m_entries = IndexWords(buffer.data(), size);
    m_buffer = std::move(buffer);
    m_size = size;
    return LoadResult::Loaded;
}

bool DictionaryStore::Save(const std::string& path, const std::string& extraWord) const {
    if (!Loaded())
        return false;
    return ReplaceFile(path, [&](int fd) {
        std::string chunk;
        constexpr std::size_t kChunk = 64 * 1024;
        chunk.reserve(kChunk + 16);
        for (const WordEntry& entry : m_entries) {
            chunk.append(Word(entry));
            chunk.append("\r\n");
            if (chunk.size() >= kChunk) {
                if (!WriteAll(fd, chunk))
                    return false;
                chunk.clear();
            }
        }
        if (!extraWord.empty()) {
            chunk.append(extraWord);
            chunk.append("\r\n");
        }
        return WriteAll(fd, chunk);
    });
}

bool DictionaryStore::Remove(const std::string& word) {
    if (!Loaded())
        return false;
    const auto removed = std::erase_if(m_entries, [&](const WordEntry& entry) {
        if (Word(entry) != word)
            return false;
        std::memset(m_buffer->data() + entry.offset, 0, static_cast<std::size_t>(entry.Length()));
        return true;
    });
    return removed > 0;
}

void DictionaryStore::Discard() {
    m_buffer.reset();
    m_size = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
}

void DictionaryStore::ForEachWord(const std::function<void(std::string_view word)>& visit) const {
    for (const WordEntry& entry : m_entries)
        visit(Word(entry));
}

std::string DictionaryFilePath(const std::string& setting, const std::string& programFolder) {
    if (setting != kBundledDictionaryName)
        return setting;
    PathEnvironment environment = PathEnvironment::OfThisProcess();
    environment.programFolder = programFolder;
    return FindDataFile(kBundledDictionaryName, environment);
}

std::string UserDictionaryPath() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::string() : MakeAbsolutePath(folder, kBundledDictionaryName);
}

}  // namespace vexmora
