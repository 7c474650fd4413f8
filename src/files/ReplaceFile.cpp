#include "files/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "files/FileDescriptor.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// A temporary file untouched for this long and not locked by a running save is left over.
constexpr std::time_t kStaleSeconds = 60;
constexpr std::string_view kTemporarySuffix = "XXXXXX";

// The file a path finally names: each symbolic link replaced by its target (relative targets
// taken from the link's folder), whether or not that target exists yet.
fs::path FollowLinks(fs::path path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            break;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The file a temporary name of ours stands for: ".FILE.XXXXXX", the X's as mkostemp fills them in;
// empty for any other name.
std::string_view TargetOfTemporaryName(std::string_view name) {
    const std::size_t suffix = kTemporarySuffix.size();
    if (name.size() < suffix + 3 || name.front() != '.' || name[name.size() - suffix - 1] != '.')
        return {};
    for (const char c : name.substr(name.size() - suffix))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return {};
    return name.substr(1, name.size() - suffix - 2);
}

// The whole of an open file, read from its start; nothing on a read error.
std::optional<std::string> ReadFromStart(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// Makes the open file hold exactly `bytes` and syncs it.
bool WriteWhole(int fd, std::string_view bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Writes the file where it is: for a writable file in a folder that takes no new files. There is
// no second file to fall back on, so the new text is made in memory first: then its size is
// known and the space is reserved before the first byte of the file changes (a full disk fails
// here), and should a write fail all the same, the old bytes are written back.
bool RewriteInPlace(const fs::path& target, const std::function<bool(int fd)>& fill) {
    FileDescriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    FileDescriptor draft(::memfd_create("vexmora-rewrite", MFD_CLOEXEC));
    if (file.Get() < 0 || draft.Get() < 0 || !fill(draft.Get()))
        return false;
    const std::optional<std::string> text = ReadFromStart(draft.Get());
    const std::optional<std::string> old = ReadFromStart(file.Get());
    if (!text || !old)
        return false;
    if (!text->empty() && ::posix_fallocate(file.Get(), 0, static_cast<off_t>(text->size())) != 0) {
        // A reservation that failed part way may have lengthened the file.
        (void)!::ftruncate(file.Get(), static_cast<off_t>(old->size()));
        return false;
    }
    if (!WriteWhole(file.Get(), *text)) {
        WriteWhole(file.Get(), *old);
        return false;
    }
    return file.Close();
}

}  // namespace

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A save in progress holds a lock on its temporary file, and a fresh one may not be locked yet,
// so only unlocked files that have not changed for a while go.
void RemoveStaleTemporaryFiles(const std::string& folder,
                               const std::function<bool(std::string_view)>& isOurs) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view target = TargetOfTemporaryName(entry->d_name);
        if (target.empty() || !isOurs(target))
            continue;
        FileDescriptor file(
            ::openat(::dirfd(listing), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < kStaleSeconds || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill) {
    ReplaceWay way = ReplaceWay::Replaced;
    return ReplaceFile(path, fill, way);
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill, ReplaceWay& way) {
    const fs::path target = FollowLinks(path);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    mode_t mode = 0644;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (::access(target.c_str(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }

    const std::string name = target.filename().string();
    RemoveStaleTemporaryFiles(folder.string(), [&name](std::string_view ours) { return ours == name; });
    std::string temporaryName = (folder / ("." + name + "." + std::string(kTemporarySuffix))).string();
    FileDescriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (temporary.Get() < 0) {
        const bool folderTakesNoFiles = errno == EACCES || errno == EPERM;
        if (!folderTakesNoFiles || !exists || !S_ISREG(old.st_mode))
            return false;
        way = ReplaceWay::RewrittenInPlace;
        return RewriteInPlace(target, fill);
    }
    // Marks the file as in use, so that another save does not take it for a left-over.
    ::flock(temporary.Get(), LOCK_EX | LOCK_NB);
    const bool written = fill(temporary.Get()) && ::fchmod(temporary.Get(), mode) == 0 &&
                         ::fsync(temporary.Get()) == 0 && temporary.Close();
    if (!written || ::rename(temporaryName.c_str(), target.c_str()) != 0) {
        ::unlink(temporaryName.c_str());
        return false;
    }
    // Make the rename itself durable; the new file is in place either way.
    FileDescriptor folderDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderDescriptor.Get() >= 0)
        ::fsync(folderDescriptor.Get());
    way = ReplaceWay::Replaced;
    return true;
}

}  // namespace vexmora
