#include "recog/DebugLog.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr std::size_t kMaxLineText = 65535;

}  // namespace

bool DebugLog::Write(std::string_view text) {
    if (m_file.empty())
        return true;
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
        return false;
    const std::string_view line = text.substr(0, kMaxLineText);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
    // A full disk may only show when the buffer goes out at the close.
    out.close();
    return !out.fail();
}

std::filesystem::path DebugLog::DefaultFile() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "DebugLog.txt";
}

}  // namespace vexmora
