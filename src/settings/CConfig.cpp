#include "settings/CConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "settings/IniFile.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr std::string_view kSettingsFileName = "Korrimet.ini";
// The longest text GetString returns, as the profile functions' 32767-byte buffer holds.
constexpr std::size_t kMaxStringLength = 32766;
// A settings file is a few hundred bytes; anything past this is not ours and is not read, so a
// stray huge file cannot exhaust memory.
constexpr std::size_t kMaxFileSize = 16u << 20;

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileText {
    ReadStatus status = ReadStatus::kFailed;
    std::string text;
};

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes now and says whether the last writes reached the file system.
    bool Close() { return close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

FileText ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a FIFO in place of the file cannot hang the caller.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        return {errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed, {}};
    struct stat info {};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    FileText result;
    char buffer[16384];
    for (;;) {
        const ssize_t count = read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 || result.text.size() + static_cast<std::size_t>(count) > kMaxFileSize)
            return {};
        if (count == 0)
            break;
        result.text.append(buffer, static_cast<std::size_t>(count));
    }
    result.status = ReadStatus::kRead;
    return result;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Replaces the file at path by text in one step: the text goes to a temporary file in the same
// folder, is synced, and is renamed over the old file, so a failure at any point leaves the old
// file as it was. A symbolic link is followed, so the file it points to is replaced, not the link.
bool ReplaceFile(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::canonical(target, error);
        if (!error)
            target = std::move(resolved);
    }
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    fs::create_directories(folder, error);
    if (error)
        return false;

    // Keep the old file's permissions; a new settings file is readable by all, like any dotfile.
    // A file the user made read-only stays as it is, as writing into it in place would.
    mode_t mode = 0644;
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        if (access(target.c_str(), W_OK) != 0)
            return false;
        mode = info.st_mode & 07777;
    }

    std::string temporaryName = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor temporary(mkostemp(temporaryName.data(), O_CLOEXEC));
    if (temporary.Get() < 0)
        return false;
    const bool written = WriteAll(temporary.Get(), text) && fchmod(temporary.Get(), mode) == 0 &&
                         fsync(temporary.Get()) == 0 && temporary.Close();
    if (!written || rename(temporaryName.c_str(), target.c_str()) != 0) {
        unlink(temporaryName.c_str());
        return false;
    }
    // Make the rename itself durable; the new file is in place either way.
    FileDescriptor folderDescriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderDescriptor.Get() >= 0)
        fsync(folderDescriptor.Get());
    return true;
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

}  // namespace

std::string ChooseSettingsPath(std::string_view programFolder, std::string_view xdgConfigHome,
                               std::string_view home) {
    const std::string besideProgram = MakeAbsolutePath(programFolder, kSettingsFileName);
    if (!programFolder.empty() && access(std::string(programFolder).c_str(), W_OK) == 0)
        return besideProgram;
    std::string configHome;
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        configHome = xdgConfigHome;
    else if (!home.empty())
        configHome = MakeAbsolutePath(home, ".config");
    else
        return besideProgram;  // nowhere else to go; writes will fail and reads give defaults
    return MakeAbsolutePath(MakeAbsolutePath(configHome, "vexmora"), kSettingsFileName);
}

std::string SettingsFilePath() {
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    return ChooseSettingsPath(ProgramFolder(), xdgConfigHome ? xdgConfigHome : "", home ? home : "");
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
    return ini.Set(section, key, value) && ReplaceFile(m_path, ini.Text());
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace vexmora
