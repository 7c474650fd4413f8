#pragma once

#include <string>

namespace vexmora {

// Opens an existing file read-only for a whole-file read: bytes as they are on disk, not inherited
// by programs this one starts, never blocking on a FIFO and never becoming the controlling
// terminal. The path is UTF-8. A file descriptor, or -1 with errno set (ENOENT: no such file).
int OpenForReading(const std::string& path);

}  // namespace vexmora
