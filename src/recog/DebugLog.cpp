#include "recog/DebugLog.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "settings/Paths.h"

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
    std::FILE* out = std::fopen(m_file.c_str(), "a");
    if (!out)
        return;
    const std::string_view line = text.substr(0, kMaxLineText);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fclose(out);
}

std::filesystem::path DebugLog::DefaultFile() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "DebugLog.txt";
}

}  // namespace vexmora
