#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexmora {

// One word of 2 to 7 letters in the store, with what the word search needs to reject it fast.
struct WordEntry {
    // Bits 0-25: the letters a-z the lower-cased word holds; then the flags below; bits 29-31:
    // the word's length in bytes.
    std::uint32_t bits = 0;
    // Offset of the word's first byte in the buffer.
    std::uint32_t offset = 0;

    static constexpr std::uint32_t kLetterMask = (1u << 26) - 1;
    static constexpr std::uint32_t kHasQu = 1u << 26;     // holds "qu" (after lower-casing)
    static constexpr std::uint32_t kRepeats = 1u << 27;   // some letter occurs twice or more
    static constexpr std::uint32_t kNonAscii = 1u << 28;  // holds a byte outside a-z
    static constexpr int kLengthShift = 29;

    std::uint32_t Letters() const { return bits & kLetterMask; }
    int Length() const { return static_cast<int>(bits >> kLengthShift); }
};

// Word lists larger than this are refused: a real one is a few megabytes, and the store takes
// about as much memory again as the file for the index of its short words.
inline constexpr std::uint32_t kMaxWordListBytes = std::uint32_t{32} << 20;

// What a load did.
enum class LoadResult {
    Loaded,
    // The file does not exist, is not a regular file, or cannot be opened or read.
    Missing,
    // The file was opened but is larger than kMaxWordListBytes or too large to hold in memory.
    TooLarge,
};

// The word list file held whole in memory: the file's bytes with every byte that is not a letter
// replaced by NUL, so that a word is a maximal run of non-NUL bytes. Words of 2 to 7 letters are
// the ones that take part in searches, removal and saving; the others stay in the buffer unused.
// Not thread-safe: the owner makes sure that only one thread touches it at a time.
class DictionaryStore {
public:
    // Reads the file into a new buffer, replacing the old one on success. Sets Missing() when the
    // file cannot be opened or read and clears it when it can.
    LoadResult Load(const std::string& path);
    // Replaces the file with the stored words of 2 to 7 letters, one per line with CR LF, then
    // extraWord (unchanged) when it is not empty. The file is swapped in whole; on any failure it
    // is left as it was and the result is false. False without touching the file when not loaded.
    bool Save(const std::string& path, const std::string& extraWord) const;
    // Blanks every stored word of 2 to 7 letters equal to word (byte for byte); true on a hit.
    // False when not loaded.
    bool Remove(const std::string& word);
    // Releases the buffer; the store is then not loaded.
    void Discard();

    bool Loaded() const { return m_buffer.has_value(); }
    bool Missing() const { return m_missing; }

    // The words of 2 to 7 letters in buffer order, in their stored case.
    void ForEachWord(const std::function<void(std::string_view word)>& visit) const;
    const std::vector<WordEntry>& Entries() const { return m_entries; }
    std::string_view Word(const WordEntry& entry) const {
        return {m_buffer->data() + entry.offset, static_cast<std::size_t>(entry.Length())};
    }
    // The buffer: Size() bytes followed by one NUL; null when not loaded.
    const char* Buffer() const { return m_buffer ? m_buffer->data() : nullptr; }
    std::uint32_t Size() const { return m_size; }

private:
    // The file's bytes; std::string keeps the NUL after the last one.
    std::optional<std::string> m_buffer;
    std::uint32_t m_size = 0;
    std::vector<WordEntry> m_entries;
    bool m_missing = false;
};

// Whether a byte of the word list counts as a letter: A-Z, a-z, and every byte from 128 up, so
// that a word in a non-ASCII encoding stays one word (that no tile can spell) instead of falling
// apart into ASCII fragments.
constexpr bool IsWordByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

// Lower-case of one byte: A-Z become a-z; every other byte stays as it is.
constexpr char LowerByte(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name of the word list that comes with the program, and the Dictionary setting's default.
inline constexpr char kBundledDictionaryName[] = "dictionary.dat";

// The word list file named by the Dictionary setting: any setting other than the default name
// "dictionary.dat" (exactly) is the path itself. The default name is looked for as a data file
// (FindDataFile in settings/Paths.h, with programFolder as the program's folder): beside the
// program, then the user's own copy (UserDictionaryPath), then where the system installs it;
// the path beside the program when it is nowhere.
std::string DictionaryFilePath(const std::string& setting, const std::string& programFolder);

// Where the user's own copy of the bundled word list goes when the one found cannot be written
// (a system folder): $XDG_DATA_HOME/vexmora/dictionary.dat. Empty when there is no user folder.
std::string UserDictionaryPath();

}  // namespace vexmora
