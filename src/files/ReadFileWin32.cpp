// The Windows side of ReadFileWithin: the UTF-8 path widened for CreateFileW, then the handle's
// own type and size checked before anything is read.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "files/ReadFile.h"
#include "platform/WideText.h"

namespace vexmora {
namespace {

// Closes the handle when the read is over, whichever way it ends.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

ReadFileStatus StatusOfOpenError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
               ? ReadFileStatus::Missing
               : ReadFileStatus::Unreadable;
}

}  // namespace

FileContents ReadFileWithin(const std::string& path, std::size_t maxBytes) {
    // Backup semantics let a folder open too, so that it is told apart from a file we may not read.
    // Others may go on reading and writing the file meanwhile, as with POSIX files.
    FileHandle file(CreateFileW(
        WidenUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return {StatusOfOpenError(GetLastError()), {}};
    // A disk file, not a console, pipe or device, and not a folder.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.Get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {ReadFileStatus::NotRegularFile, {}};
    const std::uint64_t size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    if (size > maxBytes)
        return {ReadFileStatus::TooLarge, {}};
    FileContents result;
    result.bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // One byte past the limit tells a file that grew while it was read from one that did not.
    for (;;) {
        if (got == result.bytes.size()) {
            if (got > maxBytes)
                return {ReadFileStatus::TooLarge, {}};
            result.bytes.resize(std::min(maxBytes + 1, got + 65536));
        }
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - got, 1u << 30));
        DWORD count = 0;
        if (!::ReadFile(file.Get(), result.bytes.data() + got, chunk, &count, nullptr))
            return {ReadFileStatus::Unreadable, {}};
        if (count == 0)
            break;
        got += count;
    }
    if (got > maxBytes)
        return {ReadFileStatus::TooLarge, {}};
    result.bytes.resize(got);
    result.status = ReadFileStatus::Read;
    return result;
}

}  // namespace vexmora
