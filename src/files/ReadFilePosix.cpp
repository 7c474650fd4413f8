// The POSIX side of ReadFileWithin: open without blocking, then fstat and read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "files/FileDescriptor.h"
#include "files/ReadFile.h"

namespace vexmora {

FileContents ReadFileWithin(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO without a writer returns at once; fstat then refuses it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        return {errno == ENOENT || errno == ENOTDIR ? ReadFileStatus::Missing : ReadFileStatus::Unreadable,
                {}};
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return {ReadFileStatus::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {ReadFileStatus::NotRegularFile, {}};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return {ReadFileStatus::TooLarge, {}};
    FileContents result;
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // One byte past the limit tells a file that grew while it was read from one that did not.
    for (;;) {
        if (got == result.bytes.size()) {
            if (got > maxBytes)
                return {ReadFileStatus::TooLarge, {}};
            result.bytes.resize(std::min(maxBytes + 1, got + 65536));
        }
        const ssize_t count = ::read(file.Get(), result.bytes.data() + got, result.bytes.size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {ReadFileStatus::Unreadable, {}};
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    if (got > maxBytes)
        return {ReadFileStatus::TooLarge, {}};
    result.bytes.resize(got);
    result.status = ReadFileStatus::Read;
    return result;
}

}  // namespace vexmora
