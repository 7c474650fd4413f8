#include "settings/CConfig.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "settings/IniFile.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr std::string_view kSettingsFileName = "Korrimet.ini";
// The longest text GetString returns, as the profile functions' 32767-byte buffer holds.
constexpr std::size_t kMaxStringLength = 32766;
enum class ReadStatus { kRead, kMissing, kFailed };

struct FileText {
    ReadStatus status = ReadStatus::kFailed;
    std::string text;
};

FileText ReadWholeFile(const std::string& path) {
    FileContents file = ReadFileWithin(path, kMaxSettingsFileBytes);
    switch (file.status) {
        case ReadFileStatus::Read:
            return {ReadStatus::kRead, std::move(file.bytes)};
        case ReadFileStatus::Missing:
            return {ReadStatus::kMissing, {}};
        default:
            return {};
    }
}

// Writes text as the whole settings file, making its folder first (the user's settings folder
// may not exist yet).
bool WriteSettingsFile(const std::string& path, std::string_view text) {
    std::error_code error;
    // The path is UTF-8; Windows would read a plain std::string in its 8-bit code page.
    const std::filesystem::path folder =
        std::filesystem::path(std::u8string(path.begin(), path.end())).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    return !error && ReplaceFile(path, [text](int fd) { return WriteAll(fd, text); });
}

// The leading decimal number of text: optional sign, then digits; 0 without digits.
int ParseLeadingInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), std::int64_t{INT_MAX} + 1);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

std::optional<std::string> ReadValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
    FileText file = ReadWholeFile(path);
    if (file.status != ReadStatus::kRead)
        return std::nullopt;
    return IniFile(std::move(file.text)).Find(section, key);
}

std::string SettingsFileIn(const PathEnvironment& environment) {
    const std::string folder = SettingsFolder(environment);
    return folder.empty() ? std::string() : MakeAbsolutePath(folder, kSettingsFileName);
}

}  // namespace

std::string ChooseSettingsPath(std::string_view programFolder, std::string_view xdgConfigHome,
                               std::string_view home) {
    PathEnvironment environment;
    environment.programFolder = programFolder;
    environment.xdgConfigHome = xdgConfigHome;
    environment.home = home;
    return SettingsFileIn(environment);
}

std::string SettingsFilePath() {
    return SettingsFileIn(PathEnvironment::OfThisProcess());
}

CConfig::CConfig() : m_path(SettingsFilePath()) {}

CConfig::CConfig(std::string path) : m_path(std::move(path)) {}

int CConfig::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = ReadValue(m_path, section, key);
    if (!value || value->empty())
        return defaultValue;
    return ParseLeadingInt(*value);
}

std::string CConfig::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::optional<std::string> value = ReadValue(m_path, section, key);
    if (!value)
        return std::string(defaultValue);
    value->resize(std::min(value->size(), kMaxStringLength));
    return std::move(*value);
}

bool CConfig::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
    FileText file = ReadWholeFile(m_path);
    // A file that exists but cannot be read must not be replaced by one holding a single key.
    if (file.status == ReadStatus::kFailed)
        return false;
    IniFile ini(std::move(file.text));
    return ini.Set(section, key, value) && WriteSettingsFile(m_path, ini.Text());
}

ReadFileStatus CConfig::FileStatus() const {
    return ReadFileWithin(m_path, kMaxSettingsFileBytes).status;
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace vexmora
