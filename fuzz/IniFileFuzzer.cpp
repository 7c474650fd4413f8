// Feeds arbitrary bytes to the INI reader and writer. The input is the file's text, followed by
// three length-prefixed names (section, key, value) for one write; checks that a write reads
// back, refuses only what CanWrite refuses, and leaves other keys' values alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/IniFile.h"

namespace {

// Takes a piece of at most 255 bytes from the end of data: its length byte, then the bytes.
std::string_view TakeFromEnd(std::string_view& data) {
    if (data.empty())
        return {};
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(data.back()), data.size() - 1);
    data.remove_suffix(1);
    const std::string_view piece = data.substr(data.size() - length);
    data.remove_suffix(length);
    return piece;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::string_view section = TakeFromEnd(data);
    const std::string_view key = TakeFromEnd(data);
    const std::string_view value = TakeFromEnd(data);

    vexmora::IniFile ini{std::string(data)};
    // Reading the program's own keys from any text.
    const auto speedBefore = ini.Find("SPEED", "PlaySpeed:");
    const auto soundBefore = ini.Find("SOUND", "SoundFile:");
    ini.Find(section, key);

    const bool written = ini.Set(section, key, value);
    Check(written == vexmora::IniFile::CanWrite(section, key, value));
    if (!written) {
        Check(ini.Text() == data);
        return 0;
    }
    Check(ini.Find(section, key) == std::string(value));
    // Another key keeps its value, unless the write was to that very key.
    const auto sameName = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    if (!(sameName(section, "SPEED") && sameName(key, "PlaySpeed:")))
        Check(ini.Find("SPEED", "PlaySpeed:") == speedBefore);
    if (!(sameName(section, "SOUND") && sameName(key, "SoundFile:")))
        Check(ini.Find("SOUND", "SoundFile:") == soundBefore);
    return 0;
}
