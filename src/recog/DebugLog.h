#pragma once

#include <filesystem>
#include <string_view>

namespace vexmora {

// The learning log: a text file of one line per learned glyph. The first write of a log object
// starts the file afresh; every write appends one line and closes the file again, so the lines
// survive a crash. A line that cannot be written (a full disk) is dropped, and the write says so.
class DebugLog {
public:
    // A log in the given file; an empty path drops every line.
    explicit DebugLog(std::filesystem::path file) : m_file(std::move(file)) {}

    // Appends text (at most 65535 characters) and a newline; false when the line did not reach
    // the file whole (the log without a file drops every line and says true).
    bool Write(std::string_view text);
    const std::filesystem::path& File() const { return m_file; }

    // DebugLog.txt in the user's data folder: $XDG_DATA_HOME/vexmora/, by default
    // ~/.local/share/vexmora/; empty when neither is known.
    static std::filesystem::path DefaultFile();

private:
    std::filesystem::path m_file;
    bool m_started = false;
};

}  // namespace vexmora
