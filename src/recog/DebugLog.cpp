#include "recog/DebugLog.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace vexmora {
namespace {

constexpr std::size_t kMaxLineText = 65535;

}  // namespace

void DebugLog::Write(std::string_view text) {
    if (m_file.empty())
        return;
    if (!m_started) {
        m_started = true;
        std::error_code error;
        std::filesystem::remove(m_file, error);
        if (m_file.has_parent_path())
            std::filesystem::create_directories(m_file.parent_path(), error);
    }
    // A stream opens the path as the system spells it (UTF-16 on Windows); binary, so that a line
    // ends in the same single newline everywhere.
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    if (!out)
        return;
    const std::string_view line = text.substr(0, kMaxLineText);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
}

std::filesystem::path DebugLog::DefaultFile() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "vexmora" / "DebugLog.txt";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "vexmora" / "DebugLog.txt";
    return {};
}

}  // namespace vexmora
