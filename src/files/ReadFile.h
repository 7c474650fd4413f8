#pragma once

#include <cstddef>
#include <string>

namespace vexmora {

// How reading a whole file went.
enum class ReadFileStatus {
    Read,
    Missing,         // nothing at the path
    NotRegularFile,  // a folder, a FIFO, a device or a socket
    Unreadable,      // no permission, or a read error
    TooLarge,        // more than the caller's limit
};

struct FileContents {
    ReadFileStatus status = ReadFileStatus::Unreadable;
    std::string bytes;  // the whole file when status is Read, else empty
};

// Reads a regular file whole, refusing anything else and anything over `maxBytes` before
// allocating for it. Never blocks on a FIFO and never reads from a device. The path is UTF-8.
// ReadFilePosix.cpp and ReadFileWin32.cpp are the two systems' sides, chosen by CMake.
FileContents ReadFileWithin(const std::string& path, std::size_t maxBytes);

// A short reason for a status other than Read, for messages: "not a regular file" and so on.
std::string DescribeReadFailure(ReadFileStatus status, std::size_t maxBytes);

}  // namespace vexmora
