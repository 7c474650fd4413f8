#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/FileDescriptor.h"

namespace vexmora {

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

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    const fs::path target = error ? fs::path(path) : resolved;
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (::access(target.c_str(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }

    std::string temporaryName = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (temporary.Get() < 0)
        return false;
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
    return true;
}

}  // namespace vexmora
