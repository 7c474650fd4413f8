#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <filesystem>
// windows.h maps ReplaceFile to ReplaceFileA or ReplaceFileW; ours is a function of its own.
#undef ReplaceFile

#include "files/ReplaceFile.h"
#include "platform/WideText.h"

namespace vexmora {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const unsigned int chunk = static_cast<unsigned int>(std::min<std::size_t>(data.size(), INT_MAX));
        const int count = ::_write(fd, data.data(), chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill) {
    ReplaceWay way{};
    return ReplaceFile(path, fill, way);
}

// Always through a temporary file: a folder that takes no new files cannot be told apart from one
// the user may not write in by its attributes, and the caller then keeps its settings in memory.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill, ReplaceWay& way) {
    namespace fs = std::filesystem;
    const std::wstring target = WidenUtf8(path);
    fs::path folder = fs::path(target).parent_path();
    if (folder.empty())
        folder = L".";

    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;

    // A hidden temporary file beside the target, under a name no other writer uses now.
    const std::wstring stem = L"." + fs::path(target).filename().wstring() + L".";
    std::wstring temporaryName;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporaryName = (folder / (stem + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(GetTickCount() + attempt)))
                            .wstring();
        fd = ::_wopen(temporaryName.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                      _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool written = fill(fd) && ::_commit(fd) == 0;
    written = ::_close(fd) == 0 && written;

    // ReplaceFileW keeps the old file's attributes and permissions on the new one; a file that
    // is not there yet is simply moved into place. Both are one step on the same volume.
    const bool replaced =
        written && (exists ? ReplaceFileW(target.c_str(), temporaryName.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                           : MoveFileExW(temporaryName.c_str(), target.c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0);
    if (!replaced) {
        DeleteFileW(temporaryName.c_str());
        return false;
    }
    way = ReplaceWay::Replaced;
    return true;
}

}  // namespace vexmora
